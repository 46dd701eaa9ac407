#pragma once
// The game manager of the players' vehicles, as the sim core reaches it: whether a session of the
// game flies an entity (which sets or clears its "flown by a player" flag), and releasing a
// player's session from a vehicle that leaves the world.
class VortanEntity;
class VuEntity;
class VuSessionEntity;

bool GameManagerCheckPlayerEntity(VortanEntity* entity);        // GameManagerClass::CheckPlayerEntity
void GameManagerReleasePlayerEntity(VuSessionEntity* session, VuEntity* vehicle);  // ReleasePlayerEntity
