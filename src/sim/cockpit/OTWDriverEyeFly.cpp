// The eye-fly camera: a free camera flown by the joystick through the world, switched on only
// when the program was started with "-ef"; the view object waits meanwhile. Under it the state of
// the feature beneath the camera is shown on its label.
#include "sim/cockpit/OTWDriverEyeFly.h"

#include <cmath>
#include <cstdio>

#include "app/CommandLine.h"
#include "graphics/otw/DrawableObject.h"
#include "graphics/otw/RenderOTW.h"
#include "sim/core/objects/SimMover.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/input/SimInputs.h"
#include "vu/Vu.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace eyefly {

// Each part multiplies sines and cosines of half the angles, so the result has length 1 up to
// rounding. A yaw of pi/2 alone gives q0 = q1 = 0.7071 and zeros elsewhere, and RotationOf then
// yields m[1][0] = 1: forward lies along the second world axis.
Quat FromYawPitchRoll(float yaw, float pitch, float roll) {
  const float cy = std::cos(yaw / 2), sy = std::sin(yaw / 2);
  const float cp = std::cos(pitch / 2), sp = std::sin(pitch / 2);
  const float cr = std::cos(roll / 2), sr = std::sin(roll / 2);
  return {cr * cp * cy + sr * sp * sy, cr * cp * sy - sr * sp * cy, cr * sp * cy + sr * cp * sy,
          sr * cp * cy - cr * sp * sy};
}

// A first-order step: all four sums read the old q, and each gains half the angle times a part of
// q. From the identity, a = 0.02 gives (1, 0, 0, 0.01), which reads back as a roll of about 0.02.
// The sum comes out slightly longer than 1, so without the division the length would grow frame by
// frame and scale the camera matrix with it.
Quat Integrate(const Quat& q, float a, float b, float c) {
  Quat n{q.q0 + (-a * q.q3 - b * q.q2 - c * q.q1) / 2, q.q1 + (c * q.q0 - a * q.q2 + b * q.q3) / 2,
         q.q2 + (a * q.q1 + b * q.q0 - c * q.q3) / 2, q.q3 + (a * q.q0 - b * q.q1 + c * q.q2) / 2};
  const float length = std::sqrt(n.q0 * n.q0 + n.q1 * n.q1 + n.q2 * n.q2 + n.q3 * n.q3);
  // The comparison alone lets a NaN length through, which isfinite catches; the orientation then
  // starts again from the identity.
  if (length <= 0.0f || !std::isfinite(length)) return Quat{};
  n.q0 /= length;
  n.q1 /= length;
  n.q2 /= length;
  n.q3 /= length;
  return n;
}

// Expects a unit quaternion: the entries are quadratic in q, so another length would scale the
// whole matrix by its square.
void RotationOf(const Quat& q, float m[3][3]) {
  const float a = q.q0, b = q.q1, c = q.q2, d = q.q3;
  m[0][0] = a * a - b * b - c * c + d * d;
  m[0][1] = 2 * (c * d - a * b);
  m[0][2] = 2 * (a * c + b * d);
  m[1][0] = 2 * (a * b + c * d);
  m[1][1] = a * a - b * b + c * c - d * d;
  m[1][2] = 2 * (b * c - a * d);
  m[2][0] = 2 * (b * d - a * c);
  m[2][1] = 2 * (a * d + b * c);
  m[2][2] = a * a + b * b - c * c - d * d;
}

// Reads yaw and pitch from the forward column and roll from the bottom row. Looking straight up or
// down, the atan2 arguments shrink to about zero and yaw and roll become ill-defined, which is why
// the flight keeps its state in the quaternion and not in these angles.
void YawPitchRollOf(const float m[3][3], float* yaw, float* pitch, float* roll) {
  *yaw = std::atan2(m[1][0], m[0][0]);
  // atan2 gives -pi to pi; the yaw is handed out as 0 to 2 pi, so -0.5 becomes about 5.78.
  if (*yaw < 0.0f) *yaw += 6.2831853f;
  *pitch = -std::asin(std::fmax(-1.0f, std::fmin(1.0f, m[2][0])));
  *roll = std::atan2(m[2][1], m[2][2]);
}

// Full deflection turns at one radian per second, so a frame of 0.05 s gives 0.05 rad.
float AxisRate(float axis, float dt) { return DeadBand(axis, -kDeadBand, kDeadBand) * kRateScale * dt; }

// Squaring gives finer control at low throttle: 1.5 gives nearly 1, and 0.75 gives 0.25, the same
// as having no throttle axis.
float Speed(bool throttleAxis, float throttle, bool backwards) {
  float v = 0.25f;
  if (throttleAxis) {
    const float t = throttle * 0.66666f;
    v = t * t;
  }
  return backwards ? -v : v;
}

}  // namespace eyefly

using namespace eyefly;

namespace {

constexpr uint32_t kFeatureStateColour = 0xff00ff00u;

VuSessionEntity* LocalSession() { return vuLocalSessionEntity; }

// Does nothing for a null object, one that is not a SimBaseClass, or one whose drawable is not a
// DrawableObject.
void SetDrawableInhibit(VuEntity* object, int value) {
  auto* sim = dynamic_cast<SimBaseClass*>(object);
  auto* drawable = sim != nullptr ? dynamic_cast<DrawableObject*>(sim->Drawable()) : nullptr;
  if (drawable != nullptr) drawable->SetInhibitFlag(value);
}

}  // namespace

// Swaps the session's camera between the player's entity and the eye-fly entity, parking the view
// object in previousViewObject meanwhile.
void OTWDriverClass::ToggleEyeFly() {
  if (!gCommandLine.eyeFlyEnabled) return;
  VuEntity* player = SimDriver.PlayerEntity();
  VuSessionEntity* session = LocalSession();
  if (eyeFly != 0) {
    // Leaving needs a player to give the camera back to; without one the free camera stays on and
    // nothing has been changed yet.
    if (player == nullptr) return;
    SetDrawableInhibit(previousViewObject, 0);  // the object waited under the free camera
    if (session != nullptr && eyeFlyEntity != nullptr) session->RemoveCamera(eyeFlyEntity->Id());
    viewObject = previousViewObject;
    if (session != nullptr) session->AddCamera(player->Id(), 1);
  } else {
    if (session != nullptr && player != nullptr) session->RemoveCamera(player->Id());
    previousViewObject = viewObject;
    viewObject = nullptr;
    if (session != nullptr && eyeFlyEntity != nullptr) session->AddCamera(eyeFlyEntity->Id(), 2);
    const VuEntity* from = previousViewObject;
    // The free camera starts with the attitude of the object watched so far, or level along the
    // first axis when there was none.
    const Quat q = from != nullptr ? FromYawPitchRoll(from->Yaw(), from->Pitch(), from->Roll()) : Quat{};
    eyeFlyQuat[0] = q.q0;
    eyeFlyQuat[1] = q.q1;
    eyeFlyQuat[2] = q.q2;
    eyeFlyQuat[3] = q.q3;
  }
  eyeFly = eyeFly != 0 ? 0 : 1;
}

// The focus point is taken before the entity moves, so a frame shows the position the previous
// step reached, with the attitude of this one.
void OTWDriverClass::EyeFlyCamera(float dt) {
  ShowObjectDrawables(dynamic_cast<SimBaseClass*>(previousViewObject));
  if (eyeFlyEntity == nullptr) return;
  focusPoint[0] = eyeFlyEntity->XPos();
  focusPoint[1] = eyeFlyEntity->YPos();
  focusPoint[2] = eyeFlyEntity->ZPos();
  for (int i = 0; i < 3; ++i) focusPosition[i] = static_cast<float>(focusPoint[i]);
  // DisplayFrame adds this offset to the focus point; zero puts the eye exactly at the entity.
  cameraOffset[0] = cameraOffset[1] = cameraOffset[2] = 0.0;

  float a = 0.0f, b = 0.0f, c = 0.0f, v = 0.0f;
  // The roll axis decides for the whole stick: without it the angles and the speed stay 0 and the
  // camera hangs still, and the 0.25 default of Speed does not apply.
  if (UserInputs.IsJoystickAxis(InputAxis::roll)) {
    a = AxisRate(UserInputs.GetAxisValue(InputAxis::roll), dt);
    b = AxisRate(UserInputs.GetAxisValue(InputAxis::pitch), dt);
    c = -AxisRate(UserInputs.GetAxisValue(InputAxis::rudder), dt);
    // The reverse button is looked up on the device that carries the roll axis.
    const int device = UserInputs.Binding(InputAxis::roll).device;
    const bool backwards = (UserInputs.GetButtonState(1, device) & SimInputsClass::kPressed) != 0;
    const bool throttle = UserInputs.IsJoystickAxis(InputAxis::throttle);
    v = Speed(throttle, throttle ? UserInputs.GetAxisValue(InputAxis::throttle) : 0.0f, backwards);
  }
  const Quat q = Integrate(Quat{eyeFlyQuat[0], eyeFlyQuat[1], eyeFlyQuat[2], eyeFlyQuat[3]}, a, b, c);
  eyeFlyQuat[0] = q.q0;
  eyeFlyQuat[1] = q.q1;
  eyeFlyQuat[2] = q.q2;
  eyeFlyQuat[3] = q.q3;
  RotationOf(q, cameraRot);

  // At a speed of 0.25 and a frame of 0.05 s the step is 250 ft, taken along column 0 of the
  // matrix, the forward direction.
  const double step = static_cast<double>(kSpeedScale) * v * dt;
  eyeFlyEntity->SetPosition(eyeFlyEntity->XPos() + cameraRot[0][0] * step, eyeFlyEntity->YPos() + cameraRot[1][0] * step,
                            eyeFlyEntity->ZPos() + cameraRot[2][0] * step);
  float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
  YawPitchRollOf(cameraRot, &yaw, &pitch, &roll);
  eyeFlyEntity->SetYPR(yaw, pitch, roll);
  ShowFeatureState();
}

// The feature labelled by the latest ShowFeatureState call, or null if none lay below the camera;
// the next call returns to it before searching again.
SimBaseClass* stateLabelObject = nullptr;

// Labels the first feature in iteration order that lies under the camera, so of several
// overlapping ones a single one is marked. Height plays no part.
void OTWDriverClass::ShowFeatureState() {
  if (stateLabelObject != nullptr && stateLabelObject->Drawable() != nullptr) stateLabelObject->Drawable()->SetLabel("");
  stateLabelObject = nullptr;
  if (SimDriver.SimDfeature == nullptr) return;
  const double* camera = renderer != nullptr ? renderer->CameraPosition() : focusPoint;
  const double x = camera[0], y = camera[1];
  VuHashIterator features(SimDriver.SimDfeature);
  for (VuEntity* entity = features.GetFirst(); entity != nullptr; entity = features.GetNext()) {
    auto* feature = dynamic_cast<SimBaseClass*>(entity);
    if (feature == nullptr) continue;
    const auto* drawn = dynamic_cast<const DrawableObject*>(feature->Drawable());
    const double radius = drawn != nullptr ? drawn->Radius() : 30.0;
    // A square test, not a circle: with a radius of 100 an offset of 90 on both axes still counts,
    // though it is 127 away.
    if (std::fabs(feature->XPos() - x) > radius || std::fabs(feature->YPos() - y) > radius) continue;
    stateLabelObject = feature;
    char label[32];
    // The low three bits of the status are shown, so a status of 11 reads "State 3".
    std::snprintf(label, sizeof label, "State %d\n", feature->Status() & 7);
    if (auto* labelled = dynamic_cast<DrawableObject*>(feature->Drawable())) {
      labelled->SetLabel(label, kFeatureStateColour);
    } else if (feature->Drawable() != nullptr) {
      feature->Drawable()->SetLabel(label);
    }
    return;
  }
}
