#pragma once
// The deaggregation data of an objective (the body of a Sim Camp message of code 4, from the
// objective's owner to the game):
//
// Offset  Size  Field
//      0     4  the second word of the deaggregation owner's id
//      4     4  the second word of the sending session's id (the creator of the features' ids)
//      8     2  objective flags, low 16 bits
//     10     1  n, the number of feature-status bytes
//     11     n  feature-status bytes
//   11+n     1  the feature count
//   12+n   ...  per feature in index order: for a feature that was made a sim feature, its slot
//               (1 byte), the sim feature's status byte (1) and the first word of its id (4); for
//               any other feature the single byte 255
//
// A body is taken only whole: n and the feature count those of the objective, each entry's slot
// its feature's index, nothing after the entries.
#include <cstdint>
#include <string>
#include <vector>

struct ObjectiveFeatureRecord {
  static constexpr uint8_t kNotMade = 255;
  uint8_t slot = kNotMade;
  uint8_t status = 0;
  uint32_t idWord = 0;
};

struct ObjectiveDeaggregationData {
  uint32_t ownerWord = 0;
  uint32_t creatorWord = 0;
  uint16_t flags = 0;
  std::vector<uint8_t> statusBytes;
  std::vector<ObjectiveFeatureRecord> features;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(ownerWord);
    io.U32(creatorWord);
    io.U16(flags);
    io.List8(statusBytes, [](auto& each, uint8_t& byte) { each.U8(byte); });
    io.List8(features, [](auto& each, ObjectiveFeatureRecord& feature) {
      each.U8(feature.slot);
      if (feature.slot != ObjectiveFeatureRecord::kNotMade) {
        each.U8(feature.status);
        each.U32(feature.idWord);
      }
    });
  }

  std::vector<uint8_t> Encode() const;
  // False with *problem naming the fault when the bytes are not a body for that many features.
  static bool Decode(const uint8_t* data, size_t size, int features, ObjectiveDeaggregationData* body,
                     std::string* problem);
};
