// Reads: VuPacketReader, VuReceiveMessages
// Received packets, as a context reads them from its channel: the destination id, then messages
// one after the other (VuPacket.h). The input is a first byte, then packets, each a 2-byte length
// (least significant byte first) and that many bytes. The first byte picks who the packets come
// from (bit 0: the remote session, else an address no session has) and what the channel answers
// once they are read (bits 1-2: nothing, -1, a reset, or an error). Whatever the bytes: a packet
// is split into messages only when it is well formed, its messages then lying inside it, the last
// ending at its end; the receive loop posts no more messages than the packets hold (plus one for
// the channel's -1); posting and processing them neither crashes nor leaks.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "FuzzVuLibrary.h"
#include "VuTestChannel.h"
#include "app/log/LogFile.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuCommsContext.h"
#include "vu/core/VuMessage.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuMessageWire.h"
#include "vu/core/VuPacket.h"

namespace {

constexpr int kMaximumMessage = kVuMaxMessageBody + kVuPacketOverhead;
constexpr int kFinalReceive[] = {0, -1, -2, -7};

void Fail() { __builtin_trap(); }

VuEntity* CreateFromRecord(uint16_t, uint16_t size, const VU_BYTE* data) {
  if (size != VuEntity::kRecordSize) return nullptr;
  platform::ByteReader record(data, size);
  return new VuEntity(record);
}

// The messages of a packet when it is well formed; -1 when it is not.
int MessagesIn(const std::vector<uint8_t>& packet) {
  VuPacketReader reader(packet.data(), packet.size());
  const char* why = nullptr;
  size_t offset = 0;
  if (!reader.Check(&why, &offset)) {
    if (why == nullptr || offset > packet.size()) Fail();
    return -1;
  }
  int messages = 0;
  size_t end = kVuDestinationIdSize;
  VuPacketMessage message;
  while (reader.Next(&message)) {
    if (message.body < packet.data() || message.length < 0 ||
        message.body + message.length > packet.data() + packet.size()) {
      Fail();
    }
    end = static_cast<size_t>(message.body + message.length - packet.data());
    ++messages;
  }
  if (end != packet.size()) Fail();
  return messages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (TheLogFile.SetEnabled(false), VuxSetCreateEntityHook(CreateFromRecord), true);
  (void)ready;
  if (size < 1) return 0;
  FuzzVuLibrary library;
  TestChannel* channel = TestChannel::Open(kMaximumMessage, CAPI_UDP, FuzzVuLibrary::kLocal);
  channel->finalReceive = kFinalReceive[(data[0] >> 1) & 3];
  const uint32_t from = (data[0] & 1) != 0 ? FuzzVuLibrary::kRemote : 0x0A0000EEu;
  int most = 0;
  for (size_t at = 1; at + 2 <= size;) {
    const size_t length = static_cast<size_t>(data[at] | data[at + 1] << 8);
    at += 2;
    std::vector<uint8_t> packet(data + at, data + at + std::min(length, size - at));
    at += packet.size();
    if (packet.size() > static_cast<size_t>(kMaximumMessage)) packet.resize(kMaximumMessage);
    most += std::max(MessagesIn(packet), 0);
    channel->Queue(from, std::move(packet));
  }
  VuCommsContext context;
  context.Setup(channel, 0, 0);
  const int posted = VuReceiveMessages(context);
  if (posted < 0 || posted > most + 1) Fail();
  library.Queue()->DispatchMessages(false);
  library.Queue()->DispatchMessages(true);
  context.Detach();
  ComAPIClose(channel);
  return 0;
}
