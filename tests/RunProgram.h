#pragma once
// Runs a program of the build to its end and collects what it printed and its exit code.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TempFolder.h"

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// `environment` is a list of NAME=value words put before the command; `folder` is made current.
inline ProgramRun RunProgramOnce(const std::string& program, const std::string& arguments, const std::string& folder,
                             const std::string& environment = "") {
  TempFolder capture;
  const std::string out = capture / "out", err = capture / "err";
  const std::string command = "cd '" + folder + "' && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + environment +
                              " '" + program + "' " + arguments + " >'" + out + "' 2>'" + err + "'";
  const int status = std::system(command.c_str());
  ProgramRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const auto read = [](const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  run.output = read(out);
  run.errors = read(err);
  return run;
}

// The leak checker of the sanitizer build stops every thread at exit to scan it; on a loaded
// machine its own tracer now and then faults while a thread of the graphics driver ends, which
// ends the process with the tool's error instead of the program's exit code. That says nothing
// of the program: such a run is made once more.
inline bool LeakCheckerFaulted(const ProgramRun& run) {
  return run.errors.find("LeakSanitizer has encountered a fatal error") != std::string::npos;
}

inline ProgramRun RunProgram(const std::string& program, const std::string& arguments, const std::string& folder,
                             const std::string& environment = "") {
  ProgramRun run = RunProgramOnce(program, arguments, folder, environment);
  if (LeakCheckerFaulted(run)) {
    std::fprintf(stderr, "RunProgram: the leak checker faulted at the program's exit; running it again\n");
    run = RunProgramOnce(program, arguments, folder, environment);
  }
  return run;
}
