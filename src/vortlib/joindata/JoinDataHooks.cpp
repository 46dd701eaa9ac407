#include "vortlib/joindata/JoinDataHooks.h"

#include "app/log/NotBuiltYet.h"

namespace {

JoinDataHooks gHooks;

}  // namespace

void SetJoinDataHooks(const JoinDataHooks* hooks) { gHooks = hooks != nullptr ? *hooks : JoinDataHooks{}; }

namespace joinhooks {

// Calls the hook with the arguments, or reports the owner's function as not built yet and gives
// the fallback.
#define JOIN_HOOK(name, fallback, ...)                    \
  if (gHooks.name != nullptr) return gHooks.name(__VA_ARGS__); \
  NotBuiltYet(#name);                                     \
  return fallback

bool CampaignRunning() { JOIN_HOOK(campaignRunning, false); }
uint32_t JoinFlags() { JOIN_HOOK(joinFlags, 0u); }
bool Needs(uint32_t bit) { return (JoinFlags() & bit) != 0; }
void ClearJoinFlags(uint32_t bits) { JOIN_HOOK(clearJoinFlags, void(), bits); }
void SetJoinFlags(uint32_t bits) { JOIN_HOOK(setJoinFlags, void(), bits); }
void SetOnline() { JOIN_HOOK(setOnline, void()); }
VU_TIME CampaignTime() { JOIN_HOOK(campaignTime, VU_TIME{0}); }
void NoteJoinDataTime() { JOIN_HOOK(noteJoinDataTime, void()); }
void CheckJoinData() { JOIN_HOOK(checkJoinData, void()); }
bool MatchPlayInProgress() { JOIN_HOOK(matchPlayInProgress, false); }
JoinBytes EncodeScenarioInfo() { JOIN_HOOK(encodeScenarioInfo, JoinBytes{}); }
void DecodeScenarioInfo(VU_TIME campaignTime, const JoinBytes& bytes) {
  JOIN_HOOK(decodeScenarioInfo, void(), campaignTime, bytes);
}
JoinBytes EncodePersistentObjects(size_t limit) { JOIN_HOOK(encodePersistentObjects, JoinBytes{}, limit); }
void DecodePersistentObjects(const JoinBytes& bytes) { JOIN_HOOK(decodePersistentObjects, void(), bytes); }
JoinBytes EncodeObjectiveDeltas() { JOIN_HOOK(encodeObjectiveDeltas, JoinBytes{}); }
void DecodeObjectiveDeltas(const JoinBytes& bytes) { JOIN_HOOK(decodeObjectiveDeltas, void(), bytes); }
JoinBytes EncodeUnitDeltas(VuSessionEntity* session) { JOIN_HOOK(encodeUnitDeltas, JoinBytes{}, session); }
void DecodeUnitDeltas(VuSessionEntity* sender, const JoinBytes& bytes) {
  JOIN_HOOK(decodeUnitDeltas, void(), sender, bytes);
}
void SendDeaggregationData(VuSessionEntity* session) { JOIN_HOOK(sendDeaggregationData, void(), session); }
JoinBytes EncodePriorities() { JOIN_HOOK(encodePriorities, JoinBytes{}); }
void DecodePriorities(VuSessionEntity* sender, const JoinBytes& bytes) {
  JOIN_HOOK(decodePriorities, void(), sender, bytes);
}
void OrderGroundUnit(VU_ID unit, VU_ID target, int16_t x, int16_t y) {
  JOIN_HOOK(orderGroundUnit, void(), unit, target, x, y);
}
void CleanUpPersistentObjects() { JOIN_HOOK(cleanUpPersistentObjects, void()); }
bool GetVictoryConditions(VictoryConditions* out) { JOIN_HOOK(victoryConditions, false, out); }
void ReplaceVictoryConditions(const VictoryConditions& conditions) {
  JOIN_HOOK(replaceVictoryConditions, void(), conditions);
}
std::vector<ControllerVoice> ControllerVoices() { JOIN_HOOK(controllerVoices, std::vector<ControllerVoice>{}); }
void SetControllerVoice(VU_ID airbase, uint8_t voice) { JOIN_HOOK(setControllerVoice, void(), airbase, voice); }
void SendWeather(VuSessionEntity* session) { JOIN_HOOK(sendWeather, void(), session); }
void SendTeams(VuSessionEntity* session) { JOIN_HOOK(sendTeams, void(), session); }
VU_TIME EvalRequestTime() { JOIN_HOOK(evalRequestTime, VU_TIME{0}); }
void ClearEvalRequestTime() { JOIN_HOOK(clearEvalRequestTime, void()); }
void RequestEvalData() { JOIN_HOOK(requestEvalData, void()); }

#undef JOIN_HOOK

}  // namespace joinhooks
