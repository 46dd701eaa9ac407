#include "campaign/CampaignLists.h"

#include "app/NotBuiltYet.h"

void InitBaseLists() { NotBuiltYet("InitBaseLists"); }
void DisposeBaseLists() { NotBuiltYet("DisposeBaseLists"); }

// Until the lists exist they are empty.
void ForEachRealUnit(const std::function<void(UnitClass*)>&) { NotBuiltYet("AllRealList"); }
void ForEachParentUnit(const std::function<void(UnitClass*)>&) { NotBuiltYet("AllParentList"); }
void ForEachFrontObjectiveCell(const std::function<void(int16_t, int16_t)>&) { NotBuiltYet("FrontList"); }
