#pragma once
// The 3D renderer: a Render2D with a camera, a perspective projection of a horizontal field of
// view, an object level-of-detail scale and a light for the 3D object library, and the transforms
// that turn world points into screen vertices with clip flags (ClipVertex.h). Drawables, the
// terrain, the effects and the out-the-window renderer draw through it.
//
// World axes: x north, y east, z down. Camera axes: forward, right, down. The projection keeps
// pixels square; the half field of view is held to 0.25 .. 70 degrees. The near plane is at 1 ft
// and there is no far plane.
//
// Triangles and quads whose vertices carry clip flags go to ClipAndDrawPolygon, which cuts them
// against the near plane and the four sides (in that order of need), culls them when asked and
// hands the rest to the context as one fan. The cut vertices live in the call's own storage (at
// most 10 for a triangle cut by all five planes) and the context copies what it keeps (the alpha
// batch included), so nothing is shared between calls or renderers.
//
// Cost: a transform is three dot products and a division; a polygon that needs no cut costs its
// culling test and one fan.
#include <cstdint>

#include "graphics/render/ClipVertex.h"
#include "graphics/render/Render2D.h"

class Render3D : public Render2D {
 public:
  // Cull modes of DrawTriangle and DrawSquare: none, drop counter-clockwise (k > 0), drop
  // clockwise (k < 0), with k the turn of (a, b, c) on the screen.
  enum Cull : int { kCullNone = 0, kCullPositive = 1, kCullNegative = 2 };
  static constexpr float kMinHalfFov = 0.004363323f;  // 0.25 degrees
  static constexpr float kMaxHalfFov = 1.2217306f;    // 70 degrees
  static constexpr int kMaxNewVertices = 10;

  Render3D() = default;
  ~Render3D() override;

  using Render2D::Setup;
  // The Render2D set-up, a 60-degree field of view, the camera at the origin looking north,
  // ambient and diffuse 0.5, light straight up, object textures on.
  void Setup(ImageBuffer* image) override;
  void Cleanup() override;
  // The Render2D frame start, then the object library gets the context, the projection, the light,
  // the level-of-detail factor, the texture state and the normal colour mode.
  void StartFrame() override;
  // The Render2D viewport, then the field of view again so the projection follows the pixels.
  void SetViewport(float l, float t, float r, float b) override;

  // Hooks through which drawables ask for haze, cloud shadow and ground shadows: none here.
  virtual float HazeByRange(float) { return 0.0f; }
  virtual float HazeByRangeAndHeights(float, float, float) { return 0.0f; }
  virtual float CloudShadowFactor(float, float, float) { return 1.0f; }
  virtual bool GetShadowPoint(const double point[3], double out[3]);
  virtual bool GetShadowPoint(const float point[3], float out[3]);

  // The camera at `position`; the rotation's columns are its forward, right and down axes.
  void SetCamera(const double position[3], const float rotation[3][3]);
  // The full horizontal field of view, radians.
  void SetFOV(float angle);
  void SetObjectDetail(float detail);
  void SetObjectTextureState(bool on);
  void SetLightDirection(const float direction[3]);
  void GetLightDirection(float out[3]) const;
  // The ambient and diffuse light levels the terrain and the objects are lit with.
  void SetLightLevels(float ambientLevel, float diffuseLevel) {
    ambient = ambientLevel;
    diffuse = diffuseLevel;
  }
  float Ambient() const { return ambient; }
  float Diffuse() const { return diffuse; }

  void TransformPoint(const double point[3], ClipVertex* out) const;
  void TransformPoint(const float point[3], ClipVertex* out) const;
  // A point already relative to the camera position.
  void TransformRelativePoint(const float point[3], ClipVertex* out) const;
  // (depth, right, down) of a world point, before the projection.
  void TransformToCamera(const double point[3], float out[3]) const;
  // An offset in a frame that faces the viewer and turns with the camera's roll, about a centre in
  // camera space (as TransformToCamera gives it).
  void TransformFacingPoint(const float offset[3], const float centre[3], ClipVertex* out) const;
  // The same with a frame that faces the camera's heading but stays upright in the world.
  void TransformUprightFacingPoint(const float offset[3], const float centre[3], ClipVertex* out) const;
  float DepthOfPoint(const double point[3]) const;

  void Render3DPoint(const double point[3]);
  void Render3DLine(const double a[3], const double b[3]);
  // Drawn only when no corner touches an edge.
  void Render3DTriangle(const double a[3], const double b[3], const double c[3]);

  void DrawTriangle(ClipVertex* a, ClipVertex* b, ClipVertex* c, int cull, bool skipSidePlanes = false);
  // The quad (a, b, c) + (a, c, d).
  void DrawSquare(ClipVertex* a, ClipVertex* b, ClipVertex* c, ClipVertex* d, int cull, bool skipSidePlanes1 = false,
                  bool skipSidePlanes2 = false);
  // Clips a convex polygon of up to 3 vertices against the planes its flags name, culls it when
  // asked and draws what remains as one fan.
  void ClipAndDrawPolygon(ClipVertex* const* vertices, int count, int cull, bool skipSidePlanes);

  // The plane cuts of an edge from p to q into out (view-space position, clip flags, screen
  // position, depth-buffer z and the interpolated colour, texture and fog).
  void IntersectNear(const ClipVertex& p, const ClipVertex& q, ClipVertex* out) const;
  void IntersectBottom(const ClipVertex& p, const ClipVertex& q, ClipVertex* out) const;
  void IntersectTop(const ClipVertex& p, const ClipVertex& q, ClipVertex* out) const;
  void IntersectRight(const ClipVertex& p, const ClipVertex& q, ClipVertex* out) const;
  void IntersectLeft(const ClipVertex& p, const ClipVertex& q, ClipVertex* out) const;

  float HalfFovH() const { return halfFovH; }
  float HalfFovV() const { return halfFovV; }
  float HalfFovDiag() const { return halfFovDiag; }
  float ProjX() const { return projX; }
  float ProjY() const { return projY; }
  float ObjectDetail() const { return objectDetail; }
  float LodScale() const { return lodScale; }
  bool ObjectTextures() const { return objectTextures != 0; }
  float Yaw() const { return yaw; }
  float Pitch() const { return pitch; }
  float Roll() const { return roll; }
  const float (*ViewRows() const)[3] { return viewRows; }
  const float (*CameraRotation() const)[3] { return cameraRot; }
  const double* CameraPosition() const { return cameraPos; }
  const double* Origin() const { return origin; }
  // Polygons the clipper dropped because its storage would have overflowed (none for triangles).
  uint64_t DroppedPolygons() const { return droppedPolygons_; }

 protected:
  // Steps 2 to 4 of a transform: flags, camera-space fields, screen position, depth-buffer z.
  void Project(float depth, float x, float y, ClipVertex* out) const;
  // Screen position and depth-buffer z of a cut vertex on a side plane.
  void ProjectCut(ClipVertex* out) const;
  void DrawFan(ClipVertex* const* vertices, int count);
  // Sends the camera and the projection to the object library.
  void SendCamera() const;
  void SendProjection() const;

  float objectDetail = 1.0f;
  float lodScale = 1.0f;
  int objectTextures = 1;
  float halfFovH = 0.017453292f, halfFovV = 0.0f, halfFovDiag = 0.0f;
  float projX = 1.0f, projY = 1.0f;
  float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
  double cameraPos[3] = {0.0, 0.0, 0.0};
  float cameraRot[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float ambient = 0.5f, diffuse = 0.5f;
  float lightDir[3] = {0.0f, 0.0f, -1.0f};
  double origin[3] = {0.0, 0.0, 0.0};
  float viewRows[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float rollOnly[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float pitchRoll[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

 private:
  void ReleaseObjectContext();
  uint64_t droppedPolygons_ = 0;
};

// Clip flags of a camera-space point (x right and y down already projected, depth forward).
int ClipFlagsOf(float x, float y, float depth);
// The fan's turn k = (a.x - b.x)(c.y - b.y) - (a.y - b.y)(c.x - b.x) on the screen.
float ScreenTurn(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c);
// Colour, texture, depth value and fog of out, at t from p towards q.
void InterpolateClipAttributes(const ClipVertex& p, const ClipVertex& q, ClipVertex* out, float t);
