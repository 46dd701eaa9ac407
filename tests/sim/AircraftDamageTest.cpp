// The aircraft's damage: the hit direction against numpy, the pushes of collisions, the hit record
// of the tactile block, the failures by the side of the hit, the dogfight ejection and the
// explosion with or without a break-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <vector>

#include "AvionicsTestSupport.h"
#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "platform/Rand.h"
#include "sim/aircraft/AircraftBreakUp.h"
#include "sim/aircraft/AircraftDamage.h"
#include "campaign/units/air/Flight.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/weapons/EjectedPilot.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuMessageQueue.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/game/CombatMessages.h"

namespace avionicstest {
namespace {

using simtest::gHookLog;
using simtest::gSoundLog;

// The hooks write here from lambdas without captures, so the block has to be a global. The tests
// read four-byte values at offsets 40, 44 and 48, and the last of them ends exactly at byte 52.
uint8_t gTactile[52];
int gTactileCopies = 0;

// The aircraft gets a known mass, velocity and place before each test, so the expected pushes can
// be worked out by hand.
class AircraftDamageTest : public AvionicsTest {
 protected:
  // The base SetUp has to run first, because the aircraft and the hooks changed here are used
  // straight after it.
  void SetUp() override {
    AvionicsTest::SetUp();
    // Starting from the installed hooks and replacing two of them keeps the others as they were.
    SimHooks hooks = CurrentSimHooks();
    std::memset(gTactile, 0, sizeof gTactile);
    gTactileCopies = 0;
    // The index has to stay below 52, the size of the array.
    hooks.setTactileByte = [](int index, uint8_t value) { gTactile[index] = value; };
    hooks.copyTactileBlock = [] { ++gTactileCopies; };
    SetSimHooks(hooks);
    AirframeClass& af = *aircraft->theAirframe;
    af.mass = 600.0f;
    af.xdot = 500.0f, af.ydot = 20.0f, af.zdot = -10.0f;
    af.x = 1000.0, af.y = 2000.0, af.z = -10000.0;
    // The true airspeed is a number of its own and not the length of the velocity above, which is
    // about 500.5. The expected values use each in its place.
    af.vt = 501.0f;
  }
  // Another aircraft at the offset from ours (feet), flying the velocity.
  AircraftClass* Partner(float dx, float dy, float dz, float vx = 0.0f, float vy = 0.0f, float vz = 0.0f) {
    // The offset counts from the entity's position, not from the airframe's x, y and z, which
    // SetUp changes separately. The mass of 400 against our 600 gives a push ratio of 2/3.
    AircraftClass* other = Airborne(1);
    other->SetPosition(aircraft->XPos() + dx, aircraft->YPos() + dy, aircraft->ZPos() + dz);
    other->SetDelta(vx, vy, vz);
    other->theAirframe->mass = 400.0f;
    return other;
  }
  // The message goes straight to ApplyDamage, so its effects can be checked on return. The shooter
  // may be null, which stands for a collision with no known partner.
  void Hit(SimBaseClass* shooter, uint32_t kind, float strength = 0.0f) {
    aircraft->ApplyDamage(*Damage(aircraft, shooter, kind, strength, 0.0f));
  }
  template <class T>
  static T Tactile(int offset) {
    // Copying the bytes avoids reading a value through a misaligned or wrongly typed pointer. The
    // offset plus the size of T must not pass 52.
    T value;
    std::memcpy(&value, gTactile + offset, sizeof value);
    return value;
  }
  // Folds the 28 subsystems into one word, bit s for subsystem s, so that the result can be
  // compared directly with an octant's mask.
  uint32_t AllFaults() const {
    uint32_t bits = 0;
    for (int s = 0; s < 28; ++s) bits |= aircraft->mFaults->GetFault(s) != 0 ? 1u << s : 0u;
    return bits;
  }
};

// Each case is one line of 15 numbers: the offset (3), the rotation matrix (9), then the octant, e
// and w. The external script checks every line against its own calculation and answers with the
// count.
TEST_F(AircraftDamageTest, TheHitDirectionMatchesNumpy) {
  TempFolder folder;
  const std::string file = folder / "hits.txt";
  std::ofstream out(file);
  // A fixed seed repeats the same cases on each run, so a failing index can be looked at again.
  std::mt19937 random(20261229);
  std::uniform_real_distribution<float> offset(-5000.0f, 5000.0f), angle(-3.14159f, 3.14159f);
  for (int i = 0; i < 500; ++i) {
    float d[3] = {offset(random), offset(random), offset(random)};
    if (i % 50 == 0) d[0] = d[1] = d[2] = 0.0f;  // a partner in the same point
    // Nearly the same point: a very short offset along one axis, which still has a direction,
    // unlike the zero offset above.
    if (i % 50 == 1) d[0] = 0.3f, d[1] = d[2] = 0.0f;
    float m[3][3];
    // The second angle is the pitch; halving it keeps it within 90 degrees either way.
    BuildRotationMatrix(angle(random), angle(random) / 2.0f, angle(random), m);
    const HitDirection hit = ComputeHitDirection(d, m);
    ASSERT_TRUE(std::isfinite(hit.e) && std::isfinite(hit.w)) << i;
    // Nine significant digits are enough to read a float back exactly, so the script works on the
    // same inputs.
    out.precision(9);
    for (float v : d) out << v << ' ';
    for (auto& row : m) {
      for (float v : row) out << v << ' ';
    }
    out << hit.octant << ' ' << hit.e << ' ' << hit.w << '\n';
  }
  // Closing flushes the file; without it the script could read an incomplete last part.
  out.close();
  // The single quotes keep a path with spaces together as one argument.
  const std::string result = testsupport::RunTool(std::string(SYSTEM_PYTHON " '" HIT_DIRECTION_REFERENCE "' '") + file + "'");
  EXPECT_EQ(result, "ok 500\n");
}

TEST_F(AircraftDamageTest, CollisionsPushTheAircraftByTheFormulas) {
  AirframeClass& af = *aircraft->theAirframe;
  const float speed = std::sqrt(500.0f * 500.0f + 20.0f * 20.0f + 10.0f * 10.0f);
  struct Row {
    const char* what;
    uint32_t kind;
    bool invulnerable;
    float dx, dy, dz;   // expected push
    float vt;           // expected true airspeed
  };
  // Without a shooter the partner counts as a still mass of 2500, so the factor is about 4.17 and
  // the push along x is -500 * 4.17 = -2083. The airspeed would become 501 - 4.17 * 500.5, far
  // below zero, and is therefore held at 0. A feature collision pushes by the plain velocity, with
  // no mass factor.
  const float k = 2500.0f / 600.0f;
  const Row rows[] = {
      {"object collision without a shooter", DamageKind::ObjectCollisionDamage, false, -500 * k, -20 * k, 10 * k,
       std::max(0.0f, 501.0f - k * speed)},
      {"invulnerable object collision", DamageKind::ObjectCollisionDamage, true, -500 * k, -20 * k, 10 * k, 501.0f * 0.9f},
      {"feature collision", DamageKind::FeatureCollisionDamage, false, -500, -20, 10, 501.0f - 0.01f},
      {"invulnerable feature collision", DamageKind::FeatureCollisionDamage, true, -500, -20, 10, 501.0f * 0.9f},
  };
  for (const Row& row : rows) {
    // A hit changes the airframe in place, so each row starts again from the same state. The flag
    // is also cleared explicitly, because the rows alternate.
    af.x = 1000.0, af.y = 2000.0, af.z = -10000.0, af.vt = 501.0f;
    if (row.invulnerable) {
      aircraft->SetEntityFlag(LocalFlag::invulnerable);
    } else {
      aircraft->UnSetEntityFlag(LocalFlag::invulnerable);
    }
    Hit(nullptr, row.kind);
    EXPECT_NEAR(af.x - 1000.0, row.dx, 1e-2) << row.what;
    EXPECT_NEAR(af.y - 2000.0, row.dy, 1e-2) << row.what;
    EXPECT_NEAR(af.z + 10000.0, row.dz, 1e-2) << row.what;
    EXPECT_NEAR(af.vt, row.vt, 1e-3) << row.what;
  }
}

// A partner ahead and to the right pushes by its relative velocity, weighted by w, and turns the
// heading towards its own by e.
TEST_F(AircraftDamageTest, AKnownPartnerPushesByItsMassAndTurnsTheHeading) {
  AirframeClass& af = *aircraft->theAirframe;
  // With all angles zero the body axes lie along the world axes, so an offset of 30 and 40 means
  // ahead and to the right. The orientation is recalculated after the angles are changed.
  af.psi = af.sigma = 0.0f, af.theta = af.gmma = 0.0f, af.alpha = af.beta = af.mu = 0.0f;
  af.CalcBodyOrientation();
  AircraftClass* other = Partner(30.0f, 40.0f, 0.0f, 100.0f, 0.0f, 0.0f);
  other->theAirframe->psi = 0.5f;
  other->theAirframe->theta = 0.0f;
  const float d[3] = {30.0f, 40.0f, 0.0f};
  const HitDirection hit = ComputeHitDirection(d, aircraft->DmxRows());
  // The octant adds 1 for ahead, 2 for right and 4 for below, so ahead and right gives 3. The
  // formulas below hold for this case, hence the ASSERT.
  ASSERT_EQ(hit.octant, 3);
  Hit(other, DamageKind::ObjectCollisionDamage);
  // The relative velocity along x is 500 - 100 = 400, so the push is -400 * 2/3 * w, about -267 w.
  // The heading changes by -(0.5 * 400 * e * 0.75) / 600 = -0.25 e.
  const float scale = 400.0f / 600.0f * hit.w;
  EXPECT_NEAR(af.x - 1000.0, -(500.0f - 100.0f) * scale, 1e-3);
  EXPECT_NEAR(af.y - 2000.0, -20.0f * scale, 1e-3);
  EXPECT_NEAR(af.psi, -(0.5f * 400.0f * hit.e * 0.75f) / 600.0f, 1e-5);
}

TEST_F(AircraftDamageTest, APartnerWithoutAUsableMassOrInTheSamePointLeavesNumbers) {
  AirframeClass& af = *aircraft->theAirframe;
  const float k = 2500.0f / 600.0f;
  // None of these masses can be used in the push ratio: a NaN or an infinity would spread into the
  // position, and a negative one would reverse the push.
  for (const float mass : {std::nanf(""), -5.0f, 0.0f, INFINITY}) {
    af.x = 1000.0, af.vt = 501.0f;
    // The partner flies faster than we do, so using its velocity would push us forwards. The
    // expected push backwards shows that the velocity is dropped together with the mass.
    AircraftClass* other = Partner(100.0f, 0.0f, 0.0f, 900.0f);
    other->theAirframe->mass = mass;
    // A new capture in each round makes the expected count one warning per hit.
    LogCapture log;
    Hit(other, DamageKind::ObjectCollisionDamage);
    EXPECT_NEAR(af.x - 1000.0, -500.0 * k, 1e-2) << "the still default partner for mass " << mass;
    EXPECT_TRUE(std::isfinite(af.vt) && std::isfinite(af.psi)) << mass;
    EXPECT_EQ(log.Count("taken as a still 2500"), 1) << log.Text();
  }
  af.x = 1000.0, af.y = 2000.0, af.z = -10000.0, af.vt = 501.0f;
  // Brings the entity's position in line with the airframe's, which the hits above have moved
  // apart.
  aircraft->SetPosition(af.x, af.y, af.z);
  AircraftClass* same = Partner(0.0f, 0.0f, 0.0f, 300.0f);
  Hit(same, DamageKind::ObjectCollisionDamage);
  EXPECT_DOUBLE_EQ(af.x, 1000.0) << "w is 0 for a partner in the same point";
  EXPECT_TRUE(std::isfinite(af.psi) && std::isfinite(af.theta) && std::isfinite(af.vt));
  // A weight of 0 takes away the loss of airspeed as well as the push.
  EXPECT_FLOAT_EQ(af.vt, 501.0f);
}

TEST_F(AircraftDamageTest, ThePlayersHitIsRecordedInTheTactileBlock) {
  gSimElapsedMs = 1234567;
  // Straight below, the offsets along x and y are zero and add nothing to the octant, which leaves
  // 4.
  AircraftClass* below = Partner(0.0f, 0.0f, 800.0f);  // body z is down: octant 4
  const float before = aircraft->Strength();
  Hit(below, DamageKind::CollisionDamage, 37.4f);
  EXPECT_EQ(gTactileCopies, 1);
  // The octant is stored counting from one, so octant 4 is written as 5.
  EXPECT_EQ(Tactile<int32_t>(40), 5);
  // The loss is the difference of two rounded strengths, not a rounded difference. A fall from
  // 100.4 to 63.0 would be stored as 100 - 63 = 37.
  EXPECT_FLOAT_EQ(Tactile<float>(44), static_cast<float>(std::lround(before) - std::lround(aircraft->Strength())));
  EXPECT_GT(Tactile<float>(44), 0.0f);
  EXPECT_EQ(Tactile<int32_t>(48), 1234567);
  // Not the player's: no record.
  SimDriver.SetPlayerEntity(nullptr);
  Hit(below, DamageKind::CollisionDamage, 1.0f);
  EXPECT_EQ(gTactileCopies, 1);
}

// The failures a hit causes stay within its octant's subsystems; only masks with the air data
// bit fail hydraulics and generators; an invulnerable aircraft takes none.
TEST_F(AircraftDamageTest, FailuresFollowTheOctantOfTheHit) {
  struct Row {
    const char* what;
    float dx, dy, dz;
    uint32_t mask;
    bool systems;
  };
  const Row rows[] = {
      {"behind (octant 0)", -800, -1, -1, 0x01221500u, false},
      {"ahead left (octant 1)", 800, -1, -1, 0xFF3FBED9u, true},
      {"below behind (octant 4)", -800, -1, 800, 0xF7DE0019u, true},
  };
  for (const Row& row : rows) {
    AircraftClass* shooter = Partner(row.dx, row.dy, row.dz);
    // The failures are drawn at random, so the result is gathered over 60 seeds. A row expecting
    // true needs one failure among them, while a row expecting false must not have a single one.
    bool systemsFailed = false;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      platform::Srand(seed);
      // A new fault table for each seed keeps the failures of earlier hits out of this one. The
      // engine fault has to be set after the replacement, since it would be lost with the old
      // table.
      aircraft->mFaults = std::make_unique<SimFaults>();
      aircraft->mFaults->SetFault(SimFaults::eng, SimFaults::kEngineHydraulics, 1, 0);
      // Hydraulics and generators go back to their full state before each hit, because the check
      // below compares with exactly these values.
      aircraft->theAirframe->hydraulics = 3;
      aircraft->theAirframe->engineSystems = AirframeClass::kMainGenerator | AirframeClass::kStandbyGenerator;
      Hit(shooter, DamageKind::BulletDamage, 0.0f);
      systemsFailed = systemsFailed || aircraft->theAirframe->hydraulics != 3 ||
                      aircraft->theAirframe->engineSystems != (AirframeClass::kMainGenerator | AirframeClass::kStandbyGenerator);
    }
    EXPECT_EQ(systemsFailed, row.systems) << row.what;
  }
}

TEST_F(AircraftDamageTest, TheDrawnFailuresLieInTheOctantsMask) {
  AircraftClass* behind = Partner(-800, -1, -1);
  // The hits gather in one fault table, so the check covers the union of five draws. The mask
  // 0x01221500 allows subsystems 8, 10, 12, 17, 21 and 24. A strength of 0 shows that failures do
  // not depend on strength being lost.
  for (int i = 0; i < 5; ++i) Hit(behind, DamageKind::BulletDamage, 0.0f);
  EXPECT_NE(AllFaults(), 0u);
  // The fault table's own probability draw can fall back on its first subsystem (AMUX).
  EXPECT_EQ(AllFaults() & ~(0x01221500u | 0x1u), 0u);
}

TEST_F(AircraftDamageTest, AnInvulnerableAircraftTakesNoFailures) {
  aircraft->SetEntityFlag(LocalFlag::invulnerable);
  // Ahead, right and below together make octant 7 (1 + 2 + 4).
  AircraftClass* ahead = Partner(800, 1, 1);
  for (int i = 0; i < 5; ++i) Hit(ahead, DamageKind::BulletDamage, 0.0f);
  EXPECT_EQ(AllFaults(), 0u);
}

TEST_F(AircraftDamageTest, HitsFromTheSidesDamageTheWingsWithRealisticAvionics) {
  SetLevel(3);
  aircraft->theAirframe->alpha = 10.0f;
  AircraftClass* left = Partner(800, -1, -1);  // octant 1: the left wing
  // Wing damage is also a matter of chance, so seeds are tried until bit 0x2 appears. If 200 are
  // not enough, the first check below fails.
  for (uint32_t seed = 1; seed <= 200 && (aircraft->damageFlags & 0x2) == 0; ++seed) {
    platform::Srand(seed);
    Hit(left, DamageKind::BulletDamage, 0.0f);
  }
  EXPECT_EQ(aircraft->damageFlags & 0x3, 0x3u);
  EXPECT_EQ(aircraft->damageFlags & 0x18, 0u);
  // The wing keeps the angle of attack at the time of the hit, in radians: 10 degrees become about
  // 0.1745.
  EXPECT_NEAR(aircraft->wingDamage[0], 10.0f * 0.01745329f, 1e-6f);
  // The checks above are EXPECTs, which do not leave the test, so this line is reached even when
  // one of them fails.
  SetLevel(1);
}

TEST_F(AircraftDamageTest, ARegeneratingAircraftEjectsWithoutLeavingAPilot) {
  aircraft->SetEntityFlag(LocalFlag::keepsCreationData);
  LogCapture log;
  // The counter also holds what was sent before, so only the difference is compared.
  const uint32_t sentBefore = SentMessages();
  aircraft->Eject();
  EXPECT_TRUE(aircraft->IsDead());
  EXPECT_EQ(SentMessages() - sentBefore, 2u) << "the eject and death messages";
  EXPECT_FALSE(log.Count("EjectedPilotClass") > 0) << "no ejected pilot is asked for";
}

// The counterpart of the regenerating case: without that flag Eject takes the pilot away but
// leaves the aircraft alive.
TEST_F(AircraftDamageTest, AnEjectingAircraftFliesOnWithoutAPilot) {
  aircraft->Eject();
  EXPECT_FALSE(aircraft->HasPilot());
  EXPECT_FALSE(aircraft->IsDead());
  EXPECT_EQ(aircraft->theAirframe->SetModelKind(AirframeClass::kFullModel), AirframeClass::kFullModel);
}

// What the game was sent back: radio calls with their delay, eject messages.
struct Heard {
  std::vector<std::pair<int, uint32_t>> calls;
  int ejects = 0;
};
// A global, because the filter can be copied: whichever copy sees a message, the record ends up in
// one place.
Heard gHeard;

class HeardRecorder : public VuMessageFilter {
 public:
  // The answer is false for every message, so the filter only listens and selects nothing for its
  // queue.
  bool Test(VuMessage* message) override {
    if (auto* call = dynamic_cast<RadioChatterMsg*>(message)) gHeard.calls.emplace_back(call->messageNumber, call->timeToLive);
    if (dynamic_cast<EjectMsg*>(message) != nullptr) ++gHeard.ejects;
    return false;
  }
  VuMessageFilter* Copy() override { return new HeardRecorder; }
};

// The crew of the class data ejects, one pilot per seat (at most 8); the first seat's ejection is
// told to the game and called in by the wingman, 2 and 4 s later.
TEST_F(AircraftDamageTest, EachSeatOfTheClassDataEjectsAndTheWingmanCallsIt) {
  // The entry's index is the table's size before the push, so it matches the place the entry
  // takes. The pilot's type can be looked up only once the entry is there, which the ASSERT
  // confirms before anything is built on it.
  const int index = static_cast<int>(gClassTables.entries.size());
  gClassTables.entries.push_back(gamelayer::MakeEntry(index, {2, 7, 9, 1}));
  ASSERT_EQ(EjectedPilotClass::EntityType(), simtest::TypeOf(index));
  gClassTables.entries.push_back(gamelayer::MakeEntry(index + 1, {2, 6, 1, 1}));
  auto* game = new VortanGameEntity(7, "Dawn");
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  local_->JoinGame(game);
  HeardRecorder recorder;
  VuMessageQueue capture(64, &recorder);
  gHeard = Heard{};
  SimVehicleHooks vehicleHooks = CurrentSimVehicleHooks();
  // The real maker is installed so that Eject creates pilot objects that can be found in the
  // database.
  vehicleHooks.makeEjectedPilot = &MakeEjectedPilot;
  SetSimVehicleHooks(vehicleHooks);
  auto* flight = new FlightClass(simtest::TypeOf(index + 1), nullptr, nullptr);
  ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
  // The wingman is found through the flight, so both aircraft have to be in its component list
  // before the ejection.
  auto* list = new VuLinkedList("flight components");
  flight->SetComponentList(list);

  struct Row {
    int crew, pilots;
    bool logged;
  };
  // A crew of 0 ejects nobody, 2 is the ordinary case, and 12 is cut to 8 pilots and logged.
  for (const Row& row : {Row{0, 0, false}, Row{2, 2, false}, Row{12, 8, true}}) {
    gClassTables.vehicles[1].CrewCount = static_cast<uint8_t>(row.crew);
    AircraftClass* ejecting = Airborne(1);
    AircraftClass* wingman = Airborne(1);
    ejecting->SetCampaignObject(flight);
    list->Insert(ejecting);
    list->Insert(wingman);
    local_->SetPlayerEntity(ejecting);
    // Cleared after the setup, so that only messages from the ejection itself are counted.
    gHeard = Heard{};
    LogCapture log;
    const uint32_t now = gSimElapsedMs.load();
    ejecting->Eject();
    std::vector<EjectedPilotClass*> pilots;
    VuDatabaseIterator all;
    for (VuEntity* e = all.GetFirst(); e != nullptr; e = all.GetNext()) {
      auto* pilot = dynamic_cast<EjectedPilotClass*>(e);
      // Pilots of earlier rows may still be in the database; the parent aircraft tells this row's
      // pilots apart.
      if (pilot != nullptr && pilot->GetParentAircraft() == ejecting) pilots.push_back(pilot);
    }
    EXPECT_EQ(static_cast<int>(pilots.size()), row.pilots) << row.crew;
    EXPECT_EQ(log.Count("has a crew of 12") > 0, row.logged) << row.crew;
    EXPECT_TRUE(ejecting->IsSetFlag(SimFlag::ejected));
    for (const EjectedPilotClass* pilot : pilots) EXPECT_TRUE(pilot->IsAwake());
    if (row.pilots == 2) {
      std::vector<uint32_t> starts;
      for (const EjectedPilotClass* pilot : pilots) starts.push_back(pilot->StartTime() - now);
      // The database need not return pilots in seat order, so the times are sorted first. The
      // second seat leaves 2000 ms after the first.
      std::sort(starts.begin(), starts.end());
      EXPECT_EQ(starts, (std::vector<uint32_t>{0, 2000}));
    }
    // Eight pilots still give a single eject message, since only the first seat's ejection is
    // announced.
    EXPECT_EQ(gHeard.ejects, row.pilots > 0 ? 1 : 0) << row.crew;
    const std::vector<std::pair<int, uint32_t>> wingmanCalls = {{7, 2000u}, {11, 4000u}};
    std::vector<std::pair<int, uint32_t>> heard;
    for (const auto& call : gHeard.calls) {
      // Other radio calls may be heard as well; only numbers 7 and 11 are compared, in the order
      // they came.
      if (call.first == 7 || call.first == 11) heard.push_back(call);
    }
    using Calls = std::vector<std::pair<int, uint32_t>>;
    EXPECT_EQ(heard, row.pilots > 0 ? wingmanCalls : Calls()) << row.crew;
    // The flight and its list serve all rows, so this row's aircraft are taken out before the next
    // pair goes in.
    list->Remove(ejecting);
    list->Remove(wingman);
  }
  local_->SetPlayerEntity(nullptr);
  SetSimVehicleHooks(SimVehicleHooks{});
}

// A fighter killed low breaks into parts unless diving steeper than 70 degrees; higher up it
// explodes into a fireball and four pieces of wreckage.
TEST_F(AircraftDamageTest, ExplodingLowBreaksUpAndHighMakesAFireball) {
  struct Row {
    const char* what;
    float height, pitchDeg;
    bool breakUp;
  };
  // The rows lie on both sides of each limit: 60 and 75 degrees around the dive limit, 400 and 600
  // ft around the height limit.
  const Row rows[] = {
      {"400 ft, level", 400, 0, true},
      {"400 ft, diving 60 degrees", 400, -60, true},
      {"400 ft, diving 75 degrees", 400, -75, false},
      {"600 ft, level", 600, 0, false},
  };
  aircraft->acFlags |= AircraftClass::kF16Type;
  for (const Row& row : rows) {
    gHookLog.ground = 0.0f;
    // z points down, so with the ground at 0 a height of 400 ft is z = -400.
    aircraft->SetPosition(1000.0, 2000.0, -row.height);
    float m[3][3];
    BuildRotationMatrix(0.0f, row.pitchDeg * 3.14159265f / 180.0f, 0.2f, m);
    // The pitch is put directly into the aircraft's rotation matrix, without setting its angles.
    std::memcpy(aircraft->DmxRows(), m, sizeof m);
    aircraft->SetDelta(400.0f, 0.0f, 0.0f);
    // The log gathers across explosions; without a new one the single sound expected below would
    // fail from the second row on.
    gSoundLog = simtest::SoundLog{};
    aircraft->Explode();
    ASSERT_EQ(gSoundLog.sounds.size(), 1u) << row.what;
    EXPECT_GE(gSoundLog.sounds[0], 43) << row.what;
    EXPECT_LE(gSoundLog.sounds[0], 48) << row.what;
    int parts = 0, fireballs = 0, pieces = 0;
    for (const SimSfxRequest& e : gSoundLog.effects) {
      // The flags are a signed int, so constants with the top bit set need the cast to compare as
      // equal. The two values differ only in bit 0x40000000.
      parts += e.flags == static_cast<int>(0x80000021u) || e.flags == static_cast<int>(0xC0000021u) ? 1 : 0;
      fireballs += e.kind == 0 && !e.moving ? 1 : 0;
      pieces += (e.kind == 4 && e.flags == 7) || (e.kind == 3 && e.flags == 39) ? 1 : 0;
    }
    if (row.breakUp) {
      EXPECT_GT(parts, 0) << row.what;
      // Neither count can be negative, so a sum of 0 means that both are 0.
      EXPECT_EQ(fireballs + pieces, 0) << row.what;
    } else {
      EXPECT_EQ(parts, 0) << row.what;
      EXPECT_EQ(fireballs, 1) << row.what;
      EXPECT_EQ(pieces, 4) << row.what;
    }
  }
}

// Each piece of the wreckage and each part of a break-up is an object of the aircraft's own type:
// the pieces drawn with the class's four debris visuals (none where the class names none), the
// parts with the break-up model, between them holding each of its seven channels once, their cut
// faces shown and turning about the slot of their motion kind.
TEST_F(AircraftDamageTest, WreckageAndPartsAreObjectsOfTheAircraftsTypeWithTheirVisuals) {
  // In these tests the entity types start at 100, so the class table index is the type less 100.
  ClassTableEntry& entry = gClassTables.entries[static_cast<size_t>(aircraft->Type() - 100)];
  const uint16_t debris[4] = {356, 357, 0, 359};
  // The debris visuals fill slots 3 to 6 of the entry. The 0 in the third place means no visual,
  // and the piece then reports -1.
  std::copy(debris, debris + 4, entry.visType + 3);
  aircraft->acFlags |= AircraftClass::kF16Type;
  aircraft->SetYPR(0.4f, 0.05f, 0.3f);
  // The matrix is worked out from the angles, so this has to follow SetYPR.
  CalcTransformMatrix(aircraft);
  aircraft->SetDelta(400.0f, 0.0f, 0.0f);
  gHookLog.ground = 0.0f;
  aircraft->SetPosition(1000.0, 2000.0, -5000.0);
  aircraft->Explode();
  std::vector<const SimSfxRequest*> pieces;
  for (const SimSfxRequest& e : gSoundLog.effects) {
    if (e.form == SimSfxRequest::Form::piece) pieces.push_back(&e);
  }
  // An ASSERT, because the loop below indexes four pieces.
  ASSERT_EQ(pieces.size(), 4u);
  const int visuals[4] = {356, 357, -1, 359};
  for (int i = 0; i < 4; ++i) {
    const SimSfxPiece& p = pieces[static_cast<size_t>(i)]->piece;
    EXPECT_EQ(p.entityType, aircraft->Type()) << i;
    EXPECT_EQ(p.visual, visuals[i]) << i;
    EXPECT_FLOAT_EQ(p.yaw, aircraft->Yaw()) << i;
    EXPECT_FLOAT_EQ(p.roll, aircraft->Roll()) << i;
    EXPECT_FLOAT_EQ(p.rollRate, aircraft->wreckageSpin[i][0]) << i;
    EXPECT_FLOAT_EQ(p.yawRate, aircraft->wreckageSpin[i][2]) << i;
  }
  // The tolerance of 0.5236 is pi/6, so the rate may lie that far to either side of 10.
  EXPECT_NEAR(pieces[0]->piece.rollRate, 10.0f, 0.5236f) << "the first piece spins about its roll axis";
  EXPECT_FLOAT_EQ(pieces[0]->piece.yawRate, 0.0f);

  // The division into parts is random, so several seeds try different ones. At 300 ft and nearly
  // level the same aircraft now breaks up instead of making a fireball.
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    platform::Srand(seed);
    gSoundLog = simtest::SoundLog{};
    aircraft->SetPosition(1000.0, 2000.0, -300.0);
    aircraft->Explode();
    int held = 0, parts = 0;
    for (const SimSfxRequest& e : gSoundLog.effects) {
      ASSERT_EQ(e.form, SimSfxRequest::Form::tumblingPiece) << "seed " << seed << ": only parts, no fireball";
      const SimSfxPiece& p = e.piece;
      ++parts;
      EXPECT_EQ(p.entityType, aircraft->Type());
      EXPECT_EQ(p.visual, 1288);
      // Checked before the channels are added to the mask. Parts with 0x03 and 0x7C would pass and
      // fill 0x7F, while 0x03 and 0x06 would share a bit and fail.
      EXPECT_EQ(held & static_cast<int>(p.channels), 0) << "seed " << seed << ": a channel in two parts";
      held |= static_cast<int>(p.channels);
      EXPECT_EQ(p.switchesOn, BreakUpCutFaces(static_cast<int>(p.channels)));
      EXPECT_GE(p.pivotSlot, 0);
      EXPECT_LE(p.pivotSlot, 6);
      EXPECT_NE(e.flags & static_cast<int>(0x80000000u), 0) << "a part tumbles";
    }
    EXPECT_GT(parts, 1) << "seed " << seed;
    // 127 is all seven bits. Together with the overlap check, this proves that each channel
    // belongs to exactly one part.
    EXPECT_EQ(held, 127) << "seed " << seed << ": every channel flies off in one part";
  }
}

TEST_F(AircraftDamageTest, OnTheGroundTheFireballSitsOnTheTerrain) {
  aircraft->acFlags &= ~AircraftClass::kF16Type;
  // The ground and the aircraft share z = -100, so it stands on terrain 100 ft above zero.
  gHookLog.ground = -100.0f;
  aircraft->SetPosition(1000.0, 2000.0, -100.0);
  aircraft->SetFlag(SimFlag::onGround);
  aircraft->SetDelta(200.0f, 100.0f, 5.0f);
  aircraft->Explode();
  // One fireball, which comes first, and four pieces of wreckage.
  ASSERT_EQ(gSoundLog.effects.size(), 5u);
  const SimSfxRequest& fireball = gSoundLog.effects[0];
  EXPECT_EQ(fireball.kind, 5);
  // z points down, so -104 is 4 ft above the terrain.
  EXPECT_FLOAT_EQ(fireball.z, -104.0f);
  EXPECT_FLOAT_EQ(fireball.timeToLive, 1.2f);
  EXPECT_FLOAT_EQ(fireball.scale, 100.0f);
  // The wreck's own motion changes too: its vertical speed becomes 50 upwards, whatever it was,
  // and its speed along x falls from 200 to 20, a tenth.
  EXPECT_FLOAT_EQ(aircraft->ZDelta(), -50.0f);
  EXPECT_FLOAT_EQ(aircraft->XDelta(), 20.0f);
  for (size_t i = 1; i < 5; ++i) {
    const SimSfxRequest& piece = gSoundLog.effects[i];
    EXPECT_LE(piece.dz, -50.0f) << "pieces only fly upwards on the ground";
    EXPECT_GE(piece.dz, -100.0f);
    // The shortest life is the square of the piece's number, except that the first gets 3 instead
    // of 1: 3, 4, 9 and 16. Up to 4 more may be added by chance.
    const float life = i == 1 ? 3.0f : static_cast<float>(i * i);
    EXPECT_GE(piece.timeToLive, life);
    EXPECT_LE(piece.timeToLive, life + 4.0f);
  }
  EXPECT_NEAR(aircraft->wreckageSpin[0][0], 10.0f, 0.5236f);
  EXPECT_FLOAT_EQ(aircraft->wreckageSpin[0][1], 0.0f);
}

}  // namespace
}  // namespace avionicstest
