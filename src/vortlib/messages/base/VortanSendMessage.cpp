/*
 * Sends game messages: a radio call that is misnumbered or that nobody could hear is deleted, and
 * the rest are marked reliable if asked, counted and posted. VortanSendMessage takes the message
 * over, so a caller must not use it afterwards. The counters behind the traffic summary are
 * separate atomics, advanced by each message that is not refused; no timer closes a second, only
 * the next send does.
 */
#include "vortlib/messages/base/VortanSendMessage.h"

#include <atomic>

#include "app/Version.h"
#include "app/log/LogFile.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr uint8_t kSendCampaignMsg = 30;
// Which messages the per-second summary speaks of: 3, the reliable ones sent at once.
constexpr int kSummaryFilter = 3;

std::atomic<int (*)(int, int)> gRelations{nullptr};

// CloseSecond clears the per-second sums at each boundary, while the totals run on until more than
// 60 seconds have been counted.
struct Counters {
  std::atomic<uint32_t> messages{0}, reliableSecond{0}, reliableTotal{0}, sendNowSecond{0}, sendNowTotal{0},
      allSecond{0}, allTotal{0}, seconds{0}, lastSecondBoundary{0};
};
Counters gCounters;


// The players of the local game's sessions, each where its entity (or unit) is.
std::vector<ChatterListener> LocalGameListeners() {
  std::vector<ChatterListener> listeners;
  if (vuLocalSessionEntity == nullptr || vuLocalSessionEntity->Game() == nullptr) return listeners;
  // Held until the function returns, over the whole walk; the positions and teams are copied out,
  // so the list can be used after the release.
  const VuScopedLock hold;
  VuSessionsIterator sessions(vuLocalSessionEntity->Game());
  for (VuEntity* session = sessions.GetFirst(); session != nullptr; session = sessions.GetNext()) {
    VuEntity* player = SessionPlayerPlace(static_cast<VuSessionEntity*>(session));
    if (player != nullptr) listeners.push_back(ChatterListener{player->XPos(), player->YPos(), EntityTeam(player)});
  }
  return listeners;
}

// Step 2 of the send path: false when the call can be dropped unheard.
bool ChatterHeard(const RadioChatterMsg& chatter) {
  // In doubt the call is sent: without a database or a known speaker there is no place to measure
  // from.
  if (vuDatabase == nullptr) return true;
  VuEntity* speaker = vuDatabase->Find(chatter.speakerId);
  if (speaker == nullptr) return true;
  return ChatterCanBeHeard(speaker->XPos(), speaker->YPos(), EntityTeam(speaker), LocalGameListeners(), &TeamRelations);
}

// Step 1: true when the call was refused (and deleted).
bool RefusedChatter(VortanMessage* message) {
  if (message->Type() != RadioChatterMsg::kType) return false;
  const auto* chatter = static_cast<const RadioChatterMsg*>(message);
  // The number is checked first, so a misnumbered call is dropped without gathering the listeners.
  if (chatter->messageNumber < RadioChatterMsg::kMessageCount) {
    if (ChatterHeard(*chatter)) return false;
  } else {
    LogError("Bad radio message", __LINE__, "Vortmesg", kBuildDate);
    LogPrint(LogCat::voice, LogLevel::warn, "Dropping Chatter Message ID: %d \n", chatter->messageNumber);
  }
  delete message;
  return true;
}

bool SummaryMayBeWritten(const VortanMessage& message) {
  const bool reliable = message.IsReliable();
  const bool sendNow = (message.Flags() & VU_OUT_OF_BAND_MSG_FLAG) != 0;
  switch (kSummaryFilter) {
    case 0: return true;
    case 1: return reliable;
    case 2: return sendNow;
    default: return reliable && sendNow;
  }
}

// The sums overlap: a reliable message of size 40 that is sent at once adds 40 to the reliable,
// the send-now and the overall counters.
void CountMessage(const VortanMessage& message) {
  Counters& c = gCounters;
  const uint32_t size = static_cast<uint32_t>(message.Size());
  c.messages.fetch_add(1);
  if (message.IsReliable()) {
    c.reliableSecond.fetch_add(size);
    c.reliableTotal.fetch_add(size);
  }
  if ((message.Flags() & VU_OUT_OF_BAND_MSG_FLAG) != 0) {
    c.sendNowSecond.fetch_add(size);
    c.sendNowTotal.fetch_add(size);
  }
  c.allSecond.fetch_add(size);
  c.allTotal.fetch_add(size);
}

void CloseSecond(const VortanMessage& message) {
  Counters& c = gCounters;
  const VU_TIME now = vuxGameTime.load();
  // With the boundary at 0, a message at 900 closes nothing and one at 2500 does, so a counted
  // second can span more than 1000 ms.
  if (now - c.lastSecondBoundary.load() <= 1000) return;
  // At least 1 after the increment, so the averages below never divide by zero.
  const uint32_t seconds = c.seconds.fetch_add(1) + 1;
  if (SummaryMayBeWritten(message) && message.Target() != vuLocalSessionEntity && seconds > 5 &&
      message.Type() != kSendCampaignMsg) {
    LogPrint(LogCat::vu, LogLevel::trace, "Avgreliable %u, Avgoob %u, Avgtotal %u mescount %u \n",
             c.reliableTotal.load() / seconds, c.sendNowTotal.load() / seconds, c.allTotal.load() / seconds,
             c.messages.load());
  }
  c.reliableSecond = 0;
  c.sendNowSecond = 0;
  c.allSecond = 0;
  c.lastSecondBoundary = now;
  // Reached at the 61st count: the totals and their divisor restart together so that the averages
  // stay consistent, while the message count runs on.
  if (seconds > 60) {
    c.seconds = 0;
    c.reliableTotal = 0;
    c.sendNowTotal = 0;
    c.allTotal = 0;
  }
}

}  // namespace

// An empty list gives false, so a call from a known speaker is dropped when no player of the game
// has a place. The range comparison is strict.
bool ChatterCanBeHeard(double speakerX, double speakerY, int speakerTeam, const std::vector<ChatterListener>& listeners,
                       int (*relations)(int team, int otherTeam)) {
  bool friendFound = false, inRange = false;
  for (const ChatterListener& listener : listeners) {
    if (!friendFound && relations(listener.team, speakerTeam) <= 2) friendFound = true;
    const double dx = listener.x - speakerX, dy = listener.y - speakerY;
    if (!inRange && dx * dx + dy * dy < kChatterRadioRange * kChatterRadioRange) inRange = true;
    if (friendFound && inRange) return true;
  }
  return false;
}

void SetTeamRelationsHook(int (*relations)(int team, int otherTeam)) { gRelations.store(relations); }
TeamRelationsHook CurrentTeamRelationsHook() { return gRelations.load(); }

int TeamRelations(int team, int otherTeam) {
  // Loaded once, so the pointer tested is the one called. Without a hook the answer is 0, which
  // ChatterCanBeHeard counts as friendly because it is at most 2.
  int (*const relations)(int, int) = gRelations.load();
  return relations != nullptr ? relations(team, otherTeam) : 0;
}

void VortanSendMessage(VortanMessage* message, bool reliable) {
  if (message == nullptr || RefusedChatter(message)) return;
  // Must come before CountMessage, which reads the reliable flag to choose its counters; posting
  // comes last, while the message can still be read here.
  if (reliable) message->RequestReliableTransmit();
  CountMessage(*message);
  CloseSecond(*message);
  PostVuMessage(message);
}

GameSendStatistics GameSendStatisticsNow() {
  const Counters& c = gCounters;
  return GameSendStatistics{c.messages,     c.reliableSecond, c.reliableTotal, c.sendNowSecond,    c.sendNowTotal,
                            c.allSecond,    c.allTotal,       c.seconds,       c.lastSecondBoundary};
}

void ResetGameSendStatistics() {
  Counters& c = gCounters;
  for (std::atomic<uint32_t>* counter : {&c.messages, &c.reliableSecond, &c.reliableTotal, &c.sendNowSecond,
                                         &c.sendNowTotal, &c.allSecond, &c.allTotal, &c.seconds, &c.lastSecondBoundary}) {
    counter->store(0);
  }
}
