#pragma once
// The game's side of the entity library: starting and stopping it (EntityLibraryGlue.h), the
// player's session and game (LocalSession.h), the connection's bandwidth (CommsConnection.h), the
// game-time synchronisation (TimingMessages.h) and the menus' comms manager (UIComms.h).
#include <cstdint>

#include "platform/desktop/GameWindow.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/UIComms.h"  // the menus' comms manager, gCommsMgr
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/joindata/TimingMessages.h"

// Starts the entity library for the game (EntityLibraryGlue.h): the message filter, the main-thread
// object with its database and the local session, the entity numbers from 65007, the drivers'
// settings; ExitVU stops it. Start-up calls InitVU once the class tables are loaded.
void InitVU();
void ExitVU();
