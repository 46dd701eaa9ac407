#pragma once
// The briefing (window 15000) and debriefing (window 17000) shown in their menu windows: the
// window's generated controls give way to the document's, as word-wrapped texts, separator lines
// and list boxes of events, in the sink's three colours. Main thread, under the window's lock and
// "campCritical".
#include <cstdint>
#include <string>
#include <vector>

#include "campaign/evaluation/BriefingDocument.h"

class C_Window;

inline constexpr int32_t kBriefingWindowID = 15000, kDebriefingWindowID = 17000;

// The window sink: x and the line's column in pixels, y down by the window font's height per
// line; each text is a dynamic control of client area 0.
class BriefWindowOutput : public BriefDocumentOutput {
 public:
  static constexpr uint32_t kTextColour = 0xE6E6E6, kHighlightColour = 0x00FF00;
  explicit BriefWindowOutput(C_Window& window);

  void BriefFlushLine(const std::string& text) override;
  void BriefNewLine() override;
  void BriefTab(int column) override;
  void BriefColor(int colour) override;
  void BriefFont(int font) override { font_ = font; }
  void BriefSeparator() override;
  bool ListsEvents() const override { return true; }
  void BriefEventList(const std::string& heading, const std::vector<std::string>& items) override;
  // Text in another font, its baseline on the line's.
  void BriefFontText(const std::string& text, int font);

 private:
  int32_t LineHeight() const;
  C_Window& window_;
  int32_t x_ = 0, y_ = 0, column_ = 0;
  uint32_t colours_[3] = {kTextColour, kHighlightColour, kTextColour};
  uint32_t colour_ = kTextColour;
  int font_ = -1;
};

// The font height the baseline rule takes: font 14 counts 19 pixels in languages below 5 other
// than 3 and one pixel less than its own from language 5.
int32_t BriefFontHeight(int font, int language, int32_t height);

void ShowBriefing(C_Window* window);
void ShowDebriefing(C_Window* window);
