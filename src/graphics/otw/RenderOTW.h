#pragma once
// The out-the-window renderer: a 3D renderer bound to one RViewPoint that draws the outside world
// for one camera: the sky dome with its horizon band and sun glow, the terrain rings of the
// viewpoint's levels interleaved with the ground layer's objects, the other altitude layers and
// the weather list in the order the camera's layer asks for, under haze and fog.
//
// The environment (OTWEnvironment.h) gives the colours, light and weather; UpdateLighting follows
// the time of day through the time manager.
//
// The terrain pass plans rings of posts per level (the coarsest outside, finer inside, glued where
// the level changes), clips each ring side to the ground footprint of the view, transforms only
// the posts the visible squares read (each from its neighbour by additions), and draws squares and
// glue far to near with the ground objects beyond each ring. Its buffers are sized at set-up; a
// later frame with more rings than they hold is cut to them.
#include <cstdint>
#include <vector>

#include "graphics/otw/DrawableList.h"
#include "graphics/otw/OTWEnvironment.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/render/Render3D.h"

struct TPost;

// One post of a terrain vertex grid after its transform.
struct TransformedPost : ClipVertex {
  const TPost* post = nullptr;
  int renderState = 0;
  float r2 = 0.0f, g2 = 0.0f, b2 = 0.0f;
};

// Per level, what a step of one post does in view space.
struct LodStepVector {
  float xStep[3] = {}, yStep[3] = {}, zColumn[3] = {};
  int ringCount = 0;
  int centreRow = 0, centreColumn = 0;
  int rowParity = 0, columnParity = 0;
};

struct RingSpan {
  enum Side { kNorth = 0, kEast = 1, kSouth = 2, kWest = 3 };
  struct SideSpan {
    float edge = 0.0f, start = 0.0f, stop = 0.0f;
    int drawStart = 0, drawStop = 0;
    int transformStart = 0, transformStop = 0;
  };
  int ring = 0, level = 0;
  SideSpan side[4];
};

// The glow of a low sun on the horizon band.
struct SkyDomeLines;

struct CelestialGlow {
  int flags = 0;  // 1 visible, 2 on screen
  float strength = 0.0f, left = 0.0f, right = 0.0f;
  float px = 0.0f, py = 0.0f;
  OTWColor colour;
};

// The rings the terrain pass walks, coarsest first: each level's rings from b down to c, where
// the next finer level takes over inside coarse ring c with its rings 2c + 1, 2c, ...; c is 0
// (no finer level drawn) at the lowest level or when the finer level has too few rings.
// ringCounts is indexed by level; at most `capacity` rings are written; returns the count.
struct PlannedRing {
  int level = 0, ring = 0;
};
int PlanTerrainRings(const int* ringCounts, int highest, int lowest, PlannedRing* out, int capacity);

// A colour as the device words take it: red in the low byte, no alpha.
uint32_t PackColour(const OTWColor& c);

class RenderOTW : public Render3D {
 public:
  static constexpr float kEmptyStart = 20499874.0f, kEmptyStop = -20499874.0f;

  RenderOTW() = default;
  ~RenderOTW() override;

  using Render3D::Setup;
  virtual void Setup(ImageBuffer* image, RViewPoint* viewpoint);
  void Cleanup() override;
  void StartFrame() override;

  float HazeByRange(float range) override { return (range - hazeStart) / hazeDepth; }
  float HazeByRangeAndHeights(float range, float z1, float z2) override;
  float HazeAboveCeiling(float z) { return z < hazeCeilingZ ? 0.0f : HazeByRange(z - hazeCeilingZ); }
  void SetHazeRange(float start, float end);
  void SetHighHazePercent(float percent);

  virtual void ComputeVertexColor(TransformedPost* vertex, const TPost* post, float range, float x, float y, float z);
  virtual void ProcessColor(OTWColor*) {}
  virtual void DrawSun(const float rotation[3][3]);
  virtual void DrawMoon(const float rotation[3][3]);
  virtual void DrawStars(const float rotation[3][3]);
  virtual void ComputeCelestialGlow(CelestialGlow* glow);
  virtual void UpdateLighting();
  virtual void UpdateSkyColor();
  virtual void UpdateCloudShadows();
  // The cloud shadows' light factor at a terrain point (1 in full sun, 0 in full shade).
  float CloudShadowFactor(float x, float y, float z) override;
  // Where a point's shadow falls on the ground along the light; false without a viewpoint, with
  // the sun 15 degrees high or lower, or for a point more than 200 ft under the ground.
  bool GetShadowPoint(const double point[3], double out[3]) override;
  bool GetShadowPoint(const float point[3], float out[3]) override;
  // How strong the cloud shadows are for a sun elevation sine e: 0 up to 15 degrees, 1 from 18.
  static float CloudShadowRamp(float e);

  // One out-the-window frame between the caller's StartFrame and FinishFrame; offset (feet, may be
  // null) moves the camera from the viewpoint's position.
  void DrawScene(const double* offset, const float rotation[3][3]);
  void SetFog(float percent, uint32_t colour);
  void DrawFogOverlay();
  void SetBlackout(float level, uint32_t colour);
  // The blackout ring over the whole viewport in a pass of its own, after the scene.
  void DrawBlackout();
  // Rain streaks and snow flakes over the picture; rotation is the camera's (its roll tilts the
  // streaks).
  void DrawPrecipitation(const float rotation[3][3]);
  // The generator the rain and snow are scattered with: uniform in -1..1.
  void SeedPrecipitation(uint32_t seed) { precipitationSeed_ = seed != 0 ? seed : 1u; }
  float RandomSigned();
  void UpdateTerrainStates();
  void SetTerrainTextureLevel(int level);
  void DrawListsMerged(DrawableList* weather, DrawableList* layer);
  void DrawTerrain(DrawableList* ground);
  void DrawSkyDome();
  // A textured square facing the camera in the direction (unit, world axes) at the far depth;
  // a larger size gives a smaller disc. False when it lies wholly outside one clip plane.
  bool DrawCelestialQuad(const float direction[3], float size, float alpha);
  // The overcast roof at 45,000 ft: its two textures loaded (or not) and the disc drawn from
  // below or above. ReleaseSkyTextures frees them and the star texture.
  void LoadCloudLayerTextures(bool on);
  // Relights every entry of the loaded roof textures' palettes with a light colour; nothing when
  // none is loaded.
  void TintCloudLayerTextures(const OTWColor& light);
  void ReleaseSkyTextures();
  void DrawCloudLayerFromBelow();
  void DrawCloudLayerFromAbove();
  // A screen-space polygon clipped to the pixel viewport and drawn as one fan.
  void DrawPolygon2D(ClipVertex* const* vertices, int count, bool trim = false);

  // Switches the terrain options use, followed by UpdateTerrainStates.
  int smoothShading = 0, bilinearFilter = 0, hazing = 0, texturedLevels = 0;
  int alphaEffects = 0;
  int nearState = 0, midState = 0, flatState = 0, farState = 0;
  float hazeStart = 0.0f, hazeDepth = 1.0f, highHazeStart = 0.0f, highHazeDepth = 1.0f;
  float hazeCeilingZ = 0.0f, textureFadeStart = 0.0f, textureFadeDepth = 1.0f, fogBase = 0.0f;
  OTWColor skyColor, hazeSkyColor, groundColor, hazeGroundColor;
  float sunAzimuth = 0.0f, sunElevation = 0.0f, skyGlare = 0.0f;
  float visibility = 1.0f, rain = 0.0f, snow = 0.0f, cloudThickness = 1.0f;
  bool inStorm = false, lightningNow = false, flash = false;
  float nextLightning = 0.0f, flashTime = 0.0f;
  float blackoutLevel = 0.0f, blackoutOuter = 0.0f, blackoutInner = 0.0f, blackoutAlpha = 1.0f;
  uint32_t blackoutColour = 0, fogOverlayColor = 0;
  bool cloudLayers = false, skyDither = true;
  int starsDrawn = 0;  // in the last frame
  float lastCloudShadowUpdate = 0.0f;

  float FarRange() const { return farRange; }
  RViewPoint* Viewpoint() const { return viewpoint; }
  // The last terrain pass's plan and what it handed on, for the tests and the benchmark.
  const std::vector<RingSpan>& Spans() const { return spans_; }
  int SpanCount() const { return spanCount_; }
  int MaxRings() const { return maxRings_; }
  const LodStepVector& StepVector(int level) const { return steps_[static_cast<size_t>(level)]; }
  const float (*Footprint() const)[2] { return footprint_; }
  struct PassTimes {
    double planning = 0.0, transforms = 0.0, drawing = 0.0;  // seconds
  };
  const PassTimes& LastPassTimes() const { return passTimes_; }
  uint64_t TerrainSquaresDrawn() const { return squaresDrawn_; }

 protected:
  static void TimeCallback(void* self);
  // Sky.
  void ElevationLine(float e, float point[2], float direction[2], float* halfLength) const;
  OTWColor HazedSkyColor();
  float FarDepth() const;
  // DrawSkyDome's steps: the sky above the horizon band, the band with the sun's glow, the haze
  // below the horizon down to the terrain's far edge.
  void DrawSkyAboveBand(const SkyDomeLines& lines, const OTWColor& sky);
  void DrawHorizonBand(const SkyDomeLines& lines, const CelestialGlow& glow, const OTWColor& sky);
  void DrawGroundHaze(const SkyDomeLines& lines, const CelestialGlow& glow);
  // Terrain pass steps.
  void ComputeGroundFootprint();
  void BuildRingList();
  void ClipRowSpans();
  void ClipColumnSpans();
  void QuantizeSpans();
  void TrimSpansForGlue();
  void ComputeTransformRanges();
  void TransformRings();
  void TransformStrip(int row, int column, int count, int level, bool alongRow);
  void DrawRingSquares(const RingSpan& span);
  void DrawRingGlue(const RingSpan& glue, const RingSpan& partial);
  void DrawPartialRing(const RingSpan& span);
  void DrawTerrainSquare(int row, int column, int level);
  void DrawGlueStep(int side, int fine, int fineIndex, int coarseLine, int level);
  TransformedPost* Vertex(int level, int row, int column);
  void SelectPostTexture(const TPost* post, int level, bool farAtLevel);
  // The frame's weather: visibility, rain and snow easing under the cloud base, storms, lightning
  // and the bright flash; raises the fog amount e the frame is drawn with.
  void WeatherStep(float* e);
  void FlashStep(float* e);
  // The blackout's rings of 13 screen points at the ring scaled by a factor.
  void BlackoutRing(float factor, float alpha, ClipVertex ring[13]) const;
  // The shadow casters of one cloud drawable, added to the cells it covers.
  void AddCloudShadow(DrawableObject* drawable, float ramp, const OTWShadowWindow& window);

  RViewPoint* viewpoint = nullptr;
  float farRange = 0.0f;

 private:
  void AllocateTerrainBuffers();
  void SideSquares(const RingSpan& span, int side);
  void WidenTransform(RingSpan& span, int side, int from, int to);

  bool timeRegistered_ = false;
  uint32_t precipitationSeed_ = 1;
  OTWShadowWindow shadowWindow_;  // as the last cloud-shadow update read it
  std::vector<RingSpan> spans_;
  int spanCount_ = 0, spanCapacity_ = 0;
  std::vector<TransformedPost> posts_;
  std::vector<TransformedPost*> levelCentres_;
  std::vector<LodStepVector> steps_;
  int strip_ = 0, maxRings_ = 0;
  bool ringCutLogged_ = false;
  Texture starTexture_;
  Texture overcastTop_, overcastBottom_;
  // The roof's disc around the camera; false when the view does not reach it.
  void DrawCloudLayer(bool fromBelow);
  float footprint_[4][2] = {};   // near-right, far-right, near-left, far-left
  float footLines_[4][3] = {};   // near, far, left, right
  PassTimes passTimes_;
  uint64_t squaresDrawn_ = 0;
};
