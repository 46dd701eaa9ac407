// The points of a score kind by the game type, and the event texts by event kind and game type.
#include <array>
#include <atomic>

#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/evaluation/EvaluationLocal.h"
#include "campaign/files/CampaignText.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"

namespace {

// Null until SetInstantActionScorer is called. It is atomic so that setting it and scoring an
// event may happen on different threads.
std::atomic<InstantActionScorer> gInstantActionScorer{nullptr};

// Entries per event kind: instant action and dogfight, then tactical engagement and campaign.
constexpr std::array<std::array<int16_t, 2>, 23> kEventEntries{{
    {1767, 1767}, {1754, 1704}, {1753, 1703}, {1755, 1705}, {1750, 1700}, {1751, 1701}, {1757, 1707}, {1758, 1708},
    {1759, 1709}, {1752, 1702}, {1760, 1710}, {1761, 1711}, {1762, 1712}, {1765, 1715}, {1763, 1713}, {1764, 1714},
    {1766, 1716}, {1770, 1720}, {1771, 1721}, {1772, 1722}, {1773, 1723}, {1724, 1724}, {1725, 1725},
}};

}  // namespace

namespace evaluation_local {

// Appends without checking for duplicates and takes no lock, so a caller sharing the list between
// threads must guard it. The event is kept whether or not the log shows debug lines.
void FileEvent(std::vector<EvalEvent>& list, const EvalEvent& event) {
  LogPrint(LogCat::campaign, LogLevel::debug, "Event: @%s: %s", TimeText(event.time).c_str(), event.text);
  list.push_back(event);
}

bool InDogfight() { return LocalGameType() == GameType::dogfight; }

std::string TimeText(uint32_t time) { return GetTimeString(time, true); }

}  // namespace evaluation_local

void SetInstantActionScorer(InstantActionScorer scorer) { gInstantActionScorer.store(scorer); }

// Kind 8 earns a point; kinds 9, 18 and 20 to 23 cost one; the rest give 0. The evaluation is told
// that scores changed only when the points are not 0.
int ScoreDogfight(int kind) {
  LogPrint(LogCat::campaign, LogLevel::trace, "ScoreDogfight %d %d\n", kind, 0);
  int points = 0;
  if (kind == 8) points = 1;
  if (kind == 9 || kind == 18 || (kind >= 20 && kind <= 23)) points = -1;
  if (points != 0) {
    if (MissionEvaluationClass* evaluation = TheMissionEvaluation()) evaluation->NoteScoresChanged();
  }
  return points;
}

// The argument matters only for kinds 10, 12 and 13. Kind 10 gives 0 for an argument of 0, 2 for
// 49 and 4 for 50; with an argument of 2, kind 12 gives 5 and kind 13 gives -12.
int ScoreCampaignEvent(int kind, int argument) {
  switch (kind) {
    case 0: return -1;
    case 3: case 4: return 10;
    case 5: return 2;
    case 6: return 1;
    case 7: return -2;
    case 8: return 4;
    case 9: return -15;
    case 10: return argument > 49 ? 4 : (argument <= 0 ? 0 : 2);
    case 11: return -10;
    case 12: return argument + 3;
    case 13: return -10 - argument;
    case 14: return 2;
    case 15: return -8;
    case 16: case 17: return 2;
    case 18: return -25;
    case 19: return -15;
    case 20: case 21: case 22: case 23: return -25;
    case 25: return -15;
    default: return 0;  // 1, 2, 24 and unknown kinds
  }
}

// The game type is read at each call, and the argument is ignored in a dogfight. Other game types
// score 0.
int ScoreEvent(int kind, int argument) {
  switch (LocalGameType()) {
    case GameType::instantAction:
      // Loaded once into a local, so the pointer tested is the one called even if another thread
      // replaces it in between.
      if (InstantActionScorer scorer = gInstantActionScorer.load()) return scorer(kind, argument);
      NotBuiltYet("IAScore");
      return 0;
    case GameType::dogfight:
      return ScoreDogfight(kind);
    case GameType::tacticalEngagement:
    case GameType::campaign:
      return ScoreCampaignEvent(kind, argument);
    default:
      return 0;
  }
}

// The first column serves instant action and dogfight, the second everything else: kind 1 gives
// 1754 in a dogfight and 1704 in a campaign. Kinds outside 0 to 22 give 0.
int EvalEventEntry(int kind, int gameType) {
  if (kind < 0 || static_cast<size_t>(kind) >= kEventEntries.size()) return 0;
  const bool quick = gameType == GameType::instantAction || gameType == GameType::dogfight;
  return kEventEntries[static_cast<size_t>(kind)][quick ? 0 : 1];
}

// The wording follows the local game type at the time of the call, so the same kind can read
// differently in another game.
std::string EvalEventText(int kind, const std::vector<std::string>& arguments) {
  const std::string text = IndexedString(EvalEventEntry(kind, LocalGameType()));
  return SubstituteText(EvalEvent::kTextSize - 1, text, arguments);
}
