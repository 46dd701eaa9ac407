// The AI's data files: the formation table and the maneuver table, read from fixtures (in the
// token form a hand-written file takes, comments and all) and written back.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "datafile/SimlibFile.h"
#include "sim/ai/data/FormationData.h"
#include "sim/ai/data/ManeuverData.h"

namespace {

// Each test gets its own temporary folder. Within one test the helpers reuse a single file name,
// so a later read replaces the text of the earlier one.
class AiDataTest : public ::testing::Test {
 protected:
  std::unique_ptr<SimlibFile> Fixture(const std::string& text, int flags = SimlibFlag::read) {
    const std::string path = folder_ / "fixture.txt";
    WriteFile(path, text);
    return std::unique_ptr<SimlibFile>(SimlibFile::Open(path.c_str(), flags));
  }
  // The file handle lives only for this call; the result and the error text stay with the caller.
  bool ReadFormations(const std::string& text, FormationData* data, std::string* error) {
    auto file = Fixture(text);
    return data->Read(*file, error);
  }
  bool ReadManeuvers(const std::string& text, ManeuverTable* table, std::string* error) {
    auto file = Fixture(text);
    return table->Read(*file, error);
  }
  TempFolder folder_;
};

TEST_F(AiDataTest, FormationsReadInRadiansAndFeetWithTheElementPosition) {
  FormationData data;
  std::string error;
  // A formation starts with its slot count, a flag for an element position, its number and its
  // name. Each slot is then azimuth and elevation in degrees and a range. Comments and line breaks
  // do not end a record: the element position "90 0 0.25" stands on its own line.
  ASSERT_TRUE(ReadFormations("; two formations\n2\n"
                             "2 1 7 Wedge  45 0 0.5   -45 10 1   # slots\n 90 0 0.25\n"
                             "1 0 9 Trail  180 0 1\n",
                             &data, &error))
      << error;
  ASSERT_EQ(data.Count(), 2);
  EXPECT_NEAR(data.positions[0][0].relAz, 0.7853981f, 1e-6f);
  // The range in the file is in nautical miles: 0.5 * 6076.21 is about 3038.105 feet.
  EXPECT_NEAR(data.positions[0][0].range, 3038.105f, 1e-3f);
  EXPECT_NEAR(data.positions[0][1].relEl, 0.1745329f, 1e-6f);
  // The number is given once, in the formation's header, and is copied to each slot and to the
  // element position.
  EXPECT_EQ(data.positions[0][1].formNum, 7);
  EXPECT_NEAR(data.elementPositions[0].relAz, 1.5707961f, 1e-6f);
  EXPECT_EQ(data.elementPositions[0].formNum, 7);
  // Without an element position the first slot's stands in.
  EXPECT_FLOAT_EQ(data.elementPositions[1].relAz, data.positions[1][0].relAz);
  EXPECT_FLOAT_EQ(data.elementPositions[1].range, data.positions[1][0].range);
}

TEST_F(AiDataTest, FindFormationAnswersTheFirstMatchAndAValidIndexWithoutOne) {
  FormationData data;
  std::string error;
  ASSERT_TRUE(ReadFormations("3\n1 0 4 A 0 0 1\n1 0 5 B 0 0 1\n1 0 4 C 0 0 1\n", &data, &error)) << error;
  // Number 4 occurs at index 0 and again at index 2; the first one wins.
  EXPECT_EQ(data.FindFormation(4), 0);
  EXPECT_EQ(data.FindFormation(5), 1);
  // An unknown number gives index 1 when there are three formations, but index 0 when there is
  // just one, where 1 would be out of range.
  EXPECT_EQ(data.FindFormation(66), 1);
  FormationData single;
  ASSERT_TRUE(ReadFormations("1\n1 0 4 A 0 0 1\n", &single, &error)) << error;
  EXPECT_EQ(single.FindFormation(66), 0);
  // With no formations the answer is still 0, so a caller has to check Count before indexing with
  // it.
  EXPECT_EQ(FormationData().FindFormation(1), 0);
}

// Messages count formations and slots from 1. In the fifth case the second formation has azimuth
// and elevation but no range, hence "formation 2 slot 1 range". In the last case the flag is 1, so
// an element position must follow the single slot.
TEST_F(AiDataTest, BadFormationFilesAreRefusedNamingTheElement) {
  const struct {
    const char* text;
    const char* names;
  } cases[] = {
      {"-3\n", "the formation count is -3"},
      {"100000\n", "the formation count is 100000"},
      {"1\n-2 0 1 A\n", "formation 1 positionCount is -2"},
      {"1\n9999999 0 1 A 0 0 1\n", "formation 1 positionCount is 9999999"},
      {"2\n1 0 1 A 0 0 1\n1 0 2 B 0 0\n", "ends before formation 2 slot 1 range"},
      {"1\n1 1 1 A 0 0 1\n", "ends before formation 1 element position azimuth"},
  };
  for (const auto& c : cases) {
    FormationData data;
    std::string error;
    EXPECT_FALSE(ReadFormations(c.text, &data, &error)) << c.text;
    EXPECT_NE(error.find(c.names), std::string::npos) << error;
    EXPECT_NE(error.find("fixture.txt"), std::string::npos) << error;
    // A refusal leaves nothing behind, even in the fifth case, where the first formation was
    // complete.
    EXPECT_EQ(data.Count(), 0);
  }
}

TEST_F(AiDataTest, AMissingFormationFileEndsTheProgramWithTheFatalStatus) {
  // The threadsafe style runs the test binary afresh for the child process instead of continuing
  // from a fork. If Load returned, the exit call after it would give status 0, which does not
  // match the expected 255.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        gFormationData.Load();
        std::exit(0);
      },
      ::testing::ExitedWithCode(255), "");
}

TEST_F(AiDataTest, FormationsWrittenReadBackTheSame) {
  FormationData data;
  std::string error;
  ASSERT_TRUE(ReadFormations("2\n2 1 7 Wedge 45 0 0.5 -45 10 1 90 0 0.25\n1 0 9 Trail 180 0 1\n", &data, &error));
  const std::string path = folder_ / "written.fil";
  {
    // The inner scope releases the writer before the same path is opened for reading.
    const std::unique_ptr<SimlibFile> out(SimlibFile::Open(path.c_str(), SimlibFlag::write));
    data.Write(*out);
  }
  const std::unique_ptr<SimlibFile> in(SimlibFile::Open(path.c_str(), SimlibFlag::read));
  FormationData again;
  ASSERT_TRUE(again.Read(*in, &error)) << error;
  ASSERT_EQ(again.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    // Sizes are asserted first because the loop indexes both vectors.
    ASSERT_EQ(again.positions[i].size(), data.positions[i].size());
    for (size_t k = 0; k < data.positions[i].size(); ++k) {
      EXPECT_EQ(again.positions[i][k].formNum, data.positions[i][k].formNum);
      EXPECT_NEAR(again.positions[i][k].relAz, data.positions[i][k].relAz, 1e-6f);
      // Ranges are in the thousands of feet and are converted on the way out and back, so they get
      // a wider tolerance than the angles.
      EXPECT_NEAR(again.positions[i][k].range, data.positions[i][k].range, 1e-2f);
    }
    EXPECT_NEAR(again.elementPositions[i].relAz, data.elementPositions[i].relAz, 1e-6f);
  }
}

// Nine rows of nine "0 0 0" entries, with the entry at (row, column) replaced.
std::string ManeuverFile(int row, int column, const std::string& entry, const std::string& tail = "") {
  // The text opens with the format letter. Each row then has a hexadecimal merge mask, "1f" being
  // 31, and nine entries. An entry is three list lengths followed by the values of those lists, so
  // "0 0 0" is an entry with three empty lists.
  std::string text = "A\n";
  for (int r = 0; r < 9; ++r) {
    text += "1f";
    for (int c = 0; c < 9; ++c) text += r == row && c == column ? " " + entry : " 0 0 0";
    text += "\n";
  }
  return text + tail;
}

TEST_F(AiDataTest, ASingleWvrElementLimitsTheAngleOffTheNose) {
  ManeuverTable table;
  std::string error;
  // Lengths 0, 1, 0 put the single value 2 into the second list. Values count from 1 in the file
  // and from 0 in memory, so it is stored as 1.
  ASSERT_TRUE(ReadManeuvers(ManeuverFile(2, 5, "0 1 0  2"), &table, &error)) << error;
  EXPECT_EQ(table.Entry(2, 5).lists[1].front(), 1);
  EXPECT_EQ(table.MergeMask(2), 0x1fu);
  // This element's angle limit lies between 1.5 and 1.6. The first list is empty, so kBvr alone is
  // refused at any angle, and so is an empty mask.
  EXPECT_TRUE(table.CanEngage(2, 5, 1.5f, ManeuverTable::kWvr));
  EXPECT_FALSE(table.CanEngage(2, 5, 1.6f, ManeuverTable::kWvr));
  EXPECT_FALSE(table.CanEngage(2, 5, 0.0f, ManeuverTable::kBvr));
  EXPECT_FALSE(table.CanEngage(2, 5, 0.0f, 0));
  EXPECT_FALSE(table.version2);
}

TEST_F(AiDataTest, CombatClassesOutsideTheTableAreHeldToTheLastRow) {
  ManeuverTable table;
  std::string error;
  ASSERT_TRUE(ReadManeuvers(ManeuverFile(8, 8, "1 1 1  1 3 4"), &table, &error)) << error;
  // Only the entry at row 8, column 8 has content, so a true answer proves where the lookup
  // landed. Both -5 and 200 end up at 8: a negative class goes to the last index, not to 0.
  EXPECT_TRUE(table.CanEngage(-5, 200, 3.0f, ManeuverTable::kBvr | ManeuverTable::kWvr));
  EXPECT_TRUE(table.CanEngage(9, 8, 0.0f, ManeuverTable::kBvr));
  EXPECT_EQ(table.Entry(8, 8).lists[2].front(), 3);
}

TEST_F(AiDataTest, TheFormatLetterAndTheVersionMarker) {
  ManeuverTable table;
  std::string error;
  // The version marker follows the last row and is accepted in lower case here; the round trip
  // test below uses upper case with no newline after it.
  ASSERT_TRUE(ReadManeuvers(ManeuverFile(1, 1, "1 0 0 1", "v2\n"), &table, &error)) << error;
  EXPECT_TRUE(table.version2);
  EXPECT_TRUE(table.CanEngage(1, 1, 0.0f, ManeuverTable::kBvr));
  // "B" is recognised and leaves the table empty without a report.
  EXPECT_TRUE(ReadManeuvers("B 1 1 1", &table, &error));
  // The read succeeded, yet the entry loaded before it is gone: reading replaces the old contents.
  EXPECT_FALSE(table.CanEngage(1, 1, 0.0f, ManeuverTable::kBvr));
  // The leading "A" is swapped for an unknown letter while the rest stays valid, so the letter
  // alone causes the refusal.
  EXPECT_FALSE(ReadManeuvers("Q" + ManeuverFile(1, 1, "1 0 0 1").substr(1), &table, &error));
  EXPECT_FALSE(table.CanEngage(1, 1, 0.0f, ManeuverTable::kBvr));
}

// Rows and columns are counted from 0 in these messages, but lists from 1. A length of 200 is
// reported as negative, as a signed byte would hold it: 200 - 256 = -56. In the last case the
// entry for column 0 is complete, so the text runs out at column 1.
TEST_F(AiDataTest, ANegativeLengthOrAShortFileLeavesTheTableEmpty) {
  const struct {
    std::string text;
    const char* names;
  } cases[] = {
      {ManeuverFile(3, 4, "0 -2 0"), "row 3 column 4 list 2 has the negative length -2"},
      {ManeuverFile(3, 4, "200 0 0"), "row 3 column 4 list 1 has the negative length"},
      {"A\n1f 1 0 0 1\n", "ends before row 0 column 1 length 1"},
  };
  for (const auto& c : cases) {
    ManeuverTable table;
    std::string error;
    EXPECT_FALSE(ReadManeuvers(ManeuverFile(0, 0, "1 0 0 1").substr(0, 0) + c.text, &table, &error));
    EXPECT_NE(error.find(c.names), std::string::npos) << error;
    // The whole table is checked because the last case had already read a filled entry at row 0,
    // column 0, which must not survive the failure.
    for (int r = 0; r < 9; ++r) {
      for (int k = 0; k < 9; ++k) EXPECT_FALSE(table.CanEngage(r, k, 0.0f, 3));
    }
  }
}

TEST_F(AiDataTest, AManeuverTableWrittenReadsBackTheSame) {
  ManeuverTable table;
  std::string error;
  // Lengths 1, 2, 1 split the values into 4, then 1 and 3, then 9. They are held as 3, then 0 and
  // 2, then 8, so the writer has to add the one back for the lists to match.
  ASSERT_TRUE(ReadManeuvers(ManeuverFile(2, 5, "1 2 1  4 1 3 9", "V2"), &table, &error)) << error;
  const std::string path = folder_ / "written.brn";
  {
    const std::unique_ptr<SimlibFile> out(SimlibFile::Open(path.c_str(), SimlibFlag::write));
    table.Write(*out);
  }
  const std::unique_ptr<SimlibFile> in(SimlibFile::Open(path.c_str(), SimlibFlag::read));
  ManeuverTable again;
  ASSERT_TRUE(again.Read(*in, &error)) << error;
  EXPECT_EQ(again.Entry(2, 5).lists, table.Entry(2, 5).lists);
  EXPECT_EQ(again.mergeMask, table.mergeMask);
  EXPECT_TRUE(again.version2);
}

}  // namespace

namespace {

// Runs the reference script and returns its standard output. Failures come back as text too, so a
// comparison in the test fails and shows the reason. The quotes keep a path with spaces as one
// argument.
std::string RunPeer(const std::string& command, const std::string& path) {
  const std::string line = std::string(SYSTEM_PYTHON) + " " + AI_DATA_REFERENCE + " " + command + " '" + path + "'";
  FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  std::string out;
  // A line longer than 511 characters arrives in several pieces, which are simply joined.
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  // Waits for the script to finish; a non-zero status marks the output as failed even if some was
  // printed.
  const int status = ::pclose(pipe);
  return status == 0 ? out : "peer failed: " + out;
}

std::string Canonical(const FormationData& data) {
  std::string out;
  char line[160];
  for (int i = 0; i < data.Count(); ++i) {
    for (const FormationPosition& p : data.positions[static_cast<size_t>(i)]) {
      std::snprintf(line, sizeof line, "S %d %d %.5f %.5f %.1f\n", i, p.formNum, p.relAz, p.relEl, p.range);
      out += line;
    }
    const FormationPosition& e = data.elementPositions[static_cast<size_t>(i)];
    std::snprintf(line, sizeof line, "E %d %d %.5f %.5f %.1f\n", i, e.formNum, e.relAz, e.relEl, e.range);
    out += line;
  }
  return out;
}

// Empty lists are skipped and lists are numbered from 1, while the values are printed as held in
// memory. A lone file value 2 in the second list at row 2, column 5 gives "C 2 5 2:1".
std::string Canonical(const ManeuverTable& table) {
  std::string out;
  char line[160];
  for (int row = 0; row < 9; ++row) {
    std::snprintf(line, sizeof line, "M %d %x\n", row, table.mergeMask[static_cast<size_t>(row)]);
    out += line;
    for (int col = 0; col < 9; ++col) {
      const ManeuverEntry& entry = table.Entry(row, col);
      for (int list = 0; list < 3; ++list) {
        if (entry.Empty(list)) continue;
        std::string values;
        for (int v : entry.lists[static_cast<size_t>(list)]) values += (values.empty() ? "" : ",") + std::to_string(v);
        out += "C " + std::to_string(row) + " " + std::to_string(col) + " " + std::to_string(list + 1) + ":" + values + "\n";
      }
    }
  }
  return out + (table.version2 ? "V 1\n" : "V 0\n");
}

// gtest's ASSERT macros need a void function, so this uses EXPECT and guards the dereference
// itself. If the file can't be opened, the caller gets a default table.
template <class Table>
Table ReadWith(const std::string& path) {
  Table table;
  const std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), SimlibFlag::read));
  std::string error;
  EXPECT_NE(file, nullptr) << path;
  if (file != nullptr) {
    EXPECT_TRUE(table.Read(*file, &error)) << error;
  }
  return table;
}

TEST_F(AiDataTest, APythonPeerAndOurReadersAgreeOnBothFiles) {
  // The peer's fixtures, read by our readers.
  const std::string formations = folder_ / "peer.fil", maneuvers = folder_ / "peer.brn";
  // The write commands print nothing on success, so any text here is an error message.
  ASSERT_EQ(RunPeer("write-formations", formations), "");
  ASSERT_EQ(RunPeer("write-maneuvers", maneuvers), "");
  EXPECT_EQ(Canonical(ReadWith<FormationData>(formations)), RunPeer("dump-formations", formations));
  EXPECT_EQ(Canonical(ReadWith<ManeuverTable>(maneuvers)), RunPeer("dump-maneuvers", maneuvers));
  // Our writers' sample files, read by the peer.
  const std::string sample = std::string(CALIX_SAMPLE_DATA) + "/sim/acdata/brain/";
  const auto sampleFormations = ReadWith<FormationData>(sample + "formdat.fil");
  EXPECT_EQ(sampleFormations.Count(), 16);
  EXPECT_EQ(Canonical(sampleFormations), RunPeer("dump-formations", sample + "formdat.fil"));
  const auto sampleManeuvers = ReadWith<ManeuverTable>(sample + "mnvrdata.brn");
  // Two empty tables would also dump alike; this makes sure the sample has usable content.
  EXPECT_TRUE(sampleManeuvers.CanEngage(1, 1, 0.0f, ManeuverTable::kBvr | ManeuverTable::kWvr));
  EXPECT_EQ(Canonical(sampleManeuvers), RunPeer("dump-maneuvers", sample + "mnvrdata.brn"));
}

}  // namespace
