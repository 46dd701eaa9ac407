#pragma once
// Geometry on the campaign grid: cells of 3279.98 feet, x east and y north, as signed 16-bit
// indexes (GridCell.h converts cells and feet). Bearings are radians clockwise from north (grid +y),
// 0 to 2 pi; compass octants 0..7 are N, NE, E, SE, S, SW, W, NW and 8 means the same cell. Every
// function here is pure and cheap.
#include <array>
#include <cstdint>

#include "vortlib/entities/GridCell.h"

// The step of each octant (8: no step).
inline constexpr std::array<int, 9> kOctantDx = {0, 1, 1, 1, 0, -1, -1, -1, 0};
inline constexpr std::array<int, 9> kOctantDy = {1, 1, 0, -1, -1, -1, 0, 1, 0};
inline constexpr int kSameCell = 8;

// out[0] north = GridToFeet (y), out[1] east = GridToFeet (x).
void GridToSim(GridIndex x, GridIndex y, float out[2]);
// position[0] north, position[1] east.
void SimPosToGrid(const float position[2], GridIndex* x, GridIndex* y);

// x in the low 16 bits, y in the high 16 bits.
uint32_t PackGridXY(GridIndex x, GridIndex y);
inline void UnpackGridXY(uint32_t packed, GridIndex* x, GridIndex* y) {
  *x = static_cast<GridIndex>(packed & 0xFFFFu);
  *y = static_cast<GridIndex>(packed >> 16);
}

// In 64 bits: cells at the two ends of the 16-bit range are 65535 apart on each axis.
inline int64_t GridDistanceSquared(GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2) {
  const int64_t dx = x2 - x1;
  const int64_t dy = y2 - y1;
  return dx * dx + dy * dy;
}
float GridDistance(GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2);
float DistanceSquaredXY(float x1, float y1, float x2, float y2);
float DistanceXY(float x1, float y1, float x2, float y2);

// The bearing from the first cell to the second; 0 for the same cell.
float AngleTo(GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2);
// The octant toward the second cell; 8 for the same cell.
int DirectionTo(GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2);
// The octant to steer from P toward the segment A-B: toward a point a little ahead of P's
// distance from A along the segment while P is within the segment's length of A, else toward B;
// 8 at B.
int DirectionAlongLine(GridIndex ax, GridIndex ay, GridIndex bx, GridIndex by, GridIndex px, GridIndex py);
// The 45-degree sector 0..7 of the second point seen from the first, by comparing the absolute
// differences; ties go to the even sector except between 2 and 3 and between 6 and 7.
int SectorTo(GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2);
// The same on sim coordinates (north, east).
int SimSectorTo(float north1, float east1, float north2, float east2);
// Arc n spans 45 n to 45 (n + 1) degrees, in radians.
void ArcAngles(int arc, float* start, float* end);

// Altitude bands 0..4 with upper bounds 99, 4999, 19999, 39999 and 99999 feet. 99999 feet and
// above log "Altitude To High" and give 4.
int GetAltitudeLevel(int feet);
// An altitude of the band: 0 for 0, level x 10 above 4, else base + (random mod range) x step.
int GetLevelAltitude(int level, int random);
// Milliseconds to cover the distance (cells, as km) at the speed (km/h); 0 for no distance, -1
// for no speed.
int32_t TimeToArrive(float distance, float speed);
