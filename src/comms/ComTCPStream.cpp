// The TCP channel's frames: sending whole frames, reading them back whatever pieces the stream
// delivers them in, and the handle's answers to queries.
#include <algorithm>
#include <cstring>

#include "comms/BandwidthControl.h"
#include "comms/ComLayer.h"
#include "comms/ComStats.h"
#include "comms/ComTCP.h"
#include "platform/ByteOrder.h"
#include "platform/Time.h"

namespace {

namespace SocketError = platform::net::SocketError;

// Milliseconds, to match the tick count it is compared with.
constexpr uint32_t kSecond = 1000;

ComTCP* AsTcp(ComHandle* handle) { return static_cast<ComTCP*>(handle); }

// Bytes per second of all TCP sends, and of the out-of-band ones; used under the layer's lock.
struct SecondCounter {
  uint32_t start = 0;
  uint32_t bytes = 0;
  uint32_t outOfBand = 0;

  // The second is a window that starts with a send, not a sliding one. With start at 5000, a send
  // at tick 6000 still adds to the totals (1000 > 1000 is false), while one at 6001 clears them
  // and opens a new window. The unsigned subtraction stays right when the tick count wraps round.
  void Count(int sent, bool oob) {
    const uint32_t now = platform::GetTickCount();
    if (now - start > kSecond) {
      start = now;
      bytes = 0;
      outOfBand = 0;
    }
    bytes += static_cast<uint32_t>(sent);
    if (oob) outOfBand += static_cast<uint32_t>(sent);
  }
};

SecondCounter& Sent() {
  static SecondCounter counter;
  return counter;
}

// A listener has no buffers.
uint8_t* SendBufferOperation(ComHandle* handle) {
  ComTCP& tcp = *AsTcp(handle);
  // The pointer lies six bytes into the frame, so the message is written in its final place and
  // ComTCPSend fills in the header before it without moving anything.
  return tcp.sendData != nullptr ? tcp.sendData + kComTCPHeader : nullptr;
}
uint8_t* ReceiveBufferOperation(ComHandle* handle) {
  ComTCP& tcp = *AsTcp(handle);
  return tcp.receiveData.empty() ? nullptr : tcp.receiveData.data() + kComTCPHeader;
}
uint32_t TimeStampOperation(ComHandle* handle) { return AsTcp(handle)->arrivalStamp; }

int SendExceptOperation(ComHandle* handle, int length, ComHandle* except) {
  if (handle == except) return 0;
  return ComTCPSend(handle, length, 0, 0);
}

// Sends what is left of a frame the stream took only in part: true when nothing is left.
bool FlushUnsent(ComTCP& tcp) {
  // Goes on until the rest is out or the socket refuses. Of 100 bytes left, a Send that takes 60
  // followed by one that would block leaves unsentAt at 60 and returns false, and the next call
  // resumes at byte 60. Would-block and real errors look the same to the caller here.
  while (tcp.unsentAt < tcp.unsent.size()) {
    const int sent = tcp.socket.Send(tcp.unsent.data() + tcp.unsentAt, tcp.unsent.size() - tcp.unsentAt);
    if (sent <= 0) return false;
    tcp.unsentAt += static_cast<size_t>(sent);
  }
  tcp.unsent.clear();
  tcp.unsentAt = 0;
  return true;
}

// Reads up to `wanted` bytes of the current frame at the receive position: the bytes read (0 when
// the stream has nothing now), or a negative result.
int Read(ComTCP& tcp, int wanted) {
  int total = 0;
  while (total < wanted) {
    // Checked before each Receive, so that the stream can't write past receiveData whatever length
    // the caller asks for.
    if (tcp.receivePos + static_cast<size_t>(wanted - total) > tcp.receiveData.size()) return kComTCPReadPastBuffer;
    const int got = tcp.socket.Receive(tcp.receiveData.data() + tcp.receivePos, static_cast<size_t>(wanted - total));
    // A read of 0 bytes is the stream's orderly end. The status is kept, so later receives report
    // the closed peer without touching the socket.
    if (got == 0) {
      tcp.status = kTCPClosedByPeer;
      return kComTCPPeerClosed;
    }
    if (got < 0) {
      const int error = platform::net::LastError();
      if (error != SocketError::kWouldBlock) return -error;
      // An empty stream is no failure: the loop ends and the bytes read so far are returned,
      // possibly fewer than wanted. The caller lowers its own count by them and asks for the
      // remainder next time.
      ++tcp.readWouldBlock;
      break;
    }
    tcp.receivePos += static_cast<size_t>(got);
    total += got;
    ComAPIStats().CountReceived(ComStats::kTcp, got, platform::GetTickCount());
  }
  return total;
}

// Reads past the body of a frame too long for the buffer: true once it is behind.
bool SkipBody(ComTCP& tcp, int* result) {
  // The bytes are thrown away, so receiveData and receivePos stay untouched. Each read is capped
  // at what is left of this body, because one byte more would eat into the next frame's header: a
  // body of 10000 bytes is read in pieces of at most 4096, 4096 and 1808.
  uint8_t scratch[4096];
  while (tcp.bodyToSkip > 0) {
    const int got = tcp.socket.Receive(scratch, std::min<size_t>(sizeof scratch, static_cast<size_t>(tcp.bodyToSkip)));
    if (got == 0) {
      tcp.status = kTCPClosedByPeer;
      *result = kComTCPPeerClosed;
      return false;
    }
    if (got < 0) {
      // With nothing to read now the result is 0 and bodyToSkip keeps the remainder, so the next
      // receive carries on skipping.
      const int error = platform::net::LastError();
      *result = error == SocketError::kWouldBlock ? 0 : -error;
      return false;
    }
    tcp.bodyToSkip -= got;
  }
  ComTCPResetFrame(tcp);
  return true;
}

// The header phase: 1 when the header is complete and valid, else the result to return.
int ReadHeader(ComTCP& tcp) {
  // Zero here means that an earlier call completed the header and the body is still coming in. If
  // only 4 of the 6 header bytes arrive, headerToRead becomes 2 and the result is 0; the next call
  // reads those 2 to offset 4.
  if (tcp.headerToRead > 0) {
    const int got = Read(tcp, tcp.headerToRead);
    if (got < 1) return got;
    tcp.headerToRead -= got;
    if (tcp.headerToRead > 0) return 0;
    uint16_t length = 0;
    if (!ComTCPReadHeader(tcp.receiveData.data(), &length)) {
      // Without a valid length there is no telling where the next frame starts, so the flag makes
      // ComTCPReceive refuse further reading on this connection.
      tcp.broken = true;
      return kComTCPBadFrame;
    }
    tcp.frameSize = length;
    tcp.bodyToRead = length;
    tcp.bodyRead = 0;
    // The frame is reported once as too long and the connection stays usable: the next receive
    // finds bodyToSkip set and reads past the body before it looks for a header.
    if (length > tcp.bufferSize - kComTCPHeader) {
      tcp.bodyToSkip = length;
      return kComTooLong;
    }
  }
  return 1;
}

// Returns the message length once a frame is whole, 0 while parts are still to come, or a negative
// result. All progress is kept in the record, so a call may stop at any byte: a 5-byte message
// arriving as 9 stream bytes and then 2 gives 0 on the first call (bodyToRead 2) and 5 on the
// second.
int ReadFrame(ComTCP& tcp) {
  if (tcp.bodyToSkip > 0) {
    int result = 0;
    if (!SkipBody(tcp, &result)) return result;
  }
  const int header = ReadHeader(tcp);
  if (header != 1) return header;
  if (tcp.bodyToRead > 0) {
    const int got = Read(tcp, tcp.bodyToRead);
    if (got < 1) return got;
    tcp.bodyToRead -= got;
    tcp.bodyRead += got;
    if (tcp.bodyToRead > 0) return 0;
  }
  if (tcp.bodyRead != tcp.frameSize) return kComTCPLengthMismatch;
  // Taken out first because the reset clears frameSize. The reset leaves the message bytes in
  // receiveData, where they last until a later receive writes over them.
  const int length = tcp.frameSize;
  ComTCPResetFrame(tcp);
  if (length == 0) return 0;  // an empty frame carries nothing to hand over
  ++tcp.framesReceived;
  ComTimeSourceValue(&tcp.arrivalStamp);
  return length;
}

}  // namespace

// A length of 5 gives the bytes CE FA 05 00 FA FF, the same on any host, since each number is
// stored in a fixed byte order.
void ComTCPWriteHeader(uint8_t* out, uint16_t length) {
  platform::StoreU16LE(out, kComTCPMagic);
  platform::StoreU16LE(out + 2, length);
  platform::StoreU16LE(out + 4, static_cast<uint16_t>(length ^ 0xffffu));
}

bool ComTCPReadHeader(const uint8_t* in, uint16_t* length) {
  const uint16_t magic = platform::LoadU16LE(in);
  const uint16_t n = platform::LoadU16LE(in + 2);
  const uint16_t check = platform::LoadU16LE(in + 4);
  // A number XORed with its complement has all 16 bits set, as in 0x0005 ^ 0xFFFA. On failure the
  // caller's length is left as it was.
  if (magic != kComTCPMagic || (n ^ check) != 0xffffu) return false;
  *length = n;
  return true;
}

// Leaves broken alone, so a lost stream isn't revived by a reset.
void ComTCPResetFrame(ComTCP& tcp) {
  tcp.headerToRead = kComTCPHeader;
  tcp.bodyToRead = 0;
  tcp.bodyRead = 0;
  tcp.frameSize = 0;
  tcp.receivePos = 0;
}

void ComTCPInstallOperations(ComTCP& tcp) {
  tcp.protocol = CAPI_TCP;
  tcp.send = ComTCPSend;
  tcp.receive = ComTCPReceive;
  tcp.sendBuffer = SendBufferOperation;
  tcp.receiveBuffer = ReceiveBufferOperation;
  tcp.address = GetLocalAddress;
  tcp.close = ComTCPClose;
  tcp.query = ComTCPQuery;
  tcp.sendExcept = SendExceptOperation;
  tcp.timeStamp = TimeStampOperation;
}

// Returns the message length without the header when the frame was accepted, even if part of it
// still waits in unsent. kComRetryLater means that no byte of this message has gone out, so the
// caller may send it again.
int ComTCPSend(ComHandle* handle, int length, int outOfBand, int) {
  if (handle == nullptr || !ComHandleIsOpen(handle)) return kComTCPNotAConnection;
  ComTCP& tcp = *AsTcp(handle);
  if (tcp.kind == kTCPListener) return kComTCPNotAConnection;
  std::lock_guard guard(tcp.mutex);
  if (tcp.status == kTCPPending) return kComTCPNotConnected;
  if (length < 0) return 0;
  if (length > tcp.bufferSize - kComTCPHeader) return kComTooLong;
  // Must come before the new header is written to the stream, or it would land in the middle of
  // the previous frame and the peer would read it as message bytes.
  if (!FlushUnsent(tcp)) {
    ++tcp.sendWouldBlock;
    return kComRetryLater;
  }
  tcp.frameLength = length + kComTCPHeader;
  ComTCPWriteHeader(tcp.sendData, static_cast<uint16_t>(length));
  if (!ComAPIBandwidth().Request(tcp.frameLength, BandwidthControl::kUnreliable)) return kComRetryLater;

  const int sent = tcp.socket.Send(tcp.sendData, static_cast<size_t>(tcp.frameLength));
  if (sent < 0) {
    const int error = platform::net::LastError();
    if (error == SocketError::kWouldBlock) {
      ++tcp.sendWouldBlock;
      return kComRetryLater;
    }
    return -error;
  }
  // Counts what the stream took, which may be less than the frame length that was requested.
  ComAPIBandwidth().Consume(sent, BandwidthControl::kUnreliable);
  ComAPIStats().CountSent(outOfBand != 0 ? ComStats::kTcpOutOfBand : ComStats::kTcp, sent);
  Sent().Count(sent, outOfBand != 0);
  ++tcp.framesSent;
  // The remainder is copied because the caller may fill sendData with the next message straight
  // away. For a 100-byte message the frame is 106 bytes; if the stream takes 40, the other 66 go
  // to unsent and the result is still 100.
  if (sent < tcp.frameLength) {
    // The rest goes before anything else, so that the peer still reads whole frames.
    ++tcp.sendWouldBlock;
    tcp.unsent.assign(tcp.sendData + sent, tcp.sendData + tcp.frameLength);
    tcp.unsentAt = 0;
  }
  return length;
}

int ComTCPReceive(ComHandle* handle) {
  if (handle == nullptr || !ComHandleIsOpen(handle)) return kComTCPNotAConnection;
  ComTCP& tcp = *AsTcp(handle);
  if (tcp.kind == kTCPListener) return kComTCPNotAConnection;
  if (tcp.status == kTCPPending) return kComTCPNotConnected;
  std::lock_guard guard(tcp.mutex);
  if (tcp.status == kTCPClosedByPeer) return kComTCPPeerClosed;
  if (tcp.broken) return kComTCPBadFrame;
  // The result is ignored on purpose: reading doesn't depend on it, and this way a handle that now
  // only receives still gets its last frame out.
  FlushUnsent(tcp);
  return ReadFrame(tcp);
}

uint32_t ComTCPQuery(ComHandle* handle, int code) {
  if (handle == nullptr) return 0;
  ComTCP& tcp = *AsTcp(handle);
  std::lock_guard guard(tcp.mutex);
  switch (code) {
    case CAPI_QUERY_PACKETS: return tcp.framesSent + tcp.framesReceived;
    case CAPI_QUERY_RECV_ERRORS: return tcp.readWouldBlock;
    case CAPI_QUERY_SEND_WOULDBLOCK: return tcp.sendWouldBlock;
    case CAPI_QUERY_DEST_ADDRESS:
    case CAPI_QUERY_PEER_ADDRESS: return tcp.peer.address;
    case CAPI_QUERY_RECV_SOCKET:
    case CAPI_QUERY_SEND_SOCKET: return static_cast<uint32_t>(tcp.socket.Descriptor());
    case 7: return 1;  // the stream is reliable
    case CAPI_QUERY_PACKETS_RECEIVED: return tcp.framesReceived;
    case CAPI_QUERY_PACKETS_SENT: return tcp.framesSent;
    case CAPI_QUERY_MAX_MESSAGE: return static_cast<uint32_t>(tcp.bufferSize - kComTCPHeader);
    case CAPI_QUERY_PROTOCOL: return static_cast<uint32_t>(tcp.protocol);
    // The sign is carried through the widening, so kTCPClosedByPeer (-1) comes out as 0xFFFFFFFF.
    case CAPI_QUERY_STATUS: return static_cast<uint32_t>(static_cast<int32_t>(tcp.status.load()));
    case CAPI_QUERY_WIRE_OVERHEAD: return kComWireOverhead;
    case CAPI_QUERY_LINK_STATE:
      return static_cast<uint32_t>(tcp.status == kTCPClosedByPeer || tcp.broken ? kComLinkDisconnected : 0);
    default: return 0;
  }
}

uint32_t ComTCPBytesThisSecond() {
  ComAPILockGuard lock;
  return Sent().bytes;
}

uint32_t ComTCPOutOfBandBytesThisSecond() {
  ComAPILockGuard lock;
  return Sent().outOfBand;
}
