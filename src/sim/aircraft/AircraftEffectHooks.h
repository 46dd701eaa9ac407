#pragma once
// What the aircraft's model animation, trails and landing light ask of the layers above it: the
// out-the-window driver takes drawables into its display lists and out again, a trail given up
// becomes a fading effect of a given life.
// The program registers them at start-up (SetAircraftEffectHooks); an unset hook does the least
// (nothing; a drawable handed to remove is deleted) and reports its owner's function once as not
// built yet.
class DrawableObject;
class DrawableTrail;
class SimBaseClass;

struct AircraftEffectHooks {
  // The trail turns into a fading effect living `life` seconds (OTWDriverClass::AddSfxRequest).
  void (*fadeTrail)(DrawableTrail* trail, float life) = nullptr;
  // A drawable goes into the display lists, or out of them and is deleted.
  void (*insertDrawable)(DrawableObject* drawable) = nullptr;   // OTWDriverClass::InsertObject
  void (*removeDrawable)(DrawableObject* drawable) = nullptr;   // OTWDriverClass::RemoveObject
  // Whether the object is one of the aircraft's own weapons or its own ejected crew (unset false).
  bool (*ownObject)(SimBaseClass* object, SimBaseClass* aircraft) = nullptr;
};

void SetAircraftEffectHooks(const AircraftEffectHooks& hooks);
const AircraftEffectHooks& CurrentAircraftEffectHooks();

namespace aircrafteffect {
void FadeTrail(DrawableTrail* trail, float life);
void InsertDrawable(DrawableObject* drawable);
void RemoveDrawable(DrawableObject* drawable);
bool OwnObject(SimBaseClass* object, SimBaseClass* aircraft);
}  // namespace aircrafteffect
