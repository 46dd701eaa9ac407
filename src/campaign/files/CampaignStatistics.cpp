#include "campaign/files/CampaignStatistics.h"

#include "app/NotBuiltYet.h"

void RecordCampaignStatistic(CampBaseClass*, const CampWeaponFireMsg*, int, int, int) {
  NotBuiltYet("RecordCampaignStatistic");
}
