/*
 * Pulls names off a type list one at a time, with a mark on those that do not fit.
 */
#include "sim/airframe/TypeList.h"

#include "datafile/SimlibFile.h"

namespace {

std::string Trimmed(const char* text) {
  std::string name(text);
  const size_t first = name.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  name.erase(0, first);
  name.erase(name.find_last_not_of(" \t") + 1);
  return name;
}

}  // namespace

ListedName NextListedName(SimlibFile& list, size_t nameSize) {
  char line[260];
  while (list.ReadLine(line, sizeof line) == 0) {
    std::string name = Trimmed(line);
    if (name.empty() || name[0] == ';') continue;
    // nameSize counts a terminator, so 8 admits 7 characters; a cut line is refused however short
    // it trims.
    const bool tooLong = list.LineCut() || name.size() > nameSize - 1;
    return {std::move(name), tooLong};
  }
  return {};
}
