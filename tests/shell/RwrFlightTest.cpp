// The player's warning receiver in a flight of the program itself: instant action on the sample
// installation. The program's own start-up gives the player's aircraft its receiver, whose frame
// publishes the contact block of the shared flight-data area; an outside program (a Python reader
// with mmap and struct) reads it while the sim runs: every entry it has not filled holds symbol -1
// (a zeroed area would hold 0), the count matches the filled entries and each filled entry carries
// a symbol, a bearing and 0/1 flags.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "ExternalTool.h"
#include "InstantActionOnDisplay.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"

using namespace instantaction;

namespace {

using namespace std::chrono_literals;

std::map<std::string, std::string> ReadSharedArea() {
  const std::string out = testsupport::RunTool(std::string(SYSTEM_PYTHON) + " " + CALIX_SOURCE +
                                               "/tests/sim/shared_flight_reader.py read 2>/dev/null");
  std::map<std::string, std::string> fields;
  std::istringstream lines(out);
  std::string name, value;
  while (lines >> name >> value) fields[name] = value;
  return fields;
}

int Int(const std::map<std::string, std::string>& fields, const std::string& name) {
  const auto it = fields.find(name);
  return it == fields.end() ? -99 : std::stoi(it->second);
}

}  // namespace

TEST(RwrFlight, ThePlayersReceiverPublishesItsContactBlockWhileTheSimRuns) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  ASSERT_TRUE(StartFlight(program, server));
  std::map<std::string, std::string> fields;
  const bool published = WaitFor([&] {
    fields = ReadSharedArea();
    return Int(fields, "versionNum") == 111 && Int(fields, "rwrSymbol[39]") == -1;
  }, 120s);
  ASSERT_TRUE(published) << "the receiver's block: version " << Int(fields, "versionNum") << ", last symbol "
                         << Int(fields, "rwrSymbol[39]") << "\n" << program.Log();
  const int count = Int(fields, "rwrCount");
  ASSERT_GE(count, 0);
  ASSERT_LE(count, 16);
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
