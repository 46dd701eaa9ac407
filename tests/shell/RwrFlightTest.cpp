// The player's warning receiver in a flight of the program itself: instant action on the sample
// installation. The program's own start-up gives the player's aircraft its receiver, whose frame
// publishes the contact block of the shared flight-data area; an outside program (a Python reader
// with mmap and struct) reads it while the sim runs: every entry it has not filled holds symbol -1
// (a zeroed area would hold 0), the count matches the filled entries and each filled entry carries
// a symbol, a bearing and 0/1 flags. The MFD's RWR page shows the receiver's scope.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "ExternalTool.h"
#include "InstantActionOnDisplay.h"
#include "ProgramOnDisplay.h"
#include "SharedFlightArea.h"
#include "TempFolder.h"

using namespace instantaction;

namespace {

using namespace std::chrono_literals;

// The left MFD on the 1024 x 768 flight display.
constexpr int kLeftMfdX0 = 140, kLeftMfdX1 = 410, kMfdY0 = 510, kMfdY1 = 750;

int Int(const std::map<std::string, std::string>& fields, const std::string& name) {
  const auto it = fields.find(name);
  return it == fields.end() ? -99 : std::stoi(it->second);
}

// Every entry past the count holds symbol -1; each filled one a symbol, a bearing and 0/1 flags.
void CheckEntries(std::map<std::string, std::string>& fields, int count) {
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    const std::string at = "[" + std::to_string(i) + "]";
    if (i >= count) {
      EXPECT_EQ(Int(fields, "rwrSymbol" + at), -1);
      EXPECT_EQ(Int(fields, "rwrFlag1" + at), 0);
      continue;
    }
    EXPECT_NE(Int(fields, "rwrSymbol" + at), -1);
    const float bearing = std::stof(fields["rwrBearing" + at]);
    EXPECT_TRUE(std::isfinite(bearing) && std::fabs(bearing) <= 3.1416f) << bearing;
    for (const char* flag : {"rwrFlag1", "rwrFlag2", "rwrFlag4", "rwrFlag5"}) {
      const int value = Int(fields, flag + at);
      EXPECT_TRUE(value == 0 || value == 1) << flag << " " << value;
    }
  }
}

}  // namespace

TEST(RwrFlight, ThePlayersReceiverPublishesItsContactBlockAndDrawsItsScopeOnTheMfd) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  ASSERT_TRUE(StartFlight(program, server));
  std::map<std::string, std::string> fields;
  const bool published = WaitFor([&] {
    fields = testsupport::ReadSharedFlightArea();
    return Int(fields, "versionNum") == 111 && Int(fields, "rwrSymbol[39]") == -1;
  }, 120s);
  ASSERT_TRUE(published) << "the receiver's block: version " << Int(fields, "versionNum") << ", last symbol "
                         << Int(fields, "rwrSymbol[39]") << "\n" << program.Log();
  const int count = Int(fields, "rwrCount");
  ASSERT_GE(count, 0);
  ASSERT_LE(count, 16);
  CheckEntries(fields, count);
  // The left MFD's menu page: its third button (the key SimCBEOSB_3L) brings up the receiver's
  // page, the scope's green rings, ticks and cross.
  const auto green = testsupport::Near(0, 255, 0, 40);
  const testsupport::ScreenShot menu = program.Shoot("menu.png");
  const int before = menu.Whole() ? menu.Matching(kLeftMfdX0, kMfdY0, kLeftMfdX1, kMfdY1, green) : 0;
  program.Key("ctrl+alt+3");
  int lit = 0;
  const bool scope = WaitFor([&] {
    const testsupport::ScreenShot shot = program.Shoot("rwr.png");
    lit = shot.Whole() ? shot.Matching(kLeftMfdX0, kMfdY0, kLeftMfdX1, kMfdY1, green) : 0;
    return lit > 1000 && lit > 2 * before;
  }, 30s);
  EXPECT_TRUE(scope) << "green pixels on the left MFD: " << before << " on the menu, " << lit << " after";
}
