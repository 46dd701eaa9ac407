/*
 * Drives the map's layer menu as a user would and follows each click to three places: the map
 * itself, the option words in gPlayerOptions and the options file on disk. A click flips the
 * item's state before it runs the callback, and the callbacks installed by HookupCampaignMapMenu
 * do the rest. The reverse path is covered too, where ApplyMapOptions turns stored words into
 * visible layers and checked items. Some items write the file at once while others change only the
 * options in memory, so the tests compare the two. The last test pins the byte layout of the file.
 */
#include "ui/screens/map/MapOptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "MapFixture.h"
#include "OptionsTestSupport.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"

namespace {

// Toggle items only. The ground levels 86030 to 86032 are radio items, so SetUp adds them
// separately and puts them in one group.
constexpr int32_t kLayerItems[] = {40085, 86019, 86020, 86021, 86022, 86023, 86024, 86025, 86026, 86027,
                                   86028, 86029, 86049, 86050, 86033, 86034, 86035, 86037, 86039, 86040,
                                   86041, 86042, 86043, 86044, 86051, 86010, 86124, 86125, 86045, 86046,
                                   86047, 86048, 86052, 86053, 86054, 86055, 86100};

// The map on its window, menu 86000 with every layer item, and the pilot's options folder.
class MapOptionsTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    folder.SetUpFolder();
    // The options are global, so each test starts from default ones; a layer left on by another
    // test would show up in the saved words.
    gPlayerOptions = PlayerOptionsClass();
    std::strcpy(LogBook.OptionsFile, "ace");
    popups.Setup(&listed.handler);
    auto* menu = new C_PopupMenu();
    menu->Setup(kMapMenuID, 0, &listed.handler, 0, 0, 0, 0);
    for (int32_t item : kLayerItems) menu->AddItem(item, C_TYPE_TOGGLE, "item", 0);
    for (int32_t item : {86030, 86031, 86032}) {
      menu->AddItem(item, C_TYPE_RADIO, "level", 0);
      menu->SetItemGroup(item, 1);
    }
    popups.AddMenu(menu);
    gPopupMgr = &popups;
    oldUnidentified_ = g_nUnidentifiedInUI;
    // Must be zero before the hookup, which reads it to decide whether item 86051 gets a callback.
    g_nUnidentifiedInUI = 0;
    Open(64, 32);
    // Comes last because it takes no arguments: the menu, the popup manager and the map it works
    // on must all be in place.
    HookupCampaignMapMenu();
  }
  void TearDown() override {
    // The global is cleared before the manager it points to is cleaned up.
    gPopupMgr = nullptr;
    g_nUnidentifiedInUI = oldUnidentified_;
    gMapIdentifySwitch = false;
    popups.Cleanup();
    MapTest::TearDown();
    folder.TearDownFolder();
  }
  C_PopupMenu* Menu() { return popups.FindMenu(kMapMenuID); }
  // A click on a toggle item: its state flips, then its callback runs.
  void Click(int32_t item) {
    // The item must have a callback, which is not so for 86051 until unidentified contacts are
    // switched on. Only the lowest bit of the state means checked.
    C_PopupMenu* menu = Menu();
    menu->SetItemState(item, (menu->GetItemState(item) & 1) != 0 ? 0 : 1);
    menu->FindItem(item)->callback(item, 0, menu);
  }
  // Reads the file into a fresh object, so the result shows what was written and not what
  // gPlayerOptions holds.
  PlayerOptionsClass Saved() {
    PlayerOptionsClass read;
    read.LoadOptions("ace");
    return read;
  }

  // Another fixture used as a plain member. Its protected helpers are made public by the using
  // lines, SetUp and TearDown are reached through wrappers, and TestBody is defined because
  // gtest's Test is abstract without it.
  struct Folder : OptionsFolderTest {
    using OptionsFolderTest::debug;
    using OptionsFolderTest::ReadConfig;
    using OptionsFolderTest::WriteConfig;
    void SetUpFolder() { SetUp(); }
    void TearDownFolder() { TearDown(); }
    void TestBody() override {}
  } folder;
  C_PopupManager popups;
  int oldUnidentified_ = 0;
};

TEST_F(MapOptionsTest, ThreatKindFourAfterTwoLeavesOnlyFourInTheMaskAndTheFile) {
  Click(86046);  // kind 2, enemy
  EXPECT_EQ(map->ThreatMask(), 2u);
  EXPECT_EQ(gMapThreatSide, 0);
  // The second click unchecks the enemy item, so only the friendly one is checked when the next
  // callback runs.
  Click(86046);
  Click(86054);  // kind 4, friendly
  EXPECT_EQ(map->ThreatMask(), 4u);
  EXPECT_EQ(gMapThreatSide, 1);
  EXPECT_EQ(gPlayerOptions.MapOptions.threats, 4u);
  EXPECT_EQ(Saved().MapOptions.threats, 4u) << "written at once";
  Click(86054);  // none checked
  EXPECT_EQ(map->ThreatMask(), 0u);
  EXPECT_EQ(Saved().MapOptions.threats, 0u);
}

TEST_F(MapOptionsTest, LayerItemsSwitchTheirListsAndTheirOptionWords) {
  // An option bit is not always the list's index: 256 is bit 8 but switches list 9. For flights
  // 64, bit 6, switches list 3, and for task forces 4, bit 2, switches list 1.
  Click(86023);  // objectives 256, list 9
  EXPECT_TRUE(map->GetTeam(0).objectives->shown[9]);
  Click(86033);  // ground kind 2
  Click(86040);  // flights 64
  Click(86044);  // task forces 4
  const MapOptionBits saved = Saved().MapOptions;
  EXPECT_EQ(saved.objectives, 256u);
  EXPECT_EQ(saved.ground, 2u);
  EXPECT_EQ(saved.flights, 64u);
  EXPECT_EQ(saved.taskForces, 4u);
  EXPECT_TRUE(map->GetTeam(6).flights->shown[3]);
  EXPECT_TRUE(map->GetTeam(6).taskForces->shown[1]);
  Click(86023);
  EXPECT_FALSE(map->GetTeam(0).objectives->shown[9]);
  EXPECT_EQ(Saved().MapOptions.objectives, 0u);
  // The ground level and the switches are kept without writing the file.
  Menu()->SetItemState(86032, 1);
  Menu()->FindItem(86032)->callback(86032, 0, Menu());
  Click(86010);
  EXPECT_EQ(map->GroundLevel(), 2);
  EXPECT_EQ(gPlayerOptions.MapOptions.groundLevel, 2u);
  EXPECT_EQ(gPlayerOptions.MapOptions.labels, 1u);
  // The file still has level 0 although memory has 2, because the last write came from the second
  // click on 86023, before the level was changed.
  EXPECT_EQ(Saved().MapOptions.groundLevel, 0u);
}

TEST_F(MapOptionsTest, TheIdentificationItemIsInstalledOnlyForUnidentifiedContacts) {
  // SetUp hooked the menu with the setting at zero, so the item exists but has no callback.
  EXPECT_EQ(Menu()->FindItem(86051)->callback, nullptr);
  g_nUnidentifiedInUI = 1;
  HookupCampaignMapMenu();
  // Forced off so that the click, which checks the item, makes a visible change.
  gMapIdentifySwitch = false;
  Click(86051);
  EXPECT_TRUE(gMapIdentifySwitch);
  EXPECT_EQ(Saved().MapOptions.flights, MapOptionBits::kIdentifySwitch);
  g_nUnidentifiedInUI = 0;
}

TEST_F(MapOptionsTest, ApplyingTheOptionsShowsTheLayersAndChecksTheItems) {
  MapOptionBits& options = gPlayerOptions.MapOptions;
  options.objectives = 2 | 4096;
  options.ground = 1;
  // 128 is bit 7 of the option word and arrives as bit 4 of the map's flight mask, an offset of
  // three. Likewise task force option 2, bit 1, becomes mask 1.
  options.flights = 128;
  options.taskForces = 2;
  options.threats = 2 | 8;  // the last set bit wins
  options.groundLevel = 1;
  options.bullseye = 1;
  ApplyMapOptions();
  EXPECT_TRUE(map->GetTeam(3).objectives->shown[1]);
  EXPECT_TRUE(map->GetTeam(3).objectives->shown[12]);
  EXPECT_EQ(Menu()->GetItemState(86019) & 1, 1);
  EXPECT_EQ(Menu()->GetItemState(86050) & 1, 1);
  EXPECT_EQ(Menu()->GetItemState(86020) & 1, 0);
  EXPECT_EQ(map->GroundMask(), 1u);
  EXPECT_EQ(map->FlightMask(), 1u << 4);
  EXPECT_EQ(map->TaskForceMask(), 1u);
  EXPECT_EQ(map->ThreatMask(), 8u);
  EXPECT_EQ(map->GroundLevel(), 1);
  EXPECT_TRUE(map->BullseyeShown());
  EXPECT_FALSE(map->LabelsShown());
  EXPECT_TRUE(gMapIdentifySwitch) << "the switch starts on";
  // A ground level outside 0..2 changes nothing.
  options.groundLevel = 7;
  ApplyMapOptions();
  EXPECT_EQ(map->GroundLevel(), 1);
}

TEST_F(MapOptionsTest, TheOptionsFileKeepsTheMapBitsAfterTheOlderRecord) {
  MapOptionBits& options = gPlayerOptions.MapOptions;
  options = MapOptionBits{0x3FFF, 7, 6, 8, 0x100000F4, 2, 1, 0, 1};
  ASSERT_EQ(SaveMapOptions(), 1);
  const std::vector<uint8_t> bytes = folder.ReadConfig("ace.pop2");
  // 456 bytes of the older record, six words of four bytes and three single bytes make 483; one
  // more byte rounds the size up to 484. The words start at 456 and the single bytes at 480.
  ASSERT_EQ(bytes.size(), 484u);
  const uint32_t words[] = {0x3FFF, 7, 6, 8, 0x100000F4, 2};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(static_cast<uint32_t>(I32At(bytes, 456 + 4 * i)), words[i]) << i;
  EXPECT_EQ(bytes[480], 1);
  EXPECT_EQ(bytes[481], 0);
  EXPECT_EQ(bytes[482], 1);
  const MapOptionBits read = Saved().MapOptions;
  EXPECT_EQ(read.objectives, 0x3FFFu);
  EXPECT_EQ(read.flights, 0x100000F4u);
  EXPECT_EQ(read.frontLine, 1);
  // A file of the older 456-byte record loads with every map layer off.
  folder.WriteConfig("ace.pop2", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 456));
  const PlayerOptionsClass older = Saved();
  EXPECT_EQ(older.MapOptions.objectives, 0u);
  EXPECT_EQ(older.MapOptions.bullseye, 0);
  // The shorter file must also load without the size complaint in the debug text; default values
  // alone would not show that it was accepted.
  EXPECT_EQ(folder.debug.find("no size"), std::string::npos);
}

}  // namespace
