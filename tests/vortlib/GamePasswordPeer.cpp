// A joining machine for the password test (GamePasswordTwoProcessTest.cpp), on its own loopback
// address: it speaks the lobby events of the password step to the host over UDP. Commands on
// standard input, one report a line on standard output:
//
//   receive          waits for one datagram: "got <type> <bytes>"
//   join <password>  asks the host ("ServerIPAddress"), answers its challenge with the proof for
//                    the password ("ValidatePassword"): "verdict <0 wrong|1 accepted|2 refused>",
//                    or "verdict open" when the host has no password
//   quit
//
// Arguments: own address, host address and host port, dotted and decimal.
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/log/LogFile.h"
#include "platform/net/Socket.h"
#include "vortlib/entities/GamePassword.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuMessageWire.h"

namespace net = platform::net;

namespace {

struct Received {
  uint8_t type = 0;
  std::vector<uint8_t> body;
};

class Peer {
 public:
  Peer(uint32_t self, net::SocketAddress host) : self_(self), host_(host) {
    socket_ = net::Socket::OpenUdp();
    socket_.Bind({self, 0});
  }
  bool Ready() const { return socket_.Valid(); }

  std::optional<Received> Receive(uint32_t milliseconds) {
    const net::WakeSignal never;
    if (net::WaitOnSocket(socket_, net::WaitFor::kReading, never, milliseconds) != net::WaitResult::kReady) return {};
    std::vector<uint8_t> datagram(65536);
    net::SocketAddress from;
    const int got = socket_.ReceiveFrom(datagram.data(), datagram.size(), &from);
    VuMessageHeader header;
    if (got <= 0 || !net::IsLoopbackAddress(from.address) ||
        !VuReadMessageHeader(datagram.data(), static_cast<size_t>(got), &header) ||
        header.headerSize + header.length != got) {
      return {};
    }
    const auto* body = datagram.data() + header.headerSize;
    return Received{header.type, std::vector<uint8_t>(body, body + header.length)};
  }

  void SendLobbyEvent(uint32_t subType, const std::vector<uint8_t>& data) {
    auto* event = new VuBroadcastGlobalEvent(VuSessionId(self_), VuSessionId(host_.address));
    event->Ref();
    event->SetSubType(subType);
    event->SetData(data.data(), data.size());
    std::vector<uint8_t> wire(static_cast<size_t>(event->Size()) + 3);
    const int length = VuEncodeMessage(event, wire.data(), wire.size());
    event->Unref();
    socket_.SendTo(wire.data(), static_cast<size_t>(length), host_);
  }

  // The host's next lobby event: its sub-type and data.
  std::optional<std::pair<uint32_t, std::vector<uint8_t>>> ReceiveLobbyEvent() {
    const std::optional<Received> got = Receive(5000);
    if (!got || got->type != VU_BROADCAST_GLOBAL_EVENT) return {};
    VuMessage* message = VuBuildReceivedMessage(got->type, VuSessionId(host_.address), VuSessionId(self_),
                                                got->body.data(), got->body.size());
    if (message == nullptr) return {};
    message->Ref();
    auto* event = static_cast<VuBroadcastGlobalEvent*>(message);
    std::pair<uint32_t, std::vector<uint8_t>> result{event->SubType(), event->Data()};
    message->Unref();
    return result;
  }

  std::string Join(const std::string& typed) {
    SendLobbyEvent(VU_SERVER_IP_ADDRESS, {});
    const auto answer = ReceiveLobbyEvent();
    if (!answer) return "verdict none";
    if (answer->first == VU_PASSWORD_CHECK_RESULT) {
      return "verdict " + std::to_string(static_cast<int>(ReadPasswordVerdict(answer->second)));
    }
    if (answer->first != VU_SERVER_KNOWS_HIS_IP) return "verdict none";
    if (answer->second.empty()) return "verdict open";
    const std::optional<std::vector<uint8_t>> proof = JoinerPasswordProof(typed.c_str(), answer->second);
    if (!proof) return "verdict none";
    SendLobbyEvent(VU_VALIDATE_PASSWORD, *proof);
    const auto verdict = ReceiveLobbyEvent();
    if (!verdict || verdict->first != VU_PASSWORD_CHECK_RESULT) return "verdict none";
    return "verdict " + std::to_string(static_cast<int>(ReadPasswordVerdict(verdict->second)));
  }

 private:
  uint32_t self_;
  net::SocketAddress host_;
  net::Socket socket_;
};

}  // namespace

int main(int argc, char** argv) {
  TheLogFile.SetEnabled(false);
  uint32_t self = 0;
  uint32_t host = 0;
  if (argc != 4 || !net::ParseAddress(argv[1], &self) || !net::ParseAddress(argv[2], &host)) {
    std::fprintf(stderr, "usage: game_password_peer <own address> <host address> <host port>\n");
    return 2;
  }
  net::Startup();
  Peer peer(self, {host, static_cast<uint16_t>(std::stoi(argv[3]))});
  if (!peer.Ready()) return 1;
  std::cout << "ready" << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line == "quit") break;
    if (line == "receive") {
      const std::optional<Received> got = peer.Receive(5000);
      std::cout << (got ? "got " + std::to_string(got->type) + " " + std::to_string(got->body.size()) : "got none")
                << std::endl;
    } else if (line.rfind("join ", 0) == 0) {
      std::cout << peer.Join(line.substr(5)) << std::endl;
    }
  }
  net::Cleanup();
  return 0;
}
