#pragma once
// The game's answers to the entity library's connection hooks (VuxGroupConnect and the others,
// vu/VuxHooks.h): the channels of the communications layer that sessions and groups get when the
// library connects them, shares between them and closes.
//
// - A group or game gets comms groups of its own ("<name> UDP", 488 bytes; "<name> RUDP", 29440
//   in packets of 460) in the peer topology, or stands on the global groups through the relay.
// - A session gets a UDP channel ("<name> UDP", port 2934) and a reliable one: reliable UDP
//   ("<name> RUDP", port 2935, datagrams of 500) or a TCP connection, to its external address when
//   known, else the address in its id; a dangling session's channels are taken over first. Its
//   channels join the comms groups of every group and game it is in.
// - A game tells the comms screens (comms events 1, 2, 4, 5); a host whose game a player leaves
//   frees the player's aircraft slot.
//
// They run on the thread of the library's update, under the library lock where they walk groups.
class VuGroupEntity;
class VuSessionEntity;

void GameGroupConnect(VuGroupEntity* group);
void GameGroupDisconnect(VuGroupEntity* group);
void GameGroupAddSession(VuGroupEntity* group, VuSessionEntity* session);
void GameGroupRemoveSession(VuGroupEntity* group, VuSessionEntity* session);
void GameSessionConnect(VuSessionEntity* session);
void GameSessionDisconnect(VuSessionEntity* session);
