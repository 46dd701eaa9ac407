#pragma once
// The dogfight files' shared view of the hooks the sim and the evaluation registered, and of the
// game's sessions.
#include "app/log/NotBuiltYet.h"
#include "campaign/modes/Dogfight.h"

namespace dogfighthooks {

const DogfightSimHooks& Sim();
const DogfightEvaluationHooks& Evaluation();

VuEntity* PlayerVehicle();
// This machine runs the game: it made the game, or plays without one.
bool OwnsGame();
// Whether some session of the local game flies (fly state 3); whether one other than this one is
// in flight (any fly state but the menus').
bool AnySessionFlying();
bool OtherSessionInFlight();

}  // namespace dogfighthooks
