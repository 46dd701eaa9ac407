#pragma once
// A sample installation written by calix-mkdata into a folder of the test's own, the program run
// on it headless, and the lines of its log.
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"
#include "app/ProgramState.h"

// Until the menus are built, a whole start-up ends where they cannot start, as failed.
inline constexpr int kStartEndsAtTheMenus = kExitStartFailed;

class Installation {
 public:
  Installation() {
    const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + root_.Path() + "/data'", root_.Path());
    if (made.exitCode != 0) throw std::runtime_error("calix-mkdata failed: " + made.errors);
  }
  // A copy of another installation, its settings pointing at the copy's own folder: quicker than
  // writing a new one.
  struct Copy {};
  Installation(Copy, const Installation& original) {
    std::filesystem::copy(original.Data(), Data(), std::filesystem::copy_options::recursive);
    std::string settings = ReadFile(PathOf("global.cfg"));
    for (size_t at; (at = settings.find(original.Data())) != std::string::npos;) {
      settings.replace(at, original.Data().size(), Data());
    }
    WriteFile(PathOf("global.cfg"), settings);
  }
  std::string Data() const { return root_ / "data"; }
  std::string Config() const { return root_ / "config"; }
  std::string PathOf(const std::string& name) const { return Data() + "/" + name; }
  std::string Log() const { return ReadFile(PathOf("Calixlog.txt")); }
  void Remove(const std::string& name) const { std::filesystem::remove(PathOf(name)); }
  // Keeps the first `bytes` bytes of a data file, as a copy broken off would.
  void Cut(const std::string& name, size_t bytes) const {
    WriteFile(PathOf(name), ReadFile(PathOf(name)).substr(0, bytes));
  }
  void Append(const std::string& name, const std::string& text) const {
    WriteFile(PathOf(name), ReadFile(PathOf(name)) + text);
  }
  ProgramRun Run(const std::string& arguments) const {
    std::filesystem::create_directories(Config());
    return RunProgram(CALIX_PROGRAM, arguments, Data(), "XDG_CONFIG_HOME='" + Config() + "'");
  }

 private:
  TempFolder root_;
};

// The log's lines without their time, thread, category and level.
inline std::vector<std::string> LogLines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(path));
  std::string line;
  const std::regex prefix(R"(^[0-9]+\.[0-9]{3}\([0-9]+\) <[a-z_]+/[a-z]+>:)");
  while (std::getline(in, line)) {
    std::smatch match;
    if (std::regex_search(line, match, prefix)) lines.push_back(match.suffix());
  }
  return lines;
}
