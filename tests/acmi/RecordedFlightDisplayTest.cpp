// The player's recording, on a real X display (Xvfb) with the sample installation: instant action
// flown with "-file" records from the start; leaving the flight with Escape and E converts the
// recording, so the recording folder then holds one dated tape that the outside reader accepts
// and no recording; the tape viewer then loads and plays that tape.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AcmiTestSupport.h"
#include "ExternalTool.h"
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
// buttons and the time text (at 640, 490).
constexpr int kRecordingsX = 72 + 120, kRecordingsY = 176 + 8 * 45 + 18;
constexpr int kFirstFileX = 252 + 20 + 70, kFirstFileY = 154 + 72 + 8;
constexpr int kLoadX = 252 + 20 + 40, kLoadY = 154 + 460 - 48 + 10;
constexpr int kViewLeft = 10, kViewTop = 60, kViewRight = 810, kViewBottom = 540;
constexpr int ViewButtonX(int slot) { return kViewLeft + 10 + 92 * slot + 43; }
constexpr int kViewButtonY = kViewTop + 480 + 40 + 12;
constexpr int kStopSlot = 2, kPlaySlot = 3, kStepBackSlot = 5, kStepSlot = 6;
constexpr int kTimeLeft = kViewLeft + 640, kTimeTop = kViewTop + 488, kTimeRight = kViewLeft + 790, kTimeBottom = kViewTop + 508;
// The control window 200000 (at 800, 60): the camera mode list 200024 (at 10, 40, 180 x 20),
// whose drop-down opens one pixel below it with rows 15 pixels apart inside a two-pixel frame (a
// click chooses a row on its label), in the list's order: cockpit, orbit, overhead, free, chase,
// fixed angle, target view; the target's ">" (at 70, 196, 40 x 24) and the free camera's Move
// area (at 105, 240, 90 x 60).
constexpr int kModeListX = 800 + 10 + 90, kModeListY = 60 + 40 + 10, kModeItemX = 800 + 10 + 2 + 10;
constexpr int ModeItemY(int row) { return 60 + 40 + 20 + 1 + 2 + 15 * row + 7; }
constexpr int kNextTargetX = 800 + 70 + 20, kNextTargetY = 60 + 196 + 12;
constexpr int kMoveX = 800 + 105 + 45, kMoveY = 60 + 240 + 55;  // 55 down the area: back 1100 ft
const char* const kCameraLog = "Tape viewer camera object ";

struct CameraLine {
  int entity = -1;
  std::string now;  // the tape's time as logged, in full
  double seconds = 0, x = 0, y = 0, z = 0;
};

// The view's debug lines "Tape viewer camera object %d at %s (%f s of tape): %f %f %f".
std::vector<CameraLine> CameraLines(const std::string& log) {
  std::vector<CameraLine> lines;
  for (size_t at = log.find(kCameraLog); at != std::string::npos; at = log.find(kCameraLog, at + 1)) {
    CameraLine line;
    char now[64] = {};
    if (std::sscanf(log.c_str() + at, "Tape viewer camera object %d at %63s (%lf s of tape): %lf %lf %lf", &line.entity,
                    now, &line.seconds, &line.x, &line.y, &line.z) == 6) {
      line.now = now;
      lines.push_back(line);
    }
  }
  return lines;
}

// With CALIX_KEEP_SHOTS naming a folder, the screenshots are copied there (to see a failure).
void KeepShots(const TempFolder& root) {
  const char* keep = std::getenv("CALIX_KEEP_SHOTS");
  if (keep == nullptr) return;
  for (const auto& entry : std::filesystem::directory_iterator(root.Path())) {
    if (entry.path().extension() != ".png" && entry.path().filename() != "out.txt") continue;
    std::error_code ignored;
    std::filesystem::copy_file(entry.path(), std::filesystem::path(keep) / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing, ignored);
  }
}

bool Reached(const testsupport::ProgramOnDisplay& program, double seconds) {
  const std::vector<CameraLine> lines = CameraLines(program.Log());
  return !lines.empty() && lines.back().seconds >= seconds;
}

}  // namespace

// After a recorded flight the main screen's button opens the tape list; the day's tape loads and
// plays (the view's picture and the time text change from one second to the next), the camera
// object at 5 s of tape time stands where the outside player puts it, a step back and forward
// while stopped gives the same picture again, and each of the seven camera modes chosen from the
// list shows the stopped tape its own way.
TEST(RecordedFlightDisplay, TheTapeViewerPlaysTheDaysTape) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  std::vector<std::filesystem::path> tapes;
  ASSERT_NO_FATAL_FAILURE(FlyRecordedFlight(program, server, "keydown Left sleep 4 keyup Left", &tapes));
  ASSERT_EQ(tapes.size(), 1u);
  std::this_thread::sleep_for(2s);
  // The player comes back later: the program starts again, with the day's tape in the recording
  // folder and the view's debug lines on.
  ASSERT_TRUE(program.Stop());
  program.StartAgain(server, std::string(kMenusLog) + " -log view=debug");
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
  EXPECT_LT(first.SameShare(second, kTimeLeft, kTimeTop, kTimeRight, kTimeBottom), 1.0) << "the time text advances";

  // The camera object (the player's aircraft) at 5 s of tape time, against the outside player at
  // the very time the view logged.
  ASSERT_TRUE(WaitFor([&] { return Reached(program, 5.5); }, 20s)) << "the tape plays past 5 s";
  program.Click(ViewButtonX(kStopSlot), kViewButtonY);
  {
    const std::vector<CameraLine> lines = CameraLines(program.Log());
    const CameraLine* at5 = &lines.front();
    for (const CameraLine& line : lines) {
      if (std::fabs(line.seconds - 5.0) < std::fabs(at5->seconds - 5.0)) at5 = &line;
    }
    ASSERT_LT(std::fabs(at5->seconds - 5.0), 0.2) << "a frame near 5 s";
    const std::string times = root.Path() + "/times.txt";
    std::ofstream(times) << at5->entity << " " << at5->now << "\n";
    std::istringstream outside(testsupport::RunTool("/usr/bin/python3 " + std::string(CALIX_TEST_SOURCE) +
                                                    "/tape_player.py interp '" + tapes[0].string() + "' '" + times + "'"));
    int exists = 0;
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(outside >> exists >> x >> y >> z);
    EXPECT_EQ(exists, 1);
    EXPECT_NEAR(at5->x, x, 0.5);
    EXPECT_NEAR(at5->y, y, 0.5);
    EXPECT_NEAR(at5->z, z, 0.5);
  }

  std::this_thread::sleep_for(2s);
  const testsupport::ScreenShot stopped = program.Shoot("stopped.png");
  program.Click(ViewButtonX(kStepBackSlot), kViewButtonY);
  program.Click(ViewButtonX(kStepSlot), kViewButtonY);
  program.MoveTo(kViewRight - 20, kViewTop + 20);
  std::this_thread::sleep_for(2s);
  const testsupport::ScreenShot returned = program.Shoot("returned.png");
  EXPECT_GT(stopped.SameShare(returned, kViewLeft, kViewTop, kViewRight, kViewBottom - 60), 0.97)
      << "a step back and forward returns the same picture";

  // The free camera starts where the cockpit was and is moved back; the target view looks at the
  // next object.
  const struct {
    int row;
    const char* name;
  } kModes[] = {{0, "cockpit"}, {3, "free"},  {2, "overhead"}, {5, "fixed angle"},
                {1, "orbit"},   {4, "chase"}, {6, "target view"}};
  std::vector<testsupport::ScreenShot> pictures;
  for (const auto& mode : kModes) {
    if (mode.row == 6) program.Click(kNextTargetX, kNextTargetY);
    program.Click(kModeListX, kModeListY);
    std::this_thread::sleep_for(500ms);
    program.Click(kModeItemX, ModeItemY(mode.row));
    if (mode.row == 3) program.Click(kMoveX, kMoveY);
    program.MoveTo(kViewRight - 20, kViewTop + 20);
    std::this_thread::sleep_for(2s);
    pictures.push_back(program.Shoot(std::string("mode") + std::to_string(mode.row) + ".png"));
    ASSERT_TRUE(pictures.back().Whole());
  }
  KeepShots(root);
  for (size_t i = 0; i < pictures.size(); ++i) {
    for (size_t j = i + 1; j < pictures.size(); ++j) {
      EXPECT_LT(pictures[i].SameShare(pictures[j], kViewLeft, kViewTop, kViewRight, kViewBottom), 0.99)
          << kModes[i].name << " and " << kModes[j].name << " show the tape differently";
    }
  }
  ASSERT_TRUE(program.Stop());
}
