/*
 * Converts between campaign cells and sim feet, and works out distances, bearings, eight-way
 * directions, altitude bands and travel times. DirectionAlongLine picks an aim cell and hands it
 * to DirectionTo, which turns the bearing from AngleTo into an octant. SectorTo and SimSectorTo
 * share one template that compares differences without trigonometry. The altitude base, step and
 * range tables are parallel, indexed by the same level.
 */
#include "campaign/entities/FindGeometry.h"

#include <cmath>
#include <numbers>

#include "app/log/LogFile.h"
#include "app/Version.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kOctantOffset = 0.3839f;
constexpr float kOctantsPerRadian = 1.273f;
constexpr float kDegreesToRadians = 0.01745329f;
constexpr float kLeadCells = 1.9f;

constexpr int kLevelBounds[] = {99, 4999, 19999, 39999, 99999};
constexpr int kLevelBase[] = {0, 100, 5000, 20000, 40000};
constexpr int kLevelStep[] = {0, 0, 1000, 2000, 2500};
constexpr int kLevelRange[] = {1, 1, 8, 8, 8};
constexpr int kTopLevel = 4;

// The sector rule on differences (east, north).
template <class T>
int Sector(T dx, T dy) {
  // The half-open tests give each axis to one branch: due north is 0, east 2, south 4 and west 6.
  if (dx >= 0 && dy > 0) return dx <= dy ? 0 : 1;
  if (dx > 0 && dy <= 0) return dx > -dy ? 2 : 3;
  if (dx <= 0 && dy < 0) return -dy >= -dx ? 4 : 5;
  if (dx < 0 && dy >= 0) return -dx > dy ? 6 : 7;
  return 0;  // the same point
}

}  // namespace

void GridToSim(GridIndex x, GridIndex y, float out[2]) {
  out[0] = GridToFeet(y);
  out[1] = GridToFeet(x);
}

void SimPosToGrid(const float position[2], GridIndex* x, GridIndex* y) {
  *x = FeetToGrid(position[1]);
  *y = FeetToGrid(position[0]);
}

uint32_t PackGridXY(GridIndex x, GridIndex y) {
  // Going through uint16_t first keeps a negative x from sign-extending into the half that holds
  // y: (-1, 2) packs to 0x0002FFFF.
  return static_cast<uint32_t>(static_cast<uint16_t>(x)) | (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16);
}

float GridDistance(GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2) {
  return std::sqrt(static_cast<float>(GridDistanceSquared(x1, y1, x2, y2)));
}

float DistanceSquaredXY(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  return dx * dx + dy * dy;
}

float DistanceXY(float x1, float y1, float x2, float y2) { return std::sqrt(DistanceSquaredXY(x1, y1, x2, y2)); }

float AngleTo(GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2) {
  if (x1 == x2 && y1 == y2) return 0.0f;
  // With east as the first argument the angle runs clockwise from north; due west comes out as
  // -pi/2 and is lifted to 3 pi/2 below.
  float bearing = std::atan2(static_cast<float>(x2 - x1), static_cast<float>(y2 - y1));
  if (bearing < 0.0f) bearing += kTwoPi;
  return bearing;
}

int DirectionTo(GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2) {
  if (x1 == x2 && y1 == y2) return kSameCell;
  const long octant = std::lrint((AngleTo(x1, y1, x2, y2) + kOctantOffset) * kOctantsPerRadian);
  return static_cast<int>(octant % 8);
}

int DirectionAlongLine(GridIndex ax, GridIndex ay, GridIndex bx, GridIndex by, GridIndex px, GridIndex py) {
  if (px == bx && py == by) return kSameCell;
  const float h = GridDistance(ax, ay, px, py);
  const float g = GridDistance(ax, ay, bx, by);
  GridIndex aimX = bx, aimY = by;
  // Passing both tests means g is at least 1.9, so the division is never by zero. With A (0, 0), B
  // (10, 0) and P (5, 3), h is 5.83, along is 0.77 and the aim cell is (7, 0).
  if (h >= kLeadCells && h <= g) {
    const float along = (h + kLeadCells) / g;
    aimX = static_cast<GridIndex>(ax + along * (bx - ax));
    aimY = static_cast<GridIndex>(ay + along * (by - ay));
  }
  return DirectionTo(px, py, aimX, aimY);
}

int SectorTo(GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2) { return Sector(x2 - x1, y2 - y1); }

int SimSectorTo(float north1, float east1, float north2, float east2) { return Sector(east2 - east1, north2 - north1); }

void ArcAngles(int arc, float* start, float* end) {
  *start = 45.0f * arc * kDegreesToRadians;
  *end = 45.0f * (arc + 1) * kDegreesToRadians;
}

int GetAltitudeLevel(int feet) {
  for (int level = 0; level < kTopLevel; ++level) {
    // The comparison is strict, so a bound belongs to the next band: 98 feet gives 0 and 99 gives
    // 1.
    if (kLevelBounds[level] > feet) return level;
  }
  if (feet >= kLevelBounds[kTopLevel]) LogError("Altitude To High", __LINE__, "Find", kBuildDate);
  return kTopLevel;
}

int GetLevelAltitude(int level, int random) {
  if (level <= 0) return 0;
  if (level > kTopLevel) return level * 10;
  // random is a rand() value, never negative; a negative one must not give a negative remainder.
  const int pick = random % kLevelRange[level];
  // Level 2 with random 11 picks 3 and gives 5000 + 3 x 1000 = 8000.
  return kLevelBase[level] + (pick < 0 ? pick + kLevelRange[level] : pick) * kLevelStep[level];
}

int32_t TimeToArrive(float distance, float speed) {
  if (distance == 0.0f) return 0;
  if (speed == 0.0f) return -1;
  // 3600000 is the milliseconds in an hour: 10 km at 600 km/h gives 60000.
  return static_cast<int32_t>(std::lround(static_cast<double>(distance) * 3600000.0 / speed));
}
