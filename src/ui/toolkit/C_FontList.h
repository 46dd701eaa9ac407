#pragma once
// The menus' fonts: the list of fonts by ID (font 1 answers for an ID the list lacks) and the
// font record with its metrics and drawing. Both come with the menus' font issue; the handler's
// help tip and battery warning reach them here.
#include <cstdint>

struct UISurface;

class C_Font {
 public:
  int32_t GetHeight() const;
  // The pixel width of the text plus 1 (0 for a null text).
  int32_t StrWidth(const char* text) const;
  // Draws the text transparently in a 16-bit screen pixel; returns the x after the last character.
  int32_t DrawStringToBuffer(UISurface* buffer, const char* text, uint16_t colour, int32_t x, int32_t y) const;
};

class C_FontList {
 public:
  // The font of the ID, else font 1; null when neither exists.
  C_Font* GetFont(int32_t id);
};

// The menus' font list, made by the menu start-up; null while there is none.
extern C_FontList* gFontList;
