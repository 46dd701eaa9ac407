/*
 * Draws one frame of the outside world: DrawScene places the camera, settles sky colour, weather
 * and fog, then draws sky, terrain and object layers from far to near. Setup has to come first,
 * because it binds the viewpoint, derives farRange and sizes the terrain buffers. The haze setters
 * scale by farRange, and ComputeVertexColor turns their ranges into the colours of each terrain
 * post. Heights are z downwards, so altitude is -z and a smaller z is higher.
 */
#include "graphics/otw/RenderOTW.h"

#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "graphics/device/DXContext.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/objects/ColorBank.h"
#include "graphics/objects/StateStack.h"
#include "graphics/otw/FloatToInt.h"
#include "graphics/otw/NightVisionTables.h"
#include "graphics/terrain/TLevel.h"
#include "graphics/terrain/TMap.h"

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

uint32_t PackColour(const OTWColor& c) {
  // Full intensity rounds to 256 and must stay 255, not wrap to black.
  const auto byte = [](float v) { return static_cast<uint32_t>(std::min(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.9f), 255L)); };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16);
}

RenderOTW::~RenderOTW() {
  if (timeRegistered_) TheTimeManager.ReleaseTimeUpdateCB(&RenderOTW::TimeCallback, this);
}

void RenderOTW::TimeCallback(void* self) { static_cast<RenderOTW*>(self)->UpdateLighting(); }

// The order matters: farRange is needed by all that scales with it, and the environment's haze
// follows SetTerrainTextureLevel, which overwrites both haze ranges. view must not be null. A
// second call sizes the buffers again but does not register the callback twice.
void RenderOTW::Setup(ImageBuffer* image, RViewPoint* view) {
  Render3D::Setup(image);
  sunAzimuth = 0.0f;
  sunElevation = 1.5707964f;
  skyGlare = 0.0f;
  fogBase = 0.0f;
  viewpoint = view;
  smoothShading = texturedLevels = hazing = bilinearFilter = 0;
  SetBlackout(0.0f, 0x80808080u);
  SetFog(0.0f, 0x80808080u);
  farRange = 0.707f * viewpoint->Range(viewpoint->MaximumLevel());
  UpdateTerrainStates();
  SetTerrainTextureLevel(TheMap.NearTextureLOD());
  SetObjectTextureState(true);
  bilinearFilter = 0;
  UpdateTerrainStates();
  hazing = 1;
  UpdateTerrainStates();
  LoadCloudLayerTextures(true);
  smoothShading = 1;
  UpdateTerrainStates();
  const OTWHaze haze = CurrentOTWEnvironment().Haze();
  SetHazeRange(haze.start, haze.end);
  hazeCeilingZ = -haze.ceiling;
  SetHighHazePercent(haze.percent);
  skyColor = {0.5f, 0.5f, 0.5f};
  groundColor = {0.3f, 0.3f, 0.3f};
  hazeSkyColor = {0.4f, 0.4f, 0.4f};
  hazeGroundColor = {0.2f, 0.2f, 0.2f};
  alphaEffects = 1;
  AllocateTerrainBuffers();
  cloudThickness = 1.0f;
  visibility = 1.0f;
  rain = snow = 0.0f;
  inStorm = lightningNow = flash = false;
  nextLightning = 0.0f;
  flashTime = 0.0f;
  blackoutAlpha = 1.0f;
  lastCloudShadowUpdate = 0.0f;
  UpdateLighting();
  if (!timeRegistered_) {
    TheTimeManager.RegisterTimeUpdateCB(&RenderOTW::TimeCallback, this);
    timeRegistered_ = true;
  }
}

// Each level gets a square grid of posts, as wide as the largest ring count needs. levelCentres_
// points to the middle post, so rows and columns run from -maxRings_ to maxRings_: 20 rings make a
// strip of 41 and a centre at 20 * 41 + 20 = 840. Resizing posts_ without setting these pointers
// again would leave them dangling.
void RenderOTW::AllocateTerrainBuffers() {
  const int highest = viewpoint->MaximumLevel();
  const int levels = std::max(0, highest + 1);
  maxRings_ = 0;
  for (int level = viewpoint->MinimumLevel(); level <= highest; ++level) {
    if (const TBlockList* list = viewpoint->BlockList(level)) maxRings_ = std::max(maxRings_, list->RangeInPosts());
  }
  strip_ = 2 * maxRings_ + 1;
  spanCapacity_ = (maxRings_ + 1) * levels + 2;
  spans_.assign(static_cast<size_t>(spanCapacity_), RingSpan{});
  posts_.assign(static_cast<size_t>(strip_) * static_cast<size_t>(strip_) * static_cast<size_t>(levels), TransformedPost{});
  levelCentres_.assign(static_cast<size_t>(levels), nullptr);
  for (int level = std::max(0, viewpoint->MinimumLevel()); level <= highest; ++level) {
    levelCentres_[static_cast<size_t>(level)] =
        &posts_[static_cast<size_t>(level) * static_cast<size_t>(strip_) * static_cast<size_t>(strip_) +
                static_cast<size_t>(maxRings_) * static_cast<size_t>(strip_) + static_cast<size_t>(maxRings_)];
  }
  steps_.assign(static_cast<size_t>(levels), LodStepVector{});
  spanCount_ = 0;
}

void RenderOTW::Cleanup() {
  if (timeRegistered_) {
    TheTimeManager.ReleaseTimeUpdateCB(&RenderOTW::TimeCallback, this);
    // Clearing the flag keeps the destructor from releasing the callback again and lets a later
    // Setup register it anew.
    timeRegistered_ = false;
  }
  ReleaseSkyTextures();
  shadowWindow_ = OTWShadowWindow{};
  spans_.clear();
  posts_.clear();
  levelCentres_.clear();
  steps_.clear();
  spanCapacity_ = strip_ = maxRings_ = spanCount_ = 0;
  viewpoint = nullptr;
  Render2D::Cleanup();
}

void RenderOTW::StartFrame() {
  Render3D::StartFrame();
  if (CurrentOTWEnvironment().NightVision()) {
    SelectNightVisionTables(true);
    ColorBankClass::SetColorMode(ColorBankClass::kLitGreen);
  }
  if (g_bTFRWhiteCloudFix) {
    const float ground[3] = {groundColor.r, groundColor.g, groundColor.b};
    SetObjectFog(1.0f, ground);
  }
}

// Splits the line of sight at the haze ceiling into a above it and b below it, by similar
// triangles: r = 10000, c = -10000, z1 = -5000, z2 = -15000 give a = b = 5000. Past the early
// returns z1 and z2 differ, so no divisor is zero. The result is not limited to 0..1;
// ComputeVertexColor clamps it.
float RenderOTW::HazeByRangeAndHeights(float r, float z1, float z2) {
  const float c = hazeCeilingZ;
  const bool above1 = z1 < c, above2 = z2 <= c;
  if ((above1 && above2) || z2 == c) return (r - highHazeStart) / highHazeDepth;
  if (!above1 && !above2) return HazeByRange(r);
  float a, b;
  if (above2) {  // the viewer above, the point below
    a = r * (c - z2) / (z1 - z2);
    b = r - a;
  } else {
    b = r * (z2 - c) / (z2 - z1);
    a = r - b;
  }
  float result = HazeByRange(b);
  if (a > highHazeStart) result += (a - highHazeStart) / highHazeDepth;
  return result;
}

// Keeps the haze inside the far range: with farRange 100000, a start of 50000 becomes 40000 and an
// end of 90000 becomes 85000, so the depth is 45000.
void RenderOTW::SetHazeRange(float start, float end) {
  hazeStart = std::min(start, 0.4f * farRange);
  // Never zero: a viewpoint without levels has no far range, and the hazes divide by it.
  hazeDepth = std::max(std::min(end, 0.85f * farRange) - hazeStart, 1.0f);
}

void RenderOTW::SetHighHazePercent(float percent) {
  const float v = percent * farRange;
  highHazeStart = 0.4f * v / 100.0f;
  highHazeDepth = std::max(0.85f * v / 100.0f - highHazeStart, 1.0f);
}

// The level is limited to the viewpoint's levels, from one below the minimum, and then to the far
// texture LOD. Both haze ranges are reset to run from 40% to 85% of farRange, so other ranges must
// be set after this call.
void RenderOTW::SetTerrainTextureLevel(int level) {
  texturedLevels = level;
  if (viewpoint != nullptr) {
    texturedLevels = std::max(texturedLevels, viewpoint->MinimumLevel() - 1);
    texturedLevels = std::min(texturedLevels, viewpoint->MaximumLevel());
  }
  texturedLevels = std::min(texturedLevels, TheMap.FarTextureLOD());
  hazeStart = highHazeStart = 0.4f * farRange;
  hazeDepth = highHazeDepth = std::max(0.45f * farRange, 1.0f);
  if (viewpoint != nullptr) {
    textureFadeStart = viewpoint->Range(texturedLevels - 1);
    textureFadeDepth = 0.8f * viewpoint->Range(texturedLevels) - textureFadeStart;
  }
  UpdateTerrainStates();
}

// Smooth shading adds 1 to some states: with textured levels, hazing and smooth shading on and the
// bilinear filter off, near is 2, flat 3, mid 51 and far 1.
void RenderOTW::UpdateTerrainStates() {
  const int s = smoothShading != 0 ? 1 : 0;
  farState = s;
  if (texturedLevels == 0) {
    nearState = midState = flatState = s;
  } else if (bilinearFilter != 0) {
    nearState = 48;
    flatState = 49;
    midState = hazing != 0 ? 52 + s : 48;
  } else {
    nearState = 2;
    flatState = 3;
    midState = hazing != 0 ? 50 + s : 2;
  }
}

// Writes two colours: r, g, b without the haze blend, and r2, g2, b2 mixed towards groundColor.
// The local g is the share of the post's own colour that is left, 1 when clear and 0 in full haze;
// it also fills the top byte of specular. Past the high haze both colours are groundColor.
void RenderOTW::ComputeVertexColor(TransformedPost* v, const TPost* post, float range, float x, float y, float z) {
  if (range > highHazeStart + highHazeDepth) {
    v->r = v->r2 = groundColor.r;
    v->g = v->g2 = groundColor.g;
    v->b = v->b2 = groundColor.b;
    v->a = 0.0f;
    v->specular = 0;
    v->renderState = midState;
    return;
  }
  v->a = 0.0f;
  float g;
  if (hazing == 0 && range < hazeStart) {
    v->renderState = nearState;
    g = 1.0f;
  } else {
    g = Clamp01(1.0f - HazeByRangeAndHeights(range, post->z, static_cast<float>(cameraPos[2])));
    v->renderState = range > textureFadeStart + textureFadeDepth ? farState : midState;
  }
  float light = 0.0f;
  if (g != 0.0f && diffuse != 0.0f) {
    light = lightDir[0] * post->normalX + lightDir[1] * post->normalY + lightDir[2] * post->normalZ;
    const float k = g_fShadowIntensity;
    light *= 1.0f - k + k * CloudShadowFactor(x, y, z);
  }
  const float d = diffuse * light;
  const int index = post->colour & 0xFF;
  const TerrainColour& lit = TheMap.LitColorTable()[static_cast<size_t>(index)];
  const TerrainColour& plain = TheMap.ColorTable()[static_cast<size_t>(index)];
  const OTWColor sun = CurrentOTWEnvironment().Color(OTWColorName::kLight);
  v->r = Clamp01(d + lit.red);
  v->g = Clamp01(d + lit.green);
  v->b = Clamp01(d + lit.blue);
  const float level = d + ambient;
  const float r2 = Clamp01(level * plain.red * sun.r), g2 = Clamp01(level * plain.green * sun.g),
              b2 = Clamp01(level * plain.blue * sun.b);
  v->r2 = Clamp01((1.0f - g) * groundColor.r + g * r2);
  v->g2 = Clamp01((1.0f - g) * groundColor.g + g * g2);
  v->b2 = Clamp01((1.0f - g) * groundColor.b + g * b2);
  v->specular = static_cast<uint32_t>(FloatToIntTrunc(255.0f * g)) << 24;
}

// A software device, or none, takes the fog at once through the context. For other devices it is
// just stored, with the strength in the top byte (0.5 gives 128), until DrawFogOverlay blends it
// over the picture.
void RenderOTW::SetFog(float percent, uint32_t colour) {
  const DXContext* device = context.DeviceContext();
  const int kind = device != nullptr ? device->DeviceKind() : DXContext::kSoftware;
  if (kind == DXContext::kSoftware) {
    context.SetFog(colour, percent);
  } else {
    fogOverlayColor = (colour & 0xFFFFFFu) | (static_cast<uint32_t>(std::lround(255.9f * percent) & 0xFF) << 24);
  }
}

void RenderOTW::DrawFogOverlay() {
  const DXContext* device = context.DeviceContext();
  const int kind = device != nullptr ? device->DeviceKind() : DXContext::kSoftware;
  if (kind == DXContext::kSoftware) {
    for (uint16_t type : {16, 17, 18}) context.SetState(type, 1);
    return;
  }
  if ((fogOverlayColor >> 24) == 0) return;
  ClipVertex corners[4];
  const float xs[4] = {leftPx, rightPx, rightPx, leftPx}, ys[4] = {topPx, topPx, bottomPx, bottomPx};
  ClipVertex* fan[4];
  for (int i = 0; i < 4; ++i) {
    ClipVertex& v = corners[i];
    v.x = xs[i];
    v.y = ys[i];
    v.z = 0.0f;
    v.Rhw() = 1.0f;
    v.r = static_cast<float>(fogOverlayColor & 0xFF) / 255.0f;
    v.g = static_cast<float>((fogOverlayColor >> 8) & 0xFF) / 255.0f;
    v.b = static_cast<float>((fogOverlayColor >> 16) & 0xFF) / 255.0f;
    v.a = static_cast<float>(fogOverlayColor >> 24) / 255.0f;
    v.specular = 0xFFFFFFFFu;
    fan[i] = &v;
  }
  context.RestoreState(14);
  DrawPolygon2D(fan, 4);
}

void RenderOTW::SetBlackout(float level, uint32_t colour) {
  level = Clamp01(level);
  float a = 1.0f;
  if (g_bNewBlackoutEffect && colour == 0) {
    const uint32_t grey = static_cast<uint32_t>(119 - FloatToIntTrunc(119.0f * level));
    colour = 0xFF000000u | grey | (grey << 8) | (grey << 16);
    a = level;
  }
  // Night vision keeps just the green byte of a weak blackout and, without the full-screen option,
  // raises its level to 0.2, so outer stays above 0 even for level 0.
  if (CurrentOTWEnvironment().NightVision() && level < 0.2f) {
    colour &= 0x0000FF00u;
    level = g_bFullScreenNVG ? level : 0.2f;
  }
  blackoutLevel = level;
  blackoutOuter = 1.1f * level;
  blackoutInner = blackoutOuter - 0.1f;
  blackoutColour = colour;
  blackoutAlpha = a;
}

// The layer's next range limits both lists, so weather objects mix with the layer's by distance.
// Each round must move the layer's cursor on, since the loop ends only when CursorRange turns
// negative; that last round draws the weather left over. A null layer gives one round of weather
// alone.
void RenderOTW::DrawListsMerged(DrawableList* weather, DrawableList* layer) {
  for (;;) {
    const float d = layer != nullptr ? layer->CursorRange() : -1.0f;
    if (layer != nullptr && d >= 0.0f) layer->DrawBeyond(d, -1, this);
    if (weather != nullptr) weather->DrawBeyond(d, -1, this);
    if (d < 0.0f) return;
  }
}

void RenderOTW::DrawScene(const double* offset, const float rotation[3][3]) {
  const float savedFov = 2.0f * halfFovH;
  float savedL, savedT, savedR, savedB;
  GetViewport(&savedL, &savedT, &savedR, &savedB);
  bool narrowed = false;
  // Leaves out what the solid part of the blackout will cover. 1.2 is the largest coordinate in
  // kRing, so inner 0.45 narrows the view to 0.66, while inner 0.1 gives 1.08 and changes nothing.
  if (blackoutInner > 0.0f) {
    const float d = 1.2f * (1.0f - blackoutInner);
    if (d <= 1.0f) {
      narrowed = true;
      const float newRight = std::min(d, savedR);
      SetViewport(std::max(-d, savedL), std::min(d, savedT), newRight, std::max(-d, savedB));
      SetFOV(2.0f * std::atan(newRight / projX));
    }
  }
  double position[3] = {viewpoint->X(), viewpoint->Y(), viewpoint->Z()};
  if (offset != nullptr) {
    for (int i = 0; i < 3; ++i) position[i] += offset[i];
  }
  SetCamera(position, rotation);
  UpdateCloudShadows();
  UpdateSkyColor();
  float e = viewpoint->FogAmount();
  OTWColor fog = viewpoint->FogColor();
  WeatherStep(&e);
  if (visibility < 1.0f) e = std::max(e, 1.0f - visibility);
  // Both exits below must call this, or the narrowed view would stay in force after the frame.
  const auto restoreView = [&] {
    if (!narrowed) return;
    SetViewport(savedL, savedT, savedR, savedB);
    SetFOV(savedFov);
    SetCamera(position, rotation);
  };
  if (e <= 0.0f && !flash) {
    SetFog(fogBase, 0xFFFFFFFFu);
  } else {
    if (inStorm) fog = CurrentOTWEnvironment().Color(OTWColorName::kLightning);
    if (flash) fog = {1.0f, 1.0f, 1.0f};
    const float k = fogBase;
    // fogBase mixes white into the fog by weight: e = 0.6, k = 0.2 and a channel of 0.5 give (0.3
    // + 0.2) / 0.8 = 0.625.
    OTWColor colour{(e * fog.r + k) / (e + k), (e * fog.g + k) / (e + k), (e * fog.b + k) / (e + k)};
    const float v = std::max(e, k);
    ProcessColor(&colour);
    const uint32_t packed = PackColour(colour);
    if (v >= 1.0f) {
      context.SetClearColor(packed | 0xFF000000u);
      context.Clear(1);
      restoreView();
      return;
    }
    SetFog(v, packed);
  }
  DrawSkyDome();
  viewpoint->ResetDrawCursors();
  // Layers below the camera are drawn from the ground up, then those above from the top down, and
  // the camera's own after them. For layer 2 the order is terrain, L[1], L[4], L[3], L[2].
  const int o = viewpoint->GetLayerOfZ(static_cast<float>(position[2]));
  DrawableList* L[RViewPoint::kLayers];
  for (int i = 0; i < RViewPoint::kLayers; ++i) L[i] = viewpoint->Layer(i);
  DrawableList* W = viewpoint->WeatherList();
  // Without a z-buffer the weather has to be sorted by range into layer 2. With one it is drawn in
  // a single pass, after layer 3 for a camera in layer 4 or higher, otherwise after the last
  // layer.
  DrawableList* merged = g_bZBuffer ? nullptr : W;
  bool weatherDrawn = false;
  const float altitude = -static_cast<float>(position[2]);
  if (o >= 1) DrawTerrain(L[0]);
  if (o >= 2) L[1]->DrawBeyond(0.0f, -1, this);
  if (o >= 3) DrawListsMerged(merged, L[2]);
  if (o >= 4) {
    L[3]->DrawBeyond(0.0f, -1, this);
    if (g_bZBuffer) {
      W->DrawBeyond(0.0f, -1, this);
      weatherDrawn = true;
    }
    if (cloudLayers && altitude > 45000.0f) DrawCloudLayerFromAbove();
  }
  L[4]->DrawBeyond(0.0f, -1, this);
  if (o < 4) {
    if (cloudLayers && altitude <= 45000.0f) DrawCloudLayerFromBelow();
    L[3]->DrawBeyond(0.0f, -1, this);
  }
  if (o < 3) DrawListsMerged(merged, L[2]);
  if (o < 2) L[1]->DrawBeyond(0.0f, -1, this);
  if (o < 1) DrawTerrain(L[0]);
  if (g_bZBuffer && !weatherDrawn) W->DrawBeyond(0.0f, -1, this);
  if (g_bEnableWeatherExtensions) DrawPrecipitation(rotation);
  restoreView();
  context.InvalidateState();
}

