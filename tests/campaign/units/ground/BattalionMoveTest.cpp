// Battalions on the move and deaggregated: the per-cycle move (held units, the heading at the
// destination, a retreat facing back, supply worn by moving), the site points an artillery
// battalion's pieces stand on (the list again 50 ft east), two deaggregations at once keeping
// their own searches, the positions kept at reaggregation, and the position between two cells.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UnitWorld.h"
#include "campaign/Campaign.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/PathSearch.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/units/ground/Battalion.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"

namespace {

// ArtilleryClass writes this into the tank vehicle's Flags2, so the vehicles of both filled slots
// count as artillery pieces.
constexpr uint8_t kArtilleryMark = 0x02;

// A battalion whose look around lets every step through, whose tactic stays as the test sets it,
// and that falls back on the objective the test names.
class MovingBattalion : public BattalionClass {
 public:
  using BattalionClass::BattalionClass;
  int DetectOnMove() override { return 0; }
  int ChooseTactic() override { return GetTactic(); }
  CampBaseClass* FindFriendlyObjective(int, int) override { return refuge; }
  // Stays null until a test sets it. The retreat test is the one that does, so the other units
  // here have nowhere to fall back to.
  CampBaseClass* refuge = nullptr;
};

// Adds a builder, a path search and a uniform cell grid to the base world. They are set up after
// the base and taken down before it, because the units in that world rely on them.
class BattalionMoveTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    // SetUnitBuilder hands back the builder it replaces. It is kept so that TearDown can put it
    // back for whatever runs next.
    saved_ = SetUnitBuilder(UnitKind::battalion, BattalionBuilder());
    CreatePathSearch();
    // Every cell comes from the same MakeCell call, so the ground favours no route and the
    // expected paths are straight lines.
    SetTheaterCells(TheaterCellFile{kTheaterSize, kTheaterSize,
                                    std::vector<uint8_t>(kTheaterSize * kTheaterSize, MakeCell(3, 0, false, false))});
    gCampAIInputs.GroundPathMax = 2000;
    // Times are in milliseconds, so this is nearly 28 hours. A unit whose last move is set to 1
    // therefore has ample time for several cells in one call.
    TheCampaign.SetCurrentTime(100000000);
  }
  void TearDown() override {
    FreePathSearch();
    FreeCellGrid();
    TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = kTheaterSize;
    // These tables are global and outlive the test. Points left by ArtillerySite would otherwise
    // still be there for a later one.
    gClassTables.pointHeaders.clear();
    gClassTables.points.clear();
    SetUnitBuilder(UnitKind::battalion, saved_);
    UnitWorldTest::TearDown();
  }
  // Changes to the class data, such as ArtilleryClass, must come before this call, because
  // InitRoster fills the roster from them.
  MovingBattalion* Battalion(int16_t x, int16_t y, uint16_t type = kArmorBattalion) {
    auto* unit = new MovingBattalion(type, nullptr);
    unit->SetOwner(1);
    unit->SetGridLocation(x, y);
    unit->InitRoster();
    // An EXPECT and not an ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns one.
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    return unit;
  }
  // An objective at the cell whose class offers an artillery list of n points, each 100 ft
  // further north than the last.
  TestCampEntity* ArtillerySite(int16_t x, int16_t y, int n) {
    TestCampEntity* site = Add(kTownObjective, x, y, 1);
    // Class tables are indexed by entity type less 100. The list belongs to the class, so every
    // other town added by a test offers the same points.
    gClassTables.objectives[kTownObjective - 100].FirstPointHeader = 1;
    gClassTables.pointHeaders.assign(2, PointHeader{});
    gClassTables.pointHeaders[1].type = 5;
    gClassTables.pointHeaders[1].first = 1;
    // The offset is inclusive and counts from first: with n = 3 it is 2, which covers points 1 to
    // 3. Entry 0 of the points stays blank, hence the n + 1 entries below.
    gClassTables.pointHeaders[1].lastOffset = static_cast<uint8_t>(n - 1);
    gClassTables.points.assign(static_cast<size_t>(n + 1), PointData{});
    for (int i = 1; i <= n; ++i) {
      gClassTables.points[static_cast<size_t>(i)].type = 5;
      gClassTables.points[static_cast<size_t>(i)].offsetNorth = 100.0f * static_cast<float>(i);
      gClassTables.points[static_cast<size_t>(i)].offsetEast = 10.0f;
    }
    return site;
  }
  // Six artillery pieces (two slots of three).
  void ArtilleryClass() {
    // This changes the shared class entry, so each battalion of the default type built afterwards
    // is artillery.
    UnitClassData& data = UnitData(kArmorBattalion);
    data.Role = 6;
    data.NumElements[0] = 3;
    data.NumElements[1] = 3;
    Vehicle(kTankVehicle).Flags2 = kArtilleryMark;
  }
  // Each vehicle's record as deaggregation fills it, in roster order.
  struct Placement {
    BattalionClass* unit;
    // Kept from one call to the next, so whatever a call leaves in it is there for the next
    // vehicle. Two Placements thus carry two separate searches.
    CampaignVehicleRecord record;
    int slot = 0, index = 0;
    // The next vehicle; false when the roster is done.
    bool Next(CampaignVehicleRecord* out) {
      while (slot < UnitClass::kSlots && index >= unit->GetNumVehicles(slot)) ++slot, index = 0;
      if (slot >= UnitClass::kSlots) return false;
      // With two slots of three the calls give 0/0, 0/1, 0/2, 1/0, 1/1, 1/2 and then false. Empty
      // slots are skipped by the loop above.
      record.slot = slot;
      record.indexInSlot = index++;
      // The previous call overwrote the position with a vehicle's place, so each call starts again
      // from the unit's own position.
      record.x = static_cast<float>(unit->XPos());
      record.y = static_cast<float>(unit->YPos());
      EXPECT_EQ(unit->GetDeaggregationData(&record, false), 0x40000);
      *out = record;
      return true;
    }
  };

 private:
  UnitBuilder saved_;
};

TEST_F(BattalionMoveTest, TheMoveKeepsHeldUnitsTurnsAtTheDestinationAndWearsSupply) {
  const struct {
    const char* name;
    uint32_t flags;
    int tactic, heading, finalHeading, supply, moved;
    int16_t destX, destY;
    int wantHeading, wantSupply;
    int16_t wantX;
  } cases[] = {
      {"held in place", UnitFlag::onSitePoints, 0, 3, 5, 50, 0, 14, 12, 3, 50, 10},
      {"at the destination, no final heading", 0, 0, 3, BattalionClass::kNoHeading, 50, 0, 10, 12, 3, 50, 10},
      {"at the destination, a final heading", 0, 0, 3, 5, 50, 0, 10, 12, 5, 50, 10},
      {"moving east", 0, 0, 0, BattalionClass::kNoHeading, 50, 0, 14, 12, 2, 50, 14},
      {"twenty-one moves cost supply", 0, 0, 0, BattalionClass::kNoHeading, 50, 20, 14, 12, 2, 49, 14},
      {"no supply to lose", 0, 0, 0, BattalionClass::kNoHeading, 0, 20, 14, 12, 2, 0, 14},
  };
  // The units need an objective: without one MoveUnit only puts off the next check, as
  // AnUnassignedBattalionWaitsAMinute shows.
  TestCampEntity* objective = Add(kTownObjective, 30, 30, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new battalion for each row, so no moved count, path or flag carries over from the row
    // before.
    MovingBattalion* unit = Battalion(10, 12);
    unit->SetUnitObjective(objective->Id());
    unit->SetUnitFlags(c.flags);
    unit->SetTactic(static_cast<uint8_t>(c.tactic));
    unit->SetHeading(c.heading);
    unit->SetFinalHeading(c.finalHeading);
    unit->SetSupply(c.supply);
    unit->SetMoved(static_cast<uint8_t>(c.moved));
    unit->SetUnitDestination(c.destX, c.destY);
    unit->SetLastMove(1);
    EXPECT_EQ(unit->MoveUnit(TheCampaign.CurrentTime.load()), 0);
    GridIndex x = 0, y = 0;
    unit->GetLocation(&x, &y);
    EXPECT_EQ(x, c.wantX);
    EXPECT_EQ(y, 12);
    EXPECT_EQ(unit->GetHeading(), c.wantHeading);
    // Starting from a count of 20, the whole four-cell move costs one point, 50 to 49. A supply of
    // 0 stays at 0.
    EXPECT_EQ(unit->GetSupply(), c.wantSupply);
    // Only the held row has flags. Its last move keeps the 1 set above, which shows that MoveUnit
    // left before touching the time.
    if (c.flags != 0) {
      EXPECT_EQ(unit->GetLastMove(), 1) << "nothing at all happens";
    }
  }
}

TEST_F(BattalionMoveTest, ARetreatingBattalionHeadsForItsRefugeFacingBack) {
  TestCampEntity* objective = Add(kTownObjective, 30, 30, 1);
  // Due east on the same row, so the first step can only be judged as heading 2.
  TestCampEntity* refuge = Add(kTownObjective, 20, 12, 1);
  MovingBattalion* unit = Battalion(10, 12);
  unit->refuge = refuge;
  unit->SetUnitObjective(objective->Id());
  unit->SetTactic(15);
  unit->SetLastMove(1);
  unit->MoveUnit(TheCampaign.CurrentTime.load());
  GridIndex x = 0, y = 0;
  unit->GetLocation(&x, &y);
  EXPECT_EQ(x, 11) << "one cell toward the refuge";
  // Headings count eighths of a turn clockwise from north. East is 2, and the opposite is 2 + 4 =
  // 6.
  EXPECT_EQ(unit->GetHeading(), 6) << "moving east, facing west";
  EXPECT_NE(unit->GetUnitFlags() & UnitFlag::positionWanted, 0u);

}

TEST_F(BattalionMoveTest, AnUnassignedBattalionWaitsAMinute) {
  MovingBattalion* unit = Battalion(10, 12);
  unit->SetLastCheck(5000);
  unit->SetUnitDestination(14, 12);
  unit->MoveUnit(TheCampaign.CurrentTime.load());
  // The minute is added to the last check, 5000 + 60000, and not to the campaign clock of
  // 100000000.
  EXPECT_EQ(unit->GetLastCheck(), 65000);
  GridIndex x = 0, y = 0;
  unit->GetLocation(&x, &y);
  EXPECT_EQ(x, 10);
}

TEST_F(BattalionMoveTest, ArtilleryPiecesTakeTheSitePointsAndStartAgainFiftyFeetEast) {
  ArtilleryClass();
  TestCampEntity* site = ArtillerySite(10, 12, 3);
  MovingBattalion* unit = Battalion(10, 12);
  Placement placement{unit, {}};
  CampaignVehicleRecord record;
  std::vector<CampaignVehicleRecord> placed;
  while (placement.Next(&record)) placed.push_back(record);
  ASSERT_EQ(placed.size(), 6u);
  // World x runs north and world y runs east, while grid x runs east. Mixing the two up would swap
  // the offsets checked below.
  const auto north = static_cast<float>(site->XPos()), east = static_cast<float>(site->YPos());
  for (size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(i);
    const float pass = i < 3 ? 0.0f : 50.0f;
    // Piece 4, for example, is on the second pass: 4 % 3 + 1 = 2 puts it 200 ft north, and 10 + 50
    // puts it 60 ft east.
    EXPECT_FLOAT_EQ(placed[i].x, north + 100.0f * static_cast<float>(i % 3 + 1));
    EXPECT_FLOAT_EQ(placed[i].y, east + 10.0f + pass);
    EXPECT_FLOAT_EQ(placed[i].z, 0.0f);
    EXPECT_NE(placed[i].pointIndex, 0);
    EXPECT_GE(placed[i].skill, 0);
    EXPECT_LE(placed[i].skill, 4);
  }
  EXPECT_FLOAT_EQ(placed[0].heading, std::atan2(100.0f, 10.0f)) << "facing away from the unit's centre";
  EXPECT_NE(unit->GetUnitFlags() & UnitFlag::onSitePoints, 0u) << "standing on site points";
}

TEST_F(BattalionMoveTest, TwoDeaggregationsAtOnceKeepTheirOwnPointSearches) {
  ArtilleryClass();
  ArtillerySite(10, 12, 3);
  // Needs no list of its own, since ArtillerySite attached one to the town class.
  TestCampEntity* other = Add(kTownObjective, 20, 12, 1);
  MovingBattalion* a = Battalion(10, 12);
  MovingBattalion* b = Battalion(20, 12);
  Placement first{a, {}}, second{b, {}};
  CampaignVehicleRecord ra, rb;
  // The calls alternate between the two units. With a shared search, b's first piece would land on
  // the second point, 200 ft north instead of 100.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(first.Next(&ra));
    ASSERT_TRUE(second.Next(&rb));
    EXPECT_FLOAT_EQ(ra.x, static_cast<float>(a->XPos()) + 100.0f * static_cast<float>(i + 1));
    EXPECT_FLOAT_EQ(rb.x, static_cast<float>(other->XPos()) + 100.0f * static_cast<float>(i + 1));
  }
}

TEST_F(BattalionMoveTest, AReaggregatedBattalionPutsEachVehicleBackOnItsOwnCell) {
  MovingBattalion* unit = Battalion(10, 12);
  unit->SetHeading(2);
  auto set = std::make_unique<FormationPointSet>();
  for (int j = 0; j < 3; ++j) {
    // Each vehicle takes three floats: x, y and heading. Vehicle 2 has entries 6 to 8, which hold
    // 1002, 2002 and 1.0.
    set->points[j * 3] = 1000.0f + static_cast<float>(j);
    set->points[j * 3 + 1] = 2000.0f + static_cast<float>(j);
    set->points[j * 3 + 2] = 0.5f * static_cast<float>(j);
  }
  // The set remembers the cell it was taken in. It matches the unit's cell here, and that match is
  // what lets the points be used.
  set->x = 10;
  set->y = 12;
  unit->KeepFormationPoints(std::move(set));
  Placement placement{unit, {}};
  CampaignVehicleRecord record;
  for (int j = 0; j < 3; ++j) {
    ASSERT_TRUE(placement.Next(&record));
    EXPECT_FLOAT_EQ(record.x, 1000.0f + static_cast<float>(j));
    EXPECT_FLOAT_EQ(record.y, 2000.0f + static_cast<float>(j));
    EXPECT_FLOAT_EQ(record.heading, 0.5f * static_cast<float>(j));
  }

  // One cell further east the set no longer matches, although the unit still owns it.
  unit->SetGridLocation(11, 12);
  Placement moved{unit, {}};
  ASSERT_TRUE(moved.Next(&record));
  EXPECT_FLOAT_EQ(record.x, static_cast<float>(unit->XPos())) << "elsewhere: the formation, not the old places";
  EXPECT_FLOAT_EQ(record.heading, 2 * 0.78539807f);
  unit->FreeFormationPoints();
  EXPECT_EQ(unit->GetFormationPoints(), nullptr);
}

TEST_F(BattalionMoveTest, BetweenTwoCellsTheBattalionStandsWhereItsSpeedHasTakenIt) {
  MovingBattalion* unit = Battalion(10, 12);
  float x = 0, y = 0, z = 0;
  unit->GetUnitPosition3D(&x, &y, &z);
  EXPECT_FLOAT_EQ(x, static_cast<float>(unit->XPos())) << "no path: its own position";
  EXPECT_FLOAT_EQ(y, static_cast<float>(unit->YPos()));
  // One step of heading 2, so the unit is under way to the cell east of it.
  unit->Path().AddStep(2, 1.0f);
  // The game clock is global, so its value is saved here and stored back at the end.
  const VU_TIME clock = vuxGameTime.load();
  vuxGameTime.store(50000);
  unit->SetLastMove(40000);
  unit->GetUnitPosition3D(&x, &y, &z);
  // The last factor is the time under way in seconds: 50000 - 40000 milliseconds.
  const float moved = static_cast<float>(unit->GetUnitSpeed()) * 0.9111053f * 10.0f;
  EXPECT_NEAR(x, static_cast<float>(unit->XPos()), 0.01f);
  EXPECT_NEAR(y, static_cast<float>(unit->YPos()) + moved, 0.01f) << "east, ten seconds";
  // The elapsed time would now be minus ten seconds. The unit must stand on its own position, not
  // be carried backward or far ahead.
  unit->SetLastMove(60000);
  unit->GetUnitPosition3D(&x, &y, &z);
  EXPECT_FLOAT_EQ(y, static_cast<float>(unit->YPos())) << "a last move after the clock";
  vuxGameTime.store(clock);
}

}  // namespace
