// The air-to-air pages' symbols and cues: the radar scale, the blink of the jammed and locked
// tracks, the history depth and the dimming of older returns, the lock's symbol as the missile's
// time to go falls to its active time, the expand request of RWS, and the identification text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FcrPageTestSupport.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "vu/base/VuTime.h"

namespace simtest {
namespace {

using FCR = FireControlRadarClass;

// Bounding box and primitive count of one recorded drawing. With nothing drawn, ExtentOf returns a
// width and height of about -2e9 instead of zero, so a caller that may meet an empty page must
// test prims and not the size.
struct Extent {
  float width = 0.0f, height = 0.0f;
  int prims = 0;
};

// Grows a box from inverted bounds, so the first corner read sets all four sides.
Extent ExtentOf(const PageRecorder& page) {
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const auto& p : page.prims) {
    // A triangle has three corners to read. The third pair of any other kind must stay out, or it
    // could stretch the box.
    const int corners = p.kind == 'T' ? 3 : 2;
    const float xs[3] = {p.x0, p.x1, p.x2}, ys[3] = {p.y0, p.y1, p.y2};
    for (int i = 0; i < corners; ++i) {
      x0 = std::min(x0, xs[i]);
      x1 = std::max(x1, xs[i]);
      y0 = std::min(y0, ys[i]);
      y1 = std::max(y1, ys[i]);
    }
  }
  return {x1 - x0, y1 - y0, static_cast<int>(page.prims.size())};
}

class FcrSymbolTest : public FcrPageTest {
 protected:
  // Draws one symbol alone on a fresh page at the given scale, so the extent and count belong to
  // that symbol. The global scale is put back before returning, so two calls with different scales
  // can be compared.
  Extent Symbol(int type, float scale, float speed = 0.0f) {
    const float saved = g_fRadarScale;
    g_fRadarScale = scale;
    PageRecorder page;
    radar_->display = &page;
    radar_->DrawSymbol(type, speed, 0);
    g_fRadarScale = saved;
    return ExtentOf(page);
  }
};

TEST_F(FcrSymbolTest, RadarScaleTwoDoublesEverySymbolButTheCirclesAndTheBarHeight) {
  const bool epaf = g_bEPAFRadarCues;
  for (const bool realistic : {true, false}) {
    MakeRadar(FCR::RWS, realistic);
    // Types whose whole drawing scales.
    for (const int type : {1, 2, 3, 4, 14, 15, 21}) {
      SCOPED_TRACE(type);
      const Extent one = Symbol(type, 1.0f, 0.5f), two = Symbol(type, 2.0f, 0.5f);
      EXPECT_NEAR(two.width, 2.0f * one.width, 0.02f);
      // A flat symbol has no height to compare.
      if (one.height > 0.0f) {
        EXPECT_NEAR(two.height, 2.0f * one.height, 0.02f);
      }
    }
    // The 0.1 circles keep their size: at scale 1 the circle bounds the symbol (0.2 across).
    for (const int type : {7, 8, 16, 17}) {
      SCOPED_TRACE(type);
      EXPECT_NEAR(Symbol(type, 1.0f).width, 0.2f, 0.01f);
      // At scale 2 the symbol outgrows its circle: 2 * 2 * 0.1 * cos(30 degrees) is about 0.346,
      // against the circle's 0.2. At scale 1 the same sum gives 0.173, which lies inside the
      // circle, so there the circle sets the width.
      EXPECT_NEAR(Symbol(type, 2.0f).width, 2.0f * 2.0f * 0.1f * std::cos(0.5236f), 0.02f);
    }
  }
  // The bar under type 16 keeps its 0.035 height: its top at -bS, its bottom 0.035 below.
  MakeRadar(FCR::RWS, true);
  // A bar that scaled would be 0.07 high at scale 2, well outside the 0.01 tolerance.
  for (const float scale : {1.0f, 2.0f}) {
    g_fRadarScale = scale;
    PageRecorder page;
    radar_->display = &page;
    radar_->DrawSymbol(16, 0.0f, 0);
    float top = -1e9f, bottom = 1e9f;
    for (const auto& p : page.prims) {
      // The bar is measured by its triangles; the lines of the symbol would widen the span.
      if (p.kind != 'T') continue;
      top = std::max({top, p.y0, p.y1, p.y2});
      bottom = std::min({bottom, p.y0, p.y1, p.y2});
    }
    EXPECT_NEAR(top - bottom, 0.035f, 0.01f) << scale;
  }
  g_fRadarScale = 1.0f;
  g_bEPAFRadarCues = epaf;
}

TEST_F(FcrSymbolTest, TracksFourAndEightBlinkOnBitNineAndTheBarOfSeventeenOnBitSeven) {
  MakeRadar(FCR::RWS, true);
  // Bit 9 is 0x200. 0x1FF leaves it clear and the track is drawn, 0x3FF sets it and the track is
  // hidden. Type 3 is the control: it stays drawn with the bit set.
  const struct {
    int type;
    uint32_t clock;
    bool drawn;
  } rows[] = {{4, 0x000, true}, {4, 0x200, false}, {8, 0x1FF, true}, {8, 0x3FF, false}, {3, 0x200, true}};
  for (const auto& r : rows) {
    vuxRealTime = r.clock;
    EXPECT_EQ(Symbol(r.type, 1.0f).prims > 0, r.drawn) << r.type << ' ' << r.clock;
  }
  // Bit 7 set shows the bar, which adds two primitives to what is drawn with the bit clear.
  vuxRealTime = 0x80;
  const int withBar = Symbol(17, 1.0f).prims;
  vuxRealTime = 0x00;
  const int withoutBar = Symbol(17, 1.0f).prims;
  EXPECT_EQ(withBar, withoutBar + 2);
  vuxRealTime = 0;
}

TEST_F(FcrSymbolTest, HistoryDepthOneDrawsSlotZeroAndOlderSlotsAreDimmer) {
  MakeRadar(FCR::RWS, true);
  AirTrack(60000.0f, 0.3f, 2);
  // Returns the colours of the filled squares in drawing order. Neighbouring triangles of one
  // colour count once, so the triangles of one square give one entry.
  const auto squares = [&](int depth) {
    radar_->targetHistory = depth;
    // DrawRwsPage is called directly, so the test itself converts the display range from nautical
    // miles to feet.
    radar_->tdisplayRange = radar_->displayRange * FCR::kFeetPerNm;
    PageRecorder page;
    radar_->display = &page;
    radar_->DrawRwsPage();
    std::vector<uint32_t> colours;
    for (const auto& p : page.prims) {
      if (p.kind == 'T' && (colours.empty() || colours.back() != p.colour)) colours.push_back(p.colour);
    }
    return colours;
  };
  EXPECT_EQ(squares(1), std::vector<uint32_t>{radar_->GetColor(3)});
  const std::vector<uint32_t> four = squares(4);
  ASSERT_EQ(four.size(), 4u);
  // The oldest return is drawn first and the newest last: entry 0 has age 3 and entry 3 has age 0.
  for (int age = 0; age < 4; ++age) EXPECT_EQ(four[static_cast<size_t>(3 - age)], radar_->GetDimmedColor(3, age));
}

TEST_F(FcrSymbolTest, TheLockShowsSixteenUntilTheTimeToGoFallsToTheActiveTimeThenSeventeen) {
  MakeRadar(FCR::RWS, true);
  Lock(AirTrack(45000.0f, 0.05f, 7));
  // The active time is fixed at 8 and the cases below move the time to go, t1, across it.
  owner_->fcc->cues.ta = 8.0f;
  // Tells the symbols apart by their primitives in colour 2, the lock's colour here: lines stand
  // for the circle, triangles for the bar.
  const auto drawnWithBar = [&](float t1) {
    owner_->fcc->cues.t1 = t1;
    vuxRealTime = 0;  // bit 7 clear: 17 hides its bar, 16 keeps it
    PageRecorder page;
    radar_->display = &page;
    radar_->tdisplayRange = radar_->displayRange * FCR::kFeetPerNm;
    radar_->DrawRwsPage();
    int circles = 0, bars = 0;
    for (const auto& p : page.prims) {
      if (p.kind == 'T' && p.colour == radar_->GetColor(2)) ++bars;
      if (p.kind == 'L' && p.colour == radar_->GetColor(2)) ++circles;
    }
    return std::make_pair(circles > 0, bars > 0);
  };
  EXPECT_EQ(drawnWithBar(20.0f), std::make_pair(true, true));   // 16
  // Equality already counts as active, so the change comes at 8.0 and not just below it.
  EXPECT_EQ(drawnWithBar(8.0f), std::make_pair(true, false));   // 17
  EXPECT_EQ(drawnWithBar(0.0f), std::make_pair(false, false));  // its own track, 7
}

TEST_F(FcrSymbolTest, AnExpandRequestInRwsLeavesThePageInNormal) {
  MakeRadar(FCR::RWS, true);
  // The step only posts a request; the Display call that follows must consume it, reset fovStepCmd
  // and leave the expanded flag clear.
  radar_->FOVStep();
  PageRecorder page;
  radar_->Display(&page);
  EXPECT_EQ(radar_->flags & FCR::kExpanded, 0u);
  EXPECT_EQ(radar_->fovStepCmd, 0);
  EXPECT_TRUE(page.HasText("NRM"));
}

TEST_F(FcrSymbolTest, TheIdentificationWaitsForTheSignalThenNamesOrCallsUnknown) {
  // Bit 0x1 of the radar's class entry turns the identification on. The table is global, so the
  // bit is cleared again further down, which also proves that no text appears without it.
  gClassTables.radars[1].Flag |= 0x1;
  MakeRadar(FCR::STT, true);
  SimTargetEntry* lock = AirTrack(45000.0f, 0.05f, 3);
  Lock(lock);
  // Returns the first text on the page, or an empty string when none was drawn.
  const auto text = [&](float signal, float ata) {
    radar_->nctrSignal = signal;
    lock->LocalData()->ataFrom = ata;
    PageRecorder page;
    radar_->display = &page;
    radar_->DrawTargetId(true);
    for (const auto& p : page.prims) {
      if (p.kind == 'S') return p.text;
    }
    return std::string();
  };
  // A signal of 2 is too weak and waits. At 3 the signal is enough, but an ataFrom of 1.0 radian
  // gives unknown while 0.1 gives a name of at most four characters.
  EXPECT_EQ(text(2.0f, 0.0f), "WAIT");
  EXPECT_EQ(text(3.0f, 1.0f), "UNKN");
  const std::string named = text(3.0f, 0.1f);
  EXPECT_NE(named, "WAIT");
  EXPECT_LE(named.size(), 4u);
  gClassTables.radars[1].Flag &= ~0x1;
  EXPECT_EQ(text(3.0f, 0.1f), "");
}

}  // namespace
}  // namespace simtest
