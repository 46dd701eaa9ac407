#pragma once
// MissileClass: every missile, from the moment the stores hang it on a rack until it detonates or
// falls. The class is spread over files by concern:
//   Missile.cpp           creation, set-up, launch, target keeping, failures, life cycle
//   MissileExec.cpp       the per-frame driver on the owning machine and on the others
//   MissileSeeker.cpp     the seekers: running them, going active, slewing
//   MissileGuidance.cpp   guidance phases and proportional navigation with gravity bias and loft
//   MissileFlight.cpp     the flight model: launcher data, rail, free flight, atmosphere, aero, engine
//   MissileAutopilot.cpp  the gain schedule and the two PI channels
//   MissileEnd.cpp        the proximity fuse, the end-of-flight test, the blast and the end message
//   MissileEstimates.cpp  range, time-of-flight and impact-point estimates
//   MissileTrail.cpp      the smoke trail and the glows
//
// Frames: world x north, y east, z down (feet); body x nose, y right, z down. Guidance commands
// are body accelerations in g (yaw along body y, pitch along body z, gravity excluded); load
// factors are positive forward, right and up.
//
// Cost: one flight-model sub-step is a few hundred float operations and four table look-ups that
// walk from their previous bracket; PredictImpactPoint runs up to 600 of them.
//
// Sim loop thread only.
#include <cstdint>
#include <memory>

#include "sim/sensors/Drawable.h"
#include "sim/sensors/SeekerMissile.h"
#include "sim/sensors/Sensor.h"
#include "sim/weapons/MissileFlightState.h"
#include "sim/weapons/SimWeapon.h"

class DrawableTrail;
class RadarHomingClass;
class MissileEndMsg;
class SimTargetEntry;
struct MissileAeroData;
struct MissileAuxData;
struct MissileDataSet;
struct MissileEngineData;
struct MissileInputData;
struct MissileRangeData;

class MissileClass : public SimWeapon, public SeekerMissile {
 public:
  enum LaunchState : int32_t { Carried = 0, OnRail = 1, InFlight = 2 };
  enum GuidancePhase : int32_t { Boost = 0, Sustain = 1, Terminal = 2 };
  enum Failure : int { FAIL_GUIDE = 1, FAIL_DETONATE = 4 };
  // The flags word.
  enum : uint32_t { kInFuseRange = 0x1, kFuseFired = 0x2, kTargetLost = 0x4 };
  // End reasons (0 while flying).
  enum EndReason : int32_t {
    NotDone = 0, Hit = 1, NotArmed = 2, Dud = 3, Missed = 4, TargetLostEnd = 5, GroundImpact = 7,
    BelowMinMach = 8, TimedOut = 9, FeatureImpact = 10, BlastFeatureHit = 11,
  };
  static constexpr float kNoMiss = 3.4028235e38f;
  static constexpr float kNoRange = 100000.0f;
  static constexpr int kMaxSeekers = 2;

  explicit MissileClass(uint16_t typeId);
  explicit MissileClass(platform::ByteReader& stream);
  ~MissileClass() override;

  // The life cycle.
  void Wake() override;
  void Sleep() override;
  bool IsMissile() const override { return true; }
  void Init(const SimInitData* creationData) override;
  bool Exec() override;
  void SetDead(bool dead) override;
  void Start() override;
  void InitMissileData();
  void UpdateEntity();

  // Launch and target.
  void Launch(SimTargetEntry* target);
  void SetTarget(SimTargetEntry* entry);
  void DropTarget();
  SimTargetEntry* Target() const { return targetPtr; }
  int GetFailures();
  void ClearIlluminator();
  // Binds a radar-homing first seeker to the vehicle whose radar illuminates the target.
  void SetIlluminator(VuEntity* launcher);

  // What the radar seekers ask of their missile.
  int SeekerType() const override;
  SensorClass* FirstSeeker() const override { return Seeker(0); }
  SimTargetEntry* TakeTarget(SimTargetEntry* entry) override;
  void KeepLastKnownTarget(const VuEntity* object) override;
  void HoldAimPoint(float x, float y, float z, float dx, float dy, float dz) override;
  VuEntity* TargetObject() const override;
  bool InFreeFlight() const override { return launchState == InFlight; }
  VuEntity* Launcher() const override { return parent; }
  bool SeekerCaged() const override { return isCaged != 0; }
  bool SeekerSlaved() const override { return isSlave != 0; }
  void ClearSlaved() override { isSlave = 0; }
  void SetLastTargetPosition(float px, float py, float pz) override {
    targetX = px;
    targetY = py;
    targetZ = pz;
  }

  // Seekers.
  void RunSeeker();
  void GoActive();
  int SetSeekerPos(float* az, float* el);
  void GetSeekerPos(float* az, float* el) const;
  int SeekerCount() const { return sensorCount; }
  SensorClass* Seeker(int i) const { return i >= 0 && i < sensorCount ? sensorArray[i].get() : nullptr; }

  // Guidance and the flight model.
  void UpdateGuidancePhase();
  void CommandGuide();
  void LaunchInit();
  void FlyStep(float dt);
  void SetOnRailPosition(float travel);
  // Scales the commands (g) together down to maxGNormal, or maxGTerminal inside the fuse range.
  void LimitCommands(float* yawG, float* pitchG) const;

  // Fuzing and end of flight.
  void ProximityFuse(float frameTime);
  void CheckEnd();
  void EndFlight();
  // The missile log's trace of the end: its reason, run time and the target's distance.
  void LogEnd() const;
  void Detonate();
  void DamageNearbyFeatures();
  int ArmingTime() const;
  // The end message of the flight as it stands (sent reliably by EndFlight).
  std::unique_ptr<MissileEndMsg> BuildEndMessage() const;
  bool IsBlastMissile() const;
  bool IsSubtype6() const;

  // Estimates.
  float GetRMax(float altitude, float launcherSpeed, float offAngle, float targetSpeed, float targetAspect);
  float GetActiveTime() const;
  float GetActiveRange(float altitude, float launcherSpeed, float targetAspect, float targetSpeed, float range) const;
  bool PredictImpactPoint(float* x, float* y, float* height, float* time, float yawOffset, float pitchOffset);

  // The trail.
  void StartTrail();
  void UpdateTrail();
  void EndTrail();

  // The data set (null without one).
  const MissileDataSet* dataSet = nullptr;
  const MissileInputData* inputData = nullptr;
  // Kept apart from the data tables: a missile may outlive them (released after the sim's static
  // data is freed), and its destructor still asks which seeker it carries.
  int seekerType = 0;
  const MissileAeroData* aeroData = nullptr;
  const MissileRangeData* rangeData = nullptr;
  const MissileEngineData* engineData = nullptr;
  const MissileAuxData* auxData = nullptr;
  // A subtype-6 weapon's changed copy of its set's input data.
  std::unique_ptr<MissileInputData> ownInputData;

  std::unique_ptr<SensorClass> sensorArray[kMaxSeekers];
  int sensorCount = 0;
  SimTargetEntry* targetPtr = nullptr;
  DrawableClass* display = nullptr;
  std::unique_ptr<DrawableClass> ownDisplay;

  int32_t launchState = Carried;
  int32_t done = NotDone;
  int32_t isCaged = 1, isSpot = 0, isSlave = 1, isTD = 0;
  // The electro-optical seeker's track polarity: 0 HOC, 1 COH.
  uint8_t isCoh = 0;
  // Set while the seeker gives no picture.
  uint8_t seekerOff = 0;
  uint8_t isActive = 0;
  // 1 once the seeker has set itself up; the cage key clears it to set it up again.
  uint8_t isSetup = 0;
  uint8_t radioCallAllowed = 1, radioCallMade = 0;
  int32_t guidancePhase = Boost;
  float nextTargetUpdate = 0.0f;
  float targetX = -1.0f, targetY = -1.0f, targetZ = -1.0f;
  float targetDX = 0.0f, targetDY = 0.0f, targetDZ = 0.0f;
  float lookAngle = 0.0f, lookAngleRate = 0.0f, ata = 0.0f, lookAngleError = 0.0f;
  float timpct = 100.0f;
  float range = kNoRange;
  float ricept = kNoMiss;
  float failureDraw = 0.0f;
  uint32_t flags = 0;
  float debugLogTimer = 0.0f;
  // The seeker's look direction (radians off the nose), kept when the target is lost.
  float lookAz = 0.0f, lookEl = 0.0f;

  // Kinematics (feet, ft/s, radians unless said).
  float x = 0.0f, y = 0.0f, z = 0.0f, alt = 0.0f;
  float xdot = 0.0f, ydot = 0.0f, zdot = 0.0f;
  float vt = 0.0f;
  float theta = 0.0f, phi = 0.0f, psi = 0.0f;
  float p = 0.0f, q = 0.0f, r = 0.0f;
  float alpha = 0.0f, alphat = 0.0f, beta = 0.0f;  // degrees
  float mach = 0.0f, rho = 0.0f, ps = 0.0f, vcas = 0.0f;
  float weight = 0.0f, wprop = 0.0f, mass = 0.0f, emptyMass = 0.0f, initialPropellantMass = 0.0f, propellantMass = 0.0f;
  float thrust = 0.0f, impulse = 0.0f;
  float initXLoc = 0.0f, initYLoc = 0.0f, initZLoc = 0.0f, initYaw = 0.0f, initPitch = 0.0f;
  float runTime = 0.0f;
  float groundZ = 0.0f;
  // The launcher's body load factors at the last launcher-data read (g; positive forward, right, up).
  float launcherN[3] = {};
  // Set for a launcher that is not a sim object (an aggregated unit).
  bool campaignLauncher = false;
  // Set at launch when the launcher stood on the ground.
  bool groundLaunch = false;
  std::unique_ptr<MissileFlightState> ifd;

  // Trail drawables (made through the sim's effect hooks).
  DrawableTrail* trail = nullptr;
  bool trailStarted = false;
  float powerOutput = 0.0f;

 private:
  // The first seeker when it is the radar-homing one; that of a semi-active missile (6 and 7).
  RadarHomingClass* HomingSeeker() const;
  RadarHomingClass* SemiActiveSeeker() const;
  RadarHomingClass* SemiActiveSeeker(int seeker) const;
  // The seeker given, not read from the data tables: the destructor's form.
  void DropTarget(int seeker);
  void SelectMissileData();
  void MakeSeekers();
  void GetParentData();
  void LaunchVelocity(float railSpeed, float* u, float* v, float* w) const;
  void StartFreeFlight();
  void RailStep(float dt);
  void FreeFlightStep(float dt);
  void Atmosphere();
  void UpdateTrig();
  void Aerodynamics();
  void Thrust();
  void Engine(float dt);
  void LoadFactors();
  void WorldVelocity();
  void AutopilotGains();
  void PitchAutopilot(float dt);
  void YawAutopilot(float dt);
  void ExecLocal();
  void ExecRemote();
  // The launcher's "missile active" call, once, when its computer counts the missile's time to
  // impact down below the time it goes active.
  void RadioCall();
  bool AtOrUnderGround() const { return z >= groundZ; }
  void SendEndMessage();
  float CalcRangeToTarget() const;

  float previousFrameX = 0.0f, previousFrameY = 0.0f, previousFrameZ = 0.0f;
  int remoteFrames = 0;
  int rangeIndex[3] = {};
  bool failureLogged = false;
  bool weightWarned = false;
};

// Another machine's missile from its record; null when the record cannot be read.
VuEntity* CreateMissileFromStream(uint16_t type, uint16_t size, const uint8_t* data);
// A missile's time of flight (seconds) by its empirical formula; 10,000 s when the average speed it
// gives is not positive.
float EstimateMissileTOF(float altitude, float launcherSpeed, float targetAspect, float targetSpeed, float range);
// The body-frame azimuth (radians) at which a 1500 ft/s missile meets the entry's target; 0 without.
float CalcInterceptAzimuth(SimBaseClass* platform, SimTargetEntry* entry);

// The standard atmosphere of the flight model at an altitude (feet): temperature and density
// ratios.
struct MissileAtmosphere {
  float theta = 1.0f, sigma = 1.0f;
};
MissileAtmosphere MissileAtmosphereAt(float altitudeFeet);
// The autopilot's gains at a dynamic pressure over speed: bandwidth omega, the two denominator
// time constants and s1 x s2.
struct MissileAutopilotPoles {
  float omega = 0.0f, t1 = 0.0f, t2 = 0.0f, s1 = 0.0f, s2 = 0.0f, discriminant = 0.0f;
};
MissileAutopilotPoles MissileAutopilotPolesAt(float qovt);
