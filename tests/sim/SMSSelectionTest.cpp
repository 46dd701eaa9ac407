// The stores' selection: finding by class, the alternating step after releases, the air-to-air
// step through missiles and gun, the radar missile pick, the fire control mode of a type, and the
// coolant's timeline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SMSTestSupport.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/SimWeapon.h"

namespace simtest {
namespace {

// AirToAir puts one store on each station, so a hardpoint number in the tables below stands for
// one specific missile. Empty brings a station to its state after a release without running one,
// which lets the selection be tested apart from arming and timing.
class SMSSelectionTest : public SMSTest {
 protected:
  // Gun on 0, radar 13, 48, 61 on 1..3, infrared 16, 17, 18 on 4..6.
  std::unique_ptr<SMSClass> AirToAir(AircraftClass* aircraft) {
    return Stores(aircraft, {{kGun, 100}, {kRadar13, 1}, {kRadar48, 1}, {kRadar61, 1}, {kIR16, 1}, {kIR17, 1}, {kIR18, 1}});
  }
  static void Empty(SMSClass& sms, int n) {
    WeaponStation& station = *sms.hardpoints[static_cast<size_t>(n)];
    // The loop relies on DetachFromStation moving the head of the chain on, so w must be detached
    // before its reference is dropped. The count is then set to zero to agree with the empty
    // chain.
    while (SimWeapon* w = station.weapons) {
      sms.DetachFromStation(n, w);
      VuDeReferenceEntity(w);
    }
    station.weaponCount = 0;
  }
};

TEST_F(SMSSelectionTest, FindingAClassThatIsNotCarriedClearsTheSelection) {
  auto sms = Stores(Jet(), {{kGun, 100}, {kBomb, 1}, {kBomb, 1}});
  EXPECT_EQ(sms->FindWeaponClass(2, 1), 1);
  EXPECT_EQ(sms->curHardpoint, 1);
  EXPECT_EQ(sms->curWeapon, sms->hardpoints[1]->weapons);
  EXPECT_EQ(sms->FindWeaponClass(2, 1), 1) << "the current station still holds the class";
  EXPECT_EQ(sms->curHardpoint, 1);
  // Giving station 1 another class stands in for its bombs being gone: the current station no
  // longer matches, so the search moves on to station 2.
  sms->hardpoints[1]->SetWeaponClass(9);
  EXPECT_EQ(sms->FindWeaponClass(2, 1), 1) << "the next station of the class";
  EXPECT_EQ(sms->curHardpoint, 2);
  // A failed search does not keep the old selection. It returns 0 and resets weapon, type, class
  // and id together, so none of them still describes the bomb.
  EXPECT_EQ(sms->FindWeaponClass(7, 1), 0);
  EXPECT_EQ(sms->curWeapon, nullptr);
  EXPECT_EQ(sms->curWeaponType, wtNone);
  EXPECT_EQ(sms->curWeaponClass, SMSClass::kNoClass);
  EXPECT_EQ(sms->curWeaponId, -1);
}

TEST_F(SMSSelectionTest, AfterEachReleaseTheNextStoreComesFromTheOtherSide) {
  auto sms = Stores(Jet(), {{kGun, 100}, {kBomb, 1}, {kBomb, 1}, {kBomb, 1}, {kBomb, 1},
                                {kBomb, 1}, {kBomb, 1}, {kBomb, 1}, {kBomb, 1}});
  ASSERT_EQ(sms->NumHardpoints(), 9);
  sms->SetCurrentHardpoint(1, sms->hardpoints[1]->weapons);
  std::vector<int> order;
  // The station is emptied before the step, as a release would leave it, so the step has to pass
  // it over. The size limit stops the loop if the selection does not run out after the eight
  // bombs.
  while (sms->curWeapon != nullptr && order.size() < 10) {
    order.push_back(sms->curHardpoint);
    Empty(*sms, sms->curHardpoint);
    sms->SelectNextWeapon(1);
  }
  // Stations n and 9 - n form a pair: 1 is followed by 8, and with 1 then empty the next is 2,
  // followed by 7. The load thus comes off from the outside in.
  EXPECT_EQ(order, (std::vector<int>{1, 8, 2, 7, 3, 6, 4, 5}));
}

TEST_F(SMSSelectionTest, TheAirToAirStepFollowsItsOrderForEachModeAndStore) {
  struct Row {
    int masterMode;
    int from;  // hardpoint selected before the step
    int to;    // hardpoint after it, -1 for a cleared selection
  };
  // Chained together, the missile mode rows form one cycle through the whole load: 0, 1, 2, 3, 6,
  // 4, 5 and back to the gun on 0. Dogfight leaves it at infrared 17, going to the radar pick
  // where missile mode goes to the gun.
  const Row rows[] = {
      {SimFireControl::kMissile, 0, 1},         // the gun: the radar pick
      {SimFireControl::kMissile, 4, 5},         // infrared 16: 17
      {SimFireControl::kMissile, 6, 4},         // infrared 18: 16
      {SimFireControl::kMissile, 5, 0},         // infrared 17: the gun
      {SimFireControl::kMissile, 1, 2},         // radar 13: the pick gives 48
      {SimFireControl::kMissile, 2, 3},         // radar 48: 61
      {SimFireControl::kMissile, 3, 6},         // radar 61: infrared present, so 18 before the gun
      {SimFireControl::kDogfight, 4, 5},        // dogfight, infrared 16: 17
      {SimFireControl::kDogfight, 6, 4},        // dogfight, infrared 18: 16
      {SimFireControl::kDogfight, 5, 1},        // dogfight, anything else: the radar pick
      {SimFireControl::kMissileOverride, 5, 0}, // override, infrared 17: the gun
      {SimFireControl::kNav, 4, -1},            // any other mode clears
  };
  for (const Row& row : rows) {
    AircraftClass* aircraft = Jet(row.masterMode);
    auto sms = AirToAir(aircraft);
    sms->SetCurrentHardpoint(row.from, sms->hardpoints[static_cast<size_t>(row.from)]->weapons);
    sms->StepAAMissile();
    const std::string where = std::to_string(row.masterMode) + " from " + std::to_string(row.from);
    if (row.to < 0) {
      EXPECT_EQ(sms->curWeapon, nullptr) << where;
    } else {
      // Station and weapon are checked together, because a step that changed one without the other
      // would leave a selection at odds with itself.
      EXPECT_EQ(sms->curHardpoint, row.to) << where;
      EXPECT_EQ(sms->curWeapon, sms->hardpoints[static_cast<size_t>(row.to)]->weapons) << where;
    }
  }
}

TEST_F(SMSSelectionTest, TheRadarPickTriesItsOrderFromTheCurrentSpecific) {
  struct Row {
    std::vector<int> emptied;
    int from, to;
  };
  const Row rows[] = {
      {{}, 2, 3},            // 48: 61
      {{3}, 2, 6},           // 48 without 61: infrared 18
      {{3, 4, 5, 6}, 2, 0},  // 48, no 61 and no infrared: the gun
      {{2, 3}, 1, 1},        // 13 alone: itself
  };
  for (const Row& row : rows) {
    auto sms = AirToAir(Jet(SimFireControl::kMissile));
    // Emptying comes before selecting, so the selected weapon is one that is still on its station.
    for (int n : row.emptied) Empty(*sms, n);
    sms->SetCurrentHardpoint(row.from, sms->hardpoints[static_cast<size_t>(row.from)]->weapons);
    // The 13 passes its own specific, and with 48 and 61 gone the pick stays on it although
    // infrared missiles are still carried. The other rows pass 99, which no missile of AirToAir
    // has.
    sms->SelectRadarMissile(row.from == 1 ? 13 : 99);
    EXPECT_EQ(sms->curHardpoint, row.to) << row.from << " with " << row.emptied.size() << " emptied";
  }
}

TEST_F(SMSSelectionTest, AWeaponTypePutsTheFireControlIntoItsMode) {
  struct Row {
    int type, master, sub;
  };
  const Row rows[] = {
      {wtAim9, SimFireControl::kMissile, 4},  {wtAim120, SimFireControl::kMissile, 5},
      {wtAgm88, SimFireControl::kAirGroundHARM, 15}, {wtMk84, SimFireControl::kAirGroundBomb, SimFireControl::kCCRP},
      {wtLAU, SimFireControl::kAirGroundBomb, SimFireControl::kRCKT},  {wtGuns, SimFireControl::kGun, SimFireControl::kSTRAF},
  };
  for (const Row& row : rows) {
    AircraftClass* aircraft = Jet();
    auto sms = Stores(aircraft, {{kGun, 100}});
    // The stores carry just a gun, so the mode follows from the type passed in and not from what
    // hangs on the jet.
    sms->SetModeForWeaponType(row.type, 2);
    EXPECT_EQ(aircraft->FCC->GetMasterMode(), row.master) << row.type;
    EXPECT_EQ(aircraft->FCC->GetSubMode(), row.sub) << row.type;
  }
  AircraftClass* aircraft = Jet(SimFireControl::kDogfight);
  auto sms = Stores(aircraft, {{kGun, 100}});
  sms->SetModeForWeaponType(wtAim120, 1);
  EXPECT_EQ(aircraft->FCC->GetMasterMode(), SimFireControl::kDogfight) << "dogfight keeps its master mode";
  EXPECT_EQ(aircraft->FCC->GetSubMode(), 5);
}

TEST_F(SMSSelectionTest, TheCoolantCoolsInThreeSecondsLasts5400AndWarmsIn60) {
  AircraftClass* aircraft = Jet();
  MakePlayer(aircraft);
  auto sms = AirToAir(aircraft);
  const float saved = gMajorFrameSec;
  // Half a second is exact in binary, so thousands of frames add up without drift and the state
  // changes can be checked to the frame. The value is saved and restored here because this fixture
  // does not do it.
  gMajorFrameSec = 0.5f;
  sms->SetMasterArm(SimStores::kSim);
  EXPECT_EQ(sms->coolantState, 1);
  auto runFor = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / gMajorFrameSec + 0.5f); ++i) sms->Exec();
  };
  runFor(2.5f);
  EXPECT_EQ(sms->coolantState, 1);
  runFor(0.5f);
  EXPECT_EQ(sms->coolantState, 2) << "cool after 3 s";
  // The 5400 s run from the start of cooling: 3 s to get cold and 5397 s after that, of which this
  // leaves the last half second.
  runFor(5396.5f);
  EXPECT_EQ(sms->coolantState, 2);
  runFor(0.5f);
  EXPECT_EQ(sms->coolantState, 3) << "the supply is gone after 5400 s";
  runFor(59.5f);
  EXPECT_EQ(sms->coolantState, 3);
  runFor(0.5f);
  EXPECT_EQ(sms->coolantState, 0) << "warm 60 s later";
  // The timer is back at the 3 s of a full cooling, ready for the next start.
  EXPECT_FLOAT_EQ(sms->coolTimer, 3.0f);
  gMajorFrameSec = saved;
  SimDriver.SetPlayerEntity(nullptr);
}

TEST_F(SMSSelectionTest, TheDomainStepMovesToAnotherKindOfStoreAndWaitsForARelease) {
  AircraftClass* aircraft = Jet();
  auto sms = Stores(aircraft, {{kGun, 100}, {kBomb, 2}, {kIR16, 1}, {kBomb, 1}});
  // The argument is matched with the domain in the weapon record: 2 for the bomb and 1 for the
  // missiles. The step also sets the fire control's mode, so selection and mode change together.
  EXPECT_EQ(sms->StepWeaponClass(2), wtMk84);
  EXPECT_EQ(sms->curHardpoint, 1);
  EXPECT_EQ(aircraft->FCC->GetMasterMode(), SimFireControl::kAirGroundBomb);
  EXPECT_EQ(aircraft->FCC->GetSubMode(), SimFireControl::kCCRP);
  EXPECT_EQ(sms->StepWeaponClass(2), wtMk84) << "the other bomb station holds the same store";
  EXPECT_EQ(sms->curHardpoint, 1);
  // The flag is raised by hand, so no bomb leaves and the same step can be repeated once it is
  // cleared.
  sms->smsFlags |= SMSBaseClass::kReleaseInProgress;
  EXPECT_EQ(sms->StepWeaponClass(1), wtMk84) << "nothing changes while a release runs";
  EXPECT_EQ(sms->curHardpoint, 1);
  sms->smsFlags &= ~SMSBaseClass::kReleaseInProgress;
  EXPECT_EQ(sms->StepWeaponClass(1), wtAim9);
  EXPECT_EQ(sms->curHardpoint, 2);
  EXPECT_EQ(aircraft->FCC->GetMasterMode(), SimFireControl::kMissile);
  EXPECT_EQ(aircraft->FCC->GetSubMode(), 4);
}

TEST_F(SMSSelectionTest, TheCountOfTheCurrentKindSumsItsStations) {
  gClassTables.weapons[kGun].Flags = 0x20;  // a tracer gun: ten counts a round
  auto sms = Stores(Jet(), {{kGun, 51}, {kBomb, 2}, {kBomb, 3}});
  sms->FindWeaponClass(2, 1);
  // The count is not updated by the selection itself, so each change is followed by an Exec. Both
  // bomb stations count, 2 + 3 = 5; with nothing selected the count is -1, not 0.
  sms->Exec();
  EXPECT_EQ(sms->curWeaponCount, 5);
  sms->SetCurrentHardpoint(0, sms->hardpoints[0]->weapons);
  sms->Exec();
  EXPECT_EQ(sms->curWeaponCount, 51) << "the gun's rounds";
  sms->SetCurrentHardpoint(-1, nullptr);
  sms->curHardpoint = -1;
  sms->Exec();
  EXPECT_EQ(sms->curWeaponCount, -1);
}

}  // namespace
}  // namespace simtest
