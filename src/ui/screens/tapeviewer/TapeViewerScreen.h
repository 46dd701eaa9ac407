#pragma once
// The tape viewer screen: a tape chosen from the recording folder, played in the 3D view of
// window 200137 (ACMIView) with play controls, a time slider and time text; camera mode, camera
// object and target lists and the mission's event list in window 200000; the title bar, load,
// save, options and close buttons in window 200100. Its windows come from "ac_scf.lst".
//
// Callbacks run on the toolkit's threads; those that rebuild the view or change the tape take the
// lock of window 200137 and clear the viewer-running flag while they work.
#include <atomic>
#include <cstdint>
#include <string>

#include "ui/toolkit/C_Base.h"

class C_PopupMenu;

struct TapeViewerOptions {
  bool wingTrails = false;
  int wingTrailLength = 100;
  bool wireFrame = false, targetLines = false, dropLines = true;
  float objectScale = 1.0f;
  int32_t cameraMode = 200123;
  bool labels = true;
  // The data lines under labelled aircraft: heading, altitude, speed, turn rate, turn radius, range.
  bool dataLines[6] = {false, false, false, false, false, true};
};

struct TapeViewerState {
  std::atomic<int> running{1};
  std::string currentTape;
  std::atomic<bool> dragging{false};
  TapeViewerOptions options;
};
TapeViewerState& TheTapeViewer();

inline constexpr int32_t kTapeControlWindow = 200000, kTapeTitleWindow = 200100, kTapeViewWindow = 200137;
inline constexpr int32_t kTapeOptionsMenu = 200151;

// The tape viewer's routines given to the menu screens' buttons (at the menus' start).
void RegisterTapeViewer();
void ACMIViewerButtonCB(int32_t id, int16_t event, C_Base* control);
void OpenTapeViewerScreen();
void CloseTapeViewer(int32_t id, int16_t event, C_Base* control);
void CloseOpenTapeViewer();
void LoadTapeViewerLists();
void HookupTapeViewerWindow(int32_t id);

// The file windows' OK actions.
void LoadTape(int32_t id, int16_t event, C_Base* control);
void TapeSaveCheckCB(int32_t id, int16_t event, C_Base* control);
void SaveTapeAs(int32_t id, int16_t event, C_Base* control);
// A typed tape name cut at its first "."; empty when it names a folder or a parent (refused).
std::string TypedTapeName(const std::string& typed);
bool PlainTapeName(const std::string& name);

// The per-frame update (the second custom control's timer) and the time text of t seconds.
void TapeViewerFrameCB(int32_t id, int16_t event, C_Base* control);
std::string TapeTimeText(float seconds);
// The slider position for now on a tape (its minimum for a tape of no length).
int32_t TapeSliderPosition(float now, float start, float total, int32_t minimum, int32_t maximum);

// The options menu.
void OpenTapeOptionsCB(int32_t id, int16_t event, C_Base* control);
void MarkTapeOptions(C_PopupMenu* menu);
void TapeOptionItemCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
// The options given to a loaded tape (trails, their length, the object scale).
void ApplyTapeOptions();
