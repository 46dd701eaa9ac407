#pragma once
// SimFeatureClass: a ground feature of a campaign objective (a building, a runway, a bridge span,
// a tower) as a sim object: made when its objective deaggregates near the action, it sits on the
// terrain, shows its model, takes damage, changes its look when damaged or destroyed, tells the
// campaign and the other machines, and may bring its neighbours down with it (bridge spans).
//
// Status (the low 3 bits of the status word): 0 intact, 2 damaged (at 75 % strength or less),
// 3 destroyed (at none); destroyed is final. Neighbour flags (from the objective's feature entry):
// 0x1 destroy the previous feature of the objective with this one, 0x2 the next one; 0x4 refresh
// the previous one's look, 0x8 the next one's.
//
// Damage arrives as a SimDamage, the fields of the damage message the feature uses. What a
// feature asks of the display, the effects, the sound, the recorder and the network goes through
// SimFeatureHooks, which those register; an unset hook does the least (no effect, no sound, no
// lights, no message) and reports its owner's function once as not built yet.
//
// Threads: features are woken, put to sleep and damaged on the sim loop thread.
#include <cstdint>
#include <memory>

#include "sim/core/objects/SimStatic.h"
#include "vu/base/VU_ID.h"

class SimDrawable;
struct FeatureClassData;
struct WeaponClassData;

// The damage kinds of the damage messages.
namespace SimDamageKind {
enum : uint32_t {
  bullet = 0, missile = 1, collision = 2, bomb = 3, fod = 4, groundCollision = 5, objectCollision = 6,
  featureCollision = 7, debris = 8, proximity = 9, other = 10, count = 11,
};
}  // namespace SimDamageKind

// One hit: what a damage message says.
struct SimDamage {
  uint32_t kind = SimDamageKind::other;
  float strength = 0.0f;
  float multiplier = 0.0f;  // the message's random factor: the hit counts 1 + 0.25 x it times
  VU_ID shooterId;
  int16_t shooterCampId = 0;
  uint8_t shooterPilot = 255;
  uint16_t shooterType = 0;
  uint8_t shooterSide = 0;
  uint16_t weaponType = 0;  // class-table type id of the weapon, 0 for none
  VU_ID weaponId;
  bool weaponFlag = false;  // the message names its weapon (proximity hits count by the weapon)
};

// The death of a feature, as its owner tells the game (a death message, sent reliably).
struct FeatureDeath {
  uint32_t damageKind = 0;
  VU_ID featureId;
  uint16_t objectiveCampId = 0;
  uint8_t objectiveOwner = 0;
  uint16_t featureType = 0;
  SimDamage shot;  // the shooter's fields of the damage that killed it
  float strengthRatio = 0.0f;
};

// A special effect queued with the display: its kind, where, a second vector (a velocity or an
// extent, by kind), how long it lives (seconds), its scale or size, a count, flags, and for a
// light the object and the light's index.
struct FeatureEffect {
  int kind = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float dx = 0.0f, dy = 0.0f, dz = 0.0f;
  float time = 0.0f;
  float scale = 0.0f;
  int count = 0;
  int flags = 0;
  SimBaseClass* object = nullptr;
  int index = 0;
};

struct SimFeatureHooks {
  // The display: effects (OTWDriverClass::AddSfxRequest), the timed list, the visual rebuilt
  // (OTWDriverClass::CreateVisualObject), the model's texture set and dynamic parts, its lights
  // and its bounding box (min x, y, z and max x, y, z in the model's frame; false when unknown),
  // and a drawable's removal (OTWDriverClass::RemoveObject).
  void (*addEffect)(const FeatureEffect& effect) = nullptr;
  void (*addTimed)(SimBaseClass* feature) = nullptr;
  void (*removeTimed)(SimBaseClass* feature) = nullptr;
  void (*rebuildVisual)(SimBaseClass* feature) = nullptr;
  void (*setTextureSet)(SimBaseClass* feature, int set) = nullptr;
  void (*resetDynamicParts)(SimBaseClass* feature) = nullptr;
  int (*lightCount)(SimBaseClass* feature) = nullptr;
  bool (*boundingBox)(SimBaseClass* feature, float box[6]) = nullptr;
  void (*removeDrawable)(SimDrawable* drawable) = nullptr;
  // Sound at a place (PlaySfxAtPos).
  void (*playSoundAt)(int id, float x, float y, float z) = nullptr;
  // The campaign's texture list of an objective: the set of its feature i (0 when not listed).
  int (*objectiveTextureSet)(VortanEntity* objective, int feature) = nullptr;
  // The radar data's range of a radar type (feet).
  float (*radarRange)(int radarType) = nullptr;
  // The flight recorder's feature-status event, while recording.
  void (*recordStatus)(SimBaseClass* feature, int oldStatus, int newStatus) = nullptr;
  // The network: a feature's death to the game, a damage message to an object.
  void (*sendDeath)(const FeatureDeath& death) = nullptr;
  void (*sendDamage)(SimBaseClass* target, const SimDamage& damage) = nullptr;
};
void SetSimFeatureHooks(const SimFeatureHooks& hooks);
SimFeatureHooks CurrentSimFeatureHooks();

class SimFeatureClass : public SimStaticClass {
 public:
  // Feature status (status & 7).
  static constexpr int kIntact = 0, kDamaged = 2, kDestroyed = 3;
  // Neighbour flags.
  static constexpr uint32_t kDestroyPrevious = 0x1, kDestroyNext = 0x2, kRefreshPrevious = 0x4, kRefreshNext = 0x8;
  // Creation flags the feature reads.
  static constexpr uint32_t kTimedDrawable = 0x4, kHasLights = 0x8;
  // The sim flag of a feature whose destruction effects ran.
  static constexpr int32_t kCollapsed = 0x100;

  explicit SimFeatureClass(uint16_t typeId);
  explicit SimFeatureClass(platform::ByteReader& stream);
  ~SimFeatureClass() override;

  void InitData() override;
  void Init(const SimInitData* creationData) override;
  void Wake() override;
  void Sleep() override;
  void ApplyDamage(const SimDamage& damage);
  // A damage message's fields as the feature's damage.
  void ApplyDamage(const DamageMsg& message) override;
  // The look again: a woken feature's visual rebuilt, a damaged one's texture set 1.
  void RefreshVisual();

  int FeatureStatus() const { return Status() & 7; }
  int FeatureIndex() const { return UnitSlot(); }
  uint32_t NeighbourFlags() const { return neighbourFlags_; }
  // The lowest object detail level that shows the feature (0: every level).
  uint8_t DetailThreshold() const { return detailThreshold_; }
  void SetDetailThreshold(uint8_t level) { detailThreshold_ = level; }
  int GetRadarType() const override;
  const FeatureClassData* ClassData() const;
  // The second drawable the display gives a feature (its owner from then on).
  void SetSecondDrawable(std::unique_ptr<SimDrawable> drawable);
  SimDrawable* SecondDrawable() const { return secondDrawable_.get(); }

  // The runway number texture set for a heading (radians).
  static int RunwayTextureSet(float heading);

 private:
  float HitPointsOf(const SimDamage& damage) const;
  void BecomeDamaged();
  void BecomeDestroyed(const SimDamage& damage);
  void HandToNeighbours(const SimDamage& damage);
  SimFeatureClass* Neighbour(int offset) const;
  void SetFeatureStatus(int status);
  void MakeEffects(float share);
  void ReleaseSecondDrawable();

  uint32_t neighbourFlags_ = 0;
  uint8_t detailThreshold_ = 0;
  std::unique_ptr<SimDrawable> secondDrawable_;
};

// The effects' debris: the nearest deaggregated object within `radius` feet of (x, y) (searched
// among the campaign's units within 9114.316 feet) gets a debris damage message; true when more
// than one object was within the radius.
bool DamageNearestVehicle(float x, float y, float radius);
// The effects' spreading damage: the nearest feature not destroyed within `radius` feet of the
// point (horizontally) gets the same debris damage message; true when one was in reach.
bool DamageNearestFeature(const float position[3], float radius);
