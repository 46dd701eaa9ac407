#pragma once
// Instant action's scoring: the points of what the player fired and killed during a flight (the
// mission evaluation records them as they happen), and the table of the 12 best scores, kept
// scrambled in the global settings.
//
// The high-score block (436 bytes, little-endian):
// Offset  Size  Field
//   36 n    32  entry n's name, terminated (empty: a free entry), n = 0..11
//   36n+32   4  entry n's score (signed)
//      432   4  reset word: non-zero after loading clears the whole block
//
// Threads: the recording routines run wherever the evaluation registers an event and take the
// scores' lock; the table lives on the main thread.
#include <cstdint>
#include <string>
#include <vector>

struct HighScoreEntry {
  static constexpr size_t kNameSize = 32;
  char name[kNameSize] = {};
  int32_t score = 0;
};

struct HighScoreTable {
  static constexpr int kEntries = 12;
  static constexpr size_t kSize = 436;
  static constexpr uint8_t kScrambleSelector = 56;
  HighScoreEntry entries[kEntries];
  int32_t reset = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    for (HighScoreEntry& entry : entries) {
      io.Text(entry.name, sizeof entry.name);
      io.S32(entry.score);
    }
    io.S32(reset);
  }

  // The number of leading named entries whose score is at least the score (0..12): where a new
  // score goes, behind all equal ones.
  int Position(int32_t score) const;
  // Enters the score at its position (the last entry drops out); an empty name becomes one
  // space, a longer one is cut to 31 characters. The position, 12 when it does not enter.
  int Enter(int32_t score, const std::string& name);
};

// The table from the global settings (cleared when its reset word is set), and back.
HighScoreTable LoadHighScores();
void SaveHighScores(const HighScoreTable& table);

// The voice line for a score at a position of the table.
int HighScoreVoiceLine(int32_t score, int position);

// The number text with the separator between groups of three digits from the right; a minus
// sign in front stays in front.
std::string FormatThousands(const std::string& number, char separator);

// Points of a class by its visual ID (500 when the table lacks it).
int32_t ClassScorePoints(int classIndex);

// One class's line of a score list.
struct ScoreNode {
  int32_t classIndex = 0;
  int32_t count = 0;
  int32_t points = 0;
};
namespace ScoreList {
enum : int { weaponsFired = 0, aircraftKilled = 1, groundKilled = 2, empty = 3, count = 4 };
}

// Each records one event of the class and gives back its points (a shot costs a quarter of its
// class's value).
int32_t RecordWeaponFired(int classIndex);
int32_t RecordAircraftKill(int classIndex);
int32_t RecordGroundKill(int classIndex);
int32_t RecordEmptyScoreEvent();
// The instant-action points of an evaluation score kind: a weapon fired (0), an aircraft killed
// (8, 9) or a vehicle killed (14, 15) of the class `classIndex` is recorded in its list, an
// ejection (3) as an empty event; any other kind gives 1.
int32_t InstantActionScoreEvent(int kind, int classIndex);
// The list's nodes, emptied.
std::vector<ScoreNode> TakeScoreList(int list);
