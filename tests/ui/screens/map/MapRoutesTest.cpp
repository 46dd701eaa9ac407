#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestImage.h"
#include "ToolkitFixture.h"
#include "UnitWorld.h"
#include "app/NamedCriticalSection.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/screens/map/C_Map.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/GameThreads.h"

namespace {

constexpr uint8_t kLanding = 7, kStrike = 4, kNav = 2;

class MapRoutesTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    Use565();
    strings.Setup(100);
    gStringTable = &strings;
    picture = std::make_unique<TestImage>(64, 64, std::vector<uint8_t>(64 * 64, 1),
                                          std::vector<uint16_t>{0x0000, 0x07E0}, false);
    listed.window->SetClientArea(0, 0, 200, 200, 0);
    map = std::make_unique<C_Map>();
    map->SetMapImage(picture->get());
    map->SetWindow(listed.window.get());
  }
  void TearDown() override {
    map.reset();
    listed.window->Cleanup();
    gStringTable = nullptr;
    UnitWorldTest::TearDown();
  }
  // A ground unit with waypoints of the actions at cells (10 + 5 n, 20).
  UnitClass* Route(const std::vector<uint8_t>& actions) {
    auto* unit = AddUnit<TestGroundUnit>(kArmorBattalion, 10, 20, 1);
    for (size_t n = 0; n < actions.size(); ++n) {
      unit->AddUnitWP(static_cast<GridIndex>(10 + 5 * n), 20, 1000, 300.0f, 1000 * (n + 1), 0, actions[n]);
    }
    return unit;
  }
  static std::string Label(const C_Waypoint* route, int32_t id) {
    const WaypointItem* item = route->FindID(id);
    if (item == nullptr) return "<none>";
    const char* text = item->Icon->GetLabel(0);
    return text != nullptr ? text : "";
  }

  C_StringTable strings;
  ListedWindow listed{300, 300};
  std::unique_ptr<TestImage> picture;
  std::unique_ptr<C_Map> map;
};

TEST_F(MapRoutesTest, AFiveWaypointRouteWithTheLandingFourthNumbersOneToFour) {
  for (uint8_t fifth : {kStrike, kNav}) {
    UnitClass* unit = Route({kNav, kNav, kNav, kLanding, fifth});
    ASSERT_EQ(map->SetCurrentEntity(unit->Id()), 1);
    const C_Waypoint* route = map->CurrentWaypoints();
    const int32_t base = unit->GetCampID() * 256;
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Label(route, base + n), std::to_string(n)) << n;
    // After the landing only a strike point is labelled (text 202, empty without a string table).
    EXPECT_EQ(Label(route, base + 5), "") << int(fifth);
    EXPECT_NE(route->FindID(base + 4 + WaypointItem::kMarkerBit), nullptr) << "the landing's marker";
    EXPECT_EQ(route->FindID(base + 2)->Group, base);
    EXPECT_NE(route->FindID(base + 2)->Flags & C_BIT_USELINE, 0u);
    EXPECT_EQ(route->FindID(base + 2 + WaypointItem::kLabelBit), nullptr) << "leg labels only for flights";
    // Map position: east feet, map height - north feet; bounds follow.
    const std::array<int32_t, 4> bounds = map->RouteBounds();
    EXPECT_LT(bounds[0], bounds[2]);
    EXPECT_EQ(bounds[1], bounds[3]) << "one row of cells";
  }
}

TEST_F(MapRoutesTest, TheNullIdEmptiesTheRouteAndReturnsZero) {
  UnitClass* unit = Route({kNav, kNav});
  ASSERT_EQ(map->SetCurrentEntity(unit->Id()), 1);
  EXPECT_FALSE(map->CurrentWaypoints()->Items().empty());
  EXPECT_EQ(map->SetCurrentEntity(VU_ID{}), 0);
  EXPECT_TRUE(map->CurrentWaypoints()->Items().empty());
  EXPECT_EQ(map->CurrentEntity(), VU_ID{});
  EXPECT_EQ(gCurrentMapEntity, VU_ID{});
  EXPECT_EQ(map->RouteBounds()[0], -1);
}

TEST_F(MapRoutesTest, TeamRoutesAreRebuiltForOneUnitOnly) {
  UnitClass* unit = Route({kNav, kNav, kNav});
  unit->SetUnitFlags(unit->GetUnitFlags() | 0x10);
  const int team = unit->GetTeam();
  ASSERT_EQ(map->RefreshTeamWaypoints(unit->Id()), 1);
  const C_Waypoint* route = map->GetTeam(team).waypoints.get();
  EXPECT_EQ(route->Items().size(), 3u);
  EXPECT_EQ(route->FindID(unit->GetCampID() * 256 + 1)->LineColor[0], 0xC0C0C0u);
  ASSERT_EQ(map->RefreshTeamWaypoints(unit->Id()), 1);
  EXPECT_EQ(route->Items().size(), 3u) << "the old items went first";
  EXPECT_EQ(map->RefreshTeamWaypoints(VU_ID{}), 0);
}

// One thread sets the current entity while another rebuilds a team route: both take the
// window's lock before the campaign's, so neither waits on the other for ever.
TEST_F(MapRoutesTest, CurrentEntityAndTeamRefreshTakeTheLocksInOneOrder) {
  NamedCriticalSection* saved = campCritical;
  campCritical = CreateNamedCriticalSection("campCritical");
  UnitClass* unit = Route({kNav, kNav, kNav});
  unit->SetUnitFlags(unit->GetUnitFlags() | 0x10);
  std::atomic<int> done{0};
  std::thread a([&] {
    for (int i = 0; i < 300; ++i) map->SetCurrentEntity(unit->Id());
    ++done;
  });
  std::thread b([&] {
    for (int i = 0; i < 300; ++i) map->RefreshTeamWaypoints(unit->Id());
    ++done;
  });
  a.join();
  b.join();
  EXPECT_EQ(done.load(), 2);
  DestroyNamedCriticalSection(campCritical);
  campCritical = saved;
}

}  // namespace
