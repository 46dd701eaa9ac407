/*
 * Holds the table of callbacks through which features reach the display, sound, recorder and
 * network, and carries a feature through its life from set-up to waking and sleeping. Each
 * featurehook function copies the table under a lock, then calls its hook with the lock released,
 * or falls back to a report and a neutral result. Init gives the feature its strength, flags and
 * heading; Wake puts it on the ground, lists it with the driver and picks its textures; Sleep
 * takes it out again. Strength and status set here are what the damage code later works on.
 */
#include "sim/core/objects/SimFeature.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <utility>

#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "platform/Time.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimFeatureHooks.h"
#include "sim/core/objects/SimGeometry.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuEntityType.h"

namespace {

// The runway number texture sets by the runway's heading in tens of degrees (heading + 180).
constexpr int kRunwaySets[37] = {37, 0,  1,  4,  4,  5,  5,  6,  6,  7,  8,  8,  9,  10, 10, 16, 13, 16, 17,
                                 20, 21, 24, 24, 25, 25, 26, 26, 27, 28, 28, 29, 0,  30, 36, 33, 36, 37};

// Class-table kinds that choose texture sets: features with an objective's texture list, runways.
constexpr int kListedType = 11, kListedSubtype = 41;
constexpr int kRunwayType = 30, kRunwaySubtype = 10, kRunwayOtherSubtype = 11;

constexpr int kLightEffect = 100;

// Held just long enough to copy the table in or out, not while a hook runs.
std::mutex gHooksLock;
SimFeatureHooks gHooks;

}  // namespace

// Replaces the whole table, so a field left null switches that hook off. To change one hook, start
// from CurrentSimFeatureHooks(), alter the field and set the result.
void SetSimFeatureHooks(const SimFeatureHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  gHooks = hooks;
}
SimFeatureHooks CurrentSimFeatureHooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

namespace featurehook {

// Returns a copy, so a hook may itself call SetSimFeatureHooks: std::mutex is not recursive, and
// calling hooks under the lock would deadlock there.
SimFeatureHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

void AddEffect(const FeatureEffect& effect) {
  // The functions below share this shape: the copy lives as long as the if statement, and
  // returning the hook's result leaves the report to the unset case.
  if (const SimFeatureHooks hooks = Hooks(); hooks.addEffect != nullptr) return hooks.addEffect(effect);
  NotBuiltYet("OTWDriverClass::AddSfxRequest");
}

void AddTimed(SimBaseClass* feature) {
  if (const SimFeatureHooks hooks = Hooks(); hooks.addTimed != nullptr) return hooks.addTimed(feature);
  NotBuiltYet("OTWDriverClass timed drawables");
}

void RemoveTimed(SimBaseClass* feature) {
  if (const SimFeatureHooks hooks = Hooks(); hooks.removeTimed != nullptr) return hooks.removeTimed(feature);
  NotBuiltYet("OTWDriverClass timed drawables");
}

void RebuildVisual(SimBaseClass* feature) {
  if (const SimFeatureHooks hooks = Hooks(); hooks.rebuildVisual != nullptr) return hooks.rebuildVisual(feature);
  NotBuiltYet("OTWDriverClass::CreateVisualObject");
}

void SetTextureSet(SimBaseClass* feature, int set) {
  if (const SimFeatureHooks hooks = Hooks(); hooks.setTextureSet != nullptr) return hooks.setTextureSet(feature, set);
  NotBuiltYet("ObjectInstance::SetTextureSet");
}

void ResetDynamicParts(SimBaseClass* feature) {
  if (const SimFeatureHooks hooks = Hooks(); hooks.resetDynamicParts != nullptr) return hooks.resetDynamicParts(feature);
  NotBuiltYet("DrawableBSP dynamic parts");
}

int LightCount(SimBaseClass* feature) {
  if (const SimFeatureHooks hooks = Hooks(); hooks.lightCount != nullptr) return hooks.lightCount(feature);
  NotBuiltYet("ObjectLOD lights");
  // With no lights reported, the light loop in Wake adds nothing.
  return 0;
}

bool BoundingBox(SimBaseClass* feature, float box[6]) {
  if (const SimFeatureHooks hooks = Hooks(); hooks.boundingBox != nullptr) return hooks.boundingBox(feature, box);
  NotBuiltYet("DrawableBSP bounding box");
  // The box is left unwritten here, so the caller has to fill in its own when the answer is false.
  return false;
}

void RemoveDrawable(SimDrawable* drawable) {
  // The hook gets a plain pointer; ownership stays with the feature, which frees the drawable
  // after this returns.
  if (const SimFeatureHooks hooks = Hooks(); hooks.removeDrawable != nullptr) return hooks.removeDrawable(drawable);
  NotBuiltYet("OTWDriverClass::RemoveObject of a feature's second drawable");
}

void PlaySoundAt(int id, float x, float y, float z) {
  if (const SimFeatureHooks hooks = Hooks(); hooks.playSoundAt != nullptr) return hooks.playSoundAt(id, x, y, z);
  NotBuiltYet("PlaySfxAtPos");
}

int ObjectiveTextureSet(VortanEntity* objective, int feature) {
  if (const SimFeatureHooks hooks = Hooks(); hooks.objectiveTextureSet != nullptr) {
    return hooks.objectiveTextureSet(objective, feature);
  }
  NotBuiltYet("ObjectiveClass feature texture list");
  return 0;
}

float RadarRange(int radarType) {
  if (const SimFeatureHooks hooks = Hooks(); hooks.radarRange != nullptr) return hooks.radarRange(radarType);
  NotBuiltYet("RadarDataTable range");
  return 0.0f;
}

void RecordStatus(SimBaseClass* feature, int oldStatus, int newStatus) {
  if (const SimFeatureHooks hooks = Hooks(); hooks.recordStatus != nullptr) {
    return hooks.recordStatus(feature, oldStatus, newStatus);
  }
  NotBuiltYet("ACMI feature status record");
}

void SendDeath(const FeatureDeath& death) {
  if (const SimFeatureHooks hooks = Hooks(); hooks.sendDeath != nullptr) return hooks.sendDeath(death);
  NotBuiltYet("DeathMsg of a feature");
}

void SendDamage(SimBaseClass* target, const SimDamage& damage) {
  if (const SimFeatureHooks hooks = Hooks(); hooks.sendDamage != nullptr) return hooks.sendDamage(target, damage);
  NotBuiltYet("DamageMsg of the debris");
}

}  // namespace featurehook

// InitData is virtual, but a call from this constructor runs no override of a class derived from
// this one, since that part does not exist yet.
SimFeatureClass::SimFeatureClass(uint16_t typeId) : SimStaticClass(typeId) { InitData(); }

SimFeatureClass::SimFeatureClass(platform::ByteReader& stream) : SimStaticClass(stream) {}

// Runs before the members are destroyed, so the display lets go of the drawable while it still
// exists.
SimFeatureClass::~SimFeatureClass() { ReleaseSecondDrawable(); }

const FeatureClassData* SimFeatureClass::ClassData() const {
  const ClassTableEntry* entry = GetClassEntry(Type());
  // The entry's dataPtr is read as the type its dataType names, so the kind must be checked before
  // the cast. Callers take null as no hit points and no radar.
  if (entry == nullptr || entry->dataType != ClassDataKind::feature) return nullptr;
  return static_cast<const FeatureClassData*>(entry->dataPtr);
}

int SimFeatureClass::GetRadarType() const {
  const FeatureClassData* data = ClassData();
  return data != nullptr ? data->RadarType : 0;
}

void SimFeatureClass::InitData() {
  SimBaseClass::InitData();
  const FeatureClassData* data = ClassData();
  const float hitPoints = data != nullptr ? static_cast<float>(data->HitPoints) : 0.0f;
  SetStrength(hitPoints, hitPoints);
  // Without class data the strength is 0 but the ratio still starts at 1, so the feature counts as
  // intact until it is hit.
  strengthRatio_ = 1.0f;
  if (GetRadarType() != 0) SetRdrRange(featurehook::RadarRange(GetRadarType()));
}

void SimFeatureClass::Init(const SimInitData* data) {
  const FeatureClassData* classData = ClassData();
  const float hitPoints = classData != nullptr ? static_cast<float>(classData->HitPoints) : 0.0f;
  SetStrength(hitPoints, hitPoints);
  strengthRatio_ = 1.0f;
  // The least object detail that draws the feature is its class record's.
  detailThreshold_ = classData != nullptr ? classData->Priority : 0;
  SetFlag(SimFlag::onGround);
  // Without creation data the neighbour flags and angles stay as they are, while the strength
  // above is reset regardless and the base class still gets its Init call.
  if (data != nullptr) {
    neighbourFlags_ = static_cast<uint32_t>(data->featureValue);
    SetDelta(0.0f, 0.0f, 0.0f);
    // Only the heading is taken over; pitch and roll are zeroed. The matrix is computed after the
    // angles are set, so that it matches them.
    SetYPR(data->heading, 0.0f, 0.0f);
    SetRotationRates(0.0f, 0.0f, 0.0f);
    CalcTransformMatrix(this);
  }
  SimStaticClass::Init(data);
}

int SimFeatureClass::RunwayTextureSet(float heading) {
  // Heading 0 gives 180 degrees, which rounds to ten-degree step 18 and picks set 17. A heading of
  // -200 degrees leaves -20 after fmod, and the next line makes it 340, step 34.
  double degrees = std::fmod(heading * 180.0 / std::numbers::pi + 180.0, 360.0);
  if (degrees < 0.0) degrees += 360.0;
  const int tens = static_cast<int>(std::floor(degrees / 10.0 + 0.5));
  // Just under 360 degrees rounds up to step 36, the table's last entry, which is why it has 37
  // entries and not 36.
  return kRunwaySets[std::min(tens, 36)];
}

void SimFeatureClass::Wake() {
  // A second Wake would list the feature and add its light effects again.
  if (IsAwake()) return;
  const uint32_t start = platform::GetTickCount();
  SimBaseClass::Wake();
  // The stored height is replaced by the terrain's height under the feature, so x and y must be
  // final by now.
  SetPosition(XPos(), YPos(), simhook::GroundLevel(static_cast<float>(XPos()), static_cast<float>(YPos())));
  const uint32_t placed = platform::GetTickCount();
  // Tested after the base class has woken. A feature without a drawable is not listed with the
  // driver and gets neither lights nor a timed entry.
  if (Drawable() != nullptr) {
    SimDriver.AddFeature(this);
    if ((CreationFlags() & kHasLights) != 0) {
      const int lights = featurehook::LightCount(this);
      for (int light = 0; light < lights; ++light) {
        FeatureEffect effect;
        effect.kind = kLightEffect;
        effect.index = light;
        // The effect carries no position of its own: the object and the light's index say which
        // light is meant.
        effect.object = this;
        effect.count = 2;
        effect.time = 40.0f;
        featurehook::AddEffect(effect);
      }
    }
    if ((CreationFlags() & kTimedDrawable) != 0) featurehook::AddTimed(this);
  }
  const uint32_t listed = platform::GetTickCount();
  if (Drawable() != nullptr) {
    const VuEntityType* kind = EntityType();
    const int type = kind != nullptr ? kind->classInfo[VU_TYPE] : 0;
    const int subtype = kind != nullptr ? kind->classInfo[VU_STYPE] : 0;
    // This texture list belongs to the objective, so the feature needs a campaign object as well
    // as the right class; otherwise its texture set is left alone.
    if (type == kListedType && subtype == kListedSubtype && GetCampaignObject() != nullptr) {
      featurehook::SetTextureSet(this, featurehook::ObjectiveTextureSet(GetCampaignObject(), FeatureIndex()));
    } else if (type == kRunwayType && (subtype == kRunwaySubtype || subtype == kRunwayOtherSubtype)) {
      featurehook::SetTextureSet(this, RunwayTextureSet(Yaw()));
    }
  }
  const uint32_t end = platform::GetTickCount();
  // The three times are placing, then listing with lights, then choosing textures.
  LogPrint(LogCat::campaign, LogLevel::deag, "- FeatureWake #%d times (%d, %d, %d) total %d msec\n", GetCampID(),
           static_cast<int>(placed - start), static_cast<int>(listed - placed), static_cast<int>(end - listed),
           static_cast<int>(end - start));
}

void SimFeatureClass::Sleep() {
  if (!IsAwake()) return;
  const uint32_t start = platform::GetTickCount();
  // Decided by the creation flag alone. BecomeDamaged and BecomeDestroyed also remove the feature
  // from the timed list, so the hook can be called for one that is no longer on it.
  if ((CreationFlags() & kTimedDrawable) != 0) featurehook::RemoveTimed(this);
  ReleaseSecondDrawable();
  const uint32_t released = platform::GetTickCount();
  SimBaseClass::Sleep();
  const uint32_t slept = platform::GetTickCount();
  // Also reached by a feature that Wake did not list for want of a drawable. The log line below
  // still reads the object, so the feature has to outlive its removal from the driver's list.
  SimDriver.RemoveFeature(this);
  const uint32_t end = platform::GetTickCount();
  LogPrint(LogCat::campaign, LogLevel::deag, "+ FeatureSleep #%d times (%d, %d, %d) total %d\n", GetCampID(),
           static_cast<int>(released - start), static_cast<int>(slept - released), static_cast<int>(end - slept),
           static_cast<int>(end - start));
}

void SimFeatureClass::SetSecondDrawable(std::unique_ptr<SimDrawable> drawable) {
  // The old drawable is taken off the display before the new one replaces it. Passing null simply
  // clears the slot.
  ReleaseSecondDrawable();
  secondDrawable_ = std::move(drawable);
}

void SimFeatureClass::ReleaseSecondDrawable() {
  if (!secondDrawable_) return;
  // The display must drop its pointer first; after reset() that pointer would dangle.
  featurehook::RemoveDrawable(secondDrawable_.get());
  secondDrawable_.reset();
}

void SimFeatureClass::RefreshVisual() {
  if (IsNeverDrawn()) return;
  // The rebuild comes before the texture set, so that the set lands on the model that stays.
  // Callers change the status bits first, because the look is chosen from them.
  if (IsAwake()) featurehook::RebuildVisual(this);
  if (FeatureStatus() == kDamaged && Drawable() != nullptr) featurehook::SetTextureSet(this, 1);
}
