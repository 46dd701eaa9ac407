// The player's warning receiver on a powered player aircraft: the factory's choice, the own search
// with its new-threat cues, the launch tone and the cockpit's lethality pass, the shared
// flight-data block, the keys, the handoff and the lights, ground priority, the EWS programs and
// jammer, and the scope and symbols drawn on a raster (compared with ImageMagick's pixel count).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AircraftTestSupport.h"
#include "PlanRadarTestSupport.h"
#include "RadarTestSupport.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/render/FontTable.h"
#include "sim/aircraft/AircraftCountermeasures.h"
#include "sim/core/base/SharedFlightData.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimStores.h"
#include "sim/sensors/MfdPageServices.h"
#include "sim/sensors/PlayerRwr.h"
#include "sim/sensors/RadarData.h"
#include "sim/sensors/RwrSymbol.h"
#include "sim/sensors/SensorsRegistration.h"
#include "vortlib/classtable/ClassTable.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "vortlib/entities/VortanFilters.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/messages/controllers/ControllerHooks.h"

namespace simtest {
namespace {

// Indexes into the radar class table that SetUp fills. They differ in the symbol they carry, which
// decides whether the receiver treats the emitter as known, unknown or a search radar.
constexpr int kFighterRadar = 1, kUnknownRadar = 2, kSearchRadar = 3;
constexpr int kFighterSound = 201;
constexpr float kRange = 100000.0f;

// An emitter whose radar type, mode and missile answer can be changed by a test after it was made.
class Emitter : public RadarTarget {
 public:
  explicit Emitter(uint16_t type) : RadarTarget(type) {}
  int GetRadarType() const override { return radarType; }
  int GetRadarMode() const override { return mode; }
  bool IsMissile() const override { return missile; }
  int radarType = kFighterRadar;
  int mode = 1;
  bool missile = false;
};

// Puts a powered player aircraft with one warning receiver in its only sensor slot. Tests feed it
// emitters with At or Heard, advance it with Frame, and read its contacts, lights and the logged
// sounds.
class PlayerRwrTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    savedSim_ = CurrentSimHooks();
    SimHooks sim = savedSim_;
    // Sounds are logged instead of played, which is what lets Played count them.
    sim.playSfx = [](int id) { gSoundLog.sounds.push_back(id); };
    SetSimHooks(sim);
    gSoundLog.sounds.clear();
    savedRwr_ = g_bRWR;
    g_bRWR = true;
    // Two records, because the receiver below is made with type 1 and so needs index 1 to exist.
    gClassTables.rwrs.assign(2, RwrData{1.0f, 1.5f, -1.5f, -3.2f, 3.2f, 0});
    gClassTables.radars.assign(4, RadarDataRecord{});
    for (int i = 1; i < 4; ++i) {
      RadarDataRecord& r = gClassTables.radars[static_cast<size_t>(i)];
      r.RWRsound = kFighterSound;
      r.Lethality = 1.0f;
      r.NominalRange = kRange;
      r.BeamHalfAngle = 3.2f;
    }
    // Symbol 110 is drawn as "10", 1 is an unknown emitter and 17 a search radar; the last two are
    // hidden until their switches are on.
    gClassTables.radars[kFighterRadar].RWRsymbol = 110;
    gClassTables.radars[kUnknownRadar].RWRsymbol = 1;
    gClassTables.radars[kSearchRadar].RWRsymbol = 17;
    RadarDataTable.sets = std::make_unique<RadarDataType[]>(1);
    RadarDataTable.count = 1;
    gSimElapsedMs = 100000;
    gRealTimeMs = 0;
    savedFrame_ = gMajorFrameSec;
    // The frame length of 0.05 s agrees with the 50 ms that Frame moves the clock by default.
    gMajorFrameSec = 0.05f;
    // View mode 1 counts as sitting in the cockpit; the launch tone test sets 0 to leave it.
    gHookLog.viewMode = 1;
    gHookLog.ground = 0.0f;
    a_ = Airborne(0);
    MakePlayer(a_);
    a_->currentPower = AircraftClass::kPowerMainGen;
    a_->powerSwitches = ~0u;
    // The slot must exist before the sensor is put in it. The aircraft then owns the receiver, and
    // rwr_ only borrows it, until TearDown sets the slot count to 0.
    a_->SetSensorSlots(1);
    a_->SetSensor(0, std::make_unique<PlayerRwrClass>(1, a_));
    rwr_ = dynamic_cast<PlayerRwrClass*>(a_->Sensor(0));
    ASSERT_NE(rwr_, nullptr);
  }
  void TearDown() override {
    // The receiver goes first, since its contacts refer to emitters and radar data that are taken
    // away below.
    a_->SetSensorSlots(0);
    for (SimTargetEntry* e = a_->targetList; e != nullptr;) {
      // The next pointer is read before the release, because the entry may be deleted by it.
      SimTargetEntry* next = e->next;
      e->next = e->prev = nullptr;
      e->Release();
      e = next;
    }
    a_->targetList = nullptr;
    RadarDataTable.sets.reset();
    RadarDataTable.count = 0;
    gClassTables.radars.clear();
    gClassTables.rwrs.clear();
    g_bRWR = savedRwr_;
    gMajorFrameSec = savedFrame_;
    SetSimHooks(savedSim_);
    AircraftTest::TearDown();
  }
  // An emitter at the bearing (radians from north) and distance from the aircraft.
  Emitter* At(float bearing, float distance, int radarType = kFighterRadar) {
    auto* e = new Emitter(TypeOf(fighter));
    e->airplane = true;
    e->radarType = radarType;
    // A radar of this range sweeping every 2 s.
    SimBaseSpecialData special = e->SpecialData();
    // The special data is changed in a copy and has to be set back to take effect.
    special.rdrCycleTime = 2.0f;
    e->SetSpecialData(special);
    e->SetRdrRange(kRange);
    // Bearing 0 lies along x and a quarter turn along y, so At(0, 20000) is 20000 further along x
    // at the aircraft's own height.
    e->SetPosition(a_->XPos() + distance * std::cos(bearing), a_->YPos() + distance * std::sin(bearing), a_->ZPos());
    // The emitter is only in the database now. It has no entry on the aircraft's target list, so
    // the receiver's own search does not meet it until one is added.
    EXPECT_EQ(vuDatabase->SilentInsert(e), 1);
    return e;
  }
  // An emitter heard through its track event, with the geometry of every entry refreshed.
  Emitter* Heard(float bearing, float distance, int event = RwrClass::kPainted, int radarType = kFighterRadar) {
    Emitter* e = At(bearing, distance, radarType);
    // The event gives the receiver a contact at once, without waiting for a search. The geometry
    // is computed afterwards so that the new entry is covered too.
    rwr_->ObjectDetected(e, event, 0);
    CalcRelGeom(a_, a_->targetList, nullptr, 1.0f);
    return e;
  }
  void Frame(uint32_t ms = 50) {
    // The clock moves before the receiver runs, so a timer set in one frame has 50 ms less left in
    // the next.
    gSimElapsedMs = gSimElapsedMs.load() + ms;
    rwr_->Exec(a_->targetList);
  }
  // Counts from the last time the log was cleared; tests clear it to ignore sounds of their own
  // preparation.
  int Played(int id) const {
    int n = 0;
    for (const int s : gSoundLog.sounds) n += s == id ? 1 : 0;
    return n;
  }
  // A contact without radar data reads as symbol 0.
  static int SymbolOf(const RwrClass::Contact& c) { return c.radar != nullptr ? c.radar->RWRsymbol : 0; }
  int SelectedPosition() const {
    for (int i = 0; i < rwr_->Count(); ++i) {
      if ((rwr_->ContactAt(i).flags & RwrClass::kSelected) != 0) return i;
    }
    return -1;
  }

  AircraftClass* a_ = nullptr;
  PlayerRwrClass* rwr_ = nullptr;
  SimHooks savedSim_;
  bool savedRwr_ = false;
  float savedFrame_ = 0.0f;
};

TEST_F(PlayerRwrTest, ThePlayersAircraftGetsTheScopeReceiverAtLevelZeroAndTheMfdReceiverAbove) {
  // A fresh set of hooks holds just what the sensors register, so the factory is tested without
  // touching the installed hooks.
  SimVehicleHooks hooks;
  AddSensorsVehicleHooks(hooks);
  const int saved = gPlayerOptions.AvionicsLevel;
  AircraftClass* ai = NewAircraft(1, nullptr);
  const struct {
    AircraftClass* aircraft;
    int level;
    const char* kind;
    int priority;
  } cases[] = {{a_, 0, "player", 1}, {a_, 1, "mfd", 0}, {a_, 3, "mfd", 0}, {a_, 4, "none", 0}, {ai, 0, "plain", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.kind);
    // Set before the factory runs, because the choice of receiver follows the option: 0 gives the
    // scope, 1 and 3 the MFD version and 4 none, while an aircraft that is not the player's gets
    // the plain one.
    gPlayerOptions.AvionicsLevel = c.level;
    const std::unique_ptr<SimSensor> sensor = hooks.makeSensor(c.aircraft, SensorKind::rwr, 1);
    const auto* player = dynamic_cast<const PlayerRwrClass*>(sensor.get());
    // The MFD class is asked for before the player class, so that a receiver matching both is not
    // named "player".
    const std::string kind = sensor == nullptr                                         ? "none"
                             : dynamic_cast<const MfdRwrClass*>(sensor.get()) != nullptr ? "mfd"
                             : player != nullptr                                        ? "player"
                                                                                        : "plain";
    EXPECT_EQ(kind, c.kind);
    if (player != nullptr) {
      EXPECT_EQ(player->priorityMode, c.priority);
      EXPECT_EQ(player->autoCountermeasures, 0);
      EXPECT_EQ(player->IsPlayerRwr(), 1);
    }
  }
  gPlayerOptions.AvionicsLevel = saved;
}

TEST_F(PlayerRwrTest, ANewContactRaisesNoCueInTheFirstFrameAndSoundSixtyTwoOnceLater) {
  const bool saved = IsRealisticAvionics();
  SetRealisticAvionics(false);
  // The own search finds the emitters through their entries on the aircraft's list.
  Emitter* first = Heard(0.3f, 20000.0f);
  // This removes the contact but leaves the emitter's entry on the target list, so the next frame
  // has to find it by its own search.
  rwr_->DropAllContacts();
  Frame();
  EXPECT_NE(rwr_->FindContact(first), nullptr);
  EXPECT_EQ(Played(PlayerRwrClass::kNewThreatSound), 0) << "the first frame only arms the cue";
  EXPECT_EQ(rwr_->newThreat, 0);
  // A second emitter found by a later frame's own search.
  Emitter* second = At(1.0f, 20000.0f);
  InsertTargetInList(&a_->targetList, a_, second);
  CalcRelGeom(a_, a_->targetList, nullptr, 1.0f);
  // Five frames are 250 ms, enough to show that the cue does not repeat while the contact stays.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_NE(rwr_->FindContact(second), nullptr);
  EXPECT_EQ(Played(PlayerRwrClass::kNewThreatSound), 1);
  EXPECT_EQ(rwr_->newThreat, 0);
  SetRealisticAvionics(saved);
}

TEST_F(PlayerRwrTest, WithRealisticAvionicsANewThreatPlaysItsEmittersSoundThreeTimesHalfASecondApart) {
  const bool saved = IsRealisticAvionics();
  SetRealisticAvionics(true);
  Emitter* first = Heard(0.3f, 20000.0f);
  rwr_->DropAllContacts();
  Frame();
  // The first frame has armed the cue. Dropping the contact again makes the same emitter count as
  // new in the next search.
  rwr_->DropAllContacts();
  gSoundLog.sounds.clear();
  std::vector<uint32_t> times;
  const uint32_t start = gSimElapsedMs.load();
  // Sixty frames are 3 s, far more than the 1 s that three sounds half a second apart need, so a
  // fourth one would be caught.
  for (int i = 0; i < 60; ++i) {
    const size_t before = gSoundLog.sounds.size();
    Frame();
    // Only sounds added during this frame get this frame's time.
    for (size_t s = before; s < gSoundLog.sounds.size(); ++s) {
      if (gSoundLog.sounds[s] == kFighterSound) times.push_back(gSimElapsedMs.load() - start);
    }
  }
  SetRealisticAvionics(saved);
  EXPECT_NE(rwr_->FindContact(first), nullptr);
  ASSERT_EQ(times.size(), 3u);
  const float frame = SimFrameTimeSeconds() * 1000.0f;
  // A sound can start only on a frame, so each gap may be off by one frame; the extra 1 ms covers
  // rounding.
  EXPECT_NEAR(static_cast<float>(times[1] - times[0]), 500.0f, frame + 1.0f);
  EXPECT_NEAR(static_cast<float>(times[2] - times[1]), 500.0f, frame + 1.0f);
  // With realistic avionics the emitter's own sound replaces the general cue.
  EXPECT_EQ(Played(PlayerRwrClass::kNewThreatSound), 0);
  EXPECT_EQ(rwr_->newThreat, 0);
}

TEST_F(PlayerRwrTest, ALaunchRepeatsSoundFiftyNineEveryFifteenSecondsOnlyInTheCockpit) {
  Emitter* e = Heard(0.0f, 20000.0f, RwrClass::kLaunchEvent);
  const RwrClass::Contact* c = rwr_->FindContact(e);
  ASSERT_NE(c, nullptr);
  // Outside the cockpit neither the warning nor the tone may start, although the launch contact is
  // there.
  gHookLog.viewMode = 0;
  gSoundLog.sounds.clear();
  Frame();
  EXPECT_EQ(rwr_->launchWarning, 0);
  EXPECT_EQ(Played(PlayerRwrClass::kLaunchToneSound), 0);
  // The flash bit 0x200 is set, so the dark light comes from the missing warning and not from the
  // blink.
  gRealTimeMs = 0x200;
  EXPECT_EQ(rwr_->LightQuery(1), 0);
  gHookLog.viewMode = 1;
  for (int second = 0; second < 31; ++second) {
    // Twenty frames of 50 ms make one second. The 31 seconds take in the tones at 0, 15 and 30 s
    // and end before the one at 45 s.
    for (int i = 0; i < 20; ++i) Frame();
  }
  EXPECT_EQ(rwr_->launchWarning, 1);
  // At once, after 15 s and after 30 s.
  EXPECT_EQ(Played(PlayerRwrClass::kLaunchToneSound), 3);
  gRealTimeMs = 0x200;
  EXPECT_EQ(rwr_->LightQuery(1), 1);
  // 0x100 does not contain the bit 0x200, so this is the dark half of the blink.
  gRealTimeMs = 0x100;
  EXPECT_EQ(rwr_->LightQuery(1), 0);
}

// A campaign entity: the player's flight, or a radar site of the emitter list.
class CampEntity : public CampBaseClass {
 public:
  CampEntity(uint16_t type, uint8_t team) : CampBaseClass(type), team_(team) {}
  uint8_t GetTeam() const override { return team_; }
  bool IsObjective() const override { return objective; }
  int GetMovementType() const override { return movement; }
  int GetDetectionRange(int) override { return 10; }
  // Detection is a fixed yes, so the outcome depends on the list walk and the reporting rather
  // than on terrain or range.
  int CanDetect(VortanEntity*) override { return 1; }
  uint32_t GetObjectiveFlags() const override { return objectiveFlags; }
  int GetRadarType() const override { return kFighterRadar; }
  int GetRadarMode() const override { return 1; }
  bool objective = false;
  int movement = 5;
  uint32_t objectiveFlags = 0;

 private:
  uint8_t team_;
};

// Held outside the test because the hook that fills it is a lambda without captures.
std::vector<VuEntity*> gIntercepts;

TEST_F(PlayerRwrTest, AnEnemyRadarSiteHearsTheFlightReportsItOnceAndShowsOnTheReceiver) {
  CombatantFilter filter;
  // The list is shared by the whole program. It is created only when there is none, and deleted
  // only if it was created here; the filter it was given lives on this function's stack, so it
  // must not outlast the test.
  const bool ownList = EmitterList == nullptr;
  if (ownList) EmitterList = new VortanPrivateHash("EmitterList", &filter, 16);
  const ControllerHooks savedControllers = CurrentControllerHooks();
  ControllerHooks controllers = savedControllers;
  controllers.requestIntercept = [](int, VuEntity* flight) { gIntercepts.push_back(flight); };
  SetControllerHooks(controllers);
  gIntercepts.clear();
  gHookLog.ceiling = -100.0f;
  auto* flight = new CampEntity(TypeOf(fighter), 1);
  // The site is of team 0 and the flight of team 1, which is why the checks below ask for team 0.
  auto* site = new CampEntity(TypeOf(fighter), 0);
  site->objective = true;
  site->objectiveFlags = 0x400000 | 0x200000;
  site->SetPosition(a_->XPos() + 30000.0, a_->YPos(), 0.0);
  ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
  ASSERT_EQ(vuDatabase->SilentInsert(site), 1);
  EmitterList->LooseInsert(site);
  // The aircraft is tied to the flight, which is the entity that gets reported and spotted, not
  // the aircraft itself.
  a_->SetCampaignObject(flight);
  Frame();
  // The site's radar is heard; the flight is reported to the site's team once and spotted by it.
  EXPECT_NE(rwr_->FindContact(site), nullptr);
  ASSERT_EQ(gIntercepts.size(), 1u);
  EXPECT_EQ(gIntercepts[0], flight);
  EXPECT_TRUE(flight->IsSpottedBy(0));
  EXPECT_TRUE(flight->IsIdentifiedBy(0));
  // The list is walked again only after 500 ms, and a recent spot is not reported again.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(gIntercepts.size(), 1u);
  // The contact and the aircraft's link are dropped before the list is emptied, so nothing of this
  // test stays attached to the receiver.
  rwr_->DropAllContacts();
  a_->SetCampaignObject(nullptr);
  EmitterList->Purge();
  if (ownList) {
    delete EmitterList;
    EmitterList = nullptr;
  }
  SetControllerHooks(savedControllers);
  gHookLog.ceiling = 0.0f;
}

TEST_F(PlayerRwrTest, TheSharedBlockListsTheShownContactsWithSymbolsBearingsAndFlags) {
  Heard(0.5f, 20000.0f, RwrClass::kLaunchEvent);
  Heard(-1.0f, 30000.0f, RwrClass::kPainted, kUnknownRadar);
  Heard(2.0f, 90000.0f);
  Frame();
  // A reference, so the later checks see what each new frame writes.
  const SharedFlightBlock& b = gSharedFlightBlock;
  // The unknown emitter is filtered out while unknowns are hidden.
  ASSERT_EQ(b.rwrCount, 2);
  EXPECT_EQ(b.rwrSymbol[0], 110);
  EXPECT_NEAR(b.rwrBearing[0], 0.5f, 1e-4f);
  EXPECT_EQ(b.rwrFlag1[0], 1);
  EXPECT_EQ(b.rwrFlag5[0], 1);
  EXPECT_NEAR(b.rwrBearing[1], 2.0f, 1e-4f);
  EXPECT_EQ(b.rwrFlag1[1], 0);
  EXPECT_EQ(b.rwrFlag4[1], 1) << "the newest contact";
  // The slot after the last shown contact is marked -1, which ends the list for a reader.
  EXPECT_EQ(b.rwrSymbol[2], -1);
  rwr_->ToggleUnknowns();
  Frame();
  EXPECT_EQ(b.rwrCount, 3);
  // A new receiver empties the block.
  PlayerRwrClass fresh(1, a_);
  EXPECT_EQ(b.rwrCount, 0);
  EXPECT_EQ(b.rwrSymbol[0], -1);
  EXPECT_EQ(b.rwrFlag1[0], 0);
}

TEST_F(PlayerRwrTest, HandoffWalksTheShownContactsAndLightZeroShowsItMoved) {
  Heard(0.0f, 10000.0f);
  Heard(1.0f, 40000.0f);
  Heard(2.0f, 60000.0f);
  Heard(3.0f, 20000.0f, RwrClass::kPainted, kSearchRadar);  // hidden: search emitters are filtered
  // The contacts are sorted by threat, here nearest first: 10000, 20000 (the search radar), 40000
  // and 60000 take positions 0 to 3. The handoff therefore goes 0, 2, 3, 0, 2, and the light is on
  // while it rests anywhere but on position 0.
  ASSERT_EQ(rwr_->Count(), 4);
  ASSERT_EQ(SelectedPosition(), 0);
  std::vector<int> positions;
  std::vector<int> lights;
  for (int i = 0; i < 4; ++i) {
    rwr_->Handoff(0, 1);
    positions.push_back(SelectedPosition());
    lights.push_back(rwr_->LightQuery(0));
  }
  // The hidden search emitter (0.9) sits in position 1, between the shown ones.
  EXPECT_EQ(SymbolOf(rwr_->ContactAt(1)), 17);
  EXPECT_EQ(positions, (std::vector<int>{2, 3, 0, 2}));
  EXPECT_EQ(lights, (std::vector<int>{1, 1, 0, 1}));
}

TEST_F(PlayerRwrTest, TargetSeparationHalvesAllButTheTopThreatForFiveSeconds) {
  Heard(0.0f, 20000.0f);
  Heard(1.0f, 40000.0f);
  Frame();
  // Taken before the switch is pressed, as the full value that the halved and the restored ones
  // are measured against.
  const float second = rwr_->ContactAt(1).lethality;
  rwr_->SetTargetSep(0, 1);
  EXPECT_EQ(rwr_->targetSepTime, 5000);
  EXPECT_EQ(rwr_->LightQuery(4), 1);
  Frame();
  EXPECT_NEAR(rwr_->ContactAt(1).lethality, second * 0.5f, 1e-5f);
  EXPECT_NEAR(rwr_->ContactAt(0).lethality, 0.9f, 1e-5f);
  const int left = rwr_->targetSepTime;
  EXPECT_LT(left, 5000);
  rwr_->TargetSeparate();
  EXPECT_EQ(rwr_->targetSepTime, 5000) << "a second press restarts at 5000 ms, no more";
  // A remaining time above 5000 is left alone: the press raises the time to 5000 but does not
  // shorten it.
  rwr_->targetSepTime = 7000;
  rwr_->TargetSeparate();
  EXPECT_EQ(rwr_->targetSepTime, 7000);
  // 40 ms is less than one 50 ms frame, so this shows that the time stops at 0 and does not go
  // negative.
  rwr_->targetSepTime = 40;
  Frame();
  EXPECT_EQ(rwr_->targetSepTime, 0);
  // One more frame is run with the time already at 0, and the lethality is back at its full value.
  Frame();
  EXPECT_NEAR(rwr_->ContactAt(1).lethality, second, 1e-5f);
}

TEST_F(PlayerRwrTest, GroundPriorityFollowsTheHeightWithoutRealisticAvionics) {
  const bool saved = IsRealisticAvionics();
  SetRealisticAvionics(false);
  // The rows show a dead band: 7000 ft switches it off, 4000 ft switches it on, and at 5500 ft and
  // exactly 6000 ft the earlier state stays. This keeps the mode from flickering around one
  // height.
  const struct {
    float height;
    int before, after;
  } cases[] = {{7000.0f, 1, 0}, {5500.0f, 0, 0}, {5500.0f, 1, 1}, {4000.0f, 0, 1}, {6000.0f, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    // z points down, so a height is stored as a negative value.
    a_->SetPosition(a_->XPos(), a_->YPos(), -c.height);
    rwr_->groundPriority = c.before;
    Frame();
    EXPECT_EQ(rwr_->groundPriority, c.after);
    EXPECT_EQ(rwr_->LightQuery(9), c.after);
  }
  // With realistic avionics the switch belongs to the pilot: even at 9000 ft, which would turn it
  // off above, it stays on.
  SetRealisticAvionics(true);
  a_->SetPosition(a_->XPos(), a_->YPos(), -9000.0);
  rwr_->groundPriority = 1;
  Frame();
  EXPECT_EQ(rwr_->groundPriority, 1);
  SetRealisticAvionics(saved);
}

TEST_F(PlayerRwrTest, TheKeysAndLightsFollowTheSwitches) {
  EXPECT_EQ(rwr_->LightQuery(2), 1);
  // Priority mode starts on, so this press turns it off, while naval, ground priority, search and
  // unknowns start off and are turned on.
  rwr_->SetPriority(0, 1);
  rwr_->SetNaval(0, 1);
  rwr_->SetGroundPriority(0, 1);
  rwr_->SetSearch(0, 1);
  rwr_->SetUnknowns(0, 1);
  const struct {
    int light, lit;
  } lights[] = {{2, 0}, {3, 1}, {5, 1}, {6, 1}, {7, 0}, {8, 1}, {9, 1}};
  for (const auto& l : lights) EXPECT_EQ(rwr_->LightQuery(l.light), l.lit) << l.light;
  // A second press hides search and unknown emitters again. The unknown contact that follows is
  // therefore held but not shown, which is what makes its light blink.
  rwr_->SetSearch(0, 1);
  rwr_->SetUnknowns(0, 1);
  Heard(0.0f, 20000.0f, RwrClass::kPainted, kUnknownRadar);
  EXPECT_EQ(rwr_->LightQuery(7), 1);
  // The unknowns light blinks with the flash bit the scope last sampled; the search light is dark.
  ColourRaster raster;
  // Changing the clock is not enough: the light follows the flash bit only after Display has read
  // it, so each half needs its own Display call.
  gRealTimeMs = 0;
  rwr_->Display(&raster);
  EXPECT_EQ(rwr_->LightQuery(5), 1);
  EXPECT_EQ(rwr_->LightQuery(6), 0);
  gRealTimeMs = 0x200;
  rwr_->Display(&raster);
  EXPECT_EQ(rwr_->LightQuery(5), 0);
  // The cockpit's lamp cases: 0 power, 7 handoff, 8 activity.
  EXPECT_EQ(rwr_->RwrLampValue(0), 1);
  EXPECT_EQ(rwr_->RwrLampValue(8), 1);
  EXPECT_EQ(rwr_->RwrLampValue(7), 0);
  // Power off: light 8 goes dark and the contacts go.
  rwr_->SetPower(0);
  EXPECT_EQ(rwr_->LightQuery(8), 0);
  EXPECT_EQ(rwr_->Count(), 0);
}

TEST_F(PlayerRwrTest, TheLampWordOfTheSharedBlockCarriesTheReceiversLights) {
  SimHooks sim = CurrentSimHooks();
  // Points the aircraft's cockpit writer at the block this test reads.
  sim.sharedFlightBlock = [] { return reinterpret_cast<uint8_t*>(&gSharedFlightBlock); };
  SetSimHooks(sim);
  ASSERT_NE(a_->mFaults, nullptr);
  a_->SetFlag(0x10000);
  rwr_->ToggleNaval();
  rwr_->TargetSeparate();
  Heard(0.0f, 20000.0f, RwrClass::kLaunchEvent);
  Frame();
  // Set after the frame, because without realistic avionics a frame may change it according to the
  // height.
  rwr_->groundPriority = 1;
  // The launch bit blinks, so the clock is put in its lit half before the word is written.
  gRealTimeMs = 0x200;
  a_->WriteSharedCockpitState();
  const uint32_t word = gSharedFlightBlock.lightBits2;
  // Powered 0x1, launch 0x2, priority 0x4, naval 0x8, target separation 0x20, a contact 0x2000,
  // ground priority 0x4000, the power test 0x8000; neither unknowns (0x10) nor search (0x1000).
  EXPECT_EQ(word & 0xF03Fu, 0x1u | 0x2u | 0x4u | 0x8u | 0x20u | 0x2000u | 0x4000u | 0x8000u);
  rwr_->TogglePriority();
  rwr_->SetPower(0);
  Frame();
  rwr_->groundPriority = 1;
  a_->WriteSharedCockpitState();
  // The switch states for naval, target separation and ground priority outlive the power, while
  // the power, launch, contact and power test bits go out. Priority is gone because it was toggled
  // off.
  EXPECT_EQ(gSharedFlightBlock.lightBits2 & 0xF03Fu, 0x8u | 0x20u | 0x4000u);
}

// Adds a countermeasures program, chaff and flares to the receiver's aircraft. Program 1 is
// selected in mode 4, the automatic one; the tests use 1 for standby, 2 for manual and 3 for
// semi-automatic.
class PlayerRwrEwsTest : public PlayerRwrTest {
 protected:
  void SetUp() override {
    PlayerRwrTest::SetUp();
    savedRealistic_ = IsRealisticAvionics();
    SetRealisticAvionics(true);
    table_.chaffBurstQuantity[1] = 2;
    table_.chaffSalvoQuantity[1] = 2;
    table_.chaffBurstInterval[1] = 0.5f;
    table_.chaffSalvoInterval[1] = 2.0f;
    table_.flareBurstQuantity[1] = 1;
    table_.flareSalvoQuantity[1] = 1;
    table_.flareBurstInterval[1] = 0.5f;
    table_.jammerOption = false;
    // The program reads the table through this pointer into the fixture, so TearDown must clear it
    // before the fixture is destroyed.
    SetEwsProgramTable(&table_);
    a_->ewsProgram = 1;
    a_->ewsMode = 4;
    a_->ChaffCount() = 30;
    auto* data = const_cast<VehicleClassData*>(a_->VehicleData());
    ASSERT_NE(data, nullptr);
    // The class data is shared by all aircraft of the type, so its flags are saved here and put
    // back in TearDown.
    savedClassFlags_ = data->Flags;
    data->Flags |= 0x40;
    a_->statusByte = 0;
    a_->FlareCount() = 30;
  }
  void TearDown() override {
    SetEwsProgramTable(nullptr);
    const_cast<VehicleClassData*>(a_->VehicleData())->Flags = savedClassFlags_;
    SetRealisticAvionics(savedRealistic_);
    PlayerRwrTest::TearDown();
  }
  // One frame of the aircraft's countermeasures and the receiver.
  void EwsFrame() {
    // The clock moves once for both calls, so the dispensers and the receiver work at the same
    // time stamp.
    gSimElapsedMs = gSimElapsedMs.load() + 50;
    a_->ExecCountermeasures();
    rwr_->Exec(a_->targetList);
  }
  EwsProgramTable table_;
  bool savedRealistic_ = false;
  decltype(VehicleClassData::Flags) savedClassFlags_ = 0;
};

TEST_F(PlayerRwrEwsTest, ALaunchWarningStartsTheSelectedProgramOnceAndItsBurstsAndSalvosFollowTheTable) {
  Heard(0.0f, 20000.0f, RwrClass::kLaunchEvent);
  gSoundLog.sounds.clear();
  const int chaff = a_->ChaffCount(), flares = a_->FlareCount();
  std::vector<uint32_t> chaffTimes;
  const uint32_t start = gSimElapsedMs.load();
  for (int i = 0; i < 200; ++i) {
    const int before = a_->ChaffCount();
    EwsFrame();
    // Records frames, not pieces: two chaff released in one frame would give one time, and the
    // count of four below would fail.
    if (a_->ChaffCount() < before) chaffTimes.push_back(gSimElapsedMs.load() - start);
  }
  // Started once for the launch warning, though it stays for the whole 10 s.
  EXPECT_EQ(Played(PlayerRwrClass::kProgramStartSound), 1);
  EXPECT_EQ(rwr_->programRunning, 0);
  EXPECT_EQ(rwr_->programTriggered, 1);
  // Two salvos of two chaff 0.5 s apart, the salvos 2 s apart; one flare.
  EXPECT_EQ(chaff - a_->ChaffCount(), 4);
  EXPECT_EQ(flares - a_->FlareCount(), 1);
  ASSERT_EQ(chaffTimes.size(), 4u);
  // Counted from the first chaff, the drops come at 0, 0.5, 2.5 and 3.0 s, since the salvo
  // interval runs from the last chaff of the salvo before. The 60 ms allow for one 50 ms frame.
  EXPECT_NEAR(static_cast<float>(chaffTimes[1] - chaffTimes[0]), 500.0f, 60.0f);
  EXPECT_NEAR(static_cast<float>(chaffTimes[2] - chaffTimes[1]), 2000.0f, 60.0f);
  EXPECT_NEAR(static_cast<float>(chaffTimes[3] - chaffTimes[2]), 500.0f, 60.0f);
  // The warning gone, a new launch starts the program again.
  rwr_->DropAllContacts();
  EwsFrame();
  // The trigger is released once the warning is gone. Until then it keeps a lasting warning from
  // starting the program again.
  EXPECT_EQ(rwr_->programTriggered, 0);
  Heard(0.2f, 20000.0f, RwrClass::kLaunchEvent);
  EwsFrame();
  EXPECT_EQ(Played(PlayerRwrClass::kProgramStartSound), 2);
  EXPECT_EQ(rwr_->programRunning, 1);
}

TEST_F(PlayerRwrEwsTest, NothingStartsOutsideTheAutomaticModesOrWithAManualProgram) {
  const struct {
    const char* what;
    int mode, manual;
  } cases[] = {{"standby", 1, 0}, {"manual", 2, 0}, {"manual program running", 4, 1}};
  // One launch warning serves all three cases, so what holds the program back is the mode or the
  // manual program, not a missing threat.
  Heard(0.0f, 20000.0f, RwrClass::kLaunchEvent);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gSoundLog.sounds.clear();
    a_->ewsMode = c.mode;
    rwr_->SetManualProgram(c.manual);
    EwsFrame();
    EXPECT_EQ(Played(PlayerRwrClass::kProgramStartSound), 0);
    EXPECT_EQ(rwr_->programRunning, 0);
  }
}

// Stores that carry a jammer pod.
class JammerStores : public SimStores {
 public:
  using SimStores::SimStores;
  bool HasEcm() const override { return true; }
};

TEST_F(PlayerRwrEwsTest, TheJammerFollowsTheContactsInAutoAndTheSemiModeCuesOnce) {
  table_.jammerOption = true;
  // The aircraft's own stores are kept aside and moved back at the end, so the teardown meets the
  // aircraft as it was made.
  std::unique_ptr<SimStores> kept = std::move(a_->Sms);
  a_->Sms = std::make_unique<JammerStores>(a_);
  a_->ecmSwitch = 0;
  Emitter* e = Heard(0.0f, 20000.0f);
  EwsFrame();
  EXPECT_TRUE(a_->IsSetFlag(SimFlag::ecmOn)) << "auto: on with a contact";
  rwr_->DropAllContacts();
  // Dropping the contact alone would not do: its entry is still on the target list, and the next
  // search would hear it again.
  e->SetRdrRange(0.0f);  // no longer heard
  EwsFrame();
  EXPECT_FALSE(a_->IsSetFlag(SimFlag::ecmOn)) << "auto: off without one";
  // Switched on by hand, the jammer stays on without contacts.
  a_->SetFlag(SimFlag::ecmOn);
  a_->ecmSwitch = 1;
  EwsFrame();
  EXPECT_TRUE(a_->IsSetFlag(SimFlag::ecmOn));
  a_->UnSetFlag(SimFlag::ecmOn);
  a_->ecmSwitch = 0;
  // Semi: the cue once while contacts last, the jammer left to the pilot.
  a_->ewsMode = 3;
  e->SetRdrRange(kRange);
  gSoundLog.sounds.clear();
  // Heard again at its next sweep (2 s).
  for (int i = 0; i < 60; ++i) EwsFrame();
  EXPECT_NE(rwr_->FindContact(e), nullptr);
  EXPECT_EQ(Played(PlayerRwrClass::kSemiJammerSound), 1);
  EXPECT_FALSE(a_->IsSetFlag(SimFlag::ecmOn));
  // Without the automation option nothing happens.
  table_.jammerOption = false;
  a_->ewsMode = 4;
  EwsFrame();
  EXPECT_FALSE(a_->IsSetFlag(SimFlag::ecmOn));
  a_->Sms = std::move(kept);
}

TEST_F(PlayerRwrTest, TheMfdReceiversButtonsAskForTheMenuAndTheSwap) {
  // Static, because the hooks are lambdas without captures; cleared so that a repeated run starts
  // empty.
  static std::vector<std::string> asked;
  asked.clear();
  const MfdPageHooks saved = CurrentMfdPageHooks();
  MfdPageHooks hooks = saved;
  hooks.requestPage = [](int mfd, int page) { asked.push_back("page " + std::to_string(mfd) + " " + std::to_string(page)); };
  hooks.swapDisplays = [] { asked.push_back("swap"); };
  SetMfdPageHooks(hooks);
  MfdRwrClass mfd(1, a_);
  // Four buttons are pressed and only two requests may follow, so the other two must do nothing
  // here.
  for (const int button : {0, 5, 14, 19}) mfd.PushButton(button, 1);
  SetMfdPageHooks(saved);
  EXPECT_EQ(asked, (std::vector<std::string>{"page 1 1", "swap"}));
  mfd.ToggleAutoCountermeasures();
  EXPECT_EQ(mfd.autoCountermeasures, 1);
}

// A launch-free receiver that fixes its own draw order: emitters placed by bearing and distance.
class PlayerRwrScopeTest : public PlayerRwrTest {
 protected:
  void SetUp() override {
    PlayerRwrTest::SetUp();
    // The font decides the text's pixels, so it is fixed before any picture is compared.
    gFontTable.currentFont = 0;
  }
};

TEST_F(PlayerRwrScopeTest, PriorityModeDrawsTheFiveMostLethalOfSevenContacts) {
  // Seven bearings 0.9 rad apart go almost once round the circle (2 pi is about 6.28), so the
  // symbols do not cover each other.
  const float bearings[] = {0.0f, 0.9f, 1.8f, 2.7f, 3.6f, 4.5f, 5.4f};
  for (int i = 0; i < 7; ++i) Heard(bearings[i], 20000.0f + 15000.0f * static_cast<float>(i));
  gRealTimeMs = 0;
  Frame();
  ASSERT_EQ(rwr_->Count(), 7);
  ColourRaster seven;
  rwr_->Display(&seven);
  ExpectMatchesReference(seven, "rwr_priority_seven");
  // The same picture with only the five most lethal contacts.
  rwr_->DropContact(6);
  rwr_->DropContact(5);
  ColourRaster five;
  rwr_->Display(&five);
  EXPECT_EQ(seven.Pixels(), five.Pixels());
  // Without priority mode every contact is drawn.
  Heard(5.4f, 110000.0f);
  rwr_->TogglePriority();
  ColourRaster all;
  rwr_->Display(&all);
  EXPECT_GT(all.Lit(), five.Lit());
}

TEST_F(PlayerRwrScopeTest, ALockedContactSitsInTheInnerRingAndALethalityAboveOneIsHeldAtTheCentre) {
  // The radius is 0.95 times (1 - L), where L is the lethality, less 1 when it is above 1, and at
  // most 1. So 0.5 and 1.5 both give 0.475, 1.3 gives 0.95 x 0.7 = 0.665, and 2.3 leaves 1.3, held
  // at 1, which is the centre.
  const struct {
    const char* what;
    float lethality;
    bool locked;
    float radius;
  } cases[] = {{"painter 0.5", 0.5f, false, 0.475f},
               {"lock 0.5", 1.5f, true, 0.475f},
               {"class data above 1", 1.3f, false, 0.665f},
               {"class data above 1 and a lock", 2.3f, true, 0.0f}};
  Emitter* e = Heard(0.0f, 20000.0f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RwrClass::Contact* contact = rwr_->FindContact(e);
    ASSERT_NE(contact, nullptr);
    contact->lethality = c.lethality;
    // The marks for selected and newest are cleared because they would add lines to the picture;
    // only the lock is put back where the case asks for it.
    contact->flags = (contact->flags & ~(RwrClass::kLocked | RwrClass::kSelected | RwrClass::kNewest)) |
                     (c.locked ? RwrClass::kLocked : 0u);
    ColourRaster drawn;
    // Without the scope's own lines the picture holds the symbol alone and can be matched pixel by
    // pixel.
    rwr_->drawScope = 0;
    rwr_->Display(&drawn);
    // The symbol ("10") straight ahead at the radius.
    ColourRaster expected;
    expected.AdjustOriginInViewport(0.0f, c.radius);
    // Starting half a text height above the moved origin centres the text on it.
    expected.TextTopCentre(0.0f, expected.TextHeight() * 0.5f, "10");
    EXPECT_EQ(drawn.Pixels(), expected.Pixels());
  }
}

TEST(RwrSymbol, SymbolsDrawTheirTextsAndTheAirborneHat) {
  const struct {
    int symbol;
    const char* text;
    bool hat;
  } cases[] = {{120, "20", false}, {65, "A", false}, {0, "U", false}, {-5, "U", false}, {9, "4", false},
               {32, "4", true},    {50, "PD", true}, {70, "F", false}, {100, "0", false}, {21, "N", false}};
  gFontTable.currentFont = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    ColourRaster drawn;
    DrawRwrSymbol(&drawn, c.symbol, 0);
    ColourRaster expected;
    // The hat takes the room above, so the text under it sits 0.04 lower.
    const float y = expected.TextHeight() * 0.5f - (c.hat ? 0.04f : 0.0f);
    expected.TextTopCentre(0.0f, y, c.text);
    if (c.hat) {
      expected.Line(0.0f, 0.1f, 0.06f, 0.04f);
      expected.Line(0.0f, 0.1f, -0.06f, 0.04f);
    }
    EXPECT_EQ(drawn.Pixels(), expected.Pixels());
    // Two empty pictures would also be equal, so something must have been drawn.
    EXPECT_GT(drawn.Lit(), 0);
  }
}

TEST(RwrSymbol, TheBlinkCounterRunsOneToFourThenZeroTwiceOverTheFlashHalves) {
  const auto half = [](bool flash) {
    gRealTimeMs = flash ? 0x200u : 0u;
    // With no display nothing is drawn, but the call still moves the blink counter on.
    DrawRwrSymbol(nullptr, 1, 0);
    return RwrBlinkCounter();
  };
  // Into step with the cycle: a set half that leaves 0 starts it.
  for (int i = 0; i < 12 && half(true) != 0; ++i) half(false);
  ASSERT_EQ(RwrBlinkCounter(), 0);
  half(false);
  std::vector<int> seen;
  for (int i = 0; i < 12; ++i) seen.push_back(half(i % 2 == 0));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0, 0, 1, 2, 3, 4, 0, 0}));
}

TEST(RwrSymbol, TheOutlinesAndAlternatingSymbolsFollowTheCounter) {
  gFontTable.currentFont = 0;
  // Symbol 61 is "F" while the counter is 0 and outline Q otherwise; 3 is outline Q always.
  ColourRaster q;
  DrawRwrSymbol(&q, 3, 0);
  // Checks that the outline is really there, so that the comparisons below are not made against an
  // empty picture.
  EXPECT_EQ(q.At(0.0f, 0.06f), 0x00FF00u);
  // Six flash halves are one whole cycle, so both looks of symbol 61 come up from whatever point
  // the counter starts.
  for (int i = 0; i < 6; ++i) {
    gRealTimeMs = i % 2 == 0 ? 0x200u : 0u;
    ColourRaster drawn;
    DrawRwrSymbol(&drawn, 61, 0);
    // The counter is read after the drawing, because the drawing is what advances it.
    EXPECT_EQ(drawn.Pixels() == q.Pixels(), RwrBlinkCounter() != 0);
  }
}

}  // namespace
}  // namespace simtest
