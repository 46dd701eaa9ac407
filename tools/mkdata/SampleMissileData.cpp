// The sample missile data: sim\misdata\mistypes.lst and two sets written by the weapons library's
// encoders: the heat missile in the text form (aim9m.dat), the radar missile in both forms
// (aim120.dat and aim120.bmd, which read back to the same set; the binary one is read).
//
// Both are small tables of plausible shape, signed as the flight model reads them (body z down, so
// lift is a negative normal force and drag a negative axial one): the drag rising through Mach 1,
// the normal force linear in alpha, a boost-sustain motor whose total impulse is its thrust
// table's, a range table over launch altitude, speed and off-boresight angle, a fuse range and the
// trail and glow kinds.
#include "SampleMissileData.h"

#include <memory>
#include <string>

#include "Installation.h"
#include "sim/weapons/MissileData.h"

namespace {

constexpr float kRadians = 0.01745329f;

struct MissileShape {
  const char* name;
  float maxTime, emptyWeight, propellant, impulse, refArea, gimbalDegrees, fovDegrees;
  float boostThrust, boostTime, sustainThrust, burnTime;
  float maxRange;
  int seekerType, displayType;
  float activeTime;
};

MissileDataSet MakeSet(const MissileShape& shape) {
  MissileDataSet set;
  set.name = shape.name;
  set.usable = true;
  set.inputData = std::make_unique<MissileInputData>();
  MissileInputData& in = *set.inputData;
  in.maxTime = shape.maxTime;
  in.reliability = 0.9f;
  in.emptyWeight = shape.emptyWeight;
  in.propellantWeight = shape.propellant;
  in.totalImpulse = shape.impulse;
  in.refArea = shape.refArea;
  in.railLength = 8.0f;
  in.alphaMax = 30.0f, in.alphaMin = -30.0f, in.betaMax = 30.0f, in.betaMin = -30.0f;
  in.minMach = 0.8f;
  in.gimbalLimit = shape.gimbalDegrees * kRadians;
  in.gimbalRate = 40.0f * kRadians;
  in.seekerFov = shape.fovDegrees * kRadians;
  in.guideDelay = 0.5f;
  in.activeTime = shape.activeTime;
  in.seekerType = shape.seekerType;
  in.displayType = shape.displayType;
  in.boostTime = shape.boostTime;
  in.terminalRange = 3000.0f;
  for (int phase = 0; phase < 3; ++phase) {
    in.noiseAngle[phase] = 0.5f * kRadians;  // the seeker noise, half a degree
    in.velocityWeight[phase] = 1.0f;
    in.navGain[phase] = 3.0f + static_cast<float>(phase);
    in.updateInterval[phase] = 0.1f;
  }
  set.aeroData = std::make_unique<MissileAeroData>();
  MissileAeroData& aero = *set.aeroData;
  aero.mach = {0.5f, 1.0f, 2.0f, 4.0f};
  aero.alpha = {0.0f, 10.0f, 20.0f, 30.0f};
  aero.numMach = 4, aero.numAlpha = 4;
  const float drag[4] = {0.3f, 0.6f, 0.45f, 0.3f};
  for (int i = 0; i < aero.numMach; ++i) {
    for (int j = 0; j < aero.numAlpha; ++j) {
      const float alpha = aero.alpha[static_cast<size_t>(j)];
      aero.normal.push_back(-0.35f * alpha * (i == 0 ? 1.0f : 0.875f));
      aero.axial.push_back(-(drag[i] + 0.005f * alpha));
    }
  }
  set.engineData = std::make_unique<MissileEngineData>();
  set.engineData->times = {0.0f, shape.boostTime, shape.burnTime, shape.burnTime + 0.25f};
  set.engineData->thrust = {shape.boostThrust, shape.sustainThrust, shape.sustainThrust, 0.0f};
  set.engineData->numBreaks = 4;
  set.rangeData = std::make_unique<MissileRangeData>();
  MissileRangeData& range = *set.rangeData;
  range.altBreakpoints = {0.0f, 40000.0f};
  range.velBreakpoints = {0.0f, 1500.0f};
  range.azBreakpoints = {0.0f, 1.5f};
  range.numAltBreakpoints = range.numVelBreakpoints = range.numAzBreakpoints = 2;
  for (const float altitude : {0.5f, 1.0f}) {
    for (const float speed : {0.75f, 1.0f}) {
      for (const float offBoresight : {1.0f, 0.5f}) range.table.push_back(shape.maxRange * altitude * speed * offBoresight);
    }
  }
  set.auxData = std::make_unique<MissileAuxData>();
  set.auxData->proximityfuserange = 500;
  set.auxData->mistrail = 2;
  set.auxData->misengGlow = 15;
  set.auxData->misgroundGlow = 0;
  return set;
}

// Total impulse: the boost's and the sustain's thrust over their times, and the tail-off.
const MissileShape kHeatMissile = {"aim9m", 60.0f, 130.0f, 60.0f, 8250.0f, 0.139f, 30.0f, 2.5f,
                                   3500.0f, 2.5f, 1000.0f, 5.0f, 50000.0f, 0, 1, 0.0f};
const MissileShape kRadarMissile = {"aim120", 90.0f, 230.0f, 120.0f, 18937.5f, 0.197f, 60.0f, 4.0f,
                                    6000.0f, 3.0f, 1500.0f, 8.0f, 150000.0f, 1, 0, 12.0f};

}  // namespace

void WriteSampleMissileData(const Installation& data) {
  data.WriteText("sim\\misdata\\mistypes.lst",
                 "2\n"
                 "; The missile data sets, in data index order: one base name a line, whose .bmd (binary)\n"
                 "; or .dat (text) file in this folder holds the missile's data.\n"
                 "aim9m\n"
                 "aim120\n");
  const MissileDataSet heat = MakeSet(kHeatMissile);
  data.WriteText("sim\\misdata\\aim9m.dat", FormatMissileDataText(heat));
  const MissileDataSet radar = MakeSet(kRadarMissile);
  data.WriteText("sim\\misdata\\aim120.dat", FormatMissileDataText(radar));
  data.WriteBytes("sim\\misdata\\aim120.bmd", EncodeMissileDataBinary(radar));
}
