// Peers written in Python from the packet layouts alone talk to the UDP channel and to the
// reliable-UDP channel: the wire formats are the documented layouts, not only consistent with
// themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "CommsTestSupport.h"
#include "RUDPTestSupport.h"
#include "comms/ComAPI.h"
#include "comms/ComRUDP.h"
#include "platform/net/Socket.h"

namespace {

using Bytes = std::vector<uint8_t>;
using commstest::ForceLocalAddress;
using commstest::ReadLine;
using commstest::TestAddress;
using commstest::WaitFor;

// Polls through zero and negative results alike, so a receive error looks the same as silence:
// after about two seconds the result is empty, and the caller's comparison fails instead of
// hanging.
Bytes NextMessage(ComHandle* channel) {
  int length = 0;
  if (!WaitFor([&] { return (length = ComAPIRecv(channel)) > 0; })) return {};
  return Bytes(ComAPIRecvBuffer(channel), ComAPIRecvBuffer(channel) + length);
}

// Out of band: what the allocator allows is not this test's question.
int Send(ComHandle* channel, const Bytes& message) {
  // Nothing here checks the size, so a message must fit the maximum the channel was opened with
  // (488 in the first test, whose longest message is 484).
  std::memcpy(ComAPISendBuffer(channel), message.data(), message.size());
  return ComAPISend(channel, static_cast<int>(message.size()), 0);
}

// The channel is opened before the peer starts, so that packets the script sends at once have a
// port to arrive at. After that the script's printed lines pace the test.
TEST(PythonPeerTest, HandBuiltPacketsInAndLayoutPacketsOut) {
  const uint32_t self = TestAddress(2);
  const uint32_t python = TestAddress(3);
  ForceLocalAddress(self);
  ComHandle* channel = ComUDPOpen("python", 488, "QRV1", 2934, python);
  ASSERT_NE(channel, nullptr);

  // With stderr folded into the pipe, a Python traceback turns up among the lines read and fails a
  // comparison.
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
  // Three packets came in, but the corrupt one is not counted.
  EXPECT_EQ(ComAPIQuery(channel, CAPI_QUERY_PACKETS_RECEIVED), 2u);

  const std::string reply = "reply";
  ASSERT_EQ(Send(channel, Bytes(reply.begin(), reply.end())), 5);
  std::string updates;
  while (updates.size() < 484) updates += "position update ";
  // The phrase is 16 bytes long, so the loop stops after 31 copies at 496 bytes and the cut brings
  // it to 484.
  updates.resize(484);
  ASSERT_EQ(Send(channel, Bytes(updates.begin(), updates.end())), 484);
  Bytes incompressible;
  // 251 is prime, so these 200 bytes are all different (0, 37, 74, ...) and hold no repeat for the
  // compressor to use.
  for (int i = 0; i < 200; ++i) incompressible.push_back(static_cast<uint8_t>((i * 37) % 251));
  ASSERT_EQ(Send(channel, incompressible), 200);

  std::vector<std::string> lines;
  // An empty line stands for the end of output, so this blocks until the script finishes; a blank
  // line from it would end the list early.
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

struct ReliablePeerCase {
  const char* mode;  // the Python peer's: "answer" (the channel asks, the peer closes) or "ask" (both ask)
  // What the peer prints after "bound", compared whole and in order, so an extra line fails the
  // case too.
  std::vector<std::string> lines;
};

// The reliable channel with a peer that speaks only the plain control packets: it connects,
// messages of one and of several fragments go both ways on both streams, and either side closes.
TEST(PythonPeerTest, TheReliableChannelWithAPeerOfThePacketTables) {
  const ReliablePeerCase cases[] = {
      {"answer",
       {"ok the link is up", "ok the program's request is the plain 5-byte packet",
        "ok the program's confirm is the plain 5-byte packet", "ok the program acknowledged our messages",
        "ok the program's messages arrived whole and in order", "ok closed"}},
      {"ask",
       {"ok the link is up", "ok the program acknowledged our messages",
        "ok the program's messages arrived whole and in order", "ok the program's close is the plain 5-byte packet"}},
  };
  // More than two fragment units of 500, so it takes at least three fragments. The script has to
  // produce the same bytes: 7, 38, 69, ...
  const Bytes bulk = [] {
    Bytes bytes(1200);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i * 31 + 7) % 256);
    return bytes;
  }();
  const std::string hello = "hello from the peer", urgent = "urgent from the peer";
  std::vector<Bytes> fromPeer = {Bytes(hello.begin(), hello.end()), bulk, Bytes(urgent.begin(), urgent.end())};
  // The two streams keep no order between them, so the urgent message may overtake the others;
  // both sides are sorted before they are compared.
  std::sort(fromPeer.begin(), fromPeer.end());
  const std::string reply = "reply from the program";
  Bytes long_(1000);
  for (size_t i = 0; i < long_.size(); ++i) long_[i] = static_cast<uint8_t>((i * 13 + 5) % 251);

  for (const ReliablePeerCase& c : cases) {
    SCOPED_TRACE(c.mode);
    const bool peerCloses = std::string(c.mode) == "answer";
    const uint32_t self = TestAddress(2);
    const uint32_t python = TestAddress(3);
    // Queue sends ordinary messages through the limited send, which the allocator could otherwise
    // put off.
    commstest::OpenTheAllocator();
    const std::string command = "python3 " + std::string(COMMS_RUDP_PYTHON_PEER) + " " +
                                platform::net::AddressText(python) + " " + platform::net::AddressText(self) + " " +
                                std::to_string(commstest::kReliablePort) + " " + c.mode + " 2>&1";
    FILE* peer = popen(command.c_str(), "r");
    ASSERT_NE(peer, nullptr);
    // Here the peer comes first: its socket is bound before the channel opens and begins to
    // connect.
    ASSERT_EQ(ReadLine(peer), "bound");
    ComHandle* channel = commstest::OpenReliable("python", self, python);
    ASSERT_NE(channel, nullptr);
    // Refers to the channel object itself, so it must not be used after ComAPIClose.
    auto& record = commstest::Record(channel);

    std::vector<Bytes> received;
    bool queued = false;
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::steady_clock::now() - start; };
    // Three messages in and both replies queued are needed in either mode. Then "answer" waits for
    // the peer's close to show in the link state, and "ask" for our own fragments to leave the
    // queue.
    const auto done = [&] {
      if (received.size() < 3 || !queued) return false;
      return peerCloses ? commstest::LinkState(channel) == kComLinkClosed : record.QueuedFragments() == 0;
    };
    while (!done() && elapsed() < std::chrono::seconds(12)) {
      commstest::Collect(channel, &received);
      // The replies go in once, on the first pass that finds the link connected; later passes only
      // receive and transmit.
      if (!queued && record.state == kRUDPConnected) {
        ASSERT_EQ(commstest::Queue(channel, Bytes(reply.begin(), reply.end())), static_cast<int>(reply.size()));
        ASSERT_EQ(commstest::Queue(channel, long_), 1000);
        queued = true;
      }
      commstest::Transmit(channel, 16);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const bool finished = done();
    EXPECT_TRUE(finished) << "state " << record.state << ", " << received.size() << " messages";
    if (finished && !peerCloses) {
      // The acknowledgements of the last messages go out within their 500 ms before the close.
      for (const auto wait = elapsed(); elapsed() - wait < std::chrono::milliseconds(700);) {
        // Still collecting here means a message handed over twice would make the list too long and
        // fail the comparison.
        commstest::Collect(channel, &received);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
    // Closing has to come before the rest of the output is read: in "ask" mode the peer reports on
    // our close packet, and reading to its end first would wait for a line that depends on it.
    ComAPIClose(channel);

    std::sort(received.begin(), received.end());
    EXPECT_EQ(received, fromPeer);
    std::vector<std::string> lines;
    for (std::string line = ReadLine(peer); !line.empty(); line = ReadLine(peer)) lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(pclose(peer), 0);
  }
  // Zero drops the forced address, so it does not carry over to a later test in this process.
  ForceLocalAddress(0);
}

}  // namespace
