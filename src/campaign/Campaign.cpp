#include "campaign/Campaign.h"

#include "app/NotBuiltYet.h"

CampaignClass TheCampaign;

void CampaignClass::SuspendCampaign() { NotBuiltYet("CampaignClass::SuspendCampaign"); }
void CampaignClass::ResumeCampaign() { NotBuiltYet("CampaignClass::ResumeCampaign"); }

int CampaignClass::LoadScenarioData(int, const std::string&) {
  NotBuiltYet("CampaignClass::LoadScenarioData");
  return 0;
}

int CampaignClass::RequestJoinData() {
  NotBuiltYet("CampaignClass::RequestJoinData");
  return 0;
}

int CampaignClass::RequestCampaignData(int) {
  NotBuiltYet("CampaignClass::RequestCampaignData");
  return 0;
}

void CampaignClass::GotJoinData() { NotBuiltYet("CampaignClass::GotJoinData"); }
void CampaignClass::RebuildGridMap(int) { NotBuiltYet("CampaignClass::RebuildGridMap"); }
void CampaignClass::SaveCampaign(int, const std::string&, int) { NotBuiltYet("CampaignClass::SaveCampaign"); }
void CampaignClass::StartJoinedCampaign() { NotBuiltYet("StartJoinedCampaign"); }

void InitCampaignSystem(int) { NotBuiltYet("InitCampaignSystem"); }
void ExitCampaignSystem() { NotBuiltYet("ExitCampaignSystem"); }
void EndCampaign() { NotBuiltYet("EndCampaign"); }
void BeginCampaignStart(int, int) { NotBuiltYet("BeginCampaignStart"); }
void FailedJoinCleanup() { NotBuiltYet("FailedJoinCleanup"); }
void CreatePathSearch() { NotBuiltYet("CreatePathSearch"); }
void FreePathSearchAndWeather() { NotBuiltYet("FreePathSearchAndWeather"); }
void CloseCampaignFiles() { NotBuiltYet("CloseCampaignFiles"); }
void FreeCampaignBuffer() { NotBuiltYet("FreeCampaignBuffer"); }
void RequestRemainingCampaignData(bool) { NotBuiltYet("RequestRemainingCampaignData"); }
void CampaignConnectionTimer() { NotBuiltYet("CampaignConnectionTimer"); }
