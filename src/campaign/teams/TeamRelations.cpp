// The countries' teams and the relations between them, through the team objects.
#include "campaign/teams/TeamRelations.h"

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/teams/Team.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameHooks.h"

uint8_t GetCountryTeam(int country) {
  const TeamClass* team = GetTeamObject(country);
  return team != nullptr ? team->GetTeamByte() : static_cast<uint8_t>(country);
}

void AddCountryTeamHooks(VortanGameHooks& hooks) {
  hooks.countryTeam = [](int country) { return static_cast<int>(GetCountryTeam(country)); };
}

int GetRelations(int countryA, int countryB) {
  const TeamClass* team = GetTeamObject(countryA);
  // The range test comes before RelationTo, which is reached only with a slot number from 0 to 7.
  if (team == nullptr || countryB < 0 || countryB >= kNumTeams) return Relation::none;
  return team->RelationTo(countryB);
}

int GetCountryRelations(int countryA, int countryB) {
  // Goes through the country's team, where GetRelations asks the country's own slot. If country 5
  // belongs to team 2, it is team 2 that answers.
  const TeamClass* team = GetTeamObject(GetCountryTeam(countryA));
  if (team == nullptr || countryB < 0 || countryB >= kNumTeams) return Relation::none;
  return team->GetRelationsWith(countryB);
}

void SetRelations(int teamA, int teamB, int16_t value) {
  TeamClass* team = GetTeamObject(teamA);
  // An equal value returns early, so nothing is sent for it. Only A's side is stored; B's relation
  // to A needs its own call.
  if (team == nullptr || teamB < 0 || teamB >= kNumTeams || team->RelationTo(teamB) == value) return;
  team->StoreRelation(teamB, value);
  team->MakeTeamDirty(kTeamRelationsChange, DirtyPriorityScore(TeamClass::kRelationsPriority));
}

void TransferCountryToTeam(int country, int team) {
  if (country < 0 || country >= kNumTeams) return;
  bool changed = false;
  // Membership is taken from every other team first, so the country ends up in no more than one
  // list.
  for (int slot = 0; slot < kNumTeams; ++slot) {
    TeamClass* other = GetTeamObject(slot);
    if (other == nullptr || slot == team || !other->IsMember(country)) continue;
    other->SetMember(country, false);
    changed = true;
  }
  // The team byte lives in the slot with the country's own number, apart from the member lists, so
  // it is compared and set separately.
  if (TeamClass* own = GetTeamObject(country); own != nullptr && own->GetTeamByte() != team) {
    own->SetTeamByte(static_cast<uint8_t>(team));
    changed = true;
  }
  TeamClass* target = GetTeamObject(team);
  if (target != nullptr && !target->IsMember(country)) {
    target->SetMember(country, true);
    changed = true;
  }
  // Repeating a transfer that is already in place ends here, without a rebuild of the map or a
  // message to the window.
  if (!changed) return;
  if (target != nullptr) target->MakeTeamDirty(kTeamRelationsChange, DirtyPriorityScore(TeamClass::kCountryTeamPriority));
  CurrentCampaign().RebuildGridMap(1);
  platform::PostMessage(GameWindowHandle(), GameFlow::kRebuildGridMap, 0, 0);
}
