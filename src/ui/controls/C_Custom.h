#pragma once
// A control drawn by the screen's own code: three callbacks (control ID, event, control), always
// called with C_TYPE_TIMER (96). The timer callback runs on every control-thread tick; a control
// with C_BIT_TIMER clears its ready flag when it draws, so it is drawn again each time its timer
// callback makes it ready. Made by code; no keywords.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

class C_Custom : public C_Base {
 public:
  static constexpr uint32_t kDefaultFlags = 0x4010800;  // REMOVE | TIMER | ENABLED

  C_Custom();

  // Default flags, ID and sub-type; the ready flag is left as it is.
  void Setup(int32_t id, int16_t type);
  void SetTimerCallback(C_CallbackFunction f) { timer_ = f; }
  void SetRefreshCallback(C_CallbackFunction f) { refresh_ = f; }
  void SetDrawCallback(C_CallbackFunction f) { draw_ = f; }

  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  // 1 when ready (after the timer callback ran).
  int TimerUpdate() override;
  int16_t FindKeyword(const char*) override { return -1; }

 private:
  C_CallbackFunction timer_ = nullptr;
  C_CallbackFunction refresh_ = nullptr;
  C_CallbackFunction draw_ = nullptr;
};
