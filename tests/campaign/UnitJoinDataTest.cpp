// The unit part of the campaign data a host sends a joining machine: the host's own units as the
// unit blob, made on the joiner as the sender's units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "UnitWorld.h"
#include "campaign/CampaignJoinData.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "vu/core/VuDatabase.h"

namespace {

using Bytes = std::vector<uint8_t>;

class UnitJoinDataTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    // The base goes first because it registers TestAirUnit for these two kinds; the real flight
    // and squadron builders then replace it, so that their full records are read. TearDown undoes
    // this in reverse.
    UnitWorldTest::SetUp();
    flights_ = SetUnitBuilder(UnitKind::flight, FlightBuilder());
    squadrons_ = SetUnitBuilder(UnitKind::squadron, SquadronBuilder());
  }
  void TearDown() override {
    // A test may have pointed this at a session on its own stack, which is gone by now.
    vuLocalSessionEntity = nullptr;
    SetUnitBuilder(UnitKind::flight, flights_);
    SetUnitBuilder(UnitKind::squadron, squadrons_);
    UnitWorldTest::TearDown();
  }
  static Bytes Saved(const UnitClass* unit) {
    Bytes bytes(static_cast<size_t>(unit->SaveSize()));
    platform::ByteWriter out(bytes.data(), bytes.size());
    EXPECT_EQ(unit->Save(out), unit->SaveSize());
    return bytes;
  }

 private:
  UnitBuilder flights_, squadrons_;
};

TEST_F(UnitJoinDataTest, TheHostsUnitsArriveAsTheSendersUnits) {
  TestSession host(kLocalAddress, 0xFFFFFFFF, "host");
  // Must be set before the units are made: nothing below gives the flight an owner session, yet it
  // is expected to be the host's.
  vuLocalSessionEntity = &host;
  SquadronClass* squadron = NewSquadron(kSquadronUnit);
  ASSERT_NE(squadron, nullptr);
  squadron->SetGridLocation(12, 14);
  squadron->SetOwner(1);
  squadron->SetSquadronFuel(4321);
  // Pilots from the team's ranges (a squadron without them draws new ones when it is read).
  GetTeamObject(1)->Data().pilotRanges = {0, 20, 149, 373};
  squadron->InitPilots();
  ASSERT_EQ(vuDatabase->SilentInsert(squadron), 1);
  FlightClass* flight = NewFlight(kFlightUnit, nullptr, squadron);
  flight->SetGridLocation(20, 22);
  flight->SetOwner(1);
  flight->SetUnitMission(FlightMission::awacs);
  flight->SetAircraftStatus(0, FlightAircraft::present);
  LoadoutStruct loadout;
  loadout.WeaponID[3] = 9;
  loadout.WeaponCount[3] = 2;
  flight->SetLoadout(&loadout, 1);
  ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
  auto* foreign = AddUnit<TestGroundUnit>(kArmorBattalion, 30, 30, 2);
  // In the database like the other two, but handed to another session, so the encoder has to pass
  // it over.
  foreign->TakeOwnerSession(VU_ID(0x77, 0x0A000077));
  ASSERT_EQ(flight->OwnerId(), host.Id()) << "made here, owned by the host's session";

  const std::vector<UnitClass*> sent = {squadron, flight};
  // Records and ids are copied out while the units exist; the pointers are not used once the units
  // are removed.
  std::vector<Bytes> records;
  std::vector<VU_ID> ids;
  for (UnitClass* unit : sent) {
    records.push_back(Saved(unit));
    ids.push_back(unit->Id());
  }
  const JoinBytes bytes = EncodeUnitDeltas(nullptr);
  const VU_ID foreignId = foreign->Id();
  // Both machines share one database here. The originals have to go before decoding, or the
  // lookups below would find them instead of the copies.
  for (UnitClass* unit : std::vector<UnitClass*>{squadron, flight, foreign}) vuDatabase->Remove(unit);

  // The joining machine.
  TestSession sender(kRemoteAddress, 0xFFFFFFFF, "sender");
  // The local session is still the host's, so units owned by the sender show that the owner came
  // from the session passed in.
  DecodeUnitDeltas(&sender, bytes);
  for (size_t i = 0; i < ids.size(); ++i) {
    auto* unit = AsUnit(vuDatabase->Find(ids[i]));
    ASSERT_NE(unit, nullptr) << i;
    EXPECT_EQ(unit->OwnerId(), sender.Id()) << i;
    // Saving the copy again and comparing whole records covers every saved field at once, without
    // naming each.
    EXPECT_EQ(Saved(unit), records[i]) << i;
  }
  auto* flightCopy = dynamic_cast<FlightClass*>(vuDatabase->Find(ids[1]));
  ASSERT_NE(flightCopy, nullptr);
  EXPECT_EQ(flightCopy->GetSquadronId(), ids[0]);
  EXPECT_EQ(flightCopy->GetWeaponCount(3, 2), 2);
  EXPECT_NE(dynamic_cast<SquadronClass*>(vuDatabase->Find(ids[0])), nullptr);
  EXPECT_EQ(vuDatabase->Find(foreignId), nullptr) << "a unit the host does not own is not its to send";
}

// A unit order from another machine names a cell: one outside the theater is refused, and the log
// names the session that sent it.
TEST_F(UnitJoinDataTest, AUnitOrderForACellOutsideTheTheaterIsRefusedNamingTheSender) {
  const VU_ID sender = VuSessionId(0x0A000003);
  // Cells run from 0 to kTheaterSize - 1 on both axes, so edge is the first one outside. The cases
  // step over each border once, then try the extremes of int16_t.
  const int16_t edge = kTheaterSize;
  const struct {
    int16_t x, y;
  } kOutside[] = {{-1, 5}, {5, -1}, {edge, 5}, {5, edge}, {INT16_MIN, INT16_MAX}};
  for (const auto& cell : kOutside) {
    SCOPED_TRACE(cell.x);
    // A new capture for each cell, so the count of 1 belongs to this order alone.
    LogCapture log("mp");
    OrderGroundUnit(sender, VU_ID{0x51, 0x0A000003}, vuNullId, cell.x, cell.y);
    EXPECT_EQ(log.Count("A unit order from 00000003:0a000003 refused: the cell " + std::to_string(cell.x) + "," +
                        std::to_string(cell.y) + " lies outside the theater"),
              1)
        << log.Text();
  }
  // The last column and the first row are still inside. No unit with this id is made here, so the
  // test looks only for the absence of a refusal, not for a move.
  LogCapture log("mp");
  OrderGroundUnit(sender, VU_ID{0x51, 0x0A000003}, vuNullId, static_cast<int16_t>(edge - 1), 0);
  EXPECT_EQ(log.Count("refused"), 0) << log.Text();
}

}  // namespace
