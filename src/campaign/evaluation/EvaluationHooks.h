#pragma once
// The evaluation's answers to the tables the lower layers declare, each added to a table its
// registrar fills whole: the game messages' reports, the flights' progress, the dogfight's scores,
// the results windows' records.
struct CampaignMessageHooks;
struct CampaignPlanningHooks;
struct DogfightEvaluationHooks;
struct EvaluationMessageHooks;
class VuSessionEntity;

void AddMissionEvaluationPlanningHooks(CampaignPlanningHooks& hooks);
void AddMissionEvaluationMessageHooks(EvaluationMessageHooks& hooks);
void AddMissionEvaluationDogfightHooks(DogfightEvaluationHooks& hooks);
// The pilots' counters exchanged with the other machines: all offered, one found or stored, and
// the time at which the records are asked for again.
void AddMissionEvaluationExchangeHooks(CampaignMessageHooks& hooks);
// The sim's answers: a session's player entering (status 2: he takes his slot, then the entry is
// filed) or leaving (4) the sim, and the start of a flight (the evaluation's clock restarts).
void EvaluatePlayerStatus(VuSessionEntity* session, int status);
void RestartEvaluationClock();
// The game messages' and the dogfight's tables, filled whole, and the results windows' source. The
// program's start-up calls it; a test that runs the campaign without the program calls it too.
void RegisterMissionEvaluationHooks();
