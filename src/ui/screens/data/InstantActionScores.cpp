/*
 * Turns instant-action events into points, gathers them in score lists by class, and keeps the
 * sorted table of best scores in the global settings. An event kind picks a recording routine,
 * which adds to one of the lists under a shared lock. TakeScoreList hands a list over and leaves
 * it empty. The table travels as one scrambled block: LoadHighScores unscrambles a copy and
 * decodes it, while SaveHighScores does the reverse and stores the settings.
 */
#include "ui/screens/data/InstantActionScores.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "app/FileScrambler.h"
#include "app/GlobalSettings.h"
#include "platform/ByteFields.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Twelve entries of 32 + 4 bytes and the 4-byte reset word make 436; the copies to and from
// initData rely on both equalities.
static_assert(platform::FieldsSize(HighScoreTable{}) == HighScoreTable::kSize);
static_assert(HighScoreTable::kSize == GlobalSettings::kInitDataSize);

constexpr int32_t kUnlistedPoints = 500;
constexpr struct {
  int visualId;
  int32_t points;
} kPoints[] = {{886, 1000},    {1054, 100},    {887, 200},     {936, 50},      {937, 50},      {938, 50},
               {940, 50},      {902, 1000},    {915, 2000},    {913, 2500},    {908, 5000},    {909, 10000},
               {910, 10000},   {911, 15000},   {74, 15000},    {914, 20000},   {897, -50000},  {898, -50000},
               {1052, -50000}, {139, -50000},  {138, -50000},  {1051, -50000}, {907, -50000},  {891, -50000}};

std::mutex gScoresLock;
std::vector<ScoreNode> gLists[ScoreList::count];

int32_t Record(int list, int classIndex, int32_t points) {
  const std::lock_guard<std::mutex> hold(gScoresLock);
  std::vector<ScoreNode>& nodes = gLists[list];
  auto node = std::find_if(nodes.begin(), nodes.end(), [&](const ScoreNode& n) { return n.classIndex == classIndex; });
  if (node == nodes.end()) {
    nodes.push_back({classIndex, 1, points});
  } else {
    ++node->count;
    node->points += points;
  }
  return points;
}

}  // namespace

int HighScoreTable::Position(int32_t score) const {
  // Relies on entries sorted from high to low with free ones last: with 900, 500, 500 and then a
  // free entry, 600 goes to 1 and 500 to 3.
  int p = 0;
  while (p < kEntries && entries[p].name[0] != '\0' && entries[p].score >= score) ++p;
  return p;
}

int HighScoreTable::Enter(int32_t score, const std::string& name) {
  const int p = Position(score);
  if (p >= kEntries) return kEntries;
  // Shifts from the end, so that each entry is copied before it is overwritten.
  for (int i = kEntries - 1; i > p; --i) entries[i] = entries[i - 1];
  HighScoreEntry& entry = entries[p];
  std::memset(entry.name, 0, sizeof entry.name);
  // An empty name would mark the entry as free and end Position's scan there, hence the space.
  const std::string shown = name.empty() ? " " : name.substr(0, HighScoreEntry::kNameSize - 1);
  std::memcpy(entry.name, shown.data(), shown.size());
  entry.score = score;
  return p;
}

HighScoreTable LoadHighScores() {
  uint8_t block[HighScoreTable::kSize];
  std::memcpy(block, gGlobalSettings.initData, sizeof block);
  DecryptBuffer(HighScoreTable::kScrambleSelector, block, static_cast<long>(sizeof block));
  HighScoreTable table;
  if (!platform::DecodeFields(table, block, sizeof block) || table.reset != 0) return HighScoreTable{};
  return table;
}

void SaveHighScores(const HighScoreTable& table) {
  std::vector<uint8_t> block;
  platform::AppendFields(table, block);
  EncryptBuffer(HighScoreTable::kScrambleSelector, block.data(), static_cast<long>(block.size()));
  std::memcpy(gGlobalSettings.initData, block.data(), HighScoreTable::kSize);
  gGlobalSettings.MarkChanged();
  gGlobalSettings.Save();
}

// The score band decides first and the position counts only from 500000: 300000 at position 0
// gives 450005, 600000 at position 1 gives 450012.
int HighScoreVoiceLine(int32_t score, int position) {
  if (score < 0) return 450000;
  if (score <= 249999) return 450003;
  if (score <= 499999) return 450005;
  if (position == 0) return 450013;
  if (position == 1) return 450012;
  if (position <= 6) return 450009;
  if (position <= 11) return 450008;
  return 450007;
}

std::string FormatThousands(const std::string& number, char separator) {
  const bool negative = !number.empty() && number[0] == '-';
  const std::string digits = negative ? number.substr(1) : number;
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // For 1234567 the digits left are 6 at i = 1 and 3 at i = 4, which gives 1,234,567 with a
    // comma.
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

int32_t ClassScorePoints(int classIndex) {
  const ClassTableEntry* entry = GetClassEntry(classIndex + 100);
  if (entry == nullptr) return kUnlistedPoints;
  const int visual = entry->visType[0];
  for (const auto& row : kPoints) {
    if (MapVisId(row.visualId) == visual) return row.points;
  }
  return kUnlistedPoints;
}

int32_t RecordWeaponFired(int classIndex) {
  // The integer division drops the fraction: 50 points cost 12 and the unlisted 500 cost 125.
  return Record(ScoreList::weaponsFired, classIndex, ClassScorePoints(classIndex) / -4);
}
int32_t RecordAircraftKill(int classIndex) {
  return Record(ScoreList::aircraftKilled, classIndex, ClassScorePoints(classIndex));
}
int32_t RecordGroundKill(int classIndex) { return Record(ScoreList::groundKilled, classIndex, ClassScorePoints(classIndex)); }

int32_t RecordEmptyScoreEvent() {
  const std::lock_guard<std::mutex> hold(gScoresLock);
  // Not merged like the other events: each one adds its own zero node, so the list's length is the
  // number of events.
  gLists[ScoreList::empty].push_back(ScoreNode{});
  return 0;
}

int32_t InstantActionScoreEvent(int kind, int classIndex) {
  switch (kind) {
    case 0: return RecordWeaponFired(classIndex);
    case 3: return RecordEmptyScoreEvent();
    case 8: case 9: return RecordAircraftKill(classIndex);
    case 14: case 15: return RecordGroundKill(classIndex);
    default: return 1;
  }
}

std::vector<ScoreNode> TakeScoreList(int list) {
  const std::lock_guard<std::mutex> hold(gScoresLock);
  if (list < 0 || list >= ScoreList::count) return {};
  return std::exchange(gLists[list], {});
}
