#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <vector>

#include "vu/base/VuNodePool.h"
#include "vu/core/VuCollection.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuRedBlackTree.h"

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

// Slots of strides that do not divide a block: carving stops at the last whole slot of a block
// and goes on in the next.
TEST(VuNodePoolTest, EveryStrideCarvesWholeSlotsInARowBlockByBlock) {
  for (const size_t stride : {size_t{64}, size_t{192}, size_t{1344}, VuNodePool::kLargestPooledEntity}) {
    SCOPED_TRACE(stride);
    VuNodePool pool(stride);
    const size_t perBlock = platform::LargeBlock::kHugePage / stride;
    std::vector<char*> slots;
    for (size_t i = 0; i < perBlock + 2; ++i) slots.push_back(static_cast<char*>(pool.Take()));
    const char* first = slots[0];
    for (size_t i = 0; i < perBlock; ++i) {
      ASSERT_EQ(slots[i] - first, static_cast<ptrdiff_t>(i * stride)) << i;
    }
    // The last slot of the first block ends inside it; the next block starts afresh.
    EXPECT_LE(slots[perBlock - 1] + stride - first, static_cast<ptrdiff_t>(platform::LargeBlock::kHugePage));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(slots[perBlock]) % platform::LargeBlock::kHugePage, 0u);
    EXPECT_EQ(slots[perBlock + 1] - slots[perBlock], static_cast<ptrdiff_t>(stride));
    for (char* slot : slots) pool.Give(slot);
  }
}

// An entity too large for the pools.
class LargeEntity : public VuEntity {
 public:
  LargeEntity() : VuEntity(0) { padding_[0] = 1; }
  char padding_[2 * VuNodePool::kLargestPooledEntity];
};

class ThrowingEntity : public VuEntity {
 public:
  ThrowingEntity() : VuEntity(0) { throw std::runtime_error("refused"); }
};

// new (std::nothrow) makes entities too; a constructor that throws gives the memory back (the
// sanitized build's leak check would report it otherwise).
TEST(VuNodePoolTest, EntitiesMadeWithoutExceptionsAndThoseWhoseConstructorThrows) {
  static_assert(sizeof(ThrowingEntity) == sizeof(VuEntity));
  VuEntity* kept = new (std::nothrow) VuEntity(0);  // keeps the pool from starting over
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Type(), 0);
  VuEntity* probe = new VuEntity(0);
  delete probe;  // the slot the next entity of the size takes
  EXPECT_THROW(new (std::nothrow) ThrowingEntity, std::runtime_error);
  VuEntity* next = new VuEntity(0);
  // The thrower's slot went back to its pool, and the next entity took it again.
  if (!VuNodePool::kNodesOnHeap) {
    EXPECT_EQ(next, probe);
  }
  delete next;
  delete kept;
}

#if VU_NODES_ON_HEAP
// A sanitized build: the nodes and entities are the heap's own, so the sanitizer sees a use after
// a free.
template <typename Make>
void ExpectFreedNodeIsPoisoned(Make make) {
  auto* node = make();
  EXPECT_FALSE(__asan_address_is_poisoned(node));
  delete node;
  EXPECT_TRUE(__asan_address_is_poisoned(node));
}

TEST(VuNodePoolTest, ASanBuildsGiveTheCollectionsNodesFromTheHeap) {
  ExpectFreedNodeIsPoisoned([] { return new VuLinkNode; });
  ExpectFreedNodeIsPoisoned([] { return new VuRBNode; });
  ExpectFreedNodeIsPoisoned([] { return new VuEntity(0); });
  ExpectFreedNodeIsPoisoned([] { return new LargeEntity; });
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
  auto* otherTreeNode = new VuRBNode;
  delete treeNode;
  EXPECT_EQ(new VuRBNode, treeNode);
  delete treeNode;
  delete otherTreeNode;
}

TEST(VuNodePoolTest, EntitiesComeFromThePoolOfTheirSizeAndLargeOnesFromTheHeap) {
  VuEntity* other = new VuEntity(0);
  VuEntity* entity = new VuEntity(0);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(entity) % VuNodePool::kStride, 0u);
  delete entity;
  VuEntity* again = new VuEntity(0);
  EXPECT_EQ(again, entity);  // given back to its pool, taken again
  delete again;
  delete other;
  VuEntity* large = new LargeEntity;
  EXPECT_EQ(static_cast<LargeEntity*>(large)->padding_[0], 1);
  delete large;  // through the base: the size of the whole object decides where it goes
}
#endif

}  // namespace
