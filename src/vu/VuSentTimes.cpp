#include "vu/VuSentTimes.h"

namespace {

constexpr size_t kFirstSlots = 64;

}  // namespace

VuSentTimes::VuSentTimes() : slots_(kFirstSlots) {}

// An entity's pairs start from one home, so that the pass, which asks for one entity's sessions in
// turn, finds them side by side in one or two cache lines instead of one line each.
size_t VuSentTimes::Home(VU_ID entity, uint32_t) const {
  const uint64_t key = (static_cast<uint64_t>(entity.creator) << 32) | entity.num;
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

VU_TIME& VuSentTimes::At(VU_ID entity, uint32_t session, bool* fresh) {
  if ((used_ + 1) * 2 > slots_.size()) Rebuild(slots_.size() * 2, 0, 0, false);
  const size_t mask = slots_.size() - 1;
  size_t i = Home(entity, session);
  for (; slots_[i].used; i = (i + 1) & mask) {
    if (slots_[i].entity == entity && slots_[i].session == session) {
      *fresh = false;
      return slots_[i].time;
    }
  }
  slots_[i] = Slot{entity, session, 0, true};
  ++used_;
  *fresh = true;
  return slots_[i].time;
}

void VuSentTimes::Forget(VU_TIME now, VU_TIME lifetime) { Rebuild(slots_.size(), now, lifetime, true); }

void VuSentTimes::Rebuild(size_t slotCount, VU_TIME now, VU_TIME lifetime, bool forget) {
  std::vector<Slot> old(slotCount);
  old.swap(slots_);
  used_ = 0;
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (!slot.used || (forget && now - slot.time > lifetime)) continue;
    size_t i = Home(slot.entity, slot.session);
    while (slots_[i].used) i = (i + 1) & mask;
    slots_[i] = slot;
    ++used_;
  }
}
