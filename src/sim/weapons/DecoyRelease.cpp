// The chaff and flare objects an aircraft's dispenser releases (AircraftCountermeasures.h).
#include "sim/weapons/DecoyRelease.h"

#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/Decoys.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

// Turns an aircraft's countermeasure release into a live chaff or flare entity. The hook
// registered at start-up forwards each call to ReleaseDecoyObject, which checks the class, builds
// and launches the matching decoy, then gives it the aircraft's country, inserts it in the
// database and wakes it. The caller gets the entity's id, or the null id when nothing was
// released.
VU_ID ReleaseDecoyObject(SimVehicleClass* aircraft, int classIndex, const float position[3], const float velocity[3]) {
  // An index of 0 or below skips the table lookup and ends in the null id, like a class without an
  // entry.
  const ClassTableEntry* entry = classIndex > 0 ? GetClassEntry(classIndex + VU_LAST_ENTITY_TYPE) : nullptr;
  if (aircraft == nullptr || entry == nullptr) return vuNullId;
  const uint16_t typeId = static_cast<uint16_t>(classIndex + VU_LAST_ENTITY_TYPE);
  const int kind = DecoyKindOf(entry->vuClassData.classInfo);
  DecoyClass* decoy = nullptr;
  if (kind == BombClass::kChaff) {
    auto* chaff = new ChaffClass(typeId);
    chaff->parent = aircraft;
    chaff->Start();
    chaff->ReleaseDecoy(position, velocity);
    decoy = chaff;
  } else if (kind == BombClass::kFlare) {
    auto* flare = new FlareClass(typeId);
    flare->parent = aircraft;
    flare->Start();
    flare->ReleaseDecoy(position, velocity);
    decoy = flare;
  } else {
    return vuNullId;
  }
  decoy->SetCountry(aircraft->GetCountry());
  const VU_ID id = decoy->Id();
  // The decoy is woken only after the database has accepted it.
  if (vuDatabase == nullptr || vuDatabase->Insert(decoy) == 0) return vuNullId;
  SimDriver.WakeObject(decoy);
  return id;
}

void RegisterDecoyRelease() {
  CountermeasureHooks hooks;
  // The decoy's own release sets its drag (Decoys.h), so the release value is not needed here.
  hooks.releaseDecoy = [](AircraftClass* aircraft, int classIndex, const float* position, const float* velocity,
                          float) { return ReleaseDecoyObject(aircraft, classIndex, position, velocity); };
  SetCountermeasureHooks(hooks);
}
