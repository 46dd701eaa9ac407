#pragma once
// The targets game messages are addressed to: the local session, its game, and a session found by
// its id. Each is null when it does not exist (before the library starts, or outside a game).
#include "vu/base/VU_ID.h"

class VuTargetEntity;

VuTargetEntity* LocalSessionTarget();
VuTargetEntity* LocalGameTarget();
// The session of the id as a target; null when this machine does not know it as a session.
VuTargetEntity* SessionTarget(VU_ID session);
