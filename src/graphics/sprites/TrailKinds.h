#pragma once
// The trail kinds: how each kind of trail looks (colours, widths, fading, texture), read from the
// text file trail.dat, one kind a line in file order; a trail's kind is its line's index among the
// kinds read. Lines starting with "#" or ";", empty lines, lines of fewer than 18 items and lines
// longer than kMaxTrailLine characters are skipped. A line is
//
//   number  lightMode startBrightness brightnessFade textureRepeat startRadius maxRadius
//           radiusGrowth alphaFade  baseR baseG baseB  startAlpha  litR litG litB  flare  texture
//
// the number not kept, the flare the effect texture of the fly-through billboard and the texture
// one of kTrailTextureNames (any other name draws untextured). FormatTrailKind writes the same
// line, so the sample writer and the reader share the one field list of TrailKind.
//
// The six trail textures ("MisTrail.gif" .. "Trail2.gif") with their alpha shaping, the lit
// colours and the relight with the time of day live from SetupTrails to CleanupTrails.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class Texture;

constexpr int kTrailTextureCount = 6;
constexpr size_t kMaxTrailLine = 259;
constexpr int kTrailFloatCount = 15;

// The names trail.dat gives the textures, and their files, in texture order.
extern const char* const kTrailTextureNames[kTrailTextureCount];
extern const char* const kTrailTextureFiles[kTrailTextureCount];

struct TrailKind {
  // Columns 2 to 16 of the line, in this order (Floats walks them).
  float lightMode = 0.0f;
  float startBrightness = 0.0f;
  float brightnessFade = 0.0f;  // per ms of age
  float textureRepeat = 0.0f;   // u at the older end of a segment
  float startRadius = 0.0f;     // half width at the newest point, feet
  float maxRadius = 0.0f;
  float radiusGrowth = 0.0f;    // feet per ms of age
  float alphaFade = 0.0f;       // per ms of age
  float baseColor[3] = {0.0f, 0.0f, 0.0f};
  float startAlpha = 0.0f;
  float litColor[3] = {0.0f, 0.0f, 0.0f};  // replaced by the base colour at set-up, then relit
  int32_t flareTexture = 0;
  int32_t texture = -1;  // 0..5, or -1 for none

  float* Floats() { return &lightMode; }
  const float* Floats() const { return &lightMode; }
};

// One data line read into a kind; false for a line that is not one (comment, short, too long).
bool ParseTrailKind(const char* line, TrailKind* out);
// The data line of kind `number`, with its newline.
std::string FormatTrailKind(int number, const TrailKind& kind);
// The texture number of a trail.dat name, or -1.
int TrailTextureByName(const char* name);

// Reads every kind of a trail.dat stream (replacing those loaded before); the lines skipped that
// are neither comments nor empty are logged once with the file's name, as are a file without
// kinds and a last line without its line end (a file cut short).
void ReadTrailKinds(std::FILE* file, const char* name);
// The campaign data file "trail" "dat", else trail.dat in the object folder; no kinds when
// neither opens.
void LoadTrailKinds();
int TrailKindCount();
// Kind n, or null outside the loaded kinds.
TrailKind* GetTrailKind(int n);

// The textures, the lit colours and the relight callback for the sim display's life.
void SetupTrails();
void CleanupTrails();
// The time-of-day callback: lit colour = light colour x base colour for the kinds with a light mode.
void RelightTrails();
// The time of day's light colour as the last relight read it.
void TrailLightColor(float out[3]);
// Trail texture n (0..5) when it is loaded, else null.
const Texture* TrailTexture(int n);
// The nine ring directions (-sin a, cos a) for a = 0, 20 .. 160 degrees.
const float (*TrailRingDirections())[2];
