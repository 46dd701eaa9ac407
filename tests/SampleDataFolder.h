#pragma once
// A sample installation's data folder used as the program uses it: the current folder, the
// resource manager's folder and the art and sound folders; all of it put back when it goes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GlobalSettings.h"
#include "resmgr/ResMgr.h"

class SampleDataFolder {
 public:
  explicit SampleDataFolder(const std::string& data) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(data);
    started_ = ResInit(nullptr) == 1;
    ResCreatePath(data.c_str(), false);
    ResSetDirectory(data.c_str());
    gFolders.data = gFolders.uiArt = data;
    gFolders.uiSound = data + "/sounds";
    std::snprintf(gGlobalSettings.uiArtDir, sizeof gGlobalSettings.uiArtDir, "%s", data.c_str());
  }
  ~SampleDataFolder() {
    ResExit();
    std::filesystem::current_path(saved_);
    gFolders = ProgramFolders{};
    gGlobalSettings.uiArtDir[0] = '\0';
  }
  SampleDataFolder(const SampleDataFolder&) = delete;
  SampleDataFolder& operator=(const SampleDataFolder&) = delete;
  // The resource manager started.
  bool Started() const { return started_; }

 private:
  std::filesystem::path saved_;
  bool started_ = false;
};
