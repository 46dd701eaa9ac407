/*
 * Reads the power status from the installed source, or from the system when there is none, and
 * turns it into the display's warning text and state. UpdateBatteryText lets FormatBatteryText
 * write straight into OTWDriver's buffer.
 */
#include "sim/cockpit/BatteryText.h"

#include <atomic>
#include <cstdio>

#include "sim/cockpit/OTWDriver.h"

namespace {

std::atomic<platform::PowerStatus (*)()> gPowerSource{nullptr};

void FormatWarning(const char* level, const platform::PowerStatus& status, char* text, size_t size) {
  // A remaining time the system does not know is negative: printing its minutes would show a
  // nonsense count, so that form is left out.
  if (status.secondsLeft >= 0) {
    // Whole minutes, rounded down: 450 seconds print as 07.
    std::snprintf(text, size, "Battery %s %d%%, %02d minutes remaining", level, status.percent, status.secondsLeft / 60);
  } else {
    std::snprintf(text, size, "Battery %s %d%%", level, status.percent);
  }
}

}  // namespace

int FormatBatteryText(const platform::PowerStatus& status, char* text, size_t size) {
  // Emptied before any return, so a state without a warning never shows the previous text.
  if (size > 0) text[0] = '\0';
  if (!status.known) return BatteryState::unknown;
  if (status.mains == platform::PowerStatus::kOnMains) return BatteryState::mains;
  // Tested before low, so a battery flagged as both is critical.
  if (status.batteryCritical) {
    FormatWarning("CRITICAL", status, text, size);
    return BatteryState::critical;
  }
  if (status.batteryLow) {
    FormatWarning("low", status, text, size);
    return BatteryState::low;
  }
  return BatteryState::unknown;
}

void SetPowerStatusSource(platform::PowerStatus (*source)()) { gPowerSource = source; }

int UpdateBatteryText() {
  // Loaded once, so the pointer tested is the one called even if the source is replaced meanwhile.
  const auto source = gPowerSource.load();
  const platform::PowerStatus status = source != nullptr ? source() : platform::QueryPowerStatus();
  OTWDriver.batteryState = FormatBatteryText(status, OTWDriver.batteryText, sizeof OTWDriver.batteryText);
  return OTWDriver.batteryState;
}
