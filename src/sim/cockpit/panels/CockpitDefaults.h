#pragma once
// What the pilot's cockpit settings file (CockpitDefaults.cpp) asks of the out-the-window driver
// above the cockpit: its view mode. Registered at start-up; unset, the view mode reads as -1 (not
// written) and a loaded one is dropped.
struct CockpitDefaultsHooks {
  int (*viewMode)() = nullptr;
  void (*setViewMode)(int mode) = nullptr;
};
void SetCockpitDefaultsHooks(const CockpitDefaultsHooks& hooks);

// The view modes the out-the-window driver knows (0..21).
inline constexpr int kCockpitDefaultsViewModes = 22;
