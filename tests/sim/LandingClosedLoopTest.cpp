// The landing flown on the sample fighter: each frame the aircraft runs its brain (the landing
// mode, a stand-in tower that clears at once) and steps its flight model, as the sim driver's pass
// does headless. Injected on final 10 nm out, it flies the glide path, touches down, rolls out,
// taxis to its spot and leaves; numpy reads the recorded series.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "LandingTestSupport.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFaults.h"

namespace simtest {
namespace {

constexpr float kNm = 6076.211f;
constexpr float kGlidePath = 0.05240778f;

class LandingClosedLoopTest : public LandingTest {
 protected:
  void SetUp() override {
    LandingTest::SetUp();
    FlySampleFighterAtFiftyHertz();
  }
  // A fuelled, running fighter on the final approach d feet short of the threshold, on the 3
  // degree path, at 1.2 times its approach speed.
  AircraftClass* OnFinal(float d) {
    AircraftClass* a = Airborne(1);
    a->theAirframe->AddFuel(4000.0f);
    a->mFaults->ClearFault(SimFaults::eng, SimFaults::kEngineFlameout);
    a->HotStart();
    AirframeClass* af = a->theAirframe.get();
    const float x = -1000.0f - d, z = -d * kGlidePath;
    a->SetPosition(x, 0.0, z);
    af->x = x, af->y = 0.0f, af->z = z;
    af->psi = af->sigma = 0.0f;
    af->vt = af->CalcTrueAirspeedKnots(1.2f * af->minVcas) * DigitalBrain::kKnotInFps;
    return a;
  }
};

TEST_F(LandingClosedLoopTest, AFighterOnFinalLandsRollsOutTaxisAndParks) {
  g_nReagTimer = 0;
  AircraftClass* a = OnFinal(10.0f * kNm);
  LandingBrain* brain = BrainFor(a);
  brain->atcStatus = AtcStatus::lOnFinal;
  brain->rwIndex = 1;
  brain->rwTime = gSimElapsedMs.load() + 150000;
  brain->curTaxiPoint = kTouchdownPt;
  brain->parkingPoint = kSpotPt;
  std::ostringstream series;
  float touchdownSink = -1.0f;
  bool wasOnGround = false;
  for (int frame = 0; frame < 50 * 900 && brain->landings == 0; ++frame) {
    gSimElapsedMs = gSimElapsedMs.load() + 20;
    a->Exec();
    const AirframeClass* af = a->theAirframe.get();
    if (a->OnGround() && !wasOnGround && touchdownSink < 0.0f) touchdownSink = af->zdot;
    wasOnGround = a->OnGround();
    series << frame * 0.02f << ',' << brain->atcStatus << ',' << a->XPos() << ',' << a->YPos() << ','
           << -a->ZPos() << ',' << af->vt << ',' << (a->OnGround() ? 1 : 0) << '\n';
  }
  TempFolder folder;
  const std::string table = folder.Path() + "/landing.csv";
  std::ofstream(table) << series.str();
  const float sinkLimit = a->theAirframe->auxaeroData != nullptr ? a->theAirframe->auxaeroData->sinkRate : 15.0f;
  const std::string script = folder.Path() + "/check.py";
  std::ofstream(script) << R"(
import sys, numpy as np
t, status, x, y, h, vt, ground = np.loadtxt(sys.argv[1], delimiter=',', unpack=True)
# The final approach: on final, airborne, between 8 nm and 1 nm short of the threshold (north -1000).
d = -1000.0 - x
final = (status == 14) & (ground == 0) & (d > 6076.0) & (d < 8 * 6076.0)
slope, intercept = np.polyfit(d[final], h[final], 1)
angle = np.degrees(np.arctan(slope))
print('final %d frames, path %.2f deg, sink at touchdown %s ft/s, last status %d at (%.0f, %.0f) at %.1f ft/s' %
      (final.sum(), angle, sys.argv[2], status[-1], x[-1], y[-1], vt[-1]))
# The spot's reach: within 50 ft of it north and east.
stop = max(abs(x[-1] - 600.0), abs(y[-1] - 450.0))
ok = final.sum() > 100 and abs(angle - 3.0) <= 0.5 and float(sys.argv[2]) < float(sys.argv[3]) and stop < 50.0
sys.exit(0 if ok else 1)
)";
  const std::string result = testsupport::RunTool(std::string(SYSTEM_PYTHON) + " " + script + " " + table + " " +
                                                  std::to_string(std::fabs(touchdownSink)) + " " +
                                                  std::to_string(sinkLimit));
  RecordProperty("landing", result);
  EXPECT_EQ(brain->landings, 1);
  EXPECT_EQ(brain->atcStatus, AtcStatus::lTaxiOff);
}

// From the base leg: the aircraft turns onto final at the final point, is captured on the centre
// line and lands as from a straight-in.
TEST_F(LandingClosedLoopTest, FromTheBaseLegTheFighterTurnsOntoFinalAndLands) {
  g_nReagTimer = 0;
  AircraftClass* a = OnFinal(10.0f * kNm);
  AirframeClass* af = a->theAirframe.get();
  a->SetPosition(-60000.0, 10000.0, -1500.0);
  af->x = -60000.0f, af->y = 10000.0f, af->z = -1500.0f;
  LandingBrain* brain = BrainFor(a);
  brain->atcStatus = AtcStatus::lToBase;
  brain->rwIndex = 1;
  brain->rwTime = gSimElapsedMs.load() + 400000;
  brain->parkingPoint = kSpotPt;
  brain->SetTrackPoint(brain->finalX, brain->finalY + 10000.0f, -1500.0f);
  brain->CalcTurnDistance();
  std::vector<int> statuses;
  for (int frame = 0; frame < 50 * 900 && brain->landings == 0; ++frame) {
    gSimElapsedMs = gSimElapsedMs.load() + 20;
    a->Exec();
    if (statuses.empty() || statuses.back() != brain->atcStatus) statuses.push_back(brain->atcStatus);
  }
  const std::vector<int> want = {AtcStatus::lToBase, AtcStatus::lToFinal, AtcStatus::lOnFinal, AtcStatus::lLanded,
                                 AtcStatus::lTaxiOff};
  EXPECT_EQ(statuses, want);
  EXPECT_EQ(brain->landings, 1);
}

}  // namespace
}  // namespace simtest
