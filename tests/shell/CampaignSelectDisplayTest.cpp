// The campaign select screen through a real X display (Xvfb), clicked with xdotool on the sample
// installation: from the main screen the screen opens with its three tabs, the first built-in
// campaign chosen and the theater picture showing the two sides' ground; ImageMagick's screenshot
// is checked region by region.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's Campaign button (the fifth, 240 x 36, 45 apart from y 176).
constexpr int kCampaignX = 72 + 120, kCampaignY = 176 + 4 * 45 + 18;
// The campaign list window at (16, 60): its tabs at y 40 (90 wide at x 16, 114, 212; the online
// tab only for a network client), the first campaign button at (16, 80), 288 wide; the theater
// picture at the top left of its window (352, 250), 63 x 63.
constexpr int kListX = 16, kListY = 60;
constexpr int kPictureX = 352, kPictureY = 250, kPictureSide = 63;

using Pixel = std::array<int, 3>;

struct Shot {
  std::string rgb;
  Pixel At(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)) * 3;
    return {static_cast<uint8_t>(rgb[at]), static_cast<uint8_t>(rgb[at + 1]), static_cast<uint8_t>(rgb[at + 2])};
  }
  // The share (0..1) of the rectangle's pixels the test holds true.
  double Share(int x0, int y0, int x1, int y1, const std::function<bool(const Pixel&)>& test) const {
    int n = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x, ++all) n += test(At(x, y)) ? 1 : 0;
    }
    return all > 0 ? static_cast<double>(n) / all : 0.0;
  }
};

// Within a few steps of a colour (the screen's 16-bit layout drops the low bits).
std::function<bool(const Pixel&)> Near(int r, int g, int b) {
  return [=](const Pixel& p) { return std::abs(p[0] - r) < 12 && std::abs(p[1] - g) < 12 && std::abs(p[2] - b) < 12; };
}

}  // namespace

TEST(CampaignSelectDisplay, TheCampaignButtonOpensTheScreenWithItsTabsAndTheTheaterPicture) {
  const TempFolder root;
  const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + root.Path() + "/data'", root.Path());
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  const std::string display = ":" + std::to_string(server.Display());
  const std::string data = root / "data";
  const std::string log = data + "/Calixlog.txt";
  std::filesystem::create_directories(root / "config");
  const std::string rc = root / "rc", pid = root / "pid";
  const std::string command = "cd '" + data + "' && (SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DISPLAY=" + display +
                              " XDG_CONFIG_HOME='" + root / "config" + "' ASAN_OPTIONS=detect_leaks=0 timeout 180 '" +
                              CALIX_PROGRAM + "' -window -nomovie " + kMenusLog + " >'" + root / "out.txt" +
                              "' 2>&1 & echo $! >'" + pid + "'; wait $!; echo $? >'" + rc + "') &";
  std::system(command.c_str());
  ASSERT_TRUE(WaitFor([&] { return ReadFile(log).find(kMenusUp) != std::string::npos; }, 120s))
      << ReadFile(log) << ReadFile(root / "out.txt");
  std::this_thread::sleep_for(1500ms);
  testsupport::RunTool("DISPLAY=" + display + " xdotool mousemove " + std::to_string(kCampaignX) + " " +
                       std::to_string(kCampaignY) + " sleep 0.3 click 1");

  const std::string file = root / "campaign.png";
  Shot shot;
  const auto tabs = [&] {
    testsupport::RunTool("timeout 30 import -display " + display + " -window root '" + file + "'");
    shot = Shot{testsupport::RunTool("convert '" + file + "' -depth 8 rgb:-")};
    if (shot.rgb.size() != static_cast<size_t>(kScreenWidth) * kScreenHeight * 3) return false;
    // The "New" tab lit, "Saved" in the ordinary fill, "Online" not shown offline.
    return shot.Share(kListX + 20, kListY + 44, kListX + 80, kListY + 60, Near(150, 110, 40)) > 0.5 &&
           shot.Share(kListX + 120, kListY + 44, kListX + 180, kListY + 60, Near(60, 70, 90)) > 0.5 &&
           shot.Share(kListX + 218, kListY + 44, kListX + 278, kListY + 60, Near(30, 34, 40)) > 0.9;
  };
  ASSERT_TRUE(WaitFor(tabs, 60s)) << ReadFile(log);
  EXPECT_GT(shot.Share(kListX + 20, kListY + 84, kListX + 280, kListY + 100, Near(150, 110, 40)), 0.5)
      << "the first campaign chosen";
  EXPECT_GT(shot.Share(kListX + 20, kListY + 116, kListX + 280, kListY + 132, Near(60, 70, 90)), 0.5)
      << "the second campaign not";
  // The theater picture: country 1's green in the west, country 2's blue in the east (the
  // squadrons' icon stands in the west).
  const int half = kPictureSide / 2;
  EXPECT_GT(shot.Share(kPictureX + 2, kPictureY + 2, kPictureX + half - 4, kPictureY + kPictureSide - 2, Near(0, 128, 0)), 0.6);
  EXPECT_GT(shot.Share(kPictureX + half + 4, kPictureY + 2, kPictureX + kPictureSide - 2, kPictureY + kPictureSide - 2,
                       Near(0, 160, 255)),
            0.6);

  std::string program = ReadFile(pid);
  while (!program.empty() && (program.back() == '\n' || program.back() == ' ')) program.pop_back();
  testsupport::RunTool("kill -TERM " + program);
  EXPECT_TRUE(WaitFor([&] { return !ReadFile(rc).empty(); }, 60s));
}
