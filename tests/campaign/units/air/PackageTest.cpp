// Packages: their record part in the short and full forms and the old layouts (hand-written bytes),
// the dirty update, the element list, the finalising update, the route clean-up and the cancel of
// a flight with its aircraft intervals and airbase minutes.
#include "campaign/PlanningHooks.h"
#include "campaign/units/air/Package.h"

#include <gtest/gtest.h>

#include <vector>

#include "UnitWorld.h"
#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignThread.h"
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/PackagePlanning.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/UnitUpdate.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuLinkedList.h"

namespace {

// Checks packages from three sides: the bytes they are saved as and read from, the life of their
// element list and waiting time, and what a cancelled flight gives back. The record tests build
// the expected bytes with Wire and compare them with a saved package, then read them back and save
// again, so a change of layout shows in either direction. The cancel tests book an aircraft or an
// airbase minute by hand, cancel a flight that covers it and look at what remains booked. Times
// are counted in campaign minutes, where kNow is minute 720. The fixture's Package, Flight and
// Manager make the objects and put them in the database.
constexpr CampaignTime kNow = 12 * kCampaignHour;
constexpr uint8_t kStrike = 15;

// Little-endian bytes written by hand.
struct Wire : std::vector<uint8_t> {
  // Keeps the low eight bits and returns the object, so a record can be written as one chain in
  // the order of its fields.
  Wire& u8(unsigned v) {
    push_back(static_cast<uint8_t>(v));
    return *this;
  }
  // The low byte goes first. The shift binds tighter than the mask, so the second byte is bits 8
  // to 15: 0x240 becomes 40 02.
  Wire& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8 & 0xFF); }
  Wire& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  // Eight bytes, the number before the creator.
  Wire& id(uint32_t num, uint32_t creator) { return u32(num).u32(creator); }
  Wire& zeros(size_t n) {
    insert(end(), n, 0);
    return *this;
  }
  Wire& add(const std::vector<uint8_t>& more) {
    insert(end(), more.begin(), more.end());
    return *this;
  }
};

// A package in cell (10, 20), owner 1, campaign id 1234, entity number 30208, written by hand as
// campaign data of the version wrote it: the campaign base, then a unit part with the unit flags
// and no waypoints.
Wire BaseAndUnitPart(int version, uint32_t unitFlags) {
  Wire bytes;
  bytes.id(30208, 1).u16(kPackageUnit).u16(10).u16(20);
  // Records from version 70 on have four more bytes here.
  if (version >= 70) bytes.u32(0xC59C4000);
  bytes.zeros(8).u8(1).u16(1234);
  // The unit part is 47 bytes long from version 79 on. Both cuts apply to older data: version 75
  // has 43 bytes and version 34 has 41.
  size_t unitPart = 47;
  if (version < 79) unitPart -= 4;
  if (version < 71) unitPart -= 2;
  // Eight zero bytes and the four of the flags make 12, and the rest is filled up to the length
  // found above. For version 34 that is 41 - 12 = 29 zero bytes.
  bytes.zeros(8).u32(unitFlags).zeros(unitPart - 12);
  return bytes;
}

// Holds what a test replaces in the global state, and the helpers that make packages and flights
// owned by team 1.
class PackageTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    flights_ = SetUnitBuilder(UnitKind::flight, FlightBuilder());
    packages_ = SetUnitBuilder(UnitKind::package, PackageBuilder());
    savedInputs_ = gCampAIInputs;
    gCampAIInputs = ParseCampAIInputs("", nullptr);
    gCampAIInputs.AirPlanTime = 5;
    gCampAIInputs.AircraftTurnaroundMinutes = 0;
    // The cancel tests change the strike's MaxTime, so the whole table is kept and put back.
    savedTable_ = MissionDataTable;
    TheCampaign.SetCurrentTime(kNow);
  }
  void TearDown() override {
    MissionDataTable = savedTable_;
    gCampAIInputs = savedInputs_;
    // A manager exists only in tests that called Manager(), so the pointer may still be null here.
    if (manager_ != nullptr) vuDatabase->Remove(manager_);
    SetUnitBuilder(UnitKind::flight, flights_);
    SetUnitBuilder(UnitKind::package, packages_);
    UnitWorldTest::TearDown();
  }
  // With false the package stays out of the database and the test has to release it. A new package
  // starts as finalised; tests of the waiting state first clear that with
  // SetFlag100000Quiet(false).
  PackageClass* Package(bool inDatabase = true) {
    PackageClass* package = NewPackage(kPackageUnit);
    EXPECT_NE(package, nullptr);
    package->SetOwner(1);
    if (inDatabase) {
      EXPECT_EQ(vuDatabase->SilentInsert(package), 1);
    }
    return package;
  }
  // NewFlight already enters the flight in the package's element list, so tests do not call
  // AddElement for it. The checks are EXPECTs because an ASSERT cannot be used in a function that
  // returns a value.
  FlightClass* Flight(PackageClass* package, SquadronClass* squadron = nullptr) {
    FlightClass* flight = NewFlight(kFlightUnit, package, squadron);
    flight->SetOwner(1);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    return flight;
  }
  // The unit part of a package's record (everything before the package part).
  Wire UnitPart(const PackageClass* package) {
    // The qualified SaveSize call gives the length of the base class's part alone, which is where
    // the package's own bytes begin.
    const auto all = Saved(package);
    Wire part;
    part.insert(part.end(), all.begin(), all.begin() + package->AirUnitClass::SaveSize());
    return part;
  }
  // The bytes of a record after the unit part.
  static std::vector<uint8_t> PackagePart(const PackageClass* package, const std::vector<uint8_t>& record) {
    return {record.begin() + package->AirUnitClass::SaveSize(), record.end()};
  }
  // Stores the manager for TearDown, so it is to be called once in a test. The schedule base is
  // set to kNow, which makes minute 0 of an airbase schedule the present.
  AirTaskingManagerClass* Manager() {
    manager_ = new AirTaskingManagerClass(kAirManagerEntity, 1);
    EXPECT_EQ(vuDatabase->SilentInsert(manager_), 1);
    manager_->scheduleBase = static_cast<uint32_t>(kNow);
    return manager_;
  }

  AirTaskingManagerClass* manager_ = nullptr;
  UnitBuilder flights_, packages_;
  CampAIInputs savedInputs_;
  std::array<MissionDataEntry, kMissionDataRows> savedTable_;
};

TEST_F(PackageTest, NewPackagesNumberFromTheirOwnRangeAndStartFinalisedWithAFreshRequest) {
  PackageClass* a = Package(false);
  PackageClass* b = Package(false);
  EXPECT_GE(a->Id().num, CampEntityNumbers::kFirstPackage);
  // The lower bound is checked on the first package and the upper on the second, as the numbers
  // are handed out from one range.
  EXPECT_LT(b->Id().num, CampEntityNumbers::kLastPackage);
  EXPECT_NE(a->Id(), b->Id());
  EXPECT_NE(a->GetUnitFlags() & UnitFlag::finalised, 0u);
  // A fresh request equals a default one, so nothing is left over from an earlier package.
  EXPECT_EQ(a->Request(), MissionRequestClass{});
  EXPECT_TRUE(a->IsParent());
  EXPECT_EQ(NewPackage(kFlightUnit), nullptr) << "not a package type";
  Release(a);
  Release(b);
}

TEST_F(PackageTest, TheShortFormOfAFinalisedPackageIsWrittenAsItsBytesAndReloadsWithoutLegs) {
  PackageClass* package = Package();
  FlightClass* lead = Flight(package);
  package->SetAwacsId(VU_ID(7, 9));
  package->SetSupportFlags(0x24);
  package->Request().mission = kStrike;
  package->Request().aircraft = 4;
  package->Request().contextCode = 12;
  package->Request().roeRole = 8;
  package->Request().requester = VU_ID(5, 6);
  package->Request().target = VU_ID(10, 11);
  package->Request().timeOnTarget = 0x01020304;
  package->Request().prioritySet = 1;
  package->Request().priority = 300;
  package->SetMissionFlags(0x400);
  // The short form in file order: the element count and ids, five support ids, the wait cycles,
  // then the reserved word, the support flags and a cut-down request. The mission flags 0x400 set
  // above have no place in it.
  const Wire expected = Wire()
                             .add(UnitPart(package))
                             .u8(1)
                             .id(lead->Id().num, lead->Id().creator)
                             .zeros(8)     // interceptor
                             .id(7, 9)     // awacs
                             .zeros(24)    // jstar, ecm, tanker
                             .u8(0)        // wait cycles
                             .u16(0)       // reserved
                             .u16(0x24)    // support flags
                             .u8(kStrike).u8(4).u8(12).u8(8)
                             .id(5, 6).id(10, 11)
                             .u32(0x01020304)
                             .u8(1)
                             .u16(300);
  const auto saved = Saved(package);
  // Sizes first, so a missing field is reported as a length and not as a run of shifted bytes.
  ASSERT_EQ(saved.size(), expected.size());
  EXPECT_EQ(PackagePart(package, saved), PackagePart(package, expected));
  // 8 bytes for the one element, 42 for the count, the five ids and the wait cycles, and 31 for
  // the reserved word, the support flags and the short request.
  EXPECT_EQ(package->SaveSize(), package->AirUnitClass::SaveSize() + 8 + 42 + 31);

  auto* read = AsPackage(ReadUnit(kPackageUnit, saved, kCampDataVersion));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetElementId(0), lead->Id());
  EXPECT_EQ(read->GetAwacsId(), VU_ID(7, 9));
  EXPECT_EQ(read->Request().priority, 300);
  EXPECT_EQ(read->Request().target, VU_ID(10, 11));
  EXPECT_EQ(read->GetMissionFlags(), 0u) << "the needs go with the short form";
  EXPECT_EQ(read->GetIngress(), nullptr);
  // Reading a record must not mark its fields as changed, or a loaded package would be sent out
  // again at once.
  EXPECT_EQ(read->PackageDirtyBits(), 0);
  // Saving what was read gives the same bytes, which also covers the fields not checked one by
  // one.
  EXPECT_EQ(PackagePart(read, Saved(read)), PackagePart(package, saved));
  Release(read);
}

TEST_F(PackageTest, TheFullFormCarriesRoutePointsLegsAndTheWholeRequest) {
  PackageClass* package = Package();
  package->SetFlag100000Quiet(false);
  package->SetWaitCycles(2);
  package->SetFlightCount(3);
  package->SetResponseFlags(0x240);
  package->SetRoutePoint(PackageRoutePoint::assembly, 10, 11);
  package->SetRoutePoint(PackageRoutePoint::turnPoint, -3, 40);
  package->SetPackageTakeoffTime(1000);
  package->SetReferenceTime(2000);
  package->SetMissionFlags(0x600);
  package->SetExtraCaps(0x11);
  package->SetSupportFlags(0x10);
  // The package takes the waypoint over; the test does not delete it.
  auto* ingress = new WayPointClass();
  ingress->SetWPLocation(3, 4);
  package->SetIngress(ingress);
  package->Request().mission = kStrike;
  package->Request().gridX = 20;
  // Saves a separate waypoint with the same location, so the expected bytes do not come from the
  // package under test.
  const auto point = [] {
    std::vector<uint8_t> bytes(static_cast<size_t>(WayPointClass().SaveSize()));
    WayPointClass p;
    p.SetWPLocation(3, 4);
    platform::ByteWriter out(bytes.data(), bytes.size());
    p.Save(out);
    return bytes;
  }();
  std::vector<uint8_t> request(MissionRequestClass::kSize);
  {
    // The request is encoded with the field encoder alone; the test is about where it stands in
    // the record and that it is there whole.
    platform::ByteWriter out(request.data(), request.size());
    ASSERT_TRUE(platform::EncodeFields(package->Request(), out));
  }
  // The full form goes on after the wait cycles with the flight count and response flags, then
  // four route points. Two of these were left unset and are the 8 zero bytes. The turn point's x
  // of -3 is the 16-bit value 0xFFFD. Each leg is a count followed by its waypoints: one for the
  // ingress, none for the egress.
  const Wire expected = Wire()
                             .add(UnitPart(package))
                             .u8(0)
                             .zeros(40)
                             .u8(2)
                             .u8(3)
                             .u16(0x240)
                             .u16(10).u16(11).zeros(8).u16(0xFFFD).u16(40)
                             .u32(1000).u32(2000).u32(0x600)
                             .u16(0x11).u16(0).u16(0x10)
                             .u8(1).add(point)
                             .u8(0)
                             .add(request);
  const auto saved = Saved(package);
  ASSERT_EQ(saved.size(), expected.size());
  EXPECT_EQ(PackagePart(package, saved), PackagePart(package, expected));
  auto* read = AsPackage(ReadUnit(kPackageUnit, saved, kCampDataVersion));
  ASSERT_NE(read, nullptr);
  GridIndex x = 0, y = 0;
  ASSERT_TRUE(read->GetRoutePoint(PackageRoutePoint::turnPoint, &x, &y));
  // The sign survives the 16 bits: 0xFFFD comes back as -3 and not as 65533.
  EXPECT_EQ(x, -3);
  EXPECT_EQ(y, 40);
  ASSERT_NE(read->GetIngress(), nullptr);
  EXPECT_EQ(read->GetIngress()->GetWPX(), 3);
  // A leg with the count 0 is read as no waypoint at all.
  EXPECT_EQ(read->GetEgress(), nullptr);
  EXPECT_EQ(read->GetMissionFlags(), 0x600u);
  EXPECT_EQ(read->Request().gridX, 20);
  EXPECT_EQ(PackagePart(read, Saved(read)), PackagePart(package, saved));
  Release(read);
}

TEST_F(PackageTest, OldLayoutsReadFromHandWrittenBytes) {
  // Version 34, full form: the support ids, two unused bytes after reserved, a 64-byte request.
  const Wire v34 = Wire().add(BaseAndUnitPart(34, UnitFlag::finalised)).u8(0).zeros(8).id(1, 2).zeros(24).u8(1)
                        .u8(2).u16(0x40).zeros(16).u32(5).u32(6).u32(0x8).u16(0).u16(7).u16(0xEE).u16(0x4)
                        .u8(0).u8(0).zeros(64);
  // Starts at 99, so the check for 0 fails if the reader does not report how many bytes were left.
  size_t left = 99;
  auto* read = AsPackage(ReadUnit(kPackageUnit, v34, 34, &left));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(left, 0u);
  // The campaign id is the last field of the base part, so a right value shows that the base was
  // read at its proper length.
  EXPECT_EQ(read->GetCampID(), 1234);
  EXPECT_EQ(read->GetAwacsId(), VU_ID(1, 2));
  EXPECT_EQ(read->GetWaitCycles(), 1);
  EXPECT_EQ(read->GetFlightCount(), 2);
  EXPECT_EQ(read->GetMissionFlags(), 0x8u);
  EXPECT_EQ(read->GetSupportFlags(), 0x4) << "after the two unused bytes";
  EXPECT_EQ(read->Request(), MissionRequestClass{}) << "the old request is not kept";
  Release(read);

  // Finalised packages of versions 6, 15, 34 and 40: support ids from 7, the time from 16, the
  // priority set from 35 and the priority from 41.
  for (const int version : {6, 15, 34, 40}) {
    SCOPED_TRACE(version);
    Wire bytes = Wire().add(BaseAndUnitPart(version, UnitFlag::finalised)).u8(0).zeros(8);
    if (version > 6) bytes.id(3, 3).zeros(24);
    bytes.u8(0).u16(0).u16(0x1).u8(kStrike).u8(2).u8(3).u8(4).id(9, 9).zeros(8);
    if (version > 15) bytes.u32(777);
    if (version >= 35) bytes.u8(1);
    read = AsPackage(ReadUnit(kPackageUnit, bytes, version, &left));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(read->Request().mission, kStrike);
    EXPECT_EQ(read->Request().roeRole, 4);
    EXPECT_EQ(read->Request().requester, VU_ID(9, 9));
    EXPECT_EQ(read->Request().timeOnTarget, version > 15 ? 777u : 0u);
    EXPECT_EQ(read->Request().prioritySet, version >= 35 ? 1 : 0);
    // With no priority in the record the value read is 1 for all four versions.
    EXPECT_EQ(read->Request().priority, 1);
    EXPECT_EQ(read->GetAwacsId(), version > 6 ? VU_ID(3, 3) : VU_ID());
    Release(read);
  }
}

TEST_F(PackageTest, BadRecordsAreRefused) {
  PackageClass* package = Package();
  const Wire unit = UnitPart(package);
  // The record is as long as six elements would need, 6 * 8 = 48 bytes of ids included, so it is
  // refused for its count and not for being short.
  const Wire six = Wire().add(unit).u8(6).zeros(48 + 40 + 1 + 31);
  EXPECT_EQ(ReadUnit(kPackageUnit, six, kCampDataVersion), nullptr) << "six elements";
  auto saved = Saved(package);
  // One byte less than a good record is enough for a refusal.
  saved.pop_back();
  EXPECT_EQ(ReadUnit(kPackageUnit, saved, kCampDataVersion), nullptr) << "short";
  package->SetFlag100000Quiet(false);
  // The 37 zero bytes are the fields between the wait cycles and the ingress count: flight count
  // 1, response flags 2, route points 16, times and mission flags 12, and three words of 2. The
  // count of 200 then meets just 20 bytes. UnitPart is called again here because the flag cleared
  // above is part of it.
  const Wire legs = Wire().add(UnitPart(package)).u8(0).zeros(40).u8(1).zeros(37).u8(200).zeros(20);
  EXPECT_EQ(ReadUnit(kPackageUnit, legs, kCampDataVersion), nullptr) << "more ingress waypoints than bytes";
}

TEST_F(PackageTest, TheDirtyUpdateCarriesTheMarkedFieldsInItsOrder) {
  PackageClass* owner = Package();
  PackageClass* copy = Package(false);
  // Sent comes after the setup, so the dirty bits checked below are those of the next three
  // setters alone.
  Sent(owner);
  owner->SetTankerId(VU_ID(3, 4));
  owner->SetPackageTakeoffTime(0x10203040);
  owner->SetEcmId(VU_ID(8, 8));
  EXPECT_EQ(owner->PackageDirtyBits(), PackageChange::tanker | PackageChange::takeoffTime | PackageChange::ecm);
  std::vector<uint8_t> record;
  SendDirty(owner, copy, &record);
  // A mask byte of 0x05, then the tanker's id and the take-off time: 1 + 8 + 4 = 13 bytes. The ECM
  // change has a dirty bit but adds neither a mask bit nor data.
  const Wire block = Wire().u8(0x05).id(3, 4).u32(0x10203040);
  // Makes sure that stepping back 13 bytes from the end stays inside the record. The package's
  // block is compared there because the unit's own update data comes before it.
  ASSERT_GE(record.size(), block.size());
  EXPECT_TRUE(std::equal(block.begin(), block.end(), record.end() - static_cast<std::ptrdiff_t>(block.size())));
  EXPECT_EQ(copy->GetTankerId(), VU_ID(3, 4));
  EXPECT_EQ(copy->GetPackageTakeoffTime(), 0x10203040u);
  EXPECT_EQ(copy->GetEcmId(), VU_ID()) << "the ECM flight travels with full updates";
  Release(copy);
}

TEST_F(PackageTest, TheElementListTakesFiveFlightsOnceAndClosesGaps) {
  PackageClass* package = Package();
  std::vector<FlightClass*> flights;
  // Six flights are made for five places, so the last of them, flights[5], does not enter the
  // list.
  for (int i = 0; i < 6; ++i) flights.push_back(Flight(package));
  EXPECT_EQ(package->GetElementCount(), 5) << "a sixth flight is ignored";
  package->AddElement(flights[0]);
  EXPECT_EQ(package->GetElementCount(), 5);
  package->RemoveElement(flights[1]);
  EXPECT_EQ(package->GetElementCount(), 4);
  // The flights behind the removed one move up by one place, and the last place becomes empty.
  EXPECT_EQ(package->GetElement(1), flights[2]);
  EXPECT_EQ(package->GetElementId(4), VU_ID());
  std::vector<UnitClass*> walked;
  for (UnitClass* u = package->GetFirstElement(); u != nullptr; u = package->GetNextElement()) walked.push_back(u);
  // The walk gives the list's own order, without the removed flight and without the sixth.
  EXPECT_EQ(walked, (std::vector<UnitClass*>{flights[0], flights[2], flights[3], flights[4]}));
  EXPECT_EQ(package->GetPrimaryFlightId(), flights[0]->Id());
  flights[0]->SetPackagePosition(1);
  // The primary flight has to be the first element and also hold position 0; with position 1 there
  // is none.
  EXPECT_EQ(package->GetPrimaryFlightId(), VU_ID()) << "the first flight is not the lead";

  PackageClass* other = Package();
  // Takes the flight out of one list and into the other and changes its package id, so the three
  // agree afterwards.
  MoveFlightToPackage(flights[3], other);
  EXPECT_EQ(package->GetElementCount(), 3);
  EXPECT_EQ(other->GetElement(0), flights[3]);
  EXPECT_EQ(flights[3]->GetPackageId(), other->Id());
}

TEST_F(PackageTest, ThePackageWaitsForAnswersThenFinalisesItsFlightsAndCleansTheirRoutes) {
  PackageClass* package = Package();
  package->SetFlag100000Quiet(false);
  package->Request().mission = kStrike;
  package->SetWaitCycles(2);
  package->SetPackageTakeoffTime(kNow);
  package->SetMissionFlags(0x20);
  package->SetResponseFlags(0x47);
  FlightClass* flight = Flight(package);
  // Seven waypoints go in and five come out. The point at (20, 10) lies on the straight line from
  // (10, 10) to (30, 10) and goes. The two points in cell (30, 30) become one. The corner at (30,
  // 10), the target and the landing stay.
  flight->AddUnitWP(10, 10, 0, 400, kNow, 0, 1);
  flight->AddUnitWP(20, 10, 20000, 400, kNow + 1, 0, 0);  // straight on: dropped
  flight->AddUnitWP(30, 10, 20000, 400, kNow + 2, 0, 0);  // a turn follows: kept
  flight->AddUnitWP(30, 30, 20000, 400, kNow + 3, 0, 0);
  flight->AddUnitWP(30, 30, 20000, 400, kNow + 4, 0, 0)->SetWPFlag(0x2);  // ingress, same cell
  flight->AddUnitWP(40, 40, 20000, 400, kNow + 5, 0, 2)->SetWPFlag(0x1);
  flight->AddUnitWP(10, 10, 0, 400, kNow + 6, 0, 7);
  // The first update takes the wait cycles from 2 to 1, the second uses up the last one and
  // finalises, and the third has nothing left to do and returns -1. The clean-up of the route
  // belongs to the second.
  EXPECT_EQ(package->UpdatePackage(), 0);
  EXPECT_EQ(package->GetWaitCycles(), 1);
  EXPECT_EQ(package->GetUnitFlags() & UnitFlag::finalised, 0u) << "still waiting";
  EXPECT_EQ(package->UpdatePackage(), 0);
  EXPECT_NE(package->GetUnitFlags() & UnitFlag::finalised, 0u);
  EXPECT_NE(flight->GetUnitFlags() & UnitFlag::inPlay, 0u);
  EXPECT_EQ(package->GetMissionFlags(), 0u);
  // 0x47 is 0x40 plus the three lowest bits; finalising clears those three and keeps 0x40.
  EXPECT_EQ(package->GetResponseFlags(), 0x40) << "the low bits cleared";
  std::vector<std::pair<int, int>> cells;
  for (WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) cells.emplace_back(w->GetWPX(), w->GetWPY());
  EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{10, 10}, {30, 10}, {30, 30}, {40, 40}, {10, 10}}));
  EXPECT_EQ(package->UpdatePackage(), -1) << "finalised";
}

TEST_F(PackageTest, APackageLateByNineMinutesStopsWaiting) {
  PackageClass* package = Package();
  package->SetFlag100000Quiet(false);
  package->SetWaitCycles(5);
  package->SetPackageTakeoffTime(kNow - 10 * kCampaignMinute);
  // The take-off lies ten minutes back, so the package finalises at its first update although five
  // cycles of waiting are left.
  EXPECT_EQ(package->UpdatePackage(), 0);
  EXPECT_NE(package->GetUnitFlags() & UnitFlag::finalised, 0u);
}

// A cancelled flight's span [T, F] against one aircraft's busy interval [S, E] and hole.
struct CutCase {
  const char* what;
  // The booked interval and the hole in it, in minutes; a hole of 0, 0 means none.
  int s, e, hs, he;
  // What the squadron should hold after the cancel; 0, 0 for the interval means the aircraft is
  // free.
  int wantS, wantE, wantHs, wantHe;
};

TEST_F(PackageTest, ACancelledFlightGivesItsSpanBackToEachAircraftsInterval) {
  // T = minute 780 (kNow + 60 min), F = the landing minute 840.
  const int t = static_cast<int>(kNow / kCampaignMinute) + 60, f = t + 60;
  // The span is 780 to 840. An end at 843 still counts as the span's end, so the first case frees
  // the aircraft. A span inside 730 to 890 leaves the interval and is remembered as the hole 780
  // to 840. Where a hole touches the freed end, the interval is cut back past it: with the hole
  // 842 to 860 it starts at 860, and with the hole 774 to 782 it ends at 774.
  const CutCase cases[] = {
      {"the interval is the span", t, f + 3, 0, 0, 0, 0, 0, 0},
      {"the span covers the start", t, f + 100, 0, 0, f, f + 100, 0, 0},
      {"the start, a hole after the span", t, f + 100, f + 10, f + 20, f, f + 100, f + 10, f + 20},
      {"the start, a hole overlapping the span's end", t, f + 100, f + 2, f + 20, f + 20, f + 100, 0, 0},
      {"the span inside the interval", t - 50, f + 50, 0, 0, t - 50, f + 50, t, f},
      {"the span covers the end", t - 50, f, 0, 0, t - 50, t, 0, 0},
      {"the end, a hole before the span", t - 50, f, t - 40, t - 30, t - 50, t, t - 40, t - 30},
      {"the end, a hole at the span", t - 50, f, t - 6, t + 2, t - 50, t - 6, 0, 0},
  };
  // With no extra time from the mission table, the span is given by the flight's waypoints alone.
  MissionDataTable[kStrike].MaxTime = 0;
  Manager();
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new squadron for each case, so no interval or hole is carried into the next.
    SquadronClass* squadron = NewSquadron(kSquadronUnit);
    squadron->SetOwner(1);
    ASSERT_EQ(vuDatabase->SilentInsert(squadron), 1);
    squadron->SetAircraftSchedule(3, static_cast<uint16_t>(c.s), static_cast<uint16_t>(c.e));
    squadron->SetHole(3, static_cast<uint32_t>(c.hs), static_cast<uint32_t>(c.he));
    PackageClass* package = Package();
    FlightClass* flight = Flight(package, squadron);
    flight->SetUnitMission(kStrike);
    // Ties the flight to aircraft 3, the one whose interval was set above; without it the cancel
    // would have no aircraft to free.
    flight->SetRosterSlot(0, 3);
    flight->AddUnitWP(10, 10, 0, 400, static_cast<CampaignTime>(t) * kCampaignMinute, 0, 1);
    flight->AddUnitWP(20, 10, 20000, 400, static_cast<CampaignTime>(t + 30) * kCampaignMinute, 0, 2)->SetWPFlag(0x1);
    flight->AddUnitWP(10, 10, 0, 400, static_cast<CampaignTime>(f) * kCampaignMinute, 0, 7);
    CancelPackageFlight(package, flight);
    EXPECT_EQ(package->GetElementCount(), 0);
    EXPECT_EQ(squadron->GetAircraftSchedule(3, 0), c.wantS);
    EXPECT_EQ(squadron->GetAircraftSchedule(3, 1), c.wantE);
    EXPECT_EQ(static_cast<int>(squadron->GetHoleStart(3)), c.wantHs);
    EXPECT_EQ(static_cast<int>(squadron->GetHoleEnd(3)), c.wantHe);
  }
}

// Cancelled by the planning or killed with its package's elements, a flight gives its take-off
// minutes back.
TEST_F(PackageTest, ACancelledFlightFreesItsTakeoffMinutesAtItsAirbase) {
  const CampaignPlanningHooks saved = GetCampaignPlanningHooks();
  // Installs the program's own hooks, since the airbase minutes are given back through them. The
  // hooks found before are restored at the end.
  RegisterCampaignPlanningHooks();
  AirTaskingManagerClass* manager = Manager();
  auto* airbase = AddUnit<TestCampEntity>(kAirbaseObjective, 10, 10, 1);
  manager->AddSquadronToAirbase(airbase, false);
  AirbaseSchedule* record = manager->FindAirbaseSchedule(airbase->Id());
  ASSERT_NE(record, nullptr);
  SquadronClass* squadron = NewSquadron(kSquadronUnit);
  squadron->SetOwner(1);
  squadron->SetUnitAirbase(airbase->Id());
  ASSERT_EQ(vuDatabase->SilentInsert(squadron), 1);
  // Lambdas without captures, so they convert to plain function pointers. The second ignores the
  // flight, as it kills whatever the package holds.
  const struct {
    const char* how;
    void (*cancel)(PackageClass*, FlightClass*);
  } ways[] = {
      {"cancelled", [](PackageClass* package, FlightClass* flight) { CancelPackageFlight(package, flight); }},
      {"killed with the elements", [](PackageClass* package, FlightClass*) { package->RemoveAllElements(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    // Five bits for the five minutes of a slot, where a set bit is a booked minute; 31 books them
    // all, so a freed minute shows as a cleared bit.
    record->takeoffMasks.fill(31);
    PackageClass* package = Package();
    FlightClass* flight = Flight(package, squadron);
    // Two slots of two aircraft make four, and at two to a minute they take minutes 12 and 13.
    flight->SetSlotVehicles(0, 2);
    flight->SetSlotVehicles(1, 2);
    flight->AddUnitWP(10, 10, 0, 400, kNow + 12 * kCampaignMinute, 0, 1);  // minute 12: slot 2, bit 2
    const bool fudge = g_bNoFudgeTimeForAirBaseSchedules;
    // With this off the neighbouring slot is freed along with the flight's own, which the check of
    // slot 3 relies on.
    g_bNoFudgeTimeForAirBaseSchedules = false;
    way.cancel(package, flight);
    g_bNoFudgeTimeForAirBaseSchedules = fudge;
    // Minute 12 is slot 12 / 5 = 2 and bit 12 % 5 = 2, and minute 13 is bit 3. Clearing 4 and 8
    // from 31 leaves 19.
    EXPECT_EQ(record->takeoffMasks[2], 31 & ~(4 | 8)) << "minutes 12 and 13 (four aircraft)";
    EXPECT_EQ(record->takeoffMasks[3], 31 & ~(4 | 8)) << "the next slot too";
    EXPECT_EQ(record->takeoffMasks[1], 31);
  }
  SetCampaignPlanningHooks(saved);
}

TEST_F(PackageTest, AnAirPlanTimeBelowOneCountsAsOne) {
  gCampAIInputs.AirPlanTime = 0;
  EXPECT_EQ(AirPlanMinutes(), 1);
  // Zero and negative inputs both end at 1, so a caller gets at least one minute.
  gCampAIInputs.AirPlanTime = -4;
  EXPECT_EQ(AirPlanMinutes(), 1);
}

TEST_F(PackageTest, APackageWithoutElementsIsKilledByItsUpdate) {
  PackageClass* package = Package();
  package->MoveUnit(0);
  EXPECT_TRUE(package->IsDead());
}

// A package is made without a parent unit above it, so the campaign's per-slot update of
// "AllParentList" reaches it: it kills the package without flights, and once it has been dead for
// the dead unit lifetime takes it out of the database (a long campaign keeps no dead packages).
TEST_F(PackageTest, ThePerSlotUpdateKillsAnEmptyPackageAndLaterTakesItOut) {
  PackageClass* package = Package();
  // The id is copied now because the last lookup comes after the package has left the database,
  // when its pointer may no longer be used.
  const VU_ID id = package->Id();
  EXPECT_TRUE(package->IsTopLevel());
  ASSERT_NE(AllParentList, nullptr);
  EXPECT_NE(AllParentList->Find(id), nullptr);
  // The first pass only marks the package dead; the database still holds it.
  UpdateParentUnits();
  ASSERT_EQ(vuDatabase->Find(id), package);
  EXPECT_TRUE(package->IsDead());
  // The limit is strict: at exactly the lifetime the package stays, one tick later it goes.
  TheCampaign.SetCurrentTime(kNow + kDeadUnitLifetime);
  UpdateParentUnits();
  EXPECT_EQ(vuDatabase->Find(id), package) << "dead for no longer than the lifetime";
  TheCampaign.SetCurrentTime(kNow + kDeadUnitLifetime + 1);
  UpdateParentUnits();
  EXPECT_EQ(vuDatabase->Find(id), nullptr);
}

}  // namespace

namespace {

TEST_F(PackageTest, TheScreensCancelAFlightOrAWholePackage) {
  PackageClass* package = Package();
  FlightClass* first = Flight(package);
  FlightClass* second = Flight(package);
  // Clears the dirty bits left by adding the two flights, so the check below sees what the cancel
  // alone has marked.
  Sent(package);
  CancelFlightFromScreens(first);
  EXPECT_EQ(package->GetElementCount(), 1);
  EXPECT_EQ(package->GetElement(0), second);
  EXPECT_EQ(package->PackageDirtyBits(), PackageChange::elements | PackageChange::elementCount);
  EXPECT_NE(package->VuState(), VU_MEM_REMOVED) << "still has a flight";

  PackageClass* other = Package();
  FlightClass* a = Flight(other);
  FlightClass* b = Flight(other);
  // Both flights are killed and leave the list, unlike the single cancel above, which keeps the
  // package and its other flight.
  CancelPackageFromScreens(other);
  EXPECT_TRUE(a->IsDead());
  EXPECT_TRUE(b->IsDead());
  EXPECT_EQ(other->GetElementCount(), 0);
}

}  // namespace

namespace {

// A flight whose take-off has passed keeps its bookings: with "DeleteAsRTB" its team's air tasking
// manager is told to send it home, without it nothing happens at all.
TEST_F(PackageTest, CancellingAFlightThatHasLeftKeepsItsBookingsAndSendsItHomeOnlyWithDeleteAsRTB) {
  Manager();
  SquadronClass* squadron = NewSquadron(kSquadronUnit);
  squadron->SetOwner(1);
  ASSERT_EQ(vuDatabase->SilentInsert(squadron), 1);
  // Minute 710, ten minutes before now, so the flight counts as gone. Its booking runs from 710 to
  // 770.
  const int t = static_cast<int>(kNow / kCampaignMinute) - 10;
  squadron->SetAircraftSchedule(2, static_cast<uint16_t>(t), static_cast<uint16_t>(t + 60));
  FlightClass* flight = Flight(Package(), squadron);
  flight->SetRosterSlot(0, 2);
  flight->AddUnitWP(10, 10, 0, 400, static_cast<CampaignTime>(t) * kCampaignMinute, 0, 1);
  flight->AddUnitWP(10, 10, 0, 400, static_cast<CampaignTime>(t + 60) * kCampaignMinute, 0, 7);
  const bool saved = g_bDeleteAsRTB;
  for (const bool rtb : {false, true}) {
    SCOPED_TRACE(rtb ? "DeleteAsRTB" : "no DeleteAsRTB");
    g_bDeleteAsRTB = rtb;
    // The message counter keeps running, so the difference shows what this one call has sent.
    const uint32_t before = GameSendStatisticsNow().messages;
    ReleaseFlightReservations(flight);
    EXPECT_EQ(GameSendStatisticsNow().messages - before, rtb ? 1u : 0u);
    // The interval is checked in both runs: sending the flight home does not free the aircraft
    // early.
    EXPECT_EQ(squadron->GetAircraftSchedule(2, 0), t);
    EXPECT_EQ(squadron->GetAircraftSchedule(2, 1), t + 60);
  }
  g_bDeleteAsRTB = saved;
}

// Cancelling a flight inside a longer booking remembers the hole; cancelling the flight that
// ends the booking then meets the hole and the booking shrinks to what lies before both.
TEST_F(PackageTest, ARememberedHoleMergesWithALaterCancelThatMeetsIt) {
  MissionDataTable[kStrike].MaxTime = 0;
  Manager();
  SquadronClass* squadron = NewSquadron(kSquadronUnit);
  squadron->SetOwner(1);
  ASSERT_EQ(vuDatabase->SilentInsert(squadron), 1);
  const int t = static_cast<int>(kNow / kCampaignMinute) + 60, f = t + 60;
  // One booking from 730 to 940 that covers both flights cancelled below, 780 to 840 and 840 to
  // 940.
  squadron->SetAircraftSchedule(1, static_cast<uint16_t>(t - 50), static_cast<uint16_t>(f + 100));
  // Makes a package and a flight for the span and cancels it at once. Both calls name aircraft 1,
  // so they work on the same booking.
  const auto cancel = [&](int from, int to) {
    PackageClass* package = Package();
    FlightClass* flight = Flight(package, squadron);
    flight->SetUnitMission(kStrike);
    flight->SetRosterSlot(0, 1);
    flight->AddUnitWP(10, 10, 0, 400, static_cast<CampaignTime>(from) * kCampaignMinute, 0, 1);
    flight->AddUnitWP(20, 10, 20000, 400, static_cast<CampaignTime>(from + 10) * kCampaignMinute, 0, 2)->SetWPFlag(0x1);
    flight->AddUnitWP(10, 10, 0, 400, static_cast<CampaignTime>(to) * kCampaignMinute, 0, 7);
    CancelPackageFlight(package, flight);
  };
  cancel(t, f);
  EXPECT_EQ(squadron->GetAircraftSchedule(1, 0), t - 50);
  EXPECT_EQ(squadron->GetAircraftSchedule(1, 1), f + 100);
  // The span touches neither end of the booking, so it can only be noted as a hole while the
  // booking keeps its length.
  EXPECT_EQ(static_cast<int>(squadron->GetHoleStart(1)), t);
  EXPECT_EQ(static_cast<int>(squadron->GetHoleEnd(1)), f);
  cancel(f, f + 100);
  EXPECT_EQ(squadron->GetAircraftSchedule(1, 0), t - 50);
  // Taking away 840 to 940 would end the booking at 840, where the hole ends. The hole is free
  // too, so the end moves on to 780 and the hole is cleared.
  EXPECT_EQ(squadron->GetAircraftSchedule(1, 1), t) << "up to the hole";
  EXPECT_EQ(squadron->GetHoleStart(1), 0u);
  EXPECT_EQ(squadron->GetHoleEnd(1), 0u);
}

// The take-off minute is the first waypoint's arrival, the one the booking marked; it is freed
// only inside the 32 slots after the schedule's base time, and never at minute 0.
TEST_F(PackageTest, TheTakeoffSlotIsFreedAtTheArrivalMinuteOnlyInsideTheSchedule) {
  const CampaignPlanningHooks saved = GetCampaignPlanningHooks();
  RegisterCampaignPlanningHooks();
  AirTaskingManagerClass* manager = Manager();
  auto* airbase = AddUnit<TestCampEntity>(kAirbaseObjective, 10, 10, 1);
  manager->AddSquadronToAirbase(airbase, false);
  AirbaseSchedule* record = manager->FindAirbaseSchedule(airbase->Id());
  ASSERT_NE(record, nullptr);
  SquadronClass* squadron = NewSquadron(kSquadronUnit);
  squadron->SetOwner(1);
  squadron->SetUnitAirbase(airbase->Id());
  ASSERT_EQ(vuDatabase->SilentInsert(squadron), 1);
  const bool fudge = g_bNoFudgeTimeForAirBaseSchedules;
  // Turns off the freeing of the neighbouring slot, so that at most one slot changes in each case.
  g_bNoFudgeTimeForAirBaseSchedules = true;
  struct Case {
    const char* what;
    int minute;   // the take-off's arrival after the base time
    int slot;     // the slot that loses bit minute % 5; -1 none
  };
  // A slot is five minutes long. Minute 158 is slot 31, bit 3, the last slot there is. Minute 162
  // would be slot 32 and changes nothing, and neither does minute 0.
  const Case cases[] = {
      {"minute 12 (departing at 15)", 12, 2},
      {"the last slot", 31 * 5 + 3, 31},
      {"past the 32 slots", 32 * 5 + 2, -1},
      {"minute 0", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Books everything again, as the case before has cleared a bit.
    record->takeoffMasks.fill(31);
    PackageClass* package = Package();
    FlightClass* flight = Flight(package, squadron);
    flight->SetSlotVehicles(0, 2);
    // Arrival and departure lie three minutes apart. Had the departure at minute 15 been used,
    // slot 3 would lose bit 0 in place of slot 2 losing bit 2.
    flight->AddUnitWP(10, 10, 0, 400, kNow + c.minute * kCampaignMinute, 3 * kCampaignMinute, 1);
    CancelPackageFlight(package, flight);
    // Goes through all the slots, so a bit freed in a wrong place is found as well.
    for (int slot = 0; slot < AirbaseSchedule::kSlots; ++slot) {
      // For minute 12 the expected mask is 31 without 4, which is 27; a case with slot -1 matches
      // no slot and expects 31 throughout.
      const int want = slot == c.slot ? 31 & ~(1 << (c.minute % 5)) : 31;
      EXPECT_EQ(record->takeoffMasks[static_cast<size_t>(slot)], want) << "slot " << slot;
    }
  }
  g_bNoFudgeTimeForAirBaseSchedules = fudge;
  SetCampaignPlanningHooks(saved);
}

}  // namespace
