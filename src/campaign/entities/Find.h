#pragma once
// The campaign's look-ups: campaign entities by id and by campaign id (and, through
// TeamRelations.h, countries, teams and their relations), class data, and the finders of the
// nearest entity of a kind to a cell, through the proximity grids and lists of CampaignLists.h.
// Cells are signed 16-bit grid indexes; distances are in cells (FindGeometry.h has the geometry
// itself).
//
// Callers hold "campCritical" while they use the lists; the finders take no lock of their own
// beyond the library's, which each list step takes. A finder whose list does not exist (before
// the campaign's lists are made) finds nothing.
//
// Costs: the look-ups by id are a hash look-up (by campaign id, a map look-up before it); the
// proximity finders visit the grid rows of their radius; the list finders walk their list.
#include <cstdint>

#include "campaign/core/CampaignTime.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/teams/TeamRelations.h"
#include "vu/base/VU_ID.h"

class CampBaseClass;
class CampOrderedList;
class VuFilteredList;
class VuHashIterator;
class VuLinkedList;
class VuListIterator;
class VuSessionEntity;

// Campaign entities by id: live (not deleted) units, objectives, or either; null otherwise.
CampBaseClass* FindUnitById(VU_ID id);
CampBaseClass* FindObjectiveById(VU_ID id);
CampBaseClass* FindCampEntityById(VU_ID id);
// Through the campaign-id map of "AllCampList"; null when absent.
CampBaseClass* FindCampEntityByCampId(uint16_t campId);
// Walks of a list or hash iterator that skip deleted entries and what is neither a unit nor an
// objective.
CampBaseClass* GetFirstCampEntity(VuListIterator* iterator);
CampBaseClass* GetNextCampEntity(VuListIterator* iterator);
CampBaseClass* GetFirstCampEntityHash(VuHashIterator* iterator);
CampBaseClass* GetNextCampEntityHash(VuHashIterator* iterator);

// Class data (the class table, vortlib/classtable/ClassTable.h).
const void* GetClassDataIfTyped(int classIndex);  // null unless the entry's data kind is 1..6
const char* GetClassDataName(int classIndex);      // "None" without data
int GetClassRepairTime(int classIndex);            // the typed record's second 16-bit field, 0 without
// The weapon of the vehicle class's hardpoints that scores best against the target (the three
// arguments of GetWeaponScore); its hardpoint in *slot (-1 when none); 0 when nothing scores.
int GetBestVehicleWeapon(int vehicleClass, const uint8_t* damageModifiers, int movementType, int range, int* slot);
CampBaseClass* GetParentObjective(CampBaseClass* objective);

// The finders. A radius of 0 means "GroundSearchDistance"; a minimum distance (in/out) skips
// what lies at or within it (compared as min^2 + 0.1 on squared distances; null or negative: no
// minimum) and receives the distance of what was found (the square root of 3.4028235e38 when
// nothing was).
CampBaseClass* FindNearestUnit(GridIndex x, GridIndex y, float* minDistance, int radius);
CampBaseClass* FindNearestEnemyUnit(GridIndex x, GridIndex y, int radius, int team);
CampBaseClass* FindNearestSpottedEnemyUnit(GridIndex x, GridIndex y, int radius, int team);
CampBaseClass* FindNearestObjective(GridIndex x, GridIndex y, float* minDistance, int radius);
CampBaseClass* FindObjectiveNear(GridIndex x, GridIndex y, float* minDistance);
CampBaseClass* FindNearestRadarObjective(GridIndex x, GridIndex y, float* minDistance, int radius);
CampBaseClass* FindNearestObjectiveInList(VuLinkedList* list, GridIndex x, GridIndex y, float* minDistance);
CampBaseClass* GetObjectiveAt(GridIndex x, GridIndex y);
CampBaseClass* FindNearestAirbase(GridIndex x, GridIndex y);
CampBaseClass* FindNearestAirbaseWide(GridIndex x, GridIndex y);
CampBaseClass* FindNearestFriendlyAirbase(int country, GridIndex x, GridIndex y);
CampBaseClass* FindFriendlyAirbaseWide(int country, GridIndex x, GridIndex y);
// The team's nearest airbase or airstrip within the radius of the cell (strictly nearer than 9999
// cells) that is not on or just behind the front (objective flags 0x7) and is neither of the two
// excluded; null for none.
CampBaseClass* FindRearAirfield(int team, GridIndex x, GridIndex y, int radius, VU_ID exclude1, VU_ID exclude2);
// With flag 1 skips the front line; the cell found is written back.
CampBaseClass* FindNearestFriendlyObjective(int team, GridIndex* x, GridIndex* y, int flags);
CampBaseClass* FindNearestSupplyPoint(VuLinkedList* list, int team, GridIndex x, GridIndex y);
CampBaseClass* FindUnitAtLocation(VuLinkedList* list, GridIndex x, GridIndex y, int domain);
CampBaseClass* GetUnitAt(GridIndex x, GridIndex y);

// The front line ("FrontList").
float NearestObjectiveDistance(GridIndex x, GridIndex y);
// -1 when no front objective lies within the map's width.
float BearingToFront(GridIndex x, GridIndex y);
float BearingToFrontForTeam(GridIndex x, GridIndex y, int team);
void DistanceAndBearingToFront(GridIndex x, GridIndex y, float* distance, float* bearing);
float DistanceToNearestHostile(GridIndex x, GridIndex y, int team, int minimumRelation, int radius);
// Cells of friendly objectives between the distances from the front, spaced out, keyed by their
// distance (for the air tasking manager's patrols).
void CollectPatrolPoints(CampOrderedList* list, int team, int minimum, int maximum);

// Enemy air defences and emitters that threaten a point at the altitude level: bit 1 some can
// hit, bit 2 some detect (flag 8: air defences only, and hit chance only). 0 without a list.
int CollectThreats(GridIndex x, GridIndex y, int altitude, int team, int flags, VuFilteredList* list);

// The sessions of the local game flying a flight's aircraft slot (and pilot slot).
VuSessionEntity* FindPlayerSession(CampBaseClass* flight, int aircraftSlot);
VuSessionEntity* FindPlayerSessionBySlots(CampBaseClass* flight, int aircraftSlot, int pilotSlot);
VuSessionEntity* FindPlayerSessionById(VU_ID flightId, int aircraftSlot, int pilotSlot);

// Engineers (ground units whose class data's unit type is 7) and repair.
inline constexpr int kEngineerType = 7;
namespace RepairOrder {
enum : int { other = 1, repair = 8 };
}
// The repair factor of the objective; *work the amount of work it needs.
int GetRepairNeed(const CampBaseClass* objective, float* work);
int GetEngineerCapacity(const CampBaseClass* unit);
CampBaseClass* FindEngineer(GridIndex x, GridIndex y, CampBaseClass* objective, bool assign);
float GetRepairRate(GridIndex x, GridIndex y, int radius, int* count, bool* shortOfCapacity, CampBaseClass* objective);
