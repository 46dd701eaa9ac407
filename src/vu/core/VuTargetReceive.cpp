// A target's way in: the receive loop of a context and the health of the reliable channel.
#include <cstdio>

#include "app/log/LogFile.h"
#include "comms/ComAPI.h"
#include "platform/DebugOutput.h"
#include "platform/Time.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuMessageWire.h"
#include "vu/core/VuSessionEntity.h"
#include "vu/core/VuTargetEntity.h"

namespace {

// A reset reliable channel makes the local session re-announce itself at most this often.
constexpr uint32_t kResetReactionInterval = 2000;

void DebugPrint(const char* format, int value) {
  char text[96];
  std::snprintf(text, sizeof text, format, value);
  platform::DebugOutput(text);
}

// The sender of a packet: the session of the channel's peer address.
VU_ID PacketSender(ComHandle* channel) {
  const uint32_t address = ComAPIQuery(channel, CAPI_QUERY_PEER_ADDRESS);
  VU_ID sender = VuSessionId(address);
  if (vuDatabase == nullptr) return sender;
  // Two ids can be built from the peer address. The plain session id is tried first, and the
  // second becomes the sender only when an entity is stored under it. With no match, or no
  // database, the plain id is returned, so a packet from an unknown peer still has a sender.
  VuEntity* found = vuDatabase->Find(sender);
  if (found == nullptr) {
    const VU_ID relayed{0xFFFFFFFFu, address};
    found = vuDatabase->Find(relayed);
    if (found != nullptr) sender = relayed;
  }
  // This runs before the packet's contents are examined, so even a packet that is then dropped
  // refreshes the session's last-heard time.
  if (found != nullptr && found->IsSession()) found->SetLastHeardTime(vuxRealTime);
  return sender;
}

int PostPacket(const VU_BYTE* data, int length, VU_ID sender, VU_TIME arrival) {
  VuPacketReader packet(data, static_cast<size_t>(length));
  const char* why = "";
  size_t offset = 0;
  // The check covers the packet before its first message is posted, so a packet that fails posts
  // nothing rather than its leading part.
  if (!packet.Check(&why, &offset)) {
    LogPrint(LogCat::mp, LogLevel::warn, "Packet of %d bytes from %08x dropped: %s at byte %u", length,
             sender.creator, why, static_cast<unsigned>(offset));
    return 0;
  }
  const VU_ID destination = packet.Destination();
  int posted = 0;
  VuPacketMessage message;
  while (packet.Next(&message)) {
    // One destination and one sender stand for all the messages of the packet.
    posted += VuCreateReceivedMessage(destination, message.type, sender, message.body, message.length, arrival);
  }
  return posted;
}

void ReactToReset() {
  const uint32_t now = platform::GetTickCount();
  // Unsigned subtraction keeps the interval right when the tick count wraps: a last reaction at
  // 4294967000 and a now of 500 give 796, so the reset is ignored. The flag lets the first reset
  // through, when there is no earlier reaction to measure from.
  if (vuLibrary.resetReacted && now - vuLibrary.lastResetReaction <= kResetReactionInterval) return;
  vuLibrary.resetReacted = true;
  vuLibrary.lastResetReaction = now;
  VuPostLocalSessionToAllSessions(true);
}

// The two texts the log names a session by; a group has none.
const char* SessionName(VuTargetEntity* target) {
  return target->IsSession() ? static_cast<VuSessionEntity*>(target)->Name().c_str() : "";
}
const char* SessionPlayer(VuTargetEntity* target) {
  return target->IsSession() ? static_cast<VuSessionEntity*>(target)->PlayerName() : "";
}

void LogInactive(VuTargetEntity* target, const char* which) {
  if (target->IsSession()) {
    LogPrint(LogCat::mp, LogLevel::debug, "%s comms of session %s (%s) is not active anymore for some reason", which,
             SessionName(target), SessionPlayer(target));
  } else {
    LogPrint(LogCat::mp, LogLevel::debug, "%s comms is not active anymore for some reason", which);
  }
}

}  // namespace

void VuPostLocalSessionToAllSessions(bool reliable) {
  if (vuLocalSessionEntity == nullptr || vuGlobalGroup == nullptr) return;
  // Held over the whole walk of the member list. CheckReliableChannel calls this with the lock
  // already taken, so the lock has to be recursive.
  VuScopedLock lock;
  for (VuSessionEntity* session : vuGlobalGroup->Members()) {
    if (session == vuLocalSessionEntity) continue;
    auto* update = new VuFullUpdateEvent(vuLocalSessionEntity, session);
    if (reliable) update->RequestReliableTransmit();
    PostVuMessage(update);
  }
}

int VuReceiveMessages(VuCommsContext& context) {
  if (context.channel == nullptr) return 0;
  int posted = 0;
  int length;
  // Drains the channel: each positive length is one packet, whose time stamp, peer and data are
  // fetched before the next receive. Zero or a negative code ends the loop, and -2 then leads to
  // the rate-limited announcement.
  while ((length = ComAPIRecv(context.channel)) > 0) {
    const VU_TIME arrival = ComAPIGetTimeStamp(context.channel);
    const VU_ID sender = PacketSender(context.channel);
    const VU_BYTE* data = ComAPIRecvBuffer(context.channel);
    if (data == nullptr) break;
    posted += PostPacket(data, length, sender, arrival);
  }
  if (length == -1) ++posted;
  if (length == -2) ReactToReset();
  return posted;
}

void VuTargetEntity::MarkCommsDead() {
  for (VuCommsContext* context : {&bestEffort_, &position_, &reliable_}) context->status = VU_CONTEXT_DEAD;
}

int VuTargetEntity::GetMessages() {
  int posted = 0;
  if (reliable_.channel != nullptr && reliable_.Active()) {
    // Waiting packets are posted before the link is judged, so what arrived ahead of a failure
    // still gets through. After a failure the best-effort channel is not read in this call.
    posted += VuReceiveMessages(reliable_);
    const int ping = static_cast<int32_t>(ComAPIQuery(reliable_.channel, CAPI_QUERY_LINK_STATE));
    if (ping < 0) DebugPrint("Ping returned %d", ping);
    if (ping == -1 || ping == -2 || ping == -5) {
      MarkCommsDead();
      return ping;
    }
    const int dropTime = static_cast<int>(EntityType()->dropTime);
    // A slow link is dropped only when its ping is above both the best value kept and the entity
    // type's drop time. With a best of 40 and a drop time of 30000, a ping of 500 changes nothing,
    // while 30001 marks the contexts dead and returns -1.
    if (ping > reliable_.bestPing && ping > dropTime) {
      DebugPrint("Ping Dropping connection %d\n", ping);
      MarkCommsDead();
      return -1;
    }
    if (ping <= reliable_.bestPing) reliable_.bestPing = ping;
  } else if (reliable_.channel != nullptr) {
    LogInactive(this, "Reliable");
  }
  if (bestEffort_.channel != nullptr) {
    if (bestEffort_.Active()) {
      posted += VuReceiveMessages(bestEffort_);
    } else {
      LogInactive(this, "Unreliable");
    }
  }
  return posted;
}

int VuTargetEntity::CheckReliableChannel() {
  if (reliable_.channel == nullptr || !reliable_.Active()) return 0;
  // A plain datagram channel standing in as the reliable one has nothing to pump: an empty send
  // would put a bare packet on the wire.
  if (ComAPIQuery(reliable_.channel, CAPI_QUERY_PROTOCOL) == static_cast<uint32_t>(CAPI_UDP)) return 0;
  const int result = ComAPISend(reliable_.channel, 0, 0);
  if (result == -2) {
    VuScopedLock lock;
    VuPostLocalSessionToAllSessions(true);
  }
  return result > 0 ? result : 0;
}
