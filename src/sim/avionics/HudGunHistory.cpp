// HudClass: the ownship's gun-line history — where the aircraft was and how fast a bullet fired
// then would travel — recorded every frame into a ring of 146 entries (one per 33 ms, about 4.8 s),
// and the look-up of the two entries around a past moment with the interpolation between them.
#include <cmath>

#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/Hud.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/Gun.h"

namespace {

constexpr int32_t kAdvanceMs = 32;

}  // namespace

float HudClass::MuzzleVelocity() const {
  const SimStores* stores = ownship != nullptr ? ownship->GetSMS() : nullptr;
  const auto* gun = stores != nullptr ? dynamic_cast<const GunClass*>(stores->GunObject()) : nullptr;
  // A gun whose data give no muzzle velocity flies as a missing one does.
  return gun != nullptr && gun->initBulletVelocity > 0.0f ? gun->initBulletVelocity : kDefaultMuzzleVelocity;
}

void HudClass::RecordGunHistory(float x, float y, float z, float flightPathPitch, float flightPathHeading,
                                float gunPitch, float gunHeading, float airspeed) {
  const int32_t now = static_cast<int32_t>(gSimElapsedMs.load());
  if (now - historyTime > kAdvanceMs) {
    historyIndex = (historyIndex + 1) % kHistory;
    historyTime = now;
  }
  const SimStores* stores = ownship != nullptr ? ownship->GetSMS() : nullptr;
  const auto* gun = stores != nullptr ? dynamic_cast<const GunClass*>(stores->GunObject()) : nullptr;
  const float m = gun != nullptr ? gun->initBulletVelocity : kDefaultMuzzleVelocity;
  const float cg = std::cos(flightPathPitch), cs = std::cos(flightPathHeading), ss = std::sin(flightPathHeading);
  const float ct = std::cos(gunPitch), cp = std::cos(gunHeading), sp = std::sin(gunHeading);
  GunHistoryEntry& e = gunHistory[historyIndex];
  e.time = now;
  e.x = x;
  e.y = y;
  e.z = z;
  e.vx = airspeed * cg * cs + m * ct * cp;
  e.vy = airspeed * cg * ss + m * ct * sp;
  e.vz = -airspeed * std::sin(flightPathPitch) - m * std::sin(gunPitch);
}

HudClass::HistoryPair HudClass::FindHistoryPair(int ageMs) const {
  int position = 0;
  return FindHistoryPairFrom(ageMs, &position);
}

// The scan runs from the entry being written back to 0, then from 145 back to the one after it;
// `position` is where in that order it starts and, on return, where the older entry was found
// (kHistory for none). Every entry before the found one is no older than the moment, so a look-up
// of an older moment can start there and find what a full scan would.
HudClass::HistoryPair HudClass::FindHistoryPairFrom(int ageMs, int* position) const {
  const int32_t t = static_cast<int32_t>(gSimElapsedMs.load()) - ageMs;
  int older = -1;
  int s = *position;
  for (; s < kHistory; ++s) {
    const int i = s <= historyIndex ? historyIndex - s : kHistory - 1 - (s - historyIndex - 1);
    if (gunHistory[i].time < t) {
      older = i;
      break;
    }
  }
  *position = s;
  if (older < 0) older = (historyIndex + 1) % kHistory;
  HistoryPair pair;
  pair.older = older;
  pair.newer = (older + 1) % kHistory;
  const float span = static_cast<float>(gunHistory[pair.newer].time) - static_cast<float>(gunHistory[older].time);
  // Two entries of the same time (a ring never refilled) give no interpolation.
  pair.fraction = span != 0.0f ? (static_cast<float>(gunHistory[pair.newer].time) - static_cast<float>(t)) / span : 0.0f;
  return pair;
}

namespace {

float Blend(float older, float newer, float fraction) { return newer + (older - newer) * fraction; }

}  // namespace

float HudClass::HistoryX(float f, int older, int newer) const { return Blend(gunHistory[older].x, gunHistory[newer].x, f); }
float HudClass::HistoryY(float f, int older, int newer) const { return Blend(gunHistory[older].y, gunHistory[newer].y, f); }
float HudClass::HistoryZ(float f, int older, int newer) const { return Blend(gunHistory[older].z, gunHistory[newer].z, f); }
float HudClass::HistoryXDot(float f, int older, int newer) const {
  return Blend(gunHistory[older].vx, gunHistory[newer].vx, f);
}
float HudClass::HistoryYDot(float f, int older, int newer) const {
  return Blend(gunHistory[older].vy, gunHistory[newer].vy, f);
}
float HudClass::HistoryZDot(float f, int older, int newer) const {
  return Blend(gunHistory[older].vz, gunHistory[newer].vz, f);
}
