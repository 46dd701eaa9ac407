// What the handler draws over the menus: the help tip of the control the mouse rests on and the
// battery warning.
#include <algorithm>
#include <cstdio>

#include "platform/PowerStatus.h"
#include "platform/Time.h"
#include "ui/resources/ColorTables.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Handler.h"

using platform::Rect;

namespace {

// Keeps the text, place and timing of two small boxes and draws them into the locked back surface.
// SetTipControl records the control and the moment the rest began, DrawHelpTip shows the box once
// the delay has passed, and HideHelpTip has the area redrawn. The battery warning polls the power
// state at intervals and keeps its last box so that it can be erased. Both go through DrawBox.
constexpr uint32_t kTipDelay = 1000;
constexpr uint32_t kBatteryPollInterval = 5000;
constexpr int32_t kBatteryFont = 1;
constexpr uint32_t kWhite = 0xffffff, kBlack = 0x000000, kOrange = 0x0080ff, kYellow = 0x00ffff;
constexpr size_t kBatteryTextLimit = 128;

// kFailed also stands for a battery that is neither low nor critical. Only kLow and kCritical come
// with a text.
enum BatteryStatus : int { kFailed = -1, kMains = 0, kLow = 2, kCritical = 4 };

// Moves a box that passes the screen's right or bottom edge back onto the screen.
Rect KeepOnScreen(Rect box, int32_t fontHeight, int32_t screenWidth, int32_t screenHeight) {
  if (box.right > screenWidth) {
    // Shifts the box without changing its width: left 780 and right 840 on a screen 800 wide
    // become 740 and 800.
    box.left -= box.right - screenWidth;
    box.right = screenWidth;
  }
  if (box.bottom > screenHeight) {
    box.top = screenHeight - fontHeight - 4;
    box.bottom = screenHeight;
  }
  return box;
}

std::string HelpTextOf(const C_Base* control) {
  // The control's own string wins over its string table entry, even when it is empty, and then no
  // tip appears.
  if (const char* text = control->GetHelpString()) return text;
  return MenuString(control->GetHelpText());
}

}  // namespace

// Centres the tip above the mouse. Mouse (400, 300), text width 100 and font height 12 give left
// 350, top 284, right 454 and bottom 300. The extra 4 pixels are the 2 pixel margins DrawBox
// leaves around the text.
Rect C_Handler::HelpTipBox(int32_t mouseX, int32_t mouseY, int32_t textWidth, int32_t fontHeight, int32_t screenWidth,
                           int32_t screenHeight) {
  const int32_t left = std::max(0, mouseX - textWidth / 2);
  const int32_t top = std::max(0, mouseY - fontHeight - 4);
  return KeepOnScreen({left, top, left + textWidth + 4, top + fontHeight + 4}, fontHeight, screenWidth, screenHeight);
}

void C_Handler::SetTipControl(C_Base* control, int32_t x, int32_t y) {
  EnterCritical();
  if (control != tipControl_) {
    // Must come before the new values are stored, because forgetting clears the same fields.
    HideHelpTip(true);
    tipControl_ = control;
    if (control != nullptr) {
      restTick_ = std::max<uint32_t>(1, platform::GetTickCount());
      tipText_ = HelpTextOf(control);
      tipMouseX_ = x;
      tipMouseY_ = y;
    }
  }
  LeaveCritical();
}

// A filled box with a black frame and the text in black inside it, copied to the screen later.
void C_Handler::DrawBox(UISurface* surface, const Rect& box, uint32_t fill, int32_t fontID, const char* text) {
  C_Font* font = gFontList != nullptr ? gFontList->GetFont(fontID) : nullptr;
  if (surface == nullptr || font == nullptr) return;
  UI_FillRect(surface, fill, box);
  UI_FillRect(surface, kBlack, {box.left, box.top, box.right, box.top + 1});
  UI_FillRect(surface, kBlack, {box.left, box.bottom - 1, box.right, box.bottom});
  UI_FillRect(surface, kBlack, {box.left, box.top, box.left + 1, box.bottom});
  UI_FillRect(surface, kBlack, {box.right - 1, box.top, box.right, box.bottom});
  font->DrawStringToBuffer(surface, text, UI_RGBTo16(kBlack), box.left + 2, box.top + 2);
  AddScreenRect(box);
}

void C_Handler::DrawHelpTip() {
  if (tipControl_ != nullptr && tipControl_->HelpChanged()) {
    tipText_ = HelpTextOf(tipControl_);
    tipControl_->SetHelpChanged(false);
  }
  if (tipControl_ == nullptr || tipText_.empty() || platform::GetTickCount() - restTick_ < kTipDelay) return;
  C_Font* font = gFontList != nullptr ? gFontList->GetFont(tipFont_) : nullptr;
  if (font == nullptr || locked_.mem == nullptr) return;
  // The box is placed once per showing; later draws reuse tipRect_, which HideHelpTip needs to
  // erase it.
  if (!tipShown_) {
    tipShown_ = true;
    tipRect_ = HelpTipBox(tipMouseX_, tipMouseY_, font->StrWidth(tipText_.c_str()), font->GetHeight(), screen_.right,
                          screen_.bottom);
  }
  DrawBox(&locked_, tipRect_, kWhite, tipFont_, tipText_.c_str());
}

// The output thread draws the tip from these fields under the lock; the input sets and forgets it
// on the main thread.
void C_Handler::HideHelpTip(bool forget) {
  EnterCritical();
  // Without forget only the area is redrawn: tipShown_ stays set and the tip can be drawn again.
  if (tipShown_) RefreshRect(tipRect_);
  if (forget) {
    tipShown_ = false;
    tipControl_ = nullptr;
    restTick_ = 0;
    tipText_.clear();
    tipMouseX_ = tipMouseY_ = 0;
  }
  LeaveCritical();
}

void C_Handler::DrawBatteryWarning() {
  const uint32_t now = platform::GetTickCount();
  // batteryPollTick_ lies one interval ahead, so a poll at 20000 stores 25000 and the next one
  // comes after 30000. The second test catches a tick count that has jumped back.
  if (static_cast<int32_t>(now - batteryPollTick_) > static_cast<int32_t>(kBatteryPollInterval) ||
      static_cast<int32_t>(batteryPollTick_ - now) > static_cast<int32_t>(kBatteryPollInterval)) {
    batteryPrevious_ = batteryCurrent_;
    batteryCurrent_ = GetBatteryStatus(batteryText_);
    batteryPollTick_ = now + kBatteryPollInterval;
  }
  if (batteryText_.empty()) {
    if (batteryPrevious_ != batteryCurrent_ && !batteryBox_.Empty()) RefreshRect(batteryBox_);
    return;
  }
  C_Font* font = gFontList != nullptr ? gFontList->GetFont(kBatteryFont) : nullptr;
  if (font == nullptr || locked_.mem == nullptr) return;
  const int32_t height = font->GetHeight();
  const Rect box = KeepOnScreen({5, 5, 5 + font->StrWidth(batteryText_.c_str()) + 4, 5 + height + 4}, height,
                                screen_.right, screen_.bottom);
  // Left and top start at 5, so a changed right edge means a changed width; the old box is redrawn
  // lest a wider one leave a remnant.
  if (box.right != batteryBox_.right && !batteryBox_.Empty()) RefreshRect(batteryBox_);
  DrawBox(&locked_, box, batteryCurrent_ == kCritical ? kOrange : kYellow, kBatteryFont, batteryText_.c_str());
  batteryBox_ = box;
}

int BatteryStatusOf(const platform::PowerStatus& power, std::string& text) {
  text.clear();
  if (!power.known) return kFailed;
  if (power.mains != platform::PowerStatus::kOnBattery) return kMains;
  if (!power.batteryCritical && !power.batteryLow) return kFailed;
  const char* what = power.batteryCritical ? "Battery CRITICAL" : "Battery low";
  char line[kBatteryTextLimit];
  // A negative time means that none is known. 1500 seconds at 12 percent give "Battery low 12%, 25
  // minutes remaining"; part minutes are cut off.
  if (power.secondsLeft >= 0) {
    std::snprintf(line, sizeof line, "%s %d%%, %02d minutes remaining", what, power.percent, power.secondsLeft / 60);
  } else {
    std::snprintf(line, sizeof line, "%s %d%%", what, power.percent);
  }
  text = line;
  return power.batteryCritical ? kCritical : kLow;
}

int GetBatteryStatus(std::string& text) { return BatteryStatusOf(platform::QueryPowerStatus(), text); }
