#pragma once
// The unit tactics table: numbered entries, each a set of conditions on a unit's state with a
// score and two behaviour values. A unit that thinks for itself tests the entries of its group in
// order and takes the first its state satisfies (GroundTactics.h for battalions and brigades).
//
// The table is the campaign's "tt" file ("<campaign folder>\<name>.tt"), read when a theater is
// applied and replaced by the next read. The condition tests read it in memory and cost nothing
// beyond an index check; an index the table does not hold fails every test and returns 0.
//
// File layout: three 16-bit counts A, B and C (air, ground and spare groups), then A + B + C + 1
// entries of 68 bytes. Entry 0 is not used; 1..A are the air group, A + 1..A + B the ground group,
// the rest the third.
//
// Threads: the campaign thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A column value that passes its test whatever the unit's state.
inline constexpr uint8_t kTacticAny = 255;

// Offset  Size  Field
//      0     2  (not read)
//      2    30  name, NUL-terminated
//     32     1  team: 255 any, else equal
//     33     1  domain  } 255 in the domain: any; else both equal
//     34     1  type    }
//     35     1  padding
//     36     2  range minimum, cells (signed): 255 any; else minimum <= d <= maximum
//     38     2  range maximum, cells (signed)
//     40     2  padding
//     42    10  order or mission list: a first byte of 255 any; else one of the bytes before a 255
//     52     8  conditions A..H, each 255 any, non-zero needs true, 0 needs false
//     60     1  minimum 1: 255 any, else at least
//     61     1  match: 255 any, else equal
//     62     1  minimum 2: 255 any, else at least
//     63     1  supply rule
//     64     1  score
//     65     1  movement style
//     66     1  extra rule
//     67     1  padding
struct TacticData {
  static constexpr size_t kSize = 68;
  static constexpr size_t kNameSize = 30;
  static constexpr size_t kListSize = 10;
  static constexpr int kConditions = 8;

  uint16_t unused = 0;
  char name[kNameSize] = {};
  uint8_t team = kTacticAny;
  uint8_t domain = kTacticAny;
  uint8_t type = kTacticAny;
  int16_t rangeMin = kTacticAny;
  int16_t rangeMax = kTacticAny;
  uint8_t list[kListSize] = {kTacticAny, kTacticAny, kTacticAny, kTacticAny, kTacticAny,
                             kTacticAny, kTacticAny, kTacticAny, kTacticAny, kTacticAny};
  uint8_t conditions[kConditions] = {kTacticAny, kTacticAny, kTacticAny, kTacticAny,
                                     kTacticAny, kTacticAny, kTacticAny, kTacticAny};
  uint8_t minimum1 = kTacticAny;
  uint8_t match = kTacticAny;
  uint8_t minimum2 = kTacticAny;
  uint8_t supplyRule = 0;
  uint8_t score = 0;
  uint8_t movementStyle = 0;
  uint8_t extraRule = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U16(unused);
    io.Text(name, sizeof name);
    io.U8(team);
    io.U8(domain);
    io.U8(type);
    io.Reserved(1);
    io.S16(rangeMin);
    io.S16(rangeMax);
    io.Reserved(2);
    io.Bytes(list, sizeof list);
    io.Bytes(conditions, sizeof conditions);
    io.U8(minimum1);
    io.U8(match);
    io.U8(minimum2);
    io.U8(supplyRule);
    io.U8(score);
    io.U8(movementStyle);
    io.U8(extraRule);
    io.Reserved(1);
  }
};

// The groups of the table.
enum class TacticGroup : int { air = 0, ground = 1, spare = 2 };

struct TacticsTable {
  // Entry 0 is the unused one; empty for no table.
  std::vector<TacticData> entries;
  // Each group's count (A, B, C).
  uint16_t counts[3] = {};

  // The group's first index (1, A + 1, A + B + 1) and count.
  int First(TacticGroup group) const;
  int Count(TacticGroup group) const { return counts[static_cast<int>(group)]; }
  int Total() const { return static_cast<int>(entries.size()); }
};

// The table in the file's bytes; false (the table empty) on a file whose counts do not match its
// length, logged naming the file.
bool DecodeTacticsTable(const uint8_t* bytes, size_t size, const char* file, TacticsTable* table);
// The file's bytes for the table (its entries must be 1 + A + B + C).
std::vector<uint8_t> EncodeTacticsTable(const TacticsTable& table);

// Reads "<name>.tt" of the campaign folder into the program's table; without a readable file the
// table is empty (logged). True when read.
bool ReadTacticsTable(const char* name);
// The program's table.
const TacticsTable& GetTacticsTable();
// Replaces the program's table (the reader's last step; tests set their own).
void SetTacticsTable(TacticsTable table);

// The table's entry of the number; null for 0 or a number the table does not hold.
const TacticData* GetTactic(int number);

// The condition tests on entry `index` of the program's table: 1 pass, 0 fail.
int TacticTeamMatches(int index, int team);
int TacticClassMatches(int index, int domain, int type);
int TacticRangeMatches(int index, int distance);
int TacticListMatches(int index, int value);
// Condition 0..7 (A..H).
int TacticCondition(int index, int condition, bool value);
// Minimum 0 (the first) or 1 (the second).
int TacticMinimum(int index, int minimum, int value);
int TacticMatch(int index, int value);
// The behaviour bytes (0 for an index the table does not hold).
int TacticSupplyRule(int index);
int TacticScore(int index);
int TacticMovementStyle(int index);
int TacticExtraRule(int index);
// The entry's name ("" for an index the table does not hold).
const char* TacticName(int index);
