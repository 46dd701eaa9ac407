#pragma once
// The entity library's state, private to the library: everything the library keeps for the whole
// program in one object. The library's start (VuMainThread) fills it and its teardown empties it;
// the clocks are the game's to advance.
//
// The rest of the program reaches each part by the name it has always had (vuDatabase,
// vuLocalSession, gMainThread, vuxRealTime, ...): every such name is declared in the public header
// of what it holds and is a reference to its field here (VuLibraryState.cpp binds them). Code of
// the library that needs only the pointers, or one of the answers below, includes this header
// instead of the headers of the sessions, groups and the main thread, which sit above it.
#ifndef CALIX_VU_INTERNAL
#error "vu/core/VuLibraryState.h is the entity library's own; outside it, include its public headers (vu/Vu.h)"
#endif

#include <atomic>
#include <cstdint>

#include "vu/base/VU_ID.h"
#include "vu/base/VuTime.h"

class VuAntiDatabase;
class VuCollectionManager;
class VuDatabase;
class VuDriverSettings;
class VuFilteredList;
class VuGameEntity;
class VuGlobalGroup;
class VuListIterator;
class VuMainThread;
class VuMessageQueue;
class VuPendingSendQueue;
class VuPlayerPoolGroup;
class VuSessionEntity;
class VuTargetEntity;
struct ComHandle;

// What the send path sent: the library's sent-byte count (every packet offered to a channel), the
// send statistics (the bytes that left) and the bytes the targets' flushes sent in the current
// main-thread pass.
struct VuTrafficCounters {
  std::atomic<uint32_t> bytesOffered{0};
  std::atomic<uint32_t> bytesSent{0};
  std::atomic<uint32_t> bytesFlushed{0};
};

struct VuLibraryState {
  // The clocks, ms (vuxRealTime, vuxGameTime).
  std::atomic<VU_TIME> realTime{0};
  std::atomic<VU_TIME> gameTime{0};

  // This machine's session (vuLocalSession, vuLocalSessionEntity).
  VU_ID localSession;
  VuSessionEntity* localSessionEntity = nullptr;

  // The collections (vuCollectionManager, vuDatabase, vuAntiDB).
  VuCollectionManager* collectionManager = nullptr;
  VuDatabase* database = nullptr;
  VuAntiDatabase* antiDatabase = nullptr;

  // The entity-number counter and its bounds (vuEntityCounter, vuEntityLow, vuEntityHigh).
  uint32_t entityCounter = VU_FIRST_ENTITY_ID;
  uint32_t entityLow = VU_FIRST_ENTITY_ID;
  uint32_t entityHigh = 0xFFFFFFFFu;

  // The library's groups (vuGlobalGroup, vuPlayerpoolGroup).
  VuGlobalGroup* globalGroup = nullptr;
  VuPlayerPoolGroup* playerPool = nullptr;

  // The main thread and its lists (gMainThread, GameList, TargetList, vuTargetListIter), the relay
  // channel (vuRelayChannel).
  VuMainThread* mainThread = nullptr;
  VuFilteredList* gameList = nullptr;
  VuFilteredList* targetList = nullptr;
  VuListIterator* targetListIter = nullptr;
  ComHandle* relayChannel = nullptr;

  // The update pass's figures (MinClientBandwidth, gPUCap, gPositionUpdateSize, vuClientCount).
  int32_t minClientBandwidth = 3300;
  int32_t positionUpdateCap = 10;
  // Also set by the chat's ".pos" command on the main thread while the update pass reads it.
  std::atomic<float> positionUpdateSize{48.0f};
  int32_t clientCount = 0;

  // Messages: every thread's queue, linked, and the pending-send queues while the communications
  // are up (vuNormalPendingQueue, vuLowPendingQueue, vuTimingPendingQueue).
  VuMessageQueue* queueList = nullptr;
  VuPendingSendQueue* normalPending = nullptr;
  VuPendingSendQueue* lowPending = nullptr;
  VuPendingSendQueue* timingPending = nullptr;

  // Sending and receiving: the traffic counts (vuTraffic) and when the receive loop last
  // re-announced the local session after a reset channel.
  VuTrafficCounters traffic;
  uint32_t lastResetReaction = 0;
  bool resetReacted = false;

  // Answers to get requests whose requester cannot be addressed: when the last walk of the
  // database went out (they are held to a bounded rate).
  VU_TIME lastUnaddressedAnswer = 0;
  bool unaddressedAnswered = false;

  // The drivers' settings (vuxDriverSettings) and the age offset of received position updates
  // (vuDelaySlaveTimeOffset).
  VuDriverSettings* driverSettings = nullptr;
  float delaySlaveTimeOffset = 0.0f;
};

extern constinit VuLibraryState vuLibrary;

extern VuTrafficCounters& vuTraffic;

// Answers about the library's top that its lower parts ask without including it:
// the global group and the local session as message targets (null before the start),
VuTargetEntity* VuGlobalGroupTarget();
VuTargetEntity* VuLocalSessionTarget();
// the local session's game (null without one) and whether this machine owns it (host) or
// another does (client); with no game, neither,
VuGameEntity* VuLocalGame();
VuTargetEntity* VuLocalGameTarget();
bool VuLocalIsHost();
bool VuLocalIsClient();
// the local session's domain mask (0 before the start),
uint32_t VuLocalDomainMask();
// and the main thread's last update pass, in real ms (the real time when there is no main thread).
VU_TIME VuMainThreadUpdateTime();
