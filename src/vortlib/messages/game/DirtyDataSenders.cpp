#include "vortlib/messages/game/DirtyDataSenders.h"

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "vortlib/entities/DirtyBuckets.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/TailInsertList.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/DirtyDataMessages.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr VU_TIME kPassInterval = 500;
constexpr int kTopBucket = 8;

enum class Kind { campaign, sim };
// How a bucket goes: reliably, or unreliably as far as the allocator grants.
enum class Mode { reliable, granted };

struct Sender {
  Kind kind;
  const char* name;           // in the delaying line
  const int32_t* capBase;     // the throttle variable
  int capCeiling;             // the cap rises up to this many times its base
  bool started = false;
  int cap = 0;
  VU_TIME nextDue = 0;
  int sent = 0;               // records of the current pass
  VU_BYTE buffer[VortanEntity::kMaxDirtyRecord] = {};
};

// The two senders; their state changes under the library lock.
Sender gCampaignSender{Kind::campaign, "camp", &g_nThrottleCampDirty, 2};
Sender gSimSender{Kind::sim, "sim", &g_nThrottleSimDirty, 3};

bool IsSimKind(const VortanEntity& entity) { return (entity.DirtyBits() & DirtyPart::simBase) != 0; }

void Start(Sender& sender) {
  if (sender.started) return;
  sender.started = true;
  sender.cap = *sender.capBase;
  sender.nextDue = vuxRealTime;
}

// Whether the 500 ms pass is due now; it is then kept for 500 ms later.
bool TakeDuePass(Sender& sender) {
  const VU_TIME now = vuxRealTime;
  if (static_cast<int32_t>(now - sender.nextDue) < 0) return false;
  sender.nextDue = now + kPassInterval;
  return true;
}

void AdaptCap(Sender& sender) {
  const int base = *sender.capBase;
  const int step = base / 10;
  if (sender.sent >= sender.cap) {
    if (sender.cap < sender.capCeiling * base) sender.cap += step;
  } else if (sender.cap > base) {
    sender.cap -= step;
  }
}

bool BandwidthGrants(int bytes) {
  const ComAPILockGuard lock;
  return ComAPIBandwidth().Request(bytes, BandwidthControl::kUnreliable);
}

// The record of the sender's buffer to the local session's game. Without a game nobody hears it.
void SendRecord(const Sender& sender, const VortanEntity& entity, int size, bool reliable) {
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (game == nullptr) return;
  DirtyDataMsg* message = sender.kind == Kind::sim
                              ? static_cast<DirtyDataMsg*>(new SimDirtyDataMsg(entity.Id(), game, false))
                              : static_cast<DirtyDataMsg*>(new CampDirtyDataMsg(entity.Id(), game, false));
  message->data.assign(sender.buffer, sender.buffer + size);
  VortanSendMessage(message, reliable);
}

// Sends one entity taken at the walk's position; false when it stays queued (the allocator
// refused it).
bool SendEntity(Sender& sender, VortanEntity& entity, int bucket, Mode mode, VuListEditIterator& walk) {
  platform::ByteWriter out(sender.buffer, sizeof sender.buffer);
  const int size = entity.EncodeDirty(out);
  if (mode == Mode::granted && size > 0 && !BandwidthGrants(size)) {
    LogPrint(LogCat::mp, LogLevel::fm, "Delaying dirty %s Entity %lu because of check_bandwidth", sender.name,
             static_cast<unsigned long>(entity.Id().num));
    return false;
  }
  if (sender.kind == Kind::sim && bucket == kTopBucket && mode == Mode::reliable &&
      entity.IsEntityFlagSet(LocalFlag::flownByPlayer)) {
    MonoPrint("Encoded OOB sim dirty sim base for player in bucket %d\n", bucket);
  }
  entity.ClearDirty();
  entity.ForgetDirty();
  DirtyBuckets::TakeOut(&entity, walk);
  if (size == 0) {
    LogPrint(LogCat::mp, LogLevel::warn, "Dirty record of entity %08x:%08x (type %u) cannot be written in %d bytes: dropped",
             entity.Id().creator, entity.Id().num, entity.Type(), VortanEntity::kMaxDirtyRecord);
    return true;
  }
  SendRecord(sender, entity, size, mode == Mode::reliable);
  ++sender.sent;
  return true;
}

// The sender's entities of one bucket, in order, until the pass's cap.
void SendBucket(Sender& sender, int bucket, Mode mode) {
  ReferencedTailInsertList* list = DirtyBucket(bucket);
  if (list == nullptr) return;
  VuListEditIterator walk(list);
  VuEntity* member = walk.GetFirst();
  while (member != nullptr && sender.sent < sender.cap) {
    auto* entity = static_cast<VortanEntity*>(member);
    if (IsSimKind(*entity) != (sender.kind == Kind::sim)) {
      member = walk.GetNext();
      continue;
    }
    const VuScopedReference held(entity);
    member = SendEntity(sender, *entity, bucket, mode, walk) ? walk.CurrEnt() : walk.GetNext();
  }
}

void CampaignPass(bool whenever) {
  Sender& sender = gCampaignSender;
  // The campaign's lock before the library's (none before the campaign system starts).
  const NamedLockGuard campaign(campCritical);
  const VuScopedLock library;
  Start(sender);
  if (!TakeDuePass(sender) && !whenever) return;
  sender.sent = 0;
  const int reliableDownTo = g_bDirtyDataReliable ? 1 : 6;
  for (int bucket = kTopBucket; bucket >= 1; --bucket) {
    SendBucket(sender, bucket, bucket >= reliableDownTo ? Mode::reliable : Mode::granted);
  }
  AdaptCap(sender);
}

void SimPass(bool whenever) {
  Sender& sender = gSimSender;
  const VuScopedLock library;
  Start(sender);
  sender.sent = 0;
  SendBucket(sender, kTopBucket, Mode::reliable);
  if (!TakeDuePass(sender) && !whenever) return;
  SendBucket(sender, 6, Mode::reliable);
  for (const int bucket : {7, 5, 4, 3, 2, 1}) SendBucket(sender, bucket, Mode::granted);
  AdaptCap(sender);
}

}  // namespace

void DoCampaignDirtyData() { CampaignPass(false); }

void SendSimDirtyData() { SimPass(false); }

void LeaveGameDirtyData() {
  // The last chance to tell: both senders run their whole pass now, due or not.
  PromoteDirtyBuckets();
  CampaignPass(true);
  SimPass(true);
}


void ResetDirtyDataSenders() {
  const VuScopedLock library;
  for (Sender* sender : {&gCampaignSender, &gSimSender}) {
    sender->started = false;
    sender->sent = 0;
  }
}

int CampaignDirtyDataCap() {
  const VuScopedLock library;
  return gCampaignSender.started ? gCampaignSender.cap : g_nThrottleCampDirty;
}

int SimDirtyDataCap() {
  const VuScopedLock library;
  return gSimSender.started ? gSimSender.cap : g_nThrottleSimDirty;
}
