#pragma once
// Selects a font of the renderers' font table for a scope and selects the previous one again at its
// end; a negative font number keeps the current font.
#include "graphics/render/Display2D.h"
#include "graphics/render/FontTable.h"

class ScopedFont {
 public:
  explicit ScopedFont(int font) : previous_(gFontTable.currentFont) {
    if (font >= 0) Display2D::SetFont(font);
  }
  ~ScopedFont() { Display2D::SetFont(previous_); }
  ScopedFont(const ScopedFont&) = delete;
  ScopedFont& operator=(const ScopedFont&) = delete;

 private:
  int previous_;
};
