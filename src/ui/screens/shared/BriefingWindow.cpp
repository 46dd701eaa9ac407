/*
 * Lays out a briefing or debriefing as controls in a window. Show clears the earlier generated
 * controls and runs the document builder against a BriefWindowOutput, which keeps a pen position,
 * a column and a colour between calls. Each text, line or list becomes a new control that is
 * handed to the window. The pen starts at the top left for each showing because the sink is made
 * anew.
 */
#include "ui/screens/shared/BriefingWindow.h"

#include <algorithm>

#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/files/CampaignText.h"
#include "ui/controls/C_Line.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kRightMargin = 10, kListIndent = 6, kListPadding = 10, kSeparatorHeight = 2;
constexpr int kWideFont = 14;

// The tag marks a control as generated, which sets it apart from the window's own controls when
// the next showing clears the old document.
template <class Control>
Control* Tagged(Control* control) {
  control->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
  return control;
}

// Without a font list heights and widths are 0, so the pen does not advance with the text.
int32_t FontHeight(int32_t font) { return gFontList != nullptr ? gFontList->FontHeight(font) : 0; }
int32_t TextWidth(int32_t font, const std::string& text) {
  return gFontList != nullptr ? gFontList->StrWidth(font, text.c_str()) : 0;
}

// The window deletes a control it refuses.
void Add(C_Window& window, C_Base* control) { window.AddControl(control); }

template <class Build>
void Show(C_Window* window, Build build) {
  if (window == nullptr) return;
  // Held until the function ends, so the removal, the rebuilding and the refresh happen under one
  // lock.
  C_WindowLock lock(window);
  DeleteDynamicControls(window);
  window->ScanClientAreas();
  BriefWindowOutput output(*window);
  build(TheMissionEvaluation(), output);
  // Scanned again because the builder has added controls since the scan that followed the removal.
  window->ScanClientAreas();
  window->RefreshWindow();
}

}  // namespace

int32_t BriefFontHeight(int font, int language, int32_t height) {
  if (font != kWideFont) return height;
  if (language < 5 && language != 3) return 19;
  // Only language 3 and languages from 5 up get this far; language 3 keeps the font's own height.
  return language >= 5 ? height - 1 : height;
}

BriefWindowOutput::BriefWindowOutput(C_Window& window) : window_(window) {}

int32_t BriefWindowOutput::LineHeight() const { return FontHeight(window_.GetFont()); }

void BriefWindowOutput::BriefFlushLine(const std::string& text) {
  // A chosen font goes the other way, where the text is set without word wrap or a width limit.
  if (font_ >= 0) {
    BriefFontText(text, font_);
    return;
  }
  auto* control = Tagged(new C_Text());
  control->Setup(C_DONT_CARE, C_TYPE_LEFT);
  control->SetFont(window_.GetFont());
  control->SetFlags(control->GetFlags() | C_BIT_WORDWRAP | C_BIT_LEFT);
  control->SetFGColor(colour_);
  control->SetXY(x_, y_);
  // The width left of the right margin: a window 400 wide with x at 50 leaves 340. It is at least
  // 1, even when the pen stands past the margin.
  const int32_t width = std::max(window_.GetW() - kRightMargin - x_, 1);
  control->SetW(width);
  control->SetText(text.c_str());
  // Taken before Add, since the window may delete the control there and it must not be used
  // afterwards.
  const int32_t height = control->GetH();
  Add(window_, control);
  // A text that wrapped moves the line down to its last row.
  if (height > LineHeight() && LineHeight() > 0) {
    // With 16-pixel lines, a text wrapped to 48 pixels moves y down by 32, to the top of its third
    // row.
    y_ += height - LineHeight();
    x_ = column_;
  }
  x_ += std::min(TextWidth(window_.GetFont(), text), width);
}

void BriefWindowOutput::BriefFontText(const std::string& text, int font) {
  const int32_t lineHeight = LineHeight();
  const int32_t height = BriefFontHeight(font, GetLanguageNumber(), FontHeight(font));
  auto* control = Tagged(new C_Text());
  control->Setup(C_DONT_CARE, C_TYPE_LEFT);
  control->SetFont(font);
  control->SetFlags(control->GetFlags() | C_BIT_LEFT);
  control->SetFGColor(colour_);
  // Lines up the bottoms: with a line height of 16 and a font height of 19 the text starts 3
  // pixels above the line's top.
  control->SetXY(x_, y_ + lineHeight - height);
  control->SetText(text.c_str());
  Add(window_, control);
  x_ += TextWidth(font, text);
}

void BriefWindowOutput::BriefNewLine() {
  y_ += LineHeight();
  x_ = column_ = 0;
}

void BriefWindowOutput::BriefTab(int column) { x_ = column_ = column; }

void BriefWindowOutput::BriefColor(int colour) {
  // Colours other than 1 and 2 fall back to entry 0, which keeps the index inside the table.
  colour_ = colours_[colour == 1 || colour == 2 ? colour : 0];
}

void BriefWindowOutput::BriefSeparator() {
  auto* line = Tagged(new C_Line());
  line->SetupSimple(C_DONT_CARE, C_TYPE_NOTHING);
  line->SetColor(colour_);
  // Drawn half a line below the pen, but the pen moves down only by the separator's own height; x
  // and the column stay.
  line->SetXYWH(0, y_ + LineHeight() / 2, window_.GetW(), kSeparatorHeight);
  Add(window_, line);
  y_ += kSeparatorHeight;
}

void BriefWindowOutput::BriefEventList(const std::string& heading, const std::vector<std::string>& items) {
  auto* list = Tagged(new C_ListBox());
  list->Setup(C_DONT_CARE, C_TYPE_SELECT, nullptr);
  list->SetFont(window_.GetFont());
  int32_t widest = TextWidth(window_.GetFont(), heading);
  list->AddItem(1, 0, heading.c_str());
  for (size_t i = 0; i < items.size(); ++i) {
    // Item IDs start at 2 because the heading has 1; selecting 1 below makes the heading the
    // list's current entry.
    list->AddItem(static_cast<int32_t>(i) + 2, 0, items[i].c_str());
    widest = std::max(widest, TextWidth(window_.GetFont(), items[i]));
  }
  list->SetValue(1);
  // The box is as wide as its longest entry plus padding and starts a little left of the pen. The
  // pen itself does not move.
  list->SetXYWH(x_ - kListIndent, y_, widest + kListPadding, LineHeight());
  Add(window_, list);
}

void ShowBriefing(C_Window* window) { Show(window, BuildBriefing); }
void ShowDebriefing(C_Window* window) { Show(window, BuildDebriefing); }
