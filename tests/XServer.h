#pragma once
// A private X server (Xvfb) for the tests that need a real display, on a display number no other
// server uses; ended with SIGTERM however the test ends, so that it removes its lock and socket.
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ExternalTool.h"
#include "PeerProcess.h"

namespace testsupport {

class XServer {
 public:
  // Starts Xvfb with one screen of the size (24-bit), extra arguments after; Running() tells
  // whether its socket appeared. The server picks a free display itself and says which
  // (-displayfd), so servers of tests started at once never share one.
  XServer(int width, int height, std::vector<std::string> extra = {})
      : server_("/usr/bin/Xvfb", Arguments(width, height, std::move(extra))), width_(width), height_(height) {
    using namespace std::chrono_literals;
    if (!server_.Started()) return;
    const std::optional<std::string> line = server_.ReadLine(20000ms);
    if (!line || line->empty()) return;
    display_ = std::atoi(line->c_str());
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display_);
    for (int wait = 0; wait < 100 && !std::filesystem::exists(socket); ++wait) std::this_thread::sleep_for(50ms);
    running_ = std::filesystem::exists(socket);
  }
  ~XServer() { server_.Terminate(); }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // Ends the server at once (SIGKILL), as a server that crashes ends, under its clients.
  void Kill() { server_.Kill(); }

  bool Running() const { return running_; }
  // The display number (-1 when the server did not say).
  int Display() const { return display_; }
  std::string Name() const { return ":" + std::to_string(display_); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  static std::vector<std::string> Arguments(int width, int height, std::vector<std::string> extra) {
    std::vector<std::string> arguments = {"-displayfd", "1", "-screen", "0",
                                          std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten",
                                          "tcp"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
  }

  PeerProcess server_;
  int width_, height_;
  int display_ = -1;
  bool running_ = false;
};

// This test program run again on a private X server with only the tests the filter names, so that
// they draw through a real window: its output. Nothing, with the reason in *why, when this run is
// already that one (CALIX_TEST_ON_X is set) or Xvfb cannot start here.
inline std::optional<std::string> RunAgainOnXServer(const std::string& filter, std::string* why) {
  if (std::getenv("CALIX_TEST_ON_X") != nullptr) {
    *why = "already on the X server";
    return std::nullopt;
  }
  const XServer server(640, 480);
  if (!server.Running()) {
    *why = "Xvfb cannot start here";
    return std::nullopt;
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  return RunTool("DISPLAY=" + server.Name() + " CALIX_TEST_ON_X=1 '" + self + "' --gtest_filter='" + filter + "' 2>&1");
}

}  // namespace testsupport
