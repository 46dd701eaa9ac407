// AircraftClass: the steps that come with their own parts (trails and collisions, the landing
// light, the model animation). Each does the least its callers need until it is built.
#include "app/log/NotBuiltYet.h"
#include "sim/aircraft/Aircraft.h"

void AircraftClass::TrailsExec() { NotBuiltYet("AircraftClass::TrailsExec"); }
void AircraftClass::CollisionCheck() { NotBuiltYet("AircraftClass::CollisionCheck"); }
void AircraftClass::LandingLightStep() { NotBuiltYet("AircraftClass landing light"); }
void AircraftClass::AnimateModel() { NotBuiltYet("AircraftClass::AnimateModel"); }
