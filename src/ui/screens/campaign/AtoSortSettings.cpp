/*
 * Keeps one program-wide copy of the sort settings, cleared before each load, so null or short
 * input leaves the rest zero.
 */
#include "ui/screens/campaign/AtoSortSettings.h"

#include <algorithm>

namespace {
std::array<uint8_t, kAtoSortSettingsSize> gSettings{};
}  // namespace

void ApplyAtoSortSettings(const uint8_t* settings, size_t size) {
  gSettings.fill(0);
  if (settings != nullptr) std::copy_n(settings, std::min(size, gSettings.size()), gSettings.begin());
}

const std::array<uint8_t, kAtoSortSettingsSize>& AtoSortSettings() { return gSettings; }
