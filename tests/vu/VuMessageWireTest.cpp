// The wire form of the library's messages: the header, and one hand-written body per type,
// decoded, re-encoded, cut short and lengthened.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "VuTestLibrary.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuMessageWire.h"

namespace {



// Joins byte pieces in order. The fixtures below use it at namespace scope, where initialisation
// follows the order of definition, so a piece must stand above whatever is built from it: kHead
// and kTime before kEventHead.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The entity the fixtures are about: number 65007, created by 10.0.0.2.
constexpr VU_ID kAbout{0xFDEF, kRemoteAddress};
const Bytes kHead = {0x02, 0x00, 0x00, 0x0A, 0xEF, 0xFD, 0x00, 0x00};  // creator first
const Bytes kTime = {0x88, 0x13, 0x00, 0x00};                           // 5000 ms
const Bytes kEventHead = Cat({kHead, kTime});
// Ids in this raw form go number first, the reverse of kHead. Swapping the two forms gives a body
// of the right size with the wrong id.
const Bytes kLocalSessionRaw = {0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x0A};   // (3, 10.0.0.1), number first
const Bytes kRemoteSessionRaw = {0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x0A};  // (3, 10.0.0.2)

const VU_ID kSender = VuSessionId(kRemoteAddress);
const VU_ID kTarget = VuSessionId(kLocalAddress);

// Makes the sending constructors give the same bytes as the hand-written bodies: the game time and
// the entity's update time are both 5000, the value of kTime, and the entity is owned by kSender,
// which a transfer event then writes as the new owner.
class VuMessageWireTest : public VuPostingTest {
 public:
  // An entity with the fixtures' id, held by the test.
  ProbeEntity* About() {
    // Replaces the entity of an earlier call, so a returned pointer is good until the next About
    // or TearDown.
    about_.Reset(new ProbeEntity(kPlainType));
    auto* entity = static_cast<ProbeEntity*>(about_.Get());
    entity->SetId(kAbout);
    entity->SetOwnerIdQuietly(kSender);
    entity->SetUpdateTime(5000);
    return entity;
  }

 protected:
  void SetUp() override {
    VuPostingTest::SetUp();
    vuxGameTime = 5000;
  }
  void TearDown() override {
    vuxGameTime = 0;
    about_.Reset(nullptr);
    VuPostingTest::TearDown();
  }

  VuScopedReference about_;
};

// Writes a message's body, without the header, into a buffer of exactly Size() bytes. The
// expectation catches a field that is counted in Size but not written, or the reverse.
Bytes Encode(VuMessage* message) {
  Bytes body(static_cast<size_t>(message->Size()));
  platform::ByteWriter out(body.data(), body.size());
  const int written = message->Write(out);
  EXPECT_EQ(written, message->Size());
  return body;
}

// The high bit of the first length byte says that a second follows, which leaves 15 bits for the
// length. So 300, 0x012C, is written as 0x81 0x2C, and 32767 is the greatest that fits; 32768 is
// refused with 0.
TEST(VuMessageHeader, LengthFieldIsOneByteBelow128ElseTwoHighByteFirst) {
  struct Case {
    int length;
    Bytes header;
  } const cases[] = {
      {0, {7, 0x00}}, {127, {7, 0x7F}}, {128, {7, 0x80, 0x80}}, {300, {7, 0x81, 0x2C}}, {32767, {7, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    VU_BYTE buffer[3] = {};
    ASSERT_EQ(VuWriteMessageHeader(buffer, sizeof buffer, 7, c.length), static_cast<int>(c.header.size()));
    EXPECT_EQ(Bytes(buffer, buffer + c.header.size()), c.header);
    VuMessageHeader read;
    ASSERT_TRUE(VuReadMessageHeader(c.header.data(), c.header.size(), &read));
    EXPECT_EQ(read.type, 7);
    EXPECT_EQ(read.length, c.length);
    EXPECT_EQ(read.headerSize, static_cast<int>(c.header.size()));
  }
  VU_BYTE buffer[3];
  EXPECT_EQ(VuWriteMessageHeader(buffer, sizeof buffer, 7, 32768), 0);  // cannot be expressed
  EXPECT_EQ(VuWriteMessageHeader(buffer, 2, 7, 128), 0);               // no room
  VuMessageHeader read;
  // The first length byte, 0x81, promises a second that is not there; with a size of 1 even the
  // first is missing. Both reads must fail.
  const VU_BYTE cut[] = {7, 0x81};
  EXPECT_FALSE(VuReadMessageHeader(cut, sizeof cut, &read));
  EXPECT_FALSE(VuReadMessageHeader(cut, 1, &read));
}

// One row per message type. Its body is decoded and handed to check, then compared with the
// decoded message written again and with what send builds.
struct TypeCase {
  const char* name;
  uint8_t type;
  Bytes body;
  // The same message from its sending constructor (null for types only received).
  std::function<VuMessage*(VuMessageWireTest&)> send;
  std::function<void(VuMessage*)> check;
};

// Rows also serve the test of cut and lengthened bodies, so a row's body must be exactly as long
// as its message. The lambdas cast unchecked, relying on the factory to make the class that
// belongs to the row's type.
std::vector<TypeCase> TypeCases() {
  return {
      {"1 error", VU_ERROR_MESSAGE, Cat({kHead, kLocalSessionRaw, {0x03, 0x00}}),
       [](VuMessageWireTest&) { return new VuErrorMessage(3, kTarget, kAbout, nullptr); },
       [](VuMessage* m) {
         auto* error = static_cast<VuErrorMessage*>(m);
         EXPECT_EQ(error->EntityId(), kAbout);
         EXPECT_EQ(error->BadId(), kTarget);
         EXPECT_EQ(error->ErrorCode(), 3);
       }},
      {"2 get request, all", VU_GET_REQUEST_MESSAGE, Cat({Bytes(8, 0), kLocalSessionRaw}),
       [](VuMessageWireTest&) { return new VuGetRequest(VU_GET_GLOBAL_ENTS, nullptr); },
       [](VuMessage* m) {
         EXPECT_EQ(m->EntityId(), vuNullId);
         EXPECT_EQ(static_cast<VuGetRequest*>(m)->RequesterId(), kTarget);
       }},
      {"3 push request", VU_PUSH_REQUEST_MESSAGE, Cat({kHead, kLocalSessionRaw}),
       [](VuMessageWireTest&) { return new VuPushRequest(kAbout, nullptr); },
       [](VuMessage* m) { EXPECT_EQ(static_cast<VuPushRequest*>(m)->RequesterId(), kTarget); }},
      {"4 pull request", VU_PULL_REQUEST_MESSAGE, Cat({kHead, kLocalSessionRaw}),
       [](VuMessageWireTest&) { return new VuPullRequest(kAbout, nullptr); },
       [](VuMessage* m) { EXPECT_EQ(m->EntityId(), kAbout); }},
      {"7 delete", VU_DELETE_EVENT, kEventHead,
       [](VuMessageWireTest& t) { return new VuDeleteEvent(t.About(), false); },
       [](VuMessage* m) { EXPECT_EQ(static_cast<VuEvent*>(m)->EventTime(), 5000u); }},
      {"8 unmanage", VU_UNMANAGE_EVENT, Cat({kEventHead, {0xEF, 0xBE, 0xAD, 0xDE}}), nullptr,
       [](VuMessage* m) { EXPECT_EQ(static_cast<VuUnmanageEvent*>(m)->Value(), 0xDEADBEEFu); }},
      {"9 manage", VU_MANAGE_EVENT, Cat({kEventHead, {0x64, 0x00, 0x04, 0x00, 1, 2, 3, 4}}), nullptr,
       [](VuMessage* m) {
         // Manage, create and full update are read through this class and share a layout: a 16-bit
         // entity type, a 16-bit record length, then the record. Here 0x0064 is type 100 and
         // 0x0004 stands for the four record bytes.
         auto* create = static_cast<VuCreateEvent*>(m);
         EXPECT_EQ(create->EntityType(), 100);
         EXPECT_EQ(create->Record(), (Bytes{1, 2, 3, 4}));
       }},
      {"10 create", VU_CREATE_EVENT, Cat({kEventHead, {0x64, 0x00, 0x04, 0x00, 1, 2, 3, 4}}), nullptr,
       [](VuMessage* m) { EXPECT_EQ(static_cast<VuCreateEvent*>(m)->Record().size(), 4u); }},
      {"11 session", VU_SESSION_EVENT,
       Cat({kRemoteSessionRaw, kRemoteSessionRaw, {0xF2, 0xFD, 0, 0, 0x02, 0, 0, 0x0A}, {0x02, 0x00, 3, 'a', 'b', 'c', 0},
            kTime}),
       nullptr,
       [](VuMessage* m) {
         // The three ids of this body, sender, entity and group, are raw, number first. Then come
         // a 16-bit kind, a length byte that leaves out the closing zero (3 for abc), the name,
         // the zero and, at the very end, the time.
         auto* event = static_cast<VuSessionEvent*>(m);
         EXPECT_EQ(event->Sender(), kSender);  // taken from the body
         EXPECT_EQ(event->EntityId(), kSender);
         EXPECT_EQ(event->GroupId(), (VU_ID{0xFDF2, kRemoteAddress}));
         EXPECT_EQ(event->Kind(), VU_SESSION_JOIN_GAME);
         EXPECT_EQ(event->Name(), "abc");
         EXPECT_EQ(event->EventTime(), 5000u);
       }},
      {"12 transfer", VU_TRANSFER_EVENT, Cat({kEventHead, kRemoteSessionRaw}),
       [](VuMessageWireTest& t) { return new VuTransferEvent(t.About(), nullptr); },
       [](VuMessage* m) { EXPECT_EQ(static_cast<VuTransferEvent*>(m)->NewOwnerId(), kSender); }},
      {"13 broadcast global", VU_BROADCAST_GLOBAL_EVENT, Cat({kEventHead, {8, 0, 0, 0, 2, 0, 0xAA, 0xBB}}),
       [](VuMessageWireTest& t) {
         // The data follows a 32-bit sub-type and a 16-bit size. The sub-type has to be set, since
         // a zero one decodes with no data.
         auto* event = new VuBroadcastGlobalEvent(t.About(), nullptr);
         event->SetSubType(VU_LAN_QUERY);
         const VU_BYTE data[] = {0xAA, 0xBB};
         event->SetData(data, sizeof data);
         return event;
       },
       [](VuMessage* m) {
         auto* event = static_cast<VuBroadcastGlobalEvent*>(m);
         EXPECT_EQ(event->SubType(), VU_LAN_QUERY);
         EXPECT_EQ(event->Data(), (Bytes{0xAA, 0xBB}));
       }},
      {"14 position update", VU_POSITION_UPDATE_EVENT,
       Cat({kEventHead,
            {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0xC0},   // 1, 2, -3
            {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0xBF, 0x00, 0x00, 0x00, 0x00},   // 0.5, -0.5, 0
            {0xFF, 0x3F, 0x01, 0xC0, 0x00, 0x00}}),                                     // 16383, -16383, 0
       [](VuMessageWireTest& t) {
         // Positions and deltas go as 32-bit floats, angles as 16-bit integers. Half pi comes to a
         // little under 16384 and is truncated to 16383, 0xFF 0x3F on the wire.
         VuEntity* entity = t.About();
         entity->SetPosition(1.0, 2.0, -3.0);
         entity->SetDelta(0.5f, -0.5f, 0.0f);
         entity->SetYPR(std::numbers::pi_v<float> / 2, -std::numbers::pi_v<float> / 2, 0.0f);
         return new VuPositionUpdateEvent(entity, nullptr);
       },
       [](VuMessage* m) {
         auto* event = static_cast<VuPositionUpdateEvent*>(m);
         EXPECT_EQ(event->X(), 1.0f);
         EXPECT_EQ(event->Z(), -3.0f);
         EXPECT_EQ(event->Dy(), -0.5f);
         EXPECT_NEAR(event->Yaw(), 1.5707f, 1e-4);
         EXPECT_NEAR(event->Pitch(), -1.5707f, 1e-4);
       }},
      {"15 full update", VU_FULL_UPDATE_EVENT, Cat({kEventHead, {0x65, 0x00, 0x02, 0x00, 9, 8}}), nullptr,
       [](VuMessage* m) { EXPECT_EQ(static_cast<VuCreateEvent*>(m)->EntityType(), 101); }},
      {"17 entity collision", VU_ENTITY_COLLISION_EVENT,
       Cat({kEventHead, kLocalSessionRaw, {1, 0, 0, 0, 2, 0, 0, 0}}), nullptr,
       [](VuMessage* m) {
         auto* event = static_cast<VuEntityCollisionEvent*>(m);
         EXPECT_EQ(event->OtherId(), kTarget);
         EXPECT_EQ(event->Value1(), 1u);
         EXPECT_EQ(event->Value2(), 2u);
       }},
      {"18 ground collision", VU_GROUND_COLLISION_EVENT, kEventHead, nullptr,
       [](VuMessage* m) { EXPECT_EQ(m->EntityId(), kAbout); }},
      {"20 timing", VU_TIMING_MESSAGE, Cat({kHead, {0x10, 0x27, 0, 0, 0x20, 0x4E, 0, 0, 0x30, 0x75, 0, 0}}),
       [](VuMessageWireTest&) {
         auto* timing = new VuTimingMessage(kAbout, nullptr);
         timing->SetTimes(10000, 20000, 30000);
         return timing;
       },
       [](VuMessage* m) {
         auto* timing = static_cast<VuTimingMessage*>(m);
         EXPECT_EQ(timing->EchoedRealTime(), 10000u);
         EXPECT_EQ(timing->EchoedGameTime(), 20000u);
         EXPECT_EQ(timing->SenderGameTime(), 30000u);
       }},
      {"21 double position update", VU_DOUBLE_POSITION_UPDATE_EVENT,
       Cat({kEventHead,
            {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0x04, 0xC0},   // 1.0, -2.5
            {0x00, 0x00, 0x80, 0xC0},                                     // -4
            {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0xBF, 0x00, 0x00, 0x00, 0x00},
            {0x00, 0x00, 0xFF, 0x3F, 0x00, 0x00}}),
       [](VuMessageWireTest& t) {
         // The double form widens x and y alone; z stays a 32-bit float, as the four bytes of -4
         // show. Deltas and angles are as in the plain update.
         VuEntity* entity = t.About();
         entity->SetPosition(1.0, -2.5, -4.0);
         entity->SetDelta(0.5f, -0.5f, 0.0f);
         entity->SetYPR(0.0f, std::numbers::pi_v<float> / 2, 0.0f);
         return new VuDoublePositionUpdateEvent(entity, nullptr);
       },
       [](VuMessage* m) {
         auto* event = static_cast<VuDoublePositionUpdateEvent*>(m);
         EXPECT_EQ(event->X(), 1.0);
         EXPECT_EQ(event->Y(), -2.5);
         EXPECT_EQ(event->Z(), -4.0f);
         EXPECT_NEAR(event->Pitch(), 1.5707f, 1e-4);
       }},
  };
}

TEST_F(VuMessageWireTest, EveryTypeDecodesItsFixtureAndEncodesItBack) {
  for (const TypeCase& c : TypeCases()) {
    SCOPED_TRACE(c.name);
    Held held(VuBuildReceivedMessage(c.type, kSender, kTarget, c.body.data(), c.body.size()));
    VuMessage* message = held.get();
    ASSERT_NE(message, nullptr);
    // The single reference is the one held here; a second would mean that building the message
    // left one behind and it would not be freed.
    EXPECT_EQ(message->RefCount(), 1);
    EXPECT_EQ(message->Type(), c.type);
    EXPECT_EQ(message->Size(), static_cast<int>(c.body.size()));
    EXPECT_TRUE(message->IsRemote());
    c.check(message);
    // For example, 16383 decodes to about 1.5707, which can truncate to 16382 when written again.
    const bool hasAngles = c.type == VU_POSITION_UPDATE_EVENT || c.type == VU_DOUBLE_POSITION_UPDATE_EVENT;
    // Angles come back truncated, so the sending side is compared instead.
    if (!hasAngles) {
      EXPECT_EQ(Encode(message), c.body);
    }
    if (c.send) {
      Held sent(c.send(*this));
      EXPECT_EQ(Encode(sent.get()), c.body) << "sending constructor";
    }
  }
}

TEST_F(VuMessageWireTest, ShortAndLongBodiesAreDropped) {
  for (const TypeCase& c : TypeCases()) {
    SCOPED_TRACE(c.name);
    // Tries every shorter length down to an empty body, where cut equals the size; each must give
    // null, not a half-filled message.
    for (size_t cut = 1; cut <= c.body.size(); ++cut) {
      EXPECT_EQ(VuBuildReceivedMessage(c.type, kSender, kTarget, c.body.data(), c.body.size() - cut), nullptr) << cut;
    }
    Bytes longer = c.body;
    longer.push_back(0);
    EXPECT_EQ(VuBuildReceivedMessage(c.type, kSender, kTarget, longer.data(), longer.size()), nullptr);
  }
}

// Here a length inside the body disagrees with the bytes that follow. A record length of 5 with 4
// bytes there would read past the end, and one of 3 would leave a byte over; both are refused, so
// inner lengths must fit exactly.
TEST_F(VuMessageWireTest, InnerLengthsMustMatchTheBody) {
  struct Case {
    const char* name;
    uint8_t type;
    Bytes body;
  } const cases[] = {
      {"record length past the body", VU_CREATE_EVENT, Cat({kEventHead, {0x64, 0x00, 0x05, 0x00, 1, 2, 3, 4}})},
      {"record length short of the body", VU_FULL_UPDATE_EVENT, Cat({kEventHead, {0x64, 0x00, 0x03, 0x00, 1, 2, 3, 4}})},
      {"huge record length", VU_MANAGE_EVENT, Cat({kEventHead, {0x64, 0x00, 0xFF, 0xFF, 1, 2, 3, 4}})},
      {"name past the body", VU_SESSION_EVENT,
       Cat({kRemoteSessionRaw, kRemoteSessionRaw, Bytes(8, 0), {0x02, 0x00, 200, 'a', 'b', 'c', 0}, kTime})},
      {"name short of the body", VU_SESSION_EVENT,
       Cat({kRemoteSessionRaw, kRemoteSessionRaw, Bytes(8, 0), {0x02, 0x00, 2, 'a', 'b', 'c', 0}, kTime})},
      {"data past the body", VU_BROADCAST_GLOBAL_EVENT, Cat({kEventHead, {8, 0, 0, 0, 3, 0, 0xAA, 0xBB}})},
      {"data short of the body", VU_BROADCAST_GLOBAL_EVENT, Cat({kEventHead, {8, 0, 0, 0, 1, 0, 0xAA, 0xBB}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VuBuildReceivedMessage(c.type, kSender, kTarget, c.body.data(), c.body.size()), nullptr);
  }
}

TEST_F(VuMessageWireTest, TypesOnlyKnownLocallyAndGameTypesGoToTheGameFactory) {
  const Bytes body = kEventHead;
  // Gaps among the types in the table above, and numbers past its last, 21. Each must reach the
  // game's factory exactly once, and a null from the factory comes back as null.
  for (uint8_t type : {0, 5, 6, 16, 19, 22, 95, 255}) {
    SCOPED_TRACE(static_cast<int>(type));
    EXPECT_FALSE(VuIsLibraryReceivedType(type));
    TakeTrace();
    EXPECT_EQ(VuBuildReceivedMessage(type, kSender, kTarget, body.data(), body.size()), nullptr);
    const auto trace = TakeTrace();
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0], "CreateGameMessage");
  }
  // A game factory that answers with a message of another type gets nothing decoded.
  VuxGameHooks hooks;
  // The factory answers type 31 with a ground collision, type 18, whose body is just such a
  // 12-byte event head. The size fits, so it is the differing type that makes the build return
  // null.
  hooks.createGameMessage = [](uint8_t type, VU_ID sender, VU_ID target) -> VuMessage* {
    if (type == 31) return new VuGroundCollisionEvent(sender, target);
    return nullptr;
  };
  SetVuxGameHooks(hooks);
  EXPECT_EQ(VuBuildReceivedMessage(31, kSender, kTarget, body.data(), body.size()), nullptr);
  SetVuxGameHooks({});
}

// 255 is the most the length byte can say. It has to be read as unsigned, and encoding must give
// the 255 letters and the closing zero again.
TEST_F(VuMessageWireTest, SessionEventNamesOfAnyLengthUpTo255AreKeptWhole) {
  const std::string longest(255, 'n');
  const Bytes body = Cat({kRemoteSessionRaw, kRemoteSessionRaw, Bytes(8, 0), {0x06, 0x00, 255},
                          Bytes(longest.begin(), longest.end()), {0}, kTime});
  Held message(VuBuildReceivedMessage(VU_SESSION_EVENT, kSender, kTarget, body.data(), body.size()));
  ASSERT_NE(message.get(), nullptr);
  EXPECT_EQ(static_cast<VuSessionEvent*>(message.get())->Name(), longest);
  EXPECT_EQ(Encode(message.get()), body);
}

// The size of 2 matches the two bytes after it, so the message is accepted; because the sub-type
// is zero, its data stays empty all the same.
TEST_F(VuMessageWireTest, SubTypeZeroCarriesNoData) {
  const Bytes body = Cat({kEventHead, {0, 0, 0, 0, 2, 0, 0xAA, 0xBB}});
  Held message(VuBuildReceivedMessage(VU_BROADCAST_GLOBAL_EVENT, kSender, kTarget, body.data(), body.size()));
  ASSERT_NE(message.get(), nullptr);
  EXPECT_TRUE(static_cast<VuBroadcastGlobalEvent*>(message.get())->Data().empty());
}

TEST_F(VuMessageWireTest, AnglesTravelAsSixteenBitsTruncatedTowardZero) {
  // Truncation goes toward zero on both sides: -0.00015 scales to about -1.56 and gives -1, not
  // -2. Just under two pi scales to 65533 and a fraction, and 65533 - 65536 is -3.
  struct Case {
    float radians;
    int16_t wire;
  } const cases[] = {
      {std::numbers::pi_v<float> / 2, 16383},
      {-std::numbers::pi_v<float> / 2, -16383},
      {0.0f, 0},
      {0.00005f, 0},  // 0.52 truncated
      {-0.00015f, -1},
      {2.0f * std::numbers::pi_v<float> - 0.0002f, -3},  // past pi it wraps like the 16-bit value it becomes
      {1e30f, 0},      // far out of range: the low bits of the clamped value
      {NAN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radians);
    // NaN needs its own test because a less-than with it is false, and its row would go
    // uncompared. The 1e30 row takes the other branch: converting such a float straight to an
    // integer is undefined in C++, so the call is made but its value is not compared.
    if (std::fabs(c.radians) < 1e20f || std::isnan(c.radians)) {
      EXPECT_EQ(VuAngleToWire(c.radians), c.wire);
    } else {
      VuAngleToWire(c.radians);  // defined, whatever it gives
    }
  }
  EXPECT_NEAR(VuAngleFromWire(16383), 1.5707f, 1e-4f);
}

TEST_F(VuMessageWireTest, CreateEventOfAnEntityCarriesItsRecord) {
  VuEntity* entity = Insert(kPlainType);
  entity->SetPosition(10.0, 20.0, -30.0);
  auto* event = new VuCreateEvent(entity, game_);
  Held held(event);
  event->Activate(entity);
  // 16 bytes go before the record: the 12-byte event head, the 16-bit type and the 16-bit record
  // length.
  ASSERT_EQ(event->Size(), 16 + VuEntity::kRecordSize);
  EXPECT_TRUE(event->DoSend());
  const Bytes body = Encode(event);
  Bytes record(VuEntity::kRecordSize);
  platform::ByteWriter out(record.data(), record.size());
  ASSERT_EQ(entity->Save(out), VuEntity::kRecordSize);
  EXPECT_EQ(Bytes(body.begin(), body.begin() + 12), Cat({{body.begin(), body.begin() + 8}, kTime}));
  // Type 0x0064 is 100 and the length 0x005A is 90, which must equal kRecordSize; a change of the
  // record's size has to be made here too.
  EXPECT_EQ(Bytes(body.begin() + 12, body.begin() + 16), (Bytes{0x64, 0x00, 0x5A, 0x00}));
  EXPECT_EQ(Bytes(body.begin() + 16, body.end()), record);
  vuDatabase->RemoveWithoutEvent(entity);
  EXPECT_FALSE(event->DoSend());  // only while the entity is in the database
}

// A timing body has 8 + 12 = 20 bytes, below 128, so the header takes two and the whole is 22. A
// buffer of 21 is one byte short and gives 0.
TEST_F(VuMessageWireTest, EncodedMessageIsHeaderAndBody) {
  Held timing(new VuTimingMessage(kAbout, nullptr));
  VU_BYTE wire[32];
  ASSERT_EQ(VuEncodeMessage(timing.get(), wire, sizeof wire), 22);
  EXPECT_EQ(wire[0], VU_TIMING_MESSAGE);
  EXPECT_EQ(wire[1], 20);
  EXPECT_EQ(VuEncodeMessage(timing.get(), wire, 21), 0);  // no room
}

}  // namespace
