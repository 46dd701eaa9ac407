/*
 * Decodes, holds and queries one program-wide table of tactic entries. ReadTacticsTable fetches
 * the file's bytes, DecodeTacticsTable checks them against their own counts, and SetTacticsTable
 * installs the result, empty if either step failed. The condition tests and behaviour getters then
 * look their entry up through one bounds-checked helper, so until a table is installed they answer
 * 0 or an empty name.
 */
#include "campaign/units/base/UnitTactics.h"

#include <string>
#include <utility>

#include "app/log/LogFile.h"
#include "platform/ByteCursor.h"
#include "platform/ByteFields.h"
#include "resmgr/CampFile.h"

namespace {

// Three 16-bit counts stand in front of the entries.
constexpr size_t kCountsSize = 6;
static_assert(platform::FieldsSize(TacticData{}) == TacticData::kSize);

TacticsTable gTacticsTable;

// The pointer leads into the table's own vector, so it must not be kept across SetTacticsTable,
// which replaces that storage.
const TacticData* Entry(int index) {
  if (index < 0 || index >= gTacticsTable.Total()) return nullptr;
  return &gTacticsTable.entries[static_cast<size_t>(index)];
}

int AnyOrEqual(uint8_t column, int value) { return column == kTacticAny || column == value ? 1 : 0; }
// The column is a lower bound: a column of 3 passes 3 and 4 but fails 2.
int AtLeast(uint8_t column, int value) { return column == kTacticAny || value >= column ? 1 : 0; }

}  // namespace

int TacticsTable::First(TacticGroup group) const {
  // Starts at 1 to step over the unused entry 0. With counts 2, 3 and 1 the groups begin at 1, 3
  // and 6.
  int first = 1;
  for (int g = 0; g < static_cast<int>(group); ++g) first += counts[g];
  return first;
}

bool DecodeTacticsTable(const uint8_t* bytes, size_t size, const char* file, TacticsTable* table) {
  *table = TacticsTable{};
  platform::ByteReader in(bytes, size);
  // A braced list is evaluated left to right, so the three reads take the counts in file order.
  uint16_t counts[3] = {in.U16(), in.U16(), in.U16()};
  if (in.Failed()) {
    LogDataFileProblem(LogCat::campaign, false, "Tactics table %s: %zu bytes hold no counts: no tactics are used", file,
                       size);
    return false;
  }
  // The added one is entry 0, which no count includes. Counts 2, 3 and 1 make 7 entries, so the
  // file must have 6 + 7 * 68 = 482 bytes.
  const size_t entries = static_cast<size_t>(counts[0]) + counts[1] + counts[2] + 1;
  const size_t wanted = kCountsSize + entries * TacticData::kSize;
  // An exact match is required before anything is allocated, so the entry loop below cannot run
  // out of bytes and trailing data is refused too.
  if (size != wanted) {
    LogDataFileProblem(LogCat::campaign, false,
                       "Tactics table %s: its counts %u, %u and %u need %zu bytes, the file has %zu: no tactics are used",
                       file, counts[0], counts[1], counts[2], wanted, size);
    return false;
  }
  std::vector<TacticData> read(entries);
  for (TacticData& entry : read) platform::DecodeWhole(entry, in);
  table->entries = std::move(read);
  for (int g = 0; g < 3; ++g) table->counts[g] = counts[g];
  return true;
}

std::vector<uint8_t> EncodeTacticsTable(const TacticsTable& table) {
  std::vector<uint8_t> out(kCountsSize);
  // The writer points into the vector's present storage, so the counts must be written before the
  // entries are appended and the vector grows.
  platform::ByteWriter counts(out.data(), out.size());
  for (const uint16_t count : table.counts) counts.U16(count);
  for (const TacticData& entry : table.entries) platform::AppendFields(entry, out);
  return out;
}

bool ReadTacticsTable(const char* name) {
  const std::string file = CampFileFolder("tt") + "\\" + name + ".tt";
  const CampFileBytes bytes = ReadCampFile(name, "tt");
  TacticsTable table;
  bool read = false;
  if (!bytes) {
    LogDataFileProblem(LogCat::campaign, false, "Tactics table %s is missing: no tactics are used", file.c_str());
  } else {
    read = DecodeTacticsTable(reinterpret_cast<const uint8_t*>(bytes.data.get()), bytes.size, file.c_str(), &table);
  }
  // Runs after a failure as well, so the previous table's tactics do not stay in use.
  SetTacticsTable(std::move(table));
  return read;
}

const TacticsTable& GetTacticsTable() { return gTacticsTable; }

void SetTacticsTable(TacticsTable table) { gTacticsTable = std::move(table); }

// Number 0 is refused here, but the tests below accept index 0 and read entry 0 when a table is
// loaded.
const TacticData* GetTactic(int number) { return number == 0 ? nullptr : Entry(number); }

int TacticTeamMatches(int index, int team) {
  const TacticData* entry = Entry(index);
  return entry != nullptr ? AnyOrEqual(entry->team, team) : 0;
}

int TacticClassMatches(int index, int domain, int type) {
  const TacticData* entry = Entry(index);
  if (entry == nullptr) return 0;
  // Only the domain can waive this test; a type of 255 beside a definite domain is compared like
  // any other type.
  return entry->domain == kTacticAny || (entry->domain == domain && entry->type == type) ? 1 : 0;
}

int TacticRangeMatches(int index, int distance) {
  const TacticData* entry = Entry(index);
  if (entry == nullptr) return 0;
  // Both ends are inclusive. The wildcard is looked for in the minimum alone, and the maximum is
  // then ignored.
  return entry->rangeMin == kTacticAny || (entry->rangeMin <= distance && distance <= entry->rangeMax) ? 1 : 0;
}

int TacticListMatches(int index, int value) {
  const TacticData* entry = Entry(index);
  if (entry == nullptr) return 0;
  if (entry->list[0] == kTacticAny) return 1;
  for (const uint8_t item : entry->list) {
    // A later 255 ends the list: 3, 7, 255 accepts 3 and 7 and nothing after them. Without one,
    // all ten bytes are compared.
    if (item == kTacticAny) break;
    if (item == value) return 1;
  }
  return 0;
}

int TacticCondition(int index, int condition, bool value) {
  const TacticData* entry = Entry(index);
  if (entry == nullptr || condition < 0 || condition >= TacticData::kConditions) return 0;
  const uint8_t column = entry->conditions[condition];
  if (column == kTacticAny) return 1;
  return (column != 0) == value ? 1 : 0;
}

int TacticMinimum(int index, int minimum, int value) {
  const TacticData* entry = Entry(index);
  if (entry == nullptr) return 0;
  // Any selector other than 0 takes the second minimum.
  return AtLeast(minimum == 0 ? entry->minimum1 : entry->minimum2, value);
}

int TacticMatch(int index, int value) {
  const TacticData* entry = Entry(index);
  return entry != nullptr ? AnyOrEqual(entry->match, value) : 0;
}

int TacticSupplyRule(int index) {
  const TacticData* entry = Entry(index);
  return entry != nullptr ? entry->supplyRule : 0;
}

int TacticScore(int index) {
  const TacticData* entry = Entry(index);
  return entry != nullptr ? entry->score : 0;
}

int TacticMovementStyle(int index) {
  const TacticData* entry = Entry(index);
  return entry != nullptr ? entry->movementStyle : 0;
}

int TacticExtraRule(int index) {
  const TacticData* entry = Entry(index);
  return entry != nullptr ? entry->extraRule : 0;
}

const char* TacticName(int index) {
  const TacticData* entry = Entry(index);
  return entry != nullptr ? entry->name : "";
}
