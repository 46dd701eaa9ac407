/*
 * Shows one model at a time from a shared orbit state: ShowModel clears the old model, adds the
 * new one and its attached model, picks camera defaults and places both. The button callbacks
 * change that orbit through Turn, Zoom and the texture-set steps, and ApplyCamera turns heading,
 * pitch and distance into the view's camera and asks for a redraw. The window's draw callback then
 * ends in Draw, while a second, ticking control drives SpinStep. Create has to come before
 * ShowModel, which does nothing without a view; HookupTacRefModelView ties the callbacks to the
 * window.
 */
#include "ui/screens/tacref/TacRefModelView.h"

#include <algorithm>
#include <cmath>

#include "graphics/drawables/DrawableBSP.h"
#include "graphics/loader/Loader.h"
#include "ui/controls/C_Custom.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/tacref/TacticalReferenceDB.h"
#include "ui/screens/view3d/UI3DView.h"
#include "ui/screens/view3d/ViewCamera.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr int32_t kAircraft = 8200, kVehicles = 8300, kWeapons = 8400;
constexpr int32_t kSpinningAircraft = 10010;
constexpr int kCountdown = 5, kPeriod = 4;
constexpr int16_t kCustomType = 55;
constexpr int kSlots = 16;
constexpr int kActsAs = 2;

// The class table's visual of an entry's class, with the two classes shown by another model.
int VisualOfClass(int32_t classIndex) {
  if (classIndex == 531) return 875;
  if (classIndex == 913) return 1225;
  // 0 stands for "no model": ShowModel stops on it, so an entry whose class index lies outside the
  // table leaves the view empty.
  if (classIndex <= 0 || static_cast<size_t>(classIndex) >= gClassTables.entries.size()) return 0;
  return static_cast<int16_t>(gClassTables.entries[static_cast<size_t>(classIndex)].visType[0]);
}

// The slots of the class's model that carry the attached model: its vehicle data's visible stores.
int32_t AttachMaskOf(int32_t classIndex) {
  if (classIndex <= 0 || static_cast<size_t>(classIndex) >= gClassTables.entries.size()) return 0;
  // The data type is tested before the cast below, which holds only for vehicle data. With a mask
  // of 0 an attached model is added to the view but hangs in no slot.
  if (gClassTables.entries[static_cast<size_t>(classIndex)].dataType != ClassDataKind::vehicle) return 0;
  const auto* data = static_cast<const VehicleClassData*>(GetClassDataPtr(classIndex));
  return data != nullptr ? data->VisibleMask : 0;
}

// Corrects by one turn at most, so a single step must stay under 360 degrees. 355 + 10 = 365
// becomes 5; the starting heading of -200 turned by 5 becomes 165, which is the same direction as
// -195.
float WrapTurn(float degrees) {
  if (degrees < 0) return degrees + 360.0f;
  if (degrees >= 360.0f) return degrees - 360.0f;
  return degrees;
}

// One row of vehicle camera defaults for two visuals; a row for a single visual repeats it in both
// places.
struct VehicleCamera {
  int visuals[2];
  float distance, minimum, rise, height;  // min = max(minimum, r + rise)
};
constexpr VehicleCamera kVehicleCameras[] = {
    {{133, 239}, 85, 50, 20, 6},   {{839, 839}, 85, 50, 20, 6},  {{227, 227}, 135, 50, 10, 14},
    {{231, 237}, 110, 100, 10, 5}, {{233, 233}, 80, 50, 10, 3},  {{833, 834}, 130, 90, 10, 14},
    {{835, 836}, 110, 80, 10, 10}, {{957, 978}, 40, 20, 10, 1},  {{1220, 1220}, 90, 20, 0, 5},
    {{1226, 1226}, 140, 80, 5, 14},
};
// The starting value of the table search in ApplyDefaults, kept when no row names the visual.
constexpr VehicleCamera kOtherVehicle = {{0, 0}, 80, 40, 5, 5};

}  // namespace

TacRefModelView& TheTacRefModelView() {
  static TacRefModelView view;
  return view;
}

// An existing view is kept as it is, so the viewport is set here only when the view is made; later
// changes of the window's size come in through TacRefResizeCB.
bool TacRefModelView::Create(C_Window* window) {
  if (view_ != nullptr) return true;
  if (window == nullptr) return false;
  view_ = new UI3DView();
  view_->Init();
  view_->SetViewport(window, 0);
  // Without the menus' surface the view still holds the models; it draws nothing.
  return view_->SetupObjects(kFieldOfView) != 0;
}

void TacRefModelView::Destroy() {
  if (view_ == nullptr) return;
  view_->Cleanup();
  delete view_;
  view_ = nullptr;
  // The IDs name objects of the deleted view, so they must not outlive it: Turn, Zoom and Draw
  // take a modelId of 0 as "nothing shown".
  orbit_.modelId = orbit_.attachedId = 0;
}

// Heading and pitch are reset for any category, but a category other than the three known ones
// returns early and keeps the distance, limits and offsets of the model shown before.
void TacRefModelView::ApplyDefaults(TacRefOrbit& o, int32_t category, int32_t subCategory, int visual, float r) {
  o.heading = -200.0f;
  o.pitch = 10.0f;
  if (category != kAircraft && category != kVehicles && category != kWeapons) return;
  o.xOffset = o.yOffset = 0;
  if (category == kAircraft) {
    if (subCategory == 10001 || subCategory == 10008 || subCategory == 10010) {
      o.distance = visual == MapVisId(863) ? 350.0f : 150.0f;
    } else if (subCategory == 10006 || subCategory == 10007) {
      o.distance = 350.0f;
    } else if (subCategory == 10009) {
      o.distance = 440.0f;
    } else {
      // For r = 40 this gives distance 160, and below a nearest distance of 70 and a farthest of
      // 360.
      o.distance = 4 * r;
    }
    o.minDistance = r + 30;
    o.maxDistance = o.distance + 200;
    o.height = 0;
    o.pitchLimits = false;
    o.minPitch = o.maxPitch = 0;
    return;
  }
  if (category == kWeapons) {
    o.distance = 30;
    o.minDistance = 20;
    o.maxDistance = 50;
    o.height = 0;
    o.pitchLimits = false;
    o.minPitch = o.maxPitch = 0;
    return;
  }
  // With limits on, Turn clamps the pitch to 5..90 degrees; without them it wraps round the full
  // turn.
  o.pitchLimits = true;
  o.minPitch = 5;
  o.maxPitch = 90;
  if (subCategory == 10005) {
    // Cuts to whole feet, with 150 as the floor: r = 60.5 gives 163.35 and so 163, while r = 50
    // gives 135 and so 150.
    const auto far = static_cast<float>(static_cast<int>(2.7f * r));
    o.distance = far >= 150 ? far : 150.0f;
    o.minDistance = r + 40;
    o.maxDistance = 20 * r;
    o.height = r / 20 + 5;
    return;
  }
  VehicleCamera camera = kOtherVehicle;
  for (const VehicleCamera& c : kVehicleCameras) {
    // No visual stands in two rows, so the search needs no early exit; a visual added twice would
    // take the later row.
    if (visual == c.visuals[0] || visual == c.visuals[1]) camera = c;
  }
  o.distance = camera.distance;
  // The nearest distance grows with the model: for visual 1226 a radius of 60 gives max(80, 65) =
  // 80 and a radius of 90 gives 95.
  o.minDistance = std::max(camera.minimum, r + camera.rise);
  o.maxDistance = 250;
  o.height = camera.height;
}

// Can be called with nothing shown, since IDs of 0 are skipped. The attached model is detached
// from its slots before either object leaves the view, so the model keeps no child that has
// already been removed.
void TacRefModelView::RemoveModel() {
  if (view_ == nullptr) return;
  DrawableBSP* model = view_->FindModel(orbit_.modelId);
  DrawableBSP* attached = view_->FindModel(orbit_.attachedId);
  if (model != nullptr && attached != nullptr) {
    for (int slot = 0; slot < kSlots; ++slot) {
      // Uses the mask stored by ShowModel, so exactly the slots that were filled are emptied; a
      // mask of 5 means slots 0 and 2.
      if ((orbit_.attachMask & (1 << slot)) != 0) model->DetachChild(attached, slot);
    }
  }
  if (orbit_.attachedId != 0) view_->RemoveObject(orbit_.attachedId);
  if (orbit_.modelId != 0) view_->RemoveObject(orbit_.modelId);
  orbit_.modelId = orbit_.attachedId = 0;
  orbit_.attachMask = 0;
  // Stops SpinStep. The spin angle itself is kept, so the next spinning model goes on from it.
  orbit_.spin = false;
}

// The order matters: category defaults first, then the entry's own values over them, and only then
// the position and the camera, which read the result. The window may be null; then just the redraw
// request is left out.
void TacRefModelView::ShowModel(const TacRefEntry& entry, C_Window* window) {
  if (view_ == nullptr) return;
  RemoveModel();
  const TacRefEntryHead& head = entry.head;
  const int visual = VisualOfClass(head.id);
  if (visual <= 0) return;
  const bool aircraft = head.category == kAircraft;
  // RemoveModel has set modelId to 0 above, so returning here leaves the view marked as empty.
  if (view_->AddModel(static_cast<uint32_t>(visual), visual, aircraft ? 1 : 0) == nullptr) return;
  DrawableBSP* model = view_->FindModel(static_cast<uint32_t>(visual));
  orbit_.modelId = static_cast<uint32_t>(visual);
  if (aircraft && model != nullptr) {
    if (visual == MapVisId(1052) || model->instance.SwitchCount() > 9) model->SetSwitchMask(10, 1);
    if (head.subCategory == kSpinningAircraft) {
      orbit_.spin = true;
      model->SetSwitchMask(0, 1);
    }
  }
  if (head.attachedVisual > 0 && model != nullptr) {
    // This is an object ID in the view, not a visual: the main model uses its visual as its ID,
    // and the attached one takes the next number to stay apart from it. The shape comes from
    // head.attachedVisual.
    const auto attachedId = static_cast<uint32_t>(visual + 1);
    if (view_->AddModel(attachedId, head.attachedVisual, 0) != nullptr) {
      orbit_.attachedId = attachedId;
      orbit_.attachMask = AttachMaskOf(head.id);
      DrawableBSP* attached = view_->FindModel(attachedId);
      for (int slot = 0; slot < kSlots; ++slot) {
        // The same attached object is hung in each slot of the mask, so one added model can appear
        // several times.
        if ((orbit_.attachMask & (1 << slot)) != 0) model->AttachChild(attached, slot);
      }
    }
  }
  const float r = model != nullptr ? model->Radius() : 0.0f;
  ApplyDefaults(orbit_, head.category, head.subCategory, visual, r);
  // The angle is in radians, like spinAngle: 0.5235988 is 30 degrees.
  if (head.category == kVehicles && visual == 1226 && model != nullptr) model->SetDOFangle(1, 0.5235988f);
  // A zero in the entry means "keep the default", so an entry cannot ask for an offset of exactly
  // 0. A camera distance set here does not move the zoom limits; the first Zoom brings it into
  // their range.
  if (head.xOffset != 0) orbit_.xOffset = head.xOffset;
  if (head.heightOffset != 0) orbit_.height = head.heightOffset;
  if (head.cameraDistance != 0) orbit_.distance = head.cameraDistance;
  orbit_.textureSet = 0;
  if (model != nullptr) model->SetPosition(orbit_.xOffset, orbit_.yOffset, orbit_.height);
  ApplyCamera(window);
}

int TacRefModelView::TextureSetCount() const {
  const DrawableBSP* model = view_ != nullptr ? view_->FindModel(orbit_.modelId) : nullptr;
  return model != nullptr ? model->TextureSetCount() : 0;
}

void TacRefModelView::ApplyCamera(C_Window* window) {
  if (view_ == nullptr) return;
  ViewCamera camera;
  camera.heading = orbit_.heading;
  camera.pitch = orbit_.pitch;
  camera.distance = orbit_.distance;
  ComputeCameraOffset(&camera);
  orbit_.cameraX = camera.offsetX;
  orbit_.cameraY = camera.offsetY;
  orbit_.cameraZ = camera.offsetZ;
  // The position comes from the same heading and pitch as the direction of view, and the pitch
  // goes in with its sign turned. Change the two together, or the camera no longer faces the
  // model.
  view_->SetCamera(camera.offsetX, camera.offsetY, camera.offsetZ, orbit_.heading, -orbit_.pitch, 0.0f);
  if (window != nullptr) window->RefreshClient(0);
}

void TacRefModelView::Turn(float dh, float dp, C_Window* window) {
  if (view_ == nullptr || orbit_.modelId == 0) return;
  orbit_.heading = WrapTurn(orbit_.heading + dh);
  orbit_.pitch += dp;
  // With vehicle limits 88 + 5 = 93 stops at 90; without limits 358 + 5 = 363 wraps to 3.
  orbit_.pitch = orbit_.pitchLimits ? std::clamp(orbit_.pitch, orbit_.minPitch, orbit_.maxPitch) : WrapTurn(orbit_.pitch);
  ApplyCamera(window);
}

void TacRefModelView::Zoom(float dz, C_Window* window) {
  if (view_ == nullptr || orbit_.modelId == 0) return;
  // std::clamp needs an upper bound that is not below the lower one. For an aircraft of radius 400
  // with distance 150 the limits are 430 and 350, so the inner max makes both 430.
  orbit_.distance = std::clamp(orbit_.distance + dz, orbit_.minDistance, std::max(orbit_.minDistance, orbit_.maxDistance));
  ApplyCamera(window);
}

// Steps forward without wrapping and hides the "next" arrow on the last set: with three sets it
// goes 0, 1, 2 and the arrow goes at 2.
void TacRefModelView::NextTextureSet(C_Window* window) {
  DrawableBSP* model = view_ != nullptr ? view_->FindModel(orbit_.modelId) : nullptr;
  if (model == nullptr) return;
  const int count = model->TextureSetCount();
  C_Base* next = window != nullptr ? window->FindControl(kNextTextureSet) : nullptr;
  if (count <= 1) {
    // Nothing to step to: the model keeps its only set.
    orbit_.textureSet = 0;
    screens::Show(next, false);
  } else {
    screens::Show(window != nullptr ? window->FindControl(kPrevTextureSet) : nullptr, true);
    orbit_.textureSet = static_cast<uint8_t>(std::min(orbit_.textureSet + 1, count - 1));
    if (orbit_.textureSet >= count - 1) screens::Show(next, false);
  }
  model->SetTextureSet(orbit_.textureSet);
  if (window != nullptr) window->RefreshClient(0);
}

void TacRefModelView::PrevTextureSet(C_Window* window) {
  DrawableBSP* model = view_ != nullptr ? view_->FindModel(orbit_.modelId) : nullptr;
  if (model == nullptr) return;
  // After a step back there is a set ahead again, so the "next" arrow returns unless the model has
  // just one.
  screens::Show(window != nullptr ? window->FindControl(kNextTextureSet) : nullptr, model->TextureSetCount() > 1);
  // Sets 0 and 1 both end at 0. Testing before the decrement also keeps the unsigned 8-bit value
  // from going from 0 to 255.
  if (orbit_.textureSet <= 1) {
    orbit_.textureSet = 0;
    screens::Show(window != nullptr ? window->FindControl(kPrevTextureSet) : nullptr, false);
  } else {
    --orbit_.textureSet;
  }
  model->SetTextureSet(orbit_.textureSet);
  if (window != nullptr) window->RefreshClient(0);
}

void TacRefModelView::SpinStep(C_Window* window, bool absolute) {
  if (!orbit_.spin || view_ == nullptr) return;
  DrawableBSP* model = view_->FindModel(orbit_.modelId);
  if (model == nullptr) return;
  // One step is 36 degrees, so ten steps make a turn. A single subtraction is enough to keep the
  // angle below a full turn because the step is smaller than one.
  orbit_.spinAngle += kSpinStep;
  if (orbit_.spinAngle >= kFullTurn) orbit_.spinAngle -= kFullTurn;
  model->SetDOFangle(2, orbit_.spinAngle);
  model->SetDOFangle(4, orbit_.spinAngle);
  if (window == nullptr) return;
  if (absolute) {
    window->RefreshWindow();
  } else {
    window->RefreshClient(0);
  }
}

void TacRefModelView::Draw() {
  if (view_ == nullptr || orbit_.modelId == 0) return;
  // The loader finishes its work before the model is drawn; since this runs in the draw callback,
  // drawing waits that long.
  TheLoader.WaitForIdle();
  view_->DrawObject(orbit_.modelId);
}

// ---- Callbacks ----

namespace {

// Held events count too, so turning and zooming go on while the button is down. The texture-set
// callbacks take only the release and so step once per click.
bool Pressed(int16_t event) { return event == C_TYPE_LMOUSEUP || event == C_TYPE_LMOUSEHELD; }

}  // namespace

void OrbitCB(int32_t, int16_t event, C_Base* control) {
  if (!Pressed(event) || control == nullptr) return;
  TheTacRefModelView().Turn(static_cast<float>(control->GetUserNumber(0)), static_cast<float>(control->GetUserNumber(1)),
                            control->GetParent());
}

void ZoomCB(int32_t, int16_t event, C_Base* control) {
  if (!Pressed(event) || control == nullptr) return;
  TheTacRefModelView().Zoom(static_cast<float>(control->GetUserNumber(1)), control->GetParent());
}

void NextTextureSetCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr) return;
  TheTacRefModelView().NextTextureSet(control->GetParent());
}

void PrevTextureSetCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr) return;
  TheTacRefModelView().PrevTextureSet(control->GetParent());
}

void TacRefSpinTimerCB(int32_t, int16_t, C_Base* control) {
  if (control == nullptr) return;
  // Steps once every kPeriod ticks. With a period of 3 the countdown is set to 3, the step is made
  // and it drops to 2, then 1, then 0, and the next tick steps again. The period of 1 set in
  // HookupTacRefModelView steps on each tick.
  if (control->GetUserNumber(kCountdown) < 1) {
    control->SetUserNumber(kCountdown, control->GetUserNumber(kPeriod));
    TheTacRefModelView().SpinStep(control->GetParent(), (control->GetFlags() & C_BIT_ABSOLUTE) != 0);
  }
  control->SetUserNumber(kCountdown, control->GetUserNumber(kCountdown) - 1);
}

void TacRefDrawModelCB(int32_t, int16_t, C_Base*) { TheTacRefModelView().Draw(); }

void TacRefRefreshModelCB(int32_t, int16_t, C_Base* control) {
  if (control != nullptr && control->GetParent() != nullptr) control->GetParent()->RefreshClient(0);
}

void TacRefResizeCB(C_Window* window) {
  // The window can move or change size while no view exists, before Create or after Destroy.
  if (UI3DView* view = TheTacRefModelView().View()) view->SetViewport(window, 0);
}

namespace {

// Makes an unattached control over the whole of client area 0, placed relative to that area; the
// caller has to add it to the window.
C_Custom* ViewAreaControl(const C_Window& window, bool timer) {
  auto* control = new C_Custom();
  control->Setup(C_DONT_CARE, kCustomType);
  control->SetClient(0);
  if (const platform::Rect* area = window.ClientRect(0)) {
    control->SetXYWH(0, 0, area->right - area->left, area->bottom - area->top);
  }
  if (!timer) control->SetFlagBitOff(C_BIT_TIMER);
  control->SetReady(1);
  return control;
}

}  // namespace

void HookupTacRefModelView(C_Window* window) {
  if (window == nullptr) return;
  // The replacement controls do not carry this ID, so a second call finds nothing to replace and
  // adds no second pair.
  if (window->FindControl(TacRefModelView::kViewControl) != nullptr) {
    window->RemoveControl(TacRefModelView::kViewControl);
    C_Custom* draw = ViewAreaControl(*window, false);
    draw->SetDrawCallback(TacRefDrawModelCB);
    draw->SetRefreshCallback(TacRefRefreshModelCB);
    window->AddControl(draw);
    C_Custom* spin = ViewAreaControl(*window, true);
    spin->SetTimerCallback(TacRefSpinTimerCB);
    spin->SetUserNumber(kPeriod, 1);
    window->AddControl(spin);
  }
  const struct {
    int32_t id;
    void (*callback)(int32_t, int16_t, C_Base*);
  } hooks[] = {{TacRefModelView::kOrbitArrows, OrbitCB}, {TacRefModelView::kZoom, ZoomCB}, {TacRefModelView::kNextTextureSet, NextTextureSetCB},
               {TacRefModelView::kPrevTextureSet, PrevTextureSetCB}};
  for (const auto& hook : hooks) {
    // A window holds one control of an ID: the further arrows of a kind carry its ID in their
    // user number 2.
    for (C_Window::ControlEntry* entry = window->GetControlList(); entry != nullptr; entry = entry->next) {
      C_Base* control = entry->control;
      // An arrow with another ID and 8013 in its user number 2 gets OrbitCB, and turns by its own
      // user numbers 0 and 1.
      if (control != nullptr && (control->GetID() == hook.id || control->GetUserNumber(kActsAs) == hook.id)) {
        control->SetCallback(hook.callback);
      }
    }
  }
  window->SetMoveCallback(TacRefResizeCB);
}
