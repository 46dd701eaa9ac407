// The entity kind tables: which icon group, order-of-battle category and objective group each
// class of the test world's class table falls in, the ground unit types' filter rows and the
// integer table look-up.
#include <gtest/gtest.h>

#include "CampaignWorld.h"
#include "ui/screens/map/EntityKindTables.h"

namespace {

class EntityKindTables : public CampaignWorldTest {};

TEST_F(EntityKindTables, EachClassFindsItsRows) {
  struct Case {
    uint16_t type;
    int objectiveIndex;
    uint32_t objectiveCategory, groupFlag, iconGroup, unitCategory;
  } const cases[] = {
      {kAirbaseObjective, 2, 0x10000, 2, 0, 0},
      {kTownObjective, 4, 0x20000, 4, 0, 0},
      {kBridgeObjective, 9, 0x80000, 16, 0, 0},
      {kDepotObjective, 28, 0x80000, 512, 0, 0},
      {kJunctionObjective, 14, 0x40000, 32, 0, 0},
      {kPortObjective, 15, 0x80000, 64, 0, 0},
      {kSquadronUnit, 30, 0, 2048, 0, 0x10000},   // the air row ends the icon look-ups
      {kPackageUnit, 31, 0, 4096, 0, 0},
      {kArmorBattalion, -1, 0, 0, 0x1000002, 0x20000},
      {kAirDefenseBattalion, -1, 0, 0, 0x1000001, 0x20000},
      {kBrigade, 31, 0, 0, 0x2000001, 0x20000},  // class and type alone: the package row
      {kTaskForce, -1, 0, 0, 0x8000002, 0x40000},
      {kFlightUnit, -1, 0, 0, 0, 0},
      {kOddUnit, 30, 0, 0, 0, 0},  // class 6 type 3 of another domain: the squadron row by class and type only
  };
  for (const Case& c : cases) {
    TestCampEntity* entity = Add(c.type, 5, 5, 1);
    EXPECT_EQ(GetObjectiveKindIndex(entity), c.objectiveIndex) << c.type;
    EXPECT_EQ(GetObjectiveCategory(entity), c.objectiveCategory) << c.type;
    EXPECT_EQ(GetEntityGroupFlag(entity), c.groupFlag) << c.type;
    EXPECT_EQ(GetUnitIconGroup(entity), c.iconGroup) << c.type;
    EXPECT_EQ(GetUnitCategory(entity), c.unitCategory) << c.type;
  }
  EXPECT_EQ(GetObjectiveKindIndex(nullptr), -1);
  EXPECT_EQ(GetUnitCategory(nullptr), 0u);
}

TEST_F(EntityKindTables, IconGroupsBySubTypeAndGroundTypes) {
  EXPECT_EQ(GetIconGroupBySubType(1), 0x4000001u);
  EXPECT_EQ(GetIconGroupBySubType(2), 0x4000002u);
  EXPECT_EQ(GetIconGroupBySubType(5), 0x4000004u);
  EXPECT_EQ(GetIconGroupBySubType(14), 0x4000004u);
  EXPECT_EQ(GetIconGroupBySubType(15), 0u);
  EXPECT_EQ(GetIconGroupBySubType(255), 0u) << "the air row's any-sub-type never matches";

  const uint32_t filters[14] = {4, 4, 16, 32, 4, 64, 4, 128, 128, 4, 4, 32, 4, 32};
  for (int type = 1; type <= 14; ++type) {
    const int row = GetGroundUnitTypeIndex(type);
    EXPECT_EQ(row, type - 1);
    EXPECT_EQ(GroundUnitTypeTable()[static_cast<size_t>(row)].filter, filters[type - 1]) << type;
  }
  EXPECT_EQ(GetGroundUnitTypeIndex(15), 0);
  EXPECT_EQ(GetGroundUnitTypeIndex(0), 0);

  const int32_t table[] = {7, 3, 9, 3};
  EXPECT_EQ(IndexOf(3, table, 4), 1);
  EXPECT_EQ(IndexOf(9, table, 2), -1) << "only the first count entries";
  EXPECT_EQ(IndexOf(5, table, 4), -1);
  EXPECT_EQ(IndexOf(7, nullptr, 4), -1);
}

}  // namespace
