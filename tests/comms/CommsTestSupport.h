#pragma once
// Shared by the communications layer's tests: per-process loopback addresses, a log capture and
// bounded waits for datagrams.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/LogFile.h"
#include "app/CommandLine.h"
#include "comms/ComLayer.h"

namespace commstest {

// A loopback address of this process's own: ctest runs every test in a process of its own, so
// tests running side by side never meet on an address, though all use the game's ports.
inline uint32_t TestAddress(uint32_t host) {
  return (127u << 24) | ((static_cast<uint32_t>(getpid()) & 0xffffu) << 8) | host;
}

// Makes `address` this machine's address for the layer, as "-ip" would.
inline void ForceLocalAddress(uint32_t address) {
  force_ip_address = address;
  ComForgetLocalAddress();
}

// Repeats `attempt` until it gives true or about two seconds pass.
// One line a peer program printed, without its line end; empty at the end of its output.
inline std::string ReadLine(FILE* stream) {
  char line[512];
  if (std::fgets(line, sizeof line, stream) == nullptr) return "";
  std::string text(line);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

inline bool WaitFor(const std::function<bool()>& attempt) {
  for (int tries = 0; tries < 2000; ++tries) {
    if (attempt()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Collects the log's lines of the mp category while it lives.
class LogCapture {
 public:
  LogCapture() {
    Lines().clear();
    TheLogFile.SetFileName(std::string("/tmp/calix_comms_test_") + std::to_string(getpid()) + ".log");
    TheLogFile.Configure("mp all");
    TheLogFile.Configure("options screen");
    TheLogFile.SetScreenOutput(&Collect, 0);
  }
  ~LogCapture() {
    TheLogFile.SetScreenOutput(nullptr, 0);
    TheLogFile.Configure("mp none");
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The captured lines without their time and thread prefix.
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  bool Contains(const std::string& text) const {
    for (const std::string& line : Lines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  static void Collect(uint32_t, const char* text, int) {
    std::string line(text);
    const size_t prefix = line.find(">:");
    if (prefix != std::string::npos) line.erase(0, prefix + 2);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    Lines().push_back(line);
  }
};

}  // namespace commstest
