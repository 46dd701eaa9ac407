// The tanker's queue of receivers ("tnkrthirsty", first come first served), the list of those that
// have their fuel and wait for their flight mates ("tnkrwait"), and the call of the next receiver.
#include <cmath>
#include <vector>

#include "sim/ai/support/TankerBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/TailInsertList.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Keeps the order in which receivers are served and tells each one its place. AddToQueue appends,
// CallNext makes the first usable aircraft the tankee, and DoneRefueling marks it finished while
// leaving it queued until it has flown clear. Held aircraft wait in a second list until
// FlushHoldList releases them with position -1. Loops that send messages or remove entries run
// over a copy of the list made by Members, so changing the list cannot upset the walk.
std::vector<VuEntity*> Members(VuLinkedList* list) {
  std::vector<VuEntity*> members;
  VuListIterator walk(list);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) members.push_back(entity);
  return members;
}

int IndexIn(VuLinkedList* list, VuEntity* aircraft) {
  int index = 0;
  VuListIterator walk(list);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext(), ++index) {
    if (entity == aircraft) return index;
  }
  return -1;
}

VuEntity* FlightOf(VuEntity* aircraft) {
  auto* game = dynamic_cast<VortanEntity*>(aircraft);
  return game != nullptr ? game->GetCampaignObject() : nullptr;
}

// An aircraft without a campaign object matches nothing, so two such aircraft are not taken for
// flight mates.
bool SameFlight(VuEntity* a, VuEntity* b) {
  VuEntity* flight = FlightOf(a);
  return flight != nullptr && flight == FlightOf(b);
}

float RefuelAltitudeOf(const AircraftClass* aircraft) {
  const AuxAeroData* aux = aircraft->theAirframe != nullptr ? aircraft->theAirframe->auxaeroData : nullptr;
  return aux != nullptr ? aux->refuelAltitude : 0.0f;
}

}  // namespace

int TankerBrain::QueuePosition(VuEntity* aircraft) { return aircraft != nullptr ? IndexIn(thirstyList_.get(), aircraft) : -1; }

int TankerBrain::AddToQueue(VuEntity* aircraft) {
  if (aircraft == nullptr) return -1;
  // An aircraft already queued keeps its place and gets no new message. The head gets -1, the same
  // result as a null aircraft, so callers cannot read -1 as "not queued".
  if (const int k = QueuePosition(aircraft); k >= 0) return k == 0 ? -1 : k;
  thirstyList_->LooseInsert(aircraft);
  // Insertion is at the tail, so the last index is the new aircraft's position. The first to join
  // gets 0 and no message; the second gets 1 and is told so.
  const int k = thirstyList_->Count() - 1;
  if (k > 0 && LocalTanker()) SendTanker(aircraft, TankerCode::queuePosition, static_cast<float>(k));
  return k;
}

void TankerBrain::RemoveFromQueue(VuEntity* aircraft) {
  if (aircraft == nullptr) return;
  // The tankee is let go before its queue entry, so tankee_ never names an aircraft that was taken
  // off the queue here.
  if (aircraft == tankee_) SetTankee(nullptr);
  thirstyList_->Remove(aircraft);
}

bool TankerBrain::InHoldList(VuEntity* aircraft) { return IndexIn(holdList_.get(), aircraft) >= 0; }

int TankerBrain::AddToHoldList(VuEntity* aircraft) {
  if (aircraft == nullptr) return 0;
  // The result is a place counted from 1, with 0 for null.
  if (const int k = IndexIn(holdList_.get(), aircraft); k >= 0) return k + 1;
  holdList_->LooseInsert(aircraft);
  if (LocalTanker()) {
    int position = 1;
    // A new entry goes in at the head and moves the others back by one, so every held aircraft is
    // told its new place.
    for (VuEntity* member : Members(holdList_.get())) SendTanker(member, TankerCode::queuePosition, static_cast<float>(position++));
  }
  return 1;
}

void TankerBrain::FlushHoldList() {
  if (LocalTanker()) {
    // The messages must go out before the purge, which empties the list they are read from.
    for (VuEntity* member : Members(holdList_.get())) SendTanker(member, TankerCode::queuePosition, -1.0f);
  }
  holdList_->Purge();
}

// Looks only at the thirsty queue; mates in the hold list don't count. An aircraft without a
// campaign object always counts as last.
bool TankerBrain::IsLastOfFlight(VuEntity* aircraft) {
  for (VuEntity* member : Members(thirstyList_.get())) {
    if (member != aircraft && SameFlight(member, aircraft)) return false;
  }
  return true;
}

bool TankerBrain::IsQueued(VuEntity* aircraft) {
  if (thirstyList_ == nullptr || holdList_ == nullptr || aircraft == nullptr) return false;
  return QueuePosition(aircraft) >= 0 || InHoldList(aircraft);
}

// A remote receiver is never made tankee while a local one waits behind it: those ahead of the
// first local one (or the asking aircraft) go to the hold list with their flight, or leave.
void TankerBrain::SetThirsty(VuEntity* aircraft) {
  // Does nothing while a tankee is set, so a receiver being served is not displaced.
  if (tankee_ != nullptr || aircraft == nullptr || !LocalTanker()) return;
  LogRefuel("SetThirsty tankee - %d - flags %x local %d", aircraft);
  for (VuEntity* entry : Members(thirstyList_.get())) {
    if (entry->IsLocal() || entry == aircraft) {
      SetTankee(dynamic_cast<AircraftClass*>(entry));
      break;
    }
    // If a remote mate R1 is queued ahead of the local L1 and L1 asks, R1 is moved to the hold
    // list and L1 becomes tankee. A remote aircraft of another flight instead releases everyone
    // held so far.
    if (SameFlight(entry, aircraft)) {
      AddToHoldList(entry);
    } else {
      FlushHoldList();
    }
    RemoveFromQueue(entry);
  }
  // No tankee results if the queue ran out or the chosen entry is not an AircraftClass; the tanker
  // then goes back to idle.
  if (tankee_ != nullptr) {
    tankerFlags &= ~kDoneRefueling;
    tankeeRefuelAltitude = RefuelAltitudeOf(tankee_);
  } else {
    ReleaseTankeeTarget();
    tankerFlags &= ~(kBusy | kDoneRefueling);
  }
  LogRefuel("SetThirsty done - %d - flags %x local %d", aircraft);
}

void TankerBrain::CallNext() {
  // Each pass either removes an unusable head and tries again, or leaves the loop, so it ends at
  // the latest when the queue is empty.
  for (;;) {
    VuListIterator walk(thirstyList_.get());
    auto* head = dynamic_cast<AircraftClass*>(walk.GetFirst());
    if (head == nullptr) {
      if (VuEntity* first = walk.GetFirst(); first != nullptr) {
        // An entry that is not an AircraftClass cannot be the tankee, so it is taken off the list
        // directly.
        thirstyList_->Remove(first);
        continue;
      }
      break;
    }
    if (head->IsDead() || head->OnGround()) {
      RemoveFromQueue(head);
      continue;
    }
    const float range = static_cast<float>(std::hypot(head->XPos() - self->XPos(), head->YPos() - self->YPos()));
    if (FarAndBehind(head, range)) {
      SendTanker(head, TankerCode::done, 1.0f);
      RemoveFromQueue(head);
      continue;
    }
    // Read before kBusy is set below. A new track is requested only when the tanker was idle, not
    // when one receiver directly follows another.
    const bool wasIdle = (tankerFlags & (kBusy | kDoneRefueling)) == 0;
    SetTankee(head);
    tankeeRefuelAltitude = RefuelAltitudeOf(head);
    tankerFlags = (tankerFlags & ~kClearedToContact) | kBusy;
    if (wasIdle) newTrackNeeded = true;
    LogRefuel("CallNext tankee - %d - flags %x local %d", head);
    if (!LocalTanker()) return;
    SendTanker(head, TankerCode::clearedToContact, 0.0f);
    int position = 0;
    for (VuEntity* member : Members(thirstyList_.get())) {
      // The head has position 0 and was already cleared to contact, so only those behind it are
      // told their number.
      if (position > 0) SendTanker(member, TankerCode::queuePosition, static_cast<float>(position));
      ++position;
    }
    if (InGame() && head->OwnerId() != self->OwnerId()) SendOwnership(SessionFlying(head));
    return;
  }
  // Called every idle frame: the hand-back is asked again only while it has not arrived after a
  // while, not in every frame.
  if (!LocalTanker() || !InGame()) return;
  const VU_TIME now = gSimElapsedMs.load();
  // After a request at 10000 ms the next can go out at 15000 ms.
  if (handBackTime_ != 0 && now - handBackTime_ < kHandBackRetryMs) return;
  VuGameEntity* game = vuLocalSessionEntity->Game();
  if (game->OwnerId() == vuLocalSessionEntity->Id()) return;
  SendOwnership(vuDatabase != nullptr ? vuDatabase->Find(game->OwnerId()) : nullptr);
  // 0 means never asked, so a clock reading of 0 is stored as 1.
  handBackTime_ = now != 0 ? now : 1;
}

void TankerBrain::DoneRefueling() {
  if (airframe != nullptr) airframe->flags &= ~AirframeClass::Refueling;
  turnPending = false;
  // DriveDrogue does not reel the hose while kFuelFlowing is set, so it must be cleared for the
  // drogue to pull back. kBusy and the tankee stay until ClearTankee.
  tankerFlags &= ~(kFuelFlowing | kPrecontactCleared);
  tankerFlags |= kDoneRefueling;
  turnArmed = true;
  headsUpGiven = false;
  LogRefuel("Done refueling - %d - flags %x local %d", tankee_);
}
