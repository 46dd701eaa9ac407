#include "VuLoopbackNode.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/LogFile.h"
#include "comms/ComAPI.h"
#include "comms/ComLayer.h"
#include "platform/Time.h"
#include "vu/VuDatabase.h"
#include "vu/VuDriverSettings.h"
#include "vu/VuEvents.h"
#include "vu/VuGroupEntity.h"
#include "vu/VuIterator.h"
#include "vu/VuLinkedList.h"
#include "vu/VuMainThread.h"
#include "vu/VuMessageFilter.h"
#include "vu/VuSessionEntity.h"
#include "vu/VuSlave.h"
#include "vu/VuxHooks.h"

namespace vuloop {

namespace {

// The game's channel sizes when it has no reliable channels: messages and batches of 488 bytes.
constexpr int kMessageSize = 488;
// Every packet's tag on the wire; both ends must agree.
constexpr const char* kTag = "QRV1";
constexpr int kDatabaseSize = 10529;
constexpr int kQueueCapacity = 2000;
// The library types the sim thread's queue takes (1 to 20), with release, delete and shutdown.
constexpr uint32_t kSimThreadTypes = 0x1FFFFE | 0x800C0;
constexpr int kPendingQueueCapacity = 2000;
constexpr int kFlying = 3;

VuEntityType MoverTypeRecord() {
  VuEntityType type{};
  type.id = kMoverType;
  type.classInfo[VU_CLASS] = 7;
  type.fullUpdateInterval = 5000;
  type.positionUpdateScale = 1000.0f;
  type.originCameraDistance = 500.0f;
  return type;
}

const VuEntityType* ClassEntry(uint16_t type) {
  static const VuEntityType mover = MoverTypeRecord();
  return type == kMoverType ? &mover : nullptr;
}

// A mover received from another machine follows its owner's updates through a delay slave.
VuEntity* CreateEntity(uint16_t type, uint16_t size, const VU_BYTE* data) {
  if (type != kMoverType || size != VuEntity::kRecordSize) return nullptr;
  platform::ByteReader record(data, size);
  auto* mover = new VuEntity(record);
  if (record.Failed()) {
    VuReferenceEntity(mover);
    VuDeReferenceEntity(mover);
    return nullptr;
  }
  mover->SetDriver(new VuDelaySlave(mover));
  return mover;
}

// The game's thread filter as far as the library's messages go: by a mask of their types.
class LibraryTypeFilter : public VuMessageFilter {
 public:
  explicit LibraryTypeFilter(uint32_t mask) : mask_(mask) {}
  bool Test(VuMessage* message) override {
    const uint8_t type = message->Type();
    return type < VU_LAST_EVENT && ((mask_ >> type) & 1u) != 0;
  }
  VuMessageFilter* Copy() override { return new LibraryTypeFilter(*this); }

 private:
  uint32_t mask_;
};

VuGameEntity* LocalGame() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr; }

// A session that arrives gets a channel of its own, is asked for everything it holds and hears
// the local session's full state.
void ConnectSession(VuSessionEntity* session) {
  if (session == nullptr || session == vuLocalSessionEntity || session->BestEffortContext().channel != nullptr) return;
  const uint32_t address = session->Id().creator;
  if (address == 0) return;
  const std::string name = session->Name() + " UDP";
  ComHandle* channel = ComUDPOpen(name.c_str(), kMessageSize, kTag, kGamePort, address);
  if (channel == nullptr) {
    std::fprintf(stderr, "cannot open a channel to session %08x\n", address);
    return;
  }
  session->SetCommsHandle(channel, kMessageSize, kMessageSize);
  session->SetCommsStatus(VU_CONTEXT_ACTIVE);
  auto* request = new VuGetRequest(VU_GET_GLOBAL_ENTS, session);
  request->RequestReliableTransmit();
  PostVuMessage(request);
  PostVuMessage(new VuFullUpdateEvent(vuLocalSessionEntity, session));
}

struct Bandwidth {
  int32_t upload = 0;
  int32_t download = 0;
};
Bandwidth& LocalBandwidth() {
  static Bandwidth bandwidth;
  return bandwidth;
}

void SetLocalBandwidth(int32_t upload, int32_t download) {
  Bandwidth& local = LocalBandwidth();
  if (upload != 0) local.upload = upload;
  if (download != 0) local.download = download;
  ComAPISetBandwidth(local.upload);
  ComAPISetReceiveBandwidth(local.download);
  if (vuLocalSessionEntity != nullptr) {
    vuLocalSessionEntity->Bandwidth().SetCapacity(local.upload);
    vuLocalSessionEntity->Bandwidth().SetReceiveFigure(local.download);
    if (upload != 0 || download != 0) vuLocalSessionEntity->SetDirty();
  }
  if ((upload != 0 || download != 0) && gMainThread != nullptr) gMainThread->ForceBandwidthRecalculation();
}

void PrintChatLine(const char* text) { std::fprintf(stderr, "chat: %s", text); }

void InstallHooks() {
  VuxSetClassEntryHook(ClassEntry);
  VuxSetCreateEntityHook(CreateEntity);

  VuxGameHooks game;
  game.createGameMessage = [](uint8_t, VU_ID, VU_ID) -> VuMessage* { return nullptr; };
  game.reportDroppedEntity = [] {};
  game.groupConnect = [](VuGroupEntity*) {};
  game.groupDisconnect = [](VuGroupEntity*) {};
  game.groupAddSession = [](VuGroupEntity*, VuSessionEntity*) {};
  game.groupRemoveSession = [](VuGroupEntity*, VuSessionEntity*) {};
  game.sessionConnect = ConnectSession;
  game.sessionDisconnect = [](VuSessionEntity*) {};
  game.leaveGameDirtyData = [] {};
  game.postChatLine = PrintChatLine;
  game.multiplayerServerAddress = []() -> uint32_t { return 0; };
  VuxSetGameHooks(&game);

  VuxNetHooks net;
  net.connectionState = [] { return static_cast<int>(ZkCONN_CONNECTED); };
  net.tickConnection = [](VU_TIME) {};
  net.isHost = [] {
    VuGameEntity* game = LocalGame();
    return game != nullptr && game->OwnerId() == vuLocalSessionEntity->Id();
  };
  net.isLanGame = [] { return false; };
  net.commsModeFlag = [] { return false; };
  net.flyState = [](VuSessionEntity*) { return kFlying; };
  net.isRecording = [](VuSessionEntity*) { return false; };
  net.positionUpdateState = [](VuSessionEntity*) { return 0; };
  net.setPositionUpdateState = [](VuSessionEntity*, int) {};
  net.setLocalBandwidth = SetLocalBandwidth;
  net.sendAdjustPUCap = [](VuSessionEntity*, int) {};
  net.buildServerAnnouncement = [](VU_BYTE*, size_t) -> size_t { return 0; };
  net.remoteWeapons = [](VuEntity**, int) { return 0; };
  VuxSetNetHooks(&net);
}

void RemoveHooks() {
  VuxSetNetHooks(nullptr);
  VuxSetGameHooks(nullptr);
  VuxSetCreateEntityHook(nullptr);
  VuxSetClassEntryHook(nullptr);
}

// With VU_LOOPBACK_LOG set, each node logs the library's and the channels' lines to
// "<VU_LOOPBACK_LOG>.<address>".
void StartLogIfAsked(uint32_t self) {
  const char* prefix = std::getenv("VU_LOOPBACK_LOG");
  if (prefix == nullptr || *prefix == '\0') return;
  char name[512];
  std::snprintf(name, sizeof name, "%s.%08x", prefix, self);
  TheLogFile.SetFileName(name);
  TheLogFile.Configure("vu all mp all general all options flush");
}

void SetClocks() {
  const VU_TIME now = platform::GetTickCount();
  vuxRealTime = now;
  vuxGameTime = now;
}

}  // namespace

LineMaster::LineMaster(VuEntity* entity, VU_TIME start)
    : VuMaster(entity),
      x0_(entity->XPos()),
      y0_(entity->YPos()),
      z0_(entity->ZPos()),
      dx_(entity->XDelta()),
      dy_(entity->YDelta()),
      dz_(entity->ZDelta()),
      start_(start) {}

void LineMaster::PositionAt(VU_TIME time, double* x, double* y, double* z) const {
  const double seconds = static_cast<double>(static_cast<int32_t>(time - start_)) / 1000.0;
  *x = x0_ + dx_ * seconds;
  *y = y0_ + dy_ * seconds;
  *z = z0_ + dz_ * seconds;
}

bool LineMaster::ExecModel(VU_TIME time) {
  double x, y, z;
  PositionAt(time, &x, &y, &z);
  entity_->SetPosition(x, y, z);
  entity_->SetDelta(dx_, dy_, dz_);
  // The model's time stamps the state it computed: position updates carry it.
  entity_->SetUpdateTime(time);
  return true;
}

void LineMaster::Turn(VU_TIME time, float dx, float dy, float dz) {
  PositionAt(time, &x0_, &y0_, &z0_);
  dx_ = dx;
  dy_ = dy;
  dz_ = dz;
  start_ = time;
}

bool Node::Start(uint32_t self, uint32_t peer) {
  if (channel_ != nullptr) return false;
  StartLogIfAsked(self);
  force_ip_address = self;
  ComForgetLocalAddress();
  InstallHooks();
  LocalBandwidth() = Bandwidth{g_nUploadRate, g_nDownloadRate};
  SetClocks();
  LibraryTypeFilter filter(kSimThreadTypes);
  new VuMainThread(kDatabaseSize, &filter, kQueueCapacity);  // becomes gMainThread
  vuxDriverSettings = new VuDriverSettings(200.0f, 200.0f, 200.0f, 0.1f, 0.1f, 0.1f, 1.0f, 0.1f, 2000);
  channel_ = ComUDPOpen("global UDP", kMessageSize, kTag, kGamePort, peer);
  if (channel_ == nullptr) {
    std::fprintf(stderr, "cannot open the global channel on %08x\n", self);
    Stop();
    return false;
  }
  if (gMainThread->InitializeComms(channel_, kMessageSize, kMessageSize, nullptr, 0, 0, kPendingQueueCapacity) < 0) {
    std::fprintf(stderr, "the communications did not come up\n");
    Stop();
    return false;
  }
  VuxSetLocalBandwidth(g_nUploadRate, g_nDownloadRate);
  return true;
}

void Node::Stop() {
  if (gMainThread != nullptr) {
    gMainThread->ShutdownComms();
    delete vuxDriverSettings;
    vuxDriverSettings = nullptr;
    delete gMainThread;
  }
  if (channel_ != nullptr) ComAPIClose(channel_);
  channel_ = nullptr;
  RemoveHooks();
  force_ip_address = 0;
  ComForgetLocalAddress();
}

void Node::Pass() {
  if (gMainThread == nullptr) return;
  SetClocks();
  const VU_TIME now = vuxGameTime;
  std::vector<VuScopedReference> driven;
  {
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (entity->EntityDriver() != nullptr) driven.emplace_back(entity);
    }
  }
  for (const VuScopedReference& held : driven) {
    if (held.Get()->VuState() == VU_MEM_ACTIVE && held.Get()->EntityDriver() != nullptr) {
      held.Get()->EntityDriver()->Exec(now);
    }
  }
  gMainThread->Update();
}

VuGameEntity* Node::HostGame(const char* name) {
  auto* game = new VuGameEntity(0, name);
  if (vuDatabase->Insert(game) != 1) return nullptr;
  VuLocalJoinGame(game);
  return game;
}

VuGameEntity* Node::FindRemoteGame() const {
  if (GameList == nullptr) return nullptr;
  VuListIterator walk(GameList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (entity != vuPlayerpoolGroup && !entity->IsLocal() && entity->IsGame() && entity->Type() == VU_GAME_ENTITY_TYPE) {
      return static_cast<VuGameEntity*>(entity);
    }
  }
  return nullptr;
}

VuEntity* Node::CreateMover(double x, double y, double z, float dx, float dy, float dz) {
  auto* mover = new VuEntity(kMoverType);
  mover->SetPosition(x, y, z);
  mover->SetDelta(dx, dy, dz);
  mover->SetDriver(new LineMaster(mover, vuxGameTime));
  if (vuDatabase->Insert(mover) != 1) return nullptr;
  return mover;
}

VuSessionEntity* Node::FindSession(uint32_t address) const {
  VuEntity* found = vuDatabase != nullptr ? vuDatabase->Find(VuSessionId(address)) : nullptr;
  return found != nullptr && found->IsSession() ? static_cast<VuSessionEntity*>(found) : nullptr;
}

std::string IdText(VU_ID id) {
  char text[24];
  std::snprintf(text, sizeof text, "%08x:%08x", id.num, id.creator);
  return text;
}

bool ParseId(const std::string& text, VU_ID* id) {
  unsigned num = 0;
  unsigned creator = 0;
  if (std::sscanf(text.c_str(), "%8x:%8x", &num, &creator) != 2) return false;
  *id = VU_ID{num, creator};
  return true;
}

}  // namespace vuloop
