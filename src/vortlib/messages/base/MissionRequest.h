#pragma once
// MissionRequestClass: the one fixed record through which everything in the campaign asks for an
// air mission. It is copied byte for byte into the mission request message, into the air tasking
// manager's request lists, into the team's saved block and into every package, so its 76 bytes are
// a wire and file format:
//
// Offset  Size  Field
//      0     8  requester: the unit or manager to answer (number, then creator; null: nobody)
//      8     8  target: what to attack, escort, cover or fly to (null: a location mission)
//     16     8  secondary (null as built)
//     24     8  objective: the primary objective whose priority scored the request
//     32     1  team that is to fly it
//     33     1  enemy team (0 none)
//     34     2  not set
//     36     4  time on target, campaign ms
//     40     2  target cell x (signed)
//     42     2  target cell y (signed)
//     44     4  request flags (RequestFlag)
//     48     2  required squadron capabilities
//     50     2  target feature (signed; 255 none)
//     52     2  requested speed (signed)
//     54     2  strength of the enemy group answered (signed)
//     56     2  priority 0..255 (signed; negative: refused)
//     58     1  context: why it was asked
//     59     1  scripted priority set
//     60     1  mission type 0..40 (MissionType; 0 none)
//     61     1  aircraft wanted (0: the mission's own number)
//     62     1  context code carried into the flight's briefing
//     63     1  rules-of-engagement role
//     64     1  times postponed
//     65     1  first take-off slot
//     66     1  last take-off slot
//     67     4  squadron aircraft slots (255 none)
//     71     1  approach octant (signed; -127 unset)
//     72     1  replan (signed; 127 unset)
//     73     3  not set
#include <cstdint>

#include "vu/base/VU_ID.h"
#include "vu/base/VuByteCursor.h"

namespace RequestFlag {
enum : uint32_t {
  fewerAircraft = 0x1,
  tellRequester = 0x4,
  packageBuilt = 0x8,
  neverPostpone = 0x100,
  squadronFlies = 0x200,
  scripted = 0x400,
  flyLate = 0x800,
  divert = 0x10000,
};
}  // namespace RequestFlag

struct MissionRequestClass {
  static constexpr int kSize = 76;
  // Mission types run 0..40: 41 and above name no row of the mission data table.
  static constexpr int kMissionTypes = 41;

  VU_ID requester;
  VU_ID target;
  VU_ID secondary;
  VU_ID objective;
  uint8_t team = 0;
  uint8_t enemyTeam = 0;
  uint32_t timeOnTarget = 0;
  int16_t gridX = 0, gridY = 0;
  uint32_t flags = 0;
  uint16_t caps = 0;
  int16_t targetFeature = 255;
  int16_t speed = 0;
  int16_t threatStrength = 0;
  int16_t priority = 0;
  uint8_t context = 0;
  uint8_t prioritySet = 0;
  uint8_t mission = 0;
  uint8_t aircraft = 0;
  uint8_t contextCode = 0;
  uint8_t roeRole = 0;
  uint8_t retries = 0;
  uint8_t firstSlot = 0;
  uint8_t lastSlot = 0;
  uint8_t slots[4] = {255, 255, 255, 255};
  int8_t approach = -127;
  int8_t replan = 127;

  template <class Io>
  constexpr void Fields(Io& io) {
    RawIdField(io, requester);
    RawIdField(io, target);
    RawIdField(io, secondary);
    RawIdField(io, objective);
    io.U8(team);
    io.U8(enemyTeam);
    io.Reserved(2);
    io.U32(timeOnTarget);
    io.S16(gridX);
    io.S16(gridY);
    io.U32(flags);
    io.U16(caps);
    io.S16(targetFeature);
    io.S16(speed);
    io.S16(threatStrength);
    io.S16(priority);
    io.U8(context);
    io.U8(prioritySet);
    io.U8(mission);
    io.U8(aircraft);
    io.U8(contextCode);
    io.U8(roeRole);
    io.U8(retries);
    io.U8(firstSlot);
    io.U8(lastSlot);
    for (uint8_t& slot : slots) io.U8(slot);
    io.S8(approach);
    io.S8(replan);
    io.Reserved(3);
  }
  bool operator==(const MissionRequestClass&) const = default;

  // Posts the request to its team's air tasking manager (the campaign's planning answers it): 0
  // posted, -1 refused.
  int RequestMission();
  // Posts the request once for every team 1..7 that exists, each with the priority it came with;
  // only teams that may act against enemyTeam take it. -1 without an enemy team, else 0; team is
  // left at 8.
  int RequestEnemyMission();
  // Scores the priority from the team's priorities and fills objective; the new priority.
  int ScorePriority();
};
