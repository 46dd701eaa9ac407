/*
 * Receives head poses as UDP datagrams and keeps just the latest. The constructor opens a
 * non-blocking socket on the loopback address; Newest empties its queue and passes each datagram
 * through Decode, which checks size and values.
 */
#include "platform/net/HeadTrackerSocket.h"

#include <cmath>
#include <cstring>

namespace platform::net {

namespace {

// Builds the number from its last byte down, so the result does not depend on the host's byte
// order: six zero bytes, then 0xF0 and 0x3F, give 1.0.
double LittleEndianDouble(const uint8_t* bytes) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[i];
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

HeadTrackerSocket::HeadTrackerSocket(uint16_t port) : socket_(Socket::OpenUdp()) {
  if (!socket_.Valid()) return;
  // Any failure closes the socket, which makes Open() the one test callers need.
  if (!socket_.SetNonBlocking(true) || !socket_.Bind(SocketAddress{kLoopbackAddress, port})) socket_.Close();
}

std::optional<HeadPose> HeadTrackerSocket::Decode(const uint8_t* data, size_t length) {
  if (length != kDatagramSize) return std::nullopt;
  double values[6];
  for (int i = 0; i < 6; ++i) {
    values[i] = LittleEndianDouble(data + 8 * i);
    if (!std::isfinite(values[i])) return std::nullopt;
  }
  return HeadPose{values[0], values[1], values[2], values[3], values[4], values[5]};
}

std::optional<HeadPose> HeadTrackerSocket::Newest() {
  std::optional<HeadPose> newest;
  if (!socket_.Valid()) return newest;
  // One byte more than a datagram tells a longer one from a whole one.
  uint8_t buffer[kDatagramSize + 1];
  for (;;) {
    bool truncated = false;
    const int got = socket_.ReceiveFrom(buffer, sizeof buffer, nullptr, &truncated);
    // An empty queue ends the loop this way, which is why the socket must be non-blocking.
    if (got < 0) break;
    if (truncated) continue;
    // A malformed datagram leaves an earlier good pose in place.
    if (std::optional<HeadPose> pose = Decode(buffer, static_cast<size_t>(got))) newest = pose;
  }
  return newest;
}

}  // namespace platform::net
