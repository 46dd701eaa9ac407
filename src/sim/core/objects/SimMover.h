#pragma once
// SimMoverClass: the base of every sim object that moves (aircraft, helicopters, ground vehicles,
// ships, weapons, ejected pilots). On top of SimBaseClass it keeps the 3D model's animation state
// (degrees of freedom, switches, vertex degrees of freedom) that is saved, sent and pushed into the
// drawable, the driver that moves it, its airspeeds, its sensors, its current target and target
// list, its place in the flight, the line-of-sight and feature-collision tests, and for a remote
// copy the gun-smoke trail.
//
// Every mover has one of two drivers (SimMoverDrivers.h): on the machine that owns it a master
// driver that runs its Exec, elsewhere a slave driver that dead-reckons and smooths the owner's
// position updates and then runs its Exec for the local effects. The sim driver runs the driver of
// every awake mover once per cycle; ownership changes swap the driver (ChangeOwner).
//
// Deriving (the vehicles, and the flight model's owner): override Exec for the object's own step
// (call SimMoverClass::Exec first, which does the animation push and the remote effects), InitData
// and Init for the start values, and the kind questions (IsAirplane, ...). The frame and sub-step
// lengths are SimDriver.h's gMajorFrameSec / gMinorFrameSec and gMinorFramesPerMajor; an aircraft's
// flight model steps in those sub-steps inside its Exec. SetVt and SetKias publish the airspeeds
// (GetVt is what the rest of the sim reads as the speed).
//
// The record (SimBaseClass's first, little-endian, all 32-bit but the last two bytes):
//
// Offset  Size  Field
//      0     .  SimBaseClass record
//      .     4  dofCount d (at most kMaxDOFs)
//      .    4d  DOF values (32-bit floats)
//      .    4d  DOF kinds (0 angle, 1 offset, 2 not pushed to the model)
//      .     4  vdofCount v (at most kMaxVertexDOFs)
//      .    4v  vertex DOF values (32-bit floats)
//      .     4  switchCount s (at most kMaxSwitches)
//      .    4s  switch values
//      .     1  pilotSlot            } the sent form only: the file form leaves them out
//      .     1  pilotSlotCopy (255 none) }
// SaveSize (the sent form): SimBaseClass's + 4 × (2d + s + v) + 14; FileSaveSize two less.
// A record whose counts exceed the array sizes, or that the bytes left cannot hold, is refused.
#include <cstdint>
#include <memory>
#include <vector>

#include "sim/core/objects/SimBase.h"

class DrawableTrail;
class SimSensor;
class SimTargetEntry;
class VuFullUpdateEvent;

// The trail record of a remote copy (made by SetupRemoteDriver): whether it may draw a trail, the
// next puff and the trail's end (sim ms), when it was made (sim seconds), the velocity offset of
// the first puff, and the gun-smoke trail while one runs.
struct SimBaseClass::RemoteState {
  static constexpr uint32_t kTrailAllowed = 0x1;
  uint32_t flags = kTrailAllowed;
  float nextPuffTime = 0.0f;
  float trailEndTime = 0.0f;
  float creationTime = 0.0f;
  float offset[3] = {};
  DrawableTrail* trail = nullptr;
};

class SimMoverClass : public SimBaseClass {
 public:
  static constexpr int kMaxDOFs = 57;
  static constexpr int kMaxSwitches = 25;
  static constexpr int kMaxVertexDOFs = 6;
  static constexpr int kLabelSize = 256;
  static constexpr uint8_t kNoPilotSlot = 255;
  enum DofKind : int32_t { kAngle = 0, kOffset = 1, kNotPushed = 2 };
  // The animation counts of a class-table entry (domain, class, type, sub-type, specific).
  struct AnimationCounts {
    int dofs;
    int switches;
    int vertexDofs;
  };
  static AnimationCounts CountsFor(const uint8_t* classInfo);

  explicit SimMoverClass(uint16_t typeId);
  // A mover read from its record (the sent form); a refused record fails the reader.
  explicit SimMoverClass(platform::ByteReader& stream);
  ~SimMoverClass() override;

  // The record.
  int SaveSize() const override;
  int FileSaveSize() const { return SaveSize() - 2; }
  int Save(platform::ByteWriter& out) const override;
  int Save(FILE* file) const override;

  // Updates from the owner.
  int Handle(VuFullUpdateEvent* event) override;
  int Handle(VuPositionUpdateEvent* event) override;
  int Handle(VuDoublePositionUpdateEvent* event) override;
  using SimBaseClass::Handle;

  // The life cycle.
  void InitData() override;
  void Init(const SimInitData* creationData) override;
  void Cleanup() override;
  // Releases every entry of the target list (and the references they hold).
  void ReleaseTargetList();
  void Wake() override;
  void Sleep() override;
  bool Exec() override;
  void SetupLocalDriver() override;
  void SetupRemoteDriver() override;
  bool IsMover() const override { return true; }

  // Airspeeds: true (feet per second) and calibrated (knots).
  float GetVt() const override { return vt_; }
  float GetKias() const override { return kias_; }
  void SetVt(float feetPerSecond) override { vt_ = feetPerSecond; }
  void SetKias(float knots) override { kias_ = knots; }
  virtual int16_t GetShortValue() const { return shortValue_; }

  // The animation. Indices beyond the counts are ignored (and read as 0).
  int DOFCount() const { return static_cast<int>(dofValues_.size()); }
  int SwitchCount() const { return static_cast<int>(switchValues_.size()); }
  int VertexDOFCount() const { return static_cast<int>(vdofValues_.size()); }
  uint32_t GetSwitch(int n) const override;
  void SetSwitch(int n, uint32_t value) override;
  bool SwitchChanged(int n) const;
  float GetDOFValue(int n) const override;
  void SetDOF(int n, float value);
  int32_t GetDOFKind(int n) const;
  void SetDOFKind(int n, int32_t kind);
  float GetVertexDOF(int n) const;
  void SetVertexDOF(int n, float value);
  // A whole array from the sim-data message (up to the counts): the values change, the kinds stay.
  void SetDOFs(const float* values, int count);
  void SetSwitches(const uint32_t* values, int count);
  void AddToCounter(int n) { simDataCount_ += n; }
  int32_t SimDataCount() const { return simDataCount_; }
  // Frees and remakes the arrays for the counts: zeros, every switch to be pushed.
  void AllocateAnimation(int dofs, int switches, int vertexDofs);

  // Sensors (owned; a slot may be empty), the current target and the target list.
  void AddSensor(std::unique_ptr<SimSensor> sensor);
  int SensorCount() const { return static_cast<int>(sensors_.size()); }
  SimSensor* Sensor(int i) const { return sensors_[static_cast<size_t>(i)].get(); }
  // Replaces the array by `count` empty slots; fills one slot.
  void SetSensorSlots(int count);
  void SetSensor(int i, std::unique_ptr<SimSensor> sensor);
  // Hands the whole array over, leaving none.
  std::vector<std::unique_ptr<SimSensor>> TakeSensors();
  // The first sensor of a type, or null.
  SimSensor* FindSensor(int type) const;
  SimTargetEntry* CurrentTarget() const { return currentTarget_; }
  void SetTarget(SimTargetEntry* entry);
  void ClearTarget() { SetTarget(nullptr); }
  SimTargetEntry* targetList = nullptr;

  uint8_t PilotSlot() const { return pilotSlot_; }
  uint8_t PilotSlotCopy() const { return pilotSlotCopy_; }
  void SetPilotSlot(uint8_t slot) { pilotSlot_ = slot; }
  void SetPilotSlotCopy(uint8_t slot) { pilotSlotCopy_ = slot; }
  // The slot the mission evaluation knows the pilot by: while a player flies the mover, his
  // session's pilot slot (the copy taken when he attached); else the mover's own.
  uint8_t ReportedPilotSlot() const { return pilotSlotCopy_ != kNoPilotSlot ? pilotSlotCopy_ : pilotSlot_; }

  // Line of sight to a target entry, cached in its local data (5 s when both are on the ground,
  // 1 s when this mover is, else 200 ms): terrain only, or terrain and clouds. False without an
  // entry.
  bool CheckLOS(SimTargetEntry* entry);
  bool CheckCompositeLOS(SimTargetEntry* entry);
  // The feature of a nearby objective this mover runs into this frame (groundZ: the terrain under
  // it), or null; sets OnFeature when it stands on one.
  virtual SimBaseClass* FeatureCollision(float groundZ);
  int32_t OnFeature() const { return onFeature_; }
  uint32_t lastTrailTime = 0;

  // Debug labels to the other machines (g_bSetRemoteLabel).
  void SendRemoteLabel(const char* text);

  // Ground handling of remote copies: the ground clearance of the model (an aircraft's extended
  // first gear leg, feet) and whether it is held on the ground rather than only kept above it (an
  // aircraft on its take-off waypoint below 5 knots). Plain movers sit on the ground.
  virtual float GroundClearance() const { return 0.0f; }
  virtual bool SnapsToGround() const { return false; }
  // Aircraft: whether the pilot's ejection has begun.
  virtual bool EjectTriggered() const { return false; }
  // Weapons: the damage kind they do (DamageTypes.h), which decides the features they hit.
  virtual int WeaponDamageKind() const { return 0; }

 private:
  struct Animation;
  Animation Record() const;
  void ReadAnimation(platform::ByteReader& stream);
  void SetKindsFor(const uint8_t* classInfo);
  void PushAnimation();
  void UpdateDebugLabels();
  void DrawRemoteGunSmoke();
  void EndRemoteTrail();
  void RefreshLineOfSight(SimTargetEntry* entry);
  void ReplaceDriver(class VuDriver* driver);
  template <class Update>
  void FollowCampaignEntity(const Update& update);

  std::vector<uint32_t> switchValues_;
  std::vector<uint8_t> switchChanged_;
  char labelText_[kLabelSize] = {};
  uint32_t labelTimer_ = 0;
  std::vector<float> dofValues_;
  std::vector<float> vdofValues_;
  std::vector<int32_t> dofKinds_;
  int32_t simDataCount_ = 0;
  float vt_ = 0.0f;
  float kias_ = 0.0f;
  int16_t shortValue_ = -1;
  std::vector<std::unique_ptr<SimSensor>> sensors_;
  SimTargetEntry* currentTarget_ = nullptr;
  uint8_t pilotSlot_ = 0;
  uint8_t pilotSlotCopy_ = kNoPilotSlot;
  int32_t onFeature_ = 0;
  uint32_t lastSmokeTime_ = 0;
};

// The height of the feature whose footprint holds the point (within 40 ft of its centre unless
// anyDistance), from the objectives within 1 nm; 0 when none.
float FindFeatureHeight(float x, float y, bool anyDistance);
