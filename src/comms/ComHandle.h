#pragma once
// The head shared by every channel record. Each kind (UDP, reliable UDP, forwarding UDP, TCP,
// group) derives its record from this one and fills the table of operations at open; callers
// never test the kind but go through the public calls of ComAPI.h, which call through the table
// under the layer's lock. Records are owned by the layer from open until their close operation.
#include <cstdint>
#include <string>

struct ComHandle;

// Send `length` bytes that the caller has placed in the send buffer.
using ComSendOperation = int (*)(ComHandle* handle, int length, int outOfBand, int messageClass);
// Fetch the next message into the receive buffer: its length, 0 when none, negative on error.
using ComReceiveOperation = int (*)(ComHandle* handle);
using ComBufferOperation = uint8_t* (*)(ComHandle* handle);
// The local IPv4 address, written as 4 bytes in network order.
using ComAddressOperation = int (*)(ComHandle* handle, uint8_t* address);
using ComCloseOperation = void (*)(ComHandle* handle);
using ComQueryOperation = uint32_t (*)(ComHandle* handle, int code);
// Send unless `handle` is `except` (then 0); used by group broadcasts.
using ComSendExceptOperation = int (*)(ComHandle* handle, int length, ComHandle* except);
using ComTimeStampOperation = uint32_t (*)(ComHandle* handle);

struct ComHandle {
  ComHandle() = default;
  ComHandle(const ComHandle&) = default;
  ComHandle& operator=(const ComHandle&) = default;
  // Kinds are deleted through the head by the code they share.
  virtual ~ComHandle() = default;

  std::string name;  // used only in log lines
  int32_t protocol = 0;

  ComSendOperation send = nullptr;
  ComReceiveOperation receive = nullptr;
  ComBufferOperation sendBuffer = nullptr;
  ComBufferOperation receiveBuffer = nullptr;
  ComAddressOperation address = nullptr;
  ComCloseOperation close = nullptr;
  ComQueryOperation query = nullptr;
  ComSendExceptOperation sendExcept = nullptr;
  ComTimeStampOperation timeStamp = nullptr;

  int32_t bufferSize = 0;     // maximum message size plus the kind's header
  int32_t bufferSizeCap = 0;  // when positive and smaller, caps the buffer size at open
};
