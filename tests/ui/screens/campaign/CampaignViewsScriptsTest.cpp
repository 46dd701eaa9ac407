// The sample installation's campaign views as the campaign screen loads them: the windows and
// their controls, the force-level charts and the history frames built from the campaign's
// history files in the save folder, and the event list's lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "SampleScreens.h"
#include "app/GlobalSettings.h"
#include "campaign/Campaign.h"
#include "ui/controls/C_Custom.h"
#include "ui/controls/C_Slider.h"
#include "ui/controls/map/C_Chart.h"
#include "ui/controls/map/C_IconPlot.h"
#include "ui/screens/campaign/CampaignEvents.h"
#include "ui/screens/campaign/CampaignViewHooks.h"
#include "ui/screens/campaign/ForceLevelChart.h"
#include "ui/screens/campaign/HistoryChart.h"
#include "ui/toolkit/C_Button.h"

namespace {

// Checks the campaign views on the sample scripts' own windows, with data files made byte by byte.
// A test packs little-endian records with Put16 and Put32, WriteSaveFile stores them in the save
// folder, and the chart loaders read them back and add controls to the windows, which the test
// then finds by ID. The event tests go the other way, from a queued or added event to a button in
// the list window. The event queue, the list and the view hooks are global, so a test that uses
// them clears or resets them itself.
class CampaignViewsScriptsTest : public SampleScreens {
 protected:
  void SetUpScreen() override {
    parser_.LoadImageList("cp_art.lst");
    parser_.LoadWindowList("cp_scf.lst");
  }
  C_Window* Window(int32_t id) { return handler_.FindWindow(id); }
  // A file of the save folder, as the campaign's statistics append it.
  static void WriteSaveFile(const char* name, const std::vector<uint8_t>& bytes) {
    std::filesystem::path folder = Data() + "/Campaign/Save";
    std::filesystem::create_directories(folder);
    // Opening with "wb" empties an existing file, so a second call under the same name replaces
    // the first file's bytes.
    FILE* file = std::fopen((folder / name).c_str(), "wb");
    // A failed assertion leaves just this helper, not the calling test.
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  static void Put32(std::vector<uint8_t>& out, uint32_t v) {
    // The low byte goes first: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  static void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  }
};

TEST_F(CampaignViewsScriptsTest, TheViewsWindowsCarryTheirControls) {
  // Pairs a window ID with the control IDs it must hold. An empty list asks just for the window
  // itself.
  const std::vector<std::pair<int32_t, std::vector<int32_t>>> windows = {
      {6021, {6508, 86119, 86122}},
      {6202, {200002, 6203, 200004, 200142, 6211, 6208, 6212, 6209, 200003}},
      {6253, {6266, 6257, 6256, 6254, 6258, 6260}},
      {6249, {}},
      {6450, {}},
      {81004, {6245, 6246, 6247, 6275, 6248, 6226, 6227, 6228, 6229, 6267, 6268, 6269, 6270, 6271, 6272, 6273, 6274}},
      {6205, {6206, 6207, 40400, 45221}},
      {70205, {70206}},
      {13600, {13613, 13614, 13548, 13619, 13501, 13544, 13514, 13502, 13604, 13603, 13617, 13611, 13535, 13508, 13503,
               13602, 13118, 13612, 13605, 13606, 13607, 13608, 13609, 13610, 13547}},
      {13500, {13501, 13548, 13544, 13545, 13546, 13502, 13535, 13503, 13508, 13509, 13511, 13518, 13510, 13512, 13542}},
      {6319, {6320, 50060}},
      {18000, {}},
      {18351, {18346}},
  };
  for (const auto& [id, controls] : windows) {
    C_Window* window = Window(id);
    // A missing window ends the test, since nothing can be looked up in it; a missing control is
    // reported and the loop goes on.
    ASSERT_NE(window, nullptr) << id;
    for (const int32_t control : controls) EXPECT_NE(window->FindControl(control), nullptr) << id << ": " << control;
  }
}

TEST_F(CampaignViewsScriptsTest, TheForceLevelViewDrawsOneChartPerGroupFromTheSaveFolder) {
  std::vector<uint8_t> bytes;
  // Three samples at 8, 9 and 10 hours. A sample is a 4-byte time, a 2-byte count and eight
  // 16-byte team records, 134 bytes in all.
  for (uint32_t hour = 8; hour <= 10; ++hour) {
    Put32(bytes, hour * kCampaignHour);
    Put16(bytes, 8);
    for (int team = 0; team < 8; ++team) {
      // The value tells team and hour apart: team 1 at 8 hours gets 18 in its seven fields.
      for (int field = 0; field < 7; ++field) Put16(bytes, static_cast<uint16_t>(team * 10 + hour));
      // 255 in this byte marks the team as having no data, which is why team 3's line is checked
      // for -1 below, whatever its other fields hold.
      bytes.push_back(team == 3 ? 255 : 90);
      bytes.push_back(80);
    }
  }
  WriteSaveFile("tmp.frc", bytes);
  LoadForceLevelChart();
  C_Window* window = Window(6253);
  for (int i = 0; i < kForceCharts; ++i) {
    auto* chart = dynamic_cast<C_Chart*>(window->FindControl(kFirstForceChart + i));
    ASSERT_NE(chart, nullptr) << i;
    EXPECT_EQ(chart->GetGroup(), kFirstForceGroup + i);
    // Team 1 has one point per sample.
    EXPECT_EQ(chart->GetLine(1).size(), 3u);
    EXPECT_EQ(chart->GetLine(3).at(0).value, -1);
    EXPECT_EQ((chart->GetFlags() & C_BIT_INVISIBLE) == 0, i == 0) << "the list's first group is shown";
  }
  // Loading again on the same window must leave a chart under the same ID, as when the view is
  // opened a second time.
  LoadForceLevelChart();
  EXPECT_NE(window->FindControl(kFirstForceChart), nullptr) << "opened again, the charts are made again";
}

TEST_F(CampaignViewsScriptsTest, OneHistoryFrameDisablesTheSliderAndTwoEnableIt) {
  // Both cases run on the same window, so the second load also has to replace the frames of the
  // first.
  for (const uint32_t frames : {1u, 2u}) {
    std::vector<uint8_t> bytes;
    for (uint32_t n = 0; n < frames; ++n) {
      // A frame with one unit takes 11 bytes: time 4, count 2, team 1, and two coordinates of 2
      // each.
      Put32(bytes, (8 + n) * kCampaignHour);
      Put16(bytes, 1);
      bytes.push_back(2);
      Put16(bytes, static_cast<uint16_t>(100 + n));
      Put16(bytes, 900);
    }
    WriteSaveFile("tmp.his", bytes);
    LoadHistoryChart();
    C_Window* window = Window(6202);
    auto* slider = dynamic_cast<C_Slider*>(window->FindControl(6203));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ((slider->GetFlags() & C_BIT_ENABLED) != 0, frames == 2) << frames;
    // The last value is one past the final frame. Frames count from 1, so two frames give 3.
    EXPECT_EQ(CurrentHistoryPlayback().last, static_cast<int32_t>(frames) + 1);
    // A frame's plot has the frame number as its control ID.
    auto* first = dynamic_cast<C_IconPlot*>(window->FindControl(1));
    ASSERT_NE(first, nullptr);
    // The plot keeps its time in minutes: 8 hours are stored as 480.
    EXPECT_EQ(first->GetUserNumber(0), 8 * 60);
    EXPECT_EQ(first->GetFlags() & C_BIT_INVISIBLE, 0u) << "the first frame is shown";
  }
  // Play runs to the last frame and releases its button.
  C_Window* window = Window(6202);
  C_Base* play = window->FindControl(6211);
  // Playback starts on frame 1 of the two frames loaded last, so there is a single step to make.
  HistoryButtonCB(6211, C_TYPE_LMOUSEUP, play);
  EXPECT_EQ(play->GetState(), 1);
  auto* timer = new C_Custom();
  timer->Setup(C_DONT_CARE, C_TYPE_TIMER);
  timer->SetClient(1);
  window->AddControl(timer);
  // Ten runs are more than that one step needs. The runs left over must keep the playback stopped
  // on frame 2.
  for (int run = 0; run < 10; ++run) HistoryPlaybackTimer(0, 0, timer);
  EXPECT_EQ(CurrentHistoryPlayback().current, 2);
  EXPECT_EQ(CurrentHistoryPlayback().direction, 0);
  EXPECT_EQ(play->GetState(), 0);
  EXPECT_EQ(window->FindControl(2)->GetFlags() & C_BIT_INVISIBLE, 0u);
  EXPECT_NE(window->FindControl(1)->GetFlags() & C_BIT_INVISIBLE, 0u);
}

TEST_F(CampaignViewsScriptsTest, AnEventLineIsAButtonThatRemembersItsEvent) {
  SetEventListTop(5);
  // 26 hours and 7 minutes are 1567 minutes; less one day of 1440 that leaves 127, shown as 02:07.
  AddEventLine((26 * 60 + 7) * kCampaignMinute, "Bridge down", 1061);
  AddEventLine(0, "Second", 1062);
  C_Window* window = Window(6450);
  std::vector<C_Button*> lines;
  for (C_Window::ControlEntry* e = window->GetControlList(); e != nullptr; e = e->next) {
    // The list window may hold other controls too. Event lines are told apart by the event ID in
    // user number 0.
    if (auto* b = dynamic_cast<C_Button*>(e->control); b != nullptr && b->GetUserNumber(0) >= 1061) lines.push_back(b);
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_STREQ(lines[0]->GetText(0), "02:07  Bridge down");
  EXPECT_EQ(lines[0]->GetUserNumber(0), 1061);
  EXPECT_GT(lines[1]->GetY(), lines[0]->GetY());
  // The indicator is in another window, 6012. It shows while the list has lines, and clearing the
  // list hides it.
  EXPECT_EQ((Window(6012)->FindControl(6451)->GetFlags() & C_BIT_INVISIBLE), 0u) << "the indicator shows";
  ClearEventList();
  EXPECT_NE((Window(6012)->FindControl(6451)->GetFlags() & C_BIT_INVISIBLE), 0u);
}

// A queued event waits while the screen is away, and plays and lists once it is active.
TEST_F(CampaignViewsScriptsTest, AQueuedEventIsPlayedAndListedOnceWhenTheScreenIsActive) {
  // Queue and list outlive a test, so leftovers would spoil the counts below.
  PendingCampaignEvents().Clear();
  ClearEventList();
  SetEventListTop(5);
  QueueCampaignEvent(1061, 9 * kCampaignHour + 30 * kCampaignMinute, "The war begins");
  // The same ID is already waiting, so this second event is dropped. The listed line therefore
  // reads 09:30, not 10:00.
  QueueCampaignEvent(1061, 10 * kCampaignHour, "The war begins");
  ProcessQueuedEvents();
  EXPECT_EQ(PendingCampaignEvents().Count(), 1u) << "the screen is not active: the event waits";
  CampaignViewHooks hooks;
  // The queue is processed when this hook answers true. Without it, the call above left the event
  // waiting.
  hooks.screenActive = [] { return true; };
  SetCampaignViewHooks(hooks);
  ProcessQueuedEvents();
  // The hooks are global, so the default ones go back before anything is checked.
  SetCampaignViewHooks(CampaignViewHooks{});
  EXPECT_EQ(PendingCampaignEvents().Count(), 0u);
  int lines = 0;
  for (C_Window::ControlEntry* e = Window(6450)->GetControlList(); e != nullptr; e = e->next) {
    if (auto* b = dynamic_cast<C_Button*>(e->control); b != nullptr && b->GetUserNumber(0) == 1061) {
      ++lines;
      EXPECT_STREQ(b->GetText(0), "09:30  The war begins");
    }
  }
  EXPECT_EQ(lines, 1);
  ClearEventList();
}

}  // namespace
