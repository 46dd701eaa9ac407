// The comms screen's Internet tab driven on a real X display (Xvfb) with xdotool: the sample's
// history shows its rows; an address typed and added with a description becomes an entry of the
// history file; a right double click on its row opens the edit window, and a changed description
// saved there is what the file then holds (read by an independent Python reader of the file).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's Comms button; the comms window at (112, 96): its Internet tab at
// (170, 44), the address box at (120, 84), "Add to history" at (20, 410) and the history list at
// (20, 140) with rows 15 high. The add window at (312, 300): the description box at (16, 60) and
// OK at (16, 116). The edit window at (312, 260): the description box at (16, 90), save at (16, 176).
constexpr int kCommsX = 72 + 120, kCommsY = 176 + 18 + 6 * 45;
constexpr int kInternetTabX = 112 + 170 + 70, kInternetTabY = 96 + 44 + 10;
constexpr int kAddressX = 112 + 120 + 150, kAddressY = 96 + 84 + 9;
constexpr int kAddX = 112 + 20 + 75, kAddY = 96 + 410 + 18;
constexpr int kAddDescriptionX = 312 + 16 + 184, kAddDescriptionY = 300 + 60 + 9;
constexpr int kAddOkX = 312 + 16 + 60, kAddOkY = 300 + 116 + 18;
constexpr int kListLeft = 112 + 20, kListTop = 96 + 140, kRowHeight = 15;
constexpr int kEditDescriptionX = 312 + 16 + 184, kEditDescriptionY = 260 + 90 + 9;
constexpr int kSaveX = 312 + 16 + 60, kSaveY = 260 + 176 + 18;

std::string PeerReads(const std::string& path) {
  return testsupport::RunTool(std::string(SYSTEM_PYTHON) + " '" + CALIX_SOURCE +
                              "/tests/ui/screens/data/com_history_peer.py' read '" + path + "'");
}

}  // namespace

TEST(ConnectionHistoryDisplay, AnAddedServerIsSavedAndItsEditedDescriptionReplacesIt) {
  const TempFolder root;
  const testsupport::XServer screen(kScreenWidth, kScreenHeight, {"-wr"});
  if (!screen.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path(), "player");
  program.Start(screen, "-log general=notice -log gui=notice -log options=flush", 240);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log();
  const std::string file = program.PathOf("config/comHistory.dat");

  program.Click(kCommsX, kCommsY);
  std::this_thread::sleep_for(3s);
  program.Click(kInternetTabX, kInternetTabY);
  program.Click(kAddressX, kAddressY);
  program.Type("192.0.2.77");
  program.Click(kAddX, kAddY);
  std::this_thread::sleep_for(1s);
  program.Click(kAddDescriptionX, kAddDescriptionY);
  program.Type("Typed server");
  program.Click(kAddOkX, kAddOkY);
  ASSERT_TRUE(WaitFor([&] { return PeerReads(file).find(R"("192.0.2.77", "Typed server")") != std::string::npos; }, 20s))
      << PeerReads(file) << program.Log();
  EXPECT_EQ(PeerReads(file).find("Old friend's server"), std::string::npos) << "the aged entry went at this write";

  // Its row is the last of the four shown (the kept one first, the aged one still in the list).
  const int rowY = kListTop + 3 * kRowHeight + kRowHeight / 2;
  program.Click(kListLeft + 60, rowY);
  program.RunKeys("click --repeat 2 --delay 80 3");
  std::this_thread::sleep_for(1s);
  program.Click(kEditDescriptionX, kEditDescriptionY);
  program.RunKeys("key End key --repeat 20 --delay 30 BackSpace");
  program.Type("Renamed server");
  program.Click(kSaveX, kSaveY);
  EXPECT_TRUE(WaitFor([&] { return PeerReads(file).find(R"("192.0.2.77", "Renamed server")") != std::string::npos; }, 20s))
      << PeerReads(file) << program.Log();
  EXPECT_EQ(PeerReads(file).find("Typed server"), std::string::npos);
  program.Stop();
}
