#pragma once
// What interactive controls share on top of C_Base: cursors, pop-up menu, help text, hot key,
// the mouse-over highlight, sounds per event, the remembered hit point and the callback.
//
// Script keywords: every object the parser builds is first offered the common keyword table
// (FindCommonKeyword / ApplyCommonKeyword, which work through the virtual setters, so a keyword
// a class ignores has no effect on it), then its own class table (the virtual FindKeyword /
// ApplyKeyword). The parameters are 12 signed 32-bit values, 0 where the script gave none; a colour is
// three values r, g, b stored as (b << 16) | (g << 8) | r.
#include <cstdint>
#include <memory>

#include "ui/toolkit/C_Base.h"

class C_Control : public C_Base {
 public:
  C_Control();
  ~C_Control() override;

  void SetRelX(int32_t x) override { relX_ = x; }
  void SetRelY(int32_t y) override { relY_ = y; }
  void SetRelXY(int32_t x, int32_t y) override {
    relX_ = x;
    relY_ = y;
  }
  void SetHotKey(uint16_t key) override { hotKey_ = key; }
  void SetMenu(int32_t menu) override { menuID_ = menu; }
  // 0 (and the earlier sound of the event kept) when the sound list does not hold the ID.
  int SetSound(int32_t soundID, int16_t event) override;
  void SetCursorID(int32_t id) override { cursorID_ = id; }
  void SetDragCursorID(int32_t id) override { dragCursorID_ = id; }
  void SetHelpText(int32_t textID) override;
  void SetMouseOver(int16_t over) override { mouseOver_ = over; }
  void SetOverColor(uint32_t colour) override { overColor_ = colour; }
  void SetOverPerc(int16_t percent) override { overPercent_ = percent; }
  void SetCallback(C_CallbackFunction callback) override { callback_ = callback; }
  int32_t GetRelX() const override { return relX_; }
  int32_t GetRelY() const override { return relY_; }
  uint16_t GetHotKey() const override { return hotKey_; }
  int32_t GetMenu() const override { return menuID_; }
  int32_t GetHelpText() const override { return helpTextID_; }
  SOUND_RES* GetSound(int16_t event) const override;
  int16_t GetMouseOver() const override { return mouseOver_; }
  int32_t GetCursorID() const override { return cursorID_; }
  int32_t GetDragCursorID() const override { return dragCursorID_; }
  C_CallbackFunction GetCallback() const override { return callback_; }
  int IsBase() const override { return 0; }
  int IsControl() const override { return 1; }
  // Blends the over colour into the control's rectangle at the over percent, inside the clip.
  void DrawMouseOver(UISurface* surface, const platform::Rect* clip) override;
  // 1 when the point (client coordinates, all four edges inside) lies on a shown, enabled,
  // ready control; plays the mouse-over sound when the mouse came from another control.
  int MouseOver(int32_t x, int32_t y, C_Base* previous) override;

  uint32_t GetOverColor() const { return overColor_; }
  int16_t GetOverPerc() const { return overPercent_; }

  // The common keyword table.
  static int16_t FindCommonKeyword(const char* text);
  static void ApplyCommonKeyword(C_Base* object, int16_t index, const int32_t* values, const char* text,
                                 C_Handler* handler);

 protected:
  // Plays the control's sound of the event, when it has one.
  void PlayEventSound(int16_t event) const;
  // The mouse-over blend over a w x h rectangle at (x, y), aligned (when asked) by the flags
  // against the control's own size.
  void DrawMouseOverAt(UISurface* surface, const platform::Rect* clip, int32_t x, int32_t y, int32_t w, int32_t h,
                       bool aligned);

 private:
  int32_t cursorID_ = 0;
  int32_t dragCursorID_ = 0;
  int32_t menuID_ = 0;
  int32_t helpTextID_ = 0;
  uint32_t overColor_ = 0;
  int32_t relX_ = 0, relY_ = 0;
  uint16_t hotKey_ = 0;
  int16_t mouseOver_ = 0;
  int16_t overPercent_ = 0;
  std::unique_ptr<C_Hash> sounds_;
  C_CallbackFunction callback_ = nullptr;
};
