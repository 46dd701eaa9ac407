// The crank, beam and offset track points for random geometries, checked by an outside program
// (numpy) that works out from the bearing to the target the heading each maneuver must fly and its
// distance.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "BvrTestSupport.h"
#include "ExternalTool.h"
#include "TempFolder.h"

namespace simtest {
namespace {

constexpr float kPi = 3.14159265f;

class BvrGeometryTest : public BvrTest {};

TEST_F(BvrGeometryTest, TrackPointsLieAtTheManeuversDistanceAndAngleFromTheTargetBearing) {
  MakeFlight(2);
  BvrBrain& lead = Brain(0);
  AircraftClass* own = Aircraft(0);
  AircraftClass* bandit = Bandit(0.0f, 0.0f, -20000.0f);
  FakeTrackRadar* radar = GiveRadar(own);
  Target(lead, bandit, 200000.0f);
  lead.skillLevel = 4;
  lead.bvrAltitude = -20000.0f;
  // A fixed seed makes each run produce the same cases. An extra draw anywhere in the loop shifts
  // every case after it.
  std::mt19937 random(20261229);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::ostringstream cases;
  for (int i = 0; i < 600; ++i) {
    const float ox = (unit(random) - 0.5f) * 400000.0f, oy = (unit(random) - 0.5f) * 400000.0f;
    const float yaw = (unit(random) * 2.0f - 1.0f) * kPi;
    const float bearing = (unit(random) * 2.0f - 1.0f) * kPi, distance = 100000.0f + unit(random) * 300000.0f;
    own->SetPosition(ox, oy, -20000.0);
    own->SetYPR(yaw, 0.0f, 0.0f);
    bandit->SetPosition(ox + distance * std::cos(bearing), oy + distance * std::sin(bearing), -20000.0);
    SimTargetLocalData& data = *lead.targetEntry->LocalData();
    // The three maneuvers take turns, which gives 200 cases of each.
    const int kind = i % 3;
    const std::string name = kind == 0 ? "crank" : kind == 1 ? "beam" : "offset";
    int request = 0;
    float angle = 0.0f;
    // About half the cases have a limit of zero and the rest one between 0.3 and 1.0 rad, so the
    // reference has to cover both.
    radar->azimuthLimit = unit(random) < 0.5f ? 0.0f : 0.3f + unit(random) * 0.7f;
    data.rangeDot = -600.0f + unit(random) * 700.0f;
    // Cleared so that a side kept from an earlier case cannot settle the direction of this one.
    lead.bvrSide = 0;
    if (kind == 0) {
      // Draws one of the requests 0, 2 and 4.
      request = static_cast<int>(random() % 3) * 2;
      angle = unit(random) < 0.5f ? 0.7853981f : 0.4363323f;
      data.azFrom = (unit(random) * 2.0f - 1.0f) * 0.78f;
      lead.BvrCrank(request, angle);
    } else if (kind == 1) {
      request = static_cast<int>(random() % 3) * 2;
      lead.BvrBeam(request, false);
    } else {
      request = 2;
      // The angle falls either below 0.78 rad or between 0.97 and 2.77 rad, on either side. The
      // band between, roughly 45 to 55 degrees, is left out of the cases.
      const float b = unit(random) < 0.5f ? unit(random) * 0.78f : 0.97f + unit(random) * 1.8f;
      data.azFrom = unit(random) < 0.5f ? b : -b;
      lead.BvrOffset(request);
    }
    char line[400];
    // The field order is a contract with the reference program, which reads the inputs followed by
    // the track point. Nine digits keep each float exact in text.
    std::snprintf(line, sizeof line, "%s %d %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %d %.9g %.9g\n",
                  name.c_str(), request, angle, radar->azimuthLimit, ox, oy, yaw, static_cast<float>(bandit->XPos()),
                  static_cast<float>(bandit->YPos()), data.azFrom, data.rangeDot, 0, lead.trackX, lead.trackY);
    cases << line;
  }
  TempFolder folder;
  WriteFile(folder / "cases.txt", cases.str());
  const std::string command = SYSTEM_PYTHON " '" BVR_REFERENCE "' '" + (folder / "cases.txt") + "'";
  std::istringstream result(testsupport::RunTool(command));
  double angleError = 1.0, distanceError = 1.0;
  // Starting from zero makes missing or unreadable output fail the count of 600, whatever the two
  // errors hold.
  int count = 0;
  result >> angleError >> distanceError >> count;
  EXPECT_EQ(count, 600);
  EXPECT_LT(angleError, 1e-4);
  EXPECT_LT(distanceError, 0.5);
}

}  // namespace
}  // namespace simtest
