/*
 * Builds the scripts of the priorities window, the munitions window and the small window with the
 * button for the priorities, as text put together from helpers that each return one script
 * section. A table pairs each file name with the function that builds its text. Both public
 * functions walk that table, so the window list and the files written stay in step. Labels are
 * passed as text numbers, and the texts for the priorities' labels are written to a strings file
 * along with the windows. A helper's result ends inside its section, so callers can append further
 * key lines to the last control.
 */
#include "SampleMunitionsScreens.h"

#include <string>

#include "SampleButton.h"

namespace {

// Each group number is also the ID of its window.
constexpr int kPrioritiesGroup = 6321, kMunitionsGroup = 16000;
// Each cluster has the ID of the tab that shows it: tab 6322 shows cluster 6322, and so on.
constexpr int kTargetCluster = 6322, kMissionCluster = 6339, kObjectiveCluster = 6348;
constexpr int kEditingCluster = -100;

std::string N(int value) { return std::to_string(value); }

struct SampleText {
  int id;
  const char* text;
};
// The texts go into the strings file between double quotes without escaping, so they must not
// contain a double quote. The windows below refer to 1790 to 1797 by number, so a renumbered entry
// has to change there too.
constexpr SampleText kTexts[] = {
    {124, "Time is up: the loadout can no longer be changed"}, {125, "Arm your aircraft"}, {126, "Loadout locked"},
    {183, "Objective"}, {191, "Int"}, {290, "None"}, {291, "Low"}, {292, "Some"}, {293, "Plenty"},
    {1790, "Targets"}, {1791, "Missions"}, {1792, "Objectives"}, {1793, "Use the defaults"},
    {1794, "Automatic planning"}, {1795, "OK"}, {1796, "Cancel"}, {1797, "Priorities"},
};

std::string Head(int id, int group, int x, int y, int w, int h, const std::string& areas = "") {
  // The client areas are put in before [FILL], while the window's own section is still open.
  return "[WINDOW]\r\n[Setup] " + N(id) + " C_TYPE_NORMAL " + N(w) + " " + N(h) + "\r\n[Group] " + N(group) + "\r\n[XY] " +
         N(x) + " " + N(y) + "\r\n[Font] FONT_NORMAL\r\n[DEPTH] 6\r\n" + areas + "[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " + N(w) +
         " " + N(h) + "\r\n[COLOR] 30 34 40\r\n";
}

std::string Text(int id, int x, int y, int text, int cluster = 0) {
  std::string script = "[TEXT]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XY] " + N(x) + " " + N(y) +
                       "\r\n[FIXEDWIDTH] 60\r\n[FGCOLOR] 220 226 232\r\n";
  // Zero means none for both values: the line is left out, not written with a 0.
  if (text != 0) script += "[SETTEXT] " + N(text) + "\r\n";
  if (cluster != 0) script += "[CLUSTER] " + N(cluster) + "\r\n";
  return script;
}

std::string Slider(int id, const char* type, int x, int y, int w, int h, int cluster) {
  return "[SLIDER]\r\n[SETUP] " + N(id) + " " + type + "\r\n[SLIDERIMAGE] 10098\r\n[XYWH] " + N(x) + " " + N(y) + " " + N(w) +
         " " + N(h) + "\r\n[STEPS] 100\r\n[CLUSTER] " + N(cluster) + "\r\n";
}

std::string Tab(int id, int x, int label, int shown, int hidden1, int hidden2) {
  // User data 0 holds the cluster to show, 1 and 2 the clusters to hide. The Missions tab, for
  // example, writes 6339, then 6322 and 6348. A fourth tab would need a further hidden slot in
  // each of the others.
  return SampleFilledButton(id, "C_TYPE_RADIO", x, 8, 120, 24, label) + "[GROUP] 6321\r\n[USERDATA] 0 " + N(shown) +
         "\r\n[USERDATA] 1 " + N(hidden1) + "\r\n[USERDATA] 2 " + N(hidden2) + "\r\n";
}

std::string PrioritiesWindow() {
  std::string text = "# The team's air tasking priorities: targets, missions and the primary objectives.\r\n" +
                     Head(6321, kPrioritiesGroup, 112, 84, 800, 600) +
                     Tab(6322, 8, 1790, kTargetCluster, kMissionCluster, kObjectiveCluster) +
                     Tab(6339, 136, 1791, kMissionCluster, kTargetCluster, kObjectiveCluster) +
                     Tab(6348, 264, 1792, kObjectiveCluster, kTargetCluster, kMissionCluster);
  // Fifteen sliders, one for each ID from 6323 to 6337, 28 pixels apart: the first at y 48, the
  // last at 48 + 28 * 14 = 440. The eight mission sliders use the same column from the same
  // height, and only their cluster keeps the two sets apart.
  for (int id = 6323; id <= 6337; ++id) text += Slider(id, "C_TYPE_HORIZONTAL", 300, 48 + 28 * (id - 6323), 210, 16, kTargetCluster);
  for (int id = 6340; id <= 6347; ++id) text += Slider(id, "C_TYPE_HORIZONTAL", 300, 48 + 28 * (id - 6340), 210, 16, kMissionCluster);
  text += Slider(6349, "C_TYPE_VERTICAL", 760, 48, 16, 400, kObjectiveCluster);
  text += "[LISTBOX]\r\n[SETUP] 6350 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] 8 48 300 20\r\n"
          "[NORMCOLOR] 0 255 0\r\n[SELCOLOR] 255 255 255\r\n[DROPDOWN] LB_DROPDOWN\r\n[CLUSTER] " + N(kObjectiveCluster) + "\r\n";
  text += "[BITMAP]\r\n[SETUP] 6352 C_TYPE_NORMAL 0\r\n[XY] 320 48\r\n[CLUSTER] " + N(kObjectiveCluster) + "\r\n";
  // The button covers the square whose corner the bitmap shares, 400 by 400 from (320, 48). The
  // vertical slider beside it has the same top and height.
  text += SampleFilledButton(6351, "C_TYPE_NORMAL", 320, 48, 400, 400, 190) + "[CLUSTER] " + N(kObjectiveCluster) + "\r\n";
  // The [GROUP] line follows the last button, so it applies to 502 and not to the three before it.
  // Appending another button after 502 would move the line to that one.
  text += SampleFilledButton(6354, "C_TYPE_TOGGLE", 8, 520, 220, 24, 1793) +
          SampleFilledButton(6509, "C_TYPE_TOGGLE", 240, 520, 220, 24, 1794) +
          SampleFilledButton(16027, "C_TYPE_NORMAL", 540, 560, 120, 24, 1795) +
          SampleFilledButton(502, "C_TYPE_NORMAL", 670, 560, 120, 24, 1796) + "[GROUP] " + N(kPrioritiesGroup) + "\r\n";
  return text;
}

std::string MunitionsWindow() {
  std::string text = "# The munitions window: the flight's aircraft, the grid of stores by hardpoint, the weights.\r\n" +
                     Head(16000, kMunitionsGroup, 62, 40, 900, 680,
                          "[ClientArea] 8 100 884 400 1\r\n[ClientArea] 8 520 400 150 2\r\n") + Text(13110, 8, 8, 190) + Text(18341, 300, 8, 190) +
                     Text(18002, 700, 8, 190);
  // The toggles have consecutive IDs, 16018 to 16021, at x 8, 158, 308 and 458. The last ends at
  // 598, clear of the button at 620.
  for (int i = 0; i < 4; ++i) text += SampleFilledButton(16018 + i, "C_TYPE_TOGGLE", 8 + 150 * i, 36, 140, 24, 190);
  text += SampleFilledButton(16032, "C_TYPE_NORMAL", 620, 36, 120, 24, 190) + "[USERDATA] 0 0\r\n";
  // The IDs are listed in screen order because 18104 breaks the run and they cannot be counted up.
  const int values[] = {16004, 16005, 18104, 16006, 16007, 16008};
  // Three to a row: k = 4 gives column 1 and row 1, so 16007 stands at (590, 570).
  for (int k = 0; k < 6; ++k) text += Text(values[k], 440 + 150 * (k % 3), 540 + 30 * (k / 3), 190);
  text += Slider(16035, "C_TYPE_HORIZONTAL", 440, 620, 210, 16, kEditingCluster);
  text += SampleFilledButton(16033, "C_TYPE_NORMAL", 8, 640, 80, 24, 190) +
          SampleFilledButton(16034, "C_TYPE_NORMAL", 96, 640, 80, 24, 190) +
          SampleFilledButton(80001, "C_TYPE_NORMAL", 770, 640, 120, 24, 1796) + "[GROUP] " + N(kMunitionsGroup) + "\r\n";
  return text;
}

// The main panel's button that opens the priorities.
std::string PrioritiesButton() {
  return "# The button of the priorities window.\r\n" + Head(18343, 200, 0, 370, 320, 40) +
         SampleFilledButton(18342, "C_TYPE_NORMAL", 8, 8, 150, 24, 1797);
}

// Holding functions instead of finished texts lets the list of names be made without building any
// window. A new window needs only an entry here to be both listed and written.
const struct {
  const char* file;
  std::string (*text)();
} kWindows[] = {{"priorities", PrioritiesWindow}, {"munitions", MunitionsWindow}, {"prioritybutton", PrioritiesButton}};

}  // namespace

std::string SampleMunitionsScreenScripts() {
  std::string list;
  for (const auto& w : kWindows) list += std::string("art\\campaign\\") + w.file + ".scf\r\n";
  return list;
}

void WriteSampleMunitionsScreens(const Installation& data) {
  std::string strings = "# The priorities and munitions windows' texts.\r\n";
  // The entry 1795, for example, becomes the line [ADDTEXT] 1795 "OK".
  for (const SampleText& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  data.WriteText("Art\\strings\\munitions.str", strings);
  for (const auto& w : kWindows) data.WriteText(std::string("Art\\campaign\\") + w.file + ".scf", w.text());
}
