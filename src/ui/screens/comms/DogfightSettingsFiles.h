#pragma once
// The dogfight screen's saved settings: ".dfs" files in the campaign save folder, listed, loaded,
// saved and deleted by name. "New Game" holds the defaults of a new game: it is never listed,
// overwritten or deleted. A name typed for saving is a plain file name: no folder separators, no
// drive and no "..".
#include <string>
#include <vector>

class DogfightClass;

// The protected names, ending with null.
extern const char* const ProtectedDogfightNames[];

std::string DogfightSaveFolder();
// "<save folder>\<name>.dfs".
std::string DogfightFilePath(const std::string& name);
// The "New Game" path, the current file when none is chosen.
std::string NewGameDogfightPath();
// The path names a protected file (compared without regard to case or separator).
bool IsProtectedDogfightFile(const std::string& path);
// The names (without extension) of the folder's ".dfs" files, protected ones left out, sorted
// without regard to case.
std::vector<std::string> ListDogfightFiles();

enum class DogfightNameCheck { ok, empty, badName, protectedName, exists };
DogfightNameCheck CheckDogfightSaveName(const std::string& name);
// Writes the game's settings under the name; false for an empty, bad or protected name, or a
// failed write.
bool SaveDogfightFile(const std::string& name, const DogfightClass& game);
// Deletes the file unless it is protected; true when it was removed.
bool DeleteDogfightFile(const std::string& path);

// The current settings file: choosing one loads it into the game; clearing it (or deleting it)
// makes "New Game" current again.
const std::string& CurrentDogfightFile();
bool ChooseDogfightFile(const std::string& name, DogfightClass& game);
void ClearDogfightFile();
