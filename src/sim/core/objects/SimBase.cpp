// SimBaseClass: construction, the life cycle, ownership, removal and death.
#include "sim/core/objects/SimBase.h"

#include <algorithm>
#include <cstring>

#include "app/log/LogFile.h"
#include "campaign/CampaignSimServices.h"
#include "platform/Time.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/objects/GameManager.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"

namespace {

constexpr float kEndCameraDistance = 1000.0f;  // feet behind the vehicle
constexpr float kEndCameraClearance = 50.0f;   // feet above the ground at least
constexpr uint32_t kDeathShownAfter = 15000;   // ms of real time

VortanSessionEntity* LocalGameSession() { return dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity); }

bool IsLocalPlayerEntity(const VuEntity* entity) {
  const VortanSessionEntity* local = LocalGameSession();
  return local != nullptr && local->PlayerEntity() == entity;
}

}  // namespace

// A derived InitData does not run from here, since the derived part is not yet constructed.
SimBaseClass::SimBaseClass(uint16_t typeId) : VortanEntity(typeId) { SimBaseClass::InitData(); }

// The defaults go in first, because InitData would wipe what ReadRecord fills. If the entity part
// already failed, the object keeps the defaults.
SimBaseClass::SimBaseClass(platform::ByteReader& stream) : VortanEntity(stream) {
  SimBaseClass::InitData();
  if (!stream.Failed()) ReadRecord(stream);
}

// Cleanup has already removed the drawable when Sleep runs, so Sleep only has the awake flag left
// to clear.
SimBaseClass::~SimBaseClass() {
  SimBaseClass::Cleanup();
  regenData.reset();
  if (IsAwake()) SimBaseClass::Sleep();
}

void SimBaseClass::InitData() {
  strength_ = maxStrength_ = deathTimer_ = lifeTimer_ = strengthRatio_ = 0.0f;
  lastHitTime_ = weaponTime_ = 0;
  creationFlags_ = 0;
  simLocalFlags_.store(0);
  drawable_ = nullptr;
  displayPriority_ = 0;
  incomingMissile_.Reset(nullptr);
  secondMissile_.Reset(nullptr);
  // The table is reused when InitData runs again and allocated anew after Cleanup, which frees it.
  if (!angleTable_) angleTable_ = std::make_unique<float[]>(kAngleTableSize);
  std::fill_n(angleTable_.get(), kAngleTableSize, 0.0f);
  SetStatus(0);
  unitSlot_ = 0;
  SetCountry(0);
  SetEntityKind(EntityKind::sim);
  saveValue_ = 0;
  lastShooterId_ = vuNullId;
  chaffTimer_ = flareTimer_ = 0;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) dmx_[row][column] = row == column ? 1.0f : 0.0f;
  }
  // Only a local object is put at the origin at rest; a remote one keeps the position and motion
  // its base constructor left.
  if (IsLocal()) {
    SetPosition(0.0, 0.0, 0.0);
    SetDelta(0.0f, 0.0f, 0.0f);
    SetYPR(0.0f, 0.0f, 0.0f);
    SetRotationRates(0.0f, 0.0f, 0.0f);
  }
  lastShellTrackTime_ = lastTracerTrackTime_ = 0;
}

// Overwrites the defaults of InitData, so it must run after it. Null data changes nothing.
void SimBaseClass::Init(const SimInitData* data) {
  if (data == nullptr) return;
  SetPosition(data->x, data->y, data->z);
  // Only the low 16 bits are taken, and they are added to those already set: 0x12345 contributes
  // 0x2345.
  creationFlags_ |= static_cast<uint16_t>(data->creationFlags);
  // A feature of an objective takes its status from the objective's field, not from the general
  // one.
  SetStatus(data->objective != nullptr ? data->objectiveStatus : data->status);
  displayPriority_ = data->displayPriority;
  if ((data->flags & SimInitData::kIdGiven) != 0) SetId(data->entityId);
  saveValue_ = data->saveValue;
  unitSlot_ = data->slot;
  SetCountry(data->country);
}

// Leaves null behind in drawable_, so that the destructor's own call does not remove the drawable
// a second time. AngleTable() returns null from here until InitData runs again.
void SimBaseClass::Cleanup() {
  if (drawable_ != nullptr) simhook::RemoveObject(this);
  drawable_ = nullptr;
  angleTable_.reset();
  ClearIncomingMissiles();
  campaignObject_.Clear();
}

void SimBaseClass::SetStrength(float strength, float maxStrength) {
  strength_ = strength;
  maxStrength_ = maxStrength;
  // 30 of 120 gives 0.25; a maximum of zero or less gives 0 instead of a division by zero.
  strengthRatio_ = maxStrength > 0.0f ? strength / maxStrength : 0.0f;
}

void SimBaseClass::GetPosition(double* x, double* y, double* z) const {
  *x = XPos();
  *y = YPos();
  *z = ZPos();
}

uint16_t SimBaseClass::GetCampID() const {
  const VortanEntity* link = campaignObject_.Entity();
  return link != nullptr ? link->GetCampID() : 0;
}

// The team follows from the country, not from the campaign link, so objects without a link have
// one too.
uint8_t SimBaseClass::GetTeam() const { return static_cast<uint8_t>(HookCountryTeam(special_.country)); }

int SimBaseClass::GetMovementType() const {
  const VortanEntity* link = campaignObject_.Entity();
  return link != nullptr ? link->GetMovementType() : 0;
}

int SimBaseClass::GetPilotSlotVoice() const {
  VortanEntity* link = campaignObject_.Entity();
  return link != nullptr ? FlightGetPilotVoiceId(link, unitSlot_) : unitSlot_;
}

// Can be repeated: a drawable that is already there is not inserted twice. An object marked never
// drawn after it got its drawable loses it here, yet still counts as awake.
void SimBaseClass::Wake() {
  WakeHook();
  if (drawable_ == nullptr && !IsNeverDrawn()) {
    simhook::InsertObject(this);
  } else if (IsNeverDrawn() && drawable_ != nullptr) {
    simhook::RemoveObject(this);
    drawable_ = nullptr;
  }
  simLocalFlags_.fetch_or(kAwake);
}

void SimBaseClass::Sleep() {
  if (!IsAwake()) return;
  ClearIncomingMissiles();
  // The atomic and-operation touches one bit only, so a flag that another thread sets in the same
  // byte at that moment is not lost.
  simLocalFlags_.fetch_and(static_cast<uint8_t>(~kAwake));
  if (drawable_ != nullptr) simhook::RemoveObject(this);
  drawable_ = nullptr;
}

int SimBaseClass::InsertionCallback() {
  CalcTransformMatrix(this);
  // Objects with no campaign entity are not reached through a unit's components, so the driver
  // gets them directly.
  if (!campaignObject_.HasEntity()) SimDriver.AddWithoutCampaign(this);
  return 0;
}

int SimBaseClass::RemovalCallback() {
  VortanEntity::RemovalCallback();
  if (IsAwake()) Sleep();
  // Called whatever the link says, as the link can be set after insertion and the driver's entry
  // would then stay behind.
  SimDriver.RemoveWithoutCampaign(this);
  return 0;
}

int SimBaseClass::Handle(VuTransferEvent* event) {
  if (event == nullptr) return 0;
  ChangeOwner(event->NewOwnerId());
  return 1;
}

void SimBaseClass::ChangeOwner(VU_ID newOwner) {
  if (newOwner == OwnerId()) return;
  // The order matters: IsLocal() answers for the old owner here and for the new one after
  // SetOwnerId. A change between two other sessions sets up neither driver.
  if (IsLocal() && newOwner != vuLocalSession) SetupRemoteDriver();
  SetOwnerId(newOwner);
  if (IsLocal()) SetupLocalDriver();
}

// The cast is unchecked; it holds because SetIncomingMissile and KeepNearestMissile store nothing
// but SimBaseClass pointers.
SimBaseClass* SimBaseClass::IncomingMissile() const { return static_cast<SimBaseClass*>(incomingMissile_.Get()); }
SimBaseClass* SimBaseClass::SecondMissile() const { return static_cast<SimBaseClass*>(secondMissile_.Get()); }

void SimBaseClass::ClearIncomingMissiles() {
  incomingMissile_.Reset(nullptr);
  secondMissile_.Reset(nullptr);
}

void SimBaseClass::SetExploding(bool on) {
  // The missiles are let go in both directions, also when the flag is being cleared.
  ClearIncomingMissiles();
  if (on) {
    SetFlag(SimFlag::exploding);
  } else {
    UnSetFlag(SimFlag::exploding);
  }
}

void SimBaseClass::SetFlag64(bool on) {
  if (on) {
    SetFlag(SimFlag::firing);
  } else {
    UnSetFlag(SimFlag::firing);
  }
}

void SimBaseClass::SetRemoveFlag() { Remove(false); }
void SimBaseClass::SetRemoveSilentFlag() { Remove(true); }

void SimBaseClass::Remove(bool silently) {
  // The database's removal may drop the last reference; the object stays until this ends.
  const VuScopedReference self(this);
  const uint32_t start = platform::GetTickCount();
  ClearIncomingMissiles();
  if (IsAwake()) Sleep();
  // Done while the object is still in the database and its position and matrix are intact, since
  // the player's view is derived from them.
  if (IsEntityFlagSet(LocalFlag::flownByPlayer)) ReleasePlayerBeforeRemoval();
  const uint32_t released = platform::GetTickCount();
  // Set before the database call, so that a SetDead arriving during the removal stops at its
  // IsRemoveRequested check instead of removing again.
  simLocalFlags_.fetch_or(kRemoveRequested);
  // Must precede the database removal: a flag change is marked for sending only while the object
  // is in the database.
  SetFlag(SimFlag::dead);
  if (vuDatabase != nullptr) {
    if (silently) {
      vuDatabase->RemoveLocally(this);
    } else {
      vuDatabase->Remove(this);
    }
  }
  const uint32_t removed = platform::GetTickCount();
  // The first time covers sleeping and releasing the player, the second the flags and the
  // database. Ticks 1000, 1004 and 1010 print (4, 6) and total 10.
  const uint32_t level = silently ? LogLevel::deag : LogLevel::trace;
  if (TheLogFile.Passes(LogCat::campaign, level) && vuCollectionManager != nullptr) {
    LogPrint(LogCat::campaign, level, "+ %s #%d times (%d, %d) total %d (%d collections, %d searches)\n",
             silently ? "SetRemoveSilentFlag" : "SetRemoveFlag", GetCampID(), static_cast<int>(released - start),
             static_cast<int>(removed - released), static_cast<int>(removed - start),
             static_cast<int>(vuCollectionManager->LastRemoveCollections()),
             static_cast<int>(vuCollectionManager->LastRemoveSearched()));
  }
}

// A player flew the vehicle: his session takes its place and looks on from it.
void SimBaseClass::ReleasePlayerBeforeRemoval() {
  VuEntity* found = vuDatabase != nullptr ? vuDatabase->Find(OwnerId()) : nullptr;
  // The owner id must lead to a session before the cast; if it is gone or something else, the
  // player is left as he is.
  auto* session = found != nullptr && found->IsSession() ? static_cast<VuSessionEntity*>(found) : nullptr;
  if (session == nullptr) return;
  GameManagerReleasePlayerEntity(session, this);
  session->SetPosition(XPos(), YPos(), ZPos());
  session->ClearCameras();
  session->AddCamera(session->Id(), 1);
  // The session is moved on whichever machine runs this, but the end camera belongs to the display
  // of the player's own machine.
  if (session != vuLocalSessionEntity) return;
  const float* nose = dmx_[0];
  // The first matrix row is the nose direction: with a nose of (1, 0, 0) and x at 5000, the camera
  // stands at x 4000.
  const float x = static_cast<float>(XPos()) - kEndCameraDistance * nose[0];
  const float y = static_cast<float>(YPos()) - kEndCameraDistance * nose[1];
  float z = static_cast<float>(ZPos()) - kEndCameraDistance * nose[2];
  // Z grows downward, so the smaller value is the higher one. With the ground at -200 and the
  // camera at -220, the limit of -250 wins and lifts it to 50 feet above the ground.
  z = std::min(z, simhook::GroundLevel(x, y) - kEndCameraClearance);
  simhook::SetEndFlightCamera(x, y, z, -nose[0], -nose[1], -nose[2]);
}

void SimBaseClass::SetDead(bool dead) {
  ClearIncomingMissiles();
  if (!dead) {
    UnSetFlag(SimFlag::dead);
    return;
  }
  VortanEntity* link = campaignObject_.Entity();
  // The lead is replaced before the dead flag is set and before removal, while the flight still
  // names this object as its lead.
  if (link != nullptr && link->IsFlight() && CampBaseCountComponents(link) > 0 && CampBaseGetComponentLead(link) == this) {
    simhook::PromoteWingman(this, link);
  }
  SetFlag(SimFlag::dead);
  // An object that is to regenerate is put to sleep and listed, but stays in the database, so it
  // never reaches SetRemoveFlag below.
  if (IsEntityFlagSet(LocalFlag::keepsCreationData)) {
    ClearIncomingMissiles();
    Sleep();
    DogfightAddToRegenerationList(this);
    if (IsLocalPlayerEntity(this)) SimDriver.SetPlayerEntity(nullptr);
    return;
  }
  if (IsRemoveRequested()) return;
  // Asked before the removal, which releases the player from the object. At 60000 ms of real time
  // the death is set for 75000.
  if (IsLocalPlayerEntity(this)) simhook::SetPlayerDeathTime(gRealTimeMs.load() + kDeathShownAfter);
  SetRemoveFlag();
}

void SimBaseClass::ApplyDamage(const DamageMsg& message) { lastShooterId_ = message.parties.fEntityID; }

void SimBaseClass::ApplyDeathMessage(float strengthRatio) {
  // The ratio can only fall: a held 0.2 stays when the message says 0.5.
  strengthRatio_ = std::min(strengthRatio_, strengthRatio);
  simhook::ObjectDied(this);
  // The owning machine stops here; what follows is for remote copies.
  if (IsLocal()) return;
  // The flag lets a repeated death message skip the effects, which therefore run once per object.
  if (!IsSetFlag(SimFlag::deathHandled)) {
    if (IsAwake()) RunCrashEffects();
    SetExploding(true);
    SetFlag(SimFlag::deathHandled);
  }
  // A static object stays in the world, exploding but not dead.
  if (IsStatic()) return;
  SetDead(true);
}

// An AI airplane follows up to two missiles, nearest first; any other object holds one and ignores
// new ones until that one is dead or cleared.
void SimBaseClass::SetIncomingMissile(SimBaseClass* missile, bool clear) {
  const bool player = SimDriver.PlayerEntity() != nullptr &&
                      static_cast<const SimBaseClass*>(SimDriver.PlayerEntity()) == this;
  // Compared before the slots change; afterwards a new missile would equal the held one and go
  // without a warning.
  if (player && missile != nullptr && missile != IncomingMissile()) CallMissileWarning(missile);
  if (clear) {
    ClearIncomingMissiles();
    return;
  }
  if (IsAirplane() && !player) {
    // A dead second missile goes first, otherwise the next step could move it up to first place.
    if (SecondMissile() != nullptr && SecondMissile()->IsDead()) secondMissile_.Reset(nullptr);
    // Without the clear flag, a null missile drops only the first one, and the second takes its
    // place.
    if (IncomingMissile() != nullptr && (missile == nullptr || IncomingMissile()->IsDead())) {
      incomingMissile_ = std::move(secondMissile_);
      missileRangeSq_ = 3038105.5f;
      missileTimer_ = 10000000;
    }
    if (missile == nullptr) return;
    if (NoticesMissile(missile)) KeepNearestMissile(missile);
    return;
  }
  if (IncomingMissile() != nullptr && IncomingMissile()->IsDead()) incomingMissile_.Reset(nullptr);
  if (IncomingMissile() == nullptr && missile != nullptr) incomingMissile_.Reset(missile);
}

// The two nearest missiles an AI pilot keeps an eye on, nearest first.
void SimBaseClass::KeepNearestMissile(SimBaseClass* missile) {
  // Squared distances are enough, as they are only compared with each other.
  auto distanceSq = [this](const VuEntity* other) {
    const double dx = other->XPos() - XPos(), dy = other->YPos() - YPos(), dz = other->ZPos() - ZPos();
    return dx * dx + dy * dy + dz * dz;
  };
  SimBaseClass* first = IncomingMissile();
  // Keeps one missile from filling both slots. The order of the two is not reconsidered here, even
  // if their distances have changed since.
  if (missile == first || missile == SecondMissile()) return;
  if (first == nullptr) {
    incomingMissile_.Reset(missile);
    missileTimer_ = 10000000;
    return;
  }
  // With squared distances 900 and 2500 held, a new 400 becomes first, 900 second and 2500 is
  // dropped; a new 1600 replaces the second; a new 3600 is ignored.
  const double d = distanceSq(missile);
  if (d < distanceSq(first)) {
    // The old first must move over before the reset, which would otherwise release it.
    secondMissile_ = std::move(incomingMissile_);
    incomingMissile_.Reset(missile);
  } else if (SecondMissile() == nullptr || d < distanceSq(SecondMissile())) {
    secondMissile_.Reset(missile);
  }
}
