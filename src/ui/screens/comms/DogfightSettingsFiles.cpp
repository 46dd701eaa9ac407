/*
 * Turns a settings name into a path in the campaign save folder and lists, writes, loads and
 * removes the files there. Saving and choosing both pass the name through CheckDogfightSaveName
 * first, and protected paths are recognised in the form Normal gives them. Choosing, deleting and
 * clearing share one current path, which falls back to the New Game file.
 */
#include "ui/screens/comms/DogfightSettingsFiles.h"

#include <algorithm>
#include <cctype>

#include "campaign/modes/Dogfight.h"
#include "platform/files/FileSystem.h"
#include "resmgr/CampFile.h"
#include "ui/screens/logbook/FileWindows.h"

const char* const ProtectedDogfightNames[] = {"New Game", nullptr};

namespace {

constexpr const char* kExtension = "dfs";

// Empty until it is set or first asked for; CurrentDogfightFile then fills in the New Game path.
std::string gCurrentFile;

// Lower case with "/" as the separator, for comparing paths.
std::string Normal(const std::string& path) {
  std::string out = platform::fs::NativePath(path);
  // The cast to unsigned char keeps tolower defined for characters above 127, which are negative
  // where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string DogfightSaveFolder() { return CampFileFolder("cmp"); }

std::string DogfightFilePath(const std::string& name) { return DogfightSaveFolder() + "\\" + name + "." + kExtension; }

std::string NewGameDogfightPath() { return DogfightSaveFolder() + "\\New Game.dfs"; }

bool IsProtectedDogfightFile(const std::string& path) {
  const std::string wanted = Normal(path);
  for (const char* const* name = ProtectedDogfightNames; *name != nullptr; ++name) {
    if (Normal(DogfightFilePath(*name)) == wanted) return true;
  }
  return false;
}

std::vector<std::string> ListDogfightFiles() {
  std::vector<std::string> names;
  for (const std::string& file : MatchingFiles(DogfightSaveFolder() + "\\*." + kExtension)) {
    // Drops the dot and the three letters of the extension: "duel.dfs" has 8 characters, so the
    // first 4, "duel", stay.
    const std::string name = file.substr(0, file.size() - 4);
    if (!IsProtectedDogfightFile(DogfightFilePath(name))) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return Normal(a) < Normal(b); });
  return names;
}

DogfightNameCheck CheckDogfightSaveName(const std::string& name) {
  if (name.empty()) return DogfightNameCheck::empty;
  if (name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos) {
    return DogfightNameCheck::badName;
  }
  const std::string path = DogfightFilePath(name);
  if (IsProtectedDogfightFile(path)) return DogfightNameCheck::protectedName;
  return platform::fs::FileExists(path) ? DogfightNameCheck::exists : DogfightNameCheck::ok;
}

bool SaveDogfightFile(const std::string& name, const DogfightClass& game) {
  const DogfightNameCheck check = CheckDogfightSaveName(name);
  // A name already in use passes, so saving overwrites that file; asking the player first is left
  // to the caller.
  if (check != DogfightNameCheck::ok && check != DogfightNameCheck::exists) return false;
  return game.SaveSettings(DogfightFilePath(name));
}

bool DeleteDogfightFile(const std::string& path) {
  if (path.empty() || IsProtectedDogfightFile(path)) return false;
  const bool removed = platform::fs::RemoveFile(path);
  if (Normal(path) == Normal(gCurrentFile)) ClearDogfightFile();
  return removed;
}

const std::string& CurrentDogfightFile() {
  if (gCurrentFile.empty()) gCurrentFile = NewGameDogfightPath();
  return gCurrentFile;
}

bool ChooseDogfightFile(const std::string& name, DogfightClass& game) {
  const DogfightNameCheck check = CheckDogfightSaveName(name);
  // A protected name passes here, unlike in saving, so that New Game can be loaded.
  if (check == DogfightNameCheck::empty || check == DogfightNameCheck::badName) return false;
  gCurrentFile = DogfightFilePath(name);
  game.SetSettingsFile(gCurrentFile);
  return game.LoadSettings() != 0;
}

void ClearDogfightFile() { gCurrentFile = NewGameDogfightPath(); }
