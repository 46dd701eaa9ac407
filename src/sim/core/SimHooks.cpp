/*
 * Lets the sim call the display, sound, recorder and brain code through one table of function
 * pointers. Nearly every simhook function hands its pointer, a label and its arguments to Run, or
 * to Call with a fallback when an answer is needed. A null pointer ends in a NotBuiltYet report
 * under that label, so the sim can run with some of the hooks unset. The fallbacks are picked per
 * function, and callers cannot tell them from a real answer.
 */
#include "sim/core/SimHooks.h"

#include "app/log/NotBuiltYet.h"

namespace {

// Registered at start-up, before the sim loop runs; read by the sim loop and the StartLoop.
SimHooks gHooks;

// Calls the hook, or reports its owner as not built and answers the fallback.
template <class Hook, class Fallback, class... Args>
auto Call(Hook hook, const char* owner, Fallback fallback, Args... args) {
  // The hook's own answer goes back unchanged; the fallback counts only when the pointer is null.
  if (hook != nullptr) return hook(args...);
  NotBuiltYet(owner);
  // The cast gives both returns the same type, which the deduced auto return needs. It also lets
  // nullptr serve as the fallback for a trail pointer.
  return static_cast<decltype(hook(args...))>(fallback);
}

// Arguments are taken by value, so a request or record passed by reference to a simhook function
// is copied here. The copy ends with the call: a hook must not keep its address.
template <class Hook, class... Args>
void Run(Hook hook, const char* owner, Args... args) {
  if (hook != nullptr) {
    hook(args...);
  } else {
    NotBuiltYet(owner);
  }
}

}  // namespace

// Replaces the whole table, so a hook set by an earlier call does not survive unless the new table
// holds it too.
void SetSimHooks(const SimHooks& hooks) { gHooks = hooks; }
// Refers to the live table, not to a copy: a later SetSimHooks shows through a reference kept from
// here.
const SimHooks& CurrentSimHooks() { return gHooks; }

namespace simhook {

void DisplayCycle() { Run(gHooks.displayCycle, "OTWDriverClass::Cycle"); }
void RunSfx() { Run(gHooks.runSfx, "OTWDriverClass::RunSfx"); }
void FlushSfx() { Run(gHooks.flushSfx, "OTWDriverClass::FlushSfx"); }
void DisplayExit() { Run(gHooks.displayExit, "OTWDriverClass::Exit"); }
void SetOwnshipPosition(float x, float y, float z) {
  Run(gHooks.setOwnshipPosition, "OTWDriverClass::SetOwnshipPosition", x, y, z);
}
void DisplayEnter() { Run(gHooks.displayEnter, "OTWDriverClass::Enter"); }
void StartFrame() { Run(gHooks.startFrame, "OTWDriverClass::StartFrame"); }
void SplashFrame(int frame) { Run(gHooks.splashFrame, "OTWDriverClass::SplashScreenUpdate", frame); }
void EndSplash() { Run(gHooks.endSplash, "OTWDriverClass::CleanupSplashScreen"); }
void LeaveScreen() { Run(gHooks.leaveScreen, "OTWDriverClass::LeaveScreen"); }
void SetTactileByte(int index, uint8_t value) { Run(gHooks.setTactileByte, "OTWDriverClass tactile block", index, value); }
void CopyTactileBlock() { Run(gHooks.copyTactileBlock, "OTWDriverClass tactile block"); }
// Without a hook no end of the game is reported.
bool EndGameRequested() { return Call(gHooks.endGameRequested, "OTWDriverClass end-game request", false); }
float LogbookRating() { return Call(gHooks.logbookRating, "LogBookData rating", 0.0f); }
void NoteFlightStart() { Run(gHooks.noteFlightStart, "MissionEvaluationClass::SetStartTime"); }
int DogfightKind() { return Call(gHooks.dogfightKind, "DogfightClass game kind", 0); }
bool TrainingMission() { return Call(gHooks.trainingMission, "TacticalEngagement training mission", false); }
void SetMouseInversion(bool look, bool soi) {
  Run(gHooks.setMouseInversion, "input mouse inversion", look, soi);
}
// Without a hook the ground lies at height 0 everywhere.
float GroundLevel(float x, float y) { return Call(gHooks.groundLevel, "OTWDriverClass::GetGroundLevel", 0.0f, x, y); }
float AreaCeiling() { return Call(gHooks.areaCeiling, "OTWDriverClass::GetAreaFloorAndCeiling", 0.0f); }
// The fallback is true here and for the clouds: with no hook to ask, nothing blocks the view
// between two entities.
bool TerrainLineOfSight(VuEntity* from, VuEntity* to) {
  return Call(gHooks.terrainLineOfSight, "OTWDriverClass::CheckLOS", true, from, to);
}
bool CloudLineOfSight(VuEntity* from, VuEntity* to) {
  return Call(gHooks.cloudLineOfSight, "OTWDriverClass::CheckCloudLOS", true, from, to);
}
bool HasMainViewpoint() { return Call(gHooks.hasMainViewpoint, "OTWDriverClass::GetViewpoint", false); }
int ViewMode() { return Call(gHooks.viewMode, "OTWDriverClass::GetOTWDisplayMode", 0); }
void ViewCommand(SimViewCommand command) { Run(gHooks.viewCommand, "OTWDriverClass view keys", command); }
void StepCockpitPanel(int direction) { Run(gHooks.stepCockpitPanel, "CockpitManager::StepToNextPanel", direction); }
void InsertObject(SimBaseClass* object) { Run(gHooks.insertObject, "OTWDriverClass::InsertObject", object); }
void RemoveObject(SimBaseClass* object) { Run(gHooks.removeObject, "OTWDriverClass::RemoveObject", object); }
void SetPlayerDeathTime(uint32_t realTime) {
  Run(gHooks.setPlayerDeathTime, "OTWDriverClass::SetPlayerDeathTime", realTime);
}
void SetEndFlightCamera(float x, float y, float z, float dx, float dy, float dz) {
  Run(gHooks.setEndFlightCamera, "OTWDriverClass::SetEndFlightCamera", x, y, z, dx, dy, dz);
}
// Without a hook the trail is null. AddTrailPoint and FadeTrail pass on whatever pointer they get,
// so a null trail reaches their hooks too.
DrawableTrail* StartTrail(int kind, float x, float y, float z) {
  return Call(gHooks.startTrail, "DrawableTrail", nullptr, kind, x, y, z);
}
void AddTrailPoint(DrawableTrail* trail, float x, float y, float z) {
  Run(gHooks.addTrailPoint, "DrawableTrail::AddPointAtHead", trail, x, y, z);
}
void AddEffect(int kind, float x, float y, float z, float dx, float dy, float dz) {
  Run(gHooks.addEffect, "SfxClass", kind, x, y, z, dx, dy, dz);
}
void FadeTrail(DrawableTrail* trail) { Run(gHooks.fadeTrail, "OTWDriverClass::AddSfxRequest", trail); }
void CountCollision() { Run(gHooks.countCollision, "OTWDriverClass tactile-feedback block"); }
// Without a hook the altitude is 0, which sets no lower bound above the zero level.
float MinimumEnrouteAltitude(float x, float y) {
  return Call(gHooks.minimumEnrouteAltitude, "TMap::GetMEA", 0.0f, x, y);
}
int VehicleDensity() { return Call(gHooks.vehicleDensity, "GraphicsSetup vehicle density", 100); }
int BuildingDensity() { return Call(gHooks.buildingDensity, "GraphicsSetup building density", 5); }
void PlaySfx(int id) { Run(gHooks.playSfx, "PlaySfx", id); }
void PlaySfxAt(int id, float x, float y, float z, float value) { Run(gHooks.playSfxAt, "PlaySfxAtPos", id, x, y, z, value); }
// The fallback is 1, not 0, because it is a factor: a frequency multiplied by it stays as it was.
float DopplerFactor(float x, float y, float z, float dx, float dy, float dz) {
  return Call(gHooks.dopplerFactor, "SoundDopplerFactor", 1.0f, x, y, z, dx, dy, dz);
}
void PlayVoice(int id) { Run(gHooks.playVoice, "VoiceManager warning", id); }
void StopRadioConversations() { Run(gHooks.stopRadioConversations, "VoiceManager::StopAllConversations"); }
void AddSfx(const SimSfxRequest& request) { Run(gHooks.addSfx, "OTWDriverClass::AddSfxRequest", request); }
float EffectsDetail() { return Call(gHooks.effectsDetail, "OTWDriverClass effects detail", 1.0f); }
bool WeatherEffects() { return Call(gHooks.weatherEffects, "RenderOTW weather effects", false); }
int GroundType(float x, float y) { return Call(gHooks.groundType, "OTWDriverClass::GetGroundType", 4, x, y); }
void EndFlight() { Run(gHooks.endFlight, "OTWDriverClass::EndFlight"); }
void UpdateLoopingSounds(uint32_t firstFrame, uint32_t lastFrame) {
  Run(gHooks.updateLoopingSounds, "UpdateLoopingSounds", firstFrame, lastFrame);
}
void StopAllSfx() { Run(gHooks.stopAllSfx, "StopAllSfx"); }
void ResetSoundSimState() { Run(gHooks.resetSoundSimState, "SoundSimStateReset"); }
void SilenceRadioVoices() { Run(gHooks.silenceRadioVoices, "SilenceRadioVoices"); }
void ResumeRadioVoices() { Run(gHooks.resumeRadioVoices, "ResumeRadioVoices"); }
void ObjectDied(SimBaseClass* object) { Run(gHooks.objectDied, "SoundDeathNotice", object); }
// Without a hook nothing counts as being recorded, whatever ToggleRecording was asked before.
bool Recording() { return Call(gHooks.recording, "ACMIRecorder::IsRecording", false); }
void ToggleRecording() { Run(gHooks.toggleRecording, "ACMIRecorder::ToggleRecording"); }
void StopRecording() { Run(gHooks.stopRecording, "ACMIRecorder::StopRecording"); }
void RecordPosition(const SimRecordedPosition& record) {
  Run(gHooks.recordPosition, "ACMIRecorder::AircraftPositionRecord", record);
}
void RecordSwitch(float time, int entityType, VuEntity* object, int number, int value) {
  Run(gHooks.recordSwitch, "ACMIRecorder::SwitchRecord", time, entityType, object, number, value);
}
float RecordingTimeOffset() { return Call(gHooks.recordingTimeOffset, "ACMIRecorder time offset", 0.0f); }
void RecordFeature(const SimRecordedFeature& record) {
  Run(gHooks.recordFeature, "ACMIRecorder::FeaturePositionRecord", record);
}
// When the hook is null the answer is false and neither output is written, so the caller must test
// the result or set both variables beforehand.
bool BrainState(SimBaseClass* vehicle, bool* hasGroundTarget, int* mode) {
  return Call(gHooks.brainState, "DigitalBrain", false, vehicle, hasGroundTarget, mode);
}
// Without a hook the range is 0.
float MinimumAbortRange(SimBaseClass* asker, VuEntity* threat) {
  return Call(gHooks.minimumAbortRange, "DigitalBrain::CalcMAR", 0.0f, asker, threat);
}
void RunAtcBrain(VuEntity* airbase) { Run(gHooks.runAtcBrain, "ATCBrain::Exec", airbase); }
void PromoteWingman(SimBaseClass* from, VuEntity* flight) { Run(gHooks.promoteWingman, "WingmanMsg", from, flight); }
void SendLabel(SimBaseClass* object, const char* text) { Run(gHooks.sendLabel, "UI_SendChatMsg", object, text); }
// A loadStaticData hook takes over the whole load: loadAeroData and loadStrobeTypes are then not
// called from here. Without it those two run one by one, aero data before strobe types, and each
// may be null on its own.
void LoadStaticData() {
  if (gHooks.loadStaticData != nullptr) return gHooks.loadStaticData();
  NotBuiltYet("DigitalBrain::ReadManeuverData");
  NotBuiltYet("LoadMissileData");
  Run(gHooks.loadAeroData, "LoadAeroData");
  NotBuiltYet("LoadRadarData");
  Run(gHooks.loadStrobeTypes, "LoadStrobeTypes");
}
// Chooses its way by its own pointer, not by how the data was loaded. Set freeStaticData together
// with loadStaticData, or the data is loaded one way and freed the other.
void FreeStaticData() {
  if (gHooks.freeStaticData != nullptr) return gHooks.freeStaticData();
  Run(gHooks.freeAeroData, "FreeAeroData");
  NotBuiltYet("FreeMissileData");
  NotBuiltYet("FreeRadarData");
  NotBuiltYet("DigitalBrain::FreeManeuverData");
  Run(gHooks.freeStrobeTypes, "FreeStrobeTypes");
}
void PostMenusMessage(int message) { Run(gHooks.postMenusMessage, "C_Handler::PostMessage", message); }
void RefreshCompressionDisplay() { Run(gHooks.refreshCompressionDisplay, "UpdateTimeCompressionDisplay"); }
// Without a hook the step answers false.
bool NavigationStep() { return Call(gHooks.navigationStep, "NavigationSystem::Exec", false); }

}  // namespace simhook
