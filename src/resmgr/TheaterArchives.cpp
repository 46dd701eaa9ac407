/*
 * Mounts the archives named by a list file in the data folder and remembers their descriptors, so
 * that the next load or an unload can detach them. The list holds a count followed by that many
 * names separated by white space. A name that is too long, refused or cannot be mounted costs only
 * its own archive, while a list that ends early stops the loop.
 */
#include "resmgr/TheaterArchives.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "platform/DebugOutput.h"
#include "platform/files/FileSystem.h"
#include "resmgr/ResMgr.h"

namespace {
// The descriptors of the mounted theater archives, in list order.
std::vector<int> gTheaterArchives;

constexpr size_t kNameLimit = 259;

// After the one separator character the list's format skips, the next word, read whole; empty at
// the end of the file.
std::string NextArchiveName(FILE* list) {
  // The read of the count stops right after its digits, so for "2", a newline and "a.zip b.zip"
  // this takes the newline first.
  if (std::fgetc(list) == EOF) return {};
  int c = std::fgetc(list);
  while (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = std::fgetc(list);
  std::string name;
  for (; c != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r'; c = std::fgetc(list)) {
    name += static_cast<char>(c);
  }
  // The separator goes back because the next call discards one character unconditionally; without
  // this, "b.zip" would be read as ".zip".
  if (c != EOF) std::ungetc(c, list);
  return name;
}

// What the list's faults take from the player: the theater's files.
void Warn(const std::string& path, const std::string& what) {
  LogDataFileProblem(LogCat::general, true, "%s: %s", platform::fs::NativePath(path).c_str(), what.c_str());
}
}  // namespace

void UnloadTheaterArchives() {
  for (const int archive : gTheaterArchives) ResDetach(archive);
  gTheaterArchives.clear();
}

void LoadTheaterArchives(const std::string& listName) {
  const std::string name = listName.empty() ? "ziplist.fil" : listName;
  // The old archives go before the new list is opened, so a list without a usable count leaves
  // none mounted.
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
  if (std::fscanf(list, "%d", &count) != 1 || count <= 0) {
    Warn(path, "no archive count on its first line (the file is empty or damaged): no theater archive is mounted");
  } else {
    for (int i = 0; i < count; ++i) {
      const std::string archive = NextArchiveName(list);
      if (archive.empty()) {
        // `i` counts the names read so far, skipped ones included: a list announcing 5 but holding
        // 2 stops here with `i` at 2.
        Warn(path, "names " + std::to_string(i) + " of its " + std::to_string(count) +
                       " archives (the file is cut short): the others are not mounted");
        break;
      }
      if (archive.size() > kNameLimit) {
        Warn(path, "archive " + std::to_string(i + 1) + ": the name is longer than 259 characters; it is skipped");
        continue;
      }
      // The list is data: its names must stay inside the data folder.
      if (!ResDataNameIsSafe(archive.c_str())) {
        LogPrint(LogCat::general, LogLevel::warn, "%s: archive \"%s\" is refused: it names a place outside the data folder\n",
                 path.c_str(), archive.c_str());
        continue;
      }
      const std::string archivePath = data + "\\" + archive;
      const int descriptor = ResAttach(data.c_str(), archivePath.c_str(), false);
      if (descriptor >= 0) {
        // Only successful mounts are kept, so TheaterArchiveCount can be lower than the list's
        // count.
        gTheaterArchives.push_back(descriptor);
      } else {
        Warn(archivePath, "the theater archive that " + name + " names cannot be mounted (it is missing, empty, cut "
                          "short or no zip archive): the files it holds are missing");
      }
    }
  }
  std::fclose(list);
  ResSetDirectory(data.c_str());
}

int TheaterArchiveCount() { return static_cast<int>(gTheaterArchives.size()); }
