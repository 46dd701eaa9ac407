// The bodies of the slot, dogfight and menu messages as another machine sends them: fixtures
// written byte by byte from their tables, read into the fields they name and written back
// unchanged; every shorter body and a longer one refused, and lengths that disagree with the
// bytes refused.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string_view>

#include "VuTestLibrary.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vortlib/messages/game/SlotMessages.h"

namespace {

// Turns hex text into bytes. Characters that are not hex digits are skipped, so spaces can group
// fields freely: "0500 68" gives 05 00 68. A last digit without a partner is dropped.
Bytes Hex(std::string_view text) {
  Bytes bytes;
  // Holds the first digit of a pair, or -1 while none is waiting.
  int high = -1;
  for (const char c : text) {
    // The character is converted to unsigned char because isxdigit is undefined for negative
    // values other than EOF.
    if (std::isxdigit(static_cast<unsigned char>(c)) == 0) continue;
    const int value = std::isdigit(static_cast<unsigned char>(c)) != 0 ? c - '0' : std::tolower(c) - 'a' + 10;
    if (high < 0) {
      high = value;
    } else {
      // For "C8" the waiting digit is 12, so the byte is 12 * 16 + 8 = 200.
      bytes.push_back(static_cast<VU_BYTE>(high * 16 + value));
      high = -1;
    }
  }
  return bytes;
}

// The 12-byte head: entity 9:7 (creator first), family 1.
const char* const kHead = "07000000 09000000 01000000";
// Raw ids (number first): 0x11:0x22, 0x33:0x44, 0x55:0x66.
const char* const kA = "11000000 22000000";
// VU_ID takes the number first, as the ids in the fields do, so kA reads as kFirst. The head has
// the creator first, so its 07 and 09 make VU_ID{9, 7}.
constexpr VU_ID kFirst{0x11, 0x22}, kSecond{0x33, 0x44}, kThird{0x55, 0x66};

// Checks that the factory built the class which belongs to the type number. A mismatch is recorded
// and null returned; the test goes on, because EXPECT does not stop it.
template <class T>
T* As(VuMessage* message) {
  auto* typed = dynamic_cast<T*>(message);
  EXPECT_NE(typed, nullptr);
  return typed;
}

// One message as sent: its type number, the hex of its fields without the common head, and the
// checks on the message read from them. Cases that must be refused leave the check empty, as there
// is no message to run it on.
struct BodyCase {
  uint8_t type;
  std::string fields;
  std::function<void(VuMessage*)> check;
};

std::string Logbook() {
  // 376 bytes: 'P' 'i' 'l' 'o' 't' then zeros; the password field (34..44) zero as sent.
  std::string hex = "50696C6F74";
  // Starts at 5 because "Pilot" already fills bytes 0 to 4. The password bytes must be zero here:
  // reading clears them, so any other value would not come back the same when the message is
  // written.
  for (int i = 5; i < 376; ++i) hex += "00";
  return hex;
}

// The bodies shared by the round-trip and truncation tests. A body added here must be written back
// unchanged, so it cannot hold bytes that reading alters.
std::vector<BodyCase> Cases() {
  std::string settings;
  // Marks just the first and the last of the 76 settings bytes, so a block that is shifted or too
  // short shows at one end or the other.
  for (int i = 0; i < 76; ++i) settings += i == 0 ? "05" : (i == 75 ? "AB" : "00");
  return {
      {52, kA, [](VuMessage* m) { EXPECT_EQ(As<UI_RequestDogfightInfoMsg>(m)->requesterId, kFirst); }},
      {53, std::string(kA) + " 33000000 44000000 " + settings,
       [](VuMessage* m) {
         auto* d = As<UI_SendDogfightInfoMsg>(m);
         EXPECT_EQ(d->toId, kFirst);
         EXPECT_EQ(d->gameId, kSecond);
         EXPECT_EQ(d->settings[0], 5);
         EXPECT_EQ(d->settings[75], 0xAB);
       }},
      {54, std::string(kA) + " 01 04 02 FF 03 05 6E01",
       [](VuMessage* m) {
         auto* r = As<UI_RequestAircraftSlotMsg>(m);
         EXPECT_EQ(r->requesterId, kFirst);
         EXPECT_EQ(r->requestType, SlotRequest::take);
         EXPECT_EQ(r->gameType, 4);
         EXPECT_EQ(r->team, 2);
         // FF must come out as 255, so the slot is read as an unsigned byte.
         EXPECT_EQ(r->pilotSlot, 255);
         EXPECT_EQ(r->aircraftSlot, 3);
         EXPECT_EQ(r->skill, 5);
         // The last field takes two bytes, low byte first: 6E 01 is 0x016E.
         EXPECT_EQ(r->typeId, 0x16E);
       }},
      {55, std::string(kA) + " 33000000 44000000 55000000 66000000 01 02 03 01 02 00",
       [](VuMessage* m) {
         auto* a = As<UI_SendAircraftSlotMsg>(m);
         EXPECT_EQ(a->playerId, kFirst);
         EXPECT_EQ(a->gameId, kSecond);
         EXPECT_EQ(a->hostId, kThird);
         EXPECT_EQ(a->result, 1);
         EXPECT_EQ(a->gameType, 2);
         EXPECT_EQ(a->team, 3);
         // The aircraft slot comes before the pilot slot in this message, while the request of
         // type 54 has them the other way round. Both are plain bytes, so swapping them would
         // still read without an error.
         EXPECT_EQ(a->aircraftSlot, 1);
         EXPECT_EQ(a->pilotSlot, 2);
         EXPECT_EQ(a->skill, 0);
       }},
      {74, "0000803F 00000040 000040C0 0000C842",
       [](VuMessage* m) {
         auto* r = As<RegenerationMsg>(m);
         EXPECT_FLOAT_EQ(r->x, 1.0f);
         EXPECT_FLOAT_EQ(r->y, 2.0f);
         // 00 00 40 C0 is the float 0xC0400000: sign bit set, 1.5 times 2, hence -3.
         EXPECT_FLOAT_EQ(r->z, -3.0f);
         EXPECT_FLOAT_EQ(r->heading, 100.0f);
       }},
      {51, std::string(kA) + " 07000000",
       [](VuMessage* m) {
         EXPECT_EQ(As<SimDataToggleMsg>(m)->fromId, kFirst);
         EXPECT_EQ(As<SimDataToggleMsg>(m)->value, 7u);
       }},
      {62, std::string(kA) + " 0500 68656C6C6F 33000000 44000000 00000000",
       [](VuMessage* m) {
         auto* c = As<UI_SendChatMsg>(m);
         EXPECT_EQ(c->fromId, kFirst);
         // The two-byte length 05 00 is followed by exactly five characters without a closing
         // zero, and the receiver's id comes straight after them.
         EXPECT_EQ(c->text, "hello");
         EXPECT_EQ(c->toId, kSecond);
         EXPECT_EQ(c->kind, 0u);
       }},
      // A text of no characters is a body of 22 bytes.
      {62, std::string(kA) + " 0000 33000000 44000000 01000000",
       [](VuMessage* m) {
         EXPECT_EQ(As<UI_SendChatMsg>(m)->text, "");
         EXPECT_EQ(As<UI_SendChatMsg>(m)->kind, 1u);
       }},
      {73, kA, [](VuMessage* m) { EXPECT_EQ(As<RequestObjectMsg>(m)->requesterId, kFirst); }},
      {75, kA, [](VuMessage* m) { EXPECT_EQ(As<RequestLogbookMsg>(m)->requesterId, kFirst); }},
      {76, std::string(kA) + " " + Logbook() + " 00000000",
       [](VuMessage* m) {
         auto* l = As<UI_SendLogbookMsg>(m);
         EXPECT_EQ(l->fromId, kFirst);
         // The string is built up to the first zero byte, which here follows the five letters.
         EXPECT_EQ(std::string(reinterpret_cast<const char*>(l->record.bytes)), "Pilot");
       }},
      {77, std::string(kA) + " 02 3412 0300 01000000 02000000 AABBCC",
       [](VuMessage* m) {
         auto* i = As<SendImageMsg>(m);
         EXPECT_EQ(i->kind, 2);
         EXPECT_EQ(i->value, 0x1234);
         EXPECT_EQ(i->first, 1u);
         EXPECT_EQ(i->second, 2u);
         // The image's length, 03 00, stands before the two four-byte numbers, while the image
         // itself ends the body.
         EXPECT_EQ(i->image, (std::vector<uint8_t>{0xAA, 0xBB, 0xCC}));
       }},
      {81, "02000000 0100 01",
       [](VuMessage* m) {
         auto* e = As<CampEventDataMsg>(m);
         EXPECT_EQ(e->kind, 2u);
         EXPECT_EQ(e->value16, 1);
         EXPECT_EQ(e->value8, 1);
       }},
      {83, std::string(kA) + " 04 01000000 02000000 FDFFFFFF 04000000 33000000 44000000",
       [](VuMessage* m) {
         auto* u = As<UISendMsg>(m);
         EXPECT_EQ(u->fromId, kFirst);
         EXPECT_EQ(u->kind, UISendKind::sharedTable);
         EXPECT_EQ(u->a, 1);
         EXPECT_EQ(u->b, 2);
         // FD FF FF FF is -3, so these four numbers are signed.
         EXPECT_EQ(u->c, -3);
         EXPECT_EQ(u->d, 4);
         EXPECT_EQ(u->subjectId, kSecond);
       }},
  };
}

// Puts the common head before a case's fields, giving the whole body that the factory is handed.
Bytes BodyOf(const BodyCase& c) {
  Bytes body = Hex(kHead);
  const Bytes rest = Hex(c.fields);
  body.insert(body.end(), rest.begin(), rest.end());
  return body;
}

class MenuMessageBodiesTest : public VuLibraryTest {
 protected:
  void SetUp() override {
    VuLibraryTest::SetUp();
    // The hooks are registered after the library is set up and before a test builds any message
    // from bytes.
    RegisterEntityLibraryHooks();
  }
  void TearDown() override {
    // Held messages are let go while the library still runs; the base class shuts it down
    // afterwards.
    held_.clear();
    VuLibraryTest::TearDown();
  }

  // Builds a message as if it came from the remote address. A refused body gives null; any other
  // message is kept in held_, so the returned pointer stays good until TearDown.
  VuMessage* Receive(uint8_t type, const Bytes& body) {
    VuMessage* message = VuBuildReceivedMessage(type, VuSessionId(kRemoteAddress), vuLocalSession, body.data(), body.size());
    if (message != nullptr) held_.push_back(std::make_unique<Held>(message));
    return message;
  }
  // The buffer is exactly as large as Size() says, and Write must report the same count, so a
  // disagreement between the two shows here as well.
  static Bytes Encoded(VuMessage* message) {
    Bytes body(static_cast<size_t>(message->Size()));
    platform::ByteWriter out(body.data(), body.size());
    EXPECT_EQ(message->Write(out), message->Size());
    return body;
  }

  std::vector<std::unique_ptr<Held>> held_;
};

TEST_F(MenuMessageBodiesTest, EachBodyReadsIntoItsFieldsAndWritesBackByteForByte) {
  for (const BodyCase& c : Cases()) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const Bytes body = BodyOf(c);
    VuMessage* message = Receive(c.type, body);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->EntityId(), (VU_ID{9, 7}));
    c.check(message);
    // The comparison covers the head too, so the entity id has to be written in the same
    // creator-first order as it was read.
    EXPECT_EQ(Encoded(message), body);
  }
}

TEST_F(MenuMessageBodiesTest, EveryTruncationAndAnExtraByteAreRefused) {
  for (const BodyCase& c : Cases()) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const Bytes body = BodyOf(c);
    // Starts at size 0, so bodies that end inside the 12-byte head are tried before those that end
    // inside the fields.
    for (size_t size = 0; size < body.size(); ++size) {
      EXPECT_EQ(Receive(c.type, Bytes(body.begin(), body.begin() + static_cast<long>(size))), nullptr) << size;
    }
    Bytes longer = body;
    longer.push_back(0);
    // The extra zero must not be ignored: a body has to be used up exactly, even one whose fields
    // are all complete.
    EXPECT_EQ(Receive(c.type, longer), nullptr);
  }
}

TEST_F(MenuMessageBodiesTest, AChatOrImageLengthThatDisagreesWithItsBytesIsRefused) {
  const struct {
    uint8_t type;
    const char* fields;
  } cases[] = {
      {62, "11000000 22000000 0600 68656C6C6F 33000000 44000000 00000000"},  // one more than there is
      {62, "11000000 22000000 0400 68656C6C6F 33000000 44000000 00000000"},  // one less
      {62, "11000000 22000000 FFFF 68656C6C6F 33000000 44000000 00000000"},  // negative
      {77, "11000000 22000000 02 3412 0400 01000000 02000000 AABBCC"},
      {77, "11000000 22000000 02 3412 FFFF 01000000 02000000 AABBCC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    // With length 6, "hello" would swallow the first byte of the next id and the body would end
    // one byte early; with 4, a byte would be left over. FFFF is -1 as a signed 16-bit number and
    // must not be taken as a size.
    EXPECT_EQ(Receive(c.type, BodyOf({c.type, c.fields, {}})), nullptr);
  }
}

TEST_F(MenuMessageBodiesTest, AReceivedLogbookKeepsNoPasswordAndItsTextsEnd) {
  std::string hex = std::string(kA) + " ";
  for (int i = 0; i < 376; ++i) hex += "41";  // 'A' everywhere, the password field included
  hex += " 00000000";
  auto* logbook = As<UI_SendLogbookMsg>(Receive(76, BodyOf({76, hex, {}})));
  ASSERT_NE(logbook, nullptr);
  // The field is cleared on arrival, whatever the sender put there.
  for (size_t i = 0; i < LogbookRecordBytes::kPasswordBytes; ++i) {
    EXPECT_EQ(logbook->record.bytes[LogbookRecordBytes::kPasswordOffset + i], 0) << i;
  }
  // Bytes 33 and 45 lie directly on either side of the password field, at 34 to 44. That they keep
  // their 'A' shows that the clearing stops at the field's edges.
  EXPECT_EQ(logbook->record.bytes[33], 'A');
  EXPECT_EQ(logbook->record.bytes[45], 'A');
  // The last byte of the record is forced to zero, so a text that fills the end of it still has an
  // end.
  EXPECT_EQ(logbook->record.bytes[LogbookRecordBytes::kSize - 1], 0);
}

// The player status's callsign field holds 20 bytes, a zero-terminated text: at most 19
// characters, and nothing after its end is relayed.
TEST_F(MenuMessageBodiesTest, APlayerStatusCallsignIsNineteenCharactersAndItsEnd) {
  const struct {
    const char* callsign;  // the field's 20 bytes as another machine sent them
    const char* kept;
    const char* relayed;
  } cases[] = {
      {"4142434445464748494A4B4C4D4E4F5051525354", "ABCDEFGHIJKLMNOPQRS", "4142434445464748494A4B4C4D4E4F50515253 00"},
      {"5669706572003132333435363738393031323334", "Viper", "5669706572000000000000000000000000000000"},
      {"0041414141414141414141414141414141414141", "", "0000000000000000000000000000000000000000"},
  };
  // The first callsign fills all 20 bytes with A to T, so the T gives way to the closing zero. The
  // second ends after "Viper" and its trailing digits are zeroed. The third begins with a zero and
  // becomes empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    const std::string rest = " 0700 02 03 04 02000000";
    auto* status = As<PlayerStatusMsg>(
        Receive(PlayerStatusMsg::kType, BodyOf({69, std::string(kA) + " " + kA + " " + c.callsign + rest, {}})));
    ASSERT_NE(status, nullptr);
    EXPECT_STREQ(status->callsign, c.kept);
    EXPECT_EQ(status->campaignId, 7);
    // Everything but the callsign is relayed as it arrived, so the expected body differs from the
    // received one in that field alone.
    EXPECT_EQ(Encoded(status), BodyOf({69, std::string(kA) + " " + kA + " " + c.relayed + rest, {}}));
  }
}

}  // namespace
