/*
 * Connects the campaign to the game layer's join transfer, on the sending and the receiving side.
 * RegisterCampaignJoinData fills one table of functions; the game layer then calls the encoders to
 * answer a joining machine and the decoders when parts arrive here. The functions are mostly thin
 * adapters that add the campaign lock, the read version or a check on received values. Awaited
 * parts are tracked in TheCampaign's flags, and CheckJoinData passes on to GotJoinData, which
 * starts the game when none is left.
 */
#include "campaign/CampaignJoinData.h"
#include "campaign/modes/Dogfight.h"

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignJoin.h"
#include "campaign/core/CampVersion.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/map/Persistents.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/objectives/ObjectiveFiles.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/Team.h"
#include "campaign/units/UnitData.h"
#include "campaign/units/base/UnitDeaggregation.h"
#include "campaign/modes/TacticalMission.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vu/core/VuSessionEntity.h"

void RegisterCampaignJoinData(void (*sendWeather)(VuSessionEntity* session)) {
  // The table is filled locally and registered in one call at the end, so the game layer is not
  // handed a half-filled set.
  JoinDataHooks hooks;
  hooks.campaignRunning = [] { return TheCampaign.HasFlags(CampFlag::loaded); };
  // These three work on the same flags word that RequestRemoteGameData fills with the awaited
  // bits; clearing a bit through them is what lets GotJoinData finish.
  hooks.joinFlags = [] { return TheCampaign.GetFlags(); };
  hooks.clearJoinFlags = [](uint32_t bits) { TheCampaign.ClearFlags(bits); };
  hooks.setJoinFlags = [](uint32_t bits) { TheCampaign.SetFlags(bits); };
  hooks.setOnline = [] { TheCampaign.SetFlag200(true); };
  hooks.campaignTime = [] { return static_cast<VU_TIME>(TheCampaign.CurrentTime.load()); };
  hooks.noteJoinDataTime = &NoteJoinDataTime;
  hooks.checkJoinData = &CheckJoinData;
  hooks.matchPlayInProgress = &DogfightMatchPlayInProgress;
  hooks.encodeScenarioInfo = &EncodeScenarioInfo;
  hooks.decodeScenarioInfo = &DecodeScenarioInfo;
  hooks.encodePersistentObjects = &EncodePersistentObjects;
  hooks.decodePersistentObjects = &DecodePersistentObjects;
  hooks.encodeObjectiveDeltas = &EncodeObjectiveDeltas;
  hooks.decodeObjectiveDeltas = &DecodeObjectiveDeltas;
  hooks.encodeUnitDeltas = &EncodeUnitDeltas;
  hooks.decodeUnitDeltas = &DecodeUnitDeltas;
  hooks.sendDeaggregationData = &SendDeaggregationData;
  hooks.encodePriorities = &EncodePriorities;
  hooks.decodePriorities = &DecodePriorities;
  hooks.orderGroundUnit = &OrderGroundUnit;
  hooks.cleanUpPersistentObjects = &CleanUpPersistentObjects;
  hooks.victoryConditions = &GetVictoryConditions;
  hooks.replaceVictoryConditions = &ReplaceVictoryConditions;
  hooks.sendWeather = sendWeather;
  hooks.sendTeams = &SendTeamsTo;
  hooks.evalRequestTime = &EvalRequestTime;
  hooks.clearEvalRequestTime = &ClearEvalRequestTime;
  hooks.requestEvalData = &RequestEvalData;
  SetJoinDataHooks(hooks);
}

// The scenario information is the campaign state as the "cmp" entry holds it after its size.
JoinBytes EncodeScenarioInfo() {
  // Taken so that code which changes the campaign under the same lock cannot do so halfway through
  // the encoding.
  const NamedLockGuard hold(campCritical);
  return TheCampaign.EncodeState();
}
void DecodeScenarioInfo(uint32_t campaignTime, const JoinBytes& bytes) {
  // A negative result means the state could not be decoded; both clocks are then left alone.
  if (TheCampaign.DecodeState(bytes.data(), bytes.size(), "the host's campaign state") < 0) return;
  // Campaign time and game time start from the same host value, because the campaign loop advances
  // by the difference between them. If only one were set, the first running pass would see a false
  // gap.
  TheCampaign.SetCurrentTime(campaignTime);
  InitGameTime(campaignTime);
}
JoinBytes EncodePersistentObjects(size_t limit) { return EncodePersistents(limit); }
void DecodePersistentObjects(const JoinBytes& bytes) { DecodePersistents(bytes.data(), bytes.size()); }
// Calls the overload that takes a session, not itself, and passes this machine's own session.
JoinBytes EncodeObjectiveDeltas() { return EncodeObjectiveDeltas(vuLocalSessionEntity); }
void DecodeObjectiveDeltas(const JoinBytes& bytes) {
  const NamedLockGuard hold(campCritical);
  // The reader works directly on the message's bytes without owning them, so they must outlive the
  // call; the version says how the fields are laid out.
  platform::ByteReader block(bytes.data(), bytes.size());
  ApplyObjectiveDeltas(block, gCampReadVersion.load(), "The objective deltas received");
}
JoinBytes EncodeUnitDeltas(VuSessionEntity*) {
  // The requester is ignored: whoever asks, the answer is built for the local session.
  JoinBytes blob;
  EncodeUnitData(blob, vuLocalSessionEntity);
  return blob;
}
void DecodeUnitDeltas(VuSessionEntity* sender, const JoinBytes& bytes) {
  std::string problem;
  // Damaged data is logged with the decoder's reason and does not stop the program.
  if (!DecodeUnitData(bytes.data(), bytes.size(), sender, gCampReadVersion.load(), &problem))
    LogPrint(LogCat::campaign, LogLevel::warn, "The unit data received is damaged: %s\n", problem.c_str());
}
void SendDeaggregationData(VuSessionEntity* session) { SendDeaggregatedUnitsTo(session); }
// Called for arriving parts, so a long transfer that keeps moving does not run into the join's
// time-out.
void NoteJoinDataTime() { ResetJoinTimer(); }
void CheckJoinData() { TheCampaign.GotJoinData(); }
void CleanUpPersistentObjects() { ClearPersistents(); }
JoinBytes EncodePriorities() { return BuildPrimaryObjectivePriorities(0xFF); }
void DecodePriorities(VuSessionEntity* sender, const JoinBytes& bytes) {
  ReceivePrimaryObjectivePriorities(sender, bytes);
}
void OrderGroundUnit(VU_ID sender, VU_ID unit, VU_ID target, int16_t x, int16_t y) {
  // The cell comes from another session, so it is checked before the unit is even looked up; the
  // log names the sender.
  if (!InsideTheater(x, y)) {
    LogPrint(LogCat::mp, LogLevel::warn, "A unit order from %08x:%08x refused: the cell %d,%d lies outside the theater\n",
             sender.num, sender.creator, x, y);
    return;
  }
  CampBaseClass* entity = FindUnitById(unit);
  // Only the machine that owns a unit may order it. An unknown id and a unit owned elsewhere end
  // the same way, with a notice and no change.
  if (entity == nullptr || !entity->IsLocal()) {
    LogPrint(LogCat::campaign, LogLevel::notice, "A ground order for unit %u reached a machine that does not own it\n", unit.num);
    return;
  }
  OrderUnitToLocation(entity, target, x, y);
}
void SendTeamsTo(VuSessionEntity* session) {
  for (TeamClass* team : TeamInfo) {
    // Team slots can be empty, so null entries are passed over.
    if (team != nullptr) team->PostTeamData(session);
  }
}
bool DogfightMatchPlayInProgress() {
  // Any state other than waiting counts as in progress, but only under match play rules.
  return TheDogfight.Settings().gameType == DogfightGameType::matchPlay && TheDogfight.gameState != DogfightState::waiting;
}
uint32_t EvalRequestTime() {
  const MissionEvaluationClass* evaluation = TheMissionEvaluation();
  // Without an evaluation the answer is 0, the same value that ClearEvalRequestTime leaves behind,
  // so callers see "no request" in both cases.
  return evaluation != nullptr ? evaluation->requestTime : 0;
}
void ClearEvalRequestTime() {
  if (MissionEvaluationClass* evaluation = TheMissionEvaluation()) evaluation->requestTime = 0;
}
