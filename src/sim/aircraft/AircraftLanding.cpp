// AircraftClass: whether a touch-down is a landing, a bounce, a hard landing or a crash; contact
// with ground features; the ramp start. Damage goes out as damage messages to the aircraft itself
// (or to the other party), so that the one damage path handles it.
#include <algorithm>
#include <cmath>

#include "app/log/MonoPrint.h"
#include "app/log/NotBuiltYet.h"
#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftHooks.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GameRandom.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr float kRadiansPerDegree = 0.01745329f;
// Ground type codes, compared with the groundType that LandingCheck receives.
constexpr int kShipGround = 15;
constexpr int kRoughGround = 10;
constexpr int kDustEffect = 58;
constexpr int kDustFlags = 147;
constexpr int kGearCollapseSound = 132;
constexpr int kFirstScrapeSound = 111;
constexpr int kGearLegDof = 19;
constexpr uint32_t kGearLegBroken = 0xF;
// Passed as the severity of both the flameout fault and the gear fault.
constexpr int kGearFaultSeverity = 2;
// Upper bound of the computed impact damages, which grow with the square of speed or sink rate.
constexpr float kMaxDamage = 1000.0f;

// True with probability p.
bool Chance(float p) { return static_cast<float>(platform::Rand()) / 32767.0f < p; }

// A small damage is raised to 1 now and then, so that a scrape still counts.
float AtLeastOneSometimes(float damage) { return damage < 1.0f && Chance(0.2f) ? 1.0f : damage; }

bool OnWater(int groundType) { return groundType == 1 || groundType == 2; }

// The party fields of a sim object in a damage message.
void Describe(SimBaseClass* object, VU_ID* id, int16_t* campId, uint8_t* slot, uint16_t* type, uint8_t* side) {
  // An object may have no campaign unit, and then campaign id 0 is sent. Slot 255 marks an object
  // that is not a mover and so has no pilot slot.
  VortanEntity* unit = object->GetCampaignObject();
  *id = object->Id();
  *campId = static_cast<int16_t>(unit != nullptr ? unit->GetCampID() : 0);
  *slot = object->IsMover() ? static_cast<SimMoverClass*>(object)->PilotSlot() : 255;
  *type = object->Type();
  *side = object->GetCountry();
}

void SendDamage(SimBaseClass* victim, SimBaseClass* shooter, float damage, uint32_t kind, float factor) {
  // Addressed to the session that owns the victim, so damage to an object run elsewhere is sent to
  // its owner and not applied here.
  auto* message = new DamageMsg(victim->Id(), OwnerSessionOf(victim), true);
  message->damageType = kind;
  message->damageStrength = damage;
  message->damageRandomFact = factor;
  CombatParties& p = message->parties;
  Describe(victim, &p.dEntityID, &p.dCampID, &p.dPilotID, &p.dIndex, &p.dSide);
  Describe(shooter, &p.fEntityID, &p.fCampID, &p.fPilotID, &p.fIndex, &p.fSide);
  // The shooter's own type stands as the weapon, since a collision or ground impact has no
  // separate one.
  p.fWeaponID = shooter->Type();
  VortanSendMessage(message, true);
}

}  // namespace

void SendObjectDamage(SimBaseClass* victim, SimBaseClass* shooter, float damage, uint32_t kind, float factor) {
  SendDamage(victim, shooter, damage, kind, factor);
}

void AircraftClass::SendSelfDamage(float damage, uint32_t kind, float factor) { SendDamage(this, this, damage, kind, factor); }

void AircraftClass::TouchDownEffects(bool sound) {
  const AirframeClass& af = *theAirframe;
  // The sound needs the type's aero data and is skipped without it; the dust below is added either
  // way.
  if (sound && af.auxaeroData != nullptr) {
    simhook::PlaySfxAt(af.auxaeroData->sndTouchDown, static_cast<float>(XPos()), static_cast<float>(YPos()),
                       static_cast<float>(ZPos()));
  }
  SimSfxRequest dust;
  dust.kind = kDustEffect;
  dust.flags = kDustFlags;
  // z grows downward, so +4 starts the dust slightly below the aircraft and the negative dz makes
  // it rise.
  dust.x = static_cast<float>(XPos()), dust.y = static_cast<float>(YPos()), dust.z = static_cast<float>(ZPos()) + 4.0f;
  dust.dz = -12.0f;
  dust.timeToLive = 5.3f;
  dust.scale = 5.0f;
  dust.moving = true;
  simhook::AddSfx(dust);
}

void AircraftClass::EngineHoldAndFlameout() {
  theAirframe->flags |= AirframeClass::EngineHold;
  mFaults->SetFault(SimFaults::eng, SimFaults::kEngineFlameout, kGearFaultSeverity, 1);
}

// Leaves the aircraft in a state that later checks recognise: gearPos 0.2 is under the 0.8 that
// LandingCheck counts as gear down, and GearFailed stops a second collapse.
void AircraftClass::CollapseGear(int faultFlag, int sound) {
  AirframeClass& af = *theAirframe;
  af.gearPos = 0.2f;
  for (int leg = 0; leg < af.NumGear(); ++leg) {
    // Sets all four low status bits of the leg and zeroes its DOF, so that the state and the model
    // change together.
    af.gear[static_cast<size_t>(leg)].status |= kGearLegBroken;
    SetDOF(kGearLegDof + leg, 0.0f);
  }
  mFaults->SetFault(SimFaults::gear, SimFaults::kGearFailed, kGearFaultSeverity, faultFlag);
  simhook::PlaySfxAt(sound, static_cast<float>(XPos()), static_cast<float>(YPos()), static_cast<float>(ZPos()));
  af.flags |= AirframeClass::GearFailed;
}

// The rare crash that sets the fuel alight: its chance grows with the fuel and the impact and falls
// with the type's strength. A type whose class data give no strength never burns so.
bool AircraftClass::CrashFuelTest(float sinkRatio) const {
  const VehicleClassData* data = VehicleData();
  // Also guards the division below, which needs a positive HitPoints.
  if (data == nullptr || data->HitPoints <= 0) return false;
  const AirframeClass& af = *theAirframe;
  // With fuel 5000, vt 200, sinkRatio 0.05 and HitPoints 2000 this gives 1000 / 2000, a chance of
  // 0.5. The value is not capped; anything above 1 simply means certain.
  const float chance = af.fuel * af.vt * sinkRatio * 0.02f / static_cast<float>(data->HitPoints);
  return static_cast<float>(platform::Rand()) / 32767.0f < chance;
}

// Works as a ladder: water or rough ground first, then attitude, then sink rate against ever wider
// limits. Each step returns, so a later one may assume that the earlier ones did not apply. The
// sink rate is c times the speed, and a is compared with the sine of the nose angle limit. True
// means the aircraft stays down; false means a bounce or a crash.
bool AircraftClass::LandingCheck(float a, float c, int groundType) {
  AirframeClass& af = *theAirframe;
  const AuxAeroData* aux = af.auxaeroData;
  float sinkLimit = aux != nullptr ? aux->sinkRate : 15.0f;
  const float noseAngle = aux != nullptr ? aux->landingNoseAngle : 14.0f;
  float noseLimit = std::sin(noseAngle * kRadiansPerDegree);
  const float v = af.vt;
  const float sink = c * v;
  // Feature contact is worked out first and its state copied to onFlatFeature, which the surface
  // tests below read.
  FeatureCollision(af.groundZ);
  onFlatFeature = OnFeature();
  MonoPrint("LandingCheck onFlatFeature %s\n", onFlatFeature != 0 ? "TRUE" : "FALSE");
  const bool forgiving = af.IsSet(AirframeClass::Forgiving);
  if (forgiving) {
    sinkLimit *= 2.5f;
    // Widens the angle before taking the sine: 14 degrees becomes 166 * 14 / 90, about 25.8
    // degrees, so the limit goes from 0.24 to 0.44.
    noseLimit = std::sin((180.0f - noseAngle) * noseAngle / 90.0f * kRadiansPerDegree);
  } else if (af.IsSet(AirframeClass::ComputerFlown)) {
    noseLimit *= 2.0f;
    sinkLimit *= 2.0f;
  }
  const bool invulnerable = IsEntityFlagSet(LocalFlag::invulnerable);
  // Multiplies with the easing above: a base limit of 15 becomes 37.5 when forgiving and 75 when
  // invulnerable as well.
  if (invulnerable) sinkLimit *= 2.0f;
  const bool onRunway = af.IsSet(AirframeClass::OnRunway);
  // Types 6 to 9 count as rough only on bare ground; a runway or a flat feature covers them.
  const bool rough = onFlatFeature == 0 && !onRunway && groundType >= 6 && groundType <= 9;
  if (OnWater(groundType) || rough) {
    float damage;
    if (OnWater(groundType) && sink < 0.5f) {
      damage = maxStrength_;
    } else if (Chance(0.99f)) {
      const float rate = OnWater(groundType) ? 0.02f : 0.05f;
      // For c 0.1 and v 200 the sink is 20, giving (0.4 + 0.1) * 20 = 10 on water and (1.0 + 0.1)
      // * 20 = 22 on rough ground.
      damage = AtLeastOneSometimes(std::min((c * v * rate + 0.1f) * c * v, kMaxDamage));
    } else {
      // The remaining one case in a hundred is all or nothing: full strength if the fuel catches,
      // otherwise no damage.
      damage = CrashFuelTest(c) ? maxStrength_ : 0.0f;
    }
    // Invulnerability spares the engine and the stores here, but the damage message still goes
    // out.
    if (!invulnerable) {
      EngineHoldAndFlameout();
      if (Sms) Sms->ScrapeOff(a);
    }
    SendSelfDamage(damage, DamageKind::GroundCollisionDamage, 0.0f);
    return false;
  }
  if (IsPlayerVehicle(this) && onRunway && sinkLimit > 0.0f) {
    // The score is 1 at zero sink, 0.67 at the sink limit and 0 at three times it, and goes
    // negative beyond. The test for a positive limit keeps the division valid.
    aircrafthook::LandingScore((3.0f * sinkLimit - sink) / (3.0f * sinkLimit));
  }
  const bool onDeck = groundType == kShipGround || af.IsSet(AirframeClass::OnCarrier);
  const float sinTheta = std::sin(af.theta);
  // Normally the nose must be at or above the horizon; a deck allows about half a degree below.
  // The forgiving mode tests a instead, permitting a small negative value.
  const bool pitchOk = forgiving ? a >= -noseLimit / 8.0f : sinTheta >= (onDeck ? -0.01f : 0.0f);
  // A cosine of 0.94 allows about 20 degrees of bank to either side.
  const bool withinLimits = std::fabs(a) < noseLimit && pitchOk && std::cos(af.phi) >= 0.94f;
  if (!withinLimits) {
    float damage = AtLeastOneSometimes(std::min((c * v * 0.02f + 0.1f) * v * c, kMaxDamage));
    if (Chance(0.02f) && CrashFuelTest(c)) damage = kMaxDamage;
    SendSelfDamage(damage, DamageKind::GroundCollisionDamage, 0.0f);
    if (!invulnerable) {
      EngineHoldAndFlameout();
      if (Sms) Sms->ScrapeOff(a);
    }
    return false;
  }
  const bool gearDown = af.gearPos > 0.8f;
  // Past the attitude test, a computer-flown aircraft with its gear down lands whatever its sink
  // rate.
  if (af.IsSet(AirframeClass::ComputerFlown) && gearDown) {
    TouchDownEffects(true);
    return true;
  }
  // Soft is 1 on open ground and lowers the sink limits below. With a limit of 15, the three
  // gear-down steps end at 18.75, 26.25 and 45 on firm ground, but at 11.25, 13.125 and 22.5 on
  // soft ground.
  const float soft = !onRunway && !onDeck && onFlatFeature == 0 && groundType != kRoughGround ? 1.0f : 0.0f;
  if (sink < (1.25f - 0.5f * soft) * sinkLimit && gearDown) {
    TouchDownEffects(sink > 1.0f);
    return true;
  }
  if (sink < (1.0f - 0.5f * soft) * 1.75f * sinkLimit && gearDown) {
    TouchDownEffects(true);
    // Too hard to settle but not hard enough to break anything: the aircraft bounces, except on a
    // ship, where it stays down.
    return groundType == kShipGround;
  }
  const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  const int scrape = kFirstScrapeSound + platform::Rand() % 4;
  const bool gearFailed = af.IsSet(AirframeClass::GearFailed);
  if (sink < (1.0f - 0.5f * soft) * 3.0f * sinkLimit && gearDown) {
    TouchDownEffects(true);
    simhook::PlaySfxAt(scrape, x, y, z);
    // The gear gives way but no damage message is sent; the aircraft stays down on its broken
    // legs.
    if (!invulnerable && !gearFailed) {
      EngineHoldAndFlameout();
      CollapseGear(1, kGearCollapseSound);
    }
    return true;
  }
  simhook::PlaySfxAt(scrape, x, y, z);
  if (!invulnerable) {
    // Working gear absorbs part of the impact. With the gear fully down, a limit of 15 gives k 45,
    // so a sink of 50 costs 5 + 0.006 * 25 = 5.15; with failed gear k is 0 and the same sink costs
    // 20. This must read gearPos before CollapseGear overwrites it.
    const float k = (gearFailed ? 0.0f : 1.0f) * af.gearPos * 3.0f * sinkLimit;
    float damage = AtLeastOneSometimes(std::min(0.1f * sink + 0.006f * (sink - k) * (sink - k), kMaxDamage));
    if (Chance(0.03f) && CrashFuelTest(c)) damage = kMaxDamage;
    if (damage > 20.0f) EngineHoldAndFlameout();
    SendSelfDamage(damage, DamageKind::GroundCollisionDamage, 0.0f);
    // Gear that is fully up or has already failed cannot collapse, so a belly landing skips this.
    if (!gearFailed && af.gearPos > 0.0f) {
      const bool player = IsPlayerVehicle(this);
      CollapseGear(player ? 1 : 0, aux != nullptr ? aux->sndWheelBrakes : kGearCollapseSound);
    }
    if (Sms) Sms->ScrapeOff(a);
  }
  // Below twice the limit the aircraft stays down, even on its belly; above it the contact counts
  // as a crash.
  return sink < 2.0f * sinkLimit;
}

void AircraftClass::GroundCollision(float frameStep) {
  (void)frameStep;
  AirframeClass& af = *theAirframe;
  SimBaseClass* feature = FeatureCollision(af.groundZ);
  onFlatFeature = OnFeature();
  const float v = af.vt;
  if (feature != nullptr) {
    // At speed 100 this is 100 * (2 + 0.5) = 250; the cap is reached at a speed of about 211.
    const float damage = std::min(v * (0.02f * v + 0.5f), kMaxDamage);
    // Both parties take the same damage, each named as the other's shooter, with separate damage
    // kinds.
    SendDamage(this, feature, damage, DamageKind::FeatureCollisionDamage, 1.0f);
    SendDamage(feature, this, damage, DamageKind::ObjectCollisionDamage, 1.0f);
    if (IsOnGround()) {
      // Reverses the ground velocity and moves the aircraft three minor frames along it, so that
      // it does not stay inside the feature. The velocity is flipped first because the position
      // step uses the new sign.
      af.xdot = -af.xdot;
      af.ydot = -af.ydot;
      af.x += 3.0 * gMinorFrameSec * af.xdot;
      af.y += 3.0 * gMinorFrameSec * af.ydot;
      af.vt = 0.0f;
    }
    return;
  }
  if (onFlatFeature != 0) NotBuiltYet("PersistentObject collision");
}

void AircraftClass::PlaceOnRamp(SimInitData* data) {
  AirframeClass& af = *theAirframe;
  // Leaves the airframe parked with its weight on the wheels and the engine held, so that it
  // starts neither airborne nor running.
  af.flags &= ~AirframeClass::InAir;
  af.flags |= AirframeClass::WeightOnWheels | AirframeClass::EngineHold | AirframeClass::AfterburnerLock;
  af.zdot = 0.0f;
  SetFlag(kRampStart);
  NotBuiltYet("FlightClass parking object");
  const float heading = data->heading;
  af.initHeading = heading;
  af.initSpeed = 0.0f;
  // With z growing downward, the initial height lies 6 above the ramp position set below.
  af.initZ = data->z - 6.0f;
  SetPosition(data->x, data->y, data->z);
  SetYPR(heading, 0.0f, 0.0f);
  SetDelta(0.0f, 0.0f, 0.0f);
  // Copied after SetDelta, so the airframe's velocity agrees with the entity's zeroed one.
  af.xdot = XDelta(), af.ydot = YDelta(), af.zdot = ZDelta();
  af.vt = 0.0f;
  if (af.IsSet(AirframeClass::ComputerFlown)) af.initSpeed = std::sqrt(af.xdot * af.xdot + af.ydot * af.ydot);
  SetRotationRates(0.0f, 0.0f, 0.0f);
}
