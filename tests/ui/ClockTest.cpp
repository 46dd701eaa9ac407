// The clock: its fields from a time in seconds and back, the layout of fields and separators,
// choosing the current field with a click, and its script keywords.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFont.h"
#include "ToolkitFixture.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_EditBox.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/O_Output.h"

namespace {

// What the callback was told, as pairs of ID and event. SetUp empties it for each test.
std::vector<std::pair<int32_t, int16_t>> g_heard;
void Hear(int32_t id, int16_t event, C_Base*) { g_heard.emplace_back(id, event); }

// These IDs must stay below the 1000 slots that SetUp asks for, so that SetString and the clock's
// lookups reach fixed slots.
constexpr int32_t kColon = 300, kDot = 301, kDay = 302;

class Clocks : public testing::Test {
 protected:
  void SetUp() override {
    Use565();
    fonts.Setup(nullptr);
    fonts.GetTable()->Add(1, TestFont());
    gFontList = &fonts;
    strings.Setup(1000);
    strings.SetString(kColon, ":");
    strings.SetString(kDot, ".");
    strings.SetString(kDay, "d ");
    gStringTable = &strings;
    g_heard.clear();
  }
  void TearDown() override {
    // The controls go first, while the font list and string table are still reachable through
    // their globals.
    listed.window->Cleanup();
    gFontList = nullptr;
    gStringTable = nullptr;
  }
  // A clock at (20, 30) through its script keywords, with or without the day, in the window.
  C_Clock* Make(bool day) {
    auto* clock = new C_Clock();
    Apply(*clock, "[SETUP]", {7, C_TYPE_NORMAL});
    Apply(*clock, "[SEP0]", {kDay});  // before [USEDAY]: no separator 0 yet
    if (day) Apply(*clock, "[USEDAY]", {});
    Apply(*clock, "[SEP1]", {kColon});
    Apply(*clock, "[SEP2]", {kDot});
    // The position is set after the keywords. Tests that later change a separator or colour call
    // SetXY again before they read the result.
    clock->SetXY(20, 30);
    clock->SetCallback(Hear);
    listed.window->AddControl(clock);
    return clock;
  }
  static void Apply(C_Clock& clock, const char* keyword, KeywordValues values) {
    const int16_t index = clock.FindKeyword(keyword);
    // A failed ASSERT leaves only this helper, not the test that called it. The keyword is then
    // not applied, and the test goes on.
    ASSERT_GT(index, 0) << keyword;
    clock.ApplyKeyword(index, values.values, nullptr, nullptr);
  }
  static std::string Shown(const C_Clock& clock, int32_t field) {
    const C_EditBox* box = clock.GetField(field);
    // A clock without [USEDAY] has no day to show, and a box may have no text. Both become "-",
    // because a std::string must not be made from a null pointer.
    return box != nullptr && box->GetText() != nullptr ? box->GetText() : "-";
  }

  C_FontList fonts;
  C_StringTable strings;
  ListedWindow listed{400, 100};
};

// Days count from 1: 90061 = 86400 + 3661 is day 2, 1:01:01. Without the day field whole days are
// lost, so the same time comes back as 3661, and 25 hours come back as one hour.
TEST_F(Clocks, TheFieldsShowTheTimeAndGiveItBack) {
  struct Case {
    bool day;
    int32_t seconds;
    std::vector<std::string> shown;  // day, hours, minutes, seconds
    int32_t back;
  } const cases[] = {
      {true, 90061, {"2", "1", "01", "01"}, 90061},
      {true, 0, {"1", "0", "00", "00"}, 0},
      {true, 47 * 86400 + 86399, {"48", "23", "59", "59"}, 47 * 86400 + 86399},
      {false, 25 * 3600, {"-", "1", "00", "00"}, 3600},
      {false, 90061, {"-", "1", "01", "01"}, 3661},
      {false, 3599, {"-", "0", "59", "59"}, 3599},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    C_Clock* clock = Make(c.day);
    clock->SetTime(c.seconds);
    std::vector<std::string> shown;
    // The loop relies on the field numbers running without a gap from kDay to kSeconds, in the
    // order of the expected texts.
    for (int32_t field = C_Clock::kDay; field <= C_Clock::kSeconds; ++field) shown.push_back(Shown(*clock, field));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(clock->GetTime(), c.back);
    listed.window->RemoveControl(clock->GetID());
  }
}

TEST_F(Clocks, FieldsAndSeparatorsLieInARow) {
  C_Clock* clock = Make(true);
  // Expected places are computed from the font's own measures, so the test holds for any font with
  // visible digits. Each field is as wide as "00", whatever it shows.
  const int32_t a = fonts.StrWidth(1, "00"), b = fonts.FontHeight(1);
  const int32_t s0 = fonts.StrWidth(1, "d "), s1 = fonts.StrWidth(1, ":"), s2 = fonts.StrWidth(1, ".");
  ASSERT_GT(a, 0);
  // [SEP0] came before [USEDAY], so separator 0 stays empty.
  ASSERT_NE(clock->GetSeparator(0), nullptr);
  EXPECT_EQ(clock->GetSeparator(0)->GetText(), nullptr);
  EXPECT_EQ(clock->GetSeparator(0)->GetW(), 0);

  const int32_t hoursAt = a;  // after the day and an empty separator
  const int32_t minutesAt = hoursAt + a + s1;
  const int32_t secondsAt = minutesAt + a + s2;
  const struct {
    int32_t field, x;
  } fields[] = {{C_Clock::kDay, 0}, {C_Clock::kHours, hoursAt}, {C_Clock::kMinutes, minutesAt},
                {C_Clock::kSeconds, secondsAt}};
  for (const auto& f : fields) {
    const C_EditBox* box = clock->GetField(f.field);
    EXPECT_EQ(box->GetX(), 20 + f.x) << f.field;
    EXPECT_EQ(box->GetY(), 30) << f.field;
    EXPECT_EQ(box->GetW(), a) << f.field;
    EXPECT_EQ(box->GetH(), b) << f.field;
    EXPECT_NE(box->GetFlags() & C_BIT_RIGHT, 0u) << f.field;
    // Only minutes and seconds are padded with zeros, so the comparison relies on kMinutes and
    // kSeconds being the highest field numbers.
    EXPECT_EQ((box->GetFlags() & C_BIT_LEADINGZEROS) != 0, f.field >= C_Clock::kMinutes) << f.field;
  }
  EXPECT_EQ(clock->GetSeparator(1)->GetX(), hoursAt + a);
  EXPECT_EQ(clock->GetSeparator(2)->GetX(), minutesAt + a);
  EXPECT_EQ(clock->GetW(), secondsAt + a);
  EXPECT_EQ(clock->GetH(), b);

  // A day separator set after [USEDAY] moves the later fields on by its width.
  clock->SetSeparator(0, kDay);
  clock->SetXY(20, 30);
  EXPECT_EQ(clock->GetField(C_Clock::kHours)->GetX(), 20 + a + s0);
  EXPECT_EQ(clock->GetW(), secondsAt + a + s0);
}

TEST_F(Clocks, AClickMakesTheFieldUnderItCurrent) {
  C_Clock* clock = Make(false);
  EXPECT_EQ(clock->GetCurrentField(), clock->GetField(C_Clock::kHours));
  EXPECT_EQ(clock->GetField(C_Clock::kHours)->GetOutput()->GetFgColor(), 0x00FF00u);

  const C_EditBox* minutes = clock->GetField(C_Clock::kMinutes);
  const int32_t x = minutes->GetX() + 1, y = minutes->GetY() + 1;
  // FindHotSpot must come before Process: it takes the point, and Process gets only the ID and the
  // event. The release then picks the field at the point found last.
  ASSERT_EQ(clock->FindHotSpot(x, y), 7);
  EXPECT_EQ(clock->Process(7, C_TYPE_LMOUSEDOWN), 0) << "only a release chooses";
  EXPECT_EQ(clock->GetCurrentField(), clock->GetField(C_Clock::kHours));
  EXPECT_EQ(clock->Process(7, C_TYPE_LMOUSEUP), 1);
  EXPECT_EQ(clock->GetCurrentField(), minutes);
  EXPECT_EQ(minutes->GetOutput()->GetFgColor(), 0x00FF00u);
  EXPECT_EQ(clock->GetField(C_Clock::kHours)->GetOutput()->GetFgColor(), 0xCCCCCCu);
  EXPECT_EQ(clock->Process(7, C_TYPE_LMOUSEUP), 1) << "the current field clicked again";
  // The press is heard too, although Process answered 0 for it, and so is the second click on the
  // field that was already current.
  EXPECT_EQ(g_heard, (std::vector<std::pair<int32_t, int16_t>>{
                         {7, C_TYPE_LMOUSEDOWN}, {7, C_TYPE_LMOUSEUP}, {7, C_TYPE_LMOUSEUP}}));

  // The right edge belongs to the clock; the seconds take what no earlier field holds.
  ASSERT_EQ(clock->FindHotSpot(clock->GetX() + clock->GetW(), clock->GetY() + clock->GetH()), 7);
  clock->Process(7, C_TYPE_LMOUSEUP);
  EXPECT_EQ(clock->GetCurrentField(), clock->GetField(C_Clock::kSeconds));
  EXPECT_EQ(clock->FindHotSpot(clock->GetX() + clock->GetW() + 1, clock->GetY()), 0);

  // Coloured by its keywords.
  Apply(*clock, "[NORMCOLOR]", {10, 20, 30});
  Apply(*clock, "[SELCOLOR]", {40, 50, 60});
  clock->SetXY(20, 30);
  // Colours hold red in the lowest byte: 10, 20, 30 becomes 0x1E140A. After SetXY the hours wear
  // the selected colour, though the seconds were current just before.
  EXPECT_EQ(clock->GetField(C_Clock::kMinutes)->GetOutput()->GetFgColor(), 0x1E140Au);
  EXPECT_EQ(clock->GetField(C_Clock::kHours)->GetOutput()->GetFgColor(), 0x3C3228u);
}

TEST_F(Clocks, DrawsItsFieldsInTheirColours) {
  C_Clock* clock = Make(false);
  clock->SetTime(3600 + 60 + 1);
  MemorySurface surface(400, 100);
  clock->Draw(surface.get(), nullptr);
  const C_EditBox* hours = clock->GetField(C_Clock::kHours);
  const C_EditBox* seconds = clock->GetField(C_Clock::kSeconds);
  // Counts the pixels of one colour inside a field. The loops stop before the far edges, so the
  // separator beside it is not counted.
  auto countIn = [&](const C_EditBox* box, uint16_t pixel) {
    int n = 0;
    for (int y = box->GetY(); y < box->GetY() + box->GetH(); ++y) {
      for (int x = box->GetX(); x < box->GetX() + box->GetW(); ++x) n += surface.At(x, y) == pixel ? 1 : 0;
    }
    return n;
  };
  // Only presence or absence is checked, not a number, so the shape of the digits does not matter.
  // The hours are current in a new clock and so the only field in green.
  EXPECT_GT(countIn(hours, Pixel565(0x00FF00)), 0);
  EXPECT_EQ(countIn(hours, Pixel565(0xCCCCCC)), 0);
  EXPECT_GT(countIn(seconds, Pixel565(0xCCCCCC)), 0);
  EXPECT_EQ(countIn(seconds, Pixel565(0x00FF00)), 0);
}

}  // namespace
