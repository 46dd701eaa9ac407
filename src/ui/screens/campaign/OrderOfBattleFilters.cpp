// The order-of-battle window's set-up, its team and category filters and its callbacks.
#include <cstdio>
#include <new>
#include <string>

#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampBase.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/base/Division.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/C_Box.h"
#include "ui/controls/C_EntityItem.h"
#include "ui/controls/C_SquadronItem.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/CampaignScreenServices.h"
#include "ui/screens/campaign/OrderOfBattleTables.h"
#include "ui/screens/campaign/OrderOfBattleTree.h"
#include "ui/screens/map/C_Map.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/LocalSession.h"
#include "vu/core/VuDatabase.h"

// The item callbacks below set either this or the division ID and clear the other. GotoUnitCB and
// UnitInfoCB look at the entity first, so a leftover entity would hide a selected division.
VU_ID gSelectedOobEntity{};
int32_t gSelectedOobDivision = 0;

namespace {

constexpr int kEngagementGame = 3;
constexpr int32_t kCategoryTexts[4] = {96, 97, 98, 99};
constexpr int32_t kSideTexts[kOobCountries] = {101, 100, 100, 118, 119, 120, 102, 101};
constexpr int32_t kHeaderTitleX = 35, kHeaderIconX = 15, kBermudaSize = 40;
constexpr uint32_t kLabelColour = 0xE0E0E0;

// Answers null for a number outside the team table as well as for an empty slot, so callers have a
// single test to make.
TeamClass* TeamObject(int country) {
  return country >= 0 && country < kNumTeams ? TeamInfo[static_cast<size_t>(country)] : nullptr;
}

bool Active(const TeamClass* team) { return team != nullptr && (team->GetFlags() & TeamFlag::active) != 0; }

C_Button* ButtonOf(C_Window& window, int32_t id) { return dynamic_cast<C_Button*>(window.FindControl(id)); }

// A button missing from the window counts as not pressed.
bool Pressed(C_Window& window, int32_t id) {
  const C_Base* button = window.FindControl(id);
  return button != nullptr && button->GetState() != 0;
}

bool Shown(const C_Base* control) { return control != nullptr && (control->GetFlags() & C_BIT_INVISIBLE) == 0; }

void Show(C_Base* control, bool on) {
  if (control == nullptr) return;
  if (on) {
    control->SetFlagBitOff(C_BIT_INVISIBLE);
  } else {
    control->SetFlagBitOn(C_BIT_INVISIBLE);
  }
}

// Each position takes two IDs, the button and then its colour box: position 3 has the button at
// first + 6 and the box at first + 7. The position is not the country, which is kept in the
// button's user number 0.
int32_t TeamButton(int n) { return kOobFirstTeamButton + 2 * n; }
int32_t CategoryButton(int k) { return kOobFirstCategoryButton + k; }

std::string SideName(int country) {
  if (LocalGameType() == kEngagementGame) {
    const TeamClass* team = TeamObject(country);
    return team != nullptr ? team->GetName() : "";
  }
  // The mask keeps the index within the eight texts.
  return MenuString(kSideTexts[country & 7]);
}

std::string HeaderTitle(int country, int k) {
  char title[128];
  // A title too long for the buffer is cut by snprintf, not written past its end.
  std::snprintf(title, sizeof title, "%s : %s", MenuString(kCategoryTexts[k]), SideName(country).c_str());
  return title;
}

C_Base* MakeHeader(const C_TreeList& tree, int country, int k) {
  const int32_t id = OobHeaderID(country, kOobCategories[k]);
  // The nothrow form answers a failed allocation with null, so that a plain text label can take
  // the header's place under the same ID.
  auto* header = new (std::nothrow) C_EntityItem();
  if (header == nullptr) {
    auto* label = new C_Text();
    label->Setup(id, C_TYPE_NORMAL);
    label->SetFont(tree.GetFont());
    label->SetFixedWidth(kBermudaSize);
    label->SetText("Bermuda Triangle");
    label->SetFGColor(kLabelColour);
    return label;
  }
  header->Setup(id, C_TYPE_NORMAL, C_EntityItem::kHeaderLayout, 1);
  header->SetFont(tree.GetFont());
  header->SetIcon(kHeaderIconX, gImageList != nullptr ? gImageList->GetImage(kOobHeaderImages + k) : nullptr);
  // OwnerOf reads the country back from this user number.
  header->SetUserNumber(0, country);
  header->SetText(0, kHeaderTitleX, 0, HeaderTitle(country, k).c_str());
  return header;
}

// Can be called again for a header already in the tree: it is then kept with its children, and
// only its title and visibility are renewed.
void SetUpHeader(C_TreeList& tree, C_Window& window, int country, int k) {
  const int32_t id = OobHeaderID(country, kOobCategories[k]);
  C_TreeList::Item* item = tree.Find(id);
  if (item == nullptr) {
    C_Base* header = MakeHeader(tree, country, k);
    item = tree.CreateItem(id, C_TYPE_MENU, header);
    // Until AddItem succeeds, item and header still belong to this function, so both are freed
    // here on failure. Deleting a null item does nothing.
    if (item == nullptr || tree.AddItem(tree.GetRoot(), item) == 0) {
      delete item;
      header->Cleanup();
      delete header;
      return;
    }
    // The link back from row to item lets OrderOfBattleItemCB get from a clicked row to its tree
    // ID.
    if (auto* row = dynamic_cast<C_EntityItem*>(header)) row->SetTreeItem(item);
  } else if (auto* row = dynamic_cast<C_EntityItem*>(item->control)) {
    row->SetText(0, HeaderTitle(country, k).c_str());
  }
  // A header needs both its country's filter and its category button to be on.
  Show(item->control, OrderOfBattleFilter(country) && Pressed(window, CategoryButton(k)));
}

// The button of the next country shown: flag images, help text, country; its colour box.
void SetUpTeamButton(C_Window& window, int n, int country) {
  const TeamClass* own = TeamObject(country);
  const TeamClass* team = TeamObject(GetCountryTeam(country));
  // A country whose team has no object stands for itself. The country's own object must exist,
  // which SetupOrderOfBattle checks before the call.
  if (team == nullptr) team = own;
  if (C_Button* button = ButtonOf(window, TeamButton(n))) {
    const TeamFlagImages flags = TeamFlagImagesOf(team->Data().flag);
    button->SetImageID(C_STATE_0, flags.off);
    button->SetImageID(C_STATE_1, flags.on);
    Show(button, true);
    if (gStringTable != nullptr) button->SetHelpText(gStringTable->AddString(team->GetName()));
    button->SetUserNumber(0, country);
    // The filter follows the state the button already has, so a repeated set-up keeps the player's
    // choice.
    SetOrderOfBattleFilter(country, button->GetState() != 0);
    button->Refresh();
  }
  if (C_Base* box = window.FindControl(TeamButton(n) + 1)) {
    // The box takes the colour of an active team, otherwise that of the country itself.
    const TeamClass* colours = Active(team) ? team : own;
    if (auto* fill = dynamic_cast<C_Box*>(box)) fill->SetColor(TeamColourOf(colours->Data().colour));
    Show(box, true);
    box->Refresh();
  }
}

void LayOut(C_TreeList& tree) {
  tree.RecalcSize();
  if (C_Window* window = tree.GetParent()) window->RefreshClient(tree.GetClient());
}

// A missing item or control gives -1, which matches no country.
int OwnerOf(const C_TreeList::Item* item) {
  return item != nullptr && item->control != nullptr ? item->control->GetUserNumber(0) : -1;
}

bool IsEntry(const C_TreeList::Item* item) { return item != nullptr && dynamic_cast<C_EntityItem*>(item->control) != nullptr; }

// Visits the given item, its following siblings and everything below them, parents before
// children. Callers start from item->child to leave out the item itself and its siblings. The
// links are read after the call, so f must not delete the item.
template <class F>
void ForSubtree(C_TreeList::Item* first, F&& f) {
  for (C_TreeList::Item* item = first; item != nullptr; item = item->next) {
    f(item);
    ForSubtree(item->child, f);
  }
}

// Looks at each entry's own invisible flag only, not at whether a row above it is hidden.
bool SubtreeHasVisibleOther(C_TreeList::Item* item, int country) {
  bool found = false;
  ForSubtree(item->child, [&](C_TreeList::Item* entry) {
    found = found || (IsEntry(entry) && OwnerOf(entry) != country && Shown(entry->control));
  });
  return found;
}

bool SubtreeHasOwned(C_TreeList::Item* item, int country) {
  bool found = false;
  ForSubtree(item->child, [&](C_TreeList::Item* entry) { found = found || (IsEntry(entry) && OwnerOf(entry) == country); });
  return found;
}

// The entries owned by the country in the two levels below the item.
void ShowOwnedBelow(C_TreeList::Item* item, int country, bool on) {
  for (C_TreeList::Item* child = item->child; child != nullptr; child = child->next) {
    if (OwnerOf(child) == country) Show(child->control, on);
    for (C_TreeList::Item* grandchild = child->child; grandchild != nullptr; grandchild = grandchild->next) {
      if (OwnerOf(grandchild) == country) Show(grandchild->control, on);
    }
  }
}

// Entries hang under team headers, so a country's rows can be under another country's header and
// the walk goes through the headers of several countries, not just one.
void FilterChildren(C_TreeList& tree, int country, bool pressed) {
  for (int j = 1; j < kOobCountries; ++j) {
    for (const uint32_t category : kOobCategories) {
      C_TreeList::Item* header = tree.Find(OobHeaderID(j, category));
      for (C_TreeList::Item* child = header != nullptr ? header->child : nullptr; child != nullptr; child = child->next) {
        const bool owned = OwnerOf(child) == country && IsEntry(child);
        if (!pressed) {
          // An owned row goes only when nothing visible of another country is below it. If country
          // 2 is released while its row has a visible row of country 5 beneath, the row stays and
          // only the rows of country 2 below it are hidden.
          if (owned && !SubtreeHasVisibleOther(child, country)) {
            Show(child->control, false);
          } else {
            ShowOwnedBelow(child, country, false);
          }
        } else if (owned || SubtreeHasOwned(child, country)) {
          // A row of another country is shown too when it has owned entries below, so that these
          // do not sit under a hidden row.
          Show(child->control, true);
          ShowOwnedBelow(child, country, true);
        }
      }
    }
  }
}

bool OtherButtonOfTeamPressed(C_Window& window, const C_Base* released, int team) {
  for (int n = 0; n < kOobCountries; ++n) {
    const C_Base* button = window.FindControl(TeamButton(n));
    // Hidden buttons are skipped because SetupOrderOfBattle only makes unused ones invisible; they
    // may still carry a pressed state and a country from before.
    if (button == nullptr || button == released || !Shown(button) || button->GetState() == 0) continue;
    if (GetCountryTeam(button->GetUserNumber(0)) == team) return true;
  }
  return false;
}

void EnableButton(C_Window* window, int32_t id, bool on) {
  C_Base* button = window != nullptr ? window->FindControl(id) : nullptr;
  if (button == nullptr) return;
  if (on) {
    button->SetFlagBitOn(C_BIT_ENABLED);
  } else {
    button->SetFlagBitOff(C_BIT_ENABLED);
  }
  button->Refresh();
}

// Null for an empty ID, a missing database, an ID no longer found or an entity that is not a unit.
UnitClass* UnitOf(VU_ID id) {
  return vuDatabase != nullptr && id != VU_ID{} ? dynamic_cast<UnitClass*>(vuDatabase->Find(id)) : nullptr;
}

bool HiddenEnemyTeam(int team) {
  const int viewing = OrderOfBattleViewingTeam();
  // The viewing team is tested before it is passed to GetRelations, as it can be negative.
  // Relation 3 counts as an enemy here, relation 2 does not.
  return !TheCampaign.HasFlags(CampFlag::teEdit) && g_bHideEnemyOrders && viewing >= 0 && GetRelations(viewing, team) > 2;
}

bool SpottedByViewer(CampBaseClass& entity) {
  const int viewing = OrderOfBattleViewingTeam();
  return viewing >= 0 && entity.IsSpottedBy(static_cast<uint8_t>(viewing));
}

// Goes down into brigades, so a spotted battalion inside a brigade counts for the parent. The
// parent's own spotting is not looked at.
bool AnyElementSpotted(UnitClass& parent) {
  for (int i = 0; i < parent.GetElementCount(); ++i) {
    UnitClass* element = parent.GetElement(i);
    if (element != nullptr && (SpottedByViewer(*element) || (element->IsBrigade() && AnyElementSpotted(*element)))) {
      return true;
    }
  }
  return false;
}

DivisionClass* DivisionOfID(int32_t id) {
  // The top byte holds the team and the low 16 bits the division number: 0x03000007 is division 7
  // of team 3. The shift is done unsigned so that a set top bit cannot make the team negative.
  const int team = static_cast<int>(static_cast<uint32_t>(id) >> 24);
  for (DivisionClass* division = GetTeamDivisions(team); division != nullptr; division = GetNextDivision(division)) {
    if (division->divisionId == static_cast<int16_t>(id & 0xFFFF)) return division;
  }
  return nullptr;
}

bool DivisionSpotted(const DivisionClass& division) {
  for (const VU_ID& id : division.units) {
    UnitClass* unit = UnitOf(id);
    if (unit != nullptr && (SpottedByViewer(*unit) || AnyElementSpotted(*unit))) return true;
  }
  return false;
}

// The tree is cleared first, since clearing it afterwards would also undo this row's selection.
void SelectAlone(C_Base* control) {
  if (C_TreeList* tree = OrderOfBattleTree()) tree->SetAllControlStates(0, tree->GetRoot());
  control->SetState(1);
}

// The rules that keep hidden enemies' positions and details from the viewing team.
void ApplyEntityRules(C_Window* window, CampBaseClass& entity) {
  const int team = GetCountryTeam(entity.GetOwner());
  if (!HiddenEnemyTeam(team)) return;
  auto* unit = dynamic_cast<UnitClass*>(&entity);
  bool info = true, go = true;
  // A hidden enemy brigade never offers its details, but can be gone to once one of its elements
  // is spotted. An unspotted battalion or task force offers neither, and other entities keep both
  // buttons.
  if (unit != nullptr && entity.IsBrigade()) {
    info = false;
    go = AnyElementSpotted(*unit);
  } else if ((entity.IsBattalion() || entity.IsTaskForce()) && !SpottedByViewer(entity)) {
    info = go = false;
  }
  EnableButton(window, kOobInfoButton, info);
  EnableButton(window, kOobGotoButton, go);
  // With both buttons off the selection is dropped too, so the goto and info callbacks find
  // nothing to act on. A brigade with a spotted element stays selected for the goto button.
  if (!info && !go) gSelectedOobEntity = VU_ID{};
}

void CentreOn(CampBaseClass& entity) {
  C_Map* map = gMapMgr;
  if (map == nullptr) return;
  // The axes are swapped and one is turned round: the entity's Y is the map's horizontal position,
  // and its X is counted from the opposite edge. With a map height of 1000, X = 300 becomes 700.
  map->CenterOnPosition(static_cast<float>(entity.YPos()), map->MapHeightFeet() - static_cast<float>(entity.XPos()));
  map->Refresh();
}

// The window's buttons and tree answer with the callbacks here.
void HookUpWindow(C_Window& window, C_TreeList* tree) {
  for (int n = 0; n < kOobCountries; ++n) {
    if (C_Base* button = window.FindControl(TeamButton(n))) button->SetCallback(TeamFilterCB);
  }
  for (int k = 0; k < 4; ++k) {
    if (C_Base* button = window.FindControl(CategoryButton(k))) button->SetCallback(CategoryFilterCB);
  }
  if (C_Base* button = window.FindControl(kOobGotoButton)) button->SetCallback(GotoUnitCB);
  if (C_Base* button = window.FindControl(kOobInfoButton)) button->SetCallback(UnitInfoCB);
  if (tree != nullptr) tree->SetCallback(RefreshTreeCB);
}

}  // namespace

void SetupOrderOfBattle() {
  C_Window* window = OrderOfBattleWindow();
  if (window == nullptr) return;
  C_TreeList* tree = OrderOfBattleTree();
  HookUpWindow(*window, tree);
  int next = 0;
  bool shown[kOobCountries] = {};
  for (int country = 0; country < kOobCountries; ++country) {
    const TeamClass* own = TeamObject(country);
    // An inactive country is left out only if it is its own team. Inactive country 4 in team 2
    // still gets a button; inactive country 4 in team 4 does not.
    if (own == nullptr || (!Active(own) && own->GetTeam() == country)) {
      SetOrderOfBattleFilter(country, false);
      continue;
    }
    // Buttons are handed out without gaps, so a skipped country leaves no hole in the row.
    SetUpTeamButton(*window, next++, country);
    shown[country] = true;
  }
  for (int n = next; n < kOobCountries; ++n) {
    Show(window->FindControl(TeamButton(n)), false);
    Show(window->FindControl(TeamButton(n) + 1), false);
  }
  // This needs a loop of its own after the buttons, because SetUpHeader reads the filters that
  // SetUpTeamButton has stored.
  for (int country = 0; tree != nullptr && country < kOobCountries; ++country) {
    if (!shown[country]) continue;
    for (int k = 0; k < 4; ++k) SetUpHeader(*tree, *window, country, k);
  }
  if (tree != nullptr) LayOut(*tree);
  window->RefreshWindow();
}

void TeamFilterCB(int32_t, int16_t event, C_Base* control) {
  C_Window* window = OrderOfBattleWindow();
  C_TreeList* tree = OrderOfBattleTree();
  if (event != C_TYPE_LMOUSEUP || control == nullptr || window == nullptr || tree == nullptr) return;
  C_WindowLock lock(window);
  const int country = control->GetUserNumber(0);
  const int team = GetCountryTeam(country);
  const bool pressed = control->GetState() != 0;
  SetOrderOfBattleFilter(country, pressed);
  for (int k = 0; k < 4; ++k) {
    // Headers are looked up by team, while the filter above is stored by country.
    C_TreeList::Item* header = tree->Find(OobHeaderID(team, kOobCategories[k]));
    if (header == nullptr) continue;
    if (pressed && Pressed(*window, CategoryButton(k))) Show(header->control, true);
    // If countries 2 and 5 are both in team 2, releasing 5 leaves the team's headers in place
    // while the button of 2 is still pressed.
    if (!pressed && !OtherButtonOfTeamPressed(*window, control, team)) Show(header->control, false);
  }
  FilterChildren(*tree, country, pressed);
  // The layout comes last, once all the visibility flags are settled.
  LayOut(*tree);
}

void CategoryFilterCB(int32_t, int16_t event, C_Base* control) {
  C_Window* window = OrderOfBattleWindow();
  C_TreeList* tree = OrderOfBattleTree();
  if (event != C_TYPE_LMOUSEUP || control == nullptr || window == nullptr || tree == nullptr) return;
  const int k = control->GetID() - kOobFirstCategoryButton;
  if (k < 0 || k > 3) return;
  C_WindowLock lock(window);
  const uint32_t category = kOobCategories[k];
  if (control->GetState() != 0) {
    for (int n = 0; n < kOobCountries; ++n) {
      const C_Base* button = window->FindControl(TeamButton(n));
      // Shown is false for a missing button, which also guards the GetState call after it.
      if (!Shown(button) || button->GetState() == 0) continue;
      C_TreeList::Item* header = tree->Find(OobHeaderID(GetCountryTeam(button->GetUserNumber(0)), category));
      if (header != nullptr) Show(header->control, true);
    }
  } else {
    // Releasing needs no team: the top-level items whose ID carries the category bit are hidden,
    // whoever owns them.
    for (C_TreeList::Item* item = tree->GetRoot(); item != nullptr; item = item->next) {
      if ((static_cast<uint32_t>(item->id) & category) != 0) Show(item->control, false);
    }
  }
  LayOut(*tree);
}

void OrderOfBattleItemCB(int32_t, int16_t event, C_Base* control) {
  auto* row = dynamic_cast<C_EntityItem*>(control);
  if (event != C_TYPE_LMOUSEUP || row == nullptr) return;
  C_Window* window = OrderOfBattleWindow();
  SelectAlone(row);
  // Both buttons are switched on first and the rules below only take away, so nothing is left over
  // from the previous selection.
  EnableButton(window, kOobGotoButton, true);
  EnableButton(window, kOobInfoButton, true);
  const C_TreeList::Item* item = row->GetTreeItem();
  if (item != nullptr && IsOobDivisionID(item->id)) {
    gSelectedOobDivision = item->id;
    gSelectedOobEntity = VU_ID{};
    DivisionClass* division = DivisionOfID(item->id);
    if (division == nullptr || !HiddenEnemyTeam(division->Team())) return;
    EnableButton(window, kOobInfoButton, false);
    if (!DivisionSpotted(*division)) {
      EnableButton(window, kOobGotoButton, false);
      // Without a spotted unit the division is deselected as well, which leaves both callbacks
      // without a target.
      gSelectedOobDivision = 0;
    }
    return;
  }
  gSelectedOobEntity = row->GetVUID();
  gSelectedOobDivision = 0;
  auto* entity = vuDatabase != nullptr ? dynamic_cast<CampBaseClass*>(vuDatabase->Find(row->GetVUID())) : nullptr;
  if (entity != nullptr) ApplyEntityRules(window, *entity);
}

void SquadronItemCB(int32_t, int16_t event, C_Base* control) {
  auto* row = dynamic_cast<C_SquadronItem*>(control);
  if (event != C_TYPE_LMOUSEUP || row == nullptr) return;
  SelectAlone(row);
  gSelectedOobEntity = row->GetVUID();
  gSelectedOobDivision = 0;
}

void GotoUnitCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  if (gSelectedOobEntity != VU_ID{}) {
    // The ID is looked up again on each click, since the entity may have gone since it was
    // selected. In that case nothing happens, and the division is not tried instead.
    auto* entity = vuDatabase != nullptr ? dynamic_cast<CampBaseClass*>(vuDatabase->Find(gSelectedOobEntity)) : nullptr;
    if (entity != nullptr && (entity->IsUnit() || entity->IsObjective())) CentreOn(*entity);
    return;
  }
  DivisionClass* division = gSelectedOobDivision != 0 ? DivisionOfID(gSelectedOobDivision) : nullptr;
  if (UnitClass* representative = division != nullptr ? DivisionRepresentative(*division) : nullptr) CentreOn(*representative);
}

void UnitInfoCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  if (gSelectedOobEntity != VU_ID{}) {
    auto* entity = vuDatabase != nullptr ? dynamic_cast<CampBaseClass*>(vuDatabase->Find(gSelectedOobEntity)) : nullptr;
    if (entity == nullptr) return;
    // Squadrons have their own window, objectives and task forces open the recon view, and other
    // entities get the unit window. A division goes to that same window with an empty entity ID
    // and its own number.
    if (entity->IsSquadron()) {
      ShowSquadronWindow(gSelectedOobEntity);
    } else if (entity->IsObjective() || entity->IsTaskForce()) {
      ShowReconEntity(gSelectedOobEntity);
    } else {
      ShowUnitInfoWindow(gSelectedOobEntity, 0);
    }
    return;
  }
  if (gSelectedOobDivision != 0) ShowUnitInfoWindow(VU_ID{}, gSelectedOobDivision);
}

void RefreshTreeCB(int32_t, int16_t, C_Base* control) {
  if (control != nullptr && control->GetParent() != nullptr) control->GetParent()->RefreshClient(control->GetClient());
}
