#pragma once
// The campaign's information windows in one place, for the screens and menus that open them:
// the squadron window (OpenSquadronInfoWindow), the ground unit window (OpenUnitInfoWindow,
// OpenDivisionInfoWindow) and the reconnaissance window (ShowReconEntity, ShowReconArea,
// ShowReconAreaNoPreload).
#include "ui/screens/campaign/PilotRoster.h"
#include "ui/screens/campaign/ReconWindow.h"
#include "ui/screens/campaign/SquadronWindow.h"
#include "ui/screens/campaign/UnitInfoWindow.h"
