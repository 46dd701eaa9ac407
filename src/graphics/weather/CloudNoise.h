#pragma once
// The noise that softens the cloud layers' edges: a 16 x 16 table of depths in feet (300 to 900
// at even rows and columns, smoothed between), looked up every 100 ft and repeating every
// 1,500 ft in x and y (only the first 15 rows and columns are read).
#include "graphics/terrain/Tpoint.h"

constexpr int kCloudNoiseSide = 16;
using CloudNoiseTable = float[kCloudNoiseSide][kCloudNoiseSide];

// Fills the table from the C library's generator.
void BuildCloudNoise();
// The table (tests fill it with values of their own).
CloudNoiseTable& CloudNoiseValues();
// The noise depth at a point, in feet.
float CloudNoise(const Tpoint& point);
