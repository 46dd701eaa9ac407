#pragma once
// FireControlComputer: the weapon-mode brain of every aircraft and helicopter, one per vehicle
// (made by the vehicle's initialisation through SimVehicleHooks, reached by its GetFCC). It holds
// the master mode (what the pilot does: gun, air-to-air missiles, navigation, bombing ...) and the
// sub mode (how: EEGS, CCIP, SLAVE ...), keeps the stores management system selecting a weapon that
// fits the mode, sets its vehicle's sensor of interest, writes the short mode text the HUD and the
// pages show, remembers per context what the pilot chose last, and runs once per frame the weapon
// solution of the current mode. For the player it is also an MFD page (the horizontal situation
// display) with its option-select buttons.
//
// Dogfight and MissileOverride are sticky: while one is in force SetMasterMode only re-runs its
// entry, until ClearOverride restores the master and sub mode saved before it.
//
// The files: FireControlComputer.cpp (construction, targets, the frame, the page),
// FireControlModes.cpp (master and sub modes, the steps, the mode groups), FireControlImpact.cpp
// (the store's fall and the aim angles, over BombFall.cpp), FireControlBombing.cpp (the bomb,
// rocket and strafe sub modes), FireControlLaser.cpp (the laser-guided bomb mode and the
// targeting pod), FireControlEmitters.cpp (the ground emitter list), FireControlHsd.cpp,
// FireControlHsdLayers.cpp and FireControlHsdButtons.cpp (the situation display),
// FireControlSteerpoint.cpp (the steerpoint steps and the HUD's steerpoint solution) and
// FireControlNotBuilt.cpp (the page's field of view step, which comes with its own part).
//
// Cost: every operation is a handful of comparisons and calls into the stores; the frame adds the
// solution of the mode. Threads: the SimLoop thread only.
#include <cstdint>

#include "sim/sensors/Drawable.h"
#include "sim/core/base/SimFireControl.h"

struct EmitterEntry;
class LaserPodClass;
class MissileClass;
class SimSensor;
class SimTargetEntry;
class SimVehicleClass;
class WayPointClass;

class FireControlComputer : public SimFireControl, public DrawableClass {
 public:
  enum FCCMasterMode : int {
    Gun = 0, Missile = 1, ILS = 2, Nav = 3, AirGroundBomb = 4, AirGroundMissile = 5, AirGroundHARM = 6,
    AirGroundLaser = 7, Dogfight = 8, MissileOverride = 9, AirGroundCamera = 10,
    // The transient mode that lets an override be left (ClearOverride).
    ClearOverrideMode = 11,
  };
  enum FCCSubMode : int {
    EEGS = 0, LCOS = 1, Snapshot = 2, SAM = 3, Aim9 = 4, Aim120 = 5, CCIP = 6, CCRP = 7, LADD = 8, DTOSS = 9,
    RCKT = 10, STRAF = 11, PRE = 12, BSGT = 13, SLAVE = 14, HTS = 15, TargetPod = 16, TimeToGo = 17, ETE = 18,
    ETA = 19, MAN = 20, GPS = 21,
  };
  // The master-mode groups (the MFDs keep one page set per group).
  enum MasterModeGroup : int { AGGroup = 0, AAGroup = 1, NavGroup = 2, OverrideGroup = 3, DogfightGroup = 4 };
  // The stores' weapon types and the classes asked of them (1 is the rocket class).
  enum WeaponType : int {
    wtGuns = 0, wtAim9 = 1, wtAim120 = 2, wtAgm88 = 3, wtAgm65 = 4, wtMk82 = 5, wtMk84 = 6, wtGBU = 7, wtSAM = 8,
    wtLAU = 9, wtFixed = 10, wtGPS = 11, wtNone = 12,
  };
  enum WeaponClass : int {
    wcRocket = 1, wcBomb = 2, wcGun = 3, wcAgm = 6, wcHarm = 7, wcSam = 8, wcGbu = 9, wcCamera = 10, wcNone = 11,
  };
  // The sensor of interest SetSubMode asks of its vehicle: the HUD, the radar, the seeker or pod.
  enum SOIChoice : int { kHudSOI = 0, kRadarSOI = 1, kSeekerSOI = 2 };
  // The aircraft's power bit of the computer's page.
  static constexpr uint32_t kFccPowerBit = 0x2;
  // The AI aim point's x when there is none, and how long a given one lasts (ms).
  static constexpr float kNoAimPoint = 999.0f;
  static constexpr uint32_t kAimPointLifeMs = 180000;
  // The page's colour.
  static constexpr uint32_t kPageColour = 0xFF00FF00u;

  FireControlComputer(SimVehicleClass* owner, int hardpoints);
  ~FireControlComputer() override;

  // SimFireControl.
  void SetMasterMode(int mode) override;
  // Stored as the requested source when the computer is the player's.
  void SetSteerpointSource(int source) override;
  void SetSubMode(int mode) override;
  // Asleep, the computer holds no target entry (nor, through it, its object).
  void Sleep() override { DropTarget(); }
  bool DesignateHeld() const override { return designateCmd; }
  bool DropTrackHeld() const override { return dropTrackCmd; }
  int GetMasterModeGroup() const override;
  SimTargetEntry* Exec(SimTargetEntry* target, SimTargetEntry* targetList, SimInputsClass* inputs) override;
  float MissileRMax() const override { return missileRMax > 0.0f ? missileRMax : 0.0f; }
  float MissileRMin() const override { return missileRMin > 0.0f ? missileRMin : 0.0f; }
  // 1 while the current missile's seeker holds a target, else 0.
  int MissileTargetWord() const override;
  float MissileTimeToImpact() const override { return missileTimeToImpact; }
  float MissileActiveTime() const override { return missileActiveTime; }
  void SetShotTarget(SimTargetEntry* entry) override { SetTarget(entry); }
  // The stores tell of a missile's release: postDrop is set, and a medium-range shot of the
  // air-to-air modes marks the launch for the time-to-impact countdown.
  void NoteLaunch() override;
  RadarPageCues GetRadarPageCues() const override;
  // The stores' questions: the target of a release, a computed release pending (releaseTime not
  // kNoRelease), the pickle cleared on a refused release.
  SimTargetEntry* ReleaseTarget() const override { return targetEntry; }
  bool IsReleasePending() const override { return releaseTime != kNoRelease; }
  void ClearReleaseRequest() override { bombPickle = false; }

  // The mode steps of the key commands, and the SMS's return to the gun sub mode.
  void NextSubMode();
  void WeaponStep();
  void ClearOverride();
  void RestoreGunSubMode();
  // The sub mode set with none of its entry's steps (the air-to-air selector's AIM-120 in dogfight).
  void AssignSubMode(int mode) { subMode_ = mode; }
  // The laser switch: armed toggles, firing stops.
  void ToggleLaserArm() {
    laserArm = laserArm != 0 ? 0 : 1;
    laserFire = 0;
  }
  // The field of view step of the computer's own sensor page (comes with the page).
  void FOVStep();

  // Targets and the AI's ground aim point.
  void SetTarget(SimTargetEntry* entry);
  void DropTarget();
  SimTargetEntry* TargetEntry() const { return targetEntry; }
  SimTargetEntry* TargetList() const { return targetList; }
  void SetAimPoint(float x, float y, float z);
  bool HasAimPoint() const { return aiAimPoint[0] != kNoAimPoint; }

  // The missile solutions' answers (FireControlAaMissile.cpp): the allowable-steering-error
  // circle's radius for a target range, whether the launched missile flies on its own seeker, the
  // launch mark of a medium-range shot.
  float GetSteeringCircleSize(float range) const;
  bool IsMissileActive() const;
  void MarkEvent();

  // The page.
  void Display(Display2D* renderer) override;
  void DisplayInit(ImageBuffer* image) override;
  void PushButton(int button, int mfd) override;
  // The seventh operation of the page: a constant, kept for the pages that ask for it.
  virtual float PageConstant() const { return 0.15f; }

  // Whether this computer is the player's: its vehicle is the player's, or the flag is set.
  bool IsPlayer() const;
  void SetPlayer(bool on) { playerFlag = on ? 1 : 0; }
  const char* GetSubModeText() const { return subModeText; }
  SimStores* Sms() const { return stores_; }
  SimVehicleClass* Platform() const { return owner_; }

  // What the pilot chose last.
  bool dfSrmLast = false, dfMrmLast = false, ovrSrmLast = false, ovrMrmLast = false, ovrGunLast = false,
       mslSrmLast = false;
  int ovrMrmId = 13, mslMrmId = 13, dfMrmId = 13;
  int ovrSrmId = 18, mslSrmId = 18, dfSrmId = 18;
  int lastAaMaster = Missile;
  int ovrMissileType = wtAim120, dfMissileType = wtAim9, mslMissileType = wtAim120;
  int lastBombSubMode = CCRP;
  int dfGunSubMode = EEGS, gunSubMode = EEGS, ovrGunSubMode = EEGS;
  int savedMasterMode = Nav, savedSubMode = ETE;
  int missileCageLatch = 0;
  int playerFlag = 0;
  int designateLatch = 0;
  float hsdFreezeX = 0.0f, hsdFreezeY = 0.0f, hsdFreezeHeading = 0.0f;
  int dfMissileSubMode = Aim9;

  // The horizontal situation display's page state (FireControlHsd*.cpp). A set layer bit hides
  // its layer; kHsdDepressed set means centred, kHsdCoupled couples the range to the radar's.
  static constexpr uint32_t kHsdDepressed = 0x1, kHsdCoupled = 0x2, kHsdControlPage = 0x10, kHsdFreeze = 0x20;
  static constexpr uint32_t kHsdFcr = 0x40, kHsdPre = 0x80, kHsdLine2 = 0x400, kHsdRings = 0x2000,
                            kHsdNav1 = 0x4000, kHsdAdlnk = 0x20000;
  static constexpr int kHsdRanges = 5;
  static constexpr float kHsdRangeTable[kHsdRanges] = {15.0f, 30.0f, 60.0f, 120.0f, 240.0f};
  uint32_t hsdFlags = 0;
  float hsdScale = 15.0f;
  int hsdRangeIndex = 0, hsdRangeRequest = 0, hsdExpand = 0;
  float hsdCursorX = 0.0f, hsdCursorY = 0.0f;
  // The page's sensor-of-interest flag, its drawn-this-frame flag and its cursor are the base's
  // isSOI, displayShown and cursorX, cursorY (the vehicle's SetSOI sets and clears them).
  // The HSD cursor's command: 1 select, -1 drop, 0 none.
  int hsdCursorCommand = 0;
  // The cursor slew of this frame (display units), taken and cleared by the cursor step.
  float hsdCursorSlewX = 0.0f, hsdCursorSlewY = 0.0f;
  float hsdCursorWork[2] = {};
  uint8_t hsdIsSOI = 0;
  // The steerpoint source (0 flight plan, 1 DLINK points, 2 MARK points), its request, the number
  // of the current steerpoint, and the flight plan's steerpoint kept while another source is on.
  int steerpointSource = 0, steerpointSourceRequest = 0, steerpointNumber = 0;
  WayPointClass* savedSteerpoint = nullptr;
  int savedSteerpointNumber = 0;

  // The steerpoint steps (FireControlSteerpoint.cpp): the next and previous flight-plan waypoint,
  // the number shown for the current one, a step around the list to one waypoint, the player's
  // take-over, and the pass's source change and request.
  void NextSteerpoint();
  void PrevSteerpoint();
  void SetSteerpointNumber(int number);
  void StepToSteerpoint(const WayPointClass* waypoint);
  void SetPlayerFCC(bool on);
  void ApplySteerpointSource();
  void ProcessSteerpointRequest();

  int ccrpErrorX = 0, ccrpErrorY = 0;
  // Solution flags and requests.
  static constexpr float kNoRelease = 999.0f;
  static constexpr float kLoftConstant = 10.0f;
  float releaseTime = kNoRelease;
  bool bombPickle = false, preDesignate = true, designateCmd = false, dropTrackCmd = false;
  bool missileCageCmd = false, missileSpotScanCmd = false, missileBoreSlaveCmd = false, missileUncageCmd = false;
  bool inRange = false, shootCue = false, laserInhibit = false;
  // The laser: armed, latched, the pickle's automatic firing request, firing, the trigger's
  // request (the two detents set it).
  uint8_t laserArm = 0, laserLatched = 0, autoLaserRequest = 0, laserFire = 0, laserTrigger = 0;
  // The stick's switches: the HOTAS designate mode, the designate request (1 designate, -1 drop,
  // 0 none), the cursor-enable request, the TMS-right latch, the close-combat flag, the pod's
  // slew flag, the pod-track mode (the pod page's switch) and the pod's track request.
  bool hotas = false;
  int designateRequest = 0;
  uint8_t cursorEnable = 0, tmsRightLatch = 0, closeCombat = 0, podFlag = 0, podTrack = 0, podTrackRequest = 0;
  // Solution values (-1 means none).
  float pipperAz = 0.0f, pipperEl = 0.0f;
  float missileRMax = -1.0f, missileRMin = -1.0f, missileRneMax = -1.0f, missileRneMin = -1.0f;
  float missileMaxRange = 121524.22f;  // 20 nm, the launch zone's full scale
  float missileTOF = -1.0f, missileActiveTime = -1.0f, missileActiveRange = -1.0f;
  float launchRange = -1.0f, launchTOF = -1.0f, missileTimeToImpact = -1.0f;
  // The air-to-air solution's own state: the missile's flight time datum, the seeker's ground
  // background tone, the launch record, the launch mark (sim ms as a float), the countdown (range
  // -1 once it ran out, its altitude and speed terms), the time to impact and when the impact
  // cue ends (sim ms), the tone's pitch value and the seeker's scan directions.
  float missileFlightTime = -1.0f;
  uint8_t seekerOnGround = 0;
  float launchTargetSpeed = 0.0f, launchAltitude = 0.0f;
  int launchMark = 0;
  float launchMarkTime = 0.0f;
  float countdownRange = 0.0f, countdownAltitude = 0.0f, countdownSpeed = 0.0f;
  float timeToImpact = 0.0f;
  uint32_t impactStamp = 0;
  float missileToneValue = 0.0f;
  float srmSignal = 0.0f;
  float scanAzRate = 0.2f, scanElRate = 0.2f;
  // The boresight electro-optical seeker's slew off the flight-path marker (rad).
  float agSlewAz = 0.0f, agSlewEl = 0.0f;
  float missileTargetAz = 0.0f, missileTargetEl = 0.0f;
  float targetAz = 0.0f, targetEl = 0.0f, targetRoll = 0.0f;
  float targetX = -1.0f, targetY = -1.0f, targetZ = -1.0f;
  float impactToTarget = -1.0f, releaseRange = -1.0f;
  // The air-to-ground release steering: the azimuth error to the release cue (radians) and whether
  // the solution gives one.
  float steeringError = 0.0f;
  bool steeringValid = false;
  float groundDesignateRange = 6076.211f;  // 1 nm
  float aiAimPoint[3] = {kNoAimPoint, 0.0f, 0.0f};
  uint32_t aiAimPointExpiry = 0;
  char subModeText[9] = {};
  float missileToneVolume = 0.0f;
  int leadValid = 0;
  float leadOffset[3] = {};
  // The air-to-ground bomb, rocket and strafe solution (FireControlBombing.cpp,
  // FireControlBombFall.cpp): the predicted impact of the selected store and its fall time, the
  // HUD aiming symbol's limit, the release timing and the loft solution, the box slew of the
  // dive-toss mode and the manual release latch.
  float groundImpactX = 0.0f, groundImpactY = 0.0f, groundImpactZ = 0.0f;
  float impactTime = 0.0f;
  uint8_t impactTimedOut = 0;
  uint8_t pipperInHud = 1;
  float timeToRelease = 0.0f;
  float levelReleaseRange = 0.0f, loftRange = -1.0f, loftMaxRange = 0.0f, loftConstant = 10.0f, loftAltitude = 0.0f;
  int loftPhase = 0;
  float dtosSlewAz = 0.0f, dtosSlewEl = 0.0f;
  uint8_t manualReleaseLatch = 0;
  // The targeting pod and the laser (FireControlLaser.cpp): the pod's aim point, its look angles
  // (world azimuth and elevation, roll), the horizontal range to the aim point; the laser's state,
  // the lase timer since the released bomb came within half a second of impact, that bomb's time to
  // impact and the laser-start time (seconds). laserArm is the armed switch.
  float podTargetX = 0.0f, podTargetY = 0.0f, podTargetZ = 0.0f;
  float podAz = 0.0f, podEl = 0.0f, podRoll = 0.0f, podTargetRange = 0.0f;
  uint8_t laserManualFired = 0, laserArmedByBomb = 0, laserFiring = 0;
  // The targeting-pod page's override (OVRD): set while the pod warms up or the pilot overrides.
  uint8_t podOverride = 0;
  float laserTimer = 0.0f, bombTimeToImpact = 0.0f;
  int laserOnTime = 8;

  // The fall of the selected store to the ground, and the HUD angles of the impact or target.
  void PredictImpact();
  void ComputeAimAngles();
  // The moving-target lead for the bomb modes.
  void ComputeLead();
  // The targeting pod's aim point on the radar cursor or the steerpoint (the pod page calls it),
  // the ground feature nearest the pod's aim point, and the designated entry's pod geometry.
  void SlaveTargetingPod();
  void FindPodTarget();
  void UpdateTargetGeometry(SimTargetEntry* entry);
  // The guided bomb's questions: the laser spot while the laser fires, and its time to impact.
  bool LaserSpot(float spot[3]) const override;
  void SetBombTimeToImpact(float seconds) override { bombTimeToImpact = seconds; }
  GroundSolution GetGroundSolution() const override;
  // The emitter list of the situation display (its head and the next rebuild, sim ms;
  // FireControlEmitters.cpp). At most every 20 s the data-linked aircraft rebuild it from what
  // their team has spotted; the HARM targeting sensor puts what it hears at the head.
  EmitterEntry* emitterList = nullptr;
  uint32_t emitterListNextUpdate = 0;
  void UpdateEmitterList();
  EmitterEntry* FindEmitter(const VuEntity* object) const;
  HtsEmitter& AddHtsEmitter(VuEntity* object, int symbol) override;
  // The situation display's page (FireControlHsd.cpp).
  void DisplayHSD(Display2D* renderer);
  void ToggleHSDExpand();
  // The range of this pass: coupled to the radar or from the range table.
  void UpdateHsdRange();

 private:
  // The player's steps of SetMasterMode and SetSubMode.
  bool RefusedByFaults(int newMode) const;
  void EnterMasterMode(int previous);
  void EnterGun();
  void EnterMissile(int previous);
  void EnterIls();
  void EnterNav();
  void EnterAirGroundBomb();
  void EnterAirGroundMissile();
  void EnterAirGroundHarm();
  void EnterAirGroundLaser();
  void EnterDogfight(int previous);
  void EnterMissileOverride(int previous);
  void EnterAirGroundCamera();
  void RememberMissileType(int newMode);
  // The sub mode's own entry (the table of SetSubMode); the sensor of interest it asks for, or -1.
  int EnterSubMode(int mode);
  int SelectBombStore();
  void SelectGun();
  void SelectMissile(int type);
  bool SelectFirstOf(int first, int second);
  void SetText(const char* text);
  void SetVehicleSOI(int soi);
  void SetHudHeadingScale(int position);
  bool IsAIFlown() const;
  bool IsAirplane() const;
  void PushBombSubMode(int mode, int soi, bool restartRadar);

  // The steps that come with their own parts.
  void AirGroundSolution();
  void AirAirMissileSolution();
  void AirGroundMissileSolution();
  void LaserGuidedBombSolution();
  void MissileTimeToImpactCountdown();
  // The air-to-air solution's steps (FireControlAaMissile.cpp, FireControlMissileTones.cpp).
  void MissileDefaults();
  bool AaNoMissile();
  void AaOnRailScale();
  void AaCommands(MissileClass* missile);
  void AaShortRangeSeeker(MissileClass* missile);
  void AaCagedSeeker(MissileClass* missile);
  void AaTones(MissileClass* missile, float signal);
  void AaLaunchZone(MissileClass* missile);
  void AaBoreOrScan(MissileClass* missile);
  void AaUncaged(MissileClass* missile);
  void AaLaunchRecord(MissileClass* missile);
  // The air-to-ground missile solutions (FireControlHarm.cpp, FireControlAgMissile.cpp).
  void HarmSolution(MissileClass* missile);
  void AgMissileSolution(MissileClass* missile);
  void AgMissileReset();
  bool FindMissileLock(MissileClass* missile, bool ai);
  SimTargetEntry* FindMissileTarget(MissileClass* missile);
  void AgMissilePlayer(MissileClass* missile, SimSensor* radar, SimTargetEntry* radarTarget);
  void AgMissileTrack(MissileClass* missile);
  void AgMissileAi(MissileClass* missile, SimSensor* radar);
  void AgSeekerLook(MissileClass* missile);
  bool AgSlewSeeker(MissileClass* missile, float ax, float ay);
  void AgTargetAngles(float x, float y, float z);
  // The air-to-ground sub modes' steps (FireControlBombing.cpp, FireControlLaser.cpp).
  void CcipSolution();
  void CcrpSolution();
  void DtosSolution();
  void RocketSolution();
  void StrafeSolution();
  void ManualSolution();
  void AcquireTarget();
  void LimitPipper();
  void DesignateCcip();
  void Steering();
  void ReleaseComputation();
  float OwnSpeed() const;
  float SlantToImpact() const;
  void ConsentToRelease();
  void SamplePickle();
  bool WindDrift(float seconds, float* dx, float* dy) const;
  void TargetAngles(float x, float y, float z);
  bool GroundUnderBodyLine(float az, float el, float out[3]) const;
  void PodAwarePath(LaserPodClass* pod, SimTargetEntry* startTarget);
  void PodDirectPath(LaserPodClass* pod);
  bool PodSlew(LaserPodClass* pod, float ax, float ay);
  void SetPodPoint(const float p[3]);
  void PodPreDesignated(LaserPodClass* pod, bool designateEdge, bool* withinLimits, bool* groundFound);
  bool PodClamp(LaserPodClass* pod);
  void PodBoresight(LaserPodClass* pod);
  void PodWorldAngles(float roll);
  void PodTracking(LaserPodClass* pod, bool withinLimits, bool groundFound, SimTargetEntry* startTarget);
  void PodFollowAndDrop(LaserPodClass* pod, bool withinLimits);
  bool PodSlavePoint(float out[3]) const;
  void LaserTiming();
  void WarnJunkSlaveData();
  void UpdateNavigation();
  void BuildEmitterList();
  void FreeEmitterList();
  void AppendEmitter(VuEntity* object, int flags);
  void RebuildEmitterList(const VuEntity& vehicle, uint8_t team);
  void DropGoneEmitters();
  void StepHsdRange(int step);
  uint32_t HsdControlMask(int button) const;
  void DrawPageButtons();
  // The page's layers (FireControlHsdLayers.cpp) and its labels and cursor (FireControlHsdButtons.cpp).
  struct HsdView;
  HsdView MakeHsdView() const;
  void HsdPoint(const HsdView& view, float x, float y, float* east, float* north) const;
  void DrawHsdFrame(const HsdView& view);
  void DrawHsdRings(const HsdView& view);
  void DrawHsdRoute(const HsdView& view);
  void DrawHsdThreats(const HsdView& view);
  void DrawHsdBullseyeAndFront(const HsdView& view);
  void DrawHsdRadar(const HsdView& view);
  void DrawHsdLockedTarget(const HsdView& view);
  void DrawHsdWingmen(const HsdView& view);
  void DrawHsdCursorReadout();
  void DrawHsdLabels();
  void HsdCursor(const HsdView& view);
  void DrawHsdRangeText();
  // The steerpoint solution of the pass for the HUD.
  void SteerpointSolution();

  SimTargetEntry* targetEntry = nullptr;
  SimTargetEntry* targetList = nullptr;
  bool forcingNav_ = false;
  bool slaveWarned_ = false;
};

// The crash report's record of the last master and sub mode the player's computer was asked for
// (255 none; the menus' start-up resets them).
void RecordFireControlRequest(int masterMode, int subMode);
void ResetFireControlRecord();
