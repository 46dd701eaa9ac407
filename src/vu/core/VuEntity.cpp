/*
 * Gives entities their memory, identity, type record and motion state, and ends their lives
 * through an atomic reference count. Both constructors end up in SetEntityType, which picks the
 * record that the collision test, the conflict rule and the full-update timing read later. The
 * last dereference deletes the entity, whose destructor takes the owned driver with it. Position
 * changes also pass through the collection manager, so they need the lock that the plain setters
 * do without.
 */
#include "vu/core/VuEntity.h"

#include <cmath>
#include <cstdio>

#include "app/log/LogFile.h"
#include "platform/Rand.h"
#include "vu/base/VuLock.h"
#include "vu/base/VuNodePool.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuDriver.h"
#include "vu/core/VuEntityNumbers.h"
#include "vu/core/VuLibraryState.h"

namespace {

constexpr uint16_t kMaxReferences = 0xFFFF;

void ReportReferenceBug(const VuEntity* entity, const char* what) {
  char text[160];
  std::snprintf(text, sizeof text, "Reference count of entity %08x:%08x %s", entity->Id().num, entity->Id().creator,
                what);
  LogError(text, __LINE__, "VuEntity", __DATE__);
}

}  // namespace

void* VuEntity::operator new(size_t size) {
  // The sized delete repeats this test with the same size, so a block goes back to the place it
  // came from.
  if (VuNodePool::kNodesOnHeap || size > VuNodePool::kLargestPooledEntity) return ::operator new(size);
  return VuNodePool::ForEntities(size).Take();
}

void VuEntity::operator delete(void* entity, size_t size) {
  if (VuNodePool::kNodesOnHeap || size > VuNodePool::kLargestPooledEntity) {
    ::operator delete(entity);
  } else {
    VuNodePool::ForEntities(size).Give(entity);
  }
}

void* VuEntity::operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void VuEntity::operator delete(void* entity, const std::nothrow_t&) noexcept {
  if (entity == nullptr) return;
  // Without a size, the pools are asked whether the block is theirs; if they decline it, it goes
  // back to the heap.
  if (VuNodePool::kNodesOnHeap || !VuNodePool::GiveEntity(entity)) ::operator delete(entity);
}

VuEntity::VuEntity(uint16_t typeId) {
  // The type comes first because the full-update interval below is read from its record.
  SetEntityType(typeId);
  assocId_ = vuNullId;
  ownerId_ = vuLocalSession;
  id_.creator = vuLocalSession.creator;
  id_.num = typeId != 0 ? VuNextEntityNumber(id_.creator) : 0;
  lastUpdateTime_ = vuxGameTime;
  lastHeardTime_ = vuxGameTime;
  // The start is backdated by a random part of the interval, so entities created together do not
  // all begin with the same age. An interval of 10000 gives an age from 0 to 10000 ms.
  lastFullUpdateTime_ = VuMainThreadUpdateTime() - VuRandomFraction(entityTypePtr_->fullUpdateInterval);
}

VuEntity::VuEntity(platform::ByteReader& record) {
  ReadRecord(record);
  vuState_ = VU_CREATED_STATE;
  // The record's flags are only a starting point: applying the type recomputes the low bits and
  // replaces the default type record.
  SetEntityType(type_);
  lastUpdateTime_ = vuxGameTime;
  lastHeardTime_ = vuxGameTime;
}

VuEntity::~VuEntity() {
  vuState_ = VU_MEM_DELETED;
  // The driver goes while the entity's fields still exist, because its destructor may pass this
  // entity to the forget hook.
  driver_.reset();
}

void VuEntity::SetEntityType(uint16_t typeId) {
  type_ = typeId;
  const VuEntityType* record = nullptr;
  if (typeId < kVuTypeTableSize) {
    record = &vuTypeTable[typeId];
  } else if (typeId >= VU_LAST_ENTITY_TYPE) {
    record = VuxClassEntry(typeId);
  }
  // A number between the table's end and VU_LAST_ENTITY_TYPE, or one without a class entry, falls
  // back to entry 0, so the record pointer is never null. type_ keeps the number asked for.
  if (record == nullptr) record = &vuTypeTable[0];
  entityTypePtr_ = record;

  // The six bits that come from the record are rebuilt; bits above 15 survive. Old flags 0x1FF
  // with a private, global record become 0x1C0, then 0x1D1, and end as 0x91 once the mark and bits
  // 8 to 15 are cleared.
  uint32_t flags = flags_ & ~0x3Fu;
  if (record->isPrivate & 1) flags |= VU_PRIVATE_FLAG;
  if (record->transferable & 1) flags |= VU_TRANSFERABLE_FLAG;
  if (record->flagSource53 & 1) flags |= VU_TYPE_BYTE53_FLAG;
  if (record->flagSource54 & 1) flags |= VU_TYPE_BYTE54_FLAG;
  if (record->global & 1) flags |= VU_GLOBAL_FLAG;
  if (record->persistent & 1) flags |= VU_PERSISTENT_FLAG;
  // Persistence wins over transferability: a record with both leaves only the persistent bit.
  if ((flags & VU_PERSISTENT_FLAG) && (flags & VU_TRANSFERABLE_FLAG)) flags &= ~VU_TRANSFERABLE_FLAG;
  flags &= ~(VU_MARKED_FLAG | 0xFF00u);
  flags |= VU_TYPED_FLAG;
  flags_ = flags;
  domain_ = record->managementDomain > 31 ? 31 : record->managementDomain;
}

bool VuEntity::IsLocal() const { return ownerId_ == vuLocalSession; }

VuTargetEntity* VuEntity::EventTarget() const { return IsGlobal() ? VuGlobalGroupTarget() : VuLocalGameTarget(); }

void VuEntity::SetPosition(double x, double y, double z) {
  if (z > 0.0) z = 0.0;
  VuScopedLock lock;
  // During the move the entity still reports its old position; the new one travels in the
  // arguments, y before x. The lock covers both steps, so no other holder of it sees the trees and
  // the position disagree.
  if (vuCollectionManager != nullptr) vuCollectionManager->Move(this, y, x);
  x_ = x;
  y_ = y;
  z_ = z;
}

void VuEntity::SetDelta(float dx, float dy, float dz) {
  dx_ = dx;
  dy_ = dy;
  dz_ = dz;
}

void VuEntity::SetYPR(float yaw, float pitch, float roll) {
  yaw_ = yaw;
  pitch_ = pitch;
  roll_ = roll;
}

void VuEntity::SetRotationRates(float yawRate, float pitchRate, float rollRate) {
  yawRate_ = yawRate;
  pitchRate_ = pitchRate;
  rollRate_ = rollRate;
}

void VuEntity::SetReceivedState(float yaw, float pitch, float roll, float dx, float dy, float dz) {
  receivedYaw_ = yaw;
  receivedPitch_ = pitch;
  receivedRoll_ = roll;
  receivedDx_ = dx;
  receivedDy_ = dy;
  receivedDz_ = dz;
}

void VuEntity::ShiftTimes(VU_TIME delta) {
  lastUpdateTime_ -= delta;
  if (IsLocal()) lastHeardTime_ -= delta;
  if (driver_) driver_->SubtractFromLastUpdateTime(delta);
}

VuDriver* VuEntity::SetDriver(VuDriver* driver) {
  // Releasing first keeps the old driver alive for the caller; reset alone would delete it.
  VuDriver* previous = driver_.release();
  driver_.reset(driver);
  return previous;
}

void VuEntity::SetDriverTruePosition(float x, float y, float z) {
  if (!driver_ || driver_->Type() == VU_MASTER_DRIVER) return;
  if (z > 0.0f) z = 0.0f;
  driver_->SetTruePosition(x, y, z);
}

bool VuEntity::CollisionCheck(VuEntity* other, float dt) {
  if (other == nullptr || other->Id() == Id()) return false;
  const float reach = entityTypePtr_->collisionRadius + other->EntityType()->collisionRadius;
  const auto apart = [reach, dt](double mine, double theirs, float myDelta, float theirDelta) {
    const float gap = std::fabs(static_cast<float>(mine) - static_cast<float>(theirs));
    const float closing = std::fabs((myDelta - theirDelta) * dt);
    // With a reach of 30, a relative speed of 50 and dt 1, a gap of 100 is apart (80 < 100) and a
    // gap of 80 is not. The absolute value also counts motion away from each other as closing. One
    // separated axis rules out a meeting.
    return closing + reach < gap;
  };
  if (apart(z_, other->z_, ZDelta(), other->ZDelta())) return false;
  if (apart(y_, other->y_, YDelta(), other->YDelta())) return false;
  if (apart(x_, other->x_, XDelta(), other->XDelta())) return false;
  return true;
}

int VuEntity::Handle(VuSessionEvent*) { return 0; }
int VuEntity::Handle(VuEntityCollisionEvent*) { return 0; }
int VuEntity::Handle(VuEvent*) { return 0; }
int VuEntity::Handle(VuErrorMessage*) { return 0; }

int VuReferenceEntity(VuEntity* entity) {
  if (entity == nullptr) return -1;
  if (entity->refCountStuck_.load()) return kMaxReferences;
  uint16_t count = entity->refCount_.load();
  do {
    if (count == kMaxReferences) {
      entity->refCountStuck_.store(true);
      ReportReferenceBug(entity, "would pass 65535: the entity is kept for good");
      return kMaxReferences;
    }
  } while (!entity->refCount_.compare_exchange_weak(count, static_cast<uint16_t>(count + 1)));
  return count + 1;
}

int VuDeReferenceEntity(VuEntity* entity) {
  if (entity == nullptr) return -1;
  // Once stuck, the count no longer matches the references held, so drops leave it alone and
  // nothing is deleted.
  if (entity->refCountStuck_.load()) return kMaxReferences;
  uint16_t count = entity->refCount_.load();
  do {
    if (count == 0) {
      ReportReferenceBug(entity, "would go below 0: a reference was dropped twice");
      return 0;
    }
  } while (!entity->refCount_.compare_exchange_weak(count, static_cast<uint16_t>(count - 1)));
  // count holds the value before the drop. Only the one thread whose exchange took it from 1 to 0
  // gets here with 1, so the entity is deleted once.
  if (count == 1) {
    delete entity;
    return 0;
  }
  return count - 1;
}

VuEntity* VuSelectWinner(VuEntity* existing, VuEntity* arriving) {
  if (existing == nullptr) return arriving;
  if (arriving == nullptr) return existing;
  const uint16_t existingPriority = existing->EntityType()->conflictPriority;
  const uint16_t arrivingPriority = arriving->EntityType()->conflictPriority;
  if (existingPriority > arrivingPriority) return existing;
  if (arrivingPriority > existingPriority) return arriving;
  // At equal priority, the entity still owned by the session that created it wins.
  if (existing->OwnerId().creator == existing->Id().creator) return existing;
  if (arriving->OwnerId().creator == arriving->Id().creator) return arriving;
  // Otherwise the lower owner creator wins: with owners 7 (existing) and 3 (arriving), the
  // arriving one stays. Equal owners also favour the arriving one.
  return existing->OwnerId().creator < arriving->OwnerId().creator ? existing : arriving;
}

uint32_t VuRandomFraction(uint32_t n) {
  // The division is done in double and the result truncated: a draw of one half with n = 5 gives
  // 2, and n itself needs a draw of kRandMax.
  return static_cast<uint32_t>(static_cast<double>(platform::Rand()) / platform::kRandMax * n);
}
