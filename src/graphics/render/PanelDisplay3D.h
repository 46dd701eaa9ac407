#pragma once
// PanelDisplay3D: a Display2D whose surface is a flat panel in the 3D world, drawn through the 3D
// renderer it targets (not owned). The panel is given by three corners relative to its platform:
// the origin, the corner along its top edge and the corner below the origin; it moves with the
// platform through Update before each frame it draws.
//
// The normalised point (x, y), after the origin and rotation, is the world point
//   centre + x hHalf hAxis' - y vHalf vAxis'
// (the primed axes turned by the last Update), so x = 1 is the edge through the top corner, y = 1
// the top edge. Lines are clipped to the panel, triangles clamped onto it, circles and arcs keep
// their proportions, and text is drawn glyph by glyph in screen space along the panel's projected
// baseline, stopping before the right edge. Nothing is drawn while there is no target.
#include "graphics/render/Display2D.h"

class Render3D;

class PanelDisplay3D : public Display2D {
 public:
  using Display2D::Setup;
  // Takes the target and its size; centre 0, horizontal axis (0, 1, 0), vertical axis (0, 0, 1),
  // half lengths 1; then the Display2D set-up.
  void Setup(Render3D* target);
  // Refuses (with a log line, keeping the corners it has) corners that give an axis no length.
  bool SetPanelCorners(const float corners[3][3]);
  // Centre moved by `position`; axes turned by `rotation` (its rows times each axis).
  void Update(const float position[3], const float rotation[3][3]);
  // Another target for the same panel (the geometry stays).
  void SetRenderer(Render3D* target);
  Render3D* Renderer() const { return target_; }
  // The corners last accepted (all 0 before any).
  const float (&Corners() const)[3][3] { return corners_; }
  // 8 over the panel's projected height in pixels; 0 edge-on.
  float PixelStep() const;

  void StartFrame() override {}
  void ClearFrame(int) override {}
  void FinishFrame() override {}
  void Point(float x, float y) override;
  void Line(float x0, float y0, float x1, float y1) override;
  void Triangle(float x0, float y0, float x1, float y1, float x2, float y2) override;
  void Circle(float x, float y, float r) override;
  void Arc(float x, float y, float r, float start, float end) override;
  void TextTopLeft(float x, float y, const char* text, int style = 0) override;
  void TextTopRight(float x, float y, const char* text, int style = 0) override;
  void TextMiddleLeft(float x, float y, const char* text, int style = 0) override;
  void TextMiddleRight(float x, float y, const char* text, int style = 0) override;
  void TextTopCentre(float x, float y, const char* text, int style = 0) override;
  void TextMiddleCentre(float x, float y, const char* text, int style = 0) override;
  void TextBottomLeft(float x, float y, const char* text, int style = 0) override;
  void TextBottomRight(float x, float y, const char* text, int style = 0) override;
  void TextBottomCentre(float x, float y, const char* text, int style = 0) override;
  float TextWidth(const char* text) override;
  float CharWidth(const char* text) override;
  float TextHeight(const char* text = nullptr) override;
  uint32_t GetColor() override;
  void SetColor(uint32_t colour) override;
  void SetBackground(uint32_t colour) override;
  void PixelPoint(float px, float py, float z) override;
  void PixelLine(float px0, float py0, float px1, float py1, float z0, float z1) override;
  void PixelTriangle(float, float, float, float, float, float, float, float, float) override {}

  // The world point of a panel point already through the origin and rotation.
  void PanelToWorld(float x, float y, double out[3]) const;

 private:
  // (x, y) through the origin and rotation.
  void Transformed(float x, float y, float* tx, float* ty) const;
  // The screen distance between the images of centre -/+ half x axis: x for horizontal, y for
  // vertical.
  float ProjectedSpan(const float axis[3], float half, bool horizontal) const;
  // TextTopLeft at (x - across w, y + down h), w and h the text's panel width and height.
  void PlaceOnPanel(float x, float y, const char* text, int style, float across, float down);
  void DrawFrame(float sx, float sy, float ex, float ey, int style);

  Render3D* target_ = nullptr;
  float corners_[3][3] = {};
  float centre_[3] = {};
  float currentCentre_[3] = {};
  float hAxis_[3] = {0, 1, 0}, vAxis_[3] = {0, 0, 1};
  float hHalf_ = 1.0f, vHalf_ = 1.0f;
  float hRotated_[3] = {0, 1, 0}, vRotated_[3] = {0, 0, 1};
};
