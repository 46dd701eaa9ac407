/*
 * Draws a rectangle's outline in one colour with four lines through the parent window. Position,
 * size and flags come from the base class, and the keywords supply ID, sub-type and colour.
 */
#include "ui/controls/C_Box.h"

#include <array>

#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Window.h"

namespace {
enum BoxKeyword : int16_t { kNothing, kSetup, kColor };
constexpr std::array<const char*, 3> kKeywords = {"[NOTHING]", "[SETUP]", "[COLOR]"};
}  // namespace

C_Box::C_Box() {
  SetClassCode(C_CLASS_BOX);
  SetDefaultFlags(kDefaultFlags);
}

void C_Box::Refresh() {
  if ((GetFlags() & C_BIT_INVISIBLE) == 0) MarkRectDirty(1);
}

void C_Box::Draw(UISurface* surface, const platform::Rect* clip) {
  C_Window* window = GetParent();
  if ((GetFlags() & C_BIT_INVISIBLE) != 0 || window == nullptr) return;
  const int32_t x = GetX(), y = GetY(), w = GetW(), h = GetH();
  const uint32_t flags = GetFlags();
  const int16_t n = GetClient();
  // The far edges lie at x + w and y + h, so each line is one longer than its side to close the
  // corner: x = 5 and w = 10 give 11 pixels, 5 to 15.
  window->DrawHLine(surface, colour_, x, y, w + 1, flags, n, clip);
  window->DrawHLine(surface, colour_, x, y + h, w + 1, flags, n, clip);
  window->DrawVLine(surface, colour_, x, y, h + 1, flags, n, clip);
  window->DrawVLine(surface, colour_, x + w, y, h + 1, flags, n, clip);
}

int16_t C_Box::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_Box::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  if (v == nullptr) return;
  if (index == kSetup) SetupSimple(v[0], static_cast<int16_t>(v[1]));
  if (index == kColor) colour_ = KeywordColour(v);
}
