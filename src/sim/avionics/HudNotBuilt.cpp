// HudClass: the symbology that comes with its own parts — the air-to-ground modes and the missile
// and target symbols. Each reports itself as not built yet and draws nothing.
#include "app/log/NotBuiltYet.h"
#include "sim/avionics/Hud.h"

void HudClass::DrawAirGround() { NotBuiltYet("HudClass::DrawAirGround"); }
void HudClass::DrawLaserGuidedBomb() { NotBuiltYet("HudClass::DrawLaserGuidedBomb"); }
void HudClass::DrawReconCamera() { NotBuiltYet("HudClass::DrawReconCamera"); }
void HudClass::DrawManualReticle() { NotBuiltYet("HudClass::DrawManualReticle"); }
void HudClass::DrawTargetBoxLegacy() { NotBuiltYet("HudClass::DrawTargetBoxLegacy"); }
void HudClass::DrawMissileMode() { NotBuiltYet("HudClass::DrawMissileMode"); }
void HudClass::DrawDogfight() { NotBuiltYet("HudClass::DrawDogfight"); }
void HudClass::DrawMissileOverride() { NotBuiltYet("HudClass::DrawMissileOverride"); }
void HudClass::DrawAgmMode() { NotBuiltYet("HudClass::DrawAgmMode"); }
void HudClass::DrawHarmMode() { NotBuiltYet("HudClass::DrawHarmMode"); }
