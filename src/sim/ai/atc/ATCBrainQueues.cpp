// The brain's lists: one queue per runway sorted by runway time, and the inbound list.
#include <algorithm>

#include "campaign/objectives/Objective.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

// Keeps the tower's lists of aircraft: a doubly linked queue for each runway, sorted by runway
// time, and an unsorted inbound list for those without a runway. The lists own their entries:
// TakeOrMakeEntry reuses or creates one, and RemoveFromQueue and RemoveInbound delete it. Changes
// to a queue must carry the runway's entry count, stack and emergency aircraft along, which is why
// other code should go through these methods. InsertByTime and Unlink only relink and return the
// new head, which the caller has to store.
bool IsEmergency(ATCStatus status) {
  return status >= AtcStatus::lEmergencyToBase && status <= AtcStatus::lEmergencyOnFinal;
}

}  // namespace

// The pointer still belongs to the list and dies with the entry, so a caller must hold the lock
// for as long as it uses the result.
ATCQueueEntry* ATCBrain::FindQueueEntry(VU_ID aircraft) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  for (ATCQueueEntry* head : queues_) {
    for (ATCQueueEntry* e = head; e != nullptr; e = e->next) {
      if (e->aircraft == aircraft) return e;
    }
  }
  for (ATCQueueEntry* e = inbound_; e != nullptr; e = e->next) {
    if (e->aircraft == aircraft) return e;
  }
  return nullptr;
}

// For readers that do not hold the lock: the copy stays valid after the entry is deleted. Its
// links are cleared so that nobody walks the list through it.
bool ATCBrain::CopyQueueEntry(VU_ID aircraft, ATCQueueEntry* out) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const ATCQueueEntry* entry = FindQueueEntry(aircraft);
  if (entry == nullptr) return false;
  *out = *entry;
  out->next = out->prev = nullptr;
  return true;
}

ATCQueueEntry* ATCBrain::InsertByTime(ATCQueueEntry* head, ATCQueueEntry* entry) {
  ATCQueueEntry* after = nullptr;
  // Passes entries with an equal time too, so the newcomer goes behind them: into 100, 200, 300 a
  // second 200 goes just before 300.
  for (ATCQueueEntry* e = head; e != nullptr && e->runwayTime <= entry->runwayTime; e = e->next) after = e;
  entry->prev = after;
  // Nothing is earlier, or the list is empty: the entry becomes the new head.
  if (after == nullptr) {
    entry->next = head;
    if (head != nullptr) head->prev = entry;
    return entry;
  }
  entry->next = after->next;
  if (after->next != nullptr) after->next->prev = entry;
  after->next = entry;
  return head;
}

// Does not delete the entry. Its links are cleared last, as the new head is read from them, and it
// can then be inserted elsewhere.
ATCQueueEntry* ATCBrain::Unlink(ATCQueueEntry* head, ATCQueueEntry* entry) {
  if (entry->prev != nullptr) entry->prev->next = entry->next;
  if (entry->next != nullptr) entry->next->prev = entry->prev;
  if (head == entry) head = entry->next;
  entry->next = entry->prev = nullptr;
  return head;
}

// The aircraft's entry taken out of its list (its runway's count lowered), or a new one.
ATCQueueEntry* ATCBrain::TakeOrMakeEntry(VU_ID aircraft) {
  ATCQueueEntry* entry = FindQueueEntry(aircraft);
  if (entry == nullptr) return new ATCQueueEntry;
  // Runway end 0 marks an inbound entry, and index -1 selects the inbound list, which has no entry
  // count to lower.
  const int old = entry->runwayEnd != 0 ? RunwayIndexOf(entry->runwayEnd) : -1;
  Head(old) = Unlink(Head(old), entry);
  if (old >= 0) runways_[static_cast<size_t>(old)].SetEntryCount(runways_[static_cast<size_t>(old)].EntryCount() - 1);
  return entry;
}

ATCQueueEntry* ATCBrain::AddToQueue(VU_ID aircraft, ATCStatus status, int runwayEnd, VU_TIME runwayTime) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const int runway = RunwayIndexOf(runwayEnd);
  // Tested before the old entry is taken out, so a bad runway end leaves the aircraft where it
  // was.
  if (runway < 0) return nullptr;
  // An aircraft already listed is moved instead of being added twice. Its earlier state is wiped
  // next, so nothing of the old status or stack level carries over.
  ATCQueueEntry* entry = TakeOrMakeEntry(aircraft);
  *entry = ATCQueueEntry{};
  entry->aircraft = aircraft;
  entry->status = status;
  entry->runwayEnd = runwayEnd;
  entry->runwayTime = runwayTime;
  entry->patienceTime = Now() + kPatience;
  ATCRunway& r = runways_[static_cast<size_t>(runway)];
  r.SetEntryCount(r.EntryCount() + 1);
  Head(runway) = InsertByTime(Head(runway), entry);
  return entry;
}

void ATCBrain::AddInbound(VU_ID aircraft) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const AtcTraffic plane = ViewOf(FindTraffic(aircraft));
  // Aircraft that are missing or on the ground are not inbound; an entry they already have stays
  // as it is.
  if (!plane.exists || plane.onGround) return;
  ATCQueueEntry* entry = TakeOrMakeEntry(aircraft);
  *entry = ATCQueueEntry{};
  entry->aircraft = aircraft;
  entry->status = AtcStatus::lTakingPosition;
  entry->patienceTime = Now();
  // Goes to the front, since inbound entries have no runway time to sort by.
  entry->next = inbound_;
  if (inbound_ != nullptr) inbound_->prev = entry;
  inbound_ = entry;
  SendCmd(aircraft, entry);
}

void ATCBrain::AddFlightInbound(VuEntity* flight) {
  if (flight == nullptr) return;
  for (int slot = 0; slot < 4; ++slot) {
    // A flight has up to four slots, and empty ones are skipped.
    if (VuEntity* member = campaignhooks::ComponentBySlot(flight, slot)) AddInbound(member->Id());
  }
}

// Deletes the entry, so pointers to it are dead after this call. An aircraft not in this queue
// changes no counts.
void ATCBrain::RemoveFromQueue(VU_ID aircraft, int runway) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (runway < 0 || runway >= runwayCount_) return;
  ATCRunway& r = runways_[static_cast<size_t>(runway)];
  ATCQueueEntry* entry = Head(runway);
  while (entry != nullptr && entry->aircraft != aircraft) entry = entry->next;
  if (entry != nullptr) {
    if (r.stackLeaver == aircraft) r.stackLeaver = vuNullId;
    // Leaving a stack place restarts the release wait and closes the gap above it. This needs the
    // level, so it comes before the deletion.
    if (entry->stackLevel > 0) {
      --r.stackCount;
      r.stackReleaseTime = r.stackCount < 1 ? 0 : Now() + kStackRelease;
      StepStackDown(runway, entry->stackLevel);
    }
    Head(runway) = Unlink(Head(runway), entry);
    delete entry;
    r.SetEntryCount(r.EntryCount() - 1);
  }
  // Comes after the unlinking, since the search would otherwise find the removed aircraft again.
  if (r.emergencyAircraft == aircraft) UpdateEmergencyAircraft(runway);
}

// Every entry above the removed level steps down one level, and one more for each vanished
// aircraft passed on the way up; each is told its new place.
void ATCBrain::StepStackDown(int runway, int removedLevel) {
  std::vector<ATCQueueEntry*> above;
  for (ATCQueueEntry* e = Head(runway); e != nullptr; e = e->next) {
    if (e->stackLevel > removedLevel) above.push_back(e);
  }
  // The queue is in order of time, not of level, and the skip count is right only when going up
  // from the lowest.
  std::sort(above.begin(), above.end(), [](const ATCQueueEntry* a, const ATCQueueEntry* b) { return a->stackLevel < b->stackLevel; });
  int skipped = 0;
  for (ATCQueueEntry* e : above) {
    if (FindTraffic(e->aircraft) == nullptr) {
      ++skipped;
      continue;
    }
    // With level 1 removed and level 3 vanished, level 2 becomes 1 and level 4 becomes 4 - 1 - 1 =
    // 2.
    e->stackLevel = std::max(1, e->stackLevel - 1 - skipped);
    SendCmd(e->aircraft, e);
    SendVectors(e->aircraft);
    e->commandTime = Now();
  }
}

// Lowers no runway count, so entries with a runway should go through RemoveFromQueue, as
// DropAircraft does.
void ATCBrain::RemoveInbound(ATCQueueEntry* entry) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (entry == nullptr) return;
  const int runway = entry->runwayEnd != 0 ? RunwayIndexOf(entry->runwayEnd) : -1;
  Head(runway) = Unlink(Head(runway), entry);
  delete entry;
}

// Clears the aircraft from the runway queues, not from the inbound list. Returns the runway time
// of the first entry found, or 0 if there was none.
VU_TIME ATCBrain::RemoveAircraft(VU_ID aircraft) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  VU_TIME first = 0;
  bool found = false;
  for (int r = 0; r < runwayCount_; ++r) {
    for (ATCQueueEntry* e = Head(r); e != nullptr;) {
      // Read before the removal, which deletes the current entry.
      ATCQueueEntry* next = e->next;
      if (e->aircraft == aircraft) {
        if (!found) first = e->runwayTime;
        found = true;
        RemoveFromQueue(aircraft, r);
        next = Head(r);  // the removal may have changed the list
      }
      e = next;
    }
  }
  return first;
}

namespace {

// Removes the aircraft at the first airbase (other than `except`) whose brain knows it.
void RemoveAtFirstKnowing(VU_ID aircraft, const ATCBrain* except) {
  if (SimDriver.SimDatc == nullptr) return;
  VuListIterator airbases(SimDriver.SimDatc);
  for (VuEntity* entity = airbases.GetFirst(); entity != nullptr; entity = airbases.GetNext()) {
    auto* objective = dynamic_cast<ObjectiveClass*>(entity);
    if (objective == nullptr) continue;
    const int type = objective->GetType();
    if (type != ObjectiveType::airbase && type != ObjectiveType::airstrip) continue;
    ATCBrain* brain = objective->GetATCBrain();
    // Stops at the first brain that had an entry; later ones are not asked.
    if (brain != nullptr && brain != except && brain->DropAircraft(aircraft)) return;
  }
}

}  // namespace

// The result says whether the aircraft was known here, which RemoveAtFirstKnowing uses to end its
// search.
bool ATCBrain::DropAircraft(VU_ID aircraft) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  ATCQueueEntry* entry = FindQueueEntry(aircraft);
  if (entry == nullptr) return false;
  if (entry->runwayEnd != 0) {
    RemoveFromQueue(aircraft, RunwayIndexOf(entry->runwayEnd));
  } else {
    RemoveInbound(entry);
  }
  return true;
}

// Passing this brain as the exception keeps the aircraft's entry here, while the null below spares
// no brain.
void ATCBrain::RemoveFromOtherAirbases(VU_ID aircraft) { RemoveAtFirstKnowing(aircraft, this); }
void ATCBrain::RemoveFromAllAirbases(VU_ID aircraft) { RemoveAtFirstKnowing(aircraft, nullptr); }

void ATCBrain::UpdateEmergencyAircraft(int runway) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (runway < 0 || runway >= runwayCount_) return;
  ATCRunway& r = runways_[static_cast<size_t>(runway)];
  // Cleared first, so that without a match no aircraft is marked. Otherwise the first match wins,
  // the one with the earliest runway time. The caller must already have changed or removed the old
  // entry.
  r.emergencyAircraft = vuNullId;
  for (const ATCQueueEntry* e = Head(runway); e != nullptr; e = e->next) {
    if (IsEmergency(e->status) && !IsGoneOrKilled(e->aircraft)) {
      r.emergencyAircraft = e->aircraft;
      return;
    }
  }
}

// Changes the entry alone: no command is sent, and the runway's emergency aircraft is not looked
// up anew.
void ATCBrain::SetEntryStatus(VU_ID aircraft, ATCStatus status) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (ATCQueueEntry* e = FindQueueEntry(aircraft)) e->status = status;
}

void ATCBrain::SetStackLevel(VU_ID aircraft, int level) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  ATCQueueEntry* e = FindQueueEntry(aircraft);
  if (e == nullptr) return;
  const int runway = RunwayIndexOf(e->runwayEnd);
  if (runway < 0) return;
  ATCRunway& r = runways_[static_cast<size_t>(runway)];
  // The count changes only when the aircraft enters or leaves the stack: 0 to 3 adds one, 3 to 2
  // changes nothing, 2 to -1 takes one off.
  if (e->stackLevel <= 0 && level > 0) ++r.stackCount;
  if (e->stackLevel > 0 && level <= 0) --r.stackCount;
  e->stackLevel = level;
}
