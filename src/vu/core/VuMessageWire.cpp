/*
 * Turns messages into bytes and received bytes back into messages. Sending goes through
 * VuEncodeMessage, which writes the header and then lets the message write its body. Receiving
 * starts at VuCreateReceivedMessage, which checks destination and sender, has
 * VuBuildReceivedMessage construct and decode the object, then stamps and posts it. The builder
 * table, indexed by type, decides whether the library or the game's factory constructs a message.
 */
#include "vu/core/VuMessageWire.h"

#include <array>

#include "app/log/LogFile.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuSessionEntity.h"

namespace {

using Builder = VuMessage* (*)(VU_ID sender, VU_ID target);

// Gives the constructors one function signature, so that they fit in a table; the new message has
// no reference yet.
template <typename Message>
VuMessage* Build(VU_ID sender, VU_ID target) {
  return new Message(sender, target);
}

// The receive constructors of the types that other machines send; the rest (0, 5, 6, 16, 19)
// exist only locally.
constexpr std::array<Builder, VU_LAST_EVENT> kBuilders = {
    nullptr,                                  // 0 unknown
    Build<VuErrorMessage>,                    // 1
    Build<VuGetRequest>,                      // 2
    Build<VuPushRequest>,                     // 3
    Build<VuPullRequest>,                     // 4
    nullptr,                                  // 5 timer
    nullptr,                                  // 6 release
    Build<VuDeleteEvent>,                     // 7
    Build<VuUnmanageEvent>,                   // 8
    Build<VuManageEvent>,                     // 9
    Build<VuCreateEvent>,                     // 10
    Build<VuSessionEvent>,                    // 11
    Build<VuTransferEvent>,                   // 12
    Build<VuBroadcastGlobalEvent>,            // 13
    Build<VuPositionUpdateEvent>,             // 14
    Build<VuFullUpdateEvent>,                 // 15
    nullptr,                                  // 16
    Build<VuEntityCollisionEvent>,            // 17
    Build<VuGroundCollisionEvent>,            // 18
    nullptr,                                  // 19 shutdown
    Build<VuTimingMessage>,                   // 20
    Build<VuDoublePositionUpdateEvent>,       // 21
};

}  // namespace

// False also for the library's local types such as 5 (timer), so a received one is offered to
// CreateGameMessage like a type beyond the table.
bool VuIsLibraryReceivedType(uint8_t type) { return type < VU_LAST_EVENT && kBuilders[type] != nullptr; }

// Length 100 gives the single byte 0x64. Length 300 (0x012C) gives 0x81, 0x2C: the top bit of the
// first byte marks the two-byte form, which leaves 15 bits for the length.
int VuWriteMessageHeader(VU_BYTE* buffer, size_t size, uint8_t type, int length) {
  if (buffer == nullptr || length < 0 || length > kVuMaxMessageBody) return 0;
  const int header = length < 128 ? 2 : 3;
  if (size < static_cast<size_t>(header)) return 0;
  buffer[0] = type;
  if (header == 2) {
    buffer[1] = static_cast<VU_BYTE>(length);
  } else {
    buffer[1] = static_cast<VU_BYTE>((length >> 8) | 0x80);
    buffer[2] = static_cast<VU_BYTE>(length & 0xFF);
  }
  return header;
}

bool VuReadMessageHeader(const VU_BYTE* data, size_t size, VuMessageHeader* header) {
  if (data == nullptr || header == nullptr || size < 2) return false;
  header->type = data[0];
  if ((data[1] & 0x80) == 0) {
    header->length = data[1];
    header->headerSize = 2;
    return true;
  }
  if (size < 3) return false;
  // The mask removes the marker bit: 0x81, 0x2C gives 0x0100 | 0x2C = 300.
  header->length = ((data[1] << 8) & 0x7FFF) | data[2];
  header->headerSize = 3;
  return true;
}

int VuEncodeMessage(VuMessage* message, VU_BYTE* buffer, size_t size) {
  if (message == nullptr) return 0;
  const int length = message->Size();
  const int header = VuWriteMessageHeader(buffer, size, message->Type(), length);
  // The subtraction cannot wrap, because a non-zero header means that `size` holds at least the
  // header.
  if (header == 0 || size - header < static_cast<size_t>(length)) return 0;
  platform::ByteWriter out(buffer + header, static_cast<size_t>(length));
  const int written = message->Write(out);
  // The header already carries Size, so a body of another length would make the receiver look for
  // the next message at the wrong place. After a failure the buffer may hold part of the message;
  // go by the returned 0.
  if (out.Failed() || written != length || out.Left() != 0) {
    LogPrint(LogCat::vu, LogLevel::warn, "Message type %u encodes to %d bytes, not its size %d: not sent",
             message->Type(), written, length);
    return 0;
  }
  return header + length;
}

VuMessage* VuBuildReceivedMessage(uint8_t type, VU_ID senderId, VU_ID targetId, const VU_BYTE* body, size_t length) {
  // A header may state length 0, but such a message is refused here.
  if (length == 0 || length > static_cast<size_t>(kVuMaxMessageBody) || body == nullptr) {
    LogPrint(LogCat::vu, LogLevel::warn, "Message type %u from %08x with a body of %u bytes: dropped", type,
             senderId.creator, static_cast<unsigned>(length));
    return nullptr;
  }
  VuMessage* message = VuIsLibraryReceivedType(type) ? kBuilders[type](senderId, targetId)
                                                     : CreateGameMessage(type, senderId, targetId);
  if (message == nullptr) {
    LogPrint(LogCat::vu, LogLevel::notice, "Message type %u from %08x is not known here: dropped", type,
             senderId.creator);
    return nullptr;
  }
  // The game's factory chooses the object itself, so its type is compared with the one on the wire
  // before the body is decoded.
  if (message->Type() != type) {
    LogPrint(LogCat::vu, LogLevel::warn, "Message type %u was built as type %u: dropped", type, message->Type());
    // The message starts with a count of 0, so taking and dropping one reference releases it
    // through the normal counting.
    message->Ref();
    message->Unref();
    return nullptr;
  }
  // Read must consume the body exactly; bytes left over are refused just like a body that is too
  // short.
  if (message->Read(body, static_cast<int>(length)) != static_cast<int>(length)) {
    message->Ref();
    message->Unref();
    return nullptr;
  }
  return message;
}

int VuCreateReceivedMessage(VU_ID destination, uint8_t type, VU_ID sender, const VU_BYTE* body, int length,
                            VU_TIME arrival) {
  // Without a local session there is no destination to match, so nothing is accepted.
  if (vuLocalSessionEntity == nullptr || !vuLocalSessionEntity->InTarget(destination)) {
    LogPrint(LogCat::mp, LogLevel::notice, "Destination 0x%08x - not posted - senderID: 0x%08x  msgtype: %d ",
             destination.creator, sender.creator, type);
    return 0;
  }
  if (length < 0) return 0;
  // Asked before building, so that no object is made and no body decoded for a sender that is not
  // admitted.
  if (!VuxAdmitsMessage(sender.creator, type)) {
    LogPrint(LogCat::mp, LogLevel::debug, "Message type %u from %08x, a machine not admitted here: dropped", type,
             sender.creator);
    return 0;
  }
  VuMessage* message = VuBuildReceivedMessage(type, sender, destination, body, static_cast<size_t>(length));
  if (message == nullptr) return 0;
  // The stamp must precede posting: once queued, the message may be processed by another thread.
  message->SetPostTime(arrival);
  PostVuMessage(message);
  return 1;
}
