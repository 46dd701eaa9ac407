// Flights: making them, their record against hand-written bytes and through the old versions, the
// dirty part between two copies, loadouts, the per-aircraft questions and the package links.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "JoinBytes.h"
#include "LogCapture.h"
#include "UnitWorld.h"
#include "VuTestLibrary.h"
#include "campaign/CampaignMessageAnswers.h"
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/teams/Team.h"
#include "campaign/units/UnitMessages.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/FlightDivert.h"
#include "campaign/units/air/PilotPool.h"
#include "campaign/units/air/Squadron.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A package that keeps what a flight asks of it.
class TestPackage : public TestAirUnit {
 public:
  using TestAirUnit::TestAirUnit;
  // Keeps plain pointers and owns none of the units. NewFlight calls this when it is given a
  // package, and the tests read the vector to see who joined.
  void AddElement(UnitClass* unit) override { elements.push_back(unit); }
  // An index past the end answers null, so a walk over the elements ends cleanly.
  UnitClass* GetElement(int i) const override { return i < GetElementCount() ? elements[i] : nullptr; }
  int GetElementCount() const override { return static_cast<int>(elements.size()); }
  int GetUnitMission() const override { return mission; }
  VU_ID GetPackageSupportId(int slot) const override { return support[slot]; }
  // The x coordinate encodes which point was asked for: point 1 answers (11, 20), so a test can
  // tell that the flight passed its argument through.
  bool GetRoutePoint(int which, GridIndex* x, GridIndex* y) const override {
    *x = static_cast<GridIndex>(10 + which);
    *y = 20;
    return true;
  }
  std::vector<UnitClass*> elements;
  int mission = 0;
  VU_ID support[5];
};

// The flight (type 108) in cell (10, 20) at -5000 ft, owner 1, campaign id 1234, id 0x0000B9A0:1
// (entity number 47520), written by hand: the campaign base, then a unit part with no waypoints.
Bytes BaseAndUnitPart(int version) {
  // Little-endian throughout: A0 B9 is 47520, 6C is type 108, then cells 10 and 20. The altitude
  // field exists from version 70 on.
  const Bytes id = {0xA0, 0xB9, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x6C, 0x00, 0x0A, 0x00, 0x14, 0x00};
  const Bytes z = version >= 70 ? Bytes{0x00, 0x40, 0x9C, 0xC5} : Bytes{};
  const Bytes rest = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0xD2, 0x04};
  // The unit part is all zeros, so its length is what matters. It is 47 bytes from version 79, 43
  // from 71 to 78 and 41 before that; with the 29 bytes of base a version 85 record has 76 bytes
  // ahead of its flight part. A wrong length here would shift all fields behind it.
  size_t unitPart = 47;
  if (version < 79) unitPart -= 4;
  if (version < 71) unitPart -= 2;
  return JoinBytes({id, z, rest, Bytes(unitPart, 0)});
}

// The flight part as campaign data of the version wrote it: z -5000 ft, fuel used 1200, times
// 1..4 (x 0x1000), mission target 0x1234 (creator 0x0A000001 from version 83), one loadout with
// weapon 0x0112 x 2 on hardpoint 0 and weapon 0x05 x 4 on hardpoint 15 (ids one byte before
// version 72: 0x12), mission 28, planned 9, heading 2, priority 77, package position 1, status
// bits 0x24, context 5, package 30010:1, squadron 20010:1, requester 0x99:1, roster slots 3 4 255
// 255, pilots 1 17 255 255, statuses 4 4 0 0, players 255 0 255 255, assigned 4, callsign 7/2,
// tanker fuel 3000.
Bytes FlightPart(int version) {
  // These 24 bytes come first in all versions: altitude, fuel used and four times. The mission
  // target follows, a full eight-byte id from version 83 and a bare two-byte number before, which
  // puts the loadout count at offset 32 or 26.
  Bytes part = {0x00, 0x40, 0x9C, 0xC5, 0xB0, 0x04, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00,
                0x00, 0x30, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00};
  part = JoinBytes({part, version > 82 ? Bytes{0x34, 0x12, 0x00, 0x00, 0x01, 0x00, 0x00, 0x0A} : Bytes{0x34, 0x12}});
  // The weapon ids take two bytes from version 73 and again before version 18, and one byte in
  // between. Hardpoint 0 holds 0x0112, whose high byte is lost in the narrow form, so a reader
  // with the wrong width shows up as 0x12 against 0x112. Hardpoint 15 sits at byte 30 of the wide
  // table and byte 15 of the narrow one.
  Bytes ids(32, 0), counts(16, 0);
  ids[0] = 0x12;
  ids[1] = 0x01;
  ids[30] = 0x05;
  counts[0] = 2;
  counts[15] = 4;
  Bytes narrowIds(16, 0);
  narrowIds[0] = 0x12;
  narrowIds[15] = 0x05;
  if (version > 23) {
    part = JoinBytes({part, {0x01}, version > 72 ? ids : narrowIds, counts});
  } else {
    // The oldest form: a flag byte of 0 from version 8, then ids (2 bytes each before 18) and counts.
    part = JoinBytes({part, version > 7 ? Bytes{0x00} : Bytes{}, version > 17 ? narrowIds : ids, counts});
  }
  // The byte before the status bits in versions below 14 holds 0xEE, a value no other field here
  // has, so a reader that fails to skip it reports 0xEE instead of 0x24.
  part = JoinBytes({part, {28}, version >= 66 ? Bytes{9} : Bytes{}, {2, 77, 1}, version < 14 ? Bytes{0xEE} : Bytes{},
               {0x24}, version >= 66 ? Bytes{5} : Bytes{}});
  part = JoinBytes({part, {0x3A, 0x75, 0x00, 0x00, 0x01, 0x00, 0x00, 0x0A}, {0x2A, 0x4E, 0x00, 0x00, 0x01, 0x00, 0x00, 0x0A}});
  if (version >= 66) part = JoinBytes({part, {0x99, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x0A}});
  part = JoinBytes({part, {3, 4, 255, 255}, {1, 17, 255, 255}, {4, 4, 0, 0}, {255, 0, 255, 255}, {4, 7, 2}});
  if (version >= 72) part = JoinBytes({part, {0xB8, 0x0B, 0x00, 0x00}});
  // From version 74 on the part ends with four zero bytes and ten blocks of 24 bytes, 244 in all.
  // The reader has to consume them too, or the count of bytes left over would not be 0.
  if (version > 73) {
    part = JoinBytes({part, Bytes(4, 0)});
    for (int block = 0; block < 10; ++block) part = JoinBytes({part, Bytes(12, 0xFF), Bytes(12, 0)});
  }
  return part;
}

// The tests work with two kinds of flight: those from AddFlight, which sit in the database and
// mark their changes, and those from Read, built from bytes and not inserted, which serve as
// copies and must be handed to Release. The builder found at the start is put back in TearDown,
// because it is shared beyond this fixture.
class FlightTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    previous_ = SetUnitBuilder(UnitKind::flight, FlightBuilder());
    // The unit's first vehicle is an index without the class table's offset of 100. The aircraft
    // data test follows this link from the flight to its vehicle.
    UnitData(kFlightUnit).VehicleType[0] = kAircraftVehicle - 100;
  }
  void TearDown() override {
    SetUnitBuilder(UnitKind::flight, previous_);
    UnitWorldTest::TearDown();
  }

  // Answers null when the record is refused. The bytes left over show whether the reader took
  // exactly what its version holds: 0 means the layout matched to the end, even for fields no test
  // looks at.
  static FlightClass* Read(const Bytes& bytes, int version, size_t* left = nullptr) {
    platform::ByteReader in(bytes.data(), bytes.size());
    UnitClass* unit = NewUnitFromStream(kFlightUnit, in, version);
    if (left != nullptr) *left = in.Left();
    return dynamic_cast<FlightClass*>(unit);
  }
  // The buffer is exactly SaveSize bytes long and Save must report the same number, so the size
  // and the writer are checked against each other on each use.
  static Bytes Saved(const UnitClass* unit) {
    Bytes bytes(static_cast<size_t>(unit->SaveSize()));
    platform::ByteWriter out(bytes.data(), bytes.size());
    EXPECT_EQ(unit->Save(out), unit->SaveSize());
    return bytes;
  }
  // A flight that was read or made but not inserted has no holder. Taking one reference and
  // dropping it again is what lets it go.
  static void Release(VuEntity* entity) {
    VuReferenceEntity(entity);
    VuDeReferenceEntity(entity);
  }
  // A flight made by the factory's way, in the database, owned here.
  FlightClass* AddFlight(UnitClass* package = nullptr) {
    FlightClass* flight = NewFlight(kFlightUnit, package, nullptr);
    flight->SetGridLocation(10, 20);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    return flight;
  }
  // Encodes the marked changes and applies them to the copy; both ends must agree on the length.
  // The owner's marks are left standing, so a test that wants a second, smaller message has to
  // call ClearDirty in between. The optional record is cut to the bytes really written.
  static int SendDirty(FlightClass* owner, FlightClass* copy, Bytes* record = nullptr) {
    Bytes dirty(1024);
    platform::ByteWriter out(dirty.data(), dirty.size());
    const int size = owner->EncodeDirty(out);
    EXPECT_GT(size, 0);
    EXPECT_EQ(copy->DecodeDirty(dirty.data(), static_cast<size_t>(size)), size);
    if (record != nullptr) *record = Bytes(dirty.begin(), dirty.begin() + size);
    return size;
  }
  // Sends what is marked (to nobody) and forgets it, as the senders do.
  static void Sent(FlightClass* flight) {
    Bytes dirty(1024);
    platform::ByteWriter out(dirty.data(), dirty.size());
    flight->EncodeDirty(out);
    flight->ClearDirty();
    flight->ForgetDirty();
  }
  // Fills hardpoint 0 and leaves the rest as the struct's own initialisation has them.
  static LoadoutStruct Loadout(uint16_t weapon, uint8_t count) {
    LoadoutStruct loadout;
    loadout.WeaponID[0] = weapon;
    loadout.WeaponCount[0] = count;
    return loadout;
  }

 private:
  UnitBuilder previous_;
};

TEST_F(FlightTest, ANewFlightStartsEmptyAndJoinsItsPackage) {
  UnitData(kFlightUnit).Flags2 = 0x40;
  // The package borrows the flight's class data and gets its reinforcement number before the
  // member is made, because the member takes the 3 over while it is being built. The flight made
  // without a package stays at 0.
  auto* package = AddUnit<TestPackage>(kFlightUnit, 5, 5, 1);
  package->SetReinforcement(3);
  FlightClass* alone = AddFlight();
  FlightClass* member = AddFlight(package);

  for (FlightClass* flight : {alone, member}) {
    EXPECT_GE(flight->Id().num, CampEntityNumbers::kFirstFlight);
    EXPECT_LE(flight->Id().num, CampEntityNumbers::kLastFlight);
    // Heading 8 lies outside the octants 0 to 7, so setting any octant on a new flight counts as a
    // change. In the slot tables below, 255 stands for none.
    EXPECT_EQ(flight->GetHeading(), 8);
    EXPECT_EQ(flight->GetLoadoutCount(), 0);
    EXPECT_FALSE(flight->HasOverrideWaypoint());
    EXPECT_EQ(flight->GetLoadoutRecord(), nullptr);
    EXPECT_NE(flight->GetUnitFlags() & UnitFlag::canFire, 0u) << "class data byte 229 bit 0x40";
    for (int slot = 0; slot < 4; ++slot) {
      EXPECT_EQ(flight->GetRosterSlot(slot), 255);
      EXPECT_EQ(flight->GetSlotPlayer(slot), 255);
      EXPECT_EQ(flight->GetPilot(slot), 255);
      EXPECT_EQ(flight->GetAircraftStatus(slot), 0);
    }
    EXPECT_EQ(flight->GetSquadronId(), vuNullId);
    EXPECT_TRUE(flight->IsFlight());
    EXPECT_TRUE(flight->IsReal());
  }
  EXPECT_TRUE(alone->IsTopLevel());
  EXPECT_EQ(alone->GetPackageId(), vuNullId);
  EXPECT_EQ(alone->GetReinforcement(), 0);
  EXPECT_FALSE(member->IsTopLevel());
  EXPECT_EQ(member->GetPackageId(), package->Id());
  EXPECT_EQ(member->FindPackage(), package);
  EXPECT_EQ(member->GetUnitParentId(), package->Id());
  EXPECT_EQ(member->GetReinforcement(), 3);
  // NewFlight adds the member to the package by itself, once; the test makes no such call.
  EXPECT_EQ(package->elements, std::vector<UnitClass*>{member});
  EXPECT_NE(alone->Id().num, member->Id().num);
}

TEST_F(FlightTest, TheFactoryMakesFlightsFromTheirOwnNumbers) {
  // Unlike NewFlight, which leaves the insertion to its caller, this general way returns a flight
  // that is already in the database, as the search by id shows.
  UnitClass* unit = NewUnit(2, 1, 1, 0, nullptr);
  auto* flight = dynamic_cast<FlightClass*>(unit);
  ASSERT_NE(flight, nullptr);
  EXPECT_GE(flight->Id().num, CampEntityNumbers::kFirstFlight);
  EXPECT_EQ(vuDatabase->Find(flight->Id()), flight);
}

TEST_F(FlightTest, TheRecordReadsFromHandWrittenBytesAndWritesThemBack) {
  // Made by this session: its number raises the flights' counter.
  Bytes record = JoinBytes({BaseAndUnitPart(85), FlightPart(85)});
  // Bytes 4 to 7 are the creator half of the id, low byte first. With this session's creator in
  // them the loaded number 47520 counts against the flights' own counter, checked further down.
  for (int i = 0; i < 4; ++i) record[static_cast<size_t>(4 + i)] = static_cast<uint8_t>(vuLocalSession.creator >> (8 * i));
  size_t left = 99;
  FlightClass* flight = Read(record, 85, &left);
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(left, 0u);
  EXPECT_FLOAT_EQ(static_cast<float>(flight->ZPos()), -5000.0f);
  EXPECT_EQ(flight->GetFuelUsed(), 1200);
  EXPECT_EQ(flight->GetLastMove(), 0x1000u);
  EXPECT_EQ(flight->GetLastCombat(), 0x2000u);
  EXPECT_EQ(flight->GetTimeOnTarget(), 0x3000u);
  EXPECT_EQ(flight->GetEndOfTargetTime(), 0x4000u);
  EXPECT_EQ(flight->GetMissionTargetId(), VU_ID(0x1234, 0x0A000001));
  ASSERT_EQ(flight->GetLoadoutCount(), 1);
  EXPECT_EQ(flight->GetWeaponId(0, 0), 0x112);
  EXPECT_EQ(flight->GetWeaponCount(0, 0), 2);
  // The arguments are hardpoint, then aircraft slot. With one loadout stored, slot 3 is answered
  // from loadout 0.
  EXPECT_EQ(flight->GetWeaponId(15, 3), 5) << "every slot flies loadout 0";
  EXPECT_EQ(flight->GetWeaponCount(15, 3), 4);
  EXPECT_EQ(flight->GetUnitMission(), 28);
  EXPECT_EQ(flight->GetPlannedMission(), 9);
  EXPECT_EQ(flight->GetHeading(), 2);
  // The record holds no yaw; it is worked out from the heading, 2 times 45 degrees.
  EXPECT_FLOAT_EQ(flight->Yaw(), 2 * 0.78539807f);
  EXPECT_EQ(flight->GetUnitPriority(), 77);
  EXPECT_EQ(flight->GetPackagePosition(), 1);
  EXPECT_EQ(flight->GetStatusBits(), 0x24);
  EXPECT_EQ(flight->GetRequestContext(), 5);
  EXPECT_EQ(flight->GetPackageId(), VU_ID(30010, 0x0A000001));
  EXPECT_EQ(flight->GetSquadronId(), VU_ID(20010, 0x0A000001));
  EXPECT_EQ(flight->GetRequesterId(), VU_ID(0x99, 0x0A000001));
  EXPECT_EQ(flight->GetRosterSlot(1), 4);
  EXPECT_EQ(flight->GetPilot(1), 17);
  EXPECT_EQ(flight->GetAircraftStatus(0), FlightAircraft::present);
  EXPECT_EQ(flight->GetSlotPlayer(1), 0);
  EXPECT_EQ(flight->GetAircraftAssigned(), 4);
  EXPECT_EQ(flight->GetCallsignId(), 7);
  EXPECT_EQ(flight->GetCallsignNumber(), 2);
  EXPECT_EQ(flight->GetTankerFuelNeeded(), 3000);
  EXPECT_TRUE(flight->IsTacan()) << "a tanker is a TACAN station";
  // Reading sets the fields without marking them, so a freshly loaded flight has nothing to send.
  EXPECT_EQ(flight->FlightDirtyBits(), 0);
  EXPECT_EQ(flight->FindPackage(), nullptr) << "a package that is not there leaves the link as stored";
  EXPECT_GE(gCampEntityNumbers.nextFlight, 47520u) << "new flights never reuse a loaded number";

  EXPECT_EQ(flight->SaveSize(), static_cast<int>(record.size()));
  // Comparing all the bytes also covers the fields that have no getter check above.
  EXPECT_EQ(Saved(flight), record);
  Release(flight);
}

TEST_F(FlightTest, OlderVersionsReadTheirLayouts) {
  struct Case {
    int version;
    VU_ID missionTarget;
    uint16_t firstWeapon;
    int32_t fuelUsed;
    uint8_t planned, context;
    VU_ID requester;
    int32_t tankerFuel;
  };
  const VU_ID requester(0x99, 0x0A000001);
  // The rows stand on both sides of the layout changes, such as 83 and 82 for the target's creator
  // or 73 and 72 for the id width. A field the version lacks gets a fallback: before 66 the
  // planned mission is the mission itself, 28, with no requester and context 0. Below 65 the
  // record still has the 1200 of fuel, but it is read over and the flight starts with 0 used.
  const Case cases[] = {
      {85, VU_ID(0x1234, 0x0A000001), 0x112, 1200, 9, 5, requester, 3000},
      {83, VU_ID(0x1234, 0x0A000001), 0x112, 1200, 9, 5, requester, 3000},
      {82, VU_ID(0x1234, 0), 0x112, 1200, 9, 5, requester, 3000},
      {74, VU_ID(0x1234, 0), 0x112, 1200, 9, 5, requester, 3000},
      {73, VU_ID(0x1234, 0), 0x112, 1200, 9, 5, requester, 3000},
      {72, VU_ID(0x1234, 0), 0x12, 1200, 9, 5, requester, 3000},
      {71, VU_ID(0x1234, 0), 0x12, 1200, 9, 5, requester, 0},
      {66, VU_ID(0x1234, 0), 0x12, 1200, 9, 5, requester, 0},
      {65, VU_ID(0x1234, 0), 0x12, 1200, 28, 0, vuNullId, 0},
      {64, VU_ID(0x1234, 0), 0x12, 0, 28, 0, vuNullId, 0},
      {24, VU_ID(0x1234, 0), 0x12, 0, 28, 0, vuNullId, 0},
      {23, VU_ID(0x1234, 0), 0x12, 0, 28, 0, vuNullId, 0},
      {13, VU_ID(0x1234, 0), 0x112, 0, 28, 0, vuNullId, 0},
      {7, VU_ID(0x1234, 0), 0x112, 0, 28, 0, vuNullId, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const Bytes record = JoinBytes({BaseAndUnitPart(c.version), FlightPart(c.version)});
    size_t left = 99;
    FlightClass* flight = Read(record, c.version, &left);
    ASSERT_NE(flight, nullptr);
    // Together with the last fields checked below, this shows that no optional field was skipped
    // or read twice on the way.
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(flight->GetMissionTargetId(), c.missionTarget);
    ASSERT_EQ(flight->GetLoadoutCount(), 1);
    EXPECT_EQ(flight->GetWeaponId(0, 0), c.firstWeapon);
    EXPECT_EQ(flight->GetWeaponId(15, 0), 5);
    EXPECT_EQ(flight->GetWeaponCount(15, 0), 4);
    EXPECT_EQ(flight->GetFuelUsed(), c.fuelUsed);
    EXPECT_EQ(flight->GetPlannedMission(), c.planned);
    EXPECT_EQ(flight->GetRequestContext(), c.context);
    EXPECT_EQ(flight->GetRequesterId(), c.requester);
    EXPECT_EQ(flight->GetTankerFuelNeeded(), c.tankerFuel);
    EXPECT_EQ(flight->GetStatusBits(), 0x24) << "the byte of old records before it is skipped";
    EXPECT_EQ(flight->GetCallsignNumber(), 2);
    Release(flight);
  }
}

TEST_F(FlightTest, TheOldestLoadoutBlockGivesItsFirstLoadout) {
  // Version 20: flag byte 1, five 48-byte loadouts (the first has weapon 0x0203 x 6), then the
  // plain ids and counts, which are read and not taken.
  Bytes part = FlightPart(20);
  // 24 bytes of altitude, fuel and times plus the two of the target give 26. The check on the next
  // line guards that sum: if FlightPart changes its front, the test stops here instead of patching
  // another field.
  const size_t loadoutAt = 26;  // behind a 2-byte mission target
  ASSERT_EQ(part[loadoutAt], 0x00);
  // Five loadouts of 48 bytes, each with sixteen two-byte ids followed by sixteen counts. The
  // first id is therefore in bytes 0 and 1, low byte first, and the first count at byte 32.
  Bytes block(240, 0);
  block[0] = 0x03;
  block[1] = 0x02;
  block[32] = 6;
  part[loadoutAt] = 0x01;
  part.insert(part.begin() + loadoutAt + 1, block.begin(), block.end());
  FlightClass* flight = Read(JoinBytes({BaseAndUnitPart(20), part}), 20);
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->GetWeaponId(0, 0), 0x203);
  EXPECT_EQ(flight->GetWeaponCount(0, 0), 6);
  // The plain table behind the block has weapon 5 on this hardpoint, so a 0 proves that the block
  // won and the table was only passed over.
  EXPECT_EQ(flight->GetWeaponId(15, 0), 0);
  Release(flight);
}

TEST_F(FlightTest, BadRecordsAreRefusedWithALineNamingTheFlight) {
  const Bytes record = JoinBytes({BaseAndUnitPart(85), FlightPart(85)});
  const size_t flightPart = BaseAndUnitPart(85).size();
  // Cuts the record at each length from no flight part at all to one byte short. The log is
  // captured afresh for each cut, so the line found belongs to that attempt and not to an earlier
  // one.
  for (size_t cut = flightPart; cut < record.size(); ++cut) {
    LogCapture log("campaign");
    EXPECT_EQ(Read(Bytes(record.begin(), record.begin() + static_cast<long>(cut)), 85), nullptr) << cut;
    EXPECT_NE(log.Text().find("Flight 1234 (0000b9a0:00000001): its flight record is short"), std::string::npos)
        << cut;
  }
  Bytes five = record;
  // Offset 32 is the loadout count, behind 24 bytes of fixed fields and the eight-byte target.
  // Five exceeds the four aircraft slots, and the reader refuses the record because of the count,
  // before its missing loadouts could read as a short record.
  five[flightPart + 32] = 5;
  LogCapture log("campaign");
  EXPECT_EQ(Read(five, 85), nullptr);
  EXPECT_NE(log.Text().find("Flight 1234 (0000b9a0:00000001): 5 loadouts, more than its 4 aircraft"),
            std::string::npos)
      << log.Text();
}

TEST_F(FlightTest, SaveSizeCountsEveryLoadout) {
  FlightClass* flight = AddFlight();
  const int bare = flight->SaveSize();
  const LoadoutStruct three[3] = {Loadout(1, 1), Loadout(2, 2), Loadout(3, 3)};
  flight->SetLoadout(three, 3);
  // Three loadouts of 48 bytes: 16 ids of two bytes and 16 counts of one.
  EXPECT_EQ(flight->SaveSize(), bare + 144);
  const Bytes saved = Saved(flight);
  FlightClass* again = Read(saved, 85);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetLoadoutCount(), 3);
  EXPECT_EQ(again->GetWeaponId(0, 2), 3);
  // A slot has its own loadout when the flight holds that many; otherwise it falls back to the
  // first. Here slots 0 to 2 have their own and slot 3 does not.
  EXPECT_EQ(again->GetWeaponId(0, 3), 1) << "slot 3 flies loadout 0 when there are three";
  EXPECT_EQ(Saved(again), saved);
  Release(again);
}

TEST_F(FlightTest, LoadoutsAnswerForEveryAircraftSlot) {
  FlightClass* flight = AddFlight();
  // Without loadouts the pointer is null, while the id and count getters answer 0 and so can be
  // called without asking first.
  EXPECT_EQ(flight->GetLoadout(0), nullptr);
  for (int h : {0, 15}) {
    EXPECT_EQ(flight->GetWeaponId(h, 3), 0);
    EXPECT_EQ(flight->GetWeaponCount(h, 3), 0);
  }
  const LoadoutStruct one = Loadout(kCannonWeapon - 100, 2);
  flight->SetLoadout(&one, 1);
  EXPECT_EQ(flight->GetLoadout(3), flight->GetLoadout(0));
  EXPECT_EQ(flight->GetWeaponCount(0, 3), 2);
  EXPECT_EQ(flight->GetWeaponId(16, 0), 0) << "a hardpoint beyond the loadout";
  EXPECT_EQ(flight->GetUnitFlags() & UnitFlag::airWeapons, 0u) << "no air-to-air weapon";
  EXPECT_EQ(flight->FlightDirtyBits(), FlightChange::loadout);

  // The unit flag is worked out from the weapons' class data while a loadout is being set. After
  // the data has changed the same loadout is set again, and this time the flag comes on.
  Weapon(kCannonWeapon).Flags = 0x4;
  flight->SetLoadout(&one, 1);
  EXPECT_NE(flight->GetUnitFlags() & UnitFlag::airWeapons, 0u) << "an air-to-air weapon is loaded";
  flight->FreeLoadouts();
  EXPECT_EQ(flight->GetLoadoutCount(), 0);
  EXPECT_EQ(Calls(), std::vector<std::string>{}) << "the owner sends nothing";
}

TEST_F(FlightTest, AMachineThatDoesNotOwnTheFlightSendsItsLoadoutToTheOwner) {
  FlightClass* flight = Read(JoinBytes({BaseAndUnitPart(85), FlightPart(85)}), 85);
  ASSERT_NE(flight, nullptr);
  auto* owner = new TestSession(0x0B000001, 1);
  ASSERT_EQ(vuDatabase->SilentInsert(owner), 1);
  // The flight now belongs to another session, which changes what SetLoadout does: it sends a
  // message to that owner. The next call empties the recorded calls, so what is checked afterwards
  // comes from the loadout alone.
  flight->TakeOwnerSession(owner->Id());
  Calls();
  // The statistics run on over the whole test program, so the check is on the difference from this
  // count.
  const uint32_t before = GameSendStatisticsNow().messages;
  const LoadoutStruct one = Loadout(3, 1);
  flight->SetLoadout(&one, 1);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(GameSendStatisticsNow().messages, before + 1) << "the flight plan to the owner";
  Release(flight);
}

TEST_F(FlightTest, SettersMarkOnlyRealChanges) {
  FlightClass* flight = AddFlight();
  struct Case {
    const char* what;
    void (*change)(FlightClass*);
    uint16_t bits;
  };
  // The rows share one flight and depend on their order: a row named "same" repeats the value of
  // the row before it. The status rows go from 0x40 to 0x48 by adding 0x8; setting 0x48 once more,
  // or clearing a bit that is not set, changes nothing and leaves no mark.
  const Case cases[] = {
      {"heading", [](FlightClass* f) { f->SetHeading(3); }, FlightChange::heading},
      {"same heading", [](FlightClass* f) { f->SetHeading(3); }, 0},
      {"package", [](FlightClass* f) { f->SetPackage(VU_ID(30007, 1)); }, FlightChange::package},
      {"same package", [](FlightClass* f) { f->SetPackage(VU_ID(30007, 1)); }, 0},
      {"mission", [](FlightClass* f) { f->SetUnitMission(12); }, FlightChange::mission},
      {"same mission", [](FlightClass* f) { f->SetUnitMission(12); }, 0},
      {"status replaced", [](FlightClass* f) { f->SetStatusBits(0x40, true); }, FlightChange::statusBits},
      {"status ored", [](FlightClass* f) { f->SetStatusBits(0x8, false); }, FlightChange::statusBits},
      {"status already set", [](FlightClass* f) { f->SetStatusBits(0x48, false); }, 0},
      {"status clear of unset", [](FlightClass* f) { f->ClearStatusBits(0x1); }, 0},
      {"assigned target", [](FlightClass* f) { f->SetAssignedTarget(VU_ID(7, 1)); }, FlightChange::assignedTarget},
      {"same assigned target", [](FlightClass* f) { f->SetAssignedTarget(VU_ID(7, 1)); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Forgets the marks of the row before, so the bits read after the change come from this row
    // alone. The values themselves stay, which the repeated rows rely on.
    Sent(flight);
    c.change(flight);
    EXPECT_EQ(flight->FlightDirtyBits(), c.bits);
  }
  Sent(flight);
  flight->SetStatusBits(0x48, true);
  Sent(flight);
  flight->ClearStatusBits(0x8);
  EXPECT_EQ(flight->GetStatusBits(), 0x40);
  EXPECT_EQ(flight->FlightDirtyBits(), FlightChange::statusBits);
}

TEST_F(FlightTest, ATankersMissionMakesItATacanStationWhileItLasts) {
  FlightClass* flight = AddFlight();
  flight->SetUnitMission(FlightMission::tanker);
  EXPECT_TRUE(flight->IsTacan());
  Sent(flight);
  flight->SetUnitMission(FlightMission::tanker);
  EXPECT_EQ(flight->FlightDirtyBits(), 0) << "the same mission twice marks nothing";
  flight->SetUnitMission(FlightMission::awacs);
  EXPECT_FALSE(flight->IsTacan());
}

TEST_F(FlightTest, ClearingTheAssignedTargetTellsTheCrewAndForgetsTheOverride) {
  FlightClass* flight = AddFlight();
  flight->ClearAssignedTarget();
  EXPECT_EQ(Calls(), std::vector<std::string>{}) << "nothing to clear, nothing said";
  // The setter gets a waypoint on the test's stack, and the flight shows it through
  // GetLoadoutRecord, which answers the override waypoint or null when there is none. The one kept
  // carries the flag 0x20000.
  WayPointClass point;
  point.SetWaypoint(3, 4, 5000, 400.0f, 1000, 0, 2, 0);
  flight->SetOverrideWaypoint(&point, true);
  ASSERT_NE(flight->GetLoadoutRecord(), nullptr);
  EXPECT_EQ(flight->GetLoadoutRecord()->GetWPX(), 3);
  EXPECT_EQ(flight->GetLoadoutRecord()->GetWPFlags(), 0x20000u);
  flight->SetAssignedTarget(VU_ID(7, 1));
  flight->SetUnitPriority(9);
  // One call undoes four things: the target id, the override waypoint, the priority and, through a
  // single radio call, the crew's idea of the target. The call at the top of the test, with no
  // target set, made no radio call.
  flight->ClearAssignedTarget();
  EXPECT_EQ(Calls(), std::vector<std::string>{"FlightClass target radio call"});
  EXPECT_EQ(flight->GetAssignedTargetId(), vuNullId);
  EXPECT_EQ(flight->GetLoadoutRecord(), nullptr);
  EXPECT_EQ(flight->GetUnitPriority(), 0);
}

TEST_F(FlightTest, TheDirtyPartCarriesTheChangedFieldsToACopy) {
  FlightClass* owner = AddFlight();
  FlightClass* copy = Read(Saved(owner), 85);
  ASSERT_NE(copy, nullptr);
  owner->SetHeading(2);
  owner->SetPackage(VU_ID(30008, 1));
  owner->SetUnitMission(FlightMission::tanker);
  owner->SetAircraftStatus(0, FlightAircraft::present);
  owner->SetAircraftStatus(1, FlightAircraft::lostEjected);
  // The slot setters for status, player and pilot are followed by an explicit mark, so several
  // slots can be changed and then announced once. Code that sets a slot and leaves out the mark
  // should not count on the copies hearing of it.
  owner->MakeFlightDirty(FlightChange::aircraftStatus, 122);
  owner->SetSlotPlayer(0, 2);
  owner->SetPilot(1, 16);
  owner->MakeFlightDirty(FlightChange::crew, 121);
  owner->SetStatusBits(0x20, false);
  owner->SetAssignedTarget(VU_ID(55, 1));
  const LoadoutStruct two[2] = {Loadout(4, 1), Loadout(6, 2)};
  owner->SetLoadout(two, 2);
  owner->SetRequest(7, VU_ID(66, 1));
  // Nine groups of fields were changed and each has one bit, so all nine low bits are set: 0x1FF.
  // A group added to the message needs a change above and a larger number here.
  EXPECT_EQ(owner->FlightDirtyBits(), 0x1FF);

  Bytes dirty;
  const int size = SendDirty(owner, copy, &dirty);
  EXPECT_EQ(copy->GetHeading(), 2);
  // Only the heading travels; the copy turns octant 2 into a yaw of 90 degrees by itself.
  EXPECT_FLOAT_EQ(copy->Yaw(), 90.0f * 0.01745329f);
  EXPECT_EQ(copy->GetPackageId(), VU_ID(30008, 1));
  EXPECT_EQ(copy->GetUnitMission(), FlightMission::tanker);
  EXPECT_EQ(copy->GetAircraftStatus(1), FlightAircraft::lostEjected);
  EXPECT_EQ(copy->GetSlotPlayer(0), 2);
  EXPECT_EQ(copy->GetPilot(1), 16);
  EXPECT_EQ(copy->GetStatusBits(), 0x20);
  EXPECT_EQ(copy->GetAssignedTargetId(), VU_ID(55, 1));
  ASSERT_EQ(copy->GetLoadoutCount(), 2);
  EXPECT_EQ(copy->GetWeaponId(0, 1), 6);
  EXPECT_EQ(copy->GetRequestContext(), 7);
  EXPECT_EQ(copy->GetRequesterId(), VU_ID(66, 1));

  owner->ClearDirty();
  EXPECT_EQ(owner->FlightDirtyBits(), 0);
  // A message cut at any length is answered with 0, the sign of refusal, whichever field the cut
  // falls in.
  for (int cut = 1; cut < size; ++cut) EXPECT_EQ(copy->DecodeDirty(dirty.data(), static_cast<size_t>(cut)), 0) << cut;
  // A loadout count beyond the four aircraft is refused whole.
  owner->SetLoadout(two, 1);
  Bytes one;
  SendDirty(owner, copy, &one);
  // The marks were cleared before, so the message ends with the new loadout: one count byte and
  // then 48 bytes of loadout. That puts the count 49 bytes from the end, and this check makes sure
  // of it before the byte is overwritten.
  ASSERT_EQ(one[one.size() - 49], 1);
  one[one.size() - 49] = 5;
  EXPECT_EQ(copy->DecodeDirty(one.data(), one.size()), 0);
  // The good message just sent had left one loadout on the copy, and the refused one must not
  // disturb it.
  EXPECT_EQ(copy->GetLoadoutCount(), 1);
  Release(copy);
}

TEST_F(FlightTest, OnlyTheOwnerInTheDatabaseMarks) {
  FlightClass* outside = NewFlight(kFlightUnit, nullptr, nullptr);
  // The value is set even though nothing is marked: outside the database there are no copies to
  // tell.
  outside->SetHeading(4);
  EXPECT_EQ(outside->FlightDirtyBits(), 0);
  EXPECT_EQ(outside->GetHeading(), 4);
  Release(outside);
}

TEST_F(FlightTest, AFullUpdateCopiesTheRecordsFields) {
  FlightClass* flight = AddFlight();
  FlightClass* copy = Read(JoinBytes({BaseAndUnitPart(85), FlightPart(85)}), 85);
  ASSERT_NE(copy, nullptr);
  class Carrier : public VuFullUpdateEvent {
   public:
    // Deriving gives access to SetExpandedData, so the event can carry the flight read from bytes
    // as if an update had arrived and been unpacked. Handle then copies from that flight into the
    // one in the database.
    Carrier(VuEntity* entity, VuEntity* data) : VuFullUpdateEvent(entity, nullptr) { SetExpandedData(data); }
  } event(flight, copy);
  flight->Handle(static_cast<VuFullUpdateEvent*>(&event));
  EXPECT_EQ(flight->GetUnitMission(), 28);
  EXPECT_EQ(flight->GetLoadoutCount(), 1);
  EXPECT_EQ(flight->GetWeaponId(0, 0), 0x112);
  EXPECT_EQ(flight->GetPilot(1), 17);
  EXPECT_EQ(flight->GetTankerFuelNeeded(), 3000);
  EXPECT_FLOAT_EQ(static_cast<float>(flight->ZPos()), -5000.0f);
}

TEST_F(FlightTest, PerAircraftQuestions) {
  // The pilot pool is shared by the whole program. It must exist before the voices are asked for,
  // and is freed at the end of the test.
  MakeDefaultPilots();
  FlightClass* flight = AddFlight();
  flight->SetCallsign(3, 2);
  // Slots: 0 present with a human in player slot 6, 1 empty, 2 present computer-flown with
  // pilot 20, 3 landed.
  flight->SetAircraftStatus(0, FlightAircraft::present);
  flight->SetSlotPlayer(0, 6);
  flight->SetAircraftStatus(2, FlightAircraft::present);
  flight->SetPilot(2, 20);
  flight->SetAircraftStatus(3, FlightAircraft::landed);
  // Slots 0 and 2 are present; the landed aircraft in slot 3 no longer counts. The crewed slots
  // are also two, one through its human player and one through pilot 20. Asking for a third
  // present aircraft gives 255.
  EXPECT_EQ(flight->CountPresentAircraft(), 2);
  EXPECT_EQ(flight->CountCrewedSlots(), 2);
  EXPECT_EQ(flight->GetPresentSlot(0), 0);
  EXPECT_EQ(flight->GetPresentSlot(1), 2);
  EXPECT_EQ(flight->GetPresentSlot(2), 255);
  EXPECT_EQ(flight->GetPlayerSlot(), 0);
  // The call number is the slot plus four times the flight's number in its callsign, less 3. For
  // number 2 the lead is 0 + 8 - 3 = 5 and slot 2 is 7, so the aircraft of flight 1 use up 1 to 4.
  EXPECT_EQ(flight->GetPlayerCallNumber(), 0 + 8 - 3);
  struct IndexCase {
    int n, slot;
  };
  // An index below 4 stands for the slot itself, so 2 gives 2. The larger ones, 6 and 9, both end
  // at slot 0, and the call number is then that of the lead.
  for (const IndexCase& c : {IndexCase{2, 2}, IndexCase{6, 0}, IndexCase{9, 0}}) {
    EXPECT_EQ(flight->GetAircraftSlotIndex(c.n), c.slot) << c.n;
    EXPECT_EQ(flight->GetPilotCallNumber(c.n), c.slot + 8 - 3) << c.n;
  }
  // From slot 3 on no pilot is left; slot 4 is beyond the flight.
  EXPECT_EQ(flight->GetPilotVoiceId(3), 1);
  EXPECT_EQ(flight->GetPilotVoiceId(4), 1);
  EXPECT_EQ(Calls(), std::vector<std::string>{});
  // The search starts at slot 1, which has no pilot, and goes on to slot 2. Pilot 20 has no voice
  // yet, so the voice manager is asked, unlike in the two calls above, which found no pilot and
  // answered 1 straight away.
  EXPECT_EQ(flight->GetPilotVoiceId(1), 1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"VoiceManager next pilot voice", "VoiceManager voice variant"})) << "slot 2's pilot gets a voice";
  // Start slots 0, 1, 2 by the seed; only slot 2 is present and computer-flown.
  for (int seed : {3, 4, 5}) EXPECT_EQ(flight->PickComputerPilotSlot(seed), 2) << seed;
  flight->SetAircraftStatus(0, FlightAircraft::lostKilled);
  flight->SetAircraftStatus(2, FlightAircraft::lostEjected);
  // The answer 4 is one past the last slot and means that no slot was found; code that indexes
  // with the result has to test for it.
  EXPECT_EQ(flight->GetPlayerSlot(), 4) << "none present";
  flight->ResetPlayerSlots();
  EXPECT_EQ(flight->GetSlotPlayer(0), 255);
  EXPECT_EQ(flight->GetRosterSlot(7), 255) << "a slot beyond the flight";
  FreePilots();
}

TEST_F(FlightTest, PilotsComeFromTheSquadronAndGoBack) {
  // Has to be in place before InitPilots, which makes the squadron's pilots for this team.
  GetTeamObject(1)->Data().pilotRanges = {0, 20, 149, 373};
  SquadronClass* squadron = NewSquadron(kSquadronUnit);
  ASSERT_NE(squadron, nullptr);
  squadron->SetOwner(1);
  squadron->InitPilots();
  ASSERT_EQ(vuDatabase->SilentInsert(squadron), 1);
  FlightClass* flight = NewFlight(kFlightUnit, nullptr, squadron);
  ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
  EXPECT_EQ(flight->GetSquadronId(), squadron->Id());
  EXPECT_EQ(flight->GetSquadron(), squadron);
  EXPECT_EQ(flight->GetPilotRecord(0), nullptr) << "no pilot yet";
  // AssignPilots looks at the aircraft status, so the two slots must be marked present first. Its
  // answer of 1 means success and is not a count, as two pilots are assigned.
  flight->SetAircraftStatus(0, FlightAircraft::present);
  flight->SetAircraftStatus(1, FlightAircraft::present);
  ASSERT_EQ(squadron->AssignPilots(flight), 1);
  for (int slot : {0, 1}) {
    ASSERT_NE(flight->GetPilot(slot), 255) << slot;
    EXPECT_EQ(flight->GetPilotRecord(slot), squadron->GetPilotData(flight->GetPilot(slot))) << slot;
    EXPECT_EQ(flight->GetPilotId(slot), squadron->GetPilotData(flight->GetPilot(slot))->pilotId) << slot;
    EXPECT_EQ(flight->GetPilotRecord(slot)->status, PilotStatus::flying) << slot;
  }
  EXPECT_EQ(flight->GetPilot(2), 255) << "an empty slot takes no pilot";
  EXPECT_EQ(flight->CountCrewedSlots(), 2);
  // Kept because the release resets the slot to 255, and the squadron's record could not be found
  // through the flight afterwards.
  const uint8_t lead = flight->GetPilot(0);
  squadron->ReleaseFlightPilots(flight);
  EXPECT_EQ(flight->GetPilot(0), 255);
  EXPECT_EQ(squadron->GetPilotData(lead)->status, PilotStatus::ready);

  // The records run 0..47: a pilot index of 48 (from a file or the network) names none.
  struct Case {
    uint8_t pilot;
    bool found;
  };
  // Index 47 is the last record and 48 the first beyond it. 254 is not the "no pilot" value 255,
  // so it has to be stopped by the range check. The last row leaves slot 3 at 254, and the pilot
  // id asked for after the loop is therefore 0.
  for (const Case& c : {Case{0, true}, Case{47, true}, Case{48, false}, Case{254, false}}) {
    flight->SetPilot(3, c.pilot);
    EXPECT_EQ(flight->GetPilotRecord(3) != nullptr, c.found) << int{c.pilot};
  }
  EXPECT_EQ(flight->GetPilotId(3), 0);
  EXPECT_EQ(flight->GetPilotRecord(4), nullptr) << "a slot beyond the flight";
}

TEST_F(FlightTest, PackageLinksAskThePackage) {
  FlightClass* alone = AddFlight();
  GridIndex x = 9, y = 9;
  // The coordinates start at 9 to show that they are really written: without a package the target
  // becomes (0, 0).
  alone->GetPackageTarget(1, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(alone->FindPackageTanker(), nullptr);
  EXPECT_EQ(alone->FindFlightController(), nullptr);

  auto* package = AddUnit<TestPackage>(kFlightUnit, 5, 5, 1);
  FlightClass* flight = AddFlight(package);
  auto* awacs = AddUnit<TestAirUnit>(kFlightUnit, 6, 6, 1);
  auto* jstar = AddUnit<TestAirUnit>(kFlightUnit, 6, 7, 1);
  auto* ecm = AddUnit<TestAirUnit>(kFlightUnit, 6, 8, 1);
  auto* tanker = AddUnit<TestAirUnit>(kFlightUnit, 6, 9, 1);
  package->support[PackageSupport::awacs] = awacs->Id();
  package->support[PackageSupport::ecm] = ecm->Id();
  package->support[PackageSupport::tanker] = tanker->Id();
  flight->GetPackageTarget(1, &x, &y);
  EXPECT_EQ(x, 11);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(flight->FindPackageTanker(), tanker);
  EXPECT_EQ(flight->FindPackageSupport1(), awacs);
  EXPECT_EQ(flight->FindPackageSupport2(), nullptr);
  // The controller is looked for in order: the package's FAC, then its second support, then the
  // first. The second is still empty here, so the AWACS answers until the other unit is entered
  // below.
  EXPECT_EQ(flight->FindFlightController(), awacs) << "no FAC, no second support";
  package->support[PackageSupport::jstar] = jstar->Id();
  EXPECT_EQ(flight->FindFlightController(), jstar);

  EXPECT_EQ(flight->FindPackageSupport3(), ecm);
  package->support[PackageSupport::ecm] = awacs->Id();
  // The unit found is remembered, so a change in the package is not noticed while that unit lives.
  // Once it is dead, one call answers null and drops it, and the call after that reads the package
  // again. A caller may thus get null once although a new unit is already entered.
  EXPECT_EQ(flight->FindPackageSupport3(), ecm) << "looked up once";
  ecm->SetDead(true);
  EXPECT_EQ(flight->FindPackageSupport3(), nullptr) << "the dead unit is dropped";
  EXPECT_EQ(flight->FindPackageSupport3(), awacs) << "and looked up again";

  EXPECT_EQ(flight->GetPackageJammer(), nullptr);
  awacs->jamming = true;
  // The jammer is the third support, by now the AWACS, and it counts only while it is jamming.
  EXPECT_EQ(flight->GetPackageJammer(), awacs);
}

TEST_F(FlightTest, ThePackagesFacIsItsLiveFacFlight) {
  auto* package = AddUnit<TestPackage>(kFlightUnit, 5, 5, 1);
  FlightClass* flight = AddFlight(package);
  // The dead flight joins the package first, so a search that stopped at the first FAC without
  // looking at its state would return it.
  FlightClass* deadFac = AddFlight(package);
  deadFac->SetUnitMission(FlightMission::fac);
  deadFac->SetDead(true);
  EXPECT_EQ(flight->FindPackageFAC(false), nullptr);
  FlightClass* fac = AddFlight(package);
  fac->SetUnitMission(FlightMission::fac);
  EXPECT_EQ(flight->FindPackageFAC(false), fac);
  // The mission data table is not there yet: no package mission has the controlling role.
  EXPECT_EQ(flight->FindPackageFAC(true), nullptr);
}

TEST_F(FlightTest, TheAircraftDataValueIsTheFirstWordOfTheAircraftsDefinition) {
  FlightClass* flight = AddFlight();
  EXPECT_EQ(flight->GetAircraftDataValue(), 999) << "no definitions";
  gClassTables.aircraftDefinitions.resize(3);
  // The value is reached in steps: the flight's first vehicle, that vehicle's class entry, its
  // visual type 7, and this as an index into the definitions. Index 2 is why the table is resized
  // to three. The first four bytes are read low byte first, giving 0x02345678; with no definitions
  // the answer is 999.
  gClassTables.entries[kAircraftVehicle - 100].visType[7] = 2;
  const uint8_t word[4] = {0x78, 0x56, 0x34, 0x02};
  std::copy_n(word, 4, gClassTables.aircraftDefinitions[2].bytes);
  EXPECT_EQ(flight->GetAircraftDataValue(), 0x02345678);
}

TEST_F(FlightTest, RemovalRedrawsTheMenus) {
  FlightClass* flight = AddFlight();
  // Drops the calls recorded while the flight was being made, so that the refresh found next can
  // only come from the removal.
  Calls();
  vuDatabase->Remove(flight);
  EXPECT_EQ(Calls(), std::vector<std::string>{"PostGameScreenRefresh"});
}

}  // namespace

namespace {

// This machine's session as the game layer makes it, with the player's flight and in a game
// whose sends are recorded.
class PlayerSession : public VortanSessionEntity {
 public:
  // Writes the id, owner and game straight into the session instead of joining the game, so no
  // join messages disturb the counts of what was sent.
  PlayerSession(VU_ID local, VuGameEntity* game) : VortanSessionEntity(0xFFFFFFFFu, "player") {
    SetId(local);
    SetOwnerIdQuietly(local);
    game_ = game;
    gameId_ = game->Id();
  }
  using VortanSessionEntity::SetPlayerFlight;
};

// The game messages this machine sent since the last look.
uint32_t SentSince(uint32_t* mark) {
  const uint32_t now = GameSendStatisticsNow().messages;
  const uint32_t sent = now - *mark;
  *mark = now;
  return sent;
}

}  // namespace

// A divert offered to the flight the player leads waits for his answer: unanswered, the
// controller offers it again to the game each 25 s of game time, and the player's answer through
// the AWACS ends it.
TEST_F(FlightTest, ADivertThePlayerDoesNotAnswerIsSpokenAgainEvery25Seconds) {
  auto* game = new Recording<VuGameEntity>(0, "game");
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  // The local session is a global that other tests use as well. It is kept here and put back at
  // the end, before the reference on the player's session is dropped.
  VuSessionEntity* local = vuLocalSessionEntity;
  auto* player = new PlayerSession(vuLocalSession, game);
  VuReferenceEntity(player);
  vuLocalSessionEntity = player;
  FlightClass* flight = AddFlight();
  FlightClass* target = AddFlight();
  flight->SetGridLocation(10, 10);
  target->SetGridLocation(40, 40);
  player->SetPlayerFlight(flight);
  player->SetPilotSlot(0);
  const CampaignMessageHooks before = CurrentCampaignMessageHooks();
  RegisterCampaignMessageHooks();
  // The pending divert is a single program-wide state. Clearing it keeps an offer from an earlier
  // test from being taken for this one.
  ClearPendingDivert();
  SentMessages().clear();

  vuxGameTime = 1000000;
  auto* offer = new DivertMsg(flight->Id(), game, true);
  offer->body.mission = 9;
  offer->body.target = target->Id();
  // The test's own reference keeps the message alive through Process, whatever that does with its
  // references; Unref gives it back afterwards.
  offer->Ref();
  EXPECT_EQ(offer->Process(false), 0) << "held for the player";
  offer->Unref();
  const PendingDivertState pending = PendingDivert();
  EXPECT_EQ(pending.state, 1);
  EXPECT_EQ(pending.flight, flight->Id());
  // The wait counts in game milliseconds: offered at 1000000, the divert falls due at 1025000.
  EXPECT_EQ(pending.deadline, 1000000u + 25000u);
  EXPECT_NE(flight->GetUnitFlags() & 0x400000u, 0u);
  uint32_t mark = GameSendStatisticsNow().messages;

  for (int repeat = 1; repeat <= 3; ++repeat) {
    SCOPED_TRACE(repeat);
    // The comparison is strict. At 1025000 nothing happens; at 1025001 the offer is sent again and
    // the next deadline is counted from that moment, 1050001, not from the old one. The second
    // round then speaks at 1050002. The deadline is read anew in each round because it moves.
    vuxGameTime = PendingDivert().deadline;
    EXPECT_EQ(CheckPendingDivert(0), 0);
    EXPECT_EQ(SentSince(&mark), 0u) << "not before the deadline has passed";
    vuxGameTime = PendingDivert().deadline + 1;
    EXPECT_EQ(CheckPendingDivert(0), 0);
    EXPECT_EQ(SentSince(&mark), 1u) << "spoken again to the game";
    EXPECT_EQ(PendingDivert().deadline, vuxGameTime.load() + 25000);
    EXPECT_EQ(PendingDivert().state, 1);
    // The flag set by the offer is gone after the first repeat, while the state stays at 1: the
    // divert goes on waiting although the flight no longer shows the bit.
    EXPECT_EQ(flight->GetUnitFlags() & 0x400000u, 0u);
  }
  // An argument of 0 only looks at the clock; 3 is the player's answer and becomes the state.
  // After that a further check returns -1, so callers can tell a divert that is waiting from one
  // that is settled.
  EXPECT_EQ(CheckPendingDivert(3), 0);
  EXPECT_EQ(PendingDivert().state, 3) << "accepted";
  EXPECT_EQ(CheckPendingDivert(0), -1) << "nothing pending any more";

  ClearPendingDivert();
  SetCampaignMessageHooks(before);
  // Unhooks the flight from the session before the session is given up, and the hooks and the
  // local session go back to what they were, so later tests start as this one did.
  player->SetPlayerFlight(nullptr);
  vuLocalSessionEntity = local;
  VuDeReferenceEntity(player);
  vuDatabase->Remove(game);
}
