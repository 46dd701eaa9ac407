#pragma once
// What battalions and task forces share when their vehicles are placed for the sim: the point
// lists of the objective a unit stands on (the class tables' point headers and points, every
// index checked), the crew skill, weapons and player slot every vehicle record gets, and where a
// unit moving between two cells stands. Each placement keeps its own search in the vehicle record,
// never in shared state: deaggregations on the StartLoop and campaign threads may overlap.
//
// Costs: a header or point look-up is an array access; chain walks are linear in the chain.
#include <cstdint>

#include "campaign/core/CampaignTime.h"

class CampBaseClass;
class UnitClass;
struct CampaignVehicleRecord;
struct PointData;
struct PointHeader;

// The header or point of an index; null for 0 and beyond its table.
const PointHeader* PlacementHeaderAt(int header);
const PointData* PlacementPointAt(int point);
// The first header of the type in the objective's chain; 0 for none (or no objective data).
int FindObjectiveHeaderOfType(const CampBaseClass* objective, int type);
// The point after `point` in the header's list; 0 past its end.
int NextPointInHeader(const PointHeader& header, int point);
// The point's world position: the objective's north and east plus the point's offsets.
void PointWorldPosition(const CampBaseClass& objective, const PointData& point, float* north, float* east);

// Skill (the team's land skill with a random step, 0..4), weapons of the record's slot and no
// player.
void FillGroundVehicleCrew(UnitClass& unit, CampaignVehicleRecord* record);
// Where a unit that left (x0, y0) toward the octant at the speed (cells per hour) at the last move
// time stands now on the sim clock; at (x0, y0) for no octant (above 7) or a time to come.
void PositionBetweenCells(float x0, float y0, int octant, CampaignTime lastMove, int speed, float* x, float* y);
