#pragma once
// A font for the toolkit's tests: the characters 32..126, each advancing 10 (a glyph 8 wide and
// 2 after it, every row of its 6 lit); the space has no glyph; "*" lights only its third row.
// "ABCD" is 41 wide (the advances and 1).
#include <gtest/gtest.h>

#include <vector>

#include "ui/text/C_Font.h"

constexpr int kTestFontHeight = 6;

inline C_Font* TestFont() {
  std::vector<FontCharMetric> metrics;
  std::vector<uint8_t> bitmap;
  for (int c = 32; c <= 126; ++c) {
    metrics.push_back(c == ' ' ? FontCharMetric{0, 0, 0, 10} : FontCharMetric{0, 8, 0, 2});
    for (int row = 0; row < kTestFontHeight; ++row) bitmap.push_back(c == '*' && row != 2 ? 0 : 0xFF);
  }
  auto* font = new C_Font;
  EXPECT_TRUE(font->Set("Test", kTestFontHeight, 32, 126, 1, metrics, {}, bitmap));
  return font;
}
