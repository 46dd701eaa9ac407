/*
 * Builds the small world in which the vehicle and weapon tests run, and records what the sim asks
 * of it. SetUp extends the class tables of the base fixture, links the new records to their
 * entries and replaces some of the game and sim hooks, which then write to the global gSoundLog.
 * The tests create entities in the database, hand damage messages to them directly and move time
 * forward through Frames, which advances the shared clock and runs one vehicle. Class data, hooks,
 * log and clock are global state, so SetUp sets them anew for each test.
 */
#include "SimVehicleTestSupport.h"

#include <algorithm>

#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/messages/game/MessageHooks.h"

namespace simtest {

SoundLog gSoundLog;

int SoundLog::CountEffect(int kind) const {
  return static_cast<int>(std::count_if(effects.begin(), effects.end(), [&](const SimSfxRequest& e) { return e.kind == kind; }));
}

// True if at least one recorded sound lies in the range, both ends included; an empty log gives
// false.
bool SoundLog::Played(int first, int last) const {
  return std::any_of(sounds.begin(), sounds.end(), [&](int id) { return id >= first && id <= last; });
}

namespace {

// Points at the running fixture's detail_, so that the effects hook can read the current value
// without capturing the fixture.
float* gDetail = nullptr;

}  // namespace

void VehicleTest::SetUp() {
  // The base comes first: the two entries below are appended behind its own, and their order has
  // to match the enum that starts at simClassEnd.
  SimCoreTest::SetUp();
  gClassTables.entries.push_back(gamelayer::MakeEntry(gun, {1, 8, 3, 1, 1}));
  gClassTables.entries.push_back(gamelayer::MakeEntry(missileWeapon, {1, 8, 6, 1, 1}));
  // Record 0 of every kind is the empty one.
  gClassTables.vehicles.assign(3, VehicleClassData{});
  VehicleClassData& fighterData = gClassTables.vehicles[1];
  fighterData.HitPoints = 1000;
  fighterData.RCSfactor = 1.5f;
  fighterData.IRSignature = 64;
  fighterData.RadarType = 2;
  std::fill(std::begin(fighterData.DamageMod), std::end(fighterData.DamageMod), uint8_t{100});
  fighterData.DamageMod[HighExplosiveDam] = 50;
  fighterData.DamageMod[PenetrationDam] = 80;
  fighterData.SensorType[0] = 2;
  fighterData.SensorType[1] = 3;
  fighterData.SprayHeight = 60;
  // Copied once the fighter's record is complete, so the tank differs in its hit points alone. A
  // field set on fighterData after this line would not reach the tank.
  gClassTables.vehicles[2] = fighterData;
  gClassTables.vehicles[2].HitPoints = 300;
  gClassTables.weapons.assign(3, WeaponClassData{});
  gClassTables.weapons[1].Strength = 20;
  gClassTables.weapons[1].DamageType = PenetrationDam;
  gClassTables.weapons[2].Strength = 200;
  gClassTables.weapons[2].DamageType = ProximityDam;
  // Stores a raw pointer to a vector element in the entry. The vehicle and weapon vectors must
  // therefore have their final size before the links are made, as growing them would leave the
  // pointers dangling.
  auto link = [](int index, uint8_t kind, void* data) {
    ClassTableEntry& entry = gClassTables.entries[static_cast<size_t>(index)];
    entry.dataType = kind;
    entry.dataPtr = data;
  };
  link(fighter, ClassDataKind::vehicle, &gClassTables.vehicles[1]);
  link(tank, ClassDataKind::vehicle, &gClassTables.vehicles[2]);
  link(gun, ClassDataKind::weapon, &gClassTables.weapons[1]);
  link(missileWeapon, ClassDataKind::weapon, &gClassTables.weapons[2]);

  // The current hooks are copied, changed and set again, so the ones not named here stay as they
  // were.
  VortanGameHooks game = CurrentGameHooks();
  game.countryTeam = [](int country) { return country; };
  SetVortanGameHooks(game);
  gSoundLog = SoundLog{};
  gDetail = &detail_;
  SimHooks hooks = CurrentSimHooks();
  hooks.playSfxAt = [](int id, float, float, float, float value) {
    gSoundLog.sounds.push_back(id);
    gSoundLog.values.push_back(value);
  };
  hooks.addSfx = [](const SimSfxRequest& request) { gSoundLog.effects.push_back(request); };
  hooks.effectsDetail = [] { return *gDetail; };
  hooks.playVoice = [](int id) { gSoundLog.voices.push_back(id); };
  hooks.groundType = [](float, float) { return 4; };
  SetSimHooks(hooks);
  RegisterSimCombatHooks();
  // A fixed start time makes each test begin at the same clock value, whatever the tests before it
  // added.
  gSimElapsedMs = 1000000;
}

void VehicleTest::TearDown() {
  SetSimMessageHooks({});
  gDetail = nullptr;
  SimCoreTest::TearDown();
}

// The pointer is for use only: the vehicle is in the database, and the tests do not delete it.
KindVehicle* VehicleTest::NewVehicle(Kind kind, int country, uint16_t type) {
  auto* vehicle = new KindVehicle(type, kind);
  vehicle->SetCountry(country);
  EXPECT_EQ(vuDatabase->SilentInsert(vehicle), 1);
  return vehicle;
}

TestUnit* VehicleTest::NewUnit() {
  auto* unit = new TestUnit(static_cast<uint16_t>(gamelayer::flight + 100));
  EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
  return unit;
}

// Builds the message without sending it, so a test can pass it straight to ApplyDamage. With a
// null shooter the shooter's id and type keep the values the constructor gave them.
std::unique_ptr<DamageMsg> VehicleTest::Damage(SimBaseClass* victim, SimBaseClass* shooter, uint32_t kind, float strength, float random,
                              uint16_t weaponType) {
  auto message = std::make_unique<DamageMsg>(victim->Id(), nullptr, false);
  message->damageType = kind;
  message->damageStrength = strength;
  message->damageRandomFact = random;
  message->parties.dEntityID = victim->Id();
  if (shooter != nullptr) {
    message->parties.fEntityID = shooter->Id();
    message->parties.fIndex = shooter->Type();
  }
  message->parties.fWeaponID = weaponType;
  return message;
}

void VehicleTest::Frames(SimBaseClass* vehicle, int n) {
  for (int i = 0; i < n; ++i) {
    // The clock moves before Exec, so the vehicle sees 50 ms gone by in its first frame too; 20
    // frames make one second.
    gSimElapsedMs += 50;
    vehicle->Exec();
  }
}

}  // namespace simtest
