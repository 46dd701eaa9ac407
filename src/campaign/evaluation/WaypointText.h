#pragma once
// The texts of a steerpoint as the briefings show it: its action, time, leg distance, speed,
// altitude, description and heading, each appended to a text. Where a steerpoint has no such value
// (no previous steerpoint, a refuelling or an alternate-airbase steerpoint) entry 1650 is appended.
#include <string>

class WayPointClass;

void AppendWaypointAction(const WayPointClass* w, std::string& text);
void AppendWaypointTime(const WayPointClass* w, std::string& text);
// Nautical miles from the previous steerpoint, one decimal.
void AppendWaypointDistance(const WayPointClass* w, const WayPointClass* previous, std::string& text);
// The leg's calibrated airspeed in knots, to a multiple of 5.
void AppendWaypointSpeed(const WayPointClass* w, const WayPointClass* previous, std::string& text);
// Thousands of feet, one decimal; returns the altitude in feet.
int AppendWaypointAltitude(const WayPointClass* w, const WayPointClass* previous, std::string& text);
void AppendWaypointDescription(const WayPointClass* w, std::string& text);
// Degrees from the previous steerpoint.
void AppendWaypointHeading(const WayPointClass* w, const WayPointClass* previous, std::string& text);
