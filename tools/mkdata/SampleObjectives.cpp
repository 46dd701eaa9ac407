#include "SampleObjectives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Installation.h"
#include "SampleCampaignSelect.h"
#include "SampleClassData.h"
#include "SampleBriefings.h"
#include "SampleEvaluationTexts.h"
#include "SampleKneeBoard.h"
#include "SamplePilots.h"
#include "SampleStations.h"
#include "SampleUnits.h"
#include "campaign/Campaign.h"
#include "campaign/core/MissionData.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/CampPath.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/PathSearch.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectiveFiles.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/GroundTaskingManager.h"
#include "campaign/planning/NavalTaskingManager.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/PrioritySets.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamFile.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuxHooks.h"

namespace {

constexpr const char* kFolder = "Campaign\\Save\\";

const VuEntityType* SampleClassEntry(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

// One objective of the sample: its class-table index, cell, owner, own name (0: named after its
// parent), priority and parent (an index into the list, -1 none).
struct SampleObjective {
  int classIndex;
  int16_t x, y;
  uint8_t owner;
  uint16_t nameIndex;
  uint8_t priority;
  int parent;
};

// On the sample cells (SampleCells.h): the blue side west of the river, the red side east of it,
// the bridge where the east-west road (row 64) crosses the river, the red city where the roads meet.
constexpr SampleObjective kObjectives[] = {
    {25, 20, 58, 1, 1, 40, 2},   // 0 the airbase
    {26, 37, 64, 1, 0, 20, 2},   // 1 the bridge, named after its city
    {33, 30, 70, 1, 2, 90, -1},  // 2 a city, primary
    {33, 90, 64, 2, 3, 90, -1},  // 3 a city, primary, at the road junction
    {34, 55, 64, 2, 4, 50, 3},   // 4 a village, secondary
    {27, 28, 64, 1, 0, 20, 2},   // 5 a town on the road, named after its city
    {35, 90, 80, 2, 0, 30, 3},   // 6 a depot, named after its city
    {36, 70, 56, 2, 5, 30, 3},   // 7 a radar site
    {42, 24, 72, 1, 0, 30, 2},   // 8 a factory, named after its city
    {43, 26, 76, 1, 0, 30, 2},   // 9 a refinery
    {44, 22, 66, 1, 0, 30, 2},   // 10 the power plant that drives them
    {42, 92, 70, 2, 0, 30, 3},   // 11 a factory
    {43, 94, 58, 2, 0, 30, 3},   // 12 a refinery
    {44, 86, 74, 2, 0, 30, 3},   // 13 a power plant
    {25, 84, 60, 2, 6, 40, 3},   // 14 the red side's airbase
};
constexpr size_t kAirbase = 0, kRedAirbase = 14;
constexpr size_t kRoadTown = 5, kPowerPlant = 10;  // the helicopters' landing places
constexpr size_t kBridge = 1;
// The bridge faces the village and the radar site across the river: the front line's two points.
constexpr int kLinks[][2] = {{0, 5}, {5, 2}, {5, 1},  {1, 4},  {4, 3},  {3, 6},  {4, 7},  {7, 3},
                             {2, 8}, {2, 9}, {2, 10}, {3, 11}, {3, 12}, {3, 13}, {3, 14}, {1, 7}};

const std::vector<std::string> kObjectiveNames = {"Nowhere", "Harbor Field", "Valmont", "Karsk", "Orlev", "Hill 412",
                                                  "Kessin Field"};

// The movement costs along a link: the cost of the cheapest way over the theater's cells between
// the two objectives, by movement type (slot 0 the road, slot 7 the rail), as the path search
// prices it; 255 where there is none. The river cells under a bridge are passable only while the
// bridge objective stands in a running campaign (the cell costs ask the objective lists, which
// the generator does not have), so a ground way to a bridge is priced as its road length.
std::array<uint8_t, kMovementTypes> LinkCosts(const ObjectiveClass* a, const ObjectiveClass* b) {
  int16_t ax = 0, ay = 0, bx = 0, by = 0;
  a->GetLocation(&ax, &ay);
  b->GetLocation(&bx, &by);
  std::array<uint8_t, kMovementTypes> costs{};
  for (int slot = 0; slot < kMovementTypes; ++slot) {
    PathRequest request;
    request.movementType = slot == 0 ? MoveWheeled : slot;
    request.flags = slot == 0 ? CellCostFlag::roads : 0;
    request.flags |= CellCostFlag::ignoreThreats;
    CampPath path;
    const int result = GetGridPath(&path, ax, ay, bx, by, request);
    long cost = result == 1 ? std::min(254L, std::lround(path.GetCost())) : long{ObjectiveLink::kImpassable};
    const bool bridge = a->GetType() == ObjectiveType::bridge || b->GetType() == ObjectiveType::bridge;
    if (result != 1 && bridge && slot <= MoveTracked) cost = std::lround(std::hypot(ax - bx, ay - by));
    costs[static_cast<size_t>(slot)] = static_cast<uint8_t>(std::min<long>(cost, ObjectiveLink::kImpassable));
  }
  return costs;
}

// The theater's cells as the sample wrote them, for the path search that prices the links.
void LoadSampleCells(const Installation& data) {
  std::ifstream in(data.Root() + "/Campaign/Save/Vortan4.thr", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TheaterCellFile cells;
  std::string error;
  if (!DecodeTheaterCells(bytes.data(), bytes.size(), &cells, &error)) throw std::runtime_error("sample cells: " + error);
  TheCampaign.TheaterSizeX = static_cast<int16_t>(cells.width);
  TheCampaign.TheaterSizeY = static_cast<int16_t>(cells.height);
  SetTheaterCells(std::move(cells));
  CreatePathSearch();
}

void WriteTable(const Installation& data, const std::string& name, const std::vector<std::string>& entries,
                TextTable::Count count) {
  TextTableFiles files;
  if (!EncodeTextTable(entries, count, &files)) throw std::runtime_error("text table " + name + " is too large");
  data.WriteBytes(kFolder + name + ".idx", files.index);
  data.WriteBytes(kFolder + name + ".wch", files.text);
}

std::vector<std::string> SampleStrings() {
  std::vector<std::string> strings(4100);
  const std::vector<std::pair<int, std::string>> texts = {
      {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {15, "st"}, {16, "nd"}, {17, "rd"}, {18, "th"},
      {30, "north"}, {31, "northeast"}, {32, "east"}, {33, "southeast"}, {34, "south"}, {35, "southwest"},
      {36, "west"}, {37, "northwest"}, {38, "no target"}, {40, "Neutral"}, {41, "Blue"}, {42, "Red"},
      {43, "Green"}, {44, "Yellow"}, {45, "Orange"}, {46, "Purple"}, {47, "White"}, {50, "#0:#1:#2"},
      {51, "#0 km #1 of #2"}, {52, "#0 nm #1 of #2"}, {53, "#0 of #1"}, {54, "at #0"}, {55, "In #0"},
      {56, "in #0"}, {57, "#0:#1"}, {58, "Unit"},
      {75, "x1"}, {76, "x2"}, {77, "x4"}, {78, "PAUSED"}, {79, "ACCEL"}, {168, "None"}, {239, "--:--"}, {253, "Unknown"}, {257, "No target"}, {254, "Altitude"}, {255, "Heading"},
      {350, "None"}, {351, "Takeoff"}, {357, "Land"}, {501, "Airbase"}, {502, "Airstrip"}, {503, "Town"},
      {506, "Bridge"}, {508, "City"}, {517, "Depot"}, {528, "Village"}, {529, "Radar site"},
      {541, "Fighter"}, {561, "Armor"}, {581, "Carrier"},
  };
  for (const auto& [entry, text] : texts) strings[static_cast<size_t>(entry)] = text;
  static constexpr const char* kMissionNames[] = {
      "None", "Barcap", "Barcap2", "Havcap", "Tarcap", "Rescap", "Ambushcap", "Sweep", "Alert", "Intercept", "Escort",
      "SeadStrike", "SeadEscort", "OCAStrike", "Interdiction", "Strike", "DeepStrike", "Stealth strike", "StratBomb",
      "FAC", "OnCallCAS", "PrePlanCAS", "CAS", "SAD", "Interdiction (vs supply/fuel only)", "BAI", "AWACS", "JSTAR",
      "TANKER", "RECON", "BDA", "ECM", "AIRCAV", "AIRLIFT", "SAR", "ASW", "ASHIP", "PATROL", "RECONPATROL", "ABORT",
      "TRAINING", "OTHER"};
  for (size_t mission = 0; mission < std::size(kMissionNames); ++mission) strings[300 + mission] = kMissionNames[mission];
  AddSamplePilotNames(strings);
  AddSampleEvaluationTexts(strings);
  AddSampleBriefingTexts(strings);
  AddSampleKneeBoardTexts(strings);
  return strings;
}

void WritePrioritySets(const Installation& data) {
  static constexpr const char* kNames[kPrioritySets] = {"defense", "offense", "intdict", "attrit", "cas"};
  for (int n = 0; n < kPrioritySets; ++n) {
    PrioritySet set;
    set.objectiveTypes.fill(static_cast<uint8_t>(20 + 10 * n));
    set.objectiveTypes[1] = set.objectiveTypes[8] = 90;
    set.unitTypes.fill(static_cast<uint8_t>(30 + 5 * n));
    set.missions.fill(50);
    set.missions[0] = 0;
    data.WriteText(std::string(kFolder) + kNames[n] + ".pri", FormatPrioritySet(set, kNames[n]));
    // Loaded as the theater's load loads them: a new team takes its priorities from the last set,
    // and the sample's teams are made below (without, every team wants no mission and no target).
    SetPrioritySet(n + 1, set);
  }
}

void WriteDoctrines(const Installation& data) {
  for (int team = 0; team < kNumTeams; ++team) {
    const TeamDoctrine doctrine{team, {0.25f + 0.05f * static_cast<float>(team), 0.5f}};
    data.WriteText(std::string(kFolder) + "doctrine" + std::to_string(team) + ".txt", FormatDoctrine(doctrine));
  }
}

// Three sides: 0 neutral, 1 blue and its ally 3, 2 red.
std::vector<std::unique_ptr<TeamClass>> SampleTeams(const std::vector<std::string>& strings) {
  const int teamType = FindClassEntry(gClassTables, {1, 3, 1, 0, 0, 0, 0, 0}) + VU_LAST_ENTITY_TYPE;
  std::vector<std::unique_ptr<TeamClass>> teams;
  for (uint8_t number = 0; number < 4; ++number) {
    auto team = std::make_unique<TeamClass>(static_cast<uint16_t>(teamType), number);
    team->Data().flags = number != 0 ? TeamFlag::active : 0;
    team->SetName(strings[40 + number].c_str());
    // The pilot pool's ranges the squadrons draw from (the pool's own order).
    team->Data().pilotRanges = number == 1 ? std::array<int16_t, 4>{0, 20, 149, 373}
                                           : std::array<int16_t, 4>{400, 408, 460, 499};
    teams.push_back(std::move(team));
  }
  const auto relate = [&](int a, int b, int16_t relation) {
    teams[static_cast<size_t>(a)]->StoreRelation(b, relation);
    teams[static_cast<size_t>(b)]->StoreRelation(a, relation);
  };
  relate(1, 2, Relation::war);
  relate(1, 3, Relation::allied);
  relate(2, 3, Relation::war);
  teams[1]->SetMotto("Hold the line");
  teams[2]->SetMotto("Forward");
  // The east's ground vehicles are of the alternate equipment set (their towed loads in sand).
  teams[2]->Data().equipment = 3;
  return teams;
}

// Each team's air, ground and naval tasking managers, filed with it.
std::vector<std::unique_ptr<CampManagerClass>> SampleTeamManagers(const std::vector<std::unique_ptr<TeamClass>>& teams) {
  const int airType = FindClassEntry(gClassTables, {2, 3, 1, 0, 0, 0, 0, 0}) + VU_LAST_ENTITY_TYPE;
  const int groundType = FindClassEntry(gClassTables, {3, 3, 1, 0, 0, 0, 0, 0}) + VU_LAST_ENTITY_TYPE;
  const int navalType = FindClassEntry(gClassTables, {4, 3, 1, 0, 0, 0, 0, 0}) + VU_LAST_ENTITY_TYPE;
  std::vector<std::unique_ptr<CampManagerClass>> managers;
  for (const auto& team : teams) {
    const uint8_t number = team->GetTeamNumber();
    auto air = std::make_unique<AirTaskingManagerClass>(static_cast<uint16_t>(airType), number);
    auto ground = std::make_unique<GroundTaskingManagerClass>(static_cast<uint16_t>(groundType), number);
    auto naval = std::make_unique<NavalTaskingManagerClass>(static_cast<uint16_t>(navalType), number);
    team->AirManager = air.get();
    team->GroundManager = ground.get();
    team->NavalManager = naval.get();
    managers.push_back(std::move(air));
    managers.push_back(std::move(ground));
    managers.push_back(std::move(naval));
  }
  return managers;
}

// The player's priorities of the primary objectives ("pol"): none set yet, for every team.
void WriteSamplePriorities(const Installation& data, const std::vector<std::unique_ptr<ObjectiveClass>>& objectives,
                           const std::vector<std::unique_ptr<TeamClass>>& teams) {
  std::vector<PrimaryObjectiveData> records;
  for (const auto& objective : objectives) {
    if (!objective->IsPrimary()) continue;
    PrimaryObjectiveData record;
    record.objective = objective->Id();
    record.campId = objective->GetCampID();
    records.push_back(record);
  }
  std::sort(records.begin(), records.end(),
            [](const PrimaryObjectiveData& a, const PrimaryObjectiveData& b) { return a.campId < b.campId; });
  uint8_t mask = 0;
  for (const auto& team : teams) mask = static_cast<uint8_t>(mask | (1u << team->GetTeamNumber()));
  data.WriteBytes(std::string(kFolder) + kSampleScenario + ".pol", EncodePrimaryObjectivePriorities(records, mask));
}

SampleTargets gTargets;

}  // namespace

const SampleTargets& GetSampleTargets() { return gTargets; }

void WriteSampleObjectives(const Installation& data) {
  gClassTables.Clear();
  ReadSampleClassList(gClassTables);
  LoadSampleCells(data);
  VuxSetClassEntryHook(SampleClassEntry);
  const std::vector<std::string> strings = SampleStrings();
  WriteTable(data, "Strings", strings, TextTable::Count::offsets);
  WriteTable(data, kSampleTheaterNames, kObjectiveNames, TextTable::Count::entries);
  WritePrioritySets(data);
  WriteDoctrines(data);

  std::vector<std::unique_ptr<TeamClass>> teams = SampleTeams(strings);
  std::vector<TeamClass*> teamList;
  for (const auto& team : teams) teamList.push_back(team.get());
  const std::vector<std::unique_ptr<CampManagerClass>> managers = SampleTeamManagers(teams);
  data.WriteBytes(std::string(kFolder) + kSampleScenario + ".tea", EncodeTeamsFile(teamList));
  for (const auto& team : teams) team->AirManager = team->GroundManager = team->NavalManager = nullptr;
  data.WriteText(std::string(kFolder) + "mission.dat", FormatMissionData());
  WriteSampleBriefingScripts(data);

  std::vector<std::unique_ptr<ObjectiveClass>> objectives;
  for (const SampleObjective& sample : kObjectives) {
    auto objective = std::make_unique<ObjectiveClass>(static_cast<uint16_t>(sample.classIndex + VU_LAST_ENTITY_TYPE));
    objective->SetGridLocation(sample.x, sample.y);
    objective->SetOwner(sample.owner);
    objective->SetHomeOwner(sample.owner);
    objective->SetNameIndex(sample.nameIndex);
    objective->SetObjectivePriority(sample.priority);
    objectives.push_back(std::move(objective));
  }
  for (size_t i = 0; i < objectives.size(); ++i) {
    const int parent = kObjectives[i].parent;
    if (parent >= 0) objectives[i]->SetParentId(objectives[static_cast<size_t>(parent)]->Id());
  }
  WriteSamplePriorities(data, objectives, teams);
  for (const auto& [a, b] : kLinks) {
    ObjectiveClass* from = objectives[static_cast<size_t>(a)].get();
    ObjectiveClass* to = objectives[static_cast<size_t>(b)].get();
    from->AddLink(to->Id(), LinkCosts(from, to));
    to->AddLink(from->Id(), LinkCosts(to, from));
  }
  std::vector<ObjectiveClass*> objectiveList;
  for (const auto& objective : objectives) objectiveList.push_back(objective.get());
  auto target = [&](size_t i) { return SampleTarget{objectives[i]->Id(), objectives[i]->GetCampID()}; };
  gTargets = {target(2), target(1), target(4), target(7), target(3)};
  data.WriteBytes(std::string(kFolder) + kSampleScenario + ".obj", EncodeObjectivesFile(objectiveList));
  // The units' squadrons draw their pilots from their teams.
  for (const auto& team : teams) TeamInfo[team->Data().number] = team.get();
  WriteSampleStations(data, kFolder, objectives[kAirbase]->GetCampID());
  SetSampleAirbaseName(kObjectiveNames[kObjectives[kAirbase].nameIndex]);
  const auto site = [&](size_t i) {
    SampleSite named{objectives[i]->Id()};
    objectives[i]->GetLocation(&named.x, &named.y);
    return named;
  };
  WriteSampleUnits(data, {{objectives[kAirbase]->Id(), objectives[kRedAirbase]->Id()},
                          {site(kAirbase), site(kPowerPlant), site(kRoadTown)}, site(kBridge)});
  objectives.clear();
  teams.clear();
  VuxSetClassEntryHook(nullptr);
  gClassTables.Clear();
  FreePathSearch();
  FreeCellGrid();
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 0;
}
