// What the airbase's tower tells the pilot: each command sets the status the tower gives, with the
// runway slot it carries and the point the pilot steers to; the release clears the pilot's tower
// state. A remote copy of an aircraft follows the statuses its own machine reports to the tower.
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
constexpr int kLandingCommands = 16;

// The status of each landing command 0..15.
constexpr int kLandingStatus[kLandingCommands] = {
    AtcStatus::lToStackPt,   AtcStatus::lAtStackPt,      AtcStatus::lTakingPosition,   AtcStatus::lHolding,
    AtcStatus::lHolding,     AtcStatus::lAborted,        AtcStatus::lFirstLeg,         AtcStatus::lToBase,
    AtcStatus::lToFinal,     AtcStatus::lOnFinal,        AtcStatus::lClearToLand,      AtcStatus::lLanded,
    AtcStatus::lTaxiOff,     AtcStatus::lEmergencyToBase, AtcStatus::lEmergencyToFinal, AtcStatus::lEmergencyOnFinal};

// The statuses from which the tower may turn an approach onto its first leg or base.
bool InPattern(int status) {
  return (status >= AtcStatus::lReqClearance && status <= AtcStatus::lHolding) ||
         (status >= AtcStatus::lToBase && status <= AtcStatus::lOnFinal);
}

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

void DigitalBrain::SteerForLandingStatus(int status) {
  float x = static_cast<float>(self->XPos()), y = static_cast<float>(self->YPos());
  float z = TowerAltitude(status);
  switch (status) {
    case AtcStatus::lToStackPt:
    case AtcStatus::lAtStackPt: TowerStackOrbitPt(rwIndex, &x, &y); break;
    case AtcStatus::lAborted: TowerAbortPt(&x, &y, &z); break;
    case AtcStatus::lEmerHold:
    case AtcStatus::lHolding: z = static_cast<float>(self->ZPos()); break;
    case AtcStatus::lFirstLeg:
    case AtcStatus::lToBase:
    case AtcStatus::lEmergencyToBase:
      TowerFinalPt(rwIndex, &x, &y);
      if (status != AtcStatus::lFirstLeg || runwayAlignment < 0.0f) TowerBasePt(rwIndex, x, y, &x, &y);
      break;
    case AtcStatus::lOnFinal:
    case AtcStatus::lEmergencyOnFinal:
    case AtcStatus::lLanded:
      curTaxiPoint = GetPointHeaderFirstPoint(rwIndex);
      PointPosition(curTaxiPoint, &x, &y);
      break;
    default: TowerFinalPt(rwIndex, &x, &y); break;
  }
  SetTrackPoint(x, y, z);
  CalcTurnDistance();
}

// Commands 0..15: the landing's statuses and their points.
void DigitalBrain::LandingCommand(int command) {
  const int status = kLandingStatus[command];
  switch (status) {
    case AtcStatus::lClearToLand: atcFlags |= kClearedToLand; return;
    case AtcStatus::lLanded:
      atcFlags = (atcFlags & ~kInAir) | kOnGround;
      if (atcStatus < AtcStatus::lCrashed) atcStatus = status;
      return;
    case AtcStatus::lTaxiOff:
    case AtcStatus::lEmergencyToFinal:
    case AtcStatus::lEmergencyOnFinal: atcStatus = status; return;
    case AtcStatus::lFirstLeg: {
      // The tower names the first leg; from where the aircraft is, the pilot may be past it.
      float x = 0.0f, y = 0.0f;
      TowerFinalPt(rwIndex, &x, &y);
      if (runwayAlignment < 0.0f) TowerBasePt(rwIndex, x, y, &x, &y);
      atcStatus = TowerSelectApproachLeg(x, y, rwTime);
      if (atcStatus != AtcStatus::lFirstLeg) SendATCMsg(atcStatus);
      SteerForLandingStatus(atcStatus);
      return;
    }
    default:
      atcStatus = status;
      SteerForLandingStatus(status);
      return;
  }
}

void DigitalBrain::ReceiveAtcCommand(int command, uint32_t runwayTime, int runwayEnd) {
  if (command >= 0 && command < kLandingCommands) {
    SetRunway(runwayEnd, runwayTime);
    LandingCommand(command);
    return;
  }
  if (command == static_cast<int>(ATCCmd::kGoElsewhere)) {
    GoToAlternateAirbase();
    return;
  }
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
      TrackNextTaxiPosition();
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
        TrackNextTaxiPosition();
      }
      return;
    }
    default:
      atcStatus = status;
      return;
  }
}

void DigitalBrain::ReceiveAtcStatusChange(int status) {
  switch (status) {
    case AtcStatus::lAtStackPt:
      // Turned to final already, the copy stays on it.
      if (atcStatus == AtcStatus::lToFinal) return;
      [[fallthrough]];
    case AtcStatus::lToStackPt:
    case AtcStatus::lIngressing:
    case AtcStatus::lTakingPosition:
    case AtcStatus::lEmerHold:
    case AtcStatus::lHolding:
    case AtcStatus::lOnFinal:
    case AtcStatus::lLanded:
    case AtcStatus::lEmergencyToBase:
    case AtcStatus::lEmergencyToFinal: break;
    case AtcStatus::lAborted:
      if (atcStatus == AtcStatus::lAborted) return;
      break;
    case AtcStatus::lFirstLeg:
    case AtcStatus::lToBase:
      if (!InPattern(atcStatus)) return;
      break;
    case AtcStatus::lToFinal:
      if (atcStatus >= AtcStatus::lToFinal && atcStatus != AtcStatus::lOnFinal) return;
      break;
    case AtcStatus::lCrashed:
    case AtcStatus::tEmerStop:
    case AtcStatus::tTaxiBack: atcStatus = status; return;
    case AtcStatus::lEmergencyOnFinal:
    case AtcStatus::tTaxi:
    case AtcStatus::tHoldShort: {
      if (status == AtcStatus::tHoldShort) atcFlags &= ~(kClearedOntoRunway | kHoldingShort);
      atcStatus = status;
      TrackNextTaxiPosition();
      return;
    }
    case AtcStatus::tTakeRunway:
    case AtcStatus::tTakeoff: {
      atcStatus = AtcStatus::tTakeRunway;
      float x = 0.0f, y = 0.0f;
      if (GetPointType(curTaxiPoint) == PointType::runway) {
        TowerRunwayPt(flightPosition, &x, &y);
      } else {
        TowerTakeoffPt(flightPosition, &x, &y);
      }
      trackX = x, trackY = y;
      return;
    }
    case AtcStatus::tFlyOut: ResetATC(); return;
    default: return;
  }
  atcStatus = status;
  SteerForLandingStatus(status);
}
