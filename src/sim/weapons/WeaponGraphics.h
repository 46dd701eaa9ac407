#pragma once
// What the stores ask of the out-the-window display to draw racks, pods and stores on a vehicle's
// model. The cockpit's display driver registers these once at start-up; until it does, each call
// reports its function as not built yet and draws nothing (the stores' weight and drag still
// count). A vehicle without a drawable skips them all.
class DrawableTracer;
class SimDrawable;
class SimWeapon;

struct WeaponGraphicsHooks {
  SimDrawable* (*createWeapon)(SimWeapon* weapon) = nullptr;                              // OTWDriverClass::CreateVisualObject
  SimDrawable* (*createModel)(int weaponId) = nullptr;                                    // a DrawableBSP of a rack or pod
  bool (*childOffset)(SimDrawable* model, int slot, float* x, float* y, float* z) = nullptr;  // DrawableBSP::GetChildOffset
  void (*attach)(SimDrawable* parent, SimDrawable* child, int slot) = nullptr;            // OTWDriverClass::AttachObject
  void (*detach)(SimDrawable* parent, SimDrawable* child, int slot) = nullptr;            // OTWDriverClass::DetachObject
  void (*remove)(SimDrawable* drawable) = nullptr;                                        // OTWDriverClass::RemoveObject
  // A gun's tracers: made once per bullet slot, shown from start to end or taken out of the
  // display, and freed with the gun.
  DrawableTracer* (*createTracer)(float r, float g, float b, float alpha, float width) = nullptr;
  void (*placeTracer)(DrawableTracer* tracer, bool shown, const float start[3], const float end[3]) = nullptr;
  void (*freeTracer)(DrawableTracer* tracer) = nullptr;
};

void SetWeaponGraphicsHooks(const WeaponGraphicsHooks& hooks);
WeaponGraphicsHooks CurrentWeaponGraphicsHooks();

namespace weapongraphics {
SimDrawable* CreateWeapon(SimWeapon* weapon);
SimDrawable* CreateModel(int weaponId);
// The offset of a model slot; (0, 0, 0) when the model has none.
void ChildOffset(SimDrawable* model, int slot, float* x, float* y, float* z);
void Attach(SimDrawable* parent, SimDrawable* child, int slot);
void Detach(SimDrawable* parent, SimDrawable* child, int slot);
void Remove(SimDrawable* drawable);
// Without a display (no hooks) a gun's bullets fly with no tracers drawn.
DrawableTracer* CreateTracer(float r, float g, float b, float alpha, float width);
void PlaceTracer(DrawableTracer* tracer, bool shown, const float start[3], const float end[3]);
void FreeTracer(DrawableTracer* tracer);
}  // namespace weapongraphics
