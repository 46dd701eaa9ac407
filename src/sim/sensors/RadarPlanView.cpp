/*
 * Turns world positions into what a plan-view radar page draws, and decides which objects qualify
 * for it. A caller filters an object, takes its horizontal offset from the platform and passes
 * that to HeadingUp for the symbol's place; PointFromHeadingUp runs the same rotation backwards
 * for a cursor. World axes are x north, y east and z down, in feet, and angles are radians except
 * the bullseye bearing. Only MovedOrigin holds state, the renderer's transform, for as long as it
 * lives.
 */
#include "sim/sensors/RadarPlanView.h"

#include <cmath>

#include "campaign/Campaign.h"
#include "campaign/objectives/Objective.h"
#include "graphics/render/Display2D.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/VortanSendMessage.h"

namespace planview {
namespace {

// Creation flag of static objects the radars never show.
constexpr uint32_t kHiddenStatic = 0x20;
// An objective's feature valued below this is not worth showing.
constexpr int kLeastFeatureValue = 16;
// Class-key sub-types of bridge spans.
constexpr int kBridgeSubType = 6;
constexpr int kBridgeSubType2 = 16;
constexpr float kArrowHalfWidth = 0.0433f;
constexpr float kArrowHalfHeight = 0.0375f;

const VortanEntity* AsVortan(const VuEntity* object) { return static_cast<const VortanEntity*>(object); }

const ClassTableEntry* ClassOf(const VuEntity* object) { return object != nullptr ? GetClassEntry(object->Type()) : nullptr; }

// Answers true only for a feature whose owning objective rates it below the limit. Anything else,
// including a feature with no owner or with an owner that is no objective, answers false and so
// passes this filter.
bool UnvaluedObjectiveFeature(const VuEntity* object) {
  const auto* feature = dynamic_cast<const SimFeatureClass*>(object);
  if (feature == nullptr) return false;
  VortanEntity* owner = feature->GetCampaignObject();
  if (owner == nullptr || !owner->IsObjective()) return false;
  return static_cast<const ObjectiveClass*>(owner)->GetFeatureValue(feature->FeatureIndex()) < kLeastFeatureValue;
}

}  // namespace

Offset HorizontalOffset(const VuEntity* platform, const VuEntity* object) {
  Offset o;
  o.dx = static_cast<float>(object->XPos() - platform->XPos());
  o.dy = static_cast<float>(object->YPos() - platform->YPos());
  o.distance = std::sqrt(o.dx * o.dx + o.dy * o.dy);
  return o;
}

// With yaw at 90 degrees (c = 0, s = 1) an object 1000 ft north gives x = -1000 and y = 0 before
// scaling: it lies to the left of a platform that heads east.
void HeadingUp(float yaw, const Offset& offset, float scale, float* x, float* y) {
  const float c = std::cos(yaw), s = std::sin(yaw);
  *x = (c * offset.dy - s * offset.dx) * scale;
  *y = (s * offset.dy + c * offset.dx) * scale;
}

// Uses the transpose of HeadingUp's rotation and adds the platform's position. If a sign changes
// in one, the other must follow, or a cursor would no longer point at the symbol under it.
void PointFromHeadingUp(const VuEntity* platform, float along, float across, float* x, float* y) {
  const float c = std::cos(platform->Yaw()), s = std::sin(platform->Yaw());
  *x = static_cast<float>(platform->XPos()) + c * along - s * across;
  *y = static_cast<float>(platform->YPos()) + s * along + c * across;
}

bool IsAirObject(const VuEntity* object, bool missilesToo) {
  if (object == nullptr) return false;
  const VortanEntity* o = AsVortan(object);
  return !o->OnGround() && (missilesToo || !o->IsMissile()) && !o->IsBomb() && !o->IsEject();
}

int Relation(const VuEntity* platform, const VuEntity* object) {
  return TeamRelations(AsVortan(platform)->GetTeam(), AsVortan(object)->GetTeam());
}

bool IsEnemy(const VuEntity* platform, const VuEntity* object) { return Relation(platform, object) >= kFirstEnemyRelation; }

bool IsGroundObject(const VuEntity* object, bool features, bool staticTest) {
  const auto* sim = dynamic_cast<const SimBaseClass*>(object);
  if (sim == nullptr || !sim->IsSimEntity() || !sim->OnGround()) return false;
  if ((features || staticTest) && sim->IsStatic() && (sim->CreationFlags() & kHiddenStatic) != 0) return false;
  if (features && UnvaluedObjectiveFeature(sim)) return false;
  return sim->IsAwake() && !sim->IsMissile() && !sim->IsBomb();
}

float CosineOffNose(const SimBaseClass* platform, const VuEntity* object) {
  const float* forward = platform->Dmx();
  const float dx = static_cast<float>(object->XPos() - platform->XPos());
  const float dy = static_cast<float>(object->YPos() - platform->YPos());
  const float dz = static_cast<float>(object->ZPos() - platform->ZPos());
  const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
  // At zero distance there is no direction to measure; 1 counts the object as dead ahead and
  // avoids the division.
  if (length <= 0.0f) return 1.0f;
  return (forward[0] * dx + forward[1] * dy + forward[2] * dz) / length;
}

void WriteRelValues(SimMoverClass* platform, SimTargetEntry* lock) {
  SimTargetLocalData& ld = *lock->LocalData();
  CalcRelValues(platform, lock->BaseData(), &ld.az, &ld.el, &ld.ata, &ld.ataFrom, &ld.droll);
}

// As z grows downward, a platform at z = -10000 over ground at z = -1000 has a height term of
// -9000, and the elevation comes out negative, below the horizon. Yaw and pitch are then taken off
// to make both angles relative to the platform.
void SeekerAtGroundPoint(const SimBaseClass* platform, float x, float y, float* az, float* el) {
  const float ground = simhook::GroundLevel(x, y);
  const float dx = x - static_cast<float>(platform->XPos());
  const float dy = y - static_cast<float>(platform->YPos());
  *az = std::atan2(dy, dx) - platform->Yaw();
  *el = std::atan2(static_cast<float>(platform->ZPos()) - ground, std::sqrt(dx * dx + dy * dy)) - platform->Pitch();
}

void FromBullseye(float x, float y, float* bearing, float* rangeNm) {
  float bx = 0.0f, by = 0.0f;
  TheCampaign.GetBullseyeFeet(&bx, &by);
  const float dx = x - bx, dy = y - by;
  float degrees = std::atan2(dy, dx) * kRadToDeg;
  // The arctangent lies within -180 to 180, so -90 becomes 270. Values from -0.6 up to 0 stay as
  // they are: -0.3 is returned as -0.3, but -0.7 as 359.3.
  if (degrees < -0.6f) degrees += 360.0f;
  *bearing = degrees;
  *rangeNm = std::sqrt(dx * dx + dy * dy) * kNmPerFoot;
}

const char* VehicleName(const VuEntity* object) {
  const ClassTableEntry* entry = ClassOf(object);
  if (entry == nullptr || entry->dataType != ClassDataKind::vehicle || entry->dataPtr == nullptr) return nullptr;
  return static_cast<const VehicleClassData*>(entry->dataPtr)->NameText;
}

const char* LockLabel(const VuEntity* object, bool bridges) {
  if (const char* name = VehicleName(object)) return name;
  const ClassTableEntry* entry = ClassOf(object);
  if (entry == nullptr) return "---";
  const int subType = entry->vuClassData.classInfo[VU_STYPE];
  if (bridges && (subType == kBridgeSubType || subType == kBridgeSubType2)) return "BRDG";
  return entry->dataType == ClassDataKind::feature ? "BLDG" : "---";
}

void FilledSquare(Display2D* display, float x, float y, float half) {
  display->Triangle(x - half, y - half, x + half, y - half, x + half, y + half);
  display->Triangle(x - half, y - half, x + half, y + half, x - half, y + half);
}

void FilledArrow(Display2D* display, float x, float y, bool up) {
  // The sign of h turns the arrow over: the apex is at y + h and the base at y - h, so a negative
  // h puts the apex below.
  const float h = up ? kArrowHalfHeight : -kArrowHalfHeight;
  display->Triangle(x, y + h, x + kArrowHalfWidth, y - h, x - kArrowHalfWidth, y - h);
}

// The transform must be saved before the two adjustments, since the destructor puts back exactly
// this copy. Nested instances have to end in reverse order, which scopes ensure, and the display
// must outlive them.
MovedOrigin::MovedOrigin(Display2D* display, float x, float y, float angle) : display_(display) {
  display_->SaveTransform(&saved_);
  display_->AdjustOriginInViewport(x, y);
  if (angle != 0.0f) display_->AdjustRotationAboutOrigin(angle);
}

MovedOrigin::~MovedOrigin() { display_->RestoreTransform(&saved_); }

}  // namespace planview
