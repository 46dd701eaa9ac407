#pragma once
// The library's thread objects. Every thread of the program that takes part in the library owns
// one, with a message queue that posting offers every message to; Update dispatches it.
//
// - VuThread: a plain thread's object (its queue takes types 5 to 19 unless given a filter).
// - VuMainThread (gMainThread): the sim loop's object. It builds and tears down the library's
//   global state (the collection manager, vuDatabase and the anti-database, GameList and
//   TargetList, the global group and the local session), brings the communications up and down
//   (the player pool and the pending-send queues exist exactly while they are up), and its Update
//   is the library's heartbeat, once per sim-loop pass:
//     dispatch the queues; recalculate the send capacity when the number of sessions changed;
//     send the queued entities' position updates by priority within the position class's credit;
//     flush every target's reliable traffic fairly, flush and read every channel; keep sessions
//     alive (heartbeats, full updates of the local session and of local games) and close those
//     whose reliable channel died; collect garbage.
//   A pass costs a walk of the update queue (one priority per entity), for each entity sent a
//   walk of the game's sessions and their cameras, one flush per target and one receive loop per
//   channel. "gMainThread->Update took %d ms" (mp, debug) reports it.
//
// The game's part in the update (connection state, the menus' flags, the sessions' fly state,
// recording and position-update mode, weapons in the world) comes through VuxNetHooks.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "vu/VuSentTimes.h"
#include "vu/base/VU_ID.h"
#include "vu/base/VuTime.h"
#include "vu/base/VuxHooks.h"

class VuEntity;
class VuFilteredList;
class VuGameEntity;
class VuGroupEntity;
class VuListIterator;
class VuMessageFilter;
class VuMessageQueue;
class VuSessionEntity;
class VuTimedMessageQueue;
struct ComHandle;

class VuBaseThread {
 public:
  explicit VuBaseThread(VuMessageQueue* queue);
  virtual ~VuBaseThread();
  VuBaseThread(const VuBaseThread&) = delete;
  VuBaseThread& operator=(const VuBaseThread&) = delete;

  // The main thread's timed queue; null for the others.
  virtual VuTimedMessageQueue* TimedQueue() = 0;
  // Dispatches the own queue.
  virtual void Update();
  VuMessageQueue* Queue() const { return messageQueue_.get(); }

 protected:
  std::unique_ptr<VuMessageQueue> messageQueue_;
};

class VuThread : public VuBaseThread {
 public:
  // A queue of the capacity with a copy of the filter (none: types 5 to 19).
  explicit VuThread(VuMessageFilter* filter = nullptr, int queueCapacity = 100);
  VuTimedMessageQueue* TimedQueue() override { return nullptr; }
};

// The local session the library builds at start; null asks for a plain one.
using VuSessionFactory = VuSessionEntity* (*)();

class VuMainThread : public VuBaseThread {
 public:
  static constexpr int kFairShareSlots = 256;

  // A timed queue of the capacity with a copy of the filter (none: types 5 to 19); builds the
  // library's global state when no collection manager and no database exist yet.
  VuMainThread(int databaseSize, VuMessageFilter* filter = nullptr, int queueCapacity = 2000,
               VuSessionFactory factory = nullptr);
  // Brings the local session into the player pool, then tears down what Init built.
  ~VuMainThread() override;

  VuTimedMessageQueue* TimedQueue() override;

  // The communications: up with the global group's channels (without a reliable one the
  // unreliable serves for both): the local session's join result into the player pool, -1 when
  // already up or without an unreliable channel. Down: every session closes; 1.
  int InitializeComms(ComHandle* unreliable, int unreliableMessage, int unreliablePacket, ComHandle* reliable,
                      int reliableMessage, int reliablePacket, int pendingQueueCapacity);
  int DeinitializeComms();
  // DeinitializeComms, then the local session closes.
  int ShutdownComms();

  // One pass (see above).
  void Update() override;
  // A pass run by a session that is changing game: the game it is about to join is spared
  // by the heartbeat's removal of empty games.
  void UpdateWhileJoining(VuGameEntity* joining);
  // The pieces of a pass, callable alone.
  int RecalcMinClientBandwidth();
  VU_TIME CheckPUMode(VU_TIME next);
  void UpdatePUCap(int limit, std::array<int32_t, kFairShareSlots>& counters);
  int SendPeerPUs(VuEntity* entity, int limit);
  int SendServerPUs(VuEntity* entity, int limit, std::array<int32_t, kFairShareSlots>& counters);
  void AdjustTolerance(int queued, int perClient);
  void PumpReliable();
  int GetMessages();
  // The last send attempt of everything pending and batched; the bytes sent.
  int FlushAll();
  void Heartbeat();
  void AnnounceLocalSession();
  void CloseBrokenSessions(VuGroupEntity* group);

  // vuxRealTime at the end of the last update pass.
  VU_TIME LastUpdateTime() const { return lastUpdateTime_; }
  // The next pass recalculates the bandwidth shares of the game's sessions.
  void ForceBandwidthRecalculation() { lastClientCount_ = -1; }
  int LastClientCount() const { return lastClientCount_; }
  VU_TIME NextModeCheck() const { return nextModeCheck_; }
  // Heartbeats every second for the next six (a session's full update arrived, or a connection
  // starts), then every five seconds again.
  void QuickenHeartbeat();
  VU_TIME HeartbeatInterval() const { return heartbeatInterval_; }
  // Milliseconds the last pass took.
  uint32_t LastPassTime() const { return lastPassTime_; }

 private:
  void Init(int databaseSize, VuSessionFactory factory);
  void Teardown();
  struct Queued {
    float priority;
    VuEntity* entity;
  };
  void DispatchQueues();
  void RecalculateCapacity(int clientCount);
  int PositionBudget();
  std::vector<Queued> CollectQueued(bool host);
  void SendPositionUpdates(std::vector<Queued>& queued, int budget, bool host,
                           std::array<int32_t, kFairShareSlots>& counters);
  // What one pass serves, taken once for all of its entities (VuMainThreadPositions.cpp).
  class ServeList;
  class WeaponDistances;
  int SendPeerPUs(VuEntity* entity, int limit, ServeList& serve);
  int SendServerPUs(VuEntity* entity, int limit, std::array<int32_t, kFairShareSlots>& counters, ServeList& serve);
  void RetryLowPending();
  uint32_t ReceivePass();
  void RequestFewerUpdates(uint32_t receiveMs, bool host);
  void ConnectionUpkeep();
  void HeartbeatGames();
  // The host's server announcement of a LAN game, to the global group and the LAN.
  void AnnounceServer();
  // The best distance for a session: its cameras (and, on the host, the world's remote weapons).
  // `member`: the session's place among the game's members.
  float ServerDistance(VuEntity* entity, size_t member, bool master, ServeList& serve, WeaponDistances& weapons);
  // With throttling on, whether the entity is held back from the session in this pass (the
  // farther, the rarer); otherwise `sentAt` gets where to note the time of the send.
  bool Throttled(VuSentTimes::Walk& sentTimes, VuSessionEntity* session, float distance, int32_t counter,
                 VU_TIME** sentAt);
  int FinishServed(VuEntity* entity, int sent, bool failed);
  static bool SendOne(VuEntity* entity, VuSessionEntity* session, bool doubleUpdate);
  void SweepLastSent();

  int lastClientCount_ = 99;
  VU_TIME nextModeCheck_ = 0;
  std::atomic<VU_TIME> lastUpdateTime_{0};  // read by threads that make entities
  uint32_t lastPassTime_ = 0;
  std::array<uint32_t, kFairShareSlots> fairShare_{};
  VU_TIME fairShareTime_ = 0;
  VU_TIME capTime_ = 0;
  int slowPassCount_ = 0;
  VU_TIME slowPassTime_ = 0;
  VU_TIME lastLowRetry_ = 0;
  VU_TIME heartbeatTime_ = 0;
  VU_TIME heartbeatInterval_ = 5000;
  int heartbeatsRun_ = 0;
  uint16_t lanQueriesSent_ = 0;
  VU_TIME lastLanQuery_ = 0;
  // The connection state of the last pass: a new LAN query starts its own broadcasts.
  int lastConnectionState_ = ZkCONN_NONE;
  VU_TIME lastConnectionTick_ = 0;
  // When each entity was last sent to each session (throttling), game ms.
  std::unique_ptr<VuSentTimes> lastSent_;
  VU_TIME lastSentSweep_ = 0;
  bool ownsGlobals_ = false;
  VuGameEntity* sparedGame_ = nullptr;
};

// Null until the library starts.
extern VuMainThread*& gMainThread;

// Every game entity and every target entity (sessions and groups), kept by the main thread;
// the persistent walker over TargetList. Null until the library starts.
extern VuFilteredList*& GameList;
extern VuFilteredList*& TargetList;
extern VuListIterator*& vuTargetListIter;

// The smallest bandwidth among the game's sessions (bytes per second).
extern int32_t& MinClientBandwidth;
// Position updates per pass that the host allows each recording client.
extern int32_t& gPUCap;
// Bytes assumed per position update (a chat command changes it).
extern std::atomic<float>& gPositionUpdateSize;
// Sessions in the game minus one, as of the last pass.
extern int32_t& vuClientCount;
// The forwarding relay's channel when this machine relays; each receive pass lets it forward one
// waiting packet.
extern ComHandle*& vuRelayChannel;

// The local session joins the game (null: none, which brings it into the player pool); the local
// session id follows the session's id.
int VuLocalJoinGame(VuGameEntity* game);
