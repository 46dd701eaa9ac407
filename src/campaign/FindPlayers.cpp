// The sessions of the local game that fly a flight's aircraft.
#include "app/NotBuiltYet.h"
#include "campaign/CampBase.h"
#include "campaign/Find.h"

// Reports through NotBuiltYet and returns null for every id and slot pair, so a caller must accept
// a null session.
VuSessionEntity* FindPlayerSessionById(VU_ID, int, int) {
  NotBuiltYet("VortanSessionEntity player slots");
  return nullptr;
}

VuSessionEntity* FindPlayerSession(CampBaseClass* flight, int aircraftSlot) {
  if (flight == nullptr) return nullptr;
  NotBuiltYet("VortanSessionEntity player slots");
  (void)aircraftSlot;
  return nullptr;
}

// The null test must precede Id(); a null flight gives null without a report.
VuSessionEntity* FindPlayerSessionBySlots(CampBaseClass* flight, int aircraftSlot, int pilotSlot) {
  return flight != nullptr ? FindPlayerSessionById(flight->Id(), aircraftSlot, pilotSlot) : nullptr;
}
