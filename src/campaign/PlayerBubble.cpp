/*
 * Decides which campaign entities around the players are deaggregated, which are awake on this
 * machine and which are in the sim lists. A full rebuild clears the bubble marks, checks the
 * surroundings of the sessions' viewpoints, which sets marks again, and then acts on what stayed
 * unmarked; that order must be kept. CheckEntityBubble makes the decision for one entity, and
 * TakeoffDue holds back flights that wait on the ground. Changes between aggregate and
 * deaggregated go out as messages, not as direct calls. The sim is reached through registered
 * hooks, while rebuilds and the request to reaggregate everything share the campCritical lock.
 */
#include "campaign/PlayerBubble.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "app/log/MonoPrint.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/Countdown.h"
#include "campaign/GameSessions.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/Persistents.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/SimCampMsg.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr float kWakeRange = 100000.0f;
constexpr float kPersistentRange = 32799.8f;
constexpr double kSecondViewpointSquared = 36920340.0;
constexpr uint32_t kViewpointCameraState = 2;
constexpr uint8_t kTakeoffAction = 1;
constexpr VU_TIME kMinute = 60000;
constexpr VU_TIME kTakeoffSpacing = 15000;
constexpr int kHostileRelation = 4;
constexpr int kFriendlyRelation = 3;

std::mutex gHooksLock;
BubbleSimHooks gHooks;

// Returns a copy, so a hook runs without gHooksLock held and the caller keeps one consistent set
// even if another is registered meanwhile.
BubbleSimHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

// An unset hook counts as false.
bool Call(const std::function<bool()>& test) { return test && test(); }

struct Point {
  float x, y;
};

struct RebuildCounts {
  int requests = 0, deaggregated = 0, reaggregations = 0;
};

bool SimLeaving(const BubbleSimHooks& hooks) { return Call(hooks.simLeaving); }

bool Owner() { return IsCampaignMaster(); }

VortanSessionEntity* AsSession(VuSessionEntity* session) { return dynamic_cast<VortanSessionEntity*>(session); }

// Collects the entities before visiting any, so a visit may change DeaggregateList without
// disturbing the iterator. A null list visits nothing.
template <class Visit>
void ForEachDeaggregated(Visit visit) {
  if (DeaggregateList == nullptr) return;
  std::vector<CampBaseClass*> entities;
  VuHashIterator walk(DeaggregateList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (auto* camp = dynamic_cast<CampBaseClass*>(entity); camp != nullptr) entities.push_back(camp);
  }
  for (CampBaseClass* camp : entities) visit(camp);
}

void ForEachDisplayed(const BubbleSimHooks& hooks, const std::function<void(CampBaseClass*)>& visit) {
  if (hooks.forEachDisplayed) hooks.forEachDisplayed(visit);
}

// The session's bubble centres: camera slot 0 and, with LimitViewCamera, the first further
// viewpoint more than a nautical mile from it.
std::vector<Point> Centres(const VuSessionEntity* session) {
  std::vector<Point> centres;
  const VuEntity* player = session->CameraCount() > 0 ? session->Camera(0) : nullptr;
  if (player == nullptr) return centres;
  centres.push_back({static_cast<float>(player->XPos()), static_cast<float>(player->YPos())});
  // Only the lowest bit of g_nLimitViewCamera switches the second centre on.
  if ((g_nLimitViewCamera & 1) == 0) return centres;
  for (int i = 1; i < session->CameraCount(); ++i) {
    const VuEntity* view = session->Camera(i);
    if (view == nullptr || session->CameraValue(i) != kViewpointCameraState) continue;
    const double dx = view->XPos() - player->XPos(), dy = view->YPos() - player->YPos();
    // A view 5,000 feet east and 4,000 feet north gives 41,000,000 and becomes a centre; one 4,000
    // feet off on both axes gives 32,000,000 and does not. The break below limits a session to two
    // centres.
    if (dx * dx + dy * dy > kSecondViewpointSquared) {
      centres.push_back({static_cast<float>(view->XPos()), static_cast<float>(view->YPos())});
      break;
    }
  }
  return centres;
}

bool HasViewpoint(const VuSessionEntity* session) {
  return session != nullptr && session->CameraCount() > 0 && session->Camera(0) != nullptr;
}

VuSessionEntity* FindSession(VU_ID id) {
  VuSessionEntity* found = nullptr;
  ForEachGameSession([&](VuSessionEntity* session) {
    if (session->Id() == id) found = session;
  });
  return found;
}

// Whether a session with a viewpoint flies the flight.
bool FlownByViewer(const CampBaseClass* entity) {
  if (!entity->IsFlight()) return false;
  bool flown = false;
  ForEachGameSession([&](VuSessionEntity* session) {
    const VortanSessionEntity* player = AsSession(session);
    flown = flown || (player != nullptr && player->PlayerFlightId() == entity->Id() && HasViewpoint(session));
  });
  return flown;
}

// The session that owns the game, or the local session while the owner is not among the game's
// sessions; null without a game.
VuSessionEntity* GameHost() {
  VuSessionEntity* local = vuLocalSessionEntity;
  VuGameEntity* game = local != nullptr ? local->Game() : nullptr;
  if (game == nullptr) return nullptr;
  return FindSession(game->OwnerId()) != nullptr ? FindSession(game->OwnerId()) : local;
}

// The awake flag guards the call, so Wake runs once however many centres or sessions reach the
// entity. SleepEntity mirrors it.
void WakeEntity(CampBaseClass* entity) {
  if (entity->IsAwake()) return;
  entity->Wake();
  entity->SetAwake(true);
}

void SleepEntity(CampBaseClass* entity) {
  if (!entity->IsAwake()) return;
  entity->Sleep();
  entity->SetAwake(false);
}

bool IsAirbaseObjective(const CampBaseClass* entity) {
  return entity->IsObjective() && (entity->GetClassType() == 1 || entity->GetClassType() == 2);
}

// Wakes the owner's sleeping missiles and bombs.
int WakeLocalWeapons(const BubbleSimHooks& hooks) {
  int woken = 0;
  if (!hooks.forEachSimObject || !hooks.wake) return 0;
  hooks.forEachSimObject([&](const BubbleSimObject& object) {
    if (object.awake || object.dead || !object.missileOrBomb) return;
    hooks.wake(object.object);
    ++woken;
  });
  return woken;
}

// Reads vuLocalSessionEntity without a test; RebuildBubble has already returned if it is null.
void ShortRebuild(const BubbleSimHooks& hooks) {
  MonoPrint("FORCED SHORT REBUILD\n");
  if (!Owner()) {
    const VuEntity* player = vuLocalSessionEntity->CameraCount() > 0 ? vuLocalSessionEntity->Camera(0) : nullptr;
    if (player != nullptr) {
      UpdateSimObjectWake(static_cast<float>(player->XPos()), static_cast<float>(player->YPos()), kWakeRange);
    }
    return;
  }
  WakeLocalWeapons(hooks);
}

void CheckObjectives(const Point& centre, VuSessionEntity* session, RebuildCounts& counts) {
  ForEachObjectiveNear(centre.x, centre.y, gCampAIInputs.SimBubbleSize, [&](VortanEntity* entity) {
    auto* objective = dynamic_cast<CampBaseClass*>(entity);
    if (objective == nullptr) return;
    // Read before the check, because CheckEntityBubble also returns 1 for entities already
    // deaggregated, and only aggregates count as requests.
    const bool aggregate = objective->IsAggregate();
    if (CheckEntityBubble(objective, session) == 1 && aggregate) ++counts.requests;
  });
}

// True lets the unit go on to CheckEntityBubble; false leaves it as it is for this pass.
bool CheckedUnit(UnitClass* unit, VuSessionEntity* session) {
  if (unit->IsFlight()) {
    auto* flight = static_cast<FlightClass*>(unit);
    const bool viewed = session->CameraCount() > 0 && session->Camera(0) == unit;
    if ((unit->GetUnitFlags() & UnitFlag::inPlay) == 0 && !viewed) return true;
    if ((unit->GetUnitFlags() & UnitFlag::inPlay) == 0) unit->SetFlag100000(true);
    const WayPointClass* point = unit->GetCurrentUnitWP();
    const bool atTakeoff = point != nullptr && point->GetWPAction() == kTakeoffAction;
    // Only an aggregate flight whose current waypoint is its take-off has to wait for its time.
    // One that is already deaggregated must still be checked, or nothing would renew its bubble
    // mark here.
    if (!atTakeoff || !unit->IsAggregate()) return true;
    return TakeoffDue(flight, GetCampaignTime());
  }
  const bool carried = (unit->GetUnitFlags() & UnitFlag::inactive) != 0;
  return (unit->IsBattalion() || unit->IsTaskForce()) && !carried && !unit->IsDead();
}

void CheckUnits(const Point& centre, VuSessionEntity* session, RebuildCounts& counts) {
  ForEachRealUnitNear(centre.x, centre.y, gCampAIInputs.SimBubbleSize, [&](VortanEntity* entity) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    // The death test is repeated here because CheckedUnit does not make it for flights.
    if (unit == nullptr || !CheckedUnit(unit, session) || unit->IsDead()) return;
    const bool aggregate = unit->IsAggregate();
    if (CheckEntityBubble(unit, session) == 1 && aggregate) ++counts.requests;
  });
}

void TreatSession(VuSessionEntity* session, const BubbleSimHooks& hooks, RebuildCounts& counts) {
  if (auto* player = dynamic_cast<CampBaseClass*>(AsSession(session) != nullptr ? AsSession(session)->PlayerEntity()
                                                                                 : nullptr);
      player != nullptr) {
    // Marked before the area checks, so the owner's reaggregation spares the player's entity even
    // if no check reaches it.
    player->SetInBubble(true);
  }
  const std::vector<Point> centres = Centres(session);
  // Waking sim objects and showing persistent objects concern this machine only, so other sessions
  // skip this part.
  if (session == vuLocalSessionEntity) {
    if (Owner()) WakeLocalWeapons(hooks);
    for (const Point& centre : centres) {
      UpdateSimObjectWake(centre.x, centre.y, kWakeRange);
      UpdatePersistentDisplay(centre.x, centre.y, kPersistentRange, GetCampaignTime());
    }
  }
  for (const Point& centre : centres) CheckObjectives(centre, session, counts);
  for (const Point& centre : centres) CheckUnits(centre, session, counts);
}

// Works in two passes over the deaggregated entities. Units whose holder has left or has no
// viewpoint are first offered to the nearest session; then everything outside the bubble is asked
// to reaggregate. The second pass relies on the marks that TreatSession has just set.
void OwnerReaggregation(RebuildCounts& counts, bool reaggregateAll) {
  ForEachDeaggregated([](CampBaseClass* entity) {
    if (!entity->IsUnit()) return;
    if (!HasViewpoint(FindSession(entity->GetDeagOwner()))) TransferToNearestSession(entity);
  });
  ForEachDeaggregated([&](CampBaseClass* entity) {
    // A full reaggregation overrides both exemptions, the bubble mark and a viewer flying the
    // flight.
    if (!reaggregateAll && (entity->InBubble() || FlownByViewer(entity))) return;
    SendDeaggregationRequest(entity, SimCampCode::reaggregate, vuLocalSessionEntity);
    ++counts.reaggregations;
  });
}

void Flush(const BubbleSimHooks& hooks) {
  UpdatePersistentDisplay(0, 0, 0, GetCampaignTime());
  // Range 0 wakes no remote object, since no squared distance is below 0, and it opens the sleep
  // and kill steps for local ones.
  UpdateSimObjectWake(0, 0, 0);
  ForEachDeaggregated([&](CampBaseClass* entity) {
    // With g_bFixHostReaggregation set, entities that some session still holds in its bubble stay
    // awake through the flush.
    if (!entity->IsAwake() || (g_bFixHostReaggregation && entity->InBubble())) return;
    SleepEntity(entity);
    entity->SetSeenByBubble(false);
  });
  (void)hooks;
}

// k of the take-off lead: the airbase schedule's aircraft figure / 0.75, 1 without a schedule.
float ScheduleFactor(FlightClass* flight, CampBaseClass* airbase) {
  TeamClass* team = GetTeamObject(flight->GetTeam());
  auto* manager = dynamic_cast<AirTaskingManagerClass*>(team != nullptr ? team->AirManager : nullptr);
  if (manager == nullptr) return 1.0f;
  for (const AirbaseSchedule& schedule : manager->Airbases()) {
    if (schedule.airbase == airbase->Id()) return std::max(static_cast<float>(schedule.fixedWingSquadrons) / 0.75f, 1.0f);
  }
  return 1.0f;
}

// A one-time request: it stays set until a full rebuild on the campaign's owner has used it.
bool gReaggregateAll = false;  // under "campCritical"

void FullRebuild(const BubbleSimHooks& hooks) {
  VuSessionEntity* local = vuLocalSessionEntity;
  const bool hasGame = local != nullptr && local->Game() != nullptr;
  // The hook gets -1 when there is no game, and this call comes before the early return so that it
  // still hears of that case.
  if (hooks.noteGameType) hooks.noteGameType(hasGame ? (LocalSessionHasGame() ? LocalGameType() : 0) : -1);
  if (!hasGame || DeaggregateList == nullptr) return;
  RebuildCounts counts;
  // The marks must be cleared before any session is treated; what no session marks again is
  // reaggregated further down.
  ForEachDeaggregated([&](CampBaseClass* entity) {
    if (entity->IsAggregate()) return;
    entity->SetInBubble(false);
    ++counts.deaggregated;
  });
  ForEachDisplayed(hooks, [](CampBaseClass* entity) { entity->SetSeenByBubble(false); });
  // Read once, so the whole pass acts on the same answer.
  const bool flush = BubbleFlushPending();
  bool anyViewpoint = false;
  auto treat = [&](VuSessionEntity* session) {
    // During a flush the local session is left out, otherwise its checks would wake what Flush is
    // about to put to sleep.
    if (!HasViewpoint(session) || (session == local && flush)) return;
    anyViewpoint = true;
    TreatSession(session, hooks, counts);
  };
  bool localTreated = false;
  // Only the owner treats every session of the game; any other machine treats just its own.
  if (Owner()) {
    ForEachGameSession([&](VuSessionEntity* session) {
      localTreated = localTreated || session == local;
      treat(session);
    });
  }
  // The local session is treated even while its game's session list does not hold it yet.
  if (!localTreated) treat(local);
  if (!anyViewpoint) UpdatePersistentDisplay(0, 0, 0, GetCampaignTime());
  if (hooks.reportCounters) hooks.reportCounters(counts.requests, counts.deaggregated, counts.reaggregations);
  gBubblePendingCount = counts.requests;
  if (Owner()) {
    OwnerReaggregation(counts, gReaggregateAll);
    gReaggregateAll = false;
  }
  if (flush) Flush(hooks);
  // Gathered first and removed afterwards, so the sim lists do not change while the hook is still
  // walking them.
  std::vector<CampBaseClass*> leave;
  ForEachDisplayed(hooks, [&](CampBaseClass* entity) {
    if (!entity->SeenByBubble()) leave.push_back(entity);
  });
  for (CampBaseClass* entity : leave) entity->RemoveFromSimLists();
  // The early return above skips this line, so a flush requested while there is no game stays
  // pending.
  ClearBubbleFlush();
}

// Chooses who is named as requester. Flights go to the host in all cases, objectives only with
// g_bHostAllObjectives, and the rest only if the hostEverything hook says so; without a host the
// asking session keeps the entity.
VuSessionEntity* DeaggregationHolder(CampBaseClass* entity, VuSessionEntity* session, const BubbleSimHooks& hooks) {
  const bool toHost = entity->IsFlight() || (entity->IsObjective() && g_bHostAllObjectives) || Call(hooks.hostEverything);
  if (!toHost) return session;
  VuSessionEntity* host = GameHost();
  return host != nullptr ? host : session;
}

// The display decision of the local session's entity.
void DisplayDecision(CampBaseClass* entity, VuSessionEntity* session, bool inside, const BubbleSimHooks& hooks,
                     int* result) {
  const bool leaving = SimLeaving(hooks);
  // Past this test the machine is the owner, and the sim is leaving, the entity is an airbase
  // objective, or it is a unit with the display option on.
  if (!Owner() || !(leaving || IsAirbaseObjective(entity) || (entity->IsUnit() && Call(hooks.unitDisplayOption)))) {
    return;
  }
  if (leaving) {
    SleepEntity(entity);
    entity->SetSeenByBubble(true);
  } else if (entity->InPackage()) {
    // The player's own mission stays as it is.
  } else {
    const int flyState = AsSession(session) != nullptr ? AsSession(session)->GetFlyState() : 0;
    // In these fly states the entity is treated as inside: awake and off the sim lists. Setting
    // the result to 1 makes CheckEntityBubble mark it as in the bubble.
    if (flyState != 1 && flyState < 4) {
      WakeEntity(entity);
      entity->RemoveFromSimLists();
      inside = true;
      *result = 1;
    }
  }
  if (inside) {
    entity->RemoveFromSimLists();
    return;
  }
  // Without a camera there is no position to insert at, but the entity is still marked as seen, so
  // the end of a full rebuild does not remove it.
  const VuEntity* camera = session->CameraCount() > 0 ? session->Camera(0) : nullptr;
  if (camera != nullptr) entity->InsertInSimLists(static_cast<float>(camera->XPos()), static_cast<float>(camera->YPos()));
  entity->SetSeenByBubble(true);
}

}  // namespace

// Gives 0 for a null session or an empty camera slot 0, otherwise 1 or 2.
int CountBubbleCentres(const VuSessionEntity* session) {
  return session != nullptr ? static_cast<int>(Centres(session).size()) : 0;
}

// Replaces the whole set; a hook left unset in the new one is gone.
void SetBubbleSimHooks(const BubbleSimHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  gHooks = hooks;
}
BubbleSimHooks CurrentBubbleSimHooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

// Sends nothing if the entity, the session or the game target is null. The session passed in is
// the one named in the message, which need not be the local one.
void SendDeaggregationRequest(CampBaseClass* entity, uint32_t code, VuSessionEntity* session) {
  VuTargetEntity* game = LocalGameTarget();
  if (entity == nullptr || session == nullptr || game == nullptr) return;
  auto* message = new SimCampMsg(entity->Id(), game, true);
  message->requesterId = session->Id();
  message->code = code;
  VortanSendMessage(message, true);
}

int CheckEntityBubble(CampBaseClass* entity, VuSessionEntity* session) {
  const BubbleSimHooks hooks = Hooks();
  auto* player = AsSession(session);
  if (entity == nullptr || player == nullptr) return 0;
  const bool leaving = SimLeaving(hooks);
  // Aggregates enter at ratio 1, while deaggregated entities are held up to ReaggregationRatio.
  // With a ratio above 1, an entity near the edge does not switch back and forth.
  const bool atRatio = player->InSessionBubble(entity, gCampAIInputs.ReaggregationRatio);
  if (entity->IsAggregate()) {
    if (!player->InSessionBubble(entity, 1.0f) || leaving) return 0;
    // Only the machine where the entity is local sends the request; the others still mark it and
    // return 1.
    if (entity->IsLocal()) {
      SendDeaggregationRequest(entity, SimCampCode::deaggregate, DeaggregationHolder(entity, session, hooks));
    }
    entity->SetInBubble(true);
    return 1;
  }
  int result = 0;
  const bool inside = player->PlayerEntity() == entity || atRatio;
  if (inside) {
    entity->SetInBubble(true);
    result = 1;
  }
  // For another player's session the mark is all that is needed; waking, sleeping and display
  // follow the local session alone.
  if (session != vuLocalSessionEntity) return result;
  if (!leaving && (entity->IsUnit() || atRatio)) {
    WakeEntity(entity);
  } else if (entity->IsAwake() && (!inside || leaving)) {
    // The owner keeps a deaggregated airbase awake even outside the bubble, until the sim is
    // leaving.
    if (!Owner() || leaving || !IsAirbaseObjective(entity)) SleepEntity(entity);
  }
  DisplayDecision(entity, session, inside, hooks, &result);
  // DisplayDecision can raise the result after the first mark was skipped, so the mark is set
  // again here.
  if (result == 1) entity->SetInBubble(true);
  return result;
}

// Compares squared distances from slot 0 cameras, and on a tie keeps the first session found. If
// no session has a viewpoint, nothing is sent and the holder stays as it was.
void TransferToNearestSession(CampBaseClass* entity) {
  VuSessionEntity* nearest = nullptr;
  double best = 0.0;
  ForEachGameSession([&](VuSessionEntity* session) {
    if (!HasViewpoint(session)) return;
    const VuEntity* camera = session->Camera(0);
    const double dx = camera->XPos() - entity->XPos(), dy = camera->YPos() - entity->YPos();
    const double distance = dx * dx + dy * dy;
    if (nearest == nullptr || distance < best) {
      nearest = session;
      best = distance;
    }
  });
  if (nearest != nullptr) SendDeaggregationRequest(entity, SimCampCode::recordState, nearest);
}

void UpdateSimObjectWake(float x, float y, float range) {
  const BubbleSimHooks hooks = Hooks();
  if (!hooks.forEachSimObject) return;
  const bool owner = Owner();
  const bool connected = gCommsMgr != nullptr && gCommsMgr->Online();
  bool anyFlying = false;
  ForEachGameSession([&](VuSessionEntity* session) {
    anyFlying = anyFlying || (AsSession(session) != nullptr && AsSession(session)->GetFlyState() == FlyState::flying);
  });
  const double wake = static_cast<double>(range) * range;
  // This is 1.44 times the squared range. With a range of 100,000 feet, objects wake inside
  // 100,000 and sleep beyond 120,000; between the two they keep their state, which stops flicker
  // at the edge.
  const double sleep = 1.2 * range * 1.2 * range;
  hooks.forEachSimObject([&](const BubbleSimObject& object) {
    // Local objects ignore distance: they are woken at any range, and only a call with range 0
    // goes on to the sleep and kill steps.
    if (object.local) {
      if (!object.awake && hooks.wake) hooks.wake(object.object);
      if (range != 0.0f) return;
      if (!connected && hooks.sleep) hooks.sleep(object.object);
      // Missiles and bombs are ended only when no session of the game is flying.
      if (!anyFlying && object.missileOrBomb && hooks.setDead) hooks.setDead(object.object);
      return;
    }
    const double dx = object.x - x, dy = object.y - y;
    const double distance = dx * dx + dy * dy;
    if (distance < wake && !object.dead) {
      if (!object.awake && hooks.wake) hooks.wake(object.object);
    } else if (distance > sleep && object.awake && hooks.sleep) {
      // While online, the owner keeps distant missiles and bombs awake; other objects sleep.
      if (!owner || !(object.missileOrBomb && connected)) hooks.sleep(object.object);
    }
  });
}

// Tells whether another flight waiting at the same airbase should go first. Without a hasControl
// hook that accepts the airbase there is no queue to respect, and the answer is false.
bool AnyEarlierTakeoffNear(FlightClass* flight, float x, float y) {
  const BubbleSimHooks hooks = Hooks();
  CampBaseClass* airbase = flight->GetUnitAirbase();
  const WayPointClass* own = flight->GetCurrentUnitWP();
  if (airbase == nullptr || own == nullptr || !Call([&] { return hooks.hasControl && hooks.hasControl(airbase); })) {
    return false;
  }
  bool earlier = false;
  ForEachRealUnitNear(x, y, gCampAIInputs.SimBubbleSize, [&](VortanEntity* entity) {
    auto* other = dynamic_cast<FlightClass*>(entity);
    if (earlier || other == nullptr || other == flight || !other->IsAggregate() || other->IsHelicopter()) return;
    if ((other->GetUnitFlags() & UnitFlag::inPlay) == 0 || other->GetUnitAirbase() != airbase) return;
    const WayPointClass* point = other->GetCurrentUnitWP();
    if (point == nullptr || point->GetWPAction() != kTakeoffAction) return;
    if (GetTTRelations(other->GetTeam(), flight->GetTeam()) > kFriendlyRelation) return;
    // A flight already in the take-off queue has its place and no longer holds others back.
    if (hooks.inTakeoffQueue && hooks.inTakeoffQueue(airbase, other)) return;
    // Strictly earlier, so two flights with the same take-off time do not block each other.
    earlier = point->GetWPArrivalTime() < own->GetWPArrivalTime();
  });
  return earlier;
}

bool TakeoffDue(FlightClass* flight, VU_TIME now) {
  const BubbleSimHooks hooks = Hooks();
  const WayPointClass* point = flight->GetCurrentUnitWP();
  if (point == nullptr) return false;
  const VU_TIME takeoff = point->GetWPArrivalTime();
  // A negative timer counts as 0.
  const VU_TIME deagTime = static_cast<VU_TIME>(std::max<int32_t>(g_nDeagTimer, 0)) * kMinute;
  // The unsigned difference is read as signed, so the test survives a clock wrap: now 100 and due
  // 4,294,967,290 differ by 106, which is due.
  auto since = [now](VU_TIME due) { return static_cast<int32_t>(now - due) >= 0; };
  // Stops at 0 instead of wrapping: a take-off at 50,000 with a lead of 60,000 gives 0.
  auto before = [](VU_TIME time, VU_TIME lead) { return time > lead ? time - lead : 0; };
  CampBaseClass* airbase = flight->GetUnitAirbase();
  const bool longStart = IsFlightStartingMode2(flight, false);
  if (flight->IsHelicopter()) return airbase != nullptr && airbase->IsObjective() && since(before(takeoff, deagTime));
  if (airbase != nullptr && hooks.hasControl && hooks.hasControl(airbase)) {
    // A flight whose airbase has turned hostile never becomes due; the hook is told at each such
    // check.
    if (GetTTRelations(airbase->GetTeam(), flight->GetTeam()) >= kHostileRelation) {
      if (hooks.airbaseLost) hooks.airbaseLost(flight);
      return false;
    }
    // Tested before a slot is proposed, so a queued flight is not scheduled again.
    if (hooks.inTakeoffQueue && hooks.inTakeoffQueue(airbase, flight)) return true;
    VU_TIME slot = takeoff, startOffset = 0, lead = 0;
    // The hook writes through the three pointers; without it the slot stays at the take-off time
    // and both leads stay 0.
    if (hooks.proposeTakeoff) hooks.proposeTakeoff(airbase, flight, &slot, &startOffset, &lead);
    VU_TIME due = before(takeoff, startOffset);
    const bool player = IsPlayerInEntity(flight) || IsPlayerInEntityMode0(flight) || longStart;
    if (longStart) {
      due = before(due, kLongStart);
    } else if (gCommsMgr != nullptr && gCommsMgr->Online() && !player) {
      // Online, a flight without a player may be due earlier than its own time if the proposed
      // slot less its lead comes first.
      due = std::min(due, before(slot, lead));
    } else {
      // With g_nDeagTimer at 30, the lead is 1,800,000 ms; three squadrons give a factor of 3 /
      // 0.75 = 4, so it shrinks to 450,000 ms, but never below one minute.
      due = before(due, std::max(static_cast<VU_TIME>(static_cast<float>(deagTime) / ScheduleFactor(flight, airbase)),
                                 kMinute));
    }
    // A long start passes whatever the time and the queue; other flights must be due with no
    // earlier take-off waiting nearby.
    if ((since(due) && !AnyEarlierTakeoffNear(flight, static_cast<float>(flight->XPos()),
                                              static_cast<float>(flight->YPos()))) ||
        longStart) {
      if (hooks.assignTakeoffSlots) hooks.assignTakeoffSlots(airbase, flight, kTakeoffSpacing);
      return true;
    }
    return false;
  }
  VU_TIME due = takeoff;
  if (longStart) due = before(due, kLongStart);
  const VortanSessionEntity* local = LocalSession();
  const bool localPlayer = local != nullptr && local->PlayerFlightId() == flight->Id();
  // The two-minute choice is known only for the local player's flight: a take-off at 600,000
  // becomes due at 480,000.
  if (localPlayer && ChosenStartMode() == StartMode::twoMinutes) due = before(due, kTwoMinuteStart);
  return since(due);
}

void RebuildBubble(bool shortRebuild) {
  const BubbleSimHooks hooks = Hooks();
  const NamedLockGuard hold(campCritical);
  if (vuLocalSessionEntity == nullptr) return;
  // A short rebuild needs both a game and g_bRebuildbobbleFix; otherwise the request is served by
  // a full one.
  if (shortRebuild && vuLocalSessionEntity->Game() != nullptr && g_bRebuildbobbleFix) return ShortRebuild(hooks);
  FullRebuild(hooks);
}

// Only sets the flag; the messages go out with the owner's next full rebuild.
void RequestFullReaggregation() {
  const NamedLockGuard hold(campCritical);
  gReaggregateAll = true;
}
