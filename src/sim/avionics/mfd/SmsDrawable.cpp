#include "sim/avionics/mfd/SmsDrawable.h"

#include "app/log/NotBuiltYet.h"

void SmsDrawable::SetDisplayMode(int mode) {
  if (mode == displayMode) return;
  lastMode = displayMode;
  displayMode = mode;
}

void SmsDrawable::StepPageBack() { NotBuiltYet("SmsDrawable::StepPageBack"); }
