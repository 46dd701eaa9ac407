/*
 * Rates primary objectives for a team, decides which ground orders an objective admits, and
 * carries unit orders between machines. DoCalculations stores its ratings in the shared primary
 * objective records, where the choice of a ground offensive reads them. An engineer's order starts
 * in a planning hook, goes out through SendGTMMessage and is carried out by the message hook at
 * the end, which checks the cell before moving the unit. The register and add functions put these
 * routines into tables of callbacks, so they must run before those tables are used.
 */
#include "campaign/planning/GroundTaskingManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/objectives/Objective.h"
#include "campaign/planning/OrderUnitToLocation.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "platform/Rand.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/TaskingMessages.h"

namespace {

constexpr int kGroundDomain = 3;
constexpr uint32_t kNeverOrdered = 0x40000;
constexpr uint32_t kHeld = 0x7, kHeldSecurable = 0x3, kAssaultable = 0x20, kCommandoTarget = 0x4000,
                   kSupportable = 0x800, kRepairable = 0x20000, kAirDefenceSite = 0x400, kRadarSite = 0x10000,
                   kNotDefended = 0x100000;
constexpr int kFightRole = 1, kGroundRole = 3, kAirRole = 8;
constexpr int kNoObjectiveText = 300;

uint32_t FlagsOf(const CampBaseClass* objective) { return objective->GetObjectiveFlags(); }

// An objective that is not an ObjectiveClass, or a null one, counts as priority 0.
int PriorityByte(const CampBaseClass* objective) {
  const auto* real = dynamic_cast<const ObjectiveClass*>(objective);
  return real != nullptr ? real->GetObjectivePriority() : 0;
}

// The buffer must hold 80 characters, the size given to both calls.
void ObjectiveName(VU_ID id, char* name) {
  CampBaseClass* objective = FindObjectiveById(id);
  if (objective != nullptr) {
    objective->GetName(name, 80, 0);
  } else {
    ReadIndexedString(kNoObjectiveText, name, 80);
  }
}

}  // namespace

int GroundTaskingManagerClass::ScoreObjective(int order, int a, int b, int c, int d) {
  switch (order) {
    // Reserves want a distance from 20 to 60, ends included. With b 50, c 40 and d 30 the score is
    // 50 + 80 - 120 = 10, while d 15 scores 0 whatever the priorities.
    case GroundOrder::reserve: return d > 60 || d < 20 ? 0 : b + 2 * c - 4 * d;
    case GroundOrder::commando:
    // Distance plays no part in these two, nor in repair and air defence below.
    case GroundOrder::radar: return a;
    case GroundOrder::support: return a - d;
    case GroundOrder::repair:
    case GroundOrder::airDefense: return a + b + c;
    default: return a + b + c - d;
  }
}

// Starts from the caller's mask and only ever clears bits, so an order not asked for is never
// returned. For example, mask 0xFFF against a secondary objective whose only flag is 0x1, held by
// a friendly team that may not be attacked, comes down to 0x444: secure, defend and recon.
int GroundTaskingManagerClass::AllowedOrders(CampBaseClass* objective, int mask) const {
  if (objective == nullptr) return 0;
  const uint32_t flags = FlagsOf(objective);
  if ((flags & kNeverOrdered) != 0) return 0;
  int allowed = mask;
  const auto without = [&allowed](int bits) { allowed &= ~bits; };
  // 0x5F covers reserve, capture, secure, assault, airborne and defend, which need a secondary
  // objective.
  if (!objective->IsSecondary()) without(0x5F);
  // The held flags split the orders: with one set, reserve, assault and airborne go (0x19); with
  // none, capture and defend go (0x42).
  without((flags & kHeld) != 0 ? 0x19 : 0x42);
  // 0xBC5 holds the orders for friendly ground: reserve, secure, defend, support, repair, air
  // defence and radar. 0x3A on the next line holds the attacking ones: capture, assault, airborne
  // and commando.
  if (GetRelations(owner, objective->GetTeam()) > Relation::allied) without(0xBC5);
  if (GetRoE(owner, objective->GetTeam(), kGroundRole) != 1) without(0x3A);
  if ((flags & kNotDefended) != 0) without(0x40);
  if ((flags & kHeldSecurable) == 0) without(0x04);
  if ((flags & kAssaultable) == 0) without(0x08);
  // Airborne is cleared for every objective here, although IsObjectiveValidFor can still accept
  // it.
  without(0x10);
  if ((flags & kCommandoTarget) == 0) without(0x20);
  if ((flags & kSupportable) == 0) without(0x80);
  if ((flags & kRepairable) == 0 || objective->GetObjectiveStatus() > 50) without(0x100);
  if ((flags & kAirDefenceSite) == 0) without(0x200);
  if ((flags & kRadarSite) == 0) without(0x800);
  return allowed;
}

// Takes a single order number, not a mask, and repeats the conditions of AllowedOrders order by
// order; a rule changed in one usually has to change in the other. Recon and unknown numbers are
// refused.
bool GroundTaskingManagerClass::IsObjectiveValidFor(int order, CampBaseClass* objective) const {
  if (objective == nullptr) return false;
  const uint32_t flags = FlagsOf(objective);
  if ((flags & kNeverOrdered) != 0 || order == GroundOrder::recon) return false;
  const int relation = GetRelations(owner, objective->GetTeam());
  const bool secondary = objective->IsSecondary();
  const bool held = (flags & kHeld) != 0;
  const bool mayAttack = GetRoE(owner, objective->GetTeam(), kGroundRole) == 1;
  switch (order) {
    case GroundOrder::reserve: return secondary && relation <= 1 && !held;
    case GroundOrder::capture: return secondary && held && mayAttack;
    case GroundOrder::secure: return secondary && relation < 2 && (flags & kHeldSecurable) != 0;
    case GroundOrder::assault: return secondary && !held && (flags & kAssaultable) != 0 && mayAttack;
    case GroundOrder::airborne: return secondary && !held && mayAttack;
    case GroundOrder::commando: return (flags & kCommandoTarget) != 0 && mayAttack;
    case GroundOrder::defend: return secondary && held && relation <= 1 && (flags & kNotDefended) == 0;
    case GroundOrder::support: return relation < 2 && (flags & kSupportable) != 0;
    case GroundOrder::repair:
      // A status of exactly 50 still qualifies for repair, 51 does not, as in AllowedOrders.
      return relation < 2 && (flags & kRepairable) != 0 && objective->GetObjectiveStatus() <= 50;
    case GroundOrder::airDefense: return relation < 2 && (flags & kAirDefenceSite) != 0;
    case GroundOrder::radar: return relation < 2 && (flags & kRadarSite) != 0;
    default: return false;
  }
}

void GroundTaskingManagerClass::DoCalculations() {
  const TeamClass* team = GetTeamObject(owner);
  if (team == nullptr || (team->GetFlags() & TeamFlag::active) == 0 || !IsLocal()) return;
  // Starts below the lowest rating, so that even an objective rated 0 is recorded as the best when
  // nothing beats it.
  int best = -1;
  uint16_t bestId = 0;
  ForEachCampEntityIn(POList, [&](CampBaseClass* objective) {
    PrimaryObjectiveData* record = FindPrimaryObjectiveData(objective);
    if (record == nullptr) return;
    int16_t x = 0, y = 0;
    objective->GetLocation(&x, &y);
    const float front = NearestObjectiveDistance(x, y);
    // Nearness to the front gives 40 points at distance 0, 20 at 100 and none at 200; beyond that
    // the figure turns negative.
    const int base = static_cast<int>(std::lround((200.0f - front) * 0.2f));
    const int holder = objective->GetTeam();
    int enemy = 0;
    if (front < 100.0f) {
      for (int other = 1; other < kNumTeams; ++other) {
        if (GetTeamObject(other) != nullptr && GetRoE(owner, other, kFightRole) == 1) {
          // Each hostile team's strength is divided before it is summed, so remainders are lost
          // per team: 120 and 430 give 2 + 8 = 10. The sum is capped at 30 below and stays 0 away
          // from the front.
          enemy += record->assignedStrength[static_cast<size_t>(other)] / 50;
        }
      }
      enemy = std::min(enemy, 30);
    }
    // Enemy strength raises the rating of the team's own objective but lowers that of one held by
    // another team. The random parts mean two passes over the same state can differ.
    if (holder != owner) enemy = platform::Rand() % 5 - enemy - 2;
    int rating = enemy + platform::Rand() % 5 + base;
    const int priority = PriorityByte(objective);
    // Both steps add up at the top: priority 96 gains 70, 91 gains 20, 90 gains 10 and 60 loses
    // 20.
    if (priority > 95) rating += 50;
    rating += priority > 90 ? 20 : priority - 80;
    rating = std::clamp(rating, 0, 100);
    // Keeps an allied objective above 0, since a priority of 0 is passed over when a ground action
    // is chosen.
    if (rating == 0 && GetRelations(holder, owner) == Relation::allied) rating = 1;
    // Records with fixed ratings keep their stored priorities, yet the fresh rating still competes
    // for the best score below.
    if ((record->poFlags & PrimaryObjectiveData::kFixedRatings) == 0) {
      record->groundPriority[owner] = static_cast<int16_t>(rating);
      record->airPriority[owner] = static_cast<int16_t>(rating);
    }
    // Comes after the store, so that it clears fixed priorities too. The rating itself is
    // untouched, and the best score may therefore belong to an objective whose priority was just
    // cleared.
    if (holder != owner) {
      if (GetRoE(owner, holder, kGroundRole) == 0) record->groundPriority[owner] = 0;
      if (GetRoE(owner, holder, kAirRole) == 0) record->airPriority[owner] = 0;
    }
    if (rating > best) {
      best = rating;
      bestId = objective->GetCampID();
    }
  });
  // With no rated objective, both the score and the id become 0.
  bestScore = static_cast<uint16_t>(std::max(best, 0));
  bestObjective = bestId;
}

// The cell is sent as given; the receiving hook is where it is checked against the theater.
void GroundTaskingManagerClass::SendGTMMessage(uint32_t code, int16_t x, int16_t y, VU_ID objective, VU_ID unit) {
  auto* message = new GndTaskingMsg(Id(), SessionTarget(OwnerId()), false);
  message->code = code;
  message->x = x;
  message->y = y;
  message->objective = objective;
  message->unit = unit;
  message->RequestReliableTransmit();
  VortanSendMessage(message, true);
}

int GetTeamObjectiveNames(int team, char (*names)[80]) {
  // The caller must supply five rows; the fifth is only cleared and stays empty.
  for (int i = 0; i < 5; ++i) names[i][0] = '\0';
  const TeamClass* object = GetTeamObject(team);
  // Stands in for a missing team, so the reads below need no null checks.
  const TeamData empty;
  const TeamData& data = object != nullptr ? object->Data() : empty;
  ObjectiveName(data.defence.UnderAttack() == 1 ? data.defence.objective : vuNullId, names[0]);
  ObjectiveName(data.offensive.level != 0 ? data.offensive.target : vuNullId, names[1]);
  // Relies on the attacking types being numbered from offensive upwards. The action's objective
  // goes into the third row when not attacking and into the fourth when attacking; the other row
  // gets the null id.
  const bool attacking = data.groundAction.type >= GroundAction::offensive;
  ObjectiveName(!attacking ? data.groundAction.objective : vuNullId, names[2]);
  ObjectiveName(attacking ? data.groundAction.objective : vuNullId, names[3]);
  return 4;
}

void AddGroundTaskingHooks(CampaignPlanningHooks& hooks) {
  hooks.sendEngineerToObjective = [](int team, CampBaseClass* engineer, CampBaseClass* objective) {
    const TeamClass* object = GetTeamObject(team);
    auto* manager = object != nullptr ? dynamic_cast<GroundTaskingManagerClass*>(object->GroundManager) : nullptr;
    if (manager == nullptr || engineer == nullptr || objective == nullptr) return;
    int16_t x = 0, y = 0;
    objective->GetLocation(&x, &y);
    manager->SendGTMMessage(GndTaskingMsg::kOrderUnit, x, y, objective->Id(), engineer->Id());
  };
  // Three answers: -1 when the team has no ground manager of this class, 0 when the order is
  // refused, 1 when it is accepted.
  hooks.groundTaskingAccepts = [](int team, int orders, CampBaseClass* objective) {
    const TeamClass* object = GetTeamObject(team);
    auto* manager = object != nullptr ? dynamic_cast<GroundTaskingManagerClass*>(object->GroundManager) : nullptr;
    if (manager == nullptr) return -1;
    return manager->IsObjectiveValidFor(orders, objective) ? 1 : 0;
  };
  hooks.childObjectives = [](CampBaseClass* objective, int levels, int flags, std::vector<ObjectiveCandidate>* out) {
    // The list built here is owned by this function and freed on return, so the walk has to finish
    // inside it. Children are appended to the output, which is not cleared first.
    std::unique_ptr<VortanPrivateList> list(BuildChildList(AsObjective(objective), levels, flags));
    if (list == nullptr) return;
    VuListIterator walk(list.get());
    for (ObjectiveClass* child = GetFirstObjective(&walk); child != nullptr; child = GetNextObjective(&walk)) {
      out->push_back({child, child->GetSearchDepth()});
    }
  };
  hooks.orderUnitToLocation = &OrderGroundUnitToLocation;
}

void RegisterGroundTaskingManager() {
  CampManagerMakers makers;
  makers.forTeam = [](uint16_t type, uint8_t team) -> CampManagerClass* {
    return new GroundTaskingManagerClass(type, team);
  };
  makers.fromStream = [](uint16_t, platform::ByteReader& stream) -> CampManagerClass* {
    return new GroundTaskingManagerClass(stream);
  };
  // The version only selects the constructor for files, which ignores its value.
  makers.fromFile = [](platform::ByteReader& file, int version) -> CampManagerClass* {
    return new GroundTaskingManagerClass(file, version);
  };
  SetCampManagerMakers(kGroundDomain, makers);
}

void AddGroundTaskingMessageHooks(CampaignMessageHooks& hooks) {
  hooks.groundTasking = [](const GndTaskingMsg& message) {
    if (message.code != GndTaskingMsg::kOrderUnit) return;
    // The cell comes from another machine's message, so it is tested before the unit is looked up
    // or ordered. An order for a unit not found here is dropped without a log line.
    if (!InsideTheater(message.x, message.y)) {
      const VU_ID from = message.Sender();
      LogPrint(LogCat::mp, LogLevel::warn, "A unit order from %08x:%08x refused: the cell %d,%d lies outside the theater\n",
               from.num, from.creator, message.x, message.y);
      return;
    }
    if (CampBaseClass* unit = FindUnitById(message.unit); unit != nullptr) {
      OrderUnitToLocation(unit, message.objective, message.x, message.y);
    }
  };
}
