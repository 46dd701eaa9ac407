// The manual bombing reticle's keys: up and down one step of the HUD's reticle with its depression
// count, with realistic avionics, for the player, on the key press.
#include "app/PlayerOptions.h"
#include "sim/avionics/Hud.h"
#include "sim/input/KeyCommands.h"
#include "sim/keys/SimKeyCommands.h"
#include "sim/keys/SimKeyContext.h"

using namespace simkeys;

namespace {

void StepReticle(int state, int direction) {
  if (!IsRealisticAvionics() || TheHud == nullptr || Pressed(state) == nullptr) return;
  TheHud->StepManReticle(direction);
}

void SimRetUp(int, int state, CPButtonObject*) { StepReticle(state, -1); }
void SimRetDn(int, int state, CPButtonObject*) { StepReticle(state, 1); }

void RegisterReticleKeys() {
  RegisterKeyCommand(KeyCommandId::SimRetUp, SimRetUp);
  RegisterKeyCommand(KeyCommandId::SimRetDn, SimRetDn);
}

}  // namespace

void RegisterReticleKeyCommands() { RegisterReticleKeys(); }
