/*
 * Records flights through the shared gACMIRec and checks the .flt file left behind, by its name,
 * by its size, or by letting AskFlt evaluate a Python expression over the decoded records r. The
 * usual path is to set the size option, call StartRecording, take FileName while the recording is
 * open, register entities for their serials, pass those serials in the records and stop. Stopping
 * appends the callsign list, so the file is decoded after that.
 */
#include "acmi/recorder/ACMIRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AcmiTestSupport.h"
#include "LogCapture.h"

namespace {

using acmitest::AskFlt;

class ACMIRecorderTest : public acmitest::RecordingFolder {};

// Leaves a file of exactly one byte, so a size of 1 later shows that the recorder did not write
// over it.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

// The coordinates and angles are sums of powers of two, which a float holds exactly, so the reader
// prints them back as 1.5 or -0.125 without rounding digits. radarTarget is -1 until a caller puts
// a serial there.
FlightAircraftRecord Aircraft(float time, int32_t uid) {
  FlightAircraftRecord record;
  record.position.header.time = time;
  record.position.entityType = 100;
  record.position.uid = uid;
  record.position.x = 1.5f, record.position.y = -2.5f, record.position.z = -1000.0f;
  record.position.yaw = 0.5f, record.position.pitch = 0.25f, record.position.roll = -0.125f;
  record.radarTarget = -1;
  return record;
}

// One record of every type the writers make.
void WriteEveryType() {
  // The calls follow the order of types that TheOutsideReaderDecodesEveryRecordType expects, so a
  // record added or moved here changes its list. Serials are handed out from 1: the generic entity
  // gets 1, the aircraft 2 and the feature 3, which makes the callsign count 4.
  FlightPositionRecord position;
  position.header.time = 1.0f;
  position.entityType = 7, position.uid = gACMIRec.AddEntity(10, 1, nullptr, 0);
  gACMIRec.RecordGenericPosition(position);
  gACMIRec.RecordMissilePosition(position, 0);
  // The second argument picks the record type: the same position becomes type 1 with 0 and type 14
  // with 1.
  gACMIRec.RecordMissilePosition(position, 1);
  gACMIRec.RecordChaffPosition(position);
  gACMIRec.RecordFlarePosition(position);
  FlightAircraftRecord aircraft = Aircraft(1.0f, gACMIRec.AddEntity(11, 1, "Viper 1-1", 2));
  aircraft.radarTarget = position.uid;
  gACMIRec.RecordAircraftPosition(aircraft);
  FlightFeatureRecord feature;
  feature.uid = gACMIRec.AddEntity(12, 1, nullptr, 0), feature.leadUid = -1, feature.slot = 3;
  gACMIRec.RecordFeaturePosition(feature);
  FlightTracerRecord tracer;
  gACMIRec.RecordTracer(tracer);
  FlightEffectRecord effect;
  effect.timeToLive = 4.0f;
  gACMIRec.RecordEffectEvent(effect);
  FlightMovingEffectRecord moving;
  gACMIRec.RecordMovingEffect(moving);
  FlightStateRecord state;
  state.uid = aircraft.position.uid, state.number = 2, state.value = 1;
  gACMIRec.RecordSwitch(state);
  gACMIRec.RecordDOF(state);
  FlightRecordHeader mark;
  gACMIRec.RecordTimeMark(mark);
  FlightFeatureStatusRecord status;
  status.uid = feature.uid, status.status = 3, status.previous = 2;
  gACMIRec.RecordFeatureStatus(status);
}

TEST_F(ACMIRecorderTest, SizeOptionZeroNeverStarts) {
  gPlayerOptions.RecordingSizeMB = 0;
  gACMIRec.StartRecording();
  EXPECT_FALSE(gACMIRec.IsRecording());
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
  EXPECT_EQ(gACMIRec.GetTapePercent(), 0);  // no division by the zero limit
}

// The search fills a gap before it goes past the highest number: with 0 and 2 present it takes 1.
TEST_F(ACMIRecorderTest, TakesTheLowestFreeNumber) {
  struct Case {
    std::vector<std::string> existing;
    std::string expected;
  } cases[] = {
      {{}, "acmi0000.flt"},
      {{"acmi0000.flt", "acmi0002.flt"}, "acmi0001.flt"},
      {{"acmi0000.flt", "acmi0001.flt"}, "acmi0002.flt"},
  };
  for (const Case& c : cases) {
    // The recording made by the previous case is still in the folder and would occupy a number in
    // this one.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) std::filesystem::remove(entry);
    for (const std::string& name : c.existing) Touch(Path(name));
    gACMIRec.StartRecording();
    EXPECT_TRUE(gACMIRec.IsRecording());
    EXPECT_EQ(std::filesystem::path(platform::fs::NativePath(gACMIRec.FileName())).filename().string(), c.expected);
    gACMIRec.StopRecording();
  }
}

TEST_F(ACMIRecorderTest, EveryNameTakenStartsNothingAndOverwritesNothing) {
  // The bound is inclusive: one name left free would let the recording start.
  for (int i = 0; i <= ACMIRecorder::kMaxFileNumber; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "acmi%04d.flt", i);
    Touch(Path(name));
  }
  LogCapture log;
  gACMIRec.StartRecording();
  EXPECT_FALSE(gACMIRec.IsRecording());
  EXPECT_EQ(std::filesystem::file_size(Path("acmi9999.flt")), 1u);
  EXPECT_NE(log.Text().find("ACMI Recording not started"), std::string::npos);
}

// AddEntity called again with the same first two arguments keeps to the entity it already has, so
// these four calls make two serials, 1 and 2. The list is indexed by serial, hence 2 + 1 = 3
// entries with a blank entry 0.
TEST_F(ACMIRecorderTest, StopEndsWithOneCallsignListOfHighestSerialPlusOne) {
  gACMIRec.StartRecording();
  ASSERT_TRUE(gACMIRec.IsRecording());
  const std::string file = platform::fs::NativePath(gACMIRec.FileName());
  const int32_t a = gACMIRec.AddEntity(1, 1, nullptr, 0);
  gACMIRec.AddEntity(2, 1, "Falcon 1-2", 3);
  gACMIRec.AddEntity(1, 1, "Falcon 1-1", 2);  // a late callsign
  gACMIRec.AddEntity(1, 1, nullptr, 0);       // does not erase it
  FlightAircraftRecord record = Aircraft(2.0f, a);
  gACMIRec.RecordAircraftPosition(record);
  gACMIRec.StopRecording();
  EXPECT_FALSE(gACMIRec.IsRecording());
  EXPECT_EQ(AskFlt(file, "[x['type'] for x in r].count(13), r[-1]['type'], r[-1]['count'], r[-1]['time']"),
            "1 13 3 0.0");
  EXPECT_EQ(AskFlt(file, "r[-1]['entries']"),
            "[{'callsign': '', 'colour': 0}, {'callsign': 'Falcon 1-1', 'colour': 2}, "
            "{'callsign': 'Falcon 1-2', 'colour': 3}]");
}

TEST_F(ACMIRecorderTest, TheOutsideReaderDecodesEveryRecordType) {
  gACMIRec.StartRecording();
  const std::string file = platform::fs::NativePath(gACMIRec.FileName());
  WriteEveryType();
  gACMIRec.StopRecording();
  // The snapshot's time mark, then the records in the order written.
  EXPECT_EQ(AskFlt(file, "[x['type'] for x in r]"), "[11, 0, 1, 14, 9, 10, 3, 2, 4, 5, 6, 7, 8, 11, 12, 13]");
  EXPECT_EQ(AskFlt(file, "[(x['uid'], x['radarTarget'], x['x'], x['roll']) for x in r if x['type'] == 3]"),
            "[(2, 1, 1.5, -0.125)]");
  EXPECT_EQ(AskFlt(file, "r[-1]['count'], r[-1]['entries'][2]"), "4 {'callsign': 'Viper 1-1', 'colour': 2}");
}

// A megabyte counts as 1,000,000 bytes here, and the record that crosses the limit is still
// written whole. After 17543 aircraft records the file holds 5 + 57 * 17543 = 999,956 bytes, so
// record 17544 crosses, at 1,000,013.
TEST_F(ACMIRecorderTest, ReachingTheLimitClosesTheFileAndAsksForTheNext) {
  gPlayerOptions.RecordingSizeMB = 1;
  gACMIRec.StartRecording();
  const std::string first = platform::fs::NativePath(gACMIRec.FileName());
  EXPECT_EQ(gACMIRec.GetTapePercent(), 0);
  const int32_t uid = gACMIRec.AddEntity(1, 1, "Falcon", 1);
  int written = 0;
  bool halfway = false;
  while (gACMIRec.IsRecording()) {
    FlightAircraftRecord record = Aircraft(static_cast<float>(written), uid);
    gACMIRec.RecordAircraftPosition(record);
    ++written;
    // IsRecording is asked again because the write just made may have closed the file.
    if (gACMIRec.IsRecording() && gACMIRec.GetTapePercent() == 5) halfway = true;
  }
  EXPECT_TRUE(halfway);
  // The recorder does not open the next file itself. It leaves a request for the sim driver, whose
  // part the test plays below by calling ToggleRecording.
  EXPECT_EQ(SimDriver.acmiToggleRequest.load(), 1);
  // 5 bytes of time mark + the aircraft records up to the one that crossed 1,000,000 bytes.
  EXPECT_EQ(written, (1000000 - 5 + 56) / 57);
  // The callsign list comes on top of the limit: 9 bytes of type, time and count, then 20 bytes
  // each for the blank entry 0 and for Falcon.
  EXPECT_EQ(std::filesystem::file_size(first), 5u + 57u * written + 9u + 20u * 2u);
  EXPECT_EQ(AskFlt(first, "r[-1]['type'], r[0]['type']"), "13 11");
  gACMIRec.ToggleRecording();  // the sim driver's next cycle
  ASSERT_TRUE(gACMIRec.IsRecording());
  const std::string second = platform::fs::NativePath(gACMIRec.FileName());
  EXPECT_NE(second, first);
  gACMIRec.StopRecording();
  EXPECT_EQ(AskFlt(second, "[x['type'] for x in r]"), "[11, 13]");
}

TEST_F(ACMIRecorderTest, ByteCountKeepsGrowingPastTheFloatRange) {
  // A float count stops growing by 57 past 2^30 bytes; the 64-bit count does not.
  gPlayerOptions.RecordingSizeMB = 2000;
  gACMIRec.StartRecording();
  // Taken after the start, so the time mark is not in the difference: 10 records of 57 bytes make
  // 570. Between 2^30 and 2^31 neighbouring floats are 128 apart, so adding 57 to one rounds back
  // to the same value.
  const uint64_t before = gACMIRec.ByteCount();
  FlightAircraftRecord record = Aircraft(0.0f, 1);
  for (int i = 0; i < 10; ++i) gACMIRec.RecordAircraftPosition(record);
  EXPECT_EQ(gACMIRec.ByteCount() - before, 570u);
}

TEST_F(ACMIRecorderTest, AFailedWriteStopsRecordingForTheRun) {
  gACMIRec.StartRecording();
  const std::string file = platform::fs::NativePath(gACMIRec.FileName());
  // The count begins here, after the time mark has been written: two aircraft records succeed and
  // the third fails. Just that one write fails, so the closing callsign list still reaches the
  // file.
  platform::fs::FailNthWrite(3);
  FlightAircraftRecord record = Aircraft(1.0f, gACMIRec.AddEntity(1, 1, nullptr, 0));
  for (int i = 0; i < 5; ++i) gACMIRec.RecordAircraftPosition(record);
  EXPECT_FALSE(gACMIRec.IsRecording());
  EXPECT_EQ(gACMIWriteFailed.load(), 1);
  // The two records before the failed one and the callsign list stay readable.
  EXPECT_EQ(AskFlt(file, "[x['type'] for x in r]"), "[11, 3, 3, 13]");
  platform::fs::FailNthWrite(0);
  // Writes work again at this point, so the refusal comes from the failure remembered earlier.
  // acmi0001.flt is the name a new recording would have taken.
  gACMIRec.StartRecording();
  EXPECT_FALSE(gACMIRec.IsRecording());
  EXPECT_FALSE(std::filesystem::exists(Path("acmi0001.flt")));
}

TEST_F(ACMIRecorderTest, ToggleStartsAndStopsAndTheSessionFlagFollows) {
  gACMIRec.ToggleRecording();
  EXPECT_TRUE(gACMIRec.IsRecording());
  // The meter text is ten dashes as soon as a recording starts.
  EXPECT_EQ(std::string(gACMIMeterText), "----------");
  gACMIRec.ToggleRecording();
  EXPECT_FALSE(gACMIRec.IsRecording());
  EXPECT_TRUE(std::filesystem::exists(Path("acmi0000.flt")));
}

}  // namespace
