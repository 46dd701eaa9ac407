// OK in the flight window: the flight is planned through the campaign's mission building for a
// request made from the package's own, and joins the package.
#include "app/NamedCriticalSection.h"
#include "app/log/MonoPrint.h"
#include "campaign/Campaign.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/Find.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/PackagePlanning.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "ui/controls/C_ListBox.h"
#include "ui/screens/campaign/CampaignScreenServices.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/editing/EditingHooks.h"
#include "ui/screens/editing/EditingState.h"
#include "ui/screens/editing/PackageTimes.h"
#include "ui/screens/editing/PackageWindow.h"
#include "ui/screens/editing/SquadronCreation.h"
#include "ui/screens/planner/UnitPlacement.h"
#include "ui/screens/planner/WaypointCallbacks.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace editing {

namespace {

constexpr int32_t kPlanningTitle = 308, kNoSquadronText = 628, kOtherFailureText = 242;
constexpr int kBuilt = 3;
constexpr int kIntercept = 9, kEcm = 31, kAircav = 32, kLastMission = 40;
constexpr uint8_t kAtTimeOnTarget = 3, kFromTakeoff = 10, kFromNow = 11, kCombatFromNow = 12;
constexpr uint32_t kManualRequestFlags = 0x1800;
constexpr uint32_t kTimedWaypoint = 0x4000, kTargetWaypoint = 0x1;
constexpr uint8_t kTakeoffAction = 1;
constexpr CampaignTime kDefaultLead = 60000, kPastTimeLead = 3000, kAircavLateStart = 600000;
constexpr int16_t kAircavOffset = 20;

bool EditMode() { return TheCampaign.HasFlags(CampFlag::teEdit); }

void NoSquadron() { UIMessageWindowById(kPlanningTitle, kNoSquadronText, CloseParentWindowCB, nullptr); }

// The fallback is returned only when the window has no such list; otherwise the list's own value
// comes back.
int32_t ListValue(C_Window* window, int32_t id, int32_t missing) {
  const C_ListBox* list = List(window, id);
  return list != nullptr ? list->GetValue() : missing;
}

// The squadron the flight window names; null (after the message or the debug line) when none.
SquadronClass* ChosenSquadron(C_Window* window) {
  const C_ListBox* list = List(window, kSquadronList);
  // A missing list reads as 0, which the next test refuses along with negative values.
  const int32_t value = list != nullptr ? list->GetValue() : 0;
  // "NONE" is offered only outside edit mode, with the value of the new-squadron item.
  if (list == nullptr || value <= 0 || (value == kNewSquadronItem && !EditMode())) {
    NoSquadron();
    return nullptr;
  }
  if (value == kNewSquadronItem) {
    CampBaseClass* airbase = FindCampEntityByCampId(static_cast<uint16_t>(ListValue(window, kAirbaseList, 0)));
    // The new squadron is made of the aircraft type in the editing state, so the caller must store
    // the window's choice there first.
    SquadronClass* made = airbase != nullptr ? CreateSquadronAt(airbase->Id(), Editing().aircraftType) : nullptr;
    if (made == nullptr) NoSquadron();
    return made;
  }
  auto* squadron = dynamic_cast<SquadronClass*>(FindCampEntityByCampId(static_cast<uint16_t>(value)));
  // This case leaves only a debug line; the message window is kept for the cases above.
  if (squadron == nullptr) MonoPrint("Selected Squadron NOT found\n");
  return squadron;
}

// The request's time and timing kind; `flightsBefore` later flights take their mission's offset.
void TimeRequest(MissionRequestClass& request, int timing, int flightsBefore) {
  const EditingState& state = Editing();
  const CampaignTime now = GetCampaignTime();
  CampaignTime time = now + kDefaultLead;
  uint8_t kind = kAtTimeOnTarget;
  // A set time on target wins over the timing list, and the kind then stays kAtTimeOnTarget.
  // Timing values other than 1 to 3 also keep that kind, with the default of 60000 after now.
  if (state.timeOnTarget != 0) {
    time = state.timeOnTarget;
  } else if (timing == 1) {
    kind = kFromTakeoff;
    time = state.takeoffTime != 0 ? state.takeoffTime : now + kDefaultLead;
  } else if (timing == 2 || timing == 3) {
    kind = timing == 2 ? kFromNow : kCombatFromNow;
    time = now;
  }
  // Outside edit mode a time already past is moved to just after now: with now at 500000, a time
  // of 400000 becomes 503000. Edit mode keeps the time as picked.
  if (!EditMode() && time < now) time = now + kPastTimeLead;
  if (flightsBefore > 0) {
    const MissionDataEntry* row = GetMissionData(request.mission);
    // Signed 64-bit arithmetic lets a negative Separation move the time earlier: -60 takes 60000
    // off. The offset is added once, however many flights came before.
    if (row != nullptr) time = static_cast<CampaignTime>(static_cast<int64_t>(time) + row->Separation * 1000);
  }
  request.context = kind;
  request.timeOnTarget = time;
}

// With a takeoff time set, the takeoff waypoints carry the timed flag; otherwise only the first
// target waypoint does. The flag is cleared on the rest, so a waypoint that was timed by the
// mission building does not keep it by accident.
void MarkTimedWaypoints(FlightClass& flight) {
  const bool fromTakeoff = Editing().takeoffTime != 0;
  bool marked = false;
  for (WayPointClass* w = flight.GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
    const bool timed = fromTakeoff ? w->GetWPAction() == kTakeoffAction : !marked && (w->GetWPFlags() & kTargetWaypoint) != 0;
    marked = marked || timed;
    timed ? w->SetWPFlag(kTimedWaypoint) : w->UnSetWPFlag(kTimedWaypoint);
  }
}

void AnnounceIntercept(FlightClass& flight, const MissionRequestClass& request) {
  VuSessionEntity* session = vuLocalSessionEntity;
  VuGameEntity* game = session != nullptr ? session->Game() : nullptr;
  // The message is addressed to the game, so without one nothing is sent.
  if (game == nullptr) return;
  auto* message = new DivertMsg(flight.Id(), game, false);
  message->body.timeOnTarget = request.timeOnTarget;
  message->body.flags = request.flags;
  message->body.target = request.target;
  message->body.requester = request.requester;
  message->body.x = 0;
  message->body.y = 0;
  message->body.mission = 255;
  message->body.priority = static_cast<uint8_t>(request.priority);
  // Asked for before the send, as it concerns how this message is transmitted.
  message->RequestReliableTransmit();
  VortanSendMessage(message, true);
}

// After a built flight: its place, route and row; the package closed when no window holds it.
void ShowPlannedFlight(PackageClass& package, FlightClass& flight) {
  // The flight is placed before its route is shown and its id made current, so the planner screens
  // take up a flight that already has its position.
  PlaceUnitAtTime(&flight);
  ShowWaypoints(flight.Id());
  FillActionLists(&flight);
  gCurrentFlightID = flight.Id();
  gActiveFlightID = flight.Id();
  EditingState& state = Editing();
  // With the package window open, the package stays current and further flights join it. Otherwise
  // this flight completes it, and the id is forgotten so that the next flight starts another
  // package.
  if (state.packageWindowOpen) {
    if (PackageWindow() != nullptr && PackageWindow()->FindControl(kPackageTree) != nullptr) {
      AddPackageTreeItem(&flight);
    } else {
      package.SetGridLocation(state.x, state.y);
    }
  } else {
    package.SetFlag100000(true);
    state.package = VU_ID{};
  }
}

}  // namespace

// Results without a text of their own, 0 among them, get the general failure text: 4 gives 630, 7
// gives 242.
int32_t PlanningFailureText(int result) {
  switch (result) {
    case 1: return 629;
    case 4: return 630;
    case 5: return 631;
    case 1000: return 632;
    case 1001: return 633;
    case 1002: return 634;
    default: return kOtherFailureText;
  }
}

// Settles the package, squadron, size and target from the window first, then builds the flight
// under both locks. Returns before NewFlight leave no flight behind. Once it exists, a failure
// must go through CancelPackageFlight, and only a built mission reaches AddFlight and the map.
void AddFlightOKCB(int32_t, int16_t event, C_Base* control) {
  if (event != kReleased) return;
  // Works without a control too, taking the flight window itself; a control in group 0 uses the
  // window's group.
  C_Window* window = control != nullptr && control->GetParent() != nullptr ? control->GetParent() : FlightWindow();
  if (gMainHandler != nullptr && window != nullptr) {
    gMainHandler->HideGroup(control != nullptr && control->GetGroup() != 0 ? control->GetGroup() : window->GetGroup());
  }
  auto* package = CurrentPackage();
  if (package == nullptr) package = dynamic_cast<PackageClass*>(CreatePackageFromWindow());
  if (package == nullptr) return;
  EditingState& state = Editing();
  // Stored before ChosenSquadron, which may create a squadron of this type.
  state.aircraftType = ListValue(window, kAircraftList, state.aircraftType);
  SquadronClass* squadron = ChosenSquadron(window);
  if (squadron == nullptr) return;
  const int32_t size = ListValue(window, kFlightSizeList, 0);
  // A missing size list reads as 0 and ends here, before any flight is made.
  if (size <= 0) return;
  ReadPackageTimes();
  const int32_t targetItem = ListValue(window, kFlightTargetList, kNoTargetItem);
  // Values above 9999 are not looked up as camp ids. The target is then null, and the request
  // keeps the one copied from the package.
  CampBaseClass* target = targetItem > 9999 ? nullptr : FindCampEntityByCampId(static_cast<uint16_t>(targetItem));
  // Only the package's first flight sets the shared target; later flights may have their own
  // without changing it.
  if (package->GetElementCount() == 0) SetChosenTarget(target);
  const int timing = ListValue(window, kTimingList, 0);

  // The map shows the flight under its window's lock, the handler's: that one is taken first.
  const C_HandlerLock menus(gMainHandler);
  // Held until the function returns, so other threads taking this lock never meet a flight that is
  // half built or being cancelled. The locks are released in reverse order.
  const NamedLockGuard hold(campCritical);
  // Looks for the flight class with the squadron's own STYPE and SPTYPE bytes, so the flight
  // matches its aircraft. An index of 0 or less ends before anything is created.
  const int index = FindClassIndex(2, 6, 1, squadron->ClassByte(VU_STYPE), squadron->ClassByte(VU_SPTYPE), 0, 0, 0);
  if (index <= 0) return;
  // Counted before NewFlight is given the package, so the figure cannot include the flight being
  // made. TimeRequest needs 0 for a first flight.
  const int flightsBefore = package->GetElementCount();
  FlightClass* flight = NewFlight(static_cast<uint16_t>(index + 100), package, squadron);
  if (flight == nullptr) return;

  // A copy, so the size, mission and times set for this flight leave the package's own request as
  // it was.
  MissionRequestClass request = package->Request();
  request.aircraft = static_cast<uint8_t>(size);
  request.priority = state.priority;
  request.mission = static_cast<uint8_t>(ListValue(window, kMissionList, kLastMission));
  // A coordinate of 0 counts as not set, and one such coordinate is enough to have both replaced
  // by the package's destination.
  if (request.gridX == 0 || request.gridY == 0) package->GetDestination(&request.gridX, &request.gridY);
  // Only the first such flight is entered; a package that already has one keeps it.
  if (request.mission == kEcm && package->GetEcmId() == VU_ID{}) package->SetEcmId(flight->Id());
  if (target != nullptr) request.target = target->Id();
  // Needs request.mission set above, since the offset of a later flight is looked up by mission.
  TimeRequest(request, timing, flightsBefore);

  GridIndex sx = 0, sy = 0;
  squadron->GetLocation(&sx, &sy);
  flight->SetGridLocation(sx, sy);
  flight->SetOwner(squadron->GetOwner());
  if (!InCampaignGame()) request.flags |= kManualRequestFlags;
  // Gets the request by pointer once size, mission and time are filled in, and before BuildMission
  // uses it.
  squadron->GetAvailableAircraft(&request);
  if (request.mission == kAircav) {
    if (CampBaseClass* requester = FindCampEntityById(request.requester)) {
      GridIndex rx = 0, ry = 0;
      requester->GetLocation(&rx, &ry);
      request.gridX = static_cast<GridIndex>(rx + kAircavOffset);
    }
    // Timing 4 is what the flight window selects when opened from the map; the extra 600000 goes
    // on top of the time TimeRequest chose.
    if (timing > 3) request.timeOnTarget += kAircavLateStart;
  }

  const int result = flight->BuildMission(&request);
  // Only kBuilt is success; any other value, 0 included, is explained to the player and the flight
  // given up.
  if (result != kBuilt) {
    MonoPrint("Error planning flight. Aborting\n");
    UIMessageWindowById(kPlanningTitle, PlanningFailureText(result), CloseParentWindowCB, nullptr);
    // The flight must not be used after this, hence the return before the steps that show it.
    CancelPackageFlight(package, flight);
    return;
  }
  flight->SetTarget(target);
  // Runs after the mission is built, since it walks the flight's waypoints.
  MarkTimedWaypoints(*flight);
  AddFlight(package, flight, &request, 0);
  flight->SetFlag100000(true);
  ShowPlannedFlight(*package, *flight);
  if (!EditMode() && gMainHandler != nullptr && request.mission == kIntercept) AnnounceIntercept(*flight, request);
  ShowUnitKindOnMap(*flight);
  // Comes last, so the rebuilt icons take in the new flight and the unit kind just switched on.
  RefreshEditedMapIcons();
}

}  // namespace editing
