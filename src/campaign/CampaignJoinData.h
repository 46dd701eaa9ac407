#pragma once
// What the campaign gives the join-data transfer of the game layer (vortlib/joindata/JoinDataHooks.h):
// its join state from the campaign's flags word, and its own encodings of the parts a joining
// machine needs. RegisterCampaignJoinData hands them to the game layer.
#include <cstdint>

#include "vortlib/joindata/JoinDataHooks.h"

class VuSessionEntity;

// Registers the campaign's answers (and the other owners' functions given) with the game layer.
void RegisterCampaignJoinData(void (*sendWeather)(VuSessionEntity* session));

// The campaign's own encodings (buffers of the part; decoding runs under the campaign lock).
JoinBytes EncodeScenarioInfo();
void DecodeScenarioInfo(uint32_t campaignTime, const JoinBytes& bytes);
JoinBytes EncodePersistentObjects(size_t limit);
void DecodePersistentObjects(const JoinBytes& bytes);
JoinBytes EncodeObjectiveDeltas();
void DecodeObjectiveDeltas(const JoinBytes& bytes);
// The units this machine's session owns (whoever asks), and the sender's units received whole.
JoinBytes EncodeUnitDeltas(VuSessionEntity* requester);
void DecodeUnitDeltas(VuSessionEntity* sender, const JoinBytes& bytes);
// Every unit of "DeaggregateList" sends its deaggregation data to the session.
void SendDeaggregationData(VuSessionEntity* session);
void NoteJoinDataTime();
// Starts the game (1040) once no join bit is left.
void CheckJoinData();
void CleanUpPersistentObjects();
// The planning side: the primary-objective priorities, a ground unit's order, the teams owned
// here, the tactical mission's victory conditions, the dogfight's match play, the mission
// evaluation's data request.
JoinBytes EncodePriorities();
void DecodePriorities(VuSessionEntity* sender, const JoinBytes& bytes);
// A ground unit's order from a session of the game (Camp Data kind 2): on the machine that owns the
// unit, it is ordered to the target (OrderUnitToLocation); a cell outside the theater is refused
// with a log line naming the sender; a unit this machine does not own, or does not know, is left
// alone.
void OrderGroundUnit(VU_ID sender, VU_ID unit, VU_ID target, int16_t x, int16_t y);
void SendTeamsTo(VuSessionEntity* session);
bool DogfightMatchPlayInProgress();
uint32_t EvalRequestTime();
void ClearEvalRequestTime();
