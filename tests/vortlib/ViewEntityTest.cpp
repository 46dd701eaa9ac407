// The view entity's type and record, and its driver's cadence: the master runs at most every
// 2000 ms (500 ms on the game clock), with the velocity the move since the last check gives, and
// never for a jump.
#include <gtest/gtest.h>

#include "GameLayerFixture.h"
#include "vortlib/entities/ViewEntity.h"

namespace {

using namespace gamelayer;

// Counts the master's runs by the dead-reckoning step it makes.
class ViewEntityTest : public GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    view_ = new ViewEntity(ViewEntityType());
    driver_ = new ViewEntityDriver(view_);
    view_->SetDriver(driver_);
    ASSERT_EQ(vuDatabase->SilentInsert(view_), 1);
  }
  ViewEntity* view_ = nullptr;
  ViewEntityDriver* driver_ = nullptr;
};

TEST_F(ViewEntityTest, ItsTypeIsTheViewEntityClassAndItDoesNotRotate) {
  EXPECT_EQ(ViewEntityType(), gClassTables.cache.viewEntityClass + 100);
  EXPECT_EQ(view_->EntityType()->classInfo[VU_DOMAIN], 1);
  view_->SetRotationRates(1.0f, 2.0f, 3.0f);
  const std::vector<uint8_t> record = RecordOf(*view_);
  VuEntity* copy = CreateViewEntityFromRecord(ViewEntityType(), static_cast<uint16_t>(record.size()), record.data());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Id(), view_->Id());
  EXPECT_EQ(copy->YawDelta(), 0.0f);
  EXPECT_EQ(copy->RollDelta(), 0.0f);
  Release(copy);
  EXPECT_EQ(CreateViewEntityFromRecord(ViewEntityType(), 10, record.data()), nullptr);
}

TEST_F(ViewEntityTest, TheDriverChecksAtItsCadence) {
  const struct {
    const char* name;
    VU_TIME time;        // 0: the game clock
    VU_TIME gameTime;
    double x;            // where the entity is at the call
    bool checks;         // the driver took a check
    float velocity;      // the velocity it then set (each axis); -1 when none was set
  } steps[] = {
      {"the first check", 2001, 0, 0.5, true, 0.0f},
      {"1999 ms later", 4000, 0, 0.5, false, -1.0f},
      {"past the interval, 10 ft on", 4002, 0, 10.5, true, 0.001f},
      {"a jump of 5000 ft", 6003, 0, 5010.5, true, -1.0f},
      {"staying after the jump", 8004, 0, 5010.5, true, 0.0f},
      {"on the game clock, 500 ms on", 0, 8505, 5010.5, true, 0.0f},
      {"on the game clock, 400 ms on", 0, 8905, 5010.5, false, -1.0f},
  };
  for (const auto& step : steps) {
    vuxGameTime = step.gameTime;
    view_->SetPosition(step.x, 0.0, 0.0);
    view_->SetDelta(-1.0f, -1.0f, -1.0f);
    const VU_TIME before = driver_->LastCheck();
    driver_->Exec(step.time);
    EXPECT_EQ(driver_->LastCheck() != before, step.checks) << step.name;
    EXPECT_EQ(view_->XDelta(), step.velocity) << step.name;
    if (step.velocity >= 0.0f) {
      EXPECT_EQ(view_->ZDelta(), step.velocity) << step.name;
    }
  }
}

}  // namespace
