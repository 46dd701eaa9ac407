// The program's X server goes away under it (Xvfb killed, as a crashed server or a closed remote
// session ends): the program ends within seconds with its own exit code and a last log line,
// at the menus and in flight (where the sim's thread draws), instead of hanging in its exit.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

#include "InstantActionOnDisplay.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"
#include "WaitFor.h"
#include "platform/desktop/DisplayLoss.h"

namespace {

using namespace std::chrono_literals;

enum class Where { menus, flight, boxBeforeTheWindow, boxCutOffBeforeTheWindow };
struct Place {
  const char* name;
  Where where;
};
void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

class DisplayLoss : public ::testing::TestWithParam<Place> {};

TEST_P(DisplayLoss, EndsTheProgramWithinSeconds) {
  const TempFolder root;
  testsupport::XServer server(instantaction::kScreenWidth, instantaction::kScreenHeight);
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  switch (GetParam().where) {
    case Where::flight:
      ASSERT_TRUE(instantaction::StartFlight(program, server));
      ASSERT_TRUE(WaitFor([&] { return program.Shoot("flying.png").Whole(); }, 120s));
      break;
    case Where::menus:
      program.Start(server);
      ASSERT_TRUE(program.WaitForMenus()) << program.Log();
      break;
    case Where::boxBeforeTheWindow:
    case Where::boxCutOffBeforeTheWindow:
      // Without its theater's map start-up stops at a message box, before any window opens.
      std::filesystem::remove(program.PathOf("terrdata/korea/terrain/Theater.map"));
      program.Start(server);
      ASSERT_TRUE(WaitFor([&] {
        const std::string windows = testsupport::RunTool("xwininfo -display " + server.Name() + " -root -tree");
        return windows.find("\"Fatal Error !!!\"") != std::string::npos;
      }, 60s)) << "no box on the screen\n" << program.Output();
      ASSERT_NE(program.Output().find("No Theater found"), std::string::npos) << program.Output();
      break;
  }
  if (GetParam().where == Where::boxCutOffBeforeTheWindow) {
    // The server drops the box's connection and stays up: the display's name answers again, as it
    // does when another server has taken the number over by the time the program looks.
    const std::string box = testsupport::RunTool("xwininfo -display " + server.Name() + " -name 'Fatal Error !!!'");
    const size_t id = box.find("Window id: ");
    ASSERT_NE(id, std::string::npos) << box;
    const std::string window = box.substr(id + 11, box.find(' ', id + 11) - (id + 11));
    testsupport::RunTool("xkill -display " + server.Name() + " -id " + window + " 2>&1");
  } else {
    server.Kill();
  }
  const bool ended = program.WaitForEnd(15s);
  // A program hung in its exit ignores SIGTERM and would outlive the test.
  if (!ended) ::kill(program.ProgramId(), SIGKILL);
  ASSERT_TRUE(ended) << "still running after its display went away\n" << program.Log();
  EXPECT_EQ(program.ExitCode(), platform::kExitDisplayLost) << program.Output();
  EXPECT_TRUE(program.LogHas("The display is lost: the program ends")) << program.Log();
  EXPECT_NE(program.Output().find("the connection to the X display is lost"), std::string::npos) << program.Output();
}

INSTANTIATE_TEST_SUITE_P(Places, DisplayLoss,
                         ::testing::Values(Place{"AtTheMenus", Where::menus}, Place{"InFlight", Where::flight},
                                           Place{"AtAMessageBoxBeforeTheWindow", Where::boxBeforeTheWindow},
                                           Place{"AtAMessageBoxWhoseConnectionAloneIsCut",
                                                 Where::boxCutOffBeforeTheWindow}),
                         [](const ::testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

}  // namespace
