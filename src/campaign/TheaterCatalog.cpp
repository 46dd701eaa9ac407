#include "campaign/TheaterCatalog.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/CommandLine.h"
#include "app/GlobalSettings.h"
#include "app/NotBuiltYet.h"
#include "datafile/KeywordFile.h"
#include "datafile/SimlibFile.h"
#include "platform/FileSystem.h"
#include "resmgr/TheaterArchives.h"
#include "vortlib/ClassTable.h"

TheaterCatalog gTheaterCatalog;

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

std::string Text(const char* text) { return text != nullptr ? text : ""; }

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
  if ((value.size() >= 2 && value[1] == ':') || value.rfind("//", 0) == 0 || value.rfind("/", 0) == 0) return value;
  return gFolders.data + "\\" + value;
}

void CopyText(char* buffer, const std::string& text) {
  std::snprintf(buffer, GlobalSettings::kFolderSize, "%s", text.c_str());
}

}  // namespace

void TheaterCatalog::ReadList() {
  FILE* list = platform::fs::OpenFile(gFolders.data + "\\theater.lst", "rt");
  if (list == nullptr) return;
  char line[1024];
  while (std::fgets(line, sizeof line, list) != nullptr) {
    if (line[0] == '\n' || line[0] == '\r' || line[0] == '#' || line[0] == ';' || line[0] == '\0') continue;
    line[std::strcspn(line, "\r\n")] = '\0';
    ReadDefinition(gFolders.data + "\\" + line);
  }
  std::fclose(list);
}

bool TheaterCatalog::ReadDefinition(const std::string& path) {
  SimlibFile* file = SimlibFile::Open(path.c_str(), SimlibFlag::read);
  if (file == nullptr) return false;
  TheaterRecord record{};
  const bool parsed = ParseKeywordFile(&record, kTheaterRows, file);
  file->Close();
  delete file;
  if (parsed) theaters_.push_back(DefinitionOf(record));
  FreeKeywordStrings(&record, kTheaterRows);
  return parsed;
}

const TheaterDef* TheaterCatalog::GetTheater(int index) const {
  return index >= 0 && index < Count() ? &theaters_[static_cast<size_t>(index)] : nullptr;
}

const TheaterDef* TheaterCatalog::FindTheater(const std::string& name) {
  for (const TheaterDef& theater : theaters_) {
    if (platform::fs::EqualsIgnoreCase(theater.name, name)) return &theater;
  }
  if (platform::fs::EqualsIgnoreCase(name, "Korea")) return nullptr;
  CopyText(gGlobalSettings.curTheater, "Korea");
  gGlobalSettings.MarkChanged();
  gGlobalSettings.Save();
  return FindTheater("Korea");
}

const TheaterDef* TheaterCatalog::ApplyStartTheater() {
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
  gFolders.theater = FolderOf(theater.terraindir);
  gFolders.object = gFolders.object3d = FolderOf(theater.objectdir);
  gFolders.misctex = FolderOf(theater.misctexdir);
  gFolders.movie = FolderOf(theater.moviedir);
  gFolders.uiArt = gFolders.uiArt1 = gFolders.uiArt2 = FolderOf(theater.artdir);
  gFolders.uiSound = FolderOf(theater.uisounddir);
  // The theater's sound folder; the base one stays the data folder's "sounds".
  if (!theater.sounddir.empty()) gFolders.sound2 = FolderOf(theater.sounddir);
  NotBuiltYet("TheaterCatalog::ApplyTheater reload of theater data");
  UnloadClassTables();
  LoadClassTables("Vortan4");
  LoadTheaterArchives(theater.ziplistname);
  SetCurrentTheater(theater);
  return true;
}

void TheaterCatalog::SetCurrentTheater(const TheaterDef& theater) {
  if (!platform::fs::EqualsIgnoreCase(gGlobalSettings.curTheater, theater.name)) {
    CopyText(gGlobalSettings.curTheater, theater.name);
    gGlobalSettings.MarkChanged();
    gGlobalSettings.Save();
  }
}
