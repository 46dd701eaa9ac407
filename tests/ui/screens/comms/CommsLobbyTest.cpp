// The lobby and its chat on a running entity library: players listed and announced once, their
// departures and where they went, the game lists, the flight slot look-up, and chat lines shown,
// trimmed, dropped from ignored players, sent to the chat targets, with dot-commands run only for
// lines typed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../TestFont.h"
#include "GameLayerFixture.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/ProgramState.h"
#include "platform/desktop/GameWindow.h"
#include "sound/VoiceManager.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_PlayerItem.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/Screens.h"
#include "ui/screens/comms/CommsChat.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/data/CommsPeers.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameHooks.h"
#include "vu/VuMainThread.h"
#include "vu/drivers/VuSlave.h"

namespace {

using gamelayer::RemoteSession;

class CommsLobbyTest : public gamelayer::GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    platform::SetMainThread();
    // The program window is made once and handed to gDisplayConfig. Later tests in the same run
    // find it there and use it again, so TearDown does not destroy it.
    if (GameWindowHandle() == nullptr) {
      platform::WindowOptions options;
      options.visible = false;
      gDisplayConfig.TakeWindow(platform::Window::Create(options, [](platform::WindowHandle, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; }));
    }
    Drain();
    fonts.Setup(nullptr);
    fonts.GetTable()->Add(1, TestFont());
    gFontList = &fonts;
    strings.Setup(2000);
    strings.SetString(173, "Player Pool");
    strings.SetString(177, "is nowhere");
    strings.SetString(178, "left the game");
    gStringTable = &strings;
    gMainHandler = &handler;
    // Both chat windows get the same control ids, a tree 60050 and an edit box 60015. Only the
    // tree of 60014 becomes the lobby's player list, while chat lines are expected in both
    // windows.
    for (const int32_t id : {60014, 60226}) {
      auto* window = new C_Window();
      window->Setup(id, 0, 700, 480);
      window->SetFlagBitOff(C_BIT_REMOVE);
      window->SetClientArea(10, 40, 420, 330, 2);
      auto* tree = new C_TreeList();
      tree->Setup(60050, C_TYPE_NORMAL);
      tree->SetFont(1);
      tree->SetSortType(0);
      window->AddControl(tree);
      if (id == 60014) SetLobbyPlayerList(tree);
      auto* box = new C_EditBox();
      box->Setup(60015, C_TYPE_TEXT);
      box->SetMaxLen(60);
      window->AddControl(box);
      handler.AddWindow(window, 0);
      // The vector owns the windows and the handler only refers to them, so TearDown has to take
      // each one off the handler before the vector is cleared.
      windows.emplace_back(window);
    }
    comms.Setup(GameWindowHandle(), "tester");
    gCommsMgr = &comms;
    // The record of announced players outlives a test. Without this, a player whom an earlier test
    // announced would enter here in silence.
    ClearLobbyAnnounced();
    // This machine's session, put into games without joining them (nothing is sent).
    library_ = vuLocalSessionEntity;
    me_ = InsertRemote(0x0A000001);
    me_->SetPlayerCallsign("Local");
    vuLocalSessionEntity = me_;
    // The global group counts this machine once: the library's own session stands for it there.
    if (vuGlobalGroup != nullptr) vuGlobalGroup->RemoveSession(me_);
  }
  void TearDown() override {
    // The library's own session has to be back in place before the base class's TearDown runs,
    // because SetUp swapped it for the fixture's.
    vuLocalSessionEntity = library_;
    gCommsMgr = nullptr;
    // The lobby still holds the raw tree pointer given to SetLobbyPlayerList, so it has to forget
    // its lists before the windows are destroyed.
    ForgetCommsLists();
    for (auto& window : windows) handler.RemoveWindow(window.get());
    windows.clear();
    gMainHandler = nullptr;
    gStringTable = nullptr;
    gFontList = nullptr;
    Drain();
    GameLayerTest::TearDown();
  }

  static void Drain() {
    platform::WindowMessage message;
    while (platform::PeekMessage(message)) {
      // A chat message carries a heap-allocated ChatLine in lParam, and whoever takes the message
      // owns it. Dropping the message without this delete would leak the line.
      if (message.message == GameFlow::kCommsChat) delete reinterpret_cast<ChatLine*>(message.lParam);
    }
  }
  // The chat lines posted since the last call, without their time stamps.
  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    platform::WindowMessage message;
    while (platform::PeekMessage(message)) {
      if (message.message != GameFlow::kCommsChat) continue;
      auto* line = reinterpret_cast<ChatLine*>(message.lParam);
      // The stamp is six characters long, five for the time and one blank: "12:00 Viper left the
      // game" becomes "Viper left the game". A text of six characters or fewer is kept whole.
      lines.push_back(line->text.size() > 6 ? line->text.substr(6) : line->text);
      delete line;
    }
    return lines;
  }
  // The chat lines the window shows, oldest first.
  std::vector<std::string> Shown(int32_t window) {
    std::vector<std::pair<int32_t, std::string>> lines;
    for (auto* entry = handler.FindWindow(window)->GetControlList(); entry != nullptr; entry = entry->next) {
      if (entry->control->GetUserNumber(kDynamicTagIndex) != DynamicControlTag) continue;
      if (auto* text = dynamic_cast<C_Text*>(entry->control)) lines.emplace_back(text->GetY(), text->GetText());
    }
    // Age is read from the position, since older lines stand higher and so have the smaller Y. The
    // stable sort keeps list order for lines at the same height.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> texts;
    for (auto& line : lines) texts.push_back(line.second);
    return texts;
  }
  std::vector<std::string> Players() {
    std::vector<std::string> names;
    for (C_TreeList::Item* item = LobbyPlayerList()->GetRoot(); item != nullptr; item = item->next) {
      // The list's root is the header with the game's name, a C_Text. The cast gives null for it,
      // so only players are collected.
      if (auto* player = dynamic_cast<C_PlayerItem*>(item->control)) names.emplace_back(player->GetName());
    }
    return names;
  }
  C_PlayerItem* PlayerItem(VuSessionEntity* session) {
    // Items are keyed by the creator part of the session's id, so the whole id is not needed to
    // find a player. The result is null when the session is not listed.
    C_TreeList::Item* item = LobbyPlayerList()->Find(static_cast<int32_t>(session->Id().creator));
    return item != nullptr ? dynamic_cast<C_PlayerItem*>(item->control) : nullptr;
  }
  // A player has to be in two groups: the game, whose members the list shows, and the global
  // group, which tells a joining machine whether it is still alone. Leaving out the second would
  // keep the list empty.
  RemoteSession* Player(uint32_t address, const char* callsign, VuGameEntity* game) {
    RemoteSession* session = InsertRemote(address, game->Id());
    session->SetPlayerCallsign(callsign);
    game->AddSession(session);
    vuGlobalGroup->AddSession(session);
    return session;
  }
  void Enter(VuGameEntity* game) {
    // Entering takes two steps: the session records which game it is in, and the game records its
    // member. With only one of them done the two sides would disagree.
    me_->EnterGameQuietly(game->Id());
    game->AddSession(me_);
  }
  // The player pool: the library's, or one of the test's own while no connection made it.
  VuGameEntity* PoolGame() {
    // The test's own pool is made once and kept in pool_, so repeated calls within a test give the
    // same game and players land together.
    if (vuPlayerpoolGroup != nullptr) return vuPlayerpoolGroup;
    if (pool_ == nullptr) {
      pool_ = new VortanGameEntity(7, "Player Pool");
      // EXPECT is used because a gtest ASSERT returns without a value and cannot stand in a
      // function that returns a pointer.
      EXPECT_EQ(vuDatabase->SilentInsert(pool_), 1);
    }
    return pool_;
  }
  void Pool() { Enter(PoolGame()); }

  C_FontList fonts;
  C_StringTable strings;
  C_Handler handler;
  UIComms comms;
  std::vector<std::unique_ptr<C_Window>> windows;
  VuSessionEntity* library_ = nullptr;
  RemoteSession* me_ = nullptr;
  VortanGameEntity* pool_ = nullptr;
};

}  // namespace

TEST_F(CommsLobbyTest, PlayersAreListedOnceTheFirstOtherArrivesAndAnnouncedOnce) {
  Pool();
  RefreshLobbyPlayers();
  EXPECT_TRUE(Players().empty()) << "alone in the global group, a joining machine waits";
  EXPECT_TRUE(Lines().empty());

  // The first other player brings up both names at once: this machine was in the pool before, but
  // neither listed nor announced while it was alone.
  RemoteSession* viper = Player(0x0A000002, "Viper", PoolGame());
  RefreshLobbyPlayers();
  std::vector<std::string> names = Players();
  // The test promises nothing about the order in which players are listed or announced, so both
  // lists are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Local", "Viper"}));
  std::vector<std::string> lines = Lines();
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"Local entered the Lobby", "Viper entered the Lobby"}));
  const C_TreeList::Item* header = LobbyPlayerList()->GetRoot();
  ASSERT_NE(header, nullptr);
  EXPECT_STREQ(dynamic_cast<C_Text*>(header->control)->GetText(), "Player Pool");

  RefreshLobbyPlayers();
  EXPECT_TRUE(Lines().empty()) << "a second refresh announces nobody again";
  EXPECT_EQ(PlayerItem(viper)->GetState(), 1) << "with the filter on all, every player is a chat target";
  EXPECT_EQ(PlayerItem(me_)->NameColour(), 0x00FFFFu);

  // Viper leaves the pool for a dogfight he hosts.
  auto* dogfight = new VortanGameEntity(7, "Furball");
  dogfight->SetGameType(GameType::dogfight);
  // The owner decides the wording: Viper owns the dogfight he enters, so the line says that he
  // started it.
  dogfight->SetOwnerId(viper->Id());
  ASSERT_EQ(vuDatabase->SilentInsert(dogfight), 1);
  // Leaving the pool and entering the dogfight are kept apart, with a refresh between them. The
  // first refresh finds him in no known game and says he left; the second finds him in the
  // dogfight and says where he went.
  PoolGame()->RemoveSession(viper);
  RefreshLobbyPlayers();
  EXPECT_EQ(Players(), (std::vector<std::string>{"Local"}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Viper left the game"}));
  viper->EnterGameQuietly(dogfight->Id());
  dogfight->AddSession(viper);
  RefreshLobbyPlayers();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Viper started a Dogfight"})) << "where he went, told once";
  RefreshLobbyPlayers();
  EXPECT_TRUE(Lines().empty());
}

TEST_F(CommsLobbyTest, SwitchingToAGameResetsTheListAndItsFilter) {
  Pool();
  Player(0x0A000002, "Viper", PoolGame());
  RefreshLobbyPlayers();
  Lines();
  PlayerListFilterCB(60054, C_TYPE_LMOUSEUP, handler.FindWindow(60014)->FindControl(60050));
  auto* campaign = new VortanGameEntity(7, "Dawn Patrol");
  campaign->SetGameType(GameType::campaign);
  ASSERT_EQ(vuDatabase->SilentInsert(campaign), 1);
  // Only this machine moves. Viper stays in the pool, so the new list must hold "Local" alone, and
  // unlike the start in the pool, being the only member of the game does not leave it empty.
  PoolGame()->RemoveSession(me_);
  Enter(campaign);
  // The line is added before the refresh so that there is something to clear. Without it, the
  // check for an empty window at the end would prove nothing.
  AddChatLine(vuNullId, "an old line");
  RefreshLobbyPlayers();
  EXPECT_STREQ(dynamic_cast<C_Text*>(LobbyPlayerList()->GetRoot()->control)->GetText(), "Dawn Patrol");
  EXPECT_EQ(Players(), (std::vector<std::string>{"Local"}));
  // The reset puts the filter at mode 1. Otherwise the mode follows the control that was pressed:
  // a button in cluster 4 gives mode 4, as the next test shows.
  EXPECT_EQ(PlayerFilterMode(), 1);
  EXPECT_TRUE(Shown(60014).empty()) << "the chat lines go with the list";
}

TEST_F(CommsLobbyTest, AFilterOfTheSameFlightMakesOthersNoChatTargets) {
  Pool();
  RemoteSession* wingman = Player(0x0A000002, "Wingman", PoolGame());
  RemoteSession* stranger = Player(0x0A000003, "Stranger", PoolGame());
  RemoteSession* loner = Player(0x0A000004, "Loner", PoolGame());
  // Wingman shares flight 77 with the local player, Stranger is in flight 78 and Loner gets no
  // flight at all. The last two must be treated alike: no flight is not a match.
  const VU_ID flight{0x0A000001, 77};
  me_->SetPlayerFlightId(flight);
  wingman->SetPlayerFlightId(flight);
  stranger->SetPlayerFlightId(VU_ID{0x0A000001, 78});
  RefreshLobbyPlayers();
  C_Base* flightButton = new C_Button();
  // The callback takes the filter mode from the button's cluster, not from the id it is called
  // with.
  flightButton->SetCluster(4);
  flightButton->SetFlagBitOn(C_BIT_REMOVE);
  handler.FindWindow(60014)->AddControl(flightButton);
  PlayerListFilterCB(60054, C_TYPE_LMOUSEUP, flightButton);
  EXPECT_EQ(PlayerFilterMode(), 4);
  const struct {
    VuSessionEntity* session;
    int state;
  } cases[] = {{me_, 1}, {wingman, 1}, {stranger, 0}, {loner, 0}};
  for (const auto& c : cases) {
    C_PlayerItem* item = PlayerItem(c.session);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetState(), c.state) << item->GetName();
    // The filter works in both directions: a player who is no target for lines sent from here is
    // also ignored when he sends one.
    EXPECT_EQ(item->IsIgnored(), c.state == 0) << item->GetName();
  }
}

TEST_F(CommsLobbyTest, TheFlightSlotLookUpFindsTheSessionFlyingIt) {
  auto* game = new VortanGameEntity(7, "Dawn");
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  Enter(game);
  auto* flight = new RemoteSession(0x0A0000FF);  // any entity of the database stands for the flight
  ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
  RemoteSession* pilot = Player(0x0A000002, "Pilot", game);
  pilot->SetPlayerFlightId(flight->Id());
  pilot->SetAircraftSlot(2);
  pilot->SetPilotSlot(0);
  // A match needs the flight in the database, a session with that flight id and aircraft slot, and
  // a pilot slot other than 255. The checks that follow break one of these at a time.
  EXPECT_EQ(FindPlayerInFlight(flight->Id(), 2), pilot);
  EXPECT_EQ(FindPlayerInFlight(flight->Id(), 1), nullptr);
  pilot->SetPilotSlot(255);
  EXPECT_EQ(FindPlayerInFlight(flight->Id(), 2), nullptr) << "no pilot slot";
  EXPECT_EQ(FindPlayerInFlight(VU_ID{9, 9}, 2), nullptr) << "no such flight";
}

TEST_F(CommsLobbyTest, AGameListKeepsOneItemPerGameWithItsPlayersAndItsCurrentName) {
  C_TreeList list;
  list.Setup(20100, C_TYPE_NORMAL);
  list.SetSortType(0);
  auto* game = new VortanGameEntity(7, "First name");
  game->SetGameType(GameType::dogfight);
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  RemoteSession* a = Player(0x0A000002, "A", game);
  UpdateGameEntry(GameType::dogfight, game, &list, nullptr, false);
  // The game is looked up from the top of the tree, and the player below the game's item, which is
  // passed as the parent.
  C_TreeList::Item* item = FindTreeItemById(game->Id(), nullptr, &list);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(FindTreeItemById(a->Id(), item, &list), nullptr);
  game->SetName("Second name");
  // The name changes before the updates, so they have to rewrite the label of the item that
  // exists. Adding a fresh item under the new name would fail the checks on the same pointer and
  // on the missing sibling.
  for (int tick = 0; tick < 3; ++tick) UpdateGameEntry(GameType::dogfight, game, &list, nullptr, false);
  auto* button = dynamic_cast<C_Button*>(item->control);
  ASSERT_NE(button, nullptr);
  EXPECT_STREQ(button->GetText(0), "Second name");
  EXPECT_EQ(FindTreeItemById(game->Id(), nullptr, &list), item) << "one item, however many ticks";
  EXPECT_EQ(item->next, nullptr);

  game->RemoveSession(a);
  // Pruning removes the player who is no longer a member. The game's item is taken out separately,
  // by its id, in the next step.
  PruneGameTree(&list, list.GetRoot());
  EXPECT_EQ(FindTreeItemById(a->Id(), nullptr, &list), nullptr) << "a player who left the game goes";
  RemoveTreeItemById(&list, game->Id());
  EXPECT_EQ(list.GetRoot(), nullptr);
  // This list stands on the stack and belongs to no window, so the test has to clean it up itself.
  list.Cleanup();
}

TEST_F(CommsLobbyTest, ChatWindowsKeepTheirLast500Lines) {
  for (int n = 0; n < 501; ++n) AddChatLine(vuNullId, ("line " + std::to_string(n)).c_str());
  for (const int32_t window : {60014, 60226}) {
    const std::vector<std::string> shown = Shown(window);
    ASSERT_EQ(shown.size(), 500u) << window;
    EXPECT_EQ(shown.front(), "line 1") << "the oldest went";
    EXPECT_EQ(shown.back(), "line 500");
  }
}

TEST_F(CommsLobbyTest, ALineOfSeveralMultiByteCharactersIsShownWhole) {
  // The first two texts are valid UTF-8 with characters of two and three bytes. The third has
  // continuation bytes with no lead byte, and even those must be shown unchanged, neither cut nor
  // replaced.
  const std::string lines[] = {"Gr\u00fc\u00dfe aus Z\u00fcrich, caf\u00e9", "\u65e5\u672c\u8a9e\u306e\u884c",
                               "stray \x80\xac\xbf bytes"};
  for (const std::string& line : lines) {
    ReceiveChatLine(new ChatLine{vuNullId, line});
    for (const int32_t window : {60014, 60226}) EXPECT_EQ(Shown(window).back(), line) << window;
  }
}

TEST_F(CommsLobbyTest, LinesShowTheirSendersCallsignAndIgnoredPlayersAreNotHeard) {
  Pool();
  RemoteSession* viper = Player(0x0A000002, "Viper", PoolGame());
  RefreshLobbyPlayers();
  Lines();
  const struct {
    VU_ID sender;
    std::string shown;
  } cases[] = {{me_->Id(), "Local: hello"}, {viper->Id(), "Viper: hello"}, {VU_ID{0x0B000001, 1}, "Unknown: hello"},
               {vuNullId, "hello"}};
  for (const auto& c : cases) {
    // ReceiveChatLine takes over the line it is given, which is why nothing here deletes it.
    ReceiveChatLine(new ChatLine{c.sender, "hello"});
    EXPECT_EQ(Shown(60014).back(), c.shown);
  }
  // The mark sits on the player's list item, so the refresh above is needed: without it there
  // would be no item for Viper.
  PlayerItem(viper)->SetIgnored(true);
  const size_t before = Shown(60014).size();
  ReceiveChatLine(new ChatLine{viper->Id(), "ignored"});
  EXPECT_EQ(Shown(60014).size(), before);
}

TEST_F(CommsLobbyTest, ALineTypedHereGoesToEveryChatTargetButTheExcluded) {
  Pool();
  RemoteSession* a = Player(0x0A000002, "A", PoolGame());
  Player(0x0A000003, "B", PoolGame());
  RemoteSession* c = Player(0x0A000004, "C", PoolGame());
  RefreshLobbyPlayers();
  Lines();
  comms.CommsUp(1);
  // Two separate marks keep a player from getting the line: A stays a target but is excluded, and
  // C is not excluded but is no target.
  PlayerItem(a)->SetExcluded(true);
  PlayerItem(c)->SetState(0);
  auto* box = dynamic_cast<C_EditBox*>(handler.FindWindow(60014)->FindControl(60015));
  box->SetText("hello all");
  // The sender is a plain function that captures nothing, so it writes to a static list. That list
  // outlives the test body and is cleared before use.
  static std::vector<std::string> sentTo;
  sentTo.clear();
  const ChatSender saved = SetChatSender([](VuSessionEntity* target, const char* text) {
    const auto* session = dynamic_cast<VortanSessionEntity*>(target);
    sentTo.push_back(std::string(session != nullptr ? session->Callsign() : "?") + ": " + text);
  });
  SendChatCB(60015, 28, box);
  SetChatSender(saved);
  EXPECT_EQ(sentTo, std::vector<std::string>{"B: hello all"}) << "B alone: A is excluded, C no target";
  // The writer's own line is shown directly. It does not pass through the sender, which was called
  // for B only.
  EXPECT_EQ(Shown(60014).back(), "Local: hello all");
  box->SetText("not sent");
  SendChatCB(60015, 0, box);
  EXPECT_EQ(Shown(60014).back(), "Local: hello all") << "only Enter sends";
}

TEST_F(CommsLobbyTest, DotCommandsRunForLinesTypedHereNeverForReceivedOnes) {
  const float savedPosition = gPositionUpdateSize.load();
  const float savedPan = g_fPOVSpeed;
  comms.CommsUp(1);
  auto* box = dynamic_cast<C_EditBox*>(handler.FindWindow(60014)->FindControl(60015));
  const struct {
    const char* typed;
    float position, pan;
  } cases[] = {
      {".pos 12.5", 12.5f, savedPan},
      {".POS 20 extra words", 20.0f, savedPan},
      {".pos", 20.0f, savedPan},  // no argument: nothing
      {".PanSpeed 3", 20.0f, 3.0f},
      {"12:00 .pos 99", 20.0f, 3.0f},  // a stamped line is never a command
      {".unknown 5", 20.0f, 3.0f},
  };
  for (const auto& c : cases) {
    box->SetText(c.typed);
    SendChatCB(60015, 28, box);
    EXPECT_FLOAT_EQ(gPositionUpdateSize.load(), c.position) << c.typed;
    EXPECT_FLOAT_EQ(g_fPOVSpeed, c.pan) << c.typed;
  }
  // The same command from another machine changes nothing, on arrival or when shown.
  PostChatLine(VU_ID{0x0A000002, 1}, ".pos 1");
  ReceiveChatLine(new ChatLine{VU_ID{0x0A000002, 1}, ".pos 1"});
  for (platform::WindowMessage message; platform::PeekMessage(message);) {
    if (message.message == GameFlow::kCommsChat) ReceiveChatLine(reinterpret_cast<ChatLine*>(message.lParam));
  }
  EXPECT_FLOAT_EQ(gPositionUpdateSize.load(), 20.0f);
  gPositionUpdateSize = savedPosition;
  g_fPOVSpeed = savedPan;
}

TEST_F(CommsLobbyTest, TheServerCommandsNeedServerOnlyModeAndLoadteABaseNameAndQuitEndsTheGame) {
  comms.CommsUp(1);
  std::vector<std::string> loaded;
  static std::vector<std::string>* sink = nullptr;
  // The hooks capture nothing, so they reach the test's local list through a static pointer that
  // is set before they can run.
  sink = &loaded;
  ChatHooks hooks;
  hooks.loadTacticalEngagement = [](const char* name) { sink->emplace_back(name); };
  hooks.endCampaign = [] { sink->emplace_back("ended"); };
  SetChatHooks(hooks);
  const uint8_t savedMode = Program().serverMode;
  // The same five lines run in both modes. Mode 0 must add nothing; mode 1 lets through "mission"
  // and the end of the campaign, and refuses the names with a slash, a backslash or a colon.
  for (const uint8_t mode : {0, 1}) {
    Program().serverMode = mode;
    for (const char* line : {".loadte mission", ".loadte ../../etc/passwd", ".loadte dir\\file", ".loadte c:x", ".QUIT"}) {
      RunDotCommand(line);
    }
  }
  EXPECT_EQ(loaded, (std::vector<std::string>{"mission", "ended"})) << "server-only mode, and a base name only";
  Program().serverMode = savedMode;
  SetChatHooks(ChatHooks{});
}

namespace {

// The hooks write here what they were asked to do, so the test can check the calls without a real
// entry line on the screen.
struct EntryOpened {
  void (*enter)() = nullptr;
  int limit = 0;
  int opened = 0;
  int boxShown = 0;
};
EntryOpened gEntry;

TEST_F(CommsLobbyTest, TheChatKeyOpensTheEntryLineForSixtyCharactersOnItsKeyDownOnly) {
  gEntry = EntryOpened{};
  ChatHooks hooks;
  hooks.openTextEntry = [](void (*enter)(), int limit) {
    gEntry.enter = enter;
    gEntry.limit = limit;
    ++gEntry.opened;
  };
  hooks.entryText = [] { return "on my way"; };
  hooks.showChatEntry = [] { ++gEntry.boxShown; };
  SetChatHooks(hooks);
  StartRadioChatEntry(0x2E, 0);
  EXPECT_EQ(gEntry.opened, 0) << "a key-up opens nothing";
  EXPECT_EQ(gEntry.boxShown, 0);
  // The flag 0x8 marks the key going down. The same key with 0, just above, is its release, so one
  // press cannot open the line twice.
  StartRadioChatEntry(0x2E, 0x8);
  EXPECT_EQ(gEntry.opened, 1);
  EXPECT_EQ(gEntry.boxShown, 1) << "the out-the-window chat entry box";
  EXPECT_EQ(gEntry.limit, 60);
  ASSERT_NE(gEntry.enter, nullptr);
  gEntry.enter();  // Enter in the menus (no voice manager, no radio): nothing is sent, nothing breaks
  SetChatHooks(ChatHooks{});
}

// A radio line goes out on the channel of the radio the player talks on: radio 0 is tuned to the
// package (no flights here: nobody hears it), radio 1 to guard (the local team, this machine's
// session included).
TEST_F(CommsLobbyTest, RadioChatGoesOutOnTheChannelOfTheRadioThePlayerTalksOn) {
  Pool();
  me_->SetCountry(1);
  Player(0x0A000002, "Wingman", PoolGame())->SetCountry(1);
  Player(0x0A000003, "Bandit", PoolGame())->SetCountry(2);
  const VortanGameHooks savedHooks = CurrentGameHooks();
  VortanGameHooks teams = savedHooks;
  // Each country is its own team here, so country 1 puts Local and Wingman together and country 2
  // leaves Bandit outside. The other hooks are kept from the saved set.
  teams.countryTeam = [](int country) { return country; };
  SetVortanGameHooks(teams);
  VoiceManager radios;
  gVoiceManager = &radios;
  static std::vector<std::string> sentTo;
  const ChatSender saved = SetChatSender([](VuSessionEntity* target, const char* text) {
    const auto* session = dynamic_cast<VortanSessionEntity*>(target);
    sentTo.push_back(std::string(session != nullptr ? session->Callsign() : "?") + ": " + text);
  });
  const struct {
    int radio;
    std::vector<std::string> heard;
  } cases[] = {{0, {}}, {1, {"Local: rejoin", "Wingman: rejoin"}}, {7, {}}};
  for (const auto& c : cases) {
    sentTo.clear();
    // The radio has to be chosen before the line is sent, because SendRadioChat takes only the
    // text. Guard reaches Local and Wingman but not Bandit, and radio 7 reaches nobody.
    radios.SelectRadio(c.radio);
    SendRadioChat("rejoin");
    std::sort(sentTo.begin(), sentTo.end());
    EXPECT_EQ(sentTo, c.heard) << "radio " << c.radio;
  }
  SetChatSender(saved);
  // The voice manager is a local object, so the global pointer must not outlive it.
  gVoiceManager = nullptr;
  SetVortanGameHooks(savedHooks);
}

}  // namespace
