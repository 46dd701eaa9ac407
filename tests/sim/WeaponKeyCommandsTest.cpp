// The pickle, trigger, detents, missile step, overrides, weapon selectors and missile requests.
#include <gtest/gtest.h>

#include "SimKeysTestSupport.h"
#include "app/PlayerOptions.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/input/SimInputs.h"
#include "sim/sensors/LaserPod.h"

namespace keystest {
namespace {

using Calls = std::vector<std::string>;
using FCC = FireControlComputer;

// Fixture for the weapon keys, on top of the aircraft, fire control computer, stores and displays
// of SimKeysTest. In the tests Press sends the key down and Call with 0 its release; TakeCalls
// hands over the recorded radar calls and empties the record, so each check sees only what came
// since the last one.
class WeaponKeysTest : public SimKeysTest {
 protected:
  // A targeting pod on the aircraft, the laser armed in the laser mode, the right hardpoint on.
  void LaserReady() {
    // The aircraft takes ownership of the pod.
    aircraft->AddSensor(std::make_unique<LaserPodClass>(5, aircraft));
    fcc->SetMasterMode(FCC::AirGroundLaser);
    // A failing ASSERT leaves only this helper, not the test that called it; the test would go on
    // and fail at its own checks.
    ASSERT_EQ(fcc->GetMasterMode(), FCC::AirGroundLaser);
    fcc->laserArm = 1;
    aircraft->powerSwitches |= AircraftClass::kRightHardpoint;
  }
};

TEST_F(WeaponKeysTest, PickleAndTriggerHoldTheirFlagsWhileDown) {
  // The two flags follow the keys whichever way the avionics are set.
  for (bool realistic : {false, true}) {
    Realistic(realistic);
    Press("SimPickle");
    EXPECT_TRUE(gKeyboardControls.pickle);
    Call("SimPickle", 0);
    EXPECT_FALSE(gKeyboardControls.pickle);
    Press("SimTrigger");
    EXPECT_TRUE(gKeyboardControls.trigger);
    Call("SimTrigger", 0);
    EXPECT_FALSE(gKeyboardControls.trigger);
  }
}

TEST_F(WeaponKeysTest, PickleWithoutRealisticAvionicsOnlySetsTheFlag) {
  Realistic(false);
  // Recorder on AUTO, master arm on and laser ready: all that a realistic pickle acts on is in
  // place, so the untouched recorder and laser request can only be due to the avionics setting.
  aircraft->avtrSwitch = AircraftClass::kAvtrAuto;
  sms->SetMasterArm(SimStores::kArm);
  LaserReady();
  Press("SimPickle");
  EXPECT_TRUE(gKeyboardControls.pickle);
  EXPECT_EQ(recordingToggles, 0);
  EXPECT_EQ(aircraft->avtrTimer, 0.0f);
  EXPECT_EQ(fcc->autoLaserRequest, 0);
  // Without a player vehicle the flag still follows the key.
  aircraft->UnSetFlagNoDirty(0x10000);
  // Realistic avionics are switched on here, so that the absent player vehicle is what holds back
  // the laser request.
  Realistic(true);
  // The release comes first: the flag was still up from the earlier press and would have proved
  // nothing.
  Call("SimPickle", 0);
  Press("SimPickle");
  EXPECT_TRUE(gKeyboardControls.pickle);
  EXPECT_EQ(fcc->autoLaserRequest, 0);
}

TEST_F(WeaponKeysTest, TheAutomaticRecorderStartAndTheLaserRequestOfThePickle) {
  Realistic(true);
  LaserReady();
  aircraft->avtrSwitch = AircraftClass::kAvtrAuto;
  // With the recorder on AUTO, a safe master arm ends the command before the laser request, so
  // both stay untouched.
  sms->SetMasterArm(SimStores::kSafe);
  Press("SimPickle");
  EXPECT_EQ(recordingToggles, 0) << "master arm safe stops the command";
  EXPECT_EQ(fcc->autoLaserRequest, 0);
  sms->SetMasterArm(SimStores::kArm);
  // Set by hand to show that the accepted pickle also clears the latch.
  fcc->laserLatched = 1;
  Press("SimPickle");
  EXPECT_TRUE(recording);
  EXPECT_EQ(aircraft->avtrTimer, 30.0f);
  EXPECT_EQ(fcc->autoLaserRequest, 1);
  EXPECT_EQ(fcc->laserLatched, 0);
  // The trigger starts the recorder in the same way as the pickle. The command behind it is a
  // toggle, so asking again would stop the recording; the count must stay at 1.
  Press("SimTrigger");
  EXPECT_EQ(recordingToggles, 1) << "an already recording recorder is not asked again";
  aircraft->avtrSwitch = 0;
  sms->SetMasterArm(SimStores::kSafe);
  // Cleared so that the 1 expected below can only come from the next press.
  fcc->autoLaserRequest = 0;
  Press("SimPickle");
  EXPECT_EQ(fcc->autoLaserRequest, 1) << "without AUTO the master arm does not stop it";
}

TEST_F(WeaponKeysTest, TheTriggerDetentsFireTheLaserAndTheGun) {
  Realistic(true);
  LaserReady();
  // A request left by the pickle is pending; the first detent takes over from it and clears it.
  fcc->autoLaserRequest = 1;
  Press("SimTriggerFirstDetent");
  EXPECT_EQ(fcc->laserTrigger, 1);
  EXPECT_EQ(fcc->autoLaserRequest, 0);
  Call("SimTriggerFirstDetent", 0);
  EXPECT_EQ(fcc->laserTrigger, 0);
  // The second detent without the first: its release leaves the trigger at the first detent.
  Press("SimTriggerSecondDetent");
  // The second detent also raises the laser trigger, though the first was never pressed. After the
  // release the value is still 1, because the finger is taken to rest on the first detent.
  EXPECT_EQ(fcc->laserTrigger, 1);
  EXPECT_EQ(aircraft->secondDetent, 0) << "no gun in the laser mode";
  Call("SimTriggerSecondDetent", 0);
  EXPECT_EQ(fcc->laserTrigger, 1);
  EXPECT_EQ(aircraft->secondDetent, 0);
  // The gun fires from the second detent in dogfight.
  fcc->SetMasterMode(FCC::Dogfight);
  Press("SimTriggerSecondDetent");
  // The gun follows this field, which goes up only in a mode that has the gun and drops with the
  // release of the second detent.
  EXPECT_EQ(aircraft->secondDetent, 1);
  Call("SimTriggerSecondDetent", 0);
  EXPECT_EQ(aircraft->secondDetent, 0);
  // An inhibited laser is not triggered.
  fcc->ClearOverride();
  // The dogfight override has been cleared first, so the laser mode is set from a state without an
  // override.
  fcc->SetMasterMode(FCC::AirGroundLaser);
  // The releases of the second detent leave the trigger at 1, so it is zeroed by hand before the
  // inhibited press.
  fcc->laserTrigger = 0;
  fcc->laserInhibit = true;
  Press("SimTriggerFirstDetent");
  EXPECT_EQ(fcc->laserTrigger, 0);
  // Without realistic avionics the detents do nothing.
  fcc->laserInhibit = false;
  // The inhibit is lifted beforehand, which leaves the avionics setting as the only reason for the
  // trigger to stay at 0.
  Realistic(false);
  Press("SimTriggerFirstDetent");
  EXPECT_EQ(fcc->laserTrigger, 0);
}

TEST_F(WeaponKeysTest, MissileStepStepsTheWeaponInTheAirAndTheNoseWheelSteeringOnTheGround) {
  OnGround(true);
  AirframeClass& af = *aircraft->theAirframe;
  // Only this one bit is compared with its starting value, so the test does not depend on whether
  // the steering begins on or off.
  const uint32_t steering = af.flags & AirframeClass::NoseSteering;
  Realistic(false);
  Press("SimMissileStep");
  EXPECT_EQ(af.flags & AirframeClass::NoseSteering, steering) << "without realistic avionics nothing";
  Realistic(true);
  Press("SimMissileStep");
  EXPECT_NE(af.flags & AirframeClass::NoseSteering, steering);
  Press("SimMissileStep");
  EXPECT_EQ(af.flags & AirframeClass::NoseSteering, steering) << "two presses restore it";
}

TEST_F(WeaponKeysTest, TheOverrides) {
  Realistic(true);
  sms->SetMasterArm(SimStores::kArm);
  // The stores page starts on another display, so that the switch to the weapon display can be
  // seen.
  page.displayMode = SmsDrawable::Inventory;
  Press("SimSelectSRMOverride");
  EXPECT_EQ(fcc->GetMasterMode(), FCC::Dogfight);
  // The right display is told to change to the page group of the new master mode. The request is
  // only pending here; the test checks it, not the drawing.
  EXPECT_EQ(right->pending, MFDClass::kNewGroup);
  EXPECT_EQ(right->newGroup, fcc->GetMasterModeGroup());
  EXPECT_EQ(page.displayMode, SmsDrawable::Weapon);
  EXPECT_EQ(sms->changed, 1);
  // Pressed again in dogfight: nothing.
  right->pending = MFDClass::kNone;
  // Both values are ones that an accepted override would change. Finding them untouched shows that
  // the second press returned early.
  page.displayMode = SmsDrawable::Inventory;
  Press("SimSelectSRMOverride");
  EXPECT_EQ(right->pending, MFDClass::kNone);
  EXPECT_EQ(page.displayMode, SmsDrawable::Inventory);
  // From dogfight to the missile override: dogfight is left first.
  Press("SimSelectMRMOverride");
  EXPECT_EQ(fcc->GetMasterMode(), FCC::MissileOverride);
  // From the missile override back to dogfight.
  Press("SimSelectSRMOverride");
  EXPECT_EQ(fcc->GetMasterMode(), FCC::Dogfight);
  Press("SimDeselectOverride");
  // Which mode comes back is left open; it only must not be an override, and the right display
  // must follow it.
  EXPECT_NE(fcc->GetMasterMode(), FCC::Dogfight);
  EXPECT_NE(fcc->GetMasterMode(), FCC::MissileOverride);
  EXPECT_EQ(right->newGroup, fcc->GetMasterModeGroup());
}

TEST_F(WeaponKeysTest, TheAirToAirSelectorWithRealisticAvionics) {
  Realistic(true);
  fcc->SetMasterMode(FCC::Nav);
  // The controls start on A-G, so that the press has to set one flag and clear the other.
  avionicshook::UpFrontControls()->flags = ICPClass::ICP_AG;
  page.displayMode = SmsDrawable::Inventory;
  Press("SimNextAAWeapon");
  EXPECT_EQ(page.displayMode, SmsDrawable::Weapon);
  EXPECT_EQ(TakeCalls(), Calls{"SelectAirMode"});
  EXPECT_TRUE(avionicshook::UpFrontControls()->IsAA());
  EXPECT_FALSE(avionicshook::UpFrontControls()->IsAG());
  // The selector changes both displays, unlike the overrides, for which only the right one is
  // checked.
  EXPECT_EQ(left->pending, MFDClass::kNewGroup);
  EXPECT_EQ(right->pending, MFDClass::kNewGroup);
  // In dogfight with an AIM-120 current the sub mode is set straight to AIM-120.
  fcc->SetMasterMode(FCC::Dogfight);
  sms->curWeaponType = FCC::wtAim120;
  // The sub mode is first set to a different missile than the current weapon, so AIM-120 can only
  // come from the press.
  fcc->AssignSubMode(FCC::Aim9);
  Press("SimNextAAWeapon");
  EXPECT_EQ(fcc->GetMasterMode(), FCC::Dogfight);
  EXPECT_EQ(fcc->GetSubMode(), FCC::Aim120);
}

TEST_F(WeaponKeysTest, TheAirToGroundSelector) {
  Realistic(true);
  fcc->SetMasterMode(FCC::Nav);
  // The reverse of the air-to-air test: the controls start on A-A.
  avionicshook::UpFrontControls()->flags = ICPClass::ICP_AA;
  Press("SimNextAGWeapon");
  EXPECT_EQ(fcc->GetMasterMode(), FCC::Nav) << "the master mode is not changed";
  EXPECT_EQ(TakeCalls(), Calls{"SelectGroundMode"});
  EXPECT_TRUE(avionicshook::UpFrontControls()->IsAG());
  EXPECT_FALSE(avionicshook::UpFrontControls()->IsAA());
  fcc->SetMasterMode(FCC::Dogfight);
  Press("SimNextAGWeapon");
  // The record was emptied by the check above, so an empty list means that this press reached no
  // radar mode.
  EXPECT_EQ(TakeCalls(), Calls{}) << "nothing in an override";
}

TEST_F(WeaponKeysTest, TheSelectorsWithoutRealisticAvionicsGoThroughTheUpFrontControlsKeys) {
  Realistic(false);
  // Nothing is taken from the record between the two presses, so the check below covers their
  // order as well.
  Press("SimNextAAWeapon");
  Press("SimNextAGWeapon");
  // The up-front controls' A-A and A-G keys, each with its radar mode.
  EXPECT_EQ(TakeCalls(), (Calls{"SelectAirMode", "SelectGroundMode"}));
}

TEST_F(WeaponKeysTest, TheMissileRequests) {
  const struct {
    const char* command;
    // A pointer to member lets one loop drive the four request flags of the computer.
    bool FCC::*request;
  } rows[] = {
      {"SimToggleMissileCage", &FCC::missileCageCmd},
      {"SimToggleMissileSpotScan", &FCC::missileSpotScanCmd},
      {"SimToggleMissileBoreSlave", &FCC::missileBoreSlaveCmd},
      {"SimToggleMissileTDBPUncage", &FCC::missileUncageCmd},
  };
  for (const auto& row : rows) {
    fcc->*row.request = false;
    // The release is tried with the flag down: it must not raise a request by itself.
    Call(row.command, 0);
    EXPECT_FALSE(fcc->*row.request) << row.command << " on the release";
    Press(row.command);
    EXPECT_TRUE(fcc->*row.request) << row.command;
  }
  Press("SimFCCSubModeStep");
  EXPECT_EQ(TakeCalls(), Calls{});
}

// A powered Maverick is caged by setting its seeker up again; any other weapon asks the computer.
TEST_F(WeaponKeysTest, TheCageKeyResetsAPoweredMaverick) {
  MissileClass* mav = CurrentMissile(FCC::wtAgm65);
  // A set-up seeker, marked 1, is what the cage key resets to 0.
  mav->isSetup = 1;
  Press("SimToggleMissileCage");
  EXPECT_EQ(mav->isSetup, 0);
  EXPECT_FALSE(fcc->missileCageCmd);
  mav->isSetup = 1;
  // Without power the key falls through to the ordinary cage request and leaves the seeker as it
  // was.
  sms->mavPower = 0;
  Press("SimToggleMissileCage");
  EXPECT_EQ(mav->isSetup, 1) << "an unpowered Maverick";
  EXPECT_TRUE(fcc->missileCageCmd);
  fcc->missileCageCmd = false;
  sms->mavPower = 1;
  // Now the power is on but the current weapon is another type: both conditions are needed for the
  // reset.
  sms->curWeaponType = FCC::wtAim9;
  Press("SimToggleMissileCage");
  EXPECT_EQ(mav->isSetup, 1);
  EXPECT_TRUE(fcc->missileCageCmd);
}

// With realistic avionics the weapons of specific type 17 take no spot/scan or uncage request:
// the key clears a pending one; bore/slave is asked of every weapon.
TEST_F(WeaponKeysTest, TheSeekerRequestsOfTheWeaponsOfSpecificTypeSeventeen) {
  MissileClass* weapon = CurrentMissile(FCC::wtAim9);
  // The type record is shared by the entities of that type, so its specific byte is saved and
  // written back at the end. The loop uses only EXPECT checks, which do not return early, so the
  // last line is reached even when a row fails.
  auto* type = const_cast<VuEntityType*>(weapon->EntityType());
  ASSERT_NE(type, nullptr);
  const uint8_t specific = type->classInfo[4];
  const struct {
    bool realistic;
    int specific;
    bool request;
  } rows[] = {{true, 17, false}, {false, 17, true}, {true, 16, true}, {true, 0, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.specific) + (row.realistic ? " realistic" : ""));
    Realistic(row.realistic);
    type->classInfo[4] = static_cast<uint8_t>(row.specific);
    // The requests start as the opposite of what the row expects: a row that expects false starts
    // with a pending request and shows that the key clears it, one that expects true starts
    // without any. The rows with 16 and 0 show that 17 alone is treated differently.
    fcc->missileSpotScanCmd = fcc->missileUncageCmd = !row.request;
    fcc->missileBoreSlaveCmd = false;
    Press("SimToggleMissileSpotScan");
    Press("SimToggleMissileTDBPUncage");
    Press("SimToggleMissileBoreSlave");
    EXPECT_EQ(fcc->missileSpotScanCmd, row.request);
    EXPECT_EQ(fcc->missileUncageCmd, row.request);
    EXPECT_TRUE(fcc->missileBoreSlaveCmd);
  }
  type->classInfo[4] = specific;
}

}  // namespace
}  // namespace keystest
