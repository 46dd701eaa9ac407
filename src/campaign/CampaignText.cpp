#include "campaign/CampaignText.h"

#include "app/NotBuiltYet.h"

void FreeStringTable() { NotBuiltYet("FreeStringTable"); }
