// SimDriverClass: the sim cycle, entering and leaving the sim, and the entity library's exchange.
#include <cmath>
#include <vector>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/map/WayPoint.h"
#include "platform/Event.h"
#include "platform/Time.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/input/SimInputs.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/connection/DanglingSessions.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/base/MessageLog.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuDriver.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

// Steps the simulation once per loop pass. Cycle measures the game time since the last stepping
// pass, StepCycle turns it into the frame globals, and then the object drivers run with them,
// remote copies are corrected and the sim clock advances. A pass too short to step still handles
// game ownership, sounds, air traffic control and exit requests. The walks over the lists use
// referenced snapshots, so a step may remove entities from the live list. UpdateMainThread is a
// separate exchange with the entity library, paced by real time.
constexpr uint32_t kTimingMessageInterval = 2000;
constexpr uint32_t kFlyingUpdateInterval = 10;
constexpr uint32_t kMenusUpdateInterval = 20;
constexpr uint32_t kSlowUpdateMs = 16;
constexpr uint32_t kAtcLeadLimit = 30000;
constexpr int kMovieMinorMs = 66;
constexpr int kEngineSound = 137;

// The entities of a collection, referenced for the walk: a step may remove or delete them.
template <class Collection, class Iterator>
std::vector<VuScopedReference> Members(Collection* collection) {
  std::vector<VuScopedReference> members;
  if (collection == nullptr) return members;
  Iterator walk(collection);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) members.emplace_back(entity);
  return members;
}

// The sim flag is tested before the static cast because a campaign entity passes the dynamic cast
// without being a SimBaseClass. Null in gives null out.
SimBaseClass* SimObject(VuEntity* entity) {
  auto* game = dynamic_cast<VortanEntity*>(entity);
  return game != nullptr && game->IsSimEntity() ? static_cast<SimBaseClass*>(game) : nullptr;
}

bool InCockpit(int viewMode) { return viewMode >= 1 && viewMode <= 5; }

}  // namespace

void SimDriverClass::Cycle() {
  CleanupRetired();
  const VU_TIME now = vuxGameTime.load();
  // Game time that went backwards (a new game) starts the count again.
  if (static_cast<int32_t>(lastCycleTime - now) > 0 || restartCycleClock.exchange(false)) lastCycleTime = now;
  const VU_TIME delta = now - lastCycleTime;
  flyState = LocalFlyState();
  // A pass that does not step leaves lastCycleTime alone, so short passes add up: at 4 ms apart
  // the deltas are 4, 8 and 12, and the third one steps with 12 ms.
  const bool stepping = delta >= kMinimumStepMs && gTimeCompression.load() != 0;
  if (stepping) {
    StepCycle(delta);
  } else {
    gSimCycleRan = false;
  }
  previousFlyState = flyState;
  lastDelta = delta;
  if (acmiToggleRequest.exchange(0) != 0) simhook::ToggleRecording();
  // Needs the flyState stored above, which Quiet reads. It also runs on passes that do not step,
  // so the sim can become active while no game time passes.
  if (LocalSessionHasGame() && LocalGameIsLocal()) OwnGame();
  if (stepping) {
    RunObjectDrivers();
    KeepRemoteObjectsInWorld();
    simhook::RunSfx();
    gSimFrameCount.fetch_add(1);
    gSimElapsedMs.fetch_add(static_cast<uint32_t>(gMajorFrameSec * 1000.0f + 0.5f));
  }
  if (LocalGameType() == GameType::dogfight) DogfightUpdate();
  UpdateSounds();
  UpdateATC();
  simhook::NavigationStep();
  // Last in the pass, so a thread waiting for a done event wakes only after this pass's drivers
  // and sounds have finished.
  ServeExitRequests();
}

// The frame of a stepping cycle.
void SimDriverClass::StepCycle(VU_TIME delta) {
  gLastMajorFrameSec = gMajorFrameSec;
  // A delta of 120 ms gives a major frame of 0.12 s in 3 sub-steps of 0.04 s. The lower bound on
  // the major frame keeps the inverses below finite.
  const SimFrameTiming timing = FrameTimingFor(delta);
  gMajorFrameSec = timing.majorSec;
  gMajorFrameRate = 1.0f / timing.majorSec;
  gMinorFramesPerMajor = timing.minorCount;
  gMinorFrameSec = timing.minorSec;
  gMinorFrameRate = 1.0f / timing.minorSec;
  gSimCycleRan = true;
  lastCycleTime = vuxGameTime.load();
  // A movie is made of fixed frames.
  if (g_bMakeMovie && simhook::Recording()) SetFrameTiming(kMovieMinorMs, 1);
  // The controls integrate the keys' rates (the cursor's slew, the stick keys) over this frame's
  // time: with the frame before's, a long frame after short ones would slew the cursor too little
  // and a short one after a long one too far.
  if (flyState == 3 || flyState == 4) {
    UserInputsControlUpdate();
    gPlayerInSim = true;
  } else {
    gPlayerInSim = false;
  }
}

// The fly state is tested twice, as it is now and as Cycle stored it, so a change during the pass
// already counts as not quiet. That holds back both switches of gSimActive in OwnGame.
bool SimDriverClass::Quiet() const {
  return LocalFlyState() == 0 && flyState == 0 && exitSimRequest.load() == 0 && exitDisplayRequest.load() == 0 &&
         !TheCampaign.HasFlags(CampFlag::paused);
}

// On the machine that owns the game: the sim runs while anybody is in it.
void SimDriverClass::OwnGame() {
  const bool quiet = Quiet();
  // Done before the activation test, so on the pass that enters the sim the clock already equals
  // the game time and advances by frames from there.
  if (quiet && !gSimActive.load()) gSimElapsedMs = vuxGameTime.load();
  const bool somebodyFlies = AnyLocalGameSessionFlying();
  if (somebodyFlies && !gSimActive.load() && quiet) EnterSim();
  if (!somebodyFlies && gSimActive.load() && quiet) gSimActive = false;
  if (g_bUseSessionViewPoint && exitDisplayRequest.load() == 0 && gSimActive.load()) UpdateSessionViewpoints();
}

void SimDriverClass::RunObjectDrivers() {
  const VU_TIME now = vuxGameTime.load();
  const bool dogfight = LocalGameType() == GameType::dogfight;
  for (const VuScopedReference& held : Members<VuHashTable, VuHashIterator>(SimDobj)) {
    SimBaseClass* object = SimObject(held.Get());
    if (object == nullptr || object->EntityDriver() == nullptr) continue;
    // An earlier step of this pass may have removed the object or put it to sleep: a step now
    // would run on an object whose lists were released.
    if (object->VuState() != VU_MEM_ACTIVE || SimDobj->Find(object->Id()) != object) continue;
    // Either flag skips only the driver and leaves the object in SimDobj. The first counts for
    // local objects in a dogfight, the second in every game type.
    if (object->IsEntityFlagSet(LocalFlag::releaseHold) && object->IsLocal() && dogfight) continue;
    if (object->IsEntityFlagSet(LocalFlag::driverHeld)) continue;
    object->EntityDriver()->Exec(now);
  }
}

// Remote copies stand on the ground (or above it) and never above the world's ceiling.
void SimDriverClass::KeepRemoteObjectsInWorld() {
  for (const VuScopedReference& held : Members<VuHashTable, VuHashIterator>(SimDobj)) {
    SimBaseClass* object = SimObject(held.Get());
    if (object == nullptr || object->IsLocal() || object->VuState() != VU_MEM_ACTIVE) continue;
    CalcTransformMatrix(object);
    const double x = object->XPos(), y = object->YPos();
    double z = object->ZPos();
    double ground = simhook::GroundLevel(static_cast<float>(x), static_cast<float>(y));
    bool snap = false;
    if (object->IsMover()) {
      const auto* mover = static_cast<const SimMoverClass*>(object);
      // Z grows downwards, so subtracting the clearance raises the resting height: terrain at -500
      // and a clearance of 6 give -506.
      ground -= mover->GroundClearance();
      snap = mover->SnapsToGround();
    }
    // A greater z is below the surface. With ground at -506, an object at -490 is lifted to -506,
    // while one at -900 stays there unless it snaps to the ground.
    if ((snap && z != ground) || z > ground) z = ground;
    if (z < kHighestZ) z = kHighestZ;
    if (z == object->ZPos()) continue;
    object->SetPosition(x, y, z);
    object->SetDriverTruePosition(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  }
}

void SimDriverClass::PlaceObjectsOnGround() {
  constexpr float kFastAircraft = 60.0f;
  constexpr float kMovingHelicopter = 1.0f;
  constexpr uint8_t kTakeoffAction = 1;
  for (const VuScopedReference& held : Members<VuHashTable, VuHashIterator>(SimDobj)) {
    SimBaseClass* object = SimObject(held.Get());
    if (object == nullptr) continue;
    const double x = object->XPos(), y = object->YPos(), z = object->ZPos();
    double ground = simhook::GroundLevel(static_cast<float>(x), static_cast<float>(y));
    if (object->IsAirplane()) ground -= static_cast<const SimMoverClass*>(object)->GroundClearance();
    if (object->IsAirplane() && object->GetVt() > kFastAircraft) continue;
    if (object->IsHelicopter() && object->GetVt() >= kMovingHelicopter) continue;
    const auto* vehicle = dynamic_cast<const SimVehicleClass*>(object);
    const bool takingOff = (object->IsAirplane() || object->IsHelicopter()) && vehicle != nullptr &&
                           vehicle->curWaypoint != nullptr && vehicle->curWaypoint->GetWPAction() == kTakeoffAction;
    // An object above the terrain is moved only for a take-off waypoint: over ground at -506, one
    // at -900 drops to -506 if takingOff is set and otherwise keeps its height.
    if (!(z > ground || (takingOff && z != ground))) continue;
    object->SetPosition(x, y, ground);
    object->SetDriverTruePosition(static_cast<float>(x), static_cast<float>(y), static_cast<float>(ground));
  }
}

void SimDriverClass::UpdateSounds() {
  if (gPlayerInSim.load() && !InCockpit(simhook::ViewMode())) {
    // The engine sound belongs to this frame.
    gSimFrameCount.fetch_sub(1);
    // On a stepping pass Cycle has already counted the frame, so the counter is lowered just for
    // this call and restored before it is read below.
    simhook::PlaySfx(kEngineSound);
    gSimFrameCount.fetch_add(1);
  }
  const uint32_t frame = gSimFrameCount.load();
  if (gTimeCompression.load() != 0) {
    simhook::UpdateLoopingSounds(frame - 2, frame - 1);
  } else {
    simhook::UpdateLoopingSounds(frame + 1, frame + 1);
  }
}

void SimDriverClass::UpdateATC() {
  const uint32_t elapsed = gSimElapsedMs.load();
  // The brains wait while the due time is 0 to 30000 ms ahead: due at 10250, they wait at 10250
  // and run at 10251. A larger lead means the due time no longer fits the sim clock, so they run
  // at once instead of waiting it out.
  const auto lead = static_cast<int32_t>(nextAtcTime.load() - elapsed);
  if (lead >= 0 && lead <= static_cast<int32_t>(kAtcLeadLimit)) return;
  for (const VuScopedReference& held : Members<VuLinkedList, VuListIterator>(SimDatc)) {
    if (held.Get()->IsLocal()) simhook::RunAtcBrain(held.Get());
  }
  nextAtcTime = elapsed + kAtcInterval;
}

void SimDriverClass::ServeExitRequests() {
  if (exitSimRequest.load() != 0) {
    ExitSim();
    // Cleared before the event is set, so a request posted by the woken thread is not wiped out
    // here.
    exitSimRequest = 0;
    SimExitDoneEvent().Set();
  }
  if (exitDisplayRequest.load() != 0) {
    simhook::DisplayExit();
    exitDisplayRequest = 0;
    DisplayExitDoneEvent().Set();
  }
}

void SimDriverClass::EnterSim() {
  nextAtcTime = 0;
  restartCycleClock = true;
  if (eventLogRequested.load() != 0) OpenMessageLog();
  // Set last, so a thread that sees the sim active finds the clock restart already requested.
  gSimActive = true;
}

void SimDriverClass::ExitSim() {
  if (!g_bFixHostReaggregation) {
    for (const VuScopedReference& held : Members<VuHashTable, VuHashIterator>(SimDobj)) {
      if (SimBaseClass* object = SimObject(held.Get()); object != nullptr) object->SetRemoveFlag();
    }
  }
  CloseMessageLog();
  if (simhook::Recording()) simhook::StopRecording();
  simhook::StopAllSfx();
  simhook::ResetSoundSimState();
}

void SimDriverClass::UpdateMainThread() {
  const uint32_t now = gRealTimeMs.load();
  if (LocalSessionHasGame() && now - lastTimingMessage_ >= kTimingMessageInterval) {
    lastTimingMessage_ = now;
    SendTimingMessage(1);
  }
  const uint32_t interval = LocalFlyState() == 3 ? kFlyingUpdateInterval : kMenusUpdateInterval;
  if (gMainThread != nullptr && now - lastMainThreadUpdate_ >= interval) {
    lastMainThreadUpdate_ = now;
    // Taken before the lock, so the logged time includes the wait for campCritical as well as the
    // update itself.
    const uint32_t start = platform::GetTickCount();
    {
      const NamedLockGuard campaign(campCritical);
      gMainThread->Update();
    }
    const uint32_t took = platform::GetTickCount() - start;
    if (took > kSlowUpdateMs) LogPrint(LogCat::vu, LogLevel::trace, "gMainThread->Update took %d ms\n", static_cast<int>(took));
  }
  ServiceDanglingSessions();
}
