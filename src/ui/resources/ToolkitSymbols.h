#pragma once
// The menus' flag bits, states, types and event codes: the numbers the menu scripts name and the
// code tests. Flags are unsigned 32-bit words; states, types and events are small integers.
#include <cstdint>

enum : uint32_t {
  C_BIT_NOTHING = 0,
  C_BIT_FIXEDSIZE = 0x1,
  C_BIT_LEADINGZEROS = 0x2,
  C_BIT_VERTICAL = 0x4,
  C_BIT_HORIZONTAL = 0x8,
  C_BIT_USEOUTLINE = 0x10,
  C_BIT_LEFT = 0x20,
  C_BIT_RIGHT = 0x40,
  C_BIT_TOP = 0x80,
  C_BIT_BOTTOM = 0x100,
  C_BIT_HCENTER = 0x200,
  C_BIT_VCENTER = 0x400,
  C_BIT_ENABLED = 0x800,
  C_BIT_DRAGABLE = 0x1000,
  C_BIT_INVISIBLE = 0x2000,
  C_BIT_FORCEMOUSEOVER = 0x4000,
  C_BIT_USEBGIMAGE = 0x8000,
  C_BIT_TIMER = 0x10000,
  C_BIT_ABSOLUTE = 0x40000,
  C_BIT_SELECTABLE = 0x80000,
  C_BIT_OPAQUE = 0x100000,
  C_BIT_CANTMOVE = 0x200000,
  C_BIT_USELINE = 0x400000,
  C_BIT_NOLABEL = 0x1000000,
  C_BIT_WORDWRAP = 0x2000000,
  C_BIT_REMOVE = 0x4000000,
  C_BIT_NOCLEANUP = 0x8000000,
  C_BIT_MOUSEOVER = 0x10000000,
  C_BIT_TRANSLUCENT = 0x20000000,
  C_BIT_USEBGFILL = 0x40000000,
};

// No ID, and "any ID".
constexpr int32_t NID = -2;
constexpr int32_t C_DONT_CARE = -2;

enum : int32_t {
  C_STATE_0 = 0,
  C_STATE_1 = 1,
  C_STATE_UP = 0,
  C_STATE_DOWN = 1,
  C_STATE_DISABLED = 51,
  C_STATE_SELECTED = 52,
  C_STATE_MOUSE = 53,
};

enum : int32_t {
  C_TYPE_NOTHING = 54,
  C_TYPE_NORMAL = 55,
  C_TYPE_TOGGLE = 56,
  C_TYPE_RADIO = 57,
  C_TYPE_SELECT = 58,
  C_TYPE_CUSTOM = 59,
  C_TYPE_SIZEX = 60,
  C_TYPE_SIZEY = 61,
  C_TYPE_SIZEXY = 62,
  C_TYPE_SIZEW = 63,
  C_TYPE_SIZEH = 64,
  C_TYPE_SIZEWH = 65,
  C_TYPE_DRAGX = 66,
  C_TYPE_DRAGY = 67,
  C_TYPE_DRAGXY = 68,
  C_TYPE_TEXT = 69,
  C_TYPE_PASSWORD = 70,
  C_TYPE_INTEGER = 71,
  C_TYPE_FLOAT = 72,
  C_TYPE_FILENAME = 73,
  C_TYPE_LEFT = 74,
  C_TYPE_CENTER = 75,
  C_TYPE_RIGHT = 76,
  C_TYPE_ROOT = 77,
  C_TYPE_INFO = 78,
  C_TYPE_MENU = 79,
  C_TYPE_ITEM = 80,
  C_TYPE_LMOUSEDOWN = 81,
  C_TYPE_LMOUSEUP = 82,
  C_TYPE_LMOUSEDBLCLK = 83,
  C_TYPE_RMOUSEDOWN = 84,
  C_TYPE_RMOUSEUP = 85,
  C_TYPE_RMOUSEDBLCLK = 86,
  C_TYPE_MOUSEOVER = 87,
  C_TYPE_MOUSEREPEAT = 88,
  C_TYPE_EXCLUSIVE = 89,
  C_TYPE_MOUSEMOVE = 90,
  C_TYPE_VERTICAL = 91,
  C_TYPE_HORIZONTAL = 92,
  C_TYPE_LOOP = 93,
  C_TYPE_STOPATEND = 94,
  C_TYPE_PINGPONG = 95,
  C_TYPE_TIMER = 96,
  C_TYPE_TRANSLUCENT = 97,
  // The handler's own events, without script names.
  C_TYPE_LMOUSEHELD = 99,
  C_TYPE_DROP = 102,
  C_TYPE_IPADDRESS = 103,
  C_TYPE_WEBADDRESS = 104,
  C_TYPE_WHEELUP = 106,
  C_TYPE_WHEELDOWN = 107,
  C_TYPE_MMOUSEDOWN = 108,
};

// Class codes of the control classes (a bare C_Base has 0).
enum : uint16_t {
  C_CLASS_ANIM = 0x4001,
  C_CLASS_BITMAP = 0x4002,
  C_CLASS_BUTTON = 0x4003,
  C_CLASS_EDITBOX = 0x4004,
  C_CLASS_MAPICON = 0x4005,
  C_CLASS_LISTBOX = 0x4006,
  C_CLASS_POPUPMENU = 0x4008,
  C_CLASS_SCROLLBAR = 0x4009,
  C_CLASS_SLIDER = 0x400a,
  C_CLASS_PANNER = 0x400b,
  C_CLASS_TEXT = 0x400c,
  C_CLASS_TREELIST = 0x400d,
  C_CLASS_MARQUE = 0x400e,
  C_CLASS_LINE = 0x400f,
  C_CLASS_BOX = 0x4010,
  C_CLASS_LOCATOR = 0x4011,
  C_CLASS_CUSTOM = 0x4013,
  C_CLASS_STRETCHIMAGE = 0x4017,
  C_CLASS_FILL = 0x4018,
  C_CLASS_ICONLIST = 0x401b,
  C_CLASS_CLOCK = 0x401e,
  C_CLASS_MULTIOUTPUT = 0x4022,
  // The composite rows; three share one code, so rows are told apart by their class, never by it.
  C_CLASS_LISTBOXROW = 0x4014,
  C_CLASS_STATUSROW = 0x401a,
  C_CLASS_BOXEDROW5 = 0x401c,
  C_CLASS_ROW = 0x401d,
  C_CLASS_TOGGLEROW = 0x4021,
  C_CLASS_CONTROLROW = 0x4026,
  C_CLASS_SERVERITEM = 0x4027,
  C_CLASS_TILE = 0x401f,
  C_CLASS_TREEITEM = 0x4023,
  C_CLASS_PILOTITEM = 0x4019,
  C_CLASS_ROSTERFLIGHTITEM = 0x4024,
};

// The window messages the toolkit's threads post to the game window.
namespace ToolkitMessage {
enum : uint32_t {
  kTimerTick = 1054,    // the timer thread's tick: the screens' periodic work
  kControlTick = 6027,  // the control thread's tick: button repeat, screen shots
};
}
