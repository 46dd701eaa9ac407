// Reads: ParseCommandLine, PreScanCommandLine, GlobalSettings::LoadRegistry, platform::registry::ReadBinary
// The command line and the registry stand-in's settings. The first byte picks what the rest is
// (the byte modulo 2):
//   0 the command line, pre-scanned and parsed as start-up does
//   1 the registry stand-in's file (registry.ini), the settings read from it in registry mode
// Whatever the bytes: nothing crashes; the network start's user name and password keep their
// lengths and characters; every setting read from the registry is a text ended within its buffer.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzScratchFolder.h"
#include "app/CommandLine.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"

namespace {

void Fail() { __builtin_trap(); }

struct Scratch {
  Scratch() : folder("commandline") {
    // The registry stand-in's file lies in the configuration folder; the log writes nothing, so a
    // "-log file=..." names no file that is ever made.
    ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
  }
  FuzzScratchFolder folder;
};

void CommandLine(const std::string& line) {
  PreScanCommandLine(line);
  ClearCommandLineNetworkStart();
  ParseCommandLine(line);
  if (gCommandLineUserName.size() > kCommandLineUserNameLength) Fail();
  for (const char c : gCommandLineUserName) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') Fail();
  }
  if (gCommandLinePassword.size() > kCommandLinePasswordLength) Fail();
  TheLogFile.SetFileName("");
}

void Registry(const Scratch& scratch, const uint8_t* data, size_t size) {
  scratch.folder.Write("calix/registry.ini", data, size);
  GlobalSettings settings;
  settings.Init(GlobalSettings::kRegistryMode, scratch.folder.Path().string(), scratch.folder.Path().string());
  for (const char* text : {settings.baseDir, settings.curTheater, settings.theaterDir, settings.misctexDir,
                           settings.movieDir, settings.objectDir, settings.uiArtDir, settings.uiSoundDir,
                           settings.movieMode, settings.dataFilesVersion}) {
    if (std::memchr(text, '\0', GlobalSettings::kFolderSize) == nullptr) Fail();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch scratch;
  if (size < 1) return 0;
  if (data[0] % 2 == 0) {
    CommandLine(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  } else {
    Registry(scratch, data + 1, size - 1);
  }
  return 0;
}
