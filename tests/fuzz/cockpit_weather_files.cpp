// Reads: ReadCockpitTypes, ReadFontRects, WeatherClass::Load, WeatherClass::ReadRawFile
// The cockpit's art lists and the theater's raw weather, as graphics start-up and a campaign with
// a raw weather choice read them. The first byte picks what the rest is (the byte modulo 3):
//   0 the cockpit types (art\ckptart\Common\ckpittypes.dat)
//   1 a cockpit font's glyph rectangles (art\ckptart\Common\fonts\6x4fontorig.rct)
//   2 the raw weather file the theater's weather list names (weather\raw\storm.wth)
// Whatever the bytes: nothing crashes or reads past them; the cockpit types come sorted with words
// of at most 127 characters; every glyph lies within its font texture; raw weather that loads
// saves to bytes that load again the same.
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSample.h"
#include "FuzzScratchFolder.h"
#include "app/GlobalSettings.h"
#include "campaign/Campaign.h"
#include "campaign/TodWeatherLists.h"
#include "graphics/render/FontTable.h"
#include "graphics/render/Render2D.h"
#include "resmgr/ResMgr.h"
#include "sim/cockpit/panels/CockpitTypes.h"
#include "sim/core/environment/WXMap.h"
#include "sim/core/environment/Weather.h"

namespace {

constexpr float kSampleTheaterFeet = 128 * 3279.98f;
const char* const kFiles[] = {"art/ckptart/Common/ckpittypes.dat", "art/ckptart/Common/fonts/6x4fontorig.rct",
                              "weather/raw/storm.wth"};

void Fail() { __builtin_trap(); }

struct Installation {
  Installation() : folder("cockpit") {
    // The resource manager serves the files its folders held when they were given: the input's
    // files are there first.
    for (const char* file : kFiles) folder.Write(file, nullptr, 0);
    for (const char* list : {"weather/weathertable.dat", "weather/todtable.dat"}) {
      folder.Write(list, SampleBytes(std::string("terrdata/korea/") + list));
    }
    ResInit(nullptr);
    ResCreatePath(folder.Path().string().c_str(), true);
    ResSetDirectory(folder.Path().string().c_str());
    // The theater's weather list names the raw file; the map is the sample theater's.
    SetTerrainExtentSource({[] { return kSampleTheaterFeet; }, [] { return kSampleTheaterFeet; }});
    TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 128;
    gFolders.theater = folder.Path().string();
    LoadTodWeatherLists(gFolders.theater);
  }
  FuzzScratchFolder folder;
};

void Types() {
  ReadCockpitTypes();
  for (size_t i = 0; i < gCockpitTypes.size(); ++i) {
    const CockpitTypeEntry& entry = gCockpitTypes[i];
    if (entry.variant.size() > kCockpitTypeWordLimit || entry.cockpit.size() > kCockpitTypeWordLimit) Fail();
    if (i > 0) {
      const CockpitTypeEntry& before = gCockpitTypes[i - 1];
      if (before.width > entry.width || (before.width == entry.width && before.height > entry.height)) Fail();
    }
  }
  gCockpitTypes.clear();
}

void Rects() {
  constexpr int kSlot = 5;
  gFontTable.ClearFont(kSlot);
  if (!ReadFontRects(kSlot, "art\\ckptart\\Common\\fonts\\6x4fontorig.rct")) return;
  for (int code = 0; code < FontTable::kGlyphs; ++code) {
    const FontGlyph& glyph = gFontTable.GlyphOf(kSlot, static_cast<unsigned char>(code));
    if (glyph.texLeft < 0.0f || glyph.texTop < 0.0f || glyph.texLeft + glyph.texWidth > 1.0f ||
        glyph.texTop + glyph.texHeight > 1.0f) {
      Fail();
    }
  }
}

void RawWeather() {
  SetRawWeatherChoice(1);
  WeatherClass weather;
  if (weather.Load("fuzz", 1) == 1) {
    const std::vector<uint8_t> saved = weather.SaveBytes();
    WeatherClass again;
    again.Reset();
    if (again.LoadBytes(saved, 85, "again") != 1 || again.SaveBytes() != saved) Fail();
  }
  SetRawWeatherChoice(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Installation installation;
  if (size < 1) return 0;
  const size_t reader = data[0] % std::size(kFiles);
  installation.folder.Write(kFiles[reader], data + 1, size - 1);
  switch (reader) {
    case 0: Types(); break;
    case 1: Rects(); break;
    default: RawWeather(); break;
  }
  return 0;
}
