// Flying the current mode each frame: the radar's air-to-air request, the routine of the mode, the
// separation run, the debug label, the gun step and the pull-up or the restore of the airframe's
// limits that follows every mode.
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kDefaultAirMode = 18;
constexpr int32_t kKilledFlag = 0x800;
constexpr float kOverBankMargin = 0.5235988f;  // 30 degrees
constexpr float kAiRollLimit = 100.0f;
constexpr const char* kInvalidModeText = "InvalidDigiMode";

// The modes after whose routine the track altitude becomes the hold altitude.
bool KeepsTrackAltitude(int mode) {
  return mode == TakeoffMode || mode == LandingMode || mode == RefuelingMode || mode == RTBMode || mode == WingyMode ||
         mode == WaypointMode;
}

const char* RefuelStatusName(int status) {
  static constexpr const char* kNames[] = {"refNoTanker", "refVectorTo", "refWaiting", "refRefueling", "refDone"};
  return status >= 0 && status < 5 ? kNames[status] : "";
}

bool IsSeparation(int mode) { return mode == SeparateMode || mode == BugoutMode; }

}  // namespace

void DigitalBrain::RunMode() {
  SimSensor* radar = self->FindSensor(SimSensor::kRadar);
  if (static_cast<int32_t>(gSimElapsedMs.load() - keepLasingTime) > 0) moreFlags &= ~kKeepLasing;
  TargetCallout();
  if (curMode != WaypointMode && radar != nullptr && radar->IsAirToGround()) radar->SetMode(kDefaultAirMode);
  // A threat that attacked is fought for its timer before the mode's routine.
  const char* modeText = ThreatEngage() ? "ThreatEngage" : RunModeRoutine(curMode);
  if (KeepsTrackAltitude(curMode)) holdAltitude = trackZ;
  if (curMode != BVREngageMode && curMode != MissileEngageMode) bvrAltitude = trackZ;
  SendLabel(modeText);
  if (targetEntry != nullptr && (atcFlags & kHasGun) != 0 && !self->IsSetFlag(kKilledFlag)) FireGuns();
  if (curMode > WVREngageMode) wvrEngageEndTime = 0;
  RestoreLimitsOrPullUp();
}

// The routine of the mode; its label text (the formatted ones are composed in the label's buffer
// by SendLabel, so this returns their first word and the label adds the values).
const char* DigitalBrain::RunModeRoutine(int mode) {
  switch (mode) {
    case TakeoffMode: TakeOff(); return "TakeOff";
    case CollisionAvoidMode: CollisionAvoid(); return "CollisionAvoidMode";
    case GunsJinkMode: GunsJink(); return "GunsJinkMode";
    case MissileDefeatMode: MissileDefeat(); return "MissileDefeatMode";
    case LandingMode: Land(); return "Landing";
    case RefuelingMode:
      if (pullupFlag != 0) GroundCollisionCheck();
      AirRefuel();
      return "RefuelingMode";
    case SeparateMode: case BugoutMode: SeparationRun(); return "Separate/BugoutMode";
    case AccelMode: AccelManeuver(); return "AccelerateMode";
    case MergeMode: MergeManeuver(); return "MergeMode";
    case MissileEngageMode: MissileEngage(); return "MissileEngageMode";
    case GunsEngageMode: GunsEngage(); return "GunsEngageMode";
    case RoopMode: RollOutOfPlane(); return "RollOutOfPlaneMode";
    case OverBMode: OverBank(kOverBankMargin); return "OverBankMode";
    case WVREngageMode: WvrEngage(); return "WVREngagemode";
    case BVREngageMode: BvrEngage(); return "BVREngagemode";
    case LoiterMode: Loiter(); return "LoiterMode";
    case FollowOrdersMode:
      if (pullupFlag != 0) GroundCollisionCheck();
      FollowOrders();
      return "FollowOrdersMode";
    case RTBMode: FollowWaypoints(); return "RTBMode";
    case WingyMode:
      if (pullupFlag != 0) GroundCollisionCheck();
      FollowLead();
      return "WingmanMode";
    case WaypointMode: FollowWaypoints(); return "WaypointMode";
    case NoMode:
#ifndef NDEBUG
      LogError("Why are we here without current mode?", __LINE__, __FILE__, __DATE__);
#endif
      FollowWaypoints();
      return "NoDigiMode";
    default: {
      char name[64];
      FormatEntityName(self, name, sizeof name);
      MonoPrint("%s digi.w: Invalid digi mode %d\n", name, mode);
      FollowWaypoints();
      return kInvalidModeText;
    }
  }
}

// The heading and altitude are fixed on the run's first frame; a switch between the separation
// and the bugout does not restart it.
void DigitalBrain::SeparationRun() {
  if (!IsSeparation(lastMode) && targetEntry != nullptr) {
    bugoutAltitude = std::fmin(static_cast<float>(-self->ZPos()), kBugoutCeiling);
    const float az = CalcRelAzToTarget(self, targetEntry);
    bugoutHeading = az > 0.0f ? self->Yaw() + az - kPi : self->Yaw() + az + kPi;
    if (bugoutHeading > kPi) bugoutHeading -= 2.0f * kPi;
  }
  SetTrackPoint(static_cast<float>(self->XPos()) + kBugoutDistance * std::cos(bugoutHeading),
                static_cast<float>(self->YPos()) + kBugoutDistance * std::sin(bugoutHeading), -bugoutAltitude);
  TrackPoint(maxGs, airframe != nullptr ? airframe->vt : self->GetVt());
}

void DigitalBrain::RestoreLimitsOrPullUp() {
  if (pullupFlag != 0 || pullupHold != 0) {
    PullUp();
    return;
  }
  if (airframe == nullptr) return;
  airframe->maxGs = airframe->TypeInput(AeroInput::maxGs);
  SetMaxRoll(kAiRollLimit);
}

// The mode's text with its values (for the modes whose text has them), then the label's parts.
void DigitalBrain::SendLabel(const char* modeText) {
  if (g_nShowDebugLabels == 0 || self->Drawable() == nullptr) return;
  char mode[160];
  switch (curMode) {
    case TakeoffMode:
      std::snprintf(mode, sizeof mode, "TakeOff %s %s Q:%d F:%d%d%d Cpt:%d RW:%d", AtcStatus::Name(atcStatus),
                    flightPosition == 0 ? "Lead" : "Wing", atcInfo.third, (atcFlags & kOnGround) != 0 ? 1 : 0,
                    (atcFlags & kInAir) != 0 ? 1 : 0, takeoffPhase, taxiPoint, atcInfo.runway);
      break;
    case LandingMode:
      std::snprintf(mode, sizeof mode, "Landing %s Q:%d RW:%d", AtcStatus::Name(atcStatus), atcInfo.third,
                    atcInfo.runway);
      break;
    case RefuelingMode:
      std::snprintf(mode, sizeof mode, "RefuelingMode %s Q:%d", RefuelStatusName(refuelStatus), tankerPosition);
      break;
    case FollowOrdersMode: std::snprintf(mode, sizeof mode, "FollowOrdersMode:%d", currentOrder); break;
    case WaypointMode:
      // Route flying that runs the ground attack shows the attack's state in its place.
      std::snprintf(mode, sizeof mode, "%s", groundAttack ? GroundAttackLabel().c_str() : modeText);
      break;
    default: std::snprintf(mode, sizeof mode, "%s", modeText); break;
  }
  char label[kLabelSize];
  ComposeLabel(mode, label, sizeof label);
  if (label[0] != '\0') self->Drawable()->SetLabel(label);
}
