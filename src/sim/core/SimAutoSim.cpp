/*
 * Runs the sim by itself: it enters a chosen flight ahead of its departure and sets the time
 * compression in the menus and in flight. The first pass of AutoSimEntryCheck that sees a flight
 * id marks it pending; a later pass waits for the countdown and posts the commit message.
 * gAutoSimEntering then blocks a second entry and keeps AutoSimCompressionControl from applying
 * the menus' compression. Both functions work from shared flags, which ResetAutoSimState puts
 * back.
 */
#include "sim/core/SimAutoSim.h"

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/CampaignSimServices.h"
#include "platform/Time.h"
#include "sim/core/SimLoop.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kShowCountdown = 1082;  // to the menus' main window
constexpr int kCommitToFly = 1081;
constexpr VU_TIME kLeadPerCampCompression = 10000;
constexpr uint32_t kCountdownPoll = 100;
constexpr int kRTBMode = 19;
constexpr int kLandingMode = 5;
constexpr int kTakeoffMode = 0;

VortanEntity* ChosenFlight(VU_ID id) {
  if (vuDatabase == nullptr || id == vuNullId) return nullptr;
  auto* flight = dynamic_cast<VortanEntity*>(vuDatabase->Find(id));
  return flight != nullptr && flight->IsFlight() ? flight : nullptr;
}

bool FlightIsDue(VortanEntity* flight) {
  VU_TIME departure = 0;
  if (!FlightFirstDepartureTime(flight, &departure)) return false;
  const VU_TIME lead = static_cast<VU_TIME>(g_nAutoSIMCamp) * kLeadPerCampCompression;
  // With g_nAutoSIMCamp at 4 the lead is 40000, so a departure at 100000 is due once the game time
  // is past 60000; at exactly 60000 it is not yet. The cast to a signed value makes a moment
  // already past negative instead of very large.
  return static_cast<int32_t>(departure - lead - vuxGameTime.load()) < 0;
}

// The menus show the countdown before the sim is entered; a screen that never answers does not
// hold the sim loop for ever.
void WaitForCountdown() {
  // If the countdown is already up, the message is not posted again.
  if (gAutoSimCountdownReady.load()) return;
  simhook::PostMenusMessage(kShowCountdown);
  for (uint32_t waited = 0; !gAutoSimCountdownReady.load(); waited += kCountdownPoll) {
    if (waited >= kSimLoopStateWaitMs) {
      LogPrint(LogCat::general, LogLevel::warn, "AutoSIM: the countdown did not show within %u ms; entering anyway\n",
               kSimLoopStateWaitMs);
      return;
    }
    platform::Sleep(kCountdownPoll);
  }
}

void Enter(VortanEntity* flight) {
  LogPrint(LogCat::general, LogLevel::trace, "AutoSIM: Entering SIM, package %d, mission type: %s",
           FlightPackageCampID(flight), FlightMissionName(flight));
  WaitForCountdown();
  // Set before the commit is posted, so that the flag already stands when the menus act on the
  // message.
  gAutoSimEntering = true;
  simhook::PostMenusMessage(kCommitToFly);
}

// The compression in flight: real time near the action.
int FlyingCompression() {
  SimMoverClass* vehicle = SimDriver.PlayerEntity();
  bool groundTarget = false;
  int mode = 0;
  // -1 means leave the compression as it is: there is no vehicle, the pilot has ejected or the
  // brain gives no state.
  if (vehicle == nullptr || vehicle->IsEject() || !simhook::BrainState(vehicle, &groundTarget, &mode)) return -1;
  // Modes below 19 count as action, except landing (5) and take-off (0): mode 7 gives real time,
  // mode 19 gives g_nAutoSIM. A ground target forces real time in whatever mode.
  const bool busy = mode < kRTBMode && mode != kLandingMode && mode != kTakeoffMode;
  return groundTarget || busy ? 1 : g_nAutoSIM;
}

}  // namespace

void AutoSimEntryCheck() {
  static VU_ID lastSeen;
  const VU_ID id = gAutoSimFlightId.load();
  if (gAutoSimFlightPending.load() && LocalFlyState() == 0) {
    VortanEntity* flight = ChosenFlight(id);
    if (flight != nullptr && !gAutoSimEntering.load() && FlightIsDue(flight)) {
      // A flight chosen in this very pass waits a pass.
      if (id != lastSeen) return;
      Enter(flight);
    }
  } else if (id != vuNullId && !gAutoSimFlightPending.load()) {
    // Only marks the flight here; the test for its departure starts with a later pass.
    gAutoSimFlightPending = true;
  }
  lastSeen = id;
}

void AutoSimCompressionControl() {
  if (g_nAutoSIM == 0 || gAutoSimUserPaused.load() || !gAutoSimAutopilot.load()) return;
  // States that set nothing below keep this -1, and the current compression then stays untouched.
  int compression = -1;
  switch (gSimLoopState.load()) {
    case SimLoopState::menus:
      // The hold starts at "never" (the largest time).
      if (LocalFlyState() == 0 && gAutoSimHoldUntil.load() < vuxGameTime.load() && !gAutoSimEntering.load()) {
        compression = g_nAutoSIMCamp;
      }
      break;
    case SimLoopState::leaveRequested: compression = 1; break;
    case SimLoopState::flying: compression = FlyingCompression(); break;
    default: break;
  }
  // Only negative values mean no change; a configured 0 is passed on to SetTimeCompression.
  if (compression < 0) return;
  SetTimeCompression(compression);
  simhook::RefreshCompressionDisplay();
}

void ResetAutoSimState() {
  gAutoSimFlightId = vuNullId;
  gAutoSimFlightPending = false;
  gAutoSimCountdownReady = false;
  gAutoSimEntering = false;
  gAutoSimUserPaused = false;
  // The one flag that resets to true: without it AutoSimCompressionControl returns at once.
  gAutoSimAutopilot = true;
}
