// Reads: C_Font::Decode
// The font reader over arbitrary bytes: a font it takes measures and draws texts of every byte
// inside small surfaces, opaque and transparent, and encodes to no more bytes than it read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzScratchFolder.h"
#include "ui/resources/UISurface.h"
#include "ui/text/C_Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratchFolder scratch("font");
  C_Font font;
  if (!font.Decode(data, size, "fuzz")) {
    if (font.GetHeight() != 0) __builtin_trap();
    return 0;
  }
  if (font.GetHeight() < 0 || font.Encode().size() > size) __builtin_trap();
  std::string text;
  for (int c = 1; c < 256; ++c) text += static_cast<char>(c);
  std::vector<uint16_t> pixels(30 * 20, 0);
  UISurface surface{pixels.data(), 31, 30, 19};
  font.StrWidth(text.c_str());
  font.SkipToFit(text.c_str(), {0, 0, 25, 10});
  font.DrawString(&surface, text.c_str(), 0xFFFF, -40, -3, {-10, -10, 100, 19});
  font.Draw(&surface, text.c_str(), 300, 0xFFFF, 5, 2, {0, 0, 30, 19}, 250);
  font.DrawOpaque(&surface, text.c_str(), 255, 0xFFFF, 0x1111, -7, 4, {-100, -100, 100, 100});
  font.DrawStringToBuffer(&surface, text.c_str(), 0xFFFF, -60, -5);
  return 0;
}
