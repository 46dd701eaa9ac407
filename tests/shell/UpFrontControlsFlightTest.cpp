// In an instant-action flight on a real X display (Xvfb), a key bound to the up-front controls'
// LIST key turns the data entry display from the CNI home page to the LIST menu: an outside
// program (a Python reader of the shared flight-data area) reads the DED rows the frame copies
// from the panel, and the 2D cockpit's DED shows other cells than before.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "ExternalTool.h"
#include "InstantActionOnDisplay.h"
#include "ProgramOnDisplay.h"
#include "SharedFlightArea.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using namespace instantaction;

// The sample forward panel's DED on the 1024 x 768 flight display.
constexpr int kDedX0 = 420, kDedX1 = 605, kDedY0 = 600, kDedY1 = 660;

// The five DED rows of the shared area, as text (glyphs below 32 as '.').
std::vector<std::string> SharedDedRows() {
  std::map<std::string, std::string> fields = testsupport::ReadSharedFlightArea();
  std::vector<std::string> rows;
  for (int row = 0; row < 5; ++row) {
    const std::string hex = fields["dedLines[" + std::to_string(row) + "]"];
    std::string text;
    for (size_t i = 0; i + 1 < hex.size() && i < 50; i += 2) {
      const char c = static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
      text += c >= 32 && c < 127 ? c : c == '\0' ? ' ' : '.';
    }
    rows.push_back(text);
  }
  return rows;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string all;
  for (const std::string& row : rows) all += "|" + row + "|\n";
  return all;
}

// The DED cells' lit pixels (its green) of a shot.
std::vector<bool> DedCells(const testsupport::ScreenShot& shot) {
  std::vector<bool> lit;
  for (int y = kDedY0; y < kDedY1; ++y) {
    for (int x = kDedX0; x < kDedX1; ++x) {
      const testsupport::Pixel p = shot.At(x, y);
      lit.push_back(p[1] > 150 && p[0] < 100 && p[2] < 100);
    }
  }
  return lit;
}

}  // namespace

TEST(UpFrontControlsFlight, TheListKeyTurnsTheDedTheCockpitDrawsToTheListMenu) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  // Ctrl-F11 is the LIST key.
  WriteFile(program.PathOf("config/keystrokes.key"),
            ReadFile(program.PathOf("config/keystrokes.key")) + "SimICPLIST -1 0 0X57 2 0 0 1 \"LIST\"\n");
  ASSERT_TRUE(StartFlight(program, server));
  testsupport::ScreenShot before;
  ASSERT_TRUE(WaitForSky(program, before, "cni.png")) << program.Log();
  // The home page: the COMM radio and the steerpoint on its first row.
  std::vector<std::string> rows;
  ASSERT_TRUE(WaitFor([&] {
    rows = SharedDedRows();
    return rows.size() == 5 && rows[0].find("UHF") != std::string::npos && rows[0].find("STPT") != std::string::npos;
  }, 60s)) << Joined(rows) << program.Log();
  EXPECT_EQ(rows[0].find("LIST"), std::string::npos) << Joined(rows);
  std::this_thread::sleep_for(1s);
  before = program.Shoot("cni.png");
  const std::vector<bool> home = DedCells(before);
  int lit = 0;
  for (const bool on : home) lit += on ? 1 : 0;
  EXPECT_GT(lit, 100) << "the cockpit draws the home page";

  program.RunKeys("key ctrl+F11");
  ASSERT_TRUE(WaitFor([&] {
    rows = SharedDedRows();
    return rows.size() == 5 && rows[0].substr(10, 4) == "LIST";
  }, 30s)) << Joined(rows) << program.Log();
  EXPECT_EQ(rows[1].substr(1, 5), "1DEST") << Joined(rows);
  EXPECT_EQ(rows[3].substr(20, 5), "0MISC") << Joined(rows);
  std::this_thread::sleep_for(1s);
  const testsupport::ScreenShot after = program.Shoot("list.png");
  const std::vector<bool> menu = DedCells(after);
  ASSERT_EQ(menu.size(), home.size());
  int changed = 0;
  for (size_t i = 0; i < menu.size(); ++i) changed += menu[i] != home[i] ? 1 : 0;
  EXPECT_GT(changed, 100) << "the cockpit's DED shows the LIST menu";
  EXPECT_FALSE(program.LogHas("ICPClass::Exec: not built yet")) << program.Log();
}
