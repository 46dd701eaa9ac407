// The voice filter: parameters turned into the keys that speak them, radio messages into lists of
// fragments, locations into bearing and range, and files that do not hold what they claim.
#include "sound/VoiceFilter.h"

#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "platform/ByteOrder.h"
#include "sound/SoundGameHooks.h"

namespace {

using soundtest::SoundFolders;
using soundtest::SoundLog;
using soundtest::VoiceSet;

// Each case is a word, the game's value and the expected key. Words -12 and -63 take a bearing in
// steps of 5 degrees: -90 counts as 270, and 270 / 5 = 54. A bearing of 400 is not wrapped to 40
// but held at 71, the last of the 72 bearing keys. A key of -1 means the value has nothing to
// speak it.
TEST(VoiceFilter, ParametersBecomeTheKeysThatSpeakThem) {
  const struct {
    int word, value, key;
  } cases[] = {
      {-12, -90, 54},     // 270 degrees
      {-12, 0, 0},        {-12, 357, 71},  {-12, 400, 71},   {-63, 93, 19},
      {-31, 9, 4},        // x = 4.859: [4.859 - 0.5]
      {-31, 0, 0},        {-31, 20, 6},    // x = 10.8: [10.8 / 5 + 3.5] = [5.66]
      {-44, 100, 13},     // x = 53.99: [53.99 / 10 + 7.5] = [12.899]
      {-31, 200, 16},     // x = 107.98: [107.98 / 20 + 10.5] = [15.899]
      {-31, 1000, 33},    // x = 539.88: [539.88 / 50 + 22.5] = [33.3]
      {-31, -20, -1},
      {-8, 45000, 40},    // 45000 / 5000 + 31
      {-8, 1000, 0},      {-8, 40999, 39}, {-8, 60000, 42},  {-8, 999, -1},  {-8, 500000, 45},
      {-68, 500, -1},     {-68, 30000, 30}, {-68, 45000, 42}, {-68, 70000, 50}, {-68, 200000, 54},
      {-95, 100, 0},      {-95, 300, 20},  {-95, 900, 36},
      {-96, 100, 0},      {-97, 300, 19},  {-96, 900, 35},
      {-26, 3, 2},        {-5, 17, 17},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VoiceFilter::ConvertParameter(c.word, c.value), c.key) << c.word << " " << c.value;
  }
  // Without the cap the formula for the largest distances would give 2699 / 50 + 22.5 = 76, but
  // the distance table built by FilterSet has 35 keys, so 34 is the last one.
  EXPECT_EQ(VoiceFilter::ConvertParameter(-31, 5000), 34);  // x = 2699: capped
}

// Fragment g * 16 + v is voice v's recording of group g; clicks (group 0) are the voice's number.
VoiceSet FilterSet() {
  VoiceSet set;
  set.messages.resize(10);
  // A positive word names a fragment group directly. A negative word names an evaluation table and
  // takes the next parameter, whose key picks the group: -12 uses table 12, -31 uses table 31.
  set.messages[0].words = {1};
  // The first two numbers are the recipient kind and the priority, which the tests read back as 3
  // and 2. Message 5 carries no location; message 6 does, and its 7 is the message spoken instead
  // when the place is given from the bullseye.
  set.messages[5] = {3, 2, -1, -1, {3, -12, 4, -31}};
  set.messages[6] = {2, 1, 0, 7, {-12, -31}};
  set.messages[7] = {2, 1, 0, -1, {9, -12, -31}};
  set.messages[8].words = {-26, -9};
  // Tables are indexed by the negated word, so 32 of them are needed to reach table 31. The group
  // ranges 100, 200 and 300 keep the tables apart: a wrong table shows up in the fragment number.
  set.evals.resize(32);
  for (int key = 0; key < 72; ++key) set.evals[12].emplace_back(key, 100 + key);
  for (int key = 0; key < 35; ++key) set.evals[31].emplace_back(key, 200 + key);
  for (int key = 0; key < 4; ++key) set.evals[26].emplace_back(key, 300 + key);
  set.evals[9] = {{0, 305}, {1, 306}};
  // The tables refer to groups up to 306. With 14 voices to a group, the step of 16 keeps the
  // fragment numbers unique, and the largest, 309 * 16 + 13 = 4957, fits in an int16_t.
  set.groups.resize(310);
  for (size_t g = 0; g < set.groups.size(); ++g) {
    for (int16_t voice = 0; voice < 14; ++voice) set.groups[g].emplace_back(voice, static_cast<int16_t>(g * 16 + voice));
  }
  return set;
}

// Runs the filter on the files of FilterSet. The folders are declared first, so the program's
// folders point at the test data before the filter exists and stay there until after it is
// destroyed.
class VoiceFilterTest : public testing::Test {
 protected:
  void SetUp() override {
    // The files must be written before they are opened, because a missing one ends the whole
    // program.
    FilterSet().WriteTo(folders_);
    filter_.OpenFiles();
  }
  // No parameters at all when the list is empty.
  std::vector<uint16_t> Fragments(int voice, int message, std::vector<int16_t> parameters, int raw = 0) {
    // Emptiness has to be noted before the resize, which pads the list with zeros up to the full
    // parameter count. Otherwise the null pointer case would never be reached.
    const bool none = parameters.empty();
    parameters.resize(VoiceFilter::kParameters, 0);
    return filter_.BuildConversation(voice, message, none ? nullptr : parameters.data(), 0, 1, 0, vuNullId, raw, vuNullId)
        .fragments;
  }
  // Group 0 holds the clicks and spoken groups start at fragment 16. The bound accepts a click of
  // any voice from 0 to 11, so the tests do not depend on which one is picked.
  static bool IsClick(uint16_t fragment) { return fragment < 12; }

  SoundFolders folders_;
  VoiceFilter filter_;
};

// Message 5 has the words 3, -12, 4 and -31. Parameter -90 becomes key 54 and so group 154, and
// parameter 9 becomes key 4 and so group 204. For voice 2 that gives fragments 50, 2466, 66 and
// 3266 between the clicks.
TEST_F(VoiceFilterTest, AMessageBecomesItsVoicesFragmentsBetweenTwoClicks) {
  EXPECT_EQ(filter_.VoiceCount(), 14);
  EXPECT_EQ(filter_.MessageCount(), 10);
  const Conversation c =
      filter_.BuildConversation(2, 5, std::vector<int16_t>{-90, 9, 0, 0, 0, 0, 0, 0, 0, 0}.data(), 1234, 0x11, 1,
                                VU_ID{7, 1}, 0, VU_ID{8, 1});
  ASSERT_EQ(c.fragments.size(), 6u);
  EXPECT_TRUE(IsClick(c.fragments.front()) && IsClick(c.fragments.back()));
  EXPECT_EQ(std::vector<uint16_t>(c.fragments.begin() + 1, c.fragments.end() - 1),
            (std::vector<uint16_t>{3 * 16 + 2, (100 + 54) * 16 + 2, 4 * 16 + 2, (200 + 4) * 16 + 2}));
  EXPECT_EQ(c.message, 5);
  EXPECT_EQ(c.priority, 2);
  EXPECT_EQ(c.voice, 2);
  EXPECT_EQ(c.channel, 1);
  EXPECT_EQ(c.audience, 0x11);
  EXPECT_EQ(c.time, 1234);
  EXPECT_EQ(c.from, (VU_ID{7, 1}));
  EXPECT_EQ(c.to, (VU_ID{8, 1}));
  // The conversation's kind is separate from the recipient kind of its message, which is 3 here.
  EXPECT_EQ(c.kind, 1);
  EXPECT_EQ(c.fragmentCount, 6);
  EXPECT_EQ(filter_.GetRecipientKind(5), 3);
  EXPECT_EQ(filter_.GetRecipientKind(99), 0);
}

TEST_F(VoiceFilterTest, WhatIsNotSpokenAndWhatIsSpokenInstead) {
  // In the case without parameters both words get 0. Word -26 turns it into key -1, which is left
  // out, while word -9 finds key 0 and speaks group 305. In the raw cases the values skip the
  // conversion and index the table: 500 is held at entry 71 and -7 at entry 0.
  const struct {
    const char* name;
    int voice, message;
    std::vector<int16_t> parameters;
    int raw;
    std::vector<uint16_t> inner;  // the fragments between the clicks
  } cases[] = {
      {"a parameter of -1 is left out", 2, 5, {-1, 9}, 0, {3 * 16 + 2, 4 * 16 + 2, 204 * 16 + 2}},
      {"a key of -1 is left out", 2, 5, {0, -20}, 0, {3 * 16 + 2, 100 * 16 + 2, 4 * 16 + 2}},
      {"the voice count speaks with voice 11", 14, 0, {}, 0, {16 + 11}},
      {"a negative voice is voice 0", -3, 0, {}, 0, {16}},
      {"a message out of range is message 0", 4, 400, {}, 0, {16 + 4}},
      {"keys the tables lack speak group 0", 1, 8, {9, 5}, 0, {1, 1}},
      {"raw entries are clamped to the table", 1, 5, {500, -7}, 1, {3 * 16 + 1, 171 * 16 + 1, 4 * 16 + 1, 200 * 16 + 1}},
      {"a raw -1 is left out", 1, 5, {-1, 2}, 1, {3 * 16 + 1, 4 * 16 + 1, 202 * 16 + 1}},
      {"no parameters are zeros", 1, 8, {}, 0, {305 * 16 + 1}},
  };
  for (const auto& c : cases) {
    const std::vector<uint16_t> fragments = Fragments(c.voice, c.message, c.parameters, c.raw);
    // This must stop the test, since cutting off both clicks from a shorter list would form an
    // invalid iterator range.
    ASSERT_GE(fragments.size(), 2u) << c.name;
    EXPECT_EQ(std::vector<uint16_t>(fragments.begin() + 1, fragments.end() - 1), c.inner) << c.name;
  }
  // Key 32766 is not spoken; 32767 picks one of the table's keys.
  EXPECT_EQ(Fragments(1, 8, {1, 32766}).size(), 3u);
  const std::vector<uint16_t> random = Fragments(1, 8, {1, 32767});
  ASSERT_EQ(random.size(), 4u);
  EXPECT_EQ(random[1], 300 * 16 + 1);
  // Table 9 has just the keys 0 and 1, so the random choice must land on group 305 or 306.
  EXPECT_TRUE(random[2] == 305 * 16 + 1 || random[2] == 306 * 16 + 1) << random[2];
}

// What the game says in the position tests.
struct Place {
  bool flying = true, bullseyeCalls = false;
  float player[3] = {};
};
// The hooks capture nothing and read this when they are called, so a test can change the situation
// after SetUp has installed them.
Place gPlace;

class VoiceFilterPositionTest : public VoiceFilterTest {
 protected:
  void SetUp() override {
    VoiceFilterTest::SetUp();
    gPlace = Place{};
    gPlace.player[0] = SoundGame::GridToFeet(10);  // north: grid y 10
    gPlace.player[1] = SoundGame::GridToFeet(10);  // east: grid x 10
    SoundGameHooks hooks;
    hooks.simFlying = [] { return gPlace.flying; };
    hooks.localPlayer = [](SoundLocalPlayer& out) {
      out.entity = VU_ID{5, 1};
      return true;
    };
    // Only the local player's id has a position, so the filter must first ask who the player is
    // and then look up that id.
    hooks.entityPosition = [](VU_ID id, float out[3]) {
      if (id != VU_ID{5, 1}) return false;
      std::copy(gPlace.player, gPlace.player + 3, out);
      return true;
    };
    hooks.bullseye = [](int16_t& x, int16_t& y) {
      x = 20;
      y = 30;
      return true;
    };
    hooks.bullseyeCallsOn = [] { return gPlace.bullseyeCalls; };
    SetSoundGameHooks(hooks);
  }
  // The hooks outlive the fixture, so they are put back to the defaults for the tests that follow.
  void TearDown() override { SetSoundGameHooks(SoundGameHooks{}); }
};

TEST_F(VoiceFilterPositionTest, ALocationIsSpokenFromTheBullseyeOrFromThePlayer) {
  // From the player at (10, 10), the place (13, 14) lies 3 cells east and 4 north: bearing 37,
  // range 5. From the bullseye at (20, 30), the place (10, 66) lies 10 west and 36 north: bearing
  // -16, range 37. The last column is the return value: 1 when the player is flying and the place
  // is within 40 miles, whichever point it is spoken from.
  const struct {
    const char* name;
    bool flying, bullseyeCalls;
    int16_t x, y;
    int message;        // spoken
    int16_t bearing, range;
    int near;
  } cases[] = {
      // 56 cells north of the player (30.2 nautical miles): from the bullseye at (20, 30) with the option on
      {"far, bullseye calls on", true, true, 10, 66, 7, -16, 37, 1},
      {"far, bullseye calls off", true, false, 10, 66, 6, 0, 56, 1},
      {"near, bullseye calls on", true, true, 13, 14, 6, 37, 5, 1},
      {"beyond 40 miles", true, false, 10, 90, 6, 0, 80, 0},
      {"not flying", false, false, 10, 66, 7, -16, 37, 0},
  };
  for (const auto& c : cases) {
    gPlace.flying = c.flying;
    gPlace.bullseyeCalls = c.bullseyeCalls;
    int message = 6;
    // The location arrives as grid x and y in the first two parameters and is overwritten there by
    // bearing and range. The 77 shows that the parameter after them is left alone.
    int16_t parameters[VoiceFilter::kParameters] = {c.x, c.y, 77};
    EXPECT_EQ(filter_.EvaluatePosition(&message, parameters), c.near) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
    EXPECT_EQ(parameters[0], c.bearing) << c.name;
    EXPECT_EQ(parameters[1], c.range) << c.name;
    EXPECT_EQ(parameters[2], 77) << c.name;
  }
  int message = 5;
  int16_t untouched[VoiceFilter::kParameters] = {1, 2};
  EXPECT_EQ(filter_.EvaluatePosition(&message, untouched), 0);  // no location in message 5
  EXPECT_EQ(untouched[0], 1);
  message = 0;
  filter_.EvaluatePosition(&message, untouched);
  EXPECT_EQ(message, 1);  // outside 1..count-1
}

TEST(VoiceFilterFiles, RecordsThatLeaveTheirFileAreCutAndSaidSo) {
  const SoundFolders folders;
  VoiceSet set = FilterSet();
  set.WriteTo(folders);
  // A comm file whose first record claims 100 records, and whose message 2 points past the end.
  std::vector<uint8_t> comm = EncodeCommFile(std::vector<CommMessage>(3, CommMessage{2, 1, -1, -1, {1}}));
  // The record count comes from the first record's data offset divided by the record size of 14
  // bytes, so an offset of 1400 claims 100 records.
  platform::StoreI32LE(comm.data() + 10, 100 * 14);
  platform::StoreI32LE(comm.data() + 2 * 14 + 10, 5000);
  folders.Write(folders.Sounds("commFile.bin"), comm);
  const SoundLog log;
  VoiceFilter filter;
  filter.OpenFiles();
  EXPECT_EQ(filter.MessageCount(), 3);
  const int16_t none[VoiceFilter::kParameters] = {};
  // Message 2 has lost its words to the bad offset, so just the two clicks remain.
  EXPECT_EQ(filter.BuildConversation(1, 2, none, 0, 1, 0, vuNullId, 0, vuNullId).fragments.size(), 2u);
  const std::string text = log.Text();
  EXPECT_NE(text.find("commFile.bin: its record count runs past the end of the file"),
            std::string::npos)
      << text;
}

// A file cut short keeps its records and loses the data behind them: named when it opens.
TEST(VoiceFilterFiles, AFileCutShortIsNamedWhenItOpens) {
  for (const char* name : {"commFile.bin", "evalFile.bin", "fragFile.bin"}) {
    // Made anew on each pass, so one file is damaged at a time and the other two stay whole.
    const SoundFolders folders;
    FilterSet().WriteTo(folders);
    std::vector<uint8_t> bytes = testsupport::ReadBytes(folders.Sounds(name));
    bytes.resize(bytes.size() - 2);
    folders.Write(folders.Sounds(name), bytes);
    const SoundLog log;
    VoiceFilter filter;
    filter.OpenFiles();
    const std::string text = log.Text();
    EXPECT_NE(text.find(std::string(name) + ": the data of "), std::string::npos) << name << "\n" << text;
    EXPECT_NE(text.find("records lie outside the file's " + std::to_string(bytes.size()) + " bytes"),
              std::string::npos)
        << text;
  }
  // The counter-check: whole files must open without a warning.
  const SoundFolders folders;
  FilterSet().WriteTo(folders);
  const SoundLog log;
  VoiceFilter filter;
  filter.OpenFiles();
  EXPECT_EQ(log.Text().find("warn"), std::string::npos) << log.Text();
}

TEST(VoiceFilterFiles, AMissingFileEndsTheProgram) {
  // In this style the child process runs the test again from its start, so it builds its own
  // folder and removes the file itself before it reaches the exit.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* removed;
    const char* message;
  } cases[] = {
      {"commFile.bin", "Can't open commfile.bin"},
      {"evalFile.bin", "Can't open evalFile.bin"},
      {"fragFile.bin", "Can't open fragFile.bin"},
  };
  for (const auto& c : cases) {
    const SoundFolders folders;
    FilterSet().WriteTo(folders);
    std::filesystem::remove(folders.Sounds(c.removed));
    EXPECT_EXIT(
        {
          VoiceFilter filter;
          filter.OpenFiles();
        },
        testing::ExitedWithCode(255), c.message);
  }
}

}  // namespace
