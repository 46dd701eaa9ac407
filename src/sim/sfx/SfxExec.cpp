// The frame run of an effect: range, feature smoke, wind, emissions, count-driven ends, ground
// contact and bounces, the end test, motion under gravity and drag, and the drawables' update.
#include <cmath>

#include "graphics/otw/DrawableObject.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/environment/Weather.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/sfx/SfxClass.h"
#include "vortlib/entities/GameRandom.h"
#include "vu/core/VuEntity.h"

namespace {

constexpr float kGravity = 32.177f;
constexpr unsigned kWindRefreshMs = 120000;
constexpr int kFireLoopSound = 105;

float WholeSeconds(unsigned ms) { return static_cast<float>(ms / 1000); }

bool Water(int groundType) { return groundType == 1 || groundType == 2; }

// One wind is shared by the effects, sampled where the effect that triggers the refresh happens to
// be. The next time is set before the weather test, so without weather the old wind stays and the
// test repeats two minutes later.
void RefreshWind(unsigned now, const float pos[3]) {
  if (now < sfxWindRefreshMs) return;
  sfxWindRefreshMs = now + kWindRefreshMs;
  if (TheWeather == nullptr) return;
  const float h = TheWeather->WindHeading(pos[0], pos[1], pos[2]);
  const float v = TheWeather->WindSpeed(pos[0], pos[1], pos[2]);
  sfxWind[0] = std::cos(h) * v;
  sfxWind[1] = std::sin(h) * v;
}

}  // namespace

// Returns 0 to end the effect and 1 to keep it. The entity reference is released and cleared
// together, so a later call stops at the first test.
int SfxClass::RunFeatureSmoke(unsigned now) {
  if (entity == nullptr) return 0;
  const int status = entity->Status() & 7;
  if (!entity->IsAwake() || status == 2 || status == 3 || entity->IsDead()) {
    VuDeReferenceEntity(entity);
    entity = nullptr;
    return 0;
  }
  if (WholeSeconds(now) >= nextTime) {
    if (const auto* drawn = dynamic_cast<const DrawableObject*>(entity->Drawable())) {
      // Here vel is an offset from the drawn object, not a speed. Without a DrawableObject the
      // last position is kept.
      pos[0] = drawn->X() + vel[0];
      pos[1] = drawn->Y() + vel[1];
      pos[2] = drawn->Z() + vel[2];
    }
    // The gap grows with range: 0.5 seconds close by, 3 seconds at 30000. As the test uses whole
    // seconds, a time of 10.5 comes due at 11.
    nextTime = WholeSeconds(now) + 0.5f + (range / 30000.0f) * 2.5f;
    Emit();
  }
  return 1;
}

// Returns 0 when the effect is over. The order matters: feature smoke, count-driven and tumbling
// effects leave early, so the ground test, end test and motion below do not apply to them.
int SfxClass::Exec() {
  const unsigned now = SfxNowMs();
  const float seconds = WholeSeconds(now);
  if (seconds >= nextRangeTime) UpdateRange(static_cast<float>(now) / 1000.0f);
  if (type == 100 || type == 101) return RunFeatureSmoke(now);
  RefreshWind(now, pos);
  if (count > 0 && seconds >= nextTime) {
    --count;
    // Lower detail stretches the gap: with an interval of 0.3 and a draw of 0, detail 1 gives 0.3
    // and detail 0.5 gives 0.45. It is set before Emit() because an emission may replace nextTime
    // and count.
    nextTime = seconds + interval + interval * (RandomSigned() + 1.0f - sfxDetail.load(std::memory_order_relaxed));
    Emit();
  }
  if ((flags & sfxflag::kCountDriven) != 0) {
    // Tested after the emission, which may have raised count again; ending here bypasses
    // EndEffect.
    if (count < 1) return 0;
    UpdateDrawables();
    return 1;
  }
  if ((flags & sfxflag::kTumbling) != 0 && entity != nullptr) return RunTumbling(now);

  int hit = 0, groundType = 4;
  float g = 0.0f;
  if ((flags & sfxflag::kMove) != 0 && (flags & sfxflag::kNoGroundTest) == 0) {
    g = OTWDriver.GetApproxGroundLevel(pos[0], pos[1]);
    // The approximate level serves while the effect is 100 or more above it; nearer, the exact
    // level decides the contact.
    if (pos[2] - g > -100.0f) g = OTWDriver.GetGroundLevel(pos[0], pos[1]);
    if (pos[2] >= g) {
      hit = 1;
      groundType = OTWDriver.GetGroundType(pos[0], pos[1]);
    }
  }
  if (hit != 0 && (flags & (sfxflag::kBounceSoft | sfxflag::kBounceHard)) != 0 && !Water(groundType)) {
    Rebound();
    // Placed 4 above the ground and slowed, with the soft factor winning if both flags are set.
    // Once each speed is below 10 the move flag goes, which also ends the ground tests, and the
    // piece rests until its time is up.
    pos[2] = g - 4.0f;
    const float keep = (flags & sfxflag::kBounceSoft) != 0 ? 0.3f : 0.8f;
    for (float& v : vel) v *= keep;
    if (std::fabs(vel[0]) < 10.0f && std::fabs(vel[1]) < 10.0f && std::fabs(vel[2]) < 10.0f) flags &= ~sfxflag::kMove;
    // A bounce is not an end, so the contact is cleared before the end test.
    hit = 0;
    if (entity != nullptr) entity->SetRotationRates(0.0f, 0.0f, 0.0f);
  }
  if (seconds > timeToLive || hit != 0 || pos[2] > 500.0f) {
    EndEffect(hit, g, groundType);
    return 0;
  }
  if (type == 37) simhook::PlaySfxAt(kFireLoopSound, pos[0], pos[1], pos[2]);
  if ((flags & sfxflag::kMove) != 0 && (flags & sfxflag::kFixedDrawables) == 0) {
    const float dt = sfxFrameTime;
    if ((flags & sfxflag::kGravity) != 0) {
      vel[0] *= 0.999f;
      vel[1] *= 0.999f;
      // Above a fall speed of 500 drag replaces gravity, which holds the speed near that value.
      if (vel[2] > 500.0f) {
        vel[2] *= 0.999f;
      } else {
        vel[2] += kGravity * dt;
      }
    } else if ((flags & sfxflag::kAimedShell) != 0) {
      vel[2] += kGravity * dt;
    }
    // Positive z is downwards, so this stops the descent but leaves a climb alone.
    if ((flags & sfxflag::kNoDescend) != 0 && vel[2] > 0.0f) vel[2] = 0.0f;
    for (int i = 0; i < 3; ++i) pos[i] += vel[i] * dt;
    if (entity != nullptr) {
      entity->SetPosition(pos[0], pos[1], pos[2]);
      entity->SetDelta(vel[0], vel[1], vel[2]);
      entity->SetYPR(entity->Yaw() + entity->YawDelta() * dt, entity->Pitch() + entity->PitchDelta() * dt,
                     entity->Roll() + entity->RollDelta() * dt);
      // Rebuilt last, from the angles just set.
      CalcTransformMatrix(entity);
    }
  }
  UpdateDrawables();
  return 1;
}
