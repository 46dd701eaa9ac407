// The object scripts run on the instance being drawn, the angle normalisation, strobe timing and
// the strobe file.
#include <gtest/gtest.h>

#include <cmath>

#include "LogCapture.h"
#include "ObjectFixture.h"
#include "graphics/objects/ObjectScripts.h"
#include "resmgr/ResMgr.h"

using namespace objecttest;

namespace {

// Puts one object with 16 switches and 40 degrees of freedom in the place of the object being
// drawn: RunObjectScript works on TheStateStack.instance, which SetUp points at instance_. The
// tests set the clock or the viewpoint, run a script by its number and read the result back
// through Dof and Switch.
class ObjectScripts : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    Load(Image({QuadBlock()}, {Object(1, {{0, 100}}, 1, 16, 40)}));
    instance_ = std::make_unique<ObjectInstance>(0);
    TheStateStack.instance = instance_.get();
  }
  void TearDown() override {
    // The shared pointer is cleared before the instance is destroyed, so it never points at freed
    // memory during the rest of the teardown.
    TheStateStack.instance = nullptr;
    instance_.reset();
    FreeStrobeTypes();
    LibraryFixture::TearDown();
  }
  float Dof(int k) const { return instance_->DOFs[static_cast<size_t>(k)].rotation; }
  uint32_t& Switch(int k) { return instance_->switches[static_cast<size_t>(k)]; }
  // The viewpoint at `degrees` above the object's horizon (as the scripts convert it).
  static void ViewFrom(float degrees) {
    const double e = degrees * 0.017453292f;
    // Up is negative z, so a viewer above the horizon has a negative z: 5.7 degrees gives about
    // -99.8 at a distance of 1000.
    TheStateStack.viewpoint = Dpoint{1000, 0, -1000 * std::tan(e)};
  }
  std::unique_ptr<ObjectInstance> instance_;
};

// The sign is kept and a whole turn counts as in range: 70 loses eleven turns (69.115) and leaves
// 0.885, -7 becomes about -0.717, and 6.2831855 stays as it is.
TEST(NormalizeAngle, BringsAnglesBackWithinATurn) {
  const struct {
    float in, out;
  } cases[] = {{7, 7 - 6.2831855f}, {70, std::fmod(70.0f, 6.2831855f)}, {-7, -7 + 6.2831855f},
               {-70, -std::fmod(70.0f, 6.2831855f)}, {6.2831855f, 6.2831855f}, {1, 1}, {-1, -1}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(NormalizeAngle(c.in), c.out) << c.in;
  EXPECT_NEAR(NormalizeAngle(7), 0.7168, 1e-4);
  EXPECT_NEAR(NormalizeAngle(70), 0.885, 1e-3);
}

TEST_F(ObjectScripts, RotorsAdvanceByTheFrameTime) {
  TheTimeManager.deltaTime = 100;
  // The angles are those of 100 ms: 1.0471976 (60 degrees) is a rate of 600 degrees a second,
  // 0.0942478 (5.4 degrees) one of 54.
  const struct {
    int script;
    std::vector<std::pair<int, float>> turned;  // degree of freedom, radians
  } cases[] = {
      {1, {{2, 0.9424778f}, {3, 1.5079645f}, {4, 1.9792034f}}},
      {2, {{2, 0.6283185f}, {3, 0.6283185f}, {4, 0.6283185f}}},
      {3, {{2, 1.0471976f}}},
      {4, {{2, 0.3490659f}, {5, 0.3490659f}}},
      {5, {{31, 0.0942478f}}},
      {11, {{5, 0.0942478f}}},
      {16, {{9, 0.3490659f}}},
      {18, {{31, 0.3490659f}, {37, 0.3490659f}}},
  };
  for (const auto& c : cases) {
    // Several scripts turn the same degrees of freedom, so without this reset a case would see the
    // angles of the cases before it.
    for (int k = 0; k < 40; ++k) instance_->DOFs[static_cast<size_t>(k)].rotation = 0;
    RunObjectScript(c.script);
    for (const auto& [dof, angle] : c.turned) EXPECT_NEAR(Dof(dof), angle, 1e-6) << c.script << " " << dof;
  }
  // Past a turn, a rotor is wrapped.
  instance_->DOFs[2].rotation = 6.2f;
  RunObjectScript(3);
  // 6.2 + 1.0472 is 7.2472, which leaves 0.9640 when a turn is taken off.
  EXPECT_NEAR(Dof(2), 6.2f + 1.0471976f - 6.2831855f, 1e-5);
  // This reads what the loop's last case left behind, so it says something about script 18 only
  // while that script is the last entry of the table.
  EXPECT_NEAR(Dof(38), 0, 1e-9) << "script 18 stops at 38";
}

TEST_F(ObjectScripts, AScriptWhoseObjectLacksWhatItNeedsDoesNothing) {
  // No switches and two degrees of freedom. Script 9 turns degree of freedom 0, which exists here,
  // but it also needs switch 1, so the angle has to stay at 0.
  Load(Image({QuadBlock()}, {Object(1, {{0, 100}}, 1, 0, 2)}), "small");
  ObjectInstance small(0);
  TheStateStack.instance = &small;
  TheTimeManager.deltaTime = 100;
  for (int script = 1; script <= 18; ++script) RunObjectScript(script);
  EXPECT_FLOAT_EQ(small.DOFs[0].rotation, 0);
  EXPECT_FLOAT_EQ(small.DOFs[1].rotation, 0);
  // The numbers just outside the range 1 to 18 must be harmless too.
  RunObjectScript(0);
  RunObjectScript(19);
  // The local instance is about to go out of scope, so the shared pointer must leave it first.
  TheStateStack.instance = instance_.get();
}

TEST_F(ObjectScripts, ApproachLightsByTheViewersElevation) {
  // Script 6 changes from 1 to 2 somewhere between 2.9 and 5.7 degrees, script 7 between 1.5 and
  // 2.9.
  const struct {
    int script;
    float degrees;
    uint32_t value;
  } cases[] = {{6, 5.7, 2}, {6, 2.9, 1}, {7, 5.7, 2}, {7, 2.9, 2}, {7, 1.5, 1}};
  for (const auto& c : cases) {
    ViewFrom(c.degrees);
    RunObjectScript(c.script);
    EXPECT_EQ(Switch(0), c.value) << c.script << " " << c.degrees;
  }
  TheStateStack.viewpoint = Dpoint{1000, 0, -100};
  RunObjectScript(6);
  EXPECT_EQ(Switch(0), 2u);
  TheStateStack.viewpoint = Dpoint{1000, 0, -50};
  RunObjectScript(6);
  EXPECT_EQ(Switch(0), 1u);
}

TEST_F(ObjectScripts, ElevationBandsLightOneSwitch) {
  const struct {
    float degrees;
    int lit;  // -1 none
  } cases[] = {{4.0, -1}, {4.1, 3}, {5.1, 0}, {1.5, 11}, {6.0, -1}, {1.0, -1}};
  for (const auto& c : cases) {
    ViewFrom(c.degrees);
    RunObjectScript(17);
    // Looking at the whole row also shows that the previous band is switched off: 4.1 degrees
    // lights switch 3, and at 5.1 only switch 0 may be lit.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Switch(i), i == c.lit ? 1u : 0u) << c.degrees << " " << i;
  }
}

TEST_F(ObjectScripts, SteppingScriptsStepOncePerDraw) {
  // The switch value is itself the state from which the next step is worked out. Script 10 climbs
  // to 64 and comes back with 0x10000000 set, which tells 16 on the way down (next 8) from 16 on
  // the way up (next 32).
  const struct {
    int script;
    uint32_t start;
    std::vector<uint32_t> steps;
  } cases[] = {
      {8, 0, {1, 1}},
      {10, 0, {1, 2, 4, 8, 16, 32, 64, 0x10000020u, 0x10000010u, 8, 16}},
      {12, 1, {2, 1, 2}},
      {13, 1, {2, 4, 8, 1, 2}},
      {14, 256, {512, 1, 2}},
      {14, 0, {1}},
  };
  for (const auto& c : cases) {
    Switch(0) = c.start;
    for (const uint32_t expected : c.steps) {
      RunObjectScript(c.script);
      EXPECT_EQ(Switch(0), expected) << c.script;
    }
  }
}

TEST_F(ObjectScripts, TheBeaconsBeamsFlashAsTheyPassTheViewer) {
  // No time passes, so the script leaves the angle where the case put it.
  TheTimeManager.deltaTime = 0;
  // The viewer along the object's x axis; beam 0 at the angle of degree of freedom 0.
  TheStateStack.viewpoint = Dpoint{1000, 0, 0};
  // Each beam has four bits of switch 1: beam 0 the lowest, then beam 1, then beam 2. The beams
  // sit at fixed offsets from the angle, so -2.8797932 - 0.05 puts beam 1 at -0.05, just as the
  // first case does for beam 0.
  const struct {
    const char* name;
    float angle;
    uint32_t before, after;
  } cases[] = {
      {"beam 0 just past the viewer", -0.05f, 0, 0x001},
      {"beam 0 coming up", 0.05f, 0, 0x007},
      {"beam 0 coming up after its flash", 0.05f, 0x005, 0x005},
      {"beam 0 far off", 1.0f, 0x007, 0},
      {"beam 1 (165 degrees on) just past", -2.8797932f - 0.05f, 0, 0x010},
      {"beam 2 (195 degrees on) coming up", -3.403392f + 0.05f, 0, 0x700},
  };
  for (const auto& c : cases) {
    instance_->DOFs[0].rotation = c.angle;
    Switch(1) = c.before;
    RunObjectScript(9);
    EXPECT_EQ(Switch(1), c.after) << c.name;
  }
  TheTimeManager.deltaTime = 1000;
  instance_->DOFs[0].rotation = 6.2f;
  RunObjectScript(9);
  // 6.2 + 0.6283 is 6.8283, or 0.5451 within the turn.
  EXPECT_NEAR(Dof(0), std::fmod(6.2f + 0.62831855f, 6.2831855f), 1e-5) << "36 degrees a second, within a turn";
}

TEST_F(ObjectScripts, AStrobeStepsThroughItsFlashOncePerCycle) {
  // Identity 0 adds no offset, so the clock is the position in the cycle.
  instance_->identity = 0;
  instance_->strobePeriod = 1600;
  instance_->strobeDivisor = 6;
  // A step lasts 66 ms, the whole part of 1600 / (4 x 6). The values 1, 2, 4 and 8 take four steps
  // up to 263, 264 reads 1 once more, and 16 holds from 265 until the cycle ends.
  const struct {
    uint32_t time, value;
  } cases[] = {{0, 1},   {65, 1},   {66, 2},    {131, 2},   {132, 4},   {198, 8}, {263, 8},
               {264, 1}, {265, 16}, {1599, 16}, {1600, 1},  {1600 + 70, 2}};
  Switch(7) = 1;
  for (const auto& c : cases) {
    TheTimeManager.currentTime = c.time;
    RunObjectScript(15);
    EXPECT_EQ(Switch(7), c.value) << c.time;
  }
  Switch(7) = 0;
  RunObjectScript(15);
  EXPECT_EQ(Switch(7), 0u) << "a strobe switched off stays off";
  // Another moment in the cycle: identity 100 starts it 100 ms on and lengthens it to 1605 ms.
  instance_->identity = 100;
  Switch(7) = 1;
  // 1504 + 100 is 1604, the last millisecond of 1605; one more wraps to 0.
  TheTimeManager.currentTime = 1504;
  RunObjectScript(15);
  EXPECT_EQ(Switch(7), 16u) << "the last moment of its cycle";
  TheTimeManager.currentTime = 1505;
  RunObjectScript(15);
  EXPECT_EQ(Switch(7), 1u) << "its next flash";
}

// Gives the resource manager a temporary folder with its sim folder on the search path, so
// LoadStrobeTypes finds the list a test writes there. The teardown undoes the setup in reverse
// order.
class StrobeFile : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    ResInit(nullptr);
    ResCreatePath(folder_.Path().c_str(), false);
    ResAddPath((folder_ / "sim").c_str(), true);
    ResSetDirectory(folder_.Path().c_str());
  }
  void TearDown() override {
    FreeStrobeTypes();
    ResExit();
    LibraryFixture::TearDown();
  }
  void WriteList(const std::string& text) { WriteFile(folder_ / "sim/acdata/strobetypes.lst", text); }
};

// Numbers 11 and 12 have a zero, and 20 / (4 x 6) is below a millisecond for 13. The second entry
// for 10 is still counted, though a lookup stops at the first.
TEST_F(StrobeFile, EntriesReadWholeAndWithAFlashStepAreKept) {
  WriteList(
      "; count, then object number, period, divisor\n"
      "6\n"
      "10 1200 5\n"
      "11 0 6   # no period\n"
      "12 1600 0\n"
      "13 20 6  ; a step of 0 ms\n"
      "10 900 3\n"
      "14 2000 4\n");
  LogCapture log("graphics");
  LoadStrobeTypes();
  EXPECT_EQ(StrobeTypeCount(), 3);
  EXPECT_EQ(log.Count("give no flash step of a millisecond"), 3) << log.Text();
  int period = 0, divisor = 0;
  GetStrobeParams(10, &period, &divisor);
  EXPECT_EQ(period, 1200) << "the first entry of a number";
  EXPECT_EQ(divisor, 5);
  GetStrobeParams(14, &period, &divisor);
  EXPECT_EQ(period, 2000);
  // The variables still hold 2000 and 4 from number 14, so the defaults must really have been
  // written.
  GetStrobeParams(11, &period, &divisor);
  EXPECT_EQ(period, 1600) << "dropped: the defaults";
  EXPECT_EQ(divisor, 6);
}

TEST_F(StrobeFile, ACountBeyondItsEntriesKeepsOnlyTheEntries) {
  // The second entry lacks its divisor, so reading ends there whatever the count promises.
  WriteList("1000000\n5 1000 2\n6 1000\n");
  LogCapture log("graphics");
  LoadStrobeTypes();
  EXPECT_EQ(StrobeTypeCount(), 1);
  EXPECT_EQ(log.Count("entry 2 of the 1000000 it counts is not three numbers"), 1) << log.Text();
}

TEST_F(StrobeFile, AMissingFileLeavesTheDefaults) {
  LoadStrobeTypes();
  EXPECT_EQ(StrobeTypeCount(), 0);
  int period = 0, divisor = 0;
  GetStrobeParams(101, &period, &divisor);
  EXPECT_EQ(period, 1600);
  EXPECT_EQ(divisor, 6);
}

}  // namespace
