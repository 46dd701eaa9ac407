/*
 * Fills, writes and queries a nine by nine table of engagement rules. Read takes one raw byte to
 * choose the format, then walks the rows in order: the merge mask first, then nine entries through
 * ReadEntry. Elements are stored one lower than in the file, and Write adds the one back.
 * CanEngage looks up its entry through Entry, which clamps both classes, so an odd class number
 * cannot index outside the table.
 */
#include "sim/ai/data/ManeuverData.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/Version.h"
#include "app/log/LogFile.h"
#include "datafile/SimlibFile.h"
#include "sim/ai/data/DataTokens.h"

ManeuverTable gManeuverTable;

namespace {

constexpr char kTextFormat = 'A';
constexpr char kBinaryFormat = 'B';

std::string CellName(int row, int column) {
  return "row " + std::to_string(row) + " column " + std::to_string(column);
}

bool ReadMask(SimlibFile& file, int row, uint32_t* mask, std::string* error) {
  const auto token = aidata::NextToken(file, "the merge mask of row " + std::to_string(row), error);
  if (!token) return false;
  unsigned value = 0;
  // A token that does not start as a hexadecimal number gives the mask 0 instead of failing the
  // read; "1f" gives 31.
  if (std::sscanf(token->c_str(), "%x", &value) != 1) value = 0;
  *mask = value;
  return true;
}

// Three lengths (stored as signed bytes), then the elements of the three lists.
bool ReadEntry(SimlibFile& file, int row, int column, ManeuverEntry* entry, std::string* error) {
  const std::string cell = CellName(row, column);
  int lengths[3];
  for (int list = 0; list < 3; ++list) {
    const auto token = aidata::NextToken(file, cell + " length " + std::to_string(list + 1), error);
    if (!token) return false;
    // The cast narrows the number to a signed byte before the sign test, so 200 becomes -56 and is
    // refused.
    lengths[list] = static_cast<int8_t>(aidata::ToInteger(*token));
    if (lengths[list] < 0) {
      *error = std::string(file.Path()) + ": " + cell + " list " + std::to_string(list + 1) + " has the negative length " +
               std::to_string(lengths[list]);
      return false;
    }
  }
  for (int list = 0; list < 3; ++list) {
    auto& values = entry->lists[static_cast<size_t>(list)];
    for (int i = 0; i < lengths[list]; ++i) {
      const auto token = aidata::NextToken(file, cell + " list " + std::to_string(list + 1) + " element", error);
      if (!token) return false;
      // For the tokens "1 1 0 1 3" the lengths are 1, 1 and 0, and the lists become {0}, {2} and
      // {}. Values are appended, so the entry has to be empty beforehand; Read sees to that by
      // calling Free first.
      values.push_back(static_cast<int>(aidata::ToInteger(*token)) - 1);
    }
  }
  return true;
}

bool IsV2(const std::string& token) {
  return token.size() == 2 && (token[0] == 'V' || token[0] == 'v') && token[1] == '2';
}

}  // namespace

void ManeuverTable::Load() {
  Free();
  const std::unique_ptr<SimlibFile> file(SimlibFile::Open(kFilePath, SimlibFlag::read));
  if (file == nullptr) return;  // the file reader has logged it; nothing may be engaged
  std::string error;
  // Read clears the error for an unknown format letter because it has already logged that case
  // itself; the test for an empty reason avoids a second, blank entry.
  if (!Read(*file, &error) && !error.empty()) LogDataFileProblem(LogCat::digi, true, "%s", error.c_str());
}

bool ManeuverTable::Read(SimlibFile& file, std::string* error) {
  Free();
  char letter = 0;
  // The letter is taken as a raw byte, not as a token, so token reading starts right behind it.
  if (file.Read(&letter, 1) != 0) {
    *error = std::string(file.Path()) + ": empty";
    return false;
  }
  // The table was just emptied, so after such a file CanEngage answers false for every pair of
  // classes.
  if (letter == kBinaryFormat) return true;
  if (letter != kTextFormat) {
    LogError("Bad Maneuver Data File Format", 1447, "Digimain", kBuildDate);
    error->clear();
    return false;
  }
  bool good = true;
  for (int row = 0; good && row < kClasses; ++row) {
    good = ReadMask(file, row, &mergeMask[static_cast<size_t>(row)], error);
    for (int column = 0; good && column < kClasses; ++column) {
      good = ReadEntry(file, row, column, &table[static_cast<size_t>(row)][static_cast<size_t>(column)], error);
    }
  }
  if (!good) {
    Free();
    return false;
  }
  // At the end of the file GetNext would hand back the previous token, so TokenFound has to be
  // asked before the text is looked at.
  const char* last = file.GetNext();
  version2 = file.TokenFound() && IsV2(last);
  return true;
}

void ManeuverTable::Write(SimlibFile& file) const {
  // The "A" must be the very first byte, as Read expects it there; the explanatory lines start
  // with ";" and are skipped as comments.
  file.Printf("A\n; per own combat class: merge mask (hex), then per target class the three list lengths and\n"
              "; the lists' elements (counted from 1)\n");
  for (int row = 0; row < kClasses; ++row) {
    file.Printf("%x\n", mergeMask[static_cast<size_t>(row)]);
    for (int column = 0; column < kClasses; ++column) {
      const ManeuverEntry& entry = Entry(row, column);
      file.Printf(" %d %d %d", static_cast<int>(entry.lists[0].size()), static_cast<int>(entry.lists[1].size()),
                  static_cast<int>(entry.lists[2].size()));
      for (const auto& list : entry.lists) {
        for (int value : list) file.Printf(" %d", value + 1);
      }
      file.Printf("\n");
    }
  }
  if (version2) file.Printf("V2\n");
}

void ManeuverTable::Free() {
  for (auto& row : table) {
    for (auto& entry : row) {
      for (auto& list : entry.lists) list.clear();
    }
  }
  mergeMask.fill(0);
  version2 = false;
}

int ManeuverTable::ClampClass(int combatClass) {
  // Both ends go to the top class: -1 and 9 each become 8, not the nearest valid value.
  return combatClass < 0 || combatClass > kMaxClass ? kMaxClass : combatClass;
}

const ManeuverEntry& ManeuverTable::Entry(int ownClass, int targetClass) const {
  return table[static_cast<size_t>(ClampClass(ownClass))][static_cast<size_t>(ClampClass(targetClass))];
}

bool ManeuverTable::CanEngage(int ownClass, int targetClass, float ata, int flags) const {
  const ManeuverEntry& entry = Entry(ownClass, targetClass);
  bool wvr = (flags & kWvr) != 0 && !entry.Empty(1);
  // The angle limit applies only to a list of exactly one element. With the stored value 0, a
  // target at 1.0 radian fails (limit 0.785); with 1 it passes (limit 1.571); with 2 or more no
  // angle is checked.
  if (wvr && entry.lists[1].size() == 1) {
    const int limit = entry.lists[1].front();
    if (limit == 0 && ata > kNose45) wvr = false;
    if (limit == 1 && ata > kNose90) wvr = false;
  }
  // The angle plays no part here, so a target refused within visual range can still be accepted
  // when kBvr is also asked for and the first list is not empty.
  const bool bvr = (flags & kBvr) != 0 && !entry.Empty(0);
  return wvr || bvr;
}
