/*
 * Moves the flights of a package in time and reads the package window's controls into the shared
 * editing state. ReadPackageTimes takes the priority and the toggled clock, stores the result in
 * Editing() and hands one time to ShiftPackageTimes, which walks the flights and shifts their
 * routes. A time on target takes precedence over a take-off time. The clocks must be filled before
 * a read, because the flights are moved to whatever they show.
 */
#include "ui/screens/editing/PackageTimes.h"

#include <string>

#include "campaign/Campaign.h"
#include "campaign/core/MissionData.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/base/Unit.h"
#include "campaign/entities/CampBase.h"
#include "campaign/objectives/CampaignTextFormat.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/screens/editing/EditingState.h"
#include "ui/screens/shared/ClockArrows.h"
#include "ui/toolkit/C_Window.h"
#include "ui/screens/editing/PackageWindow.h"

namespace editing {

namespace {

constexpr uint32_t kSkippedByTimeShift = 0x400;
constexpr uint32_t kTargetWaypoint = 0x1;

// Separation counts seconds: 90 gives 90000. A mission without a data row adds no delay.
int32_t DelayMs(const UnitClass& element) {
  const MissionDataEntry* row = GetMissionData(element.GetUnitMission());
  return row != nullptr ? row->Separation * 1000 : 0;
}

// Null when no waypoint carries the target flag; a time on target then gives the first flight no
// shift.
const WayPointClass* TargetWaypoint(const UnitClass& element) {
  for (const WayPointClass* w = element.GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
    if ((w->GetWPFlags() & kTargetWaypoint) != 0) return w;
  }
  return nullptr;
}

C_Clock* Clock(C_Window* window, int32_t id) {
  return window != nullptr ? dynamic_cast<C_Clock*>(window->FindControl(id)) : nullptr;
}

bool ToggleOn(C_Window* window, int32_t id) {
  const C_Base* toggle = window != nullptr ? window->FindControl(id) : nullptr;
  return toggle != nullptr && toggle->GetState() != 0;
}

// The working position's location phrase, a flight's callsign, or the entity's name.
std::string TargetLabel(CampBaseClass* target) {
  std::string text;
  if (target == nullptr) {
    AppendLocationText('n', Editing().x, Editing().y, text);
  } else if (auto* flight = dynamic_cast<FlightClass*>(target)) {
    text = GetFlightCallsignText(flight->GetCallsignId(), flight->GetCallsignNumber());
  } else {
    text = GetEntityName(target, 'O', 0);
  }
  return text;
}

void ShowTarget(C_Window* window) {
  auto* text = window != nullptr ? dynamic_cast<C_Text*>(window->FindControl(kTargetText)) : nullptr;
  if (text == nullptr) return;
  text->SetText(TargetLabel(ChosenTarget()).c_str());
  text->Refresh();
}

}  // namespace

void ShiftPackageTimes(UnitClass* package, CampaignTime takeoff, CampaignTime timeOnTarget) {
  if (package == nullptr) return;
  // Declared outside the loop because a time on target carries one flight's shift into the next,
  // while a take-off time works it out afresh for each flight. Example: the first flight must
  // arrive 600000 later and the delays are 60000 and 30000, so the first moves by 660000 and the
  // second by 690000.
  int32_t c = 0;
  for (int i = 0; i < package->GetElementCount(); ++i) {
    UnitClass* element = package->GetElement(i);
    if (element == nullptr) continue;
    WayPointClass* first = element->GetFirstUnitWP();
    if (first != nullptr && (element->GetUnitFlags() & kSkippedByTimeShift) == 0) {
      // The signed cast lets an earlier take-off give a negative shift: from 500000 to 440000 is
      // -60000.
      if (takeoff != 0) c = static_cast<int32_t>(takeoff - first->GetWPDepartureTime());
      if (i > 0) {
        c += DelayMs(*element);
      } else if (timeOnTarget != 0) {
        if (const WayPointClass* target = TargetWaypoint(*element)) {
          c = DelayMs(*element) + static_cast<int32_t>(timeOnTarget - target->GetWPArrivalTime());
        }
      }
      if (c != 0) ShiftWPTimes(first, c, 0);
    }
    element->SendWaypointUpdate();
  }
}

uint8_t PriorityOfItem(int32_t item) {
  static constexpr uint8_t kPriorities[] = {255, 175, 125, 75, 5};
  // Item 1 gives 255 and item 3 gives 125; item 6, like a value outside the list, gives 0 without
  // reading the table.
  return item >= 1 && item <= 5 ? kPriorities[item - 1] : 0;
}

CampaignTime ClockTime(int32_t clockSeconds) {
  return clockSeconds > 0 ? static_cast<CampaignTime>(clockSeconds) * kCampaignSecond : 0;
}

}  // namespace editing

namespace editing {

void ReadPackageTimes() {
  C_Window* window = PackageWindow();
  if (window == nullptr) return;
  EditingState& state = Editing();
  PackageClass* package = CurrentPackage();
  ShowTarget(window);
  if (C_ListBox* priority = List(window, kPriorityList)) state.priority = PriorityOfItem(priority->GetValue());
  // Cleared first, so that with the toggle off or the clock at zero no old value remains and the
  // take-off toggle decides.
  state.timeOnTarget = 0;
  if (ToggleOn(window, kTimeOnTargetToggle)) {
    if (C_Clock* clock = Clock(window, kTimeOnTargetClock)) state.timeOnTarget = ClockTime(clock->GetTime());
    if (state.timeOnTarget != 0) {
      state.takeoffTime = 0;
      // The package may still be null here, as it is for a new one without flights; the shift then
      // does nothing.
      ShiftPackageTimes(package, 0, state.timeOnTarget);
      return;
    }
  }
  if (!ToggleOn(window, kTakeoffToggle)) return;
  C_Clock* clock = Clock(window, kTakeoffClock);
  if (clock == nullptr) return;
  state.takeoffTime = ClockTime(clock->GetTime());
  const CampaignTime now = GetCampaignTime();
  // Outside edit mode a take-off cannot lie in the past. It becomes one second from now, and the
  // clock is set to match so that the window shows the time really used.
  if (!TheCampaign.HasFlags(CampFlag::teEdit) && state.takeoffTime < now) {
    state.takeoffTime = now + kCampaignSecond;
    clock->SetTime(static_cast<int32_t>(state.takeoffTime / kCampaignSecond));
  }
  ShiftPackageTimes(package, state.takeoffTime, 0);
}

void PackageClockArrowCB(int32_t id, int16_t event, C_Base* control) {
  // The clock must step before the read, or the flights would be moved to the previous time.
  ClockArrowCB(id, event, control);
  if (event == kReleased) ReadPackageTimes();
}

}  // namespace editing
