/*
 * Fills one shared window for a battalion, a brigade or a division. Each opening clears the
 * dynamic controls and the vehicle table, adds up values and vehicles over the battalions or
 * elements concerned, averages them, writes names, ratings and orders into the fixed controls, and
 * appends one text line per vehicle type. The window is shown only after all this is done.
 * ShowUnitInfoWindow chooses between the two openings and decodes the division's list item.
 */
#include "ui/screens/campaign/UnitInfoWindow.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/base/Division.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/ground/Battalion.h"
#include "ui/controls/C_Bitmap.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/OrderOfBattleTables.h"
#include "ui/screens/campaign/OrderOfBattleTree.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int32_t kWindow = 13500, kBar = 13542, kOrdersList = 13512;
constexpr int32_t kLineX = 15, kFirstLineY = 4, kLineGap = 2;
constexpr int kSlots = 16;

// Shared by both openings and read by AddVehicleLines. It must be cleared before a formation is
// added up, or the vehicles of the one shown before would be counted in.
VehicleTable gVehicles;

// The averaged values of the formation shown.
struct Values {
  // In the order AddValues fills them: supply, morale and fatigue, then strength in percent. They
  // hold sums until Average divides them.
  int first = 0, second = 0, third = 0, strength = 0;
};

// The divisions drop the fraction. A formation without elements keeps its zeros instead of
// dividing by 0.
void Average(Values& sum, int n) {
  if (n == 0) return;
  sum.first /= n;
  sum.second /= n;
  sum.third /= n;
  sum.strength /= n;
}

// Percentage of the full vehicle count, rounded down: 30 of 48 vehicles give 62. A unit whose full
// strength is 0 counts as 0.
int Strength(const UnitClass& unit) {
  const int full = unit.CountFullStrength();
  return full > 0 ? unit.CountVehicles() * 100 / full : 0;
}

// Supply, morale and fatigue exist only on battalions here; another kind of unit adds its strength
// alone.
void AddValues(Values& sum, const UnitClass& unit) {
  if (const auto* battalion = dynamic_cast<const BattalionClass*>(&unit)) {
    sum.first += battalion->GetSupply();
    sum.second += battalion->GetMorale();
    sum.third += battalion->GetFatigue();
  }
  sum.strength += Strength(unit);
}

void SetText(C_Window& window, int32_t id, const std::string& text, bool shown = true) {
  auto* control = dynamic_cast<C_Text*>(window.FindControl(id));
  if (control == nullptr) return;
  control->SetText(text.c_str());
  screens::SetShown(control, shown);
}

void SetList(C_Window& window, int32_t id, int value) {
  if (auto* list = dynamic_cast<C_ListBox*>(window.FindControl(id))) list->SetValue(value);
}

// Drops the first word and puts the rest in capitals: "12 Tank Brigade" becomes "TANK BRIGADE". A
// name without a blank is kept whole.
std::string AfterFirstBlank(const char* name) {
  std::string text = name;
  const size_t blank = text.find(' ');
  if (blank != std::string::npos) text = text.substr(blank + 1);
  // Through unsigned char, because toupper is undefined for the negative values that accented
  // letters can have as plain char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Orders are shown if hiding is switched off, if no own team is known (negative), if the relation
// to the unit's team is below 4, or in the edit mode of the campaign. One of these is enough.
bool OrdersVisible(int team) {
  // The local player's team; the order of battle's viewing team stands in while there is no session.
  const VortanSessionEntity* local = LocalSession();
  const int own = local != nullptr ? local->GetTeam() : OrderOfBattleViewingTeam();
  return !g_bHideEnemyOrders || own < 0 || GetRelations(team, own) < 4 || TheCampaign.HasFlags(CampFlag::teEdit);
}

std::string OrdersText(C_Window& window, const UnitClass& unit) {
  std::string text;
  if (auto* list = dynamic_cast<C_ListBox*>(window.FindControl(kOrdersList))) {
    // The list serves as the text table for the orders: item IDs start at 1, so order 0 is item 1.
    // The call therefore also moves the window's orders list to that item.
    list->SetValue(unit.GetUnitOrders() + 1);
    if (C_Button* item = list->GetItem(unit.GetUnitOrders() + 1)) text = item->GetText(0) != nullptr ? item->GetText(0) : "";
  }
  if (CampBaseClass* target = unit.GetUnitObjective()) {
    // Room for 20 characters and the terminating zero.
    char name[21] = {};
    target->GetName(name, sizeof name, 0);
    text += std::string(OrdersSeparator(GetLanguageNumber())) + name;
  }
  return text;
}

void AddVehicleLines(C_Window& window) {
  int32_t y = kFirstLineY;
  for (const VehicleTable::Entry& entry : gVehicles.Entries()) {
    if (entry.vehicleClass == 0 || entry.count == 0) continue;
    const char* name = GetClassName(entry.vehicleClass);
    const std::string line = std::to_string(entry.count) + " " + (name != nullptr ? name : "");
    auto* text = new C_Text();
    text->Setup(C_DONT_CARE, C_TYPE_LEFT);
    text->SetFixedWidth(50);
    text->SetFont(window.GetFont());
    text->SetText(line.c_str());
    text->SetXY(kLineX, y);
    text->SetClient(0);
    // Tags the line as a dynamic control; both openings call DeleteDynamicControls before they add
    // new lines.
    text->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
    const int32_t height = text->GetH();
    window.AddControl(text);
    y += height + kLineGap;
  }
  window.ScanClientArea(0);
  window.RefreshClient(0);
}

// The bar's full extent comes from its user numbers (0 the left edge, 1 the full width), not from
// its present position. Position and width are overwritten here, so taking them as the base would
// shrink the bar further with each opening.
void ShowStrength(C_Window& window, int strength) {
  C_Base* bar = window.FindControl(kBar);
  if (bar == nullptr) return;
  const StrengthBar at = StrengthBarOf(bar->GetUserNumber(0), bar->GetUserNumber(1), strength);
  bar->SetXY(at.x, bar->GetY());
  bar->SetW(at.w);
}

void ShowWindow(C_Window& window) {
  if (gMainHandler == nullptr) return;
  gMainHandler->ShowWindow(&window);
  gMainHandler->WindowToFront(&window);
  window.RefreshWindow();
}

// The experience is the team's, not the unit's own: one skill entry each for air and sea, and two
// for the rest, where role 5 has its own. A missing team gives 0.
int ExperienceByte(const UnitClass& unit) {
  const TeamClass* team = GetTeamObject(unit.GetTeam());
  if (team == nullptr) return 0;
  const auto& skill = team->Data().skill;
  const int domain = unit.ClassByte(VU_DOMAIN);
  if (domain == 2) return skill[0];   // air
  if (domain == 4) return skill[3];   // sea
  return unit.GetUnitNormalRole() == 5 ? skill[1] : skill[2];
}

}  // namespace

// A known class has its count raised; a new one goes to the end, which keeps the order first met.
// Once 256 classes are held, new ones are dropped while the known ones still count on.
void VehicleTable::Add(int vehicleClass, int count) {
  for (Entry& entry : entries_) {
    if (entry.vehicleClass == vehicleClass) {
      entry.count += count;
      return;
    }
  }
  if (entries_.size() < kTypes) entries_.push_back({vehicleClass, count});
}

// Type 0 marks an empty slot. The same type in several slots ends up in one entry.
void VehicleTable::AddUnit(const UnitClass& unit) {
  for (int slot = 0; slot < kSlots; ++slot) {
    const int type = unit.GetSlotVehicleType(slot);
    if (type != 0) Add(type, unit.GetNumVehicles(slot));
  }
}

// With 4 levels of 100 a step is 25: 0 gives 1, 60 gives 3, and 100 would give 5 but is held at 4.
// The test for a zero step guards the division below it.
int UnitRating(int levels, int value, int maximum) {
  if (levels < 1) return 1;
  const int step = maximum / levels;
  if (step == 0) return levels;
  return std::min(levels, value / step + 1);
}

// Language 3 must be tested first, since it is also below 5.
const char* OrdersSeparator(int language) { return language == 3 ? ": " : language < 5 ? " " : " - "; }

// The right edge stays fixed and the left one moves: for left 10, full width 200 and strength 75
// the width is 150 and the bar starts at 60. Strength is held to 0..100, so the bar never leaves
// its frame.
StrengthBar StrengthBarOf(int32_t left, int32_t fullWidth, int strength) {
  const int32_t w = fullWidth * std::clamp(strength, 0, 100) / 100;
  return {left + fullWidth - w, w};
}

void OpenUnitInfoWindow(VU_ID id) {
  auto* unit = vuDatabase != nullptr ? dynamic_cast<UnitClass*>(vuDatabase->Find(id)) : nullptr;
  C_Window* window = screens::Find(kWindow);
  if (unit == nullptr || window == nullptr || !(unit->IsBattalion() || unit->IsBrigade())) return;
  {
    // The lock lives only as long as this block, so it is released before ShowWindow is called at
    // the end.
    const C_WindowLock hold(window);
    DeleteDynamicControls(window);
    gVehicles.Clear();
    Values values;
    if (unit->IsBrigade()) {
      int n = 0;
      // GetElement returning null ends the walk, and n is then the number of elements added, the
      // divisor for Average.
      for (int i = 0; UnitClass* element = unit->GetElement(i); ++i, ++n) {
        AddValues(values, *element);
        gVehicles.AddUnit(*element);
      }
      Average(values, n);
    } else {
      AddValues(values, *unit);
      gVehicles.AddUnit(*unit);
    }
    char name[80] = {};
    unit->GetName(name, sizeof name, 0);
    SetText(*window, 13501, AfterFirstBlank(name));
    if (auto* icon = dynamic_cast<C_Bitmap*>(window->FindControl(13548))) {
      C_ResEntry* image = ClassIconImage(*unit);
      icon->SetImage(image);
      screens::SetShown(icon, image != nullptr);
    }
    char shortName[41] = {};
    unit->GetName(shortName, sizeof shortName, 0);
    SetText(*window, 13544, shortName);
    // Only a battalion shows a parent; for a brigade the line is emptied and hidden. The division
    // is then looked up through the parent if there is one, else through the unit itself.
    UnitClass* parent = unit->IsBattalion() ? unit->GetUnitParent() : nullptr;
    char parentName[41] = {};
    if (parent != nullptr) parent->GetName(parentName, sizeof parentName, 0);
    SetText(*window, 13545, parentName, parent != nullptr);
    DivisionClass* division = GetDivisionOfUnit(parent != nullptr ? parent : unit);
    char divisionName[41] = {};
    if (division != nullptr) division->GetName(divisionName, sizeof divisionName, 0);
    SetText(*window, 13546, divisionName, division != nullptr);
    const TeamClass* team = GetTeamObject(unit->GetTeam());
    SetText(*window, 13502, team != nullptr ? team->GetName() : "");
    // Experience is rated from 60 upwards over a span of 40, so one of the 5 levels is 8 wide: 60
    // gives 1, 85 gives 25 / 8 + 1 = 4, and 92 or more gives 5.
    SetList(*window, 13535, UnitRating(5, ExperienceByte(*unit) - 60, 40));
    SetList(*window, 13503, UnitRating(4, values.first, 100));
    SetList(*window, 13508, UnitRating(4, values.third, 100));
    SetList(*window, 13509, UnitRating(4, values.second, 100));
    const bool visible = OrdersVisible(unit->GetTeam());
    std::string when = "Unknown";
    if (visible) {
      const WayPointClass* waypoint = unit->GetCurrentUnitWP();
      const char* none = MenuStringTableLoaded() ? MenuString(115) : nullptr;
      // Without a current waypoint there is no arrival time, and menu string 115 stands in, or an
      // empty text while the string table is not loaded.
      when = waypoint != nullptr ? GetTimeString(waypoint->GetWPArrivalTime(), true) : (none != nullptr ? none : "");
    }
    SetText(*window, 13511, when);
    SetText(*window, 13518, std::to_string(unit->GetTactic() + 1));
    SetText(*window, 13510, visible ? OrdersText(*window, *unit) : "Unknown");
    ShowStrength(*window, values.strength);
    AddVehicleLines(*window);
  }
  ShowWindow(*window);
}

void OpenDivisionInfoWindow(int32_t divisionId, int country) {
  C_Window* window = screens::Find(kWindow);
  const TeamClass* team = GetTeamObject(country);
  if (window == nullptr || team == nullptr) return;
  DivisionClass* division = GetTeamDivisions(team->Data().team);
  // Number and owner must both match; the team's list alone does not settle the owner.
  while (division != nullptr && !(division->divisionId == divisionId && division->divisionOwner == country)) {
    division = GetNextDivision(division);
  }
  if (division == nullptr) return;
  {
    const C_WindowLock hold(window);
    DeleteDynamicControls(window);
    gVehicles.Clear();
    Values values;
    int n = 0;
    // The first element's team and orders stand for the whole division in the lines further down.
    UnitClass* first = nullptr;
    for (UnitClass* element = division->GetFirstElement(); element != nullptr; element = division->GetNextElement()) {
      if (first == nullptr) first = element;
      if (element->IsBrigade()) {
        // A brigade is broken up into its battalions, each counting once. A brigade of three
        // beside a lone battalion gives n = 4, so the average is per battalion, not per brigade.
        for (int i = 0; UnitClass* battalion = element->GetElement(i); ++i, ++n) {
          AddValues(values, *battalion);
          gVehicles.AddUnit(*battalion);
        }
      } else {
        AddValues(values, *element);
        gVehicles.AddUnit(*element);
        ++n;
      }
    }
    Average(values, n);
    char name[80] = {};
    division->GetName(name, sizeof name, 0);
    SetText(*window, 13501, name);
    SetText(*window, 13544, name);
    SetText(*window, 13545, "", false);
    SetText(*window, 13546, "", false);
    SetText(*window, 13502, team->GetName());
    // Here the team's skill entry is rated over the full 0..100 in steps of 20: 70 gives 3 + 1 =
    // 4.
    SetList(*window, 13535, UnitRating(5, team->Data().skill[2], 100));
    SetList(*window, 13503, UnitRating(4, values.first, 100));
    SetList(*window, 13508, UnitRating(4, values.third, 100));
    SetList(*window, 13509, UnitRating(4, values.second, 100));
    const char* none = MenuStringTableLoaded() ? MenuString(115) : nullptr;
    SetText(*window, 13511, none != nullptr ? none : "");
    SetList(*window, 13512, 0);
    SetText(*window, 13518, "0");
    SetText(*window, 13536, std::to_string(first != nullptr ? first->GetTeam() + 1 : 0));
    const bool visible = first != nullptr && (!g_bHideEnemyOrders || OrdersVisible(first->GetTeam()));
    SetText(*window, 13510, visible ? OrdersText(*window, *first) : "Unknown");
    ShowStrength(*window, values.strength);
    AddVehicleLines(*window);
  }
  ShowWindow(*window);
}

void ShowUnitInfoWindow(VU_ID unit, int32_t divisionItem) {
  if (unit != VU_ID{}) return OpenUnitInfoWindow(unit);
  // The cast to unsigned keeps the shift from dragging in the sign when the top byte is 128 or
  // more. Item 0x02000005 is team 2, division 5.
  const int team = static_cast<int>(static_cast<uint32_t>(divisionItem) >> 24);
  for (DivisionClass* division = GetTeamDivisions(team); division != nullptr; division = GetNextDivision(division)) {
    // The low 16 bits are read as a signed number, so a negative division number matches too. If
    // no division matches, nothing opens.
    if (division->divisionId == static_cast<int16_t>(divisionItem & 0xFFFF)) {
      return OpenDivisionInfoWindow(division->divisionId, division->divisionOwner);
    }
  }
}
