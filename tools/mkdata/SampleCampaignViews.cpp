/*
 * Builds the scripts, texts and placeholder movie for the extra windows of the sample campaign
 * screen. Small helpers each return the text of one control, the window functions join them behind
 * a common head, and a table pairs each window function with a file name. One entry point writes
 * the files from that table; the other lists the same names for cp_scf.lst, which
 * WriteSampleCampaignTrees writes. Controls refer to texts and images by number alone, so a number
 * changed in one place must change wherever it is used.
 */
#include "SampleCampaignViews.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "SampleButton.h"

namespace {

// A group can hold several windows: the views bar, the news and the team status share 200. The
// history, force-level, event, relocated and automatic campaign windows each have a group equal to
// their own window ID.
constexpr int kScreenGroup = 200, kHistoryGroup = 6202, kForceGroup = 6253, kEventGroup = 6450;
constexpr int kRelocatedGroup = 6205, kAutoGroup = 70205, kPlayButtons = -200;
// The map image must keep the number that SampleCampaignTrees.cpp files under CAMPAIGN_MAP, since
// the history window shows that same picture.
constexpr int kKnobImage = 50306, kMapImage = 1600010;

std::string N(int value) { return std::to_string(value); }

// Names are relative to Art, so callers leave the folder out; paths inside list files spell out
// their own "art\" prefix.
void Write(const Installation& data, const std::string& name, const std::string& text) { data.WriteText("Art\\" + name, text); }

struct SampleText {
  int id;
  const char* text;
};
// Labels passed to the button and text helpers are IDs from this table. The texts are put between
// double quotes unescaped, so a text must not contain one itself.
constexpr SampleText kTexts[] = {
    {233, "Save the campaign as"}, {403, "Campaign"}, {1061, "The war begins: blue holds its city and the bridge."},
    {1750, "Save"}, {1751, "Force levels"}, {1752, "History"}, {1753, "Close"}, {1754, "Events"},
    {1755, "Slow"}, {1756, "Play"}, {1757, "Reverse"}, {1758, "Slow back"}, {1759, "Step"}, {1760, "Back"},
    {1761, "Stop"}, {1762, "News"}, {1763, "Team status"}, {1764, "Your squadron has moved to a new airbase"},
    {1765, "End the automatic campaign"},
    {1770, "Air defence"}, {1771, "Naval"}, {1772, "Supply"}, {1773, "Fuel"}, {1774, "Reserve"}, {1775, "Aircraft"},
    {1776, "Ground forces"}, {1777, "Initiative"}, {1778, "Reinforcements"}, {1779, "Standing"},
    {1780, "Fighters"}, {1781, "Attack aircraft"}, {1782, "Armour"},
};

// The statistics' list items and their texts (6230..6242), in the force-level chart's order for
// the first seven.
constexpr SampleText kStatistics[] = {{6230, "Air defence"}, {6231, "Naval"}, {6232, "Supply"}, {6233, "Fuel"},
                                      {6234, "Reserve"}, {6235, "Aircraft"}, {6236, "Ground forces"}};
// Indexed by item ID minus 6230: item 6237 is entry 7, text 1777, "Initiative". Reordering the
// entries relabels the items without changing their IDs.
constexpr int kStatisticText[] = {1775, 1770, 1776, 1771, 1772, 1773, 1774, 1777, 1778, 1779, 1780, 1781, 1782};

std::string Head(int id, int group, int x, int y, int w, int h) {
  return "[WINDOW]\r\n[Setup] " + N(id) + " C_TYPE_NORMAL " + N(w) + " " + N(h) + "\r\n[Group] " + N(group) + "\r\n[XY] " +
         N(x) + " " + N(y) + "\r\n[Font] FONT_NORMAL\r\n[DEPTH] 5\r\n[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " + N(w) +
         " " + N(h) + "\r\n[COLOR] 30 34 40\r\n";
}

// The area's number n comes first in the call but is written last, after the rectangle.
std::string Area(int n, int x, int y, int w, int h) {
  return "[ClientArea] " + N(x) + " " + N(y) + " " + N(w) + " " + N(h) + " " + N(n) + "\r\n";
}

// With text 0 no [SETTEXT] line is written, so the script gives the control an ID and a place but
// no wording.
std::string Text(int id, int x, int y, int text = 0, int width = 60) {
  std::string script = "[TEXT]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XY] " + N(x) + " " + N(y) +
                       "\r\n[FIXEDWIDTH] " + N(width) + "\r\n[FGCOLOR] 220 226 232\r\n";
  if (text != 0) script += "[SETTEXT] " + N(text) + "\r\n";
  return script;
}

// The group line is appended straight after the button's own text so that it applies to that
// button; group 0 leaves it out.
std::string Button(int id, int x, int y, int w, int label, int group = 0) {
  std::string script = SampleFilledButton(id, "C_TYPE_NORMAL", x, y, w, 24, label);
  if (group != 0) script += "[GROUP] " + N(group) + "\r\n";
  return script;
}

// The ID 80001 is the same in every window that has this button; only the group differs, and
// callers pass the group of the window the button sits in.
std::string Close(int group, int x, int y) { return Button(80001, x, y, 80, 1753, group); }

std::string Bar(int id, int x, int y, int w, int r, int g, int b) {
  return "[FILL]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) + " " + N(w) + " 8\r\n[COLOR] " + N(r) +
         " " + N(g) + " " + N(b) + "\r\n";
}

// The value is an item's ID, not its position, so it should be one of those in items; callers pass
// 6230 to 6239.
std::string List(int id, int x, int y, int w, const std::string& items, int value) {
  return "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) + " " + N(w) +
         " 20\r\n[NORMCOLOR] 0 255 0\r\n[SELCOLOR] 255 255 255\r\n[DROPDOWN] LB_DROPDOWN\r\n" + items + "[VALUE] " + N(value) +
         "\r\n";
}

// The count must not exceed the 13 entries of kStatisticText, which is read without a check; 13
// yields items 6230 to 6242.
std::string StatisticItems(int count) {
  std::string items;
  for (int i = 0; i < count; ++i) items += "[ADDITEM] " + N(6230 + i) + " 0 " + N(kStatisticText[i]) + "\r\n";
  return items;
}

// The last two buttons carry the groups of the force-level and history windows, not the bar's own
// group 200; the save button carries none.
std::string ViewsBar() {
  return "# The views bar: save the campaign, the force-level charts and the history map.\r\n" +
         Head(6021, kScreenGroup, 330, 466, 694, 36) + Button(6508, 8, 6, 120, 1750) + Button(86119, 136, 6, 140, 1751, kForceGroup) +
         Button(86122, 284, 6, 120, 1752, kHistoryGroup);
}

// Shares its rectangle with the force-level window: it ends at y 460, just above the views bar at
// 466, and at x 1024 on the right.
std::string HistoryWindow() {
  std::string text = "# The history map: the ground units hour by hour, with the playback buttons and the slider.\r\n" +
                     Head(6202, kHistoryGroup, 330, 40, 694, 420) + Area(1, 8, 32, 400, 380) +
                     "[BITMAP]\r\n[SETUP] 6201 C_TYPE_NORMAL " + N(kMapImage) + "\r\n[CLIENT] 1\r\n[XY] 0 0\r\n" +
                     Text(200002, 420, 8, 0, 40);
  // The array order is the order down the window, and the IDs follow no sequence. These are
  // toggles, so they bypass Button, which writes C_TYPE_NORMAL.
  const struct {
    int id, label;
  } buttons[] = {{200142, 1758}, {6208, 1757}, {6209, 1760}, {200003, 1761}, {6212, 1759}, {6211, 1756}, {200004, 1755}};
  int y = 40;
  for (const auto& b : buttons) {
    text += SampleFilledButton(b.id, "C_TYPE_TOGGLE", 420, y, 120, 24, b.label) + "[GROUP] " + N(kPlayButtons) + "\r\n";
    y += 30;
  }
  // The slider's place follows from the button count: seven buttons 30 apart from y 40 leave y at
  // 250, so it sits at 260. Another button moves it down by itself.
  text += "[SLIDER]\r\n[SETUP] 6203 C_TYPE_HORIZONTAL\r\n[SLIDERIMAGE] " + N(kKnobImage) + "\r\n[XYWH] 420 " + N(y + 10) +
          " 260 16\r\n";
  return text + Close(kHistoryGroup, 600, 388);
}

std::string ForceWindow() {
  std::string items;
  for (const SampleText& s : kStatistics) items += "[ADDITEM] " + N(s.id) + " 0 " + N(kStatisticText[s.id - 6230]) + "\r\n";
  return "# The force-level charts: one line per team over the campaign's time.\r\n" + Head(6253, kForceGroup, 330, 40, 694, 420) +
         Area(1, 60, 40, 600, 320) + List(6266, 8, 8, 200, items, 6230) + Text(6257, 8, 40, 0, 8) + Text(6256, 8, 190, 0, 8) +
         Text(6254, 8, 350, 0, 8) + Text(6258, 60, 366, 0, 24) + Text(6260, 520, 366, 0, 24) + Close(kForceGroup, 600, 388);
}

std::string NewsWindow() {
  return "# The campaign's news, newest first.\r\n" + Head(6249, kScreenGroup, 0, 372, 320, 160) + Area(0, 4, 4, 312, 152);
}

std::string EventWindow() {
  return "# The campaign events seen so far; a line plays its movie again.\r\n" + Head(6450, kEventGroup, 330, 40, 400, 300) +
         Area(1, 4, 4, 392, 260) + Close(kEventGroup, 310, 270);
}

std::string TeamStatusWindow() {
  std::string text = "# The two sides compared: a statistic per row, a bar per side.\r\n" +
                     Head(81004, kScreenGroup, 0, 536, 320, 168);
  const int texts[] = {6245, 6246, 6247, 6275, 6248};
  for (int i = 0; i < 5; ++i) text += Text(texts[i], 4, 4 + 14 * i, 0, 50);
  // Each row starts on a different statistic: aircraft, ground forces, initiative and standing.
  const int defaults[] = {6230, 6232, 6237, 6239};
  for (int row = 0; row < 4; ++row) {
    const int y = 76 + 22 * row;
    // The row number is added to three ID ranges: lists from 6226, first bars from 6267, second
    // bars from 6271. Four rows fill them exactly; a fifth would give its first bar 6271, already
    // taken by row 0. The bars are 8 high at y + 2 and y + 11, leaving one pixel between them.
    text += List(6226 + row, 4, y, 130, StatisticItems(13), defaults[row]) + Bar(6267 + row, 140, y + 2, 170, 220, 40, 40) +
            Bar(6271 + row, 140, y + 11, 170, 40, 60, 230);
  }
  return text;
}

std::string RelocatedWindow() {
  return "# The player's squadron moved: its new airbase on the theater picture.\r\n" +
         Head(6205, kRelocatedGroup, 312, 200, 400, 300) + Text(6554, 8, 8, 1764, 50) + Text(6206, 8, 30, 0, 40) +
         Text(6207, 8, 48, 0, 40) + "[BITMAP]\r\n[SETUP] 40400 C_TYPE_NORMAL 0\r\n[XY] 8 70\r\n" +
         "[BITMAP]\r\n[SETUP] 45221 C_TYPE_NORMAL 0\r\n[XY] 40 100\r\n" + Close(kRelocatedGroup, 310, 268);
}

std::string AutoCampaignWindow() {
  return "# The automatic campaign runs: this ends it.\r\n" + Head(70205, kAutoGroup, 312, 660, 400, 40) +
         Button(70206, 8, 8, 380, 1765);
}

// The file name here serves both the list and the writing, so a window added to this table gets
// its script written and listed together.
const struct {
  const char* file;
  std::string (*text)();
} kWindows[] = {{"views", ViewsBar},     {"history", HistoryWindow},      {"forces", ForceWindow},
                {"news", NewsWindow},     {"events", EventWindow},         {"teamstatus", TeamStatusWindow},
                {"relocated", RelocatedWindow}, {"autocampaign", AutoCampaignWindow}};

// Makes a silent test-pattern clip of half a second at 10 frames a second, 5 frames, numbered like
// text 1061. The folder must exist first because ffmpeg does not create it, and -y lets a repeated
// run overwrite the clip instead of asking. A non-zero result from the command stops the run with
// an exception.
void WriteEventMovie(const Installation& data) {
  data.MakeFolder("movies\\Common");
  const std::string path = data.PathOf("movies\\Common\\event1061.avi");
  const std::string command =
      "ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=160x120:rate=10 -t 0.5 -c:v mpeg4 -q:v 8 -an '" + path + "'";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg could not make " + path);
}

}  // namespace

std::string SampleCampaignViewsScripts() {
  std::string list;
  for (const auto& w : kWindows) list += std::string("art\\campaign\\") + w.file + ".scf\r\n";
  return list;
}

void WriteSampleCampaignViews(const Installation& data) {
  std::string strings = "# The campaign screen's views' texts.\r\n";
  for (const SampleText& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  Write(data, "strings\\campviews.str", strings);
  for (const auto& w : kWindows) Write(data, std::string("campaign\\") + w.file + ".scf", w.text());
  // The history map's team icons (50212 friendly, 50220 and 50228 the two kinds of enemy, 50204
  // anyone else) are records of the map's icon files of the same IDs (SampleMapIcons.cpp).
  Write(data, "campaign\\cp_views.irc", "# The campaign screen's views' images: the map's icon files hold them.\r\n");
  WriteEventMovie(data);
}
