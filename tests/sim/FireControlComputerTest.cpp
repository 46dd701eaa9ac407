// The fire control computer of the player's aircraft: its modes and their entries, the sticky
// overrides, the steps of the key commands, the frame and the page without power.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AvionicsTestSupport.h"
#include "app/crash/CrashSituation.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/Icp.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimFaults.h"

namespace avionicstest {
namespace {

using F = FireControlComputer;

const FakeStores::Station kAim9{F::wtAim9, 0, 2}, kAim120{F::wtAim120, 0, 2}, kGun{F::wtGuns, F::wcGun, 500},
    kMk82{F::wtMk82, F::wcBomb, 6};

// A computer put straight into a mode pair, for the group table.
class ModeHolder : public FireControlComputer {
 public:
  // Works with no owner at all, so the group has to follow from the two modes alone.
  ModeHolder(int master, int sub) : FireControlComputer(nullptr, 0) {
    masterMode_ = master;
    subMode_ = sub;
  }
};

class FireControlTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    // A radar-equipped airframe: its bombing modes keep CCRP.
    aircraft->theAirframe->flags |= 0x1u;
  }
};

// Builds a fresh computer instead of using the fixture's, so the values seen are those of the
// constructor.
TEST_F(FireControlTest, StartsInNavWithItsRememberedChoices) {
  FireControlComputer computer(aircraft, 0);
  EXPECT_EQ(computer.GetMasterMode(), F::Nav);
  EXPECT_EQ(computer.GetSubMode(), F::ETE);
  EXPECT_STREQ(computer.GetSubModeText(), "");
  EXPECT_EQ(computer.ovrMrmId, 13);
  EXPECT_EQ(computer.dfSrmId, 18);
  EXPECT_EQ(computer.ovrMissileType, F::wtAim120);
  EXPECT_EQ(computer.dfMissileType, F::wtAim9);
  EXPECT_EQ(computer.lastBombSubMode, F::CCRP);
  EXPECT_EQ(computer.savedMasterMode, F::Nav);
  EXPECT_TRUE(computer.preDesignate);
  EXPECT_FLOAT_EQ(computer.missileMaxRange, 121524.22f);
  EXPECT_FALSE(computer.HasAimPoint());
  EXPECT_FLOAT_EQ(computer.PageConstant(), 0.15f);
}

// Entering an override saves the mode pair that was active, and ClearOverride brings both halves
// back. In between, requests for other modes must not overwrite the saved pair.
TEST_F(FireControlTest, AnOverrideIsLeftOnlyThroughClearOverride) {
  FakeStores* stores = GiveStores({kAim9, kAim120, kGun, kMk82});
  FakeRadar* radar = GiveRadar();
  fcc->SetMasterMode(F::AirGroundBomb);
  fcc->SetSubMode(F::CCIP);
  for (const int override : {F::Dogfight, F::MissileOverride}) {
    SCOPED_TRACE(override);
    fcc->SetMasterMode(override);
    ASSERT_EQ(fcc->GetMasterMode(), override);
    // Every other request only re-runs the override's entry.
    for (const int request : {F::Missile, F::Nav, F::Gun, F::AirGroundBomb}) {
      fcc->SetMasterMode(request);
      EXPECT_EQ(fcc->GetMasterMode(), override) << request;
    }
    fcc->ClearOverride();
    EXPECT_EQ(fcc->GetMasterMode(), F::AirGroundBomb);
    EXPECT_EQ(fcc->GetSubMode(), F::CCIP);
  }
  // A lower bound, because the requests made during an override run its entry again. Clearing is
  // exact: once for dogfight and once for missile override.
  EXPECT_GE(radar->dogfight, 1);
  EXPECT_GE(radar->override, 1);
  EXPECT_EQ(radar->cleared, 2);
  // Outside an override the key does nothing.
  fcc->ClearOverride();
  EXPECT_EQ(fcc->GetMasterMode(), F::AirGroundBomb);
  (void)stores;
}

TEST_F(FireControlTest, DogfightReselectsItsMissileAndShowsDgft) {
  FakeStores* stores = GiveStores({kAim120, kAim9, kGun});
  fcc->SetMasterMode(F::Dogfight);
  EXPECT_STREQ(fcc->GetSubModeText(), "DGFT");
  EXPECT_EQ(stores->CurWeaponType(), F::wtAim9);
  EXPECT_EQ(fcc->dfMissileSubMode, F::Aim9);
  // The entry chooses the missile by this field, so the new choice takes effect when the refused
  // Missile request runs the dogfight entry again.
  fcc->dfMissileSubMode = F::Aim120;
  fcc->SetMasterMode(F::Missile);
  EXPECT_EQ(fcc->GetMasterMode(), F::Dogfight);
  EXPECT_EQ(stores->CurWeaponType(), F::wtAim120);
}

TEST_F(FireControlTest, TheBombSubModesFollowTheLevelAndTheRadar) {
  struct Row {
    int level;
    bool radar;
    int request;
    int subMode;
    const char* text;
  };
  // At level 0 each bombing request in the table ends in CCIP. At level 1 the request stands,
  // except CCRP on an airframe without the radar flag.
  const Row rows[] = {
      {1, true, F::CCRP, F::CCRP, "CCRP"},   {0, true, F::CCRP, F::CCIP, "CCIP"},  {0, true, F::DTOSS, F::CCIP, "CCIP"},
      {0, true, F::LADD, F::CCIP, "CCIP"},   {0, true, F::MAN, F::CCIP, "CCIP"},   {1, true, F::DTOSS, F::DTOSS, "DTOS"},
      {1, true, F::LADD, F::LADD, "LADD"},   {1, true, F::MAN, F::MAN, "MAN"},
      // An airframe without a radar flag, whose radar has no range, falls back to CCIP.
      {1, false, F::CCRP, F::CCIP, "CCIP"},
  };
  GiveStores({kMk82});
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.level) + " " + std::to_string(row.request));
    SetLevel(row.level);
    // The flag stays on the airframe from row to row, so it is written both ways and not just
    // cleared when needed.
    if (row.radar) {
      aircraft->theAirframe->flags |= 0x1u;
    } else {
      aircraft->theAirframe->flags &= ~0x1u;
    }
    fcc->SetMasterMode(F::AirGroundBomb);
    fcc->SetSubMode(row.request);
    EXPECT_EQ(fcc->GetSubMode(), row.subMode);
    EXPECT_STREQ(fcc->GetSubModeText(), row.text);
  }
}

// Each axis can take 64 values, from -32 to 31. Repeats among the 20 draws are allowed; the test
// fails only if all the pairs are the same.
TEST_F(FireControlTest, CcrpDrawsNewAimingErrorsEachTime) {
  GiveStores({kMk82});
  fcc->SetMasterMode(F::AirGroundBomb);
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 20; ++i) {
    fcc->SetSubMode(F::CCRP);
    EXPECT_GE(fcc->ccrpErrorX, -32);
    EXPECT_LE(fcc->ccrpErrorX, 31);
    EXPECT_GE(fcc->ccrpErrorY, -32);
    EXPECT_LE(fcc->ccrpErrorY, 31);
    seen.insert({fcc->ccrpErrorX, fcc->ccrpErrorY});
  }
  EXPECT_GT(seen.size(), 1u);
  EXPECT_FALSE(fcc->preDesignate);
}

TEST_F(FireControlTest, WithoutABombTheTextStaysAndTheStoresHoldNone) {
  FakeStores* stores = GiveStores({kAim9, kGun});
  fcc->SetMasterMode(F::Gun);
  fcc->SetMasterMode(F::AirGroundBomb);
  EXPECT_EQ(fcc->GetSubMode(), F::CCRP);
  // The sub-mode has already changed to CCRP, but with no bomb to select the text of the gun mode
  // before it is left standing.
  EXPECT_STREQ(fcc->GetSubModeText(), "EEGS");
  EXPECT_EQ(stores->CurWeaponType(), F::wtNone);
}

TEST_F(FireControlTest, MissileOverrideTextsWithRealisticAvionics) {
  struct Row {
    std::vector<FakeStores::Station> stations;
    bool srmLast;
    const char* text;
    int subMode;
  };
  // With no missile aboard the sub-mode stays at ETE and the text is the general one. When both
  // kinds are carried, ovrSrmLast picks the short-range one.
  const Row rows[] = {
      {{}, false, "MSL", F::ETE},
      {{kAim120}, false, "MRM", F::Aim120},
      {{kAim120, kAim9}, true, "SRM", F::Aim9},
  };
  SetLevel(3);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    GiveStores(row.stations);
    fcc->ovrSrmLast = row.srmLast;
    fcc->SetMasterMode(F::MissileOverride);
    EXPECT_STREQ(fcc->GetSubModeText(), row.text);
    EXPECT_EQ(fcc->GetSubMode(), row.subMode);
    // Leaves the override so that the next row enters it afresh with its own stores.
    fcc->ClearOverride();
  }
}

TEST_F(FireControlTest, ARepeatedGunRequestReentersTheGunModeUnlessTheAaFlagHoldsIt) {
  GiveStores({kGun});
  ICPClass* icp = avionicshook::UpFrontControls();
  struct Row {
    uint32_t icpFlags;
    int expected;
  };
  // The order counts. The AA row ends in LCOS, and the first Gun request of the AG row brings EEGS
  // back; a second AA row would begin in LCOS, step on to Snapshot and fail the assertion.
  const Row rows[] = {{0, F::EEGS}, {ICPClass::ICP_AA, F::LCOS}, {ICPClass::ICP_AG, F::EEGS}};
  for (const Row& row : rows) {
    icp->flags = row.icpFlags;
    fcc->SetMasterMode(F::Gun);
    fcc->NextSubMode();
    ASSERT_EQ(fcc->GetSubMode(), F::LCOS);
    fcc->SetMasterMode(F::Gun);
    EXPECT_EQ(fcc->GetSubMode(), row.expected) << row.icpFlags;
    EXPECT_STREQ(fcc->GetSubModeText(), row.expected == F::EEGS ? "EEGS" : "LCOS");
  }
}

// A refused sub-mode leaves the current one untouched. STRAF is accepted as a gun sub-mode, yet it
// moves the computer into the air-to-ground group.
TEST_F(FireControlTest, RealisticGunModeTakesOnlyGunSubModes) {
  GiveStores({kGun, kMk82});
  SetLevel(3);
  fcc->SetMasterMode(F::Gun);
  for (const int refused : {F::CCIP, F::Aim9, F::ETE, F::SLAVE}) {
    fcc->SetSubMode(refused);
    EXPECT_EQ(fcc->GetSubMode(), F::EEGS) << refused;
  }
  for (const int accepted : {F::LCOS, F::Snapshot, F::STRAF}) {
    fcc->SetSubMode(accepted);
    EXPECT_EQ(fcc->GetSubMode(), accepted);
  }
  EXPECT_STREQ(fcc->GetSubModeText(), "STRF");
  EXPECT_EQ(fcc->GetMasterModeGroup(), F::AGGroup);
}

TEST_F(FireControlTest, SubModeSteps) {
  struct Row {
    int level;
    int master;
    int from;
    int to;
  };
  // The gun goes round EEGS, LCOS, Snapshot and navigation round ETE, TimeToGo, ETA; level 0
  // leaves out the middle one of each. A bomb sub-mode outside the cycle, such as MAN, steps to
  // CCRP.
  const Row rows[] = {
      {1, F::Gun, F::EEGS, F::LCOS},       {1, F::Gun, F::LCOS, F::Snapshot}, {1, F::Gun, F::Snapshot, F::EEGS},
      {0, F::Gun, F::EEGS, F::Snapshot},   {1, F::Nav, F::ETE, F::TimeToGo},  {1, F::Nav, F::TimeToGo, F::ETA},
      {1, F::Nav, F::ETA, F::ETE},         {0, F::Nav, F::ETE, F::ETA},       {1, F::AirGroundBomb, F::CCRP, F::CCIP},
      {1, F::AirGroundBomb, F::CCIP, F::DTOSS}, {0, F::AirGroundBomb, F::CCIP, F::CCIP},  // CCRP is CCIP at level 0
      {1, F::AirGroundBomb, F::DTOSS, F::CCRP}, {1, F::AirGroundBomb, F::MAN, F::CCRP},
  };
  GiveStores({kGun, kMk82});
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.level) + " " + std::to_string(row.master) + " " + std::to_string(row.from));
    SetLevel(row.level);
    fcc->SetMasterMode(row.master);
    fcc->SetSubMode(row.from);
    fcc->NextSubMode();
    EXPECT_EQ(fcc->GetSubMode(), row.to);
    // The step must also be remembered as the last bomb sub-mode.
    if (row.master == F::AirGroundBomb) {
      EXPECT_EQ(fcc->lastBombSubMode, row.to);
    }
  }
}

TEST_F(FireControlTest, WeaponStepCyclesTheBombModesAndTellsTheProfile) {
  FakeStores* stores = GiveStores({kMk82});
  FakeRadar* radar = GiveRadar();
  fcc->SetMasterMode(F::AirGroundBomb);
  // Four steps, one more than the cycle is long, so the return to its start is tested too.
  const int cycle[] = {F::CCIP, F::DTOSS, F::CCRP, F::CCIP};
  fcc->SetSubMode(F::CCRP);
  for (const int next : cycle) {
    fcc->WeaponStep();
    EXPECT_EQ(fcc->GetSubMode(), next);
    EXPECT_EQ(stores->profileBombSubMode, next);
  }
  // One radar restart for all four steps, not one for each.
  EXPECT_EQ(radar->restarts, 1);
  fcc->SetMasterMode(F::Nav);
  fcc->SetMasterMode(F::Missile);
  fcc->WeaponStep();
  // In missile mode the key goes to the stores. The count of exactly 1 also shows that the bomb
  // steps before did not ask for another weapon.
  EXPECT_EQ(stores->nextWeaponSteps, 1);
}

TEST_F(FireControlTest, RestoreGunSubModeTakesEachContextsOwn) {
  GiveStores({kGun, kAim9});
  fcc->SetMasterMode(F::Gun);
  fcc->SetSubMode(F::Snapshot);
  // The request for a missile sub-mode must not become the remembered gun choice; Snapshot has to
  // come back after it.
  fcc->SetSubMode(F::Aim9);
  fcc->RestoreGunSubMode();
  EXPECT_EQ(fcc->GetSubMode(), F::Snapshot);
  fcc->SetMasterMode(F::Nav);
  fcc->RestoreGunSubMode();
  EXPECT_EQ(fcc->GetSubMode(), F::ETE);
}

TEST_F(FireControlTest, MasterModeGroups) {
  GiveStores({kGun});
  struct Row {
    int master, sub, group;
  };
  // The groups are 0 air-to-ground, 1 air-to-air, 2 navigation, 3 missile override and 4 dogfight.
  // Strafing puts the gun in group 0, and the camera mode counts as 2 despite its name.
  const Row rows[] = {{F::Gun, F::EEGS, 1}, {F::Gun, F::STRAF, 0}, {F::Missile, F::Aim9, 1},
                      {F::ILS, F::ETE, 2},  {F::Nav, F::ETE, 2},   {F::AirGroundBomb, F::CCIP, 0},
                      {F::AirGroundMissile, F::SLAVE, 0}, {F::AirGroundHARM, F::HTS, 0},
                      {F::AirGroundLaser, F::SLAVE, 0},   {F::Dogfight, F::EEGS, 4},
                      {F::MissileOverride, F::Aim120, 3}, {F::AirGroundCamera, F::PRE, 2}};
  for (const Row& row : rows) {
    const ModeHolder computer(row.master, row.sub);
    EXPECT_EQ(computer.GetMasterModeGroup(), row.group) << row.master << " " << row.sub;
  }
}

// The fault acts in two steps: a request is refused at once and leaves the old mode, and the next
// frame then forces Nav. After that a request for the gun is refused as well.
TEST_F(FireControlTest, AFailedComputerIsHeldInNav) {
  GiveStores({kGun});
  fcc->SetMasterMode(F::Gun);
  aircraft->mFaults->SetFault(SimFaults::fcc, 1, 0, 0);
  fcc->SetMasterMode(F::Missile);
  EXPECT_EQ(fcc->GetMasterMode(), F::Gun);
  // The frame holds it in Nav and drops the target.
  fcc->Exec(nullptr, nullptr, nullptr);
  EXPECT_EQ(fcc->GetMasterMode(), F::Nav);
  EXPECT_EQ(fcc->TargetEntry(), nullptr);
  fcc->SetMasterMode(F::Gun);
  EXPECT_EQ(fcc->GetMasterMode(), F::Nav);
}

// With both failed, a request for another mode is ignored and the gun mode stays, but Nav can
// still be entered.
TEST_F(FireControlTest, BothMultiplexersFailedAllowOnlyNav) {
  GiveStores({kGun});
  fcc->SetMasterMode(F::Gun);
  aircraft->mFaults->SetFault(SimFaults::amux, 1, 0, 0);
  aircraft->mFaults->SetFault(SimFaults::bmux, 1, 0, 0);
  fcc->SetMasterMode(F::AirGroundBomb);
  EXPECT_EQ(fcc->GetMasterMode(), F::Gun);
  fcc->SetMasterMode(F::Nav);
  EXPECT_EQ(fcc->GetMasterMode(), F::Nav);
}

TEST_F(FireControlTest, TheAiAimPointExpiresAfterThreeMinutes) {
  gSimElapsedMs = 50000;
  fcc->SetAimPoint(1.0f, 2.0f, 3.0f);
  EXPECT_TRUE(fcc->HasAimPoint());
  // Exactly 180000 ms after the point was set it still holds; one millisecond more and the next
  // frame drops it.
  gSimElapsedMs = 50000 + 180000;
  fcc->Exec(nullptr, nullptr, nullptr);
  EXPECT_TRUE(fcc->HasAimPoint());
  gSimElapsedMs = 50000 + 180001;
  fcc->Exec(nullptr, nullptr, nullptr);
  EXPECT_FALSE(fcc->HasAimPoint());
}

TEST_F(FireControlTest, TheMissileToneFollowsTheVolumeSetting) {
  // Each step of the setting takes off 250, so 3 gives -750 and 7 gives -1750. Setting 8 does not
  // follow the line to -2000 but drops to -10000.
  const std::pair<int, float> rows[] = {{0, 0.0f}, {3, -750.0f}, {7, -1750.0f}, {8, -10000.0f}};
  for (const auto& [setting, volume] : rows) {
    gMissileVolume = setting;
    fcc->Exec(nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(fcc->missileToneVolume, volume) << setting;
  }
  gMissileVolume = 0;
}

TEST_F(FireControlTest, ThePlayersRequestsGoToTheCrashReport) {
  ResetFireControlRecord();
  // The value 255 marks a record with no request yet. Slot 0 then takes the master mode and slot 1
  // the sub-mode, including the one that the mode's entry chose.
  EXPECT_EQ(gCrashSituation.fireControl[0].load(), 255);
  GiveStores({kGun});
  fcc->SetMasterMode(F::Gun);
  EXPECT_EQ(gCrashSituation.fireControl[0].load(), F::Gun);
  EXPECT_EQ(gCrashSituation.fireControl[1].load(), F::EEGS);
  fcc->SetSubMode(F::LCOS);
  EXPECT_EQ(gCrashSituation.fireControl[1].load(), F::LCOS);
}

TEST_F(FireControlTest, WithoutPowerThePageShowsFccOff) {
  aircraft->powerSwitches &= ~F::kFccPowerBit;
  fcc->Display(&display);
  const auto fccText = display.Texts("FCC");
  const auto offText = display.Texts("OFF");
  // The sizes are asserted because the lines after them index the first element.
  ASSERT_EQ(fccText.size(), 1u);
  ASSERT_EQ(offText.size(), 1u);
  EXPECT_EQ(fccText[0]->kind, "text-top-centre");
  EXPECT_FLOAT_EQ(fccText[0]->v[1], 0.25f);
  EXPECT_FLOAT_EQ(offText[0]->v[1], 0.0f);
}

TEST_F(FireControlTest, AnAiComputerTakesTheFirstMissileFound) {
  // With no player entity the aircraft counts as flown by the AI, which selects its missile by
  // another path.
  SimDriver.SetPlayerEntity(nullptr);
  FakeStores* stores = GiveStores({kAim120, kAim9});
  fcc->SetMasterMode(F::Missile);
  // The AIM-9 is taken although the AIM-120 is listed first, so the order of the list does not
  // decide here.
  EXPECT_EQ(stores->CurWeaponType(), F::wtAim9);
  EXPECT_EQ(fcc->GetSubMode(), F::Aim9);
  EXPECT_STREQ(fcc->GetSubModeText(), "SRM");
}

}  // namespace
}  // namespace avionicstest
