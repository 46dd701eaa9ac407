// Grid conversions, distances, bearings, octants and sectors at their boundaries, altitude bands
// and travel times.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "LogCapture.h"
#include "campaign/entities/FindGeometry.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(FindGeometryTest, CellsAndFeet) {
  EXPECT_FLOAT_EQ(GridToFeet(0), 1639.99f);
  EXPECT_FLOAT_EQ(GridToFeet(10), 34439.79f);
  EXPECT_EQ(FeetToGrid(3279.97f), 0);
  EXPECT_EQ(FeetToGrid(3279.99f), 1);
  EXPECT_EQ(FeetToGrid(-1.0f), 0);
  EXPECT_EQ(FeetToGrid(-3300.0f), -1);
  float sim[2] = {};
  GridToSim(3, 7, sim);
  EXPECT_FLOAT_EQ(sim[0], GridToFeet(7));
  EXPECT_FLOAT_EQ(sim[1], GridToFeet(3));
  GridIndex x = 0, y = 0;
  SimPosToGrid(sim, &x, &y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 7);
  const struct {
    GridIndex x, y;
    uint32_t packed;
  } packs[] = {{0, 0, 0}, {5, 7, 0x00070005u}, {-1, 2, 0x0002FFFFu}, {300, -4, 0xFFFC012Cu}};
  for (const auto& p : packs) {
    EXPECT_EQ(PackGridXY(p.x, p.y), p.packed);
    UnpackGridXY(p.packed, &x, &y);
    EXPECT_EQ(x, p.x);
    EXPECT_EQ(y, p.y);
  }
}

TEST(FindGeometryTest, Distances) {
  EXPECT_EQ(GridDistanceSquared(1, 1, 4, 5), 25);
  // The two ends of the cell range: beyond a 32-bit square.
  EXPECT_EQ(GridDistanceSquared(-32768, -32768, 32767, 32767), int64_t{2} * 65535 * 65535);
  EXPECT_FLOAT_EQ(GridDistance(-24000, 0, 24000, 0), 48000.0f);
  EXPECT_FLOAT_EQ(GridDistance(1, 1, 4, 5), 5.0f);
  EXPECT_FLOAT_EQ(GridDistance(-3, 0, 0, 0), 3.0f);
  EXPECT_FLOAT_EQ(DistanceSquaredXY(0.5f, 0.0f, 0.5f, 2.0f), 4.0f);
  EXPECT_FLOAT_EQ(DistanceXY(0.0f, 0.0f, 3.0f, 4.0f), 5.0f);
}

TEST(FindGeometryTest, BearingsAndOctants) {
  EXPECT_FLOAT_EQ(AngleTo(10, 10, 10, 10), 0.0f);
  EXPECT_FLOAT_EQ(AngleTo(10, 10, 10, 11), 0.0f);
  EXPECT_FLOAT_EQ(AngleTo(10, 10, 11, 10), kPi / 2.0f);
  EXPECT_FLOAT_EQ(AngleTo(10, 10, 10, 9), kPi);
  EXPECT_FLOAT_EQ(AngleTo(10, 10, 9, 10), 3.0f * kPi / 2.0f);
  const struct {
    GridIndex x, y;
    int octant;
  } cases[] = {
      {10, 11, 0}, {11, 11, 1}, {11, 10, 2}, {11, 9, 3}, {10, 9, 4}, {9, 9, 5}, {9, 10, 6}, {9, 11, 7}, {10, 10, 8},
      // The octants are offset: a bearing just west of north rounds back to north.
      {9, 30, 0}, {0, 19, 7}, {13, 20, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(DirectionTo(10, 10, c.x, c.y), c.octant) << c.x << "," << c.y;
  for (int octant = 0; octant <= 8; ++octant) {
    EXPECT_EQ(DirectionTo(10, 10, static_cast<GridIndex>(10 + kOctantDx[octant]),
                          static_cast<GridIndex>(10 + kOctantDy[octant])),
              octant);
  }
}

TEST(FindGeometryTest, SteeringTowardASegment) {
  // A (0, 0) to B (0, 20): from P near A the aim runs ahead along the segment.
  const struct {
    GridIndex px, py;
    int octant;
  } cases[] = {
      {0, 20, 8},   // at B
      {5, 5, 7},    // h 7.07 <= 20: aim (0, 8) to the north-west
      {1, 0, 0},    // h 1 < 1.9: straight to B
      {-5, 30, 4},  // beyond the segment's length: toward B, to the south
      {3, 10, 7},
  };
  for (const auto& c : cases) EXPECT_EQ(DirectionAlongLine(0, 0, 0, 20, c.px, c.py), c.octant) << c.px << "," << c.py;
  EXPECT_EQ(DirectionAlongLine(4, 4, 4, 4, 5, 5), 5) << "a segment of no length steers to its end";
}

TEST(FindGeometryTest, SectorsAtTheirBoundaries) {
  const struct {
    GridIndex x, y;
    int sector;
  } cases[] = {
      {0, 0, 0},                                           // the same point
      {0, 5, 0},   {1, 1, 0},   {2, 1, 1},   {1, 2, 0},    // north and north-east: a tie is sector 0
      {5, 0, 2},   {2, -1, 2},  {1, -1, 3},  {1, -2, 3},   // east to south-east: a tie is sector 3
      {0, -5, 4},  {-1, -1, 4}, {-2, -1, 5}, {-1, -2, 4},  // south to south-west: a tie is sector 4
      {-5, 0, 6},  {-2, 1, 6},  {-1, 1, 7},  {-1, 2, 7},   // west to north-west: a tie is sector 7
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SectorTo(0, 0, c.x, c.y), c.sector) << c.x << "," << c.y;
    EXPECT_EQ(SimSectorTo(100.0f, 200.0f, 100.0f + c.y * 0.5f, 200.0f + c.x * 0.5f), c.sector) << c.x << "," << c.y;
  }
  float start = 0.0f, end = 0.0f;
  ArcAngles(2, &start, &end);
  EXPECT_FLOAT_EQ(start, 90.0f * 0.01745329f);
  EXPECT_FLOAT_EQ(end, 135.0f * 0.01745329f);
}

TEST(FindGeometryTest, AltitudeBandsAndTravelTimes) {
  const struct {
    int feet, level;
  } bands[] = {{0, 0}, {98, 0}, {99, 1}, {4998, 1}, {4999, 2}, {19999, 3}, {39999, 4}, {99998, 4}};
  for (const auto& b : bands) EXPECT_EQ(GetAltitudeLevel(b.feet), b.level) << b.feet;
  {
    LogCapture log;
    EXPECT_EQ(GetAltitudeLevel(99999), 4);
    EXPECT_EQ(GetAltitudeLevel(150000), 4);
    EXPECT_EQ(log.Count("Altitude To High"), 2);
  }
  const struct {
    int level, random, feet;
  } altitudes[] = {{0, 7, 0}, {1, 7, 100}, {2, 9, 6000}, {3, 15, 34000}, {4, 3, 47500}, {5, 0, 50}, {9, 4, 90}};
  for (const auto& a : altitudes) EXPECT_EQ(GetLevelAltitude(a.level, a.random), a.feet) << a.level;
  EXPECT_EQ(TimeToArrive(10.0f, 0.0f), -1);
  EXPECT_EQ(TimeToArrive(10.0f, 100.0f), 360000);
  EXPECT_EQ(TimeToArrive(0.0f, 0.0f), 0);
  EXPECT_EQ(TimeToArrive(1.0f, 7.0f), 514286);
}

}  // namespace
