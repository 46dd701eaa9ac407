/*
 * Connects the simulation, avionics, ejection and weapon code to the global OTWDriver by filling
 * tables of callbacks and handing them to their setters. The lambdas look up OTWDriver and its
 * cockpit when called, not when registered, so registration does not need a cockpit to exist.
 * Where a cockpit is needed and there is none, a neutral answer or no action follows. Scene
 * objects pass through OTWDriver's InsertObject and RemoveObject, and the second argument of
 * RemoveObject settles whether the drawable is also given up for deletion.
 */
#include "sim/cockpit/OTWDriverHooks.h"

#include <cstring>
#include <functional>

#include "graphics/drawables/DrawableBSP.h"
#include "graphics/drawables/DrawableTracer.h"
#include "graphics/otw/DrawableObject.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/terrain/TGroundCell.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/icp/IcpHooks.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/cockpit/MuzzleFlashFade.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/SplashScreen.h"
#include "sim/cockpit/panels/CPButtonObject.h"
#include "sim/cockpit/panels/CockpitDefaults.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SharedFlightData.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimBase.h"
#include "sim/weapons/EjectedPilot.h"
#include "sim/weapons/SimWeapon.h"
#include "sim/weapons/WeaponData.h"
#include "sim/weapons/WeaponGraphics.h"
#include "sim/cockpit/SimObjectDrawables.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuEntity.h"

// Builds its avionics table from a fresh AvionicsHooks, whereas RegisterCockpitButtonHooks extends
// the current one. Run this one first: afterwards it would hand over a table in which
// loadCockpitDefaults has not been set here.
void RegisterCockpitAvionicsHooks() {
  AvionicsHooks hooks;
  hooks.upFrontControls = [] { return OTWDriver.cockpit != nullptr ? OTWDriver.cockpit->Icp() : nullptr; };
  // The font hooks answer -1 while there is no cockpit, so callers must accept that as a font
  // number.
  hooks.hudFont = [] { return OTWDriver.cockpit != nullptr ? OTWDriver.cockpit->HudFont() : -1; };
  hooks.mfdFont = [] { return OTWDriver.cockpit != nullptr ? OTWDriver.cockpit->MFDFont() : -1; };
  hooks.mfdOffFont = [] { return OTWDriver.cockpit != nullptr ? OTWDriver.cockpit->MFDOffFont() : -1; };
  hooks.imageTarget = [] { return OTWDriver.displayImage; };
  hooks.mainViewpoint = [] { return OTWDriver.GetViewpoint(); };
  hooks.setMfdOnScreen = [](int index, int on) { OTWDriver.SetMFDOnScreen(index, on); };
  hooks.objectScale = [] { return OTWDriver.GetObjectScale(); };
  // The localizer is invalid while the HSI, in an ILS mode, shows its warning.
  hooks.ilsInvalid = [] {
    const HsiData* hsi = OTWDriver.cockpit != nullptr ? OTWDriver.cockpit->Hsi() : nullptr;
    // Without an HSI the localizer is not reported invalid. With one, both conditions are needed:
    // a range warning in a mode other than the two ILS modes also gives false.
    if (hsi == nullptr) return false;
    const int mode = hsi->GetFlag(HsiData::kLastMode);
    return (mode == NavigationSystem::ILS_NAV || mode == NavigationSystem::ILS_TACAN) && hsi->GetFlag(HsiData::kRangeWarning) != 0;
  };
  SetAvionicsHooks(hooks);
  // Starts from the current table, so that ICP hooks set elsewhere survive when only hsiCourse is
  // replaced.
  IcpHooks icp = CurrentIcpHooks();
  icp.hsiCourse = [] {
    const HsiData* hsi = OTWDriver.cockpit != nullptr ? OTWDriver.cockpit->Hsi() : nullptr;
    return hsi != nullptr ? hsi->GetValue(HsiData::kDesiredCourse) : 0.0f;
  };
  SetIcpHooks(icp);
}

// Gives null while there is no cockpit, so a caller has to test the result before using the
// button.
CPButtonObject* CockpitGetButtonPointer(int id) {
  return OTWDriver.cockpit != nullptr ? OTWDriver.cockpit->GetButtonPointer(id) : nullptr;
}

void CockpitShowButtonPress(int id, int value) {
  if (OTWDriver.cockpit != nullptr) OTWDriver.cockpit->PressButton(id, value);
}

// Both the ICP and the avionics tables are read, changed in one entry and set again, which keeps
// the entries from other registrations. The defaults table is built new, as both of its entries
// are filled here.
void RegisterCockpitButtonHooks() {
  IcpHooks icp = CurrentIcpHooks();
  // The button arrives as an untyped pointer and static_cast checks nothing, so callers must pass
  // a CPButtonObject, such as one from CockpitGetButtonPointer, or null.
  icp.setButtonState = [](void* button, int state) {
    if (button != nullptr) static_cast<CPButtonObject*>(button)->SetCurrentState(state);
  };
  SetIcpHooks(icp);
  AvionicsHooks avionics = CurrentAvionicsHooks();
  avionics.loadCockpitDefaults = [] {
    if (OTWDriver.cockpit != nullptr) OTWDriver.cockpit->LoadCockpitDefaults();
  };
  SetAvionicsHooks(avionics);
  CockpitDefaultsHooks defaults;
  defaults.viewMode = [] { return OTWDriver.GetOTWDisplayMode(); };
  defaults.setViewMode = [](int mode) { OTWDriver.SetupViewMode(mode); };
  SetCockpitDefaultsHooks(defaults);
}

// Only fills the caller's table, overwriting the entries named here and leaving the rest alone;
// the caller still has to register it.
void AddOTWDriverSimHooks(SimHooks& hooks) {
  hooks.stepCockpitPanel = [](int direction) {
    if (OTWDriver.cockpit != nullptr) OTWDriver.cockpit->StepToNextPanel(direction, 0, 0);
  };
  hooks.displayCycle = [] { OTWDriver.Cycle(); };
  hooks.displayExit = [] { OTWDriver.Exit(); };
  hooks.displayEnter = [] { OTWDriver.Enter(); };
  hooks.startFrame = [] { OTWDriver.StartFrame(); };
  hooks.splashFrame = [](int frame) { OTWDriver.SplashScreenUpdate(frame); };
  hooks.endSplash = [] { ReleaseSplashScreen(); };
  hooks.leaveScreen = [](int tapeNumber, int tapeCount) { OTWDriver.ShowLeaveScreen(tapeNumber, tapeCount); };
  hooks.setOwnshipPosition = [](float x, float y, float z) { OTWDriver.SetOwnshipPosition(x, y, z); };
  hooks.setTactileByte = [](int index, uint8_t value) {
    // An index outside the block is dropped silently. The size is cast to int so that the
    // comparison stays signed.
    if (index >= 0 && index < static_cast<int>(sizeof gTactileStateBlock)) {
      reinterpret_cast<uint8_t*>(&gTactileStateBlock)[index] = value;
    }
  };
  hooks.copyTactileBlock = [] {
    // TactileArea may give null, and then nothing is copied; otherwise the whole block goes over
    // at once, with the bytes set through setTactileByte.
    if (uint8_t* area = OTWDriver.TactileArea()) std::memcpy(area, &gTactileStateBlock, sizeof gTactileStateBlock);
  };
  // The program's record; the display frame copies it into the shared area.
  hooks.sharedFlightBlock = [] { return reinterpret_cast<uint8_t*>(&gSharedFlightBlock); };
  hooks.runSfx = [] { OTWDriver.ExecSfx(); };
  hooks.flushSfx = [] { OTWDriver.ClearSfxLists(); };
  hooks.setSimRunning = [](bool running) { OTWDriver.simRunning = running ? 1 : 0; };
  hooks.groundLevel = [](float x, float y) { return OTWDriver.GetGroundLevel(x, y); };
  hooks.groundProbe = [] {
    // Each probe owns its TGroundCell, and the mutable lambda keeps it from one query to the next.
    // Probes therefore do not disturb each other's cell, and copying the function copies the cell
    // as well.
    return std::function<float(float, float)>(
        [cell = TGroundCell{}](float x, float y) mutable { return OTWDriver.GetGroundLevelInCell(x, y, cell); });
  };
  // The driver reports floor and ceiling together; the floor is fetched only because the call
  // wants both.
  hooks.areaCeiling = [] {
    float floor = 0.0f, ceiling = 0.0f;
    OTWDriver.GetAreaFloorAndCeiling(&floor, &ceiling);
    return ceiling;
  };
  hooks.terrainLineOfSight = [](VuEntity* from, VuEntity* to) { return OTWDriver.CheckLOS(from, to) != 0; };
  hooks.cloudLineOfSight = [](VuEntity* from, VuEntity* to) { return OTWDriver.CheckCloudLOS(from, to) != 0; };
  hooks.groundType = [](float x, float y) { return OTWDriver.GetGroundType(x, y); };
  hooks.hasMainViewpoint = [] { return OTWDriver.GetViewpoint() != nullptr; };
  hooks.mainViewpointPosition = [](float* x, float* y, float* z) {
    const RViewPoint* view = OTWDriver.GetViewpoint();
    // On false the three outputs are left untouched, so the caller must look at the result before
    // reading them.
    if (view == nullptr) return false;
    *x = static_cast<float>(view->X()), *y = static_cast<float>(view->Y()), *z = static_cast<float>(view->Z());
    return true;
  };
  hooks.viewMode = [] { return OTWDriver.GetOTWDisplayMode(); };
  hooks.setViewTarget = [](VuEntity* object) { OTWDriver.SetTrackObject(object); };
  hooks.endFlight = [] { OTWDriver.EndFlight(); };
  hooks.setPlayerDeathTime = [](uint32_t realTime) { OTWDriver.exitMenuTimer = realTime; };
  hooks.setEndFlightCamera = [](float x, float y, float z, float dx, float dy, float dz) {
    OTWDriver.SetEndFlightCamera(x, y, z, dx, dy, dz);
  };
  // A waking object gets the drawable of its kind, at the scale the keys set.
  hooks.insertObject = [](SimBaseClass* object) { OTWDriver.CreateVisualObject(object, OTWDriver.GetObjectScale()); };
  // A sleeping object's drawable leaves the scene and is the display's to delete (the object
  // forgets it); off the SimLoop thread both wait for its next frame.
  hooks.removeObject = [](SimBaseClass* object) {
    // An object without a drawable, or with one that is not a DrawableObject, is passed over,
    // since the cast then gives null. The 1 asks for deletion as well as removal.
    if (auto* drawable = dynamic_cast<DrawableObject*>(object->Drawable())) OTWDriver.RemoveObject(drawable, 1);
  };
  hooks.setLabel = &::SetLabel;
}

void RegisterEjectedPilotDisplay() {
  EjectedPilotGraphicsHooks hooks;
  hooks.makeModel = [](int number, const float position[3], const float rotation[3][3]) -> SimDrawable* {
    // The caller gets a raw pointer that is in no scene yet: show inserts it and remove ends its
    // life. The scale is fixed at 1, unlike the stores' models, which take the driver's object
    // scale.
    return new DrawableBSP(number, Tpoint{position[0], position[1], position[2]}, rotation, 1.0f);
  };
  hooks.show = [](SimDrawable* model, const char* name, uint32_t colour) {
    auto* listed = dynamic_cast<DrawableObject*>(model);
    if (listed == nullptr) return;
    // Labelled before insertion, so the model does not enter the scene without its name and
    // colour.
    listed->SetLabel(name, colour);
    OTWDriver.InsertObject(listed);
  };
  // Through the driver even when in no list: an insertion may still wait for the next frame.
  hooks.remove = [](SimDrawable* model) {
    if (auto* listed = dynamic_cast<DrawableObject*>(model)) {
      OTWDriver.RemoveObject(listed, 1);
    } else {
      // A model that is not a DrawableObject was never inserted by show, so it is deleted
      // directly.
      delete model;
    }
  };
  hooks.modelLabel = [](SimBaseClass* aircraft, char* text, int size, uint32_t* colour) {
    const auto* model = dynamic_cast<const DrawableBSP*>(aircraft != nullptr ? aircraft->Drawable() : nullptr);
    // The size test comes before the copy because size - 1 is turned into size_t: a size of 0
    // would become a huge count and the terminator would land at text[-1].
    if (model == nullptr || size <= 0) return false;
    // strncpy adds no terminator when the label fills the space. With size 8 and a label of 12
    // characters, 7 are copied and the next line ends the text at text[7].
    std::strncpy(text, model->Label(), static_cast<size_t>(size - 1));
    text[size - 1] = '\0';
    *colour = model->LabelColour();
    return true;
  };
  hooks.startEjectionView = [](SimBaseClass* pilot) { OTWDriver.StartEjectCamera(pilot, 0); };
  SetEjectedPilotGraphicsHooks(hooks);
  OTWDriverClass::ejectedPilotParent = &EjectedPilotParent;
}

namespace {

constexpr float kIdentity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// Gives null for a null drawable as well as for another kind, so callers need one test for both.
DrawableBSP* ModelOf(SimDrawable* drawable) { return dynamic_cast<DrawableBSP*>(drawable); }

}  // namespace

// Models go through creation, attachment, detachment and removal; tracers and flashes have their
// own hooks because they are drawn directly in the scene and never hang on a parent.
void RegisterStoresDisplay() {
  WeaponGraphicsHooks hooks;
  // A hung store is a model drawn as part of its vehicle's (or rack's) model, not on its own.
  hooks.createWeapon = [](SimWeapon* weapon) -> SimDrawable* {
    const int id = simdrawables::VisualIdFor(GetClassEntry(weapon->Type()), weapon->Status());
    // A negative id means the class has no model for this status; the store then has no drawable,
    // and callers get null.
    if (id < 0) return nullptr;
    return OTWDriver.CreateDrawableBSP(weapon, id, OTWDriver.GetObjectScale());
  };
  // A rack or pod: the model of its weapon class.
  hooks.createModel = [](int weaponId) -> SimDrawable* {
    const int id = simdrawables::VisualIdFor(WeaponEntryOf(weaponId), 0);
    if (id < 0) return nullptr;
    // Built at the origin without rotation, since its place comes from the slot it is attached to.
    // The caller has to attach or remove it.
    return new DrawableBSP(id, Tpoint{}, kIdentity, OTWDriver.GetObjectScale());
  };
  hooks.childOffset = [](SimDrawable* model, int slot, float* x, float* y, float* z) {
    const DrawableBSP* bsp = ModelOf(model);
    // When the parent is no DrawableBSP the offsets are not written, and false tells the caller
    // so.
    if (bsp == nullptr) return false;
    Tpoint offset{};
    bsp->GetChildOffset(slot, &offset);
    *x = offset.x, *y = offset.y, *z = offset.z;
    return true;
  };
  hooks.attach = [](SimDrawable* parent, SimDrawable* child, int slot) {
    DrawableBSP* model = ModelOf(parent);
    if (model != nullptr) model->AttachChild(ModelOf(child), slot);
  };
  // A store let go of its model (released, jettisoned or taken off) is drawn on its own from now
  // on; one being freed leaves the scene right after through the removal.
  hooks.detach = [](SimDrawable* parent, SimDrawable* child, int slot) {
    DrawableBSP* model = ModelOf(parent);
    DrawableBSP* store = ModelOf(child);
    if (model == nullptr || store == nullptr) return;
    model->DetachChild(store, slot);
    // Inserted only when in no list yet, so a store that is already drawn on its own is not
    // entered twice.
    if (!store->InDisplayList()) OTWDriver.InsertObject(store);
  };
  hooks.remove = [](SimDrawable* drawable) {
    if (auto* listed = dynamic_cast<DrawableObject*>(drawable)) {
      OTWDriver.RemoveObject(listed, 1);
    } else {
      delete drawable;
    }
  };
  hooks.createTracer = [](float r, float g, float b, float alpha, float width) {
    // Created outside the scene; placeTracer inserts it when it is first shown.
    auto* tracer = new DrawableTracer(width);
    tracer->SetColor(r, g, b);
    tracer->SetAlpha(alpha);
    return tracer;
  };
  hooks.placeTracer = [](DrawableTracer* tracer, bool shown, const float start[3], const float end[3]) {
    if (!shown) {
      // The 0 takes the tracer out of the scene but keeps the object, as a later call with shown
      // set updates and inserts the same one. Only freeTracer, which passes 1, gives it up.
      if (tracer->ParentList() != nullptr) OTWDriver.RemoveObject(tracer, 0);
      return;
    }
    // Both ends are set before the insertion, so a tracer coming back does not appear at its old
    // place. One already in a list is only updated.
    tracer->Update(Tpoint{start[0], start[1], start[2]}, Tpoint{end[0], end[1], end[2]});
    if (tracer->ParentList() == nullptr) OTWDriver.InsertObject(tracer);
  };
  hooks.freeTracer = [](DrawableTracer* tracer) { OTWDriver.RemoveObject(tracer, 1); };
  hooks.shadeTracer = [](DrawableTracer* tracer, float alpha, float width) {
    tracer->SetAlpha(alpha);
    tracer->SetWidth(width);
  };
  // The muzzle flash: a small ring flash with rims of random colours, as bright by day as by night.
  static constexpr int kMuzzleFlashKind = 16;
  static constexpr float kMuzzleFlashSize = 3.0f;
  hooks.createFlash = [](const float at[3]) {
    auto* flash = new Drawable2D(kMuzzleFlashKind, kMuzzleFlashSize, Tpoint{at[0], at[1], at[2]});
    // Unlike a tracer, the flash enters the scene at once; afterwards placeFlash only moves it.
    OTWDriver.InsertObject(flash);
    return flash;
  };
  hooks.placeFlash = [](Drawable2D* flash, const float at[3]) { flash->SetPosition(Tpoint{at[0], at[1], at[2]}); };
  hooks.fadeFlash = [](Drawable2D* flash, float seconds) {
    auto* fade = new MuzzleFlashFade(flash, seconds);
    // An accepted fade belongs to the driver. When the request is refused nobody else holds it, so
    // it is deleted here.
    if (!OTWDriver.AddSfxRequest(fade)) delete fade;
  };
  hooks.freeFlash = [](Drawable2D* flash) { OTWDriver.RemoveObject(flash, 1); };
  SetWeaponGraphicsHooks(hooks);
}
