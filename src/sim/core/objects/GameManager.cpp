/*
 * Ties each player session to the sim vehicle it flies and keeps flags, pilot slots, ownship and
 * campaign entities in step with that. A local entry or exit is sent to the game as a status
 * message and then handled here at once; messages from other machines reach the same
 * HandlePlayerStatus through a hook. That method attaches, releases or switches the vehicle. An
 * attached vehicle is held and invulnerable until ReleasePlayer lets it go. Graphics, input and
 * mission evaluation are reached through gHooks, which must be set before they can act. The rest
 * creates sim objects from streams and finds the nearest friendly entity.
 */
#include "sim/core/objects/GameManager.h"

#include <cmath>
#include <cstring>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/entities/CampBase.h"
#include "campaign/units/base/Unit.h"
#include "platform/Time.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/HybridPUMessages.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/Vu.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuSessionEntity.h"

GameManagerClass GameManager;

namespace {

// Set at start-up; read by the StartLoop and the message threads.
GameManagerHooks gHooks;

// Values of the first key byte of a class table entry, by which CreateSimObjectFromStream picks
// its branch.
constexpr uint8_t kDomainAir = 2, kDomainLand = 3, kDomainSea = 4;
constexpr int kAutopilotOff = 4;
constexpr int kCockpitView = 2;
// FindNearestFriendlyInList accepts relations below this value, so neutral grades under it count
// as friendly too.
constexpr int kHostileRelation = 4;

// Gives null for a null session and for one that is not a VortanSessionEntity; callers rely on
// both.
VortanSessionEntity* AsVortanSession(VuSessionEntity* session) { return dynamic_cast<VortanSessionEntity*>(session); }

VuGameEntity* LocalGameEntity() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr; }

// Every session of the game with its fly state (0 for a session of the library's own).
template <class Visit>
void ForEachSession(VuGameEntity* game, Visit visit) {
  if (game == nullptr) return;
  VuSessionsIterator sessions(game);
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    // The visitor gets null for a session of another class and has to allow for it. It cannot stop
    // the walk, so the callers gather their answer in a captured variable.
    visit(dynamic_cast<VortanSessionEntity*>(entity));
  }
}

int FlyStateOf(const VortanSessionEntity* session) { return session != nullptr ? session->GetFlyState() : 0; }

// Null when the session has no player entity, and also when that entity is not a sim object.
SimBaseClass* PlayerVehicleOf(VuSessionEntity* session) {
  VortanSessionEntity* vortan = AsVortanSession(session);
  return vortan != nullptr ? dynamic_cast<SimBaseClass*>(vortan->PlayerEntity()) : nullptr;
}

uint16_t CampaignIdOf(SimBaseClass* vehicle) {
  VortanEntity* campaign = vehicle != nullptr ? vehicle->GetCampaignObject() : nullptr;
  // 0 stands for no vehicle or no campaign entity behind it.
  return campaign != nullptr ? campaign->GetCampID() : 0;
}

void RequestBubbleRebuild() { gBubbleRebuildRequest = 1; }

// The vehicle must not be null here. Its campaign entity may be, since CheckPlayerEntity takes
// null and answers false.
void CheckVehicleAndItsCampaignEntity(SimBaseClass* vehicle) {
  GameManager.CheckPlayerEntity(vehicle);
  GameManager.CheckPlayerEntity(vehicle->GetCampaignObject());
}

void SetLabel(SimBaseClass* vehicle) { CallHook(gHooks.setLabel, "OTWDriverClass::SetLabel", vehicle); }
void SetOwnship(SimVehicleClass* vehicle) { CallHook(gHooks.setOwnship, "OTWDriverClass::SetGraphicsOwnship", vehicle); }

// Asks the game's owner for the hybrid PU state of the other sessions.
void QueryHybridPUState(VuGameEntity* game) {
  // The owner is looked up by id and may not be found, or may be no message target; the question
  // is then not asked.
  VuEntity* owner = vuDatabase->Find(game->OwnerId());
  auto* target = dynamic_cast<VuTargetEntity*>(owner);
  if (target == nullptr) return;
  auto* query = new QueryHostOnlyPUMsg(vuLocalSession, target, false);
  query->sessionId = vuLocalSession;
  query->RequestReliableTransmit();
  VortanSendMessage(query, true);
}

bool AutomaticMode() { return g_nAutoSIM != 0; }

// Always answers null, so that the factory can return it directly; the text is logged only in
// automatic mode.
VuEntity* Refuse(const char* text) {
  if (AutomaticMode()) LogError(text, __LINE__, "simvucb", __DATE__);
  return nullptr;
}

}  // namespace

void SetGameManagerHooks(const GameManagerHooks& hooks) { gHooks = hooks; }
GameManagerHooks CurrentGameManagerHooks() { return gHooks; }

// Ready means fly state 2 or 3; ReleasePlayer sets 3. A session of another class counts as 0 and
// so holds the answer at false, while a null game or one without sessions gives true.
bool GameManagerClass::AllPlayersReady(VuGameEntity* game) const {
  bool ready = true;
  ForEachSession(game, [&ready](VortanSessionEntity* session) {
    const int state = FlyStateOf(session);
    LogPrint(LogCat::mp, LogLevel::debug, "APR %s %d\n", session != nullptr ? session->PlayerName() : "", state);
    ready = ready && (state == 2 || state == 3);
  });
  return ready;
}

// Gives true for a null game too, since no session is visited that could deny it.
bool GameManagerClass::NoPlayersInSim(VuGameEntity* game) const {
  bool none = true;
  ForEachSession(game, [&none](VortanSessionEntity* session) { none = none && FlyStateOf(session) == 0; });
  return none;
}

bool GameManagerClass::NoOtherPlayersInSim(VuGameEntity* game) const {
  bool none = true;
  ForEachSession(game, [&none](VortanSessionEntity* session) {
    if (session != vuLocalSessionEntity) none = none && FlyStateOf(session) == 0;
  });
  return none;
}

// The flag is worked out from all sessions each time rather than switched by the caller. It must
// therefore run after a session's player entity has changed, and it stays set while another
// session still flies the same entity.
bool GameManagerClass::CheckPlayerEntity(VortanEntity* entity) const {
  if (entity == nullptr) return false;
  bool flown = false;
  ForEachSession(LocalGameEntity(), [entity, &flown](VortanSessionEntity* session) {
    if (session == nullptr) return;
    if (entity->IsSimEntity()) {
      flown = flown || session->PlayerEntity() == entity;
    } else if (entity->IsCampaignEntity()) {
      // A campaign entity counts as flown when it is some session's flight or squadron, whether or
      // not that session has a vehicle yet.
      flown = flown || session->PlayerFlight() == entity || session->PlayerSquadron() == entity;
    }
  });
  if (flown) {
    entity->SetEntityFlag(LocalFlag::flownByPlayer);
  } else {
    entity->UnSetEntityFlag(LocalFlag::flownByPlayer);
  }
  return flown;
}

// Each look runs under the campaign lock, under which the sim loop deaggregates and reaggregates
// the entity (and so replaces its component list); the waits between looks do not hold it.
SimBaseClass* GameManagerClass::FindPlayerEntity(VortanEntity* campaignEntity, int slot) const {
  auto* camp = dynamic_cast<CampBaseClass*>(campaignEntity);
  if (camp == nullptr) {
    LogPrint(LogCat::general, LogLevel::warn, "No Components\n");
    return nullptr;
  }
  // The slot may be filled a little later, so the search is repeated. A caller can be blocked for
  // about kFindTries times kFindStepMs before it gets null.
  for (int tries = 0; tries < kFindTries; ++tries) {
    {
      // The inner block ends before the sleep, which releases the lock and lets the sim loop
      // change the components between two looks.
      const NamedLockGuard campaign(campCritical);
      // A missing component list ends the search at once; only a missing pilot slot is worth
      // another try.
      if (camp->GetComponentList() == nullptr) {
        LogPrint(LogCat::general, LogLevel::warn, "No Components\n");
        return nullptr;
      }
      VuListIterator components(camp->GetComponentList());
      for (VuEntity* entity = components.GetFirst(); entity != nullptr; entity = components.GetNext()) {
        auto* mover = dynamic_cast<SimMoverClass*>(entity);
        if (mover != nullptr && mover->PilotSlot() == slot) return mover;
      }
    }
    platform::Sleep(kFindStepMs);
  }
  return nullptr;
}

// The session must not be null, as its game is read before the checks. Nothing is sent for a
// session of another class or one without a game.
void GameManagerClass::SendPlayerStatus(VuSessionEntity* session, SimBaseClass* vehicle, SimBaseClass* previous,
                                        uint32_t status, uint16_t campId, uint8_t country) {
  VortanSessionEntity* vortan = AsVortanSession(session);
  VuGameEntity* game = session->Game();
  if (vortan == nullptr || game == nullptr) return;
  auto* message = new PlayerStatusMsg(session->Id(), game, false);
  // A missing vehicle travels as the null id, because the receiver looks vehicles up by id.
  message->vehicleId = vehicle != nullptr ? vehicle->Id() : vuNullId;
  message->previousVehicleId = previous != nullptr ? previous->Id() : vuNullId;
  std::strncpy(message->callsign, vortan->Callsign(), sizeof message->callsign - 1);
  message->campaignId = campId;
  message->aircraftSlot = vortan->AircraftSlot();
  message->pilotSlot = vortan->PilotSlot();
  message->country = country;
  message->kind = status;
  message->RequestReliableTransmit();
  VortanSendMessage(message, true);
}

void GameManagerClass::AnnouncePlayerEntered() {
  VortanSessionEntity* local = LocalSession();
  if (local == nullptr) return;
  SimBaseClass* vehicle = PlayerVehicleOf(local);
  VortanEntity* campaign = vehicle != nullptr ? vehicle->GetCampaignObject() : nullptr;
  // The country is that of the campaign entity being flown, and the session's own only when there
  // is none.
  SendPlayerStatus(local, vehicle, nullptr, PlayerStatus::entered, CampaignIdOf(vehicle),
                   campaign != nullptr ? campaign->GetCountry() : local->Country());
  // The other machines learn it from the message; this one takes it now.
  HandlePlayerStatus(local, vehicle, nullptr, PlayerStatus::entered, local->PilotSlot());
}

// The given campId is used only when the session has no flight. The vehicle is fetched first
// because handling the status clears it from the session, and the fly state drops to 0 only after
// the exit has been sent and handled.
void GameManagerClass::DetachPlayer(uint16_t campId) {
  VortanSessionEntity* local = LocalSession();
  if (local == nullptr) return;
  if (LocalGameType() == GameType::dogfight) CallHook(gHooks.dogfightPlayerLeft, "DogfightClass player bookkeeping");
  auto* flight = dynamic_cast<VortanEntity*>(local->PlayerFlight());
  SimBaseClass* vehicle = PlayerVehicleOf(local);
  SendPlayerStatus(local, vehicle, nullptr, PlayerStatus::left, flight != nullptr ? flight->GetCampID() : campId,
                   local->Country());
  HandlePlayerStatus(local, vehicle, nullptr, PlayerStatus::left, local->PilotSlot());
  local->SetFlyState(0);
}

// Only tells the other machines. Unlike entering and leaving, it does not call HandlePlayerStatus,
// so the switch on this machine is not made here.
void GameManagerClass::AnnouncePlayerSwitched(SimBaseClass* newVehicle, SimBaseClass* oldVehicle) {
  VortanSessionEntity* local = LocalSession();
  if (local == nullptr) return;
  SendPlayerStatus(local, newVehicle, oldVehicle, PlayerStatus::changedVehicle, CampaignIdOf(newVehicle), local->Country());
}

// Holds the session's vehicle in place until ReleasePlayer. The vehicle is found through the
// session, so it must already be set there.
void GameManagerClass::LockPlayer(VuSessionEntity* session) {
  SimBaseClass* vehicle = PlayerVehicleOf(session);
  if (vehicle == nullptr) {
    LogPrint(LogCat::mp, LogLevel::debug, "Not locking hounds - no sim entity\n");
    return;
  }
  LogPrint(LogCat::mp, LogLevel::debug, "Locking up the hounds %08x - setting invulnerable\n", vehicle->Id().num);
  vehicle->SetEntityFlag(LocalFlag::invulnerable);
  vehicle->SetEntityFlag(LocalFlag::releaseHold);
  vehicle->SetEntityFlag(LocalFlag::held);
  RequestBubbleRebuild();
}

// The counterpart of LockPlayer, and the step that puts the player in control: it lifts the hold,
// passes ownership to the session, sets fly state 3, resumes the campaign at normal time and opens
// the cockpit view. Without a vehicle it does nothing.
void GameManagerClass::ReleasePlayer(VuSessionEntity* session) {
  SimBaseClass* vehicle = PlayerVehicleOf(session);
  if (vehicle == nullptr) return;
  vehicle->UnSetEntityFlag(LocalFlag::releaseHold | LocalFlag::held);
  LogPrint(LogCat::mp, LogLevel::debug, "Releasing the player\n");
  // Invulnerability survives the release only when the hook says so; with no hook set it is taken
  // away.
  if (gHooks.invincible != nullptr && gHooks.invincible()) {
    LogPrint(LogCat::mp, LogLevel::debug, "Releasing the hounds %08x\n", vehicle->Id().num);
  } else {
    LogPrint(LogCat::mp, LogLevel::debug, "Releasing the hounds %08x - not invulnerable\n", vehicle->Id().num);
    vehicle->UnSetEntityFlag(LocalFlag::invulnerable);
  }
  // Comes after the last flag change, so that what is marked for sending is the final state.
  vehicle->MakeFlagsDirty();
  vehicle->ChangeOwner(session->Id());
  auto* simVehicle = dynamic_cast<SimVehicleClass*>(vehicle);
  // The ownship is cleared while the vehicle is turned into a player vehicle and set again
  // afterwards, so the graphics side is not pointed at it during the change.
  SetOwnship(nullptr);
  if (simVehicle != nullptr) simVehicle->MakePlayerVehicle();
  SetOwnship(simVehicle);
  if (VortanSessionEntity* vortan = AsVortanSession(session)) vortan->SetFlyState(3);
  if (simVehicle != nullptr) {
    if (simVehicle->IsAirplane()) simVehicle->SetAutopilotType(kAutopilotOff);
    simVehicle->SetupInitialMasterMode();
  }
  SetTimeCompression(1);
  TheCampaign.ResumeCampaign();
  CallHook(gHooks.setViewMode, "OTWDriverClass::SetOTWDisplayMode", kCockpitView);
  VuGameEntity* game = session->Game();
  // The owner of the game has nobody to ask; the other machines request the state from it.
  if (game != nullptr && game->OwnerId() != vuLocalSession) QueryHybridPUState(game);
  // Only an airplane still on the ground is passed to the tower's hold; one released in the air
  // skips it.
  if (simVehicle != nullptr && simVehicle->IsAirplane() && simVehicle->IsOnGround()) {
    const VortanSessionEntity* vortan = AsVortanSession(session);
    CallHook(gHooks.atcPlayerHold, "ATCBrain player hold", simVehicle, vortan != nullptr ? static_cast<int>(vortan->StartMode()) : 0);
  }
  RequestBubbleRebuild();
}

// Returns the vehicle it was given in every case, so the result does not tell whether it was
// attached.
SimBaseClass* GameManagerClass::AttachPlayerEntity(VuSessionEntity* session, SimBaseClass* vehicle, uint8_t pilotSlot) {
  VortanSessionEntity* vortan = AsVortanSession(session);
  if (vortan == nullptr || vehicle == nullptr) return vehicle;
  // Must come first: LockPlayer finds the vehicle through the session, and CheckPlayerEntity
  // compares against the same field.
  vortan->SetPlayerEntity(vehicle);
  auto* simVehicle = dynamic_cast<SimVehicleClass*>(vehicle);
  if (simVehicle != nullptr) simVehicle->MakePlayerVehicle();
  // Driver, ownship, stick input and master mode belong to the player at this machine; for a
  // remote session only the shared state is set.
  if (session == vuLocalSessionEntity) {
    if (auto* mover = dynamic_cast<SimMoverClass*>(vehicle)) SimDriver.SetPlayerEntity(mover);
    SetOwnship(simVehicle);
    CallHook(gHooks.resetInput, "UserStickInputs reset");
    if (simVehicle != nullptr) simVehicle->SetupInitialMasterMode();
  }
  if (auto* mover = dynamic_cast<SimMoverClass*>(vehicle)) mover->SetPilotSlotCopy(pilotSlot);
  LockPlayer(session);
  CheckVehicleAndItsCampaignEntity(vehicle);
  SetLabel(vehicle);
  RequestBubbleRebuild();
  return vehicle;
}

// Undoes AttachPlayerEntity. Only the local session's release clears the driver's player entity
// and the ownship.
void GameManagerClass::ReleasePlayerEntity(VuSessionEntity* session, SimBaseClass* vehicle) {
  if (vehicle == nullptr) return;
  vehicle->UnSetEntityFlag(LocalFlag::invulnerable);
  auto* mover = dynamic_cast<SimMoverClass*>(vehicle);
  if (auto* simVehicle = dynamic_cast<SimVehicleClass*>(vehicle)) simVehicle->MakeNonPlayerVehicle();
  // The copy goes back to the mover's own slot, replacing the player's slot that attaching had put
  // there.
  if (mover != nullptr) mover->SetPilotSlotCopy(mover->PilotSlot());
  SetLabel(vehicle);
  if (VortanSessionEntity* vortan = AsVortanSession(session)) {
    vortan->SetPlayerEntity(nullptr);
    if (session == vuLocalSessionEntity) {
      SimDriver.SetPlayerEntity(nullptr);
      SetOwnship(nullptr);
    }
  }
  // Runs after the session has let go of the vehicle; earlier, the check would still find it there
  // and keep the flown flag set.
  CheckVehicleAndItsCampaignEntity(vehicle);
  RequestBubbleRebuild();
}

// The release has to come first, because it sets the session's player entity to null and would
// otherwise wipe out the new vehicle. A null old vehicle is accepted and skipped.
void GameManagerClass::SwitchPlayerEntity(VuSessionEntity* session, SimBaseClass* oldVehicle, SimBaseClass* newVehicle) {
  ReleasePlayerEntity(session, oldVehicle);
  const VortanSessionEntity* vortan = AsVortanSession(session);
  AttachPlayerEntity(session, newVehicle, vortan != nullptr ? vortan->PilotSlot() : SimMoverClass::kNoPilotSlot);
}

// The common end for changes made here and those received from others. The evaluation hook hears
// of entries and exits even without a vehicle; the rest needs one.
void GameManagerClass::HandlePlayerStatus(VuSessionEntity* session, SimBaseClass* vehicle, SimBaseClass* previous,
                                          uint32_t status, uint8_t pilotSlot) {
  switch (status) {
    case PlayerStatus::entered: {
      CallHook(gHooks.evaluationPlayerStatus, "MissionEvaluationClass::RegisterPlayerJoin", session, static_cast<int>(status));
      if (vehicle == nullptr) return;
      AttachPlayerEntity(session, vehicle, pilotSlot);
      VortanEntity* campaign = vehicle->GetCampaignObject();
      // Waking is needed only for a vehicle with the player slots flag that still sleeps while its
      // campaign entity's components are awake.
      if (!vehicle->IsEntityFlagSet(LocalFlag::playerSlots) || vehicle->IsAwake() || !CampBaseComponentsAwake(campaign)) return;
      SimDriver.WakeObject(vehicle);
      const int count = CampBaseCountComponents(campaign);
      for (int i = 0; i < count; ++i) {
        auto* component = dynamic_cast<SimBaseClass*>(CampBaseGetComponentByIndex(campaign, i));
        // Components flown by players are passed over; each is woken by its own player's entry.
        if (component != nullptr && !component->IsAwake() && !component->IsEntityFlagSet(LocalFlag::flownByPlayer)) {
          SimDriver.WakeObject(component);
        }
      }
      return;
    }
    case PlayerStatus::left: {
      CallHook(gHooks.evaluationPlayerStatus, "MissionEvaluationClass::RegisterPlayerLeave", session, static_cast<int>(status));
      if (vehicle == nullptr) return;
      // Asked before the release, which sets the driver's player entity to null for the local
      // session and would make this comparison fail.
      if (vehicle == SimDriver.PlayerEntity()) CallHook(gHooks.evaluationPlayerLeft, "MissionEvaluationClass::ClosePlayerRecord");
      const bool inPlayerSlot = vehicle->IsEntityFlagSet(LocalFlag::playerSlots);
      if (inPlayerSlot && vehicle->IsAwake()) vehicle->Sleep();
      ReleasePlayerEntity(session, vehicle);
      VortanEntity* campaign = vehicle->GetCampaignObject();
      // With fewer than two components no companion is left to keep the campaign entity going, so
      // it is put to sleep along with the vehicle.
      if (inPlayerSlot && campaign != nullptr && CampBaseCountComponents(campaign) < 2) {
        campaign->Sleep();
        if (auto* unit = dynamic_cast<UnitClass*>(campaign)) unit->SetFlag100000(false);
      }
      return;
    }
    case PlayerStatus::changedVehicle:
      if (vehicle == nullptr) return;
      {
        auto* mover = dynamic_cast<SimMoverClass*>(previous);
        // The release inside the switch resets the old mover's slot copy, so the value is saved
        // here and put back afterwards.
        const uint8_t kept = mover != nullptr ? mover->PilotSlotCopy() : SimMoverClass::kNoPilotSlot;
        SwitchPlayerEntity(session, previous, vehicle);
        if (mover != nullptr) mover->SetPilotSlotCopy(kept);
      }
      return;
    default:
      return;
  }
}

bool GameManagerCheckPlayerEntity(VortanEntity* entity) { return GameManager.CheckPlayerEntity(entity); }

void GameManagerReleasePlayerEntity(VuSessionEntity* session, VuEntity* vehicle) {
  // An entity that is not a sim object becomes null in the cast, and the release then does
  // nothing.
  GameManager.ReleasePlayerEntity(session, dynamic_cast<SimBaseClass*>(vehicle));
}

// Bombs, missiles and ejected pilots are built by their hooks. Aircraft, helicopters, ground
// vehicles and ships are refused, and an unknown type or kind gives null, so callers must expect
// null.
VuEntity* CreateSimObjectFromStream(uint16_t type, uint16_t size, const uint8_t* data) {
  const ClassTableEntry* entry = GetClassEntry(type);
  if (entry == nullptr) return nullptr;
  const uint8_t domain = entry->Key(0);
  const uint8_t kind = entry->Key(2);
  if (domain == kDomainAir) {
    switch (kind) {
      case 1: return Refuse("Should never make an A/C this way");
      case 5: return Refuse("Should never make an Helo this way");
      case 2:
        // The hook is tested first, so a program that sets none gets a note and null instead of a
        // call through a null pointer.
        if (gHooks.bombFromStream != nullptr) return gHooks.bombFromStream(type, size, data);
        NotBuiltYet("BombClass from a stream");
        return nullptr;
      // Two kinds share the missile hook, which still receives the type and can tell them apart.
      case 6:
      case 8:
        if (gHooks.missileFromStream != nullptr) return gHooks.missileFromStream(type, size, data);
        NotBuiltYet("MissileClass from a stream");
        return nullptr;
      case 9:
        if (gHooks.ejectedPilotFromStream != nullptr) return gHooks.ejectedPilotFromStream(type, size, data);
        NotBuiltYet("EjectedPilotClass from a stream");
        return nullptr;
      default: return nullptr;
    }
  }
  if (domain == kDomainLand) return Refuse("Should never make an Truck this way");
  if (domain == kDomainSea) return Refuse("Should never make an Ship this way");
  return nullptr;
}

// The limit is a squared distance: to search within 100 units, pass 10000. An entity exactly at
// the limit is not taken, and of two equally near ones the first in the list wins.
VuEntity* FindNearestFriendlyInList(VuEntity* reference, VuLinkedList* list, float maxDistSq) {
  if (reference == nullptr || list == nullptr) return nullptr;
  const int team = EntityTeam(reference);
  VuEntity* nearest = nullptr;
  float best = maxDistSq;
  VuListIterator walk(list);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    const double dx = entity->XPos() - reference->XPos();
    const double dy = entity->YPos() - reference->YPos();
    const double dz = entity->ZPos() - reference->ZPos();
    // Squared distances are compared throughout, which gives the same order without a square root.
    const auto distSq = static_cast<float>(dx * dx + dy * dy + dz * dz);
    if (distSq < best && GetTTRelations(team, EntityTeam(entity)) < kHostileRelation) {
      best = distSq;
      nearest = entity;
    }
  }
  return nearest;
}

void AddGameManagerMessageHooks(SimMessageHooks& hooks) {
  // The message carries the previous vehicle only as an id, so it is looked up here. The cast
  // gives null if it is not a sim object, and HandlePlayerStatus accepts that.
  hooks.playerStatus = [](const PlayerStatusMsg& message, VuSessionEntity* session, VuEntity* vehicle) {
    GameManager.HandlePlayerStatus(session, dynamic_cast<SimBaseClass*>(vehicle),
                                   dynamic_cast<SimBaseClass*>(vuDatabase->Find(message.previousVehicleId)), message.kind,
                                   message.pilotSlot);
  };
}

void AddSimEntityFactory(VortanGameHooks& hooks) { hooks.createSimEntity = &CreateSimObjectFromStream; }
