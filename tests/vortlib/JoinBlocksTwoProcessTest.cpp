// A 300 KB part of the join data goes as its numbered unit blocks through a reliable channel to a
// second process and back, both ways through a proxy that loses, reorders, duplicates and delays
// the datagrams: the blocks that come back put the part together whole. The second process is the
// comms layer's echoing peer (ComTestPeer.cpp), each machine on its own loopback address.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "CommsTestSupport.h"
#include "FaultProxy.h"
#include "PeerProcess.h"
#include "comms/ComAPI.h"
#include "comms/ComCompress.h"
#include "comms/ComRUDP.h"
#include "platform/Time.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/JoinDataBlocks.h"
#include "vortlib/joindata/JoinDataMessages.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// The low 16 bits of the process id form the middle two bytes, so parallel runs keep apart: id
// 0x1234 and host 21 give 127.18.52.21.
uint32_t TestAddress(uint32_t host) { return (127u << 24) | ((static_cast<uint32_t>(getpid()) & 0xffffu) << 8) | host; }

// The unit blocks of the part as the host cuts them, each a whole message body.
std::vector<Bytes> UnitBlocks(const Bytes& part) {
  // A channel limit of 29429 leaves 29379 bytes of part data in each block.
  const int size = joinblocks::UnitBlockSizeFor(29429);
  const int blocks = joinblocks::BlockCount(static_cast<uint32_t>(part.size()), size);
  std::vector<Bytes> bodies;
  for (int i = 0; i < blocks; ++i) {
    SendUnitDataMsg block(VU_ID{1, 2}, VU_ID{});
    block.from = VU_ID{1, 2};
    // Every block carries the same set number, total and count, by which the receiver knows them
    // as one set; set 0 would be refused.
    block.set = 4321;
    block.total = static_cast<uint32_t>(part.size());
    block.index = static_cast<uint8_t>(i);
    block.blocks = static_cast<uint8_t>(blocks);
    const uint32_t offset = joinblocks::BlockOffset(i, size);
    // BlockLength shortens the last block, so the range ends exactly at the end of the part.
    block.data.assign(part.begin() + offset, part.begin() + offset + joinblocks::BlockLength(block.total, i, size));
    // Size is asked only once the data is in, as the body must hold all of it; Encode then has to
    // fill the body exactly.
    Bytes body(static_cast<size_t>(block.Size()));
    platform::ByteWriter out(body.data(), body.size());
    EXPECT_EQ(block.Encode(out), static_cast<int>(body.size()));
    bodies.push_back(std::move(body));
  }
  return bodies;
}

TEST(JoinBlocksTwoProcessTest, A300KBBlockSetArrivesWholeThroughLossAndReordering) {
  const uint32_t self = TestAddress(21);
  const uint32_t towardSelf = TestAddress(22);
  const uint32_t peer = TestAddress(23);
  const uint32_t towardPeer = TestAddress(24);
  ComSetCompression(false);
  commstest::ForceLocalAddress(self);
  commstest::OpenTheAllocator();
  // Neither side is given the other's own address: the channel opens toward towardPeer and the
  // peer program gets towardSelf, so the traffic both ways passes through the proxy.
  commstest::FaultProxy proxy(2011, commstest::Faults{0.002, 0.30, 0.05, 15}, self, towardSelf, peer, towardPeer);
  ASSERT_TRUE(proxy.Ready());
  ComHandle* channel = ComRUDPOpen("blocks", 29440, "QRV1", 2935, towardPeer, 500, nullptr);
  ASSERT_NE(channel, nullptr);
  PeerProcess echo(COMMS_TEST_PEER, {platform::net::AddressText(peer), platform::net::AddressText(towardSelf), "rudp"});
  ASSERT_TRUE(echo.WaitForLine("ready", 5000ms).has_value());

  Bytes part(300 * 1024);
  // The shifted term changes every 512 bytes, so the pattern does not simply repeat each 256: byte
  // 0 is 0, byte 512 is 1. Data put at a wrong offset then shows in the final comparison.
  for (size_t i = 0; i < part.size(); ++i) part[i] = static_cast<uint8_t>((i * 131) ^ (i >> 9));
  const std::vector<Bytes> blocks = UnitBlocks(part);
  // 307200 bytes are 10 x 29379 + 13410.
  ASSERT_EQ(blocks.size(), 11u);

  CampaignDataReceive receiver;
  size_t sent = 0;
  int refused = 0;
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!joinblocks::Complete(receiver) && std::chrono::steady_clock::now() < deadline) {
    proxy.Pump(platform::GetTickCount());
    if (sent < blocks.size()) {
      // One block at most is offered per pass. On kComRetryLater the count stays, and the same
      // block is copied into the send buffer again next pass.
      const Bytes& body = blocks[sent];
      std::memcpy(ComAPISendBuffer(channel), body.data(), body.size());
      if (ComAPISendLimited(channel, static_cast<int>(body.size()), 0) != kComRetryLater) ++sent;
    }
    // A length of 0 adds no new block; the call repeats until the channel reports nothing more
    // sent.
    while (ComAPISend(channel, 0, 0) > 0) {
    }
    for (int length; (length = ComAPIRecv(channel)) > 0;) {
      SendUnitDataMsg block(VU_ID{}, VU_ID{});
      platform::ByteReader in(ComAPIRecvBuffer(channel), static_cast<size_t>(length));
      // Decode must use up the whole message; any other length counts as refused.
      if (block.Decode(in, length) != length) {
        ++refused;
        continue;
      }
      // The data pointer leads into the decoded message, which lives only until the end of this
      // pass.
      const joinblocks::Block arrived{block.set,          block.total, block.index, block.blocks,
                                      block.data.data(), static_cast<uint32_t>(block.data.size())};
      if (joinblocks::Accept(receiver, arrived, platform::GetTickCount()).taken == joinblocks::Taken::refused) ++refused;
    }
    std::this_thread::sleep_for(200us);
  }
  EXPECT_EQ(sent, blocks.size());
  EXPECT_EQ(refused, 0);
  ASSERT_TRUE(joinblocks::Complete(receiver)) << "missing " << joinblocks::Missing(receiver).size() << " blocks";
  EXPECT_EQ(receiver.buffer, part);
  // Without these two checks the test could pass over a path where no fault ever happened.
  EXPECT_GT(proxy.Tally().lost, 0u);
  EXPECT_GT(proxy.Tally().reordered, 0u);

  echo.WriteLine("quit");
  ComAPIClose(channel);
  // The forced address and the compression switch are not tied to the channel, so closing it does
  // not reset them.
  commstest::ForceLocalAddress(0);
  ComSetCompression(true);
}

}  // namespace
