// The main screen's sample art, painted in code with whole numbers only (so it comes out the same
// every run): a dusk sky over a ridge and a plain, a title band and a button panel, and button
// faces in their three looks; written as Targa files and again as a resource file pair.
#include "SampleMenuArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Installation.h"
#include "ui/resources/ResFileEncoder.h"
#include "ui/resources/TargaFile.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kHorizon = 500;
constexpr int kButtonW = 240, kButtonH = 36, kCorner = 4;
constexpr uint16_t kTransparent = 0x7C1F;  // magenta

struct Colour {
  int r, g, b;  // 5 bits each
};

uint16_t Pack(const Colour& c) {
  const auto clamp = [](int v) { return std::clamp(v, 0, 31); };
  return static_cast<uint16_t>(clamp(c.r) << 10 | clamp(c.g) << 5 | clamp(c.b));
}

// From a to b as t goes from 0 to n.
Colour Mix(const Colour& a, const Colour& b, int t, int n) {
  return {a.r + (b.r - a.r) * t / n, a.g + (b.g - a.g) * t / n, a.b + (b.b - a.b) * t / n};
}

Colour Darker(const Colour& c) { return {c.r / 2, c.g / 2, c.b / 2}; }

// A hill of the ridge: height at x of a parabola `half` wide each side of its centre.
int Hill(int x, int centre, int half, int height) {
  const int d = x - centre;
  return d * d >= half * half ? 0 : height * (half * half - d * d) / (half * half);
}

int RidgeAt(int x) { return kHorizon - 20 - Hill(x, 190, 220, 60) - Hill(x, 610, 300, 85) - Hill(x, 930, 170, 45); }

bool InBox(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

Colour Landscape(int x, int y) {
  if (y < kHorizon) {
    if (y >= RidgeAt(x)) return Mix({4, 6, 8}, {6, 8, 9}, y - RidgeAt(x), kHorizon - RidgeAt(x) + 1);
    return Mix({1, 2, 7}, {14, 15, 20}, y, kHorizon);
  }
  const int depth = y - kHorizon;
  Colour ground = Mix({7, 9, 5}, {2, 3, 2}, depth, kScreenH - kHorizon);
  // Furrows that open out towards the viewer.
  for (int k = 1; k * k < kScreenH; ++k) {
    if (depth == k * k) ground = Darker(ground);
  }
  return ground;
}

std::vector<uint16_t> Background() {
  std::vector<uint16_t> pixels;
  pixels.reserve(static_cast<size_t>(kScreenW) * kScreenH);
  for (int y = 0; y < kScreenH; ++y) {
    for (int x = 0; x < kScreenW; ++x) {
      Colour c = Landscape(x, y);
      const bool title = InBox(x, y, 48, 24, 976, 96), panel = InBox(x, y, 48, 160, 336, 720);
      if (title || panel) c = Darker(c);
      const bool edge = (title && !InBox(x, y, 49, 25, 975, 95)) || (panel && !InBox(x, y, 49, 161, 335, 719));
      if (edge) c = {12, 14, 18};
      pixels.push_back(Pack(c));
    }
  }
  return pixels;
}

struct ButtonLook {
  const char* name;
  Colour top, bottom, light, dark;
};

constexpr ButtonLook kLooks[] = {
    {"normal", {10, 12, 14}, {5, 6, 8}, {16, 18, 20}, {2, 3, 4}},
    {"selected", {26, 18, 4}, {15, 9, 2}, {31, 25, 9}, {8, 4, 1}},
    {"disabled", {8, 8, 8}, {8, 8, 8}, {11, 11, 11}, {5, 5, 5}},
};

// Outside the rounded corners.
bool OutsideCorner(int x, int y) {
  const int cx = x < kCorner ? kCorner - x : x >= kButtonW - kCorner ? x - (kButtonW - kCorner - 1) : 0;
  const int cy = y < kCorner ? kCorner - y : y >= kButtonH - kCorner ? y - (kButtonH - kCorner - 1) : 0;
  return cx * cx + cy * cy > kCorner * kCorner;
}

std::vector<uint16_t> ButtonFace(const ButtonLook& look) {
  std::vector<uint16_t> pixels;
  for (int y = 0; y < kButtonH; ++y) {
    for (int x = 0; x < kButtonW; ++x) {
      Colour c = Mix(look.top, look.bottom, y, kButtonH - 1);
      if (y == 0 || x == 0) c = look.light;
      if (y == kButtonH - 1 || x == kButtonW - 1) c = look.dark;
      pixels.push_back(OutsideCorner(x, y) ? kTransparent : Pack(c));
    }
  }
  return pixels;
}

// A face as a palette image: index 0 the transparent corners, the colours in order of appearance.
void AddPaletteFace(ResFileEncoder& encoder, const std::string& name, const std::vector<uint16_t>& face) {
  std::vector<uint16_t> palette = {kTransparent};
  std::map<uint16_t, uint8_t> index = {{kTransparent, 0}};
  std::vector<uint8_t> indices;
  for (const uint16_t colour : face) {
    auto [at, added] = index.try_emplace(colour, static_cast<uint8_t>(palette.size()));
    if (added) palette.push_back(colour);
    indices.push_back(at->second);
  }
  if (palette.size() > 256) throw std::runtime_error("the button face " + name + " has too many colours");
  encoder.AddPaletteImage(name, kButtonW, kButtonH, indices, palette, true, kButtonW / 2, kButtonH / 2);
}

// The pop-up menus' marks, 9 x 9 on the transparent colour: a sub-menu's arrow pointing right
// and the tick of a set toggle or radio item.
constexpr int kMarkSize = 9;

std::vector<uint16_t> PopupArrow() {
  std::vector<uint16_t> pixels(kMarkSize * kMarkSize, kTransparent);
  for (int y = 0; y < kMarkSize; ++y) {
    const int reach = 1 + std::min(y, kMarkSize - 1 - y);  // widest in the middle row
    for (int x = 2; x < 2 + reach; ++x) pixels[static_cast<size_t>(y * kMarkSize + x)] = Pack({28, 28, 28});
  }
  return pixels;
}

std::vector<uint16_t> PopupCheck() {
  std::vector<uint16_t> pixels(kMarkSize * kMarkSize, kTransparent);
  const auto set = [&](int x, int y) { pixels[static_cast<size_t>(y * kMarkSize + x)] = Pack({8, 30, 8}); };
  for (int i = 0; i < 3; ++i) set(1 + i, 4 + i);  // the short stroke down
  for (int i = 0; i < 6; ++i) set(3 + i, 6 - i);  // the long stroke up
  return pixels;
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The controls' small pieces: a shape drawn in `ink` on a dark square, framed in a lighter grey.
// `inside(x, y)` says which pixels are ink.
template <class Inside>
std::vector<uint16_t> ControlPiece(int w, int h, const Colour& ink, Inside inside) {
  const Colour face{6, 7, 9}, frame{14, 15, 17};
  std::vector<uint16_t> pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      pixels.push_back(Pack(edge ? frame : inside(x, y) ? ink : face));
    }
  }
  return pixels;
}

// A triangle pointing up (or down) in a w x h piece.
std::vector<uint16_t> Arrow(int w, int h, bool up, const Colour& ink) {
  return ControlPiece(w, h, ink, [=](int x, int y) {
    const int row = up ? y - h / 4 : (h - 1 - h / 4) - y;  // 0 at the tip
    return row >= 0 && row <= h / 2 && std::abs(x - (w - 1) / 2.0) <= row * 0.75 + 0.5;
  });
}

// A tree box: a minus sign, with the vertical bar of a plus when closed.
std::vector<uint16_t> TreeBox(bool closed) {
  constexpr int kBox = 9;
  return ControlPiece(kBox, kBox, Colour{28, 28, 28}, [=](int x, int y) {
    return (y == kBox / 2 && x >= 2 && x <= kBox - 3) || (closed && x == kBox / 2 && y >= 2 && y <= kBox - 3);
  });
}

void WriteSampleControlArt(ResFileEncoder& pair) {
  const Colour light{26, 27, 29}, pressed{31, 26, 14};
  pair.AddImage16("LB_DROPDOWN", 12, 12, Arrow(12, 12, false, light), false);
  pair.AddImage16("SB_UP", 16, 16, Arrow(16, 16, true, light), false);
  pair.AddImage16("SB_UP_PRESSED", 16, 16, Arrow(16, 16, true, pressed), false);
  pair.AddImage16("SB_DOWN", 16, 16, Arrow(16, 16, false, light), false);
  pair.AddImage16("SB_DOWN_PRESSED", 16, 16, Arrow(16, 16, false, pressed), false);
  pair.AddImage16("SB_SLIDER", 16, 20, ControlPiece(16, 20, light, [](int, int y) { return y % 4 == 2; }), false);
  pair.AddImage16("SLIDER_KNOB", 10, 16, ControlPiece(10, 16, light, [](int x, int) { return x == 4 || x == 5; }), false);
  pair.AddImage16("TREE_CLOSED", 9, 9, TreeBox(true), false);
  pair.AddImage16("TREE_OPEN", 9, 9, TreeBox(false), false);
}

}  // namespace

void WriteSampleMenuArt(const Installation& data) {
  WriteSampleFonts(data);
  ResFileEncoder pair;
  const std::vector<uint16_t> background = Background();
  data.WriteBytes("Art\\main\\background.tga", EncodeTargaFile(kScreenW, kScreenH, background, true));
  pair.AddImage16("MAIN_BACKGROUND", kScreenW, kScreenH, background, false);
  for (const ButtonLook& look : kLooks) {
    const std::vector<uint16_t> face = ButtonFace(look);
    data.WriteBytes(std::string("Art\\main\\button_") + look.name + ".tga", EncodeTargaFile(kButtonW, kButtonH, face, true));
    AddPaletteFace(pair, "MAIN_BUTTON_" + Upper(look.name), face);
  }
  data.WriteBytes("Art\\common\\popup_arrow.tga", EncodeTargaFile(kMarkSize, kMarkSize, PopupArrow(), false));
  data.WriteBytes("Art\\common\\popup_check.tga", EncodeTargaFile(kMarkSize, kMarkSize, PopupCheck(), false));
  WriteSampleControlArt(pair);
  data.WriteBytes("Art\\resource\\main.idx", pair.IndexFile());
  data.WriteBytes("Art\\resource\\main.rsc", pair.DataFile());
}
