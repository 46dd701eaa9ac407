// The weather between two processes on one machine, each on its own loopback address and the
// game's ports: this test hosts a game and owns its weather, the peer program (WeatherPeer.cpp)
// joins it. The joiner takes the map in parts, then, through an hour of game time with a strong
// wind, the shifts of the map and the changing conditions: its cells stay the host's byte for
// byte and its conditions follow the Wind Change messages.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameLoopbackNode.h"
#include "PeerPasses.h"
#include "PeerProcess.h"
#include "WeatherMachine.h"
#include "comms/CommsTestSupport.h"
#include "platform/Rand.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/WeatherMessages.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

using namespace std::chrono_literals;

constexpr uint32_t kTenInTheMorning = 10 * 3600000;

class WeatherTwoProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    self_ = commstest::TestAddress(2);
    other_ = commstest::TestAddress(3);
    ASSERT_TRUE(node_.Start(self_, other_));
    game_ = node_.Library().HostGame("weather");
    ASSERT_NE(game_, nullptr);
    weathertest::SetupWeatherMachine();
    TheCampaign.SetFlags(CampFlag::online);
    TheCampaign.SetCurrentTime(kTenInTheMorning);
    // A sky of scattered cloud and overcast bands.
    for (int x = 0; x < weathertest::kCells; ++x) {
      for (int y = 0; y < weathertest::kCells; ++y) {
        const int band = (x / 9 + y / 13) % 4;
        TheWeather->SetCell(x, y, band == 0 ? WeatherMapClass::Cell{}
                                             : WeatherMapClass::Cell{static_cast<uint8_t>(20 + (x * y) % 60),
                                                                     static_cast<uint8_t>(band == 3 ? 8 + x % 10 : band)});
      }
    }
    TheWeather->SetWind(0.7f, 60.0f);
    TheWeather->SetLastMovementTime(kTenInTheMorning);
    TheWeather->SetLastChangeTime(kTenInTheMorning);
    platform::Srand(4242);
  }

  void TearDown() override {
    if (peer_) {
      peer_->WriteLine("quit");
      PassUntilLine("bye", 3000ms);
    }
    peer_.reset();
    weathertest::CleanupWeatherMachine();
    TheCampaign.ClearFlags(CampFlag::online);
    TheCampaign.SetCurrentTime(0);
    node_.Stop();
  }

  void Pass() { node_.Pass(); }
  bool PassUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    return ::PassUntil([this] { Pass(); }, condition, limit);
  }
  std::optional<std::string> PassUntilLine(const std::string& prefix, std::chrono::milliseconds limit) {
    return ::PassUntilLine([this] { Pass(); }, *peer_, prefix, limit);
  }

  VuSessionEntity* StartPeer() {
    peer_ = std::make_unique<PeerProcess>(WEATHER_PEER, std::vector<std::string>{platform::net::AddressText(other_),
                                                                                 platform::net::AddressText(self_)});
    EXPECT_TRUE(peer_->Started());
    EXPECT_TRUE(PassUntilLine("ready ", 5000ms).has_value());
    EXPECT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    VuSessionEntity* session = nullptr;
    EXPECT_TRUE(PassUntil(
        [&] {
          session = node_.Library().FindSession(other_);
          return session != nullptr && game_->IsMember(session);
        },
        3000ms));
    return session;
  }

  // Exactly `count` passes, with the waits' pause between each.
  void Passes(long count) {
    for (long done = 0; done < count; ++done) {
      Pass();
      platform::Sleep(static_cast<uint32_t>(kPassPause.count()));
    }
  }

  // Asks the peer until its report starts with the prefix (or the asks the limit holds, one every
  // 100 ms, and the waits' patience are spent); its last report.
  std::string PeerStateUntilPrefix(const std::string& prefix, std::chrono::milliseconds limit) {
    std::string last;
    const WaitBound bound(limit / 100ms, limit);
    for (long asked = 0; !bound.Spent(asked); ++asked) {
      peer_->WriteLine("state");
      const std::optional<std::string> line = PassUntilLine("state ", 2000ms);
      if (!line) break;
      last = *line;
      if (last.rfind(prefix, 0) == 0) break;
      Passes(50);
    }
    return last;
  }

  uint32_t self_ = 0, other_ = 0;
  gameloop::Node node_;
  VuGameEntity* game_ = nullptr;
  std::unique_ptr<PeerProcess> peer_;
};

TEST_F(WeatherTwoProcessTest, AJoinerTakesTheMapAndFollowsItsShiftsAndConditionsForAnHour) {
  VuSessionEntity* joiner = StartPeer();
  ASSERT_NE(joiner, nullptr);
  ASSERT_GT(TheWeather->Cells().size() * 2, static_cast<size_t>(TheWeather->ChunkSize()));  // more than one part
  Passes(250);
  TheWeather->SendMap(joiner);
  // The map arrives whole; the conditions come with the first change.
  char hash[16];
  std::snprintf(hash, sizeof hash, "%08x", weathertest::CellsHash(*TheWeather));
  // The parts go at the session's bandwidth: give them some seconds.
  const std::string arrived = PeerStateUntilPrefix(std::string("state ") + hash, 20000ms);
  ASSERT_EQ(arrived.rfind(std::string("state ") + hash, 0), 0u) << "the map never arrived whole: " << arrived;

  // An hour of game time, a minute a step, with a 60-knot wind: the owner changes the conditions
  // and shifts the map; the joiner follows.
  int shifts = 0;
  for (int minute = 1; minute <= 60; ++minute) {
    const int before = TheWeather->ShiftCountX() + TheWeather->ShiftCountY();
    TheCampaign.SetCurrentTime(kTenInTheMorning + static_cast<uint32_t>(minute) * 60000u);
    TheWeather->UpdateWeather();
    shifts += TheWeather->ShiftCountX() + TheWeather->ShiftCountY() - before;
    Passes(5);
  }
  EXPECT_GE(shifts, 8);
  const std::string expected = weathertest::StateLine(*TheWeather);
  EXPECT_EQ(PeerStateUntilPrefix(expected, 20000ms), expected);

  // What the joiner refuses even from the owner: map parts that reach past its map, a shift of
  // a diagonal code or without its counts, conditions that are no numbers. Then a last, sound
  // change shows the messages before it were taken and left the state as it was.
  const auto send = [&](uint8_t code, size_t bytes) {
    auto* message = new WeatherMsg(vuLocalSession, game_, false);
    message->code = code;
    message->SetData(std::vector<uint8_t>(bytes, 0x55));
    VortanSendMessage(message, true);
  };
  send(WeatherMsg::kFirstMapPart + 5, 100);                     // a part beyond the map
  send(WeatherMsg::kFirstMapPart + 1, 20000);                   // the second part, too long
  send(3, 8);                                                   // a diagonal shift
  send(2, 4);                                                   // a shift without its counts
  auto* wind = new WindChangeMsg(vuLocalSession, game_, false);
  wind->values[WindChangeMsg::windSpeed] = std::nanf("");
  VortanSendMessage(wind, true);
  TheCampaign.SetCurrentTime(kTenInTheMorning + 62 * 60000u);
  TheWeather->UpdateWeather();
  const std::string after = weathertest::StateLine(*TheWeather);
  EXPECT_EQ(PeerStateUntilPrefix(after, 20000ms), after);
}

}  // namespace
