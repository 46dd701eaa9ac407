#pragma once
// The realism rating of the simulation page: 100 less the penalties of the chosen list items and
// of every realism toggle that is not off, limited by the smallest cap among them, at least 1.
// Penalty and cap are user numbers 0 and 1 of each item or toggle (a cap of 0 is no cap; the
// flight model list's cap counts only at 99 or below). The presets' items 40328..40331 carry their
// rating threshold in user number 0.
#include <cstdint>

class C_Window;

inline constexpr int32_t kRealismBox = 70030;
inline constexpr int32_t kRealismPresetItems[] = {40328, 40329, 40330, 40331};

int32_t ComputeRealism(C_Window& window);
// Shows the rating in 70030, selects the preset it reaches; returns the rating.
int32_t ShowRealism(C_Window& window);
