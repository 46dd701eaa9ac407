/*
 * Manages the player's online state: connecting and leaving, the host role and password, the
 * target game, other players' logbooks and the pilot record. Connect sets the role and starts the
 * communications, CommsUp receives the result, and Disconnect takes everything down again. The
 * target game, password, player table, pilot records and their keys are guarded by lock_, whereas
 * simple flags and callbacks are atomic. Pilot results travel between the record list and the
 * local session, selected by three keys that have to be set first.
 */
#include "vortlib/connection/UIComms.h"

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "app/crash/CrashSituation.h"
#include "app/log/NotBuiltYet.h"
#include "platform/files/FileSystem.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/HostAdmission.h"
#include "vortlib/entities/GamePassword.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"

// Null while no manager exists, which the hooks below and the crash note check at each use.
UIComms* gCommsMgr = nullptr;

namespace {

constexpr size_t kMaxUserName = 64;
constexpr size_t kPlayerBuckets = 20;


bool InCampaignGame() {
  const int type = LocalGameType();
  return LocalSessionHasGame() && (type == GameType::campaign || type == GameType::tacticalEngagement);
}

}  // namespace

// The hooks capture nothing and look up gCommsMgr when called, so they can be installed before the
// manager is made.
void AddCommsManagerHooks(MenuMessageHooks& hooks) {
  hooks.sendLogbook = [](VU_ID session) {
    if (gCommsMgr != nullptr) gCommsMgr->SendLogbook(session);
  };
  hooks.storeLogbook = [](uint32_t address, const LogbookRecordBytes& record) {
    if (gCommsMgr != nullptr) gCommsMgr->StorePlayerLogbook(address, record);
  };
  hooks.savePilotRecordAndSetKey3 = [](int32_t key3) {
    if (gCommsMgr != nullptr) gCommsMgr->SavePilotRecordAndSetKey3(key3);
  };
  hooks.setTargetGame = [](VU_ID game) {
    if (gCommsMgr == nullptr || vuDatabase == nullptr) return;
    VuEntity* found = vuDatabase->Find(game);
    // An id that is unknown or belongs to something other than a game clears the target.
    gCommsMgr->SetTargetGame(found != nullptr && found->IsGame() ? static_cast<VuGameEntity*>(found) : nullptr);
  };
}

UIComms::UIComms() = default;

UIComms::~UIComms() {
  if (Online()) Disconnect();
}

void UIComms::Setup(platform::WindowHandle window, const char* userName) {
  window_ = window;
  userName_ = userName != nullptr ? userName : "";
  // Longer names are cut to 64 bytes; a null name has already become an empty one.
  if (userName_.size() > kMaxUserName) userName_.resize(kMaxUserName);
  // The comms screens' lists (servers, history, players) are the menus': they make them when they
  // load the comms screens.
}

// Shut-down: the network is left before the manager goes.
void UIComms::Cleanup() {
  if (Online()) Disconnect();
}

int UIComms::Connect(const ComConnectionRecord& record, bool host, bool lan) {
  // Runs on every call, even when already online, and before any communications start.
  if (const auto make = queueMaker_.load()) make();
  if (Online()) return 1;
  // The role has to be in place before the start, because CommsUp reads it to decide whom to
  // notify. An early return above leaves the existing role unchanged.
  SetRole(host, lan);
  return InitCommsStuff(record);
}

void UIComms::SetRole(bool host, bool lan) {
  isHost_.store(host);
  isLan_.store(lan);
  // A LAN game is hosted without a password, whatever the player has entered.
  if (host) HostGamePassword().Set(lan ? "" : Password().c_str());
}

void UIComms::CommsUp(int result) {
  if (result == 1) {
    std::lock_guard lock(lock_);
    // Made before connected_ is set, so that logbooks arriving once the machine is online have a
    // table to go into. An existing table is kept.
    if (players_ == nullptr) players_ = std::make_unique<PlayerTable<PlayerEntry>>(kPlayerBuckets);
  }
  connected_.store(result == 1);
  NoteLocalGameForCrashReport();
  // A host is up at once; a joining machine is up when its host answers (the connection's
  // state machine says so), but a failure to start is news to either.
  if (ProgressDisplay() && (IsHost() || result != 1)) {
    platform::PostMessage(GameWindowHandle(), GameFlow::kConnectionStatus, static_cast<uintptr_t>(result), 100);
  }
}

void UIComms::Disconnect() {
  // Sent and not posted, so the window deals with the end of the game before the channels are
  // closed.
  platform::SendMessage(GameWindowHandle(), GameFlow::kEndGame);
  {
    // The campaign lock first, then the library's.
    const NamedLockGuard campaign(campCritical);
    VuScopedLock library;
    EndComms();
  }
  {
    // Taken only after the campaign and library locks are released. Resetting the table frees
    // every entry, so pointers from FindPlayerRecord end here.
    std::lock_guard lock(lock_);
    targetGameId_ = vuNullId;
    players_.reset();
  }
  connected_.store(false);
  NoteLocalGameForCrashReport();
}

void UIComms::LeaveGame() {
  if (!Online()) return;
  // The password is cleared while this machine still counts as host, so that SetPassword empties
  // the host's game password as well. Dropping the role first would leave that one set.
  SetPassword("");
  isHost_.store(false);
  Disconnect();
}

void UIComms::SetTargetGame(VuGameEntity* game) {
  std::lock_guard lock(lock_);
  // The player pool is stored as no target, just like null.
  targetGameId_ = game != nullptr && game != vuPlayerpoolGroup && game->Id() != vuPlayerPoolId ? game->Id() : vuNullId;
}

VuGameEntity* UIComms::GetTargetGame() {
  std::lock_guard lock(lock_);
  if (targetGameId_ == vuNullId || vuDatabase == nullptr) return nullptr;
  // The id is kept instead of a pointer, since the game can vanish from the database in the
  // meantime. An id that no longer leads to a game is forgotten, so HasTargetGame then answers
  // false too.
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

void UIComms::SetCallback(int index, Callback callback) {
  // An index out of range is ignored here and yields null in GetCallback.
  if (index >= 0 && index < kCallbacks) callbacks_[index].store(callback);
}

UIComms::Callback UIComms::GetCallback(int index) const {
  return index >= 0 && index < kCallbacks ? callbacks_[index].load() : nullptr;
}

// The entry is used after the lock is released. Adding other players does not move it, but
// Disconnect frees it.
const PlayerEntry* UIComms::FindPlayerRecord(uint32_t address) const {
  std::lock_guard lock(lock_);
  return players_ != nullptr ? players_->Find(address) : nullptr;
}

void UIComms::StorePlayerLogbook(uint32_t address, const LogbookRecordBytes& record) {
  {
    std::lock_guard lock(lock_);
    // Without a table the machine is not online, and the logbook is dropped.
    if (players_ == nullptr) return;
    PlayerEntry* entry = players_->Find(address);
    if (entry == nullptr) {
      players_->Insert(address, std::make_unique<PlayerEntry>());
      entry = players_->Find(address);
    }
    entry->logbook = record;
    // The password is removed before the entry is marked as holding a logbook, so it is never kept
    // in the table.
    entry->logbook.ClearPassword();
    entry->flags |= PlayerEntry::kHasLogbook;
  }
  // The exchange consumes the request, so one request brings one notice even if several logbooks
  // arrive. It is posted outside the lock.
  if (logbookRequested_.exchange(false)) {
    platform::PostMessage(window_ != nullptr ? window_ : GameWindowHandle(), GameFlow::kCommsSession, 0,
                          static_cast<intptr_t>(address));
  }
}

void UIComms::SendLogbook(VU_ID session) {
  VuTargetEntity* target = SessionTarget(session);
  VortanSessionEntity* local = LocalSession();
  const LogbookSource source = logbookSource_.load();
  if (target == nullptr || local == nullptr) return;
  auto* message = new UI_SendLogbookMsg(local->Id(), target, false);
  message->fromId = local->Id();
  if (source == nullptr || !source(&message->record)) NotBuiltYet("the local logbook for UI_SendLogbookMsg");
  // Cleared after the source has filled the record, so that the local password does not leave this
  // machine.
  message->record.ClearPassword();
  VortanSendMessage(message, true);
}

void UIComms::LoadPilotRecords(const std::string& fileName) {
  {
    std::lock_guard lock(lock_);
    // Names differing only in case are the same file; the loaded list is kept and the session is
    // not touched.
    if (pilotRecords_ != nullptr && platform::fs::EqualsIgnoreCase(pilotRecords_->FileName(), fileName)) return;
    pilotRecords_ = std::make_unique<PilotRecordList>(fileName);
  }
  // Called outside the block above because ApplyPilotRecord takes lock_ itself.
  if (InCampaignGame()) ApplyPilotRecord();
}

void UIComms::SetPilotRecordKeys(int32_t key1, int32_t key2, int32_t key3) {
  std::lock_guard lock(lock_);
  keys_[0] = key1;
  keys_[1] = key2;
  keys_[2] = key3;
}

void UIComms::ApplyPilotRecord() {
  VortanSessionEntity* local = LocalSession();
  if (local == nullptr) return;
  PilotRecord::Values values;
  {
    std::lock_guard lock(lock_);
    const PilotRecord* found = pilotRecords_ != nullptr ? pilotRecords_->Find(keys_[0], keys_[1], keys_[2]) : nullptr;
    // The values are copied under the lock, as the record belongs to the list. When nothing is
    // found they stay zero, which resets the session's results.
    if (found != nullptr) values = found->Results();
  }
  // The session stores unsigned numbers, so the bits are kept: a tally of -3 goes in as 65533, and
  // SavePilotRecord casts it back to -3.
  for (int i = 0; i < 4; ++i) local->SetCampaignTally(i, static_cast<uint16_t>(values.tally[i]));
  local->SetMissionCount(static_cast<uint16_t>(values.missions));
  local->SetAverageRating(static_cast<uint8_t>(values.rating));
}

void UIComms::SavePilotRecord() {
  VortanSessionEntity* local = LocalSession();
  if (local == nullptr) return;
  PilotRecord::Values values;
  for (int i = 0; i < 4; ++i) values.tally[i] = static_cast<int16_t>(local->CampaignTally(i));
  values.missions = static_cast<int16_t>(local->MissionCount());
  values.rating = static_cast<int8_t>(local->AverageRating());
  // Covers the keys and the list together, so that the values cannot be stored under a
  // half-changed set of keys.
  std::lock_guard lock(lock_);
  if (pilotRecords_ != nullptr) pilotRecords_->Save(keys_[0], keys_[1], keys_[2], values);
}

void UIComms::SavePilotRecord(int32_t creatorId, int32_t creationStamp, int32_t saveSequence) {
  // The new keys are set first, so the results are stored under them.
  SetPilotRecordKeys(creatorId, creationStamp, saveSequence);
  SavePilotRecord();
}

void UIComms::SavePilotRecordAndSetKey3(int32_t value) {
  // The opposite order: with key 3 at 4 and a value of 5, the results are stored under 4 and later
  // saves use 5. Until then Find still reaches record 4, because it accepts a lower key 3.
  SavePilotRecord();
  std::lock_guard lock(lock_);
  keys_[2] = value;
}

void UIComms::StoreLocalPilotSettings() { SavePilotRecord(); }

void NoteLocalGameForCrashReport(const VuGroupEntity* leaving) {
  VortanSessionEntity* local = LocalSession();
  // A game that is just being left no longer counts, although the session may still point to it.
  // The type is then noted as -1, while the network flag is set independently.
  const bool inGame = LocalSessionHasGame() && local != nullptr && local->Game() != leaving;
  gCrashSituation.gameType.store(inGame ? LocalGameType() : -1);
  gCrashSituation.networked.store(gCommsMgr != nullptr && gCommsMgr->Online());
}
