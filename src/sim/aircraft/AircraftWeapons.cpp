// AircraftClass::WeaponsExec: the gun while the trigger is held and, by the fire control
// computer's master mode, the release of missiles, bombs, rockets and reconnaissance pictures.
// The weapons themselves are the stores'; this side keeps the sounds, messages and counters.
#include <algorithm>

#include "app/PlayerOptions.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "platform/Rand.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftHooks.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

// Runs an aircraft's weapons once per WeaponsExec call, gun first and then at most one kind of
// release. The stores decide whether anything really fires, and their return values gate the
// sounds, messages and counters here. Requests arrive as flags on the fire control computer:
// missiles and pictures go on releaseConsent, bombs and rockets on bombRelease, and postDrop marks
// a release already made. The gun keeps its own state from call to call in the firing flag and
// gunStartWindow_, so GunStep has to run on calls with the trigger up as well.
int gMissilesLaunched = 0;
int gBombsDropped = 0;

namespace {

// A distance along z that shrinks at kGunWindowRate per second: 20000 / 60000 empties it in a
// third of a second of firing.
constexpr float kGunStartWindow = 20000.0f;
constexpr float kGunWindowRate = 60000.0f;
constexpr int kLaunchSound = 10, kAirGroundLaunchSound = 11, kRocketSound = 12, kDefaultRocketPodSound = 108;
// The weapon-fire message kinds.
constexpr int kGunKind = 0, kWeaponKind = 1, kRadarTargetKind = 2, kHarmKind = 4, kAirGroundKind = 5, kRocketKind = 6,
              kCameraKind = 7;
constexpr int kAirToAirDomain = 2, kAirToGroundDomain = 1;
constexpr int kRocketClass = 1;
constexpr uint8_t kReconAction = 21;
// The brain's landing statuses in which it keeps master arm as it is: landed, taxiing off.
constexpr int kLanded = 16, kTaxiOff = 17;

// The entity a reconnaissance picture shows without a renderer: the target, or one of a
// deaggregated unit's vehicles at random.
VU_ID PhotographedEntity(VortanEntity* target) {
  // The cast gives null for anything that is not a campaign unit, and such a target is shown as
  // itself. So is an aggregated unit, or one whose vehicle list is missing or empty. The target
  // must not be null.
  auto* unit = dynamic_cast<CampBaseClass*>(target);
  VuLinkedList* vehicles = unit != nullptr && !unit->IsAggregate() ? unit->GetComponentList() : nullptr;
  if (vehicles == nullptr) return target->Id();
  std::vector<VuEntity*> listed;
  VuListIterator walk(vehicles);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) listed.push_back(entity);
  if (listed.empty()) return target->Id();
  // Among count - 1 as always; a single vehicle is the one taken.
  const size_t span = listed.size() > 1 ? listed.size() - 1 : 1;
  return listed[static_cast<size_t>(platform::Rand()) % span]->Id();
}

}  // namespace

// With realistic avionics either trigger detent fires the player's gun; otherwise the second
// detent is ignored and the trigger alone counts. Both cases need the aircraft off the ground and
// master arm exactly at kArm.
bool GunFiring(bool realisticPlayer, bool onGround, int masterArm, bool trigger, bool secondDetent) {
  const bool armed = masterArm == SimStores::kArm;
  if (realisticPlayer) return !onGround && armed && (secondDetent || trigger);
  return trigger && !onGround && armed;
}

void AircraftClass::WeaponsExec() {
  if (!Sms) return;
  const bool combat = autopilotType == kCombatAP;
  const bool inAir = !IsOnGround();
  const int atc = theBrain ? theBrain->atcStatus : 0;
  // Arming comes before GunFiring reads master arm, so an aircraft on the combat autopilot can
  // fire in the same call that arms it. Without a brain the status counts as 0, which does not
  // hold arming back.
  if (combat && Sms->GetMasterArm() != SimStores::kArm && inAir && atc != kLanded && atc != kTaxiOff) {
    Sms->SetMasterArm(SimStores::kArm);
  }
  const bool player = isDigital == 0;
  const bool fire = GunFiring(player && IsRealisticAvionics(), IsOnGround(), Sms->GetMasterArm(), gunTrigger != 0,
                              secondDetent != 0);
  // The gun is stepped before the test for a fire control computer, so it works on an aircraft
  // that has none.
  if (Sms->HasGun()) GunStep(fire);
  if (!FCC) return;
  // While the stores designate, consent belongs to the laser. The return also applies on the
  // ground, so the same press never goes on to release a weapon.
  if (Sms->LaserDesignating() && FCC->releaseConsent) {
    if (inAir) Sms->LaserRelease();
    return;
  }
  switch (FCC->GetMasterMode()) {
    case SimFireControl::kMissile:
    case SimFireControl::kDogfight:
    case SimFireControl::kMissileOverride: AirToAirRelease(kWeaponKind); break;
    case SimFireControl::kAirGroundMissile: AirToAirRelease(kAirGroundKind); break;
    case SimFireControl::kAirGroundHARM: AirToAirRelease(kHarmKind); break;
    case SimFireControl::kAirGroundBomb:
      if (FCC->GetSubMode() == SimFireControl::kRCKT) {
        RocketRelease();
      } else {
        BombRelease();
      }
      break;
    case SimFireControl::kAirGroundLaser:
      if (FCC->bombRelease) {
        Sms->LaserBombSequence(FCC->GetSubMode(), CurrentTarget());
        BombRelease();
      }
      break;
    case SimFireControl::kAirGroundCamera: CameraRelease(); break;
    default: break;
  }
}

// Turns the steady firing state into start and stop events by comparing the result of GunExec with
// the firing flag left by the previous call. The flag must be read before it is changed below, or
// the start and stop messages would be lost.
void AircraftClass::GunStep(bool fire) {
  const bool player = isDigital == 0;
  const bool firing = Sms->GunExec(fire, DmxRows(), targetList, player);
  const bool wasFiring = IsSetFlag(SimFlag::firing);
  const AuxAeroData* aux = theAirframe ? theAirframe->auxaeroData : nullptr;
  const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  SimTargetEntry* target = CurrentTarget();
  if (firing) {
    if (!player) {
      if (aux != nullptr) simhook::PlaySfxAt(aux->sndGunEnd, x, y, z);
    } else if (wasFiring) {
      // The loop starts once the start sound's window has run out.
      float raise = 0.0f;
      if (gunStartWindow_ > 0.0f) {
        gunStartWindow_ -= kGunWindowRate * gMajorFrameSec;
        raise = std::max(gunStartWindow_, 0.0f);
      }
      // The loop is requested on each firing step after the first, displaced in z by what is left
      // of the window. With a 0.05 s frame a full window gives offsets of 17000, 14000 and so on
      // down to 0.
      if (aux != nullptr) simhook::PlaySfxAt(aux->sndGunLoop, x, y, z - raise);
    }
    if (!wasFiring) {
      if (player && aux != nullptr) simhook::PlaySfxAt(aux->sndGunStart, x, y, z);
      SendFireMessage(Sms->GunObject(), kGunKind, true, target, vuNullId);
      if (player) aircrafthook::GunEffect(true);
      SendTrackMessage(target, kTracerTrack);
    }
    SetFlag(SimFlag::firing);
    return;
  }
  if (!wasFiring) return;
  if (player) {
    // Refilled when the burst ends, ready for the player's next one.
    gunStartWindow_ = kGunStartWindow;
    if (aux != nullptr) simhook::PlaySfxAt(aux->sndGunEnd, x, y, z);
  }
  SendFireMessage(Sms->GunObject(), kGunKind, false, target, vuNullId);
  if (player) aircrafthook::GunEffect(false);
  UnSetFlag(SimFlag::firing);
}

// Serves air-to-ground missiles and HARMs too; messageKind tells them apart in the message and the
// sound.
void AircraftClass::AirToAirRelease(int messageKind) {
  if (!FCC->releaseConsent || FCC->postDrop || !Sms->HasCurrentWeapon() || Sms->CurWeaponCount() == 0) return;
  // Weapon, domain and guidance are read before LaunchMissile so that they describe the missile
  // about to go, whatever the launch does to the current selection.
  SimBaseClass* weapon = Sms->CurrentWeaponObject();
  const int domain = Sms->CurWeaponDomain();
  const bool radarGuided = Sms->CurrentWeaponRadarGuided() && FCC->GetSubMode() == SimFireControl::kMRM;
  if (FCC->GetSubMode() == SimFireControl::kMRM) FCC->NoteMrmLaunch();
  // One press releases once: the computer clears the latch when the button is let go.
  FCC->postDrop = true;
  // A refused launch leaves postDrop set, so it uses up the press without a count, message or
  // sound.
  if (Sms->LaunchMissile() == 0) return;
  const bool player = isDigital == 0;
  if (player) ++gMissilesLaunched;
  if (!player && theBrain) {
    // Clearing the lowest bit rounds the time down to an even millisecond: 1001 becomes 1000.
    theBrain->RecordMissileLaunch(weapon, gSimElapsedMs.load() & ~1u);
    if (domain == kAirToAirDomain) theBrain->airToAirWeapons = std::max(theBrain->airToAirWeapons - 1, 0);
    if (domain == kAirToGroundDomain) theBrain->airToGroundWeapons = std::max(theBrain->airToGroundWeapons - 1, 0);
  }
  SimTargetEntry* target = CurrentTarget();
  // The target travels with the message only for a radar guided weapon in the MRM submode; the
  // other launches send null.
  if (messageKind == kWeaponKind && radarGuided) {
    SendFireMessage(weapon, kRadarTargetKind, true, target, vuNullId);
  } else {
    SendFireMessage(weapon, messageKind, true, nullptr, vuNullId);
  }
  trackCounter_ = 0;
  const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  simhook::PlaySfxAt(messageKind == kWeaponKind ? kLaunchSound : kAirGroundLaunchSound, x, y, z);
}

void AircraftClass::RocketRelease() {
  const bool pod = Sms->HasCurrentWeapon() && Sms->CurWeaponClass() == kRocketClass;
  // With no request, or with something other than a rocket pod selected, this resets laser
  // guidance and both release flags, so a stale request cannot fire a pod selected later.
  if (!FCC->bombRelease || !pod) {
    Sms->ClearLaserGuidance();
    FCC->postDrop = false;
    FCC->bombRelease = false;
    return;
  }
  const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  const int sound = Sms->RocketPodSound();
  simhook::PlaySfxAt(sound != 0 ? sound : kDefaultRocketPodSound, x, y, z);
  SimBaseClass* weapon = Sms->CurrentWeaponObject();
  if ((Sms->Flags() & SimStores::kLaserGuidance) != 0) {
    SendFireMessage(weapon, kRocketKind, true, nullptr, weapon != nullptr ? weapon->Id() : vuNullId);
  }
  // On a refused launch bombRelease stays set, so the next call in this mode tries again; a
  // missile press, in contrast, is spent.
  if (Sms->LaunchRocket() == 0) return;
  ++gBombsDropped;
  FCC->bombRelease = false;
  FCC->postDrop = true;
  simhook::PlaySfxAt(kRocketSound, x, y, z);
}

void AircraftClass::BombRelease() {
  // DropBomb is reached only when a release is requested. If it returns 0 the request stays
  // pending and postDrop is untouched.
  if (!FCC->bombRelease || Sms->DropBomb(1) == 0) return;
  FCC->bombRelease = false;
  FCC->postDrop = true;
}

void AircraftClass::CameraRelease() {
  if (IsOnGround() || !FCC->releaseConsent || !Sms->HasCurrentWeapon()) return;
  // The first waypoint with the reconnaissance action supplies the subject. If there is none, or
  // it has no target, the message still goes out with vuNullId as the photographed entity.
  WayPointClass* recon = firstWaypoint;
  while (recon != nullptr && recon->GetWPAction() != kReconAction) recon = recon->GetNextWP();
  VortanEntity* target = recon != nullptr ? recon->GetWPTarget() : nullptr;
  VU_ID photographed = vuNullId;
  if (target != nullptr) {
    if (simhook::HasMainViewpoint()) NotBuiltYet("the reconnaissance camera's view test");
    photographed = PhotographedEntity(target);
  }
  SendFireMessage(Sms->CurrentWeaponObject(), kCameraKind, true, nullptr, photographed);
}
