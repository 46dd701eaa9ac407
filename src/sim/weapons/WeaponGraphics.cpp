/*
 * Forwards the stores' drawing requests to function pointers in one shared hook set, which
 * SetWeaponGraphicsHooks replaces as a whole. Each hook is tested on its own, so a partly filled
 * set works. Without their hook, the model and object calls report through NotBuiltYet, while the
 * tracer and flash calls do nothing and stay silent.
 */
#include "sim/weapons/WeaponGraphics.h"

#include "app/log/NotBuiltYet.h"

namespace {

// Registered at start-up, before any vehicle wakes.
WeaponGraphicsHooks gHooks;

}  // namespace

// Overwrites every hook, null ones included. To change a single hook, take the copy from
// CurrentWeaponGraphicsHooks, edit it and set it back.
void SetWeaponGraphicsHooks(const WeaponGraphicsHooks& hooks) { gHooks = hooks; }
WeaponGraphicsHooks CurrentWeaponGraphicsHooks() { return gHooks; }

namespace weapongraphics {

SimDrawable* CreateWeapon(SimWeapon* weapon) {
  if (gHooks.createWeapon != nullptr) return gHooks.createWeapon(weapon);
  NotBuiltYet("OTWDriverClass::CreateVisualObject");
  return nullptr;
}

SimDrawable* CreateModel(int weaponId) {
  if (gHooks.createModel != nullptr) return gHooks.createModel(weaponId);
  NotBuiltYet("DrawableBSP stores models");
  return nullptr;
}

// The outputs are zeroed before the hook runs, so a hook that leaves them alone still yields (0,
// 0, 0), and its bool result can be dropped. All three pointers must be valid.
void ChildOffset(SimDrawable* model, int slot, float* x, float* y, float* z) {
  *x = *y = *z = 0.0f;
  if (gHooks.childOffset != nullptr) {
    gHooks.childOffset(model, slot, x, y, z);
    return;
  }
  NotBuiltYet("DrawableBSP::GetChildOffset");
}

void Attach(SimDrawable* parent, SimDrawable* child, int slot) {
  if (gHooks.attach != nullptr) return gHooks.attach(parent, child, slot);
  NotBuiltYet("OTWDriverClass::AttachObject");
}

void Detach(SimDrawable* parent, SimDrawable* child, int slot) {
  if (gHooks.detach != nullptr) return gHooks.detach(parent, child, slot);
  NotBuiltYet("OTWDriverClass::DetachObject");
}

void Remove(SimDrawable* drawable) {
  if (gHooks.remove != nullptr) return gHooks.remove(drawable);
  NotBuiltYet("OTWDriverClass::RemoveObject");
}

DrawableTracer* CreateTracer(float r, float g, float b, float alpha, float width) {
  // Null is a normal result: the place, shade and free calls skip a null tracer, so a gun can pass
  // it on unchecked.
  return gHooks.createTracer != nullptr ? gHooks.createTracer(r, g, b, alpha, width) : nullptr;
}

void PlaceTracer(DrawableTracer* tracer, bool shown, const float start[3], const float end[3]) {
  if (tracer != nullptr && gHooks.placeTracer != nullptr) gHooks.placeTracer(tracer, shown, start, end);
}

void FreeTracer(DrawableTracer* tracer) {
  if (tracer != nullptr && gHooks.freeTracer != nullptr) gHooks.freeTracer(tracer);
}

void ShadeTracer(DrawableTracer* tracer, float alpha, float width) {
  if (tracer != nullptr && gHooks.shadeTracer != nullptr) gHooks.shadeTracer(tracer, alpha, width);
}

Drawable2D* CreateFlash(const float at[3]) {
  // As with tracers, the other flash calls accept the null this may return.
  return gHooks.createFlash != nullptr ? gHooks.createFlash(at) : nullptr;
}

void PlaceFlash(Drawable2D* flash, const float at[3]) {
  if (flash != nullptr && gHooks.placeFlash != nullptr) gHooks.placeFlash(flash, at);
}

void FadeFlash(Drawable2D* flash, float seconds) {
  if (flash != nullptr && gHooks.fadeFlash != nullptr) gHooks.fadeFlash(flash, seconds);
}

void FreeFlash(Drawable2D* flash) {
  if (flash != nullptr && gHooks.freeFlash != nullptr) gHooks.freeFlash(flash);
}

}  // namespace weapongraphics
