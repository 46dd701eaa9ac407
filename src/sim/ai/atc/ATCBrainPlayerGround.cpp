// The players' aircraft on the ground: taxiing while told to give way, the release once airborne
// and clear of the field, and taking off without clearance.
#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AtcPilot.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

constexpr float kReleaseDistance = 9114.3f;  // 1.5 nm
constexpr float kAboveField = 100.0f;
constexpr uint8_t kViolationGiven = 8;
constexpr uint8_t kReleased = 32;
constexpr uint32_t kOnGroundAtBase = 0x1;
constexpr uint32_t kDeparted = 0x4;
constexpr int16_t kNoClearanceWord = 2;

ATCRadioCall Call(int number) {
  ATCRadioCall call;
  call.number = number;
  return call;
}

bool IsParking(int point) {
  const int type = GetPointType(point);
  return type == PointType::smallPark || type == PointType::largePark;
}

}  // namespace

// The give-way statuses of a player: one who taxies on anyway is reported once and cleared.
void ATCBrain::CheckPlayerGivingWay(VU_ID aircraft, ATCQueueEntry* entry) {
  AtcPilot* pilot = AtcPilotOf(FindTraffic(aircraft));
  if (pilot == nullptr) return;
  const int point = pilot->GetCurrentTaxiPoint();
  const bool warned = (pilot->GetATCFlagByte(0) & kViolationGiven) != 0;
  bool taxied = false;
  switch (entry->status) {
    case AtcStatus::tGiveWayToTaxiing: taxied = !IsParking(point) && !warned; break;
    case AtcStatus::tGiveWayToParked: {
      const AtcPilot* other = AtcPilotOf(FindTraffic(entry->giveWayAircraft));
      const int theirs = other != nullptr ? other->GetCurrentTaxiPoint() : 0;
      taxied = !warned && point <= theirs;
      break;
    }
    case AtcStatus::tGiveWayAtJunction: {
      const ObjectiveClassData* data = airbase_ != nullptr ? airbase_->GetObjectiveClassData() : nullptr;
      const int header = data != nullptr ? FindPointHeaderOfPoint(point, data->FirstPointHeader) : 0;
      taxied = header != entry->junctionMark;
      break;
    }
    default: return;
  }
  if (!taxied) return;
  pilot->SetATCFlagByte(0, static_cast<uint8_t>(pilot->GetATCFlagByte(0) | kViolationGiven));
  ReportViolation(aircraft);
  entry->giveWayAircraft = vuNullId;
  entry->junctionMark = 0;
  entry->status = AtcStatus::tTaxi;
  SendCmd(aircraft, entry);
  SendCall(aircraft, Call(284));
}

int ATCBrain::CheckPlayerDeparture(VU_ID aircraft, ATCQueueEntry* entry) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  VortanEntity* plane = FindTraffic(aircraft);
  AtcPilot* pilot = AtcPilotOf(plane);
  if (plane == nullptr || pilot == nullptr || entry == nullptr || airbase_ == nullptr) return 0;
  const bool inAir = !plane->OnGround();
  uint8_t byte0 = pilot->GetATCFlagByte(0);
  if (inAir && (entry->status == AtcStatus::tTakeRunway || entry->status == AtcStatus::tTakeoff)) byte0 |= kReleased;
  pilot->SetATCFlagByte(0, byte0);
  if ((byte0 & kReleased) != 0 && entry->status != AtcStatus::lLanded) {
    const double far = std::hypot(plane->XPos() - airbase_->XPos(), plane->YPos() - airbase_->YPos());
    if (far <= kReleaseDistance) return 0;
    LogPrint(LogCat::atc, LogLevel::trace, "Resume own Navigation call received\n");
    SendFlyOutCall(aircraft);
    entry->commandTime = Now();
    entry->status = AtcStatus::tFlyOut;
    SendCmd(aircraft, entry);
    return 1;
  }
  const float aboveField = FieldElevation(ViewOf(plane)) - static_cast<float>(plane->ZPos());
  if (inAir && entry->status == AtcStatus::lLanded && aboveField > kAboveField) {
    AbortApproach(aircraft);
    return 1;
  }
  const uint32_t flags = pilot->GetATCFlags();
  if (!inAir || (flags & kOnGroundAtBase) == 0) return 0;
  return LeftTheGround(aircraft, entry, pilot);
}

// The aircraft has just left the ground: taking off without clearance is called and reported.
int ATCBrain::LeftTheGround(VU_ID aircraft, const ATCQueueEntry* entry, AtcPilot* pilot) {
  uint32_t flags = pilot->GetATCFlags();
  if (entry->status == AtcStatus::lLanded) {
    flags &= ~kOnGroundAtBase;
  } else {
    pilot->SetATCFlagByte(0, static_cast<uint8_t>(pilot->GetATCFlagByte(0) | kReleased));
  }
  if ((flags & kDeparted) == 0 && (flags & kOnGroundAtBase) != 0) {
    flags |= kDeparted;
    ATCRadioCall call = Call(311);
    call.words[4] = kNoClearanceWord;
    SendCall(aircraft, call);
    ReportViolation(aircraft);
  }
  pilot->SetATCFlags(flags & ~kOnGroundAtBase);
  if (pilot->GetCurrentTaxiPoint() != 0) airbase_->SetScheduleEntryTime(pilot->GetCurrentTaxiPoint(), 0);
  return 1;
}

// A player's aircraft with an entry in a departing status (or landed and taxiing off).
bool ATCBrain::WatchPlayerOnGround(VU_ID aircraft, ATCQueueEntry* entry) {
  const int runway = RunwayIndexOf(entry->runwayEnd);
  switch (entry->status) {
    case AtcStatus::lTaxiOff:
      CheckPlayerDeparture(aircraft, entry);
      RemoveFromQueue(aircraft, runway);
      return true;
    case AtcStatus::tGiveWayToTaxiing:
    case AtcStatus::tGiveWayToParked:
    case AtcStatus::tGiveWayAtJunction:
      CheckPlayerGivingWay(aircraft, entry);
      CheckPlayerDeparture(aircraft, entry);
      return true;
    case AtcStatus::tEmerStop:
    case AtcStatus::tTaxi:
    case AtcStatus::tReqTakeRunway:
    case AtcStatus::tHoldShort:
    case AtcStatus::tTakeRunway:
    case AtcStatus::tTakeoff:
    case AtcStatus::tTaxiBack: CheckPlayerDeparture(aircraft, entry); return true;
    case AtcStatus::tFlyOut: {
      const auto* plane = dynamic_cast<const VortanEntity*>(FindTraffic(aircraft));
      if (plane != nullptr && plane->OnGround()) return true;
      if (AtcPilot* pilot = AtcPilotOf(FindTraffic(aircraft))) pilot->SetATCStatus(AtcStatus::noATC);
      RemoveFromQueue(aircraft, runway);
      return true;
    }
    default: return false;
  }
}
