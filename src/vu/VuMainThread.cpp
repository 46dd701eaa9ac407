// The thread objects, and the main thread's building and tearing down of the library's state and
// of its communications.
#include "vu/VuMainThread.h"

#include <mutex>
#include <vector>

#include "comms/ComAPI.h"
#include "platform/Rand.h"
#include "vu/VuListFilters.h"
#include "vu/VuSentTimes.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntityNumbers.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuMainThreadHooks.h"
#include "vu/core/VuMessageFilter.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Types 5 to 19: what a library thread takes when it names no filter.
constexpr uint32_t kDefaultTypeMask = 0xFFFE0;

// What the channels stamp on every arriving packet.
uint32_t RealTimeStamp() { return vuxRealTime; }

VuMessageFilter* OrDefault(VuMessageFilter* filter, VuMessageTypeFilter& fallback) {
  return filter != nullptr ? filter : &fallback;
}

// What the sessions below the main thread ask of it (vu/core/VuMainThreadHooks.h).
void RegisterMainThreadHooks() {
  // The hooks take the thread as an argument and capture nothing, so one registration serves later
  // main thread objects too.
  static std::once_flag once;
  std::call_once(once, [] {
    VuMainThreadHooks hooks;
    hooks.lastUpdateTime = [](const VuMainThread* main) { return main->LastUpdateTime(); };
    hooks.forceBandwidthRecalculation = [](VuMainThread* main) { main->ForceBandwidthRecalculation(); };
    hooks.quickenHeartbeat = [](VuMainThread* main) { main->QuickenHeartbeat(); };
    hooks.updateWhileJoining = [](VuMainThread* main, VuGameEntity* joining) { main->UpdateWhileJoining(joining); };
    hooks.flushAll = [](VuMainThread* main) { main->FlushAll(); };
    SetVuMainThreadHooks(hooks);
  });
}

}  // namespace

VuBaseThread::VuBaseThread(VuMessageQueue* queue) : messageQueue_(queue) {}

VuBaseThread::~VuBaseThread() = default;

void VuBaseThread::Update() {
  if (messageQueue_) messageQueue_->DispatchMessages(false);
}

VuThread::VuThread(VuMessageFilter* filter, int queueCapacity)
    : VuBaseThread(nullptr) {
  // The fallback ends with this constructor, so the queue has to work from its own copy. The base
  // starts with a null queue because the filter must be chosen before the queue is made.
  VuMessageTypeFilter fallback(kDefaultTypeMask);
  messageQueue_ = std::make_unique<VuMessageQueue>(queueCapacity, OrDefault(filter, fallback));
}

VuMainThread::VuMainThread(int databaseSize, VuMessageFilter* filter, int queueCapacity, VuSessionFactory factory)
    : VuBaseThread(nullptr), lastSent_(std::make_unique<VuSentTimes>()) {
  RegisterMainThreadHooks();
  VuMessageTypeFilter fallback(kDefaultTypeMask);
  messageQueue_ = std::make_unique<VuTimedMessageQueue>(queueCapacity, OrDefault(filter, fallback));
  // An object made while either of the two exists builds nothing; ownsGlobals_ stays false and its
  // destructor leaves the global state standing.
  if (vuCollectionManager == nullptr && vuDatabase == nullptr) Init(databaseSize, factory);
}

// The cast holds because the constructor puts nothing but a VuTimedMessageQueue in messageQueue_.
VuTimedMessageQueue* VuMainThread::TimedQueue() { return static_cast<VuTimedMessageQueue*>(messageQueue_.get()); }

void VuMainThread::Init(int databaseSize, VuSessionFactory factory) {
  VuScopedLock lock;
  gMainThread = this;
  ownsGlobals_ = true;
  lastClientCount_ = 99;
  nextModeCheck_ = 0;
  // A size of zero or less still gives one bucket. A size of 1000 gives the database 1000 buckets
  // and the anti-database 1000 / 8 + 1 = 126; the added one keeps sizes below 8 from giving zero.
  const unsigned buckets = databaseSize > 0 ? static_cast<unsigned>(databaseSize) : 1u;
  vuCollectionManager = new VuCollectionManager;
  vuDatabase = new VuDatabase("globDB", buckets, 59);
  vuAntiDB = new VuAntiDatabase("AntiDB", buckets / 8 + 1, 59);
  vuAntiDB->Register();
  ComAPISetTimeStampFunction(RealTimeStamp);

  // The lists are registered before the global group and the local session enter the database, so
  // they stand ready for both.
  VuGameFilter gameFilter;
  VuTargetFilter targetFilter;
  GameList = new VuFilteredList("GameList", &gameFilter);
  GameList->Register();
  TargetList = new VuFilteredList("TargetList", &targetFilter);
  TargetList->Register();
  vuTargetListIter = new VuListIterator(TargetList);

  vuGlobalGroup = new VuGlobalGroup;
  vuDatabase->Insert(vuGlobalGroup);
  vuPlayerpoolGroup = nullptr;

  // A random start that stays clear of the library's fixed numbers (the game then sets its own).
  vuEntityCounter = 4 + static_cast<uint32_t>(platform::Rand());

  // A factory that returns null is treated like no factory: the plain session takes its place.
  VuSessionEntity* local = factory != nullptr ? factory() : nullptr;
  if (local == nullptr) local = new VuSessionEntity(0xFFFFFFFFu, "player");
  vuLocalSessionEntity = local;
  vuLocalSession = local->OwnerId();
  vuDatabase->Insert(local);
}

VuMainThread::~VuMainThread() {
  if (ownsGlobals_) {
    // Joining comes before the last dispatch, so that messages it posts to this queue are still
    // handled.
    if (vuLocalSessionEntity != nullptr) VuLocalJoinGame(vuPlayerpoolGroup);
  }
  if (messageQueue_) messageQueue_->DispatchMessages(false);
  // The queue goes while the database and the collection manager still exist, because Teardown
  // deletes both.
  messageQueue_.reset();
  if (ownsGlobals_) Teardown();
  if (gMainThread == this) gMainThread = nullptr;
}

// Takes the state down from its users to what they rely on: the iterator before the list it walks,
// the lists and databases before the collection manager. The global pointers to the three held
// entities are cleared last.
void VuMainThread::Teardown() {
  VuScopedLock lock;
  delete vuTargetListIter;
  vuTargetListIter = nullptr;
  for (VuFilteredList** list : {&GameList, &TargetList}) {
    (*list)->Unregister();
    delete *list;
    *list = nullptr;
  }
  VuEntity* local = vuLocalSessionEntity;
  VuEntity* global = vuGlobalGroup;
  VuEntity* pool = vuPlayerpoolGroup;
  // The extra references carry these three through the purges, which would otherwise drop them
  // along with everything else. The global group is released while the manager exists, the pool
  // and the local session after it is gone.
  for (VuEntity* held : {local, global, pool}) VuReferenceEntity(held);
  vuAntiDB->Purge(true);
  vuDatabase->Purge(true);
  vuAntiDB->Unregister();
  delete vuAntiDB;
  vuAntiDB = nullptr;
  delete vuDatabase;
  vuDatabase = nullptr;
  VuDeReferenceEntity(global);
  delete vuCollectionManager;
  vuCollectionManager = nullptr;
  VuDeReferenceEntity(pool);
  VuDeReferenceEntity(local);
  vuGlobalGroup = nullptr;
  vuPlayerpoolGroup = nullptr;
  vuLocalSessionEntity = nullptr;
  vuLocalSession = vuNullId;
}

int VuMainThread::InitializeComms(ComHandle* unreliable, int unreliableMessage, int unreliablePacket,
                                  ComHandle* reliable, int reliableMessage, int reliablePacket,
                                  int pendingQueueCapacity) {
  if (vuGlobalGroup == nullptr || vuDatabase == nullptr) return -1;
  // A channel on the global group or an existing player pool means the communications are up
  // already. These checks come before the first change, so a refused call leaves the state as it
  // was.
  if (vuGlobalGroup->BestEffortContext().channel != nullptr || vuPlayerpoolGroup != nullptr || unreliable == nullptr) {
    return -1;
  }
  // The message and packet sizes are taken over with the channel; those passed for the missing
  // reliable one are ignored.
  if (reliable == nullptr) {
    reliable = unreliable;
    reliableMessage = unreliableMessage;
    reliablePacket = unreliablePacket;
  }
  {
    VuScopedLock lock;
    vuTraffic.bytesFlushed = 0;
    vuPlayerpoolGroup = new VuPlayerPoolGroup(0xFFFFFFFFu);
    vuDatabase->Insert(vuPlayerpoolGroup);
    vuNormalPendingQueue = new VuPendingSendQueue(pendingQueueCapacity);
    vuLowPendingQueue = new VuPendingSendQueue(pendingQueueCapacity);
    vuTimingPendingQueue = new VuPendingSendQueue(pendingQueueCapacity);
    vuGlobalGroup->SetCommsHandle(unreliable, unreliableMessage, unreliablePacket);
    vuGlobalGroup->SetCommsStatus(VU_CONTEXT_ACTIVE);
    vuGlobalGroup->SetReliableCommsHandle(reliable, reliableMessage, reliablePacket);
    vuGlobalGroup->SetReliableCommsStatus(VU_CONTEXT_ACTIVE);
    vuGlobalGroup->SetConnected(true);
  }
  // The id is read again after opening, before the join that may use it. The join's result goes
  // straight to the caller, and a failure does not bring the communications down again.
  vuLocalSessionEntity->OpenSession();
  vuLocalSession = vuLocalSessionEntity->Id();
  return VuLocalJoinGame(vuPlayerpoolGroup);
}

int VuMainThread::DeinitializeComms() {
  if (vuPlayerpoolGroup == nullptr) return 1;
  {
    VuScopedLock lock;
    // Flushing has to come first, while the pending queues and the channels are still there to
    // send through.
    FlushAll();
    vuTraffic.bytesFlushed = 0;
  }
  // The sessions are gathered before any is closed, since closing may change TargetList under the
  // walk. The references keep them alive once the lock is released.
  std::vector<VuScopedReference> sessions;
  {
    VuScopedLock lock;
    VuListIterator walk(TargetList);
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (entity->IsSession()) sessions.emplace_back(entity);
    }
  }
  // This session's close goes out first. The others are then closed for this machine alone:
  // what they own may fall to this session here, and announcing that would take the entities of
  // machines that stay in the game away from them. So nothing is sent once this one has closed.
  for (const VuScopedReference& session : sessions) {
    if (session.Get() == vuLocalSessionEntity) vuLocalSessionEntity->CloseSession();
  }
  {
    VuScopedLock lock;
    vuGlobalGroup->SetConnected(false);
  }
  for (const VuScopedReference& session : sessions) {
    if (session.Get() != vuLocalSessionEntity) static_cast<VuSessionEntity*>(session.Get())->CloseSession();
  }

  VuScopedLock lock;
  for (VuPendingSendQueue** queue : {&vuNormalPendingQueue, &vuLowPendingQueue, &vuTimingPendingQueue}) {
    // The global pointer is cleared before the deletion, so code that runs during it finds null
    // and not a queue half destroyed.
    VuPendingSendQueue* doomed = *queue;
    *queue = nullptr;
    delete doomed;
  }
  vuGlobalGroup->DetachComms();
  VuPlayerPoolGroup* pool = vuPlayerpoolGroup;
  // Cleared before the removal for the same reason; from here on a repeated call returns at the
  // null test on top.
  vuPlayerpoolGroup = nullptr;
  vuDatabase->Remove(pool);
  return 1;
}

int VuMainThread::ShutdownComms() {
  DeinitializeComms();
  if (vuLocalSessionEntity == nullptr) return 1;
  // Runs even when the communications were already down and DeinitializeComms returned at once.
  vuLocalSessionEntity->CloseSession();
  vuLocalSession = vuLocalSessionEntity->Id();
  return 1;
}

int VuLocalJoinGame(VuGameEntity* game) {
  if (vuLocalSessionEntity == nullptr) return 0;
  const int result = vuLocalSessionEntity->JoinGame(game);
  // The id is read again whatever the result, since leaving the old game may have changed it even
  // when the join fails.
  vuLocalSession = vuLocalSessionEntity->Id();
  return result;
}

void VuMainThread::QuickenHeartbeat() {
  // The interval drops from its initial 5000 ms to 1000. A call during a quick run sets the count
  // back to zero, so the run starts over.
  heartbeatInterval_ = 1000;
  heartbeatsRun_ = 0;
}
