#pragma once
// The out-the-window driver: the display side of a flight. One object (OTWDriver) lives for the
// whole run; it is entered once per flight on the StartLoop thread and left on the SimLoop thread.
// While entered it owns the main renderer and its viewpoint, the cockpit, the HUD and the queues
// of special effects, and draws one frame per pass of the SimLoop (Cycle). For the whole program
// it answers the ground and line-of-sight questions and takes drawables in and out of the scene.
// It publishes the flight data in two named shared-memory areas.
//
// Files by concern: OTWDriver.cpp (life, keys, small queries, the HUD), OTWDriverQueries.cpp
// (ground and line of sight), OTWDriverLists.cpp (drawables, lit and near lists, effects),
// OTWDriverEntry.cpp (Enter, Exit, the viewpoint), OTWDriverFrame.cpp (Cycle and the frame),
// OTWDriverViewModes.cpp (view modes), OTWDriverCockpitCamera.cpp (the cockpit camera, the focus
// point, the field of view), OTWDriverOutsideCamera.cpp (the outside cameras and their drawing
// order), OTWDriverMfds.cpp (the MFDs), OTWDriverDrawables.cpp (the sim objects' drawables
// placed each frame), OTWDriverHeadLook.cpp (the head in the 3D cockpit), OTWDriver3DCockpit.cpp
// (the 3D cockpit), OTWDriverHelmetCue.cpp (the helmet sight's cue), OTWDriverPadlock.cpp and
// OTWDriverPadlockDraw.cpp (the padlock, its window, readout and diagram). The cameras cost a few
// trigonometric calls a frame; the near-object collection walks the sim's object list once a
// frame in the outside views.
//
// Threads and cost:
// - updateLock ("cs_update") guards the main viewpoint: its creation, set-up and deletion, every
//   ground query (a few post reads, plus a linear walk over the remote sessions' camera slots
//   computing squared distances) and RemoveObjectDrawables.
// - Drawables leave the scene on the SimLoop thread only: a removal asked on another thread (or
//   while online) waits for the next frame; a drawable is deleted only once it is unlinked.
// - The effect queues are the SimLoop thread's (not locked).
#include <atomic>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/SharedMemory.h"
#include "sim/core/base/SharedFlightData.h"
#include "sim/cockpit/RadioMenuManager.h"
#include "sim/cockpit/OTWTypes.h"
#include "sim/cockpit/HeadRotation.h"
#include "sim/cockpit/PadlockIndicator.h"
#include "sim/cockpit/PadlockPriority.h"
#include "vu/base/VU_ID.h"

class CampBaseClass;
struct ClipVertex;
class SimTargetEntry;
class VortanEntity;
class CockpitDial3D;
struct Cockpit3DFile;
class DrawableBSP;
class PanelDisplay3D;
class OTWDriverClass;
class CockpitManager;
class Display2D;
class DrawableObject;
class ImageBuffer;
class RenderOTW;
class RViewPoint;
class QueuedEffect;
class SimBaseClass;
class SimDrawable;
class SimVehicleClass;
class TViewPoint;
struct TGroundCell;
class VuEntity;
struct NamedCriticalSection;
struct Tpoint;

// True while the exit menu shows; it then takes every key pressed.
bool OTWExitMenuShowing();
void OTWExitMenu(int key);
// Sets and clears the flag that shows the chat entry box (bit 1 of the message flags).
void OTWSetChatEntryFlag();
void OTWClearChatEntryFlag();

// The message hook of the other subsystems: the driver while its display is entered (set at the
// end of Enter, cleared first in Exit), else null, and what the hook calls. ShowHookedMessage is
// the hook the program registers: nothing happens outside the sim display.
extern std::atomic<OTWDriverClass*> showMessageHook;
void ShowMessageCallback(void* driver, const char* text, float seconds);
void ShowHookedMessage(const char* text, float seconds);


// Set for a moment by the on-screen texts and a chat command: CheckLOS then looks from the camera.
extern std::atomic<bool> losFromCamera;

// One object a padlock search looks at: its range (feet), azimuth and elevation from the player
// (elevation positive below the horizon) and whether it is a contact.
// The padlock box's colour: with PadlockMode bit 0 the target's label colour darkened with range
// up to the near-label limit (nautical miles), grey beyond it; else red.
uint32_t PadlockBoxColour(int padlockMode, float range, uint32_t labelColour, int nearLabelLimitNm);

struct PadlockPlayerFacts {
  const VortanEntity* entity = nullptr;
  const VuEntity* lock = nullptr;
  bool hasRadar = false;
};
struct PadlockCandidate {
  VuEntity* object = nullptr;
  float range = 0.0f, az = 0.0f, el = 0.0f;
  bool contact = false;
};
// The display device's state at the previous cycle (0 usable, 1 lost) and the frames drawn.
extern int deviceState;
extern uint32_t displayFrameCount;

class OTWDriverClass {
 public:
  // The HUD rectangle (normalised screen units) and half angle (degrees) of the cockpit views
  // without a panel of their own: it fits the 60-degree view of a 4:3 screen.
  static constexpr float kHudLeft = -0.4675f, kHudTop = 0.25f, kHudRight = 0.47f, kHudBottom = -1.0f;
  static constexpr float kHudHalfAngle = 15.1434f;
  static constexpr int kMessageLines = 35;
  static constexpr int kMessageLength = 255;
  // The message flags' bit that shows the chat entry box.
  static constexpr int kShowChatEntry = 0x1;
  static constexpr size_t kSharedAreaSize = 1920;
  static constexpr size_t kTactileAreaSize = 52;
  static constexpr const char* kSharedAreaName = "VortanSharedMemoryArea";
  static constexpr const char* kTactileAreaName = "VortanIntellivibeSharedMemoryArea";

  OTWDriverClass();
  ~OTWDriverClass();
  OTWDriverClass(const OTWDriverClass&) = delete;
  OTWDriverClass& operator=(const OTWDriverClass&) = delete;

  // --- Life of a flight's display (OTWDriverEntry.cpp, OTWDriverFrame.cpp) ---
  void Enter();
  // Returns otwExitFlag.
  int Exit();
  void StartFrame();
  void Cycle();
  void DisplayFrame();
  // The loading picture, read and prepared as the display is entered, and its frame 0..4 as
  // entering the sim passes its steps; the leave picture, drawn once with "Importing ACMI tape %d
  // of %d" while a tape number is given, or with any progress text (empty: none), then freed
  // (OTWDriverSplash.cpp, SplashScreen.h).
  void LoadSplashScreen();
  void SplashScreenUpdate(int frame);
  void ShowLeaveScreen(int tapeNumber, int tapeCount);
  void ShowLeaveScreenText(const char* text);

  // --- Ground and line of sight (OTWDriverQueries.cpp). Defaults without a usable viewpoint:
  // type 4, height 0 with the normal (0, 0, 1), floor and ceiling 0, no intersection, LOS 0,
  // cloud LOS 1. The normal is the terrain's, not normalised (straight up without terrain).
  int GetGroundType(float x, float y);
  int GetGroundTypeD(double x, double y);
  float GetGroundLevel(float x, float y, Tpoint* normal = nullptr);
  float GetGroundLevelD(double x, double y, Tpoint* normal = nullptr);
  // GetGroundLevel for a run of nearby points: the cell last read is kept in `cell` and read
  // again only when the point leaves it or another viewpoint is nearest.
  float GetGroundLevelInCell(float x, float y, TGroundCell& cell);
  float GetGroundLevelAndLOD(float x, float y, int* level);
  float GetApproxGroundLevel(float x, float y);
  void GetAreaFloorAndCeiling(float* floor, float* ceiling, float x = 0.0f, float y = 0.0f);
  int GetGroundIntersection(const float* angles, Tpoint* point);
  int CheckLOS(VuEntity* a, VuEntity* b);
  int CheckCloudLOS(VuEntity* a, VuEntity* b);
  static float GetReferenceLevel() { return -5000.0f; }

  // --- The main viewpoint (OTWDriverEntry.cpp) ---
  void CreateViewpoint(int weather);
  RViewPoint* GetViewpoint(int weather = 0);
  void DeleteViewpoint();

  // --- Display lists and effects (OTWDriverLists.cpp) ---
  void InsertObject(DrawableObject* drawable);
  void RemoveObject(DrawableObject* drawable, int deleteIt = 0);
  // The insertions and removals asked off the SimLoop thread (or removals online), done now in
  // the order asked (the frame calls it).
  void RunDeferredListChanges();
  size_t DeferredListChangeCount() const;
  // Under updateLock: the object's drawables taken out of the lists (nothing without a viewpoint).
  void RemoveObjectDrawables(SimBaseClass* object);
  void AddToLitList(SimDrawable* model);
  void RemoveFromLitList(SimDrawable* model);
  void UpdateLitList();
  static void TimeUpdateCallback(void* self);
  void SetHazeFromWeather();
  // Night vision on or off (the time of day's mode flips) with a renderer of the matching kind
  // in place of the current one, which hands on its view and terrain settings; the cockpits, the
  // 3D cockpit's panels and dials and the MFDs draw with the new one (OTWDriverNVG.cpp).
  void ToggleNVGRenderer();
  void AddNearObject(DrawableObject* drawable, float depth);
  void FlushNearObjects();
  std::vector<DrawableObject*> NearObjects() const;
  // True when the effect was queued (the driver then owns it); false outside a flight, and the
  // caller deletes it.
  bool AddSfxRequest(QueuedEffect* effect);
  void ExecSfx();
  void ClearSfxLists();
  size_t QueuedSfxCount() const;
  size_t ActiveSfxCount() const;
  // The effects queued since the last effect pass, newest first; the running ones (the SimLoop
  // thread's), newest first.
  const std::vector<QueuedEffect*>& QueuedSfx() const { return sfxRequests_; }
  const std::vector<QueuedEffect*>& ActiveSfx() const { return sfxActive_; }

  // --- What the view key commands reach (OTWDriverViewKeys.cpp) ---
  // The view keys: the 2D cockpit (mode 2, the player flying) steps its panel like the hat;
  // elsewhere they set the pan and tilt rates (rate: the POV speed) until their release.
  void ViewUp(float rate);
  void ViewDown(float rate);
  void ViewLeft(float rate);
  void ViewRight(float rate);
  void StopViewTilt();
  void StopViewPan();
  // Glance forward (1) or check six (2) while held; a release ends only its own glance.
  void GlanceForward(int down);
  void CheckSix(int down);
  // The padlock's next or previous target (of the padlock filter).
  void StepPadlockNext();
  void StepPadlockPrev();
  // The object scale: x0.8 (not online), x1.25 up to the rules' largest (not online); applying
  // rescales every drawable by objectScale over the old scale.
  void ScaleDown();
  void ScaleUp();
  void ApplyObjectScale();
  // Going from object detail `from` to `to`: the features whose detail threshold lies between
  // leave or enter the display lists (they stay the sim's features).
  void ShowFeaturesForDetail(int from, int to);
  // --- Drawables of sim objects (SimObjectDrawables.cpp) ---
  // Builds or replaces the object's drawable by its domain and class, and labels it.
  void CreateVisualObject(SimBaseClass* object, float scale);
  // A model at the object's place (the transpose of its rotation), made the object's drawable.
  SimDrawable* CreateDrawableBSP(SimBaseClass* object, int modelId, float scale);
  SimDrawable* CreateDrawableBSPAt(SimBaseClass* object, int modelId, const Tpoint& position,
                                   const float rotation[3][3], float scale);
  // --- Out-the-window aids (OTWDriverLandingHelp.cpp, OTWDriverDebugOverlays.cpp,
  // OTWDriverTargetBox.cpp, OTWDriverEyeFly.cpp, OTWDriverPositionEntry.cpp,
  // OTWDriverScreenshot.cpp, OTWDriverDebugPages.cpp) ---
  // The landing help of the frame: phase texts in the cockpit views, the gates of the approach to
  // the flight's landing airbase, the score after touchdown.
  void ShowLandingHelp();
  void DrawApproachGate(float x, float y, float z, float dirX, float dirY, float width, float height, int cross, int red,
                        int green, int blue);
  void DrawLandingGates(float touchX, float touchY, float touchZ, float finalX, float finalY, float baseX, float baseY,
                        float finalRange, int red, int blue);
  // The AI's labels and lock lines (ActivateDebugStuff, ShowDebugLabels, ShowLockLines, NetGFX).
  void ShowAIDebugText();
  void DrawLockLines();
  void DrawLockSphere();
  void DrawSensorLines(const SimBaseClass* object);
  void DrawWaypointLine(const SimBaseClass* object, int bits);
  void DrawLeaderLine(const SimBaseClass* object);
  void DrawAimSquare(const SimBaseClass* object);
  void DrawSessionCameras();
  // A box around the radar's locked target in the cockpit views of the simplest avionics.
  void DrawTargetBox();
  // The free camera (only after "-ef"); the feature under it shows its state.
  void ToggleEyeFly();
  void EyeFlyCamera(float dt);
  void ShowFeatureState();
  // Typed coordinates for the free camera: X and Y in grid units, Z in feet.
  void StartEnterPosition();
  void EnterPositionText();
  void DrawPositionEntry(const char* prompt);
  std::string PositionCursorLine() const;
  // A whole number text (surrounding spaces allowed); false for anything else.
  static bool ParsePositionValue(const char* text, double* value);
  // The frame written as "<Pictures>\Simulation\<local time>.bmp"; false (logged and told on
  // screen) when it could not be written.
  bool TakeScreenShot();
  static std::string ScreenShotName(std::time_t when);
  std::time_t (*screenshotClock)() = nullptr;  // the local clock (null: the system's)
  std::string lastScreenShot;
  void ShowVersion();
  static std::string VersionText(int mode);
  void ShowCameraDebug();
  void ShowPanelNeighbours();
  void ShowAeroDebug();
  void ShowFlapsDebug();
  static float GetSoundFactor(float x, float y, float z, float a, float b, float c);
  float eyeFlyQuat[4] = {1.0f, 0.0f, 0.0f, 0.0f};
  int positionStage = 0, positionCursor = 0;
  double positionPrefill = 0.0, positionTarget[3] = {};
  // The debug sphere's 36 x 72 points (three floats each) and its state: 0 none, 1 building, 2 ready.
  std::vector<float> lockSphere;
  int lockSphereState = 0;
  // The display flags the view keys toggle.
  int sidebar = 0, showNames = 0, showCampNames = 0, showLocation = 0, showAero = 0, showFrameRate = 0;
  int onScreenDisplay = 0;  // bit 256 the tactical engagement's score, 512 the dogfight's
  int scoreShown = 0;
  int versionDisplay = 0;   // 0 off, 1 version, 2 test version
  int glocOn = 1;
  int orbitDirection = 1;
  int cameraStepRequest = 0;  // +1 or -1: the next or previous camera object
  int glanceState = 0;        // 0 none, 1 glance forward, 2 check six
  int roofOn = 0;

  // --- Graphics keys (OTWDriver.cpp) ---
  void OTWObjDetailDown();
  void OTWObjDetailUp();
  void OTWTextureIncrease();
  void OTWTextureDecrease();
  void OTWToggleAlpha();
  void OTWToggleClouds();
  // Held to 0..5.
  void SetObjectDetail(int level);

  // --- View modes (OTWDriverViewModes.cpp) ---
  // Modes 0 to 21 (ViewMode below); 1 to 5 are the cockpit modes. Selecting the current mode again
  // steps to the next object of the mode instead; a cockpit mode is refused after an ejection,
  // without a player vehicle or while the local session is not flying; a search that finds nothing
  // changes nothing. Each call costs at most one object search.
  enum ViewMode : int {
    ModeNone = 0, ModeHud = 1, Mode2DCockpit = 2, Mode3DCockpit = 3, ModePadlockF3 = 4, ModePadlockEFOV = 5,
    ModeOrbit = 6, ModeChase = 7, ModeAirFriendly = 8, ModeGroundFriendly = 9, ModeAirEnemy = 10,
    ModeGroundEnemy = 11, ModeTarget = 12, ModeWeapon = 13, ModeSatellite = 14, ModeIncoming = 15,
    ModeFlyby = 16, ModeTargetToSelf = 17, ModeTargetToWeapon = 18, ModeSatelliteRequest = 19, ModeInvalid = 20,
    ModeTowerCam = 21,
  };
  // The debug display's name of a mode ("err - Unknown mode" for any number without one).
  static const char* ViewModeName(int mode);
  void SetOTWDisplayMode(int mode);
  int GetOTWDisplayMode() const { return viewMode; }
  bool InCockpit() const { return viewMode >= 1 && viewMode <= 5; }
  void SetupViewMode(int mode);
  void ResetViewAngles();
  void StepNextViewTarget();
  void StepPrevViewTarget();
  void SetPadlockFilter(int filter);
  void ToggleActionCamera();
  void SetMFDOnScreen(int index, int on);
  // The next object of search kind 0..10 from `start` past `current` (null: none found).
  VuEntity* FindNextViewObject(VuEntity* start, VuEntity* current, int kind);
  // The next element of the player's package past `current` within `range` ft of (x, y), walking
  // the flights in package order (OTWDriverPackageWalk.cpp); null when none is left.
  VuEntity* PickPackageElement(VuEntity* current, float x, float y, float range);
  // The view object moved to the next object of the sim's object list, past released chaff and
  // flares, wrapping to the first.
  void StepViewObject();
  // One cut of the action camera (OTWDriverActionCamera.cpp).
  void RunActionCamera();
  // Read and cleared by search kind 10 (satellite request); 0 at load.
  static inline uint32_t pendingViewId = 0;
  // The bomb flags of a bomb-class object (4 a burst chaff cartridge, 16 a burning flare); the
  // bombs register it. Unregistered, no object counts as a released chaff or flare.
  static inline int (*bombFlagsOf)(const VuEntity* bomb) = nullptr;
  static bool IsReleasedChaffOrFlare(const VuEntity* object);
  void SetViewObject(VuEntity* object);
  void SetTrackObject(VuEntity* object);
  // --- Exit menu and end of flight (OTWExitMenu.cpp) ---
  // The player asks to end the flight: the exit menu comes up (AutoSIM chooses for itself unless
  // the end key was pressed).
  void EndFlight() { ToggleExitMenu(1); }
  void ToggleExitMenu(int on);
  // Acts on a choice: 1 closes the menu, 18 ends the flight, 19 resumes (instant action refuels),
  // 32 ends it and discards the game's result; a choice not offered does nothing. The menu's keys
  // are these codes (Escape, E, R, D).
  void ExitMenu(int choice);
  // 1 when the menu is not shown (the click is not used), else 0 (used, whether or not it chose).
  int HandleExitMenuClick(int x, int y);
  // The menu comes up 15 s from now (the player's vehicle died).
  void StartExitMenuTimer();
  // Each frame: brings the menu to the state asked for, sets the choices of the game and draws it.
  void DrawExitMenu();
  bool ExitMenuShowing() const { return exitMenuOn != 0; }
  // The end-of-flight camera: a fixed point looking along a drift.
  void SetEndFlightCamera(float x, float y, float z, float dx, float dy, float dz);
  // Behind the exit menu's end: the camera near the view object (or the focus point), showing or
  // hiding the menu as asked.
  void PlaceEndCamera();
  void ShowExitMenu(int on);
  float GetObjectScale() const { return objectScale; }

  // --- On-screen messages (OTWDriverMessages.cpp) ---
  // The store of 35 lines is shared by the SimLoop thread, the message handling and the chat: it
  // is changed and copied only under its own lock. A message plays sound 120, shows the lines,
  // makes room by scrolling when the last line is used and keeps at most 254 characters; it
  // expires `seconds` of real time later. Nothing for a null text. The sound is played by the
  // next display cycle, on the SimLoop thread that owns the sound tables.
  static constexpr int kShowMessages = 0x2, kShowGameOver = 0x100, kShowSierraHotel = 0x200;
  void ShowMessage(const char* text, float seconds);
  // Drops the top line, moving the lines below up with their expiry.
  void ScrollMessages();
  // The cycle's part: the top line leaves when its expiry has passed (true when one left); the
  // message sound of the lines added since the last cycle plays once.
  bool ScrollExpiredMessage(uint32_t now);
  void PlayMessageSound();
  struct MessageCopy {
    int flags = 0;
    uint32_t expiry[kMessageLines] = {};
    char lines[kMessageLines][kMessageLength] = {};
  };
  void CopyMessages(MessageCopy* out) const;
  void SetMessageFlags(int bits, bool on);
  int MessageFlags() const;

  // --- Texts over the frame (OTWDriverTexts.cpp, OTWDriverStatusBox.cpp, BatteryText.cpp) ---
  // The 2D layer after the scene, the cockpit and the menus: compression, recording, dogfight
  // result and chat history, messages, chat entry, status box, debug pages, battery, frame rate,
  // network wait notice. Cost: a few dozen texts a frame, one copy of the message store.
  void DrawTexts();
  // The camera index of the status line (an index of cameraNames) for the current view mode.
  int StatusCameraIndex() const;
  void DrawStatusBox(int cameraIndex);
  void DrawChatEntry();
  // The menus give their colours (the defaults of OnScreenTextColours until they do).
  void SetOnScreenTextColours(const OnScreenTextColours& colours) { onScreenColours = colours; }
  static constexpr int kCameraNames = 16, kCameraNameLength = 40;
  static const char cameraNames[kCameraNames][kCameraNameLength];
  OnScreenTextColours onScreenColours;
  char batteryText[128] = {};
  int batteryState = -1;
  uint32_t lastBatteryUpdate = 0;
  // The flight recorder's last state and the real times it started and stopped.
  bool recorderWasOn = false;
  uint32_t recorderStarted = 0, recorderStopped = 0;
  bool dogfightResultPassed = false;
  float frameRate = 0.0f;
  // The debug lines' longest campaign, sim and graphics times since the page was opened, and the
  // terrain line-of-sight tests asked of the driver (any thread).
  struct DebugPeaks {
    int32_t campaign = 0, sim = 0, graphics = 0;
  };
  DebugPeaks debugPeaks;
  bool debugPageShown = false;
  std::atomic<uint32_t> lineOfSightCalls{0};

  // --- Cockpit camera (OTWDriverCockpitCamera.cpp) ---
  // The field of view (radians) as asked for; the renderer gets it widened by FOVAspectFactor
  // outside the 2D cockpit.
  float GetFOV() const { return fieldOfView; }
  void SetFOV(float radians);
  // The focus point at the view object, kept 5 ft above the ground near it (takes updateLock).
  void UpdateFocusPoint();
  // The eye at the pilot's eye point, turned by the head or the active panel (modes 1 to 5).
  void CockpitCamera(float dt);
  // The view object's rotation (columns: its forward, right and down axes), refreshed each frame.
  void UpdateViewObjectRotation();
  // The eye's offset from the centre of gravity (forward, up, left feet) of an object.
  static void EyeOffsets(const VuEntity* object, float* fwd, float* up, float* left);
  // An object's position and its orientation matrix transposed (the row order drawables take).
  void GetObjectTransformD(const SimBaseClass* object, double position[3], float rotation[3][3]) const;
  static void GetObjectTransform(const SimBaseClass* object, float position[3], float rotation[3][3]);

  // --- The head in the 3D cockpit (OTWDriverHeadLook.cpp) ---
  // Per frame in mode 3: a glance, the free look, the stop at the side limit or a step of the
  // look-behind; then cameraRot = viewObjectRot x headMatrix.
  void CockpitHeadLook(float dt);
  // headMatrix (and lookVector) from the head angles; an order other than 0 or 1 is logged and
  // taken as 1.
  void SetHeadRotation(int flip, int order, float pan, float tilt, float roll);
  void FreeHeadLook(float dt);
  void HeadLookAtLimit(float dt);
  void GlanceLook(float dt);
  // Moves eyePan and eyeTilt towards the goal: 0 arrived, 1 only the tilt moves, 2 only the pan,
  // 3 both.
  int SlewView(float fromPan, float fromTilt, float goalPan, float goalTilt, float rate, float tolerance, float dt);
  float glanceSavedPan = 0.0f, glanceSavedTilt = 0.0f;
  // The forward column of headMatrix.
  float lookVector[3] = {1.0f, 0.0f, 0.0f};
  // The head tracker's angles as the frame read them (used while headTracking is set).
  float trackerYaw = 0.0f, trackerPitch = 0.0f, trackerRoll = 0.0f;

  // --- The 3D cockpit (OTWDriver3DCockpit.cpp) ---
  // Finds 3dckpit.dat (the chosen cockpit's folder, its resolution's, then the common one) and
  // builds the panels and dials from it; none of the three ends the program.
  void Load3DCockpit();
  // The candidate paths in the order they are tried.
  std::vector<std::string> Cockpit3DPaths() const;
  // The panels, dials, colours and model ids of a read file (the old panels and dials go first).
  void Apply3DCockpit(const Cockpit3DFile& file);
  void Release3DCockpit();
  // The cockpit model of the file's id (the dogfight one in dogfights); none when the object
  // library lacks it.
  void MakeCockpitModel();
  // After the scene in mode 3 and behind the padlock view: the model around the eye, its panels,
  // needles and dials.
  void Draw3DCockpit();
  // The helmet sight's cue over the 3D cockpit: with a helmet-sighted aircraft and an unfired
  // air-to-air missile selected, the seeker (slaved to the head without a target) shown by a
  // circle at the centre or a line towards it, the centre cross, the head's angle off the nose
  // and a diamond on the seeker's line of sight. True when drawn.
  bool DrawHelmetCue(SimBaseClass* ownship);
  // The last cue's seeker mark: 0 none, 1 the circle (seeker on the head), 2 the line towards it.
  int lastHelmetCue = 0;
  // A colour of padlockColors, its night-vision variant in NVG mode.
  uint32_t Cockpit3DColor(int index) const;
  enum Cockpit3DColorIndex : int {
    kPadlockBg, kPadlockLiftLine, kPadlockVpSide, kPadlockVpTop, kPadlockTick, kNeedleColor0, kNeedleColor1, kDedColor,
  };
  std::unique_ptr<PanelDisplay3D> hudPanel, rwrPanel, machAsiPanel, dedPanel;
  std::unique_ptr<DrawableBSP> cockpitModel;
  std::vector<std::unique_ptr<CockpitDial3D>> dials;
  float lastAirspeedNeedleAngle = 0.0f;
  // The moving head's last heading and yaw rate, and the real time of the last cockpit frame.
  PilotHeadState pilotHead;
  uint32_t lastCockpitFrame = 0;

  // --- The padlock (OTWDriverPadlock.cpp) ---
  // The padlocked object (referenced), with the sim target entry kept for a sim object that is
  // not a weapon; the candidate taken over when switchTimer runs out.
  void SetPadlockTarget(VuEntity* target);
  void SetPadlockCandidate(VuEntity* candidate);
  // The next candidate by the padlock option's search (nothing with the padlock off); the
  // argument is not used.
  void FindPadlockTarget(int unused);
  bool IsPadlockCandidate(VuEntity* object, bool contact, float range, float az, float el);
  bool IsPadlockCandidateOf(PadlockKind kind, VuEntity* object, bool contact, float range, float az, float el);
  // True when the first candidate ranks before the second (see PadlockFirstWins).
  bool ComparePadlockCandidates(const VuEntity* first, float firstRange, bool firstContact, const VuEntity* second,
                                float secondRange, bool secondContact) const;
  int PadlockPriorityOf(const VuEntity* object, bool contact) const;
  PadlockKind PadlockSearchKind(bool forComparison) const;
  PadlockFacts PadlockFactsOf(const VuEntity* object, bool contact) const;
  // What the ranking reads of the player, once per search.
  PadlockPlayerFacts PadlockPlayer() const;
  static PadlockFacts PadlockFactsOf(const PadlockPlayerFacts& player, const VuEntity* object, bool contact);
  // Per frame in mode 4: the switch to the candidate, the wreck's 5 s, the box time; then the head
  // turned to the target within the seat outline and the tilt limits.
  void UpdatePadlockTimers(float dt);
  void PadlockCamera(float dt);
  // False when there is nothing to aim at (the view then went back to the 3D cockpit).
  bool PadlockHeadAim(float dt);
  // The break test of the frame: beyond PadlockBreakDistance unless radar locked, or in the sun's
  // glare for SunPadlockTimeout seconds; true when the target was let go.
  bool PadlockBreakTest(uint32_t now);
  // The target's box and the candidate's diamond over the scene (OTWDriverPadlockDraw.cpp); none
  // during a glance. The box shows with the standard padlock, or for boxTimer in dogfights.
  void DrawPadlockBoxes(int drawTarget);
  // Mode 5 with a target: the boxes when the target is on the screen, else the magnified window
  // below the centre with the target in it, its frame, the roll triangle, the angle-off bars and
  // the tick at three quarters of the normal half field of view.
  void DrawPadlockInset();
  // Mode 4: the brake and RPM readout in the lower left and the head-position diagram above it.
  void DrawPadlockOverlay();
  // The diagram's geometry, made once by the constructor.
  void InitPadlockIndicator();
  void DrawPadlockIndicator(float pan, float tilt, float roll);
  PadlockIndicator padlockIndicator;
  uint32_t lastPadlockBoxColour = 0;
  // What the last DrawPadlockInset drew: 0 nothing, 1 the boxes (target on the screen), 2 the
  // magnified window.
  int lastPadlockInset = 0;
  // The last readout DrawPadlockOverlay wrote.
  char padlockReadout[40] = {};
  VuEntity* padlockTarget = nullptr;
  SimTargetEntry* padlockTargetEntry = nullptr;
  int lockState = 2;  // 0 moving to the target, 1 locked on, 2 no target
  float switchTimer = 0.0f, boxTimer = 0.0f, blockedTime = 0.0f;
  bool padlockBlocked = false;
  uint32_t sunTime = 0;
  int padlockSaved = 0;
  float padlockSavedPan = 0.0f, padlockSavedTilt = 0.0f;
  float slewRatePan = 0.5f, slewRemPan = 0.5f, slewRateTilt = 0.5f, slewRemTilt = 0.5f;
  float padlockOutlineScale = 1.0f;

  // --- Outside cameras (OTWDriverOutsideCamera.cpp) ---
  void SetupOutsideCamera();
  void OutsideCamera(float dt);
  void FlybyCamera(float dt);
  void ZoomIn();
  void ZoomOut();
  void StartEjectCamera(SimBaseClass* pilot, int noFlyby);
  void CollectNearObjects();
  void DrawViewObject();
  // The tower camera's offset from an object (tower - object) and the field of view of its narrow
  // view (15 degrees at the tower, 5 degrees from 2 nm); false beyond 15 nm.
  static bool TowerGeometry(const double tower[3], const double object[3], double offset[3], float* narrowFov);
  void ShowObjectDrawables(SimBaseClass* object);

  // --- The sim objects' drawables (OTWDriverDrawables.cpp) ---
  // Once a display frame, before the scene: every sim object's drawable takes its object's
  // position and orientation and is kept in or out of the display lists; the campaign units'
  // markers follow the player option. Nothing while the sim driver has no object list.
  // The player's display option that shows the campaign units' markers in the scene.
  static constexpr uint32_t kCampaignUnitsOption = 0x4;
  void UpdateSimObjectDrawables();
  // The last frame's counts: sim objects walked, and drawables placed.
  int ObjectsSeenThisFrame() const { return objectsSeen; }
  int ObjectsPlacedThisFrame() const { return objectsPlaced; }
  // The aircraft an ejected pilot left (registered by the ejected pilot's code; null: none).
  static inline VuEntity* (*ejectedPilotParent)(SimBaseClass* pilot) = nullptr;
  // The chat command's line-of-sight test switch: the satellite camera's elevation is not limited.
  bool losTestSwitch = false;

  // --- The HUD (OTWDriver.cpp) ---
  void CreateHud();
  void DeleteHud();
  // The viewed vehicle changed: the HUD takes it as its ownship (null when none).
  void SetHudOwnship(SimVehicleClass* vehicle);
  // The player's vehicle as the cockpits' ownship (attached or released); the padlock cockpit
  // then shows its frame, panel 100.
  void SetCockpitOwnship(SimVehicleClass* vehicle);
  // Whether the cockpit shows a HUD (always, while no cockpit panel defines its viewport).
  bool ShowsHud() const;
  // The HUD over the scene in view modes 1, 2 and 5, on the renderer or a given display: the
  // active panel's HUD viewport when there is one, else the default rectangle; the display's
  // viewport and the HUD's half angle are put back.
  void DrawCockpitHud();
  // The 2D cockpit over the finished scene: the panel's update, its blits and its drawing pass.
  void DrawCockpitPanel();
  void DrawCockpitHud(Display2D* target);
  void DrawFlirInHudArea(Display2D* target);

  // The cycle's pieces. The 1/8 frame-time filter (ms; 66 after a gap over 5 s or at the start,
  // 5 below 10); the frame interval of the cameras (seconds, 0.01 to 0.5), also their smoothing
  // factor.
  static uint32_t SmoothedFrameTime(uint32_t average, uint32_t previousClock, uint32_t now);
  void UpdateFrameTime(uint32_t now);
  float FrameSeconds() const;
  // The device's answer (0 usable, 1 lost) with background processing on or off: whether a frame
  // is drawn, and whether the surfaces are restored first; the state is the answer after.
  static bool DeviceAllowsFrame(int answer, bool background, int* state, bool* restore);
  // Coordinates that are not finite numbers replaced (x, y 250000 ft, z -10000 ft) and reported.
  static bool SanitiseCamera(double position[3]);
  // A camera below the highest loaded terrain stays at least 5 ft above the ground there.
  void KeepCameraAboveGround(double position[3]);
  // The camera shared with the other sessions: while another object is watched the camera entity is
  // one of the local session's groups (the second group gives way to it, unless LimitViewCamera
  // has bit value 2) with a driver that sends its position; back in the player's vehicle it leaves.
  void ShareCamera(bool playerView);
  // The blackout level over the last 5 s of a flight: (1 - left / 5000)^2, 1 once it is over.
  static float EndFlightFade(uint32_t timer, uint32_t now);

  // The on-screen rectangle of each MFD (0 lower left, 1 lower right, 2 upper right, 3 upper left,
  // 4 the spare) for a screen of width x height.
  static void PlaceMfds(int width, int height, MfdRect out[5]);
  // The four MFDs (OTWDriverMfds.cpp): made on mfdRects for the screen (MENU asked of the front
  // pair), given the viewed object while it is the player's aircraft, drawn in the screen corners,
  // drawn into the 2D cockpit panel's MFD areas and taken off them, deleted.
  void CreateMfds(int width, int height);
  void DeleteMfds();
  void SetMfdOwnship(VuEntity* viewed);
  void DrawScreenMfds();
  void DrawCockpitPanelMfds();
  void HideCockpitMfds();

  // The shared areas' views (null when their mapping failed).
  uint8_t* SharedArea() { return sharedArea_.Data(); }
  uint8_t* TactileArea() { return tactileArea_.Data(); }
  // Maps the two areas under these names (the program's are made with the driver), so that a test
  // shares its frames with its own reader and with no other program on the machine.
  void OpenSharedAreas(const char* sharedName, const char* tactileName);
  // The display's own-ship position (feet), which the sim sets at entry and the effects move.
  void SetOwnshipPosition(float x, float y, float z) {
    ownshipPosition[0] = x;
    ownshipPosition[1] = y;
    ownshipPosition[2] = z;
  }
  float ownshipPosition[3] = {};

  // --- State (defaults are the constructor's) ---
  int screenshotRequest = 0;
  char cockpitName[32] = {};
  char cockpitPreference[292] = {};
  ImageBuffer* displayImage = nullptr;
  void* mainWindow = nullptr;
  int headTransitionState = 1;
  float timeOfDayOffset = 0.0f;
  int cycleByPackage = 0;
  double towerPos[3] = {};
  float headTransitionTilt = 0.0f, headTransitionDir = 0.0f;
  int stopState = 0;
  int mfdOnScreen[4] = {-1, -1, -1, -1};
  MfdRect mfdRects[5] = {};
  int displayModeIndex = 5;
  float focusPosition[3] = {1480000.0f, 1412000.0f, -15000.0f};
  float objectScale = 1.0f;
  RViewPoint* viewpoint = nullptr;
  float fieldOfView = 1.0471976f;
  std::atomic<int> simRunning{0};
  int displayInactive = 1;
  int weatherLayerOn = 0;
  int refreshViewObject = 0;
  int padlockStep = 0;
  int blackoutOn = 0;
  int enterPosition = 0, eyeFly = 0;
  int weatherToggleRequest = 0;
  int exitMenuOn = 0;
  int endCameraPlaced = 0;
  int showStatusLine = 0;
  int ejectCamera = 0, ejectCameraNext = 0;
  float eyePan = 0.0f, eyeTilt = 0.0f, eyeRoll = 0.0f;
  int glanceSaved = 0;
  float chaseAz = 0.0f, chaseEl = 0.0f, chaseRange = -500.0f;
  float azDir = 0.0f, elDir = 0.0f, viewRate = 0.6981316f;
  double chaseOffset[3] = {};
  float chaseRoll = 0.0f;
  int landingHelp = 0;
  float gatesFlown = 0.0f, gatesOnPath = 0.0f, gatesOnSpeed = 0.0f, gatesCounted = 0.0f, touchdownScore = 0.0f;
  int viewMode = 0;
  VuEntity* trackObject = nullptr;
  VuEntity* viewObject = nullptr;
  int objectsSeen = 0, objectsPlaced = 0;
  float focusRotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  VuEntity* previousViewObject = nullptr;
  VuEntity* eyeFlyEntity = nullptr;
  VuEntity* cameraEntity = nullptr;
  int messageFlags = 0;
  uint32_t messageExpiry[kMessageLines] = {};
  char messageLines[kMessageLines][kMessageLength] = {};
  uint32_t lastFrameClock = 0, prevFrameClock = 0;
  uint32_t frameTimeMs = 0;
  uint32_t frameCount = 0;
  double focusPoint[3] = {1480000.0, 1412000.0, -15000.0};
  double cameraOffset[3] = {};
  float cameraRot[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double flybyPos[3] = {};
  float flybyVel[3] = {0.0f, 0.0f, -1.0f};
  uint32_t endFlightTimer = 0;
  uint32_t flybyTimeout = 0;
  uint32_t exitMenuTimer = 0;
  int flybyFlag = 0;
  int actionCamera = 0;
  uint32_t actionCameraTime = 0;
  // The field-of-view toggle's narrow flag (also the action camera's).
  int narrowFOV = 0;
  // The padlock's filter (0 any, 1 air, 2 ground targets) and proposed next target.
  int padlockFilter = 0;
  VuEntity* padlockCandidate = nullptr;
  VU_ID padlockCandidateId;
  // Orbit around the pilot's eye instead of the object's centre; kept for the whole run.
  static inline int orbitAtEye = 0;
  RenderOTW* renderer = nullptr;
  float viewObjectRot[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float headMatrix[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  CockpitManager* cockpit = nullptr;
  CockpitManager* padlockCockpit = nullptr;
  // The pop-up radio menus of the flight (entry to exit).
  std::unique_ptr<PopupMenu> popupMenu;
  uint32_t padlockColors[8][2] = {};
  int cockpitModelId = 1, cockpitDogfightModelId = 870, mainModelId = 1052, damagedModelId = 1288;
  int headTracking = 0;
  uint32_t liftLineColor = 0xff0096ffu;
  NamedCriticalSection* updateLock = nullptr;
  int viewpointBlocked = 1;
  int otwExitFlag = 0;
  uint32_t nextGroundSeatTime = 0;

 private:
  struct LitNode {
    SimDrawable* model;
  };
  struct NearNode {
    DrawableObject* drawable;
    float depth;
  };
  struct DeferredChange {
    DrawableObject* drawable;
    bool insert;
    bool deleteIt;
  };

  // The viewpoint a point query goes to, and the one of a line between two points.
  TViewPoint* NearestViewpoint(float x, float y, bool sessions);
  TViewPoint* NearestViewpointToLine(float ax, float ay, float bx, float by);
  bool MainViewpointUsable() const;
  void InsertNow(DrawableObject* drawable);
  void RemoveNow(DrawableObject* drawable, bool deleteIt);
  // True while a SimLoop thread runs and the caller is another thread.
  bool SimLoopRunsElsewhere() const;
  // Whether the drawable's last change waiting for the frame is an insertion.
  bool InsertionWaits(const DrawableObject* drawable);
  void DropWaitingChanges(const DrawableObject* drawable);
  // Under deferredLock_: the drawable's last change waiting for the frame, else null.
  DeferredChange* LastChangeLocked(const DrawableObject* drawable);
  // View modes: the same mode again, and the preparation of a new one (false: refused).
  void ReselectViewMode(int mode);
  bool PrepareViewMode(int* mode);
  // Look-behind steps and the glance's saved angles.
  void RotateHead(float pan, float tilt);
  void LookBehindRise(float dt);
  void LookBehindSwing(float dt);
  void LookBehindFall(float dt);
  void SaveGlanceAngles();
  void ReadHeadTracker();
  void SetCockpitModelParts(SimBaseClass* ownship);
  void DrawAirspeedNeedle(SimBaseClass* ownship);
  void DrawHudOnPanel();
  std::vector<PadlockCandidate> PadlockCandidates();
  const PadlockCandidate* PickPadlockCandidate(const std::vector<PadlockCandidate>& all, bool visibleOnly);
  bool OnScreen(const VuEntity* object) const;
  // Transforms a point given relative to the eye's aircraft through the camera at the cockpit eye offset,
  // leaving the renderer's camera as it was.
  void TransformFromEye(const double relative[3], ClipVertex* point) const;
  void ReleasePadlockEntry();
  void MarkSpotted(VuEntity* target);
  void ClearPadlockTimers();
  void DrawPadlockTargetBox();
  // Cockpit camera pieces; head look and padlock come with their own code.
  static bool AircraftEyeOffsets(const VuEntity* object, float* fwd, float* up, float* left);
  // The eye point turned into world axes by the view object's rotation (zero when `aircraftOnly`
  // and the object has no aircraft data).
  void EyeOffsetInWorld(const VuEntity* object, bool aircraftOnly, double out[3]) const;
  void HeadTrackerPanelSwitching();
  // Outside camera pieces: the camera at `offset` from the focus point looking at it, or looking
  // along (az, el) from `range` (negative: behind); the view keys' slew.
  void LookFrom(const double offset[3], float roll);
  void LookAlong(float az, float el, float range);
  void AdvanceChaseAngles(float dt);
  void SetupFlyby();
  void OrbitCamera(float dt);
  void TowerCamera();
  void SatelliteCamera(float dt);
  void TwoObjectCamera();
  void ChaseCamera(float dt);
  // The campaign objective under an entity's grid cell (null when none), and whether the tower
  // camera may look at the entity from it (the tower state bit, less than 15 nm away).
  static CampBaseClass* ObjectiveUnder(const VuEntity* entity);
  static bool TowerCameraAllowed(const VuEntity* entity, const CampBaseClass* objective);
  void ClearMessages();
  void RunTimers();
  void SeatBattalions();
  void RestoreSurfaces();
  void PlaceCamera(float dt);
  void SetupMainViewpoint(int weather);

  platform::SharedMemory sharedArea_;
  platform::SharedMemory tactileArea_;
  std::vector<LitNode> litList_;     // newest first
  std::vector<NearNode> nearObjects_;  // by decreasing depth
  std::vector<QueuedEffect*> TakeSfxRequests();
  std::vector<QueuedEffect*> sfxRequests_;  // newest first, under sfxLock_
  std::vector<QueuedEffect*> sfxActive_;    // the SimLoop thread's
  mutable std::mutex sfxLock_;
  mutable std::mutex deferredLock_;
  mutable std::mutex messageLock_;
  bool messageSoundPending_ = false;
  void ScrollMessagesLocked();
  std::vector<DeferredChange> deferred_;
};

extern OTWDriverClass OTWDriver;
