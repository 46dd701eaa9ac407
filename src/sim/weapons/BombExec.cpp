// BombClass: the per-frame step (fall with drag, high drag, winds aloft, guidance, feature and
// ground detonation, cluster opening).
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/environment/Weather.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/weapons/Bomb.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/WeaponData.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/game/CombatMessages.h"

namespace {

constexpr float kHighDragDive = 500.0f;
constexpr float kFeatureTestHeight = 800.0f;
constexpr float kWindShare = 0.9f;
constexpr int kRecordEvery = 8;
// Twice kGravity, for the fall equation in BombFallTime.
constexpr float kTwoG = 64.354f;
// Radians, about 18 degrees: how far the laser spot may lie off the flight path and still steer
// the bomb.
constexpr float kLaserCone = 0.3141592f;
// Radians per second, about 2 degrees; slower than kFullTurnSpeed the bomb turns in proportion to
// its speed.
constexpr float kTurnRate = 0.03490658f;
constexpr float kFullTurnSpeed = 590.7426f;
constexpr float kEntryCone = 0.78539807f;
constexpr uint32_t kFeatureOfObjective = 0x1;
constexpr uint32_t kReasonGround = 11;
constexpr int kCraterFeatureType = 11;
constexpr uint8_t kSteeredBit = 0x80;

float Uniform01() { return static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax); }

// The wind's horizontal velocity at a point (north, east).
void WindAt(float x, float y, float z, float out[2]) {
  // Without weather the wind is zero, so the winds aloft step adds nothing.
  out[0] = out[1] = 0.0f;
  if (TheWeather == nullptr) return;
  const float speed = TheWeather->WindSpeed(x, y, z), heading = TheWeather->WindHeading(x, y, z);
  out[0] = speed * std::cos(heading), out[1] = speed * std::sin(heading);
}

AircraftClass* PlayerFlown(SimBaseClass* object) {
  auto* aircraft = dynamic_cast<AircraftClass*>(object);
  return aircraft != nullptr && aircraft->IsEntityFlagSet(LocalFlag::flownByPlayer) ? aircraft : nullptr;
}

bool AIControlled(const SimBaseClass* object) {
  const auto* aircraft = dynamic_cast<const AircraftClass*>(object);
  return aircraft != nullptr && aircraft->isDigital != 0;
}

}  // namespace

// Solves dz = vz t + g t^2 / 2 and takes the earlier crossing that is not in the past. From rest,
// 1608.85 ft take 10 s. A bomb already falling below the height can give a negative time other
// than -1, so callers test the sign.
float BombFallTime(float vz, float dz) {
  const float root = vz * vz + kTwoG * dz;
  // A height above the bomb's reach: the root of a negative number.
  if (root < 0.0f) return -1.0f;
  float t = (-vz - std::sqrt(root)) / BombClass::kGravity;
  if (t < 0.0f) t = (std::sqrt(root) - vz) / BombClass::kGravity;
  return t;
}

// The delay is multiplied by 10 and compared with milliseconds: 200 arms the bomb after 2000 ms.
// With no delay found it is armed as soon as the clock has moved on. A bomb without a parent is
// never armed.
bool BombClass::Armed() const {
  if (parent == nullptr) return false;
  float delay = 0.0f;
  auto* player = dynamic_cast<SimVehicleClass*>(SimDriver.PlayerEntity());
  if (player != nullptr && !player->IsEject()) {
    if (const auto* sms = dynamic_cast<const SMSClass*>(player->GetSMS())) delay = sms->armingDelay;
  }
  return static_cast<float>(gSimElapsedMs.load() - releaseTime_) > 10.0f * delay;
}

// The order matters. BallisticStep sets the new position and velocity, Guide bends the velocity
// for the next frame, GroundTest may move the new position back to the ground, and only then is it
// applied. An exploding bomb no longer moves; it only goes through EndFlight until it is dead.
bool BombClass::Exec() {
  if (IsDead() || (bombFlags & kReleasedThisFrame) != 0) {
    bombFlags &= ~kReleasedThisFrame;
    return true;
  }
  ExtraExec();
  // ExtraExec may have ended a decoy.
  if (IsDead()) return true;
  // Stands before the IsLocal test, so copies of other machines' bombs are recorded too.
  if (simhook::Recording() && gSimFrameCount.load() % kRecordEvery == 0) {
    simhook::RecordPosition(SimRecordedPosition{static_cast<float>(gSimElapsedMs.load()) / 1000.0f, Type(), this,
                                                static_cast<float>(XPos()), static_cast<float>(YPos()),
                                                static_cast<float>(ZPos()), Yaw(), Pitch(), Roll(), nullptr});
  }
  if (!IsLocal()) return false;
  if (IsExploding()) {
    EndFlight();
    LogMissDistance();
    return true;
  }
  if (SimDriver.motionOn.load() != 0) UpdateModelSwitch();
  const float dt = gMajorFrameSec;
  const float oldZ = static_cast<float>(ZPos());
  BallisticStep(dt);
  // The exact comparison with 0 works because the drag in BallisticStep sets a used-up component
  // to 0. kHighDragStopped makes this happen once.
  if ((bombFlags & kHighDrag) != 0 && (bombFlags & kHighDragStopped) == 0 && XDelta() == 0.0f && YDelta() == 0.0f) {
    LogPrint(LogCat::weapon, LogLevel::trace, "Bomb::Missile hit");
    bombFlags |= kHighDragStopped;
    SetDelta(0.0f, 0.0f, ZDelta() + kHighDragDive);
    if (parent != nullptr) {
      const float v[3] = {XDelta(), YDelta(), ZDelta()};
      // Two frames ahead of the new position, with the dive included: at 700 ft/s down and dt =
      // 0.05 the message names a point 70 ft lower.
      const float at[3] = {newX + 2.0f * dt * v[0], newY + 2.0f * dt * v[1], newZ + 2.0f * dt * v[2]};
      SendEndMessage(kReasonGround, MissileEndMsg::kInAir, at, v);
    }
  }
  if ((bombFlags & kHighDragStopped) != 0 && SwitchCount() > 0) SetSwitch(0, 0);
  if ((bombFlags & kLaserGuided) != 0) Guide(dt);
  // Decoys never test the ground.
  if (bombKind == kBomb) GroundTest(dt, oldZ);
  // A bomb that died in GroundTest keeps its last position.
  if (IsDead()) return true;
  ApplyNewPosition();
  return true;
}

// The position advances with the velocity from before this frame's drag, wind and gravity. The
// result stays in newX, newY and newZ until Exec applies it.
void BombClass::BallisticStep(float dt) {
  float vx = XDelta(), vy = YDelta(), vz = ZDelta();
  newX = static_cast<float>(XPos()) + vx * dt;
  newY = static_cast<float>(YPos()) + vy * dt;
  newZ = static_cast<float>(ZPos()) + vz * dt;
  float g = kGravity;
  if (gSimElapsedMs.load() - releaseTime_ >= kNoDragTime) {
    const float decrement = kDragRate * dragFactor * dt;
    if (dragFactor >= 1.0f) g = kHighDragGravity;
    // The 0.1 keeps the division below from dividing by zero when the bomb falls straight down.
    const float h = std::sqrt(vx * vx + vy * vy + 0.1f);
    for (float* v : {&vx, &vy}) {
      // Split by direction, the cuts take the decrement off the horizontal speed. With dragFactor
      // 0.5 and dt = 0.1 it is 7, so (300, 400) loses 4.2 and 5.6. A cut larger than the component
      // stops it instead of reversing it.
      const float cut = decrement * std::fabs(*v) / h;
      *v = std::fabs(*v) < cut ? 0.0f : *v - std::copysign(cut, *v);
    }
  }
  if (g_bEnableWindsAloft) {
    float here[2], above[2];
    WindAt(newX, newY, newZ, here);
    // The point one step higher. Only the change of wind over the fall acts on the bomb: 50 here
    // and 60 above change the component by -9, and a wind equal at both heights changes nothing.
    WindAt(newX, newY, newZ - vz * dt, above);
    vx += kWindShare * (here[0] - above[0]);
    vy += kWindShare * (here[1] - above[1]);
  }
  vz += g * dt;
  SetDelta(vx, vy, vz);
  const float speed = std::sqrt(vx * vx + vy * vy + vz * vz);
  // At rest the attitude stays as it is.
  if (speed > 0.0f) {
    // Z grows downward, so a falling bomb gets a negative pitch. The clamp keeps rounding from
    // pushing the ratio outside the range of asin. CalcOrientation reads the yaw set here.
    SetYPR(std::atan2(vy, vx), -std::asin(std::clamp(vz / speed, -1.0f, 1.0f)), Roll());
    CalcOrientation();
  }
}

// Takes one of two ways. With realistic avionics and a parent flown by the player that has a fire
// control, the bomb follows the laser spot; otherwise it is corrected toward its target.
// guidedVelocity carries the last correction from frame to frame.
void BombClass::Guide(float dt) {
  float v[3] = {XDelta(), YDelta(), ZDelta()};
  const float speed = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  const WeaponClassData* data = WeaponDataOfType(Type());
  const bool steered = data != nullptr && (data->Flags & kSteeredBit) != 0;
  AircraftClass* player = IsRealisticAvionics() ? PlayerFlown(parent) : nullptr;
  SimFireControl* fcc = player != nullptr ? player->GetFCC() : nullptr;
  float spot[3];
  bool lasing = false;
  if (fcc != nullptr) {
    lasing = fcc->LaserSpot(spot);
    const float t = BombFallTime(v[2], spot[2] - newZ);
    // A spot above the bomb's reach gives no fall time and no guidance this frame.
    if (t >= 0.0f) fcc->SetBombTimeToImpact(t);
    const float w0[3] = {spot[0] - newX, spot[1] - newY, spot[2] - newZ};
    // The 0.1 avoids a division by zero when the bomb is at the spot.
    const float length = std::sqrt(w0[0] * w0[0] + w0[1] * w0[1] + w0[2] * w0[2]) + 0.1f;
    const float w[3] = {w0[0] / length, w0[1] / length, w0[2] / length};
    const float dot = speed > 0.0f ? (v[0] * w[0] + v[1] * w[1] + v[2] * w[2]) / speed : -1.0f;
    const float a = std::acos(std::clamp(dot, -1.0f, 1.0f));
    if (lasing && t >= 0.0f && a <= kLaserCone && speed > 0.0f) {
      // The largest turn this frame: at full speed and dt = 0.05 about 0.00175 radians. With the
      // spot 0.1 radians off, f is about 0.017; within the limit f is 1 and the bomb points
      // straight at the spot.
      float k = kTurnRate * dt;
      if (speed < kFullTurnSpeed) k *= speed / kFullTurnSpeed;
      const float f = a <= k ? 1.0f : k / a;
      float n[3];
      for (int i = 0; i < 3; ++i) n[i] = (1.0f - f) * v[i] / speed + f * w[i];
      const float nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      if (nl > 0.0f) {
        // Only the direction changes: the blended vector is scaled back to the old speed.
        for (int i = 0; i < 3; ++i) guidedVelocity[i] = v[i] = speed * n[i] / nl;
      }
    } else if (guidedVelocity[0] != 0.0f || guidedVelocity[1] != 0.0f || guidedVelocity[2] != 0.0f) {
      if (steered) {
        const float gl = std::sqrt(guidedVelocity[0] * guidedVelocity[0] + guidedVelocity[1] * guidedVelocity[1] +
                                   guidedVelocity[2] * guidedVelocity[2]);
        for (int i = 0; i < 3; ++i) v[i] = speed * guidedVelocity[i] / gl;
      } else {
        v[0] = 0.8f * v[0] + 0.19f * guidedVelocity[0];
        v[1] = 0.8f * v[1] + 0.19f * guidedVelocity[1];
      }
    }
  } else {
    VuEntity* object = target_ != nullptr ? target_->BaseData() : nullptr;
    bool inCone = false;
    if (object != nullptr) {
      const float dz = static_cast<float>(object->ZPos()) - newZ;
      // A target that is not below the bomb gives no fall time and no correction.
      const float t = dz > 0.0f ? BombFallTime(v[2], dz) : 0.0f;
      const float dx = static_cast<float>(object->XPos()) - newX, dy = static_cast<float>(object->YPos()) - newY;
      const float bearing = std::atan2(dy, dx) - std::atan2(v[1], v[0]);
      // Folds the difference into half a turn either way, so bearings of 3.1 and -3.1 radians are
      // about 0.08 apart, not 6.2.
      const float off = std::fabs(std::remainder(bearing, 6.2831853f));
      if (t > 0.0f && off <= kEntryCone) {
        inCone = true;
        // The horizontal velocity that would reach the target just as the fall ends. The bomb
        // moves a fifth of the way toward it each frame: 1000 ft in 10 s asks for 100 ft/s, which
        // turns 150 into 140.
        guidedVelocity[0] = dx / t, guidedVelocity[1] = dy / t, guidedVelocity[2] = 0.0f;
        v[0] = 0.8f * v[0] + 0.2f * guidedVelocity[0];
        v[1] = 0.8f * v[1] + 0.2f * guidedVelocity[1];
      }
    }
    if (!inCone && g_bRP5DataCompatiblity) {
      const float m = steered ? 1.0f : 1.05f;
      v[0] = (0.8f * v[0] + 0.2f * guidedVelocity[0]) * m;
      v[1] = (0.8f * v[1] + 0.2f * guidedVelocity[1]) * m;
    }
  }
  SetDelta(v[0], v[1], v[2]);
  auto* targetObject = target_ != nullptr ? dynamic_cast<SimBaseClass*>(target_->BaseData()) : nullptr;
  // The target is dropped only after this frame's correction has used it.
  if (target_ != nullptr && (targetObject == nullptr || !targetObject->IsSetFlag(0x2000))) SetTarget(nullptr);
}

// Z grows downward, so the bomb's height is groundZ - newZ. Features are tested first, and a hit
// on one skips the ground test for this frame.
void BombClass::GroundTest(float dt, float oldZ) {
  const float groundZ = simhook::GroundLevel(newX, newY);
  // Zero during the first two seconds, so a cluster bomb cannot open right after its release.
  const float burst = gSimElapsedMs.load() - releaseTime_ > kBurstDelay ? burstAltitude : 0.0f;
  const bool armed = Armed();
  const bool aiParent = AIControlled(parent);
  bool handled = false;
  if (groundZ - newZ < kFeatureTestHeight) {
    struckFeature = FeatureCollision(groundZ);
    if (struckFeature != nullptr) {
      handled = true;
      LogPrint(LogCat::weapon, LogLevel::trace, "Bomb hit feature %u", struckFeature->Id().num);
      // Against a feature the arming counts only with realistic avionics; against the ground below
      // it always does. A bomb from an AI parent needs no arming in either case.
      if (!IsRealisticAvionics() || armed || aiParent) {
        SimBaseClass* feature = struckFeature;
        SendDamageMessage(feature, 0.0f, static_cast<int>(DamageKind::BombDamage));
        Detonate(groundZ, feature->Id());
        if ((feature->CreationFlags() & kFeatureOfObjective) != 0) {
          const ClassTableEntry* entry = GetClassEntry(feature->Type());
          if (entry != nullptr && entry->Key(2) == kCraterFeatureType) {
            // Remembered for EndFlight, which links the crater to this slot of the objective.
            craterSlot = feature->UnitSlot();
            if (const VortanEntity* owner = feature->GetCampaignObject()) craterObjective = owner->Id();
          }
        }
        // EndFlight places a crater only while no struck feature is set.
        struckFeature = nullptr;
      } else if (parent == nullptr) {
        SetDead(true);
      }
    }
  }
  if (!handled && newZ >= groundZ) {
    LogPrint(LogCat::weapon, LogLevel::trace, "Bomb::Exploding at %g ft", static_cast<double>(-newZ));
    if (armed || aiParent) {
      // Back to where the last step met the ground; a level step already lies on it.
      const float f = newZ != oldZ ? (newZ - groundZ) / (newZ - oldZ) : 1.0f;
      newX -= f * (newX - static_cast<float>(XPos()));
      newY -= f * (newY - static_cast<float>(YPos()));
      SetYPR(Yaw() + Uniform01(), 0.0f, 0.0f);
      SetFlag(SimFlag::onGround);
      newZ = groundZ;
      Detonate(groundZ, vuNullId);
    } else {
      // An unarmed bomb disappears without blast, end message or crater.
      SetDead(true);
    }
    return;
  }
  if (burst > 0.0f) OpenCluster(dt, groundZ);
}

// The velocity must be saved before it is zeroed, because EndFlight reports it in the next frame.
// SetExploding is what leads Exec there.
void BombClass::Detonate(float groundZ, VU_ID excluded) {
  impactVelocity[0] = XDelta(), impactVelocity[1] = YDelta(), impactVelocity[2] = ZDelta();
  SetDelta(0.0f, 0.0f, 0.0f);
  SetExploding(true);
  ApplyProximitydamage(groundZ, burstHeight, excluded);
}

// Opens at the first step at or below the burst altitude over the ground: with the ground at -500
// and a burst of 1000, from newZ = -1500 on. kOpenedFlag keeps it from opening twice and later
// makes EndFlight skip its own message and crater. The bomb falls on without its drawable until
// GroundTest detonates it.
void BombClass::OpenCluster(float dt, float groundZ) {
  const float burst = burstAltitude;
  if (newZ < groundZ - burst || IsSetFlag(kOpenedFlag)) return;
  LogPrint(LogCat::weapon, LogLevel::trace, "Bomb::Exploding at %g ft", static_cast<double>(-newZ));
  SetFlagNoDirty(kOpenedFlag);
  if (parent != nullptr) {
    const float v[3] = {XDelta(), YDelta(), ZDelta()};
    const float at[3] = {newX + 2.0f * dt * v[0], newY + 2.0f * dt * v[1], newZ + 2.0f * dt * v[2]};
    SendEndMessage(kReasonGround, MissileEndMsg::kInAir, at, v);
  }
  if (Drawable() != nullptr) simhook::RemoveObject(this);
  // The height actually reached, which may be less than the burst altitude; it later sets the
  // reach in ApplyProximitydamage.
  burstHeight = std::max(0.0f, groundZ - newZ);
}
