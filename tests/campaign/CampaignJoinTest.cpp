// Joining a game hosted elsewhere, on one machine: what a join start sends, the join bits each
// game type asks for, when the last part starts the game, the join's time-out, and the scenario
// names a joining machine accepts from its host.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "DebugCapture.h"
#include "LogCapture.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/ProgramState.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignJoin.h"
#include "platform/Time.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/messages/base/JoinDataBits.h"

namespace {

using Message = std::tuple<uint32_t, uintptr_t, intptr_t>;

// Messages that reach the window procedure by a direct send, in the order of the calls. Posted
// messages wait in the platform's queue instead and are read with Posted(), so a test can tell the
// two ways apart.
std::vector<Message> gSent;
// Callbacks the join code has registered through the hooks. Nothing here runs them: a test calls
// CampaignConnectionTimer itself and so decides when a tick happens.
std::vector<void (*)()> gTimers;

// Takes the place of the game window's procedure. It records the request and does nothing about
// it, so a join start stays in its first state until the test moves it on.
intptr_t RecordSent(platform::WindowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  gSent.emplace_back(message, wParam, lParam);
  return 0;
}

// The campaign, the connection and the display configuration are globals, so both SetUp and
// TearDown put them back; otherwise flags or a running join would leak into the next test.
class CampaignJoinTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::SetMainThread();
    gDisplayConfig.Setup(&RecordSent);
    platform::FlushMessages();
    gSent.clear();
    gTimers.clear();
    CampaignJoinHooks hooks;
    hooks.addTimer = [](void (*callback)()) { gTimers.push_back(callback); };
    // std::erase drops every copy of the callback, so the list is empty after a stop even if the
    // timer was registered twice.
    hooks.removeTimer = [](void (*callback)()) { std::erase(gTimers, callback); };
    SetCampaignJoinHooks(hooks);
    Program().menusRunning = true;
    TheCampaign.Flags.store(0);
  }
  void TearDown() override {
    Program().menusRunning = false;
    // Must come while the hooks are still set, since stopping unregisters the timer through
    // removeTimer. It can also post an end-of-game message, which the flush at the end discards.
    StopCampaignLoad();
    TheCampaign.Flags.store(0);
    gConnection.ConnectionKind = 0;
    SetCampaignJoinHooks({});
    gDisplayConfig.Cleanup();
    platform::FlushMessages();
  }
  // Empties the queue as it reads, so each call returns just what was posted since the last one.
  // Several tests call it and ignore the result to drop earlier messages.
  static std::vector<Message> Posted() {
    std::vector<Message> posted;
    platform::WindowMessage message;
    while (platform::PeekMessage(message)) posted.emplace_back(message.message, message.wParam, message.lParam);
    return posted;
  }
};

TEST_F(CampaignJoinTest, AJoinStartAsksForTheStateAndWatchesTheConnection) {
  struct Case {
    int connectionKind;
    uint32_t interval;
  };
  // The kinds with an interval are not one unbroken range: 3 and 4 give 0 between 2 and 5, which
  // is why each kind from 0 to 8 is listed.
  for (const Case& c : {Case{0, 0}, Case{1, 1000}, Case{2, 1000}, Case{3, 0}, Case{4, 0}, Case{5, 1000}, Case{6, 1000},
                        Case{7, 1000}, Case{8, 0}}) {
    gSent.clear();
    gConnection.ConnectionKind = c.connectionKind;
    BeginCampaignStart(0, GameType::campaign);
    const CampaignJoinStatus status = GetCampaignJoinStatus();
    EXPECT_EQ(status.state, CampaignJoinState::requestingState) << c.connectionKind;
    EXPECT_EQ(status.interval, c.interval) << c.connectionKind;
    EXPECT_EQ(status.gameType, GameType::campaign);
    ASSERT_EQ(gSent.size(), 1u);
    EXPECT_EQ(gSent[0], Message(GameFlow::kJoinRemoteGame, 2, GameType::campaign));
    // Stops the test here if no timer was registered, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(gTimers.empty());
    EXPECT_EQ(gTimers.back(), &CampaignConnectionTimer);
    StopCampaignLoad();
    EXPECT_TRUE(gTimers.empty()) << "stopping unregisters the timer";
    EXPECT_EQ(Posted(), std::vector<Message>{Message(GameFlow::kEndGame, 0, 4)});
  }
}

TEST_F(CampaignJoinTest, EachGameTypeAsksForItsKindsOfData) {
  struct Case {
    int gameType;
    uint32_t bits;
  };
  // 0x04E00000 is four bits, one for each kind of data named below. 0x3EE00000 adds 0x02000000,
  // 0x08000000, 0x10000000 and 0x20000000. Neither holds 0x01000000, the bit of the state, which
  // is asked for on its own beforehand.
  for (const Case& c : {Case{GameType::instantAction, 0x04E00000}, Case{GameType::dogfight, 0x04E00000},
                        Case{GameType::tacticalEngagement, 0x3EE00000}, Case{GameType::campaign, 0x3EE00000}}) {
    EXPECT_EQ(JoinDataRequestBits(c.gameType), c.bits) << c.gameType;
  }
  // Instant action and dogfight: weather, persistent objects, objective data, units.
  EXPECT_EQ(JoinData::restOfQuickJoin,
            JoinData::weather | JoinData::persistent | JoinData::objectives | JoinData::units);
  // The others: every kind but the entities and the state itself.
  EXPECT_EQ(JoinData::restOfCampaignJoin, JoinData::all & ~(JoinData::entities | JoinData::preload));
}

TEST_F(CampaignJoinTest, TheLastPartOfTheDataStartsTheGameOnce) {
  struct Case {
    const char* name;
    uint32_t flags;
    bool startsNow;
  };
  const Case cases[] = {
      {"units still needed", JoinData::units, false},
      {"voices and priorities still needed", JoinData::voices | JoinData::priorities, false},
      {"the state still needed", JoinData::preload, false},
      {"nothing left", 0, true},
      {"nothing left, only the state-read flag", CampFlag::stateRead | CampFlag::remoteRequest, true},
      {"already running", CampFlag::loaded, false},
  };
  for (const Case& c : cases) {
    // Replaces the whole flag word, which also clears the loaded flag that a start in the previous
    // case has set.
    TheCampaign.Flags.store(c.flags);
    Posted();
    const LogCapture log("mp");
    TheLogFile.Configure("mp all");
    TheCampaign.GotJoinData();
    EXPECT_EQ(TheCampaign.HasFlags(CampFlag::loaded), c.startsNow || (c.flags & CampFlag::loaded) != 0) << c.name;
    const std::vector<Message> posted = Posted();
    if (c.startsNow) {
      // A game that is not this machine's own (here: none at all) is a remote one: wParam 1.
      EXPECT_EQ(posted, std::vector<Message>{Message(GameFlow::kGameStarted, 1, 0)}) << c.name;
    } else {
      EXPECT_TRUE(posted.empty()) << c.name;
    }
    char line[64];
    // The mask keeps flags that are no kind of data out of the expected number; with flags 0 the
    // line ends in "= 0".
    std::snprintf(line, sizeof line, "Got Join data! Still needed = %x", c.flags & CampFlag::joinDataNeeded);
    EXPECT_EQ(log.Count(line), 1) << c.name << "\n" << log.Text();
    // A second call starts nothing more.
    TheCampaign.GotJoinData();
    // Holds for two reasons: after a start the loaded flag blocks another one, and in the waiting
    // cases the needed bits are still set.
    EXPECT_TRUE(Posted().empty()) << c.name;
  }
}

TEST_F(CampaignJoinTest, AJoinWithoutProgressTimesOutAfterSixHundredIntervals) {
  struct Case {
    const char* name;
    int ticks;
    int progressAt;  // the tick before which a part arrives; -1 none
    bool fails;
  };
  // The limit is passed at the 601st tick without progress. A part at tick 300 starts the count
  // over: 700 ticks leave at most 400 after it, while 902 leave 602, enough to fail.
  const Case cases[] = {
      {"600 ticks", 600, -1, false},
      {"601 ticks", 601, -1, true},
      {"a part at tick 300 of 700", 700, 300, false},
      {"a part at tick 300 of 902", 902, 300, true},
  };
  for (const Case& c : cases) {
    gConnection.ConnectionKind = 3;  // no interval: every tick without progress counts
    BeginCampaignStart(0, GameType::campaign);
    Posted();
    const LogCapture log("campaign");
    TheLogFile.Configure("campaign all");
    // Index of the tick that failed the join, or -1. It also ends the loop, so no further ticks
    // run after the failure.
    int failedAt = -1;
    for (int tick = 0; tick < c.ticks && failedAt < 0; ++tick) {
      if (tick == c.progressAt) TheCampaign.GotJoinData();
      // The clock must move for a tick to count: wait for the next millisecond.
      const uint32_t before = platform::GetTickCount();
      while (platform::GetTickCount() == before) {
      }
      CampaignConnectionTimer();
      for (const Message& posted : Posted()) {
        if (std::get<0>(posted) == GameFlow::kJoinFailed) failedAt = tick;
      }
    }
    EXPECT_EQ(failedAt >= 0, c.fails) << c.name << " failed at " << failedAt;
    EXPECT_EQ(log.Count("Join Timed out!"), c.fails ? 1 : 0) << c.name;
    StopCampaignLoad();
    Posted();
  }
}

// Kind 2 has an interval of 1000 ms, and the 2000 calls are expected to finish inside it. Their
// number is far above the limit of 600, so counting them would show as a time-out.
TEST_F(CampaignJoinTest, TicksWithinTheIntervalDoNotCount) {
  gConnection.ConnectionKind = 2;
  BeginCampaignStart(0, GameType::campaign);
  for (int tick = 0; tick < 2000; ++tick) CampaignConnectionTimer();
  EXPECT_EQ(GetCampaignJoinStatus().counter, 0);
  EXPECT_TRUE(Posted().empty());
}

TEST_F(CampaignJoinTest, JoiningNoGameFailsAndARepeatedJoinOfTheLoadedGameOnlyReportsTheState) {
  EXPECT_EQ(TheCampaign.JoinRemoteGame(nullptr), 0);
  VuGameEntity* game = reinterpret_cast<VuGameEntity*>(&gSent);  // never dereferenced
  // The argument is the current game and the campaign is loaded, which together make the join a
  // repeated one. The single progress message below shows that no second start is posted.
  TheCampaign.CurrentGame = game;
  TheCampaign.Flags.store(CampFlag::loaded);
  EXPECT_EQ(TheCampaign.JoinRemoteGame(game), 1);
  EXPECT_EQ(Posted(), std::vector<Message>{Message(GameFlow::kJoinProgress, JoinData::preload, 0)});
  EXPECT_TRUE(TheCampaign.HasFlags(CampFlag::loaded));
  // Cleared before TearDown stops the campaign, because the pointer does not lead to a game
  // object.
  TheCampaign.CurrentGame = nullptr;
}

TEST(CampaignJoinNameTest, OnlyAPlainFileNameFromTheHostIsOpened) {
  struct Case {
    const char* name;
    bool joinable;
  };
  // Either slash, a colon, two dots in a row even inside a name, a control character and an empty
  // name are refused. Spaces are allowed, and the longest accepted name has 39 characters.
  const Case cases[] = {
      {"Save0", true},
      {"Instant", true},
      {"my campaign 3", true},
      {"", false},
      {"..", false},
      {"..\\Save0", false},
      {"../Save0", false},
      {"Campaign\\Save0", false},
      {"Campaign/Save0", false},
      {"C:Save0", false},
      {"a..b", false},
      {"tab\there", false},
      {"abcdefghijabcdefghijabcdefghijabcdefghi", true},    // 39 characters
      {"abcdefghijabcdefghijabcdefghijabcdefghij", false},  // 40
  };
  for (const Case& c : cases) EXPECT_EQ(IsJoinableScenarioName(c.name), c.joinable) << '"' << c.name << '"';
}

}  // namespace
