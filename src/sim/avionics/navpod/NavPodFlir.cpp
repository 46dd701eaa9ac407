// The FLIR: a sensor-view renderer of the scene from the pod's camera, below the aircraft's nose
// by the pod's pitch offset.
#include <cmath>

#include "graphics/sensorviews/RenderSensorView.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AeroData.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"

// Swapping the indices turns the matrix's rows into columns, so a body vector is carried into
// world axes by multiplying it with each row of the result.
void NavPodClass::AttitudeRotation(float yaw, float pitch, float roll, float out[3][3]) {
  // The body-to-world rotation: the transpose of the object matrix of the same angles.
  float object[3][3];
  BuildRotationMatrix(yaw, pitch, roll, object);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out[i][j] = object[j][i];
  }
}

// Without aircraft data the camera sits 10 feet below the aircraft's origin. With all angles zero
// and a scale of 1 the result is (0, 0, 10), as z points down.
void NavPodClass::CameraOffset(const AircraftClass* aircraft, float yaw, float pitch, float roll, double out[3]) {
  const float scale = avionicshook::ObjectScale();
  float body[3] = {0.0f, 0.0f, 10.0f};
  const AuxAeroData* aux =
      aircraft != nullptr && aircraft->theAirframe != nullptr ? aircraft->theAirframe->auxaeroData : nullptr;
  if (aux != nullptr) body[0] = aux->LantirnCameraX, body[1] = aux->LantirnCameraY, body[2] = aux->LantirnCameraZ;
  float r[3][3];
  AttitudeRotation(yaw, pitch, roll, r);
  for (int i = 0; i < 3; ++i) {
    out[i] = static_cast<double>((r[i][0] * body[0] + r[i][1] * body[1] + r[i][2] * body[2]) * scale);
  }
}

void NavPodClass::DisplayInit(ImageBuffer* image) {
  // A repeated call with the same image keeps the renderer instead of building it again.
  if (const RenderOTW* r = FlirRenderer(); r != nullptr && r->Image() == image) return;
  DisplayExit();
  RViewPoint* viewpoint = avionicshook::MainViewpoint();
  // The old display has already been ended here, so a null image or a missing viewpoint doesn't
  // keep it.
  if (image == nullptr || viewpoint == nullptr) return;
  auto flir = std::make_unique<RenderSensorView>();
  flir->Setup(image, viewpoint);
  flir->SetColor(kFlirColour);
  flir->SetFOV(kFlirFov);
  // The renderer is handed over only once it is fully set up.
  privateDisplay = std::move(flir);
}

void NavPodClass::Display(Display2D* renderer) {
  rendererInUse = renderer;
  RenderOTW* flir = FlirRenderer();
  if (flir == nullptr) return;
  // The cast gives null for no player as well as for a player in something other than an aircraft;
  // the angles then count as zero.
  const auto* aircraft = dynamic_cast<const AircraftClass*>(SimDriver.PlayerEntity());
  const float yaw = aircraft != nullptr ? aircraft->Yaw() : 0.0f;
  // The offset is negative, so the camera looks below the nose: a pitch of 0.1 with the default
  // offset gives about 0.013 radians.
  const float nose = (aircraft != nullptr ? aircraft->Pitch() : 0.0f) + pitchOffset;
  const float bank = aircraft != nullptr ? aircraft->Roll() : 0.0f;
  double camera[3];
  // The position and the rotation must use the same three angles, or the camera would look from a
  // point that doesn't match its direction.
  CameraOffset(aircraft, yaw, nose, bank, camera);
  float rotation[3][3];
  AttitudeRotation(yaw, nose, bank, rotation);
  flir->StartFrame();
  flir->DrawScene(camera, rotation);
  flir->DrawFogOverlay();
  flir->FinishFrame();
}
