// Flight routes on the sample theater: a strike from the western airbase on the eastern refinery
// with a SAM site placed on the straight way there, its threat avoided; a target the searches
// cannot reach; and the seeded route and the seeded strike package kept as text
// (tests/campaign/golden/strike_route.txt and strike_package.txt, rewritten only with
// CALIX_REWRITE_GOLDEN=1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SampleStrike.h"
#include "TempFolder.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/RouteBuilding.h"
#include "campaign/planning/RouteProfile.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "platform/Rand.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr GridIndex kSamX = 57, kSamY = 58;

class RouteBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(world_.Problem(), "");
    squadron_ = world_.Squadron();
    airbase_ = world_.Airbase();
    refinery_ = world_.Refinery();
  }
  // Three launchers at one site, the threat at its highest level.
  void PlaceSam() { world_.PlaceSam(kSamX, kSamY); }
  FlightClass* NewStrikeFlight() { return world_.NewStrikeFlight(); }
  MissionRequestClass StrikeRequest() const { return world_.StrikeRequest(); }

  // The threat met along the polyline of cells, one sample a cell, at the band.
  static int PathThreat(const std::vector<std::pair<GridIndex, GridIndex>>& cells, int band) {
    int total = 0;
    for (size_t i = 0; i + 1 < cells.size(); ++i) {
      const auto [ax, ay] = cells[i];
      const auto [bx, by] = cells[i + 1];
      const int n = std::max(1, static_cast<int>(std::ceil(GridDistance(ax, ay, bx, by))));
      for (int k = 0; k < n; ++k) {
        const auto x = static_cast<GridIndex>(std::lround(ax + (bx - ax) * static_cast<double>(k) / n));
        const auto y = static_cast<GridIndex>(std::lround(ay + (by - ay) * static_cast<double>(k) / n));
        total += GetRouteThreatCost(x, y, band, 1);
      }
    }
    return total;
  }
  static std::vector<std::pair<GridIndex, GridIndex>> Cells(const FlightClass& flight) {
    std::vector<std::pair<GridIndex, GridIndex>> cells;
    for (const WayPointClass* w = flight.GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
      cells.emplace_back(w->GetWPX(), w->GetWPY());
    }
    return cells;
  }

 public:
  static std::string RouteText(const FlightClass& flight) {
    std::ostringstream text;
    text << "# x y feet action route-action flags arrival departure speed\n";
    for (const WayPointClass* w = flight.GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
      char line[160];
      std::snprintf(line, sizeof line, "%d %d %d %d %d 0x%05x %u %u %.1f\n", w->GetWPX(), w->GetWPY(),
                    w->GetWPAltitude(), w->GetWPAction(), w->GetWPRouteAction(), w->GetWPFlags(),
                    w->GetWPArrivalTime(), w->GetWPDepartureTime(), static_cast<double>(w->GetWPSpeed()));
      text << line;
    }
    return text.str();
  }

 protected:
  TempFolder save_;
  SampleStrike world_{CALIX_SAMPLE_DATA, save_.Path()};
  SquadronClass* squadron_ = nullptr;
  VU_ID airbase_;
  CampBaseClass* refinery_ = nullptr;
};

TEST_F(RouteBuildTest, TheStrikeRouteGoesAroundTheSamInTheWay) {
  PlaceSam();
  const int band = GetAltitudeLevel(5000);
  ASSERT_GT(GetRouteThreatCost(kSamX, kSamY, band, 1), 0) << "the SAM's threat is on the grid";
  FlightClass* flight = NewStrikeFlight();
  MissionRequestClass request = StrikeRequest();
  ASSERT_EQ(BuildRoute(flight, &request, airbase_), 1);
  const std::vector<std::pair<GridIndex, GridIndex>> route = Cells(*flight);
  ASSERT_GE(route.size(), 6u);
  EXPECT_EQ(route.front(), route.back()) << "from the airbase back to it";
  // The straight legs out and back.
  const std::vector<std::pair<GridIndex, GridIndex>> straight = {route.front(), {request.gridX, request.gridY},
                                                                 route.back()};
  for (const int b : {1, 2, 3}) {
    EXPECT_LT(PathThreat(route, b), PathThreat(straight, b)) << "band " << b;
  }
  // Its shape: take-off, an assembly point, a breakpoint, the target, the turn, a rejoin, landing.
  const WayPointClass* w = flight->GetFirstUnitWP();
  EXPECT_EQ(w->GetWPAction(), RouteAction::takeoff);
  EXPECT_EQ(w->GetWPTargetID(), airbase_);
  std::vector<uint32_t> marks;
  for (; w != nullptr; w = w->GetNextWP()) {
    if ((w->GetWPFlags() & (RouteFlag::split | RouteFlag::breakpoint | RouteFlag::target | RouteFlag::turnPoint)) != 0) {
      marks.push_back(w->GetWPFlags() & (RouteFlag::split | RouteFlag::breakpoint | RouteFlag::target | RouteFlag::turnPoint));
    }
  }
  ASSERT_GE(marks.size(), 4u);
  EXPECT_EQ(marks.front(), RouteFlag::split) << "the assembly point comes first";
  EXPECT_EQ(marks.back(), RouteFlag::split) << "the rejoin point last";
  EXPECT_NE(std::find(marks.begin(), marks.end(), RouteFlag::target), marks.end());
  // Timed around the time on target.
  EXPECT_GT(SetRouteTimes(flight, &request), 0);
  for (w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
    if ((w->GetWPFlags() & RouteFlag::target) != 0) {
      EXPECT_EQ(w->GetWPArrivalTime(), request.timeOnTarget);
    }
  }
  EXPECT_NE(RouteThreatCheck(flight) & 1, 0) << "the SAM still reaches the target area";
}

TEST_F(RouteBuildTest, ATargetTheSearchesCannotReachFailsTheRoute) {
  PlaceSam();
  gCampAIInputs.AirPathMax = 1;  // one node a search: three searches cover a few steps
  LogCapture log("airtasking");
  TheLogFile.Configure("airtasking notice");
  FlightClass* flight = NewStrikeFlight();
  MissionRequestClass request = StrikeRequest();
  EXPECT_EQ(BuildRoute(flight, &request, airbase_), 0);
  EXPECT_EQ(flight->GetFirstUnitWP(), nullptr) << "no half-built route is left";
  EXPECT_EQ(log.Count("Failed to find a path for flt"), 1) << log.Text();
  EXPECT_EQ(log.Count("Path search 3 for flt"), 1);
}

TEST_F(RouteBuildTest, ATargetReachedByTheThirdSearchIsReached) {
  PlaceSam();
  // The smallest search budget that reaches the target at all needs its third search to.
  for (int budget = 1; budget <= 40; ++budget) {
    gCampAIInputs.AirPathMax = budget;
    LogCapture log("airtasking");
    TheLogFile.Configure("airtasking notice");
    FlightClass* flight = NewStrikeFlight();
    MissionRequestClass request = StrikeRequest();
    const int built = BuildRoute(flight, &request, airbase_);
    // The sample's strike with the SAM in the way has such a budget; a change of the sample or of
    // the search that loses it fails here rather than passing unseen.
    ASSERT_NE(log.Count("Path search 3 for flt"), 0) << "budget " << budget << ": reached with fewer searches";
    if (log.Count("Failed to find a path for flt") == 0) {
      EXPECT_EQ(built, 1) << "budget " << budget;
      EXPECT_NE(flight->GetFirstUnitWP(), nullptr);
      return;
    }
    EXPECT_EQ(built, 0) << "budget " << budget;
  }
  FAIL() << "no budget reached the target";
}

TEST_F(RouteBuildTest, TheSeededStrikeRouteIsTheKeptOne) {
  PlaceSam();
  FlightClass* flight = NewStrikeFlight();
  MissionRequestClass request = StrikeRequest();
  ASSERT_EQ(BuildRoute(flight, &request, airbase_), 1);
  ASSERT_GT(SetRouteTimes(flight, &request), 0);
  const std::string text = RouteText(*flight);
  const std::string golden = std::string(CALIX_TEST_SOURCE) + "/golden/strike_route.txt";
  const char* rewrite = std::getenv("CALIX_REWRITE_GOLDEN");
  if (rewrite != nullptr && std::string(rewrite) == "1") {
    std::ofstream(golden) << text;
    GTEST_SKIP() << "rewrote " << golden;
  }
  std::ifstream in(golden);
  ASSERT_TRUE(in.good()) << golden << " is missing: run with CALIX_REWRITE_GOLDEN=1 to write it";
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(text, kept.str()) << "the route changed: if on purpose, run with CALIX_REWRITE_GOLDEN=1";
}

}  // namespace

namespace {

// An orbit that finds no heading clear of hostiles in eight turns takes the eighth.
TEST_F(RouteBuildTest, AnOrbitWithNoClearHeadingTakesTheEighthTry) {
  gCampAIInputs.AWACSPatternDistance = 20;
  gCampAIInputs.MinimumAWACSDistance = 500;  // wider than the theater: no heading is clear
  FlightClass* flight = NewStrikeFlight();
  MissionRequestClass request = StrikeRequest();
  request.mission = 26;  // AWACS, a location mission
  request.target = vuNullId;
  request.gridX = 30;
  request.gridY = 62;
  ASSERT_EQ(BuildRoute(flight, &request, airbase_), 1);
  float d = BearingToFrontForTeam(30, 62, 1);
  if (d < 0.0f) d = 0.0f;
  for (int i = 0; i < 7; ++i) d += std::numbers::pi_v<float> / 4.0f;
  const auto x = static_cast<GridIndex>(30 + std::sin(d) * 20);
  const auto y = static_cast<GridIndex>(62 + std::cos(d) * 20);
  const WayPointClass* repeat = nullptr;
  for (const WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
    if ((w->GetWPFlags() & 0x61) == 0x61) repeat = w;
  }
  ASSERT_NE(repeat, nullptr);
  EXPECT_EQ(repeat->GetWPX(), x);
  EXPECT_EQ(repeat->GetWPY(), y);
  EXPECT_EQ(repeat->GetWPStationTime(), 300u * 60000u) << "the mission's loiter time";
  EXPECT_EQ(repeat->GetPrevWP()->GetWPFlags() & 0x21, 0x21u) << "the orbit's start before it, on the target";
}

TEST_F(RouteBuildTest, ASweepFliesThreePointsAroundTheTarget) {
  FlightClass* flight = NewStrikeFlight();
  MissionRequestClass request = StrikeRequest();
  request.mission = 7;  // Sweep
  ASSERT_EQ(BuildRoute(flight, &request, airbase_), 1);
  std::vector<std::pair<GridIndex, GridIndex>> points;
  for (const WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
    if ((w->GetWPFlags() & RouteFlag::target) != 0) points.emplace_back(w->GetWPX(), w->GetWPY());
  }
  ASSERT_EQ(points.size(), 3u);
  for (const auto& [x, y] : points) {
    const int dx = std::abs(x - request.gridX), dy = std::abs(y - request.gridY);
    const bool straight = (dx == 0 || dy == 0) && std::max(dx, dy) == gCampAIInputs.SweepRadius;
    const bool diagonal = dx == dy && dx == static_cast<int>(std::lround(gCampAIInputs.SweepRadius * 0.707));
    EXPECT_TRUE(straight || diagonal) << x << "," << y;
  }
  EXPECT_NE(points[0], points[1]);
  EXPECT_NE(points[1], points[2]);
  EXPECT_NE(points[0], points[2]);
}

TEST_F(RouteBuildTest, ADivertFliesToTheNewTargetNext) {
  FlightClass* flight = NewStrikeFlight();
  MissionRequestClass request = StrikeRequest();
  ASSERT_EQ(BuildRoute(flight, &request, airbase_), 1);
  MissionRequestClass divert = StrikeRequest();
  divert.gridX = 70;
  divert.gridY = 56;
  divert.target = GetObjectiveAt(70, 56)->Id();
  // In the air, at its third waypoint: the new target comes before it.
  WayPointClass* third = flight->GetFirstUnitWP()->GetNextWP()->GetNextWP();
  flight->SetCurrentWaypoint(third);
  BuildDivertRoute(flight, &divert);
  const WayPointClass* added = flight->GetCurrentUnitWP();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetNextWP(), third);
  EXPECT_EQ(added->GetWPX(), 70);
  EXPECT_EQ(added->GetWPY(), 56);
  EXPECT_EQ(added->GetWPFlags(), third->GetWPFlags() | 0x201);
  EXPECT_EQ(added->GetWPAltitude(), 8000) << "the mission's altitude over the target";
  EXPECT_EQ(added->GetWPTargetID(), divert.target);
  EXPECT_GT(added->GetWPArrivalTime(), GetCampaignTime());
  RemoveDivertWaypoints(flight);
  for (const WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
    EXPECT_EQ(w->GetWPFlags() & RouteFlag::divert, 0u);
  }
  // On the ground: after the take-off, a minute from now at the combat speed.
  flight->SetCurrentWaypoint(flight->GetFirstUnitWP());
  BuildDivertRoute(flight, &divert);
  const WayPointClass* next = flight->GetFirstUnitWP()->GetNextWP();
  EXPECT_EQ(next->GetWPX(), 70);
  const float cells = flight->GetFirstUnitWP()->DistanceTo(*next);
  EXPECT_EQ(next->GetWPArrivalTime(),
            GetCampaignTime() + 60000 + static_cast<CampaignTime>(TimeToArrive(cells, static_cast<float>(flight->GetCombatSpeed()))));
}

}  // namespace

namespace {

TEST_F(RouteBuildTest, ARefuellingStopNeedsATankerOnlyWhenShortOfFuel) {
  FlightClass* flight = NewStrikeFlight();
  MissionRequestClass request = StrikeRequest();
  ASSERT_EQ(BuildRoute(flight, &request, airbase_), 1);
  ASSERT_GT(SetRouteTimes(flight, &request), 0);
  EXPECT_EQ(AddTankerWaypoint(flight), 1) << "enough fuel: nothing to plan";
  flight->SetTankerFuelNeeded(3000);
  EXPECT_EQ(AddTankerWaypoint(flight), 0) << "no tanker on station anywhere";
  for (const WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
    EXPECT_NE(w->GetWPAction(), RouteAction::refuel);
  }
}

}  // namespace

namespace {

// The text of the package's flights: each one's mission, aircraft and squadron, then its route.
std::string PackageText(PackageClass& package) {
  std::ostringstream text;
  const MissionRequestClass& request = package.Request();
  text << "# package mission " << static_cast<int>(request.mission) << " at " << request.gridX << "," << request.gridY
       << " tot " << request.timeOnTarget << " flights " << package.GetElementCount() << "\n";
  for (int i = 0; i < package.GetElementCount(); ++i) {
    auto* flight = dynamic_cast<FlightClass*>(package.GetElement(i));
    if (flight == nullptr) continue;
    text << "# flight " << i << " mission " << flight->GetUnitMission() << " aircraft " << flight->CountVehicles()
         << "\n";
    text << RouteBuildTest::RouteText(*flight);
  }
  return text.str();
}

// A strike package on the refinery, the SAM in the way, built by team 1's air tasking manager from
// the seeded campaign: its flights' routes are the kept ones.
TEST_F(RouteBuildTest, TheSeededStrikePackageIsTheKeptOne) {
  PlaceSam();
  AirTaskingManagerClass* manager = GetTeamAirTaskingManager(1);
  ASSERT_NE(manager, nullptr) << "the sample's teams carry their managers";
  BuildTeamAirLists();
  manager->DoCalculations();  // the airbase records and the squadrons' ratings
  MissionRequestClass request = StrikeRequest();
  request.priority = 200;  // the squadron's ratings one planning pass after the save: 26
  LogCapture log("airtasking");
  TheLogFile.Configure("airtasking all");
  ASSERT_EQ(manager->BuildPackageForRequest(request), 3) << log.Text();
  PackageClass* package = nullptr;
  VuListIterator walk(manager->PackageList());
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (auto* p = dynamic_cast<PackageClass*>(entity); p != nullptr) package = p;
  }
  ASSERT_NE(package, nullptr);
  ASSERT_GE(package->GetElementCount(), 1);
  const std::string text = PackageText(*package);
  const std::string golden = std::string(CALIX_TEST_SOURCE) + "/golden/strike_package.txt";
  const char* rewrite = std::getenv("CALIX_REWRITE_GOLDEN");
  if (rewrite != nullptr && std::string(rewrite) == "1") {
    std::ofstream(golden) << text;
    GTEST_SKIP() << "rewrote " << golden;
  }
  std::ifstream in(golden);
  ASSERT_TRUE(in.good()) << golden << " is missing: run with CALIX_REWRITE_GOLDEN=1 to write it";
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(text, kept.str()) << "the package changed: if on purpose, run with CALIX_REWRITE_GOLDEN=1";
}

}  // namespace
