#pragma once
// The menus' sample art under Art\ (the art folder's "art" sub-folder; the sample's art folder is
// the data folder, and the menu scripts name these files "art\main\background.tga" and so on):
//   Art\fonts\<name>.fnt            bitmap fonts rasterised from DejaVu Sans and Sans Bold
//   Art\main\background.tga         the main screen's background, 1024 x 768
//   Art\main\button_normal.tga      a button face, 240 x 36, in its three looks (magenta
//   Art\main\button_selected.tga    corners are transparent)
//   Art\main\button_disabled.tga
//   Art\common\popup_arrow.tga    the pop-up menus' sub-menu arrow and check mark, 9 x 9
//   Art\common\popup_check.tga    (magenta is transparent)
//   Art\resource\main.idx / .rsc    the same four images as a resource file pair: MAIN_BACKGROUND
//                                   (16-bit), MAIN_BUTTON_NORMAL, MAIN_BUTTON_SELECTED and
//                                   MAIN_BUTTON_DISABLED (palette images, index 0 transparent),
//                                   and the controls' pieces: LB_DROPDOWN (the list boxes'
//                                   arrow), SB_UP, SB_DOWN and their _PRESSED looks, SB_SLIDER,
//                                   SLIDER_KNOB, TREE_CLOSED and TREE_OPEN
// The background leaves a title band (48..976 x 24..96) and a button panel (48..336 x 160..720)
// darker than the picture, for the main screen's title texts and buttons.
#include <span>
#include <string>

class Installation;

struct SampleFontSpec {
  const char* file;  // under Art\fonts
  bool bold;
  int pixels;        // the face's pixel size
};

// The menus' font sizes, in order.
std::span<const SampleFontSpec> SampleFonts();
// The font file of a face and size (calix-mkdata and the tests use the same).
std::string SampleFontFace(bool bold);

// Art\\fonts alone, and the whole of the art.
void WriteSampleFonts(const Installation& data);
void WriteSampleMenuArt(const Installation& data);
