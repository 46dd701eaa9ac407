// The physics of a tumbling object (a wreck, an ejected part, a falling store) carried as the
// effect's entity: it rotates about its pivot, bounces with dust and impact puffs, turns to the
// ground slope, rolls to rest at its rest attitude and lies still until its end time.
#include <cmath>
#include <cstring>

#include "graphics/otw/DrawableObject.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/objects/ObjectMath.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/sfx/SfxAngles.h"
#include "sim/sfx/SfxClass.h"
#include "sim/sfx/SfxSoundChannels.h"
#include "vortlib/entities/GameRandom.h"

namespace {

constexpr float kGravity = 32.177f;
constexpr float kPi = 3.1415927f, kHalfPi = kPi / 2.0f;
// Angles are in radians and rates in radians per second: the slope tolerance is 3 degrees, the
// scrape rate 20 and the rest rate 15 degrees per second.
constexpr float kSlopeTolerance = 0.05235987f, kRestTolerance = 0.02f;
constexpr float kScrapeRate = 0.3490658f, kRestRate = 0.26179937f;
constexpr int kCrunchSound = 178, kScrapeSound = 168, kRestSound = 144;

float WholeSeconds(unsigned ms) { return static_cast<float>(ms / 1000); }
bool Has(int32_t flags, int32_t bit) { return (flags & bit) != 0; }

void Puff(int type, const float p[3], float ttl, float scale) { QueueSfx(new SfxClass(type, p, ttl, scale)); }

// The target attitude on the slope and the entity's turn toward it; true when reached.
bool TurnToSlope(SimBaseClass* e, const Tpoint& normal) {
  const float n[3] = {normal.x, normal.y, normal.z};
  float aligned[3][3];
  SfxGroundAlignMatrix(n, e->Yaw(), aligned);
  float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
  SfxMatrixToEuler(aligned, &yaw, &pitch, &roll);
  float p = SfxWrapAngle(e->Pitch()), r = e->Roll();
  // Brings a pitch past the vertical back within a quarter turn and turns the heading half round
  // instead: 2.0 becomes 1.14, and -2.0 becomes -1.14.
  if (p > kHalfPi) {
    p = kPi - p;
    yaw += kPi;
  } else if (p < -kHalfPi) {
    p = -p - kPi;
    yaw += kPi;
  }
  const bool pitched = SfxTurnAngleToward(&p, pitch, 0.5f, kSlopeTolerance) != 0;
  const bool rolled = SfxTurnAngleToward(&r, roll, 0.5f, kSlopeTolerance) != 0;
  // The exact target replaces the last small difference only when both angles are within
  // tolerance; until then each call takes another step, while the yaw is set at once.
  if (pitched && rolled) p = pitch, r = roll;
  e->SetYPR(yaw, p, r);
  return pitched && rolled;
}

}  // namespace

// Advances the entity by one frame and returns 0 once the effect has ended, else 1. The flags
// carry the stages between frames: kMove while it travels, kMove with kAtRest while it settles to
// its rest angles, neither for one frame, then kAtRest alone when it lies still.
int SfxClass::RunTumbling(unsigned now) {
  SimBaseClass* e = entity;
  const float dt = sfxFrameTime;
  int mask = 0;
  Tpoint normal{0.0f, 0.0f, -1.0f};
  const float g = OTWDriver.GetGroundLevel(pos[0], pos[1], &normal);
  // z grows downward, so contact begins less than 5 ft above the ground: at ground -100, a height
  // of -103 counts as a hit.
  bool hit = pos[2] - g > -5.0f, land = false;
  const int groundType = hit ? OTWDriver.GetGroundType(pos[0], pos[1]) : 4;
  const bool water = hit && (groundType == 1 || groundType == 2);
  const bool watched = Has(flags, sfxflag::kWatched);
  // Water stops the object for good: the end test below sees it and returns before any further
  // motion.
  if (water) {
    flags &= ~(sfxflag::kTumbling | sfxflag::kMove);
  } else if (hit) {
    hit = false;
    land = true;
    // Taken before the damping, so that the dust follows the impact speed: 400 ft/s gives 4 and a
    // dust scale of 9, and from 1000 ft/s up it stays 15.
    const float drop = std::fabs(vel[2]) * 0.01f;
    const float dust = drop < 10.0f ? 15.0f - (10.0f - drop) : 15.0f;
    vel[0] *= 0.75f, vel[1] *= 0.75f, vel[2] *= 0.25f;
    // Only a fall still above 32.177 after the damping bounces: 200 becomes 50 and turns upward,
    // while 100 becomes 25 and keeps going down.
    if (vel[2] > kGravity) vel[2] = -vel[2];
    if (Has(flags, sfxflag::kBounced)) {
      if (std::fabs(vel[0]) > 1.0f && std::fabs(vel[1]) > 1.0f && std::fabs(vel[2]) > 5.0f) {
        // This call only stores the sound in the shared channel. The mask collects the channels to
        // play near the end of the frame, where their waits apply.
        if (watched) SfxSoundChannels(1, kCrunchSound, 1, now, pos), mask |= 1;
        Puff(72, pos, 2.5f, dust);
      }
    } else {
      // The first contact picks one of ten sounds: t of 0..4 gives 43..47, and 5..9 gives 28..32.
      const int t = static_cast<int>(RandomUnitFloat() * 9.99f);
      SfxSoundChannels(4, t > 4 ? t + 23 : t + 43, 1, now, pos);
      mask |= 4;
      flags |= sfxflag::kBounced;
      Puff(50, pos, 4.0f, dust);
    }
    if (Has(flags, sfxflag::kMove) && !Has(flags, sfxflag::kAtRest)) flags |= sfxflag::kTurnToSlope;
  }
  // Compared in whole seconds, as the end time was made from them: an end time of 15 lasts until
  // the clock reaches 16000 ms.
  if (WholeSeconds(now) > timeToLive || water) {
    EndEffect(water ? 1 : 0, g, groundType);
    return 0;
  }
  if (Has(flags, sfxflag::kTurnToSlope)) {
    // An object that has bounced more than 30 ft up gives up the turn; its next contact asks for
    // it again.
    if (pos[2] - g > -30.0f) {
      if (TurnToSlope(e, normal)) flags &= ~sfxflag::kTurnToSlope;
    } else {
      flags &= ~sfxflag::kTurnToSlope;
    }
  }
  if (Has(flags, sfxflag::kMove)) {
    float yawRate = e->YawDelta(), pitchRate = e->PitchDelta(), rollRate = e->RollDelta();
    // Nearly stopped over the ground, the spin dies away. The factors apply per call, not per
    // second, and the stored rates carry the loss into the next frame.
    if (std::fabs(vel[0]) < 2.0f && std::fabs(vel[1]) < 2.0f) {
      yawRate *= 0.95f, pitchRate *= 0.9f, rollRate *= 0.9f;
      e->SetRotationRates(yawRate, pitchRate, rollRate);
    }
    const bool turning = Has(flags, sfxflag::kTurnToSlope);
    if (!Has(flags, sfxflag::kAtRest)) {
      // On the ground only the heading spins, since TurnToSlope steers pitch and roll; in the air
      // only pitch and roll do.
      if (land || turning) {
        e->SetYPR(e->Yaw() + yawRate * dt, e->Pitch(), e->Roll());
        if (land && watched && yawRate > kScrapeRate) SfxSoundChannels(8, kScrapeSound, 1, now, pos), mask |= 8;
      } else {
        e->SetYPR(e->Yaw(), e->Pitch() + pitchRate * dt, e->Roll() + rollRate * dt);
      }
    }
    for (float& v : vel) v *= 0.99f;
    const bool slow = std::fabs(yawRate) < kRestRate && std::fabs(pitchRate) < kRestRate && std::fabs(rollRate) < kRestRate;
    // Settling begins only on the ground, slow in every direction, with little spin and the slope
    // turn finished. kAtRest then stops the spin and keeps a new contact from asking for another
    // slope turn.
    if (std::fabs(vel[0]) < 1.0f && std::fabs(vel[1]) < 1.0f && land && !turning && slow && std::fabs(vel[2]) < 5.0f) {
      flags |= sfxflag::kAtRest;
      float p = e->Pitch(), r = e->Roll();
      const bool pitched = SfxTurnAngleToward(&p, restPitch, 0.125f, kRestTolerance) != 0;
      const bool rolled = SfxTurnAngleToward(&r, restRoll, 0.375f, kRestTolerance) != 0;
      e->SetYPR(e->Yaw(), p, r);
      // Clearing both flags sends the next frame into the branch that lays the object on the
      // slope.
      if (pitched && rolled) {
        flags &= ~(sfxflag::kMove | sfxflag::kAtRest);
        vel[0] = vel[1] = vel[2] = 0.0f;
        if (watched) SfxSoundChannels(16, kRestSound, 1, now, pos), mask |= 16;
      }
    } else if (!land && !Has(flags, sfxflag::kLying)) {
      vel[2] += kGravity * dt;
    }
    // The matrix must be rebuilt from the new angles before it turns the pivot offset. The
    // velocity moves the pivot, and pos swings around it at the offset times the object scale.
    CalcTransformMatrix(e);
    float offset[3];
    SfxRotateVector(offset, pivotOffset, e->DmxRows());
    const float k = OTWDriver.GetObjectScale();
    for (int i = 0; i < 3; ++i) {
      pivot[i] += vel[i] * dt;
      pos[i] = pivot[i] + offset[i] * k;
    }
    const float under = OTWDriver.GetGroundLevel(pos[0], pos[1]);
    if (pos[2] > under) {
      pos[2] = under;
      // Slow objects lie down, which ends gravity for them; nothing in this method clears kLying.
      // Others falling faster than 32.177 are thrown back up.
      if (std::fabs(vel[0]) < 1.0f && std::fabs(vel[1]) < 1.0f && vel[2] < kGravity) {
        flags |= sfxflag::kLying;
        vel[2] = 0.0f;
      } else if (vel[2] > kGravity) {
        vel[2] = -vel[2];
      }
    }
    // The smaller z is the higher one, so this lifts a buried pivot to the ground and leaves one
    // in the air alone.
    pivot[2] = std::fmin(pivot[2], OTWDriver.GetGroundLevel(pivot[0], pivot[1]));
    e->SetPosition(pos[0], pos[1], pos[2]);
    // Runs once, since it sets kAtRest. The matrix and the angles are both written, so the lying
    // attitude holds in later frames without being computed again.
    e->SetDelta(vel[0], vel[1], vel[2]);
  } else if (!Has(flags, sfxflag::kAtRest)) {
    flags |= sfxflag::kAtRest;
    const float n[3] = {normal.x, normal.y, normal.z};
    float rest[3][3], aligned[3][3], m[3][3];
    SfxPitchRollMatrix(restPitch, restRoll, rest);
    SfxGroundAlignMatrix(n, e->Yaw(), aligned);
    SfxMatrixMultiply(m, aligned, rest);  // rest x aligned
    std::memcpy(e->DmxRows(), m, sizeof m);
    float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
    SfxMatrixToEuler(m, &yaw, &pitch, &roll);
    e->SetYPR(yaw, pitch, roll);
  }
  if (mask != 0) SfxSoundChannels(mask, 0, 0, now, pos);
  if (sfxCameraTarget == this && !sfxCameraDetached && watched) {
    const float* forward = e->Dmx();
    // The chase point 100 ft behind, kept at least 50 ft above the ground.
    float behind[3];
    for (int i = 0; i < 3; ++i) behind[i] = pivot[i] - 100.0f * forward[i];
    // With the ground at -200, the camera's z is at most -250.
    behind[2] = std::fmin(behind[2], OTWDriver.GetGroundLevel(behind[0], behind[1]) - 50.0f);
    for (int i = 0; i < 3; ++i) {
      OTWDriver.focusPoint[i] = pivot[i];
      OTWDriver.chaseOffset[i] = behind[i] - pivot[i];
    }
  }
  if (auto* bsp = dynamic_cast<DrawableBSP*>(e->Drawable())) {
    bsp->SetScale(OTWDriver.GetObjectScale());
    bsp->Update(Tpoint{pos[0], pos[1], pos[2]}, Pmatrix::FromRows(e->Dmx()));
  }
  return 1;
}
