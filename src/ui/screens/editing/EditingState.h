#pragma once
// The state the package, flight and squadron windows share while the player builds a package or
// places units, in the engagement editor and on the campaign map: the package being built, the
// package window's flags, the current flight, the chosen target and working position, and the
// mission, times, priority, skill, aircraft type and airbase picked so far. Entities are kept by
// id so that one removed meanwhile is simply gone. Menu thread only.
#include <cstdint>

#include "campaign/core/CampaignTime.h"
#include "vortlib/entities/GridCell.h"
#include "vu/base/VU_ID.h"

class CampBaseClass;
class PackageClass;

namespace editing {

// The squadron window's list values: a new squadron, no squadron.
inline constexpr int32_t kNewSquadronItem = 1;

struct EditingState {
  VU_ID package;                 // the package being built or edited; null: none
  bool packageWindowOpen = false;
  bool editingPackage = false;   // the package window shows an existing package
  VU_ID currentFlight;
  VU_ID target;                  // the chosen target; null: a location
  GridIndex x = 0, y = 0;        // the working position (grid cells)
  int missionType = 0;
  CampaignTime takeoffTime = 0;  // 0: not set
  CampaignTime timeOnTarget = 0; // 0: not set
  uint8_t priority = 0;
  uint8_t skill = 3;             // 1..5
  int aircraftType = 0;          // a squadron unit type id (class index + 100); 0: the default
  VU_ID airbase;
  uint16_t airbaseCampId = 0;
  uint16_t squadronCampId = 0;   // the squadron chosen in the flight window
  VU_ID orderTarget;             // the target a unit is ordered against
};

EditingState& Editing();

// The package being built (null when none or gone) and the chosen target entity.
PackageClass* CurrentPackage();
CampBaseClass* ChosenTarget();
void SetChosenTarget(CampBaseClass* entity);
// Forgets the package being built and the package window's flags.
void ClearPackageState();

// The team the windows work for: the player's (in the editor the team being edited, which the
// team window makes the player's).
int CurrentTeam();

// The default aircraft: the squadron type of the generic fighter class, as a unit type id.
int DefaultAircraftType();

}  // namespace editing
