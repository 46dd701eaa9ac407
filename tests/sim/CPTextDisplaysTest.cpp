// The SA box's lines, the DED's cells, the view chevrons' count, points and texts, the view cues'
// lines and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "CPInstrumentTestSupport.h"
#include "app/PlayerOptions.h"
#include "graphics/render/Render2D.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/cockpit/instruments/CPDED.h"
#include "sim/cockpit/instruments/CPSABox.h"
#include "sim/cockpit/instruments/CPViewChevron.h"
#include "sim/cockpit/instruments/CPViewCue.h"
#include "sim/cockpit/panels/CockpitRecords.h"

namespace {

TEST(CPSABox, HasTheTwoLinesItsCallbackWritesWhateverTheRecordSays) {
  TestCockpitHost host;
  // Counts below two are raised to two, while the record with four lines further down keeps its
  // four.
  for (const int lines : {0, 1, -3}) {
    CPSABoxRecord r;
    r.lines = lines;
    CPSABox box(InstrumentInit(host, {500, 529, 20, 129}), r);
    EXPECT_EQ(box.numLines, 2) << lines;
    // The text is cut, not refused: "AIRSPD: 350 kts and" is exactly 19 characters long.
    box.SetLine(1, "AIRSPD: 350 kts and a lot more text");
    EXPECT_STREQ(box.lines[1].data(), "AIRSPD: 350 kts and") << "at most 19 characters";
    box.SetLine(2, "ignored");
  }
  CPSABoxRecord four;
  four.lines = 4;
  const CPSABox box(InstrumentInit(host, {500, 529, 20, 129}), four);
  EXPECT_EQ(box.numLines, 4);
  // The box in normalised units of a 1024 x 768 screen.
  EXPECT_FLOAT_EQ(box.viewport.left, (20.0f - 512.0f) / 512.0f);
  // Row 500 lies 116 pixels below the centre, and y points up, so the top is negative: about
  // -0.30.
  EXPECT_FLOAT_EQ(box.viewport.top, -(500.0f - 384.0f) / 384.0f);
  // The inclusive right edge 129 becomes 130 before it is normalised.
  EXPECT_FLOAT_EQ(box.viewport.right, (130.0f - 512.0f) / 512.0f);
}

TEST(CPSABox, ALineFollowsItsValueAndIsFormattedOnlyWhenTheValueChanges) {
  TestCockpitHost host;
  CPSABoxRecord r;
  r.lines = 2;
  CPSABox box(InstrumentInit(host, {500, 529, 20, 129}), r);
  int formatted = 0;
  // The formatter counts its own calls. The text alone could not tell a skipped format from one
  // repeated with the same result.
  const auto altitude = [&](long feet) {
    ++formatted;
    return "ALT: " + std::to_string(feet) + " ft";
  };
  box.SetLineFor(0, 500, altitude);
  box.SetLineFor(0, 500, altitude);
  EXPECT_STREQ(box.lines[0].data(), "ALT: 500 ft");
  EXPECT_EQ(formatted, 1);
  box.SetLineFor(0, 600, altitude);
  EXPECT_STREQ(box.lines[0].data(), "ALT: 600 ft");
  // A line written by other means is formatted again even for the same value.
  box.SetLine(0, "OTHER");
  box.SetLineFor(0, 600, altitude);
  EXPECT_STREQ(box.lines[0].data(), "ALT: 600 ft");
  EXPECT_EQ(formatted, 3);
  // An index outside the box returns before the formatter runs, so the count stays at 3.
  box.SetLineFor(5, 1, altitude);
  EXPECT_EQ(formatted, 3) << "a line the box does not have";
}

TEST(CPDED, LaysOutFiveRowsOfTwentySixCellsAndRunsEveryFrame) {
  TestCockpitHost host;
  CPDedRecord r;
  r.colour = static_cast<int32_t>(0xFF00FF00u);
  r.b = 1;
  // The avionics setting is global, so its value is kept here and put back at the end of the test.
  const bool realistic = IsRealisticAvionics();
  SetRealisticAvionics(true);
  CPObjectInit init = InstrumentInit(host, {600, 659, 420, 604});
  // The init asks for one frame in sixteen; the display overrides that and sets all sixteen bits.
  init.cycleBits = 0x0001;
  const CPDED ded(init, r);
  EXPECT_EQ(ded.cycleBits, 0xFFFF);
  EXPECT_EQ(ded.kind, 1);
  EXPECT_EQ(ded.rowHeight, 10);
  // Rows start 2 pixels below the top and are 10 apart, so row 4 lies at 642.
  EXPECT_EQ(ded.rowY[4], 600 + 2 + 40);
  // 605 is the exclusive right edge. The 183 pixels left after the margin hold 26 cells of 7, the
  // remainder unused.
  EXPECT_EQ(ded.CellWidth(), (605 - 420 - 2) / 26);
  const CPDED narrow(InstrumentInit(host, {600, 659, 420, 440}), r);
  // Here only 441 - 420 - 2 = 19 pixels remain, and 19 / 26 is 0 in whole numbers. The width falls
  // back to 5, which keeps the cells from all landing on one spot.
  EXPECT_EQ(narrow.CellWidth(), 5) << "too narrow for 26 cells";
  // The setting is read when a display is built, so it must change before basic is constructed;
  // ded and narrow keep their layout.
  SetRealisticAvionics(false);
  const CPDED basic(InstrumentInit(host, {600, 659, 420, 604}), r);
  EXPECT_EQ(basic.rowHeight, 20) << "three lines without realistic avionics";
  ICPClass icp;
  std::string lines[3];
  basic.BasicLines(icp, lines);
  EXPECT_EQ(lines[0], "") << "nothing written yet";
  std::snprintf(icp.basicLine2, sizeof icp.basicLine2, "%s", "UHF 251.00");
  basic.BasicLines(icp, lines);
  EXPECT_EQ(lines[1], "UHF 251.00") << "the basic panel's own second line, not a DED row";
  SetRealisticAvionics(realistic);
}

// The DED's cells as drawn: one text call a cell, with its pixel position and style.
class CellRecorder : public Render2D {
 public:
  struct Cell {
    float x, y;
    std::string text;
    int style;
  };
  // Nothing is rasterised: each call is stored with its position and style, so the test can check
  // order as well as content.
  void ScreenText(float px, float py, const char* text, int style) override { cells.push_back({px, py, text, style}); }
  // Calls the Display2D version directly, passing over the one in Render2D.
  void SetViewport(float l, float t, float r, float b) override { Display2D::SetViewport(l, t, r, b); }
  void SetColor(uint32_t c) override { colour = c; }
  uint32_t GetColor() override { return colour; }
  std::vector<Cell> cells;
  uint32_t colour = 0;
};

// Every cell of every row is considered: a character of attribute 0 is drawn plainly unless it
// is a blank, any character of attribute 2 (a blank too) inverse, any other attribute not at all.
// Position 25 (the T-ILS bracket) is a cell like the others.
TEST(CPDED, DrawsPlainNonBlanksAndEveryInverseCellButNothingElse) {
  const bool realistic = IsRealisticAvionics();
  SetRealisticAvionics(true);
  TestCockpitHost host;
  CellRecorder recorder;
  ICPClass icp;
  // The display reaches both the renderer and the ICP through the host, so they must be set before
  // DisplayDraw.
  host.renderer = &recorder, host.icp = &icp;
  CPDedRecord r;
  r.colour = static_cast<int32_t>(0xFF00FF00u);
  r.b = 0;
  CPDED ded(InstrumentInit(host, {600, 659, 420, 604}), r);
  icp.ClearStrings();
  // The blank between A and B has attribute 0, so columns 3 and 5 are drawn and column 4 is
  // skipped.
  icp.WriteDED(1, 3, "A B");
  icp.WriteDED(1, 10, "  ", ICPClass::kInverse);
  // Attribute 1 is neither plain nor inverse, so this X must be missing from the result.
  icp.WriteDED(3, 0, "X", 1);
  icp.WriteDED(4, 25, "]", ICPClass::kInverse, true);
  ded.DisplayDraw();
  std::vector<std::string> drawn;
  for (const auto& cell : recorder.cells) {
    // Turns a pixel position back into a column: a cell's text starts at rowLeft + 1 + column *
    // CellWidth().
    const int column = static_cast<int>((cell.x - static_cast<float>(ded.rowLeft) - 1.0f) / static_cast<float>(ded.CellWidth()));
    // A y that matches no row gives kRows, one past the last row, and so fails the comparison
    // below instead of passing for a real row.
    const int row = static_cast<int>(std::find(ded.rowY, ded.rowY + CPDED::kRows, static_cast<int>(cell.y)) - ded.rowY);
    drawn.push_back(std::to_string(row) + ":" + std::to_string(column) + " '" + cell.text + "' " + std::to_string(cell.style));
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"1:3 'A' 0", "1:5 'B' 0", "1:10 ' ' 2", "1:11 ' ' 2", "4:25 ']' 2"}));
  EXPECT_EQ(recorder.colour, 0xFF00FF00u);
  SetRealisticAvionics(realistic);
}

CPViewMarkRecord Mark(float x, float y, int pan, int tilt) { return {1, x, y, pan, tilt}; }

TEST(CPViewChevron, DrawsOneChevronForEachFortyFiveDegreesAndAlwaysItsTexts) {
  TestCockpitHost host;
  struct Case {
    float x;
    int count;
    const char* pan;
  };
  // The count is the whole number of 45s in the size of x: 90 gives 2, 44 gives 0, -135 gives 3.
  // The text drops the sign and says left or right instead, and 0 counts as right.
  const Case cases[] = {{90.0f, 2, "PAN:  90 * right"}, {44.0f, 0, "PAN:  44 * right"}, {-135.0f, 3, "PAN:  135 * left"},
                        {0.0f, 0, "PAN:  0 * right"}};
  for (const Case& c : cases) {
    const CPViewChevron chevron(InstrumentInit(host, {0, -1, 0, -1}), Mark(c.x, -15.0f, static_cast<int>(c.x), -15));
    EXPECT_EQ(chevron.count, c.count) << c.x;
    // Each chevron takes three points, so chevron n starts at index 3 * n.
    EXPECT_EQ(chevron.points.size(), static_cast<size_t>(3 * c.count));
    EXPECT_EQ(chevron.panText, c.pan);
    EXPECT_EQ(chevron.tiltText, "TILT: 15 * up");
  }
}

TEST(CPViewChevron, PointsTheWayThePanelLooks) {
  TestCockpitHost host;
  const CPViewChevron right(InstrumentInit(host, {0, -1, 0, -1}), Mark(90.0f, 0.0f, 90, 0));
  // l = 1, d = 0: A at (0.8, -0.47), B and C 0.05 further right; the second chevron 0.05 on.
  EXPECT_FLOAT_EQ(right.points[0].x, 0.8f);
  EXPECT_FLOAT_EQ(right.points[0].y, -0.47f);
  EXPECT_FLOAT_EQ(right.points[1].x, 0.85f);
  EXPECT_FLOAT_EQ(right.points[1].y, -0.42f);
  EXPECT_FLOAT_EQ(right.points[3].x, 0.85f);
  // Only x changes sign; the pan stays 90. The direction of the chevrons therefore comes from x
  // and not from the pan.
  const CPViewChevron left(InstrumentInit(host, {0, -1, 0, -1}), Mark(-90.0f, 0.0f, 90, 0));
  // (l, d) negated to (1, 0), B = (-0.05, 0.05): the chevrons open the other way from 0.95.
  EXPECT_FLOAT_EQ(left.points[0].x, 0.95000005f);
  EXPECT_FLOAT_EQ(left.points[1].x, 0.90000005f);
  EXPECT_FLOAT_EQ(left.points[3].x, 0.90000005f);
}

TEST(CPViewCue, MakesItsLinesByTiltTurnedByThePan) {
  TestCockpitHost host;
  // The player options are global too, so the cue setting is saved here and restored on the last
  // line.
  const int setting = gPlayerOptions.CueSetting;
  struct Case {
    float tilt;
    size_t chevrons, centres;
  };
  gPlayerOptions.CueSetting = 1;
  // Each tilt has its own set of lines, and -45 has none even though cues are switched on. The
  // tilt passed last is the positive angle, while y holds the negative one.
  for (const Case& c : {Case{-30.0f, 2, 2}, Case{-60.0f, 6, 3}, Case{-90.0f, 4, 2}, Case{-45.0f, 0, 0}}) {
    const CPViewCue cue(InstrumentInit(host, {0, -1, 0, -1}), Mark(0.0f, c.tilt, 0, static_cast<int>(-c.tilt)));
    EXPECT_EQ(cue.chevronLines.size(), c.chevrons) << c.tilt;
    EXPECT_EQ(cue.centreLines.size(), c.centres) << c.tilt;
    EXPECT_FALSE(cue.showText) << "a straight-down cue prints no texts";
    EXPECT_EQ(cue.panText, "PAN:  0 *");
  }
  const CPViewCue turned(InstrumentInit(host, {0, -1, 0, -1}), Mark(90.0f, -30.0f, 90, 30));
  // With a pan other than 0 the texts are to be printed. Here a positive tilt of 30 reads as up,
  // whereas the chevrons above call -15 up.
  EXPECT_TRUE(turned.showText);
  EXPECT_EQ(turned.panText, "PAN:  90 * right");
  EXPECT_EQ(turned.tiltText, "TILT: 30 * up");
  // (0, 1) turned by 90 degrees: (x cos a + y sin a, y cos a - x sin a) = (1, 0).
  EXPECT_NEAR(turned.centreLines[0].a.x, 1.0f, 1e-6f);
  EXPECT_NEAR(turned.centreLines[0].a.y, 0.0f, 1e-6f);
  // The setting takes effect at construction, so it has to change before the next cue is built;
  // turned keeps its lines.
  gPlayerOptions.CueSetting = 2;
  const CPViewCue off(InstrumentInit(host, {0, -1, 0, -1}), Mark(0.0f, -30.0f, 0, 30));
  EXPECT_TRUE(off.chevronLines.empty()) << "setting 2 is the 3D cockpit's alone";
  gPlayerOptions.CueSetting = setting;
}

}  // namespace
