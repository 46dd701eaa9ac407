#pragma once
// HudClass: the player's head-up display. One object (TheHud) owns the HUD's switches, its colour
// and brightness, the geometry that turns angles into display positions, the ownship's gun-line
// history for the gun funnel, and the drawing of one frame of symbology onto a 2D renderer the
// caller gives (the cockpit's HUD glass or the bare HUD of the cockpit views). The out-the-window
// driver makes it when the sim view starts and deletes it when the view ends.
//
// The HUD frame: the renderer's normalised viewport, x -1 left .. 1 right, y -1 bottom .. 1 top.
// The boresight is the centre of window 45 of the window table, (0, 0.625). An angle a maps to
// tan(a) / tan(h) HUD units (RadToHudUnits), h the half angle; symbols in angle space are drawn
// with the renderer's origin moved to the boresight (or the flight path marker) and, when they
// turn with the roll, its rotation turned by -roll; both are reset after each group.
//
// The files: Hud.cpp (construction, switches, colour, geometry, window texts, ownship and target,
// the reconnaissance test), HudDisplay.cpp (the frame and the flight data it reads), HudTexts.cpp
// (texts and warnings, time to go, steerpoint distance), HudScales.cpp (airspeed and altitude
// scales), HudHeading.cpp (heading scale, steering cues, bank scales, ILS symbols), HudLadder.cpp
// (boresight symbols, pitch ladder, flight path marker), HudGunHistory.cpp, HudFunnel.cpp and
// HudGunSights.cpp (the gun sights), HudTargetSymbols.cpp, HudMissileZones.cpp and
// HudMissileModes.cpp (the missile modes), HudAirGround.cpp, HudSteering.cpp and HudReticles.cpp
// (the air-to-ground page).
//
// Cost: a frame is a few hundred renderer calls; nothing allocates. Threads: the SimLoop thread
// (the cockpit draws it inside the out-the-window frame); the key commands set its switches
// without locks.
#include <cstdint>

#include "sim/sensors/Drawable.h"

class AircraftClass;
class Display2D;
class FireControlComputer;
class ImageBuffer;
class MissileClass;
class SimBaseClass;
class SimTargetEntry;
class SimVehicleClass;
struct SimTargetLocalData;

// One text window of the HUD: the lower-left corner and the size, in HUD units.
struct HudWindow {
  float x, y, width, height;
};

// The flight data of the ownship the HUD reads each frame (angles in radians unless named
// degrees; feet, feet per second, knots).
struct HudFlightData {
  float alphaDegrees = 0.0f, betaDegrees = 0.0f;
  float gamma = 0.0f, pitch = 0.0f, roll = 0.0f, heading = 0.0f;
  float windDrift = 0.0f;
  float mach = 0.0f, kias = 0.0f, vt = 0.0f, loadFactor = 1.0f;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float xDot = 0.0f, yDot = 0.0f, zDot = 0.0f;
  float gearPos = 0.0f, rpm = 0.0f;
  int fuel = 0;
  bool onGround = false;
};
HudFlightData ReadHudFlightData(const AircraftClass& aircraft);

namespace platform {
class ProfileText;
}

class HudClass : public DrawableClass {
 public:
  static constexpr int kWindows = 46;
  static constexpr int kBoresightWindow = 45;
  static constexpr int kColors = 16;
  static constexpr int kHistory = 146;
  static constexpr int kFunnelPoints = 24;
  // The aircraft's power bit of the HUD.
  static constexpr uint32_t kHudPowerBit = 0x800;
  // The default half angle: atan(tan(30 degrees) x 0.25).
  static const float kDefaultHalfAngle;

  enum ScalesSwitch : int { kScalesVVVAH = 0, kScalesVAH = 1, kScalesLevel0 = 2, kScalesOff = 3 };
  enum FpmSwitch : int { kFpmAttFpm = 0, kFpmOnly = 1, kFpmOff = 2, kFpmLevel0 = 3 };
  enum DedSwitch : int { kDedData = 0, kDedOff = 1, kDedPfl = 2 };
  enum VelocitySwitch : int { kCAS = 0, kTAS = 1, kGND = 2 };
  enum AltSwitch : int { kAltRadar = 0, kAltBaro = 1, kAltAuto = 2 };
  enum BrightnessSwitch : int { kBrightOff = 0, kBrightDay = 1, kBrightAuto = 2, kBrightNight = 3 };
  enum ReticleSwitch : int { kReticleOff = 0, kReticlePrimary = 1, kReticleStandby = 2 };
  // The radar cue flags.
  static constexpr uint32_t kCueBoresight = 0x1, kCueSlew = 0x2, kCueVerticalScan = 0x4;

  HudClass();
  ~HudClass() override;

  // The ownship (null when none) and the target the cockpit hands it each frame.
  void SetOwnship(SimVehicleClass* vehicle);
  AircraftClass* Ownship() const { return ownship; }
  void SetTarget(SimTargetEntry* entry);
  void ClearTarget();

  // Geometry.
  void SetHalfAngle(float degrees);
  float GetHalfAngle() const { return halfAngle; }
  float RadToHudUnits(float radians) const;
  float MRToHudUnits(float milliradians) const;
  const HudWindow& Window(int n) const { return windows[n]; }
  // The boresight's y (window 45's y moved by the cockpit to land on its glass).
  void SetBoresightWindowY(float y) { windows[kBoresightWindow].y = y; }
  float BoresightWindowY() const { return windows[kBoresightWindow].y; }
  // Moves window 45 so that its centre, the boresight, is at y.
  void SetBoresightY(float y) { windows[kBoresightWindow].y = y - windows[kBoresightWindow].height / 2.0f; }
  float BoresightX() const;
  float BoresightY() const;

  // The switches (the setters apply the level-0 rules) and the key commands' cycles.
  int GetScalesSwitch() const { return scalesSwitch; }
  void SetScalesSwitch(int state);
  int GetFPMSwitch() const { return fpmSwitch; }
  void SetFPMSwitch(int state);
  int GetDEDSwitch() const { return dedSwitch; }
  void SetDEDSwitch(int state) { dedSwitch = state; }
  int GetVelocitySwitch() const { return velocitySwitch; }
  void SetVelocitySwitch(int state);
  int GetRadarAltSwitch() const { return altSwitch; }
  void SetRadarAltSwitch(int state) { altSwitch = state; }
  int GetBrightnessSwitch() const { return brightnessSwitch; }
  void SetBrightnessSwitch(int state) { brightnessSwitch = state; }
  int GetDriftCOSwitch() const { return driftCOSwitch; }
  void SetDriftCOSwitch(int state) { driftCOSwitch = state; }
  void CycleScalesSwitch();
  void CycleFPMSwitch();
  void CycleDEDSwitch();
  void CycleVelocity();
  void CycleRadarAlt();
  void CycleBrightness();
  void CycleDriftCO();
  void CycleReticleSwitch();
  void StepHeadingScale();
  // With realistic avionics: brightness up (and the HUD's power back on from off) and down (to off,
  // where the HUD's power goes off too); each recomputes the colour.
  void BrightnessUp();
  void BrightnessDown();
  // The hot start's full brightness: day, with the symbology wheel at its top.
  void FullBrightness();

  // Colour.
  void SetHudColor(uint32_t colour);
  void CalcHudColor();
  uint32_t GetHudColor();
  void HudColorStep();
  int GetColorIndex() const { return colorIndex; }
  uint32_t CurrentColor() const { return curColor; }
  float SymWheelPos() const { return symWheelPos; }
  void SetSymWheelPos(float position);
  // The pilot's cockpit settings file, section "Hud": the colour index, the six switches and the
  // symbology wheel x 1000. Loading keeps the running value for a missing key or one outside the
  // colour table or the switch's positions; the wheel reads 500 when missing, held to 0.5 .. 1.0.
  void SaveDefaults(platform::ProfileText& file) const;
  void LoadDefaults(const platform::ProfileText& file);

  // The manual-bombing reticle's setter: the axis value x 10; keeps manReticleY.
  void SetManualReticle(float tenths);
  // The reticle's height in steps of 0.1 (added to the present one when relative), held between
  // -0.55 and the HUD centre; the reticle keys' step (-1 the up key, +1 the down key) with the
  // depression readout's count.
  void SetManReticle(float delta, bool relative);
  void StepManReticle(int direction);
  // The range texts of the air-to-ground page: hundreds of feet up to 1 nm, nautical miles above;
  // the realistic form; the release time; the manual reticle's depression readout.
  static void FormatBombRange(char* out, int size, float range);
  static void FormatBombRangeRealistic(char* out, int size, float range);
  static void FormatReleaseTime(char* out, int size, float seconds);
  static void FormatDepression(char* out, int size, int depression);

  // A text in a window of the table: right-aligned when the window's x is above 0.01, left-aligned
  // below -0.01, else centred on x; its top at the window's middle.
  void DrawWindowString(int window, const char* text, int flags = 0);

  // The gun line of the frame, recorded by the aircraft for the player.
  void RecordGunHistory(float x, float y, float z, float flightPathPitch, float flightPathHeading, float gunPitch,
                        float gunHeading, float airspeed);
  // The two history entries around the moment ageMs ago and the fraction between them (above 1
  // where the ring does not reach back that far), and the interpolators over them.
  struct HistoryPair {
    int older = 0, newer = 1;
    float fraction = 0.0f;
  };
  HistoryPair FindHistoryPair(int ageMs) const;
  // The same, resuming the scan where an earlier look-up of a more recent moment stopped.
  HistoryPair FindHistoryPairFrom(int ageMs, int* position) const;
  float HistoryX(float fraction, int older, int newer) const;
  float HistoryY(float fraction, int older, int newer) const;
  float HistoryZ(float fraction, int older, int newer) const;
  float HistoryXDot(float fraction, int older, int newer) const;
  float HistoryYDot(float fraction, int older, int newer) const;
  float HistoryZDot(float fraction, int older, int newer) const;
  // The funnel's points from the history (funnel rows kFunnelAz .. kFunnelRange).
  void CalcFunnel();
  // The gun symbology of one frame onto `display` (the frame's renderer).
  void DrawGuns();
  // The gun's range text of a target range.
  static void FormatGunRange(char* out, int size, float range);
  // The funnel's rows: azimuth, elevation (HUD units from the boresight), range (feet), the
  // smoothed left and right edges.
  enum FunnelRow : int {
    kFunnelAz = 0, kFunnelEl = 1, kFunnelRange = 2, kFunnelLeftX = 3, kFunnelLeftY = 4, kFunnelRightX = 5,
    kFunnelRightY = 6,
  };
  // The missile and target symbols, each drawn onto the renderer of the frame (set by Display).
  void DrawTargetBox(float az, float el, float droll, float size);
  void DrawTargetMarker(int kind, float az, float el, float droll);
  void DrawMissileReticle(float r, bool arc, bool aspectTick);
  void DrawLaunchZone(float range, const char* closureText, float rMin, float rMax, float rneMin, float rneMax,
                      bool showRne, const char* text2);
  // The steering dot for the own and intercept points (world feet) at a target range: its place
  // about the reticle centre, whether it was held on the circle and whether it carries the X.
  struct SteeringDot {
    float u = 0.0f, v = 0.0f;
    bool outside = false, cross = false;
  };
  SteeringDot SteeringDotFor(const float own[3], const float intercept[3], float range) const;
  static constexpr float kDefaultMuzzleVelocity = 3000.0f;
  static constexpr float kDefaultWingspan = 35.0f;

  // The reconnaissance camera's visibility test: the object, or null.
  SimBaseClass* IsInReconView(int typeIndex, SimBaseClass* object, SimBaseClass* viewer) const;

  // One frame.
  void Display(Display2D* renderer) override;
  void DisplayInit(ImageBuffer* image) override;

  // Fields the HUD's parts and the pages share.
  AircraftClass* ownship = nullptr;
  FireControlComputer* fcc = nullptr;
  SimTargetEntry* targetEntry = nullptr;
  SimTargetLocalData* targetData = nullptr;
  float lcosLastX = 0.0f, lcosLastY = 0.0f;
  float funnel[7][kFunnelPoints] = {};
  struct GunHistoryEntry {
    int32_t time;
    float x, y, z, vx, vy, vz;
  };
  GunHistoryEntry gunHistory[kHistory] = {};
  int historyIndex = 0;
  int historyTime = 0;
  float peakG = 1.0f;
  float halfAngle = 0.0f;
  float unitsPerDegree = 0.0f;
  float screenWidth = 320.0f, screenHeight = 240.0f;
  float fpmY = 0.0f, fpmX = 0.0f;
  int scalesSwitch = kScalesVAH, fpmSwitch = kFpmAttFpm, dedSwitch = kDedOff, velocitySwitch = kCAS;
  int altSwitch = kAltAuto, brightnessSwitch = kBrightDay, driftCOSwitch = 0;
  uint32_t curColor = 0;
  int colorIndex = 0;
  // The steerpoint solution's results.
  float waypointX = 0.0f, waypointY = 0.0f, waypointZ = 0.0f;
  float waypointAz = 0.0f, waypointEl = 0.0f;
  float requiredSpeed = 80.0f, requiredGroundSpeed = 80.0f;
  float timeToGo = -1.0f;
  float bearingError = 0.0f;
  float waypointRange = 0.0f;
  int waypointNum = 0;
  uint8_t waypointValid = 0;
  int headingScalePos = 1;
  // The radar cue record.
  uint32_t radarOwn[4] = {};
  float cueAz = 0.0f, cueEl = 0.0f;
  int32_t cueSeventh = -1;
  uint32_t cueFlags = 0;
  int tfAdvisoryMsl = 400;
  int reticleSwitch = kReticleOff;
  float wingspan = 35.0f;
  // The navigation system's marks: two offset aimpoints and two reference points.
  struct Mark {
    float az = 0.0f, el = 0.0f;
    uint8_t valid = 0;
  };
  Mark offsetAimpoint[2];
  Mark referencePoint[2];
  char radarAltBuf[12] = {};
  float altDiff = 0.0f;
  uint8_t circleInit = 1, ladderInit = 1;
  int32_t eegsArmTime = 0, eegsDisarmTime = 0;
  uint8_t eegsStage2 = 0, eegsArming = 0, eegsDisarming = 0;
  float manReticleY = 0.0f;
  // The manual reticle's depression in steps (0 down to -12), and the reconnaissance reticle's
  // screen centre and radius (pixels) for the camera.
  int manReticleDepression = 0;
  float reconReticleX = 0.0f, reconReticleY = 0.0f, reconReticleRadius = 0.0f;
  float slantRange = 0.0f;
  float symWheelPos = 0.5f;

 private:
  static uint32_t ScaleHudColor(float factor, uint32_t colour);

  // The frame's state: the flight data, the blink phases and the avionics options of the frame.
  struct Frame {
    HudFlightData flight;
    bool fastBlink = false, slowBlink = false, dogfightBlink = false;
    bool realistic = false;
    int level = 0;
    int masterMode = 3, subMode = 18;
    int group = 2;
    // The INS word and its attitude (0x400), marker (0x200) and off (0x1) tests.
    uint32_t ins = 0;
  };
  bool InsAttitudeInvalid() const;
  bool InsOffOrAttitudeInvalid() const;
  bool StandbyManual() const;
  void ReadFrame();

  // Texts and warnings.
  bool InView() const;
  void DrawTexts();
  void DrawMainTexts();
  void DrawModeText();
  void DrawWarnings();
  void DrawFuelTexts();
  bool DrawDedRepeat();
  void DrawTerrainFollowingCues();
  void DrawTimeToGo();
  void DrawWaypointDistance();

  // Airspeed and altitude scales.
  void DrawAirspeedScale();
  void DrawSpeedCaret(float speed);
  void DrawSpeedCues();
  void DrawAltitudeScale();
  void DrawAltitudeCaret(float altitude);
  void DrawLowAltitude(float agl, bool radarValid);
  void DrawAlowText();
  void DrawRadarAltBox(bool radarValid);
  void DrawRadarAltitude(float agl, bool radarValid);
  void DrawRadarAltBarScale(float altitude, float major, float minor);
  void DrawAltitudeTape(int altitude, bool low, float major, float minor, float readoutY, bool hideNearReadout);
  void DrawVerticalVelocityScale(float x, float major, float minor);
  bool RadarAltitudeValid(float agl) const;

 public:
  // The radar altimeter's usable bank and pitch at a height above the ground (feet).
  static bool RadarAltBankValid(float agl, float rollDegrees);
  static bool RadarAltPitchValid(float agl, float pitchDegrees);
  // The airspeed readout's text of a value (bounded to the buffer).
  static void FormatAirspeed(char* out, int size, int value, int level);
  static void FormatAltitude(char* out, int size, int value);
  static void FormatTimeToGo(char* out, int size, float seconds, bool realistic);
  static void FormatSlantRange(char* out, int size, char prefix, float nauticalMiles);

 private:
  // Heading scale, steering cues and ILS symbols.
  float HeadingScaleBaseline(float lowerLimit) const;
  float HeadingLowerLimit() const;
  void DrawHeadingScale();
  void DrawSteeringMarks();
  void DrawSteerpointDiamond();
  void DrawSteeringCue();
  void DrawIlsSteeringCue();
  void DrawBankArc();
  void DrawBankScale();
  void DrawOffsetAimpoints();
  void DrawIlsBars();
  void DrawNavMode();

  // Boresight symbols, ladder and marker.
  void DrawBoresight();
  void DrawRadarCue(float bx, float cy, bool slew);
  void DrawPitchLadder();
  void DrawLadderRung(int pitch, float y, float w, const float x[6]);
  void DrawHorizonLine();
  void DrawFlightPathMarker();
  void DrawAoaBracket(float x, float y);
  void DrawGroundCollisionCue();
  void DrawRpm();
  void DrawModeSymbology();
  void MoveToFlightPathMarker();

  // The air-to-ground page (HudAirGround.cpp, HudSteering.cpp, HudReticles.cpp).
  void DrawAirGround();
  void DrawLaserGuidedBomb();
  void DrawReconCamera();
  void DrawManualReticle();
  void DrawTargetBoxLegacy();
  void DrawCCIP();
  void DrawCCRP();
  void DrawLADD();
  void DrawDTOS();
  void DrawRockets();
  void DrawStrafe();
  void DrawSteering();
  void DrawSteeringData();
  void DrawBombSteerpointTexts();
  // The CCIP fall line's ends (HUD units about the HUD centre).
  struct FallLine {
    float x0, y0, x1, y1;
  };
  enum class LowCueForm { kCcip, kSteering };
  void DrawLowCue(LowCueForm form, const FallLine* line);
  float SteeringLineX() const;
  float SlantRangeToTarget() const;
  // The fall line's end and the steering scale's base lie this far below the HUD centre.
  static constexpr float kBottomMargin = 0.0f;
  void DrawMissileMode();
  void DrawDogfight();
  void DrawMissileOverride();
  void DrawAgmMode();
  void DrawHarmMode();

  // The gun symbology (HudGunHistory.cpp, HudFunnel.cpp, HudGunSights.cpp).
  struct BulletPoint {
    float forward = 0.0f, right = 0.0f, down = 0.0f;
  };
  BulletPoint BulletAt(int k, int* scan) const;
  float MuzzleVelocity() const;
  float FrameStep() const;
  void DrawFunnel();
  void DrawScoringBullets();
  void DrawRangeArc(float x, float y, float r, float sweep);
  void DrawEEGS();
  void DrawEEGSNoTarget();
  void DrawEEGSDirector();
  void DrawGunTargetReticle();
  void DrawLCOS();
  void DrawSnapshot();
  void DrawGunTexts();
  void StepEegsStages();

  // The missile and target symbology (HudTargetSymbols.cpp, HudMissileZones.cpp,
  // HudMissileModes.cpp).
  float ReticleCentreY() const;
  MissileClass* HudMissile() const;
  bool OnHud(float az, float el, float x, float y, float limit) const;
  void DrawOffHudLocator(float az, float el, float droll, bool angleText);
  void DrawTargetBoxAA();
  void DrawTargetBoxSmall();
  void DrawSeekerDiamond(float x, float y, float half, bool ticks);
  void DrawMrmSeeker();
  void DrawSrmSeeker();
  bool MissileReady(const MissileClass* missile) const;
  void DrawSteeringDot();
  void DrawBreakX();
  void DrawAgmSteeringLine();
  void DrawShootCue();
  bool ZoneFractions(float range, float divisor, float out[5]) const;
  void DrawMissileZone();
  void DrawSrmZone();
  void DrawAgmZone();
  void DrawHarmZone();
  void DrawSteerpointTexts(bool distance);
  bool InRneInterval() const;
  void DrawMrmGroup();
  float SrmReticleRadius(bool targetHeld) const;

  HudWindow windows[kWindows] = {};
  Frame frame_;
};

// The one HUD of the sim view (null outside it).
extern HudClass* TheHud;

// The colour table: 0xAABBGGRR.
extern const uint32_t kHudColors[HudClass::kColors];
