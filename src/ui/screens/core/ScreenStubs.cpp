/*
 * Stands in for routines without an implementation here: some report themselves, the others do
 * nothing.
 */
#include "app/log/NotBuiltYet.h"
#include "ui/screens/core/ScreenLoaders.h"

void SetupCreditsResources() { NotBuiltYet("SetupCreditsResources"); }
void ForgetCampaignTreeLists() {}
void FreeScreenControlSets() {}
void PauseMenuMusic() { NotBuiltYet("PauseMenuMusic"); }
int ResumeMenuMusic() { return 0; }
