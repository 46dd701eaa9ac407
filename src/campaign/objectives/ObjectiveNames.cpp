/*
 * Gives objectives their display names from an index kept in memory and a text file opened anew
 * for each lookup. LoadObjectiveNames must have succeeded first; until then lookups leave the
 * caller's buffer unchanged. An objective without a name of its own is named after its parent and
 * its type, in a word order chosen by language.
 */
#include "campaign/objectives/ObjectiveNames.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "app/log/LogFile.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampaignText.h"
#include "campaign/objectives/Objective.h"
#include "resmgr/CampFile.h"

namespace {

TextTable gNameIndex;
std::string gNameFile;
constexpr int kNameLength = 80;

// The empty text needs its own test because strchr also finds the terminating zero.
bool StartsWithVowel(const char* text) { return text[0] != '\0' && std::strchr("AEIOUaeiou", text[0]) != nullptr; }

}  // namespace

void LoadObjectiveNames(const char* name) {
  const CampFileBytes index = ReadCampFile(name, "idx");
  if (!index) return;
  // Filled separately and moved over only on success, so a bad index leaves the names loaded
  // earlier in use.
  TextTable table;
  const std::string fileName = std::string(name) + ".idx";
  if (!table.SetIndex(reinterpret_cast<const uint8_t*>(index.data.get()), index.size, TextTable::Count::entries,
                      fileName.c_str())) {
    return;
  }
  gNameIndex = std::move(table);
  gNameFile = name;
}

void FreeObjectiveNames() {
  gNameIndex.Clear();
  gNameFile.clear();
}

char* ReadObjectiveName(int index, char* buffer, int length) {
  if (buffer == nullptr || length <= 0) return buffer;
  if (gNameIndex.Empty()) return buffer;
  FILE* file = OpenCampFile(gNameFile.c_str(), "wch", "rb");
  // Null is returned only for a text file that cannot be opened; a bad index gives an empty
  // string.
  if (file == nullptr) return nullptr;
  buffer[0] = '\0';
  const std::vector<uint16_t>& offsets = gNameIndex.Offsets();
  if (index >= 0 && index < gNameIndex.EntryCount()) {
    // An entry runs up to the offset of the next one: offsets 100 and 112 mean 12 bytes. The cap
    // leaves room for the terminator.
    const size_t size = std::min<size_t>(offsets[size_t(index) + 1] - offsets[size_t(index)], size_t(length) - 1);
    size_t got = 0;
    if (std::fseek(file, offsets[static_cast<size_t>(index)], SEEK_SET) == 0) got = std::fread(buffer, 1, size, file);
    buffer[got] = '\0';
  }
  CloseCampFile(file);
  return buffer;
}

char* ObjectiveClass::GetName(char* buffer, int size, int capitalize) {
  // Without a name table there is no name to give: the caller's text stays as it was.
  if (buffer == nullptr || size <= 0 || gNameIndex.Empty()) return buffer;
  char own[kNameLength] = {};
  std::string name;
  if (nameIndex_ != 0) {
    if (ReadObjectiveName(nameIndex_, own, kNameLength) != nullptr) name = own;
  } else if (auto* parent = AsObjective(GetParentObjective(this)); parent != nullptr) {
    char parentName[kNameLength] = {};
    if (ReadObjectiveName(parent->GetNameIndex(), parentName, kNameLength) == nullptr) parentName[0] = '\0';
    const std::vector<std::string>& types = NameTables().objectiveTypes;
    const std::string type = static_cast<size_t>(GetType()) < types.size() ? types[static_cast<size_t>(GetType())] : "";
    const int language = GetLanguageNumber();
    if (language == 4) {
      // With type "Bridge" and parent "Oslo", language 4 gives "Bridge d'Oslo", 5 to 7 give
      // "Bridge Oslo" and the others "Oslo Bridge".
      name = type + (StartsWithVowel(parentName) ? " d'" : " de ") + parentName;
    } else if (language >= 5 && language <= 7) {
      name = type + " " + parentName;
    } else {
      name = std::string(parentName) + " " + type;
    }
  } else {
    LogPrint(LogCat::campaign, LogLevel::trace,
             "Objective #%d got 'Nowhere' name -> increase iteration depth or give it an own name\n", GetCampID());
    if (ReadObjectiveName(0, own, kNameLength) != nullptr) name = own;
  }
  const size_t length = std::min(name.size(), static_cast<size_t>(size) - 1);
  std::memcpy(buffer, name.data(), length);
  buffer[length] = '\0';
  // The cast is needed because islower is undefined for negative char values, which accented
  // letters can have.
  if (capitalize != 0 && std::islower(static_cast<unsigned char>(buffer[0]))) {
    buffer[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(buffer[0])));
  }
  buffer[size - 1] = '\0';
  return buffer;
}

char* ObjectiveClass::GetFullName(char* buffer, int size, int capitalize) { return GetName(buffer, size, capitalize); }
