/*
 * Steps the radar mode of an air defence unit, from off through the search modes to acquire and
 * guide. Step picks one of two models: an aggregated unit moves on by a simple chance draw, a
 * deaggregated one by range, contact and elapsed time against its radar's data. That data comes
 * from a function registered through SetRadarSiteDataSource, and without one a deaggregated site
 * stays off. The mode, the pending mode and two time marks persist between calls, so the result
 * depends on regular stepping.
 */
#include "campaign/units/ground/SiteRadar.h"

#include <atomic>

#include "campaign/files/CampAIInputs.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr int kSkillLevel = 1;

std::atomic<RadarSiteDataSource> gRadarSiteData{nullptr};

}  // namespace

void SetRadarSiteDataSource(RadarSiteDataSource source) { gRadarSiteData.store(source); }

bool GetRadarSiteData(int vehicleClass, RadarSiteData* data) {
  // Loaded once into a local, so the null test and the call use the same pointer even if another
  // thread replaces the source in between.
  const RadarSiteDataSource source = gRadarSiteData.load();
  return source != nullptr && source(vehicleClass, data);
}

int RadarSlotVehicles(const UnitClass& unit) {
  const UnitClassData* data = unit.GetUnitClassData();
  // Both the "no radar" marker and a slot number beyond the unit's slots count as no radar, which
  // keeps the slot lookup in range.
  if (data == nullptr || data->RadarVehicle == UnitClassData::kNoRadarSlot || data->RadarVehicle >= UnitClass::kSlots) {
    return 0;
  }
  return unit.GetNumVehicles(data->RadarVehicle);
}

int RadarVehicleClass(const UnitClass& unit) {
  const UnitClassData* data = unit.GetUnitClassData();
  if (data == nullptr || data->RadarVehicle == UnitClassData::kNoRadarSlot || data->RadarVehicle >= UnitClass::kSlots) {
    return 0;
  }
  return unit.GetSlotVehicleType(data->RadarVehicle);
}

int SiteRadar::Step(const UnitClass& unit, int canFire, int targetSeen, float range) {
  return unit.IsAggregate() ? StepAggregate(unit) : StepSite(unit, canFire, targetSeen, range);
}

int SiteRadar::StepAggregate(const UnitClass& unit) {
  if (RadarSlotVehicles(unit) == 0) {
    mode = RadarMode::off;
    return mode;
  }
  if (mode == RadarMode::guide || mode == RadarMode::held) return mode;
  if (mode == RadarMode::acquire) {
    mode = RadarMode::guide;
    return mode;
  }
  mode = RadarMode::acquire;
  if (GetTeamObject(unit.GetOwner()) != nullptr) {
    const int skill = static_cast<int>(GetTeamSkill(unit.GetOwner(), kSkillLevel) * 100.0f + 0.5f);
    // With a skill of 70 and a minimum of 40, draws 0 to 29 pass, so about 30 in 100 go straight
    // to guide. The rest wait in acquire and reach guide on the next step.
    if (platform::Rand() % 100 < skill - gCampAIInputs.MinExpToFirePreGuide) mode = RadarMode::guide;
  }
  return mode;
}

int SiteRadar::StepSite(const UnitClass& unit, int canFire, int targetSeen, float range) {
  RadarSiteData r;
  if (RadarSlotVehicles(unit) == 0 || !GetRadarSiteData(RadarVehicleClass(unit), &r)) {
    mode = RadarMode::off;
    return mode;
  }
  if (mode == RadarMode::held) return mode;
  const bool hasTeam = GetTeamObject(unit.GetOwner()) != nullptr;
  const int skill = hasTeam ? static_cast<int>(GetTeamSkill(unit.GetOwner(), kSkillLevel) * 100.0f) : 0;
  const int k = hasTeam ? skill * 1000 / 30 : 1;
  // The time that skill takes off the waits below: skill 60 gives k = 2000, and a factor of 50
  // then cuts 1000. Without a team k is 1 and the cut is close to nothing.
  const auto cut = static_cast<int64_t>(r.timeSkillFactor) * k / 100;
  const VU_TIME now = vuxGameTime.load();
  // Widened to signed before subtracting, so a mark later than now gives a negative age, not a
  // huge one.
  const auto ran = [&] { return static_cast<int64_t>(now) - static_cast<int64_t>(modeTimer); };
  const auto since = [&] { return static_cast<int64_t>(now) - static_cast<int64_t>(contactTime); };
  const auto startTimer = [&] {
    if (modeTimer == 0) modeTimer = now;
  };
  // A change takes two calls: this one reports changing, and the next adopts the pending mode
  // before the switch and runs its case.
  const auto change = [&](int next) {
    mode = RadarMode::changing;
    pending = static_cast<uint8_t>(next);
  };

  if (canFire == 0 && targetSeen == 0) mode = pending;
  if (mode == RadarMode::changing && pending >= RadarMode::search1) mode = pending;

  switch (mode) {
    case RadarMode::off:
      // With a wait of 10000 and a cut of 1000, a target inside the range brings search1 once more
      // than 9000 has passed. If steps were so far apart that over 15000 has passed, the timer is
      // cleared and the wait starts afresh.
      if (range <= r.rangeToSearch1 && modeTimer == 0) {
        modeTimer = now;
      } else if (range >= r.rangeToSearch1 || ran() > r.timeToSearch1 - cut + 6000) {
        modeTimer = 0;
      }
      if (range <= r.rangeToSearch1 && modeTimer != 0 && ran() > r.timeToSearch1 - cut) {
        modeTimer = now;
        pending = RadarMode::search1;
        mode = RadarMode::search1;
      }
      break;
    case RadarMode::search1:
      contactTime = now;
      startTimer();
      if (targetSeen != 0 && range <= r.rangeToSearch2 && ran() >= r.timeToSearch1 - cut) {
        change(RadarMode::search2);
        modeTimer = now;
      }
      break;
    case RadarMode::search2:
      contactTime = now;
      startTimer();
      if (targetSeen == 0) {
        change(RadarMode::search1);
        modeTimer = now;
      } else if (range <= r.rangeToSearch3 && ran() >= r.timeToSearch2 - cut) {
        change(RadarMode::search3);
        modeTimer = now;
      }
      break;
    case RadarMode::search3:
      contactTime = now;
      startTimer();
      if (targetSeen != 0 && range <= r.rangeToAcquire && ran() >= r.timeToSearch3 - cut) {
        change(RadarMode::acquire);
        // The acquire wait counts from this mark. The mode timer needs no restart, since acquire
        // zeroes it and a return to search3 starts it again.
        contactTime = now;
      } else if (targetSeen == 0) {
        change(RadarMode::search2);
        modeTimer = now;
      }
      break;
    case RadarMode::acquire:
      modeTimer = 0;
      if (canFire == 0) {
        // Acquire does not renew contactTime, so after guiding the coast time runs from the last
        // guide step.
        if (targetSeen == 0 && since() >= r.timeToCoast) change(RadarMode::search3);
      } else if (range <= r.rangeToGuide && since() >= r.timeToAcquire - cut) {
        change(RadarMode::guide);
        // The caller hears guide at once, although the stored mode is still changing until the
        // next call.
        return RadarMode::guide;
      }
      break;
    case RadarMode::guide:
      contactTime = now;
      // Set on each guide step, so that losing both fire and sight drops the mode to acquire at
      // the top of the next call. If the target is still seen, it passes through changing first.
      pending = RadarMode::acquire;
      if (canFire == 0) mode = RadarMode::changing;
      break;
    default: break;
  }
  return mode == RadarMode::off ? pending : mode;
}
