#pragma once
// The naval tasking manager: a team's naval planner. Its one planning job is to ask the team's air
// tasking manager for anti-ship strikes on the enemy task forces; ships move by their own orders,
// and it has no tasking pass. Its planning pass walks the real units once: cheap.
//
// Teams file block after the manager's file header (CampManager.h): managerFlags (2 bytes).
// Stream record after the stream header: managerFlags (2 bytes); 23 bytes in all.
#include <cstdint>
#include <vector>

#include "campaign/planning/FlaggedManager.h"

class NavalTaskingManagerClass : public FlaggedManagerClass {
 public:
  NavalTaskingManagerClass(uint16_t entityType, uint8_t team) : FlaggedManagerClass(entityType, team) {}
  explicit NavalTaskingManagerClass(platform::ByteReader& stream) : FlaggedManagerClass(stream) {}
  NavalTaskingManagerClass(platform::ByteReader& file, int) : FlaggedManagerClass(file, FromFile{}) {}

  // Posts an anti-ship request for every naval task force the team may attack (role 10), due
  // 30 to 89 minutes from now.
  void DoCalculations() override;
};

// Makes the teams' naval managers from now on (for new teams, the teams file and the network).
void RegisterNavalTaskingManager();
