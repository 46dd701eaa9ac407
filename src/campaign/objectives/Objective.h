#pragma once
// ObjectiveClass: a fixed place of the campaign map that teams own, fight for, damage and repair
// (airbases, bridges, towns, depots, radar sites). On top of the campaign base it keeps the
// objective's state (status, priority, the damage state of each feature, flags), its place in the
// objective network (links to neighbours with a movement cost per movement type, a parent), its
// class data (the objective class record and its feature entries, never owned), and the runway
// links and parking schedules built from its point data (ObjectivePoints.h).
//
// Objectives are made only from a stream: a record of the objectives file or of the network
// (ObjectiveFiles.h). Feature accessors check the index against the feature count and answer 0
// beyond it. Link walks that may meet a vanished neighbour use ForEachLinkedObjective, which
// prunes the dead links after the walk, so indices never shift under a caller.
//
// Threads: objectives are campaign data, made under "campCritical" and used by the campaign
// thread and, under the lock, by the sim loop, the menus and the network code.
//
// Costs: accessors are array look-ups; FindParent walks "POList" or the links to the parent
// search depth; BuildChildList visits every objective reached within its levels once.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/core/CampaignTime.h"
#include "campaign/entities/CampBase.h"
#include "vu/base/VuByteCursor.h"

class ATCBrain;
class CampaignCore;
class CampWeaponFireMsg;
class DeathMsg;
class VortanPrivateList;
struct ObjectiveDamageReport;
struct CampaignVehicleRecord;
class VuListIterator;
struct FeatureEntry;
struct ObjectiveClassData;

// Objective types the campaign names by number.
namespace ObjectiveType {
enum : int { airbase = 1, airstrip = 2, bridge = 6, city = 8, town = 28, radarSite = 29 };
}

// A feature's 2-bit status; repaired counts as intact everywhere.
namespace FeatureStatus {
enum : int { intact = 0, repaired = 1, damaged = 2, destroyed = 3 };
}

// Objective flags.
namespace ObjectiveFlag {
enum : uint32_t { frontLine = 0x1, secondLine = 0x2, thirdLine = 0x4, arrival = 0x100000 };
}

// Objective dirty bits (the block that sends them is the objective's status work).
namespace ObjectiveChange {
enum : uint32_t { status = 0x1, priority = 0x2, stateBytes = 0x4, flags = 0x8 };
}

// A link to a neighbouring objective, as kept, saved and sent.
// Offset  Size  Field
//      0     8  movement cost per movement type 0..7; 255 impassable
//      8     8  id of the linked objective: number, then creator; the null id marks a free record
struct ObjectiveLink {
  static constexpr int kRecordSize = 16;
  static constexpr uint8_t kImpassable = 255;
  std::array<uint8_t, kMovementTypes> costs{};
  VU_ID id;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.Bytes(costs.data(), costs.size());
    RawIdField(io, id);
  }
};

// A branch that leaves one of the objective's runway or taxi lists.
struct RunwayLink {
  int32_t source = 0;        // the point with the branch
  int32_t branch = 0;        // the point at the other end
  int32_t sourceHeader = 0;
  int32_t branchHeader = 0;  // the header whose range holds the branch point
  int32_t direction = 1;     // 1 or -1: which branch field it came from
};

// A taxiway junction: point a of one taxi route joins point b of another; header is b's list. The
// objective makes one of kind 1 for each point of its lists that carries a junction link.
struct TaxiJunction {
  static constexpr int kTaxiway = 1;
  int32_t a = 0;
  int32_t b = 0;
  int32_t header = 0;
  int32_t kind = kTaxiway;
};

// A parking spot of the objective and who holds it.
struct ScheduleEntry {
  int32_t point = 0;
  int32_t header = 0;
  int32_t type = 0;          // 11, 12 or 16
  VU_ID unit;                // null when free
  CampaignTime time = 0;     // the assignment holds until then
  int32_t runwayHeader = 0;  // the runway the spot is reached from
  int32_t distance = 0;      // points between the spot and that runway
  int32_t slot = 0;          // the aircraft's pilot slot (or place in a group)
  int32_t direction = 1;     // -1 when the way out leaves a taxi list through a -1 branch
};

// The delta record of an objective (ObjectiveFiles.h draws it): what a save keeps of an
// objective's state beyond the scenario. Read standalone, so a block can step over the record of
// an objective it does not know.
struct ObjectiveDelta {
  int version = 85;
  uint32_t lastRepair = 0;
  int32_t repairVisits = 0;
  float repairRateSum = 0.0f;
  int32_t repairPoints = 0;
  uint8_t owner = 0;
  std::array<uint8_t, 3> state{};
  std::vector<uint8_t> featureStatus;

  template <class Io>
  void Fields(Io& io);
};

// Frees an air traffic controller through the sim's hook.
struct ATCBrainDeleter {
  void operator()(ATCBrain* brain) const;
};

class ObjectiveClass : public CampBaseClass {
 public:
  static constexpr int kRadarArcs = 8;
  static constexpr int kMaxLinks = 255;
  static constexpr int kStateBytes = 3;
  // The dirty-priority entries of a status and of a priority change.
  static constexpr int kStatusPriority = 12;
  static constexpr int kPriorityPriority = 13;
  static constexpr int kFeaturePriority = 14;

  // Reads the record (campaign data of the version; ObjectiveFiles.h draws it). A record that is
  // short or malformed fails the stream (its caller drops the objective and names it).
  ObjectiveClass(platform::ByteReader& stream, int campaignVersion);
  // A new objective of the type for building a scenario (the sample theater): intact, no links,
  // owner 0, the next free campaign id. Campaigns make objectives only from records.
  explicit ObjectiveClass(uint16_t typeId);
  ~ObjectiveClass() override;

  // The record, as the objectives file and full updates carry it.
  int SaveSize() const override;
  using CampBaseClass::Save;
  int Save(platform::ByteWriter& out) const override;
  using CampBaseClass::Handle;
  int Handle(VuFullUpdateEvent* event) override;
  // The delta record (ObjectiveFiles.h): its size, writer and reader.
  int GetDeltaSize() const;
  bool WriteDelta(platform::ByteWriter& out) const;
  bool ReadDelta(platform::ByteReader& in, int campaignVersion);
  ObjectiveDelta MakeDelta() const;
  void ApplyDelta(const ObjectiveDelta& delta);

  bool IsObjective() const override { return true; }
  int GetRadarMode() const override { return IsEmitting() ? 1 : 0; }
  const uint8_t* GetDamageModifiers() const override;
  float GetIRFactor() const override { return 5.0f; }
  void SetOwner(uint8_t country) override;
  char* GetName(char* buffer, int size, int capitalize) override;
  char* GetFullName(char* buffer, int size, int capitalize) override;

  // Type and class data.
  int GetType() const { return GetClassType(); }
  const ObjectiveClassData* GetObjectiveClassData() const { return classData_; }
  // Turns the objective into another type: its class data and a zeroed feature array of that size.
  void SetObjectiveType(uint16_t typeId);
  int GetFeatureCount() const;

  // State.
  uint8_t GetStatus() const { return status_; }
  int GetObjectiveStatus() const override { return status_; }
  void SetStatus(int status);
  // The status from the features: penalties of damaged (half value) and destroyed (full value)
  // features; an airbase is held to the share of its runways that are usable.
  void RecalcStatus();
  // The status the features give, changing nothing.
  int ComputeStatus() const;
  uint8_t GetObjectivePriority() const { return priority_; }
  void SetObjectivePriority(uint8_t priority);
  uint32_t GetObjectiveFlags() const override { return flags_; }
  void SetObjectiveFlags(uint32_t flags) override { flags_ = flags; }
  void SetArrivalFlag(bool on) override;
  uint8_t GetStateByte(int i) const { return i >= 0 && i < kStateBytes ? state_[i] : 0; }
  void SetStateByte(int i, uint8_t value) {
    if (i >= 0 && i < kStateBytes) state_[i] = value;
  }
  CampaignTime GetLastRepairTime() const { return lastRepair_; }
  void SetLastRepairTime(CampaignTime time) { lastRepair_ = time; }
  int32_t GetRepairVisits() const { return repairVisits_; }
  float GetRepairRateSum() const { return repairRateSum_; }
  int32_t GetRepairPoints() const { return repairPoints_; }
  float GetRepairChance() const { return repairChance_; }
  CampaignTime GetNextRepairRequest() const override { return nextRepairRequest_; }
  void SetNextRepairRequest(CampaignTime time) override { nextRepairRequest_ = time; }
  uint16_t GetNameIndex() const { return nameIndex_; }
  void SetNameIndex(uint16_t index) { nameIndex_ = index; }
  uint8_t GetHomeOwner() const { return homeOwner_; }
  void SetHomeOwner(uint8_t country) { homeOwner_ = country; }
  uint32_t GetObjectiveDirtyBits() const { return changes_.Pending(); }
  void MakeObjectiveDirty(uint32_t bits, int priorityEntry);

  // Features. An index at or beyond the feature count answers 0 (null offsets: 0).
  int GetFeatureStatus(int i) const;
  // Writes feature i's bits and marks the objective; no spreading to neighbours.
  void StoreFeatureStatus(int i, int status);
  const std::vector<uint8_t>& FeatureStatusBytes() const { return featureStatus_; }
  int GetFeatureValue(int i) const;
  int GetFeatureRepairTime(int i) const;
  int GetFeatureClassIndex(int i) const;
  bool GetFeatureOffset(int i, float* x, float* y, float* z) const;
  int GetMostValuableFeature() const;
  // Among features not destroyed whose byte in taken is 0, the most valuable (first on ties).
  int GetBestIntactFeature(const uint8_t* taken) const;
  float GetMaxFeatureDistance() const;
  int TotalFeatureValue() const override;
  bool HasRadarArcs() const override { return radarArcs_ != nullptr; }
  const std::array<float, kRadarArcs>* RadarArcs() const { return radarArcs_.get(); }
  void SetRadarArcs(const std::array<float, kRadarArcs>* arcs);
  int GetScaledRate() const;
  // The supply that passed through the objective in the team's last distribution (low byte) and
  // the fuel (high byte), each held at 255; kept on this machine only.
  uint16_t GetSupplyTransit() const { return supplyTransit_; }
  void SetSupplyTransit(uint16_t counters) { supplyTransit_ = counters; }
  // The aircraft launched per schedule step; a rate of 0 counts as 1 (the class data stays).
  int GetEffectiveRate() const override;

  // Feature changes and repair (ObjectiveRepair.cpp). Destruction and repair of a feature whose
  // entry links it to a neighbour spread along the linked run (never back where they came from).
  void SetFeatureStatus(int i, int status);
  void SpreadFeatureStatus(int i, int status, int from);
  // A damaged or destroyed feature becomes repaired (spreading), its sim feature too.
  void RepairFeature(int i);
  // Hours until the status reaches the target by repairs alone (at most 2400); changes nothing.
  int EstimateRepairTime(int targetStatus);
  // The feature to repair with the hours available (used up by its repair time, which engineers'
  // work shortens); -1 when none can be repaired yet.
  int PickRepairFeature(int* hours, float rate);
  // One step of repair: engineers sent or counted, a feature repaired when its time has come.
  void RepairPass();

  // Detection (ObjectiveDetection.cpp): ranges in cells; a detection byte of 251..255 stands for
  // 300..500 cells.
  int GetDetectionRange(int mt) override;
  int GetRadarRange(int mt) override;
  int CanDetect(VortanEntity* target) override;
  int GetNumberOfArcs() override;
  float GetArcRatio(int arc) override;
  float GetArcRange(int arc) override;
  void GetArcAngle(int arc, float* start, float* end) override;
  float GetArcAltitudeRatio(const VuEntity* target) const override;

  // Damage and capture (ObjectiveDamage.cpp). Only the owning machine applies an attack; the
  // report (ObjectiveDamageReport.h) goes to every machine with the attack, and the others mirror
  // it through DecodeDamageData; a bad report is logged and ignored. The features changed.
  int ApplyDamage(CampWeaponFireMsg* attack, int bonus) override;
  int ApplyDamage2(int damageType, int* strength, int feature, int weaponFlags) override;
  int DecodeDamageData(const VU_BYTE* data, size_t size, CampBaseClass* shooter, DeathMsg* death) override;
  // Starts the capture by the country's team (or the home owner's retaking it): the capture
  // message and the campaign event go to the game.
  void Capture(uint8_t country, CampBaseClass* capturingUnit) override;
  // The capture message arriving: the owner changes when the team does (1), else 0.
  int TakeCapture(uint8_t newOwner);
  // The ownership blocks around the objective redrawn, and the whole map every sixth capture.
  void RedrawOwnershipAround(CampaignCore& campaign) const;

  // Deaggregation (ObjectiveDeaggregation.cpp): only the owning machine deaggregates (every
  // feature whose class allows it made a sim feature through the sim's factory, kept in the list
  // "OComp") and reaggregates (the sim features' states read back); it sends the deaggregation
  // data (ObjectiveDeaggregationData.h), reaggregation and ownership notices to the game, and the
  // other machines mirror them; a bad body is logged and ignored. 1 when done.
  int Deaggregate(VuTargetEntity* session) override;
  int Reaggregate(VuTargetEntity* session) override;
  int RecordCurrentState(VuTargetEntity* game, int reaggregating) override;
  int TransferOwnership(VuTargetEntity* session) override;
  void SendDeaggregateData(VuTargetEntity* target) override;
  void DeaggregateFromData(int size, const VU_BYTE* data) override;
  void ReaggregateFromData(int size, const VU_BYTE* data) override;
  void TransferOwnershipFromData(int size, const VU_BYTE* data) override;
  std::vector<uint8_t> MakeDeaggregationData(uint32_t ownerWord, uint32_t creatorWord) const;
  void Wake() override;
  void Sleep() override;
  void InsertInSimLists(float x, float y) override;
  void RemoveFromSimLists() override;
  // The debug label of a deaggregated objective, on its first component (an airbase's first
  // runway): name, class, status and class-table index, with the owner's address when online.
  void ShowStatusLabel() override;
  std::string StatusLabelText(bool online);

  // Kinds.
  bool IsPrimary() const override;
  bool IsSecondary() const override;
  bool CanSupply() const;

  // Links.
  int NumLinks() const override { return static_cast<int>(links_.size()); }
  const ObjectiveLink* GetLink(int i) const;
  // Link i's cost byte for the movement type (the path search's costs, MoveCosts.h); 255 beyond
  // the links or the movement types.
  float GetLinkCost(int link, int movementType) const override;
  ObjectiveLink* GetLink(int i);
  // The objective link i points to; null beyond the count or when it is gone (the link stays:
  // PruneDeadLinks removes it, so a walk's indices hold).
  CampBaseClass* GetLinkedObjective(int i) override;
  // Links to a neighbour (costs given) or replaces the costs of an existing link; false when the
  // objective already has 255 links.
  bool AddLink(VU_ID neighbour, const std::array<uint8_t, kMovementTypes>& costs);
  void RemoveLink(int i);
  // Removes every link whose objective no longer exists, each with a warning; the number removed.
  int PruneDeadLinks();
  // Calls visit(linked objective, link index) for each live link in order, then prunes the dead.
  void ForEachLinkedObjective(const std::function<void(ObjectiveClass*, int)>& visit);
  VU_ID GetParentId() const override { return parent_; }
  void SetParentId(VU_ID parent) { parent_ = parent; }
  ObjectiveClass* GetPrimaryObjective();
  void FindParent() override;
  ObjectiveClass* FindBestSecondary(int depth, int* bestPriority, ObjectiveClass* origin);
  int16_t GetSearchDepth() const { return searchDepth_; }
  void SetSearchDepthForWalk(int16_t depth) { searchDepth_ = depth; }

  // Runway links and schedules (ObjectiveSchedules.cpp).
  const std::vector<RunwayLink>& RunwayLinks() const { return runwayLinks_; }
  // The taxiway junctions (built with the runway links), in point order of a. Each query answers 0
  // for none: the largest a of the kind not above the point; the b of the first junction from a;
  // the largest b of the kind not above the point whose junction's header holds the point; the
  // first a joined at b, and the next one after `after`.
  const std::vector<TaxiJunction>& Junctions() const { return junctions_; }
  int FindJunctionSource(int kind, int point) const;
  int GetJunctionTarget(int a) const;
  int FindJunctionTarget(int kind, int point) const;
  int GetFirstJunctionSource(int b) const;
  int GetNextJunctionSource(int b, int after) const;
  std::vector<ScheduleEntry>& Schedules() { return schedules_; }
  const std::vector<ScheduleEntry>& Schedules() const { return schedules_; }
  void BuildRunwayLinks();
  void BuildSchedules();
  int FindBranchPointBefore(int point, int direction) const;
  int GetBranchTarget(int point) const;
  int FindBranchTargetBefore(int point, int direction) const;
  int GetBranchSource(int point) const;
  int GetNextBranchSource(int point, int after) const;
  bool IsParkingFree(int point) const;
  void ResetSchedules();
  void SetScheduleEntryTime(int point, CampaignTime delay);
  void AssignScheduleEntry(int point, VU_ID unit, CampaignTime delay, int slot);
  void RefreshSchedules();
  int AssignParkingPoint(VU_ID unit, int slot);
  int AssignParkingNearRunway(int runwayHeader, int type, int slot, VU_ID unit);
  int AssignParkingGroup(int runwayHeader, int type, int count, int slot, VU_ID unit, bool findOnly);
  // The parking spot kept for a sim aircraft (an airplane under air traffic control: a spot of its
  // airframe's kind it can taxi to from where it is; a helicopter: any free spot, its own pads
  // first), held for it 15 minutes; 0 when none.
  int FindAircraftScheduleEntry(VuEntity* aircraft);
  // An objective message from this objective to the owner of the entity `to`, sent reliably with
  // the code, the schedule value and the aircraft concerned; 0 when that entity or its owner is
  // missing.
  int SendObjectiveMessage(VU_ID to, VU_ID aircraft, uint32_t code, uint32_t value);

  ATCBrain* GetATCBrain() const { return brain_.get(); }

 protected:
  bool EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) override;
  bool DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) override;
  void ClearDirtyBlock(uint32_t part) override;

 private:
  struct Record;
  struct DirtyBlock;
  void MarkFeatureChange();
  void MarkObjectiveDirtyScore(uint32_t bits, uint32_t score);
  void SpreadToNeighbours(int i, int status, int from);
  void OrderEngineer(CampBaseClass* engineer);
  bool RadarFeatureStanding() const;
  VuLinkedList* NewFeatureList();
  void DropFeatures();
  bool FillFeatureRecord(int i, CampaignVehicleRecord* record) const;
  CampaignVehicleRecord FeatureRecordBase(int kind, VU_ID session) const;
  void EnterSimState(VU_ID owner);
  void ApplyOwnerBubbleRules(VU_ID owner);
  // The sim feature of feature slot i while deaggregated, or null.
  VortanEntity* FeatureComponent(int i) const;
  void TakeRecord(const Record& record);
  void FillRecord(Record& record) const;
  const FeatureEntry* Feature(int i) const;
  void SetupAfterRead(const std::vector<uint8_t>& featureBytes);
  void TakeFeatureBytes(const std::vector<uint8_t>& bytes);
  void AllocateFeatureStatus();
  bool IsSpotClear(int point) const;
  const ScheduleEntry* FirstEntryOf(int point) const;
  ScheduleEntry* FirstEntryOf(int point);
  bool IsSpotUsableForAircraft(int point) const;
  int KeptEntryOf(VU_ID unit, int slot) const;
  int FindAirplaneParking(VU_ID unit, int slot, int taxiPoint, int kind);
  int FindHelicopterParking(VU_ID unit, int slot);
  CampaignTime UnitDelay(VU_ID unit) const;
  ObjectiveClass* FindBestPrimaryParent();
  int GrowParkingGroup(std::vector<int>& group, const ScheduleEntry& best, int type, int count);

  CampaignTime lastRepair_ = 0;
  int32_t repairVisits_ = 0;
  float repairRateSum_ = 0.0f;
  int32_t repairPoints_ = 0;
  int16_t searchDepth_ = 0;
  uint32_t flags_ = 0;
  std::array<uint8_t, kStateBytes> state_{};
  uint8_t status_ = 100;
  uint8_t priority_ = 0;
  std::vector<uint8_t> featureStatus_;
  std::vector<RunwayLink> runwayLinks_;
  std::vector<TaxiJunction> junctions_;
  std::vector<ScheduleEntry> schedules_;
  float repairChance_ = 0.0f;
  uint16_t nameIndex_ = 0;
  uint16_t supplyTransit_ = 0;
  VU_ID parent_;
  uint8_t homeOwner_ = 0;
  std::unique_ptr<std::array<float, kRadarArcs>> radarArcs_;
  const ObjectiveClassData* classData_ = nullptr;
  std::vector<ObjectiveLink> links_;
  std::unique_ptr<ATCBrain, ATCBrainDeleter> brain_;
  CampaignTime nextRepairRequest_ = 0;
  DirtyChangeWord changes_;
  // The report of the attack being applied (ApplyDamage's own), null between attacks.
  ObjectiveDamageReport* damageReport_ = nullptr;
};

// Objectives deaggregated, sim features made for them, objectives awake, on this machine.
int DeaggregatedObjectiveCount();
int DeaggregatedFeatureCount();
int AwakeObjectiveCount();
// The capture messages of objectives taken by the objectives (the schedule and status codes come
// with the airbases' work), for the campaign message hooks' registrar.
struct CampaignMessageHooks;
void AddObjectiveMessageHooks(CampaignMessageHooks& hooks);
// The repair pass of every objective.
void RepairObjectives();
// A class record's detection byte in cells.
int DecodeDetectionByte(uint8_t value);
// 1 when the arcs let a radar see a target at the offset (feet; dz its height over the ground).
int ArcCovers(const std::array<float, ObjectiveClass::kRadarArcs>& arcs, float dx, float dy, float dz);

// The objective behind an entity, or null.
ObjectiveClass* AsObjective(VuEntity* entity);
// The first and next objective of a list walk; other entities are skipped.
ObjectiveClass* GetFirstObjective(VuListIterator* iterator);
ObjectiveClass* GetNextObjective(VuListIterator* iterator);
// A private list "childobj" of the objectives reached from the objective through its links
// within the levels (flags: 0x1 only links the rules of engagement allow for role 2, 0x100 only
// children whose parent is the start, 0x400 no secondary objectives); null for no objective. The
// caller deletes the list.
VortanPrivateList* BuildChildList(ObjectiveClass* objective, int levels, int flags);
// The parent search depth of FindBestSecondary (the campaign script's "#PARENTRECALCDEPTH").
int GetParentSearchDepth();
void SetParentSearchDepth(int depth);
