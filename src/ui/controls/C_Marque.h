#pragma once
// [MARQUE]: a text scrolled through the control's rectangle, `speed` pixels a tick (negative
// towards the start), along y for C_TYPE_VERTICAL and x for C_TYPE_HORIZONTAL; once the text has
// left the start it comes in again from the far edge.
//
// Keywords: [SETUP] ID, sub-type, string ID; [FGCOLOR] / [BGCOLOR] r, g, b; [Font] font;
// [BGIMAGE] image; [DIRECTION] speed.
#include <cstdint>
#include <memory>

#include "ui/toolkit/C_Base.h"

class O_Output;

class C_Marque : public C_Base {
 public:
  static constexpr uint32_t kDefaultFlags = 0x4010800;  // REMOVE | TIMER | ENABLED

  C_Marque();
  ~C_Marque() override;

  void Setup(int32_t id, int16_t type, const char* text);
  void SetText(const char* text);
  void SetSpeed(int32_t speed) { speed_ = speed; }
  int32_t GetPosition() const { return position_; }
  int32_t GetTextLength() const { return length_; }
  O_Output* GetOutput() const { return text_.get(); }

  void SetFlags(uint32_t flags) override;
  void SetFont(int32_t font) override;
  int32_t GetFont() const override { return font_; }
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void SetParent(C_Window* window) override;
  void Cleanup() override;
  int TimerUpdate() override;
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  bool Vertical() const;
  void Place();

  int32_t font_ = 0;
  int32_t position_ = 0;
  int32_t speed_ = -2;
  int32_t length_ = -1;
  std::unique_ptr<O_Output> text_;
  std::unique_ptr<O_Output> background_;
};
