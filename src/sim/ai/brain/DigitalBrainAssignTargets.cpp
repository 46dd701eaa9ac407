// The flight lead's sorting of its wingmen: onto its air target while it fights, back into
// formation and cover once it has none.
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/controllers/WingmanMessages.h"

namespace {

constexpr uint32_t kRejoinPending = 0x1, kWingmenOnTarget = 0x2;
constexpr VU_TIME kSortIntervalMs = 5000;
constexpr uint32_t kAssignTarget = 9, kShooterMode = 11, kCoverMode = 12, kRejoin = 23;

// The difference is taken as a signed 32-bit number, so it survives the clock's wrap: since =
// 0xFFFFF000 and now = 1000 still give 5096 ms.
bool Elapsed(VU_TIME now, VU_TIME since, VU_TIME interval) { return static_cast<int32_t>(now - since) >= static_cast<int32_t>(interval); }

}  // namespace

void DigitalBrain::AssignTargetToFlight() {
  const int members = FlightVehicles();
  if (flightPosition != 0 || members < 2) return;
  // The wingmen by the flight's formation: the one wingman of a pair, else all three.
  const int last = members >= 4 ? 3 : 1;
  const VU_TIME now = gSimElapsedMs.load();
  VuEntity* target = targetEntry != nullptr ? targetEntry->BaseData() : nullptr;
  if (target != nullptr) {
    // Once this bit is set the lead gives no more orders while it has a target. The bit falls in
    // the rejoin branch at the end.
    if ((sortOrderBits & kWingmenOnTarget) != 0) return;
    const VU_ID id = target->Id();
    if (id == sortTargetId) {
      if (!Elapsed(now, sortCheckTime, kSortIntervalMs)) return;
      sortCheckTime = now;
      for (int slot = 1; slot <= last; ++slot) {
        // One wingman holding the target is enough to count the order as taken up.
        if (flightRecord[static_cast<size_t>(slot)].airTargetID == id) sortOrderBits |= kWingmenOnTarget;
      }
      return;
    }
    sortTargetId = id;
    sortCheckTime = now;
    const bool quietMode = curMode == WaypointMode ||
                           (curMode == BVREngageMode && (bvrCurrProfile == 0 || bvrCurrProfile == 1 || bvrCurrProfile == 5));
    // No order is sent in these modes, but the target id is already stored, so the rejoin still
    // follows when the target is gone.
    if (quietMode) {
      sortOrderBits |= kWingmenOnTarget;
      return;
    }
    sortOrderBits &= ~(kRejoinPending | kWingmenOnTarget);
    // Attack orders go out at least five seconds apart. A target change inside that time is marked
    // as settled without an order.
    if (id != VU_ID{} && Elapsed(now, sortOrderTime, kSortIntervalMs)) {
      sortOrderTime = now;
      SendCommand(WingmanExtent::flight, kAssignTarget, id);
      SendCommand(WingmanExtent::flight, kShooterMode, id);
    } else {
      sortOrderBits |= kWingmenOnTarget;
    }
    return;
  }
  // With no stored target and no rejoin pending there is nothing to call back, which keeps the
  // rejoin from being sent on every pass.
  if ((sortOrderBits & kRejoinPending) == 0 && sortTargetId == VU_ID{}) return;
  bool idle = true;
  for (int slot = 1; slot <= last; ++slot) idle = idle && flightRecord[static_cast<size_t>(slot)].airTargetID == VU_ID{};
  if (!idle) {
    // Wingmen still holding an air target are left to it; the pending bit brings the lead back
    // here until all of them are free.
    sortOrderBits |= kRejoinPending;
    return;
  }
  SendCommand(WingmanExtent::flight, kRejoin, VU_ID{});
  SendCommand(WingmanExtent::flight, kCoverMode, VU_ID{});
  sortOrderBits &= ~(kRejoinPending | kWingmenOnTarget);
  // Clearing the id lets the same target be assigned again later.
  sortTargetId = VU_ID{};
}
