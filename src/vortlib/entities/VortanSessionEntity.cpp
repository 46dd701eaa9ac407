// The session: construction, the player references and the other setters, the session update.
#include "vortlib/entities/VortanSessionEntity.h"

#include <cstring>
#include <mutex>

#include "app/CommandLine.h"
#include "app/GlobalSettings.h"
#include "app/NamedCriticalSection.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "app/log/NotBuiltYet.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanEntity.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"

namespace {

// In the units of vuxRealTime; the least time between two requests for a missing flight in
// ResolvePlayerIds.
constexpr VU_TIME kFlightRequestInterval = 5000;
constexpr uint32_t kPlayerCameraKind = 1;

// Null becomes an empty string, and longer text is cut to the first limit bytes.
std::string Bounded(const char* text, size_t limit) {
  std::string bounded = text != nullptr ? text : "";
  if (bounded.size() > limit) bounded.resize(limit);
  return bounded;
}

// A settings field that is filled to its last byte has no terminator, so the search for one must
// stop at size.
std::string SettingsText(const uint8_t* bytes, size_t size) {
  const char* text = reinterpret_cast<const char*>(bytes);
  return std::string(text, strnlen(text, size));
}

// Who the player is until the logbook tells the session: the last pilot of the settings (the
// "-u" callsign first), as a new pilot.
struct PilotIdentity {
  std::string name;
  std::string callsign;
};

// The defaults replace only what is still empty after the command line and the settings have been
// asked.
PilotIdentity SettingsPilot() {
  PilotIdentity pilot{SettingsText(gGlobalSettings.PilotName, GlobalSettings::kPilotNameSize),
                      !gCommandLineUserName.empty()
                          ? gCommandLineUserName
                          : SettingsText(gGlobalSettings.PilotCallsign, GlobalSettings::kCallsignSize)};
  if (pilot.name.empty()) pilot.name = "Pilot";
  if (pilot.callsign.empty()) pilot.callsign = "Viper";
  return pilot;
}

// The country of a game entity (a squadron's owner, a vehicle's country); 255 for anything else.
int CountryOf(VuEntity* entity) {
  const auto* game = dynamic_cast<const VortanEntity*>(entity);
  return game != nullptr ? game->GetCountry() : VortanSessionEntity::kNone;
}

VuEntity* FindEntity(VU_ID id) {
  if (id == vuNullId || vuDatabase == nullptr) return nullptr;
  return vuDatabase->Find(id);
}

std::mutex gStateHooksLock;
SessionStateHooks gStateHooks;

// Returns a copy, so callers run a hook after the lock is released. A hook may therefore replace
// the hooks without blocking on this mutex.
SessionStateHooks StateHooks() {
  const std::lock_guard<std::mutex> hold(gStateHooksLock);
  return gStateHooks;
}

}  // namespace

void SetSessionStateHooks(const SessionStateHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gStateHooksLock);
  gStateHooks = hooks;
}
SessionStateHooks CurrentSessionStateHooks() {
  const std::lock_guard<std::mutex> hold(gStateHooksLock);
  return gStateHooks;
}

// Null when there is no local session and also when it is a plain library session, so callers have
// to check.
VortanSessionEntity* LocalSession() { return dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity); }

VortanSessionEntity::VortanSessionEntity(uint32_t argument, const char* libraryName)
    : VuSessionEntity(argument, libraryName) {
  const PilotIdentity pilot = SettingsPilot();
  name_ = Bounded(pilot.name.c_str(), kMaxPlayerName);
  callsign_ = Bounded(pilot.callsign.c_str(), kMaxCallsign);
  // Without a loaded class table the cached index means nothing, and the type from the library
  // constructor stays. Otherwise the type id is the index moved past the library's types: with the
  // limit at 100, index 3 gives 103.
  if (!gClassTables.entries.empty()) {
    SetEntityType(static_cast<uint16_t>(gClassTables.cache.sessionClass + VU_LAST_ENTITY_TYPE));
  }
}

VortanSessionEntity::~VortanSessionEntity() {
  for (std::unique_ptr<SessionSlotObject>& object : slotObjects_) {
    // Cleanup runs while the object is still whole; reset then deletes it.
    if (object) object->Cleanup();
    object.reset();
  }
}

void VortanSessionEntity::Notify() {
  // A session outside any game is not reported.
  if (Game() != nullptr) HookSessionChanged(this);
}

void VortanSessionEntity::SetPlayerName(const char* text) {
  {
    // The sim thread's announcement of the local session encodes it under the entity lock.
    const VuScopedLock lock;
    name_ = Bounded(text, kMaxPlayerName);
    SetDirty();
  }
  // Called after the inner block has released the entity lock, so the hook does not run under it.
  Notify();
}

void VortanSessionEntity::SetPlayerCallsign(const char* text) {
  {
    // The sim thread's announcement of the local session encodes it under the entity lock.
    const VuScopedLock lock;
    callsign_ = Bounded(text, kMaxCallsign);
    SetDirty();
  }
  Notify();
}

VuEntity* VortanSessionEntity::FirstSquadron() const { return FindEntity(firstSquadronId_); }

// Stores only the id, as do the flight and entity versions below. ResolvePlayerIds later looks the
// id up and makes the reference follow it.
void VortanSessionEntity::SetPlayerSquadronId(VU_ID id) {
  const NamedLockGuard campaign(campCritical);
  playerSquadronId_ = id;
}

void VortanSessionEntity::SetPlayerFlightId(VU_ID id) {
  const NamedLockGuard campaign(campCritical);
  playerFlightId_ = id;
}

void VortanSessionEntity::SetPlayerEntityId(VU_ID id) {
  const NamedLockGuard campaign(campCritical);
  playerEntityId_ = id;
}

// Keeps reference, id and country in step under the campaign lock. Setting the squadron already
// held does nothing, so it causes no update and no notice.
void VortanSessionEntity::SetPlayerSquadron(VuEntity* squadron) {
  if (squadron == playerSquadron_.Get()) return;
  {
    const NamedLockGuard campaign(campCritical);
    // Runs before Reset, while the session still holds the old squadron.
    if (playerSquadron_.Get() != nullptr) HookRecheckPlayerEntities();
    playerSquadron_.Reset(squadron);
    if (squadron != nullptr) {
      playerSquadronId_ = squadron->Id();
      country_ = static_cast<uint8_t>(CountryOf(squadron));
      // Remembers the first squadron across changes: going from A to B leaves A here. Only giving
      // up the squadron, with null, clears it, and the next one then counts as first.
      if (firstSquadronId_ == vuNullId) firstSquadronId_ = squadron->Id();
    } else {
      playerSquadronId_ = vuNullId;
      firstSquadronId_ = vuNullId;
    }
  }
  SetDirty();
  Notify();
}

void VortanSessionEntity::SetPlayerFlight(VuEntity* flight) {
  if (flight == playerFlight_.Get()) return;
  {
    const NamedLockGuard campaign(campCritical);
    // When the local player's flight changes outside the countdown, a pending campaign fast
    // forward is dropped and time compression goes back to 1. Sessions of other machines do not
    // touch the local clock.
    if (IsLocalSession() && inCountdown_ == 0 && HookCampaignFastForwardPending()) {
      HookClearCampaignFastForward();
      if (const SessionStateHooks hooks = StateHooks(); hooks.setTimeCompression != nullptr) hooks.setTimeCompression(1);
    }
    playerFlight_.Reset(flight);
    playerFlightId_ = flight != nullptr ? flight->Id() : vuNullId;
  }
  SetDirty();
  Notify();
}

void VortanSessionEntity::SetPlayerEntity(VuEntity* entity) {
  if (entity == playerEntity_.Get()) return;
  {
    const NamedLockGuard campaign(campCritical);
    // Only the local session's cameras follow its player. The old ones are cleared first, so the
    // new entity is the one camera left.
    if (IsLocalSession() && entity != nullptr) {
      ClearCameras();
      AddCamera(entity->Id(), kPlayerCameraKind);
    }
    playerEntity_.Reset(entity);
    if (entity != nullptr) {
      playerEntityId_ = entity->Id();
      const int country = CountryOf(entity);
      // An entity with country 0 or without one (kNone) leaves the country as it was, for example
      // the one taken from the squadron.
      if (country != 0 && country != kNone) country_ = static_cast<uint8_t>(country);
    } else {
      playerEntityId_ = vuNullId;
      // Losing the entity also changes the fly state, so a caller that wants another state has to
      // set it after this call.
      flyState_ = FlyState::held;
    }
  }
  SetDirty();
}

void VortanSessionEntity::SetHostFlight(VuEntity* flight) {
  const NamedLockGuard campaign(campCritical);
  hostFlight_.Reset(flight);
}

void VortanSessionEntity::SetCountry(uint8_t country) {
  country_ = country;
  SetDirty();
  Notify();
}

// Asked anew on each call instead of stored, so it follows any change of country_.
int VortanSessionEntity::GetTeam() const { return HookCountryTeam(country_); }

void VortanSessionEntity::SetAircraftSlot(uint8_t slot) {
  aircraftSlot_ = slot;
  SetDirty();
}

void VortanSessionEntity::SetPilotSlot(uint8_t slot) {
  pilotSlot_ = slot;
  SetDirty();
}

// Unlike the player's own slots above, the two host slots do not mark the session dirty.
void VortanSessionEntity::SetHostAircraftSlot(uint8_t slot) { hostAircraftSlot_ = slot; }
void VortanSessionEntity::SetHostPilotSlot(uint8_t slot) { hostPilotSlot_ = slot; }

void VortanSessionEntity::SetRating(float rating) {
  rating_ = rating;
  SetDirty();
}

void VortanSessionEntity::SetInitialRating(float rating) {
  initialRating_ = rating;
  SetDirty();
}

void VortanSessionEntity::RaiseRating(float x) {
  SetDirty();
  rating_ = RaisedRating(rating_, x);
}

void VortanSessionEntity::LowerRating(float x) {
  SetDirty();
  rating_ = LoweredRating(rating_, initialRating_, x);
}

void VortanSessionEntity::SetBubbleRatio(float ratio) {
  bubbleRatio_ = ratio;
  SetDirty();
}

uint16_t VortanSessionEntity::CampaignTally(int index) const {
  // An index out of range reads as 0, which a caller cannot tell from a tally that is 0.
  return index >= 0 && index < kTallies ? campaignTallies_[static_cast<size_t>(index)] : 0;
}

void VortanSessionEntity::SetCampaignTally(int index, uint16_t value) {
  if (index < 0 || index >= kTallies) return;
  campaignTallies_[static_cast<size_t>(index)] = value;
  SetDirty();
}

void VortanSessionEntity::SetMissionCount(uint16_t count) {
  missionCount_ = count;
  SetDirty();
}

void VortanSessionEntity::SetAverageRating(uint8_t percent) {
  averageRating_ = percent;
  SetDirty();
}

void VortanSessionEntity::SetVoice(uint8_t voice) {
  voice_ = voice;
  SetDirty();
}

// Marks the session dirty even when the state is the same, unlike the countdown and recording
// setters below.
void VortanSessionEntity::SetFlyState(uint8_t state) {
  MonoPrint("SetFlyState %d\n", state);
  flyState_ = state;
  SetDirty();
}

void VortanSessionEntity::SetStartMode(uint8_t mode) {
  MonoPrint("SetStartMode %d\n", mode);
  const VortanSessionEntity* local = LocalSession();
  const uint8_t current = local != nullptr ? local->startMode_ : startMode_;
  if (mode == current) return;
  startMode_ = mode;
  SetDirty();
}

void VortanSessionEntity::SetInCountdown(uint8_t value) {
  MonoPrint("Player In Countdown Screen %d\n", value);
  // A repeated value stops here, so calling this again and again does not keep marking the session
  // dirty.
  if (value == inCountdown_) return;
  inCountdown_ = value;
  SetDirty();
}

void VortanSessionEntity::SetRecording(uint8_t value) {
  MonoPrint("Player Is Recording %d\n", value);
  if (value == recording_) return;
  recording_ = value;
  SetDirty();
}

void VortanSessionEntity::SetTimeCompressionRequest(int16_t compression) {
  if (compression == timeCompression_) return;
  timeCompression_ = compression;
  // Sends the whole session at once instead of waiting for the dirty mark, and does so before the
  // timing message goes out.
  SendSessionUpdate();
  if (const SessionStateHooks hooks = StateHooks(); hooks.sendTimingMessage != nullptr) hooks.sendTimingMessage(true);
}

void VortanSessionEntity::SetPositionUpdateState(uint8_t state) {
  if (state == positionUpdateState_) return;
  positionUpdateState_ = state;
  // The state of another machine's session is only recorded; the hook runs for the local one
  // alone.
  if (!IsLocalSession()) return;
  if (const SessionStateHooks hooks = StateHooks(); hooks.sendPositionUpdateState != nullptr) {
    hooks.sendPositionUpdateState(state);
  }
}

// The slot keeps ownership; the pointer is good only until SetSlotObject replaces the object or
// the session is destroyed.
SessionSlotObject* VortanSessionEntity::SlotObject(int slot) const {
  return slot >= 0 && slot < kSlotObjects ? slotObjects_[static_cast<size_t>(slot)].get() : nullptr;
}

// Takes ownership in every case: with a bad slot the object is deleted at once, so the caller must
// not use it afterwards. Null empties the slot.
void VortanSessionEntity::SetSlotObject(SessionSlotObject* object, int slot) {
  if (slot < 0 || slot >= kSlotObjects) {
    delete object;
    return;
  }
  std::unique_ptr<SessionSlotObject>& held = slotObjects_[static_cast<size_t>(slot)];
  if (held && held.get() != object) held->Cleanup();
  // Resetting a unique_ptr to the pointer it already holds would delete the object and leave the
  // slot dangling, so the same object is left alone.
  if (held.get() != object) held.reset(object);
}

void VortanSessionEntity::SendSessionUpdate() {
  // The event refers to this session, so it is created only while the database holds the session
  // too. Otherwise that reference could be the last one.
  if (vuGlobalGroup != nullptr && VuState() == VU_MEM_ACTIVE) {
    auto* update = new VuFullUpdateEvent(this, vuGlobalGroup);
    update->RequestReliableTransmit();
    PostVuMessage(update);
  }
  // Runs whether or not an update was posted, so after this call the session no longer counts as
  // changed.
  ClearDirty();
}

// Brings the held references in line with the stored ids. The squadron goes before the entity, so
// when both change in one pass a valid country of the entity wins over the squadron's.
void VortanSessionEntity::ResolvePlayerIds() {
  VuEntity* squadron = FindEntity(playerSquadronId_);
  VuEntity* flight = FindEntity(playerFlightId_);
  VuEntity* entity = FindEntity(playerEntityId_);
  if (flight == nullptr && playerFlightId_ != vuNullId) {
    const VU_TIME now = vuxRealTime.load();
    // The flag lets the first request through whatever the clock says. After a request at 20000
    // the next may go at 25000, while 24999 is too early. The time is shared by all flights, so a
    // new flight id waits as well.
    if (!flightRequested_ || now - lastFlightRequest_ >= kFlightRequestInterval) {
      flightRequested_ = true;
      lastFlightRequest_ = now;
      MonoPrint("Flight is not found : %08x%08x\n", playerFlightId_.creator, playerFlightId_.num);
      PostVuMessage(new VuGetRequest(playerFlightId_, this));
    }
  }
  // An id that names nothing yet keeps what the session holds: the entity may still arrive.
  if (squadron != PlayerSquadron() && (squadron != nullptr || playerSquadronId_ == vuNullId)) {
    SetPlayerSquadron(squadron);
  }
  // A null id with a flight still held passes the second test and drops the flight; an unknown id
  // fails it and changes nothing.
  if (flight != PlayerFlight() && (flight != nullptr || playerFlightId_ == vuNullId)) SetPlayerFlight(flight);
  if (entity != PlayerEntity() && (entity != nullptr || playerEntityId_ == vuNullId)) {
    SetPlayerEntity(entity);
    // Only for an entity just taken; dropping one leaves no label to rebuild.
    if (entity != nullptr) HookRebuildLabel(entity);
  }
}

// Writes nothing and returns 0, the same result a failed save gives. A session travels by its full
// update instead.
int VortanSessionEntity::Save(FILE*) const {
  MonoPrint("VortanSessionEntity: This function is not supported!\n");
  LogError("VortanSessionEntity: This function is not supported!", __LINE__, "VortSess", kBuildDate);
  return 0;
}
