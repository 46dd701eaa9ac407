#pragma once
// A gun's muzzle flash handed to the display when the firing stops: the effect queue runs it
// every frame, its alpha falls from where it stood to nothing over the fade time, and then it
// leaves the display lists and is deleted (also when the driver clears its effects first).
#include <cstdint>

#include "graphics/otw/QueuedEffect.h"

class Drawable2D;

class MuzzleFlashFade : public QueuedEffect {
 public:
  MuzzleFlashFade(Drawable2D* flash, float seconds);
  ~MuzzleFlashFade() override;
  MuzzleFlashFade(const MuzzleFlashFade&) = delete;
  MuzzleFlashFade& operator=(const MuzzleFlashFade&) = delete;

  void Start() override;
  int Exec() override;

 private:
  Drawable2D* flash_;
  float fadeMs_;
  float fullAlpha_;
  uint32_t startMs_ = 0;
};
