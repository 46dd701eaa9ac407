// The graphics page's display driver, device and mode lists, the device's capability toggles and
// the cockpit list.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/DisplayOptions.h"
#include "app/PlayerOptions.h"
#include "graphics/device/DeviceManager.h"
#include "sim/cockpit/panels/CockpitTypes.h"
#include "ui/controls/C_ListBox.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/setup/GraphicsSetup.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kModeList = 70118, kDriverList = 70120, kDeviceList = 70122, kCockpitList = 70272;
constexpr int32_t kHardwareToggle = 70152, kAnisotropicToggle = 70153, kSwitch215 = 70155, kSwitch216 = 70163,
                  kWindowedToggle = 70165, kTextureList = 70157, kFirstTextureItem = 70158;
constexpr int32_t kTextureSettingToggle = 70269, kHeadTrackerToggle = 70268, kRenderSettingToggle = 70273;
constexpr int kMinWidth = 800, kMinHeight = 600, kMaxSide = 2048;
constexpr uint32_t kRenders16 = 0x400, kRenders32 = 0x100;

// Gives null both when the control is missing and when it is not a list box, so callers need a
// single test.
C_ListBox* ListOf(C_Window& window, int32_t id) { return dynamic_cast<C_ListBox*>(GraphicsControl(window, id)); }

// The list's value as a number of the device manager (item ID - 1), -1 when nothing is chosen.
int ChosenIndex(C_Window& window, int32_t id) {
  const C_ListBox* list = ListOf(window, id);
  return list != nullptr ? list->GetValue() - 1 : -1;
}

const DeviceManager::DDDriverInfo* ChosenDriver(C_Window& window) {
  return TheDeviceManager.GetDriver(ChosenIndex(window, kDriverList));
}

// The device's number has meaning only within the chosen driver, so the driver list is read first
// and both lists must be filled before this gives a useful answer.
const DeviceManager::D3DDeviceInfo* ChosenDevice(C_Window& window) {
  const DeviceManager::DDDriverInfo* driver = ChosenDriver(window);
  return driver != nullptr ? driver->GetDevice(ChosenIndex(window, kDeviceList)) : nullptr;
}

// A device is listed when it is hardware, when software devices are asked for, or when nothing is
// known of it.
bool ListsDevice(const DeviceManager::D3DDeviceInfo* device) {
  if (device == nullptr) return true;
  return device->IsHardware() || gCommandLine.enumerateSoftwareDevices || g_bActivateDebugStuff;
}

// The size limits are inclusive, so 800x600 and 2048x2048 both pass. The depth must also be one
// the device can render; with no device the mask is 0 and no mode is listed.
bool ModeListed(const platform::video::DisplayMode& mode, const DeviceManager::D3DDeviceInfo* device) {
  if (mode.width < kMinWidth || mode.width > kMaxSide || mode.height < kMinHeight || mode.height > kMaxSide) return false;
  const uint32_t depths = device != nullptr ? device->description.renderBitDepths : 0;
  if (mode.depth == 16) return (depths & kRenders16) != 0;
  if (mode.depth == 32) return (depths & kRenders32) != 0;
  return false;
}

std::string ModeLabel(const platform::video::DisplayMode& mode) {
  int w = mode.width, h = mode.height;
  // Works on copies, so the label shows the real size beside the reduced ratio: a 1920x1200 mode
  // at 32 bits reads "1920x1200 - 32 Bit, 16:10".
  ReduceAspectRatio(&w, &h);
  char label[64];
  std::snprintf(label, sizeof label, "%0dx%0d - %d Bit, %d:%d", mode.width, mode.height, mode.depth, w, h);
  return label;
}

void SetToggle(C_Window& window, int32_t id, int32_t state) {
  if (C_Base* toggle = GraphicsControl(window, id)) {
    // Any non-zero option counts as on. The test comes before the narrowing, which could otherwise
    // turn a large value such as 65536 into 0.
    toggle->SetState(static_cast<int16_t>(state != 0 ? 1 : 0));
    toggle->Refresh();
  }
}

// Compares without regard to case. The lengths are checked first, so the loop can index both
// strings by the same count.
bool SameName(const std::string& a, const char* b) {
  if (a.size() != std::char_traits<char>::length(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts are needed because tolower is undefined for negative values, which a plain char
    // above 127 may have.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

// Reduces a size to its ratio in place by dividing out common factors, and leaves it untouched if
// a pointer is null or a side is not positive.
void ReduceAspectRatio(int* width, int* height) {
  if (width == nullptr || height == nullptr || *width <= 0 || *height <= 0) return;
  int n = 1;
  while ((n + 1) * (n + 1) <= std::min(*width, *height)) ++n;
  // Trying the larger factors first, 1920x1080 is divided by 30 to 64x36 and then by 4 to 16x9.
  // The inner loop repeats a factor that divides more than once, as 16 does for 1024x768.
  for (; n >= 2; --n) {
    while (*width % n == 0 && *height % n == 0) {
      *width /= n;
      *height /= n;
    }
  }
  // Wide ratios ending in 5 are doubled to the familiar form, so 8:5 is shown as 16:10. A ratio of
  // 5:4 has height 4 and is not affected.
  if (*height == 5 && *width > 5) {
    *width *= 2;
    *height *= 2;
  }
}

// Looks in the given window first and then in the advanced graphics window, so callers need not
// know which of the two holds a control.
C_Base* GraphicsControl(C_Window& window, int32_t id) {
  if (C_Base* control = window.FindControl(id)) return control;
  C_Window* advanced = screens::Find(kAdvancedGraphicsWindow);
  return advanced != nullptr ? advanced->FindControl(id) : nullptr;
}

void FillDisplayDriverList(C_Window& window) {
  C_ListBox* list = ListOf(window, kDriverList);
  if (list == nullptr) return;
  list->RemoveAllItems();
  for (int i = 0; i < TheDeviceManager.DriverCount(); ++i) {
    const DeviceManager::DDDriverInfo* driver = TheDeviceManager.GetDriver(i);
    // Drivers without a name or a device are left out, but the others keep the manager's numbers:
    // if driver 1 is skipped, drivers 0 and 2 become items 1 and 3.
    if (driver == nullptr || driver->name.empty() || driver->DeviceCount() == 0) continue;
    list->AddItem(i + 1, 0, driver->name.c_str());
  }
  // The order on screen is free to change, since the item ID and not the position identifies the
  // driver.
  list->SortItems();
  list->SetValue(gDisplayOptions.DispVideoDriver + 1);
  list->Refresh();
}

void FillDisplayDeviceList(C_Window& window) {
  C_ListBox* list = ListOf(window, kDeviceList);
  if (list == nullptr) return;
  // Read before the items are removed, so that the user's choice can be put back after the list is
  // rebuilt.
  const int32_t previous = list->GetValue();
  list->RemoveAllItems();
  if (const DeviceManager::DDDriverInfo* driver = ChosenDriver(window)) {
    for (int c = 0; c < driver->DeviceCount(); ++c) {
      if (!ListsDevice(driver->GetDevice(c))) continue;
      list->AddItem(c + 1, 0, driver->GetDeviceName(c));
    }
  }
  list->SortItems();
  // A value of 0 means that nothing was chosen yet, and the saved card is selected instead: card 0
  // is item 1.
  list->SetValue(previous != 0 ? previous : gDisplayOptions.DispVideoCard + 1);
  list->Refresh();
}

// Depends on the driver and device lists, which supply the modes and the depths to filter them by,
// so those lists have to be filled first.
void FillDisplayModeList(C_Window& window) {
  C_ListBox* list = ListOf(window, kModeList);
  if (list == nullptr) return;
  const int32_t previous = list->GetValue();
  list->RemoveAllItems();
  const DeviceManager::DDDriverInfo* driver = ChosenDriver(window);
  const DeviceManager::D3DDeviceInfo* device = ChosenDevice(window);
  // Mode items use the mode number itself, without the added one of the other lists. Number 0 is
  // therefore a real mode, and -1 marks that none was found.
  int32_t chosen = -1;
  for (int n = 0; driver != nullptr && n < driver->ModeCount(); ++n) {
    const platform::video::DisplayMode* mode = driver->GetMode(n);
    if (mode == nullptr || !ModeListed(*mode, device)) continue;
    list->AddItem(n, 0, ModeLabel(*mode).c_str());
    if (mode->width == gDisplayOptions.DispWidth && mode->height == gDisplayOptions.DispHeight &&
        mode->depth == gDisplayOptions.DispDepth) {
      chosen = n;
    }
  }
  list->SortItems();
  // The mode that matches the saved width, height and depth wins; without a match the earlier
  // value is kept.
  list->SetValue(chosen >= 0 ? chosen : previous);
  list->Refresh();
}

// Enables the toggles that the chosen driver and device support, then shows the stored options in
// all of them. A disabled toggle still shows its option's value.
void UpdateDisplayCapsControls(C_Window& window) {
  const DeviceManager::DDDriverInfo* driver = ChosenDriver(window);
  const DeviceManager::D3DDeviceInfo* device = ChosenDevice(window);
  PlayerOptionsClass& options = gPlayerOptions;
  screens::Enable(GraphicsControl(window, kHardwareToggle), device != nullptr && device->IsHardware());
  screens::Enable(GraphicsControl(window, kAnisotropicToggle),
                  (device != nullptr && device->CanDoAnisotropic()) || g_bAlwaysAnisotropic);
  const bool windowed = driver != nullptr && driver->SupportsWindowedMode();
  screens::Enable(GraphicsControl(window, kWindowedToggle), windowed);
  // The option itself is cleared, not just the toggle, when the driver has no windowed mode. This
  // must come before the toggle is set below, or it would show the old value.
  if (!windowed) options.WindowedOption = 0;
  SetToggle(window, kHardwareToggle, options.CockpitOption);
  SetToggle(window, kAnisotropicToggle, options.RenderOption);
  SetToggle(window, kSwitch215, options.SetupOptionB);
  SetToggle(window, kSwitch216, options.TextureOption);
  SetToggle(window, kWindowedToggle, options.WindowedOption);
  if (C_ListBox* textures = ListOf(window, kTextureList)) {
    // The items have consecutive IDs, so a MapValue of 2 selects item 70160.
    textures->SetValue(kFirstTextureItem + options.MapValue);
    textures->Refresh();
  }
  SetToggle(window, kTextureSettingToggle, options.TextureSetting);
  SetToggle(window, kHeadTrackerToggle, options.SimDisplayOptionC);
  SetToggle(window, kRenderSettingToggle, options.RenderSetting);
}

// Fills the list but does not select anything: the caller gets the ID to choose. That ID is 1 when
// the list is missing or no variant matches the player's cockpit name.
int32_t FillCockpitList(C_Window& window) {
  C_ListBox* list = ListOf(window, kCockpitList);
  if (list == nullptr) return 1;
  list->RemoveAllItems();
  std::vector<std::string> names;
  int32_t chosen = 1;
  for (const CockpitTypeEntry& entry : gCockpitTypes) {
    bool seen = false;
    // Several entries may share a variant, and only the first is listed. Variants "A", "a" and "B"
    // give two items, IDs 1 and 2.
    for (const std::string& name : names) seen = seen || SameName(name, entry.variant.c_str());
    if (seen) continue;
    names.push_back(entry.variant);
    const auto id = static_cast<int32_t>(names.size());
    list->AddItem(id, 0, entry.variant.c_str());
    if (SameName(entry.variant, gPlayerOptions.CockpitName)) chosen = id;
  }
  list->SortItems();
  return chosen;
}

void DisplayDriverCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_SELECT || control == nullptr || control->GetParent() == nullptr) return;
  C_Window& window = *control->GetParent();
  // The devices come before the modes, because the mode list is filtered by the device chosen in
  // the device list.
  FillDisplayDeviceList(window);
  FillDisplayModeList(window);
}

void DisplayDeviceCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_SELECT || control == nullptr || control->GetParent() == nullptr) return;
  C_Window& window = *control->GetParent();
  FillDisplayModeList(window);
  // The capability toggles depend on the device, so a new choice brings them up to date as well.
  UpdateDisplayCapsControls(window);
}
