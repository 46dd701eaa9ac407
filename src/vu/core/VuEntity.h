#pragma once
// VuEntity: the base of every object the machines of a game share (sessions, groups, games and
// every game object). It carries the network-wide identity, a type with its type record, flags,
// an owner session, position, velocity, orientation, a reference count, a life-cycle state and an
// optional driver that moves it between updates.
//
// Lifetime: entities live on the heap and are reference counted. Whoever keeps a pointer beyond
// the current call takes a reference (VuReferenceEntity) and drops it (VuDeReferenceEntity); the
// last drop deletes the entity. The database holds one reference while the entity is in it.
// Creating code inserts a new entity into vuDatabase, which announces it to the other machines
// unless it is private.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

#include "vu/base/VU_ID.h"
#include "vu/base/VuByteCursor.h"
#include "vu/base/VuEntityType.h"
#include "vu/base/VuTime.h"

class VuDriver;
class VuMessage;
class VuEvent;
class VuSessionEvent;
class VuTransferEvent;
class VuEntityCollisionEvent;
class VuDoublePositionUpdateEvent;
class VuPositionUpdateEvent;
template <class XY>
class VuPositionUpdate;
class VuFullUpdateEvent;
class VuPullRequest;
class VuPushRequest;
class VuErrorMessage;
class VuTargetEntity;

// Entity flag bits; bits 8 to 15 are cleared whenever the type is set.
enum VuEntityFlag : uint32_t {
  VU_PRIVATE_FLAG = 0x01,        // exists only on this machine: never announced or updated
  VU_TRANSFERABLE_FLAG = 0x02,   // ownership may move between sessions
  VU_TYPE_BYTE53_FLAG = 0x04,    // copied from the type record only
  VU_TYPE_BYTE54_FLAG = 0x08,    // copied from the type record only
  VU_GLOBAL_FLAG = 0x10,         // concerns all sessions: events go to the global group
  VU_PERSISTENT_FLAG = 0x20,     // stays when its owner session leaves
  VU_MARKED_FLAG = 0x40,         // the game's mark (SetGameMark)
  VU_TYPED_FLAG = 0x80,          // set by SetEntityType
};

// Life-cycle states.
enum VuEntityState : uint8_t {
  VU_CREATED_STATE = 1,        // built, not yet in the database
  VU_MEM_ACTIVE = 2,           // in the database
  VU_MEM_PARKED = 3,           // held by the anti-database
  VU_MEM_REMOVED = 4,          // removed from the database, waiting for its last dereference
  VU_MEM_DELETED = 0xDD,       // destroyed
};

// Error codes of the answers to ownership requests.
enum VuOwnershipError : uint16_t {
  VU_NO_SUCH_ENTITY_ERROR = 1,
  VU_DOMAIN_REFUSED_ERROR = 2,
  VU_NOT_OWNER_ERROR = 3,
  VU_NOT_TRANSFERABLE_ERROR = 4,
  VU_ASSOCIATION_OWNED_ELSEWHERE_ERROR = 5,
};

class VuEntity {
 public:
  // The fixed record that Save writes and the record constructor reads.
  static constexpr int kRecordSize = 90;

  // A new local entity of the type: owned by the local session and numbered from the entity
  // counter (type 0 gets number 0 and leaves the counter alone).
  explicit VuEntity(uint16_t typeId);
  // An entity read from its 90-byte record. A short record marks the reader failed and leaves
  // the entity at type 0 with null ids; the caller drops it.
  explicit VuEntity(platform::ByteReader& record);
  virtual ~VuEntity();
  // Entities of up to VuNodePool::kLargestPooledEntity bytes come from its pools (VuNodePool.h);
  // the forms without exceptions and in place are the usual ones.
  static void* operator new(size_t size);
  static void* operator new(size_t size, const std::nothrow_t&) noexcept;
  static void* operator new(size_t, void* place) noexcept { return place; }
  static void operator delete(void* entity, size_t size);
  // For a constructor that threw after new (std::nothrow): the size is not known here.
  static void operator delete(void* entity, const std::nothrow_t&) noexcept;
  static void operator delete(void*, void*) noexcept {}
  VuEntity(const VuEntity&) = delete;
  VuEntity& operator=(const VuEntity&) = delete;

  // Identity and type.
  VU_ID Id() const { return id_; }
  VU_ID OwnerId() const { return ownerId_; }
  VU_ID AssociationId() const { return assocId_; }
  uint16_t Type() const { return type_; }
  uint32_t Flags() const { return flags_; }
  const VuEntityType* EntityType() const { return entityTypePtr_; }
  uint8_t Domain() const { return domain_; }
  uint8_t VuState() const { return vuState_; }
  uint16_t RefCount() const { return refCount_.load(std::memory_order_relaxed); }
  bool IsLocal() const;
  bool IsPrivate() const { return (flags_ & VU_PRIVATE_FLAG) != 0; }
  bool IsTransferable() const { return (flags_ & VU_TRANSFERABLE_FLAG) != 0; }
  bool IsGlobal() const { return (flags_ & VU_GLOBAL_FLAG) != 0; }
  bool IsPersistent() const { return (flags_ & VU_PERSISTENT_FLAG) != 0; }
  bool IsMarked() const { return (flags_ & VU_MARKED_FLAG) != 0; }

  void SetEntityType(uint16_t typeId);
  // Makes the session the owner; taking ownership locally announces the transfer.
  void SetOwnerId(VU_ID owner);
  void SetAssociation(VU_ID association) { assocId_ = association; }
  void SetGameMark() { flags_ |= VU_MARKED_FLAG; }
  // Set by the database, the anti-database and the collection manager.
  void SetVuState(uint8_t state) { vuState_ = state; }

  // Position (feet, z down and never above 0), velocity, orientation and rates.
  double XPos() const { return x_; }
  double YPos() const { return y_; }
  double ZPos() const { return z_; }
  float Yaw() const { return yaw_; }
  float Pitch() const { return pitch_; }
  float Roll() const { return roll_; }
  float YawDelta() const { return yawRate_; }
  float PitchDelta() const { return pitchRate_; }
  float RollDelta() const { return rollRate_; }
  // Moves the entity in every grid tree first, then stores the position (z above 0 becomes 0).
  void SetPosition(double x, double y, double z);
  void SetDelta(float dx, float dy, float dz);
  void SetYPR(float yaw, float pitch, float roll);
  void SetRotationRates(float yawRate, float pitchRate, float rollRate);

  // The orientation and velocity of the last position update a delay-slave driver applied.
  float ReceivedYaw() const { return receivedYaw_; }
  float ReceivedPitch() const { return receivedPitch_; }
  float ReceivedRoll() const { return receivedRoll_; }
  float ReceivedXDelta() const { return receivedDx_; }
  float ReceivedYDelta() const { return receivedDy_; }
  float ReceivedZDelta() const { return receivedDz_; }
  void SetReceivedState(float yaw, float pitch, float roll, float dx, float dy, float dz);

  // Times in ms.
  VU_TIME LastUpdateTime() const { return lastUpdateTime_; }
  void SetUpdateTime(VU_TIME time) { lastUpdateTime_ = time; }
  VU_TIME LastHeardTime() const { return lastHeardTime_; }
  void SetLastHeardTime(VU_TIME time) { lastHeardTime_ = time; }
  VU_TIME LastFullUpdateTime() const { return lastFullUpdateTime_; }
  void SetLastFullUpdateTime(VU_TIME time) { lastFullUpdateTime_ = time; }
  VU_TIME LastPositionUpdateTime() const { return lastPositionUpdateTime_; }
  void SetLastPositionUpdateTime(VU_TIME time, bool relayed) {
    lastPositionUpdateTime_ = time;
    relayed_ = relayed ? 1 : 0;
  }
  int32_t Relayed() const { return relayed_; }
  // Moves the clocks back by delta: the last update time, the last heard time of a local entity
  // and the driver's last update time.
  void ShiftTimes(VU_TIME delta);

  // Network-display values, written only while g_nNetGFX is set.
  float UpdatePriority() const { return updatePriority_; }
  void SetUpdatePriority(float priority) { updatePriority_ = priority; }
  uint32_t UpdateNeeded() const { return updateNeeded_; }
  uint32_t UpdateQueued() const { return updateQueued_; }
  void SetUpdateCounters(uint32_t needed, uint32_t queued) {
    updateNeeded_ = needed;
    updateQueued_ = queued;
  }

  // The owned driver, or null.
  VuDriver* EntityDriver() const { return driver_.get(); }
  // Installs a driver and returns the previous one, which the caller now owns.
  VuDriver* SetDriver(VuDriver* driver);
  // Stores the position into a slave driver's true position (z above 0 becomes 0).
  void SetDriverTruePosition(float x, float y, float z);

  // Virtual operations.
  virtual float XDelta() const { return dx_; }
  virtual float YDelta() const { return dy_; }
  virtual float ZDelta() const { return dz_; }
  // Whether the two entities meet within dt seconds, axis by axis.
  virtual bool CollisionCheck(VuEntity* other, float dt);
  virtual bool IsTarget() const { return false; }
  virtual bool IsSession() const { return false; }
  virtual bool IsGroup() const { return false; }
  virtual bool IsGame() const { return false; }
  // A number a class built on the library answers for itself and everything derived from it, so
  // that code above can tell its own entities from any other without a type search (0: none).
  virtual uint32_t FamilyTag() const { return 0; }
  virtual int SaveSize() const { return kRecordSize; }
  // Writes the record; the bytes written, 0 for a null file.
  virtual int Save(FILE* file) const;
  // Writes the record at the writer; kRecordSize, or 0 when it has no room.
  virtual int Save(platform::ByteWriter& out) const;

  virtual int Handle(VuSessionEvent* event);
  virtual int Handle(VuTransferEvent* event);
  virtual int Handle(VuEntityCollisionEvent* event);
  virtual int Handle(VuDoublePositionUpdateEvent* event);
  virtual int Handle(VuPositionUpdateEvent* event);
  virtual int Handle(VuFullUpdateEvent* event);
  virtual int Handle(VuEvent* event);
  virtual int Handle(VuPullRequest* request);
  virtual int Handle(VuPushRequest* request);
  virtual int Handle(VuErrorMessage* error);

  // Takes a fresh number (the creator stays) that differs from the other entity's id.
  virtual int ChangeId(VuEntity* other);
  // Called by the database after insertion and at removal.
  virtual int InsertionCallback() { return 0; }
  virtual int RemovalCallback() { return 0; }

  // The target of the entity's create, delete and transfer events: the global group for a
  // global entity, else the local session's game.
  VuTargetEntity* EventTarget() const;

  friend int VuReferenceEntity(VuEntity* entity);
  friend int VuDeReferenceEntity(VuEntity* entity);

 protected:
  void SetId(VU_ID id) { id_ = id; }
  void SetOwnerIdQuietly(VU_ID owner) { ownerId_ = owner; }
  void SetFlagBits(uint32_t bits, bool on) { flags_ = on ? (flags_ | bits) : (flags_ & ~bits); }
  // The 14-byte head of the entity record and of every target's record:
  //
  // Offset  Size  Field
  //      0     2  type
  //      2     4  flags
  //      6     4  id creator
  //     10     4  id number
  //
  // Whoever reads it applies the type afterwards (SetEntityType), which recomputes the flags.
  static constexpr int kTargetHeaderSize = 14;
  template <class Io>
  void HeadFields(Io& io) {
    io.U16(type_);
    io.U32(flags_);
    RecordIdField(io, id_);
  }

 private:
  // The rest of the 90-byte record (VuEntityRecord.cpp).
  template <class Io>
  void RecordFields(Io& io);
  void ReadRecord(platform::ByteReader& record);
  void CopyFromUpdate(const VuEntity& copy);
  template <class XY>
  void TakePositionUpdate(const VuPositionUpdate<XY>& event);
  void PostOwnershipError(VuTargetEntity* requester, uint16_t code) const;

  uint16_t type_ = 0;
  uint32_t flags_ = 0;
  VU_ID id_;
  VU_ID ownerId_;
  VU_ID assocId_;
  double x_ = 0.0, y_ = 0.0, z_ = 0.0;
  float dx_ = 0.0f, dy_ = 0.0f, dz_ = 0.0f;
  float yaw_ = 0.0f, pitch_ = 0.0f, roll_ = 0.0f;
  float yawRate_ = 0.0f, pitchRate_ = 0.0f, rollRate_ = 0.0f;
  float receivedYaw_ = 0.0f, receivedPitch_ = 0.0f, receivedRoll_ = 0.0f;
  float receivedDx_ = 0.0f, receivedDy_ = 0.0f, receivedDz_ = 0.0f;
  std::atomic<uint16_t> refCount_{0};
  // Set once the count would have passed 65535: the entity is then never deleted (a leak is
  // reported instead of a later use after free).
  std::atomic<bool> refCountStuck_{false};
  uint8_t vuState_ = VU_CREATED_STATE;
  uint8_t domain_ = 0;
  VU_TIME lastUpdateTime_ = 0;
  VU_TIME lastHeardTime_ = 0;
  VU_TIME lastFullUpdateTime_ = 0;
  const VuEntityType* entityTypePtr_ = &vuTypeTable[0];
  std::unique_ptr<VuDriver> driver_;
  float updatePriority_ = 0.0f;
  uint32_t updateNeeded_ = 0;
  uint32_t updateQueued_ = 0;
  VU_TIME lastPositionUpdateTime_ = 0;
  int32_t relayed_ = 0;
};

// The local session's id (its owner id); IsLocal compares owners with it.
extern VU_ID& vuLocalSession;

// Takes a reference: the new count; -1 for a null entity.
int VuReferenceEntity(VuEntity* entity);
// Drops a reference: the new count, 0 when this was the last and the entity was deleted; -1 for
// a null entity.
int VuDeReferenceEntity(VuEntity* entity);

// Holds one reference for a scope (none while empty).
class VuScopedReference {
 public:
  VuScopedReference() = default;
  explicit VuScopedReference(VuEntity* entity) { Reset(entity); }
  ~VuScopedReference() { Reset(nullptr); }
  VuScopedReference(const VuScopedReference&) = delete;
  VuScopedReference& operator=(const VuScopedReference&) = delete;
  // Moving hands the reference over.
  VuScopedReference(VuScopedReference&& other) noexcept : entity_(other.entity_) { other.entity_ = nullptr; }
  VuScopedReference& operator=(VuScopedReference&& other) noexcept {
    if (this != &other) {
      Reset(nullptr);
      entity_ = other.entity_;
      other.entity_ = nullptr;
    }
    return *this;
  }

  // Takes a reference on the new entity, then drops the one held.
  void Reset(VuEntity* entity) {
    if (entity != nullptr) VuReferenceEntity(entity);
    VuEntity* old = entity_;
    entity_ = entity;
    if (old != nullptr) VuDeReferenceEntity(old);
  }
  VuEntity* Get() const { return entity_; }

 private:
  VuEntity* entity_ = nullptr;
};

// Of two entities that carry the same id, the one that keeps it.
VuEntity* VuSelectWinner(VuEntity* existing, VuEntity* arriving);

// A random integer from 0 to n.
uint32_t VuRandomFraction(uint32_t n);
