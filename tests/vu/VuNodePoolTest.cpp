#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "vu/VuCollection.h"
#include "vu/VuNodePool.h"
#include "vu/VuRedBlackTree.h"

#if VU_NODES_ON_HEAP
#include <sanitizer/asan_interface.h>
#endif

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

#if VU_NODES_ON_HEAP
// A sanitized build: the nodes are the heap's own, so the sanitizer sees a use after a free.
template <typename Node>
void ExpectFreedNodeIsPoisoned() {
  auto* node = new Node;
  EXPECT_FALSE(__asan_address_is_poisoned(node));
  delete node;
  EXPECT_TRUE(__asan_address_is_poisoned(node));
}

TEST(VuNodePoolTest, ASanBuildsGiveTheCollectionsNodesFromTheHeap) {
  ExpectFreedNodeIsPoisoned<VuLinkNode>();
  ExpectFreedNodeIsPoisoned<VuRBNode>();
}

TEST(VuNodePoolDeathTest, ASanBuildsReportAUseOfAFreedNode) {
  EXPECT_DEATH(
      {
        auto* node = new VuLinkNode;
        delete node;
        VuEntity* volatile entity = node->entity;
        (void)entity;
      },
      "heap-use-after-free");
}
#else
TEST(VuNodePoolTest, TheCollectionsNodesComeFromThePools) {
  auto* node = new VuLinkNode;
  auto* again = new VuLinkNode;
  EXPECT_EQ(reinterpret_cast<uintptr_t>(node) % VuNodePool::kStride, 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(again) % VuNodePool::kStride, 0u);
  delete again;
  EXPECT_EQ(new VuLinkNode, again);  // given back to the pool, taken again
  delete again;
  delete node;
  auto* treeNode = new VuRBNode;
  delete treeNode;
  EXPECT_EQ(new VuRBNode, treeNode);
  delete treeNode;
}
#endif

}  // namespace
