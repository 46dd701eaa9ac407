#include "platform/PowerStatus.h"

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

// The first word of a one-line attribute file; empty when it cannot be read.
std::string ReadWord(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string word;
  in >> word;
  return word;
}

long ReadNumber(const std::filesystem::path& file, long fallback) {
  const std::string word = ReadWord(file);
  if (word.empty()) return fallback;
  try {
    return std::stol(word);
  } catch (...) {
    return fallback;
  }
}

// Remaining life from energy (uWh) and power (uW), or charge (uAh) and current (uA).
int SecondsLeft(const std::filesystem::path& supply) {
  for (const auto& [amount, rate] : {std::pair{"energy_now", "power_now"}, std::pair{"charge_now", "current_now"}}) {
    const long have = ReadNumber(supply / amount, -1), use = ReadNumber(supply / rate, -1);
    if (have >= 0 && use > 0) return static_cast<int>(static_cast<double>(have) / static_cast<double>(use) * 3600.0);
  }
  return -1;
}

// The battery's charge and warnings; its charging state says what the mains do when no mains
// supply is listed.
int ReadBattery(const std::filesystem::path& supply, PowerStatus& status) {
  status.percent = static_cast<int>(ReadNumber(supply / "capacity", -1));
  const std::string level = ReadWord(supply / "capacity_level");
  const std::string state = ReadWord(supply / "status");
  if (level == "Critical" || (level.empty() && status.percent >= 0 && status.percent < 5)) status.batteryCritical = true;
  if (level == "Low" || (level.empty() && status.percent >= 0 && status.percent < 33)) status.batteryLow = true;
  if (state == "Discharging") {
    status.secondsLeft = SecondsLeft(supply);
    return PowerStatus::kOnBattery;
  }
  return state == "Charging" || state == "Full" ? PowerStatus::kOnMains : PowerStatus::kMainsUnknown;
}

}  // namespace

PowerStatus QueryPowerStatus(const std::string& folder) {
  PowerStatus status;
  status.known = true;
  std::error_code error;
  std::filesystem::directory_iterator supplies(folder, error);
  if (error) return status;
  int mainsSupply = PowerStatus::kMainsUnknown, byBattery = PowerStatus::kMainsUnknown;
  for (const auto& supply : supplies) {
    const std::string type = ReadWord(supply.path() / "type");
    if (type == "Mains") {
      if (mainsSupply != PowerStatus::kOnMains) {
        mainsSupply = ReadNumber(supply.path() / "online", 0) == 1 ? PowerStatus::kOnMains : PowerStatus::kOnBattery;
      }
    } else if (type == "Battery") {
      byBattery = ReadBattery(supply.path(), status);
    }
  }
  status.mains = mainsSupply != PowerStatus::kMainsUnknown ? mainsSupply : byBattery;
  return status;
}

}  // namespace platform
