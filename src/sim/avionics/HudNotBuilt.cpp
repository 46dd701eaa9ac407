// HudClass: the symbology that comes with its own parts — the air-to-ground bomb, laser and camera
// modes and the manual reticle. Each reports itself as not built yet and draws nothing.
#include "app/log/NotBuiltYet.h"
#include "sim/avionics/Hud.h"

void HudClass::DrawAirGround() { NotBuiltYet("HudClass::DrawAirGround"); }
void HudClass::DrawLaserGuidedBomb() { NotBuiltYet("HudClass::DrawLaserGuidedBomb"); }
void HudClass::DrawReconCamera() { NotBuiltYet("HudClass::DrawReconCamera"); }
void HudClass::DrawManualReticle() { NotBuiltYet("HudClass::DrawManualReticle"); }
