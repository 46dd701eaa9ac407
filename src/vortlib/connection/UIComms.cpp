#include "vortlib/connection/UIComms.h"

#include "app/CrashSituation.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "app/NotBuiltYet.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/HostAdmission.h"
#include "vortlib/entities/GamePassword.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/VuDatabase.h"
#include "vu/VuGroupEntity.h"
#include "vu/VuLock.h"

UIComms* gCommsMgr = nullptr;

namespace {

constexpr size_t kMaxUserName = 64;

}  // namespace

UIComms::~UIComms() {
  if (Online()) Disconnect();
}

void UIComms::Setup(platform::WindowHandle window, const char* userName) {
  window_ = window;
  userName_ = userName != nullptr ? userName : "";
  if (userName_.size() > kMaxUserName) userName_.resize(kMaxUserName);
  // The comms screens' lists are the menus'.
  NotBuiltYet("UIComms::Setup");
}

void UIComms::Cleanup() { NotBuiltYet("UIComms::Cleanup"); }

int UIComms::Connect(const ComConnectionRecord& record, bool host, bool lan) {
  if (Online()) return 1;
  SetRole(host, lan);
  return InitCommsStuff(record);
}

void UIComms::SetRole(bool host, bool lan) {
  isHost_.store(host);
  isLan_.store(lan);
  if (host) HostGamePassword().Set(lan ? "" : Password().c_str());
}

void UIComms::CommsUp(int result) {
  connected_.store(result == 1);
  NoteLocalGameForCrashReport();
  if (ProgressDisplay() && IsHost()) {
    platform::PostMessage(GameWindowHandle(), GameFlow::kConnectionStatus, static_cast<uintptr_t>(result), 100);
  }
}

void UIComms::Disconnect() {
  platform::SendMessage(GameWindowHandle(), GameFlow::kEndGame);
  {
    // The campaign lock first, then the library's.
    const NamedLockGuard campaign(campCritical);
    VuScopedLock library;
    EndComms();
  }
  {
    std::lock_guard lock(lock_);
    targetGameId_ = vuNullId;
  }
  connected_.store(false);
  NoteLocalGameForCrashReport();
}

void UIComms::LeaveGame() {
  if (!Online()) return;
  SetPassword("");
  isHost_.store(false);
  Disconnect();
}

void UIComms::SetTargetGame(VuGameEntity* game) {
  std::lock_guard lock(lock_);
  targetGameId_ = game != nullptr && game != vuPlayerpoolGroup && game->Id() != vuPlayerPoolId ? game->Id() : vuNullId;
}

VuGameEntity* UIComms::GetTargetGame() {
  std::lock_guard lock(lock_);
  if (targetGameId_ == vuNullId || vuDatabase == nullptr) return nullptr;
  VuEntity* found = vuDatabase->Find(targetGameId_);
  if (found == nullptr || !found->IsGame()) {
    targetGameId_ = vuNullId;
    return nullptr;
  }
  return static_cast<VuGameEntity*>(found);
}

bool UIComms::HasTargetGame() const {
  std::lock_guard lock(lock_);
  return targetGameId_ != vuNullId;
}

bool UIComms::InOnlineGame() { return Online() && GetTargetGame() != nullptr && !TargetGameIsPlayerPool(); }

bool UIComms::TargetGameIsPlayerPool() const {
  std::lock_guard lock(lock_);
  return targetGameId_ == vuPlayerPoolId;
}

void UIComms::SetPassword(const char* password) {
  {
    std::lock_guard lock(lock_);
    password_ = password != nullptr ? password : "";
  }
  if (IsHost()) HostGamePassword().Set(IsLan() ? "" : password);
}

std::string UIComms::Password() const {
  std::lock_guard lock(lock_);
  return password_;
}

void UIComms::StoreLocalPilotSettings() { NotBuiltYet("UIComms::StoreLocalPilotSettings"); }
void UIComms::SavePilotRecord(int32_t, int32_t, int32_t) { NotBuiltYet("UIComms::SavePilotRecord"); }

void NoteLocalGameForCrashReport(const VuGroupEntity* leaving) {
  VortanSessionEntity* local = LocalSession();
  const bool inGame = LocalSessionHasGame() && local != nullptr && local->Game() != leaving;
  gCrashSituation.gameType.store(inGame ? LocalGameType() : -1);
  gCrashSituation.networked.store(gCommsMgr != nullptr && gCommsMgr->Online());
}
