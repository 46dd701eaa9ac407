#pragma once
// Campaign grid cells and sim coordinates: cells of 3279.98 feet, x east and y north. Every game
// entity knows its cell (VortanEntity::GetLocation); the campaign works in cells throughout.
#include <cstdint>

using GridIndex = int16_t;

inline constexpr float kGridCellFeet = 3279.98f;

// The centre of a cell in feet.
inline float GridToFeet(GridIndex cell) { return cell * kGridCellFeet + kGridCellFeet / 2.0f; }
// The cell of a coordinate in feet (truncated).
inline GridIndex FeetToGrid(float feet) { return static_cast<GridIndex>(feet / kGridCellFeet); }
