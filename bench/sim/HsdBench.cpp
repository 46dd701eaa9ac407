// One frame of the situation display with realistic avionics (40 waypoints, 10 MARK points, 200
// threat rings and a 300-point front line) onto a renderer whose drawing calls do nothing, beside a plain loop
// that turns the same points into display coordinates and counts the ones on the page.
// Goal: within 4x of the plain loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BenchAircraftWorld.h"
#include "app/PlayerOptions.h"
#include "campaign/entities/CampOrderedList.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/WayPoint.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/EmitterEntry.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/navigation/Ins.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/core/objects/SimDriver.h"

namespace {

// Both benchmarks run on one shared World, which feeds each waypoint, mark, emitter and front
// position to the avionics and also records it in points. The display benchmark draws that scene
// through the fire control computer onto a renderer with empty drawing calls. The plain loop
// transforms the 550 recorded points with the same ownship position, heading and hsdScale. A new
// kind of scene object therefore has to be added to points as well, or the two stop covering the
// same load.
constexpr int kWaypoints = 40, kMarks = 10, kEmitters = 200, kFrontPoints = 300;
constexpr float kNmPerFoot = 0.0001646f;

// ResetTransform is not overridden, so the inherited version still runs and is part of the timed
// frame.
class NullDisplay : public Display2D {
 public:
  NullDisplay() {
    xRes = 1024;
    yRes = 768;
    Setup();
  }
  void StartFrame() override {}
  void ClearFrame(int) override {}
  void FinishFrame() override {}
  void PixelPoint(float, float, float) override {}
  void PixelLine(float, float, float, float, float, float) override {}
  // The page's own work is measured: the drawing calls end here.
  void Point(float, float) override {}
  void Line(float, float, float, float) override {}
  void Circle(float, float, float) override {}
  void Arc(float, float, float, float, float) override {}
  void Triangle(float, float, float, float, float, float) override {}
  void TextTopLeft(float, float, const char*, int) override {}
  void TextTopRight(float, float, const char*, int) override {}
  void TextTopCentre(float, float, const char*, int) override {}
  void TextMiddleLeft(float, float, const char*, int) override {}
  void TextMiddleRight(float, float, const char*, int) override {}
  void TextMiddleCentre(float, float, const char*, int) override {}
  void TextBottomLeft(float, float, const char*, int) override {}
  void TextBottomRight(float, float, const char*, int) override {}
  void TextBottomCentre(float, float, const char*, int) override {}
};

// Here x runs north and y east, in feet, as the plain loop reads them.
struct Point {
  float x, y;
};

class World {
 public:
  World() {
    gPlayerOptions.AvionicsLevel = 3;
    SetRealisticAvionics(true);
    aircraft = BenchAircraftWorld::NewAircraft(500000.0, 500000.0, -10000.0, 0.7f, 1);
    aircraft->insFlags |= ins::kAligned;
    SimDriver.SetPlayerEntity(aircraft);
    fcc = std::make_unique<FireControlComputer>(aircraft, 0);
    fcc->hsdRangeIndex = 2;
    fcc->UpdateHsdRange();
    WayPointClass* first = nullptr;
    WayPointClass* last = nullptr;
    for (int i = 0; i < kWaypoints; ++i) {
      auto* w = new WayPointClass;
      w->SetLocation(500000.0f + 9000.0f * static_cast<float>(i), 500000.0f + 4000.0f * std::sin(0.3f * i), -10000.0f);
      // The waypoints form a singly linked chain: each new one is hung on the last, and only the
      // first is handed to the aircraft.
      if (last != nullptr) last->SetNextWP(w);
      if (first == nullptr) first = w;
      last = w;
      points.push_back({500000.0f + 9000.0f * static_cast<float>(i), 500000.0f + 4000.0f * std::sin(0.3f * i)});
    }
    aircraft->SetWaypoints(first);
    navigation = std::make_unique<NavigationSystem>();
    gNavigationSys = navigation.get();
    for (int i = 0; i < kMarks; ++i) {
      navigation->SetMarkPoint(1, 520000.0f + 3000.0f * static_cast<float>(i), 480000.0f, 0.0f, 0);
      navigation->StepMarkIndex(1);
      points.push_back({520000.0f + 3000.0f * static_cast<float>(i), 480000.0f});
    }
    for (int i = 0; i < kEmitters; ++i) {
      // The different factors in the cosine and the sine scatter the sites over a square reaching
      // 150000 ft either side of the ownship, instead of placing them on one circle.
      const double x = 500000.0 + 150000.0 * std::cos(0.1 * i), y = 500000.0 + 150000.0 * std::sin(0.13 * i);
      AircraftClass* site = BenchAircraftWorld::NewAircraft(x, y, 0.0, 0.0f, 2);
      fcc->AddHtsEmitter(site, 0);
      // This relies on the emitter just added being the head of emitterList; otherwise the range
      // would land on another entry. Ranges repeat from 10 to 29, so site 25 gets 15.
      fcc->emitterList->range = 10.0f + static_cast<float>(i % 20);
      points.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    fcc->HtsEmitters().clear();
    // This is the largest 32-bit unsigned value, which no 32-bit clock reading can exceed.
    fcc->emitterListNextUpdate = 0xFFFFFFFFu;
    // A front line list is made only when none exists, and a non-null ownFront then records that
    // this World owns it. A list that was already there just receives the extra points.
    if (FLOTList == nullptr) {
      ownFront = std::make_unique<CampOrderedList>(0);
      FLOTList = ownFront.get();
    }
    for (int i = 0; i < kFrontPoints; ++i) {
      const auto gx = static_cast<GridIndex>(100 + i), gy = static_cast<GridIndex>(150 + (i % 7));
      FLOTList->AddPoint(i, PackGridXY(gx, gy));
      // The grid's x runs east and its y north, so the two swap places: i = 10 gives gx 110 and gy
      // 153, stored as x from 153 and y from 110.
      points.push_back({GridToFeet(gy), GridToFeet(gx)});
    }
  }
  // The members are destroyed after this body, so both globals are cleared first and do not point
  // at freed objects. FLOTList is left alone if the list came from elsewhere.
  ~World() {
    if (ownFront != nullptr) FLOTList = nullptr;
    gNavigationSys = nullptr;
  }

  // Declared first, so it is set up before the constructor body creates aircraft and is destroyed
  // after the members that hold pointers to them.
  BenchAircraftWorld world_;
  AircraftClass* aircraft = nullptr;
  std::unique_ptr<FireControlComputer> fcc;
  std::unique_ptr<NavigationSystem> navigation;
  std::unique_ptr<CampOrderedList> ownFront;
  std::vector<Point> points;
  NullDisplay renderer;
};

// The World is built on the first call, which each benchmark makes before its timed loop, and it
// lives until the program exits.
World& TheWorld() {
  static World world;
  return world;
}

void BM_DisplayHsd(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    // Each frame starts from the same transform, whatever the previous DisplayHSD left set.
    w.renderer.ResetTransform();
    w.fcc->DisplayHSD(&w.renderer);
    benchmark::DoNotOptimize(w.fcc->displayShown);
  }
}
BENCHMARK(BM_DisplayHsd);

// The same points turned heading-up into display units and counted on the page.
void BM_PlainTransformLoop(benchmark::State& state) {
  World& w = TheWorld();
  const auto ox = static_cast<float>(w.aircraft->XPos()), oy = static_cast<float>(w.aircraft->YPos());
  const float h = w.aircraft->Yaw(), scale = w.fcc->hsdScale;
  for (auto _ : state) {
    const float c = std::cos(h), s = std::sin(h), k = kNmPerFoot / scale;
    int shown = 0;
    for (const Point& p : w.points) {
      const float e = (p.y - oy) * k, n = (p.x - ox) * k;
      // The heading turns to the top of the page and the ownship sits at y = -0.4. Flying east, c
      // is 0 and s is 1, so a point due east has x = 0 and y = e - 0.4, straight ahead.
      const float x = e * c - n * s, y = e * s + n * c - 0.4f;
      shown += (std::abs(x) < 1.0f && std::abs(y) < 1.0f) ? 1 : 0;
    }
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_PlainTransformLoop);

}  // namespace

// This defines main, so the file cannot share an executable with HudGunsBench.cpp, which defines
// its own.
BENCHMARK_MAIN();
