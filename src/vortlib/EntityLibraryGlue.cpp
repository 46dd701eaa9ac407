// Starting and stopping the entity library for the game, and the library's factories.
#include "vortlib/EntityLibraryGlue.h"

#include <string>

#include "app/Version.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "app/log/NotBuiltYet.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/DanglingSessions.h"
#include "vortlib/connection/HostAdmission.h"
#include "vortlib/connection/LanAnnouncements.h"
#include "vortlib/connection/LobbyHandshake.h"
#include "vortlib/connection/SessionChannelHooks.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/ViewEntity.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/DataSenders.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/joindata/TimingMessages.h"
#include "vortlib/messages/base/VortanMessage.h"
#include "vortlib/messages/base/VortanMessageFilter.h"
#include "vortlib/messages/game/DirtyDataSenders.h"
#include "vortlib/messages/game/HybridPUMessages.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuVersion.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuEntityNumbers.h"
#include "vu/drivers/VuDriverSettings.h"

namespace {

constexpr int kDatabaseSize = 10529;
constexpr int kQueueEntries = 2000;
constexpr uint32_t kSimFamily = 1;
constexpr uint32_t kLibraryTypes = 0x1FFFFE;
constexpr uint32_t kEverySessionArgument = 0xFFFFFFFFu;

// Entity classes of the class table's second classification byte.
enum EntityClass : uint8_t {
  kFeatureClass = 2, kManagerClass = 3, kObjectiveClass = 4, kUnitClass = 6, kSimClass = 7, kSessionClass = 10,
  kGameClass = 11, kGroupClass = 12,
};
// Compared with the VU_TYPE key, not the class key, so it is kept out of the enum above.
constexpr uint8_t kEjectedPilotType = 9;

// Makes a repeated InitVU, or an ExitVU without a start, return without effect.
bool gStarted = false;

void Refuse(uint16_t type, const char* builder) {
  NotBuiltYet(builder);
  // Entity types are offset by VU_LAST_ENTITY_TYPE from the class table's own indices, so the
  // offset comes off before the name is looked up. The log line still shows the full type.
  const char* name = GetClassName(type - VU_LAST_ENTITY_TYPE);
  LogPrint(LogCat::vu, LogLevel::warn, "VuxCreateEntity: type %u (%s) refused: %s is not built yet", type,
           name != nullptr && name[0] != '\0' ? name : "no name", builder);
}

VuEntity* FromFactory(GameEntityFactory factory, const char* builder, uint16_t type, uint16_t size,
                      const VU_BYTE* data) {
  // A null factory means that the owning layer has registered none; the type is then logged and
  // refused instead of being called through null.
  if (factory == nullptr) {
    Refuse(type, builder);
    return nullptr;
  }
  return factory(type, size, data);
}

// A campaign object stays only when it comes from the host of the local session's game.
VuEntity* KeepCampaignObject(VuEntity* made) {
  if (made == nullptr) return nullptr;
  // Without a local session, or while it is in no game, there is no host to compare with, and the
  // object is dropped.
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (game != nullptr && made->OwnerId() == game->OwnerId()) return made;
  // Taking a reference and giving it back lets the library's reference counting dispose of the
  // unwanted entity, instead of a direct delete here.
  VuReferenceEntity(made);
  VuDeReferenceEntity(made);
  return nullptr;
}

// A record that does not read to its end exactly is no entity.
template <class Entity>
Entity* Decoded(Entity* entity, const platform::ByteReader& record, uint16_t type, uint16_t size) {
  // The constructor has already consumed the record when this runs, so the reader shows how far it
  // got. A short record sets Failed, a long one leaves bytes over (three spare bytes are enough to
  // drop it), and the type read must equal the type announced.
  if (!record.Failed() && record.Left() == 0 && entity->Type() == type) return entity;
  LogPrint(LogCat::vu, LogLevel::warn, "Record of a type %u entity (%u bytes) does not read back: dropped", type, size);
  VuReferenceEntity(entity);
  VuDeReferenceEntity(entity);
  return nullptr;
}

VuEntity* BuildSession(uint16_t type, uint16_t size, const VU_BYTE* data) {
  platform::ByteReader record(data, size);
  VortanSessionEntity* session = Decoded(new VortanSessionEntity(record), record, type, size);
  // The time comes from this machine's clock at arrival, and is set only on a session that passed
  // the checks in Decoded.
  if (session != nullptr) session->SetUpdateTime(vuxRealTime.load());
  return session;
}

VuEntity* BuildGame(uint16_t type, uint16_t size, const VU_BYTE* data) {
  platform::ByteReader record(data, size);
  VortanGameEntity* game = Decoded(new VortanGameEntity(record), record, type, size);
  // Members join only after the whole record has proved good, so a dropped record changes no
  // session's membership.
  if (game != nullptr) game->JoinRecordedMembers();
  return game;
}

// A line of the comms screen's chat: to the menus, and to the log.
void PostGameChatLine(const char* text) {
  LogPrint(LogCat::mp, LogLevel::notice, "Chat: %s", text != nullptr ? text : "");
  // The hook gets the pointer as it came, null included; only the log line replaces null with an
  // empty text.
  HookPostChatLine(text);
}

VuxGameHooks LibraryHooks() {
  VuxGameHooks hooks;
  hooks.createGameMessage = &CreateReceivedGameMessage;
  hooks.reportDroppedEntity = &ReportGameDroppedEntity;
  hooks.leaveGameDirtyData = &LeaveGameDirtyData;
  hooks.groupConnect = &GameGroupConnect;
  hooks.groupDisconnect = &GameGroupDisconnect;
  hooks.groupAddSession = &GameGroupAddSession;
  hooks.groupRemoveSession = &GameGroupRemoveSession;
  hooks.sessionConnect = &GameSessionConnect;
  hooks.sessionDisconnect = &GameSessionDisconnect;
  hooks.postChatLine = &PostGameChatLine;
  // The address is loaded at each call, so a change made after registration is still seen.
  hooks.multiplayerServerAddress = [] { return gConnection.gMultiplayerServerIP.load(); };
  hooks.addDanglingSession = &VuxAddDanglingSessionHook;
  hooks.lobbyEvent = &ProcessLobbyEvent;
  hooks.admitsMessage = &HostAdmitsMessage;
  return hooks;
}

// Gives null for a null session or one of another class; each caller must supply its own fallback.
VortanSessionEntity* AsGameSession(VuSessionEntity* session) { return dynamic_cast<VortanSessionEntity*>(session); }

// The sessions' game state as the library's update reads it.
VuxNetHooks SessionNetHooks() {
  // The getters answer 0 or false for a session that is not a VortanSessionEntity, and the setter
  // leaves such a session untouched.
  VuxNetHooks hooks;
  hooks.flyState = [](VuSessionEntity* session) {
    const VortanSessionEntity* ours = AsGameSession(session);
    return ours != nullptr ? static_cast<int>(ours->GetFlyState()) : 0;
  };
  hooks.isRecording = [](VuSessionEntity* session) {
    const VortanSessionEntity* ours = AsGameSession(session);
    return ours != nullptr && ours->IsRecording();
  };
  hooks.positionUpdateState = [](VuSessionEntity* session) {
    const VortanSessionEntity* ours = AsGameSession(session);
    return ours != nullptr ? static_cast<int>(ours->PositionUpdateState()) : 0;
  };
  hooks.setPositionUpdateState = [](VuSessionEntity* session, int state) {
    if (VortanSessionEntity* ours = AsGameSession(session)) ours->SetPositionUpdateState(static_cast<uint8_t>(state));
  };
  hooks.connectionState = &CurrentConnectionState;
  hooks.tickConnection = &TickConnection;
  hooks.isHost = &CommsIsHost;
  hooks.isLanGame = &CommsIsLan;
  hooks.setLocalBandwidth = &SetLocalBandwidth;
  hooks.buildServerAnnouncement = &WriteServerAnnouncement;
  hooks.lanAnnouncementTarget = &LanAnnouncementTarget;
  // The library passes a second argument that SendAdjustPUCap does not take; the lambda drops it
  // to fit the hook's signature.
  hooks.sendAdjustPUCap = [](VuSessionEntity* owner, int) { SendAdjustPUCap(owner); };
  return hooks;
}

void AnnounceVersion() {
  MonoPrint("Version %s %s %s\n", VuVersionText(), kBuildDate, kBuildTime);
  LogPrint(LogCat::general, LogLevel::notice, "InitVU: entity library %s started for %s", VuVersionText(), kVortanGameName);
}

}  // namespace


// InitVU hands this function to VuMainThread, which calls it to obtain the local session.
VuSessionEntity* CreateLocalSessionEntity() { return new VortanSessionEntity(kEverySessionArgument, kVersionText); }

void ReportGameDroppedEntity() { MonoPrint("You dropped an entity, better find it!!!\n"); }

// Chooses a builder from the class-table entry of the type. Sim objects, views, sessions and games
// are returned as built, while campaign objects must also pass the ownership test in
// KeepCampaignObject. Null means that no entity was made or kept.
VuEntity* VuxCreateGameEntity(uint16_t type, uint16_t size, const VU_BYTE* data) {
  if (size == 0 || data == nullptr) {
    LogPrint(LogCat::vu, LogLevel::fatal, "Called VuxCreateEntity with a size of 0 and/or data of NULL");
    return nullptr;
  }
  const ClassTableEntry* entry = GetClassEntry(type);
  // A type without a class-table entry is refused here without a log line.
  if (entry == nullptr) return nullptr;
  const uint8_t entityClass = entry->Key(VU_CLASS);
  // One copy of the hooks serves the whole call, so a registration on another thread cannot change
  // the set halfway through.
  const VortanGameHooks hooks = CurrentGameHooks();
  // This test must stay ahead of the switch: an entry of class 6 with type 9 goes to the sim
  // factory, not to the unit factory, and so skips the campaign ownership test.
  if (entityClass == kSimClass || entry->Key(VU_TYPE) == kEjectedPilotType) {
    return FromFactory(hooks.createSimEntity, "simvucb", type, size, data);
  }
  switch (entityClass) {
    case kFeatureClass:
      LogError("We shouldn't be creating features this way", __LINE__, "ZkVU", kBuildDate);
      return nullptr;
    case kManagerClass:
      // A null from a missing factory or a failed build passes through KeepCampaignObject
      // unchanged.
      return KeepCampaignObject(FromFactory(hooks.createCampaignManager, "the campaign manager", type, size, data));
    case kObjectiveClass:
      return KeepCampaignObject(FromFactory(hooks.createObjective, "ObjectiveClass", type, size, data));
    case kUnitClass:
      return KeepCampaignObject(FromFactory(hooks.createUnit, "UnitClass", type, size, data));
    case kSessionClass:
      return BuildSession(type, size, data);
    case kGameClass:
    // Groups are built as VortanGameEntity too, including the joining of their recorded members.
    case kGroupClass:
      return BuildGame(type, size, data);
    default:
      // Unlike the other factories, a missing view factory is no refusal: the record goes to
      // CreateViewEntityFromRecord.
      if (hooks.createViewEntity == nullptr) return CreateViewEntityFromRecord(type, size, data);
      return FromFactory(hooks.createViewEntity, "the view entity", type, size, data);
  }
}

// Only fills in the library's callback tables; it starts nothing and does not depend on gStarted.
void RegisterEntityLibraryHooks() {
  VuxSetCreateEntityHook(&VuxCreateGameEntity);
  const VuxGameHooks hooks = LibraryHooks();
  SetVuxGameHooks(hooks);
  const VuxNetHooks net = SessionNetHooks();
  SetVuxNetHooks(net);
  SessionStateHooks state;
  state.sendTimingMessage = &SendTimingMessage;
  state.sendPositionUpdateState = &SendHybridPUState;
  state.setTimeCompression = &SetTimeCompression;
  SetSessionStateHooks(state);
}

void InitVU() {
  if (gStarted) return;
  AnnounceVersion();
  // The name is set before the main thread is constructed and cleared only after that thread is
  // deleted in ExitVU.
  SetVortanGameName(kVortanGameName);
  gStarted = true;
  VortanMessageFilter filter(kSimFamily, kLibraryTypes);
  gMainThread = new VuMainThread(kDatabaseSize, &filter, kQueueEntries, &CreateLocalSessionEntity);
  {
    // The counter and its two bounds change under one lock, so no thread that takes the lock sees
    // a new counter with old bounds. Numbering then starts at 65007, within 65007 to 4294967295.
    const VuScopedLock lock;
    vuEntityCounter = kVortanFirstEntityNumber;
    vuEntityLow = kVortanFirstEntityNumber;
    vuEntityHigh = 0xFFFFFFFFu;
  }
  // Settings that are already installed are kept. ExitVU deletes whichever object is there, so it
  // must have been allocated with new.
  if (vuxDriverSettings == nullptr) {
    vuxDriverSettings = new VuDriverSettings(200.0f, 200.0f, 200.0f, 0.1f, 0.1f, 0.1f, 1.0f, 0.1f, 2000);
  }
}

// Undoes InitVU and leaves both global pointers null, so that a later InitVU builds a new main
// thread and new settings.
void ExitVU() {
  if (!gStarted) return;
  delete vuxDriverSettings;
  vuxDriverSettings = nullptr;
  delete gMainThread;
  gMainThread = nullptr;
  ClearCampaignDataRequests();
  SetVortanGameName(nullptr);
  gStarted = false;
  LogPrint(LogCat::general, LogLevel::notice, "ExitVU: entity library stopped");
}
