// The program's start-up lets the sim start trails: a trail of the asked kind standing at its
// start, taking the points its owner adds and handed over to fade when the owner is done.
#include <gtest/gtest.h>

#include "graphics/sprites/DrawableTrail.h"
#include "shell/SubsystemHooks.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimHooks.h"

TEST(TrailStartup, TheSimStartsTrailsThatTakePointsAndFadeAway) {
  RegisterAllHooks();
  // Gun smoke, a missile's exhaust and a contrail kind.
  for (const int kind : {11, 2, 16}) {
    DrawableTrail* trail = simhook::StartTrail(kind, 100.0f, 200.0f, -300.0f);
    ASSERT_NE(trail, nullptr) << "kind " << kind;
    EXPECT_EQ(trail->Kind(), kind);
    EXPECT_FLOAT_EQ(trail->X(), 100.0f);
    EXPECT_FLOAT_EQ(trail->Y(), 200.0f);
    EXPECT_FLOAT_EQ(trail->Z(), -300.0f);
    EXPECT_EQ(trail->PointCount(), 0);
    // Outside a flight there is no main viewpoint: the trail is in no display list.
    EXPECT_EQ(trail->ParentList(), nullptr);
    simhook::AddTrailPoint(trail, 100.0f, 200.0f, -300.0f);
    simhook::AddTrailPoint(trail, 130.0f, 200.0f, -300.0f);
    ASSERT_EQ(trail->PointCount(), 2);
    EXPECT_FLOAT_EQ(trail->Head()->x, 130.0f);
    // The fading effect takes it over; outside a flight the effect is refused and the trail, in
    // no display list, is deleted at once, off the sim loop's thread too (no frame would take it;
    // the leak checker sees it go).
    simhook::FadeTrail(trail);
    EXPECT_EQ(OTWDriver.DeferredListChangeCount(), 0u);
  }
}
