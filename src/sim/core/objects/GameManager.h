#pragma once
// GameManagerClass: the link between the players of a game and the vehicles they fly, on every
// machine. It finds a player's aircraft among his flight's sim objects, marks what players fly
// (entity flag 4), holds a freshly attached vehicle frozen and invulnerable until the player really
// starts (flags 1, 16, 32), releases it, tells the other machines when a player enters, leaves or
// changes vehicle (PlayerStatusMsg), and answers questions about the fly states of the game's
// sessions. It keeps no state of its own.
//
// The StartLoop thread drives it for the local player (FindPlayerEntity sleeps and belongs to that
// thread alone); the player status message drives it for remote players on the thread that
// handles the game's messages.
//
// What it needs of the layers above the sim core (the display's own-ship, view mode and labels,
// the input reset, the invincible setting, the air traffic control's player hold, the mission
// evaluation, the dogfight's bookkeeping) comes through GameManagerHooks; an unset hook does
// nothing and reports its owner once as not built yet.
#include <cstdint>

class SimBaseClass;
class SimVehicleClass;
class VortanEntity;
class VuEntity;
class VuLinkedList;
class VuGameEntity;
class VuSessionEntity;
class PlayerStatusMsg;

struct GameManagerHooks {
  // The display: its own-ship (null clears it), its view mode, a vehicle's label rebuilt.
  void (*setOwnship)(SimVehicleClass* vehicle) = nullptr;      // OTWDriverClass::SetGraphicsOwnship
  void (*setViewMode)(int mode) = nullptr;                     // OTWDriverClass::SetOTWDisplayMode
  void (*setLabel)(SimBaseClass* vehicle) = nullptr;           // OTWDriverClass::SetLabel
  // The input layer's reset of the player's controls.
  void (*resetInput)() = nullptr;
  // The invincible setting (unset false).
  bool (*invincible)() = nullptr;
  // An aircraft starting on the ground: the ATC's player hold armed and the airbase told by the
  // session's start mode.
  void (*atcPlayerHold)(SimVehicleClass* aircraft, int startMode) = nullptr;
  // The mission evaluation: a player's status (2, 4, 5), and the end of the local player's part.
  void (*evaluationPlayerStatus)(VuSessionEntity* session, int status) = nullptr;
  void (*evaluationPlayerLeft)() = nullptr;
  // The dogfight's player bookkeeping when the local player leaves.
  void (*dogfightPlayerLeft)() = nullptr;
  // The weapons: a missile of another machine from its record (null when it cannot be read).
  VuEntity* (*missileFromStream)(uint16_t type, uint16_t size, const uint8_t* data) = nullptr;
  // A bomb, chaff bundle or flare of another machine from its record (null when it cannot be read).
  VuEntity* (*bombFromStream)(uint16_t type, uint16_t size, const uint8_t* data) = nullptr;
  // An ejected pilot of another machine from its record (null when it cannot be read).
  VuEntity* (*ejectedPilotFromStream)(uint16_t type, uint16_t size, const uint8_t* data) = nullptr;
};
void SetGameManagerHooks(const GameManagerHooks& hooks);
GameManagerHooks CurrentGameManagerHooks();

class GameManagerClass {
 public:
  // FindPlayerEntity's search: at most kFindTries tries, kFindStepMs apart.
  static constexpr int kFindTries = 100;
  static constexpr uint32_t kFindStepMs = 100;

  // The fly states of the game's sessions: all attached or flying (2, 3); all in the menus (0);
  // all but the local session in the menus.
  bool AllPlayersReady(VuGameEntity* game) const;
  bool NoPlayersInSim(VuGameEntity* game) const;
  bool NoOtherPlayersInSim(VuGameEntity* game) const;
  // Whether a session of the local session's game flies the entity (a sim object as its player
  // entity, a campaign entity as its player flight or squadron); sets or clears flag 4.
  bool CheckPlayerEntity(VortanEntity* entity) const;
  // The component of the campaign entity in the pilot slot, searched again every 100 ms for up
  // to 10 s while the flight deaggregates; null when none came. StartLoop thread only.
  SimBaseClass* FindPlayerEntity(VortanEntity* campaignEntity, int slot) const;

  // The local player's announcements to the game (the local machine applies each at once).
  void AnnouncePlayerEntered();
  void DetachPlayer(uint16_t campId);
  void AnnouncePlayerSwitched(SimBaseClass* newVehicle, SimBaseClass* oldVehicle);

  // Hold and release of a session's vehicle.
  void LockPlayer(VuSessionEntity* session);
  void ReleasePlayer(VuSessionEntity* session);

  // A session takes, leaves or changes its vehicle.
  SimBaseClass* AttachPlayerEntity(VuSessionEntity* session, SimBaseClass* vehicle, uint8_t pilotSlot);
  void ReleasePlayerEntity(VuSessionEntity* session, SimBaseClass* vehicle);
  void SwitchPlayerEntity(VuSessionEntity* session, SimBaseClass* oldVehicle, SimBaseClass* newVehicle);

  // A player status message about the session (the vehicle null when not here).
  void HandlePlayerStatus(VuSessionEntity* session, SimBaseClass* vehicle, SimBaseClass* previous, uint32_t status,
                          uint8_t pilotSlot);

 private:
  void SendPlayerStatus(VuSessionEntity* session, SimBaseClass* vehicle, SimBaseClass* previous, uint32_t status,
                        uint16_t campId, uint8_t country);
};

extern GameManagerClass GameManager;

// The sim core's own callers.
bool GameManagerCheckPlayerEntity(VortanEntity* entity);
void GameManagerReleasePlayerEntity(VuSessionEntity* session, VuEntity* vehicle);
// The player status message's handler and the factory of sim objects from other machines, added
// to the game layer's tables.
struct SimMessageHooks;
struct VortanGameHooks;
void AddGameManagerMessageHooks(SimMessageHooks& hooks);
void AddSimEntityFactory(VortanGameHooks& hooks);

// The entity library's creation hook for sim objects from another machine (simvucb): aircraft,
// helicopters, ground vehicles and ships are refused (they come only from deaggregation); bombs,
// missiles and ejected pilots are not built yet and refused; anything else is refused silently.
// The refusals are logged only in automatic mode.
VuEntity* CreateSimObjectFromStream(uint16_t type, uint16_t size, const uint8_t* data);

// The nearest entity of the list, by squared 3-D distance below maxDistSq, whose team is not
// hostile to the reference's (relation below 4); null for none or no reference.
VuEntity* FindNearestFriendlyInList(VuEntity* reference, VuLinkedList* list, float maxDistSq);
