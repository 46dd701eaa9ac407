// In an instant-action flight on a real X display (Xvfb): the right MFD of the 2D cockpit shows its
// menu in navigation; the air-to-air key brings the air-to-air page set, whose first page is the
// stores page of the sample fighter (the missiles' mode starts on its radar missiles, the AIM-120s
// on rails 2 and 8, in the store line), and the navigation key takes it away again. The page's green symbols are compared with ImageMagick against the
// reference picture; CALIX_WRITE_GOLDEN set writes it instead.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "InstantActionOnDisplay.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using namespace instantaction;

// The right MFD's area of the sample 2D cockpit on the 1024 x 768 display.
constexpr const char* kRightMfd = "280x250+610+505";

// The page's green symbols of the right MFD's area as a black and white picture.
std::string GreenMask(const std::string& shot, const std::string& out) {
  testsupport::RunTool("convert '" + shot + "' -crop " + kRightMfd +
                       " +repage -fx 'g > 0.6 && r < 0.35 && b < 0.35 ? 1 : 0' -colorspace Gray '" + out + "'");
  return out;
}

int DifferingPixels(const std::string& a, const std::string& b) {
  const std::string count = testsupport::RunTool("compare -metric AE '" + a + "' '" + b + "' null: 2>&1; true");
  return count.empty() ? -1 : static_cast<int>(std::stod(count));
}

}  // namespace

TEST(StoresPageFlight, TheRightMfdShowsTheFightersStoresAndFollowsTheMasterModes) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  ASSERT_TRUE(StartFlight(program, server));
  testsupport::ScreenShot shot;
  ASSERT_TRUE(WaitForSky(program, shot)) << "sky above the horizon";
  std::this_thread::sleep_for(2s);
  program.Shoot("nav.png");
  program.RunKeys("key i");
  std::this_thread::sleep_for(3s);
  program.Shoot("aa.png");
  program.RunKeys("key u");
  std::this_thread::sleep_for(3s);
  program.Shoot("back.png");
  const std::string nav = GreenMask(root.Path() + "/nav.png", root.Path() + "/nav_mfd.png");
  const std::string aa = GreenMask(root.Path() + "/aa.png", root.Path() + "/aa_mfd.png");
  const std::string back = GreenMask(root.Path() + "/back.png", root.Path() + "/back_mfd.png");
  EXPECT_GT(DifferingPixels(nav, aa), 200) << "the air-to-air key changes the right MFD's page";
  EXPECT_GT(DifferingPixels(aa, back), 200) << "the navigation key takes the air-to-air page set away";
  const std::string golden = std::string(SHELL_GOLDEN) + "/sms_flight_aa.png";
  if (const char* out = std::getenv("CALIX_WRITE_GOLDEN"); out != nullptr && *out != '\0') {
    testsupport::RunTool("cp '" + aa + "' '" + golden + "'");
    return;
  }
  EXPECT_LE(DifferingPixels(aa, golden), 40) << "the stores page of the sample fighter, in the air-to-air modes";
}
