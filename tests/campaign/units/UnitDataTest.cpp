// The unit record against hand-written bytes and through the old versions, its dirty part, the
// blob of all units and the units file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CampaignTestFolders.h"
#include "JoinBytes.h"
#include "LogCapture.h"
#include "UnitWorld.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/UnitData.h"
#include "datafile/LZSS.h"
#include "vu/core/VuDatabase.h"

namespace {

using Bytes = std::vector<uint8_t>;

// An armour battalion (type 105) in cell (10, 20), owner 1, campaign id 1234, written by hand.
const Bytes kBaseId = {0x45, 0x23, 0x01, 0x00, 0x01, 0x00, 0x00, 0x0A, 0x69, 0x00, 0x0A, 0x00, 0x14, 0x00};
// Present in records from version 70 on.
const Bytes kBaseZ = {0x00, 0x00, 0x00, 0x00};
// The last three bytes are the owner, 1, and the campaign id, 0x04D2 = 1234. With the two pieces
// before it the base part is 14 + 4 + 11 = 29 bytes, the 29 in the offsets of the tests below.
const Bytes kBaseRest = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0xD2, 0x04};
// The unit part: last check 0x11223344, roster 0xB (slot 0: 3, slot 1: 2), flags 0x2840,
// destination (12, 7) stored plus one, target 77:0a000001.
const Bytes kUnitHead = {0x44, 0x33, 0x22, 0x11, 0x0B, 0x00, 0x00, 0x00, 0x40, 0x28, 0x00, 0x00,
                         0x0D, 0x00, 0x08, 0x00, 0x77, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x0A};
const Bytes kCargo = {0x88, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x0A};  // since version 2
// 0xCAFEBABE, low byte first.
const Bytes kExtra = {0xBE, 0xBA, 0xFE, 0xCA};                          // since version 79
const Bytes kCounts = {0x05, 0x01, 0x03};                               // moved 5, losses 1, tactic 3
const Bytes kWaypointNum = {0x02, 0x00};                                // 1 byte before version 71
// Ends the fixed unit part in the current layout: 24 + 8 + 4 + 3 + 2 + 4 = 45 bytes, followed by
// the 2 bytes of the waypoint count.
const Bytes kTail = {0x11, 0x00, 0x04, 0x00};                           // name number 17, reinforcement 4
// Two waypoints: (10, 20) at 500 ft, arrival 1000, action 1; then (11, 21), arrival 2000, flags
// 0x100, departure 2500.
// Counts are 2 bytes from version 71, waypoint flags 4 bytes from version 72.
Bytes Waypoints(int version) {
  const bool wideFlags = version > 71;
  const Bytes count = version >= 71 ? Bytes{0x02, 0x00} : Bytes{0x02};
  const Bytes flags1 = wideFlags ? Bytes{0x00, 0x00, 0x00, 0x00} : Bytes{0x00, 0x00};
  const Bytes flags2 = wideFlags ? Bytes{0x00, 0x01, 0x00, 0x00} : Bytes{0x00, 0x01};
  // The first byte of a waypoint tells what follows its flags: 0x00 nothing, 0x01 a departure
  // time, here 0x09C4 = 2500. Altitude is stored in tens of feet, so 0x32 = 50 means 500. With
  // wide flags the two take 18 and 22 bytes, 40 together.
  return JoinBytes({count, {0x00, 0x0A, 0x00, 0x14, 0x00, 0x32, 0x00, 0xE8, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00}, flags1,
               {0x01, 0x0B, 0x00, 0x15, 0x00, 0x00, 0x00, 0xD0, 0x07, 0x00, 0x00, 0x02, 0x00, 0x00}, flags2,
               {0xC4, 0x09, 0x00, 0x00}});
}

// The record as campaign data of the version wrote it.
Bytes RecordOfVersion(int version) {
  const bool wide = version >= 71;
  // Pieces that the version did not have are left out as empty lists. Version 85 has them all: 29
  // + 45 + 2 + 40 = 116 bytes.
  return JoinBytes({kBaseId, version >= 70 ? kBaseZ : Bytes{}, kBaseRest, kUnitHead, version >= 2 ? kCargo : Bytes{},
               version >= 79 ? kExtra : Bytes{}, kCounts, wide ? kWaypointNum : Bytes{0x02}, kTail, Waypoints(version)});
}

// Units are read from bytes through the fixture and are not in the database after that, so a test
// either inserts a unit or releases it itself.
class UnitDataTest : public UnitWorldTest {
 protected:
  // Returns null when the record is refused; left, when given, receives the number of bytes not
  // read.
  static UnitClass* Read(const Bytes& bytes, int version, size_t* left = nullptr) {
    return ReadUnit(kArmorBattalion, bytes, version, left);
  }
  // Lists the waypoint objects themselves in route order, so that two lists compare equal only if
  // the same objects are still in place.
  static std::vector<WayPointClass*> Chain(const UnitClass* unit) {
    std::vector<WayPointClass*> points;
    for (WayPointClass* p = unit->GetFirstUnitWP(); p != nullptr; p = p->GetNextWP()) points.push_back(p);
    return points;
  }
};

TEST_F(UnitDataTest, TheRecordReadsFromHandWrittenBytesAndWritesThemBack) {
  const Bytes record = RecordOfVersion(85);
  // Starts at 99, so that the 0 checked below must have been written by the reading.
  size_t left = 99;
  UnitClass* unit = Read(record, 85, &left);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(unit->GetCampID(), 1234);
  EXPECT_EQ(unit->GetLastCheck(), 0u) << "reset on reading";
  EXPECT_EQ(unit->GetRoster(), 0xBu);
  EXPECT_EQ(unit->GetUnitFlags(), 0x2840u);
  GridIndex x = 0, y = 0;
  ASSERT_TRUE(unit->GetUnitDestination(&x, &y));
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 7);
  EXPECT_EQ(unit->GetTargetId(), VU_ID(0x77, 0x0A000001));
  EXPECT_EQ(unit->GetCargoId(), VU_ID(0x88, 0x0A000001));
  EXPECT_EQ(unit->GetExtraWord(), 0xCAFEBABEu);
  EXPECT_EQ(unit->GetMoved(), 5);
  EXPECT_EQ(unit->GetLosses(), 1);
  EXPECT_EQ(unit->GetTactic(), 3);
  EXPECT_EQ(unit->GetCurrentWaypointNum(), 2);
  EXPECT_EQ(unit->GetNameId(), 17);
  EXPECT_EQ(unit->GetReinforcement(), 4);
  // The odds are no field of the handwritten record; 50 is what a unit has right after reading.
  EXPECT_EQ(unit->GetOdds(), 50);
  ASSERT_EQ(Chain(unit).size(), 2u);
  // Waypoint numbers count from one: number 2 is the second in the chain, index 1.
  EXPECT_EQ(unit->GetCurrentUnitWP(), Chain(unit)[1]);
  EXPECT_EQ(Chain(unit)[1]->GetWPDepartureTime(), 2500u);
  // Compares addresses: the unit points at the table's entry and holds no copy of it.
  EXPECT_EQ(unit->GetUnitClassData(), &UnitData(kArmorBattalion));

  Bytes expected = record;
  // Bytes 29 to 32 open the unit part. They are the only ones that may differ, since reading
  // resets the last check; all others must come back as they were.
  std::fill(expected.begin() + 29, expected.begin() + 33, 0);  // the last check, now 0
  EXPECT_EQ(unit->SaveSize(), static_cast<int>(record.size()));
  EXPECT_EQ(Saved(unit), expected);
  Release(unit);
}

TEST_F(UnitDataTest, OlderVersionsReadTheirLayouts) {
  struct Case {
    int version;
    uint32_t flags;
    VU_ID cargo;
    uint32_t extra;
  };
  // Versions on both sides of the layout steps: the extra word (79), wide waypoint flags (72),
  // two-byte counts (71). Version 1 has no cargo id, so a null id is expected, and of its flags
  // 0x2840 only 0x0040 is kept: 0x2800 is dropped.
  const Case cases[] = {
      {85, 0x2840, VU_ID(0x88, 0x0A000001), 0xCAFEBABE},
      {78, 0x2840, VU_ID(0x88, 0x0A000001), 0},
      {72, 0x2840, VU_ID(0x88, 0x0A000001), 0},
      {71, 0x2840, VU_ID(0x88, 0x0A000001), 0},
      {70, 0x2840, VU_ID(0x88, 0x0A000001), 0},
      {1, 0x0040, vuNullId, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const Bytes record = RecordOfVersion(c.version);
    size_t left = 99;
    UnitClass* unit = Read(record, c.version, &left);
    ASSERT_NE(unit, nullptr);
    // Any field read at the wrong width would leave bytes over or run out of them.
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(unit->GetUnitFlags(), c.flags);
    EXPECT_EQ(unit->GetCargoId(), c.cargo);
    EXPECT_EQ(unit->GetExtraWord(), c.extra);
    EXPECT_EQ(unit->GetCurrentWaypointNum(), 2);
    EXPECT_EQ(Chain(unit).size(), 2u);
    EXPECT_EQ(unit->GetReinforcement(), 4);
    // Writing always uses the current layout.
    EXPECT_EQ(Saved(unit).size(), RecordOfVersion(85).size());
    Release(unit);
  }
}

TEST_F(UnitDataTest, EveryTruncationIsRefused) {
  const Bytes record = RecordOfVersion(85);
  // Goes through each length from 0 to 115, so the cut falls between fields, inside them, and
  // inside the waypoints too.
  for (size_t size = 0; size < record.size(); ++size) {
    SCOPED_TRACE(size);
    const Bytes cut(record.begin(), record.begin() + static_cast<long>(size));
    EXPECT_EQ(Read(cut, 85), nullptr);
  }
}

TEST_F(UnitDataTest, AWaypointCountBeyondTheBytesIsRefusedBeforeAnythingIsMade) {
  Bytes record = RecordOfVersion(85);
  // The count follows the 29 bytes of the base and 45 of the unit part, at byte 74.
  const size_t countAt = 29 + 45;
  record[countAt] = 0xFF;
  record[countAt + 1] = 0xFF;
  LogCapture log("campaign");
  EXPECT_EQ(Read(record, 85), nullptr);
  // The 40 bytes are the two waypoints (18 + 22) that the record really holds; the count is
  // weighed against them first, so 65535 objects are never begun.
  EXPECT_NE(log.Text().find("65535 waypoints do not fit in the 40 bytes left of its record"), std::string::npos)
      << log.Text();
}

// Waypoint cells are held to the theater as the unit's own cell is: a record, or a dirty update,
// with a waypoint outside it is refused (far cells once made the leg speed overflow).
TEST_F(UnitDataTest, AWaypointOutsideTheTheaterIsRefused) {
  // 47 is the unit part with the waypoint count and 18 the first waypoint, which puts the second
  // at byte 94, its x one byte further and its y three.
  const size_t second = 29 + 47 + 18;  // the second waypoint's record: presence, x, y, ...
  const struct {
    const char* name;
    size_t at;
    int16_t value;
    const char* cell;
  } cases[] = {
      {"east of the theater", second + 1, 30000, "(30000, 21)"},
      {"south of the theater", second + 3, -24000, "(11, -24000)"},
      {"on the first cell past the edge", second + 1, kTheaterSize, "(64, 21)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes record = RecordOfVersion(85);
    record[c.at] = static_cast<uint8_t>(c.value);
    // The value goes through uint16_t before the shift so that a negative cell gives its plain
    // high byte: -24000 is 0xA240, stored as 0x40 and 0xA2.
    record[c.at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(c.value) >> 8);
    LogCapture log("campaign");
    EXPECT_EQ(Read(record, 85), nullptr);
    // Waypoints are counted from one here. Cell 64 is already outside, 63 being the last cell of
    // the theater.
    const std::string line = std::string("waypoint 2 of 2 lies in cell ") + c.cell + ", outside the theater of 64 x 64 cells";
    EXPECT_NE(log.Text().find(line), std::string::npos) << log.Text();
  }

  const Bytes record = RecordOfVersion(85);
  UnitClass* owner = Read(record, 85);
  ASSERT_NE(owner, nullptr);
  // Owner and copy come from the same record and share one id, so only the owner goes into the
  // database.
  ASSERT_EQ(vuDatabase->SilentInsert(owner), 1);
  UnitClass* copy = Read(record, 85);
  ASSERT_NE(copy, nullptr);
  // Setting the location does not refuse the far cell, so the owner can send it; the refusal has
  // to come from the decoding side.
  Chain(owner)[1]->SetWPLocation(24000, 21);
  owner->MakeUnitDirty(UnitChange::waypoints, 79);
  Bytes dirty(2048);
  platform::ByteWriter out(dirty.data(), dirty.size());
  const int size = owner->EncodeDirty(out);
  ASSERT_GT(size, 0);
  EXPECT_EQ(copy->DecodeDirty(dirty.data(), static_cast<size_t>(size)), 0);
  GridIndex x = 0, y = 0;
  Chain(copy)[1]->GetWPLocation(&x, &y);
  EXPECT_EQ(x, 11) << "the copy's route is left as it was";
  // Only the copy is released, as the owner is in the database.
  Release(copy);
}

TEST_F(UnitDataTest, ANoWaypointUnitSavesACountOfZero) {
  auto* unit = AddUnit<TestGroundUnit>(kArmorBattalion, 3, 4, 1);
  unit->SetCurrentWaypointNum(3);
  const Bytes bytes = Saved(unit);
  // Base and unit part with a count of 0 and no waypoint bytes behind it: 76.
  ASSERT_EQ(bytes.size(), static_cast<size_t>(29 + 47));
  EXPECT_EQ(bytes[29 + 45], 0);
  EXPECT_EQ(bytes[29 + 46], 0);
  platform::ByteReader in(bytes.data(), bytes.size());
  // The saved bytes carry this unit's id, so the unit leaves the database before a second one is
  // made from them.
  vuDatabase->Remove(unit);
  UnitClass* copy = NewUnitFromStream(kArmorBattalion, in, 85);
  ASSERT_NE(copy, nullptr);
  // The current waypoint number is kept as stored, even though there is no waypoint it could name.
  EXPECT_EQ(copy->GetCurrentWaypointNum(), 3);
  EXPECT_EQ(copy->GetFirstUnitWP(), nullptr);
  Release(copy);
}

TEST_F(UnitDataTest, TheDirtyPartCarriesTheChangedFieldsToACopy) {
  const Bytes record = RecordOfVersion(85);
  UnitClass* owner = Read(record, 85);
  ASSERT_NE(owner, nullptr);
  ASSERT_EQ(vuDatabase->SilentInsert(owner), 1);
  UnitClass* copy = Read(record, 85);
  ASSERT_NE(copy, nullptr);
  const std::vector<WayPointClass*> before = Chain(copy);

  // The record already gave tactic 3.
  owner->SetTactic(3);
  EXPECT_EQ(owner->UnitDirtyBits(), 0) << "the same tactic marks nothing";
  owner->SetRoster(0x3F);
  owner->SetUnitDestination(30, 31);
  owner->SetReinforcement(9);
  owner->SetCargoId(vuNullId);
  Chain(owner)[0]->SetWPArrive(1500);
  // A change made on a waypoint object is not seen by the unit, so the waypoint bit is set by
  // hand.
  owner->MakeUnitDirty(UnitChange::waypoints, 79);
  // Exactly the five fields changed above; the tactic is not among them.
  EXPECT_EQ(owner->UnitDirtyBits(), UnitChange::roster | UnitChange::destination | UnitChange::reinforcement |
                                        UnitChange::cargo | UnitChange::waypoints);
  Bytes dirty;
  const int size = SendDirty(owner, copy, &dirty);
  EXPECT_EQ(copy->GetRoster(), 0x3Fu);
  GridIndex x = 0, y = 0;
  ASSERT_TRUE(copy->GetUnitDestination(&x, &y));
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 31);
  EXPECT_EQ(copy->GetReinforcement(), 9);
  EXPECT_EQ(copy->GetCargoId(), vuNullId);
  EXPECT_EQ(copy->GetTactic(), 3);
  // The same objects are updated in place, so pointers held into the copy's route remain good when
  // the length does not change.
  EXPECT_EQ(Chain(copy), before) << "the waypoint objects stay";
  EXPECT_EQ(Chain(copy)[0]->GetWPArrivalTime(), 1500u);
  EXPECT_EQ(Calls(), std::vector<std::string>{"PostGameScreenRefresh"}) << "a roster change redraws the menus";

  owner->ClearDirty();
  EXPECT_EQ(owner->UnitDirtyBits(), 0);
  // A block cut short is refused whole.
  for (int cut = 1; cut < size; ++cut) EXPECT_EQ(copy->DecodeDirty(dirty.data(), static_cast<size_t>(cut)), 0) << cut;
  Release(copy);
}

TEST_F(UnitDataTest, AWaypointUpdateOfOtherLengthFreesOrAppends) {
  const Bytes record = RecordOfVersion(85);
  UnitClass* owner = Read(record, 85);
  ASSERT_NE(owner, nullptr);
  ASSERT_EQ(vuDatabase->SilentInsert(owner), 1);
  UnitClass* copy = Read(record, 85);
  const std::vector<WayPointClass*> before = Chain(copy);
  // The marks are cleared after each send, so the next update starts from none.
  auto send = [&] {
    owner->MakeUnitDirty(UnitChange::waypoints, 79);
    SendDirty(owner, copy);
    owner->ClearDirty();
  };
  auto* third = new WayPointClass;
  third->SetWaypoint(12, 22, 0, 0.0f, 3000, 0, 3, 0);
  // The route grows to three: the copy keeps its two objects and appends one for the new end.
  Chain(owner)[1]->InsertAfter(third);
  send();
  ASSERT_EQ(Chain(copy).size(), 3u);
  EXPECT_EQ(Chain(copy)[0], before[0]);
  EXPECT_EQ(Chain(copy)[1], before[1]);
  EXPECT_EQ(Chain(copy)[2]->GetWPArrivalTime(), 3000u);
  // An empty route is sent as well, and the copy then drops all its waypoints.
  owner->SetWaypointList(nullptr);
  send();
  EXPECT_TRUE(Chain(copy).empty());
  Release(copy);
}

TEST_F(UnitDataTest, TheBlobOfNoUnitsIsItsHeadAlone) {
  Bytes blob;
  // The head is the number of units in 2 bytes and the size of the unpacked records in 4; with no
  // units both are 0 and no packed bytes follow.
  EXPECT_EQ(EncodeUnitList(blob, {}), 6);
  EXPECT_EQ(blob, Bytes(6, 0));
  std::string problem;
  EXPECT_TRUE(DecodeUnitData(blob.data(), blob.size(), nullptr, 85, &problem)) << problem;
}

TEST_F(UnitDataTest, TheBlobCarriesEveryLiveUnitAndNotTheDead) {
  auto* armor = AddUnit<TestGroundUnit>(kArmorBattalion, 3, 4, 1);
  armor->InitRoster();
  auto* flight = AddUnit<TestAirUnit>(kFlightUnit, 7, 8, 2);
  flight->SetUnitAltitude(15000);
  auto* reserve = AddUnit<TestGroundUnit>(kArmorBattalion, 5, 5, 2);
  // A unit carried as cargo is still alive and belongs in the blob.
  reserve->SetCargo(true);
  auto* dead = AddUnit<TestGroundUnit>(kArmorBattalion, 6, 6, 1);
  dead->SetDead(true);
  Calls();
  const std::vector<UnitClass*> live = {armor, flight, reserve};
  // Bytes and ids are taken now, because the units are removed before the blob is decoded.
  std::vector<Bytes> saved;
  for (UnitClass* unit : live) saved.push_back(Saved(unit));
  std::vector<VU_ID> ids;
  for (UnitClass* unit : live) ids.push_back(unit->Id());

  Bytes blob;
  const int size = EncodeUnitData(blob, nullptr);
  EXPECT_EQ(size, static_cast<int>(blob.size()));
  // Three of the four units: the dead one is not counted.
  EXPECT_EQ(blob[0] | (blob[1] << 8), 3);
  // Decoding refuses an id that is still held, so all units have to go first.
  for (UnitClass* unit : std::vector<UnitClass*>{armor, flight, reserve, dead}) vuDatabase->Remove(unit);

  std::string problem;
  ASSERT_TRUE(DecodeUnitData(blob.data(), blob.size(), nullptr, 85, &problem)) << problem;
  for (size_t i = 0; i < ids.size(); ++i) {
    auto* unit = AsUnit(vuDatabase->Find(ids[i]));
    ASSERT_NE(unit, nullptr) << i;
    Bytes again = Saved(unit);
    Bytes expected = saved[i];
    // The last check is reset on reading, as for a single record; everything else must match.
    std::fill(expected.begin() + 29, expected.begin() + 33, 0);
    EXPECT_EQ(again, expected) << i;
  }
  // The type stored in front of the record decides the class: a flight comes back as an air unit.
  EXPECT_NE(dynamic_cast<TestAirUnit*>(vuDatabase->Find(ids[1])), nullptr);
}

TEST_F(UnitDataTest, DamagedBlobsSayWhatIsWrong) {
  auto* armor = AddUnit<TestGroundUnit>(kArmorBattalion, 3, 4, 1);
  Bytes blob;
  EncodeUnitList(blob, {armor});
  vuDatabase->Remove(armor);
  struct Case {
    const char* name;
    Bytes bytes;
    const char* problem;
  };
  Bytes bigHead = blob;
  // Bytes 2 to 5 hold the unpacked size; three of them at 0xFF claim far more than the stream
  // behind them can give.
  bigHead[2] = bigHead[3] = bigHead[4] = 0xFF;
  Bytes manyUnits = blob;
  // Claims 64 units where the records have room for one.
  manyUnits[0] = 0x40;
  Bytes damaged(blob.begin(), blob.end() - 3);
  // Two bytes of type, then a base and a unit part without waypoints, all zero. The length is that
  // of a proper record, so the type is what makes it fail.
  std::vector<uint8_t> oddRecord(2 + 29 + 47, 0);
  // Only the low byte is written, which is enough as long as kOddUnit is below 256.
  oddRecord[0] = static_cast<uint8_t>(kOddUnit);
  // Sized for the worst case of the compression and cut to the packed length afterwards.
  Bytes odd(6 + LZSSCompressBound(oddRecord.size()));
  const size_t packed = LZSSCompress(oddRecord.data(), odd.data() + 6, oddRecord.size());
  odd.resize(6 + packed);
  odd[0] = 1;
  // The size before packing, 78, fits in the lowest byte of the field.
  odd[2] = static_cast<uint8_t>(oddRecord.size());
  // The message counts units from one but bytes from zero.
  const std::string oddProblem = "unit 1 of 1 (type " + std::to_string(kOddUnit) + ", at byte 0) does not read";
  const Case cases[] = {
      {"short head", Bytes(blob.begin(), blob.begin() + 5), "shorter than its 6-byte head"},
      {"size beyond the stream", bigHead, "does not fit its"},
      {"more units than bytes", manyUnits, "does not fit its"},
      {"cut stream", damaged, "compressed records are damaged"},
      {"unknown type", odd, oddProblem.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    EXPECT_FALSE(DecodeUnitData(c.bytes.data(), c.bytes.size(), nullptr, 85, &problem));
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

// A record whose unit the database refuses, its id being held by a unit already here (unit data
// from another machine) or by a copy earlier in the blob (a file holding one unit twice), stops
// the blob with that unit named; the unit that holds the id stays as it was.
TEST_F(UnitDataTest, AUnitWhoseIdIsHeldIsRefusedByName) {
  auto* armor = AddUnit<TestGroundUnit>(kArmorBattalion, 3, 4, 1);
  const VU_ID id = armor->Id();
  char idText[24];
  std::snprintf(idText, sizeof idText, "%08x:%08x", id.num, id.creator);
  const std::string refused = "(campaign id " + std::to_string(armor->GetCampID()) + ", " + idText +
                              ") is not taken by the database: its id is held";
  Bytes once, twice;
  EncodeUnitList(once, {armor});
  // The list encoder writes the same unit twice without complaint, which gives a blob with one id
  // in two records.
  EncodeUnitList(twice, {armor, armor});
  const Bytes here = Saved(armor);

  std::string problem;
  // The unit itself is still in the database, so the first record is refused already.
  EXPECT_FALSE(DecodeUnitData(once.data(), once.size(), nullptr, 85, &problem));
  EXPECT_NE(problem.find("unit 1 " + refused), std::string::npos) << problem;
  EXPECT_EQ(vuDatabase->Find(id), armor);
  EXPECT_EQ(Saved(armor), here);

  // Frees the id: the first record now takes it and the second finds it held, hence unit 2 in the
  // message.
  vuDatabase->Remove(armor);
  EXPECT_FALSE(DecodeUnitData(twice.data(), twice.size(), nullptr, 85, &problem));
  EXPECT_NE(problem.find("unit 2 " + refused), std::string::npos) << problem;
  ASSERT_NE(vuDatabase->Find(id), nullptr) << "the first copy stays";
}

TEST_F(UnitDataTest, TheUnitsFileIsWrittenAndReadThroughTheCampaignFiles) {
  CampaignFolders folders;
  auto* armor = AddUnit<TestGroundUnit>(kArmorBattalion, 3, 4, 1);
  auto* flight = AddUnit<TestAirUnit>(kFlightUnit, 7, 8, 2);
  const VU_ID armorId = armor->Id(), flightId = flight->Id();
  ASSERT_TRUE(SaveUnits("units"));
  // Both ids must be free again, or the load would be refused.
  vuDatabase->Remove(armor);
  vuDatabase->Remove(flight);
  EXPECT_FALSE(LoadUnits("missing", 85));
  ASSERT_TRUE(LoadUnits("units", 85));
  EXPECT_NE(vuDatabase->Find(armorId), nullptr);
  auto* loaded = dynamic_cast<TestAirUnit*>(vuDatabase->Find(flightId));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->playerSlotResets, 1) << "flights lose their players after a load";

  std::FILE* file = std::fopen((folders / "save/bad.uni").c_str(), "wb");
  // A length field of 4 bytes saying 9, with only 3 bytes behind it.
  const uint8_t bad[] = {9, 0, 0, 0, 1, 2, 3};
  std::fwrite(bad, 1, sizeof bad, file);
  std::fclose(file);
  LogCapture log("campaign");
  EXPECT_FALSE(LoadUnits("bad", 85));
  EXPECT_NE(log.Text().find("Units file bad.uni: its length field (9) does not match the 3 bytes behind it"),
            std::string::npos)
      << log.Text();
}

}  // namespace
