#pragma once
// The way into the tactical engagement editor on the sample installation, for the tests that work
// in it on a real X display: the main screen's Tactical Engagement button, the sample's row of the
// engagement list, Edit, and the wait until the editor's tab bar shows.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ProgramOnDisplay.h"

namespace engagementeditor {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's fourth button (240 x 36, 45 apart from y 176); the engagement list
// window at (16, 60) with its first row at (16, 48), 16 high, and Edit at (114, 360), 90 x 24.
constexpr int kEngagementX = 72 + 120, kEngagementY = 176 + 3 * 45 + 18;
constexpr int kRowX = 16 + 16 + 20, kRowY = 60 + 48 + 8;
constexpr int kEditX = 16 + 114 + 45, kEditY = 60 + 360 + 12;
// The editor's tab bar at (16, 16), 80 x 24 tabs: Map at (8, 10), Teams at (92, 10), Victory at
// (176, 10), Save at (270, 10).
constexpr int kTabY = 16 + 10 + 12;
constexpr int kMapTabX = 16 + 8 + 40, kTeamsTabX = 16 + 92 + 40, kVictoryTabX = 16 + 176 + 40;
constexpr int kSaveX = 16 + 270 + 35, kSaveY = kTabY;
// The editor's map window at (16, 100), 660 x 560: its map area below the heading and the tool row
// (client area 0 at (8, 32), 644 x 494), a margin left out.
constexpr int kMapX0 = 16 + 20, kMapY0 = 100 + 40, kMapX1 = 16 + 640, kMapY1 = 100 + 520;

// Starts the program with the switches, opens the sample engagement in the editor and waits for
// its tab bar (the Save button's face) and a moment more for its first draw.
inline ::testing::AssertionResult OpenEditor(testsupport::ProgramOnDisplay& program, const testsupport::XServer& server,
                                             const std::string& switches) {
  using namespace std::chrono_literals;
  program.Start(server, switches, 240);
  if (!program.WaitForMenus()) return ::testing::AssertionFailure() << "no menus\n" << program.Log() << program.Output();
  program.Click(kEngagementX, kEngagementY);
  std::this_thread::sleep_for(3s);
  program.Click(kRowX, kRowY);
  std::this_thread::sleep_for(2s);
  program.Click(kEditX, kEditY);
  testsupport::ScreenShot shot;
  const bool open = WaitFor([&] {
    shot = program.Shoot("editor.png");
    return shot.Whole() &&
           shot.Share(kSaveX - 30, kSaveY - 8, kSaveX + 30, kSaveY + 8, testsupport::Near(60, 70, 90)) > 0.4;
  }, 60s);
  if (!open) return ::testing::AssertionFailure() << "the editor's tab bar\n" << program.Log();
  std::this_thread::sleep_for(2s);
  return ::testing::AssertionSuccess();
}

}  // namespace engagementeditor
