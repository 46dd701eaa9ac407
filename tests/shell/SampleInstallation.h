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

// A whole start-up ends on the main screen; closed from there (as by the window's close or a
// termination request) the program ends well.
inline constexpr int kStartEndsAtTheMenus = 0;
// What the menus' start-up logs once the main screen is up.
inline constexpr const char* kMenusUp = "UI_Startup: the menus run";

// The log switches that make the menus' start visible in the log as it happens.
inline constexpr const char* kMenusLog = "-log general=notice -log options=flush";

// Writes into the folder a script that runs its arguments as a program in the current folder and,
// once the program's log says its menus are up, asks it to close (SIGTERM, which reaches its
// window as a close, as the window's close button would); a program that never gets there is
// asked after a minute. Returns the script's path; run it through /bin/sh rather than as a
// program, since a test running jobs on several threads may have it open for writing in another
// thread's child, where executing it fails as busy.
inline std::string CloseAtTheMenus(const std::string& folder) {
  const std::string script = folder + "/close-at-menus.sh";
  WriteFile(script,
            "#!/bin/sh\n"
            "\"$@\" & program=$!\n"
            "for step in $(seq 1 600); do\n"
            "  kill -0 $program 2>/dev/null || break\n"
            "  if grep -qs '" + std::string(kMenusUp) + "' Calixlog.txt; then break; fi\n"
            "  sleep 0.1\n"
            "done\n"
            "kill -TERM $program 2>/dev/null\n"
            "wait $program\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  return script;
}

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
  // Runs the program to its end, closed once its menus are up (CloseAtTheMenus below).
  ProgramRun Run(const std::string& arguments) const {
    std::filesystem::create_directories(Config());
    return RunProgram("/bin/sh",
                      "'" + CloseAtTheMenus(root_.Path()) + "' '" + std::string(CALIX_PROGRAM) + "' " + arguments +
                          " " + kMenusLog,
                      Data(), "XDG_CONFIG_HOME='" + Config() + "'");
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
