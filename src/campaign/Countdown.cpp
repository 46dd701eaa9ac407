/*
 * Counts a committed player flight down to its start by steering time compression, then posts the
 * message that opens the simulation. SetPlayerFlightStart fixes the take-off time and the start
 * limit, and UpdateStartTimes derives PlayerStartTime from the chosen mode. CountdownStep repeats
 * both while a take-off time is set, and enters the sim once start time and limit have passed. A
 * PlayerStartTime of 0 means that no countdown runs, so ending or abandoning one writes 0 there.
 * The screens are reached through replaceable hooks, copied under a lock.
 */
#include "campaign/Countdown.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "app/ProgramState.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/GameSessions.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr int kButtonLong = 6019, kButtonTwoMinutes = 6016, kButtonTakeoff = 6017;
constexpr uint8_t kTakeoffAction = 1;
constexpr uint32_t kFlightGoneFlag = 0x8000;
constexpr uint8_t kStartingFlight = 1;     // the entity flag of a flight counting down to its start
constexpr uint8_t kTakeoffStatusBit = 64;  // cleared when the player starts at take-off
constexpr int kMostCompression = 64;
constexpr float kLocalStopPoint = 2500.0f;
// Serves both as the life of a mode-change note and as the distance by which UpdateStartTimes
// pushes a passed limit ahead of now.
constexpr int32_t kModeChangeHold = 3000;
constexpr double kNearPlayerSquared = 44999999488.0;

std::atomic<bool> gArmed{false};
std::atomic<int> gChosenMode{StartMode::atTakeoff};

// Only the campaign thread counts down; the screens read the take-off time.
struct CountdownState {
  std::atomic<VU_TIME> takeoff{0};
  int lastMode = -1;
  bool modeChanged = false;
  bool noteHeld = false;
  VU_TIME noteTime = 0;
  int32_t sinceChange = 0;
};
CountdownState gState;
bool gFlushRequested = false;  // under "campCritical"

std::mutex gHooksLock;
CountdownScreenHooks gHooks;

// Returns a copy, so hooks are called without gHooksLock held and may themselves install or read
// hooks.
CountdownScreenHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

// A networked hook, when installed, decides alone; the communications manager is asked only
// without one.
bool Networked() {
  if (const CountdownScreenHooks hooks = Hooks(); hooks.networked != nullptr) return hooks.networked();
  return gCommsMgr != nullptr && gCommsMgr->Online();
}


template <class Test>
bool AnyGameSession(Test test) {
  // Visits every session of the game, but the test is no longer called after the first match.
  bool found = false;
  ForEachGameSession<VortanSessionEntity>([&](VortanSessionEntity* session) { found = found || test(session); });
  return found;
}

// Compares ids rather than pointers. A null entity matches no session, so a lookup without a
// flight finds nobody.
bool Flies(const VortanSessionEntity* session, const VuEntity* entity) {
  return entity != nullptr && session->PlayerFlightId() == entity->Id();
}

bool Waiting(const VortanSessionEntity* session) {
  const uint8_t state = session->GetFlyState();
  return (state == FlyState::menus && session->InCountdown()) || state == FlyState::entering;
}

// Stops at 0 because the unsigned difference would wrap: Before(1000, 3000) is 0, not a time far
// in the future.
VU_TIME Before(VU_TIME time, VU_TIME lead) { return time > lead ? time - lead : 0; }

// The signed difference keeps the order right when the clock wraps, as long as the two times lie
// less than 2^31 ms apart. A time equal to now counts as passed.
bool Passed(VU_TIME time) { return static_cast<int32_t>(vuxGameTime.load() - time) >= 0; }

// The earliest take-off time of every player's flight of the game (0 for none).
VU_TIME EarliestPlayerTakeoff() {
  VU_TIME earliest = 0;
  ForEachGameSession<VortanSessionEntity>([&](VortanSessionEntity* session) {
    const auto* flight = dynamic_cast<const UnitClass*>(session->PlayerFlight());
    const WayPointClass* point = flight != nullptr ? flight->GetCurrentUnitWP() : nullptr;
    // Flights whose current waypoint is not a take-off have nothing left to count down to and are
    // left out.
    if (point == nullptr || point->GetWPAction() != kTakeoffAction) return;
    if (earliest == 0 || point->GetWPArrivalTime() < earliest) earliest = point->GetWPArrivalTime();
  });
  return earliest;
}

VU_TIME StartLead(int mode) {
  switch (mode) {
    case StartMode::atTakeoff: return Networked() ? kNetworkedTakeoffStart : 0;
    case StartMode::twoMinutes: return kTwoMinuteStart;
    case StartMode::twentyFiveMinutes: return kLongStart;
    default: return 0;
  }
}

// Times a mode change in two stages: TakeStartMode sets modeChanged, and the next call here starts
// the clock. A change noted at 10000 gives sinceChange 1 at that time and 2000 at 12000, and is
// dropped once the time is past 13000. A further change while the note is held does not restart
// the clock.
void AgeModeChangeNote() {
  const VU_TIME now = vuxGameTime.load();
  if (gState.noteHeld) {
    gState.sinceChange = std::max<int32_t>(static_cast<int32_t>(now - gState.noteTime), 1);
  } else if (gState.modeChanged) {
    gState.noteHeld = true;
    gState.noteTime = now;
    gState.sinceChange = 1;
  }
  if (gState.noteHeld && gState.sinceChange > kModeChangeHold) {
    gState.noteHeld = false;
    gState.modeChanged = false;
  }
}

// Sets PlayerStartTime from the shared take-off time, so gState.takeoff must be set first. The
// flight must not be null, as the take-off case writes to it.
void TakeStartMode(FlightClass* flight, int mode) {
  VortanSessionEntity* session = LocalSession();
  const VU_TIME takeoff = gState.takeoff.load();
  switch (mode) {
    case StartMode::atTakeoff:
      if (session != nullptr) session->SetStartMode(1);
      flight->ClearStatusBits(kTakeoffStatusBit);
      PlayerStartTime = Before(takeoff, StartLead(mode));
      break;
    case StartMode::twoMinutes:
      if (session != nullptr) session->SetStartMode(0);
      PlayerStartTime = Before(takeoff, kTwoMinuteStart);
      break;
    case StartMode::twentyFiveMinutes:
      if (session != nullptr) session->SetStartMode(2);
      PlayerStartTime = Before(takeoff, kLongStart);
      break;
    default: LogError("Undefined Start time", __LINE__, __FILE__, __DATE__); break;
  }
  gState.modeChanged = true;
}

void PostToMenus(uint32_t message) { platform::PostMessage(GameWindowHandle(), message, 0, 0); }

void RefuseEntry(const CountdownScreenHooks& hooks) {
  PlayerStartTime = 0;
  CallHook(hooks.flightCannotStart, "NotifyFlightCannotStart");
}

void EnterSim(FlightClass* flight) {
  const CountdownScreenHooks hooks = Hooks();
  if (hooks.noteSimStartTime != nullptr) hooks.noteSimStartTime(vuxGameTime.load());
  // Cleared before anything is posted, so the next CountdownStep finds no countdown and cannot
  // enter the sim twice.
  PlayerStartTime = 0;
  if (!Program().menusRunning.load()) return;
  switch (LocalGameType()) {
    case GameType::instantAction:
    case GameType::dogfight: PostToMenus(GameFlow::kEnterSim); break;
    case GameType::tacticalEngagement:
      if (!CanEnterFlight(flight)) return RefuseEntry(hooks);
      // The screen hook runs before the message is posted, so its work is done before the window
      // can act on the message.
      CallHook(hooks.cleanupCampaignUI, "CleanupCampaignUI");
      PostToMenus(GameFlow::kEnterSimTactical);
      TheCampaign.ClearFlags(CampFlag::teHold);
      break;
    case GameType::campaign:
      if (!CanEnterFlight(flight)) return RefuseEntry(hooks);
      CallHook(hooks.prepareForFlight, "PrepareCampaignScreensForFlight");
      PostToMenus(GameFlow::kEnterSimCampaign);
      break;
    default: break;
  }
}

void ShowWaitingPlayersMode(const CountdownScreenHooks& hooks, int mode) {
  if (hooks.setStartButtonOn == nullptr) return;
  hooks.setStartButtonOn(kButtonLong, mode == StartMode::twentyFiveMinutes);
  hooks.setStartButtonOn(kButtonTwoMinutes, mode == StartMode::twoMinutes);
  hooks.setStartButtonOn(kButtonTakeoff, mode == StartMode::atTakeoff);
}

}  // namespace

// Slows the clock as the start nears. Locally, 200000 ms left gives 80, cut to 64; 100000 gives
// 40; below 5000 it is 1. g_nMaxSimTimeAcceleration may lower these further. The last step keeps
// the result at 1 or more, also for a negative remainder, so time never stops here.
int CountdownCompression(int32_t remaining, bool networked) {
  const float stopPoint = networked ? g_fMPTimeCompressionStopPoint * 1000.0f : kLocalStopPoint;
  int compression = std::min(static_cast<int>(static_cast<float>(remaining) / stopPoint), kMostCompression);
  compression = std::min(compression, static_cast<int>(g_nMaxSimTimeAcceleration));
  return std::max(compression, 1);
}

void SetCountdownScreenHooks(const CountdownScreenHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  gHooks = hooks;
}
CountdownScreenHooks CurrentCountdownScreenHooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

void ArmCountdown(bool armed) { gArmed = armed; }
bool CountdownArmed() { return gArmed.load(); }
void SetChosenStartMode(int mode) { gChosenMode = mode; }
int ChosenStartMode() { return gChosenMode.load(); }
VU_TIME CountdownTakeoffTime() { return gState.takeoff.load(); }

// Puts the clock back to normal speed, since an abandoned countdown may have left it compressed.
void ClearCountdown() {
  PlayerStartTime = 0;
  gState.takeoff = 0;
  SetTimeCompression(1);
}

// A flight past its first waypoint can be entered as it is. Before that, each aircraft present
// needs a crew: 4 present with 3 crewed slots is refused, 2 with 2 is accepted, and none present
// is refused.
bool CanEnterFlight(const FlightClass* flight) {
  if (flight == nullptr) return false;
  if (flight->GetCurrentUnitWP() != flight->GetFirstUnitWP()) return true;
  const int present = flight->CountPresentAircraft();
  return present > 0 && flight->CountCrewedSlots() >= present;
}

int SetPlayerFlightStart(FlightClass* flight) {
  const VU_TIME earliest = IsCampaignMaster() ? EarliestPlayerTakeoff() : 0;
  if (TheCampaign.HasFlags(CampFlag::paused)) TheCampaign.ResumeCampaign();
  const WayPointClass* point = flight != nullptr ? flight->GetCurrentUnitWP() : nullptr;
  // No take-off lies ahead, so the start is now. The take-off time of 0 also keeps CountdownStep
  // from calling this again and moving the start along with the clock.
  if (point == nullptr || point->GetWPAction() != kTakeoffAction) {
    gState.takeoff = 0;
    PlayerStartTime = GetCampaignTime();
    PlayerStartLimit = GetCampaignTime();
    return 1;
  }
  flight->SetEntityFlag(kStartingFlight);
  const VU_TIME departure = point->GetWPArrivalTime();
  // The master counts to the earliest player take-off, while the limit below follows this flight's
  // own departure. With departures at 540000 and 600000, the master's take-off time is 540000 even
  // when its own flight leaves at 600000.
  gState.takeoff = IsCampaignMaster() && earliest != 0 ? earliest : departure;
  PlayerStartLimit = Before(departure, StartLead(ChosenStartMode()));
  UpdateStartTimes(flight);
  return -1;
}

// Expects gState.takeoff and PlayerStartLimit to be fresh, as SetPlayerFlightStart leaves them. A
// start time already set is kept until the mode changes, except in a restricted network game.
void UpdateStartTimes(FlightClass* flight) {
  AgeModeChangeNote();
  const int mode = ChosenStartMode();
  const CountdownScreenHooks hooks = Hooks();
  const bool started = hooks.commsStartFlag != nullptr && hooks.commsStartFlag();
  if (Networked() && g_bMPStartRestricted && !started) {
    // Puts the target ahead of the limit. With a limit of 600000 and g_nMPStartTime at 5 the
    // target is 595000; CountdownStep still waits for the limit, and the last five seconds run at
    // compression 1.
    PlayerStartTime = Before(PlayerStartLimit.load(), static_cast<VU_TIME>(g_nMPStartTime) * 1000);
  } else if (PlayerStartTime.load() == 0 || mode != gState.lastMode) {
    TakeStartMode(flight, mode);
  }
  gState.lastMode = mode;
  const VU_TIME soon = vuxGameTime.load() + kModeChangeHold;
  // Gives the player a moment after choosing a mode whose start is already past. With a note from
  // 10000 and a limit of 5000, the pass at 12000 moves the limit to 15000, or to take-off if that
  // is earlier. SetPlayerFlightStart restores 5000 on each pass, so from 13000 on the limit is no
  // longer pushed and the start can go ahead.
  if ((mode == StartMode::twoMinutes || mode == StartMode::twentyFiveMinutes) && gState.noteHeld &&
      gState.sinceChange < kModeChangeHold && static_cast<int32_t>(PlayerStartLimit.load() - soon) < 0) {
    PlayerStartLimit = std::min(gState.takeoff.load(), soon);
  }
}

// One pass of the countdown. The buttons are refreshed even when none runs, so the start window
// stays current before the player commits.
void CountdownStep() {
  if (!CountdownArmed() && PlayerStartTime.load() != 0) ClearCountdown();
  UpdateStartButtons();
  if (!CountdownArmed() || PlayerStartTime.load() == 0) return;
  VortanSessionEntity* session = LocalSession();
  auto* flight = session != nullptr ? dynamic_cast<FlightClass*>(session->PlayerFlight()) : nullptr;
  // The flight can be lost while the clock runs, so it is looked up and checked anew on each pass
  // before its start times are touched.
  if (flight == nullptr || flight->IsDead() || (flight->GetUnitFlags() & kFlightGoneFlag) != 0) {
    PlayerStartTime = 0;
    return CallHook(Hooks().playerFlightGone, "NotifyPlayerFlightGone");
  }
  // Repeated on each pass so that changed departures and a newly chosen mode take effect. It can
  // move PlayerStartTime, which is why the target is read only afterwards.
  if (gState.takeoff.load() != 0) SetPlayerFlightStart(flight);
  if (flight->GetAircraftStatus(session->AircraftSlot()) != FlightAircraft::present) {
    PlayerStartTime = 0;
    return CallHook(Hooks().playerSlotGone, "NotifyPlayerSlotGone");
  }
  const VU_TIME now = vuxGameTime.load();
  const VU_TIME target = PlayerStartTime.load();
  // Both times must have passed. When only the limit is still ahead, the remainder is zero or
  // negative and the compression becomes 1.
  if (static_cast<int32_t>(now - PlayerStartLimit.load()) < 0 || static_cast<int32_t>(now - target) < 0) {
    SetTimeCompression(CountdownCompression(static_cast<int32_t>(target - now), Networked()));
    return;
  }
  // Game time is held at the start moment until campaign time has caught up with it; later passes
  // come back here until then.
  SetTimeCompression(0);
  if (static_cast<int32_t>(GetCampaignTime() - now) < 0) return;
  EnterSim(flight);
}

void UpdateStartButtons() {
  const CountdownScreenHooks hooks = Hooks();
  if (hooks.startWindowShown == nullptr || !hooks.startWindowShown()) return;
  if (hooks.refreshCommsControls != nullptr) hooks.refreshCommsControls();
  VortanSessionEntity* session = LocalSession();
  if (session == nullptr) return;
  if (Networked()) {
    int mode = 0;
    // In a network game the waiting player with the lowest slot in the flight sets the mode for
    // those behind. With slots 0 and 2 waiting, slot 2 has its choice overwritten on each pass,
    // while slot 0 keeps its own. The strict comparison keeps a player from outranking himself.
    if (BestWaitingSlot(session->PlayerFlight(), &mode) < session->PilotSlot()) {
      SetChosenStartMode(mode);
      return ShowWaitingPlayersMode(hooks, mode);
    }
  }
  if (hooks.enableStartButton == nullptr) return;
  const VU_TIME takeoff = gState.takeoff.load();
  // The mode already taken stays enabled after its time has passed; the other timed button goes
  // dark once its start is gone. Take-off can be chosen at any point.
  hooks.enableStartButton(kButtonLong, session->StartMode() == 2 || !Passed(Before(takeoff, kLongStart)));
  hooks.enableStartButton(kButtonTwoMinutes, session->StartMode() == 0 || !Passed(Before(takeoff, kTwoMinuteStart)));
  hooks.enableStartButton(kButtonTakeoff, true);
}

// Returns 4 when nobody waits in the flight, and then leaves *mode untouched, so callers set it
// beforehand. A null mode is accepted.
int BestWaitingSlot(VuEntity* flight, int* mode) {
  int best = 4;
  ForEachGameSession<VortanSessionEntity>([&](VortanSessionEntity* session) {
    if (!Flies(session, flight) || !Waiting(session) || session->PilotSlot() >= best) return;
    best = session->PilotSlot();
    if (mode != nullptr) *mode = session->StartMode();
  });
  return best;
}

bool IsFlightStartingMode2(VuEntity* entity, bool any) {
  return AnyGameSession([&](VortanSessionEntity* session) {
    // With any set, sessions that are no longer waiting count too; flight and start mode must
    // match either way.
    return Flies(session, entity) && session->StartMode() == 2 && (any || Waiting(session));
  });
}

bool IsPlayerInEntity(VuEntity* entity) {
  return AnyGameSession([&](VortanSessionEntity* session) { return Flies(session, entity) && session->StartMode() == 1; });
}

bool IsPlayerInEntityMode0(VuEntity* entity) {
  return AnyGameSession([&](VortanSessionEntity* session) { return Flies(session, entity) && session->StartMode() == 0; });
}

bool IsRemotePlayerInEntity(VuEntity* entity) {
  return AnyGameSession(
      [&](VortanSessionEntity* session) { return Flies(session, entity) && session != vuLocalSessionEntity; });
}

bool IsNearPlayer(float x, float y) {
  VortanSessionEntity* session = LocalSession();
  const VuEntity* player = session != nullptr ? session->PlayerEntity() : nullptr;
  if (player == nullptr) return false;
  const double dx = player->XPos() - x, dy = player->YPos() - y;
  // Compares squared distances to spare the root; the radius is about 212,132 units in the
  // horizontal plane, and height plays no part.
  return dx * dx + dy * dy < kNearPlayerSquared;
}

void RequestBubbleFlush() {
  const NamedLockGuard hold(campCritical);
  gFlushRequested = true;
}

bool BubbleFlushPending() {
  const NamedLockGuard hold(campCritical);
  return gFlushRequested;
}

// Takes no lock itself, unlike the two functions above, so the caller must hold campCritical.
void ClearBubbleFlush() { gFlushRequested = false; }

// Returns the countdown to its start-up state. The screen hooks, a pending flush request and the
// current time compression are left as they are, so a caller that needs normal speed has to set
// it.
void ResetCountdown() {
  gArmed = false;
  gChosenMode = StartMode::atTakeoff;
  gState.takeoff = 0;
  gState.lastMode = -1;
  gState.modeChanged = gState.noteHeld = false;
  gState.noteTime = 0;
  gState.sinceChange = 0;
  PlayerStartTime = 0;
  PlayerStartLimit = 0;
}
