// The sample campaign's units, as calix-mkdata wrote them into its saved game, read back with the sample's class
// table: each side's two fighter squadrons and the west's tanker squadron, based at the airbases.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VuTestLibrary.h"
#include "app/GlobalSettings.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampArchive.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/objectives/ObjectiveFiles.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/GroundTaskingManager.h"
#include "campaign/planning/NavalTaskingManager.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/planning/RouteProfile.h"
#include "campaign/teams/CampManager.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamFile.h"
#include "campaign/units/UnitData.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/ground/SiteRadar.h"
#include "campaign/units/ground/TaskForce.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

// An entry of the sample's saved campaign "Save0.cam", whole.
std::vector<uint8_t> SampleSaveEntry(const char* kind) {
  // The resource manager and the archive hooks are up only for the length of this call, so a test
  // can fetch several entries one after another, as those needing both "obj" and "uni" do. The
  // caller gets its own copy of the bytes.
  ResInit(nullptr);
  RegisterCampArchive();
  std::vector<uint8_t> bytes;
  if (StartReadCampArchive(4, "Save0")) {
    // The buffer belongs to `entry` and goes with it at the end of this block, hence the copy. An
    // archive that does not open and an entry that is not there both leave `bytes` empty, so
    // callers check the size before they index into it.
    if (const CampFileBytes entry = ReadCampFile("Save0", kind); entry) {
      bytes.assign(entry.data.get(), entry.data.get() + entry.size);
    }
  }
  // Runs even when the archive did not open. The steps undo the start in reverse: archive, hooks,
  // resource manager.
  EndReadCampArchive();
  SetCampArchiveHooks({});
  ResExit();
  return bytes;
}

// Answers VU's class lookups from the sample's table. The result points into `gClassTables`, so it
// lasts only until the table is cleared or refilled; a type the table lacks gives null.
const VuEntityType* SampleEntry(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

// The tests work on process-wide state: the folders, the class tables, VU's class hook and the
// entity lists. Each test starts with the sample's tables read but nothing decoded, and decodes
// the save entries it needs itself.
class SampleUnitsTest : public VuLibraryTest {
 protected:
  void SetUp() override {
    VuLibraryTest::SetUp();
    gFolders.data = CALIX_SAMPLE_DATA;
    gFolders.object = std::string(CALIX_SAMPLE_DATA) + "\\terrdata\\objects";
    gFolders.campaignSave = std::string(CALIX_SAMPLE_DATA) + "\\Campaign\\Save";
    ResInit(nullptr);
    ClassTablesProblem problem;
    // The tables are read through the resource manager, which is therefore started just before and
    // closed just after; SampleSaveEntry starts it again for itself. A failure here leaves SetUp
    // at once, so the test body does not run, but TearDown still does.
    ASSERT_TRUE(ReadClassTables("Vortan4", gClassTables, &problem)) << problem.message << ": " << problem.detail;
    ResExit();
    VuxSetClassEntryHook(SampleEntry);
    InitBaseLists();
    InitCampaignLists();
  }
  void TearDown() override {
    // The lists go before the VU library under them. The class hook stays until the library is
    // down, so types can still be looked up meanwhile, and the tables are cleared after the hook
    // is gone because SampleEntry hands out pointers into them.
    DisposeCampaignLists();
    DisposeBaseLists();
    VuLibraryTest::TearDown();
    VuxSetClassEntryHook(nullptr);
    gClassTables.Clear();
    gFolders = ProgramFolders{};
  }
};

TEST_F(SampleUnitsTest, TheUnitsFileHoldsTwoFighterSquadronsAtEachSidesAirbaseAndTheWestsTanker) {
  const std::vector<uint8_t> file = SampleSaveEntry("uni");
  ASSERT_FALSE(file.empty()) << "the sample's uni entry";
  ASSERT_GE(file.size(), 4u);
  // The entry opens with its payload's length, low byte first: bytes 10 27 00 00 (hex) mean 0x2710
  // = 10000, and the whole entry is then 10004 bytes. The top byte is cast before the shift
  // because a value of 0x80 or more, shifted by 24 as an int, would run into the sign bit.
  const uint32_t length = file[0] | (file[1] << 8) | (file[2] << 16) | (static_cast<uint32_t>(file[3]) << 24);
  ASSERT_EQ(length, file.size() - 4);
  std::string problem;
  ASSERT_TRUE(DecodeUnitData(file.data() + 4, length, nullptr, 85, &problem)) << problem;

  constexpr int kTankerRole = 14;
  // Indexed directly by owner, 0 to 2. The `GetOwner() <= 2` condition in the walk keeps other
  // countries out and the index within bounds.
  std::vector<SquadronClass*> squadrons[3], tankers[3];  // by owner
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    // The helicopter squadron has its own test.
    if (SquadronClass* squadron = AsSquadron(entity);
        squadron != nullptr && squadron->GetOwner() <= 2 && !squadron->IsHelicopter()) {
      ASSERT_NE(squadron->GetUnitClassData(), nullptr);
      // The role decides which of the two arrays takes the squadron, so tankers do not count
      // towards the two fighter squadrons expected of each side.
      const bool tanker = squadron->GetUnitClassData()->Role == kTankerRole;
      (tanker ? tankers : squadrons)[squadron->GetOwner()].push_back(squadron);
    }
  }
  EXPECT_TRUE(squadrons[0].empty());
  EXPECT_TRUE(tankers[0].empty());
  // What each side must show: its country, the cell of its airbase and its number of tanker
  // squadrons. The first row says country 1 at (20, 58) with one tanker.
  const struct {
    uint8_t owner;
    int16_t x, y;
    size_t tankers;
  } sides[] = {{1, 20, 58, 1}, {2, 84, 60, 0}};
  for (const auto& side : sides) {
    const std::vector<SquadronClass*>& own = squadrons[side.owner];
    // Fatal, because `own[0]` and `own[1]` are read below.
    ASSERT_EQ(own.size(), 2u) << "country " << int(side.owner);
    for (SquadronClass* squadron : own) {
      int16_t x = 0, y = 0;
      squadron->GetLocation(&x, &y);
      EXPECT_EQ(x, side.x);
      EXPECT_EQ(y, side.y);
      EXPECT_NE(squadron->GetUnitAirbaseId(), vuNullId) << "based at the airbase";
      // Each squadron is compared with the first, so both must name one and the same airbase, not
      // merely stand on the same cell.
      EXPECT_EQ(squadron->GetUnitAirbaseId(), own[0]->GetUnitAirbaseId());
      // The roster packs two bits per slot. 0xFFF is twelve set bits: six slots holding 3 each, 18
      // aircraft. The tanker's 0xA below is binary 1010: two slots holding 2 each, 4 aircraft.
      EXPECT_EQ(squadron->GetRoster(), 0xFFFu) << "six slots of three aircraft";
      EXPECT_GE(squadron->GetPilotData(1)->pilotId, 0) << "pilots from the team's ranges";
    }
    EXPECT_NE(own[0]->GetCampID(), own[1]->GetCampID());
    ASSERT_EQ(tankers[side.owner].size(), side.tankers) << "country " << int(side.owner);
    for (SquadronClass* tanker : tankers[side.owner]) {
      int16_t x = 0, y = 0;
      tanker->GetLocation(&x, &y);
      EXPECT_EQ(x, side.x);
      EXPECT_EQ(y, side.y);
      EXPECT_EQ(tanker->GetUnitAirbaseId(), own[0]->GetUnitAirbaseId()) << "at the fighters' airbase";
      EXPECT_EQ(tanker->GetRoster(), 0xAu) << "two slots of two aircraft";
      EXPECT_GE(tanker->GetPilotData(1)->pilotId, 0) << "pilots from the team's ranges";
      EXPECT_GT(tanker->GetUnitClassData()->Skills[14], 0) << "rated for the tanker mission's skill";
    }
  }
  EXPECT_NE(squadrons[1][0]->GetUnitAirbaseId(), squadrons[2][0]->GetUnitAirbaseId()) << "each side its own airbase";
}

TEST_F(SampleUnitsTest, TheTeamsFileFilesEachTeamsThreeManagers) {
  const std::vector<uint8_t> file = SampleSaveEntry("tea");
  ASSERT_FALSE(file.empty()) << "the sample's tea entry";
  // The three kinds of manager are registered before the decode, so that the managers it files on
  // the teams are of the concrete classes that the casts below look for.
  RegisterAirTaskingManager();
  RegisterGroundTaskingManager();
  RegisterNavalTaskingManager();
  ASSERT_EQ(DecodeTeamsFile(file.data(), file.size(), 85, "Save0.tea"), 4);
  for (int number = 0; number < 4; ++number) {
    const TeamClass* team = GetTeamObject(number);
    ASSERT_NE(team, nullptr) << number;
    auto* air = dynamic_cast<AirTaskingManagerClass*>(team->AirManager);
    // Fatal because the air manager's fields are read next; the ground and naval managers are
    // checked for their class alone.
    ASSERT_NE(air, nullptr) << number;
    EXPECT_EQ(air->owner, number);
    EXPECT_EQ(air->airPackageRate, 500);
    EXPECT_NE(dynamic_cast<GroundTaskingManagerClass*>(team->GroundManager), nullptr) << number;
    EXPECT_NE(dynamic_cast<NavalTaskingManagerClass*>(team->NavalManager), nullptr) << number;
  }
  // The managers, their makers and the hooks are global and the fixture's TearDown does not reset
  // them, so the test does, removing the managers while the VU library is still up. Domains 2 to 4
  // are those of the three managers registered above.
  for (TeamClass* team : TeamInfo) RemoveTeamManagers(team);
  for (int domain = 2; domain <= 4; ++domain) SetCampManagerMakers(domain, {});
  SetCampaignMessageHooks({});
  SetCampaignPlanningHooks({});
}

TEST_F(SampleUnitsTest, ThePrioritiesFileHoldsEveryTeamsUnsetPriorities) {
  const std::vector<uint8_t> file = SampleSaveEntry("pol");
  ASSERT_FALSE(file.empty()) << "the sample's pol entry";
  ASSERT_GE(file.size(), 3u);
  // The first byte is a mask with one bit per team: 0x0F sets bits 0 to 3. The record count
  // follows in two bytes, low byte first.
  EXPECT_EQ(file[0], 0x0F) << "teams 0 to 3";
  const size_t records = file[1] | (file[2] << 8);
  EXPECT_GT(records, 0u);
  // After the 3-byte head each record takes 8 bytes plus a 2-byte priority for each of the four
  // teams, 16 in all. Five records would make 3 + 80 = 83 bytes. The exact size also keeps the
  // reads below inside the file.
  ASSERT_EQ(file.size(), 3 + records * (8 + 2 * 4));
  for (size_t r = 0; r < records; ++r) {
    for (size_t t = 0; t < 4; ++t) {
      // Skips the head, the earlier records, this record's first 8 bytes and the earlier teams.
      // Record 1, team 2 gives 3 + 16 + 8 + 4 = 31, so its priority is in bytes 31 and 32.
      const size_t at = 3 + r * 16 + 8 + 2 * t;
      EXPECT_EQ(file[at] | (file[at + 1] << 8), 0xFFFF) << "no priority set";
    }
  }
  // Takes the whole entry, head included. This test decodes no objectives first, so the entry must
  // be accepted without them.
  EXPECT_TRUE(ApplyPrimaryObjectivePriorities(file, "Save0.pol"));
}

}  // namespace

namespace {

// Each side of the sample has a factory, a refinery and the power plant nearest them, so that
// production, supply and the interdiction of both run.
TEST_F(SampleUnitsTest, EachSideHasAFactoryARefineryAndAPowerPlant) {
  const std::vector<uint8_t> file = SampleSaveEntry("obj");
  ASSERT_FALSE(file.empty()) << "the sample's obj entry";
  ASSERT_GT(DecodeObjectivesFile(file.data(), file.size(), 85, "Save0.obj"), 0);
  // Rows are indexed by owner, so row 0 stays unused; the owner check in the walk keeps the index
  // at 1 or 2.
  int counts[3][3] = {};  // owner 1, 2 by factory, refinery, power plant
  std::vector<CampBaseClass*> factories;
  VuListIterator walk(AllObjList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* objective = dynamic_cast<CampBaseClass*>(entity);
    const int owner = objective->GetOwner();
    if (owner < 1 || owner > 2) continue;
    switch (objective->GetClassType()) {
      // Factories are also kept, because the search for a power source below starts from each of
      // them.
      case 11: ++counts[owner][0]; factories.push_back(objective); break;
      case 25: ++counts[owner][1]; break;
      case 20: ++counts[owner][2]; break;
      default: break;
    }
  }
  for (int owner = 1; owner <= 2; ++owner) {
    EXPECT_EQ(counts[owner][0], 1) << owner;
    EXPECT_EQ(counts[owner][1], 1) << owner;
    EXPECT_EQ(counts[owner][2], 1) << owner;
  }
  for (CampBaseClass* factory : factories) {
    int16_t x = 0, y = 0;
    factory->GetLocation(&x, &y);
    // The search is given the factory's own country and cell. What it finds must belong to that
    // country, so a point of the other side does not serve however near it is.
    CampBaseClass* power = FindNearestSupplyPoint(AllObjList, factory->GetOwner(), x, y);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->GetOwner(), factory->GetOwner());
  }
}

}  // namespace

namespace {

// The sample's ground and naval forces: per side a brigade of two battalions and a SAM battalion
// with its radar, and a task force on open water; the classes behind them, the artillery
// battalion, the port with its ship stations and the radar site's air defence points.
TEST_F(SampleUnitsTest, EachSideHasABrigadeOfTwoBattalionsASamSiteAndTheWestATaskForceAtSea) {
  // The cells are a loose file in the save folder, so they are read from disk and not through
  // SampleSaveEntry. Binary mode keeps line-end bytes unchanged on Windows, and the extra
  // parentheses round the first iterator stop the next line from being parsed as a function
  // declaration.
  std::ifstream cellFile(std::string(CALIX_SAMPLE_DATA) + "/Campaign/Save/Vortan4.thr", std::ios::binary);
  const std::vector<uint8_t> cells((std::istreambuf_iterator<char>(cellFile)), std::istreambuf_iterator<char>());
  TheaterCellFile theater;
  std::string problem;
  ASSERT_TRUE(DecodeTheaterCells(cells.data(), cells.size(), &theater, &problem)) << problem;
  const std::vector<uint8_t> file = SampleSaveEntry("uni");
  ASSERT_GE(file.size(), 4u);
  ASSERT_TRUE(DecodeUnitData(file.data() + 4, file.size() - 4, nullptr, 85, &problem)) << problem;

  int brigades[3] = {}, sams[3] = {}, taskForces = 0, reinforcements[3] = {};
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    UnitClass* unit = AsUnit(entity);
    if (unit == nullptr || unit->GetOwner() < 1 || unit->GetOwner() > 2) continue;
    // An inactive unit is not skipped after these checks: it goes on to the counts below like the
    // others.
    if (unit->IsInactive()) {
      EXPECT_TRUE(unit->IsBattalion() && unit->IsTopLevel() && !unit->IsCargoPaired()) << "a reinforcement";
      EXPECT_EQ(unit->GetReinforcement(), 30);
      ++reinforcements[unit->GetOwner()];
    }
    // Only a brigade with exactly two elements counts, so one that lost or gained a battalion
    // shows up below as a missing brigade.
    if (unit->IsBrigade() && unit->GetElementCount() == 2) ++brigades[unit->GetOwner()];
    if (unit->IsBattalion() && unit->GetUnitNormalRole() == 5) {
      EXPECT_GT(RadarSlotVehicles(*unit), 0) << "its radar in its own slot";
      ++sams[unit->GetOwner()];
    }
    if (auto* ships = dynamic_cast<TaskForceClass*>(entity); ships != nullptr) {
      GridIndex x = 0, y = 0;
      ships->GetLocation(&x, &y);
      // Cells are stored column by column: with a height of 128, cell (3, 5) is at 3 * 128 + 5 =
      // 389. The bound is checked first, as the next line indexes with the same sum; a negative x
      // wraps to a huge size_t and fails here.
      ASSERT_LT(static_cast<size_t>(x) * theater.height + static_cast<size_t>(y), theater.cells.size());
      EXPECT_EQ(GetCoverFromCell(&theater.cells[static_cast<size_t>(x) * theater.height + static_cast<size_t>(y)]), 0)
          << "at sea: " << x << "," << y;
      EXPECT_NE(ships->GetRoster(), 0u) << "its ships";
      ++taskForces;
    }
  }
  for (int owner = 1; owner <= 2; ++owner) {
    EXPECT_EQ(brigades[owner], 1) << owner;
    EXPECT_EQ(sams[owner], 1) << owner;
    EXPECT_EQ(reinforcements[owner], 1) << owner;
  }
  EXPECT_EQ(taskForces, 1);

  // Gives the index of the first table entry whose domain, class and type match, or -1. It is a
  // position in the table and not an entity type number, so it can index `entries` directly.
  const auto classWith = [](int domain, int kind, int type) {
    for (size_t i = 0; i < gClassTables.entries.size(); ++i) {
      const uint8_t* key = gClassTables.entries[i].vuClassData.classInfo;
      if (key[VU_DOMAIN] == domain && key[VU_CLASS] == kind && key[VU_TYPE] == type) return static_cast<int>(i);
    }
    return -1;
  };
  EXPECT_GE(classWith(3, 6, 2), 0) << "a brigade";
  EXPECT_GE(classWith(4, 6, 1), 0) << "a task force";
  bool artillery = false;
  for (size_t i = 0; i < gClassTables.entries.size(); ++i) {
    const ClassTableEntry& entry = gClassTables.entries[i];
    // The data kind is tested before the cast because `dataPtr` is untyped and points to a
    // different structure for each kind; only a unit entry has a `Role` to read here.
    if (entry.dataType == ClassDataKind::unit && entry.vuClassData.classInfo[VU_DOMAIN] == 3 &&
        static_cast<const UnitClassData*>(entry.dataPtr)->Role == 6) {
      artillery = true;
    }
  }
  EXPECT_TRUE(artillery) << "an artillery battalion";
  // Each list: the objective class's type and the header type it must offer, and the point types.
  const struct {
    int type, header;
    std::vector<int> points;
  } lists[] = {{19, 16, {14, 14, 14}}, {29, 4, {4, 4, 4, 4, 7}}};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.type);
    const int index = classWith(3, 4, list.type);
    ASSERT_GE(index, 0);
    const auto* objective = static_cast<const ObjectiveClassData*>(gClassTables.entries[index].dataPtr);
    const PointHeader* header = GetPointHeader(objective->FirstPointHeader);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->type, list.header);
    std::vector<int> types;
    // `lastOffset` counts from `first` and is included: first 40 with lastOffset 2 gives points
    // 40, 41 and 42, three types. The order matters too, since the vectors are compared element by
    // element.
    for (int p = header->first; p <= header->first + header->lastOffset; ++p) types.push_back(GetPointType(p));
    EXPECT_EQ(types, list.points);
  }
}

}  // namespace

namespace {

// Flattens a unit's linked route into its actions, in flying order, so that a whole route can be
// compared at once. A unit without waypoints gives an empty vector.
std::vector<int> RouteActions(const UnitClass& unit) {
  std::vector<int> actions;
  for (const WayPointClass* w = unit.GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) actions.push_back(w->GetWPAction());
  return actions;
}

// The west's helicopter squadron at its airbase, and its two flights of two: a transport flight
// parked there whose route lands at the power plant, picks the infantry platoon up there, lands at
// the town and drops it; an attack flight in the air whose target is the east's armour.
TEST_F(SampleUnitsTest, TheWestsHelicopterSquadronFliesATransportAndAnAttackFlight) {
  // The objectives are decoded as well as the units because the transport's route lands at two of
  // them, and the checks below follow those waypoints to their targets.
  const std::vector<uint8_t> objectives = SampleSaveEntry("obj");
  ASSERT_GT(DecodeObjectivesFile(objectives.data(), objectives.size(), 85, "Save0.obj"), 0);
  const std::vector<uint8_t> file = SampleSaveEntry("uni");
  ASSERT_GE(file.size(), 4u);
  std::string problem;
  ASSERT_TRUE(DecodeUnitData(file.data() + 4, file.size() - 4, nullptr, 85, &problem)) << problem;

  std::vector<SquadronClass*> helicopterSquadrons;
  std::vector<FlightClass*> flights;
  SquadronClass* fighters = nullptr;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (SquadronClass* squadron = AsSquadron(entity); squadron != nullptr && squadron->GetOwner() == 1) {
      if (squadron->IsHelicopter()) {
        helicopterSquadrons.push_back(squadron);
      } else {
        // Ends up as the last western squadron that is not of helicopters, which may be the
        // tanker's. Either kind will do, as it serves only to name the west's airbase, which they
        // share.
        fighters = squadron;
      }
    }
    // Flights of every country are gathered, so the count of two below also rules out any flight
    // of the east.
    if (auto* flight = dynamic_cast<FlightClass*>(entity); flight != nullptr) flights.push_back(flight);
  }
  ASSERT_EQ(helicopterSquadrons.size(), 1u);
  ASSERT_NE(fighters, nullptr);
  SquadronClass* squadron = helicopterSquadrons[0];
  EXPECT_EQ(squadron->GetUnitAirbaseId(), fighters->GetUnitAirbaseId()) << "at the west's airbase";
  const UnitClassData* data = squadron->GetUnitClassData();
  ASSERT_NE(data, nullptr);
  // `VehicleType` holds an index into the class table, while GetClassEntry takes an entity type
  // number; the two differ by VU_LAST_ENTITY_TYPE.
  const ClassTableEntry* vehicle = GetClassEntry(static_cast<uint16_t>(data->VehicleType[0] + VU_LAST_ENTITY_TYPE));
  ASSERT_NE(vehicle, nullptr);
  EXPECT_EQ(vehicle->Key(VU_DOMAIN), 2);
  EXPECT_EQ(vehicle->Key(VU_TYPE), 5) << "the sim makes a helicopter of it";
  const auto* vehicleData = static_cast<const VehicleClassData*>(vehicle->dataPtr);
  ASSERT_NE(vehicleData, nullptr);
  EXPECT_EQ(vehicleData->EngineSound, 4) << "the rotor's sound";

  ASSERT_EQ(flights.size(), 2u);
  FlightClass* transport = nullptr;
  FlightClass* attack = nullptr;
  for (FlightClass* flight : flights) {
    SCOPED_TRACE(flight->GetCampID());
    EXPECT_TRUE(flight->IsHelicopter());
    EXPECT_EQ(flight->GetSquadronId(), squadron->Id());
    EXPECT_EQ(flight->GetOwner(), 1);
    EXPECT_EQ(flight->CountPresentAircraft(), 2);
    for (int slot = 0; slot < 2; ++slot) EXPECT_NE(flight->GetPilot(slot), FlightClass::kNone) << "a pilot in " << slot;
    EXPECT_EQ(flight->GetWeaponId(0, 0), 9) << "the cannon";
    EXPECT_GT(flight->GetWeaponCount(0, 0), 0);
    // The current waypoint tells the flights apart: one about to take off is the transport, any
    // other is the attack flight. Were both of one kind, the second would overwrite the first and
    // the other pointer would stay null, which the assertions after the loop catch.
    ASSERT_NE(flight->GetCurrentUnitWP(), nullptr);
    (flight->GetCurrentUnitWP()->GetWPAction() == RouteAction::takeoff ? transport : attack) = flight;
  }
  ASSERT_NE(transport, nullptr);
  ASSERT_NE(attack, nullptr);

  // The whole route must match, in order and length. The checks that follow step through these
  // five waypoints: airbase, pick-up landing, pick-up, town landing, drop.
  EXPECT_EQ(RouteActions(*transport), (std::vector<int>{RouteAction::takeoff, RouteAction::land, RouteAction::pickup,
                                                        RouteAction::land, 25}));
  const WayPointClass* w = transport->GetFirstUnitWP();
  EXPECT_EQ(w->GetWPTargetID(), squadron->GetUnitAirbaseId());
  EXPECT_GT(w->GetWPDepartureTime(), 8 * kCampaignHour) << "it takes off after the start: parked on the ground";
  const CampBaseClass* pickUp = w->GetNextWP()->GetWPTarget();
  ASSERT_NE(pickUp, nullptr);
  EXPECT_TRUE(pickUp->IsObjective());
  // The landing's target is the objective, but the pick-up's target is the platoon itself, so the
  // two cells are compared below to show that the helicopters land where the platoon waits.
  const CampBaseClass* cargo = w->GetNextWP()->GetNextWP()->GetWPTarget();
  ASSERT_NE(cargo, nullptr);
  EXPECT_TRUE(cargo->IsUnit() && static_cast<const UnitClass*>(cargo)->IsBattalion());
  EXPECT_EQ(cargo->GetOwner(), 1);
  EXPECT_EQ(cargo->GetDomain(), 3);
  GridIndex cx = 0, cy = 0, px = 0, py = 0;
  cargo->GetLocation(&cx, &cy);
  pickUp->GetLocation(&px, &py);
  EXPECT_EQ(cx, px) << "the platoon waits at the pick-up";
  EXPECT_EQ(cy, py);
  // The fourth waypoint. The drop after it again has the platoon as its target, so the town can be
  // recognised only from this landing, and the drop must lie on the same cell.
  const WayPointClass* townLanding = w->GetNextWP()->GetNextWP()->GetNextWP();
  const CampBaseClass* town = townLanding->GetWPTarget();
  ASSERT_NE(town, nullptr);
  EXPECT_EQ(town->GetClassType(), 3) << "a town";
  EXPECT_EQ(townLanding->GetNextWP()->GetWPTargetID(), cargo->Id()) << "dropped at the town";
  EXPECT_EQ(townLanding->GetNextWP()->GetWPX(), townLanding->GetWPX());
  EXPECT_EQ(townLanding->GetNextWP()->GetWPY(), townLanding->GetWPY());

  const CampBaseClass* armour = attack->GetTarget();
  ASSERT_NE(armour, nullptr);
  EXPECT_EQ(armour->GetOwner(), 2);
  EXPECT_TRUE(armour->IsUnit() && static_cast<const UnitClass*>(armour)->IsBattalion());
  EXPECT_EQ(static_cast<const UnitClass*>(armour)->GetUnitNormalRole(), 2) << "armour";
  EXPECT_EQ(attack->GetMissionTargetId(), armour->Id());
  EXPECT_GE(attack->GetFirstUnitWP()->GetWPAltitude(), 500) << "in the air from the start";
  bool toTarget = false;
  // One and the same waypoint must name the armour as its target and lie on the armour's cell; a
  // waypoint that meets only one of the two does not count.
  for (const WayPointClass* p = attack->GetFirstUnitWP(); p != nullptr; p = p->GetNextWP()) {
    GridIndex ax = 0, ay = 0;
    armour->GetLocation(&ax, &ay);
    toTarget = toTarget || (p->GetWPTargetID() == armour->Id() && p->GetWPX() == ax && p->GetWPY() == ay);
  }
  EXPECT_TRUE(toTarget) << "its route leads to the armour";
}

}  // namespace
