#pragma once
// DigitalBrain: the computer pilot of every aircraft (and the keeper of the player's flight record,
// target spots and radio-command data). The aircraft makes one at its initialisation and runs its
// frame once per sim frame; the frame writes the four control outputs the flight model reads in
// the same frame (pStick, rStick, yPedal, throtl).
//
// The brain decides in two layers: this class owns the frame that runs both (the order, the
// shared data, construction and destruction, the target and flight-position bookkeeping, the
// radar management, the choice of the airframe's full or simplified model); the mode choice and
// the code that flies each mode are the mode code's, reached through the entries of
// DigitalBrainModeCode.cpp.
//
// Files: DigitalBrain.cpp (construction, destruction, accessors), DigitalBrainFrame.cpp (the frame
// and the model choice), DigitalBrainTargets.cpp, DigitalBrainFlight.cpp (flight position and
// lead), DigitalBrainRadar.cpp, DigitalBrainEngage.cpp (engagement tables and WVR tactics),
// DigitalBrainModeCode.cpp (the entries of the mode code and the airbase's tower),
// DigitalBrainStatic.cpp (shared data and the program's registration).
//
// Cost: the frame is a few comparisons plus, only when the aircraft's target interval has passed
// or the target changed, one walk of its target list. Threads: the sim loop thread only.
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
  static constexpr uint32_t kFixedWvrRange = 1u << 13;
  static constexpr uint32_t kUnitFlagged = 1u << 18;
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
  // Set by the ground-collision check while it pulls up.
  int pullupWord = 0;
  // Whether the ground attack or an air engagement order is in force, and the ordered target.
  bool groundAttack = false;
  bool airEngage = false;
  bool engageOrder = false;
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

 protected:
  // The mode code's entries this frame calls (DigitalBrainModeCode.cpp): until the mode code is
  // built each logs once that it is not and does the least.
  virtual void SensorFusion();
  virtual void Actions();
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
  // The stick layer the WVR tactics fly through.
  virtual void MachHold(float knots, float currentKnots, int mode);
  virtual void StickCommand(float value, float limit, int mode);
  virtual void RollTowards(float bankErrorDegrees);
  virtual void AltitudeHold(float z);
  virtual void HeadingAndAltitudeHold(float heading, float z);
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
  bool HoldsFireOnNewTarget(SimTargetEntry* entry);
  void CallNewTarget(SimTargetEntry* entry);
  void UpdateOwnRecordTarget(SimTargetEntry* entry);
  void TellSensors(SimTargetEntry* entry);
  bool ReplaceMembers(FlightClass* flight);
  void PositionChangeCalls(FlightClass* flight, int previous, int position);
  int RadarStateFor(SimTargetEntry* target, SimSensor* radar) const;
  void Release(AircraftClass* aircraft) const;
  void Take(AircraftClass* aircraft) const;
};

// The combat class (0..8) an aircraft reports: its aux aero data's, 8 for anything else.
int CombatClassOf(const VuEntity* object);

// The clock position of a relative azimuth (radians), 12 o'clock as 0; the height band of a
// target dz feet below the aircraft (1 level, 2 low, 3 well below, 0 above).
int ClockPosition(float azimuth);
int HeightBand(float dz);

// The readable label of an entity for traces, bounded to size bytes (truncated, always ended).
void FormatEntityName(VuEntity* entity, char* text, size_t size);

// The minimum height above the ground of an aircraft injected on its final approach.
inline constexpr float kInjectMinHeight = 500.0f;
// The z (negative up) an injected aircraft takes at the horizontal distance from the runway
// point: a 3 degree path from the ground there, never below 500 ft over the ground under it.
float InjectionAltitude(float runwayGroundZ, float distance, float groundZAtAircraft);
