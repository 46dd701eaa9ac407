#pragma once
// The two weather messages (campaign family), from the machine that owns the game to the others:
// Wind Change (41) carries the campaign-wide conditions each time they change, Weather (42) the
// cloud map in chunks while a machine joins and each whole-cell shift as the wind moves it. What
// they mean is the weather's (sim/core/environment/Weather.h), which registers its handlers here; until it
// does a received message is counted and reported as not built yet.
//
// Wind Change, class fields behind the 12-byte head:
// Offset  Size  Field
//      0    12  not set
//     12    36  nine 32-bit floats: temperature, wind heading (radians, 0 .. 2 pi), wind speed
//               (knots), drift x, drift y (campaign grid cells), haze start, haze end, haze top
//               (feet), visibility (percent)
//     48    12  not set
//
// Weather, class fields first and the 12-byte head after them:
// Offset  Size  Field
//      0     2  data length n (16-bit signed, 0 or more)
//      2     2  seed of the cells a shift grows (16-bit)
//      4     1  code: 0, 2, 4, 6 a shift toward +x, +y, -x, -y; 1 the shift counts; 8 and up part
//               (code - 8) of the map
//      5     1  a shift's day cloud base code, the one the sender grew its new cells with
//      6     2  a shift's edge bias (16-bit signed), likewise; 0 for other codes
//      8     2  not used
//     10     n  data: the map's cell bytes, or the two 32-bit shift counts (x, then y)
//   10+n    12  the head
#include <cstdint>
#include <vector>

#include "vortlib/messages/base/VortanMessage.h"

class WindChangeMsg : public VuFieldsMessage<WindChangeMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 41;
  enum Value { temperature, windHeading, windSpeed, driftX, driftY, hazeStart, hazeEnd, hazeTop, visibility, kValues };

  WindChangeMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  WindChangeMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.Reserved(12);
    for (float& value : values) io.F32(value);
    io.Reserved(12);
  }

  float values[kValues] = {};
};

class WeatherMsg : public VuFieldsMessage<WeatherMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 42;
  static constexpr uint8_t kShiftCounts = 1;
  static constexpr uint8_t kFirstMapPart = 8;

  WeatherMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  WeatherMsg(VU_ID senderId, VU_ID targetId);

  // The data and its length field together.
  void SetData(std::vector<uint8_t> bytes);
  const std::vector<uint8_t>& Data() const { return data_; }

  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    io.S16(dataLength_);
    io.Check(dataLength_ >= 0);
    io.U16(seed);
    io.U8(code);
    io.U8(dayBaseCode);
    io.S16(bias);
    io.Reserved(2);
    io.SizedBytes(data_, static_cast<size_t>(dataLength_ < 0 ? 0 : dataLength_));
    VortanMessage::Fields(io);
  }

  uint16_t seed = 0;
  uint8_t code = 0;
  uint8_t dayBaseCode = 0;
  int16_t bias = 0;

 protected:
  void Decoded() override;

 private:
  int16_t dataLength_ = 0;
  std::vector<uint8_t> data_;
};

// What the weather does with the messages it receives.
struct WeatherMessageHooks {
  // Whether weather messages are taken now (the campaign's state has been read).
  bool (*takesWeather)() = nullptr;
  // The weather's handlers: 0 done or ignored, -1 refused.
  int (*receiveWeather)(const WeatherMsg& message) = nullptr;
  int (*windChange)(const WindChangeMsg& message) = nullptr;
};
void SetWeatherMessageHooks(const WeatherMessageHooks& hooks);
WeatherMessageHooks CurrentWeatherMessageHooks();
