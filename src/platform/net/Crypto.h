#pragma once
// The few cryptographic primitives the program needs, from the system's crypto library: SHA-256,
// HMAC-SHA-256, random bytes from the operating system's generator, and a comparison whose time
// does not depend on where two blocks differ. Used where a secret must be checked without being
// sent (the game password).
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

constexpr size_t kSha256Size = 32;
using Sha256Digest = std::array<uint8_t, kSha256Size>;

Sha256Digest Sha256(const void* data, size_t size);
Sha256Digest HmacSha256(const void* key, size_t keySize, const void* data, size_t size);
// Fills the block from the operating system's random source; false when it could not.
bool SecureRandomBytes(void* data, size_t size);
// Whether the two blocks of `size` bytes are equal, taking the same time wherever they differ.
bool ConstantTimeEqual(const void* a, const void* b, size_t size);

}  // namespace platform
