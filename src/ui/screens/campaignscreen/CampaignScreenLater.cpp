/*
 * Hands the flight selected at the moment of the click to the planner, ignoring every other event.
 */
#include "ui/screens/campaignscreen/CampaignScreenLater.h"

#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/planner/PlannerScreen.h"
#include "ui/toolkit/C_Base.h"

void OpenPlannerCB(int32_t, int16_t event, C_Base*) {
  if (event == C_TYPE_LMOUSEUP) OpenFlightPlanner(gCurrentFlightID);
}
