// RadarClass::ReturnStrength: the strength of one target's return, 1 being a solid track: the
// target's signature over range, its jammer seen from its aspect and elevation, the ground under
// it (moving-target notch and clutter), and terrain in the way (-1).
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "platform/Rand.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/Radar.h"
#include "sim/sensors/RadarData.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr float kDegrees = 57.29578f;
constexpr float kThirtyDegrees = 0.5235987f;
constexpr float kSixtyDegrees = 1.0471975f;
constexpr float kHundredTwentyDegrees = 2.0943949f;
constexpr float kFifteenDegrees = 0.2617994f;
constexpr float kTenDegrees = 0.1745329f;
// Feet a pulse covers per microsecond of pulse length, out and back.
constexpr float kFeetPerPulseMicrosecond = 983.3192f;

float HeightAt(float x, float y) { return -simhook::GroundLevel(x, y); }

// The attenuation share of a jammer at aspect a and elevation e (truncated degrees): 1 ahead and
// behind, fading to 0 at 60 and 120 degrees of aspect and at +15 and -30 of elevation.
float JammingShare(float azFrom, float elFrom) {
  const int a = static_cast<int>(std::fabs(azFrom) * kDegrees);
  const int e = static_cast<int>(elFrom * kDegrees);
  if (!((a < 60 || a > 120) && e > -30 && e < 15)) return 0.0f;
  const float absAz = std::fabs(azFrom);
  float f = 1.0f;
  if (a >= 30 && a < 60) f = std::sqrt((kSixtyDegrees - absAz) / kThirtyDegrees);
  if (a > 120 && a <= 150) f = std::sqrt((absAz - kHundredTwentyDegrees) / kThirtyDegrees);
  if (e > 5) f *= std::sqrt((kFifteenDegrees - elFrom) / kTenDegrees);
  if (e < -20) f *= std::sqrt((kThirtyDegrees + elFrom) / kTenDegrees);
  return f;
}

}  // namespace

float RadarClass::JammedStrength(SimTargetEntry* entry, float s) const {
  const SimTargetLocalData& ld = *entry->LocalData();
  const float f = JammingShare(ld.azFrom, ld.elFrom);
  if (f == 0.0f) return s;
  s -= (s - s * radarData->JammingFactor) * f;
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(entry->BaseData());
  const VehicleClassData* data = vehicle != nullptr ? vehicle->VehicleData() : nullptr;
  const int n = data != nullptr ? (data->RadarReturn & 0x7F) : 0;
  // The divisor is in tenths: taken in floating point, so that one below 10 does not vanish.
  if (n != 0) s /= static_cast<float>(n) / 10.0f;
  return s;
}

float RadarClass::ClutteredStrength(SimTargetEntry* entry, float s, float) const {
  const SimTargetLocalData& ld = *entry->LocalData();
  const auto* tgt = static_cast<VortanEntity*>(entry->BaseData());
  const RadarDataRecord& rd = *radarData;
  const bool notchProcessing = (rd.Flag & RadarDataRecord::kNotchProcessing) != 0;
  const float h = notchProcessing ? std::fabs(std::cos(ld.ataFrom) * std::hypot(tgt->XDelta(), tgt->YDelta())) : 0.0f;
  // With notch processing the ground under the beam matters only to a target slow enough for
  // the notch whose radar notches in the clutter alone: the others are decided by the notch test.
  if (notchProcessing && !(h < rd.NotchSpeed)) return s;
  if (notchProcessing && (rd.Flag & RadarDataRecord::kNotchClutterOnly) == 0) return s * rd.NotchPenalty;
  const float dz = static_cast<float>(platform->ZPos() - tgt->ZPos());
  const float m = ld.range != 0.0f ? std::clamp(dz / ld.range, -1.0f, 1.0f) : 0.0f;
  const float g = std::asin(m) - rd.BeamHalfAngle;
  if (g < 0.0f) {
    const float tz = static_cast<float>(tgt->ZPos());
    float t = g == -1.5707961f ? 0.00001f : tz / std::tan(g);
    if (t == 0.0f) t = 0.00001f;
    const float tx = static_cast<float>(tgt->XPos()), ty = static_cast<float>(tgt->YPos());
    const float bearing = CalcRelAzToTarget(platform, entry) + platform->Yaw();
    const float g0 = HeightAt(tx, ty);
    const float g1 = HeightAt(tx + t * std::cos(bearing), ty + t * std::sin(bearing));
    const float height = -tz;
    const float d = -height / t;
    float e = d - (g1 - g0) / t;
    if (e == 0.0f) e = 0.001f;
    float f = (g0 - height) / e;
    const float ao = std::sqrt((d * f) * (d * f) + f * f);
    if (ld.range != 0.0f) {
      // A stale range below |dz| has no horizontal part: 0 rather than the root of a negative.
      f += std::sqrt(std::max(0.0f, ld.range * ld.range - dz * dz));
    }
    const RadarDataType* pulse = f < NominalRange() ? RadarDataSet(platform->GetRadarType()) : nullptr;
    if (f < NominalRange() && (pulse == nullptr || pulse->PulseTime * kFeetPerPulseMicrosecond > ao)) {
      if (notchProcessing) {
        if (h < rd.NotchSpeed) return s * rd.NotchPenalty;
      } else {
        s *= rd.ClutterFactor;
      }
    }
  }
  if (notchProcessing && (rd.Flag & RadarDataRecord::kNotchClutterOnly) == 0 && h < rd.NotchSpeed) s *= rd.NotchPenalty;
  return s;
}

float RadarClass::OldClutterStrength(SimTargetEntry* entry, float s, float v) const {
  const SimTargetLocalData& ld = *entry->LocalData();
  const auto* tgt = static_cast<VortanEntity*>(entry->BaseData());
  const RadarDataRecord& rd = *radarData;
  const float ratio = ld.range != 0.0f ? static_cast<float>(tgt->ZPos() - platform->ZPos()) / ld.range : 0.0f;
  const float q = std::asin(std::clamp(ratio, -1.0f, 1.0f));
  const float w = std::sin(q - rd.BeamHalfAngle);
  const float r = w == 0.0f ? 99999997952.0f : static_cast<float>(-platform->ZPos()) / w;
  const float l = r - ld.range;
  float k = 1.0f;
  if (l > 0.0f) k = std::min(1.0f, tgt->GetRCSFactor() * NominalRange() / l);
  if (l < 0.0f) k = 0.0f;
  if (std::fabs(v) < rd.NotchSpeed) {
    if (k == 0.0f) {
      s *= std::min(1.0f, 1.5f * rd.NotchPenalty);
    } else {
      s *= std::min(0.3333f, rd.NotchPenalty / k) * std::min(1.0f, rd.ClutterFactor / k);
    }
  } else if (k != 0.0f) {
    s *= std::min(1.0f, 2.0f * rd.ClutterFactor / k);
  }
  if (platform->IsAirplane()) {
    if (v < 0.0f) s *= 0.75f;
    if (std::fabs(ld.rangeDot) < 33.756721f) s *= 0.9f;
  }
  return s;
}

float RadarClass::ReturnStrength(SimTargetEntry* entry) {
  if (entry == nullptr || entry->BaseData() == nullptr || radarData == nullptr || platform == nullptr) return 0.0f;
  const SimTargetLocalData& ld = *entry->LocalData();
  auto* tgt = static_cast<VortanEntity*>(entry->BaseData());
  const float range = ld.range > 0.0f ? ld.range : 1.0f;
  float s = tgt->GetRCSFactor() * NominalRange() / range;
  if (tgt->IsECMOn()) s = JammedStrength(entry, s);
  const bool mover = tgt->IsMover();
  if (tgt->OnGround() && !mover) s = 0.0f;
  // The closing speed only the old clutter model reads (a ground mover's draw is made either way).
  float v = 0.0f;
  if (tgt->OnGround() && mover) {
    v = static_cast<float>(platform::Rand()) * g_fMoverVrValue / 32767.0f;
  } else if (!g_bUseNewReturnStrengthCode) {
    v = std::cos(ld.ataFrom) * tgt->GetSpeed();
  }
  s = g_bUseNewReturnStrengthCode ? ClutteredStrength(entry, s, v) : OldClutterStrength(entry, s, v);
  return platform->CheckLOS(entry) ? s : -1.0f;
}
