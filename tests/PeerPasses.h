#pragma once
// A test that runs its own machine's passes while it waits for a peer program (PeerProcess.h):
// the waits are bounded by a time limit, and the test's passes go on meanwhile, so that the two
// machines keep talking.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "PeerProcess.h"
#include "platform/Time.h"

// Passes until the condition holds or the limit is reached; whether it held.
inline bool PassUntil(const std::function<void()>& pass, const std::function<bool()>& condition,
                      std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    pass();
    if (condition()) return true;
    platform::Sleep(2);
  }
  return false;
}

// Passes while waiting for the peer's line that starts with the prefix; a line of the peer that
// starts with "error" fails the test.
inline std::optional<std::string> PassUntilLine(const std::function<void()>& pass, PeerProcess& peer,
                                                const std::string& prefix, std::chrono::milliseconds limit) {
  std::optional<std::string> found;
  PassUntil(
      pass,
      [&] {
        std::optional<std::string> line;
        while ((line = peer.ReadLine(std::chrono::milliseconds(0)))) {
          if (line->rfind(prefix, 0) == 0) {
            found = line;
            return true;
          }
          if (line->rfind("error", 0) == 0) ADD_FAILURE() << "peer: " << *line;
        }
        return false;
      },
      limit);
  return found;
}

// The fixture of a two-process test: this machine's node, the peer program once started, and the
// waits above with the node's passes; the peer goes before the node stops.
template <class Node>
class PeerPassTest : public ::testing::Test {
 protected:
  void TearDown() override {
    peer_.reset();
    node_.Stop();
  }

  bool PassUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    return ::PassUntil([this] { node_.Pass(); }, condition, limit);
  }
  std::optional<std::string> PassUntilLine(const std::string& prefix, std::chrono::milliseconds limit) {
    return ::PassUntilLine([this] { node_.Pass(); }, *peer_, prefix, limit);
  }

  Node node_;
  std::unique_ptr<PeerProcess> peer_;
};
