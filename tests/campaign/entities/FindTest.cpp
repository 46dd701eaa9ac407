// The finders against a brute-force scan of random positions, and the look-ups of teams,
// relations, class data, the front line, threats and engineers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "CampaignWorld.h"
#include "GameLayerFixture.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampFilters.h"
#include "campaign/entities/CampOrderedList.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FrontLine.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/teams/Team.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanLists.h"

namespace {

// Checks the campaign's spatial and relational look-ups against answers worked out independently.
// The nearest-entity finders are compared with a linear scan over the same random entities; the
// rest use small hand-placed maps whose distances can be worked out on paper. Tests place entities
// through the fixture's Add, set the fields a finder reads, then query. Several also change the
// global campaign inputs, mainly the ground search distance, and must restore the defaults before
// they end. Tests about the front must link objectives and rebuild the front before they ask about
// it.
constexpr float kPi = std::numbers::pi_v<float>;

// Squares stay whole numbers, so results can be compared exactly. For cells from 0 to 32767 the
// largest value is 2 x 32767 x 32767 = 2147352578, which still fits an int.
int SquaredTo(const CampBaseClass* entity, GridIndex x, GridIndex y) {
  GridIndex ex = 0, ey = 0;
  entity->GetLocation(&ex, &ey);
  return GridDistanceSquared(x, y, ex, ey);
}

class FindTest : public CampaignWorldTest {
 protected:
  // The nearest of the candidates that the test accepts, by brute force; INT_MAX when none.
  template <class Accept>
  static int BruteNearest(const std::vector<TestCampEntity*>& candidates, GridIndex x, GridIndex y, Accept accept) {
    // With no accepted candidate this stays at INT_MAX, which is beyond any squared radius used
    // here, so Agrees takes its second branch and rejects whatever the finder returned.
    int best = INT_MAX;
    for (const TestCampEntity* c : candidates) {
      if (accept(c)) best = std::min(best, SquaredTo(c, x, y));
    }
    return best;
  }
  // A finder's answer agrees with the brute-force nearest: the same distance when that lies within
  // the radius (the grid returns all of those); otherwise nothing, or something no nearer.
  static void Agrees(const CampBaseClass* found, int brute, int radius, GridIndex x, GridIndex y, int query) {
    if (brute <= radius * radius) {
      // A fatal assertion in a helper leaves only the helper: it guards the dereference on the
      // next line, while the caller's loop goes on to the next query.
      ASSERT_NE(found, nullptr) << "query " << query;
      // Distances are compared and not pointers, because two entities equally far away are both
      // right answers.
      EXPECT_EQ(SquaredTo(found, x, y), brute) << "query " << query;
    } else if (found != nullptr) {
      EXPECT_GE(SquaredTo(found, x, y), brute) << "query " << query;
    }
  }
};

TEST_F(FindTest, TheNearestFindersAgreeWithABruteForceScan) {
  // The fixed seed repeats the same draws on each run, so a failing query number can be run again.
  // Adding or moving a draw changes everything after it.
  std::mt19937 random(23);
  // Entities get cells 1 to kTheaterSize - 2, off the outermost row and column, while the query
  // points below may lie on the edge.
  const auto cell = [&] { return static_cast<int16_t>(1 + random() % (kTheaterSize - 2)); };
  std::vector<TestCampEntity*> units, objectives;
  for (int i = 0; i < 80; ++i) units.push_back(Add(kArmorBattalion, cell(), cell(), static_cast<uint8_t>(1 + random() % 2)));
  for (int i = 0; i < 50; ++i) objectives.push_back(Add(kTownObjective, cell(), cell(), 1));
  // These ten are the only objectives with radar arcs, so the radar finder has to pass over many
  // nearer ones that have none.
  for (int i = 0; i < 10; ++i) {
    objectives.push_back(Add(kTownObjective, cell(), cell(), 2));
    objectives.back()->radarArcs = true;
  }
  for (int query = 0; query < 300; ++query) {
    const auto x = static_cast<GridIndex>(random() % kTheaterSize);
    const auto y = static_cast<GridIndex>(random() % kTheaterSize);
    const int radius = 1 + static_cast<int>(random() % 20);
    const float minimum = static_cast<float>(static_cast<int>(random() % 7) - 1);  // -1 (none) to 5
    // Squared distances are whole numbers, so adding 0.1 makes the test strictly farther despite
    // rounding: for a minimum of 2 the limit is 4.1, which drops 4 and takes 5. A minimum of 0
    // still drops an entity in the query's own cell.
    const float limit = minimum * minimum + 0.1f;
    const auto beyond = [&](const CampBaseClass* c) { return minimum < 0.0f || SquaredTo(c, x, y) > limit; };

    float distance = minimum;
    const CampBaseClass* unit = FindNearestUnit(x, y, &distance, radius);
    const int bruteUnit = BruteNearest(units, x, y, beyond);
    Agrees(unit, bruteUnit, radius, x, y, query);
    if (unit != nullptr) {
      EXPECT_FLOAT_EQ(distance, std::sqrt(static_cast<float>(SquaredTo(unit, x, y))));
    }

    // Each finder overwrites the distance with its result, so the minimum has to be put back
    // before every call.
    distance = minimum;
    Agrees(FindNearestObjective(x, y, &distance, radius), BruteNearest(objectives, x, y, beyond), radius, x, y, query);
    distance = minimum;
    Agrees(FindNearestRadarObjective(x, y, &distance, radius),
           BruteNearest(objectives, x, y, [&](const TestCampEntity* c) { return beyond(c) && c->radarArcs; }), radius, x,
           y, query);

    const int team = 1 + static_cast<int>(random() % 2);
    const auto enemy = [&](const TestCampEntity* c) {
      // The enemy finder works in whole rounded cells, from 1 to twice the radius less 1. For a
      // radius of 5 that is 1 to 9, so a unit in the query's own cell does not count.
      const int d = static_cast<int>(std::lround(std::sqrt(static_cast<float>(SquaredTo(c, x, y)))));
      return GetRelations(c->GetTeam(), team) >= Relation::hostile && d >= 1 && d <= 2 * radius - 1;
    };
    Agrees(FindNearestEnemyUnit(x, y, radius, team), BruteNearest(units, x, y, enemy), radius, x, y, query);
    // This finder takes no radius, so the agreement check gets one larger than any distance on the
    // map and demands the exact nearest every time.
    Agrees(FindNearestObjectiveInList(AllObjList, x, y, nullptr), BruteNearest(objectives, x, y, [](auto*) { return true; }),
           kTheaterSize * 2, x, y, query);
  }
}

TEST_F(FindTest, AMinimumDistanceSkipsWhatLiesExactlyAtIt) {
  TestCampEntity* two = Add(kArmorBattalion, 12, 10, 1);
  TestCampEntity* more = Add(kArmorBattalion, 8, 11, 1);  // sqrt 5, about 2.24
  float distance = 2.0f;
  EXPECT_EQ(FindNearestUnit(10, 10, &distance, 5), more);
  EXPECT_FLOAT_EQ(distance, std::sqrt(5.0f));
  distance = -1.0f;
  EXPECT_EQ(FindNearestUnit(10, 10, &distance, 5), two);
  EXPECT_FLOAT_EQ(distance, 2.0f);
  // A minimum of 3 shuts out both units, at 2 and about 2.24. A miss still writes the distance:
  // the square root of the largest float, about 1.8e19, and not the 3 passed in.
  distance = 3.0f;
  EXPECT_EQ(FindNearestUnit(10, 10, &distance, 3), nullptr);
  EXPECT_FLOAT_EQ(distance, std::sqrt(3.4028235e38f));
  gCampAIInputs.GroundSearchDistance = 4;
  EXPECT_EQ(FindObjectiveNear(10, 10, nullptr), nullptr);
  // The town is 3 cells away, inside the search distance of 4 set above.
  TestCampEntity* town = Add(kTownObjective, 13, 10, 1);
  EXPECT_EQ(FindObjectiveNear(10, 10, nullptr), town) << "the ground search distance is the radius";
  gCampAIInputs = CampAIInputs{};
}

TEST_F(FindTest, EnemiesAreFoundOutsideTheirOwnCellAndWithinTwiceTheRadius) {
  Add(kArmorBattalion, 10, 10, 2);  // in the cell itself
  TestCampEntity* far = Add(kArmorBattalion, 15, 10, 2);
  Add(kArmorBattalion, 11, 11, 1);  // a friend
  // The unit in the query's own cell is nearest but at distance 0, and the friend is nearer than
  // the target too; the answer is the enemy 5 cells off, within the reach of 2 x 5 - 1 = 9.
  EXPECT_EQ(FindNearestEnemyUnit(10, 10, 5, 1), far);
  EXPECT_EQ(FindNearestSpottedEnemyUnit(10, 10, 5, 1), nullptr);
  far->SetSpotted(1, GetCampaignTime(), false);
  EXPECT_EQ(FindNearestSpottedEnemyUnit(10, 10, 5, 1), far);
  EXPECT_EQ(FindNearestEnemyUnit(10, 10, 2, 1), nullptr) << "5 cells is beyond 2 x 2 - 1";
}

TEST_F(FindTest, AirbasesSupplyPointsAndEntitiesAtACell) {
  TestCampEntity* strip = Add(kAirstripObjective, 20, 23, 2);
  TestCampEntity* base = Add(kAirbaseObjective, 20, 30, 1);
  TestCampEntity* depot = Add(kDepotObjective, 40, 40, 1);
  TestCampEntity* enemyBase = Add(kAirbaseObjective, 45, 40, 2);
  Add(kTownObjective, 20, 20, 1);
  // The plain finder asks neither for an owner nor for a runway: the strip belongs to team 2, has
  // no runways yet, and wins at 3 cells.
  EXPECT_EQ(FindNearestAirbase(20, 20), strip);
  EXPECT_EQ(FindNearestAirbase(50, 10), nullptr) << "beyond 5 cells";
  // From here the distances are about 30.4 to the enemy base, 32.7 to the strip and 36.1 to team
  // 1's base.
  EXPECT_EQ(FindNearestAirbaseWide(50, 10), enemyBase);
  EXPECT_EQ(FindNearestFriendlyAirbase(1, 20, 20), nullptr) << "no usable runway";
  base->runways = 1;
  enemyBase->runways = 2;
  strip->runways = 1;
  EXPECT_EQ(FindNearestFriendlyAirbase(1, 44, 40), base) << "the enemy's base is nearer but hostile";
  EXPECT_EQ(FindNearestFriendlyAirbase(3, 20, 20), base) << "an ally's";
  EXPECT_EQ(FindFriendlyAirbaseWide(2, 20, 20), strip);
  // Team 1's airbase is nearer, 10 cells against about 14, but does not count as a supply point;
  // nor do team 2's two airfields in the next check.
  EXPECT_EQ(FindNearestSupplyPoint(AllObjList, 1, 30, 30), depot);
  EXPECT_EQ(FindNearestSupplyPoint(AllObjList, 2, 30, 30), nullptr);
  EXPECT_EQ(GetObjectiveAt(20, 30), base);
  EXPECT_EQ(GetObjectiveAt(21, 30), nullptr);

  gCampAIInputs.GroundSearchDistance = 30;
  // The coordinates go in as the search centre and come out as the cell of the objective found, so
  // they are set again before the second search.
  GridIndex x = 21, y = 21;
  EXPECT_NE(FindNearestFriendlyObjective(1, &x, &y, 0), nullptr);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 20);
  // Every objective is marked as front line and then the base alone is cleared, which leaves it
  // the only one that flag 1 lets through.
  for (CampBaseClass* objective : Members(AllObjList)) objective->SetObjectiveFlags(ObjectiveLine::front);
  base->objectiveFlags = 0;
  x = y = 21;
  EXPECT_EQ(FindNearestFriendlyObjective(1, &x, &y, 1), base) << "flag 1 skips the front line";
  EXPECT_EQ(y, 30);
  gCampAIInputs = CampAIInputs{};

  TestCampEntity* ships = Add(kTaskForce, 33, 33, 1);
  TestCampEntity* flight = Add(kFlightUnit, 33, 33, 1);
  // Ships and aircraft share one cell, so only the domain argument can tell them apart; GetUnitAt
  // has no such argument and may return either.
  EXPECT_EQ(FindUnitAtLocation(AllUnitList, 33, 33, CampDomainUnitFilter::kSea), ships);
  EXPECT_EQ(FindUnitAtLocation(AllUnitList, 33, 33, CampDomainUnitFilter::kAir), flight);
  EXPECT_NE(GetUnitAt(33, 33), nullptr);
  EXPECT_EQ(GetUnitAt(33, 34), nullptr);
}

TEST_F(FindTest, CountriesTeamsAndRelations) {
  EXPECT_EQ(GetCountryTeam(9), 9);
  EXPECT_EQ(GetCountryTeam(5), 5) << "no team object";
  EXPECT_EQ(GetCountryTeam(2), 2);
  EXPECT_EQ(GetRelations(1, 2), Relation::war);
  EXPECT_EQ(GetRelations(1, 1), Relation::allied);
  EXPECT_EQ(GetRelations(0, 0), Relation::none) << "a new team 0 starts with none to itself";
  EXPECT_EQ(GetRelations(1, 8), 0);
  EXPECT_EQ(GetRelations(6, 1), 0);
  EXPECT_EQ(GetRoE(1, 2, 3), 1);
  EXPECT_EQ(GetRoE(1, 3, 3), 0);
  // The default differs from that of relations: without a team object the relation reads 0, yet
  // engagement is allowed.
  EXPECT_EQ(GetRoE(6, 1, 3), 1) << "without a team object everything is allowed";
  EXPECT_EQ(GetRoE(1, 2, 13), 0);

  // Clears the marks left by the setup, so that the dirty bits seen next can only come from
  // SetRelations. Writing the value already held must set none.
  TeamInfo[2]->ForgetDirty();
  SetRelations(2, 1, Relation::war);
  EXPECT_EQ(TeamInfo[2]->DirtyBits(), 0u) << "unchanged";
  SetRelations(2, 1, Relation::hostile);
  EXPECT_EQ(GetRelations(2, 1), Relation::hostile);
  EXPECT_EQ(TeamInfo[2]->DirtyBits(), DirtyPart::team);

  // Country 3 joins team 1: the team's relations now speak for it.
  TransferCountryToTeam(3, 1);
  EXPECT_EQ(GetCountryTeam(3), 1);
  EXPECT_TRUE(TeamInfo[1]->IsMember(3));
  EXPECT_FALSE(TeamInfo[3]->IsMember(3));
  EXPECT_EQ(GetCountryRelations(3, 2), Relation::war);
  EXPECT_EQ(Calls(), std::vector<std::string>{"OpenCampaignScreen map refresh"}) << "the ownership map was rebuilt";
  EXPECT_EQ(TheCampaign.OwnershipGrid.size(), 50u);
  // Repeating the transfer must do nothing. The earlier read of Calls also emptied the record, so
  // a second rebuild would show up here.
  TransferCountryToTeam(3, 1);
  EXPECT_TRUE(Calls().empty()) << "nothing changed";
}

TEST_F(FindTest, ClassDataLookUps) {
  // Entity types run 100 above the class table's indexes, so each table access and look-up by
  // class takes the type less 100.
  gClassTables.objectives[kTownObjective - 100].SetName("Town");
  gClassTables.units[kArmorBattalion - 100].VehicleType[0] = 0x1234;
  EXPECT_EQ(GetClassDataIfTyped(kTownObjective - 100), &gClassTables.objectives[kTownObjective - 100]);
  EXPECT_EQ(GetClassDataIfTyped(kNoDataObjective - 100), nullptr);
  EXPECT_EQ(GetClassDataIfTyped(500), nullptr);
  EXPECT_STREQ(GetClassDataName(kTownObjective - 100), "Town");
  EXPECT_STREQ(GetClassDataName(kTeamEntity - 100), "None");
  EXPECT_EQ(GetClassRepairTime(kArmorBattalion - 100), 0x1234);
  EXPECT_EQ(GetClassRepairTime(kNoDataObjective - 100), 0);
  // Starts at a value that is not the answer, so the -1 proves the function writes the slot even
  // when it finds no weapon.
  int slot = 7;
  EXPECT_EQ(GetBestVehicleWeapon(kAircraftVehicle - 100, nullptr, MoveAir, 3, &slot), 0);
  EXPECT_EQ(slot, -1);
  TestCampEntity* parent = Add(kTownObjective, 10, 10, 1);
  TestCampEntity* child = Add(kTownObjective, 12, 10, 1);
  child->parent = parent->Id();
  EXPECT_EQ(GetParentObjective(child), parent);
  EXPECT_EQ(GetParentObjective(parent), nullptr);
  EXPECT_EQ(GetEntityClass(child), CampBaseClass::kObjectiveClass);
  EXPECT_EQ(GetEntityClass(nullptr), 0);
}

TEST_F(FindTest, DistancesAndBearingsToTheFront) {
  EXPECT_FLOAT_EQ(NearestObjectiveDistance(10, 10), std::hypot(64.0f, 64.0f)) << "no front";
  EXPECT_FLOAT_EQ(BearingToFront(10, 10), -1.0f);
  TestCampEntity* own = Add(kTownObjective, 20, 20, 1);
  TestCampEntity* enemy = Add(kTownObjective, 20, 24, 2);
  // The link between objectives of opposing teams is what makes a front; the rebuild must come
  // after it, since the checks above show that without a front the answers are fallbacks.
  own->Link(enemy);
  RebuildFrontObjectives(3);
  EXPECT_FLOAT_EQ(NearestObjectiveDistance(20, 10), 10.0f);
  EXPECT_FLOAT_EQ(BearingToFront(20, 10), 0.0f) << "due north";
  EXPECT_FLOAT_EQ(BearingToFront(10, 20), kPi / 2.0f) << "due east";
  // The bearing to a front objective of the asking team's own side is turned by half a circle, so
  // it points away from it; for team 2 the same objective is hostile and the bearing stays as it
  // is.
  EXPECT_FLOAT_EQ(BearingToFrontForTeam(10, 20, 1), kPi / 2.0f + kPi) << "a friend's front objective: turned";
  EXPECT_FLOAT_EQ(BearingToFrontForTeam(10, 20, 2), kPi / 2.0f);
  // Near its own front objective a point looks at the enemy across the front; seen by a team
  // whose relation to that enemy is above friendly, the bearing turns.
  gCampAIInputs.GroundSearchDistance = 10;
  // The own objective is only 1 cell away, so the bearing goes to the enemy at (20, 24): x differs
  // by -1 and y by 4. The result is about -0.245, so bearings here are not wrapped into 0 to 2 pi.
  EXPECT_FLOAT_EQ(BearingToFront(21, 20), std::atan2(-1.0f, 4.0f));
  EXPECT_FLOAT_EQ(BearingToFrontForTeam(21, 20, 2), std::atan2(-1.0f, 4.0f));
  EXPECT_FLOAT_EQ(BearingToFrontForTeam(21, 20, 1), std::atan2(-1.0f, 4.0f) + kPi);
  gCampAIInputs = CampAIInputs{};
  float distance = 0.0f, bearing = 0.0f;
  DistanceAndBearingToFront(20, 10, &distance, &bearing);
  EXPECT_FLOAT_EQ(distance, 10.0f);
  EXPECT_FLOAT_EQ(bearing, 0.0f);
  EXPECT_FLOAT_EQ(DistanceToNearestHostile(20, 30, 1, Relation::hostile, 10), 6.0f);
  // No hostile lies within 5 cells, and the answer is the root of 50, about 7.07, so a miss reads
  // as farther than the distance asked for.
  EXPECT_FLOAT_EQ(DistanceToNearestHostile(50, 50, 1, Relation::hostile, 5), std::sqrt(50.0f));
}

TEST_F(FindTest, PatrolPointsLieBetweenTheDistancesAndKeepTheirSpacing) {
  TestCampEntity* own = Add(kTownObjective, 20, 20, 1);
  own->Link(Add(kTownObjective, 24, 20, 2));
  RebuildFrontObjectives(3);
  Add(kTownObjective, 21, 31, 1);   // too close to the next one, which the walk meets first
  Add(kTownObjective, 20, 30, 1);   // 10 from the front
  Add(kTownObjective, 20, 45, 3);   // an ally's, 25 from the front
  Add(kTownObjective, 20, 60, 1);   // too far
  Add(kTownObjective, 40, 20, 2);   // the enemy's
  CampOrderedList points(CampOrderedList::kSorted);
  // This leftover point must be gone from the result: collecting empties the list before filling
  // it.
  points.AddPoint(0, 0);
  CollectPatrolPoints(&points, 1, 5, 30);
  std::vector<std::pair<int32_t, uint32_t>> found;
  for (const CampListNode* node = points.Head(); node != nullptr; node = node->next) {
    found.emplace_back(node->key, CampOrderedList::PointOf(node));
  }
  // The key is the whole distance to the front, so the sorted list runs outward from it. The point
  // 40 cells away exceeds the limit of 30, and the front objective itself lies under the minimum
  // of 5.
  EXPECT_EQ(found, (std::vector<std::pair<int32_t, uint32_t>>{{10, PackGridXY(20, 30)}, {25, PackGridXY(20, 45)}}));
}

TEST_F(FindTest, ThreatsAreTheEnemyRadarsThatReachOrSeeThePoint) {
  TestCampEntity* sam = Add(kAirDefenseBattalion, 20, 20, 2);
  sam->hitChance[MoveAir] = 40;
  TestCampEntity* radar = Add(kAirDefenseBattalion, 30, 20, 2);
  radar->detectionRange[MoveLowAir] = 15;
  TestCampEntity* friendly = Add(kAirDefenseBattalion, 22, 20, 1);
  friendly->hitChance[MoveAir] = 90;
  AirDefenseList->LooseInsert(sam);
  AirDefenseList->LooseInsert(friendly);
  EmitterList->LooseInsert(radar);
  // The SAM stands in both lists, yet the first query below counts it once, so a unit reached
  // through either list is added a single time.
  EmitterList->LooseInsert(sam);
  CombatantFilter any;
  VortanPrivateList threats("threats", &any);
  EXPECT_EQ(CollectThreats(25, 20, 3, 1, 0, &threats), 1) << "high: the SAM can hit, the radar sees only low";
  EXPECT_EQ(threats.Count(), 1);
  threats.Purge();
  EXPECT_EQ(CollectThreats(25, 20, 1, 1, 0, &threats), 2);
  EXPECT_NE(threats.Find(radar->Id()), nullptr);
  threats.Purge();
  // The SAM's hit chance was set for MoveAir only, so in band 1 it cannot hit, and the flag drops
  // everything that merely sees the point.
  EXPECT_EQ(CollectThreats(25, 20, 1, 1, 8, &threats), 0) << "flag 8: air defences that can hit only";
  EXPECT_EQ(CollectThreats(25, 20, 1, 1, 0, nullptr), 0);
  EXPECT_EQ(CollectThreats(25, 20, 3, 2, 0, &threats), 1) << "team 2 fears team 1's";
  EXPECT_NE(threats.Find(friendly->Id()), nullptr);
  threats.Purge();
}

TEST_F(FindTest, RepairNeedsAndEngineerCapacity) {
  const struct {
    uint16_t type;
    int factor;
    float work;
  } needs[] = {{kAirbaseObjective, 48, 0.25f}, {kAirstripObjective, 24, 0.5f}, {kBridgeObjective, 12, 1.0f},
               {kTownObjective, 12, 0.8f}};
  for (const auto& n : needs) {
    float work = 0.0f;
    EXPECT_EQ(GetRepairNeed(Add(n.type, 10, 10, 1), &work), n.factor);
    EXPECT_FLOAT_EQ(work, n.work);
  }
  float work = 0.0f;
  EXPECT_EQ(GetRepairNeed(nullptr, &work), 12);
  EXPECT_FLOAT_EQ(work, 1.0f);
  TestCampEntity* engineers = Add(kArmorBattalion, 12, 12, 1);
  const struct {
    int vehicles;
    // This bit halves the capacity, but one vehicle still counts as one: 6 gives 3 and 1 gives 1,
    // while no vehicles give 0 either way.
    uint32_t flags;
    int capacity;
  } capacities[] = {{0, 0, 0}, {6, 0, 6}, {6, 0x40000000, 3}, {1, 0x40000000, 1}};
  for (const auto& c : capacities) {
    engineers->vehicles = c.vehicles;
    engineers->unitFlags = c.flags;
    EXPECT_EQ(GetEngineerCapacity(engineers), c.capacity);
  }
}

// Adds a damaged bridge at (30, 30) and a ground search distance of 10 to each test. The base
// setup must run first because the bridge is placed in the world it makes, and the teardown resets
// the global inputs before the world goes.
class EngineerTest : public FindTest {
 protected:
  void SetUp() override {
    FindTest::SetUp();
    gCampAIInputs.GroundSearchDistance = 10;
    bridge_ = Add(kBridgeObjective, 30, 30, 1);
    bridge_->status = 20;
    bridge_->featureValue = 60;
  }
  void TearDown() override {
    gCampAIInputs = CampAIInputs{};
    FindTest::TearDown();
  }
  TestCampEntity* Engineers(int16_t x, int16_t y, int vehicles, uint8_t owner = 1) {
    TestCampEntity* unit = Add(kArmorBattalion, x, y, owner);
    // The type is what sets engineers apart from the armour battalions they are built from; tanks
    // added without it are passed over even when nearer and larger.
    unit->unitType = kEngineerType;
    unit->vehicles = vehicles;
    return unit;
  }
  TestCampEntity* bridge_ = nullptr;
};

TEST_F(EngineerTest, TheNearestIdleEngineersGoUnlessABiggerUnitIsNotMuchFarther) {
  TestCampEntity* near = Engineers(32, 30, 2);
  Engineers(30, 60, 4);  // 30 cells away, within four search distances
  Engineers(33, 30, 9, 2);  // the enemy's
  TestCampEntity* tanks = Add(kArmorBattalion, 31, 30, 1);
  tanks->vehicles = 30;  // not engineers
  EXPECT_EQ(FindEngineer(30, 30, bridge_, false), near);
  TestCampEntity* big = Engineers(33, 31, 5);
  // The 5 vehicles beat twice the nearer unit's 2, and a distance of about 3.16 is under twice its
  // 2 cells. The unit of 4 at 30 cells fails both tests.
  EXPECT_EQ(FindEngineer(30, 30, bridge_, true), big) << "more than twice the vehicles, less than twice as far";
  // The last argument of FindEngineer asks for assignment and sets this bit on the unit chosen;
  // the earlier call without it only looked.
  EXPECT_NE(big->unitFlags & 0x4000000, 0u) << "assigned";
  big->unitFlags |= 0x10;  // busy otherwise
  EXPECT_EQ(FindEngineer(30, 30, bridge_, false), near);
  EXPECT_EQ(FindEngineer(30, 30, nullptr, false), nullptr);
}

TEST_F(EngineerTest, EnoughAtWorkOrAlreadyOnTheWayMeansNoneMore) {
  TestCampEntity* working = Engineers(31, 30, 1);
  working->orders = RepairOrder::repair;
  working->ordersTarget = bridge_->Id();
  Engineers(32, 30, 4);
  EXPECT_EQ(FindEngineer(30, 30, bridge_, true), nullptr) << "one vehicle does a bridge's work";
  // With the orders cleared but the target kept, the unit counts as on its way. The call then
  // returns null, sets the assigned bit on that unit and puts off the bridge's next request.
  working->orders = 0;  // still heading there, not yet assigned
  EXPECT_EQ(FindEngineer(30, 30, bridge_, true), nullptr);
  EXPECT_NE(working->unitFlags & 0x4000000, 0u);
  EXPECT_EQ(bridge_->nextRepairRequest, GetCampaignTime() + 600000);
}

TEST_F(EngineerTest, EngineersAtWorkOnAMoreValuableObjectiveAreTakenAway) {
  TestCampEntity* depot = Add(kDepotObjective, 40, 30, 1);
  depot->featureValue = 20;
  depot->status = 80;
  TestCampEntity* busy = Engineers(35, 30, 3);
  busy->orders = RepairOrder::repair;
  busy->ordersTarget = depot->Id();
  EXPECT_EQ(FindEngineer(30, 30, bridge_, false), busy) << "its objective is repaired enough";
  // Now the depot is in worse repair than the bridge, 10 against 20, and worth more, 90 against
  // 60, so its engineers stay unless the call asks for assignment.
  depot->status = 10;
  depot->featureValue = 90;
  EXPECT_EQ(FindEngineer(30, 30, bridge_, false), nullptr);
  EXPECT_EQ(FindEngineer(30, 30, bridge_, true), busy) << "with assignment anyone will do";
}

TEST_F(EngineerTest, TheRepairRateGrowsWithTheEngineersAtWork) {
  // Both outputs start at the opposite of what is expected, so the checks prove they are written
  // even when nobody is at work.
  int count = -1;
  bool shortOfCapacity = false;
  EXPECT_FLOAT_EQ(GetRepairRate(30, 30, 8, &count, &shortOfCapacity, bridge_), 0.0f);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(shortOfCapacity);
  TestCampEntity* a = Engineers(31, 30, 2);
  a->orders = RepairOrder::repair;
  a->ordersTarget = bridge_->Id();
  a->skills[0] = 50;
  a->skills[1] = 60;
  a->skills[2] = 80;
  TestCampEntity* b = Engineers(36, 30, 3);
  // Different orders do not shut the unit out: it targets the bridge and stands 6 cells away,
  // inside the radius of 8, so its skill counts.
  b->orders = RepairOrder::other;
  b->ordersTarget = bridge_->Id();
  b->skills[0] = 100;
  b->skills[1] = 60;  // whichever fills the work first adds its craft: the same either way
  b->skills[2] = 80;
  const float rate = GetRepairRate(30, 30, 8, &count, &shortOfCapacity, bridge_);
  // A fills the bridge's one unit of work; B adds skill but no capacity.
  EXPECT_FLOAT_EQ(rate, (100 - 20) / 100.0f * 1.0f * (0.5f + 1.0f) * 0.7f * 12.0f);
  // A quarter of 8 is 2 cells; A is 1 away and B is 6.
  EXPECT_EQ(count, 1) << "only A is within a quarter of the radius";
  EXPECT_FALSE(shortOfCapacity);
}

TEST_F(FindTest, ThePlayersOfAFlightAreTheGamesSessionsInItsSlots) {
  TestCampEntity* flight = Add(kFlightUnit, 10, 10, 1);
  EXPECT_EQ(FindPlayerSession(flight, 0), nullptr) << "no game";
  auto* game = new VortanGameEntity(7, "Dawn");
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  auto* local = new gamelayer::RemoteSession(kLocalAddress);
  ASSERT_EQ(vuDatabase->SilentInsert(local), 1);
  local->EnterGameQuietly(game->Id());
  // The finders take no game as an argument, so the local session, already entered in this one,
  // has to be in place before they are called.
  vuLocalSessionEntity = local;
  std::vector<gamelayer::RemoteSession*> pilots;
  for (const uint8_t pilotSlot : {0, 1}) {
    auto* pilot = new gamelayer::RemoteSession(0x0A000005u + pilotSlot);
    ASSERT_EQ(vuDatabase->SilentInsert(pilot), 1);
    // Both sides of the tie are set by hand: the session names its game here, and the game lists
    // the session below.
    pilot->EnterGameQuietly(game->Id());
    pilot->SetPlayerFlightId(flight->Id());
    // Both pilots share aircraft slot 2 and differ only in pilot slot, so a search by aircraft
    // alone may return either, while one by both slots must pick exactly one.
    pilot->SetAircraftSlot(2);
    pilot->SetPilotSlot(pilotSlot);
    game->AddSession(pilot);
    pilots.push_back(pilot);
  }
  // The local session joins too but was given no flight, so it must not be taken for a player of
  // this one.
  game->AddSession(local);
  EXPECT_NE(FindPlayerSession(flight, 2), nullptr);
  EXPECT_EQ(FindPlayerSession(flight, 1), nullptr);
  EXPECT_EQ(FindPlayerSessionBySlots(flight, 2, 1), pilots[1]);
  EXPECT_EQ(FindPlayerSessionById(flight->Id(), 2, 0), pilots[0]);
  EXPECT_EQ(FindPlayerSessionById(VU_ID{9, 9}, 2, 0), nullptr);
  EXPECT_EQ(FindPlayerSession(nullptr, 2), nullptr);
}

}  // namespace
