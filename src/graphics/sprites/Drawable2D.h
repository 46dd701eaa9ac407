#pragma once
// The flat parts of the special effects: explosions, fireballs, smoke puffs, flashes, glints,
// sparks and dust, as animated camera-facing sprites cut from texture atlases, whole effect
// textures, or simple shapes (Drawable2DKinds.h). The effects create, move and delete them; the
// display lists draw them every frame. A sprite of a kind outside 0..65 has no kind record: it
// never draws and lasts no time.
//
// The effect textures, the green (night-vision) mode, the light level and the effect detail are
// set up once for the sim display (Drawable2DTextures.h).
#include <cstdint>

#include "graphics/otw/DrawableObject.h"
#include "graphics/sprites/Drawable2DKinds.h"

class Texture;
struct ClipVertex;

// The distance factor of the glow and the puff clusters at a view depth, for effect detail q:
// ((g - depth) / g) squared with g = 15000 q + 5000, never below 0.
float EffectDistanceFactor(float depth, float q);
// How many puffs a cluster kind draws at distance factor f and detail q (at least one).
int ClusterPuffCount(int kind, float f, float q);
// The half-width vector of a streak from head to tail seen from the camera: square to the line of
// sight and the streak, of the given length; along the camera's down vector when the streak
// points at the camera.
void StreakWidth(const double head[3], const double tail[3], const double camera[3], const float down[3],
                 double length, double out[3]);

class Drawable2D : public DrawableObject {
 public:
  static constexpr int kMaxCorners = 4;
  static constexpr uint32_t kShortFrameMs = 62, kLongFrameMs = 104, kPuffRowMs = 164;

  Drawable2D(int kind, float size, const Tpoint& position);
  Drawable2D(int kind, float size, const Tpoint& position, const float orientation[3][3]);
  Drawable2D(int kind, float size, const Tpoint& position, int cornerCount, const float corners[][3],
             const float cornerTextures[][3]);

  using DrawableObject::SetPosition;
  void SetPosition(const Tpoint& p);
  virtual void SetPositionAndOrientation(const Tpoint& p, const float orientation[3][3]);
  void SetScaleFactor(float k) { scaleFactor = k; }
  // The alpha its fading counts down from (a gun's muzzle flash is faded out by its owner).
  void SetStartAlpha(float a) { startAlpha = a; }
  float StartAlpha() const { return startAlpha; }
  // Started by the recording playback at `start` while the clock shows `now`.
  void StartAt(uint32_t start, uint32_t now);
  // Seconds the sprite lasts before it has faded (0 for kinds that never fade).
  float GetDisplayTime() const;
  // The frame `elapsed` ms after `start`; moves the puff row and the stages of kinds 44 to 49.
  int FrameAt(uint32_t elapsed, uint32_t start);

  void Draw(RenderOTW* renderer, int terrainLevel) override;
  using DrawableObject::Draw;

  int Kind() const { return kind; }
  const Drawable2DKind* KindRecord() const { return kindRecord; }
  float Alpha() const { return alpha; }
  float Size() const { return size; }
  int Frame() const { return frame; }
  int PuffRow() const { return puffRow; }
  int PuffStage() const { return puffStage; }
  bool Fading() const { return fading != 0; }
  uint32_t FadeStart() const { return fadeStartTime; }
  const Texture* CurrentTexture() const { return currentTexture; }
  int CornerCount() const { return cornerCount; }
  const float* Corner(int i) const { return cornerOffsets[i]; }
  bool OwnOrientation() const { return ownOrientation != 0; }

 protected:
  void Init(int kind, float size);
  // Steps 3 to 6 of a draw: the clock, the frame and texture, fading and growth; false when the
  // sprite shows nothing now.
  bool Animate(uint32_t now);
  void BeginFading(uint32_t at);
  bool Glows(RenderOTW* renderer);
  void DrawQuad(RenderOTW* renderer, bool glow);
  bool PlaceCorners(RenderOTW* renderer, ClipVertex* v, float* depth);
  void SelectStates(RenderOTW* renderer, bool glow) const;
  void DrawFlash(RenderOTW* renderer);
  void DrawDust(RenderOTW* renderer);
  void DrawPuffCluster(RenderOTW* renderer);
  void DrawAtlasPuffCluster(RenderOTW* renderer);
  void DrawStreak(RenderOTW* renderer);
  // The size after growth from the growth start to now, at most the maximum; radius follows.
  float GrownSize(uint32_t now);
  // A flash or dust puff starts growing at its first draw; the time of that draw, now.
  uint32_t StartGrowingOnce();
  // The cell's corner in the atlas.
  void CellCorner(int cell, float* u, float* v) const;

  int32_t kind = 0;
  float alpha = 0.0f, startAlpha = 0.0f;
  float startSize = 0.0f;
  int32_t frame = -1;
  int32_t puffRow = 0;
  int32_t pendingFrame = 0;
  int32_t puffStage = 0;
  uint32_t startTime = 0, growthStartTime = 0, fadeStartTime = 0;
  int32_t randomStartRow = 0;
  const Drawable2DKind* kindRecord = nullptr;
  int32_t fading = 0;
  int32_t started = 0;
  const Texture* currentTexture = nullptr;
  int32_t cornerCount = 0;
  float cornerOffsets[kMaxCorners][3]{};
  float cornerTextures[kMaxCorners][3]{};
  float scaleFactor = 1.0f;
  float size = 0.0f;
  int32_t ownOrientation = 0;
  float orientation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Set when the sprite was started by StartAt before its first draw.
  bool startedByStartAt_ = false;
  // Set once a flash or dust puff has taken its growth start.
  bool growing_ = false;
};
