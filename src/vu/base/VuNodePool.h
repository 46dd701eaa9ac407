#pragma once
// Memory for the collections' nodes (VuLinkNode and VuRBNode take theirs from here through their
// operator new): each kind is carved, one 64-byte cache line per node, from blocks of 2 MB that
// ask for huge pages (platform::LargeBlock), and a node given back waits on a free list for the
// next one. With many entities the nodes a removal and the garbage collection touch lie spread
// over tens of megabytes; in huge pages those touches do not each need a page-table walk, and no
// node straddles two lines.
//
// Entities take theirs from pools of the same kind too (VuEntity's operator new), one pool per
// size rounded up to whole lines, up to kLargestPooledEntity bytes: a removal reads and frees its
// entity, and entities made among the program's other allocations would otherwise lie on small
// pages across as many megabytes as the nodes do.
//
// Under AddressSanitizer the node types take plain heap memory instead (kNodesOnHeap): a node
// recycled by a pool would hide every use after its free from the sanitizer.
//
// The blocks stay for the whole process: a collection may free its nodes after the library
// stopped. When every node has been given back, the pool starts again at the front of its first
// block, so that nodes taken in a row lie in a row again. Take and Give are safe from any thread
// (a lock of the pool's own).
#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/LargeBlock.h"

#if defined(__SANITIZE_ADDRESS__)
#define VU_NODES_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VU_NODES_ON_HEAP 1
#endif
#endif
#ifndef VU_NODES_ON_HEAP
#define VU_NODES_ON_HEAP 0
#endif

class VuNodePool {
 public:
  static constexpr size_t kStride = 64;
  // Whether VU_POOLED_NODE types bypass the pools (a sanitized build).
  static constexpr bool kNodesOnHeap = VU_NODES_ON_HEAP != 0;

  static constexpr size_t kLargestPooledEntity = 2048;

  // Slots of `stride` bytes, a multiple of 64.
  explicit VuNodePool(size_t stride = kStride) : stride_(stride) {}
  VuNodePool(const VuNodePool&) = delete;
  VuNodePool& operator=(const VuNodePool&) = delete;

  // Room for one node of at most the stride's bytes.
  void* Take();
  void Give(void* node);
  size_t Stride() const { return stride_; }

  // The pools of the two kinds, made on first use and never destroyed.
  static VuNodePool& ForListNodes();
  static VuNodePool& ForTreeNodes();
  // The pool for entities of the given size (at most kLargestPooledEntity), likewise.
  static VuNodePool& ForEntities(size_t bytes);
  // Gives an entity back to the entity pool whose blocks hold it, whatever its size (a search of
  // every block, for rare paths); false when no pool holds it.
  static bool GiveEntity(void* entity);

 private:
  struct FreeNode {
    FreeNode* next;
  };

  // Starts carving the block of the index.
  void Carve(size_t block);
  bool Holds(const void* slot);
  static const std::array<VuNodePool*, kLargestPooledEntity / kStride>& EntityPools();

  const size_t stride_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<platform::LargeBlock>> blocks_;
  size_t block_ = 0;  // the block being carved
  char* next_ = nullptr;
  char* end_ = nullptr;
  FreeNode* free_ = nullptr;
  size_t taken_ = 0;  // nodes out
};

// Operator new and delete for a node type of the pool (sizes other than the type's own, from a
// derived type, and every node of a sanitized build go to the heap).
#define VU_POOLED_NODE(pool)                                                                 \
  static void* operator new(size_t size) {                                                   \
    return !VuNodePool::kNodesOnHeap && size <= VuNodePool::kStride ? pool().Take()          \
                                                                    : ::operator new(size);  \
  }                                                                                          \
  static void operator delete(void* node, size_t size) {                                     \
    if (!VuNodePool::kNodesOnHeap && size <= VuNodePool::kStride) {                          \
      pool().Give(node);                                                                     \
    } else {                                                                                 \
      ::operator delete(node);                                                               \
    }                                                                                        \
  }
