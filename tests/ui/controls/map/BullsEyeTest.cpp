// The bullseye: its size from the scale (held within 16 bits at a close zoom), its centre and rings.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "ui/controls/map/C_BullsEye.h"

namespace {

class BullsEyes : public MapFixture {};

}  // namespace

TEST_F(BullsEyes, SizeCentreAndRings) {
  auto* bulls = Own(new C_BullsEye);
  bulls->Setup(902, 0);
  bulls->SetColor(kGreen);
  listed.window->AddControl(bulls);
  struct Case {
    float scale;
    int32_t size;
  };
  // Above a scale of about 0.0284 the spoke no longer fits 16 bits: it is held at 32767.
  for (const Case& c : {Case{0.001f, 2308}, Case{0.02f, 46178}, Case{0.05f, 65534}, Case{3.0f, 65534}}) {
    bulls->SetScale(c.scale);
    EXPECT_EQ(bulls->GetW(), c.size) << c.scale;
    EXPECT_EQ(bulls->GetH(), c.size) << c.scale;
  }
  bulls->SetScale(0.0001f);
  bulls->SetWorldPos(1000000.0f, 500000.0f);
  EXPECT_EQ(bulls->GetX(), 100);
  EXPECT_EQ(bulls->GetY(), 50);
  bulls->Draw(surface.get(), nullptr);
  const uint16_t green = UI_RGBTo16(kGreen);
  // The outer ring (radius 109) lies off the window; the first (18.2) crosses the horizontal spoke.
  EXPECT_EQ(surface.At(100 + 18, 50), green);
  EXPECT_EQ(surface.At(100 - 36, 50), green) << "the 60-mile ring";
  EXPECT_EQ(surface.At(100, 50 - 45), green) << "the vertical spoke";
  bulls->SetScale(0.05f);
  bulls->Draw(surface.get(), nullptr);  // spokes past 16 bits are held there, never undefined
}
