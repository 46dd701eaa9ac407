/*
 * Carries the sim core's requests to the display, sound, recorder, AI and navigation layers
 * through one program-wide table of hooks. SetSimHooks fills the table, and the simhook functions
 * look up their entry at the moment of the call. CallHook serves requests without an answer;
 * CallHookOr takes first the answer to give while the entry is unset. The text argument names the
 * owner of the work for the unset-hook report. A few functions test their entry themselves,
 * because they have another route to fall back on.
 */
#include "sim/core/base/SimHooks.h"

#include "app/log/NotBuiltYet.h"

namespace {

// Registered at start-up, before the sim loop runs; read by the sim loop and the StartLoop.
SimHooks gHooks;

}  // namespace

// Replaces the whole table, so an entry left unset in the new one drops what was registered
// before. A layer that adds its own hooks starts from a copy of CurrentSimHooks(), changes that
// and sets it back. The assignment takes no lock, so it has to be finished before another thread
// calls a hook.
void SetSimHooks(const SimHooks& hooks) { gHooks = hooks; }
// Refers to the live table, not a snapshot: a later SetSimHooks shows through a reference that was
// kept.
const SimHooks& CurrentSimHooks() { return gHooks; }

namespace simhook {

void DisplayCycle() { CallHook(gHooks.displayCycle, "OTWDriverClass::Cycle"); }
void RunSfx() { CallHook(gHooks.runSfx, "OTWDriverClass::RunSfx"); }
void FlushSfx() { CallHook(gHooks.flushSfx, "OTWDriverClass::FlushSfx"); }
void SetSimRunning(bool running) { CallHook(gHooks.setSimRunning, "OTWDriverClass simRunning", running); }
void DisplayExit() { CallHook(gHooks.displayExit, "OTWDriverClass::Exit"); }
void SetOwnshipPosition(float x, float y, float z) {
  CallHook(gHooks.setOwnshipPosition, "OTWDriverClass::SetOwnshipPosition", x, y, z);
}
void DisplayEnter() { CallHook(gHooks.displayEnter, "OTWDriverClass::Enter"); }
void StartFrame() { CallHook(gHooks.startFrame, "OTWDriverClass::StartFrame"); }
void SplashFrame(int frame) { CallHook(gHooks.splashFrame, "OTWDriverClass::SplashScreenUpdate", frame); }
void EndSplash() { CallHook(gHooks.endSplash, "ReleaseSplashScreen"); }
void LeaveScreen(int tapeNumber, int tapeCount) {
  CallHook(gHooks.leaveScreen, "OTWDriverClass::ShowLeaveScreen", tapeNumber, tapeCount);
}
// The index goes to the hook unchecked; keeping it inside the block is up to the caller and the
// hook.
void SetTactileByte(int index, uint8_t value) { CallHook(gHooks.setTactileByte, "OTWDriverClass tactile block", index, value); }
void CopyTactileBlock() { CallHook(gHooks.copyTactileBlock, "OTWDriverClass tactile block"); }
// Null while no hook is set, so a caller tests the pointer before it reads or writes the block.
uint8_t* SharedFlightBlock() {
  return CallHookOr(static_cast<uint8_t*>(nullptr), gHooks.sharedFlightBlock, "OTWDriverClass shared flight block");
}
// False while unset, so a missing display layer never asks for the game to end.
bool EndGameRequested() { return CallHookOr(false, gHooks.endGameRequested, "OTWDriverClass end-game request"); }
float LogbookRating() { return CallHookOr(0.0f, gHooks.logbookRating, "LogBookData rating"); }
void NoteFlightStart() { CallHook(gHooks.noteFlightStart, "MissionEvaluationClass::SetStartTime"); }
int DogfightKind() { return CallHookOr(0, gHooks.dogfightKind, "DogfightClass game kind"); }
bool TrainingMission() { return CallHookOr(false, gHooks.trainingMission, "TacticalEngagement training mission"); }
void SetMouseInversion(bool look, bool soi) {
  CallHook(gHooks.setMouseInversion, "input mouse inversion", look, soi);
}
// An unset hook gives flat ground at height 0 for every x and y.
float GroundLevel(float x, float y) { return CallHookOr(0.0f, gHooks.groundLevel, "OTWDriverClass::GetGroundLevel", x, y); }
// Gives a callable for repeated ground lookups. The fallback goes through GroundLevel and captures
// nothing, so a probe the caller keeps still finds a groundLevel hook set later; with neither hook
// set it answers 0. A registered groundProbe decides alone what is returned.
std::function<float(float, float)> GroundProbe() {
  if (gHooks.groundProbe != nullptr) return gHooks.groundProbe();
  return [](float x, float y) { return GroundLevel(x, y); };
}
float AreaCeiling() { return CallHookOr(0.0f, gHooks.areaCeiling, "OTWDriverClass::GetAreaFloorAndCeiling"); }
// The fallback is true, here and for clouds below: without terrain or weather to ask, nothing
// blocks the view between two objects. False would blind every check that relies on it.
bool TerrainLineOfSight(VuEntity* from, VuEntity* to) {
  return CallHookOr(true, gHooks.terrainLineOfSight, "OTWDriverClass::CheckLOS", from, to);
}
bool CloudLineOfSight(VuEntity* from, VuEntity* to) {
  return CallHookOr(true, gHooks.cloudLineOfSight, "OTWDriverClass::CheckCloudLOS", from, to);
}
bool HasMainViewpoint() { return CallHookOr(false, gHooks.hasMainViewpoint, "OTWDriverClass::GetViewpoint"); }
// The fallback covers the return value alone, so x, y and z count only after a true result; on
// false the caller must not rely on them.
bool MainViewpointPosition(float* x, float* y, float* z) {
  return CallHookOr(false, gHooks.mainViewpointPosition, "OTWDriverClass::GetViewpoint", x, y, z);
}
int ViewMode() { return CallHookOr(0, gHooks.viewMode, "OTWDriverClass::GetOTWDisplayMode"); }
void ViewCommand(SimViewCommand command) { CallHook(gHooks.viewCommand, "OTWDriverClass view keys", command); }
void StepCockpitPanel(int direction) { CallHook(gHooks.stepCockpitPanel, "CockpitManager::StepToNextPanel", direction); }
void SetViewTarget(VuEntity* object) { CallHook(gHooks.setViewTarget, "OTWDriverClass::SetTrackObject", object); }
void InsertObject(SimBaseClass* object) { CallHook(gHooks.insertObject, "OTWDriverClass::InsertObject", object); }
void RemoveObject(SimBaseClass* object) { CallHook(gHooks.removeObject, "OTWDriverClass::RemoveObject", object); }
void SetPlayerDeathTime(uint32_t realTime) {
  CallHook(gHooks.setPlayerDeathTime, "OTWDriverClass::SetPlayerDeathTime", realTime);
}
void SetEndFlightCamera(float x, float y, float z, float dx, float dy, float dz) {
  CallHook(gHooks.setEndFlightCamera, "OTWDriverClass::SetEndFlightCamera", x, y, z, dx, dy, dz);
}
// Null while no hook is set. AddTrailPoint and FadeTrail pass the pointer on untested, so a null
// trail has to be caught by the caller or by their hooks.
DrawableTrail* StartTrail(int kind, float x, float y, float z) {
  return CallHookOr(nullptr, gHooks.startTrail, "DrawableTrail", kind, x, y, z);
}
void AddTrailPoint(DrawableTrail* trail, float x, float y, float z) {
  CallHook(gHooks.addTrailPoint, "DrawableTrail::AddPointAtHead", trail, x, y, z);
}
void AddEffect(int kind, float x, float y, float z, float dx, float dy, float dz) {
  CallHook(gHooks.addEffect, "SfxClass", kind, x, y, z, dx, dy, dz);
}
void FadeTrail(DrawableTrail* trail) { CallHook(gHooks.fadeTrail, "OTWDriverClass::AddSfxRequest", trail); }
void CountCollision() { CallHook(gHooks.countCollision, "OTWDriverClass tactile-feedback block"); }
float MinimumEnrouteAltitude(float x, float y) {
  return CallHookOr(0.0f, gHooks.minimumEnrouteAltitude, "TMap::GetMEA", x, y);
}
int VehicleDensity() { return CallHookOr(100, gHooks.vehicleDensity, "GraphicsSetup vehicle density"); }
int BuildingDensity() { return CallHookOr(5, gHooks.buildingDensity, "GraphicsSetup building density"); }
void PlaySfx(int id) { CallHook(gHooks.playSfx, "PlaySfx", id); }
void PlaySfxAt(int id, float x, float y, float z, float value) { CallHook(gHooks.playSfxAt, "PlaySfxAtPos", id, x, y, z, value); }
// The fallback 1 is the neutral factor: a pitch of 440 multiplied by it stays 440, where 0 would
// wipe it out.
float DopplerFactor(float x, float y, float z, float dx, float dy, float dz) {
  return CallHookOr(1.0f, gHooks.dopplerFactor, "SoundDopplerFactor", x, y, z, dx, dy, dz);
}
void PlayVoice(int id) { CallHook(gHooks.playVoice, "VoiceManager warning", id); }
void StopRadioConversations() { CallHook(gHooks.stopRadioConversations, "VoiceManager::StopAllConversations"); }
// The request belongs to the caller and may be gone once the call returns, so a hook that queues
// it needs its own copy.
void AddSfx(const SimSfxRequest& request) { CallHook(gHooks.addSfx, "OTWDriverClass::AddSfxRequest", request); }
float EffectsDetail() { return CallHookOr(1.0f, gHooks.effectsDetail, "OTWDriverClass effects detail"); }
bool WeatherEffects() { return CallHookOr(false, gHooks.weatherEffects, "RenderOTW weather effects"); }
int GroundType(float x, float y) { return CallHookOr(4, gHooks.groundType, "OTWDriverClass::GetGroundType", x, y); }
void EndFlight() { CallHook(gHooks.endFlight, "OTWDriverClass::EndFlight"); }
void UpdateLoopingSounds(uint32_t firstFrame, uint32_t lastFrame) {
  CallHook(gHooks.updateLoopingSounds, "UpdateLoopingSounds", firstFrame, lastFrame);
}
void StopAllSfx() { CallHook(gHooks.stopAllSfx, "StopAllSfx"); }
void ResetSoundSimState() { CallHook(gHooks.resetSoundSimState, "SoundSimStateReset"); }
void SilenceRadioVoices() { CallHook(gHooks.silenceRadioVoices, "SilenceRadioVoices"); }
void ResumeRadioVoices() { CallHook(gHooks.resumeRadioVoices, "ResumeRadioVoices"); }
void ObjectDied(SimBaseClass* object) { CallHook(gHooks.objectDied, "SoundDeathNotice", object); }
// The Record functions below forward their data without testing this, so whether a recording is
// running has to be checked by the caller or inside the hook.
bool Recording() { return CallHookOr(false, gHooks.recording, "ACMIRecorder::IsRecording"); }
void ToggleRecording() { CallHook(gHooks.toggleRecording, "ACMIRecorder::ToggleRecording"); }
void StopRecording() { CallHook(gHooks.stopRecording, "ACMIRecorder::StopRecording"); }
void RecordPosition(const SimRecordedPosition& record) {
  CallHook(gHooks.recordPosition, "ACMIRecorder::AircraftPositionRecord", record);
}
void RecordSwitch(float time, int entityType, VuEntity* object, int number, int value) {
  CallHook(gHooks.recordSwitch, "ACMIRecorder::SwitchRecord", time, entityType, object, number, value);
}
// The fallback 0 leaves a time unchanged when the offset is added to it.
float RecordingTimeOffset() { return CallHookOr(0.0f, gHooks.recordingTimeOffset, "ACMIRecorder time offset"); }
void RecordFeature(const SimRecordedFeature& record) {
  CallHook(gHooks.recordFeature, "ACMIRecorder::FeaturePositionRecord", record);
}
void RecordEffect(const SimRecordedEffect& record) { CallHook(gHooks.recordEffect, "ACMIRecorder effect records", record); }
// Passes the old value along with the new one, so the caller must save the old value before it
// changes the degree of freedom.
void RecordDOF(float time, int entityType, VuEntity* object, int number, float value, float previous) {
  CallHook(gHooks.recordDOF, "ACMIRecorder::RecordDOF", time, entityType, object, number, value, previous);
}
void RecordTimeMark() { CallHook(gHooks.recordTimeMark, "ACMIRecorder::RecordTimeMark"); }
// As with the viewpoint position, hasGroundTarget and mode count only when the result is true.
bool BrainState(SimBaseClass* vehicle, bool* hasGroundTarget, int* mode) {
  return CallHookOr(false, gHooks.brainState, "DigitalBrain", vehicle, hasGroundTarget, mode);
}
// With the fallback 0, a caller that compares a distance with this range finds no distance below
// it.
float MinimumAbortRange(SimBaseClass* asker, VuEntity* threat) {
  return CallHookOr(0.0f, gHooks.minimumAbortRange, "DigitalBrain::CalcMAR", asker, threat);
}
void RunAtcBrain(VuEntity* airbase) { CallHook(gHooks.runAtcBrain, "ATCBrain::Exec", airbase); }
void PromoteWingman(SimBaseClass* from, VuEntity* flight) { CallHook(gHooks.promoteWingman, "WingmanMsg", from, flight); }
void SendLabel(SimBaseClass* object, const char* text) { CallHook(gHooks.sendLabel, "UI_SendChatMsg", object, text); }
void SetLabel(SimBaseClass* object) { CallHook(gHooks.setLabel, "SetLabel", object); }
// A set loadStaticData takes over the whole job: the function returns at once and the single
// loaders below are not called. Otherwise each kind of data has its own hook, and one that is
// unset does not keep the next from running.
void LoadStaticData() {
  if (gHooks.loadStaticData != nullptr) return gHooks.loadStaticData();
  CallHook(gHooks.loadBrainData, "DigitalBrainStaticInit");
  CallHook(gHooks.loadMissileData, "LoadMissileData");
  CallHook(gHooks.loadAeroData, "LoadAeroData");
  CallHook(gHooks.loadRadarData, "InitRadarData");
  CallHook(gHooks.loadStrobeTypes, "LoadStrobeTypes");
}
// Tests freeStaticData on its own, whatever loading used. The combined hooks therefore belong
// together: with only loadStaticData set, loading goes through it but freeing goes to the single
// hooks. These run in an order that is not the reverse of loading (aero data goes first, brain
// data fourth), so no free hook may count on data that an earlier one has released.
void FreeStaticData() {
  if (gHooks.freeStaticData != nullptr) return gHooks.freeStaticData();
  CallHook(gHooks.freeAeroData, "FreeAeroData");
  CallHook(gHooks.freeMissileData, "FreeMissileData");
  CallHook(gHooks.freeRadarData, "FreeRadarData");
  CallHook(gHooks.freeBrainData, "DigitalBrainStaticExit");
  CallHook(gHooks.freeStrobeTypes, "FreeStrobeTypes");
}
void PostMenusMessage(int message) { CallHook(gHooks.postMenusMessage, "C_Handler::PostMessage", message); }
void RefreshCompressionDisplay() { CallHook(gHooks.refreshCompressionDisplay, "UpdateTimeCompressionDisplay"); }
// False while unset, the same answer a registered step can give, so the caller cannot tell the two
// cases apart from the result.
bool NavigationStep() { return CallHookOr(false, gHooks.navigationStep, "NavigationSystem::Exec"); }

}  // namespace simhook
