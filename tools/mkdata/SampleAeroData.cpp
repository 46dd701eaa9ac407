// The sample aero data: sim\acdata\actypes.lst and each type's data in both forms (<name>.dat
// and <name>.bad, which read back to the same set), written by the airframe library's encoders:
// the light fighter (type 0) and the tanker (type 1).
//
// The fighter is a small single-engine supersonic type: 9,700 lb empty, 186 sq ft of wing, 4,400
// lb of internal fuel in six tanks, 7.3 g (CAT III: 16 degrees of alpha), two-stage flaps,
// tricycle gear; lift over Mach and alpha with a stall near 22
// degrees, a transonic drag rise, and a turbojet's thrust with afterburner over altitude and Mach.
#include "SampleAeroData.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "Installation.h"
#include "datafile/SimlibFile.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/AuxAeroData.h"

namespace {

constexpr const char* kFighterName = "lightfighter";
constexpr const char* kTankerName = "tanker";
// The boom's model: the sample has none of its own, the radar dish's stands in.
constexpr int kTankerBoomModel = 341;

const std::vector<float> kAeroMach = {0.0f, 0.4f, 0.8f, 0.9f, 1.0f, 1.2f, 1.6f, 2.0f};
const std::vector<float> kAeroAlpha = {-10.0f, -5.0f, 0.0f, 5.0f, 10.0f, 15.0f, 20.0f, 25.0f, 30.0f, 40.0f};
const std::vector<float> kEngineMach = {0.0f, 0.4f, 0.8f, 1.2f, 1.6f, 2.0f};
const std::vector<float> kEngineAlt = {0.0f, 10000.0f, 20000.0f, 30000.0f, 40000.0f, 50000.0f};
const std::vector<float> kRollAlpha = {0.0f, 10.0f, 20.0f, 30.0f};
const std::vector<float> kRollQbar = {0.0f, 100.0f, 300.0f, 600.0f, 1200.0f};

// Values are kept to three decimals so that both forms carry them exactly.
float Rounded(double value) { return static_cast<float>(std::round(value * 1000.0) / 1000.0); }

// Lift: 0.075 per degree subsonic (less when supersonic), a stall from 22 degrees.
double Lift(double mach, double alpha) {
  const double slope = mach <= 0.9 ? 0.075 : 0.075 * std::max(0.45, 1.0 - (mach - 0.9) * 0.6);
  const double stalled = alpha > 22.0 ? (alpha - 22.0) * 0.03 : 0.0;
  return 0.05 + slope * std::min(alpha, 22.0) - stalled;
}

// Drag: zero-lift drag with its transonic rise, plus the induced drag.
double Drag(double mach, double lift) {
  const double rise = mach < 0.85 ? 0.0 : mach < 1.2 ? (mach - 0.85) * 0.09 : 0.0315 - (mach - 1.2) * 0.01;
  return 0.018 + rise + 0.11 * lift * lift;
}

// Thrust: 600 lb idle, 9,500 lb military and 15,000 lb afterburner static at sea level, lapsing
// with the density and (but idle) gaining with the ram pressure.
double Thrust(int setting, double altitude, double mach) {
  const double theta = 1.0 - 6.875e-6 * std::min(altitude, 36089.0);
  const double sigma = std::pow(theta, 4.255876) * (altitude > 36089.0 ? std::exp((36089.0 - altitude) * 4.806e-5) : 1.0);
  const double ram = 1.0 + 0.2 * mach * mach * (setting == 2 ? 1.0 : 0.6);
  const double staticThrust[3] = {600.0, 9500.0, 15000.0};
  return staticThrust[setting] * std::pow(sigma, 0.8) * ram * (setting == 0 ? 1.0 / ram : 1.0);
}

std::unique_ptr<AeroData> FighterAero() {
  auto aero = std::make_unique<AeroData>();
  aero->mach = kAeroMach;
  aero->alpha = kAeroAlpha;
  aero->numMach = static_cast<int32_t>(kAeroMach.size());
  aero->numAlpha = static_cast<int32_t>(kAeroAlpha.size());
  for (float m : kAeroMach) {
    for (float a : kAeroAlpha) {
      const double cl = Lift(m, a);
      aero->clift.push_back(Rounded(cl));
      // The records keep drag as used; the text form holds it divided by 1.5.
      aero->cdrag.push_back(Rounded(Drag(m, cl) / 1.5) * 1.5f);
      aero->cy.push_back(Rounded(-0.012 + 0.0001 * a));
    }
  }
  aero->clFactor = aero->cdFactor = aero->cyFactor = 1.0f;
  return aero;
}

std::unique_ptr<EngineData> FighterEngine() {
  auto engine = std::make_unique<EngineData>();
  engine->thrustFactor = 1.0f;
  engine->fuelFactor = 1.0f;
  engine->mach = kEngineMach;
  engine->alt = kEngineAlt;
  engine->numMach = static_cast<int32_t>(kEngineMach.size());
  engine->numAlt = static_cast<int32_t>(kEngineAlt.size());
  for (int setting = 0; setting < 3; ++setting) {
    for (float h : kEngineAlt) {
      for (float m : kEngineMach) engine->thrust[setting].push_back(static_cast<float>(std::round(Thrust(setting, h, m))));
    }
  }
  engine->ComputeHasAB();
  return engine;
}

std::unique_ptr<RollData> FighterRoll() {
  auto roll = std::make_unique<RollData>();
  roll->alpha = kRollAlpha;
  roll->qbar = kRollQbar;
  roll->numAlpha = static_cast<int32_t>(kRollAlpha.size());
  roll->numQbar = static_cast<int32_t>(kRollQbar.size());
  for (float a : kRollAlpha) {
    for (float q : kRollQbar) {
      const double authority = std::min(q / 300.0, 1.0) * (1.0 - a / 45.0);
      roll->roll.push_back(std::round(20.0 + 200.0 * authority));
    }
  }
  roll->rollScale = 1.0f;
  return roll;
}

std::unique_ptr<LimiterSet> FighterLimiters() {
  auto limiters = std::make_unique<LimiterSet>();
  // 0: the negative g limit; 1: the CAT I g limit over alpha; 6: the CAT III alpha ceiling.
  limiters->SetLimiter(0, std::make_unique<ValueLimiter>(-3.0f));
  limiters->SetLimiter(1, std::make_unique<ValueLimiter>(7.3f));
  limiters->SetLimiter(6, std::make_unique<ValueLimiter>(16.0f));
  limiters->SetLimiter(2, std::make_unique<ThreePointLimiter>(0.0f, 1.0f, 20.0f, 0.6f, 30.0f, 0.2f));
  limiters->SetLimiter(4, std::make_unique<LineLimiter>(0.0f, 1.0f, 180.0f, 0.5f));
  limiters->SetLimiter(7, std::make_unique<RangeLimiter>(-3.0f, 3.0f));
  limiters->SetLimiter(10, std::make_unique<LineLimiter>(100.0f, 1.4f, 1500.0f, 0.6f));
  // 14: the stores' drag coefficient per drag index unit, by Mach: 0.0004 x Mach, so that a
  // hundred units about double the clean zero-lift drag at Mach 0.5 (a few racks and missiles
  // cost a few knots, not the aircraft's flight).
  limiters->SetLimiter(14, std::make_unique<GainLimiter>(0.0004f));
  return limiters;
}

void FillInputs(std::array<float, AeroInput::count>& in) {
  in[AeroInput::emptyWeight] = 9700.0f;
  in[AeroInput::area] = 186.0f;
  in[AeroInput::fuelCapacity] = 4400.0f;
  in[AeroInput::aoaMax] = 25.0f;
  in[AeroInput::aoaMin] = -5.0f;
  in[AeroInput::betaMax] = 10.0f;
  in[AeroInput::betaMin] = -10.0f;
  in[AeroInput::maxGs] = 7.3f;
  in[AeroInput::maxRoll] = 180.0f * 0.01745329f;
  in[AeroInput::minVcas] = 140.0f;
  in[AeroInput::maxVcas] = 710.0f;
  in[AeroInput::cornerVcas] = 440.0f;
  // The AI climbs at most 30 degrees on the route, and only above 200 knots less 3 knots a
  // thousand feet.
  in[AeroInput::aiPitchLimit] = 30.0f * 0.01745329f;
  in[AeroInput::numGear] = 3.0f;
  // Legs: x aft of the nose point, y, extended z, strut rest angle (degrees), spare.
  const float legs[3][5] = {{10.0f, 0.0f, 6.0f, 90.0f, 0.0f}, {27.0f, 4.0f, 6.0f, 90.0f, 0.0f}, {27.0f, -4.0f, 6.0f, 90.0f, 0.0f}};
  for (int leg = 0; leg < 3; ++leg) {
    for (int c = 0; c < AeroInput::kGearRowSize; ++c) in[AeroInput::gearFirst + leg * AeroInput::kGearRowSize + c] = legs[leg][c];
  }
  in[AeroInput::noseX] = 22.0f;
  in[AeroInput::tailX] = -22.0f;
  in[AeroInput::wingSpan] = 26.7f;
  in[AeroInput::bellyZ] = 2.5f;
  in[AeroInput::minAiSpeed] = 200.0f;
}

void FillAux(AuxAeroData& aux) {
  // The keywords' defaults, as the text form applies them, then the fighter's own values.
  ApplyKeywordDefaults(&aux, AuxAeroDataRows());
  aux.normSpoolRate = 0.7f;
  aux.abSpoolRate = 0.4f;
  aux.jfsSpinTime = 240.0f;
  aux.jfsSpoolUpRate = 15.0f;
  aux.jfsSpoolUpLimit = 0.25f;
  aux.lightupSpoolRate = 10.0f;
  aux.flameoutSpoolRate = 5.0f;
  aux.jfsRechargeTime = 60.0f;
  aux.mainGenRpm = 0.63f;
  aux.stbyGenRpm = 0.6f;
  aux.sinkRate = 12.0f;
  aux.landingAOA = 12.5f;
  aux.landingNoseAngle = 14.0f;
  // Trailing-edge flaps in two stages to 20 degrees, leading-edge flaps in one to 25.
  aux.hasTef = 2;
  aux.tefMaxAngle = 20.0f;
  aux.tefNStages = 2;
  aux.tefRate = 5.0f;
  aux.hasLef = 2;
  aux.lefMaxAngle = 25.0f;
  aux.lefNStages = 1;
  aux.lefRate = 5.0f;
  aux.maxFlapVcas = 370.0f;
  // A light fighter: the engagement table's class 1.
  aux.CombatClass = 1;
  aux.flapVcasRange = 130.0f;
  // The 4,400 lb inside in six tanks: reservoirs, fuselage and wings, with their transfer rates.
  aux.fuelFwdRes = 330.0f, aux.fuelAftRes = 330.0f;
  aux.fuelFwd1 = 1200.0f, aux.fuelAft1 = 1200.0f;
  aux.fuelWingFr = 670.0f, aux.fuelWingAl = 670.0f;
  aux.fuelFwd1Rate = aux.fuelAft1Rate = 25.0f;
  aux.fuelWingFrRate = aux.fuelWingAlRate = 20.0f;
  aux.fuelWingExtRate = aux.fuelClineRate = 30.0f;
  aux.fuelMinFwd = 300.0f, aux.fuelMinAft = 200.0f;
  aux.nChaff = 30;
  aux.nFlare = 15;
  // The dispenser's voice: low, flare release, program start and out.
  aux.sndBBChaffFlareLow = 184, aux.sndBBFlare = 138, aux.sndBBChaffFlare = 183, aux.sndBBChaffFlareOut = 185;
  aux.nEngines = 1;
  // The engine's nozzle at the tail, where its contrail and smoke start.
  aux.engine1Location[0] = -22.0f;
  // The model's surfaces (degrees) and how fast the slow ones move (degrees per second).
  aux.aileronMaxAngle = 20.0f;
  aux.elevonMaxAngle = 25.0f;
  aux.rudderMaxAngle = 30.0f;
  aux.airbrakeMaxAngle = 60.0f;
  aux.canopyMaxAngle = 30.0f;
  aux.canopyRate = 10.0f;
  // A drag chute for short landings, torn off above 190 knots.
  aux.dragChuteCd = 0.4f;
  aux.dragChuteMaxSpeed = 190.0f;
  // Its cockpit lights, gear and fuel cautions are the F-16's, and it breaks up as one.
  aux.IsF16 = 1;
  // A light smoke trail at cruise power: the eyes see it a little farther.
  aux.engineSmokes = 1;
  aux.gunLocation[0] = 6.0f, aux.gunLocation[1] = -2.0f, aux.gunLocation[2] = 0.5f;
  // The boom's receptacle behind the canopy on the spine; refuelled at 310 knots, 22,500 ft,
  // easing its closure within 1,000 ft of the station.
  aux.refuelLocation[0] = 8.0f, aux.refuelLocation[1] = 0.0f, aux.refuelLocation[2] = -3.0f;
  aux.refuelSpeed = 310.0f;
  aux.refuelAltitude = 22500.0f;
  aux.decelDistance = 1000.0f;
  aux.wingTipLocation[0] = -4.0f, aux.wingTipLocation[1] = 13.35f, aux.wingTipLocation[2] = 0.0f;
  aux.fuelFlowFactorNormal = 0.25f;
  aux.fuelFlowFactorAb = 0.65f;
  aux.minFuelFlow = 1200.0f;
  aux.EyeFromCGfwd = 12.0f;
  aux.EyeFromCGup = 3.0f;
  aux.maxRippleCount = 19;
  // The AI banks gently on the route: its roll command fades out towards 70 degrees of bank.
  aux.rollLimitForAiInWP = 60.0f;
  // How close an AI pilot lets an identified fighter of this type come before its missiles
  // threaten: 8 nm, and 2, 4 or 6 nm more above 5,000, 18,000 and 28,000 ft; up to 3 nm more the
  // longer it has locked on.
  aux.MaxMARIdedStart = 8.0f;
  aux.AddMARIded5k = 2.0f;
  aux.AddMARIded18k = 4.0f;
  aux.AddMARIded28k = 6.0f;
  aux.AddMARIdedSpike = 3.0f;
  // Fuel: joker at half the internal fuel, bingo at a fifth, fumes at a fifteenth; an AI pilot at
  // bingo farther than 40 nm from a friendly airbase turns for home.
  aux.jokerFactor = 2.0f, aux.bingoFactor = 5.0f, aux.fumesFactor = 15.0f;
  aux.BingoReturnDistance = 40.0f;
  // The terrain-following system and its law.
  aux.Has_TFR = 1;
  aux.TFR_MaxRoll = 20.0f;
  aux.TFR_Gain = 0.01f;
  aux.TFR_Corner = 350.0f;
  aux.TFR_LimitMX = 0;
  aux.TFR_lookAhead = 4000.0f;
  aux.TFR_Clearance = 200.0f;
  aux.TFR_HardG = 6.0f, aux.TFR_MedG = 4.0f, aux.TFR_SoftG = 2.0f;
  aux.PID_K = 0.5f, aux.PID_KI = 0.0f, aux.PID_KD = 0.39f;
  aux.EVA_Gain = 5.0f;
  // The pod's warnings: fly up inside the first multiplier times the ride's pull-up radius,
  // obstacle inside the second; slow below 60 % of the 350-knot corner speed. The lookahead also
  // sets the look-down probe's distance. The pod's camera sits under the intake.
  aux.EVA1_SoftFactor = 0.6f, aux.EVA2_SoftFactor = 0.4f;
  aux.EVA1_MedFactor = 0.8f, aux.EVA2_MedFactor = 0.6f;
  aux.EVA1_HardFactor = 1.2f, aux.EVA2_HardFactor = 0.9f;
  aux.SlowPercent = 0.6f;
  aux.LantirnCameraX = 10.0f, aux.LantirnCameraY = 2.0f, aux.LantirnCameraZ = 5.0f;
}

// The tanker: a four-engined transport of 120,000 lb empty and 2,400 sq ft of wing on the
// fighter's lift and drag tables, four times the fighter's dry thrust and no afterburner, 2.5 g.
void FillTankerInputs(std::array<float, AeroInput::count>& in) {
  FillInputs(in);
  in[AeroInput::emptyWeight] = 120000.0f;
  in[AeroInput::area] = 2400.0f;
  in[AeroInput::fuelCapacity] = 80000.0f;
  in[AeroInput::aoaMax] = 15.0f;
  in[AeroInput::maxGs] = 2.5f;
  in[AeroInput::maxRoll] = 45.0f * 0.01745329f;
  in[AeroInput::maxVcas] = 400.0f;
  in[AeroInput::cornerVcas] = 300.0f;
  in[AeroInput::aiPitchLimit] = 15.0f * 0.01745329f;
  const float legs[3][5] = {{20.0f, 0.0f, 9.0f, 90.0f, 0.0f}, {75.0f, 12.0f, 9.0f, 90.0f, 0.0f}, {75.0f, -12.0f, 9.0f, 90.0f, 0.0f}};
  for (int leg = 0; leg < 3; ++leg) {
    for (int c = 0; c < AeroInput::kGearRowSize; ++c) in[AeroInput::gearFirst + leg * AeroInput::kGearRowSize + c] = legs[leg][c];
  }
  in[AeroInput::noseX] = 75.0f;
  in[AeroInput::tailX] = -75.0f;
  in[AeroInput::wingSpan] = 145.0f;
  in[AeroInput::bellyZ] = 6.0f;
  in[AeroInput::minAiSpeed] = 180.0f;
}

std::unique_ptr<EngineData> TankerEngine() {
  auto engine = FighterEngine();
  engine->thrustFactor = 4.0f;
  engine->thrust[2] = engine->thrust[1];  // the same table twice: no afterburner
  engine->ComputeHasAB();
  return engine;
}

void FillTankerAux(AuxAeroData& aux) {
  FillAux(aux);
  aux.IsF16 = 0;
  aux.CombatClass = 0;
  aux.nEngines = 4;
  aux.Has_TFR = 0;
  aux.hasLef = 0;
  aux.maxFlapVcas = 250.0f;
  aux.nChaff = aux.nFlare = 0;
  aux.gunLocation[0] = aux.gunLocation[1] = aux.gunLocation[2] = 0.0f;
  // The 80,000 lb inside: the reservoirs, the fuselage tanks and the wings.
  aux.fuelFwdRes = 2000.0f, aux.fuelAftRes = 2000.0f;
  aux.fuelFwd1 = 20000.0f, aux.fuelAft1 = 20000.0f;
  aux.fuelWingFr = 18000.0f, aux.fuelWingAl = 18000.0f;
  aux.fuelFwd1Rate = aux.fuelAft1Rate = 200.0f;
  aux.fuelWingFrRate = aux.fuelWingAlRate = 150.0f;
  aux.minFuelFlow = 4800.0f;
  aux.wingTipLocation[0] = -10.0f, aux.wingTipLocation[1] = 72.5f, aux.wingTipLocation[2] = 0.0f;
  aux.EyeFromCGfwd = 60.0f;
  // One boom under the tail. Its racetrack's legs, 25, 60 and 25 nm, are those a receiver of
  // its own type would ask for (the track takes each receiver's legs).
  aux.TankerType = 1;
  aux.TankerNBooms = 1;
  aux.TankerDrogueId = kTankerBoomModel;
  aux.shortLeg = 25.0f;
  aux.longLeg = 60.0f;
  aux.refuelLocation[0] = aux.refuelLocation[1] = aux.refuelLocation[2] = 0.0f;
}

std::unique_ptr<AeroDataSet> Tanker() {
  auto set = std::make_unique<AeroDataSet>();
  set->name = kTankerName;
  FillTankerInputs(set->inputData);
  set->aeroData = FighterAero();
  set->engineData = TankerEngine();
  set->fcsData = FighterRoll();
  set->limiters = FighterLimiters();
  set->auxaeroData = std::make_unique<AuxAeroData>();
  FillTankerAux(*set->auxaeroData);
  return set;
}

std::unique_ptr<AeroDataSet> LightFighter() {
  auto set = std::make_unique<AeroDataSet>();
  set->name = kFighterName;
  FillInputs(set->inputData);
  set->aeroData = FighterAero();
  set->engineData = FighterEngine();
  set->fcsData = FighterRoll();
  set->limiters = FighterLimiters();
  set->auxaeroData = std::make_unique<AuxAeroData>();
  FillAux(*set->auxaeroData);
  return set;
}

void WriteWith(const Installation& data, const std::string& name, int flags, const AeroDataSet& set, bool binary) {
  const std::string path = data.PathOf(name);
  data.MakeFolder("sim\\acdata");
  const std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), flags));
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  if (binary) {
    set.WriteBinary(*file);
  } else {
    set.WriteText(*file);
  }
  if (file->Close() != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WriteSampleAeroData(const Installation& data) {
  data.WriteText("sim\\acdata\\actypes.lst",
                 "2\n"
                 "; The aircraft types, in airframe type index order: one base name a line, whose\n"
                 "; .bad (binary) or .dat (text) file in this folder holds the type's flight model data.\n" +
                     std::string(kFighterName) + "\n" + kTankerName + "\n");
  const std::unique_ptr<AeroDataSet> sets[] = {LightFighter(), Tanker()};
  for (const std::unique_ptr<AeroDataSet>& set : sets) {
    const std::string base = "sim\\acdata\\" + set->name;
    WriteWith(data, base + ".dat", SimlibFlag::write, *set, false);
    WriteWith(data, base + ".bad", SimlibFlag::write | SimlibFlag::binary, *set, true);
  }
}
