/*
 * Connects the game to the entity library and answers its questions about the local session, game
 * and comms manager. InitVU installs the hooks through which the library builds received game
 * messages and calls LeaveGameDirtyData. Calls whose work is not built report through NotBuiltYet,
 * and those that return a value give a fixed one, such as false or null. The fly state, an
 * entity's team and whether the session made its game are worked out from real state.
 */
#include "vortlib/VortanLibrary.h"

#include <atomic>

#include "app/NotBuiltYet.h"
#include "vortlib/DirtyDataSenders.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/VortanEntity.h"
#include "vu/VuSessionEntity.h"
#include "vu/VuxHooks.h"

UIComms* gCommsMgr = nullptr;

void InitVU() {
  NotBuiltYet("InitVU");
  // Only two hooks are set here; the others keep the defaults of VuxGameHooks.
  VuxGameHooks hooks;
  hooks.createGameMessage = &CreateReceivedGameMessage;
  hooks.leaveGameDirtyData = &LeaveGameDirtyData;
  VuxSetGameHooks(&hooks);
}
void ExitVU() { NotBuiltYet("ExitVU"); }

namespace {
// Until the session entities exist, the local session's fly state is kept here.
std::atomic<int> gLocalFlyState{0};
}  // namespace

// The value is atomic, so LocalFlyState may read it from another thread without a lock.
void SetLocalFlyState(int flyState) {
  NotBuiltYet("VortanSessionEntity::SetFlyState");
  gLocalFlyState.store(flyState);
}

int LocalFlyState() { return gLocalFlyState.load(); }

bool AnyLocalGameSessionFlying() {
  NotBuiltYet("VortanSessionEntity::GetFlyState of the local game's sessions");
  return false;
}

void SetLocalTimeCompressionRequest(int) { NotBuiltYet("VortanSessionEntity::SetTimeCompressionRequest"); }

VuEntity* SessionPlayerPlace(VuSessionEntity*) {
  NotBuiltYet("VortanSessionEntity::GetPlayerEntity");
  return nullptr;
}

void RefreshSessionReferences(VuSessionEntity*) { NotBuiltYet("VortanSessionEntity::RefreshPlayerReferences"); }

// The cast gives null both for a null entity and for one that is not a VortanEntity, so either
// case yields team 0.
int EntityTeam(VuEntity* entity) {
  const auto* game = dynamic_cast<const VortanEntity*>(entity);
  return game != nullptr ? game->GetTeam() : 0;
}
void ClearLocalCountdown() { NotBuiltYet("ClearLocalCountdown"); }

bool LocalSessionHasGame() {
  NotBuiltYet("LocalSessionHasGame");
  return false;
}

// A game made by the session carries the session's own id. With no local session the answer is
// also true, so it does not show that a game exists.
bool LocalSessionMadeGame() {
  return vuLocalSessionEntity == nullptr || vuLocalSessionEntity->GameId() == vuLocalSessionEntity->Id();
}

bool LocalGameIsLocal() { return false; }
int LocalGameType() { return GameType::none; }
void SendUIMessageToGameOwner(int) { NotBuiltYet("UI_SendMsg"); }
void SetLocalBandwidth(int32_t, int32_t) { NotBuiltYet("SetLocalBandwidth"); }

void UIComms::Setup(platform::WindowHandle, const char*) { NotBuiltYet("UIComms::Setup"); }
void UIComms::Cleanup() { NotBuiltYet("UIComms::Cleanup"); }
bool UIComms::HasTargetGame() const { return false; }
bool UIComms::TargetGameIsPlayerPool() const { return false; }
bool UIComms::Online() const { return false; }
void UIComms::LeaveGame() { NotBuiltYet("UIComms::LeaveGame"); }
void UIComms::SetPassword(const char*) { NotBuiltYet("UIComms::SetPassword"); }
void UIComms::StoreLocalPilotSettings() { NotBuiltYet("UIComms::StoreLocalPilotSettings"); }
void UIComms::SavePilotRecord(int32_t, int32_t, int32_t) { NotBuiltYet("UIComms::SavePilotRecord"); }
