// Effects built and destroyed on two threads at once (the sim loop's and the campaign's): the
// budget's counters stay consistent and, under the thread sanitizer, race-free.
#include <thread>
#include <vector>

#include "SfxTestSupport.h"

namespace {

class SfxThreadsTest : public SfxTest {};

void BuildMany(int seed) {
  const float at[3] = {1000.0f + static_cast<float>(seed), 2000.0f, -300.0f};
  const float v[3] = {10.0f, 0.0f, -5.0f};
  for (int i = 0; i < 300; ++i) {
    SfxClass puff(72, at, 1.0f, 5.0f);
    SfxClass piece(62, 35, at, v, 2.0f, 3.0f);
    SfxClass chain(42, at, 3, 0.3f);
    if (SfxBusy(72, 62)) return;  // the budget is read while the other thread writes it
  }
}

TEST_F(SfxThreadsTest, TwoThreadsBuildingEffectsKeepTheBudgetExact) {
  std::thread other(BuildMany, 1);
  BuildMany(2);
  other.join();
  EXPECT_EQ(SfxLive(), 0);
  EXPECT_EQ(SfxOfType(72), 0);
  EXPECT_GE(sfxLiveMax.load(), 3);
  EXPECT_LE(sfxLiveMax.load(), 6);
  EXPECT_GE(sfxTypeMax[62].load(), 1);
}

}  // namespace
