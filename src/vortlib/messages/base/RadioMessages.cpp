#include "vortlib/messages/base/RadioMessages.h"

#include <algorithm>
#include <iterator>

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
enum : int { playerFlight = 0x01, addressedInPackage = 0x02, inPackage = 0x04, teamCall = 0x08, near = 0x10,
             everyone = 0x20, tacan = 0x40 };
}

VortanEntity* Game(VuEntity* entity) { return dynamic_cast<VortanEntity*>(entity); }

VuEntity* Find(VU_ID id) { return id != vuNullId && vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr; }

int TeamOf(VuEntity* entity) {
  const VortanEntity* game = Game(entity);
  return game != nullptr ? game->GetTeam() : -1;
}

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
    if (session != nullptr && session->PlayerEntityId() == speaker->Id()) return session->Voice();
  }
  return fallback;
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
  if (speaker != nullptr) {
    if (speaker->IsDead()) return 0;
    if (speaker->IsAirplane() && (radiohooks::SimFlags(s) & kSilencedSpeaker) != 0) return 0;
    if (s == radiohooks::PlayerVehicle() && !OwnChatterOn()) return 0;
  }
  if (local == nullptr) return -1;
  const int flyState = local->GetFlyState();
  int voice = voiceId;
  if ((flyState != FlyState::menus || MenuChatterOn()) && speaker != nullptr &&
      speaker->IsEntityFlagSet(LocalFlag::flownByPlayer)) {
    voice = PlayerVoice(s, voice);
  }
  VuEntity* P = local->PlayerFlight();
  VuEntity* L = local->PlayerEntity();
  const bool menuComms = LocalGameType() == GameType::campaign && MenuChatterOn() && !gCommandLine.noUIComms;
  if (flyState != FlyState::flying && menuComms) L = local->PlayerSquadron();
  if (!(flyState == FlyState::flying || menuComms || (L != nullptr && a == L))) return 0;
  if (L == nullptr) return -1;
  const double range = gRadioSettings.radioRange, nearRange = gRadioSettings.nearRange;
  if (s != nullptr && Distance2(L, s) > range * range) return -1;
  if (!radiohooks::VoiceManagerRuns()) return 0;

  int16_t said[kWords];
  std::copy(std::begin(words), std::end(words), said);
  const int listenerTeam = TeamOf(L);
  bool addresseeChosen = a != nullptr;
  if (a == nullptr && s != nullptr && TeamOf(s) == listenerTeam) {
    if (Distance2(L, s) > 4.0 * nearRange * nearRange) return -1;
    switch (radiohooks::RecipientKind(messageNumber)) {
      case 1:
        if (VuEntity* package = P != nullptr ? radiohooks::Package(P) : nullptr) {
          a = radiohooks::PackageElement(package, 0);
          if (a != nullptr) {
            said[0] = static_cast<int16_t>(radiohooks::FlightCallsign(a));
            said[1] = static_cast<int16_t>(GetCallNumberWord(radiohooks::FlightCallNumber(a), -1));
          }
        }
        addresseeChosen = true;
        break;
      case 2:
        a = P;
        if (P != nullptr) {
          said[0] = static_cast<int16_t>(radiohooks::FlightCallsign(P));
          said[1] = static_cast<int16_t>(GetCallNumberWord(radiohooks::FlightCallNumber(P), -1));
        }
        addresseeChosen = true;
        break;
      case 3:
        a = L;
        if (P != nullptr) {
          const VortanEntity* listener = Game(L);
          said[0] = static_cast<int16_t>(radiohooks::FlightCallsign(P));
          said[1] = static_cast<int16_t>(radiohooks::PilotCallNumber(P, listener != nullptr ? listener->GetPilotSlot() : 0));
        }
        addresseeChosen = true;
        break;
      default:
        break;
    }
  }
  VuEntity* A = addresseeChosen ? CampaignUnitOf(a) : nullptr;
  VuEntity* S = CampaignUnitOf(s);
  VuEntity *packageA = nullptr, *packageS = nullptr, *packageP = nullptr;
  const int gameType = LocalGameType();
  if (gameType != GameType::instantAction && gameType != GameType::dogfight) {
    packageA = PackageOf(A);
    packageS = PackageOf(S);
    packageP = PackageOf(P);
  }
  const bool speakerIsPlayer = speaker != nullptr && speaker->IsEntityFlagSet(LocalFlag::flownByPlayer);
  int priority = (P != nullptr && A == P) || L == a || L == s || speakerIsPlayer ? 1 : 0;
  int flags = 0;
  if (P != nullptr && (A == P || S == P)) flags |= Flag::playerFlight;
  if (a != nullptr && packageA != nullptr && packageA == packageP && TeamOf(a) == listenerTeam) {
    flags |= Flag::addressedInPackage | Flag::inPackage;
  } else if (packageS != nullptr && packageS == packageP && s != nullptr && TeamOf(s) == listenerTeam) {
    flags |= Flag::inPackage;
  }
  if (audience == 1 && a != nullptr && TeamOf(a) == listenerTeam) flags |= Flag::teamCall;
  if (s != nullptr && Distance2(L, s) < nearRange * nearRange &&
      ((a != nullptr && TeamOf(a) == listenerTeam) || TeamOf(s) == listenerTeam)) {
    flags |= Flag::near;
  }
  if (audience == 0) flags |= Flag::everyone;
  const bool tacanS = S != nullptr && radiohooks::IsTacanStation(S);
  if (S != nullptr && !tacanS && radiohooks::IsAirbase(S)) return -1;
  if (tacanS || (A != nullptr && radiohooks::IsTacanStation(A))) flags |= Flag::tacan;
  if (packageS != nullptr && packageS == packageP && (flags & Flag::tacan) != 0) priority = 1;
  if (flags == 0) return 0;
  int number = messageNumber;
  if (radiohooks::CallWanted(&number, said)) flags |= Flag::near;
  LogPrint(LogCat::voice, LogLevel::debug, "Queuing Chatter Message ID: %d\n", number);
  radiohooks::QueueChatter(voice, number, said, vuxGameTime.load() + timeToLive, flags, priority, speakerId,
                           a != nullptr ? a->Id() : vuNullId);
  return 0;
}

uint8_t RadioChatterMsg::WordsInUse() const {
  uint8_t used = kWords;
  while (used > 0 && words[used - 1] == 0) --used;
  return used;
}

VoiceDataMsg::VoiceDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::voice, entityId, target, loopback) {}

VoiceDataMsg::VoiceDataMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::voice, senderId, targetId) {}
