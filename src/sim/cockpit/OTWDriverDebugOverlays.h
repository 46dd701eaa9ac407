#pragma once
// What the AI debug overlays write, apart from the world they walk: the names of the sensors that
// hold a target, a flight's air tactic text, and the colour of an aircraft's line to its target.
#include <cstdint>
#include <string>

struct SimTargetLocalData;

namespace debugoverlay {

// The ShowDebugLabels bits: the flight's id, its air tactic, its target with the view aircraft's
// target geometry, its speed, heading and altitude.
inline constexpr int kLabelId = 0x10, kLabelTactic = 0x80, kLabelTarget = 0x800, kLabelMotion = 0x10;
inline constexpr int kLabelBits = 0x890;
// The ShowLockLines bits.
inline constexpr int kLinesTargets = 1, kLinesGroundMarked = 2, kLinesGround = 4, kLinesSensors = 8,
                     kLinesWaypoints = 16, kLinesWaypointsOwnTeams = 32, kLinesLeaders = 64, kLinesSphere = 128;

// " IRST Rdr ..." for the sensors that track the target now or saw it within the last
// 6000 ms x (level + 1).
std::string SensorNames(const SimTargetLocalData& data, uint32_t now);
// " %s" of the tactics table, " ATACTIC_INVALID" above 12.
std::string AirTacticText(int tactic);

// The line of an aircraft to its target: the player's yellow; hostile (relation above 3) red,
// lifted by 20 ft; friendly 20 ft lower, 0xff99ffff for teams with flag bit value 4, else 0xffff0000.
struct TargetLine {
  uint32_t colour;
  float lift;  // added to z
  bool operator==(const TargetLine&) const = default;
};
TargetLine TargetLineStyle(bool player, int relation, uint16_t teamFlags);
// The line of an aircraft to its current waypoint, by its relation to the player: the player's
// 0xff00b0ff, hostile 0xff9980ff, friendly 0xff70d0ff for teams with flag bit value 4, else 0xffff9999.
uint32_t WaypointLineColour(bool player, int relation, uint16_t teamFlags);

// The sphere of 36 x 72 points of radius 100 ft (three floats each).
inline constexpr int kSphereRows = 36, kSphereColumns = 72;
void BuildLockSphere(float* points);

}  // namespace debugoverlay
