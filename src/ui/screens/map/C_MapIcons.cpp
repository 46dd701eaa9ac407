// Which team's lists an entity's icon goes to.
#include "campaign/Campaign.h"
#include "campaign/teams/TeamRelations.h"
#include "ui/controls/CompositeRows.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/screens/map/C_Map.h"

int gMapPlayerTeam = 0;

namespace {

constexpr int kAllied = 1, kAtWar = 5;

// Relation colouring: the special squadron mode in a campaign, or in a tactical engagement that
// is not being edited.
bool RelationColouring() {
  if (!SpecialSquadronMode) return false;
  if (TheCampaign.HasFlags(CampFlag::tacticalEngagement)) return !TheCampaign.HasFlags(CampFlag::teEdit);
  return !TheCampaign.HasFlags(CampFlag::noCampaignModel);
}

}  // namespace

int C_Map::IconTeamIndex(int team) {
  const bool relations = RelationColouring();
  gMapRelationColours = relations;
  if (!relations) return team;
  const int relation = GetRelations(gMapPlayerTeam, team);
  return relation == kAllied ? 0 : relation == kAtWar ? 1 : 2;
}
