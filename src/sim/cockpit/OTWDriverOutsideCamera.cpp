// The cameras of the outside views: orbit, chase, two-object, satellite, fly-by and the control
// tower; the zoom, the camera that follows an ejection, and the drawing of the view object and of
// what lies between it and the camera. Positions are relative to the focus point in double
// precision: world coordinates reach millions of feet.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "app/NamedCriticalSection.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/entities/CampBase.h"
#include "campaign/objectives/Objective.h"
#include "graphics/otw/DrawableObject.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/otw/RenderOTW.h"
#include "platform/Rand.h"
#include "sim/cockpit/CameraMath.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimFeature.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kElevationLimit = 1.309f;  // 75 degrees
constexpr double kTowerRange = 91143.164;  // 15 nm
constexpr double kTwoNm = 12152.422;
// 20 degrees. TowerCamera replaces the field of view only when it is already narrower than this.
constexpr float kNarrowFov = 0.349066f;
constexpr float kDegrees = 0.0174532925f;
constexpr float kDeadZone = 5.0f;
constexpr float kTowerHeight = 50.0f;
constexpr uint16_t kObjectiveStateTower = 0x2;
constexpr uint8_t kLocalFlagNoNearDraw = 0x8;

// A uniform number between lo and hi.
float Random(float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax);
}

// Brings an angle into -pi to pi, one turn at a time: 3.5 becomes about -2.78. The angle must be
// finite, or the loops would not end.
float WrapPi(float angle) {
  while (angle > kPi) angle -= 2.0f * kPi;
  while (angle < -kPi) angle += 2.0f * kPi;
  return angle;
}

DrawableObject* DrawableOf(const SimBaseClass* object) {
  return object != nullptr ? dynamic_cast<DrawableObject*>(object->Drawable()) : nullptr;
}

bool IsTwoObjectMode(int mode) {
  // Relies on the enumeration order: whatever lies from ModeAirFriendly to ModeWeapon counts as a
  // two-object mode, so a mode added in between joins them.
  return (mode >= OTWDriverClass::ModeAirFriendly && mode <= OTWDriverClass::ModeWeapon) ||
         mode == OTWDriverClass::ModeIncoming || mode == OTWDriverClass::ModeTargetToSelf ||
         mode == OTWDriverClass::ModeTargetToWeapon;
}

// The tower of an objective: the last feature whose class name holds "control tower", its
// offset from the objective and its height. Without one: no offset, 50 ft.
void FindTower(const ObjectiveClass& objective, float* x, float* y, float* height) {
  *x = *y = 0.0f;
  *height = kTowerHeight;
  for (int i = 0; i < objective.GetFeatureCount(); ++i) {
    const ClassTableEntry* entry = GetClassEntry(objective.GetFeatureClassIndex(i) + VU_LAST_ENTITY_TYPE);
    // dataPtr carries no type of its own; the cast below is valid only once dataType says feature.
    if (entry == nullptr || entry->dataType != ClassDataKind::feature || entry->dataPtr == nullptr) continue;
    std::string name = static_cast<const FeatureClassData*>(entry->dataPtr)->Name();
    // Lower case makes the search ignore case. The unsigned char matters: tolower is undefined for
    // negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.find("control tower") == std::string::npos) continue;
    float z = 0.0f;
    objective.GetFeatureOffset(i, x, y, &z);
  }
}

}  // namespace

// --- Camera placement ---

void OTWDriverClass::LookFrom(const double offset[3], float roll) {
  // Places the camera at offset from a point and turns it to face that point. Height is negative
  // z, so an offset of (0, 0, -100) is 100 ft above and gives a pitch of -90 degrees, straight
  // down. A zero offset takes length 1 to avoid dividing by zero, and the clamp keeps rounding
  // from pushing asin out of its range.
  double length = std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]);
  if (length == 0.0) length = 1.0;
  const float pitch = static_cast<float>(-std::asin(std::clamp(-offset[2] / length, -1.0, 1.0)));
  const float yaw = static_cast<float>(std::atan2(-offset[1], -offset[0]));
  MakeCameraTransformD(offset[0], offset[1], offset[2], pitch, roll, yaw, cameraOffset, cameraRot);
}

void OTWDriverClass::LookAlong(float az, float el, float range) {
  // Here the angles are the direction of view, and the camera lies at range along it. Ranges are
  // negative, which puts it behind: azimuth 0, elevation 0 and range -500 give (-500, 0, 0),
  // looking along +x at the focus point. With 30 degrees of elevation it sits 250 ft lower and
  // looks up.
  const double offset[3] = {range * std::cos(el) * std::cos(az), range * std::cos(el) * std::sin(az),
                            -range * std::sin(el)};
  MakeCameraTransformD(offset[0], offset[1], offset[2], el, 0.0f, az, cameraOffset, cameraRot);
}

void OTWDriverClass::AdvanceChaseAngles(float dt) {
  // Only adds up the angles; each camera wraps or clamps them afterwards to suit its own view.
  chaseAz += dt * azDir * viewRate;
  chaseEl += dt * elDir * viewRate;
}

// --- Entry set-up ---

void OTWDriverClass::SetupFlyby() {
  // Chooses a point for the camera ahead of the object, and a drift for it, so that the object
  // flies past. FlybyCamera moves the point and looks back from it.
  const uint32_t now = gSimElapsedMs.load();
  flybyTimeout = now + 5000;
  auto* object = dynamic_cast<SimBaseClass*>(viewObject);
  if (viewObject == nullptr) {
    for (int i = 0; i < 3; ++i) flybyPos[i] = focusPoint[i];
    flybyVel[0] = Random(-1.0f, 1.0f);
    flybyVel[1] = Random(-1.0f, 1.0f);
    flybyVel[2] = Random(-1.0f, 0.0f);
  } else {
    const float velocity[3] = {viewObject->XDelta(), viewObject->YDelta(), viewObject->ZDelta()};
    const bool onGround = object != nullptr && object->OnGround();
    double offset[3];
    if (object != nullptr && object->IsEject()) {
      flybyTimeout = now + 3000;
      // An ejection is watched from one second of travel ahead, without scatter and for 3 seconds
      // instead of 5.
      for (int i = 0; i < 3; ++i) offset[i] = velocity[i];
    } else {
      for (int i = 0; i < 3; ++i) {
        // On the ground the vertical scatter goes only upwards (negative z), so that it does not
        // push the camera into the terrain.
        const float scatter = i == 2 && onGround ? Random(-200.0f, 0.0f) : Random(-100.0f, 100.0f);
        // Two seconds of travel, up to 100 ft of scatter and 10 ft along the nose: at 800 ft/s
        // along x with the nose on x, the camera waits 1510 to 1710 ft ahead.
        offset[i] = 2.0f * velocity[i] + scatter + 10.0f * viewObjectRot[i][0];
      }
      // One axis beyond 15000 ft, as at some 7500 ft/s, drops the whole offset, and the camera
      // starts at the object itself.
      if (std::fabs(offset[0]) > 15000.0 || std::fabs(offset[1]) > 15000.0 || std::fabs(offset[2]) > 15000.0) {
        offset[0] = offset[1] = offset[2] = 0.0;
      }
    }
    flybyPos[0] = viewObject->XPos() + offset[0];
    flybyPos[1] = viewObject->YPos() + offset[1];
    flybyPos[2] = viewObject->ZPos() + offset[2];
    // Half of the fly-bys stand still. The others drift, by up to 40 ft/s on each axis once
    // FlybyCamera has scaled the velocity, and in the air never downwards.
    if ((platform::Rand() & 1) != 0) {
      flybyVel[0] = flybyVel[1] = flybyVel[2] = 0.0f;
    } else {
      flybyVel[0] = Random(-1.0f, 1.0f);
      flybyVel[1] = Random(-1.0f, 1.0f);
      flybyVel[2] = onGround ? Random(-1.0f, 1.0f) : Random(-1.0f, 0.0f);
    }
  }
  // Both branches end in ModeChase, so a caller must not expect ModeFlyby to survive this call.
  viewMode = ModeChase;
}

void OTWDriverClass::SetupOutsideCamera() {
  ResetViewAngles();
  // Must come before the switch: setChase and SetupFlyby read the nose axis from viewObjectRot.
  UpdateViewObjectRotation();
  const float range = chaseRange;
  auto setChase = [this](float scale, float roll, const double fallback[3]) {
    chaseRoll = roll;
    if (viewObject == nullptr) {
      for (int i = 0; i < 3; ++i) chaseOffset[i] = fallback[i];
      chaseRoll = 0.0f;
      return;
    }
    // The first column of the rotation is the nose axis and the scale is negative, so the camera
    // goes behind: range -500 with a level nose along x gives (-500, 0, -5), the last 5 ft being
    // upwards.
    for (int i = 0; i < 3; ++i) chaseOffset[i] = scale * viewObjectRot[i][0];
    chaseOffset[2] -= 5.0;
  };
  switch (viewMode) {
    case ModeWeapon: {
      static constexpr double kAbove[3] = {0.0, 0.0, -20.0};
      setChase(0.5f * range, 0.0f, kAbove);
      break;
    }
    case ModeSatellite:
      chaseRoll = 0.0f;
      chaseOffset[0] = chaseOffset[1] = 0.0;
      // The negative range makes this a height: -500 puts the camera 10000 ft above.
      chaseOffset[2] = 20.0 * range;
      break;
    case ModeFlyby:
      SetupFlyby();
      break;
    default: {
      static constexpr double kBehind[3] = {0.0, 0.0, -500.0};
      setChase(range, viewObject != nullptr ? viewObject->Roll() : 0.0f, kBehind);
      break;
    }
  }
  // The camera starts where it is wanted, so the smoothing in ChaseCamera has no old distance to
  // work off.
  for (int i = 0; i < 3; ++i) cameraOffset[i] = chaseOffset[i];
  if (actionCamera == 0) return;
  // The camera and its goal get separate random shifts and so start apart.
  for (int i = 0; i < 2; ++i) {
    cameraOffset[i] += Random(-700.0f, 700.0f);
    chaseOffset[i] += Random(-700.0f, 700.0f);
  }
  auto* object = dynamic_cast<SimBaseClass*>(viewObject);
  const SimDrawable* drawable = object != nullptr ? object->Drawable() : nullptr;
  // Stays negative like every chase range: a radius of 40 gives -60 down to -460. The offsets
  // above were made with the old range; the per-frame cameras use the new one.
  if (drawable != nullptr) chaseRange = -1.5f * drawable->Radius() - Random(0.0f, 400.0f);
  if (drawable != nullptr && object->OnGround()) {
    cameraOffset[2] -= Random(0.0f, 400.0f);
    chaseOffset[2] -= Random(0.0f, 400.0f);
  } else {
    cameraOffset[2] += Random(-700.0f, 700.0f);
    chaseOffset[2] += Random(-700.0f, 700.0f);
  }
}

// --- Per-frame cameras ---

void OTWDriverClass::OrbitCamera(float dt) {
  AdvanceChaseAngles(dt);
  // Only the azimuth is wrapped. The elevation has no limit here, so the orbit can pass over the
  // top.
  chaseAz = WrapPi(chaseAz);
  LookAlong(chaseAz, chaseEl, chaseRange);
  if (orbitAtEye == 0) return;
  double eye[3];
  EyeOffsetInWorld(viewObject, true, eye);
  // Added after LookAlong, which overwrites cameraOffset; the orbit then centres on the eye point
  // instead of the focus point.
  for (int i = 0; i < 3; ++i) cameraOffset[i] += eye[i];
}

void OTWDriverClass::TowerCamera() {
  CampBaseClass* campaign = ObjectiveUnder(viewObject);
  if (campaign == nullptr) return;
  // All zeros means the tower is still to be found. Once found it is kept, and the feature search
  // is not repeated each frame.
  if (towerPos[0] == 0.0 && towerPos[1] == 0.0 && towerPos[2] == 0.0) {
    float x = 0.0f, y = 0.0f, height = kTowerHeight;
    if (const auto* objective = dynamic_cast<const ObjectiveClass*>(campaign)) FindTower(*objective, &x, &y, &height);
    towerPos[0] = campaign->XPos() + x;
    towerPos[1] = campaign->YPos() + y;
    // Height is negative z, so the tower height is subtracted: ground at -1000 gives -1050.
    towerPos[2] = static_cast<double>(GetGroundLevel(static_cast<float>(towerPos[0]), static_cast<float>(towerPos[1]))) - height;
  }
  const double object[3] = {viewObject->XPos(), viewObject->YPos(), viewObject->ZPos()};
  double d[3];
  float narrow = 0.0f;
  // TowerGeometry runs first and fills d and narrow. Out of range, or with the objective's flag
  // not set, the view changes to orbit and this call leaves the camera as it was.
  if (!TowerGeometry(towerPos, object, d, &narrow) || (campaign->GetBaseFlags() & kObjectiveStateTower) == 0) {
    SetOTWDisplayMode(ModeOrbit);
    return;
  }
  LookFrom(d, 0.0f);
  if (GetFOV() < kNarrowFov) SetFOV(narrow);
}

bool OTWDriverClass::TowerGeometry(const double tower[3], const double object[3], double offset[3], float* narrowFov) {
  for (int i = 0; i < 3; ++i) offset[i] = tower[i] - object[i];
  // Height is left out of the distance. The narrow field shrinks from 15 degrees at the tower to 5
  // at 2 nm and beyond; 1 nm gives 10.
  const double horizontal = std::sqrt(offset[0] * offset[0] + offset[1] * offset[1]);
  *narrowFov = static_cast<float>(15.0 - 10.0 * std::min(1.0, horizontal / kTwoNm)) * kDegrees;
  return horizontal <= kTowerRange;
}

void OTWDriverClass::SatelliteCamera(float dt) {
  AdvanceChaseAngles(dt);
  chaseAz = WrapPi(chaseAz);
  if (!losTestSwitch) chaseEl = std::clamp(chaseEl, -kElevationLimit, kElevationLimit);
  // A quarter turn down makes elevation 0 look straight down, from 20 times the chase range: -500
  // becomes 10000 ft above. With the 75 degree limit the view can tilt up to 15 degrees below the
  // horizon.
  LookAlong(chaseAz, chaseEl - kPi / 2.0f, 20.0f * chaseRange);
}

void OTWDriverClass::TwoObjectCamera() {
  // Needs both objects; OutsideCamera calls it only with a track object other than the view
  // object. The negative range sets the camera behind the view object on the line from the track
  // object, so both lie ahead of it.
  double d[3] = {trackObject->XPos() - viewObject->XPos(), trackObject->YPos() - viewObject->YPos(),
                 trackObject->ZPos() - viewObject->ZPos()};
  double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // Objects at the same place have no direction: d stays zero and only the height offsets below
  // remain.
  if (length == 0.0) length = 1.0;
  double offset[3];
  const float range = chaseRange;
  const auto* object = dynamic_cast<const SimBaseClass*>(viewObject);
  if (viewMode == ModeWeapon) {
    for (int i = 0; i < 3; ++i) offset[i] = 0.5 * range * d[i] / length;
    offset[2] -= 5.0;
  } else if (object != nullptr && object->IsGroundVehicle()) {
    for (int i = 0; i < 2; ++i) offset[i] = 0.5 * range * d[i] / length;
    const float ground = GetGroundLevel(static_cast<float>(viewObject->XPos() + offset[0]),
                                        static_cast<float>(viewObject->YPos() + offset[1]));
    // The view object's own height cancels out, which leaves the camera 5 ft above the terrain at
    // its own position, whatever the slope between.
    offset[2] = ground - (viewObject->ZPos() + 5.0);
  } else {
    for (int i = 0; i < 3; ++i) offset[i] = range * d[i] / length;
    offset[2] -= 25.0;
  }
  // Seen from the camera, the track object lies at track - (view + offset).
  const double from[3] = {viewObject->XPos() + offset[0] - trackObject->XPos(),
                          viewObject->YPos() + offset[1] - trackObject->YPos(),
                          viewObject->ZPos() + offset[2] - trackObject->ZPos()};
  LookFrom(from, 0.0f);
  // LookFrom was given the position relative to the track object, to aim at it, and stored that as
  // cameraOffset. The offset from the view object has to be put back afterwards, or the camera
  // would be placed about the wrong object.
  for (int i = 0; i < 3; ++i) cameraOffset[i] = offset[i];
}

void OTWDriverClass::ChaseCamera(float dt) {
  AdvanceChaseAngles(dt);
  // These angles are relative to the object's heading and pitch, so the limit keeps the camera
  // within 75 degrees of the tail on either axis.
  chaseAz = std::clamp(chaseAz, -kElevationLimit, kElevationLimit);
  chaseEl = std::clamp(chaseEl, -kElevationLimit, kElevationLimit);
  const float a = viewObject->Yaw() + chaseAz, e = viewObject->Pitch() + chaseEl;
  const double w[3] = {std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), -std::sin(e)};
  const float range = chaseRange;
  const auto* object = dynamic_cast<const SimBaseClass*>(viewObject);
  if (viewMode == ModeWeapon && object != nullptr && object->IsBomb()) {
    chaseOffset[0] = chaseOffset[1] = 0.0;
    // A bomb is watched from straight above, at half the range: -500 gives 250 ft up.
    chaseOffset[2] = 0.5 * range;
  } else {
    const double scale = viewMode == ModeWeapon ? 0.5 * range : range;
    for (int i = 0; i < 3; ++i) chaseOffset[i] = scale * w[i];
    chaseOffset[2] -= 10.0;
  }
  const float ground = GetGroundLevel(static_cast<float>(viewObject->XPos()), static_cast<float>(viewObject->YPos()));
  // Positive above the ground, since z grows downwards: ground at -1000 and an object at -1150
  // give 150.
  const double height = ground - viewObject->ZPos();
  if (object != nullptr && object->IsWeapon()) {
    // A weapon near the ground is watched from 800 ft above the ground under it.
    if (height < 200.0) chaseOffset[2] = (ground - 800.0) - focusPoint[2];
  } else if (height < 20.0) {
    // Below 20 ft the goal is raised by 50 ft, to keep the camera clear of the terrain.
    chaseOffset[2] -= 50.0;
  }
  const float k = FrameSeconds();
  for (int i = 0; i < 3; ++i) {
    double delta = chaseOffset[i] - cameraOffset[i];
    // Gaps under 5 ft on an axis are ignored, so small changes of the goal do not move the camera.
    if (std::fabs(delta) < kDeadZone) delta = 0.0;
    // Each frame closes a part of the gap in proportion to its time: at 0.02 s a gap of 100 ft
    // shrinks by 1.18 ft.
    cameraOffset[i] += k * 0.59 * delta;
  }
  float goal = endFlightTimer != 0 ? 0.0f : viewObject->Roll();
  // Rolls the short way round through inverted flight: with chaseRoll at 3.0 and a goal of -3.0,
  // the goal becomes 3.28 and the camera turns by 0.28 instead of back by 6. Without this it would
  // spin through level.
  if (goal < -kPi / 2.0f && chaseRoll > kPi / 2.0f) goal += 2.0f * kPi;
  if (goal > kPi / 2.0f && chaseRoll < -kPi / 2.0f) goal -= 2.0f * kPi;
  chaseRoll = WrapPi(chaseRoll + k * 0.55f * (goal - chaseRoll));
  const double from[3] = {cameraOffset[0], cameraOffset[1], cameraOffset[2]};
  LookFrom(from, chaseRoll);
}

void OTWDriverClass::OutsideCamera(float dt) {
  if (viewObject == nullptr) {
    // With nothing to view the focus point is not updated, and the camera orbits where it last
    // was.
    AdvanceChaseAngles(dt);
    LookAlong(chaseAz, chaseEl, chaseRange);
    return;
  }
  // Before the cameras, because their offsets are measured from the focus point.
  UpdateFocusPoint();
  switch (viewMode) {
    case ModeOrbit:
      OrbitCamera(dt);
      return;
    case ModeTowerCam:
      TowerCamera();
      return;
    case ModeSatellite:
      SatelliteCamera(dt);
      return;
    case ModeChase:
      ChaseCamera(dt);
      return;
    case ModeFlyby:
      FlybyCamera(dt);
      return;
    default:
      // A mode handled by none of these cameras leaves the last placement untouched.
      if (!IsTwoObjectMode(viewMode)) return;
      if (trackObject != nullptr && trackObject != viewObject) {
        TwoObjectCamera();
      } else {
        ChaseCamera(dt);
      }
      return;
  }
}

void OTWDriverClass::FlybyCamera(float) {
  if (viewObject != nullptr) UpdateFocusPoint();
  const float k = FrameSeconds();
  for (int i = 0; i < 3; ++i) flybyPos[i] += 40.0f * k * flybyVel[i];
  const float x = static_cast<float>(flybyPos[0]), y = static_cast<float>(flybyPos[1]);
  // The approximate level is a first test; only within 100 ft of it is the viewpoint's own level
  // read, which needs the lock.
  if (flybyPos[2] - GetApproxGroundLevel(x, y) > -100.0) {
    const NamedLockGuard guard(updateLock);
    if (MainViewpointUsable()) {
      const float level = viewpoint->GetGroundLevel(flybyPos[0], flybyPos[1]);
      // At or below the ground the camera is lifted to 5 ft above it: a level of -1000 gives
      // -1005.
      if (flybyPos[2] >= level) flybyPos[2] = level - 5.0;
    }
  }
  const double offset[3] = {flybyPos[0] - focusPoint[0], flybyPos[1] - focusPoint[1], flybyPos[2] - focusPoint[2]};
  LookFrom(offset, 0.0f);
}

// --- Zoom ---

void OTWDriverClass::ZoomIn() { chaseRange = std::min(chaseRange * 5.0f / 6.0f, -50.0f); }

// Ranges are negative, so max is the far limit: -500 becomes -600, while -45000 stops at -50000.
// ZoomIn's factor of 5/6 undoes one step, and its near limit is -50.
void OTWDriverClass::ZoomOut() { chaseRange = std::max(1.2f * chaseRange, -50000.0f); }

// --- Ejection ---

void OTWDriverClass::StartEjectCamera(SimBaseClass* pilot, int noFlyby) {
  // Kept before SetViewObject changes it. The old object's drawables also go back into the scene
  // first, while viewObject still points to it.
  previousViewObject = viewObject;
  ShowObjectDrawables(dynamic_cast<SimBaseClass*>(viewObject));
  SetViewObject(pilot);
  ejectCamera = 1;
  // The fly-by is set up only if the pilot really became the view object.
  if (pilot == nullptr || viewObject != pilot || noFlyby != 0) return;
  SetOTWDisplayMode(ModeFlyby);
  // Time and position are set after the mode change, so that nothing it chooses for the fly-by
  // replaces them.
  flybyTimeout = gSimElapsedMs.load() + 5000;
  VuEntity* parent = nullptr;
  if (ejectedPilotParent != nullptr) {
    parent = ejectedPilotParent(pilot);
  } else {
    NotBuiltYet("EjectedPilotClass parent");
  }
  if (parent != nullptr) {
    float rotation[3][3];
    RotationFromAngles(parent->Pitch(), parent->Roll(), parent->Yaw(), rotation);
    const double position[3] = {parent->XPos(), parent->YPos(), parent->ZPos()};
    const float velocity[3] = {parent->XDelta(), parent->YDelta(), parent->ZDelta()};
    // One second ahead of the parent and 500 ft along its upward axis: for a parent in level
    // flight, 500 ft above it.
    for (int i = 0; i < 3; ++i) flybyPos[i] = position[i] + velocity[i] - 500.0 * rotation[i][2];
  } else {
    flybyPos[0] = pilot->XPos() + 2.0 * pilot->XDelta();
    flybyPos[1] = pilot->YPos() + 2.0 * pilot->YDelta();
    flybyPos[2] = pilot->ZPos() + 2.0 * pilot->ZDelta();
  }
}

// --- Drawing order ---

void OTWDriverClass::ShowObjectDrawables(SimBaseClass* object) {
  if (object == nullptr) return;
  auto show = [this](SimDrawable* drawable) {
    auto* listed = dynamic_cast<DrawableObject*>(drawable);
    // A drawable already in a list is left there, so calling this again does not insert it twice.
    if (listed == nullptr || listed->ParentList() != nullptr) return;
    const NamedLockGuard guard(updateLock);
    // Whether the viewpoint is usable is checked under the lock, so that the answer still holds
    // for the insertion.
    if (MainViewpointUsable()) viewpoint->InsertObject(listed);
  };
  show(object->Drawable());
  if (auto* feature = dynamic_cast<SimFeatureClass*>(object)) show(feature->SecondDrawable());
}

void OTWDriverClass::CollectNearObjects() {
  // Before the early returns, so that objects held back for the last frame are released even when
  // none are collected now.
  FlushNearObjects();
  const auto* view = dynamic_cast<const SimBaseClass*>(viewObject);
  if (SimDriver.SimDobj == nullptr || InCockpit() || view == nullptr || view->OnGround()) return;
  if (DrawableOf(view) == nullptr) return;
  const double camera[3] = {focusPoint[0] + cameraOffset[0], focusPoint[1] + cameraOffset[1],
                            focusPoint[2] + cameraOffset[2]};
  auto depth = [&](double x, double y, double z) {
    // The distance along the camera's forward axis, the first column of its rotation. The absolute
    // value means objects behind the camera are measured in the same way.
    return static_cast<float>(std::fabs((x - camera[0]) * cameraRot[0][0] + (y - camera[1]) * cameraRot[1][0] +
                                        (z - camera[2]) * cameraRot[2][0]));
  };
  const float viewDepth = depth(view->XPos(), view->YPos(), view->ZPos());
  VuHashIterator objects(SimDriver.SimDobj);
  for (VuEntity* entity = objects.GetFirst(); entity != nullptr; entity = objects.GetNext()) {
    auto* object = dynamic_cast<SimBaseClass*>(entity);
    if (object == nullptr || object == view || object->OnGround() || object->IsExploding()) continue;
    if (object->IsEntityFlagSet(kLocalFlagNoNearDraw)) continue;
    DrawableObject* drawable = DrawableOf(object);
    if (drawable == nullptr) continue;
    Tpoint at{};
    drawable->GetPosition(&at);
    const float d = depth(at.x, at.y, at.z);
    // Only objects nearer than the view object are held back from the scene; DrawViewObject draws
    // them after it. AddNearObject keeps them sorted from far to near.
    if (d < viewDepth) AddNearObject(drawable, d);
  }
}

void OTWDriverClass::DrawViewObject() {
  const auto* view = dynamic_cast<const SimBaseClass*>(viewObject);
  DrawableObject* drawable = DrawableOf(view);
  if (drawable != nullptr && renderer != nullptr) {
    // No model drawable is drawn about the focus point yet: every kind is drawn in the world frame.
    drawable->SetInhibitFlag(0);
    drawable->Draw(renderer);
  }
  if (renderer != nullptr) {
    // Drawn after the view object and from far to near, so that nearer objects cover those behind
    // them.
    for (DrawableObject* near : NearObjects()) {
      near->SetInhibitFlag(0);
      near->Draw(renderer);
    }
  }
  // Also runs without a renderer, so that no object stays inhibited after this call.
  FlushNearObjects();
}
