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
// Every receiving machine (the sender's too when looped back) decides whether its own player can
// hear the call and hands what is heard to the voice manager (Process below); the builders of the
// calls are in RadioCalls.h.
//
// VoiceDataMsg (type 67, voice family): an 8-byte field, zero. Nothing sends it; a received one is
// decoded and processes as nothing.
#include <cstdint>

#include "vortlib/messages/base/VortanMessage.h"

class RadioChatterMsg : public VuFieldsMessage<RadioChatterMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 68;
  static constexpr int kWords = 10;
  static constexpr int kMessageCount = 368;

  RadioChatterMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  RadioChatterMsg(VU_ID senderId, VU_ID targetId);

  // Step by step: a dead or silenced speaker, or the player's own call with his own chatter off,
  // is not heard; a player's call takes the voice he chose. The listener is the local player's
  // aircraft (his squadron in a campaign's menus with chatter on); nothing is heard without one,
  // from beyond the radio range, or (an own-side call to nobody) from beyond twice the near range.
  // A call to nobody goes to the addressee the voice manager's talk file names (the package's
  // first flight, the player's flight, the player). What it means to the player becomes its flags
  // (0x01 his flight, 0x02 addressed in his package, 0x04 in his package, 0x08 a team call to his
  // side, 0x10 near him, 0x20 to everyone, 0x40 a TACAN station) and its priority (1 for what
  // concerns him); a call with flags is queued to expire at game time + its time to live. 0, or -1
  // when there is no listener or the speaker is out of range.
  int Process(bool flush) override;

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
