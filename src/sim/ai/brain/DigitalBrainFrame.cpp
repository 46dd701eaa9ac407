// The brain's frame and its choice between the airframe's full and simplified model.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/map/WayPoint.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"

namespace {

constexpr uint8_t kTakeoffAction = 1;
constexpr int kOnFinal = 14;
constexpr float kGearDown = 1.0f, kGearUp = -1.0f;
constexpr float kSimpleAbove = 60762.11f;  // 10 nm
constexpr float kSimpleHysteresis = 72914.53f;  // 12 nm
constexpr int32_t kEjected = 0x800;

}  // namespace

// Flight position and target picture are refreshed before Think so that decisions rest on current
// data. The fire and release flags are dropped first, so they last only if something sets them
// again in this frame. ClampOutputs comes last to bound whatever the steps before it commanded.
void DigitalBrain::FrameExec(SimTargetEntry* list, SimTargetEntry* target) {
  targetList = list;
  if (airframe != nullptr) maxGs = std::max(airframe->maxGs, kMinGs);
  moreFlags &= ~kFrameFlag;
  GearStep();
  flags &= ~(kGunFire | kRelease);
  UpdateFlightPosition();
  UpdateTargetPicture();
  Think();
  // A brain asleep after Think skips the rest, including the target bookkeeping and the stick
  // limits.
  if ((moreFlags & kAsleep) != 0) return;
  TargetIntervalStep(target);
  RunMode();
  GroundAttackClock(static_cast<VU_TIME>(gMajorFrameSec * 1000.0f));
  CountdownStep();
  TargetChangeStep();
  ClampOutputs();
}

void DigitalBrain::GearStep() {
  if (airframe == nullptr) return;
  // Out of fuel and below minimum speed, the gear goes down whatever the mode. Returning here
  // keeps the code below from raising it again.
  if (airframe->fuel <= 0.0f && airframe->vcas < airframe->minVcas) {
    atcFlags |= kOnGround;
    airframe->gearHandle = kGearDown;
    return;
  }
  const WayPointClass* waypoint = self->curWaypoint;
  if (waypoint != nullptr && waypoint->GetWPAction() != kTakeoffAction && curMode != LandingMode &&
      atcStatus != kOnFinal) {
    airframe->gearHandle = kGearUp;
  }
}

void DigitalBrain::Think() {
  Actions();
  if (airframe != nullptr) {
    // Chosen after Actions because UseSimpleFlightModel depends on the mode in force.
    airframe->SetModelKind(UseSimpleFlightModel() != 0 ? AirframeClass::kSimpleModel : AirframeClass::kFullModel);
  }
}

void DigitalBrain::TargetIntervalStep(SimTargetEntry*) {
  const VU_TIME now = gSimElapsedMs.load();
  const bool intervalPassed = static_cast<int32_t>(now - nextTargetUpdate) >= 0;
  // A new target refreshes the values at once. This must run before TargetChangeStep, which makes
  // lastTarget equal to targetEntry and would hide the change.
  if (!intervalPassed && targetEntry == lastTarget) return;
  for (SimTargetEntry* entry = targetList; entry != nullptr; entry = entry->next) {
    const float mar = CalculateMAR(entry);
    if (SimTargetLocalData* data = entry->LocalData(); data != nullptr) data->mar = mar;
  }
  ManageRadar();
  // Only the timed refresh moves the deadline; one caused by a target change leaves the schedule
  // alone.
  if (intervalPassed) nextTargetUpdate = now + targetUpdateRateMs;
}

void DigitalBrain::CountdownStep() {
  // Bits 1 to 3 survive only if bit 0 was set since the last pass. Bit 0 is then used up, so a
  // request has to be renewed to last.
  if ((requestWord & 0x1) == 0) requestWord &= ~0xEu;
  requestWord &= ~0x1u;
  // Bit 0 enables one step and the other bits hold the milliseconds. With a 50 ms frame, 1001
  // becomes 950 with bit 0 clear, so counting goes on only if the bit is set again.
  if ((countdownWord & 0x1) != 0) {
    const auto step = static_cast<uint32_t>(gMajorFrameSec * 1000.0f);
    const uint32_t count = countdownWord & ~0x1u;
    // The countdown stops at 0 rather than wrapping to a long wait.
    countdownWord = count > step ? (count - step) & ~0x1u : 0u;
  }
}

void DigitalBrain::TargetChangeStep() {
  if (targetEntry == lastTarget) return;
  // lastTarget owns a reference, so the old entry is released and the new one referenced whenever
  // the pointer moves.
  if (lastTarget != nullptr) lastTarget->Release();
  lastTarget = targetEntry;
  if (lastTarget != nullptr) lastTarget->Reference();
  trackFilter[0] = trackFilter[1] = 10.0f;
}

void DigitalBrain::ClampOutputs() {
  rStick = std::clamp(rStick, -1.0f, 1.0f);
  pStick = std::clamp(pStick, -1.0f, 1.0f);
  // In a hard roll the pitch stick is centred, unless a pull-up is in force, which must keep its
  // pitch.
  if (std::fabs(rStick) > 0.9f && pullupFlag == 0) pStick = 0.0f;
  throtl = std::clamp(throtl, 0.0f, 1.5f);
}

// Returns 1 for the simplified model and 0 for the full one. Being on the ground is tested first
// and wins even over an ejected pilot or a destroyed aircraft.
int DigitalBrain::UseSimpleFlightModel() const {
  if (self->OnGround()) return 1;
  if (self->IsSetFlag(kEjected) || self->GetStrengthRatio() <= 0.0f) return 0;
  const int current = airframe != nullptr && airframe->modelKind == AirframeClass::kSimpleModel ? 1 : 0;
  switch (curMode) {
    case TakeoffMode: case LandingMode: case LoiterMode: case WaypointMode: return 1;
    case RefuelingMode: return g_bAIRefuelInComplexAF ? 0 : 1;
    // These modes keep the model already in use, so entering combat does not itself cause a
    // switch.
    case MissileEngageMode: case BVREngageMode: return current;
    case FollowOrdersMode: case WingyMode: return orderActive ? 0 : 1;
    case RTBMode: {
      if (targetData == nullptr) return 1;
      // The two ranges keep the model from flipping: at 11 nm a simple model stays simple and a
      // full one stays full. It changes to full inside 10 nm and to simple beyond 12.
      if (current != 0) return targetData->range >= kSimpleAbove ? 1 : 0;
      return targetData->range > kSimpleHysteresis ? 1 : 0;
    }
    default: return 0;
  }
}
