#pragma once
// The model drawable: one 3D model of the object library at a position and orientation, with its
// own switch masks, degree-of-freedom values, dynamic vertices and children in slots. Sim objects
// own one each and drive it every frame; features, bridges, ground vehicles and infantry build on
// it. It draws the object's name label, enlarges small distant models so that they stay visible
// (SmartScaling), hazes itself by distance and hands the object library a shadow callback that
// darkens it under clouds. Its relight callback re-lights the model colours when the time of day's
// light changes.
//
// The drawables library (this folder) holds DrawableBSP and the kinds built on it:
//   DrawableFeature        a model with a fixed heading standing on the terrain
//   DrawableFeatureGroup   the features of one grouped objective, drawn in range order with the
//                          other objects of its display list that stand inside its footprint
//   DrawableBridge         the segments of one bridge and the ground vehicles on its deck
//   DrawableBridgeSegment  one sloped deck section with an optional second model
//   DrawableGroundVehicle  a model that follows the ground (or a bridge deck) and tilts to it
//   DrawableInfantry       a figure with eight facings and four walking frames, drawn as a squad
//
// Out-of-range switch, degree-of-freedom, vertex and slot numbers are ignored. A model number
// outside the library draws model 0. Cost: a draw is one object-library draw plus, with labels
// on, one transform and a text; nothing is allocated while drawing.
#include <cstdint>

#include "graphics/objects/ObjectInstance.h"
#include "graphics/objects/ObjectMath.h"
#include "graphics/otw/DrawableObject.h"
#include "sim/core/base/SimDrawable.h"

struct ClipVertex;
class Render3D;

class DrawableBSP : public DrawableObject, public SimDrawable {
 public:
  static constexpr int kMaxLabelLength = 254;
  // Degrees of freedom that SetDOFangle leaves alone.
  static constexpr int kFirstFixedDOF = 31, kLastFixedDOF = 39;
  static constexpr uint32_t kBoundsColour = 0xff0000ffu;
  // The range of far labels: 300 nm and the same 8 ft as the near limit.
  static constexpr float kFarLabelLimit = 1822808.0f;

  DrawableBSP(int id, const Tpoint& position, const Pmatrix& orientation, float scale);
  DrawableBSP(int id, const Tpoint& position, const float orientation[3][3], float scale);
  ~DrawableBSP() override;

  // The global switches of every model drawable: name labels (key command OTWToggleNames), far
  // labels to 300 nm (OTWToggleCampNames) and bounding boxes (chat command ".boundb").
  static bool drawLabels;
  static bool drawFarLabels;
  static bool drawBounds;

  void SetLabel(const char* text, uint32_t colour) override;
  void SetInhibitFlag(int value) override { inhibit_ = value; }
  void Draw(RenderOTW* renderer) override;
  void Draw(RenderOTW* renderer, int terrainLevel) override;
  int GetRayHit(const Tpoint* from, const Tpoint* vector, Tpoint* hitPoint, float boxScale) override;

  void Update(const Tpoint& position, const Pmatrix& orientation);
  void Update(double x, double y, double z, const Pmatrix& orientation);
  void SetSwitchMask(int switchNumber, uint32_t mask) override;
  void SetDOFangle(int dof, float angle) override;
  void SetDOFoffset(int dof, float offset) override;
  void SetDynamicVertex(int n, float dx, float dy, float dz);
  void AttachChild(DrawableBSP* child, int slot);
  void DetachChild(DrawableBSP* child, int slot);
  void GetChildOffset(int slot, Tpoint* out) const;
  void GetBoundingBox(Tpoint* min, Tpoint* max) const;
  int GetID() const { return id_; }
  void SetTextureSet(int set) override { instance.SetTextureSet(set); }
  int TextureSetCount() const override;

  // The relight callback with the time manager: set-up clears the remembered light and relights.
  static void SetupLighting();
  static void CleanupLighting();
  static void RelightCallback(void* argument);

  // The sim's face.
  void SetVertexDOF(int dof, float value) override { SetDynamicVertex(dof, value, 0.0f, 0.0f); }
  float Radius() const override { return radius; }
  double X() const override { return positionX; }
  double Y() const override { return positionY; }
  float BoxHeight() const override;
  bool SegmentHits(float x, float y, float z, float dx, float dy, float dz) const override;
  float BoxExtent() const override;
  bool RayHit(const float* from, const float* vector, float boxScale, float* hit) const override;
  float GroundHeight() const override { return groundHeight_; }
  void SetGroundHeight(float height, uint32_t refreshAt) override;
  uint32_t GroundHeightRefreshTime() const override { return groundRefresh_; }
  const char* Label() const override { return label_; }
  void SetLabel(const char* text) override { SetLabel(text, labelColour_); }
  void SetTargeted(bool targeted) override { targeted_ = targeted; }
  bool Targeted() const { return targeted_; }
  // Back to the model's start: switches, degrees of freedom and dynamic vertices cleared.
  void ResetDynamicParts();

  const char* LabelText() const { return label_; }
  int LabelHalfWidth() const { return labelHalfWidth_; }
  uint32_t LabelColour() const { return labelColour_; }
  int InhibitFlag() const { return inhibit_; }
  float InitialZ() const { return initialZ_; }

  // Model-to-world: world = orientation x model + position.
  Pmatrix orientation;
  ObjectInstance instance;

  // The label's colour at view depth d (feet) as the display-list draw shows it.
  static uint32_t RangeLabelColour(uint32_t colour, float d);
  // The factor by which a model of `radius` and drawable type `type` is enlarged at view depth d.
  static float SmartScale(float radius, int type, float d);
  // The distance d (feet) a label at the world point `at`, transformed to `screen`, is ranged
  // by; false when the point is clipped or d is not below `limit`.
  static bool LabelDistance(const Render3D* renderer, const ClipVertex& screen, const double at[3], float limit,
                            float* d);
  // With LabelShowDistance, "%4.1f nm" of d centred under the screen point.
  static void DrawDistanceText(Render3D* renderer, const ClipVertex& screen, float d);
  // How the label splits into lines within LabelWrapWidth pixels: the character count of each.
  static int WrapLabel(const char* text, float wrapWidth, int* lengths, int capacity);

 protected:
  // For the derived kinds: position, orientation and type are theirs to set.
  DrawableBSP(float scale, int id);

  void DrawModel(RenderOTW* renderer, float scaleFactor);
  void DrawBoundingBox(Render3D* renderer) const;
  // The label above the screen point, lifted by the model's apparent size.
  void DrawLabel(Render3D* renderer, const ClipVertex& screen, float depth, uint32_t colour) const;
  void DrawRangeLabel(RenderOTW* renderer, const ClipVertex* transformed);
  static void ShadowCallback(uintptr_t self, uintptr_t renderer, uintptr_t unused);

 private:
  int id_ = 0;
  int inhibit_ = 0;
  char label_[kMaxLabelLength + 1] = {};
  int labelHalfWidth_ = 0;
  uint32_t labelColour_ = 0;
  float initialZ_ = 0.0f;
  float groundHeight_ = 0.0f;
  uint32_t groundRefresh_ = 0;
  bool targeted_ = false;
};
