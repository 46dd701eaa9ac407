// The aircraft's chaff and flares over a fixed sim clock: single releases and their sounds and
// counts, the unlimited option, the chaff-flare-chaff sequence, the pilot's programs read from a
// program table, and the dispenser's faults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AircraftTestSupport.h"
#include "LogCapture.h"
#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "sim/aircraft/AircraftCountermeasures.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace simtest {
namespace {

// A warning receiver that is powered or not.
class FakeReceiver : public SimSensor {
 public:
  // Reports itself as the warning receiver, the sensor a program needs before it releases
  // anything.
  int Type() const override { return kRWR; }
  void ClearSensorTarget() override {}
  bool IsPowered() const override { return powered; }
  // Public so that a test can switch the power after the aircraft has taken ownership of the
  // sensor.
  bool powered = true;
};

// One decoy release as the hook saw it, stamped with the sim clock so that tests can check the
// spacing between releases.
struct Released {
  int classIndex;
  uint32_t time;
  float velocity[3];
};
// The release hook captures nothing, so its records go into this global, which SetUp empties for
// each test.
std::vector<Released> gReleased;

class AircraftCountermeasuresTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    savedSim_ = CurrentSimHooks();
    SimHooks sim = savedSim_;
    sim.playSfx = [](int id) { gSoundLog.sounds.push_back(id); };
    SetSimHooks(sim);
    gReleased.clear();
    CountermeasureHooks hooks;
    // The returned ids count up with the list, so the first release of a test gets VU_ID{1, 1},
    // the value latestChaff is compared with.
    hooks.releaseDecoy = [](AircraftClass*, int classIndex, const float*, const float* v, float) {
      gReleased.push_back({classIndex, gSimElapsedMs.load(), {v[0], v[1], v[2]}});
      return VU_ID{1, static_cast<uint32_t>(gReleased.size())};
    };
    SetCountermeasureHooks(hooks);
    SetEwsProgramTable(&table_);
    savedFlags_ = gPlayerOptions.SimFlags;
    a = Airborne(0);
    MakePlayer(a);
    // The class data is not the aircraft's own, so its flags are saved before 0x40, the
    // dispenser's flag, is added, and TearDown writes them back.
    auto* data = const_cast<VehicleClassData*>(a->VehicleData());
    ASSERT_NE(data, nullptr);
    savedClassFlags_ = data->Flags;
    data->Flags |= 0x40;
    // From here the aircraft is in a state where releases work; single tests then take away one
    // condition, such as a switch or the status byte.
    a->currentPower = AircraftClass::kPowerMainGen;
    a->powerSwitches = AircraftClass::kAllSwitches;
    a->ewsMode = 2;
    a->statusByte = 0;
    aux = a->theAirframe->auxaeroData;
    // Cleared last, so that sounds played while the aircraft was being set up are not counted.
    gSoundLog.sounds.clear();
    SetRealisticAvionics(true);
  }
  void TearDown() override {
    // The flags are reached through the aircraft, so they are restored before the base class tears
    // it down. The null tests cover a SetUp that stopped early.
    if (a != nullptr && a->VehicleData() != nullptr) const_cast<VehicleClassData*>(a->VehicleData())->Flags = savedClassFlags_;
    gPlayerOptions.SimFlags = savedFlags_;
    SetRealisticAvionics(false);
    SetEwsProgramTable(nullptr);
    SetCountermeasureHooks({});
    SetSimHooks(savedSim_);
    AircraftTest::TearDown();
  }
  int Played(int id) const {
    int n = 0;
    for (const int s : gSoundLog.sounds) n += s == id ? 1 : 0;
    return n;
  }
  FakeReceiver* GiveReceiver() {
    // The aircraft takes ownership, so the plain pointer is fetched before the move and is good
    // only while the aircraft keeps the sensor.
    auto receiver = std::make_unique<FakeReceiver>();
    FakeReceiver* raw = receiver.get();
    a->AddSensor(std::move(receiver));
    return raw;
  }
  // Passes of the aircraft every `step` ms from now for `span` ms.
  void Passes(uint32_t span, uint32_t step = 100) {
    // Both ends are included, so Passes(6000) makes 61 passes. The clock moves after each pass:
    // the first one runs at the current time, and the clock ends 6100 ms later.
    for (uint32_t t = 0; t <= span; t += step) {
      a->ExecCountermeasures();
      gSimElapsedMs += step;
    }
  }

  AircraftClass* a = nullptr;
  const AuxAeroData* aux = nullptr;
  EwsProgramTable table_;

 private:
  SimHooks savedSim_;
  uint32_t savedFlags_ = 0;
  uint8_t savedClassFlags_ = 0;
};

TEST_F(AircraftCountermeasuresTest, TheLastChaffGoesWithTheOutSoundAndThenNothingIsReleased) {
  a->ChaffCount() = 1;
  a->SetDelta(400.0f, -80.0f, 20.0f);
  const int before = ChaffReleaseCount();
  a->DropChaff();
  ASSERT_EQ(gReleased.size(), 1u);
  // A decoy leaves with three quarters of the aircraft's velocity: 400 becomes 300, -80 becomes
  // -60 and 20 becomes 15.
  EXPECT_FLOAT_EQ(gReleased[0].velocity[0], 300.0f);
  EXPECT_FLOAT_EQ(gReleased[0].velocity[1], -60.0f);
  EXPECT_FLOAT_EQ(gReleased[0].velocity[2], 15.0f);
  // The last chaff takes the count past 0 to -1, and the second drop then neither releases
  // anything nor repeats the out sound.
  EXPECT_EQ(a->ChaffCount(), -1);
  EXPECT_EQ(Played(aux->sndBBChaffFlareOut), 1);
  EXPECT_EQ(ChaffReleaseCount(), before + 1);
  EXPECT_EQ(a->latestChaff, (VU_ID{1, 1}));
  EXPECT_EQ(a->latestChaffExpiry, static_cast<int32_t>(gSimElapsedMs.load()) + 2000);
  a->DropChaff();
  EXPECT_EQ(gReleased.size(), 1u);
  EXPECT_EQ(Played(aux->sndBBChaffFlareOut), 1);
  EXPECT_EQ(ChaffReleaseCount(), before + 1);
}

TEST_F(AircraftCountermeasuresTest, AFlareSoundsAtTheAircraftAndTheBingoCountSoundsLow) {
  a->FlareCount() = 11;
  // Dropping from 11 leaves 10, which equals the bingo count, so the low sound plays.
  table_.flareBingo = 10;
  a->DropFlare();
  EXPECT_EQ(Played(aux->sndBBFlare), 1);
  EXPECT_EQ(Played(aux->sndBBChaffFlareLow), 1);
  EXPECT_EQ(a->latestFlareExpiry, static_cast<int32_t>(gSimElapsedMs.load()) + 1000);
  table_.bingoOption = false;
  a->FlareCount() = 11;
  a->DropFlare();
  // The log still holds the first low sound, so a total of 1 means that this drop, with the option
  // off, added none.
  EXPECT_EQ(Played(aux->sndBBChaffFlareLow), 1);
}

TEST_F(AircraftCountermeasuresTest, TheUnlimitedOptionKeepsThePlayersCount) {
  struct Case {
    bool realistic;
    int16_t count;
    size_t releases;
    int16_t after;
  };
  // With realistic avionics the last one still goes with the out sound, and no more follow.
  for (const Case& c : {Case{false, 5, 4, 5}, Case{true, 5, 4, 5}, Case{true, 1, 1, 0}}) {
    SetRealisticAvionics(c.realistic);
    gPlayerOptions.SimFlags = 0x10;
    gReleased.clear();
    a->ChaffCount() = c.count;
    for (int i = 0; i < 4; ++i) a->DropChaff();
    EXPECT_EQ(gReleased.size(), c.releases) << c.realistic << " " << c.count;
    EXPECT_EQ(a->ChaffCount(), c.after) << c.realistic << " " << c.count;
  }
}

TEST_F(AircraftCountermeasuresTest, TheSequenceReleasesChaffFlareChaffTwoSecondsApart) {
  a->ChaffCount() = 10;
  a->FlareCount() = 10;
  a->StartCMSequence();
  EXPECT_EQ(a->cmSequenceStep, 3);
  // Set by hand to stand for a sequence under way: a second start must not put the step back to 3.
  // Zeroing it below allows a fresh start.
  a->cmSequenceStep = 2;
  a->StartCMSequence();
  EXPECT_EQ(a->cmSequenceStep, 2) << "a running sequence is left alone";
  a->cmSequenceStep = 0;
  a->StartCMSequence();
  const uint32_t start = gSimElapsedMs.load();
  Passes(6000);
  ASSERT_EQ(gReleased.size(), 3u);
  EXPECT_EQ(a->ChaffCount(), 8);
  EXPECT_EQ(a->FlareCount(), 9);
  // The steps fall on passes 100 ms apart, and the gaps come out at 2100 ms, one pass more than
  // the two seconds. Another step length in Passes would change these times.
  EXPECT_EQ(gReleased[0].time, start + 100);
  EXPECT_EQ(gReleased[1].time, start + 2200);
  EXPECT_EQ(gReleased[2].time, start + 4300);
  EXPECT_EQ(a->cmSequenceStep, 0);
}

TEST_F(AircraftCountermeasuresTest, ABadSequenceStepIsLoggedAndEndsTheSequence) {
  const LogCapture log;
  a->ChaffCount() = 10;
  // A sequence counts down from 3, so 7 is no valid step. It has to be reset to 0, or each later
  // pass would meet it again.
  a->cmSequenceStep = 7;
  a->cmSequenceTime = 0;
  Passes(1000);
  EXPECT_TRUE(gReleased.empty());
  EXPECT_EQ(a->cmSequenceStep, 0);
  EXPECT_NE(log.Text().find("Bad counter measures program step"), std::string::npos);
}

TEST_F(AircraftCountermeasuresTest, TheDispensersFaultsBlockOnlyTheirKind) {
  struct Case {
    uint32_t fault;
    int16_t chaff, flares;
  };
  // Fault 0x8 holds the flares, 0x4 holds the chaff and 0x1 holds both; with no fault each count
  // drops by one.
  for (const Case& c : {Case{0x8, 9, 10}, Case{0x4, 10, 9}, Case{0x1, 10, 10}, Case{0, 9, 9}}) {
    a->mFaults->ClearFault(SimFaults::cmds, 0xFFFFFFFF);
    if (c.fault != 0) a->mFaults->SetFault(SimFaults::cmds, c.fault, 0, 0);
    a->ChaffCount() = 10;
    a->FlareCount() = 10;
    a->dropChaffCmd = a->dropFlareCmd = 1;
    // Two passes follow a single command of each kind. A count of 9 and not 8 shows that a command
    // is used up by one release.
    a->ExecCountermeasures();
    a->ExecCountermeasures();
    EXPECT_EQ(a->ChaffCount(), c.chaff) << c.fault;
    EXPECT_EQ(a->FlareCount(), c.flares) << c.fault;
  }
  a->mFaults->ClearFault(SimFaults::cmds, 0xFFFFFFFF);
  a->statusByte = 0x80;
  a->ChaffCount() = 10;
  a->dropChaffCmd = 1;
  a->ExecCountermeasures();
  EXPECT_EQ(a->ChaffCount(), 10) << "status bit 7 holds releases";
}

TEST_F(AircraftCountermeasuresTest, AProgramReleasesItsBurstsAndSalvos) {
  GiveReceiver();
  a->ChaffCount() = 30;
  a->ewsProgram = 1;
  table_.chaffBurstQuantity[1] = 2;
  table_.chaffSalvoQuantity[1] = 3;
  table_.chaffBurstInterval[1] = 0.5f;
  table_.chaffSalvoInterval[1] = 2.0f;
  const uint32_t start = gSimElapsedMs.load();
  a->DropProgrammed();
  EXPECT_EQ(Played(aux->sndBBChaffFlare), 1);
  Passes(9000);
  std::vector<uint32_t> times;
  // The first burst releases at 500 and 1000, and the pass at 1100 notices its end. Adding 2000
  // gives 3100, then 3600; the end noticed at 3700 leads to 5700 and 6200.
  for (const Released& r : gReleased) times.push_back(r.time - start);
  // Each salvo starts 2 s after the pass that noticed the end of the burst before it.
  EXPECT_EQ(times, (std::vector<uint32_t>{500, 1000, 3100, 3600, 5700, 6200}));
  EXPECT_EQ(a->cmProgramRunning, 0);
  // Three salvos of two take 6 from 30.
  EXPECT_EQ(a->ChaffCount(), 24);
}

TEST_F(AircraftCountermeasuresTest, ASalvoQuantityOf0EndsTheProgramAfterItsFirstBurst) {
  GiveReceiver();
  a->ChaffCount() = 30;
  a->ewsProgram = 0;
  table_.chaffBurstQuantity[0] = 2;
  table_.chaffSalvoQuantity[0] = 0;
  table_.chaffBurstInterval[0] = 0.5f;
  table_.chaffSalvoInterval[0] = 1.0f;
  a->DropProgrammed();
  // Eight seconds would leave room for more salvos at a one-second interval, so two releases prove
  // that a quantity of 0 does not mean repeating without end.
  Passes(8000);
  EXPECT_EQ(gReleased.size(), 2u);
  EXPECT_EQ(a->cmProgramRunning, 0);
}

TEST_F(AircraftCountermeasuresTest, AProgramNeedsAPoweredReceiverAndTheDispensersPower) {
  FakeReceiver* receiver = GiveReceiver();
  a->ChaffCount() = 30;
  table_.chaffBurstQuantity[0] = 1;
  table_.chaffSalvoQuantity[0] = 1;
  receiver->powered = false;
  // The step is called directly, without a running program. Receiver and switch are turned off one
  // after the other, each with the other one on, so each is shown to block by itself.
  a->ProgramChaffStep();
  receiver->powered = true;
  a->powerSwitches = AircraftClass::kAllSwitches & ~0x4000u;
  a->ProgramChaffStep();
  EXPECT_TRUE(gReleased.empty());
  a->powerSwitches = AircraftClass::kAllSwitches;
  a->ProgramChaffStep();
  EXPECT_EQ(gReleased.size(), 1u);
}

TEST_F(AircraftCountermeasuresTest, AProgramOutsideTheTableReleasesNothingAndIsLogged) {
  const LogCapture log;
  GiveReceiver();
  a->ChaffCount() = 30;
  // Program 4 gets a burst so that a 9 brought down to it would show up as releases.
  table_.chaffBurstQuantity[4] = 2;
  a->ewsProgram = 9;
  a->DropProgrammed();
  Passes(3000);
  EXPECT_TRUE(gReleased.empty());
  EXPECT_NE(log.Text().find("Countermeasures program 9 does not exist"), std::string::npos);
}

TEST_F(AircraftCountermeasuresTest, WithoutTheDispenserFlagNothingHappens) {
  const_cast<VehicleClassData*>(a->VehicleData())->Flags &= static_cast<uint8_t>(~0x40);
  a->ChaffCount() = 10;
  a->dropChaffCmd = 1;
  a->ExecCountermeasures();
  EXPECT_EQ(a->ChaffCount(), 10);
  // The command is still pending, so the pass left it unread and did not use it up without a
  // release.
  EXPECT_EQ(a->dropChaffCmd, 1);
}

// The sample installation's fighter has the dispenser, and its class table the chaff and flare a
// release looks up.
TEST(SampleCountermeasuresTest, TheSampleFighterHasTheDispenserAndTheTableItsDecoys) {
  const ProgramFolders saved = gFolders;
  // ReadClassTables looks in the global folders, so they point at the sample data for that call
  // and are put back afterwards for other tests.
  gFolders.object = std::string(CALIX_SAMPLE_DATA) + "\\terrdata\\objects";
  ClassTables sample;
  ClassTablesProblem problem;
  ASSERT_TRUE(ReadClassTables("Vortan4", sample, &problem)) << problem.message << ": " << problem.detail;
  gFolders = saved;
  const uint8_t fighter[8] = {2, 7, 1, 1, 1};
  const int index = FindClassEntry(sample, fighter);
  // The index is used as a subscript next, so the test stops here if the fighter was not found.
  ASSERT_GT(index, 0);
  const auto* data = static_cast<const VehicleClassData*>(sample.entries[static_cast<size_t>(index)].dataPtr);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Flags & 0x40, 0x40);
  // The two decoys' keys differ only in their fifth byte, 1 or 2.
  for (const uint8_t specific : {uint8_t{1}, uint8_t{2}}) {
    const uint8_t key[8] = {2, 7, 2, 1, specific};
    EXPECT_GT(FindClassEntry(sample, key), 0) << static_cast<int>(specific);
  }
}

}  // namespace
}  // namespace simtest
