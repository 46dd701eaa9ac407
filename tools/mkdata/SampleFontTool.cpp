// The font tool: the view (window 988776610, group -100) with the character grid in client area 1
// and the pair grid in client area 2, and the editor (window 988776621, group -200) of the font
// record with the list of the system's faces.
#include "SampleFontTool.h"

#include <string>

#include "Installation.h"
#include "SampleButton.h"

namespace {

std::string N(int value) { return std::to_string(value); }

// Starts a window script: client area 0 and the fill both span the whole window, and `clients`
// slips further areas in between them. The script is left open, so the caller appends the controls
// and ends with a [GROUP] line that repeats the group number given here.
std::string Window(int id, int group, int w, int h, const std::string& clients, int x = 0, int y = 0) {
  return "[WINDOW]\r\n[Setup] " + N(id) + " C_TYPE_NORMAL " + N(w) + " " + N(h) + "\r\n[Group] " + N(group) +
         "\r\n[XY] " + N(x) + " " + N(y) + "\r\n[Font] FONT_NORMAL\r\n[DEPTH] 8\r\n[ClientArea] 0 0 " + N(w) + " " + N(h) + " 0\r\n" + clients +
         "[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " + N(w) + " " + N(h) + "\r\n[COLOR] 20 24 30\r\n";
}

// A text id of 0 leaves out [SETTEXT], so the control is created with no text of its own.
std::string Text(int id, int x, int y, int text) {
  return "[TEXT]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) +
         " 200 18\r\n[FGCOLOR] 220 226 232\r\n" + (text != 0 ? "[SETTEXT] " + N(text) + "\r\n" : std::string());
}

// The type is text even for the editor's numeric fields; `length` becomes the [MAXLEN] limit.
std::string EditBox(int id, int x, int y, int w, int length) {
  return "[EDITBOX]\r\n[SETUP] " + N(id) + " C_TYPE_TEXT\r\n[MAXLEN] " + N(length) + "\r\n[FONT] FONT_NORMAL\r\n[XYWH] " +
         N(x) + " " + N(y) + " " + N(w) + " 18\r\n[FGCOLOR] 255 232 160\r\n[BGCOLOR] 10 12 16\r\n";
}

// Items are numbered from 1 and take consecutive text ids, so `firstText` needs an unbroken run in
// kTexts: 13 items from 1641 use 1641 to 1653. With no items, `firstText` is unused and no [VALUE]
// selects a first entry.
std::string List(int id, int x, int y, int items, int firstText) {
  std::string text = "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) +
                     " 200 18\r\n[NORMCOLOR] 255 232 160\r\n[SELCOLOR] 255 255 255\r\n[BARCOLOR] 40 70 140\r\n";
  for (int i = 1; i <= items; ++i) text += "[ADDITEM] " + N(i) + " 0 " + N(firstText + i - 1) + "\r\n";
  return text + (items > 0 ? "[VALUE] 1\r\n" : std::string());
}

std::string Button(int id, int x, int y, int w, int label) { return SampleFilledButton(id, "C_TYPE_NORMAL", x, y, w, 22, label); }

// The bottom button row follows these sizes, but the client areas in ViewWindow are literal
// numbers, so a change here needs those adjusted too.
constexpr int kW = 1024, kH = 768;

// The rows at y 10 and 34 to 36 stay above client area 1, which starts at 60. Area 2 ends at 510 +
// 180 = 690, clear of the buttons at 768 - 36 = 732.
std::string ViewWindow() {
  std::string text = Window(988776610, -100, kW, kH,
                            "[ClientArea] 10 60 1004 440 1\r\n[ClientArea] 10 510 1004 180 2\r\n");
  text += Text(988776608, 10, 10, 0) + Text(988776609, 220, 10, 0) + EditBox(988776611, 320, 10, 300, 200);
  text += List(988776600, 640, 10, 13, 1641);
  // Each caption A, B and C has the shared id -2 and is followed by an empty text with its own id,
  // 5039 to 5041.
  text += Text(-2, 10, 36, 1383) + Text(5039, 40, 36, 0) + Text(-2, 110, 36, 1384) + Text(5040, 140, 36, 0) +
          Text(-2, 210, 36, 1385) + Text(5041, 240, 36, 0);
  // Three minus and plus pairs, 40 or so pixels apart within a pair, then two buttons whose label
  // 1388 is a single space.
  const struct {
    int id, x, label;
  } spacing[] = {{988776613, 300, 1386}, {988776614, 340, 1387}, {988776615, 390, 1386}, {988776616, 430, 1387},
                 {988776617, 480, 1386}, {988776618, 520, 1387}, {988776619, 570, 1388}, {988776620, 610, 1388}};
  for (const auto& s : spacing) text += Button(s.id, s.x, 34, 36, s.label);
  text += Button(988776612, 10, kH - 36, 140, 1389) + Button(988776637, 160, kH - 36, 140, 1390) +
          Button(988776638, 310, kH - 36, 140, 1391) + Button(80001, kW - 150, kH - 36, 140, 1392) + "[GROUP] -100\r\n";
  return text;
}

// A running `y` stacks the rows: numbers from 40, lists from 160, the face name at 376 and the
// face list at 406. An added row pushes all later ones down towards the Close button, which is
// fixed at 520.
std::string EditorWindow() {
  std::string text = Window(988776621, -200, 460, 560, "");
  text += Text(-2, 20, 10, 1393);
  const int numbers[] = {988776622, 988776623, 988776624, 988776625, 988776626};
  int y = 40;
  for (int i = 0; i < 5; ++i) {
    // Captions are taken by position, 1394 (Height) to 1398 (Weight), so the order of `numbers`
    // must match those texts.
    text += Text(-2, 20, y, 1394 + i) + EditBox(numbers[i], 200, y, 80, 8);
    y += 24;
  }
  // The value lists, item texts from 1562: 2 + 2 + 2 + 3 + 4 + 3 + 3 + 3 + 6 items.
  const struct {
    // A label of 0 gives a row without a caption.
    int id, items, label;
  } lists[] = {{988776627, 2, 1399}, {988776628, 2, 1654}, {988776629, 2, 1655}, {988776630, 3, 1656},
               {988776631, 4, 0},    {988776632, 3, 0},    {988776633, 3, 0},    {988776634, 3, 0},
               {988776635, 6, 0}};
  int textId = 1562;
  for (const auto& l : lists) {
    text += Text(-2, 20, y, l.label) + List(l.id, 200, y, l.items, textId);
    // Each list starts where the previous one's texts end: after three lists of 2 the fourth
    // begins at 1568 (ANSI). Reordering the lists or changing a count shifts the texts of every
    // later list.
    textId += l.items;
    y += 24;
  }
  text += Text(-2, 20, y, 1657) + EditBox(988776636, 200, y, 240, 31);
  y += 30;
  // Written without items, and therefore without a selected value.
  text += List(988776639, 20, y, 0, 0);
  text += Button(80001, 300, 520, 140, 1392) + "[GROUP] -200\r\n";
  return text;
}

struct Line {
  int id;
  const char* text;
};
// Every entry carries its own id, so the order here is free, but the runs that List and
// EditorWindow count through must stay complete: 1394 to 1398, 1562 to 1589 and 1641 to 1653.
constexpr Line kTexts[] = {
    {1641, "1 Normal"}, {1642, "2 Medium"}, {1643, "3 Large"}, {1644, "4 Huge"}, {1645, "5 Subtitle"},
    {1646, "6 Small bold"}, {1647, "7 Bold"}, {1648, "8 Button"}, {1649, "9 Heading"}, {1650, "10"}, {1651, "11"},
    {1652, "12"}, {1653, "13"}, {1383, "A"}, {1384, "B"}, {1385, "C"}, {1386, "-"}, {1387, "+"}, {1388, " "},
    {1389, "Create"}, {1390, "Editor"}, {1391, "Save"}, {1392, "Close"}, {1393, "Font"}, {1394, "Height"},
    {1395, "Width"}, {1396, "Escapement"}, {1397, "Orientation"}, {1398, "Weight"}, {1399, "Italic"},
    {1654, "Underline"}, {1655, "Strike-out"}, {1656, "Character set"}, {1562, "No"}, {1563, "Yes"}, {1564, "No"},
    {1565, "Yes"}, {1566, "No"}, {1567, "Yes"}, {1568, "ANSI"}, {1569, "OEM"}, {1570, "Symbol"},
    {1571, "Character"}, {1572, "Default"}, {1573, "String"}, {1574, "Stroke"}, {1575, "Character"},
    {1576, "Default"}, {1577, "Stroke"}, {1578, "Default"}, {1579, "Draft"}, {1580, "Proof"}, {1581, "Default"},
    {1582, "Fixed"}, {1583, "Variable"}, {1584, "Decorative"}, {1585, "Don't care"}, {1586, "Modern"},
    {1587, "Roman"}, {1588, "Script"}, {1589, "Swiss"}, {1657, "Face"}, {1658, "Fonts"},
};

}  // namespace

void WriteSampleFontTool(const Installation& data) {
  std::string strings = "# The font tool's texts.\r\n";
  // The text goes between the quotes unescaped.
  for (const Line& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  data.WriteText("Art\\strings\\fonttool.str", strings);
  data.WriteText("Art\\main\\fontview.scf", "# The font tool's view.\r\n" + ViewWindow());
  data.WriteText("Art\\main\\fonteditor.scf", "# The font tool's editor.\r\n" + EditorWindow());
}
