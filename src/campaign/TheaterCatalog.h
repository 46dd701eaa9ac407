#pragma once
// The installed theaters. "theater.lst" in the data folder names one definition file per line
// (lines beginning with "#" or ";" and empty lines are skipped); each definition is a keyword
// keyword file (the data-file reader's text form) of "keyword value" lines:
//
//   name        Korea
//   terraindir  terrdata\korea
//   objectdir   terrdata\korea\objects
//   ziplistname ziplist.fil
//
// Applying a theater points the program's folders at it and mounts its archives.
//
// A definition must give the theater's name and its terrain and object folders, those folders must
// exist and the class tables must load from them: a list that names no definition, a definition
// that cannot be read, is empty or is cut short, a missing folder or class tables that do not load
// are logged as a warning naming the file and why, and kept for the message that start-up gives
// when no theater can be started.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TheaterDef {
  std::string name, desc, terraindir, campaigndir, bitmap, artdir, specartdir, uisounddir, moviedir, objectdir,
      datadir3d, acmidir, misctexdir;
  int mintacan = 1;
  std::string sounddir, ziplistname, trainingdir;
  std::string file;  // the definition file it was read from

  bool operator==(const TheaterDef&) const = default;
};

class TheaterCatalog {
 public:
  // Reads "theater.lst" of the data folder; a missing list leaves the catalog empty.
  void ReadList();
  // Appends the definition read from the file; false when it cannot be read or lacks a part that
  // start-up needs. `listedAt` names where the path came from ("theater.lst, line 2: ..."), so a
  // line that names no file is blamed on the list.
  bool ReadDefinition(const std::string& path, const std::string& listedAt = "");
  int Count() const { return static_cast<int>(theaters_.size()); }
  const TheaterDef* GetTheater(int index) const;
  // The theater with the name, falling back to "Korea" (which becomes the configured theater).
  const TheaterDef* FindTheater(const std::string& name);
  // The configured theater, or the one the command line named.
  const TheaterDef* ApplyStartTheater();
  // False when the theater's terrain or object folder does not exist (nothing is changed then) or
  // its class tables cannot be loaded from them (the folders then point at the theater).
  bool ApplyTheater(const TheaterDef& theater);
  void SetCurrentTheater(const TheaterDef& theater);
  void Clear() {
    theaters_.clear();
    problems_.clear();
  }

  // The lowest TACAN channel of the theater applied last (its "mintacan").
  int MinTacan() const { return minTacan_; }

  // What went wrong since the list was read, one line each, naming the file and why.
  const std::vector<std::string>& Problems() const { return problems_; }
  // The text that tells the user why the theater of that name could not be started.
  std::string DescribeFailure(const std::string& requested) const;

 private:
  void Report(std::string problem);

  std::vector<TheaterDef> theaters_;
  std::vector<std::string> problems_;
  int minTacan_ = 1;
};

extern TheaterCatalog gTheaterCatalog;

// Points the graphics at a theater's 3D data folders when it is applied: the terrain folder, the
// miscellaneous texture folder, the object folder and the 3D data folder (the graphics registers
// it; none: nothing).
using TheaterDataFoldersHook = void (*)(const char* terrain, const char* misctex, const char* objects,
                                        const char* data3d);
void SetTheaterDataFoldersHook(TheaterDataFoldersHook hook);

// What a theater switch reloads in the parts above the campaign: the dogfight screens' aircraft
// list, the menus' resource lists, the graphics' 2D effect data and the three selections the
// screens keep. Each registers its own; one not registered is reported as not built yet.
struct TheaterReloadHooks {
  void (*resetDogfightList)() = nullptr;
  void (*reloadMenuLists)() = nullptr;
  void (*reloadEffects)() = nullptr;
  void (*clearScreenSelections)() = nullptr;
};
void SetTheaterReloadHooks(const TheaterReloadHooks& hooks);
TheaterReloadHooks CurrentTheaterReloadHooks();

// The cloud kinds' visual ids for the weather, found in the class table when a theater is applied:
// kind k (0..2) takes the entries classed (2, 9, 1, k + 2, j) for j = 1, 2, ... up to the first j
// the table lacks, at most kMaxCloudTypes of them.
inline constexpr int kCloudKinds = 3;
inline constexpr size_t kMaxCloudTypes = 10;
void RegisterCloudTypes();
// The kind's visual ids (empty beyond the kinds).
const std::vector<uint16_t>& CloudTypes(int kind);

// Opens the theater for a campaign: its cell grid and its objective names, under "campCritical".
// 1; 0, logged, when the cell grid cannot be loaded: the theater is then 500 x 500 empty cells.
int OpenTheater(const char* name);
