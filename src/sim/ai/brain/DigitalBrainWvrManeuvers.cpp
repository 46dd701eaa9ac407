// The two short maneuvers of the close-in fight the mode table flies: the roll out of plane
// (RoopMode: a one-second pull with the bank eased 30 degrees towards wings level) and the
// overbank (OverBMode: a roll to the target's bank plus an angle).
#include <cmath>

#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"

namespace {

constexpr float kRoopRoll = 0.52359873f;      // 30 degrees
constexpr float kRoopSeconds = 1.0f;
constexpr float kOverBankPitch = 0.7853981f;  // 45 degrees
constexpr float kOverBankDone = 1.0f;         // radians of roll error
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void DigitalBrain::RollOutOfPlane() { RoopManeuver(); }
void DigitalBrain::OverBank(float margin) { OverBManeuver(margin); }

void DigitalBrain::RoopManeuver() {
  const float roll = self->Roll();
  if (lastMode != RoopMode) {
    wvrManeuverTimer = kRoopSeconds;
    maneuverRoll = roll >= 0.0f ? roll - kRoopRoll : roll + kRoopRoll;
  }
  stickCmd(airframe != nullptr ? airframe->curMaxGs : 0.0f, maxGs, kGClamped);
  RollCmd(WrapPi(maneuverRoll - roll) * kDegreesPerRadian);
  wvrManeuverTimer -= SimFrameTimeSeconds();
  if (wvrManeuverTimer > 0.0f) AddMode(RoopMode);
}

void DigitalBrain::OverBManeuver(float angle) {
  const SimTargetLocalData* data = targetEntry != nullptr ? targetEntry->LocalData() : nullptr;
  if (data == nullptr || std::fabs(self->Pitch()) > kOverBankPitch) return;
  const float roll = self->Roll();
  if (lastMode != OverBMode) maneuverRoll = WrapPi(roll > 0.0f ? data->droll + angle : data->droll - angle);
  const float error = WrapPi(maneuverRoll - roll);
  RollCmd(error * kDegreesPerRadian);
  if (std::fabs(error) > kOverBankDone) AddMode(OverBMode);
}
