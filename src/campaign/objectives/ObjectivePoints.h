#pragma once
// The walks along the point data of the class tables (vortlib/classtable/ClassData.h: the point
// headers "PHD" and the points "PD"): lists of points laid out around an objective (runways, taxiways,
// parking rows), each list one header, an objective's headers chained from the first point header
// of its class record. Index 0 of both tables means "none".
//
// Every index taken from data is checked: a header or point outside its table reads as none (0),
// so a walk ends there. Chain walks and repeated steps stop after kMaxPointSteps steps with a log
// line, so a chain or a set of branches that loops in the data cannot hold a caller forever.
//
// The tables are loaded with the class data and never change until the next theater, so the walks
// take no lock. Costs: each step is an array look-up; chain walks are linear in the chain.
#include <cstdint>
#include <functional>

class CampBaseClass;
struct PointData;
struct PointHeader;

// Point types the campaign names.
namespace PointType {
enum : int {
  runway = 1,
  takeoff = 2,
  taxi = 3,
  smallPark = 11,
  largePark = 12,
  takeRunway = 15,
  helicopterPark = 16,
  criticalTaxi = 19,
};
}
inline constexpr int kRunwayHeader = 1;
inline constexpr int kMaxPointSteps = 4096;

// The header or point of an index; null for 0 and beyond the table.
const PointHeader* GetPointHeader(int header);
const PointData* GetPointData(int point);
int GetPointType(int point);
// The first point of a header's list (0 for none) and its runway number.
int GetPointHeaderFirstPoint(int header);
int GetPointHeaderByte24(int header);
// Whether the header's range (first .. first + its last-point offset) holds the point.
bool PointHeaderHolds(int header, int point);
// Calls visit(header) for each header of the chain from the first; a chain that comes back on
// itself or exceeds the step cap ends with a log line.
void ForEachPointHeader(int first, const std::function<void(int header)>& visit);
// The first header of the chain from h whose range holds p; 0 when none.
int FindPointHeaderOfPoint(int point, int header);

// One step along a list: direction 0 the next index, 1 or -1 the branch of that direction (the
// next index when there is none); 0 at the end of the list and for any other direction.
int GetNextPoint(int point, int direction);
int GetPrevPoint(int point, int direction);
// The same, but at the end of the list the point itself (or its branch for 1 and -1).
int GetNextPointClamped(int point, int direction);
int GetPrevPointClamped(int point, int direction);
// Steps until a stop point (type 3 or 19) or 0.
int GetNextStopPoint(int point, int direction);
int GetPrevStopPoint(int point, int direction);
// Clamped steps back until a stop point; 0 when the step stops moving.
int GetPrevStopPointClamped(int point, int direction);
int CountStopPointsBefore(int point);
int GetNextType16Point(int point);
// The first point after p of the type, without passing the end of p's list; 0 when none.
int FindNextPointOfType(int point, int type);
// How many stop-point steps from h's first point reach p; 0 when the walk ends first.
int GetStopPointNumber(int point, int header, int direction);
// Backward steps (direction 0) from the larger index down to the smaller; stops early at 0.
int CountPointsBetween(int a, int b);
// The point's place: the objective's north plus the point's north offset, east plus east offset.
// Nothing for a missing entity or one that is not an objective.
void GetPointPosition(CampBaseClass* objective, int point, float* x, float* y);
void GetPointPositionDouble(CampBaseClass* objective, int point, double* x, double* y);
// The worst feature status among the header's runway features; 0 without an objective.
int GetRunwayStatus(CampBaseClass* objective, int header);
