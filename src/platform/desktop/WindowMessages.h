#pragma once
// Window message numbers. The game's own messages (1024 and up) are user messages and keep their
// numbers; these are the system messages it handles.
#include <cstdint>

namespace platform {

enum WindowMessageNumber : uint32_t {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,
  WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ACTIVATEAPP = 0x001C,
  WM_NCHITTEST = 0x0084,
  WM_NCACTIVATE = 0x0086,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_COMMAND = 0x0111,
  WM_TIMER = 0x0113,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_MBUTTONDOWN = 0x0207,
  WM_MOUSEWHEEL = 0x020A,
  WM_USER = 0x0400,
};

// WM_SIZE's wParam when the window was maximised.
constexpr uintptr_t SIZE_MAXIMIZED = 2;
// WM_NCHITTEST's answer for the client area.
constexpr intptr_t HTCLIENT = 1;

// Key messages' lParam: the repeat count in bits 0 to 15, the set-1 scan code in bits 16 to 23,
// the extended-key bit 24, the previous key state bit 30 and the transition bit 31 (key up).
// The wheel's wParam carries the turn in its high 16 bits, signed, 120 per notch.
constexpr int32_t WHEEL_DELTA = 120;
constexpr intptr_t KeyLParam(uint8_t scanCode, uint16_t repeat, bool wasDown, bool up) {
  return static_cast<intptr_t>(static_cast<uint32_t>(repeat) | (static_cast<uint32_t>(scanCode & 0x7f) << 16) |
                               ((scanCode & 0x80) != 0 ? 1u << 24 : 0u) | (wasDown ? 1u << 30 : 0u) |
                               (up ? 1u << 31 : 0u));
}
constexpr intptr_t PointLParam(int x, int y) {
  return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xffff) << 16) | static_cast<uint32_t>(x & 0xffff));
}

}  // namespace platform
