#pragma once
// What the airframe asks of the world around it beyond the terrain (SimHooks.h gives the ground
// level and type): the wind of the weather (calm air without one), the campaign's airbase under
// the aircraft, and, from the layers above, whether a point lies on one of its runways and the
// aircraft's home waypoint. The air traffic control and the cockpit register those two at
// start-up; an answer not registered does the least (no runway, no home waypoint) and reports the
// function that will give it, once, as not built yet.
class SimMoverClass;
class VuEntity;

struct AirframeWorldHooks {
  // Whether the point lies inside a runway rectangle of the airbase.   ATCBrain::IsOnRunway
  bool (*onRunway)(VuEntity* airbase, float x, float y) = nullptr;
  // The number of the aircraft's home waypoint that its cockpit's up-front controls hold, or -1.
  //                                                 ICPClass home waypoint
  int (*homeWaypoint)(const SimMoverClass* aircraft) = nullptr;
};

void SetAirframeWorldHooks(const AirframeWorldHooks& hooks);
AirframeWorldHooks CurrentAirframeWorldHooks();

namespace airframeworld {
// The wind at a point (sim feet, z down): the heading it blows towards (radians) and its speed
// (ft/s), from the weather.
void Wind(float x, float y, float z, float* heading, float* speed);
// The airbase or airstrip nearest to a point within 5 campaign cells, or null.
VuEntity* NearestAirbase(float x, float y);
bool OnRunway(VuEntity* airbase, float x, float y);
int HomeWaypoint(const SimMoverClass* aircraft);
// Whether an airbase is an airstrip (objective type 2).
bool IsAirstrip(VuEntity* airbase);
}  // namespace airframeworld
