// The dogfight roster rows as the map controls' code expects them: class codes, states, sizing
// from their outputs and hit tests with the edges included.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "ui/controls/RosterItems.h"
#include "ui/toolkit/O_Output.h"

namespace {

// The base fixture supplies the window, the font and the images small and icon that the rows are
// built from.
class RosterRows : public MapFixture {};

}  // namespace

TEST_F(RosterRows, StatesSizesAndHits) {
  auto* pilot = new C_PilotItem;
  pilot->Setup(905, 0);
  pilot->SetText(4, 2, "Viper");
  auto* flight = new C_RosterFlightItem;
  flight->Setup(906, 0);
  // Image small belongs to state 0 and image icon to state 1; SetState swaps between them.
  flight->SetIcon(0, 0, images.GetImage(small), images.GetImage(icon));
  flight->SetText1(20, 0, "Ab");
  flight->SetText2(20, 8, "Abc");
  EXPECT_EQ(pilot->GetClassCode(), 0x4019);
  EXPECT_EQ(flight->GetClassCode(), 0x4024);
  listed.window->AddControl(pilot);
  listed.window->AddControl(flight);
  EXPECT_EQ(pilot->GetW(), 4 + 51) << "text x + its width";
  EXPECT_EQ(pilot->GetH(), 2 + kTestFontHeight + 2);
  // The longer text decides: "Abc" is 31 wide against 21 for "Ab", both starting at x 20.
  EXPECT_EQ(flight->GetW(), 20 + 31);
  EXPECT_EQ(flight->GetH(), 8 + kTestFontHeight + 2);
  struct Case {
    int16_t given, state;
    uint32_t colour;
  };
  // States are reduced to their lowest bit, so 3 gives 1 and 2 gives 0.
  for (const Case& c : {Case{0, 0, 0xFFFFFF}, Case{1, 1, 0x00FF00}, Case{3, 1, 0x00FF00}, Case{2, 0, 0xFFFFFF}}) {
    pilot->SetState(c.given);
    flight->SetState(c.given);
    EXPECT_EQ(pilot->GetState(), c.state) << c.given;
    EXPECT_EQ(pilot->GetOutput(0)->GetFgColor(), c.colour) << c.given;
    EXPECT_EQ(flight->GetOutput(C_RosterFlightItem::kText2)->GetFgColor(), c.colour) << c.given;
    EXPECT_EQ(flight->GetOutput(C_RosterFlightItem::kIcon)->GetImage(), flight->GetIcon(c.state)) << c.given;
  }
  pilot->SetXY(10, 20);
  EXPECT_EQ(pilot->FindHotSpot(10, 20), 905);
  // The row is 55 wide and starts at x 10, so 65 still hits and 66 does not.
  EXPECT_EQ(pilot->FindHotSpot(10 + pilot->GetW(), 20 + pilot->GetH()), 905) << "edges included";
  EXPECT_EQ(pilot->FindHotSpot(11 + pilot->GetW(), 20), 0);
}
