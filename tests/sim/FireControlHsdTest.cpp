// The fire control computer's horizontal situation display on the avionics tests' player aircraft,
// drawn onto the recording renderer: its range and scale, the control page, the threat rings, the
// heading-up positions (checked against numpy) and the cursor's steerpoint selection.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AvionicsTestSupport.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "campaign/map/WayPoint.h"
#include "sim/avionics/EmitterEntry.h"
#include "sim/avionics/navigation/Ins.h"
#include "sim/sensors/Radar.h"
#include "vu/base/VuTime.h"

namespace avionicstest {
namespace {

using F = FireControlComputer;
// The reciprocal of the factor the numpy script uses, so distances given here in nm come out as
// the same fractions of the scale there.
constexpr float kFeetPerNm = 1.0f / 0.0001646f;

// A radar whose range scale the test sets.
class ScaleRadar : public RadarClass {
 public:
  explicit ScaleRadar(SimMoverClass* platform) : RadarClass(0, platform) {}
  // Never yields a target; the tests need this radar only for its range.
  SimTargetEntry* Exec(SimTargetEntry*) override { return nullptr; }
  float GetRange() const override { return range; }
  float range = 40.0f;
};

// Puts the aircraft level, heading north at a known position with an aligned INS, because an
// unaligned one hides the route. Tests set hsdFlags and the range, call UpdateHsdRange to settle
// hsdScale, then Draw and search the recorded calls.
class HsdTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    SetLevel(3);
    aircraft->insFlags |= ins::kAligned;
    aircraft->SetPosition(400000.0, 500000.0, -10000.0);
    aircraft->SetYPR(0.0f, 0.0f, 0.0f);
    // The current steerpoint is in its shown half of the blink.
    vuxRealTime.store(0x200);
  }

  // Clears first, so that the checks see one frame only.
  void Draw() {
    display.Clear();
    fcc->Display(&display);
  }

  // The flight plan: waypoints at these (north, east) feet.
  std::vector<WayPointClass*> Route(const std::vector<std::pair<float, float>>& points) {
    std::vector<WayPointClass*> made;
    WayPointClass* first = nullptr;
    for (const auto& [north, east] : points) {
      auto* w = new WayPointClass;
      w->SetLocation(north, east, -10000.0f);
      // Each waypoint is chained to the one before it and the aircraft is given the head of the
      // chain. The returned pointers let a test compare or read single waypoints.
      if (!made.empty()) made.back()->SetNextWP(w);
      if (first == nullptr) first = w;
      made.push_back(w);
    }
    aircraft->SetWaypoints(first);
    return made;
  }

  // The pointers lead into display.calls, so they are good only until the next Draw clears it.
  std::vector<const DrawCall*> Calls(const std::string& kind) const {
    std::vector<const DrawCall*> out;
    for (const DrawCall& c : display.calls) {
      if (c.kind == kind) out.push_back(&c);
    }
    return out;
  }

  // Circles of the radius whose centre lies at the viewport point.
  std::vector<const DrawCall*> CirclesAt(float x, float y, float r) const {
    // The centre is compared after the call's viewport transform, but the radius as it was passed
    // to the renderer, as a fraction of the scale.
    std::vector<const DrawCall*> out;
    for (const DrawCall* c : Calls("circle")) {
      float vx = 0.0f, vy = 0.0f;
      c->Viewport(c->v[0], c->v[1], &vx, &vy);
      if (std::abs(vx - x) < 1e-4f && std::abs(vy - y) < 1e-4f && std::abs(c->v[2] - r) < 1e-4f) out.push_back(c);
    }
    return out;
  }

  bool TriangleApexAt(float x, float y) const {
    for (const DrawCall* c : Calls("triangle")) {
      // Compares the first vertex as passed, without the viewport transform, so the expected point
      // must be in the coordinates of the button positions.
      if (std::abs(c->v[0] - x) < 1e-4f && std::abs(c->v[1] - y) < 1e-4f) return true;
    }
    return false;
  }

  // A sim object at (north, east) feet of the ownship, at its height.
  AircraftClass* ObjectAt(float north, float east) {
    AircraftClass* object = Airborne(1);
    object->SetPosition(aircraft->XPos() + north, aircraft->YPos() + east, aircraft->ZPos());
    return object;
  }
};

TEST_F(HsdTest, TheRangeTextFollowsTheCentring) {
  struct Row {
    bool centred;
    float scale;
    const char* text;
  };
  const Row rows[] = {{false, 15.0f, "15"}, {true, 10.0f, "10"}};
  for (const Row& row : rows) {
    // The flag reads the other way round from its name: set gives the centred display with 10 nm
    // as its lowest range, clear gives DEP with 15 nm.
    fcc->hsdFlags = row.centred ? F::kHsdDepressed : 0u;
    fcc->hsdRangeIndex = 0;
    fcc->UpdateHsdRange();
    Draw();
    EXPECT_FLOAT_EQ(fcc->hsdScale, row.scale) << row.text;
    EXPECT_TRUE(display.HasText(row.text)) << row.text;
  }
}

TEST_F(HsdTest, CoupledToTheRadarTheScaleFollowsItsRange) {
  auto radar = std::make_unique<ScaleRadar>(aircraft);
  // AddSensor takes the ownership, so the raw pointer is kept to change the range later.
  ScaleRadar* raw = radar.get();
  aircraft->AddSensor(std::move(radar));
  fcc->hsdFlags = F::kHsdCoupled;
  fcc->UpdateHsdRange();
  // In DEP the scale is one and a half times the radar's range: 40 * 1.5 = 60.
  EXPECT_FLOAT_EQ(fcc->hsdScale, 60.0f);
  // A radar with no range yet keeps the scale there was.
  raw->range = 0.0f;
  fcc->UpdateHsdRange();
  EXPECT_FLOAT_EQ(fcc->hsdScale, 60.0f);
  Draw();
  EXPECT_TRUE(display.HasText("60"));
  EXPECT_EQ(fcc->hsdFlags & F::kHsdCoupled, F::kHsdCoupled);
}

TEST_F(HsdTest, WithoutARadarTheCouplingIsDropped) {
  fcc->hsdFlags = F::kHsdCoupled;
  fcc->UpdateHsdRange();
  EXPECT_EQ(fcc->hsdFlags & F::kHsdCoupled, 0u);
  EXPECT_FLOAT_EQ(fcc->hsdScale, 15.0f);
}

TEST_F(HsdTest, TheTopRangeNeedsRealisticAvionics) {
  float x19 = 0.0f, y19 = 0.0f;
  DrawableClass::GetOsbPosition(19, &x19, &y19);
  // The apex of the up arrow, as an offset from the position of button 19.
  const float apexX = x19 + 0.0433f, apexY = y19 + 0.01875f + 0.0375f;
  struct Row {
    bool realistic;
    int index;
    float scale;
    bool upTriangle;
  };
  // Both rows ask for one step up from index 3. With simpler avionics the index stays at 3 (120
  // nm) and the arrow remains; with realistic ones it reaches 4 (240 nm), the top, and the arrow
  // goes.
  const Row rows[] = {{false, 3, 120.0f, true}, {true, 4, 240.0f, false}};
  for (const Row& row : rows) {
    SetLevel(row.realistic ? 3 : 1);
    fcc->hsdFlags = 0;
    fcc->hsdRangeIndex = 3;
    fcc->hsdRangeRequest = 1;
    fcc->UpdateHsdRange();
    EXPECT_EQ(fcc->hsdRangeIndex, row.index) << row.realistic;
    EXPECT_FLOAT_EQ(fcc->hsdScale, row.scale) << row.realistic;
    // The request is used up even when the step is refused, so it does not carry over to a later
    // update.
    EXPECT_EQ(fcc->hsdRangeRequest, 0);
    Draw();
    EXPECT_EQ(TriangleApexAt(apexX, apexY), row.upTriangle) << row.realistic;
  }
  // Below the top the up triangle is there.
  fcc->hsdRangeIndex = 2;
  fcc->UpdateHsdRange();
  Draw();
  EXPECT_TRUE(TriangleApexAt(apexX, apexY));
}

TEST_F(HsdTest, TheRingsSwitchOnTheControlPage) {
  fcc->hsdFlags = F::kHsdControlPage;
  fcc->UpdateHsdRange();
  Draw();
  // DEP: three rings about the ownship, 0.4 below the centre.
  EXPECT_EQ(CirclesAt(0.0f, -0.4f, 1.0f / 3.0f).size(), 1u);
  ASSERT_TRUE(display.HasText("RINGS"));
  EXPECT_NE(display.Texts("RINGS").front()->style, 0);
  fcc->PushButton(9, 0);
  // Another inverted flag: kHsdRings set means the rings are hidden. The label's style is nonzero
  // while they are shown and 0 once they are off.
  EXPECT_EQ(fcc->hsdFlags & F::kHsdRings, F::kHsdRings);
  Draw();
  EXPECT_TRUE(CirclesAt(0.0f, -0.4f, 1.0f / 3.0f).empty());
  ASSERT_TRUE(display.HasText("RINGS"));
  EXPECT_EQ(display.Texts("RINGS").front()->style, 0);
  // The control page's own button closes it.
  fcc->PushButton(4, 0);
  EXPECT_EQ(fcc->hsdFlags & F::kHsdControlPage, 0u);
}

TEST_F(HsdTest, ThreatRingsAreRedInsideAndYellowOutside) {
  struct Row {
    float nm;
    bool drawn;
    int colour;
  };
  // With a 10 nm ring, 5 nm is inside it and 12 nm outside. At 26 nm the ring's near edge is still
  // 16 nm away, past the 15 nm scale, and nothing is drawn.
  const Row rows[] = {{5.0f, true, 2}, {12.0f, true, 3}, {26.0f, false, 0}};
  for (const Row& row : rows) {
    AircraftClass* site = ObjectAt(row.nm * kFeetPerNm, 0.0f);
    fcc->AddHtsEmitter(site, 0);
    ASSERT_NE(fcc->emitterList, nullptr);
    // Set by hand, so the expected radius is 10 / 15 of the scale whatever the object's own range
    // would be.
    fcc->emitterList->range = 10.0f;
    fcc->hsdFlags = F::kHsdRings;
    fcc->UpdateHsdRange();
    Draw();
    // Straight ahead at row.nm / 15 above the ownship.
    const auto rings = CirclesAt(0.0f, -0.4f + row.nm / 15.0f, 10.0f / 15.0f);
    ASSERT_EQ(rings.size(), row.drawn ? 1u : 0u) << row.nm;
    if (row.drawn) EXPECT_EQ(rings.front()->colour, fcc->GetColor(row.colour)) << row.nm;
    // Each row adds one entry. Removing it here keeps emitterList pointing at the current row's
    // site and leaves nothing for the next drawing.
    fcc->HtsEmitters().clear();
    delete fcc->emitterList;
    fcc->emitterList = nullptr;
  }
}

TEST_F(HsdTest, TheCursorOverTheSecondWaypointMakesItTheSteerpoint) {
  const auto route = Route({{400000.0f, 500000.0f}, {430000.0f, 510000.0f}, {460000.0f, 490000.0f}});
  aircraft->SetYPR(0.3f, 0.0f, 0.0f);
  fcc->hsdFlags = 0;
  fcc->isSOI = true;
  fcc->UpdateHsdRange();
  float px = 0.0f, py = 0.0f, pz = 0.0f;
  route[1]->GetLocation(&px, &py, &pz);
  const float e = (py - 500000.0f) / kFeetPerNm / 15.0f, n = (px - 400000.0f) / kFeetPerNm / 15.0f;
  // Turns the waypoint's offset heading-up and lowers it by DEP's 0.4. The second waypoint is
  // 30000 ft north and 10000 ft east, so n = 0.3292 and e = 0.1097; at heading 0.3 the cursor
  // lands near (0.0075, -0.0531).
  fcc->cursorX = e * std::cos(0.3f) - n * std::sin(0.3f);
  fcc->cursorY = e * std::sin(0.3f) + n * std::cos(0.3f) - 0.4f;
  fcc->hsdCursorCommand = 1;
  Draw();
  EXPECT_EQ(aircraft->curWaypoint, route[1]);
  // The command is cleared once the drawing has acted on it. The steerpoint number counts from
  // zero, as the index into the route does.
  EXPECT_EQ(fcc->hsdCursorCommand, 0);
  EXPECT_EQ(fcc->steerpointNumber, 1);
}

TEST_F(HsdTest, TheRouteIsDrawnHeadingUpAsNumpyTurnsIt) {
  // These options strip the picture down to the ownship's three lines and the route, which the
  // line count below relies on.
  fcc->hsdFlags = F::kHsdRings | F::kHsdFcr | F::kHsdLine2 | F::kHsdPre | F::kHsdAdlnk;
  // A fixed seed, so a failing pose can be reproduced.
  std::mt19937 random(118);
  std::uniform_real_distribution<float> offset(-40.0f * kFeetPerNm, 40.0f * kFeetPerNm), turn(-3.14159f, 3.14159f),
      place(200000.0f, 800000.0f);
  std::uniform_int_distribution<int> index(0, 4), depressed(0, 1);
  const TempFolder folder;
  const std::string file = folder.Path() + "/points.txt";
  std::ofstream out(file);
  // Nine significant digits are enough to carry a float through text unchanged.
  out.precision(9);
  int points = 0;
  for (int pose = 0; pose < 20; ++pose) {
    const float ox = place(random), oy = place(random), h = turn(random);
    aircraft->SetPosition(ox, oy, -10000.0);
    aircraft->SetYPR(h, 0.0f, 0.0f);
    std::vector<std::pair<float, float>> spots;
    for (int i = 0; i < 6; ++i) spots.emplace_back(ox + offset(random), oy + offset(random));
    const auto route = Route(spots);
    fcc->hsdRangeIndex = index(random);
    fcc->hsdFlags = (fcc->hsdFlags & ~F::kHsdDepressed) | (depressed(random) != 0 ? 0u : F::kHsdDepressed);
    fcc->UpdateHsdRange();
    Draw();
    const auto lines = Calls("line");
    // The ownship's three lines come first, then one line a leg.
    ASSERT_EQ(lines.size(), 3u + route.size() - 1u) << pose;
    for (size_t leg = 0; leg + 1 < route.size(); ++leg) {
      const DrawCall& line = *lines[3 + leg];
      float dx = 0.0f, dy = 0.0f, wx = 0.0f, wy = 0.0f, wz = 0.0f;
      // The end point of a leg is the waypoint after it, so the first waypoint of a route is not
      // measured. 20 poses of 5 legs give 100 points.
      line.Viewport(line.v[2], line.v[3], &dx, &dy);
      route[leg + 1]->GetLocation(&wx, &wy, &wz);
      // The script subtracts 0.4 from y only for DEP, which is when the flag is clear.
      const int dep = (fcc->hsdFlags & F::kHsdDepressed) == 0 ? 1 : 0;
      out << ox << ' ' << oy << ' ' << h << ' ' << fcc->hsdScale << ' ' << dep << ' ' << wx << ' ' << wy << ' ' << dx
          << ' ' << dy << '\n';
      ++points;
    }
  }
  // Flushes the points to disk before the script reads them.
  out.close();
  // Recomputes each point in double precision: feet to fractions of the scale, a rotation by the
  // heading for each row, then the DEP offset. It prints the largest deviation and the number of
  // rows read.
  const std::string script =
      "import numpy as np,sys\n"
      "a=np.loadtxt(sys.argv[1],dtype=np.float64)\n"
      "ox,oy,h,s,dep,wx,wy,dx,dy=a.T\n"
      "k=0.0001646/s\n"
      "en=np.stack([(wy-oy)*k,(wx-ox)*k])\n"
      "c,sn=np.cos(h),np.sin(h)\n"
      "rot=np.array([[c,-sn],[sn,c]]).transpose(2,0,1)\n"
      "xy=np.einsum('nij,jn->ni',rot,en)\n"
      "xy[:,1]-=0.4*dep\n"
      "print(np.abs(xy-np.stack([dx,dy],1)).max(), len(a))\n";
  const std::string scriptFile = folder.Path() + "/check.py";
  // The temporary stream closes at the end of this statement, so the script is complete before the
  // tool runs.
  std::ofstream(scriptFile) << script;
  std::istringstream result(testsupport::RunTool(SYSTEM_PYTHON " '" + scriptFile + "' '" + file + "'"));
  // Both starting values fail their checks, so a tool that prints nothing cannot pass. Comparing
  // the row count also catches a file read only in part.
  double worst = 1.0;
  int checked = 0;
  result >> worst >> checked;
  EXPECT_EQ(checked, points);
  EXPECT_LT(worst, 1e-5);
}

TEST_F(HsdTest, AnUnalignedInsHidesTheRouteWithTheInsOption) {
  Route({{400000.0f, 500000.0f}, {430000.0f, 510000.0f}});
  fcc->hsdFlags = F::kHsdRings | F::kHsdFcr | F::kHsdLine2 | F::kHsdPre | F::kHsdAdlnk;
  aircraft->insFlags &= ~ins::kAligned;
  fcc->UpdateHsdRange();
  Draw();
  // Only the ownship's own lines remain. Once the INS is aligned again the single leg makes four,
  // without another UpdateHsdRange, so the alignment is looked at while drawing.
  EXPECT_EQ(Calls("line").size(), 3u);
  aircraft->insFlags |= ins::kAligned;
  Draw();
  EXPECT_EQ(Calls("line").size(), 4u);
}

}  // namespace
}  // namespace avionicstest
