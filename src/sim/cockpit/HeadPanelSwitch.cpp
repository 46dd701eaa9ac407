/*
 * Scores the active panel and its neighbours by the squared angle between the head and each
 * panel's pan and tilt, and names the neighbour that beats the active one. The saved state and the
 * hold flag carry over between calls: while hold stays set, a better neighbour is still looked for
 * but -1 is returned.
 */
#include "sim/cockpit/HeadPanelSwitch.h"

#include <cmath>

namespace {

constexpr float kMaxTilt = 0.785398f;  // 45 degrees down
constexpr float kLowestPitch = -1.5707961f;
constexpr float kNotFound = 10000.0f;

float SquaredMiss(float yaw, float pitch, const PanelAim& panel) {
  const float a = yaw - panel.pan, b = pitch - panel.tilt;
  return a * a + b * b;
}

}  // namespace

int HeadTrackerChoosePanel(HeadPanelTracking& state, float yaw, float pitch, bool* hold, const PanelAim* active,
                           const PanelAim* panels, int count, bool valid, float triggerRadians) {
  if (std::fabs(state.savedYaw - yaw) > triggerRadians || std::fabs(state.savedPitch - pitch) > triggerRadians) {
    *hold = false;
  }
  if (pitch < kLowestPitch) pitch = kLowestPitch;
  if (active == nullptr || !valid) return -1;
  if (!*hold) {
    state.savedYaw = yaw;
    state.savedPitch = pitch;
    state.savedPanel = active->id;
  }
  if (active->tilt > kMaxTilt) return -1;
  float best = SquaredMiss(yaw, pitch, *active);
  int chosen = -1;
  for (int j = 0; j < 8; ++j) {
    const int candidate = active->further[j] != -1 ? active->further[j] : active->adjacent[j];
    if (candidate == -1) continue;
    float miss = 2.0f * kNotFound * kNotFound;
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
      if (panels[i].id != candidate || panels[i].tilt > kMaxTilt) continue;
      miss = SquaredMiss(yaw, pitch, panels[i]);
      found = true;
    }
    // The strict comparison keeps the active panel on a tie, and between equally near neighbours
    // the lower direction index wins.
    if (found && miss < best) {
      best = miss;
      chosen = candidate;
    }
  }
  if (chosen != -1) return *hold ? -1 : chosen;
  if (state.savedPanel == active->id) *hold = false;
  return -1;
}
