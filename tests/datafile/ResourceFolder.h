#pragma once
// Starts the resource manager with one folder registered (as start-up registers the data folder)
// and stops it at the end. The folder is listed when registered: write its files first.
#include <string>

#include "resmgr/ResMgr.h"

class ResourceFolder {
 public:
  explicit ResourceFolder(const std::string& folder) {
    ResInit(nullptr);
    ResCreatePath(folder.c_str(), false);
  }
  ~ResourceFolder() { ResExit(); }
  ResourceFolder(const ResourceFolder&) = delete;
  ResourceFolder& operator=(const ResourceFolder&) = delete;
};
