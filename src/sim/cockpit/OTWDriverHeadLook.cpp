// OTWDriverClass: the pilot's head in the 3D cockpit: the view keys' free look within the head's
// limits, the stop at the side limit and the look-behind over the top, the two glances and the
// head rotation the cockpit camera turns by.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/ConfigVars.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "graphics/render/Matrix.h"
#include "sim/cockpit/HeadRotation.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/input/HeadTracker.h"
#include "sim/input/SimMouse.h"
#include "sound/Sfx.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kPanLimit = 2.70526f;        // 155 degrees either side
constexpr float kTiltUp = -1.91986f;         // 110 degrees up
constexpr float kTiltUpOverTop = -2.44346f;  // 140 degrees up, once past the vertical
constexpr float kTiltDown = 0.488692f;       // 28 degrees down
constexpr float kLookBehindTilt = -1.6057f;  // the look-behind's swing height, 92 degrees up
constexpr float kKeyRateFactor = 4.0f;
constexpr float kLookBehindRate = 10.0f;
constexpr int kStopSound = 151;

// Clamping stores the limit itself, so a head resting against the stop compares equal and counts
// as being there.
bool AtPanLimit(float pan) { return pan <= -kPanLimit || pan >= kPanLimit; }

}  // namespace

// The look vector is the first column of the head matrix, forward, and is copied even after a
// rejected order, which is only logged.
void OTWDriverClass::SetHeadRotation(int flip, int order, float pan, float tilt, float roll) {
  if (!HeadRotationMatrix(flip, order, pan, tilt, roll, headMatrix)) {
    LogError("what order should we process in?", 37, "xfrm", kBuildDate);
    LogError("Bad Rotation Order", 42, "xfrm", kBuildDate);
  }
  for (int i = 0; i < 3; ++i) lookVector[i] = headMatrix[i][0];
}

// Beyond the vertical the same direction is written as a half turn of pan, a mirrored tilt and the
// flip: a tilt of -2.0 at pan 0 becomes pan pi and tilt -1.14, looking backwards over the top.
void OTWDriverClass::RotateHead(float pan, float tilt) {
  if (tilt < -kPi / 2.0f) {
    SetHeadRotation(1, 1, pan + kPi, -(tilt + kPi), 0.0f);
  } else {
    SetHeadRotation(0, 1, pan, tilt, 0.0f);
  }
}

void OTWDriverClass::FreeHeadLook(float dt) {
  // Free movement always clears the stop; a caller that wants to keep a stop state must set it
  // again afterwards.
  stopState = 0;
  if (headTracking != 0) {
    eyePan = trackerYaw;
    eyeTilt = trackerPitch;
    eyeRoll = trackerRoll;
  } else {
    // A positive azDir lowers the pan, and negative tilt is up. Scaling by dt makes the speed
    // independent of the frame rate.
    eyePan -= kKeyRateFactor * dt * viewRate * azDir;
    eyeTilt += kKeyRateFactor * dt * viewRate * elDir;
  }
  eyePan = std::clamp(eyePan, -kPanLimit, kPanLimit);
  // Tilt is limited only after the branch is chosen, since past the vertical the head may go to
  // 140 degrees and the rotation needs its flipped form.
  if (eyeTilt <= -kPi / 2.0f) {
    eyeTilt = std::clamp(eyeTilt, kTiltUpOverTop, kTiltDown);
    SetHeadRotation(1, 1, eyePan + kPi, -(eyeTilt + kPi), 0.0f);
  } else {
    eyeTilt = std::clamp(eyeTilt, kTiltUp, kTiltDown);
    SetHeadRotation(0, 1, eyePan, eyeTilt, 0.0f);
  }
}

// Walks through stopState at a side limit: 0 free, 1 held against the stop, 2 key released, 3
// waiting for release after a look-behind. The look-behind thus needs a second push after letting
// go, and one long press just stops at the limit.
void OTWDriverClass::HeadLookAtLimit(float dt) {
  const bool pushingOut = (azDir > 0.0f && eyePan <= -kPanLimit) || (azDir < 0.0f && eyePan >= kPanLimit);
  const bool released = azDir == 0.0f;
  switch (stopState) {
    case 0:
      if (!pushingOut) {
        FreeHeadLook(dt);
        return;
      }
      stopState = 1;
      eyePan = std::clamp(eyePan, -kPanLimit, kPanLimit);
      // With these mouse-look options FreeHeadLook resets the state to 0 at once, so neither the
      // sound nor the look-behind follows.
      if ((gMouseLookKey && (g_nMouseLookNoHeadTransition & 1) != 0) || (g_nMouseLookNoHeadTransition & 2) != 0) {
        FreeHeadLook(dt);
      } else {
        PlaySfx(kStopSound, 0, 0.0f, 1.0f, 0.0f);
      }
      return;
    case 1:
      if (released) {
        stopState = 2;
      } else if (!pushingOut) {
        stopState = 0;
      }
      return;
    case 2:
      if (pushingOut) {
        headTransitionState = 2;
        // LookBehindFall brings the head back to this tilt on the other side.
        headTransitionTilt = eyeTilt;
        eyePan = std::clamp(eyePan, -kPanLimit, kPanLimit);
        // The sign leads away from the front: from the negative limit, 1 lowers the pan further,
        // through the back.
        headTransitionDir = eyePan < 0.0f ? 1.0f : -1.0f;
      } else if (released) {
        FreeHeadLook(dt);
        // FreeHeadLook has just cleared the state; without this line the next push would count as
        // a first one.
        stopState = 2;
      } else {
        stopState = 0;
        FreeHeadLook(dt);
      }
      return;
    default:
      if (released) stopState = 2;
      return;
  }
}

void OTWDriverClass::LookBehindRise(float dt) {
  // A head already past the vertical needs no rise and goes straight to the swing.
  if (headTransitionTilt <= -kPi / 2.0f) {
    RotateHead(eyePan, eyeTilt);
    headTransitionState = 3;
    return;
  }
  if (eyeTilt > kLookBehindTilt) {
    // At a viewRate of 1 and 0.05 s a frame, the tilt goes 0, -0.5, -1.0, -1.5, -1.6057; the frame
    // after that starts the swing.
    eyeTilt = std::max(eyeTilt - kLookBehindRate * dt * viewRate, kLookBehindTilt);
    RotateHead(eyePan, eyeTilt);
  } else {
    eyeTilt = kLookBehindTilt;
    headTransitionState = 3;
  }
}

void OTWDriverClass::LookBehindSwing(float dt) {
  if ((headTransitionDir == 1.0f || headTransitionDir == -1.0f) && AtPanLimit(eyePan)) {
    // The pan runs through the back, from one limit to the other.
    const float pan = WrapHeadAngle(eyePan - kLookBehindRate * dt * viewRate * headTransitionDir);
    // Stops the pan at the far limit, so a large step cannot overshoot into the front. The exact
    // comparison below works because the limit itself is stored. The arc behind the head is about
    // 0.87 rad.
    eyePan = pan < 0.0f ? std::min(pan, -kPanLimit) : std::max(pan, kPanLimit);
    if (eyePan == -kPanLimit || eyePan == kPanLimit) headTransitionState = 4;
    SetHeadRotation(1, 1, eyePan + kPi, -(eyeTilt + kPi), 0.0f);
    return;
  }
  // Without a valid direction or a pan at the limit, the swing is skipped and the fall still runs,
  // so the sequence cannot hang.
  eyePan = std::clamp(eyePan, -kPanLimit, kPanLimit);
  headTransitionState = 4;
}

// Lowers the head to the tilt it had before the look-behind; a starting tilt above the swing
// height is set at once. State 3 then demands a key release, or a held key would go on acting at
// the new limit.
void OTWDriverClass::LookBehindFall(float dt) {
  if (headTransitionTilt >= kLookBehindTilt) {
    if (headTransitionTilt > eyeTilt) {
      eyeTilt = std::min(eyeTilt + kLookBehindRate * dt * viewRate, headTransitionTilt);
    } else {
      stopState = 3;
      headTransitionState = 1;
    }
  } else {
    eyeTilt = headTransitionTilt;
    stopState = 3;
    headTransitionState = 1;
  }
  RotateHead(eyePan, eyeTilt);
}

void OTWDriverClass::GlanceLook(float dt) {
  if (headTracking != 0 && !HeadTrackerOn()) return;
  HeadAngles head{eyePan, eyeTilt};
  switch (glanceState) {
    case 1:
      SaveGlanceAngles();
      SlewHead(head, glanceSavedPan, glanceSavedTilt, 0.0f, 0.05f, 5.0f, 0.001f, dt);
      break;
    case 2:
      if (eyePan == 0.0f) {
        // At exactly 0 neither side is nearer; the nudge makes the next frame turn towards +pi.
        eyePan = 0.001f;
        return;
      }
      SaveGlanceAngles();
      // Turns to the back by the side the head is already on, and beyond the normal pan limit,
      // which glances do not apply.
      SlewHead(head, glanceSavedPan, glanceSavedTilt, eyePan < 0.0f ? -kPi : kPi, 0.0f, 5.0f, 0.001f, dt);
      break;
    default:
      glanceState = 0;
      return;
  }
  eyePan = head.pan;
  eyeTilt = head.tilt;
}

// Called every frame of a glance but stores only the first time, so SlewHead keeps the same
// starting angles while the head moves.
void OTWDriverClass::SaveGlanceAngles() {
  if (glanceSaved != 0) return;
  glanceSaved = 1;
  glanceSavedPan = eyePan;
  glanceSavedTilt = eyeTilt;
}

// Runs SlewHead on the driver's own pan and tilt and passes its result on unchanged.
int OTWDriverClass::SlewView(float fromPan, float fromTilt, float goalPan, float goalTilt, float rate, float tolerance,
                             float dt) {
  HeadAngles head{eyePan, eyeTilt};
  const int result = SlewHead(head, fromPan, fromTilt, goalPan, goalTilt, rate, tolerance, dt);
  eyePan = head.pan;
  eyeTilt = head.tilt;
  return result;
}

// A glance takes precedence and leaves the stop and look-behind states untouched, so they resume
// after it.
void OTWDriverClass::CockpitHeadLook(float dt) {
  if (glanceState != 0) {
    GlanceLook(dt);
    SetHeadRotation(0, 1, eyePan, eyeTilt, 0.0f);
  } else {
    switch (headTransitionState) {
      case 1:
        if (AtPanLimit(eyePan)) {
          HeadLookAtLimit(dt);
        } else {
          FreeHeadLook(dt);
        }
        break;
      case 2:
        LookBehindRise(dt);
        break;
      case 3:
        LookBehindSwing(dt);
        break;
      default:
        LookBehindFall(dt);
        break;
    }
  }
  // Runs in every case, so a head held at the stop still turns with the aircraft, using the head
  // matrix of an earlier frame.
  MatrixMult(viewObjectRot, headMatrix, cameraRot);
}
