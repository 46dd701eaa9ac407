#pragma once
// The game situation a crash report shows, kept up to date by the subsystems that own each part
// and read by the report inside its signal handler: plain atomics and a fixed text, no locks.
#include <atomic>
#include <cstddef>
#include <cstdint>

struct CrashSituation {
  std::atomic<int> gameType{-1};  // -1 not in a game, else the game type (1 instant action .. 4 campaign)
  std::atomic<bool> networked{false};
  std::atomic<int> clients{0};
  std::atomic<int> campaignDataVersion{0};
  std::atomic<int> fireControl[2] = {255, 255};
  std::atomic<int> lastLod{0}, lodNumber{0};

  // The display driver's description; set when the display device starts, empty before. The
  // reader, in a signal handler, gets the whole of one description or an empty text, never a
  // mixture (the writer counts up before and after each change).
  void SetCardDescription(const char* text);
  void CardDescription(char* out, size_t size) const;

 private:
  static constexpr size_t kCardSize = 256;
  char card_[kCardSize] = {};
  std::atomic<unsigned> cardChanges_{0};  // odd while a description is being written
};

extern CrashSituation gCrashSituation;
