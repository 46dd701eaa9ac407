/*
 * Generates the campaign map's pop-up menus as text scripts, together with the string table their
 * items refer to. Small builders return lists of items, Menus joins them into complete menus, and
 * Script turns each menu into its file's text. SampleMapMenuScripts and WriteSampleMapMenus both
 * go through Menus, so the list of scripts and the files on disk name the same menus. Item
 * captions are text IDs throughout; the words come from three tables that end up in one string
 * file, apart from the shared "Fly" text. Those IDs are packed closely beside one another and
 * beside the logbook screen's, so a new one needs a check against all the tables.
 */
#include "SampleMapMenus.h"

#include <string>
#include <vector>

namespace {

std::string N(int value) { return std::to_string(value); }

// One menu line. A parent of 0 puts the item at the top level, otherwise it names the C_TYPE_MENU
// item that holds it; a group of 0 means no radio group. Both default to 0, so plain items give
// three values.
struct Item {
  int id;
  const char* kind;  // C_TYPE_NORMAL, C_TYPE_TOGGLE, C_TYPE_RADIO, C_TYPE_MENU
  int text;
  int parent = 0;
  int group = 0;
};

// The file is a bare name: the folder and the .scf ending are added where the list and the scripts
// are written, in the same way in both places.
struct Menu {
  const char* file;
  int id;
  std::vector<Item> items;
};

// The menus' common "Fly" (common.str), which the flight menus share with the flight list's.
constexpr int kFlyText = 1031;

// Item texts.
enum : int {
  // Values count up from 1400 and kEditorSquadron ends at 1435, directly before the first layer
  // text, 1436. Another name added here would therefore take the ID of "Airbases", and one
  // inserted in the middle shifts all later IDs.
  kRecon = 1400, kInfo, kDelete, kCancel, kAbort, kUnitType, kHold, kHoldSecond, kLeave, kRejoin,
  kSquadrons, kEditPackage, kTeam, kTeamNone, kEditorAdd, kEditorEdit, kEditorCopy, kEditorMove, kEditorCamera,
  kEditorOrders, kEditorTarget, kEditorFirst, kEditorSecond, kSecondKind, kInsert, kDeleteWaypoint, kWaypoint,
  kHoldHere, kOnTime, kLow, kHigh, kTactics, kActions, kFormation, kSquadronSlot, kEditorSquadron,
};

// Here the id is the text's ID. The captions tell what an item offers better than the constants
// do: kEditorEdit reads "New Package", kEditorCopy "Add Ground Unit" and kEditorMove "Add Naval
// Unit". The words are written between double quotes without escaping, so they may not contain
// one.
const struct {
  int id;
  const char* text;
} kTexts[] = {
    {kRecon, "Reconnaissance"}, {kInfo, "Information"}, {kDelete, "Delete"}, {kCancel, "Cancel Flight"},
    {kAbort, "Return to Base"}, {kUnitType, "Unit Type"}, {kHold, "Hold Position"}, {kHoldSecond, "Hold Orders"},
    {kLeave, "Leave Squadron"}, {kRejoin, "Rejoin Squadron"},
    {kSquadrons, "Squadrons at this Airbase"}, {kEditPackage, "Edit Package"}, {kTeam, "Team"},
    {kTeamNone, "No Team"}, {kEditorAdd, "Add Flight"}, {kEditorEdit, "New Package"},
    {kEditorCopy, "Add Ground Unit"}, {kEditorMove, "Add Naval Unit"}, {kEditorSquadron, "Add Squadron"},
    {kEditorCamera, "Camera"}, {kEditorOrders, "Orders"}, {kEditorTarget, "Set as Target"},
    {kEditorFirst, "Objective Flag A"}, {kEditorSecond, "Objective Flag B"}, {kSecondKind, "Objective Group"},
    {kInsert, "Insert Waypoint"}, {kDeleteWaypoint, "Delete Waypoint"}, {kWaypoint, "Waypoint"},
    {kHoldHere, "Hold Here"}, {kOnTime, "Arrive on Time"}, {kLow, "Low Altitude"}, {kHigh, "High Altitude"},
    {kTactics, "Tactic"}, {kActions, "Action"}, {kFormation, "Formation"}, {kSquadronSlot, "Squadron"},
    // The tactic items: text 1471 + (item - 256).
    {1471, "Default"}, {1482, "Trail"}, {1481, "Wedge"}, {1490, "Line Abreast"}, {1487, "Box"},
    {1491, "Spread"}, {1495, "Column"}, {1497, "Echelon"}, {1494, "Stack"}, {1492, "Split"},
    // The waypoint actions: text 1440 + action.
    {1440, "None"}, {1441, "Take-off"}, {1442, "Assemble"}, {1443, "Rejoin"}, {1444, "Refuel"},
    {1445, "Rearm"}, {1446, "Pick Up"}, {1447, "Land"}, {1448, "Hold"}, {1449, "Combat Air Patrol"},
    {1450, "Intercept"}, {1451, "Escort"}, {1452, "Sweep"}, {1453, "Search and Destroy"},
    {1454, "Close Air Support"}, {1455, "On-Call Support"}, {1456, "Strike"}, {1457, "Bomb"},
    {1458, "Suppress Defences"}, {1459, "Destroy Defences"}, {1460, "Reconnaissance"}, {1461, "Damage Check"},
    {1462, "Anti-Ship"}, {1463, "Naval Strike"}, {1464, "Airlift"}, {1465, "Drop"},
    {1466, "Airborne Warning"}, {1467, "Jamming"}, {1468, "Tanker"}, {1469, "Forward Control"},
    {1470, "Break"},
    // The question before deleting a unit that flights have as their target.
    {654, "Flights have this unit as their target. Delete it and clear their target?"},
};

// The map background's layer items (their callbacks and bits are the map options'), each with
// its own text.
const struct {
  // Unlike in the other two tables, the id here is the menu item's and the text field is the
  // string's ID. The text IDs come in several runs (1436-1439, 1498-1499, 1533-1539, 1590-1599)
  // that fit around the waypoint, tactic and logbook texts.
  int id, text;
  const char* label;
} kLayers[] = {
    {86019, 1436, "Airbases"},      {86020, 1437, "Towns"},          {86021, 1438, "Army Bases"},
    {86022, 1439, "Bridges"},       {86023, 1498, "Factories"},      {86024, 1499, "Roads"},
    {86025, 1533, "Ports"},         {86026, 1534, "Other Objectives"}, {86027, 1535, "Radars"},
    {86028, 1536, "Installations"}, {86029, 1537, "Primary Objectives"}, {86049, 1538, "Squadrons"},
    {86050, 1539, "Packages"},      {86033, 1590, "Armour"},         {86034, 1591, "Air Defence"},
    {86035, 1592, "Support Units"}, {86043, 1593, "Combat Ships"},   {86044, 1594, "Transports"},
    {86037, 1595, "Fighters"},      {86039, 1596, "Attack Aircraft"}, {86040, 1597, "Bombers"},
    {86041, 1598, "Support Aircraft"}, {86042, 1599, "Helicopters"},
};

// The map background's other items: labels, bullseye and front line; the ground units' level;
// the threat layer (one kind of one side at a time, or none); the identification switch.
enum : int {
  // The first run goes from 1625 to 1639 for kFriendlyHighRadar. The four enemy texts must stay
  // consecutive and in this order, because ViewItems adds the kind to kEnemyLowRadar.
  kLabels = 1625, kBullseye, kFrontLine, kGroundLevel, kDivisions, kBrigades, kBattalions, kThreats, kNoThreats,
  kEnemyLowRadar, kEnemyHighRadar, kEnemyLowMissiles, kEnemyHighMissiles, kFriendlyLowRadar, kFriendlyHighRadar,
  // The numbering jumps back here, to 1546, 1547 and 1548, between the logbook's medal texts
  // ending at 1545 and its file texts starting at 1550. The friendly texts are thus not
  // consecutive.
  kFriendlyLowMissiles = 1546, kFriendlyHighMissiles, kIdentify,
};
// The two submenus' own item IDs, used both for the C_TYPE_MENU item and as the parent of its
// entries. They follow directly after the last friendly threat item, 86055.
constexpr int kGroundLevelMenu = 86056, kThreatMenu = 86057;
// Radio groups within the background menu. The waypoint menu uses the numbers 1 and 2 again for
// groups of its own.
constexpr int kGroundLevelGroup = 1, kThreatGroup = 2;

// Kept apart from kTexts because its constants are declared further down; both tables are written
// to the same string file in the same form.
const struct {
  int id;
  const char* text;
} kViewTexts[] = {
    {kLabels, "Labels"}, {kBullseye, "Bullseye"}, {kFrontLine, "Front Line"}, {kGroundLevel, "Ground Units As"},
    {kDivisions, "Divisions"}, {kBrigades, "Brigades"}, {kBattalions, "Battalions"}, {kThreats, "Threats"},
    {kNoThreats, "No Threats"}, {kEnemyLowRadar, "Enemy Low-Altitude Radar"},
    {kEnemyHighRadar, "Enemy High-Altitude Radar"}, {kEnemyLowMissiles, "Enemy Low-Altitude SAMs"},
    {kEnemyHighMissiles, "Enemy High-Altitude SAMs"}, {kFriendlyLowRadar, "Friendly Low-Altitude Radar"},
    {kFriendlyHighRadar, "Friendly High-Altitude Radar"}, {kFriendlyLowMissiles, "Friendly Low-Altitude SAMs"},
    {kFriendlyHighMissiles, "Friendly High-Altitude SAMs"}, {kIdentify, "Identify Aircraft"},
};

// Each layer becomes a toggle at the top level, in the table's order, so layers switch
// independently of one another.
std::vector<Item> LayerItems() {
  std::vector<Item> items;
  for (const auto& layer : kLayers) items.push_back({layer.id, "C_TYPE_TOGGLE", layer.text});
  return items;
}

// Each submenu item is added before the entries that name it as parent. The ground levels and the
// threats are radio items in two separate groups, so a choice in one does not affect the other.
std::vector<Item> ViewItems() {
  std::vector<Item> items{{86010, "C_TYPE_TOGGLE", kLabels},
                          {86124, "C_TYPE_TOGGLE", kBullseye},
                          {86125, "C_TYPE_TOGGLE", kFrontLine},
                          {86051, "C_TYPE_TOGGLE", kIdentify},
                          {kGroundLevelMenu, "C_TYPE_MENU", kGroundLevel}};
  const int levels[] = {kDivisions, kBrigades, kBattalions};
  // Items 86030, 86031 and 86032 stand for divisions, brigades and battalions, so the order of
  // levels must match the IDs.
  for (int level = 0; level < 3; ++level) {
    items.push_back({86030 + level, "C_TYPE_RADIO", levels[level], kGroundLevelMenu, kGroundLevelGroup});
  }
  items.push_back({kThreatMenu, "C_TYPE_MENU", kThreats});
  // The choice without threats has an ID away from the other eight but the same group, which makes
  // it exclusive with them.
  items.push_back({86100, "C_TYPE_RADIO", kNoThreats, kThreatMenu, kThreatGroup});
  for (int kind = 0; kind < 4; ++kind) {
    // Items 86045 to 86048 take texts 1634 to 1637: kind 2 gives 86047 with "Enemy Low-Altitude
    // SAMs".
    items.push_back({86045 + kind, "C_TYPE_RADIO", kEnemyLowRadar + kind, kThreatMenu, kThreatGroup});
  }
  // A table is needed here because adding the kind to the first text would run past 1639 into IDs
  // that are not friendly texts. Items are 86052 to 86055.
  const int friendly[] = {kFriendlyLowRadar, kFriendlyHighRadar, kFriendlyLowMissiles, kFriendlyHighMissiles};
  for (int kind = 0; kind < 4; ++kind) {
    items.push_back({86052 + kind, "C_TYPE_RADIO", friendly[kind], kThreatMenu, kThreatGroup});
  }
  return items;
}

// The Team submenu: 18122 is "No Team" and 18123 to 18129 are teams 1 to 7, all with the caption
// "Team". The submenu itself has 18130, so an eighth team would collide with it.
std::vector<Item> TeamItems() {
  std::vector<Item> items{{18130, "C_TYPE_MENU", kTeam}, {18122, "C_TYPE_NORMAL", kTeamNone, 18130}};
  for (int team = 1; team <= 7; ++team) items.push_back({18122 + team, "C_TYPE_NORMAL", kTeam, 18130});
  return items;
}

// The commands that most of the menus share. The flag controls item 86114, whose caption is "Add
// Naval Unit"; the ground unit menu is the one that leaves it out.
std::vector<Item> EditorItems(bool withMove) {
  std::vector<Item> items{{40083, "C_TYPE_NORMAL", kEditorAdd}, {86112, "C_TYPE_NORMAL", kEditorEdit},
                          {86113, "C_TYPE_NORMAL", kEditorCopy}};
  if (withMove) items.push_back({86114, "C_TYPE_NORMAL", kEditorMove});
  items.push_back({86116, "C_TYPE_NORMAL", kEditorOrders});
  items.push_back({86117, "C_TYPE_NORMAL", kEditorTarget});
  return items;
}

// Appends the parts in the given order, which becomes the order in the menu. Duplicate IDs are not
// removed, so parts joined into one menu must not overlap.
std::vector<Item> Join(std::vector<std::vector<Item>> parts) {
  std::vector<Item> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Eight squadron entries, 500001 to 500008, follow their heading 500000. They have no parent, so
// they stand at the top level, all with the caption "Squadron". The next ID, 500009, is already
// the Fly item of other menus.
std::vector<Item> AirbaseItems() {
  std::vector<Item> items{{86111, "C_TYPE_NORMAL", kRecon}, {18202, "C_TYPE_NORMAL", kInfo},
                          {18204, "C_TYPE_NORMAL", kDelete}, {500000, "C_TYPE_NORMAL", kSquadrons}};
  for (int i = 1; i <= 8; ++i) items.push_back({500000 + i, "C_TYPE_NORMAL", kSquadronSlot});
  return Join({items, EditorItems(true)});
}

// Low and high altitude form radio group 1, the formations group 2. The 0 before the group is the
// parent, which must be written out to reach the group value.
std::vector<Item> WaypointItems() {
  std::vector<Item> items{{18105, "C_TYPE_NORMAL", kWaypoint},       {18115, "C_TYPE_NORMAL", kInsert},
                          {18112, "C_TYPE_NORMAL", kDeleteWaypoint}, {86111, "C_TYPE_NORMAL", kRecon},
                          {18106, "C_TYPE_TOGGLE", kHoldHere},       {18107, "C_TYPE_TOGGLE", kOnTime},
                          {13059, "C_TYPE_RADIO", kLow, 0, 1},       {13060, "C_TYPE_RADIO", kHigh, 0, 1},
                          {18109, "C_TYPE_MENU", kFormation}};
  // The formation options use the bare numbers 1 to 8 as item IDs and share one caption.
  for (int option = 1; option <= 8; ++option) items.push_back({option, "C_TYPE_RADIO", kFormation, 18109, 2});
  // The tactic and action submenus are written without entries, while their captions are in
  // kTexts. By the rules given there, tactic item 267 has text 1471 + 11 = 1482, "Trail", and
  // action 7 has text 1447, "Land".
  items.push_back({18110, "C_TYPE_MENU", kTactics});
  items.push_back({18111, "C_TYPE_MENU", kActions});
  return items;
}

// Builds the whole set anew on each call. Items used by several menus are defined once at the top,
// so their ID, kind and caption agree everywhere. The package menu lists its editor items by hand,
// and there 18130 is a plain item without a submenu.
std::vector<Menu> Menus() {
  const Item recon{86111, "C_TYPE_NORMAL", kRecon}, info{18202, "C_TYPE_NORMAL", kInfo},
      remove{18204, "C_TYPE_NORMAL", kDelete}, type{18218, "C_TYPE_NORMAL", kUnitType},
      fly{500009, "C_TYPE_NORMAL", kFlyText};
  return {
      {"map_background", 86000,
       Join({{recon}, EditorItems(true), {{40085, "C_TYPE_NORMAL", kEditorCamera}}, LayerItems(), ViewItems()})},
      {"map_objectives", 18199,
       Join({{recon, info, {86118, "C_TYPE_NORMAL", kSecondKind}, {18114, "C_TYPE_NORMAL", kEditorSquadron},
              {86126, "C_TYPE_NORMAL", kEditorFirst}, {86127, "C_TYPE_NORMAL", kEditorSecond}},
             EditorItems(true), TeamItems()})},
      {"map_squadrons", 18216, AirbaseItems()},
      {"map_ground", 18200,
       Join({{recon, info, remove, type, {18355, "C_TYPE_NORMAL", kHold}, {18356, "C_TYPE_TOGGLE", kHoldSecond}},
             EditorItems(false), TeamItems()})},
      {"map_flights", 18710,
       Join({{fly, recon, info, remove, {18358, "C_TYPE_NORMAL", kCancel}, {18357, "C_TYPE_NORMAL", kAbort}},
             EditorItems(true), TeamItems()})},
      {"map_player", 18712, {fly, {500010, "C_TYPE_NORMAL", kLeave}, {500011, "C_TYPE_NORMAL", kRejoin}}},
      {"map_taskforces", 18197, Join({{recon, info, remove, type}, EditorItems(true), TeamItems()})},
      {"map_packages", 18348,
       {recon, {18349, "C_TYPE_NORMAL", kEditPackage}, remove, {40083, "C_TYPE_NORMAL", kEditorAdd},
        {86112, "C_TYPE_NORMAL", kEditorEdit}, {86116, "C_TYPE_NORMAL", kEditorOrders}, {18130, "C_TYPE_NORMAL", kTeam}}},
      {"map_waypoints", 18198, WaypointItems()},
  };
}

// The header block sets the menu's ID and look, and then the items follow in order. The first
// ground level, for example, becomes "[ADDITEM] 86030 C_TYPE_RADIO 1629 86056" followed by
// "[RADIOGROUP] 86030 1".
std::string Script(const Menu& menu) {
  std::string text = "# A pop-up menu of the campaign map (" + N(menu.id) +
                     ").\r\n[POPUPMENU]\r\n[SETUP] " + N(menu.id) +
                     " C_TYPE_NORMAL POPUP_ARROW POPUP_CHECK 0 0\r\n"
                     "[FONT] FONT_NORMAL\r\n[NORMCOLOR] 220 226 232\r\n[SELCOLOR] 255 255 255\r\n"
                     "[DISCOLOR] 128 128 128\r\n[BARCOLOR] 40 70 140\r\n[BGCOLOR] 30 34 40\r\n"
                     "[BORDERCOLOR] 150 160 170\r\n";
  for (const Item& item : menu.items) {
    text += "[ADDITEM] " + N(item.id) + " " + item.kind + " " + N(item.text) + " " + N(item.parent) + "\r\n";
    // The group line names its item by ID, so it comes after the line that adds the item. Items
    // with group 0 get none.
    if (item.group != 0) text += "[RADIOGROUP] " + N(item.id) + " " + N(item.group) + "\r\n";
  }
  return text;
}

}  // namespace

// One path per line, each with its line end, so the result can be appended to a longer script
// list. Menus added to Menus() appear here without further changes.
std::string SampleMapMenuScripts() {
  std::string list;
  for (const Menu& menu : Menus()) list += std::string("art\\popups\\") + menu.file + ".scf\r\n";
  return list;
}

// The path must stay the one WriteSampleMapMenus writes the strings to.
std::string SampleMapMenuStrings() { return "art\\strings\\mapmenus.str\r\n"; }

void WriteSampleMapMenus(const Installation& data) {
  for (const Menu& menu : Menus()) data.WriteText(std::string("Art\\popups\\") + menu.file + ".scf", Script(menu));
  std::string strings = "# The texts of the campaign map's pop-up menus.\r\n";
  for (const auto& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  // The layer's text field is the key here; its id would register the caption under the menu
  // item's number.
  for (const auto& layer : kLayers) strings += "[ADDTEXT] " + N(layer.text) + " \"" + layer.label + "\"\r\n";
  for (const auto& t : kViewTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  data.WriteText("Art\\strings\\mapmenus.str", strings);
}
