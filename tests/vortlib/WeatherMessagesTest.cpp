// The wind change and weather messages: bodies written by hand from their byte tables, read and
// written back byte for byte, every bad length refused; and their hand-over to the weather.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "VuTestLibrary.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/game/WeatherMessages.h"

namespace {

// The head takes 12 bytes, which is the 12 in the size of both bodies below; the id and the family
// have to fill it exactly.
void WriteHead(platform::ByteWriter& out) {
  WriteRecordId(out, VU_ID{9, 7});
  out.U32(2);  // the campaign family
}

// The body is 72 bytes: the head in 0 to 11, unset bytes in 12 to 23, nine floats of 4 bytes in 24
// to 59, and 12 more unset bytes that stay zero from the vector's construction.
Bytes WindChangeBody(const float (&values)[9]) {
  Bytes body(12 + 60, 0);
  platform::ByteWriter out(body.data(), body.size());
  WriteHead(out);
  for (int i = 0; i < 12; ++i) out.U8(0);
  for (float value : values) out.F32(value);
  return body;
}

// The length is passed apart from the data so that a test can make the two disagree. The fields
// before the data add up to 10 bytes (2 + 2 + 1 + 1 + 2 + 1 + 1), and the head follows the data.
Bytes WeatherBody(int16_t length, uint16_t seed, uint8_t code, const Bytes& data, uint8_t dayBase = 0,
                  int16_t bias = 0) {
  Bytes body(10 + data.size() + 12, 0);
  platform::ByteWriter out(body.data(), body.size());
  out.S16(length);
  out.U16(seed);
  out.U8(code);
  out.U8(dayBase);
  out.S16(bias);
  out.U8(0);
  out.U8(0);
  out.Bytes(data.data(), data.size());
  WriteHead(out);
  return body;
}

// What the hooks were last handed, and how often. The hooks are lambdas without captures, so they
// reach it as a global; SetUp resets it for each test.
struct Seen {
  int windChanges = 0, weathers = 0;
  float temperature = 0.0f, visibility = 0.0f;
  uint8_t code = 0;
  uint16_t seed = 0;
  Bytes data;
  bool takes = true;
} gSeen;

class WeatherMessages : public VuLibraryTest {
 protected:
  void SetUp() override {
    VuLibraryTest::SetUp();
    RegisterEntityLibraryHooks();
    gSeen = Seen{};
  }
  // Empty hooks replace the ones a test installed, so that no later test writes to gSeen through
  // them.
  void TearDown() override {
    SetWeatherMessageHooks({});
    SetVuxGameHooks({});
    VuLibraryTest::TearDown();
  }
  // Returns null when the body is refused. Each message that was built gets a Held in held_, which
  // lives as long as the fixture, so tests use the plain pointer without releasing it.
  VuMessage* Receive(uint8_t type, const Bytes& body) {
    VuMessage* message =
        VuBuildReceivedMessage(type, VuSessionId(kRemoteAddress), vuLocalSession, body.data(), body.size());
    if (message != nullptr) held_.push_back(std::make_unique<Held>(message));
    return message;
  }
  // The buffer is exactly Size() bytes, and Write must report that same number; a message whose
  // two answers disagree fails here before its bytes are compared.
  static Bytes Encoded(VuMessage* message) {
    Bytes body(static_cast<size_t>(message->Size()));
    platform::ByteWriter out(body.data(), body.size());
    EXPECT_EQ(message->Write(out), message->Size());
    return body;
  }
  static void Hook() {
    WeatherMessageHooks hooks;
    // The flag is read at each call, not when the hooks are installed, so a test can change
    // gSeen.takes after Hook().
    hooks.takesWeather = [] { return gSeen.takes; };
    hooks.receiveWeather = [](const WeatherMsg& message) {
      ++gSeen.weathers;
      gSeen.code = message.code;
      gSeen.seed = message.seed;
      gSeen.data = message.Data();
      return 0;
    };
    hooks.windChange = [](const WindChangeMsg& message) {
      ++gSeen.windChanges;
      gSeen.temperature = message.values[WindChangeMsg::temperature];
      gSeen.visibility = message.values[WindChangeMsg::visibility];
      return 0;
    };
    SetWeatherMessageHooks(hooks);
  }
  std::vector<std::unique_ptr<Held>> held_;
};

TEST_F(WeatherMessages, AWindChangeCarriesItsNineValuesBetweenUnsetBytes) {
  // All nine values differ, so a swapped pair would be noticed. The hook checks below read the
  // first, 18, as the temperature and the last, 85, as the visibility.
  const float values[9] = {18.0f, 1.5f, 22.0f, 3.25f, -4.5f, 90000.0f, 200000.0f, 1500.0f, 85.0f};
  const Bytes body = WindChangeBody(values);
  auto* message = dynamic_cast<WindChangeMsg*>(Receive(WindChangeMsg::kType, body));
  ASSERT_NE(message, nullptr);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(message->values[i], values[i]) << i;
  EXPECT_EQ(message->EntityId(), (VU_ID{9, 7}));
  EXPECT_EQ(Encoded(message), body);
  // Set bytes where none are read are passed over; every other length is refused.
  Bytes noisy = body;
  // Byte 13 lies in the unset stretch from 12 to 23, between the head and the first float.
  noisy[13] = 0x55;
  EXPECT_NE(Receive(WindChangeMsg::kType, noisy), nullptr);
  EXPECT_EQ(Receive(WindChangeMsg::kType, Bytes(body.begin(), body.end() - 1)), nullptr);
  Bytes longer = body;
  longer.push_back(0);
  EXPECT_EQ(Receive(WindChangeMsg::kType, longer), nullptr);

  Hook();
  // The count is kept outside the fixture and may already have been raised, so the test compares
  // it with its earlier value instead of with 1.
  const uint32_t before = ProcessedMessageCount(WindChangeMsg::kType);
  EXPECT_EQ(message->Process(false), 0);
  EXPECT_EQ(gSeen.windChanges, 1);
  EXPECT_EQ(gSeen.temperature, 18.0f);
  EXPECT_EQ(gSeen.visibility, 85.0f);
  EXPECT_EQ(ProcessedMessageCount(WindChangeMsg::kType), before + 1);
  EXPECT_EQ(message->Process(true), 0);  // flushed: nothing
  EXPECT_EQ(gSeen.windChanges, 1);
}

TEST_F(WeatherMessages, AWeatherMessageWritesItsFieldsFirstAndItsHeadLast) {
  const Bytes shift = {0x02, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF};  // shift counts 2 and -3
  // The declared length 8 matches the data, which makes 10 + 8 + 12 = 30 bytes. Seed, day base and
  // bias all differ, and the negative bias also shows that the sign survives.
  const Bytes body = WeatherBody(8, 0x1234, 2, shift, 77, -35);
  auto* message = dynamic_cast<WeatherMsg*>(Receive(WeatherMsg::kType, body));
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->code, 2);
  EXPECT_EQ(message->seed, 0x1234);
  EXPECT_EQ(message->dayBaseCode, 77);
  EXPECT_EQ(message->bias, -35);
  EXPECT_EQ(message->Data(), shift);
  EXPECT_EQ(message->EntityId(), (VU_ID{9, 7}));
  EXPECT_EQ(Encoded(message), body);

  // A chunk of the map: part 1, three cells.
  const Bytes cells = {10, 1, 20, 2, 30, 40};
  auto* chunk = dynamic_cast<WeatherMsg*>(Receive(WeatherMsg::kType, WeatherBody(6, 0, 9, cells)));
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->code, 9);
  EXPECT_EQ(chunk->Data(), cells);

  // Lengths that do not match the bytes, a negative length, the head missing.
  EXPECT_EQ(Receive(WeatherMsg::kType, WeatherBody(9, 0, 2, shift)), nullptr);
  // The data has 8 bytes. A declared 9 would take a byte of the head as data, and 7 would leave
  // one byte over, so the length has to match exactly and not merely fit.
  EXPECT_EQ(Receive(WeatherMsg::kType, WeatherBody(7, 0, 2, shift)), nullptr);
  EXPECT_EQ(Receive(WeatherMsg::kType, WeatherBody(-1, 0, 2, {})), nullptr);
  // Cutting at 18 keeps the 10 bytes of fields and the 8 of data, so only the head is missing.
  EXPECT_EQ(Receive(WeatherMsg::kType, Bytes(body.begin(), body.begin() + 18)), nullptr);

  // A message made here reads back the same.
  WeatherMsg made(VU_ID{3, 4}, nullptr, false);
  made.code = 8;
  made.seed = 77;
  made.SetData(cells);
  const Bytes out = Encoded(&made);
  EXPECT_EQ(out.size(), 10u + 6 + 12);
  auto* again = dynamic_cast<WeatherMsg*>(Receive(WeatherMsg::kType, out));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Data(), cells);
  EXPECT_EQ(again->seed, 77);
}

TEST_F(WeatherMessages, WeatherGoesToTheWeatherOnlyOnceTheCampaignStateIsRead) {
  auto* message = dynamic_cast<WeatherMsg*>(Receive(WeatherMsg::kType, WeatherBody(2, 5, 8, {1, 2})));
  ASSERT_NE(message, nullptr);
  Hook();
  gSeen.takes = false;
  const uint32_t before = ProcessedMessageCount(WeatherMsg::kType);
  // A message that comes too early still returns 0, but it is neither handed over nor counted. It
  // is not used up either: the same object is processed again below once the flag is set.
  EXPECT_EQ(message->Process(false), 0);
  EXPECT_EQ(gSeen.weathers, 0);
  EXPECT_EQ(ProcessedMessageCount(WeatherMsg::kType), before);
  gSeen.takes = true;
  EXPECT_EQ(message->Process(false), 0);
  EXPECT_EQ(gSeen.weathers, 1);
  EXPECT_EQ(gSeen.code, 8);
  EXPECT_EQ(gSeen.seed, 5);
  EXPECT_EQ(ProcessedMessageCount(WeatherMsg::kType), before + 1);
}

}  // namespace
