#pragma once
// How a fighter breaks up close to the ground (AircraftBreakUp.cpp). Its model is cut into seven
// channels, bits of a model mask that starts at 127: 1 and 8 on the left side, 2 and 4 on the
// right, 16, 32 and 64 on the centre line; 32 carries the cockpit. The attitude and speed give a
// class word, the class word a row of parts (or a random split), each part its flight.
//
// Styles of a part's flight: bit 1 rolls left, bit 2 rolls right, bit 4 pitches over.
#include <cstdint>

#include "sim/aircraft/Aircraft.h"

constexpr int kAllBreakUpChannels = 127;
constexpr int kBreakUpVisual = 1288;
// Above this height over the terrain (feet), and diving steeper than this (rad), no break-up.
constexpr float kBreakUpHeight = 500.0f;
constexpr float kBreakUpSteepestDive = 1.2217304f;

// The class word of a dive angle theta (rad, positive nose down), a bank phi (rad, positive right
// wing down) and a speed (ft/s).
int BreakUpClass(float theta, float phi, float speed);

// The aircraft's state the choice reads; `player` keeps the cockpit mark.
struct BreakUpState {
  float theta = 0.0f, phi = 0.0f, speed = 0.0f;
  bool player = false;
};

// Fills the table (at most kMaxBreakUpParts) for the state and reduces the model mask to the
// remainder part; the number of parts. Draws from the process's 15-bit generator.
int PickBreakUpParts(const BreakUpState& state, BreakUpPart parts[kMaxBreakUpParts], int* modelMask);
// One part of the channels in the style, when they meet the mask (1), else nothing (0).
int MakeBreakUpPart(BreakUpPart* part, int channels, int style, int mask, float speed, bool player);

// The model switches of a part's drawable beyond switch 0 (which takes the channels): bit n set
// shows the cut face behind switch n (1..4).
uint32_t BreakUpCutFaces(int channels);
