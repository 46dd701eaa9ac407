// Reads: GlobalSettings::Init (global.cfg, version.cfg, config\options.cfg)
// global.cfg, version.cfg and config\options.cfg with any content: loading keeps every text
// terminated within its buffer and never crashes. The input's lines are followed by a baseDir
// line that names the folder, so the settings never ask whether to go on.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/GlobalSettings.h"

namespace {

struct Folder {
  Folder() {
    path = std::filesystem::temp_directory_path() / ("calix-fuzz-settings-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(path / "config");
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

void Write(const std::filesystem::path& file, const uint8_t* data, size_t size, const std::string& tail) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out << tail;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Folder folder;
  const std::string tail = "\ngs_baseDir=" + folder.path.string() + "\n";
  Write(folder.path / "global.cfg", data, size, tail);
  Write(folder.path / "version.cfg", data, size, "");
  Write(folder.path / "config" / "options.cfg", data, size, "");
  GlobalSettings settings;
  if (!settings.Init(GlobalSettings::kTextMode, folder.path.string(), "")) std::abort();
  for (const char* text : {settings.baseDir, settings.curTheater, settings.theaterDir, settings.movieMode,
                           settings.dataFilesVersion}) {
    if (std::memchr(text, '\0', GlobalSettings::kFolderSize) == nullptr) std::abort();
  }
  return 0;
}
