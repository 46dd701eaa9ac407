#pragma once
// Saved games whose every entry says which save wrote it, for the killed-save test and its child
// program: a mixture of old and new entries, or an unreadable archive, shows at once.
#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "campaign/files/CampArchive.h"
#include "resmgr/CampFile.h"

namespace savegen {

inline constexpr const char* kName = "save1";
inline constexpr const char* kKinds[] = {"cmp", "obj", "obd", "uni", "tea", "wth", "plt", "mil", "tri", "evl", "smd", "ver"};
inline constexpr size_t kEntrySize = 16 * 1024;

inline std::string EntryText(int generation, const char* kind) {
  const std::string unit = "save " + std::to_string(generation) + " " + kind + ";";
  std::string text;
  while (text.size() < kEntrySize) text += unit;
  return text;
}

// Writes the entries in small pieces, so that a kill lands inside them.
inline bool Save(int generation) {
  if (!StartWriteCampArchive(4, kName)) return false;
  for (const char* kind : kKinds) {
    FILE* file = OpenCampFile(kName, kind, "wb");
    if (file == nullptr) break;
    const std::string text = EntryText(generation, kind);
    for (size_t at = 0; at < text.size(); at += 1024) {
      std::fwrite(text.data() + at, 1, std::min<size_t>(1024, text.size() - at), file);
      std::fflush(file);
    }
    CloseCampFile(file);
  }
  return EndWriteCampArchive();
}

// The generation of the saved game; -1 when it cannot be read, -2 when its entries disagree.
inline int Read() {
  if (!StartReadCampArchive(4, kName)) {
    EndReadCampArchive();
    return -1;
  }
  int generation = -2;
  const CampFileBytes version = ReadCampFile(kName, "ver");
  if (version) {
    generation = std::atoi(version.data.get() + 5);
    for (const char* kind : kKinds) {
      const CampFileBytes entry = ReadCampFile(kName, kind);
      if (!entry || std::string(entry.data.get(), entry.size) != EntryText(generation, kind)) generation = -2;
    }
  }
  EndReadCampArchive();
  return generation;
}

// A running campaign's saves: the game "Save1", whose generation is the campaign clock's minute
// past the sample's start, and whose history files hold their generation throughout.
inline constexpr const char* kGameName = "Save1";
inline constexpr uint32_t kGameStart = 8 * 3600000u;
inline constexpr size_t kHistorySize = 64 * 1024;
inline uint32_t GameTime(int generation) { return kGameStart + static_cast<uint32_t>(generation) * 60000u; }
inline int GameGeneration(uint32_t time) { return static_cast<int>((time - kGameStart) / 60000u); }

inline std::string HistoryText(int generation) {
  const std::string unit = "history " + std::to_string(generation) + ";";
  std::string text;
  while (text.size() < kHistorySize) text += unit;
  return text;
}

// Appends in small pieces, as the statistics do during play.
inline bool WriteHistory(const std::string& path, int generation) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const std::string text = HistoryText(generation);
  for (size_t at = 0; at < text.size(); at += 4096) std::fwrite(text.data() + at, 1, std::min<size_t>(4096, text.size() - at), file);
  return std::fclose(file) == 0;
}

// The generation a history file holds whole; -1 when it is missing, -2 when it is not one
// generation's whole text.
inline int ReadHistory(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return -1;
  std::string text(kHistorySize * 2, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file));
  std::fclose(file);
  const int generation = std::atoi(text.c_str() + 8);
  return text == HistoryText(generation) ? generation : -2;
}

}  // namespace savegen
