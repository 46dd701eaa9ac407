/*
 * Gives controls their mouse behaviour: sounds kept per event, hit testing, and the translucent
 * highlight drawn over a control. SetSound fills a table that GetSound reads, and both
 * PlayEventSound and MouseOver play what GetSound finds there. DrawMouseOver passes the control's
 * own rectangle to DrawMouseOverAt, which aligns it, moves it into window coordinates, clips it
 * and has the parent window blend it.
 */
#include "ui/toolkit/C_Control.h"

#include <algorithm>

#include "app/ConfigVars.h"
#include "ui/resources/C_Hash.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UIRect.h"
#include "ui/toolkit/C_Window.h"

// The highlight settings are copied from the configuration here, so a later change of those
// variables does not reach a control that already exists.
C_Control::C_Control()
    : overColor_(static_cast<uint32_t>(g_nMouseOverColor)), overPercent_(static_cast<int16_t>(g_nMouseOverPercentage)) {}

C_Control::~C_Control() = default;

int C_Control::SetSound(int32_t soundID, int16_t event) {
  SOUND_RES* sound = gSoundList != nullptr ? gSoundList->GetSound(soundID) : nullptr;
  if (sound == nullptr) return 0;
  // The table is made on the first sound that is found, so a control without sounds carries none
  // and GetSound must allow for null.
  if (sounds_ == nullptr) {
    sounds_ = std::make_unique<C_Hash>();
    sounds_->Setup(1);
  }
  // The old entry goes before the new one is added, so that the event is left with a single sound.
  sounds_->Remove(event);
  sounds_->Add(event, sound);
  return 1;
}

void C_Control::PlayEventSound(int16_t event) const {
  if (gSoundList != nullptr) gSoundList->PlaySound(GetSound(event));
}

SOUND_RES* C_Control::GetSound(int16_t event) const {
  return sounds_ != nullptr ? static_cast<SOUND_RES*>(sounds_->Find(event)) : nullptr;
}

void C_Control::SetHelpText(int32_t textID) {
  if (textID != helpTextID_) SetHelpChanged(true);
  helpTextID_ = textID;
}

int C_Control::MouseOver(int32_t x, int32_t y, C_Base* previous) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0 || GetReady() == 0) return 0;
  if (x < GetX() || x > GetX() + GetW() || y < GetY() || y > GetY() + GetH()) return 0;
  // Staying on the same control passes it as the previous one, which keeps the sound from
  // restarting on each call.
  if (previous != this && gSoundList != nullptr) gSoundList->PlaySound(GetSound(C_TYPE_MOUSEOVER));
  return 1;
}

void C_Control::DrawMouseOver(UISurface* surface, const platform::Rect* clip) {
  DrawMouseOverAt(surface, clip, GetX(), GetY(), GetW(), GetH(), true);
}

void C_Control::DrawMouseOverAt(UISurface* surface, const platform::Rect* clip, int32_t x, int32_t y, int32_t w,
                                int32_t h, bool aligned) {
  C_Window* window = GetParent();
  if (window == nullptr || clip == nullptr) return;
  const uint32_t flags = aligned ? GetFlags() : GetFlags() & ~(C_BIT_RIGHT | C_BIT_HCENTER | C_BIT_BOTTOM | C_BIT_VCENTER);
  int32_t left = x, top = y;
  // With x 200 and a control 50 wide, right alignment starts at 150 and centring at 175. Right
  // wins over centre when both bits are set.
  if ((flags & C_BIT_RIGHT) != 0) {
    left -= GetW();
  } else if ((flags & C_BIT_HCENTER) != 0) {
    left -= GetW() / 2;
  }
  if ((flags & C_BIT_BOTTOM) != 0) {
    top -= GetH();
  } else if ((flags & C_BIT_VCENTER) != 0) {
    top -= GetH() / 2;
  }
  const bool absolute = (flags & C_BIT_ABSOLUTE) != 0;
  const platform::Rect* client = window->ClientRect(GetClient());
  // An absolute control is already in window coordinates: it gets no client offset and is not cut
  // to the client area.
  if (!absolute) {
    if (client == nullptr) return;
    left += window->ClientOriginX(GetClient());
    top += window->ClientOriginY(GetClient());
  }
  platform::Rect rect{left, top, left + w, top + h};
  rect = UIRect::Intersect(rect, *clip);
  if (!absolute) rect = UIRect::Intersect(rect, *client);
  if (rect.Empty()) return;
  window->BlitTranslucent(surface, overColor_, overPercent_, rect, C_BIT_ABSOLUTE, 0);
}
