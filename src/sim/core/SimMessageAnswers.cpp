// The sim's answers to the game's messages about its objects (MessageHooks.h): damage and death,
// a remote gun's firing, missiles fired at an object, a missile's end, laser designation, a remote
// aircraft's stores; and the display, sound and recorder services the messages reach through the
// sim's own hooks (SimHooks.h), so that whoever serves the sim serves the messages too.
#include "app/log/NotBuiltYet.h"
#include "sim/core/SimLoop.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/GameManager.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/MessageHooks.h"

namespace {

// The dynamic_cast turns a null or foreign entity into null, and the IsSimEntity test must come
// before the static_cast, which checks nothing itself. Campaign entities therefore also give null,
// and the handlers below take null to mean there is nothing to do.
SimBaseClass* SimObject(VuEntity* entity) {
  auto* game = dynamic_cast<VortanEntity*>(entity);
  return game != nullptr && game->IsSimEntity() ? static_cast<SimBaseClass*>(game) : nullptr;
}

void RemoteGunFire(VuEntity* entity, const float[3], bool firing) {
  SimBaseClass* shooter = SimObject(entity);
  if (shooter == nullptr) return;
  // The gun's tracer state belongs to the sim's weapons.
  NotBuiltYet("GunClass remote tracer state");
  if (firing) {
    shooter->SetFlag(SimFlag::firing);
  } else {
    shooter->UnSetFlag(SimFlag::firing);
  }
}

// An entity that is no sim object answers 0.
int PilotVoice(VuEntity* entity) {
  SimBaseClass* object = SimObject(entity);
  return object != nullptr ? object->GetPilotSlotVoice() : 0;
}

// Both ends must be sim objects at this moment; if either one is not, the target's note of an
// incoming missile stays as it was.
void IncomingMissile(VuEntity* target, VuEntity* missile) {
  SimBaseClass* object = SimObject(target);
  SimBaseClass* weapon = SimObject(missile);
  if (object != nullptr && weapon != nullptr) object->SetIncomingMissile(weapon);
}

bool SimRunning() {
  // Read once, so both comparisons judge the same state even if another thread moves it in
  // between. Entering (4) and leaveRequested (7) already count as not running.
  const int state = gSimLoopState.load();
  return state == SimLoopState::firstFrame || state == SimLoopState::flying;
}

void SetDead(VuEntity* entity) {
  if (SimBaseClass* object = SimObject(entity)) object->SetDead(true);
}

void SetSimFlag(VuEntity* entity, int32_t bits, bool on) {
  SimBaseClass* object = SimObject(entity);
  if (object == nullptr) return;
  if (on) {
    object->SetFlag(bits);
  } else {
    object->UnSetFlag(bits);
  }
}

void StoresEvent(VuEntity* entity, int kind, int station) {
  auto* vehicle = dynamic_cast<SimVehicleClass*>(SimObject(entity));
  // One null test covers three cases: the entity is no sim object, it is a sim object but no
  // vehicle, or it is a vehicle without stores.
  SimStores* stores = vehicle != nullptr ? vehicle->GetSMS() : nullptr;
  if (stores == nullptr) return;
  // Kind 8 ignores the station. Each kind other than 8 and 9 ends in the release branch, so a new
  // kind needs its own test before that.
  if (kind == 8) {
    stores->EmergencyJettison();
  } else if (kind == 9) {
    stores->JettisonStation(station);
  } else {
    stores->RemoteRelease(station);
  }
}

void AddSfx(const GameSfx& effect) {
  SimSfxRequest request;
  request.kind = effect.type;
  request.x = effect.x, request.y = effect.y, request.z = effect.z;
  request.dx = effect.vx, request.dy = effect.vy, request.dz = effect.vz;
  request.timeToLive = effect.timeToLive;
  request.scale = effect.scale;
  request.flags = effect.flags;
  request.count = effect.count;
  request.interval = effect.interval;
  request.sender = effect.sender.Key();
  // The cast carries the bare number across, so the two Form enums must keep the same values; a
  // form added to one has to be added to the other at the same place.
  request.form = static_cast<SimSfxRequest::Form>(effect.form);
  request.moving = effect.form == GameSfx::Form::moving;
  simhook::AddSfx(request);
}

}  // namespace

void AddSimMessageAnswers(SimMessageHooks& sim) {
  // Runs first, so an assignment below wins wherever the game manager has filled the same hook.
  AddGameManagerMessageHooks(sim);
  // The cast here and in the death hook is unchecked, unlike SimObject: whoever calls these two
  // must already know that the entity is a live sim object.
  sim.damageSimEntity = [](VuEntity* entity, const DamageMsg& message) {
    static_cast<SimBaseClass*>(entity)->ApplyDamage(message);
  };
  sim.deathSimEntity = [](VuEntity* entity, const DeathMsg& message) {
    static_cast<SimBaseClass*>(entity)->ApplyDeathMessage(message.deadValue);
  };
  sim.remoteGunFire = &RemoteGunFire;
  sim.pilotVoice = &PilotVoice;
  sim.incomingMissile = &IncomingMissile;
  sim.simRunning = &SimRunning;
  // The clock is loaded on each call, so a message handler gets the present time and not the time
  // of registration.
  sim.simClock = [] { return gSimElapsedMs.load(); };
  sim.frameSeconds = [] { return gMajorFrameSec; };
  sim.setDead = &SetDead;
  sim.setSimFlag = &SetSimFlag;
  sim.storesEvent = &StoresEvent;
}

void AddSimDisplayMessageHooks(DisplayMessageHooks& display) {
  display.addSfx = &AddSfx;
  display.groundType = [](float x, float y) { return simhook::GroundType(x, y); };
  display.playSfxAt = [](int id, float x, float y, float z) { simhook::PlaySfxAt(id, x, y, z); };
  display.recording = [] { return simhook::Recording(); };
  display.recordingTimeOffset = [] { return simhook::RecordingTimeOffset(); };
  // The loose arguments arrive as time, position, type, life and scale; three of the record's
  // neighbours are plain floats too, so a swapped pair would still compile.
  display.recordEffect = [](float time, float x, float y, float z, int type, float life, float scale) {
    SimRecordedEffect record;
    record.time = time, record.type = type;
    record.x = x, record.y = y, record.z = z;
    record.timeToLive = life, record.scale = scale;
    simhook::RecordEffect(record);
  };
}

void RegisterSimDisplayMessageHooks() {
  DisplayMessageHooks display;
  AddSimDisplayMessageHooks(display);
  SetDisplayMessageHooks(display);
}

// Builds the table on the stack, fills it and hands it over in one call, so the messages do not
// see a half-filled table of this function's making. The display hooks go with it.
void RegisterSimCombatHooks() {
  SimMessageHooks sim;
  AddSimMessageAnswers(sim);
  SetSimMessageHooks(sim);
  RegisterSimDisplayMessageHooks();
}
