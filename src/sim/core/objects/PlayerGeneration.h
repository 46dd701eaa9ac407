#pragma once
// Counts the sim driver's changes of its player vehicle: what is worked out of the player once
// holds while the count stays.
#include <cstdint>

uint32_t PlayerGeneration();
