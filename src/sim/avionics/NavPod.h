#pragma once
// NavPodClass: the navigation pod's terrain-following radar as the HUD reads it: whether it is
// active, its warning state (-1 none found, 0 clear, 1 fly up, 2 obstacle, 3 too close) and its
// slow flag. The out-the-window driver makes the one pod beside the HUD (gNavPod, null without
// one); its FLIR picture, the terrain measurement and its pages are not built yet.
#include <cstdint>

class NavPodClass {
 public:
  bool tfrActive = false;
  int32_t evasion = 0;
  uint8_t slow = 0;
  // The FLIR picture on the HUD (the FLIR key toggles it).
  bool flirDisplay = false;
};

extern NavPodClass* gNavPod;
