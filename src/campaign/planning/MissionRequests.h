#pragma once
// Posting mission requests: how everything in the campaign asks a team's air tasking manager for
// an air mission. A request travels as a Mission Request message that stays on this machine (its
// target is the local session); the message's processing hands it to the manager where that is
// local. Posting scores the request first and refuses what no team would fly: cheap, one message
// per posted request.
#include "campaign/core/CampaignTime.h"
#include "campaign/core/MissionRequest.h"

class CampBaseClass;
class VuLinkedList;

// RequestMission posting through the team's air tasking manager, for the planning hooks' registrar.
struct CampaignPlanningHooks;
void AddMissionRequestHooks(CampaignPlanningHooks& hooks);
// The controllers' calls for an intercept or a rescue post their requests: added to the table
// start-up fills whole, or (Register) to the table as it stands, for programs without the rest.
struct ControllerHooks;
void AddMissionRequestControllerHooks(ControllerHooks& controllers);
void RegisterMissionRequests();

// What RequestMission does once registered: 0 posted, -1 refused (mission type 0, a negative or
// zero scored priority, an enemy the team may not act against in the request's role, a team that
// does not exist, has no air tasking manager or is not active).
int PostMissionRequest(MissionRequestClass& request);

// What RequestStrikesOnThreats found among the threats (its result bits).
namespace ThreatFound {
enum : int { canEngage = 0x1, detects = 0x2 };
}
// The flag of RequestStrikesOnThreats that posts the strikes (without it, it only looks).
inline constexpr int kPostThreatStrikes = 0x100;

// Strikes on the air defences of the list (campaign entities) against aircraft of the movement
// type: one that can engage them is a unit of sub-type 1 to SEAD-strike (when the team has not
// spotted it, only every other time at random); one that cannot but sees them beyond the visual
// range is an objective to strike (OCAStrike) or a unit to SEAD-strike. Each is posted, at the
// tenth of the priority, when flags holds kPostThreatStrikes. The ThreatFound bits of what was met.
int RequestStrikesOnThreats(int team, int priority, VuLinkedList* threats, int movementType, CampaignTime timeOnTarget,
                            int flags);
// A rescue (SAR) request at the unit's cell, answered to it: 1 posted or one pending already, 0
// when the cell lies in enemy hands farther than MaxSARDistance from the front.
int RequestSARMission(CampBaseClass* unit);
// Asks the team to intercept the package of a detected enemy flight (a divert of flights already
// flying; with scramble 1, alert flights on the ground may answer): nothing for Barcaps, FACs,
// helicopters or a broken package. 1 when posted.
int RequestInterceptMission(CampBaseClass* enemyFlight, int team, int scramble);

// Strikes on the air defences that threaten low- and high-flying aircraft over the request's
// target, for a mission the threat would cancel; nothing for a SeadStrike. The ThreatFound bits.
int CallInOCAStrikes(const MissionRequestClass& request);
