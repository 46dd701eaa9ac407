// The campaign object: its clock chasing the game clock under time compression, the pacing of the
// campaign thread, the bands of the day, the flags word, the bullseye and the reset state.
#include <gtest/gtest.h>

#include <thread>

#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignLoop.h"
#include "vortlib/entities/GridCell.h"

namespace {

TEST(CampaignClockTest, CampaignTimeChasesTheGameClockAndCompressionFollows) {
  // Large enough that the row with the campaign 5000 ms ahead does not drop below zero.
  constexpr uint32_t kBase = 1000000;
  const struct {
    const char* name;
    int32_t ahead;  // game time minus campaign time, ms
    int current, requested, maxDelta;
    uint32_t delta;
    int compression;
  } cases[] = {
      {"90 s behind halves a running compression", 90000, 4, 4, 60, 60000, 2},
      {"90 s behind at 1 stops it", 90000, 1, 1, 60, 60000, 0},
      {"90 s behind while stopped", 90000, 0, 0, 60, 60000, 0},
      {"exactly the largest step", 60000, 4, 4, 60, 60000, 4},
      {"a smaller MaxTimeDelta", 90000, 8, 8, 10, 10000, 4},
      {"doubling toward the request", 30000, 2, 4, 60, 30000, 4},
      {"halving toward the request", 30000, 8, 4, 60, 30000, 4},
      {"starting from 0", 1000, 0, 4, 60, 1000, 1},
      {"a request of 0 stops at once", 1000, 16, 0, 60, 1000, 0},
      {"no time passed", 0, 0, 0, 60, 0, 0},
      {"at the request", 5000, 4, 4, 60, 5000, 4},
      {"campaign time ahead waits", -5000, 2, 2, 60, 0, 2},
  };
  // Further behind than maxDelta seconds, the step is cut to that limit and the compression
  // halves: 4 becomes 2, and 1 becomes 0. Exactly at the limit counts as keeping up. Otherwise the
  // compression moves one doubling or halving toward the request, starting from 0 with 1, while a
  // request of 0 takes effect at once. A campaign ahead of the game gets a step of 0, not a huge
  // unsigned difference.
  for (const auto& c : cases) {
    const CampaignClockStep step =
        StepCampaignClock(kBase + static_cast<uint32_t>(c.ahead), kBase, c.current, c.requested, c.maxDelta);
    EXPECT_EQ(step.delta, c.delta) << c.name;
    EXPECT_EQ(step.compression, c.compression) << c.name;
    EXPECT_EQ(step.compressionChanged, c.compression != c.current) << c.name;
  }
  // Across the wrap of the 32-bit clock.
  EXPECT_EQ(StepCampaignClock(0x800, 0xFFFFF000u, 1, 1, 60).delta, 0x1800u);
}

TEST(CampaignClockTest, TwoPassesCatchUpNinetySecondsAndRestoreTheCompression) {
  uint32_t campaign = 5000000, game = campaign + 90000;
  int compression = 4;
  // The gap of 90000 ms exceeds the 60000 allowed, so the first pass covers 60000 and halves the
  // compression to 2. The remaining 30000 fit into the second pass, which then doubles it back to
  // the requested 4.
  CampaignClockStep step = StepCampaignClock(game, campaign, compression, 4, 60);
  campaign += step.delta;
  compression = step.compression;
  EXPECT_EQ(campaign, game - 30000);
  EXPECT_EQ(compression, 2);
  step = StepCampaignClock(game, campaign, compression, 4, 60);
  EXPECT_EQ(campaign + step.delta, game);
  EXPECT_EQ(step.compression, 4);
}

TEST(CampaignClockTest, PacingSharesTheProcessor) {
  // Both results fit a running average that gives the new time one eighth of the weight: (7 * 0 +
  // 80) / 8 = 10 and (7 * 16 + 8) / 8 = 15.
  EXPECT_EQ(AveragePassTime(80, 0), 10);
  EXPECT_EQ(AveragePassTime(8, 16), 15);
  const struct {
    int average, compression;
    uint32_t paused, menus, flight;
  } cases[] = {
      {0, 0, 100, 100, 1000},  {5, 1, 95, 95, 1000},   {30, 1, 70, 70, 333},
      {60, 2, 50, 25, 300},    {80, 1, 50, 50, 300},   {0, 4, 100, 25, 1000},
      {20, 4, 80, 12, 500},    {10, 64, 90, 0, 1000},
  };
  // The rows fit these sums, in whole numbers. Paused: 100 less the average, at least 50. Menus:
  // 100 / compression less the average, at least 50 / compression, so an average of 20 at 4 gives
  // 25 - 20 = 5, raised to 12; a compression of 0 must not divide and waits as at 1. Flight: 10000
  // / average held between 300 and 1000, so 30 gives 333.
  for (const auto& c : cases) {
    EXPECT_EQ(PausedPassWait(c.average), c.paused) << c.average;
    EXPECT_EQ(MenuPassWait(c.average, c.compression), c.menus) << c.average << " " << c.compression;
    EXPECT_EQ(FlightPassWait(c.average), c.flight) << c.average;
  }
}

// The bands change at 5, 7, 19 and 21 o'clock, and the first millisecond of an hour belongs to the
// new band: 18000000 ms is 5:00 and already dawn. Times past one day count by their time of day,
// as the last row shows.
TEST(CampaignClockTest, BandsOfTheDay) {
  const struct {
    CampaignTime time;
    int band;
  } cases[] = {
      {0, DayBand::night},          {17999999, DayBand::night}, {18000000, DayBand::dawn},
      {25199999, DayBand::dawn},    {25200000, DayBand::day},   {68399999, DayBand::day},
      {68400000, DayBand::dusk},    {75599999, DayBand::dusk},  {75600000, DayBand::night},
      {86399999, DayBand::night},   {kCampaignDay + 18000000, DayBand::dawn},
  };
  for (const auto& c : cases) EXPECT_EQ(GetDayBand(c.time), c.band) << c.time;
}

TEST(CampaignClockTest, TheClockGivesTimeOfDayMinuteAndDay) {
  CampaignClass campaign;
  campaign.StartDay = 1;
  campaign.SetCurrentTime(3 * kCampaignDay + 7 * kCampaignHour + 30 * kCampaignMinute);
  EXPECT_EQ(campaign.GetTimeOfDay(), 7 * kCampaignHour + 30 * kCampaignMinute);
  // 7 hours and 30 minutes make 7 * 60 + 30 = 450; the three full days drop out.
  EXPECT_EQ(campaign.GetMinuteOfDay(), 450u);
  EXPECT_EQ(campaign.GetCurrentDayBand(), DayBand::day);
  TheCampaign.SetCurrentTime(2 * kCampaignDay + 5);
  EXPECT_EQ(GetCampaignTime(), 2 * kCampaignDay + 5);
  TheCampaign.StartDay = 1;
  // GetCampaignDay counts from StartDay, 2 - 1 = 1, while CurrentDay holds the plain number of
  // days on the clock.
  EXPECT_EQ(TheCampaign.GetCampaignDay(), 1);
  EXPECT_EQ(TheCampaign.CurrentDay.load(), 2);
  // TheCampaign is shared by the tests in this program, so it is put back to its empty state.
  TheCampaign.Reset();
}

TEST(CampaignClockTest, FlagChangesFromSeveralThreadsAreNeverLost) {
  CampaignClass campaign;
  // Each thread sets and clears its own bit in the shared word and ends with it set. If a change
  // were a separate read and write, one thread could write back an old word and wipe out another's
  // final set, and the sum below would miss a bit.
  const auto flip = [&campaign](uint32_t bit) {
    for (int i = 0; i < 20000; ++i) {
      campaign.SetFlags(bit);
      campaign.ClearFlags(bit);
    }
    campaign.SetFlags(bit);
  };
  std::thread a(flip, CampFlag::online), b(flip, CampFlag::teEdit), c(flip, CampFlag::joined);
  a.join();
  b.join();
  c.join();
  EXPECT_EQ(campaign.GetFlags(), CampFlag::online | CampFlag::teEdit | CampFlag::joined);
  // One bit replaces another only while it is set.
  EXPECT_FALSE(campaign.ReplaceFlags(CampFlag::pauseRequested, CampFlag::pauseRequested, CampFlag::paused));
  campaign.SetFlags(CampFlag::pauseRequested);
  EXPECT_TRUE(campaign.ReplaceFlags(CampFlag::pauseRequested, CampFlag::pauseRequested, CampFlag::paused));
  EXPECT_TRUE(campaign.HasFlags(CampFlag::paused));
  EXPECT_FALSE(campaign.HasFlags(CampFlag::pauseRequested));
  campaign.SetFlag200(false);
  SetTEHold();
  EXPECT_TRUE(TheCampaign.HasFlags(CampFlag::teHold));
  // Clears the hold from the global campaign, where it would otherwise still be set for the next
  // test.
  TheCampaign.Flags.store(0);
}

TEST(CampaignClockTest, ResetLeavesAnEmptyDefaultCampaign) {
  CampaignClass campaign;
  // These fields are moved off their defaults first, so that Reset has something to undo.
  campaign.SetCurrentTime(123456);
  campaign.SquadronRecordIndex = 4;
  campaign.ValidAircraftCount = 0;
  campaign.StandardEvents.push_back({});
  campaign.OwnershipGrid.assign(10, 0);
  campaign.SpareByte = 0;
  campaign.Reset();
  EXPECT_EQ(campaign.CurrentTime.load(), 0u);
  EXPECT_EQ(campaign.SquadronRecordIndex, -1);
  EXPECT_EQ(campaign.DaySetting, 8);
  EXPECT_EQ(campaign.ValidAircraftCount, CampaignClass::kAllAircraftValid);
  EXPECT_TRUE(campaign.StandardEvents.empty());
  EXPECT_TRUE(campaign.OwnershipGrid.empty());
  EXPECT_EQ(campaign.TheaterName, "default");
  EXPECT_EQ(campaign.ScenarioName, "default");
  EXPECT_EQ(campaign.SpareText, "Red Herring");
  EXPECT_EQ(campaign.SpareByte, 100);
}

TEST(CampaignClockTest, ValidAircraftClasses) {
  CampaignClass campaign;
  // A new campaign holds the marker for all aircraft in its count, so a class passes without being
  // listed.
  EXPECT_TRUE(campaign.IsValidAircraftClass(17));
  // The count decides, not the list: with 0 class 17 is refused although the list names it. Code
  // that fills the list has to set the count along with it.
  campaign.ValidAircraftCount = 0;
  campaign.ValidAircraftClasses = {17};
  EXPECT_FALSE(campaign.IsValidAircraftClass(17));
  campaign.ValidAircraftCount = 2;
  campaign.ValidAircraftClasses = {17, 23};
  EXPECT_TRUE(campaign.IsValidAircraftClass(23));
  EXPECT_FALSE(campaign.IsValidAircraftClass(5));
}

TEST(CampaignClockTest, Bullseye) {
  CampaignClass campaign;
  // The arguments after the name are x and then y. x runs east and y north, which is why north is
  // checked against 200 and east against 100.
  campaign.SetBullseye(2, 100, 200);
  float north = 0, east = 0;
  campaign.GetBullseyeFeet(&north, &east);
  EXPECT_FLOAT_EQ(north, GridToFeet(200));
  EXPECT_FLOAT_EQ(east, GridToFeet(100));
  // From a point due south of the bullseye it lies north (0 degrees); due west, east (90).
  EXPECT_EQ(campaign.BearingToBullseye(north - 10000, east), 0);
  EXPECT_EQ(campaign.BearingToBullseye(north, east - 10000), 90);
  // Offsets of 3000 and 4000 feet make a right triangle with a long side of 5000.
  EXPECT_NEAR(campaign.RangeToBullseye(north - 3000, east - 4000), 5000, 1);

  const bool floating = g_bFloatingBullseye;
  // With the floating bullseye off, choosing one leaves the position set above as it is.
  g_bFloatingBullseye = false;
  campaign.ChooseBullseye();
  int16_t x = 0, y = 0;
  campaign.GetBullseye(&x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  g_bFloatingBullseye = true;
  // Without front-line objectives the bullseye goes to its fixed place.
  campaign.ChooseBullseye();
  campaign.GetBullseye(&x, &y);
  EXPECT_EQ(x, 390);
  EXPECT_EQ(y, 464);
  EXPECT_EQ(campaign.BullseyeName, 1);
  // Puts the program-wide setting back to what it was before the test.
  g_bFloatingBullseye = floating;
}

TEST(CampaignClockTest, ANewDayIsNotedOnceAndMayMoveTheBullseye) {
  const int32_t fix = g_nChooseBullseyeFix;
  TheCampaign.Reset();
  TheCampaign.SetBullseye(0, 5, 5);
  g_nChooseBullseyeFix = 1;
  TheCampaign.SetCurrentTime(kCampaignDay);
  CheckNewDay();
  // Noticing the new day takes one millisecond past midnight, which is why the times below add 1.
  EXPECT_EQ(TheCampaign.CurrentDay.load(), 0) << "the first moment of day 1 still counts as day 0";
  TheCampaign.SetCurrentTime(kCampaignDay + 1);
  CheckNewDay();
  EXPECT_EQ(TheCampaign.CurrentDay.load(), 1);
  // With the setting at 1 the day moves on but the bullseye stays where it was put; with 3 the
  // next new day also sends it to its fixed place, x 390.
  EXPECT_EQ(TheCampaign.BullseyeX, 5);
  g_nChooseBullseyeFix = 3;
  TheCampaign.SetCurrentTime(2 * kCampaignDay + 1);
  CheckNewDay();
  EXPECT_EQ(TheCampaign.CurrentDay.load(), 2);
  EXPECT_EQ(TheCampaign.BullseyeX, 390);
  g_nChooseBullseyeFix = fix;
  TheCampaign.Reset();
}

// The percentage is the sum's share of the report's 5 seconds: 1500 of 5000 ms is 30%, and 40 of
// 5000 is 0.8%, cut to 0 and not rounded up. The number after the slash is the peak.
TEST(CampaignClockTest, TheTimingReportLine) {
  const int32_t sums[3] = {250, 1500, 40};
  const int32_t peaks[3] = {300, 1600, 55};
  char text[160];
  EXPECT_STREQ(FormatCampaignTimingReport(text, sizeof text, 5, sums, peaks),
               "CampT=250( 5%)/300  SimT=1500(30%)/1600 UiT=40( 0%)/55  ");
}

}  // namespace
