#pragma once
// A private X server (Xvfb) for the tests that need a real display, on a display number no other
// server uses; ended with SIGTERM however the test ends, so that it removes its lock and socket.
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "PeerProcess.h"

namespace testsupport {

// Whether an X server holds the display: its lock file names a process that still runs. A lock
// left by a server that was killed is stale, and the next server takes the display over.
inline bool DisplayInUse(int n) {
  std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
  if (!lock) return false;
  long pid = 0;
  lock >> pid;
  return pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

// A display number no X server uses, with what a killed server left of it removed (so the wait
// for the new server's socket waits for the new one).
inline int FreeDisplay() {
  for (int n = 91; n < 140; ++n) {
    if (DisplayInUse(n)) continue;
    std::error_code ignored;
    std::filesystem::remove("/tmp/.X" + std::to_string(n) + "-lock", ignored);
    std::filesystem::remove("/tmp/.X11-unix/X" + std::to_string(n), ignored);
    return n;
  }
  return -1;
}

class XServer {
 public:
  // Starts Xvfb with one screen of the size (24-bit), extra arguments after; Running() tells
  // whether its socket appeared.
  XServer(int width, int height, std::vector<std::string> extra = {})
      : display_(FreeDisplay()), server_("/usr/bin/Xvfb", Arguments(display_, width, height, std::move(extra))) {
    using namespace std::chrono_literals;
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display_);
    for (int wait = 0; wait < 100 && !std::filesystem::exists(socket); ++wait) std::this_thread::sleep_for(50ms);
    running_ = display_ >= 0 && server_.Started() && std::filesystem::exists(socket);
  }
  ~XServer() { server_.Terminate(); }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Running() const { return running_; }
  int Display() const { return display_; }
  std::string Name() const { return ":" + std::to_string(display_); }

 private:
  static std::vector<std::string> Arguments(int display, int width, int height, std::vector<std::string> extra) {
    std::vector<std::string> arguments = {":" + std::to_string(display), "-screen", "0",
                                          std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten",
                                          "tcp"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
  }

  int display_;
  PeerProcess server_;
  bool running_ = false;
};

}  // namespace testsupport
