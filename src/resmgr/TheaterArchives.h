#pragma once
// The zip archives of the current theater, listed in a list file of the data folder:
//   <count>
//   <separator><archive name>     (one per line, relative to the data folder)
#include <string>

// Detaches the previous theater's archives and mounts those of the list (empty: "ziplist.fil")
// at the data folder, without replace, in list order (so the first listed wins a name). A missing
// list file is fatal; an archive that cannot be mounted, or whose name leads outside the data
// folder, is left out with a log line.
void LoadTheaterArchives(const std::string& listName);
// Detaches every theater archive and forgets the list (shut-down).
void UnloadTheaterArchives();
// The number of theater archives mounted.
int TheaterArchiveCount();
