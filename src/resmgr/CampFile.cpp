#include "resmgr/CampFile.h"

#include <cstring>

#include "app/GlobalSettings.h"
#include "app/LogFile.h"
#include "app/NotBuiltYet.h"
#include "platform/FileSystem.h"
#include "resmgr/ResMgr.h"

namespace {

constexpr const char* kSaveKinds[] = {"obj", "obd", "uni", "tea", "wth", "plt", "mil", "tri", "evl", "smd", "sqd", "pol"};
constexpr const char* kObjectKinds[] = {"ct",  "ini", "ucd", "ocd", "fcd", "vcd", "wcd", "rcd", "icd", "rwd", "vsd",
                                        "swd", "acd", "wld", "phd", "pd",  "fed", "ssd", "rkt", "ddp", "ui"};

template <size_t N>
bool KindIn(const char* kind, const char* const (&kinds)[N]) {
  for (const char* listed : kinds) {
    if (platform::fs::EqualsIgnoreCase(kind, listed)) return true;
  }
  return false;
}

// Both the save and the campaign folder start as "<data>\Campaign\Save".
std::string SaveFolder() {
  return !gFolders.campaignSave.empty() ? gFolders.campaignSave : gFolders.data + "\\Campaign\\Save";
}

}  // namespace

std::string CampFileFolder(const char* kind) {
  if (std::strcmp(kind, "cmp") == 0 || KindIn(kind, kSaveKinds)) return SaveFolder();
  if (KindIn(kind, kObjectKinds)) return gFolders.object;
  return SaveFolder();
}

FILE* OpenCampFile(const char* name, const char* kind, const char* mode) {
  if (name == nullptr || kind == nullptr || mode == nullptr) return nullptr;
  NotBuiltYet("OpenCampFile from the campaign archive");
  const std::string file = std::string(name) + "." + kind;
  if (!ResDataNameIsSafe(file.c_str())) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Campaign file \"%s\" is refused: it names a place outside its folder\n",
             file.c_str());
    return nullptr;
  }
  const std::string path = CampFileFolder(kind) + "\\" + file;
  // Reads go through the directory (an archive may serve the file); writes go to the disk.
  return mode[0] == 'r' && std::strchr(mode, '+') == nullptr ? ResFOpen(path.c_str(), mode)
                                                             : platform::fs::OpenFile(path, mode);
}

void CloseCampFile(FILE* file) {
  if (file != nullptr) ResFClose(file);
}
