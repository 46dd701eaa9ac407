/*
 * Does the slow work of going into and out of a flight on its own thread, woken by the enter and
 * leave events. Entering pauses or slows the campaign, opens the display, waits for the player's
 * flight to deaggregate, attaches the player, waits for his vehicle, draws the first frames and
 * lets him go. The waits are counted in steps: a flight or vehicle that does not come fails the
 * entry, which then also runs the leave path, while a late position does not. Player hand-overs
 * and frames drawn here run inside a SimCycleHold. The state moves on only after the work is
 * finished.
 */
#include "sim/core/SimStartLoop.h"

#include <atomic>
#include <string>

#include "acmi/recorder/ACMIRecorder.h"
#include "acmi/tape/ACMITape.h"
#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/FrameRateLog.h"
#include "app/GameFlowMessages.h"
#include "app/GlobalSettings.h"
#include "app/NamedCriticalSection.h"
#include "app/lcd/LcdPanel.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/CampaignThread.h"
#include "campaign/entities/CampBase.h"
#include "graphics/loader/Loader.h"
#include "graphics/objects/TextureBank.h"
#include "platform/Event.h"
#include "platform/Thread.h"
#include "platform/Time.h"
#include "platform/desktop/GameWindow.h"
#include "sim/core/SimLoop.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/environment/Weather.h"
#include "sim/core/objects/GameManager.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/SimCampMsg.h"
#include "vu/Vu.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr uint32_t kQuitLook = 1000;  // ms between looks at the quit event while idle
// In steps: 300 steps of the default 100 ms are about 30 seconds.
constexpr int kSplashWaitSteps = 300;
constexpr int kPositionResendEvery = 10;
constexpr uint8_t kTactileInSim = 15, kTactileByte13 = 13;

// The length of one step in ms. The step limits in this code scale with it, so a shorter step also
// shortens the time-outs.
std::atomic<uint32_t> gStepMs{100};

// The campaign id of the player's vehicle's campaign entity, noted at the end of entering.
uint16_t gPlayerCampId = 0;
// Whether this entry uses the background loader.
bool gLoaderInUse = true;

void Step() { platform::Sleep(gStepMs.load()); }

// The sim step held while the player is handed to or taken from a vehicle, and while this thread
// draws a frame: the sim loop runs the objects that the hand-over changes and the frame reads.
// Asks the loop to hold and waits a while for its answer (a loop that does not answer is not
// waited for longer); lets it run again at the scope's end.
class SimCycleHold {
 public:
  SimCycleHold() {
    SetSimLoopStopRequest(1);
    // Sleeps at most 2000 times for 1 ms, so the wait is about two seconds or somewhat more where
    // the system's sleep is coarser. After that the scope runs on without the loop's answer.
    for (uint32_t waited = 0; SimLoopStopRequest() != 2 && waited < kHoldWaitMs; ++waited) platform::Sleep(1);
  }
  // Clears the request whatever came of it. Holds must not be nested: the end of the inner one
  // would let the loop run while the outer scope still counts on it standing.
  ~SimCycleHold() { SetSimLoopStopRequest(0); }
  SimCycleHold(const SimCycleHold&) = delete;
  SimCycleHold& operator=(const SimCycleHold&) = delete;

 private:
  static constexpr uint32_t kHoldWaitMs = 2000;
};

// Waits for the event or the quit event; false on quit.
bool WaitFor(platform::Event& event, platform::Event& quit) {
  platform::Event* events[] = {&quit, &event};
  for (;;) {
    // The index follows the array, so 0 is quit and 1 is the event. Any other result, such as the
    // time-out, goes round again.
    const int which = platform::WaitForAnyEvent(events, 2, kQuitLook);
    if (which == 0) return false;
    if (which == 1) return true;
  }
}

// Sets the sim driver's request and waits for its cycle to serve it.
void RequestAndWait(std::atomic<int>& request, platform::Event& done, const char* what) {
  // A late answer to an earlier request must not pass for this one.
  done.Reset();
  // Must follow the reset. The other way round, a quick answer could be wiped and the wait would
  // run to its time-out.
  request = 1;
  if (!done.Wait(kSimLoopEventWaitMs)) {
    LogPrint(LogCat::general, LogLevel::warn, "SimStartLoop: the sim driver did not %s within %u ms; leaving anyway\n",
             what, kSimLoopEventWaitMs);
  }
}

// The shared way out of a flight and of a failed entry: detach and reaggregate first, then have
// the driver's cycle give up the sim, then the display, and only then call the menus back. The
// campaign thread's priority, lowered on the way, is restored last.
void Leave(bool afterFailedEntry) {
  LeaveSimFromStartLoop(afterFailedEntry);
  RequestAndWait(SimDriver.exitSimRequest, SimExitDoneEvent(), "leave the sim");
  RequestAndWait(SimDriver.exitDisplayRequest, DisplayExitDoneEvent(), "release the display");
  LogPrint(LogCat::general, LogLevel::trace, "Starting UI now again from ThreadID: %u.", platform::CurrentThreadId());
  uint32_t message = GameFlow::kStartMenus;
  const int gameType = LocalGameType();
  if (gameType == GameType::tacticalEngagement || gameType == GameType::campaign) {
    // When the end of the game was asked for, the window gets the restart message instead of the
    // menus message and no save is requested. Game types other than these two go straight to the
    // menus.
    if (simhook::EndGameRequested()) {
      message = GameFlow::kRestartGame;
    } else {
      RequestCampaignAutoSave();
    }
  }
  // The window may act on this before the state is back at menus; a new entry still has to wait,
  // since RequestEnterSim needs that state.
  platform::PostMessage(GameWindowHandle(), message, 0, 0);
  LogPrint(LogCat::general, LogLevel::trace, "Ending thread %u", platform::CurrentThreadId());
  RestoreCampaignThreadPriority();
}

bool Online() { return gCommsMgr != nullptr && gCommsMgr->Online(); }

VuGameEntity* LocalGame() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr; }

// The session that owns the game, when it is another machine's.
VuTargetEntity* RemoteGameOwner() {
  // Null stands for no game, a game owned here, or an owner that is not in the database. Callers
  // take it to mean there is nobody to send to.
  VuGameEntity* game = LocalGame();
  if (game == nullptr || game->OwnerId() == vuLocalSession) return nullptr;
  return dynamic_cast<VuTargetEntity*>(vuDatabase->Find(game->OwnerId()));
}

void SendSimCamp(VuTargetEntity* to, VU_ID entity, uint32_t code) {
  auto* message = new SimCampMsg(entity, to, false);
  message->code = code;
  message->requesterId = vuLocalSession;
  message->RequestReliableTransmit();
  VortanSendMessage(message, true);
}

// Step 2: the campaign pauses, or its compression goes back to 1.
void PauseOrResetCompression() {
  bool suspend = false;
  // Only an existing but offline manager suspends the campaign outright. Without a manager the
  // game type decides, although Online() calls that case offline too.
  if (gCommsMgr != nullptr && !gCommsMgr->Online()) {
    suspend = true;
  } else {
    switch (LocalGameType()) {
      case GameType::dogfight: suspend = simhook::DogfightKind() == 2; break;
      case GameType::tacticalEngagement: suspend = simhook::TrainingMission(); break;
      case GameType::campaign: suspend = false; break;
      // A game type not named above suspends the campaign.
      default: suspend = true; break;
    }
  }
  if (suspend) {
    TheCampaign.SuspendCampaign();
  } else {
    SetTimeCompression(1);
  }
}

// Step 4: the display at the player's flight.
void EnterDisplay(VortanSessionEntity* local, VuEntity* flight) {
  // The position is given before DisplayEnter, so the display opens with the flight's place
  // already known.
  simhook::SetOwnshipPosition(static_cast<float>(flight->XPos()), static_cast<float>(flight->YPos()),
                              static_cast<float>(flight->ZPos()));
  simhook::DisplayEnter();
  if (g_bLoadTerrainFirst) {
    // Overrides the command line's noLoader for this entry: the early frame is drawn with textures
    // deferred, and that needs the loader.
    gLoaderInUse = true;
    RunFirstDisplayFrame(true);
    EndDeferredTextureLoad();
    simhook::SplashFrame(1);
  }
  if (VuTargetEntity* owner = RemoteGameOwner()) SendSimCamp(owner, flight->Id(), SimCampCode::playerEntering);
  // A camera the session already has is kept; a second one is not added.
  if (local->CameraCount() == 0) {
    local->AddCamera(flight->Id(), 1);
  }
  SimDriver.EnterSim();
}

// The sim loop deaggregates the flight under the campaign lock.
bool FlightIsAggregate(VuEntity* flight) {
  // The lock keeps the flag from being read in the middle of a deaggregation. It is taken anew on
  // each call and dropped between steps, so the sim loop can get it to do the work awaited here.
  const NamedLockGuard campaign(campCritical);
  const auto* camp = dynamic_cast<const CampBaseClass*>(flight);
  return camp != nullptr && camp->IsAggregate();
}

// Step 6: the player's flight deaggregates, or the time runs out.
bool AwaitDeaggregation(VuEntity* flight) {
  const int limit = Online() ? kDeaggregationStepsOnline : kDeaggregationSteps;
  // While this flag is set the campaign does not deaggregate for the local session, so the wait
  // below could only time out. It has to be cleared before the first step.
  gSimReaggregating = false;
  gBubbleRebuildEachSecond = true;
  for (int step = 0; step < limit && FlightIsAggregate(flight); ++step) Step();
  gBubbleRebuildEachSecond = false;
  // Asks the flight again instead of looking at the step count, so a flight that deaggregates
  // during the last step still counts.
  if (FlightIsAggregate(flight)) {
    LogPrint(LogCat::general, LogLevel::warn, "Flight didn't deaggregate before timeout.\n");
    return false;
  }
  LogPrint(LogCat::general, LogLevel::notice, "Flight deaggregation done... %d, %d\n", 0, platform::GetTickCount());
  return true;
}

// Step 10: the sim driver has the player's vehicle, it is local and awake (or the time is up).
SimMoverClass* AwaitPlayerVehicle() {
  for (int step = 0; step < kVehicleSteps && SimDriver.PlayerEntity() == nullptr; ++step) Step();
  SimMoverClass* vehicle = SimDriver.PlayerEntity();
  if (vehicle == nullptr) {
    LogPrint(LogCat::general, LogLevel::warn, "Player vehicle didn't arrive before timeout.\n");
    return nullptr;
  }
  // Any value but 0 would do as a start: the next loop stops at 0, which must come from a count
  // made after this point and not from an old one.
  gBubblePendingCount = -1;
  // Ends when the vehicle is local, the pending count reaches 0 or the steps run out. Neither this
  // wait nor the next one fails the entry; only a missing vehicle does.
  for (int step = 0; step < kVehicleSteps && !vehicle->IsLocal() && gBubblePendingCount.load() != 0; ++step) Step();
  for (int step = 0; step < kVehicleSteps && !vehicle->IsAwake(); ++step) Step();
  return vehicle;
}

// Step 11 without the terrain first: the first frame under the lock, then the loader's work.
void FirstFrameAfterTheFlight() {
  {
    // The hold comes before the lock on purpose. The sim loop takes the campaign lock itself, so
    // with the lock held first it could block there and not answer the hold. Leaving the scope
    // releases the lock first and then the loop.
    const SimCycleHold hold;
    const NamedLockGuard campaign(campCritical);
    if (gLoaderInUse) {
      // Textures the frame asks for are put off and the loader stands still while it is drawn;
      // their loading starts when the pause ends below.
      TextureBankClass::SetDeferredLoad(true);
      TheLoader.SetPaused(true);
    }
    simhook::StartFrame();
    TheLoader.SetPaused(false);
  }
  simhook::SplashFrame(3);
  if (!gLoaderInUse) return;
  for (int step = 0; !TheLoader.Idle(); ++step) {
    // Shows the last splash stage once if loading drags on; the wait itself has no limit and goes
    // on until the loader is idle.
    if (step == kSplashWaitSteps) simhook::SplashFrame(4);
    Step();
  }
  TextureBankClass::SetDeferredLoad(false);
  TheLoader.WaitForIdle();
}

// Step 12: the owner of the game sends the vehicle's current position.
void AwaitPositionFromOwner(SimMoverClass* vehicle) {
  VuTargetEntity* owner = RemoteGameOwner();
  if (owner == nullptr) return;
  SendSimCamp(owner, vehicle->Id(), SimCampCode::positionRequest);
  vehicle->SetEntityFlag(LocalFlag::awaitingPosition);
  // Stays set until the end of the entry, where EnterSimFromStartLoop clears it just before the
  // last frame.
  vehicle->SetEntityFlag(LocalFlag::driverHeld);
  // If no answer clears the flag in time, the entry goes on with the position the vehicle has.
  for (int step = 0; step < kPositionSteps && vehicle->IsEntityFlagSet(LocalFlag::awaitingPosition); ++step) {
    LogPrint(LogCat::mp, LogLevel::trace, "delayCount: %d", step);
    Step();
    // Steps count from 0, so the request is repeated after steps 9, 19, 29 and so on, about once a
    // second at the default step.
    if (step % kPositionResendEvery == kPositionResendEvery - 1) {
      SendSimCamp(owner, vehicle->Id(), SimCampCode::positionRequest);
      LogPrint(LogCat::mp, LogLevel::trace, "rerequesting: %d", step);
    }
  }
}

// The result is false in every case, so a caller can log, end the splash and return in one
// statement. A null reason logs only the general line.
bool FailEntry(const char* why) {
  if (why != nullptr) LogPrint(LogCat::general, LogLevel::warn, "%s", why);
  LogPrint(LogCat::general, LogLevel::warn, "Failed to fly\n");
  simhook::EndSplash();
  return false;
}

}  // namespace

void SetSimStartLoopStepMs(uint32_t ms) { gStepMs = ms; }
uint32_t SimStartLoopStepMs() { return gStepMs.load(); }

void SimStartLoop(platform::Event& quit) {
  while (WaitFor(EnterSimEvent(), quit)) {
    if (!EnterSimFromStartLoop()) {
      // A failed entry may have opened the display and paused the campaign, so it is undone by the
      // same path as a flight. The state returns to menus only afterwards, which keeps a new entry
      // from starting during the clean-up.
      Leave(true);
      ApplySimLoopEvent(SimLoopEvent::entryFailed);
      continue;
    }
    ApplySimLoopEvent(SimLoopEvent::entered);
    // Quitting here ends the thread without Leave, so a flight under way has to be ended first;
    // LeaveSimBeforeExit does that when the program closes.
    if (!WaitFor(LeaveSimEvent(), quit)) return;
    Leave(false);
    ApplySimLoopEvent(SimLoopEvent::left);
  }
}

// The order of the steps matters, as each waits for what the one before set going. False means the
// entry stopped part way, and the caller must then run Leave(true).
bool EnterSimFromStartLoop() {
  gACMIRec.SetTimeOffset(0.0f);
  simhook::SilenceRadioVoices();
  TimeOfDayCleanup();
  TimeOfDaySetup((gFolders.theater + "\\weather").c_str());
  PauseOrResetCompression();
  SimDriver.motionOn = 1;
  gAutoSimUserPaused = false;
  LowerCampaignThreadPriority();
  gLoaderInUse = !gCommandLine.noLoader;
  // Cleared first, so an entry that fails before the id is noted does not detach with the id of
  // the last flight.
  gPlayerCampId = 0;

  VortanSessionEntity* local = LocalSession();
  VuEntity* flight = local != nullptr ? local->PlayerFlight() : nullptr;
  if (flight != nullptr) EnterDisplay(local, flight);
  if (!g_bLoadTerrainFirst) simhook::SplashFrame(1);
  // Tested only after the first splash stage, so the failure path ends a splash that may already
  // be showing.
  if (flight == nullptr || local == nullptr) return FailEntry(nullptr);
  if (!AwaitDeaggregation(flight)) return FailEntry(nullptr);

  LogPrint(LogCat::general, LogLevel::notice, "Attaching player to aircraft... %d\n", platform::GetTickCount());
  SimBaseClass* aircraft = GameManager.FindPlayerEntity(dynamic_cast<VortanEntity*>(flight), local->AircraftSlot());
  // Set before the null test, so a failed search also replaces the session's earlier player entity
  // with null.
  local->SetPlayerEntity(aircraft);
  LogPrint(LogCat::general, LogLevel::notice, "Player %08x\n", aircraft != nullptr ? aircraft->Id().num : 0u);
  if (aircraft == nullptr) return FailEntry(nullptr);
  if (aircraft->IsDead()) return FailEntry("Aircraft was already dead\n");

  {
    const SimCycleHold hold;
    GameManager.AnnouncePlayerEntered();
  }
  if (!g_bLoadTerrainFirst) simhook::SplashFrame(2);
  SimMoverClass* vehicle = AwaitPlayerVehicle();
  if (vehicle == nullptr) return FailEntry(nullptr);

  if (g_bLoadTerrainFirst) {
    simhook::SplashFrame(2);
    RunFirstDisplayFrame(true);
    simhook::SplashFrame(3);
    EndDeferredTextureLoad();
    simhook::SplashFrame(4);
  } else {
    FirstFrameAfterTheFlight();
  }
  // The owner's position has to be in, or given up on, before objects are placed on the ground, so
  // that the placing works with the newest position there is.
  AwaitPositionFromOwner(vehicle);
  PlaceObjectsOnGround();
  if (!g_bLoadTerrainFirst) simhook::SplashFrame(4);

  local->SetFlyState(2);
  local->SetInitialRating(simhook::LogbookRating());
  simhook::NoteFlightStart();
  simhook::EndSplash();
  simhook::ResumeRadioVoices();
  // A dogfight of kind 2 skips the release here; each other game hands the player his vehicle now.
  if (!(LocalGameType() == GameType::dogfight && simhook::DogfightKind() == 2)) {
    const SimCycleHold hold;
    GameManager.ReleasePlayer(local);
  }
  simhook::SetMouseInversion(g_bMouseLookKeyInversed, g_bMouseSOIKeyInversed);
  if (!g_bActivateDebugStuff) g_nShowDebugLabels = 0;
  {
    const SimCycleHold hold;
    const NamedLockGuard campaign(campCritical);
    vehicle->UnSetEntityFlag(LocalFlag::driverHeld);
    // Only the raise depends on the setting. The return to normal below is unconditional, so this
    // thread ends at normal priority either way.
    if (g_bCampaignThreadFix) platform::SetThreadPriority(platform::CurrentThreadId(), platform::kThreadPriorityHighest);
    simhook::StartFrame();
    platform::SetThreadPriority(platform::CurrentThreadId(), platform::kThreadPriorityNormal);
  }
  simhook::SetTactileByte(kTactileInSim, 1);
  simhook::SetTactileByte(kTactileByte13, 0);
  VortanEntity* campaign = vehicle->GetCampaignObject();
  // Noted now because detaching needs the id later, when the vehicle may be gone.
  gPlayerCampId = campaign != nullptr ? campaign->GetCampID() : 0;
  // "-file": the recorder starts with the player in his vehicle.
  if (gCommandLine.acmiToggleRequest) SimDriver.acmiToggleRequest = 1;
  FrameRateLogOpen();
  return true;
}

void LeaveSimFromStartLoop(bool afterFailedEntry) {
  FrameRateLogClose();
  // A failed entry did not get as far as setting the tactile byte or finishing the flight's
  // screen, so there is nothing of that kind to take back.
  if (!afterFailedEntry) {
    if (gLcdPanel != nullptr) gLcdPanel->ShowLogo();
    simhook::SetTactileByte(kTactileInSim, 0);
    simhook::CopyTactileBlock();
    simhook::LeaveScreen();
  }
  // The recording is stopped before the conversion to tapes, so the conversion meets finished
  // recordings.
  if (simhook::Recording()) simhook::StopRecording();
  simhook::StopAllSfx();
  ConvertRecordingsToTapes(true);
  LogPrint(LogCat::general, LogLevel::notice, "Detaching the player...\n");
  {
    const SimCycleHold hold;
    GameManager.DetachPlayer(gPlayerCampId);
  }
  if (VortanSessionEntity* local = LocalSession()) local->ClearCameras();
  // Requested after the player is detached, then polled outside any hold, so the sim loop keeps
  // running meanwhile.
  RequestFullReaggregation();
  int step = 0;
  for (; step < kReaggregationSteps && !FullReaggregationDone(); ++step) Step();
  if (step == kReaggregationSteps) {
    LogPrint(LogCat::general, LogLevel::warn, "Full reaggregation not done after %d steps; leaving anyway\n", step);
  }
  LowerCampaignThreadPriority();
  gPlayerCampId = 0;
}

void RunFirstDisplayFrame(bool draw) {
  {
    const SimCycleHold hold;
    const NamedLockGuard campaign(campCritical);
    // Raised only once the loop is held and the lock taken, so the wait for them does not run at
    // the highest priority.
    if (g_bCampaignThreadFix) platform::SetThreadPriority(platform::CurrentThreadId(), platform::kThreadPriorityHighest);
    if (gLoaderInUse) {
      TextureBankClass::SetDeferredLoad(true);
      TheLoader.SetPaused(true);
    }
    if (draw) simhook::StartFrame();
    TheLoader.SetPaused(false);
    platform::SetThreadPriority(platform::CurrentThreadId(), platform::kThreadPriorityNormal);
  }
  // Outside the block above, so the hold and the lock are gone before the wait; otherwise the sim
  // loop and the campaign would stand still for the whole load.
  if (gLoaderInUse) {
    while (!TheLoader.Idle()) Step();
  }
}

void EndDeferredTextureLoad() {
  // Deferral ends before the wait, so textures requested from now on load directly while the
  // loader works off what is queued.
  TextureBankClass::SetDeferredLoad(false);
  while (!TheLoader.Idle()) Step();
}

void PlaceObjectsOnGround() {
  SimDriver.PlaceObjectsOnGround();
  // Set after the placing, so the first flying pass that wakes the aircraft finds them already put
  // down.
  gWakePlayersPending = true;
}

void WakePlayerAircraft() {
  VuGameEntity* game = LocalGame();
  if (game == nullptr) return;
  // Goes through the sessions of the whole game, so remote players' aircraft are woken here as
  // well as the local one.
  VuSessionsIterator sessions(game);
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    auto* session = dynamic_cast<VortanSessionEntity*>(entity);
    if (session == nullptr) continue;
    auto* vehicle = dynamic_cast<SimBaseClass*>(session->PlayerEntity());
    auto* flight = dynamic_cast<VortanEntity*>(session->PlayerFlight());
    // A flight whose components are not all awake yet is passed over, as is a session without a
    // vehicle or flight.
    if (vehicle == nullptr || flight == nullptr || !CampBaseComponentsAwake(flight)) continue;
    // Skipping vehicles that are already awake makes a repeated call harmless; dead or exploding
    // ones must not be brought back.
    if (vehicle->IsAwake() || vehicle->IsDead() || vehicle->IsExploding()) continue;
    SimDriver.WakeObject(vehicle);
  }
}
