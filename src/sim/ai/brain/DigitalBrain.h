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
// program's registration), DigitalBrainTargetPicture.cpp and DigitalBrainAirTarget.cpp (the target
// picture and the air target), DigitalBrainWingman.cpp, DigitalBrainElements.cpp and
// DigitalBrainMissileChoice.cpp (the wingman's decisions, a unit's element, the missile).
//
// Cost: the frame is a few comparisons plus, only when the aircraft's target interval has passed
// or the target changed, one walk of its target list; the decision step adds some fifty compares
// and, while a target is held, the geometry of that one entry. The command layer is a handful of
// square roots and arc tangents per call. Threads: the sim loop thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "sim/ai/atc/AtcPilot.h"
#include "sim/ai/brain/BaseBrain.h"
#include "vu/base/VU_ID.h"
#include "vu/base/VuTime.h"

class ATCBrain;
class AircraftClass;
class AirframeClass;
class CampBaseClass;
struct AtcAlternate;
struct AuxAeroData;
class FlightClass;
class RadioChatterMsg;
class SimBaseClass;
class SimSensor;
class SimStores;
class VortanEntity;
class VuEntity;
class WingmanMsg;
class WayPointClass;
struct FormationPosition;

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

class DigitalBrain : public BaseBrain, public AtcPilot {
 public:
  AtcPilot* AtcPilotSide() override { return this; }
  const AtcPilot* AtcPilotSide() const override { return this; }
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
  void SleepHook() override;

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
  void GetTrackPoint(float* x, float* y, float* z) const override;
  void SetTrackPoint(float x, float y, float z) override;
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
  void SetBvrProfile(int profile) override { bvrCurrProfile = profile; }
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
  VU_ID orderTargetId;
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
  // The wingman orders' split flag (set: the element flies apart from the lead) and current order
  // (57 none).
  static constexpr int kNoOrder = 57;
  int splitFlag = 0;
  int currentOrder = kNoOrder;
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

  // Wingman orders, flight data and radio calls (DigitalBrainCommands.cpp, DigitalBrainReceiveOrders.cpp,
  // DigitalBrainFlightData.cpp, DigitalBrainOrders.cpp, DigitalBrainRadio.cpp, WingmanRadioCalls.cpp).
  // The ten data words of a radio call.
  using RadioWords = std::array<int16_t, 10>;
  // The player's command: the promote toggle, formations, the OCA choices, the clear-six threat,
  // the target commands with their spots, the rejoin's spot expiry; then AiSendCommand's work.
  void PlayerCommand(uint32_t command, int extent, VU_ID target);
  // A wingman order reaching this aircraft: checked, stored or carried out, acknowledged.
  void ReceiveOrders(const WingmanMsg& order) override;
  // The brain's own entries of the flight record, sent to the flight when they change.
  void SendFlightData() override;
  // The hostile fighter of the target list behind (or ahead of) the aircraft; the null id for none.
  VU_ID FindThreatForCommand(bool behind) const;
  // One frame of the maneuvering order in currentOrder.
  void AiExecOrder();
  void AiExecBreakRL();
  void AiExecClearSix();
  void AiExecPince();
  void AiExecPosthole();
  void AiExecChainsaw();
  void AiExecFlex();
  // The wingman's call of the target's clock position.
  void CallTargetPosition();
  // A radio call of the aircraft unless it may not speak: a remote aircraft, or the player's with
  // his voice option off. The delay (ms) by the number and the voice option unless given.
  void SendRadioCall(AircraftClass* speaker, int number, const RadioWords& words, int delayMs = -1);
  // The radio call of a wingman command from the speaker (none for -1).
  void SendCommandRadioCall(AircraftClass* speaker, uint32_t command, int extent, VU_ID target);
  // Radio call 79: the member's short answer to an order.
  void SendShortAcknowledge(AircraftClass* speaker);
  // The player's target spots (0 wingman, 1 element, 2 flight): one set on an object (made when
  // missing, the old target released), and all removed (sleep and the brain's destruction).
  void SetTargetSpot(int index, VuEntity* object);
  void ReleaseTargetSpots();
  // Lets go of the flight's members, its lead and their targets.
  void ReleaseFlight();

  // The OCA commands' target index (commands 123 to 142; the two AI commands carry 0).
  std::array<int, 20> ocaTargetIndex{};
  // The promote toggle of the player's aircraft and the last shell fired at this aircraft (ms).
  bool promoteFlag = false;
  VU_TIME shellFiredTime = 0;
  // The order flown: heading (radians), altitude (z), speed (ft/s), time left (s), step and points.
  float maneuverHeading = 0.0f, maneuverAltitude = 0.0f, maneuverSpeed = 0.0f, maneuverTimer = 0.0f;
  int maneuverPhase = 0;
  std::array<std::array<float, 2>, 3> maneuverPoints{};
  // The target calls: shooter, cover and report flags, the last call's time and target.
  int shooterMode = 0, coverMode = 0;
  bool targetReportFlag = false;
  VU_TIME lastTargetCallTime = 0;
  const VuEntity* lastCalledTarget = nullptr;
  // Flight data: started, the re-request time, each entry's last send and the target refresh (the
  // dirty bits are sendFlags' 0, air target, and 1, ground target).
  bool flightDataStarted = false;
  VU_TIME flightDataTime = 0;
  VU_TIME weaponDataTime = 0, waypointDataTime = 0, modeDataTime = 0, flagsDataTime = 0, targetRefreshTime = 0;

  // Waypoints and formation (DigitalBrainWaypoints.cpp: the route mode and the full-model flyer;
  // DigitalBrainWaypointsSimple.cpp: the simplified flyer and the ground check;
  // DigitalBrainAirlift.cpp; DigitalBrainFormation.cpp: the wingman's slot and the element
  // lead's position; DigitalBrainWaypointActions.cpp: the advance and the waypoint's actions).
  // atcFlags and moreFlags bits of the route.
  static constexpr uint32_t kJoker = 1u << 14;
  static constexpr uint32_t kAreaBit3Entered = 1u << 21;
  static constexpr uint32_t kNoReplan = 1u << 22;
  static constexpr uint32_t kAreaCallMade = 1u << 5;
  static constexpr uint32_t kCheckedInWithFac = 1u << 7;
  static constexpr uint32_t kOvershooting = 1u << 24;
  // The wingman commands the element lead sends its wingman.
  static constexpr uint32_t kWMSplit = 55;
  static constexpr uint32_t kWMGlue = 56;
  // The route mode's frame, the two flyers (FlyWaypoint answers MachHold's result) and the airlift.
  void FollowWaypoints();
  bool FlyWaypoint();
  void FlyWaypointSimple();
  void AirliftWaypoint();
  // The wingman's frame in formation, and the element lead's in-position flag.
  void FollowLead();
  void CheckElementPosition() override;
  void ResetElementPosition() override;
  // Advances the route; both answer WaypointActions' result (0).
  int SelectNextWaypoint();
  int WaypointActions();
  bool HasCommandedValues() const;
  // The ground check of both flyers and of the formation: bounds trackZ from below by the
  // clearance over the terrain ahead (the kick-up law) and sets gainCtrl; true when it ran.
  // gainLow..gainHigh hold the gain of a clear check.
  bool GroundCheck(float gainLow, float gainHigh);
  // The candidate track z of the kick-up law over the ground z g from the aircraft at z, and
  // whether the law kicked (the aircraft below its minimum height).
  float KickUpZ(float g, float z, bool* kicked) const;

  int groundAvoidActive = 0;
  int turnState = 1;
  float waypointAltitude = 0.0f;
  static constexpr float kNoDistance = 3.0e38f;
  float lastWaypointDist2 = kNoDistance;
  VU_TIME arrivalHoldTime = 0;
  float flakAltOffset = 0.0f;
  VU_TIME flakAltHoldTime = 0;
  VU_TIME facCheckTime = 0;
  VuEntity* facAircraft = nullptr;
  VU_TIME facTargetRequestTime = 0;
  VU_TIME facRetryTime = 0;
  int casWaypointCount = 0;
  int waypointFormation = -1;
  int formationType = 0;
  int formationSide = 1;
  float formationSpacing = 1.0f;
  float relativeAltitude = 0.0f;
  float gainCtrl = 0.25f;
  // Set while the aircraft heads home on its landing waypoint.
  bool returningToBase = false;
  // The wingman's follow word (read by the wingman checks) and its latch.
  bool followWord = false, followLatch = false;
  // Whether the aircraft carries air-to-ground stores (the route planning keeps it).
  bool agStores = false;
  // The ground attack's next weapon time and the stored attack point.
  VU_TIME nextAGWeaponTime = 0;
  float attackX = 0.0f, attackY = 0.0f, attackZ = 0.0f;
  // The curMode the flyers last saw (a change resets the arrival phase).
  int waypointModeSeen = NoMode;
  // The ground check's lowest track z, and the last cruise speed (knots) of the simplified flyer.
  float groundLimitZ = 0.0f;
  float cruiseKnots = 0.0f;

  // Landing, approach and ground steering
  // (DigitalBrainLanding.cpp: the mode's frame and the request statuses; DigitalBrainPattern.cpp:
  // the pattern legs; DigitalBrainApproach.cpp: the approach law, final, holds and turn distance;
  // DigitalBrainTaxiIn.cpp: roll-out, taxi to parking and shutdown; DigitalBrainGroundTrack.cpp;
  // DigitalBrainTaxiPoints.cpp: the taxi routines; DigitalBrainAtcRequests.cpp: the requests, the
  // tower's answers and what the airbase's tower is asked.)
 public:
  // atcFlags: the landing's touchdown bit and the bit that forces the pattern's emergency check.
  static constexpr uint32_t kLandedBit = 1u << 0;
  static constexpr uint32_t kForceEmergencyCheck = 1u << 16;
  static constexpr float kKnotInFps = 1.687836f;
  // The taxi speed floor and ceiling (5 and 30 knots, ft/s).
  static constexpr float kMinTaxiSpeed = 8.43918f;
  static constexpr float kMaxTaxiSpeed = 50.635082f;
  // The flare attitude and the marker CalcWaitTime gives with nobody at the current point.
  static constexpr float kFlareStick = -0.016853932f;
  static constexpr VU_TIME kNoWaitMarker = 500;
  void SendATCMsg(int status) override;
  // The airborne approach law: stick, throttle, speed brake and flaps; the speed flown for (ft/s).
  float ApproachControl(float speed);
  void KeepMinAltitude(float groundZ, float statusZ);
  void CalcTurnDistance();
  float TouchdownSpeed() const;
  void OrbitStack();
  // The speed (ft/s) that brings the aircraft D feet out to the runway on time on the base leg
  // (margin 180 s) or on final (120 s), from the signed seconds to the runway time.
  float RunwayTimeSpeed(float distance, float secondsToRunway, float marginSeconds) const;
  // The final approach's schedule speed (ft/s) at D feet out with T seconds to the runway time.
  float FinalScheduleSpeed(float distance, float secondsToRunway) const;
  // Seconds from now to the runway time, signed (negative once it has passed).
  float SecondsToRunwayTime() const;
  // One frame of ground steering at the speed (ft/s); 1 when it stopped or turned in place.
  int SimpleGroundTrack(float speed);
  int TaxiDirection() const;
  float CalcTaxiSpeed(float seconds);
  void OffsetTrackPoint(float distance, int kind);
  VU_TIME CalcWaitTime();
  bool AtTrackPoint() const;
  bool AtParkingPoint() const;
  SimBaseClass* FindBlockerAt(float x, float y);
  SimBaseClass* FindBlocker();
  // Whether a point the airbase hands out lies in its own point data (a spot or taxi point).
  bool IsAirbasePoint(int point) const;

  // The pilot the airbase's tower reads and writes.
  int GetATCStatus() const override { return atcStatus; }
  void SetATCStatus(int status) override { atcStatus = status; }
  int GetRunwayEnd() const override { return rwIndex; }
  VU_TIME GetRunwayTime() const override { return rwTime; }
  void SetRunway(int runwayEnd, VU_TIME runwayTime) override;
  int GetCurrentTaxiPoint() const override { return curTaxiPoint; }
  void SetCurrentTaxiPoint(int point) override;
  int GetParkingPoint() const override { return parkingPoint; }
  void SetParkingPoint(int point) override;
  float GetCaptureDistance() const override { return turnDistance; }
  void SetCaptureDistance(float feet) override { turnDistance = feet; }
  VU_TIME GetLastTowerCall() const override { return lastTowerCall; }
  void SetLastTowerCall(VU_TIME time) override { lastTowerCall = time; }
  uint32_t GetATCFlags() const override { return atcFlags; }
  void SetATCFlags(uint32_t flags) override { atcFlags = flags; }
  uint8_t GetATCFlagByte(int index) const override;
  void SetATCFlagByte(int index, uint8_t value) override;
  void SetDebugNumber(int number) override { atcDebugNumber = number; }
  VuEntity* GetElementPartner() const override;

  int rwIndex = 0;
  VU_TIME rwTime = 0;
  int curTaxiPoint = 0;
  int taxiHeader = 0;
  int parkingPoint = 0;
  float desiredSpeed = 0.0f;
  float turnDistance = 0.0f;
  int stuckCount = 0;
  float approachIntegrator = 0.0f;
  VU_TIME lastTowerCall = 0;
  int atcDebugNumber = 0;
  std::array<uint8_t, AtcPilot::kATCFlagBytes> atcFlagBytes{};
  // The frame's runway alignment and hold times (from the tower), and whether the hold was entered.
  float runwayAlignment = 0.0f;
  VU_TIME holdTimeFirst = 0, holdTimeSecond = 0;
  bool holdEntered = false;
  bool exitMenuShown = false;

 protected:
  // What the landing asks of the airbase's tower and of the world; a test stands in for them.
  virtual VuEntity* LandingAirbase();
  virtual bool AirbaseHasTower(VuEntity* airbase);
  virtual void TowerFinalPt(int runway, float* x, float* y);
  virtual void TowerBasePt(int runway, float finalX, float finalY, float* x, float* y);
  virtual void TowerStackOrbitPt(int runway, float* x, float* y);
  virtual void TowerAbortPt(float* x, float* y, float* z);
  virtual float TowerAltitude(int status);
  virtual float TowerAlignment(int runway, int status);
  virtual void TowerHoldTimes(VU_TIME* first, VU_TIME* second);
  virtual int TowerSelectApproachLeg(float x, float y, VU_TIME runwayTime);
  virtual void TowerCheckEmergency();
  virtual bool TowerPairTakeoff();
  virtual int UsableRunways(VuEntity* airbase);
  // The first point header of the airbase's point data (0 without one).
  virtual int AirbaseFirstPointHeader();
  // The country that holds the ground under the aircraft (the objective of its map cell, else the
  // landing airbase's owner, else its own country).
  virtual int TerritoryOwner(VuEntity* airbase);
  // An aircraft (or other object) standing on the ground at the place, other than this one.
  virtual SimBaseClass* AircraftAtPoint(float x, float y, bool moving);
  // The request to the tower, the parking spot's objective message (2 request, 4 release) and the
  // landing's end (the flight registers it; the aircraft leaves the sim).
  virtual void SendAtcRequest(VuEntity* airbase, int status);
  virtual void SendParkingMessage(uint32_t kind, int point);
  virtual void RegisterLanding();
  virtual void OpenExitMenu();
  // The objects on the ground the collision avoidance looks at, and the random draw of its release.
  virtual void ForEachGroundObject(const std::function<void(SimBaseClass*)>& visit);
  virtual int StuckDraw();

 private:
  bool LandingPrologue(VuEntity* airbase, float* groundZ, float* statusZ);
  void FollowRouteOnly();
  void LandingStatus(VuEntity* airbase, float gz, float sz);
  void SetGearForStatus();
  void ChooseLandingAirbase(VuEntity** airbase);
  void RequestFromFar(VuEntity* airbase, float gz, float sz);
  void NoAtcStatus(VuEntity* airbase, float gz, float sz);
  void ClearanceStatus(VuEntity* airbase, float gz, float sz);
  void InjectStatus(float gz, float sz);
  void IngressStatus(VuEntity* airbase, float gz, float sz);
  void TakingPositionStatus(VuEntity* airbase, float gz, float sz);
  void AbortedStatus(float gz, float sz);
  void EmerHoldStatus(float gz, float sz);
  void HoldingStatus(float gz, float sz);
  void StackStatus(float gz, float sz);
  void FirstLegStatus(float gz, float sz);
  void BaseStatus(float gz, float sz);
  void ToFinalStatus(float gz, float sz);
  void FinalApproach(float gz, float sz);
  void RollOut();
  void TaxiToParking();
  void ShutDownAtSpot(float distance2);
  void TurnOffTowardsSpot();
  void EmergencyCheck();
  void FinalPointAt(int status);
  void ChangeStatus(int status, bool send);
  float AirbaseDistance2(VuEntity* airbase) const;
  float Tas(float knots) const;
  float Vmin() const;
  float Vmax() const;
  float GroundAhead() const;
  bool IsAiFlown() const;
  void GroundSteer(float speed);
  void SteerToNextPoint();
  int NextPointBeyond(int point, bool towardsRunway) const;
  void PointPosition(int point, float* x, float* y) const;
  void TrackCurrentPoint(float z);
  bool BlockerTurn(int left, int right, float smallestBearing, float sum);
  void TurnInPlace(float direction);
  VU_TIME ReagWait() const;


 private:
  void PlayerOcaCommand(uint32_t command);
  void SpotOnTarget(int extent, VuEntity* object);
  void SpotOnAttackedObject(int extent);
  void ExpireSpots(int extent);
  bool OrdersReachUs() const;
  // The sender's slot when it is a member of this flight; -1 otherwise.
  int MemberSlotOf(AircraftClass* sender) const;
  void RefuseOrder();
  void AcknowledgeOrder(uint32_t command, int extent);
  bool DispatchOrder(const WingmanMsg& order, AircraftClass* sender, int senderSlot, bool defensive);
  void TakeProfile(int profile, int argument);
  void FuelState(AircraftClass* sender, uint32_t level);
  void StoreFlightData(const WingmanMsg& order, FlightRecord& theirs, int senderSlot, bool defensive);
  void FollowLeadWaypoint(FlightRecord& theirs, int number, int senderSlot, bool defensive);
  bool SendWeaponData();
  bool SendWaypointData();
  bool SendModeData();
  bool SendFlagsData();
  void RefreshRecordTargets();
  void SendDirtyTargets();
  bool FlightHasMissingData() const;
  int CurrentWaypointNumber();
  void FlyOrderHeading();
  void CallNothingFound();
  void ExecOrderPoints(int points, float reachSquared);
  const VuEntity* ClockReference() const;
  FlightRecord& OwnRecord();
  uint32_t WeaponCountFromStores() const;
  friend void AiSendCommand(AircraftClass* sender, int extent, uint32_t command, VU_ID target);
 protected:
  // The mode code's entries this frame calls (DigitalBrainModeCode.cpp): until the mode code is
  // built each logs once that it is not and does the least.
  virtual void RunMode();
  virtual float CalculateMAR(SimTargetEntry* entry);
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
  // nothing until the mode code is built. Built: the collision check (CollisionAvoidCheck), the
  // fuel, damage and stores check (SeparateCheck), the airbase check (CheckRTB) and the ground
  // collision check (GroundAvoidCheck), in the files of the protections below.
  virtual void CollisionCheck();
  virtual void FuelCheck();
  virtual void AirbaseCheck();
  virtual void GunsJinkCheck();
  virtual void MissileDefeatCheck();
  virtual void MergeCheck();
  virtual void GunsEngageCheck();
  virtual void MissileEngageCheck();
  virtual void GroundCollisionCheck();
  virtual void FollowOrders();
  virtual void FlightManagement();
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
  virtual void FlyBvrTrackPoint(float speed);
  // Waypoints and formation: the entries of other parts the route reaches (each logs once until
  // built and does the least), and the messages it sends.
  virtual void HoldPattern();
  virtual void TakeOff();
  virtual void Land();
  virtual void AttitudeHold();
  // Whether the FAC of a FAC mission has a fighter to direct (the FAC brain's answer).
  virtual bool FacHasFighter();
  // The nearest friendly FAC and TACAN entity (SimDriver's).
  virtual VuEntity* NearestFAC();
  virtual VuEntity* NearestTacanEntity();
  // A FAC dialogue step about the party from this aircraft, sent to the game.
  virtual void SendFacMsg(VuEntity* about, uint32_t code, float delayMs);
  // The fuel request to the tanker (null: unaddressed).
  virtual void SendTankerRequest(VuEntity* tanker);
  // A radio chatter call about this aircraft (through the brain's radio).
  void SendChatter(int call, const std::array<int, 6>& words, int count);
  // The route flying's steps.
  float WaypointDistance2() const;
  float WaypointDistance2ToAircraft(WayPointClass* waypoint) const;
  bool WaypointOverHostileGround(const WayPointClass* waypoint) const;
  void WaypointTrackPoint(WayPointClass* waypoint);
  bool ModeChangedForWaypoints();
  void ContinueLoop(WayPointClass* waypoint);
  void NoWaypoint();
  void SkipToLanding();
  bool FacCheckInDue() const;
  void FacStep();
  void CheckInWithNearestFac(VU_TIME recheck);
  void FollowWordStep();
  bool GroundAttackStep();
  bool PlayerFccBusy() const;
  void WaypointActionStep();
  void FlyTheWaypoint();
  void RefuelRequest();
  void ArriveAtWaypoint(WayPointClass* waypoint, float waypointZ);
  void OrbitAtWaypoint(float waypointZ);
  void SteerEnRoute(float headingError, float loadFactor, float waypointZ);
  void ShowLabel(const char* text) const;
  void ShowGainLabel() const;
  std::string LabelName() const;
  void ClimbLimit();
  void FlakAvoidance();
  void RouteFormationOffset();
  bool Cruising(const WayPointClass* waypoint, float d2) const;
  void CruiseToWaypoint(const WayPointClass* waypoint, float d2);
  void LoopArrival(WayPointClass* waypoint);
  bool MayAdvance(const WayPointClass* waypoint) const;
  void SimpleArrival(WayPointClass* waypoint, float d2);
  void HoldAtBit0Waypoint(WayPointClass* waypoint);
  void HandleCargo(WayPointClass* waypoint);
  int FlightVehicles() const;
  // The formation record of the aircraft's slot (null without formations) and the aircraft its
  // slot is kept on.
  const FormationPosition* SlotRecord() const;
  AircraftClass* SlotReference() const;
  bool LeadFliesWall() const;
  void PlaceSlotPoint(const FormationPosition& f, AircraftClass* reference, float range);
  void FlyToSlot(const FormationPosition& f, AircraftClass* reference, float range);
  bool Overshooting(float slotAzimuth, float ataFrom, float d2, float range) const;
  void FormationGroundLimit(AircraftClass* reference);
  bool IsElementLeadOfFour() const;
  void TellFlightWaypoint(FlightClass* flight, WayPointClass* waypoint);
  void WrapRoute(FlightClass* flight);
  void AreaCalls(const WayPointClass* passed, const WayPointClass* next);
  void ChatterAbout(int call);
  void CasWaypoint(const WayPointClass* waypoint);
  void CasRadioCall();
  void FormationOrder(const WayPointClass* waypoint);

  // Wingman orders, flight data and radio calls: what the orders reach in other parts (the order
  // handlers, the rejoin, the end of an order, the attack by id, the weapon choice and the
  // engagements, the fuel diversion), and the two transmitters every call and order leaves by.
  virtual void RunOrderHandler(uint32_t command, AircraftClass* sender, const WingmanMsg& order);
  virtual void RejoinOrder(int code);
  virtual void EndOrder();
  virtual void AttackById(VU_ID target);
  virtual bool ChooseAirMissile();
  virtual void MissileEngagement();
  virtual void GunEngagement();
  virtual void FuelDiversion(uint32_t flag);
  virtual void TransmitRadioCall(RadioChatterMsg* call);
  virtual void TransmitOrder(int extent, uint32_t command, VU_ID target);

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
  // The merge, guns, missile, WVR, BVR and acceleration checks, in that order.
  void EngagementChecks();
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
  // is built each reports once that it is not (DigitalBrainModeCode.cpp; the collision escape and
  // the pull-up are built, DigitalBrainCollision.cpp and DigitalBrainGroundAvoid.cpp).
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

  // Beyond-visual-range engagement and profiles
  // (DigitalBrainBvr.cpp: the frame, plan and broadcast; DigitalBrainBvrTactics.cpp: the maneuvers;
  // DigitalBrainMar.cpp; DigitalBrainThreatState.cpp: roles, spike, hot nose, tally, state word;
  // DigitalBrainBvrProfiles.cpp and DigitalBrainBvrProfilesDefensive.cpp: the profiles.)
 public:
  // The drag speed code of FlyBvrTrackPoint and the other codes (below 0; any other value is knots).
  static constexpr float kSpeedReferencePlus = -1.0f, kSpeedMax = -2.0f, kSpeedReference = -3.0f, kSpeedDrag = -4.0f;
  static constexpr int kProfiles = 21;
  static constexpr int kDefensiveProfile = 18;
  // The member roles of the BVR fight: own wingman W, partner P (the other element's lead) and the
  // partner's wingman Q; null where the flight has none.
  struct BvrRoles {
    AircraftClass* w = nullptr;
    AircraftClass* p = nullptr;
    AircraftClass* q = nullptr;
  };
  BvrRoles Roles() const;
  // The state word a member reports (its flight record's profile argument); 0 for none.
  uint32_t ReportedWord(const AircraftClass* member) const;
  // The flight lead's record (null without a flight lead) and its profile.
  FlightRecord* LeadRecord();
  int LeadProfile();
  // The MAR (feet) of an air object for this brain; null is the current target (0 without one).
  float CalcMAR(VuEntity* object, bool useSpike, bool store);
  // Threat measures: spike mask (8 self, 4 W, 2 P, 1 Q, 16 target lock), hot-nose mask and count
  // (debounced by skill), and the number of targets the flight has in hand.
  int SpikeState();
  int HotNoseMask();
  int HotNoseCount();
  int TargetTally();
  // The state word of this brain as it is now.
  uint32_t BvrStateWord() const;
  // BvrEngage's last step: the profile and state word to the rest of the flight when they are due.
  void BvrBroadcast();
  void BvrPlan();
  void BvrProfileStep();
  void ChooseBvrProfile();
  void RunBvrProfile(int profile);
  // The maneuvers of the tactics.
  void BvrOffset(int tactic);
  void BvrCrank(int side, float angle);
  void BvrBeam(int side, bool high);
  void BvrDrag();
  void BvrPursuit();
  void AiFlyBvrFormation();
  void FlyBvrTactic();
  // The tactic's trace label, the profile's name and WM command (empty / none outside).
  static const char* BvrTacticLabel(int tactic);
  static const char* BvrProfileName(int profile);
  static uint32_t BvrProfileCommand(int profile);

  int bvrStep = 0;
  bool bvrReplan = false;
  VU_TIME bvrReevalTime = 0;
  int bvrSide = 0;
  bool bvrSpiked = false;
  VuEntity* spikeEmitter = nullptr;
  VU_TIME spikeStart = 0;
  int spikeSeconds = 0;
  int spikeTime = 0;
  float targetMAR = 0.0f, ownMissileRange = 0.0f, targetDOR = 0.0f;
  VU_TIME hotNoseSince = 0;
  VU_TIME bvrStateSendTime = 0;
  float bvrAltitude = 0.0f;
  VU_TIME beamCheckTime = 0, beamChaffTime = 0;
  VU_TIME dragAbTime = 0;
  int lastDefensiveCall = -1;
  float defensiveAspect = 0.0f;

 protected:
  // Random draws of the profile choice (non-negative).
  virtual int ProfileDraw();
  // A chaff from the aircraft's dispensers.
  virtual void RequestChaff();
  // The range (feet) of the selected missile's data; 0 when it gives none.
  virtual float SelectedMissileDataRange();
  // The nearest point of the front line from the aircraft: distance (grid cells) and bearing; false
  // with no front line.
  virtual bool FrontLineFrom(float* distance, float* bearing);
  // The entity the aircraft's campaign flight escorts (null for none).
  virtual VuEntity* EscortedEntity();

 private:
  void BvrTraceLabel();
  void BvrTargetChanged();
  float OwnMissileRange() const;
  void SetTactic(int tactic, int seconds, bool kept);
  void KeepFor5s();
  bool TimerHolds();
  void BeamCall();
  void DragCall();
  int RoleTactic(int lead, int element) const { return bvrLead ? lead : element; }
  int PartnerSide() const;
  bool OutRanged() const;
  void KeepOrPick(std::initializer_list<int> keep, uint32_t order, int pick);
  void ProfileLvl1a();
  void ProfileLvl1b();
  void ProfileLvl1c();
  void ProfileLvl2a();
  void ProfileLvl2b();
  void ProfileLvl2c();
  void ProfileLvl3a();
  void ProfileLvl3b();
  void ProfileLvl3c();
  void ProfileBeamDeploy();
  void ProfileBeam();
  void ProfileWall();
  void ProfileChainsaw();
  void ProfileAzimuth(int leadCrank, int elementCrank);
  void ProfileLeadTrail(int firstSeconds, int secondSeconds);
  void ProfileDefensive();
  void DefensiveAfterBeam();
  void ProfilePSweep();
  void ProfilePEscort();

  // Within-visual-range engagement and the missile shot
  // (DigitalBrainWvr.cpp: the engagement frame, its re-plan and the tactics' set-ups;
  // DigitalBrainWvrManeuvers.cpp: the roll out of plane and overbank modes;
  // DigitalBrainMissileShot.cpp: the shot decision.)
 public:
  // The WVR hold-off that never ends (a time the clock does not reach).
  static constexpr VU_TIME kEndlessHoldOff = 0xFFFFFFFEu;
  // atcFlags: a quick follow-up shot is pending.
  static constexpr uint32_t kFollowUpShot = 1u << 24;
  // The tactic's label text ("Wvr Roll&Pull" for any number outside 1..9) and its re-evaluation
  // time (ms).
  static const char* WvrTacticLabel(int tactic);
  static VU_TIME WvrReevalMs(int tactic);
  // The hold-off (ms, kEndlessHoldOff for none) a commit choice of the maneuver table gives.
  static VU_TIME CommitHoldOff(int choice);
  // True once the WVR hold-off time has come (never for the endless one).
  bool WvrHoldOffPassed(VU_TIME now) const;
  void RoopManeuver();
  void OverBManeuver(float angle);
  void MissileShot();
  // The shot window's range factor by skill and flight position.
  float ShotRangeFactor() const;

  VU_TIME wvrReevalTime = 0;
  // The timed maneuvers' seconds left and the roll they roll to (radians).
  float wvrManeuverTimer = 0.0f;
  float maneuverRoll = 0.0f;
  // While non-zero the WVR engagement leaves the aircraft to another maneuver.
  int maneuverBusy = 0;
  VU_TIME missileShotTime = 0;
  VU_TIME shotWaitStart = 0;
  int missileShotHeld = 0;
  // Air-to-air missiles whose current maximum range exceeds 5 nm (kept by the weapon choice).
  int longRangeMissiles = 0;

 protected:
  // The roll-and-pull towards the target (the close-in fight's maneuver).
  virtual void RollAndPull();
  // Draws (0..32767) of the commit choice and of the next shot.
  virtual int WvrCommitDraw();
  virtual int ShotChanceDraw();

 private:
  bool WvrReplan(VU_TIME now);
  void WvrTacticSetUp(int tactic, bool starts);
  VU_TIME WvrCommitHoldOff();
  void RunWvrTactic(VU_TIME now);
  void WvrLabel();
  bool ShotWindowOpen(const SimTargetLocalData& data, float rMin, float rMax) const;
  bool ShotHeldForRange(const SimTargetLocalData& data, float rMax);
  bool LongRangeWait(float range, VU_TIME now);
  bool RadarReadyForShot(int homingType, VU_TIME now);
  void ScheduleNextShot(int homingType, const SimTargetLocalData& data, VU_TIME now);
  // Cold start, taxi and take-off
  // (DigitalBrainTakeoff.cpp: the mode's frame, its prologue and the taxi statuses;
  // DigitalBrainTaxiOut.cpp: the next point, the blocker, the taxi back and the start point;
  // DigitalBrainLineUp.cpp: the runway statuses and the pair rules; DigitalBrainClimbOut.cpp;
  // DigitalBrainTaxiSync.cpp: the re-synchronising entries; DigitalBrainPreflight.cpp: the
  // cold-start checklist.)
 public:
  // atcFlags of the departure.
  static constexpr uint32_t kClearedOntoRunway = 1u << 1;
  static constexpr uint32_t kMayRoll = 1u << 2;
  static constexpr uint32_t kHoldingShort = 1u << 11;
  static constexpr uint32_t kPassedParkingExit = 1u << 25;
  static constexpr uint32_t kTakeoffAsked = 1u << 26;
  static constexpr uint32_t kPreflightDone = 1u << 31;
  // moreFlags of the departure: the element wait done, the airbase's hold-short orders and the
  // take-runway answer.
  static constexpr uint32_t kElementWaitDone = 1u << 14;
  static constexpr uint32_t kHoldShortGiven = 1u << 19;
  static constexpr uint32_t kTakeRunwayAnswer = 1u << 21;
  static constexpr uint32_t kHoldShortOrder = 1u << 22;
  // One entry of the checklist: action kind, argument, pause (s), and the check of kind 4.
  struct PreflightEntry {
    int kind;
    uint32_t argument;
    int delaySeconds;
    int (DigitalBrain::*check)(AircraftClass*);
  };
  static constexpr int kPreflightEntries = 40;
  static const std::array<PreflightEntry, kPreflightEntries> PreflightTable;
  // What the mode does before taxiing with the take-off time T and P checklist seconds on the
  // campaign clock: the quick preflight, nothing yet, or the checklist.
  enum class PreflightChoice { kQuick, kWait, kChecklist };
  static PreflightChoice ChoosePreflight(uint32_t now, uint32_t takeoff, unsigned preflightSeconds);

  int PreFlight();
  unsigned PreflightTime();
  // Runs one checklist entry; false while the checklist must stay on it (the engine check, main
  // power not yet on). *acted tells whether it did anything (and so takes its pause).
  bool RunPreflightEntry(const PreflightEntry& entry, bool* acted);
  // The climb-out's track z over the ground one (g1) and two (g2) seconds ahead.
  void ClimbOutAltitude(float g1, float g2);
  int EngineStartCheck(AircraftClass* aircraft);
  void ChooseNextPoint(VuEntity* airbase);
  void DealWithBlocker(SimBaseClass* blocker, VuEntity* airbase);
  int TaxiBack(VuEntity* airbase);
  bool ReadyForTakeoff();
  bool WingMayTakeRunway(VuEntity* airbase, AircraftClass* ahead, AircraftClass* leader);
  bool CheckLeaderTakeRunway(VuEntity* airbase);
  virtual bool CleanForPairTakeoff(AircraftClass* aircraft);
  int FindStartPointByTime(uint32_t takeoffTime);
  void ResetTaxiState() override;
  void UpdatePlayerTaxiPoint() override;
  bool TakeoffTimeLeft() override;
  // A command of the airbase's tower (its code, the entry's runway time and end) as it arrives.
  void ReceiveAtcCommand(int command, uint32_t runwayTime, int runwayEnd);
  // The status another machine's pilot of this aircraft reported to the tower, on a remote copy:
  // the copy takes the status and steers where that status leads.
  void ReceiveAtcStatusChange(int status);
  // The cleared-to-land bit of atcFlags (the tower's command 10).
  static constexpr uint32_t kClearedToLand = 1u << 10;

  // The working members of the departure.
  VU_TIME pointChangeTime = 0;
  VU_TIME startDelay = 0;
  bool holdShortOrdered = false;
  bool leaderHoldWord = false;
  VU_TIME nextCheckTime = 0;
  VU_TIME amINextTime = 0, takeRunwayRequestTime = 0;
  VU_TIME climbOutRefresh = 0;
  bool climbOutDone = false;
  VU_TIME partnerWaitTime = 0;
  bool repickStartPoint = false;
  bool emergencyStepDone = false;
  int parkingExitFrames = 0;
  int preflightStep = 0;
  VU_TIME preflightTime = 0;
  unsigned preflightTotal = 0;

 protected:
  // What the departure asks of the airbase's tower, the campaign and the cockpit; a test stands in.
  virtual uint32_t TakeoffClock();
  virtual int TowerTakeoffPt(int slot, float* x, float* y);
  virtual int TowerRunwayPt(int slot, float* x, float* y);
  virtual bool TowerPointOnRunway(int point);
  virtual int TowerOppositeRunway(int runway);
  virtual bool TowerTakeRunwayClear();
  // The climb-out point of the step; true once it needs no more refreshing.
  virtual bool TowerClimbOutPt(int step, float* x, float* y, float* z);
  virtual void TowerTakeoffCall();
  virtual VU_TIME TowerTakeoffSpan();
  virtual void PartnerSetup();
  void ResumeLineUp();
  virtual void QuickPreflight();
  virtual void ResetCockpitButtons();
  virtual bool IsNight();
  // The time of the flight's first waypoint (0 without one), and the flight's aircraft in a slot.
  virtual uint32_t FirstWaypointTime();
  virtual AircraftClass* FlightMember(int slot) const;

 private:
  bool TakeoffPrologue(VuEntity* airbase);
  bool PreflightStep();
  bool StartWaits();
  void TakeoffStatus(VuEntity* airbase);
  void NoAtcDeparture(VuEntity* airbase);
  void EmergencyStop(VuEntity* airbase);
  void TaxiStatus(VuEntity* airbase);
  bool ElementWait();
  void ReqTakeRunwayStatus(VuEntity* airbase);
  void HoldShortStatus(VuEntity* airbase);
  void TakeRunwayStatus(VuEntity* airbase);
  void AimDownTheRunway();
  void TakeoffRoll();
  void ClimbOut();
  void ClimbOutGroundCheck();
  void Progress(VuEntity* airbase, float pacing);
  bool AtTaxiTarget() const;
  void RefreshTaxiTrack();
  void MoveToPoint(int point);
  void StopHere();
  void NextTaxiPosition(float* x, float* y);
  // The track point on the next taxi position.
  void TrackNextTaxiPosition();
  // The track point of a landing status under the tower: the stack, final, base, abort point, the
  // runway's first point, or the present position for a hold.
  void SteerForLandingStatus(int status);
  void LandingCommand(int command);
  // The tower's command 23: its airbase has no runway for the aircraft.
  void GoToAlternateAirbase();
 public:
  // Where the pilot goes instead: the nearer of the team's nearest airbase with a usable runway and
  // the flight's home base, else the nearest friendly airstrip; none when neither exists.
  AtcAlternate AlternateAirbase() const;
 private:
  bool ParkedForLater(SimBaseClass* blocker);
  bool QueuedBeforeHoldShort();
  bool OnRunway() const;
  AircraftClass* MemberBefore() const;
  AircraftClass* Partner() const;
  // Whether the element partner stands ahead along this aircraft's heading.
  bool BehindPartner() const;
  int TaxiLimit() const;
  bool RunRequest(int status);

  // Close-in combat and the two defensive reactions
  // (DigitalBrainMerge.cpp: the merge and the acceleration maneuver; DigitalBrainGuns.cpp: the guns
  // engagement, its tracking and the firing of the guns; DigitalBrainRollAndPull.cpp: the
  // roll-and-pull tree, its speeds and the threat engagement; DigitalBrainMissileEngage.cpp;
  // DigitalBrainMissileDefeat.cpp: the reaction to a missile fired at the aircraft;
  // DigitalBrainGunsJink.cpp: the jink away from a gun behind.)
 public:
  // The bits of g_nShowDebugLabels the close-in labels are shown under.
  static constexpr uint32_t kDefeatLabels = 0x1, kMissileEngageLabels = 0x10, kRollAndPullLabels = 0x20;
  // The trace of a guns engagement that has become a turning circle.
  static constexpr const char* kLufberyTrace = "Help me, I'm Stuck in a Luffberry\n";
  // What the defences read of a missile fired at the aircraft.
  struct MissileView {
    bool valid = false, dead = false;
    float x = 0.0f, y = 0.0f, z = 0.0f, heading = 0.0f;
    // The seeker kind of its data (0 infrared, 1 radar, 6 radar homing) and its first sensor's
    // type (-1 without sensors).
    int seekerKind = 0, firstSensor = -1;
    SimBaseClass* launcher = nullptr;
    bool launcherAirborne = false;
    // The range of its target entry to that target (feet); negative without a target entry.
    float targetRange = -1.0f;
  };
  // What the missile engagement reads of the selected missile.
  struct MissileEstimate {
    float timeOfFlight = 0.0f, rMax = 0.0f, gimbalLimit = 0.0f;
  };

  // (AccelManeuver, MergeManeuver, GunsEngage, MissileEngage, MissileDefeat, GunsJink, FireGuns,
  // RollAndPull and the five checks are declared with the mode code's entries above.)
  // The tracking error (degrees) GunsTrack flies, the lead point's off-nose angle (radians).
  float GunsTrack(float speed);
  float GunLeadPoint(float speed, float gain);
  float AimAtPoint(float gLimit);
  void RollAndPullSpeed();
  void CloseOnTarget();
  void VerticalFightSpeed();
  // Flies the threat's engagement while its timer runs; true when it flew the aircraft.
  bool ThreatEngage();
  bool IsStuck();
  bool BeamMissile();
  bool DragMissile();
  void LastDitch(float dx, float dy, float dz);
  // The merge tactic word of the aircraft's type (bits 0..2 the tactic, bit 4 no turn away).
  uint32_t MergeTactic() const;
  void ResetManeuverLimits();

  VU_TIME mergeEndTime = 0;
  float mergeBank = 0.0f, mergeSpeed = 0.0f;
  bool mergePitchTurn = false;
  int gunTracking = 0;
  float gunTrackGs = 0.0f;
  float lastGunAngle = 0.0f, lastPipperError = 0.0f;
  float lastPipperAz = 0.0f, lastPipperEl = 0.0f;
  bool gunFiring = false;
  // The Lufbery detector's start of the present turning circle (0 none).
  VU_TIME stuckSince = 0;
  float missileTimeToGo = -1.0f;
  int newMissileFlag = 0, dragMissile = 0;
  int jinkState = -1;
  float jinkBank = 0.0f;
  int samAttackOrdered = 0;
  VU_TIME samAttackTime = 0;
  // The last measured range to the incoming missile (negative: none yet) and its last closing time.
  float incomingRange = -1.0f;
  VU_TIME incomingClosingTime = 0;
  // The countermeasures' next release times (ms).
  VU_TIME nextChaffTime = 0, nextFlareTime = 0;
  // The last close-in label composed (shown under its debug-label bit).
  char closeInLabel[128] = {};

 protected:
  // The outside world of these maneuvers, a test stands in: the incoming missile, the selected
  // missile's estimates, the gun's muzzle velocity (ft/s, 0 without a gun), the releases of chaff
  // and flares, the stores' selective and full jettison and the aircraft's destruction.
  virtual MissileView ViewOfMissile(SimBaseClass* missile);
  virtual MissileEstimate EstimateSelectedMissile();
  virtual float GunMuzzleVelocity();
  virtual void ReleaseChaff();
  virtual void ReleaseFlare();
  virtual void SelectiveJettison();
  virtual void JettisonAll();
  virtual void DestroySelf();
  // The team relation of the map cell under the aircraft to its own (4 and up hostile).
  virtual int CellRelation();

 private:
  const SimTargetLocalData* AirData() const;
  void CloseInLabel(uint32_t bit, const char* format, ...);
  void MergeFirstFrame();
  void FireGunAt(SimTargetEntry* entry, const SimTargetLocalData& data);
  void StoresReaction();
  void GunsTrackingFrame(float daz, float del, float errorRate, float pipperRate, float range);
  bool MissileNoticed(const MissileView& view, float range);
  void OrderSamAttack(const MissileView& view);
  float MissileTrackAltitude(bool drag) const;
  void MissileIntercept(const SimTargetLocalData& data);
  bool JinkCheckGeometry(const SimTargetLocalData& data) const;
  float JinkBankFor(const SimTargetLocalData& data) const;
  void JinkPull();

  // The protections and the player's autopilots (DigitalBrainCollision.cpp: the look-ahead against
  // the air target; DigitalBrainGroundAvoid.cpp: the terrain look-ahead and the pull-up;
  // DigitalBrainSeparate.cpp: leaving for home or separating from a fight; DigitalBrainFuel.cpp:
  // the fuel-state calls; DigitalBrainRtb.cpp: the return and the divert; DigitalBrainAutopilot.cpp.)
 public:
  // atcFlags: the flame-out call made.
  static constexpr uint32_t kFlameoutCalled = 1u << 17;
  // The collision look-ahead (seconds) at the load factor; whether a target at the range closing
  // at rangeDot (ft/s, negative closing) comes within the miss distance inside it.
  static float CollisionLookAhead(float loadFactor);
  static bool CollisionWithin(float range, float rangeDot, float lookAhead);
  // The largest bank (degrees) of a pull-up with the clearance over the terrain and the radius.
  static float PullupBankFor(float clearance, float radius);
  // The fuel-state calls, one level a call.
  void FuelStateCheck();
  // The distance (feet) both aircraft reach by turning their tails to each other.
  float SeparationEstimate(SimTargetEntry* target) const;
  // The altitude hold's gain for the error (feet).
  static float ApAltitudeGain(float error);
  // One step of a PID controller: the limited output; the last input and integral carried.
  static float PidStep(float input, float kp, float ki, float kd, float dt, float* lastInput, float* integral,
                       float max, float min, bool clampIntegral);
  bool FliesThePlayersAutopilot() const override;
  void AutopilotLaw(int law, float throttle) override;
  void HoldAutopilot();
  void CombatAutopilot();
  void SwitchAutopilot();
  void TerrainFollowAutopilot();
  void ApAltitudeHold();
  void ApAttitudeHold();
  void ApHeadingSelect();
  void ApSteerpointSelect();
  void ApRollHold();
  void ApRollToHeading();
  bool ApLimitsExceeded() const;
  void ApDisengage();
  // The yaw command for a heading error (radians).
  float HeadingYawCommand(float headingError) const;

  // The pull-up's largest bank (degrees), load factor and bank-change limit (degrees).
  float pullupBank = 0.0f, pullupGs = 0.0f, maxRollDelta = 100.0f;
  VU_TIME separateTimer = 0;
  // The target a separation last ended against: no new one starts against it until the fight has
  // closed in and passed it again.
  VU_ID separatedFrom;
  // 0 none, 1 home along the route, 2 divert to the nearest airbase; the next full check (ms).
  uint32_t rtbState = 0;
  VU_TIME nextRtbCheck = 0;
  // The switch autopilot's heading error (degrees) and pitch command (radians of flight path).
  float headingErrorDeg = 0.0f, apPitchCommand = 0.0f;
  // The terrain following's PID state, and the law flown last frame (-1 none).
  float tfrLastInput = 0.0f, tfrIntegral = 0.0f;
  int lastAutopilotLaw = -1;

  // Air refuelling as the receiver (DigitalBrainRefuel.cpp: the tanker, the end of refuelling and
  // the station keeping; DigitalBrainRefuelAssist.cpp: the player's assistance) and the diversion
  // by fuel state (DigitalBrainFuelDiversion.cpp). refuelStatus and tankerId are SimBrain's.
  enum RefuelStatus : int { refNoTanker = 0, refVectorTo = 1, refWaiting = 2, refRefueling = 3, refDone = 4 };
  // atcFlags: cleared to the contact position by the tanker (kRefuelForced: refuels from tankerId).
  static constexpr uint32_t kRefuelCleared = 1u << 8;
  static constexpr float kDefaultDecelDistance = 1000.0f;
  // The tanker by tankerId becomes the aircraft's: waiting unless refuelling, refuelling forced.
  void SetTanker();
  void EndRefueling();
  bool GetBoomAimOffset(VuEntity* tanker, float offset[3]) override;
  // One frame of station keeping behind the tanker (the AI's RefuelingMode).
  void HoldRefuelPosition();
  void RefuelAssist() override;
  // The tanker aircraft of tankerId (a flight's lead), or null when gone, dead or brainless.
  AircraftClass* RefuelTanker() const;
  int tankerPosition = -1;
  bool fallingBack = false;
  float receptacleOffset[3] = {};
  float lastTankerDistance = 0.0f, lastClosure = 0.0f;

 protected:
  // The player's refuelling option (1 none, 2 assisted, 3 automatic), the ready-for-gas call to
  // the tanker, and the debugger line of a diversion; tests stand in.
  virtual int PlayerRefuelOption();
  virtual void SendReadyForGas(AircraftClass* tanker);

 public:
  // The tanker's side of the geometry, answered by the tanker brain; a brain of another aircraft
  // answers zero (no contact point, no aim) and keeps no positions.
  virtual void ContactPoint(float out[3]) { out[0] = out[1] = out[2] = 0.0f; }
  virtual void BoomAimOffset(AircraftClass* /*receiver*/, float out[3]) { out[0] = out[1] = out[2] = 0.0f; }
  virtual int StoreSlotTankerPosition(int slot, double /*x*/, double /*y*/, float /*z*/) { return slot; }
  virtual bool SlotTankerPosition(int /*slot*/, double* /*x*/, double* /*y*/, float* /*z*/) const { return false; }
  // The aircraft's slot in its flight (0..3) and its deceleration distance (feet, the default for
  // a bad value).
  int RefuelSlot() const;
  float DecelDistance() const;

 private:
  // What a station-keeping step found: the tanker, its heading, the lead point, the station's
  // distance ahead of the nose (N), the distance to the tanker (d) and the closure (Z, ft/s), the
  // speed held (knots), the squared distance from the contact point, a shortened lead.
  struct RefuelStation {
    AircraftClass* tanker = nullptr;
    float fx = 1.0f, fy = 0.0f;
    float leadX = 0.0f, leadY = 0.0f;
    float N = 0.0f, d = 0.0f, Z = 0.0f;
    float speed = 0.0f;
    float distance2 = 0.0f;
    bool shortened = false;
  };
  bool RefuelStationStep(bool assisting, RefuelStation* out);
  float ClosureSpeedChange(float e, float N, float Z, float M, float overTanker) const;
  float CompressedRoll(float command) const;
  void SteerToStation(const RefuelStation& station);
  void ReadyForGasCall(const RefuelStation& station);
  void RefuelLabels(const RefuelStation& station);
  void AssistControls(const RefuelStation& station, int option);
  void TakeDiversionWaypoint(WayPointClass* waypoint);

 protected:
  // What the autopilots read of the cockpit: the HSI's selected heading (degrees), the navigation
  // drift (false while it is not modelled), the terrain-following ride (0 off, 1 soft, 2 medium,
  // 3 hard) and its calibration value.
  virtual float HsiSelectedHeading();
  virtual bool NavigationDrift(float* north, float* east);
  virtual int TfrRide();
  virtual float TfrCalibration();

 private:
  void GroundAvoidCheckDefault();
  void GroundAvoidCheckOther();
  bool GroundAvoidExempt() const;
  bool DefaultProbesHit(float altitude, float R, float lookAhead, float dive, float* highest) const;
  void ClearPullup();
  void StartPullup(float bank, float holdRatio);
  void PullUpStick(float height, float h);
  bool ReasonToGoHome() const;
  void GoHome();
  // The separation check's part against the air target: true when a separation is requested.
  bool SeparationGoesOn(VU_ID target);
  bool SeparationStarts(const VuEntity* target) const;
  CampBaseClass* NearestFriendlyAirbase() const;
  void ReturnAlongRoute();
  void Divert(CampBaseClass* airbase);
  void TakeUpReturnWaypoint(CampBaseClass* found);
  float TerrainFollowDemand(const AuxAeroData& a, float error, float clearance, float G, int ride);

  // The target picture and the air target choice (DigitalBrainTargetPicture.cpp,
  // DigitalBrainAirTarget.cpp), the wingman's decisions (DigitalBrainWingman.cpp), the element of
  // a campaign unit to fight (DigitalBrainElements.cpp) and the missile choice
  // (DigitalBrainMissileChoice.cpp).
 public:
  // A threat or target time that never comes (seconds).
  static constexpr float kNeverSeconds = 10000.0f;
  // What the picture knows of one object beyond its geometry: how the object is known, how soon it
  // could threaten the aircraft and how soon the aircraft could engage it (seconds), the last time
  // it pointed toward the aircraft (ms), whether its MAR was computed once its team flag was seen.
  // Kept per object id while the object stays in the list.
  struct PictureEntry {
    // 1 hostile, 2 missile, 3 bomb or neutral, 4 friendly.
    int kind = 4;
    bool known = false;
    bool marComputed = false;
    float threatTime = kNeverSeconds;
    float targetTime = kNeverSeconds;
    bool pointed = false;
    VU_TIME pointedTime = 0;
    // The picture frame that last saw the object.
    uint32_t stamp = 0;
  };
  // The picture's entry of an object (null when the picture has none).
  const PictureEntry* PictureOf(const VuEntity* object) const;
  virtual void UpdateTargetPicture();
  // The flight's campaign target when it is to be fought in the air; null for none, or when it
  // went to the ground attack instead.
  VuEntity* CampaignTarget();
  virtual void ChooseAirTarget();
  // The wingman's mode checks, in their order, and the checks they run.
  virtual void WingmanDecisions();
  virtual void OrderedEngageChecks();
  virtual void OrderedRTBCheck();
  virtual void FollowOrdersCheck();
  virtual void FormationCheck();
  virtual void LeadLandedCheck(VU_ID leadId);
  virtual void AirbaseModeCheck();
  // The target of the wingman's orders, of an entity, and the element of a campaign unit (count
  // its elements, start the index to begin with, -1 none); null for no element.
  virtual void SetTargetFromOrder();
  void SetTargetFromEntity(VuEntity* entity);
  VuEntity* ChooseGroundElement(CampBaseClass* unit, int count, int start);
  VuEntity* ChooseAirElement(CampBaseClass* unit, int count, int start);
  // One air missile the stores offer against the air target.
  struct MissileCandidate {
    SimBaseClass* missile = nullptr;
    int station = -1, slot = -1;
    // The seeker kind of the missile's data: 0 infrared, 1 radar, 6 to 8 the other radio kinds.
    int seekerKind = 0;
    float rMax = 0.0f;
    float gimbalDegrees = 0.0f;
    const char* name = "";
  };
  // The index of the candidate the margins and tolerances choose against a target range (feet;
  // negative without an air target), -1 for none.
  static int ChooseMissile(const MissileCandidate* candidates, int count, float range);
  virtual void SelectMissile();

  // The picture's working members: the previous ATA of the air target, the rate of its change, the
  // next rebuild of the list, the lost-target timer (the first time the current target went
  // unseen, 0 while seen) and the ECM timer (ms, 0 when not running).
  float ataDot = 0.0f;
  float previousAta = 0.0f;
  VU_TIME pictureRebuildTime = 0;
  VU_TIME lostTargetTime = 0;
  VU_TIME ecmTimer = 0;
  // The wingman's order state: ordered home, flying formation on the lead, the ordered maneuver
  // (0 none, 1 running, 2 running with a target), a search ordered, and the weapons state saved
  // by an order (weaponsHold is the brain's own).
  int orderedRTB = 0;
  int followFormation = 1;
  int maneuverState = 0;
  int searchOrdered = 0;
  bool savedWeaponsHold = false;
  // The rest of the order state: a posthole or chainsaw attack ordered, the search domain (2 air,
  // 3 ground) and the one a check-six search saved, the lead's sorting of its wingmen (bit 0 a
  // rejoin pending, bit 1 the wingmen already on the target; the last order's time and target).
  int attackOrdered = 0;
  uint8_t searchDomain = kAirDomain, savedSearchDomain = kAirDomain;
  uint32_t sortOrderBits = 0;
  VU_TIME sortOrderTime = 0, sortCheckTime = 0;
  VU_ID sortTargetId;
  static constexpr uint8_t kAirDomain = 2, kGroundDomain = 3;
  // Weapons free (1) or hold (0), as the orders speak of it: weaponsHold's inverse.
  int WeaponsFree() const { return weaponsHold ? 0 : 1; }
  void SetWeaponsFree(int on) { weaponsHold = on == 0; }

  // The handlers of the wingman orders (DigitalBrainOrderHandlers.cpp: the table and the shared
  // routines; DigitalBrainOrdersManeuver.cpp: the maneuvers, attacks, rejoin and RTB;
  // DigitalBrainOrdersReports.cpp: the reports; DigitalBrainFormationSlot.cpp: the slot tests;
  // DigitalBrainAssignTargets.cpp: the lead's sorting of its wingmen).
  // What a handler reads of the order: command, extent, sender and the target id (whose number
  // is also the order's data word).
  struct OrderContext {
    uint32_t command = 0;
    int extent = 0;
    AircraftClass* sender = nullptr;
    VU_ID target;
  };
  using OrderHandler = void (DigitalBrain::*)(const OrderContext&);
  // The handler of a command (null for none) and whether it gives the answer itself (else the
  // receiver acknowledges).
  static OrderHandler HandlerOf(uint32_t command);
  static bool HandlerAnswers(uint32_t command);
  // Whether the order is one a player's own aircraft ignores, and this is one flown by hand.
  bool IgnoresOrder(uint32_t command) const;
  void StartManeuver(int command);
  void ClearManeuver();
  void ReportOutOfPosition();
  void UpdateSplit(int extent, AircraftClass* sender, int kind);
  void ResumeSplit(int extent, AircraftClass* sender, int kind);
  void TaxiRadioCall();
  void Rejoin(const OrderContext& order, int kind);
  virtual void InPositionCheck(float slotX, float slotY, float slotZ);
  void FormationSlotCheck();
  void AssignTargetToFlight();
  // An answer with data words (the rest -1), and the short call-sign acknowledgement.
  void RadioResponse(int number, std::initializer_list<int> data);
  void AckCallsign();
  bool IsAddressed(int extent) const;
  // The answer when the order's extent makes this aircraft its speaker, else the short one.
  void AnswerOrder(int extent, int number, std::initializer_list<int> data);
  // The clock (0..11) of the point from the reference's position and heading (radians).
  static int ClockOf(float fromX, float fromY, float heading, float toX, float toY);
  // The weapons check's counts, by answer: the seven categories (5 and 6 share one) and the guns.
  static std::array<int, 7> WeaponCategoryCounts(const SimStores* stores);

  // Whether the brain waits for an order to attack its target waypoint's target, and the next
  // check of the route (ms) a rejoin sets.
  bool awaitingAttackOrder = false;
  VU_TIME nextRouteCheck = 0;
  struct ManeuverReference {
    float heading = 0.0f, speed = 0.0f, altitude = 0.0f;
  };
  ManeuverReference ReferenceForManeuver() const;
  void ReportTarget(VortanEntity* target, const AircraftClass* reference);
  void AimBreak(bool right);
  void FuelReport();
  void StepRouteWithLead();
  void TakeLandingWaypoint();
  void WMFormation(const OrderContext& order);
  void WMAssignTarget(const OrderContext& order);
  void WMShooterMode(const OrderContext& order);
  void WMCoverMode(const OrderContext& order);
  void WMWeaponsHoldOrFree(const OrderContext& order);
  void WMBreak(const OrderContext& order);
  void WMClearSix(const OrderContext& order);
  void WMCheckSix(const OrderContext& order);
  void WMPince(const OrderContext& order);
  void WMPosthole(const OrderContext& order);
  void WMChainsaw(const OrderContext& order);
  void WMFlex(const OrderContext& order);
  void WMRejoin(const OrderContext& order);
  void WMResumeNormal(const OrderContext& order);
  void WMSearch(const OrderContext& order);
  void WMSpacing(const OrderContext& order);
  void WMToggleSide(const OrderContext& order);
  void WMRelativeAltitude(const OrderContext& order);
  void WMGiveBra(const OrderContext& order);
  void WMGiveStatus(const OrderContext& order);
  void WMGiveDamageReport(const OrderContext& order);
  void WMGiveFuelState(const OrderContext& order);
  void WMGiveWeaponsCheck(const OrderContext& order);
  void WMRTB(const OrderContext& order);
  void WMPromote(const OrderContext& order);
  void WMRadar(const OrderContext& order);
  void WMBuddySpike(const OrderContext& order);
  void WMSmoke(const OrderContext& order);
  void WMRaygun(const OrderContext& order);
  void WMSplitOrGlue(const OrderContext& order);
  void WMDropStores(const OrderContext& order);
  void WMEcm(const OrderContext& order);

 protected:
  // What the handlers ask of other parts, a test stands in: a random digit (0..9), the ground
  // target choice of an attack order (true when one was found), the radar switched, the smoke
  // track message (6 on, 7 off), the emergency jettison and the tanker's disconnect.
  virtual int OrderDraw();
  virtual bool ChooseOrderedGroundTarget();
  virtual void SwitchRadar(bool on);
  virtual void SendSmokeTrack(int code);
  virtual void EmergencyJettisonStores();
  virtual void DisconnectFromTanker();

 public:
  // The next refresh of airbaseRange (ms).
  VU_TIME airbaseRangeTime = 0;
  // The element choices: the present and previous ground element, the previous air target object.
  VuEntity* groundChoice = nullptr;
  VuEntity* previousGroundChoice = nullptr;
  VuEntity* previousAirChoice = nullptr;
  // The missile choice: station and slot (-1 none), the greatest missile range (feet), whether the
  // gun may be used, the time the next launch waits for (ms), the missile label.
  int missileStation = -1, missileSlot = -1;
  float maxMissileRange = 0.0f;
  bool gunsAllowed = true;
  VU_TIME launchWaitTime = 0;
  char missileLabel[128] = {};

 protected:
  // What the picture asks of other parts, a test stands in: the IP check and the ground weapon
  // choice of the ground attack, the intercept request for a detected enemy flight, the flight's
  // ECM capability, the missiles the stores carry (in station order), whether a flight member
  // already carries ground weapons the brain can use, and the random draws of the element choice.
  virtual void CheckIP();
  virtual void SelectGroundWeapon();
  virtual void RequestIntercept(CampBaseClass* enemyFlight, int team);
  virtual bool CarriesEcm();
  virtual int MissileCandidates(MissileCandidate* out, int capacity, bool infraredOnly);
  virtual int ElementDraw();

 private:
  // What one frame of the picture works from: the time, the memory's cutoff, the game and the kind
  // of each team toward the aircraft's (0 until asked).
  struct PictureFrame {
    VU_TIME now = 0, cutoff = 0;
    uint32_t stamp = 0;
    bool dogfight = false;
    uint8_t team = 0;
    std::array<int, 8> kinds{};
    int KindOf(const VortanEntity& object);
    static int KindOfRelation(int relation);
  };
  void PictureEntryStep(SimTargetEntry* entry, PictureFrame* frame);
  bool EntryKnown(SimTargetEntry* entry, const PictureFrame& frame) const;
  void SpotDetected(SimTargetEntry* entry);
  void RebuildPictureList();
  void AddPictureEntity(VuEntity* entity);
  void PruneDeadEntries();
  bool TargetFlagSeen(VuEntity* object) const;
  void EcmStep(VuEntity* spiker);
  void HandAirTarget(SimTargetEntry* chosen);
  VortanEntity* ChooseUnitElement(CampBaseClass* unit);
  void TakeEntityAsTarget(VortanEntity* target);
  void MissileLabel(const MissileCandidate& chosen, float range, float ata);
  std::unordered_map<VU_ID, PictureEntry> picture_;
  // The senders of an order with a command outside the table, each logged once.
  std::unordered_set<VU_ID> unknownCommandSenders_;
  uint32_t pictureStamp_ = 0;

  // The ground attack: targets, weapons and the set-up (DigitalBrainGroundTarget.cpp,
  // DigitalBrainGroundWeapons.cpp, DigitalBrainOcaTarget.cpp, DigitalBrainAttackSetup.cpp), the
  // attack pattern (DigitalBrainGroundAttack.cpp) and the weapon steps (DigitalBrainBombing.cpp,
  // DigitalBrainAgMissiles.cpp, DigitalBrainRockets.cpp). The route flying switches the attack on
  // at the strike waypoint (groundAttack) and runs GroundAttackMode once a frame.
 public:
  // The attack state (agApproach); 1 marks the time-out and any value not listed restarts at 0.
  enum AgApproach : int {
    AGA_NotThereYet = 0, AGA_TimedOut = 1, AGA_Stabalizing = 2, AGA_HoldInPlace = 7, AGA_Taxi = 10, AGA_Crosswind = 12,
    AGA_Downwind = 13, AGA_Base = 14, AGA_Final = 15, AGA_Final1 = 16
  };
  enum AgDoctrine : int { AGD_None = 0, AGD_S_R = 1, AGD_L_S_L = 2, AGD_Need_Setup = 3 };
  // atcFlags of the ground attack.
  static constexpr uint32_t kAskedToEngage = 0x100000;
  static constexpr uint32_t kReachedIP = 0x200000;
  static constexpr uint32_t kHasAGWeapon = 0x400000;
  static constexpr uint32_t kWaitingPermission = 0x4000000;
  static constexpr uint32_t kHasCanUseAGWeapon = 0x20000000;
  static constexpr uint32_t kWaitForTarget = 0x40000000;
  // moreFlags: the weapon re-check request, the FAC's target sent and the FAC checked in.
  static constexpr uint32_t kRecheckWeapons = 0x8000;
  static constexpr uint32_t kFACsentTarget = 0x10000;
  static constexpr uint32_t kFACcheckedIn = 0x40000;
  // The weapon kinds the stores carry (agWeapons).
  static constexpr uint32_t kAgBombs = 0x1, kAgMissile = 0x2, kAgHarm = 0x4, kAgLgb = 0x8, kAgRockets = 0x10,
                            kAgGun = 0x20, kAgCamera = 0x40;
  static constexpr uint32_t kAgDelivery = kAgBombs | kAgMissile | kAgHarm | kAgLgb | kAgRockets;
  // The release kind (agReleased).
  static constexpr int kReleasedNone = 0, kReleasedBombs = 2, kReleasedLgb = 9;
  // The OCA heading of no OCA strike.
  static constexpr float kNoOcaHeading = 999.0f;
  static constexpr int kOcaAimPoints = 5;

  // One hardpoint's stores as the attack reads them: the weapon data's class (1 rockets, 2 bombs,
  // 6 air-to-ground missile, 7 anti-radiation missile, 9 laser-guided bomb, 10 camera), the count
  // left, the bomb data's drag factor and the weapon data's flags.
  struct AgStore {
    int weaponClass = 0;
    int count = 0;
    float drag = 0.0f;
    uint32_t flags = 0;
  };
  // What the attack reads of the fire control computer's air-to-ground solution.
  struct AgSolution {
    float steeringErrorDeg = 180.0f;
    float releaseX = 0.0f, releaseY = 0.0f, impactX = 0.0f, impactY = 0.0f;
    float rangeToRelease = 0.0f;
    float rippleSpacing = 0.0f;
    bool releaseMade = false;
    bool noTarget = false;
    bool hasLead = false;
    float targetX = 0.0f, targetY = 0.0f, targetZ = 0.0f;
    float leadX = 0.0f, leadY = 0.0f, leadZ = 0.0f;
  };
  // A runway end pair and the attack geometry of a runway strike: the OCA heading (degrees) and
  // three aim points along the run from the end nearer the aircraft.
  struct OcaRunwayPlan {
    float heading = kNoOcaHeading;
    float runHeading = 0.0f;
    float step = 0.0f;
    std::array<float, 3> aimX{}, aimY{};
  };
  // The draws a runway plan takes (each 0..32767): run-heading error, step divisor, start offset.
  static OcaRunwayPlan PlanRunwayAttack(float ax, float ay, float bx, float by, float selfX, float selfY, int skill,
                                        bool fixedStep, int drawHeading, int drawStep, int drawStart);
  // The crosswind point of the set-up: 7 nm beside a target closer than 5 nm, else 4 nm short.
  static void SetupCrosswindPoint(float selfX, float selfY, float targetX, float targetY, float* x, float* y);
  // A point distance feet beside the target, at right angles to the line from the aircraft.
  static void PointBeside(float selfX, float selfY, float targetX, float targetY, float distance, float* x, float* y);

  // Replace the ground target: by the object (a new entry), or by an existing entry (referenced).
  void SetGroundTarget(VuEntity* object);
  virtual void SetGroundTargetEntry(SimTargetEntry* entry);
  bool IsSEADMission() const;
  void SelectGroundTarget();
  void CampaignGroundTarget();
  void ChooseOCATarget();
  virtual void SetupGroundAttack(WayPointClass* waypoint, WayPointClass* targetWaypoint);
  virtual void GroundAttackMode();
  // Counts the running attack time down by the frame (ms).
  void GroundAttackClock(VU_TIME frameMs);
  int DropBombs(float approxRange, float ata);
  void DropLGB(float approxRange, float ata);
  int FireAGMissile(float approxRange, float ata);
  int FireHARM(float approxRange, float ata);
  void MissileShot(float approxRange, float ata);
  void FireRockets(float approxRange, float ata);
  void Strafe(float approxRange, float ata);
  void TakePictures(float approxRange, float ata);
  void AimAtLeadPoint();
  void EndGroundAttack();
  // The attack's label ("gndAttack ..." and the doctrine and time left).
  std::string GroundAttackLabel() const;
  static const char* AgApproachName(int state);
  static const char* AgDoctrineName(int doctrine);

  int agApproach = AGA_NotThereYet;
  int agDoctrine = AGD_None;
  int altitudeMode = 0;
  float ipZ = 0.0f;
  float crosswindX = 0.0f, crosswindY = 0.0f;
  int madeAGPass = 0;
  int agReleased = kReleasedNone;
  uint32_t agWeapons = 0;
  bool hasWeapon = false;
  // The attack time left (ms; the lowest bit marks it running), counted down by the frame.
  int32_t groundAttackTimeLeft = 0;
  int flightCommandState = 0;
  VU_TIME nextFlightCommand = 0;
  VU_TIME nextAgRecheck = 0;
  VU_TIME pullOffTimer = 0;
  bool diveActive = false;
  float diveIntegral = 0.0f, diveLast = 0.0f, diveError = 0.0f;
  int rippleState = 0;
  VU_TIME nextRocketVolley = 0;
  VU_TIME secondReleaseTime = 0;
  bool lgbJustReleased = false;
  bool leadingLabel = false;
  // The remembered unit target of a flight leader and the unit's tactic number.
  VU_ID unitTargetId;
  int unitTactic = 0;
  // The FAC's target, the FAC-assigned target ids, the check-in time; the search times.
  VU_ID facTargetId;
  bool facAssigned = false;
  VU_TIME facCheckInTime = 0;
  VU_TIME nextGroundSearch = 0;
  VU_TIME groundSearchWait = 0;
  VU_TIME engageBlockUntil = 0;
  bool engagementStarted = false, engagementEnded = false;
  VU_ID assignedTargetId;
  // The OCA strike: heading (degrees, 999 none), aim-point index and points, the first pass made,
  // the two target features (-1 none) and their positions.
  float ocaHeading = kNoOcaHeading;
  int ocaIndex = 0;
  std::array<float, kOcaAimPoints> ocaX{}, ocaY{};
  bool ocaFirstPass = false;
  std::array<int, 2> ocaFeature{-1, -1};
  int ocaRunway = -1;
  // The CAS missions' closest squared distance to the IP.
  float ipClosest2 = kNoDistance;
  // The anti-radiation booking of the flight: the object the first aircraft aims at.
  VU_ID harmBookedTarget;
  int harmBookedBy = -1;

 protected:
  // What the attack asks of the stores, the fire control computer, the aircraft and the world;
  // a test stands in for them.
  virtual int AgHardpointCount();
  virtual AgStore AgStoreOn(int hardpoint);
  virtual bool AgGunUsable();
  virtual int AgCurrentWeaponClass();
  virtual uint32_t AgCurrentWeaponFlags();
  virtual void AgSelectWeaponClass(int weaponClass);
  virtual bool AgStoresReleasing();
  virtual void AgPairStores(bool on);
  virtual void AgSetRippleCount(int count);
  virtual int AgLeaderRippleCount();
  virtual void AgSetFireControl(int master, int sub);
  virtual AgSolution AgReadSolution();
  virtual void AgSignalRelease();
  virtual void AgSetFccTarget(SimTargetEntry* entry);
  virtual void AgSetOcaTarget(float headingDeg, float x, float y, VU_TIME validMs);
  virtual void AgClearOcaTarget();
  virtual float AgMissileRMax();
  virtual bool AgMissileSeekerTrack();
  // The radar range (feet) of an emitting target, 0 when it has no working radar.
  virtual float AgEmitterRange(VuEntity* object);
  virtual bool AgHtsHolds(VuEntity* object);
  virtual bool AgTargetMoving(VuEntity* object);
  virtual float AgGroundZ(float x, float y);
  virtual void AgStartCountermeasures();
  virtual void AgPointRadar(VuEntity* object, int mode);
  virtual int AgThreatCost(int kind, float x, float y);
  virtual int AgDraw();
  // The objective's runways in the order of its runway chain (ends A and B, destroyed), false
  // when the chain comes back on itself; and its features (value, a runway feature, destroyed,
  // position, the object standing for it while the objective is deaggregated).
 public:
  struct OcaRunway {
    float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
    bool destroyed = false;
  };
  struct OcaFeature {
    int value = 0;
    bool runway = false, destroyed = false;
    float x = 0.0f, y = 0.0f;
    VuEntity* object = nullptr;
  };
 protected:
  virtual bool OcaRunways(VuEntity* objective, std::vector<OcaRunway>* runways);
  virtual std::vector<OcaFeature> OcaFeatures(VuEntity* objective);
  // Whether the selected bomb's data mark it as a runway weapon; the class subtype of the aircraft.
  virtual bool AgRunwayWeapon();
  virtual int AgClassSubtype();
  // The first hostile object within the distance of the point (null for none).
  virtual VuEntity* HostileNear(float x, float y, float distance);

 private:
  bool AgMission() const;
  bool AgWeaponDone() const;
  void WeaponDoneStep();
  bool MemberCarriesNeededBit() const;
  bool HarmKeptForTarget();
  void StoreGroundTargetId(VuEntity* object);
  WayPointClass* TargetWaypoint() const;
  void AdvancePastTargetWaypoint();
  void RunInAltitudeByWeapon(int bombKind);
  void HarmRunInAltitude(float tx, float ty);
  int RunwayShareOf(const std::vector<OcaRunway>& runways, int members) const;
  bool RunwayAttack(VuEntity* objective, const std::vector<OcaRunway>& runways);
  bool FeatureAttack(VuEntity* objective, const std::vector<OcaFeature>& features);
  void ClearOcaRecord();
  void AttackPrologue();
  void RecheckWeapons();
  void KeepTargetFresh();
  void FlightCommands();
  void AssignTargetToFlightOnce();
  bool FlightAttacksTarget(VuEntity* object) const;
  void EndAttackOnTimeOut();
  float GroundRule(float threshold, bool crosswindMode3) const;
  void SetAttackFireControl();
  void TrackAt(float x, float y, float z, float knots);
  void StateNotThereYet();
  void StateCrosswind();
  void StateHoldInPlace();
  void StateFinal();
  void StateFinal1();
  void StateStabalizing();
  void FinalAltitude(float range);
  void FinalWeaponStep(float range, float ata);
  void GoAround(float besideFeet);
  void ResetAfterBombs();
  float RocketDive(float range);
  bool TargetXYZ(float* x, float* y, float* z) const;
  void AimPoint(float* x, float* y) const;
  float OffNose(float x, float y) const;
  int BombsLeft();
  int BombKind();
  void RadarCue();
};

// The picture's times (seconds; kNeverSeconds for never) of an air object at range (feet) with its
// MAR (feet), the own and the object's speed (ft/s), ATA and ATA from (radians); noAngleTerm for
// the current target or a helicopter. The missile's by its range and warning receiver count.
float AirThreatTime(float range, float mar, float ownSpeed, float objectSpeed, float ata, float ataFrom,
                    bool noAngleTerm);
float AirTargetTime(float range, float ownSpeed, float objectSpeed, float ata, float ataFrom, bool noAngleTerm);
float MissileThreatTime(float range, int warningCount);


// The combat class (0..8) an aircraft reports: its aux aero data's, 8 for anything else.
int CombatClassOf(const VuEntity* object);

// The clock position of a relative azimuth (radians), 12 o'clock as 0; the height band of a
// target dz feet below the aircraft (1 level, 2 low, 3 well below, 0 above).
int ClockPosition(float azimuth);
int HeightBand(float dz);
// The clock position (0..11) of the target from the reference aircraft, by its heading.
int TargetClock(const VuEntity* reference, const VuEntity* target);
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
