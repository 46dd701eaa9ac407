#pragma once
// The way into an instant-action flight on the sample installation, for the tests that fly one on
// a real X display: the main screen's Instant Action button, the settings window's Fly button, and
// the wait until the player is attached to his aircraft and the first frames show sky.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ProgramOnDisplay.h"

namespace instantaction {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's Instant Action button (240 x 36) and the instant-action settings
// window's Fly button (window at 40, 110; button at 330, 292, 110 x 24).
constexpr int kInstantX = 72 + 120, kInstantY = 176 + 18;
constexpr int kFlyX = 40 + 330 + 55, kFlyY = 110 + 292 + 12;
// The settings window's second kind, "Moving Mud" (button at 170, 44, 139 x 23), whose flight
// hangs two bombs on the sample fighter.
constexpr int kMudX = 40 + 170 + 69, kMudY = 110 + 44 + 11;
// The display in flight: the menus' 1024 x 768 at the top left.
constexpr int kViewW = 1024, kViewH = 768;
constexpr const char* kAttached = "Attaching player to aircraft";

// The settings window's button to press before Fly, if any.
struct Pick {
  int x = 0, y = 0;
};

// Starts the program, opens instant action, presses the picked button and Fly, and waits until
// the player is in his aircraft.
inline ::testing::AssertionResult StartFlight(testsupport::ProgramOnDisplay& program, const testsupport::XServer& server,
                                              const std::string& switches = kMenusLog, Pick pick = {}) {
  using namespace std::chrono_literals;
  program.Start(server, switches);
  if (!program.WaitForMenus()) return ::testing::AssertionFailure() << "no menus\n" << program.Log();
  program.Click(kInstantX, kInstantY);
  std::this_thread::sleep_for(2s);
  if (pick.x != 0) {
    program.Click(pick.x, pick.y);
    std::this_thread::sleep_for(1s);
  }
  program.Click(kFlyX, kFlyY);
  if (!WaitFor([&] { return program.LogHas(kAttached); }, 120s)) {
    return ::testing::AssertionFailure() << "the player was not attached\n" << program.Log();
  }
  return ::testing::AssertionSuccess();
}

// Waits for a frame with sky above the horizon (the first frames of a debugging build under a
// software renderer take a while); the frame is left in shot.
inline bool WaitForSky(const testsupport::ProgramOnDisplay& program, testsupport::ScreenShot& shot,
                       const std::string& name = "flight.png") {
  using namespace std::chrono_literals;
  const auto sky = [](const testsupport::Pixel& p) { return p[2] > 150 && p[2] > p[0] + 30; };
  return WaitFor([&] {
    shot = program.Shoot(name);
    // The 2D cockpit's scene ends at the glare shield, so the horizon lies above the middle.
    return shot.Whole() && shot.Matching(0, kViewH * 15 / 100, kViewW, kViewH / 4, sky, 2) > (kViewW / 2) * 19;
  }, 120s);
}

}  // namespace instantaction
