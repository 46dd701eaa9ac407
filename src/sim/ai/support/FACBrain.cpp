// The forward air controller's fighters: check-in and acceptance, check-out and release, the
// first assignment of a new current fighter, and the FAC messages the brain sends.
#include "sim/ai/support/FACBrain.h"

#include "campaign/entities/CampBase.h"
#include "campaign/units/base/Unit.h"
#include "sim/aircraft/Aircraft.h"
#include "vortlib/entities/AcceptFilters.h"
#include "vortlib/entities/TailInsertList.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuIterator.h"

// Null for a null entity, for one that is not an aircraft, and for an aircraft whose brain is
// missing or of another kind, so callers need only one test.
FACBrain* FACBrainOf(VuEntity* entity) {
  auto* aircraft = dynamic_cast<AircraftClass*>(entity);
  return aircraft != nullptr ? dynamic_cast<FACBrain*>(aircraft->theBrain.get()) : nullptr;
}

FACBrain::FACBrain(AircraftClass* aircraft, AirframeClass* frame) : DigitalBrain(aircraft, frame) {
  kind_ = kFAC;
  // Fighters enter both lists through the explicit LooseInsert calls below. Each Register here is
  // matched by an Unregister in the destructor.
  fighterList_ = std::make_unique<ReferencedTailInsertList>("facfighter", &AcceptNoneFilter);
  fighterList_->Register();
  waitList_ = std::make_unique<ReferencedTailInsertList>("facwait", &AcceptNoneFilter);
  waitList_->Register();
  auto* flight = dynamic_cast<UnitClass*>(self->GetCampaignObject());
  // Without a campaign flight, or with a flight that has no target, targetUnit_ stays null and
  // targetStrength is not set here.
  if (CampBaseClass* target = flight != nullptr ? flight->GetTarget() : nullptr; target != nullptr) {
    SetTargetUnit(target);
    targetStrength = VehicleCount(target);
  }
}

FACBrain::~FACBrain() {
  // The references held on the current fighter and the target unit are given back through the
  // setters; the lists are unregistered before they are destroyed.
  SetCurrentFighter(nullptr);
  fighterList_->Unregister();
  waitList_->Unregister();
  fighterList_.reset();
  waitList_.reset();
  SetTargetUnit(nullptr);
}

// The brain holds one reference on its target unit. The new unit is referenced and stored before
// the old one is let go, so the member never points at a unit already released; setting the same
// unit again leaves the count alone.
void FACBrain::SetTargetUnit(CampBaseClass* unit) {
  if (unit == targetUnit_) return;
  if (unit != nullptr) VuReferenceEntity(unit);
  CampBaseClass* old = targetUnit_;
  targetUnit_ = unit;
  if (old != nullptr) VuDeReferenceEntity(old);
}

// Takes a reference of its own, apart from list membership, so the current fighter can still be
// examined after it has left the lists.
void FACBrain::SetCurrentFighter(VuEntity* fighter) {
  if (fighter == currentFighter_) return;
  if (fighter != nullptr) VuReferenceEntity(fighter);
  VuEntity* old = currentFighter_;
  currentFighter_ = fighter;
  if (old != nullptr) VuDeReferenceEntity(old);
}

// Any number other than 0 selects the wait list, so the public look-ups check for 0 or 1 first.
ReferencedTailInsertList* FACBrain::List(int list) const { return list == 0 ? fighterList_.get() : waitList_.get(); }

// Counts along the list from its head; a negative index or one past the end gives null.
VuEntity* FACBrain::ListEntry(int list, int index) {
  if (list != 0 && list != 1) return nullptr;
  VuListIterator walk(List(list));
  int i = 0;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext(), ++i) {
    if (i == index) return entity;
  }
  return nullptr;
}

int FACBrain::ListCount(int list) { return list == 0 || list == 1 ? List(list)->Count() : 0; }

bool FACBrain::InList(int list, VuEntity* fighter) {
  return fighter != nullptr && (list == 0 || list == 1) && List(list)->Find(fighter) != nullptr;
}

VuEntity* FACBrain::Head(int list) { return ListEntry(list, 0); }

void FACBrain::SendFac(VuEntity* about, VuEntity* sender, uint32_t code, VU_ID target, float delayMs,
                       const float (&data)[4]) {
  VuTargetEntity* game = LocalGameTarget();
  // With no game to address, or no subject or sender, the message is silently dropped.
  if (game == nullptr || about == nullptr || sender == nullptr) return;
  auto* message = new FACMsg(about->Id(), game, true);
  message->from = sender->Id();
  message->code = code;
  message->target = target;
  message->timeToLive = delayMs;
  for (int i = 0; i < 4; ++i) message->values[i] = data[i];
  VortanSendMessage(message, true);
}

void FACBrain::AddFighter(VuEntity* fighter, int waitList) {
  if (fighter == nullptr) return;
  const float none[4] = {};
  if (waitList != 0) {
    // A fighter put on the wait list is sent nothing; its acceptance goes out when
    // AcceptWaitingFighter moves it over.
    if (!InList(1, fighter)) waitList_->LooseInsert(fighter);
    return;
  }
  // A fighter checking in again keeps its place instead of standing in the list twice.
  if (!InList(0, fighter)) fighterList_->LooseInsert(fighter);
  SendFac(fighter, self, FacCode::accepted, VU_ID{}, kCheckInDelay, none);
  // Bit 0 of assignmentMade is set by FrameExec once a first fighter has been handled. From then
  // on a newcomer is told at once when there is no target unit; before that, FrameExec gives the
  // answer.
  if ((assignmentMade & 1) != 0 && targetUnit_ == nullptr) {
    SendFac(fighter, self, FacCode::targetLost, VU_ID{}, kNoTargetAfterCheckIn, none);
  }
}

void FACBrain::AcceptWaitingFighter(VuEntity* fighter) {
  if (!InList(1, fighter)) return;
  const float none[4] = {};
  // The fighter joins the accepted list before it leaves the wait list, so it is never out of both
  // in between.
  if (!InList(0, fighter)) fighterList_->LooseInsert(fighter);
  waitList_->Remove(fighter);
  SendFac(fighter, self, FacCode::accepted, VU_ID{}, kCheckInDelay, none);
  if ((assignmentMade & 1) != 0) SendFac(fighter, self, FacCode::targetLost, VU_ID{}, kNoTargetAfterCheckIn, none);
}

void FACBrain::RemoveFighter(VuEntity* fighter, int waitList) {
  if (fighter == nullptr) return;
  if (waitList != 0) {
    waitList_->Remove(fighter);
    return;
  }
  const float none[4] = {};
  // Leaving the list and losing the current place may each drop a reference, yet SendFac still
  // needs the fighter's id, so an extra one is held until the message is sent.
  VuReferenceEntity(fighter);
  fighterList_->Remove(fighter);
  // The head is taken after the removal: with A and B in the list, A's check-out makes B current.
  // An empty list gives null, and FrameExec then picks the next fighter to check in.
  SetCurrentFighter(Head(0));
  SendFac(fighter, self, FacCode::turnedAway, VU_ID{}, kCheckInDelay, none);
  VuDeReferenceEntity(fighter);
}

void FACBrain::ReleaseAllFighters() {
  const float none[4] = {};
  for (int list : {1, 0}) {
    // The loop takes the head afresh each time, so it ends only because the fighter is removed
    // below. The wait list is emptied first, then the accepted fighters.
    while (VuEntity* fighter = Head(list)) {
      VuReferenceEntity(fighter);
      // Here the message is about this brain's aircraft and comes from the fighter, the reverse of
      // the other calls. The extra reference keeps the fighter valid through the send and the
      // removal.
      SendFac(self, fighter, FacCode::released, VU_ID{}, 0.0f, none);
      List(list)->Remove(fighter);
      VuDeReferenceEntity(fighter);
    }
  }
  SetCurrentFighter(nullptr);
}

void FACBrain::FrameExec(SimTargetEntry* targetList, SimTargetEntry* target) {
  // A current fighter deleted meanwhile has left the lists with the database; the next one takes
  // over as after a check-out.
  if (currentFighter_ != nullptr && currentFighter_->VuState() != VU_MEM_ACTIVE) SetCurrentFighter(nullptr);
  // Runs only while there is no current fighter, so a fighter promoted here gets its target or the
  // no-target answer once, not every frame.
  if (currentFighter_ == nullptr) {
    if (VuEntity* fighter = Head(0); fighter != nullptr) {
      SetCurrentFighter(fighter);
      // Set whether or not a target is found, since AddFighter and AcceptWaitingFighter only need
      // to know that the first fighter has been dealt with.
      assignmentMade |= 1;
      if (VuEntity* object = NextTarget(); object != nullptr) {
        SendTargetMessage(fighter, object, kAssignDelay);
      } else {
        const float none[4] = {};
        SendFac(fighter, self, FacCode::targetLost, VU_ID{}, kAnswerDelay, none);
      }
    }
  }
  // The ordinary pilot logic runs every frame, after any change of current fighter.
  DigitalBrain::FrameExec(targetList, target);
}
