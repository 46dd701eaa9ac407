/*
 * Turns a password text into a fixed-size key and runs both ends of the challenge exchange with
 * it. On the host, one map entry per joiner carries the state from IssueChallenge, which stores a
 * nonce and its time, to Verify, which takes that nonce out and compares proofs. A single mutex
 * guards the key, the set flag and the map; the private helpers expect the caller to hold it. The
 * free functions at the end wrap these calls into event sub-types and byte blocks, and a block
 * that does not decode exactly yields a refusal or nothing.
 */
#include "vortlib/entities/GamePassword.h"

#include <cstring>
#include <vector>

#include "vu/core/VuEvents.h"

namespace {

constexpr char kKeyLabel[] = "Calix game password";
constexpr char kProofLabel[] = "Calix password proof";

// Folds only the ASCII letters, whatever the locale, so both machines derive the same key bytes.
// Other bytes pass unchanged.
char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

platform::Sha256Digest Proof(const platform::Sha256Digest& key, const std::array<uint8_t, 32>& nonce) {
  std::vector<uint8_t> data(kProofLabel, kProofLabel + sizeof kProofLabel);
  data.insert(data.end(), nonce.begin(), nonce.end());
  return platform::HmacSha256(key.data(), key.size(), data.data(), data.size());
}

}  // namespace

platform::Sha256Digest GamePasswordKey(const char* text) {
  // sizeof counts the terminating zero, so that byte is hashed too and divides the label from the
  // text.
  std::vector<uint8_t> data(kKeyLabel, kKeyLabel + sizeof kKeyLabel);
  const size_t start = data.size();
  data.resize(start + GamePassword::kComparedCharacters, 0);
  // A null or empty text leaves all 20 bytes zero, so both give the same key. "AbC" becomes 'a',
  // 'b', 'c' and 17 zeros; of a 25-character text the last five are never read.
  for (size_t i = 0; text != nullptr && i < GamePassword::kComparedCharacters && text[i] != '\0'; ++i) {
    data[start + i] = static_cast<uint8_t>(LowerCase(text[i]));
  }
  const platform::Sha256Digest key = platform::Sha256(data.data(), data.size());
  std::memset(data.data(), 0, data.size());
  return key;
}

PasswordResponse AnswerPasswordChallenge(const char* typed, const PasswordChallenge& challenge) {
  PasswordResponse response;
  // The nonce is echoed because Verify compares it with the one it stored before it looks at the
  // proof.
  response.nonce = challenge.nonce;
  response.proof = Proof(GamePasswordKey(typed), challenge.nonce);
  return response;
}

// Stores the key of the empty text rather than leaving zeros in key_, so Matches works on a new
// object.
GamePassword::GamePassword() { Set(nullptr); }

// Pending challenges and lockouts stay with the source; only the key and the flag are copied,
// under the source's lock.
GamePassword::GamePassword(const GamePassword& other) {
  const std::lock_guard<std::mutex> hold(other.lock_);
  key_ = other.key_;
  set_ = other.set_;
}

GamePassword& GamePassword::operator=(const GamePassword& other) {
  // Without this test, self-assignment would lock the same mutex twice. For two objects
  // scoped_lock avoids a deadlock when two threads assign in opposite directions.
  if (this == &other) return *this;
  std::scoped_lock hold(lock_, other.lock_);
  key_ = other.key_;
  set_ = other.set_;
  joiners_.clear();
  return *this;
}

void GamePassword::Set(const char* text) {
  const std::lock_guard<std::mutex> hold(lock_);
  key_ = GamePasswordKey(text);
  set_ = text != nullptr && text[0] != '\0';
  // A nonce issued under the old key must not be answered under the new one.
  joiners_.clear();
}

bool GamePassword::IsSet() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return set_;
}

bool GamePassword::Matches(const char* text) const {
  const platform::Sha256Digest candidate = GamePasswordKey(text);
  const std::lock_guard<std::mutex> hold(lock_);
  return platform::ConstantTimeEqual(candidate.data(), key_.data(), key_.size());
}

// Ages locked entries from the start of the lockout and others from their last challenge. The
// unsigned subtraction survives a clock wrap: issued at 4294966796 and now 1000 gives 1500 ms.
void GamePassword::ForgetStale(uint32_t now) {
  for (auto at = joiners_.begin(); at != joiners_.end();) {
    const Joiner& joiner = at->second;
    const bool stale = joiner.locked ? now - joiner.lockedSince >= kLockoutMs : now - joiner.issued >= kChallengeLifetimeMs;
    at = stale ? joiners_.erase(at) : std::next(at);
  }
}

// Also ends an expired lockout: locked at 10000, a joiner is still held at 69999, and at 70000 its
// entry is reset, wrong-answer count included.
bool GamePassword::LockedOut(Joiner& joiner, uint32_t now) {
  if (!joiner.locked) return false;
  if (now - joiner.lockedSince < kLockoutMs) return true;
  joiner = Joiner{};
  return false;
}

std::optional<PasswordChallenge> GamePassword::IssueChallenge(uint32_t joiner, uint32_t now) {
  const std::lock_guard<std::mutex> hold(lock_);
  if (!set_) return std::nullopt;
  // A joiner that already has an entry needs no new slot, so the limit does not apply to it. Stale
  // entries are cleared only when a newcomer finds the table full.
  if (joiners_.size() >= kMaxWaiting && joiners_.find(joiner) == joiners_.end()) ForgetStale(now);
  if (joiners_.size() >= kMaxWaiting && joiners_.find(joiner) == joiners_.end()) return std::nullopt;
  // An existing entry keeps its wrongAnswers, so asking for another challenge does not restart the
  // count.
  Joiner& entry = joiners_[joiner];
  if (LockedOut(entry, now)) return std::nullopt;
  PasswordChallenge challenge;
  if (!platform::SecureRandomBytes(challenge.nonce.data(), challenge.nonce.size())) return std::nullopt;
  entry.nonce = challenge.nonce;
  entry.issued = now;
  return challenge;
}

PasswordVerdict GamePassword::Verify(uint32_t joiner, const PasswordResponse& response, uint32_t now) {
  const std::lock_guard<std::mutex> hold(lock_);
  const auto found = joiners_.find(joiner);
  if (found == joiners_.end()) return PasswordVerdict::refused;
  Joiner& entry = found->second;
  if (LockedOut(entry, now) || !entry.nonce) return PasswordVerdict::refused;
  // The nonce is copied and cleared before the remaining checks, so a late or mismatched response
  // spends it as well.
  const std::array<uint8_t, 32> nonce = *entry.nonce;
  entry.nonce.reset();
  if (now - entry.issued >= kChallengeLifetimeMs) return PasswordVerdict::refused;
  if (!platform::ConstantTimeEqual(nonce.data(), response.nonce.data(), nonce.size())) return PasswordVerdict::refused;
  const platform::Sha256Digest expected = Proof(key_, nonce);
  if (platform::ConstantTimeEqual(expected.data(), response.proof.data(), expected.size())) {
    // This destroys what entry refers to, so nothing may use entry afterwards.
    joiners_.erase(found);
    return PasswordVerdict::accepted;
  }
  // The fifth wrong proof sets the lock but is still reported as wrong; refusals begin with the
  // next call. Late answers and foreign nonces returned earlier and are not counted.
  if (++entry.wrongAnswers >= kMaxWrongAnswers) {
    entry.locked = true;
    entry.lockedSince = now;
  }
  return PasswordVerdict::wrong;
}

namespace {

template <class Block>
std::vector<uint8_t> Encoded(const Block& block) {
  std::vector<uint8_t> bytes;
  platform::AppendFields(block, bytes);
  return bytes;
}

PasswordReply VerdictReply(PasswordVerdict verdict) {
  PasswordResult result;
  result.verdict = static_cast<uint8_t>(verdict);
  return {VU_PASSWORD_CHECK_RESULT, Encoded(result)};
}

template <class Block>
bool DecodedExactly(Block& block, const std::vector<uint8_t>& bytes) {
  platform::ByteReader in(bytes.data(), bytes.size());
  // Bytes left over after the fields make the block invalid, so an overlong block is not accepted
  // for its beginning.
  return platform::DecodeWhole(block, in) && in.Left() == 0;
}

}  // namespace

PasswordReply HostPasswordChallenge(GamePassword& password, uint32_t joiner, uint32_t now) {
  if (!password.IsSet()) return {VU_SERVER_KNOWS_HIS_IP, {}};
  // The lock is released between IsSet and this call. If the password is cleared in between, no
  // challenge comes back and the joiner is refused for this attempt.
  const std::optional<PasswordChallenge> challenge = password.IssueChallenge(joiner, now);
  if (!challenge) return VerdictReply(PasswordVerdict::refused);
  return {VU_SERVER_KNOWS_HIS_IP, Encoded(*challenge)};
}

PasswordReply HostPasswordVerdict(GamePassword& password, uint32_t joiner, const std::vector<uint8_t>& proof,
                                  uint32_t now) {
  PasswordResponse response;
  if (!DecodedExactly(response, proof)) return VerdictReply(PasswordVerdict::refused);
  return VerdictReply(password.Verify(joiner, response, now));
}

std::optional<std::vector<uint8_t>> JoinerPasswordProof(const char* typed, const std::vector<uint8_t>& challenge) {
  PasswordChallenge read;
  if (!DecodedExactly(read, challenge)) return std::nullopt;
  return Encoded(AnswerPasswordChallenge(typed, read));
}

PasswordVerdict ReadPasswordVerdict(const std::vector<uint8_t>& result) {
  PasswordResult read;
  if (!DecodedExactly(read, result)) return PasswordVerdict::refused;
  return static_cast<PasswordVerdict>(read.verdict);
}
