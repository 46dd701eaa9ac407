#pragma once
// The object library's one drawing state: the rendering context the objects are drawn on, the
// camera, the projection, the light and the level-of-detail range factor, which the 3D renderers
// set at every frame start and whenever their camera or field of view changes.
//
// Camera space: x forward (depth), y right, z down. The camera matrix the renderer gives has its
// second and third rows already multiplied by the cotangents of the horizontal and vertical half
// fields of view, so the view volume is |y| <= x, |z| <= x.
//
// What is here is the state the renderers hand over; the object drawing that reads it (the stack
// of frames, the transform pools, DrawObject) comes with the 3D objects. Everything is a few
// stores and, for the camera, one matrix-vector product in double precision.
class ContextQLR;

class StateStackClass {
 public:
  StateStackClass() = default;

  void SetContext(ContextQLR* context) { this->context = context; }
  // From the cotangents of the half fields of view: a = 1 / sqrt(1 + c²) and b = c² a per axis,
  // and the screen scale and centre.
  void SetProjection(float cotHorizontal, float cotVertical, float screenScaleX, float screenScaleY, float centreX,
                     float centreY);
  // Ambient and diffuse levels; the world and current light vectors become diffuse x direction.
  void SetLight(float ambientLevel, float diffuseLevel, const float direction[3]);
  // The camera matrix (rows forward, right and down, the last two scaled by the cotangents), the
  // facing matrix (roll only) and the upright matrix (roll and pitch) of billboards. The current
  // transform starts at the camera: M = the camera matrix, T = -M position (in double).
  void SetCamera(const double position[3], const float camera[3][3], const float facing[3][3],
                 const float upright[3][3]);
  // Textured (true) or untextured object drawing.
  void SelectPolyTables(bool textured) { texturedTables = textured; }

  ContextQLR* context = nullptr;
  float horizontalA = 0.0f, horizontalB = 0.0f, verticalA = 0.0f, verticalB = 0.0f;
  float scaleX = 0.0f, scaleY = 0.0f, centreX = 0.0f, centreY = 0.0f;
  float ambient = 0.5f, diffuse = 0.5f, lightFactor = 1.0f;
  float worldLight[3] = {0.0f, 0.0f, 0.0f}, currentLight[3] = {0.0f, 0.0f, 0.0f};
  double cameraPosition[3] = {0.0, 0.0, 0.0};
  float cameraMatrix[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float facingMatrix[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float uprightMatrix[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // M: model to camera
  double translation[3] = {0.0, 0.0, 0.0};                    // T
  double viewpoint[3] = {0.0, 0.0, 0.0};                      // the viewer in model space
  // Multiplies the distance of an object when its level of detail is chosen; the 3D renderer sets
  // it each frame to 1 / its detail scale.
  float lodRangeFactor = 1.0f;
  bool texturedTables = true;
};

extern StateStackClass TheStateStack;
