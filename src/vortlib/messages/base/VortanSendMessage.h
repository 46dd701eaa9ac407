#pragma once
// The one send path of the game's messages.
//
// VortanSendMessage(message, reliable) takes the message over: it either posts it (PostVuMessage,
// after which the queues own it) or deletes it.
//   1. Radio chatter with a number outside 0..367: "Bad radio message" (LogError) and
//      "Dropping Chatter Message ID: %d" (voice, warn); deleted.
//   2. Radio chatter whose speaker is in the local entity database is sent only when some session
//      of the local game has a player (entity, else squadron, else flight) on a side no worse than
//      friendly to the speaker (relation at most 2), and some session's player lies within radio
//      range (1,822,800 ft horizontally) of the speaker; the two need not be the same session.
//      Otherwise it is deleted without a word.
//   3. reliable asks for reliable transmission.
//   4. The statistics count it (below); 5. it is posted.
//
// Statistics: messages sent; bytes of reliable, of send-now (out of band) and of all messages, per
// second of game time and since the last reset (every 60 s); once a second, for a reliable
// send-now message to another session (not of type 30) after more than 5 seconds, the averages
// are logged: "Avgreliable %d, Avgoob %d, Avgtotal %d mescount %d" (vu, trace).
//
// Called from every thread; the statistics are atomics, posting takes the library lock.
#include <cstdint>
#include <vector>

class VortanMessage;
class RadioChatterMsg;

void VortanSendMessage(VortanMessage* message, bool reliable);

// Where one session's player is and on which team.
struct ChatterListener {
  double x = 0.0, y = 0.0;
  int team = 0;
};
// The radio range of chatter, feet.
inline constexpr double kChatterRadioRange = 1822800.0;
// Step 2's rule: some listener friendly to the speaker's team and some listener in range.
bool ChatterCanBeHeard(double speakerX, double speakerY, int speakerTeam, const std::vector<ChatterListener>& listeners,
                       int (*relations)(int team, int otherTeam));

// The campaign's relation between two teams (GetRelations); without one every team is friendly.
void SetTeamRelationsHook(int (*relations)(int team, int otherTeam));
using TeamRelationsHook = int (*)(int team, int otherTeam);
TeamRelationsHook CurrentTeamRelationsHook();
// The relation of a team to another by that hook: up to 3 friendly, above hostile; 0 without it.
int TeamRelations(int team, int otherTeam);

struct GameSendStatistics {
  uint32_t messages, reliableSecond, reliableTotal, sendNowSecond, sendNowTotal, allSecond, allTotal, seconds,
      lastSecondBoundary;
};
GameSendStatistics GameSendStatisticsNow();
void ResetGameSendStatistics();
