#pragma once
// The type lists of the sim's data folders (actypes.lst, mistypes.lst): a count, then one base name
// per line. Lines that are empty or begin with ";" are skipped; a name is trimmed of blanks.
#include <cstddef>
#include <string>

class SimlibFile;

// The next base name of the list, or empty at its end. Lines are read whole, so the rest of a long
// comment never passes for a name; a name longer than nameSize - 1 characters is given whole (up to
// a line's room) with tooLong set, so that it can be refused by name.
struct ListedName {
  std::string name;
  bool tooLong = false;
};
ListedName NextListedName(SimlibFile& list, size_t nameSize);
