/*
 * Keeps the trail kinds read from trail.dat together with the textures and lit colours they are
 * drawn with, all in the one gTrails state. LoadTrailKinds replaces the list of kinds; SetupTrails
 * then builds the textures, starts the lit colours from the base colours and registers a callback,
 * through which RelightTrails recomputes them as the time of day changes. The kinds should be
 * loaded before SetupTrails, because it prepares only those present at that moment. CleanupTrails
 * ends the callback and frees the textures but leaves the kinds loaded.
 */
#include "graphics/sprites/TrailKinds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>

#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "graphics/device/Palette.h"
#include "graphics/device/Texture.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/OTWEnvironment.h"
#include "graphics/sprites/SpriteRandom.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"

// Floats() is indexed from lightMode through the end of litColor, so a field added, removed or
// padded in between would shift every later column. The count is 8 single values, 3 base colours,
// 1 alpha and 3 lit colours, 15 in all.
static_assert(offsetof(TrailKind, litColor) + 3 * sizeof(float) ==
                  offsetof(TrailKind, lightMode) + kTrailFloatCount * sizeof(float),
              "the fifteen floats of a kind lie in column order");

// The position in this array is the texture number, shared with kTrailTextureFiles and with
// kSmokeTexture and kGunTexture below. Reordering one without the others would pair names, files
// and alpha shaping wrongly.
const char* const kTrailTextureNames[kTrailTextureCount] = {"MissileTrailTexture", "FireTrailTexture",
                                                            "SmokeTrailTexture",   "GunTrailTexture",
                                                            "TrailTexture1",       "TrailTexture2"};
const char* const kTrailTextureFiles[kTrailTextureCount] = {"MisTrail.gif",  "FireTrail.gif", "SmokeTrail.gif",
                                                            "GunTrail.apl", "Trail1.gif",    "Trail2.gif"};

namespace {

constexpr int kSmokeTexture = 2, kGunTexture = 3;
constexpr uint32_t kGifFlags = 0xe0, kAplFlags = 0xa0;
constexpr int kRingDirections = 9;
// The widest texture name read; longer ones are cut there (and then match no name).
constexpr int kNameWidth = 63;

struct TrailTextures {
  Texture texture[kTrailTextureCount];
};

struct TrailState {
  std::vector<TrailKind> kinds;
  std::unique_ptr<TrailTextures> textures;
  float light[3] = {1.0f, 1.0f, 1.0f};
  float ring[kRingDirections][2] = {};
  bool registered = false;
};

TrailState gTrails;

void TimeCallback(void*) { RelightTrails(); }

uint32_t Channel(uint32_t entry, int shift) { return (entry >> shift) & 0xffu; }
// The alpha is capped before the shift, as bits above the eighth would be lost: 300 would
// otherwise come out as 44.
uint32_t WithAlpha(uint32_t entry, uint32_t a) { return (entry & 0x00ffffffu) | (std::min(a, 255u) << 24); }

// The alpha of every palette entry but 0 (which becomes clear) as texture n wants it.
void ShapeTrailPalette(int n, Palette* palette) {
  uint32_t* e = palette->MutableEntries();
  e[0] &= 0x00ffffffu;
  for (int i = 1; i < 256; ++i) {
    const uint32_t sum = Channel(e[i], 0) + Channel(e[i], 8) + Channel(e[i], 16);
    uint32_t a = sum / 3;
    if (n == kSmokeTexture) {
      const float grey = static_cast<float>(sum) / 3.0f;
      // Darker smoke is more opaque: black gets 85 + 100 = 185 and white gets 0 + 100 = 100.
      a = static_cast<uint32_t>(std::lround((255.0f - grey) / 255.0f * 85.0f)) + 100u;
    } else if (n == kGunTexture) {
      const float r = sprite_random::Unit();
      // Scales the entry's own alpha by a random 0.3 to 1.0, so an alpha of 200 ends between 60
      // and 200. This draws one random number for each of the 255 entries, which moves the shared
      // generator on.
      a = static_cast<uint32_t>(std::lround((r * 0.7f + 0.3f) * static_cast<float>(Channel(e[i], 24))));
    }
    e[i] = WithAlpha(e[i], a);
  }
}

void LoadTrailTexture(int n, Texture* texture) {
  const uint32_t flags = n == kGunTexture ? kAplFlags : kGifFlags;
  if (!texture->LoadImage(kTrailTextureFiles[n], flags) || texture->palette == nullptr) {
    LogPrint(LogCat::graphics, LogLevel::warn, "Trail texture %s could not be loaded", kTrailTextureFiles[n]);
    return;
  }
  // The alphas are shaped before the palette is activated with its entries, so that the activated
  // entries are the shaped ones.
  ShapeTrailPalette(n, texture->palette);
  texture->CreateTexture(kTrailTextureFiles[n]);
  texture->palette->Activate(texture->palette->Entries());
}

// Skips the rest of a line that did not fit the buffer.
void SkipRestOfLine(std::FILE* file) {
  int c = 0;
  while ((c = std::fgetc(file)) != EOF && c != '\n') {
  }
}

}  // namespace

int TrailTextureByName(const char* name) {
  for (int n = 0; n < kTrailTextureCount; ++n) {
    if (std::strcmp(name, kTrailTextureNames[n]) == 0) return n;
  }
  return -1;
}

bool ParseTrailKind(const char* line, TrailKind* out) {
  if (line[0] == '#' || line[0] == ';' || line[0] == '\0' || line[0] == '\n' || line[0] == '\r') return false;
  // The extra 1 leaves room for the newline that fgets keeps: 259 characters and a newline pass.
  if (std::strlen(line) > kMaxTrailLine + 1) return false;
  // Parsing fills a local kind, so the caller's kind is untouched when the line is refused.
  TrailKind k;
  float* f = k.Floats();
  int number = 0;
  char name[kNameWidth + 1] = {};
  const int items = std::sscanf(line, "%d %g %g %g %g %g %g %g %g %g %g %g %g %g %g %g %d %63s", &number, &f[0],
                                &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8], &f[9], &f[10], &f[11],
                                &f[12], &f[13], &f[14], &k.flareTexture, name);
  // All 18 conversions must succeed: the number, 15 floats, the flare and the name. Text after the
  // name is ignored, and an unknown name still gives a valid kind, with texture -1.
  if (items < 18) return false;
  k.texture = TrailTextureByName(name);
  *out = k;
  return true;
}

std::string FormatTrailKind(int number, const TrailKind& kind) {
  std::string line = std::to_string(number);
  char item[32];
  const float* f = kind.Floats();
  for (int i = 0; i < kTrailFloatCount; ++i) {
    // %g keeps six significant digits, so a value with more comes back rounded when the line is
    // read again.
    std::snprintf(item, sizeof item, " %g", static_cast<double>(f[i]));
    line += item;
  }
  line += " " + std::to_string(kind.flareTexture) + " ";
  // "NoTexture" matches no entry of kTrailTextureNames, so it reads back as -1.
  line += kind.texture >= 0 && kind.texture < kTrailTextureCount ? kTrailTextureNames[kind.texture] : "NoTexture";
  return line + "\n";
}

void ReadTrailKinds(std::FILE* file, const char* name) {
  gTrails.kinds.clear();
  // Room for the longest line, its newline and the terminator: 259 + 1 + 1 = 261.
  char line[kMaxTrailLine + 2];
  int number = 0, skipped = 0, firstSkipped = 0;
  bool lastLineEnded = true;
  const auto skip = [&] {
    if (skipped++ == 0) firstSkipped = number;
  };
  while (std::fgets(line, sizeof line, file) != nullptr) {
    ++number;
    const size_t length = std::strlen(line);
    lastLineEnded = length > 0 && line[length - 1] == '\n';
    // A full buffer without a newline means the line goes on. The rest must be consumed here, or
    // the next fgets would return the tail as a line of its own and the line numbers would drift.
    if (length == sizeof line - 1 && line[length - 1] != '\n') {
      SkipRestOfLine(file);  // longer than a line may be: skipped whole
      skip();
      continue;
    }
    TrailKind kind;
    if (ParseTrailKind(line, &kind)) {
      gTrails.kinds.push_back(kind);
    } else if (std::strspn(line, " \t\r\n") != length && line[0] != '#' && line[0] != ';') {
      skip();
    }
  }
  LogPrint(LogCat::graphics, LogLevel::notice, "LoadTrailKinds - %d trail kinds from %s", TrailKindCount(), name);
  if (gTrails.kinds.empty()) {
    LogPrint(LogCat::graphics, LogLevel::warn, "%s holds no trail kinds: no trails are drawn", name);
  } else if (!lastLineEnded) {
    LogPrint(LogCat::graphics, LogLevel::warn, "%s: its last line (line %d) has no line end and may be cut short",
             name, number);
  }
  if (skipped > 0) {
    LogPrint(LogCat::graphics, LogLevel::warn,
             "%s: %d lines are not trail kinds (18 items, at most %zu characters) and were skipped; the first is "
             "line %d",
             name, skipped, kMaxTrailLine, firstSkipped);
  }
}

void LoadTrailKinds() {
  gTrails.kinds.clear();
  // The campaign's own file wins, and the object folder is tried only when it does not open. A
  // campaign file that opens but holds no kinds does not fall back. Each stream is closed by the
  // counterpart of the call that opened it.
  if (std::FILE* file = OpenCampFile("trail", "dat", "rt"); file != nullptr) {
    ReadTrailKinds(file, "trail.dat");
    CloseCampFile(file);
    return;
  }
  const std::string path = gFolders.object + "\\trail.dat";
  if (std::FILE* file = ResFOpen(path.c_str(), "r"); file != nullptr) {
    ReadTrailKinds(file, path.c_str());
    ResFClose(file);
    return;
  }
  LogPrint(LogCat::graphics, LogLevel::warn, "No trail.dat in the campaign or the object folder: no trails are drawn");
}

int TrailKindCount() { return static_cast<int>(gTrails.kinds.size()); }

// The pointer goes into the vector, so it must not be kept across another LoadTrailKinds or
// ReadTrailKinds.
TrailKind* GetTrailKind(int n) {
  if (n < 0 || n >= TrailKindCount()) return nullptr;
  return &gTrails.kinds[static_cast<size_t>(n)];
}

void SetupTrails() {
  // Cleaning up first lets set-up be repeated without registering the callback twice.
  CleanupTrails();
  constexpr double kStep = 20.0 * 3.14159265358979323846 / 180.0;
  for (int k = 0; k < kRingDirections; ++k) {
    gTrails.ring[k][0] = static_cast<float>(-std::sin(k * kStep));
    gTrails.ring[k][1] = static_cast<float>(std::cos(k * kStep));
  }
  gTrails.textures = std::make_unique<TrailTextures>();
  for (int n = 0; n < kTrailTextureCount; ++n) LoadTrailTexture(n, &gTrails.textures->texture[n]);
  // RelightTrails passes over kinds with light mode 0, so without this copy they would keep the
  // lit colour columns of the file instead of their base colour.
  for (TrailKind& kind : gTrails.kinds) std::copy(kind.baseColor, kind.baseColor + 3, kind.litColor);
  RelightTrails();
  TheTimeManager.RegisterTimeUpdateCB(&TimeCallback, nullptr);
  gTrails.registered = true;
}

void CleanupTrails() {
  if (gTrails.registered) TheTimeManager.ReleaseTimeUpdateCB(&TimeCallback, nullptr);
  gTrails.registered = false;
  gTrails.textures.reset();
}

void RelightTrails() {
  const OTWColor light = CurrentOTWEnvironment().Color(OTWColorName::kLight);
  gTrails.light[0] = light.r;
  gTrails.light[1] = light.g;
  gTrails.light[2] = light.b;
  for (TrailKind& kind : gTrails.kinds) {
    // An unlit kind stays at the base colour set by SetupTrails. For the others a light of 0.5 and
    // a base of 0.8 give 0.4; the product is always taken from baseColor, so repeated relights do
    // not build up.
    if (kind.lightMode == 0.0f) continue;
    for (int c = 0; c < 3; ++c) kind.litColor[c] = gTrails.light[c] * kind.baseColor[c];
  }
}

void TrailLightColor(float out[3]) { std::copy(gTrails.light, gTrails.light + 3, out); }

const Texture* TrailTexture(int n) {
  if (!gTrails.textures || n < 0 || n >= kTrailTextureCount) return nullptr;
  const Texture& t = gTrails.textures->texture[n];
  // A texture without a handle is reported as null, so callers need only the one test. The pointer
  // is good until CleanupTrails frees the textures.
  return t.handle ? &t : nullptr;
}

const float (*TrailRingDirections())[2] { return gTrails.ring; }
