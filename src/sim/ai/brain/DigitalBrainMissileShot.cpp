// The AI's missile shot: whether the readied missile is fired now, held until the range is
// better, or waits while the radar is readied for its guidance; after a shot, when the next one
// may follow. The shot is asked for by the release bit of the brain's flags, which the aircraft's
// weapons step turns into a release.
#include <algorithm>
#include <cmath>

#include "campaign/teams/Team.h"
#include "platform/Rand.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

constexpr float kAbeam = 1.5707961f;
constexpr float kQuarterBehind = 2.3561943f;  // 135 degrees
constexpr float kFastTurn = 0.1f;             // rad/s
constexpr float kElevenNm = 66838.32f;
constexpr float kTenNm = 60762.11f;
constexpr VU_TIME kLongRangeWaitMs = 4000;
constexpr VU_TIME kRadarSetUpMs = 1000;
constexpr VU_TIME kFollowUpMs = 4000;
constexpr int kGuiding = 3;
// The longest time of flight the next-shot time takes (seconds): an hour keeps it from wrapping.
constexpr float kLongestFlight = 3600.0f;

VU_TIME Now() { return gSimElapsedMs.load(); }
bool Passed(VU_TIME time, VU_TIME now) { return static_cast<int32_t>(now - time) >= 0; }

bool RadarGuided(int sensorType) { return sensorType == SimSensor::kRadarHoming || sensorType == SimSensor::kRadar; }

float TrueAirspeed(const VuEntity* object) {
  const auto* sim = dynamic_cast<const SimBaseClass*>(object);
  if (sim != nullptr) return sim->GetVt();
  const auto* entity = dynamic_cast<const VortanEntity*>(object);
  return entity != nullptr ? entity->GetSpeed() : 0.0f;
}

}  // namespace

float DigitalBrain::ShotRangeFactor() const {
  return static_cast<float>(4 - skillLevel) * 0.03f + 0.99f - static_cast<float>(flightPosition) * 0.05f;
}

int DigitalBrain::ShotChanceDraw() { return platform::Rand(); }

void DigitalBrain::MissileShot() {
  const VU_TIME now = Now();
  if (!Passed(missileShotTime, now) || curMissile == nullptr || targetEntry == nullptr) return;
  SimFireControl* fcc = self->GetFCC();
  SimStores* stores = self->GetSMS();
  const SimTargetLocalData* data = targetEntry->LocalData();
  if (fcc == nullptr || stores == nullptr || data == nullptr) return;
  const SimStores::MissileSeeker seeker = stores->SeekerOf(curMissile);
  if (!seeker.valid) return;
  missileShotHeld = 0;
  if (curMode != MissileEngageMode && engageOrder == 0) return;
  // One missile at a time in the air against anything but an aircraft, two against an aircraft.
  if (const auto* target = dynamic_cast<SimBaseClass*>(targetEntry->BaseData()); target != nullptr) {
    if (target->IsAirplane() ? target->SecondMissile() != nullptr : target->IncomingMissile() != nullptr) return;
  }
  const float rMax = fcc->MissileRMax();
  if (fcc->MissileTargetWord() == 0 || !ShotWindowOpen(*data, fcc->MissileRMin(), rMax)) return;
  if (shotWaitStart == 0 && RadarGuided(seeker.firstSensorType) && ShotHeldForRange(*data, rMax)) {
    missileShotHeld = 1;
    return;
  }
  if (LongRangeWait(data->range, now)) return;
  const float gimbal = seeker.gimbalLimit;
  if (data->ata > 0.9f * gimbal || (data->ata > 0.7f * gimbal && data->ataDot > 0.0f)) return;
  if (RadarGuided(seeker.firstSensorType) && data->sensorState[SimSensor::kRadar] != kGuiding) return;
  if (!RadarReadyForShot(seeker.homingType, now)) return;
  moreFlags &= ~kRadarOff;
  stores->SetMissileTarget(curMissile, targetEntry);
  fcc->SetShotTarget(targetEntry);
  flags |= kRelease;
  ScheduleNextShot(seeker.homingType, *data, now);
  if ((atcFlags & kFollowUpShot) == 0) shotWaitStart = 0;
}

bool DigitalBrain::ShotWindowOpen(const SimTargetLocalData& data, float rMin, float rMax) const {
  return data.range >= 1.01f * rMin && data.range <= ShotRangeFactor() * rMax;
}

// A radar-guided shot waits for a better range unless the target out-ranges the missile by enough.
bool DigitalBrain::ShotHeldForRange(const SimTargetLocalData& data, float rMax) {
  const int h = skillLevel / 2;
  const float e = std::fmin(static_cast<float>(h) / (static_cast<float>(longRangeMissiles) + 0.001f), 0.5f);
  const bool tooFar = (1.3f - e) * ShotRangeFactor() * rMax < data.range;
  auto* target = dynamic_cast<VortanEntity*>(targetEntry->BaseData());
  const bool turning = target != nullptr && target->IsSimEntity() && target->GetCampaignObject() != nullptr &&
                       std::fabs(target->YawDelta()) > kFastTurn;
  if (data.ataFrom < kAbeam || (turning && data.ataFrom < kQuarterBehind)) {
    float mar = data.mar;
    if (mar < 0.0f) {
      mar = CalcMAR(target, false, false);
      targetEntry->LocalData()->mar = mar;
    }
    const float margin = static_cast<float>(2 - h) / 10.0f + 1.2f;
    return mar <= rMax && margin * mar < rMax && tooFar;
  }
  return tooFar;
}

// True while a long-range shot waits out its first four seconds.
bool DigitalBrain::LongRangeWait(float range, VU_TIME now) {
  if (range > kElevenNm || (range > kTenNm && shotWaitStart != 0)) {
    if (shotWaitStart == 0) {
      shotWaitStart = now != 0 ? now : 1;  // 0 means no wait has started
      return true;
    }
    return !Passed(shotWaitStart + kLongRangeWaitMs, now);
  }
  shotWaitStart = 0;
  return false;
}

// The radar lock the homing type needs; when the radar is not yet in the state the guidance needs
// it is set so and the decision comes again a second later.
bool DigitalBrain::RadarReadyForShot(int homingType, VU_TIME now) {
  const bool beamRider = homingType == 6 || homingType == 7;
  const bool semiActive = homingType == 1 || homingType == 8;
  if (!beamRider && !semiActive) return true;
  SimSensor* radar = self->FindSensor(SimSensor::kRadar);
  SimTargetEntry* locked = radar != nullptr ? radar->LockedTarget() : nullptr;
  const SimTargetLocalData* lockedData = locked != nullptr ? locked->LocalData() : nullptr;
  if (lockedData == nullptr || lockedData->sensorState[SimSensor::kRadar] != kGuiding) return false;
  if (beamRider ? radarState == 0 : (radarState >= 0 && radarState <= 2)) return true;
  moreFlags |= kRadarOff;
  missileShotTime = now + kRadarSetUpMs;
  const bool wide = semiActive && radar->HasCapability();
  radarState = wide ? 2 : 0;
  self->SetRadarCycleTime(wide ? 3.0f : 0.5f);
  radar->DesireTarget(locked, kGuiding, radarState);
  return false;
}

void DigitalBrain::ScheduleNextShot(int homingType, const SimTargetLocalData& data, VU_TIME now) {
  const TeamClass* team = TeamInfo[self->GetTeam() % kNumTeams];
  const bool firstChance = homingType == 1 || homingType == 2 || homingType == 4 || homingType == 8;
  const float p = team != nullptr ? team->DoctrineChances[firstChance ? 0 : 1] : 0.0f;
  const float r = static_cast<float>(ShotChanceDraw()) / static_cast<float>(platform::kRandMax) * 100.0f;
  if (p <= r || (atcFlags & kFollowUpShot) != 0) {
    float t = self->GetSMS()->EstimateTimeOfFlight(static_cast<float>(-self->ZPos()), TrueAirspeed(self), data.ataFrom,
                                                   TrueAirspeed(targetEntry->BaseData()), data.range);
    if (!std::isfinite(t) || t < 0.0f) t = 0.0f;
    t = std::fmin(t, kLongestFlight);
    const float seconds = (t + 5.0f) + std::fmin(5.0f, (t + 5.0f) / 2.0f);
    missileShotTime = now + static_cast<VU_TIME>(std::lround(seconds * 1000.0f));
    atcFlags &= ~kFollowUpShot;
  } else {
    missileShotTime = now + kFollowUpMs;
    atcFlags |= kFollowUpShot;
  }
}
