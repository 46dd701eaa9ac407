#pragma once
// A test that runs its own machine's passes while it waits for a peer program (PeerProcess.h):
// the test's passes go on meanwhile, so that the two machines keep talking.
//
// A wait counts passes, not time: it gives up only once it has run the passes its limit holds on
// an idle machine (one every kPassPause), and not before kPatience times the limit has gone by on
// the clock. A loaded machine runs both processes late; its waits then stretch instead of failing,
// while a wait that can never end still ends.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "PeerProcess.h"
#include "platform/Time.h"

inline constexpr std::chrono::milliseconds kPassPause{2};
inline constexpr int kPatience = 10;

// The bound of a wait: spent once both its tries are made and kPatience times its limit has gone
// by on the clock.
class WaitBound {
 public:
  WaitBound(long tries, std::chrono::milliseconds limit)
      : tries_(std::max<long>(1, tries)), patience_(std::chrono::steady_clock::now() + kPatience * limit) {}
  bool Spent(long tried) const { return tried >= tries_ && std::chrono::steady_clock::now() >= patience_; }

 private:
  long tries_;
  std::chrono::steady_clock::time_point patience_;
};

// Passes until the condition holds or the limit's passes and patience are spent; whether it held.
inline bool PassUntil(const std::function<void()>& pass, const std::function<bool()>& condition,
                      std::chrono::milliseconds limit) {
  const WaitBound bound(limit / kPassPause, limit);
  for (long done = 0; !bound.Spent(done); ++done) {
    pass();
    if (condition()) return true;
    platform::Sleep(static_cast<uint32_t>(kPassPause.count()));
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
  // Exactly `count` passes, the pause between each, with `after` run after each.
  void Passes(long count, const std::function<void()>& after) {
    for (long done = 0; done < count; ++done) {
      node_.Pass();
      after();
      platform::Sleep(static_cast<uint32_t>(kPassPause.count()));
    }
  }

  Node node_;
  std::unique_ptr<PeerProcess> peer_;
};
