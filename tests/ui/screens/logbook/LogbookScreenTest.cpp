// The logbook screen and the password window loaded from the sample installation: what the
// screen shows of a record, the callsign check, the medal devices, renaming pilots without
// touching another pilot's files, the login and confirm flows, and the pictures a pilot may
// choose (made by ImageMagick).
#include "ui/screens/logbook/LogbookScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "SampleScreens.h"
#include "app/CommandLine.h"
#include "app/log/LogFile.h"
#include "ui/controls/C_ListBox.h"
#include "ui/screens/MenuStartup.h"
#include "ui/screens/Screens.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/comms/CommsScreens.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/screens/shared/MessageWindows.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameHooks.h"

namespace {

// Drives the logbook screen by control number and checks the result in the windows, in the pilot
// files under config and in two shared records. LogBook is the active pilot, UILogBook the one
// being worked on in the screen; tests usually save a pilot, load him into UILogBook, copy him to
// LogBook and then open the window. Typing changes only the controls, and a press on accept, OK or
// a list entry carries the change into the records and files. Flags such as gLogbookScreenFlags
// are global, so the fixture clears them around each test.
constexpr int32_t kLogbook = kLogbookWindowID, kPassword = kPasswordWindowID;

// Keeps the lines of a captured log that carry a warn or fatal mark, in their order. An empty log
// gives an empty list.
std::vector<std::string> WarningLines(const std::string& log) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < log.size()) {
    const size_t end = log.find('\n', start);
    const std::string line = log.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (line.find("/warn>") != std::string::npos || line.find("/fatal>") != std::string::npos) lines.push_back(line);
    // A last line without a line break has been looked at by now. Going on would set start to npos
    // + 1, which is 0, and the loop would never end.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

class LogbookScreenTest : public SampleScreens {
 protected:
  void SetUp() override {
    SampleScreens::SetUp();
    // The loaded mark and the flags below outlast a test, so they go back to their starting values
    // before the screen is loaded.
    gScreenLoaded[kLogbookScreenLoaded] = 0;
    gLogbookScreenFlags = 0;
    gPasswordEnteredThisRun = false;
    gCommandLineUserName.clear();
    config = std::filesystem::path(Data()) / "config";
    const LogCapture log("gui");
    // Logging is turned up only while the lists load, so that load problems reach the capture, and
    // set back to warnings straight afterwards.
    TheLogFile.Configure("general debug");
    LoadLogbookWindow();
    TheLogFile.Configure("general warn");
    // Read before the records are initialised, so this holds messages from the load alone.
    loadWarnings = WarningLines(log.Text());
    LogBook.Initialize();
    UILogBook.Initialize();
  }
  void TearDown() override {
    // Other tests in the same program read this global too, so a name set here must not stay
    // behind.
    gCommandLineUserName.clear();
    gLogbookScreenFlags = 0;
    SampleScreens::TearDown();
  }
  // A pilot saved under the callsign, with a password when given.
  void MakePilot(const char* callsign, const char* password = "") {
    // The pilot is built in a local record and goes only to disk; LogBook and UILogBook stay as
    // they were until the test loads him.
    LogBookData pilot;
    pilot.SetCallsign(callsign);
    // The options file is named after the callsign, which is why a rename is later expected to
    // move it as well.
    pilot.SetOptionsFile(callsign);
    pilot.SetPassword(password);
    ASSERT_EQ(pilot.SaveData(), 1);
  }
  bool Exists(const std::string& file) { return std::filesystem::exists(config / file); }
  C_ListBox* PilotList(int32_t window) { return Get<C_ListBox>(window, 50068); }
  std::vector<std::string> PilotLabels(int32_t window) {
    std::vector<std::string> labels;
    // Walks the IDs from 1 up to the first gap, so it relies on the list numbering its pilots
    // without holes.
    for (int32_t id = 1; PilotList(window)->GetItem(id) != nullptr; ++id) labels.push_back(PilotList(window)->GetItem(id)->GetText(0));
    return labels;
  }
  void Open() { OpenLogbookRecord(&LogBook, kLogbookEditable); }

  std::filesystem::path config;
  std::vector<std::string> loadWarnings;
};

TEST_F(LogbookScreenTest, TheSampleListsLoadWithoutAWarningAndTheControlsAreHookedUp) {
  // Compared with an empty list rather than by size, so a failure prints the warnings themselves.
  EXPECT_EQ(loadWarnings, std::vector<std::string>{});
  EXPECT_STREQ(strings_.GetString(1530), "Voice 1");
  EXPECT_EQ(Get<C_ListBox>(kLogbook, 50100)->GetItemCount(), 3);
  const struct {
    int32_t window, id;
    C_CallbackFunction callback;
  } hooks[] = {{kLogbook, 50040, NewPilotCB},     {kLogbook, 50041, DeletePilotCB},  {kLogbook, 50042, CancelLogbookCB},
               {kLogbook, 50043, AcceptLogbookCB}, {kLogbook, 50057, ChooseImageCB},  {kLogbook, 50060, ChooseImageCB},
               {kLogbook, 50068, PilotListCB}};
  for (const auto& hook : hooks) {
    ASSERT_NE(Control(hook.window, hook.id), nullptr) << hook.id;
    EXPECT_EQ(Control(hook.window, hook.id)->GetCallback(), hook.callback) << hook.id;
  }
  ASSERT_NE(Window(kPassword), nullptr);
  ASSERT_NE(Window(kFileWindowID), nullptr);
}

// The comms screens' answer to a joiner whose password the host accepted: the password window goes.
TEST_F(LogbookScreenTest, TheHostsAcceptedPasswordClosesThePasswordWindow) {
  const VortanGameHooks saved = CurrentGameHooks();
  // Starts from a copy of the current hooks, so adding the comms ones leaves the rest in place.
  VortanGameHooks hooks = saved;
  AddCommsScreenGameHooks(hooks);
  SetVortanGameHooks(hooks);
  OpenPasswordWindow(kGamePasswordTitle, 602, LoginCB, StartNewPilotCB, 1);  // as a joiner is asked
  ASSERT_TRUE(Shown(kPassword));
  HookHidePasswordWindow();
  EXPECT_FALSE(Shown(kPassword));
  HookHidePasswordWindow();  // already closed: nothing
  EXPECT_FALSE(Shown(kPassword));
  // The hooks are shared by the whole program, so the earlier set is put back for the tests that
  // follow.
  SetVortanGameHooks(saved);
}

TEST_F(LogbookScreenTest, ThePilotNamedOnTheCommandLineCannotBeChangedHere) {
  // The plain case runs first and shows the buttons, so the second opening has to hide and disable
  // them itself.
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "-u" : "no -u");
    gCommandLineUserName = named ? "Viper" : "";
    Open();
    // New, delete and accept go when the pilot is named on the command line; the cancel button
    // checked next stays, so the window can still be left.
    for (const int32_t id : {50040, 50041, 50043}) EXPECT_EQ(Visible(Control(kLogbook, id)), !named) << id;
    EXPECT_TRUE(Visible(Control(kLogbook, 50042)));
    // Only the callsign and password boxes are locked; the name and the other text boxes still
    // take input.
    for (const int32_t id : {50006, 50007}) EXPECT_EQ(Enabled(Control(kLogbook, id)), !named) << id;
    for (const int32_t id : {50005, 50055, 50056}) EXPECT_TRUE(Enabled(Control(kLogbook, id))) << id;
  }
}

TEST_F(LogbookScreenTest, TheRecordIsShownInItsFormatsWithTheLocalDecimalPoint) {
  // String 398 supplies the decimal point, so a comma here must turn up in each fractional figure
  // below.
  strings_.SetString(398, ",");
  LogBook.SetName("Ann Smith");
  LogBook.SetCallsign("Ace");
  // Shown with one decimal as "12,2": 12.25 is exact in binary, and the tie rounds to the even
  // digit.
  LogBook.FlightHours = 12.25f;
  LogBook.AceFactor = 1.5f;
  LogBook.Missions = 4;
  // The rating shown is the average: 10 over 4 missions is 2.5, written "2,500".
  LogBook.TotalMissionRating = 10;
  LogBook.AirKills = 3;
  // Added to the 3 air kills for the " 5/ 1" total, while " 3/ 1" counts the air kills alone.
  LogBook.DogfightKills = 2;
  LogBook.Killed = 1;
  // Won, lost and tied share one text: 2 won, none lost and 1 tied read "2/0/1".
  LogBook.CampaignsWon = 2;
  LogBook.CampaignsTied = 1;
  LogBook.Rank = 3;
  LogBook.Medals[2] = 7;
  LogBook.Voice = 1;
  Open();
  const struct {
    int32_t id;
    const char* text;
  } cases[] = {{50015, "12,2"}, {50019, "1,500"}, {50048, " 5/ 1"}, {50028, "2,500"}, {50062, "2/0/1"},
               {50027, "   4"}, {50030, " 3/ 1"}, {50063, "   3"}, {50067, "   1"}};
  for (const auto& c : cases) EXPECT_EQ(Text(kLogbook, c.id), c.text) << c.id;
  EXPECT_EQ(EditText(kLogbook, 50005), "Ann Smith");
  EXPECT_EQ(EditText(kLogbook, 50006), "Ace");
  EXPECT_EQ(Control(kLogbook, 50095)->GetState(), 3);
  EXPECT_EQ(Control(kLogbook, 50095)->GetHelpText(), 135);
  // The list's values start at 1, so voice 1 in the record is value 2 here.
  EXPECT_EQ(Get<C_ListBox>(kLogbook, 50100)->GetValue(), 2);
  // The one medal won takes the first medal button; the others are hidden.
  EXPECT_TRUE(Visible(Control(kLogbook, 50049)));
  // The button's state is the medal's place in Medals, here 2, and not how often it was won.
  EXPECT_EQ(Control(kLogbook, 50049)->GetState(), 2);
  for (int32_t id = 50050; id <= 50054; ++id) EXPECT_FALSE(Visible(Control(kLogbook, id))) << id;
  // With no missions the rating reads 0.
  LogBook.Missions = 0;
  // The rating total is still 10, so this catches a division by zero; the text is a plain "0"
  // without decimals.
  Open();
  EXPECT_EQ(Text(kLogbook, 50028), "0");
}

TEST(LogbookCallsigns, APlainNameOfThreeLettersOrDigitsIsACallsign) {
  // Underscores count towards the three characters and spaces do not: "a_1" has three and passes,
  // "  x_ " has two and fails. "c:x1" and "dot.ted" have enough characters and fail for the colon
  // and the dot.
  const struct {
    const char* text;
    int valid;
  } cases[] = {{"Viper", 1}, {"Top Gun", 1}, {"a_1", 1}, {"ab", 0}, {"a b", 0}, {"  x_ ", 0}, {"", 0},
               {"bad/name", 0}, {"bad\\name", 0}, {"c:x1", 0}, {"what?", 0}, {"\"q\"", 0}, {"<a>b", 0},
               {"a|bc", 0}, {"dot.ted", 0}};
  for (const auto& c : cases) EXPECT_EQ(ValidCallsign(c.text), c.valid) << "'" << c.text << "'";
  // Null is refused like an empty name.
  EXPECT_EQ(ValidCallsign(nullptr), 0);
}

TEST_F(LogbookScreenTest, MedalDevicesShowFivesThenOnesOnTheButtonsFourControls) {
  C_Window* window = Window(kLogbook);
  ASSERT_NE(window, nullptr);
  // The first award is the medal itself and only the others become devices: 7 awards leave 6, a
  // five and a one, so {1, 0}. Ten leave 9, which would take a five and four ones; that is more
  // than four devices, so two fives are expected. From 21 on all four are fives. Medal 4 uses
  // states 2 and 3 in place of 0 and 1.
  const struct {
    int medal, count;
    std::vector<int> states;  // of the shown devices, in order
  } cases[] = {{0, 0, {}},          {0, 1, {}},          {0, 5, {0, 0, 0, 0}}, {0, 6, {1}},
               {0, 7, {1, 0}},      {0, 10, {1, 1}},     {0, 21, {1, 1, 1, 1}}, {0, 40, {1, 1, 1, 1}},
               {4, 7, {3, 2}},      {4, 3, {2, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.medal) + " x " + std::to_string(c.count));
    MedalDevices(window, 50049, c.medal, c.count);
    std::vector<int> states;
    // The four devices of button 50049 have consecutive IDs; hidden ones are left out of the
    // comparison.
    for (int32_t id = 50069; id <= 50072; ++id) {
      C_Base* device = window->FindControl(id);
      ASSERT_NE(device, nullptr);
      if (Visible(device)) {
        states.push_back(device->GetState());
        // Odd states are worth five and even ones one, and the help text has to say the same.
        EXPECT_STREQ(strings_.GetString(device->GetHelpText()), device->GetState() % 2 == 1 ? "5" : "1");
      }
    }
    EXPECT_EQ(states, c.states);
  }
  // The next button's devices are its own four.
  MedalDevices(window, 50050, 0, 2);
  EXPECT_TRUE(Visible(window->FindControl(50073)));
  EXPECT_FALSE(Visible(window->FindControl(50074)));
}

TEST_F(LogbookScreenTest, ARenameMovesThePilotsFilesUnlessAnotherPilotHasThatName) {
  MakePilot("Hawk");
  // SaveData wrote the pilot's record; these stand in for the other files that carry his callsign.
  for (const char* file : {"Hawk.rul", "Hawk.plc", "Hawk.pop2"}) std::ofstream(config / file) << "x";
  ASSERT_EQ(UILogBook.LoadData("Hawk"), 1);
  LogBook.CopyFrom(&UILogBook);
  Open();
  // The spaces around the name must be trimmed, or the files checked below would have other names.
  Type(kLogbook, 50006, " Falcon ");
  Press(kLogbook, 50043);
  for (const char* file : {"Falcon.lbk", "Falcon.rul", "Falcon.plc", "Falcon.pop2"}) EXPECT_TRUE(Exists(file)) << file;
  // Checked as well as the new names, because a copy would pass the check above and leave the old
  // files behind.
  for (const char* file : {"Hawk.lbk", "Hawk.rul", "Hawk.plc", "Hawk.pop2"}) EXPECT_FALSE(Exists(file)) << file;
  EXPECT_STREQ(LogBook.Callsign, "Falcon");
  // The options file had the old callsign as its name, so it follows the rename.
  EXPECT_STREQ(LogBook.OptionsFile, "Falcon");

  // Renaming Falcon to Viper (the sample pilot) is refused: nothing moves, a message says why.
  const auto viper = std::filesystem::file_size(config / "Viper.lbk");
  Open();
  Type(kLogbook, 50006, "Viper");
  Press(kLogbook, 50043);
  EXPECT_TRUE(Exists("Falcon.lbk"));
  EXPECT_TRUE(Exists("Falcon.rul"));
  EXPECT_EQ(std::filesystem::file_size(config / "Viper.lbk"), viper);
  EXPECT_TRUE(Shown(kMessageWindowID));
  EXPECT_STREQ(LogBook.Callsign, "Falcon");
  // The same refusal without the screen: the function itself returns false when the new callsign
  // already has a record.
  EXPECT_FALSE(RenamePilotFiles("Falcon", "Viper", "Falcon"));
  // The shared default options file is copied for the new callsign, never taken away.
  ASSERT_TRUE(Exists("default.pop2"));
  EXPECT_TRUE(RenamePilotFiles("Falcon", "Kestrel", "default"));
  EXPECT_TRUE(Exists("default.pop2"));
  EXPECT_TRUE(Exists("Kestrel.pop2"));
  EXPECT_TRUE(Exists("Kestrel.lbk"));
}

TEST_F(LogbookScreenTest, ANewPilotIsSavedUnderHisCallsignWithoutTakingAnotherPilotsFiles) {
  std::ifstream in(config / "Viper.lbk", std::ios::binary);
  // Keeps all the bytes, since a replaced record could have the same size. The extra brackets
  // round the first iterator stop the line from being read as a function declaration.
  const std::string viper((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Open();
  Press(kLogbook, 50040);
  // A new pilot starts unnamed: the player names him.
  EXPECT_EQ(EditText(kLogbook, 50005), "");
  EXPECT_EQ(EditText(kLogbook, 50006), "");
  // Accepting him without a callsign is refused, and so is the sample pilot's callsign.
  Press(kLogbook, 50043);
  EXPECT_TRUE(Shown(kMessageWindowID));
  // Hidden again so that the next check sees a new message and not this one.
  gMainHandler->HideWindow(gMainHandler->FindWindow(kMessageWindowID));
  Type(kLogbook, 50006, "Viper");
  Press(kLogbook, 50043);
  EXPECT_TRUE(Shown(kMessageWindowID));
  Type(kLogbook, 50005, "Jo Bloggs");
  Type(kLogbook, 50006, "Rookie");
  Press(kLogbook, 50043);
  EXPECT_TRUE(Exists("Rookie.lbk"));
  EXPECT_TRUE(Exists("Viper.lbk"));
  std::ifstream again(config / "Viper.lbk", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), viper);
  LogBookData loaded;
  // Read back from disk into a fresh record, which shows that the name and callsign were really
  // saved.
  ASSERT_EQ(loaded.LoadData("Rookie"), 1);
  EXPECT_STREQ(loaded.Name, "Jo Bloggs");
  EXPECT_STREQ(LogBook.Callsign, "Rookie");
}

TEST_F(LogbookScreenTest, LoginTakesOnlyThePilotsPasswordAndCancelStartsANewPilot) {
  MakePilot("Hawk", "secret");
  // The login window picks the pilot in UILogBook from its list, so he has to be loaded first.
  ASSERT_EQ(UILogBook.LoadData("Hawk"), 1);
  OpenLoginWindow();
  ASSERT_TRUE(Shown(kPassword));
  EXPECT_EQ(Get<C_Text>(kPassword, 40302)->GetText(), std::string(strings_.GetString(kLoginTitle)));
  const std::vector<std::string> pilots = PilotLabels(kPassword);
  EXPECT_NE(std::find(pilots.begin(), pilots.end(), "Hawk"), pilots.end());
  EXPECT_STREQ(ListItemLabel(PilotList(kPassword)), "Hawk");
  EXPECT_EQ(Control(kPassword, 16027)->GetCallback(), LoginCB);
  EXPECT_EQ(Control(kPassword, 50040)->GetCallback(), StartNewPilotCB);
  struct Case {
    const char* typed;
    bool accepted;
  };
  // "secre" is the right password cut short, so comparing only the typed length would let it in.
  // The accepted case comes last because it closes the window.
  for (const Case c : {Case{"wrong", false}, Case{"secre", false}, Case{"secret", true}}) {
    SCOPED_TRACE(c.typed);
    Type(kPassword, 140001, c.typed);
    Press(kPassword, 16027);
    // The box is emptied after each try, whether or not the password was right.
    EXPECT_EQ(EditText(kPassword, 140001), "");
    EXPECT_EQ(Shown(kPassword), !c.accepted);
    EXPECT_EQ((gLogbookScreenFlags & kLogbookPasswordEntered) != 0, c.accepted);
  }
  // The active record becomes Hawk once his password has been accepted.
  EXPECT_STREQ(LogBook.Callsign, "Hawk");
  // Once the password was given, the window does not open again unless forced.
  OpenLoginWindow();
  EXPECT_FALSE(Shown(kPassword));

  // Without the flag the window opens again, so the new pilot button can be tried.
  gLogbookScreenFlags = 0;
  OpenLoginWindow();
  Press(kPassword, 50040);
  EXPECT_FALSE(Shown(kPassword));
  // Both records have to leave Hawk together, or the screen and the active pilot would differ.
  EXPECT_STREQ(LogBook.Callsign, "Viper");
  EXPECT_STREQ(UILogBook.Callsign, "Viper");
}

TEST_F(LogbookScreenTest, ANewPasswordIsTakenOnlyWhenTypedTheSameTwice) {
  MakePilot("Hawk");
  ASSERT_EQ(UILogBook.LoadData("Hawk"), 1);
  LogBook.CopyFrom(&UILogBook);
  Open();
  // Typing alone changes nothing; accepting opens the confirm window, which asks for the same
  // password again.
  Type(kLogbook, 50007, "pass1");
  Press(kLogbook, 50043);
  ASSERT_TRUE(Shown(kPassword));
  EXPECT_EQ(Get<C_Text>(kPassword, 40302)->GetText(), std::string(strings_.GetString(kConfirmTitle)));
  EXPECT_EQ(PilotLabels(kPassword), std::vector<std::string>{"Hawk"});
  // The confirmation is for this pilot only, so his is the one name in the list and it cannot be
  // changed.
  EXPECT_FALSE(Enabled(PilotList(kPassword)));
  Type(kPassword, 140001, "pass2");
  Press(kPassword, 16027);
  EXPECT_TRUE(Shown(kPassword));
  // After the mismatch the old, empty password still holds.
  EXPECT_EQ(LogBook.CheckPassword(""), 1);
  // The password from the logbook window is kept through the failed try, so typing it now is
  // enough.
  Type(kPassword, 140001, "pass1");
  Press(kPassword, 16027);
  EXPECT_FALSE(Shown(kPassword));
  EXPECT_NE(gLogbookScreenFlags & kLogbookPasswordEntered, 0u);
  EXPECT_EQ(LogBook.CheckPassword("pass1"), 1);
  // The new password must reach the file too, not just the record in memory.
  LogBookData saved;
  ASSERT_EQ(saved.LoadData("Hawk"), 1);
  EXPECT_EQ(saved.CheckPassword("pass1"), 1);
}

TEST_F(LogbookScreenTest, SwitchingPilotsSavesTheOneLeftAndAsksTheNextForHisPassword) {
  MakePilot("Hawk");
  MakePilot("Eagle", "eyes");
  ASSERT_EQ(UILogBook.LoadData("Hawk"), 1);
  LogBook.CopyFrom(&UILogBook);
  Open();
  // Never accepted with the button: switching to another pilot is what has to save it.
  Type(kLogbook, 50005, "Renamed Hawk");
  // Written in lower case, so the match with "Eagle" has to ignore case.
  ASSERT_EQ(SelectListItemByLabel("eagle", PilotList(kLogbook)), 1);
  Press(kLogbook, 50068, C_TYPE_SELECT);
  // The record being edited changes at once, before the password window has been answered.
  EXPECT_STREQ(UILogBook.Callsign, "Eagle");
  EXPECT_TRUE(Shown(kPassword));
  LogBookData hawk;
  ASSERT_EQ(hawk.LoadData("Hawk"), 1);
  EXPECT_STREQ(hawk.Name, "Renamed Hawk");
  // A label that is not in the list returns 0.
  EXPECT_EQ(SelectListItemByLabel("nobody", PilotList(kLogbook)), 0);
}

// Adds picture making and choosing to the logbook fixture. The two calls nest: MakePicture returns
// the name it was given, without the .tga ending, and Choose types that name into the file window.
class LogbookPictures : public LogbookScreenTest {
 protected:
  // A picture of the size and bits made by ImageMagick into Pictures\pilots.
  std::string MakePicture(const std::string& name, int w, int h, const char* options) {
    const std::filesystem::path folder = std::filesystem::path(Data()) / "Pictures" / "pilots";
    // The parent of the full name is created, so a name such as "deep/red" gets its own subfolder.
    std::filesystem::create_directories((folder / name).parent_path());
    // The options follow xc:red so that they act on the finished image, and the path is quoted for
    // the shell.
    testsupport::RunTool("convert -size " + std::to_string(w) + "x" + std::to_string(h) + " xc:red " + options + " '" +
                         (folder / (name + ".tga")).string() + "'");
    return name;
  }
  // The name chosen in the file window and its OK pressed.
  void Choose(const std::string& name) {
    Press(kLogbook, 50060);
    ASSERT_TRUE(Shown(kFileWindowID));
    Type(kFileWindowID, 501, name.c_str());
    Press(kFileWindowID, 504);
  }
};

TEST_F(LogbookPictures, TargaPicturesOf16To32BitsAreTakenAndLargerOnesRefused) {
  Open();
  // The options are meant to give 16, 24 and 32 bit files of the same red picture, all at 96 by
  // 96.
  const struct {
    const char* name;
    const char* options;
  } accepted[] = {{"red16", "-depth 5"}, {"red24", ""}, {"red32", "-alpha on"}};
  // Zero stands for no picture yet, so the first round skips the check that the former image was
  // dropped.
  int32_t previous = 0;
  for (const auto& a : accepted) {
    SCOPED_TRACE(a.name);
    Choose(MakePicture(a.name, 96, 96, a.options));
    const int32_t shown = LogbookImageID(50060);
    EXPECT_NE(shown, 0);
    EXPECT_NE(shown, previous);  // the two picture IDs take turns
    EXPECT_TRUE(shown == 8649144 || shown == 8649145);
    EXPECT_NE(images_.GetImage(shown), nullptr);
    if (previous != 0) {
      // The replaced image must be gone from the image store, or each choice would leave one
      // behind.
      EXPECT_EQ(images_.GetImage(previous), nullptr);
    }
    EXPECT_STREQ(UILogBook.PictureFile, a.name);
    previous = shown;
  }
  // One pixel wider than the 96 accepted above. The refusal must keep the picture ID, the image
  // and the file name of the last good choice.
  Choose(MakePicture("wide", 97, 96, ""));
  EXPECT_EQ(LogbookImageID(50060), previous);
  EXPECT_NE(images_.GetImage(previous), nullptr);
  EXPECT_STREQ(UILogBook.PictureFile, "red32");
  EXPECT_TRUE(Shown(kMessageWindowID));
  // A name with a folder in it is not taken, even where that folder holds a fit picture.
  MakePicture("deep/red", 96, 96, "");
  // The folder is written with a backslash, though the file was made with a forward slash.
  Choose("deep\\red");
  EXPECT_EQ(LogbookImageID(50060), previous);
  EXPECT_STREQ(UILogBook.PictureFile, "red32");
}

TEST_F(LogbookPictures, ABuiltInPatchIsShownByItsIDAndNamesTheSquadron) {
  Open();
  Press(kLogbook, 50057);
  ASSERT_TRUE(Shown(kFileWindowID));
  // Built-in patches and picture files share one list, so both kinds are looked for.
  const std::vector<std::string> labels = Labels(Get<C_TreeList>(kFileWindowID, 506));
  EXPECT_NE(std::find(labels.begin(), labels.end(), "PATCH_SQUADRON_2"), labels.end());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Tigers"), labels.end());
  // The name is typed and not clicked, so the built-in action has to find the patch by its text.
  Type(kFileWindowID, 501, "PATCH_SQUADRON_2");
  Press(kFileWindowID, 505);
  EXPECT_EQ(UILogBook.PatchID, 70002);
  EXPECT_STREQ(UILogBook.Squadron, "PATCH_SQUADRON_2");
  EXPECT_EQ(EditText(kLogbook, 50056), "PATCH_SQUADRON_2");
  // A built-in patch is drawn from its own ID, so neither of the two IDs for loaded pictures is in
  // use.
  EXPECT_EQ(LogbookImageID(50057), 0);
}

}  // namespace

namespace {

TEST_F(LogbookScreenTest, TheMainScreensButtonOpensTheActivePilotsLogbook) {
  LogBook.SetCallsign("Ace");
  C_Base* button = Control(5000, 50003);
  ASSERT_NE(button, nullptr);
  // The callback is called directly with the main screen's button, in place of a mouse click.
  LogbookCB(50003, C_TYPE_LMOUSEUP, button);
  EXPECT_TRUE(Shown(kLogbook));
  EXPECT_EQ(EditText(kLogbook, 50006), "Ace");
  EXPECT_FALSE(Shown(kPassword));
  EXPECT_NE(gLogbookScreenFlags & kLogbookEditable, 0u);
}

}  // namespace

namespace {

int gGameOK = 0;
// Counts its calls, so the check for 1 would also catch a press passed on twice.
void GameOK(int32_t, int16_t, C_Base*) { ++gGameOK; }
void GameCancel(int32_t, int16_t, C_Base*) {}

TEST_F(LogbookScreenTest, TheGamePasswordWindowShowsNoPilots) {
  gLogbookScreenFlags |= kLogbookPasswordEntered;  // a game password is asked for all the same
  // The final 1 forces the window open; without it the flag set above would keep it shut.
  OpenPasswordWindow(kGamePasswordTitle, 602, GameOK, GameCancel, 1);
  ASSERT_TRUE(Shown(kPassword));
  for (const int32_t id : {50068, 140002, 140003}) EXPECT_FALSE(Visible(Control(kPassword, id))) << id;
  EXPECT_EQ(Control(kPassword, 80001)->GetCallback(), GameCancel);
  // The control that starts a new pilot at login only cancels here, since no pilot is involved.
  EXPECT_EQ(Control(kPassword, 50040)->GetCallback(), GameCancel);
  // Nothing was typed: the OK button simply runs the caller's callback, and judging the password
  // is left to that.
  Press(kPassword, 16027);
  EXPECT_EQ(gGameOK, 1);
}

TEST_F(LogbookScreenTest, AnotherPlayersRecordIsShownReadOnlyWithoutHisPassword) {
  LogBookData other;
  other.SetCallsign("Bandit");
  other.SetPassword("hidden");
  // Three awards make the medal and two devices, which the last checks look for.
  other.Medals[0] = 3;
  ShowLogbookRecord(&other, 60001, 70003, false);
  EXPECT_EQ(EditText(kLogbook, 50006), "Bandit");
  // The other player has a password, but the box must stay empty.
  EXPECT_EQ(EditText(kLogbook, 50007), "");
  for (const int32_t id : {50040, 50041, 50042, 50043}) EXPECT_FALSE(Visible(Control(kLogbook, id))) << id;
  // With the four action buttons hidden, this control is still there.
  EXPECT_TRUE(Visible(Control(kLogbook, 80001)));
  for (const int32_t id : {50005, 50006, 50007, 50055, 50056, 50068, 50100}) EXPECT_FALSE(Enabled(Control(kLogbook, id))) << id;
  EXPECT_TRUE(Visible(Control(kLogbook, 50049)));
  EXPECT_TRUE(Visible(Control(kLogbook, 50069)));  // two more awards: two devices worth 1
  EXPECT_TRUE(Visible(Control(kLogbook, 50070)));
  EXPECT_FALSE(Visible(Control(kLogbook, 50071)));
}

// A logbook another player sent, asked for from the lobby's player pop-up: shown read-only in the
// record window, without his password; an address nobody sent one for shows nothing.
TEST_F(LogbookScreenTest, AReceivedPlayersLogbookOpensTheRecordWindowReadOnly) {
  UIComms comms;
  // The screen reaches the comms object through this global, which points at a local here and is
  // therefore cleared before the test ends.
  gCommsMgr = &comms;
  comms.CommsUp(1);
  LogBookData other;
  other.SetCallsign("Bandit");
  other.SetPassword("hidden");
  LogbookRecordBytes sent;
  // The record is stored in its encoded form, so showing it also has to decode it.
  other.Encode(sent.bytes);
  comms.StorePlayerLogbook(0x0A000002, sent);

  // Hidden first, so that a later Shown can only come from the calls below.
  handler_.HideWindow(Window(kLogbook));
  ShowPlayerLogbook(0x0A000003);
  EXPECT_FALSE(Shown(kLogbook)) << "nobody at that address sent a logbook";
  ShowPlayerLogbook(0x0A000002);
  EXPECT_TRUE(Shown(kLogbook));
  EXPECT_EQ(EditText(kLogbook, 50006), "Bandit");
  EXPECT_EQ(EditText(kLogbook, 50007), "");
  EXPECT_FALSE(Enabled(Control(kLogbook, 50006)));
  EXPECT_TRUE(Visible(Control(kLogbook, 80001)));
  // Comms are taken down while the object is still alive, and the global is cleared after that.
  comms.CommsUp(0);
  gCommsMgr = nullptr;
}

TEST_F(LogbookScreenTest, DeletingAPilotAsksFirstThenRemovesHisFiles) {
  MakePilot("Hawk");
  // A second file under the callsign, to show that the delete takes more than the record.
  std::ofstream(config / "Hawk.rul") << "x";
  ASSERT_EQ(UILogBook.LoadData("Hawk"), 1);
  LogBook.CopyFrom(&UILogBook);
  Open();
  Press(kLogbook, 50041);
  ASSERT_TRUE(Shown(kMessageWindowID));
  // The first press only asks; nothing may be gone before the answer.
  EXPECT_TRUE(Exists("Hawk.lbk"));
  Press(kMessageWindowID, 19501);
  EXPECT_FALSE(Exists("Hawk.lbk"));
  EXPECT_FALSE(Exists("Hawk.rul"));
  EXPECT_FALSE(Shown(kMessageWindowID));
  // With the pilot deleted, the screen's record falls back to Viper.
  EXPECT_STREQ(UILogBook.Callsign, "Viper");
}

}  // namespace
