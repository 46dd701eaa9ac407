// AircraftClass: the hand-over between the player and the brain. The player takes an aircraft
// when he enters the sim or regenerates; the brain takes it back when he leaves it. The two keep
// isDigital and the player-controlled sim flag in step.
#include <cmath>
#include <cstring>
#include <strings.h>

#include "app/PlayerOptions.h"
#include "app/ConfigVars.h"
#include <algorithm>
#include "app/log/MonoPrint.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "platform/Rand.h"
#include "sim/airframe/Airframe.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftHooks.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/VortanLibrary.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

// The two pilot handles of the hidden variants: empty, so that no name matches until they are set.
char gHiddenVariantHandles[2][8] = {};

namespace {

constexpr int32_t kPlayerControlled = 0x10000;
constexpr uint32_t kOptionFcc = 0x1, kOptionUnlimitedFuel = 0x4, kOptionUnlimitedAmmo = 0x8;
constexpr int kTakeoffAction = 1;
constexpr int kLandingStatusFloor = 22, kLanded = 16, kTaxiOff = 17;
constexpr int kHiddenVariantLetters = 7;
constexpr int kHelicopterVisuals[4] = {890, 119, 905, 892};
constexpr int kCockpitViewMode = 2;
constexpr int kGroundInputValue = 8;
constexpr float kLowAltitudeFloor = 10000.0f, kLowAltitudeValue = 300.0f;
constexpr int kIcpNav = 1012, kIcpAirToAir = 1013, kIcpAirToGround = 1014;

float Random01() { return static_cast<float>(platform::Rand()) / 32767.0f; }

// (random x span + base) x 1000 ms.
uint32_t ReactionTime(float base, float span) {
  // A Random01 of 0.5 with base 1 and span 4 gives 3000 ms.
  return static_cast<uint32_t>((Random01() * span + base) * 1000.0f);
}

bool LocalPlayersEntity(const SimBaseClass* aircraft) {
  const VortanSessionEntity* local = LocalSession();
  return local != nullptr && local->PlayerEntity() == aircraft;
}

bool UnlimitedFuel() { return (gPlayerOptions.SimFlags & kOptionUnlimitedFuel) != 0; }

// At most seven letters are compared, without regard to case, so a seven-letter handle also
// matches longer names that begin with it. Without the first test an empty handle would match an
// empty name.
bool HandleMatches(const char* pilot, const char* handle) {
  return handle[0] != '\0' && strncasecmp(pilot, handle, kHiddenVariantLetters) == 0;
}

}  // namespace

// With a pilot aboard, the default choice stands unless the aircraft is on the ground, off a deck
// and has an atcStatus below 22. Status 10 for an aircraft that is not the local player's gives
// kCombatAP and abandoned; status 16 gives kCombatAP without it. With no pilot the type is kAPOff
// whatever the rest.
HandBackAutopilot ChooseHandBackAutopilot(bool hasPilot, bool onGround, bool onDeck, int atcStatus, bool localPlayer) {
  HandBackAutopilot choice;
  if (hasPilot && !(onGround && !onDeck && atcStatus < kLandingStatusFloor)) return choice;
  choice.type = hasPilot && !localPlayer ? AircraftClass::kCombatAP : AircraftClass::kAPOff;
  choice.abandoned = atcStatus != kLanded && atcStatus != kTaxiOff;
  return choice;
}

// Does nothing to the flag when on is false, so it cannot take the flag away. With a component
// list the aircraft in that list are covered; without one, this aircraft alone.
void AircraftClass::SetFlightNoFuelBurn(bool on) {
  auto* unit = dynamic_cast<CampBaseClass*>(GetCampaignObject());
  VuLinkedList* components = unit != nullptr ? unit->GetComponentList() : nullptr;
  if (components == nullptr) {
    if (theAirframe && on) theAirframe->flags |= AirframeClass::NoFuelBurn;
    return;
  }
  VuListIterator walk(components);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* aircraft = dynamic_cast<AircraftClass*>(entity);
    if (aircraft != nullptr && aircraft->theAirframe && on) aircraft->theAirframe->flags |= AirframeClass::NoFuelBurn;
  }
}

// Works in two steps: the first part applies to whichever aircraft is being taken, the part after
// the LocalPlayersEntity test to the one the local session flies.
void AircraftClass::MakePlayerVehicle() {
  isDigital = 0;
  if (theAirframe) {
    theAirframe->flags &= ~static_cast<uint32_t>(AirframeClass::ComputerFlown);
    theAirframe->flags |= AirframeClass::AutoModeSelect;
  }
  gSavedAutopilotModes.weaponType = 12;
  gSavedAutopilotModes.weaponClass = 11;
  if (theAirframe && IsOnGround()) {
    theAirframe->flags |= AirframeClass::EngineHold | AirframeClass::AfterburnerLock;
  }
  if (UnlimitedFuel()) SetFlightNoFuelBurn(true);
  if (theAirframe && gPlayerOptions.FlightModel == 0) theAirframe->flags |= AirframeClass::Forgiving;
  SetFlag(kPlayerControlled);
  vehiclehook::BuildPresetList(this);
  if (!LocalPlayersEntity(this)) {
    MonoPrint("Local but not player\n");
    return;
  }
  gInstantActionEndAsked = false;
  brainReactionMs[0] = ReactionTime(1.0f, 4.0f);
  brainReactionMs[1] = ReactionTime(5.0f, 15.0f);
  if (theBrain) {
    theBrain->skillLevel = std::max(theBrain->skillLevel, 2);
    theBrain->SetBvrProfile(3);
  }
  const bool takeoffPoint = curWaypoint != nullptr && curWaypoint->GetWPAction() == kTakeoffAction;
  // HotStart is left out in one case: the current waypoint is a take-off and the brain reports
  // time left before it.
  if (!takeoffPoint || theBrain == nullptr || !theBrain->TakeoffTimeLeft()) HotStart();
  SetInitialMasterArm();
  PlayerFlightModel();
  if (theAirframe) {
    // Sets or clears the flag to suit the current game, so a flag left from an earlier hand-over
    // does not linger.
    bool noBurn = LocalGameType() == GameType::instantAction && g_bIANoFuelBurn;
    if (UnlimitedFuel()) noBurn = true;
    if (noBurn) {
      theAirframe->flags |= AirframeClass::NoFuelBurn;
    } else {
      theAirframe->flags &= ~static_cast<uint32_t>(AirframeClass::NoFuelBurn);
    }
  }
  aircrafthook::RecordPlayerEntity(this);
  if (FCC) FCC->SetPlayerOption((gPlayerOptions.SimFlags & kOptionFcc) != 0);
  const bool generous = LocalGameType() == GameType::instantAction || aircrafthook::DifficultyLevel() > 2 ||
                        (gPlayerOptions.SimFlags & kOptionUnlimitedAmmo) != 0;
  // Dogfight is excluded here even when the player's own option asks for unlimited ammunition.
  if (Sms && generous && LocalGameType() != GameType::dogfight) Sms->SetUnlimitedAmmo(true);
  RebuildPlayerSensors();
  PlayerInputDefaults();
  caraAlow = kLowAltitudeValue;
  lowAltitudeFloor = kLowAltitudeFloor;
  // z grows downward, so -ZPos() is the height: a z of -12000 gives 1, a z of -9000 gives 0.
  aboveLowAltitudeFloor = -ZPos() >= kLowAltitudeFloor ? 1 : 0;
}

// The pilot handles count only when FlightModel is 0; any other value picks the full model at
// once.
void AircraftClass::PlayerFlightModel() {
  if (!theAirframe) return;
  AirframeClass& af = *theAirframe;
  if (gPlayerOptions.FlightModel != 0) {
    af.SetModelKind(AirframeClass::kFullModel);
    return;
  }
  const char* pilot = aircrafthook::PilotName();
  if (HandleMatches(pilot, gHiddenVariantHandles[0])) {
    af.SetModelKind(AirframeClass::kHeliModel);
    af.ResetModel();
    af.flags |= AirframeClass::Forgiving;
    gHiddenVariant = true;
    // Picks 0, 1 and 2 take the first three visuals and 3, 4 and 5 the last, which thus comes up
    // about half the time.
    const int pick = platform::Rand() % 6;
    aircrafthook::ReplaceDrawable(this, kHelicopterVisuals[pick < 3 ? pick : 3]);
  } else if (HandleMatches(pilot, gHiddenVariantHandles[1])) {
    af.SetModelKind(AirframeClass::kSimpleModel);
    af.flags |= AirframeClass::Forgiving;
    gHiddenVariant = true;
  } else {
    af.SetModelKind(AirframeClass::kFullModel);
  }
}

void AircraftClass::RebuildPlayerSensors() {
  // The sensors the frame may still hold go at its end.
  retiredSensors = TakeSensors();
  // InitSensors uses Sms and theAirframe without testing them, hence the test here. The old set
  // has been moved out by now, so the new one starts from nothing.
  if (Sms && theAirframe) InitSensors();
  SetSOI(kRadarSOI);
}

void AircraftClass::PlayerInputDefaults() {
  // Ground and cockpit view together give 8, anything else 0. An input bound to a joystick axis is
  // skipped below, so its value is not overwritten.
  const int value = IsOnGround() && simhook::ViewMode() == kCockpitViewMode ? kGroundInputValue : 0;
  for (int input = 0; input < 4; ++input) {
    if (!aircrafthook::InputOnJoystick(input)) aircrafthook::SetInputValue(input, value);
  }
}

void AircraftClass::MakeNonPlayerVehicle() {
  if (theAirframe && HasPilot()) theAirframe->SetModelKind(AirframeClass::kSimpleModel);
  const VortanEntity* flight = GetCampaignObject();
  // An aircraft that is not dead goes back to the owner of its flight; a dead one stays with its
  // present owner.
  if (flight != nullptr && flight->OwnerId() != OwnerId() && !IsDead()) ChangeOwner(flight->OwnerId());
  brainReactionMs[0] = ReactionTime(1.0f, 4.0f);
  brainReactionMs[1] = ReactionTime(5.0f, 15.0f);
  UnSetFlag(kPlayerControlled);
  const bool onDeck = theAirframe && theAirframe->IsSet(AirframeClass::OnCarrier);
  // No brain counts as status 0, which is below the floor and is neither kLanded nor kTaxiOff, so
  // an aircraft without one can come out as abandoned.
  const int atcStatus = theBrain ? theBrain->atcStatus : 0;
  const HandBackAutopilot choice =
      ChooseHandBackAutopilot(HasPilot(), IsOnGround(), onDeck, atcStatus, LocalPlayersEntity(this));
  SetAutopilot(choice.type);
  if (choice.abandoned) SetFlag(SimFlag::ejected);
  if (theAirframe) theAirframe->flags |= AirframeClass::ComputerFlown;
  if (UnlimitedFuel() && LocalGameType() == GameType::instantAction) SetFlightNoFuelBurn(true);
  isDigital = 1;
  if (Sms) Sms->SetUnlimitedAmmo(false);
  if (FCC) {
    FCC->SetMasterMode(SimFireControl::kMissile);
    FCC->SetSubMode(SimFireControl::kSRM);
  }
}

// Instant action of kind 0 opens like a dogfight, in air to air; its other kinds open in air to
// ground, and other games in navigation.
void AircraftClass::SetInitialMasterMode() {
  const int game = LocalGameType();
  const bool instant = game == GameType::instantAction;
  if (game == GameType::dogfight || (instant && aircrafthook::InstantActionKind() == 0)) {
    aircrafthook::PressIcpButton(kIcpAirToAir);
  } else if (instant) {
    aircrafthook::PressIcpButton(kIcpAirToGround);
  } else {
    aircrafthook::PressIcpButton(kIcpNav);
  }
  aircrafthook::ResetCockpitButtons();
}

// Copies one way, from the flight model to the entity. The rates go in as r, q, p to match the
// yaw, pitch, roll order of SetYPR.
void AircraftClass::ResetFromAirframe() {
  if (!theAirframe) return;
  const AirframeClass& af = *theAirframe;
  MonoPrint("AC %f,%f,%f\n", af.x, af.y, af.z);
  SetPosition(af.x, af.y, af.z);
  SetDelta(af.xdot, af.ydot, af.zdot);
  SetYPR(af.psi, af.theta, af.phi);
  SetRotationRates(af.r, af.q, af.p);
  SetVt(af.vt);
  SetKias(af.vcas);
  SetPowerOutput(af.rpm);
}
