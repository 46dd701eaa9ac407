// Builders of an airbase's point data for the tower's fixtures and benchmark: a point at its
// offset from the airbase, and the headers of a point list and of a runway end.
#pragma once

#include <cstdint>

#include "vortlib/classtable/ClassData.h"

namespace airbasepoints {

inline PointData Point(uint8_t type, uint8_t flags, float north, float east, uint16_t junctionLink = 0) {
  PointData point;
  point.type = type;
  point.flags = flags;
  point.offsetNorth = north;
  point.offsetEast = east;
  point.junctionLink = junctionLink;
  return point;
}

inline PointHeader Header(uint8_t type, uint8_t runway, int16_t first, uint8_t lastOffset, int16_t next) {
  PointHeader header;
  header.type = type;
  header.runwayNumber = runway;
  header.first = first;
  header.lastOffset = lastOffset;
  header.next = next;
  return header;
}

inline PointHeader End(uint8_t runway, int16_t first, uint8_t lastOffset, int16_t next, int16_t heading, float dx, float dy,
                       int16_t spoken, uint8_t feature = PointHeader::kNoFeature, int8_t side = 0) {
  PointHeader header = Header(1, runway, first, lastOffset, next);
  header.heading = heading;
  header.directionX = dx;
  header.directionY = dy;
  header.atcValue = spoken;
  header.features[0] = feature;
  header.side = side;
  return header;
}

}  // namespace airbasepoints
