// AircraftClass: the steps that come with their own parts (damage and ejection, trails and
// collisions, the model animation, the cautions). Each
// does the least its callers need until it is built.
#include "app/log/NotBuiltYet.h"
#include "sim/aircraft/Aircraft.h"

void AircraftClass::ApplyDamage(const DamageMsg& message) {
  if (IsDead() || IsExploding()) return;
  SimVehicleClass::ApplyDamage(message);
  NotBuiltYet("AircraftClass::ApplyDamage");
}

// The pilot leaves: without the ejection sequence the aircraft is only marked so.
void AircraftClass::Eject() {
  NotBuiltYet("AircraftClass::Eject");
  SetFlag(SimFlag::ejected);
}

void AircraftClass::Explode() { NotBuiltYet("AircraftClass::Explode"); }
void AircraftClass::TrailsExec() { NotBuiltYet("AircraftClass::TrailsExec"); }
void AircraftClass::CollisionCheck() { NotBuiltYet("AircraftClass::CollisionCheck"); }
void AircraftClass::LandingLightStep() { NotBuiltYet("AircraftClass landing light"); }
void AircraftClass::AnimateModel() { NotBuiltYet("AircraftClass::AnimateModel"); }
void AircraftClass::SystemsStep() { NotBuiltYet("AircraftClass::SystemsStep"); }
