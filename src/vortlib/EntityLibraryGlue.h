#pragma once
// The game's side of the entity library's start and callbacks (InitVU and ExitVU themselves are
// declared in VortanLibrary.h, where start-up finds them):
//
// - the name the game opens its channels under ("QRV1"), and the version text;
// - the factory of the local session that the library's main thread builds at its start;
// - the factory of entities received from other machines, by the class-table entry of their
//   type: sessions (class 10) and games and groups (11, 12) are built here; features (2) are
//   never created from the network; the sim's objects (class 7, or type 9), the campaign manager
//   (3), objectives (4), units (6) and the view entity (any other class) come from the factories
//   of the layers that own them (VortanGameHooks), and while one is missing its entities are
//   refused with a log line naming the type. A campaign object is kept only when it is owned by
//   the host of the local session's game.
//
// Every refusal is a null result, which the library answers with ReportDroppedEntity.
#include <cstdint>

#include "vortlib/connection/CommsConnection.h"  // the game's name, kVortanGameName
#include "vu/base/VuByteCursor.h"

class VuEntity;
class VuSessionEntity;

// The library's first entity number after start.
inline constexpr uint32_t kVortanFirstEntityNumber = 65007;


// What the entity library asks of the game (its messages, groups, sessions, the entities other
// machines send) and what the sessions ask of it, registered whole; the program registers it at
// start-up, a test that runs the library alone calls it before InitVU.
void RegisterEntityLibraryHooks();

VuSessionEntity* CreateLocalSessionEntity();
VuEntity* VuxCreateGameEntity(uint16_t type, uint16_t size, const VU_BYTE* data);
// "You dropped an entity, better find it!!!" to the debug output.
void ReportGameDroppedEntity();
