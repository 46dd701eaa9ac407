/*
 * Turns a click, a map pick, an automatic pick or a deleted row into the screens' current flight.
 * The row-based picks meet in Select, which holds the row's window lock while it stores the flight
 * id, prepares the evaluation, redraws panel and map, may ask for a seat, and marks the row. Each
 * selection ends by working out the commit buttons again from the local session, not from the row,
 * because a seat exists only once the session has a flight and a pilot slot.
 */
#include "ui/screens/campaign/FlightSelection.h"

#include "app/CommandLine.h"
#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/data/CommsPeers.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewEntry.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/map/MapIconContents.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/game/SlotMessages.h"
#include "vu/core/VuDatabase.h"

std::atomic<VU_ID> gCurrentFlightID;
VU_ID gGameSelectedFlightID;
uint8_t gSlotRequested = 0;
bool gFlightScreensStarted = false;
bool gFlightScreensClosing = false;
int64_t gAutoStartDeadline = -1;

namespace {

constexpr int16_t kSelectedState = 2;
constexpr uint8_t kPlayerFlightBit = 0x4;  // the flight's player byte: already a player's
constexpr uint8_t kNoPilot = 255;
constexpr uint8_t kSlotAwaitingPilot = 4;
constexpr int kAircraftSlots = 4;
// Campaign milliseconds. The two steps are multiplied by settings, so g_nAutoSIMCamp = 3 gives a
// lead of 60000 ms and g_nAutoSIMDelay = 3 gives 180000 ms.
constexpr int64_t kStartDelay = 30000, kAutoCampStep = 20000, kAutoDelayStep = 60000;

// Chooses which of the two leads AutoPickable uses. The first pick with g_nAutoSIM on clears it,
// and it is not set again.
bool gFirstPick = true;

// Null for a null id, an id no longer in the database or an entity that is not a flight, so
// callers must test the result.
FlightClass* FindFlight(VU_ID id) {
  if (vuDatabase == nullptr || id == vuNullId) return nullptr;
  return dynamic_cast<FlightClass*>(vuDatabase->Find(id));
}

bool InTacticalEngagement() { return TheCampaign.HasFlags(CampFlag::tacticalEngagement); }

int32_t WindowOf(const C_Base& row) {
  return row.GetParent() != nullptr ? row.GetParent()->GetID()
                                    : (InTacticalEngagement() ? kTacticalGameWindow : kCampaignWindow);
}

// Step 1 of a selection: the current flight, its evaluation, the map's route and, on a double
// click, its icon on the map's top layer.
void MakeCurrent(FlightRow& row, int16_t event) {
  // The id is stored before the checks, so a row whose flight is dead or gone still becomes
  // current, while evaluation, panel and map keep what they had.
  gCurrentFlightID = row.GetVUID();
  FlightClass* flight = FindFlight(row.GetVUID());
  if (flight == nullptr || flight->IsDead()) return;
  if (MissionEvaluationClass* evaluation = TheMissionEvaluation(); evaluation != nullptr) {
    // 255 is the value of kNoPilot: no seat is known at this point. FlightPilotsAssigned later
    // repeats the evaluation with the session's real slot.
    evaluation->PreMissionEval(flight, 255);
  }
  RefreshFlightList(WindowOf(row));
  if (gMapMgr == nullptr) return;
  gMapMgr->SetCurrentEntity(flight->Id());
  (void)event;  // the double click's top layer comes with the map's marked icons
  gMapMgr->Refresh();
}

// Adds the selected bit and keeps the row's other state bits: a row that AutoSelectFlight put in
// state 1 ends in state 3.
void MarkSelected(FlightRow& row) {
  row.SetState(static_cast<int16_t>(row.GetState() | kSelectedState));
  row.Refresh();
  UpdateFlightCommitButtons();
}

void RequestSeat(FlightClass* flight) {
  if (flight == nullptr || !g_bSelectFlightWhenPicked || (flight->GetStatusBits() & kPlayerFlightBit) != 0 ||
      gFlightScreensStarted) {
    return;
  }
  RequestAircraftSlot(flight, 0, FirstFreePilotSlot(*flight), 0, 0, true);
  // With g_nAutoSIM on, the flag stays as it was, since AutoSelectFlight reads it to decide
  // whether to send a request of its own.
  if (g_nAutoSIM == 0) gSlotRequested = 1;
}

// A click or a pick by entity: under the row's window lock.
void Select(FlightRow& row, int16_t event, bool seat) {
  if (gFlightSelectionBlocked) return;
  // The lock stays null for a row without a window. There must be no return between here and
  // LeaveCritical. MarkSelected takes campCritical while this lock is held, so another thread
  // taking the two in the opposite order could deadlock.
  NamedCriticalSection* lock = row.GetParent() != nullptr ? row.GetParent()->EnterCritical() : nullptr;
  MakeCurrent(row, event);
  if (seat) RequestSeat(FindFlight(row.GetVUID()));
  MarkSelected(row);
  C_Window::LeaveCritical(lock);
}

FlightRow* RowOfFlight(const FlightClass& flight) {
  if (gUnitViewManager == nullptr) return nullptr;
  C_UnitViewEntry* entry = gUnitViewManager->Find(flight.GetCampID());
  return entry != nullptr ? RowOf(entry->flightItem) : nullptr;
}

// The automatic mode's rule for a row's flight.
bool AutoPickable(const FlightClass& flight, const FlightRow& row) {
  // The flight must leave later than now plus the lead. With now = 1000000 and a lead of 120000, a
  // departure at 1120000 is refused and one at 1120001 passes.
  const WayPointClass* first = flight.GetFirstUnitWP();
  if (first == nullptr) return false;
  const int64_t now = GetCampaignTime();
  const int64_t lead = gFirstPick ? g_nAutoSIMCamp * kAutoCampStep : g_nAutoSIMDelay * kAutoDelayStep;
  if (static_cast<int64_t>(first->GetWPDepartureTime()) <= now + lead) return false;
  if (row.status != kStatusTakeoff) return false;
  if (!g_bAllowAllMissions) {
    const int m = flight.GetUnitMission();
    const bool allowed = m == 7 || (m >= 10 && m <= 17) || m == 20 || m == 21 || m == 25;
    if (!allowed) return false;
  }
  return flight.CountVehicles() > 0;
}

}  // namespace

int FirstFreePilotSlot(const FlightClass& flight) {
  for (int slot = 0; slot < kAircraftSlots; ++slot) {
    if (flight.GetSlotPlayer(slot) == kNoPilot) return slot;
  }
  return 0;
}

void FlightRowCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRowClick && event != kRowDoubleClick) return;
  auto* row = dynamic_cast<FlightRow*>(control);
  if (row != nullptr) Select(*row, event, true);
}

void SelectFlightRow(FlightRow* row) {
  if (row != nullptr) Select(*row, kRowClick, false);
}

void SelectFlightByEntity(FlightClass* flight) {
  if (flight == nullptr) return;
  if (FlightRow* row = RowOfFlight(*flight); row != nullptr) {
    Select(*row, kRowClick, true);
  } else if (!gFlightSelectionBlocked) {
    // A flight without a row gets only the seat request; the current flight, the panel and the
    // map's route stay unchanged.
    RequestSeat(flight);
  }
}

void FlightItemDeletedCB(C_TreeList::Item* item) {
  const FlightRow* row = RowOf(item);
  if (row == nullptr) return;
  const VU_ID id = row->GetVUID();
  if (id == gGameSelectedFlightID) gGameSelectedFlightID = vuNullId;
  if (gMapMgr != nullptr) {
    const FlightClass* flight = FindFlight(id);
    // The flight may already have left the database when its row goes, so the team then comes from
    // the row's user number 0.
    const int team = flight != nullptr ? flight->GetTeam() : row->GetUserNumber(0);
    // The waypoints' key is the item id moved up 8 bits: item 5 gives 1280.
    gMapMgr->RemoveTeamWaypoints(team, static_cast<int32_t>(item->id) << 8);
  }
  // The clean-up above runs for every deleted flight row, even while the screens close. Only the
  // loss of the current flight leads to a new pick, made before the panel is rebuilt so that it
  // can show the new flight.
  if (gFlightScreensClosing || id != gCurrentFlightID) return;
  const int32_t window = InTacticalEngagement() ? kTacticalGameWindow : kCampaignWindow;
  if (gCommandLine.timeSwitch || gFlightScreensStarted) AutoSelectFlight(window);
  RefreshFlightList(window);
}

void AutoSelectFlight(int32_t windowId) {
  if (gFlightSelectionBlocked || gMainHandler == nullptr) return;
  if (g_nAutoSIM != 0 && (gMainHandler->GetWindowFlags(windowId) & C_BIT_ENABLED) == 0) return;
  // Set once, by the first call that gets this far, even if the list is then missing: at campaign
  // time 100000 it becomes 130000. Later calls keep it.
  if (gAutoStartDeadline < 0) gAutoStartDeadline = static_cast<int64_t>(GetCampaignTime()) + kStartDelay;
  C_Window* window = gMainHandler->FindWindow(windowId);
  auto* tree = window != nullptr ? dynamic_cast<C_TreeList*>(window->FindControl(kFlightListControl)) : nullptr;
  if (tree == nullptr) return;
  // Walks the top-level items only and stops at the first row that fits, so list order decides the
  // pick.
  for (C_TreeList::Item* item = tree->GetRoot(); item != nullptr; item = item->next) {
    FlightRow* row = RowOf(item);
    if (row == nullptr || (row->GetFlags() & C_BIT_INVISIBLE) != 0 || row->status > kStatusToMissionTarget) continue;
    FlightClass* flight = FindFlight(row->GetVUID());
    if (flight == nullptr) continue;
    if (g_nAutoSIM != 0 ? !AutoPickable(*flight, *row) : flight->CountVehicles() <= 0) continue;
    row->SetState(1);
    if (g_nAutoSIM != 0) {
      gFirstPick = false;
      if (gSlotRequested != 0) {
        SelectFlightRow(row);
        return;
      }
      // Select is told not to ask for a seat because the next line sends the request itself;
      // passing true could send two.
      Select(*row, kRowClick, false);
      RequestAircraftSlot(flight, 0, FirstFreePilotSlot(*flight), 0, 0, true);
      return;
    }
    Select(*row, kRowClick, false);
    if (!gFlightScreensStarted) RequestAircraftSlot(flight, 0, FirstFreePilotSlot(*flight), 0, 1, true);
    gSlotRequested = 1;
    return;
  }
}

namespace {

// The sim thread gives the session its flight (a slot message) under the campaign's lock.
bool PlayerFlightCanCommit() {
  // Keeps the session's flight and slot from changing between the checks below. The guard ends
  // with this function, before any button is touched.
  const NamedLockGuard campaign(campCritical);
  const VortanSessionEntity* session = LocalSession();
  auto* flight = session != nullptr ? dynamic_cast<FlightClass*>(session->PlayerFlight()) : nullptr;
  bool enabled = flight != nullptr && session->PilotSlot() != kNoPilot;
  // Offline, from kStatusEnroute on, one slot that still awaits a pilot and has none is enough to
  // refuse the commit. Online this test is skipped.
  if (enabled && !TheCampaign.HasFlags(CampFlag::online) && GetFlightStatus(flight) >= kStatusEnroute) {
    for (int slot = 0; slot < kAircraftSlots; ++slot) {
      if (flight->GetAircraftStatus(slot) == kSlotAwaitingPilot && flight->GetPilot(slot) == kNoPilot) enabled = false;
    }
  }
  return enabled;
}

}  // namespace

void UpdateFlightCommitButtons() {
  const bool enabled = PlayerFlightCanCommit();
  if (gMainHandler == nullptr) return;
  for (const int32_t windowId : {kCampaignCommitWindow, kTacticalCommitWindow}) {
    C_Window* window = gMainHandler->FindWindow(windowId);
    if (window == nullptr) continue;
    for (const int32_t buttonId : {kCommitButton, kCommitButton2}) {
      C_Base* button = window->FindControl(buttonId);
      if (button == nullptr) continue;
      if (enabled) {
        button->SetFlagBitOn(C_BIT_ENABLED);
      } else {
        button->SetFlagBitOff(C_BIT_ENABLED);
      }
      button->Refresh();
    }
  }
}

void JoinFlight(FlightClass* flight, VU_ID squadron) {
  if (flight == nullptr) return;
  if (VortanSessionEntity* session = LocalSession(); session != nullptr && squadron != vuNullId) {
    // The squadron is set before the selection, which may already send the seat request. A null id
    // leaves the session's squadron as it is.
    session->SetPlayerSquadronId(squadron);
  }
  SelectFlightByEntity(flight);
}

void SetPlayerFlightById(VU_ID id) {
  VortanSessionEntity* session = LocalSession();
  if (session == nullptr) return;
  session->SetPlayerFlight(vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr);
  // No refresh is started from inside the view manager's own pass.
  if (gUnitViewManager != nullptr && !gUnitViewManager->InPass()) gUnitViewManager->Refresh();
}

void FlightPilotsAssigned(CampBaseClass* flight) {
  if (flight == nullptr) return;
  VortanSessionEntity* session = LocalSession();
  auto* player = session != nullptr ? dynamic_cast<FlightClass*>(session->PlayerFlight()) : nullptr;
  if (player == nullptr) return;
  if (flight->Id() != gCurrentFlightID.load() && (flight->BaseLocalFlags() & CampLocalFlag::inPackage) == 0) return;
  // Evaluates the player's own flight, which may differ from the reported one when that is merely
  // in the package.
  if (MissionEvaluationClass* evaluation = TheMissionEvaluation()) evaluation->PreMissionEval(player, session->PilotSlot());
  PostGameScreenRefresh();
}
