// SMSClass: jettison of single stations, the selective, emergency and AI jettisons and the drop of
// empty tanks. A jettisoned station falls as an effect and its weapon objects are removed.
#include <algorithm>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/SimWeapon.h"
#include "sim/weapons/WeaponGraphics.h"

namespace {

// Empties stations without firing what hangs on them. The jettison methods differ in which
// stations they choose and all end in DetachWeapon, which takes the drawables off, starts the
// falling effects, tells the airframe about a tank and then clears the chain and the counts.
// JettisonStation resets the current weapon before that, while DropEmptyTanks calls DetachWeapon
// directly. The loops run from the highest hardpoint down to 1 and leave hardpoint 0 alone, and
// bits in smsFlags keep the emergency jettison and the tank drop from running twice.
constexpr int kFallingStoreEffect = 33;
constexpr int kJettisonSound = 134;
constexpr int kTankClass = 5;
constexpr int kClassNone = 0, kClassAA = 4;
constexpr uint32_t kFullAvionics = 0x1;
constexpr uint32_t kAirGroundDomain = 0x2;
constexpr float kEmptyTank = 0.1f;
constexpr uint16_t kTrackJettison = 8, kTrackSelectStation = 9;

void FallingStore(const SimVehicleClass& vehicle, float x, float y, float z) {
  SimSfxRequest request;
  request.kind = kFallingStoreEffect;
  request.x = x, request.y = y, request.z = z;
  request.dx = vehicle.XDelta(), request.dy = vehicle.YDelta(), request.dz = vehicle.ZDelta();
  request.timeToLive = 30.0f;
  request.scale = 1.0f;
  request.moving = true;
  request.form = SimSfxRequest::Form::moving;
  simhook::AddSfx(request);
}

}  // namespace

void SendStoresTrack(SimVehicleClass* owner, uint16_t kind, int n);

void SMSClass::DetachWeapon(int n, int silent) {
  WeaponStation* station = Hardpoint(n);
  if (station == nullptr || ownship == nullptr) return;
  // Nothing leaves an unloaded airframe on the machine that flies it.
  if (ownship->IsLocal() && LoadFactor() <= 0.0f && (!IsRealisticAvionics() || Airborne())) return;
  const float x = static_cast<float>(ownship->XPos()), y = static_cast<float>(ownship->YPos());
  const float z = static_cast<float>(ownship->ZPos());
  if (station->weapons != nullptr || station->GetRackDrawable() != nullptr) {
    SimDrawable* dropped = station->GetRackDrawable();
    SimDrawable* model = ownship->Drawable();
    if (dropped != nullptr) {
      station->SetRackDrawable(nullptr);
      // The weapons come off the rack first, each with its own falling effect; the rack then
      // leaves the model as the dropped drawable.
      for (SimWeapon* w = station->weapons; w != nullptr; w = w->nextOnStation) {
        if (SimDrawable* d = w->Drawable(); d != nullptr) {
          weapongraphics::Detach(dropped, d, std::max(w->rackSlot, 0));
          w->SetDrawable(nullptr);
          FallingStore(*ownship, x, y, z);
        }
      }
    } else if (station->weapons != nullptr && station->weapons->Drawable() != nullptr) {
      dropped = station->weapons->Drawable();
      station->weapons->SetDrawable(nullptr);
    }
    if (dropped != nullptr) {
      if (model != nullptr) weapongraphics::Detach(model, dropped, ModelSlot(n));
      FallingStore(*ownship, x, y, z);
      if (silent == 0) simhook::PlaySfxAt(kJettisonSound, x, y, z);
    }
  }
  if (station->GetWeaponClass() == kTankClass && Airframe() != nullptr) {
    // The side of the tank decides the number passed on. With 10 hardpoints the middle is 9 / 2 +
    // 1 = 5, so a tank on 3 gives 7, one on 7 gives 6 and one on 5 gives 8.
    const int middle = (numHardpoints - 1) / 2 + 1;
    Airframe()->DropTank(n < middle ? 7 : n > middle ? 6 : 8);
  }
  // Every weapon object of the chain goes, in every game type: the station is empty afterwards.
  while (SimWeapon* weapon = station->weapons) {
    station->weapons = weapon->nextOnStation;
    weapon->nextOnStation = nullptr;
    RemoveStore(n, station->weaponId);
    weapon->shownOnStation = false;
    // The selection is cleared before the reference is released, since the release may destroy the
    // weapon and leave curWeapon dangling.
    if (weapon == curWeapon) curWeapon = nullptr;
    VuDeReferenceEntity(weapon);
  }
  const int c = station->GetWeaponClass();
  // This needs weaponCount before it is zeroed below; the floor of 0 keeps the class total from
  // going negative when the two counts disagree.
  if (c >= 0 && c < kWeaponClasses) classCount[c] = std::max(0, classCount[c] - station->weaponCount);
  station->weaponCount = 0;
  UpdateStoresLimits();
}

void SMSClass::JettisonStation(int n) {
  ResetCurrentWeapon(-1);
  DetachWeapon(n, 0);
}

void SMSClass::SelectiveJettison(uint32_t mask) {
  for (int n = numHardpoints - 1; n >= 1; --n) {
    // Bit n stands for hardpoint n: a mask of 0x28 jettisons 5 and then 3. With the master arm on
    // safe no station goes.
    if ((mask & (1u << n)) == 0 || masterArm_ == kSafe) continue;
    LogPrint(LogCat::weapon, LogLevel::trace, "Jettison station %d at %ld\n", n,
             static_cast<long>(gSimElapsedMs.load()));
    JettisonStation(n);
    SendStoresTrack(ownship, kTrackSelectStation, n);
  }
}

void SMSClass::EmergencyJettison() {
  if ((smsFlags & kEmergencyJettisonDone) != 0 || ownship == nullptr) return;
  if (ownship->OnGround() && !(IsRealisticAvionics() && gndJettEnable != 0)) return;
  const auto* aircraft = dynamic_cast<const AircraftClass*>(ownship);
  const bool full = aircraft != nullptr && (aircraft->acFlags & kFullAvionics) != 0;
  for (int n = numHardpoints - 1; n >= 1; --n) {
    WeaponStation* station = Hardpoint(n);
    const int c = station->GetWeaponClass();
    // A tank on hardpoint 5 counts as racked even without a rack drawable.
    const bool racked = station->GetRackDrawable() != nullptr || (n == 5 && c == kTankClass);
    bool go;
    if (full) {
      // With full avionics hardpoints 1 and 9 and the two excluded classes stay, and the rest must
      // be racked. Otherwise g_bEmergencyJettisonFix decides whether the class or the rack is the
      // test.
      go = n != 1 && n != 9 && c != kClassAA && c != kClassNone && racked;
    } else if (g_bEmergencyJettisonFix) {
      go = c != kClassAA && c != kClassNone;
    } else {
      go = racked;
    }
    if (!go) continue;
    if (!full && !g_bEmergencyJettisonFix) {
      LogPrint(LogCat::weapon, LogLevel::trace, "Jettison station %d at %ld\n", n,
               static_cast<long>(gSimElapsedMs.load()));
    }
    JettisonStation(n);
  }
  SendStoresTrack(ownship, kTrackJettison, 0);
  smsFlags |= kEmergencyJettisonDone;
}

void SMSClass::AIJettison() {
  for (int n = numHardpoints - 1; n >= 1; --n) {
    WeaponStation* station = Hardpoint(n);
    if (station->GetRackDrawable() != nullptr && (station->GetWeaponDomain() & kAirGroundDomain) != 0) JettisonStation(n);
  }
  // This is the flag EmergencyJettison tests, so after an AI jettison a later emergency jettison
  // returns at once.
  smsFlags |= kEmergencyJettisonDone;
}

void SMSClass::DropEmptyTanks() {
  if ((smsFlags & kTanksDropped) != 0) return;
  smsFlags |= kTanksDropped;
  const AirframeClass* airframe = Airframe();
  if (airframe == nullptr || airframe->externalFuel >= kEmptyTank) return;
  for (int n = numHardpoints - 1; n >= 1; --n) {
    // Unlike JettisonStation this does not reset the current weapon; DetachWeapon clears the
    // selection only if it is one of the dropped objects.
    if (Hardpoint(n)->GetWeaponClass() == kTankClass) DetachWeapon(n, 0);
  }
}
