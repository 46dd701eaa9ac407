/*
 * Scrambles and unscrambles a buffer in place by XOR with a repeating key and the previous
 * scrambled byte. Both directions must use the same mode, which seeds the chain and selects the
 * second layer.
 */
#include "app/FileScrambler.h"

#include <array>

namespace {

// The two key texts: files scrambled with other texts cannot be read back.
constexpr char kKeyA[] = "Calix-hangar-door-7Q!";                // 21 characters
constexpr char kKeyB[] = "wingman.checks.six/at.angels9";        // 29 characters
constexpr size_t kLengthA = sizeof kKeyA - 1;
constexpr size_t kLengthB = sizeof kKeyB - 1;
static_assert(kLengthA == 21 && kLengthB == 29);

// Folds the first key, repeated from its start after 21 bytes, into the 29 bytes of the second at
// compile time.
constexpr std::array<uint8_t, kLengthB> MixedKey() {
  std::array<uint8_t, kLengthB> mixed{};
  for (size_t i = 0; i < kLengthB; ++i) {
    mixed[i] = static_cast<uint8_t>(static_cast<uint8_t>(kKeyA[i % kLengthA]) ^ static_cast<uint8_t>(kKeyB[i]));
  }
  return mixed;
}
constexpr std::array<uint8_t, kLengthB> kMixed = MixedKey();

uint8_t KeyA(size_t i) { return static_cast<uint8_t>(kKeyA[i % kLengthA]); }

}  // namespace

void EncryptBuffer(uint8_t mode, void* buffer, long length) {
  if (buffer == nullptr || length < 1) return;
  auto* bytes = static_cast<uint8_t*>(buffer);
  uint8_t chain = mode;
  for (size_t i = 0; i < static_cast<size_t>(length); ++i) {
    uint8_t b = bytes[i];
    if (mode == kScrambleDoubleLayer) b ^= kMixed[i % kLengthB];
    // The chain carries the scrambled byte, so each result depends on all the bytes before it.
    chain = static_cast<uint8_t>(chain ^ b ^ KeyA(i));
    bytes[i] = chain;
  }
}

void DecryptBuffer(uint8_t mode, void* buffer, long length) {
  if (buffer == nullptr || length < 1) return;
  auto* bytes = static_cast<uint8_t*>(buffer);
  uint8_t chain = mode;
  for (size_t i = 0; i < static_cast<size_t>(length); ++i) {
    // The scrambled byte is saved before it is overwritten, because the next byte's chain needs
    // it, not the plain one.
    const uint8_t c = bytes[i];
    uint8_t p = static_cast<uint8_t>(chain ^ c ^ KeyA(i));
    if (mode == kScrambleDoubleLayer) p ^= kMixed[i % kLengthB];
    bytes[i] = p;
    chain = c;
  }
}
