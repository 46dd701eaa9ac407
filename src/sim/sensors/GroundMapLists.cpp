// The ground map's two lists (features for GM, moving targets for GMT and SEA): their twice-a-
// second rebuilds from the sim driver's collections with each object's return strength, and what
// the scope does with them: the nearest object to the cursor, the marks the painting renderer
// paints, and the symbols of a display that paints no map.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "campaign/units/base/Unit.h"
#include "graphics/render/Display2D.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/RadarPlanView.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuEntity.h"

namespace {

// Scores every object of the driver's collections by radar return and keeps the strong ones as
// linked entries that hold a reference on their object between rebuilds. UpdateGroundLists drives
// this: each list has its own time stamp, and a due list is rebuilt by RebuildGroundList, which
// asks GroundReturn for a strength and moves surviving entries into the new list. The scope side
// reads the same lists through GMPlace, which turns a world position into patch units from -1 to 1
// for both GMNearest and GMFanCheck. Either side may set or drop the radar's lock, which also
// moves the map centre or cursor.
constexpr uint32_t kRebuildMs = 500;
constexpr double kEarthRadius = 2.09257e7;
// Slightly above the square of the radius constant, so at altitude 0 the difference in
// GroundRadarHorizon comes out negative and its zero branch is taken.
constexpr double kEarthRadiusSquared = 4.3788493e14;
constexpr uint32_t kHiddenStatic = 0x20;
// This is 50 to the fourth power, so a campaign object gives the same feature return as a drawable
// of radius 50 at the same distance.
constexpr float kCampaignFeatureStrength = 6.25e6f;
constexpr float kCampaignMoverSize = 50.0f;

const VortanEntity* AsVortan(const VuEntity* e) { return static_cast<const VortanEntity*>(e); }

// Null means a campaign entity (or no entity), and GroundReturn picks its formulas by that.
const SimBaseClass* AsSim(const VuEntity* e) {
  const VortanEntity* v = AsVortan(e);
  return v != nullptr && v->IsSimEntity() ? static_cast<const SimBaseClass*>(e) : nullptr;
}

// A sim object counts as awake while it has its drawable in the scene.
bool AwakeWithDrawable(const SimBaseClass* sim) { return sim->IsAwake() && sim->Drawable() != nullptr; }

// The objects of the collection in entity-id order.
std::vector<VuEntity*> InIdOrder(VuFilteredHashTable* collection) {
  std::vector<VuEntity*> objects;
  planview::ForEachInCollection(collection, [&](VuEntity* e) { objects.push_back(e); });
  std::sort(objects.begin(), objects.end(), [](const VuEntity* a, const VuEntity* b) { return a->Id() < b->Id(); });
  return objects;
}

}  // namespace

// --- Entries and lists ---

GMTargetEntry::GMTargetEntry(VuEntity* entity) : object(entity) {
  if (object != nullptr) VuReferenceEntity(object);
}

GMTargetEntry::~GMTargetEntry() {
  if (object != nullptr) VuDeReferenceEntity(object);
}

// The entry may be gone when this returns, so a caller that gave up its reference must not touch
// it again.
void GMTargetEntry::Release() {
  if (--refCount <= 0) delete this;
}

int GMTargetList::Count() const {
  int n = 0;
  for (const GMTargetEntry* e = head; e != nullptr; e = e->next) ++n;
  return n;
}

GMTargetEntry* GMTargetList::Append(VuEntity* object) {
  auto* entry = new GMTargetEntry(object);
  entry->prev = tail;
  if (tail != nullptr) {
    tail->next = entry;
  } else {
    head = entry;
  }
  tail = entry;
  return entry;
}

void GMTargetList::Remove(GMTargetEntry* entry) {
  // Unlinking comes first because Release may free the entry, and Unlink still has to read its
  // neighbours.
  Unlink(entry);
  entry->Release();
}

// The entry must be on this very list: a missing neighbour is taken to mean the list's own head or
// tail, which is then overwritten.
void GMTargetList::Unlink(GMTargetEntry* entry) {
  if (entry->prev != nullptr) {
    entry->prev->next = entry->next;
  } else {
    head = entry->next;
  }
  if (entry->next != nullptr) {
    entry->next->prev = entry->prev;
  } else {
    tail = entry->prev;
  }
  entry->prev = entry->next = nullptr;
}

// Takes over the reference the caller kept from Unlink, so the count stays as it is. The entry
// must be on no list, since its links are overwritten.
void GMTargetList::Adopt(GMTargetEntry* entry) {
  entry->prev = tail;
  entry->next = nullptr;
  if (tail != nullptr) {
    tail->next = entry;
  } else {
    head = entry;
  }
  tail = entry;
}

void GMTargetList::Swap(GMTargetList& other) {
  std::swap(head, other.head);
  std::swap(tail, other.tail);
}

void GMTargetList::ReleaseAll() {
  while (head != nullptr) Remove(head);
}

// --- Return strengths ---

float GroundRadarHorizon(float altitude) {
  // Distance to the horizon by Pythagoras: the root of (radius + altitude) squared less radius
  // squared. At 10000 ft that is about 647000 ft.
  const double r = kEarthRadius + static_cast<double>(altitude);
  const double span = r * r - kEarthRadiusSquared;
  return span > 0.0 ? static_cast<float>(std::sqrt(span)) : 0.0f;
}

// Returns 0 for what the radar cannot show, otherwise a strength that falls with distance and
// grows as the patch shrinks. A feature of radius 20 at 60000 ft with a patch of half the range
// gives 160000 / 60000 * 2 = 5.3, and twice that with a patch of a quarter of the range.
float FireControlRadarClass::GroundReturn(const VuEntity* object, bool features, bool combinedPass) const {
  if (!IsPowered() || platform == nullptr || object == nullptr) return 0.0f;
  const VortanEntity* v = AsVortan(object);
  if (!v->OnGround()) return 0.0f;
  const SimBaseClass* sim = AsSim(object);
  if (features && sim != nullptr && sim->IsStatic() && (sim->CreationFlags() & kHiddenStatic) != 0) return 0.0f;
  const float dx = static_cast<float>(object->XPos() - platform->XPos());
  const float dy = static_cast<float>(object->YPos() - platform->YPos());
  const float dz = static_cast<float>(object->ZPos() - platform->ZPos());
  // An object at the aircraft's own position is taken a foot away.
  const float distance = std::max(std::sqrt(dx * dx + dy * dy + dz * dz), 1.0f);
  // World z points down, so the altitude is the negated z.
  if (distance >= GroundRadarHorizon(-static_cast<float>(platform->ZPos()))) return 0.0f;
  const float R = displayRange * kFeetPerNm, s = gmPatchHalf > 0.0f ? gmPatchHalf : R / 2.0f;
  const bool realistic = IsAGRealistic();
  float w = 0.0f;
  if (features) {
    if (sim != nullptr) {
      // Under the realistic rules, objects from the combined collection that move faster than 1
      // are left out of the feature list.
      if (AwakeWithDrawable(sim) && !(realistic && combinedPass && sim->GetSpeed() > 1.0f)) {
        const float r = sim->Drawable()->Radius();
        w = r * r * r * r / distance * R / s;
      }
    } else if (!(realistic && combinedPass && (v->GetSpeed() > 1.0f || EmptyBattalion(v)))) {
      w = kCampaignFeatureStrength / distance * R / s;
    }
  } else {
    float size = 0.0f;
    // Without the realistic rules speed plays no part, so parked objects are listed among the
    // movers too.
    if (!realistic) {
      if (sim != nullptr) {
        size = AwakeWithDrawable(sim) ? 2.0f * sim->Drawable()->Radius() : 0.0f;
      } else {
        size = kCampaignMoverSize;
      }
    } else if (sim != nullptr) {
      const float speed = sim->GetSpeed();
      if (speed > g_fGMTMinSpeed && speed < g_fGMTMaxSpeed && AwakeWithDrawable(sim)) size = 2.0f * sim->Drawable()->Radius();
    } else if (v->GetSpeed() != 0.0f && !EmptyBattalion(v)) {
      size = kCampaignMoverSize;
    }
    // The fifth power makes size dominate: at 60000 ft with R / s = 2, size 10 gives 3.3 while
    // size 8 gives only 1.1.
    w = size * size * size * size * size / distance * R / s;
  }
  // RebuildGroundList discards anything of 0.8 or less, so the costlier sector and terrain tests
  // are spent only on returns that can matter.
  if (w > 0.8f) {
    const float yaw = platform->Yaw();
    const float forward = std::cos(yaw) * dx + std::sin(yaw) * dy;
    const float side = -std::sin(yaw) * dx + std::cos(yaw) * dy;
    // Keeps what lies within about 63 degrees of the nose, where forward exceeds half the sideways
    // offset. The negated comparison also turns away a NaN.
    if (!(forward > 0.5f * std::fabs(side))) return 0.0f;
    // Campaign objects on the moving list skip the terrain test and can be listed behind a hill.
    if ((features || sim != nullptr) &&
        !simhook::TerrainLineOfSight(platform, const_cast<VuEntity*>(object))) {
      return 0.0f;
    }
  }
  return w;
}

// A battalion none of whose vehicle slots holds a vehicle the ground map shows: the slots are empty
// or hold the excluded kind (domain 3 or 4, class 7, type 1, subtype 1).
bool FireControlRadarClass::EmptyBattalion(const VortanEntity* entity) {
  // False for anything but a battalion, so other units are never treated as empty. A battalion
  // with no used slots falls through the loop and counts as empty.
  if (!entity->IsBattalion()) return false;
  const auto* unit = dynamic_cast<const UnitClass*>(entity);
  if (unit == nullptr) return false;
  for (int slot = 0; slot < unit->UsedSlots(); ++slot) {
    if (unit->GetNumVehicles(slot) <= 0) continue;
    const ClassTableEntry* type = GetClassEntry(unit->GetSlotVehicleType(slot) + 100);
    if (type == nullptr) continue;
    const uint8_t* k = type->vuClassData.classInfo;
    const bool excluded = (k[VU_DOMAIN] == 3 || k[VU_DOMAIN] == 4) && k[VU_CLASS] == 7 && k[VU_TYPE] == 1 && k[VU_STYPE] == 1;
    if (!excluded) return false;
  }
  return true;
}

// Builds the new list aside and swaps it in at the end. The feature list walks its own collection
// first and, under the realistic rules, the combined one after it; the moving list walks the
// combined one alone.
void FireControlRadarClass::RebuildGroundList(GMTargetList& list, bool features) {
  std::vector<VuEntity*> walk = InIdOrder(features ? SimDriver.SimDcombf : SimDriver.SimDcomb);
  // Index in the walk where the objects of the combined collection begin.
  const size_t combinedFrom = features ? walk.size() : 0;
  const bool secondPass = features && IsAGRealistic();
  if (secondPass) {
    const std::vector<VuEntity*> more = InIdOrder(SimDriver.SimDcomb);
    walk.insert(walk.end(), more.begin(), more.end());
  }
  // The old entries by object, to keep those still seen (with their reference) in the new order.
  std::vector<std::pair<const VuEntity*, GMTargetEntry*>> old;
  for (GMTargetEntry* e = list.First(); e != nullptr; e = e->next) old.emplace_back(e->object, e);
  std::sort(old.begin(), old.end());
  const auto find = [&old](const VuEntity* object) -> GMTargetEntry* {
    const auto at = std::lower_bound(old.begin(), old.end(), std::make_pair(object, static_cast<GMTargetEntry*>(nullptr)));
    return at != old.end() && at->first == object ? at->second : nullptr;
  };
  // What the first pass listed, so that an object in both collections is listed once.
  std::vector<const VuEntity*> firstPass;
  GMTargetList rebuilt;
  for (size_t i = 0; i < walk.size(); ++i) {
    VuEntity* object = walk[i];
    // The binary search below needs pointer order, while the first pass pushed in id order. One
    // sort at the boundary is enough because the second pass adds nothing to this vector.
    if (secondPass && i == combinedFrom) std::sort(firstPass.begin(), firstPass.end());
    const bool combinedPass = !features || i >= combinedFrom;
    // Besides avoiding a double listing, this keeps an entry already moved to the rebuilt list
    // from being unlinked through the old one, which could spoil either list's ends.
    if (secondPass && combinedPass && std::binary_search(firstPass.begin(), firstPass.end(), object)) continue;
    const float w = GroundReturn(object, features, features && combinedPass);
    GMTargetEntry* kept = find(object);
    // Two thresholds keep an object near the limit from flickering: at 0.9 a listed object stays,
    // but an unlisted one has to exceed 1.0 to come in.
    if (kept != nullptr && kept->object != nullptr && w > 0.8f) {
      list.Unlink(kept);
      rebuilt.Adopt(kept);
    } else if (kept == nullptr && w > 1.0f) {
      rebuilt.Append(object);
    } else {
      continue;
    }
    if (secondPass && !combinedPass) firstPass.push_back(object);
  }
  // Entries left on the old list are no longer seen.
  list.ReleaseAll();
  // The local list receives the emptied one, so its destructor has nothing to release.
  list.Swap(rebuilt);
}

// Lists come first, then lock checks, then the designation, so a designate command searches the
// fresh list and the designated point reflects any lock just set or dropped.
void FireControlRadarClass::UpdateGroundLists() {
  const uint32_t now = gSimElapsedMs.load();
  // The unsigned difference stays right when the millisecond counter wraps round.
  if (now - featureListTime > kRebuildMs) {
    RebuildGroundList(featureList, true);
    featureListTime = now;
  }
  if (now - movingListTime > kRebuildMs) {
    RebuildGroundList(movingList, false);
    movingListTime = now;
  }
  if (IsSOI() && dropTrackCmd != 0) DropGroundLock();
  if (IsAGRealistic() && lockedTarget != nullptr && lockedTarget->BaseData() != nullptr) {
    const VortanEntity* lock = AsVortan(lockedTarget->BaseData());
    const float speed = lock->GetSpeed();
    const bool sim = lock->IsSimEntity();
    // A lock must still suit the mode. In GMT a sim target is dropped outside the speed limits and
    // a campaign target once it stops; in GM a target is dropped once it moves. A speed exactly on
    // a GMT limit keeps the lock, although the list would not admit it.
    if (mode == GMT && ((sim && (speed < g_fGMTMinSpeed || speed > g_fGMTMaxSpeed)) || (!sim && speed <= 0.0f))) {
      DropGroundLock();
    } else if (mode == GM && ((sim && speed > 1.0f) || (!sim && speed > 0.0f))) {
      DropGroundLock();
    }
  }
  if (lockedTarget != nullptr && platform != nullptr) CalcRelGeom(platform, lockedTarget, nullptr, 1.0f);
  if (designateCmd != 0) FindNearestGroundObject(ModeGroundList());
  GetGMCursorPosition(&gmDesignation[0], &gmDesignation[1]);
  gmDesignation[2] = 0.0f;
}

// --- Placement on the scope ---

void FireControlRadarClass::GMPlacementCentre(float* cx, float* cy) const {
  const float a = gm.scopeAngle;
  *cx = gm.centerX;
  *cy = gm.centerY;
  // In the normal view the patch lies ahead of the aircraft along the scope angle; the expanded
  // views use the map centre itself.
  if ((flags & kNorm) != 0) {
    *cx = gm.ownX + std::cos(a) * ScopeSide();
    *cy = gm.ownY + std::sin(a) * ScopeSide();
  }
}

// Gives the object's place with X to the right and Y ahead, or false, with the outputs untouched,
// when it is outside the square patch. With scope angle 0 and a patch of 60000, an object 30000
// along world x and 15000 along world y lands at X 0.25, Y 0.5.
bool FireControlRadarClass::GMPlace(const GMTargetEntry& e, float* X, float* Y) const {
  const float s = gmPatchHalf;
  if (e.object == nullptr || s <= 0.0f) return false;
  const float a = gm.scopeAngle;
  float cx = 0.0f, cy = 0.0f;
  GMPlacementCentre(&cx, &cy);
  const float dx = static_cast<float>(e.object->XPos()) - cx, dy = static_cast<float>(e.object->YPos()) - cy;
  const float u = -std::sin(a) * dx + std::cos(a) * dy, v = std::cos(a) * dx + std::sin(a) * dy;
  if (std::fabs(u) > s || std::fabs(v) > s) return false;
  *X = u / s;
  *Y = v / s;
  return true;
}

void FireControlRadarClass::GMNearest(GMTargetList& list, bool lock) {
  float bound = 0.05f;
  VuEntity* nearest = nullptr;
  for (GMTargetEntry* e = list.First(); e != nullptr; e = e->next) {
    float X = 0.0f, Y = 0.0f;
    if (!GMPlace(*e, &X, &Y)) continue;
    // In the normal view the search box surrounds the cursor; in the expanded views it surrounds
    // the middle of the scope.
    if ((flags & kNorm) != 0) {
      X -= gm.cursorX;
      Y -= gm.cursorY;
    }
    if (std::fabs(X) < bound && std::fabs(Y) < bound) {
      nearest = e->object;
      cursorTargetId = nearest->Id();
      bound = std::min(std::fabs(X), std::fabs(Y));
    }
  }
  // Locking waits until the walk is over, because it can move the centre and cursor that the
  // placement uses.
  if (lock && nearest != nullptr) SetGroundLock(nearest);
}

void FireControlRadarClass::FindNearestGroundObject(GMTargetList& list) { GMNearest(list, designateCmd != 0); }

void FireControlRadarClass::GMFanCheck(GMTargetList& list, GMPaintMarks* marks) {
  // With a realistic lock nothing is painted, but the walk still runs to check the lock against
  // the fan.
  const bool paint = !IsAGRealistic() || lockedTarget == nullptr;
  const VuEntity* lock = lockedTarget != nullptr ? lockedTarget->BaseData() : nullptr;
  bool lockOutside = false;
  float cx = 0.0f, cy = 0.0f;
  GMPlacementCentre(&cx, &cy);
  for (GMTargetEntry* e = list.First(); e != nullptr; e = e->next) {
    float X = 0.0f, Y = 0.0f;
    if (!GMPlace(*e, &X, &Y)) continue;
    // The symbols leave out what lies farther than the patch from the centre on a world axis.
    if (marks == nullptr && (std::fabs(static_cast<float>(e->object->XPos()) - cx) > gmPatchHalf ||
                             std::fabs(static_cast<float>(e->object->YPos()) - cy) > gmPatchHalf)) {
      continue;
    }
    // The fan opens from (0, -1) to about 60 degrees each side. At X 1, Y -0.5 the ratio is 0.5,
    // which is outside. The small addend avoids dividing by zero on the centre line.
    const bool inFan = (Y + 1.0f) / (std::fabs(X) + 0.001f) > 0.57f;
    if (!inFan) {
      if (e->object == lock) lockOutside = true;
      continue;
    }
    if (!paint) continue;
    if (marks != nullptr) {
      const SimBaseClass* sim = AsSim(e->object);
      marks->push_back({e->object, static_cast<float>(e->object->XPos()), static_cast<float>(e->object->YPos()),
                        sim != nullptr && AwakeWithDrawable(sim)});
    } else if (display != nullptr) {
      const planview::MovedOrigin at(display, X, Y);
      DrawSymbol(21, 0.0f, 0);
    }
  }
  // Dropped only after the loop, since it can move the centre and so shift the placement of the
  // remaining entries.
  if (lockOutside) DropGroundLock();
  GMNearest(list, false);
}

void FireControlRadarClass::MarkGroundFeatures(GMPaintMarks* marks) { GMFanCheck(ModeGroundList(), marks); }

// Draws whichever list it is given; DrawGMScope passes the current mode's list, features included.
void FireControlRadarClass::DrawMovingTargets(GMTargetList& list) { GMFanCheck(list, nullptr); }
