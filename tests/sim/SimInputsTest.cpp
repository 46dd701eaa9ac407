/*
 * Checks how SimInputsClass turns stored calibration, axis bindings and keyboard state into
 * control values. The first tests work on one object each: a calibration file goes in or out, or a
 * raw position is mapped through its binding and centre. The frame tests go through ControlUpdate,
 * which also reads the global gKeyboardControls and reports to the test hooks. Those globals
 * outlive a SimInputsClass, so they have to be reset before each case is set up. Expected values
 * are worked out by hand for frames of 0.1 s.
 */
#include "sim/input/SimInputs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "TempFolder.h"

namespace {

// joystick.cal: 128 records of 48 bytes, the centre at offset 8 of each.
std::string CalibrationBytes(size_t size, int record, int32_t centre) {
  // The string must reach past the chosen record, because the writes below index it without a
  // check. The centre is stored low byte first: -1234 is 0xFFFFFB2E and becomes 2E FB FF FF.
  std::string bytes(size, '\0');
  const size_t at = static_cast<size_t>(record) * 48 + 8;
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((static_cast<uint32_t>(centre) >> (8 * i)) & 0xFF);
  bytes[static_cast<size_t>(record) * 48 + 12] = 0x55;  // a raw value, which reading ignores
  return bytes;
}

TEST(SimInputs, ReadsTheCentresOfAWholeCalibrationFileOnly) {
  const TempFolder folder;
  const int record = 2 * 8 + 5;  // device 2, axis 5
  // One byte short, one byte long and empty: only exactly 128 * 48 = 6144 bytes may be accepted.
  for (size_t size : {6143u, 6145u, 0u}) {
    // Record 21 ends at 48 * 22 = 1056, so the bytes are built at least that long and then cut to
    // the size under test. Without the minimum, size 0 would write outside the string.
    WriteFile(folder / "joystick.cal", CalibrationBytes(std::max<size_t>(size, 48 * 22), record, -1234).substr(0, size));
    SimInputsClass inputs;
    EXPECT_FALSE(inputs.ReadCalibration(folder / "joystick.cal")) << size;
    // A refused file must leave the record untouched, not half read.
    EXPECT_EQ(inputs.Record(2, 5)->centre, 0) << size;
  }
  WriteFile(folder / "joystick.cal", CalibrationBytes(6144, record, -1234));
  SimInputsClass inputs;
  // The file holds 0x55 (85) at the raw value's place, so 77 surviving the read shows that live
  // positions are not overwritten by a calibration.
  inputs.Record(2, 5)->raw = 77;
  ASSERT_TRUE(inputs.ReadCalibration(folder / "joystick.cal"));
  EXPECT_EQ(inputs.Record(2, 5)->centre, -1234);
  EXPECT_EQ(inputs.Record(2, 5)->raw, 77);
  EXPECT_FALSE(inputs.ReadCalibration(folder / "missing.cal"));
}

TEST(SimInputs, WritesEveryRecordFieldByField) {
  const TempFolder folder;
  SimInputsClass inputs;
  *inputs.Record(15, 7) = AnalogAxis{-2, 3, 1, 0.5f};
  ASSERT_TRUE(inputs.WriteCalibration(folder / "joystick.cal"));
  const std::string bytes = ReadFile(folder / "joystick.cal");
  ASSERT_EQ(bytes.size(), 6144u);
  const std::string last = bytes.substr(127 * 48);
  // The explicit length 48 is needed because the literal contains zero bytes and would otherwise
  // end at the first. The four members land at offsets 8, 12, 24 and 44, with 0.5f as 00 00 00 3F;
  // the gaps between them must be written as zeros.
  const std::string expected("\0\0\0\0\0\0\0\0"
                             "\xFE\xFF\xFF\xFF"
                             "\x03\0\0\0"
                             "\0\0\0\0\0\0\0\0"
                             "\x01\0\0\0"
                             "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"
                             "\0\0\0\x3F",
                             48);
  EXPECT_EQ(last, expected);
  EXPECT_FALSE(inputs.WriteCalibration(folder / "no/such/folder/joystick.cal"));
}

TEST(SimInputs, AJoystickAxisMapsFromItsCentreToTheEnds) {
  struct Case {
    int32_t centre, raw;
    uint8_t reverse;
    float mapped;
  };
  // The rows put 0 where raw plus centre is 0, so a centre of -2000 belongs to a resting raw value
  // of 2000. Each side then has its own span: 10000 + centre above rest, 10000 - centre below on
  // the stored scale. With centre -10000 and raw 5000 the sum is -5000 over a span of 20000,
  // giving -0.25. The row with centre 10000 leaves no room on one side and must still give 0.
  const Case cases[] = {
      {0, 0, 0, 0.0f},          {0, 10000, 0, 1.0f},       {0, -10000, 0, -1.0f},   {-2000, 2000, 0, 0.0f},
      {-2000, 10000, 0, 1.0f},  {-2000, -10000, 0, -1.0f}, {0, 5000, 1, -0.5f},     {2000, -2000, 0, 0.0f},
      {10000, -10000, 0, 0.0f}, {-10000, 5000, 0, -0.25f},
  };
  for (const Case& c : cases) {
    SimInputsClass inputs;
    inputs.Binding(InputAxis::rudder).reverse = c.reverse;
    inputs.SetAxisCentre(InputAxis::rudder, c.centre);
    inputs.SetAxisRaw(InputAxis::rudder, c.raw);
    inputs.MapJoystickAxis(InputAxis::rudder);
    EXPECT_NEAR(inputs.GetAxisValue(InputAxis::rudder), c.mapped, 1e-6) << c.centre << " " << c.raw;
  }
}

TEST(SimInputs, BindingsStartAtTheirDefaultsAndPitchAndRollMoveTogether) {
  SimInputsClass inputs;
  EXPECT_EQ(inputs.Binding(InputAxis::pitch).device, 2);
  EXPECT_EQ(inputs.Binding(InputAxis::pitch).axis, 1);
  EXPECT_EQ(inputs.Binding(InputAxis::roll).axis, 0);
  EXPECT_EQ(inputs.Binding(InputAxis::rudder).axis, 5);
  EXPECT_EQ(inputs.Binding(InputAxis::throttle).axis, 2);
  EXPECT_EQ(inputs.Binding(InputAxis::cursorX).device, 1);
  EXPECT_EQ(inputs.Binding(InputAxis::hudAxisB).axis, -1);
  EXPECT_EQ(inputs.GetHatValue(0, 2), -1);
  // Only roll is moved, yet pitch has to follow, since the two share one stick.
  inputs.SetAxisDevice(InputAxis::roll, 7);
  EXPECT_EQ(inputs.Binding(InputAxis::pitch).device, 7);
  EXPECT_TRUE(inputs.IsThrottleTypeAxis(2, 2));
  EXPECT_FALSE(inputs.IsThrottleTypeAxis(2, 5));
  EXPECT_FALSE(inputs.IsJoystickAxis(InputAxis::pitch)) << "the axis is not present on device 7";
  // A binding alone does not make a joystick axis: the record it points at must also be marked
  // present.
  inputs.Record(7, 1)->present = 1;
  EXPECT_TRUE(inputs.IsJoystickAxis(InputAxis::pitch));
  // Axes run from 0 to 7, so 8 is the first invalid one. It must read as 0 and swallow writes
  // rather than reach the next device's record.
  inputs.Binding(InputAxis::pitch).axis = 8;
  EXPECT_FALSE(inputs.IsJoystickAxis(InputAxis::pitch));
  EXPECT_EQ(inputs.GetAxisRaw(InputAxis::pitch), 0);
  inputs.SetAxisRaw(InputAxis::pitch, 5);  // ignored
  // Devices run from 0 to 15; callers of Record must expect null beyond that.
  EXPECT_EQ(inputs.Record(16, 0), nullptr);
  EXPECT_EQ(inputs.GetButtonState(32, 2), 0);
}

// A joystick axis (device 2) bound to the input and standing at the mapped value.
void OnJoystick(SimInputsClass& inputs, InputAxis input, float value) {
  // The remainder keeps the axis within 0 to 7. Two inputs whose numbers differ by 8 would share a
  // record, so a case should put only one input on the joystick.
  inputs.Binding(input) = AxisBinding{2, static_cast<int>(input) % 8, 0};
  inputs.Record(2, static_cast<int>(input) % 8)->present = 1;
  // The mapped value is set directly, so neither centre nor raw position plays a part in the frame
  // tests.
  inputs.SetAxisValue(input, value);
}

class ControlUpdateTest : public InputTest {};

TEST_F(ControlUpdateTest, BlendsTheAxesWithTheKeysFrameByFrame) {
  KeyboardControlState& kb = gKeyboardControls;
  struct Case {
    const char* name;
    std::function<void(SimInputsClass&)> setUp;
    int frames;  // of 0.1 s
    std::function<float(const SimInputsClass&)> read;
    float expected;
    std::vector<std::string> log = {};
  };
  const auto pitch = [](const SimInputsClass& in) { return in.pstick; };
  const auto knob5 = [](const SimInputsClass& in) { return in.knob5; };
  const auto pitchTrim = [](const SimInputsClass& in) { return in.pitchTrim; };
  // Joystick values lose a dead band and are then stretched by 1.05. Pitch uses 0.05: (0.55 -
  // 0.05) * 1.05 = 0.525. Rudder uses 0.03 and changes sign. Knob 5 is 5 - 10 * v, so at full
  // travel v = 0.97 * 1.05 = 1.0185 gives -5.185, and the comm volume is 4 + 4 * v = 8.074. These
  // overshoots of the nominal ends are expected.
  const Case cases[] = {
      {"pitch decays by 0.9 a frame without a key", [&](SimInputsClass&) { kb.pitch = 1.0f; }, 2, pitch, 0.81f},
      {"a pitch key integrates its rate", [&](SimInputsClass&) { kb.pitchRate = 2.0f; }, 1, pitch, 0.2f},
      {"a held pitch key stops at the end", [&](SimInputsClass&) { kb.pitchRate = -2.0f; }, 8, pitch, -1.0f},
      {"roll returns to 0 at once", [&](SimInputsClass&) { kb.roll = 0.8f; }, 1,
       [](const SimInputsClass& in) { return in.rstick; }, 0.0f},
      {"a joystick pitch past the dead band", [](SimInputsClass& in) { OnJoystick(in, InputAxis::pitch, 0.55f); }, 1,
       pitch, 0.525f},
      {"a joystick pitch inside the dead band", [](SimInputsClass& in) { OnJoystick(in, InputAxis::pitch, 0.04f); }, 1,
       pitch, 0.0f},
      {"a pitch key overrides the joystick",
       [&](SimInputsClass& in) {
         OnJoystick(in, InputAxis::pitch, 0.55f);
         // The key wins outright: 1.0 * 0.1 s = 0.1, with nothing of the joystick's 0.525 added.
         kb.pitchRate = 1.0f;
       },
       1, pitch, 0.1f},
      {"the rudder axis is reversed",
       [](SimInputsClass& in) { OnJoystick(in, InputAxis::rudder, 0.5f); }, 1,
       [](const SimInputsClass& in) { return in.rudder; }, -0.47f * 1.05f},
      {"knob 5 at its near end", [](SimInputsClass& in) { OnJoystick(in, InputAxis::knob5, 1.0f); }, 1, knob5, -5.185f},
      {"knob 5 at its far end", [](SimInputsClass& in) { OnJoystick(in, InputAxis::knob5, -1.0f); }, 1, knob5, 15.185f},
      {"knob 5 in its middle band", [](SimInputsClass& in) { OnJoystick(in, InputAxis::knob5, 0.029f); }, 1, knob5, 5.0f},
      {"knob 5 without a joystick", [](SimInputsClass&) {}, 1, knob5, 0.0f},
      {"the keyboard throttle adds its step each frame",
       [&](SimInputsClass&) {
         kb.throttle = 0.5f;
         // The step counts per frame, not per second: 0.5 + 3 * 0.03 = 0.59.
         kb.throttleStep = 0.03f;
       },
       3, [](const SimInputsClass& in) { return in.throttle; }, 0.59f},
      {"the keyboard throttle stops at full afterburner",
       [&](SimInputsClass&) {
         kb.throttle = 1.49f;
         kb.throttleStep = 0.03f;
       },
       1, [](const SimInputsClass& in) { return in.throttle; }, 1.5f},
      {"comm 1 volume 8 mutes radio channel 1", [](SimInputsClass& in) { in.comm1Volume = 8.0f; }, 2,
       [](const SimInputsClass& in) { return in.comm1Volume; }, 8.0f, {"radio 0 -10000"}},
      {"comm 2 volume 4 lowers radio channel 2 by 10 dB", [](SimInputsClass& in) { in.comm2Volume = 4.0f; }, 1,
       [](const SimInputsClass& in) { return in.comm2Volume; }, 4.0f, {"radio 1 -1000"}},
      {"a comm volume axis", [](SimInputsClass& in) { OnJoystick(in, InputAxis::comm1Volume, 1.0f); }, 1,
       [](const SimInputsClass& in) { return in.comm1Volume; }, 8.074f, {"radio 0 -10000"}},
      {"a trim at 0.5 driven to -0.5 moves down at 1 a second",
       [](SimInputsClass& in) {
         // A trim creeps towards the axis instead of jumping, and faster downward: 0.1 in one
         // frame here, against 0.05 upward in the next case.
         in.pitchTrim = 0.5f;
         OnJoystick(in, InputAxis::pitchTrim, -1.0f);
       },
       1, pitchTrim, 0.4f},
      {"the same distance upward moves at 0.5 a second",
       [](SimInputsClass& in) {
         in.pitchTrim = -0.5f;
         OnJoystick(in, InputAxis::pitchTrim, 1.0f);
       },
       1, pitchTrim, -0.45f},
      {"a trim key moves the trim at its rate", [&](SimInputsClass&) { kb.pitchTrimRate = 0.25f; }, 2, pitchTrim, 0.05f},
      {"the autopilot holds the pitch trim",
       [&](SimInputsClass&) {
         kb.pitchTrimRate = 0.25f;
         // The keyboard rate stays set, so a trim of 0 after two frames shows that the autopilot
         // blocks it.
         Hooks().underAutopilot = true;
       },
       2, pitchTrim, 0.0f},
      {"but not the yaw trim",
       [&](SimInputsClass&) {
         kb.yawTrimRate = 0.25f;
         Hooks().underAutopilot = true;
       },
       2, [](const SimInputsClass& in) { return in.yawTrim; }, 0.05f},
      {"a one-shot trim step is used once", [&](SimInputsClass&) { kb.pitchTrimStep = 0.5f; }, 3, pitchTrim, 0.05f},
      {"the keyboard cursor accelerates while held",
       [&](SimInputsClass&) {
         kb.cursorXRate = 1.0f;
         kb.cursorXAccel = 0.15f;
       },
       2, [](const SimInputsClass& in) { return in.cursorXMove; }, 0.21f * 0.1f},
      {"HUD axis A from a joystick", [](SimInputsClass& in) { OnJoystick(in, InputAxis::hudAxisA, -1.0f); }, 1,
       [](const SimInputsClass& in) { return in.hudAxisA; }, 0.97f * 0.525f + 0.5f},
      {"the held trigger", [&](SimInputsClass&) { kb.trigger = true; }, 1,
       [](const SimInputsClass& in) { return static_cast<float>(in.triggerState); }, 2.0f},
      {"the held pickle", [&](SimInputsClass&) { kb.pickle = true; }, 1,
       [](const SimInputsClass& in) { return static_cast<float>(in.pickleButton); }, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's setUp writes into these globals, so they are cleared before it runs; otherwise a
    // held key would leak into the next case.
    kb = KeyboardControlState{};
    Hooks() = HookState{};
    SimInputsClass inputs;
    // The default bindings already use device 2, the one OnJoystick marks present. Clearing them
    // keeps another input from reading the case's record.
    for (int i = 0; i < kInputAxes; ++i) inputs.Binding(static_cast<InputAxis>(i)) = AxisBinding{};
    c.setUp(inputs);
    for (int frame = 0; frame < c.frames; ++frame) inputs.ControlUpdate();
    EXPECT_NEAR(c.read(inputs), c.expected, 1e-5f);
    // A case without a log expects silence. The mute case runs two frames but lists one entry, so
    // an unchanged volume must not be sent again.
    EXPECT_EQ(Hooks().log, c.log);
  }
}

TEST_F(ControlUpdateTest, ResetZeroesTheKeyboardAndTheTrims) {
  KeyboardControlState& kb = gKeyboardControls;
  kb.pitch = kb.roll = kb.rudder = kb.throttle = 0.5f;
  kb.pitchRate = kb.rollRate = kb.rudderRate = kb.throttleStep = kb.pitchTrimRate = kb.yawTrimRate = 1.0f;
  kb.pickle = kb.trigger = kb.throttleKeys = true;
  SimInputsClass inputs;
  inputs.pitchTrim = inputs.rollTrim = inputs.yawTrim = 0.3f;
  inputs.Reset();
  // Each field was given a positive value above, so one left behind would lift the sum off 0.
  EXPECT_EQ(kb.pitch + kb.roll + kb.rudder + kb.throttle + kb.pitchRate + kb.rollRate + kb.rudderRate + kb.throttleStep +
                kb.pitchTrimRate + kb.yawTrimRate,
            0.0f);
  EXPECT_FALSE(kb.pickle || kb.trigger);
  EXPECT_TRUE(kb.throttleKeys) << "the keyboard keeps the throttle";
  EXPECT_EQ(inputs.pitchTrim + inputs.rollTrim + inputs.yawTrim, 0.0f);
}

}  // namespace
