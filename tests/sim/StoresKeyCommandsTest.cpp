// The stores page, jettison, master arm, bomb settings, laser arm, countermeasures and volume
// knobs.
#include <gtest/gtest.h>

#include <string>

#include "SimKeysTestSupport.h"
#include "app/PlayerOptions.h"
#include "sim/input/SimInputs.h"
#include "sim/keys/SimKeyCommands.h"

namespace keystest {
namespace {

using Calls = std::vector<std::string>;
using FCC = FireControlComputer;

// The test reads both the page's mode and the list of recorded calls, so a key that acts by
// another route than the mode is noticed too.
TEST_F(SimKeysTest, TheStoresPageKeys) {
  page.displayMode = SmsDrawable::Weapon;
  Press("SimStepSMSLeft");
  EXPECT_EQ(page.displayMode, SmsDrawable::Inventory) << "the weapon page steps back to the inventory";
  EXPECT_EQ(TakeCalls(), Calls{});
  Press("SimStepSMSRight");
  EXPECT_EQ(TakeCalls(), Calls{}) << "a bound name that does nothing";
  Press("SimSelectiveJettison");
  EXPECT_EQ(page.displayMode, SmsDrawable::SelJet);
  // The commands reach the page through sms->drawable, so with null they have to stop before using
  // it.
  sms->drawable = nullptr;
  Press("SimStepSMSLeft");
  EXPECT_EQ(TakeCalls(), Calls{}) << "without a stores page";
}

// Press is the key going down and Call with 0 the key coming up. The press saves the displays'
// pages and the stores page's mode, brings SMS up on the right display and starts the request with
// its timer at 1. The release puts FCR and Weapon back and clears the request.
TEST_F(SimKeysTest, EmergencyJettisonWithRealisticAvionicsShowsItsPageAndHoldsTheJettison) {
  Realistic(true);
  right->mode = MFDClass::FCR;
  left->mode = MFDClass::MENU;
  // The menu is not what the release should return to, so for a display showing MENU the page in
  // restoreMode is saved instead. Entry 0 of jettisonPages belongs to the left display.
  left->restoreMode = MFDClass::HSD;
  page.displayMode = SmsDrawable::Weapon;
  Press("SimEmergencyJettison");
  EXPECT_EQ(right->newMode, MFDClass::SMS);
  EXPECT_EQ(page.displayMode, SmsDrawable::EmergJet);
  EXPECT_EQ(aircraft->jettisonRequest, 1);
  EXPECT_EQ(aircraft->jettisonTimer, 1.0f);
  EXPECT_EQ(gSimKeys.jettisonPages[0], MFDClass::HSD) << "under the menu, the page before it";
  Call("SimEmergencyJettison", 0);
  EXPECT_EQ(right->newMode, MFDClass::FCR);
  EXPECT_EQ(page.displayMode, SmsDrawable::Weapon);
  EXPECT_EQ(aircraft->jettisonRequest, 0);
}

TEST_F(SimKeysTest, EmergencyJettisonReleaseRestoresOnlyWhatItsPressSaved) {
  // The press without realistic avionics jettisons at once and saves nothing; the release with
  // realistic avionics leaves the pages alone.
  Realistic(false);
  right->mode = MFDClass::FCR;
  page.displayMode = SmsDrawable::SelJet;
  Press("SimEmergencyJettison");
  // There is no holding without realistic avionics, so no request is left standing after the
  // press.
  EXPECT_EQ(aircraft->jettisonRequest, 0);
  Realistic(true);
  // These pages differ from the ones at the press, so a release that restored anything would be
  // seen to change them.
  right->newMode = MFDClass::HSD;
  page.displayMode = SmsDrawable::Weapon;
  Call("SimEmergencyJettison", 0);
  EXPECT_EQ(right->newMode, MFDClass::HSD);
  EXPECT_EQ(page.displayMode, SmsDrawable::Weapon);
}

// What the release does must depend on whether its press saved something, not on where the switch
// stands when the key comes up.
TEST_F(SimKeysTest, EmergencyJettisonOnTheGroundWithTheSwitchOffDoesNothingOnEitherEdge) {
  Realistic(true);
  OnGround(true);
  sms->gndJettEnable = 0;
  right->mode = MFDClass::FCR;
  right->newMode = MFDClass::FCR;
  page.displayMode = SmsDrawable::Weapon;
  Press("SimEmergencyJettison");
  EXPECT_EQ(aircraft->jettisonRequest, 0);
  EXPECT_EQ(page.displayMode, SmsDrawable::Weapon);
  // The switch turned on before the release: the release has nothing of the press to restore.
  sms->gndJettEnable = 1;
  // SelJet is not what the press saw, so if the release wrote Weapon back the check below would
  // fail.
  page.displayMode = SmsDrawable::SelJet;
  Call("SimEmergencyJettison", 0);
  EXPECT_EQ(right->newMode, MFDClass::FCR);
  EXPECT_EQ(page.displayMode, SmsDrawable::SelJet);
  // With the switch on the press acts.
  Press("SimEmergencyJettison");
  EXPECT_EQ(aircraft->jettisonRequest, 1);
}

// Stepping goes round from safe to sim to arm and back to safe. Only the steps to sim and to arm
// mark the stores as changed; the step back to safe and the three direct commands leave the mark
// alone.
TEST_F(SimKeysTest, TheMasterArmSwitch) {
  const struct {
    const char* command;
    int from, to;
    uint8_t changed;
  } rows[] = {
      {"SimStepMasterArm", SimStores::kSafe, SimStores::kSim, 1},
      {"SimStepMasterArm", SimStores::kSim, SimStores::kArm, 1},
      {"SimStepMasterArm", SimStores::kArm, SimStores::kSafe, 0},
      {"SimArmMasterArm", SimStores::kSafe, SimStores::kArm, 0},
      {"SimSafeMasterArm", SimStores::kArm, SimStores::kSafe, 0},
      {"SimSimMasterArm", SimStores::kSafe, SimStores::kSim, 0},
  };
  for (const auto& row : rows) {
    sms->SetMasterArm(row.from);
    // Cleared after the switch is set up, so that a mark found later comes from the key.
    sms->changed = 0;
    // The release is tried first, while the switch is still at its starting position; it must not
    // move it.
    Call(row.command, 0);
    EXPECT_EQ(sms->GetMasterArm(), row.from) << row.command << " on the release";
    Press(row.command);
    EXPECT_EQ(sms->GetMasterArm(), row.to) << row.command;
    EXPECT_EQ(sms->changed, row.changed) << row.command;
  }
}

TEST_F(SimKeysTest, TheBombSettingsAndTheLaserSwitch) {
  sms->pair = 0;
  Press("BombPairRelease");
  Press("BombRippleDecrement");
  Press("BombIntervalDecrement");
  EXPECT_EQ(TakeCalls(), (Calls{"SMSClass::DecreaseRipple", "SMSClass::DecreaseInterval"}));
  // Set before the switch is toggled, to show that switching the laser arm clears a firing laser
  // even when it goes on. SimLaserArmOff is tried the same way further down.
  fcc->laserFire = 1;
  Press("SimLaserArmToggle");
  EXPECT_EQ(fcc->laserArm, 1);
  EXPECT_EQ(fcc->laserFire, 0);
  Press("SimLaserArmToggle");
  EXPECT_EQ(fcc->laserArm, 0);
  Press("SimLaserArmOn");
  EXPECT_EQ(fcc->laserArm, 1);
  fcc->laserFire = 1;
  Press("SimLaserArmOff");
  EXPECT_EQ(fcc->laserArm, 0);
  EXPECT_EQ(fcc->laserFire, 0);
}

TEST_F(SimKeysTest, ChaffAndFlareRequests) {
  for (bool realistic : {false, true}) {
    Realistic(realistic);
    // Reset on each pass, or the requests of the first would make the second succeed by
    // themselves.
    aircraft->dropChaffCmd = aircraft->dropFlareCmd = 0;
    Press("SimDropChaff");
    Press("SimDropFlare");
    EXPECT_EQ(aircraft->dropChaffCmd, 1);
    EXPECT_EQ(aircraft->dropFlareCmd, 1);
  }
  // The program-0 override puts the selected program back when the key comes up.
  gSimKeys.programZeroOverride = true;
  // The release copies 2 into ewsProgram and sets savedProgram to 0, which uses up what the press
  // put aside.
  gSimKeys.savedProgram = 2;
  aircraft->ewsProgram = 0;
  Call("SimDropChaff", 0);
  EXPECT_EQ(aircraft->ewsProgram, 2);
  EXPECT_EQ(gSimKeys.savedProgram, 0);
  // A release whose press put nothing aside keeps the selected program.
  aircraft->ewsProgram = 3;
  // If the release before had left the override standing, this one would write savedProgram, now
  // 0, over the selected 3.
  Call("SimDropChaff", 0);
  EXPECT_EQ(aircraft->ewsProgram, 3);
  Press("SimToggleDropPattern", 3);
  EXPECT_EQ(TakeCalls(), Calls{"ToggleDropPattern(3,8)"});
}

// The numbers run against the names: Down adds 1 and Up takes 1 away, within 0 to 8. The missile
// and threat knobs answer only with realistic avionics, the two comm knobs in either case.
TEST_F(SimKeysTest, TheVolumeKnobsStopAtTheirEndsAndIgnoreAnAxisBoundKnob) {
  struct Row {
    const char* command;
    InputAxis axis;
    // A pointer to member lets one loop read and set a different knob for each row.
    float SimInputsClass::*knob;
    float step;
    bool needsAvionics;
  };
  const Row rows[] = {
      {"SimStepMissileVolumeDown", InputAxis::missileVolume, &SimInputsClass::missileVolume, 1.0f, true},
      {"SimStepMissileVolumeUp", InputAxis::missileVolume, &SimInputsClass::missileVolume, -1.0f, true},
      {"SimStepThreatVolumeDown", InputAxis::threatVolume, &SimInputsClass::threatVolume, 1.0f, true},
      {"SimStepThreatVolumeUp", InputAxis::threatVolume, &SimInputsClass::threatVolume, -1.0f, true},
      {"SimStepComm1VolumeDown", InputAxis::comm1Volume, &SimInputsClass::comm1Volume, 1.0f, false},
      {"SimStepComm1VolumeUp", InputAxis::comm1Volume, &SimInputsClass::comm1Volume, -1.0f, false},
      {"SimStepComm2VolumeDown", InputAxis::comm2Volume, &SimInputsClass::comm2Volume, 1.0f, false},
      {"SimStepComm2VolumeUp", InputAxis::comm2Volume, &SimInputsClass::comm2Volume, -1.0f, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.command);
    // Starting from fresh inputs removes the axis binding made at the end of the previous row,
    // which would otherwise block the key.
    UserInputs = SimInputsClass{};
    Realistic(false);
    // 4 is the middle of the range, so a step in either direction has room and would be seen.
    UserInputs.*row.knob = 4.0f;
    Press(row.command);
    EXPECT_EQ(UserInputs.*row.knob, row.needsAvionics ? 4.0f : 4.0f + row.step);
    Realistic(true);
    UserInputs.*row.knob = 4.0f;
    Press(row.command);
    EXPECT_EQ(UserInputs.*row.knob, 4.0f + row.step);
    // The end is the one the command moves towards: 8 for a Down command, 0 for an Up command.
    const float end = row.step > 0.0f ? 8.0f : 0.0f;
    UserInputs.*row.knob = end;
    Press(row.command);
    EXPECT_EQ(UserInputs.*row.knob, end) << "stops at its end";
    // The binding and the record marked present use the same two numbers, 2 and 3, so the knob
    // counts as driven by an axis that is really there.
    UserInputs.Binding(row.axis) = AxisBinding{2, 3, 0};
    UserInputs.Record(2, 3)->present = 1;
    UserInputs.*row.knob = 4.0f;
    Press(row.command);
    EXPECT_EQ(UserInputs.*row.knob, 4.0f) << "an axis drives the knob";
  }
  // Realistic avionics are still on from the last row, which the missile knob needs. The step
  // takes 5 to 6, and the tone's own whole-number volume must follow.
  UserInputs = SimInputsClass{};
  UserInputs.missileVolume = 5.0f;
  Press("SimStepMissileVolumeDown");
  EXPECT_EQ(gMissileVolume, 6) << "the missile tone follows its knob";
  // This volume is a global, put back so that later tests do not inherit the 6.
  gMissileVolume = 0;
}

// What the weapon, stores and sensor commands change, as one line.
std::string Snapshot(const AircraftClass& a, const FireControlComputer& fcc, const SMSClass& sms,
                     const SmsDrawable& page, const MFDClass& right) {
  // The volumes are cut to whole numbers, which is enough since a key moves them by 1.
  const std::initializer_list<int> values = {
      fcc.GetMasterMode(), fcc.GetSubMode(), fcc.missileCageCmd, fcc.missileSpotScanCmd, fcc.missileBoreSlaveCmd,
      fcc.missileUncageCmd, fcc.laserArm, fcc.laserTrigger, fcc.autoLaserRequest, fcc.designateCmd, fcc.dropTrackCmd,
      fcc.designateRequest, fcc.cursorEnable, sms.GetMasterArm(), sms.changed, sms.pair, page.displayMode,
      right.pending, a.jettisonRequest, a.dropChaffCmd, a.dropFlareCmd, a.secondDetent, a.ewsProgram,
      static_cast<int>(a.theAirframe->flags), a.sensorOfInterest, static_cast<int>(UserInputs.comm1Volume),
      static_cast<int>(UserInputs.missileVolume), static_cast<int>(gKeyboardControls.cursorXRate)};
  std::string s;
  // The blank keeps neighbouring values apart: without it 1 and 11 would read the same as 11 and
  // 1.
  for (int v : values) s += std::to_string(v) + " ";
  return s;
}

// Without the player's control of the aircraft, or on a key's release, the commands under the
// common guard change nothing and call nothing.
TEST_F(SimKeysTest, TheCommonGuardHoldsEveryCommand) {
  // SimDropChaff and SimEmergencyJettison are not in the list, because their release has work of
  // its own, as the tests above show.
  const char* const commands[] = {
      "SimMissileStep", "SimFCCSubModeStep", "SimDeselectOverride", "SimSelectSRMOverride", "SimSelectMRMOverride",
      "SimNextAAWeapon", "SimNextAGWeapon", "SimToggleMissileCage", "SimToggleMissileSpotScan",
      "SimToggleMissileBoreSlave", "SimToggleMissileTDBPUncage", "SimStepSMSLeft", "SimSelectiveJettison",
      "SimStepMasterArm", "SimArmMasterArm", "SimSafeMasterArm", "SimSimMasterArm", "BombRippleIncrement",
      "BombRippleDecrement", "BombIntervalIncrement", "BombIntervalDecrement", "BombBurstIncrement",
      "BombBurstDecrement", "BombPairRelease", "BombSGLRelease", "SimLaserArmToggle", "SimLaserArmOn", "SimLaserArmOff",
      "SimDropFlare", "SimToggleDropPattern", "SimStepMissileVolumeDown", "SimStepMissileVolumeUp",
      "SimStepThreatVolumeDown", "SimStepThreatVolumeUp", "SimStepComm1VolumeUp", "SimStepComm1VolumeDown",
      "SimStepComm2VolumeUp", "SimStepComm2VolumeDown", "SimRadarAAModeStep", "SimRadarAGModeStep", "SimRadarGainUp",
      "SimRadarStandby", "SimRadarNextTarget", "SimACMBoresight", "SimRadarFreeze", "SimRadarElevationUp",
      "SimLockNextEnemy", "SimRangeKnobUp", "SimRWRSetSearch", "SimRWRHandoff", "SimMaverickFOVStep", "SimSOIFOVStep",
      "SimTMSRight", "SimTMSLeft", "SimDMSUp", "SimDMSDown", "SimDMSLeft", "SimFLIRToggle",
  };
  // With realistic avionics on and the volumes in mid-range, commands that would otherwise stay
  // idle for those reasons have something to change, so the guard alone can hold them.
  Realistic(true);
  fcc->SetMasterMode(FireControlComputer::Nav);
  UserInputs.comm1Volume = UserInputs.missileVolume = 4.0f;
  page.displayMode = SmsDrawable::Inventory;
  // Taken once and compared after each command, so a change made by one is not taken as the new
  // starting point for the next.
  const std::string before = Snapshot(*aircraft, *fcc, *sms, page, *right);
  // The player still has control in this first loop, so only the key being up holds the commands
  // back. Control is taken away after it, and the second loop then presses the keys.
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    Call(command, 0);
    EXPECT_EQ(Snapshot(*aircraft, *fcc, *sms, page, *right), before) << "on the release";
    EXPECT_EQ(TakeCalls(), Calls{}) << "on the release";
  }
  aircraft->UnSetFlagNoDirty(0x10000);
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    Press(command);
    EXPECT_EQ(Snapshot(*aircraft, *fcc, *sms, page, *right), before) << "without the player's control";
    EXPECT_EQ(TakeCalls(), Calls{}) << "without the player's control";
  }
}

}  // namespace
}  // namespace keystest
