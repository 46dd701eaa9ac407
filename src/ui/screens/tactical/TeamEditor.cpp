// The team window's hook-up, the current team's fields, and adding and removing teams.
#include "ui/screens/tactical/TeamEditor.h"

#include <cstdio>
#include <set>

#include "campaign/Campaign.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampaignText.h"
#include "campaign/objectives/Objective.h"
#include "campaign/teams/Team.h"
#include "ui/controls/C_Box.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/screens/campaign/AirTaskingOrderTree.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/screens/tactical/OwnershipMap.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

using namespace tactical;

constexpr int16_t kEditDone = C_EditBox::kTyped;
constexpr int16_t kSelect = 58;    // C_TYPE_SELECT
// The position carries the meaning: SkillOfItem reads index r as skill 60 + 10r, so this order
// must stay in step with the switch in SkillItem.
constexpr int32_t kSkillItems[] = {40332, 40331, 40330, 40329, 40328};  // 60, 70, 80, 90, 100
constexpr uint8_t kNoCountry = 255;

struct Hook {
  int32_t control;
  C_CallbackFunction callback;
};
// Both skill lists share SkillListCB, which tells them apart by control id. The row buttons are
// absent because HookupTeamWindow computes their ids.
const Hook kHooks[] = {
    {kOwnershipPicture, OwnershipMapCB}, {kPaintTeamButton, OwnershipPaintTeamCB}, {kEraseButton, OwnershipEraseCB},
    {kResetButton, ResetOwnershipCB},    {kRestoreButton, RestoreOwnershipCB},     {kAddTeamButton, AddTeamCB},
    {kDeleteTeamButton, DeleteTeamCB},   {kTeamNameEdit, TeamNameCB},              {kTeamTextEdit, TeamTextCB},
    {kFlagPrevButton, FlagPrevCB},       {kFlagNextButton, FlagNextCB},            {kColourPrevButton, ColourPrevCB},
    {kColourNextButton, ColourNextCB},   {kAirSkillList, SkillListCB},             {kGroundSkillList, SkillListCB},
};

// Accepts null, so a lookup result can be passed straight in. A team object may exist without the
// active flag, which makes this test stricter than a bare null check.
bool Active(const TeamClass* team) { return team != nullptr && (team->GetFlags() & kTeamActive) != 0; }

// Slot 0 counts here as well, unlike in CountTeams, which starts at slot 1 and ignores the active
// flag.
int ActiveTeams() {
  int count = 0;
  for (int slot = 0; slot < kTeamSlots; ++slot) count += Active(GetTeamObject(slot)) ? 1 : 0;
  return count;
}

C_Base* TeamControl(int32_t id) { return Control(kTeamWindow, id); }

// The cast gives null both for a control that is not there and for one of another type; either way
// the field is skipped.
void SetEdit(int32_t id, const char* text) {
  if (auto* edit = dynamic_cast<C_EditBox*>(TeamControl(id))) {
    edit->SetText(text);
    edit->Refresh();
  }
}

// Shows the list item for the skill without altering the team. A value between two items appears
// as the lower one: 75 selects 40331, the item for 70.
void SetList(int32_t id, int skill) {
  if (auto* list = dynamic_cast<C_ListBox*>(TeamControl(id))) {
    list->SetValue(SkillItem(skill));
    list->Refresh();
  }
}

void ShowCurrentTeamOnPanels() {
  const TeamClass* team = GetTeamObject(TacticalScreens().currentTeam);
  for (const int32_t windowId : kPanelWindows) {
    if (auto* button = dynamic_cast<C_Button*>(Control(windowId, kPanelTeamButton))) {
      // The button's state number is the team slot. SetEditorTeamFlags loads each active team's
      // flag picture under its slot number, so choosing a state chooses a flag.
      button->SetState(static_cast<int16_t>(TacticalScreens().currentTeam));
      button->Refresh();
    }
    if (auto* box = dynamic_cast<C_Box*>(Control(windowId, kPanelColourBox)); box != nullptr && team != nullptr) {
      box->SetColor(ColourOfNumber(team->Data().colour));
      box->Refresh();
    }
  }
}

// The removed team's units and objectives (only theirs) go to the highest team left.
void HandOverEntities(const std::set<CampBaseClass*>& entities) {
  // Searches from slot 7 down and stops at the first team object, so with teams 0, 2 and 5 left
  // the heir is 5. If no team is left the entities keep their old owner number.
  int heir = -1;
  for (int slot = kTeamSlots - 1; slot >= 0 && heir < 0; --slot) {
    if (GetTeamObject(slot) != nullptr) heir = slot;
  }
  if (heir < 0) return;
  for (CampBaseClass* entity : entities) {
    entity->SetOwner(static_cast<uint8_t>(heir));
    // Objectives hold a home owner besides the current owner; both are set, or the home owner
    // would still name the removed team.
    if (auto* objective = dynamic_cast<ObjectiveClass*>(entity)) objective->SetHomeOwner(static_cast<uint8_t>(heir));
  }
}

// The set keeps an entity once even if more than one of the three walks delivers it. It holds
// plain pointers and owns nothing.
std::set<CampBaseClass*> EntitiesOf(int slot) {
  std::set<CampBaseClass*> owned;
  const auto collect = [&](CampBaseClass* entity) {
    if (entity != nullptr && entity->GetOwner() == slot) owned.insert(entity);
  };
  ForEachRealUnit(collect);
  ForEachParentUnit(collect);
  ForEachObjective(collect);
  return owned;
}

void SetPlayerCountry(int team) {
  if (VortanSessionEntity* session = LocalSession()) session->SetCountry(static_cast<uint8_t>(team));
}

}  // namespace

void HookupTeamWindow(C_Window* window) {
  // Any window other than the team window is left untouched, so the control ids are only looked up
  // where they belong.
  if (window == nullptr || window->GetID() != kTeamWindow) return;
  for (const Hook& hook : kHooks) {
    if (C_Base* control = window->FindControl(hook.control)) control->SetCallback(hook.callback);
  }
  // Row ids advance by two because button and colour box ids alternate: row 3 has button 18317 and
  // box 18318.
  for (int row = 0; row < kTeamSlots; ++row) {
    if (C_Base* button = window->FindControl(kTeamRowButton + 2 * row)) button->SetCallback(TeamButtonCB);
  }
}

void FillTeamEditor(int team) {
  // The range is tested before the lookup. The active flag is not asked for, so an existing but
  // inactive team can be shown too.
  const TeamClass* object = team >= 0 && team < kTeamSlots ? GetTeamObject(team) : nullptr;
  if (object == nullptr || Window(kTeamWindow) == nullptr) return;
  const TeamData& data = object->Data();
  if (auto* flag = dynamic_cast<C_Button*>(TeamControl(kTeamFlagButton))) {
    flag->SetImageID(0, FlagPicturesOf(data.flag).small);
    flag->Refresh();
  }
  if (auto* box = dynamic_cast<C_Box*>(TeamControl(kTeamColourBox))) {
    box->SetColor(ColourOfNumber(data.colour));
    box->Refresh();
  }
  SetList(kAirSkillList, data.skill[0]);
  SetList(kGroundSkillList, data.skill[1]);
  SetEdit(kTeamNameEdit, data.name);
  SetEdit(kTeamTextEdit, data.motto);
}

int32_t SkillItem(int skill) {
  // Integer division groups the values in tens: 85 gives 2 and so the item for 80. Anything under
  // 70, and anything from 110 up, takes the default item, the one for 60.
  switch ((skill - 60) / 10) {
    case 1: return 40331;
    case 2: return 40330;
    case 3: return 40329;
    case 4: return 40328;
    default: return 40332;
  }
}

int SkillOfItem(int32_t item) {
  // The inverse of SkillItem for the five items: 40329 sits at index 3 and gives 90. An unknown
  // item counts as 60.
  for (int r = 0; r < static_cast<int>(std::size(kSkillItems)); ++r) {
    if (kSkillItems[r] == item) return r * 10 + 60;
  }
  return 60;
}

void SkillListCB(int32_t id, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  TeamClass* team = GetTeamObject(TacticalScreens().currentTeam);
  // One test covers a wrong event, a control that is no list box and a current slot with no team.
  // After it the value goes directly into the team's data.
  if (event != kSelect || list == nullptr || team == nullptr) return;
  const auto skill = static_cast<uint8_t>(SkillOfItem(list->GetValue()));
  if (id == kAirSkillList) team->Data().skill[0] = skill;
  if (id == kGroundSkillList) team->Data().skill[1] = skill;
}

void TeamButtonCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease || control == nullptr) return;
  TacticalState& state = TacticalScreens();
  // ShowRow stores the team slot as the button's user number, since rows are packed and a row's
  // position does not identify its team. Zero, which hidden rows carry, and values outside the
  // slots select team 1.
  const auto team = control->GetUserNumber(0);
  state.currentTeam = static_cast<uint8_t>(team <= 0 || team >= kTeamSlots ? 1 : team);
  state.paintTeam = state.currentTeam;
  // The current team has to be set before these calls: FillTeamButtons compares each slot with it
  // to decide which button appears selected.
  FillTeamEditor(state.currentTeam);
  FillTeamButtons();
  SetPlayerCountry(state.currentTeam);
  ShowCurrentTeamOnPanels();
}

void AddTeamCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  int slot = 0;
  // Slot 0 is never handed out, which lets 0 mean that nothing was found. With slots 1, 2 and 4
  // taken the new team gets 3.
  for (int s = 1; s < kTeamSlots && slot == 0; ++s) {
    if (GetTeamObject(s) == nullptr) slot = s;
  }
  if (slot == 0) {
    UIMessageWindowById(kTeamsFullTitle, kTeamsFullText, nullptr, CloseWindowGroupCB);
    return;
  }
  TacticalState& state = TacticalScreens();
  state.currentTeam = state.paintTeam = static_cast<uint8_t>(slot);
  AddNewTeam(slot, kRelationOthers);
  TeamClass* team = GetTeamObject(slot);
  if (team == nullptr) return;
  // The flags are added to those already present. Without the active one FillTeamButtons would
  // give the team no row.
  team->SetFlags(static_cast<uint16_t>(team->GetFlags() | kTeamActive | kTeamAddedByEditor));
  TeamData& data = team->Data();
  data.flag = static_cast<uint8_t>(FirstFreeFlag());
  MarkFlag(data.flag, true);
  data.colour = static_cast<uint8_t>(FirstFreeColour());
  MarkColour(data.colour, true);
  // snprintf cuts a long localised text to the buffer and still ends it with a zero. Slot 3 yields
  // the text followed by " #3".
  char name[TeamData::kNameSize + 1];
  std::snprintf(name, sizeof name, "%s #%1ld", IndexedString(kNewTeamNameText).c_str(), static_cast<long>(slot));
  team->SetName(name);
  team->SetMotto(" ");
  // Fills the new team's own relations for all eight slots, empty ones included: 1 towards itself,
  // 5 towards the others.
  for (int other = 0; other < kTeamSlots; ++other) team->StoreRelation(other, other == slot ? kRelationSelf : kRelationOthers);
  // Must follow the colour assignment, because the map images are chosen from the colour stored in
  // the team.
  SetTeamMapColours(slot);
  RefreshTeamPanels();
  FillTeamEditor(slot);
  FillTeamButtons();
  RefreshOwnershipImages();
  RefreshScores();
}

void DeleteTeamCB(int32_t, int16_t event, C_Base*) {
  // Demands two active teams, so that deleting one cannot leave the engagement without any.
  if (event != kRelease || ActiveTeams() < 2) return;
  TacticalState& state = TacticalScreens();
  const int removed = state.currentTeam;
  if (TeamClass* team = GetTeamObject(removed)) {
    // The flag and colour are released while the team object can still be read.
    MarkFlag(team->Data().flag, false);
    MarkColour(team->Data().colour, false);
    // Ownership is collected before the removal, while the slot number still identifies the team's
    // entities. The heir is looked for afterwards, among the teams that remain.
    const std::set<CampBaseClass*> owned = EntitiesOf(removed);
    RemoveTeam(removed);
    SetTeamMapColours(removed);
    HandOverEntities(owned);
  }
  int next = removed;
  // Steps down through the slots and wraps from 1 to 7, passing over slot 0. After removing 3 with
  // slot 2 empty, team 1 becomes current; after removing 1 the search begins at 7.
  do {
    next = next <= 1 ? kTeamSlots - 1 : next - 1;
  } while (next != removed && GetTeamObject(next) == nullptr);
  state.currentTeam = static_cast<uint8_t>(next);
  const VortanSessionEntity* session = LocalSession();
  if (session != nullptr && session->GetTeam() == next) {
    SetPlayerCountry(kNoCountry);
    for (int slot = 0; slot < kTeamSlots; ++slot) {
      if (GetTeamObject(slot) != nullptr) SetPlayerCountry(slot);
    }
  }
  RefreshTeamPanels();
  state.paintTeam = state.currentTeam;
  FillTeamEditor(state.currentTeam);
  FillTeamButtons();
  RefreshScores();
}

void TeamNameCB(int32_t, int16_t event, C_Base* control) {
  auto* edit = dynamic_cast<C_EditBox*>(control);
  TeamClass* team = GetTeamObject(TacticalScreens().currentTeam);
  // The name is taken over on event 0 as well as on the typed event, whereas TeamTextCB reacts to
  // the typed event alone.
  if ((event != 0 && event != kEditDone) || edit == nullptr || team == nullptr) return;
  // A null text from the edit box is stored as an empty name.
  team->SetName(edit->GetText() != nullptr ? edit->GetText() : "");
  UpdateTeamGroupName(TacticalScreens().currentTeam);
  RefreshTeamLists();
}

void TeamTextCB(int32_t, int16_t event, C_Base* control) {
  auto* edit = dynamic_cast<C_EditBox*>(control);
  TeamClass* team = GetTeamObject(TacticalScreens().currentTeam);
  if (event != kEditDone || edit == nullptr || team == nullptr) return;
  team->SetMotto(edit->GetText() != nullptr ? edit->GetText() : "");
}
