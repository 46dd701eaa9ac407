// What passes between a squadron and its flights: pilots handed out and taken back, and the
// squadron's grounded flights sent home.
#include <array>
#include <vector>

#include "app/NamedCriticalSection.h"
#include "campaign/core/CampaignScreens.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

// The dirty-priority entries of a flight's crew and aircraft statuses when a lead's or a
// wingman's pilot is given (a released pilot marks as a lead's).
constexpr int kLeadCrewPriority = 121, kLeadStatusPriority = 122;
constexpr int kWingmanCrewPriority = 123, kWingmanStatusPriority = 124;

using Slots = std::array<uint8_t, SquadronClass::kFlightSlots>;

Slots FlightPilots(const FlightClass& flight) {
  Slots pilots{};
  for (int slot = 0; slot < SquadronClass::kFlightSlots; ++slot) pilots[static_cast<size_t>(slot)] = flight.GetPilot(slot);
  return pilots;
}

void SetFlightPilots(FlightClass& flight, const Slots& pilots) {
  for (int slot = 0; slot < SquadronClass::kFlightSlots; ++slot) flight.SetPilot(slot, pilots[static_cast<size_t>(slot)]);
}

void MarkCrew(FlightClass& flight, int times, int crewPriority, int statusPriority) {
  for (int i = 0; i < times; ++i) {
    flight.MakeFlightDirty(FlightChange::crew, crewPriority);
    flight.MakeFlightDirty(FlightChange::aircraftStatus, statusPriority);
  }
}

}  // namespace

int SquadronClass::AssignPilots(FlightClass* flight) {
  if (flight == nullptr) return 0;
  Slots pilots = FlightPilots(*flight);
  Slots status{};
  for (int slot = 0; slot < kFlightSlots; ++slot) status[static_cast<size_t>(slot)] = flight->GetAircraftStatus(slot);
  const PilotAssignment given = AssignPilotSlots(pilots.data(), status.data());
  SetFlightPilots(*flight, pilots);
  MarkCrew(*flight, given.leadsGiven, kLeadCrewPriority, kLeadStatusPriority);
  MarkCrew(*flight, given.wingmenGiven, kWingmanCrewPriority, kWingmanStatusPriority);
  if (!given.complete) return 0;
  flight->SetFlag200000Alt(true);
  PlayerFlightPilotsAssigned(flight);
  return 1;
}

void SquadronClass::ReleaseFlightPilots(FlightClass* flight) {
  if (flight == nullptr) return;
  Slots pilots = FlightPilots(*flight);
  const int released = ReleasePilotSlots(pilots.data());
  SetFlightPilots(*flight, pilots);
  MarkCrew(*flight, released, kLeadCrewPriority, kLeadStatusPriority);
}

// Flights still on the ground (without unit flag 0x400) go back to the squadron.
void SquadronClass::RemoveAllElements() {
  if (AllAirList == nullptr) return;
  std::vector<FlightClass*> home;
  {
    const NamedLockGuard hold(campCritical);
    VuListIterator walk(AllAirList);
    for (UnitClass* unit = GetFirstUnit(&walk); unit != nullptr; unit = GetNextUnit(&walk)) {
      auto* flight = unit->IsFlight() ? dynamic_cast<FlightClass*>(unit) : nullptr;
      if (flight != nullptr && flight->GetSquadronId() == Id() && (flight->GetUnitFlags() & UnitFlag::moving) == 0) {
        home.push_back(flight);
      }
    }
  }
  for (FlightClass* flight : home) flight->ReturnToSquadron();
}

