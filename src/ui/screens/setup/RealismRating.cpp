/*
 * Works out the realism rating from the controls of the given window and shows it. ComputeRealism
 * gathers penalties and the smallest cap in a Rating, and ShowRealism writes the result to the
 * edit box and picks a matching preset. Missing controls are passed over and cost nothing.
 */
#include "ui/screens/setup/RealismRating.h"

#include <algorithm>
#include <limits>
#include <string>

#include "ui/controls/C_EditBox.h"
#include "ui/screens/setup/SimulationOptions.h"
#include "ui/controls/C_ListBox.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kFlightModelList = 70006;
constexpr int32_t kRatedLists[] = {70006, 70009, 70017, 70013, 70130, 70126};
constexpr int32_t kRatedToggles[] = {70026, 70024, 70021, 70023, 70022, 70025, 70099, 70100};
constexpr int32_t kFallbackPreset = 40330;

struct Rating {
  int32_t penalties = 0;
  int32_t cap = std::numeric_limits<int32_t>::max();
  void Add(const C_Base& choice, bool capOnlyBelow100) {
    penalties += choice.GetUserNumber(0);
    const int32_t c = choice.GetUserNumber(1);
    // For the flight model list a cap of 100 or more is ignored; for the others any positive cap
    // counts.
    if (c > 0 && (!capOnlyBelow100 || c <= 99)) cap = std::min(cap, c);
  }
};

const C_Base* ChosenItem(C_Window& window, int32_t list) {
  const auto* box = dynamic_cast<const C_ListBox*>(window.FindControl(list));
  return box != nullptr ? box->GetItem(box->GetValue()) : nullptr;
}

}  // namespace

int32_t ComputeRealism(C_Window& window) {
  Rating rating;
  for (const int32_t list : kRatedLists) {
    if (const C_Base* item = ChosenItem(window, list)) rating.Add(*item, list == kFlightModelList);
  }
  for (const int32_t id : kRatedToggles) {
    const C_Base* toggle = window.FindControl(id);
    if (toggle != nullptr && toggle->GetState() != 0) rating.Add(*toggle, false);
  }
  // Penalties of 30 with a cap of 60 give min(70, 60) = 60; penalties of 120 give -20, which is
  // raised to 1.
  return std::max(1, std::min(100 - rating.penalties, rating.cap));
}

int32_t ShowRealism(C_Window& window) {
  const int32_t rating = ComputeRealism(window);
  if (auto* box = dynamic_cast<C_EditBox*>(window.FindControl(kRealismBox))) {
    box->SetText(std::to_string(std::clamp(rating, 0, 100)).c_str());
    box->Refresh();
  }
  if (auto* presets = dynamic_cast<C_ListBox*>(window.FindControl(kRealismPresetList))) {
    int32_t chosen = kFallbackPreset;
    for (const int32_t item : kRealismPresetItems) {
      const C_Button* preset = presets->GetItem(item);
      // The rating must exceed the threshold, not just equal it. The first match wins, so the
      // order of kRealismPresetItems matters; without a match the fallback stays.
      if (preset != nullptr && preset->GetUserNumber(0) < rating) {
        chosen = item;
        break;
      }
    }
    presets->SetValue(chosen);
    presets->Refresh();
  }
  return rating;
}
