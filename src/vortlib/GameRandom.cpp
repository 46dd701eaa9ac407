/*
 * Scales draws of the platform generator to small integers or floats, with each call consuming one
 * draw.
 */
#include "vortlib/GameRandom.h"

#include "platform/Rand.h"

namespace {

float UnitDraw() { return static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax); }

}  // namespace

int RandomInt3() { return static_cast<int>(UnitDraw() * 2.9999f); }
int RandomInt5() { return static_cast<int>(UnitDraw() * 4.9999f); }
int RandomInt6() { return static_cast<int>(UnitDraw() * 5.9999f); }
// The result falls as the draw rises: draw 0 gives 1.0, draw 32767 gives -1.0.
float RandomSigned() { return 1.0f - 2.0f * static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax); }
float RandomUnitFloat() { return static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax); }
