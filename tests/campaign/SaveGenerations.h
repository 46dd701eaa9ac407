#pragma once
// Saved games whose every entry says which save wrote it, for the killed-save test and its child
// program: a mixture of old and new entries, or an unreadable archive, shows at once.
#include <algorithm>
#include <cstdio>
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

}  // namespace savegen
