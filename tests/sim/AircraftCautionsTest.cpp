// The aircraft's caution step: the lights by their conditions, the low-fuel level, over-G and
// over-speed stages with the stations they damage, warning 28, the gauge curves, and the shared
// cockpit words as an outside reader sees them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "AvionicsTestSupport.h"
#include "ExternalTool.h"
#include "app/PlayerOptions.h"
#include "platform/Rand.h"
#include "platform/SharedMemory.h"
#include "sim/aircraft/AircraftLights.h"
#include "sim/aircraft/AircraftSharedState.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimStores.h"

namespace avionicstest {
namespace {

using simtest::gSoundLog;

// Stores whose stations belong to hardpoint groups.
class GroupStores : public SimStores {
 public:
  GroupStores(SimVehicleClass* owner, std::vector<int> groups) : SimStores(owner), groups_(std::move(groups)) {}
  int NumHardpoints() const override { return static_cast<int>(groups_.size()); }
  int HardpointGroup(int n) const override { return n >= 0 && n < NumHardpoints() ? groups_[static_cast<size_t>(n)] : -1; }

 private:
  std::vector<int> groups_;
};

uint8_t* gBlock = nullptr;

class AircraftCautionsTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    af = aircraft->theAirframe.get();
    faults = aircraft->mFaults.get();
    af->hydraulics = 3;
    af->fuel = 5000.0f;
    af->externalFuel = 0.0f;
    gPlayerOptions.Realism = 1.0f;
  }
  void Realistic() {
    SetLevel(3);
    aircraft->Sms = std::make_unique<GroupStores>(aircraft, std::vector<int>{0, 1, 5});
  }
  AirframeClass* af = nullptr;
  SimFaults* faults = nullptr;
};

TEST_F(AircraftCautionsTest, TheEngineLightComesOnBelowFifteenOfThirtySeven) {
  for (const auto& [rpm, lit] : {std::pair{0.4f, true}, std::pair{0.41f, false}, std::pair{0.9f, false}}) {
    af->rpm = rpm;
    aircraft->SystemsStep();
    EXPECT_EQ(faults->GetWarning(kEngineLight), lit) << rpm;
  }
  faults->SetFault(SimFaults::eng, 0x1, 1, 0);
  aircraft->SystemsStep();
  EXPECT_TRUE(faults->GetWarning(kEngineLight)) << "any engine fault";
}

TEST_F(AircraftCautionsTest, TheGearWarningStaysDarkAtEachOfItsLimits) {
  struct Row {
    const char* what;
    float z, kias, sink, gear;
    bool warning;
  };
  const Row rows[] = {
      {"low, slow, sinking, gear up", -5000, 150, 5.0f, 0.0f, true},
      {"at 10000 ft", -10000, 150, 5.0f, 0.0f, false},
      {"at 190 knots", -5000, 190, 5.0f, 0.0f, false},
      {"sinking slower than 250 ft/min", -5000, 150, 4.0f, 0.0f, false},
      {"gear fully down", -5000, 150, 5.0f, 1.0f, false},
      {"gear in transit", -5000, 150, 5.0f, 0.5f, true},
  };
  // With realistic avionics (without them light 9 follows the warning receiver's failure).
  Realistic();
  aircraft->acFlags |= AircraftClass::kF16Type;
  for (const Row& row : rows) {
    EXPECT_EQ(GearWarningCondition(row.z, row.kias, row.sink, row.gear), row.warning) << row.what;
    aircraft->SetPosition(1000.0, 2000.0, row.z);
    aircraft->SetKias(row.kias);
    aircraft->SetDelta(200.0f, 0.0f, row.sink);
    af->gearPos = row.gear;
    aircraft->SystemsStep();
    EXPECT_EQ(faults->GetWarning(kGearLight), row.warning) << row.what;
  }
}

TEST_F(AircraftCautionsTest, LowFuelMovesTheLevelSoTheWarningDoesNotRepeat) {
  for (const auto& [fuel, level] : {std::pair{500.0f, 100.0f}, std::pair{90.0f, -10.0f}}) {
    faults->ClearWarning(kFuelLowLight);
    aircraft->fuelWarningLevel = 800.0f;
    af->fuel = fuel;
    aircraft->SystemsStep();
    EXPECT_FLOAT_EQ(aircraft->fuelWarningLevel, level) << fuel;
    EXPECT_TRUE(faults->GetWarning(kFuelLowLight)) << fuel;
    EXPECT_EQ(aircraft->sharedLowFuel, 1) << fuel;
  }
}

// gsLimit 5.5 with the other groups' G margin 2.0 (stages 2.5 and 3.0 behind it).
TEST_F(AircraftCautionsTest, OverGPassesTheStagesOneAtATime) {
  Realistic();
  af->gsLimit = 5.5f;
  aircraft->currentMargins[3] = 2.0f;
  aircraft->stageMargins[1][3] = 25;
  aircraft->stageMargins[2][3] = 30;
  aircraft->SetKias(300.0f);
  af->maxVcasCopy = 800.0f;
  af->nzcgb = 7.6f;
  aircraft->SystemsStep();
  EXPECT_EQ(aircraft->otherGStage, 2);
  EXPECT_FLOAT_EQ(aircraft->currentMargins[3], 2.5f);
  EXPECT_EQ(faults->GetFault(SimFaults::isa), 0x40u);
  af->nzcgb = 8.0f;
  aircraft->SystemsStep();
  EXPECT_EQ(aircraft->otherGStage, 3);
  EXPECT_FLOAT_EQ(aircraft->currentMargins[3], 3.0f);
  EXPECT_NE(faults->GetFault(SimFaults::sms), 0u);
  EXPECT_EQ(faults->GetFault(SimFaults::flcs), 0u);
}

TEST_F(AircraftCautionsTest, OneFrameFarAboveEveryMarginPassesAllThreeStages) {
  Realistic();
  af->gsLimit = 5.5f;
  aircraft->currentMargins[3] = 2.0f;
  aircraft->stageMargins[1][3] = 25;
  aircraft->stageMargins[2][3] = 30;
  aircraft->SetKias(300.0f);
  af->maxVcasCopy = 800.0f;
  af->nzcgb = 15.0f;
  gSoundLog = simtest::SoundLog{};
  aircraft->SystemsStep();
  EXPECT_EQ(aircraft->otherGStage, 4);
  EXPECT_FLOAT_EQ(aircraft->currentMargins[3], 100.0f);
  EXPECT_EQ(faults->GetFault(SimFaults::flcs), 0x20u);
  int crashes = 0;
  for (int id : gSoundLog.sounds) crashes += id >= 173 && id <= 177 ? 1 : 0;
  EXPECT_EQ(crashes, 3);
}

TEST_F(AircraftCautionsTest, Mach205TriggersSpeedStageThreeWhateverTheMargin) {
  Realistic();
  af->gsLimit = 5.5f;
  af->maxVcasCopy = 500.0f;
  aircraft->SetKias(510.0f);
  aircraft->currentMargins[1] = 90.0f;
  aircraft->otherSpeedStage = 2;
  af->nzcgb = 1.0f;
  af->mach = 2.05f;
  aircraft->SystemsStep();
  EXPECT_EQ(aircraft->otherSpeedStage, 3);
  EXPECT_FLOAT_EQ(aircraft->currentMargins[1], 100.0f);
  EXPECT_EQ(faults->GetFault(SimFaults::flcs), 0x40u);
  EXPECT_EQ(faults->GetFault(SimFaults::cadc), 0x1u);
  EXPECT_NE(faults->GetFault(SimFaults::fcc), 0u);
}

TEST_F(AircraftCautionsTest, StationNineCountsAsStressedOnlyWithBothBits) {
  Realistic();
  // A seed whose first draw passes the 95 % test.
  uint32_t seed = 1;
  for (;; ++seed) {
    platform::Srand(seed);
    if (platform::Rand() % 100 < 95) break;
  }
  aircraft->stationsStressed = 0x80;
  platform::Srand(seed);
  aircraft->DamageStation(9);
  EXPECT_EQ(aircraft->stationsStressed, 0x90u) << "0x80 alone is not stressed";
  EXPECT_EQ(faults->GetFault(SimFaults::sms), 0x20000000u);
  platform::Srand(seed);
  aircraft->DamageStation(9);
  EXPECT_EQ(aircraft->stationsStressed, 0x9090u) << "stressed: now failed";
  aircraft->DamageStation(0);
  aircraft->DamageStation(10);
  EXPECT_EQ(aircraft->stationsStressed, 0x9090u) << "stations outside 1..9";
}

TEST_F(AircraftCautionsTest, WarningTwentyEightComparesTheStoresLimitWithTheCatIIISwitch) {
  Realistic();
  af->limiters = nullptr;  // the type's limit: 6.5
  af->gsLimit = 7.0f;
  // The once flag is the process's: a matching step first clears what an earlier aircraft left.
  af->flags &= ~0x200000u;
  aircraft->SystemsStep();
  EXPECT_FALSE(StoresWarningShown());
  af->flags |= 0x200000;
  aircraft->SystemsStep();
  EXPECT_TRUE(aircraft->IsEntityFlagSet(LocalFlag::flownByPlayer));
  EXPECT_TRUE(StoresWarningShown());
  EXPECT_TRUE(faults->GetWarning(kStoresLight));
  af->flags &= ~0x200000u;
  aircraft->SystemsStep();
  EXPECT_FALSE(StoresWarningShown());
  EXPECT_FALSE(faults->GetWarning(kStoresLight));
}

TEST_F(AircraftCautionsTest, TheGaugeCurvesHaveTheirTargets) {
  struct Row {
    float rpm, engine, nozzle;
  };
  const Row rows[] = {{0.0f, 0.0f, 100.0f},   {0.35f, 20.0f, 100.0f - 120.48193f * 0.35f}, {0.8f, 80.0f, 100.0f - 120.48193f * 0.8f},
                      {0.9f, 100.0f, 0.0f},   {1.0f, 100.0f, 25.000024f},                  {1.03f, 103.0f, 100.0f},
                      {1.2f, 103.0f, 100.0f}};
  for (const Row& row : rows) {
    EXPECT_NEAR(EngineGaugeTarget(row.rpm), row.engine, 1e-3f) << row.rpm;
    EXPECT_NEAR(NozzleTarget(row.rpm), row.nozzle, 1e-3f) << row.rpm;
  }
}

// The shared block as an outside program maps it: failures scripted on the player's aircraft show
// in the lamp words a Python reader finds.
TEST_F(AircraftCautionsTest, APythonReaderSeesTheLampWordsAfterScriptedFailures) {
  platform::SharedMemory area;
  const std::string name = "calix-test-flight-" + std::to_string(::getpid());
  ASSERT_TRUE(area.Create(name.c_str(), shared::kBlockSize));
  gBlock = area.Data();
  SimHooks hooks = CurrentSimHooks();
  hooks.sharedFlightBlock = [] { return gBlock; };
  SetSimHooks(hooks);
  const float alpha = 12.0f;
  std::memcpy(gBlock + shared::kAlpha, &alpha, sizeof alpha);
  af->rpm = 0.9f;
  af->hydraulics = 1;
  af->engineSystems = AirframeClass::kStandbyGenerator | AirframeClass::kEpuRunning;
  aircraft->powerSource = 0x1 | 0x10;
  aircraft->mainPower = AircraftClass::kMainPowerMain;
  aircraft->currentPower = AircraftClass::kPowerBattery;
  aircraft->rfSwitch = AircraftClass::kRFSilent;
  aircraft->autopilotType = AircraftClass::kTerrainFollowing;
  af->gearHandle = 1.0f;
  af->gearPos = 1.0f;
  faults->SetFault(SimFaults::fcc, 0x1, 1, 0);
  faults->SetFault(SimFaults::iff, 0x1, 1, 0);
  faults->SetFault(SimFaults::flcs, 0x1, 1, 0);
  faults->SetFault(SimFaults::eng, SimFaults::kEngineFire, 1, 0);
  for (int i = 0; i < 3; ++i) aircraft->SystemsStep();
  const std::string output = testsupport::RunTool(std::string(SYSTEM_PYTHON " '" SHARED_BLOCK_READER "' '/dev/shm/") + name + "'");
  std::map<std::string, std::string> fields;
  std::istringstream lines(output);
  std::string key, value;
  while (lines >> key >> value) fields[key] = value;
  // 108: RF silent 0x2, engine fire 0x20, hydraulics 0x80, engine 0x100, FCC 0x200, angle of attack
  // 11.5..14 0x2000, FLCS 0x40000, engine fault 0x100000, IFF 0x2000000, master caution 0x1 and the
  // subsystem-fault flag 0x800000 (realistic avionics off: no multiplexer fault, clear).
  const uint32_t word108 = std::stoul(fields["word108"], nullptr, 16);
  EXPECT_EQ(word108 & 0x23c23a2u, 0x21423a2u) << fields["word108"];
  EXPECT_EQ(word108 & 0x800000u, 0u);
  EXPECT_EQ(word108 & 0x800u, 0u) << "the gear is down";
  // 124: EPU 0x100000, terrain following 0x20000000; gear lamp clear (down and locked).
  const uint32_t word124 = std::stoul(fields["word124"], nullptr, 16);
  EXPECT_EQ(word124 & 0x60100000u, 0x20100000u) << fields["word124"];
  // 128: source bits 0x1 -> 0x1, 0x10 -> 0x40; main generator off 0x2; the INS not charged 0x400;
  // below EPU power 0x800 | 0x1000.
  const uint32_t word128 = std::stoul(fields["word128"], nullptr, 16);
  EXPECT_EQ(word128 & 0x1cffu, 0x1c43u) << fields["word128"];
  EXPECT_EQ(fields["mainPower"], "2");
  // Three frames a tenth of the way each towards 100 from 0.
  EXPECT_EQ(fields["engine"], "27.10");
  gBlock = nullptr;
}

}  // namespace
}  // namespace avionicstest
