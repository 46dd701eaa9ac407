#pragma once
// The drawing state of the object library: the rendering context to draw on, the camera, the
// projection, the light, the object fog, a stack of transform frames for nested parts and
// attached objects, and the pools vertices are transformed into. DrawObject is the entry through
// which every 3D object is drawn: it places the object, culls it by its bounding sphere against
// the view volume, chooses its level of detail and render-state table, and draws its root node.
//
// Camera space: x forward (depth), y right, z down. The camera matrix the renderer gives has its
// second and third rows multiplied by the cotangents of the half fields of view, so the view
// volume is |y| <= x, |z| <= x, x >= 1.
//
// Per frame the renderer sets the context, the projection, the light, the range factor, the
// colour mode (ColorBank.h), the object fog and the camera; drawables then call the draw entries.
// Nothing of a draw survives it: every frame pushed is popped before the entry returns.
//
// Cost: the transform and drawing path allocates nothing; the pools (8192 vertices with their
// clip records, 8192 intensities) and the 16 frames are fixed arrays. Objects wholly in view use
// the transform and drawers without clip tests; uniform scale costs nothing per vertex. A draw
// that would overflow a pool or the stack is dropped and counted (DroppedDraws). Only the drawing
// thread uses this state; it takes no lock.
#include <cstdint>

#include "graphics/device/ClipFlags.h"
#include "graphics/device/ObjectVertexPools.h"
#include "graphics/objects/ObjectMath.h"

class ContextQLR;
class ObjectInstance;
class ObjectLOD;
struct Prim;

using PolyDrawFunc = void (*)(const Prim* prim);
using ClipDrawFunc = void (*)(const Prim* prim, int clipFlags);

// A vertex's clip record: its flags (0x01 left, 0x02 right, 0x04 top, 0x08 bottom, 0x10 near) and
// its camera-space position.
struct ClipRecord {
  int32_t flags = 0;
  float y = 0.0f, z = 0.0f, x = 0.0f;
};

// 0 when |value| <= bound, else 2 when value > bound, else 1.
inline int32_t GetRangeClipFlags(float value, float bound) {
  if (value > bound) return 2;
  if (value < -bound) return 1;
  return 0;
}

class StateStackClass {
 public:
  static constexpr int kPoolSize = 8192;
  static constexpr int kStackDepth = 16;

  StateStackClass();

  void SetContext(ContextQLR* context);
  ContextQLR* Context() const { return context_; }
  // cotH and cotV: 1 / tan of the half fields of view.
  void SetProjection(float cotH, float cotV, float scaleX, float scaleY, float centreX, float centreY);
  void SetLight(float ambient, float diffuse, const Ppoint& direction);
  void SetCamera(const Dpoint& position, const Pmatrix& camera, const Pmatrix& facing, const Pmatrix& upright);
  // Chooses the draw and render-state tables: textured or not, with the render-state family the
  // player's option picks, and the fog tables while the fog is on.
  void SelectPolyTables(bool textured);
  // 1 at start; the 3D renderer sets 1 / its object detail each frame.
  void SetRangeFactor(float factor) { lodRangeFactor = factor; }

  void DrawObject(ObjectInstance* instance, const Pmatrix& rotation, const Dpoint& position, float scale = 1.0f);
  void DrawObjectStretched(ObjectInstance* instance, const Pmatrix& rotation, const Dpoint& position, float scaleX,
                           float scaleY, float scaleZ, float scale);

  // Frames. PushState and PushVerts fail (counted) when 16 frames are open.
  bool PushState();
  void PopState();
  bool PushVerts();
  void PopVerts();
  // Enters the child frame whose axes are r and whose origin is t in the current frame.
  void CompoundTransform(const Pmatrix& r, const Dpoint& t);
  // The current point transform of model-space points into the vertex pool; false (counted,
  // nothing transformed) when the pool cannot take them.
  bool TransformPoints(const Ppoint* points, int count);
  bool TransformPointsPlain(const Ppoint* points, int count);
  bool TransformPointsClip(const Ppoint* points, int count);
  bool TransformBillboardPoints(const Ppoint* points, int count, int kind);
  bool ComputeIntensities(const Ppoint* normals, int count);
  // 255 wholly outside the view volume, 0 wholly inside, else the first plane crossed (4 top,
  // 8 bottom, 1 left, 2 right, 16 near).
  int CheckBoundingSphere(float scale) const;

  // The colour of the next primitive: intensity number i, flags (1 colour, 2 intensity, 8 fog),
  // colour number c; handed to the context. False (nothing set) for a number the current frame or
  // the colour table does not hold.
  bool SetPolyColor(int intensity, int flags, int colour);
  // Points the context's view of the pools at the current frame and the current colour table,
  // with the scratch entries clipping has made after the write positions.
  void SyncPools();
  // Transformed vertices and intensities of the current frame, by number.
  int FrameVertexCount() const { return vertWrite - vertBase; }
  int FrameIntensityCount() const { return intensWrite - intensBase; }
  float* Vertex(int number) { return verts_ + 3 * (vertBase + number); }
  ClipRecord& Clip(int number) { return clips_[vertBase + number]; }
  float Intensity(int number) const { return intens_[intensBase + number]; }
  float* IntensitySlot(int number) { return intens_ + intensBase + number; }

  void SetObjectFog(float percent, const float* colour);
  // A primitive dropped, a pool or the stack full: counted for statistics.
  void CountDropped() { ++droppedDraws_; }
  uint64_t DroppedDraws() const { return droppedDraws_; }
  // Statistics: vertices transformed since start, and the objects handed to DrawObject.
  uint64_t TransformedVertices() const { return transformedVertices_; }
  uint64_t ObjectDraws() const { return objectDraws_; }
  int StackDepth() const { return stackDepth_; }
  const ObjectVertexPools& Pools() const { return pools_; }

  // The state the node, primitive, clip and script code of the library read and write.
  ContextQLR* context_ = nullptr;
  // Projection.
  float horizontalA = 0.0f, horizontalB = 0.0f, verticalA = 0.0f, verticalB = 0.0f;
  float scaleX = 1.0f, scaleY = 1.0f, centreX = 0.0f, centreY = 0.0f;
  // Light.
  float lightAmbient = 0.5f, lightDiffuse = 0.5f, lightFactor = 1.0f;
  Ppoint lightVector, objectLight;
  bool evenLight = false, billboardOn = false, noDepthTest = false;
  // Fog.
  float fogPercent = 0.0f, fogRemainder = 1.0f;
  float fogColourTimesPercent[3] = {}, fogColour[3] = {};
  uint32_t fogAlpha = 0xFF000000u;
  // Camera and the current transform from model to camera space.
  Dpoint cameraPosition;
  Pmatrix cameraMatrix, facingMatrix, uprightMatrix;
  Pmatrix M;
  Dpoint T, viewpoint;
  // What is being drawn.
  ObjectInstance* instance = nullptr;
  ObjectLOD* lod = nullptr;
  const int32_t* textureRun = nullptr;
  int textureRunLength = 0;  // the whole list's length, as the root gives it
  int textureRunSize = 0;    // the entries of one texture set
  bool clippedTransform = false;
  const PolyDrawFunc* drawTable = nullptr;
  const PolyDrawFunc* plainTable = nullptr;
  const ClipDrawFunc* clipTable = nullptr;
  const int* renderTable = nullptr;
  const int *nearTable = nullptr, *farTable = nullptr;
  float lodRangeFactor = 1.0f;
  bool texturedTables = true;  // the last SelectPolyTables
  int drawDepth = 0;
  uint32_t polyVertexCount = 0;
  // Set by a drawable around its object's draw: called before the root is drawn.
  void (*preDrawHook)(uintptr_t, uintptr_t, uintptr_t) = nullptr;
  uintptr_t preDrawArgs[3] = {};
  // Pool positions: vertices and their clip records share numbering. While a clipped primitive
  // is drawn, its new vertices and intensities follow the write positions.
  int vertBase = 0, vertWrite = 0, intensBase = 0, intensWrite = 0;
  int scratchVertices = 0, scratchIntensities = 0;

 private:
  struct Frame {
    int vertBase, intensBase;
    Pmatrix M;
    Dpoint T, viewpoint;
    Ppoint objectLight;
    const int32_t* textureRun;
    int textureRunLength, textureRunSize;
    ObjectInstance* instance;
    ObjectLOD* lod;
    const PolyDrawFunc* drawTable;
    bool clippedTransform;
  };
  struct Tables {
    const int *nearNoFog, *farNoFog, *nearFog, *farFog;
    const PolyDrawFunc *plainNoFog, *plainFog;
    const ClipDrawFunc *clipNoFog, *clipFog;
  };
  void DrawObject(int flags, ObjectInstance* instance, const Pmatrix& rotation, const Dpoint& position,
                  float scaleX, float scaleY, float scaleZ, float scale);
  void ApplyFogTables();
  void SetNoDepthTest(bool on);
  bool Room(int vertices, int intensities) const;

  Frame stack_[kStackDepth] = {};
  int stackDepth_ = 0;
  Tables tables_{};
  float verts_[3 * kPoolSize] = {};
  ClipRecord clips_[kPoolSize] = {};
  float intens_[kPoolSize] = {};
  ObjectVertexPools pools_;
  uint64_t droppedDraws_ = 0;
  uint64_t transformedVertices_ = 0;
  uint64_t objectDraws_ = 0;
};

extern StateStackClass TheStateStack;

// Fog of the objects drawn next: percent from 0 (none) to 1, colour red, green, blue from 0 to 1
// (none keeps the colour).
void SetObjectFog(float percent, const float* colour);
