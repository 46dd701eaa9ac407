// The graphics page's option table both ways: the sliders' conversions, filling the page from the
// player's and display options and reading it back, and hooking up its controls.
#include "ui/screens/setup/GraphicsSetup.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/DisplayConfig.h"
#include "app/DisplayOptions.h"
#include "app/PlayerOptions.h"
#include "graphics/device/DeviceManager.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Slider.h"
#include "ui/screens/setup/GraphicsSliders.h"
#include "ui/screens/setup/SetupLaterPages.h"
#include "ui/screens/setup/SetupPreview.h"
#include "ui/screens/setup/SetupSlider.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace graphics_setup {

int DetailMultiplier() { return std::max(1, gCommandLine.graphicsScale); }

namespace {
// A range of 0 or less gives 0 instead of a division by zero. The result isn't clamped, so a
// position beyond the travel gives more than 1.
float Fraction(int32_t pos, int32_t range) { return range > 0 ? static_cast<float>(pos) / static_cast<float>(range) : 0.0f; }
}  // namespace

float ObjectDetailOf(int32_t pos, int32_t range, int gm) {
  return Fraction(pos, range) * static_cast<float>(gm) * 1.5f + 0.5f;
}
float EffectsLevelOf(int32_t pos, int32_t range) { return Fraction(pos, range) * 4.0f + 1.0f; }
// Adding 0.5 before the truncation rounds to the nearest of the levels 0 to 5: position 30 of 120
// gives 1.25 + 0.5, so 1.
int32_t FeatureDetailOf(int32_t pos, int32_t range) { return static_cast<int32_t>(Fraction(pos, range) * 5.0f + 0.5f); }
int32_t FeaturePercentOf(int32_t pos, int32_t range) {
  return static_cast<int32_t>(Fraction(pos, range) * 100.0f + 0.5f);
}
// The 1.0 is the lowest size, not a rounding term, so the value drops to the whole number below:
// position 110 of 120 gives 4.67, so 4, and 5 needs the full travel.
int32_t ObjectSizeOf(int32_t pos, int32_t range) { return static_cast<int32_t>(Fraction(pos, range) * 4.0f + 1.0f); }
int32_t TextureLevelOf(int32_t pos, int32_t range) { return static_cast<int32_t>(Fraction(pos, range) * 4.0f + 0.5f); }

// A travel shorter than gm * 6 pixels would divide down to 0, and ViewDistanceOf divides by the
// segment. With gm 1 a travel of 120 has segments of 20.
int32_t DistanceSegment(int32_t range, int gm) { return std::max<int32_t>(1, range / (std::max(1, gm) * 6)); }

// The first two segments lower the terrain bias while the distance stays at its default 40; beyond
// them the bias stays 0 and each segment adds 10. With segments of 20, position 0 gives bias 2,
// position 20 bias 1, position 40 bias 0, and position 60 gives (3 - 2) * 10 + 40 = 50.
ViewDistance ViewDistanceOf(int32_t pos, int32_t range, int gm) {
  const int32_t seg = DistanceSegment(range, gm);
  ViewDistance distance;
  if (pos > 2 * seg) {
    distance.km = (static_cast<float>(pos) / static_cast<float>(seg) - 2.0f) * 10.0f + 40.0f;
  } else {
    distance.bias = std::max<int32_t>(0, 2 - pos / seg);
  }
  return distance;
}

// Inverse of ObjectDetailOf. The cap of 2.0 * gm is the top of the slider when gm is 1. With gm 1
// and a travel of 120, detail 1.25 gives 0.75 * 120 / 1.5 = 60.
int32_t ObjectDetailPosition(float detail, int32_t range, int gm) {
  detail = std::min(detail, 2.0f * static_cast<float>(gm));
  return static_cast<int32_t>((detail - 0.5f) * static_cast<float>(range) / (static_cast<float>(gm) * 1.5f));
}
int32_t EffectsLevelPosition(float level, int32_t range) {
  return static_cast<int32_t>((level - 1.0f) * static_cast<float>(range) / 4.0f);
}
// Multiplies before dividing, since percent / 100 in whole numbers would be 0 for anything below
// 100.
int32_t FeaturePosition(int32_t percent, int32_t range) { return range * percent / 100; }
int32_t ObjectSizePosition(float factor, int32_t range) {
  return static_cast<int32_t>((factor - 1.0f) * static_cast<float>(range) / 4.0f);
}
int32_t TextureLevelPosition(int32_t level, int32_t range) { return range * level / 4; }
// A distance above 40 decides the position alone and the bias is ignored; otherwise the bias picks
// one of the first segment borders. With segments of 20, a distance of 50 gives 60 and bias 1
// gives 20, while a bias of 2 or more gives 0.
int32_t ViewDistancePosition(float km, int32_t bias, int32_t range, int gm) {
  const int32_t seg = DistanceSegment(range, gm);
  if (km > 40.0f) return static_cast<int32_t>(((km - 40.0f) / 10.0f + 2.0f) * static_cast<float>(seg));
  return std::max<int32_t>(0, 2 - bias) * seg;
}
// The 1.5 is 1 for counting from one plus 0.5 for rounding, so the text runs from 1 to gm * 6 + 1.
// With gm 1, position 60 of 120 gives 3 + 1.5, so 4.
int32_t DetailStepText(int32_t pos, int32_t range, int gm) {
  return static_cast<int32_t>(Fraction(pos, range) * static_cast<float>(gm) * 6.0f + 1.5f);
}

}  // namespace graphics_setup

namespace {

using namespace graphics_setup;

constexpr int32_t kModeList = 70118, kDriverList = 70120, kDeviceList = 70122, kCockpitList = 70272;
constexpr int32_t kTextureList = 70157, kFirstTextureItem = 70158;
constexpr int32_t kDefaultsButton = 70123, kAdvancedButton = 300301;

// A toggle over a bit of a 32-bit option field.
struct BitToggle {
  int32_t id;
  int32_t PlayerOptionsClass::*field;
  int32_t bit;
};
// FillGraphicsToggles and SaveToggles both walk these tables, so a row added here is shown and
// saved without further code.
constexpr BitToggle kBitToggles[] = {
    {70136, &PlayerOptionsClass::GeneralFlags, 0x1},  {70080, &PlayerOptionsClass::GeneralFlags, 0x2},
    {70081, &PlayerOptionsClass::GeneralFlags, 0x8},  {70082, &PlayerOptionsClass::GeneralFlags, 0x10},
    {70095, &PlayerOptionsClass::ObjectFlags, 0x1},   {70110, &PlayerOptionsClass::ObjectFlags, 0x4},
};
// Toggles over the display switch bytes and the render-state switches.
struct ByteToggle {
  int32_t id;
  uint8_t PlayerOptionsClass::*field;
};
constexpr ByteToggle kByteToggles[] = {
    {70152, &PlayerOptionsClass::CockpitOption}, {70153, &PlayerOptionsClass::RenderOption},
    {70155, &PlayerOptionsClass::SetupOptionB},  {70163, &PlayerOptionsClass::TextureOption},
    {70165, &PlayerOptionsClass::WindowedOption},
};
struct IntToggle {
  int32_t id;
  int32_t PlayerOptionsClass::*field;
};
constexpr IntToggle kIntToggles[] = {{70269, &PlayerOptionsClass::TextureSetting},
                                     {70273, &PlayerOptionsClass::RenderSetting}};

C_ListBox* ListOf(C_Window& window, int32_t id) { return dynamic_cast<C_ListBox*>(GraphicsControl(window, id)); }

// A missing control reads as off, so SaveToggles tests for the control first; otherwise its option
// would be cleared.
bool On(C_Window& window, int32_t id) {
  const C_Base* toggle = GraphicsControl(window, id);
  return toggle != nullptr && toggle->GetState() != 0;
}

void ShowState(C_Window& window, int32_t id, bool on) {
  if (C_Base* toggle = GraphicsControl(window, id)) {
    toggle->SetState(on ? 1 : 0);
    toggle->Refresh();
  }
}

// Driver and device list values count from 1, so value 3 stores index 2, and 0 leaves the stored
// choice alone.
void SaveDisplayChoice(C_Window& window) {
  const C_ListBox* driverList = ListOf(window, kDriverList);
  const C_ListBox* deviceList = ListOf(window, kDeviceList);
  if (driverList != nullptr && driverList->GetValue() > 0) {
    gDisplayOptions.DispVideoDriver = static_cast<uint8_t>(driverList->GetValue() - 1);
  }
  if (deviceList != nullptr && deviceList->GetValue() > 0) {
    gDisplayOptions.DispVideoCard = static_cast<uint8_t>(deviceList->GetValue() - 1);
  }
  const C_ListBox* modes = ListOf(window, kModeList);
  // Looked up after the driver choice is stored, because the mode list's value is resolved against
  // that driver's modes.
  const DeviceManager::DDDriverInfo* driver = TheDeviceManager.GetDriver(gDisplayOptions.DispVideoDriver);
  const platform::video::DisplayMode* mode =
      modes != nullptr && modes->GetItemCount() > 0 && driver != nullptr ? driver->GetMode(modes->GetValue()) : nullptr;
  // Without a usable mode the old size and depth stay, though the driver and card above are
  // already stored.
  if (mode == nullptr) return;
  gDisplayOptions.DispWidth = static_cast<uint16_t>(mode->width);
  gDisplayOptions.DispHeight = static_cast<uint16_t>(mode->height);
  gDisplayOptions.DispDepth = mode->depth;
  gDisplayConfig.SetSimMode(mode->width, mode->height, mode->depth);
}

void SaveCockpitName(C_Window& window) {
  const C_ListBox* list = ListOf(window, kCockpitList);
  const C_Button* item = list != nullptr ? list->GetItem(list->GetValue()) : nullptr;
  const char* label = item != nullptr ? item->GetText(0) : nullptr;
  if (label == nullptr) return;
  std::snprintf(gPlayerOptions.CockpitName, sizeof gPlayerOptions.CockpitName, "%s", label);
}

void SaveToggles(C_Window& window) {
  PlayerOptionsClass& options = gPlayerOptions;
  for (const BitToggle& t : kBitToggles) {
    if (GraphicsControl(window, t.id) == nullptr) continue;
    // Changes the toggle's own bit and keeps the field's other bits, since several toggles share
    // one field.
    options.*t.field = On(window, t.id) ? (options.*t.field | t.bit) : (options.*t.field & ~t.bit);
  }
  for (const ByteToggle& t : kByteToggles) {
    if (GraphicsControl(window, t.id) != nullptr) options.*t.field = On(window, t.id) ? 1 : 0;
  }
  for (const IntToggle& t : kIntToggles) {
    if (GraphicsControl(window, t.id) != nullptr) options.*t.field = On(window, t.id) ? 1 : 0;
  }
  // The list's value is an item id counted from the first texture item: 70160 stores 2.
  if (const C_ListBox* textures = ListOf(window, kTextureList)) options.MapValue = textures->GetValue() - kFirstTextureItem;
}

// A slider that isn't found leaves its option as it was.
void SaveSliders(C_Window& window) {
  PlayerOptionsClass& options = gPlayerOptions;
  const int gm = DetailMultiplier();
  if (const SliderReading s = ReadSlider(window, kObjectDetailSlider)) options.ObjectDetail = ObjectDetailOf(s.pos, s.range, gm);
  if (const SliderReading s = ReadSlider(window, kEffectsSlider)) options.SfxLevel = EffectsLevelOf(s.pos, s.range);
  if (const SliderReading s = ReadSlider(window, kBubbleSlider)) {
    options.PlayerBubble = ObjectDetailOf(s.pos, s.range, gm);
    // The ratio also goes to the local session at once, if there is one.
    if (VortanSessionEntity* local = LocalSession()) local->SetBubbleRatio(options.PlayerBubble);
  }
  if (const SliderReading s = ReadSlider(window, kFeatureSlider)) {
    // One slider feeds two options: FillGraphicsSliders places the knob from the percentage and
    // takes the number from the level. Position 60 of 120 stores level 3 and 50 percent.
    options.FeatureDetail = FeatureDetailOf(s.pos, s.range);
    options.FeaturePercent = FeaturePercentOf(s.pos, s.range);
  }
  if (const SliderReading s = ReadSlider(window, kObjectSizeSlider)) {
    options.ObjectScale = static_cast<float>(ObjectSizeOf(s.pos, s.range));
  }
  if (const SliderReading s = ReadSlider(window, kTextureSlider)) options.TextureLevel = TextureLevelOf(s.pos, s.range);
  if (const SliderReading s = ReadSlider(window, kDistanceSlider)) {
    const ViewDistance distance = ViewDistanceOf(s.pos, s.range, gm);
    options.ViewDistance = distance.km;
    options.TerrainLevelBias = distance.bias;
  }
}

}  // namespace

C_Slider* SliderOf(C_Window& window, int32_t id) { return AsSlider(GraphicsControl(window, id)); }

// The third member tells a missing slider from one standing at 0, since both have position 0.
SliderReading ReadSlider(C_Window& window, int32_t id) {
  const C_Slider* slider = SliderOf(window, id);
  if (slider == nullptr) return {};
  return SliderReading{SliderPosition(*slider), SliderRange(*slider), true};
}

void ShowNumber(C_Window& window, int32_t box, int32_t number) {
  if (auto* edit = dynamic_cast<C_EditBox*>(GraphicsControl(window, box))) {
    edit->SetText(std::to_string(number).c_str());
    edit->Refresh();
  }
}

void FillGraphicsToggles(C_Window& window) {
  const PlayerOptionsClass& options = gPlayerOptions;
  for (const BitToggle& t : kBitToggles) ShowState(window, t.id, (options.*t.field & t.bit) != 0);
  for (const ByteToggle& t : kByteToggles) ShowState(window, t.id, options.*t.field != 0);
  for (const IntToggle& t : kIntToggles) ShowState(window, t.id, options.*t.field != 0);
}

void FillGraphicsSliders(C_Window& window, int gm) {
  const PlayerOptionsClass& options = gPlayerOptions;
  if (C_Slider* s = SliderOf(window, kObjectDetailSlider)) {
    // Capped here as well as in ObjectDetailPosition, so that the edit box shows the capped value
    // too.
    const float detail = std::min(options.ObjectDetail, 2.0f * static_cast<float>(gm));
    s->SetSteps(gm * 6);
    PlaceSlider(*s, ObjectDetailPosition(detail, SliderRange(*s), gm));
    // Spreading 1.5 * gm over gm * 6 steps makes 0.25 a step; detail 1.25 is 3 steps up and shows
    // 4.
    ShowNumber(window, kObjectDetailBox, static_cast<int32_t>((detail - 0.5f) / 0.25f + 1.5f));
  }
  if (C_Slider* s = SliderOf(window, kBubbleSlider)) {
    const float bubble = std::min(options.PlayerBubble, 2.0f * static_cast<float>(gm));
    s->SetSteps(gm * 6);
    PlaceSlider(*s, ObjectDetailPosition(bubble, SliderRange(*s), gm));
    ShowNumber(window, kBubbleBox, static_cast<int32_t>((bubble - 0.5f) * 4.0f + 1.5f));
  }
  if (C_Slider* s = SliderOf(window, kEffectsSlider)) {
    PlaceSlider(*s, EffectsLevelPosition(options.SfxLevel, SliderRange(*s)));
    ShowNumber(window, kEffectsBox, static_cast<int32_t>(options.SfxLevel));
  }
  if (C_Slider* s = SliderOf(window, kFeatureSlider)) {
    PlaceSlider(*s, FeaturePosition(options.FeaturePercent, SliderRange(*s)));
    // Levels count from 0 and the box from 1.
    ShowNumber(window, kFeatureBox, options.FeatureDetail + 1);
  }
  if (C_Slider* s = SliderOf(window, kObjectSizeSlider)) {
    PlaceSlider(*s, ObjectSizePosition(options.ObjectScale, SliderRange(*s)));
    ShowNumber(window, kObjectSizeBox, static_cast<int32_t>(options.ObjectScale));
  }
  if (C_Slider* s = SliderOf(window, kTextureSlider)) {
    PlaceSlider(*s, TextureLevelPosition(options.TextureLevel, SliderRange(*s)));
    ShowNumber(window, kTextureBox, options.TextureLevel + 1);
  }
  if (C_Slider* s = SliderOf(window, kDistanceSlider)) {
    s->SetSteps(gm * 6);
    const int32_t range = SliderRange(*s);
    const int32_t pos = ViewDistancePosition(options.ViewDistance, options.TerrainLevelBias, range, gm);
    PlaceSlider(*s, pos);
    // The number comes from the knob's position, so it also counts the bias segments, where the
    // distance itself stays 40.
    ShowNumber(window, kDistanceBox, DetailStepText(pos, range, gm));
  }
}

void FillGraphicsControls(C_Window& window) {
  FillDisplayDriverList(window);
  FillDisplayDeviceList(window);
  FillDisplayModeList(window);
  UpdateDisplayCapsControls(window);
  if (C_ListBox* cockpits = ListOf(window, kCockpitList)) {
    cockpits->SetValue(FillCockpitList(window));
    cockpits->Refresh();
  }
  FillGraphicsToggles(window);
  FillGraphicsSliders(window, DetailMultiplier());
}

void SaveGraphicsControls(C_Window& window) {
  SaveDisplayChoice(window);
  SaveCockpitName(window);
  SaveToggles(window);
  SaveSliders(window);
}

void HookupGraphicsControls(C_Window& window) {
  const struct {
    int32_t id;
    C_CallbackFunction callback;
  } hooks[] = {
      {kDriverList, DisplayDriverCB},
      {kDeviceList, DisplayDeviceCB},
      {kDefaultsButton, GraphicsDefaultsCB},
      {kAdvancedButton, ShowAdvancedGraphicsCB},
  };
  // The mode, cockpit and texture lists get no callback here; their values are read when the page
  // is saved.
  for (const auto& hook : hooks) {
    if (C_Base* control = window.FindControl(hook.id)) control->SetCallback(hook.callback);
  }
  HookupGraphicsSliders(window);
  HookupSetupPreview(window);
}
