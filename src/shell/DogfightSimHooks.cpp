/*
 * Connects the dogfight's game flow to the sim through a table of small functions. They capture
 * nothing and read the global drivers and the local session at each call, so registering them does
 * not depend on a session being there yet.
 */
#include "shell/DogfightSimHooks.h"

#include "app/ConfigVars.h"
#include "app/GameFlowMessages.h"
#include "campaign/modes/Dogfight.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/GameManager.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/messages/game/SlotMessages.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Null when there is no local session, and that null is passed on to AllPlayersReady.
VuGameEntity* LocalGame() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr; }

}  // namespace

void RegisterDogfightSimHooks() {
  DogfightSimHooks hooks;
  hooks.allPlayersReady = [] { return GameManager.AllPlayersReady(LocalGame()); };
  hooks.releasePlayer = [] { GameManager.ReleasePlayer(vuLocalSessionEntity); };
  hooks.lockPlayer = [] { GameManager.LockPlayer(vuLocalSessionEntity); };
  hooks.autoSimOff = [] { g_nAutoSIM = 0; };
  hooks.endFlight = [] { OTWDriver.EndFlight(); };
  hooks.waitingView = [] { OTWDriver.SetOTWDisplayMode(OTWDriverClass::ModeChase); };
  hooks.playerVehicle = []() -> VuEntity* { return SimDriver.PlayerEntity(); };
  // The parameter is a reference to an array of exactly kTeams flags, so the count passed on
  // always matches the caller's array.
  hooks.teamsInSim = [](bool (&teams)[DogfightClass::kTeams]) {
    SimDriver.MarkTeamsWithAircraft(teams, DogfightClass::kTeams);
  };
  // A new round starts clean: the last round's aircraft come back at the start points through
  // their regeneration, its weapons go.
  hooks.clearRound = [] { SimDriver.KillLocalObjects(); };
  hooks.sendRegeneration = &SendRegeneration;
  hooks.refreshSetup = &PostGameScreenRefresh;
  SetDogfightSimHooks(hooks);
}
