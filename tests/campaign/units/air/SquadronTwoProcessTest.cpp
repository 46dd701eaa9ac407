// A squadron's and a flight's dirty parts between two processes on one machine, each on its own
// loopback address: this test hosts a game with a unit of its own, the peer program
// (SquadronPeer.cpp) joins and gets the unit's copy from its record. Each change made here
// reaches the copy there through the campaign's dirty data; what was not changed stays as the
// record had it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "LogCapture.h"
#include "UnitMachineTest.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/FlightDivert.h"
#include "campaign/units/air/Squadron.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

namespace {

using namespace std::chrono_literals;
using vuloop::IdText;

class SquadronTwoProcessTest : public UnitMachineTest {
 protected:
  void SetUp() override { HostGame(4, "squadrons"); }
  void StartPeer() { UnitMachineTest::StartPeer(CAMPAIGN_SQUADRON_PEER); }
};

TEST_F(SquadronTwoProcessTest, ChangesOfTheSquadronReachItsCopyOnThePeer) {
  StartPeer();
  if (HasFatalFailure()) return;
  SquadronClass* squadron = NewSquadron(kMachineSquadron);
  ASSERT_NE(squadron, nullptr);
  squadron->SetGridLocation(10, 20);
  squadron->SetSquadronFuel(777);
  squadron->SetUnitStores(5, 4);
  ASSERT_EQ(vuDatabase->Insert(squadron), 1);
  held_.Reset(squadron);
  const std::string id = IdText(squadron->Id());
  ASSERT_TRUE(PeerSeesLine(squadron->Id(), "squadron " + id + " 777 0 0 " + IdText(vuNullId) + " 4 0"))
      << "the copy never arrived: " << PeerSees(squadron->Id());

  squadron->SetSquadronFuel(1234);
  squadron->SetPilotsLost(3);
  squadron->SetUnitAirbase(VU_ID(0x99, 0x0A000001));
  squadron->SetAircraftSchedule(3, 2, 9);
  EXPECT_TRUE(PeerSeesLine(squadron->Id(), "squadron " + id + " 1234 3 0 " + IdText(VU_ID(0x99, 0x0A000001)) +
                                               " 4 131081"))
      << PeerSees(squadron->Id());
  squadron->AddFuelUsed(34);
  squadron->SetUnitStores(5, 6);
  squadron->SetPilotsKilled(2);
  EXPECT_TRUE(PeerSeesLine(squadron->Id(), "squadron " + id + " 1200 3 2 " + IdText(VU_ID(0x99, 0x0A000001)) +
                                               " 6 131081"))
      << PeerSees(squadron->Id());
  EXPECT_EQ(squadron->SquadronDirtyBits(), 0) << "sent and forgotten";
}

TEST_F(SquadronTwoProcessTest, ChangesOfTheFlightReachItsCopyOnThePeer) {
  StartPeer();
  if (HasFatalFailure()) return;
  FlightClass* flight = NewFlight(kMachineFlight, nullptr, nullptr);
  flight->SetGridLocation(12, 22);
  flight->SetUnitMission(FlightMission::awacs);
  flight->SetAircraftStatus(0, FlightAircraft::present);
  ASSERT_EQ(vuDatabase->Insert(flight), 1);
  held_.Reset(flight);
  const std::string id = IdText(flight->Id());
  const std::string none = IdText(vuNullId);
  ASSERT_TRUE(PeerSeesLine(flight->Id(), "flight " + id + " 8 26 4 255 255 0 " + none + " 0 0"))
      << "the copy never arrived: " << PeerSees(flight->Id());

  flight->SetHeading(3);
  flight->SetUnitMission(FlightMission::tanker);
  flight->SetPilot(1, 17);
  flight->SetSlotPlayer(0, 2);
  flight->MakeFlightDirty(FlightChange::crew, 121);
  flight->SetStatusBits(0x20, false);
  flight->SetAssignedTarget(VU_ID(0x55, 0x0A000001));
  LoadoutStruct loadout;
  loadout.WeaponID[0] = 12;
  loadout.WeaponCount[0] = 2;
  flight->SetLoadout(&loadout, 1);
  EXPECT_TRUE(PeerSeesLine(flight->Id(), "flight " + id + " 3 28 4 17 2 32 " + IdText(VU_ID(0x55, 0x0A000001)) +
                                             " 1 12"))
      << PeerSees(flight->Id());
  flight->SetAircraftStatus(0, FlightAircraft::lostEjected);
  flight->MakeFlightDirty(FlightChange::aircraftStatus, 122);
  flight->ClearAssignedTarget();
  EXPECT_TRUE(PeerSeesLine(flight->Id(), "flight " + id + " 3 28 1 17 2 32 " + none + " 1 12"))
      << PeerSees(flight->Id());
  EXPECT_EQ(flight->FlightDirtyBits(), 0) << "sent and forgotten";
}

// The peer, which does not own the squadron, asks for an aircraft's schedule and hole by a unit
// message and takes stores by a flight plan, then gives them back: the owner's squadron changes each time.
TEST_F(SquadronTwoProcessTest, TheSchedulesAndStoresAPeerAsksForChangeTheOwnersSquadron) {
  StartPeer();
  if (HasFatalFailure()) return;
  SquadronClass* squadron = NewSquadron(kMachineSquadron);
  ASSERT_NE(squadron, nullptr);
  squadron->SetGridLocation(10, 20);
  squadron->SetSquadronFuel(777);
  squadron->SetUnitStores(5, 40);
  ASSERT_EQ(vuDatabase->Insert(squadron), 1);
  held_.Reset(squadron);
  const std::string id = IdText(squadron->Id());
  ASSERT_TRUE(PeerSeesLine(squadron->Id(), "squadron " + id + " 777 0 0 " + IdText(vuNullId) + " 40 0"))
      << "the copy never arrived: " << PeerSees(squadron->Id());

  ASSERT_TRUE(peer_->WriteLine("use " + id));
  ASSERT_TRUE(PassUntilLine("used ", 3000ms).has_value());
  // Two of weapon 5 on four aircraft: 8, a quarter rounded up; 1000 lb on four aircraft: 40.
  EXPECT_TRUE(PassUntil(
      [&] {
        return squadron->GetUnitStores(5) == 38 && squadron->GetSquadronFuel() == 737 &&
               squadron->GetScheduleWord(3) == (2u << 16 | 9u) && squadron->GetHoleStart(3) == 3 &&
               squadron->GetHoleEnd(3) == 8;
      },
      3000ms))
      << squadron->GetUnitStores(5) << " " << squadron->GetSquadronFuel() << " " << squadron->GetScheduleWord(3) << " "
      << squadron->GetHoleStart(3) << " " << squadron->GetHoleEnd(3);
  EXPECT_TRUE(PeerSeesLine(squadron->Id(), "squadron " + id + " 737 0 0 " + IdText(vuNullId) + " 38 131081"))
      << "the owner's change comes back as dirty data: " << PeerSees(squadron->Id());

  ASSERT_TRUE(peer_->WriteLine("return " + id));
  ASSERT_TRUE(PassUntilLine("returned ", 3000ms).has_value());
  EXPECT_TRUE(PassUntil([&] { return squadron->GetUnitStores(5) == 40 && squadron->GetSquadronFuel() == 777; }, 3000ms))
      << squadron->GetUnitStores(5) << " " << squadron->GetSquadronFuel();
}

// The peer, which does not own the squadron, hands an aircraft to a flight of its own planning:
// the interval it books there reaches the owner's squadron (a unit message of the schedule kind).
TEST_F(SquadronTwoProcessTest, AnIntervalBookedOnAMachineThatDoesNotOwnTheSquadronReachesTheOwner) {
  StartPeer();
  if (HasFatalFailure()) return;
  SquadronClass* squadron = NewSquadron(kMachineSquadron);
  ASSERT_NE(squadron, nullptr);
  squadron->SetGridLocation(10, 20);
  squadron->SetSlotVehicles(0, 2);
  ASSERT_EQ(vuDatabase->Insert(squadron), 1);
  held_.Reset(squadron);
  const std::string id = IdText(squadron->Id());
  ASSERT_TRUE(PassUntil([&] { return PeerSees(squadron->Id()).rfind("squadron " + id + " ", 0) == 0; }, 5000ms))
      << "the copy never arrived";
  ASSERT_EQ(squadron->GetScheduleWord(0), 0u);

  ASSERT_TRUE(peer_->WriteLine("book " + id));
  const auto booked = PassUntilLine("booked ", 3000ms);
  ASSERT_TRUE(booked.has_value());
  const uint32_t word = static_cast<uint32_t>(std::stoul(booked->substr(booked->rfind(' ') + 1)));
  EXPECT_NE(word, 0u) << *booked;
  EXPECT_TRUE(PassUntil([&] { return squadron->GetScheduleWord(0) == word; }, 3000ms))
      << squadron->GetScheduleWord(0) << " against " << word;
}

// A divert offered to a flight no player of this machine flies is spoken and taken at once; none
// is held for an answer. One whose target is gone, or a flight of a machine that is not there, is
// dropped.
TEST_F(SquadronTwoProcessTest, AnAIFlightTakesADivertAtOnce) {
  FlightClass* flight = NewFlight(kMachineFlight, nullptr, nullptr);
  flight->SetGridLocation(10, 10);
  ASSERT_EQ(vuDatabase->Insert(flight), 1);
  held_.Reset(flight);
  FlightClass* target = NewFlight(kMachineFlight, nullptr, nullptr);
  target->SetGridLocation(12, 10);
  ASSERT_EQ(vuDatabase->Insert(target), 1);
  VuScopedReference heldTarget(target);
  ClearPendingDivert();

  const auto offer = [&](VU_ID to, VU_ID about) {
    auto* message = new DivertMsg(to, vuLocalSessionEntity, true);
    message->body.mission = 9;
    message->body.target = about;
    message->Ref();
    const int result = message->Process(false);
    message->Unref();
    return result;
  };
  const uint32_t before = GameSendStatisticsNow().messages;
  EXPECT_EQ(offer(flight->Id(), target->Id()), 1);
  EXPECT_GT(GameSendStatisticsNow().messages, before) << "the controller's call and the flight's update";
  EXPECT_EQ(PendingDivert().state, 0) << "nothing waits for an answer";
  EXPECT_EQ(CheckPendingDivert(0), -1);

  EXPECT_EQ(offer(flight->Id(), VU_ID(0x77, 0x0A000001)), 0) << "no such target";
  EXPECT_EQ(offer(VU_ID(0x78, 0x0A000001), target->Id()), 0) << "no such flight";
  vuDatabase->Remove(target);
}

// A divert between the two machines: this one owns the game, so its divert of the peer's own
// flight is taken there at once (an AI flight) and the flight's orders are checked on the peer's
// clock. The peer owns neither the game nor an air tasking manager, so its divert of this
// machine's flight is refused with a line naming it, and the flight is left as it was.
TEST_F(SquadronTwoProcessTest, ADivertIsTakenFromTheGamesOwnerAndRefusedFromAnotherMachine) {
  StartPeer();
  if (HasFatalFailure()) return;
  CurrentCampaign().CurrentTime = 1000;
  FlightClass* target = NewFlight(kMachineFlight, nullptr, nullptr);
  target->SetGridLocation(12, 10);
  ASSERT_EQ(vuDatabase->Insert(target), 1);
  held_.Reset(target);
  FlightClass* mine = NewFlight(kMachineFlight, nullptr, nullptr);
  mine->SetGridLocation(10, 10);
  ASSERT_EQ(vuDatabase->Insert(mine), 1);
  VuScopedReference heldMine(mine);
  ClearPendingDivert();
  ASSERT_TRUE(PassUntil([&] { return PeerSees(target->Id()).rfind("flight ", 0) == 0; }, 5000ms))
      << "the target never reached the peer: " << PeerSees(target->Id());

  ASSERT_TRUE(peer_->WriteLine("own"));
  const std::optional<std::string> owned = PassUntilLine("owned ", 3000ms);
  ASSERT_TRUE(owned.has_value());
  VU_ID theirs;
  ASSERT_TRUE(vuloop::ParseId(owned->substr(6), &theirs));
  const std::string theirsText = IdText(theirs);
  const auto peerCheck = [&] {
    EXPECT_TRUE(peer_->WriteLine("check " + theirsText));
    return PassUntilLine("checked ", 3000ms).value_or("no answer");
  };
  ASSERT_NE(peerCheck(), "checked " + theirsText + " 777777") << "the clock moved after the flight was made";

  auto* divert = new DivertMsg(theirs, game_, false);
  divert->body.mission = 9;
  divert->body.target = target->Id();
  VortanSendMessage(divert, true);
  EXPECT_TRUE(PassUntil([&] { return peerCheck() == "checked " + theirsText + " 777777"; }, 5000ms))
      << "the peer never took the divert: " << peerCheck();

  const LogCapture log("mp");
  const CampaignTime before = mine->GetLastCheck();
  CurrentCampaign().CurrentTime = 2000;
  ASSERT_TRUE(peer_->WriteLine("divert " + IdText(mine->Id()) + " " + IdText(target->Id())));
  ASSERT_TRUE(PassUntilLine("diverted ", 3000ms).has_value());
  VuSessionEntity* peerSession = node_.Library().FindSession(other_);
  ASSERT_NE(peerSession, nullptr);
  char refusal[96];
  std::snprintf(refusal, sizeof refusal, "DivertMsg from %08x:%08x refused", peerSession->Id().num,
                peerSession->Id().creator);
  EXPECT_TRUE(PassUntil([&] { return log.Count(refusal) == 1; }, 3000ms)) << log.Text();
  for (int i = 0; i < 20; ++i) node_.Pass();
  EXPECT_EQ(log.Count(refusal), 1);
  EXPECT_EQ(mine->GetLastCheck(), before);
  EXPECT_EQ(PendingDivert().state, 0);
}

// The peer, which does not own the game, sends a full update of a flight whose record names the
// game's owner as its owner and a flight of this machine as its cargo: the update is refused and
// the copy made of it thrown away, and none of this machine's units changes.
TEST_F(SquadronTwoProcessTest, ARefusedUpdateOfACarrierChangesNoneOfThisMachinesUnits) {
  StartPeer();
  if (HasFatalFailure()) return;
  FlightClass* cargo = NewFlight(kMachineFlight, nullptr, nullptr);
  cargo->SetGridLocation(10, 10);
  ASSERT_EQ(vuDatabase->Insert(cargo), 1);
  held_.Reset(cargo);
  const LogCapture log("vu");
  ASSERT_TRUE(peer_->WriteLine("forge " + IdText(cargo->Id())));
  const std::optional<std::string> forged = PassUntilLine("forged ", 3000ms);
  ASSERT_TRUE(forged.has_value());
  const std::string refusal = "about " + forged->substr(7) + " from ";
  ASSERT_TRUE(PassUntil([&] { return log.Count(refusal) > 0; }, 3000ms)) << log.Text();
  EXPECT_EQ(log.Count("refused: the sender does not own the entity"), 1) << log.Text();
  for (int i = 0; i < 20; ++i) node_.Pass();
  EXPECT_EQ(vuDatabase->Find(cargo->Id()), cargo);
  EXPECT_FALSE(cargo->IsDead());
}

}  // namespace
