// Connecting, joining and leaving between real processes, each on its own loopback address on
// the game's ports: one hosts a game, the other joins it through the whole lobby handshake and
// reaches the connected state; both see each other's session in the game; the joining machine
// leaves and the host drops it; the host leaves and the other learns it. With a password, a
// wrong one is refused (1061 code 22) and the host never lets that machine's session in; the
// right one joins. Each machine is the peer program ConnectionPeer.cpp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "PeerProcess.h"
#include "platform/net/Socket.h"

namespace {

using namespace std::chrono_literals;
namespace net = platform::net;

// 127.x.y.host with x.y from the process id, so that parallel runs do not meet.
uint32_t TestAddress(uint32_t host) { return (127u << 24) | ((static_cast<uint32_t>(getpid()) & 0xffffu) << 8) | host; }

std::string Hex(uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

class Machine {
 public:
  explicit Machine(uint32_t address)
      : address_(address), process_(GAME_CONNECTION_PEER, std::vector<std::string>{net::AddressText(address)}) {}

  bool Ready() { return process_.Started() && Expect("ready"); }
  void Command(const std::string& line) { process_.WriteLine(line); }
  // Waits for a report that starts with the text; every report read is kept.
  bool Expect(const std::string& prefix, std::chrono::milliseconds limit = 15s) {
    const auto deadline = PeerProcess::Clock::now() + limit;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - PeerProcess::Clock::now());
      const std::optional<std::string> line = left.count() > 0 ? process_.ReadLine(left) : std::nullopt;
      if (!line) {
        ADD_FAILURE() << "no \"" << prefix << "\" from " << Dotted() << "; it said:\n" << Said();
        return false;
      }
      said_.push_back(*line);
      if (line->rfind(prefix, 0) == 0) return true;
    }
  }
  // Reads what the machine says for a while.
  void Listen(std::chrono::milliseconds time) {
    const auto deadline = PeerProcess::Clock::now() + time;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - PeerProcess::Clock::now());
      if (left.count() <= 0) return;
      if (const std::optional<std::string> line = process_.ReadLine(left)) said_.push_back(*line);
    }
  }
  // The next report that starts with the text, or nothing.
  std::optional<std::string> Next(const std::string& prefix, std::chrono::milliseconds limit = 5s) {
    if (!Expect(prefix, limit)) return std::nullopt;
    return said_.back();
  }
  // Whether a report read so far starts with the text.
  bool Said(const std::string& prefix) const {
    for (const std::string& line : said_) {
      if (line.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  std::string Said() const {
    std::string all;
    for (const std::string& line : said_) all += "  " + line + "\n";
    return all;
  }
  uint32_t Address() const { return address_; }
  std::string Dotted() const { return net::AddressText(address_); }

 private:
  uint32_t address_;
  PeerProcess process_;
  std::vector<std::string> said_;
};

class ConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<Machine>(TestAddress(2));
    client_ = std::make_unique<Machine>(TestAddress(3));
    ASSERT_TRUE(host_->Ready());
    ASSERT_TRUE(client_->Ready());
  }
  void TearDown() override {
    for (Machine* machine : {host_.get(), client_.get()}) machine->Command("quit");
  }

  // The client joins with the password and both see each other in the game.
  void JoinAndMeet(const std::string& password) {
    client_->Command("join " + host_->Dotted() + " " + password);
    ASSERT_TRUE(client_->Expect("state ZkCONN_CONNECTED"));
    ASSERT_TRUE(client_->Expect("joined Dawn"));
    ASSERT_TRUE(client_->Expect("member " + Hex(host_->Address())));
    ASSERT_TRUE(host_->Expect("member " + Hex(client_->Address())));
  }

  std::unique_ptr<Machine> host_;
  std::unique_ptr<Machine> client_;
};

}  // namespace

TEST_F(ConnectionTest, AClientJoinsLeavesAndRejoinsAndLearnsWhenTheHostLeaves) {
  host_->Command("host -");
  ASSERT_TRUE(host_->Expect("hosting 1"));
  ASSERT_TRUE(host_->Expect("state ZkCONN_CONNECTED"));

  JoinAndMeet("-");
  // The handshake went through its steps, and no password was asked for.
  for (const char* step : {"state ZkCONN_SENT_INITIAL_CONNECTION", "state ZkCONN_SENT_SERVER_IP", "status 2 85"}) {
    EXPECT_TRUE(client_->Said(step)) << step << "\n" << client_->Said();
  }
  EXPECT_FALSE(client_->Said("status 11"));

  // The client leaves; the host drops its session.
  client_->Command("leave");
  ASSERT_TRUE(client_->Expect("state ZkCONN_DISCONNECT_CLIENT"));
  ASSERT_TRUE(client_->Expect("left"));
  ASSERT_TRUE(host_->Expect("dropped " + Hex(client_->Address())));

  // It comes back; then the host leaves and the client is told.
  JoinAndMeet("-");
  host_->Command("leave");
  ASSERT_TRUE(host_->Expect("left"));
  ASSERT_TRUE(client_->Expect("chat Lost connection to host"));
}

TEST_F(ConnectionTest, AWrongPasswordIsRefusedAndTheRightOneJoins) {
  host_->Command("host Swordfish");
  ASSERT_TRUE(host_->Expect("hosting 1"));

  client_->Command("join " + host_->Dotted() + " Marlin");
  ASSERT_TRUE(client_->Expect("status 11 0"));  // the password dialog opens
  ASSERT_TRUE(client_->Expect("status 22 0"));  // and the host refuses what was typed
  EXPECT_FALSE(client_->Said("state ZkCONN_CONNECTED"));
  client_->Command("leave");
  ASSERT_TRUE(client_->Expect("left"));
  host_->Listen(500ms);
  EXPECT_FALSE(host_->Said("member ")) << host_->Said();

  JoinAndMeet("SWORDFISH");  // letter case does not count
  EXPECT_TRUE(client_->Said("status 11 0"));
}

namespace {

struct ClockReading {
  int64_t tick = 0;
  int64_t time = 0;
  int compression = 0;
};

std::optional<ClockReading> ReadClock(Machine& machine) {
  machine.Command("clock");
  const std::optional<std::string> line = machine.Next("clock ");
  ClockReading reading;
  long long tick = 0, time = 0;
  if (!line || std::sscanf(line->c_str(), "clock %lld %lld %d", &tick, &time, &reading.compression) != 3) {
    return std::nullopt;
  }
  reading.tick = tick;
  reading.time = time;
  return reading;
}

// How far the client's clock is from the host's at the client's reading (both machines read the
// same tick counter): the host's time carried forward to that tick at its compression.
int64_t Offset(const ClockReading& host, const ClockReading& client) {
  return client.time - (host.time + host.compression * (client.tick - host.tick));
}

}  // namespace

// The host runs at 4x: the client's clock comes within 300 ms of game time of the host's and
// stays there; when the host drops to 2x the client follows the new compression and stays close.
TEST_F(ConnectionTest, TheClientsClockFollowsTheHostsAtItsCompression) {
  host_->Command("host -");
  ASSERT_TRUE(host_->Expect("state ZkCONN_CONNECTED"));
  JoinAndMeet("-");
  host_->Command("compression 4");
  client_->Command("compression 4");
  for (const int compression : {4, 2}) {
    if (compression == 2) host_->Command("compression 2");
    bool converged = false;
    int64_t offset = 0;
    const auto deadline = PeerProcess::Clock::now() + 10s;
    int closeReadings = 0;
    while (PeerProcess::Clock::now() < deadline && closeReadings < 5) {
      const std::optional<ClockReading> host = ReadClock(*host_);
      const std::optional<ClockReading> client = ReadClock(*client_);
      ASSERT_TRUE(host && client);
      offset = Offset(*host, *client);
      const bool close = host->compression == compression && client->compression == compression &&
                         offset > -300 && offset < 300;
      closeReadings = close ? closeReadings + 1 : 0;
      converged = closeReadings == 5;
      std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(converged) << "at " << compression << "x the client was " << offset << " ms off\n"
                           << client_->Said();
  }
}
