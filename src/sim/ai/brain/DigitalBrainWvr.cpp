// The within-visual-range engagement: the tactic kept or chosen again on its re-evaluation time,
// the commit hold-off drawn from the maneuver table, the geometry a tactic sets up when it starts,
// the maneuver of the tactic and its debug label.
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "platform/Rand.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/data/ManeuverData.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.5707963f;
constexpr float kOverbankAngle = 0.78539807f;  // 45 degrees
constexpr float kMinHoldHeight = 5000.0f;      // feet
constexpr uint32_t kWvrLabels = 0x10;
constexpr uint32_t kNoRollAndPullText = 0x20;
// The tactic numbers index the label and time tables as tactic - 1, and WvrTacticSetUp treats 6 to
// 9 as one range, so renumbering touches all of these.
constexpr int kStraight = 5, kBugout = 6, kAvoid = 7, kBeam = 8, kBeamThenPull = 9;

VU_TIME Now() { return gSimElapsedMs.load(); }
bool Passed(VU_TIME time, VU_TIME now) { return static_cast<int32_t>(now - time) >= 0; }

bool IsFlyingTarget(const VortanEntity* object) {
  return object != nullptr && (object->IsAirplane() || object->IsHelicopter() || object->IsFlight());
}

// The angle brought below pi (the escape headings are at most one turn off).
float BelowPi(float angle) { return angle > kPi ? angle - 2.0f * kPi : angle; }

}  // namespace

const char* DigitalBrain::WvrTacticLabel(int tactic) {
  static constexpr const char* kLabels[] = {"Wvr Roll&Pull", "Wvr overbank", "Wvr RollOutOfPlane", "Wvr Gunjink",
                                            "Wvr straight",  "Wvr Bugout",   "Wvr avoid",          "Wvr beam",
                                            "Wvr Beam"};
  // A number outside 1 to 9 gets the roll-and-pull label, which matches the default case of
  // RunWvrTactic.
  return tactic >= 1 && tactic <= 9 ? kLabels[tactic - 1] : kLabels[0];
}

VU_TIME DigitalBrain::WvrReevalMs(int tactic) {
  static constexpr VU_TIME kTimes[] = {1000, 3000, 250, 500, 1500, 5000, 1500, 1500, 10000};
  return tactic >= 1 && tactic <= 9 ? kTimes[tactic - 1] : 500;
}

// The result is a duration, except for the endless marker, which must be told apart before
// anything is added to it.
VU_TIME DigitalBrain::CommitHoldOff(int choice) {
  switch (choice) {
    case 0: return 15000;
    case 1: return 60000;
    default: return kEndlessHoldOff;  // 2, and any value the file should not hold
  }
}

bool DigitalBrain::WvrHoldOffPassed(VU_TIME now) const {
  return wvrHoldOff != kEndlessHoldOff && Passed(wvrHoldOff, now);
}

void DigitalBrain::WvrEngage() {
  // While a maneuver is busy, neither the tactic nor its timers change.
  if (maneuverBusy != 0) return;
  if (targetEntry == nullptr) {
    // Tactic 0 forces a new choice on the first pass with a target, whatever the re-evaluation
    // time says.
    wvrTactic = 0;
    return;
  }
  const VU_TIME now = Now();
  // When WvrReplan fails it leaves the re-evaluation time alone, so it is tried again on the next
  // pass. Meanwhile the old tactic is flown, or the roll and pull for tactic 0.
  if (Passed(wvrReevalTime, now) || wvrTactic == 0) WvrReplan(now);
  RunWvrTactic(now);
  // Remembers the tactic just flown. WvrReplan compares its new choice with this to see whether a
  // tactic starts, so it must be written after the replan.
  wvrWord2 = wvrTactic;
  WvrLabel();
}

// Chooses the tactic again; false (the tactic kept) while the target's local data are missing.
bool DigitalBrain::WvrReplan(VU_TIME now) {
  const SimTargetLocalData* data = targetEntry->LocalData();
  if (data == nullptr || targetData == nullptr) return false;
  const VU_TIME holdOff = WvrCommitHoldOff();
  ChooseWvrTactic();
  // The draw counts only when the previous hold-off has run out or none is set. At 100000 ms,
  // choice 0 gives a hold-off until 115000; an endless one is stored as the marker, without adding
  // the time.
  if (WvrHoldOffPassed(now) || wvrHoldOff == 0) {
    wvrHoldOff = holdOff == kEndlessHoldOff ? kEndlessHoldOff : now + holdOff;
  }
  const bool starts = wvrTactic != wvrWord2;
  // Beam-then-pull keeps its first deadline when chosen again. Started at 20000 ms, it beams until
  // 30000; from then on the deadline stays passed, so RunWvrTactic pulls and each pass chooses
  // again until another tactic is picked.
  if (wvrTactic != kBeamThenPull || starts) wvrReevalTime = now + WvrReevalMs(wvrTactic);
  WvrTacticSetUp(wvrTactic, starts);
  return true;
}

VU_TIME DigitalBrain::WvrCommitHoldOff() {
  const auto* target = dynamic_cast<VortanEntity*>(targetEntry->BaseData());
  if (!IsFlyingTarget(target)) return kEndlessHoldOff;
  const std::vector<int>& choices = gManeuverTable.Entry(CombatClassOf(self), CombatClassOf(target)).lists[1];
  // An empty list must return here, because the modulo below would divide by zero.
  if (choices.empty()) return kEndlessHoldOff;
  // The cast to an unsigned type and the modulo keep any draw inside the list: with 3 choices, a
  // draw of 7 takes index 1.
  return CommitHoldOff(choices[static_cast<size_t>(WvrCommitDraw()) % choices.size()]);
}

int DigitalBrain::WvrCommitDraw() { return platform::Rand(); }

// The hold altitude is kept as a z (negative up): at least 5000 ft up, 0 for no altitude hold.
void DigitalBrain::WvrTacticSetUp(int tactic, bool starts) {
  // With z negative upwards the smaller value is the higher one: at 3000 ft fmin(-3000, -5000)
  // holds -5000, at 12000 ft it holds -12000.
  const float heldZ = std::fmin(static_cast<float>(self->ZPos()), -kMinHoldHeight);
  // Flying straight holds the altitude only if the nose was above the horizon when the tactic
  // started.
  if (starts && tactic == kStraight) holdAlt = self->Pitch() > 0.0f ? heldZ : 0.0f;
  if (tactic < kBugout || tactic > kBeamThenPull) return;
  if (starts) holdAlt = heldZ;
  const auto* target = dynamic_cast<VortanEntity*>(targetEntry->BaseData());
  const float targetHeading = target != nullptr ? target->Yaw() : 0.0f;
  if (tactic == kBugout) {
    // Turns away from the target: its bearing, own yaw plus az, reversed by half a turn. With yaw
    // 0.5 and az 1.0 the heading is 0.5 + 1.0 - 3.14 = -1.64.
    const float az = CalcRelAzToTarget(self, targetEntry);
    holdHdg = WrapPi(az > 0.0f ? self->Yaw() + az - kPi : self->Yaw() + az + kPi);
  } else if (tactic == kAvoid) {
    // Flies opposite to the target's heading: 2.0 + 3.14 = 5.14 becomes -1.14.
    holdHdg = BelowPi(targetHeading + kPi);
  } else if (tactic == kBeam || starts) {
    const float left = WrapPi(targetHeading - kHalfPi);
    const float right = WrapPi(targetHeading + kHalfPi);
    const float own = self->Yaw();
    // Takes the perpendicular that needs the smaller turn. With target heading 0 and own yaw 1.0,
    // left is 2.57 away and right 0.57, so right wins; a tie also goes right.
    holdHdg = std::fabs(WrapPi(left - own)) < std::fabs(WrapPi(right - own)) ? left : right;
  }
}

void DigitalBrain::RunWvrTactic(VU_TIME now) {
  switch (wvrTactic) {
    case 2: WvrOverbank(kOverbankAngle); break;
    case 3: WvrRollOutOfPlane(); break;
    case 4: GunsJink(); break;
    case kStraight: WvrStraight(); break;
    case kBugout: WvrBugout(); break;
    case kAvoid: WvrAvoid(); break;
    case kBeam: WvrBeam(); break;
    case kBeamThenPull:
      if (Passed(wvrReevalTime, now)) {
        RollAndPull();
      } else {
        WvrBeam();
      }
      break;
    default: RollAndPull(); break;
  }
}

void DigitalBrain::WvrLabel() {
  const auto labels = static_cast<uint32_t>(g_nShowDebugLabels);
  SimDrawable* drawable = self->Drawable();
  if ((labels & kWvrLabels) == 0 || drawable == nullptr) return;
  // The same numbers that RunWvrTactic sends to its default case, tactic 1 included.
  const bool rollAndPull = wvrTactic < 2 || wvrTactic > 9;
  const char* text = rollAndPull && (labels & kNoRollAndPullText) != 0 ? "" : WvrTacticLabel(wvrTactic);
  char shown[kLabelSize];
  std::snprintf(shown, sizeof shown, "%s %s", LabelName().c_str(), text);
  drawable->SetLabel(shown);
}
