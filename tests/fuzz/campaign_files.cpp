// Reads: DecodeTeamsFile, DecodeObjectivesFile, ApplyObjectiveDeltas, TextTable::SetIndex
// The campaign files of teams, objectives and names. The first byte picks the reader (low two
// bits: 0 the teams file, 1 the objectives file, 2 an objective delta block, 3 a text table index)
// and the campaign data version (the next bits index a list of versions); the file follows.
// Whatever the bytes: nothing is read past them, a damaged file is refused with its reader's
// answer, and what was read writes a file that reads back to the same bytes.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "FuzzVuLibrary.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/files/CampaignText.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectiveFiles.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamFile.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr int kVersions[] = {85, 84, 80, 79, 77, 63, 54, 45, 33, 19, 11, 2, 1};

const VuEntityType* ClassEntry(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

void BuildTables() {
  gClassTables.Clear();
  const uint8_t kinds[4][4] = {{1, 3, 1, 0}, {3, 4, 3, 1}, {3, 4, 1, 1}, {3, 4, 28, 1}};
  gClassTables.entries.resize(4);
  gClassTables.objectives.resize(4);
  for (size_t i = 0; i < 4; ++i) {
    ClassTableEntry& entry = gClassTables.entries[i];
    entry.vuClassData.id = static_cast<uint16_t>(100 + i);
    entry.vuClassData.fullUpdateInterval = 5000;
    for (int b = 0; b < 4; ++b) entry.vuClassData.classInfo[b] = kinds[i][b];
    if (i == 0) continue;
    entry.dataType = ClassDataKind::objective;
    entry.dataPtr = &gClassTables.objectives[i];
  }
  gClassTables.objectives[1].FeatureCount = 5;
  gClassTables.objectives[2].FeatureCount = 2;
  gClassTables.objectives[2].FirstPointHeader = 1;
  gClassTables.featureEntries.resize(8);
  gClassTables.pointHeaders.resize(3);
  gClassTables.pointHeaders[1] = PointHeader{1, 3, {0, 1, 255, 255, 255}, 0, 0, 0, 1, 0, 0, 0, 2};
  gClassTables.pointHeaders[2] = PointHeader{3, 2, {255, 255, 255, 255, 255}, 0, 0, 0, 5, 0, 0, 0, 1};
  gClassTables.points.resize(8);
  for (size_t p = 1; p < 8; ++p) gClassTables.points[p].type = static_cast<uint8_t>(p < 5 ? 1 : p == 5 ? 3 : 11);
  gClassTables.points[5].branchForward = 2;
  gClassTables.points[5].branchBack = 6;
  gClassTables.points[4].flags = PointData::kLast;
  gClassTables.dirtyPriorities.assign(32, DirtyPriority{1});
}

void Fail() { __builtin_trap(); }

void Teams(const std::vector<uint8_t>& bytes, int version) {
  const int read = DecodeTeamsFile(bytes.data(), bytes.size(), version, "fuzz.tea");
  if (read < 0) return;
  std::vector<TeamClass*> teams;
  for (TeamClass* team : TeamInfo) {
    if (team != nullptr) teams.push_back(team);
  }
  const std::vector<uint8_t> written = EncodeTeamsFile(teams);
  if (DecodeTeamsFile(written.data(), written.size(), 85, "again.tea") != static_cast<int>(teams.size())) {
    Fail();
  }
}

// In campaign id order (then entity id): the database's walk order changes when the objectives
// are removed and read again, and the file's bytes follow the order they are given in.
std::vector<ObjectiveClass*> AllObjectives() {
  std::vector<ObjectiveClass*> all;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (ObjectiveClass* objective = AsObjective(entity); objective != nullptr) all.push_back(objective);
  }
  std::sort(all.begin(), all.end(), [](const ObjectiveClass* a, const ObjectiveClass* b) {
    return std::pair(a->GetCampID(), a->Id()) < std::pair(b->GetCampID(), b->Id());
  });
  return all;
}

void Objectives(const std::vector<uint8_t>& bytes, int version) {
  const int read = DecodeObjectivesFile(bytes.data(), bytes.size(), version, "fuzz.obj");
  if (read <= 0) return;
  std::vector<ObjectiveClass*> all = AllObjectives();
  for (ObjectiveClass* objective : all) {
    objective->ForEachLinkedObjective([](ObjectiveClass*, int) {});
    objective->FindParent();
    char name[80];
    objective->GetName(name, sizeof name, 1);
    objective->AssignParkingPoint(objective->Id(), 1);
  }
  const std::vector<uint8_t> first = EncodeObjectivesFile(all);
  for (ObjectiveClass* objective : all) vuDatabase->Remove(objective);
  if (DecodeObjectivesFile(first.data(), first.size(), 85, "again.obj") != static_cast<int>(all.size())) Fail();
  if (EncodeObjectivesFile(AllObjectives()) != first) Fail();
}

void Deltas(const std::vector<uint8_t>& bytes, int version) {
  platform::ByteReader in(bytes.data(), bytes.size());
  ApplyObjectiveDeltas(in, version, "fuzz.obd");
}

void TextIndex(const std::vector<uint8_t>& bytes) {
  TextTable table;
  if (!table.SetIndex(bytes.data(), bytes.size(), TextTable::Count::offsets, "fuzz.idx")) return;
  table.SetText(std::string(bytes.begin(), bytes.end()));
  for (int i = -1; i <= table.EntryCount(); ++i) {
    if (table.Entry(i).size() > bytes.size()) Fail();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (TheLogFile.SetEnabled(false), VuxSetClassEntryHook(ClassEntry), BuildTables(), true);
  (void)ready;
  if (size < 1) return 0;
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 64;
  const int version = kVersions[(data[0] >> 2) % std::size(kVersions)];
  const std::vector<uint8_t> bytes(data + 1, data + size);
  FuzzVuLibrary library;
  switch (data[0] & 3) {
    case 0: Teams(bytes, version); break;
    case 1: Objectives(bytes, version); break;
    case 2: Deltas(bytes, version); break;
    default: TextIndex(bytes); break;
  }
  TeamInfo.fill(nullptr);
  return 0;
}
