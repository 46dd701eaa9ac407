// A window's pending update rectangles: clipping, merging with pending ones, subtraction and
// running out of slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitFixture.h"

using platform::Rect;

namespace {

// How often each pixel of the window is covered by a pending rectangle.
std::vector<int> Coverage(const ListedWindow& listed) {
  // Pending rectangles are in window coordinates and index the grid without a check, so they must
  // already be clipped to the window.
  const int w = listed.window->GetW(), h = listed.window->GetH();
  std::vector<int> cover(static_cast<size_t>(w * h), 0);
  for (const Rect& r : listed.Pending()) {
    for (int y = r.top; y < r.bottom; ++y) {
      // Counts instead of setting a flag, so that two overlapping rectangles show up as 2 and not
      // just as covered.
      for (int x = r.left; x < r.right; ++x) ++cover[static_cast<size_t>(y * w + x)];
    }
  }
  return cover;
}

// Every pixel of the wanted set is covered exactly once and nothing else is.
testing::AssertionResult CoversExactly(const ListedWindow& listed, bool (*wanted)(int x, int y, const Rect&, const Rect&),
                                       const Rect& a, const Rect& b) {
  const int w = listed.window->GetW();
  const std::vector<int> cover = Coverage(listed);
  for (size_t i = 0; i < cover.size(); ++i) {
    // Turns the index back into a pixel: in a window 200 wide, 4021 is x 21, y 20.
    const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
    const int want = wanted(x, y, a, b) ? 1 : 0;
    if (cover[i] != want) {
      return testing::AssertionFailure() << "pixel " << x << "," << y << " covered " << cover[i] << " times, wanted "
                                         << want;
    }
  }
  return testing::AssertionSuccess();
}

// Right and bottom are exclusive, which lets two rectangles share an edge without sharing a pixel.
bool In(int x, int y, const Rect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
bool Union(int x, int y, const Rect& a, const Rect& b) { return In(x, y, a) || In(x, y, b); }
// The order counts: the pixels of a that b does not cover. Union gives the same answer either way.
bool Difference(int x, int y, const Rect& a, const Rect& b) { return In(x, y, a) && !In(x, y, b); }

// Marks in window coordinates, so the client areas have no part in the tests that use it.
void Mark(ListedWindow& listed, const Rect& r) {
  listed.window->SetUpdateRect(r.left, r.top, r.right, r.bottom, C_BIT_ABSOLUTE, 0);
}

// Second rectangles against P = {20, 20, 60, 60}: every way two rectangles can meet.
const Rect kP{20, 20, 60, 60};
struct Meeting {
  const char* name;
  Rect other;
};
// The marking and the subtracting test both run through this table. Every rectangle here fits into
// the default window of 200 x 100, so clipping does not blur the result. "touching" begins at x
// 60, where P ends, and so shares no pixel with it.
const Meeting kMeetings[] = {
    {"inside", {30, 30, 40, 40}},          {"same", {20, 20, 60, 60}},
    {"covers", {10, 10, 70, 70}},          {"right part", {40, 10, 70, 70}},
    {"left part", {10, 10, 40, 70}},       {"bottom part", {10, 40, 70, 70}},
    {"top part", {10, 10, 70, 40}},        {"above and below", {30, 10, 40, 70}},
    {"left and right", {10, 30, 70, 40}},  {"below only", {30, 30, 40, 70}},
    {"above only", {30, 10, 40, 40}},      {"right only", {30, 30, 70, 40}},
    {"left only", {10, 30, 40, 40}},       {"right and below", {40, 40, 70, 70}},
    {"left and below", {10, 40, 40, 70}},  {"right and above", {40, 10, 70, 40}},
    {"left and above", {10, 10, 40, 40}},  {"touching", {60, 20, 80, 60}},
    {"apart", {70, 70, 90, 90}},
};

}  // namespace

TEST(WindowRects, RectanglesAreClippedAtEveryEdge) {
  struct Case {
    const char* name;
    Rect marked;
    uint32_t flags;
    int32_t client;
    std::vector<Rect> pending;
  };
  // The window is 200 x 100; client area 1 is {50, 20, 150, 80} with its origin at (50, 20).
  const Case cases[] = {
      {"inside", {10, 10, 30, 30}, C_BIT_ABSOLUTE, 0, {{10, 10, 30, 30}}},
      {"past the left", {-20, 10, 30, 30}, C_BIT_ABSOLUTE, 0, {{0, 10, 30, 30}}},
      {"past the top", {10, -20, 30, 30}, C_BIT_ABSOLUTE, 0, {{10, 0, 30, 30}}},
      {"past the right", {180, 10, 260, 30}, C_BIT_ABSOLUTE, 0, {{180, 10, 200, 30}}},
      {"past the bottom", {10, 90, 30, 400}, C_BIT_ABSOLUTE, 0, {{10, 90, 30, 100}}},
      {"all round", {-50, -50, 500, 500}, C_BIT_ABSOLUTE, 0, {{0, 0, 200, 100}}},
      {"wholly right", {200, 10, 260, 30}, C_BIT_ABSOLUTE, 0, {}},
      {"wholly below", {10, 100, 30, 130}, C_BIT_ABSOLUTE, 0, {}},
      {"wholly left", {-30, 10, 0, 30}, C_BIT_ABSOLUTE, 0, {}},
      {"wholly above", {10, -30, 30, 0}, C_BIT_ABSOLUTE, 0, {}},
      {"empty", {30, 30, 30, 40}, C_BIT_ABSOLUTE, 0, {}},
      {"client, shifted by the origin", {10, 10, 20, 20}, 0, 1, {{60, 30, 70, 40}}},
      {"client, cut at its edges", {-100, -100, 500, 500}, 0, 1, {{50, 20, 150, 80}}},
      {"client, outside it", {120, 10, 140, 20}, 0, 1, {}},
      {"client index 8", {10, 10, 20, 20}, 0, 8, {}},
      {"client index -1", {10, 10, 20, 20}, 0, -1, {}},
  };
  for (const Case& c : cases) {
    ListedWindow listed;
    // Marks without C_BIT_ABSOLUTE are shifted by this area's origin and then cut to it: {10, 10,
    // 20, 20} becomes {60, 30, 70, 40}. "client, outside it" starts at 120 + 50 = 170, beyond the
    // area's right edge at 150, and leaves nothing.
    listed.window->SetClientArea(50, 20, 100, 60, 1);
    listed.window->SetUpdateRect(c.marked.left, c.marked.top, c.marked.right, c.marked.bottom, c.flags, c.client);
    EXPECT_EQ(listed.Pending(), c.pending) << c.name;
    // The dirty bit and the list have to agree: a mark that is clipped away entirely must not
    // leave a window that looks due for drawing.
    const bool dirty = (listed.window->GetUpdateFlags() & C_Window::kDirty) != 0;
    EXPECT_EQ(dirty, !c.pending.empty()) << c.name;
  }
}

TEST(WindowRects, AMarkedRectangleAddsOnlyWhatIsNotPendingYet) {
  for (const Meeting& m : kMeetings) {
    ListedWindow listed;
    Mark(listed, kP);
    Mark(listed, m.other);
    // Checks pixels, not the rectangles themselves, so the way an overlap is cut up may change as
    // long as no pixel is pending twice. For "inside" P alone must remain; for "covers" the 60 x
    // 60 pixels must each be covered once.
    EXPECT_TRUE(CoversExactly(listed, Union, kP, m.other)) << m.name;
  }
}

TEST(WindowRects, TheSameRectangleTwiceIsPendingOnce) {
  ListedWindow listed;
  Mark(listed, kP);
  Mark(listed, kP);
  // Compares the list itself, which is stricter than coverage: P must still be there in one piece.
  EXPECT_EQ(listed.Pending(), std::vector<Rect>{kP});
}

// Uses the same meetings as the marking test. "same" and "covers" must leave nothing, while
// "touching" and "apart" must leave P whole.
TEST(WindowRects, SubtractingLeavesExactlyWhatLiesOutside) {
  for (const Meeting& m : kMeetings) {
    ListedWindow listed;
    Mark(listed, kP);
    listed.window->RemoveUpdateRect(m.other.left, m.other.top, m.other.right, m.other.bottom);
    EXPECT_TRUE(CoversExactly(listed, Difference, kP, m.other)) << m.name;
  }
}

TEST(WindowRects, SubtractingTheMiddleLeavesFourBands) {
  ListedWindow listed;
  Mark(listed, kP);
  // Lies strictly inside P, so something remains on all four sides and one rectangle has to become
  // four.
  const Rect middle{30, 30, 40, 40};
  listed.window->RemoveUpdateRect(middle.left, middle.top, middle.right, middle.bottom);
  const std::vector<Rect> pending = listed.Pending();
  EXPECT_EQ(pending.size(), 4u);
  for (const Rect& r : pending) {
    // The usual overlap test for rectangles with exclusive edges; a band that only touches the
    // hole passes. Together with the coverage check for "inside", which cuts the same hole, this
    // fixes both the number and the place of the bands.
    EXPECT_FALSE(r.left < middle.right && middle.left < r.right && r.top < middle.bottom && middle.top < r.bottom) << r;
  }
}

TEST(WindowRects, RemovingEverythingLeavesTheWindowClean) {
  ListedWindow listed;
  Mark(listed, kP);
  listed.window->RemoveUpdateRect(kP.left, kP.top, kP.right, kP.bottom);
  EXPECT_TRUE(listed.Pending().empty());
  // Taking away the last rectangle must clear the flags as well, otherwise the window would stay
  // marked for drawing with an empty list.
  EXPECT_EQ(listed.window->GetUpdateFlags(), 0u) << "nothing left to draw";

  Mark(listed, kP);
  // Larger than the window on all sides: the removal has to cope with edges outside it, negative
  // ones included.
  listed.window->RemoveUpdateRect(-5, -5, 500, 500);
  EXPECT_TRUE(listed.Pending().empty());
  listed.window->RemoveUpdateRect(300, 300, 400, 400);  // outside: ignored
}

TEST(WindowRects, The201stRectangleTurnsIntoTheWholeWindow) {
  // The width of 400 gives room for 100 marks per row, 4 pixels apart. The gaps of 2 pixels keep
  // the marks from touching, so each one needs a slot of its own; the last lies at {396, 4, 398,
  // 6}.
  ListedWindow listed(400, 100);
  // 200 separate 2 x 2 rectangles fill every slot.
  for (int i = 0; i < C_Window::WIN_MAX_RECTS; ++i) Mark(listed, {(i % 100) * 4, (i / 100) * 4, (i % 100) * 4 + 2, (i / 100) * 4 + 2});
  // Makes sure that the list is exactly full, as the next mark would otherwise just take a free
  // slot and prove nothing.
  ASSERT_EQ(listed.Pending().size(), 200u);
  Mark(listed, {0, 50, 2, 52});
  // When no slot is left the list collapses into one rectangle. That draws more than was asked for
  // but loses no mark.
  EXPECT_EQ(listed.Pending(), (std::vector<Rect>{Rect{0, 0, 400, 100}}));
}

TEST(WindowRects, SubtractingFromAFullListLosesNothing) {
  ListedWindow listed(400, 100);
  for (int i = 0; i < C_Window::WIN_MAX_RECTS - 2; ++i) Mark(listed, {(i % 100) * 4, (i / 100) * 4, (i % 100) * 4 + 2, (i / 100) * 4 + 2});
  // Lies below the two rows of small marks, which end at y 6, so it is added in one piece: 198 + 1
  // = 199.
  Mark(listed, {100, 40, 300, 90});
  ASSERT_EQ(listed.Pending().size(), 199u);
  // Cutting a hole in the big one needs four slots where two are left.
  listed.window->RemoveUpdateRect(150, 50, 250, 80);
  const std::vector<int> cover = Coverage(listed);
  for (int y = 40; y < 90; ++y) {
    for (int x = 100; x < 300; ++x) {
      const bool hole = x >= 150 && x < 250 && y >= 50 && y < 80;
      // The hole must be empty and the ring around it covered once, even though the list ran short
      // of slots on the way. Giving up on the cut, or dropping a band, would fail here.
      ASSERT_EQ(cover[static_cast<size_t>(y * 400 + x)], hole ? 0 : 1) << x << "," << y;
    }
  }
  for (int i = 0; i < C_Window::WIN_MAX_RECTS - 2; ++i) {
    const int x = (i % 100) * 4, y = (i / 100) * 4;
    // Looks at the first pixel of each small mark only, and a pixel covered more than once is
    // accepted; what matters is that no mark vanished to make room.
    ASSERT_GE(cover[static_cast<size_t>(y * 400 + x)], 1) << "the small rectangle at " << x << "," << y;
  }
}

TEST(WindowRects, RefreshWindowLeavesOneRectangle) {
  ListedWindow listed;
  Mark(listed, {0, 0, 10, 10});
  Mark(listed, {50, 50, 70, 70});
  listed.window->RefreshWindow();
  // The two marks must be replaced, not joined by a third rectangle, since the whole window
  // already contains them.
  EXPECT_EQ(listed.Pending(), (std::vector<Rect>{Rect{0, 0, 200, 100}}));
  // The handler has to hear of it too; its own flag tells it that one of its windows has something
  // to draw.
  EXPECT_NE(listed.handler.GetFlags() & C_Handler::kWindowDirty, 0u);
}

TEST(WindowRects, RefreshClientMarksTheAreaOnce) {
  ListedWindow listed;
  listed.window->SetClientArea(10, 10, 50, 40, 2);
  Mark(listed, {0, 0, 30, 30});
  listed.window->RefreshClient(2);
  // The area is {10, 10, 60, 50} and overlaps the earlier mark in {10, 10, 30, 30}. Those 400
  // pixels must still be pending once.
  EXPECT_TRUE(CoversExactly(listed, Union, Rect{0, 0, 30, 30}, Rect{10, 10, 60, 50}));
  listed.window->RefreshClient(9);  // no such area
}

TEST(WindowRects, AWindowWithoutHandlerMarksNothing) {
  C_Window window;
  window.Setup(1, 0, 100, 100);
  // The rectangle lies inside the window and would be accepted otherwise, so the missing handler
  // is the only reason for the empty list.
  window.SetUpdateRect(0, 0, 10, 10, C_BIT_ABSOLUTE, 0);
  EXPECT_EQ(window.PendingRectCount(), 0);
  EXPECT_EQ(window.GetUpdateFlags(), 0u);
}
