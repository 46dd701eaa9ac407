// The campaign screen's views: the event queue and its lines, the save window's names, the
// force-level and history files as a Python peer writes them, the history playback, the team
// bars and the news.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "ToolkitFixture.h"
#include "app/GlobalSettings.h"
#include "campaign/Campaign.h"
#include "campaign/files/CampAIInputs.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/map/C_Chart.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/CampaignEvents.h"
#include "ui/screens/campaign/CampaignNews.h"
#include "ui/screens/campaign/CampaignSave.h"
#include "ui/screens/campaign/ForceLevelChart.h"
#include "ui/screens/campaign/HistoryChart.h"
#include "ui/screens/campaign/TeamStatus.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

using testsupport::RunTool;

// The peer's layouts: a force-level sample (time, count, 16-byte team records) and a history
// frame (time, count, 5-byte unit records), little-endian and packed.
const char* const kPeer = R"PY(
import struct, sys
kind, path = sys.argv[1], sys.argv[2]
out = open(path, 'wb')
if kind == 'frc':
    def team(vals, p14, p15):
        return struct.pack('<7HBB', *vals, p14, p15)
    for n, hour in enumerate((8, 9)):
        teams = [team((0,) * 7, 255, 0)] * 8
        teams[1] = team((10 + n, 437, 30, 40, 5, 6, 70), 90, 80)
        teams[2] = team((1, 2, 3, 4, 5, 6, 7), 255, 0)
        out.write(struct.pack('<IH', hour * 3600000, 9) + b''.join(teams) + team((9,) * 7, 1, 1))
    out.write(struct.pack('<IH', 10 * 3600000, 8) + team((1,) * 7, 1, 1)[:10])
else:
    frames = [(8 * 3600000, [(1, 100, 200), (2, -5, 1000)]), (9 * 3600000, []), (10 * 3600000, [(6, 128, 0)])]
    for time, units in frames:
        out.write(struct.pack('<IH', time, len(units)))
        for t, x, y in units:
            out.write(struct.pack('<Bhh', t, x, y))
    out.write(struct.pack('<IH', 11 * 3600000, 4) + struct.pack('<Bhh', 1, 1, 1))
out.close()
)PY";

// Writes the Python script into the folder, runs it for one kind of file ("frc" or "his") and
// opens the tmp file it made. The bytes thus come from a packer that shares no code with the
// readers under test. The caller closes the file; the result is null when it can't be opened.
FILE* PeerFile(const TempFolder& folder, const char* kind) {
  const std::string script = folder / "peer.py", path = folder / (std::string("tmp.") + kind);
  testsupport::WriteBytes(script, std::vector<uint8_t>(kPeer, kPeer + std::strlen(kPeer)));
  RunTool(std::string(SYSTEM_PYTHON) + " '" + script + "' " + kind + " '" + path + "'");
  return std::fopen(path.c_str(), "rb");
}

TEST(CampaignEventQueue, AnEventIsQueuedOnceAndTheSixteenthIsDropped) {
  CampaignEventQueue queue;
  EXPECT_TRUE(queue.Add(1063, 1000, "Bridge down"));
  EXPECT_FALSE(queue.Add(1063, 2000, "Bridge down again")) << "the same ID waits already";
  // Fourteen more IDs join the first, which makes 15, the most that can wait. The next one is
  // refused although its ID is new.
  for (uint32_t id = 2; id <= 15; ++id) EXPECT_TRUE(queue.Add(id, 0, "x"));
  EXPECT_FALSE(queue.Add(99, 0, "one too many"));
  EXPECT_EQ(queue.Count(), 15u);
  CampaignEventQueue::Event first;
  ASSERT_TRUE(queue.TakeFirst(&first));
  // Events come out in the order they went in, and the first one kept its own time, not that of
  // the refused duplicate.
  EXPECT_EQ(first.id, 1063u);
  EXPECT_EQ(first.time, 1000u);
  EXPECT_EQ(queue.Count(), 14u);
  // The duplicate check looks at waiting events, so taking an event out frees its ID.
  EXPECT_TRUE(queue.Add(1063, 0, "x")) << "played, it may come again";
}

TEST(CampaignEventQueue, TextsAreCutTo79Characters) {
  CampaignEventQueue queue;
  queue.Add(7, 0, std::string(120, 'a').c_str());
  // A null text is accepted and read back as an empty one.
  queue.Add(8, 0, nullptr);
  CampaignEventQueue::Event event;
  ASSERT_TRUE(queue.TakeFirst(&event));
  EXPECT_EQ(event.text, std::string(79, 'a'));
  ASSERT_TRUE(queue.TakeFirst(&event));
  EXPECT_EQ(event.text, "");
  // An empty queue answers false.
  EXPECT_FALSE(queue.TakeFirst(&event));
}

// The campaign's thread queues while the main thread takes events out: nothing is lost or doubled.
TEST(CampaignEventQueue, TwoThreadsShareTheQueue) {
  CampaignEventQueue queue;
  std::vector<uint32_t> taken;
  std::thread producer([&] {
    // The IDs are all different, so Add refuses here just when the queue is full. The producer
    // then yields until the main thread has taken something out.
    for (uint32_t id = 1; id <= 2000; ++id) {
      while (!queue.Add(id, id, "event")) std::this_thread::yield();
    }
  });
  // The loop runs until 2000 events are out, so the producer has nothing left to add when it is
  // joined.
  while (taken.size() < 2000) {
    CampaignEventQueue::Event event;
    if (queue.TakeFirst(&event)) taken.push_back(event.id);
  }
  producer.join();
  // Comparing IDs by position catches a lost, a doubled and a reordered event alike.
  for (uint32_t i = 0; i < taken.size(); ++i) ASSERT_EQ(taken[i], i + 1);
}

TEST(CampaignEventLine, TheHourIsOfTheDay) {
  struct Case {
    CampaignTime time;
    const char* line;
  };
  // Whole days are taken off, so 26:07 reads 02:07, and seconds are cut rather than rounded: 59000
  // ms past 23:59 still gives 23:59.
  for (const Case& c : {Case{(26 * 60 + 7) * kCampaignMinute, "02:07  Bridge down"},
                        Case{0, "00:00  Bridge down"}, Case{23 * kCampaignHour + 59 * kCampaignMinute + 59000, "23:59  Bridge down"}}) {
    EXPECT_EQ(EventLineText(c.time, "Bridge down"), c.line);
  }
}

TEST(CampaignSaveName, TheDefaultNameCarriesDayAndTime) {
  // Days count from 1, so a time within the first 24 hours is day 1. The 9000 ms at the end become
  // the seconds, 09.
  EXPECT_EQ(DefaultCampaignSaveName("Campaign", "Day", 6 * kCampaignHour + 5 * kCampaignMinute + 9000),
            "Campaign-Day 1 06 05 09");
  // Two full days have passed, which makes this day 3.
  EXPECT_EQ(DefaultCampaignSaveName("C", "D", 2 * kCampaignDay + 23 * kCampaignHour), "C-D 3 23 00 00");
}

// The save window of a handler: window 500 with its name box, and the message window 19500.
class CampaignSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table must be larger than the highest string ID set below, 514.
    strings.Setup(600);
    strings.SetString(242, "Note");
    strings.SetString(249, "A campaign start file cannot be overwritten.");
    strings.SetString(243, "File");
    strings.SetString(514, "Type a name.");
    strings.SetString(233, "Save");
    strings.SetString(241, "Overwrite?");
    // The save callback takes no strings or windows from its caller, so they are supplied through
    // these globals.
    gStringTable = &strings;
    gMainHandler = &files.handler;
    box = new C_EditBox();
    box->Setup(501, C_TYPE_NORMAL);
    files.window->AddControl(box);
    title = new C_Text();
    title->Setup(5062, C_TYPE_LEFT);
    message.window->AddControl(title);
    for (const int32_t id : {19501, 19502}) {
      auto* button = new C_Button();
      button->Setup(id, C_TYPE_NORMAL, 0, 0);
      message.window->AddControl(button);
    }
    // The message window joins the handler of the save window, so both are found through the one
    // global handler.
    files.handler.AddWindow(message.window.get(), C_BIT_ENABLED);
    // The save folder is pointed at a temporary one, so a name that slips through writes nothing
    // into the real folder. The old path is kept for TearDown.
    savedFolder = gFolders.campaignSave;
    gFolders.campaignSave = folder.Path();
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so the message window goes before the handler that
    // lists it. It has to be taken out first.
    files.handler.RemoveWindow(message.window.get());
    gFolders.campaignSave = savedFolder;
    // Both globals point at members of this fixture and must not outlive it.
    gMainHandler = nullptr;
    gStringTable = nullptr;
  }
  // Types a name and confirms it as a mouse-up on the OK button would. The callback gets no
  // control.
  void Press(const char* name) {
    box->SetText(name);
    SaveCampaignOKCB(82, C_TYPE_LMOUSEUP, nullptr);
  }

  TempFolder folder;
  std::string savedFolder;
  C_StringTable strings;
  ListedWindow files{400, 300, kFileWindowID};
  ListedWindow message{300, 200, kMessageWindowID};
  // Plain pointers to the name box and the message title, which are added to the windows in SetUp.
  C_EditBox* box = nullptr;
  C_Text* title = nullptr;
};

TEST_F(CampaignSaveTest, ACampaignStartNameIsRefusedInAnyCaseAndNothingIsWritten) {
  // The list mixes start names in different cases with names that hold a path separator, which
  // could lead out of the save folder.
  for (const char* name : {"save1", "SAVE1", "Save0", "instant", "..\\escape", "a/b"}) {
    // Cleared each time, so the text of an earlier refusal can't pass for a new one.
    title->SetText("");
    Press(name);
    EXPECT_STRNE(title->GetText(), "") << name << ": the refusal is shown";
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << name;
  }
  Press("save1");
  // The title is string 242 of the table set up above.
  EXPECT_STREQ(title->GetText(), "Note");
}

TEST(ForceLevelFile, APeersSamplesFillSevenChartsAndATruncatedRecordIsReadOver) {
  TempFolder folder;
  FILE* file = PeerFile(folder, "frc");
  ASSERT_NE(file, nullptr);
  const std::vector<ForceLevelSample> samples = ReadForceLevelSamples(file);
  std::fclose(file);
  // The third sample announces eight teams but holds 10 bytes of one. Its time is kept and its
  // team list stays empty.
  ASSERT_EQ(samples.size(), 3u) << "the short last record ends the file";
  // The ninth record's 16 bytes still have to be read past, or the second sample would start at
  // the wrong place.
  EXPECT_EQ(samples[0].teams.size(), 8u) << "a ninth team record is skipped";
  EXPECT_EQ(samples[2].teams.size(), 0u);

  // One array owns the charts; the other holds the plain pointers that the filling function takes.
  std::array<std::unique_ptr<C_Chart>, kForceCharts> owned;
  std::array<C_Chart*, kForceCharts> charts{};
  for (int i = 0; i < kForceCharts; ++i) {
    owned[static_cast<size_t>(i)] = std::make_unique<C_Chart>();
    charts[static_cast<size_t>(i)] = owned[static_cast<size_t>(i)].get();
    charts[static_cast<size_t>(i)]->SetPlotRect(1, 1, 200, 100);
  }
  FillForceCharts(samples, charts);
  EXPECT_EQ(charts[0]->GetStartTime(), 8 * 60);
  // The end is 10 hours although that sample has no teams: its time alone stretches the axis.
  EXPECT_EQ(charts[0]->GetEndTime(), 10 * 60);
  // Team 1's fields by chart: offsets 0, 6, byte 14, byte 15, offset 12, 2 and 4.
  const int16_t expected[kForceCharts] = {10, 40, 90, 80, 70, 437, 30};
  for (int i = 0; i < kForceCharts; ++i) {
    EXPECT_EQ(charts[static_cast<size_t>(i)]->GetLine(1).at(0).value, expected[i]) << "chart " << i;
    // Team 2's own fields hold 1 to 7, but the mark in byte 14 overrides them in all seven charts.
    EXPECT_EQ(charts[static_cast<size_t>(i)]->GetLine(2).at(0).value, -1) << "byte 14 = 255 is a gap, chart " << i;
  }
  // The scale comes first because the labels are made from its upper value. The largest point is
  // 437, which is raised to 450; the middle label is half of that, 225, and label 0 is the bottom.
  charts[5]->CalcScale();
  LabelForceChart(*charts[5]);
  EXPECT_EQ(charts[5]->GetUpperValue(), 450);
  EXPECT_STREQ(charts[5]->labels[2].data(), "450");
  EXPECT_STREQ(charts[5]->labels[1].data(), "225");
  EXPECT_STREQ(charts[5]->labels[0].data(), "0");
}

TEST(ForceLevelChart, TheChosenGroupGivesTheChart) {
  // Groups 6230 to 6236 map to charts 0 to 6. The two values outside that range fall back to chart
  // 0.
  for (const auto& [group, index] : std::vector<std::pair<int32_t, int>>{{6230, 0}, {6233, 3}, {6236, 6}, {6237, 0}, {0, 0}}) {
    EXPECT_EQ(ForceChartIndex(group), index) << group;
  }
}

TEST(HistoryFile, APeersFramesAreReadAndAShortFrameEndsTheReading) {
  TempFolder folder;
  FILE* file = PeerFile(folder, "his");
  ASSERT_NE(file, nullptr);
  const std::vector<HistoryFrame> frames = ReadHistoryFrames(file);
  std::fclose(file);
  // The peer wrote four frames: two units, none, one unit, and a last one that announces four
  // units but holds one.
  ASSERT_EQ(frames.size(), 2u) << "the empty frame is left out, the short one ends the file";
  EXPECT_EQ(frames[0].time, 8u * kCampaignHour);
  ASSERT_EQ(frames[0].units.size(), 2u);
  EXPECT_EQ(frames[0].units[1].team, 2);
  // Coordinates are signed 16-bit values, so a negative one must survive the reading.
  EXPECT_EQ(frames[0].units[1].x, -5);
  EXPECT_EQ(frames[0].units[1].y, 1000);
  // Index 1 is the 10-hour frame, as the empty one at 9 hours took no place.
  EXPECT_EQ(frames[1].units.at(0).team, 6);
}

TEST(HistoryPlayback, PlayStopsOnTheLastFrame) {
  HistoryPlayback playback{1, 1, 1, 4, 1, 2};  // frames 1..3
  // A countdown of zero lets the first run step at once.
  int32_t countdown = 0;
  std::vector<int32_t> seen;
  bool ended = false;
  // The limit of 20 runs ends the loop even when the playback never reports its end.
  for (int run = 0; run < 20 && !ended; ++run) {
    ended = StepHistoryPlayback(playback, &countdown);
    seen.push_back(playback.current);
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(playback.current, 3);
  EXPECT_EQ(playback.direction, 0);
  // Frames stay for two runs: step to 2, wait, step to 3, wait, and the fifth run finds no frame
  // after 3 and stops.
  EXPECT_EQ(seen, (std::vector<int32_t>{2, 2, 3, 3, 3}));
  // Backwards from frame 2: the first step reaches frame 1, and the next one ends there instead of
  // going to 0.
  HistoryPlayback back{2, 2, 1, 4, -1, 1};
  countdown = 0;
  EXPECT_FALSE(StepHistoryPlayback(back, &countdown));
  EXPECT_EQ(back.current, 1);
  // Set to zero again so that this call steps without waiting.
  countdown = 0;
  EXPECT_TRUE(StepHistoryPlayback(back, &countdown));
  EXPECT_EQ(back.current, 1);
}

TEST(HistoryPlayback, TheSliderRangesOverTheFrames) {
  const HistoryPlayback two{1, 1, 1, 3, 0, 0};
  EXPECT_EQ(HistorySliderFrame(two, 0, 0, 100), 1);
  // The far end of the slider is the last frame, 2, not the end value 3, which is one past it.
  EXPECT_EQ(HistorySliderFrame(two, 100, 0, 100), 2);
  EXPECT_EQ(HistorySliderFrame(two, 500, 0, 100), 2) << "clamped to the last frame";
  // Minimum and maximum are equal, so there is no range to divide by, and the current frame is
  // returned.
  EXPECT_EQ(HistorySliderFrame(two, 50, 10, 10), 1) << "no range leaves the frame";
}

TEST(TeamBar, TheBarIsNeverWiderThanItsStoredWidth) {
  struct Case {
    int32_t value, maximum, width, expected;
  };
  // The width is value * width / maximum, held between 0 and the stored width. 50 of 100 on 80
  // gives 40; 300 would give 240 and is cut to 80. A maximum of 0 and a negative value both give
  // 0.
  for (const Case& c : {Case{50, 100, 80, 40}, Case{300, 100, 80, 80}, Case{5, 0, 80, 0}, Case{100, 100, 80, 80},
                        Case{-5, 100, 80, 0}}) {
    EXPECT_EQ(TeamBarWidth(c.value, c.maximum, c.width), c.expected) << c.value << " of " << c.maximum;
  }
}

class CampaignNewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gMainHandler = &panel.handler;
    headline = new C_Text();
    headline->Setup(6014, C_TYPE_LEFT);
    headline->SetFixedWidth(80);
    // An old text, so that the test without news shows it being cleared.
    headline->SetText("old");
    panel.window->AddControl(headline);
    panel.handler.AddWindow(news.window.get(), C_BIT_ENABLED);
    // The campaign's event list is global, so it is emptied before and after a test.
    TheCampaign.StandardEvents.clear();
    keptLength = gCampAIInputs.StandardEventqueueLength;
    // Room for ten events, more than the tests add. The former length goes back in TearDown.
    gCampAIInputs.StandardEventqueueLength = 10;
  }
  void TearDown() override {
    gCampAIInputs.StandardEventqueueLength = keptLength;
    // The news window is destroyed before the panel's handler, so it must leave that handler
    // first.
    panel.handler.RemoveWindow(news.window.get());
    TheCampaign.StandardEvents.clear();
    gMainHandler = nullptr;
  }
  // Counts all controls of the news window, which therefore must hold nothing but the list's own.
  int Lines() const {
    int n = 0;
    for (C_Window::ControlEntry* e = news.window->GetControlList(); e != nullptr; e = e->next) ++n;
    return n;
  }
  ListedWindow panel{320, 330, 6012};
  ListedWindow news{400, 300, 6249};
  C_Text* headline = nullptr;
  int keptLength = 0;
};

TEST_F(CampaignNewsTest, WithoutNewsTheHeadlineIsEmptyAndTheListHoldsNoLine) {
  ShowNewsHeadline(6012, 0);
  EXPECT_STREQ(headline->GetText(), "");
  RefreshNewsList();
  EXPECT_EQ(Lines(), 0);
  EXPECT_EQ(CopyNewsItem(0), nullptr);
}

TEST_F(CampaignNewsTest, TheNewestItemIsTheHeadlineAndEachItemALine) {
  // The newer item is both the later one added and the one with the later time.
  CampaignEvent older, newer;
  older.text = "Bridge at Kaesong destroyed";
  newer.text = "Airbase captured";
  newer.time = 9 * kCampaignHour;
  TheCampaign.AddCampaignEvent(older);
  TheCampaign.AddCampaignEvent(newer);
  ShowNewsHeadline(6012, 0);
  EXPECT_STREQ(headline->GetText(), "Airbase captured");
  RefreshNewsList();
  EXPECT_EQ(Lines(), 4) << "a time and a text per item";
  // Items count from the newest: 0 is the headline, 1 the older item, and an index past the end
  // gives null.
  EXPECT_EQ(CopyNewsItem(1)->text, older.text);
  EXPECT_EQ(CopyNewsItem(2), nullptr);
  MarkNewsChanged();
  // Taking the mark also clears it, so the second call answers false.
  EXPECT_TRUE(TakeNewsChanged());
  EXPECT_FALSE(TakeNewsChanged());
}

}  // namespace
