/*
 * Builds, draws, changes and destroys the 3D preview on the graphics page. Switching the toggle on
 * posts a message, and BuildSetupPreview makes the view, loads the scene and inserts its objects,
 * features and marker. From then on the slider and toggle callbacks change the running preview,
 * while the timer callback asks for redraws and the draw callback renders. All of them share the
 * one SetupPreview from PreviewState; its ready flag and the "SetupCrit" lock keep drawing away
 * from a view that is being built or destroyed.
 */
#include "ui/screens/setup/SetupPreview.h"

#include <cmath>
#include <cstdlib>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/loader/Loader.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/sprites/Drawable2D.h"
#include "platform/desktop/GameWindow.h"
#include "sim/core/objects/SimGeometry.h"
#include "ui/controls/C_Custom.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/setup/GraphicsSetup.h"
#include "ui/screens/setup/GraphicsSliders.h"
#include "ui/screens/setup/SetupLaterPages.h"
#include "ui/screens/setup/SetupScreen.h"
#include "ui/screens/view3d/UI3DView.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

using namespace graphics_setup;

constexpr int kMarkerKind = 2;
constexpr float kMarkerSize = 100.0f;
constexpr float kBaseDistanceKm = 40.0f;
constexpr float kSpareRange = 262398.4f;
constexpr int kViewpointLevels = 4;
constexpr int kTankVisualClass = 1052;
constexpr uint32_t kNoWeatherRangeFlag = 0x1;

// Holds "SetupCrit" for a scope.
class SetupLock {
 public:
  SetupLock() { EnterNamedCriticalSection(SetupCrit()); }
  ~SetupLock() { LeaveNamedCriticalSection(SetupCrit()); }
  // A copy would leave the section a second time on destruction, so copying is ruled out.
  SetupLock(const SetupLock&) = delete;
  SetupLock& operator=(const SetupLock&) = delete;
};

C_Window* SetupWindow() { return screens::Find(kSetupWindowID); }
UI3DView* View() { return PreviewState().view.get(); }
// Null without a view, and it can be null with one too when the terrain could not be set up, so
// callers test the result.
RenderOTW* Renderer() { return View() != nullptr ? View()->TerrainRenderer() : nullptr; }
RViewPoint* Viewpoint() { return View() != nullptr ? View()->Viewpoint() : nullptr; }

bool On(C_Window& window, int32_t id) {
  const C_Base* toggle = GraphicsControl(window, id);
  return toggle != nullptr && toggle->GetState() != 0;
}

// The scene's origin is converted from kilometres to feet, while dx, dy and z are taken as feet
// already.
Tpoint ScenePoint(float dx, float dy, float z) {
  const ViewerHeader& h = PreviewState().scene.header;
  return Tpoint{h.originX * kKmToFeet + dx, h.originY * kKmToFeet + dy, z};
}

// Takes the object out of the viewpoint's display list without deleting it, so it can be inserted
// again later. Null objects and objects not in a list are ignored.
void TakeOut(DrawableObject* object) {
  if (object != nullptr && object->InDisplayList() && Viewpoint() != nullptr) Viewpoint()->RemoveObject(object);
}

// The viewpoint was given a plain pointer to the marker, so the marker must leave it before it is
// deleted.
void RemoveMarker() {
  SetupPreview& preview = PreviewState();
  TakeOut(preview.marker.get());
  preview.marker.reset();
}

void RefreshPreview(C_Window* window) {
  if (window != nullptr) window->RefreshClient(kPreviewClient);
}

// The size factor of slider 70078, 1 without it.
int SizeFactor(C_Window& window) {
  const SliderReading s = ReadSlider(window, kObjectSizeSlider);
  return s ? ObjectSizeOf(s.pos, s.range) : 1;
}

// Scales relative to the present size, which keeps a model's own scale: going from factor 2 to 3
// multiplies by 1.5. A from of 0 is refused because it is the divisor.
void Rescale(DrawableObject* object, int from, int to) {
  if (object != nullptr && from > 0) object->SetScale(object->Scale() * static_cast<float>(to) / static_cast<float>(from));
}

// An object's ID is its index in scene.objects, as LoadViewerFile assigned it.
void InsertObjects() {
  UI3DView* view = View();
  for (size_t i = 0; view != nullptr && i < PreviewState().scene.objects.size(); ++i) view->InsertObject(static_cast<uint32_t>(i));
}

// Walks every item of the view, features included, so whoever calls this must insert both objects
// and features again.
void RemoveObjects() {
  for (UI3DViewItem* item = View() != nullptr ? View()->FirstItem() : nullptr; item != nullptr; item = item->next) {
    TakeOut(item->object);
  }
}

int FeatureValue(C_Window& window) {
  const SliderReading s = ReadSlider(window, kFeatureSlider);
  // Without the slider the value is 5, which shows features up to level 5.
  return s ? FeatureDetailOf(s.pos, s.range) : 5;
}

// Step 3 of the build: the view distance and terrain bias by halves of the slider.
ViewDistance BuildDistance(C_Window& window) {
  const SliderReading s = ReadSlider(window, kDistanceSlider);
  ViewDistance distance;
  if (!s) return distance;
  // At least 1, because it is a divisor below and a range of 0 or 1 would give 0.
  const int32_t h = std::max<int32_t>(1, s.range / 2);
  if (s.pos > h) {
    // With a range of 100 the half is 50: position 75 gives (25 / 50 + 1) * 40 = 60 km and leaves
    // the bias at its default. Position 25 gives bias 2 - 0.5 * 2 = 1 and leaves the distance at
    // its default.
    distance.km = (static_cast<float>(s.pos - h) / static_cast<float>(h) + 1.0f) * kBaseDistanceKm;
  } else {
    distance.bias = static_cast<int32_t>(2.0f - static_cast<float>(s.pos) / static_cast<float>(h) * 2.0f);
  }
  return distance;
}

// A hidden control no longer redraws its place: the window does.
void EndBuildingText(C_Window& window, bool shown) {
  screens::Show(window.FindControl(kPreviewBuildingText), shown);
  if (!shown) window.RefreshWindow();
}

// The caller must hold "SetupCrit". The ready flag falls first, and the marker goes while the view
// still has the viewpoint it must be taken out of. The scene and the spare viewpoint are left for
// FreeSetupPreviewObjects.
void DestroyPreview() {
  SetupPreview& preview = PreviewState();
  preview.ready = false;
  RemoveMarker();
  if (preview.view != nullptr) preview.view->Cleanup();
  preview.view.reset();
  preview.featureValue = -1;
  preview.distancePosition = -1;
}

// The live changes of the detail sliders while the preview exists; each shows its number first.
void ObjectDetailCB(int32_t, int16_t event, C_Base* control) {
  C_Window* window = control != nullptr ? control->GetParent() : nullptr;
  if (event != C_TYPE_MOUSEMOVE || window == nullptr) return;
  const SliderReading s = ReadSlider(*window, kObjectDetailSlider);
  const int gm = DetailMultiplier();
  ShowNumber(*window, kObjectDetailBox, DetailStepText(s.pos, s.range, gm));
  if (Renderer() == nullptr) return;
  // Position 50 of 100 with a multiplier of 1 sets 0.5 * 1 * 1.5 = 0.75; a range of 0 counts as
  // fraction 0 to avoid dividing by it.
  Renderer()->SetObjectDetail((s.range > 0 ? static_cast<float>(s.pos) / static_cast<float>(s.range) : 0.0f) *
                              static_cast<float>(gm) * 1.5f);
  window->RefreshWindow();
}

// This slider changes only its number box; the running preview is not touched.
void BubbleCB(int32_t, int16_t event, C_Base* control) {
  C_Window* window = control != nullptr ? control->GetParent() : nullptr;
  if (event != C_TYPE_MOUSEMOVE || window == nullptr) return;
  const SliderReading s = ReadSlider(*window, kBubbleSlider);
  ShowNumber(*window, kBubbleBox, DetailStepText(s.pos, s.range, DetailMultiplier()));
}

void EffectsCB(int32_t, int16_t event, C_Base* control) {
  C_Window* window = control != nullptr ? control->GetParent() : nullptr;
  if (event != C_TYPE_MOUSEMOVE || window == nullptr) return;
  const SliderReading s = ReadSlider(*window, kEffectsSlider);
  const float fraction = s.range > 0 ? static_cast<float>(s.pos) / static_cast<float>(s.range) : 0.0f;
  // The fraction is cut to whole steps, giving 1 to 5 over the slider: half way is 0.5 * 4 + 1 =
  // 3.
  ShowNumber(*window, kEffectsBox, static_cast<int32_t>(fraction * 4.0f) + 1);
}

void TextureLevelCB(int32_t, int16_t event, C_Base* control) {
  C_Window* window = control != nullptr ? control->GetParent() : nullptr;
  if (event != C_TYPE_MOUSEMOVE || window == nullptr) return;
  const SliderReading s = ReadSlider(*window, kTextureSlider);
  ShowNumber(*window, kTextureBox, TextureLevelOf(s.pos, s.range) + 1);
  RenderOTW* renderer = Renderer();
  if (renderer == nullptr) return;
  const int level = static_cast<int>((s.range > 0 ? static_cast<float>(s.pos) / static_cast<float>(s.range) : 0.0f) * 4.0f);
  // Mouse moves arrive far more often than the level changes, so the renderer is told only of a
  // new level. Position 75 of 100 gives level 3, and so does 80.
  if (level != renderer->texturedLevels) renderer->SetTerrainTextureLevel(level);
  RefreshPreview(window);
}

void ObjectSizeCB(int32_t, int16_t event, C_Base* control) {
  C_Window* window = control != nullptr ? control->GetParent() : nullptr;
  if (event != C_TYPE_MOUSEMOVE || window == nullptr) return;
  const int factor = SizeFactor(*window);
  ShowNumber(*window, kObjectSizeBox, factor);
  SetupPreview& preview = PreviewState();
  if (View() == nullptr || factor == preview.sizeFactor) return;
  for (UI3DViewItem* item = View()->FirstItem(); item != nullptr; item = item->next) {
    // IDs from kFirstFeatureID on belong to features, which this slider does not scale.
    if (item->ID < kFirstFeatureID) Rescale(item->object, preview.sizeFactor, factor);
  }
  // Stored only after the loop, since Rescale needs the old factor to undo it. If it were left
  // stale, the next move would scale from the wrong size.
  preview.sizeFactor = factor;
  RefreshPreview(window);
}

void FeatureDetailCB(int32_t, int16_t event, C_Base* control) {
  C_Window* window = control != nullptr ? control->GetParent() : nullptr;
  if (event != C_TYPE_MOUSEMOVE || window == nullptr) return;
  const int value = FeatureValue(*window);
  ShowNumber(*window, kFeatureBox, value + 1);
  if (View() == nullptr) return;
  {
    // Items enter and leave the viewpoint under the lock, so PreviewDrawCB cannot draw halfway
    // through the change.
    SetupLock lock;
    SetupPreview& preview = PreviewState();
    // Only the difference is changed: moving from 2 to 4 inserts the features with levels above 2
    // and up to 4, and moving back removes the same ones.
    if (value > preview.featureValue) InsertPreviewFeatures(preview.featureValue, value);
    if (value < preview.featureValue) RemovePreviewFeatures(value, preview.featureValue);
    preview.featureValue = value;
  }
  RefreshPreview(window);
}

// The caller holds "SetupCrit" and has checked that the view exists. Objects, features and marker
// leave the viewpoint before it is rebuilt and are put into it again afterwards.
void RebuildForDistance(C_Window& window, int32_t pos, int32_t range) {
  const int gm = DetailMultiplier();
  const int32_t seg = DistanceSegment(range, gm);
  const float km = ViewDistanceOf(pos, range, gm).km;
  // With segments of 10, position 0 gives bias 2, position 10 gives 1, and from position 20 on it
  // is 0. The cast cuts fractions off, so position 5 gives 1 as well.
  const int32_t bias = pos <= 2 * seg ? static_cast<int32_t>(2.0f - static_cast<float>(pos) / static_cast<float>(seg)) : 0;
  // When the flag is set, the last argument of RebuildViewpoint becomes 0; otherwise it equals the
  // view distance.
  const float f = (gPlayerOptions.DisplayFlags & kNoWeatherRangeFlag) != 0 ? 0.0f : 1.0f;
  RemoveObjects();
  RemoveMarker();
  View()->RebuildViewpoint(km * kKmToFeet, bias, kViewpointLevels, km * f * kKmToFeet);
  ApplyPreviewDetail(window);
  View()->SetViewport(&window, kPreviewClient);
  // Starting from -1 brings back every feature from level 0 up to the present value, as
  // RemoveObjects took them all out.
  InsertPreviewFeatures(-1, PreviewState().featureValue);
  InsertObjects();
  AddPreviewMarker();
}

void ViewDistanceCB(int32_t, int16_t event, C_Base* control) {
  C_Window* window = control != nullptr ? control->GetParent() : nullptr;
  if (event != C_TYPE_MOUSEMOVE || window == nullptr) return;
  const SliderReading s = ReadSlider(*window, kDistanceSlider);
  const int gm = DetailMultiplier();
  ShowNumber(*window, kDistanceBox, DetailStepText(s.pos, s.range, gm));
  SetupPreview& preview = PreviewState();
  if (View() == nullptr || !preview.ready) return;
  // Rebuilding is costly, so it waits until the slider is a full segment away from the position
  // last built with. With segments of 10 and a build at 40, position 47 changes just the number,
  // while 50 rebuilds and becomes the new starting point. Small moves therefore add up and are not
  // lost.
  if (std::abs(s.pos - preview.distancePosition) < DistanceSegment(s.range, gm)) return;
  ShowCursorID(kWaitCursor);
  {
    SetupLock lock;
    preview.distancePosition = s.pos;
    RebuildForDistance(*window, s.pos, s.range);
  }
  ShowCursorID(kArrowCursor);
  RefreshPreview(window);
}

// Acts when the button is released and only while there is a renderer. Without a preview nothing
// is lost, because ApplyPreviewDetail reads the same toggles during the build.
void TerrainToggleCB(int32_t id, int16_t event, C_Base* control) {
  C_Window* window = control != nullptr ? control->GetParent() : nullptr;
  RenderOTW* renderer = Renderer();
  if (!screens::Released(event) || window == nullptr || renderer == nullptr) return;
  const int on = control->GetState() != 0 ? 1 : 0;
  switch (id) {
    case kShadingToggle: renderer->smoothShading = on; break;
    case kHazeToggle: renderer->hazing = on; break;
    case kBilinearToggle: renderer->bilinearFilter = on; break;
    case kFourthTerrainToggle: renderer->alphaEffects = on; break;
    case kObjectTextureToggle: renderer->SetObjectTextureState(on != 0); break;
    default: break;
  }
  // The two excluded toggles do not go through the terrain states; ApplyPreviewDetail likewise
  // makes no update after setting them.
  if (id != kFourthTerrainToggle && id != kObjectTextureToggle) renderer->UpdateTerrainStates();
  RefreshPreview(window);
}

void MakePreviewControl(C_Window& window) {
  const platform::Rect* area = window.ClientRect(kPreviewClient);
  auto* preview = new C_Custom();
  preview->Setup(C_DONT_CARE, C_TYPE_TIMER);
  preview->SetClient(kPreviewClient);
  preview->SetCluster(SetupState().pages[1]);
  // A custom control is drawn for the window's pending rectangles it meets, which are in window
  // coordinates: it stands over the client area's rectangle there.
  if (area != nullptr) preview->SetXYWH(area->left, area->top, area->right - area->left, area->bottom - area->top);
  preview->SetTimerCallback(PreviewTimerCB);
  preview->SetDrawCallback(PreviewDrawCB);
  // The window takes over the control only when AddControl succeeds; otherwise it still belongs to
  // this function and is deleted here.
  if (!window.AddControl(preview)) delete preview;
}

}  // namespace

// One state for the whole program, created at the first call, so callbacks that receive no preview
// of their own all reach the same one.
SetupPreview& PreviewState() {
  static SetupPreview preview;
  return preview;
}

void DestroySetupPreview() { DestroyPreview(); }

// The spare viewpoint outlives switching the preview off and on and is given up only here; the
// next build then makes a new one.
void FreeSetupPreviewObjects() {
  SetupPreview& preview = PreviewState();
  preview.scene = ViewerScene{};
  if (preview.spare != nullptr) preview.spare->Cleanup();
  preview.spare.reset();
}

void HookupGraphicsSliders(C_Window& window) {
  const struct {
    int32_t id;
    C_CallbackFunction callback;
  } hooks[] = {
      {kObjectDetailSlider, ObjectDetailCB}, {kBubbleSlider, BubbleCB},       {kEffectsSlider, EffectsCB},
      {kTextureSlider, TextureLevelCB},      {kObjectSizeSlider, ObjectSizeCB}, {kFeatureSlider, FeatureDetailCB},
      {kDistanceSlider, ViewDistanceCB},     {kShadingToggle, TerrainToggleCB}, {kHazeToggle, TerrainToggleCB},
      {kBilinearToggle, TerrainToggleCB},    {kFourthTerrainToggle, TerrainToggleCB},
      {kObjectTextureToggle, TerrainToggleCB},
  };
  for (const auto& hook : hooks) {
    // Controls the window lacks are skipped, so a layout without some of them still works.
    if (C_Base* control = window.FindControl(hook.id)) control->SetCallback(hook.callback);
  }
}

void HookupSetupPreview(C_Window& window) {
  if (C_Base* toggle = window.FindControl(kPreviewToggle)) toggle->SetCallback(PreviewToggleCB);
  MakePreviewControl(window);
  window.SetMoveCallback(PreviewWindowDrawCB);
}

// Switching on only shows the building text and posts a request that carries the toggle's id;
// nothing is built in the callback itself. Switching off destroys the preview at once.
void PreviewToggleCB(int32_t id, int16_t event, C_Base* control) {
  if (!screens::Released(event) || control == nullptr || control->GetParent() == nullptr) return;
  C_Window& window = *control->GetParent();
  SetupPreview& preview = PreviewState();
  if (control->GetState() != 0) {
    EndBuildingText(window, true);
    const platform::WindowHandle target =
        gMainHandler != nullptr && gMainHandler->GetAppWindow() != nullptr ? gMainHandler->GetAppWindow() : GameWindowHandle();
    platform::PostMessage(target, GameFlow::kGraphicsSetup, 0, id);
    return;
  }
  if (preview.view == nullptr) return;
  if (!preview.ready) {
    // Still being built: the build finishes first.
    control->SetState(1);
    control->Refresh();
    return;
  }
  // Cleared before waiting for the lock, so a draw or timer call that gets the lock first finds
  // the preview not ready and returns.
  preview.ready = false;
  SetupLock lock;
  DestroyPreview();
}

// Does nothing when a view already exists, so a repeated request cannot build a second one. The
// ready flag stays false until the very end, which keeps the draw and timer callbacks idle and
// makes PreviewToggleCB refuse to switch off meanwhile.
void BuildSetupPreview(int32_t toggleId) {
  SetupPreview& preview = PreviewState();
  C_Window* window = SetupWindow();
  if (preview.view != nullptr || window == nullptr) return;
  const C_Base* toggle = window->FindControl(toggleId);
  // The window that holds the toggle is preferred; the set-up window serves when the toggle cannot
  // be found or has no parent.
  C_Window& target = toggle != nullptr && toggle->GetParent() != nullptr ? *toggle->GetParent() : *window;
  ShowCursorID(kWaitCursor);
  {
    SetupLock lock;
    preview.view = std::make_unique<UI3DView>();
    UI3DView& view = *preview.view;
    view.Init();
    view.SetViewport(&target, kPreviewClient);
    const ViewDistance distance = BuildDistance(target);
    // The position built with is the one the slider's next move is measured from.
    preview.distancePosition = ReadSlider(target, kDistanceSlider).pos;
    view.SetTerrainRange(distance.km * kKmToFeet);
    view.SetViewpointLevels(distance.bias, kViewpointLevels);
    // Must come before the header is used: it reads the scene that the target and camera are taken
    // from, and adds the models that the insert calls below put into the viewpoint.
    LoadViewerFile(target);
    const ViewerHeader& h = preview.scene.header;
    view.SetTarget(h.originX * kKmToFeet, h.originY * kKmToFeet, h.viewerZ);
    view.SetCamera(h.offsetX, h.offsetY, h.offsetZ, h.yaw, h.pitch, h.roll);
    // A result of 0 is not fatal. The build carries on without terrain, and the later steps check
    // for a missing renderer or viewpoint themselves.
    if (view.SetupTerrain(30, 0) == 0) {
      LogPrint(LogCat::gui, LogLevel::notice, "Set-up preview: no terrain view (no display device or theater)");
    }
    // Again now that the terrain is there to keep the camera above.
    view.SetCamera(h.offsetX, h.offsetY, h.offsetZ, h.yaw, h.pitch, h.roll);
    ApplyPreviewDetail(target);
    InsertObjects();
    // Recorded as well as used, because FeatureDetailCB compares the slider's next value with it.
    preview.featureValue = FeatureValue(target);
    InsertPreviewFeatures(-1, preview.featureValue);
    AddPreviewMarker();
    // Waits for the loader to finish before the lock is released and the preview is declared
    // ready.
    TheLoader.WaitForIdle();
  }
  EndBuildingText(target, false);
  // Made by the first build and kept for later ones, so its position is the camera position of the
  // build that created it.
  if (preview.spare == nullptr) {
    preview.spare = std::make_unique<RViewPoint>();
    preview.spare->Setup(kSpareRange, 0, kViewpointLevels, 0.0f, true);
    const double* camera = preview.view->CameraPosition();
    preview.spare->Update(camera[0], camera[1], camera[2]);
  }
  ShowCursorID(kArrowCursor);
  RefreshPreview(&target);
  // Set last, when everything the draw and timer callbacks rely on is in place.
  preview.ready = true;
  LogPrint(LogCat::gui, LogLevel::notice, "Set-up preview: %zu objects and %zu features, %s terrain",
           preview.scene.objects.size(), preview.scene.features.size(), Renderer() != nullptr ? "with" : "without");
}

// Needs an existing view, and leaves it without models when the viewer file cannot be read.
// Objects get their index as ID, and features get theirs plus kFirstFeatureID, which lets other
// code find them and tell the two kinds apart.
void LoadViewerFile(C_Window& window) {
  SetupPreview& preview = PreviewState();
  UI3DView* view = View();
  if (view == nullptr || !ReadViewerFile(preview.scene)) return;
  const int tank = MapVisId(kTankVisualClass);
  // Kept as the factor the models are scaled with below, so that ObjectSizeCB can later scale from
  // it to a new one.
  preview.sizeFactor = SizeFactor(window);
  for (size_t i = 0; i < preview.scene.objects.size(); ++i) {
    const ViewerObject& o = preview.scene.objects[i];
    const auto type = static_cast<int>(o.type);
    const auto id = static_cast<uint32_t>(i);
    // A model that fails is left out, but its scene entry remains, so the IDs of the others still
    // match their indices.
    if (view->AddModel(id, type, 1) == nullptr) continue;
    DrawableBSP* model = view->FindModel(id);
    if (model == nullptr) continue;
    float rotation[3][3];
    BuildRotationMatrix(o.yaw, o.pitch, o.roll, rotation);
    model->Update(ScenePoint(o.dx, o.dy, o.z), Pmatrix::FromRows(&rotation[0][0]));
    if (type == tank) model->SetSwitchMask(10, 1);
    // A newly added model has its own scale, hence from 1.
    Rescale(model, 1, preview.sizeFactor);
  }
  for (size_t i = 0; i < preview.scene.features.size(); ++i) {
    const ViewerFeature& f = preview.scene.features[i];
    view->AddModelAt(kFirstFeatureID + static_cast<uint32_t>(i), static_cast<int>(f.type), ScenePoint(f.dx, f.dy, f.z),
                     f.yaw);
  }
}

// Brings the renderer into line with the controls, after a build and after each rebuild for a new
// distance. A missing slider leaves its setting as it was, while a missing toggle counts as off.
void ApplyPreviewDetail(C_Window& window) {
  RenderOTW* renderer = Renderer();
  if (renderer == nullptr) return;
  if (const SliderReading s = ReadSlider(window, kObjectDetailSlider)) renderer->SetObjectDetail(ObjectDetailOf(s.pos, s.range, 1));
  if (const SliderReading s = ReadSlider(window, kTextureSlider)) {
    const float fraction = s.range > 0 ? static_cast<float>(s.pos) / static_cast<float>(s.range) : 0.0f;
    renderer->SetTerrainTextureLevel(static_cast<int>(std::floor(fraction * 4.0f)));
  }
  renderer->SetObjectTextureState(On(window, kObjectTextureToggle));
  renderer->bilinearFilter = On(window, kBilinearToggle) ? 1 : 0;
  renderer->UpdateTerrainStates();
  renderer->hazing = On(window, kHazeToggle) ? 1 : 0;
  renderer->UpdateTerrainStates();
  renderer->smoothShading = On(window, kShadingToggle) ? 1 : 0;
  renderer->UpdateTerrainStates();
  renderer->alphaEffects = On(window, kFourthTerrainToggle) ? 1 : 0;
}

// Reads the viewer file into a local scene, so the preview's own scene stays untouched. Any
// earlier marker must have been taken out by RemoveMarker first, since the assignment below
// deletes it.
void AddPreviewMarker() {
  SetupPreview& preview = PreviewState();
  ViewerScene scene;
  if (!ReadViewerFile(scene) || Viewpoint() == nullptr) return;
  const ViewerHeader& h = scene.header;
  const Tpoint at{h.originX * kKmToFeet + 300.0f, h.originY * kKmToFeet - 100.0f, h.viewerZ + h.offsetZ + 100.0f};
  preview.marker = std::make_unique<Drawable2D>(kMarkerKind, kMarkerSize, at);
  // The viewpoint gets only a plain pointer; preview.marker remains the owner.
  Viewpoint()->InsertObject(preview.marker.get());
}

void InsertPreviewFeatures(int from, int to) {
  UI3DView* view = View();
  const SetupPreview& preview = PreviewState();
  for (size_t i = 0; view != nullptr && i < preview.scene.features.size(); ++i) {
    const float level = preview.scene.features[i].level;
    // The lower bound is excluded and the upper one included, so neighbouring ranges never insert
    // a feature twice: -1 to 2 and then 2 to 4 covers level 2 once.
    if (level > static_cast<float>(from) && level <= static_cast<float>(to)) {
      view->InsertObject(kFirstFeatureID + static_cast<uint32_t>(i));
    }
  }
}

// Uses the same bounds as InsertPreviewFeatures, with the lower value first, so it takes out just
// what a matching insert put in. The models stay in the view and can be inserted again.
void RemovePreviewFeatures(int from, int to) {
  UI3DView* view = View();
  const SetupPreview& preview = PreviewState();
  for (size_t i = 0; view != nullptr && i < preview.scene.features.size(); ++i) {
    const float level = preview.scene.features[i].level;
    if (level <= static_cast<float>(from) || level > static_cast<float>(to)) continue;
    if (const UI3DViewItem* item = view->FindObject(kFirstFeatureID + static_cast<uint32_t>(i))) TakeOut(item->object);
  }
}

// Holds the lock for the whole drawing, so the view cannot be destroyed under it by code that
// takes the same lock.
void PreviewDrawCB(int32_t, int16_t, C_Base*) {
  SetupLock lock;
  if (View() != nullptr && PreviewState().ready) View()->DrawScene();
}

void PreviewTimerCB(int32_t, int16_t, C_Base* control) {
  if (control == nullptr) return;
  {
    // The main thread destroys the preview under this lock while the timer thread runs.
    SetupLock lock;
    if (View() == nullptr || !PreviewState().ready) return;
  }
  control->SetReady(1);
  C_Window* window = control->GetParent();
  if (window == nullptr) return;
  // An absolute control is not tied to a client area, so the whole window is redrawn for it;
  // otherwise the preview's client area is enough.
  if ((control->GetFlags() & C_BIT_ABSOLUTE) != 0) {
    window->RefreshWindow();
  } else {
    window->RefreshClient(kPreviewClient);
  }
}

// Called when the window moves, to fit the view's viewport to the window's new place.
void PreviewWindowDrawCB(C_Window* window) {
  if (window != nullptr && View() != nullptr) View()->SetViewport(window, kPreviewClient);
}
