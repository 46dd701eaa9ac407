// The editor's weather window (40126): the haze's end and top set with slider and box pairs. The
// end shows inverted on its box's scale: the box's maximum is the nearest haze (8000 ft), 0 the
// farthest (223038.65625 ft).
#include <cmath>

#include "sim/core/environment/Weather.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_Slider.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/comms/DogfightScreen.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/tactical/EditorMap.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/toolkit/C_Window.h"

namespace {

using namespace tactical;

// Shows the weather's haze distances in edit boxes with matching sliders and writes them back when
// applied. Opening fills the boxes from TheWeather and sets the sliders to match; moving a slider
// afterwards changes only its box. Nothing reaches the weather until ApplyWeatherCB reads the
// boxes. HazeBoxValue and HazeFromBox are inverses apart from rounding, so a change to one needs
// the same change in the other.
constexpr int32_t kWeatherWindow = 40126;
constexpr int32_t kOpenButton = 40129, kCloseButton = 502, kApplyButton = 16027;
constexpr int32_t kTopSlider = 40120, kTopBox = 40121, kUnpairedSlider = 40122, kEndSlider = 40124, kEndBox = 40125;
constexpr int32_t kOtherSlider = 10065, kOtherBox = 10066;
// The span is the farthest haze less the nearest: 223038.65625 - 8000 = 215038.65625.
constexpr float kNearest = 8000.0f, kSpan = 215038.65625f;

struct Pair {
  int32_t slider, box;
};
// kUnpairedSlider has no entry, so BoxOf gives 0 for it and its callback changes nothing.
constexpr Pair kPairs[] = {{kOtherSlider, kOtherBox}, {kTopSlider, kTopBox}, {kEndSlider, kEndBox}};

int32_t BoxOf(int32_t slider) {
  for (const Pair& pair : kPairs) {
    if (pair.slider == slider) return pair.box;
  }
  return 0;
}

// Null for a missing window, a missing control or a control of another class, so callers need a
// single check.
C_EditBox* Box(C_Window* window, int32_t id) { return window != nullptr ? dynamic_cast<C_EditBox*>(window->FindControl(id)) : nullptr; }

void ShowValue(C_Window* window, int32_t boxId, int32_t sliderId, int32_t value) {
  C_EditBox* box = Box(window, boxId);
  if (box == nullptr) return;
  box->SetInteger(value);
  box->Refresh();
  // The window is not null here, because Box would have given no box for a null one. The slider is
  // scaled by the box's own limits.
  SetSliderFromValue(dynamic_cast<C_Slider*>(window->FindControl(sliderId)), value, box->GetMinInteger(), box->GetMaxInteger());
}

}  // namespace

// With a box maximum of 100, a haze end of 8000 gives 100, one of 223038.65625 gives 0, and the
// midpoint near 115519 gives 50.
int32_t HazeBoxValue(float hazeEnd, int32_t boxMax) {
  const auto max = static_cast<float>(boxMax);
  return static_cast<int32_t>(std::lround(max - max * (hazeEnd - kNearest) / kSpan));
}

// With a maximum of 100, a box value of 25 gives 0.75 * 215038.65625 + 8000, about 169279 ft. The
// parameter named unchanged is returned when there is no scale to divide by.
float HazeFromBox(int32_t boxValue, int32_t boxMax, float unchanged) {
  // A script that gives the box no range leaves the haze as it is.
  if (boxMax == 0) return unchanged;
  const auto max = static_cast<float>(boxMax);
  return (max - static_cast<float>(boxValue)) / max * kSpan + kNearest;
}

void HookupWeatherWindow(C_Window* window) {
  if (window == nullptr) return;
  const struct {
    int32_t id;
    C_CallbackFunction callback;
  } hooks[] = {{kOpenButton, OpenWeatherWindowCB}, {kCloseButton, CloseWindowGroupCB}, {kApplyButton, ApplyWeatherCB},
               {kTopSlider, WeatherSliderBoxCB},   {kUnpairedSlider, WeatherSliderBoxCB}, {kEndSlider, WeatherSliderBoxCB}};
  for (const auto& hook : hooks) {
    if (C_Base* control = window->FindControl(hook.id)) control->SetCallback(hook.callback);
  }
}

void WeatherSliderBoxCB(int32_t id, int16_t, C_Base* control) {
  auto* slider = dynamic_cast<C_Slider*>(control);
  const int32_t boxId = BoxOf(id);
  // The box is sought in the slider's own parent window, so the callback needs no fixed window id.
  C_EditBox* box = slider != nullptr && boxId != 0 ? Box(slider->GetParent(), boxId) : nullptr;
  if (box == nullptr) return;
  const int32_t range = slider->GetSliderMax() - slider->GetSliderMin();
  // A slider the script gave no range moves nothing.
  if (range == 0) return;
  const int32_t position = slider->GetType() == C_TYPE_VERTICAL ? slider->GetSliderY() : slider->GetSliderX();
  const int32_t low = box->GetMinInteger(), high = box->GetMaxInteger();
  const int32_t value = low + (high - low) * position / range + 1;
  // Leaves the box alone while the slider moves within one step of its value, which saves a
  // redraw.
  if (box->GetInteger() == value) return;
  box->SetInteger(value);
  box->Refresh();
}

void OpenWeatherWindowCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease || TheWeather == nullptr) return;
  C_Window* window = Window(kWeatherWindow);
  // The end's box is looked up first because its maximum is needed to invert the distance; the top
  // below is shown as it is.
  if (C_EditBox* end = Box(window, kEndBox)) {
    ShowValue(window, kEndBox, kEndSlider, HazeBoxValue(TheWeather->HazeEnd(), end->GetMaxInteger()));
  }
  ShowValue(window, kTopBox, kTopSlider, static_cast<int32_t>(std::lround(TheWeather->HazeTop())));
  if (control != nullptr) ShowGroup(control->GetGroup());
}

void ApplyWeatherCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease || TheWeather == nullptr) return;
  C_Window* window = Window(kWeatherWindow);
  const C_EditBox* top = Box(window, kTopBox);
  const C_EditBox* end = Box(window, kEndBox);
  // A value whose box is missing keeps what the weather has now, so applying changes only what the
  // window can show.
  const float v = top != nullptr ? static_cast<float>(top->GetInteger()) : TheWeather->HazeTop();
  // The box holds whole numbers, so the distance comes back in steps: with a maximum of 100, one
  // step is about 2150 ft. Applying without an edit can therefore still shift the end slightly.
  const float l = end != nullptr ? HazeFromBox(end->GetInteger(), end->GetMaxInteger(), TheWeather->HazeEnd())
                                 : TheWeather->HazeEnd();
  TheWeather->SetHaze(TheWeather->HazeStart(), l, v);
  // The next conditions: no change of the distance planned, the same top.
  TheWeather->SetMorningHaze(TheWeather->MorningHazeStart(), TheWeather->MorningHazeEnd(), v);
  if (control != nullptr) HideGroup(control->GetGroup());
}
