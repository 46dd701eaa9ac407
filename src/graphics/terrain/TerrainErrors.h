#pragma once
// The terrain files' fatal errors: the message names the file as it lies on disk.
#include <string>

#include "app/log/LogFile.h"
#include "app/Version.h"
#include "platform/files/FileSystem.h"

// "<file>:  <what>", with " (<why>)" when a reason is given.
inline std::string TerrainFileMessage(const std::string& path, const char* what, const std::string& why = "") {
  std::string text = platform::fs::NativePath(path) + ":  " + what;
  if (!why.empty()) text += " (" + why + ")";
  return text;
}

[[noreturn]] inline void TerrainFatal(const char* source, int line, const std::string& text) {
  ErrorExit(text.c_str(), line, source, kBuildDate);
}
