// The logbook screen of the sample menus: window 50035 with the pilot's identity, pictures,
// statistics and medals, the password window and the file window every screen shares.
#include "SampleLogbookScreen.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "Installation.h"
#include "ui/resources/ResFileEncoder.h"
#include "ui/resources/TargaFile.h"

namespace {

// Pairs a resource record's name with its numeric image ID. Both the ID list and the resource
// encoder take their names from the same table, so a picture cannot be declared under one name and
// stored under another.
struct SampleImageName {
  const char* name;
  int id;
};
// PILOT_DEFAULT (60000) and PATCH_DEFAULT (70050) are also the faces LogbookWindow gives its two
// picture buttons, so these IDs must change together. IDs from 70000 up go into the patch
// resource, lower ones into the pilot resource.
constexpr SampleImageName kSampleLogbookImages[] = {
    {"PILOT_DEFAULT", 60000}, {"PILOT_HELMET", 60001}, {"PILOT_VISOR", 60002},
    {"PATCH_SQUADRON_1", 70001}, {"PATCH_SQUADRON_2", 70002}, {"PATCH_SQUADRON_3", 70003},
    {"PATCH_DEFAULT", 70050},
};


// The password and file windows use their group number as their window ID too, while the logbook
// window has its own ID, 50035, within group 50000.
constexpr int kLogbookGroup = 50000, kPasswordGroup = 140000, kFileGroup = 500;

std::string N(int value) { return std::to_string(value); }

// Takes a name relative to the Art folder. The sound script and the Pictures folder lie outside
// it, and the binary resources are not text, so those go through the installation's own calls with
// full names.
void Write(const Installation& data, const std::string& name, const std::string& text) {
  data.WriteText("Art\\" + name, text);
}

// Starts a window script; the control blocks the callers append must come after it. The size is
// written three times, as window size, client area and background fill, so all three stay equal. A
// titleText of 0 leaves out the [SETTEXT] line and the title gets no text here.
std::string Head(int id, int group, int x, int y, int w, int h, int titleId, int titleText) {
  return "[WINDOW]\r\n[Setup] " + N(id) + " C_TYPE_NORMAL " + N(w) + " " + N(h) + "\r\n[Group] " + N(group) +
         "\r\n[XY] " + N(x) + " " + N(y) + "\r\n[Font] FONT_NORMAL\r\n[DEPTH] 6\r\n"
         "[ClientArea] 0 0 " + N(w) + " " + N(h) + " 0\r\n"
         "[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " + N(w) + " " + N(h) + "\r\n[COLOR] 30 34 40\r\n"
         "[TEXT]\r\n[SETUP] " + N(titleId) + " C_TYPE_NORMAL\r\n[FONT] FONT_HEADING\r\n[XY] 20 10\r\n"
         "[FGCOLOR] 240 220 150\r\n" + (titleText != 0 ? "[SETTEXT] " + N(titleText) + "\r\n" : std::string());
}

// The text argument is an ID from the string table, not the words themselves. Labels all share the
// ID -2, so a text that must be addressed on its own needs another builder or a written-out block.
std::string Label(int x, int y, int text) {
  return "[TEXT]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XY] " + N(x) + " " + N(y) +
         "\r\n[FGCOLOR] 170 180 190\r\n[SETTEXT] " + N(text) + "\r\n";
}

// A field with its own ID and no [SETTEXT], so the script leaves it without content. Its area is
// fixed at 120 x 18.
std::string Value(int id, int x, int y) {
  return "[TEXT]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) +
         " 120 18\r\n[FIXEDWIDTH] 24\r\n[FGCOLOR] 255 232 160\r\n";
}

// The type chooses between C_TYPE_TEXT and C_TYPE_PASSWORD. The length goes into [MAXLEN] and is
// separate from the width in pixels: the Personal field takes 120 characters in a box 260 wide.
std::string Edit(int id, const char* type, int x, int y, int w, int length) {
  return "[EDITBOX]\r\n[SETUP] " + N(id) + " " + type + "\r\n[MAXLEN] " + N(length) + "\r\n[FONT] FONT_NORMAL\r\n[XYWH] " +
         N(x) + " " + N(y) + " " + N(w) + " 18\r\n[FGCOLOR] 255 232 160\r\n[BGCOLOR] 10 12 16\r\n";
}

// A button with the main screen's faces (240 x 36), closing or acting within its window's group.
std::string Button(int id, int x, int y, int, int label, int group) {
  // The unnamed fourth parameter is ignored and callers pass 0, since the button's size comes from
  // its images. With y = h - 48 and faces 36 high, a button ends 12 pixels above the window's
  // lower edge.
  return "[BUTTON]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL " + N(x) + " " + N(y) + "\r\n[GROUP] " + N(group) +
         "\r\n[FONT] FONT_BUTTON\r\n"
         "[IMAGES] MAIN_BUTTON_NORMAL MAIN_BUTTON_SELECTED MAIN_BUTTON_SELECTED MAIN_BUTTON_DISABLED\r\n"
         "[UPCOLOR] 220 226 232\r\n[DOWNCOLOR] 255 232 160\r\n[SELCOLOR] 255 232 160\r\n[DISCOLOR] 128 128 128\r\n"
         "[LABELALL] " + N(label) + "\r\n[SOUNDBITE] SND_BUTTON_CLICK C_TYPE_LMOUSEUP\r\n";
}

// A button showing an image in every state.
std::string ImageButton(int id, int x, int y, int image) {
  // One image ID fills all four entries of [IMAGES], so the button looks the same whatever its
  // state. No [GROUP] line is written, unlike in Button.
  const std::string n = N(image);
  return "[BUTTON]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL " + N(x) + " " + N(y) + "\r\n[IMAGES] " + n + " " + n + " " +
         n + " " + n + "\r\n";
}

// A button whose states 0.. show the texts first, first + 1, ...
std::string StateButton(int id, int x, int y, int firstText, int states) {
  // With states = 0 the loop writes no text lines, and the caller can append its own [BUTTONTEXT]
  // lines after the returned block. The medal devices depend on this, because their texts do not
  // have consecutive IDs.
  std::string text = "[BUTTON]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL " + N(x) + " " + N(y) + "\r\n[FONT] FONT_NORMAL\r\n";
  for (int s = 0; s < states; ++s) text += "[BUTTONTEXT] " + N(s) + " " + N(firstText + s) + "\r\n";
  return text + "[TEXTCOLOR] 255 232 160\r\n";
}

// The list is written empty. Any [ADDITEM] lines have to follow this block directly, before
// another control begins, as the voice list does.
std::string List(int id, int x, int y, int w) {
  return "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) + " " +
         N(w) + " 20\r\n[NORMCOLOR] 220 226 232\r\n[SELCOLOR] 255 232 160\r\n[DROPDOWN] LB_DROPDOWN\r\n";
}

// Texts of the screen (the string table holds IDs below 2000).
struct Text {
  // The number other scripts use in [SETTEXT], [LABELALL] or [BUTTONTEXT]; it must be unique among
  // these entries.
  int id;
  const char* text;
};
// Some runs must stay consecutive because StateButton and the voice loop count upwards from the
// first: ranks 132-137, voices 1530-1532 and medals 1540-1545. Texts are written between double
// quotes without escaping, so none may contain a double quote. Entries that no window here names
// are written out as well.
constexpr Text kTexts[] = {
    {132, "Second Lieutenant"}, {133, "First Lieutenant"}, {134, "Captain"}, {135, "Major"},
    {136, "Lieutenant Colonel"}, {137, "Colonel"},
    {147, "Pilot Login"}, {148, "Confirm Password"}, {149, "Type the pilot's password."},
    {150, "Type the new password once more."}, {151, "New Pilot"}, {152, "Cancel"},
    {154, "A callsign needs three letters or digits and may hold only letters, digits, '_' and spaces."},
    {155, "Delete this pilot and all his files?"},
    {234, "Squadron Patch"}, {235, "Pilot Picture"}, {398, "."}, {414, "Joe Pilot"},
    {1500, "Logbook"}, {1501, "Name"}, {1502, "Callsign"}, {1503, "Password"}, {1504, "Squadron"},
    {1505, "Personal"}, {1506, "Commissioned"}, {1507, "Flight hours"}, {1508, "Ace factor"},
    {1509, "Kills/Killed"}, {1510, "Dogfights"}, {1511, "Won/Lost"}, {1512, "Vs humans"},
    {1513, "Dogfight kills"}, {1514, "Human kills"}, {1515, "Campaigns W/L/T"}, {1516, "Missions"},
    {1517, "Mission rating"}, {1518, "Air kills/Killed"}, {1519, "Human kills/Losses"}, {1520, "Air"},
    {1521, "Ground"}, {1522, "Static"}, {1523, "Naval"}, {1524, "Deaths"}, {1525, "Voice"},
    {1526, "New"}, {1527, "Delete"}, {1528, "Accept"}, {1529, "Pilots"},
    {1530, "Voice 1"}, {1531, "Voice 2"}, {1532, "Voice 3"},
    {1540, "Air Force Cross"}, {1541, "Silver Star"}, {1542, "Distinguished Flying Cross"},
    {1543, "Air Medal"}, {1544, "Korea Campaign"}, {1545, "Longevity"},
    {316, "The game is full."}, {317, "Joining the game"}, {318, "Waiting for the game's data"},
    {319, "Weather"}, {320, "Objectives"}, {321, "Units"}, {573, "Teams"}, {574, "Victory conditions"},
    {575, "Entities"}, {576, "Priorities"}, {577, "Persistent objects"}, {668, "Voices"},
    {1550, "Files"}, {1560, "1"}, {1561, "5"}, {1551, "Save"}, {1552, "Load"}, {1553, "Use"}, {1554, "OK"},
};

// Builds the script from top to bottom: edit fields on the left, pictures and rank at the top,
// statistics in two columns, medals below, and the buttons along the lower edge. Positions are
// relative to the window.
std::string LogbookWindow() {
  constexpr int w = 960, h = 640;
  std::string text = "# The logbook: the pilot's identity, pictures, career and medals.\r\n" +
                     Head(50035, kLogbookGroup, 32, 64, w, h, 50036, 1500);
  // Each row becomes a label at x = 20 and an edit field at x = 140 on the same y. Rows are 26
  // pixels apart, and the Commissioned value continues that spacing at 180.
  const struct {
    int label, id;
    const char* type;
    int y, length;
  } kEdits[] = {{1501, 50005, "C_TYPE_TEXT", 50, 20}, {1502, 50006, "C_TYPE_TEXT", 76, 12},
                {1503, 50007, "C_TYPE_PASSWORD", 102, 10}, {1504, 50056, "C_TYPE_TEXT", 128, 19},
                {1505, 50055, "C_TYPE_TEXT", 154, 120}};
  for (const auto& e : kEdits) text += Label(20, e.y, e.label) + Edit(e.id, e.type, 140, e.y, 260, e.length);
  text += Label(20, 180, 1506) + Value(50045, 140, 180);
  text += Label(20, 206, 1525) + List(50100, 140, 206, 160);
  // Item IDs start at 1 while the texts start at 1530, so voice 0 gives "[ADDITEM] 1 0 1530".
  // These lines belong to the voice list just written, so no other control may come between them.
  for (int voice = 0; voice < 3; ++voice) text += "[ADDITEM] " + N(voice + 1) + " 0 " + N(1530 + voice) + "\r\n";
  text += Label(20, 236, 1529) + List(50068, 140, 236, 160);
  text += ImageButton(50060, 440, 50, 60000) + ImageButton(50057, 560, 50, 70050);
  // Six states over the texts 132 to 137: state 0 shows Second Lieutenant, state 2 shows Captain
  // (134) and state 5 shows Colonel.
  text += StateButton(50095, 680, 50, 132, 6);
  // The order fixes the layout, as entries fill the left and right column in turn. Inserting one
  // moves each later entry to the other column.
  const struct {
    int label, id;
  } kStats[] = {{1507, 50015}, {1508, 50019}, {1509, 50048}, {1510, 50021}, {1511, 50061}, {1512, 50046},
                {1513, 50023}, {1514, 50025}, {1515, 50062}, {1516, 50027}, {1517, 50028}, {1518, 50030},
                {1519, 50044}, {1520, 50063}, {1521, 50064}, {1522, 50065}, {1523, 50066}, {1524, 50067}};
  int y = 170;
  int column = 0;
  // The y position advances only after a right-hand entry. Eighteen entries make nine rows from
  // 170 to 170 + 8 * 24 = 362, which leaves them above the medals at 420. Two more rows of 24
  // would reach 410 and their fields would run into the medals.
  for (const auto& s : kStats) {
    const int x = column == 0 ? 440 : 700;
    text += Label(x, y, s.label) + Value(s.id, x + 150, y);
    if (column == 1) y += 24;
    column = 1 - column;
  }
  // Six medal buttons, each with its four devices below it.
  for (int medal = 0; medal < 6; ++medal) {
    const int id = 50049 + medal;
    const int x = 20 + 150 * medal;
    // Each of the six buttons gets all six medal texts, from 1540 on, so the state chooses the
    // medal and not the button's place in the row.
    text += StateButton(id, x, 420, 1540, 6);
    for (int device = 0; device < 4; ++device) {
      // The formula gives each medal a block of four consecutive IDs: medal 50049 gives 4 * 50049
      // - 150127 = 50069 to 50072, medal 50050 starts at 50073, and the last block ends at 50092,
      // below the rank button's 50095. The texts alternate between "1" and "5" over the four
      // states.
      text += StateButton(4 * id - 150127 + device, x + 24 * device, 450, 0, 0) +
              "[BUTTONTEXT] 0 1560\r\n[BUTTONTEXT] 1 1561\r\n[BUTTONTEXT] 2 1560\r\n[BUTTONTEXT] 3 1561\r\n";
    }
  }
  text += Button(50040, 10, h - 48, 0, 1526, kLogbookGroup) + Button(50041, 250, h - 48, 0, 1527, kLogbookGroup) +
          Button(50042, 470, h - 48, 0, 152, kLogbookGroup) + Button(50043, 710, h - 48, 0, 1528, kLogbookGroup) +
          "[BUTTON]\r\n[SETUP] 80001 C_TYPE_NORMAL 0 0\r\n[GROUP] " + N(kLogbookGroup) + "\r\n[FLAGBITON] C_BIT_INVISIBLE\r\n";
  return text;
}

// The window is centred on a 1024 x 768 screen: (1024 - 520) / 2 = 252 and (768 - 220) / 2 = 274.
// Its pilot list (50068) and its New Pilot button (50040) reuse IDs of the logbook window, so a
// control is identified by its window together with its ID.
std::string PasswordWindow() {
  constexpr int w = 520, h = 220;
  return "# The password window: login, confirming a new password, a game's password.\r\n" +
         Head(kPasswordGroup, kPasswordGroup, (1024 - w) / 2, (768 - h) / 2, w, h, 40302, 147) +
         "[TEXT]\r\n[SETUP] 8646167 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] 20 44 380 18\r\n"
         "[FGCOLOR] 220 226 232\r\n[SETTEXT] 149\r\n" +
         Label(20, 76, 1529) + "[TEXT]\r\n[SETUP] 140002 C_TYPE_NORMAL\r\n[XY] 0 0\r\n" + List(50068, 140, 76, 200) +
         "[TEXT]\r\n[SETUP] 140003 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XY] 20 108\r\n[FGCOLOR] 170 180 190\r\n"
         "[SETTEXT] 1503\r\n" +
         Edit(140001, "C_TYPE_PASSWORD", 140, 108, 200, 10) + Button(16027, 20, h - 48, 0, 1554, kPasswordGroup) +
         Button(50040, w - 260, h - 48, 0, 151, kPasswordGroup) +
         "[BUTTON]\r\n[SETUP] 80001 C_TYPE_NORMAL 0 0\r\n[GROUP] " + N(kPasswordGroup) + "\r\n[FLAGBITON] C_BIT_INVISIBLE\r\n";
}

// Save, Load and Use (503 to 505) are written at the same spot and none is hidden by the script,
// so they have to be moved together. Cancel stands beside them at 260, where the 240 pixel faces
// starting at 20 end.
std::string FileWindow() {
  constexpr int w = 520, h = 460;
  return "# The file window: the files of one kind, a name and the action.\r\n" +
         Head(kFileGroup, kFileGroup, (1024 - w) / 2, (768 - h) / 2, w, h, 40303, 1550) +
         Edit(501, "C_TYPE_TEXT", 20, 44, 480, 32) +
         "[TREELIST]\r\n[SETUP] 506 C_TYPE_NORMAL\r\n[XYWH] 20 72 480 320\r\n[FONT] FONT_NORMAL\r\n" +
         Button(503, 20, h - 48, 0, 1551, kFileGroup) + Button(504, 20, h - 48, 0, 1552, kFileGroup) +
         Button(505, 20, h - 48, 0, 1553, kFileGroup) + Button(502, w - 260, h - 48, 0, 152, kFileGroup) +
         "[BUTTON]\r\n[SETUP] 80001 C_TYPE_NORMAL 0 0\r\n[GROUP] " + N(kFileGroup) + "\r\n[FLAGBITON] C_BIT_INVISIBLE\r\n"
         "[BUTTON]\r\n[SETUP] 80004 C_TYPE_NORMAL 0 0\r\n[GROUP] " + N(kFileGroup) + "\r\n[FLAGBITON] C_BIT_INVISIBLE\r\n";
}

// A picture of w x h: a ground colour with a lighter disc (a pilot) or a shield (a patch), 5-5-5.
std::vector<uint16_t> Picture(int w, int h, uint16_t ground, uint16_t mark, bool shield) {
  // Pixels go row by row from the top, giving w * h values. For 64 x 64 the disc's radius is 64 /
  // 3 = 21 around (32, 32). The shield spans |dy| < 21 and is limited to |dx| < 21 in its upper
  // half; below the centre it narrows by half of dy, to |dx| < 11 at dy = 20.
  std::vector<uint16_t> pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int dx = x - w / 2, dy = y - h / 2;
      const bool inside = shield ? (std::abs(dx) < w / 3 - std::max(0, dy) / 2 && std::abs(dy) < h / 3)
                                 : dx * dx + dy * dy < (w / 3) * (w / 3);
      pixels.push_back(inside ? mark : ground);
    }
  }
  return pixels;
}

}  // namespace

// Writes everything the screen loads: texts, image IDs, the two resource pairs, the lists, the
// window scripts and the selectable pictures. Paths inside the lists start with "art\", whereas
// names given to Write leave that folder out.
void WriteSampleLogbookScreen(const Installation& data) {
  std::string strings = "# The logbook screen's texts.\r\n";
  for (const Text& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  Write(data, "strings\\logbook.str", strings);

  std::string ids;
  for (const SampleImageName& image : kSampleLogbookImages) ids += std::string(image.name) + " " + N(image.id) + "\r\n";
  Write(data, "ids\\logbook.id", ids);

  // The built-in pictures and patches as two resource pairs.
  ResFileEncoder pilots, patches;
  const uint16_t grounds[] = {0x1084, 0x2108, 0x0C63, 0x294A};
  const uint16_t marks[] = {0x6F7B, 0x7E00, 0x03FF, 0x7FE0};
  // Counts over pilots and patches together, so the colours continue from one to the other: the
  // three pilots take pairs 0 to 2, the first patch pair 3, and the second starts again at 0.
  int n = 0;
  for (const SampleImageName& image : kSampleLogbookImages) {
    // The ID range alone decides which resource pair receives the image, so a new pilot picture
    // must stay below 70000.
    const bool patch = image.id >= 70000;
    (patch ? patches : pilots).AddImage16(image.name, 64, 64, Picture(64, 64, grounds[n % 4], marks[n % 4], patch), false);
    ++n;
  }
  data.WriteBytes("Art\\resource\\pilots.idx", pilots.IndexFile());
  data.WriteBytes("Art\\resource\\pilots.rsc", pilots.DataFile());
  data.WriteBytes("Art\\resource\\patches.idx", patches.IndexFile());
  data.WriteBytes("Art\\resource\\patches.rsc", patches.DataFile());
  // Each path names the index and data file by their shared stem, so it must follow the .idx and
  // .rsc names written above.
  const char* const kImages = "# The logbook's built-in pictures and patches.\r\n"
                              "[LOADRES] 59999 \"art\\resource\\pilots\"\r\n"
                              "[LOADRES] 59998 \"art\\resource\\patches\"\r\n";
  Write(data, "lb_res.lst", "art\\logbook\\lb_res.irc\r\n");
  Write(data, "lb_art.lst", "art\\logbook\\lb_art.irc\r\n");
  // Both lists get the same resource script under two names, so a change to kImages reaches both.
  Write(data, "logbook\\lb_res.irc", kImages);
  Write(data, "logbook\\lb_art.irc", kImages);
  Write(data, "lb_snd.lst", "logbook.snd\r\n");
  data.WriteText("sounds\\logbook.snd",
                 "# The logbook screen's sound.\r\n[LOADSOUND] SND_LOGBOOK_CHIME 0 \"sounds\\menu\\chime.wav\"\r\n");
  Write(data, "lb_scf.lst", "art\\logbook\\logbook.scf\r\nart\\logbook\\password.scf\r\n");
  Write(data, "logbook\\logbook.scf", LogbookWindow());
  Write(data, "logbook\\password.scf", PasswordWindow());
  // Written here but left out of lb_scf.lst, since the window does not belong to the logbook
  // screen alone.
  Write(data, "main\\file.scf", FileWindow());

  // A few pictures and patches a pilot may choose from the Pictures folder.
  const struct {
    const char* file;
    int w, h;
    uint16_t ground, mark;
    bool shield;
  } kFiles[] = {{"Pictures\\pilots\\Falcon.tga", 96, 96, 0x1CE7, 0x5AD6, false},
                {"Pictures\\pilots\\Hawk.tga", 80, 80, 0x2400, 0x6B5A, false},
                {"Pictures\\patches\\Tigers.tga", 96, 96, 0x0010, 0x7E60, true},
                {"Pictures\\patches\\Aces.tga", 64, 64, 0x4000, 0x7FFF, true}};
  // Each picture is drawn at its own size, and the same width and height go to the encoder, which
  // needs them to match the pixel count.
  for (const auto& f : kFiles) data.WriteBytes(f.file, EncodeTargaFile(f.w, f.h, Picture(f.w, f.h, f.ground, f.mark, f.shield), false));
}
