#pragma once
// What the sim core needs of the subsystems built on top of it: the out-the-window display and
// its effects, the sound, the flight recorder, the AI pilots, the navigation system. Those layers
// register their answers once at start-up (SetSimHooks); the sim core never includes them.
//
// A hook that is not registered does the least its caller needs (nothing, the answer named beside
// it) and reports the function that will own it, once, as not built yet.
#include <cstdint>
#include <functional>

class DrawableTrail;
class SimBaseClass;
class VuEntity;

// The view commands the POV hat gives (the display driver's view keys).
enum class SimViewCommand { stopTilt, stopPan, up, down, left, right };

// A piece of wreckage an effect carries (forms piece and tumblingPiece): a plain sim object of the
// entity type, drawn with the class visual id (through the visual-id map; -1 draws nothing), with
// this attitude and these rotation rates (rad/s). Switch 0 of its model takes `channels` (0 leaves
// it) and each bit n of `switchesOn` sets switch n to 1. A tumbling piece turns about the point
// that the model's slot `pivotSlot` offsets (negated) and comes to rest at restPitch, restRoll.
struct SimSfxPiece {
  int entityType = 0;
  int visual = -1;
  float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
  float yawRate = 0.0f, pitchRate = 0.0f, rollRate = 0.0f;
  uint32_t channels = 0, switchesOn = 0;
  int pivotSlot = -1;
  float restPitch = 0.0f, restRoll = 0.0f;
};

// A special effect queued with the display (OTWDriverClass::AddSfxRequest): its kind, where it
// starts, how it moves (a moving effect follows the velocity), how long it lives (seconds) and its
// scale; a burst or a spray (along the vector given as the velocity) has a count of emissions
// `interval` seconds apart.
struct SimSfxRequest {
  enum class Form : uint8_t { plain, moving, burst, spray, model, piece, tumblingPiece };
  int kind = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float dx = 0.0f, dy = 0.0f, dz = 0.0f;
  float timeToLive = 0.0f;
  float scale = 0.0f;
  bool moving = false;
  int flags = 0;
  Form form = Form::plain;  // moving also sets `moving`
  int count = 0;
  float interval = 0.0f;
  uint32_t sender = 0;  // the key of the session whose message asked for it; 0 local
  int model = -1;       // Form::model: the class visual id of the model the effect takes over
  SimSfxPiece piece;    // Form::piece, Form::tumblingPiece

  // A plain effect of the kind at a point.
  static SimSfxRequest At(int kind, float x, float y, float z, float timeToLive, float scale) {
    SimSfxRequest request;
    request.kind = kind;
    request.x = x, request.y = y, request.z = z;
    request.timeToLive = timeToLive;
    request.scale = scale;
    return request;
  }
};

// One record of the flight recorder about an object: its position and attitude with the target it
// tracks (-1 none), or a model switch of it.
struct SimRecordedPosition {
  float time = 0.0f;
  int entityType = 0;
  VuEntity* object = nullptr;
  float x = 0.0f, y = 0.0f, z = 0.0f, yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
  VuEntity* radarTarget = nullptr;
};

// The flight recorder's record of a feature made at deaggregation: the feature's id and its
// objective's lead component's id packed into 32 bits (VU_ID::Key; -1 for none or the feature
// itself), its slot in the objective and the objective's value of it.
struct SimRecordedFeature {
  float time = 0.0f;
  int entityType = 0;
  uint32_t id = 0;
  int32_t leadId = -1;
  int slot = 0;
  int featureValue = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f, yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
};

// The flight recorder's record of an effect at its start: a stationary one (moving false) keeps
// the type, the point, the lifetime and the scale; a moving one also its flags, the sim id of its
// object's drawable (-1 without) and its velocity.
struct SimRecordedEffect {
  float time = 0.0f;
  bool moving = false;
  int type = 0, flags = 0, id = -1;
  float x = 0.0f, y = 0.0f, z = 0.0f, vx = 0.0f, vy = 0.0f, vz = 0.0f;
  float timeToLive = 0.0f, scale = 0.0f;
};

struct SimHooks {
  // The out-the-window driver: its frame, its effects pass and their flush, its release, and
  // whether a flight runs (it takes effects only then).
  void (*displayCycle)() = nullptr;                // OTWDriverClass::Cycle
  void (*runSfx)() = nullptr;                      // OTWDriverClass::RunSfx
  void (*flushSfx)() = nullptr;                    // OTWDriverClass::FlushSfx
  void (*setSimRunning)(bool running) = nullptr;   // OTWDriverClass simRunning
  void (*displayExit)() = nullptr;                 // OTWDriverClass::Exit
  // Entering and leaving the sim: the display's own-ship position and entry, one frame drawn at
  // once, the splash screen's frames (1..4) and its end, the leave screen, the tactile-feedback
  // block's bytes and their copy to the shared area, and whether the exit menu asked to end the
  // game (unset false).
  void (*setOwnshipPosition)(float x, float y, float z) = nullptr;  // OTWDriverClass::SetOwnshipPosition
  void (*displayEnter)() = nullptr;                // OTWDriverClass::Enter
  void (*startFrame)() = nullptr;                  // OTWDriverClass::StartFrame
  void (*splashFrame)(int frame) = nullptr;        // OTWDriverClass::SplashScreenUpdate
  void (*endSplash)() = nullptr;                   // ReleaseSplashScreen
  // The leave picture, with "Importing ACMI tape n of count" while tapes are made (n 0: none).
  void (*leaveScreen)(int tapeNumber, int tapeCount) = nullptr;  // OTWDriverClass::ShowLeaveScreen
  void (*setTactileByte)(int index, uint8_t value) = nullptr;
  void (*copyTactileBlock)() = nullptr;
  // The shared flight-data block outside programs read (1920 bytes; null while it is not mapped).
  uint8_t* (*sharedFlightBlock)() = nullptr;
  bool (*endGameRequested)() = nullptr;
  // The player's logbook rating, the mission evaluation's start of the flight, the input layer's
  // mouse inversion flags.
  float (*logbookRating)() = nullptr;
  void (*noteFlightStart)() = nullptr;
  void (*setMouseInversion)(bool look, bool soi) = nullptr;
  // The dogfight set-up's kind of dogfight (0, 1, 2; unset 0) and whether a tactical engagement is a
  // training mission (unset false).
  int (*dogfightKind)() = nullptr;
  bool (*trainingMission)() = nullptr;
  // The terrain: its height at a point (feet, z down; unset 0, sea level), the highest terrain of
  // the loaded area (z; unset 0), and the two line-of-sight tests (unset: clear).
  float (*groundLevel)(float x, float y) = nullptr;              // OTWDriverClass::GetGroundLevel
  float (*areaCeiling)() = nullptr;                              // OTWDriverClass::GetAreaFloorAndCeiling
  // A height query for a run of nearby points (a falling store's steps): each answer is the one
  // groundLevel gives, the terrain read once per cell (unset: groundLevel at every point).
  std::function<float(float, float)> (*groundProbe)() = nullptr;
  bool (*terrainLineOfSight)(VuEntity* from, VuEntity* to) = nullptr;  // OTWDriverClass::CheckLOS
  bool (*cloudLineOfSight)(VuEntity* from, VuEntity* to) = nullptr;
  // Whether this machine draws the world (a main viewpoint exists; unset false).
  bool (*hasMainViewpoint)() = nullptr;
  // The main viewpoint's position (false without one; unset false).
  bool (*mainViewpointPosition)(float* x, float* y, float* z) = nullptr;
  // The view mode (unset 0), the view keys and the 2D cockpit's panel steps.
  int (*viewMode)() = nullptr;
  void (*viewCommand)(SimViewCommand command) = nullptr;
  void (*stepCockpitPanel)(int direction) = nullptr;             // CockpitManager::StepToNextPanel
  // The out-the-window view's target object (null: none); the view keeps its own reference.
  void (*setViewTarget)(VuEntity* object) = nullptr;             // OTWDriverClass::SetTrackObject
  // The drawables of sim objects: made when an object wakes (the display sets its drawable),
  // removed when it sleeps (the display clears it).
  void (*insertObject)(SimBaseClass* object) = nullptr;          // OTWDriverClass::InsertObject
  void (*removeObject)(SimBaseClass* object) = nullptr;          // OTWDriverClass::RemoveObject
  // An object's label rebuilt from its name, callsign and team (debug labels, a new flight lead).
  void (*setLabel)(SimBaseClass* object) = nullptr;              // SetLabel
  // The player's end: the time the display shows his death, and the end-of-flight camera.
  void (*setPlayerDeathTime)(uint32_t realTime) = nullptr;
  void (*setEndFlightCamera)(float x, float y, float z, float dx, float dy, float dz) = nullptr;
  // Effects: a smoke trail of a kind (null when none was made), its points, a one-off effect, a
  // trail handed over to fade out, and a collision counted in the tactile-feedback block.
  DrawableTrail* (*startTrail)(int kind, float x, float y, float z) = nullptr;
  void (*addTrailPoint)(DrawableTrail* trail, float x, float y, float z) = nullptr;
  void (*addEffect)(int kind, float x, float y, float z, float dx, float dy, float dz) = nullptr;
  void (*fadeTrail)(DrawableTrail* trail) = nullptr;
  void (*countCollision)() = nullptr;
  // Effects with a life and a scale; the effects detail setting (0..1; unset 1) and whether the
  // weather renderer draws its effects (unset false).
  void (*addSfx)(const SimSfxRequest& request) = nullptr;
  float (*effectsDetail)() = nullptr;
  bool (*weatherEffects)() = nullptr;
  // The ground type under a point (OTWDriverClass::GetGroundType; unset 4, land): 1 and 2 water.
  int (*groundType)(float x, float y) = nullptr;
  // Ends the flight through the display's exit menu.
  void (*endFlight)() = nullptr;
  // The minimum enroute altitude of the terrain cell at a point (feet above sea level; unset 0).
  float (*minimumEnrouteAltitude)(float x, float y) = nullptr;   // TMap::GetMEA
  // The graphics set-up: vehicle density in percent (unset 100), building density level (unset 5).
  int (*vehicleDensity)() = nullptr;
  int (*buildingDensity)() = nullptr;

  // Sound: one effect of the sound table, the looping sounds of a window of frames, stopping all
  // effects and resetting the sim's sound state, the radio voices, an object's death.
  void (*playSfx)(int id) = nullptr;
  // A sound effect at a position with a value (its pitch or volume; 1 for plain effects), the
  // Doppler factor of a source for the listener (unset 1), a voice warning of the cockpit, and
  // every radio conversation stopped.
  void (*playSfxAt)(int id, float x, float y, float z, float value) = nullptr;
  float (*dopplerFactor)(float x, float y, float z, float dx, float dy, float dz) = nullptr;
  void (*playVoice)(int id) = nullptr;
  void (*stopRadioConversations)() = nullptr;
  void (*updateLoopingSounds)(uint32_t firstFrame, uint32_t lastFrame) = nullptr;
  void (*stopAllSfx)() = nullptr;
  void (*resetSoundSimState)() = nullptr;
  void (*silenceRadioVoices)() = nullptr;
  void (*resumeRadioVoices)() = nullptr;
  void (*objectDied)(SimBaseClass* object) = nullptr;

  // The flight recorder: whether it records, starting or stopping it.
  bool (*recording)() = nullptr;
  void (*toggleRecording)() = nullptr;
  void (*stopRecording)() = nullptr;
  // Its records and the offset of its time (seconds added to the sim clock; unset 0).
  void (*recordPosition)(const SimRecordedPosition& record) = nullptr;
  void (*recordSwitch)(float time, int entityType, VuEntity* object, int number, int value) = nullptr;
  float (*recordingTimeOffset)() = nullptr;
  void (*recordFeature)(const SimRecordedFeature& record) = nullptr;   // ACMIRecorder::FeaturePositionRecord
  void (*recordEffect)(const SimRecordedEffect& record) = nullptr;     // ACMIRecorder effect records
  // A degree of freedom's change (new and previous angle), and the recording's time mark.
  void (*recordDOF)(float time, int entityType, VuEntity* object, int number, float value, float previous) = nullptr;
  void (*recordTimeMark)() = nullptr;

  // The AI: the state of a vehicle's brain (false without a brain; else whether it has a ground
  // target and its current mode, lower more urgent), the minimum abort range of a threat for an
  // asker (feet; unset 0), an airbase's ATC brain, and a flight's promotion of a new lead.
  bool (*brainState)(SimBaseClass* vehicle, bool* hasGroundTarget, int* mode) = nullptr;
  float (*minimumAbortRange)(SimBaseClass* asker, VuEntity* threat) = nullptr;
  void (*runAtcBrain)(VuEntity* airbase) = nullptr;
  void (*promoteWingman)(SimBaseClass* from, VuEntity* flight) = nullptr;  // WingmanMsg WMPromote

  // A debug label of an object, sent reliably to every other session of the game as a chat
  // message of code 1 (the receivers show it on the object's drawable).
  void (*sendLabel)(SimBaseClass* object, const char* text) = nullptr;   // UI_SendChatMsg

  // The static data of the sim's parts, read when the sim driver starts and freed when it ends, in
  // this order: the brains' formation and maneuver data, the missile data, the aero data, the
  // radar data, the strobe data.
  void (*loadStaticData)() = nullptr;
  void (*freeStaticData)() = nullptr;
  // The brains' formation and maneuver data alone, when the brains register them and
  // loadStaticData is unset.
  void (*loadBrainData)() = nullptr;                             // DigitalBrainStaticInit
  void (*freeBrainData)() = nullptr;                             // DigitalBrainStaticExit
  // The aero data alone, when the flight model registers it and loadStaticData is unset.
  void (*loadAeroData)() = nullptr;                              // LoadAeroData
  void (*freeAeroData)() = nullptr;                              // FreeAeroData
  // The missile data alone, likewise.
  void (*loadMissileData)() = nullptr;                           // LoadMissileData
  void (*freeMissileData)() = nullptr;                           // FreeMissileData
  // The radar data sets alone, likewise.
  void (*loadRadarData)() = nullptr;                             // InitRadarData
  void (*freeRadarData)() = nullptr;                             // FreeRadarData
  // The object library's strobe timing, likewise.
  void (*loadStrobeTypes)() = nullptr;                           // LoadStrobeTypes
  void (*freeStrobeTypes)() = nullptr;                           // FreeStrobeTypes

  // The menus' main window takes the AutoSIM messages: 1082 show the countdown, 1081 fly.
  void (*postMenusMessage)(int message) = nullptr;
  // The menus' time compression display.
  void (*refreshCompressionDisplay)() = nullptr;

  // The navigation system's step (false when there is none).
  bool (*navigationStep)() = nullptr;                            // NavigationSystem::Exec
};

void SetSimHooks(const SimHooks& hooks);
const SimHooks& CurrentSimHooks();

// The calls, each doing the least when its hook is unset.
namespace simhook {
void DisplayCycle();
void RunSfx();
void FlushSfx();
void SetSimRunning(bool running);
void DisplayExit();
void SetOwnshipPosition(float x, float y, float z);
void DisplayEnter();
void StartFrame();
void SplashFrame(int frame);
void EndSplash();
void LeaveScreen(int tapeNumber = 0, int tapeCount = 0);
void SetTactileByte(int index, uint8_t value);
void CopyTactileBlock();
uint8_t* SharedFlightBlock();
bool EndGameRequested();
float LogbookRating();
void NoteFlightStart();
void SetMouseInversion(bool look, bool soi);
int DogfightKind();
bool TrainingMission();
float GroundLevel(float x, float y);
float AreaCeiling();
std::function<float(float, float)> GroundProbe();
bool TerrainLineOfSight(VuEntity* from, VuEntity* to);
bool CloudLineOfSight(VuEntity* from, VuEntity* to);
bool HasMainViewpoint();
bool MainViewpointPosition(float* x, float* y, float* z);
int ViewMode();
void ViewCommand(SimViewCommand command);
void StepCockpitPanel(int direction);
void SetViewTarget(VuEntity* object);
void InsertObject(SimBaseClass* object);
void RemoveObject(SimBaseClass* object);
void SetPlayerDeathTime(uint32_t realTime);
void SetEndFlightCamera(float x, float y, float z, float dx, float dy, float dz);
DrawableTrail* StartTrail(int kind, float x, float y, float z);
void AddTrailPoint(DrawableTrail* trail, float x, float y, float z);
void AddEffect(int kind, float x, float y, float z, float dx, float dy, float dz);
void FadeTrail(DrawableTrail* trail);
void CountCollision();
float MinimumEnrouteAltitude(float x, float y);
int VehicleDensity();
int BuildingDensity();
void PlaySfx(int id);
void PlaySfxAt(int id, float x, float y, float z, float value = 1.0f);
float DopplerFactor(float x, float y, float z, float dx, float dy, float dz);
void PlayVoice(int id);
void StopRadioConversations();
void AddSfx(const SimSfxRequest& request);
float EffectsDetail();
bool WeatherEffects();
int GroundType(float x, float y);
void EndFlight();
void UpdateLoopingSounds(uint32_t firstFrame, uint32_t lastFrame);
void StopAllSfx();
void ResetSoundSimState();
void SilenceRadioVoices();
void ResumeRadioVoices();
void ObjectDied(SimBaseClass* object);
bool Recording();
void ToggleRecording();
void StopRecording();
void RecordPosition(const SimRecordedPosition& record);
void RecordSwitch(float time, int entityType, VuEntity* object, int number, int value);
float RecordingTimeOffset();
void RecordFeature(const SimRecordedFeature& record);
void RecordEffect(const SimRecordedEffect& record);
void RecordDOF(float time, int entityType, VuEntity* object, int number, float value, float previous);
void RecordTimeMark();
bool BrainState(SimBaseClass* vehicle, bool* hasGroundTarget, int* mode);
float MinimumAbortRange(SimBaseClass* asker, VuEntity* threat);
void RunAtcBrain(VuEntity* airbase);
void PromoteWingman(SimBaseClass* from, VuEntity* flight);
void SendLabel(SimBaseClass* object, const char* text);
void SetLabel(SimBaseClass* object);
bool NavigationStep();
void PostMenusMessage(int message);
void RefreshCompressionDisplay();
void LoadStaticData();
void FreeStaticData();
}  // namespace simhook
