// BattalionClass's air-defence radar: its reach, which weapons it lets fire, and the state machine
// its sites step through (search, acquisition, guidance), in aggregate form by chance and skill,
// deaggregated by the sim's timings and ranges.
#include <atomic>

#include "campaign/files/CampAIInputs.h"
#include "campaign/teams/Team.h"
#include "campaign/units/Battalion.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vu/VuTime.h"

namespace {

constexpr int kRadarGuidedWeapon = 0x4;
constexpr int kFirstRangeCode = 251;
constexpr int kSkillLevel = 1;

// Null until a source is set. GetRadarSiteData then fails and deaggregated sites stay off. Atomic,
// so it may be set while another thread reads it.
std::atomic<RadarSiteDataSource> gRadarSiteData{nullptr};

}  // namespace

void SetRadarSiteDataSource(RadarSiteDataSource source) { gRadarSiteData.store(source); }

bool GetRadarSiteData(int vehicleClass, RadarSiteData* data) {
  // Loaded once, so the null test and the call use the same pointer.
  const RadarSiteDataSource source = gRadarSiteData.load();
  return source != nullptr && source(vehicleClass, data);
}

int BattalionClass::RadarSlotVehicles() const {
  const UnitClassData* data = GetUnitClassData();
  if (data == nullptr || data->RadarVehicle == UnitClassData::kNoRadarSlot || data->RadarVehicle >= kSlots) return 0;
  return GetNumVehicles(data->RadarVehicle);
}

// Gives the type in the radar slot even when no vehicle is left there; callers that need a working
// radar ask RadarSlotVehicles as well.
int BattalionClass::RadarVehicleClass() const {
  const UnitClassData* data = GetUnitClassData();
  if (data == nullptr || data->RadarVehicle == UnitClassData::kNoRadarSlot || data->RadarVehicle >= kSlots) return 0;
  return GetSlotVehicleType(data->RadarVehicle);
}

int BattalionClass::GetRadarRange(int movementType) {
  const UnitClassData* data = GetUnitClassData();
  // RadarSlotVehicles returns 0 without class data, so this test also covers the pointer used
  // below.
  if (RadarSlotVehicles() == 0 || movementType < 0 || movementType >= kMovementTypes) return 0;
  const int code = data->Detection[movementType];
  // Codes up to 250 are the range itself; from 251 on each step adds 50. So 250 stays 250, 251
  // gives 300 and 255 gives 500.
  return code < kFirstRangeCode ? code : code * 50 - 12250;
}

int BattalionClass::GetDetectionRange(int movementType) {
  if (movementType < 0 || movementType >= kMovementTypes) return 0;
  int radar = 0;
  if (IsEmitting() && RadarSlotVehicles() != 0) {
    radar = GetRadarRange(movementType);
  } else {
    // Asking for the range has a side effect: a battalion with no vehicle left in its radar slot
    // stops emitting.
    SetEmitting(false);
  }
  const int visual = GetVisualDetectionRange(movementType);
  return radar < visual ? visual : radar;
}

int BattalionClass::CanFireWeapon(int weapon) {
  if ((GetWeaponFlags(weapon) & kRadarGuidedWeapon) == 0) return 1;
  RadarSiteData radar;
  const VehicleClassData* vehicle = GetVehicleData(RadarVehicleClass());
  const bool hasData = vehicle != nullptr && vehicle->RadarData != 0 && GetRadarSiteData(RadarVehicleClass(), &radar);
  // With site data the limit is the site's own number of missiles; without it the next shot waits
  // until none is in flight.
  if (hasData ? missilesInFlight_ >= radar.maxMissilesInTheAir : missilesInFlight_ > 0) return 0;
  return radarMode_ == RadarMode::guide || radarMode_ == RadarMode::held ? 1 : 0;
}

int BattalionClass::StepRadar(int canFire, int targetSeen, float range) {
  return IsAggregate() ? StepAggregateRadar() : StepSiteRadar(canFire, targetSeen, range);
}

// In aggregate form a site goes to acquisition at once and to guidance with the chance its team's
// skill above "MinExpToFirePreGuide" gives, else on the next update.
int BattalionClass::StepAggregateRadar() {
  if (RadarSlotVehicles() == 0) {
    radarMode_ = RadarMode::off;
    return radarMode_;
  }
  if (radarMode_ == RadarMode::guide || radarMode_ == RadarMode::held) return radarMode_;
  // A site already acquiring is certain to guide on this update; the chance below is tried only on
  // the way into acquisition.
  if (radarMode_ == RadarMode::acquire) {
    radarMode_ = RadarMode::guide;
    return radarMode_;
  }
  radarMode_ = RadarMode::acquire;
  if (GetTeamObject(GetOwner()) != nullptr) {
    // Rounded to whole percent. With a team skill of 0.8 and a threshold of 70, 80 - 70 = 10, so
    // about ten tries in a hundred guide at once. A skill at or below the threshold never does.
    const int skill = static_cast<int>(GetTeamSkill(GetOwner(), kSkillLevel) * 100.0f + 0.5f);
    if (platform::Rand() % 100 < skill - gCampAIInputs.MinExpToFirePreGuide) radarMode_ = RadarMode::guide;
  }
  return radarMode_;
}

int BattalionClass::StepSiteRadar(int canFire, int targetSeen, float range) {
  RadarSiteData r;
  const int vehicleClass = RadarVehicleClass();
  if (RadarSlotVehicles() == 0 || !GetRadarSiteData(vehicleClass, &r)) {
    radarMode_ = RadarMode::off;
    return radarMode_;
  }
  // The held mode is left alone: no timing, range or loss of target moves the site out of it here.
  if (radarMode_ == RadarMode::held) return radarMode_;
  const int skill =
      GetTeamObject(GetOwner()) != nullptr ? static_cast<int>(GetTeamSkill(GetOwner(), kSkillLevel) * 100.0f) : 0;
  const int k = GetTeamObject(GetOwner()) != nullptr ? skill * 1000 / 30 : 1;
  // Skill shortens the site's waiting times. A skill of 60 gives k = 2000, and with a factor of
  // 100 the cut is 2000. Without a team object k is 1, which cuts next to nothing.
  const auto cut = static_cast<int64_t>(r.timeSkillFactor) * k / 100;
  const VU_TIME now = vuxGameTime.load();
  // Signed 64-bit, because the limits compared with it can fall below zero when the cut is larger
  // than the site's time.
  const auto ran = [&] { return static_cast<int64_t>(now) - static_cast<int64_t>(radarModeTimer_); };
  const auto since = [&] { return static_cast<int64_t>(now) - static_cast<int64_t>(radarContactTime_); };
  const auto startTimer = [&] {
    // Zero stands for a timer that is not running, so a running one is never restarted here.
    if (radarModeTimer_ == 0) radarModeTimer_ = now;
  };
  // A change takes two steps: this one reports changing, and the next call takes up the pending
  // mode before its switch.
  const auto change = [&](int pending) {
    radarMode_ = RadarMode::changing;
    pendingRadarMode_ = static_cast<uint8_t>(pending);
  };

  // With no shot possible and no target seen, the pending mode is taken at once, whatever it is. A
  // guiding site drops to acquisition this way. The line below depends on the numeric order of the
  // modes.
  if (canFire == 0 && targetSeen == 0) radarMode_ = pendingRadarMode_;
  if (radarMode_ == RadarMode::changing && pendingRadarMode_ >= RadarMode::search1) radarMode_ = pendingRadarMode_;

  switch (radarMode_) {
    case RadarMode::off:
      // The timer starts when the target comes within range and is cleared when it leaves or the
      // wait is overrun by more than 6000. With a time of 20000 and a cut of 5000, the search
      // starts after 15000, but a step later than 21000 clears the timer instead.
      if (range <= r.rangeToSearch1 && radarModeTimer_ == 0) {
        radarModeTimer_ = now;
      } else if (range >= r.rangeToSearch1 || ran() > r.timeToSearch1 - cut + 6000) {
        radarModeTimer_ = 0;
      }
      if (range <= r.rangeToSearch1 && radarModeTimer_ != 0 && ran() > r.timeToSearch1 - cut) {
        radarModeTimer_ = now;
        pendingRadarMode_ = RadarMode::search1;
        // Set directly, without the changing step, so the search starts within this call.
        radarMode_ = RadarMode::search1;
      }
      break;
    case RadarMode::search1:
      radarContactTime_ = now;
      startTimer();
      // Moving up needs a seen target, the next mode's range and enough time in this mode. Search
      // 2 and 3 follow the same pattern, and each falls back one mode when the target is lost.
      if (targetSeen != 0 && range <= r.rangeToSearch2 && ran() >= r.timeToSearch1 - cut) {
        change(RadarMode::search2);
        radarModeTimer_ = now;
      }
      break;
    case RadarMode::search2:
      radarContactTime_ = now;
      startTimer();
      if (targetSeen == 0) {
        change(RadarMode::search1);
        radarModeTimer_ = now;
      } else if (range <= r.rangeToSearch3 && ran() >= r.timeToSearch2 - cut) {
        change(RadarMode::search3);
        radarModeTimer_ = now;
      }
      break;
    case RadarMode::search3:
      radarContactTime_ = now;
      startTimer();
      if (targetSeen != 0 && range <= r.rangeToAcquire && ran() >= r.timeToSearch3 - cut) {
        change(RadarMode::acquire);
        radarContactTime_ = now;
      } else if (targetSeen == 0) {
        change(RadarMode::search2);
        radarModeTimer_ = now;
      }
      break;
    case RadarMode::acquire:
      // Acquisition is timed by the contact time, which this case does not refresh: it still holds
      // the last search or guidance step. Clearing the mode timer lets search 3 start a fresh one
      // after a fall back.
      radarModeTimer_ = 0;
      if (canFire == 0) {
        // A lost target does not end acquisition at once; the site coasts for timeToCoast before
        // it searches again.
        if (targetSeen == 0 && since() >= r.timeToCoast) change(RadarMode::search3);
      } else if (range <= r.rangeToGuide && since() >= r.timeToAcquire - cut) {
        change(RadarMode::guide);
        // Reports guidance one step early: radarMode_ is still changing, so CanFireWeapon refuses
        // radar-guided weapons until the next step.
        return RadarMode::guide;
      }
      break;
    case RadarMode::guide:
      // Keeps the contact fresh while guiding, so after a drop to acquisition both the coasting
      // and the acquisition time count from the last guidance step.
      radarContactTime_ = now;
      pendingRadarMode_ = RadarMode::acquire;
      if (canFire == 0) radarMode_ = RadarMode::changing;
      break;
    default: break;
  }
  // A site that is off reports the mode it is waiting to enter, which may differ from radarMode_.
  return radarMode_ == RadarMode::off ? pendingRadarMode_ : radarMode_;
}

int BattalionClass::SettleRadarMode() {
  // While missiles are in flight an emitting battalion keeps its mode, so their guidance is not
  // cut off. One that does not emit is put to off in any case.
  if (missilesInFlight_ != 0 || !IsEmitting()) {
    if (!IsEmitting()) radarMode_ = RadarMode::off;
    return IsEmitting() ? 1 : 0;
  }
  // With nothing in flight, an alert brings the site back to its pending mode and leaves it
  // emitting, with 0 returned. Without an alert it goes off and stops emitting.
  radarMode_ = radarAlert_ != 0 ? pendingRadarMode_ : static_cast<uint8_t>(RadarMode::off);
  if (radarMode_ != RadarMode::off) return 0;
  return SetEmitting(false);
}

void BattalionClass::SetRadarAlert(int alert) {
  // The same number serves as the alert flag and as the pending mode, so it must be a RadarMode
  // value that fits a byte.
  radarAlert_ = static_cast<uint8_t>(alert);
  pendingRadarMode_ = static_cast<uint8_t>(alert);
}
