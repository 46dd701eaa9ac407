// AircraftClass: the trails an aircraft leaves: contrails in the weather's contrail band (or when
// told to), engine smoke at high power, wingtip vortices in hard low turns and one to three
// columns of smoke from a damaged aircraft. A trail that is no longer wanted fades out as an
// effect of its own; one taken away with the aircraft (it sleeps) goes at once.
#include <algorithm>

#include "app/ConfigVars.h"
#include "graphics/sprites/DrawableTrail.h"
#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftEffectHooks.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/environment/Weather.h"

namespace {

// How long a trail given up goes on fading (seconds).
constexpr float kSlowDamageFade = 15.2f, kClearedDamageFade = 11.2f, kTrailFade = 21.2f;
constexpr int kContrailKind = 0, kDamageSmokeKind = 5, kWingTipKind = 19;
constexpr int kFireEffect = 92, kFireFlags = 17;
constexpr float kSlowest = 40.0f;           // ft/s: below it no trails
constexpr float kNoDrawableRadius = 25.0f;  // feet
constexpr float kVortexAlpha = 15.0f, kVortexLoad = 4.0f, kVortexCeiling = 10000.0f;
constexpr float kSmokeLow = 0.65f, kSmokeHigh = 1.0f;
constexpr int kMaxEngines = 4;

float RandomUnit() { return static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax); }
float RandomSigned() { return 2.0f * RandomUnit() - 1.0f; }

void GiveUp(DrawableTrail*& trail, float life) {
  if (trail == nullptr) return;
  aircrafteffect::FadeTrail(trail, life);
  trail = nullptr;
}

void TakeAway(DrawableTrail*& trail) {
  if (trail == nullptr) return;
  aircrafteffect::RemoveDrawable(trail);
  trail = nullptr;
}

// A trail's newest point; the trail is made there first when the slot is empty. Every trail a
// slot keeps has been given its first point, so a kept trail always holds points.
void NewestPoint(DrawableTrail*& trail, int kind, const float at[3]) {
  if (trail == nullptr) trail = simhook::StartTrail(kind, at[0], at[1], at[2]);
  if (trail != nullptr) simhook::AddTrailPoint(trail, at[0], at[1], at[2]);
}

}  // namespace

void AircraftClass::TrailsExec() {
  if (!theAirframe) return;
  AirframeClass& af = *theAirframe;
  const float strength = strengthRatio_;
  const float power = PowerOutput();
  if (GetVt() < kSlowest) {
    for (DrawableTrail*& trail : damageTrails_) GiveUp(trail, kSlowDamageFade);
    ReleaseEngineTrails(contrailTrails_);
    ReleaseEngineTrails(engineTrails_);
    if (strength < 0.5f && power > 0.65f) {
      SimSfxRequest fire = SimSfxRequest::At(kFireEffect, static_cast<float>(XPos()), static_cast<float>(YPos()),
                                             static_cast<float>(ZPos()), 3.5f, 4.5f);
      fire.dx = 20.0f * RandomSigned(), fire.dy = 20.0f * RandomSigned(), fire.dz = -20.0f * RandomUnit();
      fire.flags = kFireFlags;
      fire.moving = true;
      fire.form = SimSfxRequest::Form::moving;
      simhook::AddSfx(fire);
    }
    return;
  }
  const bool inAir = af.IsSet(AirframeClass::InAir);
  const bool trailsOn = simhook::WeatherEffects();
  const int smokeKind = inAir && af.EngineTrailType() >= 0 && trailsOn ? af.EngineTrailType() : -1;

  const float altitude = -static_cast<float>(ZPos()) * 0.001f;
  const bool inBand = TheWeather != nullptr && altitude > static_cast<float>(TheWeather->GetBandLow()) &&
                      altitude < static_cast<float>(TheWeather->GetBandHigh());
  if (inBand || IsSmokeOn()) {
    UpdateEngineTrails(kContrailKind, contrailTrails_);
  } else {
    ReleaseEngineTrails(contrailTrails_);
  }

  const AuxAeroData* aux = af.auxaeroData;
  const float height = -static_cast<float>(ZPos());
  WingtipTrails(aux != nullptr && aux->wingTipLocation[1] != 0.0f && trailsOn && height > 0.0f &&
                height < kVortexCeiling && af.alpha > kVortexAlpha && af.nzcgb > kVortexLoad);

  if (smokeKind >= 0 && power > kSmokeLow && power <= kSmokeHigh) {
    UpdateEngineTrails(smokeKind, engineTrails_);
  } else {
    ReleaseEngineTrails(engineTrails_);
  }

  DamageSmoke(strength, smokeKind >= 0);
  if (!g_bDisableFunkyChicken && strength < 0.5f && (platform::Rand() & 0xF) == 0xF) shakeMagnitude = 1.5f - strength;
}

void AircraftClass::WingtipTrails(bool wanted) {
  if (!wanted) {
    for (int side = 0; side < 2; ++side) GiveUp(wingTipTrails_[side], kTrailFade);
    return;
  }
  const float* tip = theAirframe->auxaeroData->wingTipLocation;
  const float (*m)[3] = DmxRows();
  for (int side = 0; side < 2; ++side) {
    const float y = side == 0 ? -tip[1] : tip[1];
    float at[3];
    for (int c = 0; c < 3; ++c) {
      const double position = c == 0 ? XPos() : (c == 1 ? YPos() : ZPos());
      at[c] = static_cast<float>(position) + tip[0] * m[0][c] + y * m[1][c] + tip[2] * m[2][c];
    }
    NewestPoint(wingTipTrails_[side], kWingTipKind, at);
  }
}

// The smoke of a damaged aircraft: more columns the worse the damage; a burning wreck's columns
// follow it but no new one starts.
void AircraftClass::DamageSmoke(float strength, bool engineSmoke) {
  if (strength > 0.5f) {
    if (!engineSmoke) GiveUp(damageTrails_[0], kClearedDamageFade);
    return;
  }
  const float r = Drawable() != nullptr ? Drawable()->Radius() : kNoDrawableRadius;
  const float (*m)[3] = DmxRows();
  float centre[3], left[3], right[3];
  for (int c = 0; c < 3; ++c) {
    const double position = c == 0 ? XPos() : (c == 1 ? YPos() : ZPos());
    const float offset = -r * m[0][c];
    centre[c] = static_cast<float>(position) + offset;
    right[c] = static_cast<float>(position) + 3.0f * m[1][c] + 0.75f * offset;
    left[c] = static_cast<float>(position) - 3.0f * m[1][c] + 0.75f * offset;
  }
  const float* points[3] = {centre, right, left};
  const bool wanted[3] = {true, strength < 0.35f, strength < 0.15f};
  for (int i = 0; i < 3; ++i) {
    if (strength < 0.0f) {
      if (damageTrails_[i] != nullptr) simhook::AddTrailPoint(damageTrails_[i], points[i][0], points[i][1], points[i][2]);
    } else if (wanted[i]) {
      NewestPoint(damageTrails_[i], kDamageSmokeKind, points[i]);
    }
  }
}

void AircraftClass::UpdateEngineTrails(int kind, DrawableTrail* slots[4]) {
  if (Drawable() == nullptr || !theAirframe || theAirframe->auxaeroData == nullptr) return;
  const AuxAeroData& aux = *theAirframe->auxaeroData;
  const float* engines[kMaxEngines] = {aux.engine1Location, aux.engine2Location, aux.engine3Location,
                                       aux.engine4Location};
  const int count = std::clamp(aux.nEngines, 0, kMaxEngines);
  const float (*m)[3] = DmxRows();
  for (int i = 0; i < count; ++i) {
    const float* e = engines[i];
    float at[3];
    for (int c = 0; c < 3; ++c) {
      const double position = c == 0 ? XPos() : (c == 1 ? YPos() : ZPos());
      at[c] = static_cast<float>(position) + e[0] * m[0][c] + e[1] * m[1][c] + e[2] * m[2][c];
    }
    NewestPoint(slots[i], kind, at);
  }
}

void AircraftClass::ReleaseEngineTrails(DrawableTrail* slots[4]) {
  for (int i = 0; i < kMaxEngines; ++i) GiveUp(slots[i], kTrailFade);
}

void AircraftClass::ReleaseDamageTrails() {
  for (DrawableTrail*& trail : damageTrails_) GiveUp(trail, kClearedDamageFade);
}

void AircraftClass::RemoveAllTrails() {
  for (DrawableTrail*& trail : damageTrails_) TakeAway(trail);
  for (DrawableTrail*& trail : contrailTrails_) TakeAway(trail);
  for (DrawableTrail*& trail : engineTrails_) TakeAway(trail);
}
