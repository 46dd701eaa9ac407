#pragma once
// The damage report of an objective: what one attack changed, sent appended to the attack's
// Campaign Weap Fire message so every machine mirrors it.
//
// Offset  Size  Field
//      0     1  c, the number of changed features
//      1    2c  pairs (feature index, new status), one byte each
//   1+2c     1  miss count: shots of a flight that missed, at most 3
//   2+2c     1  n, the number of feature-status bytes: (feature count + 3) / 4
//   3+2c     n  the objective's feature-status bytes after the attack
//
// A report is taken only whole, with feature indices below the feature count, statuses 0 to 3, a
// miss count of at most 3, exactly n status bytes and nothing after them.
#include <cstdint>
#include <string>
#include <vector>

struct ObjectiveFeatureChange {
  uint8_t feature = 0;
  uint8_t status = 0;
};

struct ObjectiveDamageReport {
  static constexpr uint8_t kMaxMisses = 3;
  std::vector<ObjectiveFeatureChange> changes;
  uint8_t misses = 0;
  std::vector<uint8_t> statusBytes;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.List8(changes, [](auto& each, ObjectiveFeatureChange& change) {
      each.U8(change.feature);
      each.U8(change.status);
    });
    io.U8(misses);
    io.List8(statusBytes, [](auto& each, uint8_t& byte) { each.U8(byte); });
  }

  std::vector<uint8_t> Encode() const;
  // False with *problem naming the fault when the bytes are not a report for that many features.
  static bool Decode(const uint8_t* data, size_t size, int features, ObjectiveDamageReport* report,
                     std::string* problem);
};
