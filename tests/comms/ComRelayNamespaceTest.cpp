// The forwarding relay between three machines, each a network namespace made by the test: the
// sender (10.201.0.2) reaches the destination (10.200.0.2) only through the relay (10.201.0.1 and
// 10.200.0.1). What the relay sends is captured at the destination with tcpdump and checked with
// tshark: valid IP and UDP checksums, the first sender as the source, the game's ports.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "PeerProcess.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kSender = "10.201.0.2";
constexpr const char* kRelayToSender = "10.201.0.1";
constexpr const char* kRelayToDestination = "10.200.0.1";
constexpr const char* kDestination = "10.200.0.2";

// Three namespaces of this test process, linked sender - relay - destination; removed with it.
class RelayNetwork {
 public:
  RelayNetwork() {
    const std::string id = std::to_string(getpid());
    sender_ = "calix" + id + "s";
    relay_ = "calix" + id + "r";
    destination_ = "calix" + id + "d";
  }
  ~RelayNetwork() {
    for (const std::string& name : {sender_, relay_, destination_}) Run("ip netns del " + name + " 2>/dev/null");
  }
  RelayNetwork(const RelayNetwork&) = delete;
  RelayNetwork& operator=(const RelayNetwork&) = delete;

  // False, with what failed, when the machine cannot make namespaces (no privilege).
  bool Make(std::string* failed) {
    for (const std::string& name : {sender_, relay_, destination_}) {
      if (!Run("ip netns add " + name)) {
        *failed = "ip netns add " + name;
        return false;
      }
    }
    const std::vector<std::string> steps = {
        "ip link add name sr netns " + sender_ + " type veth peer name rs netns " + relay_,
        "ip link add name rd netns " + relay_ + " type veth peer name dr netns " + destination_,
        "ip -n " + sender_ + " addr add " + kSender + "/24 dev sr",
        "ip -n " + relay_ + " addr add " + kRelayToSender + "/24 dev rs",
        "ip -n " + relay_ + " addr add " + kRelayToDestination + "/24 dev rd",
        "ip -n " + destination_ + " addr add " + kDestination + "/24 dev dr",
    };
    for (const std::string& step : steps) {
      if (!Run(step)) {
        *failed = step;
        return false;
      }
    }
    for (const auto& [name, link] : {std::pair{sender_, "sr"}, {relay_, "rs"}, {relay_, "rd"}, {destination_, "dr"}}) {
      if (!Run("ip -n " + name + " link set " + link + " up") || !Run("ip -n " + name + " link set lo up")) {
        *failed = "link up in " + name;
        return false;
      }
    }
    // Each end knows the way through the relay, so the destination's reverse-path check passes.
    if (!Run("ip -n " + sender_ + " route add default via " + kRelayToSender) ||
        !Run("ip -n " + destination_ + " route add default via " + kRelayToDestination)) {
      *failed = "routes";
      return false;
    }
    return true;
  }

  // The argument words that run a program inside the namespace.
  std::vector<std::string> In(const std::string& name, std::vector<std::string> program) const {
    std::vector<std::string> words = {"netns", "exec", name};
    words.insert(words.end(), program.begin(), program.end());
    return words;
  }
  const std::string& Sender() const { return sender_; }
  const std::string& Relay() const { return relay_; }
  const std::string& Destination() const { return destination_; }

 private:
  static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

  std::string sender_;
  std::string relay_;
  std::string destination_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

TEST(ComRelayNamespaceTest, RelayedDatagramsReachTheDestinationFromTheFirstSenderWithValidChecksums) {
  RelayNetwork network;
  std::string failed;
  if (!network.Make(&failed)) GTEST_SKIP() << "network namespaces cannot be made here (" << failed << ")";
  TempFolder folder;
  const std::string capture = folder / "relayed.pcap";

  // Every packet written at once (the capture ends with a signal), as root into the test's folder.
  const std::string capturing = "exec ip netns exec " + network.Destination() +
                                " tcpdump -i dr -n -U --immediate-mode -Z root -w " + capture + " udp and dst host " +
                                kDestination + " 2>&1";
  PeerProcess tcpdump("/bin/sh", {"-c", capturing});
  ASSERT_TRUE(tcpdump.Started());
  ASSERT_TRUE(tcpdump.WaitForLine("tcpdump: listening", 5000ms).has_value()) << "tcpdump did not start";

  PeerProcess relay("/usr/sbin/ip",
                    network.In(network.Relay(), {COMMS_RELAY_PEER, "relay", "10", kSender, kDestination}));
  ASSERT_TRUE(relay.WaitForLine("ready", 5000ms).has_value());
  PeerProcess destination("/usr/sbin/ip", network.In(network.Destination(), {COMMS_RELAY_PEER, "receive", kSender}));
  ASSERT_TRUE(destination.WaitForLine("ready", 5000ms).has_value());

  const std::string sent = testsupport::RunTool("ip netns exec " + network.Sender() + " " + COMMS_RELAY_PEER +
                                                " send " + kRelayToSender + " " + kDestination);
  EXPECT_NE(sent.find("sent"), std::string::npos) << sent;

  // The destination's UDP channel took the packet as one from the sender itself.
  const std::optional<std::string> got = destination.WaitForLine("got ", 5000ms);
  ASSERT_TRUE(got.has_value()) << "the relayed packet never arrived";
  EXPECT_EQ(*got, std::string("got 13 from ") + kSender + " relayed hello");
  EXPECT_TRUE(relay.WriteLine("quit"));
  EXPECT_EQ(relay.WaitForLine("forwarded", 5000ms).value_or(""), "forwarded 2 refused 0");
  tcpdump.Terminate();

  // Both relayed datagrams, as tshark sees them: the sender's address, the relay's source ports
  // towards the game's two ports, the relay's identification and time to live, checksums good.
  const std::string fields = testsupport::RunTool(
      "tshark -r " + capture +
      " -o ip.check_checksum:TRUE -o udp.check_checksum:TRUE -T fields -E separator=, -e ip.src -e ip.dst"
      " -e udp.srcport -e udp.dstport -e ip.id -e ip.ttl -e ip.checksum.status -e udp.checksum.status 2>/dev/null");
  const std::vector<std::string> datagrams = Lines(fields);
  ASSERT_EQ(datagrams.size(), 2u) << fields;
  const std::string good = ",0xd431,255,1,1";
  EXPECT_EQ(datagrams[0], std::string(kSender) + "," + kDestination + ",4932,2934" + good);
  EXPECT_EQ(datagrams[1], std::string(kSender) + "," + kDestination + ",5932,2935" + good);
}

}  // namespace
