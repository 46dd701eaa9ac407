// The MFDs' page management: the default page sets, the pending requests, the slot walk and the
// fixed cycle, the common buttons, the swap, brightness, targets, the frame's background and the
// cockpit defaults' MFD section.
#include <gtest/gtest.h>

#include <vector>

#include "MfdTestSupport.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "platform/files/ProfileText.h"
#include "sim/core/base/SimFaults.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/MfdPages.h"
#include "sim/core/objects/SimDriver.h"

namespace avionicstest {
namespace {

using M = MFDClass;
using Slots = std::vector<int>;

// Copies a group's three slots into a vector, so that a whole set can be compared, and printed on
// failure, in one check.
Slots SlotsOf(const MFDClass& mfd, int group) {
  return {mfd.slots[group][0], mfd.slots[group][1], mfd.slots[group][2]};
}

TEST_F(MfdTest, EachMfdStartsWithTheDefaultPageSetOfItsNumber) {
  struct Case {
    int id;
    Slots nav, others;
    int mode;
  };
  const Case cases[] = {
      {0, {M::FCR, M::BLANK, M::TEST}, {M::FCR, M::BLANK, M::TEST}, M::FCR},
      {1, {M::HSD, M::SMS, M::FLCS}, {M::SMS, M::HSD, M::WPN}, M::HSD},
      {2, {M::BLANK, M::BLANK, M::BLANK}, {M::BLANK, M::BLANK, M::BLANK}, M::BLANK},
      {3, {M::RWR, M::BLANK, M::BLANK}, {M::RWR, M::BLANK, M::BLANK}, M::RWR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const MFDClass& mfd = Mfd(c.id);
    EXPECT_EQ(SlotsOf(mfd, M::kNavGroup), c.nav);
    // The navigation group has its own set; these four groups share the other one. On MFD 1, for
    // example, slot 0 is HSD for navigation and SMS elsewhere.
    for (int group : {0, 1, 3, 4}) EXPECT_EQ(SlotsOf(mfd, group), c.others) << "group " << group;
    EXPECT_EQ(mfd.mode, c.mode);
    EXPECT_EQ(mfd.group, M::kNavGroup);
    EXPECT_EQ(mfd.newGroup, M::kNavGroup);
    EXPECT_EQ(mfd.savedMode, M::HSD);
    EXPECT_EQ(mfd.brightness, 0);
    EXPECT_EQ(mfd.pending, M::kNone);
    for (int group = 0; group < M::kGroups; ++group) EXPECT_EQ(mfd.selected[group], 0);
  }
  EXPECT_EQ(Mfd(0).drawable, radar) << "the FCR page is the player's radar";
  EXPECT_EQ(Mfd(1).drawable, fcc) << "the HSD page is the fire control computer";
  EXPECT_EQ(Mfd(3).drawable, nullptr) << "no warning receiver: no page";
}

// A sensor that ends while an MFD shows its page (the aircraft's sensors can go before the cockpit's
// MFDs let go of the aircraft when the flight ends) leaves that MFD showing nothing, and the MFD's
// later hand-over touches nothing freed.
TEST_F(MfdTest, ASensorEndingWhileItsPageIsShownLeavesTheMfdWithoutAPage) {
  ASSERT_EQ(Mfd(0).drawable, radar);
  // Destroys the sensors while MFD 0 still shows the radar. The fire control computer is not among
  // them, which is why MFD 1 keeps its page.
  aircraft->TakeSensors().clear();
  EXPECT_EQ(Mfd(0).drawable, nullptr);
  EXPECT_EQ(Mfd(1).drawable, fcc) << "the other MFD keeps its page";
  Mfd(0).SetOwnship(nullptr);
  EXPECT_EQ(Mfd(0).drawable, nullptr);
}

TEST_F(MfdTest, TheButtonOfTheShownPageOpensTheMenuAndPagesOnTheOtherFrontMfdAreRefused) {
  SetLevel(3);
  // The radar's page hands OSB 11 to the MFDs' common buttons: slot 0 is FCR, shown already.
  Mfd(0).ButtonPushed(11, 0);
  EXPECT_EQ(Mfd(0).pending, M::kNewMode);
  EXPECT_EQ(Mfd(0).newMode, M::MENU);
  EXPECT_EQ(Mfd(0).mode, M::FCR) << "nothing changes before the MFD's next frame";
  // A button only files a request; Apply carries it out as the MFD's next frame would. Checks on
  // pending and newMode therefore come before it, and checks on mode after it.
  Apply(Mfd(0));
  EXPECT_EQ(Mfd(0).mode, M::MENU);
  EXPECT_EQ(Mfd(0).restoreMode, M::FCR);
  auto* menu = dynamic_cast<MenuMfd*>(Mfd(0).drawable);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->previousPage, M::FCR);
  // HSD shows on MFD 1: neither the menu's HSD button nor a slot holding it changes MFD 0.
  menu->PushButton(6, 0);
  EXPECT_EQ(Mfd(0).pending, M::kNone);
  Mfd(0).slots[M::kNavGroup][1] = M::HSD;
  // Buttons 11, 12 and 13 stand for slots 0, 1 and 2. Slot 1 now holds HSD, which MFD 1 shows, so
  // the press must leave both the request and the selected slot as they were.
  mfdpage::CommonButton(12, 0);
  EXPECT_EQ(Mfd(0).pending, M::kNone);
  EXPECT_EQ(Mfd(0).selected[M::kNavGroup], 0);
  // A free page is taken: TEST from slot 2.
  mfdpage::CommonButton(13, 0);
  EXPECT_EQ(Mfd(0).selected[M::kNavGroup], 2);
  EXPECT_EQ(Mfd(0).newMode, M::TEST);
  // Without the player in his vehicle the buttons go nowhere.
  Apply(Mfd(0));
  // With the player gone, button 13, which was accepted just above, must file no request at all.
  SimDriver.SetPlayerEntity(nullptr);
  Mfd(0).ButtonPushed(13, 0);
  EXPECT_EQ(Mfd(0).pending, M::kNone);
}

TEST_F(MfdTest, RealisticStepsWalkTheSlotsBackwardsPastEmptyOnes) {
  SetLevel(3);
  struct Case {
    Slots slots;
    int from;
    int mode, selected;
  };
  // From slot 2 the walk goes back past the empty slot 1 to FCR in slot 0. From slot 0 it wraps
  // round to TEST in slot 2. With three empty slots it finds nothing and both page and selection
  // stay.
  const Case cases[] = {
      {{M::BLANK, M::BLANK, M::BLANK}, 0, M::FCR, 0},  // nothing to step to: unchanged
      {{M::FCR, M::BLANK, M::TEST}, 2, M::FCR, 0},
      {{M::FCR, M::BLANK, M::TEST}, 0, M::TEST, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    MFDClass& mfd = Mfd(0);
    // SetMode writes its page into the selected slot, so it has to run before the case's slots are
    // filled in; the other way round it would overwrite one of them.
    mfd.SetMode(M::FCR);
    for (int s = 0; s < M::kSlots; ++s) mfd.slots[M::kNavGroup][s] = c.slots[static_cast<size_t>(s)];
    mfd.selected[M::kNavGroup] = c.from;
    MFDStepPage(0);
    Apply(mfd);
    EXPECT_EQ(mfd.mode, c.mode);
    EXPECT_EQ(mfd.selected[M::kNavGroup], c.selected);
  }
}

// Slots that all hold the page the other front MFD shows: one walk round them, then BLANK.
TEST_F(MfdTest, AStepWhoseSlotsAllShowOnTheOtherMfdEndsOnBlank) {
  SetLevel(3);
  Mfd(1).SetMode(M::FCR);
  Mfd(0).SetMode(M::TEST);
  // Filled in after both SetMode calls, because showing FCR on MFD 1 takes that page out of MFD
  // 0's slots. The step now meets a refused page in each slot and has to end rather than go round
  // for good.
  for (int s = 0; s < M::kSlots; ++s) Mfd(0).slots[M::kNavGroup][s] = M::FCR;
  Mfd(0).StepPage();
  Apply(Mfd(0));
  EXPECT_EQ(Mfd(0).mode, M::BLANK);
  EXPECT_EQ(Mfd(1).mode, M::FCR) << "the other MFD keeps its page";
}

TEST_F(MfdTest, TheFixedCycleFollowsItsTableAndReachesTheHudOnlyAtLevelsTwoAndThree) {
  struct Case {
    int level, from, to;
  };
  // At level 1 the steps close the loop BLANK, HSD, FCR, SMS, RWR, BLANK; MENU and TFR enter it at
  // HSD, while TEST and TGP lead to MENU. Level 2 differs at two places here: BLANK goes to MENU,
  // and RWR goes to HUD before BLANK.
  const Case cases[] = {
      {1, M::BLANK, M::HSD}, {2, M::BLANK, M::MENU}, {1, M::MENU, M::HSD}, {1, M::TFR, M::HSD},
      {1, M::TEST, M::MENU}, {1, M::TGP, M::MENU},   {1, M::HSD, M::FCR},  {1, M::FCR, M::SMS},
      {1, M::SMS, M::RWR},   {0, M::RWR, M::BLANK},  {1, M::RWR, M::BLANK}, {2, M::RWR, M::HUD},
      {3, M::RWR, M::HUD},   {3, M::HUD, M::BLANK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " from " << c.from);
    SetLevel(c.level);
    MFDClass& mfd = Mfd(3);  // the fixed cycle whatever the avionics
    mfd.SetMode(c.from);
    MFDStepPage(3);
    Apply(mfd);
    EXPECT_EQ(mfd.mode, c.to);
  }
}

TEST_F(MfdTest, ShowingAPageTakesItOutOfTheOtherFrontMfdsSlots) {
  // MFD 1 shows HSD from its selected slot 0; its slot 1 holds SMS.
  Mfd(0).SetMode(M::SMS);
  // SMS was in slot 1 of MFD 1 and is blanked there at once, since a page may not be held by both
  // front MFDs.
  EXPECT_EQ(SlotsOf(Mfd(1), M::kNavGroup), (Slots{M::HSD, M::BLANK, M::FLCS}));
  EXPECT_EQ(Mfd(1).pending, M::kNone) << "not its selected slot";
  EXPECT_EQ(Mfd(0).slots[M::kNavGroup][0], M::SMS) << "the selected slot remembers the page";
  Mfd(0).SetMode(M::HSD);
  EXPECT_EQ(SlotsOf(Mfd(1), M::kNavGroup), (Slots{M::BLANK, M::BLANK, M::FLCS}));
  // HSD sat in the selected slot and was on show, so blanking the slot is not enough: MFD 1 also
  // gets a request to go to BLANK, which takes effect on its next frame.
  EXPECT_EQ(Mfd(1).pending, M::kNewMode);
  EXPECT_EQ(Mfd(1).newMode, M::BLANK);
  // A page number outside the table leaves the MFD without a page.
  Mfd(2).SetMode(M::kModes);
  EXPECT_EQ(Mfd(2).drawable, nullptr);
}

TEST_F(MfdTest, TheSwapExchangesPagesAndSlotsButKeepsBrightnessAndRequests) {
  Mfd(0).brightness = 3;
  Mfd(0).slots[0][0] = M::TGP;
  // Filed before the swap and left pending, to show that the request stays with MFD 1 instead of
  // moving with its page.
  Mfd(1).SetNewMode(M::TEST);
  MFDSwapDisplays();
  EXPECT_EQ(Mfd(0).mode, M::HSD);
  EXPECT_EQ(Mfd(0).drawable, fcc);
  // The index has to follow the page to its new MFD, because a page drawn or pressed with the old
  // one would refer to the wrong display.
  EXPECT_EQ(fcc->mfdIndex, 0);
  EXPECT_EQ(Mfd(1).mode, M::FCR);
  EXPECT_EQ(radar->mfdIndex, 1);
  EXPECT_EQ(Mfd(1).slots[0][0], M::TGP);
  EXPECT_EQ(SlotsOf(Mfd(0), M::kNavGroup), (Slots{M::HSD, M::SMS, M::FLCS}));
  EXPECT_EQ(Mfd(0).brightness, 3);
  EXPECT_EQ(Mfd(1).brightness, 0);
  EXPECT_EQ(Mfd(1).pending, M::kNewMode);
  EXPECT_EQ(Mfd(1).newMode, M::TEST);
  EXPECT_EQ(Mfd(0).pending, M::kNone);
}

TEST_F(MfdTest, BrightnessStaysWithinItsFiveLevels) {
  MFDClass& mfd = Mfd(0);
  mfd.IncreaseBrightness();
  EXPECT_EQ(mfd.brightness, 0);
  // Level 0 is the brightest and 4 the dimmest. Six decreases from 0 stop at 4, just as the
  // increase above stayed at 0.
  for (int i = 0; i < 6; ++i) mfd.DecreaseBrightness();
  EXPECT_EQ(mfd.brightness, 4);
  // Each colour channel is 0x1f at level 4 and 0x3f at level 3, so one step here doubles the
  // brightness.
  EXPECT_EQ(mfd.LevelColour(), 0xff1f1f1fu);
  mfd.IncreaseBrightness();
  EXPECT_EQ(mfd.LevelColour(), 0xff3f3f3fu);
}

TEST_F(MfdTest, AnImageWithoutARectangleTakesTheDefaultScreenRectangle) {
  MFDClass& mfd = Mfd(0);
  // The four numbers are left, top, right and bottom. No buffer is given, so the MFD uses its own
  // image and keeps this rectangle.
  mfd.SetImageBuffer(nullptr, -0.5f, 0.5f, 0.5f, -0.5f);
  EXPECT_EQ(mfd.image, mfd.ownImage.get());
  EXPECT_EQ(std::vector<float>(mfd.viewport, mfd.viewport + 4), (std::vector<float>{-0.5f, 0.5f, 0.5f, -0.5f}));
  // Left and right are both 0.2, so the rectangle has no width and the default one is used. The
  // 154 pixel square sits in the lower left corner, its top row being 480 - 154 = 326. In screen
  // units that makes its top about -0.358, its right -0.522 and its bottom -0.996.
  mfd.SetImageBuffer(nullptr, 0.2f, 0.5f, 0.2f, -0.5f);
  // 640 x 480 with U = 154: (0, 326) .. (153, 479).
  EXPECT_FLOAT_EQ(mfd.viewport[0], -1.0f);
  EXPECT_FLOAT_EQ(mfd.viewport[1], 1.0f - 326.0f / 240.0f);
  EXPECT_FLOAT_EQ(mfd.viewport[2], 153.0f / 320.0f - 1.0f);
  EXPECT_FLOAT_EQ(mfd.viewport[3], 1.0f - 479.0f / 240.0f);
}

TEST_F(MfdTest, TheFrameFillsTranslucentGreenWithColoursAndOpaqueBlackWithout) {
  RecordingPage page;
  DrawableClass* standIn = MfdOwnPage[M::TFR];
  // The page table is global and this page is a local of the test, so the old entry is kept and
  // must be put back before the test ends.
  MfdOwnPage[M::TFR] = &page;
  const bool colours = g_bEnableMfdColors;
  struct Case {
    bool colours;
    int brightness;
    uint32_t fill, pageColour, intensity;
  };
  const Case cases[] = {{true, 0, 0x7f004c00u, 0xff00ff00u, 0xffffffffu},
                        {false, 0, 0xff000000u, 0xff00ff00u, 0xffffffffu},
                        {true, 2, 0x7f004c00u, 0xff007f00u, 0xff7f7f7fu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colours << " " << c.brightness);
    g_bEnableMfdColors = c.colours;
    MFDClass& mfd = Mfd(2);
    mfd.brightness = c.brightness;
    mfd.SetNewMode(M::TFR);
    // Cleared just before the frame, so the recorder holds that frame's calls alone and the count
    // of two fills is exact.
    page.recorder.Clear();
    mfd.Exec(1, 0);
    std::vector<const DrawCall*> fills;
    for (const DrawCall& call : page.recorder.calls) {
      if (call.kind == "triangle") fills.push_back(&call);
    }
    ASSERT_EQ(fills.size(), 2u);
    // Two triangles sharing the diagonal from (-1, -1) to (1, 1) cover the whole viewport. Their
    // colour is the same at brightness 0 and 2; dimming changes only the page's colour, from
    // 00ff00 to 007f00, and its intensity.
    EXPECT_EQ(fills[0]->v, (std::vector<float>{-1, -1, -1, 1, 1, 1}));
    EXPECT_EQ(fills[1]->v, (std::vector<float>{-1, -1, 1, -1, 1, 1}));
    for (const DrawCall* fill : fills) {
      EXPECT_EQ(fill->colour, c.fill);
      EXPECT_EQ(std::vector<float>(fill->viewport, fill->viewport + 4),
                std::vector<float>(mfd.viewport, mfd.viewport + 4));
    }
    EXPECT_EQ(page.colourAtDisplay, c.pageColour);
    EXPECT_EQ(page.intensity, c.intensity);
    EXPECT_EQ(page.mfdIndex, 2);
  }
  // Read before the flag is restored: the last case left colours on, so the translucent green is
  // expected.
  EXPECT_EQ(MFDClass::BackgroundColour(), 0x7f004c00u);
  g_bEnableMfdColors = colours;
  // MFD 2 must let go of the local page before that page is destroyed, so it is blanked first.
  Mfd(2).SetMode(M::BLANK);
  MfdOwnPage[M::TFR] = standIn;
}

TEST_F(MfdTest, FaultsAndLostPowerBlankTheFrame) {
  RecordingPage page;
  DrawableClass* standIn = MfdOwnPage[M::TFR];
  MfdOwnPage[M::TFR] = &page;
  for (const int id : {2, 3}) {
    SCOPED_TRACE(id);
    MFDClass& mfd = Mfd(id);
    mfd.SetMode(M::TFR);
    // Each MFD has its own fault bit: 0x80000 for MFD 2 and 0x100000 for MFD 3. The fault is
    // cleared again before the power check, so the two causes are tested apart.
    aircraft->mFaults->SetFault(SimFaults::mfds, id % 2 == 0 ? 0x80000u : 0x100000u, 0, 0);
    const int before = page.frames;
    mfd.Exec(1, 0);
    EXPECT_EQ(page.frames, before) << "this MFD's display fault";
    aircraft->mFaults->ClearFault(SimFaults::mfds, 0xffffffffu);
    mfd.Exec(1, 0);
    EXPECT_EQ(page.frames, before + 1);
    // The switches and the power source are both taken away here, and both are given back below so
    // that the next MFD starts with power.
    aircraft->powerSwitches = 0;
    aircraft->currentPower = AircraftClass::kPowerNone;
    mfd.Exec(1, 0);
    EXPECT_EQ(page.frames, before + 1) << "no power";
    aircraft->currentPower = AircraftClass::kPowerMainGen;
    aircraft->powerSwitches = 0xFFFFFFFFu;
    mfd.SetMode(M::BLANK);
  }
  MfdOwnPage[M::TFR] = standIn;
}

// The cockpit defaults may hold any number: pages outside the table and slots outside 0..2 are
// not taken; the MFD keeps its own.
TEST_F(MfdTest, CockpitDefaultsOutsideTheirRangesKeepTheMfdsValues) {
  // The keys read as MFD, group, then slot or csel for the selected slot. In group 2, page 99,
  // page -1 and slot 7 are out of range and only 12, which is RWR, is taken. The last value is
  // 4294967296 + 10, so cutting it to 32 bits would turn it into the valid page number 10.
  const platform::ProfileText file(
      "[MFD]\nDisplay0-2-0=99\nDisplay0-2-1=12\nDisplay0-2-2=-1\nDisplay0-2-csel=7\n"
      "Display0-1-csel=2\nDisplay0-0-0=4294967306\n");
  MFDClass& mfd = Mfd(0);
  // Copied before loading, as LoadDefaults changes the MFD in place.
  const Slots nav = SlotsOf(mfd, M::kNavGroup);
  const int navSelected = mfd.selected[M::kNavGroup], first = mfd.slots[0][0];
  mfd.LoadDefaults(file);
  EXPECT_EQ(SlotsOf(mfd, M::kNavGroup), (Slots{nav[0], M::RWR, nav[2]}));
  EXPECT_EQ(mfd.selected[M::kNavGroup], navSelected);
  EXPECT_EQ(mfd.selected[1], 2);
  EXPECT_EQ(mfd.slots[0][0], first) << "a long number does not wrap into the table";
  EXPECT_EQ(SlotsOf(mfd, 3), (Slots{M::FCR, M::BLANK, M::TEST})) << "keys the file lacks keep the MFD's";
  // Loading csel=2 for group 1 changes nothing on show while the navigation group is active. Once
  // group 1 is requested and applied, its slot 2 supplies the page, TEST.
  mfd.SetNewMasterMode(1);
  Apply(mfd);
  EXPECT_EQ(mfd.group, 1);
  EXPECT_EQ(mfd.mode, M::TEST) << "the loaded slot takes effect with the group";
}

}  // namespace
}  // namespace avionicstest
