#pragma once
// The machine's power supply as the menus' battery warning reads it.
#include <string>

namespace platform {

struct PowerStatus {
  bool known = false;  // false: the system could not be asked
  enum Mains : int { kMainsUnknown = -1, kOnBattery = 0, kOnMains = 1 };
  int mains = kMainsUnknown;
  bool batteryLow = false;       // below a third, or as the battery reports
  bool batteryCritical = false;  // below 5 %, or as the battery reports
  int percent = -1;              // charge, -1 when not reported
  int secondsLeft = -1;          // remaining life, -1 when not reported
};

// Reads the power supplies the kernel lists under the folder (the system's by default). No
// folder or no supplies: known, with the mains state not reported.
PowerStatus QueryPowerStatus(const std::string& folder = "/sys/class/power_supply");

}  // namespace platform
