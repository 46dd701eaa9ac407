#pragma once
// Who may do what to an entity from another machine. A received message that would create,
// replace, transfer or delete an entity, or that speaks for a session, is checked here before it
// acts; a refusal is logged (category vu) and the message changes nothing.
//
// The rule follows ownership: an entity is announced, updated and deleted by its owner, and a
// session speaks only for itself.
// - Create, manage and full update: the record's owner must be the sender, and the sender must
//   be a session this machine knows. A session's own record is also taken from an unknown
//   sender that is that session (a newcomer announces itself), and from a known session that
//   relays it.
// - Delete: only from the entity's owner.
// - Transfer: from the current owner (it gives the entity away), or from the new owner taking a
//   transferable entity when the new owner is a known session.
// - Session events: about a session only from that session; about a group only from a known
//   session.
// - A full update of a group or game this machine holds already: only from its owner (a record
//   naming another owner would otherwise hand the game over).
// - Push (take this entity): from the entity's owner, or from the owner of the local session's
//   game. Pull (give it to me): only a session asking for itself.
// Messages of the local session are not checked.
#include <cstdint>

class VuEntity;
class VuMessage;
class VuPullRequest;
class VuPushRequest;
class VuSessionEntity;
class VuTransferEvent;

// The database's session whose address is the given one (id number 3, or -1 for a session that
// has no address of its own yet); null when none.
VuSessionEntity* VuFindSessionByAddress(uint32_t address);

bool VuSenderMayCreate(const VuMessage* message, const VuEntity* built);
bool VuSenderMayDelete(const VuMessage* message, const VuEntity* entity);
bool VuSenderMayTransfer(const VuTransferEvent* event, const VuEntity* entity);
bool VuSenderMaySpeakFor(const VuMessage* message, const VuEntity* subject);
bool VuSenderMayUpdate(const VuMessage* message, const VuEntity* existing);
bool VuSenderMayPush(const VuPushRequest* request, const VuEntity* entity);
bool VuSenderMayPull(const VuPullRequest* request, const VuEntity* entity);
