// How the end of a missile, bomb or shell is drawn: one row per way the end can go, by the weapon's
// class, its record and the end in the message, with the effects and sounds the display is given.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GameEntityFixture.h"
#include "VuTestLibrary.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/MessageHooks.h"

namespace {

// The display hooks write through this pointer into the fixture's drawn_, one line of text for
// each effect, sound or flash in the order given. SetUp sets it and TearDown clears it; with null,
// a line is formatted and dropped.
std::vector<std::string>* gDrawn = nullptr;

// The %g in the formats prints numbers without trailing zeros, so the expected texts say 1.5 and
// 60, not 1.500000 and 60.000000. The compiler gets no literal format to check here, so each
// caller must match its values to the format.
void Drawn(const char* format, auto... values) {
  char text[160];
  std::snprintf(text, sizeof text, format, values...);
  if (gDrawn != nullptr) gDrawn->push_back(text);
}

// Each form prints a different choice of fields. A moving or spray line shows the velocity and
// leaves out the position, so the rows of the table prove nothing about where those two are
// placed. A form without a case would leave no line.
void RecordSfx(const GameSfx& e) {
  switch (e.form) {
    case GameSfx::Form::plain:
      Drawn("effect %d (%g, %g) at %g %g %g", e.type, e.timeToLive, e.scale, e.x, e.y, e.z);
      break;
    case GameSfx::Form::moving:
      Drawn("moving %d (%d, %g, %g) v %g %g %g", e.type, e.flags, e.timeToLive, e.scale, e.vx, e.vy, e.vz);
      break;
    case GameSfx::Form::burst:
      Drawn("burst %d (%d, %g) at %g %g %g", e.type, e.count, e.interval, e.x, e.y, e.z);
      break;
    case GameSfx::Form::spray:
      Drawn("spray %d (%g %g %g, %d, %g)", e.type, e.vx, e.vy, e.vz, e.count, e.interval);
      break;
  }
}

// The weapon classes of the rows: the entry's type byte and specific byte, the record's damage
// type, flags and blast radius.
struct WeaponClass {
  // The rows fill this struct by position, so the order of the fields matters: {7, 0, 1, 0x10, 80}
  // is type 7, specific 0, damage 1, flags 0x10, radius 80.
  uint8_t type, specific;
  int damage;
  uint16_t flags;
  uint16_t radius;
};

// Height is negative upwards: z -50 is 50 above a ground at 0, and an effect expected at -90 is 40
// higher than the end itself.
constexpr float kX = 100.0f, kY = 200.0f, kZ = -50.0f;
constexpr float kVx = 10.0f, kVy = 20.0f, kVz = -5.0f;
// Stands in the message's ground type for an end in the air; the rows use 1 and 2 for water and 4
// for dry ground.
constexpr uint8_t kAir = 255;

class MissileEndgameTest : public VuLibraryTest {
 protected:
  void SetUp() override {
    VuLibraryTest::SetUp();
    gDrawn = &drawn_;
    DisplayMessageHooks display;
    display.addSfx = &RecordSfx;
    display.playSfxAt = [](int id, float x, float y, float z) { Drawn("sound %d at %g %g %g", id, x, y, z); };
    display.flash = [] { Drawn("flash"); };
    // Gives the rows' dry ground type for any place, so a lookup by position cannot bring in
    // water.
    display.groundType = [](float, float) { return 4; };
    SetDisplayMessageHooks(display);
  }
  void TearDown() override {
    SetDisplayMessageHooks({});
    gDrawn = nullptr;
    gClassTables.Clear();
    VuLibraryTest::TearDown();
  }

  // The class table holds one weapon of the class at index 1 (type 101, weapon record 1).
  static void UseWeapon(const WeaponClass& weapon) {
    // Starting from cleared tables resets the fields that are not set below, so nothing carries
    // over from the weapon of the row before.
    gClassTables.Clear();
    gClassTables.entries.resize(2);
    gClassTables.weapons.resize(2);
    ClassTableEntry& entry = gClassTables.entries[1];
    // Draw sends this id as the missile type, and that is how the message finds the entry; the two
    // numbers have to change together.
    entry.vuClassData.id = 101;
    entry.vuClassData.classInfo[VU_DOMAIN] = 2;
    entry.vuClassData.classInfo[VU_CLASS] = 8;
    entry.vuClassData.classInfo[VU_TYPE] = weapon.type;
    entry.vuClassData.classInfo[VU_SPTYPE] = weapon.specific;
    entry.dataType = ClassDataKind::weapon;
    entry.dataIndex = 1;
    // The pointer goes into the vector's storage, so weapons must have its final size before this
    // line and must not grow while the entry is in use.
    entry.dataPtr = &gClassTables.weapons[1];
    WeaponClassData& record = gClassTables.weapons[1];
    record.Index = 1;
    record.DamageType = weapon.damage;
    record.Flags = weapon.flags;
    record.BlastRadius = weapon.radius;
  }

  // DrawEnd is called on the message directly, without sending or processing it. The missile id is
  // left as constructed, since the rows need the weapon's class and not an entity; the crater test
  // sets it.
  std::vector<std::string> Draw(uint32_t endState, uint8_t groundType) {
    MissileEndMsg message(VU_ID{1, 2}, nullptr, false);
    message.missileType = 101;
    message.endState = endState;
    message.groundType = groundType;
    message.x = kX, message.y = kY, message.z = kZ;
    message.vx = kVx, message.vy = kVy, message.vz = kVz;
    message.DrawEnd();
    // Hands over the lines and leaves drawn_ empty for the next row.
    return std::exchange(drawn_, {});
  }

  std::vector<std::string> drawn_;
};

// A drawn line matches the expected one exactly, or for a sound whose id is random, "sound A-B"
// takes any id from A to B.
bool Matches(const std::string& drawn, const std::string& expected) {
  int low = 0, high = 0, id = 0;
  char rest[96], drawnRest[96];
  // Three conversions succeed just for a range. With "sound 107 at ..." the scan stops at the
  // missing dash after one, and the exact comparison below decides. The width 95 leaves room for
  // the terminator in the 96-byte buffers.
  if (std::sscanf(expected.c_str(), "sound %d-%d %95[^\n]", &low, &high, rest) == 3 &&
      std::sscanf(drawn.c_str(), "sound %d %95[^\n]", &id, drawnRest) == 2) {
    // Both ends of the range count: "sound 56 at 100 200 -50" matches "sound 54-58 at 100 200
    // -50", because 56 lies within it and the rest is equal.
    return id >= low && id <= high && std::string(rest) == drawnRest;
  }
  return drawn == expected;
}

TEST_F(MissileEndgameTest, EachWayAnEndCanGoDrawsItsEffectsAndSounds) {
  constexpr uint8_t kMissile = 6, kBomb = 8, kShell = 3, kRocket = 7;
  const std::string at = "at 100 200 -50";
  const std::string air = "sound 54-58 " + at;
  const std::string impact = "sound 112-114 " + at;
  // Some expected numbers are derived. At a bomb's hit the missile's effect sits back along the
  // velocity by 0.12 of it, 100 - 0.12 x 10 = 98.8, and the rocket's by 0.32, giving 96.8. The
  // incendiary spray has twice the horizontal velocity and no vertical one: 10 20 -5 becomes 20 40
  // 0. For an explosive shell on the ground, a radius of 150 gives scale 100 and a radius of 30
  // gives 30.
  const struct {
    const char* what;
    WeaponClass weapon;
    uint32_t end;
    uint8_t ground;
    // The order counts, since lines are compared index by index: a missile into water gives its
    // sound before its effect, while a hit in the air gives the effect first.
    std::vector<std::string> drawn;
  } rows[] = {
      {"missile hit, penetration", {kMissile, 0, 1, 0, 80}, 1, kAir, {"effect 74 (1.5, 60) " + at, air}},
      {"missile hit, other damage", {kMissile, 0, 2, 0, 80}, 1, kAir, {"moving 8 (0, 1.5, 40) v 10 20 -5", air}},
      {"missile missed", {kMissile, 0, 2, 0, 80}, 2, kAir, {}},
      {"missile ran out", {kMissile, 0, 2, 0, 80}, 9, kAir, {}},
      {"missile at a bomb's hit", {kMissile, 0, 2, 0, 80}, 10, kAir,
       {"effect 74 (1.5, 60) at 98.8 197.6 -49.4", "sound 54-58 at 98.8 197.6 -49.4"}},
      {"missile at a bomb's impact, heave", {kMissile, 0, 3, 0, 80}, 11, kAir, {"effect 75 (2, 80) " + at}},
      {"missile at a bomb's impact, nuclear", {kMissile, 0, 9, 0, 80}, 11, kAir, {"effect 5 (2, 80) " + at}},
      {"missile at a bomb's impact, incendiary", {kMissile, 0, 4, 0, 80}, 11, kAir, {"spray 47 (20 40 0, 4, 0.2)"}},
      {"missile at a bomb's impact, other", {kMissile, 0, 7, 0, 80}, 11, kAir, {"effect 1 (1.5, 40) " + at}},
      {"missile, any other end", {kMissile, 0, 2, 0, 80}, 5, kAir, {"effect 1 (1.5, 40) " + at, air}},
      {"missile into water", {kMissile, 0, 2, 0, 80}, 7, 1,
       {"sound 107 at 100 200 -90", "effect 39 (2, 100) at 100 200 -90"}},
      {"missile into the ground", {kMissile, 0, 2, 0, 80}, 7, 4,
       {"sound 109-114 at 100 200 -90", "effect 38 (2, 100) at 100 200 -90"}},
      {"bomb hit", {kBomb, 0, 2, 0, 80}, 10, 4, {"moving 113 (0, 1.5, 20) v 10 20 -5"}},
      {"bomb impact", {kBomb, 0, 2, 0, 80}, 11, 4, {"moving 113 (0, 1.5, 20) v 10 20 -5"}},
      {"shell into water", {kShell, 0, 1, 0, 80}, 1, 2, {"sound 107 " + at, impact, "effect 19 (2, 50) " + at}},
      {"shell, penetration in the air", {kShell, 0, 1, 0, 80}, 1, kAir,
       {"effect 1 (1.5, 40) " + at, "effect 71 (20, 14) " + at, air}},
      {"shell, kinetic on the ground", {kShell, 0, 6, 0, 80}, 1, 4, {"effect 45 (2, 100) " + at, impact}},
      {"shell, explosive on the ground", {kShell, 0, 2, 0, 150}, 1, 4, {"effect 50 (2, 100) " + at, impact}},
      {"shell, small explosive on the ground", {kShell, 0, 2, 0, 30}, 1, 4, {"effect 50 (2, 30) " + at, impact}},
      {"shell, proximity in the air", {kShell, 0, 5, 0, 80}, 1, kAir, {"burst 48 (16, 0.3) " + at, air}},
      {"shell, other damage", {kShell, 0, 7, 0, 80}, 1, 4, {"effect 1 (1.5, 40) " + at, air}},
      {"rocket into water", {kRocket, 0, 2, 0, 80}, 1, 1, {"sound 107 " + at, impact, "effect 19 (2, 80) " + at}},
      {"rocket at a bomb's hit", {kRocket, 0, 1, 0, 80}, 10, 4,
       {"effect 74 (1.5, 60) at 96.8 193.6 -48.4", "sound 54-58 at 96.8 193.6 -48.4"}},
      {"explosive rocket at a bomb's hit", {kRocket, 0, 2, 0, 80}, 10, 4, {"effect 5 (2, 80) " + at, impact}},
      {"runway bomb in the air", {kRocket, 7, 1, 0, 80}, 1, kAir, {"moving 106 (1, 15, 20.1) v 10 20 -5"}},
      {"runway bomb on the ground", {kRocket, 7, 1, 0, 80}, 1, 4, {"effect 75 (2, 80) " + at}},
      {"trailing weapon in the air", {kRocket, 0, 1, 0x10, 80}, 1, kAir, {"moving 99 (0, 15, 20.1) v 10 20 -5"}},
      {"trailing weapon on the ground", {kRocket, 0, 1, 0x10, 80}, 1, 4, {"effect 75 (2, 80) " + at, impact}},
      {"rocket, penetration", {kRocket, 0, 1, 0, 80}, 1, 4, {"effect 75 (2, 80) " + at, impact}},
      {"rocket, incendiary", {kRocket, 0, 4, 0, 80}, 1, 4, {"spray 47 (20 40 0, 4, 0.2)", impact}},
      {"rocket, other damage", {kRocket, 0, 7, 0, 80}, 1, 4, {"effect 1 (1.5, 40) " + at, impact}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    UseWeapon(row.weapon);
    const std::vector<std::string> drawn = Draw(row.end, row.ground);
    // The sizes must agree before the loop indexes both lists. A failed ASSERT leaves the whole
    // test, so the rows after it are not run.
    ASSERT_EQ(drawn.size(), row.drawn.size()) << testing::PrintToString(drawn);
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_TRUE(Matches(drawn[i], row.drawn[i])) << drawn[i] << " vs " << row.drawn[i];
    }
  }
}

TEST_F(MissileEndgameTest, ANuclearEndFlashesAndFillsTheSky) {
  UseWeapon({7, 0, 9, 0, 10});
  const std::vector<std::string> drawn = Draw(1, 4);
  // The sum follows the order of drawing: the flash at 0, six effects at 1 to 6, fifteen at 7 to
  // 21, eight sprays at 22 to 29 and the sound at 30.
  ASSERT_EQ(drawn.size(), 1u + 6 + 15 + 8 + 1);
  EXPECT_EQ(drawn[0], "flash");
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(drawn[i], "effect 5 (50, 500) at 100 200 -50");
  for (int i = 7; i <= 21; ++i) EXPECT_EQ(drawn[i], "effect 71 (2000, 20) at 100 200 -50");
  const char* const sprays[] = {"spray 47 (-10 20 -5, 20, 0.2)", "spray 47 (10 20 -5, 20, 0.2)",
                                "spray 47 (10 -20 -5, 20, 0.2)", "spray 47 (-10 -20 -5, 20, 0.2)"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(drawn[22 + i], sprays[i / 2]);
  EXPECT_TRUE(Matches(drawn[30], "sound 112-114 at 100 200 -50"));
}

TEST_F(MissileEndgameTest, ABombOnTheGroundLeavesACraterForItsTime) {
  auto* bomb = new TestGameEntity(kPlainType);
  ASSERT_EQ(vuDatabase->SilentInsert(bomb), 1);
  // The bomb is 5 above the ground while the message below puts the end at 50 above it. A crater
  // is still expected, so the height that decides is the entity's and not the message's.
  bomb->SetPosition(kX, kY, -5.0f);
  SimMessageHooks sim;
  // Reports a flat ground at 0 for any entity and returns true for a height found.
  sim.groundElevation = [](VuEntity*, float* z) {
    *z = 0.0f;
    return true;
  };
  SetSimMessageHooks(sim);
  // Being static, the list can be used by the hook lambda without a capture. It also outlasts the
  // test, so it is emptied before use.
  static std::vector<PersistentObjectRequest> craters;
  craters.clear();
  CampaignCombatMessageHooks campaign;
  // A fixed clock makes the crater's time exact: 50000 + 120000 = 170000 with flag 0x1000, and
  // 50000 + 3600000 = 3650000 without it.
  campaign.time = [] { return VU_TIME{50000}; };
  campaign.addPersistent = [](const PersistentObjectRequest& request) { craters.push_back(request); };
  SetCampaignCombatMessageHooks(campaign);

  for (const bool shortLived : {true, false}) {
    SCOPED_TRACE(shortLived);
    // The conditional gives an int, which braces would refuse to narrow to the 16-bit flags field
    // without the cast.
    UseWeapon({8, 0, 2, static_cast<uint16_t>(shortLived ? 0x1000 : 0), 80});
    MissileEndMsg message(VU_ID{1, 2}, nullptr, false);
    message.missileType = 101;
    message.missileId = bomb->Id();
    message.endState = 11;
    message.groundType = 4;
    message.x = kX, message.y = kY, message.z = kZ;
    message.DrawEnd();
    ASSERT_EQ(craters.size(), 1u);
    EXPECT_FLOAT_EQ(craters[0].x, kX);
    EXPECT_FLOAT_EQ(craters[0].y, kY);
    EXPECT_EQ(craters[0].time, shortLived ? 50000u + 120000 : 50000u + 3600000);
    if (shortLived) {
      EXPECT_EQ(craters[0].type, MapVisId(127));
      // The short-lived crater adds a burst as the last thing drawn, 20 above the end: -50 becomes
      // -70. The other kind is checked by its object type alone.
      EXPECT_EQ(drawn_.back(), "burst 120 (120, 0.25) at 100 200 -70");
    } else {
      EXPECT_GE(craters[0].type, 127);
      EXPECT_LE(craters[0].type, 129);
    }
    // DrawEnd is called here without Draw, so both lists have to be emptied by hand before the
    // second pass.
    craters.clear();
    drawn_.clear();
  }
  // Ten feet or more above the ground, nothing is left.
  bomb->SetPosition(kX, kY, -10.0f);
  MissileEndMsg high(VU_ID{1, 2}, nullptr, false);
  high.missileType = 101;
  high.missileId = bomb->Id();
  high.endState = 11;
  high.groundType = 4;
  high.DrawEnd();
  EXPECT_TRUE(craters.empty());
  // The fixture's TearDown resets the display hooks alone, so the two sets installed by this test
  // are taken back here.
  SetSimMessageHooks({});
  SetCampaignCombatMessageHooks({});
}

}  // namespace
