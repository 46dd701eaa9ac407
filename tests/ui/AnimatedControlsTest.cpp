// The animated controls and media lists: animation files checked, converted and refused, frame
// stepping by sub-type, the marquee's restart, the locator's range, the panner's dead zone and
// directions, the movie list and the random groups' rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ResourceFixture.h"
#include "TestFont.h"
#include "ToolkitFixture.h"
#include "app/log/LogFile.h"
#include "ui/controls/C_Anim.h"
#include "ui/controls/C_Locator.h"
#include "ui/controls/C_Marque.h"
#include "ui/controls/C_Panner.h"
#include "ui/resources/C_AnimList.h"
#include "ui/resources/C_RandomGroupList.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/C_DragInfo.h"
#include "ui/toolkit/C_MovieList.h"
#include "ui/toolkit/O_Output.h"

namespace {

// A 4 x 2 animation of `frames` frames, frame i filled with the 15-bit colour 0x0400 * (i % 8) + 0x1F.
std::vector<uint8_t> Frames(uint32_t frames, uint16_t coding) {
  std::vector<std::vector<uint16_t>> pixels;
  // Each frame holds 4 x 2 = 8 equal pixels, so run-length coding can store it as one repeat. The
  // colours recur after eight frames.
  for (uint32_t i = 0; i < frames; ++i) pixels.emplace_back(8, static_cast<uint16_t>(0x0400 * (i % 8) + 0x1F));
  return C_AnimList::EncodeAnimFile(4, 2, pixels, coding);
}

// Gives each test its own art folder, animation list and window, with gAnimList pointing at the
// list while the test runs.
class AnimatedControls : public testing::Test {
 protected:
  void SetUp() override {
    // The screen format has to be set before a test loads an animation, because loading converts
    // the pixels to it.
    Use565();
    gAnimList = &anims;
  }
  void TearDown() override {
    // The window drops its controls while the animation list still stands; the global pointer is
    // cleared before the list itself is destroyed.
    listed.window->Cleanup();
    anims.Cleanup();
    gAnimList = nullptr;
  }
  // Writes the bytes to a file named after the ID and loads it, returning null when the list
  // refuses it. The log check below relies on that name.
  ANIM_RES* Load(int32_t id, const std::vector<uint8_t>& bytes) {
    const std::string name = "anim" + std::to_string(id) + ".anm";
    art.Write(name, bytes);
    return anims.LoadAnim(id, art.Path(name).c_str());
  }

  ArtFolder art;
  C_AnimList anims;
  ListedWindow listed{400, 200};
};

TEST_F(AnimatedControls, AnimationFilesAreCheckedBeforeTheirPixelsAreConverted) {
  // Coding 1: the repeat of frame 0 becomes the screen pixel of 0x001F (pure blue).
  ANIM_RES* rle = Load(1, Frames(2, 1));
  ASSERT_NE(rle, nullptr);
  AnimFileHeader header;
  ASSERT_TRUE(rle->Header(header));
  EXPECT_EQ(header.frames, 2u);
  const size_t firstValue = AnimFileHeader::kSize + 4 + 2;  // frame size, then the repeat word
  // The value is read low byte first; the shift binds tighter than the OR, so no brackets are
  // needed.
  EXPECT_EQ(rle->data[firstValue] | rle->data[firstValue + 1] << 8, Pixel565(0xF80000));
  ANIM_RES* raw = Load(2, Frames(1, 0));
  ASSERT_NE(raw, nullptr);
  // An uncoded frame has no repeat word, so its first pixel follows the 4-byte frame size
  // directly.
  EXPECT_EQ(raw->data[AnimFileHeader::kSize + 4] | raw->data[AnimFileHeader::kSize + 5] << 8, Pixel565(0xF80000));
  EXPECT_EQ(Load(1, Frames(3, 1)), nullptr) << "an ID in use keeps its first animation";
  EXPECT_EQ(anims.Find(1), rle);

  struct Bad {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Bad> bad;
  std::vector<uint8_t> file = Frames(2, 1);
  bad.push_back({"shorter than its header", std::vector<uint8_t>(file.begin(), file.begin() + 20)});
  std::vector<uint8_t> frames = file;
  frames[16] = 200;  // frame count
  bad.push_back({"frame count beyond the file", frames});
  std::vector<uint8_t> sized = file;
  // Sets the low half of the first frame's size to 0xFFFF, so the frame claims at least 65535
  // bytes.
  sized[AnimFileHeader::kSize] = 0xFF;
  sized[AnimFileHeader::kSize + 1] = 0xFF;
  bad.push_back({"frame bytes beyond the file", sized});
  std::vector<uint8_t> rawShort = Frames(1, 0);
  // 40 x 2 pixels need 160 bytes, but the frame still holds 16.
  rawShort[8] = 40;  // width 40: the frame holds 8 pixels only
  bad.push_back({"raw frame smaller than width x height", rawShort});
  std::vector<uint8_t> code = file;
  code[AnimFileHeader::kSize + 5] = 0x70;  // an unknown code in the first control word
  bad.push_back({"damaged run-length frame", code});
  // The IDs run from 11 to 15, clear of 1 and 2, so a refusal comes from the bytes and not from an
  // ID in use.
  int32_t id = 10;
  for (const Bad& b : bad) {
    // ConvertAnim works in place. Comparing the copy afterwards shows that checking finishes
    // before the first pixel is changed, even when the damage lies inside the frame.
    std::vector<uint8_t> copy = b.bytes;
    const char* reason = nullptr;
    EXPECT_FALSE(C_AnimList::ConvertAnim(copy, &reason)) << b.what;
    // The same wording serves as the case's name, the returned reason and the end of the log line,
    // so changing a message means changing it here too.
    EXPECT_STREQ(reason, b.what);
    EXPECT_EQ(copy, b.bytes) << b.what << ": nothing converted";
    const LogCapture log("gui");
    TheLogFile.Configure("gui warn");
    EXPECT_EQ(Load(++id, b.bytes), nullptr) << b.what;
    // (A test run that switched the log off earlier in this process leaves nothing to read.)
    if (TheLogFile.Passes(LogCat::gui, LogLevel::warn)) {
      EXPECT_EQ(log.Count(std::string("anim") + std::to_string(id) + ".anm: " + b.what), 1) << log.Text();
    }
  }
}

// With ten frames, a loop that oversteps restarts at the end instead of carrying the excess over:
// 8 + 3 goes to 0, not 1, and going backwards 0 leads to 9. Ping-pong spends one tick turning
// round on frame 9. Stop-at-end answers 0 once it can go no further, and the normal type answers 0
// without moving.
TEST_F(AnimatedControls, FramesStepBySubType) {
  ASSERT_NE(Load(1, Frames(10, 1)), nullptr);
  struct Case {
    int16_t type, step, from;
    std::vector<int16_t> frames;  // after each tick
    std::vector<int> answers;
  } const cases[] = {
      {C_TYPE_LOOP, 3, 8, {0, 3, 6, 9, 0}, {1, 1, 1, 1, 1}},
      {C_TYPE_LOOP, -1, 0, {9, 8}, {1, 1}},
      {C_TYPE_STOPATEND, 1, 8, {9, 9}, {1, 0}},
      {C_TYPE_PINGPONG, 1, 9, {9, 8, 7}, {1, 1, 1}},
      {C_TYPE_NORMAL, 1, 2, {2}, {0}},
  };
  for (const Case& c : cases) {
    C_Anim anim;
    anim.Setup(5, c.type, 1);
    ASSERT_EQ(anim.GetReady(), 1);
    EXPECT_EQ(anim.GetW(), 4);
    // The direction is a signed step in frames, not just a sign.
    anim.GetOutput()->SetDirection(c.step);
    anim.GetOutput()->SetFrame(c.from);
    for (size_t i = 0; i < c.frames.size(); ++i) {
      EXPECT_EQ(anim.TimerUpdate(), c.answers[i]) << c.type << " tick " << i;
      EXPECT_EQ(anim.GetOutput()->GetFrame(), c.frames[i]) << c.type << " tick " << i;
    }
  }
}

TEST_F(AnimatedControls, AMarqueeComesBackFromTheFarEdge) {
  C_FontList fonts;
  fonts.Setup(nullptr);
  fonts.GetTable()->Add(1, TestFont());
  // The global points at a local list, so the test has to undo this itself before fonts goes out
  // of scope.
  gFontList = &fonts;
  auto* marque = new C_Marque();
  marque->SetFont(1);
  marque->Setup(7, C_TYPE_HORIZONTAL, "ABCDEFGHIJ");  // 10 characters, 101 wide
  marque->SetXYWH(0, 0, 300, 10);
  listed.window->AddControl(marque);
  ASSERT_EQ(marque->GetTextLength(), 101);
  EXPECT_EQ(marque->GetPosition(), 10);
  int ticks = 0;
  // The position leaves the range from -101 to 10 only when the marquee jumps back to the far
  // edge. The tick limit ends the loop if that never happens.
  while (marque->GetPosition() >= -101 && marque->GetPosition() <= 10 && ticks < 1000) {
    marque->TimerUpdate();
    ++ticks;
  }
  EXPECT_EQ(marque->GetPosition(), 300);
  // After 55 ticks the text stands at 10 - 110 = -100; the 56th step reaches -102, below -101, and
  // within that same tick the position becomes 300.
  EXPECT_EQ(ticks, 56) << "from 10 by -2 until below -101";
  EXPECT_EQ(marque->GetOutput()->GetX(), 300);
  // The marquee uses the font list, so it is removed before the list is destroyed. TearDown then
  // cleans the window a second time, which Cleanup has to allow.
  listed.window->Cleanup();
  gFontList = nullptr;
}

// The range is given as edges, and the whole 10 x 10 locator must stay inside: x runs from 20 to
// 120 - 10 = 110 and y from 20 to 100 - 10 = 90. Each axis is limited separately.
TEST_F(AnimatedControls, ALocatorStaysInItsRange) {
  auto* locator = new C_Locator();
  locator->Setup(8, 0);
  locator->SetXYWH(50, 50, 10, 10);
  locator->SetRange(20, 20, 120, 100);
  listed.window->AddControl(locator);
  C_DragInfo drag;
  drag.mouseX = 55;
  drag.mouseY = 55;
  // Item and mouse positions together fix the grab point, 5 pixels into the locator. The last move
  // to (80, 70) therefore gives 50 + 25 = 75 and 50 + 15 = 65.
  locator->GetItemXY(8, &drag.itemX, &drag.itemY);
  struct Move {
    int32_t x, y, toX, toY;
  } const moves[] = {{500, 55, 110, 50}, {-100, 55, 20, 50}, {55, 500, 50, 90}, {80, 70, 75, 65}};
  for (const Move& m : moves) {
    EXPECT_EQ(locator->Drag(&drag, m.x, m.y, listed.window.get()), 1);
    EXPECT_EQ(locator->GetX(), m.toX) << m.x << "," << m.y;
    EXPECT_EQ(locator->GetY(), m.toY) << m.x << "," << m.y;
  }
}

// Direction numbers depend on the type: 2 is left for DRAGX, up for DRAGY and up-left for DRAGXY.
// 1 means pressed but not panning: x = 17 is just 3 from the centre and gives no pan, while x = 6
// is 14 away and gives -2.
TEST_F(AnimatedControls, APannerReportsItsDirectionOutsideTheDeadZone) {
  struct Case {
    int16_t type;
    int32_t relX, relY;  // from the pad's top-left; the centre is (20, 20)
    int32_t panX, panY, direction;
  } const cases[] = {
      {C_TYPE_DRAGX, 17, 20, 0, 0, 1},    {C_TYPE_DRAGX, 6, 20, -2, 0, 2},   {C_TYPE_DRAGX, 34, 20, 2, 0, 3},
      {C_TYPE_DRAGY, 20, 2, 0, -3, 2},    {C_TYPE_DRAGXY, 2, 2, -3, -3, 2},  {C_TYPE_DRAGXY, 38, 38, 3, 3, 9},
      {C_TYPE_DRAGXY, 20, 38, 0, 3, 8},   {C_TYPE_DRAGXY, 20, 20, 0, 0, 1},  {C_TYPE_DRAGXY, 2, 20, -3, 0, 5},
  };
  for (const Case& c : cases) {
    C_Panner panner;
    panner.Setup(9, c.type);
    panner.SetWH(40, 40);
    panner.SetDeadZone(10, 10);
    panner.SetRelXY(c.relX, c.relY);
    EXPECT_EQ(panner.Process(9, C_TYPE_LMOUSEDOWN), 1);
    EXPECT_EQ(panner.GetPanX(), c.panX) << c.type << " at " << c.relX << "," << c.relY;
    EXPECT_EQ(panner.GetPanY(), c.panY) << c.type << " at " << c.relX << "," << c.relY;
    EXPECT_EQ(panner.GetState(), c.direction) << c.type << " at " << c.relX << "," << c.relY;
    panner.Process(9, C_TYPE_LMOUSEUP);
    // Releasing the button gives state 0, which is distinct from the 1 of a press in the dead
    // zone.
    EXPECT_EQ(panner.GetState(), 0);
  }
}

// The first entry under an ID wins, an empty file name is refused, and a subtitle needs a movie
// already listed. Playing an unknown ID answers 0.
TEST_F(AnimatedControls, MoviesAreKeptByIdWithTheirSubtitles) {
  C_MovieList movies;
  EXPECT_TRUE(movies.AddMovie(3, "intro.avi"));
  EXPECT_FALSE(movies.AddMovie(3, "other.avi"));
  EXPECT_FALSE(movies.AddMovie(4, ""));
  EXPECT_TRUE(movies.SetSubtitle(3, "intro.txt"));
  EXPECT_FALSE(movies.SetSubtitle(5, "none.txt"));
  ASSERT_NE(movies.Find(3), nullptr);
  EXPECT_EQ(movies.Find(3)->file, "intro.avi");
  EXPECT_EQ(movies.Find(3)->subtitle, "intro.txt");
  EXPECT_EQ(movies.Play(9), 0);
}

// Picks are drawn without replacement: four picks use up the four values, and the next pick starts
// a new round instead of answering 0. Just the picks within a round are compared, so a value may
// close one round and open the next.
TEST_F(AnimatedControls, RandomGroupsNeverRepeatWithinARoundAndNeverFallSilent) {
  C_RandomGroupList groups;
  for (const int32_t value : {11, 12, 13, 14}) groups.Add(1, value);
  EXPECT_EQ(groups.Pick(2), 0);
  for (int round = 0; round < 5; ++round) {
    std::set<int32_t> seen;
    for (int i = 0; i < 4; ++i) {
      const int32_t picked = groups.Pick(1);
      EXPECT_NE(picked, 0);
      EXPECT_TRUE(seen.insert(picked).second) << "round " << round << ": " << picked << " twice";
    }
    EXPECT_EQ(seen, (std::set<int32_t>{11, 12, 13, 14}));
  }
}

}  // namespace
