#pragma once
// HeliTypeData: the five built-in helicopter types the helicopter flight model flies (types 0 to 3
// the full rotorcraft model, type 4 the simple kinematic one). Stations grow aft and waterlines
// upwards, both in inches; every field is 32 bits, in the order below.
#include <cstdint>

struct HeliTypeData {
  int32_t type;
  float tailMomentDivisor;
  float cgStation, cgWaterline;  // in
  float weight;                  // lb
  float Ixx, Iyy, Izz, Ixz;      // slug ft²
  float fusStation, fusWaterline, fusXuu, fusYvv, fusZww;
  float hubStation, hubWaterline;
  float shaftTilt;       // rad
  float hingeOffset;     // ft
  float bladeInertia;    // slug ft²
  float radius;          // ft
  float liftSlope;       // 1/rad
  float rpm;
  float cd0;
  float bladeCount;
  float chord;           // ft
  float twist;           // rad
  float K1;
  float trStation, trWaterline, trRadius, trLiftSlope, trRpm, trTwist, trSolidity;
  float htStation, htWaterline, htZuu, htZuw, htZmax;
  float vfStation, vfWaterline, vfYuu, vfYuv, vfYmax;
  // Control gains and offsets, degrees.
  float B1Offset, B1Gain, A1Offset, A1Gain, theta0Offset, theta0Gain, theta0TrOffset, theta0TrGain;
};

inline constexpr int kHeliTypeCount = 5;

// The record of a type; any type outside 0..4 is taken as type 2.
const HeliTypeData& HeliTypeRecord(int type);
// The type a model of the asked type flies (outside 0..4: 2).
int HeliTypeNumber(int type);
