/*
 * Connects the slot and dogfight settings messages to the campaign's flights and to TheDogfight,
 * through tables of function pointers. The messages hand over plain VuEntity pointers; each
 * function working on an existing flight casts through AsFlight, except insertFlight, which takes
 * its entity as it is. RegisterFlightSlotHooks fills a local table, lets the sim add its answers
 * and installs the result in one call. AddFlightSlotGameHooks fills one entry of a separate table,
 * for aircraft whose player leaves.
 */
#include "campaign/modes/FlightSlotHooks.h"

#include "app/GameFlowMessages.h"
#include "campaign/modes/Dogfight.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/messages/game/SlotMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// The dirty-data priorities of a seat change (those of a lead's crew): the crew, then the
// aircraft's status.
constexpr int kCrewPriority = 121, kStatusPriority = 122;

// Null for a null entity and for one that is not a flight, so one test in the callers covers both.
FlightClass* AsFlight(VuEntity* entity) { return dynamic_cast<FlightClass*>(entity); }

// An entity that is not a flight yields the default bytes.
FlightSlotBytes SlotOf(VuEntity* entity, int slot) {
  const FlightClass* flight = AsFlight(entity);
  FlightSlotBytes bytes;
  if (flight == nullptr) return bytes;
  bytes.flag = flight->GetRosterSlot(slot);
  bytes.skill = flight->GetPilot(slot);
  bytes.status = flight->GetAircraftStatus(slot);
  bytes.player = flight->GetSlotPlayer(slot);
  return bytes;
}

// Writes the same four values that SlotOf reads, so a caller can read a slot, change one byte and
// write it back. The vehicle count is not among them and has its own hook.
void SetSlotOf(VuEntity* entity, int slot, const FlightSlotBytes& bytes) {
  FlightClass* flight = AsFlight(entity);
  if (flight == nullptr) return;
  flight->SetRosterSlot(slot, bytes.flag);
  flight->SetPilot(slot, bytes.skill);
  flight->SetAircraftStatus(slot, bytes.status);
  flight->SetSlotPlayer(slot, bytes.player);
}

// A dogfight flight of the type and team: no waypoints, status 4, its four slots cleared, and
// one of the team's default callsigns (by which the dogfight stacks a team's flights in height).
VuEntity* NewDogfightFlight(uint16_t type, int team) {
  FlightClass* flight = NewFlight(type, nullptr, nullptr);
  if (flight == nullptr) return nullptr;
  // The owner comes first, because the default callsign is chosen from those of the flight's team.
  flight->SetOwner(static_cast<uint8_t>(team));
  AssignDefaultCallsign(flight);
  flight->DisposeWayPoints();
  for (int slot = 0; slot < FlightClass::kAircraft; ++slot) {
    SetSlotOf(flight, slot, FlightSlotBytes{0, FlightSlotBytes::kNone, FlightSlotBytes::kEmpty, FlightSlotBytes::kNone});
    flight->SetSlotVehicles(slot, 0);
  }
  // The new flight is not in the database yet; the insertFlight hook puts it there.
  return flight;
}

// Builds the request a player would make to empty the slot and hands it directly to
// EmptyFlightSlot, so leaving an aircraft follows the same path as asking to leave.
void ReleaseLeavingSlot(VuEntity* flight, int aircraftSlot) {
  if (AsFlight(flight) == nullptr) return;
  UI_RequestAircraftSlotMsg request(vuNullId, vuLocalSession);
  request.requestType = SlotRequest::emptySlot;
  request.aircraftSlot = static_cast<uint8_t>(aircraftSlot);
  EmptyFlightSlot(request, flight);
}

// The flight gives its callsign back and takes one of its new team's; with none free it keeps the
// one it had, still counted as used so that no other flight takes it.
void ChangeFlightTeam(VuEntity* entity, int team) {
  FlightClass* flight = AsFlight(entity);
  if (flight == nullptr) return;
  // Read before the release and the new assignment, since the last step compares the flight's
  // callsign with the old one.
  const uint8_t id = flight->GetCallsignId(), number = flight->GetCallsignNumber();
  ReleaseCallsign(id, number);
  flight->SetOwner(static_cast<uint8_t>(team));
  AssignDefaultCallsign(flight);
  if (flight->GetCallsignId() == id && flight->GetCallsignNumber() == number) MarkCallsignUsed(id, number);
}

}  // namespace

void RegisterFlightSlotHooks(void (*addSimAnswers)(SlotMessageHooks& hooks)) {
  SlotMessageHooks hooks;
  hooks.isFlight = [](VuEntity* entity) { return AsFlight(entity) != nullptr; };
  hooks.slot = &SlotOf;
  hooks.setSlot = &SetSlotOf;
  hooks.setSlotVehicles = [](VuEntity* entity, int slot, int count) {
    if (FlightClass* flight = AsFlight(entity)) flight->SetSlotVehicles(slot, count);
  };
  hooks.aircraft = [](VuEntity* entity) {
    const FlightClass* flight = AsFlight(entity);
    return flight != nullptr ? flight->CountVehicles() : 0;
  };
  hooks.newPilotSlot = [](VuEntity* entity) -> uint8_t {
    FlightClass* flight = AsFlight(entity);
    return flight != nullptr ? flight->NewPlayerPilotSlot() : FlightSlotBytes::kNone;
  };
  hooks.markChanged = [](VuEntity* entity) {
    if (FlightClass* flight = AsFlight(entity)) {
      flight->MakeFlightDirty(FlightChange::crew, kCrewPriority);
      flight->MakeFlightDirty(FlightChange::aircraftStatus, kStatusPriority);
    }
  };
  hooks.deleteFlight = [](VuEntity* entity) {
    if (FlightClass* flight = AsFlight(entity)) flight->Remove();
  };
  hooks.resetCallsign = [](VuEntity* entity) {
    if (FlightClass* flight = AsFlight(entity)) flight->SetCallsign(0, 0);
  };
  hooks.changeTeam = &ChangeFlightTeam;
  hooks.changeType = [](VuEntity* entity, uint16_t type) {
    FlightClass* flight = AsFlight(entity);
    if (flight == nullptr) return;
    flight->TakeUnitType(type);
  };
  hooks.newDogfightFlight = &NewDogfightFlight;
  hooks.insertFlight = [](VuEntity* flight) {
    // Looks the id up first, so a flight already in the database is not inserted again. The flight
    // must not be null.
    if (vuDatabase != nullptr && vuDatabase->Find(flight->Id()) == nullptr) vuDatabase->Insert(flight);
  };
  hooks.sendDogfightSettings = [](VuSessionEntity* to) { TheDogfight.SendSettings(to); };
  hooks.takeDogfightSettings = [](const uint8_t* settings, size_t size) { TheDogfight.ReceiveSettings(settings, size); };
  hooks.refreshMenus = &PostGameScreenRefresh;
  // Runs after the campaign's own entries are set and before the table is installed, so an entry
  // it sets again replaces the one above.
  if (addSimAnswers != nullptr) addSimAnswers(hooks);
  SetSlotMessageHooks(hooks);
}

void AddFlightSlotGameHooks(VortanGameHooks& hooks) { hooks.releaseAircraftSlot = &ReleaseLeavingSlot; }
