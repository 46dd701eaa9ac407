// The shared flight data as an outside program sees it: a Python reader maps both named areas,
// decodes every field of both tables, and writes the head values back (a finite value survives
// while no head tracker runs, a NaN is refused). Also the frame's rules: nothing while another
// object is viewed, block A frozen when the air data, INS and GPS have all failed, and the
// warning receiver's contact count capped before its arrays are filled; the player's receiver's
// contacts as the reader sees them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <sstream>
#include <string>

#include "AircraftTestSupport.h"
#include "ExternalTool.h"
#include "app/ConfigVars.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/cockpit/OTWDriver.h"
#include "PrivateSharedAreas.h"
#include "sim/cockpit/OTWDriverSharedData.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/PlayerRwr.h"
#include "vortlib/classtable/ClassTable.h"

namespace simtest {
namespace {

const std::string& AreaName() { return PrivateSharedAreaName(); }
const std::string& TactileName() { return PrivateTactileAreaName(); }

// Runs the Python reader with the two area names as environment variables in front of the command
// and parses its output as "name value" pairs. Array elements arrive under names such as
// rwrSymbol[0]. A repeated name keeps its last value, and an incomplete pair ends the parse.
// Writing head values takes the same route, with the returned map ignored.
std::map<std::string, std::string> Reader(const std::string& arguments) {
  const std::string out = testsupport::RunTool("SHARED_AREA=" + AreaName() + " TACTILE_AREA=" + TactileName() + " " +
                                               std::string(SYSTEM_PYTHON) + " " + SHARED_FLIGHT_READER + " " + arguments);
  std::map<std::string, std::string> fields;
  std::istringstream lines(out);
  std::string name, value;
  while (lines >> name >> value) fields[name] = value;
  return fields;
}
// A missing field gives NaN, which fails each comparison made with it; a default of 0 would let
// checks against zero pass on a field the reader never printed.
float F(const std::map<std::string, std::string>& fields, const std::string& name) {
  const auto it = fields.find(name);
  return it == fields.end() ? std::numeric_limits<float>::quiet_NaN() : std::stof(it->second);
}

class SharedFlightData : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    // Private names come first, since the pointers checked and cleared below belong to whichever
    // areas were opened last.
    OTWDriver.OpenSharedAreas(AreaName().c_str(), TactileName().c_str());
    ASSERT_NE(OTWDriver.SharedArea(), nullptr);
    ASSERT_NE(OTWDriver.TactileArea(), nullptr);
    // The process's block is a global and is cleared along with the mapped flight area, so neither
    // can show values left by an earlier test.
    gSharedFlightBlock = {};
    std::memset(OTWDriver.SharedArea(), 0, sizeof(SharedFlightBlock));
    aircraft_ = Airborne(0);
    MakePlayer(aircraft_);
    OTWDriver.viewObject = aircraft_;
  }
  void TearDown() override {
    // The view and the player entity are globals too; both are cleared so that neither is left
    // pointing at this test's aircraft. The regular area names are then opened again for whatever
    // runs next.
    OTWDriver.viewObject = nullptr;
    SimDriver.SetPlayerEntity(nullptr);
    gSharedFlightBlock = {};
    OTWDriver.OpenSharedAreas(OTWDriverClass::kSharedAreaName, OTWDriverClass::kTactileAreaName);
    AircraftTest::TearDown();
  }
  // One frame's sharing without the rest of the display frame. The camera position is fixed, so
  // the reader must find camX at 100.
  void Frame() {
    ShareFlightData(OTWDriver);
    const double camera[3] = {100.0, 200.0, -300.0};
    ShareTactileData(OTWDriver, camera);
  }
  AircraftClass* aircraft_ = nullptr;
};

// Values go from the aircraft through the block into the mapped area and out through another
// process, so a layout that differs between the two programs fails here.
TEST_F(SharedFlightData, AnOutsideReaderDecodesBothAreasAndItsHeadValuesSurvive) {
  aircraft_->theAirframe->rpm = 0.9f;
  aircraft_->counterMeasureStation[1].count = 30;
  aircraft_->counterMeasureStation[0].count = 12;
  Frame();
  auto fields = Reader("read");
  EXPECT_EQ(fields["versionNum"], "111");
  EXPECT_NEAR(F(fields, "x"), static_cast<float>(aircraft_->XPos()), 1.0f);
  EXPECT_NEAR(F(fields, "z"), static_cast<float>(aircraft_->ZPos()), 1.0f);
  EXPECT_NEAR(F(fields, "yaw"), aircraft_->Yaw(), 1e-5f);
  // The airframe keeps rpm as a fraction and the table as a percentage: 0.9 becomes 90. The
  // temperature below is 700 + 135 * 0.9 = 821.5.
  EXPECT_NEAR(F(fields, "rpm"), 90.0f, 1e-3f);
  EXPECT_NEAR(F(fields, "engineTemp"), 700.0f + 135.0f * 0.9f, 1e-2f);
  // Station 1 supplies the chaff count and station 0 the flare count; the different values 30 and
  // 12 would reveal a swap.
  EXPECT_EQ(F(fields, "chaffCount"), 30.0f);
  EXPECT_EQ(F(fields, "flareCount"), 12.0f);
  EXPECT_EQ(fields["rwrCount"], "0");
  // Each array element counts as a field of its own, 393 in all. A field added to either table
  // changes this sum.
  EXPECT_EQ(fields.size(), 43u + 12u + 7u + 280u + 8u + 20u + 23u) << "every field of both tables";
  EXPECT_NEAR(F(fields, "camX"), 100.0f, 1e-3f);
  EXPECT_EQ(fields["notFrozen"], "1");
  EXPECT_EQ(fields["viewFlag"], "1");

  fields = Reader("write headYaw 0.5");
  // The first frame takes the reader's value into the block. The second shows that the block's own
  // write did not put an older value back into the area for the next frame to pick up.
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(gSharedFlightBlock.headYaw, 0.5f) << "taken over while no head tracker runs";
  EXPECT_FLOAT_EQ(F(Reader("read"), "headYaw"), 0.5f) << "and still there for the reader";

  // The block's headPitch was 0 before, so a refusal keeps 0, and the same frame writes that 0
  // over the NaN in the area.
  Reader("write headPitch nan");
  Frame();
  EXPECT_EQ(gSharedFlightBlock.headPitch, 0.0f) << "not a number: refused";
  EXPECT_EQ(F(Reader("read"), "headPitch"), 0.0f);
  Reader("write headX 4.0");
  Frame();
  EXPECT_EQ(gSharedFlightBlock.headX, 0.0f) << "a position outside -1..1: refused";
}

// Goes through DisplayFrame() instead of the fixture's Frame(), which shows that the display frame
// itself does the sharing.
TEST_F(SharedFlightData, TheDisplayFrameSharesTheBlock) {
  OTWDriver.DisplayFrame();
  EXPECT_EQ(gSharedFlightBlock.versionNum, SharedFlightBlock::kVersion);
  EXPECT_EQ(F(Reader("read"), "versionNum"), 111.0f);
}

TEST_F(SharedFlightData, AnotherViewedAircraftLeavesTheLastValuesOfThePlayers) {
  Frame();
  const float x = F(Reader("read"), "x");
  AircraftClass* other = Airborne(1);
  OTWDriver.viewObject = other;
  // The player's aircraft moves while the other one is viewed. An unchanged x therefore rules out
  // both a fresh player position and the other aircraft's position.
  aircraft_->SetPosition(aircraft_->XPos() + 5000.0, aircraft_->YPos(), aircraft_->ZPos());
  Frame();
  EXPECT_EQ(F(Reader("read"), "x"), x);
}

TEST_F(SharedFlightData, WithAirDataInsAndGpsFailedThePositionFreezesAndTheEngineMoves) {
  Frame();
  const float x = gSharedFlightBlock.x;
  // All three sources have to fail together. Clearing only the GPS fault further down is enough to
  // make the position follow again, by the 5000 moved in the meantime.
  for (const int subsystem : {SimFaults::cadc, SimFaults::ins, SimFaults::gps}) aircraft_->mFaults->SetFault(subsystem, 1, 1, 0);
  aircraft_->SetPosition(aircraft_->XPos() + 5000.0, aircraft_->YPos(), aircraft_->ZPos());
  // The engine value changes in the same frame as the position, so the test can tell a frozen
  // block A from a frame that shared nothing.
  aircraft_->theAirframe->rpm = 1.01f;
  Frame();
  EXPECT_EQ(gSharedFlightBlock.x, x);
  EXPECT_NEAR(gSharedFlightBlock.rpm, 101.0f, 1e-3f);
  aircraft_->mFaults->ClearFault(SimFaults::gps, 1);
  Frame();
  EXPECT_NEAR(gSharedFlightBlock.x, x + 5000.0f, 1.0f) << "one source back";
}

TEST_F(SharedFlightData, TheAircraftsSmoothedGaugesStandAndOtherwiseTheFrameComputesThem) {
  aircraft_->theAirframe->rpm = 0.9f;
  // Stands in for the gauge values the aircraft's own step leaves in the block. With its fault
  // object present, the frame must not overwrite them.
  gSharedFlightBlock.nozzle = 42.0f, gSharedFlightBlock.oilGauge = 43.0f;
  Frame();
  EXPECT_EQ(gSharedFlightBlock.nozzle, 42.0f) << "the aircraft's own step wrote them this frame";
  EXPECT_EQ(gSharedFlightBlock.oilGauge, 43.0f);
  // Without a fault object the frame computes both gauges from rpm. The object is only parked here
  // and has to go back before the fixture's teardown.
  std::unique_ptr<SimFaults> faults = std::move(aircraft_->mFaults);
  struct Case {
    float r, nozzle, oil;
  };
  // The three points rule out a simple proportion. Oil is 40 at half rpm, 100 at 0.9 and only 101
  // at 1.01, while the nozzle is at 0 for 0.9 and open on either side of it.
  for (const Case c : {Case{0.9f, 0.0f, 100.0f}, Case{1.01f, 50.0f, 101.0f}, Case{0.5f, 39.759f, 40.0f}}) {
    aircraft_->theAirframe->rpm = c.r;
    Frame();
    EXPECT_NEAR(gSharedFlightBlock.nozzle, c.nozzle, 1e-2f) << c.r;
    EXPECT_NEAR(gSharedFlightBlock.oilGauge, c.oil, 1e-2f) << c.r;
  }
  aircraft_->mFaults = std::move(faults);
}

// An emitter of radar type 1 (symbol 3, like the sample fighters' radar).
class RadarEmitter : public TestMover {
 public:
  explicit RadarEmitter(uint16_t type) : TestMover(type) {}
  int GetRadarType() const override { return 1; }
  int GetRadarMode() const override { return 1; }
};

TEST_F(SharedFlightData, TheReaderSeesTheReceiversContactsWithSymbolsBearingsAndFlags) {
  const bool savedRwr = g_bRWR;
  g_bRWR = true;
  // Two entries in each table make index 1 valid; the emitters report radar type 1, so the values
  // set in radars[1] are the ones that describe them.
  gClassTables.rwrs.assign(2, RwrData{1.5f, 0.8f, -0.8f, -3.2f, 3.2f, 0});
  gClassTables.radars.assign(2, RadarDataRecord{});
  gClassTables.radars[1].RWRsymbol = 3;
  gClassTables.radars[1].RWRsound = 60;
  gClassTables.radars[1].Lethality = 0.6f;
  gClassTables.radars[1].NominalRange = 240000.0f;
  gClassTables.radars[1].BeamHalfAngle = 3.2f;
  aircraft_->currentPower = AircraftClass::kPowerMainGen;
  aircraft_->powerSwitches = AircraftClass::kAllSwitches;
  gHookLog.viewMode = 1;
  {
    // The inner scope ends the receiver before the target list and the class tables it works with
    // are emptied.
    PlayerRwrClass rwr(1, aircraft_);
    const float bearings[] = {0.75f, -2.0f};
    for (int i = 0; i < 2; ++i) {
      auto* e = new RadarEmitter(TypeOf(fighter));
      e->airplane = true;
      // Puts the first emitter 30000 away at 0.75 rad and the second 60000 away at -2.0 rad, at
      // the aircraft's height. Cosine goes to X and sine to Y, so the expected bearings below are
      // the placed angles themselves.
      e->SetPosition(aircraft_->XPos() + 30000.0 * std::cos(bearings[i]) * (i + 1),
                     aircraft_->YPos() + 30000.0 * std::sin(bearings[i]) * (i + 1), aircraft_->ZPos());
      ASSERT_EQ(vuDatabase->SilentInsert(e), 1);
      rwr.ObjectDetected(e, RwrClass::kPainted, 0);
      if (i == 0) rwr.ObjectDetected(e, RwrClass::kLaunchEvent, 0);
    }
    rwr.Exec(nullptr);
    Frame();
    const auto fields = Reader("read");
    EXPECT_EQ(fields.at("rwrCount"), "2");
    EXPECT_EQ(fields.at("rwrSymbol[0]"), "3");
    EXPECT_EQ(fields.at("rwrSymbol[1]"), "3");
    // Entries past the count carry the symbol -1, so a reader can recognise an empty one without
    // consulting rwrCount.
    EXPECT_EQ(fields.at("rwrSymbol[2]"), "-1");
    EXPECT_NEAR(F(fields, "rwrBearing[0]"), 0.75f, 1e-4f);
    EXPECT_NEAR(F(fields, "rwrBearing[1]"), -2.0f, 1e-4f);
    // The launch (and its lock) on the first, the selection with it; the newest is the second.
    EXPECT_EQ(fields.at("rwrFlag1[0]"), "1");
    EXPECT_EQ(fields.at("rwrFlag5[0]"), "1");
    EXPECT_EQ(fields.at("rwrFlag1[1]"), "0");
    EXPECT_EQ(fields.at("rwrFlag4[1]"), "1");
    EXPECT_GT(F(fields, "rwrLethality[0]"), 1.0f) << "locked";
    EXPECT_GT(F(fields, "rwrLethality[1]"), 0.0f);
    rwr.DropAllContacts();
  }
  // The next pointer is read before Release(), after which the entry may be gone. The head is
  // reset afterwards so the aircraft does not keep released entries.
  for (SimTargetEntry* e = aircraft_->targetList; e != nullptr;) {
    SimTargetEntry* next = e->next;
    e->next = e->prev = nullptr;
    e->Release();
    e = next;
  }
  aircraft_->targetList = nullptr;
  gClassTables.radars.clear();
  gClassTables.rwrs.clear();
  g_bRWR = savedRwr;
}

TEST(SharedRwr, TheContactCountIsCappedBeforeTheArraysAreFilled) {
  SharedFlightBlock block{};
  SharedRwrContact contacts[55];
  // Bit n of the contact's flags ends up in rwrFlag n: 0x2 sets flag 1 for each contact, 0x20 sets
  // flag 5 for even ones, and flag 4 stays 0.
  for (int i = 0; i < 55; ++i) contacts[i] = {i, 0.1f * i, 0x2 | (i % 2 == 0 ? 0x20u : 0u), 0.5f};
  WriteSharedRwrContacts(block, contacts, 55);
  EXPECT_EQ(block.rwrCount, 40);
  EXPECT_EQ(block.rwrSymbol[39], 39);
  EXPECT_EQ(block.rwrFlag1[10], 1);
  EXPECT_EQ(block.rwrFlag5[10], 1);
  EXPECT_EQ(block.rwrFlag5[11], 0);
  EXPECT_EQ(block.rwrFlag4[0], 0);
  // The shorter list follows a full one on purpose: entry 3 still held symbol 3 from the first
  // call and must be reset to -1.
  WriteSharedRwrContacts(block, contacts, 3);
  EXPECT_EQ(block.rwrCount, 3);
  EXPECT_EQ(block.rwrSymbol[3], -1) << "an empty entry";
  WriteSharedRwrContacts(block, contacts, -4);
  EXPECT_EQ(block.rwrCount, 0);
}

TEST(SharedHead, OnlyFiniteValuesInRangeAreTaken) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    float written;
    bool angle;
    float kept;
  };
  // A refused value leaves the block's own 0.25. The angle limit lies between 3.1 and 3.2, while
  // positions accept -1 itself and refuse 1.01.
  for (const Case c : {Case{0.5f, true, 0.5f}, Case{-3.1f, true, -3.1f}, Case{3.2f, true, 0.25f}, Case{nan, true, 0.25f},
                       Case{inf, false, 0.25f}, Case{-1.0f, false, -1.0f}, Case{1.01f, false, 0.25f}}) {
    SharedFlightBlock block{}, area{};
    block.headYaw = block.headX = 0.25f;
    area.headYaw = area.headX = c.written;
    area.headRoll = area.headPitch = area.headY = area.headZ = 0.1f;
    TakeHeadValues(block, area);
    EXPECT_EQ(c.angle ? block.headYaw : block.headX, c.kept) << c.written;
    // Roll is taken in each case, so one refused value does not hold back the others.
    EXPECT_EQ(block.headRoll, 0.1f);
  }
}

}  // namespace
}  // namespace simtest
