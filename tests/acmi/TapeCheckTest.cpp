/*
 * Runs CheckTape over sound and deliberately damaged tapes and compares its verdict, and the
 * message ReportInvalidTape shows for it. Most tests start from SmallTape(), which imports a
 * generated recording, and then overwrite bytes at fixed offsets of the header or of the first
 * records. The last test takes a tape written by the outside tool instead, so the check is not
 * only measured against the project's own importer.
 */
#include "acmi/tape/TapeCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AcmiTestSupport.h"
#include "platform/desktop/MessageBox.h"
#include "ui/text/C_StringTable.h"
#include "acmi/tape/ACMITape.h"

namespace {

class TapeCheckTest : public acmitest::RecordingFolder {
 protected:
  // The outside reader writes the recording, the importer turns it into a tape, and the bytes are
  // read back. Both files live in the fixture's folder.
  std::vector<uint8_t> SmallTape() {
    const std::string recording = Path("acmi0000.flt");
    testsupport::RunTool(acmitest::Reader() + "fixture small " + recording);
    ACMITape::Import(recording, Path("tape.vhs"));
    return testsupport::ReadBytes(Path("tape.vhs"));
  }
};

// Copies four bytes in host order and works at unaligned offsets. There is no bounds check, so at
// + 4 must lie within the vector.
void Put32(std::vector<uint8_t>& bytes, size_t at, int32_t value) { std::memcpy(bytes.data() + at, &value, 4); }
int32_t Get32(const std::vector<uint8_t>& bytes, size_t at) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

TEST_F(TapeCheckTest, ATapeOfTheImportPasses) {
  const std::vector<uint8_t> tape = SmallTape();
  const TapeCheckResult result = CheckTape(tape.data(), tape.size());
  EXPECT_TRUE(result.Valid());
  EXPECT_FALSE(result.hasTextEvents && result.header.textEventCount < 0);
  EXPECT_TRUE(result.hasCallsigns);
  EXPECT_EQ(result.callsignCount, 7);
}

// The header is 80 bytes, so 79 is just too short. Offsets 80 + 28 and 80 + 32 are the first
// position and first event of the first entity; a feature's first position is also at byte 28 of
// its record, found through the feature offset at 20. Adding 1 to a first position keeps it inside
// the file but off a record boundary.
TEST_F(TapeCheckTest, DamagedTapesAreRefused) {
  const std::vector<uint8_t> good = SmallTape();
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    TapeProblem problem;
  } cases[] = {
      {"short header", [](std::vector<uint8_t>& b) { b.resize(79); }, TapeProblem::shortHeader},
      {"magic", [](std::vector<uint8_t>& b) { b[0] = 0x46; }, TapeProblem::wrongFormat},
      {"version", [](std::vector<uint8_t>& b) { b[2] = 2; }, TapeProblem::wrongFormat},
      {"older format", [](std::vector<uint8_t>& b) { b[2] = 0x41, b[3] = 0x54; }, TapeProblem::wrongFormat},
      {"positions beyond the file", [](std::vector<uint8_t>& b) { Put32(b, 24, 100000); }, TapeProblem::badSection},
      {"count overflowing", [](std::vector<uint8_t>& b) { Put32(b, 56, 0x7FFFFFFF); }, TapeProblem::badSection},
      {"negative count", [](std::vector<uint8_t>& b) { Put32(b, 64, -1); }, TapeProblem::badSection},
      {"offset before the file", [](std::vector<uint8_t>& b) { Put32(b, 36, -8); }, TapeProblem::badSection},
      {"first position off its record",
       [](std::vector<uint8_t>& b) { Put32(b, 80 + 28, Get32(b, 80 + 28) + 1); }, TapeProblem::badSection},
      {"first event outside its table",
       [](std::vector<uint8_t>& b) { Put32(b, 80 + 32, Get32(b, 28)); }, TapeProblem::badSection},
      {"feature's first position off the table",
       [](std::vector<uint8_t>& b) { Put32(b, Get32(b, 20) + 28, 12); }, TapeProblem::badSection},
  };
  for (const Case& c : cases) {
    // Each case damages a fresh copy, so one fault cannot hide the next.
    std::vector<uint8_t> tape = good;
    c.damage(tape);
    const TapeCheckResult result = CheckTape(tape.data(), tape.size());
    EXPECT_EQ(result.problem, c.problem) << c.what;
  }
}

TEST_F(TapeCheckTest, TooManyTextEventsMeanNoTextsAndNoCallsigns) {
  std::vector<uint8_t> tape = SmallTape();
  // Byte 60 is the text event count, set one past the limit. TapeBuilder puts the callsigns right
  // behind the texts, so their place depends on this count too.
  Put32(tape, 60, kMaxTextEvents + 1);
  const TapeCheckResult result = CheckTape(tape.data(), tape.size());
  EXPECT_TRUE(result.Valid());
  EXPECT_FALSE(result.hasTextEvents);
  EXPECT_FALSE(result.hasCallsigns);
}

TEST_F(TapeCheckTest, TheReportNamesTheFault) {
  std::vector<uint8_t> tape = SmallTape();
  C_StringTable table;
  table.Setup(1000);
  table.SetString(243, "Tape");
  table.SetString(635, "An older tape");
  table.SetString(636, "Tape version %d");
  // The table is a local, so the global pointer has to be put back before the test returns.
  C_StringTable* const saved = gStringTable;
  gStringTable = &table;
  std::string caption, shown;
  platform::SetMessageBoxObserver([&](std::string_view title, std::string_view text) {
    caption = title;
    shown = text;
  });
  tape[2] = 0x41, tape[3] = 0x54;
  ReportInvalidTape(CheckTape(tape.data(), tape.size()));
  EXPECT_EQ(caption, "Tape");
  EXPECT_EQ(shown, "An older tape");
  // Bytes 2 and 3 hold the version low byte first, so 2, 0 reads as 2 and fills the %d.
  tape[2] = 2, tape[3] = 0;
  ReportInvalidTape(CheckTape(tape.data(), tape.size()));
  EXPECT_EQ(shown, "Tape version 2");
  // The observer refers to the local strings and must be removed while they still exist.
  platform::SetMessageBoxObserver(nullptr);
  gStringTable = saved;
}

}  // namespace

namespace {

TEST(TapeCheck, AcceptsATapeTheOutsideWriterMade) {
  const TempFolder folder;
  testsupport::RunTool(acmitest::Reader() + "tape-fixture " + (folder / "hand.vhs"));
  const std::vector<uint8_t> tape = testsupport::ReadBytes(folder / "hand.vhs");
  const TapeCheckResult result = CheckTape(tape.data(), tape.size());
  EXPECT_TRUE(result.Valid());
  EXPECT_TRUE(result.hasTextEvents);
  EXPECT_EQ(result.callsignCount, 2);
}

}  // namespace
