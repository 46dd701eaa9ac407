// The merge (a head-on pass at close range: a bank and pull chosen once by the type's merge
// tactic, flown for at most three seconds) and the acceleration maneuver (rolled nearly inverted,
// the nose pulled down to gain speed).
#include <cmath>

#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/data/ManeuverData.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

// Starts, flies and ends the merge, and flies the acceleration maneuver. MergeCheck enters the
// mode when two aircraft meet nose to nose at close range, and asks for it again on later calls
// until time or altitude runs out. MergeManeuver picks bank, speed and pitch-turn on its first
// frame and then holds them through mergeBank, mergeSpeed and mergePitchTurn. AccelManeuver keeps
// no state and works from the current roll alone.
constexpr float kPi = 3.14159265f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kMergeFloor = 3000.0f;
constexpr float kMergeRange = 1000.0f;
constexpr VU_TIME kMergeMs = 3000;
// The low three bits of the tactic word select one of eight cases; bit 0x10 rules out the turns
// away from the target.
constexpr uint32_t kTacticBits = 0x7, kNoTurnAway = 0x10;
constexpr float kAccelBank = 170.0f;

float Degrees(float radians) { return radians * kDegreesPerRadian; }

}  // namespace

uint32_t DigitalBrain::MergeTactic() const { return gManeuverTable.MergeMask(CombatClassOf(self)); }

void DigitalBrain::MergeCheck() {
  const SimTargetLocalData* data = AirData();
  if (data == nullptr) return;
  const float altitude = static_cast<float>(-self->ZPos());
  const VU_TIME now = gSimElapsedMs.load();
  if (curMode == MergeMode) {
    // mergeEndTime is set by MergeFirstFrame, so MergeManeuver must run between entering the mode
    // and the next check, or the merge ends at once. The signed difference stays right when the
    // clock wraps.
    if (altitude > kMergeFloor && static_cast<int32_t>(mergeEndTime - now) > 0) {
      AddMode(MergeMode);
    } else {
      mergeEndTime = 0;
    }
    return;
  }
  const auto* target = dynamic_cast<const VortanEntity*>(targetEntry->BaseData());
  if (target == nullptr) return;
  const float dx = static_cast<float>(target->XPos() - self->XPos());
  const float dy = static_cast<float>(target->YPos() - self->YPos());
  // The allowed distance shrinks as the target's nose points away. With both at 400 knots, ataFrom
  // 0 allows 400 ft of horizontal distance; at 45 degrees the share is 0.75 and the limit 300 ft.
  const float share = 1.0f - data->ataFrom / kPi;
  const float allowed = share * share * self->GetKias() * target->GetKias();
  const float limit = 45.0f * kRadiansPerDegree;
  if (altitude > kMergeFloor && data->range <= kMergeRange && data->ata < limit && std::fabs(self->Pitch()) <= limit &&
      data->ataFrom < limit && dx * dx + dy * dy < allowed) {
    AddMode(MergeMode);
  }
}

void DigitalBrain::MergeFirstFrame() {
  mergeEndTime = gSimElapsedMs.load() + kMergeMs;
  const uint32_t word = MergeTactic();
  const bool noTurnAway = (word & kNoTurnAway) != 0;
  const float k = self->GetKias();
  const float ref = refSpeed;
  const bool high = -self->ZPos() > kMergeFloor;
  const SimTargetLocalData* data = AirData();
  const float az = data != nullptr ? data->az : 0.0f;
  // An azimuth of exactly 0, or no target data, counts as the negative side.
  const float toward = (az > 0.0f ? 90.0f : -90.0f) * kRadiansPerDegree;
  const float away = -toward;
  // 135 degrees is past the vertical, so the pull also takes the nose down; the sign of the
  // present roll avoids rolling through level.
  const float slant = std::copysign(135.0f * kRadiansPerDegree, self->Roll());
  float bank = mergeBank, speed = ref;
  bool pitchTurn = false;
  // Each choice: the bank, whether the pull may trade speed (pitch-turn), the speed held.
  const auto choose = [&](float b, bool turn, float s) { bank = b, pitchTurn = turn, speed = s; };
  switch (word & kTacticBits) {
    case 1:
      if (noTurnAway) choose(toward, true, ref);
      else if (k < ref) choose(away, false, ref);
      else choose(toward, true, ref);
      break;
    case 2: choose(slant, false, ref); break;
    case 3:
      if (k > ref && high) choose(toward, true, ref);
      else choose(slant, false, ref);
      break;
    case 4: choose(0.0f, true, ref); break;
    case 5:
      // With a reference of 400 knots: 480 or more pulls straight up, 390 turns away holding 280,
      // and 450 turns toward the target.
      if (k >= 1.2f * ref) choose(0.0f, true, ref);
      else if (!noTurnAway && k < ref) choose(away, false, 0.7f * ref);
      else choose(toward, true, ref);
      break;
    case 6:
      if (k < ref && high) choose(slant, false, ref);
      else choose(0.0f, true, ref);
      break;
    case 7:
      // With a reference of 400 knots, this applies below 280 and above the floor. From there to
      // 480 the aircraft turns, away if below 400 and permitted, and at 480 or more it pulls wings
      // level, holding 480.
      if (k < 0.7f * ref && high) {
        if (noTurnAway) choose(std::copysign(135.0f * kRadiansPerDegree, -az), true, ref);
        else choose(slant, false, 0.7f * ref);
      } else if (k < 1.2f * ref) {
        if (!noTurnAway && k < ref) choose(away, false, 0.7f * ref);
        else choose(toward, true, ref);
      } else {
        choose(0.0f, true, 1.2f * ref);
      }
      break;
    default: break;  // 0: the previous bank is kept
  }
  mergeBank = bank;
  mergeSpeed = speed;
  mergePitchTurn = pitchTurn;
}

void DigitalBrain::MergeManeuver() {
  if (AirData() == nullptr) return;
  if (lastMode != MergeMode) MergeFirstFrame();
  // Wrapping takes the short way round: from -170 to 135 degrees is 305, which becomes -55.
  const float error = Degrees(WrapPi(mergeBank - self->Roll()));
  RollCmd(2.0f * error);
  stickCmd(maxGs, maxGs, kGClamped);
  SetMaxRoll(std::fabs(Degrees(mergeBank)));
  SetRollFade(std::fabs(error));
  YawCmd(0.0f);
  MachHold(mergeSpeed, self->GetKias(), mergePitchTurn ? 1 : 0);
}

void DigitalBrain::AccelManeuver() {
  const float roll = self->Roll();
  // The target bank takes the sign of the present roll: from 20 degrees it rolls on to 170, from
  // -20 to -170.
  const float error = Degrees(WrapPi(std::copysign(kAccelBank * kRadiansPerDegree, roll) - roll));
  RollCmd(2.0f * error);
  MachHold(refSpeed, self->GetKias(), 0);
  // The pull waits until the bank is within 10 degrees; pulling earlier would turn the aircraft or
  // raise the nose instead of lowering it.
  stickCmd(std::fabs(error) < 10.0f ? 4.0f : 0.0f, maxGs, kGClamped);
  SetMaxRoll(kAccelBank);
}
