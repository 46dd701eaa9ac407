// The HUD's missile and target symbology on the recording renderer: the reticle's range arc, the
// off-HUD angle text, the launch-zone scale and its SHOOT cue, the steering dot, and the Dogfight
// group without a target.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AvionicsTestSupport.h"
#include "app/PlayerOptions.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/Missile.h"

namespace avionicstest {
namespace {

using F = FireControlComputer;
constexpr float kPi = 3.14159265f;

// Stores with a gun and a selectable missile. The missile pointer is borrowed from the fixture and
// stays null until SetUp fills it in.
class MissileGunStores : public FakeStores {
 public:
  using FakeStores::FakeStores;
  bool HasGun() const override { return true; }
  SimBaseClass* CurrentWeaponObject() const override { return missile; }
  MissileClass* missile = nullptr;
};

struct HeldEntry {
  explicit HeldEntry(VuEntity* object) : entry(new SimTargetEntry(object)) { entry->Reference(); }
  ~HeldEntry() { entry->Release(); }
  SimTargetEntry* entry;
};

class HudMissileTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    auto own = std::make_unique<MissileGunStores>(
        aircraft, std::vector<FakeStores::Station>{{F::wtAim9, 0, 2}, {F::wtGuns, F::wcGun, 500}});
    stores = own.get();
    aircraft->Sms = std::move(own);
    fcc->SetSms(stores);
    missile = std::make_unique<MissileClass>(simtest::TypeOf(simtest::missileWeapon));
    stores->missile = missile.get();
    // A frame in Nav sets the renderer and the blink phases the symbols read.
    Frame(0x300);
    // The tests call single draw methods and count what they record, so the setup frame's own
    // symbols must go first.
    display.Clear();
  }
  void TearDown() override {
    hud->ClearTarget();
    target.reset();
    // The stores forget the missile before it is destroyed, because the aircraft's stores outlive
    // it.
    stores->missile = nullptr;
    missile.reset();
    AvionicsTest::TearDown();
  }
  // The old entry is detached from the HUD before it is replaced, and the new one has its range
  // and angles before the HUD sees it.
  void Target(float range, float az = 0.0f, float el = 0.0f) {
    hud->ClearTarget();
    target = std::make_unique<HeldEntry>(Airborne(1));
    SimTargetLocalData* data = target->entry->LocalData();
    data->range = range;
    data->az = az;
    data->el = el;
    hud->SetTarget(target->entry);
  }
  // For each arc, element 3 is the start angle and element 4 the end angle, in radians.
  std::vector<std::vector<float>> Arcs() const {
    std::vector<std::vector<float>> arcs;
    for (const DrawCall& call : display.calls) {
      if (call.kind == "arc") arcs.push_back(call.v);
    }
    return arcs;
  }
  int Lines() const {
    int n = 0;
    for (const DrawCall& call : display.calls) n += call.kind == "line" ? 1 : 0;
    return n;
  }

  MissileGunStores* stores = nullptr;
  std::unique_ptr<MissileClass> missile;
  std::unique_ptr<HeldEntry> target;
};

TEST_F(HudMissileTest, TheReticleArcIsHalfATurnAt6000FeetAndFullFrom12000) {
  Target(6000.0f);
  hud->DrawMissileReticle(0.35f, true, false);
  auto arcs = Arcs();
  // The arc grows clockwise from twelve with range / 12000, so 6000 ft covers the right half down
  // to six o'clock. That span crosses angle 0, which is why it arrives as two arcs, 0 to pi/2 and
  // 3pi/2 to 2pi.
  ASSERT_EQ(arcs.size(), 2u) << display.Log();
  EXPECT_NEAR(arcs[0][3], 0.0f, 1e-6f);
  EXPECT_NEAR(arcs[0][4], kPi / 2.0f, 1e-5f);
  EXPECT_NEAR(arcs[1][3], 3.0f * kPi / 2.0f, 1e-5f);
  EXPECT_NEAR(arcs[1][4], 2.0f * kPi, 1e-5f);
  // Direct draw calls add to the recording, so without this the two arcs from 6000 ft would still
  // be found.
  display.Clear();
  Target(12000.0f);
  hud->DrawMissileReticle(0.35f, true, false);
  EXPECT_TRUE(Arcs().empty());
  int circles = 0;
  // A full turn is drawn as a circle and not as an arc; the radius tells the reticle's ring from
  // other circles.
  for (const DrawCall& call : display.calls) circles += call.kind == "circle" && std::fabs(call.v[2] - 0.35f) < 1e-6f;
  EXPECT_EQ(circles, 1);
}

TEST_F(HudMissileTest, ATarget100DegreesOffTheNoseShowsTheLocatorAndItsAngle) {
  // The third argument, a roll angle of pi/2, turns the locator to the right, so the line below
  // runs along +x from the boresight. The angle off the nose is passed in radians and shown in
  // whole degrees.
  hud->DrawTargetBox(100.0f * kPi / 180.0f, 0.0f, kPi / 2.0f, 0.07f);
  EXPECT_TRUE(display.HasText("100")) << display.Log();
  const float locator = hud->MRToHudUnits(45.0f);
  EXPECT_EQ(display.CountLines(0.0f, hud->BoresightY(), locator, hud->BoresightY(), 1e-3f), 1) << display.Log();
}

TEST_F(HudMissileTest, ShootBlinksOnlyAtLevelZeroInsideTheNoEscapeInterval) {
  struct Row {
    int level;
    float range;
    bool shoot;
  };
  // The no-escape interval passed below is 0.3 to 0.7. At level 0 a range of 0.5 lies inside and
  // shows the cue, and 0.9 does not; levels 1 and 3 leave it out even at 0.5.
  const Row rows[] = {{0, 0.5f, true}, {0, 0.9f, false}, {1, 0.5f, false}, {3, 0.5f, false}};
  for (const Row& row : rows) {
    SetLevel(row.level);
    Frame(0x300);  // the slow blink on
    display.Clear();
    hud->DrawLaunchZone(row.range, "", 0.1f, 0.8f, 0.3f, 0.7f, true, nullptr);
    // The scale is eight lines; the SHOOT letters add eighteen.
    EXPECT_EQ(Lines(), row.shoot ? 26 : 8) << row.level << " " << row.range;
  }
  SetLevel(0);
  Frame(0x100);  // the slow blink off
  display.Clear();
  // The arguments of the first row again, but in the off phase: the 18 letter lines go and the
  // scale's 8 stay, so only the cue blinks.
  hud->DrawLaunchZone(0.5f, "", 0.1f, 0.8f, 0.3f, 0.7f, true, nullptr);
  EXPECT_EQ(Lines(), 8);
}

TEST_F(HudMissileTest, TheSteeringDotStaysInItsCircleAndCarriesAnXOutside) {
  SetLevel(3);
  fcc->missileRMax = 40000.0f;
  fcc->missileRMin = 2000.0f;
  fcc->missileRneMax = 30000.0f;
  fcc->missileRneMin = 8000.0f;
  const float own[3] = {static_cast<float>(aircraft->XPos()), static_cast<float>(aircraft->YPos()),
                        static_cast<float>(aircraft->ZPos())};
  // The allowed radius is taken for the same 20000 ft at which the dots are placed below.
  const float c = fcc->GetSteeringCircleSize(20000.0f);
  // 36 directions, 10 degrees apart, each with four angles off the nose, from almost dead ahead to
  // 1.5 rad, about 86 degrees.
  for (int i = 0; i < 36; ++i) {
    const float a = static_cast<float>(i) * kPi / 18.0f;
    for (const float off : {0.001f, 0.05f, 0.5f, 1.5f}) {
      // An intercept 20000 ft out, off the nose by `off` radians in the direction a; the last row
      // also straight below.
      const float dir[3] = {std::cos(off), std::sin(off) * std::cos(a), std::sin(off) * std::sin(a)};
      const float(*m)[3] = aircraft->DmxRows();
      float point[3];
      // Turns the body direction into world axes by summing the matrix rows weighted by its
      // components. The direction has length 1, so the point lies 20000 ft from the aircraft.
      for (int j = 0; j < 3; ++j) point[j] = own[j] + 20000.0f * (m[0][j] * dir[0] + m[1][j] * dir[1] + m[2][j] * dir[2]);
      const HudClass::SteeringDot dot = hud->SteeringDotFor(own, point, 20000.0f);
      ASSERT_TRUE(std::isfinite(dot.u) && std::isfinite(dot.v));
      EXPECT_LE(std::hypot(dot.u, dot.v), c + 1e-5f) << a << " " << off;
      // 20000 ft is between RMin and RMax, so here range adds no X of its own and the dot carries
      // one exactly when it is outside.
      EXPECT_EQ(dot.cross, dot.outside);
    }
  }
  // World z grows downward, so adding to it puts the point straight below the aircraft.
  const float below[3] = {own[0], own[1], own[2] + 20000.0f};
  const HudClass::SteeringDot dot = hud->SteeringDotFor(own, below, 20000.0f);
  EXPECT_TRUE(dot.outside);
  EXPECT_TRUE(dot.cross);
  // Beyond RMax the dot carries the X even inside the circle.
  const HudClass::SteeringDot far = hud->SteeringDotFor(own, below, 50000.0f);
  EXPECT_TRUE(far.cross);
}

TEST_F(HudMissileTest, ALaunchZoneWithoutAFullRangeDrawsNoScale) {
  Target(20000.0f);
  fcc->shootCue = true;
  // A maximum range of zero leaves nothing to scale the target's range by. The target and the
  // shoot cue are set all the same, so that the missing range is what keeps the scale away.
  fcc->missileMaxRange = 0.0f;
  fcc->SetMasterMode(F::Missile);
  fcc->AssignSubMode(F::Aim120);
  Frame(0x300);
  const HudWindow& w = hud->Window(43);
  for (const DrawCall& call : display.calls) {
    // The scale is recognised by a line that starts at the window's left edge and ends at its
    // right edge.
    if (call.kind == "line") EXPECT_FALSE(std::fabs(call.v[0] - w.x) < 1e-6f && std::fabs(call.v[2] - w.x - w.width) < 1e-6f);
  }
}

TEST_F(HudMissileTest, DogfightWithTheShortRangeMissileAndNoTargetShowsItsSeekerAndTheGuns) {
  SetLevel(1);
  fcc->SetMasterMode(F::Dogfight);
  // The checks below make sense only in Dogfight, so the test stops here if the mode was not
  // taken.
  ASSERT_EQ(fcc->GetMasterMode(), F::Dogfight);
  fcc->dfMissileSubMode = F::Aim9;
  fcc->missileTargetAz = 0.0f;
  fcc->missileTargetEl = -0.1f;
  Frame(0x300);
  // The seeker looks 0.1 rad below the nose, so its symbol is centred that far under the
  // boresight. The line checked next is the upper right side of a diamond reaching 0.03 from that
  // centre.
  const float x = 0.0f, y = hud->BoresightY() + hud->RadToHudUnits(-0.1f);
  EXPECT_EQ(display.CountLines(x, y + 0.03f, x + 0.03f, y, 1e-4f), 1) << display.Log();
  // The gun texts and the funnel's no-target cue.
  EXPECT_TRUE(display.HasText("M  015"));
  // The cue is a short upright line on the centre of the display, from -0.75 to -0.65.
  EXPECT_EQ(display.CountLines(0.0f, -0.75f, 0.0f, -0.65f, 1e-4f), 1);
}

}  // namespace
}  // namespace avionicstest
