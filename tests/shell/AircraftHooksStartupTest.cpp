// The program's start-up answers the aircraft's questions: the up-front controls' master mode
// buttons press the cockpit's ICP of the player's aircraft, the instant-action kind follows the
// instant-action mode and the difficulty level follows the player's campaign settings.
#include <gtest/gtest.h>

#include <string>

#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "campaign/modes/InstantAction.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftHooks.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/core/objects/SimDriver.h"
#include "ui/screens/data/CampaignDifficulty.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuEntityType.h"

namespace {

// Keeps the process-wide settings these tests overwrite (player options, instant-action mode,
// program folders, avionics realism) and puts them back after each test, so no test depends on
// what an earlier one left.
class AircraftHooksStartup : public testing::Test {
 protected:
  void SetUp() override {
    // The copies are taken before the hooks are registered, so TearDown returns to the state from
    // before any of the set-up ran.
    savedOptions_ = gPlayerOptions;
    savedMode_ = IAState().mode;
    savedFolders_ = gFolders;
    savedRealistic_ = IsRealisticAvionics();
    RegisterAllHooks();
  }
  void TearDown() override {
    gPlayerOptions = savedOptions_;
    SetIAMode(savedMode_);
    gFolders = savedFolders_;
    SetRealisticAvionics(savedRealistic_);
  }

  PlayerOptionsClass savedOptions_;
  char savedMode_ = 'f';
  ProgramFolders savedFolders_;
  bool savedRealistic_ = false;
};

TEST_F(AircraftHooksStartup, TheMasterModeButtonsPressTheUpFrontControlsOfThePlayersAircraft) {
  const std::string sample = CALIX_SAMPLE_DATA;
  gFolders.data = sample;
  gFolders.object = sample + "/terrdata/objects";
  // The resource manager comes up first, then the search paths, then the class tables; the class
  // index looked up below needs those tables loaded.
  ResInit(nullptr);
  ASSERT_EQ(ResCreatePath(sample.c_str(), false), 1);
  ASSERT_EQ(ResAddPath(gFolders.object.c_str(), false), 1);
  ClassTablesProblem problem;
  ASSERT_TRUE(TryLoadClassTables("Vortan4", &problem)) << problem.message << ": " << problem.detail;
  const int fighter = FindClassIndex(2, 7, 1, 0, 0, 0, 0, 0);
  ASSERT_GT(fighter, 0);
  {
    // An entity type is the class table index offset by VU_LAST_ENTITY_TYPE. The cockpit is
    // declared after the aircraft, so it is destroyed first, while the aircraft it points to still
    // exists.
    AircraftClass aircraft(0, static_cast<uint16_t>(fighter + VU_LAST_ENTITY_TYPE));
    aircraft.currentPower = AircraftClass::kPowerMainGen;
    aircraft.powerSwitches = AircraftClass::kAllSwitches;
    SetRealisticAvionics(true);
    SimDriver.SetPlayerEntity(&aircraft);
    CockpitManager cockpit;
    cockpit.SetOwnship(&aircraft);
    OTWDriver.cockpit = &cockpit;
    struct Row {
      int button, mode;  // the mode after the press
    };
    // The presses run in order on one cockpit, so each starts from the mode the last one left:
    // 1013 is tried from air-to-ground and again from navigation, and the unknown 1099 must leave
    // air-to-air standing.
    const Row rows[] = {{1014, ICPClass::kAGMode}, {1013, ICPClass::kAAMode}, {1012, ICPClass::kNavMode},
                        {1013, ICPClass::kAAMode}, {1099, ICPClass::kAAMode}};
    for (const Row& row : rows) {
      aircrafthook::PressIcpButton(row.button);
      EXPECT_EQ(cockpit.Icp()->primaryMode, row.mode) << row.button;
    }
    // Without a cockpit a press does nothing.
    OTWDriver.cockpit = nullptr;
    // With a cockpit this button selects air-to-ground, as the first row shows, so an unchanged
    // air-to-air mode proves the press went nowhere.
    aircrafthook::PressIcpButton(1014);
    EXPECT_EQ(cockpit.Icp()->primaryMode, ICPClass::kAAMode);
    // The driver is global and the aircraft a local of this block, so the pointer is cleared
    // before the aircraft goes.
    SimDriver.SetPlayerEntity(nullptr);
  }
  ResExit();
}

TEST_F(AircraftHooksStartup, TheInstantActionKindAndTheDifficultyLevelFollowTheGameAndTheOptions) {
  SetIAMode('f');
  EXPECT_EQ(aircrafthook::InstantActionKind(), 0) << "air to air";
  SetIAMode('m');
  EXPECT_EQ(aircrafthook::InstantActionKind(), 1) << "air to ground";
  struct Row {
    uint8_t skills, sizes;
    int level;
  };
  // Skills and sizes run in opposite directions: for {4, 0} a level taken from the sizes would be
  // 0 and an average 2, so only the skills give 4.
  for (const Row row : {Row{4, 0, 4}, Row{2, 2, 2}, Row{0, 4, 0}}) {
    DifficultySettings settings;
    settings.airSkill = settings.groundSkill = row.skills;
    settings.sizes.fill(row.sizes);
    DifficultyIntoOptions(settings, gPlayerOptions, true);
    EXPECT_EQ(aircrafthook::DifficultyLevel(), row.level) << int{row.skills} << ", " << int{row.sizes};
  }
}

}  // namespace
