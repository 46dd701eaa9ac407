#pragma once
// The base of every surface the program draws instruments, symbols and text on: the 2D renderer,
// the 3D renderers and the sensor and panel displays derive from it.
//
// Callers draw in normalised units: inside the viewport (itself given in normalised screen units,
// -1..1 across the whole surface, y up) the visible square runs from -1 to 1 on both axes, y up.
// A drawing origin and a 2 x 2 rotation about it apply to every point:
//   x' = x r00 + y r01 + originX,  y' = x r10 + y r11 + originY,
//   px = x' scaleX + shiftX,       py = shiftY - y' scaleY   (pixels, y down).
// This class turns lines, dashes, ovals, arcs and text into the pixel primitives the concrete
// class supplies (PixelPoint, PixelLine, PixelTriangle) and owns the text metrics of the shared
// font table (FontTable.h) and the built-in bitmap font (BitmapFont.h).
//
// Lines are clipped to the square until both ends lie in it; ovals are drawn in chords of 4
// degrees (fewer for small ones), arcs in chords of 4 degrees. Text placement measures the text
// once; everything else is a handful of float operations per pixel primitive.
//
// ScreenText styles: 0 plain, 1 boxed, 2 inverse, 4 boxed with a point to the left, 8 boxed with
// a point to the right (the bitmap text here knows 0, 1 and 2).
#include <cstdint>

class Display2D {
 public:
  // The origin and rotation: originX, originY, r00, r01, r10, r11.
  struct Transform {
    float originX, originY, r00, r01, r10, r11;
  };
  static constexpr uint32_t kBitmapCaretRight = 0x10000000;  // BitmapText flag: caret marks to the right

  Display2D() = default;
  virtual ~Display2D() = default;
  Display2D(const Display2D&) = delete;
  Display2D& operator=(const Display2D&) = delete;

  // Full viewport, origin 0, identity rotation, circle tables, text scale 1, ready.
  virtual void Setup();
  virtual void Cleanup() { ready = 0; }
  virtual void StartFrame() = 0;
  virtual void ClearFrame(int flags) = 0;
  virtual void FinishFrame() = 0;

  virtual void Point(float x, float y);
  virtual void Line(float x0, float y0, float x1, float y1);
  // 0 when dash or gap is not positive or the line has no length, else 1.
  virtual int DashedLine(float x0, float y0, float x1, float y1, float dash, float gap);
  // Transformed, not clipped.
  virtual void Triangle(float x0, float y0, float x1, float y1, float x2, float y2);
  virtual void Oval(float x, float y, float rx, float ry);
  // Angles in radians from three o'clock, growing clockwise on the display.
  virtual void OvalArc(float x, float y, float rx, float ry, float start, float end);
  virtual void Circle(float x, float y, float r);
  virtual void Arc(float x, float y, float r, float start, float end);

  virtual void TextTopLeft(float x, float y, const char* text, int style = 0);
  virtual void TextTopRight(float x, float y, const char* text, int style = 0);
  virtual void TextMiddleLeft(float x, float y, const char* text, int style = 0);
  virtual void TextMiddleRight(float x, float y, const char* text, int style = 0);
  virtual void TextTopCentre(float x, float y, const char* text, int style = 0);
  virtual void TextMiddleCentre(float x, float y, const char* text, int style = 0);
  // Broken at spaces into lines no wider than `width` (a word wider than that stands alone on its
  // line), line n drawn top-left at y - spacing n; returns the number of lines.
  virtual int TextWrapped(float x, float y, const char* text, float lineSpacing, float width);
  virtual void TextBottomLeft(float x, float y, const char* text, int style = 0);
  virtual void TextBottomRight(float x, float y, const char* text, int style = 0);
  virtual void TextBottomCentre(float x, float y, const char* text, int style = 0);
  // Normalised sizes in the current font.
  virtual float TextWidth(const char* text);
  virtual float CharWidth(const char* text);
  virtual float TextHeight(const char* text = nullptr);

  // Text at a pixel position: the bitmap font here, the textured font in Render2D.
  virtual void ScreenText(float px, float py, const char* text, int style = 0);
  // The bitmap font in every renderer, with marks: modes 1, 4 and 8 draw rules above and below
  // (and a caret for an empty text), 2 inverse; flag kBitmapCaretRight in the top four bits.
  virtual void BitmapText(int px, int py, const char* text, int mode);

  virtual uint32_t GetColor() { return 0; }
  virtual void SetColor(uint32_t) {}
  virtual void SetBackground(uint32_t) {}
  virtual void SetViewport(float l, float t, float r, float b);
  // Each value from -1..1 of the current viewport.
  virtual void SetViewportRelative(float l, float t, float r, float b);

  virtual void PixelPoint(float px, float py, float z) = 0;
  virtual void PixelLine(float px0, float py0, float px1, float py1, float z0, float z1) = 0;
  // The outline: three PixelLine calls without depth.
  virtual void PixelTriangle(float px0, float py0, float px1, float py1, float px2, float py2, float z0, float z1,
                             float z2);

  void GetViewport(float* l, float* t, float* r, float* b) const;
  void AdjustOriginInViewport(float dx, float dy);
  void AdjustRotationAboutOrigin(float angle);
  void SaveTransform(Transform* out) const;
  void RestoreTransform(const Transform* in);
  // Origin 0 and identity rotation.
  void ResetTransform();
  // Selects font n when n is below the font count; returns n.
  static int SetFont(int n);
  // Pixel metrics in the current font, times the text scale.
  static float ScreenTextWidth(const char* text);
  static float ScreenCharWidth(const char* text);
  // How many characters from the start reach `pixels`, or the length when they never do.
  static int ScreenTextFit(const char* text, float pixels);
  // The height of the first character, or of "0" without text.
  static float ScreenTextHeight(const char* text = nullptr);
  // With LabelShadows, the text once in a darker shadow colour one pixel down and right first.
  void TextWithShadow(float px, float py, const char* text, int style = 0);
  // The shadow colour of a colour: each of red, green and blue c - (c - 32) / 2 - (c - 32) / 4
  // (about a quarter plus 24), alpha halved.
  static uint32_t ShadowColour(uint32_t colour);

  int XRes() const { return xRes; }
  int YRes() const { return yRes; }
  float ScaleX() const { return scaleX; }
  float ScaleY() const { return scaleY; }
  float ShiftX() const { return shiftX; }
  float ShiftY() const { return shiftY; }
  float TopPx() const { return topPx; }
  float BottomPx() const { return bottomPx; }
  float LeftPx() const { return leftPx; }
  float RightPx() const { return rightPx; }
  bool IsReady() const { return ready != 0; }

  // Pixel position of a normalised point, through the origin and rotation.
  void ToPixels(float x, float y, float* px, float* py) const;

 protected:
  // ScreenText at the pixel point of (x, y), moved left by `across` of the text's width and up by
  // `down` of its height.
  void PlaceText(float x, float y, const char* text, int style, float across, float down);
  // The glyphs of the bitmap font from (px, py), inverse or plain; the pen's final x.
  int DrawBitmapGlyphs(int px, int py, const char* text, bool inverse);
  void PixelBox(float left, float top, float right, float bottom);

  int32_t xRes = 0, yRes = 0;
  float left = -1.0f, right = 1.0f, top = 1.0f, bottom = -1.0f;
  float scaleX = 0.0f, scaleY = 0.0f;
  float shiftX = 0.0f, shiftY = 0.0f;
  float topPx = 0.0f, bottomPx = 0.0f, leftPx = 0.0f, rightPx = 0.0f;
  float originX = 0.0f, originY = 0.0f;
  float r00 = 1.0f, r01 = 0.0f, r10 = 0.0f, r11 = 1.0f;
  int32_t ready = 0;
};

// Puts a display's viewport back as it was when the scope ends.
class ScopedViewport {
 public:
  explicit ScopedViewport(Display2D& display) : display_(display) { display_.GetViewport(&l_, &t_, &r_, &b_); }
  ~ScopedViewport() { display_.SetViewport(l_, t_, r_, b_); }
  ScopedViewport(const ScopedViewport&) = delete;
  ScopedViewport& operator=(const ScopedViewport&) = delete;

 private:
  Display2D& display_;
  float l_ = 0.0f, t_ = 0.0f, r_ = 0.0f, b_ = 0.0f;
};

// The shared circle tables: cosines and negated sines of 0, 4, ..., 360 degrees (rebuilt by every
// Setup).
float CircleCos(int i);
float CircleNegSin(int i);
