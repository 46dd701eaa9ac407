/*
 * Shows the details of the flight in gCurrentFlightID beside the flight list, in the campaign and
 * tactical engagement windows alike. A refresh finds the window, marks the list rows, then fills
 * either the flight's texts and pilot buttons or the "no flight" texts, and last the squadron's
 * name. The flight is looked up by id each time, so one that has left the database simply shows as
 * none. A click on a pilot button goes the other way, from button to seat to a slot request for
 * the same flight.
 */
#include "ui/screens/campaign/FlightPanel.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "app/CommandLine.h"
#include "campaign/GameSessions.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/CampaignTextFormat.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_TreeList.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/shared/OrdinalText.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/game/SlotMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int32_t kComputerPilotText = 312, kComputerPilotText2 = 313, kNoPilotNameText = 314, kNoSeatText = 26;
constexpr int32_t kAbortTexts[3] = {184, 185, 186};
constexpr int32_t kNoTargetText = 188, kNoFlightText = 189, kNoFlightDetailText = 190;
constexpr int32_t kSquadronWord = 194, kSquadronSuffix = 289;
constexpr int32_t kDecimalPointText = 398;
constexpr int kEveryFlightCluster = 5;
constexpr uint32_t kTargetWaypoint = 0x1;
constexpr char kLocationKind = 78;
enum SeatStatus : uint8_t { kSeatNone = 0, kSeatComputer = 1, kSeatComputer2 = 2, kSeatOpen = 4 };

constexpr int32_t kLayout1[] = {6108}, kLayout2[] = {6109, 6110}, kLayout3[] = {6111, 6112, 6113},
                  kLayout4[] = {6114, 6115, 6116, 6117};
// Indexed by aircraft count minus one, then by seat. No button id appears in two layouts, which
// lets a button alone identify its seat.
constexpr const int32_t* kLayouts[] = {kLayout1, kLayout2, kLayout3, kLayout4};

// Never returns null, so the result can go straight into string building and "%s".
const char* Text(int32_t id) {
  const char* text = gStringTable != nullptr ? gStringTable->GetString(id) : nullptr;
  return text != nullptr ? text : "";
}


template <class T>
T* Control(C_Window& window, int32_t id) {
  // Null both when the control is missing and when it is of another type; the callers then skip
  // it, so a window may lack some of the controls.
  return dynamic_cast<T*>(window.FindControl(id));
}

void SetText(C_Window& window, int32_t id, const char* text) {
  if (auto* shown = Control<C_Text>(window, id)) shown->SetText(text);
}
void SetTextID(C_Window& window, int32_t id, int32_t textId) {
  if (auto* shown = Control<C_Text>(window, id)) shown->SetTextID(textId);
}

FlightClass* FindFlight(VU_ID id) {
  return vuDatabase != nullptr ? dynamic_cast<FlightClass*>(vuDatabase->Find(id)) : nullptr;
}

// The callsign of the player seated in the flight's aircraft, empty when none.
std::string SeatedPlayer(const FlightClass& flight, int seat) {
  std::string name;
  ForEachGameSession<VortanSessionEntity>([&](VortanSessionEntity* session) {
    // Once a name is found the later sessions are passed over, so the first match wins. A pilot
    // slot of 255 means the player has not taken a seat.
    if (name.empty() && session->PlayerFlightId() == flight.Id() && session->AircraftSlot() == seat &&
        session->PilotSlot() < 255) {
      name = session->Callsign();
    }
  });
  return name;
}

// Tries the seated player's callsign, then the evaluation's pilot name, then a fixed text, so the
// brackets are filled from the first source that has something.
std::string PilotLabel(const FlightClass& flight, int seat) {
  std::string name = SeatedPlayer(flight, seat);
  if (name.empty()) {
    char pilot[64] = {};
    MissionEvaluationClass* evaluation = TheMissionEvaluation();
    if (evaluation != nullptr && evaluation->GetPilotNameInSlot(seat, pilot, sizeof pilot) > 0) name = pilot;
  }
  if (name.empty()) name = Text(kNoPilotNameText);
  return "[" + name + "]";
}

// Only an open seat can be clicked. Seats flown by the computer and missing seats get a fixed text
// and are disabled, which also undoes what an earlier flight left on the same button.
void ShowPilotButton(C_Button& button, const FlightClass& flight, int seat) {
  switch (flight.GetAircraftStatus(seat)) {
    case kSeatComputer:
    case kSeatComputer2:
      button.SetAllLabelID(flight.GetAircraftStatus(seat) == kSeatComputer ? kComputerPilotText : kComputerPilotText2);
      button.SetFlagBitOff(C_BIT_ENABLED);
      break;
    case kSeatOpen:
      button.SetAllLabel(PilotLabel(flight, seat).c_str());
      button.SetFlagBitOn(C_BIT_ENABLED);
      break;
    default:
      button.SetAllLabelID(kNoSeatText);
      button.SetFlagBitOff(C_BIT_ENABLED);
      break;
  }
}

// The campaign time text of the flight's first target waypoint, " " without one.
std::string TimeOnTarget(const FlightClass& flight) {
  for (const WayPointClass* w = flight.GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
    if ((w->GetWPFlags() & kTargetWaypoint) != 0) return GetTimeString(w->GetWPArrivalTime(), false);
  }
  return " ";
}

void MarkRows(C_TreeList::Item* chain, VU_ID player, VU_ID selected) {
  for (C_TreeList::Item* item = chain; item != nullptr; item = item->next) {
    if (const FlightRow* row = RowOf(item); row != nullptr) {
      const VU_ID id = row->GetVUID();
      // The state is a sum: 2 for the player's own flight, 1 for the selected one, 3 when they are
      // the same. Other rows are set to 0, which clears old marks.
      item->control->SetState(static_cast<int16_t>((id == player ? 2 : 0) + (id == selected ? 1 : 0)));
    }
    MarkRows(item->child, player, selected);
  }
}

void MarkTreeRows(C_Window& window, VU_ID selected) {
  auto* tree = Control<C_TreeList>(window, kFlightListControl);
  if (tree == nullptr) return;
  const VortanSessionEntity* session = LocalSession();
  const VU_ID player = session != nullptr ? session->PlayerFlightId() : vuNullId;
  MarkRows(tree->GetRoot(), player, selected);
}

// Needs 1 to 4 aircraft, as outside that range there is no button layout to index. FillPanel
// ensures this by rejecting 0, and ShownAircraft stops at 4.
void ShowFlight(C_Window& window, FlightClass& flight, UnitClass& package, int aircraft) {
  const std::string callsign = GetFlightCallsignText(flight.GetCallsignId(), flight.GetCallsignNumber());
  SetText(window, kFlightPanelCallsign, (callsign + ": " + MissionTypeName(flight.GetUnitMission())).c_str());
  const int32_t* layout = PilotButtons(aircraft);
  for (int seat = 0; seat < aircraft; ++seat) {
    if (auto* button = Control<C_Button>(window, layout[seat])) ShowPilotButton(*button, flight, seat);
  }
  // An aborted mission replaces all three lines, so no stale target or time is shown.
  if (flight.GetUnitMission() == kAbortMission) {
    SetTextID(window, kFlightPanelPackage, kAbortTexts[0]);
    SetTextID(window, kFlightPanelTarget, kAbortTexts[1]);
    SetTextID(window, kFlightPanelTime, kAbortTexts[2]);
  } else {
    SetText(window, kFlightPanelPackage, MissionTypeName(package.GetUnitMission()).c_str());
    SetText(window, kFlightPanelTarget, GetFlightTargetText(&package, &flight).c_str());
    SetText(window, kFlightPanelTime, TimeOnTarget(flight).c_str());
  }
  // Each cluster from 1 to 4 belongs to one aircraft count; hiding the others removes the buttons
  // of a flight of another size.
  for (int cluster = 1; cluster <= 4; ++cluster) {
    if (cluster == aircraft) {
      window.ShowCluster(cluster);
    } else {
      window.HideCluster(cluster);
    }
  }
  window.ShowCluster(kEveryFlightCluster);
}

void ShowNoFlight(C_Window& window) {
  for (int cluster = 1; cluster <= 4; ++cluster) window.HideCluster(cluster);
  SetTextID(window, kFlightPanelCallsign, kNoFlightText);
  for (const int32_t id : {kFlightPanelPackage, kFlightPanelTarget, kFlightPanelTime}) {
    SetTextID(window, id, kNoFlightDetailText);
  }
}

void ShowSquadron(C_Window& window) {
  const VortanSessionEntity* session = LocalSession();
  const auto* squadron = session != nullptr ? dynamic_cast<const UnitClass*>(session->PlayerSquadron()) : nullptr;
  // Without a squadron the text already in the window is left as it is.
  if (squadron == nullptr) return;
  char text[160];
  std::snprintf(text, sizeof text, "%s %s %s", OrdinalText(squadron->GetNameId()).c_str(), Text(kSquadronWord),
                Text(kSquadronSuffix));
  SetText(window, kFlightPanelSquadron, text);
}

void FillPanel(C_Window& window) {
  // The lock must be a named object: it is held until the function returns, so the window is not
  // seen half filled.
  const C_WindowLock hold(&window);
  FlightClass* flight = FindFlight(gCurrentFlightID);
  UnitClass* package = flight != nullptr ? flight->FindPackage() : nullptr;
  // Rows are marked even when the flight is gone, which removes the marks of the previous
  // selection.
  MarkTreeRows(window, gCurrentFlightID);
  const int aircraft = flight != nullptr ? ShownAircraft(*flight) : 0;
  // A flight without a package or with no aircraft in its first seat is shown as no flight.
  if (flight != nullptr && package != nullptr && aircraft > 0) {
    ShowFlight(window, *flight, *package, aircraft);
  } else {
    ShowNoFlight(window);
  }
  ShowSquadron(window);
}

}  // namespace

void ShowSquadronNumber(int windowId) {
  if (C_Window* window = gMainHandler != nullptr ? gMainHandler->FindWindow(windowId) : nullptr) ShowSquadron(*window);
}

const int32_t* PilotButtons(int aircraft) { return aircraft >= 1 && aircraft <= 4 ? kLayouts[aircraft - 1] : nullptr; }

// Searches the layouts for the button: 6112 is second in the three-aircraft layout and gives seat
// 1. An unknown id gives -1.
int SeatOfPilotButton(int32_t button) {
  for (int aircraft = 1; aircraft <= 4; ++aircraft) {
    for (int seat = 0; seat < aircraft; ++seat) {
      if (kLayouts[aircraft - 1][seat] == button) return seat;
    }
  }
  return -1;
}

// Counts from seat 0 up to the first empty one, so statuses 4, 4, 0, 4 give 2 and the last seat is
// not shown.
int ShownAircraft(const FlightClass& flight) {
  int count = 0;
  while (count < 4 && flight.GetAircraftStatus(count) != kSeatNone) ++count;
  return count;
}

void RefreshFlightList(int windowId) {
  C_Window* window = gMainHandler != nullptr ? gMainHandler->FindWindow(windowId) : nullptr;
  if (window == nullptr) return;
  FillPanel(*window);
  // Runs after FillPanel has returned and so released its window lock.
  window->RefreshWindow();
}

void RefreshFlightLists(bool both) {
  if (!both) return;
  RefreshFlightList(kCampaignWindow);
  RefreshFlightList(kTacticalGameWindow);
}

void PilotSlotCB(int32_t id, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  const int seat = SeatOfPilotButton(id);
  FlightClass* flight = FindFlight(gCurrentFlightID);
  // Seats can be taken here only outside an online game and without the timeSwitch option;
  // otherwise the click is ignored.
  if (seat < 0 || flight == nullptr || gCommandLine.timeSwitch || screens::Online()) return;
  RequestAircraftSlot(flight, 0, seat, 0, 0, true);
}

// For the missions listed, GetFlightTargetText skips the target's name and describes the target
// waypoint's location.
bool MissionHasNamedTarget(int mission) {
  switch (mission) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7:
    case 19: case 20: case 23: case 24: case 25: case 37: case 38:
      return false;
    default:
      return true;
  }
}

// Tries the sources in order: the abort text, the name of the target the package was requested
// for, the location of the first target waypoint, and last the "no target" text. A null or foreign
// package only rules out the name.
std::string GetFlightTargetText(UnitClass* package, FlightClass* flight) {
  if (flight == nullptr) return Text(kNoTargetText);
  const int mission = flight->GetUnitMission();
  if (mission == kAbortMission) return Text(kAbortTexts[2]);
  auto* packaged = dynamic_cast<PackageClass*>(package);
  CampBaseClass* target = packaged != nullptr && vuDatabase != nullptr
                              ? dynamic_cast<CampBaseClass*>(vuDatabase->Find(packaged->Request().target))
                              : nullptr;
  if (target != nullptr && MissionHasNamedTarget(mission)) {
    char name[40] = {};
    target->GetFullName(name, sizeof name, 0);
    return name;
  }
  for (const WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
    if ((w->GetWPFlags() & kTargetWaypoint) == 0) continue;
    GridIndex x = 0, y = 0;
    w->GetWPLocation(&x, &y);
    // Grid position 0, 0 counts as not set and ends the search, giving the "no target" text.
    if (x == 0 && y == 0) break;
    std::string location;
    AppendLocationText(kLocationKind, x, y, location);
    return location;
  }
  return Text(kNoTargetText);
}

// Works in place, swapping one character for one, so the length never changes: "3.5" becomes "3,5"
// when the string table holds a comma. Only the first 20 characters are looked at, and a missing
// or empty table text leaves everything as it was.
void LocalizeDecimalPoint(char* text) {
  const char* point = gStringTable != nullptr ? gStringTable->GetString(kDecimalPointText) : nullptr;
  if (text == nullptr || point == nullptr || point[0] == '\0') return;
  for (int i = 0; i < 20 && text[i] != '\0'; ++i) {
    if (text[i] == '.') text[i] = point[0];
  }
}
