// The missile engagement: its check (the launch zone, the drop-out and the fall back to the gun)
// and its frame: the roll-and-pull close in, the BVR engagement beyond, or the brain's own
// intercept for the heat missile and a held radar missile, with the fire control set for the
// weapon and the shot decision.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/map/MapGrids.h"
#include "campaign/teams/TeamRelations.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

// Enters, keeps and flies the missile engagement. MissileEngageCheck asks for MissileEngageMode,
// hands over to the gun when too close, or gives the missile up. MissileEngage picks
// roll-and-pull, MissileIntercept or BvrEngage by range and weapon, sets the fire control and ends
// with MissileShot. MissileIntercept turns the figures of EstimateSelectedMissile into a track
// point and a speed. A nonzero engageTimer is the start time of a hold; roll-and-pull and the BVR
// branch set it back to zero.
constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kKnotsPerFps = 0.592474f;
// The gun's drop-out range of the missile engagement: 3 nm.
constexpr float kGunDropOutRange = 18228.63f;
constexpr float kFiveNm = 30381.05f, kTenNm = 60762.11f, kTwelveNm = 72914.53f, kFifteenNm = 91143.16f;
constexpr int kWingmanOrderHold = 18;
constexpr int kRadarMissileSubMode = 5;

float Deg(float degrees) { return degrees * kRadiansPerDegree; }
// Depends on the order of the mode enum: a mode inserted between these two counts as an engagement
// mode.
bool InEngagementModes(int mode) { return mode >= GunsJinkMode && mode <= BVREngageMode; }

}  // namespace

// Asks the missile itself when it is a MissileClass, otherwise the stores and the fire control.
// Without an air target the default estimate is returned.
DigitalBrain::MissileEstimate DigitalBrain::EstimateSelectedMissile() {
  MissileEstimate estimate;
  const SimTargetLocalData* data = AirData();
  const auto* target = data != nullptr ? dynamic_cast<const VortanEntity*>(targetEntry->BaseData()) : nullptr;
  if (target == nullptr) return estimate;
  const float altitude = static_cast<float>(-self->ZPos()), speed = self->GetVt(), targetSpeed = target->GetSpeed();
  if (auto* missile = dynamic_cast<MissileClass*>(curMissile); missile != nullptr) {
    estimate.timeOfFlight = EstimateMissileTOF(altitude, speed, data->ataFrom, targetSpeed, data->range);
    estimate.rMax = missile->GetRMax(altitude, speed, data->ata, targetSpeed, data->ataFrom);
    estimate.gimbalLimit = missile->inputData != nullptr ? missile->inputData->gimbalLimit : 0.0f;
    return estimate;
  }
  const SimStores* stores = self->GetSMS();
  const SimFireControl* fcc = self->GetFCC();
  if (stores != nullptr) {
    // A negative time from the stores becomes zero, so the intercept never leads the target
    // backwards.
    estimate.timeOfFlight = std::max(stores->EstimateTimeOfFlight(altitude, speed, data->ataFrom, targetSpeed, data->range), 0.0f);
    estimate.gimbalLimit = stores->SeekerOf(curMissile).gimbalLimit;
  }
  estimate.rMax = fcc != nullptr ? fcc->MissileRMax() : 0.0f;
  return estimate;
}

void DigitalBrain::MissileEngageCheck() {
  const bool cleared = engageOrder == 1 || missionClass == 1 || airEngage;
  // 60 degrees off the nose when cleared to engage, 25 otherwise or when returning to base.
  const float limit = Deg(cleared && curMode != RTBMode ? 60.0f : 25.0f);
  const SimFireControl* fcc = self->GetFCC();
  const SimStores* stores = self->GetSMS();
  const float rMax = fcc != nullptr ? fcc->MissileRMax() : 0.0f;
  const float rMin = fcc != nullptr ? fcc->MissileRMin() : 0.0f;
  const bool gun = stores != nullptr && stores->HasGun();
  const SimTargetLocalData* data = AirData();
  if (curMode == MissileEngageMode) {
    // Leaving takes 9% more than entering, so the mode does not flicker at the edge: with an rMax
    // of 100,000 ft it is kept out to 109,000. The angle (65.4 degrees for a limit of 60) ends it
    // only for an aircraft with a gun inside 3 nm.
    if (data == nullptr || curMissile == nullptr || data->range > 1.09f * rMax ||
        (gun && data->range < kGunDropOutRange && data->ata > 1.09f * limit)) {
      if (SimSensor* radar = self->FindSensor(SimSensor::kRadar); radar != nullptr) radar->ClearSensorTarget();
      ForgetMissile();
      return;
    }
    // Too close for the missile, a gun with rounds takes over; without one the missile is
    // forgotten and no mode is asked for.
    if (data->range > 2000.0f && data->range > 1.01f * rMin) {
      AddMode(MissileEngageMode);
    } else if (gun && stores->GunHasRounds()) {
      AddMode(GunsEngageMode);
    } else {
      ForgetMissile();
    }
    return;
  }
  if (data == nullptr || curMissile == nullptr || fcc == nullptr) return;
  const auto* target = dynamic_cast<const VortanEntity*>(targetEntry->BaseData());
  if (target == nullptr || (target->IsCampaignEntity() && target->IsDead())) return;
  if (data->range > rMax || (data->range < 3000.0f && gun) || data->ata >= limit) return;
  // The same window MissileShot uses, so the mode is not entered at a range where the shot would
  // be refused.
  if (!ShotWindowOpen(*data, rMin, rMax)) return;
  if (!InEngagementModes(curMode) || (curMode == BVREngageMode && currentOrder == kWingmanOrderHold)) return;
  // A wingman waits until its lead's recorded mode is an engagement mode; behind a player's lead
  // this is not asked.
  if (flightPosition != 0 && (flightLead == nullptr || !IsPlayerVehicle(flightLead)) &&
      !InEngagementModes(flightRecord[0].curMode)) {
    return;
  }
  AddMode(MissileEngageMode);
}

void DigitalBrain::MissileEngage() {
  const SimTargetLocalData* data = AirData();
  if (data == nullptr || curMissile == nullptr) return;
  const SimStores* stores = self->GetSMS();
  const int weapon = stores != nullptr ? stores->CurWeaponType() : wtNone;
  if (data->range < g_fRAPDistance * kNm) {
    engageTimer = 0;
    if (airframe != nullptr) airframe->SetModelKind(AirframeClass::kFullModel);
    RollAndPull();
    CloseInLabel(kMissileEngageLabels, "Roll&Pull");
  } else if (weapon == wtAim9 || (weapon == wtAim120 && threatEntry == nullptr && engageTimer != 0) || orderActive) {
    MissileIntercept(*data);
  } else {
    BvrEngage();
    engageTimer = 0;
    CloseInLabel(kMissileEngageLabels, "Doing BVR");
  }
  // Set before MissileShot, which reads its range limits and target word from the fire control.
  if (SimFireControl* fcc = self->GetFCC(); fcc != nullptr) {
    const int subMode = weapon == wtAim120 ? kRadarMissileSubMode : SimFireControl::kSRM;
    if (fcc->GetMasterMode() != SimFireControl::kMissile || fcc->GetSubMode() != subMode) {
      fcc->SetMasterMode(SimFireControl::kMissile);
      fcc->SetSubMode(subMode);
    }
  }
  MissileShot();
}

// Relation between the owner of the map cell below and the own country; MissileIntercept treats
// values under 4 as friendly ground.
int DigitalBrain::CellRelation() {
  int16_t gx = 0, gy = 0;
  self->GetLocation(&gx, &gy);
  return GetRelations(GetMapGridNibble(CurrentCampaign().OwnershipGrid, gx, gy), self->GetCountry());
}

void DigitalBrain::MissileIntercept(const SimTargetLocalData& data) {
  const auto* target = dynamic_cast<const VortanEntity*>(targetEntry->BaseData());
  if (target == nullptr) return;
  YawCmd(0.0f);
  const MissileEstimate estimate = EstimateSelectedMissile();
  const float t = estimate.timeOfFlight;
  const float tx = static_cast<float>(target->XPos()), ty = static_cast<float>(target->YPos());
  const float tz = static_cast<float>(target->ZPos());
  // Only a tenth of the target's vertical speed counts, at most 100 ft/s, so a short climb or dive
  // hardly moves the point: 500 ft/s over a 10 s flight shifts it 500 ft, not 5,000.
  const float vx = target->XDelta(), vy = target->YDelta(), vz = std::clamp(0.1f * target->ZDelta(), -100.0f, 100.0f);
  const float k = self->GetKias(), range = data.range;
  const VU_TIME now = gSimElapsedMs.load();
  float speed = refSpeed;
  float lead = t;
  float px = 0.0f, py = 0.0f, pz = 0.0f;
  if (engageTimer == 0) {
    if (std::fabs(data.azFrom) >= Deg(90.0f)) {
      // The wanted closure is a tenth of the distance beyond 30% of rMax. Range 62,000 ft and rMax
      // 200,000 give 200 ft/s; a rangeDot of -150 is then too slow, and the speed becomes the
      // present one plus about 118 knots.
      const float wanted = std::clamp((range - 0.3f * estimate.rMax) * 0.1f, -100.0f, 300.0f);
      const bool tooSlow = -data.rangeDot <= wanted;
      if (!tooSlow) lead = 0.9f * t;
      px = tx + lead * vx, py = ty + lead * vy, pz = tz + lead * vz;
      // Smaller z is higher: with closure to spare beyond 10 nm, the point goes 10,000 ft up.
      if (!tooSlow && range > kTenNm) pz -= 10000.0f;
      CloseInLabel(kMissileEngageLabels, tooSlow ? "Ahead 3/9 too slow" : "Ahead 3/9 too fast");
      speed = k + wanted * kKnotsPerFps;
    } else {
      px = tx + t * vx, py = ty + t * vy, pz = tz + t * vz;
      speed = 1.3f * refSpeed;
      CloseInLabel(kMissileEngageLabels, "behind 3/9");
    }
  } else {
    px = tx + t * vx, py = ty + t * vy;
    // A skilled pilot lofts beyond 15 nm by a third of the range: at 96,000 ft the point lies
    // 32,000 ft above the target.
    pz = range > kFifteenNm && skillLevel > 2 ? tz - range / 3.0f : tz;
    speed = 1.7f * refSpeed;
    CloseInLabel(kMissileEngageLabels, "holding %.1f sec", static_cast<float>(now - engageTimer) / 1000.0f);
  }
  // The floor over the ground, lower over friendly ground; above the point far out, the own
  // altitude is kept.
  const float ox = static_cast<float>(self->XPos()), oy = static_cast<float>(self->YPos());
  const float oz = static_cast<float>(self->ZPos());
  const float floor = CellRelation() < 4 ? 1500.0f : 4000.0f;
  // The minimum picks the higher point: with ground at z -1,000 and a floor of 4,000, the point is
  // at -5,000 or above.
  pz = std::min(pz, simhook::GroundLevel(ox, oy) - floor);
  if (oz < pz && range > kFiveNm) pz = oz;
  if (airframe != nullptr) {
    // Between 10 and 12 nm the flight model stays as it is, so it does not switch back and forth
    // at one range.
    if (orderActive || range < kTenNm) {
      airframe->SetModelKind(AirframeClass::kFullModel);
    } else if (range > kTwelveNm) {
      airframe->SetModelKind(AirframeClass::kSimpleModel);
    }
  }
  // Keep the point where the seeker can still see the target.
  float g = estimate.gimbalLimit;
  // Leaves a margin inside the gimbal: 45 degrees becomes 40, 8 becomes 4, and both rules give 5
  // at 10. A zero limit turns off both corrections below.
  g = g < Deg(10.0f) ? 0.5f * g : g - Deg(5.0f);
  const float targetFlat = std::hypot(tx - ox, ty - oy), pointFlat = std::hypot(px - ox, py - oy);
  const float targetEl = std::atan2(oz - tz, targetFlat), pointEl = std::atan2(oz - pz, pointFlat);
  // In a hold the height is left free for the first 4 s, which lets the loft begin before the
  // seeker limit pulls the point back.
  if (g > 0.0f && std::fabs(pointEl - targetEl) > g && (engageTimer == 0 || now - engageTimer > 4000)) {
    pz = oz - range * std::sin(targetEl + std::copysign(g, pointEl - targetEl));
  }
  const float targetAz = std::atan2(ty - oy, tx - ox), pointAz = std::atan2(py - oy, px - ox);
  const float azError = WrapPi(pointAz - targetAz);
  if (g > 0.0f && std::fabs(azError) > g) {
    // Moves the point to the edge of the seeker's view on its own side, at the target's flat
    // distance: 55 degrees off with a limit of 40 becomes 40.
    const float az = targetAz + std::copysign(g, azError);
    px = ox + targetFlat * std::cos(az), py = oy + targetFlat * std::sin(az);
  }
  SetTrackPoint(px, py, pz);
  // At most 5 g even when the airframe allows more; the speed is worked out in knots and passed on
  // in ft/s.
  TrackPoint(std::min(maxGs, 5.0f), speed * kKnotInFps);
}
