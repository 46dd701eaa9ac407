#pragma once
// One cell of the cloud-shadow window (324 bytes, little-endian as the machine lays it out): the
// number of casters (0..10) and the casters, each a cloud or overcast tile's shadow on the ground.
//
// Offset  Size  Field
//      0     4  count, int32
//      4   320  10 casters of 32 bytes: type int32 (1 circular, 2 square), centre x, y, z, radius
//               (feet), strength (0..1), top z, base z (float32)
//
// Cells are addressed by (row, column); both wrap around the window (negative indices too).
#include <cstdint>
#include <cstring>

#include "graphics/otw/OTWEnvironment.h"

struct CloudShadowCaster {
  static constexpr int32_t kCircular = 1, kSquare = 2;
  int32_t type = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float radius = 0.0f, strength = 0.0f;
  float topZ = 0.0f, baseZ = 0.0f;
};

struct CloudShadowCell {
  static constexpr int kMaxCasters = 10;
  int32_t count = 0;
  CloudShadowCaster casters[kMaxCasters];
};
static_assert(sizeof(CloudShadowCaster) == 32 && sizeof(CloudShadowCell) == 324);

// The window's cell of (row, column), wrapped; null without a window.
inline CloudShadowCell* ShadowCellAt(const OTWShadowWindow& window, int row, int column) {
  if (window.cells == nullptr || window.width <= 0 || window.height <= 0) return nullptr;
  // Most lookups fall inside the window: wrap only those that do not.
  if (row < 0 || row >= window.height) row = ((row % window.height) + window.height) % window.height;
  if (column < 0 || column >= window.width) column = ((column % window.width) + window.width) % window.width;
  const size_t index = static_cast<size_t>(row) * static_cast<size_t>(window.width) + static_cast<size_t>(column);
  return reinterpret_cast<CloudShadowCell*>(window.cells + index * sizeof(CloudShadowCell));
}
