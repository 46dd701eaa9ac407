// RwrClass: the contact list, most lethal first, with one selected position.
#include <utility>

#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimCampHandoff.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/Rwr.h"

namespace {

// A newcomer must beat a held contact by a tenth to go in above it: against 0.50, a lethality of
// 0.54 goes below and 0.56 above. SortContacts applies no such margin.
constexpr float kTakeOverMargin = 1.1f;
constexpr int kHeard = 3;

}  // namespace

RwrClass::Contact* RwrClass::FindContact(const VuEntity* object) {
  for (int i = 0; i < count; ++i) {
    if (contacts[i].object == object) return &contacts[i];
  }
  return nullptr;
}

void RwrClass::SetEntryLockState(const VuEntity* object, int state) {
  if (platform == nullptr) return;
  if (SimTargetEntry* entry = FindTargetEntry(platform->targetList, object)) entry->LocalData()->sensorState[kRWR] = state;
}

// Puts the emitter in front of the first contact it clearly outranks, else at the end; in a full
// list that outranks it everywhere there is no place, and null is returned with no reference
// taken. The newest marks are cleared even then. It does not look for a contact the emitter
// already has, so call FindContact first.
RwrClass::Contact* RwrClass::AddContact(VuEntity* object, float lethality) {
  for (int i = 0; i < count; ++i) contacts[i].flags &= ~kNewest;
  int at = count;
  for (int i = 0; i < count; ++i) {
    if (contacts[i].lethality * kTakeOverMargin < lethality) {
      at = i;
      break;
    }
  }
  if (at >= kMaxContacts) return nullptr;
  // A full list drops its last contact before the shift, which would otherwise overwrite the
  // pointer without releasing its reference. The drop lowers the count from 16 to 15, so the shift
  // below still ends at slot 15.
  if (contacts[kMaxContacts - 1].object != nullptr) DropContact(kMaxContacts - 1);
  const int last = count < kMaxContacts - 1 ? count : kMaxContacts - 1;
  for (int j = last; j > at; --j) contacts[j] = contacts[j - 1];
  // The shift copies, so this slot still has the flags of the contact that stood here; they must
  // be read before the slot is reset.
  const uint32_t selected = contacts[at].flags & kSelected;
  Contact& c = contacts[at];
  VuReferenceEntity(object);
  c = Contact{};
  c.object = object;
  c.radar = EmitterRadar(object);
  c.lethality = lethality;
  c.flags = kNew | kNewest | selected;
  if (at == 0) {
    // The new most lethal contact takes the selection over from the old one.
    contacts[1].flags &= ~kSelected;
  } else {
    c.flags &= ~kSelected;
  }
  if (platform != nullptr) {
    SimTargetEntry* entry = InsertTargetInList(&platform->targetList, platform, object);
    if (entry != nullptr) entry->LocalData()->sensorState[kRWR] = kHeard;
  }
  count = count + 1 < kMaxContacts ? count + 1 : kMaxContacts;
  return &c;
}

// Releases the emitter, closes the gap and keeps the order. An index outside the array is ignored.
void RwrClass::DropContact(int index) {
  if (index < 0 || index >= kMaxContacts) return;
  Contact& dropped = contacts[index];
  if (dropped.object != nullptr) {
    SetEntryLockState(dropped.object, 0);
    VuDeReferenceEntity(dropped.object);
    dropped.object = nullptr;
  }
  // The selection moves before the gap closes: when slot 0 goes, slot 1 is marked and the shift
  // then carries the mark into slot 0.
  if ((dropped.flags & kSelected) != 0) contacts[index > 0 ? 0 : 1].flags |= kSelected;
  for (int j = index; j < count; ++j) {
    // The last slot has no successor to copy from, so it is emptied by hand.
    if (j == kMaxContacts - 1) {
      Contact& c = contacts[j];
      c.object = nullptr;
      c.lastSeen = 0;
      c.lethality = 0.0f;
      c.lastSound = gSimElapsedMs.load();
      c.flags &= ~(kLocked | kLaunch | kMissileGuiding | kSelected | kOutOfView | kCueNow);
    } else {
      contacts[j] = contacts[j + 1];
    }
  }
  if (count > 0) --count;
  // AddContact takes a non-null last slot for a live contact and drops it, so slots past the count
  // must hold no pointer, or a reference would be released twice.
  for (int j = count; j < kMaxContacts; ++j) contacts[j].object = nullptr;
}

void RwrClass::DropAllContacts() {
  // Going from the end means that no contact still to be dropped changes its index.
  for (int i = count - 1; i >= 0; --i) DropContact(i);
}

// An insertion sort in place; the strict comparison leaves contacts of equal lethality in their
// order.
void RwrClass::SortContacts() {
  for (int i = 1; i < count; ++i) {
    int j = i;
    while (j > 0 && contacts[j].lethality > contacts[j - 1].lethality) {
      std::swap(contacts[j], contacts[j - 1]);
      --j;
    }
    // The selection belongs to the top position, not to the emitter: when 0.6 rises past a
    // selected 0.4, the swap leaves the mark in slot 1 and it is handed back to slot 0.
    if (j == 0 && j != i && (contacts[1].flags & kSelected) != 0) {
      contacts[1].flags &= ~kSelected;
      contacts[0].flags |= kSelected;
    }
  }
}
