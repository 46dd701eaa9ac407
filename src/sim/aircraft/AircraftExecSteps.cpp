// AircraftClass: the smaller steps of the frame: engine sounds, the flight recorder's positions,
// the debug label, the first frame's checks, the strike call, the target markers, the pull-up
// warning, ground contact, dust and spray, the speed-brake noise, refuelling, the sim object
// following the airframe, the fire control and the campaign follow-up.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GameRandom.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kHelicopterEngineSound = 4;
constexpr int kExternalEngineSound = 35;
constexpr int kWindSound = 33;
constexpr int kAfterburnerInside = 40, kAfterburnerOutside = 39;
constexpr int kNoWindViewMode = 21;
constexpr int32_t kAltitudeLabels = 0x100000;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerHalfTurn = 1.5707961f;
constexpr int kStrikeCall = 351;
constexpr int kFirstStrikeMission = 13, kLastStrikeMission = 18;
constexpr uint32_t kNoCollisionsOption = 0x20;
constexpr int kRefuelNoAssist = 1;
constexpr int kSprayNoGround = 10;
constexpr int kWaterSpray = 59, kGroundDust = 14;
constexpr uint32_t kHotStartLeadMs = 120000;
constexpr int kSwitchPilot = 5;

bool InCockpit() {
  const int mode = simhook::ViewMode();
  return mode >= 1 && mode <= 5;
}

// The pull-up margin (feet) at a calibrated airspeed.
float PullUpMargin(float kias) {
  if (kias <= 325.0f) return 150.0f;
  // Falls 2 feet per knot between two flat stretches and meets both: 325 gives 150, 350 gives 100,
  // 375 gives 50.
  if (kias < 375.0f) return 150.0f - 2.0f * (kias - 325.0f);
  return 50.0f;
}

// The instant-action end of the flight is asked for once until the aircraft moves again.
}  // namespace

bool gInstantActionEndAsked = false;

void AircraftClass::EngineSounds() {
  const AirframeClass& af = *theAirframe;
  const AuxAeroData* aux = af.auxaeroData;
  const float p = GetPowerLevel();
  const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  auto play = [&](int id, float value) { simhook::PlaySfxAt(id, x, y, z, value); };
  const float kias = af.vcas;
  // The helicopter flight model has one sound driven by rpm, with no Doppler factor and no cockpit
  // variant.
  if (af.modelKind == AirframeClass::kHeliModel) {
    play(kHelicopterEngineSound, af.rpm / 3.0f + 0.5f);
    return;
  }
  const float f = simhook::DopplerFactor(x, y, z, XDelta(), YDelta(), ZDelta());
  const bool cockpit = IsPlayerVehicle(this) && InCockpit();
  const VehicleClassData* vehicle = VehicleData();
  const int inside = vehicle != nullptr ? vehicle->EngineSound : kExternalEngineSound;
  // A power level above 1 adds the afterburner as a second sound: at 1.05 the main one gets 1.06
  // and the afterburner 0.8. The cockpit values leave out the Doppler factor, since listener and
  // engine move together.
  if ((acFlags & kF16Type) != 0) {
    if (cockpit && IsLocal()) {
      if (p > 0.01f) play(inside, p + 0.01f);
      if (p > 1.0f && aux != nullptr) play(aux->sndAbInt, p - 0.25f);
      play(kWindSound, kias / 450.0f);
    } else {
      if (p > 0.01f) play(kExternalEngineSound, (p + 0.01f) * f);
      if (p > 1.0f && aux != nullptr) play(aux->sndAbExt, (p - 0.25f) * f);
    }
    return;
  }
  // Without class or auxiliary data there are no sound numbers to read, so fixed ones stand in;
  // these take the Doppler factor in the cockpit too.
  if (vehicle == nullptr || aux == nullptr) {
    play(kExternalEngineSound, (p + 0.2f) * f);
    if (p > 1.0f) play(cockpit ? kAfterburnerInside : kAfterburnerOutside, (p - 0.25f) * f);
    return;
  }
  if (!cockpit) {
    if (p > 0.01f) play(aux->sndExt, (p + 0.2f) * f);
    if (p > 1.0f) play(aux->sndAbExt, (p - 0.25f) * f);
    return;
  }
  if (p > 0.01f) play(inside, p + 0.01f);
  if (simhook::ViewMode() != kNoWindViewMode) play(aux->sndWind, kias / 450.0f);
  if (p > 1.0f) play(aux->sndAbInt, p - 0.25f);
}

void AircraftClass::RecordPosition() {
  // Samples one frame in sixteen, when the low four bits of the shared frame count are zero, so
  // that the aircraft are recorded on the same frames.
  if (!simhook::Recording() || (gSimFrameCount.load() & 0xF) != 0) return;
  SimRecordedPosition record;
  record.time = static_cast<float>(gSimElapsedMs.load()) * 0.001f + simhook::RecordingTimeOffset();
  record.entityType = Type();
  record.object = this;
  record.x = static_cast<float>(XPos()), record.y = static_cast<float>(YPos()), record.z = static_cast<float>(ZPos());
  record.yaw = Yaw(), record.pitch = Pitch(), record.roll = Roll();
  simhook::RecordPosition(record);
}

void AircraftClass::DebugLabels() {
  SimDrawable* drawable = Drawable();
  if ((g_nShowDebugLabels & kAltitudeLabels) == 0 || drawable == nullptr) return;
  const AirframeClass& af = *theAirframe;
  float yaw = Yaw() * kDegreesPerRadian;
  if (yaw < 0.0f) yaw += 360.0f;
  char label[SimMoverClass::kLabelSize];
  // World z grows downward, so the signs are turned to print heights above sea level.
  std::snprintf(label, sizeof label, "%s Alt %.0f AFAlt %.0f Ground %.0f %s Kias %.0f Yaw %.0f Str %.3f",
                drawable->Label(), -ZPos(), -af.z, -af.groundZ, OnGround() ? "OnGround" : "InAir", af.vcas, yaw,
                strength_ * 100.0f);
  drawable->SetLabel(label);
}

void AircraftClass::FirstFrameChecks() {
  AirframeClass& af = *theAirframe;
  // Standing still near sea level over ground type 1 (water) is taken for a start on a ship.
  const bool atRest = af.vcas < 0.01f;
  const bool nearSea = -af.z < g_fCarrierStartTolerance;
  const bool water = simhook::GroundType(static_cast<float>(af.x), static_cast<float>(af.y)) == 1;
  if (atRest && nearSea && water) {
    if (isDigital == 0) {
      targetList = UpdateTargetList(targetList, this, SimDriver.SimDcomb);
      return;
    }
    // The draws put the aircraft 301 to 500 feet up (z from -500 to -301) at 250 to 349 knots
    // calibrated, with vt from 367 to 466. Gear, flags, airframe and sim object change together,
    // so that the steps after this one in the same frame see an aircraft in flight.
    af.z = static_cast<float>(platform::Rand() % 200 - 500);
    af.vcas = static_cast<float>(250 + platform::Rand() % 100);
    af.vt = static_cast<float>(367 + platform::Rand() % 100);
    af.gearPos = 0.0f;
    af.gearHandle = -1.0f;
    UnSetFlag(SimFlag::onGround);
    af.flags |= AirframeClass::InAir;
    SetPosition(af.x, af.y, af.z);
    SetVt(af.vt);
    SetKias(af.vcas);
    HotStart();
    return;
  }
  if (isDigital == 0 || !theBrain || theBrain->hotStartDone || curWaypoint == nullptr) return;
  const CampaignTime now = TheCampaign.CurrentTime.load();
  // The signed difference makes an arrival time already past count as due. At 130000 ms now, an
  // arrival at 100000 gives -30000 and starts the engines, while one at 300000 is 170000 ms away,
  // beyond the two minutes, and leaves the aircraft as it is.
  if (static_cast<int32_t>(curWaypoint->GetWPArrivalTime() - now) >= static_cast<int32_t>(kHotStartLeadMs)) return;
  HotStart();
  theBrain->hotStartDone = true;
  if (HasPilot()) {
    SetSwitch(kSwitchPilot, 1);
    RecordSwitch(kSwitchPilot, 1);
  }
}

void AircraftClass::StrikeRadioCall() {
  auto* flight = dynamic_cast<FlightClass*>(GetCampaignObject());
  if (flight == nullptr || strikeCallDone != 0 || PilotSlot() != 0) return;
  const int mission = flight->GetUnitMission();
  if (mission < kFirstStrikeMission || mission > kLastStrikeMission) return;
  WayPointClass* point = flight->GetFirstUnitWP();
  while (point != nullptr && point->GetWPTargetID() == vuNullId) point = point->GetNextWP();
  if (point == nullptr) return;
  CampBaseClass* target = point->GetWPTarget();
  if (target == nullptr || target->GetTeam() != GetTeam()) return;
  strikeCallDone = 1;
  NotBuiltYet("CreateFlightRadioCall");
  NotBuiltYet("MissionEvaluationClass strike call");
  (void)kStrikeCall;
}

void AircraftClass::UpdateTargetSpots() {
  if (!theBrain) return;
  const VU_TIME now = vuxGameTime.load();
  for (int i = 0; i < SimBrain::kTargetSpots; ++i) {
    SimBrain::TargetSpot& marker = theBrain->targetSpot[i];
    if (marker.spot == nullptr) continue;
    auto* target = dynamic_cast<VortanEntity*>(marker.target);
    // The signed difference keeps the comparison right when the millisecond clock wraps. A marker
    // still holds at its exact expiry time and goes one tick later, or as soon as its target is
    // dead or missing.
    if (static_cast<int32_t>(now - marker.expires) > 0 || target == nullptr || target->IsDead()) {
      theBrain->RemoveTargetSpot(i);
      continue;
    }
    marker.spot->SetPosition(target->XPos(), target->YPos(), target->ZPos());
    marker.spot->SetUpdateTime(now);
  }
}

void AircraftClass::PullUpWarning() {
  if (!IsPlayerVehicle(this)) return;
  const AirframeClass& af = *theAirframe;
  // Ground at -500 and aircraft at -1500 make a height of 1000 feet. The warning stays off at 50
  // feet or less, with the gear out, when sinking at 16 feet a second or less, and with the nose
  // level or up.
  const float height = static_cast<float>(af.groundZ - af.z);
  if (height <= 50.0f || af.gearPos > 0.0f || ZDelta() <= 16.0f || Pitch() >= 0.0f) {
    mFaults->ClearWarning(SimFaults::kPullUp);
    return;
  }
  const float g = std::min(af.maxGs - 0.5f, 7.0f);
  // This is the turning acceleration in ft/s² left from a pull of g, half a g under the limit and
  // at most 7; vt squared over it is the radius of the pull-out. The 0.1 avoids a negative root
  // and a division by zero.
  const float radius = g * g - 1.0f > 0.0f ? std::sqrt(g * g - 1.0f) * 32.177f : 0.1f;
  // Pitch is divided by a quarter turn, so straight down counts 1. With g at 7, vt at 600 and the
  // nose 45 degrees down, the radius is about 1615 feet and the drop 807; with the 1.15 factor and
  // a 50-foot margin the warning comes on at about 979 feet.
  const float drop = (Pitch() / -kRadiansPerHalfTurn) * af.vt * af.vt / radius;
  if (height - PullUpMargin(af.vcas) <= 1.15f * drop) {
    if (af.auxaeroData != nullptr) simhook::PlayVoice(af.auxaeroData->sndBBPullup);
    mFaults->SetWarning(SimFaults::kPullUp);
  } else {
    mFaults->ClearWarning(SimFaults::kPullUp);
  }
}

void AircraftClass::GroundContact() {
  const AirframeClass& af = *theAirframe;
  // The ground collision step is for a moving aircraft with isDigital at 0 and collisions enabled;
  // the others get the feature check against the airframe's ground height.
  if (af.vt <= 0.0f || isDigital != 0 || (gPlayerOptions.SimFlags & kNoCollisionsOption) != 0) {
    FeatureCollision(af.groundZ);
  } else {
    GroundCollision(gMajorFrameSec);
  }
}

void AircraftClass::InstantActionEnd() {
  if (LocalGameType() != GameType::instantAction || !IsPlayerVehicle(this)) return;
  const AirframeClass& af = *theAirframe;
  // Both a near standstill and a closed throttle are needed. Opening the throttle to 0.1 or
  // reaching 5 feet a second arms the request again.
  if (af.vt < 5.0f && af.throtl < 0.1f) {
    if (!gInstantActionEndAsked) simhook::EndFlight();
    gInstantActionEndAsked = true;
  } else {
    gInstantActionEndAsked = false;
  }
}

void AircraftClass::DustAndSpray() {
  const AirframeClass& af = *theAirframe;
  if (!simhook::WeatherEffects()) return;
  const VehicleClassData* vehicle = VehicleData();
  const float sprayHeight = vehicle != nullptr ? static_cast<float>(vehicle->SprayHeight) : 0.0f;
  const float height = static_cast<float>(af.groundZ - af.z);
  // The upper limit grows with speed: a class spray height of 60 at 150 knots allows effects from
  // 10 to 30 feet. Without class data the limit is 0, so no height passes.
  if (height < 10.0f || height > sprayHeight * af.vcas / 300.0f || af.gearHandle > 0.0f || af.gearPos > 0.7f) return;
  const int ground = simhook::GroundType(static_cast<float>(af.x), static_cast<float>(af.y));
  if (ground == kSprayNoGround) return;
  const bool water = ground == 1 || ground == 2;
  SimSfxRequest spray;
  spray.kind = water ? kWaterSpray : kGroundDust;
  // The effect starts 3 feet above the surface and moves upward, since negative z is up, with a
  // random sideways drift.
  spray.x = static_cast<float>(af.x), spray.y = static_cast<float>(af.y), spray.z = af.groundZ - 3.0f;
  spray.dx = RandomSigned() * 20.0f, spray.dy = RandomSigned() * 20.0f, spray.dz = -30.0f;
  spray.timeToLive = af.vcas / 200.0f;
  spray.scale = water ? 10.0f : 4.0f;
  spray.moving = true;
  simhook::AddSfx(spray);
}

void AircraftClass::SpeedBrakeNoise() {
  const AirframeClass& af = *theAirframe;
  if (!IsPlayerVehicle(this) || af.speedBrake <= 0.1f || af.vcas <= 100.0f || af.auxaeroData == nullptr) return;
  simhook::PlaySfxAt(af.auxaeroData->sndSpdBrakeWind, static_cast<float>(XPos()), static_cast<float>(YPos()),
                     static_cast<float>(ZPos()), af.vcas / 450.0f);
}

void AircraftClass::RefuelStep() {
  AirframeClass& af = *theAirframe;
  SimBrain* brain = theBrain.get();
  if (!af.IsSet(AirframeClass::Refueling) || brain == nullptr || brain->IsTanker() ||
      (brain->moreFlags & SimBrain::kReadyForGas) == 0) {
    return;
  }
  auto* tanker = dynamic_cast<VortanEntity*>(vuDatabase != nullptr ? vuDatabase->Find(brain->tankerId) : nullptr);
  const bool player = IsPlayerVehicle(this);
  float rate = 1.0f;
  int assistance = 0;
  if (player) {
    NotBuiltYet("PlayerOptionsClass refuelling");
  } else if (g_fAIRefuelSpeed != 0.0f) {
    rate = g_fAIRefuelSpeed;
  }
  const float perSecond = af.auxaeroData != nullptr ? af.auxaeroData->refuelRate : 0.0f;
  bool done = tanker == nullptr || !tanker->IsAirplane();
  // The rate counts squared, so a configured speed of 2 fuels four times as fast. A false result
  // from AddFuel ends the refuelling, as does a tanker that is gone or is no airplane; in that
  // case no fuel is added.
  if (!done) done = !af.AddFuel(rate * rate * perSecond * gMajorFrameSec);
  const bool selfFlown = player && assistance == kRefuelNoAssist && autopilotType != kCombatAP;
  if (!done || selfFlown) return;
  // Told once: the ready-for-gas flag that lets fuel flow goes with the message.
  brain->moreFlags &= ~SimBrain::kReadyForGas;
  SendTankerMessage(tanker != nullptr && tanker->IsAirplane() ? tanker : nullptr, this, TankerCode::done,
                    tanker != nullptr && tanker->IsAirplane() ? 2.0f : 0.0f);
}

void AircraftClass::FollowAirframe() {
  const AirframeClass& af = *theAirframe;
  // Position, rates and speeds are taken over as one set, with angles and rotation rates both in
  // the order yaw, pitch, roll. Changes made to the sim object alone are overwritten here on the
  // next frame.
  SetPosition(af.x, af.y, af.z);
  SetDelta(af.xdot, af.ydot, af.zdot);
  SetYPR(af.psi, af.theta, af.phi);
  SetRotationRates(af.r, af.q, af.p);
  SetVt(af.vt);
  SetKias(af.vcas);
  SetPowerOutput(af.rpm);
}

void AircraftClass::FireControlStep() {
  if (!FCC) return;
  SimTargetEntry* target = CurrentTarget();
  // In combat autopilot the master mode can override the current target: the ground missile mode
  // takes the brain's ground target, the laser mode none. Whatever fire control returns then
  // becomes the aircraft's target, so it may drop or change the one passed in.
  if (autopilotType == kCombatAP) {
    const int mode = FCC->GetMasterMode();
    if (mode == SimFireControl::kAirGroundMissile && theBrain) target = theBrain->groundTarget;
    if (mode == SimFireControl::kAirGroundLaser) target = nullptr;
  }
  SetTarget(FCC->Exec(target, targetList, theInputs.get()));
}

void AircraftClass::CampaignFollowUp() {
  VortanEntity* unit = GetCampaignObject();
  // The unit follows its lead component alone; if the other aircraft wrote here too, its position
  // would jump between them within a frame. Units other than flights take the position but keep
  // their own attitude.
  if (unit == nullptr || !IsLocal() || CampBaseGetComponentLead(unit) != this) return;
  const AirframeClass& af = *theAirframe;
  unit->SetPosition(af.x, af.y, af.z);
  if (unit->IsFlight()) unit->SetYPR(af.psi, af.theta, af.phi);
}
