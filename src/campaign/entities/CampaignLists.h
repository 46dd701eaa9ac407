#pragma once
// The campaign's entity lists: named collections of the entity library, so that every kind of
// walk (all units, all objectives, the front line, the emitting radars, the units near a point)
// is a list walk. The filtered ones fill themselves as entities enter and leave the database; the
// private ones are filled by the rebuilds (FrontLine.h) and by their owners.
//
// | list               | collection                      | holds                                      |
// |--------------------|---------------------------------|--------------------------------------------|
// | "AllCampList"      | filtered hash, 7001 buckets     | every unit and objective (campaign-id map) |
// | "DeaggregateList"  | private hash, 7001              | deaggregated entities (deaggregation's)    |
// | "EmitterList"      | private hash, 7001              | emitting battalions and objectives         |
// | "AllUnits"         | filtered list                   | active units                               |
// | "AllAirList"       | filtered list                   | active air units                           |
// | "AllParentList"    | filtered list                   | active top-level units (flag 0x20)         |
// | "AllRealList"      | filtered list                   | active real units (class-table type 1)     |
// | "AllObjList"       | filtered list                   | objectives                                 |
// | "InactiveList"     | filtered list                   | inactive units (flag 0x20000)              |
// | "FrontList"        | private list                    | objectives on the front line               |
// | "AirDefenseList"   | private hash, 7001              | air-defence battalions among the emitters  |
// | "POList"           | private ordered list            | primary objectives                         |
// | "SOList"           | private list                    | secondary objectives                       |
// | "RealUnitProxList" | grid tree, 100 rows             | active real units by position              |
// | "ObjProxList"      | grid tree, 100 rows             | objectives by position                     |
//
// Lifetimes: the base lists (the first three and the dirty buckets) live from the campaign
// system's start to its exit; the others from each campaign's start to its end; "ObjProxList" from
// the objectives' load (InitObjectiveProximityList) to the campaign's end. A list that does not
// exist is null and its walks find nothing.
//
// Threads: the walks and rebuilds run under "campCritical", which the caller holds; each list step
// takes the library lock "Vu". The FLOT list is read and written under "FLOTCritical".
#include <cstdint>
#include <functional>

class CampBaseClass;
struct NamedCriticalSection;
class CampOrderedList;
class VortanPrivateHash;
class VortanPrivateList;
class VortanPrivateOrderedList;
class VuFilteredHashTable;
class VuFilteredList;
class VuGridTree;

extern VuFilteredHashTable* AllCampList;
extern VortanPrivateHash* DeaggregateList;
extern VortanPrivateHash* EmitterList;
extern VuFilteredList* AllUnitList;
extern VuFilteredList* AllAirList;
extern VuFilteredList* AllParentList;
extern VuFilteredList* AllRealList;
extern VuFilteredList* AllObjList;
extern VuFilteredList* InactiveList;
extern VortanPrivateList* FrontList;
extern VortanPrivateHash* AirDefenseList;
extern VortanPrivateOrderedList* POList;
extern VortanPrivateList* SOList;
extern VuGridTree* RealUnitProxList;
extern VuGridTree* ObjProxList;
// The lock of the FLOT's list ("FLOTCritical"), made and freed with the campaign system
// (CampaignThread.h).
extern NamedCriticalSection* FLOTCritical;
// The FLOT's points (sorted) and the ground tasking manager's primary-objective records.
extern CampOrderedList* FLOTList;
extern CampOrderedList* GroundTaskingObjectiveList;

// Campaign system start and exit.
void InitBaseLists();
void DisposeBaseLists();
// Each campaign's start (the theater's size decides the proximity grid's keys) and end. Making
// them again empties the ordered lists that already exist.
void InitCampaignLists();
void DisposeCampaignLists();
void InitObjectiveProximityList();
void DisposeObjectiveProximityList();

// Every unit of "AllRealList" / of "AllParentList" (none while the list does not exist).
void ForEachRealUnit(const std::function<void(CampBaseClass*)>& visit);
void ForEachParentUnit(const std::function<void(CampBaseClass*)>& visit);
// The grid cell of every objective of "FrontList".
void ForEachFrontObjectiveCell(const std::function<void(int16_t x, int16_t y)>& visit);
// An entity that leaves the database leaves the private lists too (CampBaseClass's removal).
void LeaveCampaignPrivateLists(CampBaseClass* entity);
// Every objective of "AllObjList".
void ForEachObjective(const std::function<void(CampBaseClass*)>& visit);
