/*
 * Copies what the tower needs out of an entity into a plain value, and finds entities by id.
 * ViewOf fills the view in layers, from base entity to game entity to airframe, and a later layer
 * overwrites what an earlier one set. IsGoneOrKilled looks its entity up through FindTraffic, so a
 * null id or an absent database counts as gone.
 */
#include "sim/ai/atc/AtcTraffic.h"

#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimBase.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int32_t kKilledFlag = 0x800;

void ReadAirframe(const AircraftClass& aircraft, AtcTraffic* view) {
  const AirframeClass* af = aircraft.theAirframe.get();
  if (af == nullptr) return;
  view->minSpeed = af->minVcas;
  view->maxSpeed = af->maxVcas;
  view->groundZ = af->groundZ;
  // Speed and ground velocity from the flight model replace the entity's own, which stay when
  // there is no airframe.
  view->vt = af->vt;
  view->dx = af->xdot;
  view->dy = af->ydot;
}

}  // namespace

AtcTraffic ViewOf(const VuEntity* aircraft) {
  AtcTraffic view;
  if (aircraft == nullptr) return view;
  view.exists = true;
  view.id = aircraft->Id();
  view.x = static_cast<float>(aircraft->XPos());
  view.y = static_cast<float>(aircraft->YPos());
  view.z = static_cast<float>(aircraft->ZPos());
  view.yaw = aircraft->Yaw();
  view.dx = aircraft->XDelta();
  view.dy = aircraft->YDelta();
  if (const auto* entity = dynamic_cast<const VortanEntity*>(aircraft)) {
    view.vt = entity->GetSpeed();
    view.onGround = entity->OnGround();
    view.airplane = entity->IsAirplane();
  }
  if (const auto* plane = dynamic_cast<const AircraftClass*>(aircraft)) ReadAirframe(*plane, &view);
  return view;
}

VortanEntity* FindTraffic(VU_ID id) {
  if (vuDatabase == nullptr || id == vuNullId) return nullptr;
  VuEntity* entity = vuDatabase->Find(id);
  if (SimBaseClass* sim = AsSimBase(entity)) return sim;
  return dynamic_cast<VortanEntity*>(entity);
}

bool IsGoneOrKilled(VU_ID id) {
  VortanEntity* entity = FindTraffic(id);
  if (entity == nullptr) return true;
  const auto* sim = dynamic_cast<const SimBaseClass*>(entity);
  // A found entity that is no sim object counts as still in the game.
  return sim != nullptr && sim->IsSetFlag(kKilledFlag);
}
