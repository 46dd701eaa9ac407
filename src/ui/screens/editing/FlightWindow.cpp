/*
 * Fills the flight window as a chain of lists in which each choice refills those that depend on
 * it. Opening sets the position, target and aircraft in the shared editing state. The aircraft
 * then refills missions and squadrons, the mission refills targets and sizes, and the squadron
 * refills airbases and sets the skill. The callbacks are called directly to drive this, so a
 * list's value must be set before its callback runs. Walks over the campaign's entity lists hold
 * campCritical.
 */
#include <algorithm>
#include <limits>
#include <string>

#include "app/NamedCriticalSection.h"
#include "vortlib/entities/GameThreads.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampaignText.h"
#include "campaign/objectives/CampaignTextFormat.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "ui/controls/C_ListBox.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/data/PlaneTable.h"
#include "ui/screens/editing/EditingState.h"
#include "ui/screens/editing/MissionRules.h"
#include "ui/screens/editing/PackageWindow.h"
#include "ui/screens/map/MapOptions.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace editing {

namespace {

constexpr int32_t kErrorTitle = 242, kNoAircraftText = 404, kNewSquadronText = 151, kNoTargetText = 257;
constexpr const char* kTooManyFlights = "A package can consist of a maximum of 5 flights only!";
constexpr int kAwacs = 26, kFac = 19, kJstar = 27, kTanker = 28;
constexpr int kFriendlyAirbaseRole = 9;
constexpr uint8_t kHelicopterUnitType = 5;
constexpr int kTimingFromButton = 1, kTimingFromMap = 4;
constexpr CampaignTime kMapTimeOnTargetDelay = 60000;

bool EditMode() { return TheCampaign.HasFlags(CampFlag::teEdit); }

// Follows the list's present order, so the answer can differ before and after SortItems. An empty
// list gives 0.
int32_t FirstItem(const C_ListBox* list) {
  const C_ListBox::Node* first = list->GetItemList();
  return first != nullptr && first->item != nullptr ? first->item->GetID() : 0;
}

// Only empties the list; the caller adds the new items. Null is accepted because a window may lack
// the control.
void Refill(C_ListBox* list) {
  if (list != nullptr) list->RemoveAllItems();
}

void Choose(C_ListBox* list, int32_t value) {
  if (list == nullptr) return;
  list->SetValue(value);
  list->Refresh();
}

// The list's callback, run once as a choice in it would.
void RunChoice(C_ListBox* list, C_CallbackFunction callback) {
  if (list == nullptr) return;
  // Installed as well as called, so the player's later choices take the same path as this first
  // one.
  list->SetCallback(callback);
  callback(list->GetID(), kListChosen, list);
}

// Flights are labelled by callsign, other entities by name. The buffer starts zeroed, so it reads
// as an empty string until a name is written.
std::string EntityLabel(CampBaseClass& entity) {
  if (auto* flight = dynamic_cast<FlightClass*>(&entity)) {
    return GetFlightCallsignText(flight->GetCallsignId(), flight->GetCallsignNumber());
  }
  char name[80] = {};
  entity.GetName(name, sizeof name, 0);
  return name;
}

const UnitClassData* AircraftData(int aircraftType) {
  const ClassTableEntry* entry = GetClassEntry(aircraftType);
  // The kind is tested before the cast, which is valid only for unit data. The entry is looked up
  // by type id but the data by class index, 100 lower: type 350 reads index 250.
  if (entry == nullptr || entry->dataType != ClassDataKind::unit) return nullptr;
  return static_cast<const UnitClassData*>(GetClassDataPtr(aircraftType - 100));
}

// Objectives of the type friendly to the team, as list items.
void AddFriendlyAirbases(C_ListBox& list, int team, int type, CampBaseClass** nearest, float* best) {
  // The caller holds campCritical and starts best at the largest float. Both nearest and best
  // carry over between calls, so several objective types compete for one nearest base.
  const EditingState& state = Editing();
  ForEachCampEntityIn(AllObjList, [&](CampBaseClass* objective) {
    if (objective->GetClassType() != type || GetRoE(team, objective->GetTeam(), kFriendlyAirbaseRole) != 1) return;
    list.AddItem(objective->GetCampID(), C_TYPE_ITEM, EntityLabel(*objective).c_str());
    GridIndex x = 0, y = 0;
    objective->GetLocation(&x, &y);
    const float distance = GridDistance(x, y, state.x, state.y);
    // Strictly less, so of two bases at the same distance the one met first stays.
    if (distance < *best) {
      *best = distance;
      *nearest = objective;
    }
  });
}

// The id and the camp id are written together so that they name the same airbase; null clears
// both.
void RememberAirbase(CampBaseClass* airbase) {
  Editing().airbase = airbase != nullptr ? airbase->Id() : VU_ID{};
  Editing().airbaseCampId = airbase != nullptr ? airbase->GetCampID() : 0;
}

void ShowSkill(C_Window* window, const SquadronClass* squadron) {
  C_ListBox* skill = List(window, kSkillList);
  if (skill == nullptr) return;
  // Outside a tactical engagement the list is hidden and disabled, and the skill in the editing
  // state stays as it was.
  if (!TheCampaign.HasFlags(CampFlag::tacticalEngagement)) {
    skill->SetFlagBitOn(C_BIT_INVISIBLE);
    skill->SetFlagBitOff(C_BIT_ENABLED);
    skill->Refresh();
    return;
  }
  int value = 0;
  if (squadron != nullptr) {
    // The list counts from 1 and the average from 0, so an average of 2 shows as 3. The list is
    // disabled because an existing squadron's skill comes from its pilots.
    value = AveragePilotSkill(*squadron) + 1;
    skill->SetFlagBitOff(C_BIT_ENABLED);
  } else {
    const TeamClass* team = GetTeamObject(CurrentTeam());
    // Each ten points above 60 is one step: 80 gives 3, and 95 gives 35 / 10 = 3, plus 1, so 4.
    // Without a team 80 is assumed.
    value = ((team != nullptr ? team->Data().skill[0] : 80) - 60) / 10 + 1;
    skill->SetFlagBitOn(C_BIT_ENABLED);
  }
  // The stored skill is held to 1..5: a team skill of 120 works out as 7 and is kept as 5.
  Editing().skill = static_cast<uint8_t>(std::clamp(value, 1, 5));
  skill->SetValue(value);
  skill->SetCallback(FlightSkillListCB);
  skill->SetFlagBitOff(C_BIT_INVISIBLE);
  skill->Refresh();
}

void FillFlightSizes(C_ListBox* sizes, int mission) {
  if (sizes == nullptr) return;
  Refill(sizes);
  sizes->AddItem(1, C_TYPE_ITEM, "1");
  // These missions are offered with a single aircraft, so the larger sizes are not added.
  if (mission == kAwacs || mission == kFac || mission == kJstar || mission == kTanker) {
    Choose(sizes, 1);
    return;
  }
  sizes->AddItem(2, C_TYPE_ITEM, "2");
  sizes->AddItem(3, C_TYPE_ITEM, "3");
  sizes->AddItem(4, C_TYPE_ITEM, "4");
  // The listed missions start at two aircraft and the others at four; the player can still choose
  // 1 to 4.
  const bool pair = mission == 1 || mission == 2 || mission == 8 || mission == 9 || mission == 29 || mission == 30;
  Choose(sizes, pair ? 2 : 4);
}

// The map point as a working position and a time on target a minute on, for the map's roads.
void TakeMapPoint(float feetX, float feetY) {
  // Forgetting the package makes a flight opened from the map start one of its own. Clearing the
  // takeoff time leaves the time on target as the one that counts when the flight is planned.
  EditingState& state = Editing();
  state.x = FeetToGrid(feetX);
  state.y = FeetToGrid(feetY);
  state.timeOnTarget = GetCampaignTime() + kMapTimeOnTargetDelay;
  state.takeoffTime = 0;
  state.package = VU_ID{};
}

}  // namespace

// A button as the asking control means the package window asked, and the position, times and
// package in the editing state are kept. Any other control, or null, means the map, and the given
// feet replace them.
void OpenFlightWindow(VU_ID entity, const C_Base* askingControl, float feetX, float feetY) {
  C_Window* window = FlightWindow();
  if (window == nullptr) return;
  EditingState& state = Editing();
  const bool fromButton = dynamic_cast<const C_Button*>(askingControl) != nullptr;
  if (!fromButton) TakeMapPoint(feetX, feetY);
  Choose(List(window, kTimingList), fromButton ? kTimingFromButton : kTimingFromMap);
  CampBaseClass* target = entity != VU_ID{} ? FindCampEntityById(entity) : nullptr;
  SetChosenTarget(target);
  // Runs after the map point is taken, so a target's own cell replaces the clicked one.
  if (target != nullptr) target->GetLocation(&state.x, &state.y);
  // Settled before the default mission is chosen, which depends on the aircraft type.
  if (state.aircraftType == 0) state.aircraftType = DefaultAircraftType();
  state.missionType = DefaultMissionForTarget(CurrentTeam(), state.aircraftType, target);

  C_ListBox* aircraft = List(window, kAircraftList);
  Refill(aircraft);
  FillPlaneListBox(aircraft, false);
  // With no aircraft to offer, the player gets the message and the window is not shown.
  if (aircraft == nullptr || aircraft->GetItemCount() == 0) {
    UIMessageWindowById(kErrorTitle, kNoAircraftText, CloseParentWindowCB, nullptr);
    return;
  }
  // The remembered type may not be among those offered now. The first item then takes its place,
  // in the order before sorting.
  if (aircraft->GetItem(state.aircraftType) == nullptr) {
    state.aircraftType = FirstItem(aircraft);
  }
  aircraft->SetValue(state.aircraftType);
  aircraft->SetCallback(AircraftTypeListCB);
  aircraft->SortItems();
  // Starts the chain that fills the remaining lists, and so needs the value set above.
  AircraftTypeListCB(kAircraftList, kListChosen, aircraft);
  if (C_Base* cancel = window->FindControl(kFlightCancelButton)) cancel->SetCallback(CloseWindowGroupCB);
  if (C_Base* ok = window->FindControl(kFlightOkButton)) ok->SetCallback(AddFlightOKCB);
  // Shown only now, with its lists filled and buttons connected.
  if (gMainHandler != nullptr) {
    gMainHandler->ShowGroup(window->GetGroup());
    gMainHandler->WindowToFront(window);
  }
}

void AddFlightButtonCB(int32_t, int16_t event, C_Base* control) {
  if (event != kReleased) return;
  const PackageClass* package = CurrentPackage();
  // With no current package there is nothing to be full, so the window opens and OK creates the
  // package.
  if (package != nullptr && package->GetElementCount() >= kMaxPackageFlights) {
    UIMessageWindow(kErrorTitle, kTooManyFlights, CloseParentWindowCB, nullptr);
    return;
  }
  // The zero feet go unread when the control is a button, as OpenFlightWindow takes the map point
  // only for other callers.
  OpenFlightWindow(Editing().target, control, 0.0f, 0.0f);
}

void AircraftTypeListCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (event != kListChosen || list == nullptr) return;
  C_Window* window = list->GetParent();
  EditingState& state = Editing();
  // Stored first, because the mission and squadron fillings below work from it.
  state.aircraftType = list->GetValue();
  C_ListBox* missions = List(window, kMissionList);
  if (missions != nullptr) {
    Refill(missions);
    int first = 0;
    bool currentFlown = false;
    // Mission numbers run from 1, which leaves 0 free to mean that none has been found yet.
    for (int mission = 1; mission <= 40; ++mission) {
      if (!CanFlyMission(state.aircraftType, mission)) continue;
      missions->AddItem(mission, C_TYPE_ITEM, MissionTypeName(mission).c_str());
      if (first == 0) first = mission;
      currentFlown = currentFlown || mission == state.missionType;
    }
    missions->SortItems();
    // The mission picked before is kept if this aircraft can fly it; otherwise the lowest-numbered
    // one it can fly is taken. With none at all the value is 0.
    Choose(missions, currentFlown ? state.missionType : first);
    RunChoice(missions, FlightMissionListCB);
  }
  if (C_ListBox* squadrons = List(window, kSquadronList)) {
    // The filling also selects a squadron, and the callback run next reads that selection to offer
    // airbases.
    FillSquadronList(squadrons, CurrentTeam(), state.aircraftType);
    RunChoice(squadrons, SquadronListCB);
  }
}

void FlightMissionListCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (event != kListChosen || list == nullptr) return;
  C_Window* window = list->GetParent();
  EditingState& state = Editing();
  const int mission = list->GetValue();
  state.missionType = mission;
  const int team = CurrentTeam();
  if (C_ListBox* targets = List(window, kFlightTargetList)) {
    Refill(targets);
    const CampBaseClass* chosen = ChosenTarget();
    int32_t value = 0;
    // A null entity asks whether the mission can go to a bare place. That item is preselected only
    // when no target has been chosen.
    if (CanTargetForMission(team, mission, nullptr)) {
      std::string text;
      AppendLocationText('n', state.x, state.y, text);
      targets->AddItem(kLocationItem, C_TYPE_ITEM, text.c_str());
      if (chosen == nullptr) value = kLocationItem;
    }
    // Only a package open in its window offers its first flight as a preselection, for example for
    // a flight meant to accompany it.
    const PackageClass* package = state.packageWindowOpen ? CurrentPackage() : nullptr;
    const VU_ID firstFlight = package != nullptr ? package->GetElementId(0) : VU_ID{};
    auto offer = [&](CampBaseClass* entity) {
      if (!CanTargetForMission(team, mission, entity)) return;
      targets->AddItem(entity->GetCampID(), C_TYPE_ITEM, EntityLabel(*entity).c_str());
      // The last match in the walk is preselected. Units are walked before objectives, so a chosen
      // objective wins over the package's first flight.
      if (entity == chosen || (firstFlight != VU_ID{} && entity->Id() == firstFlight)) value = entity->GetCampID();
    };
    {
      // The block ends the lock as soon as the walks are done; the work on the list after it needs
      // no campaign entities.
      const NamedLockGuard hold(campCritical);
      ForEachCampEntityIn(AllUnitList, offer);
      ForEachCampEntityIn(AllObjList, offer);
    }
    // Keeps the list from being empty, so there is an item to select and OK reads a value that
    // names no entity.
    if (targets->GetItemCount() == 0) {
      targets->AddItem(kNoTargetItem, C_TYPE_ITEM, IndexedString(kNoTargetText).c_str());
      value = kNoTargetItem;
    }
    targets->SetCallback(FlightTargetListCB);
    targets->SortItems();
    // Runs after the sort, so that without a match the first item shown is the one selected.
    Choose(targets, value != 0 ? value : FirstItem(targets));
  }
  FillFlightSizes(List(window, kFlightSizeList), mission);
}

void FillSquadronList(C_ListBox* list, int team, int aircraftType) {
  if (list == nullptr) return;
  Refill(list);
  const bool edit = EditMode();
  if (edit) {
    const char* text = gStringTable != nullptr ? gStringTable->GetString(kNewSquadronText) : nullptr;
    list->AddItem(kNewSquadronItem, C_TYPE_ITEM, text != nullptr ? text : "");
    // Stands as the selection until a matching squadron is found below.
    list->SetValue(kNewSquadronItem);
  }
  const ClassTableEntry* aircraft = GetClassEntry(aircraftType);
  bool found = false;
  if (aircraft != nullptr) {
    const NamedLockGuard hold(campCritical);
    ForEachCampEntityIn(AllUnitList, [&](CampBaseClass* unit) {
      if (!unit->IsSquadron() || unit->GetTeam() != team) return;
      // Compared by the two class bytes, not by type id, so squadrons of other classes that share
      // both bytes are listed too.
      if (unit->ClassByte(VU_STYPE) != aircraft->Key(VU_STYPE) || unit->ClassByte(VU_SPTYPE) != aircraft->Key(VU_SPTYPE)) return;
      char name[41] = {};
      unit->GetName(name, sizeof name, 0);
      list->AddItem(unit->GetCampID(), C_TYPE_ITEM, name);
      // The first match becomes the selection, replacing the new-squadron item in edit mode; later
      // ones are only added.
      if (!found) list->SetValue(unit->GetCampID());
      found = true;
    });
  }
  // In edit mode the new-squadron item holds 1; "NONE" shares that value only where it cannot
  // be mistaken for it.
  if (!found && !edit) {
    list->AddItem(kNewSquadronItem, C_TYPE_ITEM, "NONE");
    list->SetValue(kNewSquadronItem);
  }
  list->Refresh();
}

void SquadronListCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (event != kListChosen || list == nullptr) return;
  C_Window* window = list->GetParent();
  C_ListBox* airbases = List(window, kAirbaseList);
  const int32_t value = list->GetValue();
  // Negative values become 0 before narrowing, since -1 would otherwise turn into camp id 65535.
  Editing().squadronCampId = static_cast<uint16_t>(std::max(value, 0));
  SquadronClass* squadron = nullptr;
  if (airbases != nullptr) Refill(airbases);
  // Values 0 and 1 name no existing squadron, so friendly bases are offered and the nearest to the
  // working position is selected.
  if (value < 2) {
    const int team = CurrentTeam();
    CampBaseClass* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    if (airbases != nullptr) {
      const NamedLockGuard hold(campCritical);
      const UnitClassData* data = AircraftData(Editing().aircraftType);
      // Helicopters may also use objectives of types 3 and 2. The three calls share nearest and
      // best, so the closest base of any of these types is chosen.
      if (data != nullptr && data->UnitType == kHelicopterUnitType) {
        AddFriendlyAirbases(*airbases, team, 3, &nearest, &best);
        AddFriendlyAirbases(*airbases, team, 2, &nearest, &best);
      }
      AddFriendlyAirbases(*airbases, team, 1, &nearest, &best);
    }
    RememberAirbase(nearest);
  } else {
    squadron = dynamic_cast<SquadronClass*>(FindCampEntityByCampId(static_cast<uint16_t>(value)));
    CampBaseClass* airbase = squadron != nullptr ? squadron->GetUnitAirbase() : nullptr;
    // An existing squadron stays where it is, so its own airbase is the only item.
    if (airbases != nullptr && airbase != nullptr) airbases->AddItem(airbase->GetCampID(), C_TYPE_ITEM, EntityLabel(*airbase).c_str());
    RememberAirbase(airbase);
  }
  // A null squadron, as for a new one, leaves the skill open to choice in a tactical engagement.
  ShowSkill(window, squadron);
  // Uses the camp id RememberAirbase stored in either branch; it is 0 when no airbase was found.
  if (airbases != nullptr) Choose(airbases, Editing().airbaseCampId);
}

void FlightSkillListCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (event != kListChosen || list == nullptr || FlightWindow() == nullptr) return;
  Editing().skill = static_cast<uint8_t>(std::clamp<int32_t>(list->GetValue(), 1, 5));
}

void FlightTargetListCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (event != kListChosen || list == nullptr) return;
  const int32_t value = list->GetValue();
  // Only values from 1 up to below kLocationItem are camp ids; for the location and other items
  // the chosen target is left unchanged.
  if (value > 0 && value < kLocationItem) SetChosenTarget(FindCampEntityByCampId(static_cast<uint16_t>(value)));
}

int AveragePilotSkill(const SquadronClass& squadron) {
  int sum = 0, count = 0;
  for (int i = 0; i < SquadronClass::kPilots; ++i) {
    const SquadronPilot* pilot = squadron.GetPilotData(i);
    // Only pilots with status 0 or 4 count; empty places and other statuses affect neither the sum
    // nor the count.
    if (pilot == nullptr || (pilot->status != 0 && pilot->status != 4)) continue;
    sum += pilot->Skill();
    ++count;
  }
  // Adding 0.5 before the cut rounds to nearest: skills 2 and 3 average 2.5 and give 3. With no
  // pilot counted the result is 0, which avoids dividing by zero.
  return count == 0 ? 0 : static_cast<int>(static_cast<float>(sum) / static_cast<float>(count) + 0.5f);
}

void ShowUnitKindOnMap(const UnitClass& unit) {
  // The item for unit kinds the switch does not name.
  int32_t item = 86041;
  switch (unit.ClassByte(VU_STYPE)) {
    case 3: item = 86039; break;
    case 4: case 12: case 14: item = 86042; break;
    case 6: item = 86040; break;
    case 8: case 9: item = 86037; break;
    default: break;
  }
  C_PopupMenu* menu = gPopupMgr != nullptr ? gPopupMgr->FindMenu(kMapMenuID) : nullptr;
  if (menu == nullptr) return;
  // Setting the state only checks the item; the call after it, made as a left button release,
  // applies it to the map.
  menu->SetItemState(item, 1);
  OnMapUnitItem(item, C_TYPE_LMOUSEUP, menu);
}

}  // namespace editing
