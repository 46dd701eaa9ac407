// The machines of the relay tests, each run in a network namespace of its own (or without the
// raw-network privilege). One line of report per step on standard output.
//
//   comms_relay_peer relay SECONDS ADDRESS...   the relay on port 2938, forwarding for the addresses;
//                                               "ready", then after the time (or "quit" on standard
//                                               input) "forwarded N refused M"
//   comms_relay_peer receive PEER               a UDP channel on port 2934 to PEER: "ready", then
//                                               "got LENGTH from ADDRESS TEXT" or "nothing"
//   comms_relay_peer send RELAY FINAL           a UDP channel and a reliable one to RELAY, both
//                                               forwarding to FINAL: one message ("relayed hello")
//                                               and one connect request go out; "sent"
//   comms_relay_peer noraw ADDRESS              run without the privilege, as the machine at the
//                                               (loopback) address: opens the relay twice,
//                                               offers it an admitted wrapped packet and uses a
//                                               UDP channel: "relay N reports forwarded F refused R"
//                                               and "udp ok" when the channel still works
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/log/LogFile.h"
#include "comms/ComAPI.h"
#include "comms/ComFUDP.h"
#include "comms/ComLayer.h"
#include "platform/net/Socket.h"

namespace {

using Clock = std::chrono::steady_clock;

void Report(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

bool Parse(const char* text, uint32_t* address) { return platform::net::ParseAddress(text, address); }

bool QuitAsked() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, 0) <= 0) return false;
  char line[64] = {};
  return ::read(STDIN_FILENO, line, sizeof line - 1) <= 0 || std::strncmp(line, "quit", 4) == 0;
}

int Relay(int seconds, const std::vector<uint32_t>& admitted) {
  ComHandle* relay = ComFUDPOpen("WAN FUDP", 1024, "QRV1", kComRelayPort, 0);
  if (relay == nullptr) {
    Report("cannot open the relay");
    return 1;
  }
  for (uint32_t address : admitted) ComFUDPAdmit(address);
  Report("ready");
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end && !QuitAsked()) {
    ComAPIRecv(relay);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto& record = *static_cast<ComFUDP*>(relay);
  Report("forwarded " + std::to_string(record.forwarded) + " refused " + std::to_string(record.refused));
  ComAPIClose(relay);
  return 0;
}

int Receive(uint32_t peer) {
  ComHandle* channel = ComUDPOpen("destination", 488, "QRV1", kComGamePort, peer);
  if (channel == nullptr) {
    Report("cannot open");
    return 1;
  }
  Report("ready");
  const auto end = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < end) {
    const int length = ComAPIRecv(channel);
    if (length > 0) {
      const std::string text(reinterpret_cast<const char*>(ComAPIRecvBuffer(channel)), static_cast<size_t>(length));
      Report("got " + std::to_string(length) + " from " +
             platform::net::AddressText(ComAPIQuery(channel, CAPI_QUERY_PEER_ADDRESS)) + " " + text);
      ComAPIClose(channel);
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Report("nothing");
  ComAPIClose(channel);
  return 1;
}

int Send(uint32_t relay, uint32_t final) {
  ComHandle* udp = ComUDPOpen("to the relay", 488, "QRV1", kComGamePort, relay);
  ComHandle* reliable = ComRUDPOpen("reliable to the relay", 29440, "QRV1", kComReliablePort, relay, 500, udp);
  if (udp == nullptr || reliable == nullptr || !ComAPISetForwarding(udp, final) ||
      !ComAPISetForwarding(reliable, final)) {
    Report("cannot open");
    return 1;
  }
  const char message[] = "relayed hello";
  std::memcpy(ComAPISendBuffer(udp), message, sizeof message - 1);
  const int sent = ComAPISend(udp, static_cast<int>(sizeof message - 1), 0);
  const int asked = ComAPIRecv(reliable);  // the connect request
  Report(sent > 0 && asked == kComRUDPConnecting ? "sent" : "not sent");
  ComAPIClose(udp);
  return 0;
}

// Counts the log's lines that say the relay cannot forward.
int gRawReports = 0;
void CountReports(uint32_t, const char* text, int) {
  if (std::strstr(text, "cannot open raw sockets") != nullptr) ++gRawReports;
}

int NoRaw(uint32_t self) {
  force_ip_address = self;
  TheLogFile.SetFileName("/dev/null");  // the lines are counted, not kept
  TheLogFile.Configure("mp all");
  TheLogFile.Configure("options screen");
  TheLogFile.SetScreenOutput(&CountReports, 0);
  ComHandle* first = ComFUDPOpen("relay", 1024, "QRV1", kComRelayPort, 0);
  if (first == nullptr) {
    Report("cannot open the relay");
    return 1;
  }
  ComAPIClose(first);
  ComHandle* relay = ComFUDPOpen("relay again", 1024, "QRV1", kComRelayPort, 0);
  if (relay == nullptr) {
    Report("cannot open the relay");
    return 1;
  }
  ComFUDPAdmit(self);
  platform::net::Socket sender = platform::net::Socket::OpenUdp();
  sender.Bind({self, 0});
  uint8_t wrapped[32];
  const int length = ComFUDPWrap(0x40, self, reinterpret_cast<const uint8_t*>("QRV1x"), 5, wrapped, sizeof wrapped);
  sender.SendTo(wrapped, static_cast<size_t>(length), {self, kComRelayPort});
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ComAPIRecv(relay);
  const auto& record = *static_cast<ComFUDP*>(relay);
  Report("relay " + std::to_string(gRawReports) + " reports forwarded " + std::to_string(record.forwarded) +
         " refused " + std::to_string(record.refused));
  ComAPIClose(relay);

  // The rest of the layer does not need the privilege.
  ComHandle* udp = ComUDPOpen("udp", 488, "QRV1", kComGamePort, self);
  std::memcpy(ComAPISendBuffer(udp), "ping", 4);
  Report(udp != nullptr && ComAPISend(udp, 4, 0) == 4 ? "udp ok" : "udp failed");
  ComAPIClose(udp);
  TheLogFile.SetScreenOutput(nullptr, 0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  uint32_t a = 0;
  uint32_t b = 0;
  if (mode == "relay" && argc >= 3) {
    std::vector<uint32_t> admitted;
    for (int i = 3; i < argc; ++i) {
      if (!Parse(argv[i], &a)) return 2;
      admitted.push_back(a);
    }
    return Relay(std::atoi(argv[2]), admitted);
  }
  if (mode == "receive" && argc == 3 && Parse(argv[2], &a)) return Receive(a);
  if (mode == "send" && argc == 4 && Parse(argv[2], &a) && Parse(argv[3], &b)) return Send(a, b);
  if (mode == "noraw" && argc == 3 && Parse(argv[2], &a)) return NoRaw(a);
  std::fprintf(stderr,
               "usage: comms_relay_peer relay SECONDS ADDRESS... | receive PEER | send RELAY FINAL | noraw ADDRESS\n");
  return 2;
}
