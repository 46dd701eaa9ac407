/*
 * Draws a bridge in three passes, deck segments, then guests, then second models, so that vehicles
 * come between the deck and what is drawn over it. UpdateCallback refreshes the ranges and then
 * exchanges vehicles with the surrounding display list; SortCallback later orders both inner
 * lists, which the passes follow. The draw with a terrain level first settles the bridge and its
 * segments on the ground.
 */
#include "graphics/drawables/DrawableBridge.h"

#include <cmath>

#include "graphics/drawables/DrawableBridgeSegment.h"
#include "graphics/drawables/DrawableGroundVehicle.h"
#include "graphics/otw/RenderOTW.h"

DrawableBridge::DrawableBridge(float s)
    : DrawableContainer(s, kBridge, &DrawableBridge::UpdateCallback, &DrawableBridge::SortCallback) {}

void DrawableBridge::AddSegment(DrawableBridgeSegment* segment) {
  GrowBy(*segment);
  segments_.InsertObject(segment);
}

// Only x and y are compared; the object's height plays no part.
bool DrawableBridge::IsOnBridge(const DrawableObject* object) const { return Footprint().Covers(object->X(), object->Y()); }

float DrawableBridge::GetBridgeHeight(float x, float y, Tpoint* normal) const {
  for (const DrawableObject* o = segments_.Head(); o != nullptr; o = o->Next()) {
    Tpoint point{x, y, 0.0f};
    if (static_cast<const DrawableBridgeSegment*>(o)->GetHeight(&point, normal) != 0) return point.z;
  }
  if (normal != nullptr) *normal = Tpoint{0.0f, 0.0f, -1.0f};
  return Z();
}

void DrawableBridge::SampleGround(RenderOTW* renderer, int terrainLevel) {
  // Nothing moves until a new sample is due. Then the bridge and all its segments get the same z,
  // which is also GetBridgeHeight's fallback.
  if (!GroundSampleDue(terrainLevel, lastTerrainLevel_, &resampleTime)) return;
  const float z = renderer->Viewpoint()->GetGroundLevel(positionX, positionY);
  positionZ = z;
  position.z = z;
  lastTerrainLevel_ = terrainLevel;
  for (DrawableObject* o = segments_.Head(); o != nullptr; o = o->Next()) static_cast<DrawableBridgeSegment*>(o)->SetZ(z);
}

void DrawableBridge::Draw(RenderOTW* renderer, int terrainLevel) {
  SampleGround(renderer, terrainLevel);
  for (DrawableObject* o = segments_.Head(); o != nullptr; o = o->Next()) {
    // The qualified call bypasses any override in the segment class; SampleGround has already set
    // the segment's z.
    static_cast<DrawableBridgeSegment*>(o)->DrawableBSP::Draw(renderer, terrainLevel);
  }
  for (DrawableObject* o = guests_.Head(); o != nullptr; o = o->Next()) o->Draw(renderer, terrainLevel);
  for (DrawableObject* o = segments_.Head(); o != nullptr; o = o->Next()) {
    if (DrawableBSP* second = static_cast<DrawableBridgeSegment*>(o)->SecondModel()) second->Draw(renderer, terrainLevel);
  }
}

void DrawableBridge::Draw(RenderOTW* renderer) {
  for (DrawableObject* o = segments_.Head(); o != nullptr; o = o->Next()) o->Draw(renderer);
  for (DrawableObject* o = guests_.Head(); o != nullptr; o = o->Next()) o->Draw(renderer);
  for (DrawableObject* o = segments_.Head(); o != nullptr; o = o->Next()) {
    if (DrawableBSP* second = static_cast<DrawableBridgeSegment*>(o)->SecondModel()) second->Draw(renderer);
  }
}

void DrawableBridge::UpdateCallback(void* self, int layer, const Tpoint* viewer, LayerMigrationTable* table) {
  auto* bridge = static_cast<DrawableBridge*>(self);
  bridge->segments_.UpdateMetrics2D(viewer);
  bridge->guests_.UpdateMetricsLayered(layer, viewer, table);
  // A vehicle's SetParentList forgets the bridge as it goes back.
  bridge->ReleaseGuests([bridge](const DrawableObject* o) { return bridge->IsOnBridge(o); });
  // Runs last because it relies on fresh ranges, and after the release so that vehicles which left
  // the deck are already handed back.
  bridge->TakeVehiclesOnDeck();
}

void DrawableBridge::SortCallback(void* self) {
  auto* bridge = static_cast<DrawableBridge*>(self);
  bridge->segments_.SortByRange();
  bridge->guests_.SortByRange();
}

// Ranges are fresh but not yet sorted: the search goes both ways from the bridge.
void DrawableBridge::TakeVehiclesOnDeck() {
  if (ParentList() == nullptr || ListsFrozen()) return;
  // With range 5000 and radius 300 the reach is 5600: the backward walk stops at the first object
  // at 5600 or more, the forward walk at the first one no farther than 5000.
  const float reach = Range() + 2.0f * radius;
  for (DrawableObject* o = Previous(); o != nullptr && o->Range() < reach;) {
    // The neighbour is read first, because taking a vehicle moves it to another list and changes
    // its links.
    DrawableObject* previous = o->Previous();
    TakeVehicle(o);
    o = previous;
  }
  for (DrawableObject* o = Next(); o != nullptr && o->Range() > Range();) {
    DrawableObject* next = o->Next();
    TakeVehicle(o);
    o = next;
  }
}

void DrawableBridge::TakeVehicle(DrawableObject* object) {
  // The type test must pass before the cast below is valid.
  if (object->GetType() != kGroundVehicle || !IsOnBridge(object)) return;
  auto* vehicle = static_cast<DrawableGroundVehicle*>(object);
  TakeGuest(vehicle);
  vehicle->lastTerrainLevel = -1;
  // Set after TakeGuest, because a vehicle's SetParentList can clear this link when its list
  // changes.
  vehicle->bridge = this;
}
