// The catalogue of game messages: every type exists as its class with its number, family, title,
// counter and sizes; received bodies decode by those sizes, exactly, and encode back unchanged.
//
// Of the 71 types, the voice data (67), radio chatter (68), the two dirty data (79, 80), the wind
// change (41), the weather (42) and the server list entry (90) messages have their bodies; the
// others are carried by their catalogue sizes until their bodies are written. The server list entry is built on its machine only: none
// is taken from another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "VuTestLibrary.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/messages/base/CatalogueMessage.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/game/MenuMessages.h"

namespace {

// A body of the type as another machine would send it: the head (entity id 7:9, the family) and
// class bytes whose length fields say `n`, followed by that many variable bytes (a pattern).
Bytes BodyOf(const GameMessageInfo& info, uint32_t n, uint32_t family) {
  Bytes fields(info.fixedBytes, 0);
  for (size_t i = 0; i < fields.size(); ++i) fields[i] = static_cast<VU_BYTE>(0x40 + i);
  size_t variable = 0;
  for (const GameMessageLengthField* field : {&info.length, &info.secondLength}) {
    if (field->width == 0) continue;
    for (int b = 0; b < field->width; ++b) fields[field->offset + b] = static_cast<VU_BYTE>(n >> (8 * b));
    variable += static_cast<size_t>(n) * field->multiplier;
  }
  for (size_t i = 0; i < variable; ++i) fields.push_back(static_cast<VU_BYTE>(i * 7 + 1));
  Bytes head(12);
  platform::ByteWriter out(head.data(), head.size());
  WriteRecordId(out, VU_ID{9, 7});
  out.U32(family);
  Bytes body = info.headLast ? fields : head;
  const Bytes& rest = info.headLast ? head : fields;
  body.insert(body.end(), rest.begin(), rest.end());
  return body;
}

// A radio call's body: speaker 5:6, message number, two words.
Bytes ChatterBody(uint16_t number, uint8_t words) {
  Bytes body(12 + 17 + 2 * words);
  platform::ByteWriter out(body.data(), body.size());
  WriteRecordId(out, VU_ID{9, 7});
  out.U32(GameMessageFamily::sim);
  WriteRawId(out, VU_ID{5, 6});
  out.U32(2500);
  out.U8(3);
  out.U8(4);
  out.U16(number);
  out.U8(words);
  for (int i = 0; i < words; ++i) out.S16(static_cast<int16_t>(i + 1));
  return body;
}

class GameMessageTest : public VuLibraryTest {
 protected:
  void SetUp() override {
    VuLibraryTest::SetUp();
    RegisterEntityLibraryHooks();
  }
  void TearDown() override {
    SetVuxGameHooks({});
    VuLibraryTest::TearDown();
  }

  // The received message of the body, or null; held until the test ends.
  VuMessage* Receive(uint8_t type, const Bytes& body) {
    VuMessage* message = VuBuildReceivedMessage(type, VuSessionId(kRemoteAddress), vuLocalSession, body.data(), body.size());
    if (message != nullptr) held_.push_back(std::make_unique<Held>(message));
    return message;
  }
  Bytes Encoded(VuMessage* message) {
    Bytes body(static_cast<size_t>(message->Size()));
    platform::ByteWriter out(body.data(), body.size());
    EXPECT_EQ(message->Write(out), message->Size());
    return body;
  }

  std::vector<std::unique_ptr<Held>> held_;
};

TEST(GameMessageCatalogue, ListsEveryTypeFrom22To95But85_86And89) {
  int count = 0;
  const GameMessageInfo* rows = GameMessageCatalogue(&count);
  ASSERT_EQ(count, 71);
  std::set<int> types;
  for (int i = 0; i < count; ++i) {
    const GameMessageInfo& info = rows[i];
    if (i > 0) {
      EXPECT_GT(info.type, rows[i - 1].type);
    }
    types.insert(info.type);
    EXPECT_EQ(GameMessageInfoOf(info.type), &info);
    // Every length field lies inside the fixed class bytes.
    for (const GameMessageLengthField* field : {&info.length, &info.secondLength}) {
      if (field->width != 0) {
        EXPECT_LE(field->offset + field->width, info.fixedBytes) << int(info.type);
      }
    }
    EXPECT_EQ(info.headLast, info.type == 24 || info.type == 42) << int(info.type);
    EXPECT_TRUE(info.family == 1 || info.family == 2 || info.family == 8) << int(info.type);
  }
  for (int type = 22; type <= 95; ++type) {
    EXPECT_EQ(types.count(type) == 1, type != 85 && type != 86 && type != 89) << type;
  }
  EXPECT_EQ(GameMessageInfoOf(21), nullptr);
  EXPECT_EQ(GameMessageInfoOf(96), nullptr);
  EXPECT_EQ(GameMessageInfoOf(255), nullptr);
}

TEST(GameMessageCatalogue, RowsCarryTheirNamesFamiliesAndSizes) {
  const struct {
    uint8_t type;
    const char *className, *title, *counter;
    uint32_t family;
    uint16_t fixed;
    GameMessageSending sending;
  } cases[] = {
      {22, "DamageMsg", "Damage Message", "Damage", 1, 51, GameMessageSending::reliable},
      {24, "CampWeaponFireMsg", "Campaign Weap Fire", "CampWeaponsFire", 2, 44, GameMessageSending::reliable},
      {31, "TimingMsg", "Timing Message", "", 2, 5, GameMessageSending::callersChoice},
      {39, "MissionRequestMsg", "Mission Request", "MissionRequest", 2, 78, GameMessageSending::unreliable},
      {50, "ControlSurfaceMsg", "Control Surface Msg", "ControlSurfaceMsg", 1, 104, GameMessageSending::never},
      {57, "AddSFXMsg", "Add SFX Message", "AddSFXCounter", 1, 34, GameMessageSending::unreliable},
      {67, "VoiceDataMsg", "Voice Data Message", "", 8, 8, GameMessageSending::never},
      {68, "RadioChatterMsg", "Radio Chatter Message", "RadioChatter", 1, 17, GameMessageSending::unreliable},
      {76, "UI_SendLogbookMsg", "Send Logbook", "UI_SendLogbook", 1, 388, GameMessageSending::reliable},
      {84, "SendEvalMsg", "", "SendEval", 1, 6, GameMessageSending::reliable},
      {90, "UIServerMsg", "", "UIServerMsg", 1, 25, GameMessageSending::localOnly},
      {95, "SessionLatencyMsg", "", "", 2, 1, GameMessageSending::reliable},
  };
  for (const auto& c : cases) {
    const GameMessageInfo* info = GameMessageInfoOf(c.type);
    ASSERT_NE(info, nullptr) << int(c.type);
    EXPECT_STREQ(info->className, c.className);
    EXPECT_STREQ(info->title, c.title);
    EXPECT_STREQ(info->counter, c.counter);
    EXPECT_EQ(info->family, c.family) << int(c.type);
    EXPECT_EQ(info->fixedBytes, c.fixed) << int(c.type);
    EXPECT_EQ(info->sending, c.sending) << int(c.type);
  }
  const uint8_t before = static_cast<uint8_t>(ProcessedMessageCount(22));
  CountProcessedMessage(22);
  EXPECT_EQ(ProcessedMessageCount(22), before + 1u);
  EXPECT_EQ(ProcessedMessageCount(200), 0u);
}

TEST_F(GameMessageTest, TheFactoryBuildsEveryTypeOfTheCatalogueAndNothingElse) {
  int built = 0, bySize = 0;
  for (int type = 0; type <= 255; ++type) {
    VuMessage* message = CreateGameMessage(static_cast<uint8_t>(type), VuSessionId(kRemoteAddress), vuLocalSession);
    const GameMessageInfo* info = GameMessageInfoOf(static_cast<uint8_t>(type));
    EXPECT_EQ(message != nullptr, info != nullptr) << type;
    if (message == nullptr) continue;
    const Held held(message);
    ++built;
    auto* game = dynamic_cast<VortanMessage*>(message);
    ASSERT_NE(game, nullptr) << type;
    EXPECT_EQ(game->Type(), type);
    EXPECT_EQ(game->Family(), info->family) << type;
    EXPECT_TRUE(game->IsRemote());
    EXPECT_EQ(game->Sender(), VuSessionId(kRemoteAddress));
    if (dynamic_cast<CatalogueMessage*>(message) != nullptr) ++bySize;
  }
  EXPECT_EQ(built, 71);
  // All but the voice data, radio chatter, dirty data and server list messages, the join data,
  // timing and hybrid position-update messages, the combat messages (22, 23, 24, 43, 47, 64), the
  // sim camp message (26), the player status message (69), the wind and weather messages (41, 42), the environment, track and
  // effect messages (49, 50, 56, 57, 65, 70, 72, 87), the campaign, unit, tasking, flight plan,
  // wingman, divert, controller, tanker, FAC and evaluation messages, and the slot, dogfight, chat,
  // logbook and other menu messages: every type has its own body.
  EXPECT_EQ(bySize, 0);
}

TEST_F(GameMessageTest, SendingFormsCarryTheFixedClassBytes) {
  int count = 0;
  const GameMessageInfo* rows = GameMessageCatalogue(&count);
  for (int i = 0; i < count; ++i) {
    VuMessage* received = CreateGameMessage(rows[i].type, vuLocalSession, vuNullId);
    const Held held(received);
    if (auto* carried = dynamic_cast<CatalogueMessage*>(received)) {
      EXPECT_EQ(carried->Size(), 12) << int(rows[i].type);  // nothing decoded yet
    }
  }
  const RadioChatterMsg chatter(VU_ID{1, 2}, nullptr, false);
  EXPECT_EQ(chatter.Size(), 12 + 17);
  const VoiceDataMsg voice(VU_ID{1, 2}, nullptr, false);
  EXPECT_EQ(voice.Size(), 12 + 8);
  const UnbuiltGameMessage<76> logbook(VU_ID{1, 2}, nullptr, false);
  EXPECT_EQ(logbook.Size(), 12 + 388);
  EXPECT_EQ(logbook.Family(), GameMessageFamily::sim);
}

TEST_F(GameMessageTest, EveryTypeDecodesFromExactlyItsSizeAndEncodesBackUnchanged) {
  int count = 0;
  const GameMessageInfo* rows = GameMessageCatalogue(&count);
  for (int i = 0; i < count; ++i) {
    const GameMessageInfo& info = rows[i];
    // A request's block bit sets are 0 or 80 bytes.
    Bytes body = info.type == 68 ? ChatterBody(12, 2) : BodyOf(info, info.type == 61 ? 80 : 3, 0x0000000C);
    // Unused bytes are written as zero (offsets in the body; the weather's head comes last), and
    // the on-screen text ends with its zero byte.
    const struct {
      uint8_t type;
      size_t from, count;
    } unused[] = {{30, 12 + 14, 4}, {59, 12 + 18, 4}, {60, 12 + 18, 4}, {23, 12 + 48, 4},  {43, 12 + 26, 1},
                  {41, 12, 12},     {41, 12 + 48, 12}, {50, 12 + 16, 16}, {56, 12 + 0, 8}, {56, 12 + 12, 4},
                  {57, 12 + 4, 2},  {57, 12 + 22, 12}, {42, 8, 2},       {25, 12 + 16, 4}, {28, 12 + 8, 8},
                  {32, 12 + 8, 8},  {33, 12 + 8, 8},   {35, 12 + 8, 25}, {36, 12 + 16, 2}, {39, 12 + 1, 1},
                  {39, 12 + 36, 2}, {39, 12 + 75, 3},  {48, 12 + 6, 2},  {48, 12 + 14, 2}, {63, 12 + 16, 4},
                  {71, 12 + 18, 8},    {69, 12 + 35, 1},
                  // a received logbook keeps no password and its last text byte ends it
                  {76, 12 + 8 + 34, 11}, {76, 12 + 8 + 375, 1}, {76, 12 + 384, 4}};
    for (const auto& bytes : unused) {
      if (bytes.type == info.type) std::fill_n(body.begin() + static_cast<long>(bytes.from), bytes.count, 0);
    }
    if (info.type == 56) body.back() = 0;
    if (info.type == UIServerMsg::kType) {
      EXPECT_EQ(Receive(info.type, body), nullptr);
      continue;
    }
    VuMessage* message = Receive(info.type, body);
    ASSERT_NE(message, nullptr) << int(info.type);
    EXPECT_EQ(message->Size(), static_cast<int>(body.size())) << int(info.type);
    EXPECT_EQ(Encoded(message), body) << int(info.type);
    EXPECT_EQ(message->EntityId(), (VU_ID{9, 7})) << int(info.type);
    // The family on the wire replaces the class's own.
    if (info.type != 68) {
      EXPECT_EQ(static_cast<VortanMessage*>(message)->Family(), 0x0Cu) << int(info.type);
    }

    Bytes shorter = body;
    shorter.pop_back();
    EXPECT_EQ(Receive(info.type, shorter), nullptr) << int(info.type);
    Bytes longer = body;
    longer.push_back(0);
    EXPECT_EQ(Receive(info.type, longer), nullptr) << int(info.type);
  }
}

TEST_F(GameMessageTest, LengthFieldsAreCheckedAgainstTheBytesReceived) {
  // A length that claims more bytes than arrived, and a negative signed length.
  const GameMessageInfo& chat = *GameMessageInfoOf(62);
  Bytes body = BodyOf(chat, 4, 1);
  body.resize(body.size() - 1);
  EXPECT_EQ(Receive(62, body), nullptr);
  Bytes negative = BodyOf(chat, 0, 1);
  negative[12 + 8] = 0xFF;
  negative[12 + 9] = 0xFF;
  EXPECT_EQ(Receive(62, negative), nullptr);
  // The head that types 24 and 42 write last must follow their class fields.
  const Bytes weather = BodyOf(*GameMessageInfoOf(42), 5, 2);
  EXPECT_NE(Receive(42, weather), nullptr);
  EXPECT_EQ(Receive(42, Bytes(weather.begin(), weather.begin() + 10 + 5)), nullptr);
  // Two counts of type 50: 104 + 8 a + 4 b.
  const Bytes surfaces = BodyOf(*GameMessageInfoOf(50), 2, 1);
  EXPECT_EQ(surfaces.size(), 12u + 104 + 16 + 8);
  EXPECT_NE(Receive(50, surfaces), nullptr);
  // A huge 32-bit count stays a count: nothing is read past the body.
  Bytes text = BodyOf(*GameMessageInfoOf(56), 0, 1);
  text[12 + 8 + 3] = 0x7F;
  EXPECT_EQ(Receive(56, text), nullptr);
}

TEST_F(GameMessageTest, RadioCallsCarryTheirWordsAndRefuseBadCountsAndNumbers) {
  RadioChatterMsg* chatter = static_cast<RadioChatterMsg*>(Receive(68, ChatterBody(367, 3)));
  ASSERT_NE(chatter, nullptr);
  EXPECT_EQ(chatter->speakerId, (VU_ID{5, 6}));
  EXPECT_EQ(chatter->timeToLive, 2500u);
  EXPECT_EQ(chatter->audience, 3);
  EXPECT_EQ(chatter->voiceId, 4);
  EXPECT_EQ(chatter->messageNumber, 367);
  EXPECT_EQ(chatter->words[2], 3);
  EXPECT_EQ(chatter->words[3], 0);
  EXPECT_EQ(Receive(68, ChatterBody(368, 3)), nullptr);
  EXPECT_EQ(Receive(68, ChatterBody(1, 11)), nullptr);

  // Trailing zero words are not sent.
  RadioChatterMsg call(VU_ID{1, 1}, nullptr, false);
  call.words[0] = 4;
  call.words[4] = -2;
  EXPECT_EQ(call.Size(), 12 + 17 + 10);
  Bytes body(static_cast<size_t>(call.Size()));
  platform::ByteWriter out(body.data(), body.size());
  EXPECT_EQ(call.Encode(out), call.Size());
  EXPECT_EQ(body[12 + 16], 5);
}

}  // namespace
