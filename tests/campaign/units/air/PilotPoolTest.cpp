// The pilot pool and the callsign table: the pilots entry against hand-written bytes and its
// refusals, the defaults of old saves, the draw of the least used pilot, and the callsigns.
#include <gtest/gtest.h>

#include <vector>

#include "LogCapture.h"
#include "UnitWorld.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/PilotPool.h"
#include "vu/core/VuDatabase.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each test starts from a freshly made default pool and callsign table. Both are shared state
// reached through PilotPool() and CallsignTable(), so usage counts and taken callsigns from one
// test would otherwise carry over into the next.
class PilotPoolTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    // AFlightTakesItsTeamsDefaultCallsign creates real flights, so the flight builder is
    // registered here.
    SetUnitBuilder(UnitKind::flight, FlightBuilder());
    MakeDefaultPilots();
  }
  void TearDown() override {
    FreePilots();
    UnitWorldTest::TearDown();
  }
};

// Two pilots (used 5 times with voice 1 and variant 55; unused without a voice), three callsign ids
// (number 1 of id 0 in use, id 2 full).
const Bytes kEntry = {0x02, 0x00, 0x05, 0x00, 0x01, 0x37, 0x00, 0x00, 0xFF, 0x00, 0x03, 0x00, 0x01, 0x00, 0xFF};

TEST_F(PilotPoolTest, ThePilotsEntryReadsFromHandWrittenBytesAndWritesThemBack) {
  // Counts and usage are 16-bit with the low byte first, so 05 00 is 5. Each pilot takes four
  // bytes: usage, voice, variant. The callsign count follows the last pilot, then one byte per
  // callsign id.
  ASSERT_TRUE(DecodePilotFile(kEntry.data(), kEntry.size(), "test.plt"));
  ASSERT_EQ(PilotPool().size(), 2u);
  EXPECT_EQ(PilotPool()[0].usage, 5);
  EXPECT_EQ(PilotPool()[0].voiceId, 1);
  EXPECT_EQ(PilotPool()[0].photoId, 55);
  EXPECT_EQ(PilotPool()[1].voiceId, PilotInfoClass::kNoVoice);
  EXPECT_EQ(CallsignTable(), (Bytes{0x01, 0x00, 0xFF}));
  EXPECT_EQ(EncodePilotFile(), kEntry);
}

TEST_F(PilotPoolTest, AnEntryWhoseCountsDoNotFitItsLengthIsRefusedAndChangesNothing) {
  // The first entry claims 0x03E8 = 1000 pilots but holds four bytes of them. The second claims 9
  // callsign ids and holds one. The third ends right after its only pilot.
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"more pilots than bytes", {0xE8, 0x03, 0x05, 0x00, 0x01, 0x37}},
      {"the callsigns cut short", {0x01, 0x00, 0x05, 0x00, 0x01, 0x37, 0x09, 0x00, 0x01}},
      {"no callsign count", {0x01, 0x00, 0x05, 0x00, 0x01, 0x37}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case keeps the count of messages at exactly one.
    LogCapture log;
    EXPECT_FALSE(DecodePilotFile(c.bytes.data(), c.bytes.size(), "cut.plt"));
    EXPECT_EQ(log.Count("cut.plt: the pilots entry is cut short"), 1) << log.Text();
    EXPECT_EQ(PilotPool().size(), static_cast<size_t>(kDefaultPilotCount)) << "the pool in use stays";
    EXPECT_EQ(CallsignTable().size(), static_cast<size_t>(kDefaultCallsignCount));
  }
}

TEST_F(PilotPoolTest, ASaveBeforeVersion60StartsWithTheDefaultPool) {
  // The pool made in SetUp has to go first, otherwise the checks below would pass even if
  // ReadPilotFile filled nothing.
  FreePilots();
  EXPECT_EQ(ReadPilotFile("Old", 59), 1);
  ASSERT_EQ(PilotPool().size(), 686u);
  EXPECT_EQ(PilotPool()[1].voiceId, 1);
  EXPECT_EQ(PilotPool()[1].photoId, 55);
  EXPECT_EQ(PilotPool()[2].photoId, 102);
  EXPECT_EQ(PilotPool()[3].photoId, 77);
  EXPECT_EQ(PilotPool()[4].voiceId, PilotInfoClass::kNoVoice);
  EXPECT_EQ(PilotPool()[255].usage, 32000);
  EXPECT_EQ(CallsignTable(), Bytes(160, 0));
  FreePilots();
  EXPECT_TRUE(PilotPool().empty());
  EXPECT_TRUE(CallsignTable().empty());
}

TEST_F(PilotPoolTest, TheLeastUsedPilotOfTheRangeIsDrawnAndId255Never) {
  EXPECT_EQ(GetPilotFromPool(250, 258, 1), 250) << "all equal: the first";
  EXPECT_EQ(PilotPool()[250].usage, 1);
  EXPECT_NE(PilotPool()[250].voiceId, PilotInfoClass::kNoVoice) << "given a voice";
  // The end of the range is exclusive, so this draws from 254, 255 and 256. Thirty draws raise the
  // usage of 254 and 256 nowhere near the 32000 of 255.
  for (int draw = 0; draw < 30; ++draw) EXPECT_NE(GetPilotFromPool(254, 257, 1), 255);
  EXPECT_EQ(PilotPool()[255].usage, 32000);
  EXPECT_EQ(GetPilotFromPool(684, 900, 1), 684) << "the range ends at the pool's end";
  // Index 685 is the last of the 686 pilots, so a start of 686 leaves nothing to draw and gives
  // -1, just like the empty range 30 to 30.
  EXPECT_EQ(GetPilotFromPool(685, 900, 1), 685);
  EXPECT_EQ(GetPilotFromPool(686, 900, 1), -1) << "beyond the pool";
  EXPECT_EQ(GetPilotFromPool(30, 30, 1), -1);
  EXPECT_EQ(PilotPool()[30].usage, 0) << "nothing changes";
}

TEST_F(PilotPoolTest, CallsignsTakeTheFirstFreeNumberAndNineWhenAllAreUsed) {
  uint8_t id = 5, number = 0;
  // The id passed in is the first of the span and is overwritten with the one chosen. Here the
  // span is ids 5 to 7.
  ASSERT_TRUE(GetCallsign(&id, &number, 3));
  EXPECT_EQ(id, 5);
  EXPECT_EQ(number, 1);
  MarkCallsignUsed(5, 1);
  id = 5;
  ASSERT_TRUE(GetCallsign(&id, &number, 3));
  EXPECT_EQ(id, 6) << "number 1 of the next id before number 2";
  EXPECT_EQ(number, 1);

  id = 158;  // the span runs past the table's 160 ids
  // The comma makes both calls one loop body, so numbers 1 to 8 of ids 158 and 159 are all taken.
  for (int n = 1; n <= 8; ++n) MarkCallsignUsed(158, static_cast<uint8_t>(n)), MarkCallsignUsed(159, static_cast<uint8_t>(n));
  EXPECT_FALSE(GetCallsign(&id, &number, 4));
  EXPECT_EQ(number, 9);
  EXPECT_TRUE(id == 158 || id == 159) << static_cast<int>(id);
  // An id's byte has one bit for each of the numbers 1 to 8. Number 9 has no bit, so marking it
  // leaves the byte at 0xFF.
  MarkCallsignUsed(id, 9);
  EXPECT_EQ(CallsignTable()[id], 0xFF);

  ReleaseCallsign(5, 1);
  // The earlier call left id at 158 or 159, so it is set again before asking for a span of just id
  // 5.
  id = 5;
  ASSERT_TRUE(GetCallsign(&id, &number, 1));
  EXPECT_EQ(number, 1);
}

TEST_F(PilotPoolTest, AFlightTakesItsTeamsDefaultCallsign) {
  auto add = [&](uint8_t team) {
    FlightClass* flight = NewFlight(kFlightUnit, nullptr, nullptr);
    // The owner must be set before AssignDefaultCallsign, because the team decides which default
    // ids are tried.
    flight->SetOwner(team);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    AssignDefaultCallsign(flight);
    return flight;
  };
  FlightClass* first = add(1);
  EXPECT_EQ(first->GetCallsignId(), 121);
  EXPECT_EQ(first->GetCallsignNumber(), 1);
  FlightClass* second = add(1);
  EXPECT_EQ(second->GetCallsignId(), 91) << "the next default id before the next number";
  EXPECT_EQ(second->GetCallsignNumber(), 1);
  FlightClass* none = add(5);
  EXPECT_EQ(none->GetCallsignNumber(), 0) << "country 5 has no default callsigns";
  // With 100 entries left, the valid ids are 0 to 99. Only default id 91 remains for team 1, and
  // its number 1 belongs to the second flight, so the next flight gets number 2.
  CallsignTable().resize(100);  // ids 121 and above no longer exist
  FlightClass* small = add(1);
  EXPECT_EQ(small->GetCallsignId(), 91);
  EXPECT_EQ(small->GetCallsignNumber(), 2);
}

}  // namespace
