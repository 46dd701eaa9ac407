#pragma once
// CampBaseClass: the base of every campaign entity, units (UnitClass and below) and objectives
// (ObjectiveClass). On top of the game entity (vortlib/entities/VortanEntity.h) it carries what the
// campaign needs of any entity: a 16-bit campaign id, unique among campaign entities and short
// enough for files and messages; an owner country; a position held as grid cells (the sim
// position is the cell's centre, GridCell.h); which teams spotted and identified it and when; the
// radar-emitting flag; local state flags; and the sim objects that stand for it while it is
// deaggregated. It declares the operations units and objectives implement (deaggregation,
// damage, names, ranges, radar arcs) with an entity of neither kind's answers, and the questions
// the campaign's lists and finders ask of units and objectives (CampaignLists.h, Find.h), which
// the two kinds answer.
//
// Threads: campaign entities are read and changed by the campaign thread, the sim loop and the
// menus under "campCritical" (CampaignThread.h). Dirty marking follows VortanEntity's rules (only
// on the owning machine, only in the database).
#include <array>
#include <cstdint>

#include "campaign/core/CampEntityNumbers.h"
#include "campaign/core/CampaignTime.h"
#include "vortlib/entities/VortanEntity.h"

class CampWeaponFireMsg;
class DeathMsg;
class VuLinkedList;
class VuTargetEntity;

// Movement types, the index of every per-movement-type table of the campaign.
enum MoveType : int {
  MoveNone = 0,
  MoveFoot = 1,
  MoveWheeled = 2,
  MoveTracked = 3,
  MoveLowAir = 4,
  MoveAir = 5,
  MoveNaval = 6,
  MoveRail = 7,
};
inline constexpr int kMovementTypes = 8;

// How long a spot lasts, by movement type (ms), and how far an entity sees by eye (cells).
inline constexpr std::array<CampaignTime, kMovementTypes> kSpotLifetime = {3600000, 1200000, 600000, 600000,
                                                                           60000,   60000,   600000, 600000};
inline constexpr std::array<int, kMovementTypes> kVisualDetectionRange = {12, 4, 5, 5, 8, 16, 10, 5};

// The campaign base's local flags: state of this machine, never saved or sent.
namespace CampLocalFlag {
enum : uint16_t {
  updated = 0x01,        // cleared by the per-unit update step
  awake = 0x02,          // woken in the sim
  inPackage = 0x04,      // part of the player's mission (the mission evaluation's)
  objectiveMark = 0x08,  // objectives' bookkeeping: changed since the objectives file was written
  inSimLists = 0x10,     // a drawable of the entity is in the out-the-window display
  inBubble = 0x20,       // inside some player's bubble (the bubble rebuild's)
  aggregate = 0x80,      // held in aggregate form on this machine
  tacan = 0x100,         // registered as a TACAN station
  capturing = 0x200,     // an objective whose capture is under way
};
}  // namespace CampLocalFlag

// The bits of the base flags word: bit 0 is this class's; the others are carried for the kinds.
namespace CampBaseFlag {
enum : uint16_t { emitting = 0x1 };
}

// The change bits of the campaign base's dirty block, and the dirty-priority entries they use.
namespace CampBaseChange {
enum : uint8_t { position = 0x1, altitude = 0x2, spotting = 0x4, baseFlags = 0x8, all = 0xF };
}
namespace CampBasePriority {
enum : int { position = 0, altitude = 1, newIdentification = 2, spotting = 3, emittingOn = 4, emittingOff = 5 };
}

// A flight's table of its aircraft by pilot slot (the flight keeps it; CampBaseClass reads and
// reorders it). An empty slot is null; needsRebuild asks for the table to be made again from the
// components, as after a change of the flight's aircraft.
struct PilotSlotTable {
  static constexpr int kSlots = 4;
  std::array<VortanEntity*, kSlots> entry{};
  bool needsRebuild = true;
};

class UnitClass;

class CampBaseClass : public VortanEntity {
 public:
  // The saved record: 29 bytes, 25 in campaign data before kZVersion (no z).
  static constexpr int kRecordSize = 29;
  static constexpr int kRecordSizeWithoutZ = 25;
  static constexpr int kZVersion = 70;
  // Campaign ids handed out (CampEntityNumbers.h); 0 to 3 never are (0 means none).
  static constexpr uint16_t kFirstCampId = CampEntityNumbers::kFirstCampId;
  static constexpr uint16_t kLastCampId = CampEntityNumbers::kLastCampId;
  // The class bytes of the class table's campaign kinds.
  static constexpr uint8_t kObjectiveClass = 4;
  static constexpr uint8_t kUnitClass = 6;
  // What every campaign entity answers to FamilyTag (AsCampBase).
  static constexpr uint32_t kFamilyTag = 0x43414D50;
  uint32_t FamilyTag() const final { return kFamilyTag; }

  // A new entity of the type: aggregate, nobody's spot, owner country 0, at z 0, with the next free
  // campaign id, associated with the local session's game. When no campaign id is free the entity
  // has none (HasCampId false, logged): its factory must drop it (CampEntityNumbers.h,
  // InsertNewCampEntity).
  explicit CampBaseClass(uint16_t typeId);
  // An entity read from its saved record (campaign data of that version). A short record, a cell
  // outside the theater or a campaign id another entity holds fails the reader (logged); the
  // caller drops the entity and reports the element.
  CampBaseClass(platform::ByteReader& stream, int campaignVersion);
  // Unregisters a TACAN station and deletes the component list.
  ~CampBaseClass() override;

  bool HasCampId() const { return campId_ != 0; }

  // The record (also the body of the create event and of full updates).
  int SaveSize() const override { return kRecordSize; }
  using VortanEntity::Save;
  int Save(platform::ByteWriter& out) const override;

  // A received full copy: the owner becomes the game's owner; type, cell, spot time, spotted bits,
  // owner country and base flags are taken from the copy, then the library's update runs.
  using VortanEntity::Handle;
  int Handle(VuFullUpdateEvent* event) override;

  // Leaving the database, the entity leaves the campaign's private lists (CampaignLists.h); a
  // subclass that overrides this calls it.
  int RemovalCallback() override;

  // The game's questions.
  void Wake() override {}
  void Sleep() override {}
  uint16_t GetCampID() const override { return campId_; }
  uint8_t GetTeam() const override;
  uint8_t GetCountry() const override { return owner_; }
  uint8_t GetOwner() const { return owner_; }
  bool IsEmitting() const override { return (baseFlags_ & CampBaseFlag::emitting) != 0; }
  bool IsAggregate() const override { return (localFlags_ & CampLocalFlag::aggregate) != 0; }
  int GetMovementType() const override { return MoveNone; }

  // Own operations, each with an entity of neither kind's answer; units and objectives override.
  virtual void SetOwner(uint8_t country) { owner_ = country; }
  virtual void SendDeaggregateData(VuTargetEntity*) {}
  virtual int RecordCurrentState(VuTargetEntity*, int) { return 0; }
  virtual int Deaggregate(VuTargetEntity*) { return 0; }
  virtual int Reaggregate(VuTargetEntity*) { return 0; }
  virtual int TransferOwnership(VuTargetEntity*) { return 0; }
  virtual void InsertInSimLists(float, float) {}
  virtual void RemoveFromSimLists() {}
  virtual void DeaggregateFromData(int, const VU_BYTE*) {}
  virtual void ReaggregateFromData(int, const VU_BYTE*) {}
  virtual void TransferOwnershipFromData(int, const VU_BYTE*) {}
  // strength is in/out.
  virtual int ApplyDamage2(int /*damageType*/, int* /*strength*/, int /*where*/, int /*flags*/) { return 0; }
  // The campaign's damage routines (units and objectives bring them; here they are reported as not
  // built and do nothing): an engagement applied with a hit bonus, and the damage data of a
  // received engagement (size bytes) from a shooter, with a death record for the evaluation when
  // one is wanted; the number of losses.
  virtual int ApplyDamage(CampWeaponFireMsg* engagement, int bonus);
  virtual int DecodeDamageData(const VU_BYTE* data, size_t size, CampBaseClass* shooter, DeathMsg* death);
  // Fills up to eight weapons and their shots against a target of the modifiers and movement type.
  virtual int CollectWeapons(const uint8_t* /*modifiers*/, int /*movementType*/, int16_t* /*weapons*/,
                             uint8_t* /*shots*/, int /*range*/) {
    return 0;
  }
  // The names: "None" here.
  virtual char* GetName(char* buffer, int size, int flag);
  virtual char* GetFullName(char* buffer, int size, int flag);
  virtual char* GetDivisionName(char* buffer, int size, int flag);
  virtual int GetHitChance(int, int) { return 0; }
  virtual int EstimateHitChance(int, int) { return 0; }
  // The unit this entity is, null for any other kind: the unit answers for itself.
  virtual UnitClass* UnitObject() { return nullptr; }
  virtual int CombatStrength(int, int) { return 0; }
  virtual int EstimateCombatStrength(int, int) { return 0; }
  virtual int GetBestWeaponRange(int, CampBaseClass*) { return 0; }
  virtual int GetClassWeaponRange(int) { return 0; }
  // Cells.
  virtual int GetDetectionRange(int) { return 0; }
  virtual int GetRadarRange(int) { return 0; }
  virtual int CanDetect(VortanEntity*) { return 0; }
  virtual int StepRadar(int, int, float) { return 0; }
  virtual void ShowStatusLabel() {}
  // Radar arcs: one arc covering the whole circle here.
  virtual int GetNumberOfArcs() { return 1; }
  virtual float GetArcRatio(int) { return 0.0f; }
  virtual float GetArcRange(int) { return 0.0f; }
  virtual void GetArcAngle(int arc, float* start, float* end);

  // What the lists and finders ask of units; an entity that is not a unit answers as here.
  virtual uint32_t GetUnitFlags() const { return 0; }
  virtual bool IsReal() const { return false; }
  // The unit-type byte of the unit's class data (7: engineers).
  virtual int GetUnitType() const { return 0; }
  virtual int GetUnitNormalRole() const { return 0; }
  virtual int CountVehicles() const { return 0; }
  virtual int GetUnitOrders() const { return 0; }
  virtual VU_ID GetUnitObjectiveID() const { return vuNullId; }  // the target of its orders
  virtual int GetSkillValue(int) const { return 0; }
  // A flight's aircraft hit bonus against the movement type; the feature its current waypoint
  // aims at when that waypoint targets the entity (255 none).
  virtual int GetAircraftHitBonus(int /*movementType*/) const { return 0; }
  virtual int GetWaypointTargetFeature(VU_ID /*target*/) const { return 255; }
  virtual void SetFlag4000000(bool) {}  // the engineers' "assigned" flag
  virtual PilotSlotTable* GetPilotSlotTable() { return nullptr; }  // flights
  // What they ask of objectives.
  virtual int NumLinks() const { return 0; }
  virtual CampBaseClass* GetLinkedObjective(int) { return nullptr; }
  virtual uint32_t GetObjectiveFlags() const { return 0; }
  virtual void SetObjectiveFlags(uint32_t) {}
  virtual bool IsPrimary() const { return false; }
  virtual bool IsSecondary() const { return false; }
  virtual void SetArrivalFlag(bool) {}
  virtual void Capture(uint8_t /*country*/, CampBaseClass* /*capturingUnit*/) {}
  virtual bool HasRadarArcs() const { return false; }
  // The target's height over the objective divided by the arc value toward it; 0 without arcs.
  virtual float GetArcAltitudeRatio(const VuEntity* /*target*/) const { return 0.0f; }
  virtual void FindParent() {}
  virtual VU_ID GetParentId() const { return vuNullId; }
  virtual int GetObjectiveStatus() const { return 0; }
  // An objective's rate scaled by its status (what it produces or lands); 0 for other entities.
  virtual int GetEffectiveRate() const { return 0; }
  // The cost byte (255 impassable) of the link for the movement type, or for the road (0) and
  // rail (7) slots.
  virtual float GetLinkCost(int /*link*/, int /*movementType*/) const { return 255.0f; }
  // The campaign time before which no further engineer is asked for.
  virtual CampaignTime GetNextRepairRequest() const { return 0; }
  virtual int TotalFeatureValue() const { return 0; }
  virtual void SetNextRepairRequest(CampaignTime) {}
  // Runways of the air traffic controller that a usable airbase has (status below 2).
  virtual int CountUsableRunways() const { return 0; }

  // The classification bytes of the entity's class-table entry.
  uint8_t ClassByte(int index) const;
  uint8_t GetClassType() const { return ClassByte(VU_TYPE); }

  // Position.
  // Moves the entity to the centre of the cell (x east, y north), clamped to the theater's inner
  // cells (1 to size - 2) while a theater is set; z stays. Marks the position when the cell changed.
  void SetGridLocation(int16_t x, int16_t y);
  // z becomes -feet; marks the altitude when it changed.
  void SetAltitude(float feet);
  // Unregisters a TACAN station and takes the entity out of the database.
  void Remove();

  // Spotting. Team t's bits: bit t spotted, bit t + 8 identified.
  uint32_t GetSpotTime() const { return spotTime_; }
  uint16_t GetSpotted() const { return spotted_; }
  // Records that the team saw the entity at the time (identified, when asked); 1 << team. A spot
  // not half expired that already holds what is asked changes nothing.
  int SetSpotted(uint8_t team, CampaignTime time, bool identified);
  bool IsSpotExpiring() const;
  // Whether the team sees the entity now (255: any team); expired spots are forgotten.
  bool IsSpottedBy(uint8_t team);
  bool IsIdentifiedBy(uint8_t team) const;

  // Emitting: on keeps the "EmitterList" and sets radar mode 2 when it was 0; off takes the
  // entity out and sets radar mode 0. 0 when turning off what did not emit, else 1.
  int SetEmitting(bool on);
  uint16_t GetBaseFlags() const { return baseFlags_; }

  // Local flags.
  uint16_t BaseLocalFlags() const { return localFlags_; }
  void SetAggregate(bool on) { SetLocalFlag(CampLocalFlag::aggregate, on); }
  void SetAwake(bool on) { SetLocalFlag(CampLocalFlag::awake, on); }
  void SetInPackage(bool on) { SetLocalFlag(CampLocalFlag::inPackage, on); }
  void SetObjectiveMark(bool on) { SetLocalFlag(CampLocalFlag::objectiveMark, on); }
  void SetInSimLists(bool on) { SetLocalFlag(CampLocalFlag::inSimLists, on); }
  void ClearUpdated() { SetLocalFlag(CampLocalFlag::updated, false); }
  void SetUpdated() { SetLocalFlag(CampLocalFlag::updated, true); }
  // The bubble rebuild's marks: inside a bubble, and put into the display by this rebuild (the
  // update bit, which the rebuild clears first).
  void SetInBubble(bool on) { SetLocalFlag(CampLocalFlag::inBubble, on); }
  bool InBubble() const { return (localFlags_ & CampLocalFlag::inBubble) != 0; }
  void SetSeenByBubble(bool on) { SetLocalFlag(CampLocalFlag::updated, on); }
  bool SeenByBubble() const { return (localFlags_ & CampLocalFlag::updated) != 0; }
  bool IsAwake() const { return (localFlags_ & CampLocalFlag::awake) != 0; }
  bool InPackage() const { return (localFlags_ & CampLocalFlag::inPackage) != 0; }
  bool IsTacan() const { return (localFlags_ & CampLocalFlag::tacan) != 0; }
  // Registers or unregisters the entity as a TACAN station (CampaignSimHooks.h).
  void SetTacan(bool on);
  VU_ID GetDeagOwner() const { return deagOwner_; }
  void SetDeagOwner(VU_ID session) { deagOwner_ = session; }

  // Dirty data (the campaign base's block, DirtyPart::campBase).
  // Marks the changes with the entry's priority, ten times sooner while deaggregated.
  void MakeCampBaseDirty(uint8_t changes, int priorityEntry);
  uint8_t CampBaseDirtyBits() const { return static_cast<uint8_t>(changes_.Pending()); }
  void ClearCampBaseDirty() {
    changes_.ForEncoding();
    changes_.ClearEncoded();
  }

  // Components: the sim objects of the deaggregated entity, in the list deaggregation made (owned
  // from then on). Without a list every count is 0 and every look-up null.
  void SetComponentList(VuLinkedList* list);
  VuLinkedList* GetComponentList() const { return components_; }
  int CountComponents() const;
  VortanEntity* GetComponentByIndex(int index) const;
  // The object's position in the list; CountComponents when it is not a component.
  int GetComponentIndex(const VuEntity* object) const;
  // The first component whose number (pilot slot or vehicle slot) is n.
  VortanEntity* FindComponentByNumber(int number) const;
  // A flight's aircraft by pilot slot (0 to 3); otherwise the n-th live component.
  VortanEntity* GetComponentBySlot(int slot);
  int GetComponentSlot(VortanEntity* object);
  // A flight's aircraft in pilot slot 0, else the first component.
  VortanEntity* GetComponentLead();

 protected:
  bool EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) override;
  bool DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) override;
  void ClearDirtyBlock(uint32_t part) override;

 protected:
  void SetLocalFlag(uint16_t bit, bool on) { localFlags_ = on ? (localFlags_ | bit) : (localFlags_ & ~bit); }

 private:
  struct Record;
  struct DirtyBlock;
  // The cell's centre (clamped as SetGridLocation does), z kept.
  void PlaceInCell(int16_t x, int16_t y);
  // False (logged) for id 0 or an id another live entity holds.
  bool TakeCampId(uint16_t campId);
  void TakeGameOwnership();
  bool IsEmitterListed() const;
  // The n-th component (from 0) that is in the database and not dead.
  VortanEntity* NthLiveComponent(int n) const;
  void RebuildPilotSlots(PilotSlotTable& table) const;
  void SortPilotSlots(PilotSlotTable& table) const;
  // A received spotting or flags block, or a move to a cell.
  void TakeDirtyBlock(const DirtyBlock& block);

  uint32_t spotTime_ = 0;
  uint16_t spotted_ = 0;
  uint16_t baseFlags_ = 0;
  uint16_t campId_ = 0;
  uint8_t owner_ = 0;
  uint16_t localFlags_ = CampLocalFlag::aggregate;
  VuLinkedList* components_ = nullptr;
  VU_ID deagOwner_;
  DirtyChangeWord changes_;
};

// Whether a cell lies in the theater (0 to size - 1 on each axis); any cell while no theater is
// set. Cells read from files and messages are held to it.
bool IsCellInTheater(int16_t x, int16_t y);
// The class byte of an entity's class-table entry (4 objective, 6 unit); 0 for null.
uint8_t GetEntityClass(const VuEntity* entity);
// The movement type's visual range in cells, shorter at night (a quarter, rounded up) and at dawn
// and dusk (a half, rounded up), by the campaign's time of day.
int GetVisualDetectionRange(int movementType);

// The campaign entity the entity is (null for any other): every campaign entity is marked so at
// construction, which spares a type search.
inline CampBaseClass* AsCampEntity(VortanEntity* entity) {
  return entity != nullptr && entity->IsCampaignEntity() ? static_cast<CampBaseClass*>(entity) : nullptr;
}

// The campaign entity the entity is (null for any other), as a dynamic_cast would find it.
inline CampBaseClass* AsCampBase(VuEntity* entity) {
  return entity != nullptr && entity->FamilyTag() == CampBaseClass::kFamilyTag ? static_cast<CampBaseClass*>(entity)
                                                                                : nullptr;
}
inline const CampBaseClass* AsCampBase(const VuEntity* entity) { return AsCampBase(const_cast<VuEntity*>(entity)); }

// The next free campaign id after the last handed out (CampEntityNumbers.h): the first that
// FindCampEntityByCampId does not find, wrapping at the end; 0 when every id from 4 to 64999 is
// held. Takes the library lock "Vu".
uint16_t GetNewCampId();
// Inserts a new campaign entity into the database; an entity that got no campaign id is dropped
// instead (its reference released) and -1 returned.
int InsertNewCampEntity(CampBaseClass* entity);
