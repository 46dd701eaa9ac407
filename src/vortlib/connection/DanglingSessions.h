#pragma once
// Dangling sessions: the channels to machines that are not (yet) sessions of the entity database
// - the host's own listening UDP channel (address 0xFFFFFFFF), a joining machine's channel to its
// host before the host's session arrives, a machine that knocked with a lobby event, the TCP
// connection to the game-list server. Each is a stand-in session ("tmp", id and owner (3,
// address)) holding at most one UDP and one reliable channel, polled like a session
// (ServiceDanglingSessions) so that the lobby handshake gets through. When the real session
// connects it takes the channels over (RemoveDanglingSession).
//
// Entries made for machines that knocked (VuxAddDanglingSession's) are bounded: at most
// kMaxKnockedSessions at once, and each ends after kKnockedIdleLimitMs without a lobby event from
// its machine. An unknown sender makes the host open one UDP channel at most, never a reliable
// one. Entries the connection made itself last until the real session takes them over, the host
// hears ClientDisconnect (CloseDanglingSession) or the communications are reset
// (DeleteDanglingSessions).
//
// The list and every walk of it are guarded by the library lock (VuLock); the hooks run on the
// thread of the library's update.
#include <cstddef>
#include <cstdint>

#include "vu/base/VuTime.h"

class VuSessionEntity;
struct ComHandle;

inline constexpr size_t kMaxKnockedSessions = 64;
inline constexpr VU_TIME kKnockedIdleLimitMs = 60000;

// Keeps the channels for the address (an entry with that owner address is reused, else a "tmp"
// one is made): a UDP channel with sizes 488/488, a reliable one with 29440/460, both forwarding
// to the address when asked. The entry (the list holds it).
VuSessionEntity* AddDanglingSession(ComHandle* udp, ComHandle* reliable, uint32_t address, bool forward);
// The library's hook: a lobby event from a machine that is no session here. Null when an entry
// has the id as its owner or external address (it is then heard from again), or no entry may be
// made; else the new entry, with a UDP channel to the id (or, behind address translation, to the
// sender) on port 2934 that joins the global UDP group.
VuSessionEntity* VuxAddDanglingSessionHook(uint32_t id, uint32_t sender, bool forward);
// The real session takes the channels of every entry whose owner address is its id's or its
// external address (or 0): 1 when any matched; those entries go.
int RemoveDanglingSession(VuSessionEntity* session);
// The entry leaves the list and its channels close (the host, on ClientDisconnect).
void CloseDanglingSession(VuSessionEntity* session);
void DeleteDanglingSessions();
VuSessionEntity* FindDanglingSession(uint32_t number, uint32_t address);
// Reads every entry's channels and flushes what it has to send; ends knocked entries past their
// time. The number of messages read.
int ServiceDanglingSessions();
void LogDanglingSessions();
size_t DanglingSessionCount();
// Whether the session is one of the entries.
bool IsDanglingSession(const VuSessionEntity* session);
