#include "resmgr/TheaterArchives.h"

#include <cstdio>
#include <vector>

#include "app/GlobalSettings.h"
#include "app/LogFile.h"
#include "app/Version.h"
#include "platform/DebugOutput.h"
#include "platform/FileSystem.h"
#include "resmgr/ResMgr.h"

namespace {
// The descriptors of the mounted theater archives, in list order.
std::vector<int> gTheaterArchives;
}  // namespace

void UnloadTheaterArchives() {
  for (const int archive : gTheaterArchives) ResDetach(archive);
  gTheaterArchives.clear();
}

void LoadTheaterArchives(const std::string& listName) {
  const std::string name = listName.empty() ? "ziplist.fil" : listName;
  UnloadTheaterArchives();

  const std::string& data = gFolders.data;
  const std::string path = data + "\\" + name;
  FILE* list = platform::fs::OpenFile(path, "rt");
  if (list == nullptr) {
    const std::string text = "Failed to open " + path + "\n";
    platform::DebugOutput(text);
    ErrorExit(text.c_str(), __LINE__, "Winmain", kBuildDate);
  }
  int count = 0;
  if (std::fscanf(list, "%d", &count) == 1 && count > 0) {
    char archive[260];
    for (int i = 0; i < count && std::fscanf(list, "%*c%259s", archive) == 1; ++i) {
      // The list is data: its names must stay inside the data folder.
      if (!ResDataNameIsSafe(archive)) {
        LogPrint(LogCat::general, LogLevel::warn, "%s: archive \"%s\" is refused: it names a place outside the data folder\n",
                 path.c_str(), archive);
        continue;
      }
      const int descriptor = ResAttach(data.c_str(), (data + "\\" + archive).c_str(), false);
      if (descriptor >= 0) gTheaterArchives.push_back(descriptor);
    }
  }
  std::fclose(list);
  ResSetDirectory(data.c_str());
}

int TheaterArchiveCount() { return static_cast<int>(gTheaterArchives.size()); }
