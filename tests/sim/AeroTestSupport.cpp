/*
 * Builds a small aircraft data set in memory, sends it through the library's text or binary form
 * on disk, and compares two sets field by field. SmallType fills all the parts that ExpectSameSet
 * later requires to be present. WriteSet and ReadSet must be given the same binary flag for one
 * path, since the flag picks both the open mode and the codec. AeroFolder owns the directory tree
 * and the resource manager's lifetime: files are written first, Mount comes next, and the
 * destructor undoes the mount.
 */
#include "AeroTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "datafile/SimlibFile.h"
#include "resmgr/ResMgr.h"
#include "sim/airframe/AuxAeroData.h"

namespace aerotest {

std::unique_ptr<AeroDataSet> SmallType(const std::string& name) {
  auto set = std::make_unique<AeroDataSet>();
  set->name = name;
  // The array is sized by AeroInput::count, so a surplus value fails to compile, while a missing
  // one would be filled with zero. The bank limit is converted to radians here: 80 * 0.01745329 is
  // about 1.396.
  const float inputs[AeroInput::count] = {
      9000, 300, 5000, 25, -5, 10, -10, 9,        // weights, area, fuel, limits
      80 * 0.01745329f, 150, 750, 400, 0.5f, 3,   // bank limit, airspeeds, angle, legs
      12, 0, 5.5f, 0, 0,                          // nose leg: x aft of the nose, y, z, rest angle, spare
      22, 5, 5.5f, 0, 0,                          // right main
      22, -5, 5.5f, 0, 0,                         // left main
      17, -18, 30, 2.5f, 0};                      // nose, tail, span, belly, value
  std::copy(std::begin(inputs), std::end(inputs), set->inputData.begin());
  // Each coefficient table needs numMach * numAlpha values, here 2 * 3 = 6, and the two axis
  // vectors must have the lengths the counts give. Change them together.
  auto aero = std::make_unique<AeroData>();
  aero->numMach = 2, aero->numAlpha = 3;
  aero->mach = {0.2f, 1.2f};
  aero->alpha = {-10, 0, 20};
  aero->clift = {-0.7f, 0.05f, 1.5f, -0.5f, 0.04f, 1.1f};
  aero->cdrag = {0.06f, 0.03f, 0.3f, 0.09f, 0.06f, 0.36f};
  aero->cy = {-0.01f, -0.012f, -0.011f, -0.009f, -0.01f, -0.008f};
  aero->clFactor = 1, aero->cdFactor = 1.1f, aero->cyFactor = 0.9f;
  set->aeroData = std::move(aero);
  auto engine = std::make_unique<EngineData>();
  engine->thrustFactor = 1, engine->fuelFactor = 0.95f;
  engine->numMach = 2, engine->numAlt = 2;
  engine->mach = {0, 1.5f};
  engine->alt = {0, 40000};
  // Three thrust tables, each with numMach * numAlt = 4 values.
  engine->thrust = {std::vector<float>{500, 600, 200, 250}, std::vector<float>{9000, 11000, 3000, 4500},
                    std::vector<float>{14000, 18000, 5000, 8000}};
  // Takes no arguments and works from the engine's own state, so it must follow the thrust tables.
  // ExpectSameSet compares the resulting hasAB.
  engine->ComputeHasAB();
  set->engineData = std::move(engine);
  auto roll = std::make_unique<RollData>();
  roll->numAlpha = 2, roll->numQbar = 2;
  roll->alpha = {0, 30};
  roll->qbar = {0, 600};
  roll->roll = {20, 220, 10, 90};
  roll->rollScale = 1;
  set->fcsData = std::move(roll);
  auto limiters = std::make_unique<LimiterSet>();
  // Only slots 0, 2, 4, 7 and 17 are set. The gaps matter: they make a round trip prove that empty
  // slots stay empty.
  limiters->SetLimiter(0, std::make_unique<ValueLimiter>(-3.0f));
  limiters->SetLimiter(2, std::make_unique<ThreePointLimiter>(0.0f, 1.0f, 20.0f, 0.6f, 30.0f, 0.2f));
  limiters->SetLimiter(4, std::make_unique<LineLimiter>(0.0f, 1.0f, 180.0f, 0.5f));
  limiters->SetLimiter(7, std::make_unique<RangeLimiter>(-3.0f, 3.0f));
  limiters->SetLimiter(17, std::make_unique<GainLimiter>(0.5f));
  set->limiters = std::move(limiters);
  set->auxaeroData = std::make_unique<AuxAeroData>();
  // Defaults go in first so that the three values set below are not overwritten by them.
  ApplyKeywordDefaults(set->auxaeroData.get(), AuxAeroDataRows());
  set->auxaeroData->lefRate = 7.5f;
  set->auxaeroData->nChaff = 45;
  set->auxaeroData->gunLocation[0] = 6.5f;
  return set;
}

void WriteSet(const std::string& path, const AeroDataSet& set, bool binary) {
  // Creates each missing parent directory and accepts those that already exist.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const std::unique_ptr<SimlibFile> file(
      SimlibFile::Open(path.c_str(), SimlibFlag::write | (binary ? SimlibFlag::binary : 0)));
  // gtest turns the exception into a failure of the calling test, so no test goes on with a file
  // that was not written.
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  if (binary) {
    set.WriteBinary(*file);
  } else {
    set.WriteText(*file);
  }
}

std::unique_ptr<AeroDataSet> ReadSet(const std::string& path, bool binary) {
  const std::unique_ptr<SimlibFile> file(
      SimlibFile::Open(path.c_str(), SimlibFlag::read | (binary ? SimlibFlag::binary : 0)));
  if (file == nullptr) throw std::runtime_error("cannot read " + path);
  auto set = std::make_unique<AeroDataSet>();
  if (binary) {
    set->ReadBinary(*file);
  } else {
    set->ReadText(*file);
  }
  return set;
}

// Floats are compared exactly, with no tolerance, so the text form has to carry enough digits to
// restore the same value. The name is not part of the comparison.
void ExpectSameSet(const AeroDataSet& a, const AeroDataSet& b) {
  for (int i = 0; i < AeroInput::count; ++i) EXPECT_EQ(a.inputData[i], b.inputData[i]) << "inputData " << i;
  // The parts are dereferenced below, so a missing one has to stop here. ASSERT leaves only this
  // function; the calling test continues with the failure recorded.
  ASSERT_TRUE(a.aeroData && b.aeroData && a.engineData && b.engineData && a.fcsData && b.fcsData);
  ASSERT_TRUE(a.limiters && b.limiters && a.auxaeroData && b.auxaeroData);
  const AeroData &x = *a.aeroData, &y = *b.aeroData;
  EXPECT_EQ(x.numMach, y.numMach);
  EXPECT_EQ(x.numAlpha, y.numAlpha);
  EXPECT_EQ(x.mach, y.mach);
  EXPECT_EQ(x.alpha, y.alpha);
  EXPECT_EQ(x.clift, y.clift);
  EXPECT_EQ(x.cdrag, y.cdrag);
  EXPECT_EQ(x.cy, y.cy);
  EXPECT_EQ(x.clFactor, y.clFactor);
  EXPECT_EQ(x.cdFactor, y.cdFactor);
  EXPECT_EQ(x.cyFactor, y.cyFactor);
  const EngineData &e = *a.engineData, &f = *b.engineData;
  EXPECT_EQ(e.thrustFactor, f.thrustFactor);
  EXPECT_EQ(e.fuelFactor, f.fuelFactor);
  EXPECT_EQ(e.numMach, f.numMach);
  EXPECT_EQ(e.numAlt, f.numAlt);
  EXPECT_EQ(e.mach, f.mach);
  EXPECT_EQ(e.alt, f.alt);
  EXPECT_EQ(e.hasAB, f.hasAB);
  for (int t = 0; t < 3; ++t) EXPECT_EQ(e.thrust[t], f.thrust[t]) << "thrust table " << t;
  const RollData &r = *a.fcsData, &s = *b.fcsData;
  EXPECT_EQ(r.numAlpha, s.numAlpha);
  EXPECT_EQ(r.numQbar, s.numQbar);
  EXPECT_EQ(r.alpha, s.alpha);
  EXPECT_EQ(r.qbar, s.qbar);
  EXPECT_EQ(r.roll, s.roll);
  EXPECT_EQ(r.rollScale, s.rollScale);
  for (int slot = 0; slot < LimiterSet::kSlots; ++slot) {
    const Limiter* l = a.limiters->GetLimiter(slot);
    const Limiter* m = b.limiters->GetLimiter(slot);
    // Both slots must be empty or both filled. Stopping on a mismatch keeps m from being
    // dereferenced as null below.
    ASSERT_EQ(l == nullptr, m == nullptr) << "limiter slot " << slot;
    if (l != nullptr) {
      EXPECT_TRUE(l->SameAs(*m)) << "limiter slot " << slot;
    }
  }
  EXPECT_TRUE(SameAuxAeroData(*a.auxaeroData, *b.auxaeroData));
}

AeroFolder::AeroFolder() { std::filesystem::create_directories(folder_ / "sim/acdata"); }

// This body runs before folder_ is destroyed, so the resource manager is shut down while its
// directory is still there. ResExit is called only if Mount ran to its end.
AeroFolder::~AeroFolder() {
  FreeAeroData();
  if (mounted_) ResExit();
}

// The manager is initialised before any path is registered, and mounted_ is set last.
void AeroFolder::Mount() {
  ResInit(nullptr);
  ResCreatePath(folder_.Path().c_str(), false);
  ResAddPath((folder_ / "sim").c_str(), true);
  ResSetDirectory(folder_.Path().c_str());
  mounted_ = true;
}

}  // namespace aerotest
