#pragma once
// The weapon racks of a theater, "Rack.dat": which racks a hardpoint can carry (rack groups) and
// what each rack is (its own class, how many weapons it holds, a third value the stores read as
// the launch mode).
//
//   # comment lines begin with '#'
//   NumGroups 2
//   Group0 2 1 3            group 0: 2 racks, numbers 1 and 3
//   Group1 1 3
//   NumRacks 4
//   Rack1 120 1 0           rack 1: class-table index 120, 1 weapon, third value 0
//   Rack3 121 3             rack 3: class 121, 3 weapons, third value 0 (absent)
//
// Lines are read whole, their first 260 characters; lines that begin with '#' or a line end are
// skipped everywhere. A group line with fewer numbers than its count keeps those it has and logs
// "Error in rack group %d - wrong rack count (should be %d)"; one with text behind its numbers logs
// "Error in rack group line %s" (weapons, warn). Lines that are not rack lines are skipped among
// the racks. A file that ends early leaves the later parts empty. Each of these, a line out of its
// place, a group listing a rack beyond NumRacks and a file cut short are named to the player with
// the file and the line.
//
// A group or rack number outside the declared counts, or a count that is negative or above
// kMaxEntries, is a data error that Read reports (the loader stops the program with it).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct RackGroup {
  int32_t count = 0;
  std::vector<int32_t> racks;
};

struct Rack {
  int32_t classIndex = 0;  // class-table index of the rack's own class
  int32_t capacity = 0;    // weapons it holds
  int32_t launchMode = 0;  // the third value, 0 when absent
};

class RackTable {
 public:
  static constexpr int kMaxEntries = 65536;

  // Replaces the table with the file's; false with the reason for a data error (fileName names
  // the file in it). Null leaves the table empty.
  bool Read(FILE* file, const std::string& fileName, std::string* error);
  void Clear();

  int NumGroups() const { return static_cast<int>(groups_.size()); }
  int NumRacks() const { return static_cast<int>(racks_.size()); }
  const RackGroup* Group(int group) const;
  const Rack* GetRack(int rack) const;

  // The first rack of group a (in its order) that group b lists too, numbered 1..NumRacks()-1
  // and holding at least count weapons; -1 when either group does not exist, group b lists more
  // than 1000 racks, or none qualifies.
  int FindCommonRack(int groupA, int groupB, int count) const;

  // The text of a rack file with these groups and racks (the sample data); racks whose class
  // index is 0 are left out.
  static std::string Format(const std::vector<RackGroup>& groups, const std::vector<Rack>& racks);

 private:
  bool ReadGroupLine(const char* line, std::string* error);
  bool ReadRackLine(const char* line, std::string* error);
  void CheckGroupsRacks() const;
  // A fault of the line being read, named with the file and the line.
  void Warn(const char* format, ...) const __attribute__((format(printf, 2, 3)));

  std::vector<RackGroup> groups_;
  std::vector<Rack> racks_;
  std::string fileName_;
  int lineNumber_ = 0;
};
