// The brain's own entries of its flight record, sent to the rest of the flight when they change
// (weapons, waypoint, mode, flags, targets), each at its own cadence, and asked of the others
// while some member's record is still empty; and the clear-six threat search.
#include <algorithm>

#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

enum Command : uint32_t {
  kAirTarget = 115, kGroundTarget = 116, kWeaponType = 117, kCurMode = 118, kFlags = 119, kNewWaypoint = 121,
  kSendFlightData = 145
};
// Added to flightDataTime at the start, on top of kRequestMs: a brain starting at 5000 makes its
// first check for missing records at 17000, then every 10 seconds or so.
constexpr VU_TIME kFirstDelayMs = 2000;
constexpr VU_TIME kRequestMs = 10000;
constexpr VU_TIME kWeaponMs = 7000, kWaypointMs = 3000, kModeMs = 6000, kFlagsMs = 4000, kTargetMs = 10000;
constexpr uint32_t kAirDirty = 0x1, kGroundDirty = 0x2;
// Stores of this class are not counted among the weapons.
constexpr int kUncountedClass = 5;
// The hostile fighters FindThreatForCommand looks for.
constexpr uint8_t kThreatKey[3] = {2, 7, 1};
constexpr float kBehindAta = 1.5707961f;
constexpr int32_t kTrackLimit = 60;
constexpr int kHostile = 3;

VU_TIME Now() { return gSimElapsedMs.load(); }
// Subtracting before comparing keeps the interval right across a wrap of the unsigned clock.
bool Passed(VU_TIME now, VU_TIME since, VU_TIME interval) { return now - since >= interval; }

// Orders carry a VU_ID, so plain numbers such as counts, modes and flags travel in its two words.
VU_ID Words(uint32_t low, uint32_t high = 0) { return VU_ID{low, high}; }

// The first three class keys must match kThreatKey exactly and the fourth must be 6 or 7. An
// object without a class entry is no threat.
bool IsThreatClass(const VuEntity* object) {
  const ClassTableEntry* entry = GetClassEntry(object->Type());
  if (entry == nullptr) return false;
  for (int i = 0; i < 3; ++i) {
    if (entry->Key(i) != kThreatKey[i]) return false;
  }
  return entry->Key(3) == 6 || entry->Key(3) == 7;
}

}  // namespace

// Spreads the traffic over frames. A due request check or target refresh takes the whole frame;
// otherwise weapons, waypoint, mode and flags are tried in that order until one is sent. A flight
// of fewer than two has nobody to tell.
void DigitalBrain::SendFlightData() {
  FlightClass* flight = Flight();
  if (flight == nullptr || flight->CountComponents() < 2) return;
  const VU_TIME now = Now();
  if (!flightDataStarted) {
    flightDataStarted = true;
    flightDataTime = now + kFirstDelayMs;
    return;
  }
  if (static_cast<int32_t>(now - (flightDataTime + kRequestMs)) >= 0) {
    // The clock restarts even when no request is needed, so the roster is searched once per
    // interval and not every frame.
    flightDataTime = now;
    if (FlightHasMissingData()) TransmitOrder(WingmanExtent::allButSender, kSendFlightData, VU_ID{});
    return;
  }
  if (!Passed(now, targetRefreshTime, kTargetMs)) {
    // Each call returns true only if it transmitted. One that is not due, or whose value is
    // unchanged, lets the next have its turn.
    if (SendWeaponData() || SendWaypointData() || SendModeData()) return;
    SendFlagsData();
    return;
  }
  targetRefreshTime = now;
  // Must come before SendDirtyTargets, because it sets the dirty bits that the other reads and
  // clears.
  RefreshRecordTargets();
  SendDirtyTargets();
}

// The flight must exist; SendFlightData has tested it. A record counts as empty while its mode is
// NoMode, and dead or absent members are passed over so that they do not keep requests going. The
// own slot is looked at too.
bool DigitalBrain::FlightHasMissingData() const {
  FlightClass* flight = Flight();
  for (int slot = 0; slot < kFlightSlots; ++slot) {
    auto* member = dynamic_cast<VortanEntity*>(flight->GetComponentBySlot(slot));
    const bool empty = flightRecord[static_cast<size_t>(slot)].curMode == NoMode;
    if (member != nullptr && !member->IsDead() && empty) return true;
  }
  return false;
}

DigitalBrain::FlightRecord& DigitalBrain::OwnRecord() {
  // A pilot slot beyond the table is held to the last entry, which keeps the index in range.
  return flightRecord[static_cast<size_t>(std::min<int>(self->PilotSlot(), kFlightSlots - 1))];
}

// The 2-bit count of each weapon type below 12 on the stations, capped at 3.
uint32_t DigitalBrain::WeaponCountFromStores() const {
  const SimStores* stores = self->Sms.get();
  if (stores == nullptr) return 0;
  uint32_t counts = 0;
  for (int n = 0; n < stores->NumHardpoints(); ++n) {
    const SimStores::HardpointStore store = stores->StoreOnHardpoint(n);
    // Types outside the table have no bits in the word, and a shift by their number would be out
    // of range.
    if (store.weaponType < 0 || store.weaponType >= wtNone || store.weaponClass == kUncountedClass) continue;
    const int shift = 2 * store.weaponType;
    const uint32_t held = (counts >> shift) & 3u;
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // number and fill the field to 3.
    const uint32_t total = std::min<uint32_t>(3u, held + static_cast<uint32_t>(std::max(store.count, 0)));
    // The old two bits are cleared before the new total goes in, leaving the other types
    // untouched. Two stations holding 2 of type 3 use shift 6: first 2, then min(3, 4) = 3, stored
    // as 192.
    counts = (counts & ~(3u << shift)) | (total << shift);
  }
  return counts;
}

// The pattern shared by the other Send methods: the timer restarts before the comparison, so a
// change is noticed at the next due time and not at once. The own record doubles as the last value
// sent, which is why it is written together with the order.
bool DigitalBrain::SendWeaponData() {
  const VU_TIME now = Now();
  if (!Passed(now, weaponDataTime, kWeaponMs)) return false;
  weaponDataTime = now;
  const uint32_t counts = WeaponCountFromStores();
  FlightRecord& mine = OwnRecord();
  if (counts == mine.weaponCount) return false;
  mine.weaponCount = counts;
  TransmitOrder(WingmanExtent::allButSender, kWeaponType, Words(counts));
  return true;
}

// The player leading the flight moves the flight's waypoint with his own; everyone else reports
// the place of its current waypoint in its list.
int DigitalBrain::CurrentWaypointNumber() {
  int number = 0;
  // Counts links from the first waypoint, so the number starts at 0. If the current waypoint is
  // not in the list, the result is the length of the list.
  for (const WayPointClass* point = self->firstWaypoint; point != nullptr && point != self->curWaypoint;
       point = point->GetNextWP()) {
    ++number;
  }
  FlightClass* flight = Flight();
  // The flight counts its waypoints from 1, hence the + 1: the third point is 2 here and 3 in the
  // flight. Only a flight owned by this machine is written to, and only when the number differs.
  if (IsPlayerVehicle(self) && flightPosition == 0 && flight != nullptr && flight->IsLocal() &&
      flight->GetCurrentWaypointNum() != number + 1) {
    flight->SetCurrentWaypointNum(static_cast<uint16_t>(number + 1));
  }
  return number;
}

bool DigitalBrain::SendWaypointData() {
  const VU_TIME now = Now();
  if (!Passed(now, waypointDataTime, kWaypointMs)) return false;
  waypointDataTime = now;
  // Called before the comparison because it may also move the flight's own waypoint; that step
  // therefore follows this method's 3-second cadence even when no order is sent.
  const int number = CurrentWaypointNumber();
  FlightRecord& mine = OwnRecord();
  if (number == mine.waypointNumber) return false;
  mine.waypointNumber = number;
  TransmitOrder(WingmanExtent::allButSender, kNewWaypoint, Words(static_cast<uint32_t>(number)));
  return true;
}

bool DigitalBrain::SendModeData() {
  const VU_TIME now = Now();
  if (!Passed(now, modeDataTime, kModeMs)) return false;
  modeDataTime = now;
  FlightRecord& mine = OwnRecord();
  if (curMode == mine.curMode) return false;
  mine.curMode = curMode;
  TransmitOrder(WingmanExtent::allButSender, kCurMode, Words(static_cast<uint32_t>(curMode)));
  return true;
}

bool DigitalBrain::SendFlagsData() {
  const VU_TIME now = Now();
  if (!Passed(now, flagsDataTime, kFlagsMs)) return false;
  flagsDataTime = now;
  FlightRecord& mine = OwnRecord();
  if (atcFlags == mine.atcFlags && moreFlags == mine.moreFlags) return false;
  mine.atcFlags = atcFlags;
  mine.moreFlags = moreFlags;
  // A change in either word sends both, so the receiver gets a matching pair.
  TransmitOrder(WingmanExtent::allButSender, kFlags, Words(atcFlags, moreFlags));
  return true;
}

// A player's aircraft not on the combat autopilot reports his designated target as its own.
void DigitalBrain::RefreshRecordTargets() {
  // Returning here leaves sendFlags as it is, so dirty bits already set still go out in
  // SendDirtyTargets.
  if (!IsPlayerVehicle(self) || self->autopilotType == AircraftClass::kCombatAP) return;
  const VU_ID id = controllerhooks::DesignatedTarget(self);
  // With no designated target, object is null and both record targets are cleared below.
  VuEntity* object = vuDatabase != nullptr && id != VU_ID{} ? vuDatabase->Find(id) : nullptr;
  auto* body = dynamic_cast<VortanEntity*>(object);
  FlightRecord& mine = OwnRecord();
  // Swaps one held target and reports whether it changed. The record owns a reference to what it
  // holds, so the new entity is referenced before the old one is let go, and the ID is kept in
  // step with the pointer.
  auto take = [](VuEntity** held, VU_ID* heldId, VuEntity* value) {
    if (*held == value) return false;
    if (value != nullptr) VuReferenceEntity(value);
    if (*held != nullptr) VuDeReferenceEntity(*held);
    *held = value;
    *heldId = value != nullptr ? value->Id() : VU_ID{};
    return true;
  };
  const bool onGround = body != nullptr && body->OnGround();
  // The designated target fills one of the two entries and empties the other. Going from an air
  // target to a ground target therefore sets both dirty bits and leads to two orders.
  if (take(&mine.airTarget, &mine.airTargetID, onGround ? nullptr : object)) sendFlags |= kAirDirty;
  if (take(&mine.groundTarget, &mine.groundTargetID, onGround ? object : nullptr)) sendFlags |= kGroundDirty;
}

void DigitalBrain::SendDirtyTargets() {
  const FlightRecord& mine = OwnRecord();
  if ((sendFlags & kAirDirty) != 0) {
    sendFlags &= ~kAirDirty;
    // A target that was cleared goes out as the null ID, which is how the others learn of it.
    TransmitOrder(WingmanExtent::allButSender, kAirTarget, mine.airTargetID);
  }
  if ((sendFlags & kGroundDirty) != 0) {
    sendFlags &= ~kGroundDirty;
    TransmitOrder(WingmanExtent::allButSender, kGroundTarget, mine.groundTargetID);
  }
}

// Picks the qualifying entry with the lowest lastTrackValue; on a tie the earlier one in the list
// stays. The result is the null ID when nothing qualifies.
VU_ID DigitalBrain::FindThreatForCommand(bool behind) const {
  const SimTargetEntry* best = nullptr;
  for (const SimTargetEntry* entry = targetList; entry != nullptr; entry = entry->next) {
    auto* object = dynamic_cast<VortanEntity*>(entry->BaseData());
    const SimTargetLocalData* data = entry->LocalData();
    if (object == nullptr || data == nullptr || !IsThreatClass(object)) continue;
    // Splits the list at 90 degrees off the nose, with exactly abeam counted as behind. A
    // lastTrackValue of 60 still passes and 61 does not.
    if ((data->ata >= kBehindAta) != behind || data->lastTrackValue > kTrackLimit) continue;
    // The relation must be above kHostile; an equal value is skipped.
    if (TeamRelations(self->GetTeam(), object->GetTeam()) <= kHostile) continue;
    if (best == nullptr || data->lastTrackValue < best->LocalData()->lastTrackValue) best = entry;
  }
  return best != nullptr ? best->BaseData()->Id() : VU_ID{};
}
