#pragma once
// The fall of a free-falling store from its release to the ground, as the fire control computer
// predicts it every frame in the bomb modes: one second of plain fall after release, an optional
// analytic jump down to the highest terrain of the area, then fixed steps over the terrain until
// the point is under the ground (or 120 s have passed), and the impact interpolated between the
// last two points. Drag is a constant horizontal deceleration of 140 ft/s^2 times the store's drag
// factor, shared between the axes by the direction of the horizontal velocity.
//
// Cost: one terrain query per step below the ceiling (every step without ceilingBounds; up to 2400
// at the default 0.05 s step); with ceilingBounds the steps above the ceiling are taken at once.
// No state.
#include <functional>

struct BombFallInput {
  // The release point (sim feet, z down) and the store's velocity at release (ft/s).
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float vx = 0.0f, vy = 0.0f, vz = 0.0f;
  // The vertical acceleration after the first second (ft/s^2) and the store's drag factor.
  float gravity = 32.177f;
  float drag = 0.0f;
  // The highest terrain of the area (z) the analytic jump may fall to, and whether to skip the jump.
  // With ceilingBounds the ceiling is known to lie above all terrain the fall can meet, so the steps
  // above it skip the terrain query.
  float ceiling = 0.0f;
  bool numericOnly = true;
  bool ceilingBounds = false;
  float step = 0.05f;
  // Subtracted from the terrain height at the impact (feet).
  float groundMod = 0.0f;
};

struct BombFallResult {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float time = 0.0f;
  bool timedOut = false;
};

// The terrain's z at a point (feet, z down).
using TerrainHeight = std::function<float(float x, float y)>;

inline constexpr float kBombGravity = 32.177f;
inline constexpr float kBombFallLimit = 120.0f;

BombFallResult PredictBombFall(const BombFallInput& in, const TerrainHeight& terrain);

// The time to fall from vertical speed vz (ft/s, down positive) through dz feet downward (dz > 0
// when the end lies below) with gravity alone; -1 when the store cannot reach that height.
float VacuumFallTime(float vz, float dz);
