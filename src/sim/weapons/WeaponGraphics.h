#pragma once
// What the stores ask of the out-the-window display to draw racks, pods and stores on a vehicle's
// model. The cockpit's display driver registers these once at start-up; until it does, each call
// reports its function as not built yet and draws nothing (the stores' weight and drag still
// count). A vehicle without a drawable skips them all.
class Drawable2D;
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
  // A tracer's alpha and width changed (a gun's muzzle streaks change them every frame).
  void (*shadeTracer)(DrawableTracer* tracer, float alpha, float width) = nullptr;
  // A gun's muzzle flash: made in the display at the muzzle on the first round, moved with it,
  // handed to the display to fade out over `seconds` when the firing stops, or taken out at once
  // with the gun.
  Drawable2D* (*createFlash)(const float at[3]) = nullptr;
  void (*placeFlash)(Drawable2D* flash, const float at[3]) = nullptr;
  void (*fadeFlash)(Drawable2D* flash, float seconds) = nullptr;
  void (*freeFlash)(Drawable2D* flash) = nullptr;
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
void ShadeTracer(DrawableTracer* tracer, float alpha, float width);
// Without a display a gun fires without a flash (null).
Drawable2D* CreateFlash(const float at[3]);
void PlaceFlash(Drawable2D* flash, const float at[3]);
void FadeFlash(Drawable2D* flash, float seconds);
void FreeFlash(Drawable2D* flash);
}  // namespace weapongraphics
