/*
 * Holds the one object with the library's global state and binds the program's global names to its
 * fields. The small functions below answer questions about the local session and its game by
 * following the pointers from localSessionEntity. They take no lock and give null, false or 0
 * while that entity is missing.
 */
#include "vu/core/VuLibraryState.h"

#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuCommsContext.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntityNumbers.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuSessionEntity.h"

// constinit makes the compiler reject an initial value that would need code at program start, so
// constructors of other globals can already use the object.
constinit VuLibraryState vuLibrary;

// These are aliases, not copies: assigning through a name changes the field itself, and for the
// pointers it replaces the stored pointer.
std::atomic<VU_TIME>& vuxRealTime = vuLibrary.realTime;
std::atomic<VU_TIME>& vuxGameTime = vuLibrary.gameTime;
VU_ID& vuLocalSession = vuLibrary.localSession;
VuSessionEntity*& vuLocalSessionEntity = vuLibrary.localSessionEntity;
VuCollectionManager*& vuCollectionManager = vuLibrary.collectionManager;
VuDatabase*& vuDatabase = vuLibrary.database;
VuAntiDatabase*& vuAntiDB = vuLibrary.antiDatabase;
uint32_t& vuEntityCounter = vuLibrary.entityCounter;
uint32_t& vuEntityLow = vuLibrary.entityLow;
uint32_t& vuEntityHigh = vuLibrary.entityHigh;
VuGlobalGroup*& vuGlobalGroup = vuLibrary.globalGroup;
VuPlayerPoolGroup*& vuPlayerpoolGroup = vuLibrary.playerPool;
VuMainThread*& gMainThread = vuLibrary.mainThread;
VuFilteredList*& GameList = vuLibrary.gameList;
VuFilteredList*& TargetList = vuLibrary.targetList;
VuListIterator*& vuTargetListIter = vuLibrary.targetListIter;
ComHandle*& vuRelayChannel = vuLibrary.relayChannel;
int32_t& MinClientBandwidth = vuLibrary.minClientBandwidth;
int32_t& gPUCap = vuLibrary.positionUpdateCap;
std::atomic<float>& gPositionUpdateSize = vuLibrary.positionUpdateSize;
int32_t& vuClientCount = vuLibrary.clientCount;
VuPendingSendQueue*& vuNormalPendingQueue = vuLibrary.normalPending;
VuPendingSendQueue*& vuLowPendingQueue = vuLibrary.lowPending;
VuPendingSendQueue*& vuTimingPendingQueue = vuLibrary.timingPending;
VuTrafficCounters& vuTraffic = vuLibrary.traffic;
VuDriverSettings*& vuxDriverSettings = vuLibrary.driverSettings;
float& vuDelaySlaveTimeOffset = vuLibrary.delaySlaveTimeOffset;

// The conversion to the base class needs the complete derived class, so it is done here for
// callers that have only forward declarations.
VuTargetEntity* VuGlobalGroupTarget() { return vuLibrary.globalGroup; }

VuTargetEntity* VuLocalSessionTarget() { return vuLibrary.localSessionEntity; }

VuGameEntity* VuLocalGame() {
  VuSessionEntity* local = vuLibrary.localSessionEntity;
  return local != nullptr ? local->Game() : nullptr;
}

VuTargetEntity* VuLocalGameTarget() { return VuLocalGame(); }

bool VuLocalIsHost() {
  VuGameEntity* game = VuLocalGame();
  // A game can come only from a local session entity, so a non-null game makes this dereference
  // valid.
  return game != nullptr && game->OwnerId() == vuLibrary.localSessionEntity->Id();
}

// Not the negation of VuLocalIsHost: without a game both are false.
bool VuLocalIsClient() {
  VuGameEntity* game = VuLocalGame();
  return game != nullptr && game->OwnerId() != vuLibrary.localSessionEntity->Id();
}

uint32_t VuLocalDomainMask() {
  VuSessionEntity* local = vuLibrary.localSessionEntity;
  return local != nullptr ? local->DomainMask() : 0;
}
