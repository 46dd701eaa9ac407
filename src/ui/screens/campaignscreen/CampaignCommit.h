#pragma once
// The road from the campaign screen into the sim: the commit buttons (2000000, 2000001, and
// message 1081 from the automatic campaign) check the flight, prepare the mission's evaluation,
// arm the take-off countdown (Countdown.h) and show the start window (6015), whose three buttons
// choose the start mode; the campaign thread then runs the clock up to the start and posts the
// sim entry. Menu thread.
#include <cstdint>

class C_Base;

inline constexpr int32_t kStartModeWindow = 6015, kRampButton = 6019, kTaxiButton = 6016, kRunwayButton = 6017;

// The player's start mode: 0 runway, 1 taxi, 2 ramp.
extern int gStartMode;

void CommitFlightCB(int32_t id, int16_t event, C_Base* control);
// Buttons 6016, 6017 and 6019: the start mode chosen.
void StartModeCB(int32_t id, int16_t event, C_Base* control);
// The start window's buttons for a flight whose take-off is `remaining` ms away, the player
// choosing (lead) or following the lead's mode (online, not lead), and the window shown.
void SetupStartWindow(int64_t remaining, bool online, bool lead, int leadSessionMode);
