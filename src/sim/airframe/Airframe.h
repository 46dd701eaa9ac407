#pragma once
// AirframeClass: the flight model of one aircraft. The aircraft that owns it (platform) sets the
// initial conditions, calls Init with the airframe type index of its class data, then Reinit, and
// from then on Exec once per sim frame (RemoteUpdate instead for an aircraft another machine
// flies). Everything else is called between frames on the SimLoop thread.
//
// The model runs in one of three kinds: the full model (0) in the sim driver's minor steps, the
// simplified model (1) once per frame, or a helicopter model object (2) that drives the airframe.
// A full-model frame is, for each of the frame's minor steps (Exec's argument):
//
//   Atmosphere -> FlightControlSystem -> Aerodynamics -> EngineModel -> Accelerometers
//     -> EquationsOfMotion (whose first step is BodyRates)
//
// Units are English: feet, seconds, pounds, slugs, knots for calibrated airspeed; angles in
// radians except alpha and beta (degrees). The world has x north, y east, z down.
//
// Cost: one minor step is a few hundred float operations and allocates nothing; the type data
// are shared by every aircraft of the type, and table look-ups keep their last intervals here.
#include <array>
#include <cstdint>
#include <memory>

#include "sim/core/objects/SimGeometry.h"
#include "sim/core/base/SimMath.h"

class AirframeOwner;
class SimBrain;
class SimMoverClass;
class LimiterSet;
class HeliModel;
struct AeroData;
struct AuxAeroData;
struct EngineData;
struct RollData;
struct SimFrameTiming;

// One landing-gear leg.
struct GearData {
  enum Status : uint32_t { kDamaged = 0x1, kBroken = 0x2, kDoorHeld = 0x4, kShownBroken = 0x8 };
  float strength = 100.0f;
  float strutDeflection = 0.0f;
  float spare = 0.0f;
  uint32_t status = 0;
  float wheelSpeed = 0.0f;
};

// A filter record: a lag or integrator uses the first four floats, a second-order filter all six.
union FilterRecord {
  LagState lag;
  SecondOrderState second;
  FilterRecord() : second() {}
  // Every float of the record takes the value.
  void Fill(float value) { second = {value, value, value, value, value, value}; }
};


// The tanks of the three tank arrays.
enum FuelTank : int {
  FwdRes = 0, AftRes = 1, Fwd1 = 2, Aft1 = 3, WingFr = 4, WingAl = 5, ExtRight = 6, ExtLeft = 7, ExtCentre = 8,
  kTankCount = 9,
};

class AirframeClass {
 public:
  // The flags bits.
  enum Flag : uint32_t {
    ComputerFlown = 0x1,
    InAir = 0x2,
    InitialSpeedPending = 0x4,
    WheelBrakes = 0x8,
    Refueling = 0x10,
    AOAMode = 0x20,
    AutoModeSelect = 0x40,
    ForcedGMode = 0x80,
    ForcedAOAMode = 0x400,
    GearFailed = 0x800,
    WeightOnWheels = 0x1000,
    Forgiving = 0x2000,
    NoFuelBurn = 0x4000,
    EngineHold = 0x8000,
    AfterburnerLock = 0x10000,
    ManualPitchOverride = 0x40000,
    LowSpeedHorn = 0x80000,
    HornSilenced = 0x100000,
    CATIII = 0x200000,
    NoseSteering = 0x400000,
    OnRunway = 0x800000,
    MultiGear = 0x1000000,
    GearBroken = 0x2000000,
    OnAirstrip = 0x4000000,
    EngineOff = 0x8000000,
    JfsRunning = 0x10000000,
    OnCarrier = 0x40000000,
    TailHookDown = 0x80000000u,
  };
  enum ModelKind : int32_t { kFullModel = 0, kSimpleModel = 1, kHeliModel = 2 };
  // fuelSwitches
  static constexpr int32_t kExternalTransferWing = 0x1, kMasterFuelOff = 0x2, kRefuelDoorOpen = 0x4;
  // fuelQtySelector and fuelPump
  enum FuelSelector : int32_t { kSelectNorm = 0, kSelectReservoir, kSelectIntWing, kSelectExtWing, kSelectExtCentre,
                                kSelectTest };
  enum FuelPump : int32_t { kPumpOff = 0, kPumpNorm, kPumpAft, kPumpFwd };
  // airSource and epuSwitch
  enum AirSource : int32_t { kAirOff = 0, kAirNorm, kAirDump, kAirRam };
  enum EpuSwitch : uint8_t { kEpuOff = 0, kEpuNorm = 1, kEpuOn = 2 };
  // engineSystems
  static constexpr int32_t kEpuRunning = 0x4, kEpuExhausted = 0x8, kStandbyGenerator = 0x40,
                           kStandbyGeneratorFailed = 0x80, kMainGenerator = 0x400, kMainGeneratorFailed = 0x800;
  // hydraulics
  static constexpr uint8_t kHydraulicA = 0x1, kHydraulicB = 0x2, kHydraulicAFailed = 0x4, kHydraulicBFailed = 0x8;
  // The fuel-low lights of the failure system.
  static constexpr int kForwardFuelLow = 22, kAftFuelLow = 23;
  static constexpr int kDefaultType = 4;
  static constexpr float kSlugsPerPound = 1.0f / kGravity;

  explicit AirframeClass(SimMoverClass* owner);
  ~AirframeClass();
  AirframeClass(const AirframeClass&) = delete;
  AirframeClass& operator=(const AirframeClass&) = delete;

  // Copies the type's data. A type whose aero data were refused is refused here too (false, with
  // a message): the airframe then has no type data and its steps do nothing.
  bool Init(int32_t index);
  void Reinit(int32_t index, bool noSwitch);
  // One sim frame of the given lengths: the simplified and helicopter models step once by the
  // major frame, the full model minorCount times by the minor step. Without lengths, the sim
  // driver's present frame.
  void Exec(const SimFrameTiming& frame);
  void Exec();
  // Switches the model kind; the previous kind.
  int SetModelKind(int kind);
  void ResetModel();
  // Follows an aircraft another machine moves.
  void RemoteUpdate();

  // Air data, load factors and weight bookkeeping.
  void Atmosphere();
  static float StandardAtmosphere(float altitude, float* temperatureRatio, float* densityRatio);
  static float CalcMach(float vcas, float pressureRatio);
  float CalcTrueAirspeedKnots(float vcas) const;
  void Accelerometers();
  void AddWeight(float pounds, float drag, float arm);
  void RemoveWeight(float pounds, float drag, float arm);
  bool AddFuel(float pounds);
  void FillFuel();
  void AddExternalTankFuel();

  // Body rates and, on the ground, the contact of the gear, tips, nose, tail and belly (minor
  // step T); the first step of EquationsOfMotion.
  void BodyRates(float T);

  // Aerodynamics and attitude (AirframeAero.cpp): coefficients, slopes and the aerodynamic
  // accelerations; the angle table and body matrix from alpha, beta and the flight-path angles;
  // alpha and beta towards their commands (continuous through 180 degrees); the resets of a fresh
  // start and of the full model resuming; the trimmed air start.
  void Aerodynamics();
  void CalcBodyOrientation();
  void FilterAlpha(float command, float T);
  void FilterBeta(float command, float T);
  void InitializeEOM();
  void ReinitializeEOM();
  void Trim();
  static float SecantStep(float x1, float x2, float f1, float f2);
  // The simplified model's frame (AirframeSimple.cpp), and the helicopter model's.
  void SimpleModel(float T);
  void HelicopterModelStep(float T);

  // The flight control system (AirframeFcs.cpp, AirframeDeparture.cpp): one minor step of it,
  // its gains, the three channels, the roll-rate command and the departure model.
  void FlightControlSystem(float T);
  void SetGains();
  void Pitch(float T);
  void Roll(float T);
  void Yaw(float T);
  void RollRateCommand(float command, float T);
  void Departure();

  // Surfaces and switches (AirframeSurfaces.cpp).
  void MoveSurfaces(float dt);
  void ToggleParkingBrake();
  void SetParkingBrake();
  void ReleaseParkingBrake();
  void ToggleSpeedBrake();
  void ToggleHook();
  void HookUp();
  void HookDown();
  void TEFClose();
  void TEFInc();
  void TEFDec();
  void TEFTakeoff();
  void LEFClose();
  void LEFMax();
  void LEFInc();
  void LEFDec();
  void LEFGround();
  void ScheduleFlaps(bool on);
  void ToggleCanopy();
  void ToggleWingFold();
  int GetParkType() const;
  float EngineSmokeScale() const;
  int EngineTrailType() const;
  bool HasLimiter(int slot) const;
  // The type's bank limit back in maxRoll.
  void ResetMaxRoll();

  // Performance queries (AirframePerformance.cpp).
  float ThrottleForSpeed(float trueAirspeed);
  float AlphaForLoadFactor(float loadFactor);
  float CalcSpeedForAlpha(float alphaDegrees) const;
  float CalcReferenceSpeed(int kind) const;
  float CruiseMach() const;
  float CruiseAltitude() const;
  float SpecificExcessPower(bool afterburner);
  float SustainedGs(bool afterburner);
  float MaxFuelFlow(bool afterburner);
  float MaxRollRate();

  // The engine (AirframeEngine.cpp).
  void EngineModel(float dt);
  float LimitThrottle() const;
  bool AbStage1Blocked() const;
  bool AbStage2Blocked() const;
  bool AbStage3Blocked() const;
  void JfsStart();
  // The engine running at once (the aircraft's hot start).
  void HotStartEngine();
  void SetEngineSystem(int32_t bit);
  void PressuriseHydraulics(int mask);
  void FailHydraulics(int mask);
  // The idle detent of the throttle (shut-down or relight) and the JFS switch.
  void ThrottleIdleDetent();
  void JfsSwitch();
  void EngineConstruction();

  // The fuel system (AirframeFuel.cpp).
  void SetFuel(float pounds);
  void EmptyTanks();
  void SumTanks();
  void FuelTransferStep(float T);
  void TransferFuel(int destination, int source, float T);
  float FuelAvailable() const;
  bool DrawFuel(float pounds);
  void DropTank(int tank);
  void GetFuelGauge(float* first, float* second, float* total) const;
  void IncFuelSelector();
  void DecFuelSelector();
  bool ExternalFuelWaiting() const;
  bool CheckBingo();
  float GetJokerFuel() const;
  float GetBingoFuel() const;
  float GetFumesFuel() const;
  void DumpFuel();

  // The position step and the ground (AirframeMotion.cpp,
  // AirframeGroundRun.cpp).
  void EquationsOfMotion(float dt);
  void AttitudeStep(float T);
  void SetAttitudeQuat();
  void TouchDownCheck(float T);
  void GroundAttitude(float T, float acceleration, float terrainPitch, float terrainRoll);
  // GroundAttitude at the minor step with the terrain's slope and no acceleration (a remote
  // aircraft on the ground).
  void GroundAttitudeStep();
  float GroundRun(float T);
  float GroundFriction(int type);
  void NoseWheelSteering(float T);
  float WheelHeight() const;
  void TerrainSlope(float* pitch, float* roll) const;
  void RollingEffects();
  void ResetFilters();

  // What the airframe asks of its type (0 without type data).
  int NumGear() const;
  float GearValue(int leg, int column) const;
  float TypeInput(int index) const;
  float InternalFuelCapacity() const { return TypeInput(2); }
  bool IsPlayer() const;
  bool IsSet(uint32_t bits) const { return (flags & bits) != 0; }
  // The owner's angle table of sines and cosines (AngleEntry), or the airframe's own without one.
  float* AngleTable();
  const float* AngleTable() const;

  // 1. Type data.
  const AeroData* aeroData = nullptr;
  const AuxAeroData* auxaeroData = nullptr;
  const EngineData* engineData = nullptr;
  const RollData* rollData = nullptr;
  const LimiterSet* limiters = nullptr;
  const float* inputData = nullptr;  // the type's 34 input values
  // 2. Mass properties.
  float area = 0.0f, fuel = 0.0f, fuelFlow = 0.0f, externalFuel = 0.0f, epuFuel = 0.0f, mass = 0.0f, weight = 0.0f;
  float dragIndex = 0.0f, emptyWeight = 0.0f;
  // 3. Limits.
  // The speed the stores allow (knots; 800 without a limit) and the options the airframe data set
  // (bit n for option n; option 5: the stores limit the g and the speed).
  float curMaxStoreSpeed = 800.0f;
  uint32_t options = 0;
  bool HasOption(int option) const { return option >= 0 && option < 32 && (options & (1u << option)) != 0; }
  float curMaxGs = 0.0f, maxGs = 0.0f, maxRoll = 0.0f, bankFadeLength = 0.0f, bankFadeDone = 0.0f;
  // 4. Type airspeeds (knots).
  float minVcas = 0.0f, maxVcas = 0.0f, cornerVcas = 0.0f;
  // 5., 6.
  uint32_t flags = 0;
  int16_t vehicleIndex = 0;
  // 7. Single-precision position bookkeeping on the ground.
  float xBase = 0.0f, yBase = 0.0f, xDelta = 0.0f, yDelta = 0.0f;
  // 8. Aerodynamic coefficients.
  float cl0 = 0.0f, clalpha = 0.0f, cnalpha = 0.0f, clalphaLocal = 0.0f, alpha1g = 0.0f, clift = 0.0f, cdrag = 0.0f;
  float cy = 0.0f, clalphaRef = 0.0f;
  // 9. Type limits (degrees).
  float aoaMax = 0.0f, aoaMin = 0.0f, betaMax = 0.0f, betaMin = 0.0f;
  // 10. Engine state.
  float thrustCmd = 0.0f, thrustAccel = 0.0f, thrustLoss = 0.0f, thrustRemaining = 0.0f, engineEfficiency = 0.0f;
  float refuelHoldSpeed = 0.0f;
  // 11. Wind- and stability-axis load factors (g).
  float nxcgw = 0.0f, nycgw = 0.0f, nzcgw = 0.0f, nxcgs = 0.0f, nycgs = 0.0f, nzcgs = 0.0f;
  // 12. Filter records; departureAlpha is the sixth float of the pitch integrator's record.
  FilterRecord engineTempLag, pitchIntegrator, alphaFilter, pitchFilter2, gammaRateLag, rollLag, yawIntegrator,
      betaLag, thrustLag, rpmLag;
  float departureAlpha() const { return pitchIntegrator.second.input; }
  float& departureAlphaRef() { return pitchIntegrator.second.input; }
  // 13. Air data.
  float qbar = 0.0f, qsom = 0.0f, qovt = 0.0f;
  // 14. Shaped control inputs and departure-model memory.
  float pshape = 0.0f, rshape = 0.0f, yshape = 0.0f, pcmd = 0.0f, bodyRateSpare = 0.0f;
  float pitchGain = 1.0f, slot11Gain = 1.0f, yawGain = 1.0f;
  float lastPstick = 0.0f, lastRstick = 0.0f, lastYpedal = 0.0f, pstickChange = 0.0f, rstickChange = 0.0f,
        ypedalChange = 0.0f;
  float phaseSin = 0.0f, phaseCos = 0.0f;
  // 15.
  float lastNzcgw = 0.0f;
  // 16. Accelerations per unit mass (ft/s^2): aerodynamic and thrust, body, wind, stability axes.
  float xaero = 0.0f, yaero = 0.0f, zaero = 0.0f, xwaero = 0.0f, ywaero = 0.0f, zwaero = 0.0f, xsaero = 0.0f,
        ysaero = 0.0f, zsaero = 0.0f;
  float xprop = 0.0f, yprop = 0.0f, zprop = 0.0f, xwprop = 0.0f, ywprop = 0.0f, zwprop = 0.0f, xsprop = 0.0f,
        ysprop = 0.0f, zsprop = 0.0f;
  // 17. Cached table intervals.
  int32_t aeroMachIndex = 0, aeroAlphaIndex = 0, rollAlphaIndex = 0, rollQbarIndex = 0, engineMachIndex = 0,
          engineAltIndex = 0;
  // 18., 19.
  int32_t modelKind = kFullModel;
  SimMoverClass* platform = nullptr;
  // 20. Wind-axis attitude.
  float attitudeQuat[4] = {};
  // 21., 22. State.
  double x = 0.0, y = 0.0, z = 0.0;
  float vt = 0.0f, vcas = 0.0f, rho = 0.0f, p = 0.0f, q = 0.0f, r = 0.0f, mach = 0.0f, groundRefSpeed = 0.0f;
  float alpha = 0.0f, beta = 0.0f, theta = 0.0f, phi = 0.0f, psi = 0.0f, gmma = 0.0f, sigma = 0.0f, mu = 0.0f;
  float nxcgb = 0.0f, nycgb = 0.0f, nzcgb = 0.0f, xdot = 0.0f, ydot = 0.0f, zdot = 0.0f, vtDot = 0.0f, rpm = 0.0f;
  float departureAmplitude1 = 0.0f, departureAmplitude2 = 0.0f, weightRatio = 0.0f, lateralMoment = 0.0f;
  float tefPos = 0.0f, lefPos = 0.0f, gsLimit = 0.0f;
  // 23. Departure and ground.
  int32_t departureMode = 0;
  std::unique_ptr<GearData[]> gear;
  int32_t groundType = 0;
  float groundZ = 0.0f, groundBumpPitch = 0.0f, groundBumpRoll = 0.0f, groundBumpYaw = 0.0f;
  float groundNormal[3] = {};
  float alphaDot = 0.0f, departureYawRate = 0.0f, departurePitchRate = 0.0f;
  // 24. Initial conditions (set by the owner before Init).
  float initX = 0.0f, initY = 0.0f, initZ = 0.0f, initSpeed = 0.0f, initHeading = 0.0f, initFuel = 0.0f;
  // 25. Flight-control-system gains and time constants.
  float alphaTau1 = 0.0f, alphaTau2 = 0.0f, alphaTau3 = 0.0f, pitchDamping = 0.0f, stickToG = 0.0f, pitchGain1 = 0.0f,
        pitchGain2 = 0.0f, pitchLoopGain = 0.0f, pitchNaturalFrequency = 0.0f;
  int32_t alphaFilterSteps = 0;
  float rollTau = 0.0f, maxRollRate = 0.0f, cosAlpha = 0.0f, yawPole1 = 0.0f, yawPole2 = 0.0f, yawGain1 = 0.0f,
        yawGain2 = 0.0f, yawGain3 = 0.0f, yawGain4 = 0.0f, yawLoopGain = 0.0f, yawNaturalFrequency = 0.0f;
  // 26.
  float departureShake = 0.0f;
  // 27., 28. Pilot inputs and trims.
  float pstick = 0.0f, rstick = 0.0f, ypedal = 0.0f, throtl = 0.0f, effectiveThrottle = 0.0f;
  float pitchTrim = 0.0f, rollTrim = 0.0f, yawTrim = 0.0f;
  // 29. Surfaces.
  float speedBrake = 0.0f, gearPos = 0.0f, gearHandle = 0.0f, speedBrakeCmd = 0.0f, hookPos = 0.0f, hookCmd = 0.0f;
  float lefCmd = 0.0f, tefCmd = 0.0f;
  int32_t dragChute = 0;
  // 30. Switches and the starter.
  uint8_t canopyOpen = 0, wingsFolded = 0, landingLight = 0, engineDamaged = 0;
  uint8_t epuSwitch = 0, epuState = 0, epuArmed = 0, hydraulics = 0;
  float jfsCharge = 0.0f, jfsTimeLeft = 0.0f;
  float maxVcasCopy = 0.0f;
  uint8_t parkingBrakeLatch = 0, speedBrakeOneShot = 0;
  uint8_t altGearDeployed = 0;  // the alternate gear handle has been pulled
  // 31. Engine and fuel system.
  int32_t fuelSwitches = 0, fuelQtySelector = 0, fuelPump = 0;
  std::array<float, kTankCount> tankFuel{}, tankCapacity{}, tankRate{};
  float bingoMargin = 0.0f;
  int32_t airSource = 0, engineSystems = 0;
  float thrustVectorAngle = 0.0f, rpmTarget = 0.0f;
  // 32.
  std::unique_ptr<HeliModel> heliModel;
  float deckHeight = 0.0f, parkingBrakeTimer = 0.0f;
  // Set by a ground contact of the frame; the aircraft clears it after an airborne frame.
  uint8_t frameContact = 0;
  // The aircraft that owns the airframe, as the airframe asks it (see AirframeOwner.h).
  AirframeOwner* owner = nullptr;
  AirframeOwner& Owner() const;

 private:
  void ReadData(int index);
  void InitFuelTanks();
  void ApplyCatIIIDefault();
  void FullModelStep(float dt);
  // SimpleModel's steps: the rates the stick commands (a turn with the stick over), the load
  // factor, the hidden variant's speed, alpha, the move and the ground run's end.
  void SimpleRates(bool hidden, bool brainLands);
  void SimpleTurn(float rs, bool brainLands);
  float SimpleLoadFactor() const;
  void HiddenSpeed(float T);
  void SimpleAlpha(float loadFactor, bool hidden, float T);
  void SimpleMove(float T);
  void SimpleGroundStep(float T, float acceleration, float ps);
  int HelicopterTypeForPlayer() const;
  // BodyRates in flight (and on the ground without weight on the wheels).
  void AirRates(float T, float V);
  // RemoteUpdate's pieces.
  void FollowRemoteAttitude(float frame, float horizontal);
  void FollowRemoteSurfaces();

  // Aerodynamics' pieces.
  float FlapPosition(int firstDof, int secondDof, float maxAngle) const;
  float DofValue(int dof) const;
  void GroundEffect();
  void AeroAccelerations(float lift, float drag, float side);
  void ResetFilterRecords(bool freshStart);
  void TrimPoint(float* fx, float* fz);
  // The trim's search at the current Mach number; true when both residuals vanish.
  bool TrimSearch();
  bool SecantTrim();
  bool BracketedTrim();
  bool TrimAtMach(float m);
  // The Mach number nearest `asked` at which level flight trims; -1 when none does.
  float NearestTrimmedMach(float asked);
  float TrimAlphaMin() const;
  // The flight control system's pieces.
  float GToAlpha();
  bool LandingGains() const;
  bool IsF16() const;
  bool IsComplexModel() const;
  void YawGains(bool landing);
  float PitchGMode(float cosMuPlus, float cosGamma);
  float PitchAoaMode(float cosMuPlus, float cosGamma, float maxgcmd, float* windupMargin);
  float DepartureAlphaCommand(float command, float T);
  void DepartureAlphaAfterFilter(float T);
  float RollDepartureCommand(float command);
  void DepartureCheck();
  void Depart();
  void LowSpeedWarning();
  // The engine's pieces.
  void EpuStep(float T);
  void EngineOffStep(float T);
  void EngineHoldStep();
  void RunningEngineStep(float T);
  void FuelBurnStep(float T, float lagged);
  void EngineTemperatureStep(float T);
  void GeneratorStep();
  void ThrustAdjustments();
  void ThrustAxes();
  void SetFault(int subsystem, uint32_t bits);
  void SetLight(int light);
  // The surfaces' pieces.
  void SpeedBrakeStep(float T);
  void GearStep(float T);
  void HookStep(float T);
  void GearOverspeed(float T);
  void PartialGearFailure(float damage);
  void TotalGearFailure();
  void ThrowDebris();
  void PlayAtAirframe(int sound, float value = 1.0f) const;
  void RecordHookSwitch(bool down);
  // The motion's pieces.
  void RefuellingHold();
  void Bounce(float T, float sinkRatio);
  void InvulnerableBounce();
  void TouchedDown(float T);
  void FollowCarrier();
  float SurfaceFriction(float T, int type);
  void BellySlide(float T, int type);
  void RollOnGear(float T, int type);
  void GearLegDamage(float T, float limit);
  void CrashLandedStop();
  void RumbleEffects();
  bool SoftGround(int type) const;
  SimBrain* Brain() const;

  std::array<float, 18> ownAngles_{};
  float ownMatrix_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // The value of qbar last reported to the stick's force feedback (negative: none yet).
  float reportedQbar_ = -1.0f;
  // The last finite load-factor-to-alpha factors (degrees per g) of the flight control system and
  // of AlphaForLoadFactor: a slope that reaches 0 keeps the last one, so no infinity enters.
  float gToAlpha_ = 0.0f;
  float alphaForG_ = 0.0f;
  // The sounds of the speed brake, gear and hook that played in their current travel.
  uint8_t speedBrakeSounds_ = 0, gearSounds_ = 0, hookSounds_ = 0;
  // The one-second pace of the steering log.
  uint32_t nwsLogTime_ = 0;
  bool nwsLogged_ = false;
};

// Process-wide values of the flight model (the SimLoop thread's): the speed factor of the key
// commands SimSpeedyGonzalesUp and Down, the player's nose-wheel steering command and its last
// input, the supercruise switch, the player's engine-fire timer, the speed of the last runway
// rumble, the one-shot end of a flight on the ground, and the start choice of the planner's taxi
// buttons (2 releases the engine hold).
extern float velocityScale;
extern float nwsCommand;
extern float nwsLastInput;
extern bool supercruiseOn;
extern float engineFireTimer;
extern float groundRumbleSpeed;
extern bool gEndOfFlightAsked;
extern int gTaxiStartChoice;

// The terrain under a point: its z (feet, down) and unit normal (pointing up, z negative).
void TerrainUnder(double x, double y, float* groundZ, float normal[3]);
// Whether the process's player flies a hidden variant (set by the aircraft's player set-up).
extern bool gHiddenVariant;
