#include "app/NotBuiltYet.h"
#include "ui/screens/ScreenLoaders.h"

void LoadCommsScreens() { NotBuiltYet("LoadCommsScreens"); }
void FillRulesWindow() { NotBuiltYet("FillRulesWindow"); }
void LoadLogbookWindow() { NotBuiltYet("LoadLogbookWindow"); }
void LoadDogfightScreen() { NotBuiltYet("LoadDogfightScreen"); }
void OpenDogfightScreen() { NotBuiltYet("OpenDogfightScreen"); }
void LoadCampaignSelectionScreens() { NotBuiltYet("LoadCampaignSelectionScreens"); }
void LoadCampaignScreens() { NotBuiltYet("LoadCampaignScreens"); }
void OpenCampaignScreen() { NotBuiltYet("OpenCampaignScreen"); }
void SelectDefaultCampaignTab() { NotBuiltYet("SelectDefaultCampaignTab"); }
void ReturnToTacticalGame() { NotBuiltYet("ReturnToTacticalGame"); }
void LoadSetupScreen() { NotBuiltYet("LoadSetupScreen"); }
void CleanupSetupScreen() {}
void FreeKeyNames() {}
