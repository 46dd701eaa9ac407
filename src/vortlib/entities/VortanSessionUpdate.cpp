// What a session takes from another machine's full update of it, and what it does on entering the
// database.
#include "app/log/MonoPrint.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"

namespace {

// The change bits of an update.
enum : uint32_t {
  // Bits are combined with OR as fields are found to differ: a new callsign and a new country give
  // 0x02 | 0x08 = 0x0a. TakeUpdate tests the result against zero and nothing finer.
  kNameChanged = 0x01,
  kCallsignChanged = 0x02,
  kCountryChanged = 0x08,
  kAircraftSlotChanged = 0x10,
  kPilotSlotChanged = 0x20,
  kSquadronChanged = 0x40,
  kFlightChanged = 0x80,
};

VuEntity* FindEntity(VU_ID id) {
  if (id == vuNullId || vuDatabase == nullptr) return nullptr;
  return vuDatabase->Find(id);
}

// The IsGame test guards the static_cast: an id that now belongs to another kind of entity gives
// null, as an unknown id does.
VuGameEntity* FindGame(VU_ID id) {
  VuEntity* entity = FindEntity(id);
  return entity != nullptr && entity->IsGame() ? static_cast<VuGameEntity*>(entity) : nullptr;
}

}  // namespace

// Country and the two slots are compared here but stored later by TakeUpdate, so this must run
// before those assignments or their changes would go unseen. Rating, voice and average rating are
// taken over without setting a bit.
uint32_t VortanSessionEntity::TakeIdentity(const VortanSessionEntity& copy) {
  uint32_t changes = 0;
  // The menus' chat copies a session's callsign on the main thread under the library lock.
  const VuScopedLock lock;
  if (copy.name_ != name_) {
    name_ = copy.name_;
    changes |= kNameChanged;
  }
  if (copy.callsign_ != callsign_) {
    callsign_ = copy.callsign_;
    changes |= kCallsignChanged;
  }
  rating_ = copy.rating_;
  initialRating_ = copy.initialRating_;
  voice_ = copy.voice_;
  averageRating_ = copy.averageRating_;
  if (copy.country_ != country_) changes |= kCountryChanged;
  if (copy.aircraftSlot_ != aircraftSlot_) changes |= kAircraftSlotChanged;
  if (copy.pilotSlot_ != pilotSlot_) changes |= kPilotSlotChanged;
  return changes;
}

// The copy's ids are looked up in this machine's database and compared with the references held
// now. An id that finds nothing gives null, so an earlier reference is dropped until the entity
// turns up. A changed player entity sets no bit.
uint32_t VortanSessionEntity::TakePlayerEntities(const VortanSessionEntity& copy) {
  uint32_t changes = 0;
  VuEntity* squadron = FindEntity(copy.playerSquadronId_);
  VuEntity* flight = FindEntity(copy.playerFlightId_);
  VuEntity* entity = FindEntity(copy.playerEntityId_);
  if (squadron != PlayerSquadron()) {
    SetPlayerSquadron(squadron);
    changes |= kSquadronChanged;
  }
  if (flight != PlayerFlight()) {
    SetPlayerFlight(flight);
    changes |= kFlightChanged;
  }
  if (entity != PlayerEntity()) SetPlayerEntity(entity);
  // Ids of entities not known here yet stay, for ResolvePlayerIds to find them later.
  playerSquadronId_ = copy.playerSquadronId_;
  playerFlightId_ = copy.playerFlightId_;
  playerEntityId_ = copy.playerEntityId_;
  return changes;
}

// Changes nothing, it only logs. It goes past the first test just on the machine that owns the
// game, for a session in that game. The host slots and host flight are not part of the record, so
// they can differ from what the session reports about itself.
void VortanSessionEntity::CheckHostSlots() const {
  VortanSessionEntity* local = LocalSession();
  if (local == nullptr || local->Game() == nullptr || GameId() != local->GameId() || !local->Game()->IsLocal()) return;
  if (hostAircraftSlot_ != aircraftSlot_ || hostPilotSlot_ != pilotSlot_ || HostFlight() != PlayerFlight()) {
    const VU_ID host = HostFlight() != nullptr ? HostFlight()->Id() : vuNullId;
    MonoPrint("Invalid Session Info %d:%d %d:%d %08x:%08x\n", hostAircraftSlot_, aircraftSlot_, hostPilotSlot_,
              pilotSlot_, host.num, playerFlightId_.num);
  }
}

int VortanSessionEntity::TakeUpdate(VortanSessionEntity& copy) {
  uint32_t changes = TakeIdentity(copy);
  changes |= TakePlayerEntities(copy);
  country_ = copy.country_;
  aircraftSlot_ = copy.aircraftSlot_;
  pilotSlot_ = copy.pilotSlot_;
  flyState_ = copy.flyState_.load();
  startMode_ = copy.startMode_;
  inCountdown_ = copy.inCountdown_;
  recording_ = copy.recording_;
  campaignTallies_ = copy.campaignTallies_;
  // Sent but not applied by the update as it stood: the player's mission count and bubble scale
  // (which the host's bubble of this player depends on).
  missionCount_ = copy.missionCount_;
  bubbleRatio_ = copy.bubbleRatio_;
  // The session is entering with a flight that this machine owns, so the flight is marked held
  // here. The test needs the new fly state and the new flight, both taken above.
  if (flyState_.load() == FlyState::entering && PlayerFlight() != nullptr && PlayerFlight()->IsLocal()) {
    if (auto* flight = dynamic_cast<VortanEntity*>(PlayerFlight())) flight->SetEntityFlag(LocalFlag::held);
  }
  timeCompression_ = copy.timeCompression_;
  // A game not yet known here leaves the session where it is; the ids still differ at the next
  // update, which tries again.
  if (copy.GameId() != GameId()) {
    if (VuGameEntity* game = FindGame(copy.GameId())) JoinGame(game);
  }
  // HookSessionChanged runs only for a session with changes and a game. Without either, or when
  // the hook returns 0, the player is registered instead.
  if (changes == 0 || Game() == nullptr || !HookSessionChanged(this)) HookRegisterPlayer(this);
  CheckHostSlots();
  return 1;
}

// The library's handler gets the event whether or not the fields were taken; data that is not a
// session of this type fails the cast and is passed on untouched.
int VortanSessionEntity::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  auto* copy = dynamic_cast<VortanSessionEntity*>(event->ExpandedData());
  if (copy != nullptr && copy != this && !IsLocalSession()) TakeUpdate(*copy);
  return VuSessionEntity::Handle(event);
}

// An id whose entity is not in the database yet is left alone, so that ResolvePlayerIds can still
// find it later.
int VortanSessionEntity::InsertionCallback() {
  if (VuEntity* squadron = FindEntity(playerSquadronId_)) SetPlayerSquadron(squadron);
  if (VuEntity* flight = FindEntity(playerFlightId_)) SetPlayerFlight(flight);
  if (VuEntity* entity = FindEntity(playerEntityId_)) SetPlayerEntity(entity);
  return VuSessionEntity::InsertionCallback();
}
