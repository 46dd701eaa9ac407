// Reads: C_Parser::ParseFontScript, C_Parser::ParseImageScript, C_Parser::ParsePopupMenu, C_Parser::ParseSoundScript, C_Font::Load
// The menus' font, image, pop-up and sound scripts and the font files, over the sample
// installation's art. The first byte picks what the rest stands for (the byte modulo the count):
//   0 a font script (fontrc.irc)       3 a sound script (main.snd)
//   1 an image script (main_art.irc)   4 a font file (sans12.fnt)
//   2 a pop-up menu script (player.scf)
// Whatever the bytes: nothing crashes or reads past them; a font file is taken whole (its glyphs
// lie in its bitmap, every character's width in its row) or left empty; a pop-up menu is owned by
// the pop-up manager.
#include <cstdint>
#include <string>

#include "FuzzMenus.h"
#include "ui/text/C_Font.h"
#include "ui/toolkit/C_PopupMenu.h"

namespace {

void Fail() { __builtin_trap(); }

void FontFile(const std::string& path) {
  C_Font font;
  font.Load(7, path.c_str());
  if (font.GetHeight() == 0) return;
  if (font.GetLast() < font.GetFirst()) Fail();
  for (int code = 0; code < 256; ++code) {
    const FontCharMetric* metric = font.GetChar(static_cast<uint8_t>(code));
    if (metric == nullptr) continue;
    if (metric->width > int64_t{8} * font.GetBytesPerRow()) Fail();
    const uint8_t* glyph = font.GlyphOf(static_cast<uint8_t>(code));
    if (glyph == nullptr) continue;
    // Every byte of the glyph is read: the sanitizer sees one that lies outside the bitmap.
    volatile uint8_t sum = 0;
    for (int32_t i = 0; i < font.GetHeight() * font.GetBytesPerRow(); ++i) sum = static_cast<uint8_t>(sum + glyph[i]);
  }
  const char text[] = "The quick brown fox \x80\xff";
  if (font.StrWidth(text) < 1) Fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzMenus menus("menuscripts");
  if (size < 1) return 0;
  const std::string path = menus.scratch.Write("in.txt", data + 1, size - 1);
  C_Parser& parser = menus.parser;
  switch (data[0] % 5) {
    case 0: parser.ParseFontScript("in.txt"); break;
    case 1: parser.ParseImageScript("in.txt"); break;
    case 2: {
      C_PopupMenu* menu = parser.ParsePopupMenu("in.txt");
      if (menu != nullptr && menus.popups.FindMenu(menu->GetID()) == nullptr) Fail();
      break;
    }
    case 3: parser.ParseSoundScript("in.txt"); break;
    default: FontFile(path); break;
  }
  menus.Reset();
  return 0;
}
