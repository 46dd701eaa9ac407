#pragma once
// The player bubble: while anyone flies, the campaign units and objectives near each player's
// viewpoints are deaggregated into sim objects and woken; those that leave are put to sleep and,
// on the machine that owns the game, reaggregated. The sim loop calls RebuildBubble regularly
// (CampaignSimServices.h); it runs under "campCritical" on the sim loop's thread. A rebuild also
// wakes nearby sim objects, shows the persistent objects near the player, hands deaggregated
// entities of sessions without a viewpoint to the nearest session, and decides when an aggregated
// flight at its airbase deaggregates for take-off.
//
// Cost: a full rebuild walks "DeaggregateList", the display lists and, per viewpoint, the
// proximity grids within "SimBubbleSize" and the sim objects; a short rebuild only the sim objects.
#include <cstdint>
#include <functional>

#include "vu/base/VU_ID.h"
#include "vu/base/VuTime.h"

class CampBaseClass;
class FlightClass;
class VuEntity;
class VuSessionEntity;

// A sim object of the sim driver's list, as the bubble sees it.
struct BubbleSimObject {
  VuEntity* object = nullptr;
  bool local = false;
  bool awake = false;
  bool dead = false;
  bool missileOrBomb = false;
  float x = 0.0f, y = 0.0f;
};

// What the bubble asks of the sim; the sim registers it. Unset entries: no sim objects, no
// display lists, no air traffic control, the sim not leaving.
struct BubbleSimHooks {
  std::function<void(const std::function<void(const BubbleSimObject&)>&)> forEachSimObject;
  std::function<void(VuEntity*)> wake, sleep, setDead;
  // The campaign entities in the sim driver's two display lists.
  std::function<void(const std::function<void(CampBaseClass*)>&)> forEachDisplayed;
  std::function<bool()> simLeaving;
  std::function<bool()> unitDisplayOption;  // campaign units are drawn
  std::function<void(int gameType)> noteGameType;
  // The sim statistics: deaggregation requests, deaggregated entities, reaggregation requests.
  std::function<void(int requests, int deaggregated, int reaggregations)> reportCounters;
  // Air traffic control of an airbase: whether it has a brain; whether the flight is in its
  // take-off queue; a proposed take-off slot (the slot's time, the brain's start offset and lead
  // time); every aircraft of the flight given a take-off slot, `spacing` apart.
  std::function<bool(CampBaseClass* airbase)> hasControl;
  std::function<bool(CampBaseClass* airbase, FlightClass* flight)> inTakeoffQueue;
  std::function<bool(CampBaseClass* airbase, FlightClass* flight, VU_TIME* slot, VU_TIME* startOffset,
                     VU_TIME* lead)>
      proposeTakeoff;
  std::function<void(CampBaseClass* airbase, FlightClass* flight, VU_TIME spacing)> assignTakeoffSlots;
  // The flight's airbase is lost to the enemy.
  std::function<void(FlightClass* flight)> airbaseLost;
  // The comms set-up's host-everything option.
  std::function<bool()> hostEverything;
};
void SetBubbleSimHooks(const BubbleSimHooks& hooks);
BubbleSimHooks CurrentBubbleSimHooks();

// For one entity and one session: whether it is inside the session's bubble, acting on it.
int CheckEntityBubble(CampBaseClass* entity, VuSessionEntity* session);
// Hands the deaggregated entity to the session of the game whose viewpoint is nearest.
void TransferToNearestSession(CampBaseClass* entity);
// Wakes the sim objects near (x, y); range 0 puts them to sleep.
void UpdateSimObjectWake(float x, float y, float range);
// The session's bubble centres: its camera slot 0 and, with LimitViewCamera, the first further
// viewpoint (camera state 2) more than a nautical mile from it.
int CountBubbleCentres(const VuSessionEntity* session);
// Whether the aggregated flight at its take-off waypoint is due to deaggregate now.
bool TakeoffDue(FlightClass* flight, VU_TIME now);
bool AnyEarlierTakeoffNear(FlightClass* flight, float x, float y);

// The deaggregation request (Sim Camp codes 0 reaggregate, 1 deaggregate, 2 hand over) for the
// entity, naming the session.
void SendDeaggregationRequest(CampBaseClass* entity, uint32_t code, VuSessionEntity* session);
