// The cockpit view keys in an instant-action flight on a real X display (Xvfb): the flight starts
// in the 2D cockpit, whose instrument panel art fills the bottom of the view; the 3D cockpit key
// puts the player in the cockpit model, which replaces the panel art with the model's own panel
// and draws the HUD onto its glass; the 2D cockpit key brings the art back. Where the options
// allow labels, the names key labels the aircraft in the outside views.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "InstantActionOnDisplay.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using namespace instantaction;
using testsupport::Pixel;

// The 2D cockpit's instrument panel grey.
bool PanelArt(const Pixel& p) { return std::abs(p[0] - 72) < 12 && std::abs(p[1] - 78) < 12 && std::abs(p[2] - 84) < 12; }

// The display-effects flags of a pilot's options file (4 bytes at 80) with the labels bit set.
void AllowLabels(const std::string& path) {
  std::string bytes = ReadFile(path);
  ASSERT_GE(bytes.size(), 84u) << path;
  bytes[80] = static_cast<char>(bytes[80] | 0x40);
  WriteFile(path, bytes);
}

}  // namespace

TEST(CockpitViewsFlight, TheThreeDCockpitKeyPutsThePilotInTheCockpitModel) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  ASSERT_TRUE(StartFlight(program, server));
  testsupport::ScreenShot shot;
  ASSERT_TRUE(WaitForSky(program, shot)) << program.Log();
  const int corner = kViewW / 8;
  const int art = shot.Matching(0, kViewH * 91 / 100, corner, kViewH, PanelArt, 2);
  ASSERT_GT(art, (kViewW / 16) * 30) << "the flight starts in the 2D cockpit";

  // The 3D cockpit: the model's dark panel across the bottom of the view, no panel art, the sky
  // still above.
  const auto dark = [](const Pixel& p) { return p[0] < 40 && p[1] < 40 && p[2] < 40; };
  const auto sky = [](const Pixel& p) { return p[2] > 150 && p[2] > p[0] + 30; };
  const int bottom = (kViewW / 2) * ((kViewH - kViewH * 80 / 100) / 2);
  program.Key("F2");
  ASSERT_TRUE(WaitFor([&] {
    shot = program.Shoot("cockpit3d.png");
    return shot.Whole() && shot.Matching(0, kViewH * 80 / 100, kViewW, kViewH, dark, 2) > bottom * 9 / 10;
  }, 60s)) << "the cockpit model's panel\n" << program.Log();
  EXPECT_EQ(shot.Matching(0, kViewH * 91 / 100, corner, kViewH, PanelArt, 2), 0) << "no panel art";
  EXPECT_GT(shot.Matching(0, kViewH * 30 / 100, kViewW, kViewH * 40 / 100, sky, 2), (kViewW / 2) * 20) << "the sky ahead";
  // The HUD drawn onto the cockpit's glass ahead: its green symbols and texts in the middle of the
  // view, above the panel.
  const auto hud = [](const Pixel& p) { return p[1] > 200 && p[0] < 100 && p[2] < 100; };
  EXPECT_GT(shot.Matching(kViewW * 35 / 100, kViewH * 30 / 100, kViewW * 65 / 100, kViewH * 62 / 100, hud), 400)
      << "the HUD on its glass";

  // The 2D cockpit key brings the art back.
  program.Key("F1");
  ASSERT_TRUE(WaitFor([&] {
    shot = program.Shoot("cockpit2d.png");
    return shot.Whole() && shot.Matching(0, kViewH * 91 / 100, corner, kViewH, PanelArt, 2) > art / 2;
  }, 60s)) << program.Log();
  ASSERT_TRUE(program.Stop());
}

// The sample pilot's options allow labels; the flight starts with them off (his avionics are not
// the easiest), the names keys put the team-coloured name above his aircraft in the orbit view
// and takes it away again. The first wave is a friendly pair far off his wing, so nothing shoots
// him down while the view is looked at.
TEST(CockpitViewsFlight, TheNamesKeyLabelsTheAircraftInTheOrbitViewAndTakesTheLabelsAway) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  for (const char* file : {"config/default.pop2", "config/Viper.pop2"}) AllowLabels(program.PathOf(file));
  WriteFile(program.PathOf("Campaign/Save/f0.ia"), "2 mig29\nallied\nkillthis\n30 km\n90 deg\n20000 feet\n");
  ASSERT_TRUE(StartFlight(program, server));
  testsupport::ScreenShot shot;
  ASSERT_TRUE(WaitForSky(program, shot)) << program.Log();
  const int corner = kViewW / 8;
  // The first frames may come before the player has the keys: the orbit key is pressed until the
  // view leaves the cockpit.
  ASSERT_TRUE(WaitFor([&] {
    program.Key("F5");
    std::this_thread::sleep_for(2s);
    shot = program.Shoot("orbit.png");
    // (The status line along the bottom is of the panel's grey too.)
    return shot.Whole() && shot.Matching(0, kViewH * 91 / 100, corner, kViewH, PanelArt, 2) < (kViewW / 16) * 8;
  }, 60s)) << "the orbit view";

  // The label's red letters, in the scene above the status line.
  const auto red = [](const Pixel& p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; };
  const auto labelPixels = [&] {
    shot = program.Shoot("orbit.png");
    return shot.Whole() ? shot.Matching(0, 0, kViewW, kViewH * 95 / 100, red) : -1;
  };
  EXPECT_EQ(labelPixels(), 0) << "no label before the key";
  // Alt-C, then N.
  program.RunKeys("key alt+c key n");
  EXPECT_TRUE(WaitFor([&] { return labelPixels() > 30; }, 30s)) << "the name above the aircraft";
  program.RunKeys("key alt+c key n");
  EXPECT_TRUE(WaitFor([&] { return labelPixels() == 0; }, 30s)) << "the label taken away: " << labelPixels();
  ASSERT_TRUE(program.Stop());
}
