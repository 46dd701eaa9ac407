/*
 * Reads, checks, searches and writes the text table of rack groups and racks. Read walks the file
 * line by line through fixed stages: the group count, the group lines, the rack count, the rack
 * lines. The counts size the arrays and the numbered lines then fill them, so a number outside its
 * count stops the load, while a malformed line is only logged. FindCommonRack searches the result,
 * and Format writes text that Read accepts.
 */
#include "vortlib/classtable/RackTable.h"

#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "app/log/LogFile.h"
#include "platform/files/TextLine.h"

namespace {

bool OnlyBlanks(const char* text) {
  for (; *text != '\0'; ++text) {
    // The cast matters: isspace is undefined for a negative char, which bytes above 127 can be.
    if (std::isspace(static_cast<unsigned char>(*text)) == 0) return false;
  }
  return true;
}

// Also keeps a negative count from turning into a huge size in the resize calls.
bool CountInRange(long count) { return count >= 0 && count <= RackTable::kMaxEntries; }

}  // namespace

// Every fault changes what the stores can load: the player hears of it.
void RackTable::Warn(const char* format, ...) const {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  // Uses the line number Read stored last, so it suits only faults of the current line; checks
  // made after the loop log directly.
  LogDataFileProblem(LogCat::weapon, true, "%s, line %d: %s", fileName_.c_str(), lineNumber_, text);
}

void RackTable::Clear() {
  groups_.clear();
  racks_.clear();
}

const RackGroup* RackTable::Group(int group) const {
  return group >= 0 && group < NumGroups() ? &groups_[static_cast<size_t>(group)] : nullptr;
}

const Rack* RackTable::GetRack(int rack) const {
  return rack >= 0 && rack < NumRacks() ? &racks_[static_cast<size_t>(rack)] : nullptr;
}

bool RackTable::ReadGroupLine(const char* line, std::string* error) {
  int group = 0, count = 0, used = 0;
  // %n is not counted in the result, so 2 means both numbers were read. For \"Group3 2 14 15\"
  // used is 8, and the rack list starts right after the count.
  if (std::sscanf(line, "Group%d %d%n", &group, &count, &used) < 2) {
    Warn("Error in rack group line %s", line);
    return true;
  }
  if (group < 0 || group >= NumGroups()) {
    *error = fileName_ + ": rack group " + std::to_string(group) + " lies outside the " + std::to_string(NumGroups()) +
             " groups of NumGroups";
    return false;
  }
  RackGroup& entry = groups_[static_cast<size_t>(group)];
  // A second line for the same group replaces the first.
  entry.racks.clear();
  const char* rest = line + used;
  while (static_cast<int>(entry.racks.size()) < count) {
    char* end = nullptr;
    const long rack = std::strtol(rest, &end, 10);
    // strtol did not move, so there is no further number on the line.
    if (end == rest) break;
    entry.racks.push_back(static_cast<int32_t>(rack));
    rest = end;
  }
  // The count becomes the number of racks really read: \"Group3 4 14 15\" ends with count 2 and a
  // warning.
  entry.count = static_cast<int32_t>(entry.racks.size());
  if (entry.count < count) {
    Warn("Error in rack group %d - wrong rack count (should be %d)", group, entry.count);
  } else if (!OnlyBlanks(rest)) {
    Warn("Error in rack group line %s", line);
  }
  return true;
}

bool RackTable::ReadRackLine(const char* line, std::string* error) {
  int rack = 0, classIndex = 0, capacity = 0, mode = 0;
  // The mode is optional and stays 0 when left out: \"Rack5 120 3\" gives class 120, capacity 3,
  // mode 0.
  if (std::sscanf(line, "Rack%d %d %d %d", &rack, &classIndex, &capacity, &mode) < 3) {
    Warn("\"%s\" is not a rack line (Rack<n> <class> <capacity> [<mode>]); it is skipped", line);
    return true;
  }
  if (rack < 0 || rack >= NumRacks()) {
    *error = fileName_ + ": rack " + std::to_string(rack) + " lies outside the " + std::to_string(NumRacks()) +
             " racks of NumRacks";
    return false;
  }
  racks_[static_cast<size_t>(rack)] = Rack{classIndex, capacity, mode};
  return true;
}

// Has to wait for the end of the file, because the group lines come before the number of racks is
// known.
void RackTable::CheckGroupsRacks() const {
  for (size_t group = 0; group < groups_.size(); ++group) {
    for (const int32_t rack : groups_[group].racks) {
      if (rack >= 0 && rack < NumRacks()) continue;
      LogDataFileProblem(LogCat::weapon, true, "%s: rack group %zu lists rack %d, outside the %d racks of NumRacks",
                         fileName_.c_str(), group, rack, NumRacks());
    }
  }
}

bool RackTable::Read(FILE* file, const std::string& fileName, std::string* error) {
  Clear();
  if (file == nullptr) return true;
  fileName_ = fileName;
  enum class Expect { numGroups, group, numRacks, rack } expect = Expect::numGroups;
  int groupLinesLeft = 0;
  platform::TextLine text;
  while (platform::ReadTextLine(file, text, 260)) {
    lineNumber_ = text.number;
    if (!text.ended) Warn("the last line has no line end: the file is cut short");
    const char* line = text.text.c_str();
    // A lone '\\r' is an empty line of a file with CR LF line ends.
    if (line[0] == '#' || line[0] == '\0' || line[0] == '\r') continue;
    int count = 0;
    // Tested on each line because NumRacks may also arrive early, while group lines are still due.
    const bool numRacks = std::sscanf(line, "NumRacks %d", &count) == 1;
    if (expect == Expect::numGroups) {
      if (std::sscanf(line, "NumGroups %d", &count) != 1) {
        Warn("\"%s\" comes before the NumGroups line; it is skipped", line);
        continue;
      }
      if (!CountInRange(count)) {
        *error = fileName + ": NumGroups " + std::to_string(count) + " is not a number of groups";
        return false;
      }
      groups_.resize(static_cast<size_t>(count));
      groupLinesLeft = count;
      expect = count > 0 ? Expect::group : Expect::numRacks;
    } else if (expect == Expect::group && !numRacks) {
      if (!ReadGroupLine(line, error)) return false;
      // A malformed group line uses up its turn too, so one bad line does not make the reader take
      // NumRacks for late.
      if (--groupLinesLeft == 0) expect = Expect::numRacks;
    } else if (expect == Expect::group || expect == Expect::numRacks) {
      if (!numRacks) {
        Warn("\"%s\" stands between the groups and the NumRacks line; it is skipped", line);
        continue;
      }
      if (groupLinesLeft > 0) {
        // With 5 groups announced and 2 still due, this reports 3 of 5. Groups without a line stay
        // empty.
        Warn("NumRacks comes after %d of the %d groups of NumGroups", NumGroups() - groupLinesLeft, NumGroups());
      }
      if (!CountInRange(count)) {
        *error = fileName + ": NumRacks " + std::to_string(count) + " is not a number of racks";
        return false;
      }
      // Racks that get no line keep these defaults.
      racks_.assign(static_cast<size_t>(count), Rack{});
      expect = Expect::rack;
    } else if (!ReadRackLine(line, error)) {
      return false;
    }
  }
  if (expect != Expect::rack) {
    LogDataFileProblem(LogCat::weapon, true, "%s: the file ends before its %s line (it is empty or cut short); %s",
                       fileName.c_str(), expect == Expect::numGroups ? "NumGroups" : "NumRacks",
                       expect == Expect::numGroups ? "no rack group or rack is known" : "no rack is known");
  }
  CheckGroupsRacks();
  return true;
}

int RackTable::FindCommonRack(int groupA, int groupB, int count) const {
  const RackGroup* a = Group(groupA);
  const RackGroup* b = Group(groupB);
  if (a == nullptr || b == nullptr || b->count > 1000) return -1;
  for (const int32_t rack : a->racks) {
    // The range test comes first because it guards the subscript. Rack 0 is never offered.
    if (rack < 1 || rack >= NumRacks() || racks_[static_cast<size_t>(rack)].capacity < count) continue;
    for (const int32_t other : b->racks) {
      // The order of group A decides: with A = 3, 7, 9 and B = 9, 7, rack 7 wins if its capacity
      // reaches the count, otherwise 9 is tried.
      if (other == rack) return rack;
    }
  }
  return -1;
}

std::string RackTable::Format(const std::vector<RackGroup>& groups, const std::vector<Rack>& racks) {
  std::string text = "# Rack groups of the hardpoints, then the racks\n";
  text += "NumGroups " + std::to_string(groups.size()) + "\n";
  for (size_t g = 0; g < groups.size(); ++g) {
    text += "Group" + std::to_string(g) + " " + std::to_string(groups[g].racks.size());
    for (const int32_t rack : groups[g].racks) text += " " + std::to_string(rack);
    text += "\n";
  }
  text += "NumRacks " + std::to_string(racks.size()) + "\n";
  for (size_t r = 0; r < racks.size(); ++r) {
    // Skipped racks still count in NumRacks, so the others keep their numbers and these read back
    // as defaults.
    if (racks[r].classIndex == 0) continue;
    text += "Rack" + std::to_string(r) + " " + std::to_string(racks[r].classIndex) + " " +
            std::to_string(racks[r].capacity) + " " + std::to_string(racks[r].launchMode) + "\n";
  }
  return text;
}
