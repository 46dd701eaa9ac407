// The rotor: its switch by speed, the spin-up before a take-off, the spin-down after a landing,
// the blade animation and the sound.
#include <algorithm>

#include "campaign/core/CampaignTime.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/RouteProfile.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimDriverRecording.h"
#include "sim/helicopter/HeliBrain.h"
#include "sim/helicopter/Helicopter.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr float kSlowRotor = 900.0f;
constexpr float kSpinRate = 20.0f;          // rotor speed per second of spin-up or spin-down
constexpr float kSpinDownSeconds = 90.0f;
constexpr float kSoundFrom = 300.0f;
constexpr int kDefaultRotorSound = 4;
constexpr float kAngleWrap = 6.2831845f;
constexpr float kDegToRad = 0.01745329f;

// Whole seconds from a campaign time to now; a start ahead of the clock counts 0.
float SecondsSince(CampaignTime start) {
  // The signed cast keeps a start in the future from wrapping round to a huge time. The integer
  // division drops the fraction, so 2999 ms count as 2 seconds and the rotor speed changes in
  // steps of 20.
  const int32_t ms = static_cast<int32_t>(GetCampaignTime() - start);
  return ms > 0 ? static_cast<float>(ms / 1000) : 0.0f;
}

}  // namespace

void HelicopterClass::RecordSwitchZero() {
  simhook::RecordSwitch(simhook::RecordingTimeOffset() + static_cast<float>(gSimElapsedMs.load()) / 1000.0f, Type(),
                        this, 0, static_cast<int>(GetSwitch(0)));
}

void HelicopterClass::Record() { RecordPositionEvery(*this, kRecordEveryFrames); }

void HelicopterClass::RotorStep() {
  HeliBrain& brain = *hBrain;
  // A switch at 0 stays at 0; otherwise it is 2 below a speed of 900 and 1 from there on, and is
  // written only when it changes.
  if (GetSwitch(0) != 0) {
    const uint32_t wanted = brain.rotorSpeed < kSlowRotor ? 2u : 1u;
    if (GetSwitch(0) != wanted) SetSwitch(0, wanted);
    if (simhook::Recording()) RecordSwitchZero();
  }
  const CampaignTime now = GetCampaignTime();
  const bool takeoff = curWaypoint != nullptr && curWaypoint->GetWPAction() == RouteAction::takeoff;
  // Spin-up begins once the clock passes the take-off time less the lead and this helicopter's own
  // delay: a delay of 30 seconds starts it 30 seconds before the lead alone would. The flag keeps
  // spinUpStart from being reset on later frames.
  if (takeoff && !brain.IsSet(HeliBrain::kRotorTurning) &&
      static_cast<int32_t>(curWaypoint->GetWPArrivalTime() - brain.spinUpOffset - kSpinUpLead - now) < 0) {
    brain.Set(HeliBrain::kRotorTurning);
    brain.spinUpStart = now;
  }
  if (takeoff && brain.IsSet(HeliBrain::kRotorTurning | HeliBrain::kRotorFull)) {
    if (brain.rotorSpeed < HeliBrain::kFullRotor) {
      // Speed follows from the time since spinUpStart, not from a sum over frames, so the frame
      // rate does not matter: 10 seconds give 200 and 45 give 900.
      brain.rotorSpeed = std::min(kSpinRate * SecondsSince(brain.spinUpStart), HeliBrain::kFullRotor);
    }
    if (brain.rotorSpeed >= HeliBrain::kFullRotor) brain.Set(HeliBrain::kRotorFull);
  }
  const bool landing = curWaypoint != nullptr && curWaypoint->GetWPAction() == RouteAction::land;
  if (landing && brain.IsSet(HeliBrain::kOnGround) && brain.IsSet(HeliBrain::kRotorFull) &&
      static_cast<int32_t>(brain.rotorStopTime - now) < 0) {
    // Runs down in a straight line from the stop time: 1800 at 0 seconds, 900 at 45 and 0 at 90.
    // At 0 both flags are cleared, which also closes this branch on later frames.
    if (brain.rotorSpeed > 0.0f) brain.rotorSpeed = (kSpinDownSeconds - SecondsSince(brain.rotorStopTime)) * kSpinRate;
    if (brain.rotorSpeed <= 0.0f) {
      brain.rotorSpeed = 0.0f;
      brain.Clear(HeliBrain::kRotorFull | HeliBrain::kRotorTurning);
    }
  }
  if (brain.rotorSpeed != 0.0f) {
    // The speed acts as degrees per second: 1800 over a frame of 0.05 seconds turns the blades by
    // 90 degrees. One subtraction is enough to wrap while a frame turns them less than a full
    // circle.
    float angle = GetDOFValue(2) + gMajorFrameSec * brain.rotorSpeed * kDegToRad;
    if (angle > kAngleWrap) angle -= kAngleWrap;
    for (const int dof : kRotorDofs) SetDOF(dof, angle);
  }
  if (brain.rotorSpeed >= kSoundFrom) {
    const VehicleClassData* vehicle = VehicleData();
    const int sound = vehicle != nullptr ? vehicle->EngineSound : kDefaultRotorSound;
    simhook::PlaySfxAt(sound, static_cast<float>(XPos()), static_cast<float>(YPos()), static_cast<float>(ZPos()), 1.0f);
  }
}
