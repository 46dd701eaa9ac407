#pragma once
// A channel of the communications layer for the library's tests: it records every packet sent
// through it, hands out the packets a test queues for it, and answers the link state, the peer
// address and the maximum message a test sets. Opened into the layer's handle list, so every
// public Com* call reaches it; ComAPIClose frees it.
#include <cstdint>
#include <deque>
#include <vector>

#include "comms/ComAPI.h"
#include "comms/ComHandle.h"

struct TestChannel : ComHandle {
  struct Packet {
    std::vector<uint8_t> bytes;
    int outOfBand = 0;
    int messageClass = 0;
  };
  struct Arrival {
    uint32_t from = 0;
    std::vector<uint8_t> bytes;
  };

  static TestChannel* Open(int maximumMessage = 1024, int protocol = CAPI_RUDP, uint32_t localAddress = 0x0A000001);

  std::vector<uint8_t> sendData;
  std::vector<uint8_t> receiveData;
  std::vector<Packet> sent;
  std::deque<Arrival> incoming;
  int refusals = 0;         // the next sends answer -8
  int finalReceive = 0;     // what a receive answers once nothing is waiting
  int32_t linkState = 0;
  uint32_t peer = 0;
  uint32_t stamp = 0;
  uint32_t local = 0;
  int maximum = 0;
  int emptySends = 0;       // sends of 0 bytes
  int emptySendResult = 0;  // what they answer

  void Queue(uint32_t from, std::vector<uint8_t> bytes) { incoming.push_back({from, std::move(bytes)}); }
};
