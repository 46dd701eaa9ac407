// The brain's place in its flight: the flight position with its radio calls, the members and the
// lead.
#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/SimDriver.h"

namespace {

constexpr const char* kPositionNames[4] = {"Lead", "Lead wing", "Element lead", "Element wing"};

VU_TIME Now() { return gSimElapsedMs.load(); }

// The player's brain when the player's aircraft exists and is this machine's ownship.
DigitalBrain* PlayersBrain() {
  auto* player = dynamic_cast<SimVehicleClass*>(SimDriver.PlayerEntity());
  return player != nullptr ? dynamic_cast<DigitalBrain*>(player->theBrain.get()) : nullptr;
}

}  // namespace

// Brings members, position and lead up to date, in that order. ReplaceMembers runs on each call
// because a changed roster must force a new position at once, without waiting for nextWingCheck.
// The log line above it still shows the position from before the update.
void DigitalBrain::UpdateFlightPosition() {
  if (flightPosition >= 0 && flightPosition < 4 && TheLogFile.Passes(LogCat::digi, LogLevel::debug)) {
    char label[128];
    FormatEntityName(self, label, sizeof label);
    LogPrint(LogCat::digi, LogLevel::debug, "%s %s", label, kPositionNames[flightPosition]);
  }
  FlightClass* flight = Flight();
  const bool changed = flight != nullptr && ReplaceMembers(flight);
  const VU_TIME now = Now();
  const int before = flightPosition;
  // The signed difference keeps the comparison right when the millisecond clock wraps.
  if (flight != nullptr && (static_cast<int32_t>(now - nextWingCheck) >= 0 || changed)) {
    flightPosition = flight->GetComponentSlot(self);
    nextWingCheck = now + static_cast<VU_TIME>(g_nNextWingCheck);
    // A negative lastFlightPosition means no position has been recorded yet, so the first
    // assignment makes no radio call.
    if (flightPosition != lastFlightPosition && lastFlightPosition >= 0) {
      PositionChangeCalls(flight, lastFlightPosition, flightPosition);
    }
    lastFlightPosition = flightPosition;
  }
  if (flight != nullptr) {
    auto* lead = dynamic_cast<AircraftClass*>(flight->GetComponentLead());
    // With no lead in the flight, the aircraft is passed as its own lead. That condition stays
    // true frame after frame, and the equality test in SetLead keeps it from repeating the work.
    if (lead != flightLead || lead == nullptr || lead->IsDead()) SetLead(lead != nullptr && !lead->IsDead() ? lead : self);
  }
  isLeadFlag = flightPosition == 0;
  // In a flight of two this flag is set for either aircraft, the lead included. bvrElementLead in
  // JoinFlight leaves the lead out.
  isElementLeadFlag = numMembers == 2 || flightPosition == 2;
  if (flightPosition != before) formationWork = 0;
}

// Also refreshes numMembers. Slot 0 is skipped because the lead is held in flightLead, so the
// aircraft of slot n sits at index n - 1. A replaced pointer is released before the new one is
// taken, which keeps one hold for each stored member.
bool DigitalBrain::ReplaceMembers(FlightClass* flight) {
  numMembers = flight->CountComponents();
  bool changed = false;
  for (int slot = 1; slot < kFlightSlots; ++slot) {
    auto* member = dynamic_cast<AircraftClass*>(flight->GetComponentBySlot(slot));
    AircraftClass*& held = flightMembers[static_cast<size_t>(slot - 1)];
    if (member == held) continue;
    Release(held);
    held = member;
    Take(member);
    changed = true;
  }
  return changed;
}

// The first case is an aircraft giving up a lead: from position 0, or from 2 to 3. The second is
// one gaining it: to position 0, or from 3 to 2. Other moves, such as 2 to 1, are silent.
void DigitalBrain::PositionChangeCalls(FlightClass* flight, int previous, int position) {
  DigitalBrain* player = PlayersBrain();
  // The budget is kept in the player's brain and is spent by whichever brain makes the call. Once
  // it reaches zero, the other form of each call is used.
  const bool playerCalls = player != nullptr && player->leadCallBudget > 0;
  const int callsign = flight->GetCallsignId();
  const int callsignNumber = flight->GetCallsignNumber();
  if (previous == 0 || (previous == 2 && position == 3)) {
    const int newLead = previous == 0 ? 0 : 2;
    if (playerCalls) {
      SendRadioCall(BrainRadioCall{68, 0, 11, {newLead}, 1});
      --player->leadCallBudget;
    } else {
      // Aircraft are numbered four to a flight: for callsign number 2 and newLead 2 this gives 2 +
      // 8 - 3 = 7, the third aircraft of the second flight.
      SendRadioCall(BrainRadioCall{67, 0, 9, {callsign, newLead + 4 * callsignNumber - 3}, 2});
    }
  } else if (position == 0 || (previous == 3 && position == 2)) {
    if (playerCalls) {
      SendRadioCall(BrainRadioCall{179, 3000, 1, {}, 0});
      --player->leadCallBudget;
    } else {
      SendRadioCall(BrainRadioCall{68, 3000, 11, {position}, 1});
    }
  }
}

void DigitalBrain::SetLead(AircraftClass* lead) {
  if (lead == flightLead) return;
  Release(flightLead);
  flightLead = lead;
  Take(lead);
  JoinFlight(lead == self);
}

// Without a flight the aircraft counts as its own lead at position 0.
void DigitalBrain::JoinFlight(bool) {
  FlightClass* flight = Flight();
  if (flight == nullptr) {
    flightPosition = 0;
    bvrLead = true;
    bvrElementLead = false;
    return;
  }
  auto* lead = dynamic_cast<AircraftClass*>(flight->GetComponentLead());
  if (lead != nullptr && lead != flightLead) {
    Release(flightLead);
    flightLead = lead;
    Take(lead);
  }
  const int before = flightPosition;
  // lastFlightPosition is left alone, so a change found here is still announced by
  // UpdateFlightPosition at its next check, which the next line puts off by a full interval.
  flightPosition = flight->GetComponentSlot(self);
  nextWingCheck = Now() + static_cast<VU_TIME>(g_nNextWingCheck);
  bvrLead = flightPosition == 0;
  bvrElementLead = flightPosition != 0 && (flight->CountComponents() == 2 || flightPosition == 2);
  // A tactic time from the old position does not carry over to the new one.
  if (flightPosition != before) bvrTacticTime = 0;
}

void DigitalBrain::CheckLead() {
  FlightClass* flight = Flight();
  JoinFlight(flight == nullptr || flight->GetComponentLead() == self);
}
