#pragma once
// When each entity was last sent to each session: the host's throttle of position updates
// (VuMainThread). An open-addressed table of {entity id, session, time}, probed linearly and at
// most half full, so that the update pass asks it once per entity and session with one or two
// slots read. Used by the main thread alone.
#include <cstdint>
#include <vector>

#include "vu/base/VU_ID.h"
#include "vu/base/VuTime.h"

class VuSentTimes {
 public:
  VuSentTimes();

  // The time of the pair, entered with time 0 (and `fresh` set) when it is new. The reference
  // holds until the next At or Forget.
  VU_TIME& At(VU_ID entity, uint32_t session, bool* fresh);
  // Forgets every pair last sent more than `lifetime` ms before `now`.
  void Forget(VU_TIME now, VU_TIME lifetime);
  size_t Count() const { return used_; }

 private:
  struct Slot {
    VU_ID entity;
    uint32_t session = 0;
    VU_TIME time = 0;
    bool used = false;
  };
  size_t Home(VU_ID entity, uint32_t session) const;
  void Rebuild(size_t slotCount, VU_TIME now, VU_TIME lifetime, bool forget);

  std::vector<Slot> slots_;
  size_t used_ = 0;
};
