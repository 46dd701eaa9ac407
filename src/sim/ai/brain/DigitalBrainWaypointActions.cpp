// The route's advance and what a new waypoint asks for: the own and the flight's chains, the wrap
// at the end, the area calls, the re-planning, the FAC check-out and check-in on close air
// support, the radio call, the player's steerpoint and the lead's formation order.
#include "app/log/NotBuiltYet.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/WaypointRules.h"
#include "sim/ai/data/FormationData.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/messages/controllers/WingmanMessages.h"

using namespace waypointrules;

namespace {

constexpr VU_TIME kFacRetryMs = 30000;
constexpr int kOnCallCasMission = 20;
constexpr int kWaypointNumberMessage = 12;
constexpr int kAreaEntryCall = 24, kAreaExitCall = 23, kCasCall = 5;

// The 0-based position of the waypoint in the chain from first; -1 when it is not there.
int PositionOf(const WayPointClass* first, const WayPointClass* waypoint) {
  int n = 0;
  for (const WayPointClass* w = first; w != nullptr; w = w->GetNextWP(), ++n) {
    if (w == waypoint) return n;
  }
  return -1;
}

// Counts n links from first, so 0 gives first itself; a chain that is too short, or a null first,
// gives null.
WayPointClass* At(WayPointClass* first, int n) {
  WayPointClass* w = first;
  for (int i = 0; i < n && w != nullptr; ++i) w = w->GetNextWP();
  return w;
}

}  // namespace

// The early return makes a repeated call harmless: a flight already at this waypoint is neither
// set nor messaged again. The number is sent only from the player's aircraft and only when the
// flight is not local, and it is read after the change, so it carries the new waypoint.
void DigitalBrain::TellFlightWaypoint(FlightClass* flight, WayPointClass* waypoint) {
  if (flight == nullptr || waypoint == nullptr || flight->GetCurrentUnitWP() == waypoint) return;
  flight->SetCurrentWaypoint(waypoint);
  if (IsPlayerVehicle(self) && !flight->IsLocal()) {
    flight->SendUnitMessage(flight->Id(), kWaypointNumberMessage, flight->GetCurrentWaypointNum(), 0, 0);
  }
}

int DigitalBrain::SelectNextWaypoint() {
  WayPointClass* passed = self->curWaypoint;
  FlightClass* flight = Flight();
  // The aircraft and the flight have separate chains, matched by position. The position must be
  // taken before curWaypoint moves: an aircraft passing its waypoint 2 puts the flight on number 3
  // of the flight's own chain. A waypoint not found in the chain leaves the flight where it is.
  const int n = PositionOf(self->firstWaypoint, passed);
  WayPointClass* flightNext = flight != nullptr && n >= 0 ? At(flight->GetFirstUnitWP(), n + 1) : nullptr;
  // The new waypoint starts en route: no arrival phase (outside take-off, whose phase this is),
  // no distance to compare with, no hold.
  if (curMode != TakeoffMode) takeoffPhase = 0;
  lastWaypointDist2 = kNoDistance;
  arrivalHoldTime = 0;
  WayPointClass* next = passed != nullptr ? passed->GetNextWP() : nullptr;
  self->curWaypoint = next;
  TellFlightWaypoint(flight, flightNext);
  // A null next means the end of the route or no current waypoint at all; both go to the wrap, and
  // neither makes area calls.
  if (next == nullptr) {
    WrapRoute(flight);
  } else if (passed != nullptr) {
    AreaCalls(passed, next);
  }
  if ((atcFlags & kNoReplan) == 0) {
    // PlanRoute runs with missionClass at 1 whatever the real class is. The real value must be put
    // back at once, since the arrival rules test it.
    const int kept = missionClass;
    missionClass = 1;
    PlanRoute();
    missionClass = kept;
  }
  return WaypointActions();
}

// Prefers the first landing waypoint in the chain, and in that case the flight is not told.
// Without one the route starts again at its first waypoint and the flight follows. An empty route
// leaves curWaypoint null.
void DigitalBrain::WrapRoute(FlightClass* flight) {
  groundTarget = nullptr;
  for (WayPointClass* w = self->firstWaypoint; w != nullptr; w = w->GetNextWP()) {
    if (ActionOf(w) == kLandAction) {
      self->curWaypoint = w;
      return;
    }
  }
  self->curWaypoint = self->firstWaypoint;
  if (flight != nullptr) TellFlightWaypoint(flight, flight->GetFirstUnitWP());
}

// Works on the change of kLoop between two neighbours: off to on is an entry, on to off is an
// exit, and two waypoints with the same setting call nothing. The action tested is the passed
// waypoint's in both directions.
void DigitalBrain::AreaCalls(const WayPointClass* passed, const WayPointClass* next) {
  const bool wasIn = (passed->GetWPFlags() & kLoop) != 0;
  const bool isIn = (next->GetWPFlags() & kLoop) != 0;
  const int action = ActionOf(passed);
  if (!wasIn && isIn) {
    // Set before the once-only test below, so later entries still record it. SimpleArrival reads
    // this mark and keeps wingmen out of the hold pattern once it is set.
    if ((next->GetWPFlags() & kBit3) != 0) atcFlags |= kAreaBit3Entered;
    if ((moreFlags & kAreaCallMade) != 0) return;
    moreFlags |= kAreaCallMade;
    if (action == kAreaCallAction) ChatterAbout(kAreaEntryCall);
    if (action == kFacAreaAction) SendFacMsg(self, 9, 0.0f);
  } else if (wasIn && !isIn) {
    const FlightClass* flight = Flight();
    if (action == kAreaCallAction && flight != nullptr && self->PilotSlot() == flight->GetPlayerSlot()) {
      ChatterAbout(kAreaExitCall);
    }
    if (action == kFacAreaAction) SendFacMsg(self, 10, 0.0f);
  }
}

void DigitalBrain::SendChatter(int call, const std::array<int, 6>& words, int count) {
  BrainRadioCall radio;
  radio.call = call;
  // The voice is the flight's pilot's of this aircraft's slot.
  const FlightClass* flight = Flight();
  radio.value = flight != nullptr ? flight->GetPilotVoiceId(self->PilotSlot()) : 0;
  radio.data = words;
  radio.dataCount = count;
  SendRadioCall(radio);
}

void DigitalBrain::ChatterAbout(int call) {
  std::array<int, 6> words{};
  // Four words are sent: two of -1, then the aircraft's number cut to 16 bits, then its slot.
  // CasRadioCall uses a shorter layout, with the number and slot in the first two words.
  words[0] = -1;
  words[1] = -1;
  words[2] = static_cast<int16_t>(self->SaveValue());
  words[3] = self->PilotSlot();
  SendChatter(call, words, 4);
}

int DigitalBrain::WaypointActions() {
  WayPointClass* w = self->curWaypoint;
  // Leaving the kBit0 waypoints while checked in sends message 2, the same one
  // CheckInWithNearestFac sends to a FAC it replaces.
  if (w != nullptr && (w->GetWPFlags() & kBit0) == 0 && (moreFlags & kCheckedInWithFac) != 0 && facAircraft != nullptr) {
    SendFacMsg(facAircraft, 2, 0.0f);
  }
  const int action = ActionOf(w);
  if (w != nullptr && IsCasAction(action)) CasWaypoint(w);
  if (w != nullptr && action == kDropoffAction) CasRadioCall();
  if (IsPlayerVehicle(self)) NotBuiltYet("FireControlComputer::SetStpt");
  // The order comes from an AI lead with at least one other member; a player lead gives none here.
  if (w != nullptr && !IsPlayerVehicle(self) && flightPosition == 0 && numMembers > 1) FormationOrder(w);
  return 0;
}

void DigitalBrain::CasWaypoint(const WayPointClass* w) {
  if ((w->GetWPFlags() & kNotCas) == 0) ++casWaypointCount;
  FlightClass* flight = Flight();
  const bool onCall = flight != nullptr && flight->GetUnitMission() == kOnCallCasMission;
  // The count is compared for equality, so going past it does not check in again: the third
  // counted waypoint triggers it, or the second on an on-call mission. A kNotCas waypoint leaves
  // the count as it stands.
  if (casWaypointCount != (onCall ? 2 : 3) || flightPosition != 0) return;
  if (unitFlag != 0 || !agStores || (atcFlags & kJoker) != 0) return;
  // An on-call mission skips these tests; other missions need a FAC in the package and no ground
  // target yet.
  if (!onCall && (groundTarget != nullptr || flight == nullptr || flight->FindPackageFAC(false) == nullptr)) return;
  CheckInWithNearestFac(kFacRetryMs);
}

void DigitalBrain::CasRadioCall() {
  const int game = LocalGameType();
  const FlightClass* flight = Flight();
  if (game != GameType::tacticalEngagement && game != GameType::campaign) return;
  if (flight == nullptr || self->PilotSlot() != flight->GetPlayerSlot()) return;
  std::array<int, 6> words{};
  words[0] = static_cast<int16_t>(self->SaveValue());
  words[1] = self->PilotSlot();
  SendChatter(kCasCall, words, 2);
}

void DigitalBrain::FormationOrder(const WayPointClass* w) {
  const int formation = w->GetWPFormation();
  // The last formation ordered is remembered, so a run of waypoints with the same formation sends
  // one command.
  if (formation == waypointFormation) return;
  waypointFormation = formation;
  formationType = gFormationData.FindFormation(formation);
  SendCommand(WingmanExtent::flight, static_cast<uint32_t>(formation), vuNullId);
}
