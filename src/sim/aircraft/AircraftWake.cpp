// AircraftClass: wake and sleep. Waking brings the brain, the stores and the countermeasure
// stations to life, makes the player's aircraft the viewed object and dresses the drawable (the
// squadron's skin, the model switches); sleeping takes every display object of the aircraft away.
#include "app/log/LogFile.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftHooks.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimStores.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/VortanLibrary.h"

namespace {

constexpr int32_t kExplosionHandled = 0x100;
constexpr int kSwitchPilot = 5, kSwitchComplex = 10, kSwitchGround = 2;

// The F-16-type squadrons with a skin of their own.
struct SquadronSkin {
  int number;
  int set;
};
// Squadrons listed here bypass the modulo rule: 149 gets set 0, where a model with four sets would
// otherwise give it 149 % 4 = 1.
constexpr SquadronSkin kSquadronSkins[] = {{35, 1}, {36, 4}, {80, 2}, {161, 3}, {194, 5}, {149, 0}};

FlightClass* FlightOf(VortanEntity* entity) {
  return entity != nullptr && entity->IsFlight() ? static_cast<FlightClass*>(entity) : nullptr;
}

void Release(DrawableTrail*& trail) {
  if (trail != nullptr) simhook::FadeTrail(trail);
  trail = nullptr;
}

}  // namespace

// The aircraft's own skin wins if it is a valid set index, so -1 means no choice. Next comes the
// table for the F-16 type, then the squadron number modulo the sets: squadron 35 on another type
// with four sets gets 3. The check for no sets must stay ahead of the modulo, which would divide
// by zero.
int SquadronTextureSet(bool f16Type, int squadronNumber, int sets, int ownSkin) {
  if (sets > 0 && ownSkin >= 0 && ownSkin < sets) return ownSkin;
  if (f16Type) {
    for (const SquadronSkin& skin : kSquadronSkins) {
      if (skin.number == squadronNumber) return skin.set;
    }
  }
  // A model without texture sets shows its only one.
  if (sets <= 0) return 0;
  return squadronNumber % sets;
}

// The brain's asleep flag is cleared before its wake hook runs. A missing drawable is logged only
// after brain, stores and countermeasures are up, so the aircraft is awake but gets no skin or
// switches.
void AircraftClass::Wake() {
  if (IsAwake()) return;
  SimMoverClass::Wake();
  if (theBrain) {
    theBrain->moreFlags &= ~SimBrain::kAsleep;
    theBrain->WakeHook();
  }
  if (Sms) Sms->AddWeaponGraphics();
  LoadCountermeasures();
  if (IsPlayerVehicle(this)) aircrafthook::SetViewObject(this);
  if (Drawable() == nullptr) {
    LogPrint(LogCat::graphics, LogLevel::anytime, "FATAL !!! No Drawpointer in AircraftClass::Wake - CampID %d",
             static_cast<int>(GetCampID()));
    return;
  }
  ChooseSkin();
  SetWakeSwitches();
}

// The stations hold flares, chaff and chaff again: 30 flares and 60 chaff give 30, 60, 60. Without
// aero data all three are 0.
void AircraftClass::LoadCountermeasures() {
  const AuxAeroData* aux = theAirframe != nullptr ? theAirframe->auxaeroData : nullptr;
  const int flares = aux != nullptr ? aux->nFlare : 0;
  const int chaff = aux != nullptr ? aux->nChaff : 0;
  const int counts[3] = {flares, chaff, chaff};
  for (int i = 0; i < 3; ++i) {
    counterMeasureStation[i].value = 0;
    counterMeasureStation[i].count = static_cast<int16_t>(counts[i]);
    counterMeasureStation[i].extra = 0;
  }
}

// In other game types the drawable keeps the texture set it has. A flight without a squadron
// counts as number 0.
void AircraftClass::ChooseSkin() {
  const FlightClass* flight = FlightOf(GetCampaignObject());
  const int game = LocalGameType();
  if (flight == nullptr || (game != GameType::campaign && game != GameType::instantAction)) return;
  const SquadronClass* squadron = flight->GetSquadron();
  const int number = squadron != nullptr ? squadron->GetNameId() : 0;
  SimDrawable* drawable = Drawable();
  drawable->SetTextureSet(SquadronTextureSet((acFlags & kF16Type) != 0, number, drawable->TextureSetCount(), skin));
}

// Switches are only turned on here. An aircraft that wakes in the air leaves the ground switches
// as they were.
void AircraftClass::SetWakeSwitches() {
  const bool ground = IsOnGround();
  if ((acFlags & kComplexModel) != 0) {
    if (ground) {
      for (int n = 1; n <= 4; ++n) SetSwitch(n, 1);
      for (int n = 14; n <= 19; ++n) SetSwitch(n, 1);
    }
    SetSwitch(kSwitchPilot, 1);
    SetSwitch(kSwitchComplex, 1);
    return;
  }
  SetSwitch(kSwitchPilot, 1);
  SetSwitch(kSwitchComplex, 1);
  if (ground) SetSwitch(kSwitchGround, 1);
}

void AircraftClass::Sleep() {
  if (!IsAwake()) return;
  // A remote aircraft that is already destroyed explodes before its display objects go; the flag
  // keeps a later sleep from repeating it.
  if (!IsLocal() && GetStrengthRatio() <= 0.0f && !IsSetFlag(kExplosionHandled)) {
    Explode();
    SetFlag(kExplosionHandled);
  }
  // Must come before RemoveAllTrails: it hands the damage smoke over to fade out and empties the
  // slots, so only contrails and engine smoke are left to vanish at once.
  ReleaseDamageTrails();
  if (Sms) Sms->FreeWeaponGraphics();
  if (FCC) FCC->Sleep();
  if (IsPlayerVehicle(this)) aircrafthook::DropViewObject(this);
  // The vehicle's sleep runs the brain's sleep hook.
  SimVehicleClass::Sleep();
  RemoveLandingLight();
  RemoveAllTrails();
  // RemoveAllTrails does not touch the wingtip slots, so they are faded and emptied here.
  for (DrawableTrail*& trail : wingTipTrails_) Release(trail);
}
