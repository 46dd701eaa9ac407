// What the airbase's tower tells the pilot of a departure: each command sets the status the tower
// gives, with the runway slot it carries and the point the pilot steers to; the release clears
// the pilot's tower state.
#include "campaign/objectives/ObjectivePoints.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

constexpr int kReleaseCommand = 24;
// The tower's answers that set no status: nobody else asks for the runway, hold short for a
// lander, the lander no longer awaited.
constexpr int kNoRunwayRequestCommand = 26, kWaitForLandingCommand = 27, kNoWaitForLandingCommand = 28;
constexpr uint32_t kDepartedFlag = 1u << 2;  // the bit a departure may roll by

// The status of a departure's command; -1 for the others (the landing's, the one-off answers).
int AtcStatusForCommand(int command) {
  switch (command) {
    case 16: return AtcStatus::tEmerStop;
    case 17: return AtcStatus::tTaxiBack;
    case 18: return AtcStatus::tTaxi;
    case 19: return AtcStatus::tReqTakeRunway;
    case 20: return AtcStatus::tHoldShort;
    case 21: return AtcStatus::tTakeRunway;
    case 22: return AtcStatus::tTakeoff;
    case 29: return AtcStatus::tGiveWayToTaxiing;
    case 30: return AtcStatus::tGiveWayToParked;
    case 31: return AtcStatus::tGiveWayAtJunction;
    default: return -1;
  }
}

}  // namespace

void DigitalBrain::ReceiveAtcCommand(int command, uint32_t runwayTime, int runwayEnd) {
  if (command == kReleaseCommand) {
    atcFlags = (atcFlags & ~kOnGround) | kDepartedFlag;
    if (!(IsPlayerVehicle(self) && self->autopilotType == AircraftClass::kCombatAP)) ResetATC();
    return;
  }
  switch (command) {
    case kNoRunwayRequestCommand: moreFlags |= kTakeRunwayAnswer; return;
    case kWaitForLandingCommand: moreFlags |= kHoldShortOrder; return;
    case kNoWaitForLandingCommand:
      moreFlags &= ~kHoldShortOrder;
      holdShortOrdered = false;
      return;
    default: break;
  }
  const int status = AtcStatusForCommand(command);
  if (status < 0) return;
  SetRunway(runwayEnd, runwayTime);
  switch (status) {
    case AtcStatus::tTaxi: {
      atcStatus = status;
      float x = 0.0f, y = 0.0f;
      NextTaxiPosition(&x, &y);
      trackX = x, trackY = y;
      return;
    }
    case AtcStatus::tHoldShort:
      atcStatus = status;
      atcFlags &= ~(kClearedOntoRunway | kHoldingShort);
      return;
    case AtcStatus::tTakeoff:
      // Cleared to roll: the pilot lines up (31) and rolls once aligned and ready.
      atcFlags |= kMayRoll;
      [[fallthrough]];
    case AtcStatus::tTakeRunway: {
      // One already rolling or climbing out is past the line-up: a repeated command leaves it so.
      if (atcStatus == AtcStatus::tTakeoff || atcStatus == AtcStatus::tFlyOut) return;
      atcStatus = AtcStatus::tTakeRunway;
      atcFlags |= kClearedOntoRunway;
      const int type = GetPointType(curTaxiPoint);
      if (type == PointType::runway || type == PointType::takeoff) {
        float x = 0.0f, y = 0.0f;
        NextTaxiPosition(&x, &y);
        trackX = x, trackY = y;
      }
      return;
    }
    default:
      atcStatus = status;
      return;
  }
}
