// The stores' releases and jettisons: the ripple and its interval, the bank limit and the other
// refusals, the arming delay and burst altitude ladders, the emergency jettison on the ground, and
// jettisoned stations that keep nothing of their chain.
#include <gtest/gtest.h>

#include <cmath>

#include "SMSTestSupport.h"
#include "app/PlayerOptions.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/Bomb.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/SimWeapon.h"

namespace simtest {
namespace {

// The major frame length is a global, so the fixture pins it at 0.05 s for the length of a test
// and puts the old value back afterwards. Loops that move gSimElapsedMs on by 50 before Exec thus
// keep the clock and the frame in step.
class SMSReleaseTest : public SMSTest {
 protected:
  void SetUp() override {
    SMSTest::SetUp();
    savedFrame_ = gMajorFrameSec;
    gMajorFrameSec = 0.05f;
  }
  void TearDown() override {
    gMajorFrameSec = savedFrame_;
    SMSTest::TearDown();
  }
  // Armed, with the first bomb station selected and the counts of the frame taken.
  std::unique_ptr<SMSClass> Armed(AircraftClass* aircraft, std::vector<std::pair<int, int>> loadout) {
    auto sms = Stores(aircraft, std::move(loadout));
    // The order matters: the class search picks the current weapon, and the Exec after it takes
    // curWeaponCount for that selection. A ripple is limited by that count, so DropBomb needs it
    // taken beforehand.
    sms->SetMasterArm(SimStores::kArm);
    sms->FindWeaponClass(2, 1);
    sms->Exec();
    return sms;
  }
  // Adds up the stations themselves and not curWeaponCount, which follows the selection and is
  // refreshed by Exec, so the result holds right after a release. Class 2 is the bombs' class; a
  // gun's rounds are left out.
  static int BombsLeft(const SMSClass& sms) {
    int n = 0;
    for (const auto& station : sms.hardpoints) {
      if (station->GetWeaponClass() == 2) n += station->weaponCount;
    }
    return n;
  }
  float savedFrame_ = 0.0f;
};

TEST_F(SMSReleaseTest, ARippleOfThreeWithTwoBombsLeftReleasesTwo) {
  AircraftClass* aircraft = Jet();
  aircraft->SetDelta(500.0f, 0.0f, 0.0f);
  auto sms = Armed(aircraft, {{kGun, 100}, {kBomb, 1}, {kBomb, 1}});
  sms->rippleCount = 3;
  ASSERT_EQ(sms->curWeaponCount, 2);
  // The first bomb leaves within the call itself, and the rest of the ripple is left to Exec.
  EXPECT_EQ(sms->DropBomb(1), 1);
  EXPECT_EQ(BombsLeft(*sms), 1);
  EXPECT_EQ(sms->ripplesLeft, 1) << "min(3, 2 - 1)";
  EXPECT_NE(sms->smsFlags & SMSBaseClass::kReleaseInProgress, 0u);
  // Twenty frames of 50 ms make 1000 ms, in which the jet covers 500 ft at 500 ft/s, enough for
  // the one bomb still due. The flag must fall with the last bomb, because StepWeaponClass changes
  // nothing while it is set.
  for (int frame = 0; frame < 20; ++frame) {
    gSimElapsedMs += 50;
    sms->Exec();
  }
  EXPECT_EQ(BombsLeft(*sms), 0);
  EXPECT_EQ(sms->ripplesLeft, 0);
  EXPECT_EQ(sms->smsFlags & SMSBaseClass::kReleaseInProgress, 0u);
}

TEST_F(SMSReleaseTest, TheRippleIntervalIsTheSpacingOverTheGroundSpeedAndNeverDividesByZero) {
  struct Row {
    float vx, vy;
    int spacing;
    uint32_t ms;
  };
  // The spacing is in feet and the interval in milliseconds: 125 ft at 500 ft/s is 250 ms, and 300
  // and 400 ft/s combine to 500, so 100 ft takes 200 ms. Below 1 ft/s the speed counts as 1: 50 ft
  // at 0.2 ft/s gives 50000 ms and not 250000.
  const Row rows[] = {{500.0f, 0.0f, 125, 250}, {300.0f, 400.0f, 100, 200}, {0.0f, 0.0f, 125, 125000},
                      {0.2f, 0.0f, 50, 50000}};  // hovering: at least 1 ft/s
  for (const Row& row : rows) {
    AircraftClass* aircraft = Jet();
    // The climb of 50 ft/s must not count. With it the first row's speed would be about 502.5 ft/s
    // and its interval about 248 ms instead of 250.
    aircraft->SetDelta(row.vx, row.vy, -50.0f);
    auto sms = Stores(aircraft, {{kBomb, 1}});
    sms->rippleSpacing = row.spacing;
    EXPECT_EQ(sms->RippleInterval(), row.ms) << row.vx << " " << row.vy;
  }
}

TEST_F(SMSReleaseTest, NothingLeavesAt70DegreesOfBankOrWhenTheReleaseIsNotAllowed) {
  struct Row {
    const char* what;
    float bank;
    int arm;
    bool onGround;
    float g;
    bool clears;
  };
  // Bank is in radians: 1.2217305 is 70 degrees. The refusal for bank is the one here that leaves
  // the release request standing; the other three clear it in the fire control.
  const Row rows[] = {{"70 degrees of bank", 1.2217305f, SimStores::kArm, false, 1.0f, false},
                      {"master arm simulate", 0.0f, SimStores::kSim, false, 1.0f, true},
                      {"on the ground", 0.0f, SimStores::kArm, true, 1.0f, true},
                      {"negative g", 0.0f, SimStores::kArm, false, -0.5f, true}};
  for (const Row& row : rows) {
    AircraftClass* aircraft = Jet();
    auto sms = Armed(aircraft, {{kBomb, 2}});
    // The row's conditions come after Armed, which sets the master arm itself and would overwrite
    // an earlier setting.
    sms->SetMasterArm(row.arm);
    aircraft->SetYPR(0.0f, 0.0f, row.bank);
    if (row.onGround) aircraft->SetFlag(SimFlag::onGround);
    aircraft->theAirframe->nzcgb = row.g;
    EXPECT_EQ(sms->DropBomb(1), 0) << row.what;
    EXPECT_EQ(BombsLeft(*sms), 2) << row.what;
    // Each row has its own jet and with it its own fire control, so the count covers this one
    // DropBomb.
    EXPECT_EQ(Fcc(aircraft)->releaseRequestsCleared, row.clears ? 1 : 0) << row.what;
  }
  AircraftClass* aircraft = Jet();
  auto sms = Armed(aircraft, {{kBomb, 2}});
  aircraft->SetYPR(0.0f, 0.0f, 0.9f);
  EXPECT_EQ(sms->DropBomb(0), 1) << "52 degrees";
}

TEST_F(SMSReleaseTest, AReleasedBombFallsFromItsStationWithTheAircraftsVelocity) {
  AircraftClass* aircraft = Jet();
  aircraft->SetDelta(700.0f, 10.0f, 0.0f);
  auto sms = Armed(aircraft, {{kBomb, 1}});
  // The pointer has to be taken before the release, because curWeapon is null once the last bomb
  // of the kind has gone.
  auto* bomb = dynamic_cast<BombClass*>(sms->curWeapon);
  ASSERT_NE(bomb, nullptr);
  VuReferenceEntity(bomb);  // kept to look at after the release
  aircraft->SetPilotSlotCopy(4);  // the attached player's slot, which the fire message reports
  EXPECT_EQ(sms->DropBomb(0), 1);
  EXPECT_FLOAT_EQ(bomb->XDelta(), 700.0f);
  EXPECT_FLOAT_EQ(bomb->YDelta(), 10.0f);
  EXPECT_EQ(bomb->Parent(), aircraft);
  EXPECT_EQ(bomb->shooterPilotSlot, 4) << "its damage and end messages name the pilot who dropped it";
  EXPECT_EQ(sms->curWeapon, nullptr) << "nothing of the kind is left";
  EXPECT_EQ(sms->hardpoints[0]->weapons, nullptr);
  VuDeReferenceEntity(bomb);
}

TEST_F(SMSReleaseTest, TheArmingDelayAndBurstAltitudeStepThroughTheirLadders) {
  gClassTables.weapons[kBomb].Flags = 0x10;  // a cluster store
  auto sms = Armed(Jet(), {{kBomb, 2}});
  // The step grows with the value: 20 at 280, 30 at 480 and 40 at 980. From 1020 the ladder wraps
  // to 75, and the negative value stays as it is instead of being stepped.
  const std::pair<float, float> arming[] = {{280, 300}, {480, 510}, {980, 1020}, {1020, 75}, {-1, -1}};
  for (const auto& [from, to] : arming) {
    sms->armingDelay = from;
    sms->IncrementArmingDelay();
    EXPECT_FLOAT_EQ(sms->armingDelay, to) << from;
  }
  const std::pair<float, float> up[] = {{800, 1000}, {1500, 1800}, {2000, 2400}, {3100, 300}};
  for (const auto& [from, to] : up) {
    sms->burstAltitude = from;
    sms->IncrementBurstAltitude();
    EXPECT_FLOAT_EQ(sms->burstAltitude, to) << from;
  }
  // Down is not the exact reverse of up: 800 goes up by 200 to 1000, but 1000 goes down by 300 to
  // 700. The wraps differ too, from 3100 to 300 on the way up and from 300 to 3000 on the way
  // down.
  const std::pair<float, float> down[] = {{2000, 1600}, {1000, 700}, {500, 300}, {300, 3000}};
  for (const auto& [from, to] : down) {
    sms->burstAltitude = from;
    sms->DecrementBurstAltitude();
    EXPECT_FLOAT_EQ(sms->burstAltitude, to) << from;
  }
  // The two ripple settings wrap to different ends: the count goes from 18 to 0, while the spacing
  // goes from 175 to 25 and so does not become zero here.
  sms->rippleCount = 18;
  sms->IncrementRippleCount();
  EXPECT_EQ(sms->rippleCount, 0);
  sms->rippleSpacing = 175;
  sms->IncrementRippleSpacing();
  EXPECT_EQ(sms->rippleSpacing, 25);
}

TEST_F(SMSReleaseTest, EmergencyJettisonOnTheGroundWaitsForTheGroundJettisonSwitch) {
  SetRealisticAvionics(true);
  AircraftClass* aircraft = Jet();
  aircraft->SetFlag(SimFlag::onGround);
  auto sms = Armed(aircraft, {{kGun, 100}, {kBomb, 2}, {kBomb, 2}});
  // The refused call must leave the done flag clear as well as the bombs in place, so that the
  // second call, with the switch on, still does the whole jettison.
  sms->EmergencyJettison();
  EXPECT_EQ(BombsLeft(*sms), 4);
  EXPECT_EQ(sms->smsFlags & SMSBaseClass::kEmergencyJettisonDone, 0u);
  sms->gndJettEnable = 1;
  sms->EmergencyJettison();
  EXPECT_EQ(BombsLeft(*sms), 0);
  EXPECT_NE(sms->smsFlags & SMSBaseClass::kEmergencyJettisonDone, 0u);
  EXPECT_NE(sms->hardpoints[0]->weapons, nullptr) << "the gun stays";
}

TEST_F(SMSReleaseTest, AJettisonedStationKeepsNothingOfItsChain) {
  Fighter().RackMask = 0x2;
  AircraftClass* aircraft = Jet();
  auto sms = Armed(aircraft, {{0, 0}, {kBomb, 4}});
  ASSERT_NE(sms->hardpoints[1]->weapons, nullptr);
  // A second bomb behind the first is what gives the test its point: with a single store, clearing
  // the head of the chain would look the same as clearing all of it.
  ASSERT_NE(sms->hardpoints[1]->weapons->nextOnStation, nullptr);
  sms->JettisonStation(1);
  EXPECT_EQ(sms->hardpoints[1]->weapons, nullptr);
  EXPECT_EQ(sms->hardpoints[1]->weaponCount, 0);
  EXPECT_EQ(sms->classCount[2], 0);
  // The selected bomb hung on this station, so the selection must go with it; otherwise curWeapon
  // would point to a store the station no longer holds.
  EXPECT_EQ(sms->curWeapon, nullptr);
}

TEST_F(SMSReleaseTest, AReleasePendingInTheFireControlStartsNoRipple) {
  AircraftClass* aircraft = Jet();
  aircraft->SetDelta(500.0f, 0.0f, 0.0f);
  auto sms = Armed(aircraft, {{kBomb, 1}, {kBomb, 1}, {kBomb, 1}});
  sms->rippleCount = 3;
  Fcc(aircraft)->releasePending = true;
  // The call still drops its one bomb. Without the pending release, three bombs and a ripple count
  // of 3 would leave min(3, 3 - 1) = 2 to come.
  EXPECT_EQ(sms->DropBomb(1), 1);
  EXPECT_EQ(sms->ripplesLeft, 0);
  EXPECT_EQ(sms->smsFlags & SMSBaseClass::kReleaseInProgress, 0u);
}

// The aircraft names its target in the launch message of a radar-guided missile: the current
// missile is one by its seeker (its own radar, or homing on the launcher's); without a current
// missile it is none.
TEST_F(SMSReleaseTest, TheCurrentMissileIsRadarGuidedByItsSeeker) {
  AircraftClass* aircraft = Jet(SimFireControl::kMissile);
  auto sms = Stores(aircraft, {{0, 0}, {kIR16, 1}});
  EXPECT_FALSE(sms->CurrentWeaponRadarGuided()) << "nothing selected";
  sms->SelectIRMissile(16);
  auto* missile = dynamic_cast<MissileClass*>(sms->curWeapon);
  ASSERT_NE(missile, nullptr);
  // The missile is pointed at a local record, so the seeker can be varied without changing the
  // data it came with. The stores read the seeker at the call, so a new value needs no new
  // selection.
  const MissileInputData* own = missile->inputData;
  MissileInputData input;
  missile->inputData = &input;
  struct Row {
    int seeker;
    bool radar;
  };
  for (const Row row : {Row{0, false}, Row{1, true}, Row{3, false}, Row{4, false}, Row{6, true}, Row{7, true},
                        Row{8, false}}) {
    input.seekerType = row.seeker;
    EXPECT_EQ(sms->CurrentWeaponRadarGuided(), row.radar) << row.seeker;
  }
  // This must be put back before the test ends: input is destroyed before sms, which was declared
  // earlier, and the missile would be left pointing at a dead record.
  missile->inputData = own;
}

TEST_F(SMSReleaseTest, ALaunchedMissileLeavesItsStationAndTheNextComesFromTheOtherSide) {
  AircraftClass* aircraft = Jet(SimFireControl::kMissile);
  auto sms = Stores(aircraft, {{0, 0}, {kIR16, 1}, {0, 0}, {kIR16, 1}});
  sms->SelectIRMissile(16);
  ASSERT_EQ(sms->curHardpoint, 1);
  sms->SetMasterArm(SimStores::kSafe);
  EXPECT_EQ(sms->LaunchMissile(), 0) << "master arm safe";
  sms->SetMasterArm(SimStores::kArm);
  // Taken after the refused launch, so the assertion also shows that a safe master arm leaves the
  // missile selected.
  auto* missile = dynamic_cast<MissileClass*>(sms->curWeapon);
  ASSERT_NE(missile, nullptr);
  VuReferenceEntity(missile);  // kept to look at after the launch
  aircraft->SetPilotSlotCopy(4);  // the attached player's slot, which the fire message reports
  EXPECT_EQ(sms->LaunchMissile(), 1);
  EXPECT_NE(missile->launchState, MissileClass::Carried);
  EXPECT_EQ(missile->Parent(), aircraft);
  EXPECT_EQ(missile->shooterPilotSlot, 4) << "its damage and end messages name the pilot who fired it";
  EXPECT_EQ(sms->hardpoints[1]->weaponCount, 0);
  EXPECT_EQ(sms->hardpoints[1]->weapons, nullptr);
  EXPECT_EQ(sms->curHardpoint, 3);
  EXPECT_EQ(sms->smsFlags & SMSBaseClass::kReleaseInProgress, 0u);
  VuDeReferenceEntity(missile);
}

TEST_F(SMSReleaseTest, ARocketPodFiresItsSalvoOneRocketAtATime) {
  // The flags belong to the rocket's weapon entry, not the pod's, and are set before the stores
  // are built. With 0 the salvo runs on over several calls; with 0x1000 each call is a salvo of
  // its own.
  for (const uint16_t flags : {uint16_t{0}, uint16_t{0x1000}}) {
    gClassTables.weapons[kDefaultRocket].Flags = flags;
    AircraftClass* aircraft = Jet(SimFireControl::kAirGroundBomb);
    auto sms = Armed(aircraft, {{0, 0}, {kPod, 1}});
    sms->FindWeaponClass(1, 1);
    ASSERT_EQ(sms->curHardpoint, 1);
    SimWeapon* first = sms->hardpoints[1]->weapons;
    ASSERT_NE(first, nullptr);
    VuReferenceEntity(first);  // kept to look at after the salvo
    aircraft->SetPilotSlotCopy(4);
    int calls = 0, ends = 0;
    // The limit of 400 calls, 8 s at 20 ms each, ends the loop if the pod does not empty.
    // LaunchRocket's result adds up the ends of salvos, not the rockets fired.
    while (sms->hardpoints[1]->weaponCount > 0 && calls < 400) {
      ends += sms->LaunchRocket();
      gSimElapsedMs += 20;
      ++calls;
    }
    EXPECT_EQ(sms->hardpoints[1]->weaponCount, 0) << flags;
    EXPECT_EQ(sms->hardpoints[1]->weapons, nullptr) << flags;
    // Every call fires and ends with the one-rocket bit; otherwise the salvo ends once, when empty.
    EXPECT_EQ(ends, flags != 0 ? SMSBaseClass::kDefaultRocketCount : 1) << flags;
    EXPECT_EQ(sms->curWeapon, nullptr) << flags;
    EXPECT_EQ(sms->smsFlags & SMSBaseClass::kReleaseInProgress, 0u) << flags;
    EXPECT_EQ(first->shooterPilotSlot, 4) << "a rocket names the pilot who fired it; " << flags;
    VuDeReferenceEntity(first);
  }
}

TEST_F(SMSReleaseTest, ALaserBombTurnsTowardTheLitSpotButNotTowardASpotOutOfItsReach) {
  SetRealisticAvionics(true);
  AircraftClass* aircraft = Jet(SimFireControl::kAirGroundLaser);
  MakePlayer(aircraft);
  aircraft->SetPosition(0, 0, -10000);
  TestFireControl& fcc = *Fcc(aircraft);
  fcc.lasing = true;
  // Two frames of a laser bomb from the player's aircraft and of a plain one beside it.
  auto fall = [&](const float spot[3], float* guidedVz, float* plainVz) {
    // Index 0 is the plain bomb and 1 the guided one. Both start from the same point at the same
    // velocity and fall for the same two frames, so a difference in vertical speed comes from the
    // guidance.
    float vz[2] = {};
    for (int guided = 0; guided < 2; ++guided) {
      auto* bomb = static_cast<BombClass*>(CreateBomb(aircraft, kBomb, 0));
      EXPECT_EQ(vuDatabase->SilentInsert(bomb), 1);
      if (guided != 0) bomb->bombFlags |= BombClass::kLaserGuided;
      const float at[3] = {0.0f, 0.0f, -10000.0f}, v[3] = {600.0f, 0.0f, 0.0f};
      bomb->Release(at, v, 0.0f, nullptr);
      for (int i = 0; i < 3; ++i) fcc.spot[i] = spot[i];
      for (int frame = 0; frame < 2; ++frame) bomb->Exec();
      EXPECT_TRUE(std::isfinite(bomb->ZDelta()));
      vz[guided] = bomb->ZDelta();
    }
    *plainVz = vz[0], *guidedVz = vz[1];
  };
  float guided = 0.0f, plain = 0.0f;
  const float ahead[3] = {60000.0f, 0.0f, 0.0f};  // 9.5 degrees below the nose
  fall(ahead, &guided, &plain);
  // Z grows downward, so the greater vertical speed is the steeper descent.
  EXPECT_GT(guided, plain) << "turned down toward the spot";
  EXPECT_GT(fcc.timeToImpact, 0.0f);
  // A marker that guidance would overwrite: if it is still -1 after the second fall, no time to
  // impact was computed for the spot above.
  fcc.timeToImpact = -1.0f;
  const float above[3] = {6000.0f, 0.0f, -20000.0f};  // 10000 ft above: no fall reaches it
  fall(above, &guided, &plain);
  EXPECT_FLOAT_EQ(guided, plain) << "no guidance that frame";
  EXPECT_EQ(fcc.timeToImpact, -1.0f);
  SimDriver.SetPlayerEntity(nullptr);
}

TEST_F(SMSReleaseTest, TheFallTimeToAHeightHasNoAnswerAboveTheBombsReach) {
  struct Row {
    float vz, dz, t;
  };
  // The time solves dz = vz t + g t t / 2 with g near 32.18 and down positive: 5000 ft from rest
  // gives the root of 10000 / 32.18, about 17.63 s. A bomb rising at 50 ft/s passes 10 ft above
  // twice, and the earlier time is the answer; one at rest cannot get there, which gives -1.
  const Row rows[] = {{0.0f, 5000.0f, 17.629f}, {100.0f, 1000.0f, 5.3665f}, {0.0f, -10.0f, -1.0f}, {-50.0f, -10.0f, 0.2148f}};
  for (const Row& row : rows) EXPECT_NEAR(BombFallTime(row.vz, row.dz), row.t, 2e-3f) << row.vz << " " << row.dz;
}

}  // namespace
}  // namespace simtest
