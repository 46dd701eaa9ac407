// Two real programs on loopback, each on its own X display with its own sample installation: one
// hosts from the comms screen (127.0.0.2, "-h"), the other joins it (127.0.0.3, "-j 127.0.0.2")
// under another callsign. Each lobby lists the other; a line typed into the joiner's chat window
// with xdotool shows on the host as "<callsign>: <line>" (in its log and on its screen, taken
// with ImageMagick's import); a ".pos 1" typed there runs on the joiner only and never on the
// host that receives it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "ExternalTool.h"
#include "RunProgram.h"
#include "SampleInstallation.h"
#include "TempFolder.h"
#include "WaitFor.h"
#include "XServer.h"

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

// One program: its installation, display, log and exit code.
class Player {
 public:
  Player(const std::filesystem::path& root, const char* name) : folder_(root / name) {
    const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + Data() + "'", root.string());
    EXPECT_EQ(made.exitCode, 0) << made.errors;
    std::filesystem::create_directories(folder_ / "config");
  }
  std::string Data() const { return (folder_ / "data").string(); }
  std::string Log() const { return ReadFile(Data() + "/Calixlog.txt"); }
  std::string Exit() const { return ReadFile((folder_ / "rc").string()); }
  void Start(const std::string& display, const std::string& switches) {
    display_ = display;
    // The program runs under timeout, whose id is kept so that Stop ends this program only.
    const std::string command = "cd '" + Data() + "' && (SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DISPLAY=" + display +
                                " XDG_CONFIG_HOME='" + (folder_ / "config").string() +
                                "' ASAN_OPTIONS=detect_leaks=0 timeout 150 '" + CALIX_PROGRAM + "' -window -nomovie " +
                                switches + " " + kLog + " >'" + (folder_ / "out.txt").string() + "' 2>&1 & echo $! >'" +
                                (folder_ / "pid").string() + "'; wait $!; echo $? >'" + (folder_ / "rc").string() +
                                "') &";
    std::system(command.c_str());
    WaitFor([&] { return !ReadFile((folder_ / "pid").string()).empty(); }, 10s);
  }
  bool LogHas(const std::string& text) const { return Log().find(text) != std::string::npos; }
  // A log line holding both texts.
  bool LogLineHas(const std::string& a, const std::string& b) const {
    std::istringstream lines(Log());
    for (std::string line; std::getline(lines, line);) {
      if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    }
    return false;
  }
  void Click(int x, int y) const {
    testsupport::RunTool("DISPLAY=" + display_ + " xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                         " sleep 0.3 click 1");
    std::this_thread::sleep_for(700ms);
  }
  void TypeLine(const std::string& text) const {
    testsupport::RunTool("DISPLAY=" + display_ + " xdotool type --delay 60 '" + text + "'");
    testsupport::RunTool("DISPLAY=" + display_ + " xdotool key Return");
    std::this_thread::sleep_for(500ms);
  }
  void Screenshot(const std::string& file) const {
    testsupport::RunTool("timeout 30 import -display " + display_ + " -window root '" + file + "'");
  }
  // Ends the program (its timeout would otherwise) and waits for it.
  void Stop() const {
    const int pid = std::atoi(ReadFile((folder_ / "pid").string()).c_str());
    if (pid > 0 && Exit().empty()) ::kill(pid, SIGTERM);
    WaitFor([&] { return !Exit().empty(); }, 30s);
  }

 private:
  std::filesystem::path folder_;
  std::string display_;
};

}  // namespace

TEST(LobbyChatTwoProcess, AJoinersChatLineShowsOnTheHostWithItsCallsignAndItsCommandsStayHome) {
  const TempFolder root;
  Player host(root.Path(), "host");
  Player joiner(root.Path(), "joiner");
  const testsupport::XServer hostScreen(kScreenWidth, kScreenHeight);
  const testsupport::XServer joinerScreen(kScreenWidth, kScreenHeight);
  if (!hostScreen.Running() || !joinerScreen.Running()) GTEST_SKIP() << "Xvfb cannot start here";

  host.Start(hostScreen.Name(), "-ip 127.0.0.2 -h");
  ASSERT_TRUE(WaitFor([&] { return host.LogHas("Your game is open."); }, 120s)) << host.Log();
  joiner.Start(joinerScreen.Name(), "-ip 127.0.0.3 -j 127.0.0.2 -u Maverick");
  ASSERT_TRUE(WaitFor([&] { return joiner.LogHas("Connected to the host."); }, 120s)) << joiner.Log();

  // Each lobby lists the other player.
  EXPECT_TRUE(WaitFor([&] { return host.LogLineHas("Chat window: ", "Maverick entered the Lobby"); }, 30s)) << host.Log();
  EXPECT_TRUE(WaitFor([&] { return joiner.LogLineHas("Chat window: ", "Viper entered the Lobby"); }, 30s)) << joiner.Log();

  // Both open their chat windows; the joiner says something, then types a command.
  std::this_thread::sleep_for(1s);
  host.Click(kStatusOkX, kStatusOkY);
  host.Click(kChatButtonX, kChatButtonY);
  const std::string before = root.Path() + "/host-before.png", after = root.Path() + "/host-after.png";
  host.Screenshot(before);
  joiner.Click(kStatusOkX, kStatusOkY);
  joiner.Click(kChatButtonX, kChatButtonY);
  joiner.Click(kChatBoxX, kChatBoxY);
  joiner.TypeLine("hello from the joiner");
  EXPECT_TRUE(WaitFor([&] { return host.LogLineHas("Chat window: Maverick: ", "hello from the joiner"); }, 30s))
      << host.Log() << joiner.Log();
  // The line is drawn in the host's chat window: its screen changed where the lines are.
  std::this_thread::sleep_for(1s);
  host.Screenshot(after);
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
