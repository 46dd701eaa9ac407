/*
 * Loads the palettes and textures that effect sprites and trails draw with, gives the palette
 * entries their alpha, and relights some palettes when the scene light changes. Setup2DTextures
 * fills one shared SpriteTextures, forces a relight and then registers the time callback;
 * Cleanup2DTextures releases the callback before the textures. A palette is shaped before
 * CreateTexture makes a texture from it, and the green effect textures copy their alpha from the
 * normal ones, which are therefore loaded first. Drawing code borrows pointers through
 * AtlasTexture and EffectTexture, which hold only until the next setup or cleanup.
 */
#include "graphics/sprites/Drawable2DTextures.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

#include "app/log/LogFile.h"
#include "graphics/device/Palette.h"
#include "graphics/device/Texture.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/FloatToInt.h"
#include "graphics/otw/NightVisionTables.h"
#include "graphics/otw/OTWEnvironment.h"
#include "graphics/sprites/EffectShapes.h"
#include "graphics/sprites/SpriteRandom.h"

namespace {

constexpr uint32_t kAtlasFlags = 0xe0, kEffectFlags = 0xa0;
constexpr int kAtlasCount = 7;

// Of the atlas slots, 0..6 and 15..21 are filled; those between stay empty, so that a green atlas
// sits at its normal number plus kGreenAtlasOffset.
struct SpriteTextures {
  Texture atlas[kAtlasTextureCount];
  Texture effect[kEffectTextureCount];
  Texture green[kEffectTextureCount];
};

struct SpriteState {
  std::unique_ptr<SpriteTextures> textures;
  float detail = 1.0f;
  float lightLevel = 0.0f;
  // Cleared by every new sprite, on whichever thread builds it (effects are built on the sim loop's
  // and the campaign's).
  std::atomic<bool> lightKnown{false};
  // Compared with the new light only while lightKnown is set.
  LightColor lastLight;
  bool registered = false;
};

SpriteState gSprites;

uint32_t AlphaOf(uint32_t entry) { return entry >> 24; }
// The alpha must already be within 0..255: the shift drops higher bits, so 300 would become 44.
uint32_t WithAlpha(uint32_t entry, uint32_t a) { return (entry & 0x00ffffffu) | (a << 24); }

void TimeCallback(void*) { Relight2DTextures(); }

// Entry 0 of a palette is fully transparent.
void ClearEntryZero(Palette* p) {
  // Only the alpha byte is cleared; the colour stays.
  if (p != nullptr) p->MutableEntries()[0] &= 0x00ffffffu;
}

// Alpha follows the mean of the three colour bytes but is at least 120: bytes 30, 60 and 90
// average 60 and give 120, while three bytes of 192 give 192. Entry 0 is left out to stay
// transparent.
void ShapeAtlasPalette(Palette* p) {
  if (p == nullptr) return;
  uint32_t* e = p->MutableEntries();
  for (int i = 1; i < 256; ++i) {
    const uint32_t sum = (e[i] & 0xff) + ((e[i] >> 8) & 0xff) + ((e[i] >> 16) & 0xff);
    e[i] = WithAlpha(e[i], std::max(120u, sum / 3));
  }
}

// Keeps the green byte alone and uses it as the alpha too, again at least 120: a green of 200
// gives 0xc800c800.
void ShapeGreenAtlasPalette(Palette* p) {
  if (p == nullptr) return;
  uint32_t* e = p->MutableEntries();
  for (int i = 1; i < 256; ++i) {
    const uint32_t green = (e[i] >> 8) & 0xff;
    e[i] = WithAlpha(green << 8, std::max(120u, green));
  }
}

// Loads atlases first..first+6 sharing the palette of the first, shaped before the textures are
// made from it.
void LoadAtlasSet(Texture* set, int first, void (*shape)(Palette*)) {
  char name[32];
  std::snprintf(name, sizeof name, "bom00%02d.gif", first + 1);
  // Without its first image the set has no palette to share, so the whole set is left unloaded.
  if (!set[first].LoadImage(name, kAtlasFlags)) return;
  ClearEntryZero(set[first].palette);
  shape(set[first].palette);
  for (int n = first; n < first + kAtlasCount; ++n) {
    if (n != first) {
      set[n].palette = set[first].palette;  // shared: a load that succeeds counts the reference
      std::snprintf(name, sizeof name, "bom00%02d.gif", n + 1);
      if (!set[n].LoadImage(name, kAtlasFlags)) {
        // A failed load has counted no reference, so the borrowed palette pointer is dropped
        // before the texture could release it.
        set[n].palette = nullptr;
        continue;
      }
    }
    set[n].CreateTexture(name);
  }
}

// The alpha shaping of effect texture n: a random factor for most entries, a fixed alpha for the
// last two textures.
void ShapeEffectPalette(int n, Palette* p) {
  uint32_t* e = p->MutableEntries();
  for (int i = 1; i < 256; ++i) {
    const uint32_t a = AlphaOf(e[i]);
    uint32_t shaped = a;
    if (n == 0) {
      shaped = ScaledAlpha(a, 0.5f + 0.5f * sprite_random::Signed());
    } else if (n <= 5) {
      shaped = ScaledAlpha(a, 0.6f + 0.4f * sprite_random::Signed());
    } else if (a > 50) {
      shaped = ScaledAlpha(a, 0.8f + 0.2f * sprite_random::Signed());
    }
    // Overrides the result above for textures 11 and 12, whatever alpha their entries had.
    if (n >= 11) shaped = 72;
    e[i] = WithAlpha(e[i], shaped);
  }
}

void LoadEffectTextures(SpriteTextures& t) {
  char name[32];
  for (int n = 0; n < kEffectTextureCount; ++n) {
    std::snprintf(name, sizeof name, "sfx%02d.APL", n + 1);
    Texture& tex = t.effect[n];
    // The later steps write through the palette, so an image without one is skipped; its slot
    // keeps no handle and EffectTexture returns null for it.
    if (!tex.LoadImage(name, kEffectFlags) || tex.palette == nullptr) {
      LogPrint(LogCat::graphics, LogLevel::debug, "Couldn't load and create sfx graphics nr. %d", n);
      continue;
    }
    ClearEntryZero(tex.palette);
    ShapeEffectPalette(n, tex.palette);
    tex.CreateTexture(name);
  }
}

void LoadGreenEffectTextures(SpriteTextures& t) {
  char name[32];
  for (int n = 0; n < kEffectTextureCount; ++n) {
    std::snprintf(name, sizeof name, "sfxg%02d.GIF", n + 1);
    Texture& tex = t.green[n];
    if (!tex.LoadImage(name, kAtlasFlags) || tex.palette == nullptr) {
      LogPrint(LogCat::graphics, LogLevel::debug, "Couldn't load and create green sfx graphics nr. %d", n);
      continue;
    }
    uint32_t* e = tex.palette->MutableEntries();
    const Palette* source = t.effect[n].palette;
    for (int i = 0; i < 256; ++i) {
      // The alpha comes from the already shaped palette of the normal texture, random factors
      // included, so both versions are equally transparent entry by entry. If the normal one has
      // no palette, the green image keeps its own alpha.
      const uint32_t a = source != nullptr ? AlphaOf(source->Entries()[i]) : AlphaOf(e[i]);
      e[i] = WithAlpha(e[i] & 0x0000ff00u, a);
    }
    ClearEntryZero(tex.palette);
    tex.CreateTexture(name);
  }
}

}  // namespace

// For example 255 at a factor of 0.5 gives 127, and 200 at 1.5 is held to 255.
uint32_t ScaledAlpha(uint32_t a, float factor) {
  return static_cast<uint32_t>(std::clamp(FloatToIntTrunc(static_cast<float>(a) * factor), 0, 255));
}

// No haze gives 0xff000000, a haze of 0.5 gives 127 in the top byte, and a haze of 1 or more gives
// 0.
uint32_t HazeAlpha(float haze) {
  const float fog = 255.9f * std::clamp(1.0f - haze, 0.0f, 1.0f);
  return static_cast<uint32_t>(FloatToIntFloor(fog)) << 24;
}

void Setup2DTextures() {
  // Makes a repeated setup start afresh, without a second callback registration.
  Cleanup2DTextures();
  gSprites.detail = 1.0f;
  SelectNightVisionTables(false);
  gSprites.textures = std::make_unique<SpriteTextures>();
  SpriteTextures& t = *gSprites.textures;
  LoadAtlasSet(t.atlas, 0, &ShapeAtlasPalette);
  LoadAtlasSet(t.atlas, kGreenAtlasOffset, &ShapeGreenAtlasPalette);
  BuildEffectTables(&TheEffectTables());
  LoadEffectTextures(t);
  LoadGreenEffectTextures(t);
  // The new palettes have not been lit yet, so an unchanged light colour must not let the relight
  // return early.
  Forget2DLightColour();
  Relight2DTextures();
  TheTimeManager.RegisterTimeUpdateCB(&TimeCallback, nullptr);
  gSprites.registered = true;
}

void Cleanup2DTextures() {
  if (gSprites.registered) TheTimeManager.ReleaseTimeUpdateCB(&TimeCallback, nullptr);
  gSprites.registered = false;
  gSprites.textures.reset();
}

void Forget2DLightColour() { gSprites.lightKnown.store(false, std::memory_order_relaxed); }

void Relight2DTextures() {
  const OTWEnvironment& environment = CurrentOTWEnvironment();
  // Updated before the early return below, so the level is current even when the colour has not
  // changed.
  gSprites.lightLevel = environment.Ambient() + environment.Diffuse();
  const OTWColor c = environment.TextureLighting();
  const LightColor light{c.r, c.g, c.b};
  if (gSprites.lightKnown.load(std::memory_order_relaxed) && light.r == gSprites.lastLight.r && light.g == gSprites.lastLight.g &&
      light.b == gSprites.lastLight.b) {
    return;
  }
  gSprites.lightKnown.store(true, std::memory_order_relaxed);
  gSprites.lastLight = light;
  LogPrint(LogCat::graphics, LogLevel::notice, "Relight 2d textures");
  if (!gSprites.textures) return;
  SpriteTextures& t = *gSprites.textures;
  for (int n = 6; n <= 10; ++n) {
    if (t.effect[n].palette != nullptr) t.effect[n].palette->Relight(light);
  }
  if (t.green[0].palette != nullptr) t.green[0].palette->Relight(light);
  // The seven normal atlases share this palette, so one call covers them.
  if (t.atlas[0].palette != nullptr) t.atlas[0].palette->RelightRange(light, 151, 255);
}

void SetEffectDetail(float q) { gSprites.detail = q; }
float EffectDetail() { return gSprites.detail; }
void SetEffectGreenMode(bool on) { SelectNightVisionTables(on); }
// Added to an atlas number it selects the green version: atlas 3 becomes 18. Trails also test it
// against zero to learn whether green mode is on.
int EffectGreenOffset() { return NightVisionTablesSelected() ? kGreenAtlasOffset : 0; }
float EffectLightLevel() { return gSprites.lightLevel; }

const Texture* AtlasTexture(int n) {
  if (!gSprites.textures || n < 0 || n >= kAtlasTextureCount) return nullptr;
  const Texture& t = gSprites.textures->atlas[n];
  // A slot counts as loaded only once it has a handle, so the empty slots between the two sets
  // give null as well.
  return t.handle ? &t : nullptr;
}

const Texture* EffectTexture(int n, bool green) {
  if (!gSprites.textures || n < 0 || n >= kEffectTextureCount) return nullptr;
  const Texture& t = green ? gSprites.textures->green[n] : gSprites.textures->effect[n];
  return t.handle ? &t : nullptr;
}
