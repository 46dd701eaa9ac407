// A peer written in Python from the packet layout alone talks to the UDP channel: the wire format
// is the documented layout, not only consistent with itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CommsTestSupport.h"
#include "comms/ComAPI.h"
#include "platform/Socket.h"

namespace {

using Bytes = std::vector<uint8_t>;
using commstest::ForceLocalAddress;
using commstest::ReadLine;
using commstest::TestAddress;
using commstest::WaitFor;

Bytes NextMessage(ComHandle* channel) {
  int length = 0;
  if (!WaitFor([&] { return (length = ComAPIRecv(channel)) > 0; })) return {};
  return Bytes(ComAPIRecvBuffer(channel), ComAPIRecvBuffer(channel) + length);
}

// Out of band: what the allocator allows is not this test's question.
int Send(ComHandle* channel, const Bytes& message) {
  std::memcpy(ComAPISendBuffer(channel), message.data(), message.size());
  return ComAPISend(channel, static_cast<int>(message.size()), 0);
}

TEST(PythonPeerTest, HandBuiltPacketsInAndLayoutPacketsOut) {
  const uint32_t self = TestAddress(2);
  const uint32_t python = TestAddress(3);
  ForceLocalAddress(self);
  ComHandle* channel = ComUDPOpen("python", 488, "QRV1", 2934, python);
  ASSERT_NE(channel, nullptr);

  const std::string command = "python3 " + std::string(COMMS_PYTHON_PEER) + " " + platform::net::AddressText(python) +
                              " " + platform::net::AddressText(self) + " 2934 2>&1";
  FILE* peer = popen(command.c_str(), "r");
  ASSERT_NE(peer, nullptr);
  ASSERT_EQ(ReadLine(peer), "sent");

  const std::string plain = "plain from python";
  EXPECT_EQ(NextMessage(channel), Bytes(plain.begin(), plain.end()));
  EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_PEER_ADDRESS), python);
  // The corrupt packet between them is dropped; the compressed one decodes.
  std::string ab;
  for (int i = 0; i < 20; ++i) ab += "ab";
  EXPECT_EQ(NextMessage(channel), Bytes(ab.begin(), ab.end()));
  EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_PACKETS_RECEIVED), 2u);

  const std::string reply = "reply";
  ASSERT_EQ(Send(channel, Bytes(reply.begin(), reply.end())), 5);
  std::string updates;
  while (updates.size() < 484) updates += "position update ";
  updates.resize(484);
  ASSERT_EQ(Send(channel, Bytes(updates.begin(), updates.end())), 484);
  Bytes incompressible;
  for (int i = 0; i < 200; ++i) incompressible.push_back(static_cast<uint8_t>((i * 37) % 251));
  ASSERT_EQ(Send(channel, incompressible), 200);

  std::vector<std::string> lines;
  for (std::string line = ReadLine(peer); !line.empty(); line = ReadLine(peer)) lines.push_back(line);
  const std::vector<std::string> expected = {
      "ok reply comes from the program's address", "ok short reply is plain",
      "ok full reply is compressed",               "ok compressed reply decodes",
      "ok compressed image follows the coding rules",  "ok incompressible reply is plain",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(pclose(peer), 0);
  ComAPIClose(channel);
}

}  // namespace
