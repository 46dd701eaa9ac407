// A flight's fuel with its tanks and route, its movement clocks, position and yaw setters, the
// intercept geometry (its quadratic checked against numpy.roots) and the tanker's answer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "UnitWorld.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/units/air/Flight.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"
#include "TempFolder.h"

namespace {

// The numbers divide evenly: a twelfth of the 1200 lb capacity is 100 lb, and two tanks of 300 lb
// raise a full flight to 1800 lb.
constexpr int kCapacity = 1200, kBurn = 10, kTankFuel = 300;

// The class data written in SetUp is what the flights read when asked for their capacity, burn and
// tanks, so a test that needs other figures must change it before asking. Flights go into the
// database without events, and one without GiveTanks has no loadout at all.
class FlightMoveTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    SetUnitBuilder(UnitKind::flight, FlightBuilder());
    UnitData(kFlightUnit).Fuel = kCapacity;
    UnitData(kFlightUnit).Rate = kBurn;
    Weapon(kSamWeapon).Flags = 0x4;  // an external tank
    Weapon(kSamWeapon).Strength = kTankFuel;
  }
  FlightClass* AddFlight(int16_t x = 10, int16_t y = 20) {
    FlightClass* flight = NewFlight(kFlightUnit, nullptr, nullptr);
    flight->SetOwner(1);
    flight->SetGridLocation(x, y);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    return flight;
  }
  // Two tanks on loadout 0, none on loadout 1.
  static void GiveTanks(FlightClass* flight) {
    // make_unique value-initialises the array, so loadout 1 stays empty. Weapon ids in a loadout
    // are counted without the class table's offset of 100, hence the subtraction. The array is
    // then moved into the flight, which owns it from there on.
    auto loadouts = std::make_unique<LoadoutStruct[]>(2);
    loadouts[0].WeaponID[3] = kSamWeapon - 100;
    loadouts[0].WeaponCount[3] = 2;
    flight->SetLoadout(std::move(loadouts), 2);
  }
};

// The route fuel: a minute to each waypoint at 600 km/h over 10 cells, 10 lb a minute.
TEST_F(FlightMoveTest, TheFuelMarginCountsTanksAndAboveSlot255TheRouteLeft) {
  const int full = kCapacity + 2 * kTankFuel;
  // Worked from 1800 lb: 200 used leaves 1600, and slot 256 takes off two legs of 10 lb for 1580;
  // the third leg, to the landing, is not charged. Action 4 at the second waypoint fills the
  // flight up again, so the margin is the full 1800. With 1785 used, 15 lb are left, less than the
  // 20 lb to that waypoint, and the answer is 0.
  const struct {
    const char* what;
    int fuelUsed;
    uint8_t secondAction;
    int slot;
    int margin;
  } cases[] = {
      {"slot 0 with its tanks", 200, 0, 0, full - 200},
      {"slot 1 without tanks", 200, 0, 1, kCapacity - 200},
      {"slot 255: loadout 0, no route fuel", 200, 0, 255, full - 200},
      {"slot 256: less two minutes before the landing", 200, 0, 256, full - 200 - 2 * kBurn},
      {"refuelled on the way", 200, 4, 256, full},
      {"the refuelling point out of reach", full - 15, 4, 256, 0},
      {"never below 0", full + 500, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FlightClass* flight = AddFlight();
    GiveTanks(flight);
    flight->SetFuelUsed(c.fuelUsed);
    flight->AddUnitWP(10, 30, 20000, 600.0f, 0, 0, 0)->SetWPSpeed(600.0f);
    flight->AddUnitWP(10, 40, 20000, 600.0f, 0, 0, c.secondAction)->SetWPSpeed(600.0f);
    flight->AddUnitWP(10, 50, 0, 600.0f, 0, 0, 7)->SetWPSpeed(600.0f);
    EXPECT_EQ(flight->GetFuelMargin(c.slot), c.margin);
  }
}

TEST_F(FlightMoveTest, AFuelFractionHoldsUnderItsShareBurnedOrWithEnoughLeft) {
  // Three twelfths of 1200 lb is 300. Either test is enough: less than 300 burned, or more than
  // the other 900 left. Both are strict, so exactly 300 burned with 900 left fails, while tanks
  // leave 1800 - 300 = 1500 and pass. A share of 40 is held to 12, which makes the limit the whole
  // 1200.
  const struct {
    const char* what;
    int fuelUsed;
    bool tanks;
    int twelfths;
    bool holds;
  } cases[] = {
      {"under a quarter burned", 299, false, 3, true},
      {"a quarter burned, three quarters left is not more", 300, false, 3, false},
      {"a quarter burned, tanks leave more", 300, true, 3, true},
      {"values above 11 count as 12", 1199, false, 40, true},
      {"everything burned", 1200, false, 12, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FlightClass* flight = AddFlight();
    if (c.tanks) GiveTanks(flight);
    flight->SetFuelUsed(c.fuelUsed);
    EXPECT_EQ(flight->HasFuelFraction(c.twelfths), c.holds);
  }
}

TEST_F(FlightMoveTest, TheMoveClockStartsAtTheFirstAskAndTheCombatClockCountsFromItsCheck) {
  FlightClass* flight = AddFlight();
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  // Asking has a side effect: on a flight that has not moved yet the call stores the current time
  // as its last move and answers 0, which the next line confirms.
  EXPECT_EQ(flight->TimeSinceMove(), 0u);
  EXPECT_EQ(flight->GetLastMove(), now);
  flight->SetLastMove(now - 5000);
  EXPECT_EQ(flight->TimeSinceMove(), 5000u);
  // A combat time ahead of the clock must answer 0; the plain unsigned difference would wrap to a
  // huge age.
  flight->SetLastCombat(now + 1000);
  EXPECT_EQ(flight->TimeSinceCombat(), 0u);
  flight->SetLastCombat(now - 700);
  EXPECT_EQ(flight->TimeSinceCombat(), 700u);
}

TEST_F(FlightMoveTest, YawAndLocationChangeOnlyWhenTheOctantOrCellDoes) {
  FlightClass* flight = AddFlight();
  flight->SetHeading(1);
  flight->SetYPR(0.9f, 0.0f, 0.0f);
  // 1.2 radians is past 67.5 degrees, so the octant is the whole part of the angle over 45 (68.75
  // / 45 gives 1), not the nearest one. While it stays the same the finer yaw is dropped and 0.9
  // remains. A new octant stores the yaw, brought into 0 to two pi.
  flight->SetYaw(1.2f);  // 68 degrees: octant 1 still
  EXPECT_FLOAT_EQ(flight->Yaw(), 0.9f);
  flight->SetYaw(-0.5f);  // 331 degrees: octant 7
  EXPECT_EQ(flight->GetHeading(), 7);
  EXPECT_NEAR(flight->Yaw(), -0.5f + 6.2831853f, 1e-5);

  const double x = flight->XPos(), y = flight->YPos(), z = flight->ZPos();
  // A move inside the cell is ignored until the altitude differs enough: 400 feet is not taken,
  // 600 is. XPos runs north, so adding 3300 feet, just over one kilometre cell, raises the grid's
  // y from 20 to 21.
  flight->SetUnitLocation(static_cast<float>(x + 100), static_cast<float>(y), static_cast<float>(z - 400));
  EXPECT_EQ(flight->XPos(), x) << "same cell, 400 feet";
  flight->SetUnitLocation(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z - 600));
  EXPECT_FLOAT_EQ(static_cast<float>(flight->ZPos()), static_cast<float>(z - 600));
  flight->SetUnitLocation(static_cast<float>(x + 3300), static_cast<float>(y), static_cast<float>(z - 600));
  GridIndex cx = 0, cy = 0;
  flight->GetLocation(&cx, &cy);
  EXPECT_EQ(cy, 21) << "a cell north";
}

// The intercept time is the earliest non-negative root of a t^2 + b t + c; numpy.roots of the
// same coefficients is the reference (its roots of a leading 0 are the linear one).
TEST_F(FlightMoveTest, TheInterceptTimeIsTheEarliestRootNumpyFinds) {
  // Some roots by hand: the first row has 1228.3 and a negative one, the second 310.1 and 1289.9
  // of which the earlier counts, the double root is 100, and the closing equal-speed row gives 1e8
  // / 20000 = 5000.
  const std::vector<std::array<double, 3>> cases = {
      {-0.5, -200.0, 1e6},   // the flight faster: one root ahead
      {0.25, -400.0, 1e5},   // the target faster, coming closer: two ahead
      {0.25, 400.0, 1e5},    // the target faster, going away: none
      {1.0, -200.0, 1e4},    // a double root
      {0.0, -20000.0, 1e8},  // equal speeds, closing
      {0.0, 20000.0, 1e8},   // equal speeds, parting
      {0.0, 0.0, 1e8},       // equal speeds, abreast
      {4.0, 1.0, 1.0},       // no real root
  };
  const TempFolder temp;
  const std::filesystem::path folder = temp.Path();
  {
    // The inner block closes both streams, which flushes them to disk before Python opens the
    // files. Seventeen digits let each double survive the trip through text unchanged.
    std::ofstream script(folder / "roots.py");
    script << "import sys, numpy\n"
              "for line in open(sys.argv[1]):\n"
              "    a, b, c = map(float, line.split())\n"
              "    r = [x.real for x in numpy.atleast_1d(numpy.roots([a, b, c])) if abs(x.imag) < 1e-9 and x.real >= 0]\n"
              "    print('%.9g' % min(r) if r else 'none')\n";
    std::ofstream table(folder / "cases");
    table.precision(17);
    for (const auto& c : cases) table << c[0] << ' ' << c[1] << ' ' << c[2] << '\n';
  }
  // Needs Python with numpy at this path. The script prints one word per row in the order of the
  // table, so the loop below can pair them by reading on; missing output stops the test at the
  // first absent word.
  const std::string out = testsupport::RunTool("/usr/bin/python3 '" + (folder / "roots.py").string() + "' '" +
                                               (folder / "cases").string() + "'");
  std::istringstream lines(out);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c[0] << " " << c[1] << " " << c[2]);
    std::string expected;
    ASSERT_TRUE(static_cast<bool>(lines >> expected));
    double t = -1.0;
    const bool found = InterceptTime(c[0], c[1], c[2], &t);
    if (expected == "none") {
      EXPECT_FALSE(found) << t;
    } else {
      ASSERT_TRUE(found);
      EXPECT_NEAR(t, std::stod(expected), 1e-6 * std::max(1.0, std::fabs(t)));
    }
  }
}

TEST_F(FlightMoveTest, AnEqualSpeedTargetComingHeadOnIsMetHalfWay) {
  FlightClass* flight = AddFlight(10, 20);
  FlightClass* target = AddFlight(10, 20);
  // Both flights start on the same spot with the same class data, so only the 10000 feet to the
  // north and the target's yaw decide the result. Equal speeds make the equation linear, and
  // closing head-on each covers 5000 feet.
  target->SetPosition(flight->XPos() + 10000.0, flight->YPos(), flight->ZPos());
  target->SetYPR(3.14159265f, 0.0f, 0.0f);  // toward the flight
  float x = 0, y = 0, z = 0;
  ASSERT_EQ(flight->GetInterceptPoint(target, &x, &y, &z, true), 1);
  EXPECT_NEAR(x, flight->XPos() + 5000.0, 1.0);
  EXPECT_NEAR(y, flight->YPos(), 1.0);

  target->SetYPR(1.5707963f, 0.0f, 0.0f);  // abreast, as fast: never caught
  EXPECT_EQ(flight->GetInterceptPoint(target, &x, &y, &z, true), 0);
}

TEST_F(FlightMoveTest, ATankerOnItsTrackTakesTheFlightOnce) {
  FlightClass* flight = AddFlight();
  FlightClass* tanker = AddFlight(12, 20);
  tanker->SetTactic(2);
  flight->RequestRefuel(tanker);
  EXPECT_EQ(flight->GetUnitFlags() & UnitFlag::refuelAsked, 0u) << "not on its track";
  tanker->SetTactic(1);
  flight->RequestRefuel(tanker);
  EXPECT_NE(flight->GetUnitFlags() & UnitFlag::refuelAsked, 0u);
  EXPECT_EQ(flight->GetTankerId(), tanker->Id());
  EXPECT_EQ(flight->GetRefuelRequestTime(), CurrentCampaign().CurrentTime.load());
  // This tanker is on its track as well, so what turns it down is the request already standing.
  FlightClass* other = AddFlight(14, 20);
  other->SetTactic(1);
  flight->RequestRefuel(other);
  EXPECT_EQ(flight->GetTankerId(), tanker->Id()) << "already asked";
}

}  // namespace
