#pragma once
// The geometry of a hit on an aircraft (AircraftDamage.cpp): the vector to the shooter in body
// axes, its octant (bit 0 ahead, bit 1 right, bit 2 below) and the two weights of a collision
// push, e for the turn and w for the shove.
#include <cstdint>

struct HitDirection {
  int octant = 0;
  float ax = 0.0f, ay = 0.0f, az = 0.0f;
  float e = 0.0f, w = 1.0f;
};

// From the vector to the shooter (world axes, feet) and the body axes (rows: nose, right wing,
// down). The squared distance counts as at least 1 ft², so a partner in the same point stays finite.
HitDirection ComputeHitDirection(const float toShooter[3], const float (*body)[3]);
// Without a shooter: a random octant, no body vector, w = 1.
HitDirection RandomHitDirection();

// The partner of an object collision: its velocity, mass and attitude (a still 2500-unit mass
// straight ahead when it is unknown).
struct CollisionPartner {
  bool known = false;
  float velocity[3] = {};
  float mass = 2500.0f;
  float heading = 0.0f, pitch = 0.0f;
};
