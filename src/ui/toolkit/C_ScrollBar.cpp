#include "ui/toolkit/C_ScrollBar.h"

#include "app/NotBuiltYet.h"
#include "ui/toolkit/ToolkitSymbols.h"

C_ScrollBar::C_ScrollBar() { SetClassCode(C_CLASS_SCROLLBAR); }

void C_ScrollBar::SetVirtualWidth(int32_t width) {
  if (-width < negativeVirtualWidth_) negativeVirtualWidth_ = -width;
  UpdateTrack();
}

void C_ScrollBar::SetVirtualHeight(int32_t height) {
  if (-height < negativeVirtualHeight_) negativeVirtualHeight_ = -height;
  UpdateTrack();
}

void C_ScrollBar::UpdateTrack() { NotBuiltYet("C_ScrollBar::UpdateTrack"); }

void C_ScrollBar::UpdatePosition() { NotBuiltYet("C_ScrollBar::UpdatePosition"); }

void C_ScrollBar::SetStep(int32_t step) {
  if (step > 0 && step < 50) step_ = step;
}

void C_ScrollBar::WheelScroll(int16_t event, int32_t lines) {
  constexpr int16_t kFirstButton = 4, kSecondButton = 5;
  hitPart_ = event == C_TYPE_WHEELUP ? kFirstButton : kSecondButton;
  const int32_t step = step_;
  step_ = step * lines;
  Process(0, C_TYPE_LMOUSEUP);
  step_ = step;
}
