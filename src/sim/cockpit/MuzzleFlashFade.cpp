/*
 * Dims a sprite linearly over time: Start stamps the sfx clock, Exec scales the alpha captured at
 * construction, and the destructor passes the sprite to OTWDriver for removal.
 */
#include "sim/cockpit/MuzzleFlashFade.h"

#include <algorithm>

#include "graphics/sprites/Drawable2D.h"
#include "sim/cockpit/OTWDriver.h"

MuzzleFlashFade::MuzzleFlashFade(Drawable2D* flash, float seconds)
    : flash_(flash), fadeMs_(std::max(seconds, 0.0f) * 1000.0f), fullAlpha_(flash->StartAlpha()) {}

MuzzleFlashFade::~MuzzleFlashFade() {
  if (flash_ != nullptr) OTWDriver.RemoveObject(flash_, 1);
}

void MuzzleFlashFade::Start() { startMs_ = sfxClockMs; }

int MuzzleFlashFade::Exec() {
  const auto elapsed = static_cast<float>(sfxClockMs - startMs_);
  // A zero fade time ends here on the first call, so the division never sees zero.
  if (elapsed >= fadeMs_) return 0;
  flash_->SetStartAlpha(fullAlpha_ * (1.0f - elapsed / fadeMs_));
  return 1;
}
