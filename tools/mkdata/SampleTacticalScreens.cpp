// The tactical engagement screens of the sample menus: the selection screens (the engagement and
// training lists, the summary, the team choice) and the editor and game screens (tab bars, clocks,
// the map windows, the event icons, the game's summary).
#include "SampleTacticalScreens.h"

#include <string>
#include <tuple>
#include <vector>

#include "Installation.h"
#include "SampleButton.h"
#include "SamplePackageScreens.h"

namespace {

// A group number is used twice: Head places a window in the group, and a button names the group it
// acts on. Weather shows the pattern: window 40126 is in kWeatherGroup, button 40129 of the map
// window names it, and so do the window's own apply and close buttons.
constexpr int kSelectGroup = 3000, kTrainingGroup = 3004, kTeamGroup = 3050, kJoinGroup = 3051, kEditorGroup = 3100,
              kEditorMapGroup = 3110, kTeamsGroup = 3120, kGameGroup = 3025,
              kGameMapGroup = 3210, kWeatherGroup = 3140, kScoresGroup = 3400, kResultsGroup = 40109;

std::string N(int value) { return std::to_string(value); }

// Names are relative to Art; the files in sounds are written past this helper.
void Write(const Installation& data, const std::string& name, const std::string& text) { data.WriteText("Art\\" + name, text); }

// areas holds complete [ClientArea] lines, each with its line end. When it is given, the
// background fill also gets C_BIT_ABSOLUTE. The flag line must stay last, directly after the fill
// it belongs to. Controls are appended after the returned text.
std::string Head(int id, int group, int x, int y, int w, int h, const std::string& areas = {}) {
  return "[WINDOW]\r\n[Setup] " + N(id) + " C_TYPE_NORMAL " + N(w) + " " + N(h) + "\r\n[Group] " + N(group) + "\r\n[XY] " +
         N(x) + " " + N(y) + "\r\n[Font] FONT_NORMAL\r\n[DEPTH] 5\r\n" + areas + "[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " +
         N(w) + " " + N(h) + "\r\n[COLOR] 30 34 40\r\n" + (areas.empty() ? "" : "[FLAGBITON] C_BIT_ABSOLUTE\r\n");
}

// A text id of 0 leaves out [SETTEXT], which gives an empty line with an id for the program to
// fill. Fixed captions do the reverse: they pass control id 0, which many of them share, and a
// text id.
std::string Text(int id, int x, int y, int text, const char* font = "FONT_NORMAL") {
  return "[TEXT]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] " + font + "\r\n[XY] " + N(x) + " " + N(y) +
         "\r\n[FIXEDWIDTH] 60\r\n[FGCOLOR] 220 226 232\r\n" + (text != 0 ? "[SETTEXT] " + N(text) + "\r\n" : std::string());
}

// The height is fixed at 24. A group of 0 writes no [GROUP] line; otherwise the number is either a
// window group or, as with the tabs of the engagement list, a small number shared by radio
// buttons.
std::string Button(int id, const char* type, int x, int y, int w, int label, int group = 0) {
  std::string script = SampleFilledButton(id, type, x, y, w, 24, label);
  if (group != 0) script += "[GROUP] " + N(group) + "\r\n";
  return script;
}

// Applies to the control written just before it, so it must follow that control directly; moved by
// one place it would hide a different one.
const std::string kHidden = "[FLAGBITON] C_BIT_INVISIBLE\r\n";

// A cluster of 0 means that the tree belongs to none and no line is written. The tree's rows are
// not part of the script.
std::string Tree(int id, int x, int y, int w, int h, int cluster) {
  return "[TREELIST]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) + " " + N(w) + " " + N(h) +
         "\r\n[FONT] FONT_NORMAL\r\n" + (cluster != 0 ? "[CLUSTER] " + N(cluster) + "\r\n" : std::string());
}

// Both separators are text 1684, the colon, so that text has to stay in the table.
std::string Clock(int id, int x, int y) {
  return "[CLOCK]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[SEP1] 1684\r\n[SEP2] 1684\r\n"
         "[NORMCOLOR] 220 226 232\r\n[SELCOLOR] 255 232 160\r\n[CURSORCOLOR] 255 255 255\r\n[XY] " + N(x) + " " + N(y) + "\r\n";
}

// Two arrows stepping the clock of the window (the field with the focus, else the seconds).
std::string Arrows(int up, int down, int clock, int x, int y) {
  std::string text;
  // Each tuple is the button's id, its step, its caption and its x offset. Arrows(40106, 40107,
  // 40105, 680, 10) puts "+" with step 1 at x 680 and "-" with step -1 at x 714; both name clock
  // 40105 in user number 0.
  for (const auto& [id, step, label, dx] : {std::tuple{up, 1, 1682, 0}, std::tuple{down, -1, 1683, 34}}) {
    text += Button(id, "C_TYPE_NORMAL", x + dx, y, 30, label) + "[USERDATA] 0 " + N(clock) + "\r\n[USERDATA] 1 " + N(step) + "\r\n";
  }
  return text;
}

struct SampleText {
  int id;
  const char* text;
};
// Several windows compute text ids from a loop counter, so these runs must stay in order and
// without gaps: 1280 to 1287 with their help texts 1288 to 1295, 1607 to 1611 for the skills, 911
// to 914 for the options and 915 to 922 for the results. Text 639 has two %s places to be filled
// in that order. A text must not contain a double quote, as it is written between two of them.
constexpr SampleText kTexts[] = {
    {236, "Save Engagement"}, {246, "Leave Engagement"}, {582, "Load Engagement"},
    {624, "Leave the editor? Changes not saved are lost."},
    {625, "Leave the online engagement?"}, {626, "Start a new engagement? Changes not saved are lost."},
    {639, "This engagement was made for the %s theater. Move it into the folder of %s?"},
    {655, "You host this engagement: the other players leave with you. Leave it?"},
    {1660, "Engagements"}, {1661, "Online"}, {1662, "New"}, {1663, "Edit"}, {1664, "Delete"}, {1665, "Load"},
    {1666, "Commit"}, {1667, "Rules"}, {1668, "Main Menu"}, {1669, "Training"}, {1670, "Mission"},
    {1671, "Teams"}, {1672, "Players"}, {1673, "Aircraft"}, {1674, "Playable"}, {1675, "Map"},
    {1676, "Victory"}, {1677, "Save"}, {1678, "Restart"}, {1679, "Exit"}, {1680, "Start time"},
    {1681, "Time limit"}, {1682, "+"}, {1683, "-"}, {1684, ":"}, {1685, "Chat"}, {1686, "Logbook"},
    {1687, "Comms"}, {1688, "Setup"}, {1689, "Join"}, {1690, "Choose a training mission"},
    {627, "An engagement holds seven teams at most."}, {1691, "Add team"}, {1692, "Delete team"}, {1693, "Paint"},
    {1694, "Erase"}, {1695, "Reset"}, {1696, "Restore"}, {1697, "Flag"}, {1698, "Colour"}, {1699, "Skills"},
    {1280, "Flight"}, {1281, "Package"}, {1282, "Ground"}, {1283, "Naval"}, {1284, "Squadron"}, {1285, "Pick"},
    {1286, "Move"}, {1287, "Info"}, {1288, "Click the map or a unit to add or open a flight."},
    {1289, "Click the map or a unit to plan a package."}, {1290, "Click the map or a battalion to add or open a ground unit."},
    {1291, "Click the map to add a naval unit."}, {1292, "Click an airbase or a squadron to open the squadron."},
    {1293, "Click a unit to pick it."}, {1294, "Drag a unit to move it."}, {1295, "Click a unit to see it."},
    {1296, "Weather"}, {1297, "Haze distance"}, {1298, "Haze top"}, {1299, "Apply"}, {1300, "Close"},
    // The unit windows.
    {578, "Ground unit"}, {1144, "Close"}, {1146, "Place"}, {1147, "Create"}, {1148, "Unit"}, {1149, "Aircraft"},
    {1156, "Airbase"}, {1157, "Pilot skill"}, {1158, "New squadron"}, {1159, "Naval unit"}, {1162, "Category"},
    {1607, "Novice"}, {1608, "Cadet"}, {1609, "Rookie"}, {1610, "Veteran"}, {1611, "Ace"},
    // The victory rows' items: tenths, aircraft counts, kinds of result, no target; the help of the
    // target pick.
    {205, "10%"}, {206, "20%"}, {207, "30%"}, {208, "40%"}, {209, "50%"}, {210, "60%"}, {211, "70%"}, {212, "80%"},
    {213, "90%"}, {214, "100%"}, {215, "1"}, {216, "2"}, {217, "3"}, {218, "4"}, {219, "Capture"}, {220, "Destroy"},
    {221, "Degrade"}, {222, "Shoot down"}, {223, "Damage"}, {224, "Click to pick a target"},
    {252, "Click the target on the map."},
    {900, "No."}, {901, "Team"}, {902, "Type"}, {903, "Points"}, {904, "Add"}, {905, "Delete"},
    {906, "Points required"}, {907, "Results"}, {908, "Engagement"}, {909, "Single"}, {910, "Training"},
    {911, "Option 1"}, {912, "Option 2"}, {913, "Option 3"}, {914, "Option 4"},
    {915, "Your team won."}, {916, "Your team won alone on top."}, {917, "Your team won with others."},
    {918, "Your team tied for the lead."}, {919, "Your team reached the points, but others did better."},
    {920, "Your team did not reach the points."}, {921, "No team reached the points."},
    {922, "Your team lost."}, {923, "Victory"}, {924, "Defeat"}, {925, "Draw"}, {926, "Briefing"},
    {927, "Debriefing"}, {928, "Print"}, {929, "Scores"}, {930, "Route"}, {931, "Units"}, {932, "Threats"},
    {933, "Loadout"},
};

// The two tabs share radio group 1 and name in user numbers 0 and 1 their own cluster and the
// other's. Tree 506 in cluster 1 and tree 30215 in cluster 2 lie on the same rectangle, so the
// second starts hidden. The hidden buttons 30205 and 30211 wait for the program to reveal them.
std::string SelectWindow() {
  return "# The engagement list with its tabs, and the buttons of the files.\r\n" + Head(30200, kSelectGroup, 16, 60, 320, 470) +
         Button(30201, "C_TYPE_RADIO", 16, 12, 140, 1660, 1) + "[USERDATA] 0 1\r\n[USERDATA] 1 2\r\n" +
         Button(30202, "C_TYPE_RADIO", 164, 12, 140, 1661, 1) + "[USERDATA] 0 2\r\n[USERDATA] 1 1\r\n" +
         Tree(506, 16, 48, 288, 300, 1) + Tree(30215, 16, 48, 288, 300, 2) + kHidden +
         Button(30208, "C_TYPE_NORMAL", 16, 360, 90, 1662, kEditorGroup) +
         Button(30205, "C_TYPE_NORMAL", 114, 360, 90, 1663, kEditorGroup) + kHidden +
         Button(30211, "C_TYPE_NORMAL", 212, 360, 90, 1664) + kHidden +
         Button(30219, "C_TYPE_NORMAL", 16, 392, 90, 1665) + Button(30207, "C_TYPE_NORMAL", 114, 392, 90, 1663) +
         Button(30206, "C_TYPE_NORMAL", 212, 392, 90, 1667) + Button(80001, "C_TYPE_NORMAL", 16, 430, 140, 1668, kSelectGroup);
}

// Captions have control id 0 and a text; the value lines have an id and no text, as their content
// depends on the chosen mission and team.
std::string InfoWindow() {
  std::string text = "# The chosen mission's summary for the chosen team.\r\n" + Head(30300, kSelectGroup, 352, 60, 420, 260) +
                     Text(30307, 16, 10, 0, "FONT_HEADING") + Text(30301, 80, 44, 0) +
                     "[BUTTON]\r\n[SETUP] 30302 C_TYPE_NORMAL 16 40\r\n[FONT] FONT_BUTTON\r\n[BUTTONFILL] 0 48 32\r\n";
  // Each pair is a caption's text and the id of the value line beside it. The ids run downwards
  // while the rows run down the window, so they can't be computed from i as they stand.
  const int rows[][2] = {{1671, 30306}, {1673, 30305}, {1674, 30304}, {1672, 30303}};
  for (int i = 0; i < 4; ++i) text += Text(0, 16, 84 + 22 * i, rows[i][0]) + Text(rows[i][1], 200, 84 + 22 * i, 0);
  return text + Text(31027, 16, 176, 0) + Text(13601, 16, 200, 0);
}

std::string TeamWindow() {
  std::string text = "# The teams of the chosen mission, one row each.\r\n" + Head(30400, kTeamGroup, 352, 330, 420, 280) +
                     Text(0, 16, 8, 1671, "FONT_HEADING");
  for (int row = 0; row < 8; ++row) {
    // Row 2, for example, has button 30412 and colour box 30422, both in cluster 3. The shared
    // cluster lets a row be shown or hidden as one; all rows start hidden. The caption "Teams" is
    // a placeholder text for the row.
    text += Button(30410 + row, "C_TYPE_RADIO", 16, 36 + 30 * row, 240, 1671, 5) + "[CLUSTER] " + N(row + 1) + "\r\n" + kHidden;
    text += "[BOX]\r\n[SETUP] " + N(30420 + row) + " C_TYPE_NORMAL\r\n[XYWH] 264 " + N(40 + 30 * row) + " 16 16\r\n[COLOR] 0 0 0\r\n[CLUSTER] " +
            N(row + 1) + "\r\n" + kHidden;
  }
  return text;
}

// The commit window of a chosen file, and the join window of an online engagement (its own group,
// which the online screens show).
std::string CommitWindow(int id, int commit, int close) {
  // The commit id alone decides between the two uses: 2000003 selects the join group and the
  // caption "Join", while any other id gives the team group and "Commit". The close button names
  // the same group as the window, so both choices must stay in step.
  return "# The commit buttons of the chosen mission.\r\n" + Head(id, commit == 2000003 ? kJoinGroup : kTeamGroup, 352, 620, 420, 44) +
         Button(commit, "C_TYPE_NORMAL", 270, 10, 140, commit == 2000003 ? 1689 : 1666) +
         Button(close, "C_TYPE_NORMAL", 16, 10, 140, 1668, commit == 2000003 ? kJoinGroup : kTeamGroup);
}

// Cluster 10 gets the caption "Teams", any other cluster "Mission". The clusters 10 and 20 are the
// ones that the editor's tabs 40022 and 40023 carry in their user numbers.
std::string PanelWindow(int id, int y, int cluster) {
  return "# A summary panel whose parts the editor's tabs switch.\r\n" + Head(id, kSelectGroup, 790, y, 200, 60) +
         Text(0, 16, 10, cluster == 10 ? 1671 : 1670) + "[CLUSTER] " + N(cluster) + "\r\n";
}

// The heading and the tree are in cluster 3004. The two lines at (16, 30) share one place but are
// in clusters 3001 and 3002, so one of the two clusters has to be hidden for the other line to be
// readable.
std::string TrainingWindow() {
  return "# The training missions.\r\n" + Head(30220, kTrainingGroup, 16, 60, 320, 420) +
         Text(0, 16, 10, 1669, "FONT_HEADING") + "[CLUSTER] 3004\r\n" + Text(0, 16, 30, 1690) + "[CLUSTER] 3001\r\n" +
         Text(0, 16, 30, 1670) + "[CLUSTER] 3002\r\n" + Tree(30216, 16, 48, 288, 300, 3004) +
         Button(80001, "C_TYPE_NORMAL", 16, 380, 140, 1668, kTrainingGroup);
}

// The map and teams tabs carry clusters 10 and 20 in user numbers 100 and 200, in opposite order,
// so choosing one reverses the choice of the other. Each clock is followed by its own pair of
// arrows: 40106 and 40107 for 40105, 40103 and 40104 for 40102.
std::string EditorWindow() {
  return "# The editor's tab bar, its files and its clocks.\r\n" + Head(40016, kEditorGroup, 16, 16, 992, 44) +
         Button(40022, "C_TYPE_RADIO", 8, 10, 80, 1675, kEditorMapGroup) + "[USERDATA] 100 10\r\n[USERDATA] 200 20\r\n" +
         Button(40023, "C_TYPE_RADIO", 92, 10, 80, 1671, kTeamsGroup) + "[USERDATA] 100 20\r\n[USERDATA] 200 10\r\n" +
         Button(40019, "C_TYPE_RADIO", 176, 10, 80, 1676, kScoresGroup) +
         Button(40020, "C_TYPE_NORMAL", 270, 10, 70, 1677) + Button(40021, "C_TYPE_NORMAL", 344, 10, 70, 1678) +
         Button(40119, "C_TYPE_NORMAL", 418, 10, 70, 1662) + Button(40133, "C_TYPE_NORMAL", 492, 10, 70, 1666) +
         Clock(40105, 600, 14) + Arrows(40106, 40107, 40105, 680, 10) + Clock(40102, 760, 14) +
         Arrows(40103, 40104, 40102, 840, 10) + Button(30701, "C_TYPE_NORMAL", 910, 10, 70, 1679);
}

// The clock's id 5001 is also used in the game's tab bar; the two are in different windows, and
// this one has no arrows.
std::string StartTimeWindow() {
  return "# The mission's start time.\r\n" + Head(40015, kEditorGroup, 16, 64, 200, 32) + Text(0, 8, 8, 1680) + Clock(5001, 110, 8);
}

// The map windows draw the campaign map in client area 0 below their heading and tool row; their
// own controls sit in client area 1, the whole window, which the map's scrolling leaves alone.
const std::string kMapAreas = "[ClientArea] 8 32 644 494 0\r\n[ClientArea] 0 0 660 560 1\r\n";
// Goes after each control of a map window's frame. A control without it would land in client area
// 0, where the map is drawn and scrolled.
const std::string kInFrame = "[CLIENT] 1\r\n";

// Just the heading is written here; the map itself is not part of the script. The area for it ends
// at y 526 of the 560 pixels, which leaves a strip below.
std::string MapWindow(int id, int group, int y) {
  return "# A map window of the engagement.\r\n" + Head(id, group, 16, y, 660, 560, kMapAreas) +
         Text(0, 8, 8, 1675, "FONT_HEADING") + kInFrame;
}

// Declared here because the map window needs it before the place where the other editor controls
// are defined.
std::string ColourBox(int id, int x, int y);

// The editor's map window: the map, the current team's flag and colour, the tool buttons (help
// text in user number 1), the help line and the weather button.
std::string EditorMapWindow() {
  // The controls keep clear of the map's area, which spans y 32 to 526: the tools, flag and colour
  // box lie above it, the help line and the weather button below.
  std::string text = "# The editor's map with its tools.\r\n" + Head(30516, kEditorMapGroup, 16, 100, 660, 560, kMapAreas) +
                     Text(0, 8, 8, 1675, "FONT_HEADING") + kInFrame +
                     "[BUTTON]\r\n[SETUP] 40002 C_TYPE_NORMAL 560 6\r\n[BUTTONIMAGE] 0 52012\r\n" + kInFrame +
                     ColourBox(40001, 620, 8) + kInFrame + Text(40014, 8, 536, 153) + kInFrame;
  for (int i = 0; i < 8; ++i) {
    // Button, caption and help text advance together: i = 2 gives button 40005 with caption 1282,
    // "Ground", and help text 1290. The buttons are 54 wide at steps of 58, so the eighth ends at
    // x 550, just before the flag at 560.
    text += Button(40003 + i, "C_TYPE_TOGGLE", 90 + 58 * i, 4, 54, 1280 + i) + "[USERDATA] 1 " + N(1288 + i) + "\r\n" + kInFrame;
  }
  return text + Button(40129, "C_TYPE_NORMAL", 560, 530, 90, 1296, kWeatherGroup) + kInFrame;
}

// The script gives the slider no range of values, just its image and its track of 200 x 16 pixels.
std::string WeatherSlider(int id, int x, int y) {
  return "[SLIDER]\r\n[SETUP] " + N(id) + " C_TYPE_HORIZONTAL\r\n[SLIDERIMAGE] 40098\r\n[XYWH] " + N(x) + " " + N(y) +
         " 200 16\r\n";
}

// high is the largest number the box accepts, and the lower limit is 0. [MAXLEN] 6 leaves room for
// the largest limit in use, 40000.
std::string WeatherBox(int id, int x, int y, int high) {
  return "[EDITBOX]\r\n[SETUP] " + N(id) + " C_TYPE_INTEGER\r\n[MAXLEN] 6\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " +
         N(y) + " 70 18\r\n[MININTEGER] 0\r\n[MAXINTEGER] " + N(high) + "\r\n[FGCOLOR] 255 232 160\r\n[BGCOLOR] 10 12 16\r\n";
}

// The weather window: the haze's distance (inverted, 0..100) and its top (feet), each a slider and
// a box; slider 40122 has no box.
std::string WeatherWindow() {
  // A slider and its box share a row, the box two pixels higher. The apply and close buttons both
  // name the window's own group.
  return "# The weather of the engagement.\r\n" + Head(40126, kWeatherGroup, 400, 300, 340, 170) +
         Text(0, 8, 8, 1296, "FONT_HEADING") + Text(0, 8, 40, 1297) + WeatherSlider(40124, 8, 60) + WeatherBox(40125, 220, 58, 100) +
         Text(0, 8, 84, 1298) + WeatherSlider(40120, 8, 104) + WeatherBox(40121, 220, 102, 40000) +
         WeatherSlider(40122, 8, 126) + Button(16027, "C_TYPE_NORMAL", 8, 140, 90, 1299, kWeatherGroup) +
         Button(502, "C_TYPE_NORMAL", 240, 140, 90, 1300, kWeatherGroup);
}

// The editor's unit windows: a list of at most 300 pixels and a label above it.
std::string UnitList(int id, int x, int y, int w, int label) {
  // y is the label's position and the list lies 18 pixels lower. With y = 36 the list covers 54 to
  // 74, so the next label at 82 is clear of it. The returned text ends inside the list, which lets
  // a caller append items to it.
  return Text(0, x, y, label) + "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) +
         " " + N(y + 18) + " " + N(w) + " 20\r\n[NORMCOLOR] 255 232 160\r\n[SELCOLOR] 255 255 255\r\n[DROPDOWN] LB_DROPDOWN\r\n";
}

// The ground (31006) and naval (31041) unit windows: the category and unit lists, eight lines of
// the unit's vehicles, and the place and close buttons.
std::string UnitWindow(int id, int group, int title, int firstLine, int titleText) {
  std::string text = "# A unit of the editor's palette placed at the clicked place.\r\n" + Head(id, group, 320, 140, 340, 330) +
                     Text(title, 8, 8, titleText, "FONT_HEADING") + UnitList(13536, 8, 36, 160, 1162) +
                     UnitList(31005, 8, 82, 320, 1148);
  // The lines take eight ids in a row from firstLine: 31007 to 31014 for the ground window, 31042
  // to 31049 for the naval one. Other controls of the window must stay out of that range.
  for (int line = 0; line < 8; ++line) text += Text(firstLine + line, 16, 130 + 18 * line, 0);
  return text + Button(31001, "C_TYPE_NORMAL", 8, 296, 100, 1146) + Button(31002, "C_TYPE_NORMAL", 232, 296, 100, 1144, group);
}

// The squadron window (31000): aircraft, airbase, the pilots' skill (items 1..5), create and close.
std::string SquadronWindow() {
  // List 40905 must be the last control added here, because the items and the value that follow
  // belong to the control written last.
  std::string text = "# A new squadron at an airbase.\r\n" + Head(31000, 31000, 320, 140, 340, 220) +
                     Text(0, 8, 8, 1158, "FONT_HEADING") + UnitList(40046, 8, 36, 200, 1149) + UnitList(40048, 8, 82, 320, 1156) +
                     UnitList(40905, 8, 128, 160, 1157);
  // Level 3 becomes "[ADDITEM] 3 0 1609", the text "Rookie". The team window has a list with the
  // same id 40905 but with items 40328 to 40332, so the values of the two lists are not
  // interchangeable.
  for (int level = 1; level <= 5; ++level) text += "[ADDITEM] " + N(level) + " 0 " + N(1606 + level) + "\r\n";
  // Level 3 is chosen at first. The line must come before the buttons, or it would no longer
  // belong to the list.
  return text + "[VALUE] 3\r\n" + Button(31001, "C_TYPE_NORMAL", 8, 186, 100, 1147) +
         Button(31002, "C_TYPE_NORMAL", 232, 186, 100, 1144, 31000);
}

// The arrows 10054 and 10055 step clock 5001 of this window by naming it in their user number 0.
// Exit has the same id, 30701, as in the editor's bar.
std::string GameWindow() {
  return "# The game's tab bar, its clock and the comms buttons.\r\n" + Head(40017, kGameGroup, 16, 16, 992, 44) +
         Button(40018, "C_TYPE_RADIO", 8, 10, 80, 1675, kGameMapGroup) + Clock(5001, 100, 14) + Arrows(10054, 10055, 5001, 180, 10) +
         Button(50003, "C_TYPE_NORMAL", 500, 10, 80, 1686) + Button(60003, "C_TYPE_NORMAL", 584, 10, 80, 1687) +
         Button(70003, "C_TYPE_NORMAL", 668, 10, 80, 1688) + Button(60225, "C_TYPE_NORMAL", 752, 10, 80, 1685) +
         Button(30701, "C_TYPE_NORMAL", 910, 10, 70, 1679);
}

// The five text lines have no text of their own and stay empty until the program fills them.
// Briefing names group 15000, the group of the briefing window; the scores, units and threats
// buttons name no group, so the program must act on their ids.
std::string SummaryWindow() {
  return "# The game's summary: the mission and the chosen flight.\r\n" + Head(30305, kGameGroup, 690, 64, 318, 200) +
         Text(30501, 8, 8, 0, "FONT_HEADING") + Text(30716, 8, 36, 0) + Text(6105, 8, 100, 0) + Text(30518, 8, 124, 0) +
         Text(6107, 8, 148, 0) + Button(6121, "C_TYPE_NORMAL", 8, 172, 58, 926, 15000) +
         Button(6123, "C_TYPE_NORMAL", 70, 172, 58, 930, 13000) + Button(30720, "C_TYPE_NORMAL", 132, 172, 58, 929) +
         Button(6122, "C_TYPE_NORMAL", 194, 172, 58, 931) + Button(30719, "C_TYPE_NORMAL", 256, 172, 58, 932);
}

// The three client areas all cover the whole window of 318 x 120 pixels, so a place in one is the
// same place in the others. No controls are written here.
std::string EventWindow() {
  return "# The events the map marks, in the icon strip of client area 2.\r\n" +
         Head(40024, kGameMapGroup, 690, 270, 318, 120,
              "[ClientArea] 0 0 318 120 0\r\n[ClientArea] 0 0 318 120 1\r\n[ClientArea] 0 0 318 120 2\r\n");
}

// length is the limit for the typed characters and is independent of w: the team's name takes 20
// and its text 200 in boxes of equal width.
std::string Edit(int id, int x, int y, int w, int length) {
  return "[EDITBOX]\r\n[SETUP] " + N(id) + " C_TYPE_TEXT\r\n[MAXLEN] " + N(length) + "\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) +
         " " + N(y) + " " + N(w) + " 22\r\n[FGCOLOR] 255 232 160\r\n[BGCOLOR] 10 12 16\r\n";
}

// The box starts black; the colour it is to show has to be set by the program.
std::string ColourBox(int id, int x, int y) {
  return "[BOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) + " 16 16\r\n[COLOR] 0 0 0\r\n";
}

// The five skill values, item 40332 standing for 60 up to 40328 for 100.
std::string SkillList(int id, int x, int y) {
  std::string text = "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) +
                     " 140 20\r\n[NORMCOLOR] 255 232 160\r\n[SELCOLOR] 255 255 255\r\n[DROPDOWN] LB_DROPDOWN\r\n";
  // The item ids count down while the skill rises: value 0 is item 40332, "Novice" for 60, and
  // value 4 is item 40328, "Ace" for 100, a step of 10 per item.
  for (int value = 0; value < 5; ++value) text += "[ADDITEM] " + N(40332 - value) + " 0 " + N(1607 + value) + "\r\n";
  // Item 40330 is the middle one, "Rookie" for 80.
  return text + "[VALUE] 40330\r\n";
}

// The editor's team window: a row per team (flag button and colour box), the current team's name,
// text, flag, colour and skills, and the ownership picture in client area 1 with its four buttons.
std::string TeamEditorWindow() {
  // Client area 1 is the ownership picture's square, from (330, 48) to (650, 368). The other
  // controls name no client area and are placed in area 0, which is the whole window.
  std::string text = "# The teams of the engagement and who owns the land.\r\n" +
                     Head(30600, kTeamsGroup, 16, 100, 660, 560, "[ClientArea] 0 0 660 560 0\r\n[ClientArea] 330 48 320 320 1\r\n") +
                     Text(0, 16, 8, 1671, "FONT_HEADING");
  for (int row = 0; row < 8; ++row) {
    // Button and colour box ids alternate: row 0 has 18311 and 18312, row 3 has 18317 and 18318.
    // The buttons form radio group 6, and both parts of a row start hidden.
    text += SampleFilledButton(18311 + 2 * row, "C_TYPE_RADIO", 16, 40 + 28 * row, 28, 18, 0) + "[GROUP] 6\r\n" + kHidden;
    text += ColourBox(18312 + 2 * row, 52, 41 + 28 * row) + kHidden;
  }
  // The flag and the colour each have a "-" and a "+" button to their right, 40030 and 40031 for
  // the flag, 40032 and 40033 for the colour. These carry no user numbers, so the program tells
  // them apart by id.
  text += Button(30210, "C_TYPE_NORMAL", 16, 270, 120, 1691) + Button(30218, "C_TYPE_NORMAL", 144, 270, 120, 1692) +
          Edit(40028, 16, 310, 300, 20) + Edit(40081, 16, 340, 300, 200) + Text(0, 16, 376, 1697) +
          "[BUTTON]\r\n[SETUP] 40029 C_TYPE_NORMAL 100 374\r\n[BUTTONIMAGE] 0 52022\r\n" +
          Button(40030, "C_TYPE_NORMAL", 140, 374, 30, 1683) + Button(40031, "C_TYPE_NORMAL", 174, 374, 30, 1682) +
          Text(0, 16, 410, 1698) + ColourBox(40034, 100, 412) + Button(40032, "C_TYPE_NORMAL", 140, 408, 30, 1683) +
          Button(40033, "C_TYPE_NORMAL", 174, 408, 30, 1682) + Text(0, 16, 446, 1699) + SkillList(40905, 16, 466) +
          SkillList(40904, 170, 466);
  // The ownership picture sits at the origin of client area 1, so its position is relative to that
  // square and not to the window. It is a button that can be dragged.
  text += "[BUTTON]\r\n[SETUP] 30910 C_TYPE_NORMAL 0 0\r\n[CLIENT] 1\r\n[FLAGBITON] C_BIT_DRAGABLE\r\n";
  const int ownership[][2] = {{40071, 1693}, {40072, 1694}, {40073, 1695}, {40074, 1696}};
  // The buttons are in area 0 and therefore use window coordinates; at y 380 they lie 12 pixels
  // below the picture's square.
  for (int i = 0; i < 4; ++i) text += Button(ownership[i][0], "C_TYPE_NORMAL", 330 + 82 * i, 380, 76, ownership[i][1]);
  return text;
}

// Same line as kInFrame, used by the windows whose area 1 is not a map's frame alone.
const std::string kClient1 = "[CLIENT] 1\r\n";

std::string Cluster(int cluster) { return "[CLUSTER] " + N(cluster) + "\r\n"; }

// A team score table of eight rows from (x, y): colour box 30604 + 4i, flag 30601 + 4i, name
// 30633 + i, score 30721 + i, all in cluster i + 1.
std::string ScoreTable(int x, int y, const std::string& client) {
  // client is either empty or a complete [CLIENT] line. It and the cluster are repeated after each
  // of the four controls of a row, since they apply to one control at a time.
  std::string text;
  // Row 2 has colour box 30612, flag 30609, name 30635 and score 30723, all in cluster 3. Eight
  // rows is the limit of this numbering: the last box is 30632, right below the first name, and a
  // ninth flag would get 30633, the id of the first name.
  for (int i = 0; i < 8; ++i) {
    const int rowY = y + 22 * i;
    text += ColourBox(30604 + 4 * i, x, rowY + 2) + client + Cluster(i + 1) +
            "[BITMAP]\r\n[SETUP] " + N(30601 + 4 * i) + " C_TYPE_NORMAL 0\r\n[XY] " + N(x + 22) + " " + N(rowY) + "\r\n" + client +
            Cluster(i + 1) + Text(30633 + i, x + 52, rowY + 2, 0) + client + Cluster(i + 1) +
            Text(30721 + i, x + 260, rowY + 2, 0) + client + Cluster(i + 1);
  }
  return text;
}

// The limit of 999999 is the largest number that fits into the six characters of [MAXLEN].
std::string IntegerBox(int id, int x, int y, int w) {
  return "[EDITBOX]\r\n[SETUP] " + N(id) + " C_TYPE_INTEGER\r\n[MAXLEN] 6\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " +
         N(y) + " " + N(w) + " 18\r\n[MININTEGER] 0\r\n[MAXINTEGER] 999999\r\n[FGCOLOR] 255 232 160\r\n[BGCOLOR] 10 12 16\r\n";
}

// The victory window: the map in client area 0 for picking targets, and in client area 1 the
// tree of conditions (columns at the tree's user numbers 0..5, widths in 11..15) with its sort
// buttons, add and delete, the points required, the score table, the mission's type and options.
std::string VictoryWindow() {
  // The ground is four fills around the map's area, which is left to the map's own controls.
  std::string text = "# The engagement's victory conditions and scores.\r\n[WINDOW]\r\n[Setup] 40025 C_TYPE_NORMAL 992 620\r\n[Group] " +
                     N(kScoresGroup) + "\r\n[XY] 16 100\r\n[Font] FONT_NORMAL\r\n[DEPTH] 5\r\n"
                     "[ClientArea] 8 36 520 520 0\r\n[ClientArea] 0 0 992 620 1\r\n";
  // The four fills leave out exactly the map's area, x 8 to 528 and y 36 to 556: above, left,
  // right and below. If that area changes, all four must follow. Head is not used here because its
  // single fill would cover the map's area too.
  for (const auto& [x, y, w, h] : {std::tuple{0, 0, 992, 36}, std::tuple{0, 36, 8, 520}, std::tuple{528, 36, 464, 520},
                                   std::tuple{0, 556, 992, 64}}) {
    text += "[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) + " " + N(w) + " " + N(h) +
            "\r\n[COLOR] 30 34 40\r\n" + kClient1;
  }
  text += Text(0, 8, 8, 1676, "FONT_HEADING") + kClient1;
  // Left edges of the tree's columns, counted from the tree. They fit the widths further down with
  // a gap of 4: column 1 starts at 34 and is 80 wide, ending at 114, and column 2 starts at 118.
  const int columns[] = {0, 34, 118, 222, 346, 390};
  // Each row is a button's id, its offset and its caption. The offsets repeat columns 0, 1, 2 and
  // 5, so a moved column needs its button moved as well.
  const int sorts[][3] = {{31035, 0, 900}, {31036, 34, 901}, {31037, 118, 902}, {31038, 390, 903}};
  for (const auto& [id, x, label] : sorts) text += Button(id, "C_TYPE_NORMAL", 540 + x, 36, 70, label) + kClient1;
  // The user numbers written by the next two loops belong to this tree, so no other control may
  // come between.
  text += Tree(31040, 540, 64, 444, 280, 0) + kClient1;
  for (int n = 0; n < 6; ++n) text += "[USERDATA] " + N(n) + " " + N(columns[n]) + "\r\n";
  // Number 10 + n is the width of column n; column 0 gets none. The last column ends at 390 + 50 =
  // 440, within the tree's 444 pixels.
  for (const auto& [n, w] : {std::pair{11, 80}, std::pair{12, 100}, std::pair{13, 120}, std::pair{14, 40}, std::pair{15, 50}}) {
    text += "[USERDATA] " + N(n) + " " + N(w) + "\r\n";
  }
  text += Button(31023, "C_TYPE_NORMAL", 540, 350, 90, 904) + kClient1 + Button(30217, "C_TYPE_NORMAL", 640, 350, 90, 905) +
          kClient1 + Text(0, 540, 386, 906) + kClient1 + IntegerBox(30746, 700, 384, 80) + kClient1 + ScoreTable(540, 414, kClient1);
  // The [VALUE] line chooses item 30713, "Engagement", and comes after the items so that the item
  // exists by then.
  text += "[LISTBOX]\r\n[SETUP] 30517 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] 8 562 140 20\r\n"
          "[NORMCOLOR] 255 232 160\r\n[SELCOLOR] 255 255 255\r\n[DROPDOWN] LB_DROPDOWN\r\n"
          "[ADDITEM] 30713 0 908\r\n[ADDITEM] 30714 0 909\r\n[ADDITEM] 30715 0 910\r\n[VALUE] 30713\r\n" + kClient1;
  // The second number is a separate bit for each option, so any combination has its own sum:
  // options 1 and 3 together give 1 + 4 = 5.
  const int options[][2] = {{30705, 1}, {30706, 2}, {30707, 4}, {30712, 8}};
  for (int i = 0; i < 4; ++i) {
    text += Button(options[i][0], "C_TYPE_TOGGLE", 160 + 92 * i, 560, 88, 911 + i) + "[USERDATA] 0 " + N(options[i][1]) +
            "\r\n" + kClient1;
  }
  return text + Text(40027, 8, 596, 153) + kClient1 + Button(80001, "C_TYPE_NORMAL", 900, 590, 80, 1300, kScoresGroup) + kClient1;
}

// The results: list 40108's items (40110..40117) name in user numbers 0..2 the cluster to show
// (victory 20, defeat 21, draw 22) and the two to hide.
std::string ResultsWindow() {
  // The headings "Victory", "Defeat" and "Draw" lie on the same place in clusters 20, 21 and 22.
  // The last two start hidden, as otherwise the three would be drawn over one another. The list is
  // disabled, so the player can't change the result.
  std::string text = "# The results of the engagement.\r\n" + Head(40109, kResultsGroup, 212, 150, 600, 330) +
                     Text(0, 16, 10, 907, "FONT_HEADING") + Text(0, 300, 10, 923, "FONT_HEADING") + Cluster(20) +
                     Text(0, 300, 10, 924, "FONT_HEADING") + Cluster(21) + kHidden + Text(0, 300, 10, 925, "FONT_HEADING") +
                     Cluster(22) + kHidden +
                     "[LISTBOX]\r\n[SETUP] 40108 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] 16 40 560 20\r\n"
                     "[NORMCOLOR] 255 232 160\r\n[SELCOLOR] 255 255 255\r\n[FLAGBITOFF] C_BIT_ENABLED\r\n";
  // One cluster per result, in the order of the texts 915 to 922: the three kinds of win give 20,
  // the tie for the lead and the case that no team reached the points give 22, the rest 21.
  const int shown[] = {20, 20, 20, 22, 21, 21, 22, 21};
  for (int i = 0; i < 8; ++i) {
    const int id = 40110 + i;
    text += "[ADDITEM] " + N(id) + " 0 " + N(915 + i) + "\r\n";
    // Number 0 is taken by the cluster to show, so the ones to hide start at 1.
    int n = 1;
    text += "[ITEMUSERDATA] " + N(id) + " 0 " + N(shown[i]) + "\r\n";
    for (const int cluster : {20, 21, 22}) {
      // For item 40113, the tie, the numbers become 0 for cluster 22, 1 for cluster 20 and 2 for
      // cluster 21. As shown[i] is one of the three, exactly two clusters are left to hide.
      if (cluster != shown[i]) text += "[ITEMUSERDATA] " + N(id) + " " + N(n++) + " " + N(cluster) + "\r\n";
    }
  }
  return text + "[VALUE] 40116\r\n" + ScoreTable(16, 72, "") + Button(80001, "C_TYPE_NORMAL", 490, 294, 90, 1300, kResultsGroup);
}

// The briefing and the debriefing of the player's flight, with print and close; 17005 is the
// debriefing's closing timer.
std::string DocumentWindow(int id, int title) {
  // id serves as window and group, and id + 1 is the heading: 15001 or 17001. The print button is
  // 15003 in both windows. Only 17000 gets the timer, a hidden button one pixel wide.
  return "# The " + std::string(id == 15000 ? "briefing" : "debriefing") + " of the player's flight.\r\n" +
         Head(id, id, 330, 40, 694, 660) + Text(id + 1, 560, 8, title) + Button(15003, "C_TYPE_NORMAL", 412, 626, 130, 928) +
         Button(80001, "C_TYPE_NORMAL", 552, 626, 130, 1300, id) +
         (id == 17000 ? Button(17005, "C_TYPE_NORMAL", 0, 0, 1, 1300) + kHidden : std::string());
}

// The legend of a map overlay the game's summary buttons show.
std::string OverlayWindow(int id, int group, int title) {
  // Unlike the documents, a legend's window id differs from its group: 7051 is in group 7001 and
  // 7059 in group 7009. The close button names the group.
  return "# A map overlay's legend.\r\n" + Head(id, group, 690, 400, 318, 60) + Text(0, 8, 8, title) +
         Button(80001, "C_TYPE_NORMAL", 220, 30, 90, 1300, group);
}

// file is the bare name, without folder or extension; WriteList adds both for the list and for the
// file on disk.
struct ScriptFile {
  const char* file;
  std::string text;
};

// prefix names the whole set: "ts" gives ts_scf.lst, ts_art.lst, ts_res.lst and ts_snd.lst, with
// the image and sound files they refer to. The windows are listed in the order of the vector.
void WriteList(const Installation& data, const char* prefix, const std::vector<ScriptFile>& windows) {
  std::string list;
  for (const ScriptFile& w : windows) {
    list += std::string("art\\tactical\\") + w.file + ".scf\r\n";
    Write(data, std::string("tactical\\") + w.file + ".scf", w.text);
  }
  Write(data, std::string(prefix) + "_scf.lst", list);
  // The screens draw with the shared art and sounds; the team flags and the campaign map's
  // picture come with the common lists.
  const std::string images = std::string("art\\tactical\\") + prefix + "_art.irc\r\n";
  // The art and resource lists name the same image script, so one file serves both.
  Write(data, std::string(prefix) + "_art.lst", images);
  Write(data, std::string(prefix) + "_res.lst", images);
  Write(data, std::string("tactical\\") + prefix + "_art.irc", "# The tactical engagement screens' own images: none yet.\r\n");
  // The list holds the bare file name, and the file goes into the sounds folder; it is written
  // through data because Write would put it under Art.
  Write(data, std::string(prefix) + "_snd.lst", std::string(prefix) + ".snd\r\n");
  data.WriteText(std::string("sounds\\") + prefix + ".snd", "# The tactical engagement screens' own sounds: none yet.\r\n");
}

}  // namespace

// Both sets of screens share one text file, so an id in kTexts must be unique across the
// selection, editor and game windows.
void WriteSampleTacticalScreens(const Installation& data) {
  std::string strings = "# The tactical engagement screens' texts.\r\n";
  for (const SampleText& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  Write(data, "strings\\tactical.str", strings);
  // The two commit windows differ just in their arguments: 2000002 makes the commit window and
  // 2000003 the join window.
  WriteList(data, "ts",
            {{"ts_list", SelectWindow()},
             {"ts_info", InfoWindow()},
             {"ts_teams", TeamWindow()},
             {"ts_commit", CommitWindow(30100, 2000002, 80001)},
             {"ts_join", CommitWindow(30102, 2000003, 80004)},
             {"ts_panel1", PanelWindow(30402, 60, 10)},
             {"ts_panel2", PanelWindow(30406, 130, 20)},
             {"ts_training", TrainingWindow()}});
  // The editor's and the game's windows go into one list, and the groups keep them apart: the
  // editor's map window 30516 is in kEditorMapGroup, the game's 30800 in kGameMapGroup.
  WriteList(data, "te",
            {{"te_editor", EditorWindow()},
             {"te_start", StartTimeWindow()},
             {"te_editmap", EditorMapWindow()},
             {"te_victory", VictoryWindow()},
             {"te_results", ResultsWindow()},
             {"te_briefing", DocumentWindow(15000, 926)},
             {"te_debriefing", DocumentWindow(17000, 927)},
             {"te_units", OverlayWindow(7051, 7001, 931)},
             {"te_threats", OverlayWindow(7059, 7009, 932)},
             {"te_game", GameWindow()},
             {"te_summary", SummaryWindow()},
             {"te_gamemap", MapWindow(30800, kGameMapGroup, 64)},
             {"te_events", EventWindow()},
             {"te_teams", TeamEditorWindow()},
             {"te_weather", WeatherWindow()},
             {"te_flight", SampleFlightWindowScript(false)},
             {"te_ground", UnitWindow(31006, 32000, 31016, 31007, 0)},
             {"te_naval", UnitWindow(31041, 33000, 0, 31042, 1159)},
             {"te_squadron", SquadronWindow()}});
}
