// FireControlComputer: the player's short-range missile tones.
#include "sim/avionics/FireControlMissileTones.h"

#include <algorithm>
#include <cmath>

#include "app/PlayerOptions.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/FireControlMissileSupport.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/Missile.h"
#include "sound/Sfx.h"

namespace {

// Each call gathers missile, stores and timing state into plain inputs, lets a pure chooser pick
// sound and pitch, then stores the outcome for the displays and plays it while the view mode is 1
// to 5. The terrain look, the costly part, runs just for realistic avionics with no signal, the
// one case where the chooser reads its answer.
constexpr int kSpecialSrm = 17;
// How far the background tone's look along the nose reaches, and its step (feet).
constexpr float kLookReach = 60000.0f, kLookStep = 500.0f;

// Whether the line along the vehicle's yaw and pitch meets the terrain within the look's reach.
bool LooksAtGround(const SimVehicleClass* vehicle) {
  const float cy = std::cos(vehicle->Yaw()), sy = std::sin(vehicle->Yaw());
  const float cp = std::cos(vehicle->Pitch()), sp = std::sin(vehicle->Pitch());
  const float x0 = static_cast<float>(vehicle->XPos()), y0 = static_cast<float>(vehicle->YPos());
  const float z0 = static_cast<float>(vehicle->ZPos());
  // World z grows downward, so climbing subtracts from z and a sample has met the terrain once its
  // z is at least the ground's. A level look over low ground costs the full 120 samples.
  for (float d = kLookStep; d <= kLookReach; d += kLookStep) {
    const float x = x0 + d * cp * cy, y = y0 + d * cp * sy, z = z0 - d * sp;
    if (z >= simhook::GroundLevel(x, y)) return true;
  }
  return false;
}

}  // namespace


MissileTone ChooseMissileTone(const MissileToneInputs& in) {
  MissileTone tone;
  if (in.signal <= 0.0f && !in.realistic) {
    tone.sound = kGrowlSound;
    tone.value = 2.0f;
    tone.pitch = 0.44444445f;
    return tone;
  }
  if (in.signal > 0.0f && !in.caged) {
    tone.sound = kLockToneSound;
    tone.value = 16.0f;
    tone.pitch = 1.0f;
    return tone;
  }
  if (in.signal > 0.0f) {
    // A signal of 0.75 or less gives 2.0 and one of 2.0 or more gives 4.5; a signal of 1.0 gives
    // 2.5, so a pitch of about 0.56.
    tone.value = std::clamp(2.0f * (in.signal - 0.75f) + 2.0f, 2.0f, 4.5f);
    tone.sound = kGrowlSound;
    tone.pitch = tone.value / 4.5f;
    return tone;
  }
  float pitch = 1.0f;
  const int state = in.special ? 1 : in.powerState;
  if (state == 0) {
    pitch = 0.5f;
  } else if (state == 1) {
    // With 750 ms left, less the frame time, this gives 0.5, rising to 1 as the timer runs out.
    // State 3 falls from 1 at 30000 ms to the 0.5 floor at 15000, and state 2 stays at 1.
    pitch = 1.0f - (in.firstTimer - in.frameMs) / 1500.0f;
  } else if (state == 3) {
    pitch = (in.secondTimer - in.frameMs) / 30000.0f;
  }
  tone.pitch = std::clamp(pitch, 0.5f, 1.0f);
  tone.keepsValue = true;
  tone.onGround = in.lookingAtGround;
  tone.sound = in.lookingAtGround ? kGroundToneSound : kSkyToneSound;
  return tone;
}

void FireControlComputer::AaTones(MissileClass* missile, float signal) {
  MissileToneInputs in;
  in.signal = signal;
  in.caged = missile->isCaged != 0;
  in.realistic = IsRealisticAvionics();
  in.powerState = stores_->MissilePowerState();
  in.firstTimer = stores_->MissilePowerTimer(0);
  in.secondTimer = stores_->MissilePowerTimer(1);
  in.frameMs = gMajorFrameSec * 1000.0f;
  in.special = MissileSpecificType(missile) == kSpecialSrm;
  in.lookingAtGround = in.realistic && signal <= 0.0f && owner_ != nullptr && LooksAtGround(owner_);
  const MissileTone tone = ChooseMissileTone(in);
  // The two fields are updated in opposite cases: background tones leave the shown value alone,
  // and the others leave the ground flag alone.
  if (!tone.keepsValue) missileToneValue = tone.value;
  if (tone.keepsValue) seekerOnGround = tone.onGround ? 1 : 0;
  const int view = simhook::ViewMode();
  if (view >= 1 && view <= 5) PlaySfx(tone.sound, 0, 0.0f, tone.pitch, missileToneVolume);
}
