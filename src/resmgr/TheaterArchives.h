#pragma once
// The zip archives of the current theater, listed in a list file of the data folder:
//   <count>
//   <separator><archive name>     (one per line, relative to the data folder)
#include <string>

// Detaches the previous theater's archives and mounts those of the list (empty: "ziplist.fil").
// A missing list file is fatal.
void LoadTheaterArchives(const std::string& listName);
// Detaches every theater archive and forgets the list (shut-down).
void UnloadTheaterArchives();
