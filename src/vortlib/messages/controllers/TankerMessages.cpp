// Air refuelling: each step between a tanker T and a receiver A is voiced on every machine; the
// machines that own the tanker or the receiver update their brains.
#include <cmath>

#include "app/log/LogFile.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/MessageChecks.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioHooks.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kFlightSlots = 4;
// Below this distance, and with the boom ready, a receiver gets call 41 instead of 157.
constexpr float kContactDistance = 500.0f;  // feet
constexpr uint32_t kBoomCallTimeToLive = 2000;

VuEntity* Find(VU_ID id) { return id != vuNullId && vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr; }
VortanEntity* Game(VuEntity* entity) { return dynamic_cast<VortanEntity*>(entity); }
bool IsAirplane(VuEntity* entity) { return Game(entity) != nullptr && Game(entity)->IsAirplane(); }

// Handles one step in two stages: the first voices it and updates mainly the receiver, the second
// updates the tanker's queue, door and boom. Process has checked that both parties exist and have
// brains, so neither is tested for null here.
class Refuelling {
 public:
  Refuelling(VuEntity* tanker, VuEntity* receiver, const TankerMsg& message)
      : t_(tanker), a_(receiver), message_(message), flight_(radiohooks::CampaignObject(receiver)),
        playerReceiver_(receiver == radiohooks::PlayerVehicle()) {}

  void FirstStage();
  void SecondStage();

 private:
  // Call n from X to Y, on this machine; the player's own calls only with his own chatter on.
  void Call(int number, VuEntity* from, VuEntity* to, std::initializer_list<std::pair<int, int>> words = {}) {
    // Only calls spoken by the player's aircraft can be suppressed; the tanker's calls to it go
    // through.
    if (from == a_ && playerReceiver_ && !OwnChatterOn()) return;
    RadioChatterMsg* call = CreateRadioCall(to, from, number, LocalSessionTarget());
    for (const auto& [index, value] : words) call->words[index] = static_cast<int16_t>(value);
    SendRadioChatter(call);
  }
  void Acknowledge() { SendAcknowledgeCall(a_, t_, LocalSessionTarget()); }
  void Light(int state) {
    if (playerReceiver_) controllerhooks::RefuelLight(state);
  }
  bool TankerOnGround() const { return Game(t_)->OnGround(); }
  template <class Visit>
  void ForEachMember(Visit visit) {
    // A receiver without a flight counts as a flight of one. Otherwise slots 0 to 3 are visited
    // and empty ones skipped.
    if (flight_ == nullptr) {
      visit(a_);
      return;
    }
    for (int slot = 0; slot < kFlightSlots; ++slot) {
      if (VuEntity* member = campaignhooks::ComponentBySlot(flight_, slot)) visit(member);
    }
  }
  // The aircraft in slot 0 leads, and so does one without a flight.
  bool Leads() { return flight_ == nullptr || campaignhooks::ComponentSlot(flight_, a_) == 0; }

  void Request();
  void Done();
  void ClearedToContact();
  void QueuePosition();

  VuEntity* t_;
  VuEntity* a_;
  const TankerMsg& message_;
  VuEntity* flight_;
  bool playerReceiver_;
};

void Refuelling::FirstStage() {
  switch (message_.code) {
    case TankerCode::request: Request(); break;
    case TankerCode::request2:
      Call(169, a_, t_);
      // A tanker on the ground hears the call but does not react. The second stage has no case for
      // this code, so nothing more follows.
      if (TankerOnGround()) return;
      controllerhooks::ReceiverStep(a_, t_, ReceiverAction::requestFlag, message_.value);
      Acknowledge();
      break;
    case TankerCode::done: Done(); break;
    case TankerCode::contact:
      controllerhooks::SetDoor(a_, true);
      if (IsAirplane(t_)) {
        controllerhooks::SetDoor(t_, true);
        Call(44, t_, a_);
      }
      Light(2);
      break;
    case TankerCode::disconnect:
      if (IsAirplane(t_)) Call(31, t_, a_);
      Light(3);
      break;
    case TankerCode::clearedToContact:
      ClearedToContact();
      if (IsAirplane(t_)) Call(157, t_, a_);
      Light(0);
      break;
    case TankerCode::precontact:
      if (IsAirplane(t_)) Call(41, t_, a_);
      Light(1);
      ClearedToContact();
      break;
    case TankerCode::hold:
      if (IsAirplane(t_)) Call(193, t_, a_);
      break;
    case TankerCode::fuelCount:
      // The fuel figure goes into word 2, rounded to the nearest whole number: 12.6 is spoken as
      // 13.
      if (IsAirplane(t_)) Call(29, t_, a_, {{0, -1}, {1, -1}, {2, static_cast<int>(std::lround(message_.value))}});
      break;
    case TankerCode::doorClosed:
      controllerhooks::SetDoor(a_, false);
      if (IsAirplane(t_)) Call(47, t_, a_);
      Light(3);
      break;
    case TankerCode::breakaway: Call(211, t_, a_); break;
    case TankerCode::queuePosition: QueuePosition(); break;
    // The boom positions (code 11) have no voice and are handled in the second stage alone.
    default: break;
  }
}

void Refuelling::Request() {
  Call(174, a_, t_);
  if (TankerOnGround()) return;
  // Read once before the loop, so that all members get the same answer even if a step below
  // changes the tanker's state.
  const bool busy = controllerhooks::TankerBusy(t_);
  ForEachMember([&](VuEntity* member) {
    // Each member's brain is updated by the machine that owns it.
    if (!member->IsLocal()) return;
    controllerhooks::ReceiverStep(member, t_, busy ? ReceiverAction::pendingOnly : ReceiverAction::startApproach,
                                  message_.value);
    controllerhooks::TankerStep(t_, member, TankerAction::resetCycle);
  });
  controllerhooks::TankerStep(t_, a_, TankerAction::thirsty);
  // A receiver the tanker already knows is only acknowledged. This must be tested before the
  // second stage, which registers the flight and would make the answer true.
  if (controllerhooks::TankerKnows(t_, a_)) {
    Acknowledge();
    return;
  }
  SecondStage();
}

void Refuelling::Done() {
  if (TankerOnGround()) {
    Call(51, a_, t_);
    return;
  }
  // Read before the refuelling is ended, because that step may change the position that the calls
  // below depend on.
  const float old = controllerhooks::QueuePosition(a_);
  controllerhooks::ReceiverStep(a_, t_, ReceiverAction::endRefuel, message_.value);
  // Value 1 is what this block itself sends to the members. Letting it in again would make each of
  // those messages send further ones without end. With a flight of four and nobody else queued,
  // four messages go out, one of them to the receiver itself.
  if (message_.value != 1.0f) {
    bool othersQueued = false;
    ForEachMember([&](VuEntity* member) { othersQueued = othersQueued || (member != a_ && controllerhooks::TankerKnows(t_, member)); });
    if (!othersQueued) ForEachMember([&](VuEntity* member) { SendTankerMessage(t_, member, TankerCode::done, 1.0f); });
  }
  // Only a receiver that was not waiting, with a position of 0 or less, is voiced: value 2 is its
  // own call and an acknowledgement, value 0 the tanker's call. One at position 3 leaves silently.
  if (message_.value == 2.0f && old <= 0.0f) {
    Call(51, a_, t_);
    Acknowledge();
  } else if (message_.value == 0.0f && old <= 0.0f) {
    Call(47, t_, a_);
  }
}

void Refuelling::ClearedToContact() {
  controllerhooks::ReceiverStep(a_, t_, ReceiverAction::cleared, message_.value);
  controllerhooks::TankerStep(t_, a_, TankerAction::thirsty);
}

void Refuelling::QueuePosition() {
  // The receiver's owner starts the approach here if the tanker belongs to another machine and
  // nothing is pending yet, so that the position below reaches a receiver already on its way.
  if (a_->IsLocal() && !t_->IsLocal() && !controllerhooks::ReceiverPending(a_)) {
    controllerhooks::ReceiverStep(a_, t_, ReceiverAction::startApproach, message_.value);
  }
  // The position travels as a float and is rounded, so 1.6 becomes 2.
  controllerhooks::ReceiverStep(a_, t_, ReceiverAction::position, std::round(message_.value));
}

// Does nothing unless both parties are airplanes. For a request it is entered from Request, for
// the other codes from Process.
void Refuelling::SecondStage() {
  if (!IsAirplane(t_) || !IsAirplane(a_)) return;
  switch (message_.code) {
    case TankerCode::request: {
      const bool leads = Leads();
      // The whole flight must be registered before the positions of its members are asked for
      // below.
      if (leads) controllerhooks::TankerStep(t_, a_, TankerAction::registerFlight);
      auto place = [&](VuEntity* member) {
        const float p = controllerhooks::TankerPosition(t_, member);
        // A negative position means the member is called in now, a positive one that it waits, and
        // 0 does nothing. The call goes to the whole game, so only the tanker's owner may send it.
        // At 499 feet with the boom ready it is 41, at 500 feet 157.
        if (p < 0.0f && t_->IsLocal()) {
          const bool atBoom = controllerhooks::BoomDistance(t_, member) < kContactDistance && controllerhooks::BoomReady(t_);
          RadioChatterMsg* call = CreateRadioCall(member, t_, atBoom ? 41 : 157, LocalGameTarget());
          call->timeToLive = kBoomCallTimeToLive;
          SendRadioChatter(call);
        } else if (p > 0.0f) {
          if (member == a_) Acknowledge();
          // The acknowledgement is local to each machine, but the position is a game message and
          // must come from one machine only.
          if (t_->IsLocal()) SendTankerMessage(t_, member, TankerCode::queuePosition, p);
        }
      };
      // A lead's request places every member; another member's request places only that aircraft
      // and starts the tanker's cycle.
      if (leads) {
        ForEachMember(place);
      } else {
        place(a_);
        if (t_->IsLocal()) controllerhooks::TankerStep(t_, a_, TankerAction::startCycle);
      }
      break;
    }
    case TankerCode::done:
      // A receiver still known to the tanker is registered again; otherwise the boom is cleared.
      // Values 0 and 1 leave the tanker's brain alone here.
      if (message_.value == 2.0f) {
        controllerhooks::TankerStep(t_, a_, controllerhooks::TankerKnows(t_, a_) ? TankerAction::reregister : TankerAction::clearBoom);
      }
      break;
    case TankerCode::disconnect:
    // This is the tanker's door. The receiver's is closed in the first stage, and only for code 9.
    case TankerCode::doorClosed: controllerhooks::SetDoor(t_, false); break;
    case TankerCode::boomPoints: controllerhooks::SetBoomPoints(t_, message_.positions); break;
    default: break;
  }
}

}  // namespace

TankerMsg::TankerMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
TankerMsg::TankerMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int TankerMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  VuEntity* tanker = Entity() != nullptr ? Entity() : Find(EntityId());
  VuEntity* plane = Find(receiver);
  if (Game(tanker) == nullptr || Game(plane) == nullptr || !controllerhooks::HasBrain(tanker) ||
      !controllerhooks::HasBrain(plane)) {
    return 0;
  }
  const bool party = SenderOwns(*this, tanker) || SenderOwns(*this, plane);
  if (!Admit(*this, party ? nullptr : "a refuelling step comes from the owner of the tanker or the receiver")) return 0;
  LogPrint(LogCat::refuel, LogLevel::trace, "TankerMsg %d %d -> %d", static_cast<int>(code),
           static_cast<int>(tanker->Id().num), static_cast<int>(plane->Id().num));
  Refuelling refuelling(tanker, plane, *this);
  refuelling.FirstStage();
  // A request is left out because Request runs the second stage itself, and only when the tanker
  // is airborne and does not know the receiver yet; running it here too would place the flight
  // twice.
  if (code != TankerCode::request) refuelling.SecondStage();
  return 0;
}

// A missing game or receiver drops the step silently. A null tanker is sent as the null id, which
// Process ignores. The positions stay zero, as only the code and value are filled in.
void SendTankerMessage(VuEntity* tanker, VuEntity* receiver, uint32_t code, float value) {
  VuTargetEntity* game = LocalGameTarget();
  if (game == nullptr || receiver == nullptr) return;
  auto* message = new TankerMsg(tanker != nullptr ? tanker->Id() : vuNullId, game, true);
  message->receiver = receiver->Id();
  message->code = code;
  message->value = value;
  VortanSendMessage(message, false);
}
