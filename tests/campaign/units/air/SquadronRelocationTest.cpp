// A squadron's look at its base: relocation to the best airbase of its side (the band of front
// distances, the score with its divisor and its bonus for the present airbase, the tie going to
// the airbase nearer the front), the start-up delay, the overrun, the disbanding when nowhere
// will take it, the player's messages and the alert requests.
#include <gtest/gtest.h>

#include <vector>

#include "UnitWorld.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Squadron.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"

namespace {

// What the two hooks record and answer from. They are globals because the hook lambdas capture
// nothing, and SetUp resets them for each test.
std::vector<MissionRequestClass> gRequests;
// Squadron counts that the hook reports for the present airbase and for the others; -1 stands for
// no record, and then the status isn't divided.
int gPresentCount = -1, gOtherCount = -1;
VU_ID gPresentAirbase;

// A player's session under the local session's id and owned by itself, so that it can take the
// place of vuLocalSessionEntity and hold the player's squadron.
class PlayerSession : public VortanSessionEntity {
 public:
  explicit PlayerSession(VU_ID local) : VortanSessionEntity(0xFFFFFFFFu, "player") {
    SetId(local);
    SetOwnerIdQuietly(local);
  }
};

// The fixture lays out a front at x = 2 and an airbase at x = 27 in the same row, so a distance to
// the front is simply x - 2. Tests add rival airbases, set statuses and call MoveUnit, which
// returns 1 for a move and 0 otherwise. The mission and squadron-count hooks are replaced to make
// requests visible and scores predictable.
class SquadronRelocationTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    SetUnitBuilder(UnitKind::squadron, SquadronBuilder());
    Relate(1, 3, Relation::neutral);  // one team on the squadron's side: one scoring turn
    TeamInfo[1]->SetFlags(TeamFlag::active);
    UnitData(kSquadronUnit).Range = 900;  // too near under 30 cells; candidates under 180
    savedHooks_ = GetCampaignPlanningHooks();
    // Starts from the installed hooks and swaps only two, so the others keep working.
    CampaignPlanningHooks hooks = savedHooks_;
    hooks.requestMission = [](MissionRequestClass* request) {
      gRequests.push_back(*request);
      return 0;
    };
    hooks.airbaseSquadronCount = [](int, VU_ID airbase, bool) {
      return airbase == gPresentAirbase ? gPresentCount : gOtherCount;
    };
    SetCampaignPlanningHooks(hooks);
    gRequests.clear();
    gPresentCount = gOtherCount = -1;
    saved_ = {g_bEnableABRelocation, g_bRelocateDelay, g_bAirTaskFix};
    g_bEnableABRelocation = false;
    SetSquadronRelocationDistances(999.0f, 10.0f);  // a lower bound of 20 for fixed wing
    front_ = Add(kTownObjective, 2, 32, 1);
    // Distances are measured to the objectives in this list, so the front has to be in it before a
    // squadron looks at its base.
    FrontList->LooseInsert(front_);
    // 25 cells is under the 30 that count as too near, so relocation is considered, but beyond the
    // lower bound of 20, so this airbase can still win.
    present_ = Add(kAirbaseObjective, 27, 32, 1);  // 25 cells from the front
    gPresentAirbase = present_->Id();
  }
  void TearDown() override {
    // The distances are not saved in SetUp, so they are written back as fixed values.
    SetSquadronRelocationDistances(999.0f, 80.0f);
    g_bEnableABRelocation = saved_[0];
    g_bRelocateDelay = saved_[1];
    g_bAirTaskFix = saved_[2];
    vuxGameTime = 0;
    SetCampaignPlanningHooks(savedHooks_);
    UnitWorldTest::TearDown();
  }
  static CampaignTime Now() { return CurrentCampaign().CurrentTime.load(); }
  SquadronClass* AddSquadron(CampBaseClass* airbase, uint8_t airToAir = 0) {
    SquadronClass* squadron = NewSquadron(kSquadronUnit);
    squadron->SetOwner(1);
    GridIndex x = 0, y = 0;
    airbase->GetLocation(&x, &y);
    squadron->SetGridLocation(x, y);
    squadron->SetUnitAirbase(airbase->Id());
    // The air-to-air rating decides on alert requests; the default of 0 keeps them out of the
    // relocation tests.
    squadron->SetRating(1, airToAir);
    EXPECT_EQ(vuDatabase->SilentInsert(squadron), 1);
    return squadron;
  }
  static VU_ID BaseOf(const SquadronClass* squadron) { return squadron->GetUnitAirbaseId(); }

  TestCampEntity* front_ = nullptr;
  TestCampEntity* present_ = nullptr;

 private:
  CampaignPlanningHooks savedHooks_;
  std::array<bool, 3> saved_{};
};

TEST_F(SquadronRelocationTest, ASquadronTooNearTheFrontMovesToTheBestAirbaseInTheBand) {
  TestCampEntity* atBound = Add(kAirbaseObjective, 22, 32, 1);  // 20 cells: not beyond the bound
  TestCampEntity* farther = Add(kAirbaseObjective, 52, 32, 1);  // 50 cells
  TestCampEntity* nearer = Add(kAirbaseObjective, 42, 32, 1);   // 40 cells, the same score
  TestCampEntity* closed = Add(kAirbaseObjective, 62, 2, 1);    // 67 cells: in the band,
  closed->effectiveRate = 0;                                     // but closed
  TestCampEntity* enemy = Add(kAirbaseObjective, 45, 40, 2);
  // A full status gives both a score as good as the winner's, so only the bound and the owner can
  // keep them out.
  atBound->status = enemy->status = 100;
  present_->status = 20;  // -10000 / 20 + 100 = -400, below the others' -100
  SquadronClass* squadron = AddSquadron(present_);
  EXPECT_EQ(squadron->MoveUnit(0), 1);
  // 40 and 50 cells both score -10000 / 100 = -100, and the tie goes to the airbase nearer the
  // front.
  EXPECT_EQ(BaseOf(squadron), nearer->Id());
  GridIndex x = 0, y = 0;
  squadron->GetLocation(&x, &y);
  EXPECT_EQ(x, 42);
  EXPECT_EQ(squadron->GetNextReadyTime(), Now() + 3 * 3600000) << "\"RelocationWait\" hours";
  (void)farther;
}

// The present airbase divides its status by its count and gains 100; another by its count + 1.
TEST_F(SquadronRelocationTest, ThePresentAirbaseIsScoredWithItsOwnCountAndABonus) {
  // The score is -10000 divided by the status share. In the second case the present airbase gets
  // -250 + 100 = -150 and the other, 100 / 2 = 50, gets -200, so the squadron stays. In the third,
  // -500 + 100 = -400 loses to -200.
  const struct {
    const char* what;
    int presentStatus, presentCount, otherCount;
    bool moves;
  } cases[] = {
      {"100 / 1 + 100 against 100 / 2: stays", 100, 1, 1, false},
      {"40 / 1 + 100 (-150) against 50 (-200): stays", 40, 1, 1, false},
      {"20 / 1 + 100 (-400) against 50 (-200): moves", 20, 1, 1, true},
      {"no records: 20 + 100 against 100", 20, -1, -1, true},
  };
  TestCampEntity* other = Add(kAirbaseObjective, 42, 32, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    present_->status = c.presentStatus;
    gPresentCount = c.presentCount;
    gOtherCount = c.otherCount;
    SquadronClass* squadron = AddSquadron(present_);
    EXPECT_EQ(squadron->MoveUnit(0), c.moves ? 1 : 0);
    EXPECT_EQ(BaseOf(squadron), c.moves ? other->Id() : present_->Id());
    // Staying and being disbanded both return 0, so the result alone can't tell them apart.
    EXPECT_FALSE(squadron->IsDead());
  }
}

TEST_F(SquadronRelocationTest, WhenAndWhetherRelocationIsConsidered) {
  const struct {
    const char* what;
    // It is enable that switches the waiting on; delay then picks the short wait of 50 seconds
    // over the long one. The clocks sit one millisecond before a limit or exactly on it.
    bool enable, delay;
    VU_TIME clock;
    // Relocation needs a front distance below this limit. The airbase lies at exactly 25 cells, so
    // a limit of 25 rules it out.
    float minRelocate;
    bool moves;
  } cases[] = {
      {"no start-up delay", false, false, 0, 999.0f, true},
      {"without \"RelocateDelay\": 32,450,000 ms of waiting", true, false, 32449999, 999.0f, false},
      {"without \"RelocateDelay\": then it moves", true, false, 32450000, 999.0f, true},
      {"with \"RelocateDelay\": 50 s after the engagement's start", true, true, 49999, 999.0f, false},
      {"at the front distance limit: no relocation", false, false, 0, 25.0f, false},
  };
  Add(kAirbaseObjective, 42, 32, 1);
  // A poor status makes the other airbase the better one in every case, so only the timing and the
  // limit decide.
  present_->status = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_bEnableABRelocation = c.enable;
    g_bRelocateDelay = c.delay;
    vuxGameTime = c.clock;
    SetSquadronRelocationDistances(c.minRelocate, 10.0f);
    SquadronClass* squadron = AddSquadron(present_);
    EXPECT_EQ(squadron->MoveUnit(0), c.moves ? 1 : 0);
  }
}

TEST_F(SquadronRelocationTest, AnOverrunOrHomelessSquadronIsDisbandedAndThePlayerTold) {
  platform::SetMainThread();
  platform::WindowOptions options;
  options.visible = false;
  gDisplayConfig.TakeWindow(platform::Window::Create(options, [](platform::WindowHandle, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; }));
  // Drops messages left from before, so that the first one read below comes from this test.
  platform::FlushMessages();
  auto* savedLocal = vuLocalSessionEntity;
  auto* player = new PlayerSession(vuLocalSession);
  // This reference keeps the session alive while the global points to it; it is given back at the
  // end.
  VuReferenceEntity(player);
  vuLocalSessionEntity = player;
  // Takes the next posted message off the queue and gives its number, or 0 if there is none, so
  // each check below reads one message.
  auto message = [] {
    platform::WindowMessage posted;
    return platform::PeekMessage(posted) ? posted.message : 0u;
  };

  // Holding its friendly airbase: nothing, not even an alert request.
  SquadronClass* holding = AddSquadron(present_, 9);
  // With this flag set, even a rating of 9 brings no alert request, where a rating of 6 without it
  // does in the last test.
  holding->SetUnitFlags(holding->GetUnitFlags() | 0x10);
  EXPECT_EQ(holding->MoveUnit(0), 0);
  EXPECT_FALSE(holding->IsDead());
  EXPECT_TRUE(gRequests.empty());
  // The airbase taken: disbanded.
  present_->SetOwner(2);
  player->SetPlayerSquadron(holding);
  EXPECT_EQ(holding->MoveUnit(0), 0);
  EXPECT_TRUE(holding->IsDead());
  EXPECT_EQ(message(), GameFlow::kSquadronRecalled);

  // No airbase and none in the band (its range of 0 reaches none): disbanded.
  present_->SetOwner(1);
  SquadronClass* homeless = AddSquadron(present_);
  // Cleared afterwards, since AddSquadron needs an airbase to place the squadron.
  homeless->SetUnitAirbase(vuNullId);
  // The range belongs to the class, so it holds for every squadron until it is set back to 900 for
  // the move below.
  UnitData(kSquadronUnit).Range = 0;
  player->SetPlayerSquadron(homeless);
  EXPECT_EQ(homeless->MoveUnit(0), 0);
  EXPECT_TRUE(homeless->IsDead());
  EXPECT_EQ(message(), GameFlow::kSquadronRecalled);

  // A move is told too.
  UnitData(kSquadronUnit).Range = 900;
  Add(kAirbaseObjective, 42, 32, 1);
  present_->status = 20;
  SquadronClass* moving = AddSquadron(present_);
  player->SetPlayerSquadron(moving);
  EXPECT_EQ(moving->MoveUnit(0), 1);
  EXPECT_EQ(message(), GameFlow::kCampaignTrees);

  player->SetPlayerSquadron(nullptr);
  // The global is restored before the reference is dropped; the other way round it could point to
  // a freed session.
  vuLocalSessionEntity = savedLocal;
  VuDeReferenceEntity(player);
  platform::FlushMessages();
  gDisplayConfig.TakeWindow(nullptr);
}

TEST_F(SquadronRelocationTest, AFighterSquadronAsksForItsAlertAircraftAtMostHourly) {
  // The only airbase is its own, so the squadron stays and goes on to the alert check. 6 is the
  // lowest rating that asks, as the bombers' 5 shows.
  SquadronClass* fighters = AddSquadron(present_, 6);
  EXPECT_EQ(fighters->MoveUnit(0), 0) << "well placed: stays";
  ASSERT_EQ(gRequests.size(), 1u);
  const MissionRequestClass& request = gRequests[0];
  EXPECT_EQ(request.mission, MissionType::alert);
  EXPECT_EQ(request.requester, fighters->Id());
  EXPECT_EQ(request.target, vuNullId);
  EXPECT_EQ(request.team, 1);
  EXPECT_EQ(request.enemyTeam, 2);
  EXPECT_EQ(request.flags, 0x301u);
  EXPECT_EQ(request.priority, 255);
  EXPECT_EQ(request.roeRole, 4);
  EXPECT_EQ(request.timeOnTarget, Now() + 60u * 60000u);
  // Without a target, the request is placed at the squadron's own cell.
  EXPECT_EQ(request.gridX, 27);
  EXPECT_EQ(fighters->GetLastAlertRequest(), Now() / 60000 - 1);

  fighters->MoveUnit(0);
  EXPECT_EQ(gRequests.size(), 1u) << "not again within the hour";
  // The clock stands still in this test, so the mark is moved back instead. It is kept in minutes:
  // one minute ago is too recent, 59 minutes ago is enough.
  fighters->SetLastAlertRequest(static_cast<uint32_t>(Now() / 60000 - 59));
  fighters->MoveUnit(0);
  EXPECT_EQ(gRequests.size(), 2u);

  SquadronClass* bombers = AddSquadron(present_, 5);
  bombers->MoveUnit(0);
  EXPECT_EQ(gRequests.size(), 2u) << "an air-to-air rating of 5 never asks";

  // Bit-mask schedules: on every pass while a leading word is free.
  g_bAirTaskFix = false;
  fighters->MoveUnit(0);
  fighters->MoveUnit(0);
  EXPECT_EQ(gRequests.size(), 4u);
}

}  // namespace
