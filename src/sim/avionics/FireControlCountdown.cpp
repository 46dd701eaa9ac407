// FireControlComputer: the launched medium-range missile's time-to-impact countdown, run each
// frame the sim's motion runs. A launch mark starts it from the launch record; each frame the
// missile's range to go shrinks by its mean closing speed.
#include <algorithm>
#include <cmath>

#include "sim/avionics/FireControlComputer.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"

namespace {

constexpr uint32_t kImpactCueMs = 13000;

}  // namespace

void FireControlComputer::MissileTimeToImpactCountdown() {
  const SimTargetLocalData* data = targetEntry != nullptr ? targetEntry->LocalData() : nullptr;
  const uint32_t now = gSimElapsedMs.load();
  if (data == nullptr) {
    impactStamp = 0;
    timeToImpact = 0.0f;
    launchRange = 0.0f;
  } else if (launchMark != 0) {
    countdownRange = data->range;
    timeToImpact = launchTOF;
    countdownAltitude = launchAltitude;
    countdownSpeed = (owner_ != nullptr ? owner_->GetVt() * 0.592474f - 150.0f : -150.0f) / 2.0f;
  }
  launchMark = 0;
  if (timeToImpact > 0.0f && data != nullptr) {
    const float v = std::cos(data->aspect) * launchTargetSpeed + countdownAltitude / 1000.0f * 23.0f +
                    countdownSpeed + 1500.0f;
    const float rate = gMajorFrameRate;
    // A missile that no longer closes, or a frame without a rate, leaves the countdown as it is.
    if (v <= 0.0f || !(rate > 0.0f)) {
      missileTimeToImpact = timeToImpact;
      return;
    }
    countdownRange -= v / rate;
    const float r = std::max(countdownRange / v, 0.0f);
    timeToImpact = r - 5.0f * std::sin(0.07f * r);
    if (timeToImpact == 0.0f) {
      countdownRange = -1.0f;
      impactStamp = now + kImpactCueMs;
    } else {
      impactStamp = 0;
    }
  }
  missileTimeToImpact = timeToImpact;
}
