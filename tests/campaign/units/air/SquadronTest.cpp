// Squadrons: creation from the class data, the record against hand-written bytes and through the
// old versions, the dirty part between an owner and a copy, the pilots, and their assignment to
// flights and return.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JoinBytes.h"
#include "LogCapture.h"
#include "UnitWorld.h"
#include "campaign/core/CampaignScreens.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/teams/Team.h"
#include "campaign/units/UnitData.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/PilotPool.h"
#include "campaign/units/air/Squadron.h"
#include "platform/Rand.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Bytes at an offset of a block of zeros.
void Poke(Bytes& block, size_t at, const Bytes& bytes) { std::copy(bytes.begin(), bytes.end(), block.begin() + at); }

// A squadron (type 109) in cell (10, 20), owner 1, campaign id 1234; its unit part: roster 0xB,
// no flags, no destination, target or cargo, name number as given, no waypoints.
Bytes UnitPartOfVersion(int version, uint8_t nameNumber) {
  // From version 71 on, two fields of this layout take two bytes instead of one, and versions 70
  // and 79 each add four bytes of their own. Numbers are little-endian: 0x6D 0x00 is type 109,
  // 0x0A 0x00 and 0x14 0x00 are the cell, 0xD2 0x04 is 1234. For version 85 the pieces add up to
  // 76 bytes, and the squadron part starts right after them.
  const bool wide = version >= 71;
  return JoinBytes({{0x45, 0x23, 0x01, 0x00, 0x01, 0x00, 0x00, 0x0A, 0x6D, 0x00, 0x0A, 0x00, 0x14, 0x00},
               version >= 70 ? Bytes{0x00, 0x00, 0x00, 0x00} : Bytes{},
               {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0xD2, 0x04},
               {0x00, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
               {0x00, 0x00, 0x00, 0x00}, Bytes(8, 0x00), Bytes(8, 0x00),
               version >= 79 ? Bytes{0x00, 0x00, 0x00, 0x00} : Bytes{}, {0x00, 0x00, 0x00},
               wide ? Bytes{0x00, 0x00} : Bytes{0x00}, {nameNumber, 0x00, 0x00, 0x00},
               wide ? Bytes{0x00, 0x00} : Bytes{0x00}});
}

// The pilot records written: pilot 0 id 5, skill byte 0x44, ready, kills 1 2 3 4, 10 missions;
// pilot 1 id 6 (or -2), flying; pilot 47 id 47, skill 0x31, missing.
Bytes Pilots(bool negativePilot1) {
  // 48 pilots of 10 bytes each: two for the id, one each for skill and status, four kill counts,
  // two for the missions. Pilot 47 therefore starts at 47 * 10 = 470. Pilots not poked stay all
  // zero, which reads as id 0 and ready, so only pilot 47 is missing from the roster's count.
  Bytes pilots(480, 0x00);
  Poke(pilots, 0, {0x05, 0x00, 0x44, 0x00, 0x01, 0x02, 0x03, 0x04, 0x0A, 0x00});
  Poke(pilots, 10, negativePilot1 ? Bytes{0xFE, 0xFF, 0x33, 0x04} : Bytes{0x06, 0x00, 0x33, 0x04});
  Poke(pilots, 470, {0x2F, 0x00, 0x31, 0x02});
  return pilots;
}

// Stores: weapon 0 unlimited, 5 at 7, then the last byte of each width (199: 9, 219: 11, 599: 13).
Bytes Stores(size_t width) {
  // The marker at the last index of each width shows that the reader took the whole array of that
  // version. If it read too few or too many bytes, the marker would be lost and the fields behind
  // the stores would shift as well.
  Bytes stores(width, 0x00);
  stores[0] = 0xFF;
  stores[5] = 7;
  stores[199] = 9;
  if (width > 219) stores[219] = 11;
  if (width > 599) stores[599] = 13;
  return stores;
}

// The squadron part as campaign data of the version wrote it: fuel 10000, specialty 2, schedule
// 0x12345678 in slot 0 and 1 in slot 15, airbase 99:0a000001, second id 7:0a000001, ratings
// 1..16, kills 11 12 13 14, 288 missions, reserved counter 3, 2 pilots lost, 1 killed, patch
// 0x1234 (one byte 0x21 before version 82), texture set 5.
Bytes SquadronPartOfVersion(int version, bool negativePilot1 = false) {
  // The widths have to match Stores(), which puts its markers at 199, 219 and 599. For version 85
  // the part is 4 + 1 + 600 + 480 + 64 + 16 + 16 + 13 + 1 + 4 = 1199 bytes, the number that the
  // tests of the whole and the cut record expect.
  const size_t storeWidth = version >= 72 ? 600 : version >= 69 ? 220 : 200;
  // Before version 47 the pilot block has another size and is filled with 0xEE. The reader must
  // step over it and draw new pilots, and any byte taken from it by mistake would show up as an
  // odd id or status.
  Bytes pilots = version >= 47 ? Pilots(negativePilot1) : Bytes(version >= 29 ? 384 : 288, 0xEE);
  Bytes schedules(64, 0x00);
  Poke(schedules, 0, {0x78, 0x56, 0x34, 0x12});
  Poke(schedules, 60, {0x01, 0x00, 0x00, 0x00});
  Bytes patch;
  // The three forms differ in length as well as in content. From version 82 on, two bytes of patch
  // and two of texture set; from 77 to 81 the patch byte is followed by a 0xEE that must not end
  // up in the patch or the texture set; from 45 to 76 the patch byte stands alone. Older records
  // end before it.
  if (version >= 82) patch = {0x34, 0x12, 0x05, 0x00};
  else if (version >= 77) patch = {0x21, 0xEE};
  else if (version >= 45) patch = {0x21};
  return JoinBytes({{0x10, 0x27, 0x00, 0x00, 0x02}, Stores(storeWidth), pilots, schedules,
               {0x99, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x0A}, {0x07, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x0A},
               version >= 6 && version <= 15 ? Bytes(8, 0xEE) : Bytes{},
               {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
               {0x0B, 0x00, 0x0C, 0x00, 0x0D, 0x00, 0x0E, 0x00, 0x20, 0x01, 0x03, 0x00, 0x02},
               version >= 9 ? Bytes{0x01} : Bytes{}, patch});
}

// The default name number 17 is not among those that FamousSquadronsHaveTheirCommanders lists, so
// a roster drawn again on reading starts with the team's commander, id 100, and not with a special
// one.
Bytes RecordOfVersion(int version, uint8_t nameNumber = 17, bool negativePilot1 = false) {
  return JoinBytes({UnitPartOfVersion(version, nameNumber), SquadronPartOfVersion(version, negativePilot1)});
}

// The same id as the eight airbase bytes in SquadronPartOfVersion: 0x99 little-endian, then
// 0x0A000001. Change both together, since the setter test relies on this value being the one
// already stored.
const VU_ID kAirbase(0x99, 0x0A000001);

// Fixture for squadrons of team 1. It fixes the class data, the stores table, the resupply
// interval and the team's pilot ranges, so that the numbers in the tests can be worked out by
// hand. A squadron from Read() is not in the database and the test must release it, unless it
// inserts it, as AddSquadron() does.
class SquadronTest : public UnitWorldTest {
 protected:
  // The base set-up comes first, because the class data and team 1 that are filled in here belong
  // to the world it builds.
  void SetUp() override {
    UnitWorldTest::SetUp();
    SetUnitBuilder(UnitKind::squadron, SquadronBuilder());
    UnitClassData& data = UnitData(kSquadronUnit);
    data.SetName("Eagles");
    // Element counts of 3 and 2 give the full-strength roster 0xB, two bits for each group: 3 + (2
    // << 2) = 11. The records carry the same roster, so a test that wants to tell the two apart
    // has to change these counts.
    data.NumElements[0] = 3;
    data.NumElements[1] = 2;
    data.Fuel = 500;
    data.Role = 7;
    // SpecialIndex picks the row of the stores table, which is why the table needs two rows and
    // only row 1 is filled. Index 599 is the last store, so setting it checks that the copy from
    // the class reaches the end.
    data.SpecialIndex = 1;
    gClassTables.squadronStores.resize(2);
    gClassTables.squadronStores[1].Stores[3] = 77;
    gClassTables.squadronStores[1].Stores[599] = 255;
    // The inputs are a global shared with other tests. TearDown puts this copy back, so the
    // interval of 30 does not leak out of the fixture.
    savedInputs_ = gCampAIInputs;
    gCampAIInputs.ResupplyInterval = 30;
    // Four bounds that make three half-open ranges: id 100 for the commander, 101 to 115 for
    // pilots 1 to 15, and 116 to 147 for the 32 wingmen. Each range has as many ids as places, so
    // one squadron can be filled without using an id twice.
    TeamInfo[1]->Data().pilotRanges = {100, 101, 116, 148};
    TeamInfo[1]->Data().skill[0] = 80;
    // The pool must exist before a squadron is made or read, because both can draw pilots from it.
    // FreePilots in TearDown is its counterpart.
    MakeDefaultPilots();
    Calls();
  }
  void TearDown() override {
    FreePilots();
    gCampAIInputs = savedInputs_;
    UnitWorldTest::TearDown();
  }

  static SquadronClass* Read(const Bytes& bytes, int version, size_t* left = nullptr) {
    return AsSquadron(ReadUnit(kSquadronUnit, bytes, version, left));
  }
  // A new squadron of team 1 at (10, 20), in the database.
  SquadronClass* AddSquadron() {
    // The owner is set before InitPilots, because the pilot ranges and the skill come from the
    // owner's team. With the calls swapped, the roster would not be drawn from team 1's ids 100 to
    // 147.
    SquadronClass* squadron = NewSquadron(kSquadronUnit);
    squadron->SetOwner(1);
    squadron->SetGridLocation(10, 20);
    squadron->InitPilots();
    EXPECT_EQ(vuDatabase->SilentInsert(squadron), 1);
    return squadron;
  }

 private:
  CampAIInputs savedInputs_;
};

TEST_F(SquadronTest, ANewSquadronTakesItsStoresFuelAndPilotsFromItsClassAndTeam) {
  SquadronClass* squadron = AddSquadron();
  EXPECT_TRUE(squadron->IsSquadron());
  EXPECT_GE(squadron->Id().num, 20005u);
  EXPECT_LE(squadron->Id().num, 30005u);
  EXPECT_EQ(squadron->GetUnitStores(3), 77);
  EXPECT_EQ(squadron->GetUnitStores(599), 255);
  EXPECT_EQ(squadron->GetUnitStores(600), 0) << "beyond the stores";
  // The class's fuel of 500 times the interval of 30 set in SetUp, times 192 over 60, gives 48000.
  // The multiplications come first, so the integer division loses nothing.
  EXPECT_EQ(squadron->GetSquadronFuel(), 30 * 500 * 192 / 60);
  EXPECT_EQ(squadron->GetUnitNormalRole(), 7);
  EXPECT_TRUE(squadron->IsTopLevel());
  EXPECT_EQ(squadron->GetSpecialty(), 0);
  EXPECT_EQ(squadron->GetTextureSet(), -1);
  EXPECT_EQ(squadron->GetAlertInterval(), 60);
  EXPECT_EQ(squadron->CountAvailablePilots(), 48);
  EXPECT_EQ(squadron->GetPilotData(0)->pilotId, 100) << "the colonels' range";
  EXPECT_EQ(squadron->GetPilotData(1)->pilotId, 101) << "the commanders' range, the least used first";
  EXPECT_EQ(squadron->GetPilotData(15)->pilotId, 115) << "each draw raises an id's use";
  EXPECT_EQ(squadron->GetPilotData(16)->pilotId, 116) << "the wingmen's range";
  // Team air skill 80: n = 2, the commander one more, leads 2..3, wingmen 1..3, older ones 1..2.
  EXPECT_EQ(squadron->GetPilotData(0)->skillAndRating, '3');
  // Pilot 0 is checked above, because his skill is fixed. The bounds follow the place in the
  // roster: 1 to 15 have skill 2 or 3, 16 to 31 have 1 to 3, and 32 to 47 have 1 or 2. Within
  // these bounds the skill is not fixed, so the test checks ranges and not values.
  for (int i = 1; i < SquadronClass::kPilots; ++i) {
    const SquadronPilot& pilot = *squadron->GetPilotData(i);
    EXPECT_EQ(pilot.Rating(), 3) << i;
    EXPECT_GE(pilot.Skill(), i < 16 ? 2 : 1) << i;
    EXPECT_LE(pilot.Skill(), i < 32 ? 3 : 2) << i;
  }
  EXPECT_EQ(NewSquadron(kFlightUnit), nullptr) << "not a squadron's type";

  // The factories make squadrons of the class table's squadron kind.
  UnitClass* made = NewUnit(2, 3, 1, 0, nullptr);
  ASSERT_NE(AsSquadron(made), nullptr);
  EXPECT_EQ(made->GetRoster(), 0xBu) << "full strength: 3 and 2";
}

TEST_F(SquadronTest, WithoutClassDataASquadronHasNoStoresFuelOrRole) {
  // The class table is indexed by type minus 100. With no data behind the entry, creation must
  // still give a squadron, with zeros where the class would have supplied values.
  gClassTables.entries[kSquadronUnit - 100].dataPtr = nullptr;
  SquadronClass* squadron = NewSquadron(kSquadronUnit);
  ASSERT_NE(squadron, nullptr);
  EXPECT_EQ(squadron->GetSquadronFuel(), 0);
  EXPECT_EQ(squadron->GetUnitStores(3), 0);
  EXPECT_EQ(squadron->GetUnitNormalRole(), 0);
  Release(squadron);
}

TEST_F(SquadronTest, FamousSquadronsHaveTheirCommanders) {
  // The skill byte holds skill and rating in four bits each: 68 is 0x44, both 4, and the character
  // '3' is 0x33, both 3. Name number 34 is the ordinary case, with the team's own commander and
  // the skill that the team gives him.
  struct Case {
    uint16_t nameNumber;
    int16_t commander;
    uint8_t skillByte;
  } const cases[] = {{36, 1, 68}, {80, 2, '3'}, {35, 3, '3'}, {34, 100, '3'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nameNumber);
    SquadronClass* squadron = AddSquadron();
    squadron->SetNameId(c.nameNumber);
    // AddSquadron has already drawn a roster without the name number, so the pilots are drawn
    // again once it is set. An ordinary commander is id 100 every time, because his range holds
    // only that one id, however often it has been used.
    squadron->InitPilots();
    EXPECT_EQ(squadron->GetPilotData(0)->pilotId, c.commander);
    EXPECT_EQ(squadron->GetPilotData(0)->skillAndRating, c.skillByte);
  }
}

TEST_F(SquadronTest, TheRecordReadsFromHandWrittenBytesAndWritesThemBack) {
  const Bytes record = RecordOfVersion(85);
  ASSERT_EQ(SquadronPartOfVersion(85).size(), 1199u);
  // Starting at 99 makes sure that the 0 checked below was written by the reader and is not just
  // left over.
  size_t left = 99;
  SquadronClass* squadron = Read(record, 85, &left);
  ASSERT_NE(squadron, nullptr);
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(squadron->GetCampID(), 1234);
  EXPECT_EQ(squadron->GetSquadronFuel(), 10000);
  EXPECT_EQ(squadron->GetSpecialty(), 2);
  EXPECT_EQ(squadron->GetUnitStores(0), 255);
  EXPECT_EQ(squadron->GetUnitStores(5), 7);
  EXPECT_EQ(squadron->GetUnitStores(599), 13);
  const SquadronPilot& commander = *squadron->GetPilotData(0);
  EXPECT_EQ(commander.pilotId, 5);
  EXPECT_EQ(commander.Skill(), 4);
  EXPECT_EQ(commander.Rating(), 4);
  EXPECT_EQ(commander.airKills + commander.groundKills + commander.staticKills + commander.navalKills, 10);
  EXPECT_EQ(commander.missionsFlown, 10);
  EXPECT_EQ(squadron->GetPilotData(1)->status, PilotStatus::flying);
  EXPECT_EQ(squadron->GetPilotData(47)->status, PilotStatus::missing);
  EXPECT_EQ(squadron->GetScheduleWord(0), 0x12345678u);
  // One schedule word holds two 16-bit halves. Of 0x12345678, index 0 gives the high half 0x1234
  // and index 1 the low half 0x5678. An index past the second half gives -1.
  EXPECT_EQ(squadron->GetAircraftSchedule(0, 0), 0x1234);
  EXPECT_EQ(squadron->GetAircraftSchedule(0, 1), 0x5678);
  EXPECT_EQ(squadron->GetAircraftSchedule(0, 2), -1);
  EXPECT_EQ(squadron->GetScheduleWord(15), 1u);
  EXPECT_EQ(squadron->GetUnitAirbaseId(), kAirbase);
  EXPECT_EQ(squadron->GetSecondId(), VU_ID(0x07, 0x0A000001));
  EXPECT_EQ(squadron->GetRating(0), 1);
  EXPECT_EQ(squadron->GetRating(15), 16);
  EXPECT_EQ(squadron->GetAirKills(), 11);
  EXPECT_EQ(squadron->GetGroundKills(), 12);
  EXPECT_EQ(squadron->GetStaticKills(), 13);
  EXPECT_EQ(squadron->GetNavalKills(), 14);
  EXPECT_EQ(squadron->GetMissionsFlown(), 288);
  EXPECT_EQ(squadron->GetPilotsLost(), 2);
  EXPECT_EQ(squadron->GetPilotsKilled(), 1);
  EXPECT_EQ(squadron->GetPatch(), 0x1234);
  EXPECT_EQ(squadron->GetTextureSet(), 5);
  EXPECT_EQ(squadron->GetAircraftGiven(), 0);
  EXPECT_EQ(squadron->GetAlertInterval(), 60);
  EXPECT_EQ(squadron->SquadronDirtyBits(), 0);
  EXPECT_EQ(squadron->GetRoster(), 0xBu);
  EXPECT_TRUE(Calls().empty()) << "nothing rebuilt or looked up";

  EXPECT_EQ(squadron->SaveSize(), static_cast<int>(record.size()));
  // Comparing the whole record also covers what has no check of its own above, such as the
  // reserved counter and the third kill byte of pilot 0. A field read and then written at another
  // place or width would show here.
  EXPECT_EQ(Saved(squadron), record);
  Release(squadron);
}

TEST_F(SquadronTest, OlderVersionsReadTheirLayoutsAndRebuildWhatTheyLack) {
  // The rows stand on both sides of the layout steps, such as 82 and 81, 72 and 71, 55 and 54, or
  // 9 and 8. A field being in the bytes does not mean it is kept: versions 47 to 54 carry full
  // pilot records and still get new pilots, and versions 45 to 49 carry a patch byte and still
  // have the patch looked up.
  struct Case {
    int version;
    int lastStore;     // the last store index the version carries
    bool pilotsKept;   // else drawn again
    int patch;         // -1: looked up (0 until the patch table exists)
    uint8_t killed;
    bool fullRoster;   // the roster set to full strength
  } const cases[] = {
      {85, 599, true, 0x1234, 1, false}, {82, 599, true, 0x1234, 1, false}, {81, 599, true, 0x21, 1, false},
      {77, 599, true, 0x21, 1, false},   {76, 599, true, 0x21, 1, false},   {72, 599, true, 0x21, 1, false},
      {71, 219, true, 0x21, 1, false},   {69, 219, true, 0x21, 1, false},   {68, 199, true, 0x21, 1, false},
      {55, 199, true, 0x21, 1, false},   {54, 199, false, 0x21, 1, false},  {50, 199, false, 0x21, 1, false},
      {49, 199, false, -1, 1, false},    {47, 199, false, -1, 1, false},    {46, 199, false, -1, 1, false},
      {45, 199, false, -1, 1, false},    {44, 199, false, -1, 1, false},    {41, 199, false, -1, 1, false},
      {40, 199, false, -1, 1, true},     {29, 199, false, -1, 1, true},     {28, 199, false, -1, 1, true},
      {16, 199, false, -1, 1, true},     {15, 199, false, -1, 1, true},     {9, 199, false, -1, 1, true},
      {8, 199, false, -1, 0, true},      {6, 199, false, -1, 0, true},      {5, 199, false, -1, 0, true},
  };
  // The third group adds 1 << 4, so full strength becomes 0x1B while the record says 0xB. Without
  // this the two would be equal, and the test could not see whether version 40 and older had their
  // roster set.
  UnitData(kSquadronUnit).NumElements[2] = 1;  // full strength differs from the record's roster
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const Bytes record = RecordOfVersion(c.version);
    size_t left = 99;
    SquadronClass* squadron = Read(record, c.version, &left);
    ASSERT_NE(squadron, nullptr);
    EXPECT_EQ(left, 0u) << "read to its end";
    EXPECT_EQ(squadron->GetUnitStores(c.lastStore), c.lastStore == 599 ? 13 : c.lastStore == 219 ? 11 : 9);
    // The store behind the last one carried must be 0. For version 71 that is index 220, which
    // would hold pilot data if the reader took 600 bytes there.
    if (c.lastStore < 599) {
      EXPECT_EQ(squadron->GetUnitStores(c.lastStore + 1), 0);
    }
    EXPECT_EQ(squadron->GetPilotData(0)->pilotId, c.pilotsKept ? 5 : 100);
    // Available means not missing or killed, and a flying pilot still counts. The kept roster has
    // only pilot 47 missing, hence 47, while a new roster has all 48.
    EXPECT_EQ(squadron->CountAvailablePilots(), c.pilotsKept ? 47 : 48);
    // An older record's patch is looked up by the squadron's name number.
    EXPECT_EQ(squadron->GetPatch(), c.patch < 0 ? GetSquadronPatch(squadron->GetNameId()) : c.patch);
    EXPECT_EQ(squadron->GetTextureSet(), c.version >= 82 ? 5 : -1);
    EXPECT_EQ(squadron->GetPilotsKilled(), c.killed);
    EXPECT_EQ(squadron->GetRoster(), c.fullRoster ? 0x1Bu : 0xBu);
    EXPECT_EQ(squadron->GetUnitAirbaseId(), kAirbase);
    EXPECT_EQ(squadron->GetMissionsFlown(), 288);
    // Only the size is compared, because the content differs: the new record holds the pilots
    // drawn, zeros for the added stores and the texture set -1.
    EXPECT_EQ(Saved(squadron).size(), RecordOfVersion(85).size()) << "written in the current version";
    Release(squadron);
  }
}

// A negative id in place 1 is what makes the reader throw the roster away. The whole roster goes,
// not only that pilot: pilot 0 changes from id 5 to 100, and the flying status that the record
// gave pilot 1 is gone too.
TEST_F(SquadronTest, ANegativeSecondPilotDrawsThePilotsAgain) {
  SquadronClass* squadron = Read(RecordOfVersion(85, 17, true), 85);
  ASSERT_NE(squadron, nullptr);
  EXPECT_EQ(squadron->GetPilotData(1)->pilotId, 101);
  EXPECT_EQ(squadron->GetPilotData(0)->pilotId, 100);
  EXPECT_EQ(squadron->CountFlyingPilots(), 0);
  Release(squadron);
}

// The team's pilot ranges lie beyond the pilots file: the pool names nobody, yet the roster drawn
// for the negative pilot 1 is drawn once: what is saved loads again to the same record.
TEST_F(SquadronTest, ARosterDrawnWithoutPoolPilotsIsKeptBySaveAndLoad) {
  // With no one to draw, pilot 1 gets the first id of his range, 30001, while others stay at -1.
  // Pilot 1 must not be negative, because that is the mark for drawing again: if he were saved as
  // -1, each load would make a new roster and the saved bytes would change.
  TeamInfo[1]->Data().pilotRanges = {30000, 30001, 30016, 30048};
  SquadronClass* squadron = Read(RecordOfVersion(85, 17, true), 85);
  ASSERT_NE(squadron, nullptr);
  EXPECT_EQ(squadron->GetPilotData(1)->pilotId, 30001) << "the commanders' first id stands in";
  EXPECT_EQ(squadron->GetPilotData(2)->pilotId, -1) << "the pool had no one";
  const Bytes saved = Saved(squadron);
  Release(squadron);
  for (int load = 0; load < 3; ++load) {
    SquadronClass* again = Read(saved, 85);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Saved(again), saved) << "load " << load;
    Release(again);
  }
  // A new squadron of that team keeps its roster the same way.
  SquadronClass* fresh = AddSquadron();
  const Bytes written = Saved(fresh);
  SquadronClass* read = Read(written, 85);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Saved(read), written);
  Release(read);
}

TEST_F(SquadronTest, ACutRecordIsRefusedWithALineNamingTheSquadron) {
  const Bytes record = RecordOfVersion(85);
  const size_t unitPart = UnitPartOfVersion(85, 17).size();
  // The cuts leave 0, 1, 604, 1100 and 1198 bytes of the squadron part. 604 is one short of fuel,
  // specialty and 600 stores, which take 605, and 1100 ends 15 bytes into the schedules that start
  // at 1085. In each case the result is null, so there is nothing to release.
  for (size_t cut : {unitPart, unitPart + 1, unitPart + 604, unitPart + 1100, record.size() - 1}) {
    SCOPED_TRACE(cut);
    LogCapture log("campaign");
    const Bytes shorter(record.begin(), record.begin() + static_cast<long>(cut));
    EXPECT_EQ(Read(shorter, 85), nullptr);
    EXPECT_NE(log.Text().find("Squadron 1234 (00012345:0a000001): its squadron part of version 85 needs 1199 bytes, "
                              "the record has " +
                              std::to_string(cut - unitPart)),
              std::string::npos)
        << log.Text();
  }
}

TEST_F(SquadronTest, SettersMarkOnlyARealChange) {
  SquadronClass* squadron = Read(RecordOfVersion(85), 85);
  ASSERT_NE(squadron, nullptr);
  // This squadron stands in the database and marks its changes. The copy read at the end of the
  // test is not inserted, and the same kind of setter leaves no mark on it.
  ASSERT_EQ(vuDatabase->SilentInsert(squadron), 1);
  // The rows run in order on one squadron, and each 'same' value depends on the record and on the
  // rows before it. AddFuelUsed(20000) takes 10000 down to -10000, which the next row sets again
  // as no change. Slot 3 is still empty, so a shift there changes nothing, while slot 15 holds 3
  // by then. Moving a row can break another.
  struct Case {
    const char* what;
    void (*same)(SquadronClass&);
    void (*change)(SquadronClass&);
    uint16_t bit;
  } const cases[] = {
      {"schedule", [](SquadronClass& s) { s.SetAircraftSchedule(0, 0x1234, 0x5678); },
       [](SquadronClass& s) { s.SetAircraftSchedule(0, 1, 2); }, SquadronChange::schedules},
      {"schedule bits", [](SquadronClass& s) { s.AddScheduleBits(15, 1); },
       [](SquadronClass& s) { s.AddScheduleBits(15, 3); }, SquadronChange::schedules},
      {"schedule shift", [](SquadronClass& s) { s.ShiftAircraftSchedule(3); },
       [](SquadronClass& s) { s.ShiftAircraftSchedule(15); }, SquadronChange::schedules},
      {"rating", [](SquadronClass& s) { s.SetRating(0, 1); }, [](SquadronClass& s) { s.SetRating(0, 9); },
       SquadronChange::ratings},
      {"aircraft given", [](SquadronClass& s) { s.SetAircraftGiven(0); }, [](SquadronClass& s) { s.SetAircraftGiven(2); },
       SquadronChange::aircraftGiven},
      {"pilots killed", [](SquadronClass& s) { s.SetPilotsKilled(1); }, [](SquadronClass& s) { s.SetPilotsKilled(4); },
       SquadronChange::pilotsKilled},
      {"pilots lost", [](SquadronClass& s) { s.SetPilotsLost(2); }, [](SquadronClass& s) { s.SetPilotsLost(5); },
       SquadronChange::pilotsLost},
      {"airbase", [](SquadronClass& s) { s.SetUnitAirbase(kAirbase); },
       [](SquadronClass& s) { s.SetUnitAirbase(vuNullId); }, SquadronChange::airbase},
      {"fuel used", [](SquadronClass& s) { s.AddFuelUsed(0); }, [](SquadronClass& s) { s.AddFuelUsed(20000); },
       SquadronChange::fuel},
      {"fuel", [](SquadronClass& s) { s.SetSquadronFuel(-10000); }, [](SquadronClass& s) { s.SetSquadronFuel(50); },
       SquadronChange::fuel},
      {"stores", [](SquadronClass& s) { s.SetUnitStores(5, 7); }, [](SquadronClass& s) { s.SetUnitStores(5, 8); },
       SquadronChange::stores},
      {"replacements", [](SquadronClass& s) { s.SetLastReplacements(0); },
       [](SquadronClass& s) { s.SetLastReplacements(3); }, SquadronChange::lastReplacements},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The marks of the row before are cleared here. Otherwise the check for 0 after the 'same'
    // call would see the old bit, and the last check would see two bits.
    Sent(squadron);
    c.same(*squadron);
    EXPECT_EQ(squadron->SquadronDirtyBits(), 0);
    c.change(*squadron);
    EXPECT_EQ(squadron->SquadronDirtyBits(), c.bit);
  }
  EXPECT_EQ(squadron->GetSquadronFuel(), 50);
  Sent(squadron);
  squadron->SetSpecialty(1);
  squadron->SetLastSupplyTime(1234);
  EXPECT_EQ(squadron->SquadronDirtyBits(), 0) << "stored, never marked";
  EXPECT_EQ(squadron->GetLastSupplyTime(), 1234u);

  // A copy that is not this machine's marks nothing.
  SquadronClass* copy = Read(RecordOfVersion(85), 85);
  ASSERT_NE(copy, nullptr);
  copy->SetSquadronFuel(1);
  EXPECT_EQ(copy->SquadronDirtyBits(), 0);
  Release(copy);
}

TEST_F(SquadronTest, TheDirtyPartCarriesTheChangesToACopy) {
  SquadronClass* owner = Read(RecordOfVersion(85), 85);
  ASSERT_NE(owner, nullptr);
  ASSERT_EQ(vuDatabase->SilentInsert(owner), 1);
  SquadronClass* copy = Read(RecordOfVersion(85), 85);
  ASSERT_NE(copy, nullptr);

  // Pilots lost and fuel, against hand-written bytes: the parts' bits, the mask, then the fields.
  owner->SetPilotsLost(3);
  owner->SetSquadronFuel(0x01020304);
  Bytes dirty;
  SendDirty(owner, copy, &dirty);
  // Little-endian throughout: 0x0020 for the parts, 0x2010 as the mask with one bit for each of
  // the two fields, then one byte of pilots lost and four of fuel. The order of the fields is
  // fixed by the format and not by the order in which the setters were called.
  EXPECT_EQ(dirty, (Bytes{0x20, 0x00, 0x10, 0x20, 0x03, 0x04, 0x03, 0x02, 0x01}));
  EXPECT_EQ(copy->GetPilotsLost(), 3);
  EXPECT_EQ(copy->GetSquadronFuel(), 0x01020304);
  // Without this the two fields already sent would travel again and add five bytes to the size
  // checked below. It would also spoil the later check that the pilots lost are not part of the
  // second update.
  owner->ClearDirty();
  EXPECT_EQ(owner->SquadronDirtyBits(), 0);

  owner->SetAircraftSchedule(4, 10, 20);
  owner->SetRating(2, 99);
  owner->SetAircraftGiven(2);
  owner->SetPilotsKilled(6);
  owner->SetUnitAirbase(VU_ID(0x55, 0x0A000001));
  owner->SetUnitStores(10, 3);
  owner->SetLastReplacements(4);
  SendDirty(owner, copy, &dirty);
  // Arrays travel whole even when one element changed: 64 bytes of schedules, 16 of ratings, 600
  // of stores. With the 4 bytes of part bits and mask and the 11 of the single fields, that makes
  // 695.
  EXPECT_EQ(dirty.size(), 2u + 2 + 64 + 16 + 1 + 1 + 8 + 600 + 1);
  EXPECT_EQ(copy->GetAircraftSchedule(4, 0), 10);
  EXPECT_EQ(copy->GetAircraftSchedule(4, 1), 20);
  EXPECT_EQ(copy->GetRating(2), 99);
  EXPECT_EQ(copy->GetAircraftGiven(), 2);
  EXPECT_EQ(copy->GetPilotsKilled(), 6);
  EXPECT_EQ(copy->GetUnitAirbaseId(), VU_ID(0x55, 0x0A000001));
  EXPECT_EQ(copy->GetUnitStores(10), 3);
  EXPECT_EQ(copy->GetUnitStores(5), 7);
  EXPECT_EQ(copy->GetLastReplacements(), 4);
  EXPECT_EQ(copy->GetPilotsLost(), 3) << "not in this update";
  EXPECT_EQ(copy->SquadronDirtyBits(), 0) << "a copy marks nothing";
  // A record cut short is refused whole, and nothing of it is taken.
  SquadronClass* other = Read(RecordOfVersion(85), 85);
  ASSERT_NE(other, nullptr);
  // Three bytes end inside the mask, 70 inside the fields, and the last cut lacks a single byte.
  // The return value 0 means refused; an accepted record returns the bytes it used. Rating 2
  // staying at 3 shows that the length is checked before anything is stored.
  for (size_t cut : {size_t{3}, size_t{70}, dirty.size() - 1}) {
    EXPECT_EQ(other->DecodeDirty(dirty.data(), cut), 0) << cut;
  }
  EXPECT_EQ(other->GetRating(2), 3);
  // The bits no setter sets travel too; 0x0400 carries nothing.
  const Bytes formatOnly = {0x20, 0x00, 0xE0, 0x0F, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x08, 0x00, 0x09, 0x00,
                            0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x0A};
  EXPECT_EQ(other->DecodeDirty(formatOnly.data(), formatOnly.size()), static_cast<int>(formatOnly.size()));
  EXPECT_EQ(other->GetMissionsFlown(), 6);
  EXPECT_EQ(other->GetAirKills(), 7);
  EXPECT_EQ(other->GetGroundKills(), 8);
  EXPECT_EQ(other->GetNavalKills(), 9);
  EXPECT_EQ(other->GetSecondId(), VU_ID(0x01, 0x0A000002));
  EXPECT_EQ(other->GetRecord().reservedCounter, 5);
  Release(copy);
  Release(other);
}

// Puts a ready-made copy into the update event, as if it had been decoded from a message, so that
// the test needs no encoding to reach the squadron's handler.
class CopyCarrier : public VuFullUpdateEvent {
 public:
  CopyCarrier(VuEntity* entity, VuEntity* copy) : VuFullUpdateEvent(entity, nullptr) { SetExpandedData(copy); }
};

TEST_F(SquadronTest, AFullUpdateTakesTheCopyButKeepsSpecialtyAndRatings) {
  SquadronClass* squadron = Read(RecordOfVersion(85), 85);
  ASSERT_NE(squadron, nullptr);
  ASSERT_EQ(vuDatabase->SilentInsert(squadron), 1);
  SquadronClass* copy = Read(RecordOfVersion(85), 85);
  ASSERT_NE(copy, nullptr);
  copy->SetSquadronFuel(42);
  copy->SetSpecialty(1);
  copy->SetRating(0, 77);
  copy->AddPilotKill(3, PilotKill::naval);
  copy->SetTextureSet(9);
  {
    CopyCarrier event(squadron, copy);
    // The cast picks the handler for full updates, since the argument would otherwise be a pointer
    // to the test's own event class. The block ends the event before the checks, so these see what
    // the squadron holds by itself.
    squadron->Handle(static_cast<VuFullUpdateEvent*>(&event));
  }
  EXPECT_EQ(squadron->GetSquadronFuel(), 42);
  // One naval kill was added to the copy, so the squadron's total goes from 14 to 15 and pilot 3
  // from 0 to 1. Both levels are taken over. Specialty and rating were changed on the copy too, to
  // 1 and 77, but the squadron keeps its own 2 and 1.
  EXPECT_EQ(squadron->GetNavalKills(), 15);
  EXPECT_EQ(squadron->GetPilotData(3)->navalKills, 1);
  EXPECT_EQ(squadron->GetTextureSet(), 9);
  EXPECT_EQ(squadron->GetSpecialty(), 2);
  EXPECT_EQ(squadron->GetRating(0), 1);
}

TEST_F(SquadronTest, ThePilotLookUpHasNoEntryFortyEight) {
  SquadronClass* squadron = AddSquadron();
  EXPECT_NE(squadron->GetPilotData(47), nullptr);
  EXPECT_EQ(squadron->GetPilotData(48), nullptr);
  EXPECT_EQ(squadron->GetPilotData(-1), nullptr);
  // The const look-up is an overload of its own, so its bound has to be checked separately.
  EXPECT_EQ(static_cast<const SquadronClass*>(squadron)->GetPilotData(48), nullptr);
  // A flight that names pilot 48 finds no record.
  auto* flight = new FlightClass(kFlightUnit, nullptr, squadron);
  flight->SetPilot(0, 47);
  // SetPilot stores the 48 without complaint. The bound is applied only when the record is looked
  // up, so callers of GetPilotRecord have to handle null.
  flight->SetPilot(1, 48);
  EXPECT_EQ(flight->GetPilotRecord(0), squadron->GetPilotData(47));
  EXPECT_EQ(flight->GetPilotRecord(1), nullptr);
  Release(flight);
}

TEST_F(SquadronTest, KillsCountForThePilotAndTheSquadron) {
  SquadronClass* squadron = AddSquadron();
  // The totals run on from row to row, because all rows use the same squadron. Kinds 0 and 5 both
  // count as air kills, 1, 2 and 3 as ground, static and naval, and kind 4 counts nowhere: its row
  // repeats the totals of the one before.
  struct Case {
    int kind;
    uint16_t air, ground, statics, naval;
  } const cases[] = {{0, 1, 0, 0, 0}, {5, 2, 0, 0, 0}, {1, 2, 1, 0, 0}, {2, 2, 1, 1, 0}, {3, 2, 1, 1, 1}, {4, 2, 1, 1, 1}};
  for (const Case& c : cases) {
    squadron->AddPilotKill(7, c.kind);
    EXPECT_EQ(squadron->GetAirKills(), c.air) << c.kind;
    EXPECT_EQ(squadron->GetGroundKills(), c.ground) << c.kind;
    EXPECT_EQ(squadron->GetStaticKills(), c.statics) << c.kind;
    EXPECT_EQ(squadron->GetNavalKills(), c.naval) << c.kind;
  }
  const SquadronPilot& pilot = *squadron->GetPilotData(7);
  EXPECT_EQ(pilot.airKills, 2);
  EXPECT_EQ(pilot.navalKills, 1);
  squadron->AddPilotKill(48, PilotKill::air);
  EXPECT_EQ(squadron->GetAirKills(), 3) << "a pilot outside the roster: the squadron's kill only";
  EXPECT_EQ(squadron->SquadronDirtyBits(), 0);
  // The pilot has 2 air kills so far, and the call for pilot 48 added none to him, so 253 more
  // reach 255, the limit of his one-byte count. The next one takes it to 0. The reference taken
  // above shows these changes without a new look-up.
  for (int i = 0; i < 253; ++i) squadron->AddPilotKill(7, PilotKill::air);
  EXPECT_EQ(pilot.airKills, 255);
  squadron->AddPilotKill(7, PilotKill::air);
  EXPECT_EQ(pilot.airKills, 0) << "wraps at its width";
}

TEST_F(SquadronTest, PilotUpdatesReturnReplaceAndLoseMissingPilots) {
  SquadronClass* squadron = AddSquadron();
  // Returns a reference, so the same helper sets a status and reads it.
  auto status = [&](int i) -> uint8_t& { return squadron->GetPilotData(i)->status; };
  squadron->GetPilotData(0)->pilotId = 1;
  status(0) = PilotStatus::missing;  // the pilot who is never lost
  squadron->GetPilotData(1)->pilotId = 1;
  status(1) = PilotStatus::killed;
  status(2) = PilotStatus::returning;
  status(3) = PilotStatus::flying;
  status(4) = PilotStatus::killed;
  squadron->GetPilotData(4)->airKills = 9;
  for (int i = 20; i < 40; ++i) status(i) = PilotStatus::missing;

  squadron->UpdatePilots(0);
  EXPECT_EQ(status(0), PilotStatus::ready);
  EXPECT_EQ(status(1), PilotStatus::ready);
  EXPECT_EQ(status(2), PilotStatus::ready);
  EXPECT_EQ(status(3), PilotStatus::flying);
  EXPECT_EQ(status(4), PilotStatus::killed) << "no replacements";
  int killed = 0;
  // What becomes of a missing pilot is left to chance, so the test accepts each possible result
  // and counts the killed itself. The squadron's total must equal that count alone: pilot 4, set
  // to killed by hand, is not in it, since only a death decided by the update adds to it.
  for (int i = 20; i < 40; ++i) {
    EXPECT_TRUE(status(i) == PilotStatus::returning || status(i) == PilotStatus::killed ||
                status(i) == PilotStatus::missing)
        << i;
    killed += status(i) == PilotStatus::killed;
  }
  EXPECT_EQ(squadron->GetPilotsKilled(), killed);

  // 48 replacements are enough for the whole roster, so pilot 4 is sure to get one. The new pilot
  // starts with no kills. Each id from 101 to 115 was drawn once for the first roster, and among
  // equals the draw takes the first, 101.
  squadron->UpdatePilots(48);
  EXPECT_EQ(status(4), PilotStatus::ready) << "replaced";
  EXPECT_EQ(squadron->GetPilotData(4)->airKills, 0);
  EXPECT_EQ(squadron->GetPilotData(4)->pilotId, 101);
}

// Pilot assignment as a table: the roster's state, the flight's four aircraft, what they get.
TEST_F(SquadronTest, PilotsAreGivenToPresentAircraftLeadFirstWingmenFromTheTop) {
  constexpr uint8_t N = SquadronClass::kNoPilot;
  struct Case {
    const char* what;
    int busyFirst, busyEnd;  // pilots flying before
    std::array<uint8_t, 4> status, before, after;
    bool complete;
    int leads, wingmen;
  } const cases[] = {
      {"a full roster", 0, 0, {4, 4, 4, 4}, {N, N, N, N}, {0, 47, 46, 45}, true, 1, 3},
      {"the first 16 busy", 0, 16, {4, 4, 4, 4}, {N, N, N, N}, {47, 46, 45, 44}, true, 0, 4},
      {"the top busy", 40, 48, {4, 4, 0, 4}, {N, N, N, N}, {0, 39, N, 38}, true, 1, 2},
      {"a slot already crewed", 0, 1, {4, 4, 3, 4}, {N, 5, N, N}, {1, 5, N, 47}, true, 1, 1},
      {"two pilots left", 2, 48, {4, 4, 4, 4}, {N, N, N, N}, {0, 1, N, N}, false, 1, 1},
      {"none left", 0, 48, {4, 0, 0, 0}, {N, N, N, N}, {N, N, N, N}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs a new squadron, because the assignment leaves pilots flying and would change
    // the roster the next row starts from.
    SquadronClass* squadron = AddSquadron();
    for (int i = c.busyFirst; i < c.busyEnd; ++i) squadron->GetPilotData(i)->status = PilotStatus::flying;
    std::array<uint8_t, 4> pilots = c.before;
    const PilotAssignment given = squadron->AssignPilotSlots(pilots.data(), c.status.data());
    EXPECT_EQ(pilots, c.after);
    EXPECT_EQ(given.complete, c.complete);
    EXPECT_EQ(given.leadsGiven, c.leads);
    EXPECT_EQ(given.wingmenGiven, c.wingmen);
    EXPECT_EQ(squadron->CountFlyingPilots(), c.busyEnd - c.busyFirst + c.leads + c.wingmen);
  }
}

TEST_F(SquadronTest, AFlightTakesItsPilotsAndGivesThemBack) {
  SquadronClass* squadron = AddSquadron();
  auto* flight = new FlightClass(kFlightUnit, nullptr, squadron);
  ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
  for (int slot = 0; slot < 3; ++slot) flight->SetAircraftStatus(slot, 4);
  // Clears the marks that SetAircraftStatus left, so that the bits checked after AssignPilots come
  // from the assignment.
  Sent(flight);

  EXPECT_EQ(squadron->AssignPilots(flight), 1);
  EXPECT_EQ(flight->GetPilot(0), 0);
  EXPECT_EQ(flight->GetPilot(1), 47);
  EXPECT_EQ(flight->GetPilot(2), 46);
  EXPECT_EQ(flight->GetPilot(3), SquadronClass::kNoPilot);
  EXPECT_EQ(flight->GetPilotRecord(1), squadron->GetPilotData(47));
  EXPECT_EQ(flight->FlightDirtyBits(), FlightChange::crew | FlightChange::aircraftStatus);
  EXPECT_NE(flight->GetUnitFlags() & UnitFlag::pilotsAssigned, 0u);
  EXPECT_EQ(squadron->CountFlyingPilots(), 3);
  // All 48 are still available with three in the air: flying pilots stay part of the roster, and
  // only the count of flying pilots tells how many are busy.
  EXPECT_EQ(squadron->CountAvailablePilots(), 48);

  Sent(flight);
  flight->SetPilot(3, 60);  // no pilot of the roster, as a damaged update could name
  // Slot 3 names pilot 60, who has no record in a roster of 48. The release must skip the roster
  // for him and still empty the slot, or the flight would keep a pilot number that means nothing.
  squadron->ReleaseFlightPilots(flight);
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(flight->GetPilot(slot), SquadronClass::kNoPilot) << slot;
  EXPECT_EQ(squadron->CountFlyingPilots(), 0);
  EXPECT_EQ(flight->FlightDirtyBits(), FlightChange::crew | FlightChange::aircraftStatus);
  EXPECT_NE(flight->GetUnitFlags() & UnitFlag::pilotsAssigned, 0u) << "stays set";

  // An empty roster cancels the flight's crewing.
  for (int i = 0; i < SquadronClass::kPilots; ++i) squadron->GetPilotData(i)->status = PilotStatus::killed;
  // 0 means that the flight got no crew. The null flight gives the same answer, so a caller cannot
  // tell the two apart by the result.
  EXPECT_EQ(squadron->AssignPilots(flight), 0);
  EXPECT_EQ(squadron->AssignPilots(nullptr), 0);
}

TEST_F(SquadronTest, TheUnitsFileAndTheNetworkMakeSquadrons) {
  SquadronClass* squadron = Read(RecordOfVersion(85), 85);
  ASSERT_NE(squadron, nullptr);
  ASSERT_EQ(vuDatabase->SilentInsert(squadron), 1);
  std::vector<uint8_t> blob;
  ASSERT_GT(EncodeUnitList(blob, {squadron}), 0);
  // The bytes are kept before the squadron leaves the database, for comparison with the loaded
  // one. It has to be removed before decoding, because the loaded squadron carries the same id and
  // Find must not return the old one.
  const Bytes record = Saved(squadron);
  vuDatabase->Remove(squadron);
  std::string problem;
  ASSERT_TRUE(DecodeUnitData(blob.data(), blob.size(), nullptr, 85, &problem)) << problem;
  auto* loaded = AsSquadron(vuDatabase->Find(VU_ID(0x00012345, 0x0A000001)));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Saved(loaded), record);
  vuDatabase->Remove(loaded);

  // The type ahead of a record must be the record's own.
  platform::ByteReader asFlight(record.data(), record.size());
  // The record's own bytes say type 109, while the call asks for a flight. The mismatch gives null
  // instead of a flight filled from squadron bytes.
  EXPECT_EQ(NewUnitFromStream(kFlightUnit, asFlight, 85), nullptr);

  VuEntity* received = CreateUnitFromRecord(kSquadronUnit, static_cast<uint16_t>(record.size()), record.data());
  ASSERT_NE(AsSquadron(received), nullptr);
  EXPECT_EQ(Saved(AsSquadron(received)), record);
  // The unit made from a network record is not put in the database here, so the test releases it
  // itself.
  Release(received);
}

}  // namespace

// A flight's stores leave the stocks and come back by a quarter of each class's total, rounded
// away from zero; stocks stay within 0..254 (an unlimited stock too), fuel at 0 or more; guns are
// not counted.
TEST_F(SquadronTest, StoresTakenAndGivenBackMoveTheStocksWithinTheirBounds) {
  // Stores are indexed by the weapon's type minus 100. Flag 0x1 is what keeps the gun out of the
  // counting; the missile's flags are cleared so that it is counted.
  constexpr int kGun = kCannonWeapon - 100;
  constexpr int kMissile = kSamWeapon - 100;
  Weapon(kCannonWeapon).Flags = 0x1;
  Weapon(kSamWeapon).Flags = 0;
  // Count times aircraft is summed per weapon, then divided by four and rounded up in size. 2 * 4
  // = 8 takes 2, and 5 takes 2 as well. Two hardpoints with one missile each take 1, where
  // rounding each alone would take 2. Fuel moves by a hundredth of fuel times aircraft: 1000 * 4
  // gives 40, so 777 becomes 737, and 99 gives 0. A negative number of aircraft turns a take into
  // a return.
  const struct {
    const char* what;
    bool use;
    int stock;
    std::vector<std::pair<int, int>> hardpoints;  // weapon, count
    int aircraft;
    int32_t fuelStock, fuel;
    int stockAfter;
    int32_t fuelAfter;
  } cases[] = {
      {"two on four aircraft", true, 40, {{kMissile, 2}}, 4, 777, 1000, 38, 737},
      {"one class over two hardpoints", true, 40, {{kMissile, 1}, {kMissile, 1}}, 1, 777, 0, 39, 777},
      {"never below 0", true, 1, {{kMissile, 4}}, 4, 30, 1000, 0, 0},
      {"given back", false, 38, {{kMissile, 2}}, 4, 737, 1000, 40, 777},
      {"given back rounds up", false, 38, {{kMissile, 3}}, 1, 0, 99, 39, 0},
      {"five taken lower by two", true, 40, {{kMissile, 5}}, 1, 0, 0, 38, 0},
      {"five given back raise by two", false, 38, {{kMissile, 5}}, 1, 0, 0, 40, 0},
      {"an unlimited stock taken from", true, 255, {{kMissile, 1}}, 1, 0, 0, 254, 0},
      {"an unlimited stock given to", false, 255, {{kMissile, 1}}, 1, 0, 0, 254, 0},
      {"a negative take gives back", true, 38, {{kMissile, 5}}, -1, 737, 1000, 40, 747},
      {"never above 254", false, 253, {{kMissile, 4}}, 4, 0, 0, 254, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SquadronClass* squadron = AddSquadron();
    squadron->SetUnitStores(kMissile, static_cast<uint8_t>(c.stock));
    squadron->SetUnitStores(kGun, 10);
    squadron->SetSquadronFuel(c.fuelStock);
    LoadoutStruct stores;
    int h = 0;
    for (const auto& [weapon, count] : c.hardpoints) {
      stores.WeaponID[h] = static_cast<uint16_t>(weapon);
      stores.WeaponCount[h++] = static_cast<uint8_t>(count);
    }
    // The gun goes on the hardpoint behind the missiles with a count of 200. If it were counted,
    // its stock of 10 could not stay as it is in a row with aircraft present.
    stores.WeaponID[h] = kGun;
    stores.WeaponCount[h] = 200;
    if (c.use) {
      squadron->TakeStores(stores, c.fuel, c.aircraft);
    } else {
      squadron->ReturnStores(stores, c.fuel, c.aircraft);
    }
    EXPECT_EQ(squadron->GetUnitStores(kMissile), c.stockAfter);
    EXPECT_EQ(squadron->GetSquadronFuel(), c.fuelAfter);
    EXPECT_EQ(squadron->GetUnitStores(kGun), 10) << "guns are not counted";
  }
}

// Stores are never made from nothing: a loadout cut to the stocks before its take holds only what
// was taken, and giving it back returns no more. An empty stock gives nothing and gets nothing back.
TEST_F(SquadronTest, ALoadoutCutToTheStocksGivesBackNoMoreThanItTook) {
  constexpr int kGun = kCannonWeapon - 100;
  constexpr int kMissile = kSamWeapon - 100;
  Weapon(kCannonWeapon).Flags = 0x1;
  Weapon(kSamWeapon).Flags = 0;
  // One unit of stock covers four missiles, and the hardpoints are served in order. With 1 unit
  // and two aircraft, hardpoints of 1 and 2 want 2 + 4 = 6: the first keeps its 1 each, the two
  // missiles left give the second 1 each, and 2 are cut. 'cut' counts missiles over all aircraft,
  // the kept numbers are per aircraft. An unlimited stock cuts nothing, but the take still lowers
  // it from 255 to 253.
  const struct {
    const char* what;
    int stock;
    int first, second;  // missiles on hardpoints 1 and 2, per aircraft
    int keptFirst, keptSecond, cut;
    int afterTake;
  } cases[] = {
      {"an empty stock", 0, 2, 0, 0, 0, 4, 0},
      {"one unit of four for eight", 1, 2, 2, 2, 0, 4, 0},
      {"one unit for three", 1, 1, 2, 1, 1, 2, 0},
      {"enough", 10, 2, 2, 2, 2, 0, 8},
      {"unlimited", 255, 2, 2, 2, 2, 0, 253},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SquadronClass* squadron = AddSquadron();
    squadron->SetUnitStores(kMissile, static_cast<uint8_t>(c.stock));
    squadron->SetUnitStores(kGun, 0);
    LoadoutStruct stores;
    stores.WeaponID[0] = kGun;
    stores.WeaponCount[0] = 200;
    stores.WeaponID[1] = stores.WeaponID[2] = kMissile;
    stores.WeaponCount[1] = static_cast<uint8_t>(c.first);
    stores.WeaponCount[2] = static_cast<uint8_t>(c.second);
    // The cut must come before the take. TakeStores stops at 0 without changing the loadout, so
    // eight missiles drawn on a stock of 1 would later give back 2 units. After the cut, four are
    // drawn and 1 unit comes back.
    EXPECT_EQ(squadron->LimitToStock(&stores, 2), c.cut);
    EXPECT_EQ(stores.WeaponCount[1], c.keptFirst);
    EXPECT_EQ(stores.WeaponCount[2], c.keptSecond);
    EXPECT_EQ(stores.WeaponCount[0], 200) << "guns are not counted";
    squadron->TakeStores(stores, 0, 2);
    EXPECT_EQ(squadron->GetUnitStores(kMissile), c.afterTake);
    squadron->ReturnStores(stores, 0, 2);
    // The upper bound of 254 matters for the unlimited row only: 253 + 2 would be 255, but the
    // stock stops at 254.
    EXPECT_EQ(squadron->GetUnitStores(kMissile), std::min(c.stock, 254)) << "back to the stock, never above it";
  }
}
