/*
 * Prepares the class data, teams and targets a radar test needs, and turns what a radar page draws
 * into a picture that can be checked. SetUp fills radar types 2 and 3 and installs team hooks,
 * which TearDown puts back. Air targets reach the radar through the platform's target list, whose
 * geometry is recomputed after each addition; ground objects go to the sim driver's collections
 * instead. The raster funnels points, lines and triangles through one clipped plot into a pixel
 * buffer, which is then counted, sampled or written out for comparison with a reference.
 */
#include "PlanRadarTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "ExternalTool.h"
#include "graphics/render/BitmapFont.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimBase.h"

namespace simtest {

void PlanRadarTest::SetUp() {
  RadarTest::SetUp();
  gSimElapsedMs = 100000;
  // Fields not set here keep the base fixture's values. The plan record starts as a copy of this
  // one, so the coast time of 3000 and the zero flag hold for both radars.
  RadarDataRecord bscope = record_;
  bscope.NominalRange = 243050.0f;
  bscope.BeamHalfAngle = 3.0f * kDeg;
  bscope.ScanHalfAngle = 60.0f * kDeg;
  bscope.CoastTime = 3000;
  bscope.Flag = 0;
  RadarDataRecord plan = bscope;
  plan.NominalRange = 972194.0f;
  plan.BeamHalfAngle = 5.0f * kDeg;
  plan.ScanHalfAngle = 180.0f * kDeg;
  gClassTables.radars.resize(4);
  gClassTables.radars[2] = bscope;
  gClassTables.radars[3] = plan;
  savedGame_ = CurrentGameHooks();
  VortanGameHooks game = savedGame_;
  // With each country its own team, the relation hook below gives 1 for two objects of one country
  // and 5 for countries 1 and 2.
  game.countryTeam = [](int country) { return country; };
  SetVortanGameHooks(game);
  savedRelations_ = CurrentTeamRelationsHook();
  SetTeamRelationsHook([](int a, int b) { return a == b ? 1 : 5; });
  platform_->SetCountry(kOurs);
}

void PlanRadarTest::TearDown() {
  SetTeamRelationsHook(savedRelations_);
  SetVortanGameHooks(savedGame_);
  RadarTest::TearDown();
}

// The order matters: the entry must be on the rebuilt list before Geometry walks that list, or the
// new target would have no range or bearing.
PlanTarget* PlanRadarTest::Air(double x, double y, double z, int country) {
  auto* target = new PlanTarget(TypeOf(fighter));
  target->airplane = true;
  target->SetPosition(x, y, z);
  target->SetCountry(country);
  target->speed = 500.0f;
  EXPECT_EQ(vuDatabase->SilentInsert(target), 1);
  air_.push_back(target);
  list_.push_back(EntryOn(target));
  MakeList(list_);
  Geometry();
  return target;
}

// Matches by object identity. Ground objects never get an entry in list_, so asking for one
// returns null.
SimTargetEntry* PlanRadarTest::EntryOf(const VuEntity* object) const {
  for (SimTargetEntry* e : list_) {
    if (e->BaseData() == object) return e;
  }
  return nullptr;
}

void PlanRadarTest::Geometry() { CalcRelGeom(platform_, platform_->targetList, nullptr, 1.0f); }

// Gets no target list entry and leaves the airplane mark unset, so a radar can meet it only
// through the driver's mover collection.
PlanTarget* PlanRadarTest::GroundMover(double x, double y, int country) {
  auto* object = new PlanTarget(TypeOf(fighter));
  object->SetPosition(x, y, 0.0);
  object->SetCountry(country);
  object->SetFlagNoDirty(SimFlag::onGround);
  EXPECT_EQ(vuDatabase->SilentInsert(object), 1);
  object->Wake();
  SimDriver.AddMover(object);
  return object;
}

PlanTarget* PlanRadarTest::GroundFeature(double x, double y, int country) {
  auto* object = new PlanTarget(TypeOf(fighter));
  object->SetPosition(x, y, 0.0);
  object->SetCountry(country);
  object->SetFlagNoDirty(SimFlag::onGround);
  EXPECT_EQ(vuDatabase->SilentInsert(object), 1);
  object->Wake();
  SimDriver.AddFeature(object);
  return object;
}

ColourRaster::ColourRaster() : pixels_(kSize * kSize, 0u) {
  BuildInverseGlyphs();
  xRes = yRes = kSize;
  Setup();
}

void ColourRaster::Plot(int x, int y) {
  // Drawing off the picture is dropped here, so callers need not clip. The mask removes the top
  // byte: the default colour 0xFF00FF00 is stored as 0x00FF00.
  if (x >= 0 && y >= 0 && x < kSize && y < kSize) pixels_[static_cast<size_t>(y * kSize + x)] = colour_ & 0xFFFFFFu;
}

void ColourRaster::PixelPoint(float px, float py, float) { Plot(static_cast<int>(px), static_cast<int>(py)); }

void ColourRaster::PixelLine(float px0, float py0, float px1, float py1, float, float) {
  const float dx = px1 - px0, dy = py1 - py0;
  // The extra step keeps the division below from being by zero for a line of no length. From (0,0)
  // to (3,1) there are 4 steps, less than a pixel apart, so no gap appears.
  const int steps = static_cast<int>(std::fmax(std::fabs(dx), std::fabs(dy))) + 1;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    Plot(static_cast<int>(std::lround(px0 + t * dx)), static_cast<int>(std::lround(py0 + t * dy)));
  }
}

void ColourRaster::PixelTriangle(float x0, float y0, float x1, float y1, float x2, float y2, float, float, float) {
  const auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  const float area = edge(x0, y0, x1, y1, x2, y2);
  // Three points on one line enclose nothing, and dividing by the area would fail, so the triangle
  // is drawn as lines.
  if (std::fabs(area) < 1e-6f) {
    PixelLine(x0, y0, x1, y1, 0.0f, 0.0f);
    PixelLine(x1, y1, x2, y2, 0.0f, 0.0f);
    return;
  }
  const int left = static_cast<int>(std::floor(std::min({x0, x1, x2})));
  const int right = static_cast<int>(std::ceil(std::max({x0, x1, x2})));
  const int top = static_cast<int>(std::floor(std::min({y0, y1, y2})));
  const int bottom = static_cast<int>(std::ceil(std::max({y0, y1, y2})));
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // Dividing by the signed area makes the test work for either winding. For (0,0), (4,0),
      // (0,4) the area term is 16; pixel (1,1) gives a = 0.25 and b = 0.375 and is filled, while
      // (3,3) gives a = -0.75 and is not.
      const float a = edge(x1, y1, x2, y2, px, py) / area, b = edge(x2, y2, x0, y0, px, py) / area;
      if (a >= 0.0f && b >= 0.0f && a + b <= 1.0f) Plot(x, y);
    }
  }
  // The outline keeps a sliver visible even when it covers no pixel centre.
  PixelLine(x0, y0, x1, y1, 0.0f, 0.0f);
  PixelLine(x1, y1, x2, y2, 0.0f, 0.0f);
  PixelLine(x2, y2, x0, y0, 0.0f, 0.0f);
}

void ColourRaster::WritePpm(const std::string& path) const {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << kSize << ' ' << kSize << "\n255\n";
  for (const uint32_t v : pixels_) {
    // The low byte is red, so it goes first: 0x00FF00 is written as 0, 255, 0.
    const char rgb[3] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF)};
    out.write(rgb, 3);
  }
}

int ColourRaster::Lit() const {
  return static_cast<int>(std::count_if(pixels_.begin(), pixels_.end(), [](uint32_t v) { return v != 0; }));
}

uint32_t ColourRaster::At(float x, float y) const {
  // The page's y grows upward and the picture's rows grow downward, hence the subtraction. A point
  // outside returns 0, the same as black.
  const int px = static_cast<int>(x * ScaleX() + ShiftX()), py = static_cast<int>(ShiftY() - y * ScaleY());
  if (px < 0 || py < 0 || px >= kSize || py >= kSize) return 0;
  return pixels_[static_cast<size_t>(py * kSize + px)];
}

void ExpectMatchesReference(const ColourRaster& raster, const std::string& name) {
  const std::string ours = testing::TempDir() + name + ".ppm";
  raster.WritePpm(ours);
  const std::string golden = std::string(RADAR_GOLDEN_FOLDER) + "/" + name + ".png";
  // Any non-empty value, even "0", rewrites the reference and returns without comparing.
  if (const char* out = std::getenv("CALIX_RADAR_GOLDEN_OUT"); out != nullptr && *out != '\0') {
    testsupport::RunTool("/usr/bin/convert '" + ours + "' '" + golden + "'");
    return;
  }
  // The tool prints its count on the error stream, so that is joined to the captured output; the
  // closing "true" hides the failing exit status it gives for differing pictures.
  const std::string differing =
      testsupport::RunTool("/usr/bin/compare -metric AE '" + ours + "' '" + golden + "' null: 2>&1; true");
  EXPECT_EQ(differing, "0") << name;
}

}  // namespace simtest
