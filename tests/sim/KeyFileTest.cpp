/*
 * Writes key files into the test's config folder, loads them and checks the bindings that arrive
 * in TheKeyMap and the log lines about skipped input. The other direction is covered too:
 * KeyFileWriter turns KeyFileLine values into text and saves it, and the loader has to get the
 * same bindings back. Lines for joysticks name their device by id, and loading looks that id up in
 * DeviceGuidTable to find the slot. The key map, the device table and the message box observer are
 * shared by the whole program, so the fixture sets up and takes back what it changes.
 */
#include "sim/input/KeyFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "LogCapture.h"
#include "app/log/LogFile.h"
#include "platform/desktop/MessageBox.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/Input.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/KeyMap.h"
#include "sim/input/ScanCodes.h"

namespace {

// Has fields with leading zeros and with hex letters, so wrong padding or a wrong byte order shows
// up in the text form.
const platform::DeviceGuid kThirdDevice{0x1234ABCD, 0x0102, 0xA0B0, {1, 2, 3, 4, 5, 6, 7, 0xEF}};

class KeyFileTest : public InputTest {
 protected:
  KeyFileTest() {
    // Skipped lines are reported as warnings of the input channel, which has to be on for log_ to
    // catch them.
    TheLogFile.Configure("input warn");
    // Lines with this id must end up in slot 3, the second argument of the button lookups below.
    DeviceGuidTable[3] = kThirdDevice;
  }
  ~KeyFileTest() override {
    DeviceGuidTable[3] = platform::DeviceGuid{};
    // One test's observer holds a reference to a local vector, which is gone once that test has
    // ended.
    platform::SetMessageBoxObserver(nullptr);
  }
  void WriteKeyFile(const std::string& name, const std::string& text) { WriteFile(folder_ / ("config/" + name), text); }
  LogCapture log_;
};

// Every kind of line, and lines that are skipped (line numbers count every line of the file).
const char kFixture[] =
    "; a comment\n"                                                        // 1
    "# another comment\n"                                                  // 2
    "\n"                                                                   // 3
    "SimPickle -1 0 0X39 0 0 0 0 \"Pickle\"\n"                             // 4
    "AFGearToggle 1020 2 0x22 0 0 0 7 \"Gear handle\"\n"                   // 5
    "OTWViewZoomIn -1 0 1e 2 0 0 0 \"lower-case hex\"\n"                   // 6
    "OTWToggleFrameRate -1 0 0X21 0 0X2E 4 0 \"Alt-C, F\"\n"               // 7
    "RadioWingCommand -1 0 0X11 0 0XFFFFFFFF 0 0 \"Wingman menu keys\"\n"  // 8
    "SimTrigger -1 0 0X39 0 0 0 0 \"Pickle\"\n"                            // 9
    "AFBrakesToggle -1 0 -1 0 0 0 0 \"unbound\"\n"                         // 10
    "SimTrigger 0 -1 -2 0 0x0 0 {00000000-0000-0000-0000-000000000000}\n"  // 11
    "SimPickle 1 5 -2 0 0x0 0 {1234ABCD-0102-A0B0-0102-030405060 7EF}\n"   // 12
    "SimPickle 1 5 -2 0 0x0 0 {1234ABCD-0102-A0B0-0102-0304050607EF}\n"    // 13
    "OTWViewUp 0 -1 -3 2 0x0 0 {00000000-0000-0000-0000-000000000000}\n"   // 14
    "SimDropChaff 2 -1 -2 0 0x0 0 {DEADBEEF-0000-0000-0000-000000000001}\n"  // 15
    "NoSuchCommand -1 0 0X10 0 0 0 0 \"x\"\n"                              // 16
    "SimEject -1 0 0X1FF 0 0 0 0 \"key out of range\"\n"                   // 17
    "SimEject -1 0 0X12\n"                                                 // 18
    "SimEject -1 zero 0X12 0 0 0 0\n"                                      // 19
    "SimTrigger 40 -1 -2 0 0x0 0 {00000000-0000-0000-0000-000000000000}\n"  // 20
    "OTWViewUp 0 -1 -3 9 0x0 0 {00000000-0000-0000-0000-000000000000}\n"   // 21
    "   # indented hash\n"                                                 // 22
    "SimEject -1 0 0X12 0 0X100 0 0\n"                                     // 23
    "SimEject -1 0 0X12 0 0X100000000 0 0\n";                              // 24

TEST_F(KeyFileTest, LoadsEveryKindOfLineAndSkipsBadOnesWithTheirLineNumbers) {
  WriteKeyFile("pilot.key", kFixture);
  // A binding made before loading, on a key the file does not use, so that only the clearing of
  // the map can remove it.
  TheKeyMap.AddBinding(Scan::q, 0, -1, 0, &Command<1>);
  LoadKeyFile("pilot");
  EXPECT_EQ(TheKeyMap.FindBinding(Scan::q, 0).callback, nullptr) << "loading clears the map";

  const KeyBinding space = TheKeyMap.FindBinding(Scan::space, 0);
  EXPECT_EQ(space.callback, &SimTrigger) << "the later line shadows the earlier";
  const KeyBinding gear = TheKeyMap.FindBinding(Scan::g, 0);
  EXPECT_EQ(gear.callback, &AFGearToggle);
  EXPECT_EQ(gear.cockpitButton, 1020);
  EXPECT_EQ(gear.mouseSide, 2);
  EXPECT_EQ(TheKeyMap.FindBinding(0x1E, KeyState::ctrl).callback, &OTWViewZoomIn);
  EXPECT_EQ(TheKeyMap.FindBinding(Scan::f, KeyComboValue(0, Scan::c, KeyState::alt)).callback, &OTWToggleFrameRate);
  EXPECT_EQ(TheKeyMap.FindBinding(Scan::f, 0).callback, nullptr);
  for (int key : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 183}) {
    EXPECT_EQ(TheKeyMap.FindBinding(key, KeyComboValue(0, Scan::w, 0)).callback, &RadioWingCommand) << key;
  }
  EXPECT_EQ(TheKeyMap.FindBinding(Scan::w, 0).callback, nullptr) << "the menu form binds no single stroke";
  EXPECT_EQ(TheKeyMap.GetButtonBinding(0, 2).callback, &SimTrigger) << "an all-zero id is the first joystick";
  EXPECT_EQ(TheKeyMap.GetButtonBinding(1, 3).callback, &SimPickle);
  EXPECT_EQ(TheKeyMap.GetButtonBinding(1, 3).cockpitButton, 5);
  EXPECT_EQ(TheKeyMap.GetButtonBinding(1, 2).callback, &SimPickle) << "an id that does not parse reads as zero";
  EXPECT_EQ(TheKeyMap.GetPOVBinding(0, 2, 2).callback, &OTWViewUp);
  EXPECT_EQ(TheKeyMap.GetButtonBinding(2, 2).callback, nullptr);

  const std::string path = folder_.Path() + "/config/pilot.key";
  const struct {
    int line;
    const char* text;
  } skipped[] = {
      {16, "NoSuchCommand is no key command"},
      {17, "SimEject has a key code out of range"},
      {18, "SimEject is malformed"},
      {19, "SimEject is malformed"},
      {20, "SimTrigger names a button, hat or direction out of range"},
      {21, "OTWViewUp names a button, hat or direction out of range"},
      {22, "# is no key command"},
      {23, "SimEject has a key code out of range"},
      {24, "SimEject is malformed"},
  };
  for (const auto& s : skipped) {
    const std::string line = path + ", line " + std::to_string(s.line) + ": " + s.text + ": line skipped";
    EXPECT_EQ(log_.Count(line), 1) << line << "\n" << log_.Text();
  }
  // The total has to agree too, or a good line skipped by mistake would go unnoticed.
  EXPECT_EQ(log_.Count("line skipped"), static_cast<int>(std::size(skipped))) << log_.Text();
  // A joystick that is not plugged in today is no fault of the file.
  EXPECT_EQ(log_.Count("SimDropChaff"), 0) << log_.Text();
  EXPECT_EQ(TheKeyMap.FindBinding(0x12, 0).callback, nullptr);
}

TEST_F(KeyFileTest, FallsBackToKeystrokesAndTellsTheUserWhenNeitherOpens) {
  std::vector<std::string> boxes;
  platform::SetMessageBoxObserver([&boxes](std::string_view caption, std::string_view text) {
    boxes.push_back(std::string(caption) + ": " + std::string(text));
  });
  WriteKeyFile("keystrokes.key", "SimPickle -1 0 0X39 0 0 0 0 \"Pickle\"\n");
  LoadKeyFile("missing");
  EXPECT_EQ(TheKeyMap.FindBinding(Scan::space, 0).callback, &SimPickle);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(log_.Count("<input/warn>:" + folder_.Path() + "/config/missing.key, the key file of the player options, "
                       "cannot be opened; the bindings of " + folder_.Path() + "/config/keystrokes.key are used"),
            1)
      << log_.Text();
  // Now the fallback is gone as well. The load before bound Space, so finding it unbound shows
  // that the map is cleared even when no file can be opened.
  std::remove((folder_ / "config/keystrokes.key").c_str());
  LoadKeyFile("missing");
  EXPECT_EQ(TheKeyMap.FindBinding(Scan::space, 0).callback, nullptr);
  EXPECT_EQ(boxes, std::vector<std::string>{"ERROR: No Function Table File\n"});
}

TEST_F(KeyFileTest, AnEmptyOrCutKeyFileIsNamed) {
  // The third file stops inside a quoted text without a line end. That is reported with its line
  // number, while a file without bindings is reported as a whole.
  const struct {
    const char* text;
    const char* told;
  } cases[] = {
      {"", "/config/pilot.key: binds no key (the file is empty or cut short)"},
      {"# only a comment\n", "/config/pilot.key: binds no key (the file is empty or cut short)"},
      {"SimPickle -1 0 0X39 0 0 0 0 \"Pickle\"\nSimTrigger -1 0 0X39 0 0 0 0 \"Tri",
       "/config/pilot.key, line 2: the last line has no line end: the file is cut short"},
  };
  for (const auto& c : cases) {
    WriteKeyFile("pilot.key", c.text);
    // A new capture for each round counts only the messages of this load.
    const LogCapture log("input");
    LoadKeyFile("pilot");
    EXPECT_EQ(log.Count(folder_.Path() + c.told), 1) << log.Text();
  }
}

TEST_F(KeyFileTest, ANameFromTheOptionsCannotLeaveTheConfigFolder) {
  // In each "../" the first dot stays and the second dot and the slash become underscores, which
  // gives ".__". With no separator left, the whole text is one file name inside the config folder.
  EXPECT_EQ(KeyFilePath("../../etc/passwd"), folder_.Path() + "\\config\\.__.__etc_passwd.key");
  EXPECT_EQ(KeyFilePath("pilot"), folder_.Path() + "\\config\\pilot.key");
}

TEST_F(KeyFileTest, WrittenLinesHaveTheSetUpScreensFormAndLoadBackTheSame) {
  KeyFileWriter writer;
  writer.Comment("written by the test");
  writer.Add(KeyFileLine::Keyboard("SimPickle", -1, 0, Scan::space, 0, 0, 0, 0, "Pickle"));
  // The arguments follow the fields of the line: button 1020, mouse side 2, G as 0X22 with Shift
  // as 1, then the first stroke, C as 0X2E with Alt as 4.
  writer.Add(KeyFileLine::Keyboard("AFGearToggle", 1020, 2, Scan::g, KeyState::shift, Scan::c, KeyState::alt, 12,
                                   "Gear, after Alt-C"));
  writer.Add(KeyFileLine::Keyboard("RadioWingCommand", -1, 0, Scan::w, 0, KeyFileLine::kRadioMenuCombo, 0, 0, "menu"));
  // Joystick lines have no key. The key field holds -2 for a button and -3 for a hat, and a hat
  // puts its direction, 6 in the next line, into the modifiers field.
  writer.Add(KeyFileLine::Button("SimTrigger", 4, 1200, kThirdDevice));
  writer.Add(KeyFileLine::Hat("OTWViewLeft", 1, 6, -1, platform::DeviceGuid{}));
  // This test has not written any file yet, so the folder must be made before Save can put one
  // there.
  std::filesystem::create_directories(folder_ / "config");
  EXPECT_EQ(writer.Text(),
            "# written by the test\n"
            "SimPickle -1 0 0X39 0 0 0 0 \"Pickle\"\n"
            "AFGearToggle 1020 2 0X22 1 0X2E 4 12 \"Gear, after Alt-C\"\n"
            "RadioWingCommand -1 0 0X11 0 0XFFFFFFFF 0 0 \"menu\"\n"
            "SimTrigger 4 1200 -2 0 0x0 0 {1234ABCD-0102-A0B0-0102-0304050607EF}\n"
            "OTWViewLeft 1 -1 -3 6 0x0 0 {00000000-0000-0000-0000-000000000000}\n");
  ASSERT_TRUE(writer.Save(folder_.Path() + "\\config\\written.key"));
  LoadKeyFile("written");
  EXPECT_EQ(TheKeyMap.FindBinding(Scan::space, 0).callback, &SimPickle);
  // The second stroke's Shift goes into the same value as the first stroke; a lookup with Shift
  // alone would ask for a different binding.
  const KeyBinding gear = TheKeyMap.FindBinding(Scan::g, KeyComboValue(KeyState::shift, Scan::c, KeyState::alt));
  EXPECT_EQ(gear.callback, &AFGearToggle);
  EXPECT_EQ(gear.cockpitButton, 1020);
  EXPECT_EQ(TheKeyMap.FindBinding(Scan::escape, KeyComboValue(0, Scan::w, 0)).callback, &RadioWingCommand);
  EXPECT_EQ(TheKeyMap.GetButtonBinding(4, 3).cockpitButton, 1200);
  EXPECT_EQ(TheKeyMap.GetPOVBinding(1, 6, 2).callback, &OTWViewLeft);
  EXPECT_EQ(log_.Count("line skipped"), 0) << log_.Text();
}

TEST_F(KeyFileTest, LinesParseWithTheCLibrarysHexadecimal) {
  struct Case {
    const char* text;
    bool parses;
    int32_t key, modifiers, comboKey;
  };
  // A line needs six numbers after the name. The third is hexadecimal with or without 0x, so 10
  // reads as 16, while button numbers are decimal. 0XFFFFFFFF and -1 both give -1 in 32 bits. A
  // number with a stray character, without digits or too large refuses the whole line.
  const Case cases[] = {
      {"X 0 0 0X1E 0 0 0", true, 0x1E, 0, 0},       {"X 0 0 1e 0 0 0", true, 0x1E, 0, 0},
      {"X 0 0 0x1e 0 0 0", true, 0x1E, 0, 0},       {"X 0 0 -2 0 0x0 0", true, -2, 0, 0},
      {"X 0 0 10 3 0XFFFFFFFF 0", true, 0x10, 3, -1}, {"X 0 0 10 3 -1 0", true, 0x10, 3, -1},
      {"X 0 0 10 3 0", false, 0, 0, 0},             {"X 0 0 1g 0 0 0", false, 0, 0, 0},
      {"X 0 0 0x 0 0 0", false, 0, 0, 0},           {"X 0 0 --1 0 0 0", false, 0, 0, 0},
      {"X 99999999999 0 1 0 0 0", false, 0, 0, 0},  {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    KeyFileLine line;
    EXPECT_EQ(ParseKeyFileLine(c.text, line), c.parses) << c.text;
    // The numbers listed for a refused line mean nothing and are not compared.
    if (!c.parses) continue;
    EXPECT_EQ(line.key, c.key) << c.text;
    EXPECT_EQ(line.modifiers, c.modifiers) << c.text;
    EXPECT_EQ(line.comboKey, c.comboKey) << c.text;
  }
}

TEST_F(KeyFileTest, DeviceIdsReadBackAndFindTheirDevice) {
  const std::string text = FormatGuid(kThirdDevice);
  EXPECT_EQ(text, "{1234ABCD-0102-A0B0-0102-0304050607EF}");
  EXPECT_EQ(ParseGuidText(text.c_str()), kThirdDevice);
  EXPECT_EQ(ParseGuidText("{1234abcd-0102-a0b0-0102-0304050607ef}"), kThirdDevice);
  // An id that stops early reads as zero altogether; the fields before the break are not kept.
  EXPECT_TRUE(ParseGuidText("{1234ABCD-0102-A0B0-0102}").IsZero());
  EXPECT_TRUE(ParseGuidText("nonsense").IsZero());
  EXPECT_EQ(FindDeviceByGuid(kThirdDevice), 3);
  // A slot without a device holds the zero id, as the fixture's destructor leaves slot 3, so a
  // search for zero must not find one.
  EXPECT_EQ(FindDeviceByGuid(platform::DeviceGuid{}), -1);
  EXPECT_EQ(FindDeviceByGuid(platform::DeviceGuid{9, 9, 9, {}}), -1);
  EXPECT_EQ(FormatDeviceGuid(3), text);
  EXPECT_EQ(FormatDeviceGuid(16), "");
}

}  // namespace
