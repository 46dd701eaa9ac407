/*
 * Builds the windows of the campaign screen as script text and writes them with their string and
 * sound lists. Small helpers each return one piece of script, and a window function joins a Head
 * with its controls; lines appended after a control, such as a cluster, a group or the hidden
 * flag, belong to that control, so the order of the pieces matters. Windows are tied together by
 * group numbers, which buttons name to open or close them. One table drives both the writing of
 * most windows and their lines in the script list.
 */
#include "SampleCampaignScreen.h"

#include <string>

#include "SampleButton.h"
#include "SampleResultDialogs.h"

namespace {

constexpr int kScreenGroup = 200;
// The flights and tasking numbers serve twice: as the group a tab button names and as the cluster
// of that tab's commit button in TabArea.
constexpr int kFlightsTab = 6100, kTaskingTab = 15100, kForcesTab = 17003;
constexpr int kSmallMapGroup = 6401, kLargeMapGroup = 6500;
constexpr int kStartGroup = 6015, kOfferGroup = 18600, kBriefingGroup = 15000, kDebriefingGroup = 17000;

std::string N(int value) { return std::to_string(value); }

void Write(const Installation& data, const std::string& name, const std::string& text) { data.WriteText("Art\\" + name, text); }

struct SampleText {
  int id;
  const char* text;
};
// Some runs must stay consecutive because code adds an index to their first number: 1725 to 1727
// for the map buttons and 1731 to 1737 for the time rates. Entry 190 is a single blank for values
// that start out empty.
constexpr SampleText kTexts[] = {
    {25, "Takeoff"}, {26, "Empty"}, {27, "Egress"}, {28, "Ingress"}, {32, "On station"}, {33, "Enroute"},
    {34, "Landing"}, {182, " nm"}, {184, "Abort"}, {185, "Return to base"}, {186, "None"},
    {189, "No flight selected"}, {190, " "}, {242, "Note"}, {245, "Leave the Campaign"}, {289, "Wing"},
    {308, "Flight Lost"}, {309, "Your flight no longer exists."}, {310, "Aircraft Lost"},
    {311, "Your aircraft is no longer yours to fly."}, {312, "AI Pilot"}, {313, "AI Reserve"}, {314, "Open Seat"},
    {607, "The runway of your airbase has been destroyed."}, {608, "Aircraft of this squadron cannot be flown."},
    {609, "The runway of your flight's airbase is destroyed: pick another flight."},
    {610, "Leave the campaign? You leave the online game too."}, {611, "Leave the campaign?"},
    {656, "Leave the campaign? The other players fly on without you."},
    {1999, "Your flight was not ready at its take-off time."},
    {1700, "Flights"}, {1701, "Air Tasking"}, {1702, "Forces"}, {1703, "Exit"}, {1704, "Comms"},
    {1705, "Briefing"}, {1706, "Waypoints"}, {1707, "Time"}, {1708, "Mission"}, {1709, "Package"},
    {1710, "Status"}, {1711, "Priority"}, {1712, "Choose how your flight starts"}, {1713, "Ramp"},
    {1714, "Taxi"}, {1715, "Runway"}, {1716, "A new mission for your squadron!"}, {1717, "Accept"},
    {1718, "Decline"}, {1719, "Print"}, {1720, "Close"}, {1721, "Debriefing"}, {1722, "Package:"},
    {1723, "Target:"}, {1724, "Time on target:"}, {1725, "Zoom In"}, {1726, "Zoom Out"}, {1727, "Route View"},
    {1730, "Paused"}, {1731, "1x"}, {1732, "2x"}, {1733, "4x"}, {1734, "8x"}, {1735, "16x"}, {1736, "32x"},
    {1737, "64x"}, {1738, "Mission Result"}, {1739, "Result Generator"},
};

// The fill covers the whole window, from 0 0 to its full size. When client areas are given, the
// flag line at the end marks this fill as absolute, so it has to stay behind the fill's own lines;
// only the large map passes areas.
std::string Head(int id, int group, int x, int y, int w, int h, const std::string& areas = {}) {
  return "[WINDOW]\r\n[Setup] " + N(id) + " C_TYPE_NORMAL " + N(w) + " " + N(h) + "\r\n[Group] " + N(group) + "\r\n[XY] " +
         N(x) + " " + N(y) + "\r\n[Font] FONT_NORMAL\r\n[DEPTH] 5\r\n" + areas +
         "[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " + N(w) + " " + N(h) + "\r\n[COLOR] 30 34 40\r\n" +
         (areas.empty() ? "" : "[FLAGBITON] C_BIT_ABSOLUTE\r\n");
}

// Zero for text or cluster leaves that line out. Text 6014, for example, is created without
// wording.
std::string Text(int id, int x, int y, int text, int cluster = 0) {
  std::string script = "[TEXT]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XY] " + N(x) + " " + N(y) +
                       "\r\n[FIXEDWIDTH] 60\r\n[FGCOLOR] 220 226 232\r\n";
  if (text != 0) script += "[SETTEXT] " + N(text) + "\r\n";
  if (cluster != 0) script += "[CLUSTER] " + N(cluster) + "\r\n";
  return script;
}

// A filled button; `group` is the window group it opens or closes (a tab's group).
std::string Button(int id, const char* type, int x, int y, int w, int label, int group = 0) {
  std::string script = SampleFilledButton(id, type, x, y, w, 24, label);
  if (group != 0) script += "[GROUP] " + N(group) + "\r\n";
  return script;
}

// Append this straight after the control it hides, since the flag goes to whatever control came
// last.
std::string Hidden() { return "[FLAGBITON] C_BIT_INVISIBLE\r\n"; }

std::string TabBar() {
  return "# The tab bar: the three tabs, the comms button and the way out.\r\n" + Head(6000, kScreenGroup, 0, 0, 1024, 40) +
         Button(6002, "C_TYPE_NORMAL", 16, 8, 120, 1700, kFlightsTab) +
         Button(6003, "C_TYPE_NORMAL", 144, 8, 120, 1701, kTaskingTab) +
         Button(6004, "C_TYPE_NORMAL", 272, 8, 120, 1702, kForcesTab) + Button(60003, "C_TYPE_NORMAL", 760, 8, 100, 1704) +
         Button(6005, "C_TYPE_NORMAL", 888, 8, 120, 1703);
}

// Item 45210 is the pause entry; the other items use the rate itself as their number, so the final
// value 1 selects 1x.
std::string CompressionList() {
  std::string text = "[LISTBOX]\r\n[SETUP] 5002 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] 190 296 120 20\r\n"
                     "[NORMCOLOR] 0 255 0\r\n[SELCOLOR] 255 255 255\r\n[DROPDOWN] LB_DROPDOWN\r\n"
                     "[ADDITEM] 45210 0 1730\r\n";
  const int rates[] = {1, 2, 4, 8, 16, 32, 64};
  // Labels run in step with the rates: index 3 adds item 8 with text 1734, "8x".
  for (int i = 0; i < 7; ++i) text += "[ADDITEM] " + N(rates[i]) + " 0 " + N(1731 + i) + "\r\n";
  return text + "[VALUE] 1\r\n";
}

std::string MainPanel() {
  return "# The main panel: the theater's ownership picture, the campaign clock and the time compression.\r\n" +
         Head(6012, kScreenGroup, 0, 40, 320, 330) + "[BITMAP]\r\n[SETUP] 6012 C_TYPE_NORMAL 0\r\n[XY] 8 8\r\n" +
         "[CLOCK]\r\n[SETUP] 5001 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[SEP1] 1624\r\n[SEP2] 1624\r\n"
         "[NORMCOLOR] 220 226 232\r\n[SELCOLOR] 255 232 160\r\n[CURSORCOLOR] 255 255 255\r\n[XY] 8 298\r\n" +
         CompressionList() + Text(6014, 8, 274, 0) +
         Button(6451, "C_TYPE_NORMAL", 200, 268, 110, 1754, 6450) + Hidden();
}

// The two commit buttons share one place and start hidden. Their clusters differ, so each can be
// shown with its own tab.
std::string TabArea() {
  return "# The tab area under the tabs: the mission result buttons (dialogs 155 and 200) and the commit\r\n"
         "# buttons of the flights and air tasking tabs.\r\n" +
         Head(6013, kScreenGroup, 0, 708, 1024, 56) + Button(86141, "C_TYPE_NORMAL", 16, 16, 150, 1738) +
         Button(86142, "C_TYPE_NORMAL", 176, 16, 150, 1739) + Button(2000000, "C_TYPE_NORMAL", 872, 16, 136, 1621) +
         "[CLUSTER] " + N(kFlightsTab) + "\r\n" + Hidden() + Button(2000001, "C_TYPE_NORMAL", 872, 16, 136, 1621) +
         "[CLUSTER] " + N(kTaskingTab) + "\r\n" + Hidden();
}

// The pilot buttons of the four layouts (cluster n for n aircraft).
std::string PilotButtons() {
  std::string text;
  // Counts on across all four layouts and is never reset, giving ten buttons: 6108 for one
  // aircraft, 6109 and 6110 for two, 6111 to 6113 for three, 6114 to 6117 for four.
  int id = 6108;
  for (int aircraft = 1; aircraft <= 4; ++aircraft) {
    for (int seat = 0; seat < aircraft; ++seat, ++id) {
      text += SampleFilledButton(id, "C_TYPE_NORMAL", 8 + 170 * seat, 290, 160, 24, 314) + "[CLUSTER] " + N(aircraft) +
              "\r\n" + Hidden();
    }
  }
  return text;
}

std::string FlightsPanel() {
  std::string text = "# The flights the player may fly, and the chosen flight's pilots, package, target and time.\r\n" +
                     Head(6100, kFlightsTab, 330, 40, 694, 420);
  // One sort button over each of the rows' columns: time, mission, package, status, priority.
  const int buttons[] = {6132, 6133, 6134, 6135, 6131}, labels[] = {1707, 1708, 1709, 1710, 1711};
  // Buttons start every 120 units from 8, the same step as the list's [USERDATA] columns, so a new
  // column width has to be changed in both places.
  for (int c = 0; c < 5; ++c) text += Button(buttons[c], "C_TYPE_NORMAL", 8 + 120 * c, 8, 112, labels[c]);
  text += "[TREELIST]\r\n[SETUP] 6130 C_TYPE_NORMAL\r\n[XYWH] 8 40 678 200\r\n[FONT] FONT_NORMAL\r\n"
          "[USERDATA] 0 0\r\n[USERDATA] 1 120\r\n[USERDATA] 2 240\r\n[USERDATA] 3 360\r\n[USERDATA] 4 480\r\n";
  // Cluster 5 holds the values of the chosen flight, apart from clusters 1 to 4, which
  // PilotButtons uses for its layouts.
  text += Text(6126, 8, 256, 189, 5) + Text(1600013, 400, 256, 0, 5) + PilotButtons();
  text += Text(6550, 8, 326, 1722) + Text(6103, 140, 326, 190, 5) + Text(6551, 8, 346, 1723) +
          Text(6105, 140, 346, 190, 5) + Text(6552, 8, 366, 1724) + Text(6107, 140, 366, 190, 5);
  return text + Button(6121, "C_TYPE_NORMAL", 8, 390, 130, 1705) + Button(6123, "C_TYPE_NORMAL", 146, 390, 130, 1706) +
         Button(6402, "C_TYPE_NORMAL", 284, 390, 130, 1675, kSmallMapGroup);
}

// The large map over the flights panel (client area 0 the map, 1 the frame); its Flights button
// puts the panel back; zoom in and out, and the view of the chosen flight's route.
std::string LargeMapWindow() {
  // Has the same place and size as the flights panel, which it covers. Each button is followed by
  // [CLIENT] 1 to put it on the frame and not in the map area.
  std::string text =
      "# The theater map: ownership, icons, routes of the chosen flight and of the squadron's flights.\r\n" +
      Head(6500, kLargeMapGroup, 330, 40, 694, 420, "[ClientArea] 8 40 678 372 0\r\n[ClientArea] 0 0 694 420 1\r\n") +
      Button(6501, "C_TYPE_NORMAL", 8, 8, 130, 1700, kFlightsTab) + "[CLIENT] 1\r\n";
  // Zoom in is 6504 and zoom out 6503, so the numbers are not in order and cannot be counted up
  // like the labels.
  const int buttons[] = {6504, 6503, 6505};
  for (int b = 0; b < 3; ++b) text += Button(buttons[b], "C_TYPE_NORMAL", 146 + 138 * b, 8, 130, 1725 + b) + "[CLIENT] 1\r\n";
  return text;
}

// The toggles' numbers do not follow their places: ramp is 6019, taxi 6016 and runway 6017. Both
// comms buttons start hidden.
std::string StartWindow() {
  return "# The start window: how the committed flight starts (on the ramp, taxiing, on the runway), and the\r\n# take-off clock.\r\n" +
         Head(6015, kStartGroup, 312, 250, 400, 120) + Text(6553, 16, 12, 1712) +
         Button(6019, "C_TYPE_TOGGLE", 16, 48, 116, 1713) + Button(6016, "C_TYPE_TOGGLE", 142, 48, 116, 1714) +
         Button(6017, "C_TYPE_TOGGLE", 268, 48, 116, 1715) + Button(60003, "C_TYPE_NORMAL", 16, 84, 116, 1704) + Hidden() +
         Button(60225, "C_TYPE_NORMAL", 142, 84, 116, 1704) + Hidden() + Text(6018, 268, 88, 0);
}

std::string OfferWindow() {
  return "# The mission offer: a new flight of the player's squadron.\r\n" + Head(18600, kOfferGroup, 312, 300, 400, 100) +
         Text(6554, 16, 12, 1716) + Button(18601, "C_TYPE_NORMAL", 16, 56, 170, 1717) +
         Button(18602, "C_TYPE_NORMAL", 214, 56, 170, 1718);
}

// The briefing or debriefing: the document fills the window from the top; print and close below.
std::string DocumentWindow(int id, int group, int title) {
  // The title's number is the window's plus one, 15001 or 17001. Close names the window's own
  // group. Only window 17000 gets the hidden button 17005, one unit wide.
  return "# The " + std::string(id == 15000 ? "briefing" : "debriefing") + " of the chosen flight.\r\n" +
         Head(id, group, 330, 40, 694, 660) + Text(id + 1, 560, 8, title) +
         Button(15003, "C_TYPE_NORMAL", 412, 626, 130, 1719) + Button(80001, "C_TYPE_NORMAL", 552, 626, 130, 1720, group) +
         (id == 17000 ? Button(17005, "C_TYPE_NORMAL", 0, 0, 1, 190) + Hidden() : std::string());
}

// The two document windows are left out because their function takes arguments and does not fit
// the pointer type.
const struct {
  const char* file;
  std::string (*text)();
} kWindows[] = {{"tabs", TabBar},        {"main", MainPanel},    {"tabarea", TabArea},
                {"flights", FlightsPanel}, {"start", StartWindow}, {"offer", OfferWindow},
                {"map", LargeMapWindow}};

}  // namespace

// Walks the same table as the writer, so a window added there is both written and listed.
std::string SampleCampaignScreenScripts() {
  std::string list;
  for (const auto& w : kWindows) list += std::string("art\\campaign\\") + w.file + ".scf\r\n";
  return list + "art\\campaign\\briefing.scf\r\nart\\campaign\\debriefing.scf\r\nart\\campaign\\flight.scf\r\n" + SampleResultDialogScripts();
}

void WriteSampleCampaignScreen(const Installation& data) {
  std::string strings = "# The campaign screen's texts.\r\n";
  // Texts are quoted without escaping, so none may contain a double quote.
  for (const SampleText& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  Write(data, "strings\\campscreen.str", strings);
  for (const auto& w : kWindows) Write(data, std::string("campaign\\") + w.file + ".scf", w.text());
  Write(data, "campaign\\briefing.scf", DocumentWindow(15000, kBriefingGroup, 1705));
  Write(data, "campaign\\debriefing.scf", DocumentWindow(17000, kDebriefingGroup, 1721));
  WriteSampleResultDialogs(data);
  // The mission change chime (500005), the offer's call (500017) and its window (400134).
  std::string sounds = "# The campaign screen's sounds.\r\n";
  for (const int id : {500005, 500017, 400134}) sounds += "[LOADSOUND] " + N(id) + " 0 \"sounds\\menu\\chime.wav\"\r\n";
  data.WriteText("sounds\\campscreen.snd", sounds);
}
