// The airframe's steps that come with the aerodynamics, flight control, engine and fuel, gear and
// surfaces of the flight model. Each does the least its callers need until it is built.
#include "app/NotBuiltYet.h"
#include "sim/airframe/Airframe.h"

void AirframeClass::Aerodynamics() { NotBuiltYet("AirframeClass::Aerodynamics"); }
void AirframeClass::FlightControlSystem() { NotBuiltYet("AirframeClass::FlightControlSystem"); }
void AirframeClass::EngineModel(float) { NotBuiltYet("AirframeClass::EngineModel"); }
void AirframeClass::SimpleModel() { NotBuiltYet("AirframeClass::SimpleModel"); }
void AirframeClass::MoveSurfaces(float) { NotBuiltYet("AirframeClass::MoveSurfaces"); }
void AirframeClass::InitializeEOM() { NotBuiltYet("AirframeClass::InitializeEOM"); }
void AirframeClass::ReinitializeEOM() { NotBuiltYet("AirframeClass::ReinitializeEOM"); }
void AirframeClass::Trim() { NotBuiltYet("AirframeClass::Trim"); }
void AirframeClass::SetGains() { NotBuiltYet("AirframeClass::SetGains"); }
void AirframeClass::SetFuel(float) { NotBuiltYet("AirframeClass::SetFuel"); }
void AirframeClass::NoseWheelSteering(float) { NotBuiltYet("AirframeClass::NoseWheelSteering"); }
void AirframeClass::RollingEffects() { NotBuiltYet("AirframeClass::RollingEffects"); }
void AirframeClass::SetAttitudeQuat() { NotBuiltYet("AirframeClass::SetAttitudeQuat"); }
void AirframeClass::EngineConstruction() { NotBuiltYet("AirframeClass::EngineConstruction"); }
void AirframeClass::GroundAttitudeStep() { NotBuiltYet("AirframeClass::GroundAttitude"); }
void AirframeClass::HotStartEngine() { NotBuiltYet("AirframeClass::HotStartEngine"); }
void AirframeClass::TEFTakeoff() { NotBuiltYet("AirframeClass::TEFTakeoff"); }
void AirframeClass::LEFGround() { NotBuiltYet("AirframeClass::LEFGround"); }
void AirframeClass::ResetMaxRoll() { NotBuiltYet("AirframeClass::ResetMaxRoll"); }

void AirframeClass::TerrainSlope(float* pitch, float* roll) {
  NotBuiltYet("AirframeClass::TerrainSlope");
  *pitch = *roll = 0.0f;
}

// The body rates are its first step; the attitude and position steps come with the gear.
void AirframeClass::EquationsOfMotion(float dt) {
  BodyRates(dt);
  NotBuiltYet("AirframeClass::EquationsOfMotion");
}
