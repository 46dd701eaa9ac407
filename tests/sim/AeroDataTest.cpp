/*
 * Checks that aero data read from its text and binary forms gives the same set, and that damaged
 * input is refused with a message saying where. Many cases write one small type with WriteSet,
 * change a piece of its text or bytes and read it back with ReadSet; the outcome shows in IsValid,
 * the set's problem and the captured log. The tests of the type list go through LoadAeroData
 * instead, which fills a program-wide table and needs its files mounted first. Limiters are also
 * evaluated on their own.
 */
#include "sim/airframe/AeroData.h"

#include <gtest/gtest.h>

#include <string>

#include "AeroTestSupport.h"
#include "BinaryItems.h"
#include "LogCapture.h"
#include "datafile/SimlibFile.h"
#include "sim/airframe/AuxAeroData.h"

namespace {

using aerotest::AeroFolder;
using aerotest::ExpectSameSet;
using aerotest::ReadSet;
using aerotest::SmallType;
using aerotest::WriteSet;

// The file helpers and the byte searches below work on std::string, which holds zero bytes as well
// as any others.
std::string BytesOf(const BinaryItems& items) { return std::string(items.Bytes().begin(), items.Bytes().end()); }

// The text form of the small type with one piece replaced.
std::string SmallText(const std::string& from, const std::string& to) {
  // The folder lives just for this call; the text is read back into memory before it goes.
  TempFolder folder;
  WriteSet(folder / "t.dat", *SmallType(), false);
  std::string text = ReadFile(folder / "t.dat");
  // The first occurrence is the one replaced, so the piece has to be long enough to be unique,
  // which is why callers include the trailing comment or the neighbouring numbers.
  const size_t at = text.find(from);
  // A missing piece fails the test and returns the text unchanged; replacing at npos would throw
  // instead. Without this failure a test could go on with a file that has no fault in it.
  if (at == std::string::npos) ADD_FAILURE() << "no \"" << from << "\" in the text form";
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(AeroDataTest, BothFormsReadBackToTheSameSetFieldByField) {
  TempFolder folder;
  const auto original = SmallType();
  // The last argument picks the form: false writes text, true writes binary.
  WriteSet(folder / "t.dat", *original, false);
  WriteSet(folder / "t.bad", *original, true);
  const auto text = ReadSet(folder / "t.dat", false);
  const auto binary = ReadSet(folder / "t.bad", true);
  EXPECT_TRUE(text->IsValid()) << text->problem;
  EXPECT_TRUE(binary->IsValid()) << binary->problem;
  // The text set is held against the type in memory first, then the binary set against the text
  // one, so a value lost in both forms alike would already show in the first comparison.
  ExpectSameSet(*original, *text);
  ExpectSameSet(*text, *binary);
}

TEST(AeroDataTest, TheSampleFighterLoadsIdenticallyFromItsTwoFiles) {
  const std::string folder = std::string(CALIX_SAMPLE_DATA) + "/sim/acdata/";
  const auto text = ReadSet(folder + "lightfighter.dat", false);
  const auto binary = ReadSet(folder + "lightfighter.bad", true);
  ASSERT_TRUE(text->IsValid()) << text->problem;
  ASSERT_TRUE(binary->IsValid()) << binary->problem;
  ExpectSameSet(*text, *binary);
  EXPECT_EQ(binary->engineData->hasAB, 1);
  // Lower bounds on the table sizes, so that two equal but nearly empty sets do not pass.
  EXPECT_GT(binary->aeroData->numMach, 4);
  EXPECT_GT(binary->engineData->numAlt, 3);
}

// The sample's tanker: both forms alike, a dry engine, and the boom a tanker brain looks for.
TEST(AeroDataTest, TheSampleTankerLoadsIdenticallyFromItsTwoFilesWithItsBoom) {
  const std::string folder = std::string(CALIX_SAMPLE_DATA) + "/sim/acdata/";
  const auto text = ReadSet(folder + "tanker.dat", false);
  const auto binary = ReadSet(folder + "tanker.bad", true);
  ASSERT_TRUE(text->IsValid()) << text->problem;
  ASSERT_TRUE(binary->IsValid()) << binary->problem;
  ExpectSameSet(*text, *binary);
  // The contrast to the fighter, whose engine gives 1 here.
  EXPECT_EQ(binary->engineData->hasAB, 0);
  const AuxAeroData& aux = *binary->auxaeroData;
  EXPECT_EQ(aux.TankerType, 1);
  EXPECT_EQ(aux.TankerNBooms, 1);
  EXPECT_NE(aux.TankerDrogueId, 0);
  EXPECT_FLOAT_EQ(aux.shortLeg, 25.0f);
  EXPECT_FLOAT_EQ(aux.longLeg, 60.0f);
}

TEST(AeroDataTest, TheTextFormScalesDragByOneAndAHalf) {
  TempFolder folder;
  // The drag table's first row, as the text form holds it: 0.06 / 1.5 and so on.
  const std::string text = SmallText("0.04 0.02 0.2\n", "0.1 0.2 0.4\n");
  WriteFile(folder / "t.dat", text);
  const auto set = ReadSet(folder / "t.dat", false);
  ASSERT_TRUE(set->IsValid()) << set->problem;
  // The reader multiplies each text value by 1.5: 0.1 becomes 0.15, 0.2 becomes 0.3 and 0.4
  // becomes 0.6. Somebody editing a text file has to enter two thirds of the drag wanted.
  EXPECT_FLOAT_EQ(set->aeroData->cdrag[0], 0.15f);
  EXPECT_FLOAT_EQ(set->aeroData->cdrag[1], 0.3f);
  EXPECT_FLOAT_EQ(set->aeroData->cdrag[2], 0.6f);
  // Degrees in the text, radians in the set.
  EXPECT_FLOAT_EQ(set->inputData[AeroInput::maxRoll], 80 * 0.01745329f);
}

TEST(AeroDataTest, IdenticalMilitaryAndAfterburnerTablesHaveNoAfterburner) {
  EngineData engine;
  // The tables at index 1 and 2 are the two compared, and they start out equal. The one at index 0
  // differs from both and has no say.
  engine.thrust = {std::vector<float>{1, 2}, std::vector<float>{3, 4}, std::vector<float>{3, 4}};
  engine.ComputeHasAB();
  EXPECT_EQ(engine.hasAB, 0);
  // One differing cell, 5 against 4, is enough for an afterburner. The flag is worked out by
  // ComputeHasAB, so it has to be called again after a table changes.
  engine.thrust[2][1] = 5;
  engine.ComputeHasAB();
  EXPECT_EQ(engine.hasAB, 1);
}

TEST(AeroDataTest, NoLimitersEndTheSectionAndTheKeywordLinesFollow) {
  TempFolder folder;
  // Replacing a piece with itself gives the whole text unchanged, and still fails the test if the
  // piece is missing.
  std::string text = SmallText("lefRate 7.5", "lefRate 7.5");
  // The limiter section becomes a count of 0, followed at once by keyword lines.
  const size_t from = text.find("5 # No Limiters");
  const size_t to = text.find("normSpoolRate");
  ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
  // Everything from the limiter count up to the first kept keyword goes. An unknown keyword stands
  // directly after the 0, where a reader still looking for limiters would trip over it.
  text.replace(from, to - from, "0\nnoSuchKeyword 3\nnFlare 0x20\n");
  WriteFile(folder / "t.dat", text);
  LogCapture log("general");
  const auto set = ReadSet(folder / "t.dat", false);
  ASSERT_TRUE(set->IsValid()) << set->problem;
  EXPECT_EQ(set->limiters->Count(), 0);
  // An unknown keyword is logged with its line but does not make the set invalid, and reading goes
  // on: lefRate still gets its 7.5.
  EXPECT_EQ(log.Count("Bad parsing of auxaerodata in file"), 1);
  EXPECT_EQ(log.Count("noSuchKeyword 3"), 1);
  EXPECT_FLOAT_EQ(set->auxaeroData->lefRate, 7.5f);
}

TEST(AeroDataTest, AnUpperCaseKeywordSetsTheField) {
  TempFolder folder;
  // 2.25 differs from the 7.5 the small type is written with, so the check fails if the upper-case
  // line is passed over.
  WriteFile(folder / "t.dat", SmallText("lefRate 7.5\n", "LEFRATE 2.25\n"));
  const auto set = ReadSet(folder / "t.dat", false);
  ASSERT_TRUE(set->IsValid()) << set->problem;
  EXPECT_FLOAT_EQ(set->auxaeroData->lefRate, 2.25f);
}

// Each fault of a text file is a load error naming the file, the table and the line.
TEST(AeroDataTest, BadTextFilesAreRefusedNamingFileTableAndLine) {
  // Each row makes one replacement in a good file, so the refusal can have no other cause. The
  // table, line and why texts must all appear in the set's problem.
  struct Case {
    const char* what;
    std::string from, to;
    const char* table;
    const char* line;
    const char* why;
  };
  // Counts are checked before they are used: 4 gear legs are refused where 3 are fine, limiter
  // slot 18 is one past the last slot 17, and an axis must have from 2 to 256 breakpoints, which
  // also stops 90000000 before it can size a table.
  const Case cases[] = {
      {"gear count above the array", "3 ; gear legs", "4 ; gear legs", "gear legs", "line 6", "gear leg count 4"},
      {"gear count not whole", "3 ; gear legs", "2.5 ; gear legs", "gear legs", "line 6", "not a whole number"},
      {"limiter slot past the table", "3 2 0 1", "3 18 0 1", "limiters", "", "limiter slot 18"},
      {"axis not ascending", "2 0.2 1.2 ; aero Mach", "2 1.2 0.2 ; aero Mach", "aero Mach axis", "line 11",
       "do not ascend"},
      {"axis too short", "2 0.2 1.2 ; aero Mach", "1 0.2 ; aero Mach", "aero Mach axis", "line 11", "from 2 to 256"},
      {"count driving allocation", "2 0 40000 ; engine", "90000000 0 40000 ; engine", "engine altitude axis", "",
       "from 2 to 256"},
      {"number that does not parse", "9000 300 5000", "9000 3x0 5000", "input data", "line 2", "\"3x0\" is not a number"},
      {"limiter parameters that do not scan", "4 7 -3 3", "4 7 -3 high", "limiters", "", "are not the limiter's"},
  };
  // One capture spans all the rows, so the count of refusals grows by exactly one per row; a
  // second refusal line for the same file would fail the test.
  LogCapture log("airframe");
  int refusals = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    WriteFile(folder / "t.dat", SmallText(c.from, c.to));
    const auto set = ReadSet(folder / "t.dat", false);
    EXPECT_FALSE(set->IsValid());
    // The full path is looked for, not just the file name.
    EXPECT_NE(set->problem.find(folder / "t.dat"), std::string::npos) << set->problem;
    EXPECT_NE(set->problem.find(c.table), std::string::npos) << set->problem;
    EXPECT_NE(set->problem.find(c.line), std::string::npos) << set->problem;
    EXPECT_NE(set->problem.find(c.why), std::string::npos) << set->problem;
    EXPECT_EQ(log.Count("refused"), ++refusals);
  }
}

TEST(AeroDataTest, ATextFileCutShortIsRefused) {
  TempFolder folder;
  std::string text = SmallText("1 ; roll scale", "1 ; roll scale");
  // Cuts the file immediately before the roll scale, so all sections ahead of it are whole and the
  // roll table is the first to run out of input.
  text.resize(text.find("1 ; roll scale"));
  WriteFile(folder / "t.dat", text);
  const auto set = ReadSet(folder / "t.dat", false);
  EXPECT_FALSE(set->IsValid());
  EXPECT_NE(set->problem.find("roll table"), std::string::npos) << set->problem;
  EXPECT_NE(set->problem.find("ends early"), std::string::npos) << set->problem;
}

// A binary file of the input item alone, then nothing.
TEST(AeroDataTest, ABinaryInputItemOfThirtyThreeFloatsFailsTheSet) {
  TempFolder folder;
  BinaryItems items;
  // The item's own count says 33 and 33 floats follow, so the item is consistent in itself; what
  // fails is the comparison with the 34 input values the set holds.
  items.Head(40, 0x800002).Int(33);
  for (int i = 0; i < 33; ++i) items.Float(1.0f);
  WriteFile(folder / "t.bad", BytesOf(items));
  LogCapture log("airframe");
  const auto set = ReadSet(folder / "t.bad", true);
  EXPECT_FALSE(set->IsValid());
  EXPECT_EQ(log.Count("Failed to read AeroDataSet: array of 33 elements where 34 were expected"), 1);
  // All the floats in the file are 1, so a 0 here shows that the count is checked before any value
  // is stored.
  EXPECT_EQ(set->inputData[0], 0.0f);
}

TEST(AeroDataTest, ABinaryLiftTableOfTheWrongSizeFailsTheAeroRecord) {
  TempFolder folder;
  BinaryItems items;
  items.Head(40, 0x800002).Int(34);
  for (int i = 0; i < 34; ++i) items.Float(i == 13 ? 0.0f : 1.0f);
  // Two Mach and three alpha breakpoints fix the size of the lift table at 2 x 3 = 6, so the axes
  // have to come before the tables that depend on them.
  items.Head(20, 0x800002).Floats({0.2f, 1.2f});
  items.Head(21, 0x800002).Floats({-10, 0, 20});
  items.Head(26, 2).Float(1);
  items.Head(22, 0x800002).Floats({1, 2, 3, 4, 5});  // 2 x 3 expected
  WriteFile(folder / "t.bad", BytesOf(items));
  LogCapture log("airframe");
  const auto set = ReadSet(folder / "t.bad", true);
  EXPECT_FALSE(set->IsValid());
  EXPECT_EQ(log.Count("Failed to read AeroData: array of 5 elements where 6 were expected"), 1);
  // The input record before it was read whole.
  EXPECT_EQ(set->inputData[0], 1.0f);
  // A failed read does not clear what came before it. The set keeps its earlier values, so callers
  // have to go by IsValid and not by whether fields look filled.
  EXPECT_EQ(set->aeroData->numMach, 2);
}

TEST(AeroDataTest, BadBinaryRecordsAreRefusedNamingTheItem) {
  struct Case {
    const char* what;
    int tag;
    std::vector<float> values;
    const char* message;
  };
  const Case cases[] = {
      {"short axis", 20, {0.5f}, "Failed to read AeroData: "},
      {"axis not ascending", 20, {1.2f, 0.2f}, "item 20: aero Mach breakpoints do not ascend"},
  };
  LogCapture log("airframe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const auto good = SmallType();
    WriteSet(folder / "t.bad", *good, true);
    std::string bytes = ReadFile(folder / "t.bad");
    // Replace the Mach axis item (it follows the 34-float input item).
    const size_t at = 8 + 4 + 34 * 4;
    // The item replaced starts after an 8-byte head, a 4-byte count and 34 floats of 4 bytes, at
    // byte 148, and is itself 8 + 4 + 8 = 20 bytes long. The new one may be shorter: a single
    // float makes it 16. A change to the input item or to the small type's Mach axis has to be
    // followed in these sums.
    BinaryItems axis;
    axis.Head(c.tag, 0x800002).Int(static_cast<int32_t>(c.values.size()));
    for (float v : c.values) axis.Float(v);
    bytes.replace(at, 8 + 4 + 2 * 4, BytesOf(axis));
    WriteFile(folder / "t.bad", bytes);
    // The log spans both rows, so the check is that the message count grows during this row, not
    // that it has a fixed value.
    const int before = log.Count(c.message);
    const auto set = ReadSet(folder / "t.bad", true);
    EXPECT_FALSE(set->IsValid());
    EXPECT_GT(log.Count(c.message), before) << log.Text();
  }
}

TEST(AeroDataTest, ABinaryLimiterSlotPastTheTableIsRefused) {
  TempFolder folder;
  auto set = SmallType();
  WriteSet(folder / "t.bad", *set, true);
  std::string bytes = ReadFile(folder / "t.bad");
  BinaryItems slot17;
  slot17.Head(52, 1).Int(17);
  BinaryItems slot18;
  slot18.Head(52, 1).Int(18);
  // The slot item is found by its 12 bytes, an 8-byte head and a 4-byte slot number. The new one
  // has the same length, so all that follows keeps its place and the slot number is the sole
  // change.
  const size_t at = bytes.find(BytesOf(slot17));
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 12, BytesOf(slot18));
  WriteFile(folder / "t.bad", bytes);
  LogCapture log("airframe");
  const auto read = ReadSet(folder / "t.bad", true);
  EXPECT_FALSE(read->IsValid());
  EXPECT_EQ(log.Count("Failed to read Limiter data: "), 1) << log.Text();
  // The slot's text is expected twice although the failure line comes once, so the reason has to
  // be given in another logged message too.
  EXPECT_EQ(log.Count("limiter slot 18 is not from 0 to 17"), 2);
}

TEST(AeroDataTest, LoadAeroDataPrefersTheBinaryAndIndexesByListOrder) {
  AeroFolder data;
  const auto one = SmallType("one");
  auto two = SmallType("two");
  // Makes the second type differ from the first, so that the check on index 1 cannot pass with the
  // wrong set.
  two->inputData[AeroInput::emptyWeight] = 12000;
  WriteSet(data.PathOf("one.dat"), *one, false);
  WriteSet(data.PathOf("two.bad"), *two, true);
  // A text file of the second type that would not even load: the binary one wins.
  data.Write("two.dat", "not aero data\n");
  // The count line carries a comment, and a comment line and a blank line stand among the names.
  // None of them takes an index: one is 0, two is 1 and missing is 2.
  data.Write("actypes.lst", "3 ; types\n; the list\none\n\ntwo\nmissing\n");
  data.Mount();
  LogCapture log("airframe");
  LoadAeroData();
  ASSERT_EQ(AeroDataSetCount(), 3);
  EXPECT_EQ(AeroDataSetAt(0)->name, "one");
  EXPECT_TRUE(AeroDataSetAt(0)->IsValid()) << AeroDataSetAt(0)->problem;
  EXPECT_EQ(AeroDataSetAt(1)->name, "two");
  EXPECT_TRUE(AeroDataSetAt(1)->IsValid()) << AeroDataSetAt(1)->problem;
  EXPECT_EQ(AeroDataSetAt(1)->inputData[AeroInput::emptyWeight], 12000);
  // A type whose files do not exist still takes its place as an invalid set, so the indexes of the
  // types after it would not shift. Indexes outside the list give null.
  EXPECT_FALSE(AeroDataSetAt(2)->IsValid());
  EXPECT_EQ(AeroDataSetAt(3), nullptr);
  EXPECT_EQ(AeroDataSetAt(-1), nullptr);
  FreeAeroData();
  EXPECT_EQ(AeroDataSetCount(), 0);
}

TEST(AeroDataTest, AListOfUnsafeOrTooFewNamesMarksThoseTypesInvalid) {
  AeroFolder data;
  // The list promises three types and gives two names, both with path separators. All three places
  // are still made, each with its own reason: the first two for the name, the third because the
  // list ran out.
  data.Write("actypes.lst", "3\n..\\..\\secret\nsub\\name\n");
  data.Mount();
  LoadAeroData();
  ASSERT_EQ(AeroDataSetCount(), 3);
  EXPECT_NE(AeroDataSetAt(0)->problem.find("not a plain file name"), std::string::npos);
  EXPECT_NE(AeroDataSetAt(1)->problem.find("not a plain file name"), std::string::npos);
  EXPECT_NE(AeroDataSetAt(2)->problem.find("lists 2 of its 3 types"), std::string::npos);
}

// A comment longer than a name's field is skipped whole; a name too long for its field is refused
// by its name, and the next line is the next type.
TEST(AeroDataTest, LongCommentsAreSkippedAndLongNamesRefusedByName) {
  AeroFolder data;
  const std::string longName(90, 'n');
  WriteSet(data.PathOf("one.dat"), *SmallType("one"), false);
  // The long comment ends in words that would look like a type of their own if the line were read
  // in pieces; the last check looks for them in the log.
  data.Write("actypes.lst", "2\n; " + std::string(200, 'c') + " l data. \n" + longName + "\none\n");
  data.Mount();
  LogCapture log("airframe");
  LoadAeroData();
  ASSERT_EQ(AeroDataSetCount(), 2);
  EXPECT_EQ(AeroDataSetAt(0)->name, longName);
  EXPECT_NE(AeroDataSetAt(0)->problem.find("actypes.lst, line 3: the name is longer than the 79 characters"),
            std::string::npos)
      << AeroDataSetAt(0)->problem;
  EXPECT_NE(log.Text().find("Aero data of type \"" + longName + "\" refused"), std::string::npos) << log.Text();
  // The refused name uses up index 0 and exactly one line, so the next name is read from its
  // start.
  EXPECT_EQ(AeroDataSetAt(1)->name, "one");
  EXPECT_TRUE(AeroDataSetAt(1)->IsValid()) << AeroDataSetAt(1)->problem;
  EXPECT_EQ(log.Text().find("l data."), std::string::npos) << log.Text();
}

TEST(LimiterTest, EachKindEvaluates) {
  struct Case {
    const char* what;
    std::unique_ptr<Limiter> limiter;
    float x, expected;
  };
  // Arguments are x, y pairs. The line from (0, 1) to (10, 3) rises 0.2 per unit, so x 5 gives 1 +
  // 1 = 2; past its ends the nearer end's value holds. With three points, x 15 is halfway down
  // from (10, 10) to (20, 0) and gives 5.
  Case cases[] = {
      {"line inside", std::make_unique<LineLimiter>(0.0f, 1.0f, 10.0f, 3.0f), 5.0f, 2.0f},
      {"line held above", std::make_unique<LineLimiter>(0.0f, 1.0f, 10.0f, 3.0f), 20.0f, 3.0f},
      {"line held below, points reversed", std::make_unique<LineLimiter>(10.0f, 3.0f, 0.0f, 1.0f), -5.0f, 1.0f},
      {"value", std::make_unique<ValueLimiter>(4.5f), 100.0f, 4.5f},
      {"gain", std::make_unique<GainLimiter>(0.5f), 7.0f, 3.5f},
      {"range below", std::make_unique<RangeLimiter>(2.0f, 5.0f), 0.0f, 2.0f},
      {"range inside", std::make_unique<RangeLimiter>(2.0f, 5.0f), 3.0f, 3.0f},
      {"range above", std::make_unique<RangeLimiter>(2.0f, 5.0f), 9.0f, 5.0f},
      // Points given out of x order evaluate as if sorted: (0, 0), (10, 10), (20, 0).
      {"three points, first segment", std::make_unique<ThreePointLimiter>(20.0f, 0.0f, 0.0f, 0.0f, 10.0f, 10.0f), 5.0f, 5.0f},
      {"three points, second segment", std::make_unique<ThreePointLimiter>(20.0f, 0.0f, 0.0f, 0.0f, 10.0f, 10.0f), 15.0f, 5.0f},
      {"three points, held left", std::make_unique<ThreePointLimiter>(20.0f, 0.0f, 0.0f, 0.0f, 10.0f, 10.0f), -5.0f, 0.0f},
      {"three points, held right", std::make_unique<ThreePointLimiter>(20.0f, 0.0f, 0.0f, 0.0f, 10.0f, 10.0f), 25.0f, 0.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.limiter->Evaluate(c.x), c.expected) << c.what;
}

TEST(LimiterTest, ConstructionValuesAndSlots) {
  // A newly made gain passes its input through as if the gain were 1, and a newly made value gives
  // 0. A kind that does not exist gives null, so the result of Make has to be tested before use.
  EXPECT_FLOAT_EQ(Limiter::Make(Limiter::kGain)->Evaluate(3.0f), 3.0f);
  EXPECT_FLOAT_EQ(Limiter::Make(Limiter::kValue)->Evaluate(3.0f), 0.0f);
  EXPECT_EQ(Limiter::Make(5), nullptr);
  LimiterSet set;
  // Slots run from 0 to 17. SetLimiter reports a slot outside them by returning false, and the
  // refused limiter is not counted, which leaves the count at 1 after both calls.
  EXPECT_FALSE(set.SetLimiter(18, std::make_unique<GainLimiter>()));
  EXPECT_TRUE(set.SetLimiter(17, std::make_unique<GainLimiter>()));
  EXPECT_TRUE(set.HasLimiter(17));
  EXPECT_FALSE(set.HasLimiter(18));
  EXPECT_EQ(set.GetLimiter(-1), nullptr);
  EXPECT_EQ(set.Count(), 1);
}

}  // namespace
