// The mission evaluation on the sample theater: the set-up of a package's records (order,
// duplicates, pilots by slot, weapons summed, guns in tens, the weapon substitutions, a pilot
// with more weapon types than records), the events of a mission (the death kinds on both sides,
// shots turned into hits and kills, ejections, landings, ATC violations, the shot-at texts), the
// scoring by game type, the related-event ring, the dogfight's team sums and winners, and the
// program's registrations that bring the game messages to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EvaluationFixture.h"
#include "SampleCampaign.h"
#include "TempFolder.h"
#include "app/NamedCriticalSection.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/EvaluationRecords.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/evaluation/EvaluationHooks.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/files/CampaignText.h"
#include "campaign/modes/Dogfight.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

using evaluation_test::kFlightType;
using evaluation_test::kPackageType;
constexpr uint16_t kF16Type = 117;      // the F-16C vehicle
constexpr uint16_t kCannonType = 114, kSidewinderType = 115, kBombType = 116, kAmraamType = 624;

// Loadouts and weapon records carry the table index this returns, while the messages carry the
// entity type itself, so a test has to pick the right one of the two for each field.
int WeaponOf(uint16_t type) { return GetWeaponIndex(type - VU_LAST_ENTITY_TYPE); }

using GameSession = InGame::LocalSession;
using evaluation_test::InGame;

class MissionEvaluationTest : public evaluation_test::EvaluationFixture {
 protected:
  void SetUp() override {
    EvaluationFixture::SetUp();
    // Later tests search event texts for exactly this ending, so a string table with another
    // wording stops the test here instead of in a mismatch that is harder to read.
    ASSERT_EQ(IndexedString(1799), " - missed");
    // The sample's cannon counts as a gun here.
    gClassTables.weapons[static_cast<size_t>(WeaponOf(kCannonType))].Flags |= 0x80;
  }

  // Builds a kill message in which the victim and the killer are both F-16Cs and the weapon is a
  // Sidewinder. The flights are named by camp id and slot, which is what the tests look their
  // records up by. The weapon's id (9, 77) is fixed, so a test that fires a shot with the same id
  // gets a kill that belongs to that shot. With a null killer, the killer's camp id, slot and side
  // stay at the message's defaults.
  static std::unique_ptr<DeathMsg> Death(const FlightClass& victim, int victimSlot, const FlightClass* killer, int killerSlot,
                                         uint32_t kind) {
    auto death = std::make_unique<DeathMsg>(victim.Id(), nullptr, false);
    DeathMsg& message = *death;
    message.damageType = kind;
    message.parties.dEntityID = VU_ID(9, 1);
    message.parties.dCampID = static_cast<int16_t>(victim.GetCampID());
    message.parties.dPilotID = static_cast<uint8_t>(victimSlot);
    message.parties.dIndex = kF16Type;
    message.parties.dSide = victim.GetOwner();
    if (killer != nullptr) {
      message.parties.fEntityID = VU_ID(9, 2);
      message.parties.fCampID = static_cast<int16_t>(killer->GetCampID());
      message.parties.fPilotID = static_cast<uint8_t>(killerSlot);
      message.parties.fSide = killer->GetOwner();
    }
    message.parties.fIndex = kF16Type;
    message.parties.fWeaponID = kSidewinderType;
    message.parties.fWeaponUID = VU_ID(9, 77);
    return death;
  }
};

// The set-up is asked for the escort, yet the lead's record comes first: the order follows the
// package, where the lead was added first, and not the flight passed in. The player's flight
// therefore has to be read through PlayerFlight and not taken from index 0.
TEST_F(MissionEvaluationTest, APackageGivesOneRecordPerFlightPrimaryFirstAndAFlightOnlyOnce) {
  InGame game(GameType::campaign);
  PackageClass* package = NewPackage(kPackageType);
  ASSERT_NE(package, nullptr);
  ASSERT_EQ(vuDatabase->SilentInsert(package), 1);
  made_.push_back(package);
  package->Request().mission = 7;
  FlightClass* lead = AddTestFlight(1, 2, package);
  FlightClass* escort = AddTestFlight(1, 4, package);
  ASSERT_EQ(evaluation_->PreMissionEval(escort, 0), 0);
  ASSERT_EQ(evaluation_->Flights().size(), 2u);
  EXPECT_EQ(evaluation_->Flights()[0]->flightId, lead->Id());
  EXPECT_EQ(evaluation_->PrimaryFlight(), evaluation_->Flights()[0].get());
  EXPECT_EQ(evaluation_->PlayerFlight(), evaluation_->Flights()[1].get());
  EXPECT_EQ(evaluation_->Flights()[0]->pilots.size(), 2u);
  EXPECT_EQ(evaluation_->Flights()[1]->pilots.size(), 4u);
  EXPECT_EQ(evaluation_->packageMission, 7);
  EXPECT_TRUE(lead->InPackage() && escort->InPackage()) << "set up for a pilot slot, the flights are marked";
  evaluation_->AddFlight(lead, nullptr);
  EXPECT_EQ(evaluation_->Flights().size(), 2u) << "a flight already recorded is not added again";

  // The same evaluation is set up a second time, so this also shows that a mark left by the
  // earlier run, checked as true above, is taken back.
  evaluation_->PreMissionEval(escort, 255);
  EXPECT_FALSE(escort->InPackage()) << "slot 255 leaves the flights unmarked";
}

TEST_F(MissionEvaluationTest, WithoutAPackageEveryFlightOfTheGameIsRecordedAsMissionSeven) {
  InGame game(GameType::campaign);
  FlightClass* mine = AddTestFlight(1, 1);
  AddTestFlight(2, 2);
  size_t flights = 0;
  // The expected number is counted from the air list and not fixed at 2, because the loaded save
  // may bring flights besides the two made here.
  ForEachCampEntityIn(AllAirList, [&](CampBaseClass* unit) { flights += unit->IsFlight() ? 1 : 0; });
  ASSERT_GE(flights, 2u);
  evaluation_->PreMissionEval(mine, 0);
  EXPECT_EQ(evaluation_->packageMission, 7);
  EXPECT_EQ(evaluation_->Flights().size(), flights);
  EXPECT_EQ(evaluation_->PlayerFlight()->flightId, mine->Id());
}

// The three Sidewinder hardpoints give 2 + 2 + 2 = 6 in a single record, and the cannon's 51
// becomes 510, since its gun flag is set in SetUp. The records stand in the order in which each
// type first appears on the hardpoints: cannon from 0, Sidewinder from 1, bomb from 9.
TEST_F(MissionEvaluationTest, AWeaponOnSeveralHardpointsIsOneRecordWithTheSummedLoadAndAGunCountsInTens) {
  InGame game(GameType::campaign);
  LoadoutStruct loadout;
  loadout.WeaponID[0] = static_cast<uint16_t>(WeaponOf(kCannonType));
  loadout.WeaponCount[0] = 51;
  for (int h : {1, 4, 7}) {
    loadout.WeaponID[h] = static_cast<uint16_t>(WeaponOf(kSidewinderType));
    loadout.WeaponCount[h] = 2;
  }
  loadout.WeaponID[9] = static_cast<uint16_t>(WeaponOf(kBombType));
  loadout.WeaponCount[9] = 1;
  // Set before AddFlight, because that call fills the weapon records and has to know the pair of
  // listed weapon and substitute by then.
  evaluation_->SetWeaponSubstitutions({{WeaponOf(kBombType), WeaponOf(kAmraamType)}});
  FlightClass* flight = AddTestFlight(1, 1, nullptr, loadout);
  evaluation_->AddFlight(flight, flight);
  const PilotEvalRecord& pilot = *evaluation_->Flights().at(0)->pilots.at(0);
  ASSERT_EQ(pilot.weaponCount, 3);
  EXPECT_EQ(pilot.weapons[0].weaponIndex, WeaponOf(kCannonType));
  EXPECT_EQ(pilot.weapons[0].startingLoad, 510);
  EXPECT_STREQ(pilot.weapons[1].name, "AIM-9M");
  EXPECT_EQ(pilot.weapons[1].startingLoad, 6);
  EXPECT_EQ(pilot.weapons[2].weaponIndex, WeaponOf(kAmraamType)) << "the bomb is listed with a substitute";
}

// Hardpoints 0 to 11 carry the weapon indexes 1 to 12. Index 10 lands in the last record,
// weapons[9], and 11 and 12 find no room. FindWeapon gives null for such a weapon, so code that
// handles a shot or a hit has to expect a weapon without a record.
TEST_F(MissionEvaluationTest, AnEleventhWeaponTypeIsNotRecordedAndNothingIsOverrun) {
  InGame game(GameType::campaign);
  LoadoutStruct loadout;
  for (int h = 0; h < 12; ++h) {
    loadout.WeaponID[h] = static_cast<uint16_t>(h + 1);
    loadout.WeaponCount[h] = 1;
  }
  FlightClass* flight = AddTestFlight(1, 1, nullptr, loadout);
  evaluation_->AddFlight(flight, flight);
  PilotEvalRecord& pilot = *evaluation_->Flights().at(0)->pilots.at(0);
  EXPECT_EQ(pilot.weaponCount, PilotEvalRecord::kWeapons);
  EXPECT_EQ(pilot.weapons[9].weaponIndex, 10);
  EXPECT_EQ(pilot.FindWeapon(11), nullptr);
}

// The pilot slots go in as 5, 0, 5, 2 with the aircraft slots 1, 0, 1, 2, from slot % 4. Both
// pilots numbered 5 share aircraft slot 1, so the two lookups can be told apart: by pilot slot the
// search ends at index 2, by aircraft slot at index 3. The second rule means that of two pilots on
// one aircraft the one with the higher pilot slot is found, such as a human 5 who took over from
// an AI pilot 1.
TEST_F(MissionEvaluationTest, PilotsStayInStableAscendingSlotOrder) {
  FlightEvalRecord record;
  for (int slot : {5, 0, 5, 2}) record.AddPilot(slot, slot % 4, nullptr, {});
  std::vector<int> slots, aircraft;
  for (const auto& pilot : record.pilots) {
    slots.push_back(pilot->pilotSlot);
    aircraft.push_back(pilot->aircraftSlot);
  }
  EXPECT_EQ(slots, (std::vector<int>{0, 2, 5, 5}));
  EXPECT_EQ(record.pilots[2].get(), record.FindPilotBySlot(5)) << "the first of equal slots stays first";
  EXPECT_EQ(record.pilots[3].get(), record.FindPilotByAircraftSlot(1)) << "the last match of an aircraft slot wins";
}

// One kind of death with what it should do to both sides. The points are the victim's; what a
// recorded killer earns is the same in all rows and is checked in the test body.
struct DeathRow {
  uint32_t kind;
  bool killerRecorded;
  bool ownFault;
  int victimPoints;     // campaign table
  bool victimEvent;
  bool killerEvent;
};

class DeathKindTest : public MissionEvaluationTest, public ::testing::WithParamInterface<DeathRow> {};

// Each row sends the same message twice. The first has to set the status, the score, the counters
// and the events; the second finds the pilot already dead and must leave the victim's score and
// death count as they were.
TEST_P(DeathKindTest, TheDeathKindDecidesTheEventsScoresAndCounters) {
  const DeathRow row = GetParam();
  InGame game(GameType::campaign);
  FlightClass* blue = AddTestFlight(1, 2);
  FlightClass* red = AddTestFlight(2, 2);
  evaluation_->AddFlight(blue, blue);
  // Without a record for red the kill still counts against the victim, but there is no pilot to
  // credit, so the killer's checks further down are skipped for that row.
  if (row.killerRecorded || row.ownFault) evaluation_->AddFlight(red, nullptr);
  // For an own-fault death the killer is blue's slot 1, which is the victim himself; in the other
  // rows it is red's slot 0.
  const FlightClass* killer = row.ownFault ? blue : red;
  const int killerSlot = row.ownFault ? 1 : 0;
  evaluation_->RegisterKill(*Death(*blue, 1, killer, killerSlot, row.kind), 1);
  FlightEvalRecord& victimFlight = *evaluation_->FindFlightRecord(blue->Id());
  const PilotEvalRecord& victim = *victimFlight.FindPilotBySlot(1);
  EXPECT_EQ(victim.pilotStatus, EvalPilotStatus::kia);
  EXPECT_EQ(victim.aircraftStatus, EvalAircraftStatus::destroyed);
  EXPECT_EQ(victim.score, row.victimPoints);
  EXPECT_EQ(victim.deathsByAI, 1);
  ASSERT_EQ(victimFlight.events.size(), row.victimEvent ? 1u : 0u);
  if (row.victimEvent) {
    // Searching backwards from position 0 can only match at the very start, so this asks that the
    // event begins with the victim's callsign.
    EXPECT_EQ(std::string(victimFlight.events[0].text).rfind(victim.callsign, 0), 0u) << victimFlight.events[0].text;
  }
  if (row.killerRecorded && !row.ownFault) {
    const FlightEvalRecord& killerFlight = *evaluation_->FindFlightRecord(red->Id());
    const PilotEvalRecord& shooter = *killerFlight.pilots[0];
    EXPECT_EQ(shooter.aaKills, 1);
    EXPECT_EQ(shooter.score, 4) << "an enemy aircraft";
    EXPECT_EQ(killerFlight.events.size(), row.killerEvent ? 1u : 0u);
  }
  // Killed again: nothing more.
  evaluation_->RegisterKill(*Death(*blue, 1, killer, killerSlot, row.kind), 1);
  EXPECT_EQ(victim.score, row.victimPoints);
  EXPECT_EQ(victim.deathsByAI, 1);
}

// Rows that share a kind show what the flags change: kind 5 costs the victim 25 points by his own
// fault and 15 when another caused it, while kind 1 costs 15 whether or not the killer has a
// record. Kinds 4 and 10 cost nothing, but only 10 leaves out the victim's event. In kind 2, and
// in kind 5 when caused by another, the killer still gets the kill and his 4 points, though no
// event.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeathKindTest,
    ::testing::Values(DeathRow{1, true, false, -15, true, true},     // shot down by a recorded killer
                      DeathRow{1, false, false, -15, true, false},   // ... by one not recorded
                      DeathRow{2, true, false, -25, true, false},    // collision
                      DeathRow{3, true, false, -25, true, true},     // bomb blast
                      DeathRow{4, true, false, 0, true, true},       // foreign object
                      DeathRow{5, true, true, -25, true, false},     // own fault
                      DeathRow{5, true, false, -15, true, false},    // ground collision caused by another
                      DeathRow{7, true, false, -25, true, true},     // feature collision
                      DeathRow{8, true, false, -25, true, true},     // debris
                      DeathRow{10, true, false, 0, false, true}));        // ejected before: no victim event

// The same kind 1 death that gives a killer 4 points in a campaign gives 1 here. The team sums are
// indexed by team number, so red's kill is read at 2 and blue's death at 1.
TEST_F(MissionEvaluationTest, InADogfightKillsNeverChangeThePilotStatus) {
  InGame game(GameType::dogfight);
  FlightClass* blue = AddTestFlight(1, 1);
  FlightClass* red = AddTestFlight(2, 1);
  evaluation_->SetupGameEval();
  evaluation_->RegisterKill(*Death(*blue, 0, red, 0, 1), 1);
  const PilotEvalRecord& victim = *evaluation_->FindFlightRecord(blue->Id())->pilots[0];
  EXPECT_EQ(victim.pilotStatus, EvalPilotStatus::untouched);
  EXPECT_EQ(evaluation_->FindFlightRecord(red->Id())->pilots[0]->score, 1);
  int16_t kills[5] = {}, deaths[5] = {};
  evaluation_->GetTeamKills(kills);
  evaluation_->GetTeamDeaths(deaths);
  EXPECT_EQ(kills[2], 1);
  EXPECT_EQ(deaths[1], 1);
  EXPECT_EQ(evaluation_->GetTopScore(), 1);
  EXPECT_TRUE(evaluation_->TakeScoresChanged());
  // Red has the only kill, so red's pilot alone gets the winner flag, and the evaluation notes in
  // evalFlags that the marking has been done.
  evaluation_->MarkWinners(-1);
  EXPECT_NE(evaluation_->FindFlightRecord(red->Id())->pilots[0]->flags & PilotEvalRecord::kWinnerFlag, 0);
  EXPECT_EQ(evaluation_->FindFlightRecord(blue->Id())->pilots[0]->flags & PilotEvalRecord::kWinnerFlag, 0);
  EXPECT_NE(evaluation_->evalFlags & EvalFlag::winnersMarked, 0);
}

// A shot is filed at once as fired and missed, at -1 point, so one that hits nothing needs no
// further message. The hit takes the miss back: missed goes from 1 to 0, hit from 0 to 1 and the
// score from -1 to 0. The kill then changes only the ending of the same event, so a shot that
// damages and then destroys its target still counts as one hit.
TEST_F(MissionEvaluationTest, AShotBecomesAHitThenAKillInTheWeaponsList) {
  InGame game(GameType::campaign);
  LoadoutStruct loadout;
  loadout.WeaponID[2] = static_cast<uint16_t>(WeaponOf(kSidewinderType));
  loadout.WeaponCount[2] = 2;
  FlightClass* blue = AddTestFlight(1, 1, nullptr, loadout);
  FlightClass* red = AddTestFlight(2, 1);
  evaluation_->AddFlight(blue, blue);
  evaluation_->AddFlight(red, nullptr);
  WeaponFireMsg shot(blue->Id(), nullptr, false);
  shot.weaponKind = 2;
  shot.fCampID = static_cast<int16_t>(blue->GetCampID());
  shot.fPilotID = 0;
  shot.fWeaponID = kSidewinderType;
  // The same id that Death puts in its message; it ties the later hit and kill to this shot.
  shot.fWeaponUID = VU_ID(9, 77);
  evaluation_->RegisterShot(shot);
  PilotEvalRecord& shooter = *evaluation_->FindFlightRecord(blue->Id())->pilots[0];
  WeaponEvalRecord& weapon = *shooter.FindWeapon(WeaponOf(kSidewinderType));
  ASSERT_EQ(weapon.events.size(), 1u);
  EXPECT_EQ(weapon.fired, 1);
  EXPECT_EQ(weapon.missed, 1);
  EXPECT_EQ(shooter.score, -1);
  // Kept as a copy, because the hit and the kill rewrite the event's text in place and the checks
  // below compare against the part before the ending.
  const std::string fired(weapon.events[0].text);
  EXPECT_NE(fired.find(" - missed"), std::string::npos) << fired;

  DamageMsg damage(red->Id(), nullptr, false);
  // A damage message carries the same parties as a death, so they are borrowed from one: red's
  // slot 0 is the target and blue's slot 0 the shooter.
  damage.parties = Death(*red, 0, blue, 0, 1)->parties;
  evaluation_->RegisterWeaponHit(damage);
  EXPECT_EQ(weapon.hit, 1);
  EXPECT_EQ(weapon.missed, 0);
  EXPECT_EQ(shooter.score, 0);
  EXPECT_EQ(std::string(weapon.events[0].text), fired.substr(0, fired.find(" - missed")) + " - damaged F-16C");
  EXPECT_EQ(evaluation_->FindFlightRecord(red->Id())->pilots[0]->aircraftStatus, EvalAircraftStatus::damaged);

  evaluation_->RegisterKill(*Death(*red, 0, blue, 0, 1), 1);
  ASSERT_EQ(weapon.events.size(), 1u);
  EXPECT_EQ(std::string(weapon.events[0].text), fired.substr(0, fired.find(" - missed")) + " - destroyed F-16C");
  EXPECT_EQ(weapon.hit, 1) << "the hit was counted once";

  // A kill by a shot the list never heard of: the unrecorded shot goes at the end.
  std::unique_ptr<DeathMsg> other = Death(*red, 0, blue, 0, 1);
  other->parties.fWeaponUID = VU_ID(9, 78);
  // Red's pilot was killed above and a second death of a dead pilot is ignored, so without this
  // reset the kill below would never reach the weapon's list.
  evaluation_->FindFlightRecord(red->Id())->pilots[0]->pilotStatus = EvalPilotStatus::untouched;
  evaluation_->RegisterKill(*other, 1);
  ASSERT_EQ(weapon.events.size(), 2u);
  EXPECT_EQ(std::string(weapon.events[1].text), "Unrecorded shot - destroyed F-16C");
}

// Three pilots of one flight each meet a different end: the first ejects after a shooter was known
// and is rescued, at -5; the second ejects without one and goes missing, at -15; the third lands
// and breaks an ATC rule, which together leave him 2 points. The four calls file one event each,
// so events[2] is the landing, stamped with the clock set in the fixture.
TEST_F(MissionEvaluationTest, EjectionsLandingsAndViolationsScoreAndSetTheResultFlags) {
  InGame game(GameType::campaign);
  FlightClass* blue = AddTestFlight(1, 3);
  evaluation_->AddFlight(blue, blue);
  PilotEvalRecord* a = evaluation_->FindPilot(static_cast<int16_t>(blue->GetCampID()), 0);
  PilotEvalRecord* b = evaluation_->FindPilot(static_cast<int16_t>(blue->GetCampID()), 1);
  EjectMsg eject(blue->Id(), nullptr, false);
  eject.flightCampId = static_cast<int16_t>(blue->GetCampID());
  eject.pilotSlot = 0;
  eject.hadLastShooter = 1;
  evaluation_->RegisterEject(eject, EvalPilotStatus::rescued);
  EXPECT_EQ(a->score, -5);
  EXPECT_EQ(a->pilotStatus, EvalPilotStatus::rescued);
  eject.pilotSlot = 1;
  eject.hadLastShooter = 0;
  evaluation_->RegisterEject(eject, EvalPilotStatus::mia);
  EXPECT_EQ(b->score, -15);
  evaluation_->RegisterLanding(static_cast<int16_t>(blue->GetCampID()), 2, EvalPilotStatus::ok);
  evaluation_->ATCViolation(static_cast<int16_t>(blue->GetCampID()), 2, EvalPilotStatus::ok);
  PilotEvalRecord* c = evaluation_->FindPilot(static_cast<int16_t>(blue->GetCampID()), 2);
  EXPECT_EQ(c->score, 2);
  EXPECT_EQ(c->pilotStatus, EvalPilotStatus::ok);
  // A reference to the live list and not a copy, so the last check would see any event that the
  // calls with unknown slots added.
  const std::vector<EvalEvent>& events = evaluation_->FindFlightRecord(blue->Id())->events;
  ASSERT_EQ(events.size(), 4u);
  EXPECT_NE(std::string(events[2].text).find("landed at 10:00:00"), std::string::npos) << events[2].text;
  // A pilot slot outside the records, as a message from another machine may name: nothing.
  evaluation_->RegisterLanding(static_cast<int16_t>(blue->GetCampID()), 200, EvalPilotStatus::ok);
  // The flight has the pilot slots 0 to 2 only, so no record answers to 9, just as none did to
  // 200.
  eject.pilotSlot = 9;
  evaluation_->RegisterEject(eject, EvalPilotStatus::mia);
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(MissionEvaluationTest, EventTextsAreCutAt127Characters) {
  InGame game(GameType::campaign);
  FlightClass* blue = AddTestFlight(1, 1);
  evaluation_->AddFlight(blue, blue);
  PilotEvalRecord* pilot = evaluation_->FindPilot(static_cast<int16_t>(blue->GetCampID()), 0);
  // The last byte is left alone so that the callsign keeps its terminator while being as long as
  // the field allows.
  std::memset(pilot->callsign, 'C', sizeof pilot->callsign - 1);
  for (int i = 0; i < 6; ++i) evaluation_->RegisterLanding(static_cast<int16_t>(blue->GetCampID()), 0, 0);
  const EvalEvent& event = evaluation_->FindFlightRecord(blue->Id())->events.back();
  EXPECT_LE(std::strlen(event.text), 127u);
  EvalEvent copy;
  // The landings above only give an upper bound, as their text may be shorter than the limit. Here
  // 300 characters have to come out as exactly 127, which shows where the cut is made.
  copy.SetText(std::string(300, 'x'));
  EXPECT_EQ(std::strlen(copy.text), 127u);
}

// The message names red as the shooter, while the last two arguments name the target, blue's slot
// 0. The event therefore goes into the list of blue's flight and the shotAt count to blue's pilot,
// not to the side that sent the message.
TEST_F(MissionEvaluationTest, AShotAtThePlayerIsFiledWithTheShootersAircraftAndWeapon) {
  InGame game(GameType::campaign);
  FlightClass* blue = AddTestFlight(1, 1);
  FlightClass* red = AddTestFlight(2, 1);
  evaluation_->AddFlight(blue, blue);
  evaluation_->AddFlight(red, nullptr);
  WeaponFireMsg shot(red->Id(), nullptr, false);
  shot.weaponKind = 1;
  shot.fCampID = static_cast<int16_t>(red->GetCampID());
  shot.fPilotID = 0;
  shot.fWeaponID = kSidewinderType;
  evaluation_->ShotAtPlayer(shot, static_cast<int16_t>(blue->GetCampID()), 0);
  const std::vector<EvalEvent>& events = evaluation_->FindFlightRecord(blue->Id())->events;
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(std::string(events[0].text).find("fired AIM-9M at"), std::string::npos) << events[0].text;
  EXPECT_EQ(evaluation_->FindPilot(static_cast<int16_t>(blue->GetCampID()), 0)->shotAt, 1);
}

// A theater's shot-at text is a printf text: only one of exactly the expected plain "%s" is
// given arguments.
TEST(ShotAtFormatTest, OnlyTheExpectedPlainStringConversionsAreFormatted) {
  struct Row {
    const char* text;
    int expected;
    bool formatted;
  };
  // The number of conversions has to match as well as their kind: \"%s %s fired %s at %s\" has
  // four where five are expected and is refused. A doubled percent sign is literal text, so
  // \"100%% %s %s %s\" counts as three. Refusing the rest matters because the arguments are
  // strings: %d would misread one, and %n would write through its pointer.
  const Row rows[] = {
      {"%s %s fired %s at %s at %s", 5, true}, {"%s was fired at %s at %s", 3, true}, {"100%% %s %s %s", 3, true},
      {"%s %s fired %s at %s", 5, false},      {"%s %d %s", 3, false},                 {"%s %s %s %n", 3, false},
      {"%s %s %-20s", 3, false},               {"plain", 3, false},                    {"%s %s %s %", 3, false},
  };
  for (const Row& row : rows) EXPECT_EQ(PlainStringFormat(row.text, row.expected), row.formatted) << row.text;
}

// An enemy ground unit whose weapons reach air targets at a hit chance set by the test.
class ThreatUnit : public UnitClass {
 public:
  static constexpr uint16_t kType = 124;  // "SAM battalion"
  ThreatUnit(int chanceAtAnyRange, int weapon) : UnitClass(kType), chance_(chanceAtAnyRange), weapon_(weapon) {}
  // Both arguments are ignored, so the place of a unit never decides whether it reaches: 50 always
  // does and 0 never does.
  int EstimateHitChance(int, int) override { return chance_; }
  // A slot without a vehicle has no weapon to offer and answers 0, so only the slots that are
  // really manned can make the unit a threat.
  int GetBestVehicleWeapon(int slot, const uint8_t*, int, int, int*) override { return GetSlotVehicleType(slot) != 0 ? weapon_ : 0; }

 private:
  int chance_, weapon_;
};

TEST_F(MissionEvaluationTest, TheRouteScanKeepsTheFirstFiveThreatsAndSkipsAHeldPosition) {
  InGame game(GameType::campaign);
  ASSERT_NE(RealUnitProxList, nullptr);
  const int sidewinder = WeaponOf(kSidewinderType);  // hits air targets 70 and 80 percent
  std::vector<ThreatUnit*> units;
  const auto place = [&](int16_t x, int16_t y, uint8_t owner, int chance) {
    auto* unit = new ThreatUnit(chance, sidewinder);
    unit->SetOwner(owner);
    unit->SetGridLocation(x, y);
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    // The unit goes into the proximity list by hand, besides the database, and has to be taken out
    // by hand at the end of the test, because TearDown removes entities from vuDatabase only.
    RealUnitProxList->Insert(unit);
    made_.push_back(unit);
    units.push_back(unit);
  };
  // Along the leg from (20, 20) to (60, 20): seven enemies that reach, one on a held cell, one
  // friend and one that cannot reach.
  for (int16_t x : {22, 30, 38, 46, 54, 58}) place(x, 22, 2, 50);
  // The same cell as the loop's second unit, so that two enemies that both reach compete for one
  // position.
  place(30, 22, 2, 50);
  place(26, 21, 1, 50);
  place(34, 21, 2, 0);
  FlightClass* flight = AddTestFlight(1, 1);
  flight->AddUnitWP(20, 20, 500, 400.0f, 10 * kCampaignHour, 0, 0);
  flight->AddUnitWP(60, 20, 500, 400.0f, 11 * kCampaignHour, 0, 0);
  // Set directly, since no flight was added to the evaluation here. It makes the unit of owner 1 a
  // friend and those of owner 2 enemies.
  evaluation_->playerTeam = 1;
  // The search distance is a global that other tests read too, so it is saved and put back right
  // after the scan, before any check can end the test.
  const int before = gCampAIInputs.AirSearchDistance;
  gCampAIInputs.AirSearchDistance = 6;
  evaluation_->ScanRouteThreats(flight, flight->GetFirstUnitWP()->GetNextWP());
  gCampAIInputs.AirSearchDistance = before;
  int held = 0;
  for (const EvalThreat& threat : evaluation_->Threats()) {
    held += threat.vehicleType != 0 ? 1 : 0;
    // The units that may be kept stand at y 22, the friend and the one without reach at y 21, so
    // this check turns away both. The loop's units hold six different cells for five entries, so
    // one enemy in reach has to be left out.
    EXPECT_EQ(threat.y, 22);
    EXPECT_NE(threat.x, 34) << "a unit whose weapons do not reach is no threat";
  }
  EXPECT_EQ(held, MissionEvaluationClass::kThreats) << "the scan stops once the fifth slot holds a threat";
  int at30 = 0;
  for (const EvalThreat& threat : evaluation_->Threats()) at30 += threat.x == 30 ? 1 : 0;
  EXPECT_EQ(at30, 1) << "a second unit on a held cell is skipped";
  for (ThreatUnit* unit : units) RealUnitProxList->Remove(unit);
}

// The argument matters only for some kinds: kind 10 gives 4, 2 and 0 points for 50, 20 and 0, and
// kind 12 gives 6 for 3. Kind 8 shows the effect of the game type, with 4 points in a campaign and
// 1 in a dogfight.
TEST(ScoreEventTest, PointsFollowTheGameType) {
  struct Row {
    int gameType, kind, argument, points;
  };
  const Row rows[] = {
      {GameType::campaign, 0, 0, -1},   {GameType::campaign, 8, 0, 4},    {GameType::campaign, 10, 50, 4},
      {GameType::campaign, 10, 0, 0},   {GameType::campaign, 10, 20, 2},  {GameType::campaign, 12, 3, 6},
      {GameType::campaign, 13, 3, -13}, {GameType::tacticalEngagement, 25, 0, -15},
      {GameType::campaign, 24, 0, 0},   {GameType::dogfight, 8, 0, 1},    {GameType::dogfight, 21, 0, -1},
      {GameType::dogfight, 5, 0, 0},
  };
  for (const Row& row : rows) {
    // Entered anew for each row, because ScoreEvent takes no game type and goes by the game the
    // local session is in.
    InGame game(row.gameType);
    EXPECT_EQ(ScoreEvent(row.kind, row.argument), row.points) << "game " << row.gameType << " kind " << row.kind;
  }
  InGame instant(GameType::instantAction);
  // In instant action the points come from the registered scorer alone, here 100 * 3 + 7 = 307.
  // The registration is global, so it is cleared again below.
  SetInstantActionScorer([](int kind, int argument) { return 100 * kind + argument; });
  EXPECT_EQ(ScoreEvent(3, 7), 307);
  SetInstantActionScorer(nullptr);
}

// The counters another machine sends replace the record's; those found are what this machine sends.
TEST_F(MissionEvaluationTest, APilotsExchangedCountersAreStoredAndFoundByFlightAndSlot) {
  InGame game(GameType::campaign);
  FlightClass* blue = AddTestFlight(1, 2);
  evaluation_->PreMissionEval(blue, 0);
  const auto campId = static_cast<int16_t>(blue->GetCampID());
  EvalPilotCounts received;
  // The score travels as an unsigned byte: -6 is sent as 250, and storing it has to turn it back
  // into -6 and not into a large positive score.
  received.score = static_cast<uint8_t>(-6);
  received.counts[0] = 3, received.counts[1] = 1, received.counts[2] = 2;
  received.recordBytes[0] = EvalPilotStatus::kia, received.recordBytes[1] = EvalAircraftStatus::destroyed;
  received.recordBytes[2] = 2, received.lastByte = 1;
  evaluation_->StorePilotCounts(campId, 1, received);
  const PilotEvalRecord* pilot = evaluation_->FindPilot(campId, 1);
  ASSERT_NE(pilot, nullptr);
  EXPECT_EQ(pilot->score, -6);
  EXPECT_EQ(pilot->aaKills, 3);
  EXPECT_EQ(pilot->deathsByAI, 1);
  EXPECT_EQ(pilot->deathsByPlayers, 2);
  EXPECT_EQ(pilot->pilotStatus, EvalPilotStatus::kia);
  EXPECT_EQ(pilot->aircraftStatus, EvalAircraftStatus::destroyed);
  EXPECT_EQ(pilot->playerKills, 1);
  EvalPilotCounts found;
  ASSERT_TRUE(evaluation_->FindPilotCounts(campId, 1, &found));
  // Comparing the whole structure covers the bytes that no check above names, so a field lost
  // between storing and reading back shows here.
  EXPECT_EQ(found, received);
  EXPECT_FALSE(evaluation_->FindPilotCounts(campId, 3, &found)) << "a slot without a record";
  evaluation_->StorePilotCounts(static_cast<int16_t>(campId + 1), 1, received);  // no such flight: nothing
}

// A record is sent only by its responsible session: in a dogfight without a flying session, the
// game's owner; in a campaign with no record flown by a session, nobody.
TEST_F(MissionEvaluationTest, OnlyTheResponsibleSessionSendsAPilotsCounters) {
  struct Row {
    int gameType;
    uint32_t sent;
  };
  for (const Row row : {Row{GameType::dogfight, 1}, Row{GameType::campaign, 0}}) {
    SCOPED_TRACE(row.gameType);
    InGame game(row.gameType);
    VuGameEntity* owned = vuLocalSessionEntity->Game();
    ASSERT_NE(owned, nullptr);
    // Makes this machine the game's owner. The dogfight falls back on the owner and so sends one
    // message; the campaign row has the same owner and still sends none, which shows that
    // ownership alone does not decide it.
    owned->SetOwnerId(vuLocalSessionEntity->Id());
    FlightClass* blue = AddTestFlight(1, 1);
    evaluation_->PreMissionEval(blue, 0);
    FlightEvalRecord* record = evaluation_->FindFlightRecord(static_cast<int16_t>(blue->GetCampID()));
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->pilots.empty());
    // The statistics run on through the whole program, so only the difference over the one call
    // can be compared.
    const uint32_t before = GameSendStatisticsNow().messages;
    evaluation_->SendPilotEvaluation(record, record->pilots.front().get());
    EXPECT_EQ(GameSendStatisticsNow().messages - before, row.sent);
    // Cleared in each round so that the campaign row does not start with the dogfight's records.
    evaluation_->ClearRecords();
  }
}

// The seven calls bring six different texts to five places. The second \"b\" is dropped because
// the ring already holds it, \"a\" to \"e\" fill the places 0 to 4, and \"f\" wraps round to
// overwrite the oldest at 0, which gives f, b, c, d, e.
TEST_F(MissionEvaluationTest, TheRelatedEventRingKeepsFiveNearTextsOnce) {
  InGame game(GameType::campaign);
  FlightClass* blue = AddTestFlight(1, 1);
  evaluation_->PreMissionEval(blue, 0);
  // Set by hand in place of a player entering the sim, which is what normally turns this flag on.
  evaluation_->evalFlags |= EvalFlag::playerFlightRecorded;
  evaluation_->targetX = 40;
  evaluation_->targetY = 40;
  const int16_t x = 40 + 29, y = 40 + 5;  // 29^2 + 5^2 = 866, within 899
  evaluation_->RegisterRelatedEvent(40 + 30, 40, 1, 1, "too far");  // 900
  evaluation_->RegisterRelatedEvent(x, y, 2, 1, "other team");
  evaluation_->RegisterRelatedEvent(x, y, 1, 3, "other kind");
  // The first place being still empty shows that all three calls were turned away, one each for
  // its distance, its team and its kind.
  EXPECT_EQ(evaluation_->RelatedEvents()[0], "");
  for (const char* text : {"a", "b", "b", "c", "d", "e", "f"}) evaluation_->RegisterRelatedEvent(x, y, 1, 1, text);
  EXPECT_EQ(evaluation_->RelatedEvents(), (std::array<std::string, 5>{"f", "b", "c", "d", "e"}));
}

// One thread registers 200 kills while this one keeps taking copies of the records. What the
// reader sees in between depends on the timing, so it is only held to at most 200; the exact count
// is asked for after the join, when nothing writes any more.
TEST_F(MissionEvaluationTest, TheMenusReadTheRecordsWhileTheCampaignThreadRegistersKills) {
  InGame game(GameType::campaign);
  FlightClass* blue = AddTestFlight(1, 4);
  FlightClass* red = AddTestFlight(2, 4);
  evaluation_->AddFlight(blue, blue);
  evaluation_->AddFlight(red, nullptr);
  RegisterMissionEvaluationHooks();
  std::thread campaign([&] {
    for (int i = 0; i < 200; ++i) {
      MissionEvaluationClass* e = TheMissionEvaluation();
      // The four victims take turns and die 50 times each. Without putting the status back, only
      // the first death of each would be filed and the total would stop at 4.
      e->FindPilot(static_cast<int16_t>(blue->GetCampID()), i % 4)->pilotStatus = EvalPilotStatus::untouched;
      e->RegisterKill(*Death(*blue, i % 4, red, 0, 1), 1);
    }
  });
  size_t seen = 0;
  for (int i = 0; i < 200; ++i) seen = std::max(seen, MissionEvaluationRecords().flights.at(0).events.size());
  campaign.join();
  const EvaluationRecords records = MissionEvaluationRecords();
  ASSERT_EQ(records.flights.size(), 2u);
  EXPECT_EQ(records.flights[0].events.size(), 200u);
  EXPECT_LE(seen, 200u);
  // The registrations are global and would otherwise go on bringing messages to the evaluation
  // after this test, so all three are taken back.
  SetEvaluationMessageHooks({});
  SetDogfightEvaluationHooks({});
  SetEvaluationRecordsSource(nullptr);
}

// The session has to know its flight, its aircraft slot 1 and its pilot slot 5 before the status
// change, because the player's record is made from them. The record of the AI pilot on the same
// aircraft is a separate one, so the new record is looked up by the pilot slot.
TEST_F(MissionEvaluationTest, APlayerEnteringTheSimIsFiledAndSwitchesTheMissionsRecordsOn) {
  InGame game(GameType::campaign);
  FlightClass* blue = AddTestFlight(1, 2);
  GameSession* player = game.Session();
  player->SetPlayerFlight(blue);
  player->SetAircraftSlot(1);
  player->SetPilotSlot(5);
  player->SetPlayerCallsign("Viper");
  evaluation_->PreMissionEval(blue, 5);
  FlightEvalRecord* record = evaluation_->FindFlightRecord(blue->Id());
  ASSERT_NE(record, nullptr);
  EvaluatePlayerStatus(player, 2);
  PilotEvalRecord* pilot = record->FindPilotBySlot(5);
  ASSERT_NE(pilot, nullptr) << "the player has his record";
  EXPECT_EQ(pilot->aircraftSlot, 1);
  EXPECT_NE(pilot->flags & PilotEvalRecord::kHumanFlag, 0);
  EXPECT_NE(evaluation_->evalFlags & EvalFlag::playerFlightRecorded, 0);
  ASSERT_EQ(record->events.size(), 1u);
  EXPECT_EQ(std::string(record->events[0].text).rfind("Viper entered ", 0), 0u) << record->events[0].text;
  // Now the mission's flights are followed: the abort is recorded.
  evaluation_->RegisterAbort(blue);
  EXPECT_NE(record->statusBits & FlightEvalBit::aborted, 0u);
  EXPECT_NE(record->statusBits & FlightEvalBit::primaryAborted, 0u);
  // The session lets go of the flight before TearDown takes it out of vuDatabase.
  player->SetPlayerFlight(nullptr);
}

TEST_F(MissionEvaluationTest, InitReplacesTheEvaluationWithAnEmptyOne) {
  FlightClass* blue = AddTestFlight(1, 1);
  evaluation_->AddFlight(blue, blue);
  MissionEvaluationClass::Init();
  // Init puts another object in place of the old one, so the pointer fetched in SetUp has to be
  // fetched again before the checks and before TearDown uses it.
  evaluation_ = TheMissionEvaluation();
  EXPECT_TRUE(evaluation_->Flights().empty());
  EXPECT_EQ(evaluation_->primaryTarget, vuNullId);
  EXPECT_EQ(evaluation_->playerAircraftSlot, 255);
}

}  // namespace

namespace {

// The landing score is kept only when asked for, and only the first touch-down's.
TEST(MissionEvaluationLandingScore, OnlyTheFirstTouchDownIsKeptAndOnlyWhenAskedFor) {
  MissionEvaluationClass evaluation;
  // A score refused here must not use up the place of the first touch-down: 0.5 is dropped, 0.75
  // is then kept as the first, and 0.25 changes nothing.
  evaluation.RecordLandingScore(0.5f);
  EXPECT_EQ(evaluation.landingScore, 0.0f) << "not asked for";
  evaluation.keepLandingScore = true;
  evaluation.RecordLandingScore(0.75f);
  evaluation.RecordLandingScore(0.25f);
  EXPECT_EQ(evaluation.landingScore, 0.75f);
}

}  // namespace
