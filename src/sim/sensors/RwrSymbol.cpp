// The emitter symbols and the blink counter.
#include "sim/sensors/RwrSymbol.h"

#include <array>
#include <cstdio>
#include <span>

#include "graphics/render/Display2D.h"
#include "graphics/render/FontTable.h"
#include "sim/core/base/SimLoopState.h"

namespace {

// This bit of the millisecond clock changes every 512 ms, so a full blink takes 1024 ms.
constexpr uint32_t kFlashBit = 0x200;
// Lowers the text of a hatted symbol to make room for the hat above it.
constexpr float kHatDrop = 0.04f;
constexpr float kDotDrop = 0.04f;

struct Point {
  float x, y;
};

constexpr std::array<Point, 6> kOutlineP = {{{0.0f, 0.09f}, {0.09f, -0.01f}, {0.03f, 0.01f}, {0.0f, -0.06f},
                                             {-0.03f, 0.01f}, {-0.09f, -0.01f}}};
constexpr std::array<Point, 4> kOutlineQ = {{{0.0f, 0.06f}, {0.09f, -0.03f}, {0.0f, 0.01f}, {-0.09f, -0.03f}}};
constexpr std::array<Point, 8> kOutlineN = {{{-0.06f, -0.04f}, {-0.08f, 0.0f}, {-0.03f, 0.0f}, {-0.03f, 0.04f},
                                             {0.03f, 0.04f}, {0.03f, 0.0f}, {0.06f, 0.0f}, {0.06f, -0.04f}}};

// The process-wide blink counter (c, s).
int gBlink = 0, gBlinkSeen = 0;

void StepBlink(bool flash) {
  if (flash) {
    if (gBlink == gBlinkSeen && ++gBlink > 3) gBlink = gBlinkSeen = 0;
  } else if (gBlink != gBlinkSeen) {
    gBlink = gBlinkSeen = gBlink + 1;
  }
}

// A closed polyline about the origin.
void Outline(Display2D& d, std::span<const Point> points) {
  for (size_t i = 0; i < points.size(); ++i) {
    const Point& a = points[i];
    // The modulo joins the last point to the first, so the outline tables need not repeat their
    // starting point.
    const Point& b = points[(i + 1) % points.size()];
    d.Line(a.x, a.y, b.x, b.y);
  }
}

// What a symbol draws: a text, or an outline (P, Q, N).
enum class Shape { kText, kP, kQ, kN };

// The text counts only for kText; the outline shapes carry a null pointer there, which must not
// reach the text drawing.
struct Glyph {
  Shape shape = Shape::kText;
  const char* text = "U";
};

Glyph Text(const char* text) { return {Shape::kText, text}; }

// The alternating symbols: A while the counter is 0, B otherwise.
Glyph Alternate(Glyph a, Glyph b) { return RwrBlinkCounter() == 0 ? a : b; }

// The plain numbers and those with a hat share this table. 9 and 32 both give "4", but 32 lies in
// the range for which DrawRwrSymbol adds the hat. Numbers not listed come out as "U".
Glyph NumberedGlyph(int symbol) {
  switch (symbol) {
    case 7: return Text("2");
    case 8: return Text("3");
    case 9: case 32: return Text("4");
    case 10: case 33: return Text("5");
    case 11: return Text("6");
    case 12: return Text("8");
    case 13: return Text("9");
    case 14: return Text("10");
    case 15: return Text("13");
    case 35: return Text("14");
    case 36: return Text("15");
    case 37: return Text("16");
    case 38: return Text("18");
    case 39: return Text("19");
    case 40: return Text("20");
    case 41: return Text("21");
    case 42: return Text("22");
    case 43: return Text("23");
    case 44: return Text("25");
    case 45: return Text("27");
    case 46: return Text("29");
    case 47: return Text("30");
    case 48: return Text("31");
    default: return Text("U");
  }
}

// The main part of symbols below 65 (the marks of 22-29 and 54-56 come after).
Glyph MainGlyph(int symbol, bool flash) {
  switch (symbol) {
    case 1: return Alternate(Text("A"), Text("F"));
    case 2: return {Shape::kP, nullptr};
    case 3: return {Shape::kQ, nullptr};
    case 4: return Text("M");
    case 5: return Text("H");
    // Symbols with the same letter are told apart by what is drawn around it: 6 is bare, 49 has a
    // hat, 25 gets a dot and 26 a bar.
    case 6: case 49: case 25: case 26: return Text("P");
    // This one follows the clock's flash bit directly, so its letter changes every 512 ms without
    // regard to the blink counter.
    case 16: return Text(flash ? "A" : "S");
    case 17: case 53: return Text("S");
    case 18: return {Shape::kN, nullptr};
    case 19: case 30: return Text("C");
    case 20: return Alternate(Text("M"), Text("15"));
    case 21: return Text("N");
    case 22: case 23: case 51: case 54: return Text("A");
    case 27: case 28: case 29: return Text("U");
    case 50: return Text("PD");
    case 52: return Text("B");
    case 57: return Alternate(Text("F"), Text("S"));
    case 59: return Alternate(Text("F"), Text("M"));
    case 60: return Alternate(Text("U"), Text("F"));
    case 61: return Alternate(Text("F"), {Shape::kQ, nullptr});
    case 62: return Alternate({Shape::kQ, nullptr}, Text("S"));
    case 63: return Alternate(Text("A"), {Shape::kQ, nullptr});
    case 64: return Alternate(Text("M"), {Shape::kQ, nullptr});
    default: return NumberedGlyph(symbol);
  }
}

// Draws the parts of one symbol at a common text height. It keeps a reference to the display, so
// it must not outlive the call that made it.
class SymbolPen {
 public:
  SymbolPen(Display2D& d, float y, int flag) : d_(d), y_(y), flag_(flag) {}
  void At(float x, float y, const char* text) const { d_.TextTopCentre(x, y, text, flag_); }
  void Main(const Glyph& g) const {
    switch (g.shape) {
      case Shape::kP: Outline(d_, kOutlineP); break;
      case Shape::kQ: Outline(d_, kOutlineQ); break;
      case Shape::kN: Outline(d_, kOutlineN); break;
      case Shape::kText: At(0.0f, y_, g.text); break;
    }
  }
  // The dots are full stops set slightly below the text height, one for each x offset.
  void Dots(std::initializer_list<float> xs) const {
    for (const float x : xs) At(x, y_ - kDotDrop, ".");
  }
  void Bars(std::initializer_list<float> xs) const {
    for (const float x : xs) At(x, y_, "|");
  }
  float y() const { return y_; }

 private:
  Display2D& d_;
  float y_;
  int flag_;
};

// Draws a symbol below 65: first its main glyph, then the dots or bars that go with its number.
void DrawMarked(const SymbolPen& pen, int symbol, bool flash) {
  switch (symbol) {
    // 55 and 56 set their letter off the centre and return early; MainGlyph has no case for them
    // and would add a "U".
    case 55:
      pen.At(0.01f, pen.y(), "A");
      pen.Bars({0.02f, 0.0f});
      return;
    case 56:
      pen.At(0.1f, pen.y(), "A");
      pen.Bars({-0.01f, 0.1f, 0.03f});
      return;
    default: break;
  }
  pen.Main(MainGlyph(symbol, flash));
  // The marks follow the main glyph and use the same numbers as MainGlyph, so a new marked symbol
  // needs a case in both; 23, for example, is an "A" there and gets two dots here.
  switch (symbol) {
    case 22: case 25: case 27: pen.Dots({0.0f}); break;
    case 23: case 28: pen.Dots({0.02f, -0.02f}); break;
    case 29: pen.Dots({-0.03f, 0.0f, 0.03f}); break;
    case 26: case 54: pen.Bars({0.01f}); break;
    default: break;
  }
}

// Restores the font table's current font at the end of a symbol.
class KeptFont {
 public:
  KeptFont() : font_(gFontTable.currentFont) {}
  ~KeptFont() { Display2D::SetFont(font_); }
  KeptFont(const KeptFont&) = delete;
  KeptFont& operator=(const KeptFont&) = delete;

 private:
  int font_;
};

}  // namespace

int RwrBlinkCounter() { return gBlink; }

// Draws about the current origin, which the caller must have moved to the contact. The number
// picks the form: from 100 up it is a decimal number (107 draws "7"), from 65 to 99 a character
// code (70 draws "F"), and below that an entry of the symbol tables (44 draws "25" under a hat).
void DrawRwrSymbol(Display2D* display, int symbol, int flag) {
  const bool flash = (gRealTimeMs.load() & kFlashBit) != 0;
  // The counter steps before the display is checked, so a call without a display still moves it
  // on. It must also precede the drawing, as the alternating glyphs read it.
  StepBlink(flash);
  if (display == nullptr) return;
  // It needs a name: an unnamed object would be destroyed at once and restore the font before
  // anything is drawn.
  const KeptFont font;
  Display2D& d = *display;
  const bool hat = symbol >= 32 && symbol <= 53;
  if (hat) {
    d.Line(0.0f, 0.1f, 0.06f, 0.04f);
    d.Line(0.0f, 0.1f, -0.06f, 0.04f);
  }
  // Half the text height centres the text vertically on the origin: a height of 0.1 gives 0.05, or
  // 0.01 under a hat.
  const float y = d.TextHeight() * 0.5f - (hat ? kHatDrop : 0.0f);
  const SymbolPen pen(d, y, flag);
  if (symbol >= 100) {
    char number[16];
    // The value is never negative here, so its digits and the terminator fit the 16 bytes for any
    // int.
    std::snprintf(number, sizeof number, "%d", symbol - 100);
    pen.At(0.0f, y, number);
  } else if (symbol >= 65) {
    // The text call takes a string, so the single character gets its own terminator.
    const char letter[2] = {static_cast<char>(symbol), '\0'};
    pen.At(0.0f, y, letter);
  } else {
    DrawMarked(pen, symbol, flash);
  }
}
