#pragma once
// [EDITBOX]: the one-line text entry. The sub-type chooses what it holds: C_TYPE_TEXT a string
// (Esc restores the last committed one), C_TYPE_PASSWORD a string drawn masked, C_TYPE_INTEGER a
// whole number (digits and '-'), C_TYPE_FLOAT a number with decimal places, C_TYPE_FILENAME a
// string without the characters a file name cannot hold, C_TYPE_IPADDRESS digits whose '.' moves
// the keyboard focus on to the next control. The text lives in a fixed buffer of the maximum
// length ([MAXLEN] comes first in scripts; a box of length 0 takes no characters).
//
// Focus: Activate selects the whole text ("untouched"); the release that gave the focus keeps
// it so, the next click places the caret; dragging selects. Deactivate and Enter commit the text
// into the value (numbers clamped to a range, unless minimum and maximum are both 0, and shown
// again in their format). Enter and Esc: after an edit the first press selects all again; on an
// untouched box they press the enter or escape button of the window (event 82). With
// [KEYBOARDCB] every typed character calls the callback with event 28.
//
// Keywords: [SETUP] ID, sub-type; [MAXLEN] n; [STRING] text ID; [INTEGER] / [MININTEGER] /
// [MAXINTEGER] n; [FLOAT] / [MINFLOAT] / [MAXFLOAT] n (whole numbers); [BGIMAGE] image;
// [FGCOLOR] / [BGCOLOR] / [CURSORCOLOR] / [OUTLINECOLOR] r, g, b; [DECIMALPLACES] n;
// [SCROLLTEXT] flag; [ENTERBUTTONID] / [ESCBUTTONID] ID; [KEYBOARDCB] flag.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/C_Control.h"

class O_Output;

class C_EditBox : public C_Control {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14080800;  // MOUSEOVER | REMOVE | SELECTABLE | ENABLED
  static constexpr int16_t kTyped = 28;  // the keyboard callback's event (the Enter code)

  C_EditBox();
  ~C_EditBox() override;

  void Setup(int32_t id, int16_t type);
  void SetMaxLen(int16_t n);
  void SetText(const char* text);
  void SetTextID(int32_t textID);
  const char* GetText() const;
  void SetInteger(int32_t n);
  void SetMinInteger(int32_t n);
  void SetMaxInteger(int32_t n);
  void SetFloat(double x);
  void SetMinFloat(double x);
  void SetMaxFloat(double x);
  void SetFGColor(uint32_t colour);
  void SetBGColor(uint32_t colour);
  void SetBGImage(int32_t imageID);
  void SetCursorColor(uint32_t colour) { cursorColour_ = colour; }
  void SetOutlineColor(uint32_t colour) { outlineColour_ = colour; }
  void SetDecimalPlaces(int16_t n) { decimals_ = n; }
  void SetScrollText(bool on) { scrollText_ = on ? 1 : 0; }
  void SetKeyboardCallback(bool on) { keyboardCallback_ = on ? 1 : 0; }
  void SetEnterButton(int32_t id) { enterButton_ = id; }
  void SetEscapeButton(int32_t id) { escapeButton_ = id; }

  int32_t GetInteger() const { return integer_; }
  int32_t GetMinInteger() const { return minInteger_; }
  int32_t GetMaxInteger() const { return maxInteger_; }
  double GetFloat() const { return float_; }
  int16_t GetMaxLen() const { return maxLength_; }
  int16_t GetCursorPos() const { return cursor_; }
  int16_t GetSelStart() const { return selStart_; }
  int16_t GetSelEnd() const { return selEnd_; }
  bool IsActive() const { return active_ != 0; }
  bool IsUntouched() const { return untouched_ != 0; }
  // True while the selection is highlighted.
  bool Highlighted() const;
  O_Output* GetOutput() const { return text_.get(); }

  // ---- C_Base ----
  void SetFont(int32_t font) override;
  int32_t GetFont() const override { return font_; }
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void DrawMouseOver(UISurface* surface, const platform::Rect* clip) override;
  void SetParent(C_Window* window) override;
  void Cleanup() override;
  void Activate() override;
  void Deactivate() override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int ProcessKey(uint32_t key, uint32_t character, uint32_t modifiers, uint32_t repeat) override;
  int Process(int32_t id, int16_t event) override;
  int Dragable(int32_t) override { return 1; }
  int Drag(C_DragInfo* drag, int32_t x, int32_t y, C_Window* window) override;
  int Drop(C_DragInfo* drag, int32_t x, int32_t y, C_Window* window) override;
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  O_Output& Output();
  void TakeFlags();
  char* Buffer() const;
  int32_t Length() const;
  void TextFromValue();
  void Commit();
  int TypeCharacter(uint8_t c);
  int SpecialKey(uint8_t scan);
  void DeleteSelection();
  void RemoveAt(int32_t index);
  void Highlight(bool on);
  int EnterEscRule(int32_t buttonID);
  void Report(int16_t event);
  int32_t CharIndexAt(int32_t x, int32_t y);
  bool IntegerKind() const;
  void ClampInteger();
  void ClampFloat();

  int32_t font_ = 0;
  int32_t integer_ = 0, minInteger_ = 0, maxInteger_ = 0;
  uint32_t cursorColour_ = 0xEEEEEE;
  uint32_t outlineColour_ = 0x00FF00;
  int16_t maxLength_ = 0;
  int16_t decimals_ = 2;
  int16_t cursor_ = 0;
  int16_t active_ = 0;
  int16_t selStart_ = 0, selEnd_ = 0;
  double float_ = 0, minFloat_ = 0, maxFloat_ = 0;
  int16_t justActivated_ = 0;
  int16_t dragStart_ = 0, dragPos_ = 0;
  int16_t untouched_ = 1;
  uint8_t scrollText_ = 0;
  uint8_t keyboardCallback_ = 0;
  int32_t enterButton_ = 0, escapeButton_ = 0;
  std::unique_ptr<O_Output> text_;
  std::unique_ptr<O_Output> background_;
  std::vector<char> saved_;
  // The value's text while the output has no buffer of its own (it shows the text in place).
  std::string shown_;
};
