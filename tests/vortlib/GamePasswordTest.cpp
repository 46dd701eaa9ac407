// The host's check of the game password: the proof against an outside implementation of the same
// hash, right and wrong answers, used and stale challenges, the lock-out after five wrong
// answers, and the three data blocks.
#include "vortlib/entities/GamePassword.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExternalTool.h"

namespace {

// Tests the host's password check from issuing a challenge to judging the answer, and the byte
// form of the blocks exchanged. The order is Set, IssueChallenge for a machine,
// AnswerPasswordChallenge on the joiner's side, then Verify with the same machine. GamePassword
// keeps the open challenges and wrong answers per machine, so each test starts with its own
// object. The time is passed in as milliseconds, which lets the tests cross lock-outs and expiry
// without waiting.
std::string Hex(const uint8_t* bytes, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    // High half first and in lower case, as Python's hexdigest prints it: 0x0F becomes "0f".
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

PasswordChallenge FixedChallenge() {
  PasswordChallenge challenge;
  // Neighbouring bytes differ (1, 8, 15, up to 218 at index 31), so a shifted or swapped byte
  // changes the result.
  for (size_t i = 0; i < challenge.nonce.size(); ++i) challenge.nonce[i] = static_cast<uint8_t>(i * 7 + 1);
  return challenge;
}

// The machine the challenges are issued to; kJoiner + 1 serves as a different one.
constexpr uint32_t kJoiner = 0x7F000003;

}  // namespace

TEST(GamePassword, TheProofIsTheKeyedHashPythonComputes) {
  const PasswordChallenge challenge = FixedChallenge();
  // Typed in mixed case while the Python side hashes "swordfish", so the two agree only if the
  // case is folded before hashing. The password is also padded with zero bytes to 20.
  const PasswordResponse response = AnswerPasswordChallenge("SwordFish", challenge);
  EXPECT_EQ(response.nonce, challenge.nonce);
  const std::string nonce = Hex(challenge.nonce.data(), challenge.nonce.size());
  const std::string expected = testsupport::RunTool(
      "python3 -c \"import hashlib,hmac;"
      "key=hashlib.sha256(b'Calix game password\\0'+b'swordfish'.ljust(20,b'\\0')).digest();"
      "print(hmac.new(key,b'Calix password proof\\0'+bytes.fromhex('" + nonce + "'),hashlib.sha256).hexdigest())\"");
  // Python's print ends its output with a newline, hence the one added here.
  EXPECT_EQ(Hex(response.proof.data(), response.proof.size()) + "\n", expected);
}

TEST(GamePassword, TheHostAcceptsTheRightPasswordAndOnlyOncePerChallenge) {
  GamePassword password;
  password.Set("Swordfish");
  ASSERT_TRUE(password.IsSet());
  const struct {
    const char* typed;
    PasswordVerdict verdict;
  } cases[] = {
      {"Swordfish", PasswordVerdict::accepted},
      {"SWORDFISH", PasswordVerdict::accepted},
      {"Swordfis", PasswordVerdict::wrong},
      {"", PasswordVerdict::wrong},
  };
  // Each case takes 100 ms of this clock. Only two of the four answers are wrong, too few to lock
  // the joiner out of the challenges issued after the loop.
  uint32_t now = 1000;
  for (const auto& c : cases) {
    const auto challenge = password.IssueChallenge(kJoiner, now);
    ASSERT_TRUE(challenge.has_value());
    const PasswordResponse answer = AnswerPasswordChallenge(c.typed, *challenge);
    EXPECT_EQ(password.Verify(kJoiner, answer, now + 10), c.verdict) << c.typed;
    // The challenge is gone either way: the same proof again is refused.
    EXPECT_EQ(password.Verify(kJoiner, answer, now + 20), PasswordVerdict::refused) << c.typed;
    now += 100;
  }
  // A proof for another machine's challenge, or for none, is refused.
  const auto theirs = password.IssueChallenge(kJoiner + 1, now);
  ASSERT_TRUE(theirs.has_value());
  // The password is right, but the joiner has no open challenge left: the loop used up all of its
  // own.
  EXPECT_EQ(password.Verify(kJoiner, AnswerPasswordChallenge("Swordfish", *theirs), now), PasswordVerdict::refused);
  const auto mine = password.IssueChallenge(kJoiner, now);
  ASSERT_TRUE(mine.has_value());
  // Now the joiner has an open challenge, yet the answer carries the other machine's nonce. That
  // counts as refused, not as a wrong password.
  EXPECT_EQ(password.Verify(kJoiner, AnswerPasswordChallenge("Swordfish", *theirs), now), PasswordVerdict::refused);
  EXPECT_NE(mine->nonce, theirs->nonce);
}

TEST(GamePassword, OnlyTheFirstTwentyCharactersCount) {
  GamePassword password;
  password.Set("abcdefghijklmnopqrstuvwxyz");
  EXPECT_TRUE(password.Matches("ABCDEFGHIJKLMNOPQRST"));
  EXPECT_TRUE(password.Matches("abcdefghijklmnopqrst and then some"));
  // Nineteen characters, one short of the twenty that count, so the comparison must not stop at
  // the shorter text.
  EXPECT_FALSE(password.Matches("abcdefghijklmnopqrs"));
  // A null password clears the one that was set; after that only an empty entry matches.
  password.Set(nullptr);
  EXPECT_FALSE(password.IsSet());
  EXPECT_TRUE(password.Matches(""));
  EXPECT_FALSE(password.Matches("a"));
  // Without a password there is nothing to prove.
  EXPECT_FALSE(password.IssueChallenge(kJoiner, 0).has_value());
}

TEST(GamePassword, FiveWrongAnswersLockAMachineOutForAMinute) {
  GamePassword password;
  password.Set("Swordfish");
  uint32_t now = 5000;
  // Every guess needs a new challenge because Verify uses up the old one.
  for (int i = 0; i < GamePassword::kMaxWrongAnswers; ++i) {
    const auto challenge = password.IssueChallenge(kJoiner, now);
    ASSERT_TRUE(challenge.has_value()) << i;
    // The fifth answer is still reported as wrong; the lock-out first shows when the next
    // challenge is asked for.
    EXPECT_EQ(password.Verify(kJoiner, AnswerPasswordChallenge("guess", *challenge), now), PasswordVerdict::wrong);
  }
  EXPECT_FALSE(password.IssueChallenge(kJoiner, now + 1000).has_value());
  // Another machine is not held up.
  EXPECT_TRUE(password.IssueChallenge(kJoiner + 1, now + 1000).has_value());
  // The lock-out ends exactly kLockoutMs after the last wrong answer, so a challenge is granted at
  // that very millisecond.
  const auto later = password.IssueChallenge(kJoiner, now + GamePassword::kLockoutMs);
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(password.Verify(kJoiner, AnswerPasswordChallenge("Swordfish", *later), now + GamePassword::kLockoutMs),
            PasswordVerdict::accepted);
}

TEST(GamePassword, AChallengeNotAnsweredInAMinuteIsGone) {
  GamePassword password;
  password.Set("Swordfish");
  const auto challenge = password.IssueChallenge(kJoiner, 0xFFFFFF00u);  // across the clock's wrap
  ASSERT_TRUE(challenge.has_value());
  // The sum wraps to 59744, a smaller number than the start. Only the unsigned difference gives
  // the true age of 60000 ms, at which the challenge has already expired.
  EXPECT_EQ(password.Verify(kJoiner, AnswerPasswordChallenge("Swordfish", *challenge), 0xFFFFFF00u + 60000u),
            PasswordVerdict::refused);
  // A new password forgets every challenge.
  const auto old = password.IssueChallenge(kJoiner, 0);
  password.Set("Marlin");
  ASSERT_TRUE(old.has_value());
  // The answer uses the current password and comes after 1 ms, so neither a wrong password nor age
  // explains the refusal.
  EXPECT_EQ(password.Verify(kJoiner, AnswerPasswordChallenge("Marlin", *old), 1), PasswordVerdict::refused);
}

TEST(GamePassword, AtMostSoManyMachinesWaitAtOnce) {
  GamePassword password;
  password.Set("Swordfish");
  // All of them start at time 0, so they also expire together at kChallengeLifetimeMs, when the
  // extra machine gets its place.
  for (uint32_t i = 0; i < GamePassword::kMaxWaiting; ++i) ASSERT_TRUE(password.IssueChallenge(i, 0).has_value()) << i;
  EXPECT_FALSE(password.IssueChallenge(GamePassword::kMaxWaiting, 10).has_value());
  // The waiting ones that did not answer make room when their challenges run out.
  EXPECT_TRUE(password.IssueChallenge(GamePassword::kMaxWaiting, GamePassword::kChallengeLifetimeMs).has_value());
}

TEST(GamePassword, TheDataBlocksReadOnlyWhatTheyShould) {
  const PasswordChallenge challenge = FixedChallenge();
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(platform::AppendFields(challenge, bytes));
  ASSERT_EQ(bytes.size(), PasswordChallenge::kSize);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 1);
  // The nonce starts at byte 1, after the leading 1, so its last checked byte, index 31, lies at
  // 32 and holds 218.
  EXPECT_EQ(bytes[32], 31 * 7 + 1);
  PasswordChallenge read;
  EXPECT_TRUE(platform::DecodeFields(read, bytes.data(), bytes.size()));
  EXPECT_EQ(read.nonce, challenge.nonce);
  // Tries every shorter length, from empty to one byte missing; none may decode as a challenge.
  for (size_t length = 0; length < bytes.size(); ++length) {
    PasswordChallenge part;
    platform::ByteReader shortened(bytes.data(), length);
    EXPECT_FALSE(platform::DecodeWhole(part, shortened)) << length;
  }
  bytes[0] = 2;  // not a challenge
  EXPECT_FALSE(platform::DecodeFields(read, bytes.data(), bytes.size()));

  const PasswordResponse response = AnswerPasswordChallenge("x", challenge);
  // AppendFields adds to the end, so without this the size would include the challenge's bytes.
  bytes.clear();
  ASSERT_TRUE(platform::AppendFields(response, bytes));
  EXPECT_EQ(bytes.size(), PasswordResponse::kSize);
  PasswordResponse back;
  EXPECT_TRUE(platform::DecodeFields(back, bytes.data(), bytes.size()));
  EXPECT_EQ(back.proof, response.proof);
  EXPECT_FALSE(platform::DecodeFields(back, bytes.data(), bytes.size() - 1));

  PasswordResult result;
  // 0 to 2 are the wrong, accepted and refused verdicts; 3 is the first value that must not
  // decode.
  const uint8_t verdicts[] = {0, 1, 2, 3};
  for (const uint8_t verdict : verdicts) {
    EXPECT_EQ(platform::DecodeFields(result, &verdict, 1), verdict <= 2) << int(verdict);
  }
}
