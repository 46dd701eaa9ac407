/*
 * Keeps provisional sessions for machines the entity database does not know, so that their
 * channels can be read and written before a real session exists. Entries are either made by the
 * program with channels it already has, or opened when an unknown machine knocks; the second kind
 * is limited in number and closed after a spell of silence. ServiceDanglingSessions is the regular
 * pass that expires, flushes and reads them. When the real session appears, RemoveDanglingSession
 * moves the channels to it and drops the entry. The list is shared state, used under the library
 * lock, and it holds a reference to each session in it.
 */
#include "vortlib/connection/DanglingSessions.h"

#include <cstdarg>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/log/LogFile.h"
#include "app/log/LogPrintV.h"
#include "app/log/MonoPrint.h"
#include "comms/ComAPI.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/entities/AddressTests.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuEntity.h"

namespace {

constexpr uint32_t kEverySession = 0xFFFFFFFFu;

// A stand-in session for a machine the database does not know.
class DanglingSession : public VortanSessionEntity {
 public:
  // The all-ones address serves only the base constructor; the session id, entity id and owner are
  // then all set to the machine's address. OwnerAddress and FindDanglingSession rely on that. The
  // active state is set by hand, as nothing here inserts the session into the database.
  explicit DanglingSession(uint32_t address) : VortanSessionEntity(kEverySession, "tmp") {
    SetSessionId(address);
    SetId(VuSessionId(address));
    SetOwnerIdQuietly(VuSessionId(address));
    SetVuState(VU_MEM_ACTIVE);
  }
};

struct Entry {
  VuScopedReference session;
  bool knocked = false;  // made for a machine that knocked: bounded in number and time
  VU_TIME lastHeard = 0;
  // The address the machine gave in its id (its external address), 0 when none was given.
  uint32_t externalAddress = 0;

  VuSessionEntity* Session() const { return static_cast<VuSessionEntity*>(session.Get()); }
  uint32_t OwnerAddress() const { return Session()->OwnerId().creator; }
};

// "DangSessions": the list, created on first use.
std::vector<Entry>& Entries() {
  // Adding or erasing an entry can move the others, so an Entry pointer or reference is good only
  // until the list next changes.
  static std::vector<Entry> entries;
  return entries;
}

__attribute__((format(printf, 1, 2))) void Log(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  LogPrintV(LogCat::mp, LogLevel::notice, format, arguments);
  va_end(arguments);
}

// Keeps the low 32 bits of the pointer, for log lines only; on a 64-bit build two handles could
// print the same number.
uint32_t HandleNumber(const ComHandle* handle) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle));
}

void AddToGlobalUdpGroup(ComHandle* channel) {
  if (gConnection.globalUdp == nullptr || channel == nullptr) return;
  MonoPrint("ComAPIAddToGroup VortanGlobalUDPHandle %08x CH%08x\n", HandleNumber(gConnection.globalUdp),
            HandleNumber(channel));
  ComAPIAddToGroup(gConnection.globalUdp, channel);
}

Entry* EntryOwnedBy(uint32_t address) {
  for (Entry& entry : Entries()) {
    if (entry.OwnerAddress() == address) return &entry;
  }
  return nullptr;
}

Entry* EntryOf(const VuSessionEntity* session) {
  for (Entry& entry : Entries()) {
    if (entry.Session() == session) return &entry;
  }
  return nullptr;
}

void CloseEntryChannels(VuSessionEntity* session) {
  // The channel leaves the global group before CloseComms, so that the group does not go on
  // holding a channel that has been closed.
  if (gConnection.globalUdp != nullptr) ComAPIDeleteFromGroup(gConnection.globalUdp, session->BestEffortContext().channel);
  session->CloseComms();
}

// Takes the entry out of the list; the caller's reference keeps the session alive.
VuScopedReference TakeOut(const VuSessionEntity* session) {
  std::vector<Entry>& entries = Entries();
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.Session() == session; });
  if (found == entries.end()) return VuScopedReference();
  // Taken before the erase, because the entry's own reference may be the last one and the session
  // would go with it.
  VuScopedReference held(found->Session());
  entries.erase(found);
  return held;
}

size_t KnockedCount() {
  return static_cast<size_t>(std::count_if(Entries().begin(), Entries().end(), [](const Entry& e) { return e.knocked; }));
}

// Works on the entry that owns the address or makes one. A null channel leaves the entry's present
// one alone, and an entry already there keeps its knocked mark and lastHeard.
VuSessionEntity* AddEntry(ComHandle* udp, ComHandle* reliable, uint32_t address, bool forward, bool knocked) {
  const VuScopedLock lock;
  Entry* entry = EntryOwnedBy(address);
  if (entry == nullptr) {
    Entries().push_back(Entry{VuScopedReference(new DanglingSession(address)), knocked, vuxRealTime.load(), 0});
    entry = &Entries().back();
  }
  VuSessionEntity* session = entry->Session();
  if (udp != nullptr) {
    MonoPrint("Adding dangling UDP handle for 0x%x.\n", address);
    session->SetCommsHandle(udp, gConnection.limits.udpPacket, gConnection.limits.udpPacket);
    session->SetCommsStatus(VU_CONTEXT_ACTIVE);
  }
  if (reliable != nullptr) {
    MonoPrint("Adding dangling TCP handle for 0x%x.\n", address);
    // Messages may be larger than packets here: by the default limits 29440 bytes, which is 64
    // packets of 460. The UDP channel above uses 488 for both.
    session->SetReliableCommsHandle(reliable, gConnection.limits.reliableMessage, gConnection.limits.reliablePacket);
    session->SetReliableCommsStatus(VU_CONTEXT_ACTIVE);
  }
  if (forward) {
    ComAPISetForwarding(udp, address);
    ComAPISetForwarding(reliable, address);
  }
  return session;
}

// Where a knocking machine is reached: the address it gives, unless it sits behind address
// translation (a private address given, a public one seen), then where its packets come from.
uint32_t ReachableAddress(uint32_t id, uint32_t sender) {
  // The sender wins only when it is public, the id is private and the game is not on a LAN. A
  // public id is kept even if the packets come from elsewhere.
  if (id == sender || IsPrivateAddress(sender) || !IsPrivateAddress(id) || CommsIsLan()) return id;
  return sender;
}

void ExpireKnocked(VU_TIME now) {
  // The sessions are collected first because TakeOut erases from the list being walked. The
  // references also keep each session alive while its channels are closed.
  std::vector<VuScopedReference> expired;
  for (const Entry& entry : Entries()) {
    if (entry.knocked && now - entry.lastHeard > kKnockedIdleLimitMs) expired.emplace_back(entry.Session());
  }
  for (const VuScopedReference& held : expired) {
    auto* session = static_cast<VuSessionEntity*>(held.Get());
    Log("Dangling session %08x not heard from for %u ms: closed", session->Id().creator, kKnockedIdleLimitMs);
    TakeOut(session);
    CloseEntryChannels(session);
  }
}

// The session takes the channels of the entry that it has none of (keeping their state and
// taking their names); the entry leaves and closes what is left.
void HandOver(VuSessionEntity* dangling, VuSessionEntity* session) {
  // Channels and statuses are copied out before DetachComms, after which the dangling session no
  // longer has them to give.
  const uint32_t owner = dangling->OwnerId().creator;
  ComHandle* const unreliable = dangling->BestEffortContext().channel;
  const int unreliableStatus = dangling->BestEffortContext().status;
  ComHandle* const reliable = dangling->ReliableContext().channel;
  const int reliableStatus = dangling->ReliableContext().status;
  dangling->DetachComms();
  // The longest suffix, " RUDP", needs 5 characters and the terminator, so 8 spare bytes are
  // enough for a name of kMaxName.
  char name[VuSessionEntity::kMaxName + 8];
  if (unreliable != nullptr && session->BestEffortContext().channel == nullptr) {
    MonoPrint("Attaching dangling UDP handle for 0x%x.\n", owner);
    std::snprintf(name, sizeof name, "%s UDP", session->Name().c_str());
    ComAPISetName(unreliable, name);
    session->SetCommsHandle(unreliable, gConnection.limits.udpPacket, gConnection.limits.udpPacket);
    session->SetCommsStatus(unreliableStatus);
  } else if (unreliable != nullptr && unreliable != session->BestEffortContext().channel) {
    ComAPIClose(unreliable);
  }
  if (reliable != nullptr && session->ReliableContext().channel == nullptr) {
    MonoPrint("Attaching dangling TCP handle for 0x%x.\n", owner);
    std::snprintf(name, sizeof name, "%s RUDP", session->Name().c_str());
    ComAPISetName(reliable, name);
    session->SetReliableCommsHandle(reliable, gConnection.limits.reliableMessage, gConnection.limits.reliablePacket);
    session->SetReliableCommsStatus(reliableStatus);
  } else if (reliable != nullptr && reliable != session->ReliableContext().channel && reliable != unreliable) {
    // Not closed when it is the same handle as the unreliable channel, which the branch above has
    // already dealt with.
    ComAPIClose(reliable);
  }
  MonoPrint("RemoveDanglingSession for 0x%x.\n", owner);
  TakeOut(dangling);
}

}  // namespace

// Entries made this way are not marked as knocked, so they neither count towards the limit nor
// expire.
VuSessionEntity* AddDanglingSession(ComHandle* udp, ComHandle* reliable, uint32_t address, bool forward) {
  return AddEntry(udp, reliable, address, forward, false);
}

VuSessionEntity* VuxAddDanglingSessionHook(uint32_t id, uint32_t sender, bool forward) {
  Log("VuxAddDanglingSession ID: %08x", id);
  Log("VuxAddDanglingSession Sender: %08x", sender);
  const VuScopedLock lock;
  for (Entry& entry : Entries()) {
    // Both addresses are compared because an entry may be owned by the sender's address while
    // later knocks still carry the id. A match only renews lastHeard, and the caller gets null
    // because no new session was made.
    if (entry.externalAddress == id || entry.OwnerAddress() == id) {
      LogPrint(LogCat::mp, LogLevel::debug, "Don't add another dangling session, found it by id");
      entry.lastHeard = vuxRealTime.load();
      return nullptr;
    }
  }
  // Checked before a channel is opened, so a refused machine costs none.
  if (KnockedCount() >= kMaxKnockedSessions) {
    Log("VuxAddDanglingSession: %u machines wait already, %08x refused", static_cast<unsigned>(kMaxKnockedSessions), id);
    return nullptr;
  }
  const uint32_t address = ReachableAddress(id, sender);
  char name[64];
  std::snprintf(name, sizeof name, "Dangling id: %08x sender: %08x", id, sender);
  const char* tag = VortanGameName() != nullptr ? VortanGameName() : kVortanGameName;
  ComHandle* udp = ComUDPOpen(name, gConnection.limits.udpPacket, tag, GamePort(), address);
  if (udp == nullptr) {
    Log("VuxAddDanglingSession: no channel to %08x", address);
    return nullptr;
  }
  LogPrint(LogCat::mp, LogLevel::debug,
           address == id ? "Make new Dangling session using id: %08x" : "Make new Dangling session using sender: %08x",
           address);
  VuSessionEntity* session = AddEntry(udp, nullptr, address, forward, true);
  // Remembering the id lets the next knock find this entry even when it was opened to the sender's
  // address.
  if (Entry* entry = EntryOf(session)) entry->externalAddress = id;
  AddToGlobalUdpGroup(udp);
  return session;
}

int RemoveDanglingSession(VuSessionEntity* session) {
  if (session == nullptr) return 0;
  const VuScopedLock lock;
  const uint32_t idAddress = session->Id().creator;
  const uint32_t external = session->RelayAddress();
  Log("Remove Dangling Session, new session IP: 0x%08x ownerID: 0x%08x", external, idAddress);
  std::vector<VuScopedReference> matched;
  for (const Entry& entry : Entries()) {
    const uint32_t owner = entry.OwnerAddress();
    Log("Check a dangling session, ownerID IP: 0x%08x normal ID: 0x%08x", owner, entry.Session()->Id().creator);
    // An entry owned by address 0 matches any session. Several entries can match: the first with a
    // channel the session lacks supplies it, and later ones have theirs closed.
    if (owner == idAddress || (external != 0 && owner == external) || owner == 0) matched.emplace_back(entry.Session());
  }
  if (matched.empty()) {
    Log("No dangling handles found.");
    return 0;
  }
  for (const VuScopedReference& held : matched) HandOver(static_cast<VuSessionEntity*>(held.Get()), session);
  return 1;
}

void CloseDanglingSession(VuSessionEntity* session) {
  const VuScopedLock lock;
  const VuScopedReference held = TakeOut(session);
  if (held.Get() == nullptr) return;
  CloseEntryChannels(session);
  MonoPrint("CloseDanglingSession for 0x%x.\n", session->OwnerId().creator);
}

void DeleteDanglingSessions() {
  const VuScopedLock lock;
  std::vector<Entry> entries;
  // The shared list is empty before the first channel closes, so nothing called meanwhile finds a
  // half-closed entry. The local list is destroyed before the lock, so its references are released
  // while the lock is held.
  entries.swap(Entries());
  for (Entry& entry : entries) {
    CloseEntryChannels(entry.Session());
    MonoPrint("Removing dangling session for 0x%x.\n", entry.OwnerAddress());
  }
}

VuSessionEntity* FindDanglingSession(uint32_t number, uint32_t address) {
  Log("Find Dangling Session - IP: %08x", address);
  const VuScopedLock lock;
  // Number and address must both match. The pointer returned carries no reference, so the caller
  // needs the lock, or a reference of its own, while using it.
  const VU_ID wanted{number, address};
  for (const Entry& entry : Entries()) {
    if (entry.Session()->Id() == wanted) {
      Log("Found it!");
      return entry.Session();
    }
  }
  Log("DIDN'T FIND IT !!");
  return nullptr;
}

int ServiceDanglingSessions() {
  const VuScopedLock lock;
  ExpireKnocked(vuxRealTime.load());
  // The pass walks a copy with its own references, so entries may be added or removed while
  // messages are handled.
  std::vector<VuScopedReference> sessions;
  for (const Entry& entry : Entries()) sessions.emplace_back(entry.Session());
  int read = 0;
  for (const VuScopedReference& held : sessions) {
    auto* session = static_cast<VuSessionEntity*>(held.Get());
    session->CheckReliableChannel();
    session->FlushOutboundMessageBuffer();
    const int got = session->GetMessages();
    // Only positive results count: 3, -1 and 2 give 5, so a failing channel does not hide what
    // others read.
    if (got > 0) read += got;
  }
  return read;
}

void LogDanglingSessions() {
  Log("============= LogDanglingSessions");
  const VuScopedLock lock;
  if (Entries().empty()) {
    Log("NO DANGLING SESSIONS LEFT !!!");
    return;
  }
  int number = 0;
  for (const Entry& entry : Entries()) Log("Session #%d has IP %08x", ++number, entry.Session()->Id().creator);
}

size_t DanglingSessionCount() {
  const VuScopedLock lock;
  return Entries().size();
}

bool IsDanglingSession(const VuSessionEntity* session) {
  const VuScopedLock lock;
  return EntryOf(session) != nullptr;
}
