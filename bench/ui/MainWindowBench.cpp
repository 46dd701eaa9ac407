// The sample main window (window 5000: the background, the title texts and twelve buttons with
// their labels) drawn whole into a 1024 x 768 16-bit surface, in frames/s, beside a memcpy of the
// surface's 1.5 MB in the same run. Read the ratio: the machine is shared.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/GlobalSettings.h"
#include "resmgr/ResMgr.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ColorTables.h"
#include "ui/resources/UISurface.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

// Compares drawing a parsed window in software with copying a surface of the same size. The screen
// is loaded once, through the resource manager and then the parser, and kept for the rest of the
// run; the timed loop holds only the refresh, the draw and the clearing of updates. Both
// benchmarks report through the same rate counter, so their figures can be divided directly.
constexpr int kWidth = 1024, kHeight = 768;
// The multiplication is done in size_t: 786,432 pixels, or 1,572,864 bytes at two bytes each.
constexpr size_t kPixels = size_t{kWidth} * kHeight;

void Frames(benchmark::State& state) {
  // One iteration is one frame, and kIsRate divides the count by the elapsed time.
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The sample's menus as the main screen loads them.
struct MainScreen {
  MainScreen() {
    UI_SetScreenMasks(0xf800, 0x07e0, 0x001f);
    UI_BuildColorTables();
    std::filesystem::current_path(CALIX_SAMPLE_DATA);
    ResInit(nullptr);
    ResCreatePath(CALIX_SAMPLE_DATA, false);
    ResSetDirectory(CALIX_SAMPLE_DATA);
    gFolders.data = gFolders.uiArt = CALIX_SAMPLE_DATA;
    gFolders.uiSound = std::string(CALIX_SAMPLE_DATA) + "/sounds";
    std::snprintf(gGlobalSettings.uiArtDir, sizeof gGlobalSettings.uiArtDir, "%s", CALIX_SAMPLE_DATA);
    images.Setup();
    images.SetColorKey(UI_RGBTo16(0xFF00FF));
    images.SetRedShift(11);
    images.SetGreenShift(6);
    gImageList = &images;
    fonts.Setup(&handler);
    gFontList = &fonts;
    strings.Setup(2000);
    gStringTable = &strings;
    // The parser is handed pointers to the members above, so they are set up first; being declared
    // before it, they also outlive it.
    parser.Setup(&handler, &images, &fonts, &sounds, nullptr, nullptr, &strings, nullptr);
    parser.LoadStartupIDLists();
    parser.ParseFontScript("art\\fonts\\fontrc.irc");
    parser.LoadStringList("strings.lst");
    parser.LoadImageList("main_res.lst");
    parser.LoadWindowList("main_scf.lst");
    // Stays null if no such window was loaded, which the benchmark checks before drawing.
    window = handler.FindWindow(parser.GetFirstWindowID());
  }
  ~MainScreen() {
    handler.Cleanup();
    parser.Cleanup();
    ResExit();
  }

  C_Handler handler;
  C_ImageList images;
  C_FontList fonts;
  C_StringTable strings;
  C_SoundList sounds;
  C_Parser parser;
  C_Window* window = nullptr;
};

void BM_Memcpy(benchmark::State& state) {
  // Filling both buffers touches their pages before timing, so first-use page faults stay out of
  // the measurement.
  std::vector<uint16_t> from(kPixels, 1), to(kPixels, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kPixels * sizeof(uint16_t));
    benchmark::ClobberMemory();
  }
  Frames(state);
}
BENCHMARK(BM_Memcpy);

void BM_SampleMainWindow(benchmark::State& state) {
  // The library may call this function several times while it settles the iteration count; a
  // static screen is loaded only on the first call.
  static MainScreen screen;
  if (screen.window == nullptr) {
    state.SkipWithError("the sample's main window did not load");
    return;
  }
  std::vector<uint16_t> pixels(kPixels, 0);
  UISurface surface{pixels.data(), kWidth, kWidth, kHeight};
  for (auto _ : state) {
    screen.window->RefreshWindow();
    screen.window->Draw(&surface);
    screen.window->ClearUpdates();
    benchmark::ClobberMemory();
  }
  Frames(state);
}
BENCHMARK(BM_SampleMainWindow);

}  // namespace
