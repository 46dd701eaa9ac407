#pragma once
// The visual-id map of a theater, "visid.map": visual ids 0..1399 remapped to other models.
//
//   // comment lines begin with '/'
//   120 => 845
//   121 => 845
//
// Lines that begin with '/', a line end or a carriage return are skipped, and so are lines that do
// not give two numbers. The table starts as the identity; a line "from => to" with 0 <= from < 1400
// sets from to to, any other from is ignored. Lines that do not give two numbers, a from outside
// the table, an empty file and one cut short (its last line without a line end) are named to the
// player.
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class VisIdMap {
 public:
  static constexpr int kSize = 1400;

  VisIdMap() { Reset(); }
  void Reset();
  // Applies the lines of an open text stream; null leaves the table as it is. Faults are named with
  // the file's name.
  void Read(FILE* file, const char* fileName = "visid.map");
  // table[id] for ids 0..1399; any other id unchanged.
  int Map(int id) const { return id >= 0 && id < kSize ? table_[static_cast<size_t>(id)] : id; }

  // The text of a map file giving these pairs (the sample data).
  static std::string Format(const std::vector<std::pair<int, int>>& pairs);

 private:
  std::array<int, kSize> table_;
};
