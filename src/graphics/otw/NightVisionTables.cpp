#include "graphics/otw/NightVisionTables.h"

#include <atomic>

namespace {

// Set by the renderer's frame start on the drawing thread; the loader's threads only read it.
std::atomic<bool> gNightVisionTables{false};

}  // namespace

void SelectNightVisionTables(bool on) { gNightVisionTables.store(on, std::memory_order_relaxed); }
bool NightVisionTablesSelected() { return gNightVisionTables.load(std::memory_order_relaxed); }
