// The MFD pages through a renderer that records every call: the button label anchors and their
// alignments, the palettes, the steering cue, and the menu, DTE, test and FLCS pages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MfdTestSupport.h"
#include "app/ConfigVars.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/faults/FaultClass.h"
#include "sim/core/base/SimFaults.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/MfdPages.h"
#include "sim/core/environment/Tod.h"
#include "sim/core/objects/SimDriver.h"

namespace avionicstest {
namespace {

using M = MFDClass;

// Gives null for no match and also for several, so a non-null result proves that the text was
// drawn exactly once. The pointer belongs to the recorder: read it before the next Clear.
const DrawCall* Only(const RecordingDisplay& display, const std::string& text) {
  const std::vector<const DrawCall*> found = display.Texts(text);
  return found.size() == 1 ? found[0] : nullptr;
}

// The label texts drawn in inverse video above the bottom row (whose selected slot is inverse too).
std::vector<std::string> InverseTexts(const RecordingDisplay& display) {
  std::vector<std::string> texts;
  for (const DrawCall& call : display.calls) {
    // A search at position 0 can match just at the start, so this is a prefix test that takes in
    // the text kinds of each alignment. Style 2 is inverse video.
    if (call.kind.rfind("text", 0) == 0 && call.kind != "text-bottom-centre" && call.style == 2) {
      texts.push_back(call.text);
    }
  }
  return texts;
}

TEST_F(MfdTest, ButtonLabelsSitAtTheirAnchorsAlignedToTheirEdge) {
  struct Case {
    int button;
    float x, y;
    const char* kind;
  };
  // The buttons run clockwise from the top left: 0 to 4 along the top, 5 to 9 down the right side,
  // 10 to 14 along the bottom from right to left, and 15 to 19 up the left side. Neighbours on an
  // edge are 0.31 apart.
  const Case cases[] = {
      {0, -0.62f, 0.95f, "text-top-centre"},      {1, -0.31f, 0.95f, "text-top-centre"},
      {2, 0.0f, 0.95f, "text-top-centre"},        {3, 0.31f, 0.95f, "text-top-centre"},
      {4, 0.62f, 0.95f, "text-top-centre"},       {5, 0.95f, 0.62f, "text-middle-right"},
      {6, 0.95f, 0.31f, "text-middle-right"},     {7, 0.95f, 0.0f, "text-middle-right"},
      {8, 0.95f, -0.31f, "text-middle-right"},    {9, 0.95f, -0.62f, "text-middle-right"},
      {10, 0.62f, -0.95f, "text-bottom-centre"},  {11, 0.31f, -0.95f, "text-bottom-centre"},
      {12, 0.0f, -0.95f, "text-bottom-centre"},   {13, -0.31f, -0.95f, "text-bottom-centre"},
      {14, -0.62f, -0.95f, "text-bottom-centre"}, {15, -0.95f, -0.62f, "text-middle-left"},
      {16, -0.95f, -0.31f, "text-middle-left"},   {17, -0.95f, 0.0f, "text-middle-left"},
      {18, -0.95f, 0.31f, "text-middle-left"},    {19, -0.95f, 0.62f, "text-middle-left"},
  };
  DrawableClass page;
  page.display = &display;
  constexpr float h = 0.05f;  // the recorder's text height
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // 9 lies far outside the table's range, so an output that the call left untouched would fail.
    float x = 9.0f, y = 9.0f;
    DrawableClass::GetOsbPosition(c.button, &x, &y);
    EXPECT_NEAR(x, c.x, 1e-6);
    EXPECT_NEAR(y, c.y, 1e-6);
    display.Clear();
    page.LabelButton(c.button, "ONE", nullptr, true);
    ASSERT_EQ(display.calls.size(), 1u);
    EXPECT_EQ(display.calls[0].kind, c.kind);
    EXPECT_NEAR(display.calls[0].v[1], c.y, 1e-6);
    EXPECT_EQ(display.calls[0].style, 2);
    display.Clear();
    page.LabelButton(c.button, "ONE", "TWO");
    const DrawCall* one = Only(display, "ONE");
    const DrawCall* two = Only(display, "TWO");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->style, 0);
    // True for the right side (5 to 9) and the left side (15 to 19), where two lines are centred
    // on the anchor.
    const bool side = c.button >= 5 && c.button <= 9 ? true : c.button >= 15;
    // With h at 0.05, button 5 at y 0.62 puts its first line at 0.645 and its second at 0.595.
    const float oneY = side ? c.y + h / 2 : c.y;
    // On the top row the second line hangs below the first, 0.95 to 0.90. On the bottom row it
    // stands above, -0.95 to -0.90, so in both cases it moves inward from the edge.
    const float twoY = side ? c.y - h / 2 : c.button < 5 ? c.y - h : c.y + h;
    EXPECT_NEAR(one->v[0], c.x, 1e-6);
    EXPECT_NEAR(one->v[1], oneY, 1e-6);
    EXPECT_NEAR(two->v[0], c.x, 1e-6);
    EXPECT_NEAR(two->v[1], twoY, 1e-6);
  }
  float x = 1.0f, y = 1.0f;
  // 20 is one past the last button: the position comes back as 0, 0 rather than keeping the 1s set
  // here, and neither 20 nor -1 draws a label.
  DrawableClass::GetOsbPosition(20, &x, &y);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  display.Clear();
  page.LabelButton(20, "NONE");
  page.LabelButton(-1, "NONE");
  EXPECT_TRUE(display.calls.empty());
}

TEST_F(MfdTest, PageColoursFollowThePaletteSettingsAndTheIntensity) {
  DrawableClass page;
  const bool colours = g_bEnableColorMfd, contrast = g_bMFDHighContrast;
  struct Case {
    bool colourMfd, highContrast, nightVision;
    uint32_t intensity;
    int index;
    uint32_t colour;
  };
  // Index 2 changes with high contrast, while colour switched off and night vision both end in the
  // same green, 0xff00ff00, for the indexes tried. The two rows with a lower intensity show the
  // colour scaled down by it while the top byte stays 0xff.
  const Case cases[] = {
      {true, false, false, 0xffffffffu, 2, 0xff0000ffu}, {true, true, false, 0xffffffffu, 2, 0xff6666ffu},
      {true, true, false, 0xffffffffu, 0, 0xff00cc00u},  {false, false, false, 0xffffffffu, 4, 0xff00ff00u},
      {true, false, true, 0xffffffffu, 6, 0xff00ff00u},  {true, false, false, 0xff7f7f7fu, 1, 0xff7f7f7fu},
      {true, true, false, 0xffb0b0b0u, 4, 0xffb08030u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    g_bEnableColorMfd = c.colourMfd;
    g_bMFDHighContrast = c.highContrast;
    TheTimeOfDay.SetNVGMode(c.nightVision);
    page.intensity = c.intensity;
    EXPECT_EQ(page.GetColor(c.index), c.colour);
    // Night vision is global state, so it is switched off again after each row; the dimmed colours
    // below are checked without it.
    TheTimeOfDay.SetNVGMode(false);
  }
  g_bEnableColorMfd = true;
  g_bMFDHighContrast = false;
  page.intensity = 0xffffffffu;
  // The second argument acts as a number of halvings: at 0 the colour is whole, and at 2 a channel
  // of 0xff (255) becomes 0x3f (63). The top byte keeps its 0xff.
  EXPECT_EQ(page.GetDimmedColor(4, 0), 0xffffff00u);
  EXPECT_EQ(page.GetDimmedColor(4, 2), 0xff3f3f00u);
  EXPECT_EQ(page.GetDimmedColor(7, 1), 0xff3d3d3du);
  g_bEnableColorMfd = colours;
  g_bMFDHighContrast = contrast;
}

TEST_F(MfdTest, TheSteeringCueDrawsItsScaleAndPointsAtTheSteerpointError) {
  const bool ins = g_bINS;
  // Eight points joined in order make seven segments, hence seven calls without the pointer and
  // eight with it.
  const float scale[8][2] = {{-0.9f, -0.8f},   {-0.85f, -0.8f},  {-0.83f, -0.85f}, {-0.81f, -0.8f},
                             {-0.805f, -0.8f}, {-0.785f, -0.85f}, {-0.765f, -0.8f}, {-0.715f, -0.8f}};
  struct Case {
    bool insOption;
    uint32_t insFlags;
    float bearingError;
    bool pointer;
    float x;
  };
  // The scale runs from -0.9 to -0.715, so its centre is -0.8075 and its half width 0.0925 stands
  // for 45 degrees. An error of 22.5 degrees moves the pointer by 0.04625 to -0.76125. The last
  // row has the same flags as the one before, but with the INS option off they no longer hide the
  // pointer.
  const Case cases[] = {
      {true, 0x40, 0.39269908f, true, -0.76125f},  // 22.5 degrees: half way right
      {true, 0x40, -2.0f, true, -0.9f},            // beyond 45 degrees: held at the left end
      {true, 0x0, 0.39269908f, false, 0.0f},       // the INS is not aligned
      {false, 0x0, 0.39269908f, true, -0.76125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bearingError);
    g_bINS = c.insOption;
    aircraft->insFlags = c.insFlags;
    // The steerpoint is valid in each case, so a missing pointer can be put down to the INS alone.
    hud->waypointValid = 1;
    hud->bearingError = c.bearingError;
    display.Clear();
    mfdpage::DrawSteeringCue(&display, aircraft);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(display.CountLines(scale[i][0], scale[i][1], scale[i + 1][0], scale[i + 1][1]), 1) << "segment " << i;
    }
    EXPECT_EQ(display.CountLines(c.x, -0.714f, c.x, -0.93f), c.pointer ? 1 : 0);
    EXPECT_EQ(display.calls.size(), c.pointer ? 8u : 7u);
  }
  g_bINS = ins;
}

TEST_F(MfdTest, TheMenuShowsThePageBeforeItInInverseVideo) {
  SetLevel(3);
  for (const int before : {M::TEST, M::BLANK}) {
    SCOPED_TRACE(before);
    // The order matters: the menu highlights the page that was showing when it was opened, so that
    // page is set first.
    Mfd(0).SetMode(before);
    Mfd(0).SetMode(M::MENU);
    display.Clear();
    Mfd(0).drawable->Display(&display);
    const std::string name = before == M::BLANK ? "BLANK" : "TEST";
    // Comparing the whole list also proves that no second label above the bottom row is inverse.
    EXPECT_EQ(InverseTexts(display), (std::vector<std::string>{name}));
    const DrawCall* hsd = Only(display, "HSD");
    ASSERT_NE(hsd, nullptr);
    EXPECT_EQ(hsd->kind, "text-middle-right") << "OSB 6";
    EXPECT_NEAR(hsd->v[1], 0.31f, 1e-6);
    EXPECT_TRUE(display.HasText("RESET") && display.HasText("MENU") && display.HasText("SWAP"));
    EXPECT_TRUE(display.HasText("DCLT"));
    // The bottom row names the group's slots, the selected one (slot 0, which took the page)
    // inverse at OSB 11.
    const DrawCall* slot = nullptr;
    // A slot holding the blank page is labelled with two spaces. That text may occur more than
    // once, so the slot is picked by its place: x 0.31 on the bottom row is button index 10.
    for (const DrawCall* call : display.Texts(before == M::BLANK ? "  " : "TEST")) {
      if (call->kind == "text-bottom-centre" && std::fabs(call->v[0] - 0.31f) < 1e-6f) slot = call;
    }
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->style, 2);
  }
  // OSB 4 turns to the second menu page.
  auto* menu = dynamic_cast<MenuMfd*>(Mfd(0).drawable);
  ASSERT_NE(menu, nullptr);
  menu->PushButton(4, 0);
  display.Clear();
  menu->Display(&display);
  EXPECT_EQ(display.Texts("SBC DAY").size(), 2u);
  EXPECT_FALSE(display.HasText("HSD"));
  // A second press turns back to the first page, which holds the DTE button pressed next.
  menu->PushButton(4, 0);
  // A page button asks the MFD for that page.
  menu->PushButton(7, 0);
  // The press leaves a request in newMode; the test doesn't apply it, so the menu is still the
  // current page.
  EXPECT_EQ(Mfd(0).newMode, M::DTE);
}

TEST_F(MfdTest, TheBingoButtonStepsTheBingoFuel) {
  struct Case {
    float from, to;
  };
  // The step grows with the fuel: 100 from 950 and from 1000, 200 from 2900, 500 from 9800. 10300
  // goes round to 0, and a negative value stays as it is.
  const Case cases[] = {{950, 1050}, {1000, 1100}, {2900, 3100}, {9800, 10300}, {10300, 0}, {-100, -100}};
  Mfd(0).SetMode(M::MENU);
  DrawableClass* menu = Mfd(0).drawable;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    aircraft->bingoFuel = c.from;
    menu->PushButton(15, 0);
    EXPECT_FLOAT_EQ(aircraft->bingoFuel, c.to);
  }
  aircraft->bingoFuel = 2500;
  display.Clear();
  menu->Display(&display);
  EXPECT_TRUE(display.HasText("BINGO 2500"));
  const DrawCall* entry = Only(display, "MENU");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->style, 2);
}

// Kept outside the test so that the hook's lambda can count without capturing anything. The test
// sets it to 0 before use.
int gReloads = 0;

TEST_F(MfdTest, TheDteLoadWalksItsItemsOneASecondAndNeverReachesMpd) {
  SetLevel(3);
  // Starts from the current hooks and replaces one, so the others go on working.
  AvionicsHooks hooks = CurrentAvionicsHooks();
  gReloads = 0;
  hooks.loadCockpitDefaults = [] { ++gReloads; };
  SetAvionicsHooks(hooks);
  Mfd(0).SetMode(M::DTE);
  auto* dte = dynamic_cast<DteMfd*>(Mfd(0).drawable);
  ASSERT_NE(dte, nullptr);
  // The clock is set before the press because the load is timed from it.
  gSimElapsedMs = 1000;
  dte->PushButton(2, 0);
  EXPECT_EQ(gReloads, 1) << "LOAD reloads the cockpit defaults";
  std::vector<std::string> walked;
  std::vector<uint32_t> changes;
  for (uint32_t t = 1000; t <= 12000; t += 100) {
    gSimElapsedMs = t;
    display.Clear();
    dte->Display(&display);
    std::vector<std::string> lit = InverseTexts(display);
    std::string item;
    for (const std::string& text : lit) {
      // The LOAD label and the dashes can be inverse too and are not items. When nothing else is
      // lit, item stays empty, which is how the end of the load is seen.
      if (text != "LOAD" && text != "----") item = text;
    }
    // Records an item when it differs from the last one, so each list has one entry per change and
    // not one per frame.
    if (walked.empty() || walked.back() != item) {
      walked.push_back(item);
      changes.push_back(t);
    }
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"FCR", "DLNK", "GPS", "MSMD", "PROF", "INV", "COMM", ""}));
  // An item gives way once more than 1000 ms have passed. With a frame each 100 ms, the one lit at
  // 1000 is still there at 2000 and changes at 2100, and the next count starts from that frame,
  // hence steps of 1100.
  EXPECT_EQ(changes, (std::vector<uint32_t>{1000, 2100, 3200, 4300, 5400, 6500, 7600, 8700}));
  // LOAD during a load starts again at FCR.
  gSimElapsedMs = 20000;
  dte->PushButton(2, 0);
  dte->PushButton(6, 0);  // another button is a common one: nothing here
  EXPECT_EQ(dte->loadStep, 1);
  display.Clear();
  dte->Display(&display);
  EXPECT_EQ(InverseTexts(display), (std::vector<std::string>{"LOAD", "FCR"}));
}

TEST_F(MfdTest, ATestHighlightEndsFiveSecondsAfterThePress) {
  SetLevel(3);
  aircraft->caraAlow = 700.0f;
  Mfd(0).SetMode(M::TEST);
  auto* test = dynamic_cast<TestMfd*>(Mfd(0).drawable);
  ASSERT_NE(test, nullptr);
  gSimElapsedMs = 1000;
  test->PushButton(6, 0);
  struct Case {
    uint32_t time;
    bool lit;
    const char* value;
  };
  // The press came at 1000, so 5999 is the last lit millisecond and 6000 the first unlit one.
  // While lit the entry reads 300; afterwards it reads the aircraft's own setting, 700.
  for (const Case& c : {Case{1000, true, "300"}, Case{5999, true, "300"}, Case{6000, false, "700"}}) {
    SCOPED_TRACE(c.time);
    gSimElapsedMs = c.time;
    EXPECT_EQ(test->Highlighted(6), c.lit);
    display.Clear();
    test->Display(&display);
    const DrawCall* value = Only(display, c.value);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->style, c.lit ? 2 : 0);
  }
}

TEST_F(MfdTest, TheTestPageListsTheFaultHistoryUntilClr) {
  SetLevel(3);
  aircraft->mFaults->SetFault(SimFaults::fcr, 0x1u, 2, 0);
  Mfd(0).SetMode(M::TEST);
  DrawableClass* test = Mfd(0).drawable;
  display.Clear();
  test->Display(&display);
  const DrawCall* code = Only(display, "FCR ");
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->kind, "text-top-left");
  EXPECT_NEAR(code->v[0], -0.6f, 1e-6);
  EXPECT_NEAR(code->v[1], 0.6f, 1e-6);
  EXPECT_TRUE(display.HasText("002"));
  test->PushButton(2, 0);  // CLR
  display.Clear();
  test->Display(&display);
  EXPECT_FALSE(display.HasText("FCR "));
}

TEST_F(MfdTest, TheFlcsPageDrawsItsArrowsBesideTheirButtons) {
  SetLevel(3);
  Mfd(0).SetMode(M::FLCS);
  display.Clear();
  Mfd(0).drawable->Display(&display);
  // These point into the recorder's list, so nothing may be drawn or cleared until the checks on
  // them are done.
  std::vector<const DrawCall*> arrows;
  for (const DrawCall& call : display.calls) {
    if (call.kind == "triangle") arrows.push_back(&call);
  }
  ASSERT_EQ(arrows.size(), 2u);
  // The arrow is placed by moving the origin: 0.0433 to the right of button 5's anchor, and up by
  // 0.01875, half of the 0.0375 that its tip reaches. For button 7 both vertical values change
  // sign.
  EXPECT_NEAR(arrows[0]->transform.originX, 0.95f + 0.0433f, 1e-6);
  EXPECT_NEAR(arrows[0]->transform.originY, 0.62f + 0.01875f, 1e-6);
  EXPECT_NEAR(arrows[0]->v[1], 0.0375f, 1e-6) << "OSB 5 points up";
  EXPECT_NEAR(arrows[1]->transform.originY, 0.0f - 0.01875f, 1e-6);
  EXPECT_NEAR(arrows[1]->v[1], -0.0375f, 1e-6) << "OSB 7 points down";
  EXPECT_TRUE(display.HasText("CONTENT") && display.HasText("LOC") && display.HasText("D234"));
  // The page must put the origin back after the arrows, or whatever is drawn next would be
  // shifted.
  Display2D::Transform after{};
  display.SaveTransform(&after);
  EXPECT_EQ(after.originX, 0.0f);
  EXPECT_EQ(after.originY, 0.0f);
}

TEST_F(MfdTest, APageWithoutThePlayersRadarDrawsNothing) {
  SetLevel(3);
  Mfd(0).SetMode(M::BLANK);
  DrawableClass* blank = Mfd(0).drawable;
  display.Clear();
  blank->Display(&display);
  EXPECT_TRUE(display.HasText("BLANK"));
  // With another sensor type the aircraft has no radar for the page to find, and even the page's
  // own name is left out.
  radar->sensorType = SensorClass::kIRST;
  display.Clear();
  blank->Display(&display);
  EXPECT_TRUE(display.calls.empty());
  // The radar is restored before the level changes, so the word Off comes from the lower level and
  // not from a missing radar.
  radar->sensorType = SensorClass::kRadar;
  SetLevel(1);
  display.Clear();
  blank->Display(&display);
  EXPECT_TRUE(display.HasText("Off"));
}

}  // namespace
}  // namespace avionicstest
