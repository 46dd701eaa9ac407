#include "graphics/drawables/DrawableBridge.h"

#include <cmath>

#include "graphics/drawables/DrawableBridgeSegment.h"
#include "graphics/drawables/DrawableGroundVehicle.h"
#include "graphics/otw/RenderOTW.h"

DrawableBridge::DrawableBridge(float s) : DrawableObject(s) {
  type = kBridge;
  updateRecord_.function = &DrawableBridge::UpdateCallback;
  updateRecord_.context = this;
  sortRecord_.function = &DrawableBridge::SortCallback;
  sortRecord_.context = this;
}

DrawableBridge::~DrawableBridge() {
  // The vehicles on the deck belong to the display list: they go back to it rather than vanish
  // with the bridge (the segments are their owners' to delete).
  LeaveList(ParentList());
}

void DrawableBridge::AddSegment(DrawableBridgeSegment* segment) {
  footprint_.Grow(*segment);
  DrawableObject::SetPosition(footprint_.CentreX(), footprint_.CentreY(), position.z);
  areaRadiusSquared_ = footprint_.AreaRadiusSquared();
  radius = std::sqrt(areaRadiusSquared_);
  segments_.InsertObject(segment);
}

bool DrawableBridge::IsOnBridge(const DrawableObject* object) const { return footprint_.Covers(object->X(), object->Y()); }

float DrawableBridge::GetBridgeHeight(float x, float y, Tpoint* normal) const {
  for (const DrawableObject* o = segments_.Head(); o != nullptr; o = o->Next()) {
    Tpoint point{x, y, 0.0f};
    if (static_cast<const DrawableBridgeSegment*>(o)->GetHeight(&point, normal) != 0) return point.z;
  }
  if (normal != nullptr) *normal = Tpoint{0.0f, 0.0f, -1.0f};
  return Z();
}

void DrawableBridge::SampleGround(RenderOTW* renderer, int terrainLevel) {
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
    static_cast<DrawableBridgeSegment*>(o)->DrawableBSP::Draw(renderer, terrainLevel);
  }
  for (DrawableObject* o = vehicles_.Head(); o != nullptr; o = o->Next()) o->Draw(renderer, terrainLevel);
  for (DrawableObject* o = segments_.Head(); o != nullptr; o = o->Next()) {
    if (DrawableBSP* second = static_cast<DrawableBridgeSegment*>(o)->SecondModel()) second->Draw(renderer, terrainLevel);
  }
}

void DrawableBridge::Draw(RenderOTW* renderer) {
  for (DrawableObject* o = segments_.Head(); o != nullptr; o = o->Next()) o->Draw(renderer);
  for (DrawableObject* o = vehicles_.Head(); o != nullptr; o = o->Next()) o->Draw(renderer);
  for (DrawableObject* o = segments_.Head(); o != nullptr; o = o->Next()) {
    if (DrawableBSP* second = static_cast<DrawableBridgeSegment*>(o)->SecondModel()) second->Draw(renderer);
  }
}

void DrawableBridge::SetParentList(DrawableList* list) {
  LeaveList(ParentList());
  DrawableObject::SetParentList(list);
  if (list != nullptr) list->RegisterCallbacks(&updateRecord_, &sortRecord_);
}

void DrawableBridge::LeaveList(DrawableList* old) {
  if (old == nullptr) return;
  old->UnregisterCallbacks(&updateRecord_, &sortRecord_);
  MoveAllObjects(vehicles_, old);
}

void DrawableBridge::UpdateCallback(void* self, int layer, const Tpoint* viewer, LayerMigrationTable* table) {
  auto* bridge = static_cast<DrawableBridge*>(self);
  bridge->segments_.UpdateMetrics2D(viewer);
  bridge->vehicles_.UpdateMetricsLayered(layer, viewer, table);
  bridge->ReleaseVehiclesOffDeck();
  bridge->TakeVehiclesOnDeck();
}

void DrawableBridge::SortCallback(void* self) {
  auto* bridge = static_cast<DrawableBridge*>(self);
  bridge->segments_.SortByRange();
  bridge->vehicles_.SortByRange();
}

void DrawableBridge::ReleaseVehiclesOffDeck() {
  DrawableList* home = ParentList();
  if (home == nullptr || ListsFrozen()) return;
  DrawableObject* o = vehicles_.Head();
  while (o != nullptr) {
    DrawableObject* next = o->Next();
    if (!IsOnBridge(o)) {
      vehicles_.RemoveObject(o);
      home->InsertObject(o);  // its SetParentList forgets the bridge
    }
    o = next;
  }
}

// Ranges are fresh but not yet sorted: the search goes both ways from the bridge.
void DrawableBridge::TakeVehiclesOnDeck() {
  if (ParentList() == nullptr || ListsFrozen()) return;
  const float reach = Range() + 2.0f * radius;
  for (DrawableObject* o = Previous(); o != nullptr && o->Range() < reach;) {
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
  if (object->GetType() != kGroundVehicle || !IsOnBridge(object)) return;
  auto* vehicle = static_cast<DrawableGroundVehicle*>(object);
  ParentList()->RemoveObject(vehicle);
  vehicles_.InsertObject(vehicle);
  vehicle->lastTerrainLevel = -1;
  vehicle->bridge = this;
}
