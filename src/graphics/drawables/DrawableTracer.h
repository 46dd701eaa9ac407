#pragma once
// A glowing, tapered streak between two points, used by the guns and the special effects. Thin
// and opaque it is a line or a single pixel; otherwise a camera-facing ribbon, wider at the far
// end, whose start glows with the tracer's alpha and whose end and sides fade (with the alpha
// effects on). In green (night-vision) mode it is drawn in greens.
#include "graphics/otw/DrawableObject.h"

struct ClipVertex;

class DrawableTracer : public DrawableObject {
 public:
  static constexpr float kStartAlpha = 0.2f;

  explicit DrawableTracer(float width);

  // The streak from start (the position) to end.
  void Update(const Tpoint& start, const Tpoint& end);
  void SetAlpha(float a) { alpha_ = a; }
  float GetAlpha() const { return alpha_; }
  void SetColor(float r, float g, float b) {
    colour_[0] = r;
    colour_[1] = g;
    colour_[2] = b;
  }
  void GetColor(float* r, float* g, float* b) const {
    *r = colour_[0];
    *g = colour_[1];
    *b = colour_[2];
  }
  void SetWidth(float w) { width_ = w; }
  float Width() const { return width_; }
  const float* End() const { return end_; }

  void Draw(RenderOTW* renderer, int terrainLevel) override;
  using DrawableObject::Draw;

  // The ribbon's side points, camera-relative start s and end e: near (0.05 of the way) minus and
  // plus half the width vector, far (0.95 of the way) minus and plus the whole; the width vector
  // is e x (e - s), or the camera's down vector when that is shorter than 0.001, scaled to
  // `length`.
  static void BuildRibbon(const float s[3], const float e[3], const float down[3], float length, float near[2][3],
                          float far[2][3]);
  // What the last draw did: 0 nothing, 1 a pixel, 2 a line, 3 the ribbon.
  int LastDrawing() const { return lastDrawing_; }

 private:
  void DrawThin(RenderOTW* renderer, const ClipVertex& s, const ClipVertex& e);
  void DrawWide(RenderOTW* renderer, ClipVertex* start, ClipVertex* end, ClipVertex near[2], ClipVertex far[2]) const;

  float end_[3] = {0.0f, 0.0f, 0.0f};
  float width_ = 0.0f;
  float alpha_ = kStartAlpha;
  float colour_[3] = {1.0f, 1.0f, 0.5f};
  int lastDrawing_ = 0;
};
