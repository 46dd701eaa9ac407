#pragma once
// The effects' tests: an idle budget at level 5, a seeded generator, a driven sim clock, no wind,
// and a driver that queues effects. The children an effect queues are read from the budget's
// per-type counts, which count queued effects.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "sim/sfx/SfxClass.h"

class SfxTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // The per-type counts now; and what was queued since a snapshot (types with a positive change).
  static std::map<int, int> Counts();
  static std::map<int, int> QueuedSince(const std::map<int, int>& before);
  // The sounds played at a position since the fixture started (their ids, in order).
  static const std::vector<int>& Sounds();
  static void ClearSounds();
  // Runs the driver's effect pass once at the given clock (ms) with the given frame time.
  static void Frame(unsigned ms, float frameSeconds = 0.05f);
};

// The sprite's display time of a kind at a scale, as a freshly built sprite answers it.
float DisplayTimeOf(int kind, float scale);

// The queued effects of a type (oldest first), as the driver holds them.
std::vector<SfxClass*> QueuedOfType(int type);
// The driver's queue by type: what the last effect pass (or the calls since) queued.
std::map<int, int> QueuedTypes();
