#pragma once
// The MFDs' fixed tables: the default page sets by id % 4 and the 3D-cockpit panel corners.
#include "sim/avionics/mfd/MFDClass.h"

namespace mfdlayout {
// The page slots of every master-mode group for an MFD of this id.
void DefaultSlots(int id, int out[MFDClass::kGroups][MFDClass::kSlots]);
// The three corners (feet, cockpit axes) of the left (MFD 0) or the right panel.
const float (&PanelCorners(int id))[3][3];
// The 3D cockpit's file places the panels (MFDs made afterwards read them).
void SetPanelCorners(int id, const float corners[3][3]);
}  // namespace mfdlayout
