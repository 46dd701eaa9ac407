/*
 * Feeds hand-built 16-byte display records to DisplayOptions and checks the fields, the log and
 * gDisplayConfig's sim mode afterwards. Record makes the bytes, TwoDrivers makes a fake device
 * list, and the fixture runs a load with the log pointed at a file. The device list is
 * process-wide: a test that wants drivers installs one before loading, and the tear-down empties
 * it again. With a list installed, a record naming an unknown driver or device gives the defaults;
 * without one its numbers are kept.
 */
#include "app/DisplayOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "OptionsTestSupport.h"
#include "app/DisplayConfig.h"
#include "app/log/LogFile.h"
#include "platform/ByteFields.h"

namespace {

// Numbers go in low byte first, so a width of 800 (0x0320) becomes 0x20, 0x03. The 0xee bytes fill
// places that the tests expect Save to write as 0. Just the low byte of depth is stored, so it has
// to stay below 256.
std::vector<uint8_t> Record(uint16_t width, uint16_t height, uint8_t device, uint8_t driver, int32_t depth) {
  return {static_cast<uint8_t>(width),  static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(height),
          static_cast<uint8_t>(height >> 8), 0xee, 0xee, 0xee, 0xee, device, driver, 0xee, 0xee,
          static_cast<uint8_t>(depth), 0, 0, 0};
}

// Two drivers; driver 1 is preferred and has devices 0 (software), 1 and 2.
DisplayDeviceList TwoDrivers() {
  DisplayDeviceList list;
  list.driverCount = [] { return 2; };
  list.preferredDriver = [] { return 1; };
  list.softwareDevice = [](int driver) { return driver == 1 ? 0 : -1; };
  list.deviceCount = [](int driver) { return driver == 1 ? 3 : 1; };
  return list;
}

class DisplayOptionsTest : public OptionsFolderTest {
 protected:
  void TearDown() override {
    // The list would outlive the test, and the test without a device list relies on finding none.
    SetDisplayDeviceList({});
    OptionsFolderTest::TearDown();
  }
  // Points the shared log at a file for a single Load, hands back what was logged and passes
  // Load's result out through the reference. The flush has to come before the file is read, or
  // buffered lines could be missed.
  std::string LoggedWhile(DisplayOptions& options, const char* name, int& result) {
    const std::string log = data / "log.txt";
    TheLogFile.SetFileName(log);
    result = options.Load(name);
    TheLogFile.Flush();
    TheLogFile.SetFileName("");
    return ReadFile(log);
  }
};

TEST_F(DisplayOptionsTest, DefaultsAndTheSimMode) {
  DisplayOptions options;
  EXPECT_EQ(platform::FieldsSize(options), 16u);
  EXPECT_EQ(options.DispWidth, 1024);
  EXPECT_EQ(options.DispHeight, 768);
  EXPECT_EQ(options.DispDepth, 32);
  EXPECT_EQ(options.DispVideoCard, 0);
  EXPECT_EQ(options.DispVideoDriver, 0);
  EXPECT_EQ(gDisplayConfig.widths[DisplayConfig::kSimMode], 1024);
  // The checks above ran with no list, which gives driver 0 and card 0. With one, the preferred
  // driver 1 and its last device, 2, become the defaults.
  SetDisplayDeviceList(TwoDrivers());
  options.SetDefaults();
  EXPECT_EQ(options.DispVideoDriver, 1);
  EXPECT_EQ(options.DispVideoCard, 2);
}

TEST_F(DisplayOptionsTest, AFittingFileSetsTheSimMode) {
  WriteConfig("display.dsp", Record(800, 600, 1, 1, 16));
  SetDisplayDeviceList(TwoDrivers());
  DisplayOptions options;
  int result = 0;
  LoggedWhile(options, "display", result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(options.DispWidth, 800);
  EXPECT_EQ(options.DispVideoCard, 1);
  EXPECT_EQ(gDisplayConfig.widths[DisplayConfig::kSimMode], 800);
  EXPECT_EQ(gDisplayConfig.heights[DisplayConfig::kSimMode], 600);
  EXPECT_EQ(gDisplayConfig.depths[DisplayConfig::kSimMode], 16);
  // Changed after loading so that the saved file shows Save writing the current fields, under the
  // name given to Load.
  options.DispHeight = 700;
  ASSERT_EQ(options.Save(), 1);
  std::vector<uint8_t> expected = Record(800, 700, 1, 1, 16);
  // The filler bytes come back as 0 and not as the 0xee that was read.
  for (size_t i : {4u, 5u, 6u, 7u, 10u, 11u}) expected[i] = 0;
  EXPECT_EQ(ReadConfig("display.dsp"), expected);
}

struct BadCase {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* logged;  // empty: nothing logged
};

TEST_F(DisplayOptionsTest, FilesThatDoNotFitGiveTheDefaults) {
  SetDisplayDeviceList(TwoDrivers());
  std::vector<uint8_t> longer = Record(800, 600, 1, 1, 16);
  longer.push_back(0);
  const std::vector<BadCase> cases = {
      {"short", std::vector<uint8_t>(15, 1), "Display options '%s' are in old file format"},
      {"long", longer, "Display options '%s' are in old file format"},
      {"driver 3 of 2", Record(800, 600, 0, 3, 16), ""},
      {"device 1 of 1", Record(800, 600, 1, 0, 16), ""},
  };
  for (const BadCase& c : cases) {
    WriteConfig("display.dsp", c.bytes);
    DisplayOptions options;
    // 1 is neither the record's 800 nor the default 1024, so finding 1024 shows that Load itself
    // set the defaults.
    options.DispWidth = 1;
    int result = 2;
    const std::string log = LoggedWhile(options, "display", result);
    EXPECT_EQ(options.DispWidth, 1024) << c.name;
    EXPECT_EQ(options.DispVideoDriver, 1) << c.name;
    EXPECT_EQ(options.DispVideoCard, 2) << c.name;
    if (c.logged[0] != '\0') {
      char line[512];
      // This message spells the path with backslashes, while the warning checked below uses
      // slashes.
      std::snprintf(line, sizeof line, c.logged, (data.Path() + "\\config\\display.dsp").c_str());
      EXPECT_NE(log.find(line), std::string::npos) << c.name << ": " << log;
      EXPECT_EQ(result, 0) << c.name;
      // and named at warning level with what is wrong
      const std::string told = "<general/warn>:" + data.Path() + "/config/display.dsp: " +
                               std::to_string(c.bytes.size()) + " bytes where the display options take 16";
      EXPECT_NE(log.find(told), std::string::npos) << c.name << ": " << log;
    }
  }
  std::filesystem::remove(data / "config/display.dsp");
  DisplayOptions options;
  int result = 2;
  const std::string log = LoggedWhile(options, "display", result);
  EXPECT_EQ(result, 0);
  EXPECT_NE(log.find("Couldn't open display options file '"), std::string::npos) << log;
  // The damaged files above warned into the same log.txt, so this also needs the log to start
  // afresh for the load.
  EXPECT_EQ(log.find("<general/warn>"), std::string::npos) << "a missing file is no damage: " << log;
}

TEST_F(DisplayOptionsTest, WithoutADeviceListTheNumbersAreTakenAsTheyAre) {
  WriteConfig("display.dsp", Record(640, 480, 4, 3, 16));
  DisplayOptions options;
  int result = 0;
  LoggedWhile(options, "display", result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(options.DispVideoDriver, 3);
  EXPECT_EQ(options.DispVideoCard, 4);
}

}  // namespace
