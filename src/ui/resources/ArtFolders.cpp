#include "ui/resources/ArtFolders.h"

#include "app/GlobalSettings.h"
#include "resmgr/ResMgr.h"

std::vector<std::string> MenuArtFolders() {
  const auto orData = [](const std::string& folder) { return folder.empty() ? gFolders.data : folder; };
  std::vector<std::string> folders;
  if (!gFolders.uiArtSpecial.empty()) folders.push_back(gFolders.uiArtSpecial);
  folders.push_back(orData(gFolders.uiArt));
  folders.push_back(orData(gGlobalSettings.uiArtDir));
  return folders;
}

FILE* OpenMenuArtFile(const std::string& name, const char* mode, std::string* opened) {
  if (!ResDataNameIsSafe(name.c_str())) return nullptr;
  for (const std::string& folder : MenuArtFolders()) {
    const std::string path = folder.empty() ? name : folder + "\\" + name;
    if (FILE* file = ResFOpen(path.c_str(), mode)) {
      if (opened != nullptr) *opened = path;
      return file;
    }
  }
  return nullptr;
}
