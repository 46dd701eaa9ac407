/*
 * Holds referenced messages in growing rings until a thread dispatches them, and links the queues
 * into one list at vuLibrary.queueList. AddMessage filters and appends; DispatchMessages calls
 * ExecuteNext until it returns false. One variant runs due timers before ordinary messages,
 * another retries sends instead of processing. Rings, timer chains and the list change under
 * VuScopedLock, which must be re-entrant: AddMessage still holds it when a full ring leads to
 * ExecuteNext, which takes it again.
 */
#include "vu/core/VuMessageQueue.h"

#include <algorithm>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuMessageStats.h"

namespace {

// The filter every pending-send queue copies.
VuReliableMessageFilter gPendingSendFilter;

// The most cells a ring may reach; 0 or less: no cap.
size_t QueueCap() {
  const int32_t cap = g_nVuMessageQueueCap;
  return cap > 0 ? static_cast<size_t>(cap) : SIZE_MAX;
}

// Compares addresses without reading through the argument, so it can be asked about a queue that
// has been deleted. The caller must hold the lock.
bool IsLinked(const VuMessageQueue* queue) {
  for (const VuMessageQueue* q = vuLibrary.queueList; q != nullptr; q = q->NextQueue()) {
    if (q == queue) return true;
  }
  return false;
}

// Whether a comes before b, for fire times that may wrap around 2^32 ms.
bool DueBefore(VU_TIME a, VU_TIME b) { return static_cast<int32_t>(a - b) < 0; }

}  // namespace

VuMessageQueue* VuFirstMessageQueue() { return vuLibrary.queueList; }

VuMessageQueue::VuMessageQueue(int capacity, VuMessageFilter* filter)
    : ring_(static_cast<size_t>(std::max(capacity, 1))),
      filter_(filter != nullptr ? filter->Copy() : new VuNullMessageFilter) {
  VuScopedLock lock;
  next_ = vuLibrary.queueList;
  vuLibrary.queueList = this;
}

VuMessageQueue::~VuMessageQueue() {
  {
    VuScopedLock lock;
    for (VuMessageQueue** link = &vuLibrary.queueList; *link != nullptr; link = &(*link)->next_) {
      if (*link == this) {
        *link = next_;
        break;
      }
    }
  }
  ReleaseAll();
}

void VuMessageQueue::ReleaseAll() {
  // Messages are collected under the lock and released after it, since an Unref may delete a
  // message and release its entity.
  std::vector<VuMessage*> left;
  {
    VuScopedLock lock;
    while (Cell* cell = Oldest()) {
      left.push_back(cell->message);
      RemoveOldest();
    }
  }
  for (VuMessage* message : left) message->Unref();
}

VuMessageQueue::Cell* VuMessageQueue::Oldest() { return count_ == 0 ? nullptr : &At(0); }

// The caller must hold the lock, have at least one message queued, and take over the cell's
// reference. CellRemoved runs before the cell is cleared, so it still sees the contents.
void VuMessageQueue::RemoveOldest() {
  Cell& cell = At(0);
  CellRemoved(cell);
  cell = Cell{};
  read_ = (read_ + 1) % ring_.size();
  --count_;
}

void VuMessageQueue::Append(VuMessage* message) {
  message->Ref();
  Cell& cell = At(count_);
  cell.message = message;
  cell.bytes = 0;
  CellAdded(cell);
  ++count_;
  // Making room as soon as the ring fills leaves a free cell for the next Append.
  if (count_ == ring_.size()) MakeRoom();
}

int VuMessageQueue::AddMessage(VuMessage* message) {
  if (message == nullptr || filter_ == nullptr) return 0;
  if (message->Type() == VU_TIMER_EVENT) return 0;
  VuScopedLock lock;
  if (!filter_->Test(message)) return 0;
  Append(message);
  return 1;
}

bool VuMessageQueue::Grow() {
  const size_t capacity = ring_.size();
  // With a cap of 1000, a ring of 256 grows to 512 and stays there, because 1024 would pass the
  // cap.
  if (capacity * 2 > QueueCap()) return false;
  std::vector<Cell> grown(capacity * 2);
  // Copying from oldest to newest unwraps the ring, so reading restarts at cell 0.
  for (size_t i = 0; i < count_; ++i) grown[i] = At(i);
  ring_.swap(grown);
  read_ = 0;
  return true;
}

void VuMessageQueue::MakeRoom() {
  if (Grow()) return;
  if (!capReported_) {
    capReported_ = true;
    LogPrint(LogCat::vu, LogLevel::warn,
             "Message queue full at %d messages (cap %d): dropping the oldest unreliable messages", Capacity(),
             static_cast<int>(g_nVuMessageQueueCap));
  }
  // When every queued message is reliable, the oldest is executed at once on the adding thread
  // rather than lost.
  if (!DropOldestUnreliable()) ExecuteNext(true);
}

bool VuMessageQueue::DropOldestUnreliable() {
  for (size_t i = 0; i < count_; ++i) {
    VuMessage* message = At(i).message;
    if (message->IsReliable()) continue;
    // The older messages move up one cell, so the order of the rest is kept.
    for (size_t j = i; j > 0; --j) std::swap(At(j), At(j - 1));
    // With r1 r2 u3 r4, where only u3 is unreliable, the swaps give u3 r1 r2 r4, and this removes
    // u3.
    RemoveOldest();
    message->Unref();
    return true;
  }
  return false;
}

bool VuMessageQueue::ExecuteNext(bool flush) {
  VuMessage* message;
  {
    VuScopedLock lock;
    Cell* oldest = Oldest();
    if (oldest == nullptr) return false;
    message = oldest->message;
    RemoveOldest();
    message->Ref();
  }
  // Runs outside this function's lock scope. The message holds two references here, the removed
  // cell's and the one just taken, hence the two Unref calls.
  message->Dispatch(flush);
  message->Unref();
  message->Unref();
  return true;
}

int VuMessageQueue::DispatchMessages(bool flush) {
  int handled = 0;
  while (ExecuteNext(flush)) ++handled;
  VuSetDispatchCount(static_cast<uint32_t>(handled));
  return handled;
}

int VuMessageQueue::InvalidateMessages(bool (*predicate)(VuMessage*, void*), void* argument) {
  if (predicate == nullptr) return 0;
  std::vector<VuMessage*> replaced;
  {
    VuScopedLock lock;
    for (size_t i = 0; i < count_; ++i) {
      Cell& cell = At(i);
      if (!predicate(cell.message, argument)) continue;
      // A placeholder keeps the cell occupied, so the count and the order of the other messages
      // stay as they were.
      auto* placeholder = new VuUnknownMessage;
      placeholder->Ref();
      const Cell old = cell;
      cell = Cell{placeholder, 0};
      CellReplaced(old, cell);
      replaced.push_back(old.message);
    }
  }
  for (VuMessage* message : replaced) message->Unref();
  return static_cast<int>(replaced.size());
}

int VuMessageQueue::InvalidateMessagesTo(VuTargetEntity* target) {
  return InvalidateMessages(
      [](VuMessage* message, void* argument) { return message->Target() == static_cast<VuTargetEntity*>(argument); },
      target);
}

VuTimedMessageQueue::VuTimedMessageQueue(int capacity, VuMessageFilter* filter) : VuMessageQueue(capacity, filter) {}

VuTimedMessageQueue::~VuTimedMessageQueue() {
  VuTimerEvent* timers;
  {
    VuScopedLock lock;
    timers = timers_;
    timers_ = nullptr;
  }
  while (timers != nullptr) {
    VuTimerEvent* next = timers->next_;
    timers->next_ = nullptr;
    timers->Unref();
    timers = next;
  }
}

// Timers bypass the filter and the ring; they go into a chain sorted by fire time, where equal
// times keep their order of arrival.
int VuTimedMessageQueue::AddMessage(VuMessage* message) {
  if (message == nullptr || message->Type() != VU_TIMER_EVENT) return VuMessageQueue::AddMessage(message);
  auto* timer = static_cast<VuTimerEvent*>(message);
  VuScopedLock lock;
  timer->Ref();
  VuTimerEvent** link = &timers_;
  while (*link != nullptr && !DueBefore(timer->FireTime(), (*link)->FireTime())) link = &(*link)->next_;
  timer->next_ = *link;
  *link = timer;
  return 1;
}

bool VuTimedMessageQueue::ExecuteNext(bool flush) {
  {
    // Due timers run under the lock; what they post may add timers of its own.
    VuScopedLock lock;
    // The comparison is strict: a timer for 500 runs once the clock reads 501. Across the wrap,
    // 0xFFFFFFF0 against 0x10 gives -32, so it is due.
    while (timers_ != nullptr && DueBefore(timers_->FireTime(), vuxRealTime.load())) {
      VuTimerEvent* timer = timers_;
      // Unlinked before Dispatch, so the chain is consistent if the timer's work adds another.
      timers_ = timer->next_;
      timer->next_ = nullptr;
      timer->Dispatch(flush);
      timer->Unref();
    }
  }
  // Timers do not affect the result, so a pass that ran only timers counts 0.
  return VuMessageQueue::ExecuteNext(flush);
}

int VuTimedMessageQueue::TimerCount() {
  VuScopedLock lock;
  int count = 0;
  for (const VuTimerEvent* timer = timers_; timer != nullptr; timer = timer->next_) ++count;
  return count;
}

VuPendingSendQueue::VuPendingSendQueue(int capacity) : VuMessageQueue(capacity, &gPendingSendFilter) {}

// Flushes while this class's ExecuteNext still applies; what the pass leaves behind is released
// unsent by the base destructor.
VuPendingSendQueue::~VuPendingSendQueue() { DispatchMessages(true); }

void VuPendingSendQueue::CellAdded(Cell& cell) {
  cell.bytes = cell.message->Size();
  bytes_ += cell.bytes;
}

bool VuPendingSendQueue::ExecuteNext(bool flush) {
  VuScopedLock lock;
  Cell* oldest = Oldest();
  if (oldest == nullptr) return false;
  VuMessage* message = oldest->message;
  message->Ref();
  // Success and error both take the message off the queue; only a result of 0 means it must wait.
  if (!message->DoSend() || message->Send() != 0) {
    RemoveOldest();
    message->Unref();
    message->Unref();
    return true;
  }
  // While flushing, a message that would have to wait is dropped, and false ends the pass.
  if (flush) {
    RemoveOldest();
    message->Unref();
    message->Unref();
    return false;
  }
  MonoPrint("autod -- reposting: %d,%d %p\n", message->Type(), message->Size(), static_cast<void*>(message));
  // A message young enough keeps its place at the front, and the later ones wait behind it.
  if (vuxRealTime.load() - message->PostTime() <= kVuPendingRepostAge) {
    message->Unref();
    return false;
  }
  LogPrint(LogCat::general, LogLevel::debug, "Message type %d reposted to end of queue\n", message->Type());
  // Behind the later messages; this pass ends here, so a queue of old messages never spins.
  RemoveOldest();
  // Append takes a fresh reference, so the two Unref calls drop only the old cell's and the local
  // one.
  Append(message);
  message->Unref();
  message->Unref();
  return false;
}

void DispatchAllQueues() {
  std::vector<VuMessageQueue*> queues;
  {
    VuScopedLock lock;
    // Works from a snapshot, because dispatching may create or delete queues and so change the
    // list.
    for (VuMessageQueue* queue = vuLibrary.queueList; queue != nullptr; queue = queue->NextQueue()) queues.push_back(queue);
  }
  for (VuMessageQueue* queue : queues) {
    // A queue deleted meanwhile has left the list; holding the lock keeps this one alive.
    VuScopedLock lock;
    if (IsLinked(queue)) queue->DispatchMessages(true);
  }
}
