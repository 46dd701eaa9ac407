#pragma once
// What the damaged-installation tests share: the files of an installation that a traced run of
// the program opened (strace's record of its opens), and the damages done to a file.
#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"

// The strace options that record a program's opens.
inline constexpr const char* kTraceOpens = "strace -f -qq -e trace=open,openat";

// The regular files under `data` that the trace shows opened for reading and that are there now,
// named relative to `data` (a relative name was opened from `data`, the program's folder).
inline std::vector<std::string> FilesInTrace(const std::string& trace, const std::string& data) {
  std::set<std::string> files;
  const std::regex open(R"re(open(at)?\((AT_FDCWD, )?"([^"]+)", ([A-Z_|]+)[^)]*\) = [0-9]+)re");
  const std::string folder = std::filesystem::weakly_canonical(data).string() + "/";
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (!std::regex_search(line, match, open)) continue;
    const std::string flags = match[4];
    if (flags.find("O_WRONLY") != std::string::npos || flags.find("O_RDWR") != std::string::npos ||
        flags.find("O_DIRECTORY") != std::string::npos) {
      continue;
    }
    std::filesystem::path path = match[3].str();
    if (path.is_relative()) path = std::filesystem::path(data) / path;
    const std::string full = std::filesystem::weakly_canonical(path).string();
    if (full.rfind(folder, 0) != 0 || !std::filesystem::is_regular_file(full)) continue;
    files.insert(full.substr(folder.size()));
  }
  files.erase("Calixlog.txt");
  return {files.begin(), files.end()};
}

// A damage done to a file: emptied, cut to half, or three bytes flipped at places drawn from a
// seed made of the file's name (so that a run can be repeated).
enum class Damage { empty, half, flips };
inline constexpr Damage kDamages[] = {Damage::empty, Damage::half, Damage::flips};

inline const char* NameOf(Damage damage) {
  switch (damage) {
    case Damage::empty: return "empty";
    case Damage::half: return "cut to half";
    case Damage::flips: return "three bytes flipped";
  }
  return "";
}

inline void Apply(Damage damage, const std::string& path, const std::string& name) {
  std::string bytes = ReadFile(path);
  if (damage == Damage::empty) bytes.clear();
  if (damage == Damage::half) bytes.resize(bytes.size() / 2);
  if (damage == Damage::flips && !bytes.empty()) {
    std::seed_seq seed(name.begin(), name.end());
    std::mt19937 random(seed);
    for (int flip = 0; flip < 3; ++flip) {
      const size_t at = std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random);
      bytes[at] = static_cast<char>(bytes[at] ^ std::uniform_int_distribution<int>(1, 255)(random));
    }
  }
  WriteFile(path, bytes);
}
