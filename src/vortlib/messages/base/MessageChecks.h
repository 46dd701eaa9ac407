#pragma once
// Who may send a game message, and the one way a message that fails a check is turned away.
//
// A message built on this machine passes every sender check (the local session speaks for what it
// does here). One from another machine passes when its sender is the session the check names: the
// owner of an entity, the owner of the local session's game, or a given session. A refused
// message logs one line (category mp, warn) naming its class, its sender and why, and changes
// nothing; the same line serves a message whose values index nothing.
#include <cstdint>

#include "vu/base/VU_ID.h"

class VuEntity;
class VuMessage;

// The sender owns the entity named (a missing entity has no owner: false for a remote message).
bool SenderOwns(const VuMessage& message, VU_ID entity);
bool SenderOwns(const VuMessage& message, const VuEntity* entity);
// The sender owns the local session's game.
bool SenderOwnsGame(const VuMessage& message);
// The sender is the session.
bool SenderIs(const VuMessage& message, VU_ID session);
// The sender is a session of the local session's game (one of its members, or a session that
// names it as its game).
bool SenderInGame(const VuMessage& message);

// Logs "<class> from <sender> refused: <why>" and answers false; with a null reason, true.
bool Admit(const VuMessage& message, const char* why);
