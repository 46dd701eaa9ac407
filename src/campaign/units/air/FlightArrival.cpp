// What a flight does when it reaches its current waypoint.
#include <algorithm>

#include "campaign/core/CampaignCore.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/UnitCombat.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/game/CampaignMessages.h"

namespace {

// Waypoint actions.
constexpr int kTakeoff = 1, kAssemble = 2, kPriorityOff = 3, kRefuel = 4, kRefuelOther = 5, kPickup = 6,
              kLand = 7, kFacCall = 9, kDropOff = 25;
// Waypoint flags.
constexpr uint32_t kTargetPoint = 0x1, kPriorityPoint = 0x10, kStationPoint = 0x20, kHoldPoint = 0x40,
                   kNoLandingPoint = 0x80, kReportPoint = 0x100, kStopPoint = 0x200, kLoopPoint = 0x1000;
// Missions.
constexpr int kAircav = 32, kAirlift = 33;
// Calls.
constexpr int kJoinedCall = 129, kAssembledCall = 135, kPushCall = 133, kFacCheckInCall = 74, kFacCall69 = 69,
              kAwacsOnStationCall = 23, kAwacsStationCall = 24, kTargetCall = 75;
constexpr int16_t kNoData = 32767;
// The sortie record the squadron is told of at take-off.
constexpr int kSortieValues[] = {0, 4, 1};
// Both delays count from the same moment, since all three assembly calls are sent in one arrival,
// so the check-in is heard 2000 ms after the push call.
constexpr uint32_t kPushCallDelay = 2000, kFacCheckInDelay = 4000;  // ms after the assembly call
// What an airlift leaves with its team.
constexpr int kAirliftSupply = 20, kAirliftFuelAndReplacements = 2;
constexpr uint8_t kFlownByPlayer = 0x04;

// A call from the flight to the audience, in the flight's voice and with its callsign, heard
// `delay` ms after it is sent.
void FlightCall(FlightClass* flight, int number, uint8_t audience, int16_t data = -1, uint32_t delay = 0) {
  RadioChatterMsg* call = NewRadioCall(vuNullId, flight->Id(), flight->GetPlayerVoiceId(), number, LocalGameTarget());
  // Without a message the call is simply dropped; the arrival steps that follow still run.
  if (call == nullptr) return;
  call->audience = audience;
  call->words[0] = -1;
  call->words[1] = -1;
  call->words[2] = static_cast<int16_t>(flight->GetCallsignId());
  call->words[3] = static_cast<int16_t>(GetCallNumberWord(flight->GetCallsignNumber(), -1));
  call->words[4] = data;
  call->timeToLive = delay;
  SendRadioChatter(call);
}

// A flight with no package counts as having no player. The scan covers each element, so the flight
// itself counts if it is one of them.
bool PackageHasPlayer(const FlightClass* flight) {
  const UnitClass* package = flight->GetUnitParent();
  if (package == nullptr) return false;
  for (int i = 0; i < package->GetElementCount(); ++i) {
    const UnitClass* element = package->GetElement(i);
    if (element != nullptr && element->IsEntityFlagSet(kFlownByPlayer)) return true;
  }
  return false;
}

// Each sum is formed as an int and clamped before it is narrowed to 16 bits, so a nearly full
// stock stays full instead of wrapping: 65530 + 20 gives 65535, not 14. A team without an object
// gets nothing.
void AddToTeamStocks(int team, int supply, int fuel, int replacements) {
  TeamClass* object = GetTeamObject(team);
  if (object == nullptr) return;
  TeamData& data = object->Data();
  auto add = [](uint16_t& stock, int n) { stock = static_cast<uint16_t>(std::clamp(stock + n, 0, 65535)); };
  add(data.supplyReserve, supply);
  add(data.fuelReserve, fuel);
  add(data.replacementReserve, replacements);
}

// Times are laid from the flight's present position to its current waypoint onward, so the current
// waypoint must be set before this is called. With no current waypoint there is nothing to retime.
void RetimeRoute(FlightClass* flight) {
  GridIndex x = 0, y = 0;
  flight->GetLocation(&x, &y);
  if (WayPointClass* current = flight->GetCurrentUnitWP(); current != nullptr) {
    SetWPTimesFrom(current, x, y, static_cast<float>(flight->GetCruiseSpeed()), WPTiming::keepDepartures);
  }
}

// The action's own step; -1 when the flight landed for good.
int ByAction(FlightClass* flight, WayPointClass* w, int action) {
  switch (action) {
    case kTakeoff:
      if (const CampBaseClass* squadron = flight->GetUnitSquadron(); squadron != nullptr) {
        static_cast<const UnitClass*>(squadron)->SendUnitMessage(flight->Id(), UnitMsgCode::sorties, kSortieValues[0],
                                                                 kSortieValues[1], kSortieValues[2]);
      }
      break;
    case kAssemble:
      // Only the flight at position 0 speaks for the assembled package; the others just report
      // that they have joined.
      if (flight->GetPackagePosition() != 0) {
        FlightCall(flight, kJoinedCall, 2);
      } else {
        FlightCall(flight, kAssembledCall, 2);
        FlightCall(flight, kPushCall, 2, -1, kPushCallDelay);
        // The check-in is left out only when both hold: this is a fac flight and a player flies in
        // its package.
        if (!(flight->GetUnitMission() == FlightMission::fac && PackageHasPlayer(flight))) {
          FlightCall(flight, kFacCheckInCall, 1, kNoData, kFacCheckInDelay);
        }
      }
      break;
    case kPriorityOff: flight->SetUnitPriority(0); break;
    case kRefuel:
    case kRefuelOther:
      flight->SetFuelUsed(0);
      // A refuelling point that ends the route has nothing after it to fly to, so the flight goes
      // to its landing waypoint.
      if (w->GetNextWP() == nullptr) flight->SkipToLandingWaypoint();
      break;
    case kPickup:
      if (flight->GetUnitMission() == kAircav && !flight->IsCargoPaired()) flight->LoadCargo();
      break;
    case kLand: {
      WayPointClass* next = w->GetNextWP();
      // The landing is final at the end of the route, or when the next point is not a take-off and
      // this one lacks kNoLandingPoint. A following take-off therefore makes it a stopover even
      // without the flag. Beyond this test next is never null.
      if (next == nullptr || ((w->GetWPFlags() & kNoLandingPoint) == 0 && next->GetWPAction() != kTakeoff)) {
        flight->ReturnToSquadron();
        return -1;
      }
      if (flight->GetUnitMission() == kAirlift) {
        flight->SetFuelUsed(0);
        AddToTeamStocks(flight->GetTeam(), kAirliftSupply, kAirliftFuelAndReplacements, kAirliftFuelAndReplacements);
      }
      // This moves the flight's current waypoint, but the caller keeps working with the landing
      // point's own flags.
      if (next->GetWPAction() == kTakeoff) flight->SetCurrentWaypoint(next);
      break;
    }
    case kFacCall:
      if (flight->FindPackageFAC(false) != nullptr) {
        if (VortanEntity* lead = flight->GetComponentLead(); lead != nullptr) {
          SendFlightRadioCall(lead, LocalGameTarget(), kFacCall69);
        }
      }
      break;
    case kDropOff:
      if (flight->IsCargoPaired()) flight->UnloadCargo();
      break;
    default: break;
  }
  return 1;
}

}  // namespace

// Returns 0 when there is no flight or current waypoint, -1 when the flight has landed for good,
// and 1 otherwise.
int FlightWaypointArrival(FlightClass* flight) {
  WayPointClass* w = flight != nullptr ? flight->GetCurrentUnitWP() : nullptr;
  if (w == nullptr) return 0;
  // The route action stands in only when the waypoint has no action of its own.
  const int action = w->GetWPAction() != 0 ? w->GetWPAction() : w->GetWPRouteAction();
  // A flight handed back to its squadron must get no further waypoint changes or calls, so the
  // flag steps are skipped.
  if (ByAction(flight, w, action) < 0) return -1;
  // Covers a waypoint whose own action differs but whose route action is refuelling.
  if (w->GetWPRouteAction() == kRefuel) flight->SetFuelUsed(0);
  const uint32_t flags = w->GetWPFlags();
  if ((flags & (kHoldPoint | kLoopPoint)) != 0) {
    const CampaignTime now = CurrentCampaign().CurrentTime.load();
    // A hold sends the flight back until its departure time comes: with departure at 5000 it turns
    // back at 4999 and goes on at 5000. A loop point turns it back whatever the time.
    if (w->GetWPDepartureTime() > now || (flags & kLoopPoint) != 0) {
      // A hold at the first waypoint holds there.
      WayPointClass* previous = w->GetPrevWP();
      flight->SetCurrentWaypoint(previous != nullptr ? previous : w);
    } else {
      flight->SetCurrentWaypoint(w->GetNextWP());
      if (flight->GetUnitMission() == FlightMission::awacs) FlightCall(flight, kAwacsOnStationCall, 1);
    }
    // Has to follow the waypoint change above, because retiming starts from the new current
    // waypoint.
    RetimeRoute(flight);
  }
  if ((flags & kStationPoint) != 0) {
    // The priority is read before it is cleared below, so a repeated arrival stays silent unless
    // the priority has been raised again in between.
    if (flight->GetUnitMission() == FlightMission::awacs && flight->GetUnitPriority() > 0) {
      FlightCall(flight, kAwacsStationCall, 1);
    } else if (flight->GetUnitMission() == FlightMission::tanker && !flight->IsTacan()) {
      flight->SetTacan(true);
    }
    flight->SetUnitPriority(0);
  }
  // Flags 0x11 (target and priority) give the call, while 0x21 (target and station) do not.
  if ((flags & kTargetPoint) != 0 && (flags & (kReportPoint | kNoLandingPoint | kStationPoint | kHoldPoint)) == 0) {
    FlightCall(flight, kTargetCall, 2);
  }
  // A stop point returns before the last two steps, so it keeps its priority unless the station
  // step has already cleared it.
  if ((flags & kStopPoint) != 0) return 1;
  flight->SetFlag400000(false);
  if ((flags & (kTargetPoint | kPriorityPoint)) != 0) flight->SetUnitPriority(0);
  return 1;
}
