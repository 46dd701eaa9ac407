// The support brains' registration: the brain makers of the FAC and tanker kinds, and the
// controllers' hooks that the tanker and FAC messages reach the brains through.
#include "sim/ai/support/SupportBrains.h"

#include <cmath>
#include <memory>

#include "campaign/entities/CampBase.h"
#include "sim/ai/brain/BrainRegistration.h"
#include "sim/ai/support/FACBrain.h"
#include "sim/ai/support/TankerBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vu/core/VuLinkedList.h"

namespace {

// The brain gets a plain pointer to the airframe, which stays owned by the aircraft.
std::unique_ptr<SimBrain> MakeFacBrain(AircraftClass* aircraft) {
  return std::make_unique<FACBrain>(aircraft, aircraft->theAirframe.get());
}

std::unique_ptr<SimBrain> MakeTankerBrain(AircraftClass* aircraft) {
  return std::make_unique<TankerBrain>(aircraft, aircraft->theAirframe.get());
}

// Null comes back for a null entity, for anything but an aircraft, and for an aircraft whose brain
// is missing or is no DigitalBrain. The functions below rely on that one test.
DigitalBrain* BrainOf(VuEntity* entity) {
  auto* aircraft = dynamic_cast<AircraftClass*>(entity);
  return aircraft != nullptr ? dynamic_cast<DigitalBrain*>(aircraft->theBrain.get()) : nullptr;
}

// The receiver's steps (ReceiverAction) on the machine that owns it.
void ReceiverStep(VuEntity* receiver, VuEntity* tanker, int step, float value) {
  DigitalBrain* brain = BrainOf(receiver);
  if (brain == nullptr) return;
  switch (step) {
    case ReceiverAction::startApproach:
      // A null tanker leaves the id stored earlier in place. The id is set before SetTanker runs,
      // so that call already finds the new one.
      if (tanker != nullptr) brain->tankerId = tanker->Id();
      brain->SetTanker();
      break;
    case ReceiverAction::pendingOnly:
      if (tanker != nullptr) brain->tankerId = tanker->Id();
      brain->atcFlags |= DigitalBrain::kRefuelForced;
      // Only a receiver with no tanker, or one that has finished, is moved to the vectoring stage.
      // One already further along keeps its stage, so a repeated message doesn't set it back.
      if (brain->refuelStatus == DigitalBrain::refNoTanker || brain->refuelStatus == DigitalBrain::refDone) {
        brain->refuelStatus = DigitalBrain::refVectorTo;
      }
      break;
    case ReceiverAction::requestFlag:
      if (tanker != nullptr) brain->tankerId = tanker->Id();
      // TankerBrain::TankeeReady reads this bit from the receiver's brain.
      brain->moreFlags |= SimBrain::kReadyForGas;
      break;
    case ReceiverAction::endRefuel:
      brain->EndRefueling();
      // Only a value of exactly 1 also withdraws the clearance and the forced request, after which
      // ReceiverPending answers false. With any other value both bits stay as EndRefueling left
      // them.
      if (value == 1.0f) brain->atcFlags &= ~(DigitalBrain::kRefuelCleared | DigitalBrain::kRefuelForced);
      break;
    case ReceiverAction::cleared:
      brain->atcFlags |= DigitalBrain::kRefuelCleared;
      brain->refuelStatus = DigitalBrain::refRefueling;
      brain->tankerPosition = 0;
      break;
    // Rounding rather than truncating keeps a place that arrives as 1.9999 at 2.
    case ReceiverAction::position: brain->tankerPosition = static_cast<int>(std::lround(value)); break;
    default: break;
  }
}

bool ReceiverPending(VuEntity* receiver) {
  const DigitalBrain* brain = BrainOf(receiver);
  // Both are needed: the forced bit alone doesn't count as pending until a tanker id is known.
  return brain != nullptr && (brain->atcFlags & DigitalBrain::kRefuelForced) != 0 && brain->tankerId != VU_ID{};
}

float ReceiverQueuePosition(VuEntity* receiver) {
  const DigitalBrain* brain = BrainOf(receiver);
  // -1 marks an entity without such a brain, as 0 is a real value, set when the receiver is
  // cleared.
  return brain != nullptr ? static_cast<float>(brain->tankerPosition) : -1.0f;
}

bool TankerBusy(VuEntity* tanker) {
  const TankerBrain* brain = TankerBrainOf(tanker);
  return brain != nullptr && (brain->tankerFlags & TankerBrain::kBusy) != 0;
}

bool TankerKnows(VuEntity* tanker, VuEntity* receiver) {
  TankerBrain* brain = TankerBrainOf(tanker);
  return brain != nullptr && brain->IsQueued(receiver);
}

// The members of the receiver's flight (or the receiver alone).
template <class Visit>
void ForEachFlightMember(VuEntity* receiver, Visit visit) {
  auto* game = dynamic_cast<VortanEntity*>(receiver);
  auto* flight = game != nullptr ? dynamic_cast<CampBaseClass*>(game->GetCampaignObject()) : nullptr;
  if (flight == nullptr) {
    // With no flight to walk, the visitor gets the receiver as it is, even when null, so it has to
    // check what it is handed.
    visit(receiver);
    return;
  }
  for (int i = 0; i < flight->CountComponents(); ++i) {
    // Gaps in the component list are skipped rather than ending the walk.
    if (VuEntity* member = flight->GetComponentByIndex(i); member != nullptr) visit(member);
  }
}

// The tanker's steps (TankerAction) on the machines that know the tanker.
void TankerStep(VuEntity* tanker, VuEntity* receiver, int step) {
  TankerBrain* brain = TankerBrainOf(tanker);
  if (brain == nullptr) return;
  switch (step) {
    case TankerAction::resetCycle:
      // Nothing to reset: the request's members are queued by the lead's registration and the
      // hold list keeps those that have their fuel until the last of their flight is done.
      break;
    case TankerAction::thirsty: brain->SetThirsty(receiver); break;
    case TankerAction::registerFlight:
      ForEachFlightMember(receiver, [&](VuEntity* member) {
        // The cast drops null and anything that is no aircraft, which covers the lone-receiver
        // case of ForEachFlightMember.
        if (dynamic_cast<AircraftClass*>(member) != nullptr) brain->AddToQueue(member);
      });
      break;
    case TankerAction::startCycle:
      brain->AddToQueue(receiver);
      // The next receiver is called only when the tanker is neither busy nor finishing with one,
      // so a newcomer can't displace the aircraft being served. Otherwise it waits in the queue
      // until TankerBrain::FrameExec is idle and calls CallNext itself.
      if ((brain->tankerFlags & (TankerBrain::kBusy | TankerBrain::kDoneRefueling)) == 0) brain->CallNext();
      break;
    case TankerAction::reregister:
      // Place 0 is the aircraft being served, so it has to leave through DoneRefueling, which ends
      // its turn. Any other place is simply taken off the queue.
      if (brain->QueuePosition(receiver) == 0) {
        brain->DoneRefueling();
      } else {
        brain->RemoveFromQueue(receiver);
      }
      break;
    case TankerAction::clearBoom:
      // Only the present tankee can clear the boom; the same step for an aircraft still waiting
      // changes nothing.
      if (brain->Tankee() == receiver) brain->DoneRefueling();
      break;
    default: break;
  }
}

// The receiver's place as the message handler reads it: below 0 at the boom, 0 none, k waiting.
float TankerQueuePlace(VuEntity* tanker, VuEntity* receiver) {
  TankerBrain* brain = TankerBrainOf(tanker);
  const int index = brain != nullptr ? brain->QueuePosition(receiver) : -1;
  if (index < 0) return 0.0f;
  return index == 0 ? -1.0f : static_cast<float>(index);
}

float BoomDistance(VuEntity* tanker, VuEntity* receiver) {
  TankerBrain* brain = TankerBrainOf(tanker);
  auto* plane = dynamic_cast<AircraftClass*>(receiver);
  // The huge distance makes a missing tanker brain or aircraft read as far away, not as in
  // contact.
  if (brain == nullptr || plane == nullptr) return 1.0e9f;
  // The tankee has a tracked target entry whose range is used as it stands. For any other aircraft
  // the distance is worked out from the boom tip to the receptacle: an offset of 3, 4 and 12 gives
  // 13.
  if (brain->Tankee() == plane && brain->TankeeTarget() != nullptr) return brain->TankeeTarget()->LocalData()->range;
  float v[3];
  brain->ReceptacleOffset(plane, v);
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

bool BoomReady(VuEntity* tanker) {
  const TankerBrain* brain = TankerBrainOf(tanker);
  return brain != nullptr && (brain->tankerFlags & TankerBrain::kClearedToContact) != 0;
}

void SetBoomPoints(VuEntity* tanker, const float (&points)[12]) {
  TankerBrain* brain = TankerBrainOf(tanker);
  // Only a copy of a tanker that another machine owns takes the points. The local one keeps the
  // track it flies by.
  if (brain != nullptr && !tanker->IsLocal()) brain->TakeTrackPoints(points);
}

// The refuelling contact of an airframe (the flags' refuelling bit).
void SetContact(VuEntity* aircraft, bool on) {
  auto* plane = dynamic_cast<AircraftClass*>(aircraft);
  if (plane == nullptr || plane->theAirframe == nullptr) return;
  if (on) {
    plane->theAirframe->flags |= AirframeClass::Refueling;
  } else {
    plane->theAirframe->flags &= ~AirframeClass::Refueling;
  }
}

// The FAC's continuation steps (FacAction) on the machine where the FAC is local.
void FacStep(VuEntity* fac, VuEntity* fighter, int kind, bool flag) {
  FACBrain* brain = FACBrainOf(fac);
  if (brain == nullptr) return;
  switch (kind) {
    case FacAction::accept: brain->AcceptWaitingFighter(fighter); break;
    // The flag picks the list: set, the fighter goes to the waiting ones (1), from which accept
    // can take it; clear, it joins the working fighters (0).
    case FacAction::consider: brain->AddFighter(fighter, flag ? 1 : 0); break;
    case FacAction::release: brain->RemoveFighter(fighter, 0); break;
    case FacAction::giveTarget: brain->ReportTarget(fighter); break;
    // Going on is answered with the damage report on the target unit, not with a new target.
    case FacAction::goOn: brain->ReportBDA(fighter); break;
    case FacAction::endWork: brain->ReleaseAllFighters(); break;
    default: break;
  }
}

// A fighter's side of the dialogue: the FAC it works with, and the target it was given.
void FacState(VuEntity* aircraft, int change, VuEntity* partner, VuEntity* target) {
  DigitalBrain* brain = BrainOf(aircraft);
  if (brain == nullptr) return;
  switch (change) {
    case FacChange::accepted:
      // The partner and the checked-in bit are set together here and cleared together below, so
      // that neither is left standing without the other.
      brain->facAircraft = partner;
      brain->moreFlags |= DigitalBrain::kCheckedInWithFac;
      break;
    case FacChange::checkedOut:
    case FacChange::released:
    case FacChange::turnedAway:
      brain->facAircraft = nullptr;
      brain->moreFlags &= ~DigitalBrain::kCheckedInWithFac;
      break;
    case FacChange::targetAssigned:
      // An assignment without a target leaves the fighter's present one alone.
      if (target != nullptr) brain->SetTargetFromEntity(target);
      break;
    default: break;
  }
}

bool OnFacList(VuEntity* fac) { return SimDriver.SimDfaclist != nullptr && SimDriver.SimDfaclist->Find(fac) != nullptr; }

void FacList(VuEntity* fac, bool add) {
  if (SimDriver.SimDfaclist == nullptr || fac == nullptr) return;
  if (add) {
    // Looking first keeps a FAC from being listed twice when it is added again.
    if (SimDriver.SimDfaclist->Find(fac) == nullptr) SimDriver.SimDfaclist->LooseInsert(fac);
  } else {
    SimDriver.SimDfaclist->Remove(fac);
  }
}

int BrainMission(VuEntity* aircraft) {
  const DigitalBrain* brain = BrainOf(aircraft);
  return brain != nullptr ? brain->missionType : 0;
}

VuEntity* PlayerFac(VuEntity* player) {
  const DigitalBrain* brain = BrainOf(player);
  return brain != nullptr ? brain->facAircraft : nullptr;
}

VuEntity* FacPartner(VuEntity* player) {
  // For a player flying the FAC the partner is its current fighter, which may be null; for anyone
  // else it is the FAC they are checked in with.
  if (const FACBrain* fac = FACBrainOf(player); fac != nullptr) return fac->CurrentFighter();
  return PlayerFac(player);
}

VuEntity* FacListEntry(VuEntity* player, int list, int index) {
  FACBrain* fac = FACBrainOf(player);
  return fac != nullptr ? fac->ListEntry(list, index) : nullptr;
}

int FacListCount(VuEntity* player, int list) {
  FACBrain* fac = FACBrainOf(player);
  return fac != nullptr ? fac->ListCount(list) : 0;
}

}  // namespace

void RegisterSupportBrains() {
  SetBrainMaker(SimBrain::kFAC, &MakeFacBrain);
  SetBrainMaker(SimBrain::kTanker, &MakeTankerBrain);
}

// The hooks are plain functions that hold no state: each finds the brain anew from the entity it
// is given, so a brain may be replaced between two calls.
void AddSupportBrainControllerHooks(ControllerHooks& hooks) {
  hooks.receiverStep = &ReceiverStep;
  hooks.receiverPending = &ReceiverPending;
  // This reads the place stored in the receiver's own brain, while tankerPosition below asks the
  // tanker's queue. The two use different codes for being served and for not being queued.
  hooks.queuePosition = &ReceiverQueuePosition;
  hooks.tankerBusy = &TankerBusy;
  hooks.tankerKnows = &TankerKnows;
  hooks.tankerStep = &TankerStep;
  hooks.tankerPosition = &TankerQueuePlace;
  hooks.boomDistance = &BoomDistance;
  hooks.boomReady = &BoomReady;
  hooks.setBoomPoints = &SetBoomPoints;
  hooks.setDoor = &SetContact;
  hooks.facStep = &FacStep;
  hooks.facState = &FacState;
  hooks.onFacList = &OnFacList;
  hooks.facList = &FacList;
  hooks.brainMission = &BrainMission;
  // Outside the class this name means the free function, which needs no FAC brain.
  hooks.nearBattalion = &FriendlyBattalionNear;
  hooks.playerFac = &PlayerFac;
  hooks.facPartner = &FacPartner;
  hooks.facListEntry = &FacListEntry;
  hooks.facListCount = &FacListCount;
}
