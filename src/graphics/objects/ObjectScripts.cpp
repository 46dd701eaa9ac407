/*
 * Animates the instance that the state stack holds as current by running one numbered script on
 * it. RunObjectScript picks the case, asks Has whether the instance carries enough angles and
 * masks, and only then lets the helpers write through Dof and Switch. Nothing is remembered here
 * between calls: the next value comes from the instance's own angles and masks, the frame time or
 * clock, and the viewpoint.
 */
#include "graphics/objects/ObjectScripts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/objects/ObjectInstance.h"
#include "graphics/objects/StateStack.h"
#include "graphics/loader/TimeManager.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kTwentyPi = 62.831856f;

ObjectInstance* Instance() { return TheStateStack.instance; }

// Dof and Switch index without a check, so a script has to ask here first; turning angles 2 to 4,
// for example, takes Has(5, 0).
bool Has(int dofs, int switches) {
  const ObjectInstance* instance = Instance();
  return instance != nullptr && instance->DOFCount() >= dofs && instance->SwitchCount() >= switches &&
         (dofs == 0 || instance->DOFs) && (switches == 0 || instance->switches);
}

float& Dof(int k) { return Instance()->DOFs[static_cast<size_t>(k)].rotation; }
uint32_t& Switch(int k) { return Instance()->switches[static_cast<size_t>(k)]; }

// R degrees per second over the time manager's frame time.
float Step(float degreesPerSecond) {
  // The frame time counts milliseconds, hence 180 times 1000 in the divisor: 540 degrees per
  // second over 20 ms is 10.8 degrees, about 0.188 radians.
  return degreesPerSecond * static_cast<float>(TheTimeManager.deltaTime) * kPi / 180000.0f;
}

void Advance(int k, float degreesPerSecond) {
  Dof(k) += Step(degreesPerSecond);
  Dof(k) = NormalizeAngle(Dof(k));
}

void AdvanceWrappedAbove2Pi(int k, float degreesPerSecond) {
  Dof(k) += Step(degreesPerSecond);
  if (Dof(k) > kTwoPi) Dof(k) = NormalizeAngle(Dof(k));
}

// The viewer's elevation above the object's x-y plane, radians.
float Elevation() {
  const Dpoint& v = TheStateStack.viewpoint;
  return static_cast<float>(std::atan2(-v.z, v.x));
}

void Rotors(const float* rates, int count) {
  for (int i = 0; i < count; ++i) Advance(2 + i, rates[i]);
}

void Beacon() {
  const float a = Dof(0) + Step(36.0f);
  uint32_t beams = Switch(1);
  const Dpoint& v = TheStateStack.viewpoint;
  const float offsets[3] = {0.0f, 2.8797932f, 3.403392f};
  for (int k = 0; k < 3; ++k) {
    const float beta = a + offsets[k];
    const float c = std::cos(beta), s = std::sin(beta);
    const float x = static_cast<float>(v.x) * c + static_cast<float>(v.y) * s;
    const float y = static_cast<float>(v.y) * c - static_cast<float>(v.x) * s;
    // The viewer's bearing from the beam, found by turning the viewpoint back by the beam's angle.
    // Beyond 5 degrees to either side the beam's three bits are cleared.
    const float off = std::atan2(y, x);
    const uint32_t first = 1u << (4 * k), second = 2u << (4 * k), third = 4u << (4 * k);
    if (std::fabs(off) > 0.08726646f) {
      beams &= ~(first | second | third);
    } else if (off >= 0.0f) {
      beams |= first;
    } else if ((beams & third) != 0) {
      // As the beam sweeps past, the bearing falls through zero. The first run after that sets all
      // three bits, and the third bit then makes the following runs clear the second, so the
      // second shows for one run per sweep.
      beams &= ~second;
    } else {
      beams |= first | second | third;
    }
  }
  Dof(0) = std::fmod(a, kTwoPi);
  Switch(1) = beams;
}

void StepLights() {
  uint32_t& value = Switch(0);
  if (value == 0) {
    value = 1;
  } else if (value <= 63) {
    // From 0 the mask doubles up to 64, takes the two combined masks and comes back to 8, so 1, 2
    // and 4 appear only in the first round.
    value *= 2;
  } else if (value == 64) {
    value = 0x10000020u;
  } else if (value == 0x10000020u) {
    value = 0x10000010u;
  } else {
    value = 8;
  }
}

void Strobe() {
  uint32_t& value = Switch(7);
  // A zero mask means off. Nothing below writes zero, so a lit strobe goes on until other code
  // clears the mask.
  if (value == 0) return;
  const ObjectInstance* instance = Instance();
  const uint32_t period = static_cast<uint32_t>(instance->strobePeriod);
  const uint32_t divisor = static_cast<uint32_t>(instance->strobeDivisor);
  if (period == 0 || divisor == 0) return;
  const uint32_t steps = kStrobeSteps;
  // The identity shifts the phase and stretches the cycle, so instances can flash apart. With
  // period 1600, divisor 6 and identity 800 the offset is 800, the cycle 1640 and f 1640 / 6 / 4 =
  // 68.
  const uint32_t offset = instance->identity % period;
  const uint32_t cycle = period + offset / 20;
  const uint32_t f = cycle / divisor / steps;
  if (f == 0) return;
  const uint32_t phase = (TheTimeManager.currentTime + offset) % cycle;
  if (phase > steps * f) {
    value = 1u << steps;
  } else {
    value = 1u << std::min((phase % (steps * f)) / f, steps - 1);
  }
}

void ElevationBands() {
  static constexpr float kThresholds[13] = {5.3f, 5.0f, 4.7f, 4.3f, 4.0f, 3.7f, 3.3f, 3.0f, 2.7f, 2.3f, 2.0f, 1.7f, 1.3f};
  const float degrees = Elevation() / 0.017453292f;
  // At most one band is 1: 3.2 degrees lies between 3.3 and 3.0 and sets switch 6, while above 5.3
  // or below 1.3 all twelve are 0.
  for (int i = 0; i < 12; ++i) Switch(i) = degrees > kThresholds[i + 1] && degrees < kThresholds[i] ? 1 : 0;
}

}  // namespace

float NormalizeAngle(float a) {
  if (a > kTwentyPi) return std::fmod(a, kTwoPi);
  // Between one and ten turns a single turn comes off, so 7.0 becomes about 0.717. The sign is
  // kept: -7.0 becomes about -0.717.
  if (a > kTwoPi) return a - kTwoPi;
  if (a < -kTwentyPi) return -std::fmod(-a, kTwoPi);
  if (a < -kTwoPi) return a + kTwoPi;
  return a;
}

void RunObjectScript(int number) {
  switch (number) {
    case 1:
      if (Has(5, 0)) {
        const float rates[3] = {540.0f, 540.0f * 1.6f, 540.0f * 2.1f};
        Rotors(rates, 3);
      }
      break;
    case 2:
      if (Has(5, 0)) {
        const float rates[3] = {360.0f, 360.0f, 360.0f};
        Rotors(rates, 3);
      }
      break;
    case 3:
      if (Has(3, 0)) AdvanceWrappedAbove2Pi(2, 600.0f);
      break;
    case 4:
      if (Has(6, 0)) {
        const float rates[4] = {200.0f, 200.0f, 200.0f, 200.0f};
        Rotors(rates, 4);
      }
      break;
    case 5:
      if (Has(4, 0)) {
        const int count = Instance()->DOFCount();
        // Which angle turns depends on how many the object has: number 31 from 32 on, number 2
        // below 30, none with 30 or 31.
        if (count >= 32) {
          AdvanceWrappedAbove2Pi(31, 54.0f);
        } else if (count < 30) {
          AdvanceWrappedAbove2Pi(2, 54.0f);
        }
      }
      break;
    case 6:
    case 7:
      if (Has(0, 1)) Switch(0) = Elevation() > (number == 6 ? 0.06981317f : 0.034906585f) ? 2 : 1;
      break;
    case 8:
      if (Has(0, 1) && Switch(0) == 0) Switch(0) = 1;
      break;
    case 9:
      if (Has(1, 2)) Beacon();
      break;
    case 10:
      if (Has(0, 1)) StepLights();
      break;
    case 11:
      if (Has(6, 0)) {
        const float rates[4] = {540.0f, 540.0f * 1.6f, 540.0f * 2.1f, 540.0f * 0.1f};
        Rotors(rates, 4);
      }
      break;
    case 12:
      if (Has(0, 1)) Switch(0) = Switch(0) == 1 ? 2 : 1;
      break;
    case 13:
    case 14:
      if (Has(0, 1)) {
        const uint32_t last = number == 13 ? 7 : 511;
        // Script 13 runs through 1, 2, 4 and 8, script 14 through the powers of two up to 512;
        // after the last, or from 0, the mask becomes 1.
        Switch(0) = Switch(0) >= 1 && Switch(0) <= last ? Switch(0) * 2 : 1;
      }
      break;
    case 15:
      if (Has(0, 8)) Strobe();
      break;
    case 16:
      if (Has(10, 0)) {
        for (int k = 2; k <= 9; ++k) Advance(k, 200.0f);
      }
      break;
    case 17:
      if (Has(12, 12)) ElevationBands();
      break;
    case 18:
      if (Has(0, 0)) {
        const int end = std::min(Instance()->DOFCount(), 38);
        for (int k = 31; k < end; ++k) Advance(k, 200.0f);
      }
      break;
    default:
      break;
  }
}
