// The front line on small fixtures: which objectives face the enemy, which are captured, the lines
// behind them, the FLOT's points and orientation for straight, diagonal, north-south and
// east-west fronts, and which radars emit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "CampaignWorld.h"
#include "campaign/Campaign.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/entities/CampFilters.h"
#include "campaign/entities/CampOrderedList.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/FrontLine.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/teams/Team.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuHashTable.h"

namespace {

// Lays out small maps of linked test objectives, runs the front rebuild and the emitter update on
// them, and compares the resulting flags, lists and captures with hand-worked values. The fit
// tests pass packed points straight to FitFlot and need no map. The fixture tests place
// objectives, link them across or behind the front, then run RebuildFrontObjectives and, where
// points matter, RebuildFLOT after it. Results come back through globals such as gFlot, FrontList
// and FLOTList, so the fixture sets its tuning values before a test and resets them afterwards.
struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};

// Keeps order and duplicates, since the fit cases depend on both: one passes the same place twice,
// another counts on which hundred points come first.
std::vector<uint32_t> Packed(const std::vector<Point>& points) {
  std::vector<uint32_t> packed;
  for (const Point& p : points) packed.push_back(PackGridXY(static_cast<GridIndex>(p.x), static_cast<GridIndex>(p.y)));
  return packed;
}

TEST(FlotFitTest, TheFrontsRunDecidesHowItsPointsAreSorted) {
  constexpr float kQuarter = std::numbers::pi_v<float> / 4.0f;
  // Marks cases where only the orientation is checked. The real expectations lie between minus a
  // quarter pi and half pi, so 99 cannot be mistaken for one of them.
  constexpr float kAnyAngle = 99.0f;
  const struct {
    const char* what;
    // The sets include degenerate ones. The four corners of a square spread equally in x and y, so
    // no direction wins and the fit must fall back to byX with angle 0, as it does for no point or
    // a single place.
    std::vector<Point> points;
    int orientation;
    // In radians from the x axis: a north-south front gives half pi, and a diagonal falling
    // towards larger x gives a negative angle.
    float angle;
  } cases[] = {
      {"none", {}, FlotOrientation::byX, 0.0f},
      {"one point", {{5, 5}}, FlotOrientation::byX, 0.0f},
      {"one place twice", {{5, 5}, {5, 5}}, FlotOrientation::byX, 0.0f},
      {"east-west", {{2, 12}, {8, 12}, {14, 12}, {20, 12}}, FlotOrientation::byX, 0.0f},
      {"north-south", {{12, 2}, {12, 8}, {12, 14}, {12, 20}}, FlotOrientation::byY, 2.0f * kQuarter},
      {"almost flat", {{2, 12}, {8, 13}, {14, 12}, {20, 13}}, FlotOrientation::byX, kAnyAngle},
      {"almost north-south", {{12, 2}, {13, 8}, {12, 14}, {13, 20}}, FlotOrientation::byY, kAnyAngle},
      {"diagonal", {{2, 2}, {8, 8}, {14, 14}, {20, 20}}, FlotOrientation::byProjection, kQuarter},
      {"other diagonal", {{2, 20}, {8, 14}, {14, 8}, {20, 2}}, FlotOrientation::byProjection, -kQuarter},
      {"no direction", {{0, 0}, {2, 0}, {0, 2}, {2, 2}}, FlotOrientation::byX, 0.0f},
  };
  for (const auto& c : cases) {
    const FlotFit fit = FitFlot(Packed(c.points));
    EXPECT_EQ(fit.orientation, c.orientation) << c.what;
    if (c.angle != kAnyAngle) {
      EXPECT_NEAR(fit.angle, c.angle, 1e-5) << c.what;
    }
    // The tolerance check is skipped for kAnyAngle, so this line is what catches an undefined
    // angle in those cases.
    EXPECT_FALSE(std::isnan(fit.angle)) << c.what;
  }
  const FlotFit diagonal = FitFlot(Packed({{2, 2}, {8, 8}}));
  // At 45 degrees the key of (8, 8) is 8 * 0.7071 + 8 * 0.7071 = 11.31, which the cast cuts to 11.
  EXPECT_EQ(FlotKey(diagonal, 8, 8), static_cast<int32_t>(8 * std::sin(kQuarter) + 8 * std::cos(kQuarter)));
  // Outside byProjection the key is the plain coordinate: (3, 9) gives y = 9 here and x = 3 for
  // byX below.
  EXPECT_EQ(FlotKey(FlotFit{FlotOrientation::byY, 0.0f}, 3, 9), 9);
  EXPECT_EQ(FlotKey(FlotFit{FlotOrientation::byX, 0.0f}, 3, 9), 3);
  // Only the first hundred points count.
  std::vector<Point> many;
  // These hundred points run twice over x = 0 to 49 at y = 12, a perfectly flat front.
  for (int i = 0; i < 100; ++i) many.push_back({i % 50, 12});
  // Fifty more climb from y = 0 to 49 at x = 12. Counting them would tilt the fitted line.
  for (int i = 0; i < 50; ++i) many.push_back({12, i});
  EXPECT_EQ(FitFlot(Packed(many)).orientation, FlotOrientation::byX);
}

// Puts a front on the test world and reads the FLOT back. Its helpers use team 1 for the own side
// and team 2 for the enemy; the tests bring in teams 3 and 4 themselves when they need an ally or
// another hostile owner.
class FrontLineTest : public CampaignWorldTest {
 protected:
  void SetUp() override {
    CampaignWorldTest::SetUp();
    // FLOT points nearer to each other than this merge. The sorting tests keep their points at
    // least 10 cells apart, so none is lost there.
    gFlot.sortDistance = 4.0f;
    // An interval this long keeps front objectives from asking for barcaps in tests that are not
    // about them. The barcap test lowers it again.
    gCampAIInputs.BARCAPRequestInterval = 1 << 30;
  }
  // An objective of team 2 with a neighbour of its own team behind it, which no rule lets go.
  TestCampEntity* Entrenched(int16_t x, int16_t y) {
    TestCampEntity* enemy = Add(kTownObjective, x, y, 2);
    // This neighbour is linked before anything else, so it is the first entry in the enemy's
    // links. A test that cuts links by position relies on that.
    enemy->Link(Add(kTownObjective, static_cast<int16_t>(x + 4), y, 2));
    return enemy;
  }
  void TearDown() override {
    // These globals outlive the fixture, so values set by one test would otherwise carry over into
    // the next.
    gFlot = FlotState{};
    gCampAIInputs = CampAIInputs{};
    CampaignWorldTest::TearDown();
  }
  // Pairs of facing towns, team 1's at a and team 2's at b, linked across.
  void Front(const std::vector<std::pair<Point, Point>>& pairs) {
    // Pairs are not linked to one another, so each town has a single, hostile neighbour and would
    // be open to capture in a campaign. Rebuild therefore runs as a tactical engagement.
    for (const auto& [a, b] : pairs) {
      TestCampEntity* own = Add(kTownObjective, static_cast<int16_t>(a.x), static_cast<int16_t>(a.y), 1);
      TestCampEntity* enemy = Add(kTownObjective, static_cast<int16_t>(b.x), static_cast<int16_t>(b.y), 2);
      own->Link(enemy);
    }
  }
  // Walks the list in its stored order, so comparing the result with a vector checks the sorting
  // as well as the points.
  static std::vector<Point> FlotPoints() {
    std::vector<Point> points;
    for (const CampListNode* node = FLOTList->Head(); node != nullptr; node = node->next) {
      GridIndex x = 0, y = 0;
      UnpackGridXY(CampOrderedList::PointOf(node), &x, &y);
      points.push_back({x, y});
    }
    return points;
  }
  // A tactical engagement: nothing is captured without a unit near.
  static int Rebuild() {
    // The result tells whether anything changed and is no count: eight new front objectives still
    // give 1. The front comes first because the FLOT is drawn from its facing pairs.
    const int changed = RebuildFrontObjectives(GameType::tacticalEngagement);
    RebuildFLOT();
    return changed;
  }
};

TEST_F(FrontLineTest, ANorthSouthFrontSortsItsPointsByY) {
  // Each FLOT point is the middle of a facing pair: (10, 30) and (14, 30) give (12, 30). The pairs
  // are listed out of order so that sorting has work to do.
  Front({{{10, 30}, {14, 30}}, {{10, 10}, {14, 10}}, {{10, 40}, {14, 40}}, {{10, 20}, {14, 20}}});
  EXPECT_EQ(Rebuild(), 1);
  EXPECT_EQ(FrontList->Count(), 8);
  EXPECT_EQ(gFlot.orientation, FlotOrientation::byY);
  EXPECT_EQ(FlotPoints(), (std::vector<Point>{{12, 10}, {12, 20}, {12, 30}, {12, 40}}));
}

TEST_F(FrontLineTest, AnEastWestFrontSortsItsPointsByX) {
  Front({{{30, 10}, {30, 14}}, {{50, 10}, {50, 14}}, {{10, 10}, {10, 14}}, {{20, 10}, {20, 14}}});
  Rebuild();
  EXPECT_EQ(gFlot.orientation, FlotOrientation::byX);
  EXPECT_EQ(FlotPoints(), (std::vector<Point>{{10, 12}, {20, 12}, {30, 12}, {50, 12}}));
}

TEST_F(FrontLineTest, ADiagonalFrontSortsItsPointsAlongItself) {
  // The middles are (30, 30), (10, 10), (40, 40) and (20, 20), all on the line x = y.
  Front({{{32, 28}, {28, 32}}, {{12, 8}, {8, 12}}, {{42, 38}, {38, 42}}, {{22, 18}, {18, 22}}});
  Rebuild();
  EXPECT_EQ(gFlot.orientation, FlotOrientation::byProjection);
  EXPECT_NEAR(gFlot.angle, std::numbers::pi_v<float> / 4.0f, 1e-5);
  EXPECT_EQ(FlotPoints(), (std::vector<Point>{{10, 10}, {20, 20}, {30, 30}, {40, 40}}));
  std::vector<int32_t> keys;
  for (const CampListNode* node = FLOTList->Head(); node != nullptr; node = node->next) keys.push_back(node->key);
  // Projected at 45 degrees the points give 14, 28, 42 and 56, so the stored keys must rise along
  // the front.
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(FrontLineTest, PointsCloserThanTheSortDistanceMergeAndOnePairSortsByX) {
  // The middles are (12, 10) and (12, 12), 2 cells apart and below the sort distance of 4. The
  // first stays where it is; the two are not averaged to (12, 11).
  Front({{{10, 10}, {14, 10}}, {{10, 12}, {14, 12}}});
  Rebuild();
  EXPECT_EQ(FlotPoints(), (std::vector<Point>{{12, 10}})) << "the second point lies 2 cells from the first";
  EXPECT_EQ(gFlot.orientation, FlotOrientation::byX);
  // The point is (12, 10), so a key of 12 can only come from x.
  EXPECT_EQ(FLOTList->Head()->key, 12) << "keyed by x";
  // Now 2 cells exceed the distance and both points stay. The front itself has not changed, so
  // RebuildFLOT alone is enough and starts its list afresh.
  gFlot.sortDistance = 1.0f;
  RebuildFLOT();
  EXPECT_EQ(FlotPoints().size(), 2u);
}

TEST_F(FrontLineTest, ObjectivesOfOneTeamMakeNoFront) {
  TestCampEntity* a = Add(kTownObjective, 10, 10, 1);
  TestCampEntity* b = Add(kTownObjective, 14, 10, 3);  // an ally
  a->Link(b);
  // A link between allies puts neither objective on the front, so nothing changes, and an empty
  // FLOT falls back to byX.
  EXPECT_EQ(Rebuild(), 0);
  EXPECT_TRUE(FrontList->IsEmpty());
  EXPECT_TRUE(FLOTList->IsEmpty());
  EXPECT_EQ(gFlot.orientation, FlotOrientation::byX);
}

TEST_F(FrontLineTest, ALoneObjectiveFallsToItsLastHostileNeighbourOnlyInACampaign) {
  TeamInfo[1]->StoreRelation(4, Relation::war);  // country 4 has no team object of its own
  const int gameTypes[] = {GameType::campaign, GameType::tacticalEngagement};
  for (const int gameType : gameTypes) {
    TestCampEntity* lone = Add(kTownObjective, 20, 20, 1);
    // Both neighbours are hostile and link order decides. Team 2 is linked first and country 4
    // last, so country 4 gets the objective.
    lone->Link(Entrenched(24, 20));
    lone->Link(Add(kTownObjective, 20, 24, 4));
    EXPECT_EQ(RebuildFrontObjectives(gameType), 1);
    EXPECT_NE(lone->GetObjectiveFlags() & ObjectiveLine::front, 0u);
    if (gameType == GameType::campaign) {
      // An assertion rather than an expectation, because the lines below index the first capture.
      // The null unit shows that the objective fell without troops nearby.
      ASSERT_EQ(lone->captures.size(), 1u);
      EXPECT_EQ(lone->captures[0].country, 4);
      EXPECT_EQ(lone->captures[0].unit, nullptr);
    } else {
      EXPECT_TRUE(lone->captures.empty()) << "not in a tactical engagement";
    }
    // Clears the map between rounds, so the second game type does not meet the first round's
    // objectives on the same cells.
    for (CampBaseClass* objective : Members(AllObjList)) vuDatabase->Remove(objective);
  }
}

TEST_F(FrontLineTest, AFriendlyNeighbourOrAFriendlyUnitKeepsAnObjective) {
  TestCampEntity* held = Add(kTownObjective, 20, 20, 1);
  held->Link(Entrenched(24, 20));
  held->Link(Add(kTownObjective, 16, 20, 1));  // its own team: no rule of engagement lets it go
  TestCampEntity* guarded = Add(kTownObjective, 40, 40, 1);
  guarded->Link(Entrenched(44, 40));
  // One cell away diagonally from the guarded objective. This unit is what holds it, since its
  // only linked neighbour is hostile.
  Add(kArmorBattalion, 39, 41, 1);
  TestCampEntity* secondary = Add(kTownObjective, 40, 10, 1);
  // This one has neither a friendly neighbour nor a unit nearby; being a secondary objective is
  // what keeps it.
  secondary->secondary = true;
  secondary->Link(Entrenched(44, 10));
  EXPECT_EQ(RebuildFrontObjectives(GameType::campaign), 1);
  for (TestCampEntity* objective : {held, guarded, secondary}) {
    EXPECT_NE(objective->GetObjectiveFlags() & ObjectiveLine::front, 0u);
    EXPECT_TRUE(objective->captures.empty());
  }
}

TEST_F(FrontLineTest, AnEnemyUnitNearACutOffObjectiveTakesIt) {
  TestCampEntity* lone = Add(kTownObjective, 20, 20, 1);
  lone->Link(Entrenched(24, 20));
  // Stands about 3.6 cells from the objective. The only linked enemy is team 2, so a capture by
  // team 3 must come from this unit.
  TestCampEntity* tanks = Add(kArmorBattalion, 18, 23, 3);
  // Team 3 starts as an ally of team 1. Without this its tanks would count as friendly and protect
  // the objective.
  TeamInfo[3]->StoreRelation(1, Relation::war);
  EXPECT_EQ(RebuildFrontObjectives(GameType::campaign), 1);
  ASSERT_EQ(lone->captures.size(), 1u);
  EXPECT_EQ(lone->captures[0].country, 3) << "the unit's owner may take it";
  EXPECT_EQ(lone->captures[0].unit, tanks);
}

TEST_F(FrontLineTest, TheLinesBehindTheFrontAndWhatLeavesIt) {
  TestCampEntity* front = Add(kTownObjective, 20, 20, 1);
  TestCampEntity* enemy = Entrenched(24, 20);
  TestCampEntity* second = Add(kTownObjective, 16, 20, 1);
  TestCampEntity* third = Add(kTownObjective, 12, 20, 3);  // behind the second line: any team
  TestCampEntity* fourth = Add(kTownObjective, 8, 20, 1);
  front->Link(enemy);
  front->Link(second);
  second->Link(third);
  third->Link(fourth);
  // The lines reach three deep. Going west from the front at x = 20, the objective at 16 is
  // second, 12 is third and 8 gets no flag. The wrong bit set here must be replaced, not joined by
  // the right one.
  third->objectiveFlags = ObjectiveLine::second;  // stale bits go
  EXPECT_EQ(RebuildFrontObjectives(GameType::campaign), 1);
  EXPECT_EQ(front->objectiveFlags, ObjectiveLine::front);
  EXPECT_EQ(enemy->objectiveFlags, ObjectiveLine::front);
  EXPECT_EQ(second->objectiveFlags, ObjectiveLine::second);
  EXPECT_EQ(third->objectiveFlags, ObjectiveLine::third);
  EXPECT_EQ(fourth->objectiveFlags, 0u);
  EXPECT_GT(front->parentSearches, 0) << "a change looks for parents again";
  EXPECT_EQ(RebuildFrontObjectives(GameType::campaign), 0) << "nothing changed";

  front->links.erase(front->links.begin());
  // A link is stored on both sides, so both ends are cut. The enemy's entry 0 is its own rear
  // neighbour, which makes the front objective entry 1.
  enemy->links.erase(enemy->links.begin() + 1);
  front->arrival = true;
  EXPECT_EQ(RebuildFrontObjectives(GameType::campaign), 1);
  EXPECT_EQ(front->objectiveFlags & ObjectiveLine::all, 0u);
  EXPECT_EQ(enemy->objectiveFlags & ObjectiveLine::all, 0u);
  EXPECT_FALSE(front->arrival) << "off the front its arrival flag is cleared";
  EXPECT_TRUE(FrontList->IsEmpty());
  EXPECT_EQ(RebuildFrontObjectives(GameType::dogfight), 0);
}

TEST_F(FrontLineTest, AFrontObjectiveAsksForABarcapOncePerInterval) {
  Front({{{20, 20}, {24, 20}}});
  gCampAIInputs.BARCAPRequestInterval = 1000;
  // Moves the clock 5000 past its present value, beyond the interval of 1000, so that the first
  // request is due.
  TheCampaign.SetCurrentTime(GetCampaignTime() + 5000);
  RebuildFrontObjectives(GameType::tacticalEngagement);
  const std::vector<std::string> calls = Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "MissionRequestClass::RequestMission"), 2) << "both sides ask";
  RebuildFrontObjectives(GameType::tacticalEngagement);
  // Reading the calls also empties the record, so the two requests counted above no longer show
  // here.
  EXPECT_TRUE(Calls().empty()) << "not again within the interval";

  const CampBaseClass* own = Members(FrontList).front();
  const MissionRequestClass request = BarcapRequest(own, 125, 1000000);
  EXPECT_EQ(request.requester, own->Id());
  // The time on target lies 65 minutes after the time passed in.
  EXPECT_EQ(request.timeOnTarget, 1000000u + 5 * kCampaignMinute + 60 * kCampaignMinute);
  EXPECT_EQ(request.mission, MissionType::barcap2);
  EXPECT_EQ(request.context, 3);
  EXPECT_EQ(request.contextCode, 22);
  EXPECT_EQ(request.roeRole, 4);
  EXPECT_EQ(request.team, own->GetTeam());
  int16_t x = 0, y = 0;
  own->GetLocation(&x, &y);
  EXPECT_EQ(request.gridX, x);
  EXPECT_EQ(request.gridY, y);
}

TEST_F(FrontLineTest, PrimaryAndSecondaryObjectivesAreListed) {
  TestCampEntity* primary = Add(kTownObjective, 10, 10, 1);
  primary->primary = true;
  TestCampEntity* secondary = Add(kTownObjective, 12, 10, 1);
  secondary->secondary = true;
  TestCampEntity* both = Add(kTownObjective, 14, 10, 1);
  both->primary = both->secondary = true;
  Add(kTownObjective, 16, 10, 1);
  RebuildObjectiveLists();
  // An objective that is both primary and secondary appears in both lists, and a plain one in
  // neither, so four objectives give two entries in each.
  EXPECT_EQ(POList->Count(), 2);
  EXPECT_NE(POList->Find(primary->Id()), nullptr);
  EXPECT_NE(POList->Find(both->Id()), nullptr);
  EXPECT_EQ(SOList->Count(), 2);
  EXPECT_NE(SOList->Find(secondary->Id()), nullptr);
  EXPECT_EQ(Calls(), std::vector<std::string>{"RebuildPrimaryObjectiveData"});
  FindAllParents();
  // Exactly one search also shows that rebuilding the lists above does not look for parents by
  // itself.
  EXPECT_EQ(primary->parentSearches, 1);
}

class EmittersTest : public FrontLineTest {
 protected:
  TestCampEntity* Radar(uint16_t type, int16_t x, int16_t y, uint8_t owner, int range) {
    TestCampEntity* entity = Add(type, x, y, owner);
    // Only the range against air targets is set; a range of 0 makes a radar that cannot emit.
    entity->radarRange[MoveAir] = range;
    return entity;
  }
};

TEST_F(EmittersTest, RadarsWithARangeEmitAndAirDefencesAreListed) {
  TestCampEntity* sam = Radar(kAirDefenseBattalion, 10, 10, 2, 12);
  TestCampEntity* site = Radar(kTownObjective, 30, 30, 2, 20);
  TestCampEntity* blind = Radar(kAirDefenseBattalion, 50, 50, 2, 0);
  TestCampEntity* reserve = Radar(kAirDefenseBattalion, 40, 10, 2, 12);
  reserve->unitFlags = UnitFlag::inactive;
  TestCampEntity* flight = Radar(kFlightUnit, 20, 50, 2, 30);  // not a land unit
  // Again a changed flag and no count: two radars start emitting and the result is 1.
  EXPECT_EQ(UpdateEmitters(), 1);
  EXPECT_TRUE(sam->IsEmitting());
  EXPECT_TRUE(site->IsEmitting());
  EXPECT_FALSE(blind->IsEmitting());
  EXPECT_FALSE(reserve->IsEmitting());
  EXPECT_FALSE(flight->IsEmitting());
  EXPECT_EQ(EmitterList->Count(), 2);
  // The emitting town counts as an emitter but not as an air defence. The battalion without range
  // and the inactive one are missing from both lists.
  EXPECT_EQ(AirDefenseList->Count(), 1);
  EXPECT_NE(AirDefenseList->Find(sam->Id()), nullptr);
  EXPECT_EQ(sam->radarAlert, 2);
  EXPECT_EQ(UpdateEmitters(), 0) << "nothing changed";
}

TEST_F(EmittersTest, AWeakRadarInsideAStrongFriendlyOneStaysSilent) {
  TestCampEntity* strong = Radar(kAirDefenseBattalion, 20, 20, 2, 20);
  // It sits 2 cells from the strong radar and reaches 5, so its cover ends at 7 cells, well inside
  // the strong one's 20. The enemy radar below lies just as deep inside, yet must emit.
  TestCampEntity* weak = Radar(kAirDefenseBattalion, 22, 20, 2, 5);
  weak->holdsRadarMode = true;  // not yet tracking, whichever the walk meets first
  TestCampEntity* enemy = Radar(kAirDefenseBattalion, 23, 20, 1, 5);
  UpdateEmitters();
  EXPECT_TRUE(strong->IsEmitting());
  EXPECT_FALSE(weak->IsEmitting());
  EXPECT_TRUE(enemy->IsEmitting()) << "another team's radar does not count";
}

TEST_F(FrontLineTest, TheStandardRebuildRunsEachStepAndMakesTheMissingMaps) {
  Front({{{20, 20}, {24, 20}}});
  StandardRebuild();
  // None of the maps existed: the ownership and both threat maps are made.
  EXPECT_EQ(TheCampaign.OwnershipGrid.size(), 50u);
  EXPECT_EQ(TheCampaign.ThreatGrid2.size(), 100u);
  EXPECT_EQ(TheCampaign.ThreatGrid3.size(), 100u);
  // One facing pair gives two front objectives and a single FLOT point between them.
  EXPECT_EQ(FrontList->Count(), 2);
  EXPECT_EQ(FLOTList->Count(), 1);
}

}  // namespace
