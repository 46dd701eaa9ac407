// SHA-256 and HMAC-SHA-256 against published test vectors and Python's own implementation, random
// bytes, and the constant-time comparison.
#include "platform/net/Crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExternalTool.h"

namespace {

// Writes two lower-case digits a byte, the high four bits first, which is the form both the
// published digests and Python's hexdigest use.
std::string Hex(const platform::Sha256Digest& digest) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const uint8_t byte : digest) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

}  // namespace

TEST(Crypto, Sha256OfTheStandardMessages) {
  EXPECT_EQ(Hex(platform::Sha256("", 0)), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Hex(platform::Sha256("abc", 3)), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, HmacSha256OfThePublishedCases) {
  // RFC 4231, test cases 1 and 2.
  const std::vector<uint8_t> key1(20, 0x0b);
  EXPECT_EQ(Hex(platform::HmacSha256(key1.data(), key1.size(), "Hi There", 8)),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(Hex(platform::HmacSha256("Jefe", 4, "what do ya want for nothing?", 28)),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Crypto, HmacSha256AgreesWithPython) {
  const std::string key = "a key of some length";
  // The length is given because the text contains a zero byte: built from the literal alone, the
  // string would end there, after 22 bytes.
  const std::string message("a message with a zero \0 inside", 30);
  // The backslashes are halved twice on the way, by C++ and by the shell's double quotes, so that
  // Python reads \0 and makes the same zero byte.
  const std::string expected = testsupport::RunTool(
      "python3 -c \"import hmac,hashlib;print(hmac.new(b'a key of some length', b'a message with a zero \\\\0 inside', "
      "hashlib.sha256).hexdigest())\"");
  // Python's print ends its line, hence the newline added to our side.
  EXPECT_EQ(Hex(platform::HmacSha256(key.data(), key.size(), message.data(), message.size())) + "\n", expected);
  // An empty key is a key of no bytes.
  EXPECT_EQ(Hex(platform::HmacSha256(nullptr, 0, "x", 1)) + "\n",
            testsupport::RunTool("python3 -c \"import hmac,hashlib;print(hmac.new(b'', b'x', hashlib.sha256).hexdigest())\""));
}

TEST(Crypto, RandomBytesDifferAndComparisonsFindEveryDifference) {
  uint8_t a[32] = {};
  uint8_t b[32] = {};
  ASSERT_TRUE(platform::SecureRandomBytes(a, sizeof a));
  ASSERT_TRUE(platform::SecureRandomBytes(b, sizeof b));
  // Both arrays start as zeros, so a generator that reported success without filling them would be
  // caught here. Two real draws of 32 bytes are equal with a chance of 1 in 2^256.
  EXPECT_FALSE(platform::ConstantTimeEqual(a, b, sizeof a));
  EXPECT_TRUE(platform::ConstantTimeEqual(a, a, sizeof a));
  for (size_t i = 0; i < sizeof a; ++i) {
    uint8_t c[32];
    std::copy(a, a + 32, c);
    // One bit in one byte at a time, so a comparison that skips a position fails at that index.
    c[i] ^= 0x80;
    EXPECT_FALSE(platform::ConstantTimeEqual(a, c, sizeof a)) << i;
  }
}
