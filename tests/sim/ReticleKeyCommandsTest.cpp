// The manual bombing reticle's keys through the program's key command table.
#include <gtest/gtest.h>

#include "SimKeysTestSupport.h"
#include "app/PlayerOptions.h"

namespace keystest {
namespace {

using ReticleKeysTest = SimKeysTest;

TEST_F(ReticleKeysTest, TheReticleKeysStepTheDepressionOnlyWithRealisticAvionics) {
  SetRealisticAvionics(false);
  Press("SimRetUp");
  EXPECT_EQ(hud->manReticleDepression, 0);
  SetRealisticAvionics(true);
  // The baseline is read once realistic avionics are on, so the two presses that follow must lower
  // the reticle by 0.2 in all, 0.1 for each step.
  const float top = hud->manReticleY;
  Press("SimRetUp");
  Press("SimRetUp");
  // Up counts downward from 0; the later press of SimRetDn takes one step back.
  EXPECT_EQ(hud->manReticleDepression, -2);
  EXPECT_NEAR(hud->manReticleY, top - 0.2f, 1e-5f);
  Call("SimRetDn", 0);
  EXPECT_EQ(hud->manReticleDepression, -2) << "a release does nothing";
  Press("SimRetDn");
  EXPECT_EQ(hud->manReticleDepression, -1);
}

}  // namespace
}  // namespace keystest
