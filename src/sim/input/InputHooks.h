#pragma once
// What the input side asks of the subsystems above it: the out-the-window driver and its radio
// menu, the cockpit, the sim driver, the player options and the menus. Each registers its answer
// here at start-up (the shell does it); an answer not registered gives the neutral value shown
// (no exit menu, no radio menu, no cockpit, no player vehicle, no autopilot, a 0.06 s frame,
// avionics setting 3, the default controller set-up, view mode 0 with view rate 0, an exit menu
// that does not take clicks, a cockpit mouse answer of cursor 0 and no panel step) and a call not
// registered does nothing.
#include "sim/input/ControllerSetup.h"

class CPButtonObject;

struct KeyCombo {
  int32_t key = 0;
  int32_t modifiers = 0;
  bool operator==(const KeyCombo&) const = default;
};

struct InputHooks {
  bool (*exitMenuShowing)() = nullptr;       // the out-the-window driver's exit menu is up
  void (*exitMenu)(int key) = nullptr;       // a key for the exit menu
  void (*clearChatEntryFlag)() = nullptr;    // the driver's chat entry box flag, cleared
  bool (*radioMenuOpen)() = nullptr;         // a radio menu is open
  KeyCombo (*radioMenuKey)() = nullptr;      // the key code and modifiers that opened it
  void (*closeRadioMenu)() = nullptr;
  CPButtonObject* (*cockpitButton)(int id) = nullptr;   // the cockpit's button object of an id
  void (*showButtonPress)(int id, int value) = nullptr;  // shows a cockpit button pressed
  bool (*playerHasControl)() = nullptr;      // a player vehicle with its player-control bit
  bool (*playerEjecting)() = nullptr;        // the player vehicle has begun ejecting
  void (*handlePOV)(int hat) = nullptr;      // an unbound hat: hundredths of a degree, -1 centred
  float (*frameTime)() = nullptr;            // the sim frame time in seconds
  int (*avionicsSetting)() = nullptr;        // the player options' avionics setting, 0-3
  bool (*savedControllerSetup)(ControllerSetup& setup) = nullptr;  // false: keep the defaults
  void (*openChatBox)(int key, int state) = nullptr;  // the chat entry of the radio comms
  void (*axisDetected)(int role, int axis) = nullptr;  // tells the controller set-up screen
  bool (*playerUnderAutopilot)() = nullptr;  // the player's vehicle flies on an autopilot
  void (*setRadioVolumeOffset)(int channel, int32_t offset) = nullptr;  // channel 0 or 1, hundredths of a dB
  // The mouse in flight: the driver's view mode and view rate, its view pan and tilt keys' calls
  // (rates as the keys give them), the exit menu's click (1: the menu did not use it), and the
  // cockpit's mouse events and panel steps (their answer the cursor number; a step answers -1
  // when the panel did not change).
  int (*viewMode)() = nullptr;
  float (*viewRate)() = nullptr;
  void (*viewPanRight)(float rate) = nullptr;
  void (*viewPanLeft)(float rate) = nullptr;
  void (*viewTiltUp)(float rate) = nullptr;
  void (*viewTiltDown)(float rate) = nullptr;
  void (*stopViewPan)() = nullptr;
  void (*stopViewTilt)() = nullptr;
  int (*exitMenuClick)(int x, int y) = nullptr;
  int (*cockpitMouseEvent)(int event, int x, int y) = nullptr;
  int (*stepPanel)(int direction, int x, int y) = nullptr;
};

void SetInputHooks(const InputHooks& hooks);
InputHooks CurrentInputHooks();

// The hooks with their neutral answers.
namespace inputhooks {
bool ExitMenuShowing();
void ExitMenu(int key);
void ClearChatEntryFlag();
bool RadioMenuOpen();
KeyCombo RadioMenuKey();
void CloseRadioMenu();
CPButtonObject* CockpitButton(int id);
void ShowButtonPress(int id, int value);
bool PlayerHasControl();
bool PlayerEjecting();
void HandlePOV(int hat);
float FrameTime();
int AvionicsSetting();
ControllerSetup SavedControllerSetup();
void OpenChatBox(int key, int state);
void AxisDetected(int role, int axis);
bool PlayerUnderAutopilot();
void SetRadioVolumeOffset(int channel, int32_t offset);
int ViewMode();
float ViewRate();
void ViewPanRight(float rate);
void ViewPanLeft(float rate);
void ViewTiltUp(float rate);
void ViewTiltDown(float rate);
void StopViewPan();
void StopViewTilt();
int ExitMenuClick(int x, int y);
int CockpitMouseEvent(int event, int x, int y);
int StepPanel(int direction, int x, int y);
}  // namespace inputhooks
