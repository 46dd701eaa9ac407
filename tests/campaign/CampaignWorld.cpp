/*
 * Builds and takes down the world in which the campaign entity tests run. A constant table of
 * classifications is expanded into the global class tables, and a hook lets the entity library
 * look types up there. Set-up then makes the campaign lists and four teams with their relations,
 * and tests place entities through Add and read lists back through Members. The class tables,
 * lists, team slots and campaign clock are globals, so tear-down has to reset them for the next
 * test.
 */
#include "CampaignWorld.h"

#include "campaign/Campaign.h"
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/teams/Team.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuIterator.h"

namespace {

// One row of the class table. The four middle bytes become the entry's class info, and dataKind
// picks which data table, if any, the entry points into.
struct Classification {
  uint16_t type;
  uint8_t domain, kind, subkind, subtype, dataKind;
};

// Rows may stand in any order, since each finds its slot from its type id. kNoDataObjective
// repeats the town's classification but has no data kind, so its entry gets no data pointer.
constexpr Classification kTable[] = {
    {kAirbaseObjective, 3, 4, 1, 1, ClassDataKind::objective},
    {kAirstripObjective, 3, 4, 2, 1, ClassDataKind::objective},
    {kBridgeObjective, 3, 4, 6, 1, ClassDataKind::objective},
    {kTownObjective, 3, 4, 3, 1, ClassDataKind::objective},
    {kDepotObjective, 3, 4, 17, 1, ClassDataKind::objective},
    {kArmorBattalion, 3, 6, 1, 2, ClassDataKind::unit},
    {kAirDefenseBattalion, 3, 6, 1, 1, ClassDataKind::unit},
    {kBrigade, 3, 6, 2, 1, ClassDataKind::unit},
    {kFlightUnit, 2, 6, 1, 1, ClassDataKind::unit},
    {kSquadronUnit, 2, 6, 3, 1, ClassDataKind::unit},
    {kTaskForce, 4, 6, 1, 1, ClassDataKind::unit},
    {kNoDataObjective, 3, 4, 3, 1, ClassDataKind::none},
    {kTeamEntity, 1, 3, 1, 0, ClassDataKind::none},
    {kAircraftVehicle, 2, 7, 1, 1, ClassDataKind::none},
    {kJunctionObjective, 3, 4, 19, 1, ClassDataKind::objective},
    {kPortObjective, 3, 4, 4, 1, ClassDataKind::objective},
    {kTankVehicle, 3, 7, 4, 1, ClassDataKind::vehicle},
    {kSamVehicle, 3, 7, 4, 8, ClassDataKind::vehicle},
    {kCannonWeapon, 1, 8, 3, 1, ClassDataKind::weapon},
    {kSamWeapon, 2, 7, 6, 5, ClassDataKind::weapon},
    {kOddUnit, 3, 6, 3, 1, ClassDataKind::unit},
    {kHelicopterFlight, 2, 6, 1, 4, ClassDataKind::unit},
    {kAirManagerEntity, 2, 3, 1, 0, ClassDataKind::none},
    {kGroundManagerEntity, 3, 3, 1, 0, ClassDataKind::none},
    {kNavalManagerEntity, 4, 3, 1, 0, ClassDataKind::none},
    {kStrayManagerEntity, 5, 3, 1, 0, ClassDataKind::none},
    {kFactoryObjective, 3, 4, 11, 1, ClassDataKind::objective},
    {kRefineryObjective, 3, 4, 25, 1, ClassDataKind::objective},
    {kPackageUnit, 2, 6, 2, 1, ClassDataKind::unit},
};

void BuildTables() {
  gClassTables.Clear();
  // Type ids start at 100, so kBridgeObjective (102) has index 2 in the entries and in its data
  // table alike. All tables get their full size before the loop, because entries keep pointers
  // into them that a later resize could leave dangling.
  gClassTables.entries.resize(kCampTestTypeEnd - 100);
  gClassTables.objectives.resize(kCampTestTypeEnd - 100);
  gClassTables.units.resize(kCampTestTypeEnd - 100);
  gClassTables.vehicles.resize(kCampTestTypeEnd - 100);
  gClassTables.weapons.resize(kCampTestTypeEnd - 100);
  for (const Classification& row : kTable) {
    const int index = row.type - 100;
    ClassTableEntry& entry = gClassTables.entries[index];
    entry.vuClassData.id = row.type;
    entry.vuClassData.classInfo[VU_DOMAIN] = row.domain;
    entry.vuClassData.classInfo[VU_CLASS] = row.kind;
    entry.vuClassData.classInfo[VU_TYPE] = row.subkind;
    entry.vuClassData.classInfo[VU_STYPE] = row.subtype;
    entry.vuClassData.fullUpdateInterval = 5000;
    entry.vuClassData.transferable = 1;
    entry.dataType = row.dataKind;
    if (row.dataKind == ClassDataKind::objective) entry.dataPtr = &gClassTables.objectives[index];
    if (row.dataKind == ClassDataKind::unit) entry.dataPtr = &gClassTables.units[index];
    if (row.dataKind == ClassDataKind::vehicle) entry.dataPtr = &gClassTables.vehicles[index];
    if (row.dataKind == ClassDataKind::weapon) {
      entry.dataPtr = &gClassTables.weapons[index];
      // A weapon's data carries its own index: kCannonWeapon is type 118, so 18.
      gClassTables.weapons[index].Index = static_cast<int16_t>(index);
    }
  }
  gClassTables.dirtyPriorities.assign(200, DirtyPriority{1});
}

// An unknown type gives null rather than the address of a member of a missing entry.
const VuEntityType* ClassEntry(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

}  // namespace

void CampaignWorldTest::SetUp() {
  VuLibraryTest::SetUp();
  BuildTables();
  VuxSetClassEntryHook(ClassEntry);
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = kTheaterSize;
  TheCampaign.SetCurrentTime(12 * kCampaignHour);
  ResetEntityNumberRanges();
  InitBaseLists();
  InitCampaignLists();
  InitObjectiveProximityList();
  for (uint8_t number = 0; number < 4; ++number) {
    auto* team = new TeamClass(kTeamEntity, number);
    ASSERT_EQ(vuDatabase->SilentInsert(team), 1);
  }
  // Relations come after the loop because Relate goes through the TeamInfo slots of both teams.
  // Team 0 is given none here.
  Relate(1, 2, Relation::war);
  Relate(1, 3, Relation::allied);
  Relate(2, 3, Relation::war);
  // Drops the calls traced during set-up, so that a test sees only its own.
  Calls();
}

void CampaignWorldTest::TearDown() {
  DisposeObjectiveProximityList();
  DisposeCampaignLists();
  DisposeBaseLists();
  VuLibraryTest::TearDown();
  // The slots are plain pointers and would otherwise still name this test's teams.
  TeamInfo.fill(nullptr);
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 0;
  TheCampaign.FreeMapGrids();
  TheCampaign.SetCurrentTime(0);
  gClassTables.Clear();
}

// Owner and cell are set before the insertion, so whatever reacts to it already sees the final
// values. A failed insertion fails the test but still returns the entity.
TestCampEntity* CampaignWorldTest::Add(uint16_t type, int16_t x, int16_t y, uint8_t owner) {
  auto* entity = new TestCampEntity(type);
  entity->SetOwner(owner);
  entity->SetGridLocation(x, y);
  EXPECT_EQ(vuDatabase->SilentInsert(entity), 1);
  return entity;
}

void CampaignWorldTest::Relate(int teamA, int teamB, int16_t relation) {
  TeamInfo[teamA]->StoreRelation(teamB, relation);
  TeamInfo[teamB]->StoreRelation(teamA, relation);
}

// Keeps the list's own order. A member that is not a campaign entity appears as null, so the size
// still matches the number walked.
std::vector<CampBaseClass*> CampaignWorldTest::Members(VuLinkedList* list) {
  std::vector<CampBaseClass*> members;
  VuListIterator walk(list);
  for (VuEntity* member = walk.GetFirst(); member != nullptr; member = walk.GetNext()) {
    members.push_back(dynamic_cast<CampBaseClass*>(member));
  }
  return members;
}
