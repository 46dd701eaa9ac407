#include "campaign/CampaignLists.h"

#include "app/NotBuiltYet.h"
#include "vortlib/DirtyBuckets.h"

// Of the base lists only the dirty buckets exist yet.
void InitBaseLists() {
  NotBuiltYet("InitBaseLists");
  InitDirtyBuckets();
}

void DisposeBaseLists() {
  NotBuiltYet("DisposeBaseLists");
  DisposeDirtyBuckets();
}

// Until the lists exist they are empty.
void ForEachRealUnit(const std::function<void(UnitClass*)>&) { NotBuiltYet("AllRealList"); }
void ForEachParentUnit(const std::function<void(UnitClass*)>&) { NotBuiltYet("AllParentList"); }
void ForEachFrontObjectiveCell(const std::function<void(int16_t, int16_t)>&) { NotBuiltYet("FrontList"); }
