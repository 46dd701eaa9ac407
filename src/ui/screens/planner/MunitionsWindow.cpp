/*
 * Runs window 16000, where one flight's loadouts are edited in a shared working copy and written
 * to the flight by ApplyLoadout. ShowMunitionsWindow fills the copy, builds the stores list, opens
 * the window and draws the grid, and each step relies on those before it. A click changes the copy
 * first, then the hardpoint's buttons, then goes out to other players, and last the states, texts
 * and weights are drawn again. MunitionsTimer takes in changes made to the flight and ends editing
 * when time runs out; SetRemoteLoadout brings another player's change into the copy.
 */
#include "ui/screens/planner/MunitionsWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/ConfigVars.h"
#include "app/GameFlowMessages.h"
#include "app/DisplayConfig.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "ui/controls/C_Slider.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/planner/HardpointModels.h"
#include "ui/screens/planner/MunitionsGrid.h"
#include "ui/screens/planner/MunitionsWorkingCopy.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"

namespace {

constexpr int32_t kWindow = 16000;
constexpr int32_t kFirstAircraftButton = 16018, kNextVariant = 16033, kPrevVariant = 16034, kFuelSlider = 16035;
constexpr int32_t kCallsign = 13110, kTakeOffText = 18002, kEditingText = 18341, kCategoryTab = 16032;
constexpr int32_t kMaxTakeOffText = 16004, kGrossText = 16005, kEmptyText = 18104, kStoresText = 16006,
                  kFuelText = 16007, kDragText = 16008;
constexpr int32_t kEditingCluster = -100;
constexpr int32_t kTimeUpText = 124, kEditableText = 125, kLockedText = 126;
constexpr int32_t kDecimalPointText = 30;
// Red is in the lowest byte, so 0x0000FF is red and 0x00FFFF is yellow.
constexpr uint32_t kRed = 0x0000FF, kYellow = 0x00FFFF, kGreen = 0x00FF00;
constexpr int16_t kMouseMove = 90, kMouseHeld = 99;
constexpr uint32_t kTimerPeriod = 1000;

MunitionsWorkingCopy& Copy() { return MunitionsCopy(); }

FlightClass* FlightOf(VU_ID id) {
  return id != VU_ID{} && vuDatabase != nullptr ? dynamic_cast<FlightClass*>(vuDatabase->Find(id)) : nullptr;
}
// Looks the flight up by ID on each use instead of holding a pointer, so callers must handle null
// once the flight has left the database.
FlightClass* EditedFlight() { return FlightOf(Copy().flight); }
C_Window* Window() { return screens::Find(kWindow); }

// A missing window or control is passed over, so callers can name texts without checking that the
// window has them.
void SetText(C_Window* window, int32_t id, const char* text) {
  if (window == nullptr) return;
  if (auto* label = dynamic_cast<C_Text*>(window->FindControl(id))) {
    label->SetText(text);
    label->Refresh();
  }
}

void SetText(C_Window* window, int32_t id, const char* text, uint32_t colour) {
  if (window == nullptr) return;
  if (auto* label = dynamic_cast<C_Text*>(window->FindControl(id))) {
    label->SetText(text);
    label->SetFGColor(colour);
    label->Refresh();
  }
}

bool EditingMode() {
  return TheCampaign.HasFlags(CampFlag::teEdit) || TheCampaign.HasFlags(CampFlag::noCampaignModel);
}

CampaignTime TargetTime() { return CurrentCampaign().CurrentTime.load(); }

// Seconds before the flight's first waypoint leaves; 1 in the editing mode.
int64_t SecondsLeft(FlightClass& flight) {
  if (EditingMode()) return 1;
  const WayPointClass* first = flight.GetFirstUnitWP();
  // Without a waypoint the answer is 0, which Locked takes as too late when the limit is above 0.
  if (first == nullptr) return 0;
  // Signed 64-bit arithmetic lets a departure already past come out negative instead of wrapping
  // to a huge number.
  return (static_cast<int64_t>(first->GetWPDepartureTime()) - static_cast<int64_t>(TargetTime())) / 1000;
}

uint32_t CountdownColour(int64_t seconds) {
  if (seconds < 181) return kRed;
  if (seconds < 241) return kYellow;
  return kGreen;
}

void DepartureText(FlightClass& flight, char* text, size_t size) {
  const WayPointClass* first = flight.GetFirstUnitWP();
  const CampaignTime t = first != nullptr ? first->GetWPDepartureTime() : 0;
  // This is the departure's time of day, not the time left: 90,061,000 ms is 90,061 s, less one
  // day 3,661 s, shown as 01:01:01.
  const unsigned seconds = static_cast<unsigned>(t / 1000 % 86400);
  std::snprintf(text, size, "%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

bool Locked(FlightClass& flight) {
  if (EditingMode()) return false;
  return GetFlightStatus(&flight) != 0 || SecondsLeft(flight) < g_nLoadoutTimeLimit;
}

void ShowTimeUp(C_Window* window) {
  SetText(window, kTakeOffText, MenuString(kTimeUpText), kRed);
  if (window != nullptr) window->HideCluster(kEditingCluster);
}

EditRights RightsFor(FlightClass& flight) {
  EditRights rights;
  rights.online = screens::Online();
  const VortanSessionEntity* session = LocalSession();
  rights.playersFlight = session != nullptr && session->PlayerFlightId() == flight.Id();
  rights.seat = session != nullptr ? session->PilotSlot() : 0;
  // 255 marks a slot without a player, so one slot with another value is enough to set the flag.
  for (int slot = 0; slot < kMunitionsAircraft; ++slot) rights.flightHasPlayers |= flight.GetSlotPlayer(slot) != 255;
  return rights;
}

}  // namespace

MunitionsAircraftClass AircraftClassOf(int vehicleClass) {
  MunitionsAircraftClass cls;
  cls.classIndex = vehicleClass;
  const VehicleClassData* vehicle = GetVehicleData(cls.classIndex);
  // An unknown class returns with only its index set, leaving the masks and counts at their
  // defaults.
  if (vehicle == nullptr) return cls;
  for (int h = 0; h < LoadoutStruct::kHardpoints; ++h) {
    cls.weapon[h] = vehicle->Weapon[h];
    cls.maxCount[h] = vehicle->Weapons[h];
  }
  cls.externalMask = vehicle->VisibleMask;  // the hardpoints whose stores the model shows
  cls.rackMask = vehicle->RackMask;
  // GetClassEntry is indexed 100 above the vehicle class index; without an entry classType keeps
  // its default.
  if (const ClassTableEntry* entry = GetClassEntry(cls.classIndex + 100)) cls.classType = entry->Key(2);
  cls.weights = MunitionsAircraftWeights(cls.classIndex);
  return cls;
}

namespace {

// Kind and category of a weapon (the hardpoint's own weapon ignores weapon flag 4 and class 3).
void KindOf(int weapon, bool fromList, int32_t& kind, int& category, int32_t& capacity) {
  const WeaponClassData* data = WeaponClass(weapon);
  if (data == nullptr) return;  // the category of the store before it
  const ClassTableEntry& entry = gClassTables.entries[static_cast<size_t>(data->Index)];
  const int type = entry.Key(2), subtype = entry.Key(3);
  capacity = 0;
  // Tested before the type, so a list weapon with this flag lands in category 2 even when its type
  // is 2 or 6.
  if (fromList && (data->Flags & 0x4) != 0) {
    kind = StoreKind::other, category = 2;
  } else if (type == 2) {
    kind = StoreKind::bomb, category = 1;
  } else if (type == 3 && fromList) {
    kind = StoreKind::pod, category = 1;
  } else if (type == 4) {
    kind = StoreKind::fuelTank, category = 2, capacity = WeaponFuelCapacity(weapon);
  } else if (type == 5 || type == 8) {
    kind = StoreKind::guided, category = 1;
  } else if (type == 6) {
    // Subtype 1 alone goes to category 0; other type 6 stores share category 1 with bombs and
    // pods.
    kind = StoreKind::airToAir, category = subtype == 1 ? 0 : 1;
  } else {
    kind = StoreKind::other, category = 2;
  }
}

int16_t StockOf(int weapon) {
  const bool engagement = TheCampaign.HasFlags(CampFlag::tacticalEngagement);
  FlightClass* flight = EditedFlight();
  const SquadronClass* squadron = flight != nullptr ? flight->GetSquadron() : nullptr;
  const int level = squadron != nullptr ? squadron->GetStoreLevel(weapon) : 0;
  return StockFromLevel(level, engagement);
}

void AddStore(int weapon, int hardpoint, int maximum, bool fromList, int32_t& kind, int& category) {
  StoresList& stores = Copy().stores;
  StoresEntry* entry = stores.Find(weapon);
  // The first hardpoint that offers a weapon fixes its kind, category and stock; later ones only
  // record their own maximum in the same entry.
  if (entry == nullptr) {
    int32_t capacity = 0;
    KindOf(weapon, fromList, kind, category, capacity);
    const WeaponClassData* data = WeaponClass(weapon);
    entry = stores.FindOrCreate(weapon, data != nullptr ? data->Name : "", kind, data != nullptr ? data->Weight : 0, capacity,
                                data != nullptr ? static_cast<float>(data->Drag) : 0.0f, StockOf(weapon));
    stores.AppendEntry(entry, category);
  }
  if (entry != nullptr) entry->maxCount[hardpoint] = static_cast<int16_t>(maximum);
}

// Reads weapon and count from the working copy, so it must run after the copy has changed. Offline
// or without a game it does nothing.
void SendChange(int aircraft, int hardpoint) {
  VortanSessionEntity* local = LocalSession();
  VuGameEntity* game = local != nullptr ? local->Game() : nullptr;
  if (local == nullptr || game == nullptr || !screens::Online()) return;
  auto* message = new UISendMsg(local->Id(), game, false);
  message->fromId = local->Id();
  message->kind = UISendKind::sharedTable;
  // The hook set in AddMunitionsMessageHooks takes a to d in this same order: aircraft, hardpoint,
  // weapon, count.
  message->a = aircraft;
  message->b = hardpoint;
  message->c = Copy().loadout[aircraft].WeaponID[hardpoint];
  message->d = Copy().loadout[aircraft].WeaponCount[hardpoint];
  message->subjectId = Copy().flight;
  VortanSendMessage(message, true);
}

void SendChanged(uint32_t aircraft, int hardpoint) {
  for (int i = 0; i < kMunitionsAircraft; ++i) {
    if ((aircraft & (1u << i)) != 0) SendChange(i, hardpoint);
  }
}

// The buttons of a hardpoint after a click: this one shows the count, the others are blocked.
void MarkHardpointButtons(C_Window& window, int hardpoint, C_Base& pressed, int e, bool cycle) {
  for (StoresEntry* entry = Copy().stores.First(StoresList::kAll); entry != nullptr; entry = Copy().stores.Next()) {
    C_Base* other = window.FindControl(HardpointButtonId(hardpoint, entry->weaponIndex));
    // Stores outside the shown tab have no button, so a null here is normal.
    if (other == nullptr || other == &pressed) continue;
    other->SetState(e > 0 ? C_STATE_DISABLED : 0);
    other->SetUserNumber(0, 0);
    other->Refresh();
  }
  // Cycle buttons use two states per store, so 3 stores give 6, capped at 20, the last state with
  // an image; count buttons know only loaded (2) and empty (0).
  pressed.SetState(static_cast<int16_t>(e > 0 ? (cycle ? std::min(2 * e, 20) : 2) : 0));
  pressed.SetUserNumber(0, e);
  pressed.Refresh();
}

void AfterClick(C_Window& window) {
  RefreshHardpointStates();
  RefreshMunitionsTexts(&window, false);
  // Online, the models of all the flight's aircraft are resolved again, not just those that
  // HardpointCycleCB changed.
  if (screens::Online()) RebuildMunitionsModels();
  window.RefreshClient(2);
}

}  // namespace

// The order matters: the setup provides the aircraft class the stores list is built from, the list
// must exist before loaded stores are added to its stock, and opening selects the aircraft before
// the grid and texts are drawn.
void ShowMunitionsWindow(VU_ID flight) {
  SetupMunitionsFlight(flight);
  BuildStoresList();
  AddLoadedToStock();
  OpenMunitionsWindow(flight);
  C_Window* window = Window();
  BuildMunitionsGrid(window, 1, true);
  RefreshMunitionsTexts(window, true);
  if (window != nullptr && gMainHandler != nullptr) gMainHandler->ShowGroup(window->GetGroup());
}

void OpenMunitionsWindow(VU_ID id) {
  C_Window* window = Window();
  if (window == nullptr) return;
  MunitionsWorkingCopy& copy = Copy();
  FlightClass* flight = FlightOf(id);
  if (flight == nullptr) {
    // Without a flight the texts are blanked and the aircraft deselected and disabled, so none is
    // left to edit.
    for (const int32_t text : {kTakeOffText, kEditingText, kCallsign}) SetText(window, text, " ");
    for (int i = 0; i < kMunitionsAircraft; ++i) {
      copy.selected[i] = false;
      screens::Enable(window->FindControl(kFirstAircraftButton + i), false);
    }
    window->HideCluster(kEditingCluster);
    window->RefreshWindow();
    return;
  }
  if (C_Base* next = window->FindControl(kNextVariant)) next->SetCallback(NextPreviewVariantCB);
  if (C_Base* prev = window->FindControl(kPrevVariant)) prev->SetCallback(PrevPreviewVariantCB);
  if (auto* slider = dynamic_cast<C_Slider*>(window->FindControl(kFuelSlider))) {
    slider->SetCallback(FuelSliderCB);
    // The slider starts full to match the fuel fraction of 1.0 given to each aircraft below.
    slider->SetSliderPos(slider->GetSliderMax());
  }
  if (C_Base* tab = window->FindControl(kCategoryTab)) tab->SetCallback(CategoryTabCB);
  char name[64] = {};
  GetUnitCallsignText(flight, name);
  SetText(window, kCallsign, name);
  const bool locked = Locked(*flight);
  if (locked) {
    ShowTimeUp(window);
  } else {
    window->ShowCluster(kEditingCluster);
    char text[16];
    DepartureText(*flight, text, sizeof text);
    SetText(window, kTakeOffText, text, CountdownColour(SecondsLeft(*flight)));
    if (C_Base* timer = window->FindControl(kTakeOffText)) {
      // User number 0 holds the campaign time of the last tick, which MunitionsTimer compares
      // with. A locked flight gets no timer here.
      timer->SetUserNumber(0, static_cast<int32_t>(TargetTime()));
      timer->SetCallback(MunitionsTimer);
      timer->SetFlagBitOn(C_BIT_TIMER);
    }
  }
  SetText(window, kEditingText, MenuString(locked ? kLockedText : kEditableText));
  copy.aircraftCount = std::min(flight->CountVehicles(), kMunitionsAircraft);
  copy.rights = RightsFor(*flight);
  MissionEvaluationClass* evaluation = TheMissionEvaluation();
  for (int i = 0; i < kMunitionsAircraft; ++i) {
    copy.load[i].fuelFraction = 1.0f;
    auto* button = dynamic_cast<C_Button*>(window->FindControl(kFirstAircraftButton + i));
    const bool exists = i < copy.aircraftCount;
    // Selection and button state come from the same test, as AircraftButtonCB later copies the
    // button's state back into the selection.
    copy.selected[i] = exists;
    if (button == nullptr) continue;
    button->SetCallback(AircraftButtonCB);
    button->SetState(exists ? 1 : 0);
    screens::Enable(button, exists);
    char label[64] = " ";
    if (exists) {
      // A player in the seat is named before the evaluation's pilot; with neither, the label stays
      // blank.
      if (VuSessionEntity* player = FindPlayerInFlight(id, i)) {
        std::snprintf(label, sizeof label, "%s", player->PlayerName());
      } else if (evaluation != nullptr) {
        evaluation->GetPilotNameInSlot(i, label, sizeof label);
      }
    }
    for (int16_t state = 0; state < 2; ++state) button->SetText(state, label);
  }
  window->ScanClientAreas();
  window->RefreshWindow();
}

void SetupMunitionsFlight(VU_ID id) {
  MunitionsWorkingCopy& copy = Copy();
  copy.Reset();
  copy.modelWeight = HardpointModelWeight;
  FlightClass* flight = FlightOf(id);
  if (flight == nullptr) return;
  copy.flight = id;
  copy.aircraftCount = std::min(flight->CountVehicles(), kMunitionsAircraft);
  // Slot 0's vehicle stands for the whole flight, so all its aircraft share one set of hardpoints
  // and weights.
  copy.SetAircraftClass(AircraftClassOf(flight->GetSlotVehicleType(0)));
  copy.TakeFlightLoadouts(flight->GetLoadout(0), flight->GetLoadoutCount());
  for (int i = 0; i < copy.aircraftCount; ++i) {
    // ResolveHardpointModel gets only indices, so the aircraft class and the loadouts must be in
    // the copy by now.
    for (int h = 1; h < copy.hardpoints; ++h) copy.models[i][h] = ResolveHardpointModel(i, h);
  }
  AttachPreviewModels();
  copy.CountLoadedStores();
}

void BuildStoresList() {
  MunitionsWorkingCopy& copy = Copy();
  const MunitionsAircraftClass& cls = copy.aircraftClass;
  // Declared outside the loops because KindOf leaves them untouched for a weapon without class
  // data, which then takes the values of the last store classified.
  int32_t kind = StoreKind::other;
  int category = 2;
  for (int h = 1; h < copy.hardpoints; ++h) {
    const int m = cls.maxCount[h];
    if (cls.weapon[h] == 0 || m == 0) continue;
    // kWeaponList in place of a count means that the weapon number is an index into the weapon
    // lists; otherwise it is a single weapon with its own maximum.
    if (m != VehicleClassData::kWeaponList) {
      AddStore(cls.weapon[h], h, m, false, kind, category);
      continue;
    }
    const int list = cls.weapon[h];
    if (list < 0 || static_cast<size_t>(list) >= gClassTables.weaponLists.size()) continue;
    const WeaponListData& weapons = gClassTables.weaponLists[static_cast<size_t>(list)];
    for (int k = 0; k < WeaponListData::kEntries; ++k) {
      // An empty entry is skipped, not taken as the end of the list, so later entries still count.
      if (weapons.WeaponId[k] > 0) AddStore(weapons.WeaponId[k], h, weapons.Quantity[k], true, kind, category);
    }
  }
  copy.stores.SortAll();
}

void RefreshHardpointStates() {
  C_Window* window = Window();
  if (window == nullptr) return;
  MunitionsWorkingCopy& copy = Copy();
  for (int h = 1; h < copy.hardpoints; ++h) {
    for (StoresEntry* e = copy.stores.First(StoresList::kAll); e != nullptr; e = copy.stores.Next()) {
      C_Base* button = window->FindControl(HardpointButtonId(h, e->weaponIndex));
      if (button == nullptr) continue;
      // The state comes from the working copy alone, so this replaces whatever
      // MarkHardpointButtons set on the buttons.
      const HardpointButtonState state = copy.ButtonState(h, e->weaponIndex);
      button->SetState(state.state);
      button->SetUserNumber(0, state.count);
      button->Refresh();
    }
  }
  RefreshMunitionsTexts(window, false);
}

void RefreshMunitionsTexts(C_Window* window, bool moveSlider) {
  if (window == nullptr) return;
  MunitionsWorkingCopy& copy = Copy();
  copy.CountLoadedStores();
  const int current = copy.CurrentAircraft();
  char text[32];
  for (StoresEntry* e = copy.stores.First(StoresList::kAll); e != nullptr; e = copy.stores.Next()) {
    const StockText stock = StockTextFor(copy.StockRemaining(e->weaponIndex));
    SetText(window, StockTextId(e->weaponIndex), MenuString(stock.textId), stock.colour);
    const int total = current >= 0 ? copy.LoadedTotal(current, e->weaponIndex) : 0;
    std::snprintf(text, sizeof text, "%1d", total);
    SetText(window, CountTextId(e->weaponIndex), total > 0 ? text : " ");
  }
  copy.ComputeWeights();
  // Without a current aircraft the stock is still shown and the weights computed, but the weight
  // texts keep their last values.
  if (current < 0) return;
  const AircraftLoadState& s = copy.load[current];
  const std::pair<int32_t, int32_t> values[] = {
      {kMaxTakeOffText, s.maxTakeOff}, {kEmptyText, s.emptyWeight}, {kStoresText, s.storesWeight}, {kFuelText, s.fuelWeight}};
  for (const auto& [id, value] : values) {
    std::snprintf(text, sizeof text, "%1d", value);
    SetText(window, id, text);
  }
  std::snprintf(text, sizeof text, "%1d", s.grossWeight);
  const bool over = (copy.overweight & (1u << current)) != 0;
  SetText(window, kGrossText, text, over ? kRed : static_cast<uint32_t>(g_nUIMunitionWeightOKColor));
  std::snprintf(text, sizeof text, "%5.1f", static_cast<double>(s.drag));
  // The printed dot gives way to the first character of the menu's decimal text, if there is one:
  // with a comma, 12.5 reads 12,5.
  if (char* point = std::strchr(text, '.'); point != nullptr && MenuString(kDecimalPointText)[0] != '\0') {
    *point = MenuString(kDecimalPointText)[0];
  }
  SetText(window, kDragText, text);
  // The slider moves only on request, so a drag handled by FuelSliderCB is not disturbed by its
  // own refresh. With a range of 0 to 200, a fraction of 0.25 gives 50.
  if (auto* slider = dynamic_cast<C_Slider*>(window->FindControl(kFuelSlider)); slider != nullptr && moveSlider) {
    const int32_t lo = slider->GetSliderMin(), hi = slider->GetSliderMax();
    slider->SetSliderPos(lo + static_cast<int32_t>(static_cast<float>(hi - lo) * s.fuelFraction));
    slider->Refresh();
  }
}

uint32_t ComputeWeights(VU_ID flight) {
  // Only the edited flight has weights here; another ID gives 0, the same answer as no aircraft
  // overweight.
  if (flight != Copy().flight) return 0;
  return Copy().ComputeWeights();
}

// Writes the copy into the flight under one hold of campCritical: old stores go back to the
// squadron, new ones are taken, then the loadouts are replaced. Splitting the hold would let
// another holder of the lock see stock and loadouts that do not match.
void ApplyLoadout() {
  MunitionsWorkingCopy& copy = Copy();
  FlightClass* flight = EditedFlight();
  SquadronClass* squadron = flight != nullptr ? flight->GetSquadron() : nullptr;
  if (flight == nullptr || squadron == nullptr || copy.aircraftCount <= 0) return;
  const int n = copy.aircraftCount;
  auto loadouts = std::make_unique<LoadoutStruct[]>(static_cast<size_t>(n));
  {
    NamedLockGuard hold(campCritical);
    const int old = flight->GetLoadoutCount();
    if (old < n) {
      // With fewer loadouts than aircraft the first one stands for all: one loadout and four
      // aircraft return it with a count of 4.
      if (const LoadoutStruct* first = flight->GetLoadout(0)) squadron->ReturnStores(*first, 0, n);
    } else {
      for (int i = 0; i < old; ++i) {
        if (const LoadoutStruct* l = flight->GetLoadout(i)) squadron->ReturnStores(*l, 0, 1);
      }
    }
    const LoadoutStruct* first = flight->GetLoadout(0);
    for (int i = 0; i < n; ++i) {
      LoadoutStruct& l = loadouts[static_cast<size_t>(i)];
      if (first != nullptr) {
        // The loop below starts at hardpoint 1, so hardpoint 0 is carried over from the flight's
        // first loadout, read before SetLoadout replaces it.
        l.WeaponID[0] = first->WeaponID[0];
        l.WeaponCount[0] = first->WeaponCount[0];
      }
      for (int h = 1; h < copy.hardpoints; ++h) {
        l.WeaponCount[h] = copy.loadout[i].WeaponCount[h];
        // An empty hardpoint is stored with weapon 0, even if the copy still names a weapon there.
        l.WeaponID[h] = l.WeaponCount[h] != 0 ? copy.loadout[i].WeaponID[h] : 0;
      }
      squadron->TakeStores(l, 0, 1);
    }
    flight->SetLoadout(std::move(loadouts), n);
  }
  const VortanSessionEntity* session = LocalSession();
  // Only the local player's own flight is evaluated, after the lock is released and the new
  // loadouts are in place.
  if (session != nullptr && session->PlayerFlightId() == flight->Id()) {
    if (MissionEvaluationClass* evaluation = TheMissionEvaluation()) evaluation->PreMissionEval(flight, session->PilotSlot());
  }
}

// Changes the copy and the screen only; the flight waits for ApplyLoadout, and other players for
// SendLoadoutChanges.
void ApplyLoadoutTemplate(const LoadoutStruct& loadout) {
  Copy().ApplyTemplate(loadout);
  RefreshHardpointStates();
}

void ClearAllHardpoints(C_Window* window) {
  Copy().ClearSelected();
  BuildMunitionsGrid(window, 1, false);
}

// Drops edits not yet applied by taking the flight's loadouts into the copy again; without a
// flight the copy stays as it is.
void ReloadFlightLoadout(C_Window* window) {
  FlightClass* flight = EditedFlight();
  if (flight == nullptr) return;
  Copy().TakeFlightLoadouts(flight->GetLoadout(0), flight->GetLoadoutCount());
  Copy().CountLoadedStores();
  BuildMunitionsGrid(window, 1, false);
}

void AddLoadedToStock() {
  Copy().CountLoadedStores();
  Copy().AddLoadedToStock();
}

int StockRemaining(int weapon) { return Copy().StockRemaining(weapon); }
void CountLoadedStores() { Copy().CountLoadedStores(); }

void SetAircraftSelected(int aircraft, bool selected) {
  if (aircraft < 0 || aircraft >= kMunitionsAircraft) return;
  // A slot without an aircraft cannot be selected, whatever the caller asks.
  Copy().selected[aircraft] = selected && aircraft < Copy().aircraftCount;
}

// Compares the copy with the flight's own loadouts and sends each hardpoint that differs. It has
// to run before ApplyLoadout, after which the flight already holds the copy's stores and the edits
// no longer show as differences.
void SendLoadoutChanges(VU_ID) {
  FlightClass* flight = EditedFlight();
  if (flight == nullptr) return;
  for (int i = 0; i < Copy().aircraftCount; ++i) {
    // A flight with fewer loadouts than aircraft is compared through its last one: with one
    // loadout, aircraft 3 is checked against index 0.
    const LoadoutStruct* seen = flight->GetLoadout(std::min(i, flight->GetLoadoutCount() - 1));
    for (int h = 1; h < Copy().hardpoints; ++h) {
      const LoadoutStruct& mine = Copy().loadout[i];
      if (seen == nullptr || mine.WeaponID[h] != seen->WeaponID[h] || mine.WeaponCount[h] != seen->WeaponCount[h]) SendChange(i, h);
    }
  }
}

bool SetRemoteLoadout(VU_ID sender, int aircraft, int hardpoint, int weapon, int count) {
  const auto* session = vuDatabase != nullptr ? dynamic_cast<VortanSessionEntity*>(vuDatabase->Find(sender)) : nullptr;
  char who[64];
  std::snprintf(who, sizeof who, "%s (session %u:%u)", session != nullptr ? session->PlayerName() : "?",
                static_cast<unsigned>(sender.creator), static_cast<unsigned>(sender.num));
  FlightClass* flight = EditedFlight();
  if (flight == nullptr) return false;
  // The sender is held to the seats of its own player, as this machine's player is.
  EditRights rights = RightsFor(*flight);
  // These three are replaced because RightsFor filled them for the local player; flightHasPlayers
  // belongs to the flight and stays. A sender without a session gets seat 0 and does not count as
  // the flight's player.
  rights.online = true;
  rights.playersFlight = session != nullptr && session->PlayerFlightId() == flight->Id();
  rights.seat = session != nullptr ? session->PilotSlot() : 0;
  if (!Copy().SetRemoteLoadout(who, rights, aircraft, hardpoint, weapon, count)) return false;
  // Posted, not called, so the refresh comes when the game window handles the message rather than
  // inside this call.
  platform::PostMessage(GameWindowHandle(), GameFlow::kCampaignWindowRefresh, 0, 0);
  return true;
}

void RebuildMunitionsModels() {
  C_Window* window = Window();
  if (window == nullptr || Copy().flight == VU_ID{}) return;
  for (int i = 0; i < Copy().aircraftCount; ++i) {
    for (int h = 1; h < Copy().hardpoints; ++h) Copy().models[i][h] = ResolveHardpointModel(i, h);
  }
  AttachPreviewModels();
  RefreshHardpointStates();
  window->RefreshClient(2);
}

void HardpointCountCB(int32_t id, int16_t event, C_Base* control) {
  // Holding the mouse button counts as a click too; HardpointCycleCB takes the release only.
  if ((event != C_TYPE_LMOUSEUP && event != kMouseHeld) || control == nullptr || control->GetParent() == nullptr) return;
  // Undoes HardpointButtonId: 196650 is 3 * 65536 + 42, so hardpoint 3 and weapon 42.
  const int h = id / 65536, weapon = id % 65536;
  const int c = control->GetUserNumber(0), m = control->GetUserNumber(1);
  const bool upper = control->GetRelY() < control->GetH() / 2;
  const uint32_t changed = Copy().ClickCount(h, weapon, c, m, upper);
  if (changed == 0) return;
  const int current = Copy().CurrentAircraft();
  const int e = current >= 0 ? Copy().loadout[current].WeaponCount[h] : 0;
  MarkHardpointButtons(*control->GetParent(), h, *control, e, false);
  SendChanged(changed, h);
  AfterClick(*control->GetParent());
}

void HardpointCycleCB(int32_t id, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr || control->GetParent() == nullptr) return;
  const int h = id / 65536, weapon = id % 65536;
  const int c = control->GetUserNumber(0), m = control->GetUserNumber(1);
  const uint32_t changed = Copy().ClickCycle(h, weapon, c, m);
  if (changed == 0) return;
  // Resolved before AfterClick, whose weight texts draw on these models; only aircraft whose bit
  // is set have changed.
  for (int i = 0; i < kMunitionsAircraft; ++i) {
    if ((changed & (1u << i)) != 0) Copy().models[i][h] = ResolveHardpointModel(i, h);
  }
  const int current = Copy().CurrentAircraft();
  const int e = current >= 0 ? Copy().loadout[current].WeaponCount[h] : 0;
  MarkHardpointButtons(*control->GetParent(), h, *control, e, true);
  SendChanged(changed, h);
  AfterClick(*control->GetParent());
}

void FuelSliderCB(int32_t, int16_t event, C_Base* control) {
  auto* slider = dynamic_cast<C_Slider*>(control);
  if (event != kMouseMove || slider == nullptr) return;
  const int32_t position = slider->GetType() == C_TYPE_VERTICAL ? slider->GetSliderY() : slider->GetSliderX();
  for (int i = 0; i < kMunitionsAircraft; ++i) {
    if (!Copy().selected[i]) continue;
    Copy().load[i].fuelFraction = FuelFraction(position, slider->GetSliderMin(), slider->GetSliderMax(), Copy().load[i].fuelFraction);
  }
  RefreshMunitionsTexts(slider->GetParent(), false);
}

void NextPreviewVariantCB(int32_t, int16_t event, C_Base*) {
  if (screens::Released(event)) NotBuiltYet("the munitions preview's variants");
}
void PrevPreviewVariantCB(int32_t, int16_t event, C_Base*) {
  if (screens::Released(event)) NotBuiltYet("the munitions preview's variants");
}

void AircraftButtonCB(int32_t id, int16_t event, C_Base* control) {
  if (!screens::Released(event) || control == nullptr) return;
  // The button's ID gives the aircraft: 16020 is aircraft 2.
  SetAircraftSelected(id - kFirstAircraftButton, control->GetState() != 0);
  RefreshHardpointStates();
}

void CategoryTabCB(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event) || control == nullptr) return;
  // The tab keeps its choice in user number 0, which TabCategory reads during this rebuild.
  BuildMunitionsGrid(control->GetParent(), 1, true);
}

void MunitionsTimer(int32_t, int16_t, C_Base* control) {
  if (control == nullptr) return;
  C_Window* window = control->GetParent();
  FlightClass* flight = EditedFlight();
  if (flight == nullptr) {
    control->SetFlagBitOff(C_BIT_TIMER);
    SetText(window, kTakeOffText, " ");
    return;
  }
  const auto now = static_cast<uint32_t>(TargetTime());
  // Unsigned subtraction keeps the gap right when the 32-bit time wraps. The period is in campaign
  // time, so nothing happens while that clock stands still; from 5,000 to 5,900 is 900, too soon.
  if (now - static_cast<uint32_t>(control->GetUserNumber(0)) < kTimerPeriod) return;
  control->SetUserNumber(0, static_cast<int32_t>(now));
  // Taken before the time check, so changes still arrive on the tick that ends editing.
  const uint32_t changed = Copy().TakeChangedLoadouts(flight->GetLoadout(0), flight->GetLoadoutCount());
  const int64_t left = SecondsLeft(*flight);
  // The editing mode needs its own test because SecondsLeft answers 1 there, and a limit of 1 or
  // more would end editing at once.
  if (left > g_nLoadoutTimeLimit || EditingMode()) {
    char text[16];
    DepartureText(*flight, text, sizeof text);
    SetText(window, kTakeOffText, text, CountdownColour(left));
  } else {
    control->SetFlagBitOff(C_BIT_TIMER);
    ShowTimeUp(window);
  }
  if (changed != 0 && window != nullptr) {
    RefreshHardpointStates();
    window->RefreshClient(2);
  }
}

void AddMunitionsMessageHooks(MenuMessageHooks& hooks) {
  // Asks the copy at each call, so the hook follows the window when another flight is opened.
  hooks.editedEntity = [] { return Copy().flight; };
  hooks.sharedTableValue = [](VU_ID sender, int a, int b, int c, int d) { SetRemoteLoadout(sender, a, b, c, d); };
}
