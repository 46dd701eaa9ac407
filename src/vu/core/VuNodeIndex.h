#pragma once
// An index from a 64-bit key to an entity and its node, kept beside the chains of a collection:
// hash tables index their nodes by entity id, so that a look-up by id reads one or two slots
// instead of walking a chain; linked lists index theirs by entity, so that a removal finds its
// node (or learns that the list does not hold the entity) without walking the list. The chains
// still decide the iteration order and keep removed nodes walkable.
//
// Linear probing in a power-of-two array that is at most half full; a removal shifts the slots
// behind it back, so there are no tombstones and a miss ends at the first empty slot. A slot holds
// the key, the entity and the node, 32 bytes, two to a cache line, so that a look-up reads one
// line and a removal, which needs the node too, reads no other.
//
// Writers hold the library lock; a hash table brackets their changes with its change counter
// (VuHashTable.h). Readers (Lookup) may run beside a writer without the lock: every slot field is
// read atomically, a probe never runs past its array, and an array a reader may still be reading
// is never freed while the index lives (a grown index keeps its earlier arrays, each half the
// size of the next, so together they take less room than the live one). A reader that overlapped
// a change may have read a wrong answer; the change counter tells it to ask again.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/LargeBlock.h"
#include "vu/base/VU_ID.h"

class VuEntity;
struct VuLinkNode;

class VuNodeIndex {
 public:
  VuNodeIndex();
  ~VuNodeIndex();
  VuNodeIndex(const VuNodeIndex&) = delete;
  VuNodeIndex& operator=(const VuNodeIndex&) = delete;

  static uint64_t IdKey(VU_ID id) { return (static_cast<uint64_t>(id.creator) << 32) | id.num; }
  static uint64_t EntityKey(const VuEntity* entity) { return reinterpret_cast<uintptr_t>(entity); }

  // The entity of the key, or null; safe without the lock (see above).
  VuEntity* Lookup(uint64_t key) const {
    const Array* array = live_.load(std::memory_order_acquire);
    uint32_t i = Home(key, array->shift);
    for (uint32_t probes = 0; probes <= array->mask; ++probes, i = (i + 1) & array->mask) {
      const Slot& slot = array->slots[i];
      VuEntity* entity = slot.entity.load(std::memory_order_acquire);
      if (entity == nullptr) return nullptr;
      if (slot.key.load(std::memory_order_acquire) == key) return entity;
    }
    return nullptr;
  }

  // The rest is for writers, under the lock.
  // Whether the key is held, and its node (null when the holder stored none); `probes`, when
  // given, counts the slots compared.
  bool Holds(uint64_t key, VuLinkNode** node = nullptr, uint32_t* probes = nullptr) const {
    return HeldEntity(key, node, probes) != nullptr;
  }
  // The same, answering the entity held under the key (null when none).
  VuEntity* HeldEntity(uint64_t key, VuLinkNode** node, uint32_t* probes) const {
    const Array& array = *live_.load(std::memory_order_relaxed);
    const uint32_t at = SlotFor(array, key, probes);
    VuEntity* entity = array.slots[at].entity.load(std::memory_order_relaxed);
    if (node != nullptr) *node = entity != nullptr ? array.slots[at].node : nullptr;
    return entity;
  }
  // Enters a key the index does not hold.
  void Add(uint64_t key, VuEntity* entity, VuLinkNode* node);
  // Replaces the node of a held key.
  void SetNode(uint64_t key, VuLinkNode* node);
  // Takes a key out; nothing when it is not held.
  void Erase(uint64_t key);
  void Clear();
  uint32_t Count() const { return used_; }
  // Asks the processor to fetch the key's home slot and the line after it (where a probe or a
  // removal's shifting goes on): a writer about to look the key up soon, with other work between,
  // lets the fetches overlap.
  void Prefetch(uint64_t key) const {
    const Array* array = live_.load(std::memory_order_relaxed);
    const uint32_t home = Home(key, array->shift);
    __builtin_prefetch(&array->slots[home]);
    __builtin_prefetch(&array->slots[(home + kSlotsPerLine) & array->mask]);
  }

 private:
  struct alignas(32) Slot {
    std::atomic<uint64_t> key{0};
    std::atomic<VuEntity*> entity{nullptr};  // null: the slot is empty
    VuLinkNode* node = nullptr;  // only writers read it
  };
  static constexpr uint32_t kSlotsPerLine = 64 / sizeof(Slot);
  // The slots live in a LargeBlock: a large index is read at random across many megabytes.
  struct Array {
    explicit Array(uint32_t bits);
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;
    uint32_t mask;
    uint32_t shift;  // 64 - bits: Home takes the top bits of the mixed key
    platform::LargeBlock block;
    Slot* slots;
  };

  static uint32_t Home(uint64_t key, uint32_t shift) {
    return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> shift);
  }
  // The slot holding the key, or the empty slot that ends its probe.
  uint32_t SlotFor(const Array& array, uint64_t key, uint32_t* probes) const {
    if (memoArray_ == &array && memoKey_ == key) {
      if (probes != nullptr) *probes = memoProbes_;
      return memoSlot_;
    }
    return Probe(array, key, probes);
  }
  uint32_t Probe(const Array& array, uint64_t key, uint32_t* probes) const;
  void Grow();
  static void Put(Array& array, uint32_t at, uint64_t key, VuEntity* entity, VuLinkNode* node);

  std::atomic<Array*> live_;
  std::vector<std::unique_ptr<Array>> arrays_;  // every array made, the live one last
  uint32_t used_ = 0;
  // Where the last search of a writer ended, until the next change: a removal asks for the same
  // key several times in a row (VuCollectionManager::PrefetchRemoval, then the removal itself).
  mutable const Array* memoArray_ = nullptr;  // null: none
  mutable uint64_t memoKey_ = 0;
  mutable uint32_t memoSlot_ = 0;
  mutable uint32_t memoProbes_ = 0;
};
