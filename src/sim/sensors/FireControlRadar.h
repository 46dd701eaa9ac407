#pragma once
// FireControlRadarClass: the player's radar at avionics levels 2 and 3, with the full mode set:
// air search and track (RWS, LRS, TWS, VS), the dogfight modes, single-target track, and the
// ground-map modes (whose scope is built with the ground map). The controls leave requests that
// the next MoveCursor carries out; the mode changes only through SetModeInternal; every frame
// Exec moves the antenna over the scan the mode set up, detects what the beam swept and keeps a
// radar-return history in each target entry that the pages draw.
//
// Files by concern: FireControlRadar.cpp (construction, requests, queries, buttons),
// FireControlRadarExec.cpp (the frame), FireControlRadarState.cpp (mode entry, selection,
// overrides, the cursor), FireControlRadarScan.cpp (antenna, beam, detection, history),
// FireControlRadarLock.cpp (designation and the per-mode lock logic), FireControlRadarDisplay.cpp
// (the page's frame and the simple pages), FireControlRadarPages.cpp (the air-to-air pages and
// their symbols), GroundMapScope.cpp (the ground map's cursor, scan, ranges, lock and page) and
// GroundMapLists.cpp (the two lists of ground objects the ground map sees).
//
// A frame is linear in the target list; the cell test compares with at most 100 detections.
// SimLoop thread only; the latches and the remembered master mode are program-wide (one such
// radar is assumed).
#include <cstdint>

#include "sim/sensors/GroundMapLists.h"
#include "sim/sensors/Radar.h"
#include "vu/base/VU_ID.h"

struct SimTargetLocalData;
class SimFireControl;
class VortanEntity;

// The radar horizon (feet) from an altitude (feet): sqrt((Re + h)^2 - Re^2), Re = 2.09257e7 ft.
float GroundRadarHorizon(float altitude);

class FireControlRadarClass : public RadarClass {
 public:
  enum Mode : int32_t {
    OFF = 0, STBY = 1, RWS = 2, LRS = 3, TWS = 4, VS = 5, ACM_30x20 = 6, ACM_SLEW = 7, ACM_BORE = 8, ACM_10x60 = 9,
    STT = 10, ACM_LOCK = 13, GM = 14, GMT = 16, SEA = 17, AIR_SEARCH = 18, BCN = 19, AGR = 20,
  };
  // Flag bits.
  static constexpr uint32_t kStabilised = 1u << 8, kDesignatePending = 1u << 9, kSpotlight = 1u << 10,
                            kBarTransition = 1u << 11, kHorizontal = 1u << 12, kVertical = 1u << 13,
                            kCursorMoved = 1u << 14, kTracking = 1u << 15, kSingleTarget = 1u << 16,
                            kModeChanged = 1u << 17, kAirDeclutter = 1u << 18, kGroundDeclutter = 1u << 19,
                            kModeMenu = 1u << 20, kControlPage = 1u << 21, kGroundAutoRange = 1u << 22,
                            kExpanded = 1u << 1, kDbs1 = 1u << 2, kDbs2 = 1u << 3;
  static constexpr int kMaxDetections = 100;
  static constexpr float kGimbal = 1.0471975f;
  static constexpr float kBarSpacing = 0.03839724f;
  static constexpr float kFeetPerNm = 6076.2109375f;
  static constexpr float kVsFeetRange = 486096.875f;
  static constexpr float kRangeTable[5] = {10.0f, 20.0f, 40.0f, 80.0f, 160.0f};
  static constexpr float kAzimuthTable[3] = {0.5235987f, 0.1745329f, 1.0471975f};
  static constexpr float kVsScaleTable[2] = {1200.0f, 2400.0f};
  static constexpr int32_t kBarTable[3] = {1, 2, 4};

  FireControlRadarClass(int radarType, SimMoverClass* platform);
  ~FireControlRadarClass() override;

  // The drawable's page (the scope is drawn by the pages).
  void Display(Display2D* renderer) override;
  void DisplayInit(ImageBuffer* image) override;
  void PushButton(int button, int mfd) override;

  void ClearSensorTarget() override;
  SimTargetEntry* Exec(SimTargetEntry* targetList) override;
  void SetDesignate(int designate, int drop) override;
  void MoveCursor(float dx, float dy) override;
  void SetSensorTarget(SimTargetEntry* entry) override;

  // Requests for the next MoveCursor.
  void RangeStep(int direction) override { rangeChangeCmd = direction; }
  void BarScanChange() override { barsChangeCmd = 1; }
  void AzimuthScanChange() override { scanWidthCmd = 1; }
  void FOVStep() override { fovStepCmd = 1; }
  void ElevationStep(int step) override;
  void GainStep(int direction) override { gainCmd = direction < 1 ? 0.8f : 1.25f; }
  void ACMVertical() override { reqMode = ACM_10x60; }
  void ACMBoresight() override { reqMode = ACM_BORE; }
  void ACMSlew() override { reqMode = ACM_SLEW; }
  void ACM30x20() override { reqMode = ACM_30x20; }
  void SelectRWS() override { reqMode = RWS; }
  void ClearModeRequest() override { reqMode = -1; }
  void SetMode(int newMode) override;
  virtual void SelectTWS() { reqMode = TWS; }
  virtual void SelectLastAirSearch();
  virtual void SelectGMT() { reqMode = GMT; }
  virtual void SelectGM() { reqMode = GM; }
  virtual void SelectAGR() { reqMode = AGR; }
  virtual void RestoreAGMode();

  // Selection and the fire control computer's overrides.
  void SelectAirMode() override;
  void SelectGroundMode() override;
  void StepAAMode() override;
  void StepAGMode() override;
  void SetDogfightMode() override;
  void SetMissileOverrideMode() override;
  void ClearOverrideMode() override;
  void RestartMode() override { SetModeInternal(mode); }

  // The ground-map controls (built with the ground map).
  void ToggleFreeze() override;
  void ToggleSnowplow() override;
  void SetSnowplow(int on) override;
  void CursorZero() override;
  void SetDesignatedPoint(float x, float y, float z) override;
  int GetAGMode() const override;
  void GetGMCursorPosition(float* x, float* y) const override;
  int GetTargetPosition(float* x, float* y, float* heading, float* speed) const override;
  void SetSnowplowInverse(int on) { flags = on != 0 ? flags & ~kSnowplow : flags | kSnowplow; }
  void AutoRangeToPoint();

  // Queries.
  float GetRange() const override { return displayRange; }
  float GetScanHalfAngle() const override { return azScan; }
  void GetCursorPosition(float* x, float* y) const override;
  bool IsAirToGround() const override { return IsGroundMode(mode); }

  // The lock stepping of the pages and keys.
  void LockNearest(float maxRange);
  virtual void LockNextInRange();

  // Mode entry (at once) and the emission decision at its end.
  void SetModeInternal(int newMode);
  void SetEmissionForMode();
  // The scan's timing and elevation span for the current bars and width.
  void SetScanTiming();

  // Antenna, beam and detection.
  void MoveAntenna();
  bool InBeam(SimTargetEntry* entry) const;
  bool Detect(SimTargetEntry* entry);
  bool SameCell(SimTargetEntry* entry, int n);
  void AddHistory(SimTargetEntry* entry, int symbol);
  void ResetHistory(SimTargetEntry* entry, int symbol);
  static void ClearHistory(SimTargetEntry* entry);
  static void ShiftHistory(SimTargetEntry* entry);
  void CoastHistory(SimTargetEntry* entry) const;
  void SetSTTScanWidth();
  float GetElevationCommand() const;
  void CursorEdgeBump(float dx);

  // The page's geometry: a history slot's display position, and the cursor tests.
  void GetHistoryPosition(const SimTargetLocalData& ld, int slot, float feetRange, float* x, float* y) const;
  bool IsCursorOnTarget(SimTargetEntry* entry, float yaw) const;
  bool IsCursorNearTarget(SimTargetEntry* entry, float yaw) const;

  // --- The page's frame (FireControlRadarDisplay.cpp) ---
  // The display box of the target pages, recomputed by every Display.
  struct DisplayBox {
    float left = -0.8f, right = 0.8f, top = 0.75f, bottom = -0.75f;
  };
  void DrawTicks();
  void DrawRangeTicks();
  void DrawAntennaCarets();
  void DrawRangeScale();
  void DrawRangeArrows();
  void DrawBarsAzimuth();
  void DrawHorizon();
  void DrawScanLimits();
  void DrawCursor();
  void DrawSlewCursor();
  void DrawNavSymbols();
  void DrawSteeringScale();
  void DrawBottomRow();
  bool IsAirDecluttered(uint32_t bit) const { return (flags & kAirDeclutter) != 0 && (kAirDeclutterMask & bit) != 0; }
  bool IsMenuPageUp() const { return (flags & (kModeMenu | kControlPage)) != 0; }
  // The mode menu or the control page, whichever is up.
  void DrawMenuPage();
  const DisplayBox& Box() const { return box; }

  // --- The air-to-air pages (FireControlRadarPages.cpp) ---
  enum class DataRules { kTws, kStt, kUnlabelled };
  void DrawSymbol(int type, float speed, int age);
  void DrawRwsPage();
  void DrawTwsPage();
  void DrawVsPage();
  void DrawAcmPage();
  void DrawSttPage();
  void DrawUnlabelledSttPage();
  void DrawTargetData(DataRules rules);
  void DrawTargetId(bool strict);
  void DrawLaunchZone();
  void DrawInterceptCue(SimTargetEntry* entry, float x);

  // --- The ground map (GroundMapScope.cpp, GroundMapLists.cpp) ---
  static constexpr uint32_t kNorm = 1u << 0, kFreeze = 1u << 5, kSnowplow = 1u << 6, kExpansionLevels = 0xFu;
  static constexpr float kDbs2MinPatch = 6076.211f, kDbs2MaxPatch = 42533.477f;
  static constexpr float kGMCursorLimit = 0.975f;
  void SetGroundLock(VuEntity* object);
  void SetGMScan();
  void StepGMRange(int direction);
  int GetGMRangeStep() const;
  void MoveGMCursor(float dx, float dy);
  void DropGroundLock();
  void UpdateGroundLists();
  void FindNearestGroundObject(GMTargetList& list);
  // The painting renderer's callback: marks what it should paint of the mode's list.
  void MarkGroundFeatures(GMPaintMarks* marks);
  void DrawMovingTargets(GMTargetList& list);
  void DrawGMScope();
  void DrawGMBottomRow();
  bool IsGMDecluttered(uint32_t bit) const {
    return (flags & kGroundDeclutter) != 0 && (kGroundDeclutterMask & bit) != 0;
  }
  static void ReleaseGroundList(GMTargetList& list) { list.ReleaseAll(); }
  // An object's return strength for the feature list or the moving-target list (0 when it cannot
  // be seen); the combined pass is the walk of the mover collection.
  float GroundReturn(const VuEntity* object, bool features, bool combinedPass) const;
  bool IsACMMode() const { return IsAcmMode(mode); }
  // Every gain passes through here: values outside 0 .. 1000 are ignored.
  void SetGMRendererGain(float gain);
  int ExpansionLevel() const { return static_cast<int>(flags & kExpansionLevels); }
  GMTargetList& ModeGroundList() { return mode == GM ? featureList : movingList; }

  static bool IsGroundMode(int m) { return m == GM || m == GMT || m == SEA || m == AGR; }
  static bool IsAcmMode(int m) { return m >= ACM_30x20 && m <= ACM_10x60; }
  static bool IsAirMode(int m) { return m == RWS || m == LRS || m == TWS || m == VS || m == STT; }

  // The mode memories (RadarClass's words).
  int32_t& ReturnMode() { return modeMemory[0]; }
  int32_t& MissileOverrideMemory() { return modeMemory[1]; }
  int32_t& DogfightMemory() { return modeMemory[2]; }
  int32_t& PreOverrideMode() { return modeMemory[3]; }
  int32_t& OverrideState() { return modeMemory2[0]; }
  int32_t& AirAirMemory() { return modeMemory2[1]; }
  int32_t& NavMemory() { return modeMemory2[2]; }
  int32_t& AirGroundMemory() { return modeMemory2[3]; }

  uint8_t groundMapByte = 0;
  float gainCmd = 0.0f;
  int32_t rangeChangeCmd = 0, barsChangeCmd = 0, scanWidthCmd = 0, elSlewCmd = 0, reqMode = RWS, fovStepCmd = 0;
  int32_t dropTrackCmd = 0, designateCmd = 0, elCenterCmd = 0;
  VU_ID lastChaffID;
  SimTargetLocalData* lockedTargetData = nullptr;
  int32_t bars = 0, reacqFlag = 0;
  float beamAz = 0.0f, beamEl = 0.0f;
  float azScan = kGimbal, elScan = 0.0f;
  float displayRange = 10.0f, displayAzimuth = kGimbal;
  float cursorX = 0.0f, cursorY = 0.0f;
  float nextBarEl = 0.0f, nextColumnAz = 0.0f;
  float barWidth = kBarSpacing, scanDir = 1.0f, scanRate = kGimbal, beamWidth = 0.0f;
  float tdisplayRange = 0.0f;
  float elTop = 0.0f, elBottom = 0.0f, azLeft = 0.0f, azRight = 0.0f;
  float spotlightAz = 0.0f;
  int32_t spotlightBars = 0;
  uint32_t scanFrameTime = 0;
  int32_t sttBars = 0;
  float sttAz = 0.0f;
  int32_t curRangeIdx = 2, vsScaleIdx = 0, curAzIdx = 2, gmRangeIdx = 2, airRangeIdx = 2;
  int32_t rwsAzIdx = 2, twsAzIdx = 2, vsAzIdx = 2, gmAzIdx = 2, gmtAzIdx = 2, barIdx = 2;
  float lockElevation = 0.0f;
  float nctrSignal = 0.0f;
  uint32_t flags = 0;
  static constexpr uint32_t kAirDeclutterMask = 146968, kGroundDeclutterMask = 147192;
  int32_t sttSubState = 0;
  int32_t channel = 1, targetHistory = 4, counterA = 1, counterB = 1, toggleWord = 0;
  int32_t missileOverrideRangeIdx = 1, savedAirRangeIdx = 2, snowplowMemory = 3;
  uint8_t groundAutoRange = 1;
  float seven = 7.0f;
  int32_t elevationStepTotal = 0;
  SimTargetEntry* hookedEntry = nullptr;
  // The return mode before the mode entry in progress (the emission decision compares with it).
  int32_t entryPreviousMode = RWS;

  // The ground map's shared values (one set, the player's radar's).
  GroundMapValues gm;
  // Patch half-size (feet) and detail level the expansion sets, and what the painting renderer is
  // handed (it comes with the renderers; the scope keeps the values for it).
  float gmPatchHalf = 0.0f;
  int32_t gmDetail = 3;
  GMRendererSettings gmRenderer;
  float gmBearing = 0.0f, gmScopeCursorX = 0.0f, gmScopeCursorY = 0.0f;
  float gmFrozenX = 0.0f, gmFrozenY = 0.0f;
  float gmGroundPoint[3] = {};
  float gainLevel = 0.0f, gainFactor = 1.0f, lastGainAxis = 0.0f;
  bool gainChanged = false, gainForced = false;
  GMTargetList featureList, movingList;
  // Whether a renderer paints the map (it comes with the renderers; without one the scope draws
  // the listed objects as symbols), and the cursor's ground point handed to the stores page.
  bool gmPainterPresent = false;
  float gmDesignation[3] = {};
  uint32_t featureListTime = 0, movingListTime = 0;
  // Values the page reads through the frame.
  float cursorRange = 0.0f, cursorAltitude = 0.0f;
  // The expand request of the air-to-air pages is the FOV-step request.

  // The detection cells of this frame.
  int32_t rangeCells[kMaxDetections] = {};
  int32_t azimuthCells[kMaxDetections] = {};
  int32_t closureCells[kMaxDetections] = {};

 private:
  // The page's pieces.
  void DrawOffPage();
  void DrawAgrPage();
  void DrawLockOnlyPage();
  void DrawAirPageFrame(int pageMode);
  void DrawSteeringAids(bool withCursorReadout);
  void DrawGroundMarker(float x, float y);
  void DrawRwsEntry(SimTargetEntry* entry, int depth);
  void DrawTwsEntry(SimTargetEntry* entry, bool expanded, float cx, float cy);
  void DrawAltitudeOrLose(SimTargetEntry* entry, float top);
  void DrawShotTimer();
  void DrawTrackMarks(const VuEntity* object, uint32_t colour);
  int LockSymbol(int fallback) const;
  // The lock's newest history symbol (0 without a lock).
  int LockSlotState() const;
  void TurnForTrack(SimTargetEntry* entry);
  void AirPageLabels(const char* second, bool rwsLabels);
  float ScopeSide() const { return displayRange * kFeetPerNm / 2.0f; }
  bool IsAGRealistic() const;
  bool GMCursorAccepted() const;
  void GMSweep();
  static bool EmptyBattalion(const VortanEntity* entity);
  void GMOffsetsFromCursor();
  void GMCursorFromOffset(float a);
  void GMExpandStep();
  void GMCentreAndAntenna();
  void GMGain();
  void GMOverlays(uint32_t colour);
  void GMLabels();
  void GMLockRange();
  void GMPlacementCentre(float* cx, float* cy) const;
  bool GMPlace(const GMTargetEntry& e, float* X, float* Y) const;
  void GMNearest(GMTargetList& list, bool lock);
  void GMFanCheck(GMTargetList& list, GMPaintMarks* marks);
  void RebuildGroundList(GMTargetList& list, bool features);

  DisplayBox box;

  // Exec's steps.
  void PowerStep();
  SimTargetEntry* CombatAutopilotFrame(SimTargetEntry* targetList, SimTargetEntry* frameStartLock);
  void DetectionWalk(SimTargetEntry* targetList, uint32_t now);
  void AgeEntry(SimTargetEntry* entry, uint32_t now);
  void PublishEmission();
  void LockMessages(SimTargetEntry* frameStartLock, uint32_t now);
  void Identification();
  // The radar log's trace of the scope once a second (mode, range, cursor and every contact's
  // newest return), and its notice of each lock taken or dropped.
  void LogScope(SimTargetEntry* targetList, uint32_t now);
  void LogLockChange(const SimTargetEntry* from, const SimTargetEntry* to) const;
  uint32_t lastScopeLog = 0;

  // Mode entry's set-ups and MoveCursor's pieces.
  void ModeSetUp(int newMode, int previousMode, bool& resetCursor, bool& returnModeFollows);
  void CommonModeEnd(bool resetCursor);
  void RememberModeForMasterMode();
  void SearchSetUp(int azIndex);
  bool RangeBump();
  void ScanCentre(bool exactSixtyRule);
  void ElevationTrack();
  bool AzimuthChange(int32_t& azIndex, bool zeroIsOne);
  bool BarChange(bool twoIsThree);
  void ApplyRangeStep();
  void AcmCursor();
  void SttCursor(float dx, float dy);

  // The lock logic of each mode and its shared pieces.
  void RWSMode();
  void VSMode();
  void ACMMode();
  void STTMode();
  void TWSMode();
  void TrackLock();
  void SpotlightStart();
  void SpotlightEnd();
  void SingleTargetSetUp(bool clearStabilised, bool keepSttScan);
  void LostLockValues();
  void RestoreSttScan();
  void LimitSeekerElevationFromSaved();
  float LockAz() const;
  float LockEl() const;

  SimFireControl* PlayerFcc() const;
  bool IsPlayersRadar() const;
  int MasterModeGroup() const;
};

// Hits among the five sweeps of an entry's hit history.
int RadarHits(const SimTargetLocalData& ld);
