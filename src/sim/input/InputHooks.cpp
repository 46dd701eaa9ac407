/*
 * Lets the input code call the subsystems above it through a table of function pointers, without
 * depending on them directly. SetInputHooks stores one file-wide copy, and each wrapper tests its
 * own pointer before calling, so the wrappers also work before anything is registered. The table
 * has no lock, so setting it must not overlap with calls from another thread.
 */
#include "sim/input/InputHooks.h"

namespace {
InputHooks gHooks;
}  // namespace

// Replaces the whole table, so a hook left null in the argument becomes unregistered. To change
// one hook, take the copy from CurrentInputHooks, alter it and set it again.
void SetInputHooks(const InputHooks& hooks) { gHooks = hooks; }
InputHooks CurrentInputHooks() { return gHooks; }

namespace inputhooks {

bool ExitMenuShowing() { return gHooks.exitMenuShowing != nullptr && gHooks.exitMenuShowing(); }

void ExitMenu(int key) {
  if (gHooks.exitMenu != nullptr) gHooks.exitMenu(key);
}

void ClearChatEntryFlag() {
  if (gHooks.clearChatEntryFlag != nullptr) gHooks.clearChatEntryFlag();
}

bool RadioMenuOpen() { return gHooks.radioMenuOpen != nullptr && gHooks.radioMenuOpen(); }

// Without a hook this is key 0 with modifiers 0; whether a menu is open is for RadioMenuOpen to
// tell.
KeyCombo RadioMenuKey() { return gHooks.radioMenuKey != nullptr ? gHooks.radioMenuKey() : KeyCombo{}; }

void CloseRadioMenu() {
  if (gHooks.closeRadioMenu != nullptr) gHooks.closeRadioMenu();
}

CPButtonObject* CockpitButton(int id) { return gHooks.cockpitButton != nullptr ? gHooks.cockpitButton(id) : nullptr; }

void ShowButtonPress(int id, int value) {
  if (gHooks.showButtonPress != nullptr) gHooks.showButtonPress(id, value);
}

bool PlayerHasControl() { return gHooks.playerHasControl != nullptr && gHooks.playerHasControl(); }

bool PlayerEjecting() { return gHooks.playerEjecting != nullptr && gHooks.playerEjecting(); }

void HandlePOV(int hat) {
  if (gHooks.handlePOV != nullptr) gHooks.handlePOV(hat);
}

// The fallback is above zero, so a caller that scales a movement by the frame time still moves.
float FrameTime() { return gHooks.frameTime != nullptr ? gHooks.frameTime() : 0.06f; }

int AvionicsSetting() { return gHooks.avionicsSetting != nullptr ? gHooks.avionicsSetting() : 3; }

ControllerSetup SavedControllerSetup() {
  ControllerSetup setup;
  // A hook that answers false may already have written part of the set-up, so it is put back to
  // the defaults. Without a hook it still has them.
  if (gHooks.savedControllerSetup != nullptr && !gHooks.savedControllerSetup(setup)) setup = ControllerSetup{};
  return setup;
}

void OpenChatBox(int key, int state) {
  if (gHooks.openChatBox != nullptr) gHooks.openChatBox(key, state);
}

void AxisDetected(int role, int axis) {
  if (gHooks.axisDetected != nullptr) gHooks.axisDetected(role, axis);
}

bool PlayerUnderAutopilot() { return gHooks.playerUnderAutopilot != nullptr && gHooks.playerUnderAutopilot(); }

void SetRadioVolumeOffset(int channel, int32_t offset) {
  if (gHooks.setRadioVolumeOffset != nullptr) gHooks.setRadioVolumeOffset(channel, offset);
}

int ViewMode() { return gHooks.viewMode != nullptr ? gHooks.viewMode() : 0; }

float ViewRate() { return gHooks.viewRate != nullptr ? gHooks.viewRate() : 0.0f; }

void ViewPanRight(float rate) {
  if (gHooks.viewPanRight != nullptr) gHooks.viewPanRight(rate);
}

void ViewPanLeft(float rate) {
  if (gHooks.viewPanLeft != nullptr) gHooks.viewPanLeft(rate);
}

void ViewTiltUp(float rate) {
  if (gHooks.viewTiltUp != nullptr) gHooks.viewTiltUp(rate);
}

void ViewTiltDown(float rate) {
  if (gHooks.viewTiltDown != nullptr) gHooks.viewTiltDown(rate);
}

void StopViewPan() {
  if (gHooks.stopViewPan != nullptr) gHooks.stopViewPan();
}

void StopViewTilt() {
  if (gHooks.stopViewTilt != nullptr) gHooks.stopViewTilt();
}

// The fallback 1 means the click was not used, so it stays free for others when no menu is
// registered.
int ExitMenuClick(int x, int y) { return gHooks.exitMenuClick != nullptr ? gHooks.exitMenuClick(x, y) : 1; }

int CockpitMouseEvent(int event, int x, int y) {
  return gHooks.cockpitMouseEvent != nullptr ? gHooks.cockpitMouseEvent(event, x, y) : 0;
}

int StepPanel(int direction, int x, int y) {
  // The answer is a cursor number and 0 is a valid cursor, so "no change" has to be -1.
  return gHooks.stepPanel != nullptr ? gHooks.stepPanel(direction, x, y) : -1;
}

}  // namespace inputhooks
