#pragma once
// A mission request: the one fixed record through which everything in the campaign asks for an
// air mission, sent to the team's air tasking manager. Of the record these are the fields the
// campaign's front-line rebuild fills; the record's other fields, its 76-byte form and the
// tasking that answers it come with the mission requests' own work.
#include <cstdint>

#include "vu/VU_ID.h"

struct MissionRequestClass {
  VU_ID requester;
  VU_ID target;
  uint8_t team = 0;
  uint8_t enemyTeam = 0;
  uint32_t timeOnTarget = 0;
  int16_t gridX = 0, gridY = 0;
  uint32_t flags = 0;
  int16_t targetFeature = 255;
  int16_t priority = 0;
  uint8_t context = 0;
  uint8_t mission = 0;
  uint8_t contextCode = 0;
  uint8_t roeRole = 0;

  // Posts the request to its team's air tasking manager.
  int RequestMission();
};

// The squadron skill a mission type needs (the `skill` column of its row of the mission data
// table); 0 for a type outside the table.
int MissionDataSkill(int mission);

// Mission types the campaign engine asks for.
namespace MissionType {
enum : uint8_t { barcap2 = 2 };
}
