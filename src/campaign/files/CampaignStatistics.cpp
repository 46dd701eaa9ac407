#include "campaign/files/CampaignStatistics.h"

#include "app/log/NotBuiltYet.h"

void RecordCampaignStatistic(CampBaseClass*, const CampWeaponFireMsg*, int, int, int) {
  NotBuiltYet("RecordCampaignStatistic");
}
