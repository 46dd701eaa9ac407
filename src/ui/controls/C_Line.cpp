/*
 * Draws a rectangle filled with one colour as a control that takes its ID, type and colour from
 * script keywords.
 */
#include "ui/controls/C_Line.h"

#include <array>

#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Window.h"

namespace {
// The values must follow the order of kKeywords, since ApplyKeyword compares them with a keyword's
// place in that table.
enum LineKeyword : int16_t { kNothing, kSetup, kColor };
constexpr std::array<const char*, 3> kKeywords = {"[NOTHING]", "[SETUP]", "[COLOR]"};
}  // namespace

C_Line::C_Line() {
  SetClassCode(C_CLASS_LINE);
  SetDefaultFlags(kDefaultFlags);
}

void C_Line::Refresh() {
  if ((GetFlags() & C_BIT_INVISIBLE) == 0) MarkRectDirty(1);
}

void C_Line::Draw(UISurface* surface, const platform::Rect* clip) {
  C_Window* window = GetParent();
  if ((GetFlags() & C_BIT_INVISIBLE) != 0 || window == nullptr) return;
  window->FillRect(surface, colour_, GetX(), GetY(), GetW(), GetH(), GetFlags(), GetClient(), clip);
}

int16_t C_Line::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_Line::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  // Without values the line stays as it was; [SETUP] reads two of them and cuts the type to 16
  // bits.
  if (v == nullptr) return;
  if (index == kSetup) SetupSimple(v[0], static_cast<int16_t>(v[1]));
  if (index == kColor) colour_ = KeywordColour(v);
}
