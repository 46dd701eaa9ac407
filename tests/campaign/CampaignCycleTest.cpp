// The campaign and engagement cycles' schedule: which work runs on which pass as campaign time
// moves through the five-minute slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ProgramState.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignCycle.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/files/CampAIInputs.h"

namespace {

std::vector<std::string> gRan;
bool gFlying = false;

// The name is pasted into the lambda's body, so the lambda captures nothing; a function taking the
// name would have to capture it.
#define STEP(name) [] { gRan.emplace_back(name); }

// Each step set here records a short name in gRan, and the expected lists are written in these
// names. A step without a line here leaves no trace in them.
CampaignCycleSteps RecordingSteps() {
  CampaignCycleSteps steps{};
  steps.checkNewDay = STEP("newDay");
  steps.activateReinforcements = STEP("reinforce");
  steps.updateTeamStatistics = STEP("statistics");
  steps.groundCalculations = STEP("groundPlan");
  steps.planGroundActions = STEP("groundAction");
  steps.clearAssignedStrengths = STEP("clearStrengths");
  steps.rebuildDivisions = STEP("divisions");
  steps.groundNavalTasking = STEP("groundNavalTask");
  steps.standardRebuild = STEP("rebuild");
  steps.evaluateCampaignScript = STEP("script");
  steps.buildTeamAirLists = STEP("airLists");
  steps.airCalculations = STEP("airPlan");
  steps.navalCalculations = STEP("navalPlan");
  steps.planAirOffensives = STEP("airOffensive");
  steps.updateParentUnits = STEP("parents");
  steps.refreshAllSchedules = STEP("schedules");
  steps.distributeSupply = STEP("supply");
  steps.repairObjectives = STEP("repair");
  steps.produceResources = STEP("produce");
  steps.sendPendingMessages = STEP("send");
  steps.updateWeather = STEP("weather");
  steps.airTasking = STEP("airTask");
  steps.requestAutoSave = STEP("autosave");
  steps.checkVictoryConditions = STEP("victory");
  steps.regain = [](int rate) { gRan.push_back("regain " + std::to_string(rate)); };
  return steps;
}

// Campaign time is in milliseconds: At(12, 4) is 724 minutes, or 43,440,000. Hours may run past
// 24, as At(36, 55) does.
constexpr CampaignTime At(int hour, int minute, int second = 0) {
  return static_cast<CampaignTime>(((hour * 60 + minute) * 60 + second) * 1000);
}

// The work expected at an ordinary change of slot, in order; Join keeps the order, so a test fails
// when steps swap places.
const std::vector<std::string> kSlotChange = {"rebuild", "script", "airLists", "airPlan", "navalPlan", "airOffensive",
                                              "parents"};
const std::vector<std::string> kEveryPass = {"send", "weather", "airTask"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class CampaignCycleTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = gCampAIInputs;
    // Minutes here, so ground planning comes once an hour. VictoryConditionTime below works as
    // seconds: EngagementCycle sees no new check after 50 seconds, but one after 120.
    gCampAIInputs.PlanGroundTime = 60;
    gCampAIInputs.VictoryConditionTime = 60;
    gCampAIInputs.TERegainRateMultiplier = 3;
    SetCampaignCycleSteps(RecordingSteps());
    // The cycles remember their last slot and minute between passes, so each test has to start
    // from a reset.
    ResetCampaignCycles();
    CampaignSimHooks hooks = CurrentCampaignSimHooks();
    savedHooks_ = hooks;
    hooks.simFlying = [] { return gFlying; };
    SetCampaignSimHooks(hooks);
    gFlying = false;
    Program().menusRunning = false;
    gActivateBattalions = 0;
    gActivateSquadrons = 0;
  }
  void TearDown() override {
    SetCampaignCycleSteps(DefaultCampaignCycleSteps());
    SetCampaignSimHooks(savedHooks_);
    ResetCampaignCycles();
    gCampAIInputs = saved_;
    Program().menusRunning = false;
    gActivateBattalions = 0;
    TheCampaign.SetCurrentTime(0);
    TheCampaign.Flags.store(0);
  }
  // One campaign pass at campaign time t: what ran.
  std::vector<std::string> Pass(CampaignTime t, bool first = false, bool engagement = false) {
    TheCampaign.SetCurrentTime(t);
    gRan.clear();
    engagement ? TECycle(first) : CampaignCycle(first);
    return gRan;
  }

 private:
  CampAIInputs saved_;
  CampaignSimHooks savedHooks_;
};

// The slot of a time is its minute / 5. When that lies ahead of the last slot, only the next one
// is taken: 12:21 is slot 4, but after slot 0 the answer is 1. When it lies behind, the hour has
// turned and the answer is the time's own slot: 13:14 after slot 11 gives 2, and slots 0 and 1 are
// skipped.
TEST(CycleSlotTest, SlotsCatchUpOneAtATimeButWrapOverTheHour) {
  struct Case {
    CampaignTime time;
    int lastSlot, slot;
  };
  const Case cases[] = {
      {At(12, 4), 0, 0},   {At(12, 21), 0, 1},  {At(12, 21), 1, 2},  {At(12, 21), 3, 4},  {At(12, 21), 4, 4},
      {At(12, 5), 0, 1},   {At(12, 4, 59), 0, 0}, {At(12, 59), 10, 11}, {At(13, 0), 11, 0},   {At(13, 7), 11, 1},
      {At(13, 14), 11, 2}, {At(36, 55), 11, 11},
  };
  for (const Case& c : cases) EXPECT_EQ(CycleSlot(c.time, c.lastSlot), c.slot) << c.time << " after " << c.lastSlot;
  EXPECT_EQ(CycleMinute(At(12, 4)), 4);
  EXPECT_EQ(CycleMinute(At(25, 59, 59)), 59);
}

TEST_F(CampaignCycleTest, FirstPassRunsEverythingOnceAndGroundPlanningAtOnce) {
  gCampAIInputs.PlanGroundTime = 600;  // every ten hours, but the first pass plans
  // Unlike an ordinary change of slot, the first pass leaves out navalPlan and parents.
  EXPECT_EQ(Pass(At(12, 4), true),
            Join({{"newDay", "reinforce", "statistics", "groundPlan", "groundAction", "clearStrengths", "divisions",
                   "groundNavalTask", "rebuild", "script", "airLists", "airPlan", "airOffensive"},
                  kEveryPass}));
  EXPECT_EQ(GroundPlanningCounter(), 0u);
  EXPECT_EQ(Pass(At(12, 4, 30)), kEveryPass);
}

// The clock stands at 12:21 for all five later passes, while the slot goes from 0 to 1, 2, 3, 4
// and stays. Schedules follow the minute, not the slot, so they refresh only on the first of
// these. Slot 1 adds the new-day work, slot 4 supply and ground planning.
TEST_F(CampaignCycleTest, AJumpFrom1204To1221TakesSlotsOneToFourOnePerPass) {
  Pass(At(12, 4), true);
  struct Expect {
    const char* what;
    std::vector<std::string> ran;
  };
  const Expect passes[] = {
      {"slot 1", Join({{"schedules", "newDay", "reinforce", "statistics"}, kSlotChange, kEveryPass})},
      {"slot 2", Join({kSlotChange, kEveryPass})},
      {"slot 3", Join({kSlotChange, kEveryPass})},
      {"slot 4", Join({{"supply", "groundPlan", "groundAction"}, kSlotChange, kEveryPass})},
      {"caught up", kEveryPass},
  };
  for (const Expect& pass : passes) EXPECT_EQ(Pass(At(12, 21)), pass.ran) << pass.what;
}

TEST_F(CampaignCycleTest, SlotsSevenAndTenAndTheHourBoundary) {
  // A first pass late in the hour starts there: the slots before it are not replayed.
  Pass(At(12, 34), true);
  EXPECT_EQ(Pass(At(12, 35)),
            Join({{"schedules", "clearStrengths", "divisions", "groundNavalTask"}, kSlotChange, kEveryPass}));
  Pass(At(12, 50));
  Pass(At(12, 50));
  // The two passes before took slots 8 and 9, so this one is slot 10. The minute is still 50, so
  // there is no schedules entry.
  EXPECT_EQ(Pass(At(12, 50)), Join({{"repair", "produce", "supply"}, kSlotChange, kEveryPass}));
  Pass(At(12, 55));
  // Slot 11 to slot 0 over the hour: only the every-slot work.
  EXPECT_EQ(Pass(At(13, 2)), Join({{"schedules"}, kSlotChange, kEveryPass}));
}

// Ground planning falls in slot 4, and one hour is too short for the 120 minutes: hours 0 and 2
// pass without it, hours 1 and 3 plan. The first pass plans too, but its result is not counted.
TEST_F(CampaignCycleTest, GroundManagersPlanEveryPlanGroundTimeHours) {
  gCampAIInputs.PlanGroundTime = 120;
  Pass(At(0, 0), true);
  int plans = 0;
  for (int hour = 0; hour < 4; ++hour) {
    for (int slot = 1; slot <= 4; ++slot) {
      for (const std::string& step : Pass(At(hour, slot * 5))) plans += step == "groundPlan";
    }
    Pass(At(hour, 55));
    // With the pass before, this makes eight passes at minute 55, enough to walk from slot 4 to 11
    // before the hour turns.
    for (int slot = 5; slot <= 11; ++slot) Pass(At(hour, 55));
    Pass(At(hour + 1, 0));
  }
  EXPECT_EQ(plans, 2);  // the second and fourth hour after the first pass planned
}

TEST_F(CampaignCycleTest, SchedulesRefreshOncePerPassHoweverManyMinutesPass) {
  Pass(At(12, 0), true);
  std::vector<std::string> ran = Pass(At(12, 3));
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "schedules"), 1);
  EXPECT_EQ(Pass(At(12, 3, 40)), kEveryPass);
}

// A pending count puts the cycle back in slot 1 on each pass, whatever the clock says. The passes
// all stay within minute 30, so schedules does not appear.
TEST_F(CampaignCycleTest, PendingActivationsRunSlotOneEveryPass) {
  Pass(At(12, 30), true);
  gActivateBattalions = 2;
  const auto slotOne = Join({{"newDay", "reinforce", "statistics"}, kSlotChange, kEveryPass});
  EXPECT_EQ(Pass(At(12, 30, 10)), slotOne);
  EXPECT_EQ(Pass(At(12, 30, 20)), slotOne);
  gActivateBattalions = 0;
  // Slot 1 became the last slot: the real slot 6 is caught up slot by slot from there.
  EXPECT_EQ(Pass(At(12, 30, 30)), Join({kSlotChange, kEveryPass}));
}

TEST_F(CampaignCycleTest, AutosaveAtSlotOneOnlyInTheMenusAndWithoutAPauseRequest) {
  struct Case {
    bool menus, pauseRequested, saves;
  };
  const Case cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const Case& c : cases) {
    // Each case goes back to 12:00, so the slot 2 left by the case before must be cleared.
    ResetCampaignCycles();
    Program().menusRunning = c.menus;
    TheCampaign.Flags.store(c.pauseRequested ? static_cast<uint32_t>(CampFlag::pauseRequested) : 0u);
    Pass(At(12, 0), true);
    const auto ran = Pass(At(12, 5));
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "autosave"), c.saves ? 1 : 0) << c.menus << c.pauseRequested;
    EXPECT_EQ(Pass(At(12, 10)), Join({{"schedules"}, kSlotChange, kEveryPass}));
  }
}

TEST_F(CampaignCycleTest, WeatherWaitsWhileTheSimFlies) {
  Pass(At(12, 0), true);
  gFlying = true;
  EXPECT_EQ(Pass(At(12, 0, 5)), (std::vector<std::string>{"send", "airTask"}));
  EXPECT_EQ(Pass(At(12, 0, 6), false, true), (std::vector<std::string>{"victory"}));
}

// The engagement cycle uses the same slots with less work in them: no script, navalPlan or
// airOffensive, but a regain of 15 under the multiplier of 3. Victory is checked again at 12:50,
// 120 seconds after 12:48, but not at 12:48:50 or 12:50:30, which are 50 and 30 seconds after a
// check.
TEST_F(CampaignCycleTest, EngagementCycle) {
  EXPECT_EQ(Pass(At(12, 48), true, true),
            (std::vector<std::string>{"newDay", "statistics", "repair", "rebuild", "airLists", "victory", "weather"}));
  EXPECT_EQ(Pass(At(12, 48, 50), false, true), (std::vector<std::string>{"weather"}));
  const std::vector<std::string> change = {"rebuild", "airLists", "airPlan", "regain 15"};
  // 12:50 is slot 10, a minute later and more than a minute after the last victory check.
  EXPECT_EQ(Pass(At(12, 50), false, true), Join({{"victory", "schedules", "repair"}, change, {"weather"}}));
  EXPECT_EQ(Pass(At(12, 50, 30), false, true), (std::vector<std::string>{"weather"}));
  // These passes take slots 11 and 0, so 13:05 is an ordinary step into slot 1, which has no
  // reinforce here.
  Pass(At(12, 55), false, true);
  Pass(At(13, 0), false, true);
  EXPECT_EQ(Pass(At(13, 5), false, true),
            Join({{"victory", "schedules", "newDay", "statistics"}, change, {"weather"}}));
}

}  // namespace
