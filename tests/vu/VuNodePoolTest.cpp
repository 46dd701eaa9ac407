#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "vu/VuCollection.h"
#include "vu/VuNodePool.h"

namespace {

constexpr size_t kPerBlock = platform::LargeBlock::kHugePage / VuNodePool::kStride;

TEST(VuNodePoolTest, NodesAreLinesInARowAndComeBackInOrderOnceAllAreFree) {
  VuNodePool pool;
  std::vector<void*> nodes;
  // More than one block's worth, so that carving crosses into a second block.
  for (size_t i = 0; i < kPerBlock + 3; ++i) nodes.push_back(pool.Take());
  std::set<void*> distinct(nodes.begin(), nodes.end());
  EXPECT_EQ(distinct.size(), nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    ASSERT_EQ(reinterpret_cast<uintptr_t>(nodes[i]) % VuNodePool::kStride, 0u) << i;
    if (i > 0 && i != kPerBlock) {
      ASSERT_EQ(static_cast<char*>(nodes[i]) - static_cast<char*>(nodes[i - 1]),
                static_cast<ptrdiff_t>(VuNodePool::kStride))
          << i;
    }
  }
  // A node given back while others are out is the next one taken.
  pool.Give(nodes[5]);
  EXPECT_EQ(pool.Take(), nodes[5]);
  // Once every node is back, taking starts again at the front, in a row.
  for (void* node : nodes) pool.Give(node);
  EXPECT_EQ(pool.Take(), nodes[0]);
  EXPECT_EQ(pool.Take(), nodes[1]);
}

TEST(VuNodePoolTest, TheCollectionsNodesComeFromThePools) {
  auto* node = new VuLinkNode;
  auto* again = new VuLinkNode;
  EXPECT_EQ(reinterpret_cast<uintptr_t>(node) % VuNodePool::kStride, 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(again) % VuNodePool::kStride, 0u);
  delete again;
  EXPECT_EQ(new VuLinkNode, again);  // given back to the pool, taken again
  delete again;
  delete node;
}

}  // namespace
