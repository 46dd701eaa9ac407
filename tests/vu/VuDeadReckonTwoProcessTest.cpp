// Dead reckoning between two processes: this process owns an entity on a long seeded flight and
// keeps its master's dead-reckoned copy; the peer program (VuDeadReckonPeer.cpp), a client of the
// game, shows its copy from the double-precision position updates this process encodes and hands
// it. Both fold their state after every frame into a digest: the digests agree.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "DeadReckonFlight.h"
#include "PeerProcess.h"
#include "VuNetTestLibrary.h"

namespace {

using namespace std::chrono_literals;

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string text;
  char pair[3];
  for (uint8_t byte : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", byte);
    text += pair;
  }
  return text;
}

class VuDeadReckonTwoProcessTest : public VuNetTest {};

TEST_F(VuDeadReckonTwoProcessTest, TheOwnerAndAnotherMachineReportTheSameStateDigest) {
  EnterGame(true);
  PeerProcess peer(VU_DEAD_RECKON_PEER, {});
  ASSERT_TRUE(peer.Started());
  ASSERT_TRUE(peer.WaitForLine("ready", 10000ms).has_value());

  const drflight::Flight flight = drflight::MakeFlight(4021, 20000, vuxGameTime);
  drflight::Sender sender(kMoverType, flight);
  int updates = 0;
  for (const drflight::Step& step : flight.steps) {
    const std::vector<uint8_t> update = sender.Frame(step);
    updates += update.empty() ? 0 : 1;
    std::string line = "frame " + std::to_string(step.time);
    if (!update.empty()) line += " " + Hex(update);
    ASSERT_TRUE(peer.WriteLine(line));
  }
  ASSERT_GT(updates, 200);
  ASSERT_TRUE(peer.WriteLine("end"));

  const std::optional<std::string> reported = peer.WaitForLine("digest ", 60000ms);
  ASSERT_TRUE(reported.has_value()) << "the peer reported no digest";
  unsigned long long digest = 0;
  int frames = 0;
  int errors = 0;
  ASSERT_EQ(std::sscanf(reported->c_str(), "digest %llx %d %d", &digest, &frames, &errors), 3) << *reported;
  EXPECT_EQ(errors, 0) << (peer.Skipped().empty() ? std::string() : peer.Skipped().front());
  EXPECT_EQ(frames, static_cast<int>(flight.steps.size()));
  EXPECT_EQ(digest, sender.StateDigest().Value());
}

}  // namespace
