/*
 * Finds a menu art file by joining its name to each configured folder in turn and keeping the
 * first path that opens. The folder list is rebuilt from the global settings on every call, so a
 * changed setting applies to the next file opened.
 */
#include "ui/resources/ArtFolders.h"

#include <algorithm>
#include <string_view>

#include "app/GlobalSettings.h"
#include "platform/files/FileSystem.h"
#include "resmgr/ResMgr.h"

std::vector<std::string> MenuArtFolders() {
  const auto orData = [](const std::string& folder) { return folder.empty() ? gFolders.data : folder; };
  std::vector<std::string> folders;
  if (!gFolders.uiArtSpecial.empty()) folders.push_back(gFolders.uiArtSpecial);
  folders.push_back(orData(gFolders.uiArt));
  folders.push_back(orData(gGlobalSettings.uiArtDir));
  return folders;
}

std::string MenuArtPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const size_t cut = name.find('\\');
  const size_t slash = folder.find_last_of("\\/");
  const std::string_view last = std::string_view(folder).substr(slash == std::string::npos ? 0 : slash + 1);
  // For folder "x\art" and name "ART\main\a.scf", the last part "art" matches, and the result is
  // "x\art\main\a.scf" instead of "x\art\ART\main\a.scf".
  if (cut != std::string::npos && platform::fs::EqualsIgnoreCase(last, std::string_view(name).substr(0, cut))) {
    return folder + name.substr(cut);
  }
  return folder + "\\" + name;
}

FILE* OpenMenuArtFile(const std::string& name, const char* mode, std::string* opened) {
  if (!ResDataNameIsSafe(name.c_str())) return nullptr;
  std::vector<std::string> tried;
  for (const std::string& folder : MenuArtFolders()) {
    const std::string path = MenuArtPath(folder, name);
    // Unset folders all become the data folder, so the same path can come up again.
    if (std::find(tried.begin(), tried.end(), path) != tried.end()) continue;
    tried.push_back(path);
    if (FILE* file = ResFOpen(path.c_str(), mode)) {
      if (opened != nullptr) *opened = path;
      return file;
    }
  }
  return nullptr;
}
