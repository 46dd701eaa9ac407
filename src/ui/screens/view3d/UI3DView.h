#pragma once
// The menus' 3D view: models, features and vehicles drawn into a client area of a menu window,
// optionally over real terrain. A view owns an object renderer, an optional terrain renderer with
// its viewpoint, and a list of drawables named by 32-bit IDs chosen by the caller. The
// reconnaissance window and the campaign screens share the one global view (gUIViewer); the set-up
// preview and the tactical reference keep views of their own.
//
// Use: Init, SetViewport, add objects, SetTarget, SetCamera, SetupObjects or SetupTerrain,
// InsertAll; then DrawObject (one model) or DrawScene (terrain and all inserted objects) inside the
// toolkit's draw of the window; Cleanup before delete.
//
// All methods return 1 on success and 0 when refused. Adding costs the model's first load (the
// object library fetches it on the loader thread); drawing costs one renderer frame.
//
// The view holds each model type it shows in memory (referenced once, released at Cleanup or Init);
// at most kMaxHeldTypes different types: a model beyond that is refused with a log line.
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/terrain/Tpoint.h"
#include "platform/Rect.h"

class C_Window;
class ImageBuffer;
class DrawableObject;
class DrawableBSP;
class RenderOTW;
class RViewPoint;
struct ClassTableEntry;
struct FeatureClassData;
class ObjectiveClass;

// One drawable of the view.
struct UI3DViewItem {
  enum Kind : int32_t {
    kFeature = 0,
    kModel = 2,
    kModelWithHeading = 4,
    kFeatureGroup = 256,
    kBridge = 512,
    kMember = -1,  // inside a container: never inserted into the viewpoint by itself
  };
  static constexpr uint32_t kContainerBit = 0x8000;

  uint32_t ID = 0;
  int32_t Kind = kFeature;
  UI3DViewItem* Parent = nullptr;  // the container of a member
  DrawableObject* object = nullptr;
  UI3DViewItem* next = nullptr;
};

// What AddFeature needs to know of a feature and its two neighbours in the objective: the 2-bit
// statuses (3 = destroyed) and the class-data flags words (0 for a neighbour that does not exist
// or has no feature class data).
struct FeatureChainSite {
  int status = 0;
  int previousStatus = 0, nextStatus = 0;
  uint16_t previousFlags = 0, nextFlags = 0;
};
// The site of feature i of an objective, read from the objective and the class tables.
FeatureChainSite FeatureSiteOf(const ObjectiveClass& objective, int featureIndex);

class UI3DView {
 public:
  static constexpr int kMaxHeldTypes = 1024;
  static constexpr float kRadiansPerDegree = 0.01745329f;
  static constexpr float kPreloadRange = 6559.96f;
  static constexpr float kCameraClearance = 10.0f;
  static constexpr uint32_t kNoon = 43200000;

  UI3DView();
  ~UI3DView();
  UI3DView(const UI3DView&) = delete;
  UI3DView& operator=(const UI3DView&) = delete;

  int Init();
  int SetupObjects(float fovDegrees);
  int SetupTerrain(int ignored, int preload);
  int SetViewport(const C_Window* window, int client);
  // The same from the client rectangle in screen pixels (left, top, right, bottom).
  void SetViewportRect(int left, int top, int right, int bottom);
  int SetTarget(float x, float y, float z);
  int SetCamera(float offsetX, float offsetY, float offsetZ, float yaw, float pitch, float roll);

  UI3DViewItem* AddModel(uint32_t id, int visualId, int switch5);
  UI3DViewItem* AddModelAt(uint32_t id, int visualId, const Tpoint& position, float heading);
  // Feature featureIndex of an objective: entryHeading in degrees, entryFlags the feature entry's
  // flags byte (0x4 or 0x8: chained), classEntry the feature's class-table entry, flags the class
  // data's flags word, container the parent the previous feature of this objective returned in
  // *parent (null for the first). The item made, or null.
  UI3DViewItem* AddFeature(uint32_t id, const FeatureChainSite& site, int entryFlags, float entryHeading,
                           const ClassTableEntry& classEntry, uint16_t flags, const Tpoint& position,
                           UI3DViewItem* container, UI3DViewItem** parent);
  UI3DViewItem* AddFeature(uint32_t id, const ObjectiveClass& objective, int featureIndex, int entryIndex,
                           const ClassTableEntry& classEntry, const FeatureClassData& data, const Tpoint& position,
                           UI3DViewItem* container, UI3DViewItem** parent);
  UI3DViewItem* AddVehicle(uint32_t id, int visualId, const Tpoint& position, float heading, int domain, int flag1,
                           int flag2);
  int RemoveObject(uint32_t id);
  UI3DViewItem* FindObject(uint32_t id) const;
  int InsertObject(uint32_t id);
  int InsertAll();
  int DrawObject(uint32_t id);
  int DrawScene();
  int Cleanup();

  // The model of an item as a DrawableBSP (null for containers or a missing item).
  DrawableBSP* FindModel(uint32_t id) const;
  UI3DViewItem* FirstItem() const { return head_.get() != nullptr ? head_->next : nullptr; }
  int HeldTypeCount() const { return static_cast<int>(held_.size()); }

  // Read-outs of the state.
  const float* Target() const { return target_; }
  const float* Offset() const { return offset_; }
  const double* CameraPosition() const { return cameraPosition_; }
  const float (*CameraRotation() const)[3] { return cameraRotation_; }
  const float* NormalisedViewport() const { return viewport_; }
  const int* ClientRect() const { return client_; }
  float Yaw() const { return yaw_; }
  float Pitch() const { return pitch_; }
  float Roll() const { return roll_; }
  float TerrainRange() const { return terrainRange_; }
  uint32_t TimeOfDay() const { return timeOfDay_; }
  float ScreenWidth() const { return screenWidth_; }
  float ScreenHeight() const { return screenHeight_; }
  RenderOTW* ObjectRenderer() const { return objects_.get(); }
  RenderOTW* TerrainRenderer() const { return terrain_.get(); }
  RViewPoint* Viewpoint() const { return viewpoint_.get(); }
  // A viewpoint the caller set up (the view owns it from now on); SetCamera keeps the camera above
  // its ground, as with SetupTerrain's.
  void AdoptViewpoint(std::unique_ptr<RViewPoint> viewpoint);
  // The range (feet) and levels the next viewpoint SetupTerrain makes is set up with.
  void SetTerrainRange(float feet) { terrainRange_ = feet; }
  void SetViewpointLevels(int lowest, int highest) {
    viewpointSetup_[0] = lowest;
    viewpointSetup_[1] = highest;
  }
  // Sets the viewpoint up again (range and weather radius in feet) at the camera and binds the
  // terrain renderer to it anew, keeping the viewport. The caller has taken every drawable out of
  // it. 0 without a terrain view.
  int RebuildViewpoint(float range, int lowest, int highest, float weatherRadius);

 private:
  UI3DViewItem* Append(uint32_t id, int32_t kind, DrawableObject* object, UI3DViewItem* parent);
  bool Hold(int visualId);
  void ReleaseHeld();
  void ClearItems();
  void ApplyViewport();
  // The client rectangle within the image; the window's pixels under it into the image, and the
  // picture back onto the menus' surface.
  platform::Rect ClientArea() const;
  void TakeBackground();
  void GivePicture();

  std::unique_ptr<ImageBuffer> image_;  // what the renderers draw into
  std::unique_ptr<RenderOTW> objects_;
  std::unique_ptr<RenderOTW> terrain_;
  std::unique_ptr<RViewPoint> viewpoint_;
  float target_[3] = {0, 0, 0};
  float offset_[3] = {0, 0, 0};
  double cameraPosition_[3] = {0, 0, 0};
  float cameraRotation_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::unique_ptr<UI3DViewItem> head_;  // a dummy head; items follow it
  std::vector<int> held_;
  float yaw_ = 0, pitch_ = 0, roll_ = 0;
  float terrainRange_ = 32799.8f;
  uint32_t timeOfDay_ = kNoon;
  int terrainTextureLevel_ = 2, terrainFlag_ = 1;
  int viewpointSetup_[3] = {0, 1, 0};
  float viewport_[4] = {-1, 1, 1, -1};
  float screenWidth_ = 800, screenHeight_ = 600;
  int client_[4] = {0, 0, 0, 0};
};

// The planner's name for the same view.
using MenuObjectViewer = UI3DView;

// The view the reconnaissance window and the campaign screens share (null when none is made).
extern UI3DView* gUIViewer;
