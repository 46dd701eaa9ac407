/*
 * Runs the eye's frame and works out how conspicuous a target is. Exec first brings the lock up to
 * date, then tests the lock and each list entry with the base class's CanSeeObject and
 * CanDetectObject; the latter calls back into GetVisibilityFactor here. Results go into the
 * entries' local data as a seen state and a time stamp, and RetentionTime decides how long a stale
 * stamp still counts. The seeker is turned onto the lock last, so a frame's tests all use the
 * direction left by the frame before.
 */
#include "sim/sensors/Visual.h"

#include <cmath>

#include "app/ConfigVars.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/environment/Tod.h"
#include "sim/core/environment/Weather.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr int kSeen = 3;
constexpr int32_t kExteriorLights = 0x2000;
// Milliseconds, so 32 seconds.
constexpr uint32_t kUnbrainedRetention = 32000;

// The static_cast down to SimVehicleClass is valid only after both kind checks; a null object
// gives null.
const SimVehicleClass* AsVehicle(const VuEntity* object) {
  const auto* entity = static_cast<const VortanEntity*>(object);
  return entity != nullptr && entity->IsSimEntity() && entity->IsVehicle() ? static_cast<const SimVehicleClass*>(entity)
                                                                         : nullptr;
}

const SimBrain* BrainOf(const VuEntity* object) {
  const SimVehicleClass* vehicle = AsVehicle(object);
  return vehicle != nullptr ? vehicle->theBrain.get() : nullptr;
}

// The aircraft's conspicuity class: 5 in the contrail band, when the observer is badly hurt or the
// aircraft trails smoke; its engine smoke in the air at cruise power; 2.5 flying low over open
// ground; else 1.25.
float AircraftConspicuity(const SimBaseClass& aircraft, const SimMoverClass* observer) {
  // World z grows downward, so the sign is flipped: a z of -30000 feet gives 30, to compare with a
  // band in thousands of feet.
  const double thousands = -aircraft.ZPos() * 0.001;
  const bool inBand = TheWeather != nullptr && thousands > TheWeather->GetBandLow() && thousands < TheWeather->GetBandHigh();
  const bool observerHurt = observer != nullptr && observer->StrengthRatio() < 0.5f;
  if (inBand || observerHurt || aircraft.IsSmokeOn()) return 5.0f;
  const auto* plane = dynamic_cast<const AircraftClass*>(&aircraft);
  const AirframeClass* airframe = plane != nullptr ? plane->theAirframe.get() : nullptr;
  const float power = aircraft.GetPowerLevel();
  // This case returns before the low-flight test, so an airborne aircraft at power 0.8 and 50 feet
  // gets its engine smoke value and not 2.5. Power above 1.0 does not count as cruise and falls
  // through.
  if (!aircraft.OnGround() && power > 0.65f && power <= 1.0f) {
    return 1.25f * (airframe != nullptr ? airframe->EngineSmokeScale() : 1.0f);
  }
  if (airframe != nullptr && !airframe->IsSet(AirframeClass::OnCarrier)) {
    // Both z values are negative above zero level: ground at -500 and aircraft at -550 give a
    // height of 50 feet, inside the 10 to 80 range, whose ends count.
    const double height = airframe->groundZ - aircraft.ZPos();
    if (height >= 10.0 && height <= 80.0) return 2.5f;
  }
  return 1.25f;
}

}  // namespace

VisualClass::VisualClass(int dataIndex, SimMoverClass* carrier) : VisualSensorClass(dataIndex, carrier) { isPod = 0; }

uint32_t VisualClass::RetentionTime() const {
  if (platform == nullptr) return kUnbrainedRetention;
  if (const SimBrain* brain = BrainOf(platform)) {
    return static_cast<uint32_t>(brain->skillLevel * g_nAIVisualRetentionSkill + g_nAIVisualRetentionTime);
  }
  // With zero retention, a weapon without a brain loses mark and lock at the first later frame in
  // which it does not see the target.
  return platform->IsWeapon() ? 0 : kUnbrainedRetention;
}

SimTargetEntry* VisualClass::Exec(SimTargetEntry* targetList) {
  // Must come first: the hand-off may replace the locked entry or drop it, and the tests below
  // need the present one.
  CheckLockedTarget();
  const uint32_t now = gSimElapsedMs.load();
  const bool seenLock = lockedTarget != nullptr && CanSeeObject(lockedTarget) && CanDetectObject(lockedTarget);
  const uint32_t c = RetentionTime();
  for (SimTargetEntry* e = targetList; e != nullptr; e = e->next) {
    SimTargetLocalData& g = *e->LocalData();
    if (CanSeeObject(e) && CanDetectObject(e)) {
      g.sensorState[kVisual] = kSeen;
      g.sensorTime[kVisual] = now;
    } else if (g.sensorTime[kVisual] + c < now) {
      g.sensorState[kVisual] = 0;
    }
  }
  // The lock is checked apart from the loop because its entry need not be in the target list.
  if (!seenLock && lockedTarget != nullptr && lockedTarget->LocalData()->sensorTime[kVisual] + c < now) {
    SetSensorTarget(nullptr);
  }
  if (lockedTarget != nullptr) {
    SimTargetLocalData& g = *lockedTarget->LocalData();
    // The field of regard follows the lock: with the target at azimuth 0.5, next frame's limits
    // are laid around 0.5.
    SetSeekerPos(g.az, g.el);
    g.sensorState[kVisual] = kSeen;
    // The stamp is renewed only on a real sighting. Renewing it for a lock that is merely retained
    // would keep that lock for ever.
    if (seenLock) g.sensorTime[kVisual] = now;
  }
  return lockedTarget;
}

float VisualClass::GetVisibilityFactor(SimTargetEntry* entry) const {
  const auto* object = entry != nullptr ? static_cast<const VortanEntity*>(entry->BaseData()) : nullptr;
  if (object == nullptr) return 0.0f;
  const float light = TheTimeOfDay.GetLightLevel();
  float c = 1.25f, b = 0.0f;
  if (object->IsSimEntity() && object->IsAirplane()) {
    const auto& aircraft = *static_cast<const SimBaseClass*>(object);
    c = AircraftConspicuity(aircraft, platform);
    // Lights count for more as it darkens: at light level 0.2 they add 1.6, at full light nothing.
    // They are added after light scales the conspicuity, so a lit aircraft still shows in the
    // dark.
    if ((aircraft.Status() & kExteriorLights) != 0) b = (1.0f - light) * 2.0f;
  }
  const SimBrain* brain = BrainOf(platform);
  // The factor grows with the root of skill plus one: with e at 1, skill 0 gives about 0.83 and
  // skill 3 about 1.67. An observer without a brain counts as skill 4.
  const float d = brain != nullptr ? static_cast<float>(brain->skillLevel + 1) : 5.0f;
  float e = 1.0f;
  if (const SimVehicleClass* locked = AsVehicle(lockedTarget != nullptr ? lockedTarget->BaseData() : nullptr)) {
    const VehicleClassData* data = locked->VehicleData();
    if (data != nullptr && data->Visibility != 0) e = static_cast<float>(data->Visibility) / 64.0f;
  }
  float f = std::sqrt(d) / 1.2f * e;
  if (g_bEnableWeatherExtensions && TheWeather != nullptr) {
    // Taking the drift off the position turns it into the weather map's own coordinates before the
    // cell lookup.
    const int i = TheWeather->GetCellIndex(static_cast<float>(object->XPos()) - TheWeather->DriftX());
    const int j = TheWeather->GetCellIndex(static_cast<float>(object->YPos()) - TheWeather->DriftY());
    if (TheWeather->GetCloudTop(i, j) < object->ZPos()) f *= TheWeather->GetCloudCoverFactor(i, j);
  }
  if (g_bAddACSizeVisual && object->IsSimEntity() && object->IsAirplane()) {
    const SimDrawable* drawable = static_cast<const SimBaseClass*>(object)->Drawable();
    // Scales by size, so a radius of 30 against a normalising factor of 40 gives 0.75; a zero
    // factor skips the step instead of dividing by it.
    if (drawable != nullptr && g_fVisualNormalizeFactor != 0.0f) f *= drawable->Radius() / g_fVisualNormalizeFactor;
  }
  return (light * c + b) * f;
}
