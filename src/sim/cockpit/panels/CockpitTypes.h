#pragma once
// The versions of the 2D cockpit art: per aircraft cockpit, per variant and per screen size the art
// was drawn for. Read once at graphics start-up; the cockpit choice scores the entries against the
// screen and the wanted cockpit and marks those whose art it found.
//
// art\ckptart\Common\ckpittypes.dat, text read through the resource manager, one entry a line:
//
//   # width height variant cockpit
//   1024 768 Default V16A50
//   800  600 Default V16A50
//
// Two decimal integers and two words (at most 127 characters each) separated by white space;
// anything after the fourth item is ignored. Lines that are empty or begin with a line end, "#"
// or "/" are skipped; a line may begin with blanks. Lines are read in pieces of at most 511
// characters (a longer line continues as the next piece). A line that does not hold the four
// items, whose number lies beyond an int's range, or whose word is longer than 127 characters,
// is logged ("Bad line in file %s: %s") and skipped. The list ends sorted by width, then height.
#include <string>
#include <vector>

struct CockpitTypeEntry {
  int width = 0;
  int height = 0;
  std::string variant;
  std::string cockpit;
  int present = 0;  // set by the cockpit choice once it has looked for the art

  bool operator==(const CockpitTypeEntry&) const = default;
};

// The program's cockpit type list, kept from start-up to exit.
extern std::vector<CockpitTypeEntry> gCockpitTypes;

inline constexpr const char* kCockpitArtFolder = "art\\ckptart\\";
inline constexpr const char* kCockpitTypesFile = "art\\ckptart\\Common\\ckpittypes.dat";
inline constexpr size_t kCockpitTypeWordLimit = 127;

// Empties the list and reads the file into it; a missing file logs "NO COCKPIT TYPES DATAFILE
// PRESENT !!!" and leaves the list empty.
void ReadCockpitTypes();
// The file's text for the entries, one line each.
std::string EncodeCockpitTypes(const std::vector<CockpitTypeEntry>& entries);
