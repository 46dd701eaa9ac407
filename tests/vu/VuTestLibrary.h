#pragma once
// The entity library's collections for one test: the collection manager, the database and the
// anti-database (as the library start builds them), a local session id, fresh entity numbers,
// and a small class table for types 100 and up. Torn down in the library's order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/log/NotBuiltYet.h"
#include "vu/Vu.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuMessageWire.h"
#include "vu/core/VuSessionEntity.h"

// The test class table: type 100 + index.
enum TestType : uint16_t {
  kPlainType = 100,         // transferable, domain 3
  kPrivatePersistent = 101, // private and persistent
  kGlobalType = 102,        // global
  kPrivateType = 103,       // private only
  kRadiusType = 104,        // collision radius 10 ft, conflict priority 7
  kBigDomainType = 105,     // management domain 200 (clamped to 31), persistent and transferable
  kMoverType = 106,         // position updates: distance scale 1000 ft, origin-camera distance 500 ft
  kTestTypeEnd = 107,
};

const VuEntityType* TestClassEntry(uint16_t type);

inline constexpr uint32_t kLocalAddress = 0x0A000001;
inline constexpr uint32_t kRemoteAddress = 0x0A000002;

class VuLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new local entity of the type, inserted into the database (which then holds it).
  VuEntity* Insert(uint16_t type = kPlainType);
  // The calls into unbuilt parts since the last call, in order.
  std::vector<std::string> TakeTrace() { return TakeNotBuiltYetTrace(); }
};

// An entity that tells when it is destroyed and counts its callbacks.
class ProbeEntity : public VuEntity {
 public:
  explicit ProbeEntity(uint16_t type, bool* destroyed = nullptr) : VuEntity(type), destroyed_(destroyed) {}
  explicit ProbeEntity(platform::ByteReader& record) : VuEntity(record), destroyed_(nullptr) {}
  ~ProbeEntity() override {
    if (destroyed_ != nullptr) *destroyed_ = true;
  }
  int InsertionCallback() override { return ++insertions; }
  int RemovalCallback() override { return ++removals; }
  using VuEntity::Handle;
  int Handle(VuEvent* event) override {
    ++events;
    lastEventType = event->Type();
    return 1;
  }
  using VuEntity::SetId;
  using VuEntity::SetOwnerIdQuietly;

  int insertions = 0;
  int removals = 0;
  int events = 0;  // Handle(VuEvent) calls
  uint8_t lastEventType = 0;

 private:
  bool* destroyed_;
};

// A session of another machine (or of this one), with an address of its own.
class TestSession : public VuSessionEntity {
 public:
  TestSession(uint32_t address, uint32_t domainMask, const char* name = "test") : VuSessionEntity(domainMask, name) {
    SetSessionId(address);
    SetId(VuSessionId(address));
    SetOwnerIdQuietly(VuSessionId(address));
  }
  // Puts the session into the game without joining (nothing is sent or counted).
  void EnterGameQuietly(VuGameEntity* game) {
    game_ = game;
    gameId_ = game != nullptr ? game->Id() : vuNullId;
  }
  void SetGameIdQuietly(VU_ID id) {
    game_ = nullptr;
    gameId_ = id;
  }
  using VuSessionEntity::SetSessionId;
  using VuEntity::SetId;
  void SetDomainMaskQuietly(uint32_t mask) { domainMask_ = mask; }
};

// Holds one reference on a message for a scope.
class Held {
 public:
  explicit Held(VuMessage* message) : message_(message) {
    if (message_ != nullptr) message_->Ref();
  }
  ~Held() {
    if (message_ != nullptr) message_->Unref();
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  VuMessage* operator->() const { return message_; }
  VuMessage* get() const { return message_; }

 private:
  VuMessage* message_;
};

using Bytes = std::vector<VU_BYTE>;

// A game message (type 22 unless given) that records how it was processed, into a shared log.
class ProbeMessage : public VuMessage {
 public:
  ProbeMessage(int tag, VuTargetEntity* target, bool loopback, uint8_t type = VU_LAST_EVENT)
      : VuMessage(type, vuNullId, target, loopback), tag_(tag) {}
  int Process(bool flush) override {
    Log().push_back({tag_, flush});
    return 1;
  }
  struct Processed {
    int tag;
    bool flush;
    bool operator==(const Processed&) const = default;
  };
  static std::vector<Processed>& Log() {
    static std::vector<Processed> log;
    return log;
  }

 private:
  int tag_;
};

// The game factory of the tests: an entity of the test class table from its 90-byte record.
VuEntity* TestCreateEntity(uint16_t type, uint16_t size, const VU_BYTE* data);

// "type 7, flags 19, to 00000001:00000000", with ", error 3" for an error message.
std::string DescribeMessage(const VuMessage* message);

// What the recording targets were handed, in order, with the bytes the message encodes to.
struct SentMessage {
  std::string line;
  std::vector<VU_BYTE> wire;  // header and body
  VuTargetEntity* to;
};
std::vector<SentMessage>& SentMessages();

// A target whose send path records: it accepts (answering the encoded length) unless told to
// refuse the next few sends (answering 0, the channel cannot take it now).
template <typename Target>
class Recording : public Target {
 public:
  using Target::Target;
  int SendMessage(VuMessage* message) override {
    SentMessage sent{DescribeMessage(message), std::vector<VU_BYTE>(message->Size() + 3), this};
    const int length = VuEncodeMessage(message, sent.wire.data(), sent.wire.size());
    sent.wire.resize(static_cast<size_t>(length));
    ++attempts;
    if (refusals > 0) {
      --refusals;
      return 0;
    }
    SentMessages().push_back(std::move(sent));
    return length > 0 ? length : -1;
  }
  int refusals = 0;
  int attempts = 0;
};

// A queue that takes everything and records what it took.
class RecordingQueue : public VuMessageQueue {
 public:
  explicit RecordingQueue(VuMessageFilter* filter = nullptr) : VuMessageQueue(16, filter) {}
  int AddMessage(VuMessage* message) override {
    const int taken = VuMessageQueue::AddMessage(message);
    if (taken == 1) delivered.push_back(DescribeMessage(message));
    return taken;
  }
  std::vector<std::string> TakeDelivered() {
    std::vector<std::string> taken;
    taken.swap(delivered);
    return taken;
  }
  std::vector<std::string> delivered;
};

// The library connected as on a machine in a game: a local session in a game, a remote session,
// the connected global group, all three targets recording what is sent to them, and one
// recording queue that takes every message delivered here.
class VuPostingTest : public VuLibraryTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The lines of what went to the recording targets since the last call.
  std::vector<std::string> TakeSent();
  std::vector<std::string> TakeDelivered() { return queue_->TakeDelivered(); }
  // An entity of the remote session, in the database.
  ProbeEntity* RemoteEntity(uint16_t type);
  // The message as it would arrive from another machine: encoded, rebuilt from its bytes with
  // that sender and destination, and posted. The posting result, or -100 when it did not decode.
  int Arrive(VuMessage* message, VU_ID sender, VU_ID destination = vuLocalSession);
  // Arrives from the remote session, then the recording queue is dispatched.
  void ArriveAndDispatch(VuMessage* message);
  // Builds a message as the remote session would: with its id as the local one.
  template <typename Build>
  VuMessage* AsRemote(Build build) {
    const VU_ID here = vuLocalSession;
    vuLocalSession = remote_->Id();
    VuMessage* message = build();
    vuLocalSession = here;
    return message;
  }

  TestSession* local_ = nullptr;
  Recording<TestSession>* remote_ = nullptr;
  Recording<VuGameEntity>* game_ = nullptr;
  Recording<VuGlobalGroup>* global_ = nullptr;
  std::unique_ptr<RecordingQueue> queue_;
};

// Accepts entities whose type is in [low, high]; the weaker test accepts every entity.
class TypeRangeFilter : public VuFilter {
 public:
  TypeRangeFilter(uint16_t low, uint16_t high) : low_(low), high_(high) {}
  int Compare(VuEntity* a, VuEntity* b) override {
    const VU_KEY ka = a->Id().Key();
    const VU_KEY kb = b->Id().Key();
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
  }
  bool Test(VuEntity* entity) override { return entity->Type() >= low_ && entity->Type() <= high_; }
  VuFilter* Copy() override { return new TypeRangeFilter(*this); }

 private:
  uint16_t low_;
  uint16_t high_;
};

// Keys from positions in feet: one key per `scale` feet; negative coordinates give key 0.
class TestGridFilter : public VuBiKeyFilter {
 public:
  explicit TestGridFilter(float scale = 1.0f) : factor_(1.0f / scale) {}
  bool Test(VuEntity*) override { return true; }
  VuFilter* Copy() override { return new TestGridFilter(*this); }
  VU_KEY CoarseKey(float y) override { return ToKey(y); }
  VU_KEY FineKey(float x) override { return ToKey(x); }
  VU_KEY CoarseSpan(float d) override { return ToKey(d); }
  VU_KEY FineSpan(float d) override { return ToKey(d); }

 private:
  VU_KEY ToKey(float v) const { return v > 0.0f ? static_cast<VU_KEY>(v * factor_) : 0; }
  float factor_;
};
