#pragma once
// The game layer's library with its communications up over a recording channel (VuTestChannel.h)
// in place of the global UDP group, a comms manager, and the game window's messages collected:
// what the connection code sends and posts can be read back, and lobby events can arrive from
// other machines as their bytes would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "GameLayerFixture.h"
#include "VuTestChannel.h"
#include "app/CommandLine.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/GlobalSettings.h"
#include "comms/ComLayer.h"
#include "platform/ByteCursor.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/DanglingSessions.h"
#include "vortlib/connection/HostAdmission.h"
#include "vortlib/connection/LobbyHandshake.h"
#include "vortlib/connection/UIComms.h"
#include "vu/core/VuPacket.h"

namespace gamelayer {

using Bytes = std::vector<uint8_t>;

inline constexpr uint32_t kLocalMachine = 0x0A000001;
// The recording channels' protocol: none of the layer's own kinds, which look for their
// relatives among the open channels.
inline constexpr int kTestProtocol = 77;
inline constexpr uint32_t kHostAddress = 0x0A000007;

struct SentLobbyEvent {
  uint32_t subType = 0;
  Bytes data;
  VU_ID destination;
  bool operator==(const SentLobbyEvent&) const = default;
};

// The types of the messages that went out through a channel since the last call.
inline std::vector<uint8_t> MessageTypes(TestChannel* channel) {
  std::vector<uint8_t> types;
  for (const TestChannel::Packet& packet : channel->sent) {
    VuPacketReader reader(packet.bytes.data(), packet.bytes.size());
    VuPacketMessage message;
    while (reader.Next(&message)) types.push_back(message.type);
  }
  channel->sent.clear();
  return types;
}

class ConnectionTest : public GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    OpenGameWindowOnThisThread();
    Posted();
    // Channels the connection opens for real bind a loopback address of this process's own.
    force_ip_address = ProcessLoopbackAddress(0x31);
    ComForgetLocalAddress();
    ComLocalAddress();
    force_ip_address = 0;
    std::snprintf(gGlobalSettings.curTheater, sizeof gGlobalSettings.curTheater, "%s", "Korea");
    comms_ = std::make_unique<UIComms>();
    gCommsMgr = comms_.get();
    channel_ = TestChannel::Open(4096, kTestProtocol, kLocalMachine);
    ASSERT_GE(gMainThread->InitializeComms(channel_, 488, 488, nullptr, 0, 0, 2000), 0);
    gConnection.globalUdp = channel_;
    gConnection.CommsStatus = kCommsUp;
    SetPacketLimits();
    channel_->sent.clear();
  }
  void TearDown() override {
    gMainThread->DeinitializeComms();
    DeleteDanglingSessions();
    ForgetAdmissions();
    gConnection.globalUdp = nullptr;
    ComAPIClose(channel_);
    ResetConnection();
    gCommsMgr = nullptr;
    comms_.reset();
    Posted();
    force_ip_address = 0;
    ComForgetLocalAddress();
    GameLayerTest::TearDown();
  }

  static void ResetConnection() {
    gConnection.CommsStatus = kCommsDown;
    SetConnectionState(ZkCONN_NONE);
    ForgetConnectionAttempt();
    gConnection.ProtocolMask = 0;
    gConnection.TopologyMask = 0;
  }

  // The game window's messages posted since the last call: (message, wParam, lParam).
  static std::vector<std::tuple<uint32_t, uintptr_t, intptr_t>> Posted() {
    std::vector<std::tuple<uint32_t, uintptr_t, intptr_t>> posted;
    platform::WindowMessage message;
    while (platform::PeekMessage(message)) posted.emplace_back(message.message, message.wParam, message.lParam);
    return posted;
  }
  // The 1061 messages among them, as (code, value).
  static std::vector<std::pair<int, int>> Statuses() {
    std::vector<std::pair<int, int>> statuses;
    for (const auto& [message, code, value] : Posted()) {
      if (message == GameFlow::kConnectionStatus) statuses.emplace_back(static_cast<int>(code), static_cast<int>(value));
      if (message == GameFlow::kLeaveCommsGame) statuses.emplace_back(-1, 1076);
    }
    return statuses;
  }

  // The lobby events that went out since the last call, in order.
  std::vector<SentLobbyEvent> Sent() { return LobbyEventsOf(channel_); }
  std::vector<uint32_t> SentKinds() {
    std::vector<uint32_t> kinds;
    for (const SentLobbyEvent& event : Sent()) kinds.push_back(event.subType);
    return kinds;
  }
  static std::vector<SentLobbyEvent> LobbyEventsOf(TestChannel* channel) {
    std::vector<SentLobbyEvent> events;
    for (const TestChannel::Packet& packet : channel->sent) {
      VuPacketReader reader(packet.bytes.data(), packet.bytes.size());
      VuPacketMessage message;
      while (reader.Next(&message)) {
        if (message.type != VU_BROADCAST_GLOBAL_EVENT) continue;
        VuMessage* built = VuBuildReceivedMessage(message.type, vuLocalSession, reader.Destination(), message.body,
                                                  static_cast<size_t>(message.length));
        if (built == nullptr) continue;
        built->Ref();
        const auto* event = static_cast<VuBroadcastGlobalEvent*>(built);
        events.push_back({event->SubType(), event->Data(), reader.Destination()});
        built->Unref();
      }
    }
    channel->sent.clear();
    return events;
  }

  // A lobby event from the machine at `from` about its session (or the given entity), as its
  // bytes arrive, processed here: the result of its processing.
  static int Arrive(uint32_t subType, const Bytes& data, uint32_t from, VU_ID about = vuNullId) {
    if (about == vuNullId) about = VuSessionId(from);
    Bytes body;
    body.resize(18 + data.size());
    platform::ByteWriter out(body.data(), body.size());
    WriteRecordId(out, about);
    out.U32(0);
    out.U32(subType);
    out.U16(static_cast<uint16_t>(data.size()));
    out.Bytes(data.data(), data.size());
    VuMessage* message = VuBuildReceivedMessage(VU_BROADCAST_GLOBAL_EVENT, VuSessionId(from), vuLocalSession,
                                                body.data(), body.size());
    EXPECT_NE(message, nullptr);
    if (message == nullptr) return -100;
    message->Ref();
    const int result = message->Dispatch(false);
    message->Unref();
    return result;
  }

  static Bytes AddressBytes(uint32_t address) {
    Bytes bytes(4);
    platform::ByteWriter out(bytes.data(), bytes.size());
    out.U32(address);
    return bytes;
  }

  std::unique_ptr<UIComms> comms_;
  TestChannel* channel_ = nullptr;
};

}  // namespace gamelayer
