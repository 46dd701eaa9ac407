/*
 * Finds an entity's row by hashing and probing, then a session's time within that row. A rebuild
 * moves the rows, so it raises a counter that each Walk compares before it trusts its row pointer.
 */
#include "vu/VuSentTimes.h"

#include <algorithm>

namespace {

constexpr size_t kFirstSlots = 64;

}  // namespace

VU_TIME& VuSentTimes::Walk::At(uint32_t session, bool* fresh) {
  if (row_ == nullptr || rebuilds_ != table_.rebuilds_) {
    row_ = &table_.Of(entity_);
    // Read after Of, which may itself rebuild the table.
    rebuilds_ = table_.rebuilds_;
  }
  Row& row = *row_;
  *fresh = false;
  size_t i = next_;
  // If sessions 7, 9, 12 are asked for in the row's order, each is found at once; otherwise the
  // row is searched from its start.
  if (i >= row.size() || row[i].session != session) {
    i = 0;
    while (i < row.size() && row[i].session != session) ++i;
    if (i == row.size()) {
      row.push_back(Pair{session, 0});
      *fresh = true;
    }
  }
  next_ = i + 1;
  return row[i].time;
}

VuSentTimes::VuSentTimes() : slots_(kFirstSlots) {}

size_t VuSentTimes::Home(VU_ID entity) const {
  const uint64_t key = (static_cast<uint64_t>(entity.creator) << 32) | entity.num;
  // The mask works only while the slot count is a power of two: 64, then doubled.
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

VuSentTimes::Row& VuSentTimes::Of(VU_ID entity) {
  // With 64 slots and 32 used, 33 * 2 exceeds 64 and the table grows to 128, even if the entity is
  // already known. The free half also ends each probe.
  if ((used_ + 1) * 2 > slots_.size()) Rebuild(slots_.size() * 2, 0, 0, false);
  const size_t mask = slots_.size() - 1;
  size_t i = Home(entity);
  for (; slots_[i].used; i = (i + 1) & mask) {
    if (slots_[i].entity == entity) return slots_[i].row;
  }
  slots_[i].entity = entity;
  slots_[i].used = true;
  ++used_;
  return slots_[i].row;
}

size_t VuSentTimes::Count() const {
  size_t pairs = 0;
  for (const Slot& slot : slots_) pairs += slot.row.size();
  return pairs;
}

void VuSentTimes::Forget(VU_TIME now, VU_TIME lifetime) { Rebuild(slots_.size(), now, lifetime, true); }

// Rows left with no pair go.
void VuSentTimes::Rebuild(size_t slotCount, VU_TIME now, VU_TIME lifetime, bool forget) {
  if (forget) {
    for (Slot& slot : slots_) {
      std::erase_if(slot.row, [&](const Pair& pair) { return now - pair.time > lifetime; });
      if (slot.used && slot.row.empty()) {
        slot.used = false;
        --used_;
      }
    }
  }
  ++rebuilds_;
  // Entities are entered afresh because a slot emptied in place would cut the probe run to those
  // beyond it.
  std::vector<Slot> old(slotCount);
  old.swap(slots_);
  used_ = 0;
  const size_t mask = slots_.size() - 1;
  for (Slot& slot : old) {
    if (!slot.used) continue;
    size_t i = Home(slot.entity);
    while (slots_[i].used) i = (i + 1) & mask;
    slots_[i] = std::move(slot);
    ++used_;
  }
}
