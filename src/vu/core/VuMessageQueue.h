#pragma once
// The threads' message queues. Every thread of the library that receives messages owns one; all
// live queues are linked in one list (newest first), which posting offers each message to (the
// queue's filter decides). A queue is a ring of message pointers that doubles when full, up to
// the cap g_nVuMessageQueueCap; past the cap the oldest unreliable message is dropped (logged
// once per queue), and when every message is reliable the oldest is handled early.
//
// - VuMessageQueue: processes its messages in order (DispatchMessages on the owning thread).
// - VuTimedMessageQueue: the main thread's queue; also keeps the timer events in fire-time order
//   and processes the due ones before every queued message.
// - VuPendingSendQueue: reliable messages that the channel could not take; retried in order on
//   every pass of the main-thread update, dropped only by a flush. Three exist while the
//   communications are up: vuNormalPendingQueue, vuLowPendingQueue, vuTimingPendingQueue.
//
// Costs: adding is constant time (a doubling copies the pointers once); every change of a ring,
// of the timer list and of the queue list runs under the library lock "Vu". A message is
// processed outside the lock, except due timer events.
#include <cstdint>
#include <memory>
#include <vector>

#include "vu/core/VuMessageFilter.h"

class VuMessage;
class VuTargetEntity;
class VuTimerEvent;

class VuMessageQueue {
 public:
  // A ring of `capacity` cells and a copy of the filter (a VuNullMessageFilter when none);
  // linked into the queue list.
  explicit VuMessageQueue(int capacity, VuMessageFilter* filter = nullptr);
  // Unlinks the queue; messages still queued are released unprocessed.
  virtual ~VuMessageQueue();
  VuMessageQueue(const VuMessageQueue&) = delete;
  VuMessageQueue& operator=(const VuMessageQueue&) = delete;

  // Handles the oldest message: true when one was handled, false when there was none (or, in
  // a pending-send queue, when the oldest has to wait).
  virtual bool ExecuteNext(bool flush);
  // Doubles the ring; false when that would pass the cap.
  virtual bool Grow();
  // 1 queued; 0 refused (null, rejected by the filter, a timer event in a plain queue).
  virtual int AddMessage(VuMessage* message);

  // ExecuteNext until nothing is left; the number handled, also kept as the dispatch count.
  int DispatchMessages(bool flush);
  // Replaces every queued message for which the predicate holds by a placeholder of type 0
  // (which is discarded when it reaches the head); the number replaced.
  int InvalidateMessages(bool (*predicate)(VuMessage* message, void* argument), void* argument);
  int InvalidateMessagesTo(VuTargetEntity* target);

  int Capacity() const { return static_cast<int>(ring_.size()); }
  int Count() const { return static_cast<int>(count_); }
  VuMessageFilter* Filter() const { return filter_.get(); }
  VuMessageQueue* NextQueue() const { return next_; }

 protected:
  struct Cell {
    VuMessage* message = nullptr;
    int bytes = 0;  // Size when queued (what the pending-send byte count holds for it)
  };

  // The ring operations, for a caller that holds the lock.
  Cell* Oldest();
  void RemoveOldest();
  void Append(VuMessage* message);
  // Makes room in a full ring: grows, else drops the oldest unreliable message, else handles
  // the oldest early.
  void MakeRoom();
  bool DropOldestUnreliable();
  // Told when a cell's message leaves the ring or is replaced.
  virtual void CellRemoved(const Cell&) {}
  virtual void CellReplaced(const Cell& old, Cell& replacement) {
    CellRemoved(old);
    CellAdded(replacement);
  }
  virtual void CellAdded(Cell&) {}

 private:
  Cell& At(size_t index) { return ring_[(read_ + index) % ring_.size()]; }
  void ReleaseAll();

  std::vector<Cell> ring_;
  size_t read_ = 0;
  size_t count_ = 0;
  std::unique_ptr<VuMessageFilter> filter_;
  VuMessageQueue* next_ = nullptr;
  bool capReported_ = false;
};

class VuTimedMessageQueue : public VuMessageQueue {
 public:
  explicit VuTimedMessageQueue(int capacity, VuMessageFilter* filter = nullptr);
  // Releases the timer events still waiting.
  ~VuTimedMessageQueue() override;

  bool ExecuteNext(bool flush) override;
  // A timer event joins the timer list without asking the filter, after every event due at or
  // before its own time; other messages go through the plain queue.
  int AddMessage(VuMessage* message) override;
  int TimerCount();

 private:
  VuTimerEvent* timers_ = nullptr;
};

class VuPendingSendQueue : public VuMessageQueue {
 public:
  // Reliable messages only.
  explicit VuPendingSendQueue(int capacity);
  // A last send attempt (DispatchMessages (true)); what still cannot go is dropped.
  ~VuPendingSendQueue() override;

  // Sends the oldest message: removed when sent or failed for good; while the channel cannot
  // take it, it waits (after 90 s at the head it moves to the end once per pass); with `flush`
  // it is dropped.
  bool ExecuteNext(bool flush) override;
  // The sum of Size over the queued messages.
  int Bytes() const { return bytes_; }

 private:
  void CellRemoved(const Cell& cell) override { bytes_ -= cell.bytes; }
  void CellAdded(Cell& cell) override;

  int bytes_ = 0;
};

// Processes everything every queue holds (each with the flush flag), newest queue first. The
// session code runs it whenever a session joins or leaves a game or changes its id, so that
// messages queued under the old membership are handled before it changes.
void DispatchAllQueues();
// The newest live queue (the head of the queue list); walk on with NextQueue under the lock.
VuMessageQueue* VuFirstMessageQueue();

// While the library's communications are up; null otherwise.
extern VuPendingSendQueue*& vuNormalPendingQueue;
extern VuPendingSendQueue*& vuLowPendingQueue;
extern VuPendingSendQueue*& vuTimingPendingQueue;

// A reliable message that cannot be sent waits this long at the head of its queue before it lets
// the others pass.
inline constexpr uint32_t kVuPendingRepostAge = 90000;
