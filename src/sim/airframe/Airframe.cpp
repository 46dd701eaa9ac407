// AirframeClass: construction, Init and Reinit, the frame step and the model kinds.
#include "sim/airframe/Airframe.h"

#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "app/PlayerOptions.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/AirframeOwner.h"
#include "sim/airframe/HeliModel.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

// Sim status bits a ground start sets on the aircraft (its lights).
constexpr int32_t kGroundStartStatus = 0x2000 | 0x4000 | 0x8000;
// 60 % of a speed in knots, in feet per second (0.6 x 1.687836).
constexpr float kMinimumSpeedShare = 1.0127016f;
// The internal tanks' shares of the capacity and their transfer rates (pounds per second) when a
// type does not give its own.
constexpr float kReservoirShare = 0.075f, kWingShare = 0.077f;
constexpr float kFuselageRate = 22.222221f, kWingRate = 6.6666665f, kExternalWingRate = 33.333332f,
                kCentreRate = 20.0f;

}  // namespace

bool gHiddenVariant = false;

AirframeClass::AirframeClass(SimMoverClass* owner) : platform(owner) {
  vehicleIndex = kDefaultType;
  pitchGain = slot11Gain = yawGain = 1.0f;
  weightRatio = 1.0f;
  gsLimit = 9.0f;
  departureAmplitude1 = departureAmplitude2 = 15.0f;
  gearHandle = -1.0f;
  hookCmd = -1.0f;
  pitchDamping = 0.9f;
  yawGain1 = 0.7f, yawGain2 = 1.0f, yawGain3 = 1.0f, yawGain4 = 2.0f;
  epuSwitch = kEpuNorm;
  jfsCharge = 100.0f;
  lastNzcgw = 1.0f;
  flags |= InAir | InitialSpeedPending;
  EngineConstruction();
}

AirframeClass::~AirframeClass() = default;

AirframeOwner& AirframeClass::Owner() const {
  static NoAirframeOwner none;
  return owner != nullptr ? *owner : none;
}

int AirframeClass::NumGear() const {
  if (inputData == nullptr) return 0;
  return std::clamp(static_cast<int>(std::lround(inputData[AeroInput::numGear])), 0, AeroInput::kMaxGear);
}

float AirframeClass::GearValue(int leg, int column) const {
  return TypeInput(AeroInput::gearFirst + leg * AeroInput::kGearRowSize + column);
}

float AirframeClass::TypeInput(int index) const {
  return inputData != nullptr && index >= 0 && index < AeroInput::count ? inputData[index] : 0.0f;
}

bool AirframeClass::IsPlayer() const {
  return platform != nullptr && platform->IsEntityFlagSet(LocalFlag::flownByPlayer);
}

float* AirframeClass::AngleTable() {
  float* table = platform != nullptr ? platform->AngleTable() : nullptr;
  return table != nullptr ? table : ownAngles_.data();
}

const float* AirframeClass::AngleTable() const {
  const float* table = platform != nullptr ? platform->AngleTable() : nullptr;
  return table != nullptr ? table : ownAngles_.data();
}

bool AirframeClass::Init(int32_t index) {
  if (index < 0) {
    MonoPrint("Unknown airframe index %d, using F16 instead\n", index);
    index = kDefaultType;
  }
  const AeroDataSet* set = AeroDataSetAt(index);
  if (set == nullptr) {
    LogPrint(LogCat::airframe, LogLevel::warn, "Airframe type %d is not in the aero data table (%d types)", index,
             AeroDataSetCount());
    return false;
  }
  if (!set->IsValid()) {
    LogPrint(LogCat::airframe, LogLevel::warn, "Aircraft of airframe type %d (%s) refused: its aero data were refused: %s",
             index, set->name.c_str(), set->problem.c_str());
    return false;
  }
  ReadData(index);
  aeroData = set->aeroData.get();
  auxaeroData = set->auxaeroData.get();
  engineData = set->engineData.get();
  rollData = set->fcsData.get();
  return true;
}

void AirframeClass::ReadData(int index) {
  const AeroDataSet& set = *AeroDataSetAt(index);
  inputData = set.inputData.data();
  vehicleIndex = static_cast<int16_t>(index);
  // Above 3 the initial speed is a true airspeed in ft/s; Atmosphere turns the knots back.
  mach = initSpeed > 3.0f ? initSpeed * kKnotsPerFootPerSecond : initSpeed;
  x = initX, y = initY, z = initZ;
  sigma = initHeading;
  weight = emptyWeight = TypeInput(AeroInput::emptyWeight);
  area = TypeInput(AeroInput::area);
  const float capacity = InternalFuelCapacity();
  if (initFuel >= 0.0f && initFuel <= capacity) {
    fuel = initFuel;
  } else if (initFuel > capacity) {
    fuel = capacity;
    externalFuel = initFuel - capacity;
  } else {
    fuel = capacity;
  }
  weight += externalFuel + fuel;
  aoaMax = TypeInput(AeroInput::aoaMax);
  aoaMin = TypeInput(AeroInput::aoaMin);
  betaMax = TypeInput(AeroInput::betaMax);
  betaMin = TypeInput(AeroInput::betaMin);
  maxGs = gsLimit = TypeInput(AeroInput::maxGs);
  maxRoll = TypeInput(AeroInput::maxRoll);
  minVcas = TypeInput(AeroInput::minVcas);
  maxVcas = maxVcasCopy = TypeInput(AeroInput::maxVcas);
  cornerVcas = TypeInput(AeroInput::cornerVcas);
  const int legs = NumGear();
  gear = std::make_unique<GearData[]>(static_cast<size_t>(legs));
  if (legs > 1) flags |= MultiGear;
  limiters = set.limiters.get();
}

void AirframeClass::InitFuelTanks() {
  const AuxAeroData* aux = auxaeroData;
  tankCapacity.fill(0.0f);
  tankRate.fill(0.0f);
  if (aux != nullptr && (aux->fuelFwdRes != 0.0f || aux->fuelAftRes != 0.0f)) {
    tankCapacity = {aux->fuelFwdRes, aux->fuelAftRes, aux->fuelFwd1, aux->fuelAft1, aux->fuelWingFr, aux->fuelWingAl,
                    0.0f, 0.0f, 0.0f};
    tankRate = {0.0f, 0.0f, aux->fuelFwd1Rate, aux->fuelAft1Rate, aux->fuelWingFrRate, aux->fuelWingAlRate,
                aux->fuelWingExtRate, aux->fuelWingExtRate, aux->fuelClineRate};
  } else {
    const float c = InternalFuelCapacity();
    const float fuselage = (c - 2.0f * (kWingShare * c + kReservoirShare * c)) / 2.0f;
    tankCapacity = {kReservoirShare * c, kReservoirShare * c, fuselage, fuselage, kWingShare * c, kWingShare * c,
                    0.0f, 0.0f, 0.0f};
    tankRate = {0.0f, 0.0f, kFuselageRate, kFuselageRate, kWingRate, kWingRate, kExternalWingRate, kExternalWingRate,
                kCentreRate};
  }
  AddExternalTankFuel();
  tankRate[FwdRes] = tankRate[AftRes] = 0.0f;
  // What Init loaded (initFuel may be -1, a full load). Fuel the tanks cannot hold is dropped, and
  // its weight with it.
  const float loaded = fuel + externalFuel;
  SetFuel(loaded);
  weight -= loaded - (fuel + externalFuel);
}

void AirframeClass::Reinit(int32_t index, bool noSwitch) {
  (void)index;  // the type was taken by Init
  InitFuelTanks();
  mass = weight * kSlugsPerPound;
  weightRatio = emptyWeight > 0.0f ? weight / emptyWeight : 1.0f;
  Atmosphere();
  if (IsSet(InAir)) {
    // An air start flies from the first step: its engine runs on main fuel while the trim finds
    // the throttle (the aircraft's hot start follows and finds it running).
    HotStartEngine();
    fuelSwitches &= ~kMasterFuelOff;
    InitializeEOM();
    Trim();
  } else {
    vt = 0.0f;
    thrustCmd = 0.0f;
    speedBrake = 0.0f;
    gearPos = gearHandle = 1.0f;
    if (!noSwitch && platform != nullptr) {
      if (IsRealisticAvionics()) {
        platform->ClearStatusBit(kGroundStartStatus);
      } else {
        platform->SetStatusBit(kGroundStartStatus);
      }
    }
    flags &= ~InitialSpeedPending;
    speedBrakeCmd = 0.0f;
    effectiveThrottle = -1.0f;
    sigma = initHeading;
    InitializeEOM();
    Aerodynamics();
    SetGains();
  }
  TerrainUnder(x, y, &groundZ, groundNormal);
  xBase = static_cast<float>(x), yBase = static_cast<float>(y);
  xDelta = yDelta = 0.0f;
  ApplyCatIIIDefault();
  if (IsPlayer()) parkingBrakeLatch = speedBrakeOneShot = 0;
  if (auxaeroData != nullptr) jfsTimeLeft = auxaeroData->jfsSpinTime;
}

void AirframeClass::ApplyCatIIIDefault() {
  if (g_bCATIIIDefault && IsRealisticAvionics() && IsPlayer()) flags |= CATIII;
}

void AirframeClass::Exec() { Exec(CurrentFrameTiming()); }

void AirframeClass::Exec(const SimFrameTiming& frame) {
  if (heliModel != nullptr && modelKind == kHeliModel) {
    HelicopterModelStep(frame.majorSec);
    return;
  }
  // A refused or missing type has nothing to fly on.
  if (aeroData == nullptr) return;
  if (modelKind == kSimpleModel && !IsSet(OnCarrier)) {
    Atmosphere();
    Aerodynamics();
    MoveSurfaces(frame.majorSec);
    EngineModel(frame.majorSec);
    Accelerometers();
    SimpleModel(frame.majorSec);
    return;
  }
  for (int step = 0; step < frame.minorCount; ++step) FullModelStep(frame.minorSec);
}

void AirframeClass::FullModelStep(float dt) {
  Atmosphere();
  FlightControlSystem(dt);
  Aerodynamics();
  EngineModel(dt);
  Accelerometers();
  EquationsOfMotion(dt);
}

int AirframeClass::SetModelKind(int kind) {
  const int previous = modelKind;
  modelKind = kind;
  // Leaving the simplified or helicopter model restarts the full model from the current state;
  // the kind is set first so that the restart is the full model's, whichever kind was left.
  if (kind != previous && previous != kFullModel && kind == kFullModel) ResetModel();
  return previous;
}

void AirframeClass::ResetModel() {
  if (modelKind == kHeliModel) {
    if (heliModel == nullptr) heliModel = std::make_unique<HeliModel>(platform, HelicopterTypeForPlayer());
    heliModel->SetControls(0.0f, 0.0f, 0.0f, 0.0f);
    heliModel->Place(x, y, z);
  } else {
    if (IsSet(InAir)) {
      if (!IsPlayer()) {
        vt = std::max(vt, kMinimumSpeedShare * minVcas);
        vcas = vt * kKnotsPerFootPerSecond;
      }
      if (!IsSet(GearFailed)) {
        gearPos = 0.0f;
        gearHandle = -1.0f;
      }
      flags &= ~(EngineHold | InitialSpeedPending);
    } else {
      xBase = static_cast<float>(x), yBase = static_cast<float>(y);
      xDelta = yDelta = 0.0f;
      if (!IsSet(GearFailed)) gearPos = gearHandle = 1.0f;
      flags &= ~InitialSpeedPending;
    }
    ReinitializeEOM();
  }
  ApplyCatIIIDefault();
  if (auxaeroData != nullptr) jfsTimeLeft = auxaeroData->jfsSpinTime;
}

int AirframeClass::HelicopterTypeForPlayer() const {
  // The built-in handles that pick the helicopter types belong to the hidden variant, which this
  // program does not carry: every player flies the general type.
  return 3;
}

void AirframeClass::HelicopterModelStep(float T) {
  MoveSurfaces(T);
  EngineModel(T);
  throtl = std::max((rpm - 0.75f) / 0.25f, 0.0f);
  heliModel->SetControls(pstick, rstick, throtl, ypedal);
  heliModel->Step();
  const HeliModel& m = *heliModel;
  x = m.x, y = m.y, z = m.z;
  phi = m.phi, theta = m.theta, psi = m.psi, p = m.p, q = m.q, r = m.r;
  xdot = m.xdot, ydot = m.ydot, zdot = m.zdot, vcas = m.vcas, alpha = m.alpha, beta = m.beta;
  gmma = m.gmma, mu = m.mu, sigma = m.sigma, vt = m.vt;
  const bool belowMea = -z < simhook::MinimumEnrouteAltitude(static_cast<float>(x), static_cast<float>(y));
  if (IsSet(InAir) && belowMea && groundZ - z <= 5.0) {
    flags &= ~InAir;
    z = groundZ - 5.0;
  }
}

void TerrainUnder(double x, double y, float* groundZ, float normal[3]) {
  // The terrain gives heights; its normal is taken from the slope over a few feet around.
  constexpr float kSpan = 10.0f;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  *groundZ = simhook::GroundLevel(fx, fy);
  const float dzdx = (simhook::GroundLevel(fx + kSpan, fy) - simhook::GroundLevel(fx - kSpan, fy)) / (2.0f * kSpan);
  const float dzdy = (simhook::GroundLevel(fx, fy + kSpan) - simhook::GroundLevel(fx, fy - kSpan)) / (2.0f * kSpan);
  const float length = std::sqrt(dzdx * dzdx + dzdy * dzdy + 1.0f);
  normal[0] = dzdx / length;
  normal[1] = dzdy / length;
  normal[2] = -1.0f / length;
}
