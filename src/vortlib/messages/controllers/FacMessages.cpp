// The forward air controller's dialogue: every step is voiced on each machine, and the machine
// that owns the party a step is addressed to (R) moves the dialogue on in that party's brain.
#include <cmath>

#include "app/PlayerOptions.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/MessageChecks.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioHooks.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Milliseconds added to the step's own time to live when a described target turns out to be gone:
// a step of 5000 is answered with 15000.
constexpr float kRetryTimeToLive = 10000.0f;
constexpr uint32_t kDescribeWithoutMarker = 0x100;  // player options' sim flags
constexpr int kFacMission = 19;

// A null id or an absent database gives null, so callers need only test the result.
VuEntity* Find(VU_ID id) { return id != vuNullId && vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr; }
// Null both for a null entity and for one of another class, which lets Process use it as a type
// check.
VortanEntity* Game(VuEntity* entity) { return dynamic_cast<VortanEntity*>(entity); }
bool IsAirplane(VuEntity* entity) { return Game(entity) != nullptr && Game(entity)->IsAirplane(); }
// True on the owning machine alone. Every machine runs the same step, so this test keeps a brain
// change from being made more than once.
bool LocalAirplane(VuEntity* entity) { return entity != nullptr && entity->IsLocal() && IsAirplane(entity); }

VuEntity* SessionPlayerAircraft(VuEntity* session) {
  auto* game = dynamic_cast<VortanSessionEntity*>(session);
  return game != nullptr ? game->PlayerEntity() : nullptr;
}

// Handles one message and lives only while Process runs, since it keeps a reference to that
// message. Process makes sure that Q exists and is a game entity; R may be null, as in a check-out
// without an addressee.
class Dialogue {
 public:
  Dialogue(VuEntity* r, VuEntity* q, const FACMsg& message) : r_(r), q_(q), message_(message) {}
  void Run();

 private:
  // Step n spoken by X to Y: X's pilot voice, Y's name then X's, on this machine. The player's own
  // step is said only on autopilot mode 2 or with his own chatter on (both, for codes 0 and 6).
  RadioChatterMsg* Say(int number, VuEntity* x, VuEntity* y, bool withTimeToLive = true) {
    if (x != nullptr && x == radiohooks::PlayerVehicle()) {
      const bool autopilot = radiohooks::AutopilotMode(x) == 2;
      const bool strict = message_.code == FacCode::checkIn || message_.code == FacCode::acknowledge;
      // With autopilot mode 2 and chatter off, code 0 stays silent while code 12 is spoken. The
      // null result is accepted by Send.
      if (strict ? !(autopilot && OwnChatterOn()) : !(autopilot || OwnChatterOn())) return nullptr;
    }
    // The call goes to the local session because each machine creates its own while processing the
    // step; a call to the whole game would be heard once per machine.
    RadioChatterMsg* call = CreateRadioCall(y, x, number, LocalSessionTarget());
    call->audience = 3;
    // The time is cut to whole milliseconds. The calls numbered 101 pass false and carry 0.
    call->timeToLive = withTimeToLive ? static_cast<uint32_t>(message_.timeToLive) : 0;
    return call;
  }
  void Send(RadioChatterMsg* call, std::initializer_list<std::pair<int, int>> words = {}) {
    if (call == nullptr) return;
    for (const auto& [index, value] : words) call->words[index] = static_cast<int16_t>(value);
    SendRadioChatter(call);
  }
  float Value(int i) const { return message_.values[i]; }
  // Value 0 of exactly 1 marks the original on-station or off-station step. Copies from
  // Rebroadcast carry 0, which stops them from being sent round again.
  bool FirstSending() const { return Value(0) == 1.0f; }
  // Tells the aircraft of every other session of the game, airplanes of R's team, the step.
  void Rebroadcast(uint32_t code);

  void CheckIn();
  void OnStation();
  void OffStation();
  void Described();
  void MarkTarget();

  VuEntity* r_;
  VuEntity* q_;
  const FACMsg& message_;
};

// Voices are mostly made on every machine, while brain changes are guarded by ownership. Codes
// without a case do nothing.
void Dialogue::Run() {
  const bool rLocal = r_ != nullptr && r_->IsLocal();
  switch (message_.code) {
    case FacCode::checkIn: CheckIn(); break;
    case FacCode::accepted:
      if (LocalAirplane(r_)) controllerhooks::FacState(r_, FacChange::accepted, q_, nullptr);
      Send(Say(101, r_, q_, false));
      break;
    case FacCode::checkOut:
      // Without an addressee there is nobody to speak to, so Q's owner just resets Q's own brain.
      // With one, only R's machine voices the call and releases Q.
      if (r_ == nullptr) {
        if (q_->IsLocal()) controllerhooks::FacState(q_, FacChange::checkedOut, nullptr, nullptr);
      } else if (rLocal) {
        Send(Say(54, q_, r_));
        controllerhooks::FacStep(r_, q_, FacAction::release, false);
      }
      break;
    case FacCode::released:
      if (LocalAirplane(r_)) controllerhooks::FacState(r_, FacChange::released, nullptr, nullptr);
      Send(Say(101, q_, r_, false));
      break;
    case FacCode::turnedAway:
      if (LocalAirplane(r_)) controllerhooks::FacState(r_, FacChange::turnedAway, nullptr, nullptr);
      Send(Say(237, q_, r_));
      break;
    case FacCode::acknowledge: Send(Say(101, q_, r_, false)); break;
    case FacCode::noTarget: Send(Say(219, q_, r_)); break;
    case FacCode::onStation: OnStation(); break;
    case FacCode::offStation: OffStation(); break;
    case FacCode::requestTarget:
      Send(Say(188, q_, r_));
      // An R that is not an airplane answers by itself, as does an airplane in autopilot mode 2.
      // In another mode the call is heard but no target is given from here.
      if (rLocal && (!IsAirplane(r_) || radiohooks::AutopilotMode(r_) == 2)) {
        controllerhooks::FacStep(r_, q_, FacAction::giveTarget, false);
      }
      break;
    case FacCode::ready:
      Send(Say(186, q_, r_));
      if (rLocal) controllerhooks::FacStep(r_, q_, FacAction::goOn, false);
      break;
    case FacCode::targetLost:
      Send(Say(70, q_, r_));
      if (LocalAirplane(r_)) controllerhooks::FacState(r_, FacChange::targetLost, nullptr, nullptr);
      break;
    case FacCode::targetDescribed: Described(); break;
    case FacCode::attack:
      Send(Say(283, q_, r_), {{4, static_cast<int>(Value(0))}, {5, static_cast<int>(Value(1))}});
      break;
    case FacCode::correction: Send(Say(149, q_, r_), {{4, static_cast<int>(Value(0))}}); break;
    case FacCode::markTarget: MarkTarget(); break;
    default: break;
  }
}

void Dialogue::CheckIn() {
  if (r_ == nullptr || !r_->IsLocal()) return;
  // Value 0 of zero means R accepts at once and is the one who speaks. With any other value Q's
  // call is voiced and R's brain considers it; the last argument is true only for an airplane
  // outside autopilot mode 2.
  if (Value(0) == 0.0f) {
    Send(Say(101, r_, q_, false));
    controllerhooks::FacStep(r_, q_, FacAction::accept, false);
    return;
  }
  Send(Say(69, q_, r_));
  controllerhooks::FacStep(r_, q_, FacAction::consider, IsAirplane(r_) && radiohooks::AutopilotMode(r_) != 2);
}

// R must be a local game entity here: both callers return early otherwise, and Process has refused
// an R of another class.
void Dialogue::Rebroadcast(uint32_t code) {
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (game == nullptr) return;
  const int team = Game(r_)->GetTeam();
  VuSessionsIterator sessions(game);
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    // The caller has already done this machine's part.
    if (entity == vuLocalSessionEntity) continue;
    VuEntity* aircraft = SessionPlayerAircraft(entity);
    if (aircraft == nullptr || !IsAirplane(aircraft) || Game(aircraft)->GetTeam() != team) continue;
    const float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // R of this step becomes the sender of the copy. As this machine owns it, the copy passes the
    // ownership check in Process, and the machine owning the aircraft does the work there.
    SendFACMessage(aircraft, r_, code, vuNullId, message_.timeToLive, values);
  }
}

void Dialogue::OnStation() {
  if (r_ == nullptr || !r_->IsLocal()) return;
  // The step can reach a machine more than once, so Q is added only if it is not on the list yet.
  if (!controllerhooks::OnFacList(q_)) controllerhooks::FacList(q_, true);
  // Copies end here, with the list updated but nothing cleared, sent on or voiced.
  if (!FirstSending()) return;
  if (IsAirplane(r_)) controllerhooks::SetCleared(r_, true);
  Rebroadcast(FacCode::onStation);
  RadioChatterMsg* call = Say(74, r_, r_);
  // Say returns null when the player's own call is suppressed. Audience 1 replaces the usual 3.
  if (call != nullptr) call->audience = 1;
  Send(call, {{4, 0}});
}

void Dialogue::OffStation() {
  if (r_ == nullptr || !r_->IsLocal()) return;
  // Work ends only for the controller itself, where R and Q are the same airplane. In a copy R is
  // another session's aircraft, so this is skipped.
  if (IsAirplane(r_) && r_ == q_ && controllerhooks::BrainMission(r_) == kFacMission) {
    controllerhooks::FacStep(r_, q_, FacAction::endWork, false);
  }
  // Removal and the cleared state come before the first-sending test because copies must apply
  // them too.
  controllerhooks::FacList(q_, false);
  if (IsAirplane(q_)) controllerhooks::SetCleared(q_, false);
  if (!FirstSending()) return;
  Rebroadcast(FacCode::offStation);
  RadioChatterMsg* call = Say(75, r_, r_);
  if (call != nullptr) call->audience = 1;
  Send(call);
}

void Dialogue::Described() {
  // The option is this machine's own, so the wording can differ between players. Values 0, 120,
  // 340, 1 give words 4 to 6 as 120, 340, 1 with the flag set, and words 4 to 7 as 0, 120, 340, 1
  // without it.
  if ((gPlayerOptions.SimFlags & kDescribeWithoutMarker) != 0) {
    Send(Say(263, q_, r_), {{4, static_cast<int>(Value(1))}, {5, static_cast<int>(Value(2))}, {6, static_cast<int>(Value(3))}});
  } else {
    Send(Say(264, q_, r_), {{4, static_cast<int>(Value(0))}, {5, static_cast<int>(Value(1))},
                            {6, static_cast<int>(Value(2))}, {7, static_cast<int>(Value(3))}});
  }
  if (!LocalAirplane(r_)) return;
  VuEntity* target = Find(message_.target);
  const VortanEntity* game = Game(target);
  // The target may have died or left the database since it was described; a null id ends here as
  // well.
  if (game == nullptr || game->IsDead()) {
    const float none[4] = {};
    // The parties swap places: the answer is addressed to Q and sent by R, which this machine
    // owns.
    SendFACMessage(q_, r_, FacCode::noTarget, vuNullId, message_.timeToLive + kRetryTimeToLive, none);
    return;
  }
  controllerhooks::FacState(r_, FacChange::targetAssigned, nullptr, target);
}

void Dialogue::MarkTarget() {
  if (!LocalAirplane(r_)) return;
  VuEntity* target = Find(controllerhooks::DesignatedTarget(r_));
  // Without a designated target Q is told that it is lost, with a time to live of 0.
  if (target == nullptr) {
    const float none[4] = {};
    SendFACMessage(q_, r_, FacCode::targetLost, vuNullId, 0.0f, none);
    return;
  }
  int16_t x = 0, y = 0;
  Game(target)->GetLocation(&x, &y);
  const float near = controllerhooks::NearBattalion(target, Game(r_)->GetTeam()) ? 1.0f : 0.0f;
  // The order must match what Described reads. A target at 412, 530 near a battalion gives 0, 412,
  // 530, 1.
  const float values[4] = {0.0f, static_cast<float>(x), static_cast<float>(y), near};
  SendFACMessage(q_, r_, FacCode::targetDescribed, target->Id(), message_.timeToLive, values);
}

}  // namespace

FACMsg::FACMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
FACMsg::FACMsg(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int FACMsg::Process(bool flush) {
  if (flush) return 0;
  // Counted before the checks, so refused steps are included.
  CountProcessedMessage(kType);
  VuEntity* r = Entity() != nullptr ? Entity() : Find(EntityId());
  VuEntity* q = Find(from);
  if (Game(q) == nullptr) return 0;
  const bool party = SenderOwns(*this, q) || (r != nullptr && SenderOwns(*this, r));
  if (!Admit(*this, party ? nullptr : "a FAC step comes from the owner of a party to it")) return 0;
  // A missing R is allowed, but one that is not a game entity is refused, since the handlers use
  // R's team and type without testing again.
  if (r != nullptr && Game(r) == nullptr) return 0;
  Dialogue(r, q, *this).Run();
  return 0;
}

// R is the addressee and becomes the message's entity; a null R is sent as the null id. A null Q
// or a missing game drops the step silently. Loopback is on because this machine may own a party
// whose brain Process has to update.
void SendFACMessage(VuEntity* r, VuEntity* q, uint32_t code, VU_ID target, float timeToLive,
                    const float (&values)[4]) {
  VuTargetEntity* game = LocalGameTarget();
  if (game == nullptr || q == nullptr) return;
  auto* message = new FACMsg(r != nullptr ? r->Id() : vuNullId, game, true);
  message->from = q->Id();
  message->code = code;
  message->target = target;
  message->timeToLive = timeToLive;
  for (int i = 0; i < 4; ++i) message->values[i] = values[i];
  VortanSendMessage(message, false);
}

