// The guns engagement: its check, the speed it closes at, the gun tracking (the pipper flown onto
// the target, then held there while the fire request is set), the lead point and the aim law, and
// the firing of guns that cover the sides and the tail.
//
// The pipper is where a bullet fired now will be after its time of flight to the target: the
// aircraft's own velocity and the muzzle velocity along the bore, both times that time, and the
// fall under gravity, seen in the aircraft's body axes.
#include <algorithm>
#include <cmath>

#include "app/log/MonoPrint.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/SMS.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kDegreesPerRadian = 57.29578f;
// Converts feet per second to knots.
constexpr float kKnotsPerFps = 0.592474f;
constexpr float kGunRange = 3500.0f;
constexpr float kFireGunsRange = 12152.42f;  // 2 nm
constexpr float kHalfGravity = 16.0885f, kOneG = 32.177f, kTwiceGravity = 64.354f;
// The guns fire for the first 500 ms of each 2000 ms, a quarter of the time.
constexpr VU_TIME kBurstCycleMs = 2000, kBurstMs = 500;
// The error reported when the bullets cannot reach the target (they close no faster than it opens).
constexpr float kNoSolution = 180.0f;

float Deg(float degrees) { return degrees * kRadiansPerDegree; }

float OwnTrueAirspeed(const AircraftClass* self, const AirframeClass* airframe) {
  return airframe != nullptr ? airframe->vt : self->GetVt();
}

// The world vector w in the aircraft's body axes.
void ToBody(const AircraftClass* self, const float w[3], float b[3]) {
  const float* m = self->Dmx();
  // The matrix rows are the body axes in world terms. The first row is therefore the nose
  // direction, which GunsTrack uses as the bore.
  for (int i = 0; i < 3; ++i) b[i] = m[3 * i] * w[0] + m[3 * i + 1] * w[1] + m[3 * i + 2] * w[2];
}

}  // namespace

// The gun is expected on hardpoint 0. Without one the result is 0, and the lead calculations then
// run on the aircraft's own speed.
float DigitalBrain::GunMuzzleVelocity() {
  auto* sms = dynamic_cast<SMSClass*>(self->GetSMS());
  if (sms == nullptr || !sms->HasGun()) return 0.0f;
  const auto* gun = dynamic_cast<const GunClass*>(sms->GetHardpointWeapon(0));
  return gun != nullptr ? gun->initBulletVelocity : 0.0f;
}

// Entering and staying have different limits, so the mode does not flicker at the edge. At 35
// degrees it is entered below 35 and kept below 43.75. Staying also needs a target that is an
// airplane or a helicopter.
void DigitalBrain::GunsEngageCheck() {
  const SimTargetLocalData* data = AirData();
  const SimStores* stores = self->GetSMS();
  if (data == nullptr || stores == nullptr || !stores->HasGun() || !stores->GunHasRounds()) return;
  const bool ownEngagement = engageOrder == 1 || missionClass == 1 || airEngage;
  // The wide cone is for an aircraft with an engagement of its own, and returning to base narrows
  // it again.
  const float limit = Deg(!ownEngagement || curMode == RTBMode ? 15.0f : 35.0f);
  if (curMode == GunsEngageMode) {
    const auto* target = dynamic_cast<const VortanEntity*>(targetEntry->BaseData());
    const bool flying = target != nullptr && (target->IsAirplane() || target->IsHelicopter());
    if (data->range < kGunRange && flying && data->ata < 1.25f * limit) AddMode(GunsEngageMode);
    return;
  }
  if (data->range <= kGunRange && data->ata < limit && (atcFlags & kHasGun) != 0) AddMode(GunsEngageMode);
}

// Chooses the speed from range and closure, then leaves the flying to GunsTrack. Below 90 degrees
// of ataFrom the reference speed is used unchanged.
void DigitalBrain::GunsEngage() {
  const SimTargetLocalData* data = AirData();
  const auto* target = data != nullptr ? dynamic_cast<const VortanEntity*>(targetEntry->BaseData()) : nullptr;
  if (target == nullptr) return;
  const float k = self->GetKias(), targetKnots = target->GetKias(), range = data->range;
  float speed = refSpeed;
  if (data->ataFrom >= Deg(90.0f)) {
    // Between 90 and 120 degrees the sense is reversed: the shorter the range, the larger the
    // wanted closure. A range of 1000 counts as 2000 here.
    const float c = data->ataFrom >= Deg(120.0f) ? range : 3000.0f - range;
    const float closure = -data->rangeDot * kKnotsPerFps;
    // The wanted closure is 50 knots for each 1000 ft beyond 1400, less an allowance for the
    // present closure. At 2400 ft and no closure it is 50 knots. At 100 knots of closure it falls
    // to 25, so h is -75 and the aircraft slows.
    float s = std::clamp((c - 1400.0f - 5.0f * closure) / 1000.0f * 50.0f, -350.0f, 1000.0f);
    s = std::min(s, targetKnots + 50.0f);
    const float h = s - closure;
    if (range < 2000.0f) {
      if (s >= closure) {
        GunsTrack(std::min(targetKnots, k + h));
        if (IsStuck()) MonoPrint(kLufberyTrace);
        return;
      }
      MachHold(targetKnots - 100.0f, k, 0);
      if (range < 800.0f) RollAndPull();
      // The closure comes off twice here, once within h, which makes the slowing harder at short
      // range. With 350 knots, s = 20 and a closure of 60, the result is 250, or the target's
      // speed if that is lower.
      speed = std::min(targetKnots, k + h - closure);
    } else if (s >= closure) {
      // The result is the pipper error in degrees. The value for no solution is 180, so it leads
      // to OverBMode too.
      if (GunsTrack(std::min(targetKnots + 30.0f, k + h)) > 2.0f) AddMode(OverBMode);
      return;
    } else {
      speed = std::min(targetKnots, k + h);
    }
  }
  GunsTrack(speed);
}

// Predicts the pipper, compares it with the target's azimuth and elevation, then either flies the
// lead point or holds the pipper on the target. Returns the error in degrees.
float DigitalBrain::GunsTrack(float speed) {
  const SimTargetLocalData* data = AirData();
  if (data == nullptr) return kNoSolution;
  const float muzzle = GunMuzzleVelocity();
  const float vt = OwnTrueAirspeed(self, airframe);
  // rangeDot is positive while the range grows. An airspeed of 800, a muzzle velocity of 3300 and
  // an opening rate of 100 leave 4000 ft/s.
  const float closing = vt + muzzle - data->rangeDot;
  const float gain = 2.0f * (1.0f + std::sin(data->ataFrom));
  // Also protects the division below from a zero or negative divisor.
  if (closing <= 0.0f) {
    // The target opens faster than the bullets close: no solution this frame, the lead point is
    // flown and nothing is fired.
    gunTracking = 0;
    GunLeadPoint(speed, gain);
    MachHold(speed, self->GetKias(), 0);
    return kNoSolution;
  }
  // The range is capped, so at 3000 ft and 4000 ft/s the time is 0.5 s rather than 0.75 s.
  const float t = std::min(data->range, 2000.0f) / closing;
  const float* m = self->Dmx();
  // The z axis points down, so the fall is added: about 4 ft after half a second.
  const float world[3] = {(static_cast<float>(self->XDelta()) + muzzle * m[0]) * t,
                          (static_cast<float>(self->YDelta()) + muzzle * m[1]) * t,
                          (static_cast<float>(self->ZDelta()) + muzzle * m[2]) * t + kHalfGravity * t * t};
  float b[3];
  ToBody(self, world, b);
  const float pipperAz = std::atan2(b[1], b[0]);
  const float pipperEl = std::atan2(-b[2], std::sqrt(b[0] * b[0] + b[1] * b[1] + 0.1f));
  // The floor on the frame time keeps the rates finite when a frame has no length.
  const float frameRate = 1.0f / std::max(SimFrameTimeSeconds(), 0.001f);
  const float pipperRate = std::hypot(pipperAz - lastPipperAz, pipperEl - lastPipperEl) * frameRate;
  // The previous values are replaced only after the rate has been formed from them. The same holds
  // for the error below.
  lastPipperAz = pipperAz, lastPipperEl = pipperEl;
  lastGunAngle = std::hypot(pipperAz, pipperEl);
  const float daz = data->az - pipperAz, del = data->el - pipperEl;
  const float error = std::hypot(daz, del);
  const float errorRate = (error - lastPipperError) * frameRate;
  lastPipperError = error;
  if (error > Deg(60.0f)) speed = refSpeed;
  // Taken before the state can change, so the frame that captures the target is still treated as a
  // lead frame further down.
  const bool tracking = gunTracking != 0;
  if (tracking) {
    GunsTrackingFrame(daz, del, errorRate, pipperRate, muzzle);
  } else {
    GunLeadPoint(speed, gain);
    if (std::fabs(daz) < Deg(2.0f) && del > Deg(-2.0f) && del < Deg(0.5f)) {
      gunTracking = 1;
      // The load at the moment of capture is stored, and GunsTrackingFrame then holds it.
      gunTrackGs = airframe != nullptr ? airframe->nzcgb : 1.0f;
    }
  }
  const float pitchBefore = pStick;
  MachHold(speed, self->GetKias(), 0);
  const float margin = airframe != nullptr ? (airframe->curMaxGs - airframe->nzcgb) * Deg(5.0f) : 0.0f;
  // MachHold may have changed the pitch stick, so the aim law's pull is put back while there is
  // load in reserve. Each spare g counts as 5 degrees: with a limit of 7 and a load of 3 the
  // margin is 20 degrees, which covers an error of 10 but not one of 25.
  if (!tracking && margin > error) pStick = pitchBefore;
  return error * kDegreesPerRadian;
}

// Relies on the caller having checked that AirData is not null. A fire request made here stands
// even if the tracking ends in the same frame.
void DigitalBrain::GunsTrackingFrame(float daz, float del, float errorRate, float pipperRate, float muzzle) {
  const SimTargetLocalData& data = *AirData();
  // Fires only with the pipper close and steady, and with the target within two seconds of flight
  // at muzzle velocity. The window is narrower in azimuth than the one that ends the tracking.
  if (std::fabs(daz) < Deg(1.5f) && del > Deg(-1.5f) && del < Deg(0.5f) && std::fabs(errorRate) < Deg(50.0f) &&
      data.range < 2.0f * muzzle) {
    flags |= kGunFire;
  }
  // Holds the captured load with the wings' roll left alone, instead of chasing the target.
  stickCmd(std::max(gunTrackGs - 1.0f, 0.0f), maxGs, kGClamped);
  RollCmd(0.0f);
  const bool lost = std::fabs(daz) >= Deg(3.5f) || del >= Deg(0.5f) || del <= Deg(-1.5f) || pipperRate >= Deg(10.0f);
  if (lost || data.range >= 3000.0f || std::fabs(trackFilter[0]) >= 0.01f) gunTracking = 0;
}

float DigitalBrain::GunLeadPoint(float speed, float gain) {
  (void)speed;
  const SimTargetLocalData* data = AirData();
  const auto* target = data != nullptr ? dynamic_cast<const VortanEntity*>(targetEntry->BaseData()) : nullptr;
  if (target == nullptr) return 0.0f;
  const float closing = OwnTrueAirspeed(self, airframe) + GunMuzzleVelocity();
  float t = closing > 0.0f ? gain * data->range / closing : 0.0f;
  // Beyond 45 degrees off the nose the lead shrinks, to half at 67.5 degrees and to nothing from
  // 90 on.
  if (data->ata > Deg(45.0f)) t *= std::max(1.0f - (data->ata - Deg(45.0f)) / Deg(45.0f), 0.0f);
  // The point is raised above the target's path, since subtracting from z moves it up. For t = 0.5
  // s that is about 16 ft.
  SetTrackPoint(static_cast<float>(target->XPos()) + t * target->XDelta(),
                static_cast<float>(target->YPos()) + t * target->YDelta(),
                static_cast<float>(target->ZPos()) + t * target->ZDelta() - kTwiceGravity * t * t);
  return AimAtPoint(maxGs);
}

// Turns the track point into stick commands. The point is first moved by the relative motion
// during the bullet's flight and raised for the fall, then split into a roll to bring it onto the
// lift line and a pull towards it.
float DigitalBrain::AimAtPoint(float gLimit) {
  const SimTargetLocalData* data = AirData();
  const auto* target = data != nullptr ? dynamic_cast<const VortanEntity*>(targetEntry->BaseData()) : nullptr;
  const float to[3] = {trackX - static_cast<float>(self->XPos()), trackY - static_cast<float>(self->YPos()),
                       trackZ - static_cast<float>(self->ZPos())};
  const float distance = std::sqrt(to[0] * to[0] + to[1] * to[1] + to[2] * to[2]);
  const float closing = OwnTrueAirspeed(self, airframe) + GunMuzzleVelocity() - (data != nullptr ? data->rangeDot : 0.0f);
  const float t = closing > 0.0f ? distance / closing : 0.0f;
  const float tv[3] = {target != nullptr ? target->XDelta() : 0.0f, target != nullptr ? target->YDelta() : 0.0f,
                       target != nullptr ? target->ZDelta() : 0.0f};
  const float predicted[3] = {to[0] + t * (tv[0] - self->XDelta()), to[1] + t * (tv[1] - self->YDelta()),
                              to[2] + t * (tv[2] - self->ZDelta()) - 4.0f - kOneG * t * t};
  float b[3];
  ToBody(self, predicted, b);
  // Zero means that the point lies straight above the canopy, on the lift line. Doubling the
  // vertical part makes a small sideways offset ask for less roll.
  const float phi = std::atan2(b[1], -2.0f * b[2]);
  const float a = std::atan2(std::sqrt(b[1] * b[1] + 4.0f * b[2] * b[2]), b[0]);
  // Far off the lift line the pull waits for the roll: the share falls as 25 degrees / |phi|.
  const float share = std::fabs(phi) <= Deg(25.0f) ? 1.0f : Deg(25.0f) / std::fabs(phi);
  // The factor is twice the degrees in a radian, so a = 0.05 asks for about 5.7 at full share. At
  // a phi of 50 degrees the share is 0.5 and the pull is halved.
  stickCmd(share * a * 114.59156f, gLimit, kGClamped);
  RollCmd(phi * kDegreesPerRadian);
  YawCmd(0.0f);
  SetMaxRoll(std::fabs(phi + self->Roll()) * kDegreesPerRadian);
  SetRollFade(std::fabs(phi) * kDegreesPerRadian);
  return a;
}

void DigitalBrain::FireGuns() {
  SimTargetEntry* entry = targetEntry;
  const SimTargetLocalData* data = entry != nullptr ? entry->LocalData() : nullptr;
  const auto* target = data != nullptr ? dynamic_cast<const VortanEntity*>(entry->BaseData()) : nullptr;
  bool firing = false;
  if (target != nullptr && data->range < kFireGunsRange) {
    if (target->OnGround()) {
      // True only for a target abeam on the left, with an azimuth from -105 to -75 degrees. The
      // same angle on the right does not pass.
      firing = std::fabs(-data->az - Deg(90.0f)) < Deg(15.0f);
    } else {
      // The angle from straight behind: an azimuth of 160 degrees either way gives 20 and passes.
      const float offTail = kPi - std::fabs(data->az);
      firing = offTail < Deg(30.0f) && std::fabs(data->el) < Deg(30.0f);
    }
  }
  // At 4300 ms the remainder is 300 and the guns fire, while at 3400 ms it is 1400 and they pause.
  firing = firing && gSimElapsedMs.load() % kBurstCycleMs < kBurstMs;
  if (firing) {
    gunFiring = true;
    // The muzzles are aimed before the guns are stepped below, so a burst uses this frame's lead.
    FireGunAt(entry, *data);
  } else {
    gunFiring = false;
  }
  auto* sms = dynamic_cast<SMSClass*>(self->GetSMS());
  if (sms == nullptr) return;
  // The guns step with the side and tail guns' bursts or the tracking's fire request.
  int trigger = firing || (flags & kGunFire) != 0 ? 1 : 0;
  for (int n = 0; n < sms->NumHardpoints(); ++n) {
    if (auto* gun = dynamic_cast<GunClass*>(sms->GetHardpointWeapon(n)); gun != nullptr) {
      // Each gun is stepped on every frame, with a trigger of 0 when nothing is to be fired.
      gun->Exec(&trigger, self->DmxRows(), targetList, 0);
    }
  }
}

// The lead of the side or tail guns: the target's position after the bullet's time of flight,
// raised by the fall, as the guns' azimuth and elevation.
void DigitalBrain::FireGunAt(SimTargetEntry* entry, const SimTargetLocalData& data) {
  auto* sms = dynamic_cast<SMSClass*>(self->GetSMS());
  const auto* target = dynamic_cast<const VortanEntity*>(entry->BaseData());
  if (sms == nullptr || target == nullptr) return;
  for (int n = 0; n < sms->NumHardpoints(); ++n) {
    auto* gun = dynamic_cast<GunClass*>(sms->GetHardpointWeapon(n));
    // Skips a gun without muzzle velocity, for which the flight time would divide by zero. Its
    // muzzle angles stay as they were.
    if (gun == nullptr || gun->initBulletVelocity <= 0.0f) continue;
    // Each gun has its own flight time. At 3000 ft and 3000 ft/s it is 1 s, which raises the aim
    // by about 32 ft.
    const float t = data.range / gun->initBulletVelocity;
    const float w[3] = {static_cast<float>(target->XPos() - self->XPos()) + t * target->XDelta(),
                        static_cast<float>(target->YPos() - self->YPos()) + t * target->YDelta(),
                        static_cast<float>(target->ZPos() - self->ZPos()) + t * target->ZDelta() -
                            kOneG * t * t};
    float b[3];
    ToBody(self, w, b);
    // Both angles are in radians from the nose, positive to the right and, because body z points
    // down, positive upwards.
    gun->muzzleA = std::atan2(b[1], b[0]);
    gun->muzzleB = std::atan2(-b[2], std::sqrt(b[0] * b[0] + b[1] * b[1]));
  }
}
