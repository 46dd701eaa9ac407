// AircraftClass::Eject: the crew leaves. A dogfight aircraft that regenerates reports the
// ejection and its death at once and leaves no pilot; any other makes an ejected pilot per seat,
// tells the game, and its wingman calls it in.
#include <memory>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioMessages.h"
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
  const int crew = CrewCount();
  for (int seat = 0; seat < crew; ++seat) {
    SimBaseClass* pilot = vehiclehook::MakeEjectedPilot(this, 0, seat);
    if (seat != 0 || pilot == nullptr || !IsLocal()) continue;
    SendEjectMessage(pilot->Id());
    EjectionCalls();
  }
}

// The seats of the class data; a count beyond kMaxCrew (the class data is read from a file) is
// held to it.
int AircraftClass::CrewCount() const {
  const VehicleClassData* data = VehicleData();
  const int crew = data != nullptr ? data->CrewCount : 0;
  if (crew <= kMaxCrew) return crew;
  LogPrint(LogCat::general, LogLevel::warn, "Aircraft class %s has a crew of %d: %d eject\n", data->Name(), crew, kMaxCrew);
  return kMaxCrew;
}

// The first other aircraft of the flight not flown here calls the ejection (7) and the chute (11);
// one time in five the flight asks for a rescue and says so (184).
void AircraftClass::EjectionCalls() {
  VortanEntity* unit = GetCampaignObject();
  if (unit == nullptr || !unit->IsFlight()) return;
  auto* flight = static_cast<UnitClass*>(unit);
  const int callsign = flight->GetCallsignId();
  const int number = GetCallNumberWord(flight->GetCallsignNumber(), -1);
  const int count = flight->CountComponents();
  for (int i = 0; i < count; ++i) {
    auto* caller = dynamic_cast<SimBaseClass*>(flight->GetComponentByIndex(i));
    if (caller == nullptr || caller == this || caller->IsEntityFlagSet(LocalFlag::flownByPlayer)) continue;
    for (const auto& [call, delay] : {std::pair{kEjectCall, 2000u}, std::pair{kChuteCall, 4000u}}) {
      RadioChatterMsg* message = NewRadioCall(Id(), caller->Id(), caller->GetPilotSlotVoice(), call, LocalGameTarget());
      message->timeToLive = delay;
      message->words[0] = static_cast<int16_t>(callsign);
      message->words[1] = static_cast<int16_t>(number);
      SendRadioChatter(message);
    }
    break;
  }
  if (platform::Rand() % 5 != 0 || RequestRescueMission(flight) == 0) return;
  RadioChatterMsg* rescue = NewRadioCall(vuNullId, flight->Id(), flight->GetPlayerVoiceId(), kRescueCall, LocalGameTarget());
  rescue->timeToLive = 5000u + static_cast<uint32_t>(platform::Rand() % 5) * 1000u;
  rescue->words[0] = static_cast<int16_t>(callsign);
  rescue->words[1] = static_cast<int16_t>(number);
  SendRadioChatter(rescue);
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
  SetVictimParties(p);
  auto* last = dynamic_cast<VortanEntity*>(vuDatabase != nullptr ? vuDatabase->Find(LastShooterId()) : nullptr);
  if (last == nullptr || last->IsEject()) last = this;
  SetShooterParties(p, *last);
  death->deadValue = StrengthRatio();
  VortanSendMessage(death, true);
}
