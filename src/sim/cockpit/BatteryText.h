#pragma once
// The battery warning of portable computers in the sim display: the power supply read every five
// seconds and turned into a text and a state.
#include <cstddef>

#include "platform/PowerStatus.h"

namespace BatteryState {
enum : int { unknown = -1, mains = 0, low = 2, critical = 4 };
}

// Clears the text, then fills it for a battery flagged critical ("Battery CRITICAL 5%") or low
// ("Battery low 30%"), with ", 07 minutes remaining" when the remaining time is known; returns
// the state (unknown without a status or with a battery that is neither, mains on mains power,
// where no text is shown).
int FormatBatteryText(const platform::PowerStatus& status, char* text, size_t size);
// The system's power status into OTWDriver's batteryText and batteryState; returns the state.
int UpdateBatteryText();
// Where UpdateBatteryText reads the power status (the system's when null).
void SetPowerStatusSource(platform::PowerStatus (*source)());
