/*
 * Implements the writers' side of the index: searching, entering, removing and growing. Writers
 * reach a slot through SlotFor, which reuses the last search result if array and key match and
 * otherwise calls Probe. Changes that fill, move or empty slots therefore reset that memo. Slots
 * and grown arrays are published with release stores, which pair with the acquire loads of the
 * lock-free Lookup.
 */
#include "vu/core/VuNodeIndex.h"

#include <new>
#include <type_traits>

namespace {

constexpr uint32_t kFirstBits = 4;  // 16 slots

}  // namespace

// For bits = 4: 16 slots, mask 15, shift 60. `slots` points into `block`, so `block` must stay
// declared before it.
VuNodeIndex::Array::Array(uint32_t bits)
    : mask((1u << bits) - 1),
      shift(64 - bits),
      block(sizeof(Slot) << bits),
      slots(static_cast<Slot*>(block.Data())) {
  static_assert(std::is_trivially_destructible_v<Slot>);
  for (size_t i = 0; i < (size_t{1} << bits); ++i) new (&slots[i]) Slot;
}

VuNodeIndex::VuNodeIndex() {
  arrays_.push_back(std::make_unique<Array>(kFirstBits));
  live_.store(arrays_.back().get(), std::memory_order_release);
}

VuNodeIndex::~VuNodeIndex() = default;

uint32_t VuNodeIndex::Probe(const Array& array, uint64_t key, uint32_t* probes) const {
  uint32_t i = Home(key, array.shift);
  uint32_t compared = 0;
  // Ends because at least half of the slots are empty. A miss returns the empty slot, which is
  // where Add puts the key.
  for (;; i = (i + 1) & array.mask) {
    const Slot& slot = array.slots[i];
    if (slot.entity.load(std::memory_order_relaxed) == nullptr) break;
    ++compared;
    if (slot.key.load(std::memory_order_relaxed) == key) break;
  }
  if (probes != nullptr) *probes = compared;
  memoArray_ = &array;
  memoKey_ = key;
  memoSlot_ = i;
  memoProbes_ = compared;
  return i;
}

void VuNodeIndex::SetNode(uint64_t key, VuLinkNode* node) {
  Array& array = *live_.load(std::memory_order_relaxed);
  const uint32_t at = SlotFor(array, key, nullptr);
  // The memo stays valid here, as no key changes its slot.
  if (array.slots[at].entity.load(std::memory_order_relaxed) != nullptr) array.slots[at].node = node;
}

void VuNodeIndex::Put(Array& array, uint32_t at, uint64_t key, VuEntity* entity, VuLinkNode* node) {
  // The entity goes last: it marks the slot as filled, so a reader that finds it in a formerly
  // empty slot also sees the key.
  array.slots[at].node = node;
  array.slots[at].key.store(key, std::memory_order_relaxed);
  array.slots[at].entity.store(entity, std::memory_order_release);
}

void VuNodeIndex::Add(uint64_t key, VuEntity* entity, VuLinkNode* node) {
  // With 16 slots the eighth key still fits (16 > 16 is false); the ninth (18 > 16) doubles the
  // array first.
  if ((used_ + 1) * 2 > live_.load(std::memory_order_relaxed)->mask + 1) Grow();
  Array& array = *live_.load(std::memory_order_relaxed);
  Put(array, SlotFor(array, key, nullptr), key, entity, node);
  memoArray_ = nullptr;
  ++used_;
}

void VuNodeIndex::Erase(uint64_t key) {
  Array& array = *live_.load(std::memory_order_relaxed);
  uint32_t hole = SlotFor(array, key, nullptr);
  if (array.slots[hole].entity.load(std::memory_order_relaxed) == nullptr) return;
  memoArray_ = nullptr;
  // Shift back every slot of the run behind the hole whose home does not lie between the hole
  // and it (cyclically), so that every probe still reaches its key.
  for (uint32_t next = (hole + 1) & array.mask;; next = (next + 1) & array.mask) {
    VuEntity* entity = array.slots[next].entity.load(std::memory_order_relaxed);
    if (entity == nullptr) break;
    const uint64_t moved = array.slots[next].key.load(std::memory_order_relaxed);
    const uint32_t home = Home(moved, array.shift);
    // With hole 3 and next 5, home 4 stays but home 2 moves into the hole. Wrapped, with hole 14
    // and next 1, homes 15 and 0 stay and home 14 moves.
    const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (stays) continue;
    Put(array, hole, moved, entity, array.slots[next].node);
    hole = next;
  }
  // Emptied last, after the shifting, so the run is not cut in front of keys still to be moved.
  array.slots[hole].entity.store(nullptr, std::memory_order_release);
  array.slots[hole].node = nullptr;
  --used_;
}

void VuNodeIndex::Clear() {
  memoArray_ = nullptr;
  Array& array = *live_.load(std::memory_order_relaxed);
  for (uint32_t i = 0; i <= array.mask; ++i) {
    array.slots[i].entity.store(nullptr, std::memory_order_release);
    array.slots[i].node = nullptr;
  }
  used_ = 0;
}

void VuNodeIndex::Grow() {
  memoArray_ = nullptr;
  const Array& old = *live_.load(std::memory_order_relaxed);
  // 64 - shift is the old bit count: shift 60 gives 4, so the new array has 5 bits, 32 slots.
  const uint32_t bits = 64 - old.shift + 1;
  auto grown = std::make_unique<Array>(bits);
  for (uint32_t i = 0; i <= old.mask; ++i) {
    VuEntity* entity = old.slots[i].entity.load(std::memory_order_relaxed);
    if (entity == nullptr) continue;
    const uint64_t key = old.slots[i].key.load(std::memory_order_relaxed);
    Put(*grown, SlotFor(*grown, key, nullptr), key, entity, old.slots[i].node);
  }
  // Published once it is completely filled; readers still in the old array can finish there.
  live_.store(grown.get(), std::memory_order_release);
  arrays_.push_back(std::move(grown));
}
