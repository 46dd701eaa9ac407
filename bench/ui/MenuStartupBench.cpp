// The menus' start and clean-up (UI_Startup then UI_Cleanup, headless, on a copy of the sample
// installation) beside reading the same list, script, art and sound files whole in the same run.
// Read the ratio: the machine is shared. The goal is a start and clean-up within 10 x the reads.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/GlobalSettings.h"
#include "platform/desktop/GameWindow.h"
#include "resmgr/ResMgr.h"
#include "ui/screens/MenuStartup.h"

namespace {

intptr_t GameWindow(platform::WindowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == GameFlow::kEnterDisplayMode) {
    gDisplayConfig.OnEnterMode(static_cast<int>(wParam), static_cast<int>(lParam & 0xffff),
                               static_cast<int>(lParam >> 16));
  } else if (message == GameFlow::kLeaveDisplayMode) {
    gDisplayConfig.OnLeaveMode();
  }
  return 0;
}

// A copy of the sample installation the clean-up may write the pilot's files into.
struct Menus {
  Menus() {
    folder = std::filesystem::temp_directory_path() / "calix-menu-startup-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::copy(CALIX_SAMPLE_DATA, folder, std::filesystem::copy_options::recursive);
    std::filesystem::current_path(folder);
    platform::SetMainThread();
    ResInit(nullptr);
    ResCreatePath(folder.c_str(), false);
    ResSetDirectory(folder.c_str());
    gFolders.data = gFolders.uiArt = folder;
    gFolders.uiSound = folder + "/sounds";
    std::snprintf(gGlobalSettings.uiArtDir, sizeof gGlobalSettings.uiArtDir, "%s", folder.c_str());
    gDisplayConfig.fullScreen = 1;
    gDisplayConfig.Setup(GameWindow);
    // What the menus read: the art folder's lists, scripts, fonts and pictures, and the sounds.
    for (const char* part : {"Art", "sounds"}) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(folder + "/" + part)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    }
  }
  ~Menus() {
    gDisplayConfig.Cleanup();
    ResExit();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(folder);
  }
  std::string folder;
  std::vector<std::string> files;
};

Menus& TheMenus() {
  static Menus menus;
  return menus;
}

void StartAndCleanUp(benchmark::State& state) {
  TheMenus();
  for (auto _ : state) {
    if (UI_Startup() != 0) state.SkipWithError("the menus did not start");
    UI_Cleanup();
  }
}
BENCHMARK(StartAndCleanUp)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void ReadTheSameFiles(benchmark::State& state) {
  const Menus& menus = TheMenus();
  size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& file : menus.files) {
      std::ifstream in(file, std::ios::binary);
      std::vector<char> contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      bytes += contents.size();
      benchmark::DoNotOptimize(contents.data());
    }
  }
  state.counters["files"] = static_cast<double>(menus.files.size());
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(ReadTheSameFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
