// The reaction to a missile fired at the aircraft: whether the pilot has noticed it (by skill, its
// seeker and the radar warning receiver), the flare against a close gun or heat threat, the stores
// a pilot in trouble gives up, and the flight away from it (drag), across it (beam) or, in its
// last seconds, the break that puts it on the wing line while chaff and flares go out.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "platform/Rand.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/Sensor.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/SMS.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/controllers/WingmanMessages.h"

namespace {

// Watches the missile recorded against the aircraft and flies the reaction to it.
// MissileDefeatCheck measures its range, forgets it when it is dead or has been opening for too
// long, and once it is noticed adds MissileDefeatMode and sets missileTimeToGo to -1.
// MissileDefeat takes that negative value as the start of a new reaction, then goes to
// BeamMissile, DragMissile or, at g_fLastDitchTime and below, LastDitch. The check and the
// last-ditch break share nextFlareTime, so a flare from one delays the next from the other.
constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.5707963f;
constexpr float kForgottenRange = 3038105.5f;  // 500 nm
constexpr float kAssumedClosing = 2000.0f;     // ft/s
// 10 and 20 nm. The beam point is set anew on each call and moves along with the aircraft; the
// drag point is set once per missile and so lies farther out.
constexpr float kBeamOut = 60762.11f, kDragOut = 121524.22f;
constexpr float kMinDefeatHeight = 4000.0f;
constexpr int kInfrared = 0, kRadarHoming = 6;
constexpr int kCloseThreatCall = 66;
constexpr uint32_t kWMAssignTarget = 9, kWMShooterMode = 11;
constexpr VU_TIME kSamOrderMs = 60000;
// Added to nextFlareTime, which already lies 500 ms past the last release: after a flare at 10.0 s
// the check can drop the next at 14.5 s.
constexpr VU_TIME kFlareHoldOffMs = 4000;
// The dispensers' interval between two releases of one kind.
constexpr VU_TIME kReleaseIntervalMs = 500;
// The aircraft type that keeps its stores and its bank limit.
constexpr int kExemptType = 8;
// Weapon choices of the ground attack that a ground launcher does not make the pilot give up.
constexpr int kGroundChoiceA = 11, kGroundChoiceB = 12;

float Deg(float degrees) { return degrees * kRadiansPerDegree; }
// The signed difference keeps the order right when the millisecond counter wraps: time 4294967290
// and now 4 give +10, so the time has passed. The two must lie less than 2^31 ms (about 24 days)
// apart.
bool Passed(VU_TIME time, VU_TIME now) { return static_cast<int32_t>(now - time) >= 0; }

}  // namespace

// Copies what the defeat needs to know at this moment. An object that is not a MissileClass fills
// in only its position, heading and dead state; the other fields keep their defaults.
DigitalBrain::MissileView DigitalBrain::ViewOfMissile(SimBaseClass* object) {
  MissileView view;
  if (object == nullptr) return view;
  view.valid = true;
  view.dead = object->IsDead();
  view.x = static_cast<float>(object->XPos()), view.y = static_cast<float>(object->YPos());
  view.z = static_cast<float>(object->ZPos());
  view.heading = object->Yaw();
  const auto* missile = dynamic_cast<const MissileClass*>(object);
  if (missile == nullptr) return view;
  // Without input data the missile counts as infrared, so the warning receiver cannot reveal it
  // and it has to come within visual range to be noticed.
  view.seekerKind = missile->inputData != nullptr ? missile->inputData->seekerType : kInfrared;
  const SensorClass* first = missile->Seeker(0);
  view.firstSensor = first != nullptr ? first->Type() : -1;
  view.launcher = missile->Parent();
  view.launcherAirborne = view.launcher != nullptr && !view.launcher->OnGround();
  // With no target the default targetRange stays; MissileDefeat treats a negative value as a
  // missile without lock.
  if (missile->Target() != nullptr && missile->Target()->LocalData() != nullptr) {
    view.targetRange = missile->Target()->LocalData()->range;
  }
  return view;
}

void DigitalBrain::ReleaseChaff() { RequestChaff(); }
// Starts the aircraft's countermeasure sequence, the same call MissileDefeat makes on every beam
// or drag frame.
void DigitalBrain::ReleaseFlare() { DropChaffAndFlare(); }

// The selective drop exists only on SMSClass, so with any other stores nothing happens;
// JettisonAll works through the SimStores base instead.
void DigitalBrain::SelectiveJettison() {
  if (auto* sms = dynamic_cast<SMSClass*>(self->GetSMS()); sms != nullptr) sms->AIJettison();
}

void DigitalBrain::JettisonAll() {
  if (SimStores* stores = self->GetSMS(); stores != nullptr) stores->EmergencyJettison();
}

void DigitalBrain::DestroySelf() { self->ApplyDeathMessage(0.0f); }

// The stores a pilot gives up by skill: the best keep what they can, the worst may lose all or eject
// from a sound aircraft.
void DigitalBrain::StoresReaction() {
  // One draw from 0 to 99 decides. Level 1 keeps its stores on 0 to 40, drops selectively on 41 to
  // 90 and drops all on 91 to 99; level 0 destroys itself on 96 to 99. A level outside 0 to 4 does
  // nothing.
  const int n = platform::Rand() % 100;
  enum class Reaction { kNone, kSelective, kAll, kDestroy } reaction = Reaction::kNone;
  switch (skillLevel) {
    case 4: reaction = Reaction::kSelective; break;
    case 3: case 2: reaction = n < 75 ? Reaction::kSelective : Reaction::kNone; break;
    case 1: reaction = n < 41 ? Reaction::kNone : n < 91 ? Reaction::kSelective : Reaction::kAll; break;
    case 0:
      reaction = n < 50 ? Reaction::kAll : n < 80 ? Reaction::kSelective : n < 96 ? Reaction::kNone : Reaction::kDestroy;
      break;
    default: break;
  }
  switch (reaction) {
    case Reaction::kNone: return;
    case Reaction::kSelective: SelectiveJettison(); break;
    case Reaction::kAll:
      // Clears the brain's own selected missile, not the incoming one, before the stores go, so
      // that curMissile does not outlast the weapon it names.
      ForgetMissile();
      JettisonAll();
      break;
    case Reaction::kDestroy:
      ForgetMissile();
      DestroySelf();
      break;
  }
  // The loadout may have changed, so the weapon is chosen again; kNone has already returned and
  // keeps its choice.
  SelectMissile();
}

// Two ways to notice: the warning receiver, at any range but only for a radar-guided missile, or
// plain nearness, which grows with skill.
bool DigitalBrain::MissileNoticed(const MissileView& view, float range) {
  const bool warned = self->FindSensor(SimSensor::kRWR) != nullptr;
  if (warned && view.seekerKind != kInfrared && view.firstSensor != SimSensor::kIRST &&
      (view.seekerKind == kRadarHoming || view.firstSensor == SimSensor::kRadar)) {
    return true;
  }
  // The sighting range is skill + 1.5 nm: 1.5 nm (about 9,100 ft) at level 0, 5.5 nm (about 33,400
  // ft) at level 4.
  return range < (static_cast<float>(skillLevel) + 1.5f) * 6076.211f;
}

void DigitalBrain::MissileDefeatCheck() {
  SimBaseClass* missile = self->IncomingMissile();
  if (missile == nullptr) return;
  const MissileView view = ViewOfMissile(missile);
  if (view.dead) {
    self->ClearIncomingMissiles();
    return;
  }
  const VU_TIME now = gSimElapsedMs.load();
  const float range = std::sqrt(std::pow(view.x - static_cast<float>(self->XPos()), 2.0f) +
                                std::pow(view.y - static_cast<float>(self->YPos()), 2.0f) +
                                std::pow(view.z - static_cast<float>(self->ZPos()), 2.0f));
  // A negative incomingRange means there is no earlier measurement. Each check compares with the
  // one before, so any closing or steady range restarts the clock.
  if (incomingRange < 0.0f || range <= incomingRange) {
    incomingClosingTime = now;
  } else if (now - incomingClosingTime > static_cast<VU_TIME>((6 - skillLevel) * 1000)) {
    // The range has been growing for more than 6 - skill seconds: 2 s at level 4, 6 s at level 0.
    // The 500 nm left in incomingRange makes the next missile's first measurement count as
    // closing.
    self->ClearIncomingMissiles();
    incomingRange = kForgottenRange;
    return;
  }
  incomingRange = range;
  // In the mode already, it is only asked for again. The return keeps the stores reaction and the
  // radio call from being repeated while the defeat is flown.
  if (curMode == MissileDefeatMode) {
    AddMode(MissileDefeatMode);
    return;
  }
  // A precaution against an air target within 12,000 ft that points within 45 degrees of us while
  // we point at least 30 degrees off it. It runs before the notice test, so it can answer a
  // missile the pilot has not seen.
  if (const SimTargetLocalData* data = AirData(); data != nullptr && data->ataFrom < Deg(45.0f) &&
                                                  data->range < 12000.0f && data->ata >= Deg(30.0f)) {
    // The lower range limit shrinks as the target moves aft. At 4,500 ft a target 50 degrees off
    // the nose draws no flare (limit 5,000 ft), one at 90 degrees does (limit 4,000 ft).
    const bool close = (data->ata < Deg(60.0f) && data->range > 5000.0f) ||
                       (data->ata >= Deg(60.0f) && data->ata < Deg(120.0f) && data->range > 4000.0f) ||
                       (data->ata >= Deg(120.0f) && data->range > 3000.0f);
    if (close && Passed(nextFlareTime + kFlareHoldOffMs, now)) {
      ReleaseFlare();
      nextFlareTime = now + kReleaseIntervalMs;
    }
  }
  if (!MissileNoticed(view, range)) return;
  AddMode(MissileDefeatMode);
  missileTimeToGo = -1.0f;
  const SimStores* stores = self->GetSMS();
  const int choice = stores != nullptr ? stores->CurWeaponType() : wtNone;
  // Only a slow aircraft with a known launcher gives up stores: with a refSpeed of 400 it must be
  // below 340. An airborne launcher needs no more; one on the ground must also pass the tests
  // below.
  bool reacts = self->GetKias() < 0.85f * refSpeed && CombatClassOf(self) != kExemptType && view.launcher != nullptr;
  if (reacts && !view.launcherAirborne) {
    const float dx = static_cast<float>(view.launcher->XPos() - self->XPos());
    const float dy = static_cast<float>(view.launcher->YPos() - self->YPos());
    const float dz = static_cast<float>(view.launcher->ZPos() - self->ZPos());
    const bool near = std::sqrt(dx * dx + dy * dy + dz * dz) < g_fAIDropStoreLauncherRange * kNm;
    reacts = near && view.seekerKind != kInfrared && choice != kGroundChoiceA && choice != kGroundChoiceB;
  }
  if (reacts) StoresReaction();
  SendRadioCall(BrainRadioCall{kCloseThreatCall, 0, self->GetPilotSlotVoice(), {self->PilotSlot()}, 1});
}

void DigitalBrain::OrderSamAttack(const MissileView& view) {
  VortanEntity* site = view.launcher;
  // The order names the launcher's campaign unit where there is one, otherwise the launcher
  // itself. Without a valid id nothing is ordered and the own target is kept.
  if (VortanEntity* unit = site != nullptr ? site->GetCampaignObject() : nullptr; unit != nullptr) site = unit;
  if (site == nullptr || site->Id() == VU_ID{}) return;
  ClearTarget();
  SendCommand(WingmanExtent::flight, kWMAssignTarget, site->Id());
  SendCommand(WingmanExtent::flight, kWMShooterMode, site->Id());
  // The value 2 is what MissileDefeat tests, so the order is not sent again on the next frame.
  samAttackOrdered = 2;
  samAttackTime = gSimElapsedMs.load() + kSamOrderMs;
}

void DigitalBrain::MissileDefeat() {
  SimBaseClass* missile = self->IncomingMissile();
  if (missile == nullptr) return;
  const MissileView view = ViewOfMissile(missile);
  if (view.dead) {
    self->ClearIncomingMissiles();
    return;
  }
  if (flightPosition == 0 && view.launcher != nullptr && !view.launcherAirborne && samAttackOrdered != 2 &&
      isLeadFlag && numMembers > 1) {
    OrderSamAttack(view);
  }
  // First frame of a reaction: the flag makes DragMissile choose a fresh point, and the beam is
  // the default until the drag band is met.
  if (missileTimeToGo < 0.0f) {
    newMissileFlag = 1;
    missileTimeToGo = 1000.0f;
    dragMissile = 0;
  }
  const float dx = view.x - static_cast<float>(self->XPos()), dy = view.y - static_cast<float>(self->YPos());
  const float dz = view.z - static_cast<float>(self->ZPos());
  // Time to impact at a fixed 2,000 ft/s, not the real closing speed: 30,000 ft gives 15 s.
  float t = std::sqrt(dx * dx + dy * dy + dz * dz) / kAssumedClosing;
  if (t >= 1000.0f) t = missileTimeToGo - SimFrameTimeSeconds();
  // Held at zero or more, because a negative value would start the reaction over as a new missile.
  missileTimeToGo = std::max(t, 0.0f);
  const float targetNm = view.targetRange / kNm;
  if (missileTimeToGo <= g_fLastDitchTime) {
    LastDitch(dx, dy, dz);
    if (view.targetRange >= 0.0f) {
      CloseInLabel(kDefeatLabels, "Ditching missile %.2f %.3f", targetNm, missileTimeToGo);
    } else {
      CloseInLabel(kDefeatLabels, "Ditching missile (NoLock) %.3f", missileTimeToGo);
    }
    return;
  }
  DropChaffAndFlare();
  if (view.targetRange >= 0.0f) {
    const auto skill = static_cast<float>(skillLevel);
    // The drag band narrows with skill: 8 to 19 nm at level 0, 12 to 15 nm at level 4. Nothing
    // here clears the flag again, so a drag once begun lasts until the next new reaction.
    if (targetNm > skill + 8.0f && targetNm < 19.0f - skill) dragMissile = 1;
    CloseInLabel(kDefeatLabels, dragMissile != 0 ? "Dragging missile %.2f %.3f" : "Beaming missile %.2f %.3f", targetNm,
                 missileTimeToGo);
  } else {
    CloseInLabel(kDefeatLabels, "Beaming missile (NoLock) %.3f", missileTimeToGo);
  }
  if (dragMissile != 0) {
    DragMissile();
  } else {
    BeamMissile();
  }
  // Comes after the beam or drag, so that it limits whatever throttle they left.
  if (view.seekerKind == kInfrared && skillLevel >= 3) throtl = std::min(throtl, 0.99f);
}

// The altitude (z) a beam or a drag flies: low aircraft stay, the rest climb or descend by bands
// that rise with the skill; never below 4,000 ft.
float DigitalBrain::MissileTrackAltitude(bool drag) const {
  // World z points down, hence the sign here and on the return. Each skill level lowers the band
  // limits by 1,000 ft. At level 2 and 15,000 ft a beam climbs to 23,000 ft (below 18,000), while
  // a drag descends to 10,000 ft (above 8,000).
  const auto altitude = static_cast<float>(-self->ZPos());
  const float s = static_cast<float>(skillLevel) * 1000.0f;
  float wanted = altitude;
  if (altitude >= 5000.0f - s) {
    if (!drag) {
      if (altitude < 20000.0f - s) wanted = altitude + 8000.0f;
      else if (altitude < 30000.0f - s) wanted = altitude - 8000.0f;
      else wanted = altitude - 20000.0f;
    } else if (altitude > 30000.0f - s) {
      wanted = altitude - 15000.0f;
    } else if (altitude > 20000.0f - s) {
      wanted = altitude - 8000.0f;
    } else if (altitude > 10000.0f - s) {
      wanted = altitude - 5000.0f;
    } else {
      wanted = altitude + 8000.0f;
    }
  }
  return -std::max(wanted, kMinDefeatHeight);
}

bool DigitalBrain::BeamMissile() {
  const MissileView view = ViewOfMissile(self->IncomingMissile());
  // The two beams, each brought back by half a turn: both still lie across the missile's path.
  float right = view.heading + kHalfPi, left = view.heading - kHalfPi;
  if (right > kPi) right -= kPi;
  if (left < -kPi) left += kPi;
  const float own = self->Yaw();
  // Takes the beam that needs the smaller turn: with the missile heading 0 and own yaw 1.0 rad,
  // the right beam is 0.57 away and the left 2.57.
  const float beam = std::fabs(WrapPi(right - own)) <= std::fabs(WrapPi(left - own)) ? right : left;
  SetTrackPoint(static_cast<float>(self->XPos()) + kBeamOut * std::cos(beam),
                static_cast<float>(self->YPos()) + kBeamOut * std::sin(beam), MissileTrackAltitude(false));
  const float error = AutoTrack(maxGs);
  MachHold(cornerSpeed, self->GetKias(), 0);
  return error < 5.0f;
}

bool DigitalBrain::DragMissile() {
  // The point is fixed when the drag begins, along the missile's heading at that moment; later
  // frames fly to it even if the missile turns.
  if (newMissileFlag != 0) {
    const MissileView view = ViewOfMissile(self->IncomingMissile());
    SetTrackPoint(static_cast<float>(self->XPos()) + kDragOut * std::cos(view.heading),
                  static_cast<float>(self->YPos()) + kDragOut * std::sin(view.heading), MissileTrackAltitude(true));
    newMissileFlag = 0;
  }
  AutoTrack(maxGs);
  return MachHold(cornerSpeed, self->GetKias(), 1);
}

void DigitalBrain::LastDitch(float dx, float dy, float dz) {
  const float* m = self->Dmx();
  // Missile direction in the aircraft's own axes, sideways and downward. The forward part is left
  // out because a roll does not change it.
  const float by = m[3] * dx + m[4] * dy + m[5] * dz;
  const float bz = m[6] * dx + m[7] * dy + m[8] * dz;
  // Angle around the nose: 0 is overhead, 90 the right wing, -90 the left.
  const float b = std::atan2(by, -bz) * 57.29578f;
  // Rolls the shorter way to a wing line, never more than 90 degrees. A missile at 30 needs -60
  // and ends at 90; one at -120 needs -30 and ends at -90.
  RollCmd(b >= 0.0f ? b - 90.0f : b + 90.0f);
  stickCmd(maxGs, maxGs, kGClamped);
  YawCmd(0.0f);
  MachHold(refSpeed, self->GetKias(), 1);
  const float ditch = g_fLastDitchTime;
  const bool carries = self->counterMeasureStation[0].count > 0 || self->counterMeasureStation[1].count > 0;
  // Releases fall only between 80% and 25% of the last-ditch time: for a setting of 2 s, from 1.6
  // s down to 0.5 s to go. The roll and pull above go on regardless.
  if (missileTimeToGo < 0.25f * ditch || missileTimeToGo > 0.8f * ditch || !carries) return;
  const VU_TIME now = gSimElapsedMs.load();
  if (Passed(nextChaffTime, now)) {
    ReleaseChaff();
    nextChaffTime = now + kReleaseIntervalMs;
  }
  if (Passed(nextFlareTime, now)) {
    ReleaseFlare();
    nextFlareTime = now + kReleaseIntervalMs;
  }
}
