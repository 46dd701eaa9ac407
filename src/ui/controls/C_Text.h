#pragma once
// [TEXT]: one piece of text, optionally over a background image, shown by outputs the control
// owns. Display only: no input, no callback. Program code changes the text at run time (lists,
// pilot data, status lines) while the output thread may be drawing, so SetText and SetTextID take
// the window's lock; the other setters are for building a window, or for callers holding it.
//
// A text given by SetText is kept as the string table's own copy, released when replaced; with
// [FIXEDWIDTH] n it is copied into the output's buffer instead (at most n characters). With
// C_BIT_WORDWRAP the text wraps at the control's width and the control takes the lines' height.
//
// Keywords:
//   [SETUP] ID, sub-type          [FGCOLOR] r, g, b      [BGCOLOR] r, g, b
//   [BGIMAGE] image ID, x, y      [SETTEXT] text ID      [FIXEDWIDTH] n
// Colours and texts need [SETUP] first (it makes the text output).
#include <cstdint>
#include <memory>

#include "ui/text/StoredText.h"
#include "ui/toolkit/C_Base.h"

class O_Output;

class C_Text : public C_Base {
 public:
  using TimerFunction = int (*)(C_Text* text);
  static constexpr uint32_t kDefaultFlags = 0x4000800;  // C_BIT_ENABLED | C_BIT_REMOVE

  C_Text();
  ~C_Text() override;

  void Setup(int32_t id, int16_t type);
  void SetText(const char* text);
  // The string table's text of the ID, not copied.
  void SetTextID(int32_t textID);
  // Texts are copied into the output's own buffer of n + 1 bytes from now on.
  void SetFixedWidth(int32_t n);
  void SetFGColor(uint32_t colour);
  void SetBGColor(uint32_t colour);
  void SetBGImage(int32_t imageID, int32_t x, int32_t y);
  void SetTimerFunction(TimerFunction function) { timer_ = function; }
  const char* GetText() const;
  O_Output* GetTextOutput() const { return text_.get(); }
  O_Output* GetBGImageOutput() const { return background_.get(); }
  int32_t GetFixedWidth() const { return fixedWidth_; }

  void SetFlags(uint32_t flags) override;
  void SetFont(int32_t font) override;
  int32_t GetFont() const override { return font_; }
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void SetParent(C_Window* window) override;
  void Cleanup() override;
  int TimerUpdate() override { return timer_ != nullptr ? timer_(this) : 0; }
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  void ShowText(const char* text, bool fromTable);
  // The control's size from the output: the height only when the text wraps.
  void TakeSize();

  int32_t font_ = 0;
  int32_t fixedWidth_ = 0;
  std::unique_ptr<O_Output> text_;
  std::unique_ptr<O_Output> background_;
  StoredText stored_;
  TimerFunction timer_ = nullptr;
};
