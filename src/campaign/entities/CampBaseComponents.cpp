// The sim objects of a deaggregated campaign entity, and a flight's aircraft by pilot slot.
#include <utility>

#include "campaign/entities/CampBase.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

constexpr float kHealthyStrength = 0.9f;

// Components that are dead, or not yet or no longer active in the VU database, stay in the list
// but are passed over wherever this is asked.
bool IsLive(const VortanEntity* object) { return object->VuState() == VU_MEM_ACTIVE && !object->IsDead(); }

// The cast gives null for a list member of another class, so callers test the result before using
// it.
VortanEntity* AsComponent(VuEntity* entity) { return dynamic_cast<VortanEntity*>(entity); }

// Whether the first of two pilots should give its place to the second: both there, the first
// not flown by a player and weaker than 90 % and than the second.
bool ShouldSwap(const VortanEntity* first, const VortanEntity* second) {
  if (first == nullptr || second == nullptr || first->IsEntityFlagSet(LocalFlag::flownByPlayer)) return false;
  const float strength = first->GetStrengthRatio();
  // Strength 0.5 gives way to 0.8, but 0.92 keeps its place against 1.0. Equal strengths never
  // swap, so sorting a settled pair again leaves it alone.
  return strength < kHealthyStrength && strength < second->GetStrengthRatio();
}

}  // namespace

// The entity owns its list: the one it held is deleted here, so pointers to it end with this call.
// Passing the same list again keeps it, and null drops it.
void CampBaseClass::SetComponentList(VuLinkedList* list) {
  if (components_ != list) delete components_;
  components_ = list;
}

int CampBaseClass::CountComponents() const { return components_ != nullptr ? components_->Count() : 0; }

// Counts each member, dead ones included, so an index here is not a slot number. Null comes back
// for an index past the end.
VortanEntity* CampBaseClass::GetComponentByIndex(int index) const {
  if (components_ == nullptr || index < 0) return nullptr;
  VuListIterator walk(components_);
  int at = 0;
  for (VuEntity* object = walk.GetFirst(); object != nullptr; object = walk.GetNext(), ++at) {
    if (at == index) return AsComponent(object);
  }
  return nullptr;
}

// An object that is not in the list gives the member count, one past the last index.
int CampBaseClass::GetComponentIndex(const VuEntity* object) const {
  if (components_ == nullptr) return 0;
  VuListIterator walk(components_);
  int at = 0;
  for (VuEntity* member = walk.GetFirst(); member != nullptr; member = walk.GetNext(), ++at) {
    if (member == object) return at;
  }
  return at;
}

// Matches the pilot slot the object itself reports, dead or alive, and the first match in list
// order wins. The sorted slot table plays no part.
VortanEntity* CampBaseClass::FindComponentByNumber(int number) const {
  if (components_ == nullptr) return nullptr;
  VuListIterator walk(components_);
  for (VuEntity* member = walk.GetFirst(); member != nullptr; member = walk.GetNext()) {
    VortanEntity* object = AsComponent(member);
    if (object != nullptr && object->GetPilotSlot() == number) return object;
  }
  return nullptr;
}

VortanEntity* CampBaseClass::NthLiveComponent(int n) const {
  if (components_ == nullptr || n < 0) return nullptr;
  VuListIterator walk(components_);
  for (VuEntity* member = walk.GetFirst(); member != nullptr; member = walk.GetNext()) {
    VortanEntity* object = AsComponent(member);
    // The countdown runs only for live members, because the tests before it cut the expression
    // short. With live, dead, live in the list, n = 1 gives the third member.
    if (object != nullptr && IsLive(object) && n-- == 0) return object;
  }
  return nullptr;
}

// Callers must have checked that there is a component list. The table keeps plain pointers between
// calls and is refilled only while needsRebuild is set, so a change of components has to set it.
void CampBaseClass::RebuildPilotSlots(PilotSlotTable& table) const {
  auto& e = table.entry;
  e.fill(nullptr);
  // The first four components, each at its pilot slot.
  VuListIterator walk(components_);
  // Counts members walked, not slots filled: a dead one among the first four uses up a place, and
  // a fifth component never enters the table.
  int seen = 0;
  for (VuEntity* member = walk.GetFirst(); member != nullptr && seen < PilotSlotTable::kSlots;
       member = walk.GetNext(), ++seen) {
    VortanEntity* object = AsComponent(member);
    if (object == nullptr || !IsLive(object)) continue;
    const int slot = object->GetPilotSlot();
    if (slot >= 0 && slot < PilotSlotTable::kSlots) e[slot] = object;
  }
  // Close the gaps: a lead first, then a wingman for it, then the second element's lead.
  if (e[0] == nullptr) {
    if (e[2] != nullptr) {
      // The second element moves up whole and the wingman left over becomes the new second lead.
      // With B, C, D in slots 1 to 3 the result is C, D, B and an empty slot 3.
      e[0] = std::exchange(e[2], e[1]);
      e[1] = std::exchange(e[3], nullptr);
    } else if (e[1] != nullptr) {
      e[0] = std::exchange(e[1], nullptr);
    } else if (e[3] != nullptr) {
      e[0] = std::exchange(e[3], nullptr);
    }
  }
  // A lone aircraft of the second element becomes the first lead's wingman. When slots 2 and 3 are
  // both filled they stay together, and slot 1 stays empty.
  if (e[1] == nullptr) {
    if (e[3] == nullptr) {
      e[1] = std::exchange(e[2], nullptr);
    } else if (e[2] == nullptr) {
      e[1] = std::exchange(e[3], nullptr);
    }
  }
  // From here on slot 3 is filled only if slot 2 is.
  if (e[2] == nullptr) e[2] = std::exchange(e[3], nullptr);
  table.needsRebuild = false;
}

// Works in place on the table, so its order carries over to the next call. Wingmen are compared
// with their leads first, then the two leads, and a swap of leads takes the wingmen along.
// Strengths 0.5, 0.8, 1.0, 0.95 become 0.8, 0.5, 1.0, 0.95 and then 1.0, 0.95, 0.8, 0.5.
void CampBaseClass::SortPilotSlots(PilotSlotTable& table) const {
  auto& e = table.entry;
  if (ShouldSwap(e[0], e[1])) std::swap(e[0], e[1]);
  if (ShouldSwap(e[2], e[3])) std::swap(e[2], e[3]);
  if (ShouldSwap(e[0], e[2])) {
    std::swap(e[0], e[2]);
    std::swap(e[1], e[3]);
  }
  // A lead in trouble hands the lead to its wingman.
  for (int lead = 0; lead < PilotSlotTable::kSlots; lead += 2) {
    // A lead without a wingman keeps its slot whatever its status word says.
    if (e[lead] != nullptr && e[lead + 1] != nullptr && e[lead]->AircraftStatusWord() != 0) std::swap(e[lead], e[lead + 1]);
  }
}

// The first component decides the path: for an airplane, slots 0 to 3 come from the table, which
// is refilled if flagged and sorted at each call. Anything else gets the n-th live component. The
// same slot can therefore name another aircraft once strengths change, and an empty slot gives
// null.
VortanEntity* CampBaseClass::GetComponentBySlot(int slot) {
  if (components_ == nullptr || slot < 0) return nullptr;
  VortanEntity* first = GetComponentByIndex(0);
  PilotSlotTable* table = GetPilotSlotTable();
  if (table != nullptr && first != nullptr && first->IsAirplane() && slot < PilotSlotTable::kSlots) {
    if (table->needsRebuild) RebuildPilotSlots(*table);
    SortPilotSlots(*table);
    return table->entry[slot];
  }
  return NthLiveComponent(slot);
}

int CampBaseClass::GetComponentSlot(VortanEntity* object) {
  if (components_ == nullptr || object == nullptr) return 0;
  PilotSlotTable* table = GetPilotSlotTable();
  if (table != nullptr && object->IsAirplane()) {
    if (table->needsRebuild) RebuildPilotSlots(*table);
    SortPilotSlots(*table);
    // An airplane that holds no slot still gets a number, one more than the filled slots: 3 when
    // two are filled.
    int filled = 0;
    for (int slot = 0; slot < PilotSlotTable::kSlots; ++slot) {
      if (table->entry[slot] == object) return slot;
      if (table->entry[slot] != nullptr) ++filled;
    }
    return filled + 1;
  }
  // Counts the live members ahead of the object, which for a live one is the number
  // NthLiveComponent takes to find it again. An object outside the list gets the count of all live
  // members.
  int before = 0;
  VuListIterator walk(components_);
  for (VuEntity* member = walk.GetFirst(); member != nullptr && member != object; member = walk.GetNext()) {
    const VortanEntity* other = AsComponent(member);
    if (other != nullptr && IsLive(other)) ++before;
  }
  return before;
}

// For airplanes the lead follows the sorted table; for others it is the first list member, even a
// dead one.
VortanEntity* CampBaseClass::GetComponentLead() {
  VortanEntity* first = GetComponentByIndex(0);
  if (first != nullptr && first->IsAirplane()) return GetComponentBySlot(0);
  return first;
}
