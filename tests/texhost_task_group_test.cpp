// Tasks that add tasks, as a mesh's tree is built: every task and every part
// run once on any number of threads, and a failure comes back to the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "render/task_group.h"

namespace {

// Each task below `depth` adds two more, and spreads parts of its own.
void AddTree(render::TaskGroup& group, int depth, std::atomic<int>& tasks, std::atomic<int>& parts) {
  group.Add([&group, depth, &tasks, &parts] {
    ++tasks;
    std::vector<std::atomic<int>> calls(5);
    group.RunParts(calls.size(), [&](size_t i) {
      ++calls[i];
      ++parts;
    });
    for (const std::atomic<int>& c : calls) EXPECT_EQ(c.load(), 1);
    if (depth == 0) return;
    AddTree(group, depth - 1, tasks, parts);
    AddTree(group, depth - 1, tasks, parts);
  });
}

TEST(TaskGroup, RunsEveryTaskThatTasksAddAndEveryPartOnce) {
  for (int threads : {1, 2, 8}) {
    SCOPED_TRACE(threads);
    render::TaskGroup group;
    std::atomic<int> tasks{0}, parts{0};
    AddTree(group, 6, tasks, parts);
    group.Run(threads);
    EXPECT_EQ(tasks.load(), 127);
    EXPECT_EQ(parts.load(), 127 * 5);
  }
}

// On one thread the tasks run in the order they were added: those after the
// failing one are dropped.
TEST(TaskGroup, ATaskThatThrowsEndsTheGroupAndReachesTheCaller) {
  render::TaskGroup group;
  std::vector<int> ran;
  group.Add([&] { ran.push_back(1); });
  group.Add([&] {
    ran.push_back(2);
    throw std::runtime_error("task 2");
  });
  group.Add([&] { ran.push_back(3); });
  EXPECT_THROW(
      try { group.Run(1); } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "task 2");
        throw;
      },
      std::runtime_error);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(TaskGroup, APartThatThrowsReachesItsTaskOnceEveryPartIsDone) {
  render::TaskGroup group;
  std::atomic<int> parts{0};
  bool caught = false;
  group.Add([&] {
    try {
      group.RunParts(40, [&](size_t i) {
        ++parts;
        if (i == 7) throw std::out_of_range("part 7");
      });
    } catch (const std::out_of_range& e) {
      caught = std::string(e.what()) == "part 7";
    }
  });
  group.Run(4);
  EXPECT_TRUE(caught);
  EXPECT_EQ(parts.load(), 40);
}

TEST(TaskGroup, ChunksCoverTheRangeOnce) {
  std::vector<std::atomic<int>> covered(1001);
  render::ForEachChunk(covered.size(), 64, 6, [&](size_t begin, size_t end) {
    EXPECT_LE(end - begin, 64u);
    for (size_t i = begin; i < end; ++i) ++covered[i];
  });
  for (size_t i = 0; i < covered.size(); ++i) EXPECT_EQ(covered[i].load(), 1) << i;
}

}  // namespace
