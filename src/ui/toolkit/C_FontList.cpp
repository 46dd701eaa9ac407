/*
 * Defines the font list pointer, null at the start, and font methods that each call NotBuiltYet
 * and return a fixed or passed-in value without measuring or drawing.
 */
#include "ui/toolkit/C_FontList.h"

#include "app/NotBuiltYet.h"

C_FontList* gFontList = nullptr;

int32_t C_Font::GetHeight() const {
  NotBuiltYet("C_Font::GetHeight");
  return 0;
}

int32_t C_Font::StrWidth(const char* text) const {
  NotBuiltYet("C_Font::StrWidth");
  return text != nullptr ? 1 : 0;
}

int32_t C_Font::DrawStringToBuffer(UISurface*, const char*, uint16_t, int32_t x, int32_t) const {
  NotBuiltYet("C_Font::DrawStringToBuffer");
  return x;
}

C_Font* C_FontList::GetFont(int32_t) {
  NotBuiltYet("C_FontList::GetFont");
  return nullptr;
}
