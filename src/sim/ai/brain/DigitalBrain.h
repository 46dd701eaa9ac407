#pragma once
// DigitalBrain: the computer pilot of every aircraft (and the keeper of the player's flight record,
// target spots and radio-command data). The aircraft makes one at its initialisation and runs its
// frame once per sim frame; the frame writes the four control outputs the flight model reads in
// the same frame (pStick, rStick, yPedal, throtl).
//
// The brain decides in two layers: this class owns the frame that runs both (the order, the
// shared data, construction and destruction, the target and flight-position bookkeeping, the
// radar management, the choice of the airframe's full or simplified model), the decision step
// that chooses the mode flown (the ordered checks, the offers and the delayed switch) and the
// command layer every maneuver flies through (stick, rudder and throttle laws); the checks of the
// single modes and the code that flies each mode are the mode code's, reached through the
// entries of DigitalBrainModeCode.cpp.
//
// Files: DigitalBrain.cpp (construction, destruction, accessors), DigitalBrainFrame.cpp (the frame
// and the model choice), DigitalBrainTargets.cpp, DigitalBrainFlight.cpp (flight position and
// lead), DigitalBrainRadar.cpp, DigitalBrainEngage.cpp (engagement tables and WVR tactics),
// DigitalBrainModes.cpp (the decision step, offers, switch and check order),
// DigitalBrainChecks.cpp (the WVR, BVR and acceleration checks), DigitalBrainThreat.cpp (the help
// request and the threat reaction), DigitalBrainStick.cpp, DigitalBrainSpeed.cpp and
// DigitalBrainTurns.cpp (the command layer), DigitalBrainModeCode.cpp (the entries of the mode
// code, the stores and the airbase's tower), DigitalBrainStatic.cpp (shared data and the
// program's registration).
//
// Cost: the frame is a few comparisons plus, only when the aircraft's target interval has passed
// or the target changed, one walk of its target list; the decision step adds some fifty compares
// and, while a target is held, the geometry of that one entry. The command layer is a handful of
// square roots and arc tangents per call. Threads: the sim loop thread only.
#include <array>
#include <cstddef>
#include <cstdint>

#include "sim/ai/brain/BaseBrain.h"
#include "vu/base/VU_ID.h"
#include "vu/base/VuTime.h"

class ATCBrain;
class AircraftClass;
class AirframeClass;
class FlightClass;
class SimBaseClass;
class SimSensor;
class VortanEntity;
class VuEntity;

// Modes, lower value = higher priority.
enum ModeType : int {
  TakeoffMode = 0, GroundAvoidMode, CollisionAvoidMode, GunsJinkMode, MissileDefeatMode, LandingMode, DefensiveModes,
  RefuelingMode, SeparateMode, AccelMode, MergeMode, MissileEngageMode, GunsEngageMode, RoopMode, OverBMode,
  WVREngageMode, BVREngageMode, LoiterMode, FollowOrdersMode, RTBMode, WingyMode, BugoutMode, WaypointMode,
  GroundMnvrMode, LastValidMode, NoMode
};

// A radio call the brain makes: its number, delay (ms), a value and up to six data words.
struct BrainRadioCall {
  int call = 0;
  int delayMs = 0;
  int value = 0;
  std::array<int, 6> data{};
  int dataCount = 0;
};

class DigitalBrain : public BaseBrain {
 public:
  static constexpr float kNm = 6076.2109375f;
  static constexpr VU_TIME kHoldExpiryMs = 180000;
  static constexpr VU_TIME kWeaponsHoldTimeoutMs = 30000;
  static constexpr float kMinGs = 2.5f;
  static constexpr float kNoHold = 999.0f;
  static constexpr int kFlightSlots = 4;
  static constexpr int kWeaponTypes = 13;
  // Weapon types of the flight record's weaponCount.
  enum WeaponType : int { wtGuns = 0, wtAim9, wtAim120, wtAgm88, wtAgm65, wtMk82, wtMk84, wtGBU, wtSAM, wtLAU,
                          wtFixed, wtGPS, wtNone };
  // atcFlags bits.
  static constexpr uint32_t kOnGround = 1u << 0;
  static constexpr uint32_t kOutOfFuel = 1u << 1;
  static constexpr uint32_t kInAir = 1u << 2;
  static constexpr uint32_t kRefuelForced = 1u << 9;
  static constexpr uint32_t kFixedWvrRange = 1u << 13;
  static constexpr uint32_t kBingo = 1u << 15;
  static constexpr uint32_t kFumes = 1u << 16;
  // A hardpoint carries a gun the AI may fire.
  static constexpr uint32_t kHasGun = 1u << 18;
  static constexpr uint32_t kHoldingFire = 1u << 20;
  static constexpr uint32_t kWaypointFlagA = 1u << 21;
  static constexpr uint32_t kBarcapSweep = 1u << 23;
  static constexpr uint32_t kWaypointFlagB = 1u << 30;
  // moreFlags bits.
  static constexpr uint32_t kFrameFlag = 1u << 17;
  static constexpr uint32_t kRadarOff = 1u << 10;
  // The flight record of one slot.
  struct FlightRecord {
    VU_ID airTargetID;
    VuEntity* airTarget = nullptr;
    VU_ID groundTargetID;
    VuEntity* groundTarget = nullptr;
    int curMode = NoMode;
    uint32_t weaponCount = 0;
    uint32_t atcFlags = 0;
    uint32_t moreFlags = 0;
    int waypointNumber = 0;
    int bvrProfile = 0;
    int profileArgument = 0;
  };
  // The ATC command's group of values (SetATCInfo).
  struct ATCInfo {
    VU_ID airbase;
    int runway = 0;
    int third = 0;
    int fourth = 0;
    int fifth = 0;
  };

  DigitalBrain(AircraftClass* aircraft, AirframeClass* airframe);
  ~DigitalBrain() override;

  // The vehicle's hooks: nothing for a plain brain.
  void InsertionHook() override {}
  void SleepHook() override {}
  bool FliesThePlayersAutopilot() const override { return false; }

  void FrameExec(SimTargetEntry* targetList, SimTargetEntry* target) override;
  void UpdateFlightPosition() override;
  void CheckLead() override;
  void JoinFlight(bool isLead) override;
  void SetLead(AircraftClass* lead);
  void SetTarget(SimTargetEntry* entry) override;
  void ClearTarget() override;
  void Sleep() override;
  // 1 when the airframe may use its simplified model.
  int UseSimpleFlightModel() const;
  void ManageRadar();

  // Accessors.
  void GetTrackPoint(float* x, float* y, float* z) const;
  void SetTrackPoint(float x, float y, float z);
  void SetTrackAltitude(float z);
  void SetHoldValues(float altitude, float heading, float third);
  void ResetHoldValues();
  bool HoldExpired() const;
  void ResetFourFloatGroup();
  float FourFloatSecond() const { return fourFloat[0] != 0.0f ? fourFloat[1] : 0.0f; }
  float FourFloatThird() const { return fourFloat[0] != 0.0f ? fourFloat[2] : 0.0f; }
  void SetATCInfo(VU_ID airbase, int runway, int third, int fourth);
  void SetATCFifth(int value) { atcInfo.fifth = value; }
  void SetOCAPrimary(int slot, int index);
  void SetOCASecondary(int slot, int index);
  AircraftClass* GetSupportingMember() const;
  bool IsSupportingMember(VU_ID id) const;
  AircraftClass* Self() const { return self; }
  // The aircraft's campaign flight; null for an aircraft of no flight.
  FlightClass* Flight() const;

  // The mode choice (DigitalBrainModes.cpp, DigitalBrainChecks.cpp): the frame's decision step,
  // the offer of a mode, the switch with its delays, the ordered checks and the engagement
  // checks.
  virtual void Actions();
  void AddMode(int mode);
  void ResolveModeConflicts();
  void CheckModes();
  void WvrCheck();
  void BvrCheck();
  void AccelCheck();
  // True (both target-track filters reset) once the target's track has settled while rolling.
  bool TrackFilterSettled();
  bool IsLeadPosition() const;
  // The reaction to a threat pointed out by the lead's decisions or an order (DigitalBrainThreat.cpp).
  void ReactToThreat(VuEntity* object);

  // The command layer (DigitalBrainStick.cpp, DigitalBrainSpeed.cpp, DigitalBrainTurns.cpp).
  // stickCmd's modes: load factor with a soft start, clamped load factor, angle of attack.
  static constexpr int kGClamped = 128;
  static constexpr int kGSoftStart = 256;
  static constexpr int kAngleOfAttack = 1024;
  // Sets the airframe's control mode and pStick for the command; the load factor commanded.
  float stickCmd(float command, float limit, int mode);
  // rStick for a bank change (degrees); the change flown (cut back beyond the bank limit).
  float RollCmd(float degrees);
  float YawCmd(float value);
  void SetMaxRoll(float degrees);
  void SetRollFade(float degrees);
  void ResetMaxRoll();
  void PullToGamma(float degrees);
  // Steers towards the track point within the load factor; the angle off the nose (degrees).
  float AutoTrack(float gLimit);
  // Throttle, speed brake and flaps for the wanted speed (knots); true within 10 % of it.
  virtual bool MachHold(float wanted, float current, int pitchFlag);
  void LevelTurn(float loadFactor, float direction, bool restart);
  // Wings level at the altitude (z, negative up); true within 25 ft.
  bool HoldAltitude(float z);
  // Turns to the heading (radians), then holds it and the altitude (z); true within 25 ft.
  bool HoldAltitudeAndHeading(float heading, float z);
  // Steering and speed (ft/s) towards the track point; the angle off the nose (0 with the
  // simplified model).
  float TrackPoint(float gLimit, float speed);
  // The track point in the aircraft's body axes: angle off the nose, roll to it, elevation and
  // azimuth (degrees).
  struct TrackGeometry {
    float ata = 0.0f, droll = 0.0f, elevation = 0.0f, azimuth = 0.0f;
  };
  TrackGeometry TrackPointGeometry() const;

  // Engagement (the maneuver table) and the WVR tactics.
  bool CanEngage(VuEntity* target, int ownClass, SimTargetEntry* entry, int flags) const;
  void ChooseWvrTactic();
  void WvrRollOutOfPlane();
  void WvrOverbank(float angle);
  void WvrStraight();
  void WvrAvoid();
  void WvrBeam();
  void WvrBugout();

  // Outputs.
  std::array<FlightRecord, kFlightSlots> flightRecord{};
  float maxAim9Range = 0.0f, maxAim120Range = 0.0f;
  int numAim9 = 0, numAim120 = 0;
  AircraftClass* self;
  AirframeClass* airframe;
  float maxGs = kMinGs;
  float cornerSpeed = 0.0f;
  int curMode = WaypointMode, lastMode = WaypointMode, nextMode = NoMode;
  // Horizontal distance to the airbase (feet), refreshed by the landing check.
  float airbaseRange = 0.0f;
  int takeoffPhase = 0;
  VU_TIME modeChangeTime = 0;
  float trackX = 0.0f, trackY = 0.0f, trackZ = 0.0f;
  // Hold values: altitude (z, 999 none), heading, a third value, expiry.
  float holdAlt = kNoHold, holdHdg = 0.0f, holdThird = 0.0f;
  VU_TIME holdExpiry = 0;
  SimTargetEntry* threatEntry = nullptr;
  std::array<float, 4> fourFloat{};
  VU_ID airbaseId;
  ATCInfo atcInfo;
  int missionClass = 0;
  float engageRange = 40.0f * kNm;
  int missionType = 0;
  int unitFlag = 0;
  VU_ID missionTarget, packageTarget;
  SimTargetEntry* targetList = nullptr;
  int wvrTactic = 1;
  int wvrWord2 = 0;
  int bvrCurrProfile = 0, bvrTactic = 5, bvrKeptTactic = 5;
  float weaponRMax = 6000.0f;
  float bestRange = 0.0f;
  AircraftClass* flightLead = nullptr;
  std::array<AircraftClass*, 3> flightMembers{};
  int numMembers = 1;
  VU_TIME nextWingCheck = 0;
  int lastFlightPosition = -1;
  bool bvrLead = true, bvrElementLead = false;
  VU_TIME bvrTacticTime = 0;
  bool isLeadFlag = true, isElementLeadFlag = false;
  int formationWork = 0;
  std::array<int, kFlightSlots> ocaPrimary{-1, -1, -1, -1}, ocaSecondary{-1, -1, -1, -1}, ocaToggle{};
  // Per-frame request word and the countdown word (bit 0 of each marks it running).
  uint32_t requestWord = 0;
  uint32_t countdownWord = 0;
  // The target-track filters, reset to 10 at a target change.
  float trackFilter[2] = {10.0f, 10.0f};
  // Whether the ground attack or an air engagement order is in force, and the ordered target.
  bool groundAttack = false;
  bool airEngage = false;
  // The engage order: 0 none, 1 engage air targets, 2 attack the ground target.
  int engageOrder = 0;
  bool weaponsHold = false;
  bool reactingToThreat = false;
  VU_ID orderedTarget;
  VU_TIME holdFireTimeout = 0;
  bool orderActive = false;
  uint32_t sendFlags = 0;
  // The WVR tactics' wanted bank (radians) and the last chaff and flare (ms).
  float wvrBank = 0.0f;
  VU_TIME lastCountermeasure = 0;
  int formation = 0;
  VU_TIME lastModeWork = 0;
  float closestDistance = 999999.0f;
  // The aircraft's target-list interval and the time it next passes.
  VU_TIME nextTargetUpdate = 0;
  VU_TIME targetUpdateRateMs = 1000;
  int radarState = -1;  // the state last told to the radar (the target entry's recorded state)
  // The game option that chooses radio call 61 over 62 for a close new target.
  bool radioOptionBit = false;
  // The player's aircraft's budget of lead-change radio calls (read on the player's brain).
  int leadCallBudget = 0;
  // The mode choice's working words: the WVR hold-off time, the BVR block and working words, the
  // own record's profile change time, the target lost hold and its end (ms).
  VU_TIME wvrHoldOff = 0;
  int bvrBlock = 0, bvrWord = 0;
  VU_TIME bvrProfileTime = 0;
  int targetLostHold = 0;
  VU_TIME targetLostUntil = 0;
  // The wingman orders' split word and current order (57 none).
  static constexpr int kNoOrder = 57;
  int splitWord = 0;
  int curOrder = kNoOrder;
  // ReactToThreat's hold-off (counted down by the mode code).
  float threatHoldOff = 0.0f;
  // The missile readied for the next shot (null when none).
  SimBaseClass* curMissile = nullptr;
  // Set while the aircraft holds its formation slot.
  bool inPosition = false;
  // The command layer's working members: MachHold's integrator, PullToGamma's integrator, the
  // level turn's phase and altitude, the game time until which MachHold may burn, the WVR
  // tactic of the last heading hold.
  float throttleIntegrator = 0.0f;
  float gammaIntegrator = 0.0f;
  int turnPhase = 0;
  float turnAltitude = kNoHold;
  VU_TIME afterburnerTime = 0;
  int previousWvrTactic = -1;
  VU_TIME nextGeometryTime = 0;

 protected:
  // The mode code's entries this frame calls (DigitalBrainModeCode.cpp): until the mode code is
  // built each logs once that it is not and does the least.
  virtual void SensorFusion();
  virtual void RunMode();
  virtual float CalculateMAR(SimTargetEntry* entry);
  virtual void SetGroundTarget(SimTargetEntry* entry);
  virtual void AiShooterMode();
  virtual void SendRadioCall(const BrainRadioCall& call);
  // The radar's random draws (0..99).
  virtual int RadarDraw();
  // A wingman command to the members of the flight the extent selects (the flight's messages).
  virtual void SendCommand(int extent, uint32_t command, VU_ID target);
  // What the landing injection asks of the airbase's tower: its runway end for this aircraft (0
  // none), and the runway's running injection distance (nm), read and increased.
  virtual int FindBestRunway(ATCBrain* tower, int followTraffic);
  virtual float GetInjectDistance(ATCBrain* tower, int runway);
  virtual void AddInjectDistance(ATCBrain* tower, int runway, float nm);
  // The first point of a runway end of the airbase and the end's direction vector (out along the
  // final approach); false when the airbase's point data have none.
  struct RunwayEnd {
    float x = 0.0f, y = 0.0f;
    float dx = 0.0f, dy = 0.0f;
  };
  virtual bool FindRunwayEnd(VortanEntity* airbase, int runway, RunwayEnd* end);
  // The landing injection at the airbase (at x, y) once its conditions hold: placed on the final
  // approach of the runway the tower gives, or left where it is.
  void InjectOnFinal(ATCBrain* tower, VortanEntity* airbase, float airbaseX, float airbaseY);
  // The checks and steps of the mode code the decision step runs; each offers nothing and does
  // nothing until the mode code is built.
  virtual void CollisionCheck();
  virtual void FuelCheck();
  virtual void AirbaseCheck();
  virtual void GunsJinkCheck();
  virtual void MissileDefeatCheck();
  virtual void MergeCheck();
  virtual void GunsEngageCheck();
  virtual void MissileEngageCheck();
  virtual void WingmanChecks();
  virtual void LandingCheck();
  virtual void GroundCollisionCheck();
  virtual void LeadDecisions();
  virtual void FollowOrders();
  virtual void FlightManagement();
  virtual void WeaponSelection();
  virtual void PlanRoute();
  virtual void AiCoverMode();
  virtual void ResetATC();
  // The flight unit's recorded attacker (null when none), its clearing, and the aircraft of an
  // attacking flight to answer (null when none).
  virtual VuEntity* RecordedAttacker();
  virtual void ClearRecordedAttacker();
  virtual AircraftClass* PickAttackerAircraft(VuEntity* flight);
  // The stores: tanks still to drop, their drop, the stores' lock, the jettison of all, and
  // whether a station with a weapon is selected.
  virtual bool HasTanksToDrop();
  virtual void DropTanks();
  virtual bool StoresLocked();
  virtual void JettisonStores();
  virtual bool HasSelectedWeapon();
  // Forgets curMissile, its target cleared unless it is already guiding.
  virtual void ForgetMissile();
  // Random draws (0..99) of the threat calls.
  virtual int ChanceDraw();
  virtual void DropChaffAndFlare();
  virtual void FlyBvrTrackPoint();

 private:
  void ConstructAirbase();
  void ConstructMission();
  void ConstructPackageTarget(FlightClass* flight);
  void ConstructMissiles();
  void ConstructInjection();
  bool InjectionApplies() const;
  void PlaceOnFinal(const RunwayEnd& end, float distanceNm);
  void GearStep();
  void Think();
  void TargetIntervalStep(SimTargetEntry* target);
  void CountdownStep();
  void TargetChangeStep();
  void ClampOutputs();
  // Mode choice.
  VU_TIME ModeChangeDelay(int mode) const;
  void TryModeSwitch();
  void SwitchMode(int left);
  bool EngagesAir() const;
  void LeadChecks();
  void Leadership();
  void TargetGeometry();
  void WeaponWork();
  void DropTanksByMode();
  void JettisonWhenHurt();
  float TargetRange() const;
  float WvrRangeLimit() const;
  bool WvrOffer();
  void DropBvrProfile();
  bool MissionTargetDestroyed() const;
  bool BvrAllowedForStrike(float range) const;
  // Threats.
  void HelpRequest();
  void ReleaseSpentThreat();
  void TakeThreat(AircraftClass* attacker);
  void ThreatCall(VortanEntity* object);
  int FlightNumber() const;
  int CallsignId() const;
  // Command layer.
  void LevelTurnAt(float loadFactor, float direction, bool restart, float z);
  float ClimbGammaFor(float z) const;
  float VerticalSpeed() const;
  bool AfterburnerAllowed(float current, float vmin) const;
  float IntegratedThrottle(float error);
  bool LeadOutrunsUs() const;
  bool WingmanOutOfPosition() const;
  float CappedThrottle(float throttle, float current, bool burner) const;
  void EaseThePull(float current);
  bool HoldsFireOnNewTarget(SimTargetEntry* entry);
  void CallNewTarget(SimTargetEntry* entry);
  void UpdateOwnRecordTarget(SimTargetEntry* entry);
  void TellSensors(SimTargetEntry* entry);
  bool ReplaceMembers(FlightClass* flight);
  void PositionChangeCalls(FlightClass* flight, int previous, int position);
  int RadarStateFor(SimTargetEntry* target, SimSensor* radar) const;
  void Release(AircraftClass* aircraft) const;
  void Take(AircraftClass* aircraft) const;

  // Mode execution, track point and steering laws (DigitalBrainRunMode.cpp, DigitalBrainLabel.cpp,
  // DigitalBrainTrackPoint.cpp, DigitalBrainSteering.cpp).
 public:
  // moreFlags: the laser is kept on the target until keepLasingTime.
  static constexpr uint32_t kKeepLasing = 0x4;
  // The one-second distance of the separation run (2 nm) and its altitude ceiling (feet).
  static constexpr float kBugoutDistance = 12152.42f;
  static constexpr float kBugoutCeiling = 5000.0f;
  // The debug label's buffer: a composed label is cut to fit it.
  static constexpr size_t kLabelSize = 1024;
  // The track point minus the aircraft's position, in world axes and in body axes.
  struct BodyOffset {
    float dx = 0.0f, dy = 0.0f, dz = 0.0f;
    float bx = 0.0f, by = 0.0f, bz = 0.0f;
  };
  void TrackPointBodyOffset(float* dx, float* dy, float* dz, float* bx, float* by, float* bz) const;
  BodyOffset TrackPointBodyOffset() const;
  // Flies to the track point by the four outputs: kind 0 general steering (closing on the lead's
  // range when there is one), 1 at the speed (ft/s), 2 the tanker's gentle track; on the ground
  // the taxi laws whatever the kind. Any other kind only zeroes yPedal.
  virtual void SteerToTrackPoint(int kind, float speed);
  // trackZ h feet above the ground one second ahead (more when the aircraft is already lower).
  void TerrainFollow(float h);
  // The speed hold closing on the horizontal range (feet), and at the speed (ft/s) with the
  // low-energy floor; both return the throttle.
  float CloseOnRange(float range);
  float SetSpeed(float speed);
  // The laws the steering composes: the roll stick for a body-axis point, the pitch stick for an
  // altitude error (z, feet) at the scale, the ground throttle for a speed (ft/s).
  float RollToPoint(float xb, float yb, float trueAirspeed = 0.0f);
  float PitchToAltitude(float dz, float scale);
  float ThrottleForSpeed(float speed);
  // The label composed from the mode's text and the mask's parts (empty with mask 0).
  void ComposeLabel(const char* modeText, char* text, size_t size) const;

  int pullupFlag = 0;
  int pullupHold = 0;
  VU_TIME pullupEndTime = 0;
  int groundAttackPhase = 0;
  int flakAvoiding = 0;
  bool routeSpeedFlag = false;
  bool noRollMirror = false;
  bool tankerTurnFlag = false;
  float refSpeed = 0.0f;
  VU_TIME engageTimer = 0;
  float throttleIntegral = 0.0f;
  float bugoutHeading = 0.0f, bugoutAltitude = 0.0f;
  VU_TIME keepLasingTime = 0;
  VU_TIME wvrEngageEndTime = 0;
  bool missionComplete = false;

 protected:
  // The routines of the modes, the gun step, the pull-up and the target call-out: until their code
  // is built each reports once that it is not (DigitalBrainModeCode.cpp).
  virtual void TakeOff();
  virtual void Land();
  virtual void AirRefuel();
  virtual void CollisionAvoid();
  virtual void GunsJink();
  virtual void MissileDefeat();
  virtual void AccelManeuver();
  virtual void MergeManeuver();
  virtual void MissileEngage();
  virtual void GunsEngage();
  virtual void RollOutOfPlane();
  virtual void OverBank(float margin);
  virtual void WvrEngage();
  virtual void BvrEngage();
  virtual void Loiter();
  virtual void FlyFormation();
  virtual void FollowWaypoints();
  virtual void FireGuns();
  virtual void PullUp();
  virtual void TargetCallout();

 private:
  // Runs the routine of curMode; the label text of the mode.
  const char* RunModeRoutine(int mode);
  void SeparationRun();
  void RestoreLimitsOrPullUp();
  void SendLabel(const char* modeText);
  float BankLimitForRoute() const;
  bool ClimbLimiterApplies(float command) const;
  float ClimbLimiterFactor() const;
  float previousRange_ = -1.0f;
};

// The combat class (0..8) an aircraft reports: its aux aero data's, 8 for anything else.
int CombatClassOf(const VuEntity* object);

// The clock position of a relative azimuth (radians), 12 o'clock as 0; the height band of a
// target dz feet below the aircraft (1 level, 2 low, 3 well below, 0 above).
int ClockPosition(float azimuth);
int HeightBand(float dz);
// The angle (radians) brought into -pi..pi.
float WrapPi(float angle);
// The throttle fraction of a speed (ft/s): 1 at 450 knots.
float CruiseThrottle(float speed);

// The readable label of an entity for traces, bounded to size bytes (truncated, always ended).
void FormatEntityName(VuEntity* entity, char* text, size_t size);

// The minimum height above the ground of an aircraft injected on its final approach.
inline constexpr float kInjectMinHeight = 500.0f;
// The z (negative up) an injected aircraft takes at the horizontal distance from the runway
// point: a 3 degree path from the ground there, never below 500 ft over the ground under it.
float InjectionAltitude(float runwayGroundZ, float distance, float groundZAtAircraft);
