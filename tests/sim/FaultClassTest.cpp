// The failure system on the player's aircraft: the random draw against the fault table (seeded
// rows and a chi-square check of 100 000 draws by scipy), the faults and their history, the lights
// with the master caution and master warning, and the pilot fault list's walk.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "AvionicsTestSupport.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "platform/Rand.h"
#include "sim/avionics/faults/FaultClass.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"

namespace avionicstest {
namespace {

constexpr uint32_t kNow = 500000;
// Bit n of a draw mask admits subsystem n, so this mask leaves the draw a single candidate.
constexpr uint32_t kCmdsOnly = 1u << SimFaults::cmds;

// Counts the failure sounds played. It is a global because the sound hook captures nothing; SetUp
// sets it back to zero.
int gSounds63 = 0;

// Gives each test the aircraft's own failure system, a sound hook that counts, and a fixed clock.
// Tests that need an untouched system per table row build a local FaultClass on the same aircraft
// instead.
class FaultClassTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    faults = dynamic_cast<FaultClass*>(aircraft->mFaults.get());
    ASSERT_NE(faults, nullptr) << "the avionics make every aircraft's failure system";
    savedHooks = CurrentSimHooks();
    // The hooks start as a copy of the current ones, so just the sound changes, and TearDown can
    // put the saved set back.
    SimHooks hooks = savedHooks;
    gSounds63 = 0;
    hooks.playSfx = [](int id) { gSounds63 += id == FaultClass::kFaultSound ? 1 : 0; };
    SetSimHooks(hooks);
    gSimElapsedMs = kNow;
    // History times are counted from this moment, so a failure at kNow is at time zero.
    faults->SetHistoryStart(kNow);
  }
  void TearDown() override {
    SetSimHooks(savedHooks);
    AvionicsTest::TearDown();
  }

  // A seed after which the first three values of the generator pass the test.
  static uint32_t SeedWhere(const std::function<bool(int, int, int)>& test) {
    // Tries seeds in turn until the first three values suit the caller. The search itself uses up
    // values, so the caller must seed again with the result before drawing. If no seed fits, the
    // test is marked failed and 0 is returned.
    for (uint32_t seed = 1; seed < 4000000; ++seed) {
      platform::Srand(seed);
      const int a = platform::Rand(), b = platform::Rand(), c = platform::Rand();
      if (test(a, b, c)) return seed;
    }
    ADD_FAILURE() << "no seed found";
    return 0;
  }
  static float Fraction(int value) { return static_cast<float>(value) / 32767.0f; }

  // The index is a position as GetFirstFault reports it, not a bit mask. It reads through the
  // faults member, so that must point at the system under test.
  std::string TypeOf(int subsystem, int typeIndex) const {
    const char *name = nullptr, *type = nullptr, *action = nullptr;
    faults->GetFaultNames(subsystem, typeIndex, &name, &type, &action);
    return type;
  }

  FaultClass* faults = nullptr;
  SimHooks savedHooks;
};

// With one subsystem in the mask, the second random value decides whether the draw stays with it
// and the third picks the type. Values near 0.1, 0.5 and 0.9 land in three different bands of the
// CMDS table.
TEST_F(FaultClassTest, RandomFaultOfCmdsTakesTheTypeOfTheCumulativeTable) {
  const std::pair<float, const char*> rows[] = {{0.1f, "BUS"}, {0.5f, "CHAF"}, {0.9f, "FLAR"}};
  for (const auto& [r, expected] : rows) {
    SCOPED_TRACE(expected);
    FaultClass fresh(aircraft);
    // A plain copy, since a lambda cannot capture a structured binding before C++20.
    const float target = r;
    const uint32_t seed =
        SeedWhere([target](int, int b, int c) { return Fraction(b) >= 0.15f && std::abs(Fraction(c) - target) < 0.005f; });
    platform::Srand(seed);
    fresh.SetRandomFault(kCmdsOnly, 0);
    // TypeOf looks through this member, so it has to follow the row's own system; each pass sets
    // it anew.
    faults = &fresh;
    int subsystem = -1, type = 0;
    ASSERT_TRUE(fresh.GetFirstFault(&subsystem, &type));
    EXPECT_EQ(subsystem, SimFaults::cmds);
    EXPECT_EQ(TypeOf(subsystem, type), expected);
    const char *name = nullptr, *typeName = nullptr, *action = nullptr;
    fresh.GetFaultNames(subsystem, type, &name, &typeName, &action);
    EXPECT_STREQ(name, "CMDS");
    EXPECT_STREQ(action, "FAIL");
    EXPECT_EQ(fresh.FailedCount(), 1);
  }
}

TEST_F(FaultClassTest, RandomDrawUnderTheProbabilityFallsBackToSubsystemZero) {
  // A second value below 0.15 rejects CMDS, and the failure goes to subsystem 0 even though the
  // mask does not contain it.
  platform::Srand(SeedWhere([](int, int b, int) { return Fraction(b) < 0.15f; }));
  faults->SetRandomFault(kCmdsOnly, 0);
  EXPECT_EQ(faults->GetFault(SimFaults::cmds), 0u);
  EXPECT_EQ(faults->GetFault(SimFaults::amux), 1u);
}

TEST_F(FaultClassTest, SmsBusIsDrawnOnlyAtZero) {
  // The pairs are the raw third value and the bit it draws. Bit 0 needs exactly 0. The next
  // boundary is at a tenth: 3276 / 32767 is 0.09998 and draws 21, while 3277 / 32767 is 0.10001
  // and draws 22.
  const std::pair<int, int> rows[] = {{0, 0}, {1, 21}, {3276, 21}, {3277, 22}};
  for (const auto& [value, bit] : rows) {
    SCOPED_TRACE(value);
    const int third = value;
    platform::Srand(SeedWhere([third](int, int b, int c) { return Fraction(b) >= 0.1f && c == third; }));
    int subsystem = -1, drawn = -1;
    // The draw is static and reports its choice through the pointers, so no failure system is
    // touched here.
    ASSERT_TRUE(FaultClass::DrawRandomFault(1u << SimFaults::sms, &subsystem, &drawn));
    EXPECT_EQ(subsystem, SimFaults::sms);
    EXPECT_EQ(drawn, bit);
  }
}

// A mask without any of the subsystems 0..27 must not divide by zero nor record a failure.
TEST_F(FaultClassTest, RandomFaultOfAMaskWithoutSubsystemsFailsNothing) {
  faults->SetRandomFault(0xF0000000u, 1);
  EXPECT_EQ(faults->FailedCount(), 0);
  EXPECT_EQ(faults->HistoryCount(), 0);
  EXPECT_EQ(gSounds63, 0);
  int subsystem = 0, type = 0;
  EXPECT_FALSE(faults->GetFirstFault(&subsystem, &type));
}

TEST_F(FaultClassTest, RandomDrawsFollowTheFaultTable) {
  TempFolder folder;
  std::map<std::pair<int, int>, int> counts;
  // A fixed seed makes the counts, and so the verdict, the same on every run.
  platform::Srand(12345);
  for (int i = 0; i < 100000; ++i) {
    int subsystem = -1, bit = -1;
    ASSERT_TRUE(FaultClass::DrawRandomFault(0x0FFFFFFFu, &subsystem, &bit));
    ++counts[{subsystem, bit}];
  }
  const std::string file = folder / "counts";
  {
    // The inner scope closes the stream, so all rows are on disk before the tool opens the file.
    std::ofstream out(file);
    for (const auto& [key, count] : counts) out << key.first << ' ' << key.second << ' ' << count << '\n';
  }
  const std::string output =
      testsupport::RunTool(std::string(SYSTEM_PYTHON " '" FAULT_DISTRIBUTION "' '") + file + "'");
  // Tool output that does not begin with a number makes stod throw, which also fails the test. The
  // output is printed when the number is too small.
  EXPECT_GT(std::stod(output), 0.001) << output;
}

TEST_F(FaultClassTest, SecondFaultWithTheSameActionOnlyCountsUpTheHistory) {
  faults->SetFault(SimFaults::fcr, 0x400, 2, 1);
  faults->SetFault(SimFaults::fcr, 0x1, 2, 1);
  // Bits of one subsystem are combined, 0x400 | 0x1 = 0x401, while FailedCount counts subsystems
  // and stays at 1.
  EXPECT_EQ(faults->GetFault(SimFaults::fcr), 0x401u);
  EXPECT_EQ(faults->FailedCount(), 1);
  EXPECT_EQ(gSounds63, 1) << "only a new failure sounds";
  ASSERT_EQ(faults->HistoryCount(), 1);
  FaultClass::HistoryRow row;
  ASSERT_TRUE(faults->GetHistoryEntry(0, &row));
  EXPECT_EQ(row.name, "FCR");
  EXPECT_EQ(row.action, "FAIL");
  EXPECT_EQ(row.count, 2);
  // Another action replaces the entry's and opens a history entry of its own.
  faults->SetFault(SimFaults::fcr, 0x1, 1, 0);
  uint32_t bits = 0;
  int action = 0;
  ASSERT_TRUE(faults->GetFaultEntry(SimFaults::fcr, &bits, &action));
  EXPECT_EQ(action, 1);
  EXPECT_EQ(faults->HistoryCount(), 2);
  // Two entries exist, so index 2 is the first past the end; it must be refused just like a
  // negative one.
  EXPECT_FALSE(faults->GetHistoryEntry(2, &row));
  EXPECT_FALSE(faults->GetHistoryEntry(-1, &row));
}

TEST_F(FaultClassTest, TheEighteenthDistinctFailureIsNotRecorded) {
  for (int i = 0; i < 18; ++i) faults->SetFault(i, 1, 2, 0);
  EXPECT_EQ(faults->FailedCount(), 18);
  // Subsystems 0 to 17 fail, but the history has room for 17 entries. Its last index, 16, holds
  // subsystem 16, and the eighteenth is still counted as failed.
  EXPECT_EQ(faults->HistoryCount(), FaultClass::kHistoryEntries);
  FaultClass::HistoryRow row;
  ASSERT_TRUE(faults->GetHistoryEntry(16, &row));
  EXPECT_EQ(row.name, "HARM");
}

TEST_F(FaultClassTest, HistoryTimePrintsMinutesAndSeconds) {
  // 754.9 seconds are 12 minutes and 34.9 seconds. The expected 34 shows that the fraction is
  // dropped, not rounded.
  gSimElapsedMs = kNow + 754900;
  faults->SetFault(SimFaults::ralt, 0x400, 2, 0);
  FaultClass::HistoryRow row;
  ASSERT_TRUE(faults->GetHistoryEntry(0, &row));
  EXPECT_EQ(row.time, " 12:34");
}

TEST_F(FaultClassTest, EngineAndIffFailuresLightTheirLights) {
  faults->SetFault(SimFaults::eng, SimFaults::kEngineFire, 2, 0);
  faults->SetFault(SimFaults::iff, 1, 2, 0);
  EXPECT_TRUE(faults->GetWarning(4));
  EXPECT_TRUE(faults->GetWarning(16));
  // The light is put out by hand while the engine stays failed, so the second engine fault would
  // show if it lit the light again.
  faults->ClearWarning(4);
  faults->SetFault(SimFaults::eng, SimFaults::kEngineAfterburner, 2, 0);
  EXPECT_FALSE(faults->GetWarning(4)) << "only the first engine fault lights it";
}

TEST_F(FaultClassTest, WithoutRealisticAvionicsEveryFaultRaisesBothMasters) {
  for (const int subsystem : {SimFaults::fcr, SimFaults::land}) {
    FaultClass fresh(aircraft);
    // An alert of 0 is passed on purpose: without realistic avionics both masters come on all the
    // same, yet the aircraft's own light byte stays 0.
    fresh.SetFault(subsystem, 1, 2, 0);
    EXPECT_TRUE(fresh.MasterCaution()) << subsystem;
    EXPECT_TRUE(fresh.MasterWarning()) << subsystem;
  }
  EXPECT_EQ(aircraft->masterCautionLight, 0);
}

TEST_F(FaultClassTest, WithRealisticAvionicsAnAlertRaisesTheCautionOrTheWarning) {
  SetLevel(3);
  struct Row {
    int subsystem, alert;
    bool caution, warning, latch;
    uint32_t cautionTime, warningTime;
  };
  // An alert on FCR raises the caution, sets the latch and times the voice 7 seconds ahead, at
  // 507000; one on LAND raises the warning with its voice 1 second ahead, at 501000. Without an
  // alert nothing lights, but the fault is still recorded.
  const Row rows[] = {
      {SimFaults::fcr, 1, true, false, true, kNow + 7000, 0},
      {SimFaults::fcr, 0, false, false, false, 0, 0},
      {SimFaults::land, 1, false, true, false, 0, kNow + 1000},
      {SimFaults::tof, 0, false, false, false, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.subsystem * 10 + row.alert);
    // The aircraft is shared by all rows while the failure system is new for each, so its bytes
    // and times are cleared or one row's result could pass for the next one's.
    aircraft->masterCautionLight = aircraft->masterWarningLight = 0;
    aircraft->cautionVoiceTime = aircraft->warningVoiceTime = 0;
    FaultClass fresh(aircraft);
    fresh.SetFault(row.subsystem, 1, 2, row.alert);
    EXPECT_EQ(fresh.MasterCaution(), row.caution);
    EXPECT_EQ(aircraft->masterCautionLight != 0, row.caution);
    EXPECT_EQ(fresh.MasterWarning(), row.warning);
    EXPECT_EQ(aircraft->masterWarningLight != 0, row.warning);
    EXPECT_EQ(fresh.FaultCautionLatch(), row.latch);
    EXPECT_EQ(aircraft->cautionVoiceTime, row.cautionTime);
    EXPECT_EQ(aircraft->warningVoiceTime, row.warningTime);
    EXPECT_EQ(fresh.GetFault(row.subsystem), 1u);
  }
}

TEST_F(FaultClassTest, SetWarningWithRealisticAvionicsRaisesItsGroupsMaster) {
  SetLevel(3);
  struct Row {
    int light;
    bool caution, warning;
    uint32_t cautionTime, warningTime;
  };
  // Light 2 raises no master, 0 and 13 raise the warning, and 4 raises the caution. Light 13 is
  // the quiet case, with no voice time.
  const Row rows[] = {
      {2, false, false, 0, 0},
      {0, false, true, 0, kNow + 1000},
      {4, true, false, kNow + 7000, 0},
      {13, false, true, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.light);
    aircraft->masterCautionLight = aircraft->masterWarningLight = 0;
    aircraft->cautionVoiceTime = aircraft->warningVoiceTime = 0;
    FaultClass fresh(aircraft);
    fresh.SetWarning(row.light);
    EXPECT_TRUE(fresh.GetWarning(row.light));
    EXPECT_EQ(fresh.MasterCaution(), row.caution);
    EXPECT_EQ(aircraft->masterCautionLight != 0, row.caution);
    EXPECT_EQ(fresh.MasterWarning(), row.warning);
    // Light 13 sets the master warning inside the failure system but leaves the aircraft's light
    // byte off.
    EXPECT_EQ(aircraft->masterWarningLight != 0, row.warning && row.light != 13);
    EXPECT_EQ(aircraft->cautionVoiceTime, row.cautionTime);
    EXPECT_EQ(aircraft->warningVoiceTime, row.warningTime);
  }
}

TEST_F(FaultClassTest, CautionKeepsItsVoiceTimeWhileTheLightStateSaysSo) {
  SetLevel(3);
  // With this state set, a caution still lights the master but leaves the voice time at 0. With
  // the state back at 0, the next caution sets it.
  aircraft->lightState = 1;
  faults->SetCaution(22);
  EXPECT_TRUE(faults->MasterCaution());
  EXPECT_EQ(aircraft->masterCautionLight, 1);
  EXPECT_EQ(aircraft->cautionVoiceTime, 0u);
  aircraft->lightState = 0;
  aircraft->masterCautionLight = 0;
  faults->SetCaution(23);
  EXPECT_EQ(aircraft->cautionVoiceTime, kNow + 7000);
}

TEST_F(FaultClassTest, ClearingTheOnlyCautionLeavesTheMasterCautionUntilTheNextClear) {
  SetLevel(3);
  faults->SetCaution(22);
  // The first clear puts out light 22 and leaves the master on. The second, which starts with no
  // light set, drops the master.
  faults->ClearWarning(22);
  EXPECT_FALSE(faults->GetWarning(22));
  EXPECT_TRUE(faults->MasterCaution());
  faults->ClearWarning(22);
  EXPECT_FALSE(faults->MasterCaution());
}

TEST_F(FaultClassTest, TheFaultCautionLatchHoldsTheMasterCautionUntilAcknowledged) {
  SetLevel(3);
  faults->SetFault(SimFaults::fcr, 0x400, 2, 1);
  // Light 40 is cleared just to make the system look at the master again. The latch left by the
  // FCR alert holds it on, and the same call drops it after the acknowledgement.
  faults->ClearWarning(40);
  EXPECT_TRUE(faults->MasterCaution());
  faults->ClearFaultCautionLatch();
  faults->ClearWarning(40);
  EXPECT_FALSE(faults->MasterCaution());
}

TEST_F(FaultClassTest, SetWarningDirectKeepsTheWarningByteOffForItsQuietLights) {
  // Each pair is a light and the byte expected on the aircraft. Light 13 keeps the byte at 0 but,
  // unlike with SetWarning, does get its voice time.
  for (const auto& [light, byte] : {std::pair{13, 0}, std::pair{1, 1}}) {
    aircraft->masterWarningLight = 0;
    FaultClass fresh(aircraft);
    fresh.SetWarningDirect(light);
    EXPECT_TRUE(fresh.MasterWarning());
    EXPECT_EQ(aircraft->masterWarningLight, byte) << light;
    EXPECT_EQ(aircraft->warningVoiceTime, kNow + 1000);
  }
}

// A stray clear of a working subsystem must not make the fault list say nothing has failed.
TEST_F(FaultClassTest, ClearingAWorkingSubsystemKeepsTheFailedCount) {
  faults->SetFault(SimFaults::fcr, 0x400, 2, 0);
  faults->ClearFault(SimFaults::ralt, 0x400);
  EXPECT_EQ(faults->FailedCount(), 1);
  faults->ClearFault(SimFaults::fcr, 0x400);
  EXPECT_EQ(faults->FailedCount(), 0);
  // A repeated clear must not count down a second time, or the count would go below zero.
  faults->ClearFault(SimFaults::fcr, 0x400);
  EXPECT_EQ(faults->FailedCount(), 0);
}

TEST_F(FaultClassTest, SubsystemsAndLightsOutsideTheTablesAreRefused) {
  // TOF is accepted and counted as failed, yet the list walk skips it. The refused indices that
  // follow must leave that count at 1.
  faults->SetFault(SimFaults::tof, 0x1, 2, 0);
  EXPECT_EQ(faults->GetFault(SimFaults::tof), 1u);
  for (const int subsystem : {-1, 31, 1000}) {
    faults->SetFault(subsystem, 0x1, 2, 0);
    EXPECT_EQ(faults->GetFault(subsystem), 0u) << subsystem;
    faults->ClearFault(subsystem, 0x1);
  }
  EXPECT_EQ(faults->FailedCount(), 1);
  int subsystem = 0, type = 0;
  EXPECT_FALSE(faults->GetFirstFault(&subsystem, &type)) << "TOF is never listed";
  for (const int light : {-1, 64, 200}) {
    faults->SetWarning(light);
    faults->SetCaution(light);
    faults->SetCautionQuiet(light);
    faults->SetWarningDirect(light);
    EXPECT_FALSE(faults->GetWarning(light));
    faults->ClearWarning(light);
  }
}

TEST_F(FaultClassTest, NothingFailsWithoutAPlayerVehicle) {
  // Setting faults and lights depends on there being a player entity; with none, the calls leave
  // everything as it was.
  SimDriver.SetPlayerEntity(nullptr);
  faults->SetFault(SimFaults::fcr, 0x400, 2, 1);
  faults->SetCaution(22);
  faults->SetWarning(0);
  EXPECT_EQ(faults->GetFault(SimFaults::fcr), 0u);
  EXPECT_FALSE(faults->GetWarning(22));
  EXPECT_FALSE(faults->GetWarning(0));
  // Puts the aircraft back as the player entity before the base fixture tears down.
  SimDriver.SetPlayerEntity(aircraft);
}

TEST_F(FaultClassTest, TheFaultListWalksSubsystemsAndTheirTypesInOrder) {
  faults->SetFault(SimFaults::ralt, 0x400, 2, 0);
  faults->SetFault(SimFaults::fcr, 0x400, 2, 0);
  faults->SetFault(SimFaults::fcr, 0x1, 2, 0);
  std::string walk;
  int subsystem = -1, position = 0;
  // GetFirstFault fills in both cursors, and GetNextFault moves them on from where they stand, so
  // they must not be changed between calls.
  for (bool more = faults->GetFirstFault(&subsystem, &position); more;
       more = faults->GetNextFault(&subsystem, &position)) {
    const char *name = nullptr, *type = nullptr, *action = nullptr;
    faults->GetFaultNames(subsystem, position, &name, &type, &action);
    walk += std::string(name) + " " + type + " " + action + ";";
  }
  // The order is by subsystem and then by bit, not by time of failure: RALT failed first but comes
  // last, and FCR's 0x1 comes before its earlier 0x400.
  EXPECT_EQ(walk, "FCR BUS FAIL;FCR XMTR FAIL;RALT XMTR FAIL;");
}

}  // namespace
}  // namespace avionicstest
