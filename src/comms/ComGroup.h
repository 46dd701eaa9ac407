#pragma once
// Group handles: one message sent through several channels. The caller writes the message once
// into the group's send buffer; the group lends that buffer to each member in turn, so that each
// member's own header lands just in front of the shared message and nothing is copied. Members
// stay open and owned by whoever opened them; a group never receives.
//
// The group buffer during a send (n = message length):
//
//   bytes         TCP member         UDP member          reliable member
//   0-1           frame header       -                   -
//   2-5           frame header       its 4-byte tag      -
//   6 .. 6+n-1    message            message             message
//
// A member that is itself a group gets the whole buffer. The buffer holds the maximum message
// given at creation, shrunk to the smallest member's. A send costs one member send per member.
#include <array>
#include <cstdint>
#include <vector>

#include "comms/ComHandle.h"
#include "comms/ComHandleList.h"

inline constexpr int kComGroupHeader = 6;

struct ComGroup : ComHandle {
  std::array<uint8_t, 4> localAddress{};  // network order, from the first member that has one
  bool haveAddress = false;
  ComHandleList members{"members"};  // newest first
  uint8_t* data = nullptr;           // the buffer in use: its own, or a parent group's for a send
  std::vector<uint8_t> ownData;
  int32_t headerSize = kComGroupHeader;
  int8_t tcpOffset = 0;
  int8_t udpOffset = 2;
  int8_t reliableOffset = 6;
};
