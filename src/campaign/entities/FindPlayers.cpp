// The sessions of the local game that fly a flight's aircraft.
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuIterator.h"

namespace {

// A caller that passes -1 as the pilot slot gets the same meaning: any pilot of that aircraft.
constexpr int kAnyPilotSlot = -1;

// Returns the first match in the iterator's order, or null when no session flies that aircraft
// slot of the flight.
VuSessionEntity* FindSession(VU_ID flightId, int aircraftSlot, int pilotSlot) {
  VuSessionsIterator sessions;
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    auto* session = dynamic_cast<VortanSessionEntity*>(entity);
    // The cast gives null for a session of another class, so that test must come before the calls
    // on it.
    if (session == nullptr || session->PlayerFlightId() != flightId || session->AircraftSlot() != aircraftSlot) continue;
    if (pilotSlot == kAnyPilotSlot || session->PilotSlot() == pilotSlot) return session;
  }
  return nullptr;
}

}  // namespace

VuSessionEntity* FindPlayerSession(CampBaseClass* flight, int aircraftSlot) {
  return flight != nullptr ? FindSession(flight->Id(), aircraftSlot, kAnyPilotSlot) : nullptr;
}

VuSessionEntity* FindPlayerSessionBySlots(CampBaseClass* flight, int aircraftSlot, int pilotSlot) {
  return flight != nullptr ? FindSession(flight->Id(), aircraftSlot, pilotSlot) : nullptr;
}

// Needs no flight entity, just its id, so there is no null check as in the two finders above.
VuSessionEntity* FindPlayerSessionById(VU_ID flightId, int aircraftSlot, int pilotSlot) {
  return FindSession(flightId, aircraftSlot, pilotSlot);
}
