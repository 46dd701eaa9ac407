// The set-up screen's key-mapping and controllers pages on the sample installation: the rows of a
// key file, key capture with its conflicts, the key file written back (read by an independent
// Python parser), the device lists, axis detection and the live view with a virtual joystick.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SampleScreens.h"
#include "app/CommandLine.h"
#include "app/KeyboardScanMap.h"
#include "app/PlayerOptions.h"
#include "platform/desktop/InputDevices.h"
#include "platform/desktop/Joystick.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/Input.h"
#include "sim/input/JoystickDevices.h"
#include "sim/input/KeyMap.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "sim/input/InputHooks.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/Screens.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/screens/setup/AxisIndicators.h"
#include "ui/screens/setup/ControllerSetup.h"
#include "ui/screens/setup/KeyCapture.h"
#include "ui/screens/setup/KeyFileWriter.h"
#include "ui/screens/setup/KeyMappingRows.h"
#include "ui/screens/setup/KeyNames.h"
#include "ui/screens/setup/SetupScreen.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Button.h"

namespace {

constexpr int32_t kSetup = kSetupWindowID;
constexpr int32_t kMainWindow = 5000, kSetupButton = 70003;
constexpr int32_t kKeyPageButton = 70215, kControllersPageButton = 70028;
constexpr int32_t kAssign = 70222, kClear = 70227, kCancel = 70223;
// Scan codes in decimal, while the key files write them in hexadecimal: 64 is the 0X40 and 57 the
// 0X39 looked for below.
constexpr uint32_t kF6 = 64, kSpace = 57;

// A small key file with one case per line.
constexpr const char* kEdgeFile =
    "# edge cases\n"
    "SimPickle -1 0 0X39 0 0 0 1 \"A description that is much longer than thirty-seven characters\"\n"
    "SimTrigger -1 0 0XFFFFFFFF 0 0 0 1 \"No key here\"\n"
    "OTWViewZoomIn -1 0 0X1B 2 0X2E 2 1 \"Zoom in\"\n"
    "SimMissileStep -1 0 0X150 0 0 0 1 \"Beyond the names\"\n"
    "OTWStepNextAC -1 0 0X20 0X1FF 0 0 1\n"
    "AFGearToggle -1 0 0X22 0 0 0 0 \"Gear handle\"\n"
    "SimCycleDebugLabels -1 0 0X26 2 0 0 -2 \"Debug labels\"\n";

// Opens the set-up screen on a pilot with default options, with the sample's key file loaded and
// the edge cases ready as a second file. Tests press the window's controls and then look at three
// places that must agree: the rows, TheKeyMap and the file written.
class KeyMappingTest : public SampleScreens {
 protected:
  void SetUpScreen() override {
    gScreenLoaded[kSetupLoaded] = 0;
    SetupState() = SetupScreenState{};
    // The capture state is global too; a capture or a pending combination left by one test would
    // change what the next test's keys do.
    KeyCapture() = KeyCaptureState{};
    gKeyboardScanMap.Build();
    LogBook.Initialize();
    LogBook.SetCallsign("Viper");
    LogBook.SetOptionsFile("Viper");
    UILogBook.CopyFrom(&LogBook);
    gPlayerOptions.SetDefaults();
    ASSERT_EQ(gPlayerOptions.SaveOptions("Viper"), 1);
    RegisterMainScreenHooks();
    HookupMainWindow(kMainWindow);
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // anything reads it. Tests load it by name through ReloadKeyMapping.
    std::ofstream(Data() + "/config/edge.key") << kEdgeFile;
    LoadKeyFile("keystrokes");
  }
  void TearDownScreen() override {
    gJoystickCalibration = JoystickCalibration{};
    gPlayerOptions.SetDefaults();
    // Bindings made by a test would otherwise stay in the global key map.
    TheKeyMap.Clear();
  }

  void OpenKeyPage() {
    Press(kMainWindow, kSetupButton);
    ASSERT_NE(Window(kSetup), nullptr);
    Release(kKeyPageButton);
  }
  void Release(int32_t id) { Press(kSetup, id, C_TYPE_LMOUSEUP); }
  // Gives the button of a row counted from 0, or null past the last row, which is how FindRow
  // knows where to stop.
  C_Button* Row(int row) { return KeyRowButton(*Window(kSetup), row); }
  // Gives a fixed text for a missing row or label, so that comparing it fails the check instead of
  // reading through a null pointer.
  std::string Label(int row) {
    const C_Button* button = Row(row);
    return button != nullptr && button->GetLabel(0) != nullptr ? button->GetLabel(0) : "<none>";
  }
  std::string Description(int row) { return Text(kSetup, kKeyRowText + row); }
  // Hands a key straight to the screen's keyboard callback. The result is 1 when the key-mapping
  // page took the key and 0 when it is left to the rest of the screen.
  static int PressKey(uint32_t scan, uint32_t modifiers = 0) { return KeyMapKeyboardCB(0x100 | scan, 0, modifiers, 0); }
  // The row whose description begins with the text; -1 when none.
  int FindRow(const std::string& description) {
    for (int row = 0; Row(row) != nullptr; ++row) {
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix.
      if (Description(row).rfind(description, 0) == 0) return row;
    }
    return -1;
  }
  // Reads a key file as plain text for checks on its exact lines. A file that does not exist gives
  // an empty string.
  std::string FileText(const std::string& name) {
    std::ifstream file(Data() + "/config/" + name + ".key");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // Runs the Python parser on a written key file. With a second name it also gets the file the
  // rows came from, to hold the two against each other; the tests go by its exit code.
  ProgramRun Parse(const std::string& name, const std::string& original = "") {
    std::string arguments = "'" + std::string(CALIX_TEST_SOURCE) + "/setup/read_keyfile.py' '" + Data() + "/config/" + name + ".key'";
    if (!original.empty()) arguments += " '" + Data() + "/config/" + original + ".key'";
    return RunProgram(SYSTEM_PYTHON, arguments, Data());
  }
};

TEST_F(KeyMappingTest, TheEditorSavesTheSampleFileBackWithItsRowsHiddenLinesAndForms) {
  OpenKeyPage();
  EXPECT_EQ(Text(kSetup, kKeyFileNameText), "keystrokes");
  ASSERT_GT(KeyRowCount(*Window(kSetup)), 10);
  EXPECT_EQ(HiddenKeyLines().size(), 2u);
  // SaveKeyFile writes only when a change is marked. Nothing was edited here, so the test sets the
  // mark itself.
  KeyCapture().keyFileChanged = true;
  ASSERT_EQ(SaveKeyFile("roundtrip"), 1);
  const ProgramRun parsed = Parse("roundtrip", "keystrokes");
  EXPECT_EQ(parsed.exitCode, 0) << parsed.output << parsed.errors;
  EXPECT_NE(parsed.output.find("rows=" + std::to_string(KeyRowCount(*Window(kSetup))) + " hidden=2 buttons=0 hats=0"),
            std::string::npos)
      << "without a joystick the all-zero first device gets no lines\n" << parsed.output;
  // The radio menu form keeps its -1 first key; a section row its flag.
  const std::string text = FileText("roundtrip");
  EXPECT_NE(text.find("\nRadioWingCommand -1 0 0X11 0 0XFFFFFFFF 0 0 \""), std::string::npos) << text;
  EXPECT_NE(FileText("roundtrip").find("CommandsSetKeyCombo -1 0 0X2E 4 0 0 -1 \"Begin a combination\""), std::string::npos);
  // Nothing changed since: a second save writes nothing.
  std::filesystem::remove(Data() + "/config/roundtrip.key");
  // The first save cleared the mark, so this one reports success without creating the file.
  EXPECT_EQ(SaveKeyFile("roundtrip"), 1);
  EXPECT_FALSE(std::filesystem::exists(Data() + "/config/roundtrip.key"));
}

TEST_F(KeyMappingTest, RowsShowTheirKeysAndDescriptionsAsTheFileGivesThem) {
  OpenKeyPage();
  ASSERT_EQ(ReloadKeyMapping("edge", 1), 1);
  // The edge file has seven commands; SimCycleDebugLabels, whose last number is -2, is the hidden
  // one.
  ASSERT_EQ(KeyRowCount(*Window(kSetup)), 6) << "a hidden line makes no row";
  EXPECT_EQ(Text(kSetup, kKeyFileNameText), "edge");
  // Row 0 is cut to 37 characters. Row 2 is a combination and shows its first key before the
  // second, although the file gives them the other way round. Row 3 has a code past the table of
  // names, and row 4 shows the three known modifiers out of 0X1FF.
  const struct {
    int row;
    std::string label, description;
  } cases[] = {
      {0, "Space", std::string("A description that is much longer than thirty-seven characters").substr(0, 37)},
      {1, "Unassigned", "No key here"},
      {2, std::string("Ctrl ") + KeyName(0x2E) + " : Ctrl " + KeyName(0x1B), "Zoom in"},
      {3, "Unknown key", "Beyond the names"},
      {4, std::string("Shift+Ctrl+Alt ") + KeyName(0x20), ""},
      {5, KeyName(0x22), "Gear handle"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Label(c.row), c.label) << c.row;
    EXPECT_EQ(Description(c.row), c.description) << c.row;
  }
  EXPECT_EQ(Row(4)->GetUserNumber(1), 0xff) << "modifiers keep their low 8 bits";
  EXPECT_EQ(TheKeyMap.GetEditMark(0x39, 0), kKeyRowButton) << "the key map knows the row of a binding";
  // A binding's edit mark is the id of its row's button, kKeyRowButton plus the row. A combination
  // is looked up by its last key and a value made from the modifiers and the first key, so 0x1B
  // after Ctrl 0x2E leads to row 2.
  EXPECT_EQ(TheKeyMap.GetEditMark(0x1B, KeyComboValue(2, 0x2E, 2)), kKeyRowButton + 2);

  KeyCapture().keyFileChanged = true;
  ASSERT_EQ(SaveKeyFile("edge2"), 1);
  const std::string text = FileText("edge2");
  // The save writes the description as the row shows it, so the characters past the 37th are gone
  // from the new file.
  EXPECT_NE(text.find("SimPickle -1 0 0X39 0 0 0 1 \"A description that is much longer tha\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("SimTrigger -1 0 0XFFFFFFFF 0 0 0 1 \"No key here\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("OTWViewZoomIn -1 0 0X1B 2 0X2E 2 1 \"Zoom in\"\n"), std::string::npos) << text;
  // The modifiers come back as FF, the low 8 bits of the 0X1FF that was read.
  EXPECT_NE(text.find("OTWStepNextAC -1 0 0X20 FF 0 0 1 \n"), std::string::npos) << "an empty description stays empty\n" << text;
  // Hidden lines are kept apart from the rows and written as well; otherwise a save would drop
  // commands that the page never shows.
  EXPECT_NE(text.find("SimCycleDebugLabels -1 0 0X26 2 0 0 -2 \"Debug labels\"\n"), std::string::npos) << text;
  EXPECT_EQ(Parse("edge2", "edge").exitCode, 0) << Parse("edge2", "edge").output;

  // A shorter file removes the rows beyond it.
  std::ofstream(Data() + "/config/short.key") << "NoSuchCommand -1 0 0X10 0 0 0 1 \"Unknown\"\n"
                                                 "SimPickle -1 0 0X39 0 0 0 1\n"
                                                 "SimTrigger 1 2 -2 0 0x0 0 {00000000-0000-0000-0000-000000000000}\n";
  ASSERT_EQ(ReloadKeyMapping("short", 1), 1);
  // Of the three lines only SimPickle makes a row, so the count falls from 6 to 1 and the five old
  // rows must go.
  EXPECT_EQ(KeyRowCount(*Window(kSetup)), 1) << "an unknown command and a joystick line make no row";
  EXPECT_EQ(ReloadKeyMapping("missing", 1), 0);
  EXPECT_EQ(KeyRowCount(*Window(kSetup)), 1) << "a file that does not open leaves the rows";
}

TEST_F(KeyMappingTest, ACapturedKeyActsAtOnceAndIsWrittenToTheFile) {
  OpenKeyPage();
  ASSERT_EQ(ReloadKeyMapping("edge", 1), 1);
  // The command is remembered before the capture, because its old key leads nowhere afterwards.
  const KeyCommandCallback pickle = TheKeyMap.FindBinding(0x39, 0).callback;
  ASSERT_NE(pickle, nullptr);
  // Releasing a row's button begins the capture for that row; this id without an offset is row 0.
  Release(kKeyRowButton);
  EXPECT_TRUE(KeyCapture().on);
  EXPECT_TRUE(Visible(Control(kSetup, kAssign))) << "the capture panel opens";
  EXPECT_FALSE(Visible(Control(kSetup, 16027))) << "OK hides while capturing";
  EXPECT_EQ(Text(kSetup, 70085), Description(0));
  EXPECT_EQ(PressKey(42), 1) << "Shift alone is taken and ignored";
  EXPECT_EQ(PressKey(1), 0) << "Esc is left to the screen";
  EXPECT_EQ(PressKey(kF6), 1);
  EXPECT_EQ(Text(kSetup, 70101), "F6");
  Release(kAssign);
  EXPECT_FALSE(KeyCapture().on);
  EXPECT_EQ(Label(0), "F6");
  EXPECT_EQ(TheKeyMap.FindBinding(kF6, 0).callback, pickle);
  // A new key replaces the old one. If the old binding stayed, Space would still run the command
  // though no row showed it.
  EXPECT_EQ(TheKeyMap.FindBinding(kSpace, 0).callback, nullptr) << "the old key is free";
  EXPECT_TRUE(Visible(Control(kSetup, 16027)));
  // No mark is set by hand here: assigning the key has already marked the file as changed.
  ASSERT_EQ(SaveKeyFile("captured"), 1);
  EXPECT_NE(FileText("captured").find("SimPickle -1 0 0X40 0 0 0 1 "), std::string::npos) << FileText("captured");

  // Clear, then assign: key 0 and the text of no key.
  Release(kKeyRowButton);
  Release(kClear);
  EXPECT_EQ(Text(kSetup, 70101), kNoKeystrokeText);
  Release(kAssign);
  EXPECT_EQ(Label(0), kNoKeystrokeText);
  EXPECT_EQ(TheKeyMap.FindBinding(kF6, 0).callback, nullptr);
  ASSERT_EQ(SaveKeyFile("cleared"), 1);
  // A cleared key is written as plain 0, unlike the 0XFFFFFFFF of the row that had no key from the
  // start.
  EXPECT_NE(FileText("cleared").find("SimPickle -1 0 0 0 0 0 1 "), std::string::npos) << FileText("cleared");
}

TEST_F(KeyMappingTest, AFixedRowsKeyIsRefusedAndAnEditableRowsKeyIsTakenFromIt) {
  OpenKeyPage();
  ASSERT_EQ(ReloadKeyMapping("edge", 1), 1);
  // Fixed row 5 holds 0x22: capturing it for row 0 is refused.
  Release(kKeyRowButton);
  // Row 5 is fixed because its line ends in 0 before the description, where the editable rows have
  // 1.
  PressKey(0x22);
  ASSERT_TRUE(Shown(kMessageWindowID));
  EXPECT_NE(Label(5), Text(kSetup, 70101));
  Release(kCancel);
  EXPECT_FALSE(KeyCapture().on);
  EXPECT_FALSE(KeyCapture().keyFileChanged) << "cancel forgets the change";
  EXPECT_EQ(Label(5), KeyName(0x22));

  // Row 3 holds 0x150 beyond the names; row 0 (Space) is editable: row 3 takes Space from it.
  Release(kKeyRowButton + 3);
  PressKey(kSpace);
  EXPECT_TRUE(Visible(Control(kSetup, 70224))) << "the conflict is shown";
  EXPECT_EQ(Text(kSetup, 70225), Description(0));
  Release(kAssign);
  EXPECT_EQ(Label(3), "Space");
  EXPECT_EQ(Label(0), "Unassigned");
  // User number 0 of a row's button holds its key; -1 is no key and shows as Unassigned.
  EXPECT_EQ(Row(0)->GetUserNumber(0), -1);
  // The key map must follow the rows: Space now runs the command of row 3 and no longer that of
  // row 0.
  EXPECT_EQ(TheKeyMap.FindBinding(kSpace, 0).callback, FindKeyCommand("SimMissileStep"));

  // A fixed row shows its binding and takes none.
  Release(kKeyRowButton + 5);
  EXPECT_FALSE(KeyCapture().on);
  EXPECT_EQ(Text(kSetup, 70101), Label(5));
  Release(kCancel);
}

TEST_F(KeyMappingTest, WithoutCaptureAKeySelectsItsRowAndASectionKeyBeginsACombination) {
  OpenKeyPage();
  ASSERT_EQ(ReloadKeyMapping("keystrokes", 0), 1);
  const int section = FindRow("Begin a combination");
  ASSERT_GE(section, 0);
  // User number 4 holds the last number of the file's line. Its -1 marks a section row, whose key
  // starts combinations.
  EXPECT_EQ(Row(section)->GetUserNumber(4), -1);
  PressKey(0x2E, 4);  // Alt-C
  EXPECT_EQ(KeyCapture().selected, kKeyRowButton + section);
  // The first key waits here for the second. With nothing pending, the second key would be looked
  // up as a key of its own.
  EXPECT_EQ(KeyCapture().pendingComboKey, 0x2E);
  PressKey(0x21);  // then F: the frame rate
  EXPECT_EQ(KeyCapture().selected, kKeyRowButton + FindRow("Frame rate (Alt-C"));
  // The combination ends with its second key, so the next key press starts afresh.
  EXPECT_EQ(KeyCapture().pendingComboKey, 0);
  // The separator above the section shows on the key page.
  EXPECT_TRUE(Visible(Control(kSetup, kKeyRowButton - section)));
  EXPECT_FALSE(Visible(Control(kSetup, kKeyRowButton - (section + 1))));
}

TEST_F(KeyMappingTest, TypedKeyFileNamesMustStayInTheConfigFolderAndFitTheOptions) {
  // The length limit lies between the last two names, which have 31 and 32 characters. Both kinds
  // of slash are refused, as is the name of the parent folder.
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {{"mine", true}, {"", false}, {"..\\settings", false}, {"a/b", false}, {"a\\b", false},
               {"..", false}, {"1234567890123456789012345678901", true}, {"12345678901234567890123456789012", false}};
  for (const auto& c : cases) EXPECT_EQ(AcceptableKeyFileName(c.name), c.accepted) << c.name;
}

TEST_F(KeyMappingTest, SavingAndLoadingByNameKeepTheNameInTheOptions) {
  OpenKeyPage();
  Release(70125);
  ASSERT_TRUE(Shown(kFileWindowID));
  Type(kFileWindowID, 501, "mykeys");
  Press(kFileWindowID, 503);
  EXPECT_EQ(std::string(gPlayerOptions.KeyFile), "mykeys");
  EXPECT_TRUE(std::filesystem::exists(Data() + "/config/mykeys.key"));
  EXPECT_EQ(Text(kSetup, kKeyFileNameText), "mykeys");

  Release(70057);
  // The typed extension is dropped before the name is kept; otherwise it would be added a second
  // time when the file is opened.
  Type(kFileWindowID, 501, "edge.key");
  Press(kFileWindowID, 504);
  EXPECT_EQ(std::string(gPlayerOptions.KeyFile), "edge");
  EXPECT_EQ(KeyRowCount(*Window(kSetup)), 6);

  Release(70125);
  Type(kFileWindowID, 501, "..\\..\\escape");
  Press(kFileWindowID, 503);
  // The refusal also leaves the option as it was, so the pilot keeps the file loaded before.
  EXPECT_EQ(std::string(gPlayerOptions.KeyFile), "edge") << "a name that leaves the folder is refused";
  EXPECT_FALSE(std::filesystem::exists(Data() + "/escape.key"));
}

TEST_F(KeyMappingTest, CancelRestoresTheKeyBindingsFromTheFile) {
  OpenKeyPage();
  // Whatever the sample file binds to F6, even nothing, is what must be there again at the end.
  const KeyCommandCallback before = TheKeyMap.FindBinding(kF6, 0).callback;
  Release(kKeyRowButton);
  PressKey(kF6);
  Release(kAssign);
  // Makes sure the capture really changed the key map; without this the last check would pass with
  // nothing to restore.
  ASSERT_NE(TheKeyMap.FindBinding(kF6, 0).callback, before);
  Release(80001);
  EXPECT_EQ(TheKeyMap.FindBinding(kF6, 0).callback, before);
}

TEST(HatDirection, ValuesGiveDirectionsAndMasks) {
  // The values are hundredths of a degree and each direction covers 45 degrees around its middle:
  // 2249 is still direction 0, 2250 begins direction 1. A diagonal's mask joins those of its two
  // neighbours, so direction 7 has 8 | 1 = 9. The value -1 is a centred hat, with no direction and
  // an empty mask.
  const struct {
    int32_t value;
    int direction, mask;
  } cases[] = {{-1, -1, 0},     {0, 0, 1},        {2249, 0, 1},     {2250, 1, 3},     {6749, 1, 3},
               {6750, 2, 2},    {15749, 3, 6},    {20249, 4, 4},    {24749, 5, 12},   {29249, 6, 8},
               {33749, 7, 9},   {33750, -1, 0},   {33751, 0, 1},    {35999, 0, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(HatDirectionOf(c.value), c.direction) << c.value;
    EXPECT_EQ(HatMaskOf(HatDirectionOf(c.value)), c.mask) << c.value;
  }
}

// With a virtual joystick of the window system.
class ControllerPageTest : public KeyMappingTest {
 protected:
  void SetUpScreen() override {
    KeyMappingTest::SetUpScreen();
    platform::SetInputFocus(true);
    gCommandLine.noInputSmoothing = true;
    // The stick must be attached before InitDirectInput, which looks for the devices present at
    // that moment.
    stick_ = std::make_unique<platform::VirtualJoystick>("TM", 0x1111, 0x0001, 3, 8, 1);
    ASSERT_TRUE(stick_->Attached());
    ASSERT_EQ(InitDirectInput(nullptr), 1);
    // The base class loaded this file when there was no device yet; loading it again does so with
    // the joystick known.
    LoadKeyFile("keystrokes");
  }
  void TearDownScreen() override {
    // The input devices are closed while the stick still exists, then the stick goes, then the
    // base class's state.
    ExitDirectInput();
    gCommandLine.noInputSmoothing = false;
    stick_.reset();
    KeyMappingTest::TearDownScreen();
  }
  // One tick of the pages' live view, after the window system's update of the joysticks that the
  // program's event pump makes.
  void Tick() {
    platform::JoysticksChanged();
    ControllerViewUpdate(0, 0, Control(kSetup, kStickMarker));
  }
  C_ListBox* List(int32_t id) { return Get<C_ListBox>(kSetup, id); }
  void Choose(int32_t list, int32_t item) {
    // Setting the value does not run the list's callback, so the selection is sent separately.
    List(list)->SetValue(item);
    Press(kSetup, list, C_TYPE_SELECT);
  }
  std::unique_ptr<platform::VirtualJoystick> stick_;
};

TEST_F(ControllerPageTest, TheListsNameTheJoysticksAndAChoiceRebindsTheRole) {
  OpenKeyPage();
  Release(kControllersPageButton);
  EXPECT_EQ(gInputDevices.joysticks[0].productName, "Thrustmaster");
  C_ListBox* throttle = List(70235);
  ASSERT_NE(throttle, nullptr);
  // A list item's value is the device number plus one: item 3 is device 2, the first joystick, and
  // item 2 is device 1. The item is checked first because its text is read through the pointer.
  ASSERT_NE(throttle->GetItem(3), nullptr);
  EXPECT_STREQ(throttle->GetItem(3)->GetText(0), "Thrustmaster");
  EXPECT_NE(throttle->GetItem(2), nullptr);
  Choose(70235, 3);
  EXPECT_EQ(UserInputs.Binding(InputAxis::throttle).device, 2);
  EXPECT_TRUE(Visible(Control(kSetup, 70237))) << "the detect button shows for a joystick";
  // The second item writes the key file and reads it again.
  std::filesystem::copy_file(Data() + "/config/keystrokes.key", Data() + "/config/pilot.key",
                             std::filesystem::copy_options::overwrite_existing);
  std::snprintf(gPlayerOptions.KeyFile, sizeof gPlayerOptions.KeyFile, "pilot");
  ASSERT_EQ(ReloadKeyMapping("pilot", 1), 1);
  // The file is deleted once it is loaded, so finding it again below proves that the choice wrote
  // it.
  std::filesystem::remove(Data() + "/config/pilot.key");
  KeyCapture().keyFileChanged = true;
  Choose(70235, 2);
  EXPECT_EQ(UserInputs.Binding(InputAxis::throttle).device, 1);
  EXPECT_TRUE(std::filesystem::exists(Data() + "/config/pilot.key")) << "the key file was written";
  EXPECT_EQ(Text(kSetup, kKeyFileNameText), "pilot") << "and read again";
  EXPECT_FALSE(Visible(Control(kSetup, 70237)));
}

TEST_F(ControllerPageTest, DetectionTakesTheFirstAxisMovedByMoreThan5000) {
  // The program's start-up registers the screens' answer to a found axis (ProgramWiring checks it).
  InputHooks hooks = CurrentInputHooks();
  hooks.axisDetected = ControllerSetupAxisDetected;
  SetInputHooks(hooks);
  OpenKeyPage();
  Release(kControllersPageButton);
  Choose(70235, 3);
  Release(70237);
  ASSERT_TRUE(Shown(kMessageWindowID));
  ASSERT_TRUE(gJoystickCalibration.calibrating);
  // Feeds the detection a movement and the axis it came from. The two calls stand on either side
  // of the limit: 5000 must leave it running and 5001 must end it.
  CaptureCalibrationAxis(5000, 2);
  Tick();
  EXPECT_TRUE(gJoystickCalibration.calibrating) << "a move of exactly 5000 is not enough";
  CaptureCalibrationAxis(5001, 2);
  Tick();
  EXPECT_FALSE(gJoystickCalibration.calibrating);
  EXPECT_EQ(UserInputs.Binding(InputAxis::throttle).axis, 2);
  EXPECT_FALSE(Shown(kMessageWindowID)) << "the message window closes";
  // 255 is the value for no role, so a later movement cannot be given to the throttle.
  EXPECT_EQ(gJoystickCalibration.role, 255);
  SetInputHooks(InputHooks{});
}

TEST_F(ControllerPageTest, ButtonsAndHatsReachTheKeyCaptureAndTheMarkerFollowsTheStick) {
  OpenKeyPage();
  const int row = FindRow("Weapon release");
  ASSERT_GE(row, 0);
  Release(kKeyRowButton + row);
  ASSERT_TRUE(KeyCapture().on);
  stick_->SetButton(5, true);
  Tick();
  // The capture holds the button's index counted from 0, while the text on the page counts from 1:
  // index 5 reads Button 6.
  EXPECT_EQ(KeyCapture().newButton, 5);
  EXPECT_EQ(KeyCapture().newButtonDevice, 2);
  EXPECT_NE(Text(kSetup, 70241).find("Thrustmaster - Button 6"), std::string::npos) << Text(kSetup, 70241);
  Release(kAssign);
  // A button binding is found by index and device together, so the same button on another joystick
  // is a different binding.
  EXPECT_EQ(TheKeyMap.GetButtonBinding(5, 2).callback, FindKeyCommand("SimPickle"));
  // The button is released and seen released before the next step, so that it does not act again
  // while the hat is tested.
  stick_->SetButton(5, false);
  Tick();

  // Without capture a hat held away from its centre selects the row of its command.
  const int up = FindRow("Next radar target");
  ASSERT_GE(up, 0);
  // The sample file has no lines for hats, so the test binds the hat's up direction itself.
  TheKeyMap.SetPOVBinding(0, 0, FindKeyCommand("SimRadarNextTarget"), -1, 2);
  // 0 is straight up and -1 is the centre, the same values that HatDirectionOf takes.
  stick_->SetHat(0, 0);
  Tick();
  EXPECT_EQ(KeyCapture().selected, kKeyRowButton + up);
  EXPECT_EQ(Get<C_Button>(kSetup, 70042)->GetState(), 1) << "the up indicator lights";
  stick_->SetHat(0, -1);

  // The stick marker follows the axes.
  Release(kControllersPageButton);
  // Half the marker's travel is its centre position, so the full travel is twice that. The page
  // works it out from its own layout, and the test takes it from there instead of fixing pixels.
  const int32_t half = IndicatorGeometry().stickHalfTravel;
  ASSERT_GT(half, 0);
  stick_->SetAxis(0, 32767);
  stick_->SetAxis(1, -32768);
  for (int tick = 0; tick < 4; ++tick) Tick();
  // The first axis at its highest value puts the marker at the far end of x and the second at its
  // lowest puts it at 0 in y; 2 pixels are left for rounding.
  EXPECT_NEAR(Control(kSetup, kStickMarker)->GetX(), 2 * half, 2);
  EXPECT_NEAR(Control(kSetup, kStickMarker)->GetY(), 0, 2);
}

}  // namespace
