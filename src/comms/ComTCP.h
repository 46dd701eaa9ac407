#pragma once
// The TCP channel: a listener handle accepts connections on a port with a thread of its own; a
// connect handle makes a connection with a thread of its own; every connection carries whole
// messages in frames (below). Both threads report through the callbacks of ComAPI.h.
//
// Threads: they wait in poll with the handle's wake signal, so a close wakes them at once and
// waits for them (letting go of the layer's lock meanwhile). A connect that fails is tried again
// after 0.25 s, 0.5 s, 1 s ... (at most 4 s apart) until the time-out, then reported failed. A
// callback runs without the layer's lock and may close its own handle; the record is freed once
// no thread uses it any more.
//
// Costs: a send is one system call for the whole frame; what the stream does not take at once
// stays with the handle and goes first at the next send or receive, so the stream stays aligned
// on frames. A receive reads at most what the current frame still needs.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "comms/ComAPI.h"
#include "comms/ComHandle.h"
#include "platform/Thread.h"
#include "platform/net/Socket.h"

// Frame on the stream; every number least significant byte first:
//
// Offset  Size  Field
//      0     2  0xFACE (bytes CE FA)
//      2     2  message length n
//      4     2  n XOR 0xFFFF
//      6     n  message
inline constexpr int kComTCPHeader = 6;
inline constexpr uint16_t kComTCPMagic = 0xFACE;

void ComTCPWriteHeader(uint8_t* out, uint16_t length);
// True, with the length, for a valid header.
bool ComTCPReadHeader(const uint8_t* in, uint16_t* length);

// TCP results beside the common ones.
enum : int {
  kComTCPBadFrame = -1,        // a frame header that is not one: the stream is lost
  kComTCPReadPastBuffer = -3,
  kComTCPLengthMismatch = -4,
  kComTCPPeerClosed = -5,
  kComTCPNotConnected = -7,
  kComTCPTimedOut = -12,       // a pending accept handle whose peer never came
  kComTCPNotAConnection = -10038,
};

enum ComTCPKind : int16_t { kTCPListener = 0, kTCPConnection = 2 };

enum ComTCPStatus : int16_t {
  kTCPPending = 0,    // not yet connected
  kTCPConnected = 1,  // the connect thread finished (listener: open)
  kTCPAccepted = 2,
  kTCPClosedByPeer = -1,
};

enum ComTCPThreadState : int16_t { kTCPThreadStopAsked = 0, kTCPThreadRunning = 1, kTCPThreadStopped = 2 };

struct ComTCP : ComHandle {
  uint8_t* sendData = nullptr;  // the frame being sent; a group lends its buffer for a send
  std::vector<uint8_t> ownSendData;
  int32_t frameLength = 0;
  std::vector<uint8_t> unsent;  // the rest of a frame the stream took only in part
  size_t unsentAt = 0;

  std::vector<uint8_t> receiveData;  // the frame header in bytes 0-5, the message after it
  size_t receivePos = 0;             // where the next bytes go
  int32_t frameSize = 0;
  int32_t headerToRead = kComTCPHeader;
  int32_t bodyToRead = 0;
  int32_t bodyRead = 0;
  int32_t bodyToSkip = 0;  // a frame too long for the buffer is read past
  bool broken = false;     // a bad frame header was read

  platform::net::SocketAddress peer;  // host order
  platform::net::Socket socket;       // the connection; a listener's listening socket
  uint32_t framesSent = 0;
  uint32_t framesReceived = 0;
  uint32_t sendWouldBlock = 0;  // sends that would block or were cut short
  uint32_t readWouldBlock = 0;

  // The handle's own lock: its thread state, socket, status and read state.
  std::recursive_mutex mutex;
  std::string mutexName;
  platform::Thread thread;
  platform::net::WakeSignal wake;
  int16_t threadState = kTCPThreadStopped;
  uint16_t connectTimeout = 0;  // seconds
  int16_t kind = kTCPConnection;
  std::atomic<int16_t> status{kTCPPending};
  uint16_t listenPort = 0;
  int32_t references = 1;
  bool pendingAccept = false;  // made by ComTCPOpenAccept, not yet adopted (under the layer's lock)
  uint32_t created = 0;        // a pending accept handle: the clock at its creation

  ComTCPCallback connectCallback = nullptr;
  ComTCPCallback acceptCallback = nullptr;
  uint32_t arrivalStamp = 0;

  bool socketUser = false;  // holds a use of the socket library
  // Threads using the record outside the layer's lock (its own thread, a callback about it); a
  // closed record is freed by the last of them.
  int busy = 0;
  bool closed = false;
};

// The operations (ComTCPStream.cpp).
int ComTCPSend(ComHandle* handle, int length, int outOfBand, int messageClass);
int ComTCPReceive(ComHandle* handle);
uint32_t ComTCPQuery(ComHandle* handle, int code);
void ComTCPClose(ComHandle* handle);
void ComTCPInstallOperations(ComTCP& tcp);

// Sets the read state back to the start of a frame.
void ComTCPResetFrame(ComTCP& tcp);

// How many accept threads the process has started.
int ComTCPAcceptThreadsStarted();

// Bytes sent on all TCP channels in the current second, and of those the out-of-band ones.
uint32_t ComTCPBytesThisSecond();
uint32_t ComTCPOutOfBandBytesThisSecond();
