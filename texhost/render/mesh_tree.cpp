#include "render/mesh_tree.h"

#include <xmmintrin.h>
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>

#include "render/task_group.h"

namespace render {
namespace {

constexpr int kBins = 16;
// Below this many levels of splits in two, a split is the heuristic's; from
// there on it halves what remains, which bounds the depth for any count
// (walkers keep a stack of 3 × 64 nodes).
constexpr int kBalancedBelow = 32;
// A child of more triangles than this is built as a task of its own, which
// another thread may take.
constexpr uint32_t kOwnTaskAbove = 4096;
// A run of this many triangles or more is binned in parts of kBinPart.
constexpr uint32_t kBinInPartsFrom = 1 << 16;
constexpr uint32_t kBinPart = 1 << 14;

// A box in the first three of four floats for each corner; the fourth are
// whatever came with the loads, and are never read. Kept as floats, not as
// vectors: a vector member would ask the heap for an alignment that the
// 32-bit Windows heap does not give.
struct Box4 {
  float lo[4] = {INFINITY, INFINITY, INFINITY, INFINITY};
  float hi[4] = {-INFINITY, -INFINITY, -INFINITY, -INFINITY};

  void Grow(__m128 otherLo, __m128 otherHi) {
    _mm_storeu_ps(lo, _mm_min_ps(_mm_loadu_ps(lo), otherLo));
    _mm_storeu_ps(hi, _mm_max_ps(_mm_loadu_ps(hi), otherHi));
  }
  void Grow(const Box4& b) { Grow(_mm_loadu_ps(b.lo), _mm_loadu_ps(b.hi)); }
  void Grow(const MeshTreeTriangle& t) { Grow(_mm_loadu_ps(t.lo), _mm_loadu_ps(t.hi)); }
  // Half the box's surface area, by which the heuristic weighs it.
  float Area() const;
};

// A box grown in registers, for the loops over many triangles.
class GrowingBox {
 public:
  void Grow(__m128 otherLo, __m128 otherHi) {
    lo_ = _mm_min_ps(lo_, otherLo);
    hi_ = _mm_max_ps(hi_, otherHi);
  }
  void Grow(const MeshTreeTriangle& t) { Grow(_mm_loadu_ps(t.lo), _mm_loadu_ps(t.hi)); }
  void GrowByCentre(const MeshTreeTriangle& t) {
    const __m128 c = _mm_loadu_ps(t.cornerSum);
    Grow(c, c);
  }
  void AddTo(Box4& box) const { box.Grow(lo_, hi_); }

 private:
  __m128 lo_ = _mm_set1_ps(INFINITY), hi_ = _mm_set1_ps(-INFINITY);
};

float Box4::Area() const {
  const float x = hi[0] - lo[0], y = hi[1] - lo[1], z = hi[2] - lo[2];
  return x * y + y * z + z * x;
}

// A run of triangles, its box, the box of their centres (their corners'
// sums) and how many splits in two lie above it.
struct Range {
  uint32_t begin = 0, count = 0;
  int depth = 0;
  Box4 box, centres;
};

void Measure(const MeshTreeTriangle* first, Range& range) {
  GrowingBox box, centres;
  for (uint32_t i = 0; i < range.count; ++i) {
    box.Grow(first[i]);
    centres.GrowByCentre(first[i]);
  }
  range.box = range.centres = Box4();
  box.AddTo(range.box);
  centres.AddTo(range.centres);
}

// The bin of a centre `steps` bins' widths above the lowest centre. Clamped
// into the bins as a float, before it becomes a whole number: centres closer
// together than floats can divide into bins make an infinite scale, and so
// steps that are infinite, or not a number for the lowest centre itself.
// Bins::Add clamps four at once the same way.
int BinOf(float steps) { return steps >= 0 ? int(std::min(steps, float(kBins - 1))) : 0; }

// Where the heuristic cuts a run: the bins along an axis that go first.
struct Cut {
  int axis = -1, lastBin = 0;
  float low = 0, scale = 0;
  Box4 first, second;
};

// The bins of triangles' centres along the three axes: kBins bins of equal
// width between a run's lowest and its highest centre along each.
class Bins {
 public:
  explicit Bins(const Box4& centres) {
    for (int axis = 0; axis < 3; ++axis) {
      low_[axis] = centres.lo[axis];
      spread_[axis] = centres.hi[axis] > low_[axis];
      if (spread_[axis]) scale_[axis] = float(kBins) / (centres.hi[axis] - low_[axis]);
    }
  }

  // Sorts triangles into the bins.
  void Add(const MeshTreeTriangle* first, uint32_t count) {
    // Neighbouring triangles often fall in the same bins: every other one
    // goes to a second set, so that updates of one bin wait less on each
    // other, and the two sets are joined at the end.
    Set second;
    uint32_t i = 0;
    for (; i + 1 < count; i += 2) {
      Add(first[i], bins_);
      Add(first[i + 1], second);
    }
    if (i < count) Add(first[i], bins_);
    Join(second);
  }

  // Adds the triangles of bins of the same run.
  void Join(const Bins& other) { Join(other.bins_); }

  // The cut that makes the two runs' boxes least likely to be entered,
  // weighted by their triangles; none (axis -1) when the centres coincide.
  Cut Best() const {
    Cut best;
    float bestCost = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
      if (!spread_[axis]) continue;
      float afterArea[kBins];
      uint32_t afterCount[kBins];
      Box4 after;
      uint32_t inAfter = 0;
      for (int bin = kBins - 1; bin > 0; --bin) {
        after.Grow(bins_.boxes[axis][bin]);
        inAfter += bins_.counts[axis][bin];
        afterArea[bin] = after.Area();
        afterCount[bin] = inAfter;
      }
      Box4 before;
      uint32_t inBefore = 0;
      for (int bin = 0; bin + 1 < kBins; ++bin) {
        before.Grow(bins_.boxes[axis][bin]);
        inBefore += bins_.counts[axis][bin];
        if (inBefore == 0 || afterCount[bin + 1] == 0) continue;
        const float cost = before.Area() * float(inBefore) + afterArea[bin + 1] * float(afterCount[bin + 1]);
        if (cost < bestCost) {
          bestCost = cost;
          best.axis = axis, best.lastBin = bin, best.low = low_[axis], best.scale = scale_[axis];
        }
      }
    }
    if (best.axis >= 0) {
      for (int bin = 0; bin < kBins; ++bin) (bin <= best.lastBin ? best.first : best.second).Grow(bins_.boxes[best.axis][bin]);
    }
    return best;
  }

 private:
  struct Set {
    Box4 boxes[3][kBins];
    uint32_t counts[3][kBins] = {};
  };

  void Join(const Set& other) {
    for (int axis = 0; axis < 3; ++axis) {
      for (int bin = 0; bin < kBins; ++bin) {
        bins_.boxes[axis][bin].Grow(other.boxes[axis][bin]);
        bins_.counts[axis][bin] += other.counts[axis][bin];
      }
    }
  }

  void Add(const MeshTreeTriangle& t, Set& set) const {
    const __m128 c = _mm_loadu_ps(t.cornerSum);
    const __m128 steps = _mm_mul_ps(_mm_sub_ps(c, _mm_loadu_ps(low_)), _mm_loadu_ps(scale_));
    // As BinOf: the maximum gives its second operand, 0, for steps that are not a number.
    const __m128 clamped = _mm_min_ps(_mm_max_ps(steps, _mm_setzero_ps()), _mm_set1_ps(float(kBins - 1)));
    alignas(16) int32_t bins[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bins), _mm_cvttps_epi32(clamped));
    for (int axis = 0; axis < 3; ++axis) {
      const int bin = bins[axis];
      set.boxes[axis][bin].Grow(t);
      ++set.counts[axis][bin];
    }
  }

  float low_[4] = {};
  float scale_[4] = {};  // bins per unit; 0 where the centres do not spread
  bool spread_[3] = {};
  Set bins_;
};

// Reorders a run so that the triangles for which `first` holds come before
// the others, and returns where the others begin; it also gives the boxes of
// both parts' centres. The triangles move as GCC's std::partition moves
// them, written out so that the order, and so the tree, is the same with any
// library: each is tested once, from both ends inwards, and two found on the
// wrong sides are swapped.
template <class Test>
MeshTreeTriangle* Partition(MeshTreeTriangle* begin, MeshTreeTriangle* end, Test first, GrowingBox& firstCentres,
                            GrowingBox& secondCentres) {
  for (;;) {
    for (;; ++begin) {
      if (begin == end) return begin;
      if (!first(*begin)) break;
      firstCentres.GrowByCentre(*begin);
    }
    secondCentres.GrowByCentre(*begin);
    for (--end;; --end) {
      if (begin == end) return begin;
      if (first(*end)) break;
      secondCentres.GrowByCentre(*end);
    }
    firstCentres.GrowByCentre(*end);
    std::swap(*begin, *end);
    ++begin;
  }
}

// The nodes of one task, its root first. A lane whose child is another
// task's root holds that task's number, and is listed in `links`.
struct Subtree {
  struct Link {
    uint32_t node;
    int lane;
    uint32_t subtree;
  };
  std::vector<MeshTreeNode> nodes;
  std::vector<Link> links;
};

class TreeBuilder {
 public:
  explicit TreeBuilder(std::span<MeshTreeTriangle> triangles) : triangles_(triangles) {}

  MeshTree Build(int threads) {
    threads_ = threads;
    Range root;
    root.count = uint32_t(triangles_.size());
    MeasureAll(root);
    AddTask(root);
    group_.Run(threads);
    return Joined();
  }

 private:
  // The root's boxes, measured a chunk at a time on the threads.
  void MeasureAll(Range& root) {
    constexpr size_t kChunk = 1 << 16;
    std::vector<Range> parts((root.count + kChunk - 1) / kChunk);
    ForEachChunk(root.count, kChunk, threads_, [&](size_t begin, size_t end) {
      Range& part = parts[begin / kChunk];
      part.count = uint32_t(end - begin);
      Measure(triangles_.data() + begin, part);
    });
    for (const Range& part : parts) {
      root.box.Grow(part.box);
      root.centres.Grow(part.centres);
    }
  }

  // A task of its own for the node of `range`, numbered in the order of
  // adding; which thread takes it does not change what it builds.
  uint32_t AddTask(const Range& range) {
    Subtree* subtree;
    uint32_t number;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      number = uint32_t(subtrees_.size());
      subtree = &subtrees_.emplace_back();
    }
    group_.Add([this, subtree, range] { BuildNode(*subtree, range); });
    return number;
  }

  // The bins of a run; those of many triangles are filled a part at a time
  // on the threads that are free.
  Bins Binned(const MeshTreeTriangle* begin, const Range& range) {
    Bins bins(range.centres);
    if (range.count < kBinInPartsFrom) {
      bins.Add(begin, range.count);
      return bins;
    }
    std::vector<Bins> parts((range.count + kBinPart - 1) / kBinPart, bins);
    group_.RunParts(parts.size(), [&](size_t p) {
      const uint32_t first = uint32_t(p) * kBinPart;
      parts[p].Add(begin + first, std::min(kBinPart, range.count - first));
    });
    for (const Bins& part : parts) bins.Join(part);
    return bins;
  }

  // Splits `range` in two: by the heuristic above kBalancedBelow splits
  // where the centres spread, otherwise in half as the triangles lie.
  void Split(const Range& range, Range& first, Range& second) {
    MeshTreeTriangle* begin = triangles_.data() + range.begin;
    uint32_t half = range.count / 2;
    Cut cut;
    if (range.depth < kBalancedBelow) cut = Binned(begin, range).Best();
    first.begin = range.begin;
    first.depth = second.depth = range.depth + 1;
    if (cut.axis >= 0) {
      const int axis = cut.axis;
      auto goesFirst = [&](const MeshTreeTriangle& t) {
        return BinOf((t.cornerSum[axis] - cut.low) * cut.scale) <= cut.lastBin;
      };
      GrowingBox firstCentres, secondCentres;
      half = uint32_t(Partition(begin, begin + range.count, goesFirst, firstCentres, secondCentres) - begin);
      first.centres = second.centres = Box4();
      firstCentres.AddTo(first.centres);
      secondCentres.AddTo(second.centres);
      first.box = cut.first;
      second.box = cut.second;
      first.count = half;
      second.begin = range.begin + half, second.count = range.count - half;
    } else {
      first.count = half;
      second.begin = range.begin + half, second.count = range.count - half;
      Measure(begin, first);
      Measure(begin + half, second);
    }
  }

  // The node of `range` and, before it returns, those below it that are
  // not tasks of their own. Returns its index in `subtree`.
  uint32_t BuildNode(Subtree& subtree, const Range& range) {
    const uint32_t index = uint32_t(subtree.nodes.size());
    subtree.nodes.emplace_back();
    Range lanes[4];
    int children = 0;
    if (range.count <= kMeshLeafSize) {
      lanes[children++] = range;  // a mesh of one leaf
    } else {
      Range halves[2];
      Split(range, halves[0], halves[1]);
      for (const Range& half : halves) {
        if (half.count <= kMeshLeafSize) {
          lanes[children++] = half;
        } else {
          Split(half, lanes[children], lanes[children + 1]);
          children += 2;
        }
      }
    }
    MeshTreeNode node{};
    node.children = uint8_t(children);
    for (int i = 0; i < 4; ++i) {
      // Lanes without a child repeat the first one's box; the count leaves them out.
      const float *lo = lanes[i < children ? i : 0].box.lo, *hi = lanes[i < children ? i : 0].box.hi;
      node.loX[i] = lo[0], node.loY[i] = lo[1], node.loZ[i] = lo[2];
      node.hiX[i] = hi[0], node.hiY[i] = hi[1], node.hiZ[i] = hi[2];
    }
    subtree.nodes[index] = node;
    for (int i = 0; i < children; ++i) {
      const Range& lane = lanes[i];
      if (lane.count <= kMeshLeafSize) {
        subtree.nodes[index].first[i] = lane.begin;
        subtree.nodes[index].count[i] = uint8_t(lane.count);
      } else if (lane.count > kOwnTaskAbove) {
        subtree.links.push_back(Subtree::Link{index, i, AddTask(lane)});
      } else {
        const uint32_t child = BuildNode(subtree, lane);
        subtree.nodes[index].first[i] = child;
      }
    }
    return index;
  }

  // The tasks' nodes in one array, each task's after the one whose node
  // leads to it, depth first, so that the array is the same whichever
  // threads built what. Each task's nodes are copied, and let go, by one of
  // the threads.
  MeshTree Joined() {
    std::vector<uint32_t> start(subtrees_.size());
    size_t total = 0;
    std::vector<uint32_t> pending{0};
    std::vector<uint32_t> order;
    while (!pending.empty()) {
      const uint32_t s = pending.back();
      pending.pop_back();
      start[s] = uint32_t(total);
      total += subtrees_[s].nodes.size();
      order.push_back(s);
      for (auto link = subtrees_[s].links.rbegin(); link != subtrees_[s].links.rend(); ++link) {
        pending.push_back(link->subtree);
      }
    }
    MeshTree nodes(total);
    ForEachChunk(order.size(), 1, threads_, [&](size_t begin, size_t end) {
      for (size_t o = begin; o < end; ++o) {
        const uint32_t s = order[o];
        Subtree& subtree = subtrees_[s];
        for (MeshTreeNode& node : subtree.nodes) {
          for (int i = 0; i < node.children; ++i) {
            if (node.count[i] == 0) node.first[i] += start[s];
          }
        }
        for (const Subtree::Link& link : subtree.links) subtree.nodes[link.node].first[link.lane] = start[link.subtree];
        std::copy(subtree.nodes.begin(), subtree.nodes.end(), nodes.begin() + start[s]);
        subtree = Subtree();
      }
    });
    return nodes;
  }

  std::span<MeshTreeTriangle> triangles_;
  int threads_ = 1;
  TaskGroup group_;
  std::mutex mutex_;
  std::deque<Subtree> subtrees_;
};

}  // namespace

MeshTree BuildMeshTree(std::span<MeshTreeTriangle> triangles, int threads) {
  return TreeBuilder(triangles).Build(threads);
}

}  // namespace render
