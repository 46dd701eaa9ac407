#pragma once
// AircraftClass: the sim object of every fixed-wing aircraft, the player's and the computer's
// alike. On top of the vehicle it owns a flight model (AirframeClass), a pilot brain, a fire
// control computer, a stores management system, a failure system, an input state and the
// sensors of its class, and keeps the electrical power and cockpit switch state, the autopilot,
// the ejection and jettison requests and the pilot's G-effects.
//
// Made by the sim object factory (constructed with flag 1, then Init with the creation data of
// the deaggregating flight); Exec runs once per sim frame while it is awake, in a fixed order:
// the AutoSIM checks, the ejection and jettison requests, the vehicle's step, the explosion once,
// then (not dead) engine sounds, position records, the target list, the power step, the first
// frame's checks, the controls, the G-effects, the flight model, the fire control, the weapons,
// the stores, the countermeasures, the campaign follow-up and the cautions; a remote copy only
// draws and follows its owner (Exec returns 0 then).
//
// The files: AircraftClass.cpp (construction, clean-up, accessors), AircraftInit.cpp,
// AircraftExec.cpp and AircraftExecSteps.cpp (the frame), AircraftPower.cpp (power, switches, hot
// start, master arm, EWS), AircraftAutopilot.cpp, AircraftControls.cpp (the controls and
// G-effects), AircraftLanding.cpp (touch-down, ground collisions, the ramp start),
// AircraftAnimation*.cpp and AircraftGear.cpp (the 3D model), AircraftTrails.cpp, AircraftLandingLight.cpp
// and AircraftCollision.cpp (trails, the landing-light spot, collisions and deck touch-down).
//
// The brain, sensors, stores, fire control and failures are the interfaces of SimBrain.h,
// SimSensor.h, SimStores.h, SimFireControl.h and SimFaults.h, made through SimVehicleHooks.h.
//
// Threads: the SimLoop thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "sim/airframe/AirframeOwner.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/objects/SimVehicle.h"

class AirframeClass;
class DrawableTrail;
struct CollisionPartner;
struct HitDirection;
class SimFaults;
class WingmanMsg;

// A countermeasure station: its kind value, its count and a further value (the countermeasure
// programs use them).
class CountermeasureStation {
 public:
  virtual ~CountermeasureStation() = default;
  virtual void Update() {}
  uint16_t value = 0;
  // Goes below 0 once the dispenser is emptied (AircraftCountermeasures.cpp).
  int16_t count = 0;
  uint32_t extra = 0;
};


// One part of an aircraft broken up in the air (PickBreakUpParts): the model channels it keeps, the
// model part whose offset places it (motion kind), its visual, its effect's flags, kind and life,
// the factors of the aircraft's velocity it flies off with, its rotation rates (rad/s) and the
// effect's two angles (rad). Flag kCockpitPart marks the part that carries the cockpit.
struct BreakUpPart {
  static constexpr uint32_t kCockpitPart = 0x40000000;
  int channels = 0;
  int motionKind = 0;
  int visual = 0;
  uint32_t effectFlags = 0;
  int effectKind = 0;
  float life = 0.0f;
  float velocity[3] = {};
  float rates[3] = {};
  float angles[2] = {};
};
constexpr int kMaxBreakUpParts = 7;

class AircraftClass : public SimVehicleClass {
 public:
  // acFlags
  static constexpr uint32_t kF16Type = 0x1;
  static constexpr uint32_t kSwingWing = 0x2;
  static constexpr uint32_t kComplexModel = 0x4;
  static constexpr uint32_t kInGLoc = 0x8;
  // autopilotType
  enum Autopilot : int { kAltitudeHold = 0, kWaypointAP = 1, kCombatAP = 2, kTerrainFollowing = 3, kAPOff = 4 };
  // mainPower
  enum MainPower : int { kMainPowerOff = 0, kMainPowerBattery = 1, kMainPowerMain = 2 };
  // currentPower
  enum PowerState : int { kPowerNone = 0, kPowerBattery = 2, kPowerEPU = 3, kPowerStandbyGen = 4, kPowerMainGen = 5 };
  static constexpr uint32_t kPowerStateMask[6] = {0x00000000, 0x00000000, 0x00000000,
                                                  0x80000800, 0x8025080C, 0xE03FFFFF};
  // powerSwitches: the system switches (0x1 .. 0x8000) and the buses the power step sets.
  static constexpr uint32_t kRightHardpoint = 0x100;
  static constexpr uint32_t kRadarAltimeterBus = 0x10000;
  static constexpr uint32_t kAutopilotBus = 0x40000;
  static constexpr uint32_t kBus80000 = 0x80000;
  static constexpr uint32_t kBus100000 = 0x100000;
  static constexpr uint32_t kAllSwitches = 0xFFFFFF;
  // power-source bits
  static constexpr uint32_t kSourceBattery = 0x10;
  static constexpr uint32_t kSourceMain = 0x8;
  // exterior lights
  static constexpr uint32_t kLightsOn = 0x1, kAntiCollision = 0x2, kFlashing = 0x4, kWingLightsBright = 0x8;
  // INS flags
  static constexpr uint32_t kInsOff = 0x1;
  static constexpr uint32_t kInsReadyBits = 0x3D80;
  static constexpr uint32_t kInsHotStarted = 0x20;
  static constexpr uint32_t kInsNavReady = 0x200;
  static constexpr uint32_t kInsCharged = 0x2000;
  // apSwitches
  static constexpr uint32_t kAltitudeSwitch = 0x1, kAttitudeSwitch = 0x2, kRollHeadingSelect = 0x4,
                            kRollAttitudeHold = 0x8, kRollStrgSelect = 0x10, kOverride = 0x20;
  // RF switch
  enum RFSwitch : int { kRFNormal = 0, kRFQuiet = 1, kRFSilent = 2 };
  // AVTR switch
  static constexpr uint32_t kAvtrAuto = 0x2;
  // Sim flags with an aircraft meaning.
  static constexpr int32_t kGunLoaded = 0x4000;
  static constexpr int32_t kTanker = 0x1000;
  static constexpr int32_t kRampStart = 0x80;

  // flag: 1 for an aircraft the brain flies.
  AircraftClass(int flag, uint16_t typeId);
  ~AircraftClass() override;

  void InitLocalData(int flag);
  void Init(const SimInitData* data) override;
  bool Exec() override;
  void Cleanup() override;
  bool IsAirplane() const override { return true; }
  void ApplyDamage(const DamageMsg& message) override;
  // Wake and sleep (AircraftWake.cpp): the display objects, the countermeasure stations, the
  // skin and the model switches follow the awake flag.
  void Wake() override;
  void Sleep() override;

  // The hand-over between the player and the brain (AircraftHandOver.cpp). The local player takes
  // the aircraft over from its brain: it is flown by hand and marked as the player's (the controls
  // and key commands act on it); or the brain takes it back.
  void MakePlayerVehicle() override;
  void MakeNonPlayerVehicle() override;
  void SetupInitialMasterMode() override { SetInitialMasterMode(); }
  void SetInitialMasterMode();
  // The entity takes the airframe's state (position, velocity, attitude, rates, speeds, power).
  void ResetFromAirframe();
  // A dead dogfight aircraft comes back (AircraftRegenerate.cpp).
  void Regenerate();
  void SetupLocalDriver() override;
  void SetupRemoteDriver() override;

  // Queries (AircraftQueries.cpp). The first integer of the vehicle class data (0 without), the
  // SMS's flag 0x100, the brain's flight bookkeeping (nothing without a brain).
  int GetVehicleClassValue() const;
  bool IsSmsFlagSet() const;
  void CheckLead();
  void JoinFlight(bool isLead);
  void ReceiveOrders(const WingmanMsg& order);
  // The airframe's body rates, angle of attack, sideslip, load factors and flight-path angles.
  float GetP() const;
  float GetQ() const;
  float GetR() const;
  float GetAlpha() const;
  float GetBeta() const;
  float GetNx() const;
  float GetNy() const;
  float GetNz() const;
  float GetGamma() const;
  float GetSigma() const;
  float GetMu() const;
  // The target of the first waypoint that lands (action 7), takes off (1) or is flagged as the
  // landing one (second flag byte 0x4); the null id when none.
  VU_ID GetLandingAirbase() const;
  VU_ID GetTakeoffAirbase() const;
  VU_ID GetFlaggedLandingAirbase() const;
  void SetDOFValue(int index, float value);
  // The gun's place on the airframe (feet, body axes; zeros without aero data).
  void GetGunPosition(float out[3]) const;
  void FillFuelFromExit();

  // Accessors.
  SimFireControl* GetFCC() const override { return FCC.get(); }
  SimStores* GetSMS() const override { return Sms.get(); }
  bool HasPilot() const override { return !IsSetFlag(SimFlag::ejected); }
  int GetFuel() const override;
  float GetMass() const override;
  void SetVt(float feetPerSecond) override;
  void SetKias(float knots) override;
  // The power output (0..1.5); its byte is sent only when it moves by more than 16.
  void SetPowerOutput(float power);
  float PowerOutput() const { return GetPowerLevel(); }
  void RemoveLandingLight();
  bool LandingLightHidden() const { return landingLightHidden_; }
  bool EjectTriggered() const override { return ejecting != 0; }

  // Power, switches and the autopilot.
  bool HasPower(uint32_t bits) const;
  // The radar altimeter switched ON (2) and warmed up.
  bool RadarAltimeterReady() const { return radarAltState == 2 && radarAltWarmup < 0.0f; }
  void PowerExec();
  void MainPowerInc();
  void MainPowerDec();
  void HotStart();
  void SetInitialMasterArm();
  void StepEWSMode();
  void DecEWSProgram();
  void SetEWSMode(int mode);
  void SetEWSProgram(int program);
  // Countermeasures (AircraftCountermeasures.cpp): single releases, the chaff-flare-chaff
  // sequence of the computer pilots and the warning receiver, and the pilot's programs.
  void DropChaff();
  void DropFlare();
  void StartCMSequence();
  void ExecCountermeasures();
  void DropProgrammed();
  void ProgramChaffStep();
  void ProgramFlareStep();
  void RunCountermeasureProgram();
  int16_t& ChaffCount() { return counterMeasureStation[kChaffStation].count; }
  int16_t& FlareCount() { return counterMeasureStation[kFlareStation].count; }
  void StartAVTRRunOn();
  void SetAutopilot(int type);
  void SetAutopilotType(int type) override { SetAutopilot(type); }
  void ApplyAPSwitches();
  void CaptureRollHold();
  void CapturePitchHold();
  void CaptureAltitudeHold();
  void RightAPSwitch();
  void RollAPSwitch();
  void APOverride(bool pressed);
  void ToggleTFR();
  void ToggleAutopilot();

  // Controls and G-effects.
  void ControlsExec();
  float CalcGEffect();

  // Touch-down, ground collisions and the ramp start.
  bool LandingCheck(float noseAngle, float sinkRatio, int groundType);
  void GroundCollision(float frameStep);
  void PlaceOnRamp(SimInitData* data);

  // The steps that come with their own parts.
  void Eject();
  void Explode();
  void TrailsExec();
  using SimVehicleClass::CollisionCheck;
  void CollisionCheck();
  void LandingLightStep();
  void SensorsExec();
  void WeaponsExec();
  void AnimateModel();
  void SystemsStep();
  // The 3D model's animation (AircraftAnimation.cpp, AircraftAnimationSurfaces.cpp,
  // AircraftGear.cpp): DOF `dof` moves towards `target` (radians) by at most `rate` degrees per
  // second, with its start, loop and end sounds (-1 none).
  void MoveDOF(int dof, float target, float rate, int startSound, int loopSound, int endSound);
  // The surface angles (radians) at speed factor k = 100 / max(vcas, 100).
  void AileronAndFlapAngles(float k, float* leftAileron, float* rightAileron, float* firstFlap, float* secondFlap) const;
  void ElevatorAngles(float k, float* left, float* right) const;
  float RudderAngle(float k) const;
  void AnimateDragChute(int switchNumber);
  void UpdateLeadingEdge();
  float LeadingEdgeAngle(int side) const;
  void AnimateGear();
  // The trails (AircraftTrails.cpp): one engine's trail per slot (at most four), given up with the
  // fade of its kind, or taken from the display at once.
  void UpdateEngineTrails(int kind, DrawableTrail* slots[4]);
  void ReleaseEngineTrails(DrawableTrail* slots[4]);
  void ReleaseDamageTrails();
  void RemoveAllTrails();
  // The ship the player's aircraft stands on (null: none) and the collisions counted so far.
  SimBaseClass* OnDeckObject() const { return onDeck_; }
  static int CollisionCount();
  // The two leading-edge flap angles (radians), the LEF lock and alternate-flaps switches, the
  // drag chute's previous state and the landing-light spot (owned by the display while shown).
  float leadingEdge[2] = {};
  uint8_t lefLockSwitch = 0;
  uint8_t altFlapsSwitch = 0;
  class DrawableBSP* LandingSpot() const { return landingSpot_; }
  int FindStartSpot(VortanEntity* airbase, const SimInitData* data);

  // Damage, ejection and death (AircraftDamage.cpp, AircraftEject.cpp, AircraftBreakUp.cpp).
  // ApplyFaults draws `count` random failures among the subsystems of the mask; a mask with the
  // air data bit (0x8) can also fail the hydraulic systems and the generators.
  void ApplyFaults(int count, uint32_t mask);
  // The seats that eject (the class data's crew count, at most kMaxCrew) and the wingman's and
  // flight's radio calls of an ejection.
  static constexpr int kMaxCrew = 8;
  static constexpr int kEjectCall = 7, kChuteCall = 11, kRescueCall = 184;
  int CrewCount() const;
  bool BreakUp();
  int PickBreakUpParts(BreakUpPart parts[kMaxBreakUpParts], int* modelMask);
  int MakeBreakUpPart(BreakUpPart* part, int channels, int style, int mask, float speed);
  void LaunchBreakUpPart(const BreakUpPart& part);
  // The cautions and warnings, over-stress damage and the shared cockpit words
  // (AircraftCautions.cpp, AircraftOverstress.cpp, AircraftSharedState.cpp).
  void CheckOverG();
  void CheckOverSpeed();
  void OverstressGroup(int group);
  void DamageStation(int station);
  void SetOverspeedStage(int stage);
  void SetOverGStage(int stage);
  void SetFuelOverspeedStage(int stage);
  void SetFuelOverGStage(int stage);
  void SetStoresWarning();
  void ClearStoresWarning();
  void PlayOverGSound();
  void PlayOverSpeedSound();
  void PlayCrashSound();
  void WriteSharedCockpitState();
  void AltitudeCall();
  void LowAltitudeCall();

  // Owned objects (the airframe's view of the aircraft outlives the airframe).
  std::unique_ptr<AirframeOwner> airframeOwner;
  std::unique_ptr<AirframeClass> theAirframe;
  std::unique_ptr<SimFireControl> FCC;
  std::unique_ptr<SimStores> Sms;
  std::unique_ptr<SimFaults> mFaults;
  std::vector<std::unique_ptr<SimSensor>> retiredSensors;
  CountermeasureStation counterMeasureStation[3];

  // Control and state members (start values in InitLocalData).
  int isDigital = 1;
  // The aircraft's own texture set (-1: the squadron's).
  int skin = -1;
  int autopilotType = kCombatAP;
  int lastapType = kAltitudeHold;
  int mainPower = kMainPowerOff;
  int currentPower = kPowerNone;
  uint32_t powerSwitches = 0;
  uint32_t powerSource = 0;
  uint32_t acFlags = 0;
  int ewsMode = 0, ewsProgram = 0;
  // The pilot's chaff and flare requests (one bundle or flare each; the dispenser clears them).
  uint8_t dropChaffCmd = 0, dropFlareCmd = 0;
  // The countermeasures' state: the sequence (step 0 none; its step time, sim ms), the latest
  // chaff and flare with their expiry times, and the running program: released in the current
  // burst, salvos left, next release times (sim ms) and the warning receiver's two salvo-wait
  // bytes and program-running byte.
  static constexpr int kFlareStation = 0, kChaffStation = 1;
  int16_t cmSequenceStep = 0;
  int32_t cmSequenceTime = 0;
  VU_ID latestChaff = vuNullId, latestFlare = vuNullId;
  int32_t latestChaffExpiry = 0, latestFlareExpiry = 0;
  int32_t chaffBurstReleased = 0, flareBurstReleased = 0;
  int32_t chaffSalvosLeft = 0, flareSalvosLeft = 0;
  int32_t nextChaffTime = 0, nextFlareTime = 0;
  uint8_t chaffSalvoWait = 0, flareSalvoWait = 0, cmProgramRunning = 0;
  int rfSwitch = kRFNormal;
  // The avionics' settings on the aircraft: the low-altitude warning height (ALOW, feet above the
  // ground), the bingo fuel (pounds; the MFD menu steps it, the up-front controls set it) and the
  // cockpit-toggle flag (the cockpit art hidden in the 2D cockpit view).
  float caraAlow = 300.0f;
  // The low-altitude warning's floor (feet) and whether the aircraft was at or above it.
  float lowAltitudeFloor = 10000.0f;
  uint8_t aboveLowAltitudeFloor = 0;
  float bingoFuel = 0.0f;
  uint8_t cockpitToggle = 0;
  // The two panel-variant flags the cockpit buttons toggle; they choose the 2D cockpit's front panel.
  uint8_t panelVariant[2] = {};
  uint32_t avtrSwitch = 4;
  float avtrTimer = 0.0f;
  int radarAltState = 0;
  float radarAltWarmup = 5.0f;
  float podCooldown = 420.0f;
  int ejectRequest = 0;
  float ejectTimer = 1.0f;
  int ejecting = 0;
  uint8_t jettisonRequest = 0;
  float jettisonTimer = 1.0f;
  uint8_t jettisonNow = 0;
  // The stores page's platform switches: emergency jettison keeps stations 1 and 9 and the air-to-air
  // and pod classes; the store step selects the next store of a class; the reconnaissance camera runs.
  uint8_t jettisonRestricted = 0;
  uint8_t storeStepping = 0;
  uint8_t cameraRunning = 0;
  float gLoadEffect = 0.0f;
  float gAccumulator = 0.0f;
  int waypointCount = 0;
  uint32_t frameCounter = 0;
  uint32_t brainReactionMs[2] = {500, 1000};
  uint32_t timeStamps[3] = {};
  uint8_t strikeCallDone = 0;
  uint32_t exteriorLights = 0;
  uint32_t apSwitches = 0;
  uint8_t seatArmed = 0;
  uint8_t cockpitVariantA = 0, cockpitVariantB = 0;  // the alternative 2D panel sets
  uint8_t cockpitWideView = 0;  // the 2D cockpit's wide forward view (panel 91100)
  uint8_t trimApDisconnect = 0;  // 1: the trim/AP-disconnect switch at DISC
  // The cockpit switches only the keys throw: the interior, instrument and spot light knobs (0, 1
  // or 2; 2 is on), the VMS, the lamp test and the ECM switch (with realistic avionics it follows
  // the jammer's sim flag).
  uint8_t interiorLight = 0, instrumentLight = 0, spotLight = 0;
  uint8_t vmsSwitch = 0, lampTest = 0, ecmSwitch = 0;
  // The cockpit's copies of the light states the model animation writes: the anti-collision light
  // and the wing (position) lights.
  void SetCockpitAntiCollisionLight(uint8_t on) { cockpitAntiCollision = on; }
  void SetCockpitWingLights(uint8_t on) { cockpitWingLights = on; }
  uint8_t cockpitAntiCollision = 0;
  uint8_t cockpitWingLights = 0;
  uint8_t gunTrigger = 0;
  // The cockpit's master caution and master warning lights as the failure system raises them
  // (they are also the requests of the caution and warning voices), the sim times (ms) those
  // voices are due, and the light-state word (bit 0: a new caution keeps the caution voice's time).
  uint8_t masterCautionLight = 0;
  uint8_t masterWarningLight = 0;
  uint32_t cautionVoiceTime = 0;
  uint32_t warningVoiceTime = 0;
  uint32_t lightState = 0;
  // The ILS's localizer-valid and glide-slope-valid flags (the cockpit's ILS warning flags).
  uint8_t localizerValid = 0;
  uint8_t glideSlopeValid = 0;
  int32_t onFlatFeature = 0;
  // The avionics state reset by Init: INS flags, ready byte, alignment value, status and start,
  // charge; the two instrument-mode bytes and a status byte; the second detent.
  uint32_t insFlags = 0x1;
  uint8_t insReady = 0;
  float insAlignment = 0.0f;
  int insAlignStatus = 100;
  // Set by the INS when the aircraft moves during a ground alignment.
  uint8_t insAlignDisturbed = 0;
  VU_TIME insAlignStart = 0;
  float insCharge = 0.0f;
  // The rest of the INS (sim/avionics/navigation/Ins.h): aligning, waiting for the present position,
  // the NAV drift with its random directions and the error the entered position left (feet).
  uint8_t insAligning = 0, insAwaitingPosition = 1;
  float insNavMinutes = 0.0f, insDirectionTimer = 0.0f;
  int insDriftDirection[2] = {1, 1};
  float insDrift[2] = {};
  float insPositionError[3] = {};
  uint8_t instrumentMode[2] = {1, 1};
  uint8_t statusByte = 1;
  uint8_t secondDetent = 0;
  float cockpitValue = 0.0f;
  // The speed and G margins of the three damage stages of the over-stress check (two speeds, a
  // G value and a further value per stage) and the current set.
  int stageMargins[3][4] = {};
  float currentMargins[4] = {};
  // The stage counters of the over-stress check: fuel-group speed, other-groups speed (0..3),
  // fuel-group G and other-groups G (0, 2, 3, 4); the stressed (low byte) and failed (second
  // byte) bits of the stations.
  int fuelSpeedStage = 0, otherSpeedStage = 0, fuelGStage = 0, otherGStage = 0;
  uint32_t stationsStressed = 0;
  // The low-fuel caution's level (pounds).
  float fuelWarningLevel = 800.0f;
  // The cockpit's air-refuelling indicator (0..3) and when it reached state 3 (ms of sim time).
  int refuelIndicator = 0;
  uint32_t refuelIndicatorTime = 0;
  // Wing damage (bits 0x1/0x2 left side first and final, 0x8/0x10 right side), the two wing-damage
  // angles (radians, left and right) and the cockpit-damage byte the views read.
  uint32_t damageFlags = 0;
  float wingDamage[2] = {};
  uint8_t cockpitDamaged = 0;
  // The smoothed engine gauge and nozzle of the shared block.
  float sharedEngineGauge = 0.0f;
  float sharedNozzle = 0.0f;
  // The rotation rates (rad/s, roll pitch yaw) of the four pieces of the last explosion.
  float wreckageSpin[4][3] = {};
  // The low-fuel bit of the shared cockpit word (set and cleared by the caution step) and the gear
  // warning tone's once flag.
  uint8_t sharedLowFuel = 0;
  uint8_t gearToneSounded = 0;

 protected:
  void HitEngine(float q) override;

 private:
  // Init's steps.
  void InitAirframe(SimInitData* data);
  void LiftWaypoints(WayPointClass* first);
  void InitStartHeading(SimInitData* data);
  void InitSystems(const SimInitData* data);
  void InitSensors();
  void InitBrain(const SimInitData* data);
  void InitStartPosition(const SimInitData* data);
  void ResetAvionics();
  void RecordSwitch(int number, int value);
  // Exec's steps.
  void AutoSimChecks();
  void LocalRequests();
  void ExplodeOnce();
  void EngineSounds();
  void RecordPosition();
  void DebugLabels();
  void RebuildTargets();
  void FirstFrameChecks();
  void StrikeRadioCall();
  void UpdateTargetSpots();
  void InstantActionEnd();
  void PullUpWarning();
  void GroundContact();
  void DustAndSpray();
  void SpeedBrakeNoise();
  void RefuelStep();
  void FollowAirframe();
  void FireControlStep();
  void CampaignFollowUp();
  // Controls' pieces.
  void DeadPilotControls();
  void PlayerControls();
  void SeedKeyboardThrottle();
  void AutopilotControls();
  void DamageControls();
  float GLocBlend(float brain, float current, float effect) const;
  // Damage's pieces.
  void ObjectCollisionPush(const CollisionPartner& partner, HitDirection hit, bool invulnerable);
  void FeatureCollisionPush(float w, bool invulnerable);
  void DamageWing(bool right, bool fromFlaps);
  void ExplodeWreckage(float x, float y, float z, bool ground);
  void SendEjectMessage(VU_ID ejected);
  void SendEjectionDeath();
  void EjectionCalls();
  // The caution step's pieces.
  void SetLight(int n, bool on, bool caution);
  void FuelLowLight(bool realistic);
  void F16Lights();
  void EngineAndFailureLights(bool realistic);
  void FailureConsequences();
  void StoresLimitLights();
  void VoiceWarnings();
  bool OverstressAllowed() const;
  void OverstressG(int group);
  void OverstressSpeed(int group);
  void WriteLampWord1(uint8_t* block);
  void WriteLampWord2(uint8_t* block);
  void WriteLampWord3(uint8_t* block);
  void WriteInstrumentWord(uint8_t* block);
  // Touch-down's pieces.
  friend class AircraftAirframeOwner;
  void SendSelfDamage(float damage, uint32_t kind, float factor);
  void TouchDownEffects(bool sound);
  void CollapseGear(int faultFlag, int sound);
  void EngineHoldAndFlameout();
  bool CrashFuelTest(float sinkRatio) const;

  // Wake's pieces.
  void LoadCountermeasures();
  void ChooseSkin();
  void SetWakeSwitches();
  // The hand-over's pieces.
  void RebuildPlayerSensors();
  void PlayerFlightModel();
  void PlayerInputDefaults();
  void SetFlightNoFuelBurn(bool on);
  // The weapons step's pieces.
  void GunStep(bool fire);
  void AirToAirRelease(int messageKind);
  void RocketRelease();
  void BombRelease();
  void CameraRelease();

  bool landingLightHidden_ = true;
  // The gun's start-sound window (counts down while the start sound plays).
  float gunStartWindow_ = 20000.0f;
  // A target-tracking counter the launches clear.
  int trackCounter_ = 0;
  // The player's keyboard throttle has taken this aircraft's throttle (an air start's trim).
  bool throttleSeeded_ = false;
  WayPointClass* liftedWaypoints_ = nullptr;
  // Trails given to the display (fading out at clean-up): damage smoke, engines, wing tips.
  DrawableTrail* damageTrails_[3] = {};
  DrawableTrail* engineTrails_[4] = {};
  DrawableTrail* wingTipTrails_[4] = {};
  // The animation's and trails' own state: the contrails (engineTrails_ holds the engine smoke),
  // the landing-light spot, the ship under the aircraft, the previous drag-chute state and the
  // leg count logged once.
  DrawableTrail* contrailTrails_[4] = {};
  class DrawableBSP* landingSpot_ = nullptr;
  SimBaseClass* onDeck_ = nullptr;
  int chuteState_ = 0;
  bool gearCountLogged_ = false;
  bool buffeting_ = false;
  void AnimateComplexModel(float k);
  void AnimateSimpleModel(float k);
  void AnimateHelicopter();
  void AnimateEngine();
  void AnimateSwingWing(int dof, int firstCopy, int copies);
  void AnimateCommonParts(const struct AnimationLayout& layout, float k);
  void AnimateLights(int legs);
  void AnimateWheels(int legs);
  void AnimateNoseWheel();
  void StallBuffet();
  void RecordChanges(const struct GearSnapshot& before);
  void WingtipTrails(bool wanted);
  void DamageSmoke(float strength, bool engineSmoke);
  void ShowLandingSpot();
  bool DeckTouchdown(SimBaseClass* ship, float deck);
  void CollideWith(SimBaseClass* other);
};

// A damage message of the kind to the victim, the shooter named as its source.
void SendObjectDamage(SimBaseClass* victim, SimBaseClass* shooter, float damage, uint32_t kind, float factor);

// Whether the player's aircraft has been airborne since the sim started (AutoSIM's end test).
extern bool gPlayerHasBeenAirborne;
// The instant-action end's one-shot (the exit menu asked once while the player stands still).
extern bool gInstantActionEndAsked;
// The player's launch and drop counters.
extern int gMissilesLaunched;
extern int gBombsDropped;

// The texture set of a squadron's aircraft: F-16-type squadrons by their number (35, 36, 80, 161,
// 194 and 149 have their own, others number % sets), other types number % sets; 0 for a model
// without sets. An own skin value that is valid (0 .. sets - 1) wins.
int SquadronTextureSet(bool f16Type, int squadronNumber, int sets, int ownSkin);

// The autopilot the brain flies a handed-back aircraft on, and whether it is abandoned: without a
// pilot, or on the ground (not on a deck) in an air traffic control status below 22, type 2 for
// an aircraft with a pilot that is not the local player's own, else 4, abandoned unless the
// status is landed (16) or taxiing off (17); otherwise type 2.
struct HandBackAutopilot {
  int type = 2;
  bool abandoned = false;
};
HandBackAutopilot ChooseHandBackAutopilot(bool hasPilot, bool onGround, bool onDeck, int atcStatus, bool localPlayer);

// Gun firing: with realistic avionics for the player, off on the ground, else master arm ARM and
// the trigger or its second detent; otherwise the trigger in the air with master arm ARM.
bool GunFiring(bool realisticPlayer, bool onGround, int masterArm, bool trigger, bool secondDetent);

// The aircraft's answers to the game's messages (MessageHooks.h): a position answer moves the
// airframe with the entity.
struct SimMessageHooks;
void AddAircraftMessageHooks(SimMessageHooks& hooks);
// The dogfight's regeneration message's answers (SlotMessages.h): a dead aircraft is ready, the
// flag of one being regenerated (sim flag 0x400), and its regeneration at the message's place.
struct SlotMessageHooks;
void AddAircraftRegenerationHooks(SlotMessageHooks& hooks);

// The player's aircraft flies on an autopilot: it exists, is neither ejecting nor dead, and its
// autopilot is not off (the input's trims follow the keys only without one).
bool PlayerUnderAutopilot();
