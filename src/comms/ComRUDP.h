#pragma once
// The reliable-UDP channel: an ordered, acknowledged message stream between two machines over
// UDP (packets in ComRUDPPacket.h). A message is cut into fragments of (fragment unit - 13)
// bytes; every fragment is a numbered packet kept until the peer acknowledges it, and the
// receiver hands messages over whole and in order. Two independent streams: the ordinary one
// (resent after 1.5 s, 3 s, 4.5 s ...) and the urgent one (0.75 s steps, acknowledged within
// 50 ms), chosen by the out-of-band flag of the send.
//
// Link: a three-step handshake (request, accept, confirm) opens it; a keep-alive goes out after
// 2.5 s without a send; a close notice ends it. CAPI_QUERY_LINK_STATE tells the milliseconds
// since the peer was last heard, or that the link was closed (kComLinkClosed) or closed unused
// (kComLinkNeverUsed); the entity library drops a session whose link stays silent too long.
// A link whose peer told its link number (ComRUDPPacket.h) restarts and closes only for packets
// with both numbers; once its peer has been silent past kComRUDPDeadPeer, a request from the
// peer's address opens a new link (a machine that went away and came back).
//
// Sharing: one parent per port owns the sockets; every further channel on the port is a clone.
// Any channel's receive drains the shared socket and hands each packet to the channel whose peer
// is the packet's source (the other channels pick their messages up in their own receive calls).
//
// Costs: a send copies the message into its fragments (nothing is transmitted yet); an empty
// send (length 0) transmits at most one packet, a fragment due on the urgent stream, else on the
// ordinary one (finding it looks at one fragment per number of resends, never along the queue);
// a receive drains the socket (up to kComRUDPReceiveBatch datagrams per call to the kernel, each
// packet O(log n) into its stream), delivers at most one message and answers with at most a few
// acknowledgements.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "comms/ComUDP.h"

struct ComRUDPPacket;

inline constexpr int kComRUDPOverhead = 13;           // fragment unit less payload
// Datagrams a receive takes from the shared socket per call to the kernel.
inline constexpr int kComRUDPReceiveBatch = 16;
inline constexpr int kComRUDPMaxQueued = 8192;        // fragments waiting in both send queues
inline constexpr int kComRUDPReceiveWindow = 16384;   // how far ahead of the mark a fragment may be
inline constexpr uint32_t kComRUDPOrdinaryResend = 1500;
inline constexpr uint32_t kComRUDPUrgentResend = 750;
inline constexpr uint32_t kComRUDPControlRepeat = 750;   // a control packet at most this often
inline constexpr uint32_t kComRUDPConnectRetry = 1500;   // the receive call's gate while connecting
inline constexpr uint32_t kComRUDPKeepAlive = 2500;
inline constexpr uint32_t kComRUDPOrdinaryAckDelay = 500;
inline constexpr uint32_t kComRUDPUrgentAckDelay = 50;
// A peer silent this long is gone (a live one keeps the link alive every 2.5 s): its bytes no
// longer count as unacknowledged, and a request from its address opens a new link.
inline constexpr uint32_t kComRUDPDeadPeer = 10000;

// Link states.
enum ComRUDPState : int32_t {
  kRUDPAsking = 0,     // opened: sends requests
  kRUDPAsked = 1,      // the peer asked: sends accepts
  kRUDPAccepted = 2,   // sends one confirm
  kRUDPKeepingAlive = 3,  // (transient) sends a keep-alive
  kRUDPConnected = 5,
  kRUDPClosed = 6,        // closed by either side
  kRUDPClosedUnused = 7,  // closed before any message was queued
};

enum ComRUDPStreamId : uint8_t { kRUDPOrdinaryStream = 0, kRUDPUrgentStream = 1 };

// One fragment, queued to be sent or received.
struct ComRUDPFragment {
  bool sent = false;
  uint32_t sentTime = 0;       // the last transmission
  uint32_t firstSentTime = 0;  // the first one
  uint32_t arrival = 0;        // receive side: the time source's value
  uint16_t sequence = 0;
  uint16_t messageNumber = 0;  // 0 for a message of one fragment
  uint16_t size = 0;
  uint8_t retries = 0;         // resends so far
  uint8_t stream = kRUDPOrdinaryStream;
  uint8_t index = 0;
  uint8_t count = 1;
  std::vector<uint8_t> data;
};

struct ComRUDPStream {
  // Sending.
  uint16_t nextSequence = 0;  // the sequence of the last fragment queued
  std::deque<ComRUDPFragment> sendQueue;
  size_t firstUnsent = 0;     // sendQueue[firstUnsent] is the first fragment never sent
  uint16_t peerAck = 0;       // the highest sequence the peer acknowledged
  uint32_t lastSend = 0;      // a data packet of this stream (ordinary: also control packets)
  // The sequences of the fragments sent and waiting for their acknowledgement, by the number of
  // their resends, each in the order of its last sending: within one such list the fragment
  // first due for a resend is always at the front. Acknowledged ones drop out when met.
  std::vector<std::deque<uint16_t>> waiting;

  // Receiving. Sequences are unwrapped into 64-bit counts: the 16-bit wire sequence of count c
  // is c mod 65536, and a fragment's count follows from its distance to the received mark.
  uint64_t receivedMark = 0;   // every fragment up to here has arrived
  uint64_t deliveredMark = 0;  // the last fragment handed over
  std::map<uint64_t, ComRUDPFragment> received;
  int32_t ackSent = 0;         // the mark last acknowledged; -1 forces a new acknowledgement
  bool ackDue = false;

  uint16_t ReceivedMark16() const { return static_cast<uint16_t>(receivedMark); }
};

struct ComRUDP : ComUDP {
  int32_t fragmentUnit = 0;
  int32_t PayloadUnit() const { return fragmentUnit - kComRUDPOverhead; }

  std::vector<uint8_t> packetData;  // bytes 0-3 the tag; packets are built here
  std::vector<uint8_t> plainData;   // parent: the plain form of a received datagram
  // Parent: workData holds kComRUDPReceiveBatch places of this many bytes, one a datagram.
  size_t datagramCapacity = 0;
  uint16_t messageNumber = 0;       // the last multi-fragment message; never 0
  std::array<ComRUDPStream, 2> streams;
  int32_t state = kRUDPAsking;
  bool everQueued = false;
  uint32_t ownLink = 0;   // drawn at open
  uint32_t peerLink = 0;  // learnt from the peer's link tail; 0 until then, and with a plain-form peer
  uint32_t ignoredPackets = 0;  // packets of a stranger, of another link, or fragments that cannot be
  // What went out since the last receive call reported it.
  bool sentControl = false;
  bool sentAny = false;

  ComRUDP& RudpOwner() { return static_cast<ComRUDP&>(Owner()); }
  size_t QueuedFragments() const { return streams[0].sendQueue.size() + streams[1].sendQueue.size(); }
};

// The operations (ComRUDPSend.cpp, ComRUDPReceive.cpp).
int ComRUDPSend(ComHandle* handle, int length, int outOfBand, int messageClass);
int ComRUDPReceive(ComHandle* handle);
void ComRUDPClose(ComHandle* handle);
uint32_t ComRUDPQuery(ComHandle* handle, int code);

// Builds the packet for the channel's state (a control packet while not connected; else the
// acknowledgements due and the fragment, when given) and sends it. The bytes sent for a data
// packet, kComRUDPConnecting for a control packet, 0 when nothing was due or a socket error,
// kComRetryLater when the allocator or the socket refused.
int ComRUDPTransmit(ComRUDP& channel, ComRUDPFragment* fragment, int messageClass, uint32_t now);

// Transmits every fragment never sent yet, the urgent stream first.
void ComRUDPSendUnsent(ComRUDP& channel);

// Handles one packet from its flags byte on, as received from the channel's peer.
void ComRUDPProcessPacket(ComRUDP& channel, const uint8_t* bytes, int length, uint32_t now);

// Starts the link over: a peer that reopened its channel starts counting from the beginning, so
// both streams are emptied and counted from 0.
void ComRUDPResetStreams(ComRUDP& channel);
