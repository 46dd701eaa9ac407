// The sample theater's terrain textures: the tile list, the tiles in three resolutions and the
// far tiles, all drawn by code.
#include "SampleTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Installation.h"
#include "datafile/ImageFile.h"
#include "graphics/terrain/FarTilesFile.h"
#include "graphics/terrain/TextureBinFile.h"
#include "resmgr/ZipWriter.h"

namespace {

// Ground types of areas and paths: 1 and 2 water, 6 to 9 rough ground, 10 hard surface.
namespace Ground {
enum : int32_t { water = 1, shallowWater = 2, sand = 6, grass = 7, forest = 8, rock = 9, hard = 10 };
}

constexpr int kSides[3] = {64, 128, 256};  // L, M, H
constexpr char kLetters[3] = {'L', 'M', 'H'};

struct Rgb {
  float r, g, b;
};

// A 32-bit hash of a lattice point and a seed, as a value in 0 to 1.
float Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise that repeats every `cells` cells, so tiles join without seams.
float Noise(float u, float v, int cells, uint32_t seed) {
  const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto wrap = [cells](int n) { return ((n % cells) + cells) % cells; };
  const auto at = [&](int i, int j) { return Hash(wrap(x0 + i), wrap(y0 + j), seed); };
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx, bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
  return top + (bottom - top) * sy;
}

// Three octaves, 0 to 1.
float Fractal(float u, float v, uint32_t seed) {
  return (Noise(u, v, 4, seed) * 4 + Noise(u, v, 8, seed + 1) * 2 + Noise(u, v, 16, seed + 2)) / 7.0f;
}

uint32_t Entry(const Rgb& c) {
  const auto byte = [](float f) { return static_cast<uint32_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return 0xFF000000u | byte(c.b) << 16 | byte(c.g) << 8 | byte(c.r);
}

Rgb Mix(const Rgb& a, const Rgb& b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A palette of ramps: each (first entry, count, from, to).
struct Ramp {
  int first, count;
  Rgb from, to;
};

std::vector<uint32_t> PaletteOf(std::initializer_list<Ramp> ramps) {
  std::vector<uint32_t> palette(256, 0xFF000000u);
  for (const Ramp& ramp : ramps) {
    for (int i = 0; i < ramp.count; ++i) {
      const float t = ramp.count > 1 ? static_cast<float>(i) / static_cast<float>(ramp.count - 1) : 0.0f;
      palette[static_cast<size_t>(ramp.first + i)] = Entry(Mix(ramp.from, ramp.to, t));
    }
  }
  return palette;
}

// An index of a ramp from a value 0 to 1.
uint8_t Pick(int first, int count, float t) {
  return static_cast<uint8_t>(first + std::clamp(static_cast<int>(t * static_cast<float>(count)), 0, count - 1));
}

// The colour ranges every set palette keeps: the ground's own, then water, concrete, paint.
constexpr int kGround = 0, kGroundCount = 128;
constexpr int kWater = 128, kWaterCount = 48;
constexpr int kConcrete = 176, kConcreteCount = 48;
constexpr int kWhite = 224, kYellow = 232, kTyre = 240;

// What a texel at (u, v) of a tile (0 to 1 across, u along the columns) shows.
using Painter = std::function<uint8_t(float u, float v)>;

struct SampleTile {
  std::string name;  // the stored name, beginning with 'H'
  Painter paint;
  std::vector<TerrainArea> areas;
  std::vector<TerrainPath> paths;
};

struct SampleSet {
  int32_t defaultType;
  std::vector<uint32_t> palette;
  std::vector<SampleTile> tiles;
};

std::vector<uint32_t> SetPalette(const Rgb& dark, const Rgb& light) {
  return PaletteOf({{kGround, kGroundCount, dark, light},
                    {kWater, kWaterCount, {0.05f, 0.15f, 0.35f}, {0.25f, 0.45f, 0.65f}},
                    {kConcrete, kConcreteCount, {0.42f, 0.42f, 0.40f}, {0.70f, 0.70f, 0.68f}},
                    {kWhite, 8, {0.90f, 0.90f, 0.90f}, {1.0f, 1.0f, 1.0f}},
                    {kYellow, 8, {0.80f, 0.65f, 0.10f}, {0.95f, 0.80f, 0.20f}},
                    {kTyre, 8, {0.22f, 0.22f, 0.22f}, {0.34f, 0.34f, 0.34f}}});
}

Painter GroundPainter(uint32_t seed) {
  return [seed](float u, float v) { return Pick(kGround, kGroundCount, Fractal(u, v, seed)); };
}

Painter WaterPainter(uint32_t seed) {
  return [seed](float u, float v) {
    const float waves = 0.5f + 0.5f * std::sin((u * 6.0f + v * 2.0f + Noise(u, v, 8, seed) * 0.8f) * 6.2831853f);
    return Pick(kWater, kWaterCount, 0.7f * Fractal(u, v, seed) + 0.3f * waves);
  };
}

// Water west of a wavy shore line down the tile (u below `shore`), ground east of it.
Painter ShorePainter(uint32_t seed, float shore) {
  return [seed, shore](float u, float v) {
    const float line = shore + 0.06f * (Noise(0.0f, v, 4, seed) - 0.5f);
    return u < line ? WaterPainter(seed)(u, v) : GroundPainter(seed + 7)(u, v);
  };
}

// A river of `width` feet north to south along the rows, its centre wandering about the middle
// column.
Painter RiverPainter(uint32_t seed, float widthFeet) {
  return [seed, widthFeet](float u, float v) {
    const float centre = 0.5f + 0.04f * std::sin(v * 6.2831853f);
    const float half = widthFeet / kSampleTileFeet / 2.0f;
    return std::fabs(u - centre) < half ? WaterPainter(seed)(u, v) : GroundPainter(seed + 3)(u, v);
  };
}

// A runway north to south along the rows, centred on the middle column: concrete with edge
// lines, dashed centre line and tyre marks.
Painter RunwayPainter(uint32_t seed, float widthFeet) {
  return [seed, widthFeet](float u, float v) -> uint8_t {
    const float across = std::fabs(u - 0.5f) * kSampleTileFeet, half = widthFeet / 2.0f;
    if (across > half) return GroundPainter(seed)(u, v);
    const float along = v * kSampleTileFeet;
    if (across > half - 10.0f) return Pick(kWhite, 8, Noise(u, v, 16, seed));
    if (across < 6.0f && std::fmod(along, 240.0f) < 120.0f) return Pick(kWhite, 8, Noise(u, v, 16, seed));
    if (std::fabs(across - half * 0.4f) < 8.0f && Noise(u, v, 32, seed + 5) > 0.7f) return Pick(kTyre, 8, Fractal(u, v, seed));
    return Pick(kConcrete, kConcreteCount, 0.3f + 0.4f * Fractal(u, v, seed + 9));
  };
}

// A taxiway north to south along the rows with a yellow centre line.
Painter TaxiwayPainter(uint32_t seed, float widthFeet) {
  return [seed, widthFeet](float u, float v) -> uint8_t {
    const float across = std::fabs(u - 0.5f) * kSampleTileFeet;
    if (across > widthFeet / 2.0f) return GroundPainter(seed)(u, v);
    if (across < 5.0f) return Pick(kYellow, 8, Noise(u, v, 16, seed));
    return Pick(kConcrete, kConcreteCount, 0.2f + 0.3f * Fractal(u, v, seed + 9));
  };
}

// A square apron in the middle of the tile, in slabs.
Painter ApronPainter(uint32_t seed, float sideFeet) {
  return [seed, sideFeet](float u, float v) -> uint8_t {
    const float half = sideFeet / kSampleTileFeet / 2.0f;
    if (std::fabs(u - 0.5f) > half || std::fabs(v - 0.5f) > half) return GroundPainter(seed)(u, v);
    const float feetU = u * kSampleTileFeet, feetV = v * kSampleTileFeet;
    if (std::fmod(feetU, 40.0f) < 1.0f || std::fmod(feetV, 40.0f) < 1.0f) return Pick(kConcrete, 8, 0.5f);
    return Pick(kConcrete, kConcreteCount, 0.35f + 0.3f * Hash(static_cast<int>(feetU / 40), static_cast<int>(feetV / 40), seed));
  };
}

// A path across the whole tile from south to north (along x) at the image column u (y = u x the
// tile's feet).
TerrainPath PathAlongRows(int32_t type, float widthFeet, float u) {
  return TerrainPath{type, widthFeet, 0.0f, u * kSampleTileFeet, kSampleTileFeet, u * kSampleTileFeet};
}

std::vector<SampleSet> SampleSets() {
  const float mid = kSampleTileFeet / 2.0f;
  std::vector<SampleSet> sets(kSetCount);
  sets[kWaterSet] = {Ground::water, SetPalette({0.05f, 0.15f, 0.35f}, {0.25f, 0.45f, 0.65f}),
                     {{"Hwat0.gif", WaterPainter(11), {}, {}}, {"Hwat1.gif", WaterPainter(12), {}, {}}}};
  sets[kBeachSet] = {Ground::sand, SetPalette({0.70f, 0.62f, 0.42f}, {0.92f, 0.86f, 0.66f}),
                     {{"Hbch0.gif", ShorePainter(21, 0.4f), {}, {PathAlongRows(Ground::shallowWater, 0.4f * kSampleTileFeet, 0.2f)}},
                      {"Hbch1.gif", GroundPainter(22), {TerrainArea{Ground::shallowWater, 150.0f, mid, mid}}, {}}}};
  sets[kGrassSet] = {Ground::grass, SetPalette({0.18f, 0.32f, 0.10f}, {0.42f, 0.58f, 0.22f}),
                     {{"Hgrs0.gif", GroundPainter(31), {}, {}}, {"Hgrs1.gif", GroundPainter(32), {}, {}}}};
  sets[kForestSet] = {Ground::forest, SetPalette({0.05f, 0.16f, 0.05f}, {0.20f, 0.36f, 0.14f}),
                      {{"Hfor0.gif", GroundPainter(41), {}, {}},
                       {"Hfor1.gif", GroundPainter(42), {TerrainArea{Ground::grass, 300.0f, mid, mid}}, {}}}};
  sets[kRockSet] = {Ground::rock, SetPalette({0.30f, 0.28f, 0.26f}, {0.62f, 0.60f, 0.56f}),
                    {{"Hrck0.gif", GroundPainter(51), {}, {}}, {"Hrck1.gif", GroundPainter(52), {}, {}}}};
  sets[kRiverSet] = {Ground::grass, SetPalette({0.20f, 0.34f, 0.12f}, {0.44f, 0.56f, 0.24f}),
                     {{"Hriv0.gif", RiverPainter(61, 300.0f), {}, {PathAlongRows(Ground::shallowWater, 300.0f, 0.5f)}}}};
  sets[kAirbaseSet] = {Ground::grass, SetPalette({0.22f, 0.36f, 0.14f}, {0.46f, 0.60f, 0.26f}),
                       {{"Hrwy0.gif", RunwayPainter(71, 150.0f), {}, {PathAlongRows(Ground::hard, 150.0f, 0.5f)}},
                        {"Htwy0.gif", TaxiwayPainter(72, 75.0f), {}, {PathAlongRows(Ground::hard, 75.0f, 0.5f)}},
                        {"Hapr0.gif", ApronPainter(73, 1200.0f), {TerrainArea{Ground::hard, 600.0f, mid, mid}}, {}}}};
  return sets;
}

std::vector<uint8_t> Draw(const Painter& paint, int side) {
  std::vector<uint8_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side));
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      const float u = (static_cast<float>(column) + 0.5f) / static_cast<float>(side);
      const float v = (static_cast<float>(row) + 0.5f) / static_cast<float>(side);
      pixels[static_cast<size_t>(row) * static_cast<size_t>(side) + static_cast<size_t>(column)] = paint(u, v);
    }
  }
  return pixels;
}

std::string_view Bytes(const std::vector<uint8_t>& bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The far palette gives each set 32 entries of its own ramp; a far tile is its set's first tile
// at 32 texels, its indices moved into the set's entries.
void WriteFarTiles(const Installation& data, const std::vector<SampleSet>& sets) {
  std::array<uint32_t, 256> palette{};
  palette.fill(0xFF000000u);
  std::vector<uint8_t> raw;
  for (size_t s = 0; s < sets.size(); ++s) {
    const SampleSet& set = sets[s];
    // The 32 shades: the set's palette sampled evenly over the colours its first tile uses.
    const std::vector<uint8_t> texels = Draw(set.tiles[0].paint, kFarTileSide);
    const auto [low, high] = std::minmax_element(texels.begin(), texels.end());
    const int span = std::max(1, *high - *low + 1);
    for (int i = 0; i < 32; ++i) palette[s * 32 + static_cast<size_t>(i)] = set.palette[static_cast<size_t>(*low + i * span / 32)];
    for (const uint8_t texel : texels) raw.push_back(static_cast<uint8_t>(s * 32 + static_cast<size_t>((texel - *low) * 32 / span)));
  }
  const std::string folder = std::string(kSampleTextureFolder) + "\\";
  // Two counts, summed by the reader.
  data.WriteBytes(folder + "FarTiles.PAL", EncodeFarTilesPalette(palette, {4, static_cast<int32_t>(sets.size()) - 4}));
  data.WriteBytes(folder + "FarTiles.RAW", raw);
}

}  // namespace

void WriteSampleTextures(const Installation& data) {
  const std::vector<SampleSet> sets = SampleSets();
  TextureBinFile list;
  ZipWriter archive;
  for (const SampleSet& set : sets) {
    TerrainSetRecord record;
    record.defaultType = set.defaultType;
    for (const SampleTile& tile : set.tiles) {
      record.tiles.push_back(TerrainTileRecord{tile.name, tile.areas, tile.paths});
      for (int r = 0; r < 3; ++r) {
        std::string name = tile.name;
        name[0] = kLetters[r];
        const std::vector<uint8_t> gif = EncodeGifImage(kSides[r], kSides[r], set.palette, Draw(tile.paint, kSides[r]));
        if (gif.empty()) throw std::runtime_error("cannot encode the sample tile " + name);
        archive.AddStored(name, Bytes(gif));
      }
    }
    list.sets.push_back(std::move(record));
  }
  const std::vector<uint8_t> bin = EncodeTextureBin(list);
  if (bin.empty()) throw std::runtime_error("cannot encode the sample Texture.BIN");
  const std::string folder = std::string(kSampleTextureFolder) + "\\";
  data.WriteBytes(folder + "Texture.BIN", bin);
  data.WriteBytes(folder + "Texture.zip", archive.Finish());
  WriteFarTiles(data, sets);
}
