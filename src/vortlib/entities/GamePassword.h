#pragma once
// The game password, checked by the host without the password ever leaving a machine.
//
// The host keeps a key derived from its password (never the text itself); a joining machine
// proves that its player typed the same password by answering a fresh random challenge with a
// keyed hash. Only the challenge, the proof and the verdict travel, in the data blocks of the
// lobby handshake's "ServerKnowsHisIP" (the challenge), "ValidatePassword" (the proof) and
// "PasswordCheckResult" (the verdict) sub-messages:
//
//   host                                  joining machine
//   IssueChallenge(joiner, now)  ---- challenge ---->
//                                <---- response -----  AnswerPasswordChallenge(typed, challenge)
//   Verify(joiner, response, now) ---- verdict ---->
//
// Two texts are the same password when their first 20 characters are equal, letter case ignored
// (characters after the 20th never count, an empty text is no password).
//
// key   = SHA-256("Calix game password" 0x00, the 20 characters in lower case padded with zeros)
// proof = HMAC-SHA-256(key, "Calix password proof" 0x00, the challenge's 32 random bytes)
//
// A challenge answers once: Verify consumes it, right or wrong, and one not answered within 60 s
// is gone. After five wrong proofs a joining machine gets no new challenge for 60 s. At most 256
// joining machines wait at once. Everything here is cheap (one hash per call); the host side is
// safe to call from any thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/ByteFields.h"
#include "platform/net/Crypto.h"

// The challenge, the data of "ServerKnowsHisIP" from a host whose game has a password (the data
// is empty when it has none).
// Offset  Size  Field
//      0     1  kind: 1, a password challenge
//      1    32  challenge: random bytes, fresh for each attempt
struct PasswordChallenge {
  static constexpr uint8_t kKind = 1;
  static constexpr size_t kSize = 33;
  uint8_t kind = kKind;
  std::array<uint8_t, 32> nonce{};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U8(kind);
    io.Check(kind == kKind);
    io.Bytes(nonce.data(), nonce.size());
  }
};

// The proof, the data of "ValidatePassword".
// Offset  Size  Field
//      0    32  the challenge answered
//     32    32  proof: HMAC-SHA-256 of the challenge under the password's key
struct PasswordResponse {
  static constexpr size_t kSize = 64;
  std::array<uint8_t, 32> nonce{};
  platform::Sha256Digest proof{};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.Bytes(nonce.data(), nonce.size());
    io.Bytes(proof.data(), proof.size());
  }
};

// The verdict, the data of "PasswordCheckResult".
enum class PasswordVerdict : uint8_t {
  wrong = 0,     // the proof does not match: the player typed another password
  accepted = 1,  // the right password
  refused = 2,   // no challenge waits for this machine, or too many wrong answers just now
};

// Offset  Size  Field
//      0     1  verdict (PasswordVerdict)
struct PasswordResult {
  static constexpr size_t kSize = 1;
  uint8_t verdict = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U8(verdict);
    io.Check(verdict <= static_cast<uint8_t>(PasswordVerdict::refused));
  }
};

static_assert(platform::FieldsSize(PasswordChallenge{}) == PasswordChallenge::kSize);
static_assert(platform::FieldsSize(PasswordResponse{}) == PasswordResponse::kSize);
static_assert(platform::FieldsSize(PasswordResult{}) == PasswordResult::kSize);

// The key of a typed text (see above).
platform::Sha256Digest GamePasswordKey(const char* text);

// The joining machine's answer to a challenge for the text its player typed.
PasswordResponse AnswerPasswordChallenge(const char* typed, const PasswordChallenge& challenge);

class GamePassword {
 public:
  static constexpr size_t kComparedCharacters = 20;
  static constexpr int kMaxWrongAnswers = 5;
  static constexpr uint32_t kChallengeLifetimeMs = 60000;
  static constexpr uint32_t kLockoutMs = 60000;
  static constexpr size_t kMaxWaiting = 256;

  GamePassword();
  GamePassword(const GamePassword& other);
  GamePassword& operator=(const GamePassword& other);

  // Keeps the key of the text (null or empty: no password) and forgets every challenge.
  void Set(const char* text);
  bool IsSet() const;
  // Whether the text is the password; with none, only an empty text is.
  bool Matches(const char* text) const;

  // A new challenge for the joining machine (by its address), replacing any it had; none when
  // there is no password, or while the machine is locked out or too many others wait, or when
  // the system gives no random bytes.
  std::optional<PasswordChallenge> IssueChallenge(uint32_t joiner, uint32_t now);
  // The verdict on the machine's proof; the challenge is used up either way.
  PasswordVerdict Verify(uint32_t joiner, const PasswordResponse& response, uint32_t now);

 private:
  struct Joiner {
    std::optional<std::array<uint8_t, 32>> nonce;
    uint32_t issued = 0;
    int wrongAnswers = 0;
    uint32_t lockedSince = 0;
    bool locked = false;
  };
  void ForgetStale(uint32_t now);
  bool LockedOut(Joiner& joiner, uint32_t now);

  mutable std::mutex lock_;
  platform::Sha256Digest key_{};
  bool set_ = false;
  std::unordered_map<uint32_t, Joiner> joiners_;
};

// The two steps of the handshake as the machines speak them: a reply is the sub-type of the lobby
// event to send back and its data block.
struct PasswordReply {
  uint32_t subType = 0;
  std::vector<uint8_t> data;
};
// The host, asked by a joining machine ("ServerIPAddress"): "ServerKnowsHisIP" with a challenge,
// or with no data when the game has no password; "PasswordCheckResult" refused while the machine
// may have no challenge.
PasswordReply HostPasswordChallenge(GamePassword& password, uint32_t joiner, uint32_t now);
// The host, given a proof ("ValidatePassword"): "PasswordCheckResult" with the verdict; a block
// that is no proof is refused.
PasswordReply HostPasswordVerdict(GamePassword& password, uint32_t joiner, const std::vector<uint8_t>& proof,
                                  uint32_t now);
// The joining machine, given the data of "ServerKnowsHisIP": the "ValidatePassword" block for the
// text its player typed; nothing when the block is no challenge.
std::optional<std::vector<uint8_t>> JoinerPasswordProof(const char* typed, const std::vector<uint8_t>& challenge);
// The verdict of a "PasswordCheckResult" block; refused for a block that is none.
PasswordVerdict ReadPasswordVerdict(const std::vector<uint8_t>& result);
