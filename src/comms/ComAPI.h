#pragma once
// The communications layer: channels ("handles") over IPv4 sockets, used through the free
// functions below. Every kind of channel is a record whose head is a table of operations
// (ComHandle.h); these calls take the layer's one recursive lock and call through that table,
// so any thread may call them and a kind may call another wrapper while it holds the lock.
//
// What it offers and what it costs:
// - Channels: UDP (ComUDPOpen, ComUDP.h) with the packet compression of ComCompress.h; reliable
//   UDP (ComRUDPOpen, ComRUDP.h): ordered, acknowledged messages of up to 29,440 bytes in two
//   streams; the forwarding relay (ComFUDPOpen, ComFUDP.h); TCP (ComTCPOpenListen and
//   ComTCPOpenConnect, ComTCP.h) with a thread per listener and per connect; groups
//   (ComAPICreateGroup, ComGroup.h), which send one message through several channels.
// - Sends never block: a message is either accepted (its length comes back), refused for now
//   (kComRetryLater: the allocator said no or the socket would block; keep it and retry), too
//   long (kComTooLong), or lost to another socket error (0). A send costs one system call plus
//   the compression of packets of 32 bytes and more (a few microseconds for a 488-byte packet).
// - Receives never block: each call returns the next message or 0. A reliable channel delivers at
//   most one message per call and transmits at most one data packet per empty send (length 0),
//   so that one busy channel cannot hold up the caller's pass.
// - Only a TCP close waits: for the handle's thread, which it wakes at once.
// - Every send is metered by the process-wide BandwidthControl (figures in bytes per second)
//   and counted in ComStats; both are read under the lock (ComAPILockGuard).
// - A null handle, or one that is not open in the layer, never reaches a table: the calls give
//   0 (or null) for it.
// - The sender of a received packet (CAPI_QUERY_PEER_ADDRESS) is the source address the kernel
//   saw on the datagram of the last accepted packet; the layer attaches no further trust to it.
//   Deciding which sessions a packet may speak for is the entity library's business.
#include <cstdint>
#include <initializer_list>

struct ComHandle;
class BandwidthControl;
class ComStats;

// Protocol ids.
enum : int32_t {
  CAPI_UDP = 1,  // UDP channel and forwarding UDP channel
  CAPI_TCP = 5,
  CAPI_RUDP = 10,
  CAPI_GROUP = 11,
};

// Query codes of ComAPIQuery; a kind answers the codes it has, 0 for the others.
enum : int {
  CAPI_QUERY_PACKETS = 1,            // packets sent plus packets received
  CAPI_QUERY_RECV_ERRORS = 2,
  CAPI_QUERY_SEND_WOULDBLOCK = 3,
  CAPI_QUERY_DEST_ADDRESS = 4,       // host order
  CAPI_QUERY_RECV_SOCKET = 5,
  CAPI_QUERY_SEND_SOCKET = 6,
  CAPI_QUERY_PACKETS_RECEIVED = 8,
  CAPI_QUERY_PACKETS_SENT = 9,
  CAPI_QUERY_MAX_QUEUE = 12,
  CAPI_QUERY_MAX_MESSAGE = 14,
  CAPI_QUERY_PROTOCOL = 15,
  CAPI_QUERY_STATUS = 16,            // 1 for the UDP kinds
  CAPI_QUERY_PEER_ADDRESS = 19,      // sender of the last accepted packet, host order
  CAPI_QUERY_WIRE_OVERHEAD = 20,     // 46
  CAPI_QUERY_HEADER_SIZE = 21,       // 4
  CAPI_QUERY_RUDP_HEADER = 22,       // 13
  CAPI_QUERY_LINK_STATE = 23,
  CAPI_QUERY_UNACKED_BYTES = 24,
  CAPI_QUERY_SENDING_MEMBERS = 25,   // a group's open members that can send
};

constexpr uint32_t kComWireOverhead = 46;
constexpr uint32_t kComPacketHeader = 4;
constexpr uint32_t kComReliableHeader = 13;

// Negative results of the calls (kinds add their own).
enum : int {
  kComBadHandle = -2,       // the handle (or its parent) is not an open record
  kComTooLong = -6,         // longer than the kind's maximum message
  kComRetryLater = -8,      // the allocator refused or the socket would block
  kComEmptyGroup = -9,      // a null group, or one without members
  kComNotAGroup = -11,
  kComNoAddress = -13,      // no local address, or no handle to ask
  kComNoSocketLibrary = -14,
};

// Reliable-UDP results beside the common ones.
enum : int {
  kComRUDPSignalled = -1,  // receive: only acknowledgements or control packets went out
  kComRUDPConnecting = -2, // receive: not connected yet, and a control packet went out
};

// Link states of CAPI_QUERY_LINK_STATE (else the milliseconds since the peer was last heard).
enum : int32_t {
  kComLinkClosed = -1,        // reliable UDP: closed by the peer or by this side
  kComLinkNeverUsed = -2,     // reliable UDP: closed before any message was queued
  kComLinkDisconnected = -5,  // TCP: the peer closed the connection
};

// The layer's lock, held for a scope. Recursive.
class ComAPILockGuard {
 public:
  ComAPILockGuard();
  ~ComAPILockGuard();
  ComAPILockGuard(const ComAPILockGuard&) = delete;
  ComAPILockGuard& operator=(const ComAPILockGuard&) = delete;
};

// The socket library, counted per user. Every open call loads it first and its close releases
// it; start-up holds one use of its own. Load fails (last error kComNoSocketLibrary) only when
// the platform's socket service cannot start.
bool ComAPILoadSocketLibrary();
void ComAPIReleaseSocketLibrary();
int ComAPISocketLibraryUsers();
int ComAPILastError();

void ComAPIClose(ComHandle* handle);
// Out-of-band flag 0: the allocator may refuse.
int ComAPISendLimited(ComHandle* handle, int length, int messageClass);
// Out-of-band flag 1: the allocator is asked but not obeyed.
int ComAPISend(ComHandle* handle, int length, int messageClass);
int ComAPIRecv(ComHandle* handle);
// 4, or 0 for null. No lock.
int ComAPIHeaderSize(ComHandle* handle);
// Writes the local IPv4 address (4 bytes, network order).
int ComAPIGetAddress(ComHandle* handle, uint8_t* address);
uint8_t* ComAPISendBuffer(ComHandle* handle);
uint8_t* ComAPIRecvBuffer(ComHandle* handle);
// With a null handle: 46, 4 and 13 for codes 20, 21 and 22, 0 for the others.
uint32_t ComAPIQuery(ComHandle* handle, int code);
uint32_t ComAPIGetTimeStamp(ComHandle* handle);
// Renames an open channel (the name appears only in log lines).
void ComAPISetName(ComHandle* handle, const char* name);

// The time source stamped on every arriving message (the program installs the entity library's
// real-time clock). Stored and called once.
using ComTimeFunction = uint32_t (*)();
void ComAPISetTimeStampFunction(ComTimeFunction function);

// Dotted text of a host-order address; null when the socket library is not loaded. The text
// lives until the calling thread's next call.
const char* ComAPIAddressText(uint32_t address);

void ComAPISetBandwidth(int bytesPerSecond);
void ComAPISetReceiveBandwidth(int bytesPerSecond);
int ComAPIGetBandwidth();

// The count of clients, never below 0.
void ComAPIAddClient();
void ComAPIDeleteClient();
int ComAPIClientCount();

// The process-wide allocator and traffic counters; use them under ComAPILockGuard.
BandwidthControl& ComAPIBandwidth();
ComStats& ComAPIStats();

// The UDP channel (ComUDP.h). The address is host order: 0 broadcasts (255.255.255.255),
// 0xffffffff is this machine's own address.
ComHandle* ComUDPOpen(const char* name, int maximumMessage, const char* tag, uint16_t port, uint32_t address);
ComHandle* ComUDPOpenSendClone(const char* name, ComHandle* parent, int maximumMessage, const char* tag,
                               uint16_t port, uint32_t address);
void ComUDPClose(ComHandle* handle);

// The reliable-UDP channel (ComRUDP.h) to the peer's host-order address (0 stays 0.0.0.0), in
// fragments of `fragmentUnit` - 13 payload bytes. A given UDP channel records it as its link.
ComHandle* ComRUDPOpen(const char* name, int maximumMessage, const char* tag, uint16_t port, uint32_t address,
                       int fragmentUnit, ComHandle* linkedUdp);
ComHandle* ComRUDPOpenSendClone(const char* name, ComHandle* parent, int maximumMessage, const char* tag,
                                uint16_t port, uint32_t address, ComHandle* linkedUdp);

// Makes a UDP or reliable-UDP channel send through the forwarding relay at its destination
// address, towards `finalAddress` (host order); 0 clears the flag. False for other kinds.
bool ComAPISetForwarding(ComHandle* handle, uint32_t finalAddress);

// The forwarding relay (ComFUDP.h) on the port (2938): forwards one wrapped packet per receive
// call, for admitted sessions only.
ComHandle* ComFUDPOpen(const char* name, int maximumMessage, const char* tag, uint16_t port, uint32_t address);
// The machines the relay forwards for (host-order addresses): a wrapped packet is forwarded only
// when both its sender and its final destination are admitted.
void ComFUDPAdmit(uint32_t address);
void ComFUDPWithdraw(uint32_t address);
void ComFUDPWithdrawAll();

// TCP (ComTCP.h). The callbacks run on the handle's own thread, without the layer's lock.
// Accept callback: (new connection, 0) for each accepted connection, (pending accept handle, -12)
// when one timed out. Connect callback: (handle, 0) when connected, (handle, -error) when the
// connection could not be made within the time-out (failed attempts are retried until then).
using ComTCPCallback = void (*)(ComHandle* handle, int result);
ComHandle* ComTCPOpenListen(const char* name, int maximumMessage, const char* tag, uint16_t port,
                            ComTCPCallback acceptCallback);
ComHandle* ComTCPOpenConnect(const char* name, int maximumMessage, const char* tag, uint16_t port, uint32_t address,
                             ComTCPCallback connectCallback, int timeoutSeconds);
ComHandle* ComTCPOpenAccept(const char* name, uint32_t address, uint16_t port, int timeoutSeconds);

// Groups (ComGroup.h). The listed channels only narrow the size and lend their address.
ComHandle* ComAPICreateGroup(const char* name, int maximumMessage, std::initializer_list<ComHandle*> channels = {});
// 0, kComEmptyGroup for a null group, kComNotAGroup for another kind.
int ComAPIAddToGroup(ComHandle* group, ComHandle* channel);
// 0 (also for a null group or channel, or one that is no member), kComNotAGroup for another kind.
int ComAPIDeleteFromGroup(ComHandle* group, ComHandle* channel);
