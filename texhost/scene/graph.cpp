/*
 * Numbers the objects reachable from a scene's slots, and checks a graph given as lists of
 * indices. NumberObjects gives an object its index at first sight, so shared objects and cycles do
 * not make the walk repeat. CheckObjectGraph looks for dangling indices first, because its
 * depth-first walk then uses non-negative indices unchecked to reach its arrays. It returns the
 * first problem it finds.
 */
#include "scene/graph.h"

#include <algorithm>
#include <deque>

#include "scene/format.h"

namespace texhost {

// A target that was never numbered gives kNoObject too, so the result does not tell it from null.
int32_t NumberedObjects::IndexOf(ReferenceTarget* target) const {
  if (!target) return scene_format::kNoObject;
  auto it = index.find(target);
  return it == index.end() ? scene_format::kNoObject : it->second;
}

NumberedObjects NumberObjects(const Scene& scene) {
  NumberedObjects numbered;
  std::deque<ReferenceTarget*> pending;
  // Objects are numbered on entering the queue, not on leaving it, so one referenced twice before
  // its turn is queued once.
  auto visit = [&](ReferenceTarget* target) {
    if (!target || numbered.index.count(target)) return;
    numbered.index.emplace(target, int32_t(numbered.objects.size()));
    numbered.objects.push_back(target);
    pending.push_back(target);
  };
  for (size_t i = 0; i < scene.NumSlots(); ++i) visit(scene.SlotObject(i));
  while (!pending.empty()) {
    ReferenceTarget* object = pending.front();
    pending.pop_front();
    for (int r = 0; r < object->NumRefs(); ++r) visit(object->GetReference(r));
  }
  return numbered;
}

namespace {

std::string Object(int32_t i) { return "object " + std::to_string(i); }

// A cycle through up to this many objects is named whole; a longer one by
// its first few and how many more, so that the message stays one short line.
constexpr size_t kCycleNamedWhole = 8;
constexpr size_t kCycleNamedFirst = 4;

// "object 3 -> object 5 -> object 3": the objects from the first, which the
// last references.
std::string CycleText(const std::vector<int32_t>& cycle) {
  // A cycle of 8 is written out whole; one of 9 shows 4 objects, then "5 more", then the first
  // again.
  const size_t named = cycle.size() <= kCycleNamedWhole ? cycle.size() : kCycleNamedFirst;
  std::string text;
  for (size_t i = 0; i < named; ++i) text += Object(cycle[i]) + " -> ";
  if (named < cycle.size()) text += std::to_string(cycle.size() - named) + " more -> ";
  return text + Object(cycle.front());
}

GraphProblem FindDanglingIndex(const std::vector<std::vector<int32_t>>& refs) {
  const auto count = int64_t(refs.size());
  for (size_t i = 0; i < refs.size(); ++i) {
    for (size_t r = 0; r < refs[i].size(); ++r) {
      // Any negative index passes, not only -1, as an empty reference.
      if (refs[i][r] >= count) {
        return {int32_t(i), Object(int32_t(i)) + " reference " + std::to_string(r) + " names " +
                                Object(refs[i][r]) + ", but the scene has " + std::to_string(count) + " object(s)"};
      }
    }
  }
  return {};
}

}  // namespace

GraphProblem CheckObjectGraph(const std::vector<std::vector<int32_t>>& refs) {
  if (GraphProblem dangling = FindDanglingIndex(refs); !dangling.message.empty()) return dangling;

  // Depth-first from every object, without recursion: a grey object is on the
  // current path, so reaching it again closes a cycle.
  enum class Mark : unsigned char { kWhite, kGrey, kBlack };
  std::vector<Mark> mark(refs.size(), Mark::kWhite);
  std::vector<size_t> depth(refs.size(), 0);  // objects on the longest chain from each
  struct Frame {
    int32_t object;
    size_t next;
  };
  std::vector<Frame> path;
  for (size_t start = 0; start < refs.size(); ++start) {
    if (mark[start] != Mark::kWhite) continue;
    path.push_back({int32_t(start), 0});
    mark[start] = Mark::kGrey;
    while (!path.empty()) {
      Frame& top = path.back();
      const std::vector<int32_t>& out = refs[top.object];
      if (top.next < out.size()) {
        const int32_t child = out[top.next++];
        if (child < 0 || mark[child] == Mark::kBlack) continue;
        if (mark[child] == Mark::kGrey) {
          std::vector<int32_t> cycle;
          // A grey child is on the path, so the search succeeds; the objects before it lead to the
          // cycle but are not part of it.
          auto from = std::find_if(path.begin(), path.end(), [&](const Frame& f) { return f.object == child; });
          for (auto it = from; it != path.end(); ++it) cycle.push_back(it->object);
          return {child, "the references form a cycle: " + CycleText(cycle)};
        }
        mark[child] = Mark::kGrey;
        // The push may move the frames and leave `top` dangling, so the loop goes round at once
        // and takes it afresh.
        path.push_back({child, 0});
        continue;
      }
      // The children are all black by now, so their depths are final. For 0 -> 1 -> 2 the depths
      // become 3, 2 and 1.
      size_t deepest = 0;
      for (int32_t child : out) {
        if (child >= 0) deepest = std::max(deepest, depth[child]);
      }
      depth[top.object] = deepest + 1;
      if (depth[top.object] > scene_format::kMaxGraphDepth) {
        return {top.object, "its references nest deeper than " + std::to_string(scene_format::kMaxGraphDepth) + " levels",
                true};
      }
      mark[top.object] = Mark::kBlack;
      path.pop_back();
    }
  }
  return {};
}

}  // namespace texhost
