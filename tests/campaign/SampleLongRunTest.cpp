// Days of the sample campaign left to itself headless: what the campaign keeps in memory stays
// bounded. Packages and the flights' other leftovers die and are taken out of the database once
// dead for the dead unit lifetime, so the database holds about as many entities, and as many
// packages, at the end of the third day as at the end of the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessSampleRun.h"
#include "campaign/entities/CampBase.h"
#include "platform/Rand.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

struct DatabaseCounts {
  int entities = 0;
  int packages = 0;
  int dead = 0;  // campaign units and objectives that are dead
};

DatabaseCounts CountDatabase() {
  DatabaseCounts counts;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    ++counts.entities;
    if (const auto* camp = dynamic_cast<CampBaseClass*>(entity); camp != nullptr) {
      counts.packages += camp->IsPackage() ? 1 : 0;
      counts.dead += camp->IsDead() ? 1 : 0;
    }
  }
  return counts;
}

class SampleLongRunTest : public HeadlessSampleTest {};

// A campaign that kept every package it made held nearly three times the first day's packages by the
// third day, and its memory grew with them.
TEST_F(SampleLongRunTest, TheDatabaseHoldsNoMoreOnTheThirdDayThanOnTheFirst) {
  platform::Srand(5);
  ASSERT_TRUE(StartSampleGame("Save0"));
  std::vector<DatabaseCounts> days;
  for (int day = 1; day <= 3; ++day) {
    RunHeadlessHours(24.0);
    days.push_back(CountDatabase());
  }
  const DatabaseCounts& first = days.front();
  ASSERT_GT(first.packages, 0) << "the first day made no packages";
  for (size_t day = 1; day < days.size(); ++day) {
    const std::string which = "day " + std::to_string(day + 1);
    EXPECT_LE(days[day].entities * 2, first.entities * 3) << which << " against the first's " << first.entities;
    EXPECT_LE(days[day].packages * 2, first.packages * 3) << which << " against the first's " << first.packages;
    EXPECT_LE(days[day].dead * 2, first.dead * 3) << which << " against the first's " << first.dead;
  }
  EndCampaign();
}

}  // namespace
