#pragma once
// The mission request record (vortlib/messages/MissionRequest.h) and what the campaign engine
// asks of the mission data table.
#include "vortlib/messages/base/MissionRequest.h"

// The squadron skill a mission type needs (the `skill` column of its row of the mission data
// table); 0 for a type outside the table.
int MissionDataSkill(int mission);

// Mission types the campaign engine asks for.
namespace MissionType {
enum : uint8_t { barcap2 = 2, alert = 8, intercept = 9, cas = 22 };
}
