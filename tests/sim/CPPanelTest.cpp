// Panels: the border zones and their cursors, switching by direction and by click, the panel's
// viewports and mask, and the relit palette against numpy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "CockpitFileFixture.h"
#include "app/DisplayConfig.h"
#include "sim/cockpit/panels/CPPanel.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimLoopState.h"

namespace {

namespace K = CockpitRecordKind;

TEST(CockpitEdgeZone, PicksTheCornerTheMiddleOrTheOtherCorner) {
  struct Case {
    int p, a, c, expected;
  };
  // n = 1024: corners up to 256 and from 768.
  for (const Case& k : {Case{0, 1, 3, 1}, Case{256, 1, 3, 1}, Case{256, -1, 3, 2}, Case{257, 1, 3, 2}, Case{767, 1, 3, 2},
                        Case{768, 1, 3, 3}, Case{1023, 1, -1, 2}}) {
    // The middle zone's value is fixed at 2. A corner given as -1 has no neighbour and falls back
    // to it, as 256 does with a = -1 and 1023 with c = -1.
    EXPECT_EQ(EdgeZone(k.p, 1024, k.a, 2, k.c), k.expected) << k.p;
  }
}

TEST(CockpitViewports, ArtRectsBecomeNormalisedScreenCoordinates) {
  // The y axis points up and the screen's centre is 0: row 0 gives 1, row 384 of 768 gives 0, and
  // column 256 of 1024 gives -0.5.
  const CockpitViewport v = ConvertViewport({0, 384, 256, 768}, 1024, 768, 1.0f, 0, 0);
  EXPECT_FLOAT_EQ(v.top, 1.0f);
  EXPECT_FLOAT_EQ(v.bottom, 0.0f);
  EXPECT_FLOAT_EQ(v.left, -0.5f);
  EXPECT_FLOAT_EQ(v.right, 0.5f);
  // The offset is in screen pixels: 32 of a half height of 512 lowers the top from 1 to 0.9375.
  const CockpitViewport placed = ConvertViewport({0, 0, 0, 0}, 1280, 1024, 1.25f, 0, 32);
  EXPECT_FLOAT_EQ(placed.top, 1.0f - 32.0f / 512.0f);
}

// Panel 1100 with neighbours right 1300, down 1400, left 1200 (none up or on the diagonals);
// panel 1200 with its right neighbour 1100. The manager's border is 20 pixels; the screen 1024 x 768.
class PanelSwitching : public CockpitFileFixture {
 protected:
  void SetUp() override {
    CockpitFileFixture::SetUp();
    savedWidth_ = gDisplayConfig.widths[DisplayConfig::kSimMode];
    savedHeight_ = gDisplayConfig.heights[DisplayConfig::kSimMode];
    // The size is set before the cockpit is loaded, and the mouse positions and viewport values in
    // these tests are worked out for 1024 x 768.
    gDisplayConfig.widths[DisplayConfig::kSimMode] = 1024;
    gDisplayConfig.heights[DisplayConfig::kSimMode] = 768;
    CPPanelRecord forward = Panel(1100);
    // The neighbours run clockwise from up in steps of 45 degrees: 0 up, 2 right, 4 down, 6 left.
    // The odd places are the diagonals.
    forward.adjacent[2] = 1300, forward.adjacent[4] = 1400, forward.adjacent[6] = 1200;
    forward.viewports[2] = {120, 410, 352, 672};
    forward.maskTop = 360;
    forward.pan = 0.0f;
    CPPanelRecord left = Panel(1200);
    left.adjacent[2] = 1100;
    left.pan = -60.0f;
    CPPanelRecord right = Panel(1300), down = Panel(1400);
    down.cursor = -1;
    WriteCockpit({Record(K::manager, Manager(0, 4)), Record(K::panel, forward), Record(K::panel, left),
                  Record(K::panel, right), Record(K::panel, down)});
    Mount();
    manager_ = Load();
    manager_->SetActivePanel(1100);
    // SetActivePanel only notes the wanted panel; this call makes the switch. Without it the tests
    // would start with 1100 still pending.
    manager_->ActivatePendingPanel();
    saved_ = CurrentSimHooks();
    SimHooks hooks = saved_;
    // The hook captures nothing, so it can reach the list only because sounds_ is static. The list
    // is therefore shared between tests and has to be cleared in each set-up.
    hooks.playSfx = [](int id) { sounds_.push_back(id); };
    SetSimHooks(hooks);
    sounds_.clear();
    gSimLoopState = SimLoopState::flying;
  }
  void TearDown() override {
    gDisplayConfig.widths[DisplayConfig::kSimMode] = savedWidth_;
    gDisplayConfig.heights[DisplayConfig::kSimMode] = savedHeight_;
    // The loop state, display size and hooks belong to the whole process, so they are put back for
    // the tests that follow.
    gSimLoopState = SimLoopState::stopped;
    SetSimHooks(saved_);
    manager_.reset();
    CockpitFileFixture::TearDown();
  }
  // This does more than read: it first completes a pending switch. A test must call it after a
  // step or click before the new panel counts as active.
  int Active() {
    manager_->ActivatePendingPanel();
    return manager_->ActivePanelId();
  }

  std::unique_ptr<CockpitManager> manager_;
  SimHooks saved_;
  int savedWidth_ = 0, savedHeight_ = 0;
  static inline std::vector<int> sounds_;
};

TEST_F(PanelSwitching, ThePovHatStepsToNeighboursWithTheirSound) {
  // Hat angles are hundredths of a degree clockwise from up, so 4500 is up-right, 9000 right and
  // 27000 left.
  EXPECT_EQ(manager_->StepToNextPanel(4500, 512, 384), -1) << "no up-right neighbour";
  EXPECT_EQ(Active(), 1100);
  EXPECT_TRUE(sounds_.empty());
  EXPECT_EQ(manager_->StepToNextPanel(27000, 512, 384), 0);
  EXPECT_EQ(Active(), 1200);
  EXPECT_EQ(sounds_, (std::vector<int>{116}));
  // The record's pan is in degrees and the manager answers in radians, with left negative.
  EXPECT_FLOAT_EQ(manager_->GetPan(), -60.0f * 0.01745329f);
  EXPECT_EQ(manager_->StepToNextPanel(9000, 512, 384), 0);
  EXPECT_EQ(Active(), 1100);
  // Panel 1100 does have a left neighbour, so the refusal below can come only from the loop state.
  gSimLoopState = SimLoopState::menus;
  EXPECT_EQ(manager_->StepToNextPanel(27000, 512, 384), -1) << "only while flying";
}

TEST_F(PanelSwitching, BorderHoversShowArrowsAndClicksSwitch) {
  struct Case {
    const char* why;
    int flags, x, y;
    int cursor;
    int panelAfter;
  };
  const int press = CockpitMouse::press | CockpitMouse::first;
  // The cursor is the direction's index plus one: left 6 gives 7, right 2 gives 3, down 4 gives 5,
  // and 0 means no arrow. With a border of 20 pixels, x = 1019 lies in the right zone, which
  // begins near 1004.
  for (const Case& c : {Case{"hover at the left border, mid height", 1, 5, 384, 7, 1100},
                        Case{"hover at the right border", 1, 1019, 384, 3, 1100},
                        Case{"hover at the bottom, middle", 1, 512, 763, 5, 1100},
                        Case{"hover at the bottom-left corner: down-left missing, down", 1, 10, 763, 5, 1100},
                        Case{"hover at the top: no neighbour up", 1, 512, 5, 0, 1100},
                        Case{"hover inside", 1, 512, 384, 0, 1100},
                        Case{"a click inside", press, 512, 384, 0, 1100},
                        Case{"a click at the top left: no up-left, no up", press, 10, 5, 0, 1100},
                        Case{"a click at the left border", press, 5, 384, 0, 1200}}) {
    // Every case starts from 1100 again, since a click may have switched panels. The sounds are
    // cleared after the switch so that only the event under test is counted.
    manager_->SetActivePanel(1100);
    manager_->ActivatePendingPanel();
    sounds_.clear();
    EXPECT_EQ(manager_->HandleMouseEvent(c.flags, c.x, c.y), c.cursor) << c.why;
    EXPECT_EQ(Active(), c.panelAfter) << c.why;
    EXPECT_EQ(sounds_.size(), c.panelAfter != 1100 ? 1u : 0u) << c.why;
  }
}

TEST_F(PanelSwitching, APanelWithoutACursorTakesNoMouse) {
  manager_->SetActivePanel(1400);
  manager_->ActivatePendingPanel();
  // The answer is -1, not the 0 that an ordinary panel gives where it has no arrow to show.
  EXPECT_EQ(manager_->HandleMouseEvent(CockpitMouse::press | CockpitMouse::first, 512, 5), -1);
  EXPECT_EQ(Active(), 1400);
}

TEST_F(PanelSwitching, ThePanelGivesTheViewportsAndTheMask) {
  CockpitViewport hud;
  ASSERT_TRUE(manager_->GetViewportBounds(0, &hud));
  // Bounds index 0 is filled from the record's viewports[2]: left 352 becomes -0.3125 and top 120
  // becomes 0.6875.
  EXPECT_FLOAT_EQ(hud.left, 352.0f / 512.0f - 1.0f);
  EXPECT_FLOAT_EQ(hud.top, 1.0f - 120.0f / 384.0f);
  // The panel record sets no rectangle for this one, so there are no bounds to give.
  EXPECT_FALSE(manager_->GetViewportBounds(1, &hud));
  EXPECT_TRUE(manager_->ShowHud());
  EXPECT_FALSE(manager_->ShowRwr());
  // The mask top at row 360 is 24 pixels above the centre row 384, which gives 24 / 384 = 0.0625.
  EXPECT_FLOAT_EQ(manager_->GetCockpitMaskTop(), (384.0f - 360.0f) / 384.0f);
}

TEST(CockpitRelight, MatchesTheNumpyReference) {
  uint32_t palette[256];
  // 7 and 13 are odd, so their multiples modulo 256 run through all 256 values. Each colour
  // channel is thus tested at every level, in a different order from the others.
  for (uint32_t i = 0; i < 256; ++i) palette[i] = 0xFF000000u | ((i * 7) & 0xFF) << 16 | ((i * 13) & 0xFF) << 8 | i;
  const std::string folder = testing::TempDir();
  const std::string path = folder + "/relight.txt";
  {
    // The stream lives in a block of its own so that it is flushed and closed before the script
    // opens the file.
    std::ofstream out(path);
    for (const float level : {1.0f, 0.75f, 0.3f, 0.05f}) {
      for (const bool nvg : {false, true}) {
        uint32_t lit[256];
        RelightPalette(palette, level, nvg, lit);
        // One line holds a case: the level, the night-vision flag as 0 or 1, then 256 colours as
        // decimal numbers.
        out << level << ' ' << nvg;
        for (const uint32_t c : lit) out << ' ' << c;
        out << '\n';
      }
    }
  }
  const std::string command = std::string(SYSTEM_PYTHON) + " " + RELIGHT_REFERENCE + " " + path;
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
