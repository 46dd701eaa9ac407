// Posting: every message is handed once to PostVuMessage, which sends it towards its target
// (directly, or through a pending-send queue when the channel cannot take a reliable message)
// and delivers it to every local queue whose filter accepts it.
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuMessage.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuSessionEntity.h"

namespace {

enum class Mode { bestEffort, reliable, position };

Mode TransmissionMode(const VuMessage* message) {
  const uint8_t type = message->Type();
  if (type == VU_POSITION_UPDATE_EVENT || type == VU_DOUBLE_POSITION_UPDATE_EVENT) return Mode::position;
  return message->IsReliable() ? Mode::reliable : Mode::bestEffort;
}

bool IsTimingType(uint8_t type) {
  return type == VU_GAME_TIME_SYNC_MESSAGE || type == VU_GAME_SESSION_LATENCY_MESSAGE;
}

bool HoldsBytes(const VuPendingSendQueue* queue) { return queue != nullptr && queue->Bytes() > 0; }

bool IsPendingQueue(const VuMessageQueue* queue) {
  return queue == vuNormalPendingQueue || queue == vuLowPendingQueue || queue == vuTimingPendingQueue;
}

bool HasRemoteLeg(VuMessage* message, const VuEntity* entity) {
  if (vuGlobalGroup == nullptr || !vuGlobalGroup->Connected()) return false;
  VuTargetEntity* target = message->Target();
  if (target == nullptr || target == vuLocalSessionEntity) return false;
  if (!message->DoSend()) return false;
  if (entity != nullptr && entity->IsPrivate()) return false;
  return vuLocalSession.creator != 0;
}

// Appends to the queue when it exists; the result of the remote leg is then 0.
void Queue(VuPendingSendQueue* queue, VuMessage* message) {
  if (queue != nullptr) queue->AddMessage(message);
}

// Reliable messages never overtake those already waiting in their queue.
int SendReliable(VuMessage* message) {
  const uint8_t type = message->Type();
  if (IsTimingType(type) && vuTimingPendingQueue != nullptr) {
    Queue(vuTimingPendingQueue, message);
    return 0;
  }
  const bool timingWaits = HoldsBytes(vuTimingPendingQueue);
  if (message->IsNormalPriority() && (HoldsBytes(vuNormalPendingQueue) || timingWaits) && vuNormalPendingQueue) {
    Queue(vuNormalPendingQueue, message);
    return 0;
  }
  if ((HoldsBytes(vuLowPendingQueue) || timingWaits) && vuLowPendingQueue != nullptr) {
    Queue(vuLowPendingQueue, message);
    return 0;
  }
  const int result = message->Send();
  if (result != 0) return result;
  if (IsTimingType(type) && vuTimingPendingQueue != nullptr) {
    Queue(vuTimingPendingQueue, message);
  } else if (message->IsNormalPriority() && vuNormalPendingQueue != nullptr) {
    Queue(vuNormalPendingQueue, message);
  } else {
    Queue(vuLowPendingQueue, message);
  }
  return 0;
}

// Unreliable traffic waits for nothing: while timing messages are stuck it is not sent at all.
int SendUnreliable(VuMessage* message) {
  if (HoldsBytes(vuTimingPendingQueue)) return 0;
  return message->Send();
}

// The number of queues that took the message.
int DeliverLocally(VuMessage* message) {
  int taken = 0;
  for (VuMessageQueue* queue = VuFirstMessageQueue(); queue != nullptr; queue = queue->NextQueue()) {
    if (!IsPendingQueue(queue)) taken += queue->AddMessage(message);
  }
  return taken;
}

}  // namespace

int PostVuMessage(VuMessage* message) {
  if (message == nullptr) return 0;
  VuEnterCriticalSection();
  const Mode mode = TransmissionMode(message);
  message->Ref();
  if (message->PostTime() == 0) message->SetPostTime(vuxRealTime.load());

  VuScopedReference found(message->Entity());
  if (found.Get() == nullptr && vuDatabase != nullptr) found.Reset(vuDatabase->Find(message->EntityId()));
  if (found.Get() != nullptr && !message->TakesEntity(found.Get())) found.Reset(nullptr);
  message->Activate(found.Get());
  VuEntity* entity = found.Get();
  if (entity != nullptr && !message->IsLocal() && !entity->IsLocal()) {
    entity->SetLastFullUpdateTime(message->PostTime());
  }

  int result = 1;
  if (HasRemoteLeg(message, entity)) {
    result = mode == Mode::reliable ? SendReliable(message) : SendUnreliable(message);
  }
  found.Reset(nullptr);

  const bool deliver = !message->IsLocal() || message->IsLoopback();
  // Whether a queue took it is counted, not read from the reference count: a holder of its own
  // reference (a timer event posting what it carries) must not keep it from being processed.
  if (deliver && DeliverLocally(message) == 0) {
    // No queue took it: it is processed here and now.
    VuExitCriticalSection();
    message->Process(true);
    if (vuDatabase != nullptr) vuDatabase->Handle(message);
    message->Unref();
    return result;
  }
  message->Unref();
  VuExitCriticalSection();
  return result;
}
