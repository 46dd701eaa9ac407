#pragma once
// The base of everything drawn in the 3D scene: models, features, clouds and overcast tiles,
// trails, sprites, labels and tracers. A drawable lives in at most one DrawableList at a time
// (intrusively linked through its previous and next fields); the list never owns it. Deleting a
// drawable takes it out of its list, frozen or not.
#include <cstdint>

#include "graphics/terrain/Tpoint.h"

class DrawableList;
class RenderOTW;

class DrawableObject {
 public:
  // The kind of drawable, set by each constructor.
  enum Type : int32_t {
    kPlain = 0,
    kBSP = 1,
    kGroundVehicle = 2,
    kInfantry = 3,
    kFeature = 4,
    kFeatureGroup = 5,
    kBridge = 6,
    kBridgeSegment = 7,
    kOvercast = 8,
    kCloud = 9,
    kTrail = 10,
    k2D = 11,
  };

  explicit DrawableObject(float scale);
  virtual ~DrawableObject();
  DrawableObject(const DrawableObject&) = delete;
  DrawableObject& operator=(const DrawableObject&) = delete;

  virtual void SetLabel(const char* text, uint32_t colour);
  virtual void SetInhibitFlag(int value);
  // Drawn on its own, without distance scaling.
  virtual void Draw(RenderOTW* renderer);
  // Drawn from a display list; terrainLevel is the terrain level whose ring is being drawn (0 the
  // finest), -1 after all terrain.
  virtual void Draw(RenderOTW* renderer, int terrainLevel) = 0;
  // Whether the segment from `from` to from + vector hits the object (the hit point written).
  virtual int GetRayHit(const Tpoint* from, const Tpoint* vector, Tpoint* hitPoint, float boxScale);
  virtual void SetParentList(DrawableList* list);

  // Keeps the radius proportional to the scale.
  void SetScale(float s);
  void GetPosition(Tpoint* out) const { *out = position; }
  void SetPosition(double x, double y, double z);
  void SetPosition(const Tpoint& p) { SetPosition(p.x, p.y, p.z); }

  float X() const { return position.x; }
  float Y() const { return position.y; }
  float Z() const { return position.z; }
  float Radius() const { return radius; }
  float Scale() const { return scale; }
  float Range() const { return range; }
  int32_t GetType() const { return type; }
  DrawableList* ParentList() const { return parentList; }
  bool InDisplayList() const { return parentList != nullptr; }
  DrawableObject* Previous() const { return previous; }
  DrawableObject* Next() const { return next; }

  Tpoint position{};  // feet, z down
  double positionX = 0.0, positionY = 0.0, positionZ = 0.0;
  Tpoint shadowPoint{};
  float shadowRamp = 0.0f;
  float shadowTopZ = 0.0f, shadowBaseZ = 0.0f;
  float radius = 0.0f;
  float scale = 1.0f;
  int32_t type = kPlain;
  uint32_t resampleTime = 0;
  int32_t treeFlag = 0;
  bool extraDraw = false;  // drawn once more in the fog pass

 private:
  friend class DrawableList;
  friend struct LayerMigrationTable;
  DrawableList* parentList = nullptr;
  DrawableObject* previous = nullptr;
  DrawableObject* next = nullptr;
  float range = 0.0f;
  // Removed while the lists were frozen: taken out when they thaw.
  bool removalPending = false;
};
