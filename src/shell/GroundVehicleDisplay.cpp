#include "shell/GroundVehicleDisplay.h"

#include "graphics/drawables/DrawableGroundVehicle.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SimBase.h"
#include "sim/ground/GroundTowedObject.h"

namespace {

SimDrawable* MakeTowedModel(SimBaseClass* vehicle, int visualId, const float position[3], float heading) {
  const auto* own = dynamic_cast<const DrawableObject*>(vehicle != nullptr ? vehicle->Drawable() : nullptr);
  const float scale = own != nullptr ? own->Scale() : OTWDriver.GetObjectScale();
  auto* model = new DrawableGroundVehicle(visualId, Tpoint{position[0], position[1], position[2]}, heading, scale);
  OTWDriver.InsertObject(model);
  return model;
}

// The load is listed while its vehicle's model is: the display frame lists a model made before
// the view existed, and takes out a withheld object's.
void PlaceTowedModel(SimBaseClass* vehicle, SimDrawable* model, const float position[3], float heading) {
  auto* towed = dynamic_cast<DrawableGroundVehicle*>(model);
  if (towed == nullptr) return;
  towed->SetPosition(position[0], position[1], position[2], heading);
  const auto* own = dynamic_cast<const DrawableObject*>(vehicle->Drawable());
  const bool shown = own != nullptr && own->InDisplayList();
  if (shown && !towed->InDisplayList()) {
    OTWDriver.InsertObject(towed);
  } else if (!shown && towed->InDisplayList()) {
    OTWDriver.RemoveObject(towed, 0);
  }
}

// Off the SimLoop thread the removal waits for the display's next frame.
void RemoveTowedModel(SimDrawable* model) {
  if (auto* listed = dynamic_cast<DrawableObject*>(model)) {
    OTWDriver.RemoveObject(listed, 1);
  } else {
    delete model;
  }
}

}  // namespace

void RegisterGroundVehicleDisplay() {
  GroundTowedObjectHooks hooks;
  hooks.make = &MakeTowedModel;
  hooks.place = &PlaceTowedModel;
  hooks.remove = &RemoveTowedModel;
  SetGroundTowedObjectHooks(hooks);
}
