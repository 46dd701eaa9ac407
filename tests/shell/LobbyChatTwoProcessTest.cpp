// Two real programs on loopback, each on its own X display with its own sample installation: one
// hosts from the comms screen (127.0.0.2, "-h"), the other joins it (127.0.0.3, "-j 127.0.0.2")
// under another callsign. Each lobby lists the other; a line typed into the joiner's chat window
// with xdotool shows on the host as "<callsign>: <line>" (in its log and on its screen, taken
// with ImageMagick's import); a ".pos 1" typed there runs on the joiner only and never on the
// host that receives it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
// The sample's chat button of the main window (760, 680; 240 x 36) and the chat window 60014 at
// (100, 140) with its line box at (10, 400) inside, 420 wide.
constexpr int kChatButtonX = 760 + 120, kChatButtonY = 680 + 18;
constexpr int kChatBoxX = 100 + 10 + 40, kChatBoxY = 140 + 400 + 9;
// The status window's OK (window 19600 at (262, 284), its button at (344, 160), 140 x 36), which
// closes it when a connection's message is left open; nothing lies there on the main screen.
constexpr int kStatusOkX = 262 + 344 + 70, kStatusOkY = 284 + 160 + 18;
constexpr const char* kLog = "-log general=notice -log mp=notice -log options=flush";

}  // namespace

TEST(LobbyChatTwoProcess, AJoinersChatLineShowsOnTheHostWithItsCallsignAndItsCommandsStayHome) {
  const TempFolder root;
  const testsupport::XServer hostScreen(kScreenWidth, kScreenHeight);
  const testsupport::XServer joinerScreen(kScreenWidth, kScreenHeight);
  if (!hostScreen.Running() || !joinerScreen.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay host(root.Path(), "host");
  testsupport::ProgramOnDisplay joiner(root.Path(), "joiner");

  host.Start(hostScreen, std::string("-ip 127.0.0.2 -h ") + kLog, 280);
  ASSERT_TRUE(WaitFor([&] { return host.LogHas("Your game is open."); }, 120s)) << host.Log();
  joiner.Start(joinerScreen, std::string("-ip 127.0.0.3 -j 127.0.0.2 -u Maverick ") + kLog, 280);
  ASSERT_TRUE(WaitFor([&] { return joiner.LogHas("Connected to the host."); }, 120s)) << joiner.Log();

  // Each lobby lists the other player.
  EXPECT_TRUE(WaitFor([&] { return host.LogLineHas("Chat window: ", "Maverick entered the Lobby"); }, 30s)) << host.Log();
  EXPECT_TRUE(WaitFor([&] { return joiner.LogLineHas("Chat window: ", "Viper entered the Lobby"); }, 30s)) << joiner.Log();

  // Both open their chat windows; the joiner says something, then types a command.
  std::this_thread::sleep_for(1s);
  host.Click(kStatusOkX, kStatusOkY);
  host.Click(kChatButtonX, kChatButtonY);
  const std::string before = root.Path() + "/host/host-before.png", after = root.Path() + "/host/host-after.png";
  host.Shoot("host-before.png");
  joiner.Click(kStatusOkX, kStatusOkY);
  joiner.Click(kChatButtonX, kChatButtonY);
  joiner.Click(kChatBoxX, kChatBoxY);
  joiner.TypeLine("hello from the joiner");
  EXPECT_TRUE(WaitFor([&] { return host.LogLineHas("Chat window: Maverick: ", "hello from the joiner"); }, 30s))
      << host.Log() << joiner.Log();
  // The line is drawn in the host's chat window: its screen changed where the lines are.
  std::this_thread::sleep_for(1s);
  host.Shoot("host-after.png");
  const std::string differing = testsupport::RunTool("compare -metric AE -crop 420x330+110+180 '" + before + "' '" +
                                                      after + "' null: 2>&1; true");
  EXPECT_GT(std::atoi(differing.c_str()), 0) << differing;

  joiner.Click(kChatBoxX, kChatBoxY);
  joiner.TypeLine(".pos 1");
  EXPECT_TRUE(WaitFor([&] { return host.LogLineHas("Chat window: Maverick: ", ".pos 1"); }, 30s)) << host.Log();
  EXPECT_TRUE(joiner.LogHas("Chat command: .pos 1")) << "typed there, it runs there";
  EXPECT_FALSE(host.LogHas("Chat command:")) << "received here, it never runs";

  joiner.Stop();
  host.Stop();
}
