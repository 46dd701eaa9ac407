#pragma once
// The key map: what the key files bind to the key commands. Keyboard bindings hang in one chain
// per scan code, each under a combined value: bits 0-7 the stroke's modifiers (KeyState bits
// 1, 2, 4), bits 8-15 the scan code of the first stroke of a two-stroke combination (0 for a
// single stroke), bits 16-23 that first stroke's modifiers. Joystick buttons (16 devices x 32)
// and hat directions (16 devices x 4 hats x 8 directions, 0 forward and clockwise by 45 degrees)
// have one binding each. Device numbers: 0 mouse, 1 keyboard, 2-15 joysticks.
//
// Every operation checks its numbers: a key, button, hat, direction or device out of range is
// ignored and answers nothing. The map has no lock: the sim thread reads it while flying, the
// key set-up screen edits it while the sim is not running.
//
// Cost: a keyboard look-up walks one chain of a handful of bindings.
#include <cstdint>
#include <vector>

#include "sim/input/KeyCommandTable.h"

inline constexpr int32_t KeyComboValue(int modifiers, int comboKey, int comboModifiers) {
  return (modifiers & 0xff) | (comboKey & 0xff) << 8 | (comboModifiers & 0xff) << 16;
}

// A binding as a look-up answers it; no callback when nothing is bound.
struct KeyBinding {
  KeyCommandCallback callback = nullptr;
  int32_t cockpitButton = -1;  // the cockpit button id, -1 for none
  int32_t mouseSide = 0;       // handed back to the cockpit button feedback
};

class KeyMap {
 public:
  static constexpr int kKeys = 256;
  static constexpr int kDevices = 16;
  static constexpr int kButtons = 32;
  static constexpr int kHats = 4;
  static constexpr int kDirections = 8;

  // Frees every keyboard binding and resets the button and hat tables.
  void Clear();
  // A new binding at the head of the key's chain: it shadows an older one of the same value.
  void AddBinding(int key, int32_t value, int32_t cockpitButton, int32_t mouseSide, KeyCommandCallback callback);
  // Removes the head-most binding of the value.
  void RemoveBinding(int key, int32_t value);
  // The head-most binding of the value, through RadioMenuKeySubstitute: a substituted command
  // comes with no cockpit button and mouse side 0.
  KeyBinding FindBinding(int key, int32_t value) const;
  // The key set-up screen's mark of a binding: 0 (and no write) when there is none.
  int32_t GetEditMark(int key, int32_t value) const;
  void SetEditMark(int key, int32_t value, int32_t mark);

  bool SetButtonBinding(int button, KeyCommandCallback callback, int32_t cockpitButton, int device);
  KeyBinding GetButtonBinding(int button, int device) const;
  bool SetPOVBinding(int hat, int direction, KeyCommandCallback callback, int32_t cockpitButton, int device);
  KeyBinding GetPOVBinding(int hat, int direction, int device) const;

 private:
  struct Entry {
    KeyCommandCallback callback;
    int32_t cockpitButton;
    int32_t mouseSide;
    int32_t value;
    int32_t editMark;
  };
  struct Slot {
    KeyCommandCallback callback = nullptr;
    int32_t cockpitButton = -1;
  };
  const Entry* Find(int key, int32_t value) const;
  Entry* Find(int key, int32_t value);
  static bool ValidKey(int key) { return key >= 0 && key < kKeys; }

  std::vector<Entry> chains_[kKeys];  // the chain's head is the back
  Slot buttons_[kDevices][kButtons];
  Slot povs_[kDevices][kHats][kDirections];
};

extern KeyMap TheKeyMap;

// With the avionics setting 0 the radio menu commands act as target stepping: RadioWingCommand
// as RadioFlightCommand, RadioElementCommand as SimRadarNextEnemy, RadioFlightCommand as
// SimRadarClosestEnemy, RadioTowerCommand as SimRadarNextFriendly, RadioTankerCommand as
// SimRadarClosestFriendly. The replacement, or null.
KeyCommandCallback RadioMenuKeySubstitute(KeyCommandCallback bound);
