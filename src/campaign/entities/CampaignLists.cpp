/*
 * Makes, registers, walks and frees the campaign's named entity collections, whose global pointers
 * double as state: null means not made. The Init functions build only what is null and the Dispose
 * functions set what they free back to null, so a repeated call makes no list twice. Filtered
 * collections pass through Registered and are then filled by the database; the private ones are
 * filled by their owners and lose a departing entity through LeaveCampaignPrivateLists. Making,
 * freeing and that removal hold the library lock, so the pointers do not change under one another.
 */
#include "campaign/entities/CampaignLists.h"

#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampFilters.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampOrderedList.h"
#include "vortlib/entities/DirtyBuckets.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuGridTree.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuRedBlackTree.h"

NamedCriticalSection* FLOTCritical = nullptr;

VuFilteredHashTable* AllCampList = nullptr;
VortanPrivateHash* DeaggregateList = nullptr;
VortanPrivateHash* EmitterList = nullptr;
VuFilteredList* AllUnitList = nullptr;
VuFilteredList* AllAirList = nullptr;
VuFilteredList* AllParentList = nullptr;
VuFilteredList* AllRealList = nullptr;
VuFilteredList* AllObjList = nullptr;
VuFilteredList* InactiveList = nullptr;
VortanPrivateList* FrontList = nullptr;
VortanPrivateHash* AirDefenseList = nullptr;
VortanPrivateOrderedList* POList = nullptr;
VortanPrivateList* SOList = nullptr;
VuGridTree* RealUnitProxList = nullptr;
VuGridTree* ObjProxList = nullptr;
CampOrderedList* FLOTList = nullptr;
CampOrderedList* GroundTaskingObjectiveList = nullptr;

namespace {

constexpr unsigned kHashBuckets = 7001;
constexpr unsigned kKeyMultiplier = 59;
constexpr int kProximityRows = 100;

// The database fills and empties the filtered collections; the private ones are the campaign's
// to fill (an entity that leaves the database leaves them through CampBaseClass's removal).
template <class List>
List* Registered(List* list) {
  list->Register();
  return list;
}

// Takes the pointer by reference so that the global itself becomes null, which the Init functions
// read as not made. A registered collection is unregistered before it is deleted, or the database
// would keep a pointer to freed memory. The private lists do not pass through Registered, hence
// the test.
template <class List>
void Dispose(List*& list) {
  if (list == nullptr) return;
  if (list->IsRegistered()) list->Unregister();
  delete list;
  list = nullptr;
}

// Only a CampBaseFilter has the map; a table with another filter, or with none, is left as it is.
// The table itself stays.
void ClearMap(VuFilteredHashTable* table) {
  if (table == nullptr) return;
  if (auto* filter = dynamic_cast<CampBaseFilter*>(table->Filter()); filter != nullptr) filter->ClearMap();
}

// Half the theater's extent in feet: the grids' centre and half-size on both axes.
float HalfTheater() { return CurrentCampaign().TheaterSizeX * kGridCellFeet / 2.0f; }

}  // namespace

void InitBaseLists() {
  const VuScopedLock lock;
  CampBaseFilter campaign;
  // This table must keep a plain CampBaseFilter, because FindCampEntityByCampId casts its filter
  // to that type without a check.
  if (AllCampList == nullptr) {
    AllCampList = Registered(new VuFilteredHashTable("AllCampList", &campaign, kHashBuckets, kKeyMultiplier));
  }
  if (DeaggregateList == nullptr) DeaggregateList = new VortanPrivateHash("DeaggregateList", &campaign, kHashBuckets);
  InitDirtyBuckets();
  if (EmitterList == nullptr) EmitterList = new VortanPrivateHash("EmitterList", &campaign, kHashBuckets);
}

void DisposeBaseLists() {
  const VuScopedLock lock;
  Dispose(AllCampList);
  Dispose(DeaggregateList);
  DisposeDirtyBuckets();
  Dispose(EmitterList);
}

// A second call without DisposeCampaignLists between keeps the entity lists, and RealUnitProxList
// keeps the theater size it was first made with. A theater of another size therefore needs the
// disposal first.
void InitCampaignLists() {
  const VuScopedLock lock;
  CampBaseFilter campaign;
  if (AllUnitList == nullptr) {
    CampUnitFilter units(false, false, false, false);
    AllUnitList = Registered(new VuFilteredList("AllUnits", &units));
  }
  if (AllAirList == nullptr) {
    CampDomainUnitFilter air(CampDomainUnitFilter::kAir, false, false, false);
    AllAirList = Registered(new VuFilteredList("AllAirList", &air));
  }
  if (AllParentList == nullptr) {
    CampUnitFilter parents(true, false, false, false);
    AllParentList = Registered(new VuFilteredList("AllParentList", &parents));
  }
  if (AllRealList == nullptr) {
    CampUnitFilter real(false, true, false, false);
    AllRealList = Registered(new VuFilteredList("AllRealList", &real));
  }
  if (AllObjList == nullptr) {
    CampObjectiveFilter objectives(false);
    AllObjList = Registered(new VuFilteredList("AllObjList", &objectives));
  }
  if (InactiveList == nullptr) {
    CampUnitFilter inactive(false, false, false, true);
    InactiveList = Registered(new VuFilteredList("InactiveList", &inactive));
  }
  if (FrontList == nullptr) FrontList = new VortanPrivateList("FrontList", &campaign);
  if (AirDefenseList == nullptr) AirDefenseList = new VortanPrivateHash("AirDefenseList", &campaign, kHashBuckets);
  if (POList == nullptr) POList = new VortanPrivateOrderedList("POList", &campaign);
  if (SOList == nullptr) SOList = new VortanPrivateList("SOList", &campaign);
  if (FLOTList != nullptr) {
    FLOTList->Purge();
  } else {
    FLOTList = new CampOrderedList(CampOrderedList::kSorted);
  }
  if (GroundTaskingObjectiveList != nullptr) {
    GroundTaskingObjectiveList->Purge();
  } else {
    GroundTaskingObjectiveList = new CampOrderedList(0);
  }
  // The filter and the grid both read the theater's size here, so it must be set before this call.
  // With 1000 cells across, HalfTheater gives the feet of 500 cells; as centre and half-size that
  // spans 0 to 1000 cells.
  if (RealUnitProxList == nullptr) {
    UnitProxFilter realUnits(CurrentCampaign().TheaterSizeX, CurrentCampaign().TheaterSizeY, true);
    RealUnitProxList = Registered(
        new VuGridTree("RealUnitProxList", &realUnits, kProximityRows, HalfTheater(), HalfTheater(), false));
  }
}

void DisposeCampaignLists() {
  const VuScopedLock lock;
  // The maps are cleared while their tables exist. The first three tables outlive the campaign and
  // would carry its ids into the next one; AirDefenseList is null once disposed below, and
  // ClearMap would then do nothing.
  ClearMap(AllCampList);
  ClearMap(DeaggregateList);
  ClearMap(EmitterList);
  ClearMap(AirDefenseList);
  delete GroundTaskingObjectiveList;
  GroundTaskingObjectiveList = nullptr;
  Dispose(AllUnitList);
  Dispose(AllAirList);
  Dispose(AllParentList);
  Dispose(AllRealList);
  Dispose(AllObjList);
  Dispose(InactiveList);
  Dispose(FrontList);
  Dispose(AirDefenseList);
  Dispose(POList);
  Dispose(SOList);
  Dispose(RealUnitProxList);
  delete FLOTList;
  FLOTList = nullptr;
}

// DisposeCampaignLists does not free this grid. Without DisposeObjectiveProximityList the early
// return keeps the old grid, with the old theater's size, for the next campaign.
void InitObjectiveProximityList() {
  const VuScopedLock lock;
  if (ObjProxList != nullptr) return;
  ObjProxFilter objectives(CurrentCampaign().TheaterSizeX, CurrentCampaign().TheaterSizeY);
  ObjProxList =
      Registered(new VuGridTree("ObjProxList", &objectives, kProximityRows, HalfTheater(), HalfTheater(), false));
}

void DisposeObjectiveProximityList() {
  const VuScopedLock lock;
  Dispose(ObjProxList);
}

void ForEachRealUnit(const std::function<void(CampBaseClass*)>& visit) { ForEachCampEntityIn(AllRealList, visit); }

void ForEachParentUnit(const std::function<void(CampBaseClass*)>& visit) { ForEachCampEntityIn(AllParentList, visit); }

void ForEachFrontObjectiveCell(const std::function<void(int16_t, int16_t)>& visit) {
  ForEachCampEntityIn(FrontList, [&](CampBaseClass* objective) {
    int16_t x = 0, y = 0;
    objective->GetLocation(&x, &y);
    visit(x, y);
  });
}

void ForEachObjective(const std::function<void(CampBaseClass*)>& visit) { ForEachCampEntityIn(AllObjList, visit); }

void LeaveCampaignPrivateLists(CampBaseClass* entity) {
  const VuScopedLock lock;
  // The pointers are gathered under the lock, since Init and Dispose change them under the same
  // one. AirDefenseList and the three lists below are null between campaigns while the base hashes
  // live on, so each is tested.
  for (VuFilteredHashTable* table : {static_cast<VuFilteredHashTable*>(DeaggregateList),
                                     static_cast<VuFilteredHashTable*>(EmitterList),
                                     static_cast<VuFilteredHashTable*>(AirDefenseList)}) {
    if (table != nullptr) table->Remove(entity);
  }
  for (VuFilteredList* list : {static_cast<VuFilteredList*>(FrontList), static_cast<VuFilteredList*>(POList),
                               static_cast<VuFilteredList*>(SOList)}) {
    if (list != nullptr) list->Remove(entity);
  }
}
