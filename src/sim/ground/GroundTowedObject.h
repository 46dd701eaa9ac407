#pragma once
// What a ground vehicle asks of the out-the-window display for the load it tows (a gun, a
// trailer): a model drawn on its own behind the vehicle. The program registers these at start-up;
// unset, no model is made and the vehicle drives without one.
class SimBaseClass;
class SimDrawable;

struct GroundTowedObjectHooks {
  // A model of the visual id at the point (feet; the model finds its own height on the ground) and
  // heading (radians), at the scale of the vehicle's own model, put in the display lists, which own
  // it from then on. Null when none is made.
  SimDrawable* (*make)(SimBaseClass* vehicle, int visualId, const float position[3], float heading) = nullptr;
  // The model moved to the point and heading, and shown or hidden as the vehicle's own model is.
  void (*place)(SimBaseClass* vehicle, SimDrawable* model, const float position[3], float heading) = nullptr;
  // The model taken out of the display lists and deleted.
  void (*remove)(SimDrawable* model) = nullptr;
};

void SetGroundTowedObjectHooks(const GroundTowedObjectHooks& hooks);
const GroundTowedObjectHooks& CurrentGroundTowedObjectHooks();

// The class-table entry of the towed load for a team's equipment set (index; -1 when the table
// has none).
int TowedObjectClassIndex(int equipmentSet);
