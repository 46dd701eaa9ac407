#include "app/log/NotBuiltYet.h"
#include "ui/screens/core/ScreenLoaders.h"

void ConvertCampaignMapColours() { NotBuiltYet("ConvertCampaignMapColours"); }
void SetupCreditsResources() { NotBuiltYet("SetupCreditsResources"); }
void ForgetCampaignTreeLists() {}
void FontToolCB(int32_t, int16_t, C_Base*) { NotBuiltYet("FontToolCB"); }
void FontToolControlCB(int32_t, int16_t, C_Base*) { NotBuiltYet("FontToolControlCB"); }
void FreeScreenControlSets() {}
void PauseMenuMusic() { NotBuiltYet("PauseMenuMusic"); }
int ResumeMenuMusic() { return 0; }
