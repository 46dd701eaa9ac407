/*
 * Keeps a linked list of drawables and draws them into an image of the view's own, which is then
 * copied over the menus' back surface within one client rectangle. The camera is stored as a
 * target plus an offset and handed to the renderer or viewpoint at each draw. DrawObject shows a
 * single item through the object renderer, while DrawScene shows what has been inserted into the
 * viewpoint. A view has one of the two renderers at a time, and Cleanup must run before the other
 * can be set up.
 */
#include "ui/screens/view3d/UI3DView.h"

#include <algorithm>

#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/drawables/DrawableFeature.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/loader/Loader.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/objects/ObjectParent.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/otw/RenderOTW.h"
#include "platform/Time.h"
#include "sim/cockpit/CameraMath.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

UI3DView* gUIViewer = nullptr;

namespace {

ImageBuffer* MenuSurface() { return gMainHandler != nullptr ? gMainHandler->GetBackSurface() : nullptr; }

// The menus' surface is no render target: the view draws into an image of its own, of the same
// size, that takes the window's pixels under the client area first and gives the picture back.
std::unique_ptr<ImageBuffer> RenderImage() {
  ImageBuffer* surface = MenuSurface();
  if (surface == nullptr || surface->Device() == nullptr) return nullptr;
  auto image = std::make_unique<ImageBuffer>();
  if (!image->Setup(surface->Device(), surface->Width(), surface->Height(), ImageBuffer::kSystemRender)) return nullptr;
  return image;
}

// The drawables draw through the out-the-window renderer's interface; the object renderer is one
// set up without a viewpoint, which leaves it a plain 3D renderer (no terrain, no haze).
void TakeOutOfViewpoint(RViewPoint* viewpoint, DrawableObject* object) {
  if (object == nullptr || !object->InDisplayList()) return;
  if (viewpoint != nullptr) viewpoint->RemoveObject(object);
}

}  // namespace

UI3DView::UI3DView() = default;

UI3DView::~UI3DView() { Cleanup(); }

// Empties the list in three passes: containers and single objects leave the viewpoint, members are
// deleted, then everything else goes with the list nodes. The dummy head stays, so the list can be
// filled again.
void UI3DView::ClearItems() {
  if (head_ == nullptr) return;
  for (UI3DViewItem* i = head_->next; i != nullptr; i = i->next) {
    if (i->Kind != UI3DViewItem::kMember) TakeOutOfViewpoint(viewpoint_.get(), i->object);
  }
  // Members leave their containers' lists as they die, so they go before the containers.
  for (UI3DViewItem* i = head_->next; i != nullptr; i = i->next) {
    if (i->Kind != UI3DViewItem::kMember) continue;
    delete i->object;
    // The last pass deletes every item's object; null makes that harmless for a member that is
    // already gone.
    i->object = nullptr;
  }
  UI3DViewItem* item = head_->next;
  while (item != nullptr) {
    UI3DViewItem* next = item->next;
    delete item->object;
    delete item;
    item = next;
  }
  head_->next = nullptr;
}

// Gives back the one reference Hold took per type. Init and Cleanup call it after ClearItems, so
// the drawables are gone before their models are released.
void UI3DView::ReleaseHeld() {
  for (const int type : held_) {
    if (ObjectParent* parent = ObjectParent::Get(type)) parent->Release();
  }
  held_.clear();
}

// Adds a reference the first time a type is seen and just returns true afterwards, so ten items of
// one model still hold it once. The limit therefore counts different types, not items.
bool UI3DView::Hold(int visualId) {
  if (std::find(held_.begin(), held_.end(), visualId) != held_.end()) return true;
  if (static_cast<int>(held_.size()) >= kMaxHeldTypes) {
    LogPrint(LogCat::gui, LogLevel::warn, "3D view: already holds %d object types, model %d not added",
             kMaxHeldTypes, visualId);
    return false;
  }
  // Fetched now, so that its levels of detail are loaded by the time the view draws.
  ObjectParent* parent = ObjectParent::Get(visualId);
  if (parent != nullptr) parent->ReferenceAndFetch();
  held_.push_back(visualId);
  return true;
}

// On a view already in use this drops the items and held types but keeps the renderers and
// viewpoint, so SetupObjects and SetupTerrain still refuse until Cleanup.
int UI3DView::Init() {
  if (head_ != nullptr) {
    ClearItems();
    ReleaseHeld();
  } else {
    head_ = std::make_unique<UI3DViewItem>();
  }
  // Milliseconds since midnight: 12 * 3600 * 1000 = 43200000.
  TheTimeManager.SetTime(kNoon);
  // SetViewportRect divides by this size, so Init has to come before the viewport is set. Without
  // a surface the earlier size stays, 800 by 600 at first.
  if (const ImageBuffer* surface = MenuSurface()) {
    screenWidth_ = static_cast<float>(surface->Width());
    screenHeight_ = static_cast<float>(surface->Height());
  }
  return 1;
}

// Does nothing before a renderer exists; the setup methods call it again, so a viewport set early
// is not lost.
void UI3DView::ApplyViewport() {
  if (objects_ != nullptr) objects_->SetViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
  if (terrain_ != nullptr) terrain_->SetViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
}

int UI3DView::SetupObjects(float fovDegrees) {
  if (objects_ != nullptr || terrain_ != nullptr) return 0;
  image_ = RenderImage();
  if (image_ == nullptr) {
    LogPrint(LogCat::gui, LogLevel::notice, "3D view: the menus have no display device to draw models with");
    return 0;
  }
  objects_ = std::make_unique<RenderOTW>();
  // The qualified call picks the base renderer's setup, which needs just the image and no
  // viewpoint.
  objects_->Render3D::Setup(image_.get());
  objects_->SetFOV(fovDegrees * kRadiansPerDegree);
  ApplyViewport();
  objects_->SetCamera(cameraPosition_, cameraRotation_);
  objects_->SetObjectDetail(gPlayerOptions.ObjectDetail);
  objects_->SetObjectTextureState((gPlayerOptions.TextureOption & 1) != 0);
  return 1;
}

int UI3DView::SetupTerrain(int, int preload) {
  if (objects_ != nullptr || terrain_ != nullptr) return 0;
  image_ = RenderImage();
  if (image_ == nullptr) return 0;
  // A short-lived viewpoint at the camera starts the loading around it, and the caller is blocked
  // until the loader is idle. The target and camera should be set by now, or the wrong place is
  // loaded.
  if (preload != 0) {
    RViewPoint temporary;
    temporary.Setup(kPreloadRange, 1, 1, 0.0f, true);
    temporary.Update(cameraPosition_[0], cameraPosition_[1], cameraPosition_[2]);
    TheLoader.WaitForIdle();
    temporary.Cleanup();
  }
  // An adopted viewpoint is used as it is; the stored range and levels count only when one is made
  // here.
  if (viewpoint_ == nullptr) {
    viewpoint_ = std::make_unique<RViewPoint>();
    viewpoint_->Setup(terrainRange_, viewpointSetup_[0], viewpointSetup_[1], static_cast<float>(viewpointSetup_[2]),
                      true);
  }
  terrain_ = std::make_unique<RenderOTW>();
  terrain_->Setup(image_.get(), viewpoint_.get());
  ApplyViewport();
  terrain_->SetTerrainTextureLevel(terrainTextureLevel_);
  terrain_->smoothShading = terrainFlag_;
  terrain_->UpdateTerrainStates();
  viewpoint_->Update(cameraPosition_[0], cameraPosition_[1], cameraPosition_[2]);
  return 1;
}

// Replaces the terrain renderer but sets up the same viewpoint object again, so pointers to the
// viewpoint stay valid while pointers to the old renderer do not.
int UI3DView::RebuildViewpoint(float range, int lowest, int highest, float weatherRadius) {
  if (viewpoint_ == nullptr || terrain_ == nullptr || image_ == nullptr) return 0;
  terrainRange_ = range;
  SetViewpointLevels(lowest, highest);
  // Read before the cleanup, because the new renderer below starts without these settings.
  const int textureLevel = terrain_->texturedLevels;
  const float detail = terrain_->ObjectDetail();
  const bool textures = terrain_->ObjectTextures();
  const int shading = terrain_->smoothShading, filter = terrain_->bilinearFilter, haze = terrain_->hazing;
  terrain_->Cleanup();
  viewpoint_->Cleanup();
  viewpoint_->Setup(range, lowest, highest, weatherRadius, true);
  viewpoint_->Update(cameraPosition_[0], cameraPosition_[1], cameraPosition_[2]);
  terrain_ = std::make_unique<RenderOTW>();
  terrain_->Setup(image_.get(), viewpoint_.get());
  ApplyViewport();
  terrain_->SetTerrainTextureLevel(textureLevel);
  terrain_->smoothShading = shading;
  terrain_->bilinearFilter = filter;
  terrain_->hazing = haze;
  terrain_->UpdateTerrainStates();
  terrain_->SetObjectDetail(detail);
  terrain_->SetObjectTextureState(textures);
  return 1;
}

// Any earlier viewpoint is destroyed. Adopt before SetupTerrain, since a terrain renderer that
// already exists is not bound to the new one here.
void UI3DView::AdoptViewpoint(std::unique_ptr<RViewPoint> viewpoint) { viewpoint_ = std::move(viewpoint); }

// Turns pixels into the renderer's range of -1 to 1, with y pointing up. On an 800 by 600 screen
// the rectangle 200, 150, 600, 450 becomes -0.5, 0.5, 0.5, -0.5. The pixel values are kept too,
// for copying the picture.
void UI3DView::SetViewportRect(int left, int top, int right, int bottom) {
  client_[0] = left;
  client_[1] = top;
  client_[2] = right;
  client_[3] = bottom;
  const float w = screenWidth_, h = screenHeight_;
  viewport_[0] = static_cast<float>(left) / (w / 2) - 1;
  viewport_[1] = 1 - static_cast<float>(top) / (h / 2);
  viewport_[2] = 1 - (w - static_cast<float>(right)) / (w / 2);
  viewport_[3] = (h - static_cast<float>(bottom)) / (h / 2) - 1;
  ApplyViewport();
}

// The client area is relative to its window, so the window's position is added. After the window
// moves, this has to be called again.
int UI3DView::SetViewport(const C_Window* window, int client) {
  if (window == nullptr) return 0;
  const platform::Rect* area = window->ClientRect(client);
  if (area == nullptr) return 0;
  SetViewportRect(window->GetX() + area->left, window->GetY() + area->top, window->GetX() + area->right,
                  window->GetY() + area->bottom);
  return 1;
}

// Moves the camera along with the target by the last offset, but does not check it against the
// ground; a SetCamera call afterwards does.
int UI3DView::SetTarget(float x, float y, float z) {
  target_[0] = x;
  target_[1] = y;
  target_[2] = z;
  for (int i = 0; i < 3; ++i) cameraPosition_[i] = static_cast<double>(target_[i]) + offset_[i];
  return 1;
}

// Takes the angles in degrees and keeps them so; they become radians just for the camera
// transform. Set the target first, as the position and the ground check are worked out from it.
int UI3DView::SetCamera(float offsetX, float offsetY, float offsetZ, float yaw, float pitch, float roll) {
  offset_[0] = offsetX;
  offset_[1] = offsetY;
  offset_[2] = offsetZ;
  yaw_ = yaw;
  pitch_ = pitch;
  roll_ = roll;
  if (viewpoint_ != nullptr) {
    const float ground = viewpoint_->GetGroundLevel(target_[0] + offsetX, target_[1] + offsetY);
    // Z grows downwards, so a larger z is below ground. With ground and target at -100 and an
    // offset of 20, the camera would be at -80; the offset becomes -10 and the camera stands at
    // -110, 10 above the ground. A camera already above the ground is not moved, however close it
    // is.
    if (target_[2] + offsetZ > ground) offset_[2] = ground - target_[2] - kCameraClearance;
  }
  float position[3];
  MakeCameraTransform(target_[0] + offset_[0], target_[1] + offset_[1], target_[2] + offset_[2],
                      pitch * kRadiansPerDegree, roll * kRadiansPerDegree, yaw * kRadiansPerDegree, position,
                      cameraRotation_);
  for (int i = 0; i < 3; ++i) cameraPosition_[i] = position[i];
  return 1;
}

// The list owns the object from here on. Items go at the end, so they keep the order they were
// added in; IDs are not checked for duplicates.
UI3DViewItem* UI3DView::Append(uint32_t id, int32_t kind, DrawableObject* object, UI3DViewItem* parent) {
  if (head_ == nullptr) head_ = std::make_unique<UI3DViewItem>();
  auto* item = new UI3DViewItem{id, kind, parent, object, nullptr};
  UI3DViewItem* last = head_.get();
  while (last->next != nullptr) last = last->next;
  last->next = item;
  return item;
}

UI3DViewItem* UI3DView::AddModel(uint32_t id, int visualId, int switch5) {
  // Checked before anything is allocated, so a refused model leaves nothing to free.
  if (!Hold(visualId)) return nullptr;
  const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  auto* model = new DrawableBSP(visualId, Tpoint{0, 0, 0}, identity, 1.0f);
  if (switch5 != 0) model->SetSwitchMask(5, 1);
  return Append(id, UI3DViewItem::kModel, model, nullptr);
}

UI3DViewItem* UI3DView::AddModelAt(uint32_t id, int visualId, const Tpoint& position, float heading) {
  if (!Hold(visualId)) return nullptr;
  return Append(id, UI3DViewItem::kModelWithHeading, new DrawableFeature(visualId, position, heading, 1.0f), nullptr);
}

// Removes the first item with this ID. Its model type stays held, so adding the same model again
// needs no new reference.
int UI3DView::RemoveObject(uint32_t id) {
  if (head_ == nullptr) return 0;
  for (UI3DViewItem* before = head_.get(); before->next != nullptr; before = before->next) {
    UI3DViewItem* item = before->next;
    if (item->ID != id) continue;
    before->next = item->next;
    // The object is asked for its own list rather than assuming the viewpoint, since a member sits
    // in its container's list.
    if (item->object != nullptr && item->object->InDisplayList()) item->object->ParentList()->RemoveObject(item->object);
    delete item->object;
    delete item;
    return 1;
  }
  return 0;
}

// With duplicate IDs the item added first is found.
UI3DViewItem* UI3DView::FindObject(uint32_t id) const {
  for (UI3DViewItem* item = FirstItem(); item != nullptr; item = item->next) {
    if (item->ID == id) return item;
  }
  return nullptr;
}

DrawableBSP* UI3DView::FindModel(uint32_t id) const {
  const UI3DViewItem* item = FindObject(id);
  return item != nullptr ? dynamic_cast<DrawableBSP*>(item->object) : nullptr;
}

// Also returns 1 for an object that is already in a display list, without inserting it twice.
int UI3DView::InsertObject(uint32_t id) {
  UI3DViewItem* item = FindObject(id);
  if (item == nullptr || viewpoint_ == nullptr || item->object == nullptr) return 0;
  if (!item->object->InDisplayList()) viewpoint_->InsertObject(item->object);
  return 1;
}

int UI3DView::InsertAll() {
  if (viewpoint_ == nullptr) return 0;
  for (UI3DViewItem* item = FirstItem(); item != nullptr; item = item->next) {
    // Members have kind -1 and are left out, as they are drawn through their container. Objects
    // already in a list are skipped, so this can be called again after adding more.
    if (item->Kind >= 0 && item->object != nullptr && !item->object->InDisplayList()) {
      viewpoint_->InsertObject(item->object);
    }
  }
  return 1;
}

// Expects the menus' surface to be locked by the caller: the lock is given up while the picture is
// made and copied, and taken again before returning.
int UI3DView::DrawObject(uint32_t id) {
  UI3DViewItem* item = FindObject(id);
  if (objects_ == nullptr || item == nullptr || item->object == nullptr) return 0;
  if (gMainHandler != nullptr) gMainHandler->UnlockSurface();
  TakeBackground();
  objects_->SetCamera(cameraPosition_, cameraRotation_);
  // The clock runs through one minute from the stored time of day and starts over: a tick count of
  // 125000 adds 5000. Time-driven animation moves while the light stays close to that hour.
  TheTimeManager.SetTime(platform::GetTickCount() % 60000 + timeOfDay_);
  objects_->StartFrame();
  objects_->ClearFrame(4);
  objects_->Context().StartAlphaBatch();
  item->object->Draw(objects_.get(), -1);
  // Draws what the object left in the alpha batch, so it has to come before the frame is finished.
  objects_->Context().FlushAlphaBatch();
  objects_->FinishFrame();
  GivePicture();
  if (gMainHandler != nullptr) gMainHandler->LockSurface();
  return 1;
}

int UI3DView::DrawScene() {
  if (viewpoint_ == nullptr) return 0;
  viewpoint_->Update(cameraPosition_[0], cameraPosition_[1], cameraPosition_[2]);
  if (gMainHandler != nullptr) gMainHandler->UnlockSurface();
  // A renderer still bound to another viewpoint is not drawn with; the call then updates the
  // viewpoint and still returns 1.
  if (terrain_ != nullptr && terrain_->Viewpoint() == viewpoint_.get()) {
    // The camera's position already went to the viewpoint above, so the scene itself is drawn with
    // no further offset.
    const double none[3] = {0, 0, 0};
    TakeBackground();
    terrain_->StartFrame();
    terrain_->Context().StartAlphaBatch();
    terrain_->DrawScene(none, cameraRotation_);
    terrain_->Context().FlushAlphaBatch();
    terrain_->DrawFogOverlay();
    terrain_->FinishFrame();
    GivePicture();
  }
  if (gMainHandler != nullptr) gMainHandler->LockSurface();
  return 1;
}

// Cuts the client rectangle to the image, so a window partly off the screen copies just its
// visible part: left -20 becomes 0. Without an image the result is empty, which both copying
// methods refuse.
platform::Rect UI3DView::ClientArea() const {
  const int w = image_ != nullptr ? image_->Width() : 0, h = image_ != nullptr ? image_->Height() : 0;
  return platform::Rect{std::clamp(client_[0], 0, w), std::clamp(client_[1], 0, h), std::clamp(client_[2], 0, w),
                        std::clamp(client_[3], 0, h)};
}

void UI3DView::TakeBackground() {
  ImageBuffer* surface = MenuSurface();
  const platform::Rect area = ClientArea();
  if (surface == nullptr || image_ == nullptr || area.right <= area.left || area.bottom <= area.top) return;
  image_->Compose(surface, area, area);
}

// Copies back the client area alone, so the rest of the menus' surface is left as it was.
void UI3DView::GivePicture() {
  ImageBuffer* surface = MenuSurface();
  const platform::Rect area = ClientArea();
  if (surface == nullptr || image_ == nullptr || area.right <= area.left || area.bottom <= area.top) return;
  surface->Compose(image_.get(), area, area);
}

// Can be called repeatedly, as each part is tested first; the destructor relies on this after an
// explicit Cleanup. The items go first because taking them out needs the viewpoint.
int UI3DView::Cleanup() {
  if (head_ != nullptr) {
    ClearItems();
    head_.reset();
  }
  ReleaseHeld();
  if (viewpoint_ != nullptr) viewpoint_->Cleanup();
  viewpoint_.reset();
  if (objects_ != nullptr) objects_->Cleanup();
  objects_.reset();
  if (terrain_ != nullptr) terrain_->Cleanup();
  terrain_.reset();
  // Released last, since the renderers draw into it.
  image_.reset();
  return 1;
}
