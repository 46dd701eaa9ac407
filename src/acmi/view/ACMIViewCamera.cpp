// The view's camera: seven modes placing it relative to the camera object (C) and the target (T).
// The rotation is kept in the sim's form, rows forward, right and down; the offset is from the
// base position (C's position, except for the free camera) to the camera.
#include <algorithm>
#include <cmath>

#include "acmi/player/ACMITapePlayer.h"
#include "acmi/view/ACMIView.h"
#include "app/log/LogFile.h"
#include "graphics/otw/RViewPoint.h"
#include "sim/core/objects/SimGeometry.h"

namespace {

constexpr float kHalfPi = 1.5707961f, kQuarterPi = 0.78539807f;
constexpr float kFixedLow = -1.0471975f, kFixedHigh = -0.26179937f, kFixedStart = -0.43633226f;
constexpr float kZoomFar = -10000.0f;
constexpr float kFreeSpeed = 20.0f, kZoomStep = 100.0f;
constexpr float kChaseGain = 0.29f, kRollGain = 0.3f;
constexpr float kTargetRise = 0.2f;
constexpr float kDefaultStep = 0.1f;

float WrapPi(float angle, float twoPi, float pi) {
  while (angle > pi) angle -= twoPi;
  while (angle < -pi) angle += twoPi;
  return angle;
}

// The angles that look along d (pitch positive up in the sim's sense: nose up is negative z).
void LookAlong(const float d[3], float* yaw, float* pitch) {
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (length <= 0.0f) return;
  *pitch = -std::asin(std::clamp(d[2] / length, -1.0f, 1.0f));
  *yaw = std::atan2(d[1], d[0]);
}

}  // namespace

void ACMIView::SetCameraMode(int id) {
  if (id != kFree) {
    offset_[0] = -100.0f, offset_[1] = 0.0f, offset_[2] = 0.0f;
  }
  distance_ = kStartDistance;
  roll_ = 0.0f;
  headUp_ = id == kCockpit ? 1 : 0;
  switch (id) {
    case kOverhead:
      pitch_ = -kHalfPi;
      distance_ = kFarDistance;
      break;
    case kFree:
      // The free camera starts where the view was.
      for (int i = 0; i < 3; ++i) base_[i] += offset_[i];
      break;
    case kFixedAngle:
      pitch_ = kFixedStart;
      distance_ = kFarDistance;
      break;
    case kCockpit:
    case kChase:
    case kTargetView:
      break;
    default:
      id = kOrbit;
      break;
  }
  cameraMode_ = id;
  ClearCameraInput();
}

void ACMIView::AddCameraMove(float dx, float dy, float dz) {
  moveX_ += dx;
  moveY_ += dy;
  moveZ_ += dz;
}

void ACMIView::AddCameraTurn(float dyaw, float dpitch) {
  turnYaw_ += dyaw;
  turnPitch_ += dpitch;
}

void ACMIView::ClearCameraInput() { moveX_ = moveY_ = moveZ_ = turnYaw_ = turnPitch_ = 0.0f; }

bool ACMIView::EntityState(int entity, float position[3], float angles[3], float* speed) const {
  if (tape_ == nullptr || entity < 0 || entity >= tape_->EntityCount()) return false;
  float rate = 0, radius = 0;
  tape_->Interpolate(entity, &position[0], &position[1], &position[2], &angles[0], &angles[1], &angles[2], speed, &rate,
                     &radius);
  return true;
}

void ACMIView::TurnAndZoom() {
  yaw_ += turnYaw_;
  pitch_ += turnPitch_;
  roll_ = 0.0f;
}

void ACMIView::Chase(const float forward[3], float scale, float step) {
  distance_ = std::min(distance_ + moveX_, kNearest);
  for (int i = 0; i < 3; ++i) {
    const float wanted = forward[i] * distance_ * scale;
    offset_[i] += (wanted - offset_[i]) * step * kChaseGain;
  }
}

void ACMIView::PlaceOffset(const float forward[3], float scale) {
  for (int i = 0; i < 3; ++i) offset_[i] = forward[i] * distance_ * scale;
}

void ACMIView::LookFromCameraAt(const float target[3]) {
  const float d[3] = {target[0] - (base_[0] + offset_[0]), target[1] - (base_[1] + offset_[1]),
                      target[2] - (base_[2] + offset_[2])};
  LookAlong(d, &yaw_, &pitch_);
  roll_ = 0.0f;
  BuildRotationMatrix(yaw_, pitch_, roll_, rotation_);
}

// With the view's debug lines on ("-log view=debug"), each new tape time logs where the camera
// object is: the tape's own time in full, so an outside player can interpolate at the same instant.
void ACMIView::LogCameraObject(const float position[3]) {
  if (!TheLogFile.Passes(LogCat::view, LogLevel::debug) || tape_->Now() == lastLoggedTime_) return;
  lastLoggedTime_ = tape_->Now();
  LogPrint(LogCat::view, LogLevel::debug, "Tape viewer camera object %d at %.9g (%.3f s of tape): %.3f %.3f %.3f",
           cameraObject_, static_cast<double>(tape_->Now()), static_cast<double>(tape_->Now() - tape_->StartTime()),
           static_cast<double>(position[0]), static_cast<double>(position[1]), static_cast<double>(position[2]));
}

void ACMIView::UpdateCamera() {
  float c[3] = {}, cAngles[3] = {}, speed = 0;
  if (!EntityState(cameraObject_, c, cAngles, &speed)) return;
  LogCameraObject(c);
  const float scale = tape_->ObjectScale();
  const float step = tape_->LastFrameStep() > 0.0f ? tape_->LastFrameStep() : kDefaultStep;
  if (cameraMode_ != kFree) std::copy(c, c + 3, base_);

  float cAxes[3][3];
  BuildRotationMatrix(cAngles[0], cAngles[1], cAngles[2], cAxes);
  switch (cameraMode_) {
    case kOrbit:
    case kTargetView:
      TurnAndZoom();
      distance_ = std::min(distance_ + moveX_, kNearest);
      break;
    case kOverhead:
      TurnAndZoom();
      pitch_ = std::clamp(pitch_, -kHalfPi, -kQuarterPi);
      distance_ += distance_ < kZoomFar ? moveX_ * (distance_ / -100.0f) : moveX_ * kZoomStep;
      distance_ = std::min(distance_, kOverheadNearest);
      break;
    case kFree: {
      TurnAndZoom();
      const float move[3] = {moveX_ * kFreeSpeed, moveY_ * kFreeSpeed, moveZ_ * kFreeSpeed};
      for (int i = 0; i < 3; ++i) base_[i] += rotation_[0][i] * move[0] + rotation_[1][i] * move[1] + rotation_[2][i] * move[2];
      break;
    }
    case kChase: {
      Chase(cAxes[0], scale, step);
      const float difference = WrapPi(cAngles[2] - roll_, kTwoPiTape, kPi);
      roll_ = WrapPi(roll_ + difference * step * kRollGain, 2.0f * kPi, kPi);
      const float d[3] = {-offset_[0], -offset_[1], -offset_[2]};
      LookAlong(d, &yaw_, &pitch_);
      break;
    }
    case kFixedAngle:
      TurnAndZoom();
      pitch_ = std::clamp(pitch_, kFixedLow, kFixedHigh);
      distance_ = std::min(distance_ + moveX_ * kZoomStep, kNearest);
      break;
    default:
      yaw_ = cAngles[0], pitch_ = cAngles[1], roll_ = cAngles[2];
      break;
  }
  BuildRotationMatrix(yaw_, pitch_, roll_, rotation_);

  switch (cameraMode_) {
    case kOverhead:
    case kFixedAngle:
      PlaceOffset(rotation_[0], 1.0f);
      break;
    case kOrbit:
      PlaceOffset(rotation_[0], scale);
      break;
    case kTargetView: {
      float t[3] = {}, tAngles[3] = {}, tSpeed = 0;
      const bool other = targetObject_ != cameraObject_ && EntityState(targetObject_, t, tAngles, &tSpeed);
      const float d[3] = {t[0] - c[0], t[1] - c[1], t[2] - c[2]};
      const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      // A target standing where the camera object stands (a missile on its rail) gives no line to
      // look along: the camera orbits as with the target the camera object itself.
      if (!other || !(length > 0.0f)) {
        PlaceOffset(rotation_[0], scale);
        break;
      }
      for (int i = 0; i < 3; ++i) offset_[i] = d[i] / length * distance_ * scale;
      offset_[2] += distance_ * kTargetRise;
      LookFromCameraAt(t);
      break;
    }
    case kChase:
      break;
    default:
      offset_[0] = offset_[1] = offset_[2] = 0.0f;
      break;
  }
  ClearCameraInput();
}

void ACMIView::KeepAboveGround() {
  for (int i = 0; i < 3; ++i) cameraPosition_[i] = base_[i] + offset_[i];
  if (viewpoint_ == nullptr) return;
  const float ground = viewpoint_->GetGroundLevel(cameraPosition_[0], cameraPosition_[1]);
  cameraPosition_[2] = std::min(cameraPosition_[2], ground - kGroundClearance);
}
