/*
 * Decides on the receiving machine whether a radio call reaches the local player, and queues what
 * does for the voice manager. Process runs in a fixed order: a silent speaker ends the call, the
 * voice is picked, FindListener settles who listens, an own-side call without an addressee may be
 * given one, and HearingOf turns the parties into flags and a priority. The helpers keep no state
 * between calls; they read the local session, the radio settings, the database and the hooks. A
 * call that ends up without flags is not queued.
 */
#include "vortlib/messages/base/RadioMessages.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "app/CommandLine.h"
#include "app/log/LogFile.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioHooks.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr uint32_t kSilencedSpeaker = 0x800;

namespace Flag {
// The values are combined with |= and go to QueueChatter as one number, so each must stay a
// distinct single bit.
enum : int { playerFlight = 0x01, addressedInPackage = 0x02, inPackage = 0x04, teamCall = 0x08, near = 0x10,
             everyone = 0x20, tacan = 0x40 };
}

// Null for a null entity and for a library entity that is no game entity; the helpers below rely
// on that instead of testing twice.
VortanEntity* Game(VuEntity* entity) { return dynamic_cast<VortanEntity*>(entity); }

VuEntity* Find(VU_ID id) { return id != vuNullId && vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr; }

// -1 stands for no team. Two unknown parties would compare equal, so the team comparisons in this
// namespace and in Process test the party for null first.
int TeamOf(VuEntity* entity) {
  const VortanEntity* game = Game(entity);
  return game != nullptr ? game->GetTeam() : -1;
}

// Height is left out, and the result stays squared, so callers compare it with a squared range:
// offsets of 3 and 4 give 25, to be held against 5 * 5.
double Distance2(const VuEntity* a, const VuEntity* b) {
  const double dx = a->XPos() - b->XPos(), dy = a->YPos() - b->YPos();
  return dx * dx + dy * dy;
}

// The campaign unit of a party: a sim object's campaign object, a campaign entity itself.
VuEntity* CampaignUnitOf(VuEntity* entity) {
  const VortanEntity* game = Game(entity);
  if (game == nullptr) return nullptr;
  if (game->IsCampaignEntity()) return entity;
  return game->IsSimEntity() ? radiohooks::CampaignObject(entity) : nullptr;
}

// Accepts null, so HearingOf can pass a missing addressee or player flight; the hook is asked
// about flights only.
VuEntity* PackageOf(VuEntity* unit) {
  const VortanEntity* game = Game(unit);
  return game != nullptr && game->IsFlight() ? radiohooks::Package(unit) : nullptr;
}

// The voice a player chose, of the session of the local game that flies the speaker.
int PlayerVoice(VuEntity* speaker, int fallback) {
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (game == nullptr) return fallback;
  VuSessionsIterator sessions(game);
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    auto* session = dynamic_cast<VortanSessionEntity*>(entity);
    // Sessions are matched by the id of the entity they fly, and the first match wins; without one
    // the voice sent with the call stays.
    if (session != nullptr && session->PlayerEntityId() == speaker->Id()) return session->Voice();
  }
  return fallback;
}

// A speaker that says nothing: dead, a silenced aircraft, or the player with his own chatter off.
bool SpeakerSilent(const VortanEntity* speaker, VuEntity* s) {
  // An unknown speaker is not silent. Leaving here also keeps a null s from being compared with a
  // null player vehicle further down.
  if (speaker == nullptr) return false;
  if (speaker->IsDead()) return true;
  if (speaker->IsAirplane() && (radiohooks::SimFlags(s) & kSilencedSpeaker) != 0) return true;
  return s == radiohooks::PlayerVehicle() && !OwnChatterOn();
}

// Who hears a call on this machine: the player's flight P and the listener L (the player's
// vehicle, or the player's squadron in the menus of a campaign with menu chatter).
struct Listener {
  VuEntity* P = nullptr;
  VuEntity* L = nullptr;
};

// The listener; no value when the call is heard (the caller goes on), else the answer.
std::optional<int> FindListener(const VortanSessionEntity& local, VuEntity* a, VuEntity* s, Listener* listener) {
  const int flyState = local.GetFlyState();
  listener->P = local.PlayerFlight();
  listener->L = local.PlayerEntity();
  // Outside a campaign this is false, so a player who is not flying then hears only calls
  // addressed to his own entity.
  const bool menuComms = LocalGameType() == GameType::campaign && MenuChatterOn() && !gCommandLine.noUIComms;
  if (flyState != FlyState::flying && menuComms) listener->L = local.PlayerSquadron();
  VuEntity* L = listener->L;
  // Tested before the null check, so a player in the menus without menu chatter gets 0 and not -1,
  // even when he has no entity.
  if (!(flyState == FlyState::flying || menuComms || (L != nullptr && a == L))) return 0;
  if (L == nullptr) return -1;
  const double range = gRadioSettings.radioRange;
  // An unknown speaker skips the range test. The comparison is strict: with a range of 100, a
  // speaker at exactly 100 (10000 against 10000) is still heard.
  if (s != nullptr && Distance2(L, s) > range * range) return -1;
  if (!radiohooks::VoiceManagerRuns()) return 0;
  return std::nullopt;
}

// A call of the listener's side without an addressee is addressed by its message's recipient
// kind: the package's lead (1), the player's flight (2) or the listener (3), whose callsign and
// call number become the first two words. Whether an addressee was chosen.
bool AddressByRecipientKind(int messageNumber, const Listener& listener, VuEntity** a, int16_t* said) {
  // True means only that the kind was 1, 2 or 3. The addressee can still be null, when there is no
  // player flight, package or first element, and the words then keep what the sender put in them.
  VuEntity* P = listener.P;
  VuEntity* L = listener.L;
  switch (radiohooks::RecipientKind(messageNumber)) {
    case 1:
      if (VuEntity* package = P != nullptr ? radiohooks::Package(P) : nullptr) {
        *a = radiohooks::PackageElement(package, 0);
        if (*a != nullptr) {
          said[0] = static_cast<int16_t>(radiohooks::FlightCallsign(*a));
          said[1] = static_cast<int16_t>(GetCallNumberWord(radiohooks::FlightCallNumber(*a), -1));
        }
      }
      return true;
    case 2:
      *a = P;
      if (P != nullptr) {
        said[0] = static_cast<int16_t>(radiohooks::FlightCallsign(P));
        said[1] = static_cast<int16_t>(GetCallNumberWord(radiohooks::FlightCallNumber(P), -1));
      }
      return true;
    case 3:
      *a = L;
      if (P != nullptr) {
        const VortanEntity* game = Game(L);
        said[0] = static_cast<int16_t>(radiohooks::FlightCallsign(P));
        // A listener that is no game entity has no pilot slot, so slot 0 is used.
        said[1] = static_cast<int16_t>(radiohooks::PilotCallNumber(P, game != nullptr ? game->GetPilotSlot() : 0));
      }
      return true;
    default: return false;
  }
}

// How the listener hears a call: the flags of the voice queue and the priority.
struct Hearing {
  int flags = 0;
  int priority = 0;
  bool airbaseSpeaker = false;  // an airbase that is no TACAN station never speaks
};

Hearing HearingOf(const Listener& listener, VuEntity* a, VuEntity* s, bool addresseeChosen, bool speakerIsPlayer,
                  int audience) {
  VuEntity* P = listener.P;
  VuEntity* L = listener.L;
  const int listenerTeam = TeamOf(L);
  const double nearRange = gRadioSettings.nearRange;
  VuEntity* A = addresseeChosen ? CampaignUnitOf(a) : nullptr;
  VuEntity* S = CampaignUnitOf(s);
  VuEntity *packageA = nullptr, *packageS = nullptr, *packageP = nullptr;
  const int gameType = LocalGameType();
  // In these two game types all three packages stay null, so neither package flag can be set.
  if (gameType != GameType::instantAction && gameType != GameType::dogfight) {
    packageA = PackageOf(A);
    packageS = PackageOf(S);
    packageP = PackageOf(P);
  }
  Hearing hearing;
  // The test for P matters: without a player flight and without an addressee's unit, both are null
  // and would match.
  hearing.priority = (P != nullptr && A == P) || L == a || L == s || speakerIsPlayer ? 1 : 0;
  int& flags = hearing.flags;
  if (P != nullptr && (A == P || S == P)) flags |= Flag::playerFlight;
  // The null test keeps two parties without a package from counting as one package. An addressee
  // in the player's package gives 0x02 and 0x04 together (0x06); if only the speaker is in it, the
  // branch below gives 0x04 alone.
  if (a != nullptr && packageA != nullptr && packageA == packageP && TeamOf(a) == listenerTeam) {
    flags |= Flag::addressedInPackage | Flag::inPackage;
  } else if (packageS != nullptr && packageS == packageP && s != nullptr && TeamOf(s) == listenerTeam) {
    flags |= Flag::inPackage;
  }
  // Only audience 1 makes a team call; 3 sets no flag by itself and depends on the other tests.
  if (audience == 1 && a != nullptr && TeamOf(a) == listenerTeam) flags |= Flag::teamCall;
  // Either party on the listener's side is enough, but the distance is that of the speaker, and it
  // must be strictly below the near range.
  if (s != nullptr && Distance2(L, s) < nearRange * nearRange &&
      ((a != nullptr && TeamOf(a) == listenerTeam) || TeamOf(s) == listenerTeam)) {
    flags |= Flag::near;
  }
  if (audience == 0) flags |= Flag::everyone;
  const bool tacanS = S != nullptr && radiohooks::IsTacanStation(S);
  // The TACAN test comes first, so an airbase that is also a station goes on. The early return
  // leaves the flags half built, which does no harm because Process checks airbaseSpeaker before
  // it reads them.
  if (S != nullptr && !tacanS && radiohooks::IsAirbase(S)) {
    hearing.airbaseSpeaker = true;
    return hearing;
  }
  if (tacanS || (A != nullptr && radiohooks::IsTacanStation(A))) flags |= Flag::tacan;
  // A station call from the player's own package is raised to 1 even when no earlier test did so.
  if (packageS != nullptr && packageS == packageP && (flags & Flag::tacan) != 0) hearing.priority = 1;
  return hearing;
}

}  // namespace

RadioChatterMsg::RadioChatterMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}

RadioChatterMsg::RadioChatterMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int RadioChatterMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  VortanSessionEntity* local = LocalSession();
  VuEntity* s = Find(speakerId);
  VuEntity* a = Entity() != nullptr ? Entity() : Find(EntityId());
  const VortanEntity* speaker = Game(s);
  // Comes before the session check, so a silent speaker answers 0 even without a local session.
  if (SpeakerSilent(speaker, s)) return 0;
  if (local == nullptr) return -1;
  const bool speakerIsPlayer = speaker != nullptr && speaker->IsEntityFlagSet(LocalFlag::flownByPlayer);
  int voice = voiceId;
  // In the menus with menu chatter off, the voice id that came with the message is kept.
  if ((local->GetFlyState() != FlyState::menus || MenuChatterOn()) && speakerIsPlayer) voice = PlayerVoice(s, voice);
  Listener listener;
  if (const std::optional<int> answer = FindListener(*local, a, s, &listener)) return *answer;

  // AddressByRecipientKind and CallWanted may rewrite the words, so they work on a copy and the
  // message keeps what it was sent with.
  int16_t said[kWords];
  std::copy(std::begin(words), std::end(words), said);
  bool addresseeChosen = a != nullptr;
  if (a == nullptr && s != nullptr && TeamOf(s) == TeamOf(listener.L)) {
    const double nearRange = gRadioSettings.nearRange;
    // Four times the square is twice the range: a near range of 1000 gives 4000000, which is 2000
    // squared.
    if (Distance2(listener.L, s) > 4.0 * nearRange * nearRange) return -1;
    addresseeChosen = AddressByRecipientKind(messageNumber, listener, &a, said);
  }
  const Hearing hearing = HearingOf(listener, a, s, addresseeChosen, speakerIsPlayer, audience);
  if (hearing.airbaseSpeaker) return -1;
  int flags = hearing.flags;
  // Leaves before CallWanted, so that hook can add the near flag to a call that already has one
  // but cannot revive a call without any.
  if (flags == 0) return 0;
  // Held in a separate int because CallWanted may replace the number; the log and the queue both
  // take the replaced one.
  int number = messageNumber;
  if (radiohooks::CallWanted(&number, said)) flags |= Flag::near;
  LogPrint(LogCat::voice, LogLevel::debug, "Queuing Chatter Message ID: %d\n", number);
  radiohooks::QueueChatter(voice, number, said, vuxGameTime.load() + timeToLive, flags, hearing.priority, speakerId,
                           a != nullptr ? a->Id() : vuNullId);
  return 0;
}

// Only trailing zeros are cut, as a zero between words holds its slot: 5, 0, 7 followed by zeros
// gives 3, and ten zeros give 0.
uint8_t RadioChatterMsg::WordsInUse() const {
  uint8_t used = kWords;
  while (used > 0 && words[used - 1] == 0) --used;
  return used;
}

VoiceDataMsg::VoiceDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::voice, entityId, target, loopback) {}

VoiceDataMsg::VoiceDataMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::voice, senderId, targetId) {}
