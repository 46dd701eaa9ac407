// The campaign state block against blocks written here by hand, field by field at the offsets of
// its layout, in the current and the older forms; the "cmp" entry's checks; and the save and load
// of a game's state through the archive.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CampaignTestFolders.h"
#include "LogCapture.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignState.h"
#include "campaign/core/CampVersion.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/files/CampArchive.h"
#include "datafile/LZSS.h"
#include "resmgr/CampFile.h"
#include "vortlib/messages/game/CampaignMessages.h"

namespace {

// A little-endian byte writer for the fixtures.
struct Bytes {
  std::vector<uint8_t> b;
  // Keeps the low eight bits and drops the rest, so U16 and U32 can hand their value down
  // unmasked: U16(0x1234) pushes 0x34, then 0x12.
  void U8(uint32_t v) { b.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v);
    U16(v >> 16);
  }
  // Copies the float's bit pattern instead of converting its value, so 1234.5 goes in as its four
  // stored bytes and U32 fixes their order.
  void F32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    U32(v);
  }
  // Fills a fixed-width field: shorter text is padded with zeros, longer text is cut at size. A
  // text exactly as long as the field gets no terminating zero, which is how the event texts below
  // are written after their own length.
  void Text(const std::string& text, size_t size) {
    for (size_t i = 0; i < size; ++i) U8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
  }
  void Zeros(size_t n) { b.insert(b.end(), n, 0); }
  size_t Size() const { return b.size(); }
};

// A state block of the version as the loader expects it, written without the code's field list.
std::vector<uint8_t> HandWrittenBlock(int version) {
  // The version conditions mirror when a field entered the layout. Numbers differ from field to
  // field where possible, so that a value read from a neighbouring offset shows up as a wrong
  // number in the tests.
  Bytes w;
  w.U32(7200000);  // current time: 02:00 on day 0
  if (version >= 48) {
    w.U32(3600000);
    w.U32(21600000);
  }
  if (version >= 50) w.U32(11);
  if (version >= 52) {
    // These running size checks pin the hand-written layout to its offsets. A field added or
    // widened above one of them fails here, before the decoder is blamed for it.
    EXPECT_EQ(w.Size(), 16u);
    w.U32(12);
    w.U32(13);
    for (int i = 0; i < 8; ++i) w.U32(100 + i);
    for (int i = 0; i < 8; ++i) w.U32(200 + i);
    w.U32(14);
    for (int i = 0; i < 32; ++i) w.U8(i);
    w.U32(15);
    EXPECT_EQ(w.Size(), 128u);
    // A team takes 1 + 1 + 20 + 200 = 222 bytes, so eight take 1776 and the block grows from 128
    // to 1904. Team 1 alone is filled, with byte i of its 200 holding i, so a shift by one team or
    // one byte is visible.
    for (int team = 0; team < 8; ++team) {
      w.U8(team == 1 ? 1 : 0);
      w.U8(team == 1 ? 3 : 0);
      w.Text(team == 1 ? "Blue" : "", 20);
      for (int i = 0; i < 200; ++i) w.U8(team == 1 ? i : 0);
    }
    EXPECT_EQ(w.Size(), 1904u);
  }
  if (version >= 19) w.U32(5400000);              // boredom timer
  for (uint32_t v : {21u, 22u, 23u}) w.U32(v);     // saved values
  for (uint32_t v : {1u, 0u, 2u, 3u, 1u, 4u, 0u}) w.U16(v);  // saved settings
  w.U16(128);
  w.U16(96);
  for (uint32_t v : {0u, 8u, 0u, 0u, 2u, 3u, 1u, 1u}) w.U8(v);  // day .. bullseye name
  w.U16(40);
  w.U16(50);
  if (version >= 52) {
    EXPECT_EQ(w.Size(), 1950u);
  }
  w.Text("Korea", 40);
  w.Text("Save0", 40);
  w.Text("Campaign One", 40);
  w.Text("Red Herring", 40);
  w.U32(70001);  // player entity: number, creator
  w.U32(9);
  if (version >= 52) {
    EXPECT_EQ(w.Size(), 2118u);
  }
  // Two standard events, one priority event.
  w.U16(2);
  for (const char* text : {"Bridge destroyed", "Airbase attacked"}) {
    w.U16(10);
    w.U16(20);
    w.U32(7000000);
    w.U8(0);
    w.U8(2);
    w.Zeros(10);
    // The text length sits 20 bytes into an event: 2 + 2 + 4 + 1 + 1 + 10. The damaged-state test
    // relies on this distance to find the first length.
    w.U16(static_cast<uint32_t>(std::strlen(text)));
    w.Text(text, std::strlen(text));
  }
  w.U16(1);
  w.U16(30);
  w.U16(40);
  w.U32(7100000);
  w.U8(1);
  w.U8(1);
  w.Zeros(10);
  w.U16(4);
  w.Text("War!", 4);
  // Ownership grid.
  w.U16(6);
  for (uint32_t v : {0x11u, 0x12u, 0x21u, 0x22u, 0xFFu, 0x00u}) w.U8(v);
  w.U16(0);  // squadron record index
  // From here the squadron record begins. Its first 18 bytes (two floats, a two-part identifier
  // and the 16-bit class index) are the same in both record forms.
  w.U16(1);
  w.F32(1234.5f);
  w.F32(-10.25f);
  w.U32(65100);
  w.U32(9);
  w.U16(37);
  // The newer record is 68 bytes: 18 + 6 + 3 + 39 + 2. Its 16-bit values lie at offsets 18, 20 and
  // 22.
  if (version >= 42) {
    w.U16(5);
    w.U16(6);
    w.U16(7);
    w.U8(8);
    w.U8(12);
    w.U8(2);
    w.Text("Kunsan Airbase", 39);
    w.Zeros(2);
  } else {
    // The older record is 104 bytes: 18 + 2 + 3 + 39 + 42. It has one 16-bit value where the newer
    // form has three, so what follows lies four bytes earlier.
    w.U16(5);
    w.U8(8);
    w.U8(12);
    w.U8(2);
    w.Text("Kunsan Airbase", 39);
    w.Zeros(42);
  }
  if (version >= 31) w.U8(100);
  if (version >= 43) {
    for (uint32_t v : {31u, 32u, 33u}) w.U32(v);
  }
  if (version >= 85) w.Text("Korea", 40);
  return w.b;
}

CampaignStateBlock Decoded(int version, const std::vector<uint8_t>& bytes) {
  // The bytes do not carry their own version, so it must be set on the block before decoding. A
  // failed decode is reported with EXPECT, because ASSERT cannot be used in a function that
  // returns a value, and the block is returned even then.
  CampaignStateBlock block;
  block.version = version;
  std::string problem;
  EXPECT_TRUE(DecodeCampaignStateBlock(bytes.data(), bytes.size(), block, &problem)) << version << ": " << problem;
  return block;
}

// The "cmp" entry of a block: N, S, the compressed block.
std::vector<uint8_t> CmpEntry(const std::vector<uint8_t>& block) {
  std::vector<uint8_t> compressed(LZSSCompressBound(block.size()));
  // The buffer starts at the compressor's worst case and is then trimmed to the length it reports,
  // so no slack bytes end up in the entry.
  compressed.resize(LZSSCompress(block.data(), compressed.data(), block.size()));
  Bytes w;
  // N counts what follows it, the four bytes of S included, while S is the size of the block
  // before compression.
  w.U32(static_cast<uint32_t>(4 + compressed.size()));
  w.U32(static_cast<uint32_t>(block.size()));
  w.b.insert(w.b.end(), compressed.begin(), compressed.end());
  return w.b;
}

TEST(CampaignStateTest, ACurrentBlockReadsAndWritesBackByteForByte) {
  const std::vector<uint8_t> fixture = HandWrittenBlock(85);
  const CampaignStateBlock block = Decoded(85, fixture);
  EXPECT_EQ(block.currentTime, 7200000u);
  EXPECT_EQ(block.teStart, 3600000);
  EXPECT_EQ(block.teEnd, 21600000);
  EXPECT_EQ(block.teValue5, 15);
  EXPECT_EQ(block.teValuesB[7], 207);
  EXPECT_STREQ(block.teams[1].name, "Blue");
  EXPECT_EQ(block.teams[1].block[199], 199);
  EXPECT_EQ(block.boredomTimer, 5400000u);
  EXPECT_EQ(block.savedSettings[5], 4);
  EXPECT_EQ(block.theaterWidth, 128);
  EXPECT_EQ(block.theaterHeight, 96);
  EXPECT_EQ(block.bullseyeX, 40);
  EXPECT_STREQ(block.saveName, "Campaign One");
  EXPECT_EQ(block.playerEntity, VU_ID(70001, 9));
  ASSERT_EQ(block.standardEvents.size(), 2u);
  EXPECT_EQ(block.standardEvents[1].text, "Airbase attacked");
  ASSERT_EQ(block.priorityEvents.size(), 1u);
  EXPECT_EQ(block.priorityEvents[0].flags, 1);
  EXPECT_EQ(block.ownershipGrid.size(), 6u);
  ASSERT_EQ(block.squadrons.size(), 1u);
  EXPECT_EQ(block.squadrons[0].id, VU_ID(65100, 9));
  EXPECT_EQ(block.squadrons[0].airbaseName, "Kunsan Airbase");
  EXPECT_EQ(block.squadrons[0].value22, 7);
  EXPECT_EQ(block.saveIds[2], 33);
  EXPECT_STREQ(block.saveTheater, "Korea");
  // Encoding the decoded block must give back the fixture itself, which also covers the fields not
  // checked one by one above.
  EXPECT_EQ(EncodeCampaignStateBlock(block), fixture);
}

TEST(CampaignStateTest, OlderBlocksReadWithTheirDefaults) {
  struct Case {
    int version;
    int32_t teStart, teEnd, teValue1;
    int16_t value20;  // the 68-byte record's field at 20, which 104-byte records lack
    int32_t creationStamp;
  };
  // Version 51 has the time window and its first value but no team data. Version 47 has neither,
  // so the window runs from the saved 7200000 to 25200000. Version 41 also has the 104-byte
  // squadron record and lacks the save identifiers.
  const Case cases[] = {
      {51, 3600000, 21600000, 11, 6, 32},
      {47, 7200000, 7200000 + 18000000, 0, 6, 32},  // a 5-hour window from the saved time
      {41, 7200000, 7200000 + 18000000, 0, 0, 0},   // converted squadron records, no save identifiers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const CampaignStateBlock block = Decoded(c.version, HandWrittenBlock(c.version));
    // The cases share one global campaign, so it is reset first; otherwise a default could pass on
    // a value left by the case before.
    TheCampaign.Reset();
    ApplyCampaignState(block, TheCampaign);
    EXPECT_EQ(TheCampaign.CurrentTime.load(), 7200000u);
    EXPECT_EQ(TheCampaign.TEStartTime, c.teStart);
    EXPECT_EQ(TheCampaign.TETimeLimit, c.teEnd);
    EXPECT_EQ(TheCampaign.TEPointsRequired, c.teValue1);
    EXPECT_EQ(TheCampaign.TEFlags, 0) << "cleared before 52";
    EXPECT_EQ(TheCampaign.TETeams[1].name, "");
    EXPECT_EQ(TheCampaign.BoredomTimer, 5400000u);
    EXPECT_EQ(TheCampaign.TheaterName, "Korea");
    EXPECT_EQ(TheCampaign.SaveTheater, "") << "before 85";
    ASSERT_EQ(TheCampaign.SquadronRecords.size(), 1u);
    const SquadronRecord& record = TheCampaign.SquadronRecords[0];
    EXPECT_EQ(record.classIndex, 37);
    EXPECT_EQ(record.value18, 5);
    EXPECT_EQ(record.airbaseClassValue, c.value20);
    EXPECT_EQ(record.vehicles, 12);
    EXPECT_EQ(record.country, 2);
    EXPECT_EQ(record.airbaseName, "Kunsan Airbase");
    // The stamp comes from the second of the three saved identifiers (31, 32, 33), and is 0 when
    // the version has none.
    EXPECT_EQ(TheCampaign.CreationStamp, c.creationStamp);
  }
  TheCampaign.Reset();
}

TEST(CampaignStateTest, TheEntryDecodesWithItsSizesChecked) {
  const std::vector<uint8_t> fixture = HandWrittenBlock(85);
  const std::vector<uint8_t> entry = CmpEntry(fixture);
  TheCampaign.Reset();
  // Decoding starts at S, so the four bytes of N are skipped here. The result is the number of
  // bytes consumed, which for a sound entry is the whole remainder.
  EXPECT_EQ(TheCampaign.DecodeState(entry.data() + 4, entry.size() - 4, "fixture"), static_cast<long>(entry.size() - 4));
  EXPECT_EQ(TheCampaign.SaveName, "Campaign One");
  EXPECT_EQ(TheCampaign.GetStateSize(), fixture.size()) << "the size the block takes";
  // Written again (its squadron records kept): S and the same block.
  TheCampaign.SetFlags(CampFlag::noCampaignModel);
  // The encoded state begins with S and has no N in front, so it can go back to DecodeState
  // without an offset.
  const std::vector<uint8_t> again = TheCampaign.EncodeState();
  ASSERT_GE(again.size(), 4u);
  // S is rebuilt from its three low bytes, enough for a fixture of 2357 bytes (0x35, 0x09, 0x00).
  EXPECT_EQ(again[0] | (again[1] << 8) | (again[2] << 16), static_cast<int>(fixture.size()));
  std::vector<uint8_t> expanded(fixture.size());
  ASSERT_GT(LZSSExpand(again.data() + 4, again.size() - 4, expanded.data(), expanded.size()), 0);
  EXPECT_TRUE(expanded == fixture);
  TheCampaign.Flags.store(0);
  TheCampaign.Reset();
}

TEST(CampaignStateTest, TimeZeroLoadsAsOne) {
  std::vector<uint8_t> fixture = HandWrittenBlock(85);
  // Overwrites the current time, the first four bytes of the block, and leaves the other fields
  // valid.
  std::fill(fixture.begin(), fixture.begin() + 4, 0);
  const std::vector<uint8_t> entry = CmpEntry(fixture);
  TheCampaign.Reset();
  ASSERT_GT(TheCampaign.DecodeState(entry.data() + 4, entry.size() - 4, "fixture"), 0);
  EXPECT_EQ(TheCampaign.CurrentTime.load(), 1u);
  TheCampaign.Reset();
}

TEST(CampaignStateTest, ADamagedStateIsRefusedNamingTheSave) {
  const std::vector<uint8_t> good = HandWrittenBlock(85);
  // The event count lies at 2118, where the fixed part ends. The first text length is 2 bytes of
  // count and 20 bytes of event further on, at 2140.
  const size_t standardEvents = 2118, firstTextLength = standardEvents + 2 + 20;
  // Counted back from the end: theater name 40, identifiers 12, one byte, record count and record
  // 2 + 68, record index 2, grid 6, and the count itself 2. In the 2357-byte fixture that gives
  // 2224.
  const size_t gridCount = good.size() - 40 - 12 - 1 - (2 + 68) - 2 - 6 - 2;  // the grid's byte count
  struct Case {
    const char* what;
    std::vector<uint8_t> entry;
  };
  // Changes one 16-bit field and compresses again, so S and the compressed data stay consistent
  // and the false count is met only when the block's fields are read.
  auto patched = [&](size_t at, uint16_t value) {
    std::vector<uint8_t> block = good;
    block[at] = static_cast<uint8_t>(value);
    block[at + 1] = static_cast<uint8_t>(value >> 8);
    return CmpEntry(block);
  };
  // S is the second 32-bit number of the entry, so bytes 4 to 6 are its low three. They turn it
  // into 0x00FFFFFF, about 16 million bytes.
  std::vector<uint8_t> bigS = CmpEntry(good);
  bigS[4] = 0xFF;
  bigS[5] = 0xFF;
  bigS[6] = 0xFF;
  std::vector<uint8_t> cut = CmpEntry(good);
  cut.resize(cut.size() - 20);
  // The first two cases break the wrapping, the next four break a count inside a well-wrapped
  // block, and the last is an honest entry for a block of just 100 bytes. The record count is
  // found 10 bytes past the grid count: 2 for that count, 6 of grid and 2 of index.
  const Case cases[] = {
      {"S beyond what the stored bytes can expand to", bigS},
      {"the compressed block cut short", cut},
      {"an event text longer than the block", patched(firstTextLength, 60000)},
      {"more events than the block holds", patched(standardEvents, 5000)},
      {"a grid longer than the block", patched(gridCount, 40000)},
      {"more squadron records than the block holds", patched(gridCount + 2 + 6 + 2, 900)},
      {"S smaller than the block's fixed part", CmpEntry(std::vector<uint8_t>(good.begin(), good.begin() + 100))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TheCampaign.Reset();
    // A marker that shows whether a refused state had already overwritten part of the campaign.
    TheCampaign.SaveName = "untouched";
    const LogCapture log("campaign");
    EXPECT_EQ(TheCampaign.DecodeState(c.entry.data() + 4, c.entry.size() - 4, "Save7"), -1);
    EXPECT_EQ(TheCampaign.SaveName, "untouched");
    EXPECT_EQ(log.Count("Campaign state of Save7 is damaged"), 1) << log.Text();
  }
  TheCampaign.Reset();
}

TEST(CampaignStateTest, AGridOverThirtyTwoKilobytesIsNotSaved) {
  // The two sizes stand on either side of the limit: 32768 bytes still travel, one more does not.
  for (const size_t size : {size_t{32768}, size_t{32769}}) {
    TheCampaign.Reset();
    TheCampaign.SetFlags(CampFlag::noCampaignModel);
    TheCampaign.OwnershipGrid.assign(size, 0x12);
    const std::vector<uint8_t> entry = TheCampaign.EncodeState();
    TheCampaign.Reset();
    ASSERT_GT(TheCampaign.DecodeState(entry.data(), entry.size(), "grid"), 0);
    // The oversized grid is left out whole, not cut to the limit, and the rest of the state still
    // decodes.
    EXPECT_EQ(TheCampaign.OwnershipGrid.size(), size <= 32768 ? size : 0u) << size;
  }
  TheCampaign.Flags.store(0);
  TheCampaign.Reset();
}

// The news lists take the newest event first, drop a repeat of the newest text, keep their AI
// input lengths, and travel in the campaign state in that order.
TEST(CampaignStateTest, CampaignEventsGoNewestFirstBoundedAndAreSaved) {
  // The queue lengths are global inputs, so the whole set is copied here and put back at the end
  // for the tests that follow.
  const CampAIInputs saved = gCampAIInputs;
  gCampAIInputs.StandardEventqueueLength = 3;
  gCampAIInputs.PriorityEventqueueLength = 1;
  TheCampaign.Reset();
  TheCampaign.SetFlags(CampFlag::noCampaignModel);
  // With room for three: "two" is dropped the second time as it repeats the newest. The second
  // "one" is accepted because "three" is the newest by then, and pushes out the first "one".
  // "four" then pushes out "two", which leaves four, one, three.
  for (const char* text : {"one", "two", "two", "three", "one", "four"}) {
    TheCampaign.AddCampaignEvent({1, 2, 3, 0, 0, text});
  }
  // The fourth value, 1, sends these to the priority list. Its length is 1, so the second event
  // replaces the first.
  TheCampaign.AddCampaignEvent({4, 5, 6, 1, 2, "urgent"});
  TheCampaign.AddCampaignEvent({4, 5, 7, 1, 2, "more urgent"});
  const auto texts = [](const std::deque<CampaignEvent>& list) {
    std::vector<std::string> out;
    for (const CampaignEvent& event : list) out.push_back(event.text);
    return out;
  };
  EXPECT_EQ(texts(TheCampaign.StandardEvents), (std::vector<std::string>{"four", "one", "three"}))
      << "a repeat of the newest is dropped, an older text may come again";
  EXPECT_EQ(texts(TheCampaign.PriorityEvents), (std::vector<std::string>{"more urgent"}));

  const std::vector<uint8_t> entry = TheCampaign.EncodeState();
  TheCampaign.Reset();
  ASSERT_GT(TheCampaign.DecodeState(entry.data(), entry.size(), "events"), 0);
  EXPECT_EQ(texts(TheCampaign.StandardEvents), (std::vector<std::string>{"four", "one", "three"}));
  ASSERT_EQ(TheCampaign.PriorityEvents.size(), 1u);
  EXPECT_EQ(TheCampaign.PriorityEvents[0].time, 7u);
  EXPECT_EQ(TheCampaign.PriorityEvents[0].team, 2);

  // A received message's event: only with a game loaded, at the campaign's time.
  TheCampaign.Reset();
  CampEventMsg message(vuNullId, vuNullId);
  message.flags = CampEventMsg::kPriorityList;
  message.team = 3;
  message.text.x = 40;
  message.text.y = 41;
  EXPECT_EQ(ReceiveCampaignEvent(message), -1) << "no game loaded";
  EXPECT_TRUE(TheCampaign.PriorityEvents.empty());
  TheCampaign.SetFlags(CampFlag::loaded);
  // The message is given no time of its own, so the stored event must show this one.
  TheCampaign.SetCurrentTime(90000);
  EXPECT_EQ(ReceiveCampaignEvent(message), 0);
  ASSERT_EQ(TheCampaign.PriorityEvents.size(), 1u);
  EXPECT_EQ(TheCampaign.PriorityEvents[0].x, 40);
  EXPECT_EQ(TheCampaign.PriorityEvents[0].y, 41);
  EXPECT_EQ(TheCampaign.PriorityEvents[0].team, 3);
  EXPECT_EQ(TheCampaign.PriorityEvents[0].time, 90000u);
  TheCampaign.Flags.store(0);
  TheCampaign.Reset();
  gCampAIInputs = saved;
}

// A loaded instant-action game saved and read back through the archive.
class CampaignSaveTest : public ::testing::Test {
 protected:
  // GoogleTest runs this even when an ASSERT ends a test early, so the global campaign does not
  // carry flags or records into the next test.
  void TearDown() override {
    TheCampaign.Flags.store(0);
    TheCampaign.Reset();
  }
  CampaignFolders folders_;
};

TEST_F(CampaignSaveTest, AnInstantSaveWritesTheStateVersionAndHistoryOnly) {
  TheCampaign.Reset();
  TheCampaign.SetFlags(CampFlag::loaded | CampFlag::noCampaignModel);
  TheCampaign.SetCurrentTime(5000);
  TheCampaign.TheaterName = "Korea";
  TheCampaign.StandardEvents.push_back({1, 2, 3, 0, 0, "gone"});
  TheCampaign.OwnershipGrid.assign(10, 1);
  { std::ofstream(folders_ / "save/tmp.his") << "history"; }
  { std::ofstream(folders_ / "save/tmp.frc") << "forces"; }

  // Without a campaign model, save type 0 is refused with 0 before a file appears; type 2 below is
  // the one accepted.
  EXPECT_EQ(TheCampaign.SaveCampaign(1, "Quick", 0), 0) << "only the instant save when there is no campaign model";
  EXPECT_FALSE(std::filesystem::exists(folders_ / "save/Quick.cam"));

  ASSERT_EQ(TheCampaign.SaveCampaign(1, "Quick", 2), 1);
  EXPECT_EQ(TheCampaign.ScenarioName, "Instant");
  // Saving changes the live campaign too: the event put in above is gone from memory, not just
  // absent from the file.
  EXPECT_TRUE(TheCampaign.StandardEvents.empty());
  ASSERT_TRUE(StartReadCampArchive(1, "Quick"));
  EXPECT_EQ(ReadCampText("Quick", "ver"), "85");
  EXPECT_NE(ReadCampText("Quick", "cmp"), "(none)");
  for (const char* kind : {"obd", "uni", "tea", "pol"}) EXPECT_EQ(ReadCampText("Quick", kind), "(none)") << kind;
  EndReadCampArchive();
  std::ifstream his(folders_ / "save/Quick.his");
  std::string text;
  his >> text;
  EXPECT_EQ(text, "history");
  EXPECT_TRUE(std::filesystem::exists(folders_ / "save/Quick.frc"));

  // Its state reads back.
  TheCampaign.Flags.store(0);
  TheCampaign.Reset();
  ASSERT_EQ(TheCampaign.LoadCampaign(1, "Quick"), 1);
  EXPECT_TRUE(TheCampaign.HasFlags(CampFlag::stateRead));
  EXPECT_EQ(TheCampaign.ScenarioName, "Instant");
  EXPECT_EQ(TheCampaign.SaveName, "Quick");
  EXPECT_EQ(TheCampaign.TheaterName, "Korea");
  // The 5000 set before saving is not kept. The load gives 1, in line with the rule that a stored
  // time of zero loads as one.
  EXPECT_EQ(TheCampaign.CurrentTime.load(), 1u) << "an instant save's time is cleared";
  EXPECT_EQ(TheCampaign.LoadCampaign(1, "Quick"), 1) << "read again, its first state freed";
}

TEST_F(CampaignSaveTest, AGameWithoutStateDoesNotLoad) {
  // The archive is valid and has a version, so the refusal comes from the absent "cmp" entry. The
  // second load below has no archive at all.
  ASSERT_TRUE(StartWriteCampArchive(4, "Empty"));
  ASSERT_TRUE(WriteCampText("Empty", "ver", "85"));
  ASSERT_TRUE(EndWriteCampArchive());
  const LogCapture log("campaign");
  EXPECT_EQ(TheCampaign.LoadCampaign(4, "Empty"), 0);
  EXPECT_EQ(log.Count("Empty has no campaign state"), 1);
  EXPECT_EQ(TheCampaign.LoadCampaign(4, "Missing"), 0);
  EXPECT_FALSE(TheCampaign.HasFlags(CampFlag::stateRead));
}

TEST_F(CampaignSaveTest, HistoryCopiesReplaceTheOldFileWholeAndRefuseOtherFolders) {
  { std::ofstream(folders_ / "save/tmp.his") << "new history"; }
  { std::ofstream(folders_ / "save/Old.his") << "old"; }
  EXPECT_TRUE(CopyHistoryFile("tmp", "Old", "his"));
  std::ifstream in(folders_ / "save/Old.his");
  std::string line;
  // Reads the whole line, since the text has a space at which >> would stop.
  std::getline(in, line);
  EXPECT_EQ(line, "new history");
  // A target name must be a plain file name: a parent folder, either kind of slash or an empty
  // name is refused.
  for (const char* bad : {"..", "a/b", "a\\b", ""}) EXPECT_FALSE(CopyHistoryFile("tmp", bad, "his")) << bad;
  EXPECT_FALSE(CopyHistoryFile("absent", "Old", "his"));
  DeleteHistoryTemps();
  EXPECT_FALSE(std::filesystem::exists(folders_ / "save/tmp.his"));
}

TEST_F(CampaignSaveTest, TheVersionEntryIsDecimalText) {
  ASSERT_TRUE(StartWriteCampArchive(4, "V"));
  WriteCampVersion("V");
  ASSERT_TRUE(EndWriteCampArchive());
  ASSERT_TRUE(StartReadCampArchive(4, "V"));
  EXPECT_EQ(ReadCampText("V", "ver"), "85");
  EXPECT_EQ(ReadCampVersion("V"), 85);
  EndReadCampArchive();
  // An absent entry gives 1, while an entry whose text holds no number gives 0, as the next test
  // shows.
  EXPECT_EQ(ReadCampVersion("Nothing"), 1) << "no version entry";
}

TEST_F(CampaignSaveTest, AVersionBeyondAnIntReadsAsTheRangesEndNotItsLowBits) {
  struct Case {
    const char* text;
    int version;
  };
  // Both signs are tried: 4294967381 is 2^32 + 85 and -4294967211 is -2^32 + 85, so each would
  // turn into 85 if cut to 32 bits.
  const Case cases[] = {
      {" 85\n", 85},
      {"4294967381", INT_MAX},  // 2^32 + 85: its low 32 bits alone would read as this program's version
      {"99999999999999999999999", INT_MAX},
      {"-4294967211", INT_MIN},
      {"none", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(StartWriteCampArchive(4, "Big"));
    ASSERT_TRUE(WriteCampText("Big", "ver", c.text));
    ASSERT_TRUE(EndWriteCampArchive());
    ASSERT_TRUE(StartReadCampArchive(4, "Big"));
    EXPECT_EQ(ReadCampVersion("Big"), c.version);
    EndReadCampArchive();
  }
}

TEST_F(CampaignSaveTest, TheValidAircraftEntryLimitsTheFlyableClasses) {
  // Builds an entry from a 16-bit count, low byte first, and a number of 8-byte records. The two
  // are given separately so that a count can promise more than is there.
  auto entry = [](uint16_t count, size_t records) {
    // The brace list makes a string of exactly two characters, so a zero high byte, as in a count
    // of 2, is kept and does not end the string.
    std::string bytes = {static_cast<char>(count & 0xFF), static_cast<char>(count >> 8)};
    bytes.append(records * 8, '\x07');
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
    int read;
    uint16_t count;
    size_t classes;
  };
  // A count of 47386 stands for no limit and needs no records. A count of 3 needs 24 bytes, but
  // two records give 16, so the read fails and the campaign is left allowing every class with an
  // empty list.
  const Case cases[] = {
      {"every class", entry(47386, 0), 1, 47386, 0},
      {"two classes", entry(2, 2), 1, 2, 2},
      {"more entries than bytes", entry(3, 2), 0, 47386, 0},
      {"no count", "", 0, 47386, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TheCampaign.Reset();
    ASSERT_TRUE(StartWriteCampArchive(4, "Valid"));
    ASSERT_TRUE(WriteCampText("ValidAC", "bin", c.bytes));
    ASSERT_TRUE(EndWriteCampArchive());
    ASSERT_TRUE(StartReadCampArchive(4, "Valid"));
    EXPECT_EQ(TheCampaign.ReadValidAircraft("ValidAC"), c.read);
    EndReadCampArchive();
    EXPECT_EQ(TheCampaign.ValidAircraftCount, c.count);
    EXPECT_EQ(TheCampaign.ValidAircraftClasses.size(), c.classes);
  }
}

TEST_F(CampaignSaveTest, ASquadronRecordIsFlyableByTheValidAircraft) {
  TheCampaign.Reset();
  // The records test separate reasons: a listed class, an unlisted class, and a listed class whose
  // country is 255, meaning no owner.
  SquadronRecord listed, other, ownerless;
  listed.classIndex = 5;
  other.classIndex = 6;
  ownerless.classIndex = 5;
  ownerless.country = 255;
  TheCampaign.SquadronRecords = {listed, other, ownerless};
  EXPECT_TRUE(TheCampaign.IsFlyableSquadronRecord(1)) << "every class allowed";
  EXPECT_TRUE(TheCampaign.IsFlyableSquadronRecord(2)) << "every class allowed";
  EXPECT_FALSE(TheCampaign.IsFlyableSquadronRecord(3)) << "beyond the records";
  // Any count other than the "every class" one brings the list into force, and with it the owner
  // check: record 2 passed before this line and is refused after it.
  TheCampaign.ValidAircraftCount = 1;
  TheCampaign.ValidAircraftClasses = {5};
  EXPECT_TRUE(TheCampaign.IsFlyableSquadronRecord(0));
  EXPECT_FALSE(TheCampaign.IsFlyableSquadronRecord(1));
  EXPECT_FALSE(TheCampaign.IsFlyableSquadronRecord(2)) << "no owner";
  // The count still says 1, so the emptied list allows nothing; it does not fall back to allowing
  // every class.
  TheCampaign.ValidAircraftClasses.clear();
  EXPECT_FALSE(TheCampaign.IsFlyableSquadronRecord(0)) << "an empty list";
}

}  // namespace
