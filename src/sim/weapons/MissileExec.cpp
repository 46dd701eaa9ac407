// The missile's per-frame driver: on the owning machine the seeker, guidance, the flight model's
// sub-steps, staging, the fuse, the end test and the entity; on the others the copy's trail.
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/Missile.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/MissileData.h"
#include "vortlib/messages/game/CombatRadio.h"

namespace {

// This bit of g_nMissileFix lets a Missed result stand inside the grace time once the fuse has
// fired.
constexpr uint32_t kKeepLostTrackFix = 0x10;
constexpr float kLostTrackGrace = 15.0f;
constexpr float kKnotsPerFps = 0.592474f;
// The one debug-label bit that leaves a flying missile's label as it is.
constexpr uint32_t kLabelBitMissilesIgnore = 0x40000000;
// The launcher's call of a missile going active: its pilot slot and the call's variant.
constexpr uint16_t kActiveCall = 247;
constexpr int16_t kActiveCallVariant = 6;

}  // namespace

bool MissileClass::Exec() {
  if (IsSetFlag(SimFlag::dead)) return true;
  if ((static_cast<uint32_t>(g_nShowDebugLabels) & ~kLabelBitMissilesIgnore) != 0) simhook::SetLabel(this);
  if (IsLocal()) {
    ExecLocal();
  } else {
    ExecRemote();
  }
  RadioCall();
  return true;
}

// The call goes out at most once per missile. radioCallMade is set only after sending, so a test
// that fails now is tried again next frame.
void MissileClass::RadioCall() {
  if (radioCallAllowed == 0 || radioCallMade != 0 || launchState != InFlight) return;
  auto* launcher = dynamic_cast<SimVehicleClass*>(parent);
  if (launcher == nullptr || !launcher->IsAirplane()) return;
  const SimFireControl* fcc = launcher->GetFCC();
  if (fcc == nullptr) return;
  const float toImpact = fcc->MissileTimeToImpact();
  // Written as a negated range so that a NaN time is refused along with zero and negative ones.
  if (!(toImpact > 0.0f && toImpact < fcc->MissileActiveTime())) return;
  CombatCall call;
  call.speaker = launcher->Id();
  call.voice = static_cast<uint8_t>(launcher->GetPilotSlotVoice());
  call.number = kActiveCall;
  call.words[0] = static_cast<int16_t>(launcher->PilotSlot());
  call.words[1] = kActiveCallVariant;
  SendCombatCall(call);
  radioCallMade = 1;
}

void MissileClass::ExecLocal() {
  // An exploding missile gets one more pass that marks it dead; the next Exec then returns at its
  // first test.
  if (IsExploding()) {
    if (!IsSetFlag(SimFlag::deathHandled)) SetFlagNoDirty(SimFlag::deathHandled);
    SetDead(true);
    return;
  }
  if (ifd == nullptr || launchState == Carried) return;
  if (sensorCount > 0 && inputData != nullptr && runTime > inputData->guideDelay) RunSeeker();
  if (inputData == nullptr || mass <= 0.0f) {
    // A set without mass cannot be flown: the flight ends where it began.
    done = TimedOut;
    EndFlight();
    return;
  }
  previousFrameX = x, previousFrameY = y, previousFrameZ = z;
  CommandGuide();
  // Guidance ran once above, and its commands hold for all sub-steps of this frame. A step count
  // of zero or less still flies one sub-step.
  const int steps = gMinorFramesPerMajor > 0 ? gMinorFramesPerMajor : 1;
  for (int i = 0; i < steps; ++i) FlyStep(gMinorFrameSec);
  if (auxData != nullptr) {
    // The flag latches. It is set after the sub-steps, so Engine first takes off the stage weight
    // in the next frame.
    if (auxData->SecondStageTimer > 0.0f && runTime > auxData->SecondStageTimer) ifd->secondStageSeparated = 1;
    if (SwitchCount() > 0) {
      const bool wings = auxData->deployableWingsTime > 0.0f && runTime > auxData->deployableWingsTime;
      // The switch is 1 until the stage separates, then 0, and 1 again once the wing time has
      // passed.
      SetSwitch(0, ifd->secondStageSeparated == 0 || wings ? 1 : 0);
    }
  }
  ProximityFuse(gMajorFrameSec);
  groundZ = simhook::GroundLevel(x, y);
  CheckEnd();
  // The z test prevents a division by zero. With z pointing down, a move from -100 to 20 over
  // ground at 0 gives f = 100 / 120 = 0.83.
  if (done == GroundImpact && z != previousFrameZ) {
    // Back to where the straight path from the last frame met the ground.
    const float f = std::fmin(std::fmax((groundZ - previousFrameZ) / (z - previousFrameZ), 0.0f), 1.0f);
    x = previousFrameX + f * (x - previousFrameX);
    y = previousFrameY + f * (y - previousFrameY);
    z = groundZ;
    alt = -z;
  }
  UpdateEntity();
  if (launchState == InFlight && simhook::Recording() && gSimFrameCount.load() % 4 == 0) {
    simhook::RecordPosition(SimRecordedPosition{runTime, Type(), this, x, y, z, psi, theta, phi, nullptr});
  }
  // A miss in the first 15 seconds is taken back and the flight goes on: Missed at 9 s becomes
  // NotDone, at 15 s it stands. This must come before the end test below.
  if (done == Missed && runTime < kLostTrackGrace &&
      !((g_nMissileFix & kKeepLostTrackFix) != 0 && (flags & kFuseFired) != 0)) {
    done = NotDone;
  }
  if (done != NotDone) {
    EndFlight();
    return;
  }
  if (launchState == InFlight) UpdateTrail();
  debugLogTimer -= gMajorFrameSec;
  // An interval of zero or less logs every frame. The value printed as ZPos is alt, so it is
  // positive upwards.
  if (debugLogTimer <= 0.0f) {
    debugLogTimer = g_fMissileFMLogInterval;
    LogPrint(LogCat::missile, LogLevel::fm,
             "Missile: 0x%X (%s), RunTime: %f, XPos: %f, YPos: %f, ZPos: %f, VT: %f, Weight: %f, G: %f , Beta: %f, "
             "Alpha: %f, AlphaT: %f, Thrust: %f, Impulse: %f",
             Id().num, "UNKNOWN", runTime, x, y, alt, vt * kKnotsPerFps, weight, ifd->nBody[2], beta, alpha, alphat,
             thrust, impulse);
  }
}

void MissileClass::ExecRemote() {
  ++remoteFrames;
  // The copy counts as flying from its second frame; until then it leaves no trail, recording or
  // radio call.
  if (remoteFrames == 2) launchState = InFlight;
  // No flight model runs here: the position is read from the entity.
  x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  groundZ = simhook::GroundLevel(x, y);
  if (launchState == InFlight && simhook::Recording() && gSimFrameCount.load() % 4 == 0) {
    simhook::RecordPosition(SimRecordedPosition{0.0f, Type(), this, x, y, z, Yaw(), Pitch(), Roll(), nullptr});
  }
  if (launchState == InFlight) UpdateTrail();
}
