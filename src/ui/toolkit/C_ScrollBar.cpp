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
