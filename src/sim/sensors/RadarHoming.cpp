/*
 * Runs a missile seeker that depends on another entity's radar for its target. Exec checks the
 * held lock, brings the illuminator up to its present form, and then follows either a sim object's
 * radar lock or a campaign unit's target and radar mode. Both paths acquire when there is no lock,
 * drop it when the illuminator no longer supports it, let chaff try to take it, and refresh the
 * launch message last. Messages are sent in the illuminator's name, so a drop has to be announced
 * while both lock and illuminator are still held.
 */
#include "sim/sensors/RadarHoming.h"

#include <cmath>
#include <cstdint>

#include "app/ConfigVars.h"
#include "app/log/MonoPrint.h"
#include "campaign/units/base/Unit.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimCampHandoff.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/Radar.h"
#include "sim/sensors/RadarData.h"
#include "sim/sensors/SeekerMissile.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kGuideMode = 6;
constexpr int kLocked = 3;
constexpr int32_t kPlayerControlled = 0x10000;
constexpr float kPi = 3.14159265f;

// Null and entities that are not sim objects, such as campaign units, give false through the
// failed cast.
bool FlownByPlayer(const VuEntity* object) {
  const auto* sim = dynamic_cast<const SimBaseClass*>(object);
  return sim != nullptr && (IsPlayerVehicle(sim) || sim->IsSetFlag(kPlayerControlled));
}

bool IsSimObject(const VuEntity* object) {
  const auto* entity = dynamic_cast<const VortanEntity*>(object);
  return entity != nullptr && entity->IsSimEntity();
}

RadarClass* RadarOf(VuEntity* illuminator) {
  return dynamic_cast<RadarClass*>(FindSensor(dynamic_cast<SimMoverClass*>(illuminator), SimSensor::kRadar));
}

// The campaign unit's radar mode (a sim object's is its unit's).
int RadarModeOf(const VortanEntity* entity) {
  if (entity == nullptr) return 0;
  const VortanEntity* unit = entity->IsSimEntity() ? entity->GetCampaignObject() : entity;
  return unit != nullptr ? unit->GetRadarMode() : 0;
}

const RadarDataRecord* RadarRecordOf(const VuEntity* illuminator) {
  const auto* entity = dynamic_cast<const VortanEntity*>(illuminator);
  return entity != nullptr ? RadarClassData(entity->GetRadarType()) : nullptr;
}

}  // namespace

RadarHomingClass::RadarHomingClass(int, SimMoverClass* carrier) : SensorClass(carrier) {
  sensorType = kRadarHoming;
  sensorFamily = kRadarFamily;
  // Starts as if the last capture were 5000 ms ago. Below 5000 the unsigned subtraction wraps, but
  // later differences still come out right.
  lastChaffCaptureTime = gSimElapsedMs.load() - 5000u;
}

RadarHomingClass::~RadarHomingClass() { ClearSensorTarget(); }

void RadarHomingClass::SetIlluminator(VuEntity* entity) {
  if (entity == illuminator_.Get()) return;
  if (entity == nullptr) {
    // SendTrackMsg reads both the lock and the illuminator, so this comes before ClearSensorTarget
    // and Reset. Only a campaign illuminator has its drop announced here. A change to another
    // entity that is not null leaves the lock alone.
    if (lockedTarget != nullptr && illuminator_.Get() != nullptr && !IsSimObject(illuminator_.Get())) {
      SendTrackMsg(lockedTarget, RadarClass::kDropped, 0);
    }
    ClearSensorTarget();
  }
  illuminator_.Reset(entity);
}

void RadarHomingClass::FollowIlluminatorForm() {
  VuEntity* held = illuminator_.Get();
  if (held == nullptr) return;
  // SimCampHandoff works on target entries, so the illuminator is wrapped in a temporary one. A
  // different entry that comes back is referenced until SetIlluminator has taken its entity, and a
  // null result clears the illuminator.
  auto* probe = new SimTargetEntry(held);
  probe->Reference();
  SimTargetEntry* now = SimCampHandoff(probe, nullptr, 0);
  if (now != nullptr && now != probe) now->Reference();
  SetIlluminator(now != nullptr ? now->BaseData() : nullptr);
  if (now != nullptr && now != probe) now->Release();
  probe->Release();
}

void RadarHomingClass::AcquireFrom(SimTargetEntry* candidate) {
  if (candidate == nullptr) return;
  // The candidate may come straight from new with no other holder. This reference keeps it alive
  // while the missile and the sensor take it, and the release below gives up only this method's
  // hold.
  candidate->Reference();
  auto* missile = dynamic_cast<SeekerMissile*>(platform);
  // A seeker missile may answer with another entry than the candidate, and that answer is what
  // gets locked.
  SetSensorTarget(missile != nullptr ? missile->TakeTarget(candidate) : candidate);
  candidate->Release();
}

SimTargetEntry* RadarHomingClass::Exec(SimTargetEntry*) {
  CheckLockedTarget();
  FollowIlluminatorForm();
  VuEntity* illuminator = illuminator_.Get();
  if (illuminator == nullptr) {
    if (lockedTarget != nullptr) SendTrackMsg(lockedTarget, RadarClass::kDropped, 0);
    ClearSensorTarget();
    return nullptr;
  }
  return IsSimObject(illuminator) ? SimIlluminatorFrame(illuminator) : CampaignIlluminatorFrame(illuminator);
}

SimTargetEntry* RadarHomingClass::SimIlluminatorFrame(VuEntity* illuminator) {
  RadarClass* radar = RadarOf(illuminator);
  if (radar == nullptr) {
    ClearSensorTarget();
    return nullptr;
  }
  const auto* missile = dynamic_cast<const SeekerMissile*>(platform);
  const int seeker = missile != nullptr ? missile->SeekerType() : 0;
  // Type 7 counts only while its first seeker is a radar-homing one. Without a missile the type is
  // 0, so the pointer is not null wherever it is used here.
  const bool semiActive =
      seeker == 6 || (seeker == 7 && missile->FirstSeeker() != nullptr && missile->FirstSeeker()->Type() == kRadarHoming);
  const auto* fcr = dynamic_cast<const FireControlRadarClass*>(radar);
  // Under a player's fire control radar a semi-active missile is guided only in single-target
  // mode; in other modes the lock goes even if the radar has a target.
  if (FlownByPlayer(illuminator) && semiActive && fcr != nullptr && (fcr->flags & FireControlRadarClass::kSingleTarget) == 0) {
    ClearSensorTarget();
    return nullptr;
  }
  SimTargetEntry* radarLock = radar->CurrentTarget();
  // Compares the entities, not the entries, since two entries can wrap the same object. After the
  // clear, the block below can take the radar's new target in the same frame.
  if (radarLock != nullptr && lockedTarget != nullptr && radarLock->BaseData() != lockedTarget->BaseData()) {
    ClearSensorTarget();
  }
  if (lockedTarget == nullptr) {
    const auto* vehicle = static_cast<const VortanEntity*>(illuminator);
    // The guide mode is asked of a ground vehicle only when acquiring; a lock already held does
    // not depend on it here.
    if (vehicle->OnGround() && RadarModeOf(vehicle) != kGuideMode) return nullptr;
    AcquireFrom(radarLock);
    if (lockedTarget == nullptr) return nullptr;
  }
  radarLock = radar->CurrentTarget();
  // Having a target is not enough: the radar itself must have reached the locked state. Otherwise
  // even a lock acquired a moment ago in this frame is dropped.
  if (radarLock == nullptr || radarLock->LocalData()->sensorState[kRadar] != kLocked) {
    ClearSensorTarget();
    return nullptr;
  }
  CheckChaff(lockedTarget);
  // CheckChaff may have changed the lock, so it is tested again. The radar's own entry is passed,
  // and the message is therefore about the radar's target and uses that entry's last event.
  if (lockedTarget != nullptr) LaunchMessages(radarLock);
  return lockedTarget;
}

// Needs a lock when the illuminator is a flight. Other units keep it by radar mode alone, while a
// flight must have the target within twice its radar's scan half-angle.
bool RadarHomingClass::CampaignKeeps(VuEntity* illuminator) const {
  const auto* unit = static_cast<const VortanEntity*>(illuminator);
  if (!unit->IsFlight()) return unit->GetRadarMode() == kGuideMode;
  const RadarDataRecord* record = RadarRecordOf(illuminator);
  float bearing = std::fabs(CalcRelAzToObject(illuminator, lockedTarget->BaseData()));
  // Folds the angle to the shorter way round: 6.0 radians becomes about 0.28. With a scan
  // half-angle of 1.0 the limit is 2.0 radians, so that target is kept.
  if (bearing > kPi) bearing = 2.0f * kPi - bearing;
  return record != nullptr && bearing <= 2.0f * record->ScanHalfAngle;
}

SimTargetEntry* RadarHomingClass::CampaignIlluminatorFrame(VuEntity* illuminator) {
  if (lockedTarget == nullptr) {
    UnitClass* unit = static_cast<VortanEntity*>(illuminator)->IsUnit() ? AsUnit(illuminator) : nullptr;
    VuEntity* target = unit != nullptr && vuDatabase != nullptr ? vuDatabase->Find(unit->GetTargetId()) : nullptr;
    // Only a target that exists as a sim object can be locked; until then the lock stays empty and
    // the lookup is repeated next frame.
    if (target != nullptr && IsSimObject(target)) AcquireFrom(new SimTargetEntry(target));
    if (lockedTarget == nullptr) return nullptr;
  }
  if (!CampaignKeeps(illuminator)) {
    // Must precede the clear, which takes away the entry the message is about.
    SendTrackMsg(lockedTarget, RadarClass::kDropped, 0);
    ClearSensorTarget();
    return nullptr;
  }
  CheckChaff(lockedTarget);
  if (lockedTarget != nullptr) LaunchMessages(lockedTarget);
  return lockedTarget;
}

void RadarHomingClass::LaunchMessages(SimTargetEntry* radarLock) {
  const auto* object = static_cast<const VortanEntity*>(lockedTarget->BaseData());
  const auto* missile = dynamic_cast<const SeekerMissile*>(platform);
  const int seeker = missile != nullptr ? missile->SeekerType() : 0;
  // No launch messages go out for a target that is itself a weapon, nor from seeker types 1 and 8.
  if ((object != nullptr && object->IsWeapon()) || seeker == 1 || seeker == 8) return;
  const uint32_t now = gSimElapsedMs.load();
  if (now - lastLaunchMsgTime > static_cast<uint32_t>(g_nTrackLaunchSendInterval)) {
    SendTrackMsg(radarLock, RadarClass::kLaunch, 0);
  }
}

void RadarHomingClass::CheckChaff(SimTargetEntry* entry) {
  // The watch hands over a bundle once, so one that fails a test below, or meets an illuminator
  // without a radar record, is not weighed again.
  VuEntity* bundle = chaff_.NewBundle(entry);
  const RadarDataRecord* record = RadarRecordOf(illuminator_.Get());
  if (bundle == nullptr || record == nullptr) return;
  // At 5000 feet the share is 0.5; with a ChaffChance of 0.6, w is 0.3, and a draw of 0.29 goes on
  // to the cone test while 0.3 does not.
  const float w = SearchRadarChaffShare(entry->LocalData()->range) * record->ChaffChance;
  if (ChaffDraw() >= w) return;
  MonoPrint("Yes %f %08x\n", static_cast<double>(w), static_cast<unsigned>(reinterpret_cast<uintptr_t>(entry)));
  if (!ChaffInNoseCone(platform, bundle, kChaffCone)) return;
  auto* capture = new SimTargetEntry(bundle);
  capture->Reference();
  SetSensorTarget(capture);
  capture->Release();
  lastChaffCaptureTime = gSimElapsedMs.load();
}

void RadarHomingClass::SendTrackMsg(SimTargetEntry* entry, int event, int value) {
  VuEntity* illuminator = illuminator_.Get();
  if (illuminator == nullptr || entry == nullptr) return;
  // Stamped before the filters below, so a launch message they hold back also waits a full
  // interval before the next attempt.
  if (event == RadarClass::kLaunch) lastLaunchMsgTime = gSimElapsedMs.load();
  SimTargetLocalData& ld = *entry->LocalData();
  auto* object = static_cast<VortanEntity*>(entry->BaseData());
  // An event equal to the last one is not repeated, except a launch against a player's aircraft,
  // which is sent again at each refresh.
  if (event == ld.lastTrackEvent && !(event == RadarClass::kLaunch && FlownByPlayer(object))) return;
  // A drop is meaningless to a target that was never told of an event, and only airplanes are told
  // at all.
  if ((ld.lastTrackEvent == 0 && event == RadarClass::kDropped) || object == nullptr || !object->IsAirplane()) return;
  ld.lastTrackEvent = event;
  VuTargetEntity* to = g_bMPFix5_Second ? OwnerSessionOf(object) : nullptr;
  // Without the option, or when no owning session is found, the message goes to the whole local
  // game.
  auto* message = new TrackMsg(static_cast<uint16_t>(event), illuminator->Id(), to != nullptr ? to : LocalGameTarget(), true);
  message->value = static_cast<uint16_t>(value);
  message->trackedId = object->Id();
  VortanSendMessage(message, false);
}
