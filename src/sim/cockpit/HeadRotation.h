#pragma once
// The head's maths, free of the driver: the head rotation from pan, tilt and roll, the slews that
// move the head towards a goal, the angle and on-screen bearing between two directions, and the
// cockpit's hidden zones and head limits of the padlock. Each is a handful of trigonometric calls.
//
// Angles are radians in aircraft axes: pan positive to the right, tilt negative up.

// The head rotation: columns forward, right and down (the aircraft's own axes turned by the head).
// Order 1 turns by the yaw then the pitch; order 0 builds the forward vector with the pitch
// scaled by the yaw's cosine. Flipped (the view over the top) has no roll and turns the right and
// down columns over. Returns false for an order other than 0 or 1, which is then taken as 1.
bool HeadRotationMatrix(int flipped, int order, float yaw, float pitch, float roll, float out[3][3]);

// The head's angles the slews move.
struct HeadAngles {
  float pan = 0.0f;
  float tilt = 0.0f;
};

// One step of a glance's slew from (fromPan, fromTilt) to the goal: 0 arrived (the goal angles
// set), 1 only the tilt still moves, 2 only the pan, 3 both. A head over the top is first brought
// back to the normal side. Equal start and goal on an axis count as arrived on it.
int SlewHead(HeadAngles& head, float fromPan, float fromTilt, float goalPan, float goalTilt, float rate,
             float tolerance, float dt);

// The padlock's proportional slew: per axis the rate and the remainder of the last step.
struct SlewAxis {
  float rate = 0.0f;
  float remaining = 0.0f;
};
// Each axis whose remainder exceeds the threshold moves towards its goal; true only when neither
// axis moved.
bool SlewHeadBy(HeadAngles& head, SlewAxis& pan, SlewAxis& tilt, float goalPan, float goalTilt, float gain,
                float threshold, float dt);

// The float remainder of a / b.
float FloatMod(float a, float b);
// The angle between two directions given by azimuth and elevation.
float AngleBetweenDirections(float az1, float el1, float az2, float el2);
// The bearing of direction 2 around direction 1 on the screen: the remainder of 2 pi, which
// keeps the sign of the bearing (pi straight up, 2 pi straight down).
float DirectionClockAngle(float az1, float el1, float az2, float el2);

// A direction relative to the aircraft (el positive below the horizon) hidden by the cockpit: the
// panel ahead, the seat and tail behind, or below the canopy rail.
bool IsPadlockBlocked(float az, float el);
// The padlock's highest head tilt (negative up) at a pan behind the seat, on the diagram's outline
// of the given scale; the square root's argument is kept in 0..1.
float PadlockOutlineTilt(float pan, float outlineScale);
// The padlock's head roll for a pan and tilt.
float PadlockHeadRoll(float pan, float tilt);
// A direction whose cosine against the sun, rescaled by the glare cone's cosine c as
// (cos - c) / (1 - c), exceeds 0.75; never for c of 1 or more (no glare cone).
bool InSunGlare(float cosine, float threshold);
// The moving pilot head of the 3D cockpit. Each frame (dt: seconds since the last / 2): the head
// leans sideways with its pan and against the change of the yaw rate, and sinks with the load
// factor. `state` keeps the last heading and yaw rate; dt 0 gives no offset.
struct PilotHeadState {
  float heading = 0.0f;
  float yawRate = 0.0f;
};
struct PilotHeadOffset {
  float sideways = 0.0f, vertical = 0.0f;
};
PilotHeadOffset DynamicPilotHead(PilotHeadState& state, float pan, float tilt, float heading, float loadFactor, float dt);
// Wraps an angle into -pi..pi.
float WrapHeadAngle(float angle);
