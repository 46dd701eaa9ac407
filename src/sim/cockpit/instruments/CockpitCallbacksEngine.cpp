// The engine, fuel, refuelling and gear callbacks.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/cockpit/instruments/CPObject.h"
#include "sim/cockpit/instruments/CockpitCallbacks.h"
#include "sim/cockpit/instruments/CockpitSwitches.h"
#include "sim/core/base/SimFaults.h"

namespace cockpitcb {

float OilPressure(float r) {
  if (r < 0.7f) return r * 40.0f / 0.7f;
  if (r <= 0.85f) return (r - 0.7f) * 399.9999f + 40.0f;
  if (r <= 1.0f) return 100.0f;
  if (r <= 1.03f) return (r - 1.0f) * 100.0001f + 100.0f;
  return 103.0f;
}

// Holds 40 below 0.7 rpm, so a stopped engine reads 40 here, while OilPressure gives 0.
float OilPressure3D(float r) { return r < 0.7f ? 40.0f : OilPressure(r); }

float NozzlePosition(float r) {
  if (r <= 0.7f) return 100.0f;
  if (r <= 0.83f) return 100.0f - r * 120.48193f;
  if (r <= 0.99f) return 0.0f;
  // The ramp opens from 0 at 0.99 to 100 at 1.03, since 0.04 times 2500 is 100, and so joins the
  // constant below.
  if (r <= 1.03f) return (r - 0.99f) * 2500.0024f;
  return 100.0f;
}

// Runs the 120.48193 slope from zero rpm, where it gives 100. At 0.7 it gives about 15.7, and
// NozzlePosition carries on along the same line to 0 at 0.83.
float NozzlePosition3D(float r) {
  if (r <= 0.0f) return 100.0f;
  return r <= 0.7f ? 100.0f - r * 120.48193f : NozzlePosition(r);
}

// The result is in hundreds of degrees: rpm 1.0 gives 835 times 0.01, or 8.35.
float EngineTemperature3D(float r) { return (r * 135.0f + 700.0f) * 0.01f; }

// Maps throttle to dial units in four joined pieces: 0.2 gives 5.1, 0.6225 gives 6.1, 1.0 gives
// 7.6 and 1.53 gives 8.0. There is no limit past 1.53, where the last slope simply continues.
float ThrottleScale(float a) {
  if (a < 0.2f) return a * 5.1f / 0.2f;
  if (a < 0.6225f) return (a - 0.2f) / 0.4225f + 5.1f;
  if (a < 1.0f) return (a - 0.6225f) / 0.3775f * 1.5f + 6.1f;
  return (a - 1.0f) / 0.53f * 0.4f + 7.6f;
}

// Slot 130 asks for leg 1 and slot 131 for leg 2; other slots get leg 0. With two legs, slot 131
// works out as index 2, which is past the end and becomes -1.
int GearLightLeg(int slot, int legCount) {
  int leg = 0;
  if (slot == 130) leg = legCount < 2 ? legCount : 1;
  if (slot == 131) leg = legCount < 3 ? legCount : 2;
  // A leg the type does not have (an index of the count itself, one past the legs) shows nothing.
  return leg < legCount ? leg : -1;
}

// Returns 0 for up, 1 for down and 2 for in between. A set bit among the low four of status gives
// 2 whatever the angle is.
int GearLegLight(uint32_t status, float dof, float downDegrees, bool realistic) {
  int state = 2;
  if ((status & 0xF) == 0) {
    const float down = downDegrees * 0.01745329f;
    // The comparison is exact, so a leg counts as down when its angle in radians equals this very
    // product, not merely when it is near.
    state = dof == down ? 1 : dof == 0.0f ? 0 : 2;
  }
  return realistic && state == 2 ? 0 : state;
}

// Values 0 and 1 belong to a raised handle, 2 and 3 to a lowered one. The odd value of each pair
// means the gear has not reached the handle's position or has a fault: handle down with gearPos
// 0.5 gives 3.
int GearHandleLight(float handle, float gearPos, bool gearFault) {
  if (handle <= 0.0f) return gearPos != 0.0f || gearFault ? 1 : 0;
  return gearPos == 1.0f && !gearFault ? 2 : 3;
}

// Same coding as GearHandleLight, but with main power off the odd values cannot occur. The gear
// warning counts only while the handle is up.
int GearHandleLightPowered(float handle, float gearPos, bool gearFault, bool gearWarning, int mainPower) {
  const bool off = mainPower == AircraftClass::kMainPowerOff;
  if (handle <= 0.0f) return !off && (gearPos != 0.0f || gearFault || gearWarning) ? 1 : 0;
  if (off) return 2;
  if (gearPos != 1.0f) return 3;
  return gearFault ? 3 : 2;
}

namespace {
constexpr int kGearFault = SimFaults::gear;
constexpr int kEngineFault = SimFaults::eng;
constexpr int kGearWarning = 9;
float Rpm() {
  const AirframeClass* af = PlayerAirframe();
  return af != nullptr ? af->rpm : 0.0f;
}
}  // namespace

void FuelFlowDrums(CPObject* o) {
  const AirframeClass* af = PlayerAirframe();
  if (af == nullptr) return;
  float drums[5] = {};
  // The cap matches the size of drums, so a panel with more tapes gets its first five set.
  const int n = std::min(TapeCount(o), 5);
  OdometerDrums(af->fuelFlow, n, drums);
  for (int i = 0; i < n; ++i) SetTape(o, i, drums[i]);
}

void OilPressureDial(CPObject* o) {
  if (PlayerAirframe() != nullptr) SetDial(o, OilPressure(Rpm()));
}
// The airframe test matters because Rpm() gives 0 without one, and NozzlePosition(0) would then
// show a fully open nozzle.
void NozzleDial(CPObject* o) {
  if (PlayerAirframe() != nullptr) SetDial(o, NozzlePosition(Rpm()));
}
void RpmDial(CPObject* o) {
  if (PlayerAirframe() != nullptr) SetDial(o, Rpm() * 100.0f);
}

// The 3D dials read their own ownship's airframe.
namespace {
// A dynamic_cast of null gives null, so a missing ownship and one that is not an aircraft end the
// same way.
const AirframeClass* OwnshipAirframe(const CPObject* o) {
  const auto* aircraft = dynamic_cast<const AircraftClass*>(o->ownship);
  return aircraft != nullptr ? aircraft->theAirframe.get() : nullptr;
}
}  // namespace
void Rpm3D(CPObject* o) {
  if (const AirframeClass* af = OwnshipAirframe(o)) SetDial(o, af->rpm * 100.0f);
}
void Nozzle3D(CPObject* o) {
  if (const AirframeClass* af = OwnshipAirframe(o)) SetDial(o, NozzlePosition3D(af->rpm));
}
void EngineTemp3D(CPObject* o) {
  if (const AirframeClass* af = OwnshipAirframe(o)) SetDial(o, EngineTemperature3D(af->rpm));
}
void OilPressure3DDial(CPObject* o) {
  if (const AirframeClass* af = OwnshipAirframe(o)) SetDial(o, OilPressure3D(af->rpm));
}

void ThrottleDial(CPObject* o) {
  if (const AirframeClass* af = PlayerAirframe()) SetDial(o, ThrottleScale(af->throtl));
}

void FuelPointerA(CPObject* o) {
  const AirframeClass* af = PlayerAirframe();
  if (af == nullptr) return;
  float a = 0.0f, b = 0.0f, total = 0.0f;
  af->GetFuelGauge(&a, &b, &total);
  SetDial(o, a);
}
void FuelPointerB(CPObject* o) {
  const AirframeClass* af = PlayerAirframe();
  if (af == nullptr) return;
  float a = 0.0f, b = 0.0f, total = 0.0f;
  af->GetFuelGauge(&a, &b, &total);
  SetDial(o, b);
}
void FuelTotalDigits(CPObject* o) {
  const AirframeClass* af = PlayerAirframe();
  if (af == nullptr) return;
  float a = 0.0f, b = 0.0f, total = 0.0f;
  af->GetFuelGauge(&a, &b, &total);
  // The cast drops the fraction: 6543.9 shows as 6543.
  SetDigits(o, static_cast<long>(total));
}
void EpuFuelDial(CPObject* o) {
  if (const AirframeClass* af = PlayerAirframe()) SetDial(o, af->epuFuel * 40.0f / 100.0f);
}
// The airframe keeps its engine value as the lagged engine temperature.
void EngineValueDial(CPObject* o) {
  if (const AirframeClass* af = PlayerAirframe()) SetDial(o, af->engineTempLag.lag.output);
}

void RefuelLight(CPObject* o) {
  CockpitSwitches* switches = o->host != nullptr ? o->host->HostSwitches() : nullptr;
  if (switches == nullptr) return;
  // Expiry comes before the state is read, so a timed-out disconnect is not shown for one more
  // run.
  switches->ExpireRefuelState();
  const AirframeClass* af = PlayerAirframe();
  if (af == nullptr) return;
  if ((af->fuelSwitches & AirframeClass::kRefuelDoorOpen) != 0) {
    // With the door open the lamp shows at least 1; states 2 and 3 pass through unchanged.
    SetLight(o, switches->refuelState > 1 ? switches->refuelState : 1);
  } else {
    SetLight(o, (af->flags & 0x400000u) != 0 ? 2 : 0);
  }
}

// Reads the state without expiring it, so it relies on a call such as the one in RefuelLight to
// end state 3.
void RefuelDisconnectLight(CPObject* o) {
  const CockpitSwitches* switches = o->host != nullptr ? o->host->HostSwitches() : nullptr;
  if (switches != nullptr) SetLight(o, switches->refuelState == 3 ? 1 : 0);
}

void GearHandleLamp(CPObject* o) {
  const AirframeClass* af = PlayerAirframe();
  if (af != nullptr) SetLight(o, GearHandleLight(af->gearHandle, af->gearPos, Fault(kGearFault)));
}

void GearHandleLampPowered(CPObject* o) {
  const AircraftClass* player = Player();
  const AirframeClass* af = PlayerAirframe();
  if (af == nullptr) return;
  SetLight(o, GearHandleLightPowered(af->gearHandle, af->gearPos, Fault(kGearFault), Warning(kGearWarning),
                                     player->mainPower));
}

void GearLight(CPObject* o) {
  const AircraftClass* player = Player();
  const AirframeClass* af = PlayerAirframe();
  if (af == nullptr) return;
  const int count = af->NumGear();
  const int leg = GearLightLeg(o->callbackSlot, count);
  if (leg < 0 || af->gear == nullptr) return SetLight(o, 0);
  const float dof = player->GetDOFValue(19 + leg);
  // GearValue supplies the rest angle in degrees, while the DOF value is in radians; GearLegLight
  // converts the former.
  SetLight(o, GearLegLight(af->gear[static_cast<size_t>(leg)].status, dof,
                           af->GearValue(leg, AeroInput::GearColumn::restAngle), IsRealisticAvionics()));
}

void GearWarningLight(CPObject* o) {
  const AircraftClass* player = Player();
  const AirframeClass* af = PlayerAirframe();
  if (af == nullptr || player->OnGround()) return;
  if (g_bTO_LDG_LightFix) return SetLight(o, Warning(kGearWarning) ? 1 : 0);
  // Z points down, so this means below 10000 ft, slower than 190 kt, sinking at 250 ft per minute
  // or more, and gear not fully down. A ZDelta of 5 ft per second is 300 per minute and meets the
  // sink test.
  const bool lit = player->ZPos() > -10000.0 && player->GetKias() < 190.0f && player->ZDelta() * 60.0f >= 250.0f &&
                   af->gearPos != 1.0f;
  SetLight(o, lit ? 1 : 0);
}

void EngineFaultLowRpmLight(CPObject* o) {
  const AirframeClass* af = PlayerAirframe();
  if (af != nullptr) SetLight(o, Fault(kEngineFault) && af->rpm <= 0.75f && af->fuelFlow > 0.0f ? 1 : 0);
}

void FuelLowLight(CPObject* o) {
  const AirframeClass* af = PlayerAirframe();
  if (af != nullptr) SetLight(o, af->fuel < 750.0f || Fault(SimFaults::fms) ? 1 : 0);
}

void HydraulicLight(CPObject* o) {
  const AirframeClass* af = PlayerAirframe();
  if (af == nullptr) return;
  // The rpm test trips below about 0.405, which is 15 divided by 37.
  if (af->rpm * 37.0f < 15.0f || Fault(kEngineFault)) return SetLight(o, 1);
  // Both low bits must be set to put the lamp out; losing either one lights it.
  SetLight(o, (af->hydraulics & 0x3) == 0x3 ? 0 : 1);
}

void EngineFaultBitsLight(CPObject* o) {
  const SimFaults* faults = PlayerFaults();
  if (faults == nullptr) return;
  const uint32_t f = faults->GetFault(kEngineFault);
  if (f == 0) return SetLight(o, 0);
  if (f == 3) return SetLight(o, 3);
  // Reached for values other than 0 and 3. A fault word of 1 or 7 gives 2, while 4, with neither
  // low bit set, gives 1.
  SetLight(o, (f & 0x3) != 0 ? 2 : 1);
}

}  // namespace cockpitcb
