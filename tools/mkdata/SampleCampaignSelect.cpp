// The campaign select screen of the sample menus: the campaign list with its three tabs, the
// squadron panel, the theater picture, the squadrons of a map cell with the campaign clock, the
// difficulty window, the commit window, and the squadron icons of the eight teams.
#include "SampleCampaignSelect.h"

#include <string>
#include <vector>

#include "Installation.h"
#include "SampleButton.h"
#include "campaign/Campaign.h"
#include "campaign/map/MapGrids.h"
#include "campaign/units/air/Squadron.h"
#include "vortlib/classtable/ClassData.h"
#include "ui/resources/ResFileEncoder.h"
#include "ui/resources/TargaFile.h"

namespace {

// Most windows of the screen share one group; the commit window and the difficulty window have
// their own, so that they can be opened and closed apart from it.
constexpr int kScreenGroup = 4000, kGameGroup = 4050, kDifficultyGroup = 40950;
constexpr int kKnobImage = 40098;
constexpr int kSquadronIcon = 10003, kCarrierIcon = 10100;
constexpr int kTankerRole = 14;  // the unit record role of a tanker squadron

std::string N(int value) { return std::to_string(value); }

void Write(const Installation& data, const std::string& name, const std::string& text) { data.WriteText("Art\\" + name, text); }

std::string Head(int id, int group, int x, int y, int w, int h) {
  return "[WINDOW]\r\n[Setup] " + N(id) + " C_TYPE_NORMAL " + N(w) + " " + N(h) + "\r\n[Group] " + N(group) + "\r\n[XY] " +
         N(x) + " " + N(y) + "\r\n[Font] FONT_NORMAL\r\n[DEPTH] 5\r\n[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " + N(w) +
         " " + N(h) + "\r\n[COLOR] 30 34 40\r\n";
}

std::string Text(int id, int x, int y, int text, const char* font = "FONT_NORMAL") {
  return "[TEXT]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] " + font + "\r\n[XY] " + N(x) + " " + N(y) +
         "\r\n[FIXEDWIDTH] 48\r\n[FGCOLOR] 220 226 232\r\n" + (text != 0 ? "[SETTEXT] " + N(text) + "\r\n" : std::string());
}

// A filled button; `group` is its radio set, or for a close button the window group it closes.
std::string Button(int id, const char* type, int x, int y, int w, int label, int group = 0) {
  std::string script = SampleFilledButton(id, type, x, y, w, 24, label);
  if (group != 0) script += "[GROUP] " + N(group) + "\r\n";
  return script;
}

// Slot 0 is the cluster a tab shows and slots 1 and 2 the two it hides, so each call has to name
// all three clusters, 1 to 3, once.
std::string UserData(int shown, int hidden1, int hidden2) {
  return "[USERDATA] 0 " + N(shown) + "\r\n[USERDATA] 1 " + N(hidden1) + "\r\n[USERDATA] 2 " + N(hidden2) + "\r\n";
}

// A list of the five difficulty values, item 40332 standing for 0 up to 40328 for 4.
std::string LevelList(int id, int x, int y) {
  std::string text = "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) +
                     " 160 20\r\n[NORMCOLOR] 255 232 160\r\n[SELCOLOR] 255 255 255\r\n[DROPDOWN] LB_DROPDOWN\r\n";
  // Item numbers fall while text numbers rise: value 0 is item 40332 with text 1607, "Novice", and
  // value 4 is item 40328 with text 1611, "Ace".
  for (int value = 0; value < 5; ++value) text += "[ADDITEM] " + N(40332 - value) + " 0 " + N(1607 + value) + "\r\n";
  // Item 40330 stands for value 2, "Rookie", the same level as the start state of the panel's
  // difficulty button.
  return text + "[VALUE] 40330\r\n";
}

std::string Slider(int id, int x, int y) {
  return "[SLIDER]\r\n[SETUP] " + N(id) + " C_TYPE_HORIZONTAL\r\n[SLIDERIMAGE] " + N(kKnobImage) + "\r\n[XYWH] " + N(x) + " " +
         N(y) + " 210 16\r\n[STEPS] 4\r\n";
}

struct SampleText {
  int id;
  const char* text;
};
// Order and numbering carry meaning in three runs. 162 to 171 are the ordinal endings for the
// digits 0 to 9, so 3 finds "rd" at 165. 1607 to 1611 are the levels that LevelList and
// PanelWindow reach by adding to 1607, and 1615 to 1618 are the captions DifficultyWindow counts
// through. The %s marks are written out unchanged.
constexpr SampleText kTexts[] = {
    {93, "players"}, {121, "Sample Campaign"}, {122, "Second Campaign"}, {123, "Third Campaign"},
    {128, "Ground attack"}, {129, "Multi-role"}, {130, "Air superiority"}, {131, "Squadron"},
    {162, "th"}, {163, "st"}, {164, "nd"}, {165, "rd"}, {166, "th"}, {167, "th"}, {168, "th"}, {169, "th"},
    {170, "th"}, {171, "th"}, {194, "Fighter Squadron"}, {226, "Squadrons"}, {227, "The squadrons based here"},
    {228, "Fly with this squadron"}, {248, "Delete this file?"},
    {325, "Campaign under way"}, {326, "Campaign won"}, {327, "Campaign lost"}, {328, "Stalemate"}, {329, "Campaign over"},
    {612, "The theater of this engagement is not installed. Delete the engagement?"},
    {613, "The theater of this campaign is not installed. Delete the campaign?"},
    {649, "This campaign was saved in the %s theater. Move it into the folder of %s?"},
    {1600, "Campaign"}, {1601, "New"}, {1602, "Saved"}, {1603, "Online"}, {1604, "Delete"}, {1605, "Main Menu"},
    {1606, "Difficulty"}, {1607, "Novice"}, {1608, "Cadet"}, {1609, "Rookie"}, {1610, "Veteran"}, {1611, "Ace"},
    {1612, "Enemy air skill"}, {1613, "Enemy ground skill"}, {1614, "Overall"}, {1615, "Ground forces"},
    {1616, "Air forces"}, {1617, "Air defences"}, {1618, "Naval forces"}, {1619, "OK"}, {1620, "Cancel"},
    {1621, "Commit"}, {1622, "Campaign Time"}, {1623, "Theater"}, {1624, ":"},
    {1640, "A saved campaign named %s is in that theater's folder already. Replace it?"},
};

// The tabs form radio set 1 and the campaigns radio set 2, so choosing a campaign does not release
// the tab. Cluster 1 is visible at the start, matching the pressed first tab; the controls of
// clusters 2 and 3 are created hidden, since their lists lie in the same place. Starting on
// another tab means changing both the [STATE] line and the hidden flags.
std::string ListWindow() {
  return "# The campaign list: the built-in campaigns, the saved ones and the network games, one tab each.\r\n" +
         Head(40200, kScreenGroup, 16, 60, 320, 420) + Text(40201, 16, 8, 1600, "FONT_HEADING") +
         Button(40203, "C_TYPE_RADIO", 16, 40, 90, 1601, 1) + UserData(1, 2, 3) + "[STATE] 1\r\n" +
         Button(40204, "C_TYPE_RADIO", 114, 40, 90, 1602, 1) + UserData(2, 1, 3) +
         Button(40205, "C_TYPE_RADIO", 212, 40, 90, 1603, 1) + UserData(3, 1, 2) +
         Button(40900, "C_TYPE_RADIO", 16, 80, 288, 121, 2) + "[CLUSTER] 1\r\n" +
         Button(40901, "C_TYPE_RADIO", 16, 112, 288, 122, 2) + "[CLUSTER] 1\r\n" +
         Button(40902, "C_TYPE_RADIO", 16, 144, 288, 123, 2) + "[CLUSTER] 1\r\n" +
         "[TREELIST]\r\n[SETUP] 506 C_TYPE_NORMAL\r\n[XYWH] 16 80 288 260\r\n[FONT] FONT_NORMAL\r\n[CLUSTER] 2\r\n"
         "[FLAGBITON] C_BIT_INVISIBLE\r\n" +
         Button(40929, "C_TYPE_NORMAL", 16, 350, 140, 1604) + "[CLUSTER] 2\r\n[FLAGBITON] C_BIT_INVISIBLE\r\n" +
         "[TREELIST]\r\n[SETUP] 40211 C_TYPE_NORMAL\r\n[XYWH] 16 80 288 290\r\n[FONT] FONT_NORMAL\r\n[CLUSTER] 3\r\n"
         "[FLAGBITON] C_BIT_INVISIBLE\r\n" +
         Button(40105, "C_TYPE_NORMAL", 16, 386, 140, 1605, kScreenGroup);
}

std::string PanelWindow() {
  std::string text = "# The squadron panel: the campaign's name and state, and the squadron chosen.\r\n" +
                     Head(40300, kScreenGroup, 352, 60, 656, 180) +
                     "[EDITBOX]\r\n[SETUP] 40303 C_TYPE_TEXT\r\n[MAXLEN] 39\r\n[FONT] FONT_HEADING\r\n[XYWH] 16 8 400 22\r\n"
                     "[FGCOLOR] 255 232 160\r\n[BGCOLOR] 10 12 16\r\n" +
                     Text(40308, 430, 12, 0) + Text(40322, 100, 44, 0, "FONT_HEADING") + Text(40323, 100, 72, 0) +
                     Text(40310, 100, 96, 0) + Text(18002, 100, 120, 0) + Text(18014, 100, 144, 0) +
                     "[BITMAP]\r\n[SETUP] 40321 C_TYPE_NORMAL 0\r\n[XY] 16 44\r\n";
  // Built by hand because SampleFilledButton knows only states 0, 1 and 51, while this button
  // needs one state for each difficulty level, 0 to 4. Its group is the difficulty window's.
  text += "[BUTTON]\r\n[SETUP] 40922 C_TYPE_NORMAL 480 140\r\n[GROUP] " + N(kDifficultyGroup) + "\r\n[FONT] FONT_BUTTON\r\n";
  for (int level = 0; level < 5; ++level) text += "[BUTTONTEXT] " + N(level) + " " + N(1607 + level) + "\r\n";
  // Every level has the same face; only the wording tells the states apart. The texts come before
  // this loop and the label after it, as in the sample button, since the label goes to the states
  // that exist.
  for (int level = 0; level < 5; ++level) {
    text += "[BUTTONCOLOR] " + N(level) + " 60 70 90\r\n[BUTTONFILL] " + N(level) + " 160 24\r\n";
  }
  text += "[LABELALL] 1606\r\n";
  for (int level = 0; level < 5; ++level) text += "[TEXTCOLOR] " + N(level) + " 255 232 160\r\n";
  return text + "[STATE] 2\r\n";
}

std::string PictureWindow() {
  return "# The theater picture with an icon for each map cell of squadrons.\r\n" + Head(40400, kScreenGroup, 352, 250, 104, 124) +
         Text(40401, 8, 92, 1623, "FONT_HEADING") +
         "[BITMAP]\r\n[SETUP] 40400 C_TYPE_NORMAL 0\r\n[XY] 0 0\r\n";
}

std::string CellWindow() {
  return "# The campaign clock and the squadrons of the chosen map cell.\r\n" + Head(40102, kScreenGroup, 16, 490, 320, 200) +
         Text(40103, 10, 8, 1622) +
         "[CLOCK]\r\n[SETUP] 5001 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[SEP1] 1624\r\n[SEP2] 1624\r\n"
         "[NORMCOLOR] 220 226 232\r\n[SELCOLOR] 255 232 160\r\n[CURSORCOLOR] 255 255 255\r\n[XY] 140 8\r\n";
}

std::string DifficultyWindow() {
  std::string text = "# The campaign's difficulty: the overall level, the enemy's skills and the sizes of the forces.\r\n" +
                     Head(40903, kDifficultyGroup, 352, 250, 480, 300) + Text(40906, 16, 8, 1606, "FONT_HEADING") +
                     Text(40907, 16, 40, 1614) + LevelList(40314, 200, 40) + Text(40909, 16, 70, 1612) +
                     LevelList(40905, 200, 70) + Text(40910, 16, 100, 1613) + LevelList(40904, 200, 100);
  // Slider numbers are three apart while captions 40930 to 40933 count up by one, hence the table.
  // Rows are 28 units apart: the last one lies at 134 + 28 * 3 = 218, above the buttons at 258.
  const int sliders[] = {40908, 40911, 40914, 40917};
  for (int i = 0; i < 4; ++i) text += Text(40930 + i, 16, 134 + 28 * i, 1615 + i) + Slider(sliders[i], 200, 134 + 28 * i);
  return text + Button(40921, "C_TYPE_NORMAL", 200, 258, 120, 1619, kDifficultyGroup) +
         Button(40920, "C_TYPE_NORMAL", 340, 258, 120, 1620, kDifficultyGroup);
}

// Two commit buttons share one place, and the second starts hidden, so only 2000002 is seen at
// first.
std::string CommitWindow() {
  return "# The commit window of the campaign select screen.\r\n" + Head(40500, kGameGroup, 352, 700, 656, 48) +
         Button(2000002, "C_TYPE_NORMAL", 500, 12, 140, 1621) + Button(2000003, "C_TYPE_NORMAL", 500, 12, 140, 1621) +
         "[FLAGBITON] C_BIT_INVISIBLE\r\n";
}

// The slider's knob: a light frame round a dark square.
std::vector<uint16_t> Knob() {
  // Pixels run row by row, 10 wide and 16 high; the size given to EncodeTargaFile must agree.
  std::vector<uint16_t> pixels;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 10; ++x) pixels.push_back(x == 0 || x == 9 || y == 0 || y == 15 ? 0x5EF7 : 0x2529);
  }
  return pixels;
}

// A 9 x 9 icon: a filled diamond (a squadron on an airbase) or a square (a carrier), in the team's
// colour, lighter for the chosen state.
std::vector<uint16_t> Icon(uint16_t colour, bool carrier) {
  std::vector<uint16_t> pixels;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      const int dx = x > 4 ? x - 4 : 4 - x, dy = y > 4 ? y - 4 : 4 - y;
      // The diamond takes pixels whose distances from the centre add up to at most 4: (4, 0) gives
      // 0 + 4 and lies on its black edge, (1, 1) gives 3 + 3 and falls outside. The carrier's
      // shape is 7 wide and 5 high.
      const bool inside = carrier ? dx < 4 && dy < 3 : dx + dy <= 4;
      const bool edge = carrier ? inside && (dx == 3 || dy == 2) : dx + dy == 4;
      pixels.push_back(!inside ? 0x7C1F : edge ? 0x0000 : colour);
    }
  }
  return pixels;
}

// Copied into each record by RememberSampleSquadrons, so a name set after that call does not reach
// the records already made.
std::string gAirbaseName = "None";
// Kept between two calls: RememberSampleSquadrons fills it and AddSampleSelectState reads it, so
// they must run in that order or the campaign gets an empty list.
std::vector<SquadronRecord> gSquadrons;

}  // namespace

void SetSampleAirbaseName(const std::string& name) { gAirbaseName = name; }

void RememberSampleSquadrons(const std::vector<UnitClass*>& units) {
  // A second call replaces the earlier squadrons instead of adding to them.
  gSquadrons.clear();
  for (UnitClass* unit : units) {
    SquadronClass* squadron = AsSquadron(unit);
    // The squadrons the player starts with are his side's fighter squadrons, at the airbase named
    // for them: the tanker and helicopter squadrons have no cockpit to fly.
    if (squadron == nullptr || squadron->GetOwner() != 1 || squadron->IsHelicopter()) continue;
    // A squadron without class data is kept, as its role cannot be checked.
    if (const UnitClassData* data = squadron->GetUnitClassData(); data != nullptr && data->Role == kTankerRole) continue;
    SquadronRecord record;
    record.x = static_cast<float>(squadron->XPos());
    record.y = static_cast<float>(squadron->YPos());
    record.id = squadron->Id();
    record.classIndex = static_cast<int16_t>(squadron->Type() - VU_LAST_ENTITY_TYPE);
    // Without a name id the record gets its place in the list, counted from 1: the size is read
    // before the push, so the first record gets 1.
    record.value18 = static_cast<int16_t>(squadron->GetNameId() != 0 ? squadron->GetNameId() : gSquadrons.size() + 1);
    // The logbook's sample patches (70001 + index): the second and third.
    record.value22 = static_cast<int16_t>(gSquadrons.size() + 1);
    record.vehicles = static_cast<uint8_t>(squadron->CountVehicles());
    record.country = squadron->GetOwner();
    record.airbaseName = gAirbaseName;
    gSquadrons.push_back(record);
  }
}

// Call this after RememberSampleSquadrons and once the theater size is set, since the grid's size
// comes from it. With no squadrons the player's entity id is left as it was; otherwise the first
// remembered squadron becomes the player's.
void AddSampleSelectState(CampaignClass& campaign) {
  campaign.SquadronRecords = gSquadrons;
  if (!gSquadrons.empty()) campaign.PlayerEntityId = gSquadrons.front().id;
  const int blocksX = campaign.TheaterSizeX / kOwnerBlock, blocksY = campaign.TheaterSizeY / kOwnerBlock;
  // Two blocks share a byte, and the + 1 rounds up: 9 blocks need 5 bytes. The zero fill is needed
  // because the loop only ORs bits in.
  campaign.OwnershipGrid.assign(static_cast<size_t>(blocksX * blocksY + 1) / 2, 0);
  for (int by = 0; by < blocksY; ++by) {
    for (int bx = 0; bx < blocksX; ++bx) {
      const int block = by * blocksX + bx;
      // Columns below the middle go to owner 1, the rest to owner 2; with 5 columns these are 0
      // and 1 against 2 to 4.
      const uint8_t owner = bx < blocksX / 2 ? 1 : 2;
      // Even blocks use the low four bits and odd blocks the high four: block 3 with owner 2 puts
      // 0x20 into byte 1.
      campaign.OwnershipGrid[static_cast<size_t>(block / 2)] |= static_cast<uint8_t>(block % 2 == 0 ? owner : owner << 4);
    }
  }
  campaign.MapGridBytes = static_cast<int32_t>(campaign.OwnershipGrid.size());
}

void WriteSampleCampaignSelect(const Installation& data) {
  std::string strings = "# The campaign select screen's texts.\r\n";
  for (const SampleText& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  Write(data, "strings\\campaign.str", strings);
  Write(data, "ids\\campaign.id", "CS_SQUADRON_ICON " + N(kSquadronIcon) + "\r\nCS_CARRIER_ICON " + N(kCarrierIcon) + "\r\n");

  // The icons of the eight teams, two states each: resources 565120000 to 565120015.
  const uint16_t kTeamColours[] = {0x7BDE, 0x0200, 0x001F, 0x4546, 0x7E80, 0x7FE0, 0x7C00, 0x1E30};
  // First of each team's two resources, the chosen state being the next number: team 0 uses
  // 565120006 and 565120007. The table's numbers are all even and differ, so no two teams collide.
  const int kFirstResource[] = {565120006, 565120012, 565120000, 565120002, 565120008, 565120014, 565120010, 565120004};
  // The squadron icons are shared with the campaign screen, which also lists them (a player may
  // reach it without this screen); the knob is this screen's alone, so it is loaded once.
  std::string images = "# The campaign select screen's squadron icons.\r\n";
  for (int team = 0; team < 8; ++team) {
    for (int state = 0; state < 2; ++state) {
      // State 1 sets bits 14, 9 and 4 on top of the team's colour: 0x001F becomes 0x421F.
      const uint16_t colour = state == 0 ? kTeamColours[team] : static_cast<uint16_t>(kTeamColours[team] | 0x4210);
      ResFileEncoder icons;
      // Every resource file uses the same two names, so the name chooses squadron or carrier and
      // the resource number chooses team and state.
      icons.AddImage16("CS_SQUADRON_ICON", 9, 9, Icon(colour, false), true);
      icons.AddImage16("CS_CARRIER_ICON", 9, 9, Icon(colour, true), true);
      const int id = kFirstResource[team] + state;
      const std::string name = "resource\\csicon" + N(id - 565120000);
      // Both files come from one encoder and form a pair; the image list names them once, without
      // an extension.
      data.WriteBytes("Art\\" + name + ".idx", icons.IndexFile());
      data.WriteBytes("Art\\" + name + ".rsc", icons.DataFile());
      images += "[LOADRES] " + N(id) + " \"art\\" + name + "\"\r\n";
    }
  }
  Write(data, "cs_res.lst", "art\\campaign\\cs_res.irc\r\nart\\campaign\\cs_knob.irc\r\n");
  Write(data, "cs_art.lst", "art\\campaign\\cs_art.irc\r\nart\\campaign\\cs_knob.irc\r\n");
  Write(data, "campaign\\cs_knob.irc",
        "# The campaign select screen's slider knob.\r\n[LOADIMAGE] " + N(kKnobImage) + " -1 -1 \"art\\campaign\\knob.tga\"\r\n");
  Write(data, "campaign\\cs_res.irc", images);
  Write(data, "campaign\\cs_art.irc", images);
  data.WriteBytes("Art\\campaign\\knob.tga", EncodeTargaFile(10, 16, Knob(), false));
  Write(data, "cs_snd.lst", "campaign.snd\r\n");
  // The sound list names this file, so it is written although it loads no sound.
  data.WriteText("sounds\\campaign.snd", "# The campaign select screen's sounds.\r\n");

  const struct {
    const char* file;
    std::string text;
  } kWindows[] = {{"list", ListWindow()},   {"panel", PanelWindow()},           {"picture", PictureWindow()},
                  {"cell", CellWindow()},   {"difficulty", DifficultyWindow()}, {"commit", CommitWindow()}};
  std::string list;
  for (const auto& w : kWindows) {
    list += std::string("art\\campaign\\") + w.file + ".scf\r\n";
    Write(data, std::string("campaign\\") + w.file + ".scf", w.text);
  }
  Write(data, "cs_scf.lst", list);
}
