#pragma once
// The controllers page: which device drives each analogue role (device index 2 and up a
// joystick, 1 none), reversing and centring an axis, the throttle's detent, finding an axis by
// moving it, and the live view of every axis, button and hat. Device choices act at once on
// UserInputs; the options file takes them when the set-up's options are saved.
//
// The list, toggle and button callbacks run on the main thread; the live view (and with it the
// joystick poll and the detection step) runs on the toolkit's control thread inside the menus'
// lock, which the callbacks here take too.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

class C_ListBox;
class C_Window;

inline constexpr const char* kAxisDetectText =
    "Move the axis on the controller you wish to auto-detect. When this window disappears, check if the "
    "corresponding indicator moves properly according to the controller's axis movement.";
inline constexpr int32_t kAxisDetectTitle = 661;
inline constexpr int32_t kNoControllerText = 197;

// Item 2 "no joystick" (text 197) and one item per joystick (ID device index + 1), sorted; a
// joystick named "tm" is renamed "Thrustmaster" in the device table.
void FillControllerList(C_ListBox& list);
void HookupControllerControls(C_Window& window);
// The device lists and reverse toggles from the input state.
void FillControllerControls(C_Window& window);
void DrawControllerPage(C_Window& window);
// The timer controls of the controllers and key-mapping pages, each refreshing the live view.
void MakeControllerTimer(C_Window& window);
void MakeKeyMappingTimer(C_Window& window);
// Whether the main stick is a joystick with a hat switch.
bool MainStickHasHat();

void ControllerSelectCB(int32_t id, int16_t event, C_Base* control);
void ReverseAxisCB(int32_t id, int16_t event, C_Base* control);
void CenterAxisCB(int32_t id, int16_t event, C_Base* control);
void SetThrottleDetentCB(int32_t id, int16_t event, C_Base* control);
void AxisDetectCB(int32_t id, int16_t event, C_Base* control);
void EndAxisDetectCB(int32_t id, int16_t event, C_Base* control);

// The live view, each tick of the pages' timers.
void ControllerViewUpdate(int32_t id, int16_t event, C_Base* control);
// A hat value (hundredths of a degree, -1 centred) as a direction 0-7; -1 for none.
int HatDirectionOf(int32_t value);
// The four-way mask of a direction: 1 up, 2 right, 4 down, 8 left; 0 for none.
int HatMaskOf(int direction);
