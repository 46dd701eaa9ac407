#pragma once
// The mission offer (window 18600): when a new flight of the player's squadron appears (message
// 1045), the clock drops to 1 (a running take-off countdown is stopped and kept) and the window
// offers the flight for 60 seconds; accepting asks for its first open seat, and closing (or the
// time running out, or the flight vanishing) brings back the rate or the countdown. Menu thread;
// the countdown is stopped and restarted under "campCritical".
#include <cstdint>

#include "vu/base/VU_ID.h"

class C_Base;

inline constexpr int32_t kOfferWindow = 18600, kAcceptOfferButton = 18601, kCloseOfferButton = 18602;
inline constexpr int32_t kOfferCountdown = 60000;

struct MissionOfferState {
  VU_ID flight;
  int32_t countdown = 0;  // ms
  int restoreRate = -1;   // -1: none
  uint32_t savedTarget = 0;  // a stopped countdown's take-off time (0: none)
};
extern MissionOfferState gMissionOffer;

void ShowMissionOfferWindow(VU_ID flight);
void MissionOfferTimer();
void AcceptMissionOfferCB(int32_t id, int16_t event, C_Base* control);
void CloseMissionOfferCB(int32_t id, int16_t event, C_Base* control);
