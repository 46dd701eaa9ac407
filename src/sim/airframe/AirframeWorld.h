#pragma once
// What the airframe asks of the world around it beyond the terrain (SimHooks.h gives the ground
// level and type): the wind of the weather, the airbase under the aircraft and whether a point
// lies on one of its runways. The air traffic control registers its answers at start-up; an answer
// not registered does the least (the weather's wind, calm air without one; the campaign's nearest
// airbase; no runway) and reports the function that will give it, once, as not built yet.
class SimMoverClass;
class VuEntity;

struct AirframeWorldHooks {
  // The wind at a point (sim feet, z down): the heading it blows towards (radians) and its speed
  // (ft/s); unset, TheWeather answers.
  void (*wind)(float x, float y, float z, float* heading, float* speed) = nullptr;
  // The airbase or airstrip nearest to a point within 5 campaign cells, or null; unset, the
  // campaign's FindNearestAirbase answers.
  VuEntity* (*nearestAirbase)(float x, float y) = nullptr;
  // Whether the point lies inside a runway rectangle of the airbase.   ATCBrain::IsOnRunway
  bool (*onRunway)(VuEntity* airbase, float x, float y) = nullptr;
  // The number of the aircraft's home waypoint that its cockpit's up-front controls hold, or -1.
  //                                                 ICPClass home waypoint
  int (*homeWaypoint)(const SimMoverClass* aircraft) = nullptr;
};

void SetAirframeWorldHooks(const AirframeWorldHooks& hooks);

namespace airframeworld {
void Wind(float x, float y, float z, float* heading, float* speed);
VuEntity* NearestAirbase(float x, float y);
bool OnRunway(VuEntity* airbase, float x, float y);
int HomeWaypoint(const SimMoverClass* aircraft);
// Whether an airbase is an airstrip (objective type 2).
bool IsAirstrip(VuEntity* airbase);
}  // namespace airframeworld
