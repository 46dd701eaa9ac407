// The power supplies read from a folder laid out as the kernel lists them.
#include "platform/PowerStatus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TempFolder.h"

using platform::PowerStatus;

namespace {

// Supplies by name, each a map of attribute files.
using Supplies = std::map<std::string, std::map<std::string, std::string>>;

// Lays the supplies out as one folder each with one file per attribute, every value ending in a
// newline as in the kernel's files. The folder must outlive the query, which is why the status is
// returned from within its scope.
PowerStatus Read(const Supplies& supplies) {
  TempFolder folder;
  for (const auto& [name, attributes] : supplies) {
    for (const auto& [attribute, value] : attributes) WriteFile(folder / (name + "/" + attribute), value + "\n");
  }
  return platform::QueryPowerStatus(folder.Path());
}

}  // namespace

// Runs each set of supplies through the query and compares the whole status; -1 stands for a
// percentage or time that cannot be told.
TEST(PowerStatus, SuppliesTellMainsChargeAndWarnings) {
  struct Case {
    const char* name;
    Supplies supplies;
    int mains;
    bool low, critical;
    int percent, seconds;
  };
  // Time left is the remaining amount over the rate, in seconds: 40000000 / 20000000 is 2 hours,
  // or 7200, and 1000000 / 2000000 is half an hour, or 1800. Low can come from the level (40
  // percent but "Low") or from the charge alone (20 percent), and 3 percent is both low and
  // critical. Without a mains entry the battery's status decides: charging means on mains,
  // discharging means on battery.
  const Case cases[] = {
      {"no supplies", {}, PowerStatus::kMainsUnknown, false, false, -1, -1},
      {"mains only", {{"AC", {{"type", "Mains"}, {"online", "1"}}}}, PowerStatus::kOnMains, false, false, -1, -1},
      {"on battery, full enough",
       {{"AC", {{"type", "Mains"}, {"online", "0"}}},
        {"BAT0", {{"type", "Battery"}, {"capacity", "80"}, {"capacity_level", "Normal"}, {"status", "Discharging"},
                  {"energy_now", "40000000"}, {"power_now", "20000000"}}}},
       PowerStatus::kOnBattery, false, false, 80, 7200},
      {"low by its level",
       {{"BAT0", {{"type", "Battery"}, {"capacity", "40"}, {"capacity_level", "Low"}, {"status", "Discharging"},
                  {"charge_now", "1000000"}, {"current_now", "2000000"}}}},
       PowerStatus::kOnBattery, true, false, 40, 1800},
      {"critical by its charge",
       {{"BAT1", {{"type", "Battery"}, {"capacity", "3"}, {"status", "Discharging"}}}},
       PowerStatus::kOnBattery, true, true, 3, -1},
      {"charging", {{"BAT0", {{"type", "Battery"}, {"capacity", "20"}, {"status", "Charging"}}}}, PowerStatus::kOnMains,
       true, false, 20, -1},
      {"mains decide over the battery",
       {{"AC", {{"type", "Mains"}, {"online", "1"}}}, {"BAT0", {{"type", "Battery"}, {"status", "Discharging"}}}},
       PowerStatus::kOnMains, false, false, -1, -1},
      {"garbage", {{"BAT0", {{"type", "Battery"}, {"capacity", "lots"}}}}, PowerStatus::kMainsUnknown, false, false, -1, -1},
  };
  for (const Case& c : cases) {
    const PowerStatus status = Read(c.supplies);
    // The status counts as known even with no supplies or an unreadable capacity; only the single
    // fields fall back to unknown.
    EXPECT_TRUE(status.known) << c.name;
    EXPECT_EQ(status.mains, c.mains) << c.name;
    EXPECT_EQ(status.batteryLow, c.low) << c.name;
    EXPECT_EQ(status.batteryCritical, c.critical) << c.name;
    EXPECT_EQ(status.percent, c.percent) << c.name;
    EXPECT_EQ(status.secondsLeft, c.seconds) << c.name;
  }
}

TEST(PowerStatus, AMissingFolderMeansNothingIsReported) {
  // A path that does not exist gives the same answer as an empty folder, not an error.
  const PowerStatus status = platform::QueryPowerStatus("/nonexistent/power_supply");
  EXPECT_TRUE(status.known);
  EXPECT_EQ(status.mains, PowerStatus::kMainsUnknown);
}
