// The tactical reference screen on a real X display (Xvfb) with the mouse of xdotool, on the
// sample installation: from the main screen, Tactical Reference; the fighter is drawn in the
// model's area; the orbit arrow turns it (ImageMagick's compare counts the changed pixels); the
// helicopters' sub-tab, which has no entries, shows the placeholder and clears the model.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Pixel;
using testsupport::ScreenShot;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's Tactical Reference button (the tenth, 240 x 36).
constexpr int kButtonX = 72 + 120, kButtonY = 176 + 9 * 45 + 18;
// Window 8000 at (12, 34): the model's client area 0 (16, 120, 480 x 360), the first orbit arrow
// (16, 490, 56 x 24), the helicopters' sub-tab (180, 76, 150 x 24) and the entry list (520, 120,
// 220 x 20).
constexpr int kWindowX = 12, kWindowY = 34;
constexpr int kViewX = kWindowX + 16, kViewY = kWindowY + 120, kViewW = 480, kViewH = 360;
constexpr int kArrowX = kWindowX + 16 + 28, kArrowY = kWindowY + 490 + 12;
constexpr int kHelicoptersX = kWindowX + 180 + 75, kHelicoptersY = kWindowY + 76 + 12;
constexpr int kListX = kWindowX + 520, kListY = kWindowY + 120, kListW = 220, kListH = 20;

// The window's fill (30, 34, 40): anything else in the view's area is the model.
const testsupport::PixelTest kBackground = testsupport::Near(30, 34, 40);
bool Drawn(const Pixel& p) { return !kBackground(p); }
bool Light(const Pixel& p) { return p[0] > 150 && p[1] > 150 && p[2] > 150; }

int ModelPixels(const ScreenShot& shot) {
  return shot.Matching(kViewX, kViewY, kViewX + kViewW, kViewY + kViewH, Drawn, 2);
}

}  // namespace

TEST(TacRefDisplay, TheFighterTurnsInItsViewAndAnEmptySubTabClearsIt) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  program.Start(server);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  ScreenShot shot;
  const auto take = [&](const char* name) {
    shot = program.Shoot(name);
    return shot.Whole();
  };

  program.Click(kButtonX, kButtonY);
  const auto modelShown = [&] { return take("fighter.png") && ModelPixels(shot) > 400; };
  ASSERT_TRUE(WaitFor(modelShown, 90s)) << "the fighter in client area 0 (" << ModelPixels(shot) << " pixels)\n"
                                        << program.Log();

  program.Click(kArrowX, kArrowY);
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(take("turned.png"));
  const std::string crop = " -crop " + std::to_string(kViewW) + "x" + std::to_string(kViewH) + "+" +
                           std::to_string(kViewX) + "+" + std::to_string(kViewY) + " +repage ";
  const std::string a = (root.Path() + "/fighter.png"), b = (root.Path() + "/turned.png");
  testsupport::RunTool("convert '" + a + "'" + crop + "'" + root.Path() + "/a.png'");
  testsupport::RunTool("convert '" + b + "'" + crop + "'" + root.Path() + "/b.png'");
  const std::string changed =
      testsupport::RunTool("compare -metric AE '" + root.Path() + "/a.png' '" + root.Path() + "/b.png' null: 2>&1 || true");
  EXPECT_GT(std::atol(changed.c_str()), 300) << "pixels changed by the orbit arrow: " << changed;

  program.Click(kHelicoptersX, kHelicoptersY);
  const auto cleared = [&] { return take("empty.png") && ModelPixels(shot) < 20; };
  EXPECT_TRUE(WaitFor(cleared, 30s)) << "no model for the empty sub-tab (" << ModelPixels(shot) << " pixels)";
  EXPECT_GT(shot.Matching(kListX, kListY, kListX + kListW, kListY + kListH, Light), 15)
      << "the placeholder text in the entry list";

  EXPECT_TRUE(program.Stop());
  EXPECT_EQ(program.SanitizerReport(), "");
}
