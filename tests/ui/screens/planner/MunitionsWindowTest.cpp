// Window 16000 made in code over a flight of the test world: locked or editable by the time left
// before take-off, the countdown's colours, the gross weight's colour.
#include "ui/screens/planner/MunitionsWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FlightWorld.h"
#include "app/ConfigVars.h"
#include "campaign/core/CampaignCore.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/planner/MunitionsWorkingCopy.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"
#include "app/GlobalSettings.h"
#include "resmgr/ResMgr.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Ids of the text controls that SetUp creates. Text() can find only these, so a test that reads
// another id must add it here first.
constexpr int32_t kTexts[] = {13110, 18002, 18341, 16004, 16005, 18104, 16006, 16007, 16008};

class MunitionsWindowTest : public FlightWorldTest {
 protected:
  // Builds the window by hand: the handler is made current first, then the texts are added, then
  // the window is given to the handler. The three strings are set to known words so that the tests
  // can tell the states apart by what is shown. The campaign clock is put at ten minutes, and the
  // tests express take-off times relative to it.
  void SetUp() override {
    FlightWorldTest::SetUp();
    gMainHandler = &handler_;
    window_.Setup(16000, 0, 900, 680);
    for (const int32_t id : kTexts) {
      auto* text = new C_Text();
      text->Setup(id, C_TYPE_NORMAL);
      text->SetFixedWidth(80);
      // The countdown is the only text in cluster 0; the others go to cluster -100.
      text->SetCluster(id == 18002 ? 0 : -100);
      window_.AddControl(text);
    }
    EXPECT_EQ(handler_.AddWindow(&window_, 0), 1);
    strings.SetString(124, "time up");
    strings.SetString(125, "editable");
    strings.SetString(126, "locked");
    CurrentCampaign().SetCurrentTime(10 * kCampaignMinute);
  }
  // Takes things down in the reverse order of SetUp. The window leaves the handler before its
  // controls are cleaned up, and the global pointer is cleared because handler_ is a member that
  // dies with the fixture.
  void TearDown() override {
    MunitionsCopy().Reset();
    handler_.RemoveWindow(&window_);
    window_.Cleanup();
    gMainHandler = nullptr;
    FlightWorldTest::TearDown();
  }
  // Gives null when the id is not in the window or is not a C_Text. Shown and Colour use the
  // result unchecked, so they need an id from kTexts.
  C_Text* Text(int32_t id) { return dynamic_cast<C_Text*>(window_.FindControl(id)); }
  // A null text is turned into an empty string, since a std::string must not be built from a null
  // pointer.
  std::string Shown(int32_t id) { return Text(id)->GetText() != nullptr ? Text(id)->GetText() : ""; }
  uint32_t Colour(int32_t id) { return Text(id)->GetTextOutput()->GetFgColor(); }

  C_Handler handler_;
  C_Window window_;
};

TEST_F(MunitionsWindowTest, TheTimeLeftBeforeTakeOffLocksTheWindowOrColoursTheCountdown) {
  // The seconds in the cases are worked out from a limit of 120, so another setting would make
  // them meaningless and the test stops here.
  ASSERT_EQ(g_nLoadoutTimeLimit, 120);
  struct Case {
    int seconds;
    const char* editing;
    bool timeUp;
    uint32_t colour;
  };
  // Each pair of cases sits on either side of a boundary. Below 120 s the window is locked, and
  // exactly 120 s still counts as editable. The colour is 0x0000FF up to 180 s, 0x00FFFF up to 240
  // s and 0x00FF00 from 241 s, so the steps lie 60 and 120 s above the limit.
  const Case cases[] = {
      {119, "locked", true, 0x0000FF}, {120, "editable", false, 0x0000FF}, {180, "editable", false, 0x0000FF},
      {181, "editable", false, 0x00FFFF}, {240, "editable", false, 0x00FFFF}, {241, "editable", false, 0x00FF00},
  };
  for (const Case& c : cases) {
    // The campaign clock stands still during the loop, so the time left is exactly c.seconds. The
    // cast comes before the multiplication so that the product is computed as a CampaignTime.
    const CampaignTime takeoff = CurrentCampaign().CurrentTime.load() + static_cast<CampaignTime>(c.seconds) * kCampaignSecond;
    FlightClass* flight = Flight({{1, 0}, {2, 0}}, 2, 1, takeoff);
    ShowMunitionsWindow(flight->Id());
    EXPECT_EQ(Shown(18341), c.editing) << c.seconds;
    EXPECT_EQ(Shown(18002) == "time up", c.timeUp) << c.seconds;
    EXPECT_EQ(Colour(18002), c.colour) << c.seconds;
  }
}

// Moves the clock by hand and calls the timer callback directly, so nothing here depends on real
// time. From 300 s left the countdown passes through 200 s to 110 s, which is under the limit of
// 120.
TEST_F(MunitionsWindowTest, TheCountdownStopsAndLocksTheWindowWhenTheTimeRunsOut) {
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  FlightClass* flight = Flight({{1, 0}, {2, 0}}, 2, 1, now + 300 * kCampaignSecond);
  ShowMunitionsWindow(flight->Id());
  C_Base* timer = window_.FindControl(18002);
  ASSERT_NE(timer->GetFlags() & C_BIT_TIMER, 0u);
  EXPECT_EQ(Colour(18002), 0x00FF00u);
  CurrentCampaign().SetCurrentTime(now + 100 * kCampaignSecond);  // 200 s left
  MunitionsTimer(18002, 0, timer);
  EXPECT_EQ(Colour(18002), 0x00FFFFu);
  CurrentCampaign().SetCurrentTime(now + 100 * kCampaignSecond + 500);  // within the second: no run
  MunitionsTimer(18002, 0, timer);
  EXPECT_EQ(Colour(18002), 0x00FFFFu);
  CurrentCampaign().SetCurrentTime(now + 190 * kCampaignSecond);  // 110 s left
  MunitionsTimer(18002, 0, timer);
  EXPECT_EQ(Shown(18002), "time up");
  // Once time is up the callback clears the control's own timer bit, which was set when the window
  // was shown.
  EXPECT_EQ(timer->GetFlags() & C_BIT_TIMER, 0u);
}

TEST_F(MunitionsWindowTest, WithoutAFlightTheTextsAreEmpty) {
  // A default id names no flight. The texts then hold a single space rather than an empty string,
  // and no aircraft is selected.
  OpenMunitionsWindow(VU_ID{});
  EXPECT_EQ(Shown(18002), " ");
  EXPECT_EQ(Shown(18341), " ");
  EXPECT_FALSE(MunitionsCopy().selected[0]);
}

TEST_F(MunitionsWindowTest, OnePoundOverTheMaximumTurnsTheGrossWeightRed) {
  MunitionsWorkingCopy& copy = MunitionsCopy();
  copy.Reset();
  copy.aircraftCount = 1;
  copy.selected[0] = true;
  // The order is maximum, empty weight, internal fuel. With no stores and the full fuel that a
  // reset copy starts with, the gross weight is 19000 + 1001 = 20001, one above the maximum of
  // 20000.
  copy.aircraftClass.weights = {20000, 19000, 1001};
  RefreshMunitionsTexts(&window_, false);
  EXPECT_EQ(Shown(16005), "20001");
  EXPECT_EQ(Colour(16005), 0x0000FFu);
  // With the maximum raised to 20001 the two are equal, and equal is not overweight, so the normal
  // colour returns.
  copy.aircraftClass.weights = {20001, 19000, 1001};
  RefreshMunitionsTexts(&window_, false);
  EXPECT_EQ(Colour(16005), static_cast<uint32_t>(g_nUIMunitionWeightOKColor));
  EXPECT_EQ(Shown(16004), "20001");
  EXPECT_EQ(Shown(16008), "  1.0");
}

}  // namespace

namespace {

// Weapons 1..8 by class type (and sub-type), a weapon list of three of them on hardpoint 2.
class StoresFromClassData : public ::testing::Test {
 protected:
  // Fills the global class tables with just enough for BuildStoresList. Weapon n points through
  // Index to class entry 10 + n, so weapon 8 uses entry 18; both tables must be resized before
  // they are indexed.
  void SetUp() override {
    gClassTables.entries.resize(30);
    gClassTables.weapons.resize(12);
    struct W {
      int weapon, type, subtype;
      uint16_t flags;
      const char* name;
    };
    const W weapons[] = {{1, 6, 1, 0, "AIM-9"},   {2, 6, 2, 0, "AGM-65"}, {3, 2, 0, 0, "MK-82"},
                         {4, 3, 0, 0, "ALQ-131"}, {5, 4, 0, 0, "TANK"},   {6, 5, 0, 0, "GBU-12"},
                         {7, 9, 0, 0, "CAMERA"},  {8, 6, 1, 4, "FLARE"}};
    for (const W& w : weapons) {
      ClassTableEntry& e = gClassTables.entries[static_cast<size_t>(10 + w.weapon)];
      e.vuClassData.classInfo[2] = static_cast<uint8_t>(w.type);
      e.vuClassData.classInfo[3] = static_cast<uint8_t>(w.subtype);
      WeaponClassData& d = gClassTables.weapons[static_cast<size_t>(w.weapon)];
      d.Index = static_cast<int16_t>(10 + w.weapon);
      d.Flags = w.flags;
      // Only the tank gets a Strength; the test expects to find it again as the store's capacity.
      d.Strength = w.weapon == 5 ? 2000 : 0;
      std::snprintf(d.Name, sizeof d.Name, "%s", w.name);
    }
    gClassTables.weaponLists.resize(2);
    WeaponListData& list = gClassTables.weaponLists[1];
    // The quantities rise with the position: weapon 4 gets 1, weapon 8 gets 2 and weapon 3 gets 3.
    // Different numbers show which entry a maximum came from.
    const int listed[] = {4, 8, 3};
    for (int k = 0; k < 3; ++k) {
      list.WeaponId[k] = static_cast<int16_t>(listed[k]);
      list.Quantity[k] = static_cast<uint8_t>(k + 1);
    }
    MunitionsWorkingCopy& copy = MunitionsCopy();
    copy.Reset();
    MunitionsAircraftClass cls;
    const int own[] = {1, 1, 2, 3, 4, 5, 6, 7};  // hardpoint 2 takes weapon list 1
    for (int h = 1; h <= 8; ++h) {
      cls.weapon[h] = static_cast<int16_t>(own[h - 1]);
      cls.maxCount[h] = 2;
    }
    // This marker changes the meaning of weapon[2]: the 1 stored there is now the index of a
    // weapon list and no longer weapon 1.
    cls.maxCount[2] = VehicleClassData::kWeaponList;
    copy.SetAircraftClass(cls);
  }
  // The working copy and the class tables are both global, so anything left in them would reach
  // the next test.
  void TearDown() override {
    MunitionsCopy().Reset();
    gClassTables.Clear();
  }
};

TEST_F(StoresFromClassData, KindsAndCategoriesComeFromTheWeaponsClasses) {
  BuildStoresList();
  StoresList& stores = MunitionsCopy().stores;
  struct Expect {
    int weapon, kind, category;
  };
  // Kind and category are separate results. Weapons 1 and 2 are both airToAir, but their sub-types
  // 1 and 2 put them in categories 0 and 1. Weapon 8 has the same type and sub-type as weapon 1,
  // and only its flag moves it to other and category 2.
  const Expect expected[] = {
      {1, StoreKind::airToAir, 0}, {2, StoreKind::airToAir, 1}, {3, StoreKind::bomb, 1},
      {4, StoreKind::pod, 1},      // from the weapon list: type 3 is a pod there
      {5, StoreKind::fuelTank, 2}, {6, StoreKind::guided, 1},   {7, StoreKind::other, 2},
      {8, StoreKind::other, 2},    // weapon flag 4 from the list
  };
  for (const Expect& e : expected) {
    StoresEntry* entry = stores.Find(e.weapon);
    ASSERT_NE(entry, nullptr) << e.weapon;
    EXPECT_EQ(entry->kind, e.kind) << e.weapon;
    EXPECT_EQ(stores.Category(entry), e.category) << e.weapon;
  }
  EXPECT_EQ(stores.Find(5)->capacity, 2000);
  EXPECT_EQ(stores.Find(4)->maxCount[2], 1);  // the list's counts
  // Weapon 3 is found twice, in the list on hardpoint 2 and directly on hardpoint 4. It stays one
  // entry with a maximum for each hardpoint, 3 and 2.
  EXPECT_EQ(stores.Find(3)->maxCount[2], 3);
  EXPECT_EQ(stores.Find(3)->maxCount[4], 2);
  EXPECT_EQ(stores.Find(8)->maxCount[2], 2);
  // Category 1 in name order.
  std::vector<std::string> names;
  // Next() takes no argument, so the list itself remembers the position; starting a second walk
  // inside this loop would disturb it.
  for (StoresEntry* e = stores.First(1); e != nullptr; e = stores.Next()) names.emplace_back(e->name);
  EXPECT_EQ(names, (std::vector<std::string>{"AGM-65", "ALQ-131", "GBU-12", "MK-82"}));
}

}  // namespace

namespace {

// The sample theater's fighter (vehicle class 17): AIM-9M rails on 1 and 9, weapon list 1 (AIM-9M, AIM-120 or
// Mk-84) on 2 and 8, a Mk-84 each on 3, 4, 6 and 7.
class SampleFighterStores : public ::testing::Test {
 protected:
  // Reads the real tables from the sample data. The folders must be set before ResInit, and the
  // resource manager is needed only while the tables are read, so it is closed before the tests
  // run.
  void SetUp() override {
    gFolders.data = CALIX_SAMPLE_DATA;
    gFolders.object = std::string(CALIX_SAMPLE_DATA) + "\\terrdata\\objects";
    gFolders.campaignSave = std::string(CALIX_SAMPLE_DATA) + "\\Campaign\\Save";
    ResInit(nullptr);
    ClassTablesProblem problem;
    ASSERT_TRUE(ReadClassTables("Vortan4", gClassTables, &problem)) << problem.message << ": " << problem.detail;
    ResExit();
    MunitionsCopy().Reset();
  }
  void TearDown() override {
    MunitionsCopy().Reset();
    gClassTables.Clear();
    gFolders = ProgramFolders{};
  }
  // Walks all categories and gives the first entry with exactly this name, or null. It uses the
  // list's own position, so it must not be called from inside another walk of the same list.
  static StoresEntry* Named(const char* name) {
    for (StoresEntry* e = MunitionsCopy().stores.First(StoresList::kAll); e != nullptr; e = MunitionsCopy().stores.Next()) {
      if (std::string(e->name) == name) return e;
    }
    return nullptr;
  }
};

TEST_F(SampleFighterStores, TheFightersStationsGiveItsStoresList) {
  MunitionsWorkingCopy& copy = MunitionsCopy();
  copy.SetAircraftClass(AircraftClassOf(17));
  // The highest station used is 9, and index 0 is counted too, which makes 10. The mask 0x3FE has
  // bits 1 to 9 set: every station is external.
  EXPECT_EQ(copy.hardpoints, 10);
  EXPECT_EQ(copy.aircraftClass.externalMask, 0x3FE);
  BuildStoresList();
  StoresEntry* missile = Named("AIM-9M");
  StoresEntry* bomb = Named("Mk-84");
  StoresEntry* radarMissile = Named("AIM-120");
  ASSERT_NE(missile, nullptr);
  ASSERT_NE(bomb, nullptr);
  ASSERT_NE(radarMissile, nullptr);
  EXPECT_EQ(missile->kind, StoreKind::airToAir);
  EXPECT_EQ(copy.stores.Category(missile), 0);
  EXPECT_EQ(bomb->kind, StoreKind::bomb);
  EXPECT_EQ(copy.stores.Category(bomb), 1);
  // The maxima combine a station's own weapon with the list on 2 and 8, so the missile appears on
  // four stations and the bomb on six. Station 5 takes none of the three.
  for (int h = 1; h <= 9; ++h) {
    EXPECT_EQ(missile->maxCount[h], h == 1 || h == 2 || h == 8 || h == 9 ? 1 : 0) << h;
    EXPECT_EQ(bomb->maxCount[h], h >= 2 && h <= 8 && h != 5 ? 1 : 0) << h;
    EXPECT_EQ(radarMissile->maxCount[h], h == 2 || h == 8 ? 1 : 0) << h;
  }
}

}  // namespace
