#pragma once
// The datagrams that head-tracking programs on this machine send: six little-endian 64-bit
// floats, x, y, z (centimetres) then yaw, pitch and roll (degrees; yaw to the right, pitch up
// and roll to the right positive), 48 bytes and nothing else.
//
// The socket listens on the loopback address only and never waits. A datagram of any other
// length, or with a value that is not finite, is dropped.
#include <cstdint>
#include <optional>

#include "platform/net/Socket.h"

namespace platform::net {

struct HeadPose {
  double x = 0.0, y = 0.0, z = 0.0;
  double yaw = 0.0, pitch = 0.0, roll = 0.0;
};

class HeadTrackerSocket {
 public:
  static constexpr size_t kDatagramSize = 48;

  // Bound to 127.0.0.1 at the port; not Open() when the port cannot be had.
  explicit HeadTrackerSocket(uint16_t port);
  bool Open() const { return socket_.Valid(); }
  // The newest well-formed pose among the datagrams waiting since the last call; none when no
  // well-formed one came.
  std::optional<HeadPose> Newest();
  // The pose of one datagram; none when it is not one.
  static std::optional<HeadPose> Decode(const uint8_t* data, size_t length);

 private:
  NetworkUse network_;
  Socket socket_;
};

}  // namespace platform::net
