#pragma once
// The air-defence radar of a real ground or naval unit: the state machine its site steps through
// (off, three search steps, acquisition, guidance, the changing step the pending mode follows),
// in aggregate form by chance and the team's skill, deaggregated by the sim's timings and ranges.
// Battalions and task forces each keep one SiteRadar and add their own rules for settling the mode
// and for firing. The state is not saved.
//
// Threads: the campaign thread, and the sim loop for deaggregated units (under "campCritical").
// Each step costs a few comparisons and, deaggregated, one radar data look-up.
#include <cstdint>

#include "vu/base/VuTime.h"

class UnitClass;

// The radar's states; 1 is a mode the steps leave as it is.
namespace RadarMode {
enum : uint8_t { off = 0, held = 1, search1 = 2, search2 = 3, search3 = 4, acquire = 5, guide = 6, changing = 7 };
}  // namespace RadarMode

// What the sim's radar data give of a site's radar: the search, acquisition and coast times (ms),
// the reach of each step (feet), the skill's cut and how many missiles it may guide at once.
struct RadarSiteData {
  int timeToSearch1 = 0, timeToSearch2 = 0, timeToSearch3 = 0, timeToAcquire = 0, timeToCoast = 0;
  float rangeToSearch1 = 0, rangeToSearch2 = 0, rangeToSearch3 = 0, rangeToAcquire = 0, rangeToGuide = 0;
  int timeSkillFactor = 0;
  int maxMissilesInTheAir = 0;
};
// The radar data of a vehicle class; false when it has none (the sim's radar data register it).
using RadarSiteDataSource = bool (*)(int vehicleClass, RadarSiteData* data);
void SetRadarSiteDataSource(RadarSiteDataSource source);
bool GetRadarSiteData(int vehicleClass, RadarSiteData* data);

// The vehicles in the unit's radar slot (the class data's radar vehicle), and that slot's vehicle
// class; 0 for a unit without one.
int RadarSlotVehicles(const UnitClass& unit);
int RadarVehicleClass(const UnitClass& unit);

struct SiteRadar {
  uint8_t mode = RadarMode::off;
  uint8_t pending = RadarMode::off;
  uint8_t missilesInFlight = 0;
  VU_TIME modeTimer = 0;    // sim time at which the present step began
  VU_TIME contactTime = 0;  // sim time of the last contact

  // One update of the unit's radar: in aggregate form (the unit held aggregated) straight to
  // acquisition and on to guidance with the chance its team's skill above "MinExpToFirePreGuide"
  // gives; deaggregated through the steps by the radar data's timings and ranges (feet). The mode,
  // or the pending mode while it is off.
  int Step(const UnitClass& unit, int canFire, int targetSeen, float range);

 private:
  int StepAggregate(const UnitClass& unit);
  int StepSite(const UnitClass& unit, int canFire, int targetSeen, float range);
};
