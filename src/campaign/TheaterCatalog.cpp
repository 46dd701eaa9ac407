/*
 * Builds the catalog of installed theaters from their definition files, picks one by name and
 * switches the program over to it. ReadList has to run before a theater can be found;
 * ApplyStartTheater then chooses one and ApplyTheater moves the shared gFolders, class tables and
 * resource lists to it. Problems met on the way are collected in the catalog, and DescribeFailure
 * turns them into the message for the user. The reload hooks must be registered before
 * ApplyTheater runs, since it calls them in the middle of its sequence. OpenTheater is a separate
 * step that loads the cell grid and objective names.
 */
#include "campaign/TheaterCatalog.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "app/CommandLine.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/NamedCriticalSection.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/TodWeatherLists.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/objectives/ObjectiveNames.h"
#include "campaign/teams/PrioritySets.h"
#include "campaign/units/base/UnitTactics.h"
#include "datafile/KeywordFile.h"
#include "datafile/SimlibFile.h"
#include "platform/files/FileSystem.h"
#include "platform/files/TextLine.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"
#include "resmgr/TheaterArchives.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameThreads.h"

TheaterCatalog gTheaterCatalog;

namespace {

TheaterReloadHooks gReloadHooks;

// The flight recordings of the previous theater's flights.
void DeleteFlightRecordings(const std::string& folder) {
  // With an empty folder the paths built below would start at the root of the drive.
  if (folder.empty()) return;
  for (const platform::fs::DirectoryEntry& entry : platform::fs::ListDirectory(folder)) {
    // The extension starts at the last dot, so "a.b.flt" is deleted and "a.flt.bak" stays.
    const size_t dot = entry.name.rfind('.');
    if (entry.isDirectory || dot == std::string::npos || !platform::fs::EqualsIgnoreCase(entry.name.substr(dot), ".flt")) continue;
    platform::fs::RemoveFile(folder + "\\" + entry.name);
  }
}

}  // namespace

namespace {
TheaterDataFoldersHook gTheaterDataFolders = nullptr;
}  // namespace

void SetTheaterDataFoldersHook(TheaterDataFoldersHook hook) { gTheaterDataFolders = hook; }

namespace {

// The definition file's record, filled through the keyword table; its texts are owned by it.
struct TheaterRecord {
  char* name;
  char* desc;
  char* terraindir;
  char* campaigndir;
  char* bitmap;
  char* artdir;
  char* specartdir;
  char* uisounddir;
  char* moviedir;
  char* objectdir;
  char* datadir3d;
  char* acmidir;
  char* misctexdir;
  int32_t mintacan;
  char* sounddir;
  char* ziplistname;
  char* trainingdir;
};

// Each row stores the field's byte offset, which is why the record holds plain char pointers and
// not strings. The keyword is given apart from the field because "3ddatadir" could not be a C++
// name.
#define THEATER_TEXT(keyword, field, tag) {keyword, tag, KeywordType::text, offsetof(TheaterRecord, field), -1, ""}
const KeywordRow kTheaterRows[] = {
    THEATER_TEXT("name", name, 1),
    THEATER_TEXT("desc", desc, 2),
    THEATER_TEXT("terraindir", terraindir, 3),
    THEATER_TEXT("campaigndir", campaigndir, 4),
    THEATER_TEXT("bitmap", bitmap, 5),
    THEATER_TEXT("artdir", artdir, 6),
    THEATER_TEXT("specartdir", specartdir, 7),
    THEATER_TEXT("uisounddir", uisounddir, 8),
    THEATER_TEXT("moviedir", moviedir, 9),
    THEATER_TEXT("objectdir", objectdir, 10),
    THEATER_TEXT("3ddatadir", datadir3d, 11),
    THEATER_TEXT("acmidir", acmidir, 12),
    THEATER_TEXT("misctexdir", misctexdir, 13),
    {"mintacan", 14, KeywordType::integer, offsetof(TheaterRecord, mintacan), -1, "1"},
    THEATER_TEXT("sounddir", sounddir, 15),
    THEATER_TEXT("ziplistname", ziplistname, 16),
    THEATER_TEXT("trainingdir", trainingdir, 17),
    {},
};
#undef THEATER_TEXT

// A keyword absent from the file can leave its pointer null, and a std::string must not be built
// from null.
std::string Text(const char* text) { return text != nullptr ? text : ""; }

// Copies each text, so the record's own strings can be freed once this returns.
TheaterDef DefinitionOf(const TheaterRecord& record) {
  TheaterDef theater;
  theater.name = Text(record.name);
  theater.desc = Text(record.desc);
  theater.terraindir = Text(record.terraindir);
  theater.campaigndir = Text(record.campaigndir);
  theater.bitmap = Text(record.bitmap);
  theater.artdir = Text(record.artdir);
  theater.specartdir = Text(record.specartdir);
  theater.uisounddir = Text(record.uisounddir);
  theater.moviedir = Text(record.moviedir);
  theater.objectdir = Text(record.objectdir);
  theater.datadir3d = Text(record.datadir3d);
  theater.acmidir = Text(record.acmidir);
  theater.misctexdir = Text(record.misctexdir);
  theater.mintacan = record.mintacan;
  theater.sounddir = Text(record.sounddir);
  theater.ziplistname = Text(record.ziplistname);
  theater.trainingdir = Text(record.trainingdir);
  return theater;
}

// A folder given with a drive letter or as "//..." is taken as it is; any other lies under the data folder.
std::string FolderOf(const std::string& value) {
  // With the data folder "C:\Game", "terrdata\korea" becomes "C:\Game\terrdata\korea", while
  // "D:\korea" stays as it is. An empty value gives the data folder itself with a trailing
  // backslash, so callers that treat an absent entry differently must test for it first.
  if ((value.size() >= 2 && value[1] == ':') || value.rfind("//", 0) == 0 || value.rfind("/", 0) == 0) return value;
  return gFolders.data + "\\" + value;
}

void CopyText(char* buffer, const std::string& text) {
  // The buffer must hold kFolderSize characters; a longer text is cut to fit and still ends in a
  // null.
  std::snprintf(buffer, GlobalSettings::kFolderSize, "%s", text.c_str());
}

// A path as the user finds it on disk.
std::string Shown(const std::string& path) { return platform::fs::NativePath(path); }

// Why a definition cannot serve start-up, or empty when it can: it needs the theater's name and
// its terrain and object folders.
std::string MissingPart(const TheaterDef& theater) {
  // The comparison covers all fields, so this must run before ReadDefinition stores the file's
  // path, and mintacan must have its default of 1 for a definition to count as empty.
  if (theater == TheaterDef{}) return "the file is empty";
  const std::pair<const char*, const std::string*> required[] = {
      {"name", &theater.name}, {"terraindir", &theater.terraindir}, {"objectdir", &theater.objectdir}};
  for (const auto& [key, value] : required) {
    if (value->empty()) return std::string("no \"") + key + "\" line: the file is incomplete or cut short";
  }
  return {};
}

}  // namespace

void TheaterCatalog::Report(std::string problem) {
  // A theater left out changes what the player can fly: named on the terminal too.
  LogDataFileProblem(LogCat::general, true, "TheaterCatalog: %s", problem.c_str());
  // Moved only after the log line above has used the text.
  problems_.push_back(std::move(problem));
}

std::string TheaterCatalog::DescribeFailure(const std::string& requested) const {
  std::string text = "No theater could be started (the theater asked for is '" + requested + "').";
  for (const std::string& problem : problems_) text += "\n" + problem;
  const bool listed = std::any_of(theaters_.begin(), theaters_.end(), [&](const TheaterDef& theater) {
    return platform::fs::EqualsIgnoreCase(theater.name, requested);
  });
  // When the list itself could not be used, problems exist and no theater does; the lines above
  // already say why, so this one is left out. If "Balkans" is asked for and only Korea was read,
  // the text ends with "(it lists 'Korea')."
  if (!listed && (problems_.empty() || !theaters_.empty())) {
    std::string names;
    for (const TheaterDef& theater : theaters_) names += (names.empty() ? "'" : ", '") + theater.name + "'";
    text += "\n" + Shown(gFolders.data + "\\theater.lst") + " lists no theater of that name" +
            (names.empty() ? std::string(".") : " (it lists " + names + ").");
  }
  return text;
}

void TheaterCatalog::ReadList() {
  problems_.clear();
  const std::string path = gFolders.data + "\\theater.lst";
  const platform::fs::UniqueFile list = platform::fs::OpenUniqueFile(path, "rt");
  if (!list) {
    Report(Shown(path) + ": the list of installed theaters is missing");
    return;
  }
  platform::TextLine line;
  int named = 0;
  while (platform::ReadTextLine(list.get(), line, 1023)) {
    if (line.text.empty() || line.text[0] == '#' || line.text[0] == ';') continue;
    // Counted before the line is checked, so a list whose definitions all fail is not also
    // reported as naming none.
    ++named;
    const std::string listedAt = Shown(path) + ", line " + std::to_string(line.number);
    if (line.cut) {
      Report(listedAt + ": the line is longer than the 1023 characters a definition file's name may have");
      continue;
    }
    // The result is ignored on purpose of the loop: a bad definition has been reported by then,
    // and the remaining lines are still read.
    ReadDefinition(gFolders.data + "\\" + line.text, listedAt + ": the theater definition \"" + line.text + "\"");
  }
  if (named == 0) Report(Shown(path) + ": names no theater definition file (the file is empty or cut short)");
}

bool TheaterCatalog::ReadDefinition(const std::string& path, const std::string& listedAt) {
  // A directory is refused first, because some systems open one for reading without an error.
  SimlibFile* file = platform::fs::DirectoryExists(path) ? nullptr : SimlibFile::Open(path.c_str(), SimlibFlag::read);
  if (file == nullptr) {
    Report(listedAt.empty() ? Shown(path) + ": the theater definition cannot be opened"
                            : listedAt + " cannot be opened (" + Shown(path) + ")");
    return false;
  }
  TheaterRecord record{};
  const bool parsed = ParseKeywordFile(&record, kTheaterRows, file);
  file->Close();
  delete file;
  // Has to come before FreeKeywordStrings, which releases the texts the record points to. Both run
  // even after a failed parse, so whatever was filled in is released too.
  TheaterDef theater = DefinitionOf(record);
  FreeKeywordStrings(&record, kTheaterRows);
  const std::string missing = parsed ? MissingPart(theater) : "the file cannot be read";
  if (!missing.empty()) {
    Report(Shown(path) + ": " + missing + "; the theater is left out");
    return false;
  }
  theater.file = path;
  theaters_.push_back(std::move(theater));
  return true;
}

const TheaterDef* TheaterCatalog::GetTheater(int index) const {
  // The pointer leads into theaters_, so it holds only until the next ReadDefinition or Clear.
  return index >= 0 && index < Count() ? &theaters_[static_cast<size_t>(index)] : nullptr;
}

const TheaterDef* TheaterCatalog::FindTheater(const std::string& name) {
  for (const TheaterDef& theater : theaters_) {
    // Letter case does not matter, and of two theaters with the same name the one listed first is
    // found.
    if (platform::fs::EqualsIgnoreCase(theater.name, name)) return &theater;
  }
  // Ends the recursion below: without a Korea in the catalog the second call returns null here.
  // The setting has been changed to "Korea" and saved by then.
  if (platform::fs::EqualsIgnoreCase(name, "Korea")) return nullptr;
  CopyText(gGlobalSettings.curTheater, "Korea");
  gGlobalSettings.MarkChanged();
  gGlobalSettings.Save();
  return FindTheater("Korea");
}

const TheaterDef* TheaterCatalog::ApplyStartTheater() {
  // A theater named on the command line is not written to the settings here; that happens in
  // ApplyTheater, once it has loaded.
  std::string name = (gCommandLineGameFlags & CommandLineGameFlag::theater) != 0 && !gCommandLineTheater.empty()
                         ? gCommandLineTheater
                         : std::string(gGlobalSettings.curTheater);
  if (name.empty()) {
    name = "Korea";
    CopyText(gGlobalSettings.curTheater, name);
    gGlobalSettings.MarkChanged();
    gGlobalSettings.Save();
  }
  return FindTheater(name);
}

bool TheaterCatalog::ApplyTheater(const TheaterDef& theater) {
  const std::pair<const char*, const std::string*> folders[] = {{"terraindir", &theater.terraindir},
                                                                {"objectdir", &theater.objectdir}};
  // Both folders are checked before anything is touched, so a false from here leaves the previous
  // theater fully in force.
  for (const auto& [key, value] : folders) {
    const std::string folder = FolderOf(*value);
    if (!platform::fs::DirectoryExists(folder)) {
      Report(Shown(theater.file) + ": the folder \"" + Shown(folder) + "\" that \"" + key + "\" names does not exist");
      return false;
    }
  }
  CloseKeptFiles();
  // Where an entry is tested for being empty and skipped, the folder already in force stays, be it
  // from start-up or from the theater before.
  if (!theater.campaigndir.empty()) gFolders.campaignSave = FolderOf(theater.campaigndir);
  if (!theater.trainingdir.empty()) gFolders.training = FolderOf(theater.trainingdir);
  gFolders.theater = FolderOf(theater.terraindir);
  gFolders.object = gFolders.object3d = FolderOf(theater.objectdir);
  // These entries are not tested, so an absent one points its folder at the data folder.
  gFolders.misctex = FolderOf(theater.misctexdir);
  gFolders.movie = FolderOf(theater.moviedir);
  gFolders.uiArt = gFolders.uiArt1 = gFolders.uiArt2 = FolderOf(theater.artdir);
  // Emptied rather than kept when absent, so that the previous theater's special art is not added
  // to the search path further down.
  gFolders.uiArtSpecial = theater.specartdir.empty() ? std::string() : FolderOf(theater.specartdir);
  gFolders.uiSound = FolderOf(theater.uisounddir);
  // The theater's sound folder; the base one stays the data folder's "sounds".
  if (!theater.sounddir.empty()) gFolders.sound2 = FolderOf(theater.sounddir);
  if (!theater.acmidir.empty()) gFolders.acmibin = FolderOf(theater.acmidir);
  DeleteFlightRecordings(gFolders.acmibin);
  minTacan_ = theater.mintacan;
  CallHook(gReloadHooks.resetDogfightList, "DogfightClass::ResetAircraftList");
  // The old class tables go before the new ones are tried. After a failure here the settings still
  // name the former theater, since SetCurrentTheater is not reached.
  UnloadClassTables();
  ClassTablesProblem problem;
  if (!TryLoadClassTables("Vortan4", &problem)) {
    Report(Shown(theater.file) + ": the class tables cannot be loaded from the folders it names: " + problem.message +
           " (" + problem.detail + ")");
    return false;
  }
  LoadTheaterArchives(theater.ziplistname);
  CallHook(gReloadHooks.reloadMenuLists, "LoadMenuResourceLists");
  FreeStringTable();
  LoadStringTable("Strings");
  LoadPrioritySets();
  if (gTheaterDataFolders != nullptr) {
    gTheaterDataFolders(gFolders.theater.c_str(), gFolders.misctex.c_str(), gFolders.object.c_str(),
                        FolderOf(theater.datadir3d.empty() ? theater.objectdir : theater.datadir3d).c_str());
    // The graphics' folders join the search order in front: the data folder goes first again.
    ResSetDirectory(gFolders.data.c_str());
  }
  // Must follow the graphics hook and ResSetDirectory above, which rearrange the search order.
  if (!gFolders.uiArtSpecial.empty()) ResAddPath(gFolders.uiArtSpecial.c_str(), false);
  ReadCampAIInputs("Vortan4");
  ReadTacticsTable("Vortan4");
  CallHook(gReloadHooks.reloadEffects, "Load2DEffectData");
  // Reads the visual ids out of gClassTables, so it has to wait until the new theater's tables are
  // loaded.
  RegisterCloudTypes();
  CallHook(gReloadHooks.clearScreenSelections, "ClearScreenSelections");
  // Saved this late so that only a theater whose folders and class tables loaded becomes the
  // configured one.
  SetCurrentTheater(theater);
  LoadTodWeatherLists(gFolders.theater);
  return true;
}

void TheaterCatalog::SetCurrentTheater(const TheaterDef& theater) {
  // The settings file is written only when the name really changes; a difference in case alone
  // does not count.
  if (!platform::fs::EqualsIgnoreCase(gGlobalSettings.curTheater, theater.name)) {
    CopyText(gGlobalSettings.curTheater, theater.name);
    gGlobalSettings.MarkChanged();
    gGlobalSettings.Save();
  }
}

namespace {
constexpr int16_t kDefaultTheaterCells = 500;  // a theater without a cell grid
std::array<std::vector<uint16_t>, kCloudKinds> gCloudTypes;
}  // namespace

void SetTheaterReloadHooks(const TheaterReloadHooks& hooks) { gReloadHooks = hooks; }
TheaterReloadHooks CurrentTheaterReloadHooks() { return gReloadHooks; }

void RegisterCloudTypes() {
  for (int kind = 0; kind < kCloudKinds; ++kind) {
    std::vector<uint16_t>& ids = gCloudTypes[static_cast<size_t>(kind)];
    // Emptied first, or applying a second theater would add its ids to those of the first.
    ids.clear();
    for (int j = 1; j <= 254 && ids.size() < kMaxCloudTypes; ++j) {
      // Kind 1 at j = 3 looks up (2, 9, 1, 3, 3).
      const uint8_t key[8] = {2, 9, 1, static_cast<uint8_t>(kind + 2), static_cast<uint8_t>(j), 0, 0, 0};
      const int index = FindClassEntry(gClassTables, key);
      // The first gap ends the kind: with entries for j = 1, 2 and 4, two ids are kept and the
      // fourth is never looked up.
      if (index < 0) break;
      ids.push_back(gClassTables.entries[static_cast<size_t>(index)].visType[0]);
    }
  }
}

const std::vector<uint16_t>& CloudTypes(int kind) {
  // Lives as long as the program, so a reference to it can be returned for a kind out of range.
  static const std::vector<uint16_t> kNone;
  return kind >= 0 && kind < kCloudKinds ? gCloudTypes[static_cast<size_t>(kind)] : kNone;
}

int OpenTheater(const char* name) {
  // Held to the end of the function, so the fallback grid is also set up under the lock.
  const NamedLockGuard lock(campCritical);
  if (LoadTheaterCells(name) == 1) {
    LoadObjectiveNames(name);
    return 1;
  }
  LogPrint(LogCat::campaign, LogLevel::warn, "Failed to open theater: %s, using default theater.\n", name);
  // Both sizes are set before AllocateCellGrid, which is passed none. Objective names are not
  // loaded on this path.
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = kDefaultTheaterCells;
  AllocateCellGrid();
  return 0;
}
