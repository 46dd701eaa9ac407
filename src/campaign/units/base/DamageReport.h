#pragma once
// The damage data of an engagement: what the owner of an attacked unit found when it applied the
// attack, carried in the engagement message (CampWeaponFireMsg) so that every machine removes the
// same vehicles. Each ApplyDamage builds its own report; nothing is shared between calls.
//
// Offset  Size  Field
//      0     1  number n of vehicles destroyed
//      1   n*k  per vehicle: 1-byte roster slot (0..15); for a flight (k = 3) also the pilot index
//               (0..3) and the pilot's new aircraft status (0..3); k = 1 for other units
//   1+nk     1  the unit's morale after the attack
//   2+nk     1  craters made (0..2)
//   3+nk     4  the unit's roster after the attack
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DamageLoss {
  uint8_t slot = 0;
  uint8_t pilot = 0;
  uint8_t state = 0;
  bool operator==(const DamageLoss&) const = default;
};

struct DamageReport {
  static constexpr int kSlots = 16;
  static constexpr int kPilots = 4;
  static constexpr uint8_t kHighestState = 3;
  static constexpr int kMostCraters = 2;
  static constexpr size_t kTailSize = 6;  // morale, craters, roster

  std::vector<DamageLoss> losses;
  uint8_t morale = 0;
  uint8_t craters = 0;
  uint32_t roster = 0;

  // The record's size for a flight's (three bytes per loss) or another unit's.
  size_t Size(bool flight) const { return 1 + losses.size() * (flight ? 3 : 1) + kTailSize; }
  // The record; at most 255 losses are listed (no attack destroys more than a roster holds).
  std::vector<uint8_t> Encode(bool flight) const;
  // The record of size bytes: false, with *problem saying what is wrong, when its length is not
  // exactly what its count asks for, or a slot, pilot index, status or crater count is out of its
  // range. *report is left as it was then.
  static bool Decode(const uint8_t* data, size_t size, bool flight, DamageReport* report, std::string* problem);
  bool operator==(const DamageReport&) const = default;
};
