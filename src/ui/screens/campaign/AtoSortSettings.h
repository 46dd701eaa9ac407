#pragma once
// The air tasking order lists' sort settings as the player's options keep them (28 bytes, zero
// in a new options file): taken when the options are loaded, read by the lists.
#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr size_t kAtoSortSettingsSize = 28;
void ApplyAtoSortSettings(const uint8_t* settings, size_t size);
const std::array<uint8_t, kAtoSortSettingsSize>& AtoSortSettings();
