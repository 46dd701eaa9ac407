// GunClass: the tracer gun's frame (the bullet pool, its cadence, hits on features, targets and
// the ground) and the dispersion of a new bullet.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "campaign/CampaignSimServices.h"
#include "platform/Rand.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/WeaponGraphics.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/game/CombatMessages.h"

namespace {

// Bits of g_nGunFix, the same option word whose bits 0x4 and 0x8 FiringInterval reads.
constexpr uint32_t kFixDispersion = 0x1;
constexpr uint32_t kFixNoTargetScale = 0x2;
constexpr uint32_t kFixShortMargin = 0x20;
constexpr float kFeatureSearchRange = 15190.5f;
constexpr float kDropBelowGround = 1500.0f;
constexpr float kTargetReach = 2.5f;
constexpr float kTargetScaleRange = 1.5f;
constexpr float kDispersionScale = 0.0005f;
constexpr float kTracerLength = 0.2f;
constexpr float kImpactScatter = 8.0f;
constexpr float kHitEffectLife = 1.5f;
constexpr int kHitEffect = 92;
constexpr int kFeatureImpactEffects[4] = {88, 89, 90, 91};
constexpr int kSplashEffect = 93;
constexpr int kDustEffects[3] = {94, 95, 96};
constexpr float kDegToRad = 0.017453292f;
// The muzzle streaks: the first steps out from the muzzle in four 6.2 ft stages; the others lie
// up to 25 ft out and 0.4 ft off the bore, never nearer to it than 0.2 ft.
constexpr int kSmokeStages = 4;
constexpr float kSmokeStage = 6.2f, kSmokeReach = 25.0f, kSmokeSpread = 0.4f, kSmokeInner = 0.2f;

// Gives a steep falloff: 0.5 becomes 0.0625.
float Fourth(float x) { return x * x * x * x; }

// Keeps the side of the bore: -0.05 becomes -0.2, while 0 goes to +0.2.
float PushedOut(float offset) {
  if (std::fabs(offset) >= kSmokeInner) return offset;
  return offset < 0.0f ? -kSmokeInner : kSmokeInner;
}

float Uniform01() { return static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax); }

SimBaseClass* SimObjectOf(VuEntity* entity) {
  auto* game = dynamic_cast<VortanEntity*>(entity);
  return game != nullptr && game->IsSimEntity() ? static_cast<SimBaseClass*>(game) : nullptr;
}

// A cheap test before the costly SegmentHits. Only the step's end point is looked at, so the
// margin has to cover the distance moved in the step.
bool InBox(const float next[3], const float at[3], float halfWidth, const float margin[3]) {
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(next[axis] - at[axis]) >= halfWidth + margin[axis]) return false;
  }
  return true;
}

void Effect(int kind, const float at[3], float life) {
  SimSfxRequest request;
  request.kind = kind;
  request.x = at[0], request.y = at[1], request.z = at[2];
  request.timeToLive = life;
  request.scale = 1.0f;
  simhook::AddSfx(request);
}

}  // namespace

// The angle is uniform from 0 up to its limit. The byte's lowest bit is masked off: byte 41 with a
// divisor of 2 gives a spread of 20 and at most 0.01 rad. With the option off no random numbers
// are drawn.
GunDispersion DrawGunDispersion(int dispersionByte) {
  GunDispersion d;
  if ((g_nGunFix & kFixDispersion) == 0 || g_fDispersionDivisor == 0.0f) return d;
  const float spread = static_cast<float>(dispersionByte & ~1) / g_fDispersionDivisor;
  d.angle = spread * Uniform01() * kDispersionScale;
  d.azimuth = platform::Rand() % 360;
  return d;
}

// Marks the slot empty but leaves the flight counters alone; ExecTracers lowers them when it sees
// burst at 0 after the step.
void GunClass::ClearSlot(Bullet& b) { b.burst = 0.0f; }

// Runs once a frame before any bullet moves, so every bullet is tested against the same copied
// positions. The lists hold raw pointers and are rebuilt from nothing on each call.
void GunClass::GatherCandidates(SimTargetEntry* targetList) {
  features_.clear();
  targets_.clear();
  SimBaseClass* carrier = parent;
  if (carrier == nullptr) return;
  const float blast = wcPtr != nullptr ? static_cast<float>(wcPtr->BlastRadius) : 0.0f;
  ForEachObjectiveNear(static_cast<float>(carrier->XPos()), static_cast<float>(carrier->YPos()), kFeatureSearchRange,
                       [&](VortanEntity* objective) {
                         const int n = CampBaseCountComponents(objective);
                         for (int i = 0; i < n; ++i) {
                           SimBaseClass* feature = SimObjectOf(CampBaseGetComponentByIndex(objective, i));
                           SimDrawable* drawable = feature != nullptr ? feature->Drawable() : nullptr;
                           if (drawable == nullptr || feature->IsDead()) continue;
                           // The blast radius widens a feature's box only for the coarse test;
                           // SegmentHits still decides. The scale of 1 is a filler, since
                           // HitsFeature does not read it.
                           features_.push_back(Candidate{feature, drawable, static_cast<float>(feature->XPos()),
                                                         static_cast<float>(feature->YPos()),
                                                         static_cast<float>(feature->ZPos()), blast + drawable->Radius(), 1.0f});
                         }
                       });
  for (SimTargetEntry* entry = targetList; entry != nullptr; entry = entry->next) {
    SimBaseClass* object = SimObjectOf(entry->BaseData());
    // Leaves out the carrier itself, so a gun cannot strike its own vehicle, and other weapons,
    // except ejected pilots, which count as weapons yet can be hit.
    if (object == nullptr || object == carrier || (object->IsWeapon() && !object->IsEject()) || object->IsExploding()) {
      continue;
    }
    SimDrawable* drawable = object->Drawable();
    const float range = entry->LocalData() != nullptr ? entry->LocalData()->range : 0.0f;
    // Reach is 2.5 seconds of flight at muzzle velocity, or 7040 ft at 2816 ft/s.
    if (drawable == nullptr || range >= kTargetReach * initBulletVelocity) continue;
    // Far targets are tested enlarged. At 2816 ft/s the scale passes 1 at 4224 ft and is 1.5 at
    // 6336 ft; the reach limit above keeps it under 1.67.
    float scale = range / (kTargetScaleRange * initBulletVelocity);
    if (scale < 1.0f || (g_nGunFix & kFixNoTargetScale) != 0) scale = 1.0f;
    targets_.push_back(Candidate{object, drawable, static_cast<float>(object->XPos()), static_cast<float>(object->YPos()),
                                 static_cast<float>(object->ZPos()), drawable->Radius(), scale});
  }
}

// Takes the first feature in list order that the segment strikes, not the nearest, and sends its
// damage at once.
bool GunClass::HitsFeature(const Bullet& b, const float next[3], const float margin[3]) {
  for (const Candidate& c : features_) {
    const float at[3] = {c.x, c.y, c.z};
    if (!InBox(next, at, c.halfWidth, margin)) continue;
    if (!c.drawable->SegmentHits(b.x, b.y, b.z, next[0] - b.x, next[1] - b.y, next[2] - b.z)) continue;
    Effect(kFeatureImpactEffects[platform::Rand() % 4], next, kHitEffectLife);
    SendDamageMessage(c.object, 0.0f, static_cast<int>(DamageKind::BulletDamage));
    return true;
  }
  return false;
}

// Like HitsFeature the first match wins, but the model's scale is taken into account and the
// segment is shifted back.
bool GunClass::HitsTarget(const Bullet& b, const float m[3], const float next[3], const float margin[3]) {
  for (const Candidate& c : targets_) {
    const float at[3] = {c.x, c.y, c.z};
    if (!InBox(next, at, c.halfWidth, margin)) continue;
    // A model scaled about its centre: the segment shrinks toward the centre instead.
    const float start[3] = {b.x - 0.5f * m[0], b.y - 0.5f * m[1], b.z - 0.5f * m[2]};
    float s[3], d[3];
    // With scale 1.5, a start 30 ft from the centre moves to 20 ft and a 150 ft step becomes 100
    // ft, which is the same as testing a model 1.5 times as large.
    for (int i = 0; i < 3; ++i) s[i] = at[i] + (start[i] - at[i]) / c.scale, d[i] = m[i] / c.scale;
    if (!c.drawable->SegmentHits(s[0], s[1], s[2], d[0], d[1], d[2])) continue;
    Effect(kHitEffect, next, kHitEffectLife);
    SendDamageMessage(c.object, 0.0f, static_cast<int>(DamageKind::BulletDamage));
    return true;
  }
  return false;
}

// Tests features, then targets, then the terrain, and stops at the first hit, so a bullet gives at
// most one result bit a frame. A hit empties the slot; otherwise the bullet moves on to next.
int GunClass::StepBullet(Bullet& b, float dt, bool lookUpGround, bool showImpact, bool carrierOnGround) {
  const float m[3] = {dt * b.dx, dt * b.dy, dt * b.dz};
  const float next[3] = {b.x + m[0], b.y + m[1], b.z + m[2]};
  float margin[3];
  for (int i = 0; i < 3; ++i) {
    // For a 150 ft step the short margin is 300 ft. The other form also multiplies by the rounds
    // fired in the frame: 0.05 s at 100 rounds/s makes it 1500 ft.
    margin[i] = (g_nGunFix & kFixShortMargin) != 0 ? std::fabs(2.0f * m[i])
                                                   : std::fabs(2.0f * dt * static_cast<float>(roundsPerSecond) * m[i]);
  }
  // Without a lookup the bullet uses the height that the last lookup stored, which may belong to
  // another bullet's position.
  float ground = groundCache_;
  if (lookUpGround) {
    ground = simhook::GroundLevel(next[0], next[1]);
    groundCache_ = ground;
  }
  if (HitsFeature(b, next, margin)) {
    ClearSlot(b);
    return kHitFeature;
  }
  if (HitsTarget(b, m, next, margin)) {
    ClearSlot(b);
    return kHitTarget;
  }
  // Gravity comes after the step has been worked out, so it first shows in the next frame's
  // movement. Down is positive z, hence the plus.
  b.dz += dt * kGravity;
  // Bullets of a carrier on the ground pass through the terrain test and live until 1500 ft below
  // it, so they end without an impact effect or a ground hit bit.
  if (carrierOnGround && next[2] > ground + kDropBelowGround) {
    ClearSlot(b);
    return 0;
  }
  // Smaller z is higher, so this is the bullet still above the ground.
  if (next[2] < ground || carrierOnGround) {
    b.x = next[0], b.y = next[1], b.z = next[2];
    return 0;
  }
  // The share of the step flown before the ground: from z -100 to 50 with ground at 0 it is 100 /
  // 150, about 0.67. A level step would divide by zero and takes 1; the clamp covers a start
  // already below the ground height.
  const float f = next[2] != b.z ? std::clamp((ground - b.z) / (next[2] - b.z), 0.0f, 1.0f) : 1.0f;
  b.x += f * m[0], b.y += f * m[1], b.z = ground;
  ClearSlot(b);
  if (showImpact) {
    // Only the effect is scattered, by up to 8 ft on each axis; the ground type is read at that
    // scattered point.
    const float at[3] = {b.x + kImpactScatter * (2.0f * Uniform01() - 1.0f),
                         b.y + kImpactScatter * (2.0f * Uniform01() - 1.0f), ground};
    const int type = simhook::GroundType(at[0], at[1]);
    Effect(type == 1 || type == 2 ? kSplashEffect : kDustEffects[platform::Rand() % 3], at, kHitEffectLife);
  }
  return kHitGround;
}

// Carries the fraction over between frames: 100 rounds/s at 0.025 s is 2.5, so 2 rounds go now and
// 3 in the next frame. With unlimited ammunition the count stops at 1, so firing never empties the
// gun.
void GunClass::TakeRounds(float dt) {
  roundAccumulator += dt * static_cast<float>(roundsPerSecond);
  if (roundAccumulator < 1.0f) return;
  const int whole = static_cast<int>(roundAccumulator);
  roundAccumulator -= static_cast<float>(whole);
  numRoundsRemaining = std::max(numRoundsRemaining - whole, unlimitedAmmo != 0 ? 1 : 0);
}

// Overwrites slot 0 and counts the bullet as in flight, so the slot must be empty and already
// uncounted. Needs at least one slot, which ExecTracers checks on entry.
void GunClass::FireBullet(const float (*dmx)[3], float dt) {
  SimBaseClass* carrier = parent;
  Bullet& b = bullet[0];
  const float cx = carrier != nullptr ? static_cast<float>(carrier->XPos()) : 0.0f;
  const float cy = carrier != nullptr ? static_cast<float>(carrier->YPos()) : 0.0f;
  const float cz = carrier != nullptr ? static_cast<float>(carrier->ZPos()) : 0.0f;
  // The bullet enters 30 times muzzleX ahead along the nose, while MuzzlePoint, which places the
  // flash, uses muzzleX unscaled.
  const float offset[3] = {30.0f * muzzleX, muzzleY, muzzleZ};
  b.x = cx + offset[0] * dmx[0][0] + offset[1] * dmx[1][0] + offset[2] * dmx[2][0];
  b.y = cy + offset[0] * dmx[0][1] + offset[1] * dmx[1][1] + offset[2] * dmx[2][1];
  b.z = cz + offset[0] * dmx[0][2] + offset[1] * dmx[1][2] + offset[2] * dmx[2][2];
  // Bullets that follow one another share a burst number; an empty slot 1 means a gap and starts a
  // new one. The first shot therefore gets 1, never the 0 that marks an empty slot.
  if (bullet.size() < 2 || bullet[1].burst == 0.0f) burstCounter += 1.0f;
  b.burst = burstCounter;
  // Name starts at byte 12 of the class data, so byte 31 is its index 19. The cast to uint8_t
  // keeps a high byte from turning negative.
  const GunDispersion d = DrawGunDispersion(wcPtr != nullptr ? static_cast<uint8_t>(wcPtr->Name[31 - 12]) : 0);
  const float along = std::cos(d.angle);
  // Azimuth 0 tilts the shot along the body z axis and 90 along y. The three parts form a unit
  // vector, so dispersion turns the velocity without changing its size.
  const float toY = std::sin(d.angle) * std::sin(static_cast<float>(d.azimuth) * kDegToRad);
  const float toZ = std::sin(d.angle) * std::cos(static_cast<float>(d.azimuth) * kDegToRad);
  const float v = initBulletVelocity;
  b.dx = v * (along * dmx[0][0] + toY * dmx[1][0] + toZ * dmx[2][0]);
  b.dy = v * (along * dmx[0][1] + toY * dmx[1][1] + toZ * dmx[2][1]);
  b.dz = v * (along * dmx[0][2] + toY * dmx[1][2] + toZ * dmx[2][2]);
  // Only an airplane in the air passes its own speed to the bullet.
  if (carrier != nullptr && carrier->IsAirplane() && !carrier->OnGround()) {
    b.dx += carrier->XDelta(), b.dy += carrier->YDelta(), b.dz += carrier->ZDelta();
  }
  b.x += 0.5f * dt * b.dx, b.y += 0.5f * dt * b.dy, b.z += 0.5f * dt * b.dz;
  ++bulletsInFlight;
  ++totalBulletsInFlight;
  TakeRounds(dt);
}

// The frame runs in a fixed order: refill, shift and step the pool, fire into slot 0, then place
// the tracers. A new bullet is thus drawn in the frame it is fired and first moves in the next.
int GunClass::ExecTracers(int* trigger, const float (*dmx)[3], SimTargetEntry* targetList, int precise) {
  const float dt = gMajorFrameSec;
  if (unlimitedAmmo != 0) {
    // Refills at a tenth of the firing rate: 100 rounds/s at 0.05 s gives half a round a frame, so
    // one round every second frame, up to maxRounds.
    refill_ += dt * static_cast<float>(roundsPerSecond) * 0.1f;
    const int whole = static_cast<int>(refill_);
    refill_ -= static_cast<float>(whole);
    numRoundsRemaining = std::min(numRoundsRemaining + whole, maxRounds);
  }
  const bool firing = trigger != nullptr && *trigger != 0;
  if (!firing) StopMuzzleEffects();
  // An idle gun stops here, so its interval timer stands still; after the trigger is released the
  // work goes on until the last bullet is gone.
  if (numBullets <= 0 || (!firing && bulletsInFlight <= 0)) return 0;
  intervalTimer += dt;
  const bool shift = intervalTimer >= FiringInterval(dt);
  if (shift) intervalTimer = 0.0f;
  const bool carrierOnGround = parent != nullptr && parent->OnGround();
  GatherCandidates(targetList);
  int result = 0;
  bool groundDone = false, impactShown = false;
  const int last = numBullets - 1;
  // Goes from the oldest slot down so that each slot copies its neighbour before that one is
  // stepped or replaced. Going upward would carry one bullet through the whole pool and move it
  // several times.
  for (int i = last; i >= 0; --i) {
    if (shift) {
      // The shift pushes this bullet out of the pool, so it leaves the counts here.
      if (i == last && bullet[static_cast<size_t>(i)].burst != 0.0f) {
        --bulletsInFlight, --totalBulletsInFlight;
      }
      bullet[static_cast<size_t>(i)] = i > 0 ? bullet[static_cast<size_t>(i - 1)] : Bullet{};
    }
    Bullet& b = bullet[static_cast<size_t>(i)];
    if (b.burst == 0.0f) continue;
    // When not precise, the first occupied slot met, the highest one, looks up the ground and the
    // rest of the frame's bullets share its height. Impact effects are likewise held to one a
    // frame.
    const bool lookUp = precise != 0 || !groundDone;
    groundDone = true;
    const int bits = StepBullet(b, dt, lookUp, precise != 0 || !impactShown, carrierOnGround);
    if ((bits & kHitGround) != 0) impactShown = true;
    if (b.burst == 0.0f) --bulletsInFlight, --totalBulletsInFlight;
    result |= bits;
  }
  // Clears the carrier's own flag, so the carrier sees that the gun has stopped.
  if (numRoundsRemaining <= 0 && trigger != nullptr) *trigger = 0;
  if (trigger != nullptr && *trigger != 0) {
    LayMuzzleStreaks(dmx, dt);
    // Slot 0 is also empty when its bullet struck something this frame; the next one is then fired
    // without waiting for the shift.
    if (bullet[0].burst == 0.0f || shift) {
      if (bullet[0].burst != 0.0f) --bulletsInFlight, --totalBulletsInFlight;
      FireBullet(dmx, dt);
    } else {
      // Rounds are spent in every firing frame, not per bullet slot. At 100 rounds/s, 0.05 s
      // frames and a shift every fourth frame, one visible bullet stands for 20 rounds.
      TakeRounds(dt);
    }
    float muzzle[3];
    MuzzlePoint(dmx, muzzle);
    if (muzzleFlash == nullptr) {
      muzzleFlash = weapongraphics::CreateFlash(muzzle);
    } else {
      weapongraphics::PlaceFlash(muzzleFlash, muzzle);
    }
  } else {
    StopMuzzleEffects();
  }
  UpdateTracers(dt);
  return result;
}

// Does nothing until CreateTracers has made one tracer for each slot. A slot that has just become
// empty is hidden once, then left alone.
void GunClass::UpdateTracers(float dt) {
  if (tracers.size() != bullet.size()) return;
  for (size_t i = 0; i < bullet.size(); ++i) {
    const Bullet& b = bullet[i];
    Tracer& t = tracers[i];
    const bool was = t.shown;
    t.shown = b.burst != 0.0f;
    if (!t.shown) {
      if (was) weapongraphics::PlaceTracer(t.drawable, false, nullptr, nullptr);
      continue;
    }
    // The tail lies a fifth of a frame's travel behind the bullet: 30 ft at 3000 ft/s and 0.05 s.
    t.x0 = b.x - kTracerLength * dt * b.dx, t.y0 = b.y - kTracerLength * dt * b.dy, t.z0 = b.z - kTracerLength * dt * b.dz;
    t.x1 = b.x, t.y1 = b.y, t.z1 = b.z;
    const float start[3] = {t.x0, t.y0, t.z0}, end[3] = {t.x1, t.y1, t.z1};
    weapongraphics::PlaceTracer(t.drawable, true, start, end);
  }
}

// The rows of dmx are the body axes in world terms, so each offset scales its own row. Without a
// carrier the offsets count from the world origin.
void GunClass::MuzzlePoint(const float (*dmx)[3], float at[3]) const {
  const SimBaseClass* carrier = parent;
  const float c[3] = {carrier != nullptr ? static_cast<float>(carrier->XPos()) : 0.0f,
                      carrier != nullptr ? static_cast<float>(carrier->YPos()) : 0.0f,
                      carrier != nullptr ? static_cast<float>(carrier->ZPos()) : 0.0f};
  for (int i = 0; i < 3; ++i) at[i] = c[i] + muzzleX * dmx[0][i] + muzzleY * dmx[1][i] + muzzleZ * dmx[2][i];
}

void GunClass::LayMuzzleStreaks(const float (*dmx)[3], float dt) {
  if ((gPlayerOptions.GeneralFlags & kMuzzleStreaksOption) == 0) {
    StopMuzzleEffects();
    return;
  }
  const SimBaseClass* carrier = parent;
  const float c[3] = {carrier != nullptr ? static_cast<float>(carrier->XPos()) : 0.0f,
                      carrier != nullptr ? static_cast<float>(carrier->YPos()) : 0.0f,
                      carrier != nullptr ? static_cast<float>(carrier->ZPos()) : 0.0f};
  for (size_t i = 0; i < smokes.size(); ++i) {
    Smoke& s = smokes[i];
    float d = 0.0f, step = 0.1f, oy = 0.0f, oz = 0.0f, alpha = 0.5f, widthValue = 0.0f;
    if (i == 0) {
      // The first streak cycles through 6.2, 12.4, 18.6 and 0, one stage a firing frame, and lies
      // on the muzzle line without random offsets.
      smokeCycle = (smokeCycle + 1) % kSmokeStages;
      d = static_cast<float>(smokeCycle) * kSmokeStage;
    } else {
      const float u1 = Uniform01(), u2 = Uniform01(), u3 = Uniform01(), u4 = Uniform01();
      d = kSmokeReach * u1;
      step = 0.08f * (u2 + 1.0f);
      oy = PushedOut(kSmokeSpread * (1.0f - 2.0f * u3));
      oz = PushedOut(kSmokeSpread * (1.0f - 2.0f * u4));
      // The faintest of the three falloffs counts. Since PushedOut keeps both offsets at 0.2 or
      // more, the result is at most 0.0625, far below the first streak's 0.5.
      alpha = std::min({Fourth(1.0f - d / kSmokeReach), Fourth(1.0f - std::fabs(oy) / kSmokeSpread),
                        Fourth(1.0f - std::fabs(oz) / kSmokeSpread)});
      widthValue = std::max(Fourth(std::fabs(oy) / kSmokeSpread), Fourth(std::fabs(oz) / kSmokeSpread));
    }
    float end[3];
    for (int k = 0; k < 3; ++k) {
      const float lateral = (oy + muzzleY) * dmx[1][k] + (oz + muzzleZ) * dmx[2][k];
      s.start[k] = c[k] + lateral + d * muzzleX * dmx[0][k];
      s.step[k] = lateral + initBulletVelocity * dmx[0][k];
      // The line covers part of the frame's flight: step 0.1 at 3000 ft/s and 0.05 s is about 15
      // ft.
      end[k] = s.start[k] + step * dt * s.step[k];
    }
    // The floors keep a streak visible: an offset of 0.2 gives a width of 0.0375, which is raised
    // to 0.1.
    s.alpha = std::max(0.05f, alpha);
    s.size = std::max(0.1f, 0.6f * widthValue);
    s.shown = true;
    weapongraphics::ShadeTracer(s.drawable, s.alpha, s.size);
    weapongraphics::PlaceTracer(s.drawable, true, s.start, end);
  }
}

// Can be called every frame: hidden streaks are skipped, and after the fade begins the flash
// pointer is dropped, so a second call does not restart the fade and the next shot makes a new
// flash.
void GunClass::StopMuzzleEffects() {
  for (Smoke& s : smokes) {
    if (s.shown) weapongraphics::PlaceTracer(s.drawable, false, nullptr, nullptr);
    s.shown = false;
  }
  if (muzzleFlash == nullptr) return;
  weapongraphics::FadeFlash(muzzleFlash, kFlashFadeSeconds);
  muzzleFlash = nullptr;
}
