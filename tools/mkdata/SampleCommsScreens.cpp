// The comms screens of the sample menus: the connection window with its two tabs, the chat
// windows with the lobby's player list, the status window, the history windows, the player
// pop-up menu and their texts. IDs are numbers where the code names them.
#include "SampleCommsScreens.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "Installation.h"
#include "SampleButton.h"
#include "platform/ByteFields.h"
#include "ui/resources/TargaFile.h"
#include "ui/screens/data/ConnectionHistory.h"

namespace {

constexpr const char* kArt = "Art\\";

// For files below Art. Sounds and the player's own file are written through the Installation
// directly, because they belong elsewhere.
void Write(const Installation& data, const std::string& name, const std::string& text) {
  data.WriteText(kArt + name, text);
}

std::string N(int n) { return std::to_string(n); }

// The lobby's player marks, 9 x 9 in 555 on the transparent magenta: a player's round icon and
// the cross over an ignored player.
constexpr int kMarkSize = 9;
// In 555 this is full red and full blue with no green (31 << 10 | 31). A mark's own colours must
// differ from it or they would vanish.
constexpr uint16_t kClear = 0x7C1F;

std::vector<uint16_t> PlayerIcon() {
  std::vector<uint16_t> pixels(kMarkSize * kMarkSize, kClear);
  for (int y = 0; y < kMarkSize; ++y) {
    for (int x = 0; x < kMarkSize; ++x) {
      const int dx = x - 4, dy = y - 4;
      // The centre is pixel 4, 4. An offset of 3, 1 gives 10 and is inside, 3, 2 gives 13 and is
      // outside, so the disc is 7 pixels wide and leaves one clear pixel on every side.
      if (dx * dx + dy * dy <= 12) pixels[static_cast<size_t>(y * kMarkSize + x)] = (6 << 10) | (26 << 5) | 30;
    }
  }
  return pixels;
}

std::vector<uint16_t> IgnoredMark() {
  std::vector<uint16_t> pixels(kMarkSize * kMarkSize, kClear);
  // Row i gets columns i and 8 - i. In row 4 both are the same pixel, which is simply written
  // twice.
  for (int i = 0; i < kMarkSize; ++i) {
    pixels[static_cast<size_t>(i * kMarkSize + i)] = 31 << 10;
    pixels[static_cast<size_t>(i * kMarkSize + kMarkSize - 1 - i)] = 31 << 10;
  }
  return pixels;
}

// A window of a group with a dark fill, a frame and client area `client` over its body.
std::string Head(int id, int group, int x, int y, int w, int h, int client = 0) {
  // Builds the start of a window's script; the caller appends the controls after it. A client
  // number of 0 leaves the client area out. Otherwise its last two measures follow the window's
  // size: a window of 650 x 480 gets 430 and 390.
  std::string text = "[WINDOW]\r\n[Setup] " + N(id) + " C_TYPE_NORMAL " + N(w) + " " + N(h) + "\r\n[XY] " + N(x) + " " +
                     N(y) + "\r\n[Group] " + N(group) + "\r\n[Font] FONT_NORMAL\r\n[DEPTH] 5\r\n";
  if (client != 0) text += "[ClientArea] 10 40 " + N(w - 220) + " " + N(h - 90) + " " + N(client) + "\r\n";
  // The fill is inset by one pixel on each side, and that uncovered edge of the box is the visible
  // frame. The fill must come after the box and keep the smaller size.
  return text + "[BOX]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " + N(w) + " " + N(h) + "\r\n[COLOR] 150 160 170\r\n" +
         "[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 1 1 " + N(w - 2) + " " + N(h - 2) + "\r\n[COLOR] 30 34 40\r\n";
}

std::string Text(int id, int x, int y, int textId, int cluster = 0, const char* font = "FONT_NORMAL") {
  // A textId of 0 writes no [SETTEXT], so the control starts without a text; the rules window uses
  // this for several lines. A cluster of 0 likewise leaves the control outside the tabs' clusters.
  std::string text = "[TEXT]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] " + font + "\r\n[XY] " + N(x) + " " + N(y) +
                     "\r\n[FGCOLOR] 220 226 232\r\n";
  if (textId != 0) text += "[SETTEXT] " + N(textId) + "\r\n";
  if (cluster != 0) text += "[CLUSTER] " + N(cluster) + "\r\n";
  return text;
}

std::string Button(int id, const char* type, int x, int y, int w, int label, int cluster = 0, int group = 0) {
  // All buttons made here are 22 high. The cluster and group lines are appended to the button's
  // own block, and callers go on in the same way with [USERDATA] or [FLAGBITON], so nothing may
  // come between a button and the lines meant for it.
  std::string text = SampleFilledButton(id, type, x, y, w, 22, label);
  if (cluster != 0) text += "[CLUSTER] " + N(cluster) + "\r\n";
  if (group != 0) text += "[GROUP] " + N(group) + "\r\n";
  return text;
}

std::string EditBox(int id, int x, int y, int w, int length, int cluster = 0, bool keys = false) {
  // The length becomes [MAXLEN], the limit on what can be typed, and is unrelated to the width w
  // in pixels. The height is fixed at 18.
  std::string text = "[EDITBOX]\r\n[SETUP] " + N(id) + " C_TYPE_TEXT\r\n[MAXLEN] " + N(length) +
                     "\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) + " " + N(w) +
                     " 18\r\n[FGCOLOR] 255 232 160\r\n[BGCOLOR] 10 12 16\r\n";
  if (keys) text += "[KEYBOARDCB] 1\r\n";
  if (cluster != 0) text += "[CLUSTER] " + N(cluster) + "\r\n";
  return text;
}

// A row list whose column i starts at columns[i] (the list's user numbers 0 to 5).
std::string RowList(int id, int x, int y, int w, int h, const int (&columns)[6], int cluster) {
  std::string text = "[TREELIST]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) + " " + N(w) +
                     " " + N(h) + "\r\n[FONT] FONT_NORMAL\r\n[CLUSTER] " + N(cluster) + "\r\n";
  // The array type demands exactly six starts, so a list with fewer columns pads with zeros, as
  // the history list does.
  for (int c = 0; c < 6; ++c) text += "[USERDATA] " + N(c) + " " + N(columns[c]) + "\r\n";
  return text;
}

// The speed lists: items 19611 .. 19626, each labelled with its speed (texts 1263 on).
constexpr int kSpeedTexts = 1263;
// Both SpeedList and the writer of the texts loop to 16, so a change in this table's size needs
// both loops changed. The IDs are tight as well: the items end at 19626, and 19627 is already a
// speed list of the rules window.
constexpr int kSpeeds[] = {3300,  5600,   9600,   12800,  19200,  25600,  38400,  51200,
                           76800, 102400, 150000, 204800, 307200, 409600, 614400, 819200};

std::string SpeedList(int id, int x, int y) {
  std::string text = "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " +
                     N(y) + " 120 18\r\n[NORMCOLOR] 255 232 160\r\n";
  for (int i = 0; i < 16; ++i) text += "[ADDITEM] " + N(19611 + i) + " 0 " + N(kSpeedTexts + i) + "\r\n";
  // The list starts on item 19614, the fourth: index 3, text 1266, speed 12800.
  return text + "[VALUE] 19614\r\n";
}

// Everything in the connection window shares the group. The two clusters separate the tabs, whose
// controls overlap in the same area, so a control that belongs to one tab must carry its cluster.
constexpr int kCommsGroup = 6010, kLanCluster = 6011, kInternetCluster = 6012;

std::string ConnectionWindow() {
  // The column starts are relative to the list. The heading buttons add the list's x of 20 to
  // them, so changing a number here moves heading and column together.
  constexpr int kServerColumns[6] = {0, 170, 320, 420, 520, 640};
  constexpr int kHistoryColumns[6] = {0, 220, 440, 560, 0, 0};
  std::string text = "# The connection window: host or join on the LAN or over the Internet.\r\n" +
                     Head(60200, kCommsGroup, 112, 96, 800, 560) + Text(60290, 20, 12, 1120, 0, "FONT_HEADING");
  // The tabs: user number 0 names the tab's cluster, 1 the cluster it hides.
  text += Button(60201, "C_TYPE_RADIO", 20, 44, 140, 1121) + "[USERDATA] 0 6011\r\n[USERDATA] 1 6012\r\n" +
          Button(60202, "C_TYPE_RADIO", 170, 44, 140, 1122) + "[USERDATA] 0 6012\r\n[USERDATA] 1 6011\r\n";
  // LAN.
  text += Text(60291, 20, 84, 1123, kLanCluster);
  // The headings stand at x 20, 190, 340 and 440, over the first four columns, with the
  // consecutive texts 1130 to 1133.
  for (int c = 0; c < 4; ++c) {
    text += Button(60227 + c, "C_TYPE_NORMAL", 20 + kServerColumns[c == 3 ? 3 : c], 104, 90, 1130 + c, kLanCluster);
  }
  text += RowList(60250, 20, 132, 760, 260, kServerColumns, kLanCluster) +
          Button(60204, "C_TYPE_NORMAL", 20, 410, 130, 1124, kLanCluster) +
          Button(60203, "C_TYPE_NORMAL", 160, 410, 130, 1125, kLanCluster) +
          Button(60205, "C_TYPE_NORMAL", 300, 410, 130, 1126, kLanCluster) +
          Button(60221, "C_TYPE_TOGGLE", 440, 410, 180, 1127, kLanCluster) + Text(60232, 640, 414, 1128);
  // This continues the control written last, the text 60232 ("Searching..."), which therefore
  // starts hidden. Another control put in between would be hidden instead.
  text += "[FLAGBITON] C_BIT_INVISIBLE\r\n";
  // Internet.
  text += Text(60292, 20, 84, 1129, kInternetCluster) + EditBox(60215, 120, 84, 300, 39, kInternetCluster) +
          Button(60212, "C_TYPE_NORMAL", 440, 80, 130, 1134, kInternetCluster) +
          Button(60213, "C_TYPE_NORMAL", 580, 80, 130, 1135, kInternetCluster);
  // These IDs have a gap, so they are listed rather than counted. Their order must match the texts
  // 1136 to 1139 and the columns of kHistoryColumns.
  const int historySort[4] = {60216, 60218, 60219, 60231};
  for (int c = 0; c < 4; ++c) {
    text += Button(historySort[c], "C_TYPE_NORMAL", 20 + kHistoryColumns[c], 112, 110, 1136 + c, kInternetCluster);
  }
  // The invisible flag in the middle belongs to button 60233 ("Delete entry") just before it, and
  // the password switch after it stays visible.
  text += RowList(60252, 20, 140, 760, 250, kHistoryColumns, kInternetCluster) +
          Button(19605, "C_TYPE_NORMAL", 20, 410, 150, 1140, kInternetCluster) +
          Button(60233, "C_TYPE_NORMAL", 180, 410, 150, 1141, kInternetCluster) + "[FLAGBITON] C_BIT_INVISIBLE\r\n" +
          Button(60222, "C_TYPE_TOGGLE", 340, 410, 180, 1127, kInternetCluster);
  // Speeds and closing.
  text += Text(60293, 20, 460, 1142) + SpeedList(19607, 120, 460) + Text(60294, 260, 460, 1143) +
          SpeedList(19608, 360, 460) + Button(80001, "C_TYPE_NORMAL", 640, 510, 140, 1144, 0, kCommsGroup);
  return text;
}

std::string TitlePanel() {
  // The panel has the connection window's x and width and ends at y 94, two pixels above that
  // window's top at 96. Move or resize the two together.
  return "# The comms group's title panel.\r\n" + Head(60004, kCommsGroup, 112, 60, 800, 34) +
         Text(60095, 12, 8, 1145, 0, "FONT_HEADING");
}

// A chat window: the player list with its filter buttons, the lines in client area 2 and the
// chat line. Window 60014 also has the button that opens 60226.
std::string ChatWindow(int id, int x, int linesWidth) {
  std::string text = "# A chat window: who is there, what they said, and the line to say something.\r\n" +
                     Head(id, id, x, 140, linesWidth + 230, 480, 2) + Text(id * 10 + 1, 10, 10, 1150, 0, "FONT_HEADING");
  // The list starts 20 pixels right of the lines' width, and the window is 230 wider than the
  // lines, which leaves 10 pixels of margin after the 200 wide list.
  text += "[TREELIST]\r\n[SETUP] 60050 C_TYPE_NORMAL\r\n[XYWH] " + N(linesWidth + 20) +
          " 40 200 330\r\n[FONT] FONT_NORMAL\r\n[SORTBY] 0\r\n";
  // The last argument puts each filter button in a cluster of its own, 1 to 4, with the texts 1151
  // to 1154. Steps of 50 with buttons 46 wide make 196 in all, just within the list's 200.
  for (int c = 0; c < 4; ++c) {
    text += Button(60051 + c, "C_TYPE_RADIO", linesWidth + 20 + 50 * c, 380, 46, 1151 + c, c + 1);
  }
  // Enter sends the line; a keyboard callback would report every character as Enter does.
  text += EditBox(60015, 10, 400, linesWidth, 60) +
          Button(80001, "C_TYPE_NORMAL", linesWidth + 80, 440, 140, 1144, 0, id);
  if (id == 60014) text += Button(60224, "C_TYPE_NORMAL", 10, 440, 160, 1155);
  return text;
}

std::string StatusWindow() {
  // The window is its own group and sits in the centre of 1024 x 768: (1024 - 500) / 2 = 262 and
  // (768 - 200) / 2 = 284. The bar 19604 is as wide as the message above it, 468. Button 80004 is
  // the one with a label; 80001 is present but has its enabled bit off.
  return "# The status window: how a connection goes.\r\n" + Head(19600, 19600, 262, 284, 500, 200) +
         Text(40303, 16, 12, 139, 0, "FONT_HEADING") +
         "[TEXT]\r\n[SETUP] 19601 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] 16 50 468 60\r\n"
         "[FLAGBITON] C_BIT_WORDWRAP\r\n[FGCOLOR] 220 226 232\r\n"
         "[FILL]\r\n[SETUP] 19604 C_TYPE_NORMAL\r\n[XYWH] 16 120 468 12\r\n[COLOR] 80 170 90\r\n" +
         Button(80004, "C_TYPE_NORMAL", 344, 160, 140, 113, 0, 19600) +
         "[BUTTON]\r\n[SETUP] 80001 C_TYPE_NORMAL 0 0\r\n[GROUP] 19600\r\n[FLAGBITOFF] C_BIT_ENABLED\r\n";
}

std::string AddHistoryWindow() {
  // The heading's ID works out as 20511, clear of the speed items that start at 19611. Edit box
  // 140001 and button 16027 also occur in the edit window, so the group is what distinguishes
  // them. Here the box takes 39 characters, there 32.
  return "# The connection history's add window: a description for the address typed.\r\n" +
         Head(19610, 19610, 312, 300, 400, 160) + Text(19611 + 900, 16, 12, 1160, 0, "FONT_HEADING") +
         EditBox(140001, 16, 60, 368, 39) + Button(16027, "C_TYPE_NORMAL", 16, 116, 120, 113, 0, 19610) +
         Button(80001, "C_TYPE_NORMAL", 264, 116, 120, 152, 0, 19610);
}

std::string EditHistoryWindow() {
  // The boxes follow the order of address, description and password. The first two accept 39
  // characters, the same as the address box of the connection window and the description box of
  // the add window.
  return "# The connection history's edit window: the entry's address, description and password.\r\n" +
         Head(60235, 60235, 312, 260, 400, 220) + Text(60238, 16, 12, 1161, 0, "FONT_HEADING") +
         EditBox(60236, 16, 50, 368, 39) + EditBox(60237, 16, 90, 368, 39) + EditBox(140001, 16, 130, 368, 32) +
         Button(16027, "C_TYPE_NORMAL", 16, 176, 120, 113, 0, 60235) +
         Button(80001, "C_TYPE_NORMAL", 264, 176, 120, 152, 0, 60235);
}

std::string PlayerPopup() {
  std::string text =
      "# The lobby's player menu: ignore, exclude, the logbook, find and join.\r\n[POPUPMENU]\r\n[SETUP] 60057 "
      "C_TYPE_NORMAL POPUP_ARROW POPUP_CHECK 0 0\r\n[FONT] FONT_NORMAL\r\n[NORMCOLOR] 220 226 232\r\n[SELCOLOR] 255 255 "
      "255\r\n[DISCOLOR] 128 128 128\r\n[BARCOLOR] 40 70 140\r\n[BGCOLOR] 30 34 40\r\n[BORDERCOLOR] 150 160 170\r\n";
  // The entries appear in this order, each as its item ID and its text. ID 60057 is skipped
  // because it is the menu's own.
  const int items[][2] = {{60055, 1170}, {60056, 1171}, {60058, 1172}, {60180, 1173}, {60181, 1174}};
  for (const auto& item : items) text += "[ADDITEM] " + N(item[0]) + " C_TYPE_NORMAL " + N(item[1]) + " 0\r\n";
  return text;
}

// The rules window: the rules column (editable by a host) beside the player's own options, one
// row per realism level and switch, the game's name, password and most players, the speeds.
std::string LevelList(int id, int x, int y, std::initializer_list<int> items) {
  // The item list must not be empty, because its first element is read for the starting value.
  std::string text = "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " +
                     N(y) + " 120 18\r\n[NORMCOLOR] 255 232 160\r\n";
  // The text number is derived from the item's ID: item 5013 shows text 1313.
  // WriteSampleCommsScreens applies the same formula when it writes rules.str, and the two must
  // stay equal.
  for (const int item : items) text += "[ADDITEM] " + N(item) + " 0 " + N(item - 5000 + 1300) + "\r\n";
  return text + "[VALUE] " + N(*items.begin()) + "\r\n";
}

std::string RulesWindow() {
  // The limits here are 31 characters for the name, 19 for the password and 2 for the number of
  // players, which therefore cannot exceed 99.
  std::string text = "# The game rules window: the rules of the game beside the player's options.\r\n" +
                     Head(5004, 5004, 112, 60, 800, 640) + Text(5090, 20, 12, 1180, 0, "FONT_HEADING") +
                     Text(5091, 20, 44, 1181) + EditBox(5025, 180, 44, 260, 31) + Text(5092, 20, 70, 1182) +
                     EditBox(5026, 180, 70, 260, 19) + Text(5093, 20, 96, 1183) + EditBox(5056, 180, 96, 60, 2);
  // Each row gives the ID of the rules' list, of the options' list and of the label, then the
  // label's text and the levels. Both lists get the same items, so the same item IDs occur twice
  // in this window.
  const struct {
    int rules, options, label, name;
    std::initializer_list<int> items;
  } levels[] = {{5011, 5012, 5063, 1184, {5013, 5014}},         {5015, 5016, 5064, 1185, {5017, 5018, 5019, 5069}},
                {5020, 5021, 5065, 1186, {5022, 5023, 5024}},   {5007, 5008, 5066, 1187, {5009, 5010, 5059}},
                {5037, 5038, 5067, 1188, {5039, 5040, 5041}},   {5051, 5052, 5068, 1189, {5042, 5043, 5053}}};
  int y = 140;
  // The six rows run from y 140 to 270 in steps of 26. The value of y carries on into the
  // switches, which start at 296 and end with the row at 504, above the buttons at 600. More rows
  // eat into that space.
  for (const auto& l : levels) {
    text += Text(l.label, 20, y, l.name) + LevelList(l.rules, 240, y, l.items) + LevelList(l.options, 400, y, l.items);
    y += 26;
  }
  const struct {
    int rules, options, name;
  } switches[] = {{5049, 5050, 1190}, {5045, 5046, 1191}, {5027, 5028, 1192}, {5029, 5030, 1193}, {5078, 5079, 1194},
                  {5047, 5048, 1195}, {5054, 5055, 1196}, {5031, 5032, 1197}, {5057, 0, 1198}};
  for (const auto& s : switches) {
    // The label's control ID is its text number plus 4000, so text 1190 gives 5190. The extra 2
    // pixels set the text lower, against the taller button.
    text += Text(s.name + 4000, 20, y + 2, s.name) + Button(s.rules, "C_TYPE_TOGGLE", 240, y, 60, 1199);
    // An options ID of 0 marks a switch that exists in the rules column alone, as in the row of
    // 5057.
    if (s.options != 0) text += Button(s.options, "C_TYPE_TOGGLE", 400, y, 60, 1199);
    y += 26;
  }
  // The right-hand column. The texts created with 0 start empty. The [GROUP] line after button
  // 5005 belongs to that button, so it has to follow it directly.
  text += Button(5070, "C_TYPE_TOGGLE", 560, 140, 200, 1175) + Text(5072, 560, 166, 1176) + Text(5073, 560, 184, 0) +
          Text(5074, 560, 202, 0) + Button(5071, "C_TYPE_TOGGLE", 560, 230, 200, 1177) + Text(5075, 560, 260, 0) +
          Text(5076, 560, 278, 0) + Text(5077, 560, 296, 0) + Text(5094, 560, 330, 1142) + SpeedList(19627, 640, 330) +
          Text(5095, 560, 356, 1143) + SpeedList(19628, 640, 356) + Button(5006, "C_TYPE_NORMAL", 440, 600, 160, 113) +
          Button(5005, "C_TYPE_NORMAL", 620, 600, 160, 152) + "[GROUP] 5004\r\n" +
          "[BUTTON]\r\n[SETUP] 80001 C_TYPE_NORMAL 0 0\r\n[GROUP] 5004\r\n[FLAGBITOFF] C_BIT_ENABLED\r\n";
  return text;
}

struct Line {
  int id;
  const char* text;
};

// Several runs are reached by counting from their first ID and must stay unbroken: 1130 to 1133,
// 1136 to 1139 and 1151 to 1154. Texts 637, 638, 646, 647 and 648 hold a %s placeholder that must
// survive rewording. The IDs 1263 to 1278 and 1309 to 1369 are used for speeds and levels, so new
// texts should avoid them. A double quote within a text would end it early.
constexpr Line kTexts[] = {
    {112, "Not in compliance"}, {113, "OK"}, {114, "The game's password is wrong."},
    {139, "Connection"}, {140, "Connected to the host."}, {141, "The game's channels could not be opened."},
    {142, "No channel to the network could be opened."}, {143, "The reliable channels could not be opened."},
    {145, "That address is this machine."}, {146, "Connecting..."}, {152, "Cancel"}, {153, ""}, {156, "The game's name needs three letters or more."},
    {173, "Player Pool"}, {177, "entered the lobby"}, {178, "left"},
    {570, "Flying"}, {571, "In countdown"}, {572, "In the menus"},
    {600, "Game Password"}, {601, "The password players must give to join your game:"},
    {602, "The host's game asks for a password:"}, {603, "Looking for servers on the LAN..."},
    {604, "Your game is open."}, {614, "A hosted game with a password needs one."}, {615, "Type the game's password."},
    {616, "The game's password is wrong."}, {617, "Pick a server first."}, {619, "That address cannot be found."},
    {620, "Another entry has that address."}, {621, "Delete this entry?"},
    {637, "This server runs the theater %s. Switch theaters to join it."},
    {638, "This game runs the theater %s."}, {640, "The host did not answer in time."},
    {641, "Too many wrong passwords: the connection was dropped."}, {642, "The password entry was cancelled."},
    {643, "The addresses could not be exchanged in time."}, {644, "No answer from the host on the LAN."},
    {645, "No answer from the host over the Internet."}, {646, "The host runs a newer version (%s)."},
    {647, "The host runs an older version than ours (%s)."}, {648, "The host runs the theater %s."},
    {1120, "Comms"}, {1121, "LAN"}, {1122, "Internet"}, {1123, "Servers on the LAN"},
    {1124, "Host"}, {1125, "Join"}, {1126, "Refresh"}, {1127, "Ask for a password"}, {1128, "Searching..."},
    {1129, "Address"}, {1130, "Name"}, {1131, "Game"}, {1132, "Players"}, {1133, "Theater"},
    {1134, "Connect"}, {1135, "Host"}, {1136, "Description"}, {1137, "Address"}, {1138, "Players"},
    {1139, "Password"}, {1140, "Add to history"}, {1141, "Delete entry"}, {1142, "Upload"}, {1143, "Download"},
    {1144, "Close"}, {1145, "Comms"}, {1150, "Chat"}, {1151, "All"}, {1152, "Team"}, {1153, "Package"},
    {1154, "Flight"}, {1155, "Players"}, {1160, "Add a server"}, {1161, "Edit the server"},
    {1175, "Server only"}, {1176, "The host serves the game without flying"}, {1177, "Game switch"},
    {1180, "Game Rules"}, {1181, "Game name"}, {1182, "Password"}, {1183, "Most players"},
    {1184, "Flight model"}, {1185, "Avionics"}, {1186, "Weapon effects"}, {1187, "Simulation"},
    {1188, "Landing and taxi"}, {1189, "Padlock"}, {1190, "Switch 1"}, {1191, "Switch 2"}, {1192, "Switch 3"},
    {1193, "Switch 4"}, {1194, "Switch 5"}, {1195, "Switch 6"}, {1196, "Invincible"}, {1197, "Labels"},
    {1198, "Second switch"}, {1199, "On"}, {397, "'s game"},
    {1170, "Ignore"}, {1171, "Exclude"}, {1172, "Logbook"}, {1173, "Find player"}, {1174, "Join player"},
};

// Three servers of the Internet tab on a fresh start: one the player keeps, one not used for seven
// writes (gone at the first write), and one joined lately. Documentation addresses, never reached.
std::vector<uint8_t> ConnectionHistoryFile() {
  struct Server {
    uint32_t address;
    const char *text, *description;
    uint8_t flags, age;
  };
  // The number and the text give the same address and must be changed together. The first part is
  // in the highest byte: 0xC0 is 192, and 0x0A in the lowest is 10.
  const Server servers[] = {{0xC000020A, "192.0.2.10", "Wing's own server", ConnectionHistory::kKeep, 2},
                            {0xC6336407, "198.51.100.7", "Old friend's server", 0, 7},
                            {0xCB007105, "203.0.113.5", "Viper-Joe's Server", 0, 1}};
  // The file starts with the number of records as 32 bits. Those four bytes are reserved first and
  // filled in place, then the records are appended behind them. Taking the count from the array
  // keeps it right when a server is added.
  std::vector<uint8_t> bytes(4);
  platform::ByteWriter(bytes.data(), bytes.size()).U32(static_cast<uint32_t>(std::size(servers)));
  for (const Server& server : servers) {
    HistoryRecord record;
    record.address = server.address;
    // A text too long for its field is cut and still ends with a zero. The "%s" keeps a percent
    // sign in a text from being read as a format.
    std::snprintf(record.addressText, sizeof record.addressText, "%s", server.text);
    std::snprintf(record.description, sizeof record.description, "%s", server.description);
    std::snprintf(record.theater, sizeof record.theater, "%s", "Korea");
    record.flags = server.flags;
    record.age = server.age;
    // The fields are turned into bytes at this point, so everything must be set before this call.
    platform::AppendFields(record, bytes);
  }
  return bytes;
}


}  // namespace

const char* SampleMainChatButton() {
  // The string literal lives as long as the program, so the caller frees nothing. It opens with a
  // line break so that it can follow a script whose last line is unfinished. Its label 1150 comes
  // from comms.str, and the button starts invisible.
  return "\r\n[BUTTON]\r\n[SETUP] 60225 C_TYPE_NORMAL 760 680\r\n[FONT] FONT_BUTTON\r\n"
         "[IMAGES] MAIN_BUTTON_NORMAL MAIN_BUTTON_SELECTED MAIN_BUTTON_SELECTED MAIN_BUTTON_DISABLED\r\n"
         "[LABELALL] 1150\r\n[UPCOLOR] 220 226 232\r\n[DOWNCOLOR] 255 232 160\r\n[FLAGBITON] C_BIT_INVISIBLE\r\n"
         "[SOUNDBITE] SND_BUTTON_CLICK C_TYPE_LMOUSEUP\r\n";
}

void WriteSampleCommsScreens(const Installation& data) {
  std::string strings = "# The comms screens' texts.\r\n";
  for (const Line& line : kTexts) strings += "[ADDTEXT] " + N(line.id) + " \"" + line.text + "\"\r\n";
  // The speeds' texts are made from the numbers themselves: 1263 becomes "3300" and 1278 becomes
  // "819200".
  for (int i = 0; i < 16; ++i) strings += "[ADDTEXT] " + N(kSpeedTexts + i) + " \"" + N(kSpeeds[i]) + "\"\r\n";
  Write(data, "strings\\comms.str", strings);

  Write(data, "comm_res.lst", "art\\comms\\comm_res.irc\r\n");
  Write(data, "comm_art.lst", "art\\comms\\comm_art.irc\r\n");
  const char* const kImages =
      "# The lobby's player icon and the mark of an ignored player.\r\n"
      "[LOADIMAGE] 2001 -1 -1 \"art\\comms\\player.tga\"\r\n"
      "[LOADIMAGE] 2000 -1 -1 \"art\\comms\\ignored.tga\"\r\n";
  // Both lists name a resource file of their own, and the two get the same contents.
  Write(data, "comms\\comm_res.irc", kImages);
  Write(data, "comms\\comm_art.irc", kImages);
  // The size given must match the pixels: PlayerIcon and IgnoredMark each return kMarkSize *
  // kMarkSize of them.
  data.WriteBytes("Art\\comms\\player.tga", EncodeTargaFile(kMarkSize, kMarkSize, PlayerIcon(), false));
  data.WriteBytes("Art\\comms\\ignored.tga", EncodeTargaFile(kMarkSize, kMarkSize, IgnoredMark(), false));
  Write(data, "comm_snd.lst", "comms.snd\r\n");
  data.WriteText("sounds\\comms.snd", "# The comms screens' sound.\r\n[LOADSOUND] 600100 0 \"sounds\\menu\\chime.wav\"\r\n");
  // Each of the eight window files named here is written below under the same name. A new window
  // needs both its entry in this list and its own write.
  Write(data, "comm_scf.lst",
        "art\\comms\\connect.scf\r\nart\\comms\\title.scf\r\nart\\comms\\chat.scf\r\nart\\comms\\players.scf\r\n"
        "art\\comms\\status.scf\r\nart\\comms\\addhist.scf\r\nart\\comms\\edithist.scf\r\nart\\comms\\rules.scf\r\n");
  Write(data, "comms\\connect.scf", ConnectionWindow());
  Write(data, "comms\\title.scf", TitlePanel());
  // The two chat windows differ in ID, position and line width: 420 makes this one 650 wide, and
  // 330 makes the next 560.
  Write(data, "comms\\chat.scf", ChatWindow(60014, 100, 420));
  Write(data, "comms\\players.scf", ChatWindow(60226, 180, 330));
  Write(data, "comms\\status.scf", StatusWindow());
  Write(data, "comms\\addhist.scf", AddHistoryWindow());
  Write(data, "comms\\edithist.scf", EditHistoryWindow());
  Write(data, "popups\\player_list.scf", PlayerPopup());
  Write(data, "comms\\rules.scf", RulesWindow());
  // The history goes to the player's files, not to the art, under the name that ConnectionHistory
  // itself defines.
  data.WritePlayerBytes(ConnectionHistory::kFileName, ConnectionHistoryFile());
  std::string levels = "# The names of the rules window's realism levels.\r\n";
  // These are the 18 levels used by the rows of RulesWindow. A level added there must be added
  // here too, or its list entry has no text.
  for (int item : {5013, 5014, 5017, 5018, 5019, 5069, 5022, 5023, 5024, 5009, 5010, 5059, 5039, 5040, 5041, 5042, 5043, 5053}) {
    levels += "[ADDTEXT] " + N(item - 5000 + 1300) + " \"Level " + N(item) + "\"\r\n";
  }
  Write(data, "strings\\rules.str", levels);
}
