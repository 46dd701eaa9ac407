/*
 * Turns .flt recordings into .vhs tapes and checks the tapes with AskTape, which evaluates a
 * Python expression over the decoded tape t. The recordings come from the reader tool's fixtures,
 * from bytes written by hand or from the live recorder. Import returns 1 for a complete recording
 * and 0 for a damaged one, but in both cases it writes a tape and deletes the recording; when the
 * tape cannot be written the recording stays. The last tests go through ConvertRecordingsToTapes
 * and the chat command, which work on the whole folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AcmiTestSupport.h"
#include "acmi/tape/ACMITape.h"
#include "acmi/tape/TapeCheck.h"
#include "ui/screens/comms/CommsChat.h"

namespace {

using acmitest::AskTape;

class ACMITapeImportTest : public acmitest::RecordingFolder {
 protected:
  // The event source is global state, so TearDown sets it back to null before the folder goes;
  // otherwise it would stay installed for later tests.
  void SetUp() override {
    RecordingFolder::SetUp();
    SetTapeEventSource(&Events);
  }
  void TearDown() override {
    SetTapeEventSource(nullptr);
    RecordingFolder::TearDown();
  }
  // These become the tape's texts, which do not come from the recording. On the tape the "@01" of
  // the first reads " - ", and the 150 characters of the second are cut to 99.
  static std::vector<EvaluationEvent> Events() {
    return {{3600000, "Viper 1-1@01fired AIM-120 at MiG-29"}, {3660000, std::string(150, 'x')}};
  }
  // The path is the same for every fixture, so a test that loops over fixtures has one recording
  // at a time.
  std::string Fixture(const std::string& name) {
    const std::string path = Path("acmi0000.flt");
    testsupport::RunTool(acmitest::Reader() + "fixture " + name + " " + path);
    return path;
  }
  std::string Tape() const { return Path("tape.vhs"); }
};

TEST_F(ACMITapeImportTest, AHandMadeRecordingBecomesAValidTape) {
  const std::string recording = Fixture("small");
  EXPECT_EQ(ACMITape::Import(recording, Tape()), 1);
  EXPECT_FALSE(std::filesystem::exists(recording));
  // Ordinals count within a type: the three entities of type 100 get 1, 2 and 3, while the
  // missile, alone in type 200, has 1.
  const std::string tape = Tape();
  // Entities in order of first position: A, the missile, B, the generic of type 100.
  EXPECT_EQ(AskTape(tape, "[(e['uid'], e['type'], e['ordinal'], e['flags']) for e in t['entities']]"),
            "[(1, 100, 1, 4), (3, 200, 1, 1), (2, 100, 2, 4), (6, 100, 3, 0)]");
  // A's chain: two positions; the missile's chain; B's target uid 9 was never recorded.
  EXPECT_EQ(AskTape(tape, "[len(e['positions']) for e in t['entities']]"), "[2, 2, 2, 1]");
  EXPECT_EQ(AskTape(tape, "[t['positions'][i]['radarTarget'] for i in (0, 2, 5, 7)]"), "[2, -1, 2, -1]");
  // The long decimals are 0.2, 0.3 and 0.1 as 32-bit floats widened to double. Three different
  // values also show up angles stored in each other's place.
  EXPECT_EQ(AskTape(tape, "t['positions'][0]['pitch'], t['positions'][0]['roll'], t['positions'][0]['yaw']"),
            "0.20000000298023224 0.30000001192092896 0.10000000149011612");
  // A's events: the switch at 1.0 and the DOFs; uid 77's switch is written but in no chain.
  EXPECT_EQ(AskTape(tape, "len(t['entities'][0]['events']), t['header']['entityEvents']"), "3 4");
  // Features: uid 5 names uid 4 as its lead; the status of uid 8 keeps -1.
  EXPECT_EQ(AskTape(tape, "[(f['uid'], f['lead'], f['slot'], f['neighbourFlags']) for f in t['features']]"),
            "[(4, -1, 0, 16), (5, 0, 1, 8)]");
  // Features are referred to by their index in the tape's list, not by uid: 1 is uid 5, just as
  // its lead 0 above is uid 4.
  EXPECT_EQ(AskTape(tape, "[(e['feature'], e['status']) for e in t['featureEvents']]"), "[(1, 0), (-1, 2)]");
  // General events in order of appearance, the end index by end time.
  EXPECT_EQ(AskTape(tape, "[g['type'] for g in t['general']], t['endIndex']"),
            "[5, 4, 6] [[3.5, 2], [4.5, 1], [12.0, 0]]");
  // The total is a length, not an end time. A general event that runs until 12.0 does not stretch
  // it beyond 3.0.
  EXPECT_EQ(AskTape(tape, "t['header']['startTime'], t['header']['totalTime'], t['header']['timeOrigin']"),
            "1.0 3.0 0.0");
  EXPECT_EQ(AskTape(tape, "[c['callsign'] for c in t['callsigns']][:3]"), "['', 'Viper 1-1', 'Viper 1-2']");
  EXPECT_EQ(AskTape(tape, "t['texts'][0]['time'], t['texts'][0]['text'], len(t['texts'][1]['text'])"),
            "3600000 Viper 1-1 - fired AIM-120 at MiG-29 99");
}

TEST_F(ACMITapeImportTest, ARecordingCutShortKeepsItsCompleteRecords) {
  struct Case {
    const char* fixture;
    int positions;
    bool callsigns;
  } cases[] = {
      {"cut", 9, false},      // inside its callsign list (the program stopped during the flight)
      {"badtype", 2, false},  // a record type above 14 after three records
  };
  for (const Case& c : cases) {
    const std::string recording = Fixture(c.fixture);
    // The result 0 reports the damage, yet the tape has been written with what could be read, and
    // so the recording is removed.
    EXPECT_EQ(ACMITape::Import(recording, Tape()), 0) << c.fixture;
    EXPECT_FALSE(std::filesystem::exists(recording)) << c.fixture;
    EXPECT_EQ(AskTape(Tape(), "t['header']['positions'], t['callsigns'] is not None"),
              std::to_string(c.positions) + (c.callsigns ? " True" : " False"))
        << c.fixture;
    // A tape left here could satisfy the next case even if its import wrote nothing.
    std::filesystem::remove(Tape());
  }
}

// The one pass by uid links every chain as a walk of the whole list per entity would.
TEST_F(ACMITapeImportTest, TheLinksAreThoseOfAWalkPerEntity) {
  for (const char* fixture : {"small", "cut", "badtype"}) {
    const std::string recording = Fixture(fixture);
    const std::string kept = Path("kept.flt");
    // Import deletes the recording, and the links check needs it beside the tape. From the second
    // fixture on kept.flt already exists, and copy_file without overwrite_existing would report an
    // error.
    std::filesystem::copy_file(recording, kept, std::filesystem::copy_options::overwrite_existing);
    ACMITape::Import(recording, Tape());
    const std::string linked = testsupport::RunTool(acmitest::Reader() + "links " + kept + " " + Tape());
    EXPECT_GT(std::stoi(linked), 0) << fixture;
    std::filesystem::remove(Tape());
  }
}

// A recording larger than the import's read pieces, its records running on across them.
TEST_F(ACMITapeImportTest, ALongRecordingIsReadWhole) {
  gACMIRec.StartRecording();
  const std::string recording = platform::fs::NativePath(gACMIRec.FileName());
  // 40000 records of 57 bytes are about 2.28 MB, so the size limit in force must lie above that or
  // the recording would end early. Since 40000 = 3 * 13333 + 1, the first entity gets one position
  // more than the others. The last time is 39999 * 0.25 = 9999.75, which a float holds exactly.
  for (int i = 0; i < 40000; ++i) {
    FlightAircraftRecord record;
    record.position.header.time = static_cast<float>(i) * 0.25f;
    record.position.uid = gACMIRec.AddEntity(static_cast<uint32_t>(i % 3), 1, nullptr, 0);
    record.position.x = static_cast<float>(i);
    gACMIRec.RecordAircraftPosition(record);
  }
  gACMIRec.StopRecording();
  EXPECT_EQ(ACMITape::Import(recording, Tape()), 1);
  EXPECT_EQ(AskTape(Tape(), "t['header']['positions'], [len(e['positions']) for e in t['entities']], "
                            "t['positions'][-1]['x'], t['header']['totalTime']"),
            "40000 [13334, 13333, 13333] 39999.0 9999.75");
}

// At 20 bytes an entry the claimed count needs about 5.4 GB, more than a 32-bit size can express,
// while the 40 bytes that follow hold two entries. The list is dropped whole, not shortened to
// those two.
TEST_F(ACMITapeImportTest, ACallsignCountBeyondTheBytesIsADamagedRecord) {
  const std::string recording = Path("acmi0000.flt");
  std::vector<uint8_t> bytes = {11, 0, 0, 0, 0};
  const std::vector<uint8_t> list = {13, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x0F};  // count 268435455
  bytes.insert(bytes.end(), list.begin(), list.end());
  bytes.resize(bytes.size() + 40);
  testsupport::WriteBytes(recording, bytes);
  EXPECT_EQ(ACMITape::Import(recording, Tape()), 0);
  EXPECT_EQ(AskTape(Tape(), "t['header']['positions'], t['callsigns']"), "0 None");
}

TEST_F(ACMITapeImportTest, ASnapshotOnlyRecordingHasTotalTimeZero) {
  gACMIRec.StartRecording();
  const std::string recording = platform::fs::NativePath(gACMIRec.FileName());
  FlightAircraftRecord record;
  record.position.header.time = 12.5f;
  record.position.uid = gACMIRec.AddEntity(1, 1, "Solo", 1);
  gACMIRec.RecordAircraftPosition(record);
  gACMIRec.StopRecording();
  EXPECT_EQ(ACMITape::Import(recording, Tape()), 1);
  EXPECT_EQ(AskTape(Tape(), "t['header']['totalTime'], t['entities'][0]['positions'] == [t['entities'][0]['firstPosition']]"),
            "0.0 True");
  // Links are byte offsets into the tape file. Offset 0 lies in the header, where no position can
  // be, so it marks the end of a chain in both directions.
  EXPECT_EQ(AskTape(Tape(), "t['positions'][0]['next'], t['positions'][0]['previous'], t['header']['generalEvents']"),
            "0 0 0");
}

TEST_F(ACMITapeImportTest, TheDaysTapesAreNumberedFromOne) {
  ConvertRecordingsToTapes(false);  // a folder without recordings: nothing happens
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
  // The first recording is still in the folder when the second starts, so they get different
  // numbers.
  for (int i = 0; i < 2; ++i) {
    gACMIRec.StartRecording();
    gACMIRec.StopRecording();
  }
  ConvertRecordingsToTapes(true);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) names.push_back(entry.path().filename());
  // Directory iteration has no fixed order. The comparison covers the whole folder, so it also
  // fails if a recording is left over.
  std::sort(names.begin(), names.end());
  char today[16];
  const std::time_t now = std::time(nullptr);
  std::strftime(today, sizeof today, "%Y-%m-%d", std::localtime(&now));
  EXPECT_EQ(names, (std::vector<std::string>{std::string("TAPE_") + today + "_0001.vhs",
                                             std::string("TAPE_") + today + "_0002.vhs"}));
}

// The argument selects the action: 1 starts, 0 stops, 2 stops and converts. Had the repeated 1
// opened another file, three tapes would come out instead of two.
TEST_F(ACMITapeImportTest, TheChatCommandStartsStopsAndConverts) {
  ChatHooks hooks;
  AddRecorderChatHooks(hooks);
  hooks.recorder(1);
  EXPECT_TRUE(gACMIRec.IsRecording());
  hooks.recorder(1);  // already recording: nothing
  hooks.recorder(0);
  EXPECT_FALSE(gACMIRec.IsRecording());
  hooks.recorder(1);
  hooks.recorder(2);  // stops, then converts both recordings
  EXPECT_FALSE(gACMIRec.IsRecording());
  int tapes = 0, recordings = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    const std::string name = entry.path().filename().string();
    tapes += name.ends_with(".vhs") ? 1 : 0;
    recordings += name.ends_with(".flt") ? 1 : 0;
  }
  EXPECT_EQ(tapes, 2);
  EXPECT_EQ(recordings, 0);
}

TEST_F(ACMITapeImportTest, AFailedTapeWriteKeepsTheRecording) {
  const std::string recording = Fixture("small");
  // Set after the fixture is made, so the first write counted belongs to the tape. The recording
  // must survive because it is then the sole copy of the flight.
  platform::fs::FailNthWrite(1);
  EXPECT_EQ(ACMITape::Import(recording, Tape()), 0);
  EXPECT_TRUE(std::filesystem::exists(recording));
}

}  // namespace
