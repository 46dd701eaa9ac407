// Divisions rebuilt from the brigades: one per team and number with its brigades' average cell
// and most common subtype, none for number 0, lookups by unit and country, and an element whose
// brigade is gone dropped from the walk.
#include "campaign/units/base/Division.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UnitWorld.h"
#include "campaign/units/ground/Brigade.h"
#include "vu/core/VuDatabase.h"

namespace {

// Builds a small world of brigades, has the divisions rebuilt from them and checks the grouping,
// the lookups and the walk. The fixture puts a real brigade builder in place for each test and
// keeps the earlier one to put back. A test first inserts its brigades into the database, then
// calls RebuildDivisions, and only then asks for divisions. The divisions are shared by the whole
// program, not held by the fixture, so teardown frees them.
class DivisionTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    brigades_ = SetUnitBuilder(UnitKind::brigade, BrigadeBuilder());
  }
  void TearDown() override {
    // Freed before the base fixture takes its world down, so that no division outlives the
    // brigades it was built from.
    FreeAllDivisions();
    SetUnitBuilder(UnitKind::brigade, brigades_);
    UnitWorldTest::TearDown();
  }
  BrigadeClass* Brigade(int16_t x, int16_t y, uint8_t owner, int division) {
    auto* brigade = new BrigadeClass(kBrigade);
    brigade->SetOwner(owner);
    brigade->SetGridLocation(x, y);
    brigade->SetDivisionValue(division);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(vuDatabase->SilentInsert(brigade), 1);
    return brigade;
  }

 private:
  UnitBuilder brigades_;
};

TEST_F(DivisionTest, BrigadesOfOneTeamAndNumberFormOneDivisionAroundTheirAverageCell) {
  BrigadeClass* a = Brigade(10, 10, 1, 3);
  BrigadeClass* b = Brigade(20, 14, 1, 3);
  BrigadeClass* none = Brigade(30, 30, 1, 0);
  BrigadeClass* enemy = Brigade(40, 40, 2, 3);
  RebuildDivisions();
  DivisionClass* division = GetTeamDivisions(1);
  ASSERT_NE(division, nullptr);
  EXPECT_EQ(GetNextDivision(division), nullptr) << "number 0 belongs to no division";
  EXPECT_EQ(division->unitCount, 2);
  // The average over a and b alone: x is (10 + 20) / 2 = 15 and y is (10 + 14) / 2 = 12.
  EXPECT_EQ(division->centreX, 15);
  EXPECT_EQ(division->centreY, 12);
  EXPECT_EQ(division->Number(), 3);
  EXPECT_EQ(division->divisionOwner, 1);
  EXPECT_EQ(division->dominantType, a->ClassByte(VU_STYPE));
  EXPECT_EQ(GetDivisionOfUnit(a), division);
  EXPECT_EQ(GetDivisionOfUnit(b), division);
  EXPECT_EQ(GetDivisionOfUnit(none), nullptr);
  ASSERT_NE(GetDivisionOfUnit(enemy), nullptr);
  EXPECT_NE(GetDivisionOfUnit(enemy), division) << "the other team has its own division 3";
  EXPECT_EQ(FindCountryDivision(1), division);
  EXPECT_EQ(FindNextCountryDivision(division, 1), nullptr);
  char name[80] = {};
  EXPECT_EQ(std::string(division->GetName(name, sizeof name, 0)).find("3"), 0u) << name;

  a->SetGridLocation(12, 10);
  RebuildDivisions();
  // With a moved to x 12 the average is (12 + 20) / 2 = 16.
  EXPECT_EQ(GetTeamDivisions(1)->centreX, 16) << "rebuilt from where the brigades stand now";
  FreeAllDivisions();
  EXPECT_EQ(GetTeamDivisions(1), nullptr);
  EXPECT_EQ(GetDivisionOfUnit(a), nullptr);
}

TEST_F(DivisionTest, AnElementWhoseBrigadeIsGoneLeavesTheDivisionDuringTheWalk) {
  BrigadeClass* a = Brigade(10, 10, 1, 5);
  BrigadeClass* b = Brigade(12, 10, 1, 5);
  BrigadeClass* c = Brigade(14, 10, 1, 5);
  RebuildDivisions();
  DivisionClass* division = GetTeamDivisions(1);
  ASSERT_NE(division, nullptr);
  // The id is copied while b is still in the database, since the pointer must not be relied on
  // after the removal.
  const VU_ID gone = b->Id();
  vuDatabase->Remove(b);
  std::vector<UnitClass*> walked;
  for (UnitClass* e = division->GetFirstElement(); e != nullptr; e = division->GetNextElement()) walked.push_back(e);
  std::vector<UnitClass*> want{a, c};
  std::sort(walked.begin(), walked.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(walked, want) << "in the parent list's order, without the one gone";
  EXPECT_EQ(division->unitCount, 2);
  division->RemoveElement(a->Id());
  // The walk has already dropped this id, so removing it again changes nothing: only the removal
  // of a lowers the count, from 2 to 1.
  division->RemoveElement(gone);
  EXPECT_EQ(division->GetFirstElement(), c);
  EXPECT_EQ(division->unitCount, 1);
}

}  // namespace
