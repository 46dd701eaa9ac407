// Placing the sim objects' drawables each display frame: the view object's own model, every
// object of the sim driver's object list, and the campaign units' markers.
#include "app/PlayerOptions.h"
#include "campaign/units/base/Unit.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/drawables/DrawableGroundVehicle.h"
#include "graphics/drawables/DrawableMarker.h"
#include "graphics/objects/ObjectMath.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

// Status bits of a sim object read here: bit 4 keeps its drawable where it is, bit 7 lets the
// view object's own model be drawn from outside.
constexpr int32_t kStatusHoldDrawable = 0x10;
constexpr int32_t kStatusShowOwnModel = 0x80;

// Null when the object has no drawable or has one that is not a DrawableObject, since dynamic_cast
// passes null through.
DrawableObject* Listed(const SimBaseClass* object) { return dynamic_cast<DrawableObject*>(object->Drawable()); }

}  // namespace

void OTWDriverClass::UpdateSimObjectDrawables() {
  // Without the object list nothing below runs, the unit markers included.
  if (SimDriver.SimDobj == nullptr) return;
  if (auto* view = dynamic_cast<SimBaseClass*>(viewObject); view != nullptr && Listed(view) != nullptr) {
    GetObjectTransform(view, focusPosition, focusRotation);
    // The own model shows only from outside the cockpit and with the status bit set; either
    // condition failing hides it.
    const bool hide = InCockpit() || (view->Status() & kStatusShowOwnModel) == 0;
    Listed(view)->SetInhibitFlag(hide ? 1 : 0);
  }
  // Both counters restart with each call. Seen counts every list entry, placed only those that get
  // past the checks below.
  objectsSeen = 0;
  objectsPlaced = 0;
  VuHashIterator objects(SimDriver.SimDobj);
  for (VuEntity* entity = objects.GetFirst(); entity != nullptr; entity = objects.GetNext()) {
    ++objectsSeen;
    // The list holds sim objects only (AddMover).
    auto* object = static_cast<SimBaseClass*>(entity);
    DrawableObject* drawable = object->Drawable() != nullptr ? Listed(object) : nullptr;
    if (drawable == nullptr) continue;
    // A withheld object leaves the display list but stays in the sim list, so it is shown again
    // below once it is no longer withheld. This comes before the hold test, so a held object can
    // still be taken out.
    if (object->IsWithheld()) {
      if (drawable->InDisplayList()) RemoveObjectDrawables(object);
      continue;
    }
    if ((object->Status() & kStatusHoldDrawable) != 0) continue;
    // Doubles keep fine movement far from the origin: near 1,000,000 a float moves in steps of
    // 0.0625.
    double position[3];
    float rows[3][3];
    GetObjectTransformD(object, position, rows);
    // The type test is what makes the static casts valid. Models take the full rotation, ground
    // vehicles and infantry only the yaw; other types are not moved here, yet are still counted
    // and listed.
    if (drawable->GetType() == DrawableObject::kBSP) {
      static_cast<DrawableBSP*>(drawable)->Update(position[0], position[1], position[2], Pmatrix::FromRows(&rows[0][0]));
    } else if (drawable->GetType() == DrawableObject::kGroundVehicle || drawable->GetType() == DrawableObject::kInfantry) {
      static_cast<DrawableGroundVehicle*>(drawable)->SetPosition(position[0], position[1], position[2], object->Yaw());
    }
    ++objectsPlaced;
    // Listing comes after placing, so a newly shown model does not appear at its old position.
    if (!drawable->InDisplayList()) ShowObjectDrawables(object);
  }
  if (SimDriver.SimDcunit == nullptr) return;
  const bool shown = (gPlayerOptions.DisplayFlags & kCampaignUnitsOption) != 0;
  VuHashIterator units(SimDriver.SimDcunit);
  for (VuEntity* entity = units.GetFirst(); entity != nullptr; entity = units.GetNext()) {
    const auto* game = static_cast<const VortanEntity*>(entity);
    // The cast to UnitClass below relies on this test.
    if (!game->IsUnit()) continue;
    const auto* unit = static_cast<const UnitClass*>(game);
    auto* marker = static_cast<DrawableMarker*>(unit->SimMarker());
    if (marker == nullptr) continue;
    // With the option off, a listed marker is removed once and later frames find nothing to do;
    // turning it on places the marker before inserting it.
    if (shown) {
      marker->SetPosition(Tpoint{static_cast<float>(unit->XPos()), static_cast<float>(unit->YPos()),
                                 static_cast<float>(unit->ZPos())});
      if (!marker->InDisplayList()) InsertObject(marker);
    } else if (marker->InDisplayList()) {
      RemoveObject(marker);
    }
  }
}
