#pragma once
// A point or a direction in terrain coordinates: feet, x north, y east, z negative up.
struct Tpoint {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};
