#include "sim/input/SimInputs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

// joystick.cal: 128 records of 48 bytes, the centre at offset 8 of each.
std::string CalibrationBytes(size_t size, int record, int32_t centre) {
  std::string bytes(size, '\0');
  const size_t at = static_cast<size_t>(record) * 48 + 8;
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((static_cast<uint32_t>(centre) >> (8 * i)) & 0xFF);
  bytes[static_cast<size_t>(record) * 48 + 12] = 0x55;  // a raw value, which reading ignores
  return bytes;
}

TEST(SimInputs, ReadsTheCentresOfAWholeCalibrationFileOnly) {
  const TempFolder folder;
  const int record = 2 * 8 + 5;  // device 2, axis 5
  for (size_t size : {6143u, 6145u, 0u}) {
    WriteFile(folder / "joystick.cal", CalibrationBytes(std::max<size_t>(size, 48 * 22), record, -1234).substr(0, size));
    SimInputsClass inputs;
    EXPECT_FALSE(inputs.ReadCalibration(folder / "joystick.cal")) << size;
    EXPECT_EQ(inputs.Record(2, 5)->centre, 0) << size;
  }
  WriteFile(folder / "joystick.cal", CalibrationBytes(6144, record, -1234));
  SimInputsClass inputs;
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
  inputs.SetAxisDevice(InputAxis::roll, 7);
  EXPECT_EQ(inputs.Binding(InputAxis::pitch).device, 7);
  EXPECT_TRUE(inputs.IsThrottleTypeAxis(2, 2));
  EXPECT_FALSE(inputs.IsThrottleTypeAxis(2, 5));
  EXPECT_FALSE(inputs.IsJoystickAxis(InputAxis::pitch)) << "the axis is not present on device 7";
  inputs.Record(7, 1)->present = 1;
  EXPECT_TRUE(inputs.IsJoystickAxis(InputAxis::pitch));
  inputs.Binding(InputAxis::pitch).axis = 8;
  EXPECT_FALSE(inputs.IsJoystickAxis(InputAxis::pitch));
  EXPECT_EQ(inputs.GetAxisRaw(InputAxis::pitch), 0);
  inputs.SetAxisRaw(InputAxis::pitch, 5);  // ignored
  EXPECT_EQ(inputs.Record(16, 0), nullptr);
  EXPECT_EQ(inputs.GetButtonState(32, 2), 0);
}

}  // namespace
