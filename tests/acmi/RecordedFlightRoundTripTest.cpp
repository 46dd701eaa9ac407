// A recorded flight read back: the sample fighter flies 20 s of sim time with the recorder on,
// through the recorder's own sim-hook answers, while the test notes its true position and angles
// at the start of every frame (where its position record is taken); after the import the outside
// reader's positions equal the truth at the record times, every 16th frame.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "AcmiTestSupport.h"
#include "AircraftTestSupport.h"
#include "RecordedFlightFixture.h"
#include "acmi/recorder/ACMIRecorder.h"
#include "acmi/tape/ACMITape.h"
#include "shell/RecorderHooks.h"
#include "sim/core/objects/SimDriver.h"

namespace simtest {
namespace {

struct Truth {
  double x, y, z, yaw, pitch, roll;
};

using RecordedFlightTest = RecordedFlightFixture;

TEST_F(RecordedFlightTest, ThePositionsReadBackAreTheFlightsTruth) {
  AircraftClass* a = StartRecordedFlight();
  ASSERT_TRUE(gACMIRec.IsRecording());
  const std::string recording = platform::fs::NativePath(gACMIRec.FileName());
  std::map<uint32_t, Truth> truth;  // by sim clock ms
  for (int frame = 0; frame < 20 * 50; ++frame) {
    gSimElapsedMs += 20;
    ++gSimFrameCount;
    truth[gSimElapsedMs.load()] = Truth{a->XPos(), a->YPos(), a->ZPos(), a->Yaw(), a->Pitch(), a->Roll()};
    a->Exec();
  }
  gACMIRec.StopRecording();
  // The opening snapshot: the time mark, the player's position, one record per switch and DOF.
  const std::string kept = folder_ / "kept.flt";
  std::filesystem::copy_file(recording, kept);
  const int snapshot = 2 + a->SwitchCount() + a->DOFCount();
  EXPECT_EQ(acmitest::AskFlt(kept, "[x['type'] for x in r[:" + std::to_string(snapshot) + "]]"),
            acmitest::AskFlt(kept, "[11, 3] + [7] * " + std::to_string(a->SwitchCount()) + " + [8] * " +
                                       std::to_string(a->DOFCount())));
  EXPECT_EQ(acmitest::AskFlt(kept, "round(r[1]['time'], 3), r[1]['uid'], r[1]['radarTarget']"), "100.0 1 -1");
  const std::string tape = folder_ / "flight.vhs";
  ASSERT_EQ(ACMITape::Import(recording, tape), 1);
  // The player's aircraft: each position's time, place and angles, one per line.
  const std::string table = acmitest::AskTape(
      tape, "'\\\\n'.join('%.6f %.9g %.9g %.9g %.9g %.9g %.9g' % (p['time'], p['x'], p['y'], p['z'], p['yaw'], "
            "p['pitch'], p['roll']) for e in t['entities'] if e['flags'] == 4 "
            "for p in [r for r in t['positions'] if r['offset'] in e['positions']])");
  std::istringstream lines(table);
  int compared = 0;
  double time = 0, x = 0, y = 0, z = 0, yaw = 0, pitch = 0, roll = 0;
  while (lines >> time >> x >> y >> z >> yaw >> pitch >> roll) {
    const auto ms = static_cast<uint32_t>(std::lround(time * 1000.0));
    const auto found = truth.find(ms);
    if (found == truth.end()) continue;  // the snapshot's record, before the first frame
    const Truth& t = found->second;
    EXPECT_NEAR(x, t.x, 0.01) << ms;
    EXPECT_NEAR(y, t.y, 0.01) << ms;
    EXPECT_NEAR(z, t.z, 0.01) << ms;
    EXPECT_NEAR(yaw, t.yaw, 1e-6) << ms;
    EXPECT_NEAR(pitch, t.pitch, 1e-6) << ms;
    EXPECT_NEAR(roll, t.roll, 1e-6) << ms;
    ++compared;
  }
  EXPECT_GE(compared, 20 * 50 / 16 - 1);
  EXPECT_GT(std::abs(truth.rbegin()->second.x - truth.begin()->second.x), 1000.0) << "the fighter flew";
}

}  // namespace
}  // namespace simtest
