#pragma once
// The colour bank of the object library: the colours the object primitives name by number, read
// from the header file (.HDR) at library set-up. Four tables of (count + 44) colours: the stored
// colours, the lit colours (the first lit-colour-count colours times the light), and the green
// forms of both for night vision. The 44 spare entries of each table take the colours clipping
// makes for new vertices, from index count upward. The current table is the one the primitives
// index.
//
// Colour record (16 bytes)
//   Offset  Size  Field
//        0     4  red, 0 to 1 (float)
//        4     4  green
//        8     4  blue
//       12     4  alpha, 0 to 1 (1 opaque)
#include <cstdint>
#include <vector>

#include "platform/ByteCursor.h"

struct BankColor {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.F32(r);
    io.F32(g);
    io.F32(b);
    io.F32(a);
  }
  bool operator==(const BankColor&) const = default;
};

class ColorBankClass {
 public:
  static constexpr int kSpareColors = 44;
  enum ColorMode : int { kLit = 0, kStored = 1, kLitGreen = 2, kUnlitGreen = 3 };

  // Reads the colour count, the lit-colour count and the colours from the header's section;
  // a section the header cannot hold ends the program ("Reading object color bank:  %s").
  static void ReadBank(platform::ByteReader& file);
  static void Allocate(int colorCount);
  // The first lit-colour-count colours' red, green and blue times the light; alpha and the later
  // colours kept.
  static void SetLight(float r, float g, float b);
  // 0 lit, 1 stored, 2 lit green, 3 unlit green; any other mode is logged ("Bad color mode!")
  // and changes nothing.
  static void SetColorMode(int mode);
  static void Cleanup();

  static int ColorCount() { return nColors; }
  static int LitColorCount() { return nDarkColors; }
  static const BankColor* Current() { return ColorPool; }
  // The current table, whose spare entries clipping writes.
  static BankColor* CurrentTable() { return ColorPool; }
  static BankColor* Stored() { return table(0); }
  static BankColor* Lit() { return table(1); }
  static BankColor* UnlitGreen() { return table(2); }
  static BankColor* LitGreen() { return table(3); }

  // Writes the section (counts and records) as the header holds it.
  static std::vector<uint8_t> EncodeBank(const std::vector<BankColor>& colors, int litCount);

 private:
  static BankColor* table(int n);

  static int nColors, nDarkColors;
  static std::vector<BankColor> tables_;
  static BankColor* ColorPool;
};
