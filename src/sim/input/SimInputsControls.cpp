// SimInputsClass: the per-frame blend of the joystick axes with the keyboard's rates, and the
// reset of the keyboard's controls.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "sim/input/InputHooks.h"
#include "sim/input/SimInputs.h"

KeyboardControlState gKeyboardControls;
float gMouseCursorSpeedX = 0.0f, gMouseCursorSpeedY = 0.0f;

namespace {

// The value beyond the band [lo, hi], measured from the band's edge; 0 inside it.
float DeadBand(float x, float lo, float hi) {
  if (x > hi) return x - hi;
  if (x < lo) return x - lo;
  return 0.0f;
}

// A stick axis with its keyboard value: the keys integrate their rate; with no key held the
// keyboard value decays by the factor, and the joystick (when there is one) keeps the position.
float StickInput(bool joystick, float axisValue, float& keyValue, float keyRate, float decay, float dt) {
  float value = joystick ? axisValue : 0.0f;
  if (keyRate == 0.0f) {
    keyValue *= decay;
    if (!joystick) value = keyValue;
  } else {
    keyValue = std::clamp(keyValue + dt * keyRate, -1.0f, 1.0f);
    value = keyValue;
  }
  return std::clamp(value, -1.0f, 1.0f);
}

// The cursor's slew from the keys: an acceleration that starts at 0.15 and grows while a key is
// held, or the mouse's speed factor while the mouse drives the cursor.
float KeyCursorMotion(float rate, float& accel, float mouseSpeed, float dt) {
  if (mouseSpeed != 0.0f) return g_fCursorSpeed * rate * mouseSpeed * dt * 0.15f;
  const float motion = accel * g_fCursorSpeed * rate * dt;
  accel = rate == 0.0f ? 0.15f : std::min(accel + dt * 0.6f, 0.975f);
  return motion;
}

// A trim toward its axis target (the trim rate and the one-shot step added): down at the whole
// distance per second, up at most 0.5 per second. Without an axis the rate and the step move it.
void TrimInput(bool joystick, float axisValue, float rate, float& step, float& trim, float dt) {
  if (joystick) {
    const float target = std::clamp(DeadBand(axisValue, -0.03f, 0.03f) * 1.05f * 0.5f, -0.5f, 0.5f) + rate + step;
    if (target < trim) {
      trim -= std::fabs(target - trim) * dt;
    } else {
      trim += std::min(target - trim, 0.5f) * dt;
    }
  } else {
    trim += rate * dt;
    trim += step * dt;
    step = 0.0f;
  }
  trim = std::clamp(trim, -0.5f, 0.5f);
}

// The radio channel's volume offset: muted above 7.9, else a quarter dB per whole step.
int32_t RadioOffset(float volume) { return volume > 7.9f ? -10000 : -static_cast<int32_t>(volume) * 250; }

}  // namespace

void SimInputsClass::Reset() {
  KeyboardControlState& kb = gKeyboardControls;
  kb.pickle = kb.trigger = false;
  kb.throttle = kb.throttleStep = 0.0f;
  kb.rudder = kb.rudderRate = 0.0f;
  kb.pitch = kb.pitchRate = 0.0f;
  kb.roll = kb.rollRate = 0.0f;
  kb.pitchTrimRate = kb.rollTrimRate = kb.yawTrimRate = 0.0f;
  pitchTrim = rollTrim = yawTrim = 0.0f;
}

void SimInputsClass::ControlUpdate() {
  KeyboardControlState& kb = gKeyboardControls;
  const float dt = inputhooks::FrameTime();
  const auto axis = [this](InputAxis input) { return GetAxisValue(input); };
  const auto joy = [this](InputAxis input) { return IsJoystickAxis(input); };

  const bool pitchJoy = joy(InputAxis::pitch);
  pstick = StickInput(pitchJoy, DeadBand(axis(InputAxis::pitch), -0.05f, 0.05f) * 1.05f, kb.pitch, kb.pitchRate,
                      g_fpitchStickOffset, dt);
  const bool rollJoy = joy(InputAxis::roll);
  rstick = StickInput(rollJoy, DeadBand(axis(InputAxis::roll), -0.05f, 0.05f) * 1.05f, kb.roll, kb.rollRate,
                      g_frollStickOffset, dt);

  if (!joy(InputAxis::throttle) || kb.throttleKeys) {
    kb.throttle = std::clamp(kb.throttle + kb.throttleStep, 0.0f, 1.5f);
    throttle = kb.throttle;
  } else {
    throttle = axis(InputAxis::throttle);
  }
  throttle = std::clamp(throttle, 0.0f, 1.5f);

  rudder = StickInput(joy(InputAxis::rudder), DeadBand(-axis(InputAxis::rudder), -0.03f, 0.03f) * 1.05f, kb.rudder,
                      kb.rudderRate, g_frudderOffset, dt);

  cursorXMove = joy(InputAxis::cursorX) ? DeadBand(axis(InputAxis::cursorX), -0.05f, 0.05f) * 1.05f * dt * 1.25f
                                        : KeyCursorMotion(kb.cursorXRate, kb.cursorXAccel, gMouseCursorSpeedX, dt);
  cursorYMove = joy(InputAxis::cursorY) ? DeadBand(-axis(InputAxis::cursorY), -0.03f, 0.03f) * 1.05f * dt * 1.25f
                                        : KeyCursorMotion(kb.cursorYRate, kb.cursorYAccel, gMouseCursorSpeedY, dt);

  const bool autopilot = inputhooks::PlayerUnderAutopilot();
  TrimInput(joy(InputAxis::pitchTrim), axis(InputAxis::pitchTrim), autopilot ? 0.0f : kb.pitchTrimRate,
            kb.pitchTrimStep, pitchTrim, dt);
  TrimInput(joy(InputAxis::rollTrim), axis(InputAxis::rollTrim), autopilot ? 0.0f : kb.rollTrimRate, kb.rollTrimStep,
            rollTrim, dt);
  TrimInput(joy(InputAxis::yawTrim), axis(InputAxis::yawTrim), kb.yawTrimRate, kb.yawTrimStep, yawTrim, dt);

  // Knob-like axes: centred (-1..1) or from 0 to 1 around a half-way centre.
  const auto centred = [&](InputAxis input, float sign, float scale) {
    return joy(input) ? DeadBand(sign * axis(input), -0.03f, 0.03f) * scale : 0.0f;
  };
  const auto half = [&](InputAxis input) { return joy(input) ? centred(input, -1.0f, 0.525f) + 0.5f : 0.0f; };
  hudAxisB = centred(InputAxis::hudAxisB, -1.0f, 1.05f);
  hudAxisA = half(InputAxis::hudAxisA);

  for (auto [input, volume] : {std::pair{InputAxis::missileVolume, &missileVolume},
                               std::pair{InputAxis::threatVolume, &threatVolume},
                               std::pair{InputAxis::comm1Volume, &comm1Volume},
                               std::pair{InputAxis::comm2Volume, &comm2Volume}}) {
    if (joy(input)) *volume = centred(input, 1.0f, 4.2f) + 4.0f;
  }
  float* const comms[2] = {&comm1Volume, &comm2Volume};
  for (int channel = 0; channel < 2; ++channel) {
    if (*comms[channel] == commVolumeApplied_[channel]) continue;
    commVolumeApplied_[channel] = *comms[channel];
    inputhooks::SetRadioVolumeOffset(channel, RadioOffset(*comms[channel]));
  }

  knob6 = centred(InputAxis::knob6, 1.0f, 1.05f);
  knob5 = joy(InputAxis::knob5) ? centred(InputAxis::knob5, -1.0f, 10.5f) + 5.0f : 0.0f;
  flightModelAxis = half(InputAxis::flightModel);
  axis10 = half(InputAxis::axis10);

  triggerState = kb.trigger ? 2 : 0;
  pickleButton = kb.pickle ? 1 : 0;
}

void UserInputsControlUpdate() { UserInputs.ControlUpdate(); }
