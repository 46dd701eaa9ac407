#include "SampleWeather.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Installation.h"
#include "SampleObjectives.h"
#include "SampleTheater.h"
#include "campaign/Campaign.h"
#include "campaign/TodWeatherLists.h"
#include "platform/Rand.h"
#include "sim/core/environment/StarCatalog.h"
#include "sim/core/environment/Tod.h"
#include "sim/core/environment/Weather.h"

extern const std::string kSampleStarList;

namespace {

// The sample theater: 128 campaign grid cells a side.
constexpr float kTheaterFeet = 128 * 3279.98f;

TODEntry Entry(int hours, int minutes, Tcolor sky, Tcolor haze, Tcolor ground, Tcolor light, float ambient,
               float diffuse, bool stars) {
  TODEntry entry;
  entry.time = static_cast<uint32_t>(hours * 3600000 + minutes * 60000);
  entry.sky = sky;
  entry.hazeSky = haze;
  entry.ground = ground;
  entry.hazeGround = {(ground.r + haze.r) / 2, (ground.g + haze.g) / 2, (ground.b + haze.b) / 2};
  entry.textureLighting = light;
  entry.horizon = haze;
  entry.visibility = haze;
  entry.ambient = ambient;
  entry.diffuse = diffuse;
  entry.starIntensity = stars ? 1.0f : 0.0f;
  return entry;
}

// Night, dawn, noon, dusk and night again.
std::vector<TODEntry> SampleDay() {
  return {
      Entry(0, 0, {0.02f, 0.03f, 0.08f}, {0.05f, 0.06f, 0.12f}, {0.03f, 0.04f, 0.04f}, {0.25f, 0.25f, 0.35f}, 0.15f,
            0.05f, true),
      Entry(5, 45, {0.45f, 0.40f, 0.55f}, {0.85f, 0.60f, 0.50f}, {0.25f, 0.23f, 0.18f}, {0.85f, 0.70f, 0.60f}, 0.25f,
            0.35f, false),
      Entry(12, 0, {0.35f, 0.55f, 0.90f}, {0.70f, 0.80f, 0.92f}, {0.35f, 0.40f, 0.25f}, {1.0f, 1.0f, 0.97f}, 0.35f,
            0.65f, false),
      Entry(19, 15, {0.50f, 0.35f, 0.45f}, {0.90f, 0.55f, 0.40f}, {0.22f, 0.20f, 0.15f}, {0.90f, 0.65f, 0.50f}, 0.25f,
            0.30f, false),
      Entry(21, 0, {0.03f, 0.04f, 0.10f}, {0.08f, 0.08f, 0.15f}, {0.03f, 0.04f, 0.04f}, {0.30f, 0.30f, 0.40f}, 0.15f,
            0.05f, true),
  };
}

StarFile SampleStars() {
  StarFile file;
  std::map<std::string, StarFileConstellation> constellations;
  std::istringstream lines(kSampleStarList);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '|');) {
      const size_t first = field.find_first_not_of(' '), last = field.find_last_not_of(' ');
      fields.push_back(first == std::string::npos ? "" : field.substr(first, last - first + 1));
    }
    if (fields.size() != 5) throw std::runtime_error("stars.txt: a line without five fields: " + line);
    StarFileConstellation& constellation = constellations[fields[0]];
    constellation.name = fields[0];
    constellation.stars.push_back({std::strtod(fields[1].c_str(), nullptr), std::strtod(fields[2].c_str(), nullptr),
                                   std::strtod(fields[3].c_str(), nullptr), fields[4]});
  }
  for (auto& [name, constellation] : constellations) file.constellations.push_back(constellation);
  return file;
}

// A weather of the sample theater's 16 x 16 cells: its wind and temperature, and the clouds
// `paint` puts into its cells.
template <class Paint>
std::vector<uint8_t> WeatherFile(float heading, float knots, int temperature, Paint paint) {
  WeatherClass weather;
  weather.Reset();
  weather.SetWind(heading, knots);
  weather.SetTemperature(temperature);
  for (int x = 0; x < weather.Height(); ++x) {
    for (int y = 0; y < weather.Width(); ++y) weather.SetCell(x, y, paint(x, y));
  }
  return weather.SaveBytes();
}

}  // namespace

void WriteSampleWeather(const Installation& data) {
  const std::string folder = std::string(kSampleTerrainFolder) + "\\weather\\";
  const std::string day = EncodeTodFile(SampleDay());
  data.WriteText(folder + "tod.lst", day);
  data.WriteText(folder + "tod\\standard.lst", day);
  data.WriteText(folder + "star.dat", EncodeStarFile(SampleStars()));
  data.WriteText(folder + "todtable.dat", EncodeTodList({{"Standard", {"standard.lst", "standard.lst"}}}));
  data.WriteText(folder + "weathertable.dat", EncodeWeatherList({{"Storm", {"storm.wth", "storm.wth"}}}));

  // The map's size is the terrain's; the day's values start from a fixed seed.
  SetTerrainExtentSource({[] { return kTheaterFeet; }, [] { return kTheaterFeet; }});
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 128;
  platform::Srand(57);
  // Scattered cloud of every kind over the south and the west, an overcast patch 2000 feet thick
  // over the north-east hills (its fringe comes from the clear cells beside it).
  // A storm cell two cells north-east of the airbase (row 7, column 2): 6,500 ft of cloud with
  // rain and lightning. Instant action flies in the same weather.
  const auto weather = WeatherFile(1.2f, 12.0f, 18, [](int x, int y) -> WeatherMapClass::Cell {
    if (x >= 11 && x <= 14 && y >= 11 && y <= 14) return {30, 12};
    if (x >= 9 && x <= 10 && y >= 4 && y <= 5) return {20, 30};
    if ((x * 7 + y * 3) % 5 == 0) return {static_cast<uint8_t>(40 + x + y), static_cast<uint8_t>(1 + (x + y) % 3)};
    return {};
  });
  data.WriteBytes(std::string("Campaign\\Save\\") + kSampleScenario + ".wth", weather);
  data.WriteBytes("Campaign\\Save\\Instant.wth", weather);
  // A storm: a thick layer over most of the map with rain and lightning, broken cloud around it.
  data.WriteBytes(folder + "raw\\storm.wth", WeatherFile(0.4f, 30.0f, 12, [](int x, int y) -> WeatherMapClass::Cell {
                    if (x >= 3 && x <= 12 && y >= 2 && y <= 13) return {10, static_cast<uint8_t>(20 + (x + y) % 12)};
                    if ((x + y) % 2 == 0) return {25, 3};
                    return {};
                  }));
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 0;
  SetTerrainExtentSource({});
}
