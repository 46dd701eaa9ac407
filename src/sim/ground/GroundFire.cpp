// GroundClass: the weapon choice against the current target, and the firing of guns (tracer and
// shell) and surface-to-air missiles.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/entities/CampBase.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/ground/GroundAI.h"
#include "sim/ground/GroundClass.h"
#include "sim/ground/GroundWeaponData.h"
#include "sim/sensors/Irst.h"
#include "sim/sensors/RadarData.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/SMSBase.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GameRandom.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"

namespace {

// Chooses, aims and fires a ground vehicle's weapons. SelectWeapon describes the target to the
// stores; Fire then takes the gun path (FireWithGun, FireGun, then tracers or a shell) or the
// missile path (CanFireMissile, then LaunchMissile). A burst outlives the call that starts it:
// FireWithGun sets the station's bit in firingStations, and RunGuns keeps stepping bullets and
// shells with the gunMatrix FireGun left. Aiming writes its results into the current target's
// local data, so range, az and el may describe a lead point and not the target. Z grows downwards.
constexpr int kAirDomain = 2;
constexpr int kFullRealism = 3;  // the simulation level
constexpr int kLowAirClass = 4, kHighAirClass = 5, kGroundClass = 0;
constexpr float kHighAirFeet = 10000.0f;
constexpr float kFeetToKm = 0.0003048f;
constexpr float kMountX = 2.0f, kMountY = 0.0f, kMountZ = -4.0f;
constexpr int kGunSound = 49, kLaunchSound = 10;
constexpr int kMuzzleFlash = 1, kMuzzleSmoke = 58, kLaunchCloud = 103;
constexpr uint32_t kFireReportOpenMs = 20000;
constexpr float kLeastShellHeight = 2000.0f;
constexpr float kLeastElevation = 0.08726645f;   // 5 degrees
constexpr float kMostElevation = 1.4835297f;     // 85 degrees
constexpr float kTurretTolerance = 0.26179937f;  // 15 degrees
constexpr float kStandingSpeed = 0.1f;
constexpr int kGuiding = 3;
constexpr float kPi = 3.14159265f;
constexpr float kKnotsToFeetPerHour = 6076.2109375f;

float Wrapped(float angle) {
  while (angle > kPi) angle -= 2.0f * kPi;
  while (angle <= -kPi) angle += 2.0f * kPi;
  return angle;
}

// Null both for no target and for one whose object is not a VortanEntity, so callers need a single
// test.
VortanEntity* EntityOf(const SimTargetEntry* target) {
  return target != nullptr ? dynamic_cast<VortanEntity*>(target->BaseData()) : nullptr;
}

std::string NameOf(VortanEntity* entity) {
  if (entity == nullptr) return "nothing";
  if (auto* camp = dynamic_cast<CampBaseClass*>(entity)) {
    char buffer[80] = {};
    camp->GetName(buffer, sizeof buffer, 0);
    return buffer;
  }
  if (auto* vehicle = dynamic_cast<SimVehicleClass*>(entity); vehicle != nullptr && vehicle->VehicleData() != nullptr) {
    return vehicle->VehicleData()->Name();
  }
  return "Unknown";
}

}  // namespace

// Null unless the stores are an SMSBaseClass. A weapon from here therefore proves the stores'
// type, which is why FireWithGun and LaunchMissile can use static_cast on sms.
SimWeapon* GroundClass::CurrentWeapon() const {
  const auto* stores = dynamic_cast<const SMSBaseClass*>(sms.get());
  return stores != nullptr ? stores->GetCurrentWeapon() : nullptr;
}

void GroundClass::SelectWeapon(bool gunsOnly, bool forced) {
  auto* stores = dynamic_cast<SMSBaseClass*>(sms.get());
  SimTargetEntry* target = CurrentTarget();
  VortanEntity* entity = EntityOf(target);
  // Returning here leaves the stores' earlier choice in force.
  if (stores == nullptr || entity == nullptr || target->LocalData() == nullptr) return;
  // Positive when the target is higher than the vehicle, as z grows downwards.
  const float above = static_cast<float>(ZPos() - entity->ZPos());
  int targetClass = kGroundClass;
  if (entity->IsSimEntity()) {
    if (entity->GetDomain() == kAirDomain) {
      // Sim aircraft are split at 10,000 ft above the vehicle, not above the sea.
      targetClass = above < kHighAirFeet ? kLowAirClass : kHighAirClass;
    } else if (VortanEntity* unit = entity->GetCampaignObject(); !entity->IsStatic() && unit != nullptr && unit->IsUnit()) {
      // A unit's movement type serves directly as the target class. Static objects and those
      // without a unit keep kGroundClass.
      targetClass = unit->GetMovementType();
    }
  } else if (entity->IsUnit()) {
    // Airborne campaign units count as low whatever their height; the split above is for sim
    // entities only.
    targetClass = entity->GetDomain() == kAirDomain ? kLowAirClass : entity->GetMovementType();
  } else if (!entity->IsObjective()) {
    // An objective is attacked as kGroundClass; for any other campaign entity no choice is made.
    return;
  }
  // Rounded to whole kilometres: 8,000 ft is 2.44 km and gives 2, 9,000 ft is 2.74 km and gives 3.
  const auto km = static_cast<float>(static_cast<int>(target->LocalData()->range * kFeetToKm + 0.5f));
  stores->SelectBestWeapon(entity->GetDamageModifiers(), targetClass, km, gunsOnly ? 1 : 0, above, forced);
}

int GroundClass::Fire() {
  SimWeapon* weapon = CurrentWeapon();
  if (weapon == nullptr || CurrentTarget() == nullptr) return kNothingFired;
  if (weapon->IsGun()) return FireWithGun(weapon);
  // CanFireMissile is more than a test: it may switch the target, writes the intercept geometry,
  // turns the launcher and hands the missile its target. LaunchMissile relies on that and must
  // follow it directly.
  if (weapon->IsMissile() && CanFireMissile() != 0) return LaunchMissile(weapon);
  return kNothingFired;
}

int GroundClass::FireWithGun(SimWeapon* weapon) {
  auto* gun = static_cast<GunClass*>(weapon);
  const auto* stores = static_cast<const SMSBaseClass*>(sms.get());
  // One bit per hardpoint. Stations from 32 up get no bit, since shifting a 32-bit value that far
  // is undefined.
  const uint32_t bit = stores->curHardpoint >= 0 && stores->curHardpoint < 32 ? 1u << stores->curHardpoint : 0u;
  gun->SetPosition(kMountX, kMountY, kMountZ, 0.0f, 0.0f);
  SimTargetEntry* target = CurrentTarget();
  if (FireGun() == 0) {
    // The report is closed only after 20 s without a new burst, so short pauses between bursts
    // stay within one report.
    if (fireReportOpen && vuxRealTime.load() - fireReportTime > kFireReportOpenMs) {
      SendFireMessage(gun, 0, false, target, vuNullId);
      fireReportOpen = false;
    }
    // Ends the burst, so RunGuns stops pulling this gun's trigger; bullets already in the air are
    // still stepped.
    firingStations &= ~bit;
    return kNothingFired;
  }
  // True at the start of a tracer burst and, because shells never set the bit, at each shell. Both
  // renew the report time, but the opening message goes out only when no report is open.
  if ((firingStations & bit) == 0) {
    if (!fireReportOpen) SendFireMessage(gun, 0, true, target, vuNullId);
    fireReportOpen = true;
    fireReportTime = vuxRealTime.load();
  }
  if (gun->IsTracerGun()) {
    simhook::PlaySfxAt(kGunSound, static_cast<float>(XPos()), static_cast<float>(YPos()), static_cast<float>(ZPos()));
    // Hands the burst over to RunGuns, which keeps firing while this bit is set.
    firingStations |= bit;
    SendTrackMessage(target, kTracerTrack);
    return kTracersFired;
  }
  SendTrackMessage(target, kShellTrack);
  return kShellFired;
}

// Works out the aim point with spread and lead, sends the turret towards it and fires only once
// the turret has come round. A result of 0 is therefore normal while the turret is still turning,
// and repeated calls bring it closer.
int GroundClass::FireGun() {
  auto* gun = dynamic_cast<GunClass*>(CurrentWeapon());
  SimTargetEntry* target = CurrentTarget();
  VortanEntity* entity = EntityOf(target);
  if (gun == nullptr || entity == nullptr || target->LocalData() == nullptr) return 0;
  SimTargetLocalData& local = *target->LocalData();
  const WeaponClassData* data = WeaponClassOf(*gun);
  const bool onGround = entity->OnGround();
  const int skill = ai_ != nullptr ? ai_->skill : 0;

  // The spread of the aim point; the toggle picks which guns aim wide at aircraft.
  const int accuracy = gun->wcPtr != nullptr ? static_cast<uint8_t>(gun->wcPtr->Name[WeaponClassData::kNameSize - 1]) : 0;
  // The last byte of the class's name field is read as a number, not as text; each count widens
  // the spread by 4.
  float spread = static_cast<float>(accuracy) * 4.0f;
  if (!onGround && ((accuracy & 1) != 0) == g_bToggleAAAGunFlag) {
    // With a value of 10, skill 3 and the toggle off, the spread falls from 40 to between 5 and
    // 15. Skill + 1 keeps skill 0 from dividing by zero.
    spread = spread * RandomUnitFloat() / static_cast<float>(skill + 1) + 5.0f;
  }
  spread *= g_fTracerAccuracyFactor;
  float dx = static_cast<float>(entity->XPos() + RandomSigned() * spread - XPos());
  float dy = static_cast<float>(entity->YPos() + RandomSigned() * spread - YPos());
  // The 4 matches kMountZ: the gun sits 4 ft above the vehicle's origin.
  const float dz = static_cast<float>(entity->ZPos() - ZPos()) + 4.0f;
  const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);

  if (!onGround) {
    // The ceiling is in thousands of feet and 0 rules out aircraft. A ceiling of 20 refuses
    // targets with dz below -20,000, that is, more than 20,000 ft up.
    const int ceiling = WeaponCeiling(data);
    if (ceiling == 0 || dz < static_cast<float>(ceiling) * -1000.0f || local.range > WeaponReachFeet(data)) return 0;
  }
  // A gun record without a muzzle speed gives no time of flight: such a gun does not fire.
  if (!(gun->initBulletVelocity > 0.0f)) return 0;
  // Lead: at 6,000 ft and a muzzle speed of 3,000 ft/s the flight takes 2 s, so a target crossing
  // at 500 ft/s is aimed at 1,000 ft ahead. The distance is to the present position, not the led
  // one.
  const float flight = distance / gun->initBulletVelocity;
  dx += entity->XDelta() * flight;
  dy += entity->YDelta() * flight;
  local.az = std::atan2(dy, dx);
  // The sign is turned because up is negative z: a led offset of -3,000 at 4,000 ft across gives
  // about 37 degrees. The 0.1 avoids a division by zero straight overhead.
  local.el = std::atan(-(dz + flight * entity->ZDelta()) / std::sqrt(dx * dx + dy * dy + 0.1f));
  local.range = distance;
  turretAzimuthCommand = local.az;
  turretElevationCommand = local.el;
  // Uses the two commands just set, so it must run before the turret angles are checked.
  AimTurret();

  // A vehicle without kTurret skips the alignment checks against aircraft and fires at once.
  if (onGround || (gndFlags & kTurret) != 0) {
    const float relative = local.el - Pitch();
    // Against aircraft the barrel must stand between 5 and 85 degrees to the hull; for ground
    // targets only the upper limit holds.
    if ((!onGround && relative < kLeastElevation) || relative > kMostElevation) return 0;
    // Wrapped matters at the rear: 3.1 and -3.1 are 0.08 apart, not 6.2. Both axes must be within
    // 15 degrees.
    if (std::fabs(Wrapped(GetDOFValue(0) - (local.az - Yaw()))) > kTurretTolerance ||
        std::fabs(GetDOFValue(1) - relative) > kTurretTolerance) {
      return 0;
    }
  }
  // Kept as a member, because RunGuns goes on firing with this direction after the call has
  // returned.
  GunMatrix(local.az, local.el, gunMatrix);
  if (gun->IsTracerGun()) return FireTracers(gun, target);
  return FireShell(gun, target, local.az, local.el);
}

int GroundClass::FireTracers(SimWeapon* weapon, SimTargetEntry* target) {
  auto* gun = static_cast<GunClass*>(weapon);
  int trigger = 1;
  // Exec may clear the trigger through the pointer; a 0 afterwards means that nothing was fired.
  gun->Exec(&trigger, gunMatrix, target, 0);
  if (trigger == 0) {
    LogPrint(LogCat::weapon, LogLevel::trace, "Ground Unit unable to fire tracer flying = %d, rounds = %d, unlim = %d\n",
             gun->bulletsInFlight, gun->numRoundsRemaining, gun->unlimitedAmmo);
    return 0;
  }
  gndFlags |= kGunFired;
  simhook::PlaySfxAt(kGunSound, static_cast<float>(XPos()), static_cast<float>(YPos()), static_cast<float>(ZPos()));
  const VortanEntity* entity = EntityOf(target);
  LogPrint(LogCat::weapon, LogLevel::trace, "%s Firing tracers at %s, flying = %d, rounds = %d, unlim = %d\n",
           entity != nullptr && entity->OnGround() ? "Ground Unit" : "Air Unit", NameOf(EntityOf(target)).c_str(),
           gun->bulletsInFlight, gun->numRoundsRemaining, gun->unlimitedAmmo);
  return 1;
}

int GroundClass::FireShell(SimWeapon* weapon, SimTargetEntry* target, float azimuth, float elevation) {
  auto* gun = static_cast<GunClass*>(weapon);
  VortanEntity* entity = EntityOf(target);
  // No shell at a sim aircraft less than 2,000 ft above the vehicle.
  if (entity->IsSimEntity() && !entity->OnGround() && ZPos() - entity->ZPos() < kLeastShellHeight) return 0;
  // One shell at a time: the next waits until the last has burst.
  if (gun->shellTarget != nullptr) return 0;
  gndFlags |= kGunFired;
  // Marks the shell as in flight: RunGuns steps the gun while shellTarget is set, and the test
  // above refuses another shell until then.
  gun->SetShellTarget(target);
  LogPrint(LogCat::weapon, LogLevel::trace, "Ground Unit Firing shell at %s\n", NameOf(entity).c_str());
  const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  simhook::PlaySfxAt((platform::Rand() & 1) != 0 ? 1 : 2, x, y, z);

  const float height = (gndFlags & kSeaDomain) != 0 && g_fShipHeight != 0.0f ? g_fShipHeight : 5.0f;
  // Unit vector along the barrel. Its z part is negative for a raised gun, so the flash and the
  // smoke climb with the barrel.
  const float ux = std::cos(elevation) * std::cos(azimuth), uy = std::cos(elevation) * std::sin(azimuth);
  const float uz = -std::sin(elevation);
  const float mz = z - height;
  SimSfxRequest flash = SimSfxRequest::At(kMuzzleFlash, x + 5.0f * ux, y + 5.0f * uy, mz + 5.0f * uz, 1.3f, 7.0f);
  flash.form = SimSfxRequest::Form::moving;
  flash.moving = true;
  flash.dx = XDelta(), flash.dy = YDelta(), flash.dz = ZDelta();
  simhook::AddSfx(flash);
  // Three puffs along the barrel line, larger the further they are from the muzzle.
  constexpr float kSmokeAt[] = {8.0f, 13.0f, 20.0f};
  constexpr float kSmokeScale[] = {0.5f, 1.0f, 1.5f};
  for (int i = 0; i < 3; ++i) {
    SimSfxRequest smoke = SimSfxRequest::At(kMuzzleSmoke, x + kSmokeAt[i] * ux, y + kSmokeAt[i] * uy, mz + kSmokeAt[i] * uz, 4.3f,
                                 kSmokeScale[i]);
    smoke.form = SimSfxRequest::Form::moving;
    smoke.moving = true;
    smoke.dx = XDelta(), smoke.dy = YDelta(), smoke.dz = -10.0f;
    simhook::AddSfx(smoke);
  }
  simhook::AddSfx(SimSfxRequest::At(kLaunchCloud, x, y, z, 4.3f, 201.5f));
  return 1;
}

// Carries on what Fire started, for all gun stations and not just the current one, so a shell or
// burst goes on after another weapon has been chosen.
void GroundClass::RunGuns() {
  auto* stores = dynamic_cast<SMSBaseClass*>(sms.get());
  bool handled = false;
  const int stations = stores != nullptr ? stores->NumHardpoints() : 0;
  for (int n = 0; n < stations; ++n) {
    WeaponStation* station = stores->Hardpoint(n);
    auto* gun = station != nullptr ? dynamic_cast<GunClass*>(station->weapons) : nullptr;
    if (gun == nullptr) continue;
    gun->SetPosition(kMountX, kMountY, kMountZ, 0.0f, 0.0f);
    const uint32_t bit = n < 32 ? 1u << n : 0u;
    if (gun->IsTracerGun()) {
      // Nothing to do only when no bullet flies and no burst is on; flying bullets need stepping
      // after the burst has ended.
      if (gun->bulletsInFlight <= 0 && (firingStations & bit) == 0) continue;
      // The trigger is pulled only with two bullets or fewer in flight. With more, it is released
      // and the next line ends the burst, so a new Fire is needed to start another.
      int trigger = (firingStations & bit) != 0 && gun->bulletsInFlight <= 2 ? 1 : 0;
      if (trigger == 0) firingStations &= ~bit;
      const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos());
      if (trigger != 0) {
        simhook::PlaySfxAt(kGunSound, x, y, static_cast<float>(ZPos()));
        // Lifts the vehicle to 0.7 above ground level while it fires; LocalSteps sets the height
        // anew with its next move.
        SetPosition(XPos(), YPos(), simhook::GroundLevel(x, y) - 0.7f);
        if (gPlayerOptions.SimulationLevel != kFullRealism) {
          SimSfxRequest puff = SimSfxRequest::At(kMuzzleSmoke, x, y, static_cast<float>(ZPos()) - 5.0f, 2.3f, 2.0f);
          puff.form = SimSfxRequest::Form::moving;
          puff.moving = true;
          puff.dx = RandomSigned() * 30.0f, puff.dy = RandomSigned() * 30.0f, puff.dz = -30.0f * RandomUnitFloat();
          simhook::AddSfx(puff);
        }
      }
      gun->Exec(&trigger, gunMatrix, CurrentTarget(), 0);
      // The gun drops the trigger when its rounds run out: the burst is over.
      if (trigger == 0) firingStations &= ~bit;
      handled = true;
    } else if (gun->shellTarget != nullptr) {
      SimTargetEntry* shellTarget = gun->shellTarget;
      // Held across Exec, because the track message below still needs the target even if the gun
      // lets go of it during the step.
      shellTarget->Reference();
      gun->Exec(nullptr, gunMatrix, nullptr, 0);
      SendTrackMessage(shellTarget, kShellTrack);
      shellTarget->Release();
      handled = true;
    }
  }
  // kGunFired is worked out afresh here, so it lasts only while some gun has bullets or a shell to
  // step.
  if (handled) {
    gndFlags |= kGunFired;
  } else {
    gndFlags &= ~kGunFired;
  }
}

int GroundClass::CanFireMissile() {
  auto* missile = dynamic_cast<MissileClass*>(CurrentWeapon());
  if (missile == nullptr) return 0;
  // Land launchers must stand still, at a speed of 0.1 or less; ships may launch under way.
  if ((gndFlags & kSeaDomain) == 0 && std::hypot(XDelta(), YDelta()) > kStandingSpeed) return 0;
  const int skill = ai_ != nullptr ? ai_->skill : 0;

  SensorClass* seeker = missile->Seeker(0);
  const int seekerType = seeker != nullptr ? seeker->Type() : -1;
  if (seekerType == SimSensor::kIRST) {
    // The seeker looks from the missile's own place, so the missile is first given the vehicle's
    // position and angles.
    missile->SetPosition(XPos(), YPos(), ZPos());
    missile->SetYPR(Yaw(), Pitch(), 0.0f);
    auto* infrared = dynamic_cast<IrstClass*>(seeker);
    if (infrared == nullptr || CurrentTarget() == nullptr || infrared->CanSeeObject(CurrentTarget()) == 0) return 0;
  } else if (seekerType == SimSensor::kRadarHoming) {
    auto* illuminator = dynamic_cast<SimMoverClass*>(emitter);
    SimSensor* radar = illuminator != nullptr ? illuminator->FindSensor(SimSensor::kRadar) : nullptr;
    // A radar homing missile needs the radar of the emitter FindEmitter keeps, which may belong to
    // another vehicle of the unit.
    if (radar == nullptr) return 0;
    SimTargetEntry* lock = radar->LockedTarget();
    // The missile follows the radar's lock, so the vehicle takes over the locked object when its
    // own target differs.
    if (lock != nullptr && (CurrentTarget() == nullptr || lock->BaseData() != CurrentTarget()->BaseData())) {
      SetTarget(new SimTargetEntry(lock->BaseData()));
    }
    const bool guiding = lock != nullptr && lock->LocalData() != nullptr && lock->LocalData()->sensorState[SimSensor::kRadar] == kGuiding;
    if (!guiding) {
      // Without a guiding lock a launch is a matter of chance, rarer with skill: 160 in 1,000 at
      // skill 0, 10 in 1,000 at skill 3, none at skill 4.
      const int chance = (4 - skill) * (4 - skill) * 10;
      if (platform::Rand() % 1000 >= chance) return 0;
    }
  }
  // Read again, as the radar branch may have replaced the target.
  SimTargetEntry* target = CurrentTarget();
  VortanEntity* entity = EntityOf(target);
  if (entity == nullptr || target->LocalData() == nullptr) return 0;
  SimTargetLocalData& local = *target->LocalData();

  // Fills in the plain geometry, ataFrom included. When an intercept point is found, range, az and
  // el are then replaced by those of that point, while ataFrom stays.
  CalcGroundRelGeom(this, target);
  const RadarDataType* radarData = GroundRadarData(*this);
  float point[3] = {};
  if (radarData != nullptr && radarData->AverageSpeed > 0 &&
      CalcInterceptPoint(entity, this, point, static_cast<float>(radarData->AverageSpeed) * kKnotsToFeetPerHour) != 0) {
    const float dx = point[0] - static_cast<float>(XPos()), dy = point[1] - static_cast<float>(YPos());
    const float dz = point[2] - static_cast<float>(ZPos());
    local.range = std::sqrt(dx * dx + dy * dy + dz * dz);
    local.az = std::atan2(dy, dx);
    local.el = std::atan2(-dz, std::sqrt(dx * dx + dy * dy));
  }
  // Judged by the range to the intercept point where there is one, so an approaching target can
  // qualify before it is itself in range.
  if (!MissileEnvelope(missile, local, !entity->OnGround())) return 0;
  AimLauncher(missile, local);
  missile->SetTarget(target);
  return 1;
}

bool GroundClass::MissileEnvelope(SimWeapon* weapon, const SimTargetLocalData& local, bool airborne) const {
  auto* missile = static_cast<MissileClass*>(weapon);
  const WeaponClassData* data = WeaponClassOf(*missile);
  const VortanEntity* entity = EntityOf(CurrentTarget());
  const int ceiling = WeaponCeiling(data);
  // A ceiling of 0 marks a weapon for surface targets; any other is refused here, just as a
  // ceiling of 0 is refused against aircraft.
  if (!airborne) return ceiling == 0 && local.range <= WeaponReachFeet(data);
  if (ceiling == 0) return false;
  const float dz = static_cast<float>(entity->ZPos() - ZPos());
  // Limits are z offsets from the vehicle, negative upwards: a ceiling of 40 gives -40,000. The
  // target must lie between top and floor.
  const float top = static_cast<float>(ceiling) * -1000.0f;
  const MissileAuxData* aux = missile->auxData;
  // The missile data's floor; a negative one (none given) leaves the weapon class's.
  const float floor = aux != nullptr && aux->MinEngagementAlt >= 0.0f ? -aux->MinEngagementAlt
                                                                       : static_cast<float>(WeaponFloor(data)) * -32.0f;
  if (dz < top) return false;
  const float r0 = aux != nullptr ? aux->MinEngagementRange : 0.0f;
  // Beyond the reference range the floor drops, by up to a third; without a reference range the
  // floor holds as it is.
  if (aux != nullptr && r0 > 0.0f && local.range >= r0) {
    // With a floor of -300 and r0 of 10,000, a target at 20,000 ft must be 150 ft up; from 30,000
    // ft on the divisor stays at 3 and 100 ft is enough.
    if (dz > floor / std::min(3.0f, local.range / r0)) return false;
  } else if (dz > floor) {
    return false;
  }
  const float reach = missile->GetRMax(static_cast<float>(-ZPos()), 0.0f, 0.0f, entity->GetSpeed(), local.ataFrom);
  return local.range <= reach;
}

void GroundClass::AimLauncher(SimWeapon* weapon, const SimTargetLocalData& local) {
  const float reach = WeaponReachFeet(WeaponClassOf(*weapon));
  // A weapon without a range value gives no ratio: no loft then.
  const float lofted = LoftFor(local.range, reach, GroundLoftDegrees(*this));
  // Set at once, not stepped as in AimTurret, so the launcher points the right way in the same
  // call that allows the launch.
  SetDOF(0, local.az - Yaw());
  // World angles are made relative to the hull, and the launcher never goes below 5 degrees.
  SetDOF(1, std::max(kLeastElevation, lofted + (local.el - Pitch())));
}

int GroundClass::LaunchMissile(SimWeapon* weapon) {
  auto* missile = static_cast<MissileClass*>(weapon);
  auto* stores = static_cast<SMSBaseClass*>(sms.get());
  SimTargetEntry* target = CurrentTarget();
  VortanEntity* entity = EntityOf(target);
  WeaponStation* station = stores->Hardpoint(stores->curHardpoint);
  // The stores release only from a drawn vehicle with a loaded station.
  if (Drawable() == nullptr || station == nullptr || station->weaponCount <= 0) return kNothingFired;
  // Only launches at airborne targets start the battalion's delay.
  if (ai_ != nullptr && ai_->battalionLead != nullptr && entity != nullptr && !entity->OnGround()) SetLeaderReadyTime();
  SendFireMessage(missile, 1, true, target, vuNullId);
  SensorClass* seeker = missile->Seeker(0);
  // Given before Launch, so the missile knows which radar lights its target from the start.
  if (seeker != nullptr && seeker->Type() == SimSensor::kRadarHoming && emitter != nullptr) missile->SetIlluminator(emitter);
  // Held across the stores' hand-over, which drops the station's reference.
  VuReferenceEntity(missile);
  stores->LaunchFromVehicle();
  missile->Launch(target);
  if (ai_ != nullptr) ai_->SetLastLaunched(missile);
  // Woken only when the database has accepted it.
  if (vuDatabase != nullptr && vuDatabase->Insert(missile) != 0) SimDriver.WakeObject(missile);
  const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  simhook::PlaySfxAt(kLaunchSound, x, y, z);
  simhook::AddSfx(SimSfxRequest::At(kLaunchCloud, x, y, z, 1.0f, 201.5f));
  VuDeReferenceEntity(missile);
  return kMissileLaunched;
}

// The delay is kept on the leader and not on the launching vehicle, so one launch holds for the
// battalion. It depends on the radar's fire rate, the skill and the number of vehicles in the
// target's unit, 0 when the target has no unit.
void GroundClass::SetLeaderReadyTime() {
  auto* leader = dynamic_cast<GroundClass*>(ai_->battalionLead->vehicle);
  if (leader == nullptr) return;
  const VortanEntity* entity = EntityOf(CurrentTarget());
  auto* unit = entity != nullptr ? dynamic_cast<UnitClass*>(entity->GetCampaignObject()) : nullptr;
  const int vehicles = unit != nullptr ? unit->CountVehicles() : 0;
  const RadarDataType* data = GroundRadarData(*this);
  const uint32_t interval = data != nullptr && data->AirFireRate > 0 ? static_cast<uint32_t>(data->AirFireRate) : 0u;
  // LocalSteps sets the flag again on the leader when readyTime has passed.
  leader->gndFlags &= ~kReady;
  leader->readyTime = gSimElapsedMs.load() + MissileReadyDelay(interval, ai_->skill, vehicles);
}

// Keeps the present emitter while the database still returns it for its id and it is not dead;
// otherwise picks a new one. Called each local frame, so a lost radar is replaced on the next one.
void GroundClass::FindEmitter() {
  if (emitter != nullptr) {
    const auto* held = dynamic_cast<const VortanEntity*>(emitter);
    const bool alive = vuDatabase != nullptr && vuDatabase->Find(emitterId_) == emitter && held != nullptr && !held->IsDead();
    if (alive) return;
    emitter = nullptr;
  }
  // A vehicle with its own radar is its own emitter and never looks to the rest of the unit.
  if ((gndFlags & kHasRadar) != 0) {
    emitter = this;
    emitterId_ = Id();
    return;
  }
  VortanEntity* unit = GetCampaignObject();
  if (unit == nullptr) return;
  const int radarType = unit->GetRadarType();
  const int components = CampBaseCountComponents(unit);
  for (int i = 0; i < components; ++i) {
    auto* component = dynamic_cast<VortanEntity*>(CampBaseGetComponentByIndex(unit, i));
    // The first living component with the unit's radar type wins. If none is left, emitter stays
    // null and CanFireMissile refuses radar homing missiles.
    if (component == nullptr || component->IsDead() || component->GetRadarType() != radarType) continue;
    emitter = component;
    emitterId_ = component->Id();
    return;
  }
}
