// The package and flight windows of the sample menus and their texts: the package window 40075
// (a common window: the editor and the campaign map open it), the engagement's flight window
// 40035 and the campaign game's 40930 (the same controls).
#include "SamplePackageScreens.h"

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Installation.h"
#include "SampleButton.h"
#include "ui/screens/data/PlaneTable.h"

namespace {

constexpr int kPackageGroup = 40075, kFlightGroup = 3176, kCampaignFlightGroup = 3177;

std::string N(int value) { return std::to_string(value); }

void Write(const Installation& data, const std::string& name, const std::string& text) { data.WriteText("Art\\" + name, text); }

std::string Head(int id, int group, int x, int y, int w, int h) {
  return "[WINDOW]\r\n[Setup] " + N(id) + " C_TYPE_NORMAL " + N(w) + " " + N(h) + "\r\n[Group] " + N(group) + "\r\n[XY] " +
         N(x) + " " + N(y) + "\r\n[Font] FONT_NORMAL\r\n[DEPTH] 6\r\n[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " + N(w) +
         " " + N(h) + "\r\n[COLOR] 34 38 46\r\n";
}

std::string Text(int id, int x, int y, int text, int width = 60) {
  return "[TEXT]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XY] " + N(x) + " " + N(y) +
         "\r\n[FIXEDWIDTH] " + N(width) + "\r\n[FGCOLOR] 220 226 232\r\n" +
         (text != 0 ? "[SETTEXT] " + N(text) + "\r\n" : std::string());
}

std::string Button(int id, const char* type, int x, int y, int w, int label, int group = 0) {
  std::string script = SampleFilledButton(id, type, x, y, w, 24, label);
  if (group != 0) script += "[GROUP] " + N(group) + "\r\n";
  return script;
}

// A drop-down list; its items come from the code unless given (item ID, text ID).
std::string List(int id, int x, int y, int w, std::initializer_list<std::pair<int, int>> items = {}) {
  std::string text = "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) +
                     " " + N(w) + " 20\r\n[NORMCOLOR] 255 232 160\r\n[SELCOLOR] 255 255 255\r\n[DROPDOWN] LB_DROPDOWN\r\n";
  for (const auto& [item, label] : items) text += "[ADDITEM] " + N(item) + " 0 " + N(label) + "\r\n";
  if (items.size() != 0) text += "[VALUE] " + N(items.begin()->first) + "\r\n";
  return text;
}

std::string Clock(int id, int x, int y) {
  return "[CLOCK]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[USEDAY]\r\n[SEP0] 1334\r\n[SEP1] 1684\r\n"
         "[SEP2] 1684\r\n[NORMCOLOR] 220 226 232\r\n[SELCOLOR] 255 232 160\r\n[CURSORCOLOR] 255 255 255\r\n[XY] " +
         N(x) + " " + N(y) + "\r\n";
}

// Two arrows stepping the clock (user number 0 the clock, 1 the step).
std::string Arrows(int up, int down, int clock, int x, int y) {
  std::string text;
  for (const auto& [id, step, label, dx] : {std::tuple{up, 1, 1682, 0}, std::tuple{down, -1, 1683, 34}}) {
    text += Button(id, "C_TYPE_NORMAL", x + dx, y, 30, label) + "[USERDATA] 0 " + N(clock) + "\r\n[USERDATA] 1 " + N(step) + "\r\n";
  }
  return text;
}

// The package window: its name, category and priority, the flights' tree, the take-off and
// time-on-target toggles with their clocks, the target and the buttons.
std::string PackageWindow() {
  return "# The package being built or edited.\r\n" + Head(40075, kPackageGroup, 690, 100, 330, 470) +
         Text(40055, 8, 8, 402, 40) + List(40040, 8, 32, 200) + Text(0, 214, 34, 1711) + List(40091, 280, 32, 40) +
         "[TREELIST]\r\n[SETUP] 1234001 C_TYPE_NORMAL\r\n[XYWH] 8 60 314 200\r\n[FONT] FONT_NORMAL\r\n" +
         Button(40076, "C_TYPE_NORMAL", 8, 266, 150, 1227) + Button(40078, "C_TYPE_NORMAL", 166, 266, 156, 1247) +
         Button(40056, "C_TYPE_TOGGLE", 8, 300, 140, 25) + Clock(40057, 156, 304) + Arrows(40058, 40059, 40057, 256, 300) +
         Button(40064, "C_TYPE_TOGGLE", 8, 332, 140, 1325) + Clock(40065, 156, 336) + Arrows(40066, 40067, 40065, 256, 332) +
         Text(0, 8, 370, 1326) + Text(40098, 80, 370, 0, 40) +
         Button(40079, "C_TYPE_NORMAL", 8, 434, 150, 1620) + Button(40080, "C_TYPE_NORMAL", 166, 434, 156, 1717);
}

// The flight window: aircraft, mission, target, size, squadron, airbase, skill and timing, with
// Cancel and OK.
std::string FlightWindow(int id, int group) {
  std::string text = "# A flight to add to the package.\r\n" + Head(id, group, 300, 120, 380, 330) + Text(0, 8, 8, 1280);
  const std::pair<int, int> rows[] = {{40046, 1775}, {40036, 1708}, {40099, 1326}, {40042, 1328},
                                      {40050, 131},  {40048, 1327}};
  int y = 36;
  for (const auto& [list, label] : rows) {
    text += Text(0, 8, y + 2, label) + List(list, 110, y, 260);
    y += 30;
  }
  text += Text(0, 8, y + 2, 1233) + List(40905, 110, y, 160, {{1, 1607}, {2, 1608}, {3, 1609}, {4, 1610}, {5, 1611}});
  y += 30;
  text += Text(0, 8, y + 2, 1329) + List(40100, 110, y, 260, {{1, 1330}, {2, 1331}, {3, 1332}, {4, 1333}});
  return text + Button(21921, "C_TYPE_NORMAL", 110, 294, 120, 1620, group) + Button(21922, "C_TYPE_NORMAL", 240, 294, 130, 1619);
}

struct SampleText {
  int id;
  const char* text;
};
constexpr SampleText kTexts[] = {
    {91, "Package"}, {402, "New package"}, {404, "This team has no aircraft to fly."},
    {628, "No squadron can fly this flight."}, {629, "No route could be planned for the flight."},
    {630, "The flight's target is too well defended."}, {631, "The flight could not be planned."},
    {632, "The squadron has no aircraft free at that time."}, {633, "The airbase has no take-off slot free."},
    {634, "The time on target is too soon."},
    {1325, "Time on target"}, {1326, "Target"}, {1327, "Airbase"}, {1328, "Size"}, {1329, "Timing"},
    {1330, "From take-off"}, {1331, "Now"}, {1332, "Now, at combat speed"}, {1333, "At the time on target"},
    {1334, "/"}, {1335, "F-16C squadron"},
};

// The plane table of the engagement editor and the dogfight screen: the built-in rows and one for
// the sample's fighter squadrons (sub-type 1, specific 1), so that the editor's aircraft list
// offers the fighter the sample's squadrons fly.
std::string SamplePlaneTable() {
  std::vector<PlaneEntry> rows;
  for (const PlaneEntry& row : kBuiltInPlanes) {
    if (row.ID == 0) break;
    rows.push_back(row);
  }
  rows.push_back({1, 7, 1, 1, 21201, 1335, 10065, 0});
  rows.push_back({});
  const std::vector<char> text = FormatTEPlanes(rows.data());
  return std::string(text.begin(), text.end());
}

}  // namespace

std::string SampleFlightWindowScript(bool campaignGame) {
  return campaignGame ? FlightWindow(40930, kCampaignFlightGroup) : FlightWindow(40035, kFlightGroup);
}

void WriteSamplePackageScreens(const Installation& data) {
  std::string strings = "# The package and flight windows' texts.\r\n";
  for (const SampleText& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  Write(data, "strings\\packages.str", strings);
  Write(data, "common\\package.scf", PackageWindow());
  Write(data, "campaign\\flight.scf", SampleFlightWindowScript(true));
  data.WriteText("Campaign\\Save\\teplanes.lst", SamplePlaneTable());
}
