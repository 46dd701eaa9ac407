#pragma once
// The instrument objects' callback table: slot 0..150 of an object's record chooses the exec
// function its update runs, which reads the simulation and writes the object's value (a light's
// state, a dial's value, a tape's values, a digit counter's number, a text box's lines). The table
// itself is CPObjectCallbacks (CPObject.h, CockpitCallbacks.cpp); the exec functions live by
// family in CockpitCallbacksEngine.cpp (engine, fuel and gear), CockpitCallbacksLights.cpp
// (lights) and CockpitCallbacksGauges.cpp (dials, tapes, counters and the SA box).
//
// An exec function writes only a target of its kind: an object of another kind under a slot
// (a mistake of the data file) is left as it is. Without a player vehicle (or what a slot reads of
// it) a function does nothing or writes its "else" value. The curves and counters below are open
// for the tests.
#include <cstdint>
#include <string>

#include "sim/cockpit/instruments/CockpitHost.h"

class AircraftClass;
class AirframeClass;
class CPObject;
class SimFaults;

namespace cockpitcb {

// The engine curves of the RPM fraction r (1.0 = 100 percent) and of the throttle a.
float OilPressure(float r);
float OilPressure3D(float r);
float NozzlePosition(float r);
float NozzlePosition3D(float r);
float EngineTemperature3D(float r);
float ThrottleScale(float a);
// The odometer drums of a value on n drums (drum 0 the highest digit); drums past n are untouched.
void OdometerDrums(float value, int n, float* drums);
// The clock hands of a game time in ms.
CockpitClockHands ClockHands(int64_t gameMs);
// The angle-of-attack indexer's state (3 high, 2 on speed, 1 low) for alpha in degrees.
int AoaIndexer(float alpha);
// The SA box's altitude shown (feet, up positive) from the flight data's z, the ground level, the
// radar altimeter's fault, the HUD altitude switch (0 radar, 1 barometric, other automatic) and
// the vertical speed zDot; and the two lines.
int SABoxAltitude(float z, float groundLevel, bool radarFault, int altSwitch, float zDot);
std::string SABoxAltitudeLine(int altitude);
std::string SABoxAirspeedLine(float kias);
// The bank ratio of a roll in degrees at an indicated airspeed (0 on the ground at 0 kt).
float BankRatio(float rollDegrees, float kias);
// The turn needle of a yaw rate in degrees per second.
float TurnRate(float yawRateDegrees);
// The gear leg a gear-light slot (129..131) shows for a leg count, or -1 when the type has no such
// leg.
int GearLightLeg(int slot, int legCount);
// A leg's light: 2 damaged or in transit, 1 down, 0 up; with realistic avionics 2 becomes 0.
int GearLegLight(uint32_t status, float dof, float downDegrees, bool realistic);
// The gear handle lights of slots 17 and 51.
int GearHandleLight(float handle, float gearPos, bool gearFault);
int GearHandleLightPowered(float handle, float gearPos, bool gearFault, bool gearWarning, int mainPower);
// The digits of the gun's rounds on n tapes, right-aligned, tapes without a digit 0.
void RoundsTapes(int rounds, int n, float* tapes);

// What the exec functions read.
AircraftClass* Player();
bool OwnPlayer();
AirframeClass* PlayerAirframe();
SimFaults* PlayerFaults();
bool Fault(int subsystem);
bool Warning(int n);
// The targets; nothing for an object of another kind.
void SetLight(CPObject* object, int state);
void SetDial(CPObject* object, float value);
void SetTape(CPObject* object, int tape, float value);
int TapeCount(CPObject* object);
void SetDigits(CPObject* object, long value);
void SetSABoxLine(CPObject* object, int line, const std::string& text);

// The families of exec functions (one per slot of the table, named by what they show).
void EcmLight(CPObject*);
void EcmFailLight(CPObject*);
void AoaIndexerLight(CPObject*);
void RefuelLight(CPObject*);
void RefuelDisconnectLight(CPObject*);
void AoaTape(CPObject*);
void VerticalSpeedTape(CPObject*);
void FuelFlowDrums(CPObject*);
void OilPressureDial(CPObject*);
void NozzleDial(CPObject*);
void RpmDial(CPObject*);
void LowAlphaLight(CPObject*);
void RadioChannelDigits(CPObject*);
void GearHandleLamp(CPObject*);
void MasterCautionLight(CPObject*);
void SABoxText(CPObject*);
void RwrLight(CPObject*, int which, bool ownshipRwr);
void AltitudeDrums(CPObject*);
void AltimeterHundredsDial(CPObject*);
void AirspeedDial(CPObject*);
void MachDigits(CPObject*);
void Rpm3D(CPObject*);
void Nozzle3D(CPObject*);
void EngineTemp3D(CPObject*);
void OilPressure3DDial(CPObject*);
void AltimeterHundreds3D(CPObject*);
void GearHandleLampPowered(CPObject*);
void ChaffDigits(CPObject*);
void FlareDigits(CPObject*);
void EngineFaultLowRpmLight(CPObject*);
void FuelLowLight(CPObject*);
void FaultAckLight(CPObject*);
void HsiDistanceDigits(CPObject*);
void HsiCourseDigits(CPObject*);
void LeadingEdgeTape(CPObject*);
void TrailingEdgeTape(CPObject*);
void SpeedBrakeTape(CPObject*);
void GearWarningLight(CPObject*);
void SpeedBrakeLight(CPObject*);
void HydraulicLight(CPObject*);
void EngineFaultBitsLight(CPObject*);
void MachDial(CPObject*);
void ThrottleDial(CPObject*);
void SpeedBrakeOpenLight(CPObject*);
void TankerLinkLight(CPObject*);
void MainPowerLowLight(CPObject*);
void FuelPointerA(CPObject*);
void FuelPointerB(CPObject*);
void FuelTotalDigits(CPObject*);
void EpuFuelDial(CPObject*);
void ClockHourDial(CPObject*);
void ClockMinuteDial(CPObject*);
void ClockSecondDial(CPObject*);
void HeadingTape(CPObject*);
void GearLight(CPObject*);
void PitchTrimDial(CPObject*);
void RollTrimDial(CPObject*);
void VerticalVelocityDial(CPObject*);
void EngineValueDial(CPObject*);
void TrailingEdgeDial(CPObject*);
void LeadingEdgeDial(CPObject*);
void GunRoundsDial(CPObject*);
void GunRoundsTapes(CPObject*);
void TurnRateTape(CPObject*);
void BankRatioTape(CPObject*);

}  // namespace cockpitcb
