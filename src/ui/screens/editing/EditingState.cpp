/*
 * Owns the single editing state and turns the ids kept in it into entities anew at each call, so
 * callers must be ready for null each time.
 */
#include "ui/screens/editing/EditingState.h"

#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/units/air/Package.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace editing {

EditingState& Editing() {
  static EditingState state;
  return state;
}

PackageClass* CurrentPackage() {
  if (Editing().package == VU_ID{}) return nullptr;
  // An id that now names a unit of another kind gives null as well.
  return dynamic_cast<PackageClass*>(FindUnitById(Editing().package));
}

CampBaseClass* ChosenTarget() { return Editing().target == VU_ID{} ? nullptr : FindCampEntityById(Editing().target); }

void SetChosenTarget(CampBaseClass* entity) { Editing().target = entity != nullptr ? entity->Id() : VU_ID{}; }

void ClearPackageState() {
  EditingState& state = Editing();
  // The target, position, times and aircraft picked so far stay for the next package.
  state.package = VU_ID{};
  state.packageWindowOpen = false;
  state.editingPackage = false;
}

int CurrentTeam() {
  const VortanSessionEntity* session = LocalSession();
  return session != nullptr ? session->GetTeam() : 0;
}

// Unit type ids lie 100 above class indexes: index 250 is type 350.
int DefaultAircraftType() { return FindClassIndex(2, 6, 3, 9, 3, 255, 255, 255) + 100; }

}  // namespace editing
