#pragma once
// The start window of a campaign flight (6015): its three start-mode buttons (6019 twenty-five
// minutes before take-off, 6016 two minutes, 6017 at take-off) follow the take-off countdown,
// which runs on the campaign thread; each change takes the handler's lock. The countdown's
// notices (flight or slot gone, flight cannot start, the screens' clean-up before the sim) are
// posted to the game window (CampaignNotifications.h).
#include <cstdint>

inline constexpr int32_t kStartWindowID = 6015;

// Whether the start window is shown.
bool StartWindowShown();
// A start button switched on (state 1) or off (state 0), or enabled or disabled.
void SetStartButtonOn(int control, bool on);
void EnableStartButton(int control, bool enabled);
// Connects the countdown to the start window and the comms controls.
void RegisterCountdownScreenHooks();
