// AircraftClass::Eject: the pilot leaves. A dogfight aircraft that regenerates reports the
// ejection and its death at once and leaves no pilot; any other goes on without one.
#include <memory>

#include "app/log/NotBuiltYet.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vu/core/VuDatabase.h"

void AircraftClass::Eject() {
  if (IsEntityFlagSet(LocalFlag::keepsCreationData)) {
    SendEjectMessage(Id());
    SendEjectionDeath();
    SetDead(true);
    return;
  }
  if (theAirframe != nullptr) theAirframe->SetModelKind(AirframeClass::kFullModel);
  SetFlag(SimFlag::ejected);
  // The crew's ejected pilots, their eject message and the wingman's calls come with the pilots.
  NotBuiltYet("EjectedPilotClass parent");
}

void AircraftClass::SendEjectMessage(VU_ID ejected) {
  auto* message = new EjectMsg(Id(), LocalGameTarget(), true);
  message->ejectedId = ejected;
  VortanEntity* unit = GetCampaignObject();
  message->flightId = unit != nullptr ? unit->Id() : vuNullId;
  message->flightCampId = static_cast<int16_t>(unit != nullptr ? unit->GetCampID() : 0);
  message->pilotSlot = PilotSlot();
  message->hadLastShooter = LastShooterId() != vuNullId ? 1 : 0;
  VortanSendMessage(message, true);
}

// The death of a regenerating aircraft whose pilot ejected: killed by its last shooter (unless
// that is an ejected pilot or gone), else by itself.
void AircraftClass::SendEjectionDeath() {
  auto* death = new DeathMsg(Id(), LocalGameTarget(), true);
  death->damageType = DamageKind::OtherDamage;
  CombatParties& p = death->parties;
  p.dEntityID = Id();
  p.dCampID = static_cast<int16_t>(GetCampID());
  p.dSide = GetCountry();
  p.dPilotID = PilotSlot();
  p.dIndex = Type();
  auto* last = dynamic_cast<VortanEntity*>(vuDatabase != nullptr ? vuDatabase->Find(LastShooterId()) : nullptr);
  if (last == nullptr || last->IsEject()) last = this;
  p.fEntityID = last->Id();
  p.fIndex = last->Type();
  if (last->IsSimEntity()) {
    const auto* shooter = static_cast<SimBaseClass*>(last);
    VortanEntity* unit = shooter->GetCampaignObject();
    p.fCampID = static_cast<int16_t>(unit != nullptr ? unit->GetCampID() : 0);
    p.fSide = unit != nullptr ? unit->GetCountry() : shooter->GetCountry();
    p.fPilotID = shooter->IsMover() ? static_cast<const SimMoverClass*>(shooter)->PilotSlot() : 0;
  } else {
    p.fCampID = static_cast<int16_t>(last->GetCampID());
    p.fSide = last->GetCountry();
    p.fPilotID = 0;
  }
  death->deadValue = StrengthRatio();
  VortanSendMessage(death, true);
}
