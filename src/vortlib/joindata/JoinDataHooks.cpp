/*
 * Forwards the join data calls to functions registered in one table. Each wrapper passes its hook
 * and the hook's name to CallHook, or to CallHookOr with a fallback value where a result is
 * needed. The table is a plain object with no lock, so it has to be filled before other threads
 * call through it.
 */
#include "vortlib/joindata/JoinDataHooks.h"

#include "app/log/NotBuiltYet.h"

namespace {

JoinDataHooks gHooks;

}  // namespace

// Replaces the whole table: a field left unset in the argument also overwrites one registered
// before. To change a single hook, start from CurrentJoinDataHooks and hand the changed copy back.
void SetJoinDataHooks(const JoinDataHooks& hooks) { gHooks = hooks; }
JoinDataHooks CurrentJoinDataHooks() { return gHooks; }

namespace joinhooks {

// The fallback is false, which callers read as no campaign running.
bool CampaignRunning() { return CallHookOr(false, gHooks.campaignRunning, "campaignRunning"); }
uint32_t JoinFlags() { return CallHookOr(0u, gHooks.joinFlags, "joinFlags"); }
// True when at least one bit of the mask is set: with flags 6, a mask of 3 gives true and a mask
// of 1 gives false. The flags are fetched anew on each call.
bool Needs(uint32_t bit) { return (JoinFlags() & bit) != 0; }
// The mask goes to the hook as it is. The flags are not read and written back here, so combining
// the mask with them is left to the hook.
void ClearJoinFlags(uint32_t bits) { return CallHook(gHooks.clearJoinFlags, "clearJoinFlags", bits); }
void SetJoinFlags(uint32_t bits) { return CallHook(gHooks.setJoinFlags, "setJoinFlags", bits); }
void SetOnline() { return CallHook(gHooks.setOnline, "setOnline"); }
// The fallback 0 cannot be told from a campaign time of 0.
VU_TIME CampaignTime() { return CallHookOr(VU_TIME{0}, gHooks.campaignTime, "campaignTime"); }
void NoteJoinDataTime() { return CallHook(gHooks.noteJoinDataTime, "noteJoinDataTime"); }
void CheckJoinData() { return CallHook(gHooks.checkJoinData, "checkJoinData"); }
bool MatchPlayInProgress() { return CallHookOr(false, gHooks.matchPlayInProgress, "matchPlayInProgress"); }
JoinBytes EncodeScenarioInfo() { return CallHookOr(JoinBytes{}, gHooks.encodeScenarioInfo, "encodeScenarioInfo"); }
void DecodeScenarioInfo(VU_TIME campaignTime, const JoinBytes& bytes) {
  return CallHook(gHooks.decodeScenarioInfo, "decodeScenarioInfo", campaignTime, bytes);
}
// The limit is only passed on; the result is not measured or cut here, so keeping within it is up
// to the hook.
JoinBytes EncodePersistentObjects(size_t limit) { return CallHookOr(JoinBytes{}, gHooks.encodePersistentObjects, "encodePersistentObjects", limit); }
void DecodePersistentObjects(const JoinBytes& bytes) { return CallHook(gHooks.decodePersistentObjects, "decodePersistentObjects", bytes); }
JoinBytes EncodeObjectiveDeltas() { return CallHookOr(JoinBytes{}, gHooks.encodeObjectiveDeltas, "encodeObjectiveDeltas"); }
void DecodeObjectiveDeltas(const JoinBytes& bytes) { return CallHook(gHooks.decodeObjectiveDeltas, "decodeObjectiveDeltas", bytes); }
JoinBytes EncodeUnitDeltas(VuSessionEntity* session) { return CallHookOr(JoinBytes{}, gHooks.encodeUnitDeltas, "encodeUnitDeltas", session); }
void DecodeUnitDeltas(VuSessionEntity* sender, const JoinBytes& bytes) {
  return CallHook(gHooks.decodeUnitDeltas, "decodeUnitDeltas", sender, bytes);
}
void SendDeaggregationData(VuSessionEntity* session) { return CallHook(gHooks.sendDeaggregationData, "sendDeaggregationData", session); }
JoinBytes EncodePriorities() { return CallHookOr(JoinBytes{}, gHooks.encodePriorities, "encodePriorities"); }
void DecodePriorities(VuSessionEntity* sender, const JoinBytes& bytes) {
  return CallHook(gHooks.decodePriorities, "decodePriorities", sender, bytes);
}
// Sender, unit and target share one type, so swapped arguments would compile without a warning;
// keep this order in step with the hook's.
void OrderGroundUnit(VU_ID sender, VU_ID unit, VU_ID target, int16_t x, int16_t y) {
  return CallHook(gHooks.orderGroundUnit, "orderGroundUnit", sender, unit, target, x, y);
}
void CleanUpPersistentObjects() { return CallHook(gHooks.cleanUpPersistentObjects, "cleanUpPersistentObjects"); }
// Nothing is written to out here, so its contents count only when the result is true.
bool GetVictoryConditions(VictoryConditions* out) { return CallHookOr(false, gHooks.victoryConditions, "victoryConditions", out); }
void ReplaceVictoryConditions(const VictoryConditions& conditions) {
  return CallHook(gHooks.replaceVictoryConditions, "replaceVictoryConditions", conditions);
}
std::vector<ControllerVoice> ControllerVoices() { return CallHookOr(std::vector<ControllerVoice>{}, gHooks.controllerVoices, "controllerVoices"); }
void SetControllerVoice(VU_ID airbase, uint8_t voice) { return CallHook(gHooks.setControllerVoice, "setControllerVoice", airbase, voice); }
void SendWeather(VuSessionEntity* session) { return CallHook(gHooks.sendWeather, "sendWeather", session); }
void SendTeams(VuSessionEntity* session) { return CallHook(gHooks.sendTeams, "sendTeams", session); }
// Reading the time does not reset it here; that takes the separate call below.
VU_TIME EvalRequestTime() { return CallHookOr(VU_TIME{0}, gHooks.evalRequestTime, "evalRequestTime"); }
void ClearEvalRequestTime() { return CallHook(gHooks.clearEvalRequestTime, "clearEvalRequestTime"); }
void RequestEvalData() { return CallHook(gHooks.requestEvalData, "requestEvalData"); }

}  // namespace joinhooks
