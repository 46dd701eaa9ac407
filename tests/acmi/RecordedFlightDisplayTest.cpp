// The player's recording, on a real X display (Xvfb) with the sample installation: instant action
// flown with "-file" records from the start; leaving the flight with Escape and E converts the
// recording, so the recording folder then holds one dated tape that the outside reader accepts
// and no recording; the tape viewer then loads and plays that tape.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "AcmiTestSupport.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's Instant Action button and the settings window's Fly button.
constexpr int kInstantX = 72 + 120, kInstantY = 176 + 18;
constexpr int kFlyX = 40 + 330 + 55, kFlyY = 110 + 292 + 12;

std::vector<std::filesystem::path> FilesEndingIn(const std::string& folder, const std::string& suffix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// Instant action flown with "-file" from the main screen until a recording starts; `keys` (if
// any) go to the flight, then it flies on for ten seconds and is left with Escape and E. Waits
// for the tape import and the menus' return, and gives the tapes then in the recording folder.
void FlyRecordedFlight(testsupport::ProgramOnDisplay& program, const testsupport::XServer& server,
                       const std::string& keys, std::vector<std::filesystem::path>* tapes) {
  program.Start(server, std::string(kMenusLog) + " -file");
  ASSERT_TRUE(program.WaitForMenus()) << program.Log();
  program.Click(kInstantX, kInstantY);
  std::this_thread::sleep_for(2s);
  program.Click(kFlyX, kFlyY);
  ASSERT_TRUE(WaitFor([&] { return program.LogHas("Attaching player to aircraft"); }, 120s)) << program.Log();
  ASSERT_TRUE(WaitFor([&] { return !FilesEndingIn(program.Data(), ".flt").empty(); }, 60s)) << "a recording starts";
  if (!keys.empty()) program.RunKeys(keys);
  std::this_thread::sleep_for(10s);
  program.Key("Escape");
  std::this_thread::sleep_for(3s);
  program.Key("e");
  ASSERT_TRUE(WaitFor([&] { return program.LogHas("Importing ACMI tape 1 of 1"); }, 120s)) << program.Log();
  ASSERT_TRUE(WaitFor([&] { return program.LogCount(kMenusUp) == 2; }, 120s)) << "the menus came back";
  *tapes = FilesEndingIn(program.Data(), ".vhs");
}

}  // namespace

TEST(RecordedFlightDisplay, AFlightFlownWithFileLeavesOneTapeAndNoRecording) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  std::vector<std::filesystem::path> tapes;
  ASSERT_NO_FATAL_FAILURE(FlyRecordedFlight(program, server, "", &tapes));
  ASSERT_EQ(tapes.size(), 1u);
  char today[16];
  const std::time_t now = std::time(nullptr);
  std::strftime(today, sizeof today, "%Y-%m-%d", std::localtime(&now));
  EXPECT_EQ(tapes[0].filename().string(), std::string("TAPE_") + today + "_0001.vhs");
  EXPECT_TRUE(FilesEndingIn(program.Data(), ".flt").empty());
  // The player's aircraft is in the tape with its positions, and the callsign list closed it.
  EXPECT_EQ(acmitest::AskTape(tapes[0].string(),
                              "any(e['flags'] == 4 and len(e['positions']) > 1 for e in t['entities']), "
                              "t['callsigns'] is not None, t['header']['totalTime'] > 5"),
            "True True True");
  ASSERT_TRUE(program.Stop());
}

namespace {

// The main screen's Flight Recordings button (the ninth), the file window's first listed file and
// its load button, and in the tape viewer's window 200137 (at 10, 60) its play, stop and step
// buttons.
constexpr int kRecordingsX = 72 + 120, kRecordingsY = 176 + 8 * 45 + 18;
constexpr int kFirstFileX = 252 + 20 + 70, kFirstFileY = 154 + 72 + 8;
constexpr int kLoadX = 252 + 20 + 40, kLoadY = 154 + 460 - 48 + 10;
constexpr int kViewLeft = 10, kViewTop = 60, kViewRight = 810, kViewBottom = 540;
constexpr int ViewButtonX(int slot) { return kViewLeft + 10 + 92 * slot + 43; }
constexpr int kViewButtonY = kViewTop + 480 + 40 + 12;
constexpr int kStopSlot = 2, kPlaySlot = 3, kStepBackSlot = 5, kStepSlot = 6;

}  // namespace

// After a recorded flight the main screen's button opens the tape list; the day's tape loads and
// plays (the view's picture changes from one second to the next), and a step back and forward
// while stopped gives the same picture again.
TEST(RecordedFlightDisplay, TheTapeViewerPlaysTheDaysTape) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  std::vector<std::filesystem::path> tapes;
  ASSERT_NO_FATAL_FAILURE(FlyRecordedFlight(program, server, "keydown Left sleep 4 keyup Left", &tapes));
  ASSERT_EQ(tapes.size(), 1u);
  std::this_thread::sleep_for(2s);
  // The menus came back on the instant action screen, which has no way to the main screen: the
  // program starts again on it, with the day's tape in the recording folder.
  ASSERT_TRUE(program.Stop());
  program.StartAgain(server);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log();

  program.Click(kRecordingsX, kRecordingsY);
  std::this_thread::sleep_for(2s);
  program.Click(kFirstFileX, kFirstFileY);  // the day's tape, the only one: its name goes to the name box
  program.Click(kLoadX, kLoadY);
  ASSERT_TRUE(WaitFor([&] { return !program.LogHas("Could not load ACMI Tape"); }, 5s));
  std::this_thread::sleep_for(3s);
  program.Click(ViewButtonX(kPlaySlot), kViewButtonY);
  std::this_thread::sleep_for(2s);
  const testsupport::ScreenShot first = program.Shoot("play1.png");
  std::this_thread::sleep_for(1s);
  const testsupport::ScreenShot second = program.Shoot("play2.png");
  ASSERT_TRUE(first.Whole() && second.Whole());
  EXPECT_LT(first.SameShare(second, kViewLeft, kViewTop, kViewRight, kViewBottom), 0.99) << "the view moves while playing";

  program.Click(ViewButtonX(kStopSlot), kViewButtonY);
  std::this_thread::sleep_for(2s);
  const testsupport::ScreenShot stopped = program.Shoot("stopped.png");
  program.Click(ViewButtonX(kStepBackSlot), kViewButtonY);
  program.Click(ViewButtonX(kStepSlot), kViewButtonY);
  program.MoveTo(kViewRight - 20, kViewTop + 20);
  std::this_thread::sleep_for(2s);
  const testsupport::ScreenShot returned = program.Shoot("returned.png");
  EXPECT_GT(stopped.SameShare(returned, kViewLeft, kViewTop, kViewRight, kViewBottom - 60), 0.97)
      << "a step back and forward returns the same picture";
  ASSERT_TRUE(program.Stop());
}
