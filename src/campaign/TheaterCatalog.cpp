#include "campaign/TheaterCatalog.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/CommandLine.h"
#include "app/GlobalSettings.h"
#include "app/NotBuiltYet.h"
#include "platform/FileSystem.h"
#include "resmgr/TheaterArchives.h"

TheaterCatalog gTheaterCatalog;

namespace {

std::string Trim(const std::string& text) {
  size_t start = 0, end = text.size();
  while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(start, end - start);
}

std::string* FieldOf(TheaterDef& theater, const std::string& keyword) {
  struct Row {
    const char* keyword;
    std::string TheaterDef::*field;
  };
  static const Row kRows[] = {
      {"name", &TheaterDef::name},           {"desc", &TheaterDef::desc},
      {"terraindir", &TheaterDef::terraindir}, {"campaigndir", &TheaterDef::campaigndir},
      {"bitmap", &TheaterDef::bitmap},       {"artdir", &TheaterDef::artdir},
      {"specartdir", &TheaterDef::specartdir}, {"uisounddir", &TheaterDef::uisounddir},
      {"moviedir", &TheaterDef::moviedir},   {"objectdir", &TheaterDef::objectdir},
      {"3ddatadir", &TheaterDef::datadir3d}, {"acmidir", &TheaterDef::acmidir},
      {"misctexdir", &TheaterDef::misctexdir}, {"sounddir", &TheaterDef::sounddir},
      {"ziplistname", &TheaterDef::ziplistname}, {"trainingdir", &TheaterDef::trainingdir},
  };
  for (const Row& row : kRows) {
    if (platform::fs::EqualsIgnoreCase(row.keyword, keyword)) return &(theater.*row.field);
  }
  return nullptr;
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
  // Read with the plain keyword syntax until the data-file reader takes this over.
  NotBuiltYet("TheaterCatalog::ReadDefinition through SimlibFile");
  FILE* file = platform::fs::OpenFile(path, "rt");
  if (file == nullptr) return false;
  TheaterDef theater;
  char line[1024];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    const std::string text = Trim(line);
    if (text.empty() || text[0] == ';' || text[0] == '#') continue;
    const size_t blank = text.find_first_of(" \t");
    const std::string keyword = text.substr(0, blank);
    const std::string value = blank == std::string::npos ? std::string() : Trim(text.substr(blank));
    if (platform::fs::EqualsIgnoreCase(keyword, "mintacan")) {
      theater.mintacan = std::atoi(value.c_str());
    } else if (std::string* field = FieldOf(theater, keyword)) {
      *field = value;
    }
  }
  std::fclose(file);
  theaters_.push_back(std::move(theater));
  return true;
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
  NotBuiltYet("TheaterCatalog::ApplyTheater reload of theater data");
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
