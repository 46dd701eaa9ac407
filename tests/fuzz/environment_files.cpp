// Reads: ReadTodFile, LoadStarData, WeatherClass::LoadBytes, LoadTodWeatherLists
// The environment's files. The first byte picks what the rest of the input is (the byte modulo 4):
//   0 a time-of-day table (tod.lst)
//   1 the star catalogue (star.dat)
//   2 a weather file (wth, and the raw weather files) of the version the first byte / 4 picks
//     (85, 80 or 26), for the sample theater's map of 16 x 16 cells
//   3 the theater's time-of-day list (todtable.dat; weathertable.dat beside it is the sample's)
// Whatever the bytes: nothing crashes or reads past them; a table read writes a text that reads
// back to as many entries; a weather file that loads saves to bytes that load again the same; the
// visible stars are at most the catalogue's.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSample.h"
#include "FuzzScratchFolder.h"
#include "campaign/Campaign.h"
#include "campaign/TodWeatherLists.h"
#include "sim/core/environment/SkyClock.h"
#include "sim/core/environment/StarCatalog.h"
#include "sim/core/environment/Tod.h"
#include "sim/core/environment/Weather.h"

namespace {

constexpr float kSampleTheaterFeet = 128 * 3279.98f;

struct Installation {
  Installation() : folder("environment") {
    SetTerrainExtentSource({[] { return kSampleTheaterFeet; }, [] { return kSampleTheaterFeet; }});
    TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 128;
    folder.Write("weather/weathertable.dat", SampleBytes("terrdata/korea/weather/weathertable.dat"));
    SetObserverLocation(38.0, 0.0);
    SetSkyDate(14, 5, 2004);
    SetSkyTime(3600000.0);
    SetStarFade(0.08726647, 0.2617994);
  }
  FuzzScratchFolder folder;
};

void Fail() { __builtin_trap(); }

void TodTable(const std::vector<uint8_t>& bytes) {
  int sunTilt = 0, moonTilt = 0;
  const std::vector<TODEntry> entries = ReadTodFile(std::string(bytes.begin(), bytes.end()), &sunTilt, &moonTilt);
  if (ReadTodFile(EncodeTodFile(entries), &sunTilt, &moonTilt).size() != entries.size()) Fail();
}

void StarCatalogue(const Installation& installation, const std::vector<uint8_t>& bytes) {
  if (LoadStarData(installation.folder.Write("star.dat", bytes.data(), bytes.size()), 11.0f) != 0) return;
  UpdateStars();
  if (Stars().visibleCount > Stars().starCount) Fail();
  FreeStarData();
}

void WeatherFile(const std::vector<uint8_t>& bytes, int version) {
  WeatherClass weather;
  weather.Reset();
  if (weather.LoadBytes(bytes, version, "fuzz") != 1) return;
  const std::vector<uint8_t> saved = weather.SaveBytes();
  WeatherClass again;
  again.Reset();
  if (again.LoadBytes(saved, 85, "fuzz") != 1 || again.SaveBytes() != saved) Fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Installation installation;
  if (size < 1) return 0;
  const std::vector<uint8_t> bytes(data + 1, data + size);  // exactly the bytes, so reads past them are caught
  switch (data[0] % 4) {
    case 0: TodTable(bytes); break;
    case 1: StarCatalogue(installation, bytes); break;
    case 2: {
      constexpr int kVersions[] = {85, 80, 26};
      WeatherFile(bytes, kVersions[(data[0] / 4) % 3]);
      break;
    }
    default:
      installation.folder.Write("weather/todtable.dat", bytes.data(), bytes.size());
      LoadTodWeatherLists(installation.folder.Path().string());
      FreeTodWeatherLists();
      break;
  }
  return 0;
}
