// The head tracker client over loopback, fed by a Python peer that sends the six doubles of a
// head-tracking program: the angles' scaling and limits, the loss after 100 reads without a
// pose and the return with the next, the datagrams that are dropped, and no tracker without a
// port.
#include "sim/input/HeadTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "platform/net/Socket.h"

namespace {

// The rows give angles in degrees while the tracker reports radians: 30 degrees is 0.5236.
constexpr double kDegree = std::numbers::pi / 180.0;

// A port nobody holds now.
uint16_t FreePort() {
  // Declared before the socket and so destroyed after it, which keeps the network in use for the
  // socket's whole life.
  const platform::net::NetworkUse network;
  platform::net::Socket probe = platform::net::Socket::OpenUdp();
  // Binding to port 0 lets the system choose a free port, and LocalName reads back which one. Any
  // failure returns 0, the value that means no port.
  platform::net::SocketAddress local{platform::net::kLoopbackAddress, 0};
  if (!probe.Bind(local) || !probe.LocalName(&local)) return 0;
  return local.port;
}

class HeadTrackerTest : public testing::Test {
 protected:
  // The port is set before a test body runs, because HeadTrackerStart takes it from this global.
  HeadTrackerTest() : port_(FreePort()) { g_nHeadTrackerPort = port_; }
  ~HeadTrackerTest() override {
    // Runs after every test, including those that never got a tracker or have already shut it
    // down, so a second shutdown must do no harm. Clearing the port keeps it from later tests.
    HeadTrackerShutdown();
    g_nHeadTrackerPort = 0;
  }
  // Sends one datagram of the six values (x, y, z, yaw, pitch, roll) packed as `format`.
  void Send(const std::string& values, const std::string& format = "<6d") const {
    // The values are pasted in as Python expressions, so float('nan') works as well as a number.
    // The script stands inside double quotes on the command line and must itself use only single
    // ones. "<6d" packs little-endian without padding: 6 x 8 = 48 bytes.
    const std::string script = "import socket, struct\n"
                               "s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)\n"
                               "s.sendto(struct.pack('" + format + "', " + values + "), ('127.0.0.1', " +
                               std::to_string(port_) + "))\n";
    testsupport::RunTool(std::string(SYSTEM_PYTHON) + " -c \"" + script + "\"");
  }
  uint16_t port_;
};

TEST_F(HeadTrackerTest, WithoutAPortThereIsNoTrackerAndOneNotice) {
  // Undoes the port that the fixture's constructor has set.
  g_nHeadTrackerPort = 0;
  LogCapture log;
  TheLogFile.Configure("general notice");
  HeadTrackerStart(nullptr);
  EXPECT_FALSE(HeadTrackerOn());
  EXPECT_FALSE(HeadTrackerDataValid());
  EXPECT_EQ(log.Count("Head tracker: no port set"), 1);
  EXPECT_EQ(log.Count("TrackIR NPClient_Init failed. Is TrackIR software loaded?"), 0) << "no tracker is no fault";
}

TEST_F(HeadTrackerTest, AnglesAreScaledNegatedAndThePitchHeldWithinItsLimits) {
  struct Row {
    double yaw, pitch, roll;
    double wantYaw, wantPitch, wantRoll;
  };
  // Yaw and roll change sign but pitch does not. Pitch is held between -135 and 45 degrees, so 60
  // becomes 45 and -150 becomes -135, while 20 passes unchanged.
  const Row rows[] = {
      {30.0, 60.0, 10.0, -30.0, 45.0, -10.0},
      {-20.0, -150.0, 0.0, 20.0, -135.0, 0.0},
      {0.0, 20.0, -5.0, 0.0, 20.0, 5.0},
  };
  ASSERT_NE(port_, 0);
  HeadTrackerStart(nullptr);
  ASSERT_TRUE(HeadTrackerOn());
  for (const Row& row : rows) {
    Send("3.0, 6.0, -9.0, " + std::to_string(row.yaw) + ", " + std::to_string(row.pitch) + ", " +
         std::to_string(row.roll));
    HeadTrackerRead();
    const HeadTrackerValues v = HeadTrackerLast();
    EXPECT_NEAR(v.yaw, row.wantYaw * kDegree, 1e-5) << row.yaw;
    EXPECT_NEAR(v.pitch, row.wantPitch * kDegree, 1e-5) << row.pitch;
    EXPECT_NEAR(v.roll, row.wantRoll * kDegree, 1e-5) << row.roll;
    EXPECT_NEAR(v.x, 3.0 / kHeadTrackerRange, 1e-6);
    EXPECT_NEAR(v.y, -6.0 / kHeadTrackerRange, 1e-6) << "y negated";
    EXPECT_NEAR(v.z, -9.0 / kHeadTrackerRange, 1e-6);
    EXPECT_TRUE(HeadTrackerDataValid());
  }
}

TEST_F(HeadTrackerTest, MoreThanAHundredReadsWithoutAPoseLoseTrackingUntilTheNext) {
  HeadTrackerStart(nullptr);
  Send("0.0, 0.0, 0.0, 10.0, 0.0, 0.0");
  HeadTrackerRead();
  ASSERT_TRUE(HeadTrackerDataValid());
  // The pose just read starts the count afresh. Tracking survives 100 empty reads and is lost on
  // the next one.
  for (int i = 0; i < 100; ++i) HeadTrackerRead();
  EXPECT_TRUE(HeadTrackerDataValid()) << "100 reads without a pose";
  HeadTrackerRead();
  EXPECT_FALSE(HeadTrackerDataValid()) << "the 101st";
  // Starting from 1.0, a value no pose here produces, shows that the call really writes the yaw.
  float yaw = 1.0f, pitch = 1.0f;
  HeadTrackerAngles(&yaw, &pitch);
  EXPECT_NEAR(yaw, -10.0 * kDegree, 1e-5) << "the angles stay as they were";
  Send("0.0, 0.0, 0.0, 20.0, 0.0, 0.0");
  HeadTrackerRead();
  EXPECT_TRUE(HeadTrackerDataValid());
  HeadTrackerAngles(&yaw, &pitch);
  EXPECT_NEAR(yaw, -20.0 * kDegree, 1e-5);
}

TEST_F(HeadTrackerTest, MalformedDatagramsAndPosesWhilePausedAreNotTaken) {
  HeadTrackerStart(nullptr);
  Send("0.0, 0.0, 0.0, 10.0, 0.0, 0.0");
  HeadTrackerRead();
  struct Row {
    const char* values;
    const char* format;
    const char* why;
  };
  // Each row carries a yaw of 50, NaN or infinity, so a datagram wrongly taken would move the yaw
  // away from the -10 degrees of the first pose.
  const Row rows[] = {
      {"0.0, 0.0, 0.0, 50.0, 0.0", "<5d", "40 bytes"},
      {"0.0, 0.0, 0.0, 50.0, 0.0, 0.0, 0.0", "<7d", "56 bytes"},
      {"0.0, 0.0, 0.0, float('nan'), 0.0, 0.0", "<6d", "not a number"},
      {"0.0, 0.0, 0.0, float('inf'), 0.0, 0.0", "<6d", "infinite"},
  };
  for (const Row& row : rows) {
    Send(row.values, row.format);
    HeadTrackerRead();
    EXPECT_NEAR(HeadTrackerLast().yaw, -10.0 * kDegree, 1e-5) << row.why;
  }
  HeadTrackerStopDataAndShowCursor();
  Send("0.0, 0.0, 0.0, 60.0, 0.0, 0.0");
  HeadTrackerRead();
  EXPECT_NEAR(HeadTrackerLast().yaw, -10.0 * kDegree, 1e-5) << "paused";
  HeadTrackerResume();
  // 70 differs from the 60 sent during the pause, so the yaw shows which pose was taken.
  Send("0.0, 0.0, 0.0, 70.0, 0.0, 0.0");
  HeadTrackerRead();
  EXPECT_NEAR(HeadTrackerLast().yaw, -70.0 * kDegree, 1e-5) << "resumed";
}

TEST_F(HeadTrackerTest, StartComputesThePanelTriggersAndStopTurnsTheTrackerOff) {
  HeadTrackerStart(nullptr);
  // The cast drops the fraction: a setting of 0.5 would give 8191.5 and so a trigger of 8191.
  EXPECT_EQ(HeadTrackerYawTrigger(), static_cast<int>(g_fTrackIR2DYawTriggerPercent * 16383));
  EXPECT_EQ(HeadTrackerPitchTrigger(), static_cast<int>(g_fTrackIR2DPitchTriggerPercent * 16383));
  HeadTrackerShutdown();
  EXPECT_FALSE(HeadTrackerOn());
  EXPECT_FALSE(HeadTrackerDataValid());
}

}  // namespace
