// The take-off countdown: the start target and limit the player's flight and start mode give, the
// compression that runs time to it, and what stops it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitWorld.h"
#include "VuTestLibrary.h"
#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/Countdown.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"

namespace {

// Re-exports the base's flight setter, and takes the given id as both its own and its owner's, so
// it can stand in as the local session or as a second player's.
class PlayerSession : public VortanSessionEntity {
 public:
  explicit PlayerSession(VU_ID local) : VortanSessionEntity(0xFFFFFFFFu, "player") {
    SetId(local);
    SetOwnerIdQuietly(local);
  }
  using VortanSessionEntity::SetPlayerFlight;
  // Sets the game pointer and the game id together so the two can't disagree; null gives vuNullId.
  // It doesn't enter the session in the game's own list, so a test that needs that calls
  // AddSession as well.
  void Join(VuGameEntity* game) {
    game_ = game;
    gameId_ = game != nullptr ? game->Id() : vuNullId;
  }
};

// The screen hooks read these flags at each call, so a test may flip them after SetUp and the next
// countdown call sees the new value.
bool gNetworked = false;
bool gStarted = false;
std::vector<std::string> gNotices;

// Game time in milliseconds. Expected targets are this less a mode's lead: two minutes before it
// is 10000000 - 120000 = 9880000.
constexpr VU_TIME kTakeoff = 10000000;

class CountdownTest : public UnitWorldTest {
 public:
  void SetUp() override {
    UnitWorldTest::SetUp();
    previous_ = SetUnitBuilder(UnitKind::flight, FlightBuilder());
    savedLocal_ = vuLocalSessionEntity;
    player_ = new PlayerSession(vuLocalSession);
    // This reference keeps the session alive until TearDown, which still calls it after the test
    // body has finished.
    VuReferenceEntity(player_);
    vuLocalSessionEntity = player_;
    flight_ = NewFlight(kFlightUnit, nullptr, nullptr);
    flight_->SetGridLocation(10, 20);
    ASSERT_EQ(vuDatabase->SilentInsert(flight_), 1);
    // The first waypoint lies on the flight's own grid square and carries the take-off time, so
    // the flight counts as still at its start until a test calls AdvanceWaypoint. The second is
    // 600000 ms later.
    flight_->AddUnitWP(10, 20, 0, 300.0f, kTakeoff, 0, 1);
    flight_->AddUnitWP(30, 20, 20000, 300.0f, kTakeoff + 600000, 0, 2);
    // Seat 0 must hold a present aircraft, since the player is put in it below and losing it ends
    // the countdown.
    flight_->SetAircraftStatus(0, FlightAircraft::present);
    player_->SetPlayerFlight(flight_);
    // A player's pilot number comes from the flight's counter, above the four aircraft seats.
    player_->SetAircraftSlot(0);
    player_->SetPilotSlot(4);
    ResetCountdown();
    gNetworked = gStarted = false;
    gNotices.clear();
    CountdownScreenHooks hooks;
    hooks.networked = [] { return gNetworked; };
    hooks.commsStartFlag = [] { return gStarted; };
    hooks.playerFlightGone = [] { gNotices.emplace_back("flight gone"); };
    hooks.playerSlotGone = [] { gNotices.emplace_back("slot gone"); };
    hooks.flightCannotStart = [] { gNotices.emplace_back("cannot start"); };
    SetCountdownScreenHooks(hooks);
    savedRestricted_ = g_bMPStartRestricted;
    savedAcceleration_ = g_nMaxSimTimeAcceleration;
    // Both clocks start 3000000 ms before take-off, earlier than the longest lead of 1500000, so
    // every start mode's target is still ahead when a test commits.
    vuxGameTime = kTakeoff - 3000000;
    TheCampaign.SetCurrentTime(kTakeoff - 3000000);
  }
  void TearDown() override {
    SetCountdownScreenHooks({});
    ResetCountdown();
    g_bMPStartRestricted = savedRestricted_;
    g_nMaxSimTimeAcceleration = savedAcceleration_;
    SetTimeCompression(0);
    // The global goes back to the earlier session before the reference is dropped, so it never
    // points to a session that may already be gone.
    vuLocalSessionEntity = savedLocal_;
    player_->SetPlayerFlight(nullptr);
    VuDeReferenceEntity(player_);
    vuxGameTime = 0;
    TheCampaign.SetCurrentTime(0);
    SetUnitBuilder(UnitKind::flight, previous_);
    UnitWorldTest::TearDown();
  }
  // The player commits to fly with the mode.
  void Commit(int mode) {
    // The mode is chosen before the start is set because the target is worked out from it. The -1
    // is the answer while take-off is still ahead; a flight past its take-off waypoint answers 1,
    // so such a test can't use this helper.
    SetChosenStartMode(mode);
    ArmCountdown(true);
    EXPECT_EQ(SetPlayerFlightStart(flight_), -1);
  }

  // Public because the change functions in the table of
  // ALostFlightOrSlotOrDisarmingEndsTheCountdown reach these members through a plain CountdownTest
  // pointer.
  PlayerSession* player_ = nullptr;
  FlightClass* flight_ = nullptr;

 private:
  UnitBuilder previous_;
  VuSessionEntity* savedLocal_ = nullptr;
  bool savedRestricted_ = true;
  int32_t savedAcceleration_ = 64;
};

// Needs no flight or session: the result depends on the arguments and the acceleration setting,
// which is put back by hand at the end as there is no fixture to do it.
TEST(CountdownCompressionTest, RemainingTimeOverTheStopPoint) {
  const int32_t saved = g_nMaxSimTimeAcceleration;
  struct Case {
    int32_t remaining;
    bool networked;
    int acceleration, compression;
  };
  // With 10000 ms left the answer is 4 alone but 1 when networked, and a target already passed
  // still gives 1, not 0. With 1000000 ms left the setting is the ceiling, 64 or 16, yet a
  // networked game stays at 64 even when the setting is 1024.
  const Case cases[] = {
      {10000, false, 64, 4}, {10000, true, 64, 1},  {2000, false, 64, 1},   {-5000, false, 64, 1},
      {100000, true, 64, 10}, {1000000, false, 64, 64}, {1000000, false, 16, 16}, {1000000, true, 1024, 64},
  };
  for (const Case& c : cases) {
    g_nMaxSimTimeAcceleration = c.acceleration;
    EXPECT_EQ(CountdownCompression(c.remaining, c.networked), c.compression) << c.remaining << " " << c.networked;
  }
  g_nMaxSimTimeAcceleration = saved;
}

TEST_F(CountdownTest, EachStartModeSetsItsTargetAndTheSessionsMode) {
  struct Case {
    int mode;
    bool networked;
    VU_TIME lead;
    int sessionMode;
  };
  // A networked start at take-off still gets a lead of 60000 ms, so its target is 9940000 where
  // the same mode alone gives 10000000. Twenty-five minutes gives 10000000 - 1500000 = 8500000.
  const Case cases[] = {
      {StartMode::atTakeoff, false, 0, 1},
      {StartMode::atTakeoff, true, 60000, 1},
      {StartMode::twoMinutes, false, 120000, 0},
      {StartMode::twentyFiveMinutes, false, 1500000, 2},
  };
  // With the restriction on, a networked start would fall before the limit; off, target and limit
  // are equal in every row.
  g_bMPStartRestricted = false;
  for (const Case& c : cases) {
    // Drops the previous row's target, so each Commit works out its own.
    ResetCountdown();
    gNetworked = c.networked;
    Commit(c.mode);
    EXPECT_EQ(PlayerStartTime.load(), kTakeoff - c.lead) << c.mode << " " << c.networked;
    EXPECT_EQ(PlayerStartLimit.load(), kTakeoff - c.lead);
    EXPECT_EQ(CountdownTakeoffTime(), kTakeoff);
    EXPECT_EQ(player_->StartMode(), c.sessionMode);
    EXPECT_TRUE(flight_->IsEntityFlagSet(1));
  }
}

TEST_F(CountdownTest, TimeRunsFastUntilTheTargetThenStopsUntilCampaignTimeCatchesUp) {
  Commit(StartMode::twoMinutes);
  const VU_TIME target = kTakeoff - 120000;
  struct Step {
    VU_TIME gameTime, campaignTime;
    int compression;
    VU_TIME targetAfter;
  };
  // The second row moves the clocks back, which shows that compression follows the time left at
  // each step and not the step before. The row that clears the target has to come last, because
  // nothing commits again within the loop.
  const Step steps[] = {
      {target - 10000, target - 10000, 4, target},
      {target - 1000000, target - 1000000, 64, target},
      {target - 1000, target - 1000, 1, target},
      {target, target - 500, 0, target},  // stopped: campaign time still behind
      {target + 10, target + 10, 0, 0},   // caught up: the sim is entered
  };
  for (const Step& step : steps) {
    vuxGameTime = step.gameTime;
    TheCampaign.SetCurrentTime(step.campaignTime);
    // Reaching the target in game time only stops the clock: with the campaign 500 ms behind,
    // compression is 0 and the target stays. The target becomes 0 once campaign time has reached
    // it too.
    CountdownStep();
    EXPECT_EQ(gRequestedTimeCompression.load(), step.compression) << step.gameTime;
    EXPECT_EQ(PlayerStartTime.load(), step.targetAfter) << step.gameTime;
  }
}

TEST_F(CountdownTest, ANetworkedRestrictedStartIsMPStartTimeBeforeTheLimitUntilTheHostStarts) {
  gNetworked = true;
  g_bMPStartRestricted = true;
  Commit(StartMode::twoMinutes);
  EXPECT_EQ(PlayerStartLimit.load(), kTakeoff - 120000);
  // g_nMPStartTime is in seconds and is scaled to milliseconds here. The limit keeps the mode's
  // plain lead; only the start moves earlier.
  EXPECT_EQ(PlayerStartTime.load(), kTakeoff - 120000 - static_cast<VU_TIME>(g_nMPStartTime) * 1000);
  // With the start flag up, the same mode, restriction and network state give a target equal to
  // the plain limit, so the extra wait is gone.
  gStarted = true;
  ResetCountdown();
  gNetworked = true;
  Commit(StartMode::twoMinutes);
  EXPECT_EQ(PlayerStartTime.load(), kTakeoff - 120000);
}

TEST_F(CountdownTest, AModeChangeMovesTheTargetAndHoldsTheLimitNearForThreeSeconds) {
  Commit(StartMode::twentyFiveMinutes);
  // The first target was 8500000 and the clock now reads 9000000, so the player is 500000 ms
  // beyond it when the mode changes.
  vuxGameTime = kTakeoff - 1000000;  // well past the first target
  SetChosenStartMode(StartMode::twoMinutes);
  UpdateStartTimes(flight_);
  EXPECT_EQ(PlayerStartTime.load(), kTakeoff - 120000) << "the target moves at once";
  // The next calls, within 3 s of game time: the limit is at most 3 s ahead.
  struct Step {
    VU_TIME gameTime, limit;
  };
  // The change is noted at 9000000, giving a limit of 9003000. At 9001000 the limit slides on to
  // 9004000. At 9004000 the note is 4000 ms old, so the limit stays at 9004000 instead of moving
  // to 9007000.
  const Step steps[] = {
      {kTakeoff - 1000000, kTakeoff - 1000000 + 3000},
      {kTakeoff - 999000, kTakeoff - 999000 + 3000},
      {kTakeoff - 996000, kTakeoff - 999000 + 3000},  // the note is older than 3 s: dropped
  };
  for (const Step& step : steps) {
    vuxGameTime = step.gameTime;
    UpdateStartTimes(flight_);
    EXPECT_EQ(PlayerStartLimit.load(), step.limit) << step.gameTime;
  }
}

TEST_F(CountdownTest, APassedTakeoffWaypointStartsNow) {
  flight_->AdvanceWaypoint();
  SetChosenStartMode(StartMode::twoMinutes);
  // Only the campaign clock is moved. Game time still stands 3000000 ms before take-off, so a
  // start of kTakeoff + 5000 can come only from campaign time.
  TheCampaign.SetCurrentTime(kTakeoff + 5000);
  EXPECT_EQ(SetPlayerFlightStart(flight_), 1);
  EXPECT_EQ(PlayerStartTime.load(), kTakeoff + 5000);
  EXPECT_EQ(PlayerStartLimit.load(), kTakeoff + 5000);
  // Zero means there is no take-off left to count down to.
  EXPECT_EQ(CountdownTakeoffTime(), 0u);
}

// Each row breaks one condition after a commit and takes a single step. The target must drop to 0
// whatever the cause, while the notice tells the causes apart; a broken flight gives the same
// notice as having none.
TEST_F(CountdownTest, ALostFlightOrSlotOrDisarmingEndsTheCountdown) {
  struct Case {
    const char* what;
    void (*change)(CountdownTest*);
    const char* notice;
    // A value of -1 leaves the compression unchecked for that row.
    int compression;
  };
  const Case cases[] = {
      {"slot gone", [](CountdownTest* t) { t->flight_->SetAircraftStatus(0, FlightAircraft::lostKilled); }, "slot gone", -1},
      {"flight gone", [](CountdownTest* t) { t->player_->SetPlayerFlight(nullptr); }, "flight gone", -1},
      {"flight lost", [](CountdownTest* t) { t->flight_->SetBrokenQuiet(true); }, "flight gone", -1},
      {"disarmed", [](CountdownTest*) { ArmCountdown(false); }, nullptr, 1},
  };
  for (const Case& c : cases) {
    ResetCountdown();
    // Undoes what an earlier row changed, since all rows share one flight and one session.
    flight_->SetAircraftStatus(0, FlightAircraft::present);
    flight_->SetBrokenQuiet(false);
    player_->SetPlayerFlight(flight_);
    gNotices.clear();
    Commit(StartMode::twoMinutes);
    // Starting from 8 makes the expected 1 in the disarmed row a value the step must have set
    // itself.
    SetTimeCompression(8);
    c.change(this);
    CountdownStep();
    EXPECT_EQ(PlayerStartTime.load(), 0u) << c.what;
    EXPECT_EQ(gNotices, c.notice != nullptr ? std::vector<std::string>{c.notice} : std::vector<std::string>{}) << c.what;
    if (c.compression >= 0) {
      EXPECT_EQ(gRequestedTimeCompression.load(), c.compression) << c.what;
    }
  }
}

TEST_F(CountdownTest, AFlightAtItsStartNeedsItsPresentAircraftCrewed) {
  EXPECT_FALSE(CanEnterFlight(flight_)) << "a present aircraft without a crew";
  flight_->SetSlotPlayer(0, 0);
  EXPECT_TRUE(CanEnterFlight(flight_));
  // The crew from the step above is still seated, so the refusal comes from the lack of a present
  // aircraft alone.
  flight_->SetAircraftStatus(0, FlightAircraft::empty);
  EXPECT_FALSE(CanEnterFlight(flight_)) << "nothing present";
  // Seat 0 is still empty here, yet entry is allowed: the aircraft and crew conditions hold only
  // at the first waypoint.
  flight_->AdvanceWaypoint();
  EXPECT_TRUE(CanEnterFlight(flight_)) << "past its start";
}

// The local player and a wingman share one flight, and the queries are asked again as their modes,
// slots and fly states change.
TEST_F(CountdownTest, TheSessionQueriesTellWhoFliesWhatAndWhoWaits) {
  auto* game = new VuGameEntity(0, "game");
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  player_->Join(game);
  ASSERT_EQ(vuDatabase->SilentInsert(player_), 1);
  ASSERT_GE(game->AddSession(player_), 0);
  auto* wingman = new PlayerSession(VU_ID(0, 77));
  VuReferenceEntity(wingman);
  wingman->Join(game);
  ASSERT_EQ(vuDatabase->SilentInsert(wingman), 1);
  ASSERT_GE(game->AddSession(wingman), 0);
  // No session ever has this flight, so both presence queries must stay false for it in every row.
  FlightClass* other = NewFlight(kFlightUnit, nullptr, nullptr);
  ASSERT_EQ(vuDatabase->SilentInsert(other), 1);
  wingman->SetPlayerFlight(flight_);
  struct Case {
    const char* what;
    uint8_t localMode, wingmanMode, wingmanSlot, wingmanFlyState;
    bool wingmanCountdown;
    bool mode2, mode2Any, inEntity, inEntityMode0, remote;
    int best, bestMode;
  };
  // Being in the menus counts as waiting only with the countdown flag set, which is all that
  // differs between the second and third rows. In the first row the local player, not the wingman,
  // makes the mode 0 query true. A best slot of 4, one past the last seat, with mode -1 means no
  // one waits.
  const Case cases[] = {
      {"a wingman waiting in mode 2 in a lower slot", 0, 2, 0, FlyState::entering, false, true, true, false, true, true, 0, 2},
      {"a wingman in the menus, counting down", 1, 2, 0, FlyState::menus, true, true, true, true, false, true, 0, 2},
      {"a wingman in the menus, not waiting", 1, 2, 0, FlyState::menus, false, false, true, true, false, true, 4, -1},
      {"a wingman flying in mode 0", 1, 0, 2, FlyState::flying, false, false, false, true, true, true, 4, -1},
  };
  for (const Case& c : cases) {
    player_->SetStartMode(c.localMode);
    player_->SetPilotSlot(1);
    wingman->SetStartMode(c.wingmanMode);
    wingman->SetPilotSlot(c.wingmanSlot);
    wingman->SetFlyState(c.wingmanFlyState);
    wingman->SetInCountdown(c.wingmanCountdown ? 1 : 0);
    EXPECT_EQ(IsFlightStartingMode2(flight_, false), c.mode2) << c.what;
    EXPECT_EQ(IsFlightStartingMode2(flight_, true), c.mode2Any) << c.what;
    EXPECT_EQ(IsPlayerInEntity(flight_), c.inEntity) << c.what;
    EXPECT_EQ(IsPlayerInEntityMode0(flight_), c.inEntityMode0) << c.what;
    EXPECT_EQ(IsRemotePlayerInEntity(flight_), c.remote) << c.what;
    EXPECT_FALSE(IsPlayerInEntity(other) || IsRemotePlayerInEntity(other)) << c.what;
    int mode = -1;
    EXPECT_EQ(BestWaitingSlot(flight_, &mode), c.best) << c.what;
    EXPECT_EQ(mode, c.bestMode) << c.what;
  }
  // TearDown still uses this session, so it lets go of the game first.
  player_->Join(nullptr);
  wingman->SetPlayerFlight(nullptr);
  VuDeReferenceEntity(wingman);
}

}  // namespace
