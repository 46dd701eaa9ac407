/*
 * Thin wrappers over OpenSSL's one-shot calls, holding no state of their own.
 */
#include "platform/net/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace platform {

Sha256Digest Sha256(const void* data, size_t size) {
  Sha256Digest digest{};
  unsigned int length = 0;
  EVP_Digest(data, size, digest.data(), &length, EVP_sha256(), nullptr);
  return digest;
}

Sha256Digest HmacSha256(const void* key, size_t keySize, const void* data, size_t size) {
  Sha256Digest digest{};
  unsigned int length = 0;
  static const uint8_t kNoKey = 0;
  // With an empty key the library is given the address of a static byte and length zero, so it
  // gets a non-null pointer whatever the caller passed.
  HMAC(EVP_sha256(), keySize > 0 ? key : &kNoKey, static_cast<int>(keySize), static_cast<const unsigned char*>(data),
       size, digest.data(), &length);
  return digest;
}

bool SecureRandomBytes(void* data, size_t size) {
  // RAND_bytes reports success only as 1; its other results, 0 and -1, both become false.
  return RAND_bytes(static_cast<unsigned char*>(data), static_cast<int>(size)) == 1;
}

bool ConstantTimeEqual(const void* a, const void* b, size_t size) { return CRYPTO_memcmp(a, b, size) == 0; }

}  // namespace platform
