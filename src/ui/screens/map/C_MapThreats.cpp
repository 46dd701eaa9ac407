// The threat layer: one kind of threat circles at a time, painted into the picture's overlay as
// a tint of the kind's colour.
#include "platform/DebugOutput.h"
#include "platform/Time.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/controls/C_StretchImage.h"
#include "ui/controls/map/C_CircleList.h"
#include "ui/screens/map/C_Map.h"
#include "ui/toolkit/C_Window.h"

namespace {

// The overlay colours of the kinds 1, 2, 4, 8 (0x00BBGGRR).
constexpr uint32_t kThreatColours[C_Map::kThreatKinds] = {0x0000FF, 0x00FFFF, 0xFFFF00, 0xFF0000};
// Circles are kept in campaign grid cells; a picture pixel is half a cell.
constexpr float kPixelsPerCell = 2.0f;

}  // namespace

void C_Map::ShowThreats(uint32_t bit) {
  if (window_ != nullptr) window_->RefreshWindow();
  threatMask_ = bit;
  const uint32_t start = platform::GetTickCount();
  platform::DebugOutputF("Start at %1ld...", static_cast<long>(start));
  if (window_ != nullptr) {
    C_WindowLock lock(window_);
    for (Team& team : teams_) {
      if (team.threats == nullptr) continue;
      for (int k = 0; k < kThreatKinds; ++k) {
        if ((threatMask_ & (1u << k)) == 0 || team.threats->shown[k]) continue;
        team.threats->shown[k] = true;
        team.threats->lists[k]->SetFlagBitOff(C_BIT_INVISIBLE);
      }
    }
  }
  const int kind = ThreatIndex(bit);
  if (kind < 0 || picture_ == nullptr) {
    platform::DebugOutputF("Total time=%1ld\n", static_cast<long>(platform::GetTickCount() - start));
    if (window_ != nullptr) window_->RefreshWindow();
    dirty_ |= kDirtyPicture;
    return;
  }
  picture_->BuildShades(kThreatColours[kind]);
  picture_->ClearOverlay();
  if (uint8_t* overlay = picture_->GetOverlay(); overlay != nullptr) {
    const int32_t width = PictureWidth(), height = PictureHeight();
    C_WindowLock lock(window_);
    for (Team& team : teams_) {
      if (team.threats == nullptr || !team.threats->shown[kind]) continue;
      team.threats->lists[kind]->FillCoverage(reinterpret_cast<int8_t*>(overlay), width, height, kPixelsPerCell);
    }
    picture_->SetOverlayOn(true);
  }
  platform::DebugOutputF("Total time=%1ld\n", static_cast<long>(platform::GetTickCount() - start));
  if (window_ != nullptr) window_->RefreshWindow();
  dirty_ |= kDirtyPicture;
}

void C_Map::HideThreats(uint32_t bits) {
  for (Team& team : teams_) {
    if (team.threats == nullptr) continue;
    for (int k = 0; k < kThreatKinds; ++k) {
      if ((bits & (1u << k)) == 0) continue;
      team.threats->shown[k] = false;
      team.threats->lists[k]->SetFlagBitOn(C_BIT_INVISIBLE);
    }
  }
  threatMask_ &= ~bits;
  if (picture_ != nullptr) picture_->SetOverlayOn(false);
  dirty_ |= kDirtyPicture;
}

void C_Map::ResetThreatOverlay() {
  if (picture_ != nullptr) picture_->AllocOverlay();
}
