#include "comms/ComGroup.h"

#include <algorithm>
#include <cstring>

#include "app/log/LogFile.h"
#include "comms/ComAPI.h"
#include "comms/ComLayer.h"
#include "comms/ComRUDP.h"
#include "comms/ComTCP.h"
#include "comms/ComUDP.h"

namespace {

ComGroup* AsGroup(ComHandle* handle) { return static_cast<ComGroup*>(handle); }

bool IsGroup(const ComHandle* handle) { return handle != nullptr && GroupListHead().Contains(handle); }

// A member's largest message, as it says itself.
int MemberMaximum(ComHandle* member) {
  return member->query != nullptr ? static_cast<int>(member->query(member, CAPI_QUERY_MAX_MESSAGE)) : 0;
}

void Narrow(ComGroup& group, ComHandle* member) {
  group.bufferSize = std::min(group.bufferSize, MemberMaximum(member) + kComGroupHeader);
  if (!group.haveAddress && member->address != nullptr &&
      member->address(member, group.localAddress.data()) == 0) {
    group.haveAddress = true;
  }
}

// Whether `inner` is `outer` or reaches it through its members: adding it would make the group's
// send call itself.
bool Reaches(ComHandle* inner, const ComHandle* outer) {
  if (inner == outer) return true;
  if (!IsGroup(inner)) return false;
  bool found = false;
  AsGroup(inner)->members.ForEach([&](ComHandle& member) { found = found || Reaches(&member, outer); });
  return found;
}

// Where a member keeps its send buffer, and where in the group's buffer the member's lent
// buffer starts: its header lands just before the message. Null for a member that cannot send.
uint8_t** BufferSlot(ComHandle& member, const ComGroup& group, uint8_t** lent) {
  switch (member.protocol) {
    case CAPI_TCP:
      *lent = group.data + group.tcpOffset;
      return &static_cast<ComTCP&>(member).sendData;
    case CAPI_UDP:
      *lent = group.data + group.udpOffset;
      return &static_cast<ComUDP&>(member).sendData;
    case CAPI_RUDP:
      *lent = group.data + group.reliableOffset;
      return &static_cast<ComRUDP&>(member).sendData;
    case CAPI_GROUP:
      *lent = group.data;
      return &static_cast<ComGroup&>(member).data;
    default:
      return nullptr;
  }
}

// Lends the group's buffer to the member for one send.
template <class Send>
int Lend(ComGroup& group, ComHandle& member, Send send) {
  uint8_t* lent = nullptr;
  uint8_t** slot = BufferSlot(member, group, &lent);
  if (slot == nullptr) return 0;
  uint8_t* const own = *slot;
  *slot = lent;
  if (member.protocol == CAPI_UDP) {
    const auto& tag = static_cast<ComUDP&>(member).tag;
    std::memcpy(lent, tag.data(), tag.size());
  }
  const int result = send();
  *slot = own;
  return result;
}

// The members that can be sent through, newest first.
std::vector<ComHandle*> SendingMembers(const ComGroup& group) {
  std::vector<ComHandle*> members;
  group.members.ForEach([&members](ComHandle& member) {
    if (ComHandleIsOpen(&member) && member.send != nullptr) members.push_back(&member);
  });
  return members;
}

int GroupSend(ComHandle* handle, int length, int outOfBand, int messageClass) {
  if (handle == nullptr) return kComEmptyGroup;
  if (!IsGroup(handle)) return kComNotAGroup;
  ComGroup& group = *AsGroup(handle);
  if (length < 0) return 0;
  if (length > group.bufferSize - kComGroupHeader) return kComTooLong;
  const std::vector<ComHandle*> members = SendingMembers(group);
  if (members.empty()) return kComEmptyGroup;
  int sum = 0;
  int failure = 0;
  for (ComHandle* member : members) {
    const bool inner = member->protocol == CAPI_GROUP;
    int result = Lend(group, *member, [&] {
      return member->send(member, length, inner ? 0 : outOfBand, messageClass);
    });
    // A datagram member that cannot send now never fails the group: the others went.
    if (member->protocol == CAPI_UDP && result < 0) result = 1;
    if (result < 0) failure = result;
    sum += result;
  }
  return failure < 0 ? failure : sum;
}

int GroupSendExcept(ComHandle* handle, int length, ComHandle* except) {
  if (handle == nullptr) return kComEmptyGroup;
  if (!IsGroup(handle)) return kComNotAGroup;
  ComGroup& group = *AsGroup(handle);
  if (length < 0 || length > group.bufferSize - kComGroupHeader) return kComTooLong;
  const std::vector<ComHandle*> members = SendingMembers(group);
  if (members.empty()) return kComEmptyGroup;
  int sum = 0;
  int failure = 0;
  for (ComHandle* member : members) {
    if (member == except) continue;
    const int result = Lend(group, *member, [&] { return member->send(member, length, 0, 0); });
    if (result < 0) failure = result;
    sum += result;
  }
  return failure < 0 ? failure : sum;
}

uint8_t* SendBufferOperation(ComHandle* handle) { return AsGroup(handle)->data + kComGroupHeader; }
uint8_t* NoReceiveBuffer(ComHandle*) { return nullptr; }
int NoReceive(ComHandle*) { return 0; }
uint32_t NoTimeStamp(ComHandle*) { return 0; }

int AddressOperation(ComHandle* handle, uint8_t* address) {
  const ComGroup& group = *AsGroup(handle);
  if (!group.haveAddress || address == nullptr) return kComNoAddress;
  std::memcpy(address, group.localAddress.data(), group.localAddress.size());
  return 0;
}

uint32_t QueryOperation(ComHandle* handle, int code) {
  switch (code) {
    case CAPI_QUERY_MAX_MESSAGE: return static_cast<uint32_t>(handle->bufferSize - kComGroupHeader);
    case CAPI_QUERY_PROTOCOL: return CAPI_GROUP;
    case CAPI_QUERY_SENDING_MEMBERS: return static_cast<uint32_t>(SendingMembers(*AsGroup(handle)).size());
    default: return 0;
  }
}

void CloseOperation(ComHandle* handle) {
  ComAPILockGuard lock;
  if (!IsGroup(handle)) return;
  GroupListHead().Remove(handle);
  ComLeaveGroups(handle);
  LogPrint(LogCat::mp, LogLevel::debug, "Close group CH:\"%s\"", handle->name.c_str());
  delete AsGroup(handle);
}

void InstallOperations(ComGroup& group) {
  group.protocol = CAPI_GROUP;
  group.send = GroupSend;
  group.receive = NoReceive;
  group.sendBuffer = SendBufferOperation;
  group.receiveBuffer = NoReceiveBuffer;
  group.address = AddressOperation;
  group.close = CloseOperation;
  group.query = QueryOperation;
  group.sendExcept = GroupSendExcept;
  group.timeStamp = NoTimeStamp;
}

}  // namespace

void ComLeaveGroups(const ComHandle* handle) {
  ComAPILockGuard lock;
  GroupListHead().ForEach([handle](ComHandle& group) { AsGroup(&group)->members.Remove(handle); });
}

void ComForgetHandle(const ComHandle* handle) {
  ComAPILockGuard lock;
  GlobalListHead().Remove(handle);
  ComLeaveGroups(handle);
}

ComHandle* ComAPICreateGroup(const char* name, int maximumMessage, std::initializer_list<ComHandle*> channels) {
  ComAPILockGuard lock;
  if (maximumMessage <= 0) return nullptr;
  auto* group = new ComGroup();
  group->name = name != nullptr ? name : "";
  InstallOperations(*group);
  group->bufferSize = maximumMessage + kComGroupHeader;
  for (ComHandle* channel : channels) {
    if (channel != nullptr && ComHandleIsOpen(channel)) Narrow(*group, channel);
  }
  group->ownData.assign(static_cast<size_t>(group->bufferSize), 0);
  group->data = group->ownData.data();
  GroupListHead().Append(group);
  LogPrint(LogCat::mp, LogLevel::debug, "CreateGroup CH:\"%s\" size %d", group->name.c_str(), maximumMessage);
  return group;
}

int ComAPIAddToGroup(ComHandle* handle, ComHandle* channel) {
  ComAPILockGuard lock;
  if (handle == nullptr || channel == nullptr) return kComEmptyGroup;
  if (!IsGroup(handle)) return kComNotAGroup;
  if (!ComHandleIsOpen(channel)) return kComEmptyGroup;
  if (Reaches(channel, handle)) {
    LogPrint(LogCat::mp, LogLevel::warn, "ComAPIAddToGroup: CH:\"%s\" would contain itself", handle->name.c_str());
    return kComNotAGroup;
  }
  ComGroup& group = *AsGroup(handle);
  group.members.Remove(channel);
  group.members.Append(channel);
  Narrow(group, channel);
  return 0;
}

int ComAPIDeleteFromGroup(ComHandle* handle, ComHandle* channel) {
  ComAPILockGuard lock;
  if (handle == nullptr || channel == nullptr) return 0;
  if (!IsGroup(handle)) return kComNotAGroup;
  AsGroup(handle)->members.Remove(channel);
  return 0;
}
