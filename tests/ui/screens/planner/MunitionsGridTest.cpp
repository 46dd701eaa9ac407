/*
 * Checks which pictures a hardpoint's button gets and where that button stands in the grid. The
 * picture set depends on the kind of store, the maximum, the hardpoint's place among the others
 * and whether it is external, and a button state then picks one picture from the set. The tests
 * call free functions with literal numbers, so they need no window and no loaded aircraft.
 */
#include "ui/screens/planner/MunitionsGrid.h"

#include <gtest/gtest.h>

#include "app/ConfigVars.h"
#include "ui/screens/planner/StoresList.h"

namespace {

TEST(HardpointButtonImages, FollowKindMaximumAndSide) {
  struct Case {
    const char* what;
    int kind, maximum, hardpoint, hardpoints;
    bool external;
    int state;
    int32_t image;
  };
  // Odd and even states lead to different pictures even at the top of the range: twelve bombs give
  // 200032 for state 19 and 200030 for state 20.
  const Case cases[] = {
      {"internal", StoreKind::bomb, 4, 1, 9, false, 0, 200083},
      {"internal 3", StoreKind::bomb, 4, 1, 9, false, 3, 200086},
      {"pod", StoreKind::pod, 3, 2, 9, true, 1, 200041},
      {"tank", StoreKind::fuelTank, 1, 5, 9, true, 2, 200002},
      {"single missile", StoreKind::airToAir, 1, 5, 9, true, 3, 200020},
      {"two missiles low", StoreKind::airToAir, 2, 2, 9, true, 4, 200010},
      {"two missiles middle", StoreKind::airToAir, 2, 4, 8, true, 4, 200022},
      {"two missiles high", StoreKind::airToAir, 2, 7, 9, true, 0, 200013},
      {"two bombs middle as low", StoreKind::bomb, 2, 4, 8, true, 5, 200036},
      {"two bombs high", StoreKind::bomb, 2, 6, 8, true, 1, 200049},
      {"three missiles middle", StoreKind::airToAir, 3, 4, 8, true, 5, 200024},
      {"three bombs high", StoreKind::bomb, 3, 6, 8, true, 4, 200050},
      {"three bombs", StoreKind::bomb, 3, 1, 8, true, 7, 200028},
      {"four low", StoreKind::bomb, 4, 1, 8, true, 7, 200082},
      {"four high", StoreKind::bomb, 4, 7, 8, true, 2, 200064},
      {"six high", StoreKind::bomb, 6, 7, 8, true, 11, 200055},
      {"six low", StoreKind::bomb, 6, 1, 8, true, 10, 200058},
      {"twelve", StoreKind::bomb, 12, 1, 8, true, 19, 200032},
      {"twelve even", StoreKind::bomb, 12, 1, 8, true, 20, 200030},
  };
  for (const Case& c : cases) {
    const HardpointButtonImages s = HardpointButtonImageSet(c.kind, c.maximum, c.hardpoint, c.hardpoints, c.external);
    EXPECT_EQ(s.state[c.state], c.image) << c.what;
    EXPECT_EQ(s.back, s.state[0]) << c.what;
  }
  EXPECT_EQ(HardpointButtonImageSet(StoreKind::bomb, 4, 1, 9, false).disabled, 200085);
  EXPECT_EQ(HardpointButtonImageSet(StoreKind::airToAir, 2, 4, 8, true).disabled, 200023);
  const HardpointButtonImages pod = HardpointButtonImageSet(StoreKind::pod, 3, 2, 9, true);
  // For a pod the set's maximum drops to 1, while the 3 passed in is kept in entryMaximum.
  EXPECT_EQ(pod.maximum, 1);
  EXPECT_EQ(pod.entryMaximum, 3);
}

TEST(HardpointColumns, PutHardpointOneRightmost) {
  // Eight and nine hardpoints both start four columns of 30 to the left; the odd count moves the
  // grid another 15, half a column.
  const int32_t x0 = (-15) + g_nMunitionUIWeaponsOffset - 4 * 30 + 255;  // nine hardpoints
  EXPECT_EQ(GridFirstColumn(9), x0);
  // Hardpoint 1 of 9 lies in column 8 counted from 0, hence 8 * 30.
  EXPECT_EQ(HardpointButtonX(9, 1), x0 + 8 * 30 - 29);
  EXPECT_GT(HardpointButtonX(9, 1), HardpointButtonX(9, 8));
  EXPECT_EQ(GridFirstColumn(8), g_nMunitionUIWeaponsOffset - 4 * 30 + 255);
  // The hardpoint sits above the low 16 bits, so 3 and 77 give 196685.
  EXPECT_EQ(HardpointButtonId(3, 77), 3 * 65536 + 77);
}

}  // namespace
