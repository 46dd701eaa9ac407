#pragma once
// Where the menus find their art: the theater's special art folder (only when the theater names
// one), the theater's art folder, then the main art folder configured at start-up. A folder that
// is not set stands for the data folder.
#include <cstdio>
#include <string>
#include <vector>

// The folders in search order.
std::vector<std::string> MenuArtFolders();

// A name's path in one of the folders. Menu names start with the art folder's own name
// ("art\main\main.scf"): in a folder of that name the name's first part is the folder itself.
std::string MenuArtPath(const std::string& folder, const std::string& name);

// Opens the name's path in each folder through the resource manager, in search order and each
// path once; the stream of the first that opens, or null. `opened` receives that file's path. A name that would
// climb out of the folders (rooted, a drive, "..") opens nothing.
FILE* OpenMenuArtFile(const std::string& name, const char* mode, std::string* opened = nullptr);
