/*
 * Runs one node of the vu library in a process, with hooks in place of the game around it. Start
 * installs the hooks, creates the main thread, opens channels to each peer and brings the
 * communications up; Pass then has to be called repeatedly, and Stop undoes it all. A peer's
 * channels are first serviced from the list behind Peers() and move to the peer's session when
 * ConnectSession runs. The hooks, the main thread, the peer list and the bandwidth figures are
 * global, so a process holds one running node at a time.
 */
#include "VuLoopbackNode.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "comms/ComAPI.h"
#include "comms/ComLayer.h"
#include "platform/Time.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuMessageFilter.h"
#include "vu/core/VuSessionEntity.h"
#include "vu/drivers/VuDriverSettings.h"
#include "vu/drivers/VuSlave.h"

namespace vuloop {

namespace {

// The game's channel sizes: UDP messages and batches of 488 bytes; reliable messages of 29,440
// bytes in batches of 460, in fragments of a 500-byte unit.
constexpr int kMessageSize = 488;
constexpr int kReliableMessageSize = 29440;
constexpr int kReliableBatch = 460;
constexpr int kFragmentUnit = 500;
constexpr uint16_t kReliablePort = 2935;
// Every packet's tag on the wire; both ends must agree.
constexpr const char* kTag = "QRV1";
constexpr int kDatabaseSize = 10529;
constexpr int kQueueCapacity = 2000;
constexpr int kPendingQueueCapacity = 2000;
constexpr int kFlying = 3;

// The record is a static built on the first call, so the pointer handed out stays valid for the
// rest of the run. Any type but the mover's gets null.
const VuEntityType* ClassEntry(uint16_t type) {
  static const VuEntityType mover = MoverTypeRecord();
  return type == kMoverType ? &mover : nullptr;
}

// A mover received from another machine follows its owner's updates through a delay slave.
VuEntity* CreateEntity(uint16_t type, uint16_t size, const VU_BYTE* data) {
  // The size must match exactly, so a shorter or longer record is refused before any of it is
  // read.
  if (type != kMoverType || size != VuEntity::kRecordSize) return nullptr;
  platform::ByteReader record(data, size);
  auto* mover = new VuEntity(record);
  if (record.Failed()) {
    // A mover whose record could not be read is given up through its reference count, by taking
    // one reference and dropping it, instead of by a direct delete.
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
    // The range test comes before the shift, so a type from VU_LAST_EVENT up never reaches the
    // mask. For types below that limit, a mask of 0x6 lets 1 and 2 through and stops 0 and 3.
    const uint8_t type = message->Type();
    return type < VU_LAST_EVENT && ((mask_ >> type) & 1u) != 0;
  }
  // The copy carries the mask by value and does not depend on the lifetime of the filter it came
  // from.
  VuMessageFilter* Copy() override { return new LibraryTypeFilter(*this); }

 private:
  uint32_t mask_;
};

VuGameEntity* LocalGame() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr; }

// The peer machine's channels while no session holds them: read and pumped every pass, as the
// game services its dangling sessions.
struct Dangling {
  uint32_t address = 0;
  ComHandle* udp = nullptr;
  ComHandle* reliable = nullptr;
  VuCommsContext udpContext;
  VuCommsContext reliableContext;
  // Set once by ConnectSession. From then on ServiceDangling leaves the channels alone, and no
  // second session can take them.
  bool handedOver = false;
  ComHandle* reliableKept = nullptr;  // the reliable channel, also once handed over
};
// One entry per peer machine, in the order Start was given them.
std::vector<std::unique_ptr<Dangling>>& Peers() {
  // The entries live on the heap, so a pointer from PeerAt stays valid when the vector grows. It
  // ends when the list is cleared.
  static std::vector<std::unique_ptr<Dangling>> peers;
  return peers;
}

void ServiceDangling() {
  for (const std::unique_ptr<Dangling>& peer : Peers()) {
    if (peer->handedOver || peer->udp == nullptr) continue;
    // Sends until the channel reports nothing more sent; zero and negative results both end the
    // loop.
    while (ComAPISend(peer->reliable, 0, 0) > 0) {
    }
    VuReceiveMessages(peer->reliableContext);
    VuReceiveMessages(peer->udpContext);
  }
}

// Returns null for an address that was not among the peers given to Start.
Dangling* PeerAt(uint32_t address) {
  for (const std::unique_ptr<Dangling>& peer : Peers()) {
    if (peer->address == address) return peer.get();
  }
  return nullptr;
}

// A session that arrives takes the channels to its machine over, is asked for everything it holds
// and hears the local session's full state.
void ConnectSession(VuSessionEntity* session) {
  // A session that already has a channel is left as it is, so connecting it again neither moves
  // channels nor repeats the requests below.
  if (session == nullptr || session == vuLocalSessionEntity || session->BestEffortContext().channel != nullptr) return;
  Dangling* peer = PeerAt(session->Id().creator);
  if (peer == nullptr || peer->handedOver) {
    std::fprintf(stderr, "no channels to session %08x\n", session->Id().creator);
    return;
  }
  // The peer entry lets go of both channels before the session gets them, so that each channel has
  // one reader. The handles stay in the entry because CloseChannels still needs them.
  peer->handedOver = true;
  peer->udpContext.Detach();
  peer->reliableContext.Detach();
  session->SetCommsHandle(peer->udp, kMessageSize, kMessageSize);
  session->SetCommsStatus(VU_CONTEXT_ACTIVE);
  session->SetReliableCommsHandle(peer->reliable, kReliableMessageSize, kReliableBatch);
  session->SetReliableCommsStatus(VU_CONTEXT_ACTIVE);
  auto* request = new VuGetRequest(VU_GET_GLOBAL_ENTS, session);
  request->RequestReliableTransmit();
  PostVuMessage(request);
  PostVuMessage(new VuFullUpdateEvent(vuLocalSessionEntity, session));
}

struct Bandwidth {
  int32_t upload = 0;
  int32_t download = 0;
};
// Keeps the last figures, which lets SetLocalBandwidth change one direction without knowing the
// other.
Bandwidth& LocalBandwidth() {
  static Bandwidth bandwidth;
  return bandwidth;
}

// Zero means "leave this direction as it is". With 3000 up and 5000 down stored, a call with (0,
// 8000) applies 3000 and 8000. A call with (0, 0) applies the stored figures again without marking
// the session dirty or forcing a recalculation.
void SetLocalBandwidth(int32_t upload, int32_t download) {
  Bandwidth& local = LocalBandwidth();
  if (upload != 0) local.upload = upload;
  if (download != 0) local.download = download;
  ComAPISetBandwidth(local.upload);
  ComAPISetReceiveBandwidth(local.download);
  // The session may not exist yet; the figures are stored by then and reach it with a later call.
  if (vuLocalSessionEntity != nullptr) {
    vuLocalSessionEntity->Bandwidth().SetCapacity(local.upload);
    vuLocalSessionEntity->Bandwidth().SetReceiveFigure(local.download);
    if (upload != 0 || download != 0) vuLocalSessionEntity->SetDirty();
  }
  if ((upload != 0 || download != 0) && gMainThread != nullptr) gMainThread->ForceBandwidthRecalculation();
}

void PrintChatLine(const char* text) { std::fprintf(stderr, "chat: %s", text); }

// Parts the game supplies take precedence over the defaults here. Most other hooks are stubs with
// fixed answers; the ones that do real work are ConnectSession, PrintChatLine, SetLocalBandwidth
// and the host test.
void InstallHooks(const GameParts& parts) {
  VuxSetClassEntryHook(parts.classEntry != nullptr ? parts.classEntry : ClassEntry);
  VuxSetCreateEntityHook(parts.createEntity != nullptr ? parts.createEntity : CreateEntity);

  VuxGameHooks game;
  game.createGameMessage = parts.createGameMessage;
  if (game.createGameMessage == nullptr) game.createGameMessage = [](uint8_t, VU_ID, VU_ID) -> VuMessage* { return nullptr; };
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
  SetVuxGameHooks(game);

  VuxNetHooks net;
  net.connectionState = [] { return static_cast<int>(ZkCONN_CONNECTED); };
  net.tickConnection = [](VU_TIME) {};
  // Worked out afresh at every call: this node is host while its session owns the game it is in,
  // and is not host while it has no game or no session.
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
  SetVuxNetHooks(net);
}

// Puts empty hook sets and null pointers back, in the reverse order of InstallHooks.
void RemoveHooks() {
  SetVuxNetHooks({});
  SetVuxGameHooks({});
  VuxSetCreateEntityHook(nullptr);
  VuxSetClassEntryHook(nullptr);
}

// With VU_LOOPBACK_LOG set, each node logs the library's and the channels' lines to
// "<VU_LOOPBACK_LOG>.<address>".
void StartLogIfAsked(uint32_t self) {
  // An unset and an empty variable both mean no log. With the prefix "run", address 0x0A000001
  // logs to "run.0a000001".
  const char* prefix = std::getenv("VU_LOOPBACK_LOG");
  if (prefix == nullptr || *prefix == '\0') return;
  char name[512];
  std::snprintf(name, sizeof name, "%s.%08x", prefix, self);
  TheLogFile.SetFileName(name);
  TheLogFile.Configure("vu all mp all general all options flush");
}

// One tick reading feeds both clocks, so real time and game time never drift apart in a node.
void SetClocks() {
  const VU_TIME now = platform::GetTickCount();
  vuxRealTime = now;
  vuxGameTime = now;
}


// The peer machines' channels and the global groups they are members of.
bool OpenChannels(const std::vector<uint32_t>& peers, ComHandle** udpGroup, ComHandle** reliableGroup) {
  // Any failure below returns at once and leaves what was opened in the list and the group
  // pointers, for the caller to release through Stop.
  Peers().clear();
  *udpGroup = ComAPICreateGroup("WAN UDP GROUP", kMessageSize);
  *reliableGroup = ComAPICreateGroup("WAN RUDP GROUP", kReliableMessageSize);
  if (*udpGroup == nullptr || *reliableGroup == nullptr) return false;
  for (const uint32_t address : peers) {
    // The entry joins the list before its channels are opened, so that CloseChannels also finds a
    // peer whose opening failed halfway.
    Peers().push_back(std::make_unique<Dangling>());
    Dangling& dangling = *Peers().back();
    dangling.address = address;
    // The UDP channel has to come first, because the reliable one is opened on top of it.
    dangling.udp = ComUDPOpen("peer UDP", kMessageSize, kTag, kGamePort, address);
    dangling.reliable =
        ComRUDPOpen("peer RUDP", kReliableMessageSize, kTag, kReliablePort, address, kFragmentUnit, dangling.udp);
    dangling.reliableKept = dangling.reliable;
    if (dangling.udp == nullptr || dangling.reliable == nullptr || ComAPIAddToGroup(*udpGroup, dangling.udp) != 0 ||
        ComAPIAddToGroup(*reliableGroup, dangling.reliable) != 0) {
      return false;
    }
    dangling.udpContext.Setup(dangling.udp, kMessageSize, kMessageSize);
    dangling.udpContext.status = VU_CONTEXT_ACTIVE;
    // The context is marked reliable before Setup, and active only once Setup has given it its
    // channel.
    dangling.reliableContext.reliable = true;
    dangling.reliableContext.Setup(dangling.reliable, kReliableMessageSize, kReliableBatch);
    dangling.reliableContext.status = VU_CONTEXT_ACTIVE;
  }
  return true;
}

// Contexts are detached before the handles they use are closed, and the reliable channel is closed
// before the UDP channel it was opened on.
void CloseChannels() {
  for (const std::unique_ptr<Dangling>& dangling : Peers()) {
    dangling->udpContext.Detach();
    dangling->reliableContext.Detach();
    // Closing what a session closed already does nothing: the layer knows which handles are open.
    ComAPIClose(dangling->reliable);
    ComAPIClose(dangling->udp);
  }
  Peers().clear();
}

}  // namespace

// Takes the line from the entity's present position and delta, so both must be set before the
// master is made.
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
  // The difference is read as a signed number of milliseconds, so a time before the start gives a
  // point further back on the line. With start 5000 and dx 4, time 7500 gives 2.5 seconds and x0 +
  // 10, and time 4000 gives x0 - 4.
  const double seconds = static_cast<double>(static_cast<int32_t>(time - start_)) / 1000.0;
  *x = x0_ + dx_ * seconds;
  *y = y0_ + dy_ * seconds;
  *z = z0_ + dz_ * seconds;
}

// Each state is computed from the start of the line and not from the previous state, so uneven
// passes add no error.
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
  // The turning point is found with the old speeds and start time, so this must precede the
  // assignments below. Writing into the origin itself works because each axis reads its own origin
  // before replacing it and no other axis uses it.
  PositionAt(time, &x0_, &y0_, &z0_);
  dx_ = dx;
  dy_ = dy;
  dz_ = dz;
  start_ = time;
}

bool Node::Start(uint32_t self, uint32_t peer, const GameParts& game) {
  return Start(self, std::vector<uint32_t>{peer}, game);
}

bool Node::Start(uint32_t self, const std::vector<uint32_t>& peers, const GameParts& game) {
  // A node that is running refuses a second Start. Stop clears the group pointer and so makes
  // Start possible again.
  if (udpGroup_ != nullptr) return false;
  StartLogIfAsked(self);
  // The forced address replaces any remembered one before the main thread and the channels are
  // made.
  force_ip_address = self;
  ComForgetLocalAddress();
  InstallHooks(game);
  LocalBandwidth() = Bandwidth{g_nUploadRate, g_nDownloadRate};
  SetClocks();
  // Used when the game brings no filter of its own.
  LibraryTypeFilter filter(kSimThreadTypes);
  // becomes gMainThread
  new VuMainThread(kDatabaseSize, game.simFilter != nullptr ? game.simFilter : &filter, kQueueCapacity,
                   game.createLocalSession);
  vuxDriverSettings = new VuDriverSettings(200.0f, 200.0f, 200.0f, 0.1f, 0.1f, 0.1f, 1.0f, 0.1f, 2000);
  // Both failure paths go through Stop, which copes with a node that is only partly built.
  if (!OpenChannels(peers, &udpGroup_, &reliableGroup_)) {
    std::fprintf(stderr, "cannot open the channels on %08x\n", self);
    Stop();
    return false;
  }
  if (gMainThread->InitializeComms(udpGroup_, kMessageSize, kMessageSize, reliableGroup_, kReliableMessageSize,
                                   kReliableBatch, kPendingQueueCapacity) < 0) {
    std::fprintf(stderr, "the communications did not come up\n");
    Stop();
    return false;
  }
  VuxSetLocalBandwidth(g_nUploadRate, g_nDownloadRate);
  return true;
}

// Can be called at any stage of Start, and again after a Stop, since each part is checked before
// it is released. The communications end first, while the main thread and the channels still
// exist.
void Node::Stop() {
  if (gMainThread != nullptr) {
    gMainThread->ShutdownComms();
    delete vuxDriverSettings;
    vuxDriverSettings = nullptr;
    delete gMainThread;
  }
  CloseChannels();
  // Walks over the addresses of the members, so that the members themselves become null.
  for (ComHandle** group : {&udpGroup_, &reliableGroup_}) {
    if (*group != nullptr) ComAPIClose(*group);
    *group = nullptr;
  }
  // The hooks stay until the end, so the teardown above can still call them.
  RemoveHooks();
  force_ip_address = 0;
  ComForgetLocalAddress();
}

// One round: set the clocks, run the drivers, service channels without a session, then let the
// main thread work. Movers therefore have this round's position before Update runs.
void Node::Pass() {
  if (gMainThread == nullptr) return;
  SetClocks();
  const VU_TIME now = vuxGameTime;
  // The driven entities are collected first and run after the walk has ended, so a driver may
  // change the database. The references keep each collected entity alive until the round is over.
  std::vector<VuScopedReference> driven;
  {
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (entity->EntityDriver() != nullptr) driven.emplace_back(entity);
    }
  }
  for (const VuScopedReference& held : driven) {
    // Checked again at its turn, because a driver that ran earlier in this round may have removed
    // this entity or taken its driver away.
    if (held.Get()->VuState() == VU_MEM_ACTIVE && held.Get()->EntityDriver() != nullptr) {
      held.Get()->EntityDriver()->Exec(now);
    }
  }
  ServiceDangling();
  gMainThread->Update();
}

// The game has to be in the database before the local session joins it. Returns null if the
// insertion is refused.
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
    // Takes the first game owned elsewhere. The player pool is excluded by identity and other
    // kinds of game by their type, which also justifies the cast.
    if (entity != vuPlayerpoolGroup && !entity->IsLocal() && entity->IsGame() && entity->Type() == VU_GAME_ENTITY_TYPE) {
      return static_cast<VuGameEntity*>(entity);
    }
  }
  return nullptr;
}

// Position and delta are set before the LineMaster reads them, and the driver is attached before
// the insertion, so the first Pass that finds the mover already moves it.
VuEntity* Node::CreateMover(double x, double y, double z, float dx, float dy, float dz) {
  auto* mover = new VuEntity(kMoverType);
  mover->SetPosition(x, y, z);
  mover->SetDelta(dx, dy, dz);
  mover->SetDriver(new LineMaster(mover, vuxGameTime));
  if (vuDatabase->Insert(mover) != 1) return nullptr;
  return mover;
}

// Gives the first peer's channel, also after a session has taken it over, and null when there are
// no peers.
ComHandle* Node::ReliableChannel() const { return Peers().empty() ? nullptr : Peers().front()->reliableKept; }

VuSessionEntity* Node::FindSession(uint32_t address) const {
  // Null before the database exists. An entity found under the id is also checked to be a session
  // before the cast.
  VuEntity* found = vuDatabase != nullptr ? vuDatabase->Find(VuSessionId(address)) : nullptr;
  return found != nullptr && found->IsSession() ? static_cast<VuSessionEntity*>(found) : nullptr;
}

VuEntityType MoverTypeRecord() {
  // Value-initialised, so each field not set below is zero.
  VuEntityType type{};
  type.id = kMoverType;
  type.classInfo[VU_CLASS] = 7;
  type.fullUpdateInterval = 5000;
  type.positionUpdateScale = 1000.0f;
  type.originCameraDistance = 500.0f;
  return type;
}

std::string IdText(VU_ID id) {
  // The text needs 17 characters and a terminator: {0x2A, 0xC0A80001} becomes "0000002a:c0a80001".
  char text[24];
  std::snprintf(text, sizeof text, "%08x:%08x", id.num, id.creator);
  return text;
}

bool ParseId(const std::string& text, VU_ID* id) {
  unsigned num = 0;
  unsigned creator = 0;
  // Both halves must be read before the id is written, so on failure the caller's id keeps its
  // value. At most eight hex digits are taken for each half, which fits 32 bits, and the number
  // comes first, as in IdText.
  if (std::sscanf(text.c_str(), "%8x:%8x", &num, &creator) != 2) return false;
  *id = VU_ID{num, creator};
  return true;
}

}  // namespace vuloop
