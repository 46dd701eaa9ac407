// The graphics page's defaults button and the refilling of the page it ends with.
#include <cstdio>

#include "app/DisplayOptions.h"
#include "app/PlayerOptions.h"
#include "ui/controls/C_ListBox.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/setup/GraphicsSetup.h"
#include "ui/screens/setup/GraphicsSliders.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kModeList = 70118, kTextureList = 70157, kFirstTextureItem = 70158;
constexpr int32_t kOnlineDisplayWindow = 40118, kOnlineDisplayList = 40119;

// Takes the display choice from the "display" options if they load, and otherwise falls back to
// 1024x768 at 32 bits on the first driver and card.
void DefaultDisplayChoice() {
  // Loading into a scratch object means that only the five fields below change and the other
  // display options stay as they are.
  DisplayOptions scratch;
  if (scratch.Load("display") == 1) {
    gDisplayOptions.DispWidth = scratch.DispWidth;
    gDisplayOptions.DispHeight = scratch.DispHeight;
    gDisplayOptions.DispDepth = scratch.DispDepth;
    gDisplayOptions.DispVideoCard = scratch.DispVideoCard;
    gDisplayOptions.DispVideoDriver = scratch.DispVideoDriver;
    return;
  }
  gDisplayOptions.DispWidth = 1024;
  gDisplayOptions.DispHeight = 768;
  gDisplayOptions.DispDepth = 32;
  gDisplayOptions.DispVideoCard = 0;
  gDisplayOptions.DispVideoDriver = 0;
}

// The graphics fields of the options take their default values, but only when the "default"
// options load (without that file the player's own options stay).
void DefaultGraphicsOptions() {
  // The scratch object only tests whether the options load. The values set below are constants,
  // and nothing is copied from it.
  PlayerOptionsClass scratch;
  if (scratch.LoadOptions("default") != 1) return;
  PlayerOptionsClass& o = gPlayerOptions;
  o.GeneralFlags = 11;
  o.TextureLevel = 4;
  o.ViewDistance = 80.0f;
  o.TerrainLevelBias = 0;
  o.ObjectFlags = 1;
  o.ObjectDetail = 2.0f;
  o.ObjectScale = 1.0f;
  o.FeaturePercent = 100;
  o.FeatureDetail = 5;
  o.SfxLevel = 5.0f;
  o.PlayerBubble = 1.0f;
  o.CockpitOption = 1;
  o.RenderOption = 1;
  o.SetupOptionA = 0;
  o.SetupOptionB = 0;
  o.TextureOption = 1;
  o.WindowedOption = 1;
  o.MapValue = 2;
  o.TextureSetting = 0;
  o.SimDisplayOptionC = 1;
  // The size limit keeps the name within its array and always ends it with a null.
  std::snprintf(o.CockpitName, sizeof o.CockpitName, "%s", "Default");
  o.RenderSetting = 0;
}

// Does nothing when neither the page nor the advanced window has the control.
void SetState(C_Window& window, int32_t id, bool on) {
  if (C_Base* toggle = GraphicsControl(window, id)) {
    toggle->SetState(on ? 1 : 0);
    toggle->Refresh();
  }
}

}  // namespace

// Shows the current options in the page's controls. The first three calls must keep their order,
// as the device list reads the chosen driver and the mode list reads both.
void SetupGraphicsControls(C_Window& window) {
  FillDisplayDriverList(window);
  FillDisplayDeviceList(window);
  FillDisplayModeList(window);
  if (auto* modes = dynamic_cast<C_ListBox*>(GraphicsControl(window, kModeList))) {
    modes->SetValueNumber(gDisplayOptions.DispWidth);
    modes->Refresh();
  }
  FillGraphicsToggles(window);
  FillGraphicsSliders(window, 1);
  // The box shows the detail in quarter steps counted from zero: the default of 2.0 gives 2 * 4 -
  // 1 = 7, and 0.25 gives 0. The cast drops any fraction.
  ShowNumber(window, kObjectDetailBox, static_cast<int32_t>(gPlayerOptions.ObjectDetail * 4.0f - 1.0f));
  SetState(window, 70152, gPlayerOptions.CockpitOption != 0);
  SetState(window, 70153, gPlayerOptions.RenderOption != 0);
  SetState(window, 70155, gPlayerOptions.SetupOptionB != 0);
  if (auto* textures = dynamic_cast<C_ListBox*>(GraphicsControl(window, kTextureList))) {
    // The texture items follow one another from 70158, so the default MapValue of 2 selects 70160.
    textures->SetValue(kFirstTextureItem + gPlayerOptions.MapValue);
    textures->Refresh();
  }
  // This list belongs to another window and is looked up by that window's ID. If it is not found,
  // the rest of the page is filled all the same.
  if (auto* online = dynamic_cast<C_ListBox*>(screens::Find(kOnlineDisplayWindow, kOnlineDisplayList))) {
    online->SetValue(gPlayerOptions.SimDisplayOptionA);
    online->Refresh();
  }
}

// The options are changed first and the controls refilled afterwards, since the refill reads the
// options. The player's graphics options may stay unchanged if their defaults do not load, but the
// page is refilled either way.
void GraphicsDefaultsCB(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event) || control == nullptr || control->GetParent() == nullptr) return;
  DefaultDisplayChoice();
  DefaultGraphicsOptions();
  SetupGraphicsControls(*control->GetParent());
}

void ShowAdvancedGraphicsCB(int32_t, int16_t event, C_Base*) {
  if (!screens::Released(event) || gMainHandler == nullptr) return;
  C_Window* advanced = screens::Find(kAdvancedGraphicsWindow);
  if (advanced == nullptr) return;
  gMainHandler->ShowWindow(advanced);
  // Showing the window is followed by raising it, so that it is not left behind the page that
  // opened it.
  gMainHandler->WindowToFront(advanced);
}

void CloseAdvancedGraphicsCB(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event) || gMainHandler == nullptr || control == nullptr) return;
  // Hides whichever window holds the button. The window is not destroyed, so GraphicsControl can
  // still find its controls for later refills.
  if (control->GetParent() != nullptr) gMainHandler->HideWindow(control->GetParent());
}
