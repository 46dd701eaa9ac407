#pragma once
// SimBaseClass: the base of every object in the sim world (vehicles, weapons, features, ejected
// pilots). A distributed game entity (VortanEntity) with what all of them share: the link to the
// campaign entity it was deaggregated from, the 72-byte block of state the other machines see and
// its dirty data, the awake and remove flags, the missiles fired at it, its rotation matrix, its
// drawable, and the life cycle: created (by the factory from a SimInitData, or from a record of
// another machine), inserted into the database, woken and put to sleep by the sim driver as the
// players' bubble moves, marked dead, removed, and deleted with its last reference.
//
// Changes other machines must see go through the setters of the shared block: on the machine
// that owns the object they mark a bit of the sim-base dirty part and a score (the class data's
// dirty-data priorities, entries kPriorityFirst and on); SendSimDirtyData sends them.
//
// Records (little-endian, the VortanEntity record of 92 bytes first):
//
// Offset  Size  Field
//      0    92  VortanEntity record
//     92    72  shared block (SimBaseSpecialData below)
//    164     1  campaign link kind: 0 a number follows, 1 an entity id follows
//    165   4|8  the number (32-bit), or the campaign entity's id (creator, then number)
//  169|173   4  saveValue (signed)
// SaveSize: the entity's + 81, or + 85 with an id.
//
// The sim-base dirty block (part 0x400 of the dirty record):
//
// Offset  Size  Field
//      0     2  changes (the bits below; a record with other bits is refused)
//      .     4  simFlags                 when changes has 0x1
//      .     4  country                  0x2
//      .     8  newestChaffId (number, creator)   0x4
//      .     8  newestFlareId (number, creator)   0x8
//      .     4  status                   0x10
//      .     1  powerLevel byte (0..255 = 0..1.5)  0x20
//      .     8  rdrAzHalf, rdrElHalf     0x40
//      .     8  rdrRange, rdrCycleTime   0x80
//      .     1  afterburnerState, signed 0x100
//
// Threads: objects are stepped, changed and sent on the SimLoop thread; the awake and remove
// flags also change on the campaign thread (waking and sleeping components), so they are atomic.
#include <atomic>
#include <cstdint>
#include <memory>

#include "sim/core/base/SimCampaignLink.h"
#include "vortlib/entities/VortanEntity.h"

class DamageMsg;
class SimDrawable;
class VuTransferEvent;
struct SimInitData;

// The sim flag bits of simFlags (values).
namespace SimFlag {
enum : int32_t {
  ecmOn = 0x2,
  exploding = 0x10,
  dead = 0x20,
  firing = 0x40,
  onGround = 0x80,
  deathHandled = 0x100,
  ejected = 0x800,
  aircraft = 0x20000,
  groundVehicle = 0x40000,
  helicopter = 0x200000,
};
}  // namespace SimFlag

// The 72-byte block every machine sees (saved with the object; its changes travel as dirty data).
//
// Offset  Size  Field
//      0     4  rdrAzHalf, radians (32-bit float)
//      4     4  rdrElHalf, radians
//      8     4  rdrRange, feet
//     12     4  rdrAzCenter, radians
//     16     4  rdrElCenter, radians
//     20     4  rdrCycleTime, seconds
//     24     4  simFlags (signed)
//     28     4  status (signed)
//     32     4  country (signed)
//     36     4  afterburnerState (signed)
//     40     4  powerLevel, 0 to 1.5 (32-bit float)
//     44     1  powerLevelByte
//     45     3  unused (zero)
//     48     8  two further words (signed), kept and saved, not sent
//     56     8  newestChaffId (number, creator)
//     64     8  newestFlareId (number, creator)
struct SimBaseSpecialData {
  static constexpr int kSize = 72;

  float rdrAzHalf = 0.0f;
  float rdrElHalf = 0.0f;
  float rdrRange = 0.0f;
  float rdrAzCenter = 0.0f;
  float rdrElCenter = 0.0f;
  float rdrCycleTime = 0.0f;
  int32_t simFlags = 0;
  int32_t status = 0;
  int32_t country = 0;
  int32_t afterburnerState = 0;
  float powerLevel = 0.0f;
  uint8_t powerLevelByte = 0;
  int32_t extraWords[2] = {};
  VU_ID newestChaffId;
  VU_ID newestFlareId;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.F32(rdrAzHalf);
    io.F32(rdrElHalf);
    io.F32(rdrRange);
    io.F32(rdrAzCenter);
    io.F32(rdrElCenter);
    io.F32(rdrCycleTime);
    io.S32(simFlags);
    io.S32(status);
    io.S32(country);
    io.S32(afterburnerState);
    io.F32(powerLevel);
    io.U8(powerLevelByte);
    io.Reserved(3);
    io.S32(extraWords[0]);
    io.S32(extraWords[1]);
    RawIdField(io, newestChaffId);
    RawIdField(io, newestFlareId);
  }
};

class SimBaseClass : public VortanEntity {
 public:
  // What every sim object answers to FamilyTag (AsSimBase).
  static constexpr uint32_t kFamilyTag = 0x53494D42;
  uint32_t FamilyTag() const final { return kFamilyTag; }
  // The sim-base dirty bits (simDirty).
  enum DirtyBit : uint32_t {
    kFlagsDirty = 0x1,
    kCountryDirty = 0x2,
    kChaffDirty = 0x4,
    kFlareDirty = 0x8,
    kStatusDirty = 0x10,
    kPowerDirty = 0x20,
    kRadarScanDirty = 0x40,
    kRadarRangeDirty = 0x80,
    kAfterburnerDirty = 0x100,
    kAllDirty = 0x1FF,
  };
  // The dirty-data priorities, entries of the class data's table from kPriorityFirst on, in this
  // order.
  enum Priority : int {
    kFlagSetPriority = 0, kFlagClearedPriority, kCountryPriority, kChaffPriority, kFlarePriority,
    kStatusSetPriority, kStatusBitSetPriority, kStatusBitClearedPriority, kPowerPriority,
    kAzimuthPriority, kElevationPriority, kCycleTimePriority, kRangePriority, kAfterburnerPriority,
    kPriorityCount,
  };
  static constexpr int kPriorityFirst = 150;
  // The ejected flag goes out at once, before everything else.
  static constexpr uint32_t kEjectedScore = 0x10000000;
  // The bytes SaveSize adds to the entity's: block, link kind, number or id, saveValue.
  static constexpr int kRecordWithNumber = 81;
  static constexpr int kRecordWithId = 85;
  static constexpr int kAngleTableSize = 18;
  // localFlags
  static constexpr uint8_t kAwake = 0x1;
  static constexpr uint8_t kRemoveRequested = 0x2;
  static constexpr uint8_t kWithheld = 0x8;  // drawables withheld from the scene
  static constexpr uint8_t kNeverDrawn = 0x10;
  static constexpr uint8_t kCampaignEnded = 0x20;  // the campaign ended: the object's mission is over
  static constexpr uint8_t kSmoking = 0x40;        // trails smoke (track codes 6 and 7): eyes see it far

  explicit SimBaseClass(uint16_t typeId);
  // An object read from its record (Save's form); a short or malformed record fails the reader.
  explicit SimBaseClass(platform::ByteReader& stream);
  ~SimBaseClass() override;

  // The record.
  int SaveSize() const override;
  int Save(platform::ByteWriter& out) const override;
  using VortanEntity::Save;

  // The campaign link.
  VortanEntity* GetCampaignObject() const override { return campaignObject_.Entity(); }
  const SimCampaignLink& CampaignLink() const { return campaignObject_; }
  void SetCampaignObject(VortanEntity* entity) { campaignObject_.SetEntity(entity); }

  // The shared block.
  const SimBaseSpecialData& SpecialData() const { return special_; }
  // The block as another machine's deaggregation data gives it.
  void SetSpecialData(const SimBaseSpecialData& data) { special_ = data; }
  float GetRdrAzHalf() const { return special_.rdrAzHalf; }
  float GetRdrElHalf() const { return special_.rdrElHalf; }
  float GetRdrRange() const { return special_.rdrRange; }
  float GetRdrAzCenter() const { return special_.rdrAzCenter; }
  float GetRdrElCenter() const { return special_.rdrElCenter; }
  float GetRadarCycleTime() const { return special_.rdrCycleTime; }
  int32_t SimFlags() const { return special_.simFlags; }
  bool IsSetFlag(int32_t bits) const { return (special_.simFlags & bits) != 0; }
  int32_t Status() const { return special_.status; }
  int GetAfterburnerState() const { return special_.afterburnerState; }
  float GetPowerLevel() const { return special_.powerLevel; }
  VU_ID NewestChaffId() const { return special_.newestChaffId; }
  VU_ID NewestFlareId() const { return special_.newestFlareId; }
  void SetRdrAzHalf(float radians);
  void SetRdrElHalf(float radians);
  void SetRdrRange(float feet);
  void SetRdrAzCenter(float radians) { special_.rdrAzCenter = radians; }
  void SetRdrElCenter(float radians) { special_.rdrElCenter = radians; }
  void SetRadarCycleTime(float seconds);
  // Set or clear sim flag bits; nothing (and nothing sent) when they already are so.
  void SetFlag(int32_t bits);
  void UnSetFlag(int32_t bits);
  void SetFlagNoDirty(int32_t bits) { special_.simFlags |= bits; }
  void UnSetFlagNoDirty(int32_t bits) { special_.simFlags &= ~bits; }
  void SetStatus(int32_t status);
  void SetStatusBit(int32_t bits);
  void ClearStatusBit(int32_t bits);
  void SetCountry(int32_t country);
  void SetAfterburnerState(int state);
  // Sends the level only when its byte moves by more than 16.
  void SetPowerLevel(float level);
  void SetNewestChaff(VU_ID id);
  void SetNewestFlare(VU_ID id);
  // On the owning machine, while the object is in the database: ors the bits into simDirty and
  // marks the sim-base part with the score.
  void MakeSimBaseDirty(uint32_t bits, uint32_t score);
  uint32_t SimDirty() const { return simDirty_.Pending(); }

  // Local state.
  bool IsAwake() const { return (simLocalFlags_.load() & kAwake) != 0; }
  bool IsRemoveRequested() const { return (simLocalFlags_.load() & kRemoveRequested) != 0; }
  bool IsNeverDrawn() const { return (simLocalFlags_.load() & kNeverDrawn) != 0; }
  void SetNeverDrawn() { simLocalFlags_.fetch_or(kNeverDrawn); }
  bool CampaignEnded() const { return (simLocalFlags_.load() & kCampaignEnded) != 0; }
  void MarkCampaignEnded() { simLocalFlags_.fetch_or(kCampaignEnded); }
  bool IsWithheld() const { return (simLocalFlags_.load() & kWithheld) != 0; }
  bool IsSmokeOn() const { return (simLocalFlags_.load() & kSmoking) != 0; }
  void SetSmokeOn(bool on) {
    if (on) {
      simLocalFlags_.fetch_or(kSmoking);
    } else {
      simLocalFlags_.fetch_and(static_cast<uint8_t>(~kSmoking));
    }
  }
  void SetWithheld(bool on) {
    if (on) {
      simLocalFlags_.fetch_or(kWithheld);
    } else {
      simLocalFlags_.fetch_and(static_cast<uint8_t>(~kWithheld));
    }
  }
  // When the last radar-track messages about the object's being shot at went out (sim ms).
  uint32_t LastShellTrackTime() const { return lastShellTrackTime_; }
  uint32_t LastTracerTrackTime() const { return lastTracerTrackTime_; }
  void SetLastShellTrackTime(uint32_t time) { lastShellTrackTime_ = time; }
  void SetLastTracerTrackTime(uint32_t time) { lastTracerTrackTime_ = time; }
  SimDrawable* Drawable() const { return drawable_; }
  // The display sets the drawable it made for the object, and clears it when it removes it.
  void SetDrawable(SimDrawable* drawable) { drawable_ = drawable; }
  const float* Dmx() const { return &dmx_[0][0]; }
  float (*DmxRows())[3] { return dmx_; }
  float* AngleTable() const { return angleTable_.get(); }
  int32_t SaveValue() const { return saveValue_; }
  int32_t UnitSlot() const { return unitSlot_; }
  void SetUnitSlot(int32_t slot) { unitSlot_ = slot; }
  uint32_t CreationFlags() const { return creationFlags_; }
  uint8_t DisplayPriority() const { return displayPriority_; }
  float Strength() const { return strength_; }
  float MaxStrength() const { return maxStrength_; }
  float StrengthRatio() const { return strengthRatio_; }
  void SetStrength(float strength, float maxStrength);
  VU_ID LastShooterId() const override { return lastShooterId_; }
  SimBaseClass* IncomingMissile() const;
  SimBaseClass* SecondMissile() const;

  // The life cycle.
  void Wake() override;
  void Sleep() override;
  int InsertionCallback() override;
  int RemovalCallback() override;
  int Handle(VuTransferEvent* event) override;
  using VortanEntity::Handle;
  // Hands the object to another session: a remote driver when it leaves this machine, a local one
  // when it comes here.
  void ChangeOwner(VU_ID newOwner);
  // Leaves the world: asleep, dead, out of the database (announced, or silently).
  void SetRemoveFlag();
  void SetRemoveSilentFlag();
  void SetExploding(bool on);
  void SetFlag64(bool on);
  // A missile fired at the object (or, with clear, none any more).
  void SetIncomingMissile(SimBaseClass* missile, bool clear = false);
  void ClearIncomingMissiles();
  // The voice of the object's pilot: its slot, or the flight's voice for that slot.
  int GetPilotSlotVoice() const;

  // The game's questions (VortanEntity) with a sim object's answers.
  uint16_t GetCampID() const override;
  uint8_t GetTeam() const override;
  uint8_t GetCountry() const override { return static_cast<uint8_t>(special_.country); }
  int GetMovementType() const override;
  bool OnGround() const override { return IsSetFlag(SimFlag::onGround); }
  bool IsOnGround() const { return OnGround(); }
  bool IsExploding() const override { return IsSetFlag(SimFlag::exploding); }
  bool IsDead() const override { return IsSetFlag(SimFlag::dead); }
  bool IsECMOn() const override { return IsSetFlag(SimFlag::ecmOn); }
  float GetSpeed() const override { return GetVt(); }
  float GetKias() const override { return 0.0f; }
  virtual float GetVt() const { return 0.0f; }
  virtual int GetTypeNumber() const { return kNoAircraftData; }
  virtual float GetMass() const { return 2500.0f; }
  virtual void GetPosition(double* x, double* y, double* z) const;

  // Model switches and degrees of freedom (the mover keeps them; plain objects have none).
  virtual uint32_t GetSwitch(int) const { return 0; }
  virtual void SetSwitch(int, uint32_t) {}
  virtual float GetDOFValue(int) const { return 0.0f; }

  // What derived classes fill.
  virtual void InitData();
  virtual void Cleanup();
  virtual void Init(const SimInitData* creationData);
  virtual bool Exec() { return true; }
  virtual void SetDead(bool dead);
  // Records the message's shooter as the last one; vehicles take the damage.
  virtual void ApplyDamage(const DamageMsg& message);
  virtual void ApplyDeathMessage(float strengthRatio);
  virtual void SetupLocalDriver() {}
  virtual void SetupRemoteDriver() {}
  virtual void SetVt(float) {}
  virtual void SetKias(float) {}
  // The wake hook Wake runs first.
  virtual void WakeHook() {}
  // Aircraft: whether the model has lights that follow the status bits 13 to 17.
  virtual bool HasModelLights() const { return false; }
  // Aircraft and helicopters: the crash effects a remote copy runs when told of its death.
  virtual void RunCrashEffects() {}
  // The player's vehicle: the warning call of a new missile fired at it (its supporting wingman's,
  // or its own in instant action); AI aircraft: whether the pilot notices a missile (its eyes and
  // skill). Aircraft fill both; without them nobody calls and every missile is noticed.
  virtual void CallMissileWarning(SimBaseClass*) {}
  virtual bool NoticesMissile(SimBaseClass*) { return true; }

  // Weapons and guns (the weapons fill them): a gun's firing type (1 and 2 fire tracers, 0 for any
  // other weapon), the three values of its firing state the other machines draw it by, and the
  // shot counter each new shot counts up.
  virtual int FiringType() const { return 0; }
  virtual void FiringData(float out[3]) const { out[0] = out[1] = out[2] = 0.0f; }
  uint32_t shotCounter = 0;

  // The trail record of a remote mover (SimMover.h), kept here so every object has the slot.
  struct RemoteState;
  RemoteState* remoteState = nullptr;
  // A copy of the creation data for a dogfight vehicle's regeneration.
  std::unique_ptr<SimInitData> regenData;

 protected:
  void SetLastShooterId(VU_ID id) { lastShooterId_ = id; }
  bool EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) override;
  bool DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) override;
  void ClearDirtyBlock(uint32_t part) override;
  // The score of a priority entry.
  static uint32_t PriorityScore(Priority priority);

  float strength_ = 0.0f;
  float maxStrength_ = 0.0f;
  float deathTimer_ = -1.0f;
  float lifeTimer_ = 0.0f;
  uint32_t lastHitTime_ = 0;
  uint32_t chaffTimer_ = 0;
  uint32_t flareTimer_ = 0;
  uint32_t weaponTime_ = 0;
  float strengthRatio_ = 0.0f;
  float missileRangeSq_ = 0.0f;
  int32_t missileTimer_ = 0;
  uint32_t lastShellTrackTime_ = 0;
  uint32_t lastTracerTrackTime_ = 0;

 private:
  struct DirtyBlock;
  struct Tail;
  void ReadRecord(platform::ByteReader& stream);
  void ApplyDirtyBlock(const DirtyBlock& block);
  void FollowLightSwitches();
  void Remove(bool silently);
  void ReleasePlayerBeforeRemoval();
  void KeepNearestMissile(SimBaseClass* missile);

  SimCampaignLink campaignObject_;
  SimBaseSpecialData special_;
  DirtyChangeWord simDirty_;
  int32_t saveValue_ = 0;
  int32_t unitSlot_ = 0;
  VU_ID lastShooterId_;
  uint32_t creationFlags_ = 0;
  std::atomic<uint8_t> simLocalFlags_{0};
  float dmx_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  SimDrawable* drawable_ = nullptr;
  uint8_t displayPriority_ = 0;
  std::unique_ptr<float[]> angleTable_;
  VuScopedReference incomingMissile_;
  VuScopedReference secondMissile_;
};

// The sim object the entity is (null for any other), as a dynamic_cast would find it.
inline SimBaseClass* AsSimBase(VuEntity* entity) {
  return entity != nullptr && entity->FamilyTag() == SimBaseClass::kFamilyTag ? static_cast<SimBaseClass*>(entity)
                                                                               : nullptr;
}
inline const SimBaseClass* AsSimBase(const VuEntity* entity) { return AsSimBase(const_cast<VuEntity*>(entity)); }
// The game entity the entity is (null for any other), as a dynamic_cast would find it: a sim
// object without the type search, which walks every base class by name.
inline const VortanEntity* AsVortanEntity(const VuEntity* entity) {
  if (const SimBaseClass* sim = AsSimBase(entity)) return sim;
  return dynamic_cast<const VortanEntity*>(entity);
}
