#pragma once
// The keyboard and mouse state the window messages are read against: the modifier keys held, the
// lock keys, the physical left button, the double-click time and the wheel's scroll lines; the
// menus' cursors by ID; the virtual-key code of a scan code.
//
// The state is that of the message being dispatched: the pump stamps each input message with the
// state the window system reported with its event, and dispatching it makes that the state, so a
// key pressed with Shift reads Shift held even when Shift was let go before the key's message
// was taken. Messages without a stamp (posted by the program) leave the state as it is. Headless
// the state is what a test set. Any thread may read; each call is one atomic load.
#include <cstdint>
#include <vector>

namespace platform {

enum : uint32_t { kModifierShift = 1, kModifierControl = 2, kModifierAlt = 4 };

// The kModifier bits held now.
uint32_t GetModifierState();
bool IsCapsLockOn();
bool IsNumLockOn();
bool IsLeftButtonDown();
void SetModifierState(uint32_t modifiers);
void SetLockState(bool capsLock, bool numLock);
void SetLeftButtonDown(bool down);

// The whole state packed as messages carry it: the kModifier bits, Caps Lock 0x100, Num Lock
// 0x200, the left button 0x400. kNoInputState marks a message without one.
constexpr uint32_t kNoInputState = 0xffffffff;
uint32_t GetInputState();
void SetInputState(uint32_t packed);

// Two releases closer than this are a double click (ms).
uint32_t GetDoubleClickTime();
// Lines one notch of the wheel scrolls.
int GetSystemWheelScrollLines();

// The virtual-key code (letters and digits as their upper-case characters, F1 0x70, Print Screen
// 44, ...) of a set-1 scan code with 0x80 for extended keys; 0 for a key without one.
uint32_t VirtualKeyOfScanCode(uint8_t scanCode);

// The menus' cursors: colour cursors made from 32-bit pixels 0xAARRGGBB, row by row, with a hot
// spot. Showing an ID that was never set keeps the cursor shown now and answers false. Headless
// the table only records what is shown.
void SetMenuCursor(int32_t id, const std::vector<uint32_t>& pixels, int width, int height, int hotX, int hotY);
bool ShowMenuCursor(int32_t id);
// The ID last shown, 0 before any.
int32_t GetShownMenuCursor();
void ClearMenuCursors();

}  // namespace platform
