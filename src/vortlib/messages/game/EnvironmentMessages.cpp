/*
 * Carries out sim-family messages about landings, control surfaces, shown text, effects, tracking,
 * laser designation and data link. A Process method typically leaves on a flush, counts the
 * message, resolves the ids it carries to entities of this machine and hands the work to a msghook
 * function, so the game's reaction itself lives behind those hooks. Messages that change another
 * machine's aircraft, its control surfaces or its stores, must also come from the aircraft's
 * owner.
 */
#include "vortlib/messages/game/EnvironmentMessages.h"

#include <cstdint>

#include "app/log/MonoPrint.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/GameEntityLookup.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/MessageChecks.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

// Gives null without a local session, so callers can test or compare the result without looking at
// the session first.
VuEntity* LocalPlayerEntity() {
  VortanSessionEntity* local = LocalSession();
  return local != nullptr ? local->PlayerEntity() : nullptr;
}

}  // namespace

LandingMsg::LandingMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
LandingMsg::LandingMsg(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int LandingMsg::Process(bool flush) {
  // The lookup comes before the count here, so a message about an unknown entity returns -1 and is
  // not counted.
  if (flush || FindGameEntity(EntityId()) == nullptr) return -1;
  CountProcessedMessage(kType);
  msghook::EvaluateLanding(*this);
  return 0;
}

ATCViolationMsg::ATCViolationMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
ATCViolationMsg::ATCViolationMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int ATCViolationMsg::Process(bool flush) {
  if (flush || FindGameEntity(EntityId()) == nullptr) return -1;
  CountProcessedMessage(kType);
  msghook::EvaluateAtcViolation(*this);
  return 0;
}

ControlSurfaceMsg::ControlSurfaceMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
ControlSurfaceMsg::ControlSurfaceMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int ControlSurfaceMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  VortanEntity* aircraft = FindGameEntity(aircraftId);
  if (aircraft == nullptr) {
    // A missing aircraft is worth a line only while the sim runs and the local player has an
    // entity; otherwise it is passed over silently, though already counted.
    if (msghook::SimRunning() && LocalPlayerEntity() != nullptr) MonoPrint("Control Surfaces for an entity I don't have\n");
    return 1;
  }
  // A local aircraft keeps its own surfaces: the message ends here, before the ownership check.
  if (aircraft->IsLocal()) return 1;
  if (!SenderOwns(*this, aircraft)) {
    Admit(*this, "not from the owner of the aircraft");
    return 1;
  }
  // The time is noted only when ApplyControlSurfaces reports success, so a message that changed
  // nothing does not refresh it.
  if (msghook::ApplyControlSurfaces(aircraft, *this)) msghook::NoteControlSurfaceTime(aircraft);
  return 1;
}

GraphicsTextDisplayMsg::GraphicsTextDisplayMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
GraphicsTextDisplayMsg::GraphicsTextDisplayMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

std::string GraphicsTextDisplayMsg::Text() const {
  std::string shown(text.begin(), text.end());
  // Cuts at the first zero byte: the bytes 'H', 'i', 0, 'x' give "Hi". Without a zero byte find
  // returns npos and substr keeps the whole text.
  return shown.substr(0, shown.find('\0'));
}

int GraphicsTextDisplayMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  msghook::ShowMessage(Text().c_str(), kShowSeconds);
  return 1;
}

AddSFXMsg::AddSFXMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
AddSFXMsg::AddSFXMsg(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int AddSFXMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  // A message of another kind is counted but starts no effect.
  if (kind != kBoundToEntity && kind != kAtPosition) return 0;
  PersistentObjectRequest request;
  request.kind = kind;
  request.type = objectType;
  request.time = time;
  request.x = x;
  request.y = y;
  // The position is copied for both kinds, but the entity only for the bound one; otherwise the
  // request keeps its default entity.
  if (kind == kBoundToEntity) request.entity = EntityId();
  msghook::AddPersistent(request);
  return 0;
}

TrackMsg::TrackMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
TrackMsg::TrackMsg(uint16_t kind, VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {
  trackType = kind;
  // Reliability is settled here, from the kind passed in. The constructor without a kind does not
  // ask for it, even if trackType is later set to painted or dropped.
  if (kind == TrackKind::painted || kind == TrackKind::dropped) RequestReliableTransmit();
}
TrackMsg::TrackMsg(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int TrackMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  VortanEntity* platform = FindGameEntity(EntityId());
  if (platform == nullptr) return 0;
  VortanEntity* tracked = FindGameEntity(trackedId);
  // This step runs before the null test on the tracked entity because a drop needs no target. A
  // lock on an entity unknown here also reaches LockSensor with null, just as a drop does.
  if (platform->IsAirplane() && platform->IsMover() && !platform->IsLocal()) {
    if (trackType == TrackKind::lock) msghook::LockSensor(platform, tracked);
    if (trackType == TrackKind::dropped) msghook::LockSensor(platform, nullptr);
  }
  if (tracked == nullptr) return 1;
  Act(tracked, platform);
  return 1;
}

// Relies on Process having found both entities. Which machine acts depends on the kind: the
// warning, tracked and stamp cases act on local and remote entities alike, while the others check
// locality first.
void TrackMsg::Act(VortanEntity* tracked, VortanEntity* platform) {
  switch (trackType) {
    case TrackKind::warningOn:
    case TrackKind::warningOff:
      msghook::SetMissileWarning(tracked, trackType == TrackKind::warningOn ? 1 : 0);
      return;
    case TrackKind::jettison:
    case TrackKind::selectStation:
    case TrackKind::detachWeapon:
      // IsLocal() asks about the message, not the aircraft: stores events that this machine sent
      // itself are not carried out again here.
      if (!tracked->IsAirplane() || IsLocal()) return;
      if (!SenderOwns(*this, tracked)) {
        Admit(*this, "stores of an aircraft its sender does not own");
        return;
      }
      msghook::StoresEvent(tracked, trackType, value);
      return;
    case TrackKind::tracked:
      msghook::StampTracked(tracked, trackType);
      msghook::AiCommand(tracked, kWingmanCommand, kWingmanExtent, platform);
      return;
    case TrackKind::stamp:
      msghook::StampTracked(tracked, trackType);
      return;
    default:
      // The remaining kinds, lock and launch among them, matter only to the machine that has the
      // tracked entity as its own. An airplane gets each of them, a flight only lock and launch,
      // so a dropped message about a flight does nothing here.
      if (!tracked->IsLocal()) return;
      if (tracked->IsAirplane()) {
        msghook::WarningReceivers(tracked, platform, trackType, value);
      } else if (tracked->IsFlight() && (trackType == TrackKind::lock || trackType == TrackKind::launch)) {
        msghook::FlightTracked(tracked, platform, trackType);
      }
      return;
  }
}

LaserDesignateMsg::LaserDesignateMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
LaserDesignateMsg::LaserDesignateMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int LaserDesignateMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  VortanEntity* designated = FindGameEntity(designatedId);
  // A nonzero state sets the flag and 0 clears it; an entity that is not a sim entity is left
  // alone.
  if (designated != nullptr && designated->IsSimEntity()) msghook::SetSimFlag(designated, kDesignatedFlag, state != 0);
  return 1;
}

DLinkMsg::DLinkMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
DLinkMsg::DLinkMsg(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

// The flush argument is ignored, so a data link message is handled during a flush too.
int DLinkMsg::Process(bool) {
  CountProcessedMessage(kType);
  VortanEntity* aircraft = FindGameEntity(EntityId());
  // The null test must stay first: with no aircraft and no player entity both pointers would be
  // null and compare equal. Only the player's own aircraft goes on to the hooks.
  if (aircraft == nullptr || !aircraft->IsLocal() || aircraft != LocalPlayerEntity()) return 0;
  msghook::DataLink(*this);
  msghook::DataLinkIndicator();
  return 0;
}
