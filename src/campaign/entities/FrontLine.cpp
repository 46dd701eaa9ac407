// The front-line objectives, the lines behind them, the primary and secondary objectives and the
// cycle's standard rebuild.
#include "campaign/entities/FrontLine.h"

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampFilters.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/teams/Team.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr int kCaptureRole = 3;
constexpr int kRequestRole = 4;
constexpr float kCaptureReach = 5.0f;
constexpr uint8_t kBarcapContext = 3;
constexpr uint8_t kBarcapContextCode = 22;

// When the front rebuild last asked for Barcaps.
CampaignTime gLastRequestTime = 0;
// Which grid map the next standard rebuild makes.
int gNextGridMap = 0;

// What an objective's links tell about it.
struct Neighbours {
  bool hostile = false;
  // Starts true and stays so when there is no neighbour that is not hostile, so an objective with
  // only hostile links counts as cut off.
  bool friendsAgree = true;
  uint8_t hostileOwner = 0;
  uint32_t requestKey = 0;  // B: the pair's id keys, when a Barcap is wanted
};

uint32_t IdKey(const CampBaseClass* entity) { return entity->Id().Key(); }

Neighbours WalkLinks(CampBaseClass* objective, bool requests) {
  Neighbours found;
  const int team = objective->GetTeam();
  // Stops once a hostile neighbour and a friend that does not agree are both known. Otherwise it
  // runs through all links, and the last hostile one gives the owner and the key.
  for (int i = 0; i < objective->NumLinks() && !(found.hostile && !found.friendsAgree); ++i) {
    const CampBaseClass* neighbour = objective->GetLinkedObjective(i);
    if (neighbour == nullptr) continue;
    const int other = neighbour->GetTeam();
    if (GetRelations(team, other) > Relation::neutral) {
      found.hostile = true;
      found.hostileOwner = neighbour->GetOwner();
      // A sum gives the same key from either end of the link, so both objectives of a pair ask for
      // the same time on target.
      if (requests && GetRoE(team, other, kRequestRole) != 0) found.requestKey = IdKey(objective) + IdKey(neighbour);
    } else if (found.friendsAgree) {
      // One neighbour that is not hostile and whose team has no capture right against this team is
      // enough to keep the objective from being cut off.
      found.friendsAgree = GetRoE(other, team, kCaptureRole) != 0;
    }
  }
  return found;
}

// An objective cut off by the enemy falls to the nearest unit that may take it, or, without a
// unit near, to its last hostile neighbour's owner in a campaign.
void CaptureIfCutOff(CampBaseClass* objective, uint8_t captor, int gameType) {
  GridIndex x = 0, y = 0;
  objective->GetLocation(&x, &y);
  // A negative start tells the search to skip nothing, so a unit standing on the objective itself
  // counts.
  float distance = -1.0f;
  CampBaseClass* unit = FindNearestUnit(x, y, &distance, static_cast<int>(kCaptureReach));
  // The distance is tested again because the grid search may return a unit beyond the radius.
  if (unit != nullptr && distance <= kCaptureReach) {
    // Without the capture right the unit still triggers the capture below, but for the hostile
    // neighbour's owner.
    if (GetRoE(unit->GetTeam(), objective->GetTeam(), kCaptureRole) != 0) captor = unit->GetOwner();
    // When the nearest unit in reach is of the objective's own team, nothing happens, so such a
    // unit holds the objective even when it is cut off.
    if (unit->GetTeam() != objective->GetTeam()) objective->Capture(captor, unit);
  } else if (gameType == GameType::campaign) {
    objective->Capture(captor, nullptr);
  }
}

// Brings one objective's line flags up to date and returns whether its front state changed, which
// decides if the lines behind must be rebuilt.
bool Updated(CampBaseClass* objective, int gameType, bool requests, CampaignTime now) {
  const Neighbours neighbours = WalkLinks(objective, requests);
  const uint32_t flags = objective->GetObjectiveFlags();
  if (!neighbours.hostile) {
    objective->SetArrivalFlag(false);
    if ((flags & ObjectiveLine::front) == 0) return false;
    objective->SetObjectiveFlags(flags & ~ObjectiveLine::all);
    return true;
  }
  if (neighbours.friendsAgree && !objective->IsSecondary()) CaptureIfCutOff(objective, neighbours.hostileOwner, gameType);
  bool changed = false;
  // The flags are read again because the capture runs in between and the earlier copy may be
  // stale.
  const uint32_t lineFlags = objective->GetObjectiveFlags();
  if ((lineFlags & ObjectiveLine::front) == 0) {
    objective->SetObjectiveFlags((lineFlags | ObjectiveLine::front) & ~(ObjectiveLine::second | ObjectiveLine::third));
    changed = true;
  }
  // The list was emptied before the walk, so objectives that were already on the front must be
  // inserted again too.
  if (FrontList != nullptr) FrontList->LooseInsert(objective);
  if (requests && neighbours.requestKey != 0) BarcapRequest(objective, neighbours.requestKey, now).RequestMission();
  return changed;
}

template <class Visit>
void ForEachLink(CampBaseClass* objective, Visit visit) {
  for (int i = 0; i < objective->NumLinks(); ++i) {
    if (CampBaseClass* link = objective->GetLinkedObjective(i); link != nullptr) visit(link);
  }
}

bool GridMapMissing(int kind) {
  switch (kind) {
    case 1: return CurrentCampaign().OwnershipGrid.empty();
    case 2: return CurrentCampaign().ThreatGrid2.empty();
    default: return CurrentCampaign().ThreatGrid3.empty();
  }
}

}  // namespace

MissionRequestClass BarcapRequest(const CampBaseClass* objective, uint32_t pairKey, uint32_t now) {
  MissionRequestClass request;
  request.requester = objective->Id();
  objective->GetLocation(&request.gridX, &request.gridY);
  request.team = GetCountryTeam(objective->GetTeam());
  request.enemyTeam = 0;
  // Spreads the requests over an hour, from 60 to 119 minutes ahead: a key of 125 leaves 5 and
  // gives 65 minutes.
  request.timeOnTarget = now + (pairKey % 60) * kCampaignMinute + 60 * kCampaignMinute;
  request.flags = 0;
  request.priority = 0;
  request.context = kBarcapContext;
  request.mission = MissionType::barcap2;
  request.contextCode = kBarcapContextCode;
  request.roeRole = kRequestRole;
  return request;
}

int RebuildFrontObjectives() { return RebuildFrontObjectives(LocalGameType()); }

// Empties and refills the front list, and returns 1 when some objective joined or left the front.
// Dogfights have no front and leave the list as it is.
int RebuildFrontObjectives(int gameType) {
  if (gameType == GameType::dogfight) return 0;
  const CampaignTime now = GetCampaignTime();
  const bool requests = now - gLastRequestTime > static_cast<CampaignTime>(gCampAIInputs.BARCAPRequestInterval);
  // The interval restarts even if no objective turns out to want a Barcap in this pass.
  if (requests) gLastRequestTime = now;
  if (FrontList != nullptr) FrontList->Purge();
  bool changed = false;
  // The |= calls Updated for every objective; a short-circuiting || would stop updating after the
  // first change.
  ForEachObjective([&](CampBaseClass* objective) { changed |= Updated(objective, gameType, requests, now); });
  if (changed) {
    RebuildLineLists();
    FindAllParents();
  }
  return changed ? 1 : 0;
}

// Marks the two lines behind the front by following links outward. In a chain F, A, B, C of one
// team with F on the front, A becomes second, B third, and C gets no mark. It relies on an
// up-to-date FrontList.
void RebuildLineLists() {
  ForEachObjective([](CampBaseClass* objective) {
    objective->SetObjectiveFlags(objective->GetObjectiveFlags() & ~(ObjectiveLine::second | ObjectiveLine::third));
  });
  // Declared before the list that points to it, so that it is destroyed after it.
  CampBaseFilter campaign;
  VortanPrivateList second("secondlist", &campaign);
  ForEachCampEntityIn(FrontList, [&](CampBaseClass* front) {
    ForEachLink(front, [&](CampBaseClass* link) {
      if ((link->GetObjectiveFlags() & ObjectiveLine::front) != 0 || link->GetTeam() != front->GetTeam()) return;
      link->SetObjectiveFlags(link->GetObjectiveFlags() | ObjectiveLine::second);
      // An objective linked to several front objectives is reached more than once; the lookup
      // keeps it in the list once.
      if (second.Find(link->Id()) == nullptr) second.LooseInsert(link);
    });
  });
  // Starts only when the second line is complete; otherwise an objective could be marked third and
  // later second as well. There is no team test here, so a link of another team can be marked too.
  ForEachCampEntityIn(&second, [](CampBaseClass* behind) {
    ForEachLink(behind, [](CampBaseClass* link) {
      const uint32_t flags = link->GetObjectiveFlags();
      if ((flags & (ObjectiveLine::front | ObjectiveLine::second)) == 0) link->SetObjectiveFlags(flags | ObjectiveLine::third);
    });
  });
  second.Purge();
}

void RebuildObjectiveLists() {
  if (POList != nullptr) POList->Purge();
  if (SOList != nullptr) SOList->Purge();
  ForEachObjective([](CampBaseClass* objective) {
    // The two tests are independent, so an objective that is both goes into both lists.
    if (objective->IsPrimary() && POList != nullptr) POList->LooseInsert(objective);
    if (objective->IsSecondary() && SOList != nullptr) SOList->LooseInsert(objective);
  });
  RebuildPrimaryObjectiveData();
}

void FindAllParents() {
  ForEachObjective([](CampBaseClass* objective) { objective->FindParent(); });
}

// Refreshes the front before the FLOT, then the emitters, and last the grid maps, whose work is
// spread over successive calls.
void StandardRebuild() {
  RebuildFrontObjectives();
  RebuildFLOT();
  platform::PostMessage(GameWindowHandle(), GameFlow::kPlannerRefresh, 0, 0);
  UpdateEmitters();
  bool madeOne = false;
  for (const int kind : {2, 3, 1}) {
    // Missing maps are all made at once. In that case the call ends without using up a turn of the
    // rotation.
    if (!GridMapMissing(kind)) continue;
    CurrentCampaign().RebuildGridMap(kind);
    madeOne = true;
  }
  if (madeOne) return;
  constexpr int kTurns[] = {2, 3, 0};
  // With no map missing, successive calls rebuild kind 2, then kind 3, then nothing. Kind 1 is not
  // in the rotation, so here it is made only when it is empty.
  const int kind = kTurns[gNextGridMap];
  gNextGridMap = (gNextGridMap + 1) % 3;
  if (kind != 0) CurrentCampaign().RebuildGridMap(kind);
}
