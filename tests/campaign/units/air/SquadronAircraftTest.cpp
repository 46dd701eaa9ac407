// A squadron's aircraft for missions: the pool and the free roster slots for a request under both
// schedule schemes, the hand-over to a new flight with its bookings, the schedule upkeep, and the
// stores: levels, needs and supply.
#include <gtest/gtest.h>

#include <vector>

#include "UnitWorld.h"
#include "app/ConfigVars.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/MissionData.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/units/UnitData.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr uint8_t kStrike = 12;   // a mission row the tests set: loiter 10 minutes, no divert time
constexpr uint8_t kAirlift = 30;  // takes its aircraft without schedules
// Campaign time and times on target are in milliseconds, while intervals, holes and alert marks
// are in minutes, so the tests convert with this factor at the border between the two.
constexpr uint32_t kMinute = 60000;

// The fixture builds one squadron class and one flight class that fly the same vehicle, then pins
// each global the expected numbers rest on: planning inputs, mission rows and the share of
// available aircraft. These globals outlive a test, so the old values are kept in the private
// members and put back in TearDown. Each test picks its schedule scheme through g_bAirTaskFix
// before it makes a squadron: false for bit masks, true for intervals.
class SquadronAircraftTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    SetUnitBuilder(UnitKind::squadron, SquadronBuilder());
    SetUnitBuilder(UnitKind::flight, FlightBuilder());
    UnitClassData& squadron = UnitData(kSquadronUnit);
    squadron.SetName("Eagles");
    squadron.MaxSpeed = 900;
    squadron.Fuel = 500;
    // Ties the squadron class to record 1 of squadronStores, which is why the table is resized to
    // two below and the store tests fill index 1.
    squadron.SpecialIndex = 1;
    // Vehicle types are held 100 below the class id, the same offset that indexes the class table
    // entries in the last test.
    squadron.VehicleType[0] = kTankVehicle - 100;
    UnitData(kFlightUnit).VehicleType[0] = kTankVehicle - 100;
    Vehicle(kTankVehicle).CallsignIndex = 9;
    Vehicle(kTankVehicle).CallsignSlots = 3;
    gClassTables.squadronStores.resize(2);
    savedInputs_ = gCampAIInputs;
    gCampAIInputs.AirPlanTime = 60;
    // With no turnaround, a strike's window is just its loiter: time on target T to T + 10
    // minutes. The interval tables below count on this.
    gCampAIInputs.AircraftTurnaroundMinutes = 0;
    gCampAIInputs.ResupplyInterval = 30;
    savedMissions_ = MissionDataTable;
    MissionDataTable[kStrike].Loiter = 10;
    MissionDataTable[kStrike].MaxTime = 0;
    MissionDataTable[kStrike].skill = 3;
    MissionDataTable[kStrike].Flags = 0;
    MissionDataTable[kAirlift].Flags = 0x400000;
    // Without loiter an alert's window ends at its time on target, so the booking in the alert
    // test ends at exactly now + 30.
    MissionDataTable[MissionType::alert].Loiter = 0;
    MissionDataTable[MissionType::alert].MaxTime = 0;
    MissionDataTable[MissionType::alert].Flags = 0;
    savedFix_ = g_bAirTaskFix;
    savedPercent_ = g_npercentage_available_aircraft;
    savedMinimum_ = g_nminimum_available_aircraft;
    // A quarter of the aircraft is held in reserve, but at least four stay available: 16 give 12,
    // while 4 would give 3 and are raised to 4.
    g_npercentage_available_aircraft = 75;
    g_nminimum_available_aircraft = 4;
  }
  // The campaign flag is cleared here as well, so that a test which ends while it is set can't
  // lift the reserves for the tests after it.
  void TearDown() override {
    g_bAirTaskFix = savedFix_;
    g_npercentage_available_aircraft = savedPercent_;
    g_nminimum_available_aircraft = savedMinimum_;
    MissionDataTable = savedMissions_;
    gCampAIInputs = savedInputs_;
    CurrentCampaign().ClearFlags(CampFlag::tacticalEngagement);
    UnitWorldTest::TearDown();
  }

  // A squadron of team 1 at (10, 20) with the aircraft per roster slot, in the database.
  SquadronClass* AddSquadron(const std::vector<int>& roster) {
    SquadronClass* squadron = NewSquadron(kSquadronUnit);
    squadron->SetOwner(1);
    squadron->SetGridLocation(10, 20);
    // Empties the whole roster first, so that slots past the end of the list hold no aircraft.
    squadron->SetRoster(0);
    for (size_t j = 0; j < roster.size(); ++j) squadron->SetSlotVehicles(static_cast<int>(j), roster[j]);
    EXPECT_EQ(vuDatabase->SilentInsert(squadron), 1);
    return squadron;
  }
  // The flight starts without aircraft of its own choosing; AssignAircraft fills its roster,
  // roster slots and callsign from the squadron.
  FlightClass* AddFlight(SquadronClass* squadron) {
    FlightClass* flight = NewFlight(kFlightUnit, nullptr, squadron);
    flight->SetOwner(1);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    return flight;
  }
  // A request at the squadron's own cell (no travel), its time on target at the minute.
  static MissionRequestClass Request(uint8_t mission, int aircraft, uint32_t minute) {
    MissionRequestClass request;
    request.mission = mission;
    request.aircraft = static_cast<uint8_t>(aircraft);
    request.gridX = 10;
    request.gridY = 20;
    request.timeOnTarget = minute * kMinute;
    return request;
  }
  // Whole minutes: the division drops the started minute, as the expected schedule values do.
  static uint32_t NowMinute() { return CurrentCampaign().CurrentTime.load() / kMinute; }
  // The four roster slots a request can name, in order; 255 marks an unused entry.
  static std::vector<int> Slots(const MissionRequestClass& request) {
    return {request.slots[0], request.slots[1], request.slots[2], request.slots[3]};
  }

 private:
  CampAIInputs savedInputs_;
  std::array<MissionDataEntry, kMissionDataRows> savedMissions_{};
  bool savedFix_ = true;
  int32_t savedPercent_ = 0, savedMinimum_ = 0;
};

// Only the leading roster slots that hold the available share are candidates, unless the request
// takes every aircraft or a tactical engagement keeps no reserves.
TEST_F(SquadronAircraftTest, ThePoolIsTheLeadingSlotsHoldingTheAvailableShare) {
  // Selects the bit-mask scheme. The new squadrons have no bookings, so the counts depend on the
  // roster and the reserve alone.
  g_bAirTaskFix = false;
  const struct {
    const char* what;
    std::vector<int> roster;
    uint32_t flags;
    bool tactical;
    // The count and the slot list can differ. In the second case all six slots add up to 16
    // aircraft, yet only the first four can be named. A count may also exceed what is wanted,
    // since slots are taken whole: for 4 wanted, 3 + 3 = 6.
    int wanted;
    int count;
    std::vector<int> slots;
  } cases[] = {
      {"16 aircraft: 12 available", {3, 3, 3, 3, 3, 1}, 0, false, 16, 12, {0, 1, 2, 3}},
      {"every aircraft on request", {3, 3, 3, 3, 3, 1}, RequestFlag::fewerAircraft, false, 16, 16, {0, 1, 2, 3}},
      {"a tactical engagement keeps no reserves", {3, 3, 3, 3, 3, 1}, 0, true, 16, 16, {0, 1, 2, 3}},
      {"4 aircraft: raised to the minimum, all", {2, 2}, 0, false, 4, 4, {0, 1, 255, 255}},
      {"the count stops once enough", {3, 3, 3, 3, 3, 1}, 0, false, 4, 6, {0, 1, 255, 255}},
      {"empty slots are skipped", {0, 2, 0, 2}, 0, false, 4, 4, {1, 3, 255, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The flag belongs to the campaign, not to the squadron, so each case has to set or clear it;
    // otherwise the tactical case would leak into those after it.
    if (c.tactical) {
      CurrentCampaign().SetFlags(CampFlag::tacticalEngagement);
    } else {
      CurrentCampaign().ClearFlags(CampFlag::tacticalEngagement);
    }
    SquadronClass* squadron = AddSquadron(c.roster);
    MissionRequestClass request = Request(kStrike, c.wanted, NowMinute() + 60);
    request.flags = c.flags;
    EXPECT_EQ(squadron->GetAvailableAircraft(&request), c.count);
    EXPECT_EQ(Slots(request), c.slots);
  }
}

// Bit n of a slot's word stands for period n. The window 2 to 4 covers bits 0b11100, so only slot
// 1, with 0b1000, collides; bits 5 and 1 lie just outside on either side.
TEST_F(SquadronAircraftTest, BitMaskSchedulesRefuseASlotBusyInAnyPeriodOfTheWindow) {
  g_bAirTaskFix = false;
  SquadronClass* squadron = AddSquadron({2, 2, 2, 2});
  squadron->AddScheduleBits(0, 1u << 5);  // busy after the window
  squadron->AddScheduleBits(1, 1u << 3);  // busy inside it
  squadron->AddScheduleBits(2, 1u << 1);  // busy before it
  MissionRequestClass request = Request(kStrike, 8, NowMinute() + 60);
  // Lifts the reserve. With it, 75 % of 8 is 6, the first three slots would be the whole pool, and
  // slot 3 would never be tried.
  request.flags = RequestFlag::fewerAircraft;
  request.firstSlot = 2;
  request.lastSlot = 4;
  EXPECT_EQ(squadron->GetAvailableAircraft(&request), 6);
  EXPECT_EQ(Slots(request), (std::vector<int>{0, 2, 3, 255}));

  MissionRequestClass late = request;
  // A word has bits for periods 0 to 31 only, so a window that starts at 32 can't be looked up and
  // yields nothing, even though the slots are free.
  late.firstSlot = 32;
  EXPECT_EQ(squadron->GetAvailableAircraft(&late), 0) << "beyond the 32 periods";
}

// One upkeep pass moves every busy bit a period nearer: 0b1010 becomes 0b101. An empty slot gets
// all ones, so no later search can pick it.
TEST_F(SquadronAircraftTest, TheUpkeepAgesBusyWordsAndMarksEmptySlotsBusyThroughout) {
  g_bAirTaskFix = false;
  SquadronClass* squadron = AddSquadron({2, 0, 2});
  squadron->AddScheduleBits(0, 0b1010);
  squadron->ShiftSchedules();
  EXPECT_EQ(squadron->GetScheduleWord(0), 0b101u);
  EXPECT_EQ(squadron->GetScheduleWord(1), 0xFFFFFFFFu);
  EXPECT_EQ(squadron->GetScheduleWord(2), 0u);
  MissionRequestClass request = Request(kStrike, 4, NowMinute() + 60);
  request.flags = RequestFlag::fewerAircraft;
  // The widest window there is, periods 0 to 31, so a single busy bit anywhere refuses a slot.
  // Only slot 2, with a word of 0, passes, and the request gets 2 of the 4 aircraft it wants.
  request.firstSlot = 0;
  request.lastSlot = 31;
  EXPECT_EQ(squadron->GetAvailableAircraft(&request), 2);
  EXPECT_EQ(Slots(request), (std::vector<int>{2, 255, 255, 255})) << "slot 0 busy in period 0 and 2";
}

// Interval scheme: a window of minutes [T, T + 10] against a slot's busy interval and hole.
TEST_F(SquadronAircraftTest, IntervalSchedulesRefuseAnOverlapUnlessTheWindowFitsTheHole) {
  g_bAirTaskFix = true;
  // A hundred minutes ahead keeps t - 50 above zero even with the clock at its start, so the
  // unsigned subtractions in the table can't wrap.
  const uint32_t t = NowMinute() + 100;
  const struct {
    const char* what;
    // All in minutes, with zeros for no booking or no hole. A hole has to contain the window: t -
    // 2 to t + 12 takes in t to t + 10, while an end of t + 9 is one minute short. The last case
    // has a hole wide enough for the window, but its start at minute 5 rules it out.
    uint32_t start, end, holeStart, holeEnd;
    bool free;
  } cases[] = {
      {"free", 0, 0, 0, 0, true},
      {"wholly after an interval", t - 50, t - 20, 0, 0, true},
      {"wholly before an interval", t + 20, t + 50, 0, 0, true},
      {"starts inside", t - 5, t + 5, 0, 0, false},
      {"ends inside", t + 5, t + 30, 0, 0, false},
      {"covers the whole interval", t + 2, t + 8, 0, 0, false},
      {"inside, through the hole", t - 50, t + 50, t - 2, t + 12, true},
      {"inside, the hole too short", t - 50, t + 50, t - 2, t + 9, false},
      {"inside, the hole starts over 8 minutes late", t - 50, t + 50, t + 9, t + 20, false},
      {"a hole at minute 5 never serves", 0, t + 50, 5, t + 20, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SquadronClass* squadron = AddSquadron({2});
    // Schedules are stored as 16-bit minutes, hence the casts; holes are passed in full width.
    squadron->SetAircraftSchedule(0, static_cast<uint16_t>(c.start), static_cast<uint16_t>(c.end));
    squadron->SetHole(0, c.holeStart, c.holeEnd);
    MissionRequestClass request = Request(kStrike, 2, t);
    request.flags = RequestFlag::fewerAircraft;
    EXPECT_EQ(squadron->GetAvailableAircraft(&request), c.free ? 2 : 0);
    EXPECT_EQ(request.slots[0], c.free ? 0 : 255);
  }
}

TEST_F(SquadronAircraftTest, AnAlertWithoutAircraftAsksAgainInTwentyMinutesAndAGivenOneResetsIt) {
  g_bAirTaskFix = true;
  SquadronClass* squadron = AddSquadron({2});
  // An arbitrary mark, so that the reset to 0 below can be told from a value never touched.
  squadron->SetLastAlertRequest(1234);
  const uint32_t now = NowMinute();
  // Busy from now to now + 100, which covers the alert's time at now + 30 and leaves no aircraft
  // to give.
  squadron->SetAircraftSchedule(0, static_cast<uint16_t>(now), static_cast<uint16_t>(now + 100));
  MissionRequestClass alert = Request(MissionType::alert, 2, now + 30);
  alert.flags = RequestFlag::fewerAircraft;
  EXPECT_EQ(squadron->GetAvailableAircraft(&alert), 0);
  // The failed search itself changes the squadron: it shortens the interval to 20 minutes and
  // clears the mark of the last request.
  EXPECT_EQ(squadron->GetAlertInterval(), 20);
  EXPECT_EQ(squadron->GetLastAlertRequest(), 0u);

  squadron->SetAircraftSchedule(0, 0, 0);
  // An assertion, because this call fills the request's slots, and the hand-over below books
  // whatever slots are named there.
  ASSERT_EQ(squadron->GetAvailableAircraft(&alert), 2);
  FlightClass* flight = AddFlight(squadron);
  squadron->AssignAircraft(flight, &alert);
  EXPECT_EQ(squadron->GetAlertInterval(), 60);
  EXPECT_EQ(squadron->GetAircraftSchedule(0, 0), static_cast<int>(now + 2)) << "an alert starts two minutes on";
  EXPECT_EQ(squadron->GetAircraftSchedule(0, 1), static_cast<int>(now + 30));
}

// The slots are named by hand here, so the test covers the hand-over apart from the search. Of the
// four wanted, slot 0 gives its 3 and slot 2 gives 1, and slot 1 is passed over.
TEST_F(SquadronAircraftTest, TheHandOverBooksTheSlotsAndGivesTheFlightCopiesOfThem) {
  g_bAirTaskFix = false;
  SquadronClass* squadron = AddSquadron({3, 2, 3});
  // The strike row's skill is 3, so this is the rating that the hand-over wears down.
  squadron->SetRating(3, 8);
  MissionRequestClass request = Request(kStrike, 4, NowMinute() + 60);
  request.flags = RequestFlag::fewerAircraft;
  request.firstSlot = 1;
  request.lastSlot = 3;
  request.slots[0] = 0;
  request.slots[1] = 2;
  FlightClass* flight = AddFlight(squadron);
  squadron->AssignAircraft(flight, &request);

  // Periods 1 to 3 are bits 0b1110, set in both named slots and not in slot 1.
  EXPECT_EQ(squadron->GetScheduleWord(0), 0b1110u);
  EXPECT_EQ(squadron->GetScheduleWord(1), 0u);
  EXPECT_EQ(squadron->GetScheduleWord(2), 0b1110u);
  EXPECT_EQ(flight->GetRosterSlot(0), 0);
  EXPECT_EQ(flight->GetRosterSlot(1), 2);
  EXPECT_EQ(flight->GetRosterSlot(2), 255);
  // The flight's roster keeps the squadron's slot numbers, so the aircraft from slot 2 are at
  // index 2, although that slot is the second entry in the flight's list.
  EXPECT_EQ(flight->GetNumVehicles(0), 3);
  EXPECT_EQ(flight->GetNumVehicles(2), 1) << "cut to the four wanted";
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(flight->GetAircraftStatus(i), FlightAircraft::present);
    EXPECT_EQ(flight->GetPilot(i), 255);
  }
  EXPECT_EQ(flight->GetAircraftAssigned(), 4);
  EXPECT_EQ(flight->GetCallsignId(), 9) << "the aircraft class's callsign";
  EXPECT_EQ(squadron->GetAircraftGiven(), 4);
  // Each step keeps three quarters, rounded, and adds 1: 8 to 7, then 7 to 6. There are two steps
  // for the two slots taken.
  EXPECT_EQ(squadron->GetRating(3), 6) << "8 -> round(6) + 1 -> round(5.25) + 1";
  EXPECT_EQ(squadron->CountVehicles(), 8) << "the squadron's roster keeps its aircraft";
}

// Here the roster is filled from the front, past the four slots a request can name: 3 + 3 + 3 + 3
// + 1 = 13. The slot named by hand is not carried into the flight, whose list stays at 255, and
// periods 0 to 3 are not booked.
TEST_F(SquadronAircraftTest, AnAirliftTakesAircraftWithoutSchedules) {
  g_bAirTaskFix = false;
  SquadronClass* squadron = AddSquadron({3, 3, 3, 3, 3});
  MissionRequestClass request = Request(kAirlift, 13, NowMinute() + 60);
  request.firstSlot = 0;
  request.lastSlot = 3;
  request.slots[0] = 0;
  FlightClass* flight = AddFlight(squadron);
  squadron->AssignAircraft(flight, &request);
  const std::vector<int> expected = {3, 3, 3, 3, 1, 0, 0};
  for (size_t j = 0; j < expected.size(); ++j) EXPECT_EQ(flight->GetNumVehicles(static_cast<int>(j)), expected[j]) << j;
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(flight->GetRosterSlot(k), 255);
    EXPECT_EQ(flight->GetAircraftStatus(k), FlightAircraft::present);
  }
  EXPECT_EQ(squadron->GetScheduleWord(0), 0u);
}

// Interval scheme: booking widens the slot's interval and keeps a gap of six minutes or more as
// its hole.
TEST_F(SquadronAircraftTest, BookingAnIntervalWidensItAndKeepsTheGapAsTheHole) {
  g_bAirTaskFix = true;
  const uint32_t t = NowMinute() + 100;
  const struct {
    const char* what;
    uint32_t start, end;
    // The new interval runs from the earlier start to the later end. With t - 30 to t - 10 booked,
    // it becomes t - 30 to t + 10, and the ten idle minutes from t - 10 to t are the hole. A
    // booking until t - 5 leaves only five minutes, so no hole is kept.
    uint32_t newStart, newEnd, holeStart, holeEnd;
  } cases[] = {
      {"free", 0, 0, t, t + 10, 0, 0},
      {"a gap before", t - 30, t - 10, t - 30, t + 10, t - 10, t},
      {"a gap after", t + 20, t + 40, t, t + 40, t + 10, t + 20},
      {"a gap too short", t - 30, t - 5, t - 30, t + 10, 0, 0},
      {"the interval covers the window", t - 30, t + 40, t - 30, t + 40, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SquadronClass* squadron = AddSquadron({2});
    squadron->SetAircraftSchedule(0, static_cast<uint16_t>(c.start), static_cast<uint16_t>(c.end));
    MissionRequestClass request = Request(kStrike, 2, t);
    // Names the slot directly; no search runs first, so the hand-over is tested even where the
    // slot is already busy over the window.
    request.slots[0] = 0;
    squadron->AssignAircraft(AddFlight(squadron), &request);
    EXPECT_EQ(squadron->GetAircraftSchedule(0, 0), static_cast<int>(c.newStart));
    EXPECT_EQ(squadron->GetAircraftSchedule(0, 1), static_cast<int>(c.newEnd));
    EXPECT_EQ(squadron->GetHoleStart(0), c.holeStart);
    EXPECT_EQ(squadron->GetHoleEnd(0), c.holeEnd);
  }
}

// The level runs from 0 to 4 and is rounded down: 9 of 40 gives 0.9, so 0. Weapon 6 has no full
// level in the record, and there a stock of 1 already counts as level 1, while 254 reaches only 3.
// Weapon 7 is always stocked and shows 4 even at zero.
TEST_F(SquadronAircraftTest, StoreLevelsCountAgainstTheFullLevelAndAlwaysStockedWeaponsAreFull) {
  SquadronStoresData& record = gClassTables.squadronStores[1];
  record.Stores[5] = 40;
  record.Stores[6] = 0;
  record.AlwaysStocked[0] = 7;
  SquadronClass* squadron = AddSquadron({2});
  const struct {
    int weapon, stock, level;
  } cases[] = {
      {5, 40, 4}, {5, 20, 2}, {5, 9, 0}, {5, 0, 0}, {6, 0, 0}, {6, 1, 1}, {6, 254, 3}, {7, 0, 4}, {7, 200, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << " stock " << c.stock);
    squadron->SetUnitStores(c.weapon, static_cast<uint8_t>(c.stock));
    EXPECT_EQ(squadron->GetStoreLevel(c.weapon), c.level);
  }
}

TEST_F(SquadronAircraftTest, NeedsCountWhatIsMissingAndSupplyRaisesStocksByTheDeliveredShare) {
  SquadronStoresData& record = gClassTables.squadronStores[1];
  record.Stores[1] = 255;  // unlimited
  record.Stores[2] = 100;
  record.Stores[3] = 60;
  SquadronClass* squadron = AddSquadron({2, 2});
  squadron->SetUnitStores(1, 10);
  squadron->SetUnitStores(2, 20);
  squadron->SetUnitStores(3, 60);
  squadron->SetSquadronFuel(25000);
  // full 415, held 90
  EXPECT_EQ(squadron->GetSupplyNeed(), (415 - 90) / 20);
  // With true, both needs report what is held instead of what is missing: 90 weapons are 4 units
  // here, and 25000 of fuel are 2 units below.
  EXPECT_EQ(squadron->SupplyNeed(true), 90 / 20);
  // 4 aircraft x 500 x 30 x 8 / 60 = 8000 wanted: under the stock
  EXPECT_EQ(squadron->GetFuelNeed(), 0);
  EXPECT_EQ(squadron->FuelNeed(true), 2);
  squadron->SetSquadronFuel(1000);
  EXPECT_EQ(squadron->GetFuelNeed(), 0) << "(8000 - 1000) / 10000";
  squadron->SetSquadronFuel(0);
  // Ten times the interval wants ten times the fuel: 80000 against an empty stock, in units of
  // 10000, is 8.
  gCampAIInputs.ResupplyInterval = 300;
  EXPECT_EQ(squadron->GetFuelNeed(), 8);

  // The first argument is supply, the second fuel. 8 of the 16 units needed fill half of each
  // weapon's gap, and 3 fuel units add 30000.
  squadron->Supply(8, 3);  // half of the need of 16
  EXPECT_EQ(squadron->GetSquadronFuel(), 30000);
  // The unlimited weapon goes straight to 255; half of its gap of 245 would have left it near 133.
  EXPECT_EQ(squadron->GetUnitStores(1), 255);
  EXPECT_EQ(squadron->GetUnitStores(2), 60) << "20 + round(80 x 0.5)";
  EXPECT_EQ(squadron->GetUnitStores(3), 60);
}

TEST_F(SquadronAircraftTest, WithoutClassDataASquadronNeedsNothing) {
  // Cleared before the squadron is made, so it never sees class data. Needs then come out as 0
  // instead of failing, and a stock of 20 is rated like a weapon without a full level.
  gClassTables.entries[kSquadronUnit - 100].dataPtr = nullptr;
  SquadronClass* squadron = AddSquadron({2});
  squadron->SetUnitStores(2, 20);
  EXPECT_EQ(squadron->GetSupplyNeed(), 0);
  EXPECT_EQ(squadron->GetFuelNeed(), 0);
  EXPECT_EQ(squadron->GetStoreLevel(2), 1);
}

}  // namespace
