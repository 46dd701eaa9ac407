// Messages: posting into three local queues with different filters and dispatching them, and
// encoding plus decoding one message of each library type that travels.
//
// BM_PostAndDispatchThreeQueues posts batches of 1,000 messages (half local loopback messages,
// one in four of them reliable, half received position updates about a held entity) into a
// null-filter, a type-filter and a reliable-only queue, then dispatches all three; the items are
// the messages posted.
#include <benchmark/benchmark.h>

#include <vector>

#include "VuBenchLibrary.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuMessageFilter.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuMessageStats.h"
#include "vu/core/VuMessageWire.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Measures what messages cost on two paths: through local queues, and through the wire format. A
// MessageLibrary supplies the sessions and the entity that the messages refer to, so it has to
// exist before a message is built. The queue benchmark encodes one position update up front and
// rebuilds it from those bytes for each received message, while the codec benchmark encodes and
// decodes inside its loop. Messages are reference counted, and code that keeps one across calls
// holds a reference.
constexpr uint32_t kLocal = 0x0A000001;
constexpr uint32_t kRemote = 0x0A000002;

class BenchSession : public VuSessionEntity {
 public:
  explicit BenchSession(uint32_t address) : VuSessionEntity(0xFFFFFFFF, "bench") {
    SetId(VuSessionId(address));
    SetOwnerIdQuietly(VuSessionId(address));
  }
};

class BenchMessage : public VuMessage {
 public:
  // Reads vuLocalSessionEntity when constructed, so the local session must already be set.
  BenchMessage() : VuMessage(VU_LAST_EVENT, vuNullId, vuLocalSessionEntity, true) {}
  // Does no work, so dispatching one of these costs little beyond the queue's own handling.
  int Process(bool) override { return 1; }
};

// A local session, a remote one and an entity of the remote session, in the database.
class MessageLibrary {
 public:
  // library_ is constructed before this body runs, and the local session is set and inserted
  // before the remote one and the entity.
  MessageLibrary() : library_(1021) {
    vuLocalSessionEntity = new BenchSession(kLocal);
    vuDatabase->SilentInsert(vuLocalSessionEntity);
    vuDatabase->SilentInsert(new BenchSession(kRemote));
    entity_ = new VuEntity(100);
    entity_->SetPosition(1000.0, 2000.0, -300.0);
    vuDatabase->SilentInsert(entity_);
  }
  // Clears the global before library_ is destroyed, since members go after the destructor body;
  // nothing can then reach the session through it during teardown.
  ~MessageLibrary() { vuLocalSessionEntity = nullptr; }
  VuEntity* Entity() const { return entity_; }

 private:
  BenchLibrary library_;
  VuEntity* entity_;
};

// Takes over a new message: the Ref and Unref pair gives up the only reference, so the caller must
// not use the message afterwards. The buffer starts three bytes larger than Size() and is then cut
// to the length the encoder returned.
std::vector<VU_BYTE> Wire(VuMessage* message) {
  message->Ref();
  std::vector<VU_BYTE> wire(static_cast<size_t>(message->Size()) + 3);
  wire.resize(static_cast<size_t>(VuEncodeMessage(message, wire.data(), wire.size())));
  message->Unref();
  return wire;
}

void BM_PostAndDispatchThreeQueues(benchmark::State& state) {
  MessageLibrary library;
  // The filters are declared before the queues that receive their addresses, so they are destroyed
  // after them.
  VuNullMessageFilter all;
  VuMessageTypeFilter types(kVuDefaultThreadTypeMask);
  VuReliableMessageFilter reliable;
  VuMessageQueue allQueue(2000, &all);
  VuMessageQueue typeQueue(2000, &types);
  VuMessageQueue reliableQueue(2000, &reliable);
  const std::vector<VU_BYTE> update = Wire(new VuPositionUpdateEvent(library.Entity(), nullptr));
  // The header is parsed once here; the loop reuses its type, length and headerSize to find the
  // body.
  VuMessageHeader header;
  VuReadMessageHeader(update.data(), update.size(), &header);
  constexpr int kBatch = 1000;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      // Even i posts a local message, odd i a received one. Of the 500 even values in a batch,
      // those divisible by 8 (0, 8, ... 992) are reliable, which makes 125.
      if (i % 2 == 0) {
        auto* message = new BenchMessage;
        if (i % 8 == 0) message->RequestReliableTransmit();
        PostVuMessage(message);
      } else {
        PostVuMessage(VuBuildReceivedMessage(header.type, VuSessionId(kRemote), VuSessionId(kLocal),
                                             update.data() + header.headerSize, static_cast<size_t>(header.length)));
      }
    }
    // All three queues are dispatched inside the timed loop, so a batch of 1,000 is handled before
    // the next is posted and the time per item covers both posting and dispatching.
    allQueue.DispatchMessages(false);
    typeQueue.DispatchMessages(false);
    reliableQueue.DispatchMessages(false);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PostAndDispatchThreeQueues);

// One message of the type, built as a sender builds it.
VuMessage* Sample(uint8_t type, VuEntity* entity) {
  // The result carries no reference yet, so the caller takes one. An unlisted type gives null,
  // which BM_EncodeDecode does not test for: a type added to its Arg list needs a case here too.
  switch (type) {
    case VU_ERROR_MESSAGE: return new VuErrorMessage(1, VuSessionId(kRemote), entity->Id(), nullptr);
    case VU_GET_REQUEST_MESSAGE: return new VuGetRequest(entity->Id(), nullptr);
    case VU_PUSH_REQUEST_MESSAGE: return new VuPushRequest(entity->Id(), nullptr);
    case VU_PULL_REQUEST_MESSAGE: return new VuPullRequest(entity->Id(), nullptr);
    case VU_DELETE_EVENT: return new VuDeleteEvent(entity, false);
    case VU_CREATE_EVENT: return new VuCreateEvent(entity, nullptr);
    case VU_SESSION_EVENT: return new VuSessionEvent(vuLocalSessionEntity, VU_SESSION_CHANGE_NAME, nullptr);
    case VU_TRANSFER_EVENT: return new VuTransferEvent(entity, nullptr);
    case VU_BROADCAST_GLOBAL_EVENT: return new VuBroadcastGlobalEvent(entity, nullptr);
    case VU_POSITION_UPDATE_EVENT: return new VuPositionUpdateEvent(entity, nullptr);
    case VU_FULL_UPDATE_EVENT: return new VuFullUpdateEvent(entity, nullptr);
    case VU_TIMING_MESSAGE: return new VuTimingMessage(entity->Id(), nullptr);
    case VU_DOUBLE_POSITION_UPDATE_EVENT: return new VuDoublePositionUpdateEvent(entity, nullptr);
    default: return nullptr;
  }
}

void BM_EncodeDecode(benchmark::State& state) {
  MessageLibrary library;
  const auto type = static_cast<uint8_t>(state.range(0));
  VuMessage* message = Sample(type, library.Entity());
  // This reference keeps the one sample alive while every iteration encodes it again into the same
  // buffer; the Unref after the loop drops it.
  message->Ref();
  std::vector<VU_BYTE> wire(static_cast<size_t>(message->Size()) + 3);
  VuMessageHeader header;
  for (auto _ : state) {
    const int length = VuEncodeMessage(message, wire.data(), wire.size());
    VuReadMessageHeader(wire.data(), static_cast<size_t>(length), &header);
    VuMessage* decoded = VuBuildReceivedMessage(header.type, VuSessionId(kRemote), VuSessionId(kLocal),
                                                wire.data() + header.headerSize, static_cast<size_t>(header.length));
    // Taking and dropping a reference disposes of the decoded message, so its release is part of
    // the measured time and messages do not pile up.
    decoded->Ref();
    decoded->Unref();
  }
  message->Unref();
  state.SetLabel(VuMessageCounterName(type));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeDecode)
    ->Arg(VU_ERROR_MESSAGE)
    ->Arg(VU_GET_REQUEST_MESSAGE)
    ->Arg(VU_PUSH_REQUEST_MESSAGE)
    ->Arg(VU_PULL_REQUEST_MESSAGE)
    ->Arg(VU_DELETE_EVENT)
    ->Arg(VU_CREATE_EVENT)
    ->Arg(VU_SESSION_EVENT)
    ->Arg(VU_TRANSFER_EVENT)
    ->Arg(VU_BROADCAST_GLOBAL_EVENT)
    ->Arg(VU_POSITION_UPDATE_EVENT)
    ->Arg(VU_FULL_UPDATE_EVENT)
    ->Arg(VU_TIMING_MESSAGE)
    ->Arg(VU_DOUBLE_POSITION_UPDATE_EVENT);

}  // namespace
