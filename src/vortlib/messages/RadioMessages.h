#pragma once
// RadioChatterMsg (type 68, sim family): one spoken radio call. Who speaks, to whom (the message's
// entity is the addressee), which of the 368 numbered calls, with which voice and up to ten words
// that fill the call's slots. The send path drops calls nobody could hear and numbers outside
// 0..367 (VortanSendMessage.h).
//
// Class fields (behind the 12-byte head):
// Offset  Size  Field
//      0     8  speaker id (number, then creator)
//      8     4  time to live, ms
//     12     1  audience: 0 everyone, 1 the addressee's side, 3 what the call builders use
//     13     1  voice id
//     14     2  message number, 0..367
//     16     1  n, the number of call words that follow (0..10): the last non-zero word + 1
//     17    2n  call words 0..n-1 (16-bit signed); the receiver fills the rest with zero
//
// The receiver's choice of who hears the call, the builders of the calls and the processing come
// with the radio code; until then a received call is decoded and processes as nothing.
//
// VoiceDataMsg (type 67, voice family): an 8-byte field, zero. Nothing sends it; a received one is
// decoded and processes as nothing.
#include <cstdint>

#include "vortlib/messages/VortanMessage.h"

class RadioChatterMsg : public VuFieldsMessage<RadioChatterMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 68;
  static constexpr int kWords = 10;
  static constexpr int kMessageCount = 368;

  RadioChatterMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  RadioChatterMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool) override { return 0; }

  // Reading refuses a word count above 10 and a message number outside 0..367.
  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, speakerId);
    io.U32(timeToLive);
    io.U8(audience);
    io.U8(voiceId);
    io.U16(messageNumber);
    uint8_t used = WordsInUse();
    io.U8(used);
    if constexpr (Io::kDecoding) io.Check(used <= kWords && messageNumber < kMessageCount);
    for (int i = 0; i < used && !io.Failed(); ++i) io.S16(words[i]);
    if constexpr (Io::kDecoding) {
      for (int i = used; i < kWords; ++i) words[i] = 0;
    }
  }

  VU_ID speakerId;
  uint32_t timeToLive = 0;
  uint8_t audience = 1;
  uint8_t voiceId = 0;
  uint16_t messageNumber = 0;
  int16_t words[kWords] = {};

 private:
  uint8_t WordsInUse() const;
};

class VoiceDataMsg : public VuFieldsMessage<VoiceDataMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 67;

  VoiceDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  VoiceDataMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool) override { return 0; }

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, field);
  }

  VU_ID field;
};
