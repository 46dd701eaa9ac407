#pragma once
// The installation's folders, the current theater and the few values that survive between runs,
// read at the very start from three small text files (or the registry) and written back in part.
//
// Text files, one key a line, no blanks around "=":
//   gs_<key>=<text to the end of the line>
//   gr_<key>=<byte count> <hex byte> <hex byte> ...      (exactly the key's size)
//   gi_<key>=<decimal number>
// global.cfg holds the folders, the pilot and initData; version.cfg dataFilesVersion;
// config\options.cfg curTheater, movieMode, the gr and the gi keys. Only options.cfg is written
// by the program; the text of the other two is for the tools that make an installation.
// Example global.cfg:
//   gs_baseDir=/home/pilot/calix
//   gs_theaterDir=/home/pilot/calix\terrdata\korea
//   gr_PilotCallsign=13 56 69 70 65 72 00 00 00 00 00 00 00 00
//
// The settings file is looked for in the program's folder, then in the current folder; the
// registry stand-in's key "Software\Meridane\Tessaro\Vortan" (platform/Registry.h) gives the data
// folder as a fall-back, or every key in registry mode. A line of the wrong form is skipped; a gr
// value of the wrong size is logged and skipped. A baseDir that names another folder than the one
// global.cfg was read from asks the user whether to go on; "No" ends the program. Pilot names and callsigns are kept as data;
// whoever builds a file name from one passes it through platform::fs::SafeFileNameComponent.
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr const char* kSettingsRegistryKey = "Software\\Meridane\\Tessaro\\Vortan";

class GlobalSettings {
 public:
  static constexpr int kRegistryMode = 1;
  static constexpr int kTextMode = 2;
  static constexpr int kFolderSize = 260;
  static constexpr int kCallsignSize = 13;
  static constexpr int kPilotNameSize = 20;
  static constexpr int kInitDataSize = 436;

  enum class File { global, version, options };

  // A non-zero mode replaces the mode; clears the values, finds the settings folder and loads.
  // True only when the load succeeded and the data folder is not empty.
  bool Init(int mode);
  // The same with the program's folder and the current folder given.
  bool Init(int mode, std::string_view programFolder, std::string_view currentFolder);
  // Reads global.cfg, version.cfg and config\options.cfg from the settings folder, else from the
  // data folder the registry gave; true when global.cfg was read and baseDir names the folder it was read from (or
  // the user accepted that it does not).
  bool LoadTextFile();
  // The text of one of the three files with the keys it carries, in the table's order.
  std::string FileText(File file) const;
  // Writes when something changed; false when nothing was to be saved or the save failed.
  bool Save();
  void MarkChanged() { changed_ = 1; }
  bool Changed() const { return changed_ != 0; }

  int Mode() const { return mode_; }
  const char* SettingsFolder() const { return settingsFolder_; }
  const char* ReadFolder() const { return readFolder_; }

  char baseDir[kFolderSize] = {};
  char curTheater[kFolderSize] = {};
  char theaterDir[kFolderSize] = {};
  char misctexDir[kFolderSize] = {};
  char movieDir[kFolderSize] = {};
  char objectDir[kFolderSize] = {};
  char uiArtDir[kFolderSize] = {};
  char uiSoundDir[kFolderSize] = {};
  char dataFilesVersion[kFolderSize] = {};
  char movieMode[kFolderSize] = {};
  uint8_t PilotCallsign[kCallsignSize] = {};
  uint8_t PilotName[kPilotNameSize] = {};
  uint8_t initData[kInitDataSize] = {};
  int32_t HostIDX = 0;
  int32_t SkipIntro = 0;

 private:
  void Clear();
  void FindSettingsFolder(std::string_view programFolder, std::string_view currentFolder);
  bool LoadRegistry();
  bool SaveRegistry();
  bool SaveTextFile();

  int mode_ = kTextMode;
  int changed_ = 0;
  char settingsFolder_[kFolderSize] = {};
  char readFolder_[kFolderSize] = {};
};

extern GlobalSettings gGlobalSettings;

// The program's folder variables, filled from the settings by ApplyDefaultFolders and
// repointed by the theater switch.
struct ProgramFolders {
  std::string data;        // the data folder, root of every other path
  std::string theater;     // the current theater's terrain
  std::string object;      // 3D objects, class tables, sound-effects table
  std::string object3d;    // the object folder as the 3D data keeps it
  std::string misctex;
  std::string movie;
  std::string uiArt;
  std::string uiArt1, uiArt2;  // the menus' two art folders
  std::string uiArtSpecial;    // the theater's special art folder, searched first; empty when it names none
  std::string uiSound;
  std::string sound1, sound2;  // the base sound folder (the data folder's "sounds") and the theater's
  std::string campaignSave, tacticalSave, debrief, pictures, acmibin;
  std::string training;  // the theater's training missions
};

extern ProgramFolders gFolders;

// Fills empty folders with their defaults, copies them into gFolders, and saves when a default
// was applied. Run at the end of the command-line parse.
void ApplyDefaultFolders();
