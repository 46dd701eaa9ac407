// Two machines, each a network namespace made by the test and joined by a veth pair: the host has
// two addresses, as a real machine has (10.212.0.1 on another network, which its session takes
// first, and 10.210.0.1 towards the joining machine, which is what the joiner dials). Each runs
// the real program on its own X display without "-ip": the joiner is let in, both lobbies list
// both players once, chat goes both ways, the two stay together past the minute in which a
// joining machine's connection must be complete, and when the joiner leaves the host says so.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kHostSide = "10.210.0.1";
constexpr const char* kJoinerSide = "10.210.0.2";
constexpr const char* kHostElsewhere = "10.212.0.1";

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
// The sample's chat button of the main window (760, 680; 240 x 36), the chat window 60014 at
// (100, 140) with its line box at (10, 400) inside, and the status window's button (window 19600
// at (262, 284), its button at (344, 160), 140 x 36).
constexpr int kChatButtonX = 760 + 120, kChatButtonY = 680 + 18;
constexpr int kChatBoxX = 100 + 10 + 40, kChatBoxY = 140 + 400 + 9;
constexpr int kStatusButtonX = 262 + 344 + 70, kStatusButtonY = 284 + 160 + 18;
constexpr const char* kLog = "-log general=notice -log mp=notice -log vu=warn -log gui=warn -log options=flush";

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// The host's and the joiner's namespaces of this test process; removed with it.
class TwoMachines {
 public:
  TwoMachines() {
    const std::string id = std::to_string(getpid());
    host_ = "calix" + id + "h";
    joiner_ = "calix" + id + "j";
  }
  ~TwoMachines() {
    for (const std::string& name : {host_, joiner_}) Run("ip netns del " + name);
  }
  TwoMachines(const TwoMachines&) = delete;
  TwoMachines& operator=(const TwoMachines&) = delete;

  // False, with the step that failed, when the machine cannot make namespaces (no privilege).
  bool Make(std::string* failed) {
    const std::vector<std::string> steps = {
        "ip netns add " + host_,
        "ip netns add " + joiner_,
        // The other network first, so that it holds the host's first address.
        "ip link add name other netns " + host_ + " type veth peer name otherend netns " + host_,
        "ip link add name hj netns " + host_ + " type veth peer name jh netns " + joiner_,
        "ip -n " + host_ + " addr add " + kHostElsewhere + "/24 dev other",
        "ip -n " + host_ + " addr add " + kHostSide + "/24 dev hj",
        "ip -n " + joiner_ + " addr add " + kJoinerSide + "/24 dev jh",
        "ip -n " + host_ + " link set other up",
        "ip -n " + host_ + " link set otherend up",
        "ip -n " + host_ + " link set hj up",
        "ip -n " + host_ + " link set lo up",
        "ip -n " + joiner_ + " link set jh up",
        "ip -n " + joiner_ + " link set lo up",
    };
    for (const std::string& step : steps) {
      if (!Run(step)) {
        *failed = step;
        return false;
      }
    }
    return true;
  }
  std::string Host() const { return "ip netns exec " + host_; }
  std::string Joiner() const { return "ip netns exec " + joiner_; }

 private:
  std::string host_;
  std::string joiner_;
};

void OpenChat(const testsupport::ProgramOnDisplay& program) {
  program.Click(kStatusButtonX, kStatusButtonY);
  program.Click(kChatButtonX, kChatButtonY);
}

void Say(const testsupport::ProgramOnDisplay& program, const std::string& line) {
  program.Click(kChatBoxX, kChatBoxY);
  program.TypeLine(line);
}

}  // namespace

TEST(TwoMachinesNamespace, AJoinerOfAHostWithTwoAddressesReachesTheLobbyChatsBothWaysStaysAndLeaves) {
  TwoMachines network;
  std::string failed;
  if (!network.Make(&failed)) GTEST_SKIP() << "network namespaces cannot be made here (" << failed << ")";
  const TempFolder root;
  const testsupport::XServer hostScreen(kScreenWidth, kScreenHeight);
  const testsupport::XServer joinerScreen(kScreenWidth, kScreenHeight);
  if (!hostScreen.Running() || !joinerScreen.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay host(root.Path(), "host");
  testsupport::ProgramOnDisplay joiner(root.Path(), "joiner");
  host.RunIn(network.Host());
  joiner.RunIn(network.Joiner());

  host.Start(hostScreen, std::string("-h ") + kLog, 280);
  ASSERT_TRUE(WaitFor([&] { return host.LogHas("Your game is open."); }, 120s)) << host.Log();
  joiner.Start(joinerScreen, std::string("-j ") + kHostSide + " -u Maverick " + kLog, 280);
  ASSERT_TRUE(WaitFor([&] { return joiner.LogHas("Connected to the host."); }, 120s)) << joiner.Log();
  const auto connected = std::chrono::steady_clock::now();

  // The joiner takes the host's session, seen at the address it dialled, and each lobby lists the
  // other player.
  EXPECT_TRUE(WaitFor([&] { return host.LogLineHas("Chat window: ", "Maverick entered the Lobby"); }, 30s))
      << host.Log();
  EXPECT_TRUE(WaitFor([&] { return joiner.LogLineHas("Chat window: ", "Viper entered the Lobby"); }, 30s))
      << joiner.Log();
  EXPECT_FALSE(joiner.LogHas("from an unknown other session")) << joiner.Log();

  OpenChat(host);
  OpenChat(joiner);
  Say(joiner, "hello from the joiner");
  EXPECT_TRUE(WaitFor([&] { return host.LogLineHas("Chat window: Maverick: ", "hello from the joiner"); }, 30s))
      << host.Log() << joiner.Log();
  Say(host, "hello from the host");
  EXPECT_TRUE(WaitFor([&] { return joiner.LogLineHas("Chat window: Viper: ", "hello from the host"); }, 30s))
      << joiner.Log() << host.Log();

  // Past the minute a joining machine has to complete its connection, the two are still one game.
  std::this_thread::sleep_until(connected + 70s);
  Say(joiner, "still here");
  EXPECT_TRUE(WaitFor([&] { return host.LogLineHas("Chat window: Maverick: ", "still here"); }, 30s)) << host.Log();
  for (const testsupport::ProgramOnDisplay* side : {&host, &joiner}) {
    EXPECT_FALSE(side->LogHas("TIMEOUT!")) << side->Log();
    EXPECT_FALSE(side->LogLineHas("Chat window: ", " left")) << side->Log();
    // Each arrival is told once, and the lobby's player marks are there to draw.
    EXPECT_EQ(side->LogCount("entered the Lobby"), 2) << side->Log();
    EXPECT_FALSE(side->LogHas("Not found in O_Output::SetImage")) << side->Log();
  }

  joiner.Stop();
  EXPECT_TRUE(WaitFor([&] { return host.LogLineHas("Chat window: ", "Maverick left"); }, 40s)) << host.Log();
  host.Stop();
}
