/*
 * Connects the campaign's bubble code to the sim driver by filling a table of callbacks and
 * handing it over. The callbacks read SimDriver's lists when they are called, not at registration,
 * so a list replaced later is picked up. Each walk goes over a copied vector of pointers, which
 * lets a visit change the list it came from.
 */
#include "sim/core/SimBubbleHooks.h"

#include <vector>

#include "campaign/PlayerBubble.h"
#include "campaign/entities/CampBase.h"
#include "sim/core/SimLoop.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

// The entities of a list, taken before any is acted on.
template <class Entity>
std::vector<Entity*> Entries(VuFilteredHashTable* list) {
  // The copy holds bare pointers and takes no references: entities still to be visited must stay
  // alive until their turn.
  std::vector<Entity*> entries;
  if (list == nullptr) return entries;
  VuHashIterator walk(list);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    // Entities of another class are left out, so the vector can be shorter than the list.
    if (auto* entry = dynamic_cast<Entity*>(entity); entry != nullptr) entries.push_back(entry);
  }
  return entries;
}

// Null for a null entity or one of another class, which makes the wake, sleep and setDead hooks
// ignore it.
SimBaseClass* AsSim(VuEntity* entity) { return dynamic_cast<SimBaseClass*>(entity); }

}  // namespace

void RegisterSimBubbleHooks() {
  BubbleSimHooks hooks;
  hooks.forEachSimObject = [](const std::function<void(const BubbleSimObject&)>& visit) {
    for (SimBaseClass* object : Entries<SimBaseClass>(SimDriver.SimDobj)) {
      BubbleSimObject view;
      view.object = object;
      view.local = object->IsLocal();
      view.awake = object->IsAwake();
      view.dead = object->IsDead();
      view.missileOrBomb = object->IsMissile() || object->IsBomb();
      view.x = static_cast<float>(object->XPos());
      view.y = static_cast<float>(object->YPos());
      visit(view);
    }
  };
  hooks.wake = [](VuEntity* entity) {
    if (SimBaseClass* object = AsSim(entity); object != nullptr) SimDriver.WakeObject(object);
  };
  hooks.sleep = [](VuEntity* entity) {
    if (SimBaseClass* object = AsSim(entity); object != nullptr) object->Sleep();
  };
  hooks.setDead = [](VuEntity* entity) {
    if (SimBaseClass* object = AsSim(entity); object != nullptr) object->SetDead(true);
  };
  hooks.forEachDisplayed = [](const std::function<void(CampBaseClass*)>& visit) {
    for (VuFilteredHashTable* list : {SimDriver.SimDcunit, SimDriver.SimDcampObj}) {
      for (CampBaseClass* entity : Entries<CampBaseClass>(list)) visit(entity);
    }
  };
  hooks.simLeaving = [] { return gSimReaggregating.load(); };
  SetBubbleSimHooks(hooks);
}
