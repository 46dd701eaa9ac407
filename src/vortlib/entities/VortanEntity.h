#pragma once
// VortanEntity: the game's base of every distributed game object (campaign entities, teams, the
// tasking managers, sim objects, the view entity). On top of the library's entity (vu/core/VuEntity.h)
// it carries two flag bytes, a velocity from speed and heading for campaign entities, the game's
// kind questions and their default answers, and the dirty data: how the machine that owns an
// entity tells the others which parts of it changed.
//
// Dirty data. Each part of an entity that travels as dirty data has a bit of the dirty word (bit
// n is block n of the record, DirtyPart below): bit 0 is this class's own block, the local flags
// byte; the other bits belong to the subclasses (bit 1 the campaign base, 10 the sim base, ...).
// A change marks its part with a score (the dirty-data priority of that kind of change, from the
// class data's "DDP" table); MakeDirty adds the score up and files the entity in one of eight
// priority buckets by the sum (DirtyBuckets.h), and the two senders (DirtyDataSenders.h) encode
// the marked parts of each queued entity into one record and send it to the game, highest bucket
// first. Every other machine decodes the record into its copy (DirtyDataMessages.h).
//
// The encoded dirty record (little-endian, the body of the dirty data messages):
// Offset  Size  Field
//      0     2  dirty bits (the low 16 of the dirty word; bits 0 to 10 are used)
//      2     .  one block per set bit, in increasing bit order: bit 0 is the local flags byte
//               (1 byte); bits 1 to 10 are the subclasses' blocks
//
// A subclass that owns dirty part B (say the sim base, DirtyPart::simBase) does four things:
//   - keeps what changed in a DirtyChangeWord (below), changes_, and marks a change with
//       MarkDirtyPart(changes_, kFlagBit, DirtyPart::simBase, DirtyPriorityScore(entry));
//     (on the owning machine and in the database only, as MakeDirty itself);
//   - writes its block in EncodeDirtyBlock(B, out), usually as a field list over the changes
//     the word gives the encoder:
//       struct SimBaseBlock {
//         uint16_t changes = 0;
//         uint32_t simFlags = 0;
//         template <class Io> void Fields(Io& io) {
//           io.U16(changes);
//           if (changes & kFlagBit) io.U32(simFlags);
//         }
//       };
//       bool EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) override {
//         if (part != DirtyPart::simBase) return VortanEntity::EncodeDirtyBlock(part, out);
//         const SimBaseBlock block{static_cast<uint16_t>(changes_.ForEncoding()), simFlags_};
//         return platform::EncodeFields(block, out);
//       }
//   - reads it in DecodeDirtyBlock(B, in, apply): the whole record is read twice, first with
//     apply false (nothing may change: only read and check), then with apply true; any block that
//     fails refuses the record:
//       bool DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) override {
//         if (part != DirtyPart::simBase) return VortanEntity::DecodeDirtyBlock(part, in, apply);
//         return ReadDirtyBlock<SimBaseBlock>(in, apply, [this](const SimBaseBlock& b) { ... });
//       }
//   - forgets what was sent in ClearDirtyBlock(B): changes_.ClearEncoded() (and whatever else
//     the part keeps pending, such as a team's pending-change word).
// Each override answers for its own part and hands the others to its base, so a class chain
// (campaign base, unit, flight) adds one part per class. A sender encodes, may keep the entity
// queued when the bandwidth allocator refuses (nothing is cleared then), and clears only after
// the record left; changes marked meanwhile stay marked.
//
// Threads: marking runs on any thread that changes entities; the flag bytes, the dirty word and
// the change words change by atomic operations, the score and the bucket under the library lock
// "Vu". Decoding runs on the thread that processes the message (sim loop or campaign thread).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/ByteFields.h"
#include "vortlib/classtable/DamageTypes.h"
#include "vu/core/VuEntity.h"

// The bits of the dirty word, one per block of the record.
namespace DirtyPart {
enum : uint32_t {
  localFlags = 0x1,
  campBase = 0x2,
  objective = 0x4,
  unit = 0x8,
  package = 0x10,
  squadron = 0x20,
  flight = 0x40,
  groundUnit = 0x80,
  battalion = 0x100,
  team = 0x200,
  simBase = 0x400,  // also marks the entity as the sim sender's
  all = 0x7FF,
};
inline constexpr int kCount = 11;
}  // namespace DirtyPart

// The local flags byte, which travels with the entity (SetEntityFlag, UnSetEntityFlag).
namespace LocalFlag {
enum : uint8_t {
  held = 0x01,
  playerSlots = 0x02,       // a flight with player slots, and its aircraft in them
  flownByPlayer = 0x04,
  keepsCreationData = 0x08, // a dogfight vehicle that keeps its creation data for regeneration
  releaseHold = 0x10,       // with 0x01 while a player's vehicle waits for its release
  invulnerable = 0x20,
  awaitingPosition = 0x40,  // waits for a position from the owner
  driverHeld = 0x80,        // the sim driver does not run its driver
};
}  // namespace LocalFlag

// The entity flags byte: what kind of game entity it is.
namespace EntityKind {
enum : uint8_t {
  campaign = 0x01,  // set by the campaign base: velocity from speed and heading
  sim = 0x02,       // set when a sim object is initialised
  weapon = 0x20,    // set by the sim weapons
};
}  // namespace EntityKind

// The change bits of one dirty part. Any thread marks; the sender, under the library lock, takes
// the bits it encodes and later clears just those, so a change marked in between is sent next.
class DirtyChangeWord {
 public:
  void Mark(uint32_t bits) { word_.fetch_or(bits, std::memory_order_acq_rel); }
  uint32_t Pending() const { return word_.load(std::memory_order_acquire); }
  // The bits to encode now; remembered for ClearEncoded.
  uint32_t ForEncoding() {
    encoded_ = Pending();
    return encoded_;
  }
  void ClearEncoded() {
    word_.fetch_and(~encoded_, std::memory_order_acq_rel);
    encoded_ = 0;
  }

 private:
  std::atomic<uint32_t> word_{0};
  uint32_t encoded_ = 0;
};

class VortanEntity : public VuEntity {
 public:
  // The bytes this class adds to the entity's record: entity flags, then local flags.
  static constexpr int kFlagBytes = 2;
  // Campaign data of this version and later carry the local flags byte.
  static constexpr int kLocalFlagsVersion = 32;
  // Highest dirty score; a sum beyond it stays there.
  static constexpr uint32_t kMaxDirtyScore = 0x10000000;
  // The dirty-data priority entry of the local flags byte.
  static constexpr int kFlagsPriorityEntry = 148;
  // The most a dirty record may take (the senders' buffers).
  static constexpr int kMaxDirtyRecord = 1024;
  static constexpr int kBuckets = 9;

  // A new entity of the type (VuEntity), flags and dirty state zero.
  explicit VortanEntity(uint16_t typeId);
  // An entity read from its record: the library's 90 bytes, the entity flags byte, and the local
  // flags byte when the data's version is kLocalFlagsVersion or later (else 0). A short record
  // fails the reader, as VuEntity's does.
  explicit VortanEntity(platform::ByteReader& stream, int dataVersion = kLocalFlagsVersion);
  // Marks the entity destroyed and deletes its driver before the library's part goes. A queued
  // entity is never destroyed: its bucket holds a reference.
  ~VortanEntity() override;
  // Leaving the database, the entity leaves its dirty bucket with its marks: nobody can be told
  // of an entity that is gone, and the bucket alone would keep it alive. Subclasses that answer
  // removal call this one.
  int RemovalCallback() override;

  // The flag bytes.
  uint8_t LocalFlags() const { return localFlags_.load(std::memory_order_relaxed); }
  bool IsEntityFlagSet(uint8_t bits) const { return (LocalFlags() & bits) != 0; }
  // Set or clear local flags; marks the flags dirty when one changed.
  void SetEntityFlag(uint8_t bits);
  void UnSetEntityFlag(uint8_t bits);
  uint8_t EntityFlags() const { return entityFlags_.load(std::memory_order_relaxed); }
  void SetEntityKind(uint8_t bits) { entityFlags_.fetch_or(bits, std::memory_order_relaxed); }
  void ClearEntityKind(uint8_t bits) { entityFlags_.fetch_and(static_cast<uint8_t>(~bits), std::memory_order_relaxed); }
  bool IsCampaignEntity() const { return (EntityFlags() & EntityKind::campaign) != 0; }
  bool IsSimEntity() const { return (EntityFlags() & EntityKind::sim) != 0; }

  // The campaign grid cell: gx from the sim y, gy from the sim x (FeetToGrid).
  void GetLocation(int16_t* gx, int16_t* gy) const;
  // The owner session of another entity becomes this one's owner.
  void SetOwner(const VuEntity* entity);
  // A full update of the entity to the local session's game, reliable.
  void SendFullUpdate();

  // Dirty data. The dirty word and the score of the pending changes (0 when none), the bucket
  // the entity waits in (0: none).
  uint32_t DirtyBits() const { return dirtyBits_.load(std::memory_order_relaxed); }
  uint32_t BaseDirtyBits() const { return baseDirty_.Pending(); }
  uint32_t DirtyScore() const { return dirtyScore_.load(std::memory_order_relaxed); }
  int QueuedBucket() const { return queuedBucket_.load(std::memory_order_relaxed); }
  // The bucket of a score: 0 none, 1 for 1, then 2..16, ..., 65537..0x100000 (6),
  // up to 0x1000000 (7), above (8).
  static int GetDirtyBucket(uint32_t score);
  // On the owning machine, for an entity in the database: ors the bits into the dirty word, adds
  // the score (at most kMaxDirtyScore) and files the entity in the bucket of its new score.
  // Elsewhere nothing changes.
  void MakeDirty(uint32_t bits, uint32_t score);
  // The same for this class's own block: ors the base bits and marks the local flags byte.
  void MakeVortanEntityDirty(uint32_t baseBits, uint32_t score);
  void MakeFlagsDirty();
  // The record of the marked parts; the bytes written, 0 when it does not fit the writer (the
  // writer is failed then). Parts no class writes are left out of the record's bits.
  int EncodeDirty(platform::ByteWriter& out);
  // Reads a record from another machine into this copy; the bytes consumed. A record that is
  // short, carries bytes beyond its blocks, or names a part this entity has not, is refused
  // whole (0, nothing changed, a line in the log).
  int DecodeDirty(const VU_BYTE* record, size_t size);
  // Each marked part's clear (the base's own change bits, then parts 1 to 10). The dirty word
  // and score stay: the senders zero them.
  void ClearDirty();
  // The senders' step after a record went out: no part marked, no score.
  void ForgetDirty();

  // The library's entity.
  float XDelta() const override;
  float YDelta() const override;
  float ZDelta() const override;
  int SaveSize() const override { return VuEntity::SaveSize() + kFlagBytes; }
  int Save(FILE* file) const override;
  int Save(platform::ByteWriter& out) const override;

  // The game's questions. The base's answers are those of an entity of none of the kinds; the
  // campaign id, team and country have no meaning here ("Illegal use of VortanEntity" is logged).
  virtual void Wake() = 0;
  virtual void Sleep() = 0;
  virtual uint16_t GetCampID() const;
  virtual uint8_t GetTeam() const;
  virtual uint8_t GetCountry() const;
  // The domain byte of the entity's class-table entry.
  virtual uint8_t GetDomain() const;
  // The radar of the ground formations (battalions and task forces).
  virtual int GetRadarMode() const { return 0; }
  virtual void SetRadarMode(int) {}
  virtual int SettleRadarMode() { return 0; }
  virtual void SetRadarAlert(int) {}
  virtual void SetRadarContactTime(VU_TIME) {}
  virtual VU_TIME GetRadarContactTime() const { return 0; }
  virtual void SetRadarModeTimer(VU_TIME) {}
  virtual VU_TIME GetRadarModeTimer() const { return 0; }
  virtual void SetPendingRadarMode(int) {}
  // The first word of the aircraft definition record of flights and aircraft.
  virtual int GetAircraftDataValue() const { return kNoAircraftData; }
  virtual bool OnGround() const { return false; }
  virtual bool IsMissile() const { return false; }
  virtual bool IsBomb() const { return false; }
  virtual bool IsGun() const { return false; }
  virtual bool IsMover() const { return false; }
  virtual bool IsVehicle() const { return false; }
  virtual bool IsStatic() const { return false; }
  virtual bool IsHelicopter() const { return false; }
  virtual bool IsEject() const { return false; }
  virtual bool IsAirplane() const { return false; }
  virtual bool IsGroundVehicle() const { return false; }
  virtual bool IsWeapon() const { return false; }
  virtual bool IsExploding() const { return false; }
  virtual bool IsDead() const { return false; }
  virtual bool IsAggregate() const { return false; }
  // Feet per second; knots.
  virtual float GetSpeed() const { return 0.0f; }
  virtual float GetKias() const { return 0.0f; }
  virtual int GetMovementType() const { return 0; }
  virtual bool IsUnit() const { return false; }
  virtual bool IsObjective() const { return false; }
  virtual bool IsBattalion() const { return false; }
  virtual bool IsBrigade() const { return false; }
  virtual bool IsFlight() const { return false; }
  virtual bool IsSquadron() const { return false; }
  virtual bool IsPackage() const { return false; }
  virtual bool IsTeam() const { return false; }
  virtual bool IsTaskForce() const { return false; }
  virtual bool IsEmitting() const { return false; }
  virtual bool IsECMOn() const { return false; }
  virtual float GetRCSFactor() const { return 0.0f; }
  virtual float GetIRFactor() const { return 0.0f; }
  virtual int GetRadarType() const { return 0; }
  // Percent of each kind of damage taken (kDamageTypes bytes).
  virtual const uint8_t* GetDamageModifiers() const;
  // What a campaign entity asks of the sim objects that stand for it while it is deaggregated:
  // the object's number in its entity (an aircraft's pilot slot, any other vehicle's slot), its
  // strength as a fraction of full strength (1 undamaged), and the aircraft's status word (a
  // non-zero word hands the lead to the wingman).
  virtual int GetPilotSlot() const { return 0; }
  // The campaign unit or objective a sim object stands for; null for any other entity.
  virtual VortanEntity* GetCampaignObject() const { return nullptr; }
  // The entity that last hit this one (a sim object keeps it); the null id for any other entity.
  virtual VU_ID LastShooterId() const { return vuNullId; }
  virtual float GetStrengthRatio() const { return 1.0f; }
  virtual uint32_t AircraftStatusWord() const { return 0; }

  static constexpr int kNoAircraftData = 999;

 protected:
  // Marks one of a subclass's dirty parts (see the header's comment): on the owning machine and
  // in the database only, ors the changes into the class's change word and calls MakeDirty with
  // the part's bit; false when nothing was marked.
  bool MarkDirtyPart(DirtyChangeWord& changeWord, uint32_t changes, uint32_t part, uint32_t score);
  // Whether marking applies: the entity is this machine's and in the database.
  bool MarksDirty() const;
  // One block of the record (part: one bit of DirtyPart, 0x2 to 0x400). A class answers for its
  // own parts and hands the others to its base; this base writes nothing for them (false: the
  // part is left out) and refuses to read them.
  virtual bool EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out);
  virtual bool DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply);
  virtual void ClearDirtyBlock(uint32_t part);

  // Reads a block described by a field list into a fresh Block and, when applying, hands it to
  // take; false when the bytes are short or malformed.
  template <class Block, class Take>
  static bool ReadDirtyBlock(platform::ByteReader& in, bool apply, Take take) {
    Block block{};
    if (!platform::DecodeFields(block, in)) return false;
    if (apply) take(block);
    return true;
  }

 private:
  friend class DirtyBuckets;
  // The record's blocks after the bits: each part's block, read and checked, applied or not.
  bool DecodeDirtyParts(uint32_t bits, platform::ByteReader& in, bool apply);

  DirtyChangeWord baseDirty_;
  std::atomic<uint32_t> dirtyBits_{0};
  std::atomic<uint32_t> dirtyScore_{0};
  std::atomic<uint8_t> localFlags_{0};
  std::atomic<uint8_t> entityFlags_{0};
  // The bucket this entity is filed in (0 none); changed by DirtyBuckets under the lock.
  std::atomic<uint8_t> queuedBucket_{0};
};
