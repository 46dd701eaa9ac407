#include "ui/screens/campaignscreen/CampaignScreenLater.h"

#include "app/log/NotBuiltYet.h"
#include "ui/toolkit/C_Base.h"

void OpenPlannerCB(int32_t, int16_t, C_Base*) { NotBuiltYet("OpenPlannerCB"); }
