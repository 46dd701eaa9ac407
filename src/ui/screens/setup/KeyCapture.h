#pragma once
// Key capture on the key-mapping page: the player picks a row's key button, presses a key (or a
// joystick button, or holds a hat away from its centre), and assigns it, clears the row's key or
// cancels. The capture panel (cluster 8005) replaces the frame's buttons meanwhile. Conflicts: a
// key that a fixed row holds is refused; one that another editable row holds is taken from it on
// assign. Assigning changes the live key map at once; SaveKeyFile writes the file when a binding
// changed.
//
// The state is shared with the controllers page's live view, which the toolkit's control thread
// runs inside the menus' lock: every routine here takes window 70002's lock (that same lock while
// the window is shown) before it touches the state.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

class C_Window;

struct KeyCaptureState {
  bool on = false;
  int32_t selected = 0;     // the key button of the selected row, 0 none
  int32_t conflicting = 0;  // the key button of the row that holds the new key, 0 none
  uint16_t newKey = 0;
  uint8_t newModifiers = 0;
  uint8_t pendingComboKey = 0, pendingComboModifiers = 0;  // a section key's first stroke (capture off)
  int32_t newButton = -1, newButtonDevice = -1;
  int32_t newHat = -1, newHatDirection = -1, newHatDevice = -1;
  int32_t currentButton = -1, currentButtonDevice = -1;
  int32_t currentHat = -1, currentHatDirection = -1, currentHatDevice = -1;
  uint8_t clearRequested = 0;
  bool captureChanged = false;
  bool keyFileChanged = false;  // SaveKeyFile writes only when it is set
};
KeyCaptureState& KeyCapture();

inline constexpr const char* kKeyRefusalText = "This keystroke or combination can not be applied to a different function";
inline constexpr int32_t kCapturePanelCluster = 8005;

void ResetKeyCapture();
void LockSetupForCapture(C_Window* window, bool on);
// A page switch ends a capture like cancel, leaving KeyFileChanged as it is.
void EndKeyCaptureForPageSwitch();

// The keyboard hook of window 70002: 1 when it took the key.
int KeyMapKeyboardCB(uint32_t key, uint32_t character, uint32_t shiftState, uint32_t repeat);
void SelectKeyRowCB(int32_t id, int16_t event, C_Base* control);
void AssignKeyCB(int32_t id, int16_t event, C_Base* control);
void ClearKeyCB(int32_t id, int16_t event, C_Base* control);
void CancelKeyCB(int32_t id, int16_t event, C_Base* control);

// The live view's joystick input: a button newly pressed, a hat held away from its centre.
// With capture on it becomes the captured binding; otherwise the row of its command is selected.
void CaptureJoystickButton(int device, int button);
void CaptureJoystickHat(int device, int hat, int direction);
