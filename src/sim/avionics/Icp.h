#pragma once
// ICPClass: the up-front controls as the fire control computer and the HUD read them: the A-A and
// A-G master-mode flags, the command-steering flag, the speed-cue mode and selected landing point,
// the bullseye flag, and the five rows of the data entry display and of the pilot fault list with
// their attribute bytes. The cockpit manager owns the panel; the avionics reach it through
// AvionicsHooks (null without a cockpit).
//
// The pages that fill the rows, the keys and the entry are the panel's own work and are not built
// yet: the update operations report themselves and leave the rows as they are.
#include <cstdint>

class ICPClass {
 public:
  static constexpr int kRows = 5;
  static constexpr int kColumns = 26;
  // Master-mode flags.
  static constexpr uint32_t kAAFlag = 0x1;
  static constexpr uint32_t kAGFlag = 0x2;

  ICPClass();

  bool IsAA() const { return (masterModeFlags & kAAFlag) != 0; }
  bool IsAG() const { return (masterModeFlags & kAGFlag) != 0; }
  // Refreshes the data entry display rows, and the pilot fault list rows.
  void UpdateDEDText();
  void UpdatePFLText();

  uint32_t masterModeFlags = 0;
  bool commandSteering = true;
  // 0 the required speed, 1 and 3 reference speeds, 2 the approach.
  int speedCueMode = 0;
  // The selected landing point (feet), for the approach cue.
  float landingX = 0.0f, landingY = 0.0f;
  bool bullseyeFlag = false;
  // Each row text is kColumns characters and a terminator; attributes 0 normal, 2 inverse.
  char dedRows[kRows][kColumns + 1] = {};
  uint8_t dedAttributes[kRows][kColumns] = {};
  char pflRows[kRows][kColumns + 1] = {};
  uint8_t pflAttributes[kRows][kColumns] = {};
};
