// Battalions: their record part against hand-written bytes (and the older form), supply, fatigue
// and morale held and marked, supply needs, morale regained, speeds, orders turned into positions,
// the direction of the front, and the air-defence radar's steps in both forms.
#include "campaign/units/ground/Battalion.h"

#include <gtest/gtest.h>

#include "UnitWorld.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/files/CampAIInputs.h"
#include "platform/ByteCursor.h"
#include "platform/Rand.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"

namespace {

class BattalionTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    saved_ = SetUnitBuilder(UnitKind::battalion, BattalionBuilder());
  }
  void TearDown() override {
    // The source is global. If TestRadar stayed installed, the tests that count on having no radar
    // data would get its limits.
    SetRadarSiteDataSource(nullptr);
    SetUnitBuilder(UnitKind::battalion, saved_);
    UnitWorldTest::TearDown();
  }
  BattalionClass* Battalion(uint16_t type = kArmorBattalion, int16_t x = 10, int16_t y = 12) {
    auto* unit = new BattalionClass(type, nullptr);
    unit->SetOwner(1);
    unit->SetGridLocation(x, y);
    unit->InitRoster();
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    return unit;
  }
  static BattalionClass* Read(const Bytes& bytes, int version) {
    // A dynamic_cast of null gives null, so a failed read and a unit of another class both reach
    // the caller as nullptr.
    return dynamic_cast<BattalionClass*>(ReadUnit(kArmorBattalion, bytes, version));
  }

 private:
  UnitBuilder saved_;
};

TEST_F(BattalionTest, TheBattalionPartIsThirtyBytesAndReadsBack) {
  // Later than both times set below (66051 and 263430). Reading pulls future times back to the
  // present, which would spoil the byte comparison.
  CurrentCampaign().CurrentTime.store(1000000);
  BattalionClass* unit = Battalion();
  unit->SetLastMove(0x00010203);
  unit->SetLastCombat(0x00040506);
  unit->SetLastObjective(VU_ID(0x11, 0x22));
  unit->SetSupply(70);
  unit->SetFatigue(20);
  unit->SetMorale(90);
  unit->SetHeading(3);
  unit->SetFinalHeading(8);
  unit->SetSpareByte(0x5A);
  const Bytes record = Saved(unit);
  ASSERT_EQ(record.size(), static_cast<size_t>(unit->GroundUnitClass::SaveSize()) + 30);
  const Bytes part(record.end() - 30, record.end());
  // Numbers are stored low byte first. Two four-byte times, eight zero bytes, the two halves of
  // the id and six single bytes (supply, fatigue, morale, heading, final heading, spare) make 4 +
  // 4 + 8 + 8 + 6 = 30.
  EXPECT_EQ(part, (Bytes{0x03, 0x02, 0x01, 0x00, 0x06, 0x05, 0x04, 0x00, 0, 0, 0, 0, 0, 0, 0, 0,
                         0x11, 0, 0, 0, 0x22, 0, 0, 0, 70, 20, 90, 3, 8, 0x5A}));
  BattalionClass* read = Read(record, 85);
  ASSERT_NE(read, nullptr);
  // Saving the unit again must give the whole record, so this also covers the ground unit part in
  // front of the thirty bytes.
  EXPECT_EQ(Saved(read), record);
  EXPECT_EQ(read->GetLastObjective(), VU_ID(0x11, 0x22));
  EXPECT_EQ(read->GetMorale(), 90);
  Release(read);

  EXPECT_EQ(Read(Bytes(record.begin(), record.end() - 1), 85), nullptr) << "a short part fails";
}

TEST_F(BattalionTest, TimesInTheFutureComeBackToThePresentOnReading) {
  CurrentCampaign().CurrentTime.store(5000);
  BattalionClass* unit = Battalion();
  // Ahead of the clock by 4000, so it is read back as 5000. The combat time of 4000 is already
  // past and keeps its value.
  unit->SetLastMove(9000);
  unit->SetLastCombat(4000);
  BattalionClass* read = Read(Saved(unit), 85);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetLastMove(), 5000);
  EXPECT_EQ(read->GetLastCombat(), 4000);
  Release(read);
}

TEST_F(BattalionTest, PercentagesAreHeldAndOnlyChangesAreMarkedAndSent) {
  BattalionClass* owner = Battalion();
  // Plays the receiving side: SendDirty carries the owner's changes over to it.
  BattalionClass* copy = Battalion();
  owner->SetSupply(100);
  owner->SetMorale(100);
  EXPECT_EQ(owner->BattalionDirtyBits(), 0) << "the present values";
  // The value is held to the range before it is compared with the present one. 150 becomes 100,
  // which is no change and sets no bit.
  owner->SetSupply(150);
  EXPECT_EQ(owner->GetSupply(), 100);
  EXPECT_EQ(owner->BattalionDirtyBits(), 0) << "held to 100: no change";
  owner->SetMorale(-5);
  owner->SetFatigue(30);
  EXPECT_EQ(owner->GetMorale(), 0);
  Bytes dirty;
  SendDirty(owner, copy, &dirty);
  // 0x0C holds two bits, one for morale and one for fatigue. Supply has no byte here, because
  // neither of its calls changed it.
  EXPECT_EQ(dirty, (Bytes{0x00, 0x01, 0x0C, 0, 30})) << "the part's bit, the changes, morale then fatigue";
  EXPECT_EQ(copy->GetMorale(), 0);
  EXPECT_EQ(copy->GetFatigue(), 30);
}

TEST_F(BattalionTest, SupplyNeedsFollowTheVehiclesAndTheMovementType) {
  // The elements are set before the battalion is built so that its roster gets them: 3 + 3 + 2 = 8
  // vehicles.
  UnitData(kArmorBattalion).NumElements[0] = 3;
  UnitData(kArmorBattalion).NumElements[1] = 3;
  // The third slot is given a vehicle type as well as a count. Vehicle types are stored less 100,
  // like the other class indexes.
  UnitData(kArmorBattalion).VehicleType[2] = kTankVehicle - 100;
  UnitData(kArmorBattalion).NumElements[2] = 2;
  BattalionClass* unit = Battalion();
  ASSERT_EQ(unit->CountVehicles(), 8);
  unit->SetSupply(50);
  // Eight vehicles at half supply lack half of their full need: 8 x 50 / 100 = 4.
  EXPECT_EQ(unit->GetSupplyNeed(), 4);
  EXPECT_EQ(unit->SupplyNeed(true), 4);
  EXPECT_EQ(unit->GetFuelNeed(), 4) << "tracked";
  // The unit is already built, so the changed result shows that the movement type is read from the
  // class data at each call.
  UnitData(kArmorBattalion).MovementType = MoveFoot;
  EXPECT_EQ(unit->GetFuelNeed(), 0) << "on foot";
  UnitData(kArmorBattalion).MovementType = MoveTracked;
  unit->Supply(2, 4);
  // Multiplying by 100 comes before dividing by the vehicles. In whole numbers 4 / 8 would be 0,
  // while 400 / 8 gives the 50 points that fill the unit up.
  EXPECT_EQ(unit->GetSupply(), 50 + (2 + 2) * 100 / 8);

  BattalionClass* empty = Battalion();
  // An empty roster leaves no vehicle to divide the delivery by, so the supply has to stay as it
  // was.
  empty->SetRoster(0);
  empty->SetSupply(10);
  empty->Supply(5, 5);
  EXPECT_EQ(empty->GetSupply(), 10) << "a battalion without vehicles takes nothing";
}

TEST_F(BattalionTest, MoraleIsRegainedTowardThePresentStrength) {
  gCampAIInputs.MoraleRegainRate = 60;
  BattalionClass* unit = Battalion();  // 5 vehicles at full strength
  unit->SetSlotVehicles(1, 0);         // 3 of 5: strength 60
  unit->SetMorale(20);
  unit->SetBrokenQuiet(true);
  EXPECT_NE(unit->CheckMorale(10), 0) << "20 + 60 x 60 x 10 / 6000 = 26: still broken";
  EXPECT_EQ(unit->GetMorale(), 26);
  // 26 + 60 x 60 x 100 / 6000 would be 86, but morale cannot rise above the strength of 60.
  // Reaching it clears the broken state, hence the 0.
  EXPECT_EQ(unit->CheckMorale(100), 0) << "past the strength: held there and unbroken";
  EXPECT_EQ(unit->GetMorale(), 60);
  EXPECT_FALSE(unit->IsBroken());
}

TEST_F(BattalionTest, SpeedsFollowTheLightTheTacticAndTheUnitsState) {
  UnitData(kArmorBattalion).MaxSpeed = 40;
  BattalionClass* unit = Battalion();
  CurrentCampaign().SetCurrentTime(12 * kCampaignHour);
  // 40 x 1.5 = 60. The road speed of 48 is 80 percent of that and the combat speed of 36 is 60
  // percent.
  EXPECT_EQ(unit->GetFullSpeed(), 60) << "tactic 0 moves half as fast again";
  EXPECT_EQ(unit->GetRoadSpeed(), 48);
  EXPECT_EQ(unit->GetCombatSpeed(), 36);
  CurrentCampaign().SetCurrentTime(2 * kCampaignHour);
  // 70 percent of the daylight 60. The dawn value below, 51, is 85 percent of it.
  EXPECT_EQ(unit->GetFullSpeed(), 42) << "night";
  CurrentCampaign().SetCurrentTime(6 * kCampaignHour);
  EXPECT_EQ(unit->GetFullSpeed(), 51) << "dawn";
  CurrentCampaign().SetCurrentTime(12 * kCampaignHour);
  unit->SetBrokenQuiet(true);
  // Twice the road speed of 48.
  EXPECT_EQ(unit->GetUnitSpeed(), 96) << "a broken battalion doubles its speeds; without a schedule, the road one";
  // Cleared before the engaged check, since a broken unit's combat speed would be doubled too.
  unit->SetBrokenQuiet(false);
  unit->SetEngaged(true);
  EXPECT_EQ(unit->GetUnitSpeed(), 36) << "engaged: its combat speed";
}

TEST_F(BattalionTest, DefendingAnEnemyObjectiveBecomesItsCapture) {
  // Owned by team 2 while the battalion belongs to team 1, which is what turns the defence into a
  // capture.
  TestCampEntity* enemyTown = Add(kTownObjective, 20, 20, 2);
  BattalionClass* unit = Battalion();
  unit->SetUnitOrders(GroundOrders::defend, enemyTown->Id());
  EXPECT_EQ(unit->GetUnitOrders(), GroundOrders::capture);
  EXPECT_EQ(unit->GetUnitObjectiveID(), enemyTown->Id());
  EXPECT_EQ(unit->GetFinalHeading(), BattalionClass::kNoHeading);
  GridIndex x = 0, y = 0;
  ASSERT_TRUE(unit->GetUnitDestination(&x, &y));
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 20);
  EXPECT_NE(unit->GetUnitFlags() & UnitFlag::moving, 0u) << "on the move";
  EXPECT_NE(unit->GetUnitFlags() & UnitFlag::replan, 0u) << "re-planning wanted";

  // The whole flag word is compared, so a repeated order may neither set nor clear a bit.
  const uint32_t flags = unit->GetUnitFlags();
  unit->SetUnitOrders(GroundOrders::capture, enemyTown->Id());
  EXPECT_EQ(unit->GetUnitFlags(), flags) << "the present order changes nothing";
}

TEST_F(BattalionTest, TheFrontDirectionIsEightForThreeEquallyNearNeighbours) {
  TestCampEntity* centre = Add(kTownObjective, 30, 30, 1);
  // The three neighbours lie exactly ten cells from the centre, so none is nearer. They are linked
  // in stages to separate a tie of two from a tie of three.
  TestCampEntity* north = Add(kTownObjective, 30, 40, 1);
  TestCampEntity* east = Add(kTownObjective, 40, 30, 1);
  TestCampEntity* south = Add(kTownObjective, 30, 20, 1);
  centre->Link(north);
  centre->Link(east);
  BattalionClass* unit = Battalion();
  const int two = unit->GetFrontDirection(centre, +1, 1);
  EXPECT_NE(two, 8) << "two ties still give a direction";
  centre->Link(south);
  EXPECT_EQ(unit->GetFrontDirection(centre, +1, 1), 8);
  EXPECT_EQ(unit->GetFrontDirection(nullptr, +1, 1), 8);
  TestCampEntity* lone = Add(kTownObjective, 50, 50, 1);
  // An objective without links gives 0, unlike the 8 returned for a null objective.
  EXPECT_EQ(unit->GetFrontDirection(lone, +1, 1), 0) << "no links";
}

TEST_F(BattalionTest, InAggregateFormTheRadarGoesToAcquisitionThenGuidance) {
  gCampAIInputs.MinExpToFirePreGuide = 100;  // no guidance at once
  BattalionClass* site = Battalion(kAirDefenseBattalion);
  ASSERT_TRUE(site->IsAggregate());
  // Each call moves one step, from off to acquire to guide, with no change of the clock in
  // between. Once at guide it stays there.
  EXPECT_EQ(site->StepRadar(1, 1, 0.0f), RadarMode::acquire);
  EXPECT_EQ(site->StepRadar(1, 1, 0.0f), RadarMode::guide);
  EXPECT_EQ(site->StepRadar(1, 1, 0.0f), RadarMode::guide);

  gCampAIInputs.MinExpToFirePreGuide = 0;  // skill 80: guidance at once when rand() % 100 < 80
  BattalionClass* quick = Battalion(kAirDefenseBattalion);
  // Seeded directly before the step, so that 41 is the number drawn. 41 is below 80, so
  // acquisition is skipped; another draw in between would use that number up.
  platform::Srand(1);  // 41
  EXPECT_EQ(quick->StepRadar(1, 1, 0.0f), RadarMode::guide);

  BattalionClass* blind = Battalion(kAirDefenseBattalion);
  blind->SetRoster(0);
  EXPECT_EQ(blind->StepRadar(1, 1, 0.0f), RadarMode::off) << "no radar vehicle";
}

// Gives the same figures for any site. Times are in milliseconds, and the 20000 used by the test
// lies within all the ranges.
bool TestRadar(int, RadarSiteData* data) {
  data->timeToSearch1 = data->timeToSearch2 = data->timeToSearch3 = 1000;
  data->timeToAcquire = 1000;
  data->timeToCoast = 5000;
  data->rangeToSearch1 = data->rangeToSearch2 = data->rangeToSearch3 = 100000.0f;
  data->rangeToAcquire = data->rangeToGuide = 50000.0f;
  data->maxMissilesInTheAir = 2;
  return true;
}

TEST_F(BattalionTest, DeaggregatedTheRadarStepsUpOnlyThroughTheChangingStepAndDownOneAtATime) {
  SetRadarSiteDataSource(TestRadar);
  BattalionClass* site = Battalion(kAirDefenseBattalion);
  // Out of aggregate form the steps depend on the clock and the site's times, not merely on the
  // number of calls.
  site->SetAggregate(false);
  vuxGameTime.store(10000);
  site->SetRadarMode(RadarMode::search1);
  // Current and pending modes start out equal, so no change is under way at the first step.
  site->SetPendingRadarMode(RadarMode::search1);
  EXPECT_EQ(site->StepRadar(1, 0, 20000.0f), RadarMode::search1) << "without a target seen it stays";
  // 2000 ms later, longer than the 1000 ms that a search takes, so with a target seen the next
  // search becomes pending.
  vuxGameTime.store(12000);
  EXPECT_EQ(site->StepRadar(1, 1, 20000.0f), RadarMode::changing);
  EXPECT_EQ(site->GetPendingRadarMode(), RadarMode::search2);
  vuxGameTime.store(12100);
  // Losing the target lowers the pending mode at once, but the radar still reports changing. The
  // next call, at the same clock, arrives at search 1.
  EXPECT_EQ(site->StepRadar(1, 0, 20000.0f), RadarMode::changing) << "search 2 loses the target";
  EXPECT_EQ(site->GetPendingRadarMode(), RadarMode::search1);
  EXPECT_EQ(site->StepRadar(1, 0, 20000.0f), RadarMode::search1) << "one step down";
}

TEST_F(BattalionTest, RadarGuidedWeaponsWaitForGuidanceAndRoomInTheAir) {
  // This flag makes the weapon depend on the radar. The cannon goes without it and can fire
  // whatever the radar does.
  Weapon(kSamWeapon).Flags = 0x4;
  BattalionClass* site = Battalion(kAirDefenseBattalion);
  EXPECT_EQ(site->CanFireWeapon(kSamWeapon - 100), 0) << "radar off";
  site->SetRadarMode(RadarMode::guide);
  EXPECT_EQ(site->CanFireWeapon(kSamWeapon - 100), 1);
  // One missile is already the limit here, because no data source is installed. The limit of two
  // in TestRadar does not apply.
  site->SetMissilesInFlight(1);
  EXPECT_EQ(site->CanFireWeapon(kSamWeapon - 100), 0) << "no radar data: one missile at a time";
  EXPECT_EQ(site->CanFireWeapon(kCannonWeapon - 100), 1) << "other weapons fire";
}

TEST_F(BattalionTest, ABattalionOfABrigadeTakesItsNameItsFlagAndItsPlace) {
  auto* brigade = AddUnit<TestGroundUnit>(kBrigade, 5, 5, 1);
  // Set before the element is made, since NewBattalion passes the name on when it builds the
  // battalion.
  brigade->SetNameId(17);
  BattalionClass* element = NewBattalion(kArmorBattalion, brigade);
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->GetNameId(), 17);
  EXPECT_EQ(element->GetUnitParentId(), brigade->Id());
  EXPECT_FALSE(element->IsTopLevel());
  BattalionClass* alone = NewBattalion(kArmorBattalion, nullptr);
  EXPECT_TRUE(alone->IsTopLevel());
  EXPECT_EQ(NewBattalion(kBrigade, nullptr), nullptr) << "not a battalion type";
  Release(element);
  Release(alone);
}

}  // namespace
