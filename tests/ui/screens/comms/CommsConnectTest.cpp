// The comms screens' connection side: addresses resolved as the system resolver says, the speed
// lists, which address an Internet join dials, and the status window's messages.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../TestFont.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "app/CommandLine.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/comms/CommsScreens.h"
#include "ui/screens/data/ServerList.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/UIComms.h"

namespace {

// The first IPv4 address the system's resolver gives, as getent prints it, in host order.
// "ahostsv4" asks only for addresses the machine's own interfaces can reach, which a machine
// without an IPv4 interface besides loopback (the test sandbox) refuses; "ahosts" lists them all,
// and its first dotted address is the IPv4 answer.
uint32_t GetentAddress(const std::string& name) {
  TempFolder folder;
  // The trailing blank in each entry matters, because the name is appended straight after it:
  // "ahostsv4 " and "localhost" make the argument text "ahostsv4 localhost". The second database
  // is asked only when nothing in the first answer parses as a dotted address.
  for (const char* database : {"ahostsv4 ", "ahosts "}) {
    const ProgramRun run = RunProgram("getent", database + name, folder.Path());
    std::istringstream in(run.output);
    for (std::string word; in >> word;) {
      unsigned a = 0, b = 0, c = 0, d = 0;
      char extra = 0;
      if (std::sscanf(word.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &extra) == 4) return (a << 24) | (b << 16) | (c << 8) | d;
    }
  }
  // Zero means that no address was found. ResolveHostAddress also answers zero for a failure, so a
  // caller has to rule zero out before comparing the two, or a double failure would pass as a
  // match.
  return 0;
}

}  // namespace

TEST(ResolveHostAddress, LocalhostResolvesAsTheSystemResolverSays) {
  const uint32_t expected = GetentAddress("localhost");
  ASSERT_NE(expected, 0u) << "getent knows localhost";
  EXPECT_EQ(ResolveHostAddress("localhost"), expected);
  EXPECT_EQ(ResolveHostAddress("  localhost \t"), expected) << "white space around the name is ignored";
  // A dotted address comes back as its own value with the first part in the top byte: 127 is 0x7F
  // and the final 2 is the lowest byte. GetentAddress builds its result in the same order.
  EXPECT_EQ(ResolveHostAddress("127.0.0.2"), 0x7F000002u);
  EXPECT_EQ(ResolveHostAddress(""), 0u);
  EXPECT_EQ(ResolveHostAddress("   "), 0u);
  // The top-level name "invalid" is reserved so that it never resolves, which makes this a
  // dependable failure. It shares the result 0 with empty, blank and null names.
  EXPECT_EQ(ResolveHostAddress("no-such-host.invalid"), 0u);
  EXPECT_EQ(ResolveHostAddress(nullptr), 0u);
}

// The cases sit on both sides of a step: 5599 still belongs to item 19611 and 5600 is the first
// speed of 19612. Speeds under the lowest step, zero and negative ones included, stay on the first
// item, and speeds over 819200 stay on the last.
TEST(SpeedLists, ASpeedShowsAsTheItemOfTheLargestSpeedNotAboveIt) {
  const struct {
    int32_t speed, item;
  } cases[] = {{150000, 19621}, {149999, 19620}, {3299, 19611}, {3300, 19611}, {5599, 19611}, {5600, 19612},
               {819200, 19626}, {2000000, 19626}, {0, 19611}, {-5, 19611}};
  for (const auto& c : cases) EXPECT_EQ(SpeedItem(c.speed), c.item) << c.speed;
  // The two look-ups are not exact inverses. A speed of 3299 shows as item 19611, yet that item
  // reads back as 3300, so a trip through the list moves a speed to its item's own value.
  EXPECT_EQ(ItemSpeed(19611), 3300);
  EXPECT_EQ(ItemSpeed(19621), 150000);
  EXPECT_EQ(ItemSpeed(19626), 819200);
  // The ids 19610 and 19627 lie one step outside the two ends of the list, 19611 and 19626, so a
  // range check that is off by one shows here.
  EXPECT_EQ(ItemSpeed(19610), 0) << "an unknown item keeps the old speed";
  EXPECT_EQ(ItemSpeed(19627), 0);
}

namespace {

// Window 60200 with its address box, the connect button and the history list; window 19600 with
// the status window's controls; a string table with the status texts. No comms manager: the
// joins go as far as dialling.
class CommsConnectTest : public testing::Test {
 protected:
  void SetUp() override {
    fonts.Setup(nullptr);
    // Font 1 has to be in the table before the history list below asks for it with SetFont(1).
    fonts.GetTable()->Add(1, TestFont());
    gFontList = &fonts;
    strings.Setup(2000);
    for (const auto& [id, text] : std::initializer_list<std::pair<int32_t, const char*>>{
             {139, "Connection"}, {140, "Connected."}, {141, "Channels failed."}, {146, "Connecting..."},
             {604, "Your game is open."}, {616, "Wrong password."}, {641, "Dropped after wrong passwords."},
             {644, "No answer on the LAN."}, {645, "No answer on the Internet."},
             {646, "The host runs a newer version (%s)."}, {647, "The host runs an older version than ours (%s)."},
             {648, "The host runs the theater %s."}}) {
      strings.SetString(id, text);
    }
    gStringTable = &strings;
    gMainHandler = &handler;

    connection = new C_Window();
    connection->Setup(kConnectionWindow, 0, 800, 500);
    // The fixture keeps ownership of both windows: C_BIT_REMOVE is switched off here, and TearDown
    // takes each window off the handler and then deletes it.
    connection->SetFlagBitOff(C_BIT_REMOVE);
    address = new C_EditBox();
    address->Setup(60215, C_TYPE_TEXT);
    address->SetMaxLen(39);
    connection->AddControl(address);
    history = new C_TreeList();
    history->Setup(kHistoryListID, C_TYPE_NORMAL);
    history->SetFont(1);
    connection->AddControl(history);
    handler.AddWindow(connection, 0);
    // The history code now holds a raw pointer to this tree list. ClearHistoryList in TearDown has
    // to run before the connection window goes.
    SetHistoryList(history);

    status = new C_Window();
    status->Setup(kStatusWindow, 0, 500, 200);
    status->SetFlagBitOff(C_BIT_REMOVE);
    status->SetClientArea(0, 0, 500, 200, 0);
    message = new C_Text();
    message->Setup(19601, C_TYPE_NORMAL);
    message->SetXY(16, 50);
    status->AddControl(message);
    auto* title = new C_Text();
    title->Setup(40303, C_TYPE_NORMAL);
    status->AddControl(title);
    button = new C_Button();
    button->Setup(80004, C_TYPE_NORMAL, 10, 150);
    status->AddControl(button);
    handler.AddWindow(status, 0);
    // The join state is global and the tests read it directly, so an address resolved by an
    // earlier test must not be left in it.
    gCommsScreen = {};
    gCommandLineGameFlags = 0;
  }
  void TearDown() override {
    ClearHistoryList();
    ForgetServerLists();
    handler.RemoveWindow(connection);
    handler.RemoveWindow(status);
    delete connection;
    delete status;
    gMainHandler = nullptr;
    gStringTable = nullptr;
    gFontList = nullptr;
    gCommandLineGameFlags = 0;
    gConnection.host = HostDetails{};
  }
  // The status window's message: its text control, or the wrapped lines a failure writes.
  std::string StatusMessage() {
    std::string text = message->GetText() != nullptr ? message->GetText() : "";
    for (auto* entry = status->GetControlList(); entry != nullptr; entry = entry->next) {
      // Only controls tagged as dynamic are added. Without this check the text of the message
      // control would be counted twice and the title would be mixed in.
      if (entry->control->GetUserNumber(kDynamicTagIndex) != DynamicControlTag) continue;
      if (auto* line = dynamic_cast<C_Text*>(entry->control); line != nullptr && line->GetText() != nullptr) {
        // The wrapped lines are joined in list order with nothing put between them, so a test can
        // compare the whole sentence wherever it was broken.
        text += line->GetText();
      }
    }
    return text;
  }

  C_FontList fonts;
  C_StringTable strings;
  C_Handler handler;
  C_Window* connection = nullptr;
  C_Window* status = nullptr;
  C_EditBox* address = nullptr;
  C_TreeList* history = nullptr;
  C_Text* message = nullptr;
  C_Button* button = nullptr;
};

}  // namespace

TEST_F(CommsConnectTest, TheConnectButtonDialsATypedAddressOfMoreThanFourCharacters) {
  address->SetText("1234");
  // The control argument is null, so the callback has to find the typed address by itself and must
  // not depend on the button that was pressed.
  ConnectInternetCB(60212, C_TYPE_LMOUSEUP, nullptr);
  EXPECT_EQ(gCommsScreen.resolvedAddress, 0u) << "four characters are not resolved";
  EXPECT_FALSE(gCommsScreen.addressTyped);

  // The blanks are dropped only for resolving. The address text is stored exactly as typed, and
  // the last check here holds it to that.
  address->SetText(" 127.0.0.2 ");
  ConnectInternetCB(60212, C_TYPE_LMOUSEUP, nullptr);
  EXPECT_EQ(gCommsScreen.resolvedAddress, 0x7F000002u);
  EXPECT_TRUE(gCommsScreen.addressTyped);
  EXPECT_STREQ(gCommsScreen.addressText, " 127.0.0.2 ");
}

TEST_F(CommsConnectTest, AHistoryEntryWithoutAddressTextDialsItsStoredAddress) {
  ServerItemData data;
  data.name = "Old friend";
  data.address = 0x0A000001;
  C_ServerItem* row = MakeHistoryItem(history, data, nullptr, nullptr);
  ASSERT_NE(row, nullptr);
  // The mouse-down on the row is what makes it the selected history item. The connect callback
  // gets no row of its own, so this has to come first.
  row->Process(row->GetID(), C_TYPE_LMOUSEDOWN);
  ASSERT_EQ(gSelectedHistoryItem, row);
  ConnectInternetCB(60212, C_TYPE_LMOUSEUP, nullptr);
  EXPECT_EQ(gCommsScreen.resolvedAddress, 0x0A000001u) << "joined without resolving";
  EXPECT_TRUE(gCommsScreen.fromHistory);

  ServerItemData named;
  named.name = "Named";
  named.addressText = "127.0.0.3";
  C_ServerItem* second = MakeHistoryItem(history, named, nullptr, nullptr);
  second->Process(second->GetID(), C_TYPE_LMOUSEDOWN);
  ConnectInternetCB(60212, C_TYPE_LMOUSEUP, nullptr);
  EXPECT_EQ(gCommsScreen.resolvedAddress, 0x7F000003u) << "an entry's address text is resolved";
}

TEST_F(CommsConnectTest, StatusCodesShowTheirMessages) {
  gConnection.host.theater = "Balkans";
  gConnection.host.version = "1.020";
  const struct {
    int code;
    uint32_t hostBuild;
    std::string shown;
    bool buttonShown;
  } cases[] = {
      {2, 0, "Connecting...", true},  // a joining machine may cancel
      {1, 0, "Connected.", true},
      {-1, 0, "Channels failed.", true},
      {20, 0, "The host runs the theater Balkans.", true},
      {22, 0, "Wrong password.", true},
      {25, 0, "No answer on the Internet.", true},
      {26, 99999, "The host runs a newer version (1.020).", true},
      {26, 1, "The host runs an older version than ours (1.010).", true},
  };
  for (const auto& c : cases) {
    // StatusMessage reads the text control as well as the wrapped lines, so a text left over from
    // the case before would be joined to this one.
    message->SetText("");
    // Code 26 picks its text by the host's build. Build 99999 gives string 646 with the host's
    // version, 1.020; build 1 gives string 647, whose marker is filled with 1.010 and not with the
    // host's version.
    gConnection.host.build = c.hostBuild;
    ShowConnectStatus(c.code, c.code == 2 ? 60 : 100);
    EXPECT_EQ(StatusMessage(), c.shown) << c.code;
    EXPECT_EQ((button->GetFlags() & C_BIT_INVISIBLE) == 0, c.buttonShown) << c.code;
    EXPECT_NE(handler.GetWindowFlags(kStatusWindow) & C_BIT_ENABLED, 0u) << "shown";
  }
  // A joining machine's progress offers the cancel that leaves the host it asked.
  ShowConnectStatus(2, 60);
  EXPECT_EQ(button->GetCallback(), &CancelJoinCB);
  // The UDP channel could not be had because another program holds the game's port.
  gConnection.portInUse = 2934;
  ShowConnectStatus(-2, 100);
  const std::string shown = StatusMessage();
  // Only the parts a player needs in order to act are looked for, so the wording around them can
  // change without breaking the test.
  for (const char* part : {"2934", "another program", "-ip", "GamePort"}) {
    EXPECT_NE(shown.find(part), std::string::npos) << shown;
  }
  // TearDown resets only the host details of gConnection, so the port has to be put back here or
  // it would reach the tests that follow.
  gConnection.portInUse = 0;
}

TEST_F(CommsConnectTest, AWrongPasswordAfterTheConnectionGaveUpSaysSo) {
  // The same code 22 gave "Wrong password." in the test above. The connection state is what
  // selects string 641 instead of 616, and since it is global it is set back at the end.
  SetConnectionState(ZkCONN_DISCONNECT_CLIENT);
  ShowConnectStatus(22, 0);
  EXPECT_EQ(StatusMessage(), "Dropped after wrong passwords.");
  SetConnectionState(ZkCONN_NONE);
}

TEST_F(CommsConnectTest, AFailureDropsTheCommandLineStart) {
  gCommandLineGameFlags = CommandLineGameFlag::join;
  ShowConnectStatus(21, 0);
  EXPECT_EQ(gCommandLineGameFlags, 0u);
  // This call follows a failure on the same window, so the empty result also shows that no line of
  // the earlier message stays behind.
  ShowConnectStatus(99, 0);
  EXPECT_EQ(StatusMessage(), "") << "an unknown code shows nothing";
}

TEST(CommsText, ANameIsPutInPlaceOfTheTextsMarkerAndNeverFormatted) {
  C_StringTable strings;
  strings.Setup(2000);
  strings.SetString(648, "Theater %s here");
  strings.SetString(10, "No marker");
  gStringTable = &strings;
  // The name itself holds format markers. They must come out as plain text, because a second pass
  // through a printf-style function would read arguments that do not exist, and %n would even
  // write through one.
  EXPECT_EQ(TextWithName(648, "%n%s"), "Theater %n%s here");
  // A text without a marker still has to show the name, so it is added at the end after a blank.
  EXPECT_EQ(TextWithName(10, "Korea"), "No marker Korea");
  gStringTable = nullptr;
}

namespace {

// The buttons' callback captures nothing, so it needs a global to report which button was pressed.
int gPressed = 0;

}  // namespace

// Window 5000's three game buttons and the "-g" switch: without it all three show and none is
// pressed; with it only the chosen one shows, and it is pressed when asked.
TEST_F(CommsConnectTest, TheCommandLinesGameTypeKeepsItsButtonAndPressesIt) {
  auto* main = new C_Window();
  main->Setup(5000, 0, 1024, 768);
  main->SetFlagBitOff(C_BIT_REMOVE);
  // The order matters to the cases below: game type 0 belongs to 20003, 1 to 30003 and 2 to 40003.
  constexpr int32_t kButtons[] = {20003, 30003, 40003};
  for (const int32_t id : kButtons) {
    auto* game = new C_Button();
    game->Setup(id, C_TYPE_NORMAL, 10, 10);
    game->SetCallback([](int32_t pressed, int16_t event, C_Base*) {
      if (event == C_TYPE_LMOUSEUP) gPressed = pressed;
    });
    main->AddControl(game);
  }
  handler.AddWindow(main, 0);
  const auto shown = [&] {
    std::vector<int32_t> ids;
    for (const int32_t id : kButtons) {
      if ((main->FindControl(id)->GetFlags() & C_BIT_INVISIBLE) == 0) ids.push_back(id);
    }
    return ids;
  };
  const uint8_t savedType = gCommandLineGameType;
  const struct {
    uint32_t flags;
    uint8_t type;
    bool press;
    std::vector<int32_t> shown;
    int32_t pressed;
  } cases[] = {{0, 0, true, {20003, 30003, 40003}, 0},
               {CommandLineGameFlag::gameType, 1, false, {30003}, 0},
               {CommandLineGameFlag::gameType, 0, true, {20003}, 20003},
               {CommandLineGameFlag::gameType, 2, true, {40003}, 40003}};
  // The cases run on the same window one after another. The second hides 20003 and the third
  // expects it back, so AutoStartGame has to show the chosen button as well as hide the others.
  for (const auto& c : cases) {
    gPressed = 0;
    gCommandLineGameFlags = c.flags;
    gCommandLineGameType = c.type;
    AutoStartGame(c.press);
    EXPECT_EQ(shown(), c.shown) << "-g " << int{c.type};
    EXPECT_EQ(gPressed, c.pressed) << "-g " << int{c.type};
  }
  // The fixture's TearDown clears the game flags but not the type, so the type is restored here.
  gCommandLineGameType = savedType;
  handler.RemoveWindow(main);
  delete main;
}
