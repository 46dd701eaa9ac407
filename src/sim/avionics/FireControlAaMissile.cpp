// FireControlComputer: the air-to-air missile solution of the Missile, Dogfight and
// MissileOverride modes — the seeker commands, the short-range seeker's search and caged locks, the
// launch zone (ranges, active range and time, time of flight), the seeker's scan and rest
// positions, the uncaged seeker's jitter and the launch record; with the steering circle's size,
// the active-missile test and the launch mark the HUD and the radar pages read.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/FireControlMissileSupport.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/Sensor.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/SMS.h"

namespace {

constexpr float kFeetPerNm = 6076.211f;
// In feet, 20 nm (20 x 6076.211). The close scale below is 5 nm, and the band that switches to it
// runs from 4.5 to 4.75 nm.
constexpr float kNoRadarScale = 121524.22f;
constexpr float kCloseScale = 30381.055f;
constexpr float kCloseTarget = 27342.95f;
constexpr float kFarTarget = 28862.002f;
// Minus 6 degrees in radians.
constexpr float kRestEl = -0.10471974f;
constexpr float kSpotOffEl = -0.06f;
constexpr float kSpotWindow = 0.03f, kWideWindow = 0.06f;
// A signal above the first sets inRange and one below the second clears it; between them the last
// state holds, so a signal wavering about one value does not make it flicker.
constexpr float kInRangeOn = 1.05f, kInRangeOff = 1.01f;
constexpr int kSpecialSrm = 17;
constexpr float kKnotsPerFps = 0.592474f;
constexpr float kRneKnotsToFps = 1.687836f;
constexpr float kActiveMissileSeconds = 80.0f;
// The caged seeker's scan box (rad).
constexpr float kScanAz = 0.01f, kScanElLow = -0.07f, kScanElHigh = -0.05f;

float TargetSpeed(const SimTargetEntry* entry) {
  return entry != nullptr ? ObjectSpeed(entry->BaseData()) : 0.0f;
}

// Whether the entry's object is a sim object that is not a weapon: what a seeker may lock.
bool Lockable(const SimTargetEntry* entry) {
  // A null entry gives a null object, so the next line stops before it reads the entry. Callers
  // rely on the LocalData test there and read the angles without one of their own.
  const SimBaseClass* object = entry != nullptr ? AsSimBase(entry->BaseData()) : nullptr;
  return object != nullptr && !object->IsWeapon() && entry->LocalData() != nullptr;
}

}  // namespace

MissileClass* CurrentMissileOf(SimStores* stores) {
  // Null for an empty station and also for a current weapon that is not a missile.
  return stores != nullptr ? dynamic_cast<MissileClass*>(stores->CurrentWeaponObject()) : nullptr;
}

int MissileSpecificType(const MissileClass* missile) { return missile != nullptr ? SMSClass::SpecificOf(missile) : 0; }

// A solution: the missile's seeker holds a lock, or the launch zone stands against the computer's
// target (a radar missile's seeker takes the target only at the launch).
int FireControlComputer::MissileTargetWord() const {
  const MissileClass* missile = CurrentMissileOf(stores_);
  // Once the missile has left the carried state the answer is 0, whatever its seeker holds.
  if (missile == nullptr || missile->launchState != MissileClass::Carried) return 0;
  return missile->Target() != nullptr || (shootCue && targetEntry != nullptr) ? 1 : 0;
}

// Figures for a frame without a launch zone, kept in the order a zone has: 750 < 2000 < 8000 <
// 10000. The time of flight of 0 matters too, since AaLaunchRecord takes it as no solution and
// sets launchTOF to -1.
void FireControlComputer::MissileDefaults() {
  missileRMax = 10000.0f;
  missileRMin = 750.0f;
  missileRneMax = 8000.0f;
  missileRneMin = 2000.0f;
  missileActiveRange = 0.0f;
  missileActiveTime = -1.0f;
  missileTOF = 0.0f;
}

void FireControlComputer::AirAirMissileSolution() {
  // The pickle held keeps the launch latch; let go, the next press launches the next missile.
  SamplePickle();
  const int type = stores_ != nullptr ? stores_->CurWeaponType() : static_cast<int>(wtNone);
  // The pickle is sampled before this return, so the latch stays current with other weapons
  // selected; the rest of the solution keeps its last values.
  if (type != wtAim9 && type != wtAim120) return;
  MissileClass* missile = CurrentMissileOf(stores_);
  if (missile == nullptr) {
    AaNoMissile();
    AaLaunchRecord(nullptr);
    return;
  }
  // A missile that is leaving has no launch zone any more. If it was slaved, the target angles
  // still follow the computer's target, or rest when there is none.
  if (missile->launchState != MissileClass::Carried) {
    shootCue = false;
    if (missile->isSlave != 0) {
      const SimTargetLocalData* data = targetEntry != nullptr ? targetEntry->LocalData() : nullptr;
      missileTargetAz = data != nullptr ? data->az : 0.0f;
      missileTargetEl = data != nullptr ? data->el : kRestEl;
    }
    MissileDefaults();
    missileFlightTime = -1.0f;
  } else {
    missile->SetPosition(owner_->XPos(), owner_->YPos(), owner_->ZPos());
    AaOnRailScale();
    // The commands come before the seeker and the choice below, so a cage or slave toggle takes
    // effect in this same frame.
    AaCommands(missile);
    if (type == wtAim9 && (subMode_ == Aim9 || masterMode_ == Dogfight)) {
      AaShortRangeSeeker(missile);
    } else {
      if (IsPlayer()) missileToneValue = 0.0f;
      // There is no infrared signal to judge by on this path, so inRange is simply granted.
      inRange = true;
    }
    // With a target, caged and slaved gives the launch zone, and uncaged gives the seeker's own
    // tracking. Without a target, or caged but not slaved, the seeker scans or rests.
    if (targetEntry != nullptr && missile->isCaged != 0 && missile->isSlave != 0) {
      AaLaunchZone(missile);
    } else if (targetEntry == nullptr || missile->isCaged != 0) {
      AaBoreOrScan(missile);
    } else {
      AaUncaged(missile);
    }
  }
  // The angles are read back from the seeker because the next frame starts from them: the scan
  // adds its step to them and the caged search centres its window on them.
  if (missile->SeekerCount() > 0) missile->GetSeekerPos(&missileTargetAz, &missileTargetEl);
  AaLaunchRecord(missile);
}

// Step 1: the station is empty (the last missile went): after a launch the stores step on.
bool FireControlComputer::AaNoMissile() {
  // NoteLaunch sets postDrop at the launch. The step to the next weapon waits until the pickle is
  // let go, and clearing the flag makes it happen once for a launch.
  if (!bombPickle && postDrop) {
    if (stores_ != nullptr) stores_->SelectNextWeapon(1);
    DropTarget();
    postDrop = false;
  }
  shootCue = false;
  MissileDefaults();
  missileTargetAz = 0.0f;
  missileTargetEl = kRestEl;
  return true;
}

// Step 3: the launch-zone scale's full range follows the radar's scale, with a close scale for a
// close target (with a band between the two where it keeps what it had).
void FireControlComputer::AaOnRailScale() {
  const SimSensor* radar = owner_ != nullptr ? owner_->FindSensor(SimSensor::kRadar) : nullptr;
  if (radar == nullptr) {
    missileMaxRange = kNoRadarScale;
    return;
  }
  const float radarScale = radar->RangeNm() * kFeetPerNm;
  // With a 20 nm radar scale, a closing target keeps 20 nm until it is inside 4.5 nm, then gets 5
  // nm; opening again, it keeps 5 nm until beyond 4.75 nm. Without the band a target near the
  // limit would switch the scale back and forth.
  const SimTargetLocalData* data = targetEntry != nullptr ? targetEntry->LocalData() : nullptr;
  if (data == nullptr) {
    missileMaxRange = radarScale;
  } else if (data->range < kCloseTarget) {
    missileMaxRange = kCloseScale;
  } else if (data->range > kFarTarget) {
    missileMaxRange = radarScale;
  }
}

// Step 4: the one-shot commands.
void FireControlComputer::AaCommands(MissileClass* missile) {
  const bool srm = stores_->CurWeaponType() == wtAim9;
  const bool special = MissileSpecificType(missile) == kSpecialSrm;
  // A command is a flag that is cleared once looked at, even when the weapon does not take it.
  // Otherwise a spot or cage press made with a radar missile would act later on a short-range one.
  if (missileBoreSlaveCmd) {
    missile->isSlave = missile->isSlave != 0 ? 0 : 1;
    missileBoreSlaveCmd = false;
  }
  if (missileSpotScanCmd) {
    if (srm && !special) {
      missile->isSpot = missile->isSpot != 0 ? 0 : 1;
      // Leaving spot puts the angles at 0 and -0.06 rad, the middle of the scan box, so the scan
      // starts inside it.
      if (missile->isSpot == 0) {
        missileTargetAz = 0.0f;
        missileTargetEl = kSpotOffEl;
      }
    }
    missileSpotScanCmd = false;
  }
  if (missileCageCmd) {
    if (srm) missile->isCaged = missile->isCaged != 0 ? 0 : 1;
    missileCageCmd = false;
  }
  // This toggles isTD and not the cage itself; with isTD set, AaLaunchRecord uncages the seeker
  // once the signal is strong enough.
  if (missileUncageCmd) {
    if (srm) missile->isTD = missile->isTD != 0 ? 0 : 1;
    missileUncageCmd = false;
  }
  // Set after the toggles, so that none of them can change these three for this missile.
  if (special) {
    missile->isSpot = 1;
    missile->isSlave = 1;
    missile->isTD = 0;
  }
}

// Step 5: the short-range seeker's search, caged locks, power rule, signal and tones.
void FireControlComputer::AaShortRangeSeeker(MissileClass* missile) {
  const bool player = IsPlayer();
  if (player && IsAirplane()) {
    const SimFaults* faults = static_cast<const AircraftClass*>(owner_)->mFaults.get();
    // Tested after the commands, so a slave command given in the same frame does not survive the
    // fault.
    if (faults != nullptr && faults->GetFault(SimFaults::msl) != 0) missile->isSlave = 0;
  }
  const bool classFlag = owner_ != nullptr && (owner_->EntityType()->classInfo[7] & 0x20) != 0;
  const int view = simhook::ViewMode();
  const bool cockpitView = view >= 1 && view <= 5;
  // Aircraft other than the player's search whether caged or not. The player's seeker must be
  // uncaged and, when the class flag is set, the view must be one of 1 to 5.
  const bool searches = !player || (missile->isCaged == 0 && (!classFlag || cockpitView));
  if (searches) {
    if (missile->Target() == nullptr) {
      if (!classFlag) missile->SetSeekerPos(&missileTargetAz, &missileTargetEl);
      // RunSeeker may let a candidate go, so the walk continues until one is still held. The first
      // in list order wins, not the strongest.
      for (SimTargetEntry* e = targetList; e != nullptr && missile->Target() == nullptr; e = e->next) {
        if (!Lockable(e)) continue;
        missile->SetTarget(e);
        missile->RunSeeker();
      }
    } else if (const SimTargetLocalData* lock = missile->Target()->LocalData(); lock != nullptr) {
      // An existing lock is followed by turning the seeker to the target's present angles before
      // it runs.
      float az = lock->az, el = lock->el;
      missile->SetSeekerPos(&az, &el);
      missile->RunSeeker();
    }
  }
  // Must be cleared before the caged seeker runs, which writes it only when it wins a lock near
  // its angles.
  srmSignal = 0.0f;
  if (missile->isCaged != 0) AaCagedSeeker(missile);
  const bool special = MissileSpecificType(missile) == kSpecialSrm;
  if (player && !special && stores_->MissilePowerState() != 2 && stores_->MissilePowerState() != 3) {
    missile->DropTarget();
  }
  float signal = 0.0f;
  // A lock's own infrared strength is the signal while it is held; the value the caged seeker left
  // counts only without one.
  if (missile->Target() != nullptr && missile->Target()->LocalData() != nullptr) {
    signal = missile->Target()->LocalData()->irStrength;
  } else {
    signal = srmSignal;
  }
  signal = std::max(signal, 0.0f);
  srmSignal = signal;
  if (signal > kInRangeOn) inRange = true;
  // Comes second so that it overrides the line above: a signal of 1.2 on an object other than the
  // computer's target is still not in range. A signal of 1.03 on the right target keeps the last
  // frame's answer.
  if (signal < kInRangeOff || missile->Target() != targetEntry) inRange = false;
  if (player) AaTones(missile, signal);
  if (player && missile->Target() != nullptr) {
    const VuEntity* object = missile->Target()->BaseData();
    // The player's lock on a ground object is let go after the tones, which have already been
    // given its signal.
    if (ObjectOnGround(object)) missile->DropTarget();
  }
}

// The caged seeker: held at the target angles, it takes only a lock near them; slaved to the
// computer's target it looks there.
void FireControlComputer::AaCagedSeeker(MissileClass* missile) {
  // The lock is dropped at the start, so a caged seeker has to win it again in each frame.
  missile->DropTarget();
  if (targetEntry == nullptr || missile->isSlave == 0) {
    // Half-widths of a square about the target angles: about 1.7 degrees in spot, 3.4 otherwise.
    const float window = missile->isSpot != 0 ? kSpotWindow : kWideWindow;
    for (SimTargetEntry* e = targetList; e != nullptr; e = e->next) {
      if (!Lockable(e)) continue;
      const float dAz = std::fabs(e->LocalData()->az - missileTargetAz);
      const float dEl = std::fabs(e->LocalData()->el - missileTargetEl);
      if (dAz >= window || dEl >= window) continue;
      missile->SetTarget(e);
      // The seeker is pointed at the caged angles and not at the candidate, so it must pick the
      // object up from where it is held.
      float az = missileTargetAz, el = missileTargetEl;
      missile->SetSeekerPos(&az, &el);
      missile->RunSeeker();
      if (missile->Target() == nullptr) continue;
      // Each offset beyond 0.02 rad counts as no strength rather than as a negative factor.
      const float fEl = std::max((0.02f - dEl) / 0.01f, 0.0f);
      const float fAz = std::max((0.02f - dAz) / 0.01f, 0.0f);
      // Dead centre both factors are 2, so a strength of 1 gives 2 x 2 x 1 / 2 + 0.75 = 2.75. With
      // one offset at 0.01 rad it is 1.75, and with either at 0.02 or more the base of 0.75 is
      // left.
      srmSignal = fEl * fAz * missile->Target()->LocalData()->irStrength / 2.0f + 0.75f;
      return;
    }
    missile->DropTarget();
    return;
  }
  // Slaved, the computer's target is taken as it stands, without the Lockable test or a seeker
  // run.
  missile->SetTarget(targetEntry);
  if (const SimTargetLocalData* data = targetEntry->LocalData(); data != nullptr) {
    float az = data->az, el = data->el;
    missile->SetSeekerPos(&az, &el);
  }
}

// Step 6: the launch zone against the computer's target.
void FireControlComputer::AaLaunchZone(MissileClass* missile) {
  // The caller has checked that targetEntry is set; its local data may still be missing.
  const SimTargetLocalData* data = targetEntry->LocalData();
  if (data == nullptr) return;
  shootCue = true;
  // Z points down, so the height is the negated position.
  const float altitude = -static_cast<float>(owner_->ZPos());
  const float speed = owner_->GetVt();
  const float targetSpeed = TargetSpeed(targetEntry);
  const float aspect = data->aspect;
  const float interceptAz = CalcInterceptAzimuth(owner_, targetEntry);
  missileRMax = missile->GetRMax(altitude, speed, interceptAz, targetSpeed, aspect);
  missileFlightTime = missile->inputData != nullptr ? missile->inputData->maxTime : 0.0f;
  float az = data->az, el = data->el;
  missile->SetSeekerPos(&az, &el);
  if (IsRealisticAvionics() && missile->SeekerType() == 1) {
    const VuEntity* target = targetEntry->BaseData();
    const float targetHeight = target != nullptr ? static_cast<float>(target->ZPos()) : 0.0f;
    // An average speed in ft/s: 23 for each 1000 ft of the target's height, its speed along the
    // aspect, 1500, and half the own knots above 150. A target at 20000 ft and 800 ft/s with
    // aspect 0, seen from 1000 ft/s, gives 460 + 800 + 1500 + 221 = 2981.
    const float v = targetHeight / -1000.0f * 23.0f + std::cos(aspect) * targetSpeed + 1500.0f +
                    (speed * kKnotsPerFps - 150.0f) / 2.0f;
    const float r0 = missile->GetRMax(30000.0f, 675.1344f, 0.0f, 0.0f, 0.0f);
    // The flying time is capped 8 s short of the missile's maximum and then reduced: 20 s becomes
    // 20 - 5 sin(1.4) = 15.07 s, which at 2981 ft/s makes a range of about 44900 ft.
    float t = std::min(missileFlightTime - 8.0f, r0 / 2900.0f);
    t -= 5.0f * std::sin(0.07f * t);
    missileRMax = t * v;
  }
  missileActiveTime = missile->GetActiveTime();
  missileActiveRange = missileActiveTime * (std::cos(aspect) * targetSpeed + altitude / 1000.0f * 23.0f + 1500.0f);
  missileTOF = EstimateMissileTOF(altitude, speed, aspect, targetSpeed, data->range);
  constexpr float kDegrees = 57.29578f;
  // The angle off the nose costs 100 ft a degree. At 10 degrees and aspect 0, with 1000 ft/s
  // against 800, the minimum is 1000 + 0 + 2.05 x 1800 + 1400 = 6090 ft.
  missileRMin = 100.0f * data->ata * kDegrees + 2000.0f * std::sin(aspect) +
                2.05f * (speed + targetSpeed * std::cos(aspect)) + 1400.0f;
  // At 0 fixed fractions serve: a maximum of 10000 ft gives 7500 and 2000. Otherwise the setting
  // is a speed in knots: with 400, 1000 ft/s against 800 at azimuth 0 and a maximum of 60000 ft,
  // the result is 60000 x 1024.9 / 3300, about 18600 ft.
  if (g_nRNESpeed == 0) {
    missileRneMax = 0.75f * missileRMax;
    missileRneMin = 0.2f * missileRMax;
  } else {
    const float closing = speed + targetSpeed * std::cos(data->az) + 1500.0f;
    // A target running away fast enough leaves no closing speed: the simple fraction stands.
    missileRneMax = closing <= 0.0f ? 0.75f * missileRMax
                                    : missileRMax * 1500.0f / closing *
                                          (speed + 1500.0f - (static_cast<float>(g_nRNESpeed) * kRneKnotsToFps + targetSpeed)) /
                                          1500.0f;
    missileRneMin = 0.26f * missileRneMax;
  }
  // The inner limit may not lie inside the missile's minimum range.
  missileRneMin = std::max(missileRneMin, missileRMin);
}

// Step 7: no target or a caged bore seeker: the realistic caged seeker scans its box, else it rests.
void FireControlComputer::AaBoreOrScan(MissileClass* missile) {
  missileTOF = 0.0f;
  shootCue = false;
  if (missile->isCaged != 0 && IsRealisticAvionics() && missile->isSpot == 0) {
    const float dt = gMajorFrameSec;
    missileTargetAz += scanAzRate * dt;
    // Each axis runs at its own rate and turns back at its edge. The clamp is needed with the
    // reversal: an angle left well outside the box could still be outside after the next step, and
    // the rate would flip again and hold it there.
    if (missileTargetAz >= kScanAz || missileTargetAz <= -kScanAz) {
      missileTargetAz = std::clamp(missileTargetAz, -kScanAz, kScanAz);
      scanAzRate = -scanAzRate;
    }
    missileTargetEl += scanElRate * dt;
    if (missileTargetEl >= kScanElHigh || missileTargetEl <= kScanElLow) {
      missileTargetEl = std::clamp(missileTargetEl, kScanElLow, kScanElHigh);
      scanElRate = -scanElRate;
    }
    missile->SetSeekerPos(&missileTargetAz, &missileTargetEl);
    // This also ends a lock the caged seeker won earlier in the frame; srmSignal keeps the value
    // that lock gave, so it can still lead AaLaunchRecord to uncage.
    missile->DropTarget();
    return;
  }
  missileTargetAz = 0.0f;
  missileTargetEl = kRestEl;
  missile->SetSeekerPos(&missileTargetAz, &missileTargetEl);
}

// Step 8: the uncaged seeker tracks its own lock, or wanders about its direction.
void FireControlComputer::AaUncaged(MissileClass* missile) {
  // The figures come from the seeker's own lock, which need not be the computer's target. The
  // range limits are not worked out here and keep their last values.
  if (SimTargetEntry* lock = missile->Target(); lock != nullptr && lock->LocalData() != nullptr) {
    const SimTargetLocalData* data = lock->LocalData();
    const float altitude = -static_cast<float>(owner_->ZPos());
    const float targetSpeed = TargetSpeed(lock);
    shootCue = true;
    missileActiveTime = missile->GetActiveTime();
    missileActiveRange = missileActiveTime * (std::cos(data->aspect) * targetSpeed + altitude / 1000.0f * 23.0f + 1500.0f);
    missileTOF = EstimateMissileTOF(altitude, owner_->GetVt(), data->aspect, targetSpeed, data->range);
    return;
  }
  missileTOF = 0.0f;
  shootCue = false;
  if (stores_->CurWeaponType() == wtAim9 && missile->SeekerCount() > 0) {
    constexpr float kRadPerDegree = 0.017453292f;
    auto uniform = [] { return static_cast<float>(platform::Rand()) / 32767.0f; };
    float az = 0.0f, el = 0.0f;
    missile->GetSeekerPos(&az, &el);
    // Two draws move each angle. For draws from 0 to 1 the azimuth shifts by +0.2 to -0.44 degrees
    // and the elevation by about -0.01 to -0.53, starting from the seeker's present position, so
    // the shifts add up over the frames.
    az += (0.1f - uniform() * 0.31f) * kRadPerDegree;
    az += (0.1f - uniform() * 0.33f) * kRadPerDegree;
    el += (-0.0047197416f - uniform() * 0.24f) * kRadPerDegree;
    el += (-0.0047197416f - uniform() * 0.28f) * kRadPerDegree;
    missile->SetSeekerPos(&az, &el);
  } else {
    float az = 0.0f, el = 0.0f;
    missile->SetSeekerPos(&az, &el);
  }
}

// Step 10: the record the countdown and the HUD take at launch.
void FireControlComputer::AaLaunchRecord(MissileClass* missile) {
  // The record is renewed while a solution stands. Once the missile has left, MissileDefaults has
  // set the time to 0, so the next solution turns launchTOF to -1.
  if (missileTOF > 0.0f) {
    launchTOF = missileTOF;
    // This holds the missile's active time, not a distance; -1 without a target or a missile.
    launchRange = targetEntry != nullptr && missile != nullptr ? missile->GetActiveTime() : -1.0f;
    launchTargetSpeed = TargetSpeed(targetEntry);
    launchAltitude = -static_cast<float>(owner_->ZPos());
  } else {
    launchTOF = -1.0f;
  }
  // With an empty station AaNoMissile has already run in this frame, so it saw postDrop before it
  // is cleared here.
  if (!bombPickle) postDrop = false;
  // The player's seeker uncages itself when isTD is set and the signal passes 0.79, a little above
  // the 0.75 base of a caged lock.
  if (IsPlayer() && missile != nullptr && missile->isTD != 0 && srmSignal > 0.79f) missile->isCaged = 0;
}

float FireControlComputer::GetSteeringCircleSize(float range) const {
  if (!IsRealisticAvionics()) return 0.6f;
  float size = 0.6f;
  // The circle shrinks over the last fifth of the range: with a maximum of 50000 ft, 45000 ft
  // gives 0.6 x (1 - 5000 / 10000) = 0.3.
  const float outer = 0.8f * missileRMax;
  const float halfRne = (missileRneMax - missileRneMin) / 2.0f;
  if (range > outer) {
    const float span = 0.2f * missileRMax;
    size = span > 0.0f ? 0.6f * (1.0f - (range - outer) / span) : 0.6f;
  } else if (range < halfRne) {
    // Close in it shrinks towards the minimum range: with half the no-escape span at 7000 ft and a
    // minimum of 3000, 5000 ft gives 0.6 x 2000 / 4000 = 0.3. The test on the span avoids a
    // division by zero.
    const float span = halfRne - missileRMin;
    size = span > 0.0f ? 0.6f * (range - missileRMin) / span : 0.6f;
  }
  const MissileClass* missile = CurrentMissileOf(stores_);
  // A slaved missile's circle is held to half the size; the floor of 0.1 keeps it from vanishing
  // or turning negative past either limit.
  const float top = missile != nullptr && missile->isSlave != 0 ? 0.3f : 0.6f;
  return std::clamp(size, 0.1f, top);
}

bool FireControlComputer::IsMissileActive() const {
  if (timeToImpact <= 0.0f) return false;
  // The mark is in milliseconds, the sum below in seconds: 50 s to impact with 35 s since the mark
  // makes 85, which passes the limit of 80.
  const float since = (static_cast<float>(gSimElapsedMs.load()) - launchMarkTime) / 1000.0f;
  return timeToImpact + since >= kActiveMissileSeconds;
}

void FireControlComputer::MarkEvent() {
  launchMark = 1;
  launchMarkTime = static_cast<float>(gSimElapsedMs.load());
}

void FireControlComputer::NoteLaunch() {
  postDrop = true;
  const bool airAir = masterMode_ == Missile || masterMode_ == Dogfight || masterMode_ == MissileOverride;
  // In Dogfight the missile may be chosen by dfMissileSubMode instead of the sub-mode, so both are
  // tested. Other launches set postDrop but leave the mark alone.
  if (airAir && (subMode_ == Aim120 || (masterMode_ == Dogfight && dfMissileSubMode == Aim120))) MarkEvent();
}
