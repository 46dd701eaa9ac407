// The force-level chart: the value range, the plotted rows, and the lines it draws (checked
// against ImageMagick's drawing of the same polyline).
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "TempFolder.h"
#include "ui/controls/map/C_Chart.h"

namespace {

// Feeds values into a chart and checks the range it derives, the rows its points land on and the
// pixels it draws. Points go in first, CalcScale then turns them into rows inside the plotting
// rectangle, and Draw uses the result. The shared chart is listed in the fixture's window and
// owned by the base fixture, while tests of odd ranges build charts of their own.
class MapCharts : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    chart = Own(new C_Chart);
    chart->Setup(910, 0);
    chart->SetPlotRect(10, 10, 70, 90);
    listed.window->AddControl(chart);
  }
  void TearDown() override {
    MapFixture::TearDown();
  }
  C_Chart* chart = nullptr;
};

}  // namespace

TEST_F(MapCharts, UpperValuesRoundUp) {
  struct Case {
    int16_t largest;
    int32_t upper;
  };
  // The rounding step grows with the value: 437 goes up to the next 50, 1001 to the next 500 and
  // 5001 to the next 1000. A negative largest value leaves the top at 0.
  for (const Case& c : {Case{95, 100}, Case{101, 150}, Case{437, 450}, Case{1001, 1500}, Case{5001, 6000},
                        Case{0, 0}, Case{-5, 0}}) {
    C_Chart one;
    one.AddPoint(1, c.largest);
    EXPECT_EQ(one.GetUpperValue(), c.upper) << c.largest;
    EXPECT_EQ(one.GetLowerValue(), 0);
    EXPECT_EQ(one.GetReady(), 1);
  }
  C_Chart counted;
  counted.AddPoint(8, 5);
  counted.AddPoint(-1, 5);
  EXPECT_EQ(counted.GetReady(), 0) << "lines outside 0..7 are ignored";
  counted.AddPoint(0, 5);
  counted.AddPoint(1, 5);
  counted.AddPoint(1, 7);
  EXPECT_EQ(counted.GetPointCount(), 2) << "line 1 counts the points";
}

TEST_F(MapCharts, RowsAreHeldInsideThePlottingRectangle) {
  chart->AddPoint(0, 0);
  chart->AddPoint(0, 50);
  chart->AddPoint(0, -1);
  chart->AddPoint(0, 100);
  // With a range of 100 over 80 rows, 50 lands at 90 - 40 = 50 and 100 on the top edge, 10.
  chart->CalcScale();
  const auto& line = chart->GetLine(0);
  EXPECT_EQ(line[0].y, 90);
  EXPECT_EQ(line[1].y, 50);
  EXPECT_EQ(line[2].y, -1) << "no value";
  EXPECT_EQ(line[3].y, 10);

  // All values 0: range 0, every point on the bottom edge.
  C_Chart flat;
  flat.SetPlotRect(0, 0, 10, 40);
  flat.AddPoint(1, 0);
  flat.AddPoint(1, 0);
  // The range is the divisor of the scale, so a range of 0 needs its own path.
  flat.CalcScale();
  EXPECT_EQ(flat.GetLine(1)[1].y, 40);

  // A lower value the program set above the points, and a rectangle past 16 bits.
  C_Chart wild;
  wild.SetLowerValue(500);
  wild.SetPlotRect(0, 0, 10, 100000);
  // 5 lies under the lower value of 500, so its row is held at the bottom edge, and 100000 is then
  // cut to 32767.
  wild.AddPoint(1, 5);
  wild.AddPoint(1, 600);
  wild.CalcScale();
  EXPECT_EQ(wild.GetLine(1)[0].y, 32767) << "below the lower value: held at the bottom, within 16 bits";
  EXPECT_EQ(wild.GetLine(1)[1].y, 0);
}

TEST_F(MapCharts, LinesMatchTheReferencePolyline) {
  // Upper value 40 over 50 rows, four points 25 columns apart: (10, 90) (35, 65) (60, 65) (85, 40).
  chart->SetPlotRect(10, 40, 85, 90);
  for (const int16_t v : {0, 20, 20, 40}) chart->AddPoint(1, v);
  chart->CalcScale();
  chart->SetTeamColor(1, kGreen);
  chart->Draw(surface.get(), nullptr);
  TempFolder work;
  WriteMask(std::filesystem::path(work.Path()) / "chart.pgm", kGreen);
  // +antialias turns smoothing off, so the reference is pure black and white and can match the
  // mask exactly.
  testsupport::RunTool("convert -size 200x100 xc:black +antialias -stroke white -strokewidth 1 -fill none -draw "
                       "'polyline 10,90 35,65 60,65 85,40' '" + (std::filesystem::path(work.Path()) / "reference.png").string() + "'");
  EXPECT_EQ(CompareAE(std::filesystem::path(work.Path()) / "chart.pgm", std::filesystem::path(work.Path()) / "reference.png"), 0);
}

TEST_F(MapCharts, GapsBreakTheLineAndASinglePointIsFlat) {
  chart->SetPlotRect(10, 10, 70, 90);
  for (const int16_t v : {50, 50, -1, 50}) chart->AddPoint(1, v);
  chart->AddPoint(2, 100);
  chart->CalcScale();
  chart->SetTeamColor(1, kGreen);
  chart->SetTeamColor(2, kBlue);
  chart->Draw(surface.get(), nullptr);
  const uint16_t green = UI_RGBTo16(kGreen), blue = UI_RGBTo16(kBlue);
  EXPECT_EQ(surface.At(20, 50), green) << "the first segment";
  EXPECT_NE(surface.At(40, 50), green) << "broken before the gap";
  EXPECT_NE(surface.At(60, 50), green) << "and after it";
  // The four points stand at columns 10, 30, 50 and 70; only 10 to 30 joins two real values, and
  // both ends are drawn, hence 21.
  EXPECT_EQ(surface.Count(green), 21);
  // Line 2 has one point: drawn flat across one step (20 columns) at the top.
  EXPECT_EQ(surface.At(10, 10), blue);
  EXPECT_EQ(surface.At(30, 10), blue);
  EXPECT_NE(surface.At(31, 10), blue);

  // Drops what was pending, so the one rectangle left comes from Refresh.
  listed.window->ClearUpdates();
  chart->Refresh();
  ASSERT_EQ(listed.Pending().size(), 1u);
  EXPECT_EQ(listed.Pending()[0], (platform::Rect{10, 10, 70, 90}));
}
