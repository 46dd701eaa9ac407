// The create, manage and full-update events: an entity's record travels; the receiver builds an
// entity from it, settles a clash with an entity of the same id, and inserts or updates.
#include "app/log/LogFile.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuMessageAuthority.h"
#include "vu/core/VuMessageStats.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr uint32_t kAddresslessSessionNumber = 0xFFFFFFFFu;

bool IsSessionId(VU_ID id) { return id.num == VU_SESSION_ENTITY_ID || id.num == kAddresslessSessionNumber; }

}  // namespace

VuCreateEvent::~VuCreateEvent() {
  // An entity created here that the database no longer finds stays known as gone.
  if (entity_ != nullptr && entity_->VuState() == VU_MEM_ACTIVE && entity_->Id().creator == vuLocalSession.creator &&
      vuDatabase != nullptr && vuDatabase->Find(entity_->Id()) == nullptr && vuAntiDB != nullptr) {
    vuAntiDB->Insert(entity_);
  }
  // Comes last, because entity_ may be the very object whose reference is dropped here.
  SetExpandedData(nullptr);
}

void VuCreateEvent::SetExpandedData(VuEntity* copy) {
  // The new reference is taken before the old one goes, so setting the same copy again cannot
  // destroy it in between.
  if (copy != nullptr) VuReferenceEntity(copy);
  VuEntity* old = expandedData_;
  expandedData_ = copy;
  if (old != nullptr) VuDeReferenceEntity(old);
}

bool VuCreateEvent::DoSend() { return entity_ != nullptr && entity_->VuState() == VU_MEM_ACTIVE; }

int VuCreateEvent::Activate(VuEntity* entity) {
  VuEvent::Activate(entity);
  // Received for an entity not held here, a full update creates it.
  if (entity == nullptr && type_ == VU_FULL_UPDATE_EVENT) type_ = VU_CREATE_EVENT;
  return 1;
}

VuEntity* VuCreateEvent::BuildEntity() {
  // Types from this bound up are built by the application's hook; those below it are read by the
  // library, which checks that the record was used up exactly.
  if (entityType_ >= VU_LAST_ENTITY_TYPE) {
    return VuxCreateEntity(entityType_, static_cast<uint16_t>(record_.size()), record_.data());
  }
  platform::ByteReader record(record_.data(), record_.size());
  VuEntity* built = VuCreateLibraryEntity(entityType_, record);
  if (built == nullptr) return nullptr;
  // A 60-byte record of which 56 bytes are read leaves 4 and is refused.
  if (record.Failed() || record.Left() != 0 || built->Type() != entityType_) {
    LogPrint(LogCat::vu, LogLevel::warn, "Record of a type %u entity (%u bytes) does not read back: dropped",
             entityType_, static_cast<unsigned>(record_.size()));
    // Nothing owns the entity yet, so taking and dropping one reference disposes of it through the
    // count.
    VuReferenceEntity(built);
    VuDeReferenceEntity(built);
    return nullptr;
  }
  return built;
}

// Needs entity_ set and its owner different from the built one's. After kept, Process stops; after
// transferred, entity_ stays and may take the update; after replaced, entity_ is null and Process
// inserts the built entity.
VuCreateEvent::Conflict VuCreateEvent::ResolveConflict(VuEntity* built) {
  VuEntity* existing = entity_;
  if (existing->IsPrivate()) {
    // A local private entity makes way: it moves to a new number.
    existing->ChangeId(built);
    SetEntity(nullptr);
    return Conflict::replaced;
  }
  if (VuSelectWinner(existing, built) == existing) {
    SetExpandedData(nullptr);
    return Conflict::kept;
  }
  existing->SetOwnerId(built->OwnerId());
  if (existing->Type() == built->Type()) {
    auto* transfer = new VuTransferEvent(existing, existing->EventTarget());
    // Held across the three uses, since the queue may let go of the message at any time after the
    // post.
    transfer->Ref();
    PostVuMessage(transfer);
    existing->Handle(transfer);
    if (vuDatabase != nullptr) vuDatabase->Handle(transfer);
    transfer->Unref();
    SetExpandedData(nullptr);
    return Conflict::transferred;
  }
  type_ = VU_CREATE_EVENT;
  if (existing->VuState() == VU_MEM_ACTIVE) {
    // Removal from the database may drop its reference, and existing is still needed for the
    // second removal.
    VuScopedReference hold(existing);
    if (vuDatabase != nullptr) vuDatabase->Remove(existing);
    if (vuAntiDB != nullptr) vuAntiDB->Remove(existing);
  }
  ReportDroppedEntity();
  SetEntity(nullptr);
  return Conflict::replaced;
}

int VuCreateEvent::AttachAndInsert(VuEntity* built) {
  SetEntity(built);
  if (vuDatabase != nullptr) vuDatabase->SilentInsert(built);
  return 1;
}

// Gives -1 when no entity can be built, 1 after an update or insertion, and 0 when the event ends
// without either.
int VuCreateEvent::Process(bool) {
  VuCountMessage(type_);
  if (expandedData_ != nullptr) return 0;
  VuEntity* built = BuildEntity();
  if (built == nullptr) {
    ReportDroppedEntity();
    return -1;
  }
  // From here the event owns the built entity, so clearing the expanded data on a refusal also
  // disposes of it.
  SetExpandedData(built);
  if (built->Id() != entityId_) {
    LogPrint(LogCat::vu, LogLevel::warn, "Create event for %08x:%08x carries the record of %08x:%08x: dropped",
             entityId_.num, entityId_.creator, built->Id().num, built->Id().creator);
    SetExpandedData(nullptr);
    return 0;
  }
  if (!VuSenderMayCreate(this, built) || !VuSenderMayUpdate(this, entity_)) {
    SetExpandedData(nullptr);
    return 0;
  }
  if (built->IsSession() && IsSessionId(built->Id())) {
    const uint32_t sender = senderId_.creator;
    // A session whose id creator is 7, received from sender 9, gets relay address 9; received from
    // 7 itself, it gets 0.
    static_cast<VuSessionEntity*>(built)->SetRelayAddress(built->Id().creator != sender ? sender : 0);
  }
  if (!built->IsLocal()) built->SetLastFullUpdateTime(postTime_);

  if (entity_ != nullptr && entity_ != built && entity_->OwnerId() != built->OwnerId()) {
    // An existing entity that wins keeps its own state.
    if (ResolveConflict(built) == Conflict::kept) return 0;
  }
  if (entity_ != nullptr) {
    // A create event for an entity already held changes nothing more; only a full update is
    // applied to it.
    if (type_ != VU_FULL_UPDATE_EVENT) return 0;
    entity_->Handle(static_cast<VuFullUpdateEvent*>(this));
    return 1;
  }
  return AttachAndInsert(built);
}
