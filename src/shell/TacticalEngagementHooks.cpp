/*
 * Gives the campaign cycle, the flight view and the editor map the functions of the tactical
 * engagement screens, as pointers they call later.
 */
#include "shell/TacticalEngagementHooks.h"

#include "campaign/CampaignCycle.h"
#include "campaign/core/CampaignScreens.h"
#include "sim/cockpit/OTWDriver.h"
#include "ui/screens/editing/EditingMap.h"
#include "ui/screens/tactical/EditorMap.h"
#include "ui/screens/tactical/TacticalScreens.h"

namespace {

// The engagement's score bit of the flight view's on-screen display.
constexpr int kScoreTacticalEngagement = 256;

void ShowEngagementScores() {
  // The bit is added with OR, so other displays stay on.
  OTWDriver.onScreenDisplay |= kScoreTacticalEngagement;
  OTWDriver.scoreShown = 1;
}

}  // namespace

void RegisterTacticalEngagementHooks() {
  // Starting from the defaults leaves the cycle's other steps as they are.
  CampaignCycleSteps steps = DefaultCampaignCycleSteps();
  steps.checkVictoryConditions = &CheckTacticalGameOver;
  SetCampaignCycleSteps(steps);
  SetEngagementScoreDisplay(&ShowEngagementScores);
  editing::SetMapIconsRefresh(&RefreshMapIcons);
  SetUnitOrderedNotice(&editing::UnitOrderedOnMap);
}
