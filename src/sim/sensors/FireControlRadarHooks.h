#pragma once
// What the fire-control radar asks of the layers above it (the HUD and the controls register
// them); an unset hook is reported once as not built yet and answers with the least: no HUD
// change, no antenna-elevation axis, no cursor slew.
#include <cstdint>

struct FireControlRadarHooks {
  // The HUD's radar-silent flag, and its dogfight cue bits (1 boresight, 2 slew, 4 vertical scan)
  // set or cleared.
  void (*hudRadarSilent)(bool silent) = nullptr;
  void (*hudAcmBits)(uint32_t bits, bool on) = nullptr;
  // The throttle's antenna-elevation axis (-1 .. 1): false when there is none.
  bool (*antennaElevation)(float* value) = nullptr;
  // Whether either cursor-slew input of the controls is non-zero.
  bool (*cursorSlewing)() = nullptr;
};

void SetFireControlRadarHooks(const FireControlRadarHooks& hooks);
FireControlRadarHooks CurrentFireControlRadarHooks();

namespace fcrhook {
void HudRadarSilent(bool silent);
void HudAcmBits(uint32_t bits, bool on);
bool AntennaElevation(float* value);
bool CursorSlewing();
}  // namespace fcrhook
