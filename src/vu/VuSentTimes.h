#pragma once
// When each entity was last sent to each session: the host's throttle of position updates
// (VuMainThread). An open-addressed table of entities, probed linearly and at most half full,
// each holding its row of {session, time}: the update pass finds an entity's row once and then
// reads each session's time from the one short row, in the order it asked last time. Used by the
// main thread alone.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vu/base/VU_ID.h"
#include "vu/base/VuTime.h"

class VuSentTimes {
 private:
  struct Pair {
    uint32_t session;
    VU_TIME time;
  };
  using Row = std::vector<Pair>;

 public:
  // One entity's sessions asked for in turn: the row is found when first needed, and each session
  // is looked for first just past the one asked for before. The row is found again when the
  // table has been rebuilt since.
  class Walk {
   public:
    Walk(VuSentTimes& table, VU_ID entity) : table_(table), entity_(entity) {}
    // The session's time, entered with time 0 (and `fresh` set) when it is new. The reference
    // holds until the next At.
    VU_TIME& At(uint32_t session, bool* fresh);

   private:
    VuSentTimes& table_;
    VU_ID entity_;
    Row* row_ = nullptr;
    uint64_t rebuilds_ = 0;  // the table's, when the row was found
    size_t next_ = 0;
  };

  VuSentTimes();

  // The session's time for the entity, entered with time 0 (and `fresh` set) when it is new. The
  // reference holds until the next At or Forget.
  VU_TIME& At(VU_ID entity, uint32_t session, bool* fresh) { return Walk(*this, entity).At(session, fresh); }
  // Forgets every pair last sent more than `lifetime` ms before `now`.
  void Forget(VU_TIME now, VU_TIME lifetime);
  // The pairs held.
  size_t Count() const;

 private:
  struct Slot {
    VU_ID entity;
    bool used = false;
    Row row;
  };
  // The entity's row, entered empty when it is new.
  Row& Of(VU_ID entity);
  size_t Home(VU_ID entity) const;
  void Rebuild(size_t slotCount, VU_TIME now, VU_TIME lifetime, bool forget);

  std::vector<Slot> slots_;
  size_t used_ = 0;
  uint64_t rebuilds_ = 0;
};
